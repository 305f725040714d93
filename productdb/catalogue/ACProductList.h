#pragma once
// The list type of the valve catalogue: the owning list of all its products, the per-family lists of
// its index and the lists its queries hand out. It finds products by ID, prints their IDs and sorts
// them by one of the product comparers below.
//
// Every comparer is a strict weak ordering: a key that is not a number sorts after every number
// whatever the direction, and a tie on the key falls back to the products' own Compare, which orders
// products of one class (products of different classes are ordered by class: their own comparisons
// need not agree with one another).

#include "foundation/components/ACComponent.h"
#include "foundation/components/ProductIDIndex.h"
#include <memory>
#include <string>
#include <vector>

namespace trellisor {

// The direction every comparer below hands to the key comparisons of CommonTypes.h (CompareKv and
// the others) and to the products' own Compare: small to large Kv and sizes when ascending.
class TDirectedComparer
{
public:
  explicit TDirectedComparer(bool AAscending = true) : FAscending(AAscending) {}

protected:
  bool FAscending;
};

// The products' own comparison: the order of the catalogue's family lists.
class TDBProductComparer : public TDirectedComparer
{
public:
  using TDirectedComparer::TDirectedComparer;
  int Compare(const TACComponent& Left, const TACComponent& Right) const;
};

// Expansion valves by CapacityPct, then multi-ejectors by m_motive, both as CompareCapacity orders them.
// (The compressor model has a comparer of capacity steps named TCapacityComparer, hence the name.)
class TProductCapacityComparer : public TDirectedComparer
{
public:
  using TDirectedComparer::TDirectedComparer;
  int Compare(const TACComponent& Left, const TACComponent& Right) const;
};

// Line components by inlet minus outlet pressure (ComparePressureDrop).
class TPressureDiffComparer : public TDirectedComparer
{
public:
  using TDirectedComparer::TDirectedComparer;
  int Compare(const TACComponent& Left, const TACComponent& Right) const;
};

// Line components by NS_mm_1 (CompareSize); filter driers first by their number of cores, fewer first
// whatever the sort direction.
class TInletSizeComparer : public TDirectedComparer
{
public:
  using TDirectedComparer::TDirectedComparer;
  int Compare(const TACComponent& Left, const TACComponent& Right) const;
};

// Water valves by DP (ComparePressureDrop).
class TPressureDiffWaterValveComparer : public TDirectedComparer
{
public:
  using TDirectedComparer::TDirectedComparer;
  int Compare(const TACComponent& Left, const TACComponent& Right) const;
};

// Internal heat exchangers by Q_ihx, smaller first whatever the sort direction.
class TIHXComparer : public TDirectedComparer
{
public:
  using TDirectedComparer::TDirectedComparer;
  int Compare(const TACComponent& Left, const TACComponent& Right) const;
};

// The products' own Compare, which for valves orders by Kv_100 first.
class TKV100Comparer : public TDirectedComparer
{
public:
  using TDirectedComparer::TDirectedComparer;
  int Compare(const TACComponent& Left, const TACComponent& Right) const;
};

// Connectors by NS_mm (CompareSize).
class TConnectorComparer : public TDirectedComparer
{
public:
  using TDirectedComparer::TDirectedComparer;
  int Compare(const TACComponent& Left, const TACComponent& Right) const;
};

class TACProductList
{
public:
  // A list that owns its products frees them with itself; one that does not refers to products owned
  // elsewhere, which must outlive it.
  explicit TACProductList(bool AOwnsObjects, int ASelID = 0);
  ~TACProductList();
  TACProductList(const TACProductList&) = delete;
  TACProductList& operator=(const TACProductList&) = delete;

  int SelectionID() const { return FSelectionID; }
  bool OwnsObjects() const { return FOwnsObjects; }
  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises std::out_of_range when Index is not in 0..Count-1.
  TACComponent& Items(int Index) const;
  // Takes the product over; std::logic_error on a list that does not own its products.
  int Add(std::unique_ptr<TACComponent> AProduct);
  // Refers to the product; std::logic_error on an owning list, which could not free it.
  int Add(TACComponent* AProduct);
  void Clear();
  // Exchanges the products of two lists that both own their products, or both do not.
  void Swap(TACProductList& AOther);

  // The first product whose ProductID equals the text, letter case ignored (SameText); -1 when none.
  int IndexOfProductID(const std::string& AProductID) const;
  // The product IDs in list order, separated by the list separator of the number format.
  std::string ProductList() const;

  // Each sorts the list in place with the comparer of its name (Sort with TDBProductComparer), in the
  // direction given.
  void Sort(bool AAscending = true);
  void SortCap(bool AAscending = true);
  void SortConnector(bool AAscending = true);
  void SortDP(bool AAscending = true);
  void SortInletSize(bool AAscending = true);
  void SortKV100Value(bool AAscending = true);
  void SortDPWaterValve(bool AAscending = true);
  void SortIHX(bool AAscending = true);

  std::vector<TACComponent*>::const_iterator begin() const { return FItems.begin(); }
  std::vector<TACComponent*>::const_iterator end() const { return FItems.end(); }

private:
  template <class TComparer>
  void SortWith(const TComparer& AComparer);

  bool FOwnsObjects;
  int FSelectionID;
  // The products in list order; an owning list frees them. The catalogue's index holds a list for
  // each family under each of its codes: a list is kept to one vector.
  std::vector<TACComponent*> FItems;

  // Emptied when the list is reordered or cleared; products added since are indexed on the next
  // lookup.
  TProductIDIndex FIDIndex;
};

}  // namespace trellisor
