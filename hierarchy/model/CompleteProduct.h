#pragma once
// Complete products: what the product-information system sells under one name, with the code numbers
// of every catalogue product placed into it and its three parts programs.

#include "hierarchy/model/PartsProgram.h"

#include "foundation/components/FunctionCodes.h"
#include "platform/StringList.h"
#include "platform/TextCase.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace trellisor {

class TFamily;
class TFDConnectionObjects;
class TFrigontaComponent;

// One parts-program table, read once for the whole hierarchy: a function places many products
// and each looks up only its own rows, so reading the table per product made placement grow with
// products times rows. A failure on the way (table or column missing, a broken file) is kept at
// the row it happened, so every product sees exactly the rows a read of its own would have seen.
class TPartsProgramTable
{
public:
  // Reads every row of Table through Query; never raises a database error. Served, when given, is
  // called after every 4096 rows, so that a window can be served while a large table is read.
  void Load(TFDConnectionObjects& Query, const std::string& Table, const std::function<void()>& Served = {});
  // Adds the rows that list AProductID among their product IDs (";"-separated, letter case
  // ignored) to Rows and their code numbers to CodeNumbers, in the table's order. False when the
  // read would have failed for this product; the rows before the failure are added all the same.
  bool AddRowsOf(const std::string& AProductID, TPartsProgInfoList& Rows, TStringList& CodeNumbers) const;

private:
  struct TRow
  {
    TPartsProgInfo Info;
    // False when a column the program needs could not be read in this row.
    bool Complete = true;
  };
  std::vector<TRow> FRows;
  std::unordered_map<std::string, std::vector<int>, TCaseInsensitiveHash, TCaseInsensitiveEqual> FRowsOfProduct;
  // The read stopped with an error after FRows: every product reaches that point.
  bool FFailedAtEnd = false;
};

class TCompleteProduct
{
public:
  explicit TCompleteProduct(TFamily& AFamily);
  TCompleteProduct(const TCompleteProduct&) = delete;
  TCompleteProduct& operator=(const TCompleteProduct&) = delete;

  TFamily& Family() const { return *FFamily; }
  TPartsProgram& CompletePrg() { return FCompletePrg; }
  const TPartsProgram& CompletePrg() const { return FCompletePrg; }
  TPartsProgram& NumberPrg() { return FNumberPrg; }
  const TPartsProgram& NumberPrg() const { return FNumberPrg; }
  TPartsProgram& SpecificPrg() { return FSpecificPrg; }
  const TPartsProgram& SpecificPrg() const { return FSpecificPrg; }
  // The first product placed into it and the code it was placed under; not owned.
  TFrigontaComponent* Component() const { return FComponent; }
  TACComponentFunction CompFunction() const { return FCompFunction; }
  void SetComponent(TFrigontaComponent& AComponent, TACComponentFunction ACompFunction);
  // Sorted without regard to case, duplicates ignored.
  TStringList& AllCodeNumbers() { return FAllCodeNumbers; }
  const TStringList& AllCodeNumbers() const { return FAllCodeNumbers; }

  // DisplayProductText of the first product's displayed ID, made when the product is set: the
  // tree, the listings and every export show it.
  const std::string& DisplayProductID() const { return FDisplayProductID; }
  const std::string& GetID() const { return FDisplayProductID; }
  // "ComplProd_" and the display text's identifier body, made with the display text.
  const std::string& CompleteProductID() const { return FCompleteProductID; }

  // Reads the parts-program rows of AProductID from the table of the product's function code and
  // builds the programs from them. A table or column the database lacks is reported once per
  // table, by its name; the rows read before stay.
  void PopulatePartsProgram(const std::string& AProductID);
  // Adds the rows to the three programs, then settles names and registrations over the whole
  // programs. A position that is not an integer raises EConvertError.
  void BuildPartsPrograms(const TPartsProgInfoList& Rows);

private:
  TFamily* FFamily;
  TPartsProgram FCompletePrg{"Complete product"};
  TPartsProgram FNumberPrg{"Parts program"};
  TPartsProgram FSpecificPrg{"Parts program 2"};
  TFrigontaComponent* FComponent = nullptr;
  TACComponentFunction FCompFunction = 0;
  std::string FDisplayProductID;
  std::string FCompleteProductID;
  TStringList FAllCodeNumbers;
};

class TCompleteProductList
{
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises std::out_of_range for an index outside the list.
  TCompleteProduct& Items(int Index) const;

  // Products placed under code 402 or 0 merge into the last complete product of the same display
  // text (letter case ignored); every other product makes a complete product of its own (-1).
  int IndexOfComponent(const TFrigontaComponent& Component, TACComponentFunction Code) const;
  // Files Component into a complete product of Family. Under a code of its own (not 0, not an
  // ejector code) the product's parts programs are read; otherwise only its code numbers are kept.
  TCompleteProduct& AddComponent(TFamily& Family, TFrigontaComponent& Component, TACComponentFunction Code);

private:
  std::vector<std::unique_ptr<TCompleteProduct>> FItems;
  // Display text -> the last complete product showing it (its first product is set once, when the
  // complete product is made, so the text never changes). Most families hold a few complete
  // products, which are searched instead: kept from IndexedFrom complete products on.
  static constexpr int IndexedFrom = 16;
  std::unordered_map<std::string, int, TCaseInsensitiveHash, TCaseInsensitiveEqual> FLastOfDisplayText;
};

// One replacement of a displayed product ID: a text that contains Source is shown as Target.
struct TDisplayTextRow
{
  std::string_view Source;
  std::string_view Target;
};

// The product range's replacements, tried in order.
std::span<const TDisplayTextRow> DisplayTextRows();

// The name a product is sold under: a pilot suffix " + QOZ" (except after "ZQB") and anything from
// " ext" on are cut; otherwise the first row whose source occurs in Text gives the whole name.
std::string DisplayProductText(const std::string& Text);
std::string DisplayProductText(const std::string& Text, std::span<const TDisplayTextRow> Rows);

}  // namespace trellisor
