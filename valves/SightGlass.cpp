#include "valves/SightGlass.h"

std::unique_ptr<TSightGlass> TSightGlass::Create() { return std::make_unique<TSightGlass>(); }

std::unique_ptr<TFrigontaComponent> TSightGlass::CreateCopy() const
{
  auto result = Create();
  result->Assign(*this);
  return result;
}
