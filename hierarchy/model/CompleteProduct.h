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
#include <type_traits>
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

// A lookup of the items of a list by a text of theirs, made on first use: Text(Item) -> the position
// of the first item of that text, or of the last when Last. Text answers a reference to the item's
// own text, which the lookup's keys view.
template <class TIndex, class TItem, class TText>
TIndex& MadeIndex(std::unique_ptr<TIndex>& Index, const std::vector<std::unique_ptr<TItem>>& Items, TText Text,
                  bool Last)
{
  static_assert(std::is_lvalue_reference_v<std::invoke_result_t<TText, const TItem&>>,
                "the keys view the items' own texts");
  if (!Index) {
    Index = std::make_unique<TIndex>();
    for (int I = 0; I < static_cast<int>(Items.size()); ++I)
      if (Last)
        Index->insert_or_assign(Text(*Items[I]), I);
      else
        Index->try_emplace(Text(*Items[I]), I);
  }
  return *Index;
}

class TCompleteProduct
{
public:
  explicit TCompleteProduct(TFamily& AFamily);
  TCompleteProduct(const TCompleteProduct&) = delete;
  TCompleteProduct& operator=(const TCompleteProduct&) = delete;

  TFamily& Family() const { return *FFamily; }
  // The three programs are made on the first change: most complete products never have one.
  TPartsProgram& CompletePrg() { return Programs().Complete; }
  const TPartsProgram& CompletePrg() const { return FPrograms ? FPrograms->Complete : NoPrograms().Programs.Complete; }
  TPartsProgram& NumberPrg() { return Programs().Number; }
  const TPartsProgram& NumberPrg() const { return FPrograms ? FPrograms->Number : NoPrograms().Programs.Number; }
  TPartsProgram& SpecificPrg() { return Programs().Specific; }
  const TPartsProgram& SpecificPrg() const
  {
    return FPrograms ? FPrograms->Specific : FSpecificRenamed ? NoPrograms().Renamed : NoPrograms().Programs.Specific;
  }
  // The first product placed into it and the code it was placed under; not owned.
  TFrigontaComponent* Component() const { return FComponent; }
  TACComponentFunction CompFunction() const { return FCompFunction; }
  void SetComponent(TFrigontaComponent& AComponent, TACComponentFunction ACompFunction);
  // The same with DisplayText, DisplayProductText of the product's displayed ID, made already.
  void SetComponent(TFrigontaComponent& AComponent, TACComponentFunction ACompFunction, std::string DisplayText);
  // Sorted without regard to case, duplicates ignored.
  TStringList& AllCodeNumbers() { return FAllCodeNumbers; }
  const TStringList& AllCodeNumbers() const { return FAllCodeNumbers; }

  // DisplayProductText of the first product's displayed ID, made when the product is set: the
  // tree, the listings and every export show it.
  const std::string& DisplayProductID() const { return FDisplayProductID; }
  const std::string& GetID() const { return FDisplayProductID; }
  // "ComplProd_" and the display text's identifier body, made with the display text and kept by
  // the hierarchy.
  std::string_view CompleteProductID() const { return FCompleteProductID; }

  // Reads the parts-program rows of AProductID from the table of the product's function code and
  // builds the programs from them. A table or column the database lacks is reported once per
  // table, by its name; the rows read before stay.
  void PopulatePartsProgram(const std::string& AProductID);
  // Adds the rows to the three programs, then settles names and registrations over the whole
  // programs. A position that is not an integer raises EConvertError.
  void BuildPartsPrograms(const TPartsProgInfoList& Rows);

private:
  struct TPrograms
  {
    TPartsProgram Complete{"Complete product"};
    TPartsProgram Number{"Parts program"};
    TPartsProgram Specific{"Parts program 2"};
  };
  // The programs of every complete product that has none, with the specific program also as a
  // product without a number program names it.
  struct TNoPrograms
  {
    TPrograms Programs;
    TPartsProgram Renamed{"Parts program"};
  };
  TPrograms& Programs();
  static const TNoPrograms& NoPrograms();

  TFamily* FFamily;
  std::unique_ptr<TPrograms> FPrograms;
  TFrigontaComponent* FComponent = nullptr;
  TACComponentFunction FCompFunction = 0;
  // Without programs: whether the specific program is named as a product without a number
  // program names it.
  bool FSpecificRenamed = false;
  std::string FDisplayProductID;
  std::string_view FCompleteProductID;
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
  // Frees the display-text lookup once every product is placed; the next lookup makes it again.
  void ReleaseLookups() { FLastOfDisplayText.reset(); }

private:
  // IndexOfComponent of a product whose display text is Name.
  int IndexOfDisplayText(const std::string& Name, TACComponentFunction Code) const;

  std::vector<std::unique_ptr<TCompleteProduct>> FItems;
  // Display text (the complete product's own) -> the last complete product showing it (its first
  // product is set once, when the complete product is made, so the text never changes). Most
  // families hold a few complete products, which are searched instead: made at IndexedFrom
  // complete products.
  static constexpr int IndexedFrom = 16;
  using TDisplayTextIndex = std::unordered_map<std::string_view, int, TCaseInsensitiveHash, TCaseInsensitiveEqual>;
  TDisplayTextIndex& DisplayTextIndex() const;
  mutable std::unique_ptr<TDisplayTextIndex> FLastOfDisplayText;
};

// Whether a product placed under Code has its parts programs read: under a code of its own (not 0,
// not an ejector code). They are read from the table PartsProgramTableName(Code).
bool ReadsPartsProgram(TACComponentFunction Code);
std::string PartsProgramTableName(TACComponentFunction Code);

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
