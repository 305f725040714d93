/*
 * Checks how products travel between component objects and the rows of the component files, whose
 * columns differ by file kind. Reading splits a row and lets its kind and function codes choose
 * the class; writing takes a component and a kind and refuses a class that does not fit.
 * ComponentFileOf links the two by choosing a kind from the codes and the object, so that reading
 * can make the same class again. The closing tests bind a read component to database columns, with
 * a recording binder standing where a database row would be.
 */
#include "productdb/fileset/ComponentFiles.h"

#include "foundation/components/PipeConnector.h"
#include "linecomponents/components/BasicValve.h"
#include "linecomponents/components/Fitting.h"
#include "linecomponents/components/MultiEjector.h"
#include "linecomponents/components/StopValve.h"
#include "platform/NumberText.h"
#include "valves/passive/CheckValve.h"
#include "valves/regulating/ConstantPressureValve.h"
#include "valves/regulating/ControlValve.h"
#include "valves/regulating/ExpansionValve.h"
#include "valves/passive/Filter.h"
#include "valves/regulating/KnownDPControlValve.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <typeinfo>

namespace trellisor {

namespace {

// Errors from a bad or missing cell pass through to the caller, which the tests of refused rows
// count on.
std::unique_ptr<TACComponent> Read(TComponentFileKind AKind, const std::string& ARow)
{
  TCSVRowReader Row;
  Row.Split(ARow);
  return ReadComponentRow(AKind, Row);
}

std::string Write(TComponentFileKind AKind, const TACComponent& AComp)
{
  TCSVRowWriter Row;
  WriteComponentRow(AKind, AComp, Row);
  return Row.Text();
}

// Splitting instead of counting commas keeps a quoted comma from counting as a separator, while
// trailing empty cells still count.
int CellCount(const std::string& ARow)
{
  TCSVRowReader Row;
  Row.Split(ARow);
  return Row.Count();
}

// A "VOQ" row: standard, inlet, outlet, limits and Kv groups, then the sixteen cells.
std::string VOQRow(const std::string& ACodes)
{
  // The row has 45 cells. The codes are separated by semicolons, so they stay together in the
  // third cell. The tail holds the minimum capacity 3, the module size 25, the mesh 6 and the
  // pressure control Outlet, and the last cell, 5, is the minimum density read by MinRho.
  return "VM 1,VOQ Module," + ACodes +
         ",,,25,1,25,,,,22,52,,,0.9,0.7,,8,,,,,1,,,,,,30,,,0.75,,,,,,3,25,6,Outlet,0.1,0.2,5";
}

TEST(ComponentFiles, VOQRowsTakeTheFirstClassTheirCodesChoose)
{
  struct TCase
  {
    const char* Codes;
    // A type_info object lives as long as the program, so a reference to it can be kept in the
    // table.
    const std::type_info& Class;
  };
  // Precedence matters where codes compete: the first row has both 0405 and 0100 and must become a
  // float valve, though 0100 beside 0502 alone makes a solenoid valve. Codes 0302 and 0501 end at
  // the plain valve.
  const TCase Cases[] = {
    {"0502;0405;0100", typeid(TFloatExpansionValve)},
    {"0502;0301", typeid(TDirectOperatedControlValve)},
    {"0502;0302", typeid(TBasicValve)},
    {"0502;1601", typeid(TConstantPressureValve)},
    {"0502;1400", typeid(TFilter)},
    {"0502;0100", typeid(TSolenoidValve)},
    {"0502;0200", typeid(TCheckValve)},
    {"0502;1000", typeid(TStopValve)},
    {"0501", typeid(TBasicValve)},
  };
  for (const TCase& Case : Cases) {
    const auto Comp = Read(cfVOQ, VOQRow(Case.Codes));
    // Comparing typeid of the object demands the exact class; a dynamic_cast would also let a
    // derived class pass.
    EXPECT_EQ(typeid(*Comp), Case.Class) << Case.Codes;
    EXPECT_DOUBLE_EQ(dynamic_cast<const TLineComponent&>(*Comp).ModuleSize(), 25) << Case.Codes;
    // The class changes which cells are filled, not how many there are, so the columns stay
    // aligned across the file.
    EXPECT_EQ(CellCount(Write(cfVOQ, *Comp)), 45) << Case.Codes;
  }
  const auto Float = Read(cfVOQ, VOQRow("0502;0405;0100"));
  const auto& F = dynamic_cast<const TFloatExpansionValve&>(*Float);
  EXPECT_DOUBLE_EQ(F.MinCapacityPct(), 3);
  EXPECT_DOUBLE_EQ(F.MinRho(), 5);
  EXPECT_TRUE(F.CanBeExpansionValve());
  // The component lives until the end of this statement, long enough for the reference. The
  // comparison turns true into 1.
  EXPECT_DOUBLE_EQ(dynamic_cast<const TCheckValve&>(*Read(cfVOQ, VOQRow("0502;0200"))).AllowPODisc(), true);
}

// A cell the chosen class leaves unread must still be a number, and a product whose class does not
// fill the cells its codes choose is named when written.
TEST(ComponentFiles, CellsAClassDoesNotFillAreStillCheckedAndItsClassIsWanted)
{
  const std::string Row = VOQRow("0502;1400");
  const std::string::size_type MinCap = Row.find(",3,25,");
  EXPECT_NO_THROW(Read(cfVOQ, Row));
  // Skipping two characters after the cut drops ",3", so the minimum capacity becomes "x". A
  // strainer has no use for that cell, yet the row is refused.
  EXPECT_THROW(Read(cfVOQ, Row.substr(0, MinCap) + ",x" + Row.substr(MinCap + 2)), EConvertError);
  // Cutting at the last comma leaves 44 cells. A missing cell is a list error, whereas an
  // unreadable one is a conversion error.
  EXPECT_THROW(Read(cfVOQ, Row.substr(0, Row.rfind(','))), EStringListError);
  // Code 0300 makes a plain valve, which does not keep the cell holding "x", but the cell is
  // converted all the same.
  EXPECT_THROW(Read(cfControl, "RV 10,Rhea,0300,,,10,0.375,9,,,,15,50,120,-50,0.8,0.6,0.1,1.2,0.05,0.1,0.5,,1,,,,,,"
                               "x,,,0.7,,,0.15,8,2.5"),
               EConvertError);
  struct TCase
  {
    TComponentFileKind Kind;
    const char* Codes;
  };
  // Each of these codes asks for cells of a more specific class, so a plain valve carrying the
  // code cannot fill its row.
  for (const TCase& Case : {TCase{cfVOQ, "0502;0405"}, TCase{cfVOQ, "0502;1601"}, TCase{cfVOQ, "0502;1400"},
                            TCase{cfVOQ, "0502;0301"}, TCase{cfControl, "0301"}}) {
    TBasicValve Valve;
    Valve.SetProductID("Odd 2");
    Valve.SetFunctionCode(Case.Codes);
    EXPECT_THROW(Write(Case.Kind, Valve), EComponentFileError) << Case.Codes;
  }
  // By contrast, a plain valve can fill the row for 0200, although reading that row would make a
  // check valve of it.
  TBasicValve Plain;
  Plain.SetFunctionCode("0502;0200");
  EXPECT_EQ(CellCount(Write(cfVOQ, Plain)), 45);
}

TEST(ComponentFiles, AControlRowOfCode300LosesItsOrificeCells)
{
  // The nine cells from 20 to 2.5 belong to a class that code 0300 does not choose. Writing leaves
  // them as nine empty cells, eight commas, so the row keeps its 38 cells, and the cells before
  // them come back unchanged.
  const std::string Row = "RV 10,Rhea,0300,,,10,0.375,9,,,,15,50,120,-50,0.8,0.6,0.1,1.2,0.05,0.1,0.5,,1,,,,,,"
                          "20,,,0.7,,,0.15,8,2.5";
  const auto Comp = Read(cfControl, Row);
  EXPECT_EQ(typeid(*Comp), typeid(TBasicValve));
  EXPECT_EQ(Write(cfControl, *Comp),
            "RV 10,Rhea,0300,,,10,0.375,9,,,,15,50,120,-50,0.8,0.6,0.1,1.2,0.05,0.1,0.5,,1,,,,,,"
            ",,,,,,,,");
}

TEST(ComponentFiles, EmptyLimitsReadAsNoLimitAndAnEqualOutletIsLeftOut)
{
  // Cells 9 to 11, the outlet, and 13 to 15, the limits, are empty. The outlet then takes the
  // inlet's sizes, and the limits take values that stand for no limit.
  const auto Comp = Read(cfSolenoid, "SV 1,Solo,0101,,,10,0.375,9.5,,,,21,,,,0.9,0.7,,1.6,,,,,,,,,,,,,,,,,");
  const auto& V = dynamic_cast<const TSolenoidValve&>(*Comp);
  EXPECT_DOUBLE_EQ(V.MaxWorkingPressureGauge(), 1000);
  EXPECT_DOUBLE_EQ(V.MaxOperatingTemp(), 1000);
  EXPECT_DOUBLE_EQ(V.MinOperatingTemp(), -273.15);
  EXPECT_DOUBLE_EQ(V.NS_mm_2(), 10);
  EXPECT_DOUBLE_EQ(V.ID_2(), 9.5);
  // Writing reverses those defaults: 1000, -273.15 and an outlet equal to the inlet become empty
  // cells again, so the row does not gain values it never had.
  EXPECT_EQ(Write(cfSolenoid, V), "SV 1,Solo,0101,,,10,0.375,9.5,,,,21,,,,0.9,0.7,,1.6,,,,,,,,,,,,,,,,,");
}

TEST(ComponentFiles, TextCellsKeepBlanksAndNumberCellsAreStrict)
{
  const auto Comp = Read(cfStop, " SVA 25 ,Stena,1000,,,  ,1,26.6,,,,,40,,,0.9,0.7,18,0.01");
  EXPECT_EQ(Comp->ProductID(), " SVA 25 ");
  // The size cell holds two blanks, which count as empty and read as 0, while blanks in the
  // product ID are kept.
  EXPECT_DOUBLE_EQ(dynamic_cast<const TStopValve&>(*Comp).NS_mm_1(), 0);
  // The quotes hold 25,5 together as one cell, so the decimal comma itself is refused and the
  // later columns do not shift.
  EXPECT_THROW(Read(cfStop, "SVA 25,Stena,1000,,,\"25,5\",1,26.6,,,,,40,,,0.9,0.7,18,0.01"), EConvertError);
  EXPECT_THROW(Read(cfStop, "SVA 25,Stena,1000,,,25,1,26.6,,,,,40,,,0.9,0.7,18"), EStringListError);
}

TEST(ComponentFiles, BendAnglesAreNinetyOrFortyFive)
{
  // The lambda returns the angle by value, because the bend it was read from is gone when the call
  // ends.
  const auto Angle = [](const std::string& ACell) {
    return dynamic_cast<const TBend&>(*Read(cfSteelBend, "B,Bendo,2201,,,25,1,28.5,33.7,38," + ACell + ",,,")).Angle();
  };
  EXPECT_EQ(Angle("90"), ba90deg);
  EXPECT_EQ(Angle("45"), ba45deg);
  // A number other than 90 does not raise an error here: 60 and an empty cell both give 45
  // degrees. Text that is no number is still refused.
  EXPECT_EQ(Angle("60"), ba45deg);
  EXPECT_EQ(Angle(""), ba45deg);
  EXPECT_THROW(Angle("90deg"), EConvertError);
}

TEST(ComponentFiles, EjectorPointsArePairsBelow999)
{
  // These are the 30 fixed cells, ending with the largest motive saturation pressure, 100.
  // Whatever follows is taken as pairs of pressure and temperature.
  const std::string Fixed = "MEJ 1,Ejecto,4301,,,20,0.75,18,25,1,23,40,140,,,HP1,,,,,,,25,50,,,,,60,100";
  const auto Points = [&](const std::string& ATail) {
    return dynamic_cast<const TMultiEjector&>(*Read(cfEjector, Fixed + ATail)).Envelope().MaxMotivePoints();
  };
  EXPECT_EQ(Points(""), 0);
  // The pair 85 and 30 makes a point; the 7 has no partner and is dropped.
  EXPECT_EQ(Points(",85,30,7"), 1);
  // A pair lacking its temperature is skipped, but reading goes on, so 90 and 31 still make a
  // point. The same holds for a wholly empty pair in the next case.
  EXPECT_EQ(Points(",85,,90,31"), 1);
  EXPECT_EQ(Points(",,,90,31"), 1);
  // Zero is a real value, not an empty cell: the pair 0,0 makes a point at 0 degrees Celsius,
  // which the envelope returns as 273.15 K.
  const auto Comp = Read(cfEjector, Fixed + ",0,0");
  // Starting at -1, a value none of the checks expects, shows up a call that leaves its outputs
  // unset.
  double P = -1;
  double T = -1;
  dynamic_cast<const TMultiEjector&>(*Comp).Envelope().GetMotivePt(0, P, T);
  EXPECT_DOUBLE_EQ(P, 0);
  EXPECT_DOUBLE_EQ(T, 273.15);
  // The file gives pressures in bar and the envelope holds them in pascal, so 100 becomes 100e5.
  EXPECT_DOUBLE_EQ(dynamic_cast<const TMultiEjector&>(*Comp).Envelope().Psat_motive_max(), 100e5);
}

TEST(ComponentFiles, ExpFloatTakesKv100RightAfterTheFactors)
{
  // The 28 stands in the 18th cell. The solenoid and "VOQ" rows above leave that cell empty and
  // fill the 19th, so this kind needs its own column order.
  const auto Comp = Read(cfExpFloat, "FL 20,Flota,0405,,,20,0.75,19,,,,30,52,,,0.9,0.7,28,,,,,,,10,2.5");
  EXPECT_DOUBLE_EQ(dynamic_cast<const TFloatExpansionValve&>(*Comp).Kv_100(), 28);
}

TEST(ComponentFiles, ProductsGoToTheFileOfTheirFirstRule)
{
  struct TCase
  {
    const char* Codes;
    // An int instead of the enumeration, because -1 means that no file takes the product.
    int Kind;
  };
  // With several codes the order of the rules decides: "0405;0100" goes to the float valves even
  // though it also has a solenoid code.
  const TCase Cases[] = {
    {"0101", cfSolenoid},
    {"0403", cfSolenoid},
    {"0303", cfControl},
    {"0302", cfZJValve},
    {"0405;0100", cfExpFloat},
    {"0601", cfHotgasBypass},
    {"1601", cfConstantPressure},
    {"2203", cfSteelReducer},
    {"2298", -1},
    {"2702", cfStainlessSteelBend},
    {"5101", cfSVChangeOver},
    {"5103", cfSVLossElement},
    {"4302", cfEjector},
    {"4201", cfMiscComponents},
    {"0500", cfVOQ},
    {"7000", -1},
    {"", -1},
  };
  for (const TCase& Case : Cases) {
    // Each case uses a plain valve, even with a pipe's or an ejector's code, so a kind returned
    // here does not by itself mean that the file can hold the object.
    TBasicValve Valve;
    Valve.SetFunctionCode(Case.Codes);
    EXPECT_EQ(ComponentFileOf(Valve), Case.Kind) << Case.Codes;
  }
}

// Where the codes alone would send a product to a file whose reader makes another class of it, it
// goes to the file that makes its class again: a plain valve with a code that "Control" reads as a
// direct-operated valve goes to "VOQ", a drier of any code to "FilterDrier", and a float or stop valve
// with a value its own file has no column for to "VOQ".
TEST(ComponentFiles, ProductsGoToAFileThatMakesTheirClassAgain)
{
  struct TCase
  {
    const char* Codes;
    // A plain function pointer is enough, since the lambdas below capture nothing.
    std::unique_ptr<TACComponent> (*Make)();
    int Kind;
  };
  const auto Plain = [] { return std::unique_ptr<TACComponent>(TBasicValve::Create()); };
  const auto Direct = [] { return std::unique_ptr<TACComponent>(TDirectOperatedControlValve::Create()); };
  const auto Stop = [] { return std::unique_ptr<TACComponent>(TStopValve::Create()); };
  const auto Drier = [] { return std::unique_ptr<TACComponent>(TFilterDrier::Create()); };
  const auto Float = [] { return std::unique_ptr<TACComponent>(TFloatExpansionValve::Create()); };
  const auto FloatWithDP0 = [] {
    auto Valve = TFloatExpansionValve::Create();
    Valve->SetDP_0(0.2);
    return std::unique_ptr<TACComponent>(std::move(Valve));
  };
  const auto StopWithCurve = [] {
    auto Valve = TStopValve::Create();
    Valve->SetOpeningCurve({0, 1, 0, 0, 0, 0});
    return std::unique_ptr<TACComponent>(std::move(Valve));
  };
  // Equal codes with different objects show that the codes do not decide alone: 1501 goes to
  // "Control" or "VOQ" by class, and 0405 and 1000 move to "VOQ" once the extra value is set.
  const TCase Cases[] = {
    {"0301", Direct, cfControl},    {"1501", Direct, cfControl},
    {"1501", Plain, cfVOQ},         {"1502", Plain, cfVOQ},
    {"1000;1501", Stop, cfVOQ},     {"1200", Drier, cfFilterDrier},
    {"1400", Drier, cfFilterDrier}, {"0500;1400", Drier, cfFilterDrier},
    {"0405", Float, cfExpFloat},    {"0405", FloatWithDP0, cfVOQ},
    {"1000", Stop, cfStop},         {"1000", StopWithCurve, cfVOQ},
  };
  for (const TCase& Case : Cases) {
    const auto Comp = Case.Make();
    Comp->SetFunctionCode(Case.Codes);
    const int Kind = ComponentFileOf(*Comp);
    EXPECT_EQ(Kind, Case.Kind) << Case.Codes;
    TCSVRowReader Row;
    Row.Split(Write(static_cast<TComponentFileKind>(Kind), *Comp));
    // This is what the choice of file is for: the row written there must make exactly the same
    // class when read.
    EXPECT_EQ(typeid(*ReadComponentRow(static_cast<TComponentFileKind>(Kind), Row)), typeid(*Comp)) << Case.Codes;
  }
}

// The offset cells of a regulator also give DP_min and DP_100, as a database row gives them; the
// hot-gas bypass valve's relative minimum offset follows from them (0.5 / 2).
TEST(ComponentFiles, RegulatorOffsetsAlsoGiveTheirPressureDrops)
{
  // Everything after the function code, shared by both kinds. The 0.5 and 2, in cells 21 and 22,
  // are the offsets under test.
  const std::string Cells = ",,,16,0.625,14,,,,21,45,120,-40,0.9,0.65,,1,,0.5,2,,,,,,,,1,,6,Outlet";
  for (const TComponentFileKind Kind : {cfZJValve, cfHotgasBypass}) {
    const auto Comp = Read(Kind, "R 1,Reg," + std::string(Kind == cfZJValve ? "0302" : "0600") + Cells);
    const auto& V = dynamic_cast<const TBasicValve&>(*Comp);
    EXPECT_DOUBLE_EQ(V.DP_minDB(), 0.5) << Kind;
    EXPECT_DOUBLE_EQ(V.DP_100(), 2) << Kind;
    // The pressure drops derived on reading must not add or change cells, so the text has to come
    // back identical.
    EXPECT_EQ(Write(Kind, V), "R 1,Reg," + std::string(Kind == cfZJValve ? "0302" : "0600") + Cells) << Kind;
  }
  const auto Bypass = Read(cfHotgasBypass, "R 1,Reg,0600" + Cells);
  EXPECT_DOUBLE_EQ(dynamic_cast<const TKnownDPControlValve&>(*Bypass).RelOffset_min(), 0.25);
}

TEST(ComponentFiles, AProductOfAnotherClassIsNamedWhenWritten)
{
  TBasicValve Valve;
  Valve.SetProductID("Odd 1");
  // The code fits the check valve file, but the object is a plain valve. "VOQ" accepts this
  // pairing, whereas "Check" demands the class.
  Valve.SetFunctionCode("0200");
  try {
    Write(cfCheck, Valve);
    FAIL();
  } catch (const EComponentFileError& E) {
    EXPECT_NE(std::string(E.what()).find("\"Odd 1\""), std::string::npos);
    EXPECT_NE(std::string(E.what()).find("\"Check\""), std::string::npos);
  }
}

TEST(ComponentFiles, ConnectorsReadTwelveCellsAndWriteTheirNames)
{
  const auto Comp = Read(cfCopperConnection, "ODF 22,Solder,3001,,,22,0.875,22.1,,external,SOLDERING,3;4");
  const auto& C = dynamic_cast<const TConnector&>(*Comp);
  EXPECT_EQ(C.ConnectionType(), ctExternal);
  EXPECT_EQ(C.ConnectionMethod(), cmSolder);
  // Names are matched without regard to case but written in one fixed spelling, so "SOLDERING"
  // returns as "Soldering".
  EXPECT_EQ(Write(cfCopperConnection, C), "ODF 22,Solder,3001,,,22,0.875,22.1,,External,Soldering,3;4");
  // The header names two columns more than the twelve cells of the row just read and written.
  EXPECT_EQ(CellCount(ComponentFileHeader(cfCopperConnection)), 14);
  EXPECT_EQ(ComponentFileHeader(cfSteelConnection).substr(ComponentFileHeader(cfSteelConnection).find(",OD,")),
            ",OD,ConnectionType,ConnectionMethod,ConnectionFamilyID,T_wall,Standard");
  // Unknown names are no error, unlike unreadable numbers: "Tape" gives the undefined method.
  EXPECT_EQ(dynamic_cast<const TConnector&>(*Read(cfCopperConnection, "X,F,3001,,,1,,,,Glue,Tape,")).ConnectionMethod(),
            cmUndefined);
}

TEST(ComponentFiles, TheEjectorHeaderGrowsByPointPairs)
{
  // Two point pairs add four columns behind the 30 fixed ones. Without a count the header has no
  // pairs at all.
  const std::string Header = ComponentFileHeader(cfEjector, 2);
  EXPECT_EQ(Header.substr(Header.find(",env_mot_Psat_max")), ",env_mot_Psat_max,env_m_P1,env_m_T1,env_m_P2,env_m_T2");
  EXPECT_EQ(CellCount(ComponentFileHeader(cfEjector)), 30);
}

// The cells a binding sets, each as "real 25", "int 1", "text x", "upper 1000" or "lower -273.15".
class TRecordedRow : public TProductRowBinder
{
public:
  // Keyed by column, so binding a column twice keeps the later value, and a column never bound is
  // absent.
  std::map<std::string, std::string> Cells;

  // The prefix records which method was called, so a limit bound as an ordinary number fails even
  // when the value is right.
  void Real(std::string_view AColumn, double AValue) override { Set(AColumn, "real " + Number(AValue)); }
  void Int(std::string_view AColumn, int AValue) override { Set(AColumn, "int " + std::to_string(AValue)); }
  void Text(std::string_view AColumn, const std::string& AValue) override { Set(AColumn, "text " + AValue); }
  void UpperLimit(std::string_view AColumn, double AValue) override { Set(AColumn, "upper " + Number(AValue)); }
  void LowerLimit(std::string_view AColumn, double AValue) override { Set(AColumn, "lower " + Number(AValue)); }

private:
  // The number writer leaves a value equal to its default empty. A default of 1e300, far from the
  // values used here, makes 0 appear as "0".
  static std::string Number(double AValue) { return FloatToCell(AValue, 1e300); }
  void Set(std::string_view AColumn, const std::string& AValue) { Cells[std::string(AColumn)] = AValue; }
};

std::map<std::string, std::string> Bound(TComponentFileKind AKind, const std::string& ARow)
{
  TRecordedRow Row;
  BindComponentRow(AKind, *Read(AKind, ARow), Row);
  // The result comes from the component, not from the row's text, so it includes the defaults that
  // reading filled in.
  return Row.Cells;
}

// The database row of a product takes its file's columns under the database's names and forms: a
// pipe's one size and diameter are its "_1" columns, the limits stay limits but a water valve's
// pressures and an envelope's "no limit" are numbers, a pressure control is its number, and the
// station-module cells are those of the product's class.
TEST(ComponentFiles, DatabaseRowsTakeTheFileColumnsUnderTheDatabaseNames)
{
  // Marks a column that was not bound, which differs from one bound to an empty text.
  const std::string None = "(none)";
  struct TCase
  {
    TComponentFileKind Kind;
    std::string Row;
    std::string Column;
    std::string Expected;
  };
  const std::string Pipe = "P 25,Piper,2101,,,25,1,28.5,33.7,0.05,,,";
  const std::string Water = "WV 1,Aqua,4401,,,,,,,2,8,0.1,4,0.5,,,,,,,";
  // The pair 85 and 30 follows the fixed cells. Its pressure is bound as 85, the file's unit, not
  // in pascal.
  const std::string Ejector = "MEJ 1,Ejecto,4301,,,20,0.75,18,25,1,23,40,140,,,HP1,,,,,,,25,,,,,,60,,85,30";
  // The two "Control" cases cut the row in front of ",3,25,", leaving the 38 cells that kind uses.
  // Code 0301 binds an empty InitialTurn as 0, while 0300 gives a plain valve, for which AF is not
  // bound.
  const TCase Cases[] = {
    {cfSteelPipe, Pipe, "NS_mm_1", "real 25"},
    {cfSteelPipe, Pipe, "OD_1", "real 33.7"},
    {cfSteelPipe, Pipe, "NS_mm", None},
    {cfSteelPipe, Pipe, "OD", None},
    {cfSteelPipe, Pipe, "MaxP", "upper 1000"},
    {cfSteelPipe, Pipe, "MinT", "lower -273.15"},
    {cfWaterValve, Water, "MaxT", "upper 1000"},
    {cfWaterValve, Water, "MWP", "real 1000"},
    {cfWaterValve, Water, "MOPD", "real 1000"},
    {cfWaterValve, Water, "DPMin", "real 0.5"},
    {cfVOQ, VOQRow("0502;0405"), "AF", "real 30"},
    {cfVOQ, VOQRow("0502;0405"), "A_bleed", "real 0.1"},
    {cfVOQ, VOQRow("0502;0405"), "ModuleSize", "real 25"},
    {cfVOQ, VOQRow("0502;0405"), "Mesh", None},
    {cfVOQ, VOQRow("0502;0405"), "PressureControl", None},
    {cfVOQ, VOQRow("0502;1601"), "PressureControl", "int " + std::to_string(static_cast<int>(cpcOutlet))},
    {cfVOQ, VOQRow("0502;1601"), "MinCapPct", None},
    {cfVOQ, VOQRow("0502;1400"), "Mesh", "real 6"},
    {cfVOQ, VOQRow("0502;1400"), "AF", None},
    {cfControl, VOQRow("0301").substr(0, VOQRow("0301").find(",3,25,")), "InitialTurn", "real 0"},
    {cfControl, VOQRow("0300").substr(0, VOQRow("0300").find(",3,25,")), "AF", None},
    {cfCheck, "CV 1,Cheko,0200,,,10,0.375,9,,,,,,,,0.9,0.7,,1,,,,,,,,,,,1,0.02", "AllowPODisc", "int 1"},
    {cfEjector, Ejector, "Module1", "text HP1"},
    {cfEjector, Ejector, "env_suc_Pmax", "real 1000"},
    {cfEjector, Ejector, "env_m_P1", "real 85"},
    {cfCopperConnection, "ODF 22,Solder,3001,,,22,0.875,22.1,,external,SOLDERING,3;4", "T_wall", None},
    {cfCopperConnection, "ODF 22,Solder,3001,,,22,0.875,22.1,,external,SOLDERING,3;4", "ConnectionMethod",
     "text Soldering"},
  };
  for (const TCase& Case : Cases) {
    const auto Cells = Bound(Case.Kind, Case.Row);
    const auto Found = Cells.find(Case.Column);
    EXPECT_EQ(Found == Cells.end() ? None : Found->second, Case.Expected)
      << ComponentFileName(Case.Kind) << " " << Case.Column;
  }
  // A code number is bound where the ejector has one; a row's cell gives it one.
  EXPECT_EQ(Bound(cfEjector, "MEJ 2,Ejecto,4301,,,20,,,,,,,,,,,,,,,,123,,,,,,,,").at("CodeNumber"), "text 123");
  TRecordedRow Row;
  // A new ejector has no code number, so that column is left out, while its empty module name is
  // still bound as empty text.
  BindComponentRow(cfEjector, *TMultiEjector::Create(), Row);
  EXPECT_EQ(Row.Cells.count("CodeNumber"), 0U);
  EXPECT_EQ(Row.Cells.at("Module1"), "text ");
}

}  // namespace

}  // namespace trellisor
