/*
 * Turns the small codes of the component model into their stored texts and numbers and back, and
 * supplies the sort comparisons, tolerance tests, list factories and report indentation that go
 * with them. Names are matched against constant tables, and an unknown text falls back to a
 * default member instead of raising an error. Some tables and range tests rest on the numeric
 * order of the enumerations in the header, so inserting or moving a member there changes results
 * here. Apart from the format settings, which are read at the time of a call, the free functions
 * share no state and need no order of calls.
 */
#include "foundation/components/CommonTypes.h"

#include "platform/NumberText.h"
#include "platform/TextCase.h"

#include <cmath>
#include <string_view>

namespace trellisor {

namespace {

// Exact three-way comparison behind the sort helpers. A NaN operand fails both tests and so gives
// 0, a tie with whatever it is compared to.
int CompareValue(double A, double B)
{
  if (A < B)
    return -1;
  if (A > B)
    return 1;
  return 0;
}

// One pair of a stored name and its position. Both directions of the conversion scan the same
// table and take the first match, so names and positions must each stay unique for a text to
// survive a round trip.
struct TLineName
{
  std::string_view Name;
  TLineType LineType;
};

// Stored line names; "LiquidExpValveOut" is the name of the two-phase line after the expansion valve.
constexpr TLineName LineNames[] = {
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

// The index is the value of the TConnectionType member, so the order must follow the enumeration.
constexpr std::string_view ConnectionTypeNames[] = {"Undefined", "Direct", "External", "Internal"};
// Indexed by TConnectionMethod in the same way. The texts are not the member names: cmSolder is
// stored as "Soldering".
constexpr std::string_view ConnectionMethodNames[] = {"Undefined", "Weld", "Soldering", "Flare", "Thread", "Flange"};

template <class E, size_t N>
E NameToMember(const std::string& AText, const std::string_view (&Names)[N], E Fallback)
{
  // Index 0 is left out because "Undefined" ends at the fallback anyway. The text is not trimmed;
  // "weld" matches index 1 of the method names and gives cmWeld.
  for (size_t I = 1; I < N; ++I)
    if (SameText(AText, Names[I]))
      return static_cast<E>(I);
  return Fallback;
}

template <class E, size_t N>
std::string MemberToName(E Value, const std::string_view (&Names)[N])
{
  // The range test keeps a number cast from outside the enumeration from indexing past the table;
  // such a value gives the empty text, while member 0 gives "Undefined".
  int I = static_cast<int>(Value);
  return I >= 0 && I < static_cast<int>(N) ? std::string(Names[I]) : std::string();
}

}  // namespace

// ---- TEconomizerResults --------------------------------------------------------------------------

void TEconomizerResults::Assign(const TEconomizerResults* ARes)
{
  if (!ARes)
    return;
  T = ARes->T;
  P = ARes->P;
  D = ARes->D;
  H = ARes->H;
  S = ARes->S;
}

// The caller owns the copy. Copying goes through Assign, so an array added to the class has to be
// added there as well.
std::unique_ptr<TEconomizerResults> TEconomizerResults::CreateCopy() const
{
  auto Copy = std::make_unique<TEconomizerResults>();
  Copy->Assign(this);
  return Copy;
}

// ---- comparisons ---------------------------------------------------------------------------------

int CompareKv(double A, double B, bool AAscending) { return AAscending ? CompareValue(A, B) : CompareValue(B, A); }
// The descending order swaps the operands, which reverses the sign and leaves ties at 0.
int CompareUA(double A, double B, bool AAscending) { return AAscending ? CompareValue(A, B) : CompareValue(B, A); }
int CompareSize(double A, double B, bool AAscending) { return AAscending ? CompareValue(A, B) : CompareValue(B, A); }
int ComparePressureDrop(double A, double B, bool AAscending)
{
  // The operands are reversed compared with CompareKv: ascending, 0.2 against 0.5 gives 1, so the
  // smaller pressure drop sorts behind the larger.
  return AAscending ? CompareValue(B, A) : CompareValue(A, B);
}
int CompareCapacity(double A, double B, bool AAscending)
{
  return AAscending ? CompareValue(B, A) : CompareValue(A, B);
}

int CompareProductID(const std::string& A, const std::string& B)
{
  // Only the sign of CompareText is used, so callers can rely on exactly -1, 0 or 1.
  int C = CompareText(A, B);
  return C < 0 ? -1 : (C > 0 ? 1 : 0);
}

bool LessWithTolerance(double AValue, double AReference)
{
  // Written negated so that a NaN operand gives true.
  return !(AValue >= AReference * 0.9999);
}

// The counterpart of LessWithTolerance, negated for the same reason. For a reference of 100 the
// bound is 100.01: 100.005 is not greater, 100.02 is. With a reference of 0 no margin remains.
bool GreaterWithTolerance(double AValue, double AReference) { return !(AValue <= AReference * 1.0001); }

bool ValueBelowLimit(double AValue, double ALimit) { return LessWithTolerance(AValue, ALimit); }
bool ValueBelowMinimum(double AValue, double AMinimum) { return LessWithTolerance(AValue, AMinimum); }
bool ValueAboveMaximum(double AValue, double AMaximum) { return GreaterWithTolerance(AValue, AMaximum); }

// ---- string lists --------------------------------------------------------------------------------

std::unique_ptr<TStringList> CreateStringList(bool ASorted, char ADelimiter, TDuplicates ADuplicates)
{
  auto List = std::make_unique<TStringList>();
  List->SetStrictDelimiter(true);
  List->SetDelimiter(ADelimiter);
  List->SetDuplicates(ADuplicates);
  List->SetSorted(ASorted);
  return List;
}

std::unique_ptr<TStringList> CreateLocaleStringList(bool ASorted, TDuplicates ADuplicates)
{
  // The separator is passed by value, so a later change of the format settings does not reach a
  // list already made.
  return CreateStringList(ASorted, FormatSettings().ListSeparator, ADuplicates);
}

std::unique_ptr<TStringList> CreateDelimitedList(char ADelimiter, bool AStrictDelimiter)
{
  auto List = std::make_unique<TStringList>();
  List->SetDelimiter(ADelimiter);
  List->SetStrictDelimiter(AStrictDelimiter);
  return List;
}

// ---- line positions ------------------------------------------------------------------------------

TLineType StrToLineType(const std::string& AText)
{
  if (Trim(AText).empty())
    return ltNone;
  for (const TLineName& L : LineNames)
    if (SameText(AText, L.Name))
      return L.LineType;
  return ltNone;
}

std::string LineTypeToStr(TLineType ALineType)
{
  // Positions without a table row, such as ltTCCommonLiquidLine, give the empty text, which
  // StrToLineType reads back as ltNone.
  for (const TLineName& L : LineNames)
    if (L.LineType == ALineType)
      return std::string(L.Name);
  return std::string();
}

bool IsGasLine(TLineType ALineType)
{
  // The numbers are enumeration values: 2 to 6 run from ltIntSinglePhaseLiquidLine to
  // ltWetReturnLine, 19 to 21 from ltTCCommonLiquidLine to ltTCIntTwoPhaseLineMT, and 24 to 27
  // from ltTCIntLiquidIHXInLineLT to ltTCIntTwoPhaseLineLT. A member inserted before any of them
  // shifts the ranges.
  int T = static_cast<int>(ALineType);
  return !((T >= 2 && T <= 6) || (T >= 19 && T <= 21) || (T >= 24 && T <= 27));
}

// ---- constant-pressure control and connectors ----------------------------------------------------

TConstantPressureControl StrToConstantPressureControl(const std::string& AText)
{
  if (SameText(AText, "Inlet"))
    return cpcInlet;
  if (SameText(AText, "Outlet"))
    return cpcOutlet;
  // Any other text, the empty one included, counts as difference control.
  return cpcDifference;
}

std::string ConstantPressureControlToStr(TConstantPressureControl Value)
{
  switch (Value) {
    case cpcInlet: return "Inlet";
    case cpcOutlet: return "Outlet";
    default: return "Difference";
  }
}

TConstantPressureControl IntToConstantPressureControl(int Value)
{
  switch (Value) {
    case 0: return cpcInlet;
    case 1: return cpcOutlet;
    default: return cpcDifference;
  }
}

int ConstantPressureControlToInt(TConstantPressureControl Value)
{
  switch (Value) {
    case cpcOutlet: return 1;
    case cpcDifference: return 2;
    default: return 0;
  }
}

TConnectionType StrToConnectionType(const std::string& AText)
{
  return NameToMember(AText, ConnectionTypeNames, ctUndefined);
}

std::string ConnectionTypeToStr(TConnectionType Value) { return MemberToName(Value, ConnectionTypeNames); }

TConnectionMethod StrToConnectionMethod(const std::string& AText)
{
  return NameToMember(AText, ConnectionMethodNames, cmUndefined);
}

std::string ConnectionMethodToStr(TConnectionMethod Value) { return MemberToName(Value, ConnectionMethodNames); }

std::string InchSizeToStr(double ASize)
{
  struct TFraction
  {
    int TenThousandths;
    const char* Text;
  };
  // Fractions are held as whole ten-thousandths, so the rounded remainder can be compared exactly.
  // For 1.5 the prefix is "1 " and the remainder 5000, giving "1 1/2". A fraction not in the
  // table, such as 7/16, is written in decimals.
  static constexpr TFraction Fractions[] = {{1250, "1/8"}, {1875, "3/16"}, {2500, "1/4"}, {3125, "5/16"}, {3750, "3/8"},
                                            {5000, "1/2"}, {6250, "5/8"},  {7500, "3/4"}, {8750, "7/8"}};
  const double Whole = std::trunc(ASize);
  const std::string Prefix = Whole >= 1 ? FloatToStrF(Whole, ffFixed, 18, 0) + " " : std::string();
  // nearbyint rounds halves to even in the default rounding mode.
  const double F = std::nearbyint((ASize - Whole) * 10000);
  // A whole size needs only the prefix without its trailing blank: 2 gives "2". A size of 0 has no
  // prefix and gives the empty text.
  if (F == 0)
    return Trim(Prefix);
  for (const TFraction& Fr : Fractions)
    if (F == Fr.TenThousandths)
      return Prefix + Fr.Text;
  // The whole size is formatted here, not the remainder, so the prefix is left out.
  return FloatToStrF(ASize, ffFixed, 10, 3, FormatSettings());
}

// ---- version text --------------------------------------------------------------------------------

void SplitVersionText(const std::string& AText, int& V1, int& V2, int& V3, int& V4)
{
  std::string Groups[4];
  int Group = 0;
  for (char C : Trim(AText)) {
    if (C >= '0' && C <= '9') {
      // Each non-digit closes a group, even an empty one: "4..3" gives 4, 0, 3, 0, and "v4.3"
      // gives 0, 4, 3, 0. Leaving the loop at the fourth separator keeps Group inside the array
      // and drops later groups.
      Groups[Group] += C;
    } else if (++Group == 4) {
      break;
    }
  }
  int* Outputs[4] = {&V1, &V2, &V3, &V4};
  for (int I = 0; I < 4; ++I) {
    *Outputs[I] = 0;
    int Value;
    // A group that does not convert leaves its output at the 0 set above.
    if (TryStrToInt(Groups[I], Value))
      *Outputs[I] = Value;
  }
}

// ---- compressor side -----------------------------------------------------------------------------

int CompApplicationsToInt(TCompApplicationSet Value) { return Value.Bits(); }
int CondApplicationsToInt(TCondApplicationSet Value) { return Value.Bits(); }

TCompApplicationSet IntToCompApplications(int Value)
{
  // Bits without a member are dropped, so the set never holds a value outside the enumeration.
  constexpr int MemberBits = (1 << (caRefrigerationHT + 1)) - 1;
  // The mask is 31, built from the last member: 37 keeps bits 0 and 2, giving caRefrigerationMT
  // and caHeating. A member added at the end must replace caRefrigerationHT in the mask, or its
  // bit is dropped.
  return TCompApplicationSet::FromBits(static_cast<std::uint8_t>(Value & MemberBits));
}

TCondApplicationSet IntToCondApplications(int Value)
{
  // Here the mask is 15, as caCondUnitHT is member 3: 20 keeps only bit 2, caCondUnitUniversal.
  constexpr int MemberBits = (1 << (caCondUnitHT + 1)) - 1;
  return TCondApplicationSet::FromBits(static_cast<std::uint8_t>(Value & MemberBits));
}

bool IsDCDLLP(int ADLLP) { return ADLLP == 19 || ADLLP == 20 || ADLLP == 21 || ADLLP == 22 || ADLLP == 1920; }

TEcodesignCondition StrToEcodesignCondition(const std::string& AText)
{
  return SameText(AText, "SH10K") ? ecSH10 : ecRGT20;
}

// ---- TDebugStrings -------------------------------------------------------------------------------

int TDebugStrings::H1(const std::string& S) { return TStringList::Add(S); }
// The headings name the base class Add explicitly; a plain Add would reach the override below and
// put eight more blanks in front.
int TDebugStrings::H2(const std::string& S) { return TStringList::Add("  " + S); }
int TDebugStrings::H3(const std::string& S) { return TStringList::Add("    " + S); }
int TDebugStrings::H4(const std::string& S) { return TStringList::Add("      " + S); }
// As an override it also indents lines added through a TStringList pointer or reference.
int TDebugStrings::Add(const std::string& S) { return TStringList::Add("        " + S); }

}  // namespace trellisor
