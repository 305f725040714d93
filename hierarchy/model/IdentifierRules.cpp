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

std::string PrefixedID(std::string_view Prefix, std::string_view Text)
{
  std::string Result(Prefix);
  AppendNormalizedIDText(Result, Text);
  return Result;
}

void NoteIfLong(std::string_view ID, TStringList& LongIDs)
{
  if (static_cast<int>(ID.size()) > MaxIDLength)
    LongIDs.Add(std::string(ID));
}

std::string MakeID(std::string_view Prefix, const std::string& Text, TStringList& LongIDs)
{
  std::string Result = PrefixedID(Prefix, Text);
  NoteIfLong(Result, LongIDs);
  return Result;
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

  const std::size_t Start = Out.size();
  std::size_t I = 0;
  while (I < Length && IsWordChar(Chars[I]))
    Out += Chars[I++];
  bool RunStart = true;
  for (; I < Length; ++I) {
    if (!IsWordChar(Chars[I])) {
      RunStart = true;
      continue;
    }
    Out += RunStart ? UpCaseChar(Chars[I]) : Chars[I];
    RunStart = false;
  }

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

std::string MakeFunctionGroupID(const std::string& Text, TStringList& LongIDs)
{
  return MakeID(FunctionGroupPrefix, Text, LongIDs);
}

std::string MakeFunctionID(const std::string& Text, TStringList& LongIDs)
{
  return MakeID(FunctionPrefix, Text, LongIDs);
}

std::string_view NoteLongID(std::string_view ID, TStringList& LongIDs)
{
  NoteIfLong(ID, LongIDs);
  return ID;
}

std::string MakeFamilyID(const std::string& Text, TStringList& LongIDs)
{
  std::string Result = FamilyID(Text);
  NoteIfLong(Result, LongIDs);
  return Result;
}

std::string FamilyID(const std::string& Text) { return PrefixedID(FamilyPrefix, Text); }

std::string CompleteProductID(const std::string& Text) { return PrefixedID(CompleteProductPrefix, Text); }

std::string MakeCompleteProductID(const std::string& Text, TStringList& LongIDs)
{
  std::string Result = CompleteProductID(Text);
  NoteIfLong(Result, LongIDs);
  return Result;
}

void AppendFamilyID(std::string& Out, std::string_view Text)
{
  Out += FamilyPrefix;
  AppendNormalizedIDText(Out, Text);
}

void AppendCompleteProductID(std::string& Out, std::string_view Text)
{
  Out += CompleteProductPrefix;
  AppendNormalizedIDText(Out, Text);
}

std::string MakePartsProgramID(const std::string& Text, TStringList& LongIDs)
{
  return MakeID(PartsProgramPrefix, StripPartsProgramSuffix(Text), LongIDs);
}

std::string MakePartID(const std::string& Text, TStringList& LongIDs) { return MakeID(PartPrefix, Text, LongIDs); }

// ---- TIDMaker -------------------------------------------------------------------------------------

std::string_view TIDMaker::Make(std::string_view Prefix, std::string_view Text, TStringList& LongIDs)
{
  FID.assign(Prefix);
  AppendNormalizedIDText(FID, Text);
  NoteIfLong(FID, LongIDs);
  return FID;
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
