/*
 * Holds the products of a catalogue and finds them by function code, product family and product
 * ID. AddComponent takes a product over and files it into a plain or a multi-function index, which
 * keeps family lists for main codes and for sub codes. The indexes, links and lookup cache hold
 * bare pointers, so they must go before the products do. Link joins products to each other and to
 * the station tables, and needs filled indexes. Queries go through FamilyListOf and hand out the
 * live products and lists. GetPerformanceDB reaches the program's catalogue, InstallPerformanceDB
 * replaces it.
 */
#include "productdb/database/PerformanceDB.h"

#include "foundation/system/DatabaseAccessSettings.h"
#include "foundation/components/PipeConnector.h"
#include "linecomponents/components/BasicValve.h"
#include "linecomponents/components/Fitting.h"
#include "linecomponents/components/Junction.h"
#include "linecomponents/components/MultiEjector.h"
#include "linecomponents/components/StopValve.h"
#include "platform/NumberText.h"
#include "platform/TextCase.h"
#include "valves/safety/SafetyValve.h"
#include "valves/safety/SVLossElement.h"
#include "valves/station/TypeCode.h"
#include "valves/station/VOQValve.h"

#include <cmath>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace trellisor {

namespace {

// The codes of the reducers that get an expander, and the connector codes the connections refer to.
const std::initializer_list<int> ReducerCodes = {2203, 2204, 2703, 2704, 3203, 3204};
// No code may appear twice: ResolveSide stops at the first entry with a matching code.
const int ConnectorCodes[] = {2001, 2002, 2003, 2004, 2005, 2006, 2007, 2501, 2502, 2503, 3001, 3002, 3003, 3004};

// The house family of the multi-function index whose products the station houses are.
const char* const VOQHouseFamily = "VOQ House";
const int VOQHouseCode = 501;
const int SafetyValveCode = 5000;
const int ChangeoverValveCode = 5101;
const int SafetyAndChangeoverCode = 5200;
const int EjectorCode = 4300;

// The lower bound is exclusive, because the first code is the main code of the group and not a
// part of a station.
bool IsStationPartCode(int ACode) { return ACode > MultiFuncFirstCode && ACode <= MultiFuncLastCode; }

// CreateCopy returns the base class, so the copy is cast back to a catalogue component before it
// changes owner.
std::unique_ptr<TACComponent> CopyOf(const TACComponent& AComp)
{
  std::unique_ptr<TFrigontaComponent> Copy = AComp.CreateCopy();
  auto* Result = dynamic_cast<TACComponent*>(Copy.get());
  if (!Result)
    throw EPerformanceDBError("The copy of product \"" + AComp.ProductID() + "\" is no catalogue component");
  // Ownership is given up only after the cast has succeeded, so the throw above still frees the
  // copy.
  Copy.release();
  return std::unique_ptr<TACComponent>(Result);
}

// The product as the class a code asks for; an EPerformanceDBError naming product, code and class
// otherwise.
template <class TClass>
TClass& ProductAs(TACComponent& AProduct, int ACode, const char* AClassName)
{
  // The result refers to AProduct itself, not to a copy, and lives as long as the product does.
  if (auto* Result = dynamic_cast<TClass*>(&AProduct))
    return *Result;
  throw EPerformanceDBError("Product \"" + AProduct.ProductID() + "\" of function " + FormatCompFunc(ACode) +
                            " is not a " + AClassName);
}

// Gives 0 for a null product and for one that is no valve, as the cast yields null in both cases.
// VOQTotalKv reads 0 as "no usable Kv".
double SquaredKvOf(const TACComponent* AProduct)
{
  const auto* Valve = dynamic_cast<const TBasicValve*>(AProduct);
  if (!Valve)
    return 0;
  return Valve->Kv_100() * Valve->Kv_100();
}

}  // namespace

// ---- safety tables ------------------------------------------------------------------------------

bool IntToSVApplication(int AValue, TSVApplication& AApplication)
{
  // The check relies on svaBoth being the lowest and svaInternal the highest value. On a value
  // outside that range AApplication keeps its old content.
  if (AValue < svaBoth || AValue > svaInternal)
    return false;
  AApplication = static_cast<TSVApplication>(AValue);
  return true;
}

// Takes off one matching pair: "(SV 10)" and "[SV 10]" both give "SV 10", while "((A))" gives
// "(A)". A mixed pair such as "(A]" stays, and so does a bare "()", since more than two characters
// are required.
std::string StripProductIDBrackets(const std::string& AProductID)
{
  if (AProductID.size() > 2 && ((AProductID.front() == '(' && AProductID.back() == ')') ||
                                (AProductID.front() == '[' && AProductID.back() == ']')))
    return AProductID.substr(1, AProductID.size() - 2);
  return AProductID;
}

// The list keeps the bare pointer and Clear drops it without freeing, so the valve must outlive
// its entry.
void TDBSafetyValveList::Add(TSafetyValve* AValve)
{
  AValve->MarkListed();
  FItems.push_back(AValve);
}

void TDBSafetyValveList::Clear()
{
  // The index answers with positions in FItems, so it must not survive the items it was made for.
  FIDIndex.Drop();
  FItems.clear();
}

int TDBSafetyValveList::IndexOfProductID(const std::string& AProductID) const
{
  // The index sees the valves only through their count and this accessor, which hands out the
  // address of the stored ID. Brackets come off the ID searched for, not off the stored ones.
  return FIDIndex.IndexOf(StripProductIDBrackets(AProductID), FItems.size(),
                          [this](std::size_t I) { return &FItems[I]->ProductID(); });
}

// Searches in list order and returns the first match, letter case ignored, or -1. Brackets come
// off the ID searched for, and an entry without a combination product is passed over.
int TDBSafetyAndChangeoverList::IndexOfProductID(const std::string& AProductID) const
{
  const std::string ID = StripProductIDBrackets(AProductID);
  for (std::size_t I = 0; I < FItems.size(); ++I)
    if (FItems[I]->SafetyAndChangeover && SameText(FItems[I]->SafetyAndChangeover->ProductID(), ID))
      return static_cast<int>(I);
  return -1;
}

// ---- stand-alone module password ----------------------------------------------------------------

std::string StandAloneModulePassword()
{
  return DatabaseAccessSettings()->ReadString(DatabaseSettingsSection, StandAloneModulePasswordKey, "");
}

// Builds the info code that names the customer: the password "abc" gives 99 - "VOQ:abc" - 0 - "" -
// 0 - 0 - "". An empty password leaves the customer field empty. The refused characters include
// the ones that separate and quote the fields, which would shift the fields if they came from the
// password.
std::string StandAloneInfoCode(const std::string& APassword)
{
  // Where char is signed, bytes above 127 are negative; the cast to unsigned char keeps them from
  // counting as control characters.
  for (const char C : APassword)
    if (C == '-' || C == '"' || C == ';' || C == ':' || C == ',' || static_cast<unsigned char>(C) < ' ')
      throw EPerformanceDBError(std::string("The setting ") + StandAloneModulePasswordKey +
                                " holds a character an info code cannot carry (- \" ; : , or a control character)");
  const std::string Customers = APassword.empty() ? std::string() : "VOQ:" + APassword;
  return "99 - \"" + Customers + "\" - 0 - \"\" - 0 - 0 - \"\"";
}

// ---- TPerformanceDB: filling --------------------------------------------------------------------

TPerformanceDB::TPerformanceDB() = default;

TPerformanceDB::~TPerformanceDB() = default;

// Stores the product, files it into the indexes and does the same with the expander made from it
// if it is a reducer. The catalogue owns both afterwards. The result is true whenever the call
// returns; problems come as exceptions.
bool TPerformanceDB::AddComponent(std::unique_ptr<TACComponent> AComp)
{
  // The reference is taken before the move, because AComp is null afterwards. The object itself
  // stays where it is, so the indexes can keep its address.
  TACComponent& Comp = *AComp;
  FAllComponents.Add(std::move(AComp));
  IndexComponent(Comp);
  if (std::unique_ptr<TACComponent> Expander = ExpanderOf(Comp)) {
    TACComponent& Added = *Expander;
    FAllComponents.Add(std::move(Expander));
    IndexComponent(Added);
  }
  return true;
}

// Adds the generic junction as an ordinary product, so a lookup by code 3901 finds it like one
// read from data. GetCompUsageInfo has a usage key of its own for that code.
void TPerformanceDB::AddJunction()
{
  auto Junction = TJunction::Create();
  Junction->SetProductID("Junction");
  Junction->SetProductFamily("Junction");
  Junction->SetFunctionCode("3901");
  AddComponent(std::move(Junction));
}

// The function code decides first: null means that the product has no reducer code, which is the
// normal case. A reducer code on an object of another class throws, since no expander could be
// made from it.
const TReducer* TPerformanceDB::ReducerOf(const TACComponent& AComp)
{
  if (!AComp.SupportsOneOfFunction(ReducerCodes))
    return nullptr;
  const auto* Reducer = dynamic_cast<const TReducer*>(&AComp);
  if (!Reducer)
    throw EPerformanceDBError("Product \"" + AComp.ProductID() + "\" has a reducer code (" + AComp.FunctionCode() +
                              ") but is not a reducer");
  return Reducer;
}

// Returns null for a product that is not a reducer. The change is made on a copy, so the reducer
// itself stays as it is.
std::unique_ptr<TACComponent> TPerformanceDB::ExpanderOf(const TACComponent& AComp)
{
  const TReducer* Reducer = ReducerOf(AComp);
  if (!Reducer)
    return nullptr;
  std::unique_ptr<TACComponent> Expander = CopyOf(*Reducer);
  // ReducerOf has already shown that the source of the copy is a TReducer, so the cast needs no
  // test of its own.
  static_cast<TReducer&>(*Expander).ChangeToExpander();
  return Expander;
}

// Files the product twice: under its exact code and under the main code that MainCompFunc gives
// for it. A product of code 2203 is so found by a query for 2203 and by one for its main code.
// AddUnique gives the position of the entry whether it is new or was there before, so levels and
// families are created on demand.
void TPerformanceDB::FileIntoIndex(TDBMainFunctionCodeList& AIndex, int ACode, TACComponent& AComp)
{
  TDBMainFunctionCode& Main = AIndex.Items(AIndex.AddUnique(MainCompFunc(ACode)));
  TDBFunctionCode& Sub = Main.SubFunctionCodes().Items(Main.SubFunctionCodes().AddUnique(ACode));
  Sub.Families().Items(Sub.Families().AddUnique(AComp.ProductFamilyText())).AddProduct(&AComp);
  Main.Families().Items(Main.Families().AddUnique(AComp.ProductFamilyText())).AddProduct(&AComp);
}

void TPerformanceDB::IndexComponent(TACComponent& AComp)
{
  // A station the catalogue holds builds its line from this catalogue's houses and modules, also
  // after a file-set load moved it here from the catalogue that read it.
  // The station class is final: its type is compared, not searched for, on every product.
  if (typeid(AComp) == typeid(TVOQValve))
    static_cast<TVOQValve&>(AComp).SetCatalogue(this);
  // The two indexes stay apart: a multi-function product never enters the plain index itself, only
  // its stand-alone copies do.
  if (!AComp.MultiFunction()) {
    for (const int Code : AComp.ComponentFunctions())
      FileIntoIndex(FMainFunctionCodes, Code, AComp);
    return;
  }
  FMultiFunctionComponents.Add(&AComp);
  for (const int Code : AComp.ComponentFunctions()) {
    FileIntoIndex(FMultiFunctionCodes, Code, AComp);
    AddStandAloneCopy(AComp, Code);
  }
}

// A house, cover or module (501 to 506) is offered alone as a stop valve (1000); a product of the
// station that also has a function of its own (a module that is a solenoid valve) as that function.
// The copies are visible only to the named customer of the module password.
void TPerformanceDB::AddStandAloneCopy(const TACComponent& AComp, int ACode)
{
  // A part such as 501 is mapped to 1000, while another code, say that of a solenoid valve, stays
  // as it is.
  const bool StationPart = IsStationPartCode(ACode);
  const int Code = StationPart ? 1000 : ACode;
  // Still in the station group here means that the code was not mapped to 1000, as with the main
  // code of the group. Such a code names no function that could be offered alone.
  if (MainCompFunc(Code) == MultiFuncFirstCode)
    return;
  std::unique_ptr<TACComponent> Copy;
  if (StationPart) {
    // A copy made with CopyOf would keep the class of the house or module. Code 1000 asks for a
    // stop valve, so a new one takes over the values through Assign.
    Copy = TStopValve::Create();
    Copy->Assign(AComp);
  } else
    Copy = CopyOf(AComp);
  // From here on the copy departs from its original. It is filed in the plain index, so it must
  // not count as multi-function, and its family gets a prefix: a module of family "X" appears
  // under "VOQModule X".
  Copy->SetMultiFunction(false);
  Copy->SetProductFamily("VOQModule " + AComp.ProductFamily());
  Copy->InfoCode().SetInfoCodeStr(StandAloneInfoCode(StandAloneModulePassword()));
  Copy->SetConnectionCode("");
  Copy->SetFunctionCode(IntToStr(Code));
  TACComponent& Added = *Copy;
  // The copy is owned by this list and not by FAllComponents, so the loops over all components,
  // such as the one in SortOutConnections, do not meet it. It must be stored before its address
  // goes into the index.
  FVOQModulesStandAlone.Add(std::move(Copy));
  FileIntoIndex(FMainFunctionCodes, Code, Added);
}

void TPerformanceDB::RebuildIndex()
{
  const int Count = FAllComponents.Count();
  for (int I = 0; I < Count; ++I) {
    TACComponent& Comp = FAllComponents.Items(I);
    if (std::unique_ptr<TACComponent> Expander = ExpanderOf(Comp))
      FAllComponents.Add(std::move(Expander));
    IndexComponent(Comp);
  }
  FNorveltRefrigerants.Sort();
}

void TPerformanceDB::Clear()
{
  // The cache points at a product and would otherwise hand it out after it has been freed.
  ResetCache();
  // The links into the products go first, so nothing refers to a freed product.
  FSafetyValves.Clear();
  FChangeOverValves.clear();
  FComboValves.Clear();
  // The rows of the house and module tables stay; only their links to products are cut. ConnectVOQ
  // sets them again.
  for (int I = 0; I < FVOQHouses.Count(); ++I)
    FVOQHouses.Items(I).SetComponent(nullptr);
  for (int I = 0; I < FVOQModules.Count(); ++I)
    FVOQModules.Items(I).SetModuleComponent(nullptr);
  // The set compares addresses. A new ejector could be created at the address of a freed one and
  // would then be taken for prepared, so the old addresses must go.
  FPreparedEjectors.clear();

  FMainFunctionCodes.Clear();
  FMultiFunctionCodes.Clear();
  FMultiFunctionComponents.Clear();
  FAllComponents.Clear();
  FWantStdList.Clear();
  FComponentUsage.Clear();
  FCompUsageRefrigList.Clear();
  FNorveltRefrigerants.Clear();
  FNorveltLanguages.Clear();
  FProductFamilySorting.Clear();
  FConnectionFamilies.Clear();
}

void TPerformanceDB::PrepareEjectorData(bool DoLoadBin)
{
  // Starting from 0 makes the result depend on the present ejectors alone, and it stays 0 when
  // there are none.
  FMaxPtsInEjectorMotiveEnvelope = 0;
  const TDBProductFamilyList* Families = FamiliesInFuncCodeList(EjectorCode);
  if (!Families)
    return;
  for (const auto& Family : *Families)
    for (TACComponent* Product : Family->DBProducts()) {
      TMultiEjector& Ejector = ProductAs<TMultiEjector>(*Product, EjectorCode, "multi-ejector");
      if (DoLoadBin)
        Ejector.LoadEjectorData();
      // The closing points are appended on every call: once per ejector, also for one listed under
      // several ejector codes.
      if (FPreparedEjectors.insert(&Ejector).second)
        Ejector.Envelope().PreparePtInEnvelope();
      // The maximum over all ejectors of their point count less 2: counts of 8 and 10 give 6 and
      // 8, so 8 is kept. The start value 0 keeps a small count from making the result negative.
      FMaxPtsInEjectorMotiveEnvelope =
        std::max(FMaxPtsInEjectorMotiveEnvelope, Ejector.Envelope().MaxMotivePoints() - 2);
    }
}

// ---- TPerformanceDB: linking --------------------------------------------------------------------

void TPerformanceDB::ConnectVOQ()
{
  // Null when the multi-function index has no such family under the code; each house then ends up
  // without a component.
  const TACProductList* Houses = ComponentsMulti(VOQHouseCode, VOQHouseFamily);
  for (int I = 0; I < FVOQHouses.Count(); ++I) {
    TVOQDBHouse& House = FVOQHouses.Items(I);
    const int Index = Houses ? Houses->IndexOfProductID(House.HouseName()) : -1;
    // Null is also written for a house that is not found, so a repeated call leaves no outdated
    // link.
    House.SetComponent(Index >= 0 ? &Houses->Items(Index) : nullptr);
  }
  for (int I = 0; I < FVOQModules.Count(); ++I) {
    TVOQDBModule& Module = FVOQModules.Items(I);
    // Modules are searched among all multi-function products, whatever their code or family,
    // unlike the houses above.
    const int Index = FMultiFunctionComponents.IndexOfProductID(Module.ProductID());
    Module.SetModuleComponent(Index >= 0 ? &FMultiFunctionComponents.Items(Index) : nullptr);
  }
  // The quick-select rows of each code number (letter case ignored), in the order of the rows.
  std::unordered_map<std::string_view, std::vector<TLineType>, TCaseInsensitiveHash, TCaseInsensitiveEqual>
    QuickSelects;
  // Grouping the rows first costs one pass and then one lookup for each station, instead of a
  // search through all rows for each of them.
  for (int J = 0; J < FVOQQuickSelect.Count(); ++J)
    QuickSelects[FVOQQuickSelect.Items(J).CodeNumber()].push_back(FVOQQuickSelect.Items(J).QuickSelect());
  for (int I = 0; I < FVOQPredefined.Count(); ++I) {
    TVOQDBPredefined& Station = FVOQPredefined.Items(I);
    const auto Found = QuickSelects.find(std::string_view(Station.CodeNumber()));
    // The list is replaced, not extended: a station without rows gets an empty one, and a second
    // call does not double the selections.
    Station.QuickSelect() = Found == QuickSelects.end() ? std::vector<TLineType>() : Found->second;
  }
  FVOQPredefined.PrepareFiltering();
}

void TPerformanceDB::ConnectSafety()
{
  // Everything is collected anew from the plain index, so a second call does not enter a valve
  // twice. Both valve lists must be complete before the combinations are handled, because those
  // take their links from them.
  FSafetyValves.Clear();
  FChangeOverValves.clear();
  FComboValves.Clear();
  if (const TDBProductFamilyList* Families = FamiliesInFuncCodeList(SafetyValveCode))
    for (const auto& Family : *Families)
      for (TACComponent* Product : Family->DBProducts())
        FSafetyValves.Add(&ProductAs<TSafetyValve>(*Product, SafetyValveCode, "safety valve"));
  if (const TDBProductFamilyList* Families = FamiliesInFuncCodeList(ChangeoverValveCode))
    for (const auto& Family : *Families)
      for (TACComponent* Product : Family->DBProducts())
        FChangeOverValves.push_back(&ProductAs<TSVChangeoverValve>(*Product, ChangeoverValveCode, "change-over valve"));
  // Each combination names its two valves as stored (brackets and all): the first valve of that ID,
  // letter case ignored.
  const TProductIDIndex SafetyIDs;
  const TProductIDIndex ChangeOverIDs;
  // The accessors read the lists by position, so the positions the indexes return can be used
  // directly on FSafetyValves and FChangeOverValves. Neither list may change while the
  // combinations are being linked.
  const auto SafetyID = [this](std::size_t I) { return &FSafetyValves.Items(static_cast<int>(I)).ProductID(); };
  const auto ChangeOverID = [this](std::size_t I) { return &FChangeOverValves[I]->ProductID(); };
  if (const TDBProductFamilyList* Families = FamiliesInFuncCodeList(SafetyAndChangeoverCode))
    for (const auto& Family : *Families)
      for (TACComponent* Product : Family->DBProducts()) {
        auto Combo = std::make_unique<TDBSafetyAndChangeover>();
        Combo->SafetyAndChangeover =
          &ProductAs<TSVSafetyAndChangeover>(*Product, SafetyAndChangeoverCode, "safety and change-over valve");
        if (const int I = SafetyIDs.IndexOf(Combo->SafetyAndChangeover->SafetyValve,
                                            static_cast<std::size_t>(FSafetyValves.Count()), SafetyID);
            I >= 0)
          Combo->SafetyValve = &FSafetyValves.Items(I);
        if (const int I = ChangeOverIDs.IndexOf(Combo->SafetyAndChangeover->ChangeoverValve, FChangeOverValves.size(),
                                                ChangeOverID);
            I >= 0)
          Combo->ChangeOver = FChangeOverValves[static_cast<std::size_t>(I)];
        // The combination is entered even if one or both of the valves it names were not found;
        // the missing link is then simply not set.
        FComboValves.Add(std::move(Combo));
      }
}

namespace {

// The connector products of one connector code: the first family of the code.
struct TConnectorProducts
{
  int Code;
  // Null when the code has no family. The list belongs to the index and is only borrowed here.
  const TACProductList* Products;
};

// The connector of ASide's code and size: the first product of the code whose first connection has
// that inlet size. The side is left alone when the code has no connectors or none of that size.
void ResolveSide(TConnectionData& ASide, const std::vector<TConnectorProducts>& AConnectors)
{
  for (const TConnectorProducts& Connectors : AConnectors) {
    if (Connectors.Code != ASide.Code() || !Connectors.Products)
      continue;
    for (TACComponent* Connector : *Connectors.Products) {
      // The size comparison below reads the first connection, so a connector without one is
      // reported by name instead of being read past its end.
      if (Connector->ComponentConnections().Count() == 0)
        throw EPerformanceDBError("Connector \"" + Connector->ProductID() + "\" (" + Connector->FunctionCode() +
                                  ") has no connection");
      if (Connector->ComponentConnections().Items(0).Inlet().NS() == ASide.NS()) {
        ASide.SetReference(Connector);
        return;
      }
    }
    // The codes are distinct, so no later entry can hold the missing size.
    return;
  }
}

// Marks the families of the connector behind ASide; the IDs are 1-based positions in AFamilies.
void MarkConnectionFamilies(const TConnectionData& ASide, const TACComponent& AComp, TConnectionFamilyList& AFamilies)
{
  // A side without a connector is normal, as ResolveSide leaves it alone when nothing fits.
  if (!ASide.Reference())
    return;
  const auto* Connector = dynamic_cast<const TConnector*>(ASide.Reference());
  if (!Connector)
    throw EPerformanceDBError("The connection of product \"" + AComp.ProductID() + "\" refers to \"" +
                              ASide.Reference()->ProductID() + "\", which is not a connector");
  for (const int ID : Connector->ConnectionFamilyIDs()) {
    // Both ends are checked because the ID becomes an index below. With 5 families, the IDs 1 to 5
    // are valid, while 0 and 6 throw.
    if (ID < 1 || ID > AFamilies.Count())
      throw EConnectionFamilyError("Error in connection family for " + Connector->FunctionCode() + ": connector \"" +
                                   Connector->ProductID() + "\" of product \"" + AComp.ProductID() +
                                   "\" names family " + IntToStr(ID) + " of " + IntToStr(AFamilies.Count()));
    // ID 3 marks item 2. This is right only while the list is sorted by family ID, which
    // SortOutConnections sees to before it calls this function.
    AFamilies.Items(ID - 1).SetHasMembers(true);
  }
}

}  // namespace

// Run this after the products have been added: all three steps find them through the indexes or
// the component list. A product added later is not linked until Link runs again.
void TPerformanceDB::Link()
{
  ConnectVOQ();
  ConnectSafety();
  SortOutConnections();
}

void TPerformanceDB::SortOutConnections()
{
  std::vector<TConnectorProducts> Connectors;
  // The lists are looked up once, before the loop over the components, and not for each
  // connection. If a code has several families, only the first supplies connectors.
  for (const int Code : ConnectorCodes) {
    const TDBProductFamilyList* Families = FamiliesInFuncCodeList(Code);
    Connectors.push_back({Code, Families && Families->Count() > 0 ? &Families->Items(0).DBProducts() : nullptr});
  }
  // The family IDs of the connectors are used as positions, so the list must be in ID order while
  // the families are marked. The last line of the method puts it into its display order.
  FConnectionFamilies.SortFamilyID();
  for (TACComponent* Comp : FAllComponents) {
    const TComponentConnectionList& Connections = Comp->ComponentConnections();
    for (int I = 0; I < Connections.Count(); ++I) {
      TComponentConnection& Connection = Connections.Items(I);
      ResolveSide(Connection.Inlet(), Connectors);
      // The copy must come after the inlet has been resolved, so that the outlet takes over the
      // connector found for it and needs no search of its own.
      if (Connection.EqualInOut())
        Connection.Outlet().Assign(Connection.Inlet());
      else
        ResolveSide(Connection.Outlet(), Connectors);
      // Connectors do not mark families themselves. A family counts as having members only when
      // some other product connects through it.
      if (!Comp->ComponentFunctions().IsConnectorCode()) {
        MarkConnectionFamilies(Connection.Inlet(), *Comp, FConnectionFamilies);
        MarkConnectionFamilies(Connection.Outlet(), *Comp, FConnectionFamilies);
      }
    }
  }
  // From here on the position of a family no longer follows from its ID.
  FConnectionFamilies.SortSortOrder();
}

// ---- TPerformanceDB: queries --------------------------------------------------------------------

TDBProductFamilyList* TPerformanceDB::FamilyListOf(const TDBMainFunctionCodeList& AIndex, int AFunctionCode)
{
  // The search has two steps: first the main code that AFunctionCode belongs to, then, for a sub
  // code, its own entry below it. A main code is answered from the collected families of all its
  // sub codes. Null means that nothing was filed under the code. The result is the live list of
  // the index, so changes made through it are seen by later queries.
  const int MainIndex = AIndex.IndexOfMainFunction(MainCompFunc(AFunctionCode));
  if (MainIndex < 0)
    return nullptr;
  TDBMainFunctionCode& Main = AIndex.Items(MainIndex);
  if (IsMainCompFunc(AFunctionCode))
    return &Main.Families();
  const int SubIndex = Main.SubFunctionCodes().IndexOfFunction(AFunctionCode);
  return SubIndex < 0 ? nullptr : &Main.SubFunctionCodes().Items(SubIndex).Families();
}

TDBProductFamilyList* TPerformanceDB::FamiliesInFuncCodeList(int AFunctionCode) const
{
  return FamilyListOf(FMainFunctionCodes, AFunctionCode);
}

TDBProductFamilyList* TPerformanceDB::FamiliesInFuncCodeMultiList(int AFunctionCode) const
{
  return FamilyListOf(FMultiFunctionCodes, AFunctionCode);
}

std::string TPerformanceDB::FamilyTexts(const TDBMainFunctionCodeList& AIndex, const std::vector<int>& AFunctionCodes)
{
  // Names collects the result sorted and without repeats, while Parts only splits the text of one
  // code. If one code has the families A and B and the next has B and C, the result names A, B and
  // C once each.
  const auto Names = CreateLocaleStringList(true, dupIgnore);
  const auto Parts = CreateLocaleStringList(false, dupAccept);
  for (const int Code : AFunctionCodes)
    if (const TDBProductFamilyList* Families = FamilyListOf(AIndex, Code)) {
      // This replaces the names of the previous code, so Parts needs no clearing.
      Parts->SetDelimitedText(Families->FamilyList());
      Names->AddStrings(*Parts);
    }
  return Names->DelimitedText();
}

std::string TPerformanceDB::FamiliesInFuncCode(int AFunctionCode) const
{
  // An unknown code gives an empty text and not an error, and the multi-function variant below
  // does the same.
  const TDBProductFamilyList* Families = FamiliesInFuncCodeList(AFunctionCode);
  return Families ? Families->FamilyList() : std::string();
}

std::string TPerformanceDB::FamiliesInFuncCodeMulti(int AFunctionCode) const
{
  const TDBProductFamilyList* Families = FamiliesInFuncCodeMultiList(AFunctionCode);
  return Families ? Families->FamilyList() : std::string();
}

std::string TPerformanceDB::FamiliesInFuncCodes(const std::vector<int>& AFunctionCodes) const
{
  return FamilyTexts(FMainFunctionCodes, AFunctionCodes);
}

std::string TPerformanceDB::FamiliesInFuncCodes(const TComponentFunctionList& AFunctionCodes) const
{
  return FamilyTexts(FMainFunctionCodes, {AFunctionCodes.begin(), AFunctionCodes.end()});
}

std::string TPerformanceDB::FamiliesInFuncCodesMulti(const std::vector<int>& AFunctionCodes) const
{
  return FamilyTexts(FMultiFunctionCodes, AFunctionCodes);
}

std::string TPerformanceDB::FamiliesInFuncCodesMulti(const TComponentFunctionList& AFunctionCodes) const
{
  return FamilyTexts(FMultiFunctionCodes, {AFunctionCodes.begin(), AFunctionCodes.end()});
}

void TPerformanceDB::FamilyPairs(const TDBMainFunctionCodeList& AIndex, TACComponentFunction AFunctionCode,
                                 std::vector<TDBProductFamilyWithFunctionCode>& AList)
{
  // Pairs are appended to AList, so callers can collect several codes in one list; an unknown code
  // adds nothing.
  const TDBProductFamilyList* Families = FamilyListOf(AIndex, AFunctionCode);
  if (!Families)
    return;
  // For a main code the family itself tells which function code to pair it with, since its
  // products can come from different sub codes. For a sub code the requested code is used as it
  // is.
  if (IsMainCompFunc(AFunctionCode)) {
    for (const auto& Family : *Families)
      AList.push_back({Family->GetRelevantFunctionCode(AFunctionCode), Family->FamilyName()});
    return;
  }
  // Unsorted and accepting repeats, so the pairs keep the order in which FamilyList names the
  // families.
  const auto Names = CreateLocaleStringList(false, dupAccept);
  Names->SetDelimitedText(Families->FamilyList());
  for (const std::string& Name : *Names)
    AList.push_back({AFunctionCode, Name});
}

void TPerformanceDB::FamiliesInFuncCode(TACComponentFunction AFunctionCode,
                                        std::vector<TDBProductFamilyWithFunctionCode>& AList) const
{
  FamilyPairs(FMainFunctionCodes, AFunctionCode, AList);
}

void TPerformanceDB::FamiliesInFuncCodes(const std::vector<int>& AFunctionCodes,
                                         std::vector<TDBProductFamilyWithFunctionCode>& AList) const
{
  // The codes are handled one after the other and nothing is merged: a family filed under two of
  // the codes appears twice, unlike in the text form, which drops repeats.
  for (const int Code : AFunctionCodes)
    FamilyPairs(FMainFunctionCodes, static_cast<TACComponentFunction>(Code), AList);
}

void TPerformanceDB::FamiliesInFuncCodesMulti(const std::vector<int>& AFunctionCodes,
                                              std::vector<TDBProductFamilyWithFunctionCode>& AList) const
{
  for (const int Code : AFunctionCodes)
    FamilyPairs(FMultiFunctionCodes, static_cast<TACComponentFunction>(Code), AList);
}

TACProductList* TPerformanceDB::ComponentsOf(const TDBMainFunctionCodeList& AIndex, int AFunctionCode,
                                             const std::string& AFamily, bool DoSort, TSortBy SortBy,
                                             bool SortSmallToLarge)
{
  TDBProductFamilyList* Families = FamilyListOf(AIndex, AFunctionCode);
  // An unknown code and an unknown family look the same to the caller: both give null.
  const int Index = Families ? Families->IndexOfFamily(AFamily) : -1;
  if (Index < 0)
    return nullptr;
  TACProductList& Products = Families->Items(Index).DBProducts();
  // The sort works on the index's own list and not on a copy. The new order stays for later
  // callers and also decides which of several products with the same ID is found first. Without
  // DoSort the list comes in the order the last sort left.
  if (DoSort) {
    switch (SortBy) {
      case sbKV100Value: Products.SortKV100Value(SortSmallToLarge); break;
      case sbPressureDrop: Products.SortDP(SortSmallToLarge); break;
      case sbInletSize: Products.SortInletSize(SortSmallToLarge); break;
      case sbCapPct: Products.SortCap(SortSmallToLarge); break;
      default: Products.Sort(SortSmallToLarge);
    }
  }
  // The index keeps the ownership, so callers must not free the list or hold it beyond Clear.
  return &Products;
}

TACProductList* TPerformanceDB::Components(int AFunctionCode, const std::string& AFamily, bool DoSort, TSortBy SortBy,
                                           bool SortSmallToLarge)
{
  return ComponentsOf(FMainFunctionCodes, AFunctionCode, AFamily, DoSort, SortBy, SortSmallToLarge);
}

TACProductList* TPerformanceDB::ComponentsMulti(int AFunctionCode, const std::string& AFamily, bool DoSort,
                                                TSortBy SortBy, bool SortSmallToLarge)
{
  return ComponentsOf(FMultiFunctionCodes, AFunctionCode, AFamily, DoSort, SortBy, SortSmallToLarge);
}

std::string TPerformanceDB::ComponentsStr(int AFunctionCode, const std::string& AFamily, bool DoSort, TSortBy SortBy,
                                          bool SortSmallToLarge)
{
  // Asking for the text with DoSort set reorders the list in the index too, as Components does.
  const TACProductList* Products = Components(AFunctionCode, AFamily, DoSort, SortBy, SortSmallToLarge);
  return Products ? Products->ProductList() : std::string();
}

std::string TPerformanceDB::ComponentsStrMulti(int AFunctionCode, const std::string& AFamily, bool DoSort,
                                               TSortBy SortBy, bool SortSmallToLarge)
{
  const TACProductList* Products = ComponentsMulti(AFunctionCode, AFamily, DoSort, SortBy, SortSmallToLarge);
  return Products ? Products->ProductList() : std::string();
}

void TPerformanceDB::ResetCache()
{
  // FindComponent tests this pointer first, so null alone marks the cache as empty; the other two
  // fields tell what the pointer was found for.
  FCurrentComponent = nullptr;
  FCurrentCode = 0;
  FCurrentIndex = nullptr;
}

TACComponent* TPerformanceDB::FindComponent(const TDBMainFunctionCodeList& AIndex, int AFunctionCode,
                                            const std::string& AProductID)
{
  // The cache holds the last product found and helps when the same one is asked for repeatedly.
  // The index has to match as well, because a station module and its stand-alone copy can share
  // code and ID while lying in different indexes.
  if (FCurrentComponent && FCurrentIndex == &AIndex && FCurrentCode == AFunctionCode &&
      SameText(FCurrentComponent->ProductID(), AProductID))
    return FCurrentComponent;
  // The cache is emptied before the search, so after a miss it holds nothing.
  ResetCache();
  const TDBProductFamilyList* Families = FamilyListOf(AIndex, AFunctionCode);
  if (!Families)
    return nullptr;
  // The first match in family order wins. Where two families share a product ID, the overloads
  // that take a family name tell the products apart.
  for (const auto& Family : *Families)
    for (TACComponent* Product : Family->DBProducts())
      if (SameText(Product->ProductID(), AProductID)) {
        FCurrentComponent = Product;
        FCurrentCode = AFunctionCode;
        FCurrentIndex = &AIndex;
        return Product;
      }
  return nullptr;
}

TACComponent* TPerformanceDB::FindComponent(const TDBMainFunctionCodeList& AIndex,
                                            const std::vector<int>& AFunctionCodes, const std::string& AProductID,
                                            int& FuncIdx)
{
  // Stays -1 when no code has the product, so the caller can tell a miss from position 0.
  FuncIdx = -1;
  // The order of the codes is their priority. With the codes {1000, 3901} and a product filed only
  // under 3901, FuncIdx becomes 1; filed under both, it would be 0.
  for (std::size_t I = 0; I < AFunctionCodes.size(); ++I)
    if (TACComponent* Found = FindComponent(AIndex, AFunctionCodes[I], AProductID)) {
      FuncIdx = static_cast<int>(I);
      return Found;
    }
  return nullptr;
}

TACComponent* TPerformanceDB::GetComponent(int AFunctionCode, const std::string& AProductID)
{
  return FindComponent(FMainFunctionCodes, AFunctionCode, AProductID);
}

TACComponent* TPerformanceDB::GetComponentMulti(int AFunctionCode, const std::string& AProductID)
{
  return FindComponent(FMultiFunctionCodes, AFunctionCode, AProductID);
}

TACComponent* TPerformanceDB::GetComponent(const std::vector<int>& AFunctionCodes, const std::string& AProductID)
{
  // This overload has no use for the position, but the shared search needs somewhere to put it.
  int FuncIdx = -1;
  return FindComponent(FMainFunctionCodes, AFunctionCodes, AProductID, FuncIdx);
}

TACComponent* TPerformanceDB::GetComponent(const std::vector<int>& AFunctionCodes, const std::string& AProductID,
                                           int& FuncIdx)
{
  return FindComponent(FMainFunctionCodes, AFunctionCodes, AProductID, FuncIdx);
}

TACComponent* TPerformanceDB::GetComponentMulti(const std::vector<int>& AFunctionCodes, const std::string& AProductID)
{
  int FuncIdx = -1;
  return FindComponent(FMultiFunctionCodes, AFunctionCodes, AProductID, FuncIdx);
}

TACComponent* TPerformanceDB::GetComponentMulti(const std::vector<int>& AFunctionCodes, const std::string& AProductID,
                                                int& FuncIdx)
{
  return FindComponent(FMultiFunctionCodes, AFunctionCodes, AProductID, FuncIdx);
}

TACComponent* TPerformanceDB::GetComponent(int AFunctionCode, const std::string& AFamily, const std::string& AProductID)
{
  // Searches one family only and leaves the lookup cache untouched.
  const TACProductList* Products = Components(AFunctionCode, AFamily);
  const int Index = Products ? Products->IndexOfProductID(AProductID) : -1;
  return Index < 0 ? nullptr : &Products->Items(Index);
}

TACComponent* TPerformanceDB::GetComponentMulti(int AFunctionCode, const std::string& AFamily,
                                                const std::string& AProductID)
{
  const TACProductList* Products = ComponentsMulti(AFunctionCode, AFamily);
  const int Index = Products ? Products->IndexOfProductID(AProductID) : -1;
  return Index < 0 ? nullptr : &Products->Items(Index);
}

void TPerformanceDB::GetComponentsByFunctionCode(int AFunctionCode, TACProductList& AProductList) const
{
  std::vector<TDBProductFamilyWithFunctionCode> Pairs;
  // The pairs give the names of the families, which are then looked up again in the same index to
  // reach their products. The products are added to what AProductList already holds and remain
  // owned by the catalogue.
  FamilyPairs(FMainFunctionCodes, static_cast<TACComponentFunction>(AFunctionCode), Pairs);
  const TDBProductFamilyList* Families = FamiliesInFuncCodeList(AFunctionCode);
  if (!Families)
    return;
  for (const TDBProductFamilyWithFunctionCode& Pair : Pairs)
    if (const int Index = Families->IndexOfFamily(Pair.FamilyName); Index >= 0)
      for (TACComponent* Product : Families->Items(Index).DBProducts())
        AProductList.Add(Product);
}

TComponentUsage* TPerformanceDB::GetCompUsageInfo(const std::string& AFamily, TACComponentFunction AFunctionCode) const
{
  // The pipes and fittings of one material share one usage record.
  const auto In = [AFunctionCode](int First, int Last) { return AFunctionCode >= First && AFunctionCode <= Last; };
  // The family name is the key unless the code lies in one of the ranges below. Code 2203 lies
  // within 2200 to 2204 and uses the steel record whatever its family; 2205 lies in none of them
  // and keeps the family name.
  std::string Key = AFamily;
  if (In(2100, 2102) || In(2200, 2204) || In(2298, 2299))
    Key = "SteelPipeAndFitting";
  else if (In(2600, 2602) || In(2700, 2704) || In(2748, 2749))
    Key = "SSTSteelPipeAndFitting";
  else if (In(3100, 3102) || In(3200, 3204) || In(3248, 3249))
    Key = "CopperPipeAndFitting";
  else if (AFunctionCode == 3901)
    Key = "GenericFitting";
  return FComponentUsage.Find(Key);
}

TACComponent* TPerformanceDB::GetConnection(TACComponentFunction AFunctionCode,
                                            const std::string& AConnectionCode) const
{
  // Searches the plain index only and returns the first product with that connection code, letter
  // case ignored, or null when there is none.
  if (const TDBProductFamilyList* Families = FamiliesInFuncCodeList(AFunctionCode))
    for (const auto& Family : *Families)
      for (TACComponent* Product : Family->DBProducts())
        if (SameText(Product->ConnectionCode(), AConnectionCode))
          return Product;
  return nullptr;
}

double TPerformanceDB::VOQTotalKv(const TTypeCode& ATypeCode) const
{
  // Parts in series add up by 1 / Kv². A house with Kv 10 gives 2 / 100 = 0.02, and two modules
  // with Kv 10 add 0.01 each, which makes 0.04. The total is sqrt(1 / 0.04) = 5, and the result is
  // 5 / 36000, about 0.00014.
  double Sum = 0;
  const std::string HouseName = ATypeCode.HouseName();
  // A house missing from the table is left out of the sum and the modules are still added. A house
  // that is in the table but has no usable Kv makes the whole result 0.
  if (const int HouseIndex = FVOQHouses.IndexOfHouse(HouseName, ATypeCode.NumModules()); HouseIndex >= 0) {
    const double KvSquared = SquaredKvOf(FVOQHouses.Items(HouseIndex).Component());
    if (KvSquared <= 0)
      return 0;
    // Inlet and outlet pass the house: it counts twice.
    Sum = 2 / KvSquared;
  }
  // Positions start at 1. The cap keeps a type code with more modules from asking for a position
  // beyond MaxModuleIndex.
  for (int Position = 1; Position <= std::min(ATypeCode.NumModules(), MaxModuleIndex); ++Position) {
    const int ModuleIndex = FVOQModules.IndexOfModuleCodeInHouse(ATypeCode.GetModuleCode(Position), HouseName);
    // An unknown module code adds no resistance, while a known module without a usable Kv ends the
    // calculation with 0, as for the house.
    if (ModuleIndex < 0)
      continue;
    const double KvSquared = SquaredKvOf(FVOQModules.Items(ModuleIndex).ModuleComponent());
    if (KvSquared <= 0)
      return 0;
    Sum += 1 / KvSquared;
  }
  // Written as a negation so that NaN is caught too, which passes the tests for <= 0 above. A sum
  // of 0 means that no part was found, and a tiny Kv can make the sum infinite.
  if (!(Sum > 0) || !std::isfinite(Sum))
    return 0;
  return std::sqrt(1 / Sum) / 36000;
}

// Appends a readable picture of both indexes to ALines without clearing it. A product shows up
// under its main code and again under each of its sub codes, because FileIntoIndex files it in
// both places.
void TPerformanceDB::IndexDump(TStringList& ALines) const
{
  const auto DumpFamilies = [&ALines](const TDBProductFamilyList& AFamilies, const std::string& AIndent) {
    for (const auto& Family : AFamilies) {
      std::string Line = AIndent + Family->FamilyName() + ":";
      // The first product follows the colon after a blank and later ones after a comma, as in
      // "Velora: VX 12, VX 13". A family without products ends with the colon.
      const char* Separator = " ";
      for (const TACComponent* Product : Family->DBProducts()) {
        Line += Separator + Product->ProductID();
        Separator = ", ";
      }
      ALines.Add(Line);
    }
  };
  const auto DumpIndex = [&](const char* AName, const TDBMainFunctionCodeList& AIndex) {
    ALines.Add(AName);
    for (const auto& Main : AIndex) {
      ALines.Add("  " + FormatCompFunc(Main->FunctionCode()));
      // Families of the main code are indented by four blanks and those of a sub code by six, one
      // step deeper than the code above them.
      DumpFamilies(Main->Families(), "    ");
      for (const auto& Sub : Main->SubFunctionCodes()) {
        ALines.Add("    " + FormatCompFunc(Sub->FunctionCode()));
        DumpFamilies(Sub->Families(), "      ");
      }
    }
  };
  DumpIndex("MainFunctionCodes", FMainFunctionCodes);
  DumpIndex("MultiFunctionCodes", FMultiFunctionCodes);
}

// ---- the catalogue of the program ---------------------------------------------------------------

namespace {

std::unique_ptr<TPerformanceDB>& ProcessCatalogue()
{
  // A static inside the function is set up at the first call, so the catalogue can also be reached
  // while other global objects are still being constructed.
  static std::unique_ptr<TPerformanceDB> Catalogue;
  return Catalogue;
}

}  // namespace

// Creates an empty catalogue when none is installed, so the result is always usable. The reference
// stays valid until InstallPerformanceDB or ResetPerformanceDB removes that catalogue.
TPerformanceDB& GetPerformanceDB()
{
  std::unique_ptr<TPerformanceDB>& Catalogue = ProcessCatalogue();
  if (!Catalogue)
    Catalogue = std::make_unique<TPerformanceDB>();
  return *Catalogue;
}

// The previous catalogue goes to the caller, who can put it back later or let it be destroyed. The
// result is null if there was none. After installing null, the next GetPerformanceDB starts an
// empty catalogue.
std::unique_ptr<TPerformanceDB> InstallPerformanceDB(std::unique_ptr<TPerformanceDB> ACatalogue)
{
  std::unique_ptr<TPerformanceDB> Old = std::move(ProcessCatalogue());
  ProcessCatalogue() = std::move(ACatalogue);
  return Old;
}

// The returned catalogue is not kept, so it is destroyed right here, and references or product
// pointers taken from it become invalid.
void ResetPerformanceDB() { InstallPerformanceDB(nullptr); }

}  // namespace trellisor
