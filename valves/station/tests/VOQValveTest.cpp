/*
 * Tests TVOQValve, a valve station whose line of components is built from a type code and a
 * catalogue. A station gets its line type first and then its code or a favourite, which builds the
 * line. A calculation runs CalculationStart(), UpdateMassFlow(), then CalcPout(), CalcPin() or
 * CalcCap(), and last UpdateInOutProperties(), which gathers the modules' results. VOQValveTest
 * uses valves with Kv values and checks structure, storage and pressure drops.
 * VOQStationCalculationTest uses probes with set drops, which write their calls to the log behind
 * the shared pointer CallLog, so the order of the passes can be checked.
 */
#include "valves/station/VOQValve.h"

#include "foundation/storage/DataStorage.h"
#include "foundation/components/DefaultOperatingConditions.h"
#include "linecomponents/components/BasicValve.h"
#include "linecomponents/numeric/MathErrors.h"
#include "linecomponents/cycles/RefrigerationSystem.h"
#include "linecomponents/tests/StandinProperties.h"
#include "valves/regulating/ControlValve.h"
#include "valves/passive/FixedDPComponent.h"
#include "valves/ValveMessageCodes.h"
#include "valves/tests/VOQTestCatalogue.h"
#include "valves/tests/ValveTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace trellisor {

namespace {

// The sample station of the catalogue: stop, filter, solenoid, blind cover, regulating module, stop.
const std::string SampleCode = "VOQ-25-6-25DSXFXEHBXRASX61XX";

// The calls the probe modules receive, in order: "<product ID> forward", "... backward",
// "... expansion".
std::vector<std::string>* CallLog = nullptr;

// Does nothing while CallLog is null, so a probe can also run where no fixture collects the calls.
void LogCall(const std::string& AText)
{
  if (CallLog)
    CallLog->push_back(AText);
}

// A module whose pressure drop (bar) and bubble-point drop (K) the test sets, and which logs its
// passes. Its state is handed on unchanged otherwise.
template <class Base>
class TProbe : public Base
{
public:
  // A positive value lowers the outlet pressure. A negative one makes the module a pressure gain,
  // which the test of the available pressure difference uses.
  double DP = 0.1;
  double DTBub = 0;
  // When set, the inlet bubble point (K) the forward pass starts from.
  double InletTBub = 0;

  // A copy must again be a probe with the same settings. The copy made by the base class knows
  // nothing of the probe's fields or its logging.
  std::unique_ptr<TFrigontaComponent> CreateCopy() const override
  {
    auto copy = std::make_unique<TProbe>();
    copy->CopyProbe(*this);
    return copy;
  }
  // Index 1 is the inlet and 2 the outlet. A set InletTBub replaces the inlet bubble point before
  // the outlet is worked out: with 268 K and DTBub 1.5 the outlet gets 266.5 K.
  void CalcPout() override
  {
    // The this-> is required here: names from a base class that depends on a template parameter
    // are not found without it.
    LogCall(this->ProductID() + " forward");
    if (InletTBub > 0)
      this->Calc().FTBub[1] = InletTBub;
    HandOn(1, 2);
    this->Calc().FP[2] = this->Calc().FP[1] - DP;
    this->Calc().FTBub[2] = this->Calc().FTBub[1] - DTBub;
  }
  // The mirror image of CalcPout(): it starts from the outlet and adds the drops back, so a
  // forward pass followed by a backward one returns to the inlet. InletTBub plays no part here.
  void CalcPin() override
  {
    LogCall(this->ProductID() + " backward");
    HandOn(2, 1);
    this->Calc().FP[1] = this->Calc().FP[2] + DP;
    this->Calc().FTBub[1] = this->Calc().FTBub[2] + DTBub;
  }
  // Left empty so that results a test puts in with SetResults() are still there when the station
  // gathers them.
  void UpdateInOutProperties(TSystemReadings*) override {}
  // The results of an evaluation, as a module reports them to the station.
  void SetResults(double Am_dot_min, double Am_dot_max, double ADP_min, double ADP_100, TValveState AState)
  {
    this->ValveCalc().Fm_dot_min = Am_dot_min;
    this->ValveCalc().Fm_dot_max = Am_dot_max;
    this->FDP_min = ADP_min;
    this->FDP_100 = ADP_100;
    this->ValveCalc().FValveState = AState;
  }

protected:
  // Assign() covers the base class, and the probe's own fields are copied by hand. A new field has
  // to be added here, or the copies fall back to its default.
  void CopyProbe(const TProbe& ASource)
  {
    this->Assign(ASource);
    DP = ASource.DP;
    DTBub = ASource.DTBub;
    InletTBub = ASource.InletTBub;
  }
  // Copies the state from one end to the other, forward as 1 to 2 and backward as 2 to 1. Pressure
  // and bubble point are left out because the callers derive them from the drops.
  void HandOn(int AFrom, int ATo)
  {
    this->Calc().FT[ATo] = this->Calc().FT[AFrom];
    this->Calc().FH[ATo] = this->Calc().FH[AFrom];
    this->Calc().FX[ATo] = this->Calc().FX[AFrom];
    this->Calc().FRho[ATo] = this->Calc().FRho[AFrom];
    this->Calc().FTDew[ATo] = this->Calc().FTDew[AFrom];
  }
};

using TModuleProbe = TProbe<TBasicValve>;

// A module whose outlet calculation raises AError.
template <class AError>
class TRaisingProbe : public TModuleProbe
{
public:
  // Needs its own override: the inherited one would make a plain TProbe, whose outlet calculation
  // does not raise.
  std::unique_ptr<TFrigontaComponent> CreateCopy() const override
  {
    auto copy = std::make_unique<TRaisingProbe>();
    copy->CopyProbe(*this);
    return copy;
  }
  void CalcPout() override
  {
    // std::out_of_range has no default constructor and needs a text. With if constexpr the branch
    // that does not suit AError is discarded, so both kinds of exception compile.
    if constexpr (std::is_default_constructible_v<AError>)
      throw AError();
    else
      throw AError("no outlet");
  }
};

// An expansion module that logs its sizing and reports a flow range of 10 ... 90 kg/h.
class TExpansionProbe : public TProbe<TExpansionValve>
{
public:
  std::unique_ptr<TFrigontaComponent> CreateCopy() const override
  {
    auto copy = std::make_unique<TExpansionProbe>();
    copy->CopyProbe(*this);
    return copy;
  }
  // Sets the flow range without calculating anything. The round numbers 10 and 90 can then be
  // recognised when they turn up as the station's own range.
  void CalcCap(bool) override
  {
    LogCall(ProductID() + " expansion");
    ValveCalc().Fm_dot_min = 10;
    ValveCalc().Fm_dot_max = 90;
  }
};

// Returns a reference, so there is no null to hand back for a missing code; the exception ends the
// test and names the code. With several entries of one code the first is returned.
const TWarnErrorValue& Entry(const TWarnList& AList, int ACode)
{
  for (const TWarnErrorValue& entry : AList)
    if (entry.Code == ACode)
      return entry;
  throw std::out_of_range("no entry " + std::to_string(ACode));
}

// The Kv of 10 is the same for all probes and has no effect on their passes, because a probe takes
// its drop from DP.
template <class T>
std::unique_ptr<T> Probe(const std::string& AProductID, const std::string& AFunctionCode, double ADP)
{
  auto probe = VOQProduct<T>(AProductID, AFunctionCode, 10);
  probe->DP = ADP;
  return probe;
}

// Six-port and four-port houses of size 25 and a six-port house of size 20 with the modules of the
// sample station; Kv (m3/h) differ so that each drop of a line can be told apart.
class VOQValveTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    auto house = VOQProduct<TBasicValve>("VOQ 25 House", "0501", 40);
    // Of these three connections just the first fits the "25D" of the sample code: the second has
    // the same type but size 28, the third has size 25 but another type.
    house->SetConnectionCode("(2001::25);(2001::28);(3002::25)");
    FCatalogue.AddHouse("VOQ 25", 6, std::move(house));
    FCatalogue.AddHouse("VOQ 25", 4, VOQProduct<TBasicValve>("VOQ 25/4 House", "0501", 40));
    FCatalogue.AddHouse("VOQ 20", 6, VOQProduct<TBasicValve>("VOQ 20 House", "0501", 25));
    // The order of the modules matters: tests reach the solenoid valve as item 2 and the
    // regulating module as item 4 of VOQModules(). New modules belong at the end.
    FCatalogue.AddModule(mcSX, VOQProduct<TBasicValve>("Stop", "1000", 30));
    FCatalogue.AddModule(mcFX, VOQProduct<TBasicValve>("Filter", "1400", 20));
    FCatalogue.AddModule(mcEH, VOQProduct<TBasicValve>("Solenoid", "0100", 15));
    FCatalogue.AddModule(mcBX, VOQProduct<TBasicValve>("Blind", "0503", 60));
    // Lists both a control and an expansion function, so the same module can take either role; the
    // line type or a favourite's category decides which.
    FCatalogue.AddModule(mcRA, VOQProduct<TControlValve>("Regulating", "0300;0401", 5));
    FCatalogue.AddModule(mcMB, VOQProduct<TControlValve>("Electronic", "0300;0403;0100", 6));
  }

  static std::vector<std::string> ProductIDs(const TVOQValve& AStation)
  {
    std::vector<std::string> ids;
    for (int i = 0; i < AStation.Line().Count(); ++i)
      ids.push_back(AStation.Line().Items(i).ProductID());
    return ids;
  }
  static std::vector<int> Functions(const TVOQValve& AStation)
  {
    std::vector<int> codes;
    for (int i = 0; i < AStation.Line().Count(); ++i)
      codes.push_back(AStation.Line().Items(i).ComponentFunction());
    return codes;
  }
  // Index 0 is the inlet half of the house, and in a line without gaps 1 to 6 are the module
  // positions. The cast to a reference raises std::bad_cast if the component is no TBasicValve.
  static TBasicValve& Module(const TVOQValve& AStation, int AIndex)
  {
    return dynamic_cast<TBasicValve&>(AStation.Line().Items(AIndex));
  }
  // The line type goes in before the code, because setting the code builds the line and the line
  // type decides whether a regulating module expands or controls.
  std::unique_ptr<TVOQValve> Station(TLineType ALineType, const std::string& ACode = SampleCode) const
  {
    auto station = TVOQValve::Create(&FCatalogue);
    station->SetLineType(ALineType);
    station->SetTypeCodeStr(ACode);
    return station;
  }

  // Stations keep a pointer to this catalogue, so it has to outlive them. The stations are locals
  // of the test bodies and are gone before the fixture is.
  TVOQTestCatalogue FCatalogue;
};

// ---- the line ----------------------------------------------------------------------------------

TEST_F(VOQValveTest, SampleCodeOnALiquidLineExpandsAtPositionFive)
{
  const auto station = Station(ltLiquidLine);
  // After "VOQ-25-6-25D" the code has two letters for each position: SX, FX, EH, BX, RA, SX. The
  // house stands at both ends, which makes eight components for six modules.
  EXPECT_EQ(ProductIDs(*station), (std::vector<std::string>{"VOQ 25 House", "Stop", "Filter", "Solenoid", "Blind",
                                                            "Regulating", "Stop", "VOQ 25 House"}));
  // The regulating module lists 0300 and 0401 and acts as 401 here, since a liquid line makes it
  // the expansion module. The blind cover gets the function 0.
  EXPECT_EQ(Functions(*station), (std::vector<int>{501, 1000, 1400, 100, 0, 401, 1000, 501}));
  EXPECT_EQ(station->ExpValveIdx(), 5);
  EXPECT_TRUE(station->ExpansionModule(5));
  // The last index of this line is 7; an index beyond it gives false and does not raise.
  EXPECT_FALSE(station->ExpansionModule(8));
  EXPECT_EQ(station->ControlValveIdx(), -1);
  EXPECT_TRUE(station->CanBeExpansionValve());
  // The station's product ID is the code up to and including the connection; the module letters
  // are not part of it.
  EXPECT_EQ(station->ProductID(), "VOQ-25-6-25D");
  EXPECT_EQ(station->ProductFamily(), "VOQ");
  EXPECT_EQ(station->ComponentFunction(), 500);
  EXPECT_EQ(station->ModuleHandler(5).SelectedCategory(), mcExpansionManual);
  ASSERT_NE(station->VOQHouse(), nullptr);
  EXPECT_EQ(station->VOQHouse()->NumPorts(), 6);
  // The house's 25 mm butt-weld connection is the one of the code ("25D"), on the station and on both
  // house halves.
  for (const TACComponent* component :
       {static_cast<const TACComponent*>(station.get()), static_cast<const TACComponent*>(&station->Line().First()),
        static_cast<const TACComponent*>(&station->Line().Last())}) {
    ASSERT_EQ(component->ComponentConnections().Count(), 1);
    EXPECT_EQ(component->ComponentConnections().Items(0).Inlet().Code(), 2001);
    EXPECT_EQ(component->ComponentConnections().Items(0).Inlet().NS(), 25);
    EXPECT_EQ(component->CurrentConnection(), 0);
  }
}

TEST_F(VOQValveTest, SampleCodeOnASuctionLineControlsAtPositionFive)
{
  const auto station = Station(ltSuctionLine);
  // Same code as on the liquid line above, but the suction line has no expansion and RA now acts
  // as 300.
  EXPECT_EQ(Functions(*station), (std::vector<int>{501, 1000, 1400, 100, 0, 300, 1000, 501}));
  EXPECT_FALSE(station->HasExpValve());
  EXPECT_FALSE(station->CanBeExpansionValve());
  EXPECT_EQ(station->ControlValveIdx(), 5);
  EXPECT_EQ(station->NormalCtrlValveIdx(), 5);
  // A control module without function 303 starts at the default module opening.
  EXPECT_DOUBLE_EQ(Module(*station, 5).OpeningDegree(), DefaultVOQModuleFactor);
  // With a control module in the line, the station's opening is that module's.
  EXPECT_DOUBLE_EQ(station->OpeningDegree(), DefaultVOQModuleFactor);
  EXPECT_EQ(station->ModuleHandler(5).SelectedCategory(), mcControlValve);
}

TEST_F(VOQValveTest, ControlModuleListing303KeepsItsOpening)
{
  // Item 4 is the regulating module. The function code is changed in the catalogue before the
  // station is built, so the line is made from the changed product.
  FCatalogue.VOQModules().Items(4).ModuleComponent()->SetFunctionCode("0300;0303");
  const auto station = Station(ltSuctionLine);
  // With 303 in its list the module takes that function and not 300, and it keeps the full opening
  // instead of the default factor.
  EXPECT_EQ(Module(*station, 5).ComponentFunction(), 303);
  EXPECT_DOUBLE_EQ(Module(*station, 5).OpeningDegree(), 1.0);
}

TEST_F(VOQValveTest, ElectronicModuleMBExpandsOnlyInSizeTwenty)
{
  const auto small = Station(ltLiquidLine, "VOQ-20-6-20DSXFXEHBXMBSX61XX");
  EXPECT_EQ(small->ExpValveIdx(), 5);
  // The module lists 0403, yet as the station's expansion module its function reads 400.
  EXPECT_EQ(Module(*small, 5).ComponentFunction(), 400);
  EXPECT_EQ(small->ProductID(), "VOQ-20-6-20D");

  const auto larger = Station(ltLiquidLine, "VOQ-25-6-25DSXFXEHBXMBSX61XX");
  EXPECT_FALSE(larger->HasExpValve());
  // Passed over as expansion module, MB is still the control position.
  EXPECT_EQ(larger->ControlValveIdx(), 5);
  EXPECT_EQ(Module(*larger, 5).ComponentFunction(), 300);
}

TEST_F(VOQValveTest, FourModuleHouseGivesSixComponents)
{
  // The code names six modules, SX, FX, EH, SX, RA and SX, but the house has four ports. The last
  // two are dropped, so the line is four modules and the two house halves.
  const auto station = Station(ltSuctionLine, "VOQ-25-4-25DSXFXEHSXRASX4XXX");
  EXPECT_EQ(ProductIDs(*station),
            (std::vector<std::string>{"VOQ 25/4 House", "Stop", "Filter", "Solenoid", "Stop", "VOQ 25/4 House"}));
  EXPECT_EQ(station->VOQHouse()->NumPorts(), 4);
}

TEST_F(VOQValveTest, CodeWithoutAHouseEmptiesTheStation)
{
  const auto station = Station(ltLiquidLine);
  station->SetCustomName("Room 7");
  // Makes sure there is a line to lose; otherwise the checks for an empty one would prove nothing.
  ASSERT_EQ(station->Line().Count(), 8);
  // The catalogue has houses of size 25 and 20, so size 32 finds none.
  station->SetTypeCodeStr("VOQ-32-6-32DSXFXEHBXRASX61XX");
  EXPECT_TRUE(station->Line().Empty());
  EXPECT_EQ(station->VOQHouse(), nullptr);
  EXPECT_FALSE(station->HasExpValve());
  EXPECT_FALSE(station->CanBeExpansionValve());
  // Nothing of the previous house stays: identity from the new code, no connections.
  EXPECT_EQ(station->ProductID(), "VOQ-32-6-32D");
  EXPECT_EQ(station->ComponentConnections().Count(), 0);
  // The custom name does not come from the code or the house, so it stays while all that came from
  // them is replaced.
  EXPECT_EQ(station->CustomName(), "Room 7");
  EXPECT_EQ(Codes(station->ErrValue()), std::vector<int>{CalculationFailedError});
  // An empty line gives neutral values, fully open and without any drop, so callers can read them
  // without first asking whether there is a line.
  EXPECT_DOUBLE_EQ(station->OpeningDegree(), 1.0);
  EXPECT_EQ(station->DP_line(), 0);
  EXPECT_EQ(station->DTsat_line(), 0);

  // Every calculation of the empty station reports the error and leaves the line alone.
  const std::unique_ptr<TRefrigerationSystem> system = SolvedCarbonDioxideSystem(ltLiquidLine);
  ASSERT_NE(system, nullptr);
  // Starting and setting the flow have to cope with a line that has no first or last component.
  station->CalculationStart(system.get(), ltLiquidLine);
  station->UpdateMassFlow(system.get(), 100);
  // The three passes run one after another on the same station. Exactly one entry each time means
  // that the error is neither lost nor piled up.
  for (int pass = 0; pass < 3; ++pass) {
    SCOPED_TRACE(pass);
    if (pass == 0)
      station->CalcPout();
    else if (pass == 1)
      station->CalcPin();
    else
      station->CalcCap(true);
    EXPECT_EQ(Codes(station->ErrValue()), std::vector<int>{CalculationFailedError});
    station->UpdateInOutProperties(system.get());
    // Gathering the results must keep the station's own error although there are no modules to
    // take one from.
    EXPECT_EQ(Codes(station->ErrValue()), std::vector<int>{CalculationFailedError});
    EXPECT_TRUE(station->Line().Empty());
  }

  // Without any catalogue the station stays empty too.
  const auto orphan = TVOQValve::Create();
  orphan->SetLineType(ltLiquidLine);
  orphan->SetTypeCodeStr(SampleCode);
  EXPECT_TRUE(orphan->Line().Empty());
  EXPECT_EQ(Codes(orphan->ErrValue()), std::vector<int>{CalculationFailedError});
}

TEST_F(VOQValveTest, ModuleThatIsNoKvValveIsRefusedByName)
{
  const auto station = Station(ltSuctionLine);
  {
    TVOQTestCatalogue spacers;
    spacers.AddHouse("VOQ 25", 6, VOQProduct<TBasicValve>("VOQ 25 House", "0501", 40));
    // A TFixedDPComponent has no Kv and is no TBasicValve, but its function code 1000 and the
    // module code SX get it chosen for the stop position.
    auto spacer = std::make_unique<TFixedDPComponent>();
    spacer->SetProductID("Spacer");
    spacer->SetFunctionCode("1000");
    spacers.AddModule(mcSX, std::move(spacer));
    station->SetCatalogue(&spacers);
    // A try block is used in place of EXPECT_THROW because the text has to be checked too: it must
    // name the product. ADD_FAILURE() covers the case that nothing is raised.
    try {
      station->SetTypeCodeStr(SampleCode);
      ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& error) {
      EXPECT_NE(std::string(error.what()).find("\"Spacer\""), std::string::npos) << error.what();
    }
    // The catalogue above ends with this block. Without this call the station would be left with a
    // pointer to a destroyed object.
    station->SetCatalogue(nullptr);
  }
  // The station had a full line before. After the failure it is empty and reports an error, with
  // neither the old line nor a half-built one left.
  EXPECT_TRUE(station->Line().Empty());
  EXPECT_EQ(station->VOQHouse(), nullptr);
  EXPECT_EQ(Codes(station->ErrValue()), std::vector<int>{CalculationFailedError});
}

TEST_F(VOQValveTest, RebuildKeepsSettingsByPosition)
{
  const auto station = Station(ltSuctionLine);
  // The openings are set on the modules themselves, not through the station. The rebuild must pick
  // them up from the old line and carry them over by position.
  Module(*station, 2).SetOpeningDegree(0.4);
  Module(*station, 3).SetOpeningDegree(0.2);
  station->SetCompID(17);
  // Position 2 now holds a blind cover: it takes the filter's opening and function all the same.
  station->SetTypeCodeStr("VOQ-25-6-25DSXBXEHBXRASX61XX");
  EXPECT_EQ(station->Line().Items(2).ProductID(), "Blind");
  EXPECT_DOUBLE_EQ(Module(*station, 2).OpeningDegree(), 0.4);
  EXPECT_EQ(Module(*station, 2).ComponentFunction(), 1400);
  // An open solenoid valve is kept open.
  EXPECT_DOUBLE_EQ(Module(*station, 3).OpeningDegree(), 1.0);
  EXPECT_EQ(station->CompID(), 17);
  EXPECT_DOUBLE_EQ(station->VOQOpeningDegree(2), 0.4);

  // A station whose previous code was not valid starts from the catalogue's modules.
  const auto fresh = TVOQValve::Create(&FCatalogue);
  fresh->SetLineType(ltSuctionLine);
  // This setting is made before there is a valid code, so there is no line it belongs to. Building
  // the line drops it and the filter starts at 1.0.
  fresh->SetVOQOpeningDegree(2, 0.4);
  fresh->SetTypeCodeStr(SampleCode);
  EXPECT_DOUBLE_EQ(Module(*fresh, 2).OpeningDegree(), 1.0);
}

TEST_F(VOQValveTest, OpeningDegreeOfALineWithoutRegulatingModules)
{
  const auto station = Station(ltSuctionLine, "VOQ-25-6-25DSXFXEHBXBXSX6XXX");
  EXPECT_EQ(station->NormalCtrlValveIdx(), -1);
  EXPECT_DOUBLE_EQ(station->OpeningDegree(), 1.0);
  // One module at 0.6 among modules at 1.0 brings the station to 0.6. The NaN at position 1 is
  // passed over; in plain arithmetic it would have spread to the result.
  Module(*station, 6).SetOpeningDegree(0.6);
  Module(*station, 1).SetOpeningDegree(std::nan(""));
  EXPECT_DOUBLE_EQ(station->OpeningDegree(), 0.6);
  // Without a control module the fixed-pressure-drop settings go nowhere.
  station->SetFixedDP(true);
  EXPECT_FALSE(station->FixedDP());
  EXPECT_EQ(station->FixedDPSetting(), cvsNone);
}

TEST_F(VOQValveTest, FixedPressureDropSettingsBelongToTheControlModule)
{
  const auto station = Station(ltSuctionLine);
  // The station's setters hand these values on to the control module at position 5, which is why
  // they are read back from both places.
  station->SetFixedDP(true);
  station->SetFixedDPSetting(cvsFixedPressureDrop);
  station->SetFixedDPValueSI(30000);
  EXPECT_TRUE(Module(*station, 5).FixedDP());
  EXPECT_EQ(Module(*station, 5).FixedDPSetting(), cvsFixedPressureDrop);
  EXPECT_EQ(station->FixedDPValueSI(), 30000);
  EXPECT_EQ(station->FindFixedDPModule(), &Module(*station, 5));
  // The code changes at position 2 alone. The line is rebuilt all the same, and the settings must
  // move to the new module at position 5.
  station->SetTypeCodeStr("VOQ-25-6-25DSXBXEHBXRASX61XX");
  EXPECT_TRUE(Module(*station, 5).FixedDP());
  EXPECT_EQ(Module(*station, 5).FixedDPValueSI(), 30000);
}

TEST_F(VOQValveTest, TypeStringAndCodeNumber)
{
  const auto station = Station(ltLiquidLine);
  std::string typeString;
  std::string codeNumber;
  station->GetTypeStringAndCodeNumber(typeString, codeNumber);
  // The catalogue's modifiers of this fixture are the module codes.
  EXPECT_EQ(typeString, "VOQ 25-6-1SXFXEHBXRASX");
  EXPECT_EQ(codeNumber, "-");

  auto predefined = std::make_unique<TVOQDBPredefined>();
  predefined->SetTypeCodeStr(SampleCode);
  predefined->SetTypeString("VOQ 25 liquid");
  predefined->SetCodeNumber("027H0001");
  // The entry is added while the station exists. The next call finds it by the type code without a
  // rebuild, and its text and number take the place of the composed string and the "-".
  FCatalogue.Predefined().Add(std::move(predefined));
  station->GetTypeStringAndCodeNumber(typeString, codeNumber);
  EXPECT_EQ(typeString, "VOQ 25 liquid");
  EXPECT_EQ(codeNumber, "027H0001");

  const auto noApplication = Station(ltLiquidLine, "VOQ-25-6-25DSXFXEHBXBXSX6XXX");
  noApplication->GetTypeStringAndCodeNumber(typeString, codeNumber);
  EXPECT_EQ(typeString, "VOQ 25-6-90");
}

TEST_F(VOQValveTest, StorageAndCopiesRebuildTheSameLine)
{
  const auto station = Station(ltSuctionLine);
  station->SetCustomName("Suction 2");
  Module(*station, 5).SetOpeningDegree(0.3);
  // The opening was set on the module, while storage takes the station's settings. This call
  // copies the openings of the line into those settings; UpdateOpeningDegree() goes the other way.
  station->StoreModuleOpeningDegrees();
  ASSERT_DOUBLE_EQ(station->VOQOpeningDegree(5), 0.3);

  TDataStorage storage(false, "");
  station->SaveToStorage(storage, "Station", "V_");
  EXPECT_EQ(storage.ReadString("Station", "V_TypeCode", ""), SampleCode);
  // The double underscore comes from the prefix "V_" followed by the item name "_Opening_5".
  // Changing either would lose stored openings.
  EXPECT_DOUBLE_EQ(storage.ReadDouble("Station", "V__Opening_5", 0), 0.3);

  const auto loaded = TVOQValve::Create(&FCatalogue);
  // The line type is set before loading for the same reason as in Station(): loading the code
  // builds the line.
  loaded->SetLineType(ltSuctionLine);
  loaded->LoadFromStorage(storage, "Station", "V_");
  EXPECT_EQ(ProductIDs(*loaded), ProductIDs(*station));
  EXPECT_EQ(loaded->CustomName(), "Suction 2");
  EXPECT_DOUBLE_EQ(loaded->VOQOpeningDegree(5), 0.3);
  // Loading restores the settings; this applies them to the modules. Position 5 gets 0.3 and
  // position 1, which was fully open, stays at 1.0.
  loaded->UpdateOpeningDegree();
  EXPECT_DOUBLE_EQ(Module(*loaded, 5).OpeningDegree(), 0.3);
  EXPECT_DOUBLE_EQ(Module(*loaded, 1).OpeningDegree(), 1.0);

  const auto copy = station->CreateCopy();
  const auto* copied = dynamic_cast<const TVOQValve*>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->LineType(), ltSuctionLine);
  EXPECT_EQ(ProductIDs(*copied), ProductIDs(*station));
  EXPECT_EQ(Functions(*copied), Functions(*station));
  EXPECT_DOUBLE_EQ(Module(*copied, 5).OpeningDegree(), 0.3);
  EXPECT_EQ(copied->ComponentFunction(), 500);
  EXPECT_EQ(copied->ProductID(), "VOQ-25-6-25D");
  // The copy has its own line.
  EXPECT_NE(&copied->Line().Items(1), &station->Line().Items(1));
}

// Two catalogues side by side: each station builds its line, its copies' lines and its type string
// from its own catalogue, whichever was made or changed last.
TEST_F(VOQValveTest, StationsOfTwoCataloguesReadTheirOwn)
{
  // Declared before the stations that use it, so it is destroyed after them; a station keeps a
  // pointer and does not own its catalogue.
  TVOQTestCatalogue other;
  other.AddHouse("VOQ 25", 6, VOQProduct<TBasicValve>("Other House", "0501", 12));
  other.AddModule(mcSX, VOQProduct<TBasicValve>("Other Stop", "1000", 7));
  auto predefined = std::make_unique<TVOQDBPredefined>();
  predefined->SetTypeCodeStr(SampleCode);
  predefined->SetTypeString("Other liquid");
  predefined->SetCodeNumber("027H0002");
  other.Predefined().Add(std::move(predefined));

  const auto mine = Station(ltLiquidLine);
  const auto theirs = TVOQValve::Create(&other);
  theirs->SetLineType(ltLiquidLine);
  theirs->SetTypeCodeStr(SampleCode);
  EXPECT_EQ(mine->Catalogue(), &FCatalogue);
  EXPECT_EQ(theirs->Catalogue(), &other);
  EXPECT_EQ(mine->VOQHouse(), &FCatalogue.VOQHouses().Items(0));
  EXPECT_EQ(theirs->VOQHouse(), &other.VOQHouses().Items(0));
  EXPECT_EQ(ProductIDs(*mine), (std::vector<std::string>{"VOQ 25 House", "Stop", "Filter", "Solenoid", "Blind",
                                                         "Regulating", "Stop", "VOQ 25 House"}));
  // The other catalogue has only the stop module: the other positions are left out of its line.
  EXPECT_EQ(ProductIDs(*theirs), (std::vector<std::string>{"Other House", "Other Stop", "Other Stop", "Other House"}));
  // The house has Kv 12 here and 40 in the fixture's catalogue, so the value tells from which one
  // the component came.
  EXPECT_DOUBLE_EQ(Module(*theirs, 0).Kv_100(), 12);

  std::string typeString;
  std::string codeNumber;
  // The same code has a predefined entry in one catalogue and none in the other. The two calls in
  // a row show that the lookup goes through the station's own catalogue.
  theirs->GetTypeStringAndCodeNumber(typeString, codeNumber);
  EXPECT_EQ(codeNumber, "027H0002");
  mine->GetTypeStringAndCodeNumber(typeString, codeNumber);
  EXPECT_EQ(codeNumber, "-") << "the other catalogue's predefined station is not this one's";

  const auto copy = theirs->CreateCopy();
  const auto& copied = dynamic_cast<const TVOQValve&>(*copy);
  EXPECT_EQ(copied.Catalogue(), &other);
  EXPECT_EQ(ProductIDs(copied), ProductIDs(*theirs));
  // Assigning over a station of this catalogue takes the other catalogue with the code.
  mine->Assign(*theirs);
  EXPECT_EQ(mine->Catalogue(), &other);
  EXPECT_EQ(ProductIDs(*mine), ProductIDs(*theirs));

  // A station moved to another catalogue rebuilds from it at its next rebuild.
  theirs->SetCatalogue(&FCatalogue);
  EXPECT_EQ(ProductIDs(*theirs).front(), "Other House") << "setting the catalogue only stores it";
  theirs->SetTypeCodeStr(SampleCode);
  EXPECT_EQ(ProductIDs(*theirs).front(), "VOQ 25 House");
}

TEST_F(VOQValveTest, AStoredCodeThatDoesNotReadBackLoadsAsNoCode)
{
  // Loads tells whether the stored code yields a line. The other checks hold for both kinds of
  // row.
  struct TCase
  {
    const char* Name;
    std::string Stored;
    bool Loads;
  };
  const TCase cases[] = {
    {"module count not a number", "VOQ-25-Q-25DSXFXEHBXRASX61XX", false},
    {"one-digit connection size", "VOQ-25-6-05DSXFXEHBXRASX61XX", false},
    {"house with a leading blank", " VQ-25-6-25DSXFXEHBXRASX61XX", false},
    {"lower-case connection letter", "VOQ-25-6-25dSXFXEHBXRASX61XX", true},
  };
  // Each code is loaded, saved, loaded and saved again. The second save must equal the first:
  // whatever the first load makes of a code, it has to stay the same from then on.
  for (const TCase& c : cases) {
    TDataStorage stored(false, "");
    stored.WriteString("Station", "V_TypeCode", c.Stored);
    const auto loaded = TVOQValve::Create(&FCatalogue);
    loaded->SetLineType(ltLiquidLine);
    loaded->LoadFromStorage(stored, "Station", "V_");
    EXPECT_EQ(loaded->Line().Count() > 0, c.Loads) << c.Name;

    TDataStorage saved(false, "");
    loaded->SaveToStorage(saved, "Station", "V_");
    const auto reloaded = TVOQValve::Create(&FCatalogue);
    reloaded->SetLineType(ltLiquidLine);
    reloaded->LoadFromStorage(saved, "Station", "V_");
    TDataStorage savedAgain(false, "");
    reloaded->SaveToStorage(savedAgain, "Station", "V_");
    // The two defaults differ on purpose. If the key were missing in both storages, "?" against
    // "!" would fail where equal defaults would pass unnoticed.
    EXPECT_EQ(savedAgain.ReadString("Station", "V_TypeCode", "?"), saved.ReadString("Station", "V_TypeCode", "!"))
      << c.Name;
    EXPECT_EQ(ProductIDs(*reloaded), ProductIDs(*loaded)) << c.Name;
  }
  // The lower-case letter is saved as the catalogue writes it.
  TDataStorage stored(false, "");
  stored.WriteString("Station", "V_TypeCode", "VOQ-25-6-25dSXFXEHBXRASX61XX");
  const auto loaded = TVOQValve::Create(&FCatalogue);
  loaded->LoadFromStorage(stored, "Station", "V_");
  EXPECT_EQ(loaded->TypeCodeStr(), SampleCode);
}

TEST_F(VOQValveTest, NewStationsSettingsAreThoseOfItsLine)
{
  const auto station = Station(ltSuctionLine);
  // The settings of a station just built are read from its line: the default factor at the control
  // position and 1.0 elsewhere.
  EXPECT_DOUBLE_EQ(station->VOQOpeningDegree(5), DefaultVOQModuleFactor);
  EXPECT_DOUBLE_EQ(station->VOQOpeningDegree(2), 1.0);
  // A copy, and the station after applying its settings, keep every module open as built.
  const auto copy = station->CreateCopy();
  const auto& copied = dynamic_cast<const TVOQValve&>(*copy);
  // Applies the settings to the line. Had they not followed the line when it was built, this would
  // move the modules away from the openings they were built with.
  station->UpdateOpeningDegree();
  for (int i = 1; i <= 6; ++i) {
    EXPECT_DOUBLE_EQ(Module(copied, i).OpeningDegree(), i == 5 ? DefaultVOQModuleFactor : 1.0) << i;
    EXPECT_DOUBLE_EQ(Module(*station, i).OpeningDegree(), i == 5 ? DefaultVOQModuleFactor : 1.0) << i;
  }
}

TEST_F(VOQValveTest, IdentityOfAStationNotCreatedAsOne)
{
  const auto station = TVOQValve::Create(&FCatalogue);
  // Set before the code, so that the identity is formed under this flag: the product ID is then
  // the whole code and the family names size and port count, where other stations give
  // "VOQ-25-6-25D" and "VOQ".
  station->SetCreatedAsVOQ(false);
  station->SetTypeCodeStr(SampleCode);
  EXPECT_EQ(station->ProductID(), SampleCode);
  EXPECT_EQ(station->ProductFamily(), "VOQ 25-6");
}

TEST_F(VOQValveTest, QueriesFindTheModulesByFunction)
{
  const auto liquid = Station(ltLiquidLine);
  EXPECT_TRUE(liquid->CanBeSolenoidValve());
  EXPECT_TRUE(liquid->CanBeControlValve());
  EXPECT_FALSE(liquid->CanBeCheckValve());
  EXPECT_FALSE(liquid->HasDiaphragmValve());
  EXPECT_EQ(liquid->DiaphragmValve(), nullptr);
  EXPECT_FALSE(liquid->HasDirectOperatedCtrlValve());
  // The regulating module lists 300, though it acts as expansion module here.
  EXPECT_EQ(liquid->NormalCtrlValveIdx(), 5);
  // Listing 300 is not enough to be the control module. The function the module has in this line
  // counts, and that is 401 here.
  EXPECT_FALSE(liquid->ControlModule(5));
  EXPECT_FALSE(liquid->HasExpValveWithOD());
  EXPECT_TRUE(liquid->AllowPODisc());

  // Item 2 is the solenoid module. The new list adds 0102, by which DiaphragmValve() finds it, and
  // 0301, which alone does not make it a control valve.
  FCatalogue.VOQModules().Items(2).ModuleComponent()->SetFunctionCode("0100;0102;0301");
  const auto suction = Station(ltSuctionLine);
  EXPECT_EQ(suction->DiaphragmValve(), &suction->Line().Items(3));
  EXPECT_TRUE(suction->ControlModule(5));
  EXPECT_FALSE(suction->ControlModule(8));
  // Only a module whose own function is a control function counts as direct-operated control valve.
  EXPECT_EQ(suction->DirectCtrlValve(), nullptr);
  // Gives the module the function itself, where the catalogue had merely listed a control
  // function.
  suction->Line().Items(3).SetComponentFunction(300);
  EXPECT_EQ(suction->DirectCtrlValve(), &suction->Line().Items(3));
  // Position 5 still acts as 300 too; of the two control modules the index names the one nearer
  // the inlet.
  EXPECT_EQ(suction->ControlValveIdx(), 3);
}

// ---- favourites --------------------------------------------------------------------------------

TEST_F(VOQValveTest, FavouriteSavedLoadedAndAppliedGivesTheSameLine)
{
  TVOQFavorite favorite(ltLiquidLine);
  favorite.SetName("Liquid 25");
  favorite.SetTypeCode(SampleCode);
  // The stop valves at both ends; the categories set below have to fit the letters of the sample
  // code at the same position.
  for (const int i : {1, 6})
    favorite.SetModuleCategory(i, mcStopValve);
  favorite.SetModuleCategory(2, mcFilterStrainer);
  favorite.SetModuleCategory(3, mcSolenoidValve);
  favorite.SetModuleCategory(4, mcBlindCover);
  favorite.SetModuleCategory(5, mcExpansionManual);
  favorite.OpenSolenoidValves();
  TDataStorage storage(false, "");
  favorite.SaveToStorage(storage, "Favorites", "F1");
  TVOQFavorite loaded;
  loaded.LoadFromStorage(storage, "Favorites", "F1");

  // Both stations are built in the same way, one from the favourite in memory and one from the
  // stored one, so a difference between them can come just from storage.
  const auto fromFavorite = TVOQValve::Create(&FCatalogue);
  fromFavorite->SetLineType(favorite.LineType());
  fromFavorite->SetModulesFromFavorite(favorite);
  const auto fromLoaded = TVOQValve::Create(&FCatalogue);
  fromLoaded->SetLineType(loaded.LineType());
  fromLoaded->SetModulesFromFavorite(loaded);
  EXPECT_TRUE(fromLoaded->CreatedFromFavorite());
  EXPECT_EQ(ProductIDs(*fromLoaded), ProductIDs(*fromFavorite));
  EXPECT_EQ(Functions(*fromLoaded), (std::vector<int>{501, 1000, 1400, 100, 0, 401, 1000, 501}));
  EXPECT_EQ(fromLoaded->ExpValveIdx(), 5);
  for (int i = 0; i < fromLoaded->Line().Count(); ++i)
    EXPECT_DOUBLE_EQ(Module(*fromLoaded, i).OpeningDegree(), Module(*fromFavorite, i).OpeningDegree()) << i;
}

TEST_F(VOQValveTest, FavouriteCategoriesDecideTheRoles)
{
  // The regulating module chosen as control module on a liquid line: no expansion module.
  TVOQFavorite control(ltLiquidLine);
  control.SetTypeCode(SampleCode);
  // Stop valve is a deliberate mismatch for positions 2 to 4: the code has FX, EH and BX there,
  // and the catalogue has no stop valve under those codes.
  for (int i = 1; i <= MaxModuleIndex; ++i)
    control.SetModuleCategory(i, mcStopValve);
  // Setting the sample code on a liquid line makes RA an expansion module. The category from the
  // favourite overrules this, and RA takes the function 300.
  control.SetModuleCategory(5, mcControlValve);
  const auto station = TVOQValve::Create(&FCatalogue);
  station->SetLineType(ltLiquidLine);
  station->SetModulesFromFavorite(control);
  EXPECT_FALSE(station->HasExpValve());
  EXPECT_EQ(station->ControlValveIdx(), 5);
  EXPECT_EQ(station->Line().Items(5).ComponentFunction(), 300);
  // Categories without a module of the position's code fall back to the blind cover.
  EXPECT_EQ(station->Line().Items(2).ProductID(), "Blind");
  EXPECT_EQ(station->ModuleHandler(2).SelectedCategory(), mcBlindCover);
}

TEST_F(VOQValveTest, FavouriteMadeInCodeDoesNotCloseTheModules)
{
  // A favourite holds opening 0 everywhere until its solenoid valves are opened; a station takes only
  // its code and categories, so its modules keep their own openings.
  TVOQFavorite favorite(ltSuctionLine);
  favorite.SetTypeCode(SampleCode);
  favorite.SetModuleCategory(1, mcStopValve);
  favorite.SetModuleCategory(5, mcControlValve);
  const auto fresh = TVOQValve::Create(&FCatalogue);
  fresh->SetLineType(ltSuctionLine);
  fresh->SetModulesFromFavorite(favorite);
  EXPECT_DOUBLE_EQ(Module(*fresh, 1).OpeningDegree(), 1.0);
  EXPECT_DOUBLE_EQ(Module(*fresh, 5).OpeningDegree(), DefaultVOQModuleFactor);

  const auto built = Station(ltSuctionLine);
  // A station that already has a line keeps its openings by position when a favourite is applied,
  // so 0.8 must come through and not the favourite's 0.
  Module(*built, 1).SetOpeningDegree(0.8);
  built->SetModulesFromFavorite(favorite);
  EXPECT_DOUBLE_EQ(Module(*built, 1).OpeningDegree(), 0.8);
  EXPECT_DOUBLE_EQ(Module(*built, 5).OpeningDegree(), DefaultVOQModuleFactor);
}

TEST_F(VOQValveTest, FavouriteWithAnUnknownHouseLeavesAnEmptyLine)
{
  TVOQFavorite favorite(ltLiquidLine);
  favorite.SetTypeCode("VOQ-40-6-40DSXFXEHBXRASX61XX");
  const auto station = Station(ltLiquidLine);
  station->SetModulesFromFavorite(favorite);
  EXPECT_TRUE(station->Line().Empty());
  EXPECT_EQ(Codes(station->ErrValue()), std::vector<int>{CalculationFailedError});
  // A favourite that was not given a type code must not bring back a line either.
  TVOQFavorite blank;
  station->SetModulesFromFavorite(blank);
  EXPECT_TRUE(station->Line().Empty());
}

// ---- calculation -------------------------------------------------------------------------------

// The modules of a liquid line pass liquid only when it is subcooled (K).
constexpr double LiquidSubcooling = 5;

TEST_F(VOQValveTest, ForwardDropsAddUpAndBackwardReturnsTheInlet)
{
  const std::unique_ptr<TRefrigerationSystem> system =
    SolvedCarbonDioxideSystem(ltIntSinglePhaseLiquidLine, LiquidSubcooling);
  ASSERT_NE(system, nullptr);
  // Positions 4 and 5 are blind covers, so no regulating module takes part and the drops follow
  // from the Kv values alone.
  const auto station = Station(ltIntSinglePhaseLiquidLine, "VOQ-25-6-25DSXFXEHBXBXSX6XXX");
  station->CalculationStart(system.get(), ltIntSinglePhaseLiquidLine);
  // From kg/s to kg/h, the unit in which the station takes its flow.
  const double m = system->MdotLine() * 3600;
  station->UpdateMassFlow(system.get(), m);
  // Kept before the pass, as the pressure that the backward pass has to return to.
  const double p1 = station->Line().First().P()[1];
  const double rho = station->Line().First().Rho()[1];
  // The formula below holds for a liquid. A lower density would mean that the solved cycle
  // delivers vapour or a mixture, and the comparison would mean nothing.
  ASSERT_GT(rho, 900);

  station->CalcPout();
  ASSERT_EQ(station->ErrValue().Count(), 0);
  station->UpdateInOutProperties(system.get());
  // Every module passes the liquid as m = 31.6 Kv sqrt(rho dp) (kg/h, m3/h, kg/m3, bar).
  const std::vector<double> kv = {40, 30, 20, 15, 60, 60, 30, 40};
  double expected = 0;
  for (int i = 0; i < station->Line().Count(); ++i) {
    // The flow formula solved for dp. The drop goes with 1/Kv squared, so the solenoid valve with
    // 15 drops 16 times as much as a blind cover with 60.
    const double dp = std::pow(m / (31.6 * kv[static_cast<std::size_t>(i)]), 2) / rho;
    EXPECT_NEAR(station->Line().Items(i).PressureDrop(), dp, 1e-4 * dp) << i;
    expected += dp;
  }
  EXPECT_NEAR(station->DP_line(), expected, 1e-4 * expected);
  EXPECT_DOUBLE_EQ(station->P()[1], p1);
  EXPECT_DOUBLE_EQ(station->P()[1] - station->P()[2], station->DP_line());
  EXPECT_EQ(station->WarnValue().Count(), 0);
  EXPECT_GT(station->DTsat_line(), 0);

  // Starts from the outlet that CalcPout() left behind, so it must follow the forward pass. Adding
  // the same drops has to lead back to p1.
  station->CalcPin();
  ASSERT_EQ(station->ErrValue().Count(), 0);
  station->UpdateInOutProperties(system.get());
  EXPECT_NEAR(station->Line().First().P()[1], p1, 1e-6);
  EXPECT_NEAR(station->P()[1], p1, 1e-6);
}

TEST_F(VOQValveTest, FixedDropOfTheControlModuleInBothPasses)
{
  const std::unique_ptr<TRefrigerationSystem> system = SolvedCarbonDioxideSystem(ltSuctionLine);
  ASSERT_NE(system, nullptr);
  // Value goes through the same setter for both settings; its unit depends on the setting.
  struct TCase
  {
    TControlValveSelectionType Setting;
    double Value;  // Pa or K
  };
  for (const TCase& c : {TCase{cvsFixedPressureDrop, 20000}, TCase{cvsFixedSatTempDrop, 1}}) {
    SCOPED_TRACE(c.Setting);
    const auto station = Station(ltSuctionLine);
    station->SetFixedDP(true);
    station->SetFixedDPSetting(c.Setting);
    station->SetFixedDPValueSI(c.Value);
    station->CalculationStart(system.get(), ltSuctionLine);
    station->UpdateMassFlow(system.get(), system->MdotLine() * 3600);
    // Checked after the start, since a start can rebuild the line; the setting must still be on
    // the module when the pass begins.
    ASSERT_TRUE(station->Line().Items(5).FixedDP());
    const double p1 = station->Line().First().P()[1];
    station->CalcPout();
    ASSERT_EQ(station->Line().Items(5).ErrValue().Count(), 0);
    const TLineComponent& control = station->Line().Items(5);
    // 20000 Pa are 0.2 bar, the unit of PressureDrop(). The other setting asks for 1 K between the
    // dew points of inlet and outlet.
    if (c.Setting == cvsFixedPressureDrop)
      EXPECT_NEAR(control.PressureDrop(), 0.2, 1e-12);
    else
      EXPECT_NEAR(control.TDew()[1] - control.TDew()[2], 1, 1e-4);
    // The other modules still have their own drops, so the line as a whole must drop more than the
    // control module.
    EXPECT_GT(station->DP_line(), control.PressureDrop());
    station->CalcPin();
    ASSERT_EQ(station->Line().Items(5).ErrValue().Count(), 0);
    // A saturation-temperature drop goes back through the dew line twice, each within the property
    // library's inversion tolerance (some 1e-6 K).
    EXPECT_NEAR(station->Line().First().P()[1], p1, c.Setting == cvsFixedPressureDrop ? 1e-6 : 1e-4);
  }
}

TEST_F(VOQValveTest, CalculationStartSubstitutesForTheRebuiltLine)
{
  const std::unique_ptr<TRefrigerationSystem> system = SolvedCarbonDioxideSystem(ltLiquidLine);
  ASSERT_NE(system, nullptr);
  // Built on a suction line the station has no expansion module; started on a liquid line it has.
  const auto station = Station(ltSuctionLine);
  ASSERT_FALSE(station->HasExpValve());
  // The line type passed in differs from the one the line was built for, so the start has to
  // rebuild it. RA changes from control to expansion module on the way.
  station->CalculationStart(system.get(), ltLiquidLine);
  EXPECT_EQ(station->LineType(), ltLiquidLine);
  EXPECT_TRUE(station->HasExpValve());
  // Two line types are kept: TVOQValve::LineType() gives the one asked for, the base class the one
  // used to calculate. LineType() is not virtual, so the static type of the expression decides
  // which is read.
  EXPECT_EQ(static_cast<const TLineComponent&>(*station).LineType(), ltIntSinglePhaseLiquidLine);
  EXPECT_EQ(station->Line().First().LineType(), ltIntSinglePhaseLiquidLine);
  // Behind the expansion the refrigerant is a mixture, so the last component has another line type
  // than the first.
  EXPECT_EQ(station->Line().Last().LineType(), ltIntTwoPhaseLine);

  const std::unique_ptr<TRefrigerationSystem> suction = SolvedCarbonDioxideSystem(ltSuctionLine);
  ASSERT_NE(suction, nullptr);
  // The same station started for the suction line goes back: no expansion module, and one line
  // type from end to end.
  station->CalculationStart(suction.get(), ltSuctionLine);
  EXPECT_FALSE(station->HasExpValve());
  EXPECT_EQ(station->Line().First().LineType(), ltSuctionLine);
  EXPECT_EQ(station->Line().Last().LineType(), ltSuctionLine);
}

// Stations of probe modules in a solved CO2 liquid line: each module drops 0.1 bar.
class VOQStationCalculationTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // From here to TearDown() the probes of this test write to its own list.
    CallLog = &FCalls;
    FSystem = SolvedCarbonDioxideSystem(ltLiquidLine, LiquidSubcooling);
    // A fatal failure in SetUp() keeps the test body from running, so the tests can use FSystem
    // without asking for null.
    ASSERT_NE(FSystem, nullptr);
    FCatalogue.AddHouse("VOQ 25", 6, Probe<TModuleProbe>("House", "0501", 0.1));
    FCatalogue.AddModule(mcSX, Probe<TModuleProbe>("Stop", "1000", 0.1));
    FFilter = &FCatalogue.AddModule(mcFX, Probe<TModuleProbe>("Filter", "1400", 0.1));
    FCatalogue.AddModule(mcEH, Probe<TModuleProbe>("Solenoid", "0100", 0.1));
    FCatalogue.AddModule(mcBX, Probe<TModuleProbe>("Blind", "0503", 0.1));
    FCatalogue.AddModule(mcRA, Probe<TExpansionProbe>("Regulating", "0300;0401", 0.1));
  }
  // The list is a member of this fixture and goes away with it, so the shared pointer must not
  // keep its address.
  void TearDown() override { CallLog = nullptr; }

  // Gives the product in the catalogue, not the module in a station. A change takes effect in
  // stations built afterwards, so it has to come before Started().
  TModuleProbe& FilterProduct() const { return dynamic_cast<TModuleProbe&>(*FFilter->ModuleComponent()); }
  TModuleProbe& HouseProduct() const
  {
    return dynamic_cast<TModuleProbe&>(*FCatalogue.VOQHouses().Items(0).Component());
  }

  // Builds a station and brings it to the point where a pass can run. The log is cleared last, so
  // it holds the calls of the pass under test and nothing from the preparation.
  std::unique_ptr<TVOQValve> Started(TLineType ALineType, const std::string& ACode = SampleCode)
  {
    auto station = TVOQValve::Create(&FCatalogue);
    station->SetLineType(ALineType);
    station->SetTypeCodeStr(ACode);
    station->CalculationStart(FSystem.get(), ALineType);
    station->UpdateMassFlow(FSystem.get(), 100);
    FCalls.clear();
    return station;
  }

  std::vector<std::string> FCalls;
  TVOQTestCatalogue FCatalogue;
  TVOQDBModule* FFilter = nullptr;
  std::unique_ptr<TRefrigerationSystem> FSystem;
};

TEST_F(VOQStationCalculationTest, LiquidLineCapacityRunsForwardBackwardThenExpands)
{
  const auto station = Started(ltLiquidLine);
  station->CalcCap(true);
  // First the modules before the expansion module run from the inlet, then those behind it from
  // the outlet back, house before stop valve. The expansion module comes last because its sizing
  // needs the pressure on both sides.
  EXPECT_EQ(FCalls,
            (std::vector<std::string>{"House forward", "Stop forward", "Filter forward", "Solenoid forward",
                                      "Blind forward", "House backward", "Stop backward", "Regulating expansion"}));
  const auto& expansion = dynamic_cast<const TExpansionValve&>(station->Line().Items(5));
  EXPECT_DOUBLE_EQ(expansion.Qe_wanted(), FSystem->Qe());
  // The expansion module sits between the modules before it and those after it.
  EXPECT_DOUBLE_EQ(expansion.P()[1], station->Line().Items(4).P()[2]);
  EXPECT_DOUBLE_EQ(expansion.P()[2], station->Line().Items(6).P()[1]);
  EXPECT_EQ(station->m_dot_min(), 10);
  EXPECT_EQ(station->m_dot_max(), 90);
  // Gathering the results must not replace the range of the expansion module with one from the
  // other modules.
  station->UpdateInOutProperties(FSystem.get());
  EXPECT_EQ(station->m_dot_min(), 10);
  EXPECT_EQ(station->m_dot_max(), 90);
}

TEST_F(VOQStationCalculationTest, ExpansionModuleInTheLastPositionIsSizedLast)
{
  // The code ends in SX, RA, so just the outlet half of the house lies behind the expansion module
  // and the backward part is a single call.
  const auto station = Started(ltLiquidLine, "VOQ-25-6-25DSXFXEHBXSXRA61XX");
  ASSERT_EQ(station->ExpValveIdx(), 6);
  station->CalcCap(false);
  EXPECT_EQ(FCalls,
            (std::vector<std::string>{"House forward", "Stop forward", "Filter forward", "Solenoid forward",
                                      "Blind forward", "Stop forward", "House backward", "Regulating expansion"}));
}

TEST_F(VOQStationCalculationTest, SubcoolingAllowsATenthOfItselfPlusOneKelvin)
{
  // Subcooling 5 K allows 1.5 K of bubble-point drop to the expansion module.
  FSystem->OpCond().CondOpCond().SetDT_sc_cond(4);
  FSystem->OpCond().CondOpCond().SetDT_sc_liq(1);
  // Gives the forward pass a known start. The outlet half is a copy of the same product, but it
  // runs backward and so does not use this value.
  HouseProduct().InletTBub = 268;
  // The limit is 0.1 x 5 + 1 = 1.5 K. A drop of exactly 1.5 must not warn and 1.6 must. 268 - 1.5
  // has an exact binary form, so rounding in the probe does not blur the edge.
  for (const double drop : {1.5, 1.6}) {
    SCOPED_TRACE(drop);
    // Just the filter lowers the bubble point, so the drop up to the expansion module is this
    // value.
    FilterProduct().DTBub = drop;
    const auto station = Started(ltLiquidLine);
    station->CalcCap(true);
    EXPECT_NEAR(station->DTsat_ExpValveIn(), drop, 1e-9);
    const TWarnList& warnings = station->Line().Items(5).WarnValue();
    EXPECT_EQ(warnings.HasWarning(StationSubcoolingWarning), drop > 1.5);
    if (drop > 1.5) {
      const TWarnErrorValue& entry = Entry(warnings, 26);
      EXPECT_NEAR(entry.Value, drop, 1e-9);
      EXPECT_DOUBLE_EQ(entry.Limit, 1.5);
      // The station shows it as one of the modules' warnings.
      station->UpdateInOutProperties(FSystem.get());
      EXPECT_TRUE(station->WarnValue().HasWarning(StationSubcoolingWarning));
    }
  }
}

TEST_F(VOQStationCalculationTest, StationWarningsSurviveTheAggregation)
{
  // Without an expansion module: warning 50, and the whole line forward.
  const auto plain = Started(ltLiquidLine, "VOQ-25-6-25DSXFXEHBXBXSX6XXX");
  plain->CalcCap(true);
  // All eight components are called: nothing is sized, so the pass does not stop at any position.
  EXPECT_EQ(FCalls.size(), 8u);
  EXPECT_EQ(Codes(plain->WarnValue()), std::vector<int>{StationNoExpansionModuleWarning});
  plain->UpdateInOutProperties(FSystem.get());
  EXPECT_EQ(Codes(plain->WarnValue()), std::vector<int>{StationNoExpansionModuleWarning});
  // Eight components of 0.1 bar each.
  EXPECT_NEAR(plain->P()[1] - plain->P()[2], 0.8, 1e-9);

  // Two expansion modules from a favourite: warning 51, the one nearer the outlet is sized.
  TVOQFavorite favorite(ltLiquidLine);
  // RA stands at positions 3 and 5. The favourite gives both the expansion category, so both roles
  // are set by choice.
  favorite.SetTypeCode("VOQ-25-6-25DSXFXRABXRASX61XX");
  favorite.SetModuleCategory(1, mcStopValve);
  favorite.SetModuleCategory(2, mcFilterStrainer);
  favorite.SetModuleCategory(3, mcExpansionManual);
  favorite.SetModuleCategory(4, mcBlindCover);
  favorite.SetModuleCategory(5, mcExpansionManual);
  favorite.SetModuleCategory(6, mcStopValve);
  const auto twice = TVOQValve::Create(&FCatalogue);
  twice->SetLineType(ltLiquidLine);
  twice->SetModulesFromFavorite(favorite);
  twice->CalculationStart(FSystem.get(), ltLiquidLine);
  twice->UpdateMassFlow(FSystem.get(), 100);
  FCalls.clear();
  twice->CalcCap(true);
  // The expansion module at position 3 is passed forward like any other module. Position 5 alone
  // is sized, with the backward part coming up to it from the outlet.
  EXPECT_EQ(FCalls,
            (std::vector<std::string>{"House forward", "Stop forward", "Filter forward", "Regulating forward",
                                      "Blind forward", "House backward", "Stop backward", "Regulating expansion"}));
  EXPECT_EQ(Codes(twice->WarnValue()), std::vector<int>{StationSeveralExpansionModulesWarning});
  twice->UpdateInOutProperties(FSystem.get());
  EXPECT_EQ(Codes(twice->WarnValue()), std::vector<int>{StationSeveralExpansionModulesWarning});
  // The flow range is the sized module's.
  EXPECT_EQ(twice->m_dot_min(), 10);
  EXPECT_EQ(twice->m_dot_max(), 90);
}

TEST_F(VOQStationCalculationTest, LiquidWarningOfTheTranscriticalCycle)
{
  // Set before the station is started, so the calculation sees the flag from the beginning.
  FSystem->SetLiquidTCWarning(true);
  const auto station = Started(ltSuctionLine);
  station->CalcPout();
  ASSERT_EQ(Codes(station->WarnValue()), std::vector<int>{StationTranscriticalLiquidWarning});
  // Value and limit are both in percent, hence the factor 100 on the fraction from the system.
  EXPECT_DOUBLE_EQ(station->WarnValue().Items(0).Value, FSystem->GetX(1) * 100);
  EXPECT_EQ(station->WarnValue().Items(0).Limit, 100);
  station->UpdateInOutProperties(FSystem.get());
  EXPECT_EQ(Codes(station->WarnValue()), std::vector<int>{StationTranscriticalLiquidWarning});
}

TEST_F(VOQStationCalculationTest, SuctionLineCapacityOnlyChecks)
{
  const auto station = Started(ltSuctionLine);
  station->CalcCap(true);
  // On a line without expansion there is nothing to size: no module is called, and the absence of
  // work is not an error.
  EXPECT_TRUE(FCalls.empty());
  EXPECT_EQ(station->ErrValue().Count(), 0);
}

TEST_F(VOQStationCalculationTest, DropsAboveTheAvailableDifferenceWarn)
{
  // A suction line has the evaporating pressure available.
  const double available = FSystem->OpCond().EvapOpCond().Pe() / 1e5;
  const auto station = Started(ltSuctionLine, "VOQ-25-6-25DSXFXEHBXBXSX6XXX");
  // The solenoid valve's pressure gain of 0.2 bar adds to what is available; the filter drops all of
  // it, the blind cover 0.02 % more.
  dynamic_cast<TModuleProbe&>(station->Line().Items(2)).DP = available + 0.2;
  dynamic_cast<TModuleProbe&>(station->Line().Items(3)).DP = -0.2;
  dynamic_cast<TModuleProbe&>(station->Line().Items(4)).DP = (available + 0.2) * 1.0002;
  station->CalcPout();
  EXPECT_TRUE(station->Line().Items(4).WarnValue().HasWarning(DropAboveAvailableWarning));
  EXPECT_FALSE(station->Line().Items(2).WarnValue().HasWarning(DropAboveAvailableWarning));
  const TWarnErrorValue& module = station->Line().Items(4).WarnValue().Items(0);
  // The warning gives value and limit in Pa, so the drops in bar are multiplied by 1e5.
  EXPECT_NEAR(module.Value, (available + 0.2) * 1.0002 * 1e5, 1e-6);
  EXPECT_NEAR(module.Limit, (available + 0.2) * 1e5, 1e-6);
  // The line as a whole drops far more than is available.
  ASSERT_EQ(Codes(station->WarnValue()), std::vector<int>{DropAboveAvailableWarning});
  EXPECT_NEAR(station->WarnValue().Items(0).Limit, (available + 0.2) * 1e5, 1e-6);
  station->UpdateInOutProperties(FSystem.get());
  // Two entries of the same code: the station's own for the whole line and the one taken over from
  // the blind cover.
  EXPECT_EQ(Codes(station->WarnValue()), (std::vector<int>{DropAboveAvailableWarning, DropAboveAvailableWarning}));
}

TEST_F(VOQStationCalculationTest, ModuleWarningsGoToTheStationUnderTheModulesName)
{
  const auto station = Started(ltLiquidLine);
  station->Line().Items(2).WarnValue().Add(MakeWarnErrorValue(14, 1.5, 2.5));
  station->Line().Items(4).WarnValue().Add(MakeWarnErrorValue(80, 3, 4));
  station->PromoteModuleWarnings();
  // The entries follow the order of the line, the filter at 2 before the blind cover at 4, and
  // keep their codes, values and limits.
  ASSERT_EQ(Codes(station->WarnValue()), (std::vector<int>{14, 80}));
  const TWarnErrorValue& filter = station->WarnValue().Items(0);
  EXPECT_EQ(filter.LocationName, "Filter");
  EXPECT_EQ(filter.Value, 1.5);
  EXPECT_EQ(filter.Limit, 2.5);
  EXPECT_EQ(station->WarnValue().Items(1).LocationName, "Blind");
  // The modules keep theirs.
  EXPECT_EQ(Codes(station->Line().Items(2).WarnValue()), std::vector<int>{14});
}

TEST_F(VOQStationCalculationTest, HotGasBypassExpansionIsSizedForTheBypassedCapacity)
{
  // At 60 % capacity the bypass makes up the other 40 % of the evaporator's full capacity.
  auto system = std::make_unique<TRefrigerationSystem>();
  TOperatingConditions& opCond = system->OpCond();
  opCond.SetRefrigerant("R744");
  opCond.EvapOpCond().SetTe(238.15);
  opCond.CondOpCond().SetTc(268.15);
  opCond.OneStage().SetHotGasByPass(true);
  opCond.OneStage().SetCapacityPct(60);
  ASSERT_TRUE(system->CycleCalculation(ltHotgasBypassLine, nullptr, 0.7));
  ASSERT_GT(system->Qe(), 0);

  auto station = TVOQValve::Create(&FCatalogue);
  station->SetLineType(ltHotgasBypassLine);
  station->SetTypeCodeStr(SampleCode);
  station->CalculationStart(system.get(), ltHotgasBypassLine);
  station->UpdateMassFlow(system.get(), 100);
  ASSERT_TRUE(station->HasExpValve());
  station->CalcCap(true);
  const auto& expansion = dynamic_cast<const TExpansionValve&>(station->Line().Items(station->ExpValveIdx()));
  // 100 % less the 60 % set above leaves 0.4 of the capacity, so a system with 10 kW would ask 4
  // kW of the expansion module. The tolerance is relative to the capacity.
  EXPECT_NEAR(expansion.Qe_wanted(), 0.4 * system->Qe(), 1e-9 * system->Qe());
}

TEST_F(VOQStationCalculationTest, RaisingModuleGetsError51AndStopsThePass)
{
  // Lists a solenoid function and stands at position 3 of the code below, between filter and blind
  // cover.
  FCatalogue.AddModule(mcEX, Probe<TRaisingProbe<EInvalidOp>>("Raising", "0100", 0.1));
  const auto station = Started(ltSuctionLine, "VOQ-25-6-25DSXFXEXBXBXSX6XXX");
  station->CalcPout();
  // The raising module writes no log entry, so the list ends with the filter. The modules behind
  // it are not called, as they would start from an inlet that was not calculated.
  EXPECT_EQ(FCalls, (std::vector<std::string>{"House forward", "Stop forward", "Filter forward"}));
  // The error is entered at the module that raised it; the station takes it over when it gathers
  // the results.
  EXPECT_EQ(Codes(station->Line().Items(3).ErrValue()), std::vector<int>{CalculationFailedError});
  station->UpdateInOutProperties(FSystem.get());
  EXPECT_EQ(Codes(station->ErrValue()), std::vector<int>{CalculationFailedError});
}

TEST_F(VOQStationCalculationTest, AModuleFaultOtherThanArithmeticPassesInsteadOfBecomingError51)
{
  FCatalogue.AddModule(mcEX, Probe<TRaisingProbe<std::out_of_range>>("Raising", "0100", 0.1));
  const auto station = Started(ltSuctionLine, "VOQ-25-6-25DSXFXEXBXBXSX6XXX");
  // Unlike the arithmetic exception in the test before, std::out_of_range is not turned into an
  // error entry. It leaves the pass and reaches the caller.
  EXPECT_THROW(station->CalcPout(), std::out_of_range);
  EXPECT_EQ(station->Line().Items(3).ErrValue().Count(), 0);
}

TEST_F(VOQStationCalculationTest, FlowRangeAndStateFromTheModules)
{
  // Without an expansion module: the largest minimum flow of the valves with a minimum pressure
  // difference, the smallest maximum flow of those reporting one, the most closed state.
  const auto plain = Started(ltSuctionLine, "VOQ-25-6-25DSXFXEHBXBXSX6XXX");
  plain->CalcPout();
  auto& filter = dynamic_cast<TModuleProbe&>(plain->Line().Items(2));
  auto& solenoid = dynamic_cast<TModuleProbe&>(plain->Line().Items(3));
  auto& blind = dynamic_cast<TModuleProbe&>(plain->Line().Items(4));
  // The results go in after the pass and before they are gathered. Filter and blind cover have a
  // minimum pressure difference, so the larger of 20 and 15 counts; the solenoid valve's 30 does
  // not, as its difference is 0.
  filter.SetResults(20, 70, 0.05, 0, vsOpen);
  solenoid.SetResults(30, 50, 0, 0.4, vsUnstable);
  blind.SetResults(15, 0, 0.02, 0, vsPartlyopen);
  plain->UpdateInOutProperties(FSystem.get());
  EXPECT_EQ(plain->m_dot_min(), 20);
  // The smaller of 70 and 50. The blind cover's 0 means that it reports no maximum; taken as a
  // number it would win.
  EXPECT_EQ(plain->m_dot_max(), 50);
  EXPECT_EQ(plain->ValveState(), vsUnstable);
  EXPECT_EQ(plain->DP_min(), 0.05);
  EXPECT_EQ(plain->DP_100(), 0.4);

  // With the expansion module in position 3 its range holds, whatever the modules after it report.
  const auto station = Started(ltLiquidLine, "VOQ-25-6-25DSXFXRABXSXSX61XX");
  ASSERT_EQ(station->ExpValveIdx(), 3);
  station->CalcCap(true);
  dynamic_cast<TModuleProbe&>(station->Line().Items(2)).SetResults(20, 70, 0.05, 0, vsOpen);
  // 95 and 5 would replace the range under the rules above, being above 10 and below 90. They must
  // not, because the range of the expansion module holds.
  dynamic_cast<TModuleProbe&>(station->Line().Items(5)).SetResults(95, 5, 0.05, 0.4, vsOpen);
  station->UpdateInOutProperties(FSystem.get());
  EXPECT_EQ(station->m_dot_min(), 10);
  EXPECT_EQ(station->m_dot_max(), 90);
  // The pressure difference at full opening is still gathered from the modules, here from position
  // 5, even though the flow range is not.
  EXPECT_EQ(station->DP_100(), 0.4);
}

}  // namespace

}  // namespace trellisor
