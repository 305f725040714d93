#include "foundation/components/ProductIDIndex.h"

namespace trellisor {

void TProductIDIndex::Drop()
{
  if (FState) {
    FState->Positions.clear();
    FState->Indexed = 0;
  }
}

}  // namespace trellisor
