#pragma once
// The ID index of a product list: the answer of "the first product whose ID equals this text, letter
// case ignored (SameText)" without walking the list on every lookup. The list keeps its products;
// the index is told how many there are and how to read the ID at a position, and answers as the
// linear search would.

#include "foundation/components/FrigontaComponent.h"
#include "foundation/system/MadeOnUse.h"
#include "platform/TextCase.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace trellisor {

class TProductIDIndex
{
public:
  TProductIDIndex() = default;
  TProductIDIndex(const TProductIDIndex&) = delete;
  TProductIDIndex& operator=(const TProductIDIndex&) = delete;

  // The first position below ACount whose ID equals AProductID under SameText; -1 when none. AIDOf(I)
  // answers a pointer to the ID at position I, or null for a position without ID, which matches
  // nothing. The products must be marked listed (TFrigontaComponent::MarkListed) so that a rename
  // reaches the index.
  template <class TIDOf>
  int IndexOf(std::string_view AProductID, std::size_t ACount, TIDOf AIDOf) const;
  // Forgets what the index holds; the list calls it whenever its positions change other than by
  // appending (a sort, a removal, a clear, a swap).
  void Drop();

private:
  // Each ID (folded as SameText folds it) to the first position that holds it, for the first Indexed
  // positions. The index is rebuilt when a listed product's ID has changed since it was made
  // (TFrigontaComponent::ListedProductIDRevision); positions added since are indexed on the next
  // lookup. Made on the first lookup, so the many lists nobody searches carry one pointer.
  struct TState
  {
    std::unordered_map<std::string, int, TCaseInsensitiveHash, TCaseInsensitiveEqual> Positions;
    std::size_t Indexed = 0;
    std::uint64_t Revision = 0;
  };
  mutable TMadeOnUse<TState> FState;
};

template <class TIDOf>
int TProductIDIndex::IndexOf(std::string_view AProductID, std::size_t ACount, TIDOf AIDOf) const
{
  TState& Index = FState.Use();
  const std::uint64_t Revision = TFrigontaComponent::ListedProductIDRevision();
  if (Revision != Index.Revision) {
    Index.Positions.clear();
    Index.Indexed = 0;
    Index.Revision = Revision;
  }
  if (Index.Indexed < ACount) {
    Index.Positions.reserve(ACount);
    // emplace keeps the position already there: the first product of an ID answers.
    for (; Index.Indexed < ACount; ++Index.Indexed)
      if (const std::string* ID = AIDOf(Index.Indexed); ID != nullptr)
        Index.Positions.emplace(*ID, static_cast<int>(Index.Indexed));
  }
  const auto Found = Index.Positions.find(AProductID);
  return Found == Index.Positions.end() ? -1 : Found->second;
}

}  // namespace trellisor
