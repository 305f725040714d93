#pragma once
// The ID index of a product list: the answer of "the first product whose ID equals this text, letter
// case ignored (SameText)" without walking the list on every lookup. The list keeps its products;
// the index is told how many there are and how to read the ID at a position, and answers as the
// linear search would.

#include "foundation/components/FrigontaComponent.h"
#include "platform/TextCase.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace trellisor {

class TProductIDIndex
{
public:
  TProductIDIndex() = default;
  ~TProductIDIndex();
  TProductIDIndex(const TProductIDIndex&) = delete;
  TProductIDIndex& operator=(const TProductIDIndex&) = delete;

  // The first position below ACount whose ID equals AProductID under SameText; -1 when none. AIDOf(I)
  // answers a pointer to the ID at position I, or null for a position without ID, which matches
  // nothing. The products must be marked listed (TFrigontaComponent::MarkListed) so that a rename
  // reaches the index. Safe to call from several threads at once while nothing changes the list or
  // its products.
  template <class TIDOf>
  int IndexOf(std::string_view AProductID, std::size_t ACount, TIDOf AIDOf) const;
  // Forgets what the index holds; the list calls it whenever its positions change other than by
  // appending (a sort, a removal, a clear, a swap).
  void Drop();

private:
  // Each ID (folded as SameText folds it) to the first position that holds it, for the first Indexed
  // positions. The keys view the products' own IDs; they are dropped unread when a listed product's
  // ID has changed since they were made (TFrigontaComponent::ListedProductIDRevision). Positions
  // added since are indexed on the next lookup. A list asked only a few times (a list a query hands
  // out) is searched instead, which costs less than building the index. Made on the first lookup,
  // so the many lists nobody searches carry one pointer.
  struct TState
  {
    std::mutex Lock;
    std::unordered_map<std::string_view, int, TCaseInsensitiveHash, TCaseInsensitiveEqual> Positions;
    std::size_t Indexed = 0;
    std::uint64_t Revision = 0;
    int Lookups = 0;
  };
  static constexpr int LookupsBeforeIndex = 3;
  TState& State() const;
  // Owned by the index: deleted with it.
  mutable std::atomic<TState*> FState{nullptr};
};

template <class TIDOf>
int TProductIDIndex::IndexOf(std::string_view AProductID, std::size_t ACount, TIDOf AIDOf) const
{
  TState& Index = State();
  const std::lock_guard Lock(Index.Lock);
  const std::uint64_t Revision = TFrigontaComponent::ListedProductIDRevision();
  if (Revision != Index.Revision)
  {
    // Keys may view IDs that have changed since: forget them unread.
    Index.Positions.clear();
    Index.Indexed = 0;
    Index.Revision = Revision;
  }
  if (Index.Indexed == 0 && Index.Lookups < LookupsBeforeIndex)
  {
    ++Index.Lookups;
    for (std::size_t I = 0; I < ACount; ++I)
      if (const std::string* ID = AIDOf(I); ID != nullptr && SameText(*ID, AProductID))
        return static_cast<int>(I);
    return -1;
  }
  if (Index.Indexed < ACount)
  {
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
