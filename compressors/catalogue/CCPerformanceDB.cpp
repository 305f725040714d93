#include "compressors/catalogue/CCPerformanceDB.h"

#include "compressors/products/CompressorModel.h"
#include "compressors/products/CondensingUnitModel.h"
#include "foundation/system/DatabaseAccessSettings.h"
#include "foundation/system/Folders.h"
#include "foundation/database/SQLiteConnectionHandler.h"
#include "platform/FileBytes.h"
#include "platform/NumberText.h"
#include "platform/TextCase.h"

#include <cmath>
#include <utility>

namespace trellisor {

namespace {

// The record sets of one load, in reading order; CUVersions is selected and never read.
constexpr const char* SelectStatements[] = {
  "select * from PowerCodes;",  "select * from Coefficients;",     "select * from CompRatings;",
  "select * from Compressors;", "select * from CUFamilies;",       "select * from CondensingUnits;",
  "select * from CondRatings;", "select * from FamilyCodes;",      "select * from Envelopes;",
  "select * from Limits;",      "select * from RefrigerantCodes;", "select * from DLLPValues;",
  "select * from CUVersions;",
};
constexpr const char* ReadTables[] = {"PowerCodes", "Coefficients",    "CompRatings",      "Compressors",
                                      "CUFamilies", "CondensingUnits", "CondRatings",      "FamilyCodes",
                                      "Envelopes",  "Limits",          "RefrigerantCodes", "DLLPValues"};

constexpr double Kelvin = 273.15;

// "<file>": table "T", row N, <subject>, column "C"
std::string Location(const std::string& File, const std::string& Table, int Row, const std::string& Subject,
                     const std::string& Column)
{
  std::string Text = Quoted(File) + ": table " + Quoted(Table);
  if (Row > 0)
    Text += ", row " + IntToStr(Row);
  if (!Subject.empty())
    Text += ", " + Subject;
  if (!Column.empty())
    Text += ", column " + Quoted(Column);
  return Text;
}

// Column names of the six polynomials, C1..C10 each, in the block's order (A, I, M, P, Q, T).
const std::array<std::string, 60>& CoefficientColumns()
{
  static const std::array<std::string, 60> Names = [] {
    std::array<std::string, 60> N;
    const char Letters[] = {'A', 'I', 'M', 'P', 'Q', 'T'};
    for (int L = 0; L < 6; ++L)
      for (int I = 0; I < 10; ++I)
        N[static_cast<std::size_t>(L * 10 + I)] = std::string(1, Letters[L]) + IntToStr(I);
    return N;
  }();
  return Names;
}

}  // namespace

void SplitCommaList(const std::string& AText, TStringList& AItems) { AItems.SetCommaText(AText); }

void SplitStrictList(const std::string& AText, char ADelimiter, TStringList& AItems)
{
  AItems.SetDelimiter(ADelimiter);
  AItems.SetQuoteChar('"');
  AItems.SetStrictDelimiter(true);
  AItems.SetDelimitedText(AText);
}

TEnvelopeType StrToEnvelopeType(const std::string& AText) { return SameText(AText, "SH") ? etSH : etRGT; }

// ---- the row walk of one record set ---------------------------------------------------------------

// Walks a record set row by row and reads its fields; a value that cannot be converted, or a list
// item the caller finds malformed, raises ECCPerformanceDBError naming the file, the table, the row,
// what the row describes and the column.
class TCCPerformanceDB::TReader
{
public:
  TReader(TSQLiteConnectionHandler& Db, const std::string& File) : FDb(Db), FFile(File) {}

  void Start(const char* Table)
  {
    FTable = Table;
    FRow = 0;
    SetSubject(nullptr, {});
  }
  bool Next()
  {
    if (FRow > 0)
      FDb.NextData();
    if (!FDb.HasData())
      return false;
    ++FRow;
    SetSubject(nullptr, {});
    return true;
  }
  int Row() const { return FRow; }
  // What the row describes, for messages: Kind "product" and Name "Vora 110" read `product "Vora
  // 110"`; a name that is a number stands without quotes. The text is made only for a message.
  void SetSubject(const char* Kind, std::string_view Name, bool Quote = true)
  {
    FSubjectKind = Kind;
    FSubjectName = Name;
    FQuoteSubject = Quote;
  }
  int FieldCount() const { return FDb.FieldCount(); }

  int Int(std::string_view Column, int Default) const
  {
    try {
      return FDb.IntField(Column, Default);
    } catch (const EConvertError& E) {
      Fail(Column, E.what());
    }
  }
  double Float(std::string_view Column, double Default) const
  {
    try {
      return FDb.FloatField(Column, Default);
    } catch (const EConvertError& E) {
      Fail(Column, E.what());
    }
  }
  bool Flag(std::string_view Column) const { return Int(Column, 0) != 0; }
  std::string Text(std::string_view Column, const std::string& Default = std::string()) const
  {
    return FDb.TextField(Column, Default);
  }
  bool XField(std::string_view Column) const { return FDb.xField(Column); }

  [[noreturn]] void Fail(std::string_view Column, const std::string& What) const
  {
    std::string Subject;
    if (FSubjectKind != nullptr)
      Subject = std::string(FSubjectKind) + " " + (FQuoteSubject ? Quoted(FSubjectName) : FSubjectName);
    throw ECCPerformanceDBError(Location(FFile, FTable, FRow, Subject, std::string(Column)) + ": " + What);
  }

private:
  TSQLiteConnectionHandler& FDb;
  const std::string& FFile;
  std::string FTable;
  int FRow = 0;
  const char* FSubjectKind = nullptr;
  std::string FSubjectName;
  bool FQuoteSubject = true;
};

// Where a product's step lists come from, for messages.
struct TCCPerformanceDB::TBuildSource
{
  const std::string& File;
  const char* Table;
  int Row;
  std::string Product;
  const char* Column;

  [[noreturn]] void Fail(const std::string& What) const
  {
    throw ECCPerformanceDBError(Location(File, Table, Row, "product " + Quoted(Product), Column) + ": " + What);
  }
};

// ---- creation and load ----------------------------------------------------------------------------

TCCPerformanceDB::TCCPerformanceDB()
  : FAllCompressors(std::make_unique<TCCProductList>(true)), FAllCondUnits(std::make_unique<TCCProductList>(true)),
    FAllCO2CondUnits(std::make_unique<TCCProductList>(true)), FCompNoCoef(std::make_unique<TCCProductList>(true)),
    FPolynomials(std::make_unique<TCapacityPolynomialsList>()),
    FPolyNoEnv(std::make_unique<TCapacityPolynomialsList>()), FEnvelopes(std::make_unique<TCompressorEnvelopeList>()),
    FNewEnvelopes(std::make_unique<TEnvelopeCurveList>()), FFamilyCodes(std::make_unique<TFamilyCodeList>()),
    FAllPowerCodes(std::make_unique<TPowerCodeList>()), FRefrigerantCodes(std::make_unique<TRefrigerantCodeList>()),
    FCondUnitRangeAndVersion(std::make_unique<TProductRangeList>()), FDLLPValues(std::make_unique<TDLLPValueList>())
{
  for (auto& List : FRefrigComp)
    List = std::make_unique<TNorveltRefrigerantList>();
  for (auto& List : FRefrigCond)
    List = std::make_unique<TNorveltRefrigerantList>();
  for (TStringList* List : {&FCoolRefrigerants, &FHeatRefrigerants, &FCURefrigerants}) {
    List->SetSorted(true);
    List->SetDuplicates(dupIgnore);
  }
  for (auto& List : FCompressors)
    List = std::make_unique<TCCProductList>(false);
  for (auto& List : FCondUnits)
    List = std::make_unique<TCCProductList>(false);
}

TCCPerformanceDB::~TCCPerformanceDB()
{
  // The worker fills this object: it must be done before anything is freed. Its failure has no
  // one left to report to.
  if (FLoadInFuture.valid())
    FLoadInFuture.wait();
  ClearCatalogue();
}

bool TCCPerformanceDB::LoadCCPerformanceDB(const std::string& DBFileName)
{
  if (FLoadInFuture.valid())
    FLoadInFuture.wait();
  FDatabaseFileName =
    DBFileName.empty() ? IncludeTrailingPathDelimiter(GetAppDir()) + CCPerformanceDBFileName : DBFileName;
  if (!TSQLiteConnectionHandler::DatabaseExists(FDatabaseFileName))
    return false;
  LoadInFuture();
  return true;
}

void TCCPerformanceDB::LoadInFuture()
{
  FLoadInFuture = std::shared_future<bool>();
  if (ModuleBuild || !LoadInBackground) {
    ReadDatabase();
    return;
  }
  FLoadInFuture = std::async(std::launch::async, [this] { return ReadDatabase(); }).share();
}

bool TCCPerformanceDB::Loading() const
{
  return FLoadInFuture.valid() && FLoadInFuture.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

bool TCCPerformanceDB::CompressorsLoaded()
{
  if (!FLoadInFuture.valid())
    return true;
  return FLoadInFuture.get();
}

bool TCCPerformanceDB::ReadDatabase()
{
  // The lookup tables serve this load only.
  struct TLookupsGuard
  {
    TCCPerformanceDB& DB;
    ~TLookupsGuard()
    {
      DB.FSetsBySequence.clear();
      DB.FEnvelopesByLink.clear();
      DB.FSourceRows.clear();
    }
  } Guard{*this};

  const std::string Password = FPasswordSource ? FPasswordSource() : CCPerformanceDBPassword();
  {
    TSQLiteConnectionHandler Db(FDatabaseFileName, false, Password);
    if (!Db.Initialized()) {
      if (const std::string Problem = ReadAccessProblem(FDatabaseFileName); !Problem.empty())
        throw ECCPerformanceDBError(Quoted(FDatabaseFileName) + " cannot be read: " + Problem);
      throw ECCPerformanceDBError(Quoted(FDatabaseFileName) +
                                  " cannot be opened: it is no database, or its key is wrong or missing");
    }
    try {
      ReadRecordSets(Db);
    } catch (const ECCPerformanceDBError&) {
      throw;
    } catch (const std::exception& E) {
      throw ECCPerformanceDBError(Quoted(FDatabaseFileName) + " cannot be read: " + E.what());
    }
  }

  // Step items name the first set of a sequence number and the first envelope of a link.
  for (int I = 0; I < FPolynomials->Count(); ++I)
    FSetsBySequence.emplace(FPolynomials->Items(I).SequenceNumber(), &FPolynomials->Items(I));
  for (int I = 0; I < FEnvelopes->Count(); ++I) {
    TCompressorEnvelope& Envelope = FEnvelopes->Items(I);
    FEnvelopesByLink.emplace(UpperCase(Envelope.Refrigerant() + "," + Envelope.EnvelopeName()), &Envelope);
  }
  BuildCapacitySteps(*FAllCompressors, false);
  BuildCapacitySteps(*FAllCondUnits, true);
  BuildCapacitySteps(*FAllCO2CondUnits, true);
  return true;
}

void TCCPerformanceDB::ReadRecordSets(TSQLiteConnectionHandler& Db)
{
  // A missing table must not read as an empty one. Only tables count: a view of the same name could
  // compute rows without end.
  Db.SetSQLText("select name from sqlite_master where type = 'table';");
  TStringList Tables;
  if (!Db.OpenQuery())
    throw ECCPerformanceDBError(Quoted(FDatabaseFileName) + " cannot be read");
  for (; Db.HasData(); Db.NextData())
    Tables.Add(Db.FieldStrValue(0));
  if (Tables.Count() == 0)
    throw ECCPerformanceDBError(Quoted(FDatabaseFileName) + " is empty: it holds no tables");
  for (const char* Table : ReadTables)
    if (Tables.IndexOf(Table) < 0)
      throw ECCPerformanceDBError(Quoted(FDatabaseFileName) + " has no table " + Quoted(Table));

  Db.ClearSQL();
  for (const char* Statement : SelectStatements)
    Db.AddSQL(Statement);
  if (!Db.OpenQuery())
    throw ECCPerformanceDBError(Quoted(FDatabaseFileName) + " cannot be read");
  TReader R(Db, FDatabaseFileName);
  ReadPowerCodes(R);
  Db.NextRecordSet();
  ReadCoefficients(R);
  Db.NextRecordSet();
  ReadRatings(R, FCompressorRatings, "Tc");
  Db.NextRecordSet();
  ReadCompressors(R);
  Db.NextRecordSet();
  ReadCUFamilies(R);
  Db.NextRecordSet();
  ReadCondensingUnits(R);
  Db.NextRecordSet();
  ReadRatings(R, FCondUnitRatings, "Ta");
  Db.NextRecordSet();
  ReadFamilyCodes(R);
  Db.NextRecordSet();
  ReadEnvelopes(R);
  Db.NextRecordSet();
  ReadLimits(R);
  Db.NextRecordSet();
  ReadRefrigerantCodes(R);
  Db.NextRecordSet();
  ReadDLLPValues(R);
}

// ---- readers --------------------------------------------------------------------------------------

void TCCPerformanceDB::ReadPowerCodes(TReader& R)
{
  R.Start("PowerCodes");
  TStringList Items;
  while (R.Next()) {
    auto Code = std::make_unique<TPowerCode>();
    Code->SetFrequency(R.Int("Frequency", 0));
    Code->SetDual(R.Flag("Dual"));
    Code->SetMinVoltage(R.Int("MinVoltage", 0));
    Code->SetMaxVoltage(R.Int("MaxVoltage", 0));
    Code->SetDualVoltage(R.Int("DualVoltage", 0));
    Code->SetPhases(R.Int("Phases", 0));
    SplitStrictList(R.Text("DLLP"), ';', Items);
    for (const std::string& Item : Items) {
      int Value = 0;
      if (!TryStrToInt(Item, Value))
        R.Fail("DLLP", "item " + Quoted(Item) + " is not an integer");
      Code->DLLPList().Add(Value);
    }
    FAllPowerCodes->Add(std::move(Code));
  }
}

void TCCPerformanceDB::ReadCoefficientColumns(TReader& R, TPolynomials& P)
{
  const auto& Columns = CoefficientColumns();
  TPolyCoefficients* Sets[] = {&P.Current, &P.T_int, &P.m_dot, &P.W, &P.Q, &P.T_disc};
  for (std::size_t S = 0; S < 6; ++S)
    for (std::size_t I = 0; I < 10; ++I)
      (*Sets[S])[I] = R.Float(Columns[S * 10 + I], 0);
}

void TCCPerformanceDB::ReadCoefficients(TReader& R)
{
  R.Start("Coefficients");
  while (R.Next()) {
    auto Set = std::make_unique<TCapacityPolynomials>();
    Set->SetCoefficient(R.Text("Coefficient"));
    R.SetSubject("set", Set->Coefficient());
    Set->SetCoefGroup(R.Text("Coef_group"));
    Set->SetCoefName(R.Text("Coef_name"));
    Set->SetDrive(R.Text("Drive"));
    Set->SetRefrigerant(R.Text("Refrigerant"));
    Set->SetFrequency(R.Int("Frequency", 0));
    Set->SetNorm(R.Text("Norm"));
    Set->SetSpeed(R.Float("Speed", 0));
    Set->SetAsercom(SameText(R.Text("Asercom"), "ACR"));
    // A rating without return-gas temperature is rated at its superheat.
    Set->SetTSucC(R.Float("Rgt_base", 0));
    Set->SetDTshSpecified(std::fabs(Set->TSucC()) <= 1e-12);
    Set->SetDTsh(R.Float("Sh_base", 0));
    Set->SetDTsc(R.Float("Sc_base", 0));
    ReadCoefficientColumns(R, Set->Polynomials());
    Set->SetVersion(R.Text("Version"));
    Set->SetSound1(R.Float("Sound1", 0));
    Set->SetSound2(R.Float("Sound2", 0));
    Set->SetVolumetricFactor(R.Float("FV", 1.0));
    Set->SetSequenceNumber(R.Int("Mdm_coef_sequence", 0));
    FPolynomials->Add(std::move(Set));
  }
}

void TCCPerformanceDB::ReadRatings(TReader& R, TRatingCategories& ARatings, const char* CondensingKey)
{
  R.Start(std::string(CondensingKey) == "Ta" ? "CondRatings" : "CompRatings");
  ARatings.Clear();
  while (R.Next()) {
    auto Rating = std::make_unique<TRating>();
    Rating->SetCategory(R.Text("Category"));
    // The database spells the degree sign out.
    Rating->SetName(StringReplace(R.Text("Name"), "deg", "°", rfReplaceAll));
    R.SetSubject("rating", Rating->Name());
    Rating->SetTe(R.Float("Te", 0) + Kelvin);
    Rating->SetTc(R.Float(CondensingKey, 0) + Kelvin);
    Rating->SetDTsh_evap(R.Float("SH", -1));
    Rating->SetTrgtDefined(Rating->DTsh_evap() < 0);
    Rating->SetTrgt(R.Float("RGT", 0) + Kelvin);
    Rating->SetDTsc_cond(R.Float("SC", -1));
    Rating->SetUserRating(false);
    Rating->SetEnabled(true);
    ARatings.AddRating(std::move(Rating));
  }
}

bool TCCPerformanceDB::ManufacturerAllowed(const TCCComponent& AProduct) const
{
  return FAllowNonNorvelt || SameText(AProduct.Manufacturer(), "Norvelt");
}

void TCCPerformanceDB::ReadProductRecord(TReader& R, TCCComponent& AProduct, bool IsCondUnit)
{
  AProduct.SetManufacturer(R.Text("Manufacturer", "Norvelt"));
  AProduct.SetModel_Number(R.Text("Model_Number"));
  AProduct.SetProductFamily(R.Text("Type"));
  const std::string ID = R.Text("Descriptive_text");
  AProduct.SetProductID(ID.empty() ? AProduct.Model_Number() : ID);
  R.SetSubject("product", AProduct.ProductID());
  // The enumerations have an integer base: codes beyond their members are kept and take the
  // branches for "any other" value.
  AProduct.SetCompressorType(static_cast<TCompressorType>(R.Int("CompressorType", 0)));
  AProduct.SetBrandName(R.Text("BrandName"));
  AProduct.SetRefrigerant(R.Text("Refrigerant"));
  AProduct.SetFrequency(R.Int("Freq", 0));
  AProduct.SetDLLP(R.Int("DLLP", 0));
  AProduct.SetCapacityControl(static_cast<TCapacityControl>(R.Int("CapacityControl", 0)));
  AProduct.SetEconomizer(R.Flag("Economizer"));
  AProduct.SetLiquidInjection(R.Flag("LiquidInjection"));
  AProduct.SetCompressorConfig(static_cast<TCompressorConfiguration>(R.Int("Configuration", 0)));
  AProduct.SetApprovalStandard(R.Text("Approval_standard"));
  AProduct.SetMainCoefficientDBStr(R.Text("MainCoefficient"));
  AProduct.SetAddCoefficientDBStr(R.Text("AddCoefficient"));
  AProduct.SetEcoCoefficientDBStr(R.Text("EcoCoefficient"));
  if (Trim(AProduct.EcoCoefficientDBStr()).empty())
    AProduct.SetEconomizer(false);
  AProduct.SetLICoefficientDBStr(R.Text("LICoefficient"));
  if (Trim(AProduct.LICoefficientDBStr()).empty())
    AProduct.SetLiquidInjection(false);
  AProduct.SetRatingCondDBStr(R.Text("RatingConditions"));
  AProduct.SetHeatingPoly(R.Flag("HeatingPoly"));
  AProduct.SetEco_Inj_Coef(R.Float("Eco_Inj_Coef", DefaultEco_Inj_Coef));
  TPolyCorrectionFactors Factors;
  Factors.A_corr = R.Float("A_corr", 1.0);
  Factors.I_corr = R.Float("I_corr", 1.0);
  Factors.M_corr = R.Float("M_corr", 1.0);
  Factors.P_corr = R.Float("P_corr", 1.0);
  Factors.Q_corr = R.Float("Q_corr", 1.0);
  Factors.T_corr = R.Float("T_corr", 1.0);
  AProduct.SetCorrectionFactors(Factors);
  AProduct.SetPerformanceDataStatus(static_cast<TPerformanceDataStatus>(R.Int("Status", 0)));
  AProduct.SetProductStatus(R.Int("Frigonta_filter", 0) == 1 ? psActive : psDiscontinued);
  auto* Unit = IsCondUnit ? dynamic_cast<TCondensingUnitModel*>(&AProduct) : nullptr;
  if (Unit != nullptr) {
    Unit->SetCalcAWEF(R.Flag("CalcAWEF"));
    Unit->SetAWEFAppl(static_cast<TAWEFApplication>(R.Int("AWEFAppl", 0)));
  }
  // No text, "All" and "N" name no country: the product (a new one) keeps its empty list and makes
  // none.
  const std::string Countries = Trim(R.Text("Countries"));
  if (!Countries.empty() && !SameText(Countries, "All") && !SameText(Countries, "N"))
    SplitCommaList(Countries, AProduct.Countries());
  SplitCommaList(R.Text("CodeNumbers"), AProduct.CodeNumbers());
  AProduct.SetNeedPassword(R.Flag("NeedPassword"));

  // Credentials are never quoted in a message.
  TStringList Users;
  TStringList Passwords;
  SplitCommaList(R.Text("User"), Users);
  SplitCommaList(R.Text("Password"), Passwords);
  if (Passwords.Count() < Users.Count())
    R.Fail("Password",
           "the list has " + IntToStr(Passwords.Count()) + " items for " + IntToStr(Users.Count()) + " users");
  for (int I = 0; I < Users.Count(); ++I)
    AProduct.UserNameAndPassword().Add(Users[I], Passwords[I]);

  if (Unit != nullptr) {
    Unit->SetRange(R.Text("ProductRange"));
    Unit->SetVersion(R.Text("ProductVersion"));
    TProductRangeList& Ranges = *FCondUnitRangeAndVersion;
    if (Users.Count() == 0)
      Unit->SetRangeIdx(Ranges.Add(Unit->Range(), Unit->Version(), "", ""));
    for (int I = 0; I < Users.Count(); ++I)
      Unit->SetRangeIdx(Ranges.Add(Unit->Range(), Unit->Version(), Users[I], Passwords[I]));
  }
}

void TCCPerformanceDB::IndexCodeNumbers(TCCComponent& AProduct, TCodeNumberIndex& AIndex)
{
  for (const std::string& CodeNumber : AProduct.CodeNumbers())
    AIndex.try_emplace(CodeNumber, false).first->second.Add(&AProduct);
}

void TCCPerformanceDB::ReadCompressors(TReader& R)
{
  R.Start("Compressors");
  while (R.Next()) {
    auto Compressor = std::make_unique<TCompressorModel>();
    ReadProductRecord(R, *Compressor, false);
    if (!ManufacturerAllowed(*Compressor))
      continue;
    Compressor->SetApplications(IntToCompApplications(R.Int("Applications", 0)));
    Compressor->SetCrankcaseHeaterPower(R.Float("DefaultHeaterPower", 0));
    const TCompApplicationSet Applications = Compressor->Applications();
    if (Applications.Contains(caRefrigerationHT) || Applications.Contains(caRefrigerationMT) ||
        Applications.Contains(caRefrigerationLT) || Applications.Contains(caAirConditioning))
      FCoolRefrigerants.Add(Compressor->Refrigerant());
    if (Applications.Contains(caHeating))
      FHeatRefrigerants.Add(Compressor->Refrigerant());
    Compressor->UpdatePowerSupply();
    IndexCodeNumbers(*Compressor, FCodeNumCompressors);
    FAllCompressors->Add(std::move(Compressor));
    FSourceRows[FAllCompressors.get()].Add(*FAllCompressors, R.Row());
  }
}

void TCCPerformanceDB::ReadCUFamilies(TReader& R)
{
  R.Start("CUFamilies");
  while (R.Next()) {
    auto Range = std::make_unique<TProductRange>();
    Range->SetRange(R.Text("Name"));
    Range->SetSortOrder(R.Int("SortOrder", 0));
    FCondUnitRangeAndVersion->Add(std::move(Range));
  }
}

void TCCPerformanceDB::ReadCondensingUnits(TReader& R)
{
  R.Start("CondensingUnits");
  while (R.Next()) {
    auto Unit = std::make_unique<TCondensingUnitModel>();
    ReadProductRecord(R, *Unit, true);
    if (!ManufacturerAllowed(*Unit))
      continue;
    Unit->SetCompressorModel(R.Text("CompressorModel"));
    Unit->SetApplications(IntToCondApplications(R.Int("Applications", 0)));
    Unit->SetEcodesignCondition(StrToEcodesignCondition(R.Text("EcodesignCond")));
    Unit->SetNumFans(R.Int("NumFans", 0));
    Unit->SetFanPhases(R.Int("FanPhases", 0));
    Unit->SetFanPower(R.Float("FanPower", 0));
    Unit->SetFanCurrent(R.Float("FanCurrent", 0));
    TUA_polynomial UA{};
    UA[0] = R.Float("UAValue", 0);
    Unit->SetUA_poly(UA);
    Unit->SetUAEquation(0);
    Unit->SetUA_CondMiddle(SameText(R.Text("UAMidPoint"), "TRUE"));
    SplitCommaList(R.Text("Regions"), Unit->Regions());
    Unit->UpdatePowerSupply();

    TCCComponent* Kept = nullptr;
    TCCProductList* KeptIn = nullptr;
    if (Unit->TranscriticalCondensingUnit()) {
      auto CO2Unit = std::make_unique<TCO2CondensingUnitModel>();
      CO2Unit->Assign(*Unit);
      CO2Unit->SetCapacityControl(ccSelectableSpeed);
      // The copy leaves the range position out; the unit keeps the one it was read with.
      CO2Unit->SetRangeIdx(Unit->RangeIdx());
      Kept = CO2Unit.get();
      KeptIn = FAllCO2CondUnits.get();
      FAllCO2CondUnits->Add(std::move(CO2Unit));
    } else {
      FCURefrigerants.Add(Unit->Refrigerant());
      Kept = Unit.get();
      KeptIn = FAllCondUnits.get();
      FAllCondUnits->Add(std::move(Unit));
    }
    FSourceRows[KeptIn].Add(*KeptIn, R.Row());
    IndexCodeNumbers(*Kept, FCodeNumCondUnits);
  }
  FCondUnitRangeAndVersion->SortRange();
}

void TCCPerformanceDB::ReadFamilyCodes(TReader& R)
{
  R.Start("FamilyCodes");
  FFamilyCodes->Clear();
  while (R.Next()) {
    auto Code = std::make_unique<TFamilyCode>();
    Code->Code = R.Int("Code", 0);
    Code->Description = R.Text("Description");
    FFamilyCodes->Add(std::move(Code));
  }
}

void TCCPerformanceDB::ReadEnvelopes(TReader& R)
{
  R.Start("Envelopes");
  FNewEnvelopes->Clear();
  const int Points = std::max(0, (R.FieldCount() - 3) / 2);
  std::vector<std::pair<std::string, std::string>> Columns;
  for (int I = 0; I < Points; ++I)
    Columns.emplace_back("TX_" + IntToStr(I), "TY_" + IntToStr(I));
  while (R.Next()) {
    auto Curve = std::make_unique<TEnvelopeCurve>();
    Curve->SetEnvelopeID(R.Int("EnvelopeID", 0));
    R.SetSubject("envelope", IntToStr(Curve->EnvelopeID()), false);
    Curve->SetEnvelopeType(StrToEnvelopeType(R.Text("EnvelopeType")));
    Curve->SetEnvelopeValue(R.Float("EnvelopeValue", 0));
    // Missing or empty point columns read as absolute zero, which the polygon does not take.
    for (const auto& [TX, TY] : Columns)
      Curve->Add(R.Float(TX, -Kelvin), R.Float(TY, -Kelvin), true);
    FNewEnvelopes->AddOwned(std::move(Curve));
  }
}

void TCCPerformanceDB::ReadLimits(TReader& R)
{
  R.Start("Limits");
  TStringList IDs;
  const auto AddPoints = [&R](TEnvelopeCurve& Curve, const char* Prefix, int Count, bool NewEnvelope) {
    for (int I = 0; I < Count; ++I) {
      const std::string Point = Prefix + IntToStr(I);
      Curve.Add(R.Float(Point + "e", 0), R.Float(Point + "c", 0), NewEnvelope);
    }
  };
  while (R.Next()) {
    auto Envelope = std::make_unique<TCompressorEnvelope>();
    Envelope->SetRefrigerant(R.Text("Refrigerant"));
    Envelope->SetEnvelopeName(R.Text("Application"));
    R.SetSubject("envelope", Envelope->Refrigerant() + "," + Envelope->EnvelopeName());
    Envelope->SetDTscMax(R.Float("ScMax", 20));
    Envelope->SetDTshMax(R.Float("ShMax", 0));
    Envelope->SetDTshValid(std::fabs(Envelope->DTshMax()) > 1e-12);
    Envelope->SetTsucMax(R.Float("RgtMax", 0));
    Envelope->SetTsucValid(std::fabs(Envelope->TsucMax()) > 1e-12);
    Envelope->SetDTshTol(R.Float("ShTol", 0));
    Envelope->SetTcTol(R.Float("ScTol", 0));
    Envelope->SetDTshFCurve(R.Float("ShF", 0));
    Envelope->SetDTshHcurve(R.Float("ShH", 0));
    Envelope->SetTSucHCurve(R.Float("RgtH", 0));
    Envelope->SetDTshHSpecified(std::fabs(Envelope->TSucHCurve()) <= 1e-12);
    Envelope->SetLowHighLimit(
      {R.Float("TxLow", 0), R.Float("TyLow", NoValue), R.Float("TxHigh", 0), R.Float("TyHigh", NoValue)});
    Envelope->SetMinMaxLimit(
      {R.Float("TxMin", 0), R.Float("TyMin", NoValue), R.Float("TxMax", 0), R.Float("TyMax", NoValue)});
    Envelope->SetUseNewEnvelope(R.Flag("UseEnvelopes"));
    const bool NewEnvelope = Envelope->UseNewEnvelope();
    Envelope->Kcurve().Add(R.Float("K1e", 0), R.Float("K1c", 0), NewEnvelope);
    Envelope->Kcurve().Add(R.Float("K2e", 0), R.Float("K2c", 0), NewEnvelope);
    Envelope->Kcurve().Sort();
    AddPoints(Envelope->Fcurve(), "F", 7, NewEnvelope);
    AddPoints(Envelope->Hcurve(), "H", 5, NewEnvelope);
    Envelope->SetDLLR(R.Int("DLLR", -2));
    Envelope->SetDLLF(R.Int("DLLF", -2));
    Envelope->SetMode(R.Int("Mode", -2));
    Envelope->SetHR(R.Float("HR", 1.0));
    if (Envelope->UseNewEnvelope()) {
      Envelope->NewEnvelopes().Clear();
      SplitCommaList(R.Text("Envelopes"), IDs);
      for (const std::string& Item : IDs) {
        int ID = 0;
        if (!TryStrToInt(Item, ID))
          R.Fail("Envelopes", "item " + Quoted(Item) + " is not an integer");
        const int Index = FNewEnvelopes->IndexOfID(ID);
        if (Index < 0)
          R.Fail("Envelopes", "envelope " + IntToStr(ID) + " is not in table \"Envelopes\"");
        // Shared: the polygon belongs to the catalogue's polygon list.
        Envelope->NewEnvelopes().Add(&FNewEnvelopes->Items(Index));
      }
      if (IDs.Count() == 0)
        Envelope->SetUseNewEnvelope(false);
    }
    FEnvelopes->Add(std::move(Envelope));
  }
}

void TCCPerformanceDB::ReadRefrigerantCodes(TReader& R)
{
  R.Start("RefrigerantCodes");
  FRefrigerantCodes->Clear();
  while (R.Next()) {
    auto Code = std::make_unique<TRefrigerantCode>();
    Code->Refrigerant = R.Text("Refrigerant");
    Code->CompApplSet = IntToCompApplications(R.Int("Application_comp", 0));
    Code->CondApplSet = IntToCondApplications(R.Int("Application_cond", 0));
    const std::string RNumber = Code->Refrigerant;
    const TCompApplicationSet Comp = Code->CompApplSet;
    const TCondApplicationSet Cond = Code->CondApplSet;
    FRefrigerantCodes->Add(std::move(Code));

    const bool ForCompressors = FCoolRefrigerants.IndexOf(RNumber) >= 0 || FHeatRefrigerants.IndexOf(RNumber) >= 0;
    for (TCompApplication A : {caRefrigerationMT, caRefrigerationLT, caHeating, caAirConditioning, caRefrigerationHT})
      if (Comp.Contains(A) && ForCompressors)
        FRefrigComp[A]->Add(TNorveltRefrigerant::Create(RNumber));
    // CO2 units have no refrigerant choice: they are made for R744 alone.
    const bool ForUnits = FCURefrigerants.IndexOf(RNumber) >= 0 && RNumber != "R744";
    for (TCondApplication A : {caCondUnitMT, caCondUnitLT, caCondUnitUniversal})
      if (Cond.Contains(A) && ForUnits)
        FRefrigCond[A]->Add(TNorveltRefrigerant::Create(RNumber));
  }
}

void TCCPerformanceDB::ReadDLLPValues(TReader& R)
{
  R.Start("DLLPValues");
  FDLLPValues->Clear();
  while (R.Next()) {
    auto Value = std::make_unique<TDLLPValue>();
    Value->SetDLLP(R.Int("DLLP", 0));
    Value->Setf50(R.XField("50Hz"));
    Value->Setf60(R.XField("60Hz"));
    Value->SetUNL_DC(R.Int("UNLDC", 0));
    Value->SetUNH_DC(R.Int("UNHDC", 0));
    Value->SetUNL_50(R.Int("UNL50", 0));
    Value->SetUNH_50(R.Int("UNH50", 0));
    Value->SetUNL_60(R.Int("UNL60", 0));
    Value->SetUNH_60(R.Int("UNH60", 0));
    Value->SetPhase(R.Int("Phase", 0));
    FDLLPValues->Add(std::move(Value));
  }
}

// ---- capacity steps -------------------------------------------------------------------------------

namespace {

// The first two parts of a step item split as a strict ";" list; false when it has fewer. An item
// without quotes, the usual one, is cut at its semicolons.
bool StepItemParts(const std::string& Item, std::string& Sequence, std::string& Link)
{
  if (Item.find('"') != std::string::npos) {
    TStringList Parts;
    SplitStrictList(Item, ';', Parts);
    if (Parts.Count() < 2)
      return false;
    Sequence = Parts[0];
    Link = Parts[1];
    return true;
  }
  const std::size_t First = Item.find(';');
  if (First == std::string::npos)
    return false;
  const std::size_t Second = Item.find(';', First + 1);
  Sequence.assign(Item, 0, First);
  Link.assign(Item, First + 1, Second == std::string::npos ? std::string::npos : Second - First - 1);
  return true;
}

}  // namespace

bool TCCPerformanceDB::AddCapacityStep(const std::string& Item, const std::string& RatingCondition,
                                       TCapacityStepList& Steps, TCapacityStepKind Kind, const TBuildSource& Source)
{
  std::string SequenceText;
  std::string Link;
  if (!StepItemParts(Item, SequenceText, Link))
    Source.Fail("step item " + Quoted(Item) + " has no \";\"");
  int Sequence = 0;
  if (!TryStrToInt(SequenceText, Sequence))
    Source.Fail("step item " + Quoted(Item) + ": " + Quoted(SequenceText) + " is not an integer");
  const auto Set = FSetsBySequence.find(Sequence);
  const auto Envelope = FEnvelopesByLink.find(UpperCase(Link));
  if (Set == FSetsBySequence.end() || Envelope == FEnvelopesByLink.end())
    return false;
  auto Step = std::make_unique<TCapacityStep>();
  Step->CoeffLimit().SetCoeff(Set->second);
  Step->CoeffLimit().SetLimit(Envelope->second);
  Step->CoeffLimit().SetRatingCondition(RatingCondition);
  Step->SetStepKind(Kind);
  Steps.Add(std::move(Step));
  return true;
}

void TCCPerformanceDB::BuildCapacitySteps(TCCProductList& Products, bool IsCondUnit)
{
  const char* Table = IsCondUnit ? "CondensingUnits" : "Compressors";
  TStringList Items;
  TStringList Ratings;
  TStringList AddItems;
  TStringList AddSteps;
  const TSourceRows& Rows = FSourceRows[&Products];
  for (int P = Products.Count() - 1; P >= 0; --P) {
    TCCComponent& Product = Products.Items(P);
    TBuildSource Source{FDatabaseFileName, Table, Rows.Of(P), Product.ProductID(), "MainCoefficient"};
    bool Ok = true;
    const auto AddItemsTo = [&](const TStringList& List, TCapacityStepList& Steps, TCapacityStepKind Kind,
                                const TStringList* RatingConditions) {
      for (int I = 0; I < List.Count() && Ok; ++I)
        Ok = AddCapacityStep(List[I], RatingConditions != nullptr ? (*RatingConditions)[I] : std::string(), Steps, Kind,
                             Source);
    };
    const auto AddToPack = [&](std::unique_ptr<TCompressor> Compressor) {
      try {
        Product.AddCompressor(std::move(Compressor));
      } catch (const ECapacityStepError& E) {
        Source.Fail(E.what());
      }
    };

    auto Lead = std::make_unique<TCompressor>();
    SplitCommaList(Product.MainCoefficientDBStr(), Items);
    SplitCommaList(Product.RatingCondDBStr(), Ratings);
    AddItemsTo(Items, Lead->CapacitySteps(cskMain), cskMain, Items.Count() == Ratings.Count() ? &Ratings : nullptr);
    if (Product.Economizer()) {
      Source.Column = "EcoCoefficient";
      SplitCommaList(Product.EcoCoefficientDBStr(), Items);
      AddItemsTo(Items, Lead->CapacitySteps(cskEconomizer), cskEconomizer, nullptr);
    }
    if (Product.LiquidInjection()) {
      Source.Column = "LICoefficient";
      SplitCommaList(Product.LICoefficientDBStr(), Items);
      AddItemsTo(Items, Lead->CapacitySteps(cskLiquidInjection), cskLiquidInjection, nullptr);
    }
    Lead->SetHeatingPoly(Product.HeatingPoly());
    Lead->SetEco_Inj_Coef(Product.Eco_Inj_Coef());
    Lead->SetPowerSupply(Product.PowerSupply());
    Lead->SetCapacityControl(Product.CapacityControl());
    AddToPack(std::move(Lead));

    // Each item is the step list of one further fixed-speed compressor; its steps are main steps,
    // whatever kind the lead's lists ended with.
    Source.Column = "AddCoefficient";
    SplitCommaList(Product.AddCoefficientDBStr(), AddItems);
    for (const std::string& AddItem : AddItems) {
      auto Further = std::make_unique<TCompressor>();
      SplitCommaList(AddItem, AddSteps);
      AddItemsTo(AddSteps, Further->CapacitySteps(cskMain), cskMain, nullptr);
      Further->SetHeatingPoly(Product.HeatingPoly());
      Further->SetEco_Inj_Coef(Product.Eco_Inj_Coef());
      Further->SetPowerSupply(Product.PowerSupply());
      Further->SetCapacityControl(ccFixedSpeed);
      AddToPack(std::move(Further));
    }

    if (!Ok) {
      FCompNoCoef->Add(Products.Extract(P));
      continue;
    }
    if (!IsCondUnit) {
      Product.SetPowerCode(FAllPowerCodes->SetUsedByCompressor(Product.DLLP(), Product.Frequency()));
      FCompressors[Product.PowerSupply()]->Add(&Product);
    } else {
      Product.SetPowerCode(FAllPowerCodes->SetUsedByCondUnit(Product.DLLP(), Product.Frequency()));
      const auto* Unit = dynamic_cast<const TCondensingUnitModel*>(&Product);
      if (Unit == nullptr || !Unit->TranscriticalCondensingUnit())
        FCondUnits[Product.PowerSupply()]->Add(&Product);
    }
  }
}

// ---- queries --------------------------------------------------------------------------------------

TNorveltRefrigerantList& TCCPerformanceDB::GetRefrigCond(TCondApplication Index) const
{
  if (Index < caCondUnitMT || Index > caCondUnitUniversal)
    throw std::out_of_range("Condensing units have no refrigerant list for application " + IntToStr(Index));
  return *FRefrigCond[Index];
}

void TCCPerformanceDB::AlignRefrigerantList(TNorveltRefrigerantList& AList, const TNorveltRefrigerantList& MasterList)
{
  for (const auto& Entry : AList) {
    const int Index = MasterList.IndexOfRNum(Entry->RNumber());
    if (Index >= 0)
      Entry->Assign(MasterList.Items(Index));
    Entry->SetAllowed(Index >= 0);
  }
  AList.Sort();
}

void TCCPerformanceDB::AlignWithMaster(const TNorveltRefrigerantList& MasterList, bool ForceAlign)
{
  if (!ForceAlign && FMasterAligned)
    return;
  FMasterAligned = true;
  for (const auto& List : FRefrigComp)
    AlignRefrigerantList(*List, MasterList);
  for (const auto& List : FRefrigCond)
    AlignRefrigerantList(*List, MasterList);
}

std::string TCCPerformanceDB::PowerCodeText(int WorkingFrequency, int DLLP, bool IncFreq, bool ASERCOM) const
{
  int F = WorkingFrequency;
  if (F != 0 && F != 50 && F != 60)
    F = DLLP == 13 ? 60 : 50;
  std::string Text;
  for (int I = 0; I < FAllPowerCodes->Count(); ++I) {
    const TPowerCode& Code = FAllPowerCodes->Items(I);
    if (Code.Frequency() == F && Code.DLLPList().Contains(DLLP)) {
      Text = ASERCOM ? Code.ASERCOMStringRepresentation() : Code.StringRepresentation();
      break;
    }
  }
  if (IncFreq) {
    if (F != 0)
      Text += ASERCOM ? "/" + IntToStr(F) : ". " + IntToStr(F) + " Hz";
    else
      Text += ASERCOM ? "/DC" : ". DC";
  }
  return Text;
}

std::string TCCPerformanceDB::PowerToCodeStr(int WorkingFrequency, int DLLP, bool IncFreq) const
{
  return PowerCodeText(WorkingFrequency, DLLP, IncFreq, false);
}

std::string TCCPerformanceDB::ASERCOMPowerToCodeStr(int WorkingFrequency, int DLLP, bool IncFreq) const
{
  return PowerCodeText(WorkingFrequency, DLLP, IncFreq, true);
}

bool TCCPerformanceDB::CondUnitHasDC() const
{
  for (int I = 0; I < FAllPowerCodes->Count(); ++I)
    if (FAllPowerCodes->Items(I).UsedByCondUnits() && FAllPowerCodes->Items(I).Frequency() == 0)
      return true;
  return false;
}

void TCCPerformanceDB::ClearCatalogue()
{
  for (auto& List : FCompressors)
    List->Clear();
  for (auto& List : FCondUnits)
    List->Clear();
  FCodeNumCompressors.clear();
  FCodeNumCondUnits.clear();
  FAllCompressors->Clear();
  FAllCondUnits->Clear();
  FAllCO2CondUnits->Clear();
  FCompNoCoef->Clear();
  FPolynomials->Clear();
  FPolyNoEnv->Clear();
  FEnvelopes->Clear();
  FNewEnvelopes->Clear();
  FCondUnitRangeAndVersion->Clear();
}

TCCPerformanceDB& GetCCPerformanceDB()
{
  static TCCPerformanceDB Catalogue;
  return Catalogue;
}

}  // namespace trellisor
