#include "hierarchy/model/IdentifierRules.h"

#include "platform/Codepage1252.h"
#include "platform/TextCase.h"

#include <algorithm>
#include <string_view>

namespace trellisor {

namespace {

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

constexpr std::string_view FamilyPrefix = "Family_";
constexpr std::string_view CompleteProductPrefix = "ComplProd_";

std::string MakeID(std::string_view Prefix, const std::string& Text, TStringList& LongIDs)
{
  std::string Result = std::string(Prefix) + NormalizeIDText(Text);
  NoteLongID(Result, LongIDs);
  return Result;
}

}  // namespace

std::string NormalizeIDText(const std::string& Text)
{
  // A character without a Windows-1252 form becomes "?", a non-word character. Only the first
  // MaxIDTextLength characters count: each UTF-8 character gives one at most, so a longer text is
  // cut before it is converted.
  const std::string Chars =
    Utf8ToWin1252(std::string_view(Text).substr(0, std::min(Text.size(), std::size_t{4} * MaxIDTextLength)));
  const std::size_t Length = std::min(Chars.size(), static_cast<std::size_t>(MaxIDTextLength));

  std::string Result;
  Result.reserve(Length);
  std::size_t I = 0;
  while (I < Length && IsWordChar(Chars[I]))
    Result += Chars[I++];
  bool RunStart = true;
  for (; I < Length; ++I) {
    if (!IsWordChar(Chars[I])) {
      RunStart = true;
      continue;
    }
    Result += RunStart ? UpCaseChar(Chars[I]) : Chars[I];
    RunStart = false;
  }

  for (const TAbbreviation& A : Abbreviations)
    if (const std::size_t At = Result.find(A.Find); At != std::string::npos)
      Result.replace(At, A.Find.size(), A.Replace);
  return Result;
}

std::string StripPartsProgramSuffix(const std::string& Text)
{
  std::string Result = StringReplace(Text, ".Parts program 1", "_1");
  Result = StringReplace(Result, ".Parts program 2", "_2");
  return StringReplace(Result, ".Parts program", "");
}

std::string MakeFunctionGroupID(const std::string& Text, TStringList& LongIDs)
{
  return MakeID("FuncGroup_", Text, LongIDs);
}

std::string MakeFunctionID(const std::string& Text, TStringList& LongIDs) { return MakeID("Func_", Text, LongIDs); }

const std::string& NoteLongID(const std::string& ID, TStringList& LongIDs)
{
  if (static_cast<int>(ID.size()) > MaxIDLength)
    LongIDs.Add(ID);
  return ID;
}

std::string MakeFamilyID(const std::string& Text, TStringList& LongIDs) { return NoteLongID(FamilyID(Text), LongIDs); }

std::string FamilyID(const std::string& Text) { return std::string(FamilyPrefix) + NormalizeIDText(Text); }

std::string CompleteProductID(const std::string& Text)
{
  return std::string(CompleteProductPrefix) + NormalizeIDText(Text);
}

std::string MakeCompleteProductID(const std::string& Text, TStringList& LongIDs)
{
  return NoteLongID(CompleteProductID(Text), LongIDs);
}

std::string MakePartsProgramID(const std::string& Text, TStringList& LongIDs)
{
  return MakeID("PartsProg_", StripPartsProgramSuffix(Text), LongIDs);
}

std::string MakePartID(const std::string& Text, TStringList& LongIDs) { return MakeID("Part_", Text, LongIDs); }

}  // namespace trellisor
