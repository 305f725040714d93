#pragma once
// Fills a function hierarchy with the products the tool exports: the valves and line components of
// the valve catalogue with one product per predefined valve station and a copy of each ejector, the
// compressors and condensing units of the compressor catalogue, and the electronic controls and the
// sensors, switches and gas detectors read straight from their databases. Products the intake makes
// itself are plain components owned by the hierarchy; catalogue products are referred to.

#include "foundation/components/FunctionCodes.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace trellisor {

class TACComponent;
class TACProductList;
class TCCComponent;
class TCCPerformanceDB;
class TCCProductList;
class TFDConnectionObjects;
class TFunction;
class TFunctionHierarchy;
class TPerformanceDB;
class TProgressSink;
class TStringList;

// One row of a product-type table ("ELProductTypes", "SSProductTypes").
struct TProductTypeRow
{
  std::string TypeName;
  // TypeName + "_CodeNumbers": the table of the type's code numbers.
  std::string TableName;
  std::string DisplayName;
  // Sensors and switches: the column of the code-number table that holds the product ID.
  std::string ProductIDColumn;
  // Read and kept, never used.
  std::string ButtonOrder;
};

class TProductIntake
{
public:
  // The catalogue must outlive the hierarchy: the hierarchy refers to its products.
  TProductIntake(TFunctionHierarchy& AHierarchy, TPerformanceDB& ACatalogue);

  // Fills the hierarchy with every product the tool exports, each intake into its own pair of the
  // context's family and product names: the valve catalogue, the compressor lists only when
  // IncludeCC, the electronic controls, then the sensors and switches. The progress sink (may be
  // null) is started again by each intake that steps. Runs once per hierarchy: the products the
  // hierarchy made are referred to by its complete products, so a hierarchy that holds intake
  // products already raises std::logic_error and stays as it is.
  void AddProducts(bool IncludeCC, TProgressSink* ProgressBar, const TCCProductList& AllCompressors,
                   const TCCProductList& AllCondunits);

  // The steps run alone; each fills the family and product names the context currently points at.
  // A progress sink may be null.

  // Empties the hierarchy's messages and places every listed product of the valve catalogue under
  // the first function of each of its codes, or lists it among the products with issues (once per
  // code without a function). A product that raises is reported by its ID alone and skipped; codes
  // placed before stay. Then one product per predefined valve station, stations of one name sharing
  // a complete product, and a copy of each ejector under the first of its ejector kinds.
  void AddACProducts(TProgressSink* ProgressBar);
  // Active, not multi-function, and open to all users (no access level, or level 0 among them).
  static bool IsListedACProduct(const TACComponent& Product);

  // Places every compressor that needs no password under "Compressors" and every such condensing
  // unit under "Condensing units", stepping the progress once per product, listed or not.
  void AddCCProducts(TProgressSink* ProgressBar, const TCCProductList& AllCompressors,
                     const TCCProductList& AllCondunits);
  static bool IsListedCCProduct(const TCCComponent& Product);

  // Reads the electronic-control database: one function per type, each product under it. A type
  // whose table or column cannot be read is left, silently, where it failed.
  void AddELProducts(TProgressSink* ProgressBar);
  // Reads the sensor and switch databases, the gas detectors from "GDDataDB.db3" beside the
  // sensor data. Every type gets its function, also when its table cannot be read. Starts no run of
  // the progress sink (may be null): it reports the position the last run reached again.
  void AddSSProducts(TProgressSink* ProgressBar = nullptr);

  // The types in row order; a failure ends the reading and keeps the rows read before it.
  static std::vector<TProductTypeRow> ReadELProductTypes(TFDConnectionObjects& Connection);
  static std::vector<TProductTypeRow> ReadSSProductTypes(const std::string& SSProductsDBFile);

  // A function of the group with the code the type name chooses (none for an unknown type), named
  // Name, whose category Category is named Name unless the category has a name already.
  TFunction& AddELFunction(const std::string& TypeName, const std::string& Name, const std::string& Category);
  TFunction& AddSSFunction(const std::string& TypeName, const std::string& Name, const std::string& Category);

private:
  // The index of the first valve function that lists Code (-1 when none), searched once per code:
  // the functions stay as they are while the catalogue's products are placed, and a search
  // compares the codes of every function.
  int FunctionOfCode(TACComponentFunction Code);
  // The parts-program tables the placing of Products will read, in the order it first reads them.
  std::vector<std::string> PartsProgramTablesOf(const TACProductList& Products, TProgressSink* ProgressBar);
  void AddComponentFunctions(TACComponent& Product);
  void AddToFunction(TACComponent& Product, TACComponentFunction Code);
  void AddValveStations(TProgressSink* ProgressBar);
  void AddEjectors(TProgressSink* ProgressBar);
  // Makes a plain product, hands it to the hierarchy and places it under Function without a code.
  void AddSimpleProduct(TFunction& Function, const std::string& ProductID, const std::string& Family,
                        const std::string& CodeNumber);
  // Runs Step with the context's current names collected in lists of their own, then adds them to
  // FamilyNames and ProductNames (also when Step raises) and makes those current.
  template <class TStep>
  void CollectNames(TStringList& FamilyNames, TStringList& ProductNames, TProgressSink* ProgressBar, TStep Step);
  // Adds Names to Target in a few large pieces, reporting progress after each.
  void AddNames(TStringList& Target, const TStringList& Names, TProgressSink* ProgressBar);

  // The progress sink's runs, with the position reached, so that work which steps no bar can report
  // that position again: the window serves its events on the reports.
  void StartProgress(TProgressSink* ProgressBar, int Maximum);
  void StepProgress(TProgressSink* ProgressBar);
  void KeepProgress(TProgressSink* ProgressBar);

  TFunctionHierarchy* FHierarchy;
  TPerformanceDB* FCatalogue;
  int FProgressPosition = 0;
  // While the catalogue's products are placed: FunctionOfCode's answers so far.
  std::unordered_map<TACComponentFunction, int> FFunctionOfCode;
};

// "Create hierarchy": every product of the two catalogues and of the product databases into the
// hierarchy, as TProductIntake::AddProducts. The compressor catalogue is waited for (and what its load
// raised raised again) before it is read, and only when IncludeCC.
void AddProducts(TFunctionHierarchy& Hierarchy, TPerformanceDB& Catalogue, TCCPerformanceDB& CCCatalogue,
                 bool IncludeCC, TProgressSink* ProgressBar);

// The function code of an electronic-control or a sensor and switch type name (letter case
// ignored); 0 when the name has none.
TACComponentFunction ELTypeFunctionCode(const std::string& TypeName);
TACComponentFunction SSTypeFunctionCode(const std::string& TypeName);

// The family of a product ID: the text up to its first blank, and with CutAtDigit up to the first
// number character from the third character on, trimmed. "AB 202" gives "AB"; with CutAtDigit
// "XYZ32R" gives "XYZ" and "A2B 10" gives "A2B".
std::string ProductIDToFamily(const std::string& ProductID, bool CutAtDigit);

// The name of the table a type's code numbers are in.
std::string CodeNumberTableName(const std::string& TypeName);

}  // namespace trellisor
