#include "productdb/catalogue/ACProductList.h"

#include "foundation/components/CommonTypes.h"
#include "foundation/components/PipeConnector.h"
#include "linecomponents/components/LineComponent.h"
#include "linecomponents/components/MultiEjector.h"
#include "platform/NumberText.h"
#include "platform/TextCase.h"
#include "valves/regulating/ExpansionValve.h"
#include "valves/passive/Filter.h"
#include "valves/passive/InternalHX.h"
#include "valves/regulating/WaterValve.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <typeinfo>
#include <stdexcept>

namespace trellisor {

namespace {

using TKeyOrder = int (*)(double, double, bool);

// Small to large whatever the direction.
int SmallFirst(double A, double B, bool) { return (A > B) - (A < B); }

// The key order of a comparer made total: a key that is not a number sorts after every number, in
// either direction, and equals another such key.
int CompareKeys(double A, double B, TKeyOrder AOrder, bool AAscending)
{
  const bool NaNA = std::isnan(A);
  const bool NaNB = std::isnan(B);
  if (NaNA || NaNB)
    return NaNA == NaNB ? 0 : (NaNA ? 1 : -1);
  return AOrder(A, B, AAscending);
}

int CompareRanks(int A, int B) { return (A > B) - (A < B); }

// The products' own Compare orders products of one class; the comparisons of different classes need
// not agree with one another (a valve compares Kv first, a fitting its diameter), so products of
// different classes are ordered by class, which keeps every comparer below a strict weak ordering.
int CompareOwn(const TACComponent& Left, const TACComponent& Right, bool AAscending)
{
  const std::type_info& A = typeid(Left);
  const std::type_info& B = typeid(Right);
  if (A != B)
    return std::strcmp(A.name(), B.name()) < 0 ? -1 : 1;
  return Left.Compare(Right, AAscending);
}

// Products of the comparer's class come first, ordered by the key, then everything else; ties and
// the rest fall back to the products' own Compare.
template <class TClass, class TKey>
int CompareByKey(const TACComponent& Left, const TACComponent& Right, TKey AKey, TKeyOrder AOrder, bool AAscending)
{
  const auto* A = dynamic_cast<const TClass*>(&Left);
  const auto* B = dynamic_cast<const TClass*>(&Right);
  if (const int Rank = CompareRanks(A ? 0 : 1, B ? 0 : 1); Rank != 0)
    return Rank;
  if (A && B)
    if (const int Result = CompareKeys(AKey(*A), AKey(*B), AOrder, AAscending); Result != 0)
      return Result;
  return CompareOwn(Left, Right, AAscending);
}

}  // namespace

// ---- comparers ----------------------------------------------------------------------------------

int TDBProductComparer::Compare(const TACComponent& Left, const TACComponent& Right) const
{
  return CompareOwn(Left, Right, FAscending);
}

int TKV100Comparer::Compare(const TACComponent& Left, const TACComponent& Right) const
{
  return CompareOwn(Left, Right, FAscending);
}

int TPressureDiffComparer::Compare(const TACComponent& Left, const TACComponent& Right) const
{
  return CompareByKey<TLineComponent>(
    Left, Right, [](const TLineComponent& C) { return C.PressureDrop(); }, ComparePressureDrop, FAscending);
}

int TProductCapacityComparer::Compare(const TACComponent& Left, const TACComponent& Right) const
{
  // Expansion valves first, then multi-ejectors, then the rest.
  const auto* A = dynamic_cast<const TExpansionValve*>(&Left);
  const auto* B = dynamic_cast<const TExpansionValve*>(&Right);
  if (const int Rank = CompareRanks(A ? 0 : 1, B ? 0 : 1); Rank != 0)
    return Rank;
  if (A && B) {
    if (const int Result = CompareKeys(A->CapacityPct(), B->CapacityPct(), CompareCapacity, FAscending); Result != 0)
      return Result;
    return CompareOwn(Left, Right, FAscending);
  }
  return CompareByKey<TMultiEjector>(
    Left, Right, [](const TMultiEjector& C) { return C.m_motive(); }, CompareCapacity, FAscending);
}

int TInletSizeComparer::Compare(const TACComponent& Left, const TACComponent& Right) const
{
  // The cores count as a first key only between driers; any other line component counts as a drier
  // of no core, which keeps the order transitive in a list that mixes both.
  const auto Cores = [](const TLineComponent& C) {
    const auto* Drier = dynamic_cast<const TFilterDrier*>(&C);
    return Drier ? Drier->NoOfCore() : 0;
  };
  const auto* A = dynamic_cast<const TLineComponent*>(&Left);
  const auto* B = dynamic_cast<const TLineComponent*>(&Right);
  if (A && B)
    if (const int Result = CompareRanks(Cores(*A), Cores(*B)); Result != 0)
      return Result;
  return CompareByKey<TLineComponent>(
    Left, Right, [](const TLineComponent& C) { return C.NS_mm_1(); }, CompareSize, FAscending);
}

int TPressureDiffWaterValveComparer::Compare(const TACComponent& Left, const TACComponent& Right) const
{
  return CompareByKey<TWaterValve>(
    Left, Right, [](const TWaterValve& C) { return C.DP(); }, ComparePressureDrop, FAscending);
}

int TIHXComparer::Compare(const TACComponent& Left, const TACComponent& Right) const
{
  return CompareByKey<TInternalHX>(
    Left, Right, [](const TInternalHX& C) { return C.Q_ihx(); }, SmallFirst, FAscending);
}

int TConnectorComparer::Compare(const TACComponent& Left, const TACComponent& Right) const
{
  return CompareByKey<TConnector>(
    Left, Right, [](const TConnector& C) { return C.NS_mm(); }, CompareSize, FAscending);
}

// ---- TACProductList -----------------------------------------------------------------------------

TACProductList::TACProductList(bool AOwnsObjects, int ASelID) : FOwnsObjects(AOwnsObjects), FSelectionID(ASelID) {}

TACProductList::~TACProductList() { Clear(); }

TACComponent& TACProductList::Items(int Index) const
{
  if (Index < 0 || Index >= Count())
    throw std::out_of_range("Product list index out of range: " + std::to_string(Index));
  return *FItems[static_cast<std::size_t>(Index)];
}

int TACProductList::Add(std::unique_ptr<TACComponent> AProduct)
{
  if (!FOwnsObjects)
    throw std::logic_error("A product list that refers to products cannot take one over");
  if (AProduct)
    AProduct->MarkListed();
  FItems.push_back(AProduct.get());
  AProduct.release();
  return Count() - 1;
}

int TACProductList::Add(TACComponent* AProduct)
{
  if (FOwnsObjects)
    throw std::logic_error("A product list that owns its products cannot refer to one owned elsewhere");
  if (AProduct)
    AProduct->MarkListed();
  FItems.push_back(AProduct);
  return Count() - 1;
}

void TACProductList::Clear()
{
  FIDIndex.Drop();
  std::vector<TACComponent*> Items;
  Items.swap(FItems);
  if (FOwnsObjects)
    for (TACComponent* Product : Items)
      delete Product;
}

int TACProductList::IndexOfProductID(const std::string& AProductID) const
{
  return FIDIndex.IndexOf(AProductID, FItems.size(), [this](std::size_t I) { return &FItems[I]->ProductID(); });
}

std::string TACProductList::ProductList() const
{
  std::string Result;
  for (std::size_t I = 0; I < FItems.size(); ++I) {
    if (I > 0)
      Result += FormatSettings().ListSeparator;
    Result += FItems[I]->ProductID();
  }
  return Result;
}

// Products the comparer finds equivalent keep their order.
template <class TComparer>
void TACProductList::SortWith(const TComparer& AComparer)
{
  FIDIndex.Drop();
  std::stable_sort(FItems.begin(), FItems.end(), [&AComparer](const TACComponent* A, const TACComponent* B) {
    return AComparer.Compare(*A, *B) < 0;
  });
}

void TACProductList::Sort(bool AAscending) { SortWith(TDBProductComparer(AAscending)); }
void TACProductList::SortCap(bool AAscending) { SortWith(TProductCapacityComparer(AAscending)); }
void TACProductList::SortConnector(bool AAscending) { SortWith(TConnectorComparer(AAscending)); }
void TACProductList::SortDP(bool AAscending) { SortWith(TPressureDiffComparer(AAscending)); }
void TACProductList::SortInletSize(bool AAscending) { SortWith(TInletSizeComparer(AAscending)); }
void TACProductList::SortKV100Value(bool AAscending) { SortWith(TKV100Comparer(AAscending)); }
void TACProductList::SortDPWaterValve(bool AAscending) { SortWith(TPressureDiffWaterValveComparer(AAscending)); }
void TACProductList::SortIHX(bool AAscending) { SortWith(TIHXComparer(AAscending)); }

void TACProductList::Swap(TACProductList& AOther)
{
  if (FOwnsObjects != AOther.FOwnsObjects)
    throw std::logic_error("TACProductList::Swap between an owning and a referring list");
  FIDIndex.Drop();
  AOther.FIDIndex.Drop();
  FItems.swap(AOther.FItems);
}

}  // namespace trellisor
