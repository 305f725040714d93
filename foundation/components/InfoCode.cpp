/*
 * Turns the "-"-separated info code of a product into lists, a status and a design, and decides
 * from them whether a viewer may see the product. Setting or loading a text looks up a parsed
 * record by that text and parses it when none is found; the getters then read that record, or an
 * empty one when no text is set. Status and design live in the code object itself, since they can
 * change without the text. The checker tests status first, then access level, then region, and the
 * last two only when switched on.
 */
#include "foundation/components/InfoCode.h"

#include "foundation/database/AccessCredentials.h"
#include "foundation/components/CommonTypes.h"
#include "foundation/storage/DataStorage.h"
#include "platform/NumberText.h"
#include "platform/TextCase.h"

namespace trellisor {

namespace {

// The two texts of a product open to everybody everywhere; matched exactly, blanks included.
const char* const DefaultInfoCode7 = "0 - \"\" - 0 - \"\" - 0 - 0 - \"\"";
const char* const DefaultInfoCode6 = "0 - \"\" - 0 - \"\" - 0 - 0";
const int InfoCodeFieldCount = 7;

// The integers of a ";"-separated field; pieces that are not integers are skipped.
template <class TList>
void AddIntegers(const std::string& AField, TList& AList)
{
  const auto pieces = CreateDelimitedList(';', true);
  pieces->SetDelimitedText(AField);
  for (const std::string& piece : *pieces)
    if (int value; TryStrToInt(Trim(piece), value))
      AList.Add(value);
}

}  // namespace

bool TUserAccesLevelList::AllUsersIncluded() const { return Count() == 0 || Contains(AllUsersAccessLevel); }

// --- TInfoCode -----------------------------------------------------------------------------------

TInfoCode::TInfoCode() = default;

TInfoCode::TTextLists::TTextLists()
{
  for (TStringList* list : {&SpecificCustomers, &SpecificCountries, &SalesData}) {
    list->SetDelimiter(';');
    list->SetStrictDelimiter(true);
  }
}

const TInfoCode::TParsed& TInfoCode::ParsedOrNone() const
{
  // One immutable empty record serves every code without a text, so the getters can return
  // references without a null test.
  static const TParsed None;
  return FParsed ? *FParsed.Get() : None;
}

const TInfoCode::TTextLists& TInfoCode::TextListsOrNone() const { return ParsedOrNone().TextLists.Get(); }

void TInfoCode::SetTextField(TParsed& AParsed, std::string AField, TStringList TTextLists::*List)
{
  // The quotes must go before the split, or they would stick to the first and last entries:
  // "DE;AT" in quotes becomes DE and AT.
  if (!AField.empty() && AField.front() == '"')
    AField.erase(0, 1);
  if (!AField.empty() && AField.back() == '"')
    AField.pop_back();
  // Leaving here keeps Use() from creating the lists for a field that names nothing.
  const std::string text = Trim(AField);
  if (text.empty())
    return;
  (AParsed.TextLists.Use().*List).SetDelimitedText(text);
}

void TInfoCode::Assign(const TInfoCode& AInfoCode)
{
  // The parsed record is shared, not parsed again. Status and design are copied on their own
  // because a setter may have moved them away from what the text says.
  FParsed = AInfoCode.FParsed;
  FProductStatus = AInfoCode.FProductStatus;
  FBuildInDesign = AInfoCode.FBuildInDesign;
}

void TInfoCode::SaveToStorage(TDataStorage& AStorage, const std::string& Section, const std::string& Key) const
{
  AStorage.WriteString(Section, Key + "InfoCode", ParsedOrNone().Text);
}

void TInfoCode::LoadFromStorage(const TDataStorage& AStorage, const std::string& Section, const std::string& Key)
{
  SetInfoCodeStr(StringReplace(AStorage.ReadString(Section, Key + "InfoCode", ""), ",", ";", rfReplaceAll));
}

void TInfoCode::SetInfoCodeStr(const std::string& Value)
{
  using TRecentInfoCodes = TRecentlyMade<TParsed, 64, TextOf>;
  // The record may serve many codes, so Parse depends on the text alone, and whatever is specific
  // to this code is applied to its own members below.
  FParsed = Value.empty() ? TShared<TParsed>() : TRecentInfoCodes::Find(Value, Parse);
  const TParsed& Parsed = ParsedOrNone();
  if (Parsed.SetsProductStatus)
    FProductStatus = Parsed.ProductStatus;
  if (Parsed.SetsBuildInDesign)
    FBuildInDesign = Parsed.BuildInDesign;
}

TShared<TInfoCode::TParsed> TInfoCode::Parse(std::string_view AText)
{
  TParsed Parsed;
  Parsed.Text = AText;
  // These texts need no lists: the checker treats empty levels and regions like level 0 and region
  // 0.
  if (Parsed.Text == DefaultInfoCode7 || Parsed.Text == DefaultInfoCode6)
    return TShared<TParsed>::Make(std::move(Parsed));

  std::string rest = Parsed.Text;
  // Each of the first six fields counts only when a "-" follows it. A text ending after its fifth
  // field without one therefore leaves the status unset, while the fields before it are kept.
  for (int field = 1; field < InfoCodeFieldCount; ++field) {
    const std::size_t separator = rest.find('-');
    if (separator == std::string::npos)
      return TShared<TParsed>::Make(std::move(Parsed));
    const std::string text = Trim(std::string_view(rest).substr(0, separator));
    rest.erase(0, separator + 1);
    switch (field) {
      case 1: AddIntegers(text, Parsed.UserAccessLevels); break;
      case 2: SetTextField(Parsed, text, &TTextLists::SpecificCustomers); break;
      case 3: AddIntegers(text, Parsed.Regions); break;
      case 4: SetTextField(Parsed, text, &TTextLists::SpecificCountries); break;
      default: {
        TIntegerList numbers;
        AddIntegers(text, numbers);
        // Without an integer the flag stays off and the code keeps its present value. Only the
        // first integer counts, cut to its low 8 bits: 258 becomes 2, which is psSample as a
        // status.
        if (numbers.Count() > 0) {
          // Stored as one byte, as the catalogue's own reader does.
          const auto byte = static_cast<std::uint8_t>(numbers.Items(0));
          if (field == 5) {
            Parsed.SetsProductStatus = true;
            Parsed.ProductStatus = static_cast<TProductStatus>(byte);
          } else {
            Parsed.SetsBuildInDesign = true;
            Parsed.BuildInDesign = static_cast<TBuildInDesign>(byte);
          }
        }
      }
    }
  }
  // The sales countries run to the end of the text; a further "-" belongs to them.
  if (const std::string salesText = Trim(rest); !salesText.empty())
    SetTextField(Parsed, salesText, &TTextLists::SalesData);
  return TShared<TParsed>::Make(std::move(Parsed));
}

// --- TInfoCodeChecker ----------------------------------------------------------------------------

bool TInfoCodeChecker::ValidInfoCode(const TInfoCode& ACode) const
{
  // The status can only reject. A status that passes still has to get through the access and
  // region checks below.
  switch (ACode.ProductStatus()) {
    case psDiscontinued:
      if (!FIncludeDiscontinued)
        return false;
      break;
    case psSample:
      if (!FIncludeSamples)
        return false;
      break;
    case psOnRequest:
      if (!FIncludeOnRequest)
        return false;
      break;
    case psCompetitor:
      if (!FIncludeCompetitor)
        return false;
      break;
    default: break;
  }
  if (FCheckAccessLevel &&
      !ValidAccessLevel(ACode.UserAccessLevels(), ACode.SpecificCustomers(), FUserNameAndPasswords))
    return false;
  // An empty region list means no restriction, so the product passes.
  if (FCheckCountryAndRegion && ACode.Regions().Count() > 0) {
    const TIntegerList& regions = ACode.Regions();
    // A listed viewer region passes before the countries are looked at. With regions 3;99 and
    // country AT, a viewer in region 3 passes from any country, while one in region 5 passes only
    // with AT.
    if (regions.Contains(AllRegions) || regions.Contains(FRegionNumAC))
      return true;
    if (regions.Contains(NamedCountriesRegion))
      return ACode.SpecificCountries().IndexOf(FCountryISO639Abbreviated) >= 0;
    return false;
  }
  return true;
}

bool TInfoCodeChecker::ValidAccessLevel(const TUserAccesLevelList& AccessLevels, const TStringList& SpecificCustomers,
                                        const TUserNameAndPasswordList* AUserNameAndPasswords) const
{
  if (FGrantAllAccess || AccessLevels.Count() == 0)
    return true;
  if (AccessLevels.Contains(NamedCustomersAccessLevel) && AUserNameAndPasswords) {
    const auto parts = CreateDelimitedList(':', true);
    for (const std::string& customer : SpecificCustomers) {
      parts->SetDelimitedText(customer);
      // An entry counts only when it splits into exactly two pieces at ":"; blanks around either
      // piece are ignored.
      if (parts->Count() == 2 && ValidProductPassword(Trim((*parts)[0]), Trim((*parts)[1]), AUserNameAndPasswords))
        return true;
    }
  }
  // Reached also when no named customer matched, so levels 0;99 still admit everybody, while 99
  // alone refuses.
  return AccessLevels.Contains(AllUsersAccessLevel);
}

bool TInfoCodeChecker::ValidProductPassword(const std::string& AProductUserName, const std::string& AProductPassword,
                                            const TUserNameAndPasswordList* AUserNameAndPasswords) const
{
  return AUserNameAndPasswords && AUserNameAndPasswords->Valid(AProductUserName, AProductPassword);
}

// ValidInfoCode does not call this, so a caller that cares about sales countries must ask
// separately. Unlike the region check, an empty list here gives false.
bool TInfoCodeChecker::ValidSalesData(const TInfoCode& ACode) const
{
  return ACode.SalesData().IndexOf(FCountryISO639Abbreviated) >= 0;
}

}  // namespace trellisor
