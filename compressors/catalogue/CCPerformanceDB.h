#pragma once
// The compressor and condensing-unit catalogue: every product of the SQLite database
// "CCPerformanceDB.db3" with its polynomial sets, envelopes, power codes, ratings, ranges and code
// tables, filed by power supply and indexed by code number.
//
// The database is read once, normally on a worker thread (std::async): LoadCCPerformanceDB starts
// the load, CompressorsLoaded waits for it and raises again what the load raised. Nothing may read
// the catalogue before CompressorsLoaded has returned; destroying the catalogue waits for a running
// load. The database password comes from the settings (DatabaseAccessSettings.h) and is never put
// into a message.
//
// A load that cannot open or read the database raises ECCPerformanceDBError naming the file; a
// malformed list item raises it naming the table, the row, the product and the column. A step item
// that names a polynomial set or an envelope the database lacks is no error: the product goes to
// CompNoCoef, which the hierarchy does not show.

#include "compressors/catalogue/CCCodeTables.h"
#include "compressors/products/CCProductList.h"
#include "compressors/performance/CapacityPolynomials.h"
#include "compressors/performance/CompressorEnvelope.h"
#include "compressors/products/PowerCode.h"
#include "compressors/products/ProductRange.h"
#include "compressors/performance/Rating.h"
#include "foundation/components/CommonTypes.h"
#include "foundation/components/NorveltRefrigerant.h"
#include "platform/Error.h"
#include "platform/StringList.h"

#include <array>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace trellisor {

class TSQLiteConnectionHandler;
class TCondensingUnitModel;

inline constexpr const char* CCPerformanceDBFileName = "CCPerformanceDB.db3";

// Built-in switch: the catalogue loads on a worker thread.
inline constexpr bool LoadInBackground = true;

class ECCPerformanceDBError : public ETrellisorError
{
public:
  using ETrellisorError::ETrellisorError;
};

// The list texts of the catalogue. Comma lists: items separated by commas and, outside double
// quotes, by blanks and control characters; blanks around items dropped; an item in double quotes
// may hold commas and blanks, a doubled quote in it stands for one; ",," gives an empty item and a
// trailing comma one more. Strict lists: only the delimiter separates, blanks stay, quotes group.
void SplitCommaList(const std::string& AText, TStringList& AItems);
void SplitStrictList(const std::string& AText, char ADelimiter, TStringList& AItems);

// "SH" (letter case ignored) gives etSH, any other text etRGT.
TEnvelopeType StrToEnvelopeType(const std::string& AText);

// Code number to the products that carry it; the index owns its lists, which only refer to the
// products.
using TCodeNumberIndex = std::map<std::string, TCCProductList>;

class TCCPerformanceDB
{
public:
  // Supplies the database password; called on the loading thread.
  using TPasswordSource = std::function<std::string()>;

  TCCPerformanceDB();
  // Waits for a running load first.
  ~TCCPerformanceDB();
  TCCPerformanceDB(const TCCPerformanceDB&) = delete;
  TCCPerformanceDB& operator=(const TCCPerformanceDB&) = delete;

  // Starts loading DBFileName (empty: CCPerformanceDBFileName in the program folder). False, with
  // nothing started, when the file does not exist; true means started, not finished.
  bool LoadCCPerformanceDB(const std::string& DBFileName);
  // A load runs on its worker thread.
  bool Loading() const;
  // Waits for the load; true when it completed or none was started. Raises what the load raised,
  // on every call.
  bool CompressorsLoaded();

  // Where the database password comes from; CCPerformanceDBPassword() of the settings unless set.
  // Set it before the load starts.
  void SetPasswordSource(TPasswordSource ASource) { FPasswordSource = std::move(ASource); }
  const std::string& DatabaseFileName() const { return FDatabaseFileName; }

  TCCProductList& GetCompressors(TPowerSupply Index) const { return *FCompressors[Index]; }
  TCCProductList& GetCondUnits(TPowerSupply Index) const { return *FCondUnits[Index]; }
  TNorveltRefrigerantList& GetRefrigComp(TCompApplication Index) const { return *FRefrigComp[Index]; }
  // There is no list for caCondUnitHT (std::out_of_range).
  TNorveltRefrigerantList& GetRefrigCond(TCondApplication Index) const;

  // Fills the application refrigerant lists from the master list: each entry takes the master
  // record's data and is allowed when the master list has it; then the lists are sorted. Runs once
  // unless forced.
  void AlignWithMaster(const TNorveltRefrigerantList& MasterList, bool ForceAlign);
  // ARatings is replaced by copies of the catalogue's ratings.
  void AssignCompressorRatings(TRatingCategories& ARatings) const { ARatings.Assign(FCompressorRatings); }
  void AssignCondUnitRatings(TRatingCategories& ARatings) const { ARatings.Assign(FCondUnitRatings); }
  // The supply text of a DLLP code at a working frequency (Hz, 0 for direct current; any other
  // frequency than 0, 50 and 60 is taken as 60 Hz for DLLP 13, else 50 Hz), with ". 50 Hz" or ". DC"
  // when IncFreq is set (also when no code matches).
  std::string PowerToCodeStr(int WorkingFrequency, int DLLP, bool IncFreq) const;
  // The same in the short certification form, "230-400/3/50".
  std::string ASERCOMPowerToCodeStr(int WorkingFrequency, int DLLP, bool IncFreq) const;
  // Some power code used by a condensing unit is a direct-current one.
  bool CondUnitHasDC() const;
  // Has no behaviour here (the valve catalogue has the working form).
  std::string FamiliesInFuncCodes(const std::vector<int>& FunctionCodes) const { return std::string(); }

  TCCProductList& AllCompressors() const { return *FAllCompressors; }
  TCCProductList& AllCondunits() const { return *FAllCondUnits; }
  TCCProductList& AllCO2Condunits() const { return *FAllCO2CondUnits; }
  TCCProductList& CompNoCoef() const { return *FCompNoCoef; }
  TFamilyCodeList& FamilyCodes() const { return *FFamilyCodes; }
  TCapacityPolynomialsList& Polynomials() const { return *FPolynomials; }
  TCapacityPolynomialsList& PolyNoEnv() const { return *FPolyNoEnv; }
  TCompressorEnvelopeList& Envelopes() const { return *FEnvelopes; }
  TEnvelopeCurveList& NewEnvelopes() const { return *FNewEnvelopes; }
  const TStringList& CoolRefrigerants() const { return FCoolRefrigerants; }
  const TStringList& HeatRefrigerants() const { return FHeatRefrigerants; }
  const TStringList& CURefrigerants() const { return FCURefrigerants; }
  TPowerCodeList& AllPowerCodes() const { return *FAllPowerCodes; }
  const TCodeNumberIndex& CodeNumCompressors() const { return FCodeNumCompressors; }
  const TCodeNumberIndex& CodeNumCondUnits() const { return FCodeNumCondUnits; }
  TRefrigerantCodeList& RefrigerantCodes() const { return *FRefrigerantCodes; }
  const TRatingCategories& CompressorRatings() const { return FCompressorRatings; }
  const TRatingCategories& CondUnitRatings() const { return FCondUnitRatings; }
  TProductRangeList& CondUnitRangeAndVersion() const { return *FCondUnitRangeAndVersion; }
  TDLLPValueList& DLLPValues() const { return *FDLLPValues; }
  // Keep products of other makers; takes effect when set before the load.
  bool AllowNonNorvelt() const { return FAllowNonNorvelt; }
  void SetAllowNonNorvelt(bool Value) { FAllowNonNorvelt = Value; }

private:
  class TReader;
  struct TBuildSource;

  void LoadInFuture();
  bool ReadDatabase();
  void ReadRecordSets(TSQLiteConnectionHandler& Db);
  void ReadPowerCodes(TReader& R);
  void ReadCoefficients(TReader& R);
  void ReadCoefficientColumns(TReader& R, TPolynomials& P);
  void ReadRatings(TReader& R, TRatingCategories& ARatings, const char* CondensingKey);
  void ReadCompressors(TReader& R);
  void ReadCUFamilies(TReader& R);
  void ReadCondensingUnits(TReader& R);
  void ReadFamilyCodes(TReader& R);
  void ReadEnvelopes(TReader& R);
  void ReadLimits(TReader& R);
  void ReadRefrigerantCodes(TReader& R);
  void ReadDLLPValues(TReader& R);
  void ReadProductRecord(TReader& R, TCCComponent& AProduct, bool IsCondUnit);
  bool ManufacturerAllowed(const TCCComponent& AProduct) const;
  void IndexCodeNumbers(TCCComponent& AProduct, TCodeNumberIndex& AIndex);
  void BuildCapacitySteps(TCCProductList& Products, bool IsCondUnit);
  bool AddCapacityStep(const std::string& Item, const std::string& RatingCondition, TCapacityStepList& Steps,
                       TCapacityStepKind Kind, const TBuildSource& Source);
  void ClearCatalogue();
  static void AlignRefrigerantList(TNorveltRefrigerantList& AList, const TNorveltRefrigerantList& MasterList);
  std::string PowerCodeText(int WorkingFrequency, int DLLP, bool IncFreq, bool ASERCOM) const;

  std::array<std::unique_ptr<TNorveltRefrigerantList>, 5> FRefrigComp;
  std::array<std::unique_ptr<TNorveltRefrigerantList>, 3> FRefrigCond;
  TStringList FCoolRefrigerants;
  TStringList FHeatRefrigerants;
  TStringList FCURefrigerants;
  std::unique_ptr<TCCProductList> FAllCompressors;
  std::unique_ptr<TCCProductList> FAllCondUnits;
  std::unique_ptr<TCCProductList> FAllCO2CondUnits;
  std::unique_ptr<TCCProductList> FCompNoCoef;
  std::unique_ptr<TCapacityPolynomialsList> FPolynomials;
  std::unique_ptr<TCapacityPolynomialsList> FPolyNoEnv;
  std::unique_ptr<TCompressorEnvelopeList> FEnvelopes;
  std::unique_ptr<TEnvelopeCurveList> FNewEnvelopes;
  std::array<std::unique_ptr<TCCProductList>, 5> FCompressors;
  std::array<std::unique_ptr<TCCProductList>, 5> FCondUnits;
  std::shared_future<bool> FLoadInFuture;
  std::string FDatabaseFileName;
  TRatingCategories FCompressorRatings;
  TRatingCategories FCondUnitRatings;
  std::unique_ptr<TFamilyCodeList> FFamilyCodes;
  std::unique_ptr<TPowerCodeList> FAllPowerCodes;
  std::unique_ptr<TRefrigerantCodeList> FRefrigerantCodes;
  bool FMasterAligned = false;
  std::unique_ptr<TProductRangeList> FCondUnitRangeAndVersion;
  std::unique_ptr<TDLLPValueList> FDLLPValues;
  TCodeNumberIndex FCodeNumCompressors;
  TCodeNumberIndex FCodeNumCondUnits;
  bool FAllowNonNorvelt = false;
  TPasswordSource FPasswordSource;

  // The table rows the products of a list were read from, by their position in the list.
  struct TSourceRows
  {
    // Products before First were in the list before this load.
    int First = -1;
    std::vector<int> Rows;
    // Called with the list the product has just been appended to.
    void Add(const TCCProductList& List, int Row)
    {
      if (First < 0)
        First = List.Count() - 1;
      Rows.push_back(Row);
    }
    // 0 for a product this load did not read.
    int Of(int Position) const
    {
      const int Index = Position - First;
      return First >= 0 && Index >= 0 && Index < static_cast<int>(Rows.size()) ? Rows[Index] : 0;
    }
  };

  // While a load runs: the first polynomial set of each sequence number, the first envelope of
  // each link (upper case), and the table rows of the products of each owning list.
  std::unordered_map<int, TCapacityPolynomials*> FSetsBySequence;
  std::unordered_map<std::string, TCompressorEnvelope*> FEnvelopesByLink;
  std::map<const TCCProductList*, TSourceRows> FSourceRows;
};

// The catalogue of the process, made empty on the first call (from the main thread).
TCCPerformanceDB& GetCCPerformanceDB();

}  // namespace trellisor
