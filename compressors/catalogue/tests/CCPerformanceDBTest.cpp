/*
 * Loads small catalogue databases into TCCPerformanceDB and checks what comes out: filing of
 * products, links between objects, converted values and error messages. The fixture tests share
 * one path, in which the database is built, the load is started and CompressorsLoaded waits for
 * the loading thread before anything is read. The later tests build their own file, often changed
 * by an SQL statement or locked with a key, to see how a load fails. Two text splitters, on which
 * the step columns rest, are tested first without a database. Expected positions and counts follow
 * the rows of the shared fixture script, so a change there reaches many tests at once.
 */
#include "compressors/catalogue/CCPerformanceDB.h"

#include "compressors/products/CompressorModel.h"
#include "compressors/products/CondensingUnitModel.h"
#include "foundation/system/DatabaseAccessSettings.h"
#include "compressors/tests/CCPerformanceDBTestSupport.h"
#include "foundation/system/Folders.h"
#include "platform/FileBytes.h"
#include "platform/tests/OrdinaryUser.h"
#include "platform/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

namespace trellisor {

namespace {

// Copies the list into a vector, which GoogleTest can compare and print as a whole.
std::vector<std::string> Items(const TStringList& List) { return std::vector<std::string>(List.begin(), List.end()); }

// ---- list splitters -------------------------------------------------------------------------------

struct TSplitCase
{
  const char* Name;
  std::string Text;
  std::vector<std::string> Items;
};

class CommaListTest : public testing::TestWithParam<TSplitCase>
{
};

TEST_P(CommaListTest, Splits)
{
  TStringList List;
  // The old item shows that the splitter replaces the contents of the list; the case with an empty
  // text must lose it too.
  List.Add("left over");
  SplitCommaList(GetParam().Text, List);
  EXPECT_EQ(Items(List), GetParam().Items);
}

// An empty text has no items, but "a," has two, the second empty. In the two-level case the outer
// quotes hold the steps of one compressor together and doubled quotes shrink to single ones, so
// the first item can be split again into "1;R,MT" and "2;R,MT".
INSTANTIATE_TEST_SUITE_P(
  Texts, CommaListTest,
  testing::Values(TSplitCase{"Empty", "", {}}, TSplitCase{"Plain", "a,b", {"a", "b"}},
                  TSplitCase{"BlanksAroundItems", "  a ,  b ", {"a", "b"}},
                  TSplitCase{"BlankSeparates", "a b", {"a", "b"}},
                  TSplitCase{"QuotedCommaAndBlank", "\"x, y\",z", {"x, y", "z"}},
                  TSplitCase{"DoubledQuote", "\"say \"\"hi\"\"\",q", {"say \"hi\"", "q"}},
                  TSplitCase{"TwoCommas", "a,,b", {"a", "", "b"}}, TSplitCase{"TrailingComma", "a,", {"a", ""}},
                  TSplitCase{"StepItem", "\"21;R404A,MT\", \"22;R404A,MT\"", {"21;R404A,MT", "22;R404A,MT"}},
                  TSplitCase{"TwoLevels",
                             "\"\"\"1;R,MT\"\",\"\"2;R,MT\"\"\",\"\"\"3;R,MT\"\"\"",
                             {"\"1;R,MT\",\"2;R,MT\"", "\"3;R,MT\""}}),
  [](const testing::TestParamInfo<TSplitCase>& Info) { return Info.param.Name; });

class StrictListTest : public testing::TestWithParam<TSplitCase>
{
};

TEST_P(StrictListTest, Splits)
{
  TStringList List;
  SplitStrictList(GetParam().Text, ';', List);
  EXPECT_EQ(Items(List), GetParam().Items);
}

// Here the delimiter alone separates. "21;R404A,MT" therefore keeps its comma and gives two parts,
// and blanks remain part of an item, which matters when a part is used as a look-up name.
INSTANTIATE_TEST_SUITE_P(Texts, StrictListTest,
                         testing::Values(TSplitCase{"Empty", "", {}}, TSplitCase{"Plain", "3;4", {"3", "4"}},
                                         TSplitCase{"BlanksStay", " 3 ; 4", {" 3 ", " 4"}},
                                         TSplitCase{"CommaStays", "21;R404A,MT", {"21", "R404A,MT"}},
                                         TSplitCase{"TrailingDelimiter", "3;", {"3", ""}},
                                         TSplitCase{"QuotesGroup", "\"a;b\";c", {"a;b", "c"}}),
                         [](const testing::TestParamInfo<TSplitCase>& Info) { return Info.param.Name; });

// ---- the test catalogue ---------------------------------------------------------------------------

class CCPerformanceDBTest : public testing::Test
{
protected:
  // Builds and loads a fresh catalogue for each test, so a test may change its copy without
  // touching the others.
  void SetUp() override
  {
    BuildFixture(File);
    DB = StartLoad(File);
    // The load runs on another thread. This call waits for it, and without it the tests would read
    // lists that are still being filled.
    ASSERT_TRUE(DB->CompressorsLoaded());
  }

  // Finds a kept compressor by its product ID. EXPECT is used because the ASSERT macros need a
  // function returning void; the message names the ID that was not found.
  TCCComponent& Compressor(const std::string& ID) const
  {
    const int Index = DB->AllCompressors().IndexOfProductID(ID);
    EXPECT_GE(Index, 0) << ID;
    return DB->AllCompressors().Items(Index);
  }
  TCondensingUnitModel& Unit(const std::string& ID) const
  {
    const int Index = DB->AllCondunits().IndexOfProductID(ID);
    EXPECT_GE(Index, 0) << ID;
    // A cast of a reference raises std::bad_cast for a product of the wrong class, which fails the
    // test.
    return dynamic_cast<TCondensingUnitModel&>(DB->AllCondunits().Items(Index));
  }
  // Keeps the order of the list, so the comparisons check the order of filing as well as the
  // membership.
  static std::vector<std::string> IDs(const TCCProductList& List)
  {
    std::vector<std::string> Result;
    for (int I = 0; I < List.Count(); ++I)
      Result.push_back(List.Items(I).ProductID());
    return Result;
  }
  static std::vector<std::string> RNumbers(const TNorveltRefrigerantList& List)
  {
    std::vector<std::string> Result;
    for (const auto& R : List)
      Result.push_back(R->RNumber());
    return Result;
  }

  // The order of these members matters: File is made from Folder, and DB is destroyed first,
  // before the folder object goes.
  TTempFolder Folder;
  std::string File = Folder.File("CCPerformanceDB.db3");
  std::unique_ptr<TCCPerformanceDB> DB;
};

TEST_F(CCPerformanceDBTest, ProductsAreFiledAsTheScriptSays)
{
  // Otherco's compressor is dropped; the product with the unknown step goes aside.
  EXPECT_EQ(IDs(DB->AllCompressors()), (std::vector<std::string>{"Pumo 20", "Spira 30 VS", "Pumo 40 E", "Pumo 45 LI",
                                                                 "Pumo 50 X", "PU70-4", "Pumo 80 P", "Spira 12 H"}));
  EXPECT_EQ(IDs(DB->CompNoCoef()), std::vector<std::string>{"Pumo 60 Q"});
  EXPECT_EQ(IDs(DB->AllCondunits()), (std::vector<std::string>{"Frisk 10", "Frisk 12", "Fro 3"}));
  EXPECT_EQ(IDs(DB->AllCO2Condunits()), std::vector<std::string>{"Glacio 5 CO2"});

  // The lists by supply run against the reading order: "Pumo 20" is first among all compressors
  // and last here.
  EXPECT_EQ(IDs(DB->GetCompressors(ps50Hz)),
            (std::vector<std::string>{"Spira 12 H", "Pumo 80 P", "Pumo 50 X", "Pumo 45 LI", "Pumo 40 E", "Pumo 20"}));
  EXPECT_EQ(IDs(DB->GetCompressors(ps60Hz)), std::vector<std::string>{"PU70-4"});
  EXPECT_EQ(IDs(DB->GetCompressors(psDC)), std::vector<std::string>{"Spira 30 VS"});
  // Six compressors at 50 Hz, one at 60 Hz and one on direct current make up the eight kept ones,
  // so nothing is left for these two supplies.
  EXPECT_EQ(DB->GetCompressors(psVSD).Count() + DB->GetCompressors(psUndefined).Count(), 0);
  EXPECT_EQ(IDs(DB->GetCondUnits(ps50Hz)), (std::vector<std::string>{"Frisk 12", "Frisk 10"}));
  EXPECT_EQ(IDs(DB->GetCondUnits(ps60Hz)), std::vector<std::string>{"Fro 3"});
  // The CO2 unit is not filed by supply, so this list stays empty even though CondUnitHasDC
  // answers true.
  EXPECT_EQ(DB->GetCondUnits(psDC).Count(), 0);

  // These totals must be adjusted when a row is added to or taken from the fixture.
  EXPECT_EQ(DB->Polynomials().Count(), 13);
  EXPECT_EQ(DB->AllPowerCodes().Count(), 5);
  EXPECT_EQ(DB->Envelopes().Count(), 6);
  EXPECT_EQ(DB->NewEnvelopes().Count(), 3);
  EXPECT_EQ(DB->FamilyCodes().Count(), 3);
  EXPECT_EQ(DB->RefrigerantCodes().Count(), 6);
  EXPECT_EQ(DB->DLLPValues().Count(), 3);
  EXPECT_EQ(DB->CompressorRatings().RatingCount(), 3);
  EXPECT_EQ(DB->CondUnitRatings().RatingCount(), 2);
  EXPECT_EQ(DB->PolyNoEnv().Count(), 0);
}

// Reads columns that compressors and units have in common, including the values that stand in when
// a column is missing or a field is blank.
TEST_F(CCPerformanceDBTest, SharedProductColumns)
{
  const TCCComponent& P20 = Compressor("Pumo 20");
  EXPECT_EQ(P20.Model_Number(), "PU20-4");
  EXPECT_EQ(P20.ProductFamily(), "Pumo");
  EXPECT_EQ(P20.Refrigerant(), "R404A");
  EXPECT_EQ(P20.Frequency(), 50);
  EXPECT_EQ(P20.DLLP(), 3);
  EXPECT_EQ(P20.PowerSupply(), ps50Hz);
  EXPECT_EQ(P20.ProductStatus(), psActive);
  EXPECT_EQ(P20.ApprovalStandard(), "EN 60335-2-34");
  EXPECT_EQ(Items(P20.CodeNumbers()), (std::vector<std::string>{"4100101", "4100102"}));
  EXPECT_EQ(P20.Countries().Count(), 0);
  EXPECT_DOUBLE_EQ(P20.CorrectionFactors().Q_corr, 1.05);
  EXPECT_DOUBLE_EQ(P20.CorrectionFactors().A_corr, 1.0);
  // No Eco_Inj_Coef column in the table.
  EXPECT_DOUBLE_EQ(P20.Eco_Inj_Coef(), 1.45);
  // The applications and the heater power are read through the compressor class, since the helper
  // returns the common base.
  EXPECT_EQ(dynamic_cast<const TCompressorModel&>(P20).Applications(),
            (TCompApplicationSet{caRefrigerationMT, caRefrigerationLT}));
  EXPECT_DOUBLE_EQ(dynamic_cast<const TCompressorModel&>(P20).CrankcaseHeaterPower(), 40);

  // Manufacturer in capitals stays; a NULL one is Norvelt; an empty ID is the model number.
  EXPECT_EQ(Compressor("Spira 30 VS").Manufacturer(), "NORVELT");
  EXPECT_EQ(Compressor("PU70-4").Manufacturer(), "Norvelt");
  // The spelling of the table is kept, with no change of letter case and no sorting.
  EXPECT_EQ(Items(Compressor("Spira 30 VS").Countries()), (std::vector<std::string>{"de", "FR"}));
  EXPECT_EQ(Compressor("Pumo 40 E").Countries().Count(), 0);
  EXPECT_EQ(Compressor("Pumo 45 LI").Countries().Count(), 0);
  EXPECT_EQ(Compressor("Spira 30 VS").CompressorType(), ctScroll);
  EXPECT_EQ(Compressor("Spira 30 VS").CapacityControl(), ccVariableSpeed);
  EXPECT_EQ(Compressor("Pumo 45 LI").CompressorConfig(), ccTandem);
  EXPECT_EQ(Compressor("Pumo 50 X").ProductStatus(), psDiscontinued);
  EXPECT_EQ(Compressor("Pumo 80 P").PerformanceDataStatus(), pdsPreliminary);
  EXPECT_TRUE(Compressor("Spira 12 H").HeatingPoly());

  // A blank economizer or injection list means the product has none.
  EXPECT_FALSE(Compressor("Pumo 50 X").Economizer());
  EXPECT_FALSE(Compressor("Pumo 50 X").LiquidInjection());
  EXPECT_TRUE(Compressor("Pumo 40 E").Economizer());
}

TEST_F(CCPerformanceDBTest, CapacityStepsReferToTheFirstSetOfTheirNumber)
{
  const TCCComponent& P20 = Compressor("Pumo 20");
  ASSERT_EQ(P20.MainCoeffLimitsCount(), 1);
  EXPECT_EQ(P20.MainCoeffLimits(0).Coeff()->Coefficient(), "PU20");
  // Compares addresses: the step must refer to the catalogue's own envelope and not to an equal
  // copy.
  EXPECT_EQ(P20.MainCoeffLimits(0).Limit(), &DB->Envelopes().Items(0));
  EXPECT_EQ(P20.MainCoeffLimits(0).RatingCondition(), "EN 12900| MT | SH 10 K");
  ASSERT_NE(P20.PowerCode(), nullptr);
  EXPECT_EQ(P20.PowerCode(), &DB->AllPowerCodes().Items(0));
  // Linking a product to a power code also marks that code as used by compressors.
  EXPECT_TRUE(DB->AllPowerCodes().Items(0).UsedByCompressors());

  // Steps sorted by speed; two rating conditions for three steps give none; links ignore case.
  const TCCComponent& VS = Compressor("Spira 30 VS");
  ASSERT_EQ(VS.MainCoeffLimitsCount(), 3);
  for (int I = 0; I < 3; ++I) {
    // Sets 11, 12 and 13 must come in this order whatever the order in the column.
    EXPECT_EQ(VS.MainCoeffLimits(I).Coeff()->SequenceNumber(), 11 + I);
    EXPECT_EQ(VS.MainCoeffLimits(I).RatingCondition(), "");
  }
  // The range follows from the steps: the slowest set is for 30 Hz and the fastest for 70 Hz.
  EXPECT_EQ(VS.MinFrequency(), 30);
  EXPECT_EQ(VS.MaxFrequency(), 70);
  EXPECT_EQ(VS.PowerCode(), &DB->AllPowerCodes().Items(2));

  // A compressor with no main steps stays in the normal list and still gets its power code. That
  // differs from a step that names something unknown, which puts the product aside.
  EXPECT_EQ(Compressor("PU70-4").MainCoeffLimitsCount(), 0);
  EXPECT_EQ(Compressor("PU70-4").PowerCode(), &DB->AllPowerCodes().Items(1));

  const TCCComponent& Eco = Compressor("Pumo 40 E");
  EXPECT_EQ(Eco.EconomizerCoeffLimit().Coeff()->SequenceNumber(), 22);
  // The kind stored in the step is checked besides the list it was found in.
  EXPECT_EQ(Eco.Pack().Compressor(0).CapacitySteps(cskEconomizer).Items(0).StepKind(), cskEconomizer);
  EXPECT_TRUE(Eco.ActiveEconomizer());
}

// The main, injection and further-compressor columns are read one after the other. The kind used
// for the injection list must not carry over to the steps of the next compressor.
TEST_F(CCPerformanceDBTest, FurtherCompressorsHaveMainStepsAfterAnInjectionList)
{
  const TCCComponent& LI = Compressor("Pumo 45 LI");
  ASSERT_EQ(LI.Pack().NumCompressors(), 2);
  const TCompressor& Lead = LI.Pack().Compressor(0);
  EXPECT_EQ(Lead.CapacitySteps(cskLiquidInjection).Items(0).StepKind(), cskLiquidInjection);
  // Set 25 belongs to the leading compressor and set 51 to the second, so a mix-up of the two
  // columns would show.
  EXPECT_EQ(Lead.CapacitySteps(cskMain).Items(0).CoeffLimit().Coeff()->SequenceNumber(), 25);
  const TCompressor& Further = LI.Pack().Compressor(1);
  ASSERT_EQ(Further.CapacitySteps(cskMain).Count(), 1);
  EXPECT_EQ(Further.CapacitySteps(cskMain).Items(0).StepKind(), cskMain);
  EXPECT_EQ(Further.CapacitySteps(cskMain).Items(0).CoeffLimit().Coeff()->SequenceNumber(), 51);
  // The injection steps belong to the leading compressor and are not repeated for the second one.
  EXPECT_FALSE(Further.HasStepKind(cskLiquidInjection));
  EXPECT_EQ(Further.CapacityControl(), ccFixedSpeed);
}

// A step whose set or envelope is unknown is no load error. The product moves to CompNoCoef, gets
// no power code and is missing from the lists by supply.
TEST_F(CCPerformanceDBTest, UnresolvedStepPutsTheProductAside)
{
  const TCCComponent& Quiet = DB->CompNoCoef().Items(0);
  EXPECT_EQ(Quiet.PowerCode(), nullptr);
  // The product must be absent under each supply, not only under the one it would have had.
  for (TPowerSupply Supply : {psUndefined, psVSD, ps50Hz, ps60Hz, psDC})
    EXPECT_EQ(DB->GetCompressors(Supply).IndexOfProductID("Pumo 60 Q"), -1);
  // The steps after the unresolved one are not added.
  EXPECT_EQ(Quiet.MainCoeffLimitsCount(), 1);
}

// Reads the columns that condensing units have beyond the shared ones, and the fan values worked
// out from them.
TEST_F(CCPerformanceDBTest, CondensingUnitColumns)
{
  const TCondensingUnitModel& F10 = Unit("Frisk 10");
  // The single UA value becomes the first coefficient, and the next one stays zero.
  EXPECT_EQ(F10.UA_poly()[0], 1500);
  EXPECT_EQ(F10.UA_poly()[1], 0);
  EXPECT_EQ(F10.UAEquation(), 0);
  EXPECT_TRUE(F10.UA_CondMiddle());
  EXPECT_EQ(F10.EcodesignCondition(), ecSH10);
  EXPECT_EQ(Unit("Frisk 12").EcodesignCondition(), ecRGT20);
  EXPECT_EQ(Items(F10.Regions()), (std::vector<std::string>{"EU", "NA"}));
  EXPECT_EQ(F10.NumFans(), 2);
  EXPECT_EQ(F10.FanPhases(), 1);
  EXPECT_DOUBLE_EQ(F10.FanPower(), 150);
  // Single-phase fans on the three-phase supply of DLLP 3: two fans draw one fan's current.
  EXPECT_DOUBLE_EQ(F10.I_fan(), 0.6);
  // Two fans of 150 W each make 300 W; unlike the current, the power does not depend on how the
  // phases are shared.
  EXPECT_DOUBLE_EQ(F10.W_fan(), 300);
  EXPECT_TRUE(F10.CalcAWEF());
  EXPECT_EQ(F10.AWEFAppl(), awefOutdoor);
  EXPECT_EQ(F10.CompressorModel(), "Pumo 20");
  EXPECT_EQ(F10.Applications(), TCondApplicationSet{caCondUnitMT});
  EXPECT_DOUBLE_EQ(F10.Eco_Inj_Coef(), 1.3);
  // No correction-factor columns in the table.
  EXPECT_DOUBLE_EQ(F10.CorrectionFactors().P_corr, 1.0);
  // The unit links to an envelope named "CU", whereas "Pumo 20" uses the one for "R404A,MT".
  EXPECT_EQ(F10.MainCoeffLimits(0).Limit()->EnvelopeName(), "CU");
  EXPECT_EQ(Unit("Fro 3").PowerSupply(), ps60Hz);
}

// A CO2 unit ends up as an object of its own class in its own list. The test makes sure that the
// steps, the code-number index and the range position belong to that final object.
TEST_F(CCPerformanceDBTest, CO2UnitIsKeptAsACopyOfItsOwnClass)
{
  // The pointer cast gives null if the unit was kept as a plain condensing unit, and the next line
  // reports that.
  auto* CO2 = dynamic_cast<TCO2CondensingUnitModel*>(&DB->AllCO2Condunits().Items(0));
  ASSERT_NE(CO2, nullptr);
  EXPECT_EQ(CO2->CapacityControl(), ccSelectableSpeed);
  EXPECT_DOUBLE_EQ(CO2->UA_poly()[0], 2500);
  EXPECT_EQ(CO2->MainCoeffLimits(0).Coeff()->SequenceNumber(), 41);
  // CO2 units stay out of the lists by supply, and the next check shows that their refrigerant is
  // not offered for choosing units either.
  for (TPowerSupply Supply : {psUndefined, psVSD, ps50Hz, ps60Hz, psDC})
    EXPECT_EQ(DB->GetCondUnits(Supply).IndexOfProductID("Glacio 5 CO2"), -1);
  EXPECT_EQ(DB->CURefrigerants().IndexOf("R744"), -1);
  // Indexed by the copy the catalogue keeps.
  const TCCProductList& Shared = DB->CodeNumCondUnits().at("5100101");
  EXPECT_EQ(IDs(Shared), (std::vector<std::string>{"Frisk 10", "Glacio 5 CO2"}));
  // An equal unit is not enough: the index must hold the address of the object in the CO2 list, or
  // it would outlive what it points to.
  EXPECT_EQ(&Shared.Items(1), CO2);
  // The copy keeps the range position it was read with.
  EXPECT_EQ(CO2->RangeIdx(), 1);
  EXPECT_TRUE(DB->CondUnitHasDC());
}

// The index maps a code number to the products that carry it, here two compressors for one number,
// in reading order.
TEST_F(CCPerformanceDBTest, CodeNumberIndex)
{
  EXPECT_EQ(IDs(DB->CodeNumCompressors().at("4100101")), (std::vector<std::string>{"Pumo 20", "PU70-4"}));
  // A product put aside can still be found by its code number.
  EXPECT_EQ(IDs(DB->CodeNumCompressors().at("4100601")), std::vector<std::string>{"Pumo 60 Q"});
  // Uses count because at() would raise for a number without an entry.
  EXPECT_EQ(DB->CodeNumCompressors().count("9900001"), 0u);
  EXPECT_EQ(DB->CodeNumCompressors().size(), 10u);
  EXPECT_EQ(DB->CodeNumCondUnits().size(), 4u);
  // The index lists only refer to the products; the owning lists free them.
  EXPECT_FALSE(DB->CodeNumCompressors().at("4100101").OwnsObjects());
  // The refrigerant is compared without regard to letter case, and a variable-speed product
  // matches within its frequency range. That range is 30 to 70 Hz here, so 30 finds position 1 and
  // 75 finds nothing.
  EXPECT_EQ(DB->AllCompressors().IndexOfCodeNumber("4200101", "r410a", 30), 1);
  EXPECT_EQ(DB->AllCompressors().IndexOfCodeNumber("4200101", "R410A", 75), -1);
}

// Users and passwords are read as two lists and paired by position; ranges and versions are
// gathered from the units and then sorted.
TEST_F(CCPerformanceDBTest, CredentialsAndRanges)
{
  const TCCComponent& P80 = Compressor("Pumo 80 P");
  EXPECT_EQ(P80.UserNameAndPassword().Count(), 2);
  EXPECT_TRUE(P80.NeedPassword());
  // Both the user name and the password are accepted in another letter case.
  EXPECT_TRUE(P80.ValidUserNameAndPassword("ALPHA", "secret-one-7"));
  EXPECT_TRUE(P80.ValidUserNameAndPassword("beta", "Secret-Two-8"));
  // Both parts exist in the lists but belong to different users, so the pair is refused.
  EXPECT_FALSE(P80.ValidUserNameAndPassword("alpha", "Secret-Two-8"));

  // Glacio (1) before Fro and Frisk (2), the shorter name first; versions by name.
  const TProductRangeList& Ranges = DB->CondUnitRangeAndVersion();
  ASSERT_EQ(Ranges.Count(), 3);
  EXPECT_EQ(Ranges.Items(0).Range(), "Glacio");
  EXPECT_EQ(Ranges.Items(1).Range(), "Fro");
  EXPECT_EQ(Ranges.Items(2).Range(), "Frisk");
  const TProductRange& Frisk = Ranges.Items(2);
  ASSERT_EQ(Frisk.VersionCount(), 2);
  EXPECT_EQ(Frisk.GetVersion(0), "A");
  EXPECT_EQ(Frisk.GetVersion(1), "B");
  // Version B can be shown without a user, while version A asks for one and keeps the set of users
  // that may see it.
  EXPECT_TRUE(Frisk.Versions().Items(1).NoIDRequired());
  EXPECT_FALSE(Frisk.Versions().Items(0).NoIDRequired());
  EXPECT_EQ(Frisk.Versions().Items(0).UserID().count("gamma"), 1u);
  // Positions as they were while the units were read, before the sort.
  EXPECT_EQ(Unit("Frisk 12").RangeIdx(), 0);
  EXPECT_EQ(Unit("Fro 3").RangeIdx(), 2);
  EXPECT_EQ(Unit("Frisk 12").Version(), "A");
}

// Reads one set given by suction gas temperature and one given by superheat, to cover both bases.
TEST_F(CCPerformanceDBTest, PolynomialColumns)
{
  // A position in the list is not a set number: the set at position 3 has number 21.
  const TCapacityPolynomials& Set = DB->Polynomials().Items(3);
  EXPECT_EQ(Set.SequenceNumber(), 21);
  EXPECT_EQ(Set.Polynomials().Q[0], 12000);
  EXPECT_EQ(Set.Polynomials().Q[3], 5);
  EXPECT_EQ(Set.Polynomials().W[2], 45);
  EXPECT_EQ(Set.Polynomials().Current[1], 0.02);
  EXPECT_EQ(Set.Polynomials().T_disc[9], 0.001);
  EXPECT_EQ(Set.Polynomials().m_dot[0], 0);
  // This set has a suction gas temperature of 20 °C and so no superheat; the set at position 0 is
  // the other way round, with 10 K of superheat.
  EXPECT_EQ(Set.TSucC(), 20);
  EXPECT_FALSE(Set.DTshSpecified());
  EXPECT_EQ(Set.VolumetricFactor(), 1.0);
  EXPECT_EQ(Set.Sound1(), 60);
  EXPECT_EQ(Set.Sound2(), 52);
  EXPECT_FALSE(Set.Asercom());
  const TCapacityPolynomials& Rated = DB->Polynomials().Items(0);
  EXPECT_TRUE(Rated.DTshSpecified());
  EXPECT_EQ(Rated.DTsh(), 10);
  EXPECT_EQ(Rated.Frequency(), 30);
  EXPECT_EQ(Rated.Speed(), 1800);
  EXPECT_EQ(Rated.VolumetricFactor(), 0.9);
  EXPECT_TRUE(Rated.Asercom());
  EXPECT_TRUE(DB->Polynomials().Items(2).Asercom());
  EXPECT_EQ(DB->Polynomials().Items(5).Polynomials().T_int[0], 10);
}

TEST_F(CCPerformanceDBTest, RatingsEnvelopesAndLimits)
{
  const TRating* MT = DB->CompressorRatings().GetRating("EN 12900", "EN 12900 | MT | RGT 20 °C");
  ASSERT_NE(MT, nullptr);
  // Temperatures are stored in kelvin: 263.15 stands for -10 °C, 318.15 for 45 °C and 293.15 for
  // the 20 °C in the rating's name.
  EXPECT_DOUBLE_EQ(MT->Te(), 263.15);
  EXPECT_DOUBLE_EQ(MT->Tc(), 318.15);
  // A superheat of -1 marks it as not given, since this rating is defined by the return gas
  // temperature.
  EXPECT_EQ(MT->DTsh_evap(), -1);
  EXPECT_TRUE(MT->TrgtDefined());
  EXPECT_DOUBLE_EQ(MT->Trgt(), 293.15);
  EXPECT_FALSE(MT->UserRating());
  // Searches by name alone, with no category, and ignores letter case.
  EXPECT_NE(DB->CompressorRatings().GetRatingByName("ari | mt | rgt 65 °F"), nullptr);
  const TRating* LT = DB->CondUnitRatings().GetRating("EN 13215", "EN 13215 | LT | Ta 32 °C");
  ASSERT_NE(LT, nullptr);
  // For condensing units this field holds the ambient temperature: 305.15 K is the 32 °C of the
  // rating's name.
  EXPECT_DOUBLE_EQ(LT->Tc(), 305.15);
  EXPECT_EQ(LT->DTsc_cond(), -1);

  EXPECT_EQ(DB->NewEnvelopes().Items(0).Count(), 3);
  EXPECT_EQ(DB->NewEnvelopes().Items(0).EnvelopeType(), etSH);
  EXPECT_EQ(DB->NewEnvelopes().Items(1).Count(), 2);
  EXPECT_EQ(DB->NewEnvelopes().Items(1).EnvelopeType(), etRGT);
  // An envelope without points is kept and still counts among the three.
  EXPECT_EQ(DB->NewEnvelopes().Items(2).Count(), 0);

  const TCompressorEnvelope& MTLimit = DB->Envelopes().Items(0);
  EXPECT_EQ(MTLimit.DTscMax(), 20);
  // This limit is bounded by superheat and not by suction gas temperature, so only one of the two
  // flags is set.
  EXPECT_TRUE(MTLimit.DTshValid());
  EXPECT_FALSE(MTLimit.TsucValid());
  EXPECT_EQ(MTLimit.DLLR(), -2);
  EXPECT_EQ(MTLimit.HR(), 1.0);
  EXPECT_EQ(MTLimit.LowHighLimit().TcMax, 60);
  ASSERT_EQ(MTLimit.Kcurve().Count(), 2);
  EXPECT_EQ(MTLimit.Kcurve().GetCoordinate(0)[ecTe], -20);
  // F2 to F6 are missing: their (0, 0) rows add no point.
  EXPECT_EQ(MTLimit.Fcurve().Count(), 2);
  EXPECT_EQ(MTLimit.Hcurve().Count(), 1);
  const TCompressorEnvelope& LTLimit = DB->Envelopes().Items(1);
  EXPECT_EQ(LTLimit.DLLF(), 5);
  EXPECT_EQ(LTLimit.HR(), 0.95);
  const TCompressorEnvelope& AC = DB->Envelopes().Items(2);
  EXPECT_TRUE(AC.UseNewEnvelope());
  EXPECT_FALSE(AC.DTshHSpecified());
  ASSERT_EQ(AC.NewEnvelopes().Count(), 2);
  // The limit refers to the shared envelope object and holds no copy, as the equal addresses show.
  EXPECT_EQ(&AC.NewEnvelopes().Items(1), &DB->NewEnvelopes().Items(1));
  EXPECT_FALSE(DB->Envelopes().Items(3).UseNewEnvelope());
}

// Refrigerants appear in two forms: names gathered from the kept products, and lists by
// application taken from the code table.
TEST_F(CCPerformanceDBTest, RefrigerantListsAndCodeTables)
{
  // Several compressors use R404A, yet the name is listed once.
  EXPECT_EQ(Items(DB->CoolRefrigerants()), (std::vector<std::string>{"R404A", "R410A"}));
  EXPECT_EQ(Items(DB->HeatRefrigerants()), std::vector<std::string>{"R290"});
  EXPECT_EQ(Items(DB->CURefrigerants()), (std::vector<std::string>{"R134a", "R404A"}));
  EXPECT_EQ(RNumbers(DB->GetRefrigComp(caRefrigerationMT)), std::vector<std::string>{"R404A"});
  EXPECT_EQ(RNumbers(DB->GetRefrigComp(caRefrigerationLT)), std::vector<std::string>{"R404A"});
  EXPECT_EQ(RNumbers(DB->GetRefrigComp(caHeating)), std::vector<std::string>{"r290"});
  EXPECT_EQ(RNumbers(DB->GetRefrigComp(caAirConditioning)), std::vector<std::string>{"R410A"});
  // For compressors an application without refrigerants gives an empty list, whereas the
  // condensing-unit look-up at the end of this group raises for one it does not hold.
  EXPECT_EQ(DB->GetRefrigComp(caRefrigerationHT).Count(), 0);
  // R744 is offered for units, but CO2 units are not chosen by refrigerant.
  EXPECT_EQ(RNumbers(DB->GetRefrigCond(caCondUnitMT)), (std::vector<std::string>{"R404A", "R134a"}));
  EXPECT_EQ(RNumbers(DB->GetRefrigCond(caCondUnitLT)), std::vector<std::string>{"R404A"});
  EXPECT_EQ(RNumbers(DB->GetRefrigCond(caCondUnitUniversal)), std::vector<std::string>{"R134a"});
  EXPECT_THROW(DB->GetRefrigCond(caCondUnitHT), std::out_of_range);

  EXPECT_EQ(DB->FamilyCodes().GetDescription(2), "Spira scroll");
  // A supply with both frequencies names the two voltage ranges and then the phases; the
  // direct-current one below leaves the phases out.
  EXPECT_EQ(DB->DLLPValues().PowerCodeToStr(3), "380-415 V 50 Hz. 440-480 V 60 Hz. 3 ph");
  EXPECT_EQ(DB->DLLPValues().PowerCodeToStr(20), "300-600 V DC");
  EXPECT_EQ(DB->DLLPValues().PowerCodeToStr(13), "208-230 V 60 Hz. 1 ph");
}

// Turns a working frequency and a DLLP code into a supply text. The last argument decides whether
// the frequency is added.
TEST_F(CCPerformanceDBTest, PowerCodeTexts)
{
  EXPECT_EQ(DB->PowerToCodeStr(50, 3, true), "380 - 415 V 3 ph. 50 Hz");
  EXPECT_EQ(DB->PowerToCodeStr(50, 4, false), "380 - 415 V 3 ph");
  // Any other working frequency is 60 Hz for DLLP 13 and 50 Hz for the rest.
  EXPECT_EQ(DB->PowerToCodeStr(55, 13, true), "208 - 230 V 1 ph. 60 Hz");
  // No voltage is found for this code, so what remains is the separator and the assumed frequency.
  EXPECT_EQ(DB->PowerToCodeStr(55, 14, true), ". 50 Hz");
  // A frequency of 0 stands for direct current, which is written in place of the hertz and the
  // phases.
  EXPECT_EQ(DB->PowerToCodeStr(0, 20, true), "300 - 600 V. DC");
  // The ASERCOM form has the voltages, the phases and the frequency between slashes; direct
  // current has no phase part.
  EXPECT_EQ(DB->ASERCOMPowerToCodeStr(50, 3, true), "380-415/3/50");
  EXPECT_EQ(DB->ASERCOMPowerToCodeStr(0, 20, true), "300-600/DC");
  EXPECT_EQ(DB->FamiliesInFuncCodes({100, 200}), "");
}

// Takes names and permissions over from a master list. A second call does nothing unless it is
// forced, so changes to the master go unnoticed until then.
TEST_F(CCPerformanceDBTest, AlignWithMasterOnceUnlessForced)
{
  TNorveltRefrigerantList Master;
  // The lower-case name shows that refrigerants are matched without regard to letter case.
  auto R404A = TNorveltRefrigerant::Create("r404a");
  R404A->SetPopularName("Blend 404");
  Master.Add(std::move(R404A));
  DB->AlignWithMaster(Master, false);
  const TNorveltRefrigerant& MT = DB->GetRefrigComp(caRefrigerationMT).Items(0);
  EXPECT_EQ(MT.PopularName(), "Blend 404");
  EXPECT_TRUE(MT.Allowed());
  // R410A is missing from the master list and is therefore not allowed.
  EXPECT_FALSE(DB->GetRefrigComp(caAirConditioning).Items(0).Allowed());

  Master.Items(0).SetPopularName("Changed");
  DB->AlignWithMaster(Master, false);
  EXPECT_EQ(DB->GetRefrigComp(caRefrigerationMT).Items(0).PopularName(), "Blend 404");
  DB->AlignWithMaster(Master, true);
  EXPECT_EQ(DB->GetRefrigComp(caRefrigerationMT).Items(0).PopularName(), "Changed");
}

TEST_F(CCPerformanceDBTest, RatingsAreHandedOutAsCopies)
{
  TRatingCategories Copy;
  // The blank rating must vanish: three ratings afterwards, and not four, show that the call
  // replaces the contents.
  Copy.AddRating(std::make_unique<TRating>());
  DB->AssignCompressorRatings(Copy);
  EXPECT_EQ(Copy.RatingCount(), 3);
  EXPECT_TRUE(Copy.EqualRatings(DB->CompressorRatings()));
  // Equal values at different addresses mean the caller has its own ratings and may change them
  // without altering the catalogue.
  EXPECT_NE(Copy.GetRating("EN 12900", "EN 12900 | LT | SH 10 K"),
            DB->CompressorRatings().GetRating("EN 12900", "EN 12900 | LT | SH 10 K"));
  DB->AssignCondUnitRatings(Copy);
  EXPECT_EQ(Copy.RatingCount(), 2);
}

// ---- loads that keep other makers, and the file itself ---------------------------------------------

TEST(CCPerformanceDBLoad, OtherMakersWhenAllowed)
{
  TTempFolder Folder;
  const std::string File = Folder.File("CCPerformanceDB.db3");
  BuildFixture(File);
  TCCPerformanceDB DB;
  DB.SetPasswordSource([] { return std::string(); });
  // This has to be set before the load starts, because the filter works while the rows are read.
  DB.SetAllowNonNorvelt(true);
  ASSERT_TRUE(DB.LoadCCPerformanceDB(File));
  ASSERT_TRUE(DB.CompressorsLoaded());
  EXPECT_GE(DB.AllCompressors().IndexOfProductID("Other 1"), 0);
}

// A missing file is reported by the return value, with no thread left running and no exception on
// the wait.
TEST(CCPerformanceDBLoad, MissingFileAnswersFalseAndLeavesTheCatalogueEmpty)
{
  TTempFolder Folder;
  TCCPerformanceDB DB;
  EXPECT_FALSE(DB.LoadCCPerformanceDB(Folder.File("CCPerformanceDB.db3")));
  EXPECT_FALSE(DB.Loading());
  // True here means that no load is pending or failed; it does not mean that a catalogue was read.
  EXPECT_TRUE(DB.CompressorsLoaded());
  EXPECT_EQ(DB.AllCompressors().Count(), 0);
  EXPECT_EQ(DB.Polynomials().Count(), 0);
}

TEST(CCPerformanceDBLoad, EmptyNameMeansTheProgramFolder)
{
  TCCPerformanceDB DB;
  // The result is not checked, as the program folder may or may not hold a catalogue; the test is
  // about the name that was chosen.
  DB.LoadCCPerformanceDB("");
  EXPECT_TRUE(DB.CompressorsLoaded());
  EXPECT_EQ(DB.DatabaseFileName(), GetAppDir() + CCPerformanceDBFileName);
}

TEST(CCPerformanceDBLoad, NoLoadStartedCountsAsLoaded)
{
  TCCPerformanceDB DB;
  EXPECT_FALSE(DB.Loading());
  EXPECT_TRUE(DB.CompressorsLoaded());
}

// Opens a locked database with its key, without one and with one that differs in the last
// character.
TEST(CCPerformanceDBLoad, KeyedCopyNeedsItsKey)
{
  TTempFolder Folder;
  const std::string File = Folder.File("CCPerformanceDB.db3");
  const std::string Key = "Fixture-Key-42";
  BuildFixture(File, Key);

  auto Keyed = StartLoad(File, Key);
  ASSERT_TRUE(Keyed->CompressorsLoaded());
  EXPECT_EQ(Keyed->AllCompressors().Count(), 8);

  for (const std::string& Wrong : {std::string(), std::string("Fixture-Key-41")}) {
    auto DB = StartLoad(File, Wrong);
    try {
      DB->CompressorsLoaded();
      // Reached only if the wait did not raise. Without this line a load that wrongly passed would
      // go unnoticed.
      ADD_FAILURE() << "a load with the wrong key passed";
    } catch (const ECCPerformanceDBError& E) {
      // The message must help to find the file, but it must not give away the key that was tried
      // or the right one.
      const std::string Message = E.what();
      EXPECT_NE(Message.find(File), std::string::npos) << Message;
      EXPECT_EQ(Message.find("Fixture-Key"), std::string::npos) << "the message holds a key";
    }
    // The failure is raised again on every wait.
    EXPECT_THROW(DB->CompressorsLoaded(), ECCPerformanceDBError);
    // A failed load leaves no partly filled catalogue behind.
    EXPECT_EQ(DB->AllCompressors().Count(), 0);
  }
}

// This catalogue gets no password source, so the load has to take the key from the settings file.
// The key contains blanks and is quoted there, which checks that the quotes are removed.
TEST(CCPerformanceDBLoad, KeyFromTheSettingsFile)
{
  TTempFolder Folder;
  const std::string File = Folder.File("CCPerformanceDB.db3");
  BuildFixture(File, "Settings Key 7");
  const std::string Settings = Folder.File("Trellisor.ini");
  WriteFileBytes(Settings, "[Databases]\r\nCCPerformanceDBPassword=\"Settings Key 7\"\r\n");
  InitDatabaseAccessSettings(Settings);
  TCCPerformanceDB DB;
  ASSERT_TRUE(DB.LoadCCPerformanceDB(File));
  EXPECT_TRUE(DB.CompressorsLoaded());
  EXPECT_EQ(DB.AllCondunits().Count(), 3);
  // The settings hold for the whole process, so they are reset before other tests run.
  InitDatabaseAccessSettings("");
}

TEST(CCPerformanceDBLoad, FileThatIsNoDatabaseRaises)
{
  TTempFolder Folder;
  const std::string File = Folder.File("CCPerformanceDB.db3");
  // The size is that of a common SQLite page, but the text lacks the header of a database file.
  WriteFileBytes(File, std::string(4096, 'x'));
  auto DB = StartLoad(File);
  try {
    DB->CompressorsLoaded();
    ADD_FAILURE() << "a file that is no database loaded";
  } catch (const ECCPerformanceDBError& E) {
    EXPECT_NE(std::string(E.what()).find(File), std::string::npos) << E.what();
  }
}

// The reason a load failed, or "" for a load that passed.
std::string LoadFailure(const std::string& File)
{
  // The wait raises the stored error of the loading thread, and its text is returned so that a
  // test can compare it in full.
  auto DB = StartLoad(File);
  try {
    DB->CompressorsLoaded();
  } catch (const ECCPerformanceDBError& E) {
    return E.what();
  }
  return std::string();
}

// SQLite opens a file of no bytes without complaint, so the loader itself has to notice that there
// are no tables.
TEST(CCPerformanceDBLoad, AnEmptyDatabaseIsSaidToBeEmpty)
{
  TTempFolder Folder;
  const std::string File = Folder.File("CCPerformanceDB.db3");
  WriteFileBytes(File, "");
  EXPECT_EQ(LoadFailure(File), "\"" + File + "\" is empty: it holds no tables");
}

// A file its user may not read is said to be unreadable, and why, not to need a key.
TEST(CCPerformanceDBLoadDeathTest, AFileThatCannotBeReadSaysWhy)
{
  TTempFolder Folder;
  const std::string File = Folder.File("CCPerformanceDB.db3");
  BuildFixture(File);
  ::chmod(File.c_str(), 0);
  // EXPECT_EXIT runs the statement in a child process and matches the pattern against its error
  // output, so the test process keeps its own rights. File modes do not stop root, which is why
  // the user of the child matters. The final "$" makes sure that no hint at a key follows the
  // reason.
  EXPECT_EXIT(TellAnOrdinaryUser([&] { return LoadFailure(File); }), testing::ExitedWithCode(1),
              "\"[^\"]*CCPerformanceDB.db3\" cannot be read: Permission denied$");
}

TEST(CCPerformanceDBLoad, MissingTableRaisesBeforeAnythingIsRead)
{
  TTempFolder Folder;
  const std::string File = Folder.File("CCPerformanceDB.db3");
  // The last argument is SQL applied to the finished fixture, and the tests below use it in the
  // same way to damage one detail.
  BuildFixture(File, "", "drop table Limits;");
  auto DB = StartLoad(File);
  try {
    DB->CompressorsLoaded();
    ADD_FAILURE() << "a catalogue without its Limits table loaded";
  } catch (const ECCPerformanceDBError& E) {
    const std::string Message = E.what();
    EXPECT_NE(Message.find(File), std::string::npos) << Message;
    EXPECT_NE(Message.find("\"Limits\""), std::string::npos) << Message;
  }
  // The power codes are still in the file, so an empty list shows that the tables were checked
  // before the first row was read.
  EXPECT_EQ(DB->AllPowerCodes().Count(), 0);
}

TEST(CCPerformanceDBLoad, RunsOnAnotherThread)
{
  TTempFolder Folder;
  const std::string File = Folder.File("CCPerformanceDB.db3");
  BuildFixture(File);
  // Declared before the catalogue so that it outlives the loading thread, which writes to it.
  std::thread::id Reader;
  TCCPerformanceDB DB;
  // The load asks for its key on its own thread, which makes this callback a way to learn that
  // thread's identity.
  DB.SetPasswordSource([&Reader] {
    Reader = std::this_thread::get_id();
    return std::string();
  });
  ASSERT_TRUE(DB.LoadCCPerformanceDB(File));
  ASSERT_TRUE(DB.CompressorsLoaded());
  // A default identity would mean that the callback was not run, and the comparison below would
  // then pass for the wrong reason.
  EXPECT_NE(Reader, std::thread::id());
  EXPECT_NE(Reader, std::this_thread::get_id());
  EXPECT_FALSE(DB.Loading());
}

// The destructor must wait for the loading thread, which would otherwise go on using a destroyed
// catalogue.
TEST(CCPerformanceDBLoad, DestroyingWhileLoadingWaitsForTheLoad)
{
  TTempFolder Folder;
  const std::string File = Folder.File("CCPerformanceDB.db3");
  BuildFixture(File);
  // Several runs vary the point that the load has reached when the catalogue is destroyed.
  for (int Run = 0; Run < 5; ++Run) {
    // Made anew in each run, since a promise can be fulfilled once; it must also outlive the
    // catalogue whose thread fulfils it.
    std::promise<void> Started;
    auto DB = std::make_unique<TCCPerformanceDB>();
    DB->SetPasswordSource([&Started] {
      Started.set_value();
      return std::string();
    });
    ASSERT_TRUE(DB->LoadCCPerformanceDB(File));
    // Waiting for the callback makes sure that the thread is running; a reset right after the
    // start might come before it.
    Started.get_future().wait();
    DB.reset();
  }
}

// ---- malformed catalogues ---------------------------------------------------------------------------

struct TMalformedCase
{
  const char* Name;
  std::string SQL;
  // Parts that the error message must contain, such as the table with its row, the product and the
  // column.
  std::vector<std::string> Named;
};

class MalformedCatalogueTest : public testing::TestWithParam<TMalformedCase>
{
};

// Damages one value in the fixture and expects an error that leads to the place. The file name is
// required too, as a user may have several catalogues.
TEST_P(MalformedCatalogueTest, RaisesNamingTableRowAndColumn)
{
  TTempFolder Folder;
  const std::string File = Folder.File("CCPerformanceDB.db3");
  BuildFixture(File, "", GetParam().SQL);
  auto DB = StartLoad(File);
  try {
    DB->CompressorsLoaded();
    ADD_FAILURE() << "the malformed catalogue loaded";
  } catch (const ECCPerformanceDBError& E) {
    const std::string Message = E.what();
    EXPECT_NE(Message.find(File), std::string::npos) << Message;
    for (const std::string& Part : GetParam().Named)
      EXPECT_NE(Message.find(Part), std::string::npos) << Message;
    // The passwords in the fixture begin alike, so one search covers them.
    EXPECT_EQ(Message.find("Secret-"), std::string::npos) << "the message holds a password";
  }
}

// Rows count from 1 and include rows that are not kept: "Pumo 80 P" is the seventh kept compressor
// but row 9, after the other maker's and the one put aside. In the case of the further compressor
// the first split gives one item, and the second split gives "31;R404A,CU" and "x", of which the
// latter is no step. Three users for two passwords fail because the lists are paired.
INSTANTIATE_TEST_SUITE_P(
  Variants, MalformedCatalogueTest,
  testing::Values(
    TMalformedCase{"DLLPItem",
                   "update PowerCodes set DLLP = '20;x' where DLLP = '20';",
                   {"table \"PowerCodes\", row 3", "column \"DLLP\"", "\"x\""}},
    TMalformedCase{"StepNumber",
                   "update Compressors set MainCoefficient = '\"abc;R404A,MT\"' where Model_Number = 'PU20-4';",
                   {"table \"Compressors\", row 1", "product \"Pumo 20\"", "column \"MainCoefficient\""}},
    TMalformedCase{"StepWithoutSemicolon",
                   "update Compressors set EcoCoefficient = '\"22\"' where Model_Number = 'PU40-4E';",
                   {"table \"Compressors\", row 3", "product \"Pumo 40 E\"", "column \"EcoCoefficient\""}},
    TMalformedCase{"FurtherCompressorStep",
                   "update CondensingUnits set AddCoefficient = '\"\"\"31;R404A,CU\"\",x\"' "
                   "where Model_Number = 'FR12-4';",
                   {"table \"CondensingUnits\", row 2", "product \"Frisk 12\"", "column \"AddCoefficient\""}},
    TMalformedCase{"FewerPasswordsThanUsers",
                   "update Compressors set User = 'alpha, beta, delta' where Model_Number = 'PU80-4P';",
                   {"table \"Compressors\", row 9", "product \"Pumo 80 P\"", "column \"Password\""}},
    TMalformedCase{"UnknownEnvelopeID",
                   "update Limits set Envelopes = '1, 7' where Application = 'AC';",
                   {"table \"Limits\", row 3", "column \"Envelopes\"", "envelope 7"}},
    TMalformedCase{"EnvelopeIDNoInteger",
                   "update Limits set Envelopes = '1, two' where Application = 'AC';",
                   {"table \"Limits\", row 3", "column \"Envelopes\""}},
    TMalformedCase{"IntegerColumn",
                   "update Compressors set Freq = 'fifty' where Model_Number = 'PU20-4';",
                   {"table \"Compressors\", row 1", "product \"Pumo 20\"", "column \"Freq\""}},
    TMalformedCase{"StepsWithoutSpeed",
                   "update Coefficients set Speed = 0 where Mdm_coef_sequence in (11, 12, 13);",
                   {"table \"Compressors\", row 2", "product \"Spira 30 VS\"", "column \"MainCoefficient\""}}),
  [](const testing::TestParamInfo<TMalformedCase>& Info) { return Info.param.Name; });

// ---- step items -------------------------------------------------------------------------------------

struct TStepItemCase
{
  const char* Name;
  // The MainCoefficient of "Pumo 20", whose set 21 and envelope "R404A,MT" exist.
  std::string MainCoefficient;
  // False means that the product is put aside; the load itself passes in either case.
  bool Resolves;
};

class StepItemTest : public testing::TestWithParam<TStepItemCase>
{
};

// A step item is a ";" list in which only ";" separates, blanks stay and double quotes group; its
// first part names the set and its second the envelope.
TEST_P(StepItemTest, NamesItsSetAndEnvelopeByItsFirstTwoParts)
{
  TTempFolder Folder;
  const std::string File = Folder.File("CCPerformanceDB.db3");
  BuildFixture(File, "",
               "update Compressors set MainCoefficient = '" + GetParam().MainCoefficient +
                 "' where Model_Number = 'PU20-4';");
  auto DB = StartLoad(File);
  // A well-formed step that names something unknown does not fail the load, unlike the malformed
  // steps above.
  ASSERT_TRUE(DB->CompressorsLoaded());
  const int Index = DB->AllCompressors().IndexOfProductID("Pumo 20");
  EXPECT_EQ(Index >= 0, GetParam().Resolves);
  // Together with the line before, this shows that the product is in exactly one of the two lists.
  EXPECT_EQ(DB->CompNoCoef().IndexOfProductID("Pumo 20") >= 0, !GetParam().Resolves);
  // A product put aside has no complete step to compare, so the remaining checks are for the
  // resolved cases.
  if (Index < 0)
    return;
  const TCCComponent& Product = DB->AllCompressors().Items(Index);
  ASSERT_EQ(Product.MainCoeffLimitsCount(), 1);
  EXPECT_EQ(Product.MainCoeffLimits(0).Coeff()->SequenceNumber(), 21);
  EXPECT_EQ(Product.MainCoeffLimits(0).Limit(), &DB->Envelopes().Items(0));
}

// The column is split twice. For the quoted link the first split leaves 21;"R404A,MT" and the
// second gives 21 and R404A,MT, which exists. A semicolon inside those quotes becomes part of the
// name, and so does a blank after the separator, and neither name matches an envelope.
INSTANTIATE_TEST_SUITE_P(Items, StepItemTest,
                         testing::Values(TStepItemCase{"Plain", "\"21;R404A,MT\"", true},
                                         TStepItemCase{"ThirdPartIgnored", "\"21;R404A,MT;more\"", true},
                                         TStepItemCase{"EmptyLink", "\"21;\"", false},
                                         TStepItemCase{"BlankBeforeTheLinkKept", "\"21; R404A,MT\"", false},
                                         TStepItemCase{"QuotedLink", "\"21;\"\"R404A,MT\"\"\"", true},
                                         TStepItemCase{"QuotedLinkWithASemicolon", "\"21;\"\"R404A,MT;\"\"\"", false}),
                         [](const testing::TestParamInfo<TStepItemCase>& Info) { return Info.param.Name; });

// Whatever a load says, in its messages or on the console, holds no password of the catalogue.
TEST(CCPerformanceDBLoad, NoPasswordReachesMessagesOrOutput)
{
  TTempFolder Folder;
  std::string Said;
  // Capturing starts before the first fixture is built, so what the loading threads print is
  // included.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const std::string Plain = Folder.File("plain.db3");
  BuildFixture(Plain);
  {
    auto DB = StartLoad(Plain);
    DB->CompressorsLoaded();
  }
  // The first variant fails because a password is missing for the third user; the second blanks
  // the password of a unit.
  for (const std::string& Variant :
       {std::string("update Compressors set User = 'alpha, beta, delta' where Model_Number = 'PU80-4P';"),
        std::string("update CondensingUnits set Password = '' where Model_Number = 'FR12-4';")}) {
    const std::string File = Folder.File("variant.db3");
    // Both variants use the same file name, so the earlier database has to go before the fixture
    // is built again. Removing a file that is not there is no error.
    std::filesystem::remove(File);
    BuildFixture(File, "", Variant);
    auto DB = StartLoad(File);
    try {
      // No failure is recorded if this passes: the test is about what is said, not about whether
      // the load succeeds.
      DB->CompressorsLoaded();
    } catch (const std::exception& E) {
      Said += E.what();
    }
  }
  const std::string Keyed = Folder.File("keyed.db3");
  BuildFixture(Keyed, "Fixture-Key-42");
  auto DB = StartLoad(Keyed, "Fixture-Key-0");
  try {
    DB->CompressorsLoaded();
  } catch (const std::exception& E) {
    Said += E.what();
  }
  // Fetching the texts also ends the capture, so the messages of the checks below reach the
  // console again.
  Said += testing::internal::GetCapturedStdout();
  Said += testing::internal::GetCapturedStderr();
  // Makes sure that there was something to search; with no text at all the checks below would
  // prove nothing.
  EXPECT_FALSE(Said.empty());
  // The last entry is the common beginning of the right key and the wrong one, so it finds either
  // of them.
  for (const char* Secret : {"Secret-One-7", "Secret-Two-8", "Secret-Three-9", "Fixture-Key"})
    EXPECT_EQ(Said.find(Secret), std::string::npos) << "a password was said";
}

}  // namespace

}  // namespace trellisor
