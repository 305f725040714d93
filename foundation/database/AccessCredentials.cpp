/*
 * Keeps user names with passwords, compares them, and writes them to a storage with the password
 * enciphered. SaveToStorage passes the password through ProtectPassword, which reads the user's
 * key file or creates it, enciphers under a fresh nonce and returns marker plus base64.
 * LoadFromStorage goes back through UnprotectPassword, which gives an empty password when a marked
 * value cannot be deciphered. Both directions must agree on the layout of nonce, cipher text and
 * tag, and on the marker as authenticated data. The list class owns its entries and saves them one
 * by one under numbered keys.
 */
#include "foundation/database/AccessCredentials.h"

#include "foundation/storage/DataStorage.h"
#include "foundation/system/Folders.h"
#include "platform/TextCase.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace trellisor {

namespace {

constexpr std::size_t KeySize = 32;    // AES-256
constexpr std::size_t NonceSize = 12;  // the GCM standard nonce
constexpr std::size_t TagSize = 16;

// Wipes the key from memory however the holder is left.
struct TCredentialKey
{
  std::array<unsigned char, KeySize> Bytes{};
  // OPENSSL_cleanse is used because an ordinary memset just before the object's life ends may be
  // optimised away.
  ~TCredentialKey() { OPENSSL_cleanse(Bytes.data(), Bytes.size()); }
};

struct TCipherContext
{
  // May be null when memory runs out; the cipher chains test Ctx before using it, and freeing null
  // does nothing. Copying is barred because two owners would free one context twice.
  EVP_CIPHER_CTX* Ctx = EVP_CIPHER_CTX_new();
  ~TCipherContext() { EVP_CIPHER_CTX_free(Ctx); }
  TCipherContext() = default;
  TCipherContext(const TCipherContext&) = delete;
  TCipherContext& operator=(const TCipherContext&) = delete;
};

struct TFileDescriptor
{
  int Fd;
  explicit TFileDescriptor(int AFd) : Fd(AFd) {}
  ~TFileDescriptor()
  {
    if (Fd >= 0)
      ::close(Fd);
  }
  TFileDescriptor(const TFileDescriptor&) = delete;
  TFileDescriptor& operator=(const TFileDescriptor&) = delete;
};

// The roaming shell folder is the per-user config folder on this platform.
std::string KeyFolder()
{
  return GetSpecialFolderDir(CSIDL_APPDATA, std::string(), std::string(MakerFolderName) + PathDelim + ProductFolderName,
                             false);
}

// Only a regular file of this user that nobody else may read or write is taken as the key: a key file
// planted by someone else would let them read every password protected with it.
bool KeyFileIsPrivate(int AFd)
{
  struct stat info;
  // Asked of the open descriptor and not of the name, so the answer is about the very file that is
  // read. The mask covers all group and other bits: mode 0640 leaves 040 and is refused, 0600
  // leaves 0.
  return ::fstat(AFd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

// Reads a key file of exactly KeySize bytes; anything else counts as no key.
bool ReadKeyFile(const std::string& AFileName, TCredentialKey& AKey)
{
  // O_NOFOLLOW refuses a symbolic link as the last part of the name.
  TFileDescriptor file(::open(AFileName.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  if (file.Fd < 0 || !KeyFileIsPrivate(file.Fd))
    return false;
  std::size_t got = 0;
  while (got < KeySize) {
    const ssize_t n = ::read(file.Fd, AKey.Bytes.data() + got, KeySize - got);
    if (n < 0 && errno == EINTR)
      continue;
    // A result of 0 is the end of the file before KeySize bytes, as with a file of 31 bytes.
    if (n <= 0)
      return false;
    got += static_cast<std::size_t>(n);
  }
  unsigned char extra;
  // One more read must meet the end of the file, so a file of 33 bytes is refused as well.
  return ::read(file.Fd, &extra, 1) == 0;
}

bool MakeFolders(const std::string& AFolder)
{
  // Makes each folder on the way down; starting at 1 passes over the leading slash. For /a/b/ it
  // tries /a, /a/b and /a/b/, the last of which exists by then.
  for (std::size_t pos = 1; pos <= AFolder.size(); ++pos) {
    if (pos != AFolder.size() && AFolder[pos] != '/')
      continue;
    const std::string part = AFolder.substr(0, pos);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
      return false;
  }
  // EEXIST is also reported when the name is taken by something that is no folder, so the result
  // is checked at the end.
  struct stat info;
  return ::stat(AFolder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Writes a fresh random key under a temporary name and links it into place, so that a second process
// creating the key at the same moment cannot leave a half-written file: the loser reads the winner's key.
bool CreateKeyFile(const std::string& AFileName, TCredentialKey& AKey)
{
  // The slash stays in the folder name. An empty file name gives an empty folder, which
  // MakeFolders refuses, so ProtectPassword raises when there is no config folder.
  const std::string folder = AFileName.substr(0, AFileName.rfind('/') + 1);
  if (!MakeFolders(folder))
    return false;
  if (RAND_bytes(AKey.Bytes.data(), static_cast<int>(KeySize)) != 1)
    return false;
  std::string temp = AFileName + ".XXXXXX";
  TFileDescriptor file(::mkstemp(temp.data()));  // mkstemp creates the file with mode 0600
  if (file.Fd < 0)
    return false;
  bool written = ::fchmod(file.Fd, 0600) == 0 &&
                 ::write(file.Fd, AKey.Bytes.data(), KeySize) == static_cast<ssize_t>(KeySize) && ::fsync(file.Fd) == 0;
  // link fails with EEXIST where rename would replace the file, so an existing key, on which
  // stored passwords may depend, is not overwritten. This also holds for a key file that
  // ReadKeyFile refused: it is read again, refused again, and the caller gets false.
  bool linked = written && ::link(temp.c_str(), AFileName.c_str()) == 0;
  // errno is looked at before unlink can change it.
  const bool lostRace = written && !linked && errno == EEXIST;
  ::unlink(temp.c_str());
  if (lostRace)
    return ReadKeyFile(AFileName, AKey);
  return linked;
}

std::string Base64Encode(const std::vector<unsigned char>& AData)
{
  // Every 3 bytes, or the rest of them, become 4 characters: 32 bytes give 4 * (34 / 3) = 44.
  // EVP_EncodeBlock also writes a closing zero, which falls on the string's own terminator.
  std::string result(4 * ((AData.size() + 2) / 3), '\0');
  const int n =
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(result.data()), AData.data(), static_cast<int>(AData.size()));
  result.resize(static_cast<std::size_t>(n));
  return result;
}

std::optional<std::vector<unsigned char>> Base64Decode(const std::string& AText)
{
  if (AText.empty() || AText.size() % 4 != 0)
    return std::nullopt;
  std::vector<unsigned char> result(AText.size() / 4 * 3);
  const int n = EVP_DecodeBlock(result.data(), reinterpret_cast<const unsigned char*>(AText.data()),
                                static_cast<int>(AText.size()));
  if (n < 0)
    return std::nullopt;
  // EVP_DecodeBlock counts the padding as zero bytes.
  std::size_t padding = 0;
  if (AText.back() == '=')
    padding = AText[AText.size() - 2] == '=' ? 2 : 1;
  // A blob of 32 bytes comes back from its 44 characters as 33 decoded bytes, less one for the
  // single padding sign.
  result.resize(static_cast<std::size_t>(n) - padding);
  return result;
}

const unsigned char* MarkerAAD() { return reinterpret_cast<const unsigned char*>(ProtectedPasswordMarker); }
int MarkerAADSize() { return static_cast<int>(std::char_traits<char>::length(ProtectedPasswordMarker)); }

// Splits the blob into 12 bytes of nonce, the cipher text and 16 bytes of tag, and gives the plain
// text only when the tag fits. A blob of 32 bytes thus holds a password of 4 bytes.
std::optional<std::string> Decipher(const std::vector<unsigned char>& ABlob, const TCredentialKey& AKey)
{
  // Checked first, because cipherSize would go below zero for a shorter blob.
  if (ABlob.size() < NonceSize + TagSize)
    return std::nullopt;
  const unsigned char* nonce = ABlob.data();
  const unsigned char* cipher = nonce + NonceSize;
  const int cipherSize = static_cast<int>(ABlob.size() - NonceSize - TagSize);
  std::vector<unsigned char> tag(cipher + cipherSize, cipher + cipherSize + TagSize);

  TCipherContext ctx;
  std::string plain(static_cast<std::size_t>(cipherSize) + 16, '\0');
  int len = 0;
  int total = 0;
  // The order matters to the cipher interface: nonce length before key and nonce, authenticated
  // data before cipher text, tag before the final call, which does the check. The comma expression
  // keeps the first length, since the final call overwrites len.
  const bool ok =
    ctx.Ctx && EVP_DecryptInit_ex(ctx.Ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
    EVP_CIPHER_CTX_ctrl(ctx.Ctx, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(NonceSize), nullptr) == 1 &&
    EVP_DecryptInit_ex(ctx.Ctx, nullptr, nullptr, AKey.Bytes.data(), nonce) == 1 &&
    EVP_DecryptUpdate(ctx.Ctx, nullptr, &len, MarkerAAD(), MarkerAADSize()) == 1 &&
    EVP_DecryptUpdate(ctx.Ctx, reinterpret_cast<unsigned char*>(plain.data()), &len, cipher, cipherSize) == 1 &&
    (total = len, true) &&
    EVP_CIPHER_CTX_ctrl(ctx.Ctx, EVP_CTRL_GCM_SET_TAG, static_cast<int>(TagSize), tag.data()) == 1 &&
    EVP_DecryptFinal_ex(ctx.Ctx, reinterpret_cast<unsigned char*>(plain.data()) + total, &len) == 1;
  if (!ok) {
    // GCM writes plain text before the tag has been checked, so a refused result is wiped and not
    // merely dropped.
    OPENSSL_cleanse(plain.data(), plain.size());
    return std::nullopt;
  }
  plain.resize(static_cast<std::size_t>(total + len));
  return plain;
}

}  // namespace

std::string CredentialKeyFile()
{
  // No config folder at all would leave a relative name, that is a key file in whatever folder the
  // program runs in: then there is no key file.
  const std::string folder = KeyFolder();
  return folder.empty() || folder.front() != PathDelim ? std::string() : folder + CredentialKeyFileName;
}

std::string ProtectPassword(const std::string& APassword)
{
  if (APassword.empty())
    return APassword;
  const std::string keyFile = CredentialKeyFile();
  TCredentialKey key;
  if (!ReadKeyFile(keyFile, key) && !CreateKeyFile(keyFile, key))
    throw EPasswordProtection("Cannot read or create the key file for stored passwords: " + keyFile);

  std::vector<unsigned char> blob(NonceSize + APassword.size() + TagSize);
  unsigned char* nonce = blob.data();
  unsigned char* cipher = nonce + NonceSize;
  // A new nonce for each call, because GCM loses its protection when one is used twice under the
  // same key. The same password therefore gives a different stored value each time.
  if (RAND_bytes(nonce, static_cast<int>(NonceSize)) != 1)
    throw EPasswordProtection("No random numbers for protecting a stored password");

  TCipherContext ctx;
  int len = 0;
  int total = 0;
  // Cipher text and tag are written straight into the blob behind the nonce; GCM does not pad, so
  // the cipher text is as long as the password.
  const bool ok =
    ctx.Ctx && EVP_EncryptInit_ex(ctx.Ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
    EVP_CIPHER_CTX_ctrl(ctx.Ctx, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(NonceSize), nullptr) == 1 &&
    EVP_EncryptInit_ex(ctx.Ctx, nullptr, nullptr, key.Bytes.data(), nonce) == 1 &&
    EVP_EncryptUpdate(ctx.Ctx, nullptr, &len, MarkerAAD(), MarkerAADSize()) == 1 &&
    EVP_EncryptUpdate(ctx.Ctx, cipher, &len, reinterpret_cast<const unsigned char*>(APassword.data()),
                      static_cast<int>(APassword.size())) == 1 &&
    (total = len, true) && EVP_EncryptFinal_ex(ctx.Ctx, cipher + total, &len) == 1 &&
    EVP_CIPHER_CTX_ctrl(ctx.Ctx, EVP_CTRL_GCM_GET_TAG, static_cast<int>(TagSize), cipher + total + len) == 1;
  if (!ok)
    throw EPasswordProtection("Protecting a stored password failed");
  return ProtectedPasswordMarker + Base64Encode(blob);
}

std::string UnprotectPassword(const std::string& AStoredValue)
{
  const std::string marker = ProtectedPasswordMarker;
  // A value shorter than the marker compares unequal too and is returned as it is.
  if (AStoredValue.compare(0, marker.size(), marker) != 0)
    return AStoredValue;
  try {
    const auto blob = Base64Decode(AStoredValue.substr(marker.size()));
    TCredentialKey key;
    if (!blob || !ReadKeyFile(CredentialKeyFile(), key))
      return std::string();
    return Decipher(*blob, key).value_or(std::string());
  } catch (const std::exception&) {
    return std::string();
  }
}

// --- TUserNameAndPassword -------------------------------------------------------------------------

TUserNameAndPassword::TUserNameAndPassword(const std::string& AUserName, const std::string& APassword)
  : FUserName(AUserName), FPassword(APassword)
{}

std::unique_ptr<TUserNameAndPassword> TUserNameAndPassword::Create(const std::string& AUserName,
                                                                   const std::string& APassword)
{
  return std::make_unique<TUserNameAndPassword>(AUserName, APassword);
}

void TUserNameAndPassword::Assign(const TUserNameAndPassword& AUaP)
{
  FUserName = AUaP.FUserName;
  FPassword = AUaP.FPassword;
}

std::unique_ptr<TUserNameAndPassword> TUserNameAndPassword::CreateCopy() const
{
  auto result = Create(std::string(), std::string());
  result->Assign(*this);
  return result;
}

bool TUserNameAndPassword::Valid(const std::string& AUserName, const std::string& APassword) const
{
  return SameText(AUserName, FUserName) && SameText(APassword, FPassword);
}

void TUserNameAndPassword::SaveToStorage(TDataStorage& AStorage, const std::string& Section,
                                         const std::string& Key) const
{
  AStorage.WriteString(Section, Key + "UserName", FUserName);
  AStorage.WriteString(Section, Key + "Password", ProtectPassword(FPassword));
}

void TUserNameAndPassword::LoadFromStorage(const TDataStorage& AStorage, const std::string& Section,
                                           const std::string& Key)
{
  FUserName = AStorage.ReadString(Section, Key + "UserName", "");
  FPassword = UnprotectPassword(AStorage.ReadString(Section, Key + "Password", ""));
}

// --- TUserNameAndPasswordList ---------------------------------------------------------------------

TUserNameAndPassword& TUserNameAndPasswordList::Items(int Index) const
{
  if (Index < 0 || Index >= Count())
    throw std::out_of_range("Credentials list index out of range");
  return *FItems[static_cast<std::size_t>(Index)];
}

int TUserNameAndPasswordList::Add(std::unique_ptr<TUserNameAndPassword> AItem)
{
  FItems.push_back(std::move(AItem));
  return Count() - 1;
}

int TUserNameAndPasswordList::Add(const std::string& AUserName, const std::string& APassword)
{
  return Add(TUserNameAndPassword::Create(AUserName, APassword));
}

void TUserNameAndPasswordList::Delete(int Index)
{
  // Called only for its range check, since erase has none.
  Items(Index);
  FItems.erase(FItems.begin() + Index);
}

void TUserNameAndPasswordList::Assign(const TUserNameAndPasswordList& AList)
{
  // Clear would empty the source as well when a list is assigned to itself.
  if (&AList == this)
    return;
  Clear();
  for (const auto& item : AList.FItems)
    Add(item->CreateCopy());
}

bool TUserNameAndPasswordList::Valid(const std::string& AUserName, const std::string& APassword) const
{
  for (const auto& item : FItems)
    if (item->Valid(AUserName, APassword))
      return true;
  return false;
}

bool TUserNameAndPasswordList::Valid(const TUserNameAndPasswordList& AList) const
{
  // Each entry here is tried against the whole of AList; an empty list on either side gives false.
  for (const auto& item : FItems)
    if (AList.Valid(item->UserName(), item->Password()))
      return true;
  return false;
}

int TUserNameAndPasswordList::IndexOfUser(const std::string& AUser) const
{
  for (int i = 0; i < Count(); ++i)
    if (SameText(FItems[static_cast<std::size_t>(i)]->UserName(), AUser))
      return i;
  return -1;
}

void TUserNameAndPasswordList::SaveToStorage(TDataStorage& AStorage, const std::string& Section,
                                             const std::string& Key) const
{
  AStorage.WriteInteger(Section, Key + "Count", Count());
  for (int i = 0; i < Count(); ++i)
    FItems[static_cast<std::size_t>(i)]->SaveToStorage(AStorage, Section, "UaP_" + std::to_string(i) + "_");
}

void TUserNameAndPasswordList::LoadFromStorage(const TDataStorage& AStorage, const std::string& Section,
                                               const std::string& Key)
{
  Clear();
  const int count = AStorage.ReadListCount(Section, Key + "Count");
  for (int i = 0; i < count; ++i) {
    auto item = TUserNameAndPassword::Create(std::string(), std::string());
    item->LoadFromStorage(AStorage, Section, "UaP_" + std::to_string(i) + "_");
    Add(std::move(item));
  }
}

}  // namespace trellisor
