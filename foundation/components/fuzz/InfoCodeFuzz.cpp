// Info-code texts from the catalogue, with the visibility check over them. Parsing never fails,
// a copy parses alike, and the text goes through a storage with only its commas turned into ";".

#include "FuzzSupport.h"

#include "foundation/database/AccessCredentials.h"
#include "foundation/storage/DataStorage.h"
#include "foundation/components/InfoCode.h"
#include "platform/TextCase.h"

#include <string>

using namespace trellisor;

namespace {

// Compares the parsed parts rather than the text, so a copy that keeps the text but loses a part
// is noticed.
bool SameParse(const TInfoCode& A, const TInfoCode& B)
{
  return A.UserAccessLevels() == B.UserAccessLevels() && A.SpecificCustomers() == B.SpecificCustomers() &&
         A.Regions() == B.Regions() && A.SpecificCountries() == B.SpecificCountries() &&
         A.SalesData() == B.SalesData() && A.ProductStatus() == B.ProductStatus() &&
         A.BuildInDesign() == B.BuildInDesign();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
  const std::string text(FuzzText(Data, Size));
  TInfoCode code;
  code.SetInfoCodeStr(text);
  // The text must come back unchanged whatever it parses to. Nothing here catches an exception, so
  // one thrown by the parse would end the run.
  FUZZ_CHECK(code.InfoCodeStr() == text);
  TInfoCode copy;
  copy.Assign(code);
  FUZZ_CHECK(SameParse(copy, code));

  TDataStorage storage(false, "fuzz");
  code.SaveToStorage(storage, "S", "K_");
  TInfoCode loaded;
  loaded.LoadFromStorage(storage, "S", "K_");
  // "1,2 - ..." comes back as "1;2 - ...", so the expected text needs the same replacement before
  // it is compared.
  FUZZ_CHECK(loaded.InfoCodeStr() == StringReplace(text, ",", ";", rfReplaceAll));

  TUserNameAndPasswordList credentials;
  // Declared before the checker, which is handed its address, so it is destroyed after it.
  credentials.Add("acme", "Secret1");
  TInfoCodeChecker checker;
  checker.SetUserNameAndPasswords(&credentials);
  checker.SetCountryISO639Abbreviated("DK");
  checker.SetRegionNumAC(3);
  // One pass has both checks off and discontinued products included, the other the reverse. The
  // answers are dropped, since arbitrary text has no expected one; the calls only have to return.
  for (const bool strict : {false, true}) {
    checker.SetCheckAccessLevel(strict);
    checker.SetCheckCountryAndRegion(strict);
    checker.SetIncludeDiscontinued(!strict);
    (void)checker.ValidInfoCode(code);
    (void)checker.ValidSalesData(code);
  }
  return 0;
}

void WriteFuzzSeeds(const std::string& Folder)
{
  TInfoCode code;
  for (const auto& [name, text] :
       {std::pair{"open-to-all", "0 - \"\" - 0 - \"\" - 0 - 0 - \"\""},
        std::pair{"named-customers", "99 - \"acme:Secret1;beta:x\" - 3;99 - \"DK;SE\" - 2 - 1 - \"DK;SE\""},
        std::pair{"older-commas", "1,2 - \"\" - 0 - \"\" - 1 - 0"},
        std::pair{"status-above-the-members", "0 - \"\" - 0 - \"\" - 300 - 9 - \"a-b\""}}) {
    code.SetInfoCodeStr(text);
    WriteFuzzFile(Folder + name, code.InfoCodeStr());
  }
}
