/*
 * Checks how table rows become catalogue objects: a test fills a row struct, passes it to a
 * short-lived record handler bound to a fresh catalogue, and then reads the result back from that
 * catalogue. Product tests look at the product at the end of the list, so each check has to run
 * before the next row is added, unless it kept a reference or index. The class of a product
 * follows from the function codes in its row, and separate tests cover how values, units and
 * defaults reach it. Other tests cover rows that make no product: default selections, component
 * usage, safety valve side tables and refrigerants. Refused input shows up either as a status
 * other than rhTaken or as an exception, depending on the table.
 */
#include "productdb/database/RecordHandler.h"

#include "productdb/tests/PerformanceDBFixture.h"

#include "foundation/components/NorveltRefrigerant.h"
#include "foundation/storage/DataStorage.h"
#include "foundation/components/PipeConnector.h"
#include "linecomponents/components/Fitting.h"
#include "linecomponents/components/StopValve.h"
#include "platform/NumberText.h"
#include "productdb/catalogue/ComponentUsage.h"
#include "valves/passive/CheckValve.h"
#include "valves/regulating/ConstantPressureValve.h"
#include "valves/passive/Filter.h"
#include "valves/regulating/KnownDPControlValve.h"
#include "valves/passive/Pipe.h"
#include "valves/safety/SVLossElement.h"
#include "valves/safety/SafetyValve.h"
#include "valves/regulating/ZJValve.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace trellisor {

namespace {
// The rows go into the test's catalogue, which the checks read.
TRecordHandler Handler(TPerformanceDB& ACatalogue) { return TRecordHandler(ACatalogue); }

// The struct is filled by position as ID, family, codes, while the parameters put the codes second
// so that the family can be left to its default. Reordering the members of TStdFields would
// therefore silently swap strings here.
TStdFields Std(const std::string& ID, const std::string& Codes, const std::string& Family = "Tarn")
{
  return TStdFields{ID, Family, Codes, "", "0 - \"\" - 0 - \"\" - 0 - 0 - \"\""};
}

// The product the last handler call added.
TACComponent& LastProduct(TPerformanceDB& ACatalogue)
{
  // The catalogue must hold at least one product, since an empty list would give index -1. A
  // handler call that adds two products, as a reducer row does, leaves the second one here.
  TACProductList& All = ACatalogue.AllComponents();
  return All.Items(All.Count() - 1);
}

// Gives the last product as a T, and accepts classes derived from T as well. That lets tests read
// shared members through TLineComponent, but where the exact class matters they have to compare
// typeid.
template <class T>
T& LastAs(TPerformanceDB& ACatalogue)
{
  // A wrong class ends the test with the actual type name in the message instead of a null
  // dereference.
  auto* Product = dynamic_cast<T*>(&LastProduct(ACatalogue));
  if (Product == nullptr)
    throw std::logic_error(std::string("the last product is a ") + typeid(LastProduct(ACatalogue)).name());
  return *Product;
}

// Pairs a code list with the exact class expected for it. A type_index is used because it can be
// copied into a table, which a type_info cannot.
struct TClassCase
{
  const char* Codes;
  std::type_index Class;
};

}  // namespace

// The rows of the valve table and of the station-module table choose their class by different rules.
TEST(RecordHandler, ValveRowsTakeTheClassOfTheirFirstMatchingCode)
{
  // The order of the codes in a row counts: "1501" alone gives a TBasicValve, but "0300;1501"
  // gives a TDirectOperatedControlValve because 0300 matches first. "0403", "0601", "0302" and
  // "1400" also stand in the module table below with another result, so the two lists cannot be
  // merged.
  const TClassCase Cases[] = {
    {"0405", typeid(TFloatExpansionValve)},
    {"0301", typeid(TDirectOperatedControlValve)},
    {"0401", typeid(TDirectOperatedControlValve)},
    {"0300;1501", typeid(TDirectOperatedControlValve)},
    {"0302", typeid(TZJValve)},
    {"0303", typeid(TBasicValve)},
    {"1501", typeid(TBasicValve)},
    {"1601", typeid(TConstantPressureValve)},
    {"0601", typeid(THotGasBypassValve)},
    {"0100", typeid(TSolenoidValve)},
    {"0403", typeid(TSolenoidValve)},
    {"0200", typeid(TCheckValve)},
    {"1000", typeid(TStopValve)},
    {"1400", typeid(TBasicValve)},
    {"0800", typeid(TBasicValve)},
  };
  TFreshCatalogue Catalogue;
  for (const TClassCase& Case : Cases) {
    SCOPED_TRACE(Case.Codes);
    TValveRow Row;
    // The ID carries the codes, so the ProductID check further down proves that the last product
    // came from this case and is not left over from the one before.
    Row.StdFields = Std(std::string("V ") + Case.Codes, Case.Codes);
    EXPECT_EQ(Handler(*Catalogue).PerformanceDBAddValve(Row), rhTaken);
    // typeid of a reference to a polymorphic object gives its dynamic type, so a derived class
    // does not pass as its base here.
    EXPECT_EQ(std::type_index(typeid(LastProduct(*Catalogue))), Case.Class) << typeid(LastProduct(*Catalogue)).name();
    EXPECT_EQ(LastProduct(*Catalogue).ProductID(), std::string("V ") + Case.Codes);
  }
}

TEST(RecordHandler, ModuleRowsHaveNoRegulatorTakeFiltersAndMakeSolenoidValvesOf100Only)
{
  // The leading 0500 does not settle the class; the code after it does. "0500;0302" gives a
  // TBasicValve where a valve row with 0302 gives a TZJValve, and "0500;1400" gives a TFilter
  // where the valve table gives a TBasicValve. "0501" on its own ends as a TBasicValve.
  const TClassCase Cases[] = {
    {"0500;0405", typeid(TFloatExpansionValve)},
    {"0500;0300;0301", typeid(TDirectOperatedControlValve)},
    {"0500;0302", typeid(TBasicValve)},
    {"0500;1601", typeid(TConstantPressureValve)},
    {"0500;1400", typeid(TFilter)},
    {"0500;0100", typeid(TSolenoidValve)},
    {"0500;0403", typeid(TBasicValve)},
    {"0500;0601", typeid(TBasicValve)},
    {"0500;0200", typeid(TCheckValve)},
    {"0500;1000", typeid(TStopValve)},
    {"0501", typeid(TBasicValve)},
  };
  TFreshCatalogue Catalogue;
  for (const TClassCase& Case : Cases) {
    SCOPED_TRACE(Case.Codes);
    TVOQRow Row;
    Row.StdFields = Std(std::string("M ") + Case.Codes, Case.Codes, "VOQ Module");
    Row.ModuleSize = 32;
    EXPECT_EQ(Handler(*Catalogue).PerformanceDBAddVOQ(Row), rhTaken);
    EXPECT_EQ(std::type_index(typeid(LastProduct(*Catalogue))), Case.Class) << typeid(LastProduct(*Catalogue)).name();
    EXPECT_TRUE(LastProduct(*Catalogue).MultiFunction());
    // The class differs from case to case, so the size is read through the common base
    // TLineComponent.
    EXPECT_EQ(LastAs<TLineComponent>(*Catalogue).ModuleSize(), 32);
  }
}

TEST(RecordHandler, ValveRowValuesReachTheValve)
{
  TFreshCatalogue Catalogue;
  // The exception is entered under the same ID and family as the row and before the row is handed
  // over; the last check of this test expects to find it on the valve.
  Catalogue->RefrigerantExceptions().AddValue("Tarn S 10 X", "Tarn", "R744");
  TValveRow Row;
  Row.StdFields = Std("Tarn S 10 X", "0403");
  Row.StdFields.ConnectionCode = "(3001::10;3001::12)";
  // A size triple is nominal size in mm, nominal size in inches and inner diameter in mm. All
  // values differ between inlet and outlet, so a mixed-up column would show.
  Row.SizeIn = {10, 0.375, 8};
  Row.SizeOut = {12, 0.5, 10};
  // By position: maximum opening pressure difference, maximum working pressure, maximum and then
  // minimum operating temperature.
  Row.ValveLimits = {21, 45, 105, -40};
  Row.ValveFac = {0, 0.7};
  // By position: Kv_minDB, Kv_100, DP_0, DP_minDB and DP_100. Five different numbers make a
  // shifted column visible in the checks below.
  Row.ValveParam = {0.05, 1.1, 0.1, 0.2, 0.3};
  Row.OC = {0.01, 0.99, 0, 0, 0, 0};
  Row.DPDefault = 0.15;
  Row.AExp = {0.5, 9, 1};
  Row.CdExp = {0.7, 0.8, 0.9};
  Row.MinCapacityPct = 8;
  ASSERT_EQ(Handler(*Catalogue).PerformanceDBAddValve(Row), rhTaken);

  auto& Valve = LastAs<TSolenoidValve>(*Catalogue);
  EXPECT_EQ(Valve.ConnectionCode(), "(3001::10;3001::12)");
  EXPECT_EQ(Valve.NS_mm_1(), 10);
  EXPECT_EQ(Valve.NS_inch_1(), 0.375);
  // The diameters are compared with a small tolerance because they are stored in metres and shown
  // in mm, so 8 goes through 0.008 and back.
  EXPECT_DOUBLE_EQ(Valve.ID_1(), 8);
  EXPECT_EQ(Valve.NS_mm_2(), 12);
  EXPECT_DOUBLE_EQ(Valve.ID_2(), 10);
  EXPECT_EQ(Valve.MaxOpeningDP(), 21);
  EXPECT_EQ(Valve.MaxWorkingPressureGauge(), 45);
  EXPECT_EQ(Valve.MaxOperatingTemp(), 105);
  EXPECT_EQ(Valve.MinOperatingTemp(), -40);
  // A factor of 0 keeps the valve's default.
  EXPECT_EQ(Valve.LiqPresRecoveryFac(), 0.9);
  EXPECT_EQ(Valve.DiffPresRatioFac(), 0.7);
  EXPECT_EQ(Valve.Kv_minDB(), 0.05);
  EXPECT_EQ(Valve.Kv_100(), 1.1);
  EXPECT_EQ(Valve.DP_0(), 0.1);
  EXPECT_EQ(Valve.DP_minDB(), 0.2);
  EXPECT_EQ(Valve.DP_100(), 0.3);
  EXPECT_EQ(Valve.OpeningCurve()[1], 0.99);
  EXPECT_EQ(Valve.DPDefault(), 0.15);
  EXPECT_EQ(Valve.AExp()[1], 9);
  EXPECT_EQ(Valve.CdExp()[2], 0.9);
  EXPECT_TRUE(Valve.CanBeExpansionValve());
  EXPECT_EQ(Valve.MinCapacityPct(), 8);
  EXPECT_EQ(Valve.RefrigExceptions().DelimitedText(), "R744");
}

// A row without outlet sizes: every class but the plain valve stores the inlet's, as the stored
// catalogue has always shown them (its valves were copies, which take the outlet sizes as shown).
TEST(RecordHandler, ValveRowsWithoutOutletSizesStoreTheInletsExceptAPlainValve)
{
  // The second member is the nominal outlet size expected in storage. The 0303 row makes the plain
  // TBasicValve, which stores 0 instead of the inlet's 10.
  const std::pair<const char*, double> Cases[] = {{"0100", 10}, {"0200", 10}, {"0405", 10}, {"0303", 0}};
  TFreshCatalogue Catalogue;
  for (const auto& [Codes, StoredSize] : Cases) {
    SCOPED_TRACE(Codes);
    TValveRow Row;
    Row.StdFields = Std(std::string("V ") + Codes, Codes);
    Row.SizeIn = {10, 0.375, 8};
    ASSERT_EQ(Handler(*Catalogue).PerformanceDBAddValve(Row), rhTaken);
    // A new storage for each case keeps the values of an earlier valve out of the reads, since all
    // of them are saved under "Valve".
    TDataStorage Storage(false, "");
    LastProduct(*Catalogue).SaveToStorage(Storage, "Valve", "");
    // The fallback -1 is neither of the expected values, so a key that was not written cannot be
    // mistaken for a stored 0.
    EXPECT_EQ(Storage.ReadDouble("Valve", "NS_mm_2", -1), StoredSize);
    EXPECT_EQ(Storage.ReadDouble("Valve", "NS_inch_2", -1), StoredSize == 0 ? 0 : 0.375);
    // Storage holds the diameter in metres: the row's 8 mm is expected as 0.008.
    EXPECT_NEAR(Storage.ReadDouble("Valve", "ID_2", -1), StoredSize == 0 ? 0 : 0.008, 1e-15);
    // The accessor shows the inlet's 10 for all four classes, the plain valve included, although
    // that one stores 0. Reading NS_mm_2 therefore does not tell what is in storage.
    EXPECT_EQ(LastAs<TLineComponent>(*Catalogue).NS_mm_2(), 10);
  }
}

TEST(RecordHandler, RegulatorOffsetsComeFromTheRowsDPMinAndDP100)
{
  TFreshCatalogue Catalogue;
  TValveRow Row;
  Row.StdFields = Std("Tarn R 25", "0302");
  // The fourth value, 0.5, is expected both as DP_minDB and as OffsetMin, and the fifth, 6, both
  // as DP_100 and as OffsetMax. The row has no offset columns of its own for these limits.
  Row.ValveParam = {0, 9, 0.1, 0.5, 6};
  Row.DefaultOffset = 0.3;
  Row.MinSet = 1;
  Row.MaxSet = 8;
  Row.PressureControl = cpcOutlet;
  Handler(*Catalogue).PerformanceDBAddValve(Row);
  const auto& Regulator = LastAs<TZJValve>(*Catalogue);
  EXPECT_EQ(Regulator.OffsetMin(), 0.5);
  EXPECT_EQ(Regulator.OffsetMax(), 6);
  EXPECT_EQ(Regulator.DP_minDB(), 0.5);
  EXPECT_EQ(Regulator.DP_100(), 6);
  EXPECT_EQ(Regulator.DefaultOffset(), 0.3);
  EXPECT_EQ(Regulator.MinSetpoint(), 1);
  EXPECT_EQ(Regulator.MaxSetpoint(), 8);
  EXPECT_EQ(Regulator.PressureControl(), cpcOutlet);

  // Only the standard fields are replaced; the parameters and set points stay in the row, so the
  // bypass valve is expected to show the same offsets and maximum set point as the regulator.
  Row.StdFields = Std("Tarn B 10", "0601");
  Handler(*Catalogue).PerformanceDBAddValve(Row);
  const auto& Bypass = LastAs<THotGasBypassValve>(*Catalogue);
  EXPECT_EQ(Bypass.OffsetMin(), 0.5);
  EXPECT_EQ(Bypass.OffsetMax(), 6);
  EXPECT_EQ(Bypass.MaxSetpoint(), 8);
}

TEST(RecordHandler, OnlyOneLetsAValveRowsCheckValveOpenOnAPressureDifference)
{
  TFreshCatalogue Catalogue;
  // The stored 2 is what tells a comparison with 1 from a test for nonzero: it must give false.
  for (const auto& [Stored, Allowed] : {std::pair{0, false}, std::pair{1, true}, std::pair{2, false}}) {
    TValveRow Row;
    Row.StdFields = Std("Tarn N " + IntToStr(Stored), "0200");
    Row.AllowPODisc = Stored;
    Row.MinDPDisc = 0.04;
    Handler(*Catalogue).PerformanceDBAddValve(Row);
    EXPECT_EQ(LastAs<TCheckValve>(*Catalogue).AllowPODisc(), Allowed) << Stored;
    EXPECT_EQ(LastAs<TCheckValve>(*Catalogue).MinDPDisc(), 0.04);
  }
  // The module row is given no value for either setting, and its check valve still allows opening
  // on a pressure difference, with a minimum of 0. A valve row with a stored 0 gives the opposite.
  TVOQRow Module;
  Module.StdFields = Std("VOQ-CX 32", "0500;0200", "VOQ Module");
  Handler(*Catalogue).PerformanceDBAddVOQ(Module);
  EXPECT_TRUE(LastAs<TCheckValve>(*Catalogue).AllowPODisc());
  EXPECT_EQ(LastAs<TCheckValve>(*Catalogue).MinDPDisc(), 0);
}

TEST(RecordHandler, ACoreWeightMakesAFilterDrierWhateverTheCode)
{
  TFreshCatalogue Catalogue;
  TFilterRow Row;
  // The last check of this test shows that 1400 without a core weight makes a TFilter, so here it
  // is the weight of 5 that turns the row into a drier.
  Row.StdFields = Std("Brim 10", "1400", "Brim");
  Row.SizeIn = {10, 0.375, 8};
  Row.ValveParam = {0.1, 2.4, 0.01, 0.02, 0.3};
  Row.Mesh = 80;
  Row.k1 = 40;
  Row.k2 = 1800;
  Row.CoreWeight = 5;
  Row.NoOfCore = 2;
  Row.CoreType = "Sieve";
  Handler(*Catalogue).PerformanceDBAddFilter(Row);
  const auto& Drier = LastAs<TFilterDrier>(*Catalogue);
  EXPECT_EQ(Drier.k1(), 40);
  EXPECT_EQ(Drier.k2(), 1800);
  EXPECT_EQ(Drier.CoreWeight(), 5);
  EXPECT_EQ(Drier.NoOfCore(), 2);
  EXPECT_EQ(Drier.Kv_100(), 2.4);
  // A drier keeps DP_minDB from the row. The burnout filter below is built from the same
  // parameters and shows 0 for it.
  EXPECT_EQ(Drier.DP_minDB(), 0.02);

  // Without a core weight the code decides; a filter keeps only Kv_100 of the Kv values.
  Row.CoreWeight = 1e-13;
  Row.StdFields.FunctionCode = "1300";
  Row.AcidCapacity = 12;
  Handler(*Catalogue).PerformanceDBAddFilter(Row);
  const auto& Burnout = LastAs<TFilterBurnout>(*Catalogue);
  // LastAs would also let a class derived from TFilterBurnout through, so the exact type is
  // compared as well.
  EXPECT_EQ(std::type_index(typeid(Burnout)), std::type_index(typeid(TFilterBurnout)));
  EXPECT_EQ(Burnout.AcidCapacity(), 12);
  EXPECT_EQ(Burnout.NoOfCore(), 2);
  EXPECT_EQ(Burnout.Kv_100(), 2.4);
  EXPECT_EQ(Burnout.DP_minDB(), 0);
  EXPECT_EQ(Burnout.Mesh(), 80);

  // With a weight of exactly 0 the code decides again, and 1400 now gives a plain TFilter from a
  // row that still carries drier values such as k1 and k2.
  Row.CoreWeight = 0;
  Row.StdFields.FunctionCode = "1400";
  Handler(*Catalogue).PerformanceDBAddFilter(Row);
  EXPECT_EQ(std::type_index(typeid(LastProduct(*Catalogue))), std::type_index(typeid(TFilter)));
  EXPECT_EQ(LastAs<TFilter>(*Catalogue).Mesh(), 80);
}

TEST(RecordHandler, PipingRowsArePipesBendsOrReducers)
{
  TFreshCatalogue Catalogue;
  TPipingRow Row;
  Row.StdFields = Std("Pipe", "2102");
  Row.SizeIn = {25, 1, 28.5};
  Row.OD_1 = 33.7;
  Row.Roughness = 0.05;
  Row.Length = 6000;
  Row.MaxOperatingGaugePres = 52;
  Handler(*Catalogue).PerformanceDBAddPiping(Row);
  const auto& Pipe = LastAs<TPipe>(*Catalogue);
  EXPECT_EQ(Pipe.OD(), 33.7);
  EXPECT_EQ(Pipe.Roughness(), 0.05);
  // The row's length is no pipe length.
  EXPECT_EQ(Pipe.Length(), 0);
  EXPECT_EQ(Pipe.MaxWorkingPressureGauge(), 52);

  // The row is reused, so the inlet size, OD_1 and the roughness of the pipe carry over to the
  // reducer.
  Row.StdFields = Std("Reducer", "2203");
  Row.SizeOut = {15, 0.5, 17.3};
  Row.OD_2 = 21.3;
  Row.Length = 64;
  Handler(*Catalogue).PerformanceDBAddPiping(Row);
  // The expander comes after its reducer.
  const TACProductList& All = Catalogue->AllComponents();
  // Index 0 is the pipe, 1 the reducer and 2 the expander with code 2298 that the same row added.
  // The assertion stops the test before an index could run past the end. Code that counts products
  // per row has to allow for this pair.
  ASSERT_EQ(All.Count(), 3);
  const auto& Reducer = dynamic_cast<const TReducer&>(All.Items(1));
  EXPECT_EQ(Reducer.OD_2(), 21.3);
  // Unlike the pipe, a reducer does take its length from the row.
  EXPECT_DOUBLE_EQ(Reducer.Length(), 64);
  EXPECT_DOUBLE_EQ(Reducer.ID_2(), 17.3);
  EXPECT_EQ(All.Items(2).FunctionCode(), "2298");

  // 3900 is none of the pipe, bend and reducer codes used in these tests, and the row still ends
  // in a TReducer.
  Row.StdFields = Std("Other", "3900");
  Handler(*Catalogue).PerformanceDBAddPiping(Row);
  EXPECT_NE(dynamic_cast<TReducer*>(&LastProduct(*Catalogue)), nullptr);
}

TEST(RecordHandler, ABendIsOf90DegreesWhenItsAngleRoundsHalfToEvenTo90)
{
  // Halves go to the even neighbour: 89.5 lies between 89 and 90 and becomes 90, 90.5 also becomes
  // 90, and 91.5 becomes 92. Rounding halves up would turn 90.5 into 91 and fail. An angle that
  // does not round to 90 is taken as 45 degrees, even 0.
  const std::pair<double, TBendAngle> Cases[] = {{90, ba90deg},   {89.6, ba90deg}, {89.5, ba90deg}, {90.5, ba90deg},
                                                 {91.5, ba45deg}, {45, ba45deg},   {0, ba45deg}};
  TFreshCatalogue Catalogue;
  for (const auto& [Angle, Expected] : Cases) {
    TPipingRow Row;
    Row.StdFields = Std("Bend", "2202");
    Row.Radius = 38;
    Row.Angle = Angle;
    Handler(*Catalogue).PerformanceDBAddPiping(Row);
    EXPECT_EQ(LastAs<TBend>(*Catalogue).Angle(), Expected) << Angle;
    EXPECT_DOUBLE_EQ(LastAs<TBend>(*Catalogue).Radius(), 38);
  }
}

TEST(RecordHandler, EjectorEnvelopeIsHeldInPascalAndKelvin)
{
  TFreshCatalogue Catalogue;
  TEjectorRow Row;
  Row.StdFields = Std("Gust 3", "4300;4301", "Gust");
  Row.ValveLimits = {90, 140, 150, -40};
  // Six module places, the unused ones filled with "Dummy". GetModule counts from 1, so the third
  // entry, GM-H2, is module 3.
  Row.EjectorModules.Modules = {"GM-H1", "GM-H1", "GM-H2", "Dummy", "Dummy", "Dummy"};
  Row.CodeNumber = "7720001";
  // Pressures are given in bar. The checks below pick out the first value as minimum suction
  // pressure, the third as X_suction_min, the fourth as maximum superheat, the sixth as maximum
  // lift and the eighth as maximum motive saturation pressure.
  Row.StdStaticEnvFields = {25, 45, 0.9, 10, 2, 15, 50, 70};
  TStdFieldEjectorMotiveEnv Motive;
  // Only the first pair reads as two numbers; "35,5" is no number whatever the machine's locale.
  for (const auto& [P, T] : {std::pair{"120", "35"}, std::pair{"130", ""}, std::pair{"", "40"}, std::pair{"x", "20"},
                             std::pair{"125", "35,5"}}) {
    // Both lists grow together, with empty strings added too, because a pressure and a temperature
    // belong together by index. Skipping an empty entry would pair the later values wrongly.
    Motive.P.Add(P);
    Motive.T.Add(T);
  }
  ASSERT_EQ(Handler(*Catalogue).PerformanceDBAddEjector(Row, Motive), rhTaken);

  const auto& Ejector = LastAs<TMultiEjector>(*Catalogue);
  EXPECT_EQ(Ejector.GetModule(3), "GM-H2");
  EXPECT_EQ(Ejector.MaxWorkingPressureGauge(), 140);
  EXPECT_EQ(Ejector.SelectedCodeNumbers().Count(), 1);
  const TMultiEjectorEnvelope& Envelope = Ejector.Envelope();
  EXPECT_EQ(Envelope.P_suction_min(), 25e5);
  EXPECT_EQ(Envelope.X_suction_min(), 0.9);
  EXPECT_EQ(Envelope.DTsh_suction_max(), 10);
  EXPECT_EQ(Envelope.DP_lift_max(), 15e5);
  EXPECT_EQ(Envelope.Psat_motive_max(), 70e5);
  // Five pairs went in and one is left: a pair is dropped as a whole when either half is empty or
  // is no number.
  ASSERT_EQ(Envelope.MaxMotivePoints(), 1);
  double P = 0;
  double T = 0;
  Envelope.GetMotivePt(0, P, T);
  // 120 bar becomes 120e5 Pa, and 35 degrees Celsius becomes 35 + 273.15 = 308.15 K.
  EXPECT_EQ(P, 120e5);
  EXPECT_DOUBLE_EQ(T, 308.15);
}

TEST(RecordHandler, SafetyRowsChooseByTheirCodes)
{
  TFreshCatalogue Catalogue;
  TSafetyValveRow Row;
  Row.StdFields = Std("Vento 10", "5001", "Vento");
  // The third value, 9, is expected as D_valve of the safety and changeover valves and as ID_1 of
  // the combination. It reads back unconverted here.
  Row.SizeIn = {10, 0.375, 9};
  Row.ValveLimits = {0, 45, 150, -50};
  Row.DPSetMin = 10;
  Row.A_valve = 50;
  Row.Cd_valve = 0.8;
  Row.PBackIndependent = 1;
  Row.Kv_100 = 12;
  Row.LossCoefficient = 0.9;
  Row.SafetyValve = "(Vento 10)";
  Row.ChangeOverValve = "Swap";
  Handler(*Catalogue).PerformanceDBAddSafetyValveItem(Row);
  const auto& Valve = LastAs<TSafetyValve>(*Catalogue);
  EXPECT_EQ(Valve.D_valve(), 9);
  EXPECT_EQ(Valve.DPSetMin(), 10);
  EXPECT_EQ(Valve.A_valve(), 50);
  EXPECT_TRUE(Valve.PBackIndependent());

  // The row and its ID are reused from here on with single fields changed. The handler adds a
  // further product each time, so LastAs sees the new one.
  Row.PBackIndependent = 0;
  Handler(*Catalogue).PerformanceDBAddSafetyValveItem(Row);
  EXPECT_FALSE(LastAs<TSafetyValve>(*Catalogue).PBackIndependent());

  // One wide row serves all the safety classes, and each takes the columns it needs: the
  // changeover valve takes Kv_100, the loss element LossCoefficient, and the combination the two
  // valve names.
  Row.StdFields.FunctionCode = "5101";
  Handler(*Catalogue).PerformanceDBAddSafetyValveItem(Row);
  EXPECT_EQ(LastAs<TSVChangeoverValve>(*Catalogue).Kv_100, 12);
  EXPECT_EQ(LastAs<TSVChangeoverValve>(*Catalogue).D_valve, 9);
  EXPECT_EQ(LastAs<TSVChangeoverValve>(*Catalogue).MaxWorkingPressureGauge, 45);

  Row.StdFields.FunctionCode = "5103";
  Handler(*Catalogue).PerformanceDBAddSafetyValveItem(Row);
  EXPECT_EQ(LastAs<TSVSimpleLossElement>(*Catalogue).LossCoefficient, 0.9);

  // Both codes lead to the combined class, although 4000 lies outside the 5xxx codes of the other
  // rows in this test.
  for (const char* Code : {"5200", "4000"}) {
    Row.StdFields.FunctionCode = Code;
    Handler(*Catalogue).PerformanceDBAddSafetyValveItem(Row);
    EXPECT_EQ(LastAs<TSVSafetyAndChangeover>(*Catalogue).SafetyValve, "(Vento 10)") << Code;
    EXPECT_EQ(LastAs<TSVSafetyAndChangeover>(*Catalogue).ChangeoverValve, "Swap");
    EXPECT_EQ(LastAs<TSVSafetyAndChangeover>(*Catalogue).ID_1, 9);
  }
}

TEST(RecordHandler, SelectionLettersAreTrimmedAndCaseBlind)
{
  // The whole trimmed text has to match, not its first letter, so "SV" is not scSize. Empty and
  // unknown texts fall back to velocity without an error, and the tab in "\tt" is trimmed like a
  // blank.
  const std::pair<const char*, TSelectionCriteria> Cases[] = {
    {"S", scSize},          {" v ", scVelocity}, {"p", scPressureDrop}, {"C", scCapacity},
    {"\tt", scSatTempDrop}, {"", scVelocity},    {"Q", scVelocity},     {"SV", scVelocity}};
  for (const auto& [Text, Expected] : Cases)
    EXPECT_EQ(StrToSelectionCriteria(Text), Expected) << Text;
}

TEST(RecordHandler, CriteriaFillBothSetsWhileVelocitiesAndDropsStayPerSet)
{
  TFreshCatalogue Catalogue;
  TLineValues EU{};
  TLineValues US{};
  EU.fill(7);
  US.fill(9);
  // The code is read as a number: "100" here and "0100" in the next call both set the entry that
  // is looked up with 100 below.
  Handler(*Catalogue).PerformanceDBAddDefaultSelectionVelocitiesEU("100", "Solenoid valve", EU);
  Handler(*Catalogue).PerformanceDBAddDefaultSelectionVelocitiesUS("0100", "Solenoid valve", US);
  TLineValues Drops{};
  Drops.fill(0.4);
  Handler(*Catalogue).PerformanceDBAddDefaultSelectionDTSatUS("100", "", Drops);
  TLineCriterias Criterias;
  Criterias.fill("P");
  // The array counts from 0, so index 2 is the third column; the other columns keep "P".
  Criterias[2] = "T";
  Handler(*Catalogue).PerformanceDBAddDefaultSelectionCriteria("100", "Solenoid valve", Criterias);

  // A single criteria row was added, and it must show up in the EU set as well as in the US set.
  for (TDefaultSelectionValues* Set :
       {&Catalogue->DefaultSelectionValuesEU(), &Catalogue->DefaultSelectionValuesUS()}) {
    EXPECT_EQ(Set->GetDefaultSelectionCriteria(ltLiquidLine, 100), scPressureDrop);
    // Column 3 is the suction line.
    EXPECT_EQ(Set->GetDefaultSelectionCriteria(ltSuctionLine, 100), scSatTempDrop);
  }
  // The same line and code give 7 in one set and 9 in the other, so neither velocity row has
  // written into the other set.
  EXPECT_EQ(Catalogue->DefaultSelectionValuesEU().GetDefaultVelocity(ltLiquidLine, 100), 7);
  EXPECT_EQ(Catalogue->DefaultSelectionValuesUS().GetDefaultVelocity(ltLiquidLine, 100), 9);
  EXPECT_EQ(Catalogue->DefaultSelectionValuesUS().GetDefaultDTSat(ltSuctionLine, 100), 0.4);

  // A code that is not entirely a number raises an error and is not cut down to its leading digit.
  EXPECT_THROW(Handler(*Catalogue).PerformanceDBAddDefaultSelectionCriteria("1x0", "", Criterias), EConvertError);
}

// Tables whose refrigerant columns differ from one another, in any order, one designation named by
// two columns: the usage holds each designation once, with the value of its last column.
TEST(RecordHandler, UsageRowsTakeEachTablesColumnsAsTheyCome)
{
  TFreshCatalogue Catalogue;
  TLineBoolean Lines{};
  Lines.fill(true);
  // Columns and Values belong together by index. Expected is keyed by designation, so the order of
  // the columns does not matter for the comparison.
  struct TCase
  {
    const char* Family;
    std::vector<std::string> Columns;
    TIntegerArray Values;
    std::map<std::string, TRefrigerantUsage> Expected;
  };
  // Values mean 0 not allowed, 1 allowed, 2 maybe. In "Ora 2" R744 gets 1 and then 0, so the later
  // column wins and it ends as not allowed; "Ora 3" goes from 0 to 1. In "Ora 4" r744 and R744
  // stay separate, since designations are case-sensitive. "Ora 5" has two columns but one value,
  // and the column without a value counts as not allowed.
  const std::vector<TCase> Cases = {
    {"Ora 1", {"R744", "R134a", "R290"}, {1, 0, 2}, {{"R134a", ruNotAllowed}, {"R290", ruMaybe}, {"R744", ruAllowed}}},
    {"Ora 2", {"R744", "R134a", "R744"}, {1, 0, 0}, {{"R134a", ruNotAllowed}, {"R744", ruNotAllowed}}},
    {"Ora 3", {"R744", "R134a", "R744"}, {0, 2, 1}, {{"R134a", ruMaybe}, {"R744", ruAllowed}}},
    {"Ora 4",
     {"r744", "R744", "R1234ze(E)", "R1234yf"},
     {2, 1, 0, 1},
     {{"R1234yf", ruAllowed}, {"R1234ze(E)", ruNotAllowed}, {"R744", ruAllowed}, {"r744", ruMaybe}}},
    {"Ora 5", {"R744", "R134a"}, {1}, {{"R134a", ruNotAllowed}, {"R744", ruAllowed}}},
    {"Ora 6", {}, {}, {}},
  };
  for (const TCase& Case : Cases) {
    TStringList Refrigerants;
    for (const std::string& Name : Case.Columns)
      Refrigerants.Add(Name);
    // The cases share one catalogue, which works because each has its own family; a second record
    // of a family would be refused.
    Handler(*Catalogue)
      .PerformanceDBAddCompUsageProductLineRefrig(Case.Family, "0100", ciBoth, true, bidNotRelevant, Lines,
                                                  Refrigerants, Case.Values);
    const TComponentUsage* Usage = Catalogue->ComponentUsage().Find(Case.Family);
    ASSERT_NE(Usage, nullptr) << Case.Family;
    EXPECT_EQ(Usage->RefUsage(), Case.Expected) << Case.Family;
  }
}

TEST(RecordHandler, UsageRowsSetMarketsLinesAndRefrigerants)
{
  TFreshCatalogue Catalogue;
  TStringList Refrigerants;
  for (const char* Name : {"R134a", "R404A", "R744", "R1234ze(E)"})
    Refrigerants.Add(Name);
  TLineBoolean Lines{};
  Lines.fill(true);
  Lines[1] = false;  // the liquid line
  Lines[7] = false;  // "TCGascooler" is the receiver inlet line
  // The last refrigerant value, 7, is beyond the known 0 to 2 and is expected as ruMaybe, just
  // like the 2 before it.
  Handler(*Catalogue)
    .PerformanceDBAddCompUsageProductLineRefrig("Tarn S", "0100;0403", ciCommercial, true, bid3Way, Lines, Refrigerants,
                                                {0, 1, 2, 7});
  const TComponentUsage* Usage = Catalogue->ComponentUsage().Find("Tarn S");
  ASSERT_NE(Usage, nullptr);
  EXPECT_EQ(Usage->CommercialIndustrial(), ciCommercial);
  EXPECT_TRUE(Usage->HasCodeNumber());
  EXPECT_EQ(Usage->BuildInDesign(), bid3Way);
  EXPECT_EQ(Usage->ComponentFunctions().FuncsToString(false), "0100;0403");
  EXPECT_FALSE(Usage->MultiFunction());
  EXPECT_FALSE(Usage->GetAllowedLines(ltLiquidLine));
  EXPECT_FALSE(Usage->GetAllowedLines(ltTCReceiverInLine));
  // The gas cooler outlet stays allowed, which shows that index 7 went to the receiver inlet line
  // alone despite its column name.
  EXPECT_TRUE(Usage->GetAllowedLines(ltTCGascoolerOutLine));
  EXPECT_TRUE(Usage->GetAllowedLines(ltSuctionLine));
  EXPECT_EQ(Usage->RefUsage().at("R134a"), ruNotAllowed);
  EXPECT_EQ(Usage->RefUsage().at("R404A"), ruAllowed);
  EXPECT_EQ(Usage->RefUsage().at("R744"), ruMaybe);
  EXPECT_EQ(Usage->RefUsage().at("R1234ze(E)"), ruMaybe);

  Handler(*Catalogue)
    .PerformanceDBAddCompUsageProductLineRefrig("VOQ Module", "0500", ciIndustrial, false, bidNotRelevant, Lines,
                                                Refrigerants, {1, 1, 1, 1});
  // Code 0500 marks the family as multifunctional; the record with 0100;0403 above is not.
  EXPECT_TRUE(Catalogue->ComponentUsage().Find("VOQ Module")->MultiFunction());

  // A second record of a family is refused, naming it.
  try {
    Handler(*Catalogue)
      .PerformanceDBAddCompUsageProductLineRefrig("Tarn S", "0100", ciBoth, true, bid3Way, Lines, Refrigerants,
                                                  {1, 1, 1, 1});
    FAIL() << "no error for a second record of a family";
  } catch (const EDuplicateUsageError& E) {
    EXPECT_NE(std::string(E.what()).find("Tarn S"), std::string::npos) << E.what();
  }
}

// A load meets many families between a family's usage record and its products; they still hold one
// copy of the family's text.
TEST(RecordHandler, AFamilysUsageRecordAndProductsShareItsText)
{
  TFreshCatalogue Catalogue;
  // One handler takes all the rows of this test, unlike the helper Handler, which makes a new one
  // per call. Whatever it keeps from row to row thus lives until the last product is added.
  TRecordHandler Loader(*Catalogue);
  TLineBoolean Lines{};
  Lines.fill(true);
  Loader.PerformanceDBAddCompUsageProductLineRefrig("Tarn", "0100", ciBoth, true, bidNotRelevant, Lines, TStringList(),
                                                    {});
  // More texts than the thread remembers by itself.
  std::vector<TSharedText> Others;
  // Adds 5000 distinct texts per call and keeps them alive in the vector. The prefix has to differ
  // between calls, or the second round would bring no new texts.
  const auto MeetOthers = [&Others](const std::string& APrefix) {
    for (int I = 0; I < 5000; ++I)
      Others.emplace_back(APrefix + std::to_string(I));
  };
  MeetOthers("Other family ");
  TValveRow First;
  First.StdFields = Std("Tarn 1", "0100");
  ASSERT_EQ(Loader.PerformanceDBAddValve(First), rhTaken);
  // The reference is used again after the second product is added, so the test relies on products
  // staying where they are while the list grows.
  const TACComponent& FirstProduct = LastProduct(*Catalogue);
  // This second round separates the two products from each other, as the first one separated the
  // usage record from the first product.
  MeetOthers("More family ");
  TValveRow Second;
  Second.StdFields = Std("Tarn 2", "0403");
  ASSERT_EQ(Loader.PerformanceDBAddValve(Second), rhTaken);
  const TACComponent& SecondProduct = LastProduct(*Catalogue);

  const TComponentUsage* Usage = Catalogue->ComponentUsage().Find("Tarn");
  ASSERT_NE(Usage, nullptr);
  EXPECT_EQ(FirstProduct.ProductFamily(), "Tarn");
  // Equal text alone would not show that there is one copy, so sharing is checked on top of the
  // comparison above.
  EXPECT_TRUE(FirstProduct.ProductFamilyText().SharesWith(Usage->ProductFamilyText()));
  EXPECT_TRUE(SecondProduct.ProductFamilyText().SharesWith(Usage->ProductFamilyText()));
}

TEST(RecordHandler, ASafetyValveHasOneApplicationAndOneDiagram)
{
  TFreshCatalogue Catalogue;
  EXPECT_EQ(Handler(*Catalogue).PerformanceDBAddSVApplications("Vento 10", 2), rhTaken);
  EXPECT_EQ(Catalogue->SVApplications().at("Vento 10"), svaInternal);
  EXPECT_EQ(Handler(*Catalogue).PerformanceDBAddSVConnectionDiagrams("Vento 10", 3), rhTaken);

  // The two lambdas have different types; wrapping both in std::function<int()> lets them stand in
  // one list and go through the same checks.
  for (const auto& Add :
       {std::function<int()>([&] { return Handler(*Catalogue).PerformanceDBAddSVApplications("Vento 10", 0); }),
        std::function<int()>(
          [&] { return Handler(*Catalogue).PerformanceDBAddSVConnectionDiagrams("Vento 10", 1); })}) {
    try {
      Add();
      FAIL() << "no error for a second row of a safety valve";
    } catch (const ERecordHandlerError& E) {
      EXPECT_NE(std::string(E.what()).find("\"Vento 10\""), std::string::npos) << E.what();
    }
  }
  // The refused rows carried 0 and 1. The first values, application 2 and diagram 3, must still be
  // there, so the handler may not overwrite before it finds the duplicate.
  EXPECT_EQ(Catalogue->SVApplications().at("Vento 10"), svaInternal);
  EXPECT_EQ(Catalogue->SVConnectionDiagrams().at("Vento 10"), 3);

  // An application that is no application kind is left out, not cast.
  EXPECT_EQ(Handler(*Catalogue).PerformanceDBAddSVApplications("Vento 15", 3), rhUnknownSVApplication);
  // The number 3 is accepted as a diagram above but is no application. It is reported by status,
  // without an exception, and leaves no entry behind.
  EXPECT_EQ(Catalogue->SVApplications().count("Vento 15"), 0u);
}

TEST(RecordHandler, SideTableRows)
{
  TFreshCatalogue Catalogue;
  // Blanks and the tab around both names are removed before they are joined as name=value.
  Handler(*Catalogue).PerformanceDBAddTXVRNumber(" R404A ", "R507A\t");
  EXPECT_EQ(Catalogue->WantStdList().Text(), "R404A=R507A\r\n");

  EXPECT_EQ(Handler(*Catalogue).PerformanceDBAddProductFamilySorting("stSolenoidValve", "Tarn S", 100, 1), rhTaken);
  EXPECT_EQ(Handler(*Catalogue).PerformanceDBAddProductFamilySorting("stNoSuchType", "Tarn S", 100, 1),
            rhUnknownSelectionType);
  // The row with the unknown selection type was refused by status and left no entry, so the count
  // stays at 1.
  EXPECT_EQ(Catalogue->ProductFamilySorting().Count(), 1);

  // The numbers run from 1 to 10 by position, so a check names the argument it came from: 6 is
  // TMaxPPMWater2, 9 AdsorbedPPMARI and 10 GWP. Two swapped parameters would show.
  Handler(*Catalogue)
    .PerformanceDBAddNorveltRefrigerants("R744", "Carbon dioxide", "No", "Natural", "A1", "R744", 1, 2, 3, 4, 5, 6, 7,
                                         8, 9, 10);
  const TNorveltRefrigerant& Refrigerant = Catalogue->NorveltRefrigerants().Items(0);
  EXPECT_EQ(Refrigerant.RefType(), "Natural");
  EXPECT_EQ(Refrigerant.TMaxPPMWater2(), 6);
  EXPECT_EQ(Refrigerant.AdsorbedPPMARI(), 9);
  EXPECT_EQ(Refrigerant.GWP(), 10);
  EXPECT_TRUE(Refrigerant.Allowed());

  TConnectionRow Connector;
  Connector.StdFields = Std("Solder 10", "3001", "Solder end");
  Connector.ConnType = "Direct";
  Connector.ConnMethod = "Soldering";
  Connector.ConnectionFamilyIDs = "1;2";
  Handler(*Catalogue).PerformanceDBAddConnection(Connector);
  EXPECT_EQ(LastAs<TConnector>(*Catalogue).ConnectionType(), ctDirect);
  EXPECT_EQ(LastAs<TConnector>(*Catalogue).ConnectionMethod(), cmSolder);
  EXPECT_EQ(LastAs<TConnector>(*Catalogue).ConnectionFamilyIDs().Count(), 2);
  // The list is split at semicolons and each part must be a number; "two" makes the whole call
  // throw, where "1;2" gave two IDs.
  Connector.ConnectionFamilyIDs = "1;two";
  EXPECT_THROW(Handler(*Catalogue).PerformanceDBAddConnection(Connector), EConvertError);
}

TEST(RecordHandler, BuildInDesignsOutsideTheEnumerationAreNotRelevant)
{
  const std::pair<int, TBuildInDesign> Members[] = {
    {0, bidNotRelevant}, {1, bidStraightWay}, {2, bidAngleWay}, {3, bid3Way}, {4, bid4Way}};
  for (const auto& [Value, Expected] : Members) {
    TBuildInDesign Design = bid4Way;
    EXPECT_TRUE(IntToBuildInDesign(Value, Design));
    EXPECT_EQ(Design, Expected);
  }
  // 256 and 259 guard the order of check and conversion: cut down to one byte they would become 0
  // and 3, and 259 would pass as bid3Way. The range has to be tested on the full int.
  for (const int Value : {-1, 5, 256, 259}) {
    // Starts at a value other than the expected one, so the check below proves that the function
    // sets bidNotRelevant itself even when it returns false.
    TBuildInDesign Design = bid3Way;
    EXPECT_FALSE(IntToBuildInDesign(Value, Design)) << Value;
    EXPECT_EQ(Design, bidNotRelevant);
  }
}

}  // namespace trellisor
