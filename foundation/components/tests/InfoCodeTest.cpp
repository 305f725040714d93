/*
 * Tests the info code, a text of up to seven fields separated by hyphens, and the checker that
 * decides from it whether a product may be shown. The first tests parse texts and look at the
 * resulting lists, status and design, including malformed input, assignment and storage. A table
 * of cases then sets up a checker with the viewer's flags, region, country and credentials and
 * compares its verdict. The last tests call the checker's narrower methods directly.
 */
#include "foundation/components/InfoCode.h"

#include "foundation/database/AccessCredentials.h"
#include "foundation/storage/DataStorage.h"

#include <gtest/gtest.h>

#include <vector>

namespace trellisor {

namespace {

// Seven fields in order: access levels, customers, regions, countries, status, design and sales
// countries. The six-field form below lacks the last one.
const char* const Default7 = "0 - \"\" - 0 - \"\" - 0 - 0 - \"\"";
const char* const Default6 = "0 - \"\" - 0 - \"\" - 0 - 0";

// Copies the list into a vector, which can be compared with a literal in one expectation that also
// covers order and length.
std::vector<int> Numbers(const TIntegerList& AList) { return std::vector<int>(AList.begin(), AList.end()); }
std::vector<std::string> Strings(const TStringList& AList)
{
  return std::vector<std::string>(AList.begin(), AList.end());
}

// Parses into a fresh object, so status and design hold their initial values wherever the text
// does not set them.
TInfoCode Parsed(const std::string& AText)
{
  TInfoCode code;
  code.SetInfoCodeStr(AText);
  return code;
}

TEST(InfoCode, DefaultTextsLeaveEveryListEmpty)
{
  for (const char* text : {Default7, Default6}) {
    TInfoCode code;
    // Set to something other than the status 0 in the text, so that a reset would show.
    code.SetProductStatus(psDiscontinued);
    code.SetInfoCodeStr(text);
    EXPECT_EQ(code.UserAccessLevels().Count(), 0) << text;
    // An empty level list means that nobody is shut out, the same as a list containing level 0.
    EXPECT_TRUE(code.UserAccessLevels().AllUsersIncluded());
    EXPECT_EQ(code.SpecificCustomers().Count(), 0);
    EXPECT_EQ(code.Regions().Count(), 0);
    EXPECT_EQ(code.SpecificCountries().Count(), 0);
    EXPECT_EQ(code.SalesData().Count(), 0);
    EXPECT_EQ(code.ProductStatus(), psDiscontinued);  // the status is not reset
    EXPECT_EQ(code.InfoCodeStr(), text);
  }
}

// Most products are open to everybody: their lists are made only when a text names something, and
// a text naming nothing empties what an earlier text named.
TEST(InfoCode, ADefaultTextAfterARestrictedOneEmptiesTheLists)
{
  TInfoCode code;
  code.SetInfoCodeStr("99 - \"Kunde:pw\" - 99 - \"DE;AT\" - 0 - 0 - \"FR\"");
  ASSERT_EQ(code.SpecificCustomers().Count(), 1);
  ASSERT_EQ(code.SpecificCountries().Count(), 2);
  ASSERT_EQ(code.SalesData().Count(), 1);
  code.SetInfoCodeStr(Default7);
  EXPECT_EQ(code.SpecificCustomers().Count(), 0);
  EXPECT_EQ(code.SpecificCountries().Count(), 0);
  EXPECT_EQ(code.SalesData().Count(), 0);
  // Names countries alone. The customer and sales lists must stay empty, which shows that the
  // entries of the first text do not come back.
  code.SetInfoCodeStr("0 - \"\" - 99 - \"SE\" - 0 - 0 - \"\"");
  EXPECT_EQ(code.SpecificCustomers().Count(), 0);
  EXPECT_EQ(code.SpecificCountries().DelimitedText(), "SE");
  EXPECT_EQ(code.SalesData().Count(), 0);
}

// Status 1 is psDiscontinued and design 2 is bidAngleWay. The level list 2;99 contains no 0, so it
// does not include all users.
TEST(InfoCode, ParsesAllSevenFields)
{
  const TInfoCode code = Parsed("2;99 - \"acme:Secret1;bolt:pw2\" - 3 - \"\" - 1 - 2 - \"DK;SE\"");
  EXPECT_EQ(Numbers(code.UserAccessLevels()), (std::vector<int>{2, 99}));
  EXPECT_EQ(Strings(code.SpecificCustomers()), (std::vector<std::string>{"acme:Secret1", "bolt:pw2"}));
  EXPECT_EQ(Numbers(code.Regions()), (std::vector<int>{3}));
  EXPECT_EQ(code.SpecificCountries().Count(), 0);
  EXPECT_EQ(code.ProductStatus(), psDiscontinued);
  EXPECT_EQ(code.BuildInDesign(), bidAngleWay);
  EXPECT_EQ(Strings(code.SalesData()), (std::vector<std::string>{"DK", "SE"}));
  EXPECT_FALSE(code.UserAccessLevels().AllUsersIncluded());
}

TEST(InfoCode, SixFieldsSetTheStatusButNotTheDesign)
{
  TInfoCode code;
  // The text has a 1 in the sixth field. With six fields that value is not taken over, so the
  // design set here must survive.
  code.SetBuildInDesign(bid4Way);
  code.SetInfoCodeStr("0 - \"\" - 5;7 - \"\" - 3 - 1");
  EXPECT_EQ(code.ProductStatus(), psOnRequest);
  EXPECT_EQ(code.BuildInDesign(), bid4Way);
  EXPECT_EQ(Numbers(code.Regions()), (std::vector<int>{5, 7}));
}

// "1;x; 4 ;;2" yields 1, 4 and 2: blanks around a number are fine, while x and the empty piece are
// dropped without an error. A status that is no number leaves psActive.
TEST(InfoCode, PiecesThatAreNotIntegersAreSkipped)
{
  const TInfoCode code = Parsed("1;x; 4 ;;2 - \"\" - a - \"\" - b - 3 - \"\"");
  EXPECT_EQ(Numbers(code.UserAccessLevels()), (std::vector<int>{1, 4, 2}));
  EXPECT_EQ(code.Regions().Count(), 0);
  EXPECT_EQ(code.ProductStatus(), psActive);
  EXPECT_EQ(code.BuildInDesign(), bid3Way);
}

// No clamping takes place, so code that switches on the status must cope with values that have no
// enumerator.
TEST(InfoCode, StatusAboveTheMembersIsKeptAsAByte)
{
  EXPECT_EQ(static_cast<int>(Parsed("0 - \"\" - 0 - \"\" - 7 - 0 - \"\"").ProductStatus()), 7);
}

TEST(InfoCode, AHyphenInsideAnEntryShiftsTheFields)
{
  // The hyphen in a-b splits the customer field in two, and what follows moves one field on. The
  // regions get the rest of the entry, the countries get 0, the status gets the empty quotes and
  // the design gets 2, meant as the status.
  const TInfoCode code = Parsed("0 - \"a-b:pw\" - 0 - \"\" - 2 - 0 - \"\"");
  EXPECT_EQ(Strings(code.SpecificCustomers()), (std::vector<std::string>{"a"}));
  EXPECT_EQ(code.Regions().Count(), 0);  // b:pw" is no number
  EXPECT_EQ(Strings(code.SpecificCountries()), (std::vector<std::string>{"0"}));
  EXPECT_EQ(code.ProductStatus(), psActive);
  EXPECT_EQ(code.BuildInDesign(), bidAngleWay);
  EXPECT_EQ(code.SalesData().Count(), 1);
}

TEST(InfoCode, ATextWithoutSeparatorsParsesNothing)
{
  const TInfoCode code = Parsed("garbage");
  EXPECT_EQ(code.UserAccessLevels().Count(), 0);
  EXPECT_EQ(code.SalesData().Count(), 0);
  EXPECT_EQ(code.InfoCodeStr(), "garbage");
}

// Assigning replaces what the target held before, status and design included.
TEST(InfoCode, AssignCopiesTextStatusAndDesign)
{
  TInfoCode source;
  source.SetInfoCodeStr("0;99 - \"u:p\" - 0 - \"\" - 2 - 3 - \"DE\"");
  TInfoCode target;
  target.Assign(source);
  EXPECT_EQ(target.InfoCodeStr(), source.InfoCodeStr());
  EXPECT_EQ(target.ProductStatus(), psSample);
  EXPECT_EQ(target.BuildInDesign(), bid3Way);
  EXPECT_EQ(Strings(target.SpecificCustomers()), (std::vector<std::string>{"u:p"}));

  TInfoCode plain;
  plain.SetInfoCodeStr(Default7);
  // The target's psSample gives way to psActive. Setting the default text directly would have kept
  // the old status, as the first test shows; assigning copies the source's own status.
  target.Assign(plain);
  EXPECT_EQ(target.ProductStatus(), psActive);
  EXPECT_EQ(target.BuildInDesign(), bidNotRelevant);
}

// The storage key is the prefix followed by InfoCode, so "P_" reads P_InfoCode and "Q" writes
// QInfoCode. The commas are replaced before the lists are split: 1,2 gives two levels, and the
// saved text has semicolons.
TEST(InfoCode, StorageTurnsCommasIntoSemicolons)
{
  TDataStorage storage(false, "test");
  storage.WriteString("S", "P_InfoCode", "1,2 - \"a:b,c:d\" - 0 - \"\" - 0 - 0 - \"DK,SE\"");
  TInfoCode code;
  code.LoadFromStorage(storage, "S", "P_");
  EXPECT_EQ(Numbers(code.UserAccessLevels()), (std::vector<int>{1, 2}));
  EXPECT_EQ(code.SpecificCustomers().Count(), 2);
  EXPECT_EQ(code.SalesData().Count(), 2);

  code.SaveToStorage(storage, "T", "Q");
  EXPECT_EQ(storage.ReadString("T", "QInfoCode", ""), "1;2 - \"a:b;c:d\" - 0 - \"\" - 0 - 0 - \"DK;SE\"");
}

// --- visibility -----------------------------------------------------------------------------------

enum : unsigned
{
  // Each flag is a bit of its own, so a case can combine them with | and the test can pick them
  // apart with &.
  IncOnRequest = 1,
  IncCompetitor = 2,
  IncDiscontinued = 4,
  IncSamples = 8,
  CheckAccess = 16,
  CheckRegion = 32,
  // Not a checker setting like the others: it decides whether the checker is given the credentials
  // list at all.
  WithCredentials = 64
};

struct TVisibilityCase
{
  // Becomes part of the generated test name, so it must be unique and limited to letters and
  // digits.
  const char* Name;
  const char* InfoCode;
  unsigned Flags;
  // The region and country describe the viewer, not the product. They matter when CheckRegion is
  // set.
  int Region;
  const char* Country;
  bool Visible;
};

// Access levels, customers, regions, countries, status, design, sales countries.
const TVisibilityCase VisibilityCases[] = {
  {"ActivePassesWithoutFlags", "1 - \"\" - 5 - \"\" - 0 - 0 - \"\"", 0, 0, "", true},
  {"DiscontinuedNeedsItsFlag", "0 - \"\" - 0 - \"\" - 1 - 0 - \"\"", 0, 0, "", false},
  {"DiscontinuedWithItsFlag", "0 - \"\" - 0 - \"\" - 1 - 0 - \"\"", IncDiscontinued, 0, "", true},
  {"SampleNeedsItsFlag", "0 - \"\" - 0 - \"\" - 2 - 0 - \"\"", IncOnRequest | IncCompetitor | IncDiscontinued, 0, "",
   false},
  {"SampleWithItsFlag", "0 - \"\" - 0 - \"\" - 2 - 0 - \"\"", IncSamples, 0, "", true},
  {"OnRequestNeedsItsFlag", "0 - \"\" - 0 - \"\" - 3 - 0 - \"\"", IncSamples, 0, "", false},
  {"OnRequestWithItsFlag", "0 - \"\" - 0 - \"\" - 3 - 0 - \"\"", IncOnRequest, 0, "", true},
  {"CompetitorNeedsItsFlag", "0 - \"\" - 0 - \"\" - 4 - 0 - \"\"", IncOnRequest, 0, "", false},
  {"CompetitorWithItsFlag", "0 - \"\" - 0 - \"\" - 4 - 0 - \"\"", IncCompetitor, 0, "", true},
  {"StatusAboveTheMembersPasses", "0 - \"\" - 0 - \"\" - 9 - 0 - \"\"", 0, 0, "", true},
  {"SampleInvisibleWhateverItsLevels", "0 - \"\" - 0 - \"\" - 2 - 0 - \"\"", CheckAccess | WithCredentials, 0, "",
   false},
  {"LevelsIgnoredWithoutCheck", "1 - \"\" - 0 - \"\" - 0 - 0 - \"\"", 0, 0, "", true},
  {"NoLevelsOpenToAll", "  - \"\" - 0 - \"\" - 0 - 0 - \"\"", CheckAccess, 0, "", true},
  {"LevelZeroOpenToAll", "0 - \"\" - 0 - \"\" - 0 - 0 - \"\"", CheckAccess, 0, "", true},
  {"LevelOneAloneInvisible", "1 - \"\" - 0 - \"\" - 0 - 0 - \"\"", CheckAccess | WithCredentials, 0, "", false},
  {"LevelTwoAloneInvisible", "2 - \"\" - 0 - \"\" - 0 - 0 - \"\"", CheckAccess, 0, "", false},
  {"CustomersWithoutCredentialsInvisible", "99 - \"acme:Secret1\" - 0 - \"\" - 0 - 0 - \"\"", CheckAccess, 0, "",
   false},
  {"CustomersWithoutCredentialsButLevelZero", "99;0 - \"acme:Secret1\" - 0 - \"\" - 0 - 0 - \"\"", CheckAccess, 0, "",
   true},
  {"CustomerMatchesIgnoringCase", "99 - \" ACME : secret1 ;other:x\" - 0 - \"\" - 0 - 0 - \"\"",
   CheckAccess | WithCredentials, 0, "", true},
  {"SecondCustomerEntryMatches", "99 - \"other:x;acme:Secret1\" - 0 - \"\" - 0 - 0 - \"\"",
   CheckAccess | WithCredentials, 0, "", true},
  {"CustomerWrongPassword", "99 - \"acme:Secret2\" - 0 - \"\" - 0 - 0 - \"\"", CheckAccess | WithCredentials, 0, "",
   false},
  {"CustomerEntryWithoutColon", "99 - \"acmeSecret1\" - 0 - \"\" - 0 - 0 - \"\"", CheckAccess | WithCredentials, 0, "",
   false},
  {"PasswordWithColonNeverMatches", "99 - \"colon:pass:word\" - 0 - \"\" - 0 - 0 - \"\"", CheckAccess | WithCredentials,
   0, "", false},
  {"RegionsIgnoredWithoutCheck", "0 - \"\" - 5 - \"\" - 0 - 0 - \"\"", 0, 7, "DK", true},
  {"NoRegionsPass", "0 - \"\" -  - \"\" - 0 - 0 - \"\"", CheckRegion, 7, "DK", true},
  {"RegionZeroPasses", "0 - \"\" - 5;0 - \"\" - 0 - 0 - \"\"", CheckRegion, 7, "DK", true},
  {"OwnRegionPasses", "0 - \"\" - 5;7 - \"\" - 0 - 0 - \"\"", CheckRegion, 7, "DK", true},
  {"OtherRegionInvisible", "0 - \"\" - 5 - \"DK\" - 0 - 0 - \"\"", CheckRegion, 7, "DK", false},
  {"NamedCountryPasses", "0 - \"\" - 5;99 - \"SE;dk\" - 0 - 0 - \"\"", CheckRegion, 7, "DK", true},
  {"CountryNotNamedInvisible", "0 - \"\" - 5;99 - \"SE;NO\" - 0 - 0 - \"\"", CheckRegion, 7, "DK", false},
  {"AccessAndRegionBothChecked", "1 - \"\" - 7 - \"\" - 0 - 0 - \"\"", CheckAccess | CheckRegion, 7, "DK", false},
};

class InfoCodeVisibility : public ::testing::TestWithParam<TVisibilityCase>
{
};

// Builds a checker from the flags of one case and asks for a single verdict. The stored
// credentials differ in case from the acme entries, so a match also proves that case is ignored.
TEST_P(InfoCodeVisibility, AnswersTheCase)
{
  const TVisibilityCase& c = GetParam();
  // Declared before the checker, which receives its address, so the list outlives the checker.
  TUserNameAndPasswordList credentials;
  credentials.Add("Acme", "SECRET1");
  TInfoCodeChecker checker;
  checker.SetIncludeOnRequest((c.Flags & IncOnRequest) != 0);
  checker.SetIncludeCompetitor((c.Flags & IncCompetitor) != 0);
  checker.SetIncludeDiscontinued((c.Flags & IncDiscontinued) != 0);
  checker.SetIncludeSamples((c.Flags & IncSamples) != 0);
  checker.SetCheckAccessLevel((c.Flags & CheckAccess) != 0);
  checker.SetCheckCountryAndRegion((c.Flags & CheckRegion) != 0);
  checker.SetRegionNumAC(c.Region);
  checker.SetCountryISO639Abbreviated(c.Country);
  if (c.Flags & WithCredentials)
    checker.SetUserNameAndPasswords(&credentials);
  EXPECT_EQ(checker.ValidInfoCode(Parsed(c.InfoCode)), c.Visible);
}

INSTANTIATE_TEST_SUITE_P(Cases, InfoCodeVisibility, ::testing::ValuesIn(VisibilityCases),
                         [](const ::testing::TestParamInfo<TVisibilityCase>& Info) { return Info.param.Name; });

// Granting all access lifts the access level test and nothing else. The customer entry passes even
// though no credentials are given.
TEST(InfoCodeChecker, GrantAllAccessOpensEveryAccessLevel)
{
  const TInfoCode code = Parsed("1;99 - \"acme:Secret1\" - 5 - \"\" - 0 - 0 - \"\"");
  TInfoCodeChecker checker;
  EXPECT_FALSE(checker.GrantAllAccess());
  checker.SetCheckAccessLevel(true);
  EXPECT_FALSE(checker.ValidInfoCode(code));
  checker.SetGrantAllAccess(true);
  EXPECT_TRUE(checker.ValidAccessLevel(code.UserAccessLevels(), code.SpecificCustomers(), nullptr));
  EXPECT_TRUE(checker.ValidInfoCode(code));
  // The status filter and the region test still hold.
  checker.SetCheckCountryAndRegion(true);
  // The code allows region 5 while the viewer is in region 7, so the region test now hides the
  // product.
  checker.SetRegionNumAC(7);
  EXPECT_FALSE(checker.ValidInfoCode(code));
  const TInfoCode sample = Parsed("1 - \"\" - 0 - \"\" - 2 - 0 - \"\"");
  EXPECT_FALSE(checker.ValidInfoCode(sample));
}

// Without a credentials list no password is valid. Case is ignored, but blanks count here: "u "
// does not match "u".
TEST(InfoCodeChecker, ProductPasswordNeedsACredentialsList)
{
  TInfoCodeChecker checker;
  EXPECT_FALSE(checker.ValidProductPassword("u", "p", nullptr));
  TUserNameAndPasswordList credentials;
  credentials.Add("u", "p");
  EXPECT_TRUE(checker.ValidProductPassword("U", "P", &credentials));
  EXPECT_FALSE(checker.ValidProductPassword("u ", "p", &credentials));
}

// The country is compared without regard to case: "se" finds SE in the list DK;SE, and a list with
// DK alone gives false.
TEST(InfoCodeChecker, SalesDataLooksUpTheViewersCountry)
{
  TInfoCodeChecker checker;
  checker.SetCountryISO639Abbreviated("se");
  EXPECT_TRUE(checker.ValidSalesData(Parsed("0 - \"\" - 0 - \"\" - 0 - 0 - \"DK;SE\"")));
  EXPECT_FALSE(checker.ValidSalesData(Parsed("0 - \"\" - 0 - \"\" - 0 - 0 - \"DK\"")));
}

}  // namespace

}  // namespace trellisor
