// The model objects' loaders over a storage file from outside: a pipe connector (and through it
// the catalogue component, the selectable product, its code-number selections and info code), a
// connection, a credentials list and the default operating conditions, each under the section and
// keys its seeds were saved with. A load either succeeds, and then what it saves loads and saves
// again to the same bytes, or raises what its header names and leaves the object as it was.

#include "FuzzSupport.h"

#include "foundation/database/AccessCredentials.h"
#include "foundation/components/CommonTypes.h"
#include "foundation/components/ComponentConnection.h"
#include "foundation/storage/DataStorage.h"
#include "foundation/components/DefaultOperatingConditions.h"
#include "foundation/components/PipeConnector.h"
#include "platform/NumberText.h"

#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

using namespace trellisor;

namespace {

using TBytes = std::vector<std::uint8_t>;

const std::string ProductSection = "Product";
const std::string ProductKey = "P_";
const std::string ConnectionKey = "Conn_";
const std::string CredentialsSection = "Credentials";
const std::string SettingsSection = "Settings";
// The version of a storage written by a current build (older ones load some settings differently).
const std::string CurrentVersion = "2.3.1.200";

TBytes Bytes(const TDataStorage& Storage)
{
  TBytes bytes;
  Storage.SaveToStream(bytes);
  return bytes;
}

// A storage as a file's load makes it: the writer's version taken from the content.
void ReadVersion(TDataStorage& Storage)
{
  Storage.SetCreateVersion(Storage.ReadString("InternalFileVersion", "CreateVersion", ""));
}

// What Object saves, as bytes of a fresh storage.
template <class T, class... TKeys>
TBytes SavedForm(const T& Object, const TKeys&... Keys)
{
  TDataStorage storage(false, CurrentVersion);
  storage.SetCreateVersion(CurrentVersion);
  Object.SaveToStorage(storage, Keys...);
  return Bytes(storage);
}

// Loads a fresh T from what Object saves and checks that it saves the same again.
template <class T, class... TKeys>
void CheckSavesStably(const T& Object, const TKeys&... Keys)
{
  TDataStorage first(false, CurrentVersion);
  first.SetCreateVersion(CurrentVersion);
  Object.SaveToStorage(first, Keys...);
  T reloaded;
  reloaded.LoadFromStorage(first, Keys...);
  FUZZ_CHECK(SavedForm(reloaded, Keys...) == Bytes(first));
}

void CheckConnector(const TDataStorage& Storage)
{
  TConnector connector;
  connector.SetProductID("before");
  connector.ConnectionFamilyIDs().SetDelimitedText("3;7");
  const TBytes before = SavedForm(connector, ProductSection, ProductKey);
  try {
    connector.LoadFromStorage(Storage, ProductSection, ProductKey);
  } catch (const EConvertError&) {
    // A failed catalogue component's load changes nothing. A family-ID text that fails keeps the IDs
    // of the pieces before the one that is not an integer.
    if (SavedForm(connector, ProductSection, ProductKey) == before)
      return;
    const std::string text = Storage.ReadString(ProductSection, ProductKey + "ConnFamilyID", "");
    const TConnectionFamilyIDList& kept = connector.ConnectionFamilyIDs();
    std::size_t start = 0;
    for (int i = 0; i < kept.Count(); ++i) {
      const std::size_t end = text.find(';', start);
      FUZZ_CHECK(end != std::string::npos);
      int id = 0;
      FUZZ_CHECK(TryStrToInt(std::string_view(text).substr(start, end - start), id) && id == kept.Items(i));
      start = end + 1;
    }
    return;
  }
  CheckSavesStably(connector, ProductSection, ProductKey);
  (void)connector.SupportsFunction(100);
  (void)connector.SupportsInletConnector(2001);
  (void)connector.ComponentConnections().ConnectionCode();
}

void CheckConnection(const TDataStorage& Storage)
{
  TComponentConnection connection("(2001::25)");
  connection.LoadFromStorage(Storage, ProductSection, ConnectionKey);
  (void)connection.ConnectionCodeStr();
  TComponentConnection copy("");
  copy.Assign(connection);
  FUZZ_CHECK(copy.EqualConnection(connection));
}

void CheckCredentials(const TDataStorage& Storage)
{
  TUserNameAndPasswordList list;
  list.LoadFromStorage(Storage, CredentialsSection, "");
  // Saved passwords are enciphered with a fresh nonce each time: compare the entries instead.
  TDataStorage saved(false, CurrentVersion);
  list.SaveToStorage(saved, CredentialsSection, "");
  TUserNameAndPasswordList back;
  back.LoadFromStorage(saved, CredentialsSection, "");
  FUZZ_CHECK(back.Count() == list.Count());
  for (int i = 0; i < list.Count(); ++i)
    FUZZ_CHECK(back.Items(i).UserName() == list.Items(i).UserName() &&
               back.Items(i).Password() == list.Items(i).Password());
}

void CheckSettings(const TDataStorage& Storage)
{
  TDefaultOperatingConditions conditions;
  conditions.LoadFromStorage(Storage, SettingsSection);
  CheckSavesStably(conditions, SettingsSection);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  // The enciphered passwords' key file goes to a folder of the fuzzing process.
  setenv("XDG_CONFIG_HOME", FuzzFolder().c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
  TDataStorage storage(false, "fuzz");
  (void)storage.LoadFromStream(std::span<const std::uint8_t>(Data, Size));
  ReadVersion(storage);
  CheckConnector(storage);
  CheckConnection(storage);
  CheckCredentials(storage);
  CheckSettings(storage);
  return 0;
}

void WriteFuzzSeeds(const std::string& Folder)
{
  LLVMFuzzerInitialize(nullptr, nullptr);
  auto write = [&Folder](const std::string& Name, TDataStorage& Storage) {
    Storage.UpdateFile();  // the version items only: no file name
    WriteFuzzFile(Folder + Name, Bytes(Storage));
  };

  TConnector connector;
  connector.SetProductID("NSV 25");
  connector.SetProductFamily("NSV");
  connector.SetFunctionCode("0500;0502");
  connector.SetConnectionCode("(2001::25;2001::32);(3001:40:22)");
  connector.InfoCode().SetInfoCodeStr("99 - \"acme:Secret1\" - 3 - \"\" - 2 - 1 - \"DK;SE\"");
  connector.RefrigExceptions().Add("R404A");
  connector.ConnectionFamilyIDs().SetDelimitedText("3;7");
  connector.SetNS_mm(25);
  connector.SetConnectionType(ctDirect);
  connector.SelectedCodeNumbers().AddCodenumber("NV-2501");
  connector.SelectedCodeNumbers().Items(0).SetQuantity(2);
  TComponentConnection connection("(2001:40:25;3001::22)");
  TUserNameAndPasswordList credentials;
  credentials.Add("acme", "Secret1");
  credentials.Add("Norvelt Service", "");
  TDefaultOperatingConditions conditions;
  conditions.SetDefaultValues();

  TDataStorage all(false, CurrentVersion);
  connector.SaveToStorage(all, ProductSection, ProductKey);
  connection.SaveToStorage(all, ProductSection, ConnectionKey);
  credentials.SaveToStorage(all, CredentialsSection, "");
  conditions.SaveToStorage(all, SettingsSection);
  write("every-model", all);

  TDataStorage older(false, "2.2.0.150");
  conditions.SaveToStorage(older, SettingsSection);
  older.WriteString(ProductSection, ProductKey + "SelectedCodeNumbers", "NV-1001\r\nNV-1002\r\n");
  older.WriteString(ProductSection, ProductKey + "FunctionCode", "0100,0200");
  write("older-storage", older);

  // A stored list count far above the entries: once 300000 entries from a file of a few bytes.
  TDataStorage count(false, CurrentVersion);
  count.WriteInteger(ProductSection, ProductKey + "SelectedCN_Cnt", 300000);
  count.WriteInteger(ProductSection, ProductKey + "SelectedSP_Cnt", 300000);
  count.WriteInteger(CredentialsSection, "Count", 300000);
  write("fault-list-counts", count);

  // Texts that fail the load: once raised with the object half loaded.
  TDataStorage badFunction(false, CurrentVersion);
  badFunction.WriteString(ProductSection, ProductKey + "ProductID", "NSV 32");
  badFunction.WriteString(ProductSection, ProductKey + "FunctionCode", "0301;x");
  write("fault-function-code", badFunction);
  TDataStorage badFamily(false, CurrentVersion);
  badFamily.WriteString(ProductSection, ProductKey + "ProductID", "NSV 32");
  badFamily.WriteString(ProductSection, ProductKey + "ConnFamilyID", "4;x;5");
  write("fault-family-id", badFamily);
}
