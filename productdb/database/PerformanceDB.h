#pragma once
// The valve and line-component catalogue in memory: every product of "PerformanceDB.db3" (or of the
// component data file set) as an object, indexed by function code, with the side tables that belong
// to the products: selection defaults, usages, refrigerant exceptions, family sorting, connection
// families, the valve-station tables and the safety-valve tables.
//
// Products land in one of two indexes of the same shape (DBProductFamily.h): single-function products
// in the main index, multi-function products (valve-station houses, covers and modules: a code of 500
// to 506) in the multi-function index. A product is filed under each of its codes: under the main
// entry of the code's main function and under the code's own sub entry (a main code under itself as
// well), in its family at both levels; so a product listing 301 and 304 appears twice in its family
// at main level 300. Two kinds of products are derived on the way in: an expander of every reducer,
// and stand-alone copies of the multi-function products (below), which the main index lists.
//
// Queries answer absence with null, an empty text, -1 or nothing appended; the lists they return are
// the catalogue's own. The catalogue is built and used on the main thread only.

#include "foundation/components/ComponentConnection.h"
#include "foundation/components/NorveltRefrigerant.h"
#include "foundation/components/ProductIDIndex.h"
#include "platform/Error.h"
#include "platform/StringList.h"
#include "productdb/catalogue/ACProductList.h"
#include "productdb/catalogue/ComponentUsage.h"
#include "productdb/catalogue/DBProductFamily.h"
#include "productdb/catalogue/DefaultSelectionValues.h"
#include "productdb/catalogue/ProductFamilySorting.h"
#include "productdb/catalogue/RefrigerantException.h"
#include "valves/station/VOQCatalogue.h"

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace trellisor {

class TReducer;
class TSafetyValve;
class TSVChangeoverValve;
class TSVSafetyAndChangeover;
class TTypeCode;

// A product of the wrong class under a code that asks for a class, a connector the connection
// linking cannot use, an unusable module-password setting.
class EPerformanceDBError : public ETrellisorError
{
public:
  using ETrellisorError::ETrellisorError;
};

// A connection-family ID of a connector that names no family. The message starts with "Error in
// connection family for " and the connector's function-code text.
class EConnectionFamilyError : public EPerformanceDBError
{
public:
  using EPerformanceDBError::EPerformanceDBError;
};

// Where a safety valve may be mounted; stored as the ordinal.
enum TSVApplication : int
{
  svaBoth,
  svaExternal,
  svaInternal
};
// The member of a stored ordinal; false for a number that is no member.
bool IntToSVApplication(int AValue, TSVApplication& AApplication);

// Strips one enclosing pair of "()" or "[]" from an ID longer than two characters.
std::string StripProductIDBrackets(const std::string& AProductID);

// Safety valves owned by the catalogue's product list.
class TDBSafetyValveList
{
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  TSafetyValve& Items(int Index) const { return *FItems.at(static_cast<std::size_t>(Index)); }
  void Add(TSafetyValve* AValve);
  void Clear();
  // The first valve whose ProductID equals the ID without one enclosing pair of brackets, letter case
  // ignored; -1 when none.
  int IndexOfProductID(const std::string& AProductID) const;

private:
  std::vector<TSafetyValve*> FItems;
  // Every combination of the catalogue asks for its safety valve by ID.
  TProductIDIndex FIDIndex;
};

// A safety valve sold with a change-over valve, and the two products it names; none owned, either
// named product null when the catalogue has none of that ID.
struct TDBSafetyAndChangeover
{
  TSVSafetyAndChangeover* SafetyAndChangeover = nullptr;
  TSafetyValve* SafetyValve = nullptr;
  TSVChangeoverValve* ChangeOver = nullptr;
};

class TDBSafetyAndChangeoverList
{
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  TDBSafetyAndChangeover& Items(int Index) const { return *FItems.at(static_cast<std::size_t>(Index)); }
  void Add(std::unique_ptr<TDBSafetyAndChangeover> AItem) { FItems.push_back(std::move(AItem)); }
  void Clear() { FItems.clear(); }
  // As TDBSafetyValveList, by the ProductID of the combination's SafetyAndChangeover.
  int IndexOfProductID(const std::string& AProductID) const;

private:
  std::vector<std::unique_ptr<TDBSafetyAndChangeover>> FItems;
};

// The setting (section DatabaseSettingsSection of the tool's settings file, compressors/
// DatabaseAccessSettings.h) that holds the password of the stand-alone module copies. It is never
// logged, shown or written out by the catalogue.
inline constexpr const char* StandAloneModulePasswordKey = "StandAloneModulePassword";
// The setting's value; empty when it is not set.
std::string StandAloneModulePassword();
// The info code of a stand-alone copy: access level 99 for the named customer "VOQ" with the password;
// without a password, access level 99 with no customer, so nobody is let in by name. Raises
// EPerformanceDBError for a password with a character the info-code text cannot carry ("-", '"',
// ";", ":", "," or a control character); the message does not show the password.
std::string StandAloneInfoCode(const std::string& APassword);

class TPerformanceDB : public TVOQCatalogue
{
public:
  TPerformanceDB();
  ~TPerformanceDB() override;
  TPerformanceDB(const TPerformanceDB&) = delete;
  TPerformanceDB& operator=(const TPerformanceDB&) = delete;

  // ---- filling --------------------------------------------------------------------------------
  // Takes the product over, indexes it and, for a reducer code (2203, 2204, 2703, 2704, 3203, 3204),
  // adds and indexes its expander after it; always true. A product with a reducer code that is not a
  // TReducer raises EPerformanceDBError, as does a multi-function product while the module-password
  // setting is unusable (StandAloneInfoCode).
  bool AddComponent(std::unique_ptr<TACComponent> AComp);
  // A TJunction "Junction" of family "Junction" and code 3901.
  void AddJunction();
  // After a file-set load: indexes every product in order, adding the expander of each reducer to
  // AllComponents without indexing it; then sorts NorveltRefrigerants.
  void RebuildIndex();
  // Empties the products, both indexes, the usages, refrigerants, languages, family sorting and
  // connection families, and the links that referred to the freed products (safety lists, station
  // houses and modules, the product cache). Station tables, safety-valve dictionaries, refrigerant
  // exceptions, selection defaults, MaxPtsInEjectorMotiveEnvelope and the stand-alone copies stay.
  void Clear();
  // Over the products of code 4300, each a TMultiEjector (else EPerformanceDBError): reloads its
  // models when DoLoadBin, closes its motive envelope once (a second run adds no points) and sets
  // MaxPtsInEjectorMotiveEnvelope to the largest count of stored points.
  void PrepareEjectorData(bool DoLoadBin);
  // Whether PrepareEjectorData has appended the closing points to this ejector's envelope.
  bool EjectorEnvelopeClosed(const TACComponent& AEjector) const { return FPreparedEjectors.count(&AEjector) > 0; }

  // ---- the component data file set (FileSet.h; defined in fileset/FileSet.cpp) -----------------
  // Loads the file set of DataPath (empty: the program's "ComponentData" folder), plain or scrambled:
  // false, with the catalogue unchanged, when the folder holds no component file. Every file is read
  // and every product and table built in a catalogue of its own first; only when all of that
  // succeeded is this catalogue emptied (Clear), given the products and the tables whose files were
  // present, and indexed again (RebuildIndex). A failure raises and leaves the catalogue as it was.
  bool LoadDatabaseFromCSV(const std::string& DataPath);
  bool LoadDatabaseFromBin(const std::string& DataPath);
  // Writes the whole file set; FileList gets each path written. A failure leaves the old files.
  bool SaveDatabaseToCSV(const std::string& DataPath, TStringList& FileList);
  bool SaveDatabaseToBin(const std::string& DataPath, TStringList& FileList);
  // The product tables in the database's table layout, plain CSV.
  bool SaveDatabaseToCSVTables(const std::string& DataPath, TStringList& FileList);
  // The messages of the last file-set load (rows of the default-selection files that were skipped,
  // station type codes that do not parse).
  const TStringList& FileSetMessages() const { return FFileSetMessages; }
  // Whether PrepareEjectorData has closed the product's motive envelope (added its two closing
  // points, which a save leaves out).
  bool EnvelopeClosed(const TACComponent& AComp) const { return FPreparedEjectors.count(&AComp) > 0; }

  // ---- linking, after a load; each may run again and gives the same result -------------------
  // Station houses and modules to their products, quick-select lines to their stations, then the
  // station groups.
  void ConnectVOQ();
  // The safety valves of 5000, the change-over valves of 5101 and the combinations of 5200; a product
  // of another class there raises EPerformanceDBError.
  void ConnectSafety();
  // Points each connection side at the connector product of its code and size, and marks the
  // connection families of those connectors as having members. A connector family ID outside
  // 1..ConnectionFamilies().Count() (a 1-based position in the ID-sorted list) raises
  // EConnectionFamilyError; a connector product without connections or of another class than
  // TConnector raises EPerformanceDBError. Both name the products.
  void SortOutConnections();
  // The three above in that order, as every load of the catalogue is followed by.
  void Link();

  // ---- queries (the Multi forms ask the multi-function index) ---------------------------------
  // The family list of a main code (main level) or of a sub code (its sub entry); null when none.
  TDBProductFamilyList* FamiliesInFuncCodeList(int AFunctionCode) const;
  TDBProductFamilyList* FamiliesInFuncCodeMultiList(int AFunctionCode) const;
  // The code's families, sorted, each once, joined by the list separator; empty when none.
  std::string FamiliesInFuncCode(int AFunctionCode) const;
  std::string FamiliesInFuncCodeMulti(int AFunctionCode) const;
  // The same over several codes together.
  std::string FamiliesInFuncCodes(const std::vector<int>& AFunctionCodes) const;
  std::string FamiliesInFuncCodes(const TComponentFunctionList& AFunctionCodes) const;
  std::string FamiliesInFuncCodesMulti(const std::vector<int>& AFunctionCodes) const;
  std::string FamiliesInFuncCodesMulti(const TComponentFunctionList& AFunctionCodes) const;
  // Appends (family, code) pairs: for a main code one per family of the main level in list order,
  // with the family's relevant code (GetRelevantFunctionCode); for a sub code one per name of its
  // family text (sorted), with the code itself.
  void FamiliesInFuncCode(TACComponentFunction AFunctionCode,
                          std::vector<TDBProductFamilyWithFunctionCode>& AList) const;
  void FamiliesInFuncCodes(const std::vector<int>& AFunctionCodes,
                           std::vector<TDBProductFamilyWithFunctionCode>& AList) const;
  void FamiliesInFuncCodesMulti(const std::vector<int>& AFunctionCodes,
                                std::vector<TDBProductFamilyWithFunctionCode>& AList) const;
  // The family's product list under the code (family letter case ignored); null when none. With
  // DoSort the catalogue's list is sorted in place by SortBy in the direction SortSmallToLarge.
  TACProductList* Components(int AFunctionCode, const std::string& AFamily, bool DoSort = false,
                             TSortBy SortBy = sbDefault, bool SortSmallToLarge = true);
  TACProductList* ComponentsMulti(int AFunctionCode, const std::string& AFamily, bool DoSort = false,
                                  TSortBy SortBy = sbDefault, bool SortSmallToLarge = true);
  // The product IDs of that list (ProductList); empty when there is none.
  std::string ComponentsStr(int AFunctionCode, const std::string& AFamily, bool DoSort = false,
                            TSortBy SortBy = sbDefault, bool SortSmallToLarge = true);
  std::string ComponentsStrMulti(int AFunctionCode, const std::string& AFamily, bool DoSort = false,
                                 TSortBy SortBy = sbDefault, bool SortSmallToLarge = true);
  // The first product of that ID (letter case ignored) under the code, families and products in
  // order; null when none. The last product found is kept for the next call with the same code,
  // index and ID.
  TACComponent* GetComponent(int AFunctionCode, const std::string& AProductID);
  TACComponent* GetComponentMulti(int AFunctionCode, const std::string& AProductID);
  // The codes in order; FuncIdx is the position of the code that found it, -1 when none did.
  TACComponent* GetComponent(const std::vector<int>& AFunctionCodes, const std::string& AProductID);
  TACComponent* GetComponent(const std::vector<int>& AFunctionCodes, const std::string& AProductID, int& FuncIdx);
  TACComponent* GetComponentMulti(const std::vector<int>& AFunctionCodes, const std::string& AProductID);
  TACComponent* GetComponentMulti(const std::vector<int>& AFunctionCodes, const std::string& AProductID, int& FuncIdx);
  // The first product of that ID in the family's list; the product cache is not used.
  TACComponent* GetComponent(int AFunctionCode, const std::string& AFamily, const std::string& AProductID);
  TACComponent* GetComponentMulti(int AFunctionCode, const std::string& AFamily, const std::string& AProductID);
  // Appends every product of every family of the code (pairs as FamiliesInFuncCode) to a list that
  // does not own its products; for a main code a product comes once per listed code of that main
  // function.
  void GetComponentsByFunctionCode(int AFunctionCode, TACProductList& AProductList) const;
  // The usage record of the family, or of the shared record of the steel, stainless-steel and copper
  // pipes and fittings and of the generic fittings (3901); null when none.
  TComponentUsage* GetCompUsageInfo(const std::string& AFamily, TACComponentFunction AFunctionCode) const;
  // The first product of the code (main index) whose connection-code text equals AConnectionCode,
  // letter case ignored; null when none.
  TACComponent* GetConnection(TACComponentFunction AFunctionCode, const std::string& AConnectionCode) const;
  // The station's flow coefficient from its house (counted twice) and its modules in series:
  // sqrt(1 / (2 / Kv_house² + sum 1 / Kv_module²)) / 36000; 0 when nothing is found, a Kv is 0 or a
  // found element has no valve product.
  double VOQTotalKv(const TTypeCode& ATypeCode) const;

  // Both indexes as text, one line per main code, sub code and family with its product IDs; product
  // IDs, families and codes only (no info code, so no password).
  void IndexDump(TStringList& ALines) const;

  // ---- contents -------------------------------------------------------------------------------
  // Every product given to AddComponent, in order of arrival, with the expanders; owns them.
  TACProductList& AllComponents() { return FAllComponents; }
  const TACProductList& AllComponents() const { return FAllComponents; }
  const TACProductList& MultiFunctionComponents() const { return FMultiFunctionComponents; }
  const TDBMainFunctionCodeList& MainFunctionCodes() const { return FMainFunctionCodes; }
  const TDBMainFunctionCodeList& MultiFunctionCodes() const { return FMultiFunctionCodes; }
  // Thermostatic-valve refrigerants, one line "wanted=standard" each.
  TStringList& WantStdList() { return FWantStdList; }
  TDefaultSelectionValues& DefaultSelectionValuesEU() { return FDefaultSelectionValuesEU; }
  TDefaultSelectionValues& DefaultSelectionValuesUS() { return FDefaultSelectionValuesUS; }
  TComponentUsageDictionary& ComponentUsage() { return FComponentUsage; }
  const TComponentUsageDictionary& ComponentUsage() const { return FComponentUsage; }
  // The refrigerants of the usage table's refrigerant columns, in column order.
  TStringList& CompUsageRefrigList() { return FCompUsageRefrigList; }
  TNorveltRefrigerantList& NorveltRefrigerants() { return FNorveltRefrigerants; }
  TStringList& NorveltLanguages() { return FNorveltLanguages; }
  TVOQDBModuleList& VOQModules() { return FVOQModules; }
  const TVOQDBModuleList& VOQModules() const override { return FVOQModules; }
  TVOQDBHouseList& VOQHouses() { return FVOQHouses; }
  const TVOQDBHouseList& VOQHouses() const override { return FVOQHouses; }
  TVOQDBApplicationCodeList& VOQApplicationCodes() { return FVOQApplicationCodes; }
  const TVOQDBApplicationCodeList& VOQApplicationCodes() const override { return FVOQApplicationCodes; }
  TVOQDBPredefinedList& VOQPredefined() { return FVOQPredefined; }
  const TVOQDBPredefinedList& VOQPredefined() const override { return FVOQPredefined; }
  TVOQDBQuickSelectList& VOQQuickSelect() { return FVOQQuickSelect; }
  // By product ID; keys compare exactly.
  std::map<std::string, TSVApplication>& SVApplications() { return FSVApplications; }
  std::map<std::string, int>& SVConnectionDiagrams() { return FSVConnectionDiagrams; }
  const TDBSafetyValveList& SafetyValves() const { return FSafetyValves; }
  const std::vector<TSVChangeoverValve*>& ChangeOverValves() const { return FChangeOverValves; }
  const TDBSafetyAndChangeoverList& ComboValves() const { return FComboValves; }
  TRefrigerantExceptionList& RefrigerantExceptions() { return FRefrigerantExceptions; }
  TDBProductFamilySorting& ProductFamilySorting() { return FProductFamilySorting; }
  TConnectionFamilyList& ConnectionFamilies() { return FConnectionFamilies; }
  // The most stored motive-envelope points of any ejector (closing points not counted).
  int MaxPtsInEjectorMotiveEnvelope() const { return FMaxPtsInEjectorMotiveEnvelope; }
  void SetMaxPtsInEjectorMotiveEnvelope(int Value) { FMaxPtsInEjectorMotiveEnvelope = Value; }

private:
  void IndexComponent(TACComponent& AComp);
  static void FileIntoIndex(TDBMainFunctionCodeList& AIndex, int ACode, TACComponent& AComp);
  void AddStandAloneCopy(const TACComponent& AComp, int ACode);
  // The product as a reducer when it has a reducer code, else nullptr; EPerformanceDBError for a
  // reducer code on a product that is no TReducer.
  static const TReducer* ReducerOf(const TACComponent& AComp);
  // The expander of a product with a reducer code; null for any other product.
  static std::unique_ptr<TACComponent> ExpanderOf(const TACComponent& AComp);
  static TDBProductFamilyList* FamilyListOf(const TDBMainFunctionCodeList& AIndex, int AFunctionCode);
  static std::string FamilyTexts(const TDBMainFunctionCodeList& AIndex, const std::vector<int>& AFunctionCodes);
  static void FamilyPairs(const TDBMainFunctionCodeList& AIndex, TACComponentFunction AFunctionCode,
                          std::vector<TDBProductFamilyWithFunctionCode>& AList);
  TACProductList* ComponentsOf(const TDBMainFunctionCodeList& AIndex, int AFunctionCode, const std::string& AFamily,
                               bool DoSort, TSortBy SortBy, bool SortSmallToLarge);
  TACComponent* FindComponent(const TDBMainFunctionCodeList& AIndex, int AFunctionCode, const std::string& AProductID);
  TACComponent* FindComponent(const TDBMainFunctionCodeList& AIndex, const std::vector<int>& AFunctionCodes,
                              const std::string& AProductID, int& FuncIdx);
  void ResetCache();
  bool LoadFileSet(const std::string& DataPath, bool Scrambled);

  // Owns every product; the index and MultiFunctionComponents refer to them.
  TACProductList FAllComponents{true};
  TACProductList FMultiFunctionComponents{false};
  TDBMainFunctionCodeList FMainFunctionCodes;
  TDBMainFunctionCodeList FMultiFunctionCodes;
  TStringList FWantStdList;
  TDefaultSelectionValues FDefaultSelectionValuesEU;
  TDefaultSelectionValues FDefaultSelectionValuesUS;
  TComponentUsageDictionary FComponentUsage;
  TStringList FCompUsageRefrigList;
  TNorveltRefrigerantList FNorveltRefrigerants;
  TStringList FNorveltLanguages;
  TVOQDBModuleList FVOQModules;
  TVOQDBHouseList FVOQHouses;
  TVOQDBApplicationCodeList FVOQApplicationCodes;
  TVOQDBPredefinedList FVOQPredefined{true};
  TVOQDBQuickSelectList FVOQQuickSelect;
  std::map<std::string, TSVApplication> FSVApplications;
  std::map<std::string, int> FSVConnectionDiagrams;
  TDBSafetyValveList FSafetyValves;
  std::vector<TSVChangeoverValve*> FChangeOverValves;
  TDBSafetyAndChangeoverList FComboValves;
  TRefrigerantExceptionList FRefrigerantExceptions;
  TDBProductFamilySorting FProductFamilySorting;
  TConnectionFamilyList FConnectionFamilies;
  int FMaxPtsInEjectorMotiveEnvelope = 0;

  // The product the last GetComponent found, with the code and index it was found under.
  TACComponent* FCurrentComponent = nullptr;
  int FCurrentCode = 0;
  const TDBMainFunctionCodeList* FCurrentIndex = nullptr;
  // The stand-alone copies of the multi-function products; only the main index refers to them.
  TACProductList FVOQModulesStandAlone{true};
  // The ejectors whose motive envelope PrepareEjectorData has closed.
  std::set<const TACComponent*> FPreparedEjectors;
  TStringList FFileSetMessages;
};

// The catalogue of the program, made empty on the first call; it lives until the program ends (or
// ResetPerformanceDB). Only the program's start-up and its window reach it by this name, and hand it
// on: the loaders, the tool and every catalogue query take the catalogue they work on.
TPerformanceDB& GetPerformanceDB();
// Makes ACatalogue the catalogue of the program (a fresh one for a test, a completely loaded one in
// place of the old) and answers the one it replaces.
std::unique_ptr<TPerformanceDB> InstallPerformanceDB(std::unique_ptr<TPerformanceDB> ACatalogue);
// Frees the catalogue of the program; the next GetPerformanceDB makes a new empty one.
void ResetPerformanceDB();

}  // namespace trellisor
