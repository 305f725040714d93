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

constexpr std::string_view FunctionGroupPrefix = "FuncGroup_";
constexpr std::string_view FunctionPrefix = "Func_";
constexpr std::string_view FamilyPrefix = "Family_";
constexpr std::string_view CompleteProductPrefix = "ComplProd_";
constexpr std::string_view PartsProgramPrefix = "PartsProg_";
constexpr std::string_view PartPrefix = "Part_";

// Every identifier is its kind's prefix and the identifier body of its text.
void AppendPrefixedID(std::string& Out, std::string_view Prefix, std::string_view Text)
{
  Out += Prefix;
  AppendNormalizedIDText(Out, Text);
}

}  // namespace

std::string NormalizeIDText(const std::string& Text)
{
  std::string Result;
  AppendNormalizedIDText(Result, Text);
  return Result;
}

void AppendNormalizedIDText(std::string& Out, std::string_view Text)
{
  // A character without a Windows-1252 form becomes "?", a non-word character. Only the first
  // MaxIDTextLength characters count: each UTF-8 character gives one at most, so a longer text is
  // cut before it is converted.
  char Chars[4 * MaxIDTextLength];
  const std::size_t Taken = std::min(Text.size(), sizeof Chars);
  std::copy_n(Text.data(), Taken, Chars);
  const std::size_t Length = std::min(Utf8ToWin1252InPlace(Chars, Taken), static_cast<std::size_t>(MaxIDTextLength));

  // The body keeps only word characters, so it is made in place and never outgrows the text. A run
  // of them at the very start keeps its case; every run after a non-word character starts with a
  // capital.
  std::size_t Kept = 0;
  std::size_t I = 0;
  while (I < Length && IsWordChar(Chars[I]))
    Chars[Kept++] = Chars[I++];
  bool RunStart = true;
  for (; I < Length; ++I) {
    if (!IsWordChar(Chars[I])) {
      RunStart = true;
      continue;
    }
    Chars[Kept++] = RunStart ? UpCaseChar(Chars[I]) : Chars[I];
    RunStart = false;
  }
  const std::size_t Start = Out.size();
  Out.append(Chars, Kept);

  for (const TAbbreviation& A : Abbreviations)
    if (const std::size_t At = Out.find(A.Find, Start); At != std::string::npos)
      Out.replace(At, A.Find.size(), A.Replace);
}

std::string StripPartsProgramSuffix(const std::string& Text)
{
  std::string Result, Scratch;
  StripPartsProgramSuffix(Text, Result, Scratch);
  return Result;
}

void StripPartsProgramSuffix(std::string_view Text, std::string& Out, std::string& Scratch)
{
  Scratch.clear();
  AppendReplaced(Scratch, Text, ".Parts program 1", "_1");
  Out.clear();
  AppendReplaced(Out, Scratch, ".Parts program 2", "_2");
  Scratch.clear();
  AppendReplaced(Scratch, Out, ".Parts program", "");
  Out.swap(Scratch);
}

std::string_view NoteLongID(std::string_view ID, TStringList& LongIDs)
{
  if (static_cast<int>(ID.size()) > MaxIDLength)
    LongIDs.Add(std::string(ID));
  return ID;
}

void AppendFamilyID(std::string& Out, std::string_view Text) { AppendPrefixedID(Out, FamilyPrefix, Text); }

void AppendCompleteProductID(std::string& Out, std::string_view Text)
{
  AppendPrefixedID(Out, CompleteProductPrefix, Text);
}

// ---- TIDMaker -------------------------------------------------------------------------------------

std::string_view TIDMaker::Make(std::string_view Prefix, std::string_view Text, TStringList& LongIDs)
{
  FID.clear();
  AppendPrefixedID(FID, Prefix, Text);
  return NoteLongID(FID, LongIDs);
}

std::string_view TIDMaker::FunctionGroupID(std::string_view Text, TStringList& LongIDs)
{
  return Make(FunctionGroupPrefix, Text, LongIDs);
}

std::string_view TIDMaker::FunctionID(std::string_view Text, TStringList& LongIDs)
{
  return Make(FunctionPrefix, Text, LongIDs);
}

std::string_view TIDMaker::PartsProgramID(std::string_view Text, TStringList& LongIDs)
{
  StripPartsProgramSuffix(Text, FStripped, FScratch);
  return Make(PartsProgramPrefix, FStripped, LongIDs);
}

std::string_view TIDMaker::PartID(std::string_view Text, TStringList& LongIDs)
{
  return Make(PartPrefix, Text, LongIDs);
}

}  // namespace trellisor
