/*
 * Empties the lookup index so the next search rebuilds it completely.
 */
#include "foundation/components/ProductIDIndex.h"

namespace trellisor {

void TProductIDIndex::Drop()
{
  if (FState.Made()) {
    TState& Index = FState.Use();
    Index.Positions.clear();
    Index.Indexed = 0;
  }
}

}  // namespace trellisor
