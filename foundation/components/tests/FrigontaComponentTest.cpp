/*
 * Checks the product data that TFrigontaComponent keeps: identification, messages and the selected
 * code numbers, spare parts and pilots, and how these are copied, saved and loaded. Loading does
 * more than read keys back, since it also understands an older form of the code number list and
 * renames old product IDs. The correction tables behind the renames and the straight housings are
 * filled once for the whole test program, before the first test runs. The last tests load such
 * tables into objects of their own and check their contents directly.
 */
#include "foundation/components/FrigontaComponent.h"

#include "foundation/storage/DataStorage.h"

#include <gtest/gtest.h>

#include <cctype>

#include <vector>

namespace trellisor {

namespace {

// The test tables hold the straight code numbers TEST0001 and TEST0002 and the rename
// "OLD-ID 1" -> "OLD-ID 1 NEW".
class TestCorrections : public ::testing::Environment
{
public:
  // Called once before the first test. Without it the tables would lack the entries that the
  // rename test and the "straight" housing cases expect.
  void SetUp() override { InitProductCorrections(TEST_DATA_DIR "ProductCorrections.ini"); }
};

// The variable exists only so that the registration runs during static initialisation, before main
// starts the tests. GoogleTest takes ownership of the object, so it must not be deleted here. The
// environment applies to all tests linked into the same program.
[[maybe_unused]] const auto* const Corrections = ::testing::AddGlobalTestEnvironment(new TestCorrections);

// Opens the flag FWarnIgnore to the tests. As a derived class it also serves to show that
// CreateCopy returns the plain base type.
class TWarnIgnoringComponent : public TFrigontaComponent
{
public:
  void SetWarnIgnore(bool Value) { FWarnIgnore = Value; }
};

// Reduces a list to its code numbers in list order, so a failed comparison prints readable text.
// Spare part lists can be passed as well, but quantities are left out and need their own check.
std::vector<std::string> CodeNumbers(const TCodenumberSelectionList& AList)
{
  std::vector<std::string> result;
  for (const auto& item : AList)
    result.push_back(item->CodeNumber());
  return result;
}

TEST(FrigontaComponent, CreatedByNorveltWithEmptyLists)
{
  const auto component = TFrigontaComponent::Create();
  EXPECT_EQ(component->Manufacturer(), "Norvelt");
  EXPECT_FALSE(component->NotInDB());
  EXPECT_EQ(component->ProductID(), "");
  EXPECT_EQ(component->SelectedCodeNumbers().Count(), 0);
  EXPECT_EQ(component->ErrValue().Count(), 0);
  EXPECT_EQ(component->DisplayProductID(), "");
}

// Each kind of message treats repeats differently. Errors with the same number are both kept, a
// second warning with a known number is dropped, and an info repeated with the same data is stored
// once.
TEST(FrigontaComponent, MessagesFollowTheirDuplicateRules)
{
  TWarnIgnoringComponent component;
  component.AddError(5, 1, 2);
  component.AddError(5, 3, 4);
  EXPECT_EQ(component.ErrValue().Count(), 2);

  component.AddWarning(7, 1, 2);
  component.AddWarning(7, 3, 4);
  ASSERT_EQ(component.WarnValue().Count(), 1);
  // The first warning wins: the data are still 1 and 2 and were not replaced by the 3 and 4 of the
  // second call.
  EXPECT_EQ(component.WarnValue().GetDataVal(0), 1);
  EXPECT_EQ(component.WarnValue().GetDataComp(0), 2);

  component.AddInfo(9, 1, 2);
  component.AddInfo(9, 1, 2);
  EXPECT_EQ(component.InfoValue().Count(), 1);

  component.SetWarnIgnore(true);
  component.AddWarning(8, 0, 0);
  // While the flag is set, a new warning is discarded at once instead of being stored and hidden.
  EXPECT_FALSE(component.WarnValue().HasWarning(8));

  component.ClearWarnings();
  // Despite its name, ClearWarnings empties the errors and infos too, so the sum of all three
  // counts has to be 0.
  EXPECT_EQ(component.ErrValue().Count() + component.WarnValue().Count() + component.InfoValue().Count(), 0);
}

TEST(FrigontaComponent, CompareIgnoresLetterCase)
{
  TFrigontaComponent a, b;
  a.SetProductID("evr 10");
  b.SetProductID("EVR 10");
  EXPECT_EQ(a.Compare(b), 0);
  b.SetProductID("EVR 2");
  // The IDs are ordered character by character and not by the numbers in them, so "evr 10" comes
  // before "EVR 2" because "1" sorts before "2".
  EXPECT_LT(a.Compare(b), 0);
  EXPECT_GT(b.Compare(a), 0);
}

TEST(FrigontaComponent, CreateCopyIsAnEqualPlainProduct)
{
  TWarnIgnoringComponent source;
  source.SetProductID("EVR 10");
  source.SetProductFamily("EVR");
  source.SetManufacturer("Other");
  source.SetCustomName("mine");
  source.SetNotInDB(true);
  source.SelectedCodeNumbers().AddCodenumber("032F1234");
  source.SelectedSpareParts().AddSparePart("032F9999", "h", "d", 2);
  source.SelectedPilots().AddCodenumber("032F5555");
  source.AddError(1, 2, 3);
  source.AddWarning(4, 5, 6);
  source.AddInfo(7, 8, 9);
  source.SetWarnIgnore(true);

  const auto copy = source.CreateCopy();
  const TFrigontaComponent& copied = *copy;
  // The source is a derived object, but its copy has to be exactly a TFrigontaComponent. Whatever
  // a subclass adds is therefore not part of the copy.
  EXPECT_EQ(typeid(copied), typeid(TFrigontaComponent));
  EXPECT_EQ(copy->ProductID(), "EVR 10");
  EXPECT_EQ(copy->ProductFamily(), "EVR");
  EXPECT_EQ(copy->Manufacturer(), "Other");
  EXPECT_EQ(copy->CustomName(), "mine");
  EXPECT_TRUE(copy->NotInDB());
  EXPECT_EQ(CodeNumbers(copy->SelectedCodeNumbers()), (std::vector<std::string>{"032F1234"}));
  EXPECT_EQ(copy->SelectedSpareParts().Items(0).Quantity(), 2);
  EXPECT_EQ(CodeNumbers(copy->SelectedPilots()), (std::vector<std::string>{"032F5555"}));
  // AsString lists the message numbers only, which are the first arguments of the Add calls. The
  // data passed with them are not covered by these three checks.
  EXPECT_EQ(copy->ErrValue().AsString(), "1");
  EXPECT_EQ(copy->WarnValue().AsString(), "4");
  EXPECT_EQ(copy->InfoValue().AsString(), "7");
  copy->AddWarning(10, 0, 0);  // WarnIgnore was not copied
  EXPECT_TRUE(copy->WarnValue().HasWarning(10));
}

// A product that was never calculated nor chosen from holds no use data: a copy of it leaves the
// target none of the messages, custom name and selections the target had gathered.
TEST(FrigontaComponent, CopyOfAnUnusedProductEmptiesTheTargetsUseData)
{
  // The target is filled with a custom name, selections and messages first, because an Assign that
  // merely skipped the absent data would pass unnoticed on an empty target.
  TFrigontaComponent target;
  target.SetCustomName("mine");
  target.SelectedSpareParts().AddSparePart("032F9999", "h", "d", 2);
  target.SelectedPilots().AddCodenumber("032F5555");
  target.AddError(1, 2, 3);
  target.AddWarning(4, 5, 6);
  target.AddInfo(7, 8, 9);

  target.Assign(TFrigontaComponent());
  // The checks read through a const reference, which limits them to the const accessors.
  const TFrigontaComponent& copied = target;
  EXPECT_EQ(copied.CustomName(), "");
  EXPECT_EQ(copied.SelectedSpareParts().Count(), 0);
  EXPECT_EQ(copied.SelectedPilots().Count(), 0);
  EXPECT_EQ(copied.ErrValue().Count() + copied.WarnValue().Count() + copied.InfoValue().Count(), 0);
}

TEST(FrigontaComponent, SavesItsKeysAndLoadsBack)
{
  TFrigontaComponent source;
  source.SetProductID("EVR 10");
  source.SetProductFamily("EVR");
  source.SetCustomName("mine");
  source.SelectedCodeNumbers().AddCodenumber("032F1234");
  source.SelectedCodeNumbers().AddCodenumber("032F1235");
  source.SelectedSpareParts().AddSparePart("032F9999", "h", "d", 1);
  TDataStorage storage(false, "test");
  // The last argument is put in front of each key, so several products can share one section.
  // Loading has to use the same prefix to find them again.
  source.SaveToStorage(storage, "S", "P_");
  EXPECT_EQ(storage.ReadString("S", "P_Manufacturer", ""), "Norvelt");
  EXPECT_EQ(storage.ReadString("S", "P_ProductID", ""), "EVR 10");
  EXPECT_EQ(storage.ReadInteger("S", "P_SelectedCN_Cnt", 0), 2);
  EXPECT_EQ(storage.ReadInteger("S", "P_SelectedSP_Cnt", 0), 1);
  // An empty selection leaves no count key behind, so a reader must take a missing count as zero.
  // The key of the older code number text is not written any more, it is only read.
  EXPECT_FALSE(storage.ValueExists("S", "P_SelectedPilots_Cnt"));
  EXPECT_FALSE(storage.ValueExists("S", "P_SelectedCodeNumbers"));

  TFrigontaComponent loaded;
  loaded.LoadFromStorage(storage, "S", "P_");
  EXPECT_EQ(loaded.ProductID(), "EVR 10");
  EXPECT_EQ(loaded.ProductFamily(), "EVR");
  EXPECT_EQ(loaded.CustomName(), "mine");
  EXPECT_EQ(CodeNumbers(loaded.SelectedCodeNumbers()), (std::vector<std::string>{"032F1234", "032F1235"}));
  EXPECT_EQ(loaded.SelectedSpareParts().Count(), 1);
}

// Loading has to replace the three selections and not add to them. If it appended, the second load
// would give "A" twice.
TEST(FrigontaComponent, LoadingTwiceGivesWhatLoadingOnceGives)
{
  TFrigontaComponent source;
  source.SelectedCodeNumbers().AddCodenumber("A");
  source.SelectedSpareParts().AddSparePart("B", "h", "d", 1);
  source.SelectedPilots().AddCodenumber("C");
  TDataStorage storage(false, "test");
  source.SaveToStorage(storage, "S", "");

  TFrigontaComponent loaded;
  loaded.LoadFromStorage(storage, "S", "");
  loaded.LoadFromStorage(storage, "S", "");
  EXPECT_EQ(CodeNumbers(loaded.SelectedCodeNumbers()), (std::vector<std::string>{"A"}));
  EXPECT_EQ(CodeNumbers(loaded.SelectedSpareParts()), (std::vector<std::string>{"B"}));
  EXPECT_EQ(CodeNumbers(loaded.SelectedPilots()), (std::vector<std::string>{"C"}));
}

// A missing key does not leave the old value in place: the manufacturer goes back to "Norvelt" and
// the product ID becomes empty, although both had been set before.
TEST(FrigontaComponent, MissingKeysLoadTheirDefaults)
{
  TDataStorage storage(false, "test");
  TFrigontaComponent loaded;
  loaded.SetManufacturer("Other");
  loaded.SetProductID("X");
  loaded.LoadFromStorage(storage, "S", "P_");
  EXPECT_EQ(loaded.Manufacturer(), "Norvelt");
  EXPECT_EQ(loaded.ProductID(), "");
}

TEST(FrigontaComponent, TheOlderCodeNumberTextWins)
{
  TDataStorage storage(false, "test");
  // The older form keeps the code numbers in one text, one on each line. If it is present, the
  // counted keys written below are not used at all, not even as an addition.
  storage.WriteString("S", "P_SelectedCodeNumbers", "032F0001\r\n032F0002\r\n");
  storage.WriteInteger("S", "P_SelectedCN_Cnt", 1);
  storage.WriteString("S", "P_SelectedCN_CodeNum_0", "IGNORED");
  storage.WriteInteger("S", "P_SelectedCN_Quantity_0", 1);
  TFrigontaComponent loaded;
  loaded.LoadFromStorage(storage, "S", "P_");
  EXPECT_EQ(CodeNumbers(loaded.SelectedCodeNumbers()), (std::vector<std::string>{"032F0001", "032F0002"}));
  // The older text holds no quantities, so each code number read from it counts as one piece.
  EXPECT_EQ(loaded.SelectedCodeNumbers().Items(1).Quantity(), 1);
}

// Family and code numbers go in, and the expected family and product ID are those after saving and
// loading. The ID put in is "ID" in each case, so an added suffix is easy to see.
struct THousingCase
{
  const char* Family;
  std::vector<std::string> CodeNumbers;
  const char* ExpectedFamily;
  const char* ExpectedID;
};

class FrigontaComponentHousing : public ::testing::TestWithParam<THousingCase>
{
};

TEST_P(FrigontaComponentHousing, SuffixFollowsTheCodeNumbers)
{
  const THousingCase& c = GetParam();
  TFrigontaComponent source;
  source.SetProductID("ID");
  source.SetProductFamily(c.Family);
  for (const std::string& codeNumber : c.CodeNumbers)
    source.SelectedCodeNumbers().AddCodenumber(codeNumber);
  TDataStorage storage(false, "test");
  source.SaveToStorage(storage, "S", "");
  TFrigontaComponent loaded;
  loaded.LoadFromStorage(storage, "S", "");
  EXPECT_EQ(loaded.ProductFamily(), c.ExpectedFamily);
  EXPECT_EQ(loaded.ProductID(), c.ExpectedID);
}

// The families jux, JUX SS, BYW and byw-65b get a suffix regardless of letter case, and one listed
// code number among several is enough for "straight"; otherwise it is "angle", even with no code
// numbers. A family that already ends in "straight" stays as it is, and so does its ID, which
// prevents a second suffix. "JUX " with its trailing blank is not recognised.
INSTANTIATE_TEST_SUITE_P(
  Cases, FrigontaComponentHousing,
  ::testing::Values(THousingCase{"jux", {"X1"}, "jux angle", "ID angle"},
                    THousingCase{"JUX SS", {}, "JUX SS angle", "ID angle"},
                    THousingCase{"BYW", {"X1", "TEST0002"}, "BYW straight", "ID straight"},
                    THousingCase{"byw-65b", {"TEST0001"}, "byw-65b straight", "ID straight"},
                    THousingCase{"BYW", {"test0001"}, "BYW angle", "ID angle"},  // case-sensitive match
                    THousingCase{"BYW straight", {"TEST0001"}, "BYW straight", "ID"},
                    THousingCase{"JUX ", {}, "JUX ", "ID"}, THousingCase{"EVR", {"TEST0001"}, "EVR", "ID"}),
  [](const ::testing::TestParamInfo<THousingCase>& Info) {
    // GoogleTest accepts only letters, digits and underscores here and needs unique names. The
    // index keeps the two BYW cases apart, and the other characters are left out, so "byw-65b"
    // becomes "Case3_byw65b".
    std::string Name = "Case" + std::to_string(Info.index) + "_";
    for (const char* C = Info.param.Family; *C; ++C)
      if (std::isalnum(static_cast<unsigned char>(*C)))
        Name += *C;
    return Name;
  });

TEST(FrigontaComponent, OldProductIDsAreRenamedExactly)
{
  // The stored ID must match a table entry completely and in the same letter case. "OLD-ID 1 NEW"
  // begins with the old ID but is not renamed again, so a product saved after the rename keeps its
  // ID.
  for (const auto& [stored, expected] : std::vector<std::pair<std::string, std::string>>{
         {"OLD-ID 1", "OLD-ID 1 NEW"}, {"old-id 1", "old-id 1"}, {"OLD-ID 1 NEW", "OLD-ID 1 NEW"}}) {
    TDataStorage storage(false, "test");
    storage.WriteString("S", "ProductID", stored);
    TFrigontaComponent loaded;
    loaded.LoadFromStorage(storage, "S", "");
    EXPECT_EQ(loaded.ProductID(), expected) << stored;
  }
}

// An entry added to the delivered file makes this test fail, so its expectations have to change
// along with the file.
TEST(ProductCorrections, TheShippedFileHasNoEntries)
{
  TProductCorrections shipped;
  shipped.LoadFromFile(TEST_DATA_DIR "../../data/ProductCorrections.ini");
  EXPECT_TRUE(shipped.StraightCodeNumbers().empty());
  EXPECT_TRUE(shipped.ProductIDRenames().empty());
}

TEST(ProductCorrections, TheTestFileFillsBothTables)
{
  TProductCorrections tables;
  tables.LoadFromFile(TEST_DATA_DIR "ProductCorrections.ini");
  EXPECT_EQ(tables.StraightCodeNumbers(), (std::set<std::string>{"TEST0001", "TEST0002"}));
  std::string newID;
  // The return value tells whether a rename exists, and the new ID comes back through the second
  // argument.
  EXPECT_TRUE(tables.RenamedProductID("OLD-ID 1", newID));
  EXPECT_EQ(newID, "OLD-ID 1 NEW");
  EXPECT_FALSE(tables.IsStraightCodeNumber("test0001"));
  // Loading starts from empty tables, so a file that does not exist removes the entries read
  // before instead of keeping them, and it does so without an exception.
  tables.LoadFromFile(TEST_DATA_DIR "no such file.ini");
  EXPECT_TRUE(tables.StraightCodeNumbers().empty());
  EXPECT_TRUE(tables.ProductIDRenames().empty());
}

}  // namespace

}  // namespace trellisor
