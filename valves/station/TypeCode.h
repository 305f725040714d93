#pragma once
// The type code that names every valve-station configuration, for example
// "VOQ-25-6-25DSXFXEHBXRASX61XX": house and size, module count, connection size and letter, six
// two-letter module codes, the side-port character, a two-character application code and a reserved
// character. The catalogue's data files and databases hold these texts: the spellings below are stored.

#include "foundation/components/CommonTypes.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace trellisor {

enum TModuleCode : int
{
  mcXX,
  mcAX,
  mcBX,
  mcCX,
  mcC1,
  mcEX,
  mcEH,
  mcFX,
  mcFY,
  mcF7,
  mcFE,
  mcNX,
  mcN1,
  mcOX,
  mcRA,
  mcRB,
  mcSX,
  mcSY,
  mcW1,
  mcW2,
  mcMA,
  mcM1,
  mcMB,
  mcM2,
  mcMC,
  mcF1,
  mcF2,
  mcF5,
  mcF6,
  mcG1,
  mcG2,
  mcG3,
  mcG4,
  mcIX,
  mcD1,
  mcD2,
  mcH1,
  mcH2,
  mcH3,
  mcI1,
  mcI2,
  mcI3,
  mcI4,
  mcXB
};
inline constexpr int ModuleCodeCount = mcXB + 1;

// Module positions run from 1 to 6.
inline constexpr int MaxModuleIndex = 6;
using TModuleCodes = std::array<TModuleCode, MaxModuleIndex>;
// Raises std::out_of_range unless Index is a module position.
void CheckModuleIndex(int Index);

class TModuleCodeSet
{
public:
  constexpr TModuleCodeSet() = default;
  constexpr TModuleCodeSet(std::initializer_list<TModuleCode> Members)
  {
    for (TModuleCode M : Members)
      FBits |= Bit(M);
  }
  constexpr bool Contains(TModuleCode M) const { return (FBits & Bit(M)) != 0; }

private:
  static constexpr std::uint64_t Bit(TModuleCode M) { return std::uint64_t{1} << static_cast<int>(M); }
  std::uint64_t FBits = 0;
};

// In the order of the letters "DASKFZXLM". K, L and M are the stainless-steel connections.
enum TVOQConnectionType : int
{
  ctD,
  ctA,
  ctS,
  ctK,
  ctF,
  ctZ,
  ctX,
  ctL,
  ctM
};

enum TVOQApplicationCode : int
{
  ac1,
  ac2,
  ac3,
  ac4,
  ac5,
  ac6,
  ac7,
  ac8,
  ac9,
  acA,
  acB,
  acC,
  acD,
  acE,
  acF,
  acG,
  acH,
  acI,
  acJ,
  acK,
  acL,
  acM,
  acN,
  acO,
  acP,
  acQ,
  acX,
  acY,
  ac1A,
  ac2A,
  ac3A,
  ac4A,
  ac5A,
  ac6A,
  ac7A,
  ac8A,
  ac9A,
  acAA
};
inline constexpr int ApplicationCodeCount = acAA + 1;

// Code starts as ac1. The text is trimmed and upper-cased, a second character "X" is dropped ("1X" is
// "1", "XX" is "X"); "Z" also means acX. False, with ac1, for any other text.
bool StrToApplicationCode(const std::string& Text, TVOQApplicationCode& Code);
// Always two characters: "1X", "AX", "XX", "1A".
std::string ApplicationCodeToStr(TVOQApplicationCode Code);
int ApplicationCodeToNumber(TVOQApplicationCode Code);
// Ignores letter case; false with ctX for a letter outside "DASKFZXLM".
bool CharToConnectionType(char Ch, TVOQConnectionType& Type);
char ConnectionTypeToChar(TVOQConnectionType Type);
// Exact and case-sensitive; false with mcXX for an unknown text.
bool StrToModuleCode(const std::string& Text, TModuleCode& Code);
std::string ModuleCodeToStr(TModuleCode Code);

class TTypeCode
{
public:
  // Side ports and the reserved character "X", no modules, size 0, ctD, all modules mcXX, ac1, invalid.
  TTypeCode();

  int NumModules() const { return FNumModules; }
  void SetNumModules(int Value) { FNumModules = Value; }
  int Size() const { return FSize; }
  void SetSize(int Value) { FSize = Value; }
  const std::string& HouseStr() const { return FHouseStr; }
  void SetHouseStr(const std::string& Value) { FHouseStr = Value; }
  int ConnectionSize() const { return FConnectionSize; }
  void SetConnectionSize(int Value) { FConnectionSize = Value; }
  TVOQConnectionType ConnectionType() const { return FConnectionType; }
  void SetConnectionType(TVOQConnectionType Value) { FConnectionType = Value; }
  // Index 1 ... 6; std::out_of_range outside.
  TModuleCode GetModuleCode(int Index) const;
  void SetModuleCode(int Index, TModuleCode Value);
  const TModuleCodes& ModuleCodes() const { return FModuleCodes; }
  char SidePorts() const { return FSidePorts; }
  void SetSidePorts(char Value) { FSidePorts = Value; }
  TVOQApplicationCode ApplicationCode() const { return FApplicationCode; }
  void SetApplicationCode(TVOQApplicationCode Value) { FApplicationCode = Value; }
  char Reserved1() const { return FReserved1; }
  void SetReserved1(char Value) { FReserved1 = Value; }
  // True only after a text parsed completely; other setters leave it alone.
  bool ValidTypeCode() const { return FValidTypeCode; }
  void SetValidTypeCode(bool Value) { FValidTypeCode = Value; }

  // The whole text; all six module codes are written, also beyond NumModules. Numbers are written
  // without leading zeros, so a size of one or three digits no longer fits the parser's positions.
  std::string TypeCode() const;
  // Parses by fixed positions and never raises. A text of 27 characters or fewer changes nothing but
  // the validity. A field that does not parse stops the parse: the fields read before it keep their
  // new values, the field itself takes what its routine gives on failure (ctX, mcXX, ac1; a number
  // stays as it was) and the later fields are left alone. Whatever parses is written back by TypeCode
  // at the same positions: a house with a blank at either end, and a size or connection size not
  // written in two characters ("05", " 5", "+5"), stop the parse.
  void SetTypeCode(const std::string& Text);
  // House, size, module count, connection size and letter: "VOQ-25-6-25D".
  std::string ShortCode() const;
  // "VOQ-25-6"; a size-65 house shows 3 modules.
  std::string HouseCode() const;
  // "VOQ 25", or "VOQ SS 25" for the stainless-steel connections.
  std::string HouseName() const;
  // "25D".
  std::string ConnCode() const;
  // "VOQ 25-6-1": house name, module count and application number.
  std::string BaseTypeString() const;
  // "VOQ 25-6"; here a size-65 house shows its 4 module positions.
  std::string HouseNameAndNumModules() const;
  // The six codes joined by blanks: "SX FX EX BX RA SX".
  std::string ModuleCodeStr() const;
  // Reads the first NumModules blank-separated entries; an unknown entry gives mcXX. A text with fewer
  // entries raises EStringListError and changes nothing.
  void SetModuleCodeStr(const std::string& Value);
  // Every position 1 ... NumModules holds the blind cover (true for no modules).
  bool BlankTypeCode() const;
  bool HasModule(const TModuleCodeSet& AModuleSet) const;
  // Positions 1 and 2 become SX and FX; the text takes no part.
  void SetTemplateCode(const std::string& ModuleCode);
  void UpdateSidePorts();
  // Side ports, then the application code derived from size, module count and all six module codes.
  // The line type takes no part.
  void UpdateAppCodeAndSideports(TLineType LineType);

private:
  // House, size and module count as TypeCode writes them, with the "-" that ends them.
  std::string HouseAndModulesText() const;

  int FNumModules = 0;
  int FSize = 0;
  std::string FHouseStr;
  int FConnectionSize = 0;
  TVOQConnectionType FConnectionType = ctD;
  TModuleCodes FModuleCodes{};
  char FSidePorts = 'X';
  TVOQApplicationCode FApplicationCode = ac1;
  char FReserved1 = 'X';
  bool FValidTypeCode = false;
};

}  // namespace trellisor
