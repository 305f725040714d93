/*
 * Checks parts, the programs made of them and the registries that give equal ones a shared
 * identifier. A program collects parts by position from table rows; TPartsProgramList then looks
 * for the first registered program of equal content and hands out its identifier, and
 * TUniquePartList does the same for parts. Both searches go through an index, which must agree
 * with a plain walk using EqualPart or EqualProgram, even after a registered program has grown.
 * Whoever changes a registered program has to call Refresh before the next lookup.
 */
#include "hierarchy/model/PartsProgram.h"

#include "hierarchy/model/IDHolderList.h"

#include "platform/NumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace trellisor {

namespace {

// The middle field stays empty because the tests give the position to AddPart as an argument of
// its own.
TPartsProgInfo Info(const std::string& CodeNum, const std::string& Name) { return TPartsProgInfo{CodeNum, "", Name}; }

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
  // The list is sorted and takes "b-2" for the "B-2" it already holds, so the first spelling
  // stays.
  EXPECT_EQ(Part.CodeNums().CommaText(), "a-1,B-2");
  EXPECT_TRUE(Program.HasPart(0));
  EXPECT_THROW(Program.Parts().Items(1), std::out_of_range);
}

// Most complete products have programs that hold nothing: they answer as programs without parts,
// registered nowhere, and keep any name they are given.
TEST(PartsProgramTest, AnEmptyProgramAnswersAsOneWithoutParts)
{
  for (const char* Name : {"Parts program", "Parts program 2", "Ersatzteile"}) {
    TPartsProgram Program(Name);
    EXPECT_EQ(Program.ProgramName(), Name);
    EXPECT_FALSE(Program.HasParts());
    EXPECT_FALSE(Program.HasPart(1));
    EXPECT_EQ(Program.Parts().Count(), 0);
    EXPECT_EQ(Program.UniqueID(), "");
    EXPECT_EQ(Program.UseCount(), 1);
    EXPECT_EQ(Program.EqualProgs().Count(), 0);
    Program.SortProgram();
    // Two programs without parts are equal whatever their names.
    EXPECT_TRUE(Program.EqualProgram(TPartsProgram("Complete product")));
    Program.SetProgramName("Parts program 1");
    EXPECT_EQ(Program.ProgramName(), "Parts program 1");
  }
}

TEST(PartsProgramTest, PartsByPositionNamedByTheirFirstRow)
{
  TPartsProgram Program("Parts program");
  // Blanks around the position are ignored, so this row and the next meet in one part at position
  // 7, which keeps the name "Coil".
  Program.AddPart(" 7 ", Info("C1", "Coil"));
  Program.AddPart("7", Info("C2", "Other name"));
  Program.AddPart("3", Info("B1", "Body"));
  ASSERT_EQ(Program.Parts().Count(), 2);
  EXPECT_EQ(Program.Parts().Items(0).Name(), "Coil");
  EXPECT_EQ(Program.Parts().Items(0).CodeNums().CommaText(), "C1,C2");
  // The argument is a position and the answer an index: position 3 was added second, hence 1.
  // SortProgram then moves it to the front.
  EXPECT_EQ(Program.Parts().IndexOfPart(3), 1);
  EXPECT_EQ(Program.Parts().IndexOfPart(5), -1);
  Program.SortProgram();
  EXPECT_EQ(Program.Parts().Items(0).Name(), "Body");
  // A position must be a whole number; trailing characters raise EConvertError instead of being
  // cut off.
  EXPECT_THROW(Program.AddPart("7b", Info("X", "X")), EConvertError);
}

TEST(PartsProgramTest, SpecificPartsCopyTheirNumberedNamesakes)
{
  TPartsProgram Numbered("Parts program");
  Numbered.AddPart("1", Info("N1", "Body"));
  Numbered.AddPart("2", Info("N2", "Coil"));
  TStringList Positions;
  Positions.SetDelimiter(';');
  Positions.SetStrictDelimiter(true);
  // Four positions but three parts, since 1 is given twice; the parts stand in the order 2, 1, 4.
  Positions.SetDelimitedText("2; 1;4;1");
  TPartsProgram Specific("Parts program 2");
  Specific.AddParts(Positions, Info("S1", "Kit"));
  ASSERT_EQ(Specific.Parts().Count(), 3);

  TStringList Messages;
  // The first part, at position 2, keeps its own "Kit" and S1 although the numbered program has a
  // "Coil" there. Position 1 is filled from "Body"; position 4 has no namesake, stays empty and is
  // reported under the code number S1.
  Specific.FillSpecificParts(Numbered.Parts(), Messages);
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
  EXPECT_TRUE(A.EqualPart(B));   // names ignore case, sort orders do not count
  EXPECT_FALSE(A.EqualPart(C));  // code numbers compare exactly
  C.CodeNums().Add("x2");
  EXPECT_FALSE(C.EqualPart(A));

  TPartsProgram P1("Parts program"), P2("Other name"), Empty1("a"), Empty2("b");
  EXPECT_TRUE(Empty1.EqualProgram(Empty2));
  P1.AddPart("1", Info("K", "Body"));
  EXPECT_FALSE(P1.EqualProgram(Empty1));
  // Position and letter case of the name differ, but neither counts, so the programs are equal.
  P2.AddPart("9", Info("K", "body"));
  EXPECT_TRUE(P1.EqualProgram(P2));
}

TEST(UniqueRegistryTest, FixedIdentifiersApplyToKeysAndToSharedIdentifiers)
{
  TIDHolderList ProgramIDs, PartIDs;
  // Keys are the product name, a dot and the name of the program or part.
  ProgramIDs.TryAdd("Kilo 1.Parts program", "PP-1");
  PartIDs.TryAdd("Kilo 1.Body", "PT-1");
  TUniquePartList AllParts(PartIDs);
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
  // The second program is not registered: it takes over the first one's identifier, and its own
  // key is noted in the first one's EqualProgs. The text is quoted because it holds blanks.
  EXPECT_EQ(First.EqualProgs().CommaText(), "\"Kilo 2.Parts program 1\"");
  EXPECT_EQ(First.Parts().Items(0).UniqueID(), "PT-1");
  // No fixed identifier is given for this key, so the key itself serves, and the second program's
  // seal shares it.
  EXPECT_EQ(First.Parts().Items(1).UniqueID(), "Kilo 1.Seal");
  EXPECT_EQ(Second.Parts().Items(1).UniqueID(), "Kilo 1.Seal");
  EXPECT_EQ(AllParts.Count(), 2);
  EXPECT_EQ(AllPrograms.Count(), 1);
}

// Names and code numbers that a registry must keep together or apart exactly as EqualPart does:
// letter case of ASCII letters only, accented letters (UTF-8 and Windows-1252 bytes) and blanks at
// the ends as they are, code numbers byte for byte.
struct TPartCase
{
  std::string Name;
  std::vector<std::string> CodeNums;
};

const TPartCase PartCases[] = {
  {"Coil", {"x1"}},
  {"COIL", {"x1"}},
  {"coil", {"X1"}},
  {"Coil ", {"x1"}},
  {" Coil", {"x1"}},
  {"Coil", {"x1", "x2"}},
  {"coIL", {"x2", "x1"}},
  {"Coil", {}},
  {"", {}},
  {"", {"x1"}},
  {"Bo\xC3\xAEte", {"b"}},
  {"BO\xC3\xAETE", {"b"}},
  {"BO\xC3\x8ETE", {"b"}},
  {"bo\xC3\x8Ete", {"b"}},
  {"Bo\xEEte", {"b"}},
  {"BO\xCETE", {"b"}},
  {"BO\xEETE", {"b"}},
  {"Co il", {"x1"}},
  {"Coil", {"x1 "}},
  {"Coil", {"x1", "x1b"}},
  {"Coil", {"x1b", "x1"}},
  {"Coil", {"x1", "x2"}},
  {"COIL ", {"x1"}},
  {"Coil", {"x1"}},
};

// One sort order will do for all parts, since EqualPart does not look at it.
std::unique_ptr<TPart> MakePart(const TPartCase& Case)
{
  auto Part = std::make_unique<TPart>(Case.Name, 1);
  for (const std::string& CodeNum : Case.CodeNums)
    Part->CodeNums().Add(CodeNum);
  return Part;
}

// The identifier each part gets when the first equal registered part is found by comparing it
// with every registered part in order: a new part is registered under "P<its index>.<its name>".
std::vector<std::string> LinearPartIDs(const std::vector<std::unique_ptr<TPart>>& Parts)
{
  // Holds the indices of the parts that were new. IDs has an entry for every part before I, so
  // IDs[*Equal] is there: part 1, "COIL", equals part 0 and gets "P0.Coil", while part 2 with code
  // number "X1" is new and gets "P2.coil".
  std::vector<std::size_t> Registered;
  std::vector<std::string> IDs;
  for (std::size_t I = 0; I < Parts.size(); ++I) {
    const auto Equal =
      std::find_if(Registered.begin(), Registered.end(), [&](std::size_t R) { return Parts[R]->EqualPart(*Parts[I]); });
    if (Equal != Registered.end())
      IDs.push_back(IDs[*Equal]);
    else {
      Registered.push_back(I);
      IDs.push_back("P" + IntToStr(static_cast<int>(I)) + "." + Parts[I]->Name());
    }
  }
  return IDs;
}

TEST(UniqueRegistryTest, PartIndexFindsTheFirstEqualPartAsTheLinearSearch)
{
  std::vector<std::unique_ptr<TPart>> Parts;
  for (const TPartCase& Case : PartCases)
    Parts.push_back(MakePart(Case));
  const std::vector<std::string> Expected = LinearPartIDs(Parts);

  TIDHolderList NoIDs;
  TUniquePartList AllParts(NoIDs);
  for (std::size_t I = 0; I < Parts.size(); ++I)
    AllParts.AddUniquePart(*Parts[I], "P" + IntToStr(static_cast<int>(I)));
  for (std::size_t I = 0; I < Parts.size(); ++I)
    EXPECT_EQ(Parts[I]->UniqueID(), Expected[I]) << "part " << I;
  // Each new part has its own index in its identifier, so the number of different identifiers is
  // the number of parts registered.
  EXPECT_EQ(AllParts.Count(), static_cast<int>(std::set<std::string>(Expected.begin(), Expected.end()).size()));
}

TEST(UniqueRegistryTest, ProgramIndexComparesTheCurrentContentOfRegisteredPrograms)
{
  // Also with the lookups released after placing, which the next use makes again.
  for (const bool Release : {false, true}) {
    // Names the round in a failure message, as both rounds run the same checks.
    SCOPED_TRACE(Release);
    TIDHolderList NoIDs;
    TUniquePartList AllParts(NoIDs);
    TPartsProgramList AllPrograms(NoIDs, AllParts);
    TPartsProgram Grown("Parts program"), Other("Parts program"), Reversed("Parts program"), LikeGrown("Parts program"),
      LikeOld("Parts program");
    Grown.AddPart("1", Info("K1", "Body"));
    Grown.AddPart("2", Info("K2", "Coil"));
    Other.AddPart("1", Info("K1", "body"));
    Other.AddPart("2", Info("K2", "COIL"));
    Reversed.AddPart("1", Info("K2", "Coil"));
    Reversed.AddPart("2", Info("K1", "Body"));
    AllPrograms.AddUniqueProgram(Grown, "A");
    AllPrograms.AddUniqueProgram(Other, "B");     // equal to Grown: parts compare names without case
    AllPrograms.AddUniqueProgram(Reversed, "C");  // the same parts in another order
    EXPECT_EQ(Other.UniqueID(), "A.Parts program");
    EXPECT_EQ(Reversed.UniqueID(), "C.Parts program");

    // Grown takes another code number after its registration, as a complete product does when a
    // further product is placed into it.
    if (Release)
      AllPrograms.ReleaseLookups();
    Grown.AddPart("2", Info("K3", "Coil"));
    // Grown was entered in the index under its former content; without this call it would not be
    // found by what it holds now. In the second round the lookups are released at this point, and
    // Refresh has to cope with that.
    AllPrograms.Refresh(Grown);
    if (Release)
      AllPrograms.ReleaseLookups();
    for (TPartsProgram* P : {&LikeGrown, &LikeOld}) {
      P->AddPart("1", Info("K1", "BODY"));
      P->AddPart("2", Info("K2", "Coil"));
    }
    LikeGrown.AddPart("2", Info("K3", "Coil"));
    AllPrograms.AddUniqueProgram(LikeGrown, "D");
    AllPrograms.AddUniqueProgram(LikeOld, "E");
    EXPECT_EQ(LikeGrown.UniqueID(), "A.Parts program");
    // Other still holds what Grown held, but it found Grown equal and was not registered itself.
    EXPECT_EQ(LikeOld.UniqueID(), "E.Parts program");
    EXPECT_EQ(LikeGrown.Parts().Items(1).UniqueID(), "A.Coil");
    // Grown's coil now holds K2 and K3. The coils of Other and Reversed, with K2 alone, had shared
    // its identifier and were not registered, so LikeOld's coil finds no equal and is new.
    EXPECT_EQ(LikeOld.Parts().Items(1).UniqueID(), "E.Coil");

    AllPrograms.AddUniqueProgram(Grown, "A");  // registered again: it is its own first equal
    // The count starts at 1; Other, LikeGrown and Grown itself, registered a second time, each add
    // one. The three programs registered are Grown, Reversed and LikeOld.
    EXPECT_EQ(Grown.UseCount(), 4);
    EXPECT_EQ(AllPrograms.Count(), 3);
  }
}

TEST(UniqueRegistryTest, ProgramThatGrewEqualToALaterOneIsStillTheFirstEqual)
{
  TIDHolderList NoIDs;
  TUniquePartList AllParts(NoIDs);
  TPartsProgramList AllPrograms(NoIDs, AllParts);
  TPartsProgram First("Parts program"), Second("Parts program"), Third("Parts program");
  for (TPartsProgram* P : {&First, &Second, &Third}) {
    P->AddPart("1", Info("K1", "Body"));
    P->AddPart("2", Info("K2", "Coil"));
  }
  // The extra code number makes Second differ from First when it is registered, so both get an
  // entry.
  Second.AddPart("2", Info("K3", "Coil"));
  AllPrograms.AddUniqueProgram(First, "A");
  AllPrograms.AddUniqueProgram(Second, "B");
  First.AddPart("2", Info("K3", "Coil"));
  // First now equals Second and is entered under that content after it. The order of registration
  // must still decide, so Third gets the identifier of First, and its coil that of First's coil.
  AllPrograms.Refresh(First);
  Third.AddPart("2", Info("K3", "Coil"));
  AllPrograms.AddUniqueProgram(Third, "C");
  EXPECT_EQ(Third.UniqueID(), "A.Parts program");
  EXPECT_EQ(Third.Parts().Items(1).UniqueID(), "A.Coil");
}

}  // namespace

}  // namespace trellisor
