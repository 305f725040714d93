#pragma once
// Product ranges of condensing units with their versions, and the user credentials under which each
// version may be shown. Passwords held here are catalogue data: never log, show or store them.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace trellisor {

class TStringList;

// Decides whether a credential (user name, password) is acceptable to the caller.
using TProductValidationFunc = std::function<bool(const std::string& AUserName, const std::string& APassword)>;

class TProductVersion
{
public:
  TProductVersion() = default;
  TProductVersion(const TProductVersion&) = delete;
  TProductVersion& operator=(const TProductVersion&) = delete;

  // An empty user name opens the version to everybody; otherwise the pair is added unless the user
  // is there already (the first password stays).
  void AddUserID(const std::string& AUserName, const std::string& APassword);
  // True for a version open to everybody, else when ValidationFunc accepts one of its credentials.
  bool ValidVersion(const TProductValidationFunc& ValidationFunc) const;

  const std::string& Version() const { return FVersion; }
  void SetVersion(const std::string& Value) { FVersion = Value; }
  // User name to password; user names compare exactly.
  const std::map<std::string, std::string>& UserID() const { return FUserID; }
  bool NoIDRequired() const { return FNoIDRequired; }
  void SetNoIDRequired(bool Value) { FNoIDRequired = Value; }

private:
  std::string FVersion;
  std::map<std::string, std::string> FUserID;
  bool FNoIDRequired = false;
};

// Owns its versions.
class TProductVersionList
{
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises std::out_of_range outside 0..Count-1.
  TProductVersion& Items(int Index) const;
  // Letter case ignored; -1 when absent.
  int IndexOfVersion(const std::string& AVersion) const;
  // Files the credential with the version, appending the version when it is new; answers its index.
  int Add(const std::string& AVersion, const std::string& AUserName, const std::string& APassword);
  // By version text, letter case ignored.
  void SortVersions();

private:
  std::vector<std::unique_ptr<TProductVersion>> FItems;
};

class TProductRange
{
public:
  TProductRange() = default;
  TProductRange(const TProductRange&) = delete;
  TProductRange& operator=(const TProductRange&) = delete;

  // Raises std::out_of_range outside the versions.
  const std::string& GetVersion(int Index) const { return FVersions.Items(Index).Version(); }
  bool ValidVersion(int Index, const TProductValidationFunc& ValidationFunc) const
  {
    return FVersions.Items(Index).ValidVersion(ValidationFunc);
  }
  // Appends the text of every valid version, in list order.
  void FillValidVersions(TStringList& AList, const TProductValidationFunc& ValidationFunc) const;

  const std::string& Range() const { return FRange; }
  void SetRange(const std::string& Value) { FRange = Value; }
  TProductVersionList& Versions() { return FVersions; }
  const TProductVersionList& Versions() const { return FVersions; }
  int SortOrder() const { return FSortOrder; }
  void SetSortOrder(int Value) { FSortOrder = Value; }
  int VersionCount() const { return FVersions.Count(); }

private:
  std::string FRange;
  TProductVersionList FVersions;
  int FSortOrder = 0;
};

// Owns its ranges.
class TProductRangeList
{
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises std::out_of_range outside 0..Count-1.
  TProductRange& Items(int Index) const;
  int Add(std::unique_ptr<TProductRange> ARange);
  void Clear() { FItems.clear(); }
  // Letter case ignored; -1 when absent.
  int IndexOfRange(const std::string& ARange) const;
  // Files the version and credential with the range, appending the range when it is new; answers
  // the range's index at that moment.
  int Add(const std::string& ARange, const std::string& AVersion, const std::string& AUserName,
          const std::string& APassword);
  // By sort order, then by the length of the range name; then each range's versions.
  void SortRange();

private:
  std::vector<std::unique_ptr<TProductRange>> FItems;
};

}  // namespace trellisor
