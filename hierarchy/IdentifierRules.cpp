/*
 * Builds identifiers from display texts. Each Make function passes its own prefix to MakeID, which
 * normalizes the text, puts the prefix in front and records results that are too long. Normalizing
 * converts, cuts, drops non-word characters and then abbreviates; changing any step or its order
 * changes the identifiers.
 */
#include "hierarchy/IdentifierRules.h"

#include "platform/Codepage1252.h"
#include "platform/TextCase.h"

#include <string_view>

namespace trellisor {

namespace
{

// Accented letters do not count, so they split a word: "für" becomes "fR".
bool IsWordChar(char C)
{
  return (C >= '0' && C <= '9') || (C >= 'A' && C <= 'Z') || C == '_' || (C >= 'a' && C <= 'z');
}

struct TAbbreviation
{
  std::string_view Find;
  std::string_view Replace;
};

// Applied in this order, each to the first occurrence only: identifiers already issued depend on it.
constexpr TAbbreviation Abbreviations[] = {
    {"PressureControlled", "PresCtrl"},
    {"MechanicalStandard", "MechStd"},
    {"MechanicalDifferential", "MechDiff"},
    {"MechanicalHeavyDuty", "MechHeavy"},
    {"MechanicalCartridge", "MechCart"},
    {"MultifunctionValveBody", "MFuncValvBody"},
    {"TemperatureControlled", "TempCtrl"},
    {"RatiometricOutput", "RatioOut"},
    {"VoltageOutput", "VoltOut"},
    {"SuperheatControllersAndValveDrivers", "SHCtrlAndValveDrivers"},
    {"TemperatureSwitches", "TempSwitches"},
    {"PressureSwitches", "PresSwitches"},
};

std::string MakeID(std::string_view Prefix, const std::string& Text, TStringList& LongIDs)
{
  std::string Result = std::string(Prefix) + NormalizeIDText(Text);
  // The length includes the prefix. A longer identifier is recorded but returned uncut.
  if (static_cast<int>(Result.size()) > MaxIDLength)
    LongIDs.Add(Result);
  return Result;
}

} // namespace

std::string NormalizeIDText(const std::string& Text)
{
  // A character without a Windows-1252 form becomes "?", a non-word character.
  std::string Chars = Utf8ToWin1252(Text);
  // Each character is one byte after the conversion, so the cut cannot split one. It comes before
  // the abbreviations, so a long word cut short here no longer matches its entry.
  if (static_cast<int>(Chars.size()) > MaxIDTextLength)
    Chars.resize(MaxIDTextLength);

  std::string Result;
  // The leading run of word characters keeps its case; every later run starts with a capital.
  // "valve body-x" becomes "valveBodyX".
  std::size_t I = 0;
  while (I < Chars.size() && IsWordChar(Chars[I]))
    Result += Chars[I++];
  bool RunStart = true;
  for (; I < Chars.size(); ++I) {
    if (!IsWordChar(Chars[I])) {
      RunStart = true;
      continue;
    }
    Result += RunStart ? UpCaseChar(Chars[I]) : Chars[I];
    RunStart = false;
  }

  for (const TAbbreviation& A : Abbreviations)
    Result = StringReplace(Result, A.Find, A.Replace);
  return Result;
}

std::string StripPartsProgramSuffix(const std::string& Text)
{
  // The numbered endings go first. Removing the bare ending first would turn "Pump.Parts program
  // 1" into "Pump 1" instead of "Pump_1".
  std::string Result = StringReplace(Text, ".Parts program 1", "_1");
  Result = StringReplace(Result, ".Parts program 2", "_2");
  return StringReplace(Result, ".Parts program", "");
}

std::string MakeFunctionGroupID(const std::string& Text, TStringList& LongIDs)
{
  return MakeID("FuncGroup_", Text, LongIDs);
}

std::string MakeFunctionID(const std::string& Text, TStringList& LongIDs)
{
  return MakeID("Func_", Text, LongIDs);
}

std::string MakeFamilyID(const std::string& Text, TStringList& LongIDs)
{
  return MakeID("Family_", Text, LongIDs);
}

std::string MakeCompleteProductID(const std::string& Text, TStringList& LongIDs)
{
  return MakeID("ComplProd_", Text, LongIDs);
}

std::string MakePartsProgramID(const std::string& Text, TStringList& LongIDs)
{
  return MakeID("PartsProg_", StripPartsProgramSuffix(Text), LongIDs);
}

std::string MakePartID(const std::string& Text, TStringList& LongIDs)
{
  return MakeID("Part_", Text, LongIDs);
}

}  // namespace trellisor
