/*
 * Checks the conversions, comparisons and small value types of CommonTypes.h against expected
 * results written out as literals. Most tests push text or integers through a conversion and then
 * through its inverse, so a changed spelling, enum value or fallback shows up as a failed
 * expectation. Several loops cast plain integers to enum types, which ties them to the numeric
 * order of the enumerators. The tests share constant data and one sorting helper but no mutable
 * state, so they can run in any order.
 */
#include "foundation/components/CommonTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace trellisor {

namespace {

// Ordered comparisons with a quiet NaN are false, so A < B and !(A >= B) give different answers
// for it. The tests below fix which answer the helpers give.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

struct TLineNameCase
{
  const char* Name;
  TLineType LineType;
};

// Each pair is checked in both directions, so Name must have the exact case that LineTypeToStr
// returns. The text can differ from the enumerator: "TCEvaporatorOut" belongs to
// ltTCSuctionLineMT. A line type without a row here is expected to have an empty name, so a newly
// named type needs a row and a higher count in LineNames.
const TLineNameCase LineNameCases[] = {
  {"Discharge", ltDischargeLine},
  {"Liquid", ltLiquidLine},
  {"LiquidExpValveOut", ltIntTwoPhaseLine},
  {"LiquidFeed", ltLiquidFeedLine},
  {"WetReturn", ltWetReturnLine},
  {"Suction", ltSuctionLine},
  {"HotgasBypass", ltHotgasBypassLine},
  {"TCDischarge", ltTCDischargeLine},
  {"TCGascoolerOut", ltTCGascoolerOutLine},
  {"TCReceiverIn", ltTCReceiverInLine},
  {"TCBypass", ltTCBypassLine},
  {"TCLiquid", ltTCLiquidLineMT},
  {"TCEvaporatorOut", ltTCSuctionLineMT},
  {"TCSuctionIHXIn", ltTCSuctionIHXInLine},
  {"TCLiquidLT", ltTCLiquidLineLT},
  {"TCEvaporatorOutLT", ltTCEvaporatorOutLineLT},
  {"TCSuctionLT", ltTCSuctionLineLT},
  {"TCDischargeLT", ltTCDischargeLineLT},
  {"CommonHotGasDefrost", ltCommonHGDefrostLine},
  {"HotGasDefrost", ltHGDefrostLine},
  {"HotGasDefrostDrain", ltHGDefrostDrainLine},
  {"HGDefDrainValveOut", ltHGDefIntDrainOutLine},
  {"Economizer", ltEconomizerLine},
};

TEST(CommonTypes, LineNames)
{
  int Named = 0;
  for (const TLineNameCase& C : LineNameCases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(StrToLineType(C.Name), C.LineType);
    EXPECT_EQ(LineTypeToStr(C.LineType), C.Name);
    std::string Upper = C.Name;
    // The cast to unsigned char is needed because std::toupper is undefined for negative values
    // other than EOF, and plain char may be signed.
    for (char& Ch : Upper)
      Ch = static_cast<char>(std::toupper(static_cast<unsigned char>(Ch)));
    EXPECT_EQ(StrToLineType(Upper), C.LineType);
    ++Named;
  }
  // Guards the table itself: a row dropped by mistake would otherwise only move its type to the
  // nameless loop below.
  EXPECT_EQ(Named, 23);
  for (int T = 0; T <= ltEconomizerLine; ++T) {
    const bool HasName = std::any_of(std::begin(LineNameCases), std::end(LineNameCases),
                                     [T](const TLineNameCase& C) { return C.LineType == T; });
    if (!HasName) {
      EXPECT_EQ(LineTypeToStr(static_cast<TLineType>(T)), "") << T;
    }
  }
  EXPECT_EQ(LineTypeToStr(ltTCIntHPValveInLine), "");
}

// Case is ignored, but the whole text has to match: a blank at either end or an extra letter, as
// in "Suctions", gives ltNone and no error.
TEST(CommonTypes, LineNamesAreNotTrimmed)
{
  EXPECT_EQ(StrToLineType("suction"), ltSuctionLine);
  EXPECT_EQ(StrToLineType(" Suction"), ltNone);
  EXPECT_EQ(StrToLineType("Suction "), ltNone);
  EXPECT_EQ(StrToLineType(""), ltNone);
  EXPECT_EQ(StrToLineType("   "), ltNone);
  EXPECT_EQ(StrToLineType("Suctions"), ltNone);
}

TEST(CommonTypes, IsGasLine)
{
  // Raw enum values, so inserting an enumerator before one of them shifts the meaning of this
  // list. Values outside the list are expected to count as gas, ltNone included; a true result
  // therefore doesn't prove that a line type is set.
  const std::vector<int> LiquidOrTwoPhase = {2, 3, 4, 5, 6, 19, 20, 21, 24, 25, 26, 27};
  for (int T = 0; T <= ltEconomizerLine; ++T) {
    const bool Liquid = std::find(LiquidOrTwoPhase.begin(), LiquidOrTwoPhase.end(), T) != LiquidOrTwoPhase.end();
    EXPECT_EQ(IsGasLine(static_cast<TLineType>(T)), !Liquid) << T;
  }
  EXPECT_TRUE(IsGasLine(ltHGDefrostDrainLine));
  EXPECT_TRUE(IsGasLine(ltEconomizerLine));
  EXPECT_FALSE(IsGasLine(ltTCLiquidLineLT));
  EXPECT_TRUE(IsGasLine(ltNone));
}

// The literals bracket the tolerance: a gap of 0.00005 (0.99995 against 1.0) counts as equal, a
// gap of 0.0002 (0.9998 against 1.0) doesn't.
TEST(CommonTypes, TolerantComparisons)
{
  EXPECT_FALSE(LessWithTolerance(0.99995, 1.0));
  EXPECT_TRUE(LessWithTolerance(0.9998, 1.0));
  EXPECT_FALSE(GreaterWithTolerance(1.00005, 1.0));
  EXPECT_TRUE(GreaterWithTolerance(1.0002, 1.0));
  // NaN is reported as less and also as greater, so a limit check flags it instead of letting it
  // pass. For the same reason these helpers can't serve as an ordering for a sort.
  EXPECT_TRUE(LessWithTolerance(NaN, 1.0));
  EXPECT_TRUE(LessWithTolerance(1.0, NaN));
  EXPECT_TRUE(GreaterWithTolerance(NaN, 1.0));
  EXPECT_TRUE(ValueBelowLimit(0.9998, 1.0));
  EXPECT_FALSE(ValueBelowLimit(1.0, 1.0));
  EXPECT_TRUE(ValueBelowMinimum(0.9998, 1.0));
  EXPECT_TRUE(ValueAboveMaximum(1.0002, 1.0));
  EXPECT_FALSE(ValueAboveMaximum(1.0, 1.0));
  EXPECT_TRUE(ValueAboveMaximum(NaN, 1.0));
}

// The border lies between -1e300, which still counts as unset, and -1e299, which is a value. Zero
// is an ordinary value, so it can't be used to mark a missing one.
TEST(CommonTypes, IsValueSet)
{
  EXPECT_FALSE(IsValueSet(-1e301));
  EXPECT_FALSE(IsValueSet(NoValue));
  EXPECT_FALSE(IsValueSet(-1e300));
  EXPECT_TRUE(IsValueSet(-1e299));
  EXPECT_TRUE(IsValueSet(0));
  EXPECT_TRUE(IsValueSet(std::numeric_limits<double>::max()));
  // A failed calculation's NaN or infinity is no value.
  EXPECT_FALSE(IsValueSet(NaN));
  EXPECT_FALSE(IsValueSet(std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(IsValueSet(-std::numeric_limits<double>::infinity()));
}

// Turns a three-way comparison into the strict ordering std::sort requires: equal items give 0,
// and 0 < 0 is false. A function pointer carries no default arguments, so the direction has to be
// passed explicitly.
std::vector<double> SortedWith(int (*Compare)(double, double, bool), bool Ascending)
{
  std::vector<double> V = {3, 1, 2};
  std::sort(V.begin(), V.end(), [Compare, Ascending](double A, double B) { return Compare(A, B, Ascending) < 0; });
  return V;
}

TEST(SortDirection, GivenWithEachComparison)
{
  const std::vector<double> Up = {1, 2, 3};
  const std::vector<double> Down = {3, 2, 1};
  EXPECT_EQ(SortedWith(CompareKv, true), Up);
  EXPECT_EQ(SortedWith(CompareUA, true), Up);
  EXPECT_EQ(SortedWith(CompareSize, true), Up);
  // For pressure drop and capacity the flag works the other way round: true puts the largest
  // number first, so {3, 1, 2} becomes {3, 2, 1}.
  EXPECT_EQ(SortedWith(ComparePressureDrop, true), Down);
  EXPECT_EQ(SortedWith(CompareCapacity, true), Down);
  EXPECT_EQ(SortedWith(CompareKv, false), Down);
  EXPECT_EQ(SortedWith(CompareUA, false), Down);
  EXPECT_EQ(SortedWith(CompareSize, false), Down);
  EXPECT_EQ(SortedWith(ComparePressureDrop, false), Up);
  EXPECT_EQ(SortedWith(CompareCapacity, false), Up);
}

TEST(SortDirection, ResultsAreMinusOneZeroOne)
{
  // Without a direction the comparisons sort ascending.
  EXPECT_EQ(CompareKv(1, 5), -1);
  // The result is a bare sign, not the difference: 5 against 1 gives 1, not 4.
  EXPECT_EQ(CompareKv(5, 1), 1);
  EXPECT_EQ(CompareKv(2, 2), 0);
  EXPECT_EQ(CompareCapacity(1, 5), 1);
  EXPECT_EQ(CompareKv(1, 5, false), 1);
  EXPECT_EQ(CompareCapacity(1, 5, false), -1);
  // Letters are compared without case. By character code "abc" would come after "ABD", because 'a'
  // is greater than 'A'; ignoring case, c before d decides and gives -1.
  EXPECT_EQ(CompareProductID("abc", "ABD"), -1);
  EXPECT_EQ(CompareProductID("EKC 202", "ekc 202"), 0);
  EXPECT_EQ(CompareProductID("b", "A"), 1);
}

// Unknown input falls back to cpcDifference, for text as well as for integers outside 0 to 2. The
// fallback is thus the value 2, not the first enumerator, and bad input can't be told from a real
// "Difference".
TEST(CommonTypes, ConstantPressureControl)
{
  EXPECT_EQ(StrToConstantPressureControl("Inlet"), cpcInlet);
  EXPECT_EQ(StrToConstantPressureControl("OUTLET"), cpcOutlet);
  EXPECT_EQ(StrToConstantPressureControl("Difference"), cpcDifference);
  EXPECT_EQ(StrToConstantPressureControl(""), cpcDifference);
  EXPECT_EQ(StrToConstantPressureControl(" Inlet"), cpcDifference);
  EXPECT_EQ(ConstantPressureControlToStr(cpcInlet), "Inlet");
  EXPECT_EQ(ConstantPressureControlToStr(cpcOutlet), "Outlet");
  EXPECT_EQ(ConstantPressureControlToStr(cpcDifference), "Difference");
  EXPECT_EQ(IntToConstantPressureControl(0), cpcInlet);
  EXPECT_EQ(IntToConstantPressureControl(1), cpcOutlet);
  EXPECT_EQ(IntToConstantPressureControl(2), cpcDifference);
  EXPECT_EQ(IntToConstantPressureControl(-1), cpcDifference);
  EXPECT_EQ(IntToConstantPressureControl(17), cpcDifference);
  EXPECT_EQ(ConstantPressureControlToInt(cpcInlet), 0);
  EXPECT_EQ(ConstantPressureControlToInt(cpcOutlet), 1);
  EXPECT_EQ(ConstantPressureControlToInt(cpcDifference), 2);
}

TEST(CommonTypes, ConnectionVocabulary)
{
  // The array index is the enum value, so the order of these names has to follow the enumerators;
  // the same holds for MethodNames below.
  const char* const TypeNames[] = {"Undefined", "Direct", "External", "Internal"};
  for (int I = 0; I < 4; ++I)
    EXPECT_EQ(ConnectionTypeToStr(static_cast<TConnectionType>(I)), TypeNames[I]);
  EXPECT_EQ(StrToConnectionType("direct"), ctDirect);
  EXPECT_EQ(StrToConnectionType("External"), ctExternal);
  EXPECT_EQ(StrToConnectionType("INTERNAL"), ctInternal);
  EXPECT_EQ(StrToConnectionType("Undefined"), ctUndefined);
  EXPECT_EQ(StrToConnectionType("Welded"), ctUndefined);

  const char* const MethodNames[] = {"Undefined", "Weld", "Soldering", "Flare", "Thread", "Flange"};
  for (int I = 0; I < 6; ++I)
    EXPECT_EQ(ConnectionMethodToStr(static_cast<TConnectionMethod>(I)), MethodNames[I]);
  EXPECT_EQ(StrToConnectionMethod("weld"), cmWeld);
  // The text is "Soldering" although the enumerator is cmSolder; the shorter "Solder" is unknown
  // and becomes cmUndefined.
  EXPECT_EQ(StrToConnectionMethod("Soldering"), cmSolder);
  EXPECT_EQ(StrToConnectionMethod("Solder"), cmUndefined);
  EXPECT_EQ(StrToConnectionMethod("FLARE"), cmFlare);
  EXPECT_EQ(StrToConnectionMethod("Thread"), cmThread);
  EXPECT_EQ(StrToConnectionMethod("Flange"), cmFlange);
  EXPECT_EQ(StrToConnectionMethod(""), cmUndefined);
}

TEST(CommonTypes, InchSizeToStr)
{
  struct
  {
    // Whole numbers print alone, and halves down to sixteenths print as a reduced fraction: 2.875
    // is 2 + 7/8, giving "2 7/8". Other sizes get three decimals, so 12.34567 becomes "12.346".
    // Zero gives an empty text.
    double Size;
    const char* Text;
  } const Cases[] = {{0.25, "1/4"},        {3, "3"},         {2.0, "2"},       {0, ""},
                     {1.3, "1.300"},       {1.5, "1 1/2"},   {0.375, "3/8"},   {0.125, "1/8"},
                     {0.1875, "3/16"},     {0.3125, "5/16"}, {0.5, "1/2"},     {0.625, "5/8"},
                     {0.75, "3/4"},        {2.875, "2 7/8"}, {1.125, "1 1/8"}, {0.3, "0.300"},
                     {12.34567, "12.346"}, {0.01, "0.010"},  {10.25, "10 1/4"}};
  for (const auto& C : Cases)
    EXPECT_EQ(InchSizeToStr(C.Size), C.Text) << C.Size;
}

TEST(CommonTypes, SplitVersionText)
{
  struct
  {
    // Dots, commas, dashes, blanks and letters all end a part, and an empty part counts as 0:
    // "v10" gives 0 then 10. Outer blanks don't open a part, a fifth part is ignored, and a number
    // too large for an int becomes 0 while the parts after it keep their places.
    const char* Text;
    int V[4];
  } const Cases[] = {{"4.3.0.172", {4, 3, 0, 172}},
                     {" 2.3.1.200 ", {2, 3, 1, 200}},
                     {"4..0.172", {4, 0, 0, 172}},
                     {"1.2.3.4.5", {1, 2, 3, 4}},
                     {"", {0, 0, 0, 0}},
                     {"7", {7, 0, 0, 0}},
                     {"v10", {0, 10, 0, 0}},
                     {"1.99999999999.2", {1, 0, 2, 0}},
                     {"1,2-3 4", {1, 2, 3, 4}}};
  for (const auto& C : Cases) {
    // Starting at -1 reveals a part that the call leaves unwritten, since missing parts are
    // expected to be 0.
    int V1 = -1, V2 = -1, V3 = -1, V4 = -1;
    SplitVersionText(C.Text, V1, V2, V3, V4);
    EXPECT_EQ(V1, C.V[0]) << C.Text;
    EXPECT_EQ(V2, C.V[1]) << C.Text;
    EXPECT_EQ(V3, C.V[2]) << C.Text;
    EXPECT_EQ(V4, C.V[3]) << C.Text;
  }
}

TEST(CommonTypes, ApplicationSets)
{
  // 0x103 has bits 0, 1 and 8 set. Bit 8 has no member and is dropped, so converting back gives 3.
  const TCompApplicationSet FromInt = IntToCompApplications(0x103);
  EXPECT_EQ(FromInt, (TCompApplicationSet{caRefrigerationMT, caRefrigerationLT}));
  EXPECT_EQ(CompApplicationsToInt(FromInt), 3);
  EXPECT_EQ(CompApplicationsToInt({caRefrigerationMT, caHeating}), 5);
  EXPECT_EQ(CompApplicationsToInt({caRefrigerationHT}), 16);
  EXPECT_EQ(CompApplicationsToInt({}), 0);
  EXPECT_EQ(CompApplicationsToInt(IntToCompApplications(0xFF)), 0x1F);  // bits without a member drop
  EXPECT_TRUE(IntToCompApplications(8).Contains(caAirConditioning));
  EXPECT_FALSE(IntToCompApplications(8).Contains(caHeating));

  const TCondApplicationSet Cond = IntToCondApplications(0x10A);
  EXPECT_EQ(Cond, (TCondApplicationSet{caCondUnitLT, caCondUnitHT}));
  EXPECT_EQ(CondApplicationsToInt({caCondUnitMT, caCondUnitUniversal}), 5);
  // -1 has all bits set, and just the four that belong to members survive.
  EXPECT_EQ(CondApplicationsToInt(IntToCondApplications(-1)), 0xF);
}

TEST(CommonTypes, PowerAndEcodesignCodes)
{
  for (int Code : {19, 20, 21, 22, 1920})
    EXPECT_TRUE(IsDCDLLP(Code)) << Code;
  // The direct neighbours of the accepted codes, plus a negative one to show that the sign counts.
  for (int Code : {0, 18, 23, 1919, 1921, -19})
    EXPECT_FALSE(IsDCDLLP(Code)) << Code;
  EXPECT_EQ(StrToEcodesignCondition("SH10K"), ecSH10);
  EXPECT_EQ(StrToEcodesignCondition("sh10k"), ecSH10);
  // The trailing K is part of the name. Without it the text is unknown and falls back to ecRGT20,
  // as an empty text does.
  EXPECT_EQ(StrToEcodesignCondition("SH10"), ecRGT20);
  EXPECT_EQ(StrToEcodesignCondition("RGT20"), ecRGT20);
  EXPECT_EQ(StrToEcodesignCondition(""), ecRGT20);
}

TEST(CommonTypes, EconomizerResults)
{
  TEconomizerResults Source;
  // Each array gets its own base value plus the index, so a mixed-up array or state point shows in
  // the number: T[Pt8] is 250 + 16 = 266.
  for (int I = 0; I < EconomizerStatePointCount; ++I) {
    Source.T[I] = 250 + I;
    Source.P[I] = 1e5 * (I + 1);
    Source.D[I] = 10 + I;
    Source.H[I] = 4e5 + I;
    Source.S[I] = 1700 + I;
  }
  TEconomizerResults Target;
  Target.T[pt3] = 7;
  // Assigning null leaves the target as it was: the 7 stays, and untouched entries keep their
  // initial 0.
  Target.Assign(nullptr);
  EXPECT_EQ(Target.T[pt3], 7);
  EXPECT_EQ(Target.S[Pt8], 0);
  Target.Assign(&Source);
  EXPECT_EQ(Target.T[Pt8], 266);
  EXPECT_EQ(Target.P[pt1], 1e5);
  EXPECT_EQ(Target.H[pt6s], 4e5 + 14);
  const auto Copy = Source.CreateCopy();
  EXPECT_EQ(Copy->D[pt2s], 12);
  EXPECT_EQ(Copy->S[Pt7], 1715);
}

TEST(CommonTypes, StringListFactories)
{
  auto Sorted = CreateStringList(true, ';', dupIgnore);
  Sorted->SetDelimitedText("b x;a;b x");
  ASSERT_EQ(Sorted->Count(), 2);  // strict: the blank stays inside "b x"
  EXPECT_EQ((*Sorted)[0], "a");
  EXPECT_EQ((*Sorted)[1], "b x");

  auto Unsorted = CreateStringList(false, ';', dupAccept);
  Unsorted->SetDelimitedText("b;a;b");
  EXPECT_EQ(Unsorted->Count(), 3);
  EXPECT_EQ((*Unsorted)[0], "b");

  auto Locale = CreateLocaleStringList(false, dupAccept);
  Locale->SetDelimitedText("1 2,3");
  ASSERT_EQ(Locale->Count(), 2);
  EXPECT_EQ((*Locale)[0], "1 2");

  auto Loose = CreateDelimitedList(';', false);
  // With strict splitting off, a blank separates as well as the delimiter, giving a, b and c.
  Loose->SetDelimitedText("a b;c");
  EXPECT_EQ(Loose->Count(), 3);
  EXPECT_FALSE(Loose->Sorted());
}

TEST(DebugStrings, HeadingsAndValueLines)
{
  TDebugStrings Debug;
  EXPECT_EQ(Debug.H1("Valve"), 0);
  EXPECT_EQ(Debug.H2("Inlet"), 1);
  EXPECT_EQ(Debug.H3("State"), 2);
  EXPECT_EQ(Debug.H4("Phase"), 3);
  EXPECT_EQ(Debug.Add("T = 273.15"), 4);
  // Going through the base reference shows that code knowing just a TStringList also gets the
  // indentation.
  TStringList& AsList = Debug;
  AsList.Add("Kv = 1.5");  // the list's own Add is the indented one
  const char* const Expected[] = {"Valve",           "  Inlet", "    State", "      Phase", "        T = 273.15",
                                  "        Kv = 1.5"};
  ASSERT_EQ(Debug.Count(), 6);
  for (int I = 0; I < 6; ++I)
    EXPECT_EQ(Debug[I], Expected[I]);
}

}  // namespace

}  // namespace trellisor
