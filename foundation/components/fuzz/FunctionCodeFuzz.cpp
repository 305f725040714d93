// Function-code texts from the catalogue ("0100;0502"): a text either parses, and then its codes
// write back as a text that parses to the same codes, or raises the conversion error; the look-ups
// over any code list stay inside the table.

#include "FuzzSupport.h"

#include "foundation/components/ACComponent.h"
#include "foundation/components/FunctionCodes.h"
#include "platform/NumberText.h"

#include <string>
#include <vector>

using namespace trellisor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
  const std::string text(FuzzText(Data, Size));
  TComponentFunctionList codes;
  bool multi = false;
  try {
    codes.FuncsFromString(text, multi);
  } catch (const EConvertError&) {
    TACComponent component;
    component.SetFunctionCode("0100");
    try {
      component.SetFunctionCode(text);
      FUZZ_CHECK(false);  // the component parses as the list does
    } catch (const EConvertError&) {
    }
    return 0;
  }
  TComponentFunctionList back;
  bool multiBack = false;
  back.FuncsFromString(codes.FuncsToString(false), multiBack);
  FUZZ_CHECK(std::vector<int>(back.begin(), back.end()) == std::vector<int>(codes.begin(), codes.end()));

  for (const int code : codes) {
    const int valid = ValidCompFunc(code);
    FUZZ_CHECK(valid == 0 || valid == code);
    (void)CompFuncToStr(static_cast<TACComponentFunction>(code));
    (void)ValidCompFuncToStr(code);
    (void)SelectionTypeToIdent(CompFuncToSelectionType(static_cast<TACComponentFunction>(code)));
    FUZZ_CHECK(codes.IndexOfIncMain(code) >= 0);
  }
  (void)codes.GetControlValveFunction();
  (void)codes.RelevantFunctionCode(400);
  return 0;
}

void WriteFuzzSeeds(const std::string& Folder)
{
  TComponentFunctionList codes;
  codes.AddArray(std::vector<int>{100, 302, 1601, 4300});
  WriteFuzzFile(Folder + "codes", codes.FuncsToString(false));
  WriteFuzzFile(Folder + "quoted", codes.FuncsToString(true));
  WriteFuzzFile(Folder + "valve-station", "0500;0502;0506");
  WriteFuzzFile(Folder + "empty-piece", "0100;;0200;");
  WriteFuzzFile(Folder + "fault-not-a-number", "0301;x");
}
