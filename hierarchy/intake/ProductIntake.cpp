#include "hierarchy/intake/ProductIntake.h"

#include "hierarchy/model/FDConnectionObjects.h"
#include "hierarchy/model/FunctionHierarchy.h"
#include "hierarchy/model/HierarchyContext.h"
#include "hierarchy/model/HierarchyNotifier.h"
#include "hierarchy/model/IdentifierRules.h"

#include "compressors/catalogue/CCPerformanceDB.h"
#include "compressors/products/CCProductList.h"
#include "foundation/components/ACComponent.h"
#include "foundation/components/FrigontaComponent.h"
#include "productdb/database/PerformanceDB.h"
#include "platform/StringList.h"
#include "platform/TextCase.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string_view>
#include <unordered_set>

namespace trellisor {

namespace {

struct TTypeCode
{
  std::string_view TypeName;
  int Code;
};

constexpr TTypeCode ELTypeCodes[] = {
  {"SystemManager", 6501},
  {"CaseController", 6502},
  {"PackController", 6503},
  {"SuperheatController", 6504},
};

constexpr TTypeCode SSTypeCodes[] = {
  {"GasDetector", 6402},
  {"StandardTemperatureSwitch", 6102},
  {"HeavyDutyTemperatureSwitch", 6101},
  {"MechanicalStandardPressureSwitch", 6121},
  {"MechanicalDifferentialPressureSwitch", 6124},
  {"MechanicalHeavyDutyPressureSwitch", 6120},
  {"MechanicalStandardDualPressureSwitch", 6125},
  {"MechanicalCartridgePressureSwitch", 6122},
  {"PressureSensorVoltageOutput", 6307},
  {"PressureSensorCurrentOutput", 6308},
  {"PressureSensorRatiometric", 6309},
  {"TemperatureSensorNTC", 6201},
  {"TemperatureSensorPTC", 6220},
  {"TemperatureSensorPT1000", 6232},
  {"FRGasDetector", 6403},
  {"OtherSensorLevelSensor", 6420},
  {"LevelSwitch", 6140},
};

template <std::size_t N>
TACComponentFunction TypeCode(const TTypeCode (&Table)[N], const std::string& TypeName)
{
  for (const TTypeCode& Row : Table)
    if (SameText(Row.TypeName, TypeName))
      return static_cast<TACComponentFunction>(Row.Code);
  return 0;
}

// The gas-detector types keep their code numbers in a database of their own.
constexpr std::string_view GasDetectorTables[] = {"GasDetector_CodeNumbers", "FRGasDetector_CodeNumbers"};

// A sensor's code-number rows name variants of one product as "<product>_##_<variant>".
constexpr std::string_view VariantMark = "_##_";

constexpr const char* CodeNumberColumn = "Code Number";
constexpr const char* ControllerColumn = "Controller";

// Unicode number characters (categories Nd, Nl and No) of the Basic Multilingual Plane, as ranges
// of code points.
constexpr std::uint16_t NumberRanges[][2] = {
  {0x0030, 0x0039}, {0x00B2, 0x00B3}, {0x00B9, 0x00B9}, {0x00BC, 0x00BE}, {0x0660, 0x0669}, {0x06F0, 0x06F9},
  {0x07C0, 0x07C9}, {0x0966, 0x096F}, {0x09E6, 0x09EF}, {0x09F4, 0x09F9}, {0x0A66, 0x0A6F}, {0x0AE6, 0x0AEF},
  {0x0B66, 0x0B6F}, {0x0B72, 0x0B77}, {0x0BE6, 0x0BF2}, {0x0C66, 0x0C6F}, {0x0C78, 0x0C7E}, {0x0CE6, 0x0CEF},
  {0x0D58, 0x0D5E}, {0x0D66, 0x0D78}, {0x0DE6, 0x0DEF}, {0x0E50, 0x0E59}, {0x0ED0, 0x0ED9}, {0x0F20, 0x0F33},
  {0x1040, 0x1049}, {0x1090, 0x1099}, {0x1369, 0x137C}, {0x16EE, 0x16F0}, {0x17E0, 0x17E9}, {0x17F0, 0x17F9},
  {0x1810, 0x1819}, {0x1946, 0x194F}, {0x19D0, 0x19DA}, {0x1A80, 0x1A89}, {0x1A90, 0x1A99}, {0x1B50, 0x1B59},
  {0x1BB0, 0x1BB9}, {0x1C40, 0x1C49}, {0x1C50, 0x1C59}, {0x2070, 0x2070}, {0x2074, 0x2079}, {0x2080, 0x2089},
  {0x2150, 0x2182}, {0x2185, 0x2189}, {0x2460, 0x249B}, {0x24EA, 0x24FF}, {0x2776, 0x2793}, {0x2CFD, 0x2CFD},
  {0x3007, 0x3007}, {0x3021, 0x3029}, {0x3038, 0x303A}, {0x3192, 0x3195}, {0x3220, 0x3229}, {0x3248, 0x324F},
  {0x3251, 0x325F}, {0x3280, 0x3289}, {0x32B1, 0x32BF}, {0xA620, 0xA629}, {0xA6E6, 0xA6EF}, {0xA830, 0xA835},
  {0xA8D0, 0xA8D9}, {0xA900, 0xA909}, {0xA9D0, 0xA9D9}, {0xA9F0, 0xA9F9}, {0xAA50, 0xAA59}, {0xABF0, 0xABF9},
  {0xFF10, 0xFF19},
};

bool IsNumberCharacter(char32_t C)
{
  for (const auto& Range : NumberRanges)
    if (C >= Range[0] && C <= Range[1])
      return true;
  return false;
}

// The character that starts Text: its code point and its length in bytes. A byte that starts no
// well-formed sequence stands for itself (and is no number).
std::pair<char32_t, std::size_t> DecodeCharacter(std::string_view Text)
{
  const auto Byte = [&](std::size_t I) { return static_cast<unsigned char>(Text[I]); };
  const unsigned char Lead = Byte(0);
  std::size_t Length = Lead < 0x80 ? 1 : Lead >= 0xF0 ? 4 : Lead >= 0xE0 ? 3 : Lead >= 0xC0 ? 2 : 0;
  if (Length == 0 || Length > Text.size())
    return {Lead, 1};
  char32_t C = Length == 1 ? Lead : Lead & (0x7F >> Length);
  for (std::size_t I = 1; I < Length; ++I) {
    if ((Byte(I) & 0xC0) != 0x80)
      return {Lead, 1};
    C = (C << 6) | (Byte(I) & 0x3F);
  }
  return {C, Length};
}

}  // namespace

TACComponentFunction ELTypeFunctionCode(const std::string& TypeName) { return TypeCode(ELTypeCodes, TypeName); }

TACComponentFunction SSTypeFunctionCode(const std::string& TypeName) { return TypeCode(SSTypeCodes, TypeName); }

std::string CodeNumberTableName(const std::string& TypeName) { return TypeName + "_CodeNumbers"; }

std::string ProductIDToFamily(const std::string& ProductID, bool CutAtDigit)
{
  std::string_view S = ProductID;
  if (const std::size_t Blank = S.find(' '); Blank != std::string_view::npos)
    S = S.substr(0, Blank);
  if (CutAtDigit) {
    // Characters are counted in UTF-16 units, so one outside the Basic Multilingual Plane counts
    // twice; the scan starts at the third.
    std::size_t Position = 0;
    int Units = 0;
    while (Position < S.size()) {
      const auto [C, Length] = DecodeCharacter(S.substr(Position));
      if (Units >= 2 && IsNumberCharacter(C)) {
        S = S.substr(0, Position);
        break;
      }
      Units += C > 0xFFFF ? 2 : 1;
      Position += Length;
    }
  }
  return Trim(S);
}

void AddProducts(TFunctionHierarchy& Hierarchy, TPerformanceDB& Catalogue, TCCPerformanceDB& CCCatalogue,
                 bool IncludeCC, TProgressSink* ProgressBar)
{
  if (IncludeCC)
    CCCatalogue.CompressorsLoaded();
  TProductIntake(Hierarchy, Catalogue)
    .AddProducts(IncludeCC, ProgressBar, CCCatalogue.AllCompressors(), CCCatalogue.AllCondunits());
}

TProductIntake::TProductIntake(TFunctionHierarchy& AHierarchy, TPerformanceDB& ACatalogue)
  : FHierarchy(&AHierarchy), FCatalogue(&ACatalogue)
{}

void TProductIntake::AddProducts(bool IncludeCC, TProgressSink* ProgressBar, const TCCProductList& AllCompressors,
                                 const TCCProductList& AllCondunits)
{
  // The valve-station function exists only after an intake; products made by the hierarchy are
  // what a second run would free under the complete products that refer to them.
  if (FHierarchy->ACFunctions().IndexOfFunction(500) >= 0 || !FHierarchy->SimpleComponents().empty())
    throw std::logic_error("The products were added to this hierarchy already");
  THierarchyContext& Context = FHierarchy->Context();
  // A parts-program table of a large catalogue takes longer to read, and the placing's lookups longer
  // to free, than a progress report may wait. However the placing ends, the hierarchy keeps no call
  // into this intake.
  FHierarchy->SetPlacingServed([this, ProgressBar] { KeepProgress(ProgressBar); });
  struct TServedUntilDone
  {
    TFunctionHierarchy& Hierarchy;
    ~TServedUntilDone() { Hierarchy.SetPlacingServed({}); }
  } ServedUntilDone{*FHierarchy};
  CollectNames(Context.ACFamilyNames(), Context.ACProductNames(), ProgressBar, [&] { AddACProducts(ProgressBar); });
  CollectNames(Context.CCFamilyNames(), Context.CCProductNames(), ProgressBar, [&] {
    if (IncludeCC)
      AddCCProducts(ProgressBar, AllCompressors, AllCondunits);
  });
  CollectNames(Context.ELFamilyNames(), Context.ELProductNames(), ProgressBar, [&] { AddELProducts(ProgressBar); });
  CollectNames(Context.SSFamilyNames(), Context.SSProductNames(), ProgressBar, [&] { AddSSProducts(ProgressBar); });
  // The parts-program tables and the lookups serve the placing only; on a large catalogue they are
  // tens of megabytes the tree and the window's listings can use instead.
  FHierarchy->ReleasePlacingLookups();
}

template <class TStep>
void TProductIntake::CollectNames(TStringList& FamilyNames, TStringList& ProductNames, TProgressSink* ProgressBar,
                                  TStep Step)
{
  // A name added to a sorted list moves every name after its place, once per product; collected in
  // order, the names are merged into the sorted lists with the same result.
  THierarchyContext& Context = FHierarchy->Context();
  TStringList NewFamilyNames, NewProductNames;
  Context.SetCurrentNames(NewFamilyNames, NewProductNames);
  const auto Keep = [&] {
    Context.SetCurrentNames(FamilyNames, ProductNames);
    AddNames(FamilyNames, NewFamilyNames, ProgressBar);
    AddNames(ProductNames, NewProductNames, ProgressBar);
  };
  try {
    Step();
  } catch (...) {
    Keep();
    throw;
  }
  Keep();
}

void TProductIntake::AddNames(TStringList& Target, const TStringList& Names, TProgressSink* ProgressBar)
{
  // Adding the pieces one after the other adds the names in their order, as adding all at once
  // does; at most eight pieces keep the merging linear, and pieces of a few thousand names keep
  // each short.
  constexpr int SmallestPiece = 8192;
  const int PieceSize = std::max(SmallestPiece, (Names.Count() + 7) / 8);
  // A sorted list that ignores duplicates keeps the first of equal names, also across pieces, so a
  // name met before can be left out before the sorting: a family's name is collected once per
  // product placed into it.
  const bool DropRepeats = Target.Sorted() && Target.Duplicates() == dupIgnore && !Target.CaseSensitive();
  std::unordered_set<std::string_view, TCaseInsensitiveHash, TCaseInsensitiveEqual> Met;
  TStringList Piece;
  for (int I = 0; I < Names.Count(); ++I) {
    if (!DropRepeats || Met.insert(Names[I]).second)
      Piece.Add(Names[I]);
    if ((I + 1) % PieceSize == 0 || I + 1 == Names.Count()) {
      Target.AddStrings(Piece);
      Piece.Clear();
      KeepProgress(ProgressBar);
    }
  }
}

void TProductIntake::StartProgress(TProgressSink* ProgressBar, int Maximum)
{
  FProgressPosition = 0;
  if (ProgressBar != nullptr)
    ProgressBar->Start(Maximum);
}

void TProductIntake::StepProgress(TProgressSink* ProgressBar)
{
  ++FProgressPosition;
  if (ProgressBar != nullptr)
    ProgressBar->StepIt();
}

void TProductIntake::KeepProgress(TProgressSink* ProgressBar)
{
  if (ProgressBar != nullptr)
    ProgressBar->SetPosition(FProgressPosition);
}

bool TProductIntake::IsListedACProduct(const TACComponent& Product)
{
  return !Product.MultiFunction() && Product.InfoCode().ProductStatus() == psActive &&
         Product.InfoCode().UserAccessLevels().AllUsersIncluded();
}

void TProductIntake::AddToFunction(TACComponent& Product, TACComponentFunction Code)
{
  const int Index = FunctionOfCode(Code);
  if (Index >= 0)
    FHierarchy->ACFunctions().Items(Index).AddComponent(Product, Code);
  else
    FHierarchy->ProductsWithIssues().push_back(&Product);
}

void TProductIntake::AddComponentFunctions(TACComponent& Product)
{
  const TComponentFunctionList& Codes = Product.ComponentFunctions();
  for (int I = 0; I < Codes.Count(); ++I)
    AddToFunction(Product, Codes.GetCompFunc(I));
}

int TProductIntake::FunctionOfCode(TACComponentFunction Code)
{
  auto Found = FFunctionOfCode.find(Code);
  if (Found == FFunctionOfCode.end())
    Found = FFunctionOfCode.emplace(Code, FHierarchy->ACFunctions().IndexOfFunction(Code)).first;
  return Found->second;
}

std::vector<std::string> TProductIntake::PartsProgramTablesOf(const TACProductList& Products,
                                                              TProgressSink* ProgressBar)
{
  std::vector<std::string> Tables;
  std::set<TACComponentFunction> Met;
  for (int I = 0; I < Products.Count(); ++I) {
    // A large catalogue takes longer to go through than a progress report may wait.
    if (I % 4096 == 0)
      KeepProgress(ProgressBar);
    try {
      const TACComponent& Product = Products.Items(I);
      if (!IsListedACProduct(Product))
        continue;
      const TComponentFunctionList& Codes = Product.ComponentFunctions();
      for (int C = 0; C < Codes.Count(); ++C) {
        const TACComponentFunction Code = Codes.GetCompFunc(C);
        if (FunctionOfCode(Code) >= 0 && ReadsPartsProgram(Code) && Met.insert(Code).second)
          Tables.push_back(PartsProgramTableName(Code));
      }
    } catch (const std::exception&) {
      // The placing reports the product; the tables are only read ahead.
    }
  }
  return Tables;
}

void TProductIntake::AddACProducts(TProgressSink* ProgressBar)
{
  FHierarchy->Context().HierarchyMessages().Clear();
  const TACProductList& Products = FCatalogue->AllComponents();
  StartProgress(ProgressBar, Products.Count());
  FFunctionOfCode.clear();
  // The second core reads the parts-program tables while this thread places the products.
  FHierarchy->ReadPartsProgramTablesAhead(PartsProgramTablesOf(Products, ProgressBar));
  for (int I = 0; I < Products.Count(); ++I) {
    TACComponent& Product = Products.Items(I);
    try {
      if (IsListedACProduct(Product))
        AddComponentFunctions(Product);
      StepProgress(ProgressBar);
    } catch (const std::exception&) {
      FHierarchy->Context().Notify(Product.ProductID());
    }
  }
  AddValveStations(ProgressBar);
  AddEjectors(ProgressBar);
  TFunctionGroup& Functions = FHierarchy->ACFunctions();
  for (int I = 0; I < Functions.Count(); ++I) {
    Functions.Items(I).SortFamilies();
    KeepProgress(ProgressBar);
  }
}

void TProductIntake::AddValveStations(TProgressSink* ProgressBar)
{
  TFunction& Stations =
    FHierarchy->AddACFunction("VOQ valve station", stMultifunction, {500, 501, 502, 503, 504, 505, 506});
  const TVOQDBPredefinedList& Predefined = FCatalogue->VOQPredefined();
  for (int I = 0; I < Predefined.Count(); ++I) {
    const TVOQDBPredefined& Station = Predefined.Items(I);
    AddSimpleProduct(Stations, Station.TypeString(), Station.TypeCode().HouseCode(), Station.CodeNumber());
    KeepProgress(ProgressBar);
  }
}

void TProductIntake::AddEjectors(TProgressSink* ProgressBar)
{
  TACProductList Ejectors(false);
  FCatalogue->GetComponentsByFunctionCode(4300, Ejectors);
  const TACComponentFunction Kinds[] = {4301, 4302, 4303};
  TFunction* KindFunctions[std::size(Kinds)];
  for (std::size_t K = 0; K < std::size(Kinds); ++K)
    KindFunctions[K] = &FHierarchy->AddACFunction(CompFuncToStr(Kinds[K]), stEjector, {Kinds[K]});
  // The catalogue lists an ejector once per code it has under 4300 ("4300;4302" twice): one copy
  // each, or the ejector would be sold twice under one name.
  std::set<const TACComponent*> Copied;
  for (int I = 0; I < Ejectors.Count(); ++I) {
    KeepProgress(ProgressBar);
    const TACComponent& Ejector = Ejectors.Items(I);
    if (!Copied.insert(&Ejector).second)
      continue;
    auto Copy = TFrigontaComponent::Create();
    Copy->SetProductID(Ejector.ProductID());
    Copy->SetProductFamily(Ejector.ProductFamily());
    Copy->SelectedCodeNumbers().AddCodenumbersFromList(Ejector.SelectedCodeNumbers());
    FHierarchy->SimpleComponents().push_back(std::move(Copy));
    TFrigontaComponent& Placed = *FHierarchy->SimpleComponents().back();
    for (std::size_t K = 0; K < std::size(Kinds); ++K)
      if (Ejector.ComponentFunctions().SupportsCompFunc(Kinds[K])) {
        KindFunctions[K]->AddComponent(Placed, Kinds[K]);
        break;
      }
  }
}

void TProductIntake::AddSimpleProduct(TFunction& Function, const std::string& ProductID, const std::string& Family,
                                      const std::string& CodeNumber)
{
  auto Product = TFrigontaComponent::Create();
  Product->SetProductID(ProductID);
  Product->SetProductFamily(Family);
  Product->SelectedCodeNumbers().AddCodenumber(CodeNumber);
  FHierarchy->SimpleComponents().push_back(std::move(Product));
  Function.AddComponent(*FHierarchy->SimpleComponents().back(), 0);
}

namespace {

// The rows of a product-type table; a failure ends the reading and keeps the rows read before it.
std::vector<TProductTypeRow> ReadTypeRows(TFDConnectionObjects& Connection, const std::string& Table,
                                          bool WithProductIDColumn)
{
  std::vector<TProductTypeRow> Types;
  try {
    for (Connection.OpenTable(Table); !Connection.Eof(); Connection.Next()) {
      TProductTypeRow Row;
      Row.TypeName = Connection.FieldAsString("ProductTypeName");
      Row.TableName = CodeNumberTableName(Row.TypeName);
      Row.DisplayName = Connection.FieldAsString("DisplayNamePlural");
      if (WithProductIDColumn)
        Row.ProductIDColumn = Connection.FieldAsString("ProductFamilyStr");
      Row.ButtonOrder = Connection.FieldAsString("ButtonOrder");
      Types.push_back(std::move(Row));
    }
  } catch (const std::exception&) {
    // A type table that is missing, ends early or lacks a column gives the types read so far.
  }
  return Types;
}

}  // namespace

std::vector<TProductTypeRow> TProductIntake::ReadELProductTypes(TFDConnectionObjects& Connection)
{
  return ReadTypeRows(Connection, "ELProductTypes", false);
}

std::vector<TProductTypeRow> TProductIntake::ReadSSProductTypes(const std::string& SSProductsDBFile)
{
  TFDConnectionObjects Connection(SSProductsDBFile);
  return ReadTypeRows(Connection, "SSProductTypes", true);
}

namespace {

TFunction& AddTypeFunction(TFunctionHierarchy& Hierarchy, TFunctionGroup& Group, TACComponentFunction Code,
                           const std::string& Name, const std::string& Category)
{
  auto Function = std::make_unique<TFunction>(Hierarchy, Name);
  if (Code != 0)
    Function->FunctionCodes().Add(Code);
  Function->SetSelTypeString(Category);
  Hierarchy.Context().CategoryNames().TryAdd(Category, Name);
  return Group.Add(std::move(Function));
}

std::string TypeCategory(const std::string& DisplayName) { return "FuncCat_" + NormalizeIDText(DisplayName); }

}  // namespace

TFunction& TProductIntake::AddELFunction(const std::string& TypeName, const std::string& Name,
                                         const std::string& Category)
{
  return AddTypeFunction(*FHierarchy, FHierarchy->ELFunctions(), ELTypeFunctionCode(TypeName), Name, Category);
}

TFunction& TProductIntake::AddSSFunction(const std::string& TypeName, const std::string& Name,
                                         const std::string& Category)
{
  return AddTypeFunction(*FHierarchy, FHierarchy->SSFunctions(), SSTypeFunctionCode(TypeName), Name, Category);
}

bool TProductIntake::IsListedCCProduct(const TCCComponent& Product) { return !Product.NeedPassword(); }

void TProductIntake::AddCCProducts(TProgressSink* ProgressBar, const TCCProductList& AllCompressors,
                                   const TCCProductList& AllCondunits)
{
  TFunctionGroup& Group = FHierarchy->CCFunctions();
  StartProgress(ProgressBar, AllCompressors.Count() + AllCondunits.Count());
  const std::pair<const TCCProductList*, int> Lists[] = {{&AllCompressors, 0}, {&AllCondunits, 1}};
  for (const auto& [Products, FunctionIndex] : Lists)
    for (int I = 0; I < Products->Count(); ++I) {
      TCCComponent& Product = Products->Items(I);
      if (IsListedCCProduct(Product))
        Group.Items(FunctionIndex).AddComponent(Product, 0);
      StepProgress(ProgressBar);
    }
  Group.SortFamilies();
}

void TProductIntake::AddELProducts(TProgressSink* ProgressBar)
{
  TFDConnectionObjects Connection(FHierarchy->ELProductsDBFile());
  const std::vector<TProductTypeRow> Types = ReadELProductTypes(Connection);
  StartProgress(ProgressBar, static_cast<int>(Types.size()));
  for (const TProductTypeRow& Type : Types) {
    try {
      Connection.OpenTable(Type.TableName);
      TFunction& Function = AddELFunction(Type.TypeName, Type.DisplayName, TypeCategory(Type.DisplayName));
      for (; !Connection.Eof(); Connection.Next()) {
        const std::string ProductID = Connection.FieldAsString(ControllerColumn);
        const std::string CodeNumber = Connection.FieldAsString(CodeNumberColumn);
        AddSimpleProduct(Function, ProductID, ProductIDToFamily(ProductID, false), CodeNumber);
        KeepProgress(ProgressBar);
      }
      StepProgress(ProgressBar);
    } catch (const std::exception&) {
      // A type without a readable table gets no function; rows placed before a failure stay.
    }
  }
  FHierarchy->ELFunctions().SortFamilies();
}

void TProductIntake::AddSSProducts(TProgressSink* ProgressBar)
{
  const std::vector<TProductTypeRow> Types = ReadSSProductTypes(FHierarchy->SSProductsDBFile());
  const std::string& SSDataDBFile = FHierarchy->SSDataDBFile();
  TFDConnectionObjects SensorConnection(SSDataDBFile);
  TFDConnectionObjects GasDetectorConnection(
    (std::filesystem::path(SSDataDBFile).parent_path() / "GDDataDB.db3").string());
  for (const TProductTypeRow& Type : Types) {
    bool GasDetector = false;
    for (std::string_view Table : GasDetectorTables)
      GasDetector = GasDetector || SameText(Type.TableName, Table);
    TFDConnectionObjects& Connection = GasDetector ? GasDetectorConnection : SensorConnection;
    TFunction& Function = AddSSFunction(Type.TypeName, Type.DisplayName, TypeCategory(Type.DisplayName));
    try {
      for (Connection.OpenTable(Type.TableName); !Connection.Eof(); Connection.Next()) {
        std::string ProductID = Connection.FieldAsString(Type.ProductIDColumn);
        if (const std::size_t Mark = ProductID.find(VariantMark); Mark != std::string::npos)
          ProductID.erase(Mark);
        const std::string CodeNumber = Connection.FieldAsString(CodeNumberColumn);
        AddSimpleProduct(Function, ProductID, ProductIDToFamily(ProductID, true), CodeNumber);
        KeepProgress(ProgressBar);
      }
    } catch (const std::exception&) {
      // The type keeps its function; rows placed before a failure stay.
    }
  }
  TFunctionGroup& Functions = FHierarchy->SSFunctions();
  for (int I = 0; I < Functions.Count(); ++I) {
    Functions.Items(I).SortFamilies();
    KeepProgress(ProgressBar);
  }
}

}  // namespace trellisor
