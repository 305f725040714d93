// The identifier files of parts programs and parts, as the maintenance team may leave them: any
// bytes, with or without a byte-order mark. Every key that loads maps to an identifier without
// surrounding blanks, every text is valid UTF-8, and loading the same bytes again changes nothing.

#include "FuzzSupport.h"

#include "hierarchy/model/FDConnectionObjects.h"
#include "hierarchy/model/IDHolderList.h"

#include "platform/TextCase.h"

#include <string>

using namespace trellisor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
  const std::string Bytes(FuzzText(Data, Size));
  FUZZ_CHECK(ValidUtf8Text(TextFileBytesToUtf8(Bytes)) == TextFileBytesToUtf8(Bytes));

  TIDHolderList IDs;
  TStringList Problems;
  IDs.LoadNewIDsFromBytes(Bytes, "Parts.csv", Problems);
  const int Count = IDs.Count();
  TStringList Lines;
  Lines.SetText(TextFileBytesToUtf8(Bytes));
  for (int I = 1; I < Lines.Count(); ++I) {
    TStringList Fields;
    Fields.SetDelimiter(',');
    Fields.SetStrictDelimiter(true);
    Fields.SetDelimitedText(Trim(Lines[I]));
    if (Fields.Count() < 4 || !IDs.ContainsKey(Fields[0]))
      continue;
    const std::string ID = IDs.IDOf(Fields[0]);
    FUZZ_CHECK(!ID.empty() && ID == Trim(ID));
    FUZZ_CHECK(ValidUtf8Text(ID) == ID);
  }
  IDs.LoadNewIDsFromBytes(Bytes, "Parts.csv", Problems);
  FUZZ_CHECK(IDs.Count() == Count);
  return 0;
}

void WriteFuzzSeeds(const std::string& Folder)
{
  const std::string Header = "Key,Comment,ID,Aliases\r\n";
  WriteFuzzFile(Folder + "keys-and-aliases",
                Header + "Solo 3.Parts program,x,PP-1000,Solo 4.Parts program;Solo 5.Parts program\r\n"
                         "Solo 4.Parts program,x,PP-1001,\r\n"
                         "\"Kit, large.Parts program 1\",\"a, b\", PP-1002 , Kit\r\n"
                         "Short,line\r\n\r\n");
  WriteFuzzFile(Folder + "windows-1252", Header + "Caf\xE9.Body,x,PT-0001,\r\n");
  WriteFuzzFile(Folder + "utf8-bom", "\xEF\xBB\xBF" + Header + "Caf\xC3\xA9.Body,x,PT-0001,\r\n");
  std::string Utf16 = "\xFF\xFE";
  for (char C : Header + "Solo 3.Coil,x,PT-0002,\r\n") {
    Utf16 += C;
    Utf16 += '\0';
  }
  WriteFuzzFile(Folder + "utf16-le", Utf16);
}
