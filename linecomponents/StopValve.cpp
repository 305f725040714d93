#include "linecomponents/StopValve.h"

std::unique_ptr<TStopValve> TStopValve::Create() { return std::make_unique<TStopValve>(); }

std::unique_ptr<TFrigontaComponent> TStopValve::CreateCopy() const
{
  auto result = Create();
  result->Assign(*this);
  return result;
}
