/*
 * Tests the list of code numbers chosen for a product, together with its single entries. The
 * helpers build lists from pairs of code and quantity and reduce them to codes for comparison; the
 * tests then replace, merge, query, print and store them. The quantity drives most results: an
 * entry with 0 is listed but not chosen, which keeps it out of the selection texts and can leave a
 * whole list unsaved. Codes are matched without regard to case.
 */
#include "foundation/components/CodenumberSelection.h"

#include "foundation/storage/DataStorage.h"
#include "platform/FileBytes.h"
#include "platform/StringList.h"
#include "platform/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace trellisor {

namespace {

// AddCodenumber appends at the end, so the entry just made is the last one and gets its quantity
// there. This also lets a list hold the same code twice.
TCodenumberSelectionList WithQuantities(const std::vector<std::pair<std::string, int>>& AEntries)
{
  TCodenumberSelectionList list;
  for (const auto& [codeNumber, quantity] : AEntries) {
    list.AddCodenumber(codeNumber);
    list.Items(list.Count() - 1).SetQuantity(quantity);
  }
  return list;
}

std::vector<std::string> CodeNumbers(const TCodenumberSelectionList& AList)
{
  std::vector<std::string> result;
  for (const auto& item : AList)
    result.push_back(item->CodeNumber());
  return result;
}

TStringList Lines(std::initializer_list<const char*> AItems)
{
  TStringList result;
  for (const char* item : AItems)
    result.Add(item);
  return result;
}

TEST(CodenumberSelection, CreatedWithQuantityOneForSale)
{
  const auto selection = TCodenumberSelection::Create(cskSparePart);
  EXPECT_EQ(selection->SelectionKind(), cskSparePart);
  EXPECT_EQ(selection->Quantity(), 1);
  EXPECT_TRUE(selection->IsForSale());
  EXPECT_EQ(selection->HeaderLevel(), 0);
  EXPECT_EQ(selection->MinOrderQuantity(), 0);
  EXPECT_FALSE(selection->QuantityIsLength());
}

TEST(CodenumberSelection, CreateCopyCopiesAllFields)
{
  // The numbers and flags set below differ from those of a new entry (quantity 1, level 0, for
  // sale), so a field missing from the copy shows up.
  TCodenumberSelection source(cskSparePart);
  source.SetCodeNumber("027B1234");
  source.SetPSHeadLine("Gasket");
  source.SetPSDescription("Gasket set");
  source.SetQuantity(4);
  source.SetDescription("d");
  source.SetTypeString("T");
  source.SetHeaderLevel(2);
  source.SetIsForSale(false);
  source.SetMinOrderQuantity(10);
  source.SetQuantityIsLength(true);
  const auto copy = source.CreateCopy();
  EXPECT_EQ(copy->SelectionKind(), cskSparePart);
  EXPECT_EQ(copy->CodeNumber(), "027B1234");
  EXPECT_EQ(copy->PSHeadLine(), "Gasket");
  EXPECT_EQ(copy->PSDescription(), "Gasket set");
  EXPECT_EQ(copy->Quantity(), 4);
  EXPECT_EQ(copy->Description(), "d");
  EXPECT_EQ(copy->TypeString(), "T");
  EXPECT_EQ(copy->HeaderLevel(), 2);
  EXPECT_FALSE(copy->IsForSale());
  EXPECT_EQ(copy->MinOrderQuantity(), 10);
  EXPECT_TRUE(copy->QuantityIsLength());
}

// A product's own code number has no texts: a copy of one leaves a spare part's texts empty.
TEST(CodenumberSelection, CopyOfAnEntryWithoutTextsEmptiesTheTargetsTexts)
{
  TCodenumberSelection target(cskSparePart);
  target.SetPSHeadLine("Gasket");
  target.SetPSDescription("Gasket set");
  target.SetDescription("d");
  target.SetTypeString("T");
  TCodenumberSelection source;
  source.SetCodeNumber("027B1234");

  // Assign must also copy empty texts. If it skipped them, "Gasket" would remain beside a code
  // number it does not describe.
  target.Assign(source);
  EXPECT_EQ(target.CodeNumber(), "027B1234");
  for (const std::string& Text :
       {target.PSHeadLine(), target.PSDescription(), target.Description(), target.TypeString()})
    EXPECT_EQ(Text, "");
}

TEST(CodenumberSelectionList, SparePartsFromStringTakeOnlyCompleteEntries)
{
  TCodenumberSelectionList list;
  // Entries are split at ";" and their fields at "|". Only "A|h|d" has three filled fields: B
  // lacks its headline and C its description. The outer blanks are trimmed, so the code is "A"
  // without spaces.
  list.AddSparePartsFromString("  A|h|d;B||d;C|h  ");
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Items(0).CodeNumber(), "A");
  EXPECT_EQ(list.Items(0).PSHeadLine(), "h");
  EXPECT_EQ(list.Items(0).PSDescription(), "d");
  // Parts read from a text are only on offer, so they start at 0 and not at the usual 1.
  EXPECT_EQ(list.Items(0).Quantity(), 0);
  EXPECT_EQ(list.Items(0).SelectionKind(), cskSparePart);
  list.AddSparePartsFromString("   ");
  // A fourth field makes an entry as unusable as a missing one.
  list.AddSparePartsFromString("D|h|d|extra");
  EXPECT_EQ(list.Count(), 1);
}

TEST(CodenumberSelectionList, HeadersCarryTheirText)
{
  TCodenumberSelectionList list;
  // Headers stand in the same list as the products, so they count as entries. They are told apart
  // by a level above 0 and an empty code number, and their text is in the description.
  list.AddHeader("Valves");
  list.AddSubHeader("Small");
  EXPECT_EQ(list.Items(0).Description(), "Valves");
  EXPECT_EQ(list.Items(0).HeaderLevel(), 1);
  EXPECT_EQ(list.Items(1).HeaderLevel(), 2);
  EXPECT_EQ(list.Items(1).CodeNumber(), "");
  EXPECT_EQ(list.Items(1).Quantity(), 1);
}

TEST(CodenumberSelectionList, AddNewCodenumberSelectionOfOneCode)
{
  auto list = WithQuantities({{"027b1234", 3}, {"027B5678", 1}});
  // The code is already listed, in another case, so the whole list stays as it is, with its
  // spelling, the quantity 3 and the second entry.
  list.AddNewCodenumberSelection("027B1234");
  EXPECT_EQ(CodeNumbers(list), (std::vector<std::string>{"027b1234", "027B5678"}));
  EXPECT_EQ(list.Items(0).Quantity(), 3);
  // An unlisted code replaces everything: both old entries go, and the new one starts at 1.
  list.AddNewCodenumberSelection("027B9999");
  EXPECT_EQ(CodeNumbers(list), (std::vector<std::string>{"027B9999"}));
  EXPECT_EQ(list.Items(0).Quantity(), 1);
}

TEST(CodenumberSelectionList, AddNewCodenumberSelectionOfAList)
{
  auto list = WithQuantities({{"A", 3}, {"B", 2}});
  // The list becomes the given codes. A is found under "a" and keeps its spelling and quantity 3,
  // B is dropped, and C is new and starts at 0.
  list.AddNewCodenumberSelection(Lines({"a", "C"}));
  EXPECT_EQ(CodeNumbers(list), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(list.Items(0).Quantity(), 3);
  EXPECT_EQ(list.Items(1).Quantity(), 0);

  // A single new code gets 1, where C, added beside A, got 0.
  list.AddNewCodenumberSelection(Lines({"X"}));
  EXPECT_EQ(CodeNumbers(list), (std::vector<std::string>{"X"}));
  EXPECT_EQ(list.Items(0).Quantity(), 1);
}

TEST(CodenumberSelectionList, TheListsOwnValuesStandInWhileEmpty)
{
  TCodenumberSelectionList list;
  // With no entries the list answers from a quantity of its own, which starts at 1.
  EXPECT_EQ(list.GetQuantity(), 1);
  EXPECT_EQ(list.GetCodeNumQuantity("A"), 1);
  // On an empty list the value goes into that own quantity and no entry is made for "A".
  list.SetCodeNumQuantity("A", 7);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.GetQuantity(), 7);
  list.SetCodeNumber("X");
  EXPECT_EQ(list.CodeNumber(), "X");
  ASSERT_EQ(list.Count(), 1);
  // The new entry starts at 1; the 7 held by the list is not passed on to it.
  EXPECT_EQ(list.Items(0).Quantity(), 1);
}

TEST(CodenumberSelectionList, SetCodeNumberKeepsTheFirstQuantity)
{
  auto list = WithQuantities({{"A", 5}, {"B", 1}});
  // Both entries are replaced by one, which takes over the 5 of the first, so changing the code
  // does not lose the amount entered.
  list.SetCodeNumber("C");
  EXPECT_EQ(CodeNumbers(list), (std::vector<std::string>{"C"}));
  EXPECT_EQ(list.Quantity(), 5);
  // The list's plain quantity is that of its first entry, so setting it writes there.
  list.SetQuantity(2);
  EXPECT_EQ(list.Items(0).Quantity(), 2);
  list.SetCodeNumQuantity("c", 9);
  EXPECT_EQ(list.GetCodeNumQuantity("C"), 9);
}

TEST(CodenumberSelectionList, Queries)
{
  auto list = WithQuantities({{"A", 0}, {"B", 0}});
  EXPECT_FALSE(list.HasQuantities());
  // True although both quantities are 0: this query asks for entries, HasQuantities for chosen
  // ones.
  EXPECT_TRUE(list.HasSpareParts());
  EXPECT_EQ(list.IndexOfCodeNumber("b"), 1);
  EXPECT_EQ(list.IndexOfCodeNumber("C"), -1);
  EXPECT_FALSE(TCodenumberSelectionList().HasSpareParts());
  list.Items(1).SetQuantity(1);
  EXPECT_TRUE(list.HasQuantities());
}

TEST(CodenumberSelectionList, EqualToLooksUpTheArgumentsCodes)
{
  const auto ab = WithQuantities({{"A", 1}, {"B", 0}});
  const auto ba = WithQuantities({{"b", 5}, {"A", 1}});
  const auto aa = WithQuantities({{"A", 1}, {"A", 1}});
  // The counts must match and each code of the argument must be found here; order, case and
  // quantities do not matter. Because only the argument's codes are looked up, the answer can
  // depend on the side asked: A,B finds both codes of A,A, but A,A does not find B.
  EXPECT_TRUE(ab.EqualTo(ba));
  EXPECT_TRUE(ab.EqualTo(aa));
  EXPECT_FALSE(aa.EqualTo(ab));
  EXPECT_FALSE(ab.EqualTo(WithQuantities({{"A", 1}})));
}

TEST(CodenumberSelectionList, UpdateQuantityTakesMatchingEntries)
{
  auto list = WithQuantities({{"A", 1}, {"B", 1}});
  // Only quantities of codes already listed are taken over: B becomes 4 through "b", A keeps its
  // 1, and C is not added.
  list.UpdateQuantity(WithQuantities({{"b", 4}, {"C", 9}}));
  EXPECT_EQ(list.Items(0).Quantity(), 1);
  EXPECT_EQ(list.Items(1).Quantity(), 4);
  EXPECT_EQ(list.Count(), 2);
}

TEST(CodenumberSelectionList, Texts)
{
  const auto list = WithQuantities({{"A", 1}, {"B", 0}, {"C", 2}});
  // An entry with 0 is left out, one with 1 appears bare, and a larger quantity is put in front,
  // as in "2xC". The comma text below lists all three codes.
  EXPECT_EQ(list.SelectedSparePartsText(), "A, 2xC");
  EXPECT_EQ(list.CodenumberCommaText(), "A,B,C");
  TStringList chosen;
  chosen.Add("first");
  // Adds the chosen codes after what the target already holds and skips B, whose quantity is 0.
  list.AddCodenumbersToList(chosen);
  EXPECT_EQ(chosen.Text(), "first\r\nA\r\nC\r\n");
  EXPECT_EQ(TCodenumberSelectionList().SelectedSparePartsText(), "");
  EXPECT_EQ(TCodenumberSelectionList().CodenumberCommaText(), "");
  EXPECT_EQ(WithQuantities({{"A", 0}}).SelectedSparePartsText(), "");
}

TEST(CodenumberSelectionList, AddFromListsAndAssign)
{
  TCodenumberSelectionList list;
  list.AddCodenumbersFromList(Lines({"A", "B"}));
  auto other = WithQuantities({{"C", 5}});
  other.Items(0).SetPSHeadLine("h");
  // Only the code is taken from the other list: the quantity 5 becomes 1 and the headline is lost.
  // Assign, further down, copies entries whole.
  list.AddCodenumbersFromList(other);
  EXPECT_EQ(CodeNumbers(list), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(list.Items(2).Quantity(), 1);
  EXPECT_EQ(list.Items(2).PSHeadLine(), "");
  // Adding a list to itself must end after the three entries it had at the start and not go on
  // through those it appends.
  list.AddCodenumbersFromList(list);
  EXPECT_EQ(list.Count(), 6);

  TCodenumberSelectionList copy;
  copy.AddCodenumber("Z");
  copy.Assign(other);
  ASSERT_EQ(copy.Count(), 1);
  EXPECT_EQ(copy.Items(0).Quantity(), 5);
  EXPECT_EQ(copy.Items(0).PSHeadLine(), "h");
}

TEST(CodenumberSelectionList, SaveToFileWritesASemicolonTable)
{
  const TTempFolder folder;
  const std::string fileName = folder.File("codenumbers.csv");
  TCodenumberSelectionList list;
  list.AddSparePart("A", "Gasket; set", "Say \"hi\"", 0);
  list.AddSparePart("B", "h\xC3\xA6", "d", 1);
  list.SaveToFile(fileName);
  // A field holding the separator or a quote is put in quotes, with inner quotes doubled. The file
  // has one byte per character: the two UTF-8 bytes C3 A6 become E6. Quantities are not written,
  // and A is included in spite of its 0.
  EXPECT_EQ(ReadFileBytes(fileName), "CodeNumber;HeadLine;Description\r\n"
                                     "A;\"Gasket; set\";\"Say \"\"hi\"\"\"\r\n"
                                     "B;h\xE6;d\r\n");
}

TEST(CodenumberSelectionList, StorageKeysAndRoundTrip)
{
  auto list = WithQuantities({{"A", 2}, {"B", 0}});
  list.Items(1).SetSelectionKind(cskSparePart);
  list.Items(1).SetHeaderLevel(1);
  list.Items(1).SetIsForSale(false);
  list.Items(1).SetMinOrderQuantity(3);
  list.Items(1).SetQuantityIsLength(true);
  list.Items(1).SetTypeString("T");
  list.Items(1).SetDescription("D");
  TDataStorage storage(false, "test");
  list.SaveToStorage(storage, "S", "KSelectedSP");
  // Keys are the prefix, the field name and the index counted from 0. The spelling HaedLevel is
  // part of the stored format, so changing it would lose the level in existing files.
  EXPECT_EQ(storage.ReadInteger("S", "KSelectedSP_Cnt", 0), 2);
  EXPECT_EQ(storage.ReadString("S", "KSelectedSP_CodeNum_1", ""), "B");
  EXPECT_EQ(storage.ReadInteger("S", "KSelectedSP_HaedLevel_1", 0), 1);
  EXPECT_EQ(storage.ReadInteger("S", "KSelectedSP_SelKind_0", -1), 0);

  TCodenumberSelectionList loaded;
  loaded.AddCodenumber("kept");
  loaded.LoadFromStorage(storage, "S", "KSelectedSP");
  ASSERT_EQ(loaded.Count(), 3);  // appended after what was there
  const TCodenumberSelection& b = loaded.Items(2);
  EXPECT_EQ(b.CodeNumber(), "B");
  EXPECT_EQ(b.SelectionKind(), cskSparePart);
  // B has quantity 0 but is saved, because A with 2 makes the list worth storing; the 0 has to
  // survive the load.
  EXPECT_EQ(b.Quantity(), 0);
  EXPECT_EQ(b.HeaderLevel(), 1);
  EXPECT_FALSE(b.IsForSale());
  EXPECT_EQ(b.MinOrderQuantity(), 3);
  EXPECT_TRUE(b.QuantityIsLength());
  EXPECT_EQ(b.TypeString(), "T");
  EXPECT_EQ(b.Description(), "D");
  EXPECT_EQ(loaded.Items(1).Quantity(), 2);
}

TEST(CodenumberSelectionList, NothingChosenSavesNothing)
{
  const auto list = WithQuantities({{"A", 0}, {"B", 0}});
  TDataStorage storage(false, "test");
  list.SaveToStorage(storage, "S", "K");
  // With all quantities at 0 not even the count is written, so A and B do not come back on
  // loading.
  EXPECT_FALSE(storage.ValueExists("S", "K_Cnt"));
  TCodenumberSelectionList loaded;
  loaded.LoadFromStorage(storage, "S", "K");
  EXPECT_EQ(loaded.Count(), 0);
}

TEST(CodenumberSelectionList, MissingKeysLoadTheirDefaults)
{
  TDataStorage storage(false, "test");
  storage.WriteInteger("S", "K_Cnt", 1);
  TCodenumberSelectionList loaded;
  loaded.LoadFromStorage(storage, "S", "K");
  ASSERT_EQ(loaded.Count(), 1);
  // Defaults for missing keys are not those of a new entry: the quantity is 0 instead of 1.
  EXPECT_EQ(loaded.Items(0).SelectionKind(), cskSparePart);
  EXPECT_EQ(loaded.Items(0).Quantity(), 0);
  EXPECT_TRUE(loaded.Items(0).IsForSale());
}

TEST(CodenumberSelectionList, ACorruptCountCreatesNoMoreEntriesThanTheSectionHoldsItems)
{
  TDataStorage storage(false, "test");
  storage.WriteInteger("S", "K_Cnt", 2147483647);
  storage.WriteString("S", "K_CodeNum_0", "027B1120");
  TCodenumberSelectionList loaded;
  loaded.LoadFromStorage(storage, "S", "K");
  // The count is capped by the number of items in the section. It holds two, K_Cnt and
  // K_CodeNum_0, so two entries are made instead of 2147483647, which would exhaust the memory.
  EXPECT_EQ(loaded.Count(), 2);
  EXPECT_EQ(loaded.Items(0).CodeNumber(), "027B1120");
}

}  // namespace

}  // namespace trellisor
