/*
 * Checks user name and password pairs, lists of them, and the protection that stands between a
 * password and the storage. Saving a list writes a count and, for each entry, a clear name and a
 * password turned into marked, enciphered text; loading takes the same way back. The key lives in
 * a file under the per-user config folder and is made when something is first protected, so the
 * fixture points that folder at a temporary one. Values that cannot be deciphered load as an empty
 * password, while protecting with a key file that others may read throws.
 */
#include "foundation/database/AccessCredentials.h"

#include "foundation/storage/DataStorage.h"
#include "platform/FileBytes.h"
#include "platform/tests/ScopedEnv.h"
#include "platform/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace trellisor {

namespace {

namespace fs = std::filesystem;

// Every test gets its own per-user config folder, so the key file is made afresh and removed after.
class AccessCredentials : public ::testing::Test
{
protected:
  std::string KeyFile() const { return FFolder.File("Norvelt/Frigonta2/CredentialKey"); }

  // Declared before FConfigHome, whose initializer takes its path; it is also destroyed after it,
  // so the variable is let go while the folder still exists.
  TTempFolder FFolder;
  TScopedEnv FConfigHome{"XDG_CONFIG_HOME", FFolder.Path().string()};
};

TEST(UserNameAndPassword, ValidIgnoresCaseButNotBlanks)
{
  const TUserNameAndPassword pair("Acme", "Secret");
  EXPECT_TRUE(pair.Valid("ACME", "sECRET"));
  EXPECT_FALSE(pair.Valid("Acme ", "Secret"));
  EXPECT_FALSE(pair.Valid("Acme", "Secret2"));
}

TEST(UserNameAndPassword, CreateCopyIsAnEqualPair)
{
  const TUserNameAndPassword pair("Acme", "Secret");
  const auto copy = pair.CreateCopy();
  EXPECT_EQ(copy->UserName(), "Acme");
  EXPECT_EQ(copy->Password(), "Secret");
}

TEST(UserNameAndPasswordList, ValidNeedsAMatchingEntry)
{
  TUserNameAndPasswordList empty;
  EXPECT_FALSE(empty.Valid("a", "b"));

  TUserNameAndPasswordList list;
  list.Add("a", "1");
  list.Add("b", "2");
  EXPECT_TRUE(list.Valid("B", "2"));
  // Name and password must match within one entry: "a" is in the list and so is "2", but not
  // together.
  EXPECT_FALSE(list.Valid("a", "2"));

  TUserNameAndPasswordList other;
  other.Add("x", "9");
  EXPECT_FALSE(other.Valid(list));
  other.Add("A", "1");
  // One pair in common is enough: A/1 matches a/1 without regard to case, and b/2 has no partner.
  EXPECT_TRUE(other.Valid(list));
  EXPECT_FALSE(empty.Valid(list));
}

TEST(UserNameAndPasswordList, IndexOfUserGivesTheFirst)
{
  TUserNameAndPasswordList list;
  list.Add("a", "1");
  list.Add("b", "2");
  // Differs from the entry before it in case alone, so a search for "b" could meet both; index 1
  // is expected.
  list.Add("B", "3");
  EXPECT_EQ(list.IndexOfUser("b"), 1);
  EXPECT_EQ(list.IndexOfUser("c"), -1);
}

TEST(UserNameAndPasswordList, AssignReplacesByCopies)
{
  TUserNameAndPasswordList source;
  source.Add("a", "1");
  TUserNameAndPasswordList target;
  target.Add("x", "9");
  target.Assign(source);
  ASSERT_EQ(target.Count(), 1);
  EXPECT_EQ(target.Items(0).UserName(), "a");
  // Equal values at another address: the target owns its entries and does not depend on the
  // source.
  EXPECT_NE(&target.Items(0), &source.Items(0));
}

TEST_F(AccessCredentials, SavesUnderTheListAndEntryKeysAndLoadsBack)
{
  TUserNameAndPasswordList list;
  list.Add("acme", "Secret1");
  list.Add("bolt", "pw2");
  TDataStorage storage(false, "test");
  list.SaveToStorage(storage, "S", "P");

  // The list key goes in front of the count alone; the entry keys start with UaP_ and the index
  // whatever the list key is.
  EXPECT_EQ(storage.ReadInteger("S", "PCount", -1), 2);
  EXPECT_EQ(storage.ReadString("S", "UaP_0_UserName", ""), "acme");
  EXPECT_EQ(storage.ReadString("S", "UaP_1_UserName", ""), "bolt");
  for (const char* key : {"UaP_0_Password", "UaP_1_Password"}) {
    const std::string stored = storage.ReadString("S", key, "");
    EXPECT_EQ(stored.rfind(ProtectedPasswordMarker, 0), 0u) << key;
    EXPECT_EQ(stored.find("Secret1"), std::string::npos);
    EXPECT_EQ(stored.find("pw2"), std::string::npos);
  }

  TUserNameAndPasswordList loaded;
  // Must be gone after loading, which replaces the entries instead of adding to them.
  loaded.Add("old", "entry");
  loaded.LoadFromStorage(storage, "S", "P");
  ASSERT_EQ(loaded.Count(), 2);
  EXPECT_EQ(loaded.Items(0).UserName(), "acme");
  EXPECT_EQ(loaded.Items(0).Password(), "Secret1");
  EXPECT_EQ(loaded.Items(1).Password(), "pw2");
}

TEST_F(AccessCredentials, AMissingCountLoadsAnEmptyList)
{
  TDataStorage storage(false, "test");
  TUserNameAndPasswordList list;
  list.Add("a", "1");
  list.LoadFromStorage(storage, "S", "P");
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(AccessCredentials, ACorruptCountCreatesNoMoreEntriesThanTheSectionHoldsItems)
{
  TDataStorage storage(false, "test");
  storage.WriteString("S", "Other", "x");
  storage.WriteString("S", "Another", "y");
  // The section holds three items, Other, Another and PCount itself, so a count of 2147483647 is
  // cut to 3; a negative one gives no entries.
  for (const int stored : {-5, 2147483647}) {
    storage.WriteInteger("S", "PCount", stored);
    TUserNameAndPasswordList list;
    list.LoadFromStorage(storage, "S", "P");
    EXPECT_EQ(list.Count(), stored < 0 ? 0 : 3) << stored;
  }
}

TEST_F(AccessCredentials, TheStorageFileHoldsNoPasswordInTheClear)
{
  const std::string fileName = FFolder.File("credentials.bin");
  {
    TUserNameAndPasswordList list;
    list.Add("acme", "VerySecretPassword");
    TDataStorage storage(fileName, true, "test");
    list.SaveToStorage(storage, "Users", "");
    storage.UpdateFile();
  }
  const std::string bytes = ReadFileBytes(fileName);
  ASSERT_FALSE(bytes.empty());
  // The name is stored in the clear, which also shows that the search below would find a clear
  // password.
  EXPECT_NE(bytes.find("acme"), std::string::npos);
  EXPECT_EQ(bytes.find("VerySecretPassword"), std::string::npos);

  TDataStorage storage(fileName, false, "test");
  TUserNameAndPasswordList loaded;
  loaded.LoadFromStorage(storage, "Users", "");
  ASSERT_EQ(loaded.Count(), 1);
  EXPECT_EQ(loaded.Items(0).Password(), "VerySecretPassword");
}

TEST_F(AccessCredentials, TheKeyFileIsPrivateToTheUser)
{
  ProtectPassword("x");
  EXPECT_EQ(CredentialKeyFile(), KeyFile());
  struct stat info;
  ASSERT_EQ(::stat(KeyFile().c_str(), &info), 0);
  // The mask leaves the permission bits: owner read and write and nothing else.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(info.st_size, 32);
  // Created once, then reused.
  const std::string key = ReadFileBytes(KeyFile());
  EXPECT_EQ(UnprotectPassword(ProtectPassword("y")), "y");
  EXPECT_EQ(ReadFileBytes(KeyFile()), key);
}

TEST_F(AccessCredentials, EachProtectionIsFreshAndReadsBack)
{
  const std::string first = ProtectPassword("same");
  const std::string second = ProtectPassword("same");
  EXPECT_NE(first, second);
  EXPECT_EQ(UnprotectPassword(first), "same");
  EXPECT_EQ(UnprotectPassword(second), "same");
  const std::string unicode = "p\xC3\xA6ssw\xC3\xB8rd";
  EXPECT_EQ(UnprotectPassword(ProtectPassword(unicode)), unicode);
}

// A value without the marker is handed back unchanged, and an empty password gets no marker when
// it is protected.
TEST_F(AccessCredentials, PlainValuesWrittenBeforeLoadAsTheyAre)
{
  EXPECT_EQ(UnprotectPassword("plain old password"), "plain old password");
  EXPECT_EQ(UnprotectPassword(""), "");
  EXPECT_EQ(ProtectPassword(""), "");
}

TEST_F(AccessCredentials, TamperedValuesLoadAsEmpty)
{
  const std::string good = ProtectPassword("Secret1");
  const std::string marker = ProtectedPasswordMarker;
  std::string flipped = good;
  const std::size_t middle = marker.size() + (good.size() - marker.size()) / 2;
  // Picks a letter different from the one there, so the text is changed whatever it held.
  flipped[middle] = flipped[middle] == 'A' ? 'B' : 'A';
  const std::string cases[] = {
    flipped,
    good.substr(0, good.size() - 4),  // tag cut short
    marker,                           // nothing behind the marker
    marker + "AAAA",                  // shorter than nonce and tag
    marker + "!!!not base64!!!",
    marker + "QUJD=",  // length not a multiple of four
  };
  for (const std::string& value : cases)
    EXPECT_EQ(UnprotectPassword(value), "") << value;

  TDataStorage storage(false, "test");
  storage.WriteInteger("S", "Count", 1);
  storage.WriteString("S", "UaP_0_UserName", "acme");
  storage.WriteString("S", "UaP_0_Password", flipped);
  TUserNameAndPasswordList list;
  list.LoadFromStorage(storage, "S", "");
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Items(0).UserName(), "acme");
  // The damage costs the password alone; the entry and its name still load.
  EXPECT_EQ(list.Items(0).Password(), "");
}

TEST_F(AccessCredentials, AValueProtectedWithAnotherKeyLoadsAsEmpty)
{
  const std::string value = ProtectPassword("Secret1");
  fs::remove(KeyFile());
  ProtectPassword("new key");  // another user's, or a lost key file replaced
  EXPECT_EQ(UnprotectPassword(value), "");
  fs::remove(KeyFile());
  EXPECT_EQ(UnprotectPassword(value), "");  // no key file at all
  EXPECT_FALSE(fs::exists(KeyFile()));      // reading never creates one
}

TEST_F(AccessCredentials, AKeyFileOthersMayReadIsNotUsed)
{
  const std::string value = ProtectPassword("Secret1");
  // Once group and others can read the key, reading gives an empty password and protecting throws,
  // so nothing new is enciphered with an exposed key.
  fs::permissions(KeyFile(), fs::perms::group_read | fs::perms::others_read, fs::perm_options::add);
  EXPECT_EQ(UnprotectPassword(value), "");
  EXPECT_THROW(ProtectPassword("Secret1"), EPasswordProtection);
}

}  // namespace

}  // namespace trellisor
