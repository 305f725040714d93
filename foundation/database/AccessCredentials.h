#pragma once
// The viewer's customer credentials, matched against the named-customer entries of product info codes.

#include "platform/Error.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace trellisor {

class TDataStorage;

// Raised when a password cannot be protected for storing (no per-user key can be had); the password
// is then not written at all rather than written in the clear.
class EPasswordProtection : public ETrellisorError
{
public:
  using ETrellisorError::ETrellisorError;
};

// Stored passwords are enciphered with AES-256-GCM under a random key kept in a file of the user's
// own (mode 0600) in the per-user config folder, "Norvelt/Frigonta2/CredentialKey". A protected value
// is ProtectedPasswordMarker followed by base64 of nonce, cipher text and tag; a stored value without
// the marker is a password written before protection existed and is taken as it is.
inline constexpr const char* ProtectedPasswordMarker = "{AES-GCM}";
inline constexpr const char* CredentialKeyFileName = "CredentialKey";

// The key file's full name for the current user; empty when the user has no config folder.
std::string CredentialKeyFile();
// The protected form of APassword; the empty password stays empty. Raises EPasswordProtection when
// no key file can be read or created.
std::string ProtectPassword(const std::string& APassword);
// The password behind a stored value. A value with the marker that cannot be deciphered (tampered,
// written by another user, key file gone) gives the empty password; this never raises.
std::string UnprotectPassword(const std::string& AStoredValue);

class TUserNameAndPassword
{
public:
  TUserNameAndPassword(const std::string& AUserName, const std::string& APassword);
  static std::unique_ptr<TUserNameAndPassword> Create(const std::string& AUserName, const std::string& APassword);

  void Assign(const TUserNameAndPassword& AUaP);
  std::unique_ptr<TUserNameAndPassword> CreateCopy() const;
  // Both compared without regard to ASCII letter case; nothing is trimmed.
  bool Valid(const std::string& AUserName, const std::string& APassword) const;
  void SaveToStorage(TDataStorage& AStorage, const std::string& Section, const std::string& Key) const;
  // Never raises: a password that cannot be deciphered loads empty (UnprotectPassword).
  void LoadFromStorage(const TDataStorage& AStorage, const std::string& Section, const std::string& Key);

  const std::string& UserName() const { return FUserName; }
  void SetUserName(const std::string& Value) { FUserName = Value; }
  // Never log, show or write this anywhere but through SaveToStorage.
  const std::string& Password() const { return FPassword; }
  void SetPassword(const std::string& Value) { FPassword = Value; }

private:
  std::string FUserName;
  std::string FPassword;
};

class TUserNameAndPasswordList
{
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises std::out_of_range for an Index outside the list.
  TUserNameAndPassword& Items(int Index) const;
  int Add(std::unique_ptr<TUserNameAndPassword> AItem);
  int Add(const std::string& AUserName, const std::string& APassword);
  void Delete(int Index);
  void Clear() { FItems.clear(); }

  void Assign(const TUserNameAndPasswordList& AList);
  bool Valid(const std::string& AUserName, const std::string& APassword) const;
  // True when some entry of this list, taken in order, is valid in AList.
  bool Valid(const TUserNameAndPasswordList& AList) const;
  int IndexOfUser(const std::string& AUser) const;
  // Entry keys carry no list prefix ("UaP_" + i + "_"), so two lists saved into one section share them.
  void SaveToStorage(TDataStorage& AStorage, const std::string& Section, const std::string& Key) const;
  // Replaces the entries. Never raises; a damaged count is held to the items of the section.
  void LoadFromStorage(const TDataStorage& AStorage, const std::string& Section, const std::string& Key);

private:
  std::vector<std::unique_ptr<TUserNameAndPassword>> FItems;
};

}  // namespace trellisor
