#include "hierarchy/model/CompleteProduct.h"

#include "hierarchy/model/FunctionHierarchy.h"
#include "hierarchy/model/HierarchyContext.h"
#include "hierarchy/model/IdentifierRules.h"

#include "compressors/products/CCComponent.h"
#include "foundation/components/CommonTypes.h"
#include "foundation/components/FrigontaComponent.h"
#include "platform/NumberText.h"
#include "platform/TextCase.h"

#include <stdexcept>
#include <utility>

namespace trellisor {

namespace {

// The valve variants sold under the name of their standard model. The float-valve line's high- and
// low-pressure model names (sizes 1 and 3, and 1, 3, 4, 5 and 6) belong after these rows, each
// mapped to the line's common name of the same size; the range owner supplies them, and until then
// those models keep their own names.
constexpr TDisplayTextRow ProductRangeRows[] = {
  {"ZOK 40-B exp angle", "ZOK 40-B angle"},
  {"ZOK 50-B exp angle", "ZOK 50-B angle"},
  {"ZOK 65-B exp angle", "ZOK 65-B angle"},
  {"ZOK 40-B exp straight", "ZOK 40-B straight"},
  {"ZOK 50-B exp straight", "ZOK 50-B straight"},
  {"ZOK 65-B exp straight", "ZOK 65-B straight"},
  {"ZOK-65B 40-B exp angle", "ZOK-65B 40-B angle"},
  {"ZOK-65B 50-B exp angle", "ZOK-65B 50-B angle"},
  {"ZOK-65B 65-B exp angle", "ZOK-65B 65-B angle"},
  {"ZOK-65B 40-B exp straight", "ZOK-65B 40-B straight"},
  {"ZOK-65B 50-B exp straight", "ZOK-65B 50-B straight"},
  {"ZOK-65B 65-B exp straight", "ZOK-65B 65-B straight"},
};

// Column names of the parts-program tables. The part name column keeps the name the table
// generator gave it.
constexpr const char* ProductIDColumn = "_ProductID_";
constexpr const char* TypeColumn = "Type";
constexpr const char* CodeNumberColumn = "Code Number";
constexpr const char* SortOrderColumn = "_PartsProgSortOrder_";
constexpr const char* PartNameColumn = "A807_339621";

std::unique_ptr<TStringList> SplitAtSemicolons(const std::string& Text)
{
  auto List = CreateStringList(false, ';', dupAccept);
  List->SetDelimitedText(Text);
  return List;
}

// Each item SplitAtSemicolons would list, without the list: its lists read strictly, with '"' as
// the quote character.
template <class TEach>
void ForEachSemicolonItem(std::string_view Text, TEach Each)
{
  ForEachDelimitedItem(Text, ';', '"', true, Each);
}

}  // namespace

std::span<const TDisplayTextRow> DisplayTextRows() { return ProductRangeRows; }

bool ReadsPartsProgram(TACComponentFunction Code) { return Code != 0 && ValidMainCompFunc(Code) != 4300; }

std::string PartsProgramTableName(TACComponentFunction Code) { return CompFuncToIdent(Code); }

std::string DisplayProductText(const std::string& Text) { return DisplayProductText(Text, DisplayTextRows()); }

std::string DisplayProductText(const std::string& Text, std::span<const TDisplayTextRow> Rows)
{
  // A pilot suffix names the pilot fitted, not another product; "ZQB + QOZ" is a product of its own.
  if (const std::size_t Pilot = Text.find(" + QOZ"); Pilot != std::string::npos)
    return Text.find("ZQB + QOZ") != std::string::npos ? Text : Text.substr(0, Pilot);
  if (const std::size_t Ext = Text.find(" ext"); Ext != std::string::npos)
    return Text.substr(0, Ext);
  for (const TDisplayTextRow& Row : Rows)
    if (Text.find(Row.Source) != std::string::npos)
      return std::string(Row.Target);
  return Text;
}

// ---- TPartsProgramTable --------------------------------------------------------------------------

void TPartsProgramTable::Load(TFDConnectionObjects& Query, const std::string& Table,
                              const std::function<void()>& Served)
{
  try {
    Query.OpenTable(Table);
    // Found once, not per row. A column the table lacks stands at -1, and reading it raises as
    // reading it by name would: row by row, so the failure keeps its place.
    const int ProductIDField = Query.IndexOfField(ProductIDColumn);
    const int TypeField = Query.IndexOfField(TypeColumn);
    const int CodeNumberField = Query.IndexOfField(CodeNumberColumn);
    const int SortOrderField = Query.IndexOfField(SortOrderColumn);
    const int PartNameField = Query.IndexOfField(PartNameColumn);
    for (; !Query.Eof(); Query.Next()) {
      if (Served && !FRows.empty() && FRows.size() % 4096 == 0)
        Served();
      // Without its product IDs a row cannot be matched: the read stops here for every product.
      const std::string ProductIDs = Query.FieldAsString(ProductIDField);
      TRow Row;
      try {
        const std::string Type = Query.FieldAsString(TypeField);
        Row.Info.CodeNum = Query.FieldAsString(CodeNumberField);
        Row.Info.PartsProgSortOrder = Query.FieldAsString(SortOrderField);
        Row.Info.ProductName = Query.FieldAsString(PartNameField);
        if (Type.find("ZQB") != std::string::npos)
          Row.Info.ProductName += " housing";
      } catch (const ESQLiteError&) {
        Row = TRow();
        Row.Complete = false;
      }
      const int Index = static_cast<int>(FRows.size());
      FRows.push_back(std::move(Row));
      ForEachSemicolonItem(ProductIDs, [&](std::string_view ProductID) {
        auto Found = FRowsOfProduct.find(ProductID);
        if (Found == FRowsOfProduct.end())
          Found = FRowsOfProduct.emplace(std::string(ProductID), std::vector<int>()).first;
        std::vector<int>& Indexes = Found->second;
        // A row that names a product twice is still one row of it.
        if (Indexes.empty() || Indexes.back() != Index)
          Indexes.push_back(Index);
      });
    }
  } catch (const ESQLiteError&) {
    FFailedAtEnd = true;
  }
}

bool TPartsProgramTable::AddRowsOf(const std::string& AProductID, TPartsProgInfoList& Rows,
                                   TStringList& CodeNumbers) const
{
  if (const auto Found = FRowsOfProduct.find(AProductID); Found != FRowsOfProduct.end())
    for (const int Index : Found->second) {
      const TRow& Row = FRows[Index];
      if (!Row.Complete)
        return false;
      Rows.AddRow(Row.Info);
      CodeNumbers.Add(Row.Info.CodeNum);
    }
  return !FFailedAtEnd;
}

// ---- TCompleteProduct -----------------------------------------------------------------------------

TCompleteProduct::TCompleteProduct(TFamily& AFamily) : FFamily(&AFamily)
{
  FAllCodeNumbers.SetSorted(true);
  FAllCodeNumbers.SetDuplicates(dupIgnore);
}

void TCompleteProduct::SetComponent(TFrigontaComponent& AComponent, TACComponentFunction ACompFunction)
{
  SetComponent(AComponent, ACompFunction, DisplayProductText(AComponent.DisplayProductID()));
}

void TCompleteProduct::SetComponent(TFrigontaComponent& AComponent, TACComponentFunction ACompFunction,
                                    std::string DisplayText)
{
  FComponent = &AComponent;
  FCompFunction = ACompFunction;
  FDisplayProductID = std::move(DisplayText);
  FCompleteProductID = FFamily->Hierarchy().KeepIdentifier(AppendCompleteProductID, FDisplayProductID);
}

void TCompleteProduct::PopulatePartsProgram(const std::string& AProductID)
{
  TFunctionHierarchy& Hierarchy = FFamily->Hierarchy();
  const std::string Table = PartsProgramTableName(FCompFunction);
  TPartsProgInfoList Rows;
  if (!Hierarchy.PartsProgramTable(Table).AddRowsOf(AProductID, Rows, FAllCodeNumbers))
    Hierarchy.ReportPartsProgramTable(Table);
  BuildPartsPrograms(Rows);
}

TCompleteProduct::TPrograms& TCompleteProduct::Programs()
{
  if (!FPrograms) {
    FPrograms = std::make_unique<TPrograms>();
    if (FSpecificRenamed)
      FPrograms->Specific.SetProgramName(NoPrograms().Renamed.ProgramName());
  }
  return *FPrograms;
}

const TCompleteProduct::TNoPrograms& TCompleteProduct::NoPrograms()
{
  static const TNoPrograms None;
  return None;
}

void TCompleteProduct::BuildPartsPrograms(const TPartsProgInfoList& Rows)
{
  // No rows leave empty programs empty and unregistered; only the specific program's name changes.
  if (!FPrograms && Rows.Count() == 0) {
    FSpecificRenamed = true;
    return;
  }
  THierarchyContext& Context = FFamily->Hierarchy().Context();
  TPrograms& Mine = Programs();
  TPartsProgram& CompletePrg = Mine.Complete;
  TPartsProgram& NumberPrg = Mine.Number;
  TPartsProgram& SpecificPrg = Mine.Specific;
  for (int I = 0; I < Rows.Count(); ++I) {
    const TPartsProgInfo& Row = Rows.Items(I);
    const std::string_view Order = TrimmedView(Row.PartsProgSortOrder);
    // Most rows name one position or none, which need no list.
    if (Order.empty())
      CompletePrg.AddComplete(Row.CodeNum);
    else if (Order.find_first_of(";\"") == std::string_view::npos)
      NumberPrg.AddPart(Order, Row);
    else {
      const auto Positions = SplitAtSemicolons(std::string(Order));
      if (Positions->Count() == 0)
        CompletePrg.AddComplete(Row.CodeNum);
      else if (Positions->Count() == 1)
        NumberPrg.AddPart((*Positions)[0], Row);
      else
        SpecificPrg.AddParts(*Positions, Row);
    }
  }

  if (SpecificPrg.HasParts())
    SpecificPrg.FillSpecificParts(NumberPrg.Parts(), Context.HierarchyMessages());

  // A single numbered part is no program: it is the complete product unless something else is.
  if (std::as_const(NumberPrg).Parts().Count() == 1) {
    const TPart& Single = NumberPrg.Parts().Items(0);
    if (!CompletePrg.HasParts() && !SpecificPrg.HasPart(Single.SortOrder()))
      for (const std::string& CodeNumber : Single.CodeNums())
        CompletePrg.AddComplete(CodeNumber);
    NumberPrg.Parts().Clear();
  }
  NumberPrg.SortProgram();

  if (!NumberPrg.HasParts())
    SpecificPrg.SetProgramName("Parts program");
  if (NumberPrg.HasParts() && SpecificPrg.HasParts())
    NumberPrg.SetProgramName("Parts program 1");

  // A product placed into this complete product before registered these programs with what they
  // held then; the rows just added changed them.
  Context.AllPartsPrograms().Refresh(NumberPrg);
  Context.AllPartsPrograms().Refresh(SpecificPrg);
  const std::string& Name = DisplayProductID();
  if (NumberPrg.HasParts())
    Context.AllPartsPrograms().AddUniqueProgram(NumberPrg, Name);
  if (SpecificPrg.HasParts())
    Context.AllPartsPrograms().AddUniqueProgram(SpecificPrg, Name);
}

// ---- TCompleteProductList -------------------------------------------------------------------------

TCompleteProduct& TCompleteProductList::Items(int Index) const
{
  if (Index < 0 || Index >= Count())
    throw std::out_of_range("List index out of bounds (" + IntToStr(Index) + ")");
  return *FItems[Index];
}

TCompleteProductList::TDisplayTextIndex& TCompleteProductList::DisplayTextIndex() const
{
  return MadeIndex(
    FLastOfDisplayText, FItems,
    [](const TCompleteProduct& Product) -> const std::string& { return Product.DisplayProductID(); }, true);
}

int TCompleteProductList::IndexOfComponent(const TFrigontaComponent& Component, TACComponentFunction Code) const
{
  if (Code != 402 && Code != 0)
    return -1;
  return IndexOfDisplayText(DisplayProductText(Component.DisplayProductID()), Code);
}

int TCompleteProductList::IndexOfDisplayText(const std::string& Name, TACComponentFunction Code) const
{
  // Only thermostatic expansion valves (their pilot variants) and products without a code of their
  // own (stations, compressors, controls, sensors) share complete products.
  if (Code != 402 && Code != 0)
    return -1;
  if (Count() < IndexedFrom) {
    for (int I = Count() - 1; I >= 0; --I)
      if (SameText(FItems[I]->DisplayProductID(), Name))
        return I;
    return -1;
  }
  const TDisplayTextIndex& Index = DisplayTextIndex();
  const auto Found = Index.find(Name);
  return Found != Index.end() ? Found->second : -1;
}

TCompleteProduct& TCompleteProductList::AddComponent(TFamily& Family, TFrigontaComponent& Component,
                                                     TACComponentFunction Code)
{
  THierarchyContext& Context = Family.Hierarchy().Context();
  // Made once: the lookup and a new complete product both need it.
  std::string DisplayText = DisplayProductText(Component.DisplayProductID());
  const int Index = IndexOfDisplayText(DisplayText, Code);
  TCompleteProduct* Product;
  if (Index < 0) {
    FItems.push_back(std::make_unique<TCompleteProduct>(Family));
    Product = FItems.back().get();
    Product->SetComponent(Component, Code, std::move(DisplayText));
    const std::string& Name = Product->DisplayProductID();
    Context.CurrentProductNames().Add(Name);
    if (FLastOfDisplayText)
      FLastOfDisplayText->insert_or_assign(Name, Count() - 1);
  } else
    Product = FItems[Index].get();

  if (ReadsPartsProgram(Code)) {
    Product->PopulatePartsProgram(Component.ProductID());
    return *Product;
  }
  // Compressors and condensing units keep their code numbers in a list of their own.
  if (const auto* CCProduct = dynamic_cast<const TCCComponent*>(&Component))
    Product->AllCodeNumbers().AddStrings(CCProduct->CodeNumbers());
  else
    for (const auto& Selection : Component.SelectedCodeNumbers())
      Product->AllCodeNumbers().Add(Selection->CodeNumber());
  return *Product;
}

}  // namespace trellisor
