/*
 * Converts between the fixed-position configuration text of a station and the fields of a
 * TTypeCode, and derives the side-port character and application code from the modules. Parsing
 * cuts the text at set positions and looks the pieces up in tables whose order equals that of the
 * enums; writing indexes the same tables, so both directions depend on that match. The plain
 * setters recalculate nothing: after a change of size, module count or modules,
 * UpdateAppCodeAndSideports must run before the text is built if the derived fields are to follow.
 * It picks one of three rule functions, each of which falls back to acX.
 */
#include "valves/station/TypeCode.h"

#include "platform/NumberText.h"
#include "platform/StringList.h"
#include "platform/TextCase.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace trellisor {

namespace {

// Indexed by TModuleCode, so an entry's place must equal its enumerator's value: "EX" stands at
// index 5, as mcEX does. A new code goes into both lists at the same place.
constexpr std::string_view ModuleCodeTexts[ModuleCodeCount] = {
  "XX", "AX", "BX", "CX", "C1", "EX", "EH", "FX", "FY", "F7", "FE", "NX", "N1", "OX", "RA",
  "RB", "SX", "SY", "W1", "W2", "MA", "M1", "MB", "M2", "MC", "F1", "F2", "F5", "F6", "G1",
  "G2", "G3", "G4", "IX", "D1", "D2", "H1", "H2", "H3", "I1", "I2", "I3", "I4", "XB"};

constexpr std::string_view ConnectionLetters = "DASKFZXLM";

struct TApplicationCodeRow
{
  std::string_view Text;
  // The number BaseTypeString prints. It is not the row index and has gaps: "I" is 18, the next
  // row "J" is 41.
  int Number;
};

// Row order must follow TVOQApplicationCode: StrToApplicationCode casts the row index to the enum,
// and the reverse functions index by it.
constexpr TApplicationCodeRow ApplicationCodes[ApplicationCodeCount] = {
  {"1", 1},    {"2", 2},    {"3", 3},    {"4", 4},    {"5", 5},    {"6", 6},    {"7", 7},    {"8", 8},
  {"9", 9},    {"A", 10},   {"B", 11},   {"C", 12},   {"D", 13},   {"E", 14},   {"F", 15},   {"G", 16},
  {"H", 17},   {"I", 18},   {"J", 41},   {"K", 42},   {"L", 43},   {"M", 44},   {"N", 45},   {"O", 46},
  {"P", 47},   {"Q", 48},   {"X", 90},   {"Y", 99},   {"1A", 101}, {"2A", 102}, {"3A", 103}, {"4A", 104},
  {"5A", 105}, {"6A", 106}, {"7A", 107}, {"8A", 108}, {"9A", 109}, {"AA", 110}};

// Module groups of the application-code rules.
constexpr TModuleCodeSet ExpansionModules{mcEH, mcEX};
constexpr TModuleCodeSet RegulatorModules{mcRA, mcRB};
constexpr TModuleCodeSet MotorValveModules{mcMA, mcM1, mcMB, mcM2, mcMC};
constexpr TModuleCodeSet GModules{mcG1, mcG2, mcG3, mcG4};
constexpr TModuleCodeSet HModules{mcH1, mcH2, mcH3};
constexpr TModuleCodeSet DModules{mcD1, mcD2};
constexpr TModuleCodeSet WModules{mcW1, mcW2};
// Position 2 of a size-50 or size-65 house.
constexpr TModuleCodeSet LargeHouseFilterModules{mcBX, mcF1, mcF2, mcF5, mcF6, mcXB};
constexpr TModuleCodeSet FourModuleFilters{mcFX, mcFY, mcF7, mcFE};
// Without mcFY: an FY in position 2 can get a code from the four-module rules, but ends as acX
// with six modules.
constexpr TModuleCodeSet SixModuleFilters{mcFX, mcF7, mcFE};

// Characters From ... From + Count - 1, counted from 1 as the positions of the type code are.
std::string Positions(const std::string& Text, std::size_t From, std::size_t Count)
{
  // substr throws when it starts past the end, so this guard turns such a request into an empty
  // text. From must be at least 1. Example: From 5 and Count 2 in "VOQ-25" start at index 4 and
  // give "25".
  if (From > Text.size())
    return std::string();
  return Text.substr(From - 1, Count);
}

// The two-character number at From ... From + 1. TypeCode writes numbers without leading zeros, blanks
// or "+", so a number written in one character ("05", " 5", "+5") would shift every later field:
// such a text is refused, and Value is left as it was.
bool ReadTwoCharacterNumber(const std::string& Text, std::size_t From, int& Value)
{
  int number = 0;
  if (!TryStrToInt(Positions(Text, From, 2), number) || IntToStr(number).size() != 2)
    return false;
  Value = number;
  return true;
}

// Position 3 chooses the family and position 4, SX or RB, the member: SX, BX, G1, SX gives acK,
// and the same with RB at the end gives acN. Positions 5 and 6 are not read.
TVOQApplicationCode LargeHouseCode(const TModuleCodes& M)
{
  if (M[0] != mcSX || !LargeHouseFilterModules.Contains(M[1]))
    return acX;
  const TModuleCode m3 = M[2];
  const TModuleCode m4 = M[3];
  const bool endsSX = m4 == mcSX;
  const bool endsRB = m4 == mcRB;
  if (m3 == mcIX && endsSX)
    return acJ;
  if (m3 == mcIX && endsRB)
    return acM;
  if (GModules.Contains(m3) && endsSX)
    return acK;
  if (GModules.Contains(m3) && endsRB)
    return acN;
  if (HModules.Contains(m3) && endsSX)
    return acP;
  if (HModules.Contains(m3) && endsRB)
    return acQ;
  // Narrower than MotorValveModules: M1, M2 and MC in position 3 end as acX here.
  const bool motor = m3 == mcMA || m3 == mcMB;
  if (motor && endsSX)
    return acL;
  if (motor && endsRB)
    return acO;
  return acX;
}

// The pairs are fixed: EH goes with BX and EX with OX. EH with OX matches neither. Both the
// four-module and the six-module rules use this test on positions 3 and 4.
bool QRule(const TModuleCodes& M) { return (M[2] == mcEH && M[3] == mcBX) || (M[2] == mcEX && M[3] == mcOX); }

// No two rules accept the same four codes, so their order does not decide the result; a new rule
// that overlaps another would make it matter. Example: SX, FX, EX, SX meets p4 and e3 and gives
// ac9.
TVOQApplicationCode FourModuleCode(const TModuleCodes& M)
{
  const TModuleCode m1 = M[0], m2 = M[1], m3 = M[2], m4 = M[3];
  const bool p4 = (m1 == mcSX || m1 == mcSY) && FourModuleFilters.Contains(m2);
  const bool e3 = ExpansionModules.Contains(m3);
  if (p4 && e3 && m4 == mcSX)
    return ac9;
  if (p4 && QRule(M))
    return ac8;
  if (p4 && e3 && RegulatorModules.Contains(m4))
    return acA;
  if (p4 && MotorValveModules.Contains(m3) && m4 == mcSX)
    return acE;
  if (p4 && m3 == mcAX && m4 == mcSX)
    return acC;
  if (p4 && m3 == mcAX && m4 == mcNX)
    return acD;
  if (p4 && e3 && m4 == mcCX)
    return acB;
  if (p4 && e3 && m4 == mcNX)
    return acI;
  if (p4 && m3 == mcEX && DModules.Contains(m4))
    return ac4A;
  // SY in position 1 counts only in the p4 rules above; from here on SX is required.
  if (m1 != mcSX)
    return acX;
  if (m2 == mcBX && m3 == mcEX && DModules.Contains(m4))
    return ac3A;
  if (!DModules.Contains(m2))
    return acX;
  if (m3 == mcBX && m4 == mcC1)
    return ac1A;
  if (m3 == mcEX && m4 == mcSX)
    return ac2A;
  if (m3 == mcEX && m4 == mcBX)
    return ac5A;
  if (m3 == mcEX && m4 == mcOX)
    return ac6A;
  if (m3 == mcBX && m4 == mcSX)
    return ac8A;
  if (m3 == mcEX && m4 == mcNX)
    return ac9A;
  return acX;
}

// Needs all six positions. Example: SX, FX, EH, BX, RA, SX meets p6 and QRule, has a regulator in
// position 5 and SX last, and gives ac1.
TVOQApplicationCode SixModuleCode(const TModuleCodes& M)
{
  const TModuleCode m1 = M[0], m2 = M[1], m3 = M[2], m4 = M[3], m5 = M[4], m6 = M[5];
  const bool p6 = m1 == mcSX && SixModuleFilters.Contains(m2);
  const bool q = QRule(M);
  if (p6 && q && m5 == mcBX && m6 == mcSX)
    return ac4;
  if (p6 && q && MotorValveModules.Contains(m5) && m6 == mcSX)
    return ac5;
  if (p6 && q && RegulatorModules.Contains(m5) && m6 == mcSX)
    return ac1;
  if (p6 && q && RegulatorModules.Contains(m5) && m6 == mcNX)
    return ac2;
  // CX in position 4 keeps these two rules apart from the QRule ones, which need BX or OX there.
  const bool expansionAndCheck = p6 && ExpansionModules.Contains(m3) && m4 == mcCX;
  if (expansionAndCheck && RegulatorModules.Contains(m5) && m6 == mcSX)
    return ac3;
  if (expansionAndCheck && WModules.Contains(m5) && RegulatorModules.Contains(m6))
    return acF;
  const bool dBase = m1 == mcSX && DModules.Contains(m2) && m5 == mcBX && m6 == mcSX;
  if (dBase && m3 == mcEX && m4 == mcOX)
    return ac7A;
  if (dBase && m3 == mcBX && m4 == mcC1)
    return acAA;
  return acX;
}

}  // namespace

void CheckModuleIndex(int Index)
{
  if (Index < 1 || Index > MaxModuleIndex)
    throw std::out_of_range("Module position " + std::to_string(Index) + " is not in 1..6");
}

bool StrToApplicationCode(const std::string& Text, TVOQApplicationCode& Code)
{
  Code = ac1;
  std::string text = UpperCase(Trim(Text));
  // The table holds one-character spellings without the filler "X". The length test keeps a lone
  // "X" whole, and "1A" passes unchanged to its own row.
  if (text.size() == 2 && text[1] == 'X')
    text.resize(1);
  for (int i = 0; i < ApplicationCodeCount; ++i) {
    if (SameText(text, ApplicationCodes[i].Text)) {
      Code = static_cast<TVOQApplicationCode>(i);
      return true;
    }
  }
  // "Z" has no row, so it is accepted on input but written back as "XX".
  if (text == "Z") {
    Code = acX;
    return true;
  }
  return false;
}

std::string ApplicationCodeToStr(TVOQApplicationCode Code)
{
  std::string text(ApplicationCodes[Code].Text);
  // The filler keeps the field two characters wide, so that the reserved character after it stays
  // at position 28.
  if (text.size() == 1)
    text += 'X';
  return text;
}

int ApplicationCodeToNumber(TVOQApplicationCode Code) { return ApplicationCodes[Code].Number; }

bool CharToConnectionType(char Ch, TVOQConnectionType& Type)
{
  Type = ctX;
  // The index of the letter is the enum value: 'k' becomes 'K', found at index 3, which is ctK.
  const std::size_t pos = ConnectionLetters.find(UpCaseChar(Ch));
  if (pos == std::string_view::npos)
    return false;
  Type = static_cast<TVOQConnectionType>(pos);
  return true;
}

char ConnectionTypeToChar(TVOQConnectionType Type) { return ConnectionLetters[Type]; }

bool StrToModuleCode(const std::string& Text, TModuleCode& Code)
{
  Code = mcXX;
  for (int i = 0; i < ModuleCodeCount; ++i) {
    if (Text == ModuleCodeTexts[i]) {
      Code = static_cast<TModuleCode>(i);
      return true;
    }
  }
  return false;
}

std::string ModuleCodeToStr(TModuleCode Code) { return std::string(ModuleCodeTexts[Code]); }

TTypeCode::TTypeCode() { FModuleCodes.fill(mcXX); }

TModuleCode TTypeCode::GetModuleCode(int Index) const
{
  CheckModuleIndex(Index);
  return FModuleCodes[Index - 1];
}

void TTypeCode::SetModuleCode(int Index, TModuleCode Value)
{
  CheckModuleIndex(Index);
  FModuleCodes[Index - 1] = Value;
}

std::string TTypeCode::HouseAndModulesText() const
{
  std::string text = Trim(FHouseStr);
  // The house field is four characters wide. A three-character house fills it with "-", which
  // SetTypeCode removes again; a four-character house runs straight into the size.
  if (FHouseStr.size() == 3)
    text += '-';
  text += IntToStr(FSize) + '-';
  // A size-65 house has four positions but is sold as a three-module station.
  text += FSize == 65 ? std::string("3-") : IntToStr(FNumModules) + '-';
  return text;
}

std::string TTypeCode::ShortCode() const { return HouseAndModulesText() + ConnCode(); }

std::string TTypeCode::TypeCode() const
{
  std::string text = ShortCode();
  for (TModuleCode code : FModuleCodes)
    text += ModuleCodeToStr(code);
  text += FSidePorts;
  text += ApplicationCodeToStr(FApplicationCode);
  text += FReserved1;
  return text;
}

void TTypeCode::SetTypeCode(const std::string& Text)
{
  FValidTypeCode = false;
  // The last character read is index 27, so at least 28 are needed. Characters after that are
  // ignored.
  if (Text.size() <= 27)
    return;
  FHouseStr = Positions(Text, 1, 4);
  if (FHouseStr[3] == '-')
    FHouseStr.erase(3, 1);
  // TypeCode writes the house trimmed: a blank at either end would be lost and shift the fields
  // after it, so such a house is no house.
  if (Trim(FHouseStr) != FHouseStr)
    return;
  if (!ReadTwoCharacterNumber(Text, 5, FSize))
    return;
  // Position 8 is not read for size 65: the text shows 3 there, while four positions have to be
  // parsed.
  if (FSize == 65)
    FNumModules = 4;
  else if (!TryStrToInt(Positions(Text, 8, 1), FNumModules))
    return;
  if (!ReadTwoCharacterNumber(Text, 10, FConnectionSize))
    return;
  if (!CharToConnectionType(Text[11], FConnectionType))
    return;
  // A house has at most six positions: a larger count read from the text cannot be parsed into them.
  if (FNumModules > MaxModuleIndex)
    return;
  // Module i starts at position 11 + 2 * i: 13 for the first, 23 for the sixth. Positions beyond
  // FNumModules keep the codes the object already held.
  for (int i = 1; i <= FNumModules; ++i) {
    if (!StrToModuleCode(Positions(Text, 11 + 2 * i, 2), FModuleCodes[i - 1]))
      return;
  }
  FSidePorts = Text[24];
  // The last field that can fail, so validity is granted only here.
  if (StrToApplicationCode(Positions(Text, 26, 2), FApplicationCode)) {
    FValidTypeCode = true;
    FReserved1 = Text[27];
  }
}

std::string TTypeCode::HouseCode() const
{
  std::string text = HouseAndModulesText();
  // Drops the "-" that HouseAndModulesText leaves for the connection size: "VOQ-25-6-" becomes
  // "VOQ-25-6".
  text.pop_back();
  return text;
}

std::string TTypeCode::HouseName() const
{
  const bool stainless = FConnectionType == ctK || FConnectionType == ctL || FConnectionType == ctM;
  return FHouseStr + (stainless ? " SS " : " ") + IntToStr(FSize);
}

std::string TTypeCode::ConnCode() const { return IntToStr(FConnectionSize) + ConnectionTypeToChar(FConnectionType); }

std::string TTypeCode::BaseTypeString() const
{
  const std::string modules = FSize == 65 ? std::string("3-") : IntToStr(FNumModules) + '-';
  return HouseName() + '-' + modules + IntToStr(ApplicationCodeToNumber(FApplicationCode));
}

std::string TTypeCode::HouseNameAndNumModules() const { return HouseName() + '-' + IntToStr(FNumModules); }

std::string TTypeCode::ModuleCodeStr() const
{
  std::string text;
  for (TModuleCode code : FModuleCodes) {
    if (!text.empty())
      text += ' ';
    text += ModuleCodeToStr(code);
  }
  return text;
}

void TTypeCode::SetModuleCodeStr(const std::string& Value)
{
  TStringList entries;
  entries.SetDelimiter(' ');
  entries.SetStrictDelimiter(true);
  entries.SetDelimitedText(Value);
  // SetNumModules accepts any number, so the count is capped at the array size. The check comes
  // before the first write, which is why a short text leaves the codes unchanged. Surplus entries
  // are ignored.
  const int count = std::min(FNumModules, MaxModuleIndex);
  if (entries.Count() < count)
    throw EStringListError("Module codes \"" + Value + "\" name fewer than " + IntToStr(count) + " modules");
  for (int i = 0; i < count; ++i)
    StrToModuleCode(Trim(entries[i]), FModuleCodes[i]);
}

bool TTypeCode::BlankTypeCode() const
{
  // The second bound protects the array when FNumModules is above six. An unset mcXX is not a
  // blind cover and makes the result false.
  for (int i = 0; i < FNumModules && i < MaxModuleIndex; ++i)
    if (FModuleCodes[i] != mcBX)
      return false;
  return true;
}

bool TTypeCode::HasModule(const TModuleCodeSet& AModuleSet) const
{
  for (int i = 0; i < FNumModules && i < MaxModuleIndex; ++i)
    if (AModuleSet.Contains(FModuleCodes[i]))
      return true;
  return false;
}

void TTypeCode::SetTemplateCode(const std::string& ModuleCode)
{
  // Positions 3 to 6, the side ports and the application code stay as they were.
  FModuleCodes[0] = mcSX;
  FModuleCodes[1] = mcFX;
}

void TTypeCode::UpdateSidePorts()
{
  // These sizes give '2' whatever the module count. Otherwise four modules give '4' and any other
  // count gives '6', not just six.
  if (FSize == 15 || FSize == 50 || FSize == 65)
    FSidePorts = '2';
  else
    FSidePorts = FNumModules == 4 ? '4' : '6';
}

void TTypeCode::UpdateAppCodeAndSideports(TLineType LineType)
{
  UpdateSidePorts();
  // Size is tested before module count: a size-65 house has four modules but must not reach
  // FourModuleCode. Any count other than four falls to the six-module rules, which also read
  // positions beyond FNumModules.
  if (FSize == 50 || FSize == 65)
    FApplicationCode = LargeHouseCode(FModuleCodes);
  else if (FNumModules == 4)
    FApplicationCode = FourModuleCode(FModuleCodes);
  else
    FApplicationCode = SixModuleCode(FModuleCodes);
}

}  // namespace trellisor
