#include "foundation/components/ProductIDIndex.h"

#include <memory>

namespace trellisor {

TProductIDIndex::~TProductIDIndex() { delete FState.load(std::memory_order_acquire); }

TProductIDIndex::TState& TProductIDIndex::State() const
{
  TState* Index = FState.load(std::memory_order_acquire);
  if (Index != nullptr)
    return *Index;
  auto Made = std::make_unique<TState>();
  // Two first lookups at once: one index wins, the other is dropped.
  if (FState.compare_exchange_strong(Index, Made.get(), std::memory_order_acq_rel))
    return *Made.release();
  return *Index;
}

void TProductIDIndex::Drop()
{
  if (TState* Index = FState.load(std::memory_order_acquire))
  {
    const std::lock_guard Lock(Index->Lock);
    Index->Positions.clear();
    Index->Indexed = 0;
    Index->Lookups = 0;
  }
}

}  // namespace trellisor
