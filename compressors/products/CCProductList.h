#pragma once
// The product list of the compressor catalogue: its all-products lists own their products, its
// per-power-supply lists and code-number lists only refer to them. Look-ups by product ID and code
// number, a product-ID listing and five sort orders.

#include "compressors/products/CCComponent.h"
#include "foundation/components/ProductIDIndex.h"

#include <memory>
#include <string>
#include <vector>

namespace trellisor {

// Orders of products: each answers negative, 0 or positive and breaks ties (and, for the numbers, a
// product without a result) by the products' own comparison (product IDs, letter case ignored).
// Numbers within max(1e-12, 1e-12 x the smaller magnitude) count as equal.
struct TCCCoolingCapacityComparer
{  // CapResult.Qe ascending
  static int Compare(const TCCComponent* Left, const TCCComponent* Right);
};
struct TCCHeatingCapacityComparer
{  // CapResult.Qc ascending
  static int Compare(const TCCComponent* Left, const TCCComponent* Right);
};
struct TCCCOPComparer
{  // CapResult.COP descending
  static int Compare(const TCCComponent* Left, const TCCComponent* Right);
};
struct TCCCompNameComparer
{  // ProductIDRefrigerant ascending, letter case ignored
  static int Compare(const TCCComponent* Left, const TCCComponent* Right);
};
struct TCCProductIDComparer
{  // product ID ascending, letter case ignored
  static int Compare(const TCCComponent* Left, const TCCComponent* Right);
};

class TCCProductList
{
public:
  // An owning list with that selection identifier.
  explicit TCCProductList(int aSelID);
  // Owning or only referring, selection identifier 0.
  explicit TCCProductList(bool AOwnsObjects = true);
  TCCProductList(const TCCProductList&) = delete;
  TCCProductList& operator=(const TCCProductList&) = delete;

  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises std::out_of_range outside 0..Count-1.
  TCCComponent& Items(int Index) const;
  // An owning list takes the product over; a referring list must be given a raw pointer.
  int Add(std::unique_ptr<TCCComponent> AProduct);
  // A referring list refers to the product; an owning list takes it over.
  int Add(TCCComponent* AProduct);
  // Takes product Index out of the list; the caller gets it (owned only when this list owned it).
  std::unique_ptr<TCCComponent> Extract(int Index);
  void Delete(int Index);
  void Clear();
  bool OwnsObjects() const { return FOwnsObjects; }
  int SelectionID() const { return FSelectionID; }

  // Replaces the content by copies of AList's products, each of its own class.
  void Assign(const TCCProductList& AList);
  // The first product of that ID, letter case ignored; -1 when none.
  int IndexOfProductID(const std::string& AProductID) const;
  // The first product holding the code number, of that refrigerant (letter case ignored) and that
  // runs at AFrequency (Hz): a fixed-speed product at its frequency, any other within the polynomial
  // frequencies of its first and last main steps. A product without main steps runs at none.
  int IndexOfCodeNumber(const std::string& ACodeNumber, const std::string& ARefrigerant, int AFrequency) const;
  // The product IDs joined by the number format's list separator.
  std::string ProductList() const;

  void SortCoolingCap();
  void SortHeatingCap();
  void SortCOP();
  void SortCompName();
  void SortProductID();

private:
  // Deletes its product only for an owning list.
  struct TOwnership
  {
    bool Owns = true;
    void operator()(TCCComponent* AProduct) const
    {
      if (Owns)
        delete AProduct;
    }
  };
  using THolder = std::unique_ptr<TCCComponent, TOwnership>;

  template <class TComparer>
  void SortBy();

  bool FOwnsObjects = true;
  int FSelectionID = 0;
  std::vector<THolder> FItems;
  // Emptied whenever the positions change other than by appending.
  TProductIDIndex FIDIndex;
};

}  // namespace trellisor
