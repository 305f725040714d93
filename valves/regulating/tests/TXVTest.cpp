/*
 * Checks the capacity calculation of TTXV with CO2 as the customer's refrigerant and R134a as the
 * refrigerant of the rating. Most cases call CalculateCapacity directly and compare its results
 * with identities or with states recomputed from the refrigerant library; one feeds the valve from
 * a calculated refrigeration system instead, through CalculationStart, CalculationInit and CalcCap
 * in that order. The fixture holds one CO2 wrapper, from which the matching pressures, enthalpies
 * and densities are taken. The last cases cover ordering, copying and storage and need no
 * refrigerant.
 */
#include "valves/regulating/TXV.h"

#include "linecomponents/numeric/MathErrors.h"
#include "linecomponents/cycles/RefrigerationSystem.h"
#include "valves/tests/BuiltInCO2.h"
#include "valves/tests/ValveTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace trellisor {

namespace {

// Added wherever the refrigerant library or the system is asked, as both work in kelvin;
// CalculateCapacity takes its temperatures in degC.
constexpr double Kelvin = 273.15;

// A valve rated in R134a at 4 K nominal subcooling with a constant 5 kW.
void SetR134aValve(TTXV& valve)
{
  valve.SetStdRefrigerant("R134a");
  valve.SetEqnType(1);
  // A lone c0 makes the rating independent of pressure difference and evaporating temperature, so
  // Qe_txv_std_nom reads 5000 W under whatever conditions a test picks.
  valve.SetCoeff({5});
}

// CO2 customer conditions: Te -10 degC, Tc 20 degC (subcritical).
class TXVTest : public BuiltInCO2Test
{
protected:
  void SetUp() override
  {
    // The wrapper is made after the base set-up and dropped before the base tear-down, so its
    // whole life falls inside that of the base fixture.
    BuiltInCO2Test::SetUp();
    FCO2 = std::make_unique<TTestWrapper>("R744");
  }
  void TearDown() override
  {
    FCO2.reset();
    BuiltInCO2Test::TearDown();
  }
  // The library answers in Pa; the division gives bar, the unit of the pressures handed to
  // CalculateCapacity.
  double Pe() { return (*FCO2)->PDewT(Kelvin - 10) / 1e5; }
  double Pc() { return (*FCO2)->PDewT(Kelvin + 20) / 1e5; }
  // Liquid of the condensing temperature less DT_sc.
  double H(double DT_sc) { return (*FCO2)->HBubT(Kelvin + 20 - DT_sc); }
  // VBubT is a specific volume, so its reciprocal is the density. Rho and H must be called with
  // the same DT_sc to describe one liquid: both use 17 degC for 3 K.
  double Rho(double DT_sc) { return 1 / (*FCO2)->VBubT(Kelvin + 20 - DT_sc); }

  std::unique_ptr<TTestWrapper> FCO2;
};

TEST(TXV, NewValveAndItsName)
{
  TTXV valve;
  EXPECT_EQ(valve.ClassName(), "TTXV");
  EXPECT_DOUBLE_EQ(valve.NominalSubCooling(), 4);
  EXPECT_DOUBLE_EQ(valve.OpeningSuperheat(), 6);
  EXPECT_EQ(valve.TcReference(), tcrDew);
  // Type 0 is not an empty equation: it is evaluated like type 3, as EquationForms shows.
  EXPECT_EQ(valve.EqnType(), 0);
  EXPECT_TRUE(valve.CanBeExpansionValve());
  valve.SetSubTypeID("T2");
  valve.SetOrificeSize("0.5");
  EXPECT_EQ(valve.DisplayProductID(), "T2 - 0.5");
}

// The load is the wanted capacity as a percentage of the maximum, so their product must give back
// 100 * 8000 whichever reference the condensing temperature has.
TEST_F(TXVTest, LoadTimesMaximumIsTheWantedCapacityForEachReference)
{
  for (TSaturatedTemperatureReference reference : {tcrDew, tcrMid, tcrBub}) {
    TTXV valve;
    SetR134aValve(valve);
    // 0.5 bar lost before the valve, 0.3 bar after it.
    valve.CalculateCapacity(**FCO2, 8000, -10, 20, 3, Rho(3), Pc() - 0.5, H(3), Pe() + 0.3, reference);
    EXPECT_NEAR(valve.CapacityPct() * valve.MaxCapacity(), 100 * 8000, 1e-6) << reference;
    // The customer's losses, 0.5 + 0.3 = 0.8 bar, are taken off the standard refrigerant's
    // pressure difference as well as off the customer's own.
    EXPECT_NEAR(valve.dP_std_cust_incDP(), valve.dP_std_cust() - 0.8, 1e-9);
    // Flow through an orifice goes with the root of the pressure difference, so the correction is
    // the root of the share that is left after the losses.
    EXPECT_NEAR(valve.Fac_pressuredrop(), std::sqrt(1 - 0.8 / valve.dP_std_cust()), 1e-12);
    EXPECT_NEAR(valve.dP_cust_cust_incDP(), Pc() - Pe() - 0.8, 1e-9);
    // The useful enthalpy difference runs from the liquid at the valve inlet to saturated vapour
    // at the evaporating temperature.
    EXPECT_NEAR(valve.dH_cust_cust(), (*FCO2)->HDewT(Kelvin - 10) - H(3), 1e-6);
    EXPECT_DOUBLE_EQ(valve.rho_cust_cust(), Rho(3));
    EXPECT_DOUBLE_EQ(valve.Qe_cust_cust(), 8000);
    EXPECT_DOUBLE_EQ(valve.Qe_txv_std_nom(), 5000);
    EXPECT_GT(valve.Fac_subcooling(), 0.9);
    EXPECT_LT(valve.Fac_subcooling(), 1);  // 3 K less subcooled than rated
    // Index 2 is the valve outlet. Throttling keeps the enthalpy, so its density follows from the
    // inlet enthalpy at the outlet pressure, which lies 0.3 bar above Pe.
    EXPECT_NEAR(valve.Rho()[2], (*FCO2)->RhoPH((Pe() + 0.3) * 1e5, H(3)), 1e-9);
    EXPECT_DOUBLE_EQ(valve.H()[2], H(3));
  }
}

// Subcooling equal to the nominal 4 K and an inlet and outlet at exactly Pc and Pe switch both
// corrections off, which leaves the conversion between the refrigerants to be checked alone.
TEST_F(TXVTest, NeutralCorrections)
{
  TTXV valve;
  SetR134aValve(valve);
  valve.CalculateCapacity(**FCO2, 4000, -10, 20, 4, Rho(4), Pc(), H(4), Pe(), tcrDew);
  EXPECT_NEAR(valve.Fac_subcooling(), 1, 1e-12);
  EXPECT_NEAR(valve.Fac_pressuredrop(), 1, 1e-12);
  EXPECT_NEAR(valve.Qe_txv_std_cust(), valve.Qe_txv_std_nom(), 1e-9);
  EXPECT_NEAR(valve.CapacityPct(), 100 * valve.Qe_std_cust() / 5000, 1e-9);

  // The standard refrigerant's states by hand.
  TTestWrapper r134a("R134a");
  // With the dew reference 20 degC fixes the pressure through the dew line, while subcooling
  // counts from the bubble temperature at that pressure.
  const double pcStd = r134a->PDewT(Kelvin + 20);
  const double tBub = r134a->TBubP(pcStd);
  EXPECT_NEAR(valve.dP_std_cust(), (pcStd - r134a->PDewT(Kelvin - 10)) / 1e5, 1e-9);
  EXPECT_NEAR(valve.rho_std_nom(), 1 / r134a->VBubT(tBub - 4), 1e-9);
  EXPECT_NEAR(valve.dH_std_nom(), r134a->HDewT(Kelvin - 10) - r134a->HBubT(tBub - 4), 1e-6);
  // Qe_std_cust converts the wanted capacity by sqrt(rho dP) dH of either refrigerant.
  const double custTerm = std::sqrt(Rho(4) * (Pc() - Pe())) * ((*FCO2)->HDewT(Kelvin - 10) - H(4));
  const double stdTerm = std::sqrt(valve.rho_std_cust() * valve.dP_std_cust()) * valve.dH_std_cust();
  // The wanted 4000 W is scaled by stdTerm / custTerm and the rated 5000 W by the inverse, so the
  // load comes out the same whether it is formed on the standard or on the customer's side.
  EXPECT_NEAR(valve.Qe_std_cust(), 4000 * stdTerm / custTerm, 1e-9);
  EXPECT_NEAR(valve.Qe_txv_cust_cust(), 5000 * custTerm / stdTerm, 1e-9);
}

TEST_F(TXVTest, SubcoolingAndLossesHaveFloors)
{
  TTXV valve;
  SetR134aValve(valve);
  // No subcooling counts as 0.01 K; an outlet below Pe and an inlet above Pc lose nothing.
  valve.CalculateCapacity(**FCO2, 4000, -10, 20, 0, Rho(0.01), Pc() + 1, H(0.01), Pe() - 1, tcrDew);
  TTestWrapper r134a("R134a");
  const double tBub = r134a->TBubP(r134a->PDewT(Kelvin + 20));
  EXPECT_NEAR(valve.rho_std_cust(), 1 / r134a->VBubT(tBub - 0.01), 1e-9);
  // Taken as they stand, both losses would be -1 bar and would raise the pressure difference by 2
  // bar; counted as zero they leave it unchanged.
  EXPECT_DOUBLE_EQ(valve.dP_std_cust_incDP(), valve.dP_std_cust());
  EXPECT_DOUBLE_EQ(valve.Fac_pressuredrop(), 1);
}

TEST_F(TXVTest, EquationForms)
{
  struct TCase
  {
    int EqnType;
    // x is the natural logarithm of the standard pressure difference in bar, y the evaporating
    // temperature in degC. The lambdas capture nothing, so they convert to this plain function
    // pointer.
    double (*Form)(double x, double y);
  };
  // Coefficients c0 = 1, c3 = 1.
  const TCase cases[] = {
    {1, [](double x, double) { return 1 + x * x; }},     {2, [](double, double y) { return 1 / (1 + y); }},
    {0, [](double x, double) { return 1 + x * x * x; }}, {3, [](double x, double) { return 1 + x * x * x; }},
    {7, [](double x, double) { return 1 + x * x * x; }},
  };
  for (const TCase& c : cases) {
    TTXV valve;
    valve.SetStdRefrigerant("R134a");
    valve.SetEqnType(c.EqnType);
    // The same c3 belongs to a different term in each form: x squared in type 1, y in the
    // denominator in type 2, x cubed in the others. Types 0 and 7 have no form of their own and
    // share that of type 3.
    valve.SetCoeff({1, 0, 0, 1});
    valve.CalculateCapacity(**FCO2, 4000, -10, 20, 4, Rho(4), Pc(), H(4), Pe(), tcrDew);
    const double x = std::log(valve.dP_std_cust());
    // The equation gives kW, the valve reports W.
    EXPECT_NEAR(valve.Qe_txv_std_nom(), 1000 * c.Form(x, -10), 1e-9) << c.EqnType;
  }
}

// Pressure differences a conversion cannot take are reported, not turned into capacities that are
// not a number; the standard refrigerant's wrapper is given back either way.
TEST_F(TXVTest, ImpossibleConversionsAreReported)
{
  const int wrappers = GetRefrigWrapperList().Count();
  TTXV valve;
  SetR134aValve(valve);
  // Losses larger than the standard pressure difference.
  EXPECT_THROW(valve.CalculateCapacity(**FCO2, 4000, -10, 20, 4, Rho(4), Pe() + 1, H(4), Pe() + 0.5, tcrDew),
               EMathError);
  // In the call above the losses add up to Pc - Pe - 0.5 bar, about 30 bar for CO2, while R134a
  // has less than 4 bar between the same two temperatures. The unchanged count shows that the
  // throw left no wrapper behind.
  EXPECT_EQ(GetRefrigWrapperList().Count(), wrappers);
  // Evaporating above condensing.
  EXPECT_THROW(valve.CalculateCapacity(**FCO2, 4000, 20, -10, 4, Rho(4), Pc(), H(4), Pe(), tcrDew), EMathError);
  // No pressure difference over the valve.
  EXPECT_THROW(valve.CalculateCapacity(**FCO2, 4000, -10, 20, 4, Rho(4), Pc(), H(4), Pc(), tcrDew), EMathError);
  // A standard refrigerant the library does not know.
  valve.SetStdRefrigerant("R9999");
  // These conditions succeed in NeutralCorrections, so only the unknown name can cause the error.
  EXPECT_THROW(valve.CalculateCapacity(**FCO2, 4000, -10, 20, 4, Rho(4), Pc(), H(4), Pe(), tcrDew), EMathError);
  EXPECT_EQ(GetRefrigWrapperList().Count(), wrappers);

  // A valve without a rating has no load, not an infinite one.
  TTXV unrated;
  // No coefficients are set, so the maximum is 0 W and a plain division by it would give infinity.
  unrated.SetStdRefrigerant("R134a");
  unrated.CalculateCapacity(**FCO2, 4000, -10, 20, 4, Rho(4), Pc(), H(4), Pe(), tcrDew);
  EXPECT_DOUBLE_EQ(unrated.CapacityPct(), 0);
  EXPECT_DOUBLE_EQ(unrated.MaxCapacity(), 0);
}

TEST_F(TXVTest, CustomerConditionsFromTheSystem)
{
  TRefrigerationSystem system;
  TOperatingConditions& opCond = system.OpCond();
  opCond.SetRefrigerant("R744");
  opCond.EvapOpCond().SetTe(Kelvin - 35);
  opCond.CondOpCond().SetTc(Kelvin - 5);
  // The valve sees the sum of both subcoolings, 2 + 1.5 = 3.5 K.
  opCond.CondOpCond().SetDT_sc_cond(2);
  opCond.CondOpCond().SetDT_sc_liq(1.5);
  // Must succeed before the valve reads the system, since Qe and the cycle's enthalpies come from
  // this calculation.
  ASSERT_TRUE(system.CycleCalculation(ltLiquidLine, nullptr, 0.7));
  TTXV valve;
  SetR134aValve(valve);
  valve.CalculationStart(&system, ltLiquidLine);
  EXPECT_DOUBLE_EQ(valve.Qe_wanted(), system.Qe());
  EXPECT_NEAR(valve.Te(), -35, 1e-9);
  EXPECT_NEAR(valve.Tc(), -5, 1e-9);
  EXPECT_DOUBLE_EQ(valve.DT_sc(), 3.5);
  EXPECT_DOUBLE_EQ(valve.Pe_cust(), opCond.EvapOpCond().Pe() / 1e5);
  EXPECT_DOUBLE_EQ(valve.Pc_cust(), opCond.CondOpCond().Pc() / 1e5);
  EXPECT_DOUBLE_EQ(valve.H1Dew_cust(), system.GetH(9));
  EXPECT_EQ(valve.TcReference(), opCond.CondOpCond().TcReference());
  valve.CalculationInit();
  valve.CalcCap(false);
  // The tolerance scales with Qe, as the system's capacity is not a fixed number in this test.
  EXPECT_NEAR(valve.CapacityPct() * valve.MaxCapacity(), 100 * system.Qe(), 1e-6 * system.Qe());
  EXPECT_NEAR(valve.dH_cust_cust(), system.GetH(9) - valve.H()[1], 1e-9);

  TRefrigerationSystem transcritical;
  transcritical.OpCond().SetRefrigerant("R744");
  transcritical.OpCond().SetSystemType(stTranscritical);
  TTXV other;
  try {
    other.CalculationStart(&transcritical, ltLiquidLine);
    // Reached only when the call returns without throwing.
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "Transcritical systems not preparred for TXV");
  }
  // The exception comes after the operating conditions were taken over, so the valve holds them
  // even though the start failed.
  EXPECT_NEAR(other.Te(), transcritical.OpCond().EvapOpCond().Te() - Kelvin, 1e-9);
  EXPECT_DOUBLE_EQ(other.Pc_cust(), transcritical.OpCond().CondOpCond().Pc() / 1e5);
}

TEST(TXV, CompareByOrificeSize)
{
  struct TCase
  {
    std::string Own;
    std::string Other;
    int Result;
  };
  // Sizes are ordered as numbers, and text that is no number ranks below one: "abc" comes before
  // "0.5" although it sorts after it as text.
  const TCase cases[] = {{"0.5", "1.25", -1}, {"2", "1.25", 1}, {"abc", "0.5", -1}, {"0.5", "", 1}};
  for (const TCase& c : cases) {
    TTXV own;
    TTXV other;
    own.SetOrificeSize(c.Own);
    other.SetOrificeSize(c.Other);
    EXPECT_EQ(own.Compare(other), c.Result) << c.Own << " " << c.Other;
  }
  TTXV a;
  TTXV b;
  // "1.0" and "1" are the same number, so the order falls through to Kv, 1 against 2.
  a.SetOrificeSize("1.0");
  b.SetOrificeSize("1");
  a.SetKv_100(1);
  b.SetKv_100(2);
  EXPECT_LT(a.Compare(b), 0);
}

TEST(TXV, CopiesAndStorage)
{
  TTXV valve;
  valve.SetProductID("TX 2");
  valve.SetSubTypeID("T2");
  valve.SetOrificeSize("0.5");
  valve.SetRange("N");
  valve.SetOrificeType("exchangeable");
  valve.SetBalancedPort("yes");
  valve.SetBiflowOption("no");
  valve.SetStdRefrigerant("R134a");
  valve.SetCoeff({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  valve.SetEqnType(2);
  valve.SetNominalSubCooling(5);
  valve.SetOpeningSuperheat(4);
  valve.SetQe_wanted(900);
  const auto copy = valve.CreateCopy();
  // A cast to a reference throws when the copy has another type, which fails the test.
  auto& copied = dynamic_cast<TTXV&>(*copy);
  EXPECT_EQ(copied.ClassName(), "TTXV");
  EXPECT_EQ(copied.DisplayProductID(), "T2 - 0.5");
  EXPECT_EQ(copied.Range(), "N");
  EXPECT_EQ(copied.OrificeType(), "exchangeable");
  EXPECT_EQ(copied.BalancedPort(), "yes");
  EXPECT_EQ(copied.BiflowOption(), "no");
  EXPECT_EQ(copied.StdRefrigerant(), "R134a");
  EXPECT_EQ(copied.Coeff(), valve.Coeff());
  EXPECT_EQ(copied.EqnType(), 2);
  EXPECT_DOUBLE_EQ(copied.NominalSubCooling(), 5);
  EXPECT_DOUBLE_EQ(copied.OpeningSuperheat(), 4);
  EXPECT_DOUBLE_EQ(copied.Qe_wanted(), 900);

  std::vector<std::string> keys = {"SubTypeID",    "OrificeSize",  "Range",         "OrificeType",
                                   "BalancedPort", "BiflowOption", "StdRefrigerant"};
  for (int i = 0; i <= 10; ++i)
    keys.push_back("Coeff_" + std::to_string(i));
  keys.insert(keys.end(), {"EqnType", "NominalSubCooling", "OpeningSuperheat"});
  // The vectors are compared element by element, so the order of the keys counts too. The extra
  // parentheses keep the comma between the template arguments from splitting the macro's
  // arguments.
  EXPECT_EQ((OwnKeys<TTXV, TExpansionValve>()), keys);
  EXPECT_EQ(RoundTrip(valve)->Coeff(), valve.Coeff());
  RoundTrip(TTXV());
  // Loaded without its keys the rating conditions read 0.
  TTXV fresh;
  TDataStorage empty(false, "");
  fresh.LoadFromStorage(empty, "Valve", "V_");
  // The 4 K and 6 K of a new valve do not survive loading from a storage that lacks the keys.
  EXPECT_DOUBLE_EQ(fresh.NominalSubCooling(), 0);
  EXPECT_DOUBLE_EQ(fresh.OpeningSuperheat(), 0);
}

}  // namespace

}  // namespace trellisor
