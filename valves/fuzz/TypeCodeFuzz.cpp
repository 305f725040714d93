// The valve-station texts of the catalogue: type codes, module-code lists, application codes and
// connection letters, and the house names and housing lists of its rows. No text may raise except a
// module list naming too few modules, and what a text gives must read back the same from the text
// the program writes for it.

#include "FuzzSupport.h"

#include "platform/StringList.h"
#include "valves/station/TypeCode.h"
#include "valves/station/VOQDBPredefined.h"

#include <string>

using namespace trellisor;

namespace {

void CheckTypeCode(const std::string& Text)
{
  TTypeCode code;
  code.SetTypeCode(Text);
  (void)code.HouseName();
  (void)code.BaseTypeString();
  (void)code.BlankTypeCode();
  code.UpdateAppCodeAndSideports(ltNone);
  code.SetTypeCode(Text);
  if (!code.ValidTypeCode())
    return;
  TTypeCode back;
  back.SetTypeCode(code.TypeCode());
  FUZZ_CHECK(back.TypeCode() == code.TypeCode());
  FUZZ_CHECK(back.ValidTypeCode());
  FUZZ_CHECK(back.HouseStr() == code.HouseStr() && back.Size() == code.Size());
  FUZZ_CHECK(back.NumModules() == code.NumModules());
  FUZZ_CHECK(back.ConnectionSize() == code.ConnectionSize() && back.ConnectionType() == code.ConnectionType());
  for (int i = 1; i <= code.NumModules(); ++i)
    FUZZ_CHECK(back.GetModuleCode(i) == code.GetModuleCode(i));
  FUZZ_CHECK(back.SidePorts() == code.SidePorts() && back.ApplicationCode() == code.ApplicationCode());
  FUZZ_CHECK(back.Reserved1() == code.Reserved1());
}

void CheckModuleCodes(const std::string& Text)
{
  TTypeCode code;
  code.SetNumModules(6);
  try {
    code.SetModuleCodeStr(Text);
  } catch (const EStringListError&) {
    FUZZ_CHECK(code.ModuleCodeStr() == "XX XX XX XX XX XX");
    return;
  }
  TTypeCode back;
  back.SetNumModules(6);
  back.SetModuleCodeStr(code.ModuleCodeStr());
  FUZZ_CHECK(back.ModuleCodes() == code.ModuleCodes());
}

void CheckShortTexts(const std::string& Text)
{
  TVOQApplicationCode application = acY;
  if (StrToApplicationCode(Text, application)) {
    TVOQApplicationCode back = acY;
    FUZZ_CHECK(StrToApplicationCode(ApplicationCodeToStr(application), back) && back == application);
  } else
    FUZZ_CHECK(application == ac1);
  TModuleCode module = mcSX;
  if (StrToModuleCode(Text, module))
    FUZZ_CHECK(ModuleCodeToStr(module) == Text);
  else
    FUZZ_CHECK(module == mcXX);
  for (char ch : Text) {
    TVOQConnectionType connection = ctD;
    if (CharToConnectionType(ch, connection))
      FUZZ_CHECK(ConnectionTypeToChar(connection) == (ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch));
    else
      FUZZ_CHECK(connection == ctX);
  }
}

void CheckCatalogueRows(const std::string& Text)
{
  TVOQDBHouse house;
  house.SetHouseName(Text);
  const int size = house.HouseSize();
  FUZZ_CHECK(size >= 0 && size <= 99);

  TVOQDBModule module;
  module.AddHousing(Text);
  for (const std::string& name : module.Housing())
    FUZZ_CHECK(module.AllowedInHouse(name));
  (void)StrToImageTypeTop(Text);
  (void)ImageTypeToStr(StrToImageTypeBottom(Text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
  const std::string text(FuzzText(Data, Size));
  CheckTypeCode(text);
  CheckModuleCodes(text);
  CheckShortTexts(text);
  CheckCatalogueRows(text);
  return 0;
}

void WriteFuzzSeeds(const std::string& Folder)
{
  TTypeCode code;
  code.SetTypeCode("VOQ-25-6-25DSXFXEHBXRASX61XX");
  WriteFuzzFile(Folder + "six-modules", code.TypeCode());
  code.SetTypeCode("VOQ-65-3-50DSXF1IXSXXXXX2JXX");
  WriteFuzzFile(Folder + "size-65", code.TypeCode());
  code.SetTypeCode("VOQ-32-4-32KSYFYAXNXBXBX4DXX");
  WriteFuzzFile(Folder + "stainless-four-modules", code.TypeCode());
  WriteFuzzFile(Folder + "module-codes", code.ModuleCodeStr());
  WriteFuzzFile(Folder + "application-code", ApplicationCodeToStr(ac1A));
  WriteFuzzFile(Folder + "house-name", "VOQ SS 50");
  WriteFuzzFile(Folder + "housing", "VOQ 20; VOQ 25 ;VOQ SS 25");
  // A module count above six names positions no house has.
  WriteFuzzFile(Folder + "nine-modules", "VOQ-25-9-25DSXFXEHBXRASXSXSXSXSX");
  // A blank at an end of the house, or a number in one character, parsed but was written shorter.
  WriteFuzzFile(Folder + "fault-house-blank-at-position-4", "VOQ 25-6-25DSXFXEHBXRASX61XX");
  WriteFuzzFile(Folder + "fault-house-blank-at-position-1", " VQ-25-6-25DSXFXEHBXRASX61XX");
  WriteFuzzFile(Folder + "fault-size-with-leading-zero", "VOQ-05-6-05DSXFXEHBXRASX61XX");
}
