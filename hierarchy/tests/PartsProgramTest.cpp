/*
 * Checks how rows become the parts of a program, how parts and programs are compared, and how
 * equal ones come to share an identifier. The programs are filled in memory, with AddComplete for
 * complete products or with AddPart and AddParts for numbered positions. In the last test they
 * pass through the registries, where order matters: the first program registered gives the
 * identifier that a later equal one takes over.
 */
#include "hierarchy/PartsProgram.h"

#include "hierarchy/IDHolderList.h"

#include "platform/NumberText.h"

#include <gtest/gtest.h>

namespace {

TPartsProgInfo Info(const std::string& CodeNum, const std::string& Name)
{
  return TPartsProgInfo{CodeNum, "", Name};
}

TEST(PartsProgramTest, CompleteProgramHasOnePartAtPositionZero)
{
  TPartsProgram Program("Complete product");
  EXPECT_FALSE(Program.HasParts());
  Program.AddComplete("B-2");
  Program.AddComplete("a-1");
  Program.AddComplete("b-2");
  ASSERT_EQ(Program.Parts().Count(), 1);
  const TPart& Part = Program.Parts().Items(0);
  EXPECT_EQ(Part.Name(), "Complete product");
  EXPECT_EQ(Part.SortOrder(), 0);
  // Code numbers are sorted and compared without regard to case: "b-2" is dropped as a duplicate
  // and the first spelling stays.
  EXPECT_EQ(Part.CodeNums().CommaText(), "a-1,B-2");
  EXPECT_TRUE(Program.HasPart(0));
  EXPECT_THROW(Program.Parts().Items(1), std::out_of_range);
}

TEST(PartsProgramTest, PartsByPositionNamedByTheirFirstRow)
{
  TPartsProgram Program("Parts program");
  Program.AddPart(" 7 ", Info("C1", "Coil"));
  // The blanks around the first 7 are trimmed, so both rows reach one part; this row adds its code
  // number but not its name.
  Program.AddPart("7", Info("C2", "Other name"));
  Program.AddPart("3", Info("B1", "Body"));
  ASSERT_EQ(Program.Parts().Count(), 2);
  EXPECT_EQ(Program.Parts().Items(0).Name(), "Coil");
  EXPECT_EQ(Program.Parts().Items(0).CodeNums().CommaText(), "C1,C2");
  // The argument is a position, the result an index: position 3 was added last and stands at 1
  // until SortProgram moves it to the front.
  EXPECT_EQ(Program.Parts().IndexOfPart(3), 1);
  EXPECT_EQ(Program.Parts().IndexOfPart(5), -1);
  Program.SortProgram();
  EXPECT_EQ(Program.Parts().Items(0).Name(), "Body");
  EXPECT_THROW(Program.AddPart("7b", Info("X", "X")), EConvertError);
}

TEST(PartsProgramTest, SpecificPartsCopyTheirNumberedNamesakes)
{
  TPartsProgram Numbered("Parts program");
  Numbered.AddPart("1", Info("N1", "Body"));
  Numbered.AddPart("2", Info("N2", "Coil"));
  TStringList Positions;
  Positions.SetDelimiter(';');
  // Only semicolons separate, so " 1" keeps its blank until AddParts reads it as 1.
  Positions.SetStrictDelimiter(true);
  Positions.SetDelimitedText("2; 1;4;1");
  TPartsProgram Specific("Parts program 2");
  Specific.AddParts(Positions, Info("S1", "Kit"));
  // Four entries give three parts, in the order 2, 1, 4: the repeated 1 adds none.
  ASSERT_EQ(Specific.Parts().Count(), 3);

  TStringList Messages;
  Specific.FillSpecificParts(Numbered.Parts(), Messages);
  // Position 2 has its own row and keeps it, although the numbered program has "Coil" there.
  // Position 1 is copied from the numbered program. Position 4 is found in neither, so it stays
  // empty and causes the message.
  EXPECT_EQ(Specific.Parts().Items(0).Name(), "Kit");
  EXPECT_EQ(Specific.Parts().Items(0).CodeNums().CommaText(), "S1");
  EXPECT_EQ(Specific.Parts().Items(1).Name(), "Body");
  EXPECT_EQ(Specific.Parts().Items(1).CodeNums().CommaText(), "N1");
  EXPECT_EQ(Specific.Parts().Items(2).Name(), "");
  EXPECT_EQ(Specific.Parts().Items(2).CodeNums().Count(), 0);
  EXPECT_EQ(Messages.Text(), "Error in parts program: S1\r\n");
}

TEST(PartsProgramTest, EqualPartsAndPrograms)
{
  TPart A("Coil", 2), B("COIL", 5), C("Coil", 2);
  A.CodeNums().Add("x1");
  B.CodeNums().Add("x1");
  C.CodeNums().Add("X1");
  EXPECT_TRUE(A.EqualPart(B));  // names ignore case, sort orders do not count
  EXPECT_FALSE(A.EqualPart(C)); // code numbers compare exactly
  C.CodeNums().Add("x2");
  EXPECT_FALSE(C.EqualPart(A));

  TPartsProgram P1("Parts program"), P2("Other name"), Empty1("a"), Empty2("b");
  EXPECT_TRUE(Empty1.EqualProgram(Empty2));
  P1.AddPart("1", Info("K", "Body"));
  EXPECT_FALSE(P1.EqualProgram(Empty1));
  P2.AddPart("9", Info("K", "body"));
  // Equal although program names, positions and the case of the part names differ.
  EXPECT_TRUE(P1.EqualProgram(P2));
}

TEST(UniqueRegistryTest, FixedIdentifiersApplyToKeysAndToSharedIdentifiers)
{
  TIDHolderList ProgramIDs, PartIDs;
  ProgramIDs.TryAdd("Kilo 1.Parts program", "PP-1");
  PartIDs.TryAdd("Kilo 1.Body", "PT-1");
  TUniquePartList AllParts(PartIDs);
  // Given the part registry, so that registering a program registers its parts too.
  TPartsProgramList AllPrograms(ProgramIDs, AllParts);

  TPartsProgram First("Parts program"), Second("Parts program 1");
  for (TPartsProgram* P : {&First, &Second}) {
    P->AddPart("1", Info("K1", "Body"));
    P->AddPart("2", Info("K2", "Seal"));
  }
  AllPrograms.AddUniqueProgram(First, "Kilo 1");
  AllPrograms.AddUniqueProgram(Second, "Kilo 2");
  EXPECT_EQ(First.UniqueID(), "PP-1");
  EXPECT_EQ(Second.UniqueID(), "PP-1");
  // The comma text quotes the entry because it contains blanks.
  EXPECT_EQ(First.EqualProgs().CommaText(), "\"Kilo 2.Parts program 1\"");
  EXPECT_EQ(First.Parts().Items(0).UniqueID(), "PT-1");
  // Without a fixed identifier the key itself serves: product, dot, part name.
  EXPECT_EQ(First.Parts().Items(1).UniqueID(), "Kilo 1.Seal");
  EXPECT_EQ(Second.Parts().Items(1).UniqueID(), "Kilo 1.Seal");
  EXPECT_EQ(AllParts.Count(), 2);
  EXPECT_EQ(AllPrograms.Count(), 1);
}

} // namespace
