#pragma once
// The info code of a catalogue product: who may see it (access levels, named customers), where it may
// be offered (regions, countries), its status, its build-in design and where it is sold; and the check
// whether a product is visible to a viewer.

#include "foundation/components/IntegerList.h"
#include "foundation/components/SharedText.h"
#include "foundation/system/MadeOnUse.h"
#include "platform/StringList.h"

#include <cstdint>
#include <memory>
#include <string>

namespace trellisor {

class TDataStorage;
class TUserNameAndPasswordList;

// Held in one byte: the info-code text may carry a number above the last member, which then passes
// every status filter.
enum TProductStatus : std::uint8_t
{
  psActive,
  psDiscontinued,
  psSample,
  psOnRequest,
  psCompetitor
};
enum TBuildInDesign : std::uint8_t
{
  bidNotRelevant,
  bidStraightWay,
  bidAngleWay,
  bid3Way,
  bid4Way
};

// The program's setting, off: when on, every product counts as accessible whatever its access levels
// and credentials. A checker starts from it (the compressor catalogue's password check too) and may be
// given another.
inline constexpr bool GrantAllAccess = false;

// Access level 0 opens a product to all users, 99 to the named customers only.
inline constexpr int AllUsersAccessLevel = 0;
inline constexpr int NamedCustomersAccessLevel = 99;
// Region 0 is every region, 99 the named countries only.
inline constexpr int AllRegions = 0;
inline constexpr int NamedCountriesRegion = 99;

class TUserAccesLevelList : public TIntegerList
{
public:
  // True when the list is empty or holds access level 0.
  bool AllUsersIncluded() const;
};

// The seven-field text "levels - customers - regions - countries - status - design - sales countries",
// for example 0 - "" - 0 - "" - 0 - 0 - "".
class TInfoCode
{
public:
  TInfoCode();

  // Copies the text with what parsing made of it, and the status and design, which parsing leaves
  // alone when the text does not carry them.
  void Assign(const TInfoCode& AInfoCode);
  void SaveToStorage(TDataStorage& AStorage, const std::string& Section, const std::string& Key) const;
  // A stored "," counts as ";" (older catalogues wrote the lists with commas). Never raises: the
  // text is parsed as SetInfoCodeStr parses it, skipping what it cannot use.
  void LoadFromStorage(const TDataStorage& AStorage, const std::string& Section, const std::string& Key);

  // Entries "user:password". The passwords are catalogue data: never log, show or write them into
  // a debug text.
  const TStringList& SpecificCustomers() const { return TextListsOrNone().SpecificCustomers; }
  const TUserAccesLevelList& UserAccessLevels() const { return ParsedOrNone().UserAccessLevels; }
  const TIntegerList& Regions() const { return ParsedOrNone().Regions; }
  // Country abbreviations for region 99.
  const TStringList& SpecificCountries() const { return TextListsOrNone().SpecificCountries; }
  // Abbreviations of the countries in which the product is sold.
  const TStringList& SalesData() const { return TextListsOrNone().SalesData; }
  TProductStatus ProductStatus() const { return FProductStatus; }
  void SetProductStatus(TProductStatus Value) { FProductStatus = Value; }
  TBuildInDesign BuildInDesign() const { return FBuildInDesign; }
  void SetBuildInDesign(TBuildInDesign Value) { FBuildInDesign = Value; }
  std::string InfoCodeStr() const { return GetInfoCodeStr(); }
  std::string GetInfoCodeStr() const { return ParsedOrNone().Text; }
  // Stores the text and parses it. Parsing never fails: a missing "-" ends it, and pieces that are
  // not integers are skipped. Status and design keep their values when the text does not set them.
  void SetInfoCodeStr(const std::string& Value);

private:
  // The text fields of a product restricted to named customers or countries. Most products are open
  // to everybody everywhere and hold none of them: the lists are made when a text names something.
  struct TTextLists
  {
    TTextLists();
    TStringList SpecificCustomers;
    TStringList SpecificCountries;
    TStringList SalesData;
  };
  // A text and what parsing made of it. A catalogue's products carry a handful of texts: the
  // products of one text share one (SharedText.h). Status and design are kept where the text sets
  // them; the code's own may be set apart from the text.
  struct TParsed
  {
    std::string Text;
    TUserAccesLevelList UserAccessLevels;
    TIntegerList Regions;
    TMadeOnUse<TTextLists> TextLists;
    bool SetsProductStatus = false;
    bool SetsBuildInDesign = false;
    TProductStatus ProductStatus = psActive;
    TBuildInDesign BuildInDesign = bidNotRelevant;
  };
  static const std::string& TextOf(const TParsed& AParsed) { return AParsed.Text; }
  static TShared<TParsed> Parse(std::string_view AText);
  // A text field: one enclosing pair of double quotes dropped, the rest split at ";" with the entries
  // left as they are.
  static void SetTextField(TParsed& AParsed, std::string AField, TStringList TTextLists::*List);
  const TParsed& ParsedOrNone() const;
  const TTextLists& TextListsOrNone() const;

  TShared<TParsed> FParsed;
  TProductStatus FProductStatus = psActive;
  TBuildInDesign FBuildInDesign = bidNotRelevant;
};

// The viewer's settings and the visibility check.
class TInfoCodeChecker
{
public:
  bool ValidInfoCode(const TInfoCode& ACode) const;
  bool ValidAccessLevel(const TUserAccesLevelList& AccessLevels, const TStringList& SpecificCustomers,
                        const TUserNameAndPasswordList* AUserNameAndPasswords) const;
  // False without a credentials list; user name and password are compared ignoring letter case.
  bool ValidProductPassword(const std::string& AProductUserName, const std::string& AProductPassword,
                            const TUserNameAndPasswordList* AUserNameAndPasswords) const;
  bool ValidSalesData(const TInfoCode& ACode) const;

  bool IncludeOnRequest() const { return FIncludeOnRequest; }
  void SetIncludeOnRequest(bool Value) { FIncludeOnRequest = Value; }
  bool IncludeCompetitor() const { return FIncludeCompetitor; }
  void SetIncludeCompetitor(bool Value) { FIncludeCompetitor = Value; }
  bool IncludeDiscontinued() const { return FIncludeDiscontinued; }
  void SetIncludeDiscontinued(bool Value) { FIncludeDiscontinued = Value; }
  bool IncludeSamples() const { return FIncludeSamples; }
  void SetIncludeSamples(bool Value) { FIncludeSamples = Value; }
  bool CheckAccessLevel() const { return FCheckAccessLevel; }
  void SetCheckAccessLevel(bool Value) { FCheckAccessLevel = Value; }
  bool CheckCountryAndRegion() const { return FCheckCountryAndRegion; }
  void SetCheckCountryAndRegion(bool Value) { FCheckCountryAndRegion = Value; }
  // Every access level passes; the status, region and sales filters still hold.
  bool GrantAllAccess() const { return FGrantAllAccess; }
  void SetGrantAllAccess(bool Value) { FGrantAllAccess = Value; }
  int RegionNumAC() const { return FRegionNumAC; }
  void SetRegionNumAC(int Value) { FRegionNumAC = Value; }
  const std::string& CountryISO639Abbreviated() const { return FCountryISO639Abbreviated; }
  void SetCountryISO639Abbreviated(const std::string& Value) { FCountryISO639Abbreviated = Value; }
  // Not owned; may be null.
  const TUserNameAndPasswordList* UserNameAndPasswords() const { return FUserNameAndPasswords; }
  void SetUserNameAndPasswords(const TUserNameAndPasswordList* Value) { FUserNameAndPasswords = Value; }

private:
  bool FIncludeOnRequest = false;
  bool FIncludeCompetitor = false;
  bool FIncludeDiscontinued = false;
  bool FIncludeSamples = false;
  bool FCheckAccessLevel = false;
  bool FCheckCountryAndRegion = false;
  bool FGrantAllAccess = trellisor::GrantAllAccess;
  int FRegionNumAC = 0;
  std::string FCountryISO639Abbreviated;
  const TUserNameAndPasswordList* FUserNameAndPasswords = nullptr;
};

}  // namespace trellisor
