/*
 * Keeps an ordered list of catalogue products, finds them by product ID or by code number, and
 * sorts them by calculated results, name or identity. Each entry is a holder with its own
 * ownership flag, so owned and merely referred products can share a list. Product ID searches go
 * through an index that is dropped whenever existing entries are removed or reordered. The result
 * sorts read each product's active result and calculate nothing, so the products must be
 * calculated beforehand.
 */
#include "compressors/products/CCProductList.h"

#include "compressors/performance/CapacityPolynomials.h"
#include "platform/FloatCompare.h"
#include "platform/NumberText.h"
#include "platform/TextCase.h"

#include <algorithm>
#include <stdexcept>

namespace trellisor {

// ---- comparers ------------------------------------------------------------------------------------

namespace {

int ProductCompare(const TCCComponent* Left, const TCCComponent* Right)
{
  // Null sorts before a product: with only Left null this gives 0 - 1 = -1, and two nulls give 0.
  if (Left == nullptr || Right == nullptr)
    return (Left != nullptr) - (Right != nullptr);
  return Left->Compare(*Right);
}

int SignOf(double Left, double Right)
{
  // Values that SameValue takes as equal count as a tie, so rounding noise does not decide the
  // order.
  if (SameValue(Left, Right))
    return 0;
  return Left < Right ? -1 : 1;
}

// Orders by a number of the products' active results; Direction -1 sorts descending.
template <class TValue>
int CompareResults(const TCCComponent* Left, const TCCComponent* Right, TValue Value, int Direction)
{
  const TCapacityStepResult* L = Left == nullptr ? nullptr : Left->CapResultOrNull();
  const TCapacityStepResult* R = Right == nullptr ? nullptr : Right->CapResultOrNull();
  if (L != nullptr && R != nullptr) {
    // With Direction -1, COP 3.2 against 2.8 gives -1 * 1 = -1, so the higher COP comes first.
    const int Order = Direction * SignOf(Value(*L), Value(*R));
    if (Order != 0)
      return Order;
  }
  return ProductCompare(Left, Right);
}

}  // namespace

int TCCCoolingCapacityComparer::Compare(const TCCComponent* Left, const TCCComponent* Right)
{
  return CompareResults(
    Left, Right, [](const TCapacityStepResult& R) { return R.Qe(); }, 1);
}

int TCCHeatingCapacityComparer::Compare(const TCCComponent* Left, const TCCComponent* Right)
{
  return CompareResults(
    Left, Right, [](const TCapacityStepResult& R) { return R.Qc(); }, 1);
}

int TCCCOPComparer::Compare(const TCCComponent* Left, const TCCComponent* Right)
{
  return CompareResults(
    Left, Right, [](const TCapacityStepResult& R) { return R.COP(); }, -1);
}

int TCCCompNameComparer::Compare(const TCCComponent* Left, const TCCComponent* Right)
{
  if (Left != nullptr && Right != nullptr) {
    const int Order = CompareText(Left->ProductIDRefrigerant(), Right->ProductIDRefrigerant());
    if (Order != 0)
      return Order;
  }
  return ProductCompare(Left, Right);
}

int TCCProductIDComparer::Compare(const TCCComponent* Left, const TCCComponent* Right)
{
  return ProductCompare(Left, Right);
}

// ---- TCCProductList -------------------------------------------------------------------------------

TCCProductList::TCCProductList(int aSelID) : FOwnsObjects(true), FSelectionID(aSelID) {}

// The argument type picks the constructor: true sets ownership, while 1 would make an owning list
// with selection ID 1.
TCCProductList::TCCProductList(bool AOwnsObjects) : FOwnsObjects(AOwnsObjects) {}

TCCComponent& TCCProductList::Items(int Index) const
{
  if (Index < 0 || Index >= Count())
    throw std::out_of_range("CC product list index out of bounds (" + IntToStr(Index) + ")");
  return *FItems[static_cast<std::size_t>(Index)];
}

int TCCProductList::Add(std::unique_ptr<TCCComponent> AProduct)
{
  // The product came by value, so it is destroyed when this throws.
  if (!FOwnsObjects)
    throw std::logic_error("CC product list: a list that only refers cannot take a product over");
  if (AProduct)
    AProduct->MarkListed();
  FItems.emplace_back(AProduct.release(), TOwnership{true});
  return Count() - 1;
}

int TCCProductList::Add(TCCComponent* AProduct)
{
  if (AProduct != nullptr)
    AProduct->MarkListed();
  // The list's own mode decides: in an owning list the caller must no longer delete the product.
  FItems.emplace_back(AProduct, TOwnership{FOwnsObjects});
  return Count() - 1;
}

std::unique_ptr<TCCComponent> TCCProductList::Extract(int Index)
{
  // Called only for its range check, which throws before anything is changed.
  Items(Index);
  const auto Position = FItems.begin() + Index;
  // Read before the erase, which destroys this holder and its flag. A product that is only
  // referred to leaves the list too, but the answer is null because it belongs to someone else.
  const bool Owned = Position->get_deleter().Owns;
  TCCComponent* Product = Position->release();
  FItems.erase(Position);
  FIDIndex.Drop();
  if (!Owned)
    return nullptr;
  return std::unique_ptr<TCCComponent>(Product);
}

void TCCProductList::Delete(int Index)
{
  Items(Index);
  FItems.erase(FItems.begin() + Index);
  FIDIndex.Drop();
}

void TCCProductList::Clear()
{
  FIDIndex.Drop();
  FItems.clear();
}

void TCCProductList::Assign(const TCCProductList& AList)
{
  // Assigning a list to itself would otherwise replace its products with copies and invalidate
  // pointers to them.
  if (&AList == this)
    return;
  std::vector<std::unique_ptr<TCCComponent>> Copies;
  Copies.reserve(AList.FItems.size());
  // All copies are made before Clear: a failing copy leaves this list as it was, and AList may
  // refer to products that this list owns.
  for (const auto& Product : AList.FItems)
    Copies.push_back(Product->CreateCCCopy());
  Clear();
  // The copies are new objects: someone must own them, so a referring list holds them as an owning
  // one would.
  for (auto& Copy : Copies) {
    Copy->MarkListed();
    FItems.emplace_back(Copy.release(), TOwnership{true});
  }
}

int TCCProductList::IndexOfProductID(const std::string& AProductID) const
{
  return FIDIndex.IndexOf(AProductID, FItems.size(), [this](std::size_t I) -> const std::string* {
    // A null entry has no ID to offer, but still keeps its position.
    return FItems[I] ? &FItems[I]->ProductID() : nullptr;
  });
}

// Answers the first product with this code number and refrigerant that fits AFrequency (Hz), or
// -1.
int TCCProductList::IndexOfCodeNumber(const std::string& ACodeNumber, const std::string& ARefrigerant,
                                      int AFrequency) const
{
  for (int I = 0; I < Count(); ++I) {
    const TCCComponent& Product = Items(I);
    if (Product.CodeNumbers().IndexOf(ACodeNumber) < 0 || !SameText(Product.Refrigerant(), ARefrigerant))
      continue;
    if (Product.CapacityControl() == ccFixedSpeed) {
      if (Product.Frequency() == AFrequency)
        return I;
      continue;
    }
    const int Steps = Product.MainCoeffLimitsCount();
    // Without steps there are no bounds, and MainCoeffLimits(0) would raise out_of_range.
    if (Steps == 0)
      continue;
    const auto SetFrequency = [&](int Step) {
      const TCapacityPolynomials* Set = Product.MainCoeffLimits(Step).Coeff();
      return Set == nullptr ? 0.0 : Set->Frequency();
    };
    // Both bounds are included and rely on steps in ascending frequency: steps from 30 to 70 Hz
    // accept 30, 50 and 70, but not 75.
    if (AFrequency >= SetFrequency(0) && AFrequency <= SetFrequency(Steps - 1))
      return I;
  }
  return -1;
}

std::string TCCProductList::ProductList() const
{
  std::string Text;
  for (int I = 0; I < Count(); ++I) {
    if (I > 0)
      Text += FormatSettings().ListSeparator;
    Text += Items(I).ProductID();
  }
  return Text;
}

template <class TComparer>
void TCCProductList::SortBy()
{
  // Sorting changes positions, so indexed ones would be stale. The holders move, not the products:
  // references to products stay valid and each ownership flag travels along. Ties keep their
  // previous order.
  FIDIndex.Drop();
  std::stable_sort(FItems.begin(), FItems.end(),
                   [](const THolder& A, const THolder& B) { return TComparer::Compare(A.get(), B.get()) < 0; });
}

void TCCProductList::SortCoolingCap() { SortBy<TCCCoolingCapacityComparer>(); }
void TCCProductList::SortHeatingCap() { SortBy<TCCHeatingCapacityComparer>(); }
void TCCProductList::SortCOP() { SortBy<TCCCOPComparer>(); }
void TCCProductList::SortCompName() { SortBy<TCCCompNameComparer>(); }
void TCCProductList::SortProductID() { SortBy<TCCProductIDComparer>(); }

}  // namespace trellisor
