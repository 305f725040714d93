// Connection texts from the catalogue: a component's list of connections, one connection, a
// family's connection codes and a connector's family IDs. What a text gives writes back as a text
// that reads as the same connections; a list text that fails is kept as it was.

#include "FuzzSupport.h"

#include "foundation/components/ComponentConnection.h"
#include "foundation/components/PipeConnector.h"
#include "platform/NumberText.h"

#include <string>

using namespace trellisor;

namespace {

bool SameConnections(const TComponentConnectionList& A, const TComponentConnectionList& B)
{
  if (A.Count() != B.Count())
    return false;
  for (int i = 0; i < A.Count(); ++i)
    if (!A.Items(i).EqualConnection(B.Items(i)))
      return false;
  return true;
}

void CheckList(const std::string& Text)
{
  TComponentConnectionList list;
  list.SetConnectionCode(Text);
  const std::string written = list.ConnectionCode();
  TComponentConnectionList back;
  back.SetConnectionCode(written);
  FUZZ_CHECK(back.ConnectionCode() == written);
  FUZZ_CHECK(SameConnections(back, list));

  TComponentConnectionList copy;
  copy.Assign(list);
  FUZZ_CHECK(SameConnections(copy, list));
  for (int i = 0; i < list.Count(); ++i) {
    int index = 0;
    const TCanConnect after = back.ConnectAfter(list.Items(i), index);
    FUZZ_CHECK(index >= -1 && index < back.Count() && (after != ccYes || index >= 0));
    (void)back.ConnectBefore(list.Items(i), index);
    FUZZ_CHECK(back.IndexOfConnection(list.Items(i)) >= 0);
  }
}

void CheckConnection(const std::string& Text)
{
  try {
    TComponentConnection connection(Text);
    const TComponentConnection back(connection.ConnectionCodeStr());
    FUZZ_CHECK(back.EqualConnection(connection));
    connection.ExchangeInOut();
    const TComponentConnection exchanged(connection.StoredConnectionCodeStr());
    FUZZ_CHECK(exchanged.EqualConnection(connection));
  } catch (const EConvertError&) {
  }
}

void CheckCodeLists(const std::string& Text)
{
  TConnectionCodeList codes;
  codes.SetDelimitedText(Text);
  TConnectionCodeList codesBack;
  codesBack.SetDelimitedText(codes.DelimitedText());
  FUZZ_CHECK(codesBack == codes);

  TConnectionFamilyIDList ids;
  try {
    ids.SetDelimitedText(Text);
  } catch (const EConvertError&) {
    return;
  }
  TConnectionFamilyIDList idsBack;
  idsBack.SetDelimitedText(ids.DelimitedText());
  FUZZ_CHECK(idsBack == ids);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
  const std::string text(FuzzText(Data, Size));
  CheckList(text);
  CheckConnection(text);
  CheckCodeLists(text);
  return 0;
}

void WriteFuzzSeeds(const std::string& Folder)
{
  TComponentConnectionList list;
  list.SetConnectionCode("(2001::25;2001::32);(3001:40:22);(2503:Sch 80:50)");
  WriteFuzzFile(Folder + "connection-list", list.ConnectionCode());
  TComponentConnection connection("(2002:40:50;2003:80:65)");
  connection.ExchangeInOut();
  WriteFuzzFile(Folder + "exchanged-connection", connection.StoredConnectionCodeStr());
  TConnectionCodeList codes;
  codes.SetDelimitedText("2001;2002;3001");
  WriteFuzzFile(Folder + "family-codes", codes.DelimitedText());
  // A failing piece keeps the whole text.
  WriteFuzzFile(Folder + "failing-piece", "(2001::25);(x::25);(3001::22)");
  // Schedules holding the texts' own delimiters once wrote texts that read back as other connections.
  WriteFuzzFile(Folder + "fault-schedule-parenthesis", "(2001::25;2001:a(b:32)");
  WriteFuzzFile(Folder + "fault-schedule-quote", "(2001:a\"b:32);(3001::22)");
  WriteFuzzFile(Folder + "fault-family-ids", "4;x;5");
}
