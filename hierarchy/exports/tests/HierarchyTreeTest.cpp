/*
 * These tests build trees from a small example hierarchy and check which nodes appear, in what
 * order and under which numbers. The nodes lie in one list in depth-first order, so node numbers,
 * parent and row links, children lists and subtree ranges can be checked against each other by
 * index. The switches for compressors and parts programs change the set of nodes and with it the
 * numbers. Further tests cover moving and rebuilding a tree, captions shared with the hierarchy,
 * and the info lines made for a node.
 */
#include "hierarchy/exports/HierarchyTree.h"

#include "hierarchy/tests/ExportFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace trellisor {

namespace {

// The trees refer to objects and texts of FData, so the fixture keeps the hierarchy alive for the
// whole test, and a tree is a local variable that goes first.
class HierarchyTreeTest : public ::testing::Test
{
protected:
  // Gives a new tree on each call, so a test can hold several with different switches side by
  // side. Switches that a caller does not name keep their defaults.
  THierarchyTree Build(TTreeSwitches Switches)
  {
    THierarchyTree Tree;
    Tree.BuildTree(FData.Hierarchy(), Switches);
    return Tree;
  }

  // The first node with that caption and type; fails the test when there is none.
  static int Find(const THierarchyTree& Tree, const std::string& Caption, TNodeType Type)
  {
    for (int I = 0; I < Tree.Count(); ++I)
      if (Tree.Items(I).Caption() == Caption && Tree.Items(I).NodeType() == Type)
        return I;
    ADD_FAILURE() << "no node " << Caption;
    // Index 0 lets the test run on after the reported failure; checks that follow then look at the
    // first root.
    return 0;
  }

  // Gives the direct children in display order as caption and type, so one comparison covers
  // number, order and kind.
  static std::vector<std::pair<std::string, TNodeType>> ChildrenOf(const THierarchyTree& Tree, int Index)
  {
    std::vector<std::pair<std::string, TNodeType>> Result;
    for (const int Child : Tree.Items(Index).Children())
      Result.emplace_back(Tree.Items(Child).Caption(), Tree.Items(Child).NodeType());
    return Result;
  }

  // The folder comes first because FData is built from it and is destroyed before it.
  TTempFolder FFolder;
  TExportHierarchy FData{FFolder};
};

TEST_F(HierarchyTreeTest, GroupsAreNumberedInOrderAndTheCompressorGroupOnlyWhenIncluded)
{
  const THierarchyTree Without = Build({.IncludeCC = false});
  std::vector<std::pair<int, std::string>> Groups;
  // Roots holds indexes into the node list, not node numbers, so each one goes through Items.
  for (const int Root : Without.Roots())
    Groups.emplace_back(Without.Items(Root).NodeID(), Without.Items(Root).Caption());
  // The last valve node is 20 ("Uno 1"), so the electronic controls follow as 21.
  const std::vector<std::pair<int, std::string>> ExpectedWithout = {
    {1, "Valves and line components"}, {21, "Electronic controls"}, {29, "Sensors and switches"}};
  EXPECT_EQ(Groups, ExpectedWithout);

  const THierarchyTree With = Build({.IncludeCC = true});
  ASSERT_EQ(With.Roots().size(), 4u);
  // The compressor group comes second and takes number 21, which belongs to the electronic
  // controls in the other tree. A node number therefore holds for one build only and cannot
  // identify a node across switches.
  const TNodeHolder& CC = With.Items(With.Roots()[1]);
  EXPECT_EQ(CC.NodeID(), 21);
  EXPECT_EQ(CC.ParentNodeID(), 0);
  EXPECT_EQ(CC.Caption(), "Compressors and condensing units");
  // Every compressor function is shown, also one without families.
  const std::vector<std::pair<std::string, TNodeType>> CCFunctions = {{"Compressors", ntFunction},
                                                                      {"Condensing units", ntFunction}};
  EXPECT_EQ(ChildrenOf(With, With.Roots()[1]), CCFunctions);
  EXPECT_TRUE(With.Items(Find(With, "Condensing units", ntFunction)).Children().empty());
  // One more than the 37 numbered nodes of this tree: the value is the next free number, and the
  // code-number leaves are not part of it.
  EXPECT_EQ(With.NodeCount(), 38);
}

TEST_F(HierarchyTreeTest, OnlyValveFunctionsWithFamiliesGetNodesButEveryOtherFunctionDoes)
{
  // By default the compressor group is left out, so root 1 below is the electronic controls.
  const THierarchyTree Tree = Build({});
  const std::vector<std::pair<std::string, TNodeType>> AC = {{"Solenoid valve", ntFunction},
                                                             {"Sight glass", ntFunction}};
  EXPECT_EQ(ChildrenOf(Tree, Tree.Roots()[0]), AC);
  const std::vector<std::pair<std::string, TNodeType>> EL = {{"Case controllers", ntFunction},
                                                             {"Thermostats", ntFunction}};
  EXPECT_EQ(ChildrenOf(Tree, Tree.Roots()[1]), EL);
}

TEST_F(HierarchyTreeTest, ValveCaptionsShortenThePilotCombinationOtherGroupsKeepTheirNames)
{
  const THierarchyTree Tree = Build({});
  // The node is found by its short caption, while its data still leads to the family with the full
  // name. std::get would throw if the node held another kind of data.
  const int Family = Find(Tree, "JOQ", ntFamily);
  EXPECT_EQ(std::get<const TFamily*>(Tree.Items(Family).Data())->FamilyName(), "JOQ + QOZ");
  EXPECT_EQ(ChildrenOf(Tree, Family), (std::vector<std::pair<std::string, TNodeType>>{{"JOQ 15", ntCompleteProduct}}));
  // The lookup is the check. The caption has a letter that Windows-1252 lacks, and the tree keeps
  // it, unlike the export files.
  Find(Tree, "K\u00fchler \u03a9 3", ntCompleteProduct);
}

TEST_F(HierarchyTreeTest, PartsProgramsAreShownWithTheirCounterOrOnlyTheCodeNumbers)
{
  // A single program is called "Parts program" with no number; with two, both get one, starting at
  // 1. Solo 3 also has a complete code number, which stands before its program.
  const std::vector<std::pair<std::string, TNodeType>> SoloWithPrograms = {{"1000101", ntProduct},
                                                                           {"Parts program", ntPartsProgram}};
  const std::vector<std::pair<std::string, TNodeType>> DuoWithPrograms = {{"Parts program 1", ntPartsProgram},
                                                                          {"Parts program 2", ntPartsProgram}};
  // The same product without programs: the code numbers of its parts, such as 1000301 and 1000302
  // of the coil, move up and hang directly under it.
  const std::vector<std::pair<std::string, TNodeType>> SoloCodeNumbers = {
    {"1000101", ntProduct}, {"1000201", ntProduct}, {"1000301", ntProduct}, {"1000302", ntProduct}};
  const std::vector<std::pair<std::string, TNodeType>> UnoCodeNumbers = {{"3000101", ntProduct},
                                                                         {"3000102", ntProduct}};

  const THierarchyTree Shown = Build({.ShowPartsProgram = true});
  EXPECT_EQ(ChildrenOf(Shown, Find(Shown, "Solo 3", ntCompleteProduct)), SoloWithPrograms);
  EXPECT_EQ(ChildrenOf(Shown, Find(Shown, "Duo 5", ntCompleteProduct)), DuoWithPrograms);
  // Complete rows only: no program to show, so the code numbers hang under the product.
  EXPECT_EQ(ChildrenOf(Shown, Find(Shown, "Uno 1", ntCompleteProduct)), UnoCodeNumbers);
  // The second part of the program. It has two code numbers, which shows that alternatives for one
  // part stay together under that part.
  const int Coil = Shown.Items(Find(Shown, "Parts program", ntPartsProgram)).Children()[1];
  EXPECT_EQ(Shown.Items(Coil).Caption(), "Coil");
  EXPECT_EQ(ChildrenOf(Shown, Coil),
            (std::vector<std::pair<std::string, TNodeType>>{{"1000301", ntProduct}, {"1000302", ntProduct}}));

  const THierarchyTree Hidden = Build({.ShowPartsProgram = false});
  EXPECT_EQ(ChildrenOf(Hidden, Find(Hidden, "Solo 3", ntCompleteProduct)), SoloCodeNumbers);
}

TEST_F(HierarchyTreeTest, CodeNumberLeavesAreNotNumberedAndPointAtTheirParent)
{
  const THierarchyTree Tree = Build({.IncludeCC = true});
  int Leaves = 0;
  // The number the next node that is not a leaf must have. It rises in index order and leaves do
  // not use one up, so the numbers have no gaps.
  int Expected = 1;
  for (int I = 0; I < Tree.Count(); ++I) {
    const TNodeHolder& Node = Tree.Items(I);
    const int Parent = Node.Parent();
    // A root has a negative parent index and the parent number 0, which no node carries because
    // numbering starts at 1.
    EXPECT_EQ(Node.ParentNodeID(), Parent < 0 ? 0 : Tree.Items(Parent).NodeID());
    const std::vector<int>& Siblings = Parent < 0 ? Tree.Roots() : Tree.Items(Parent).Children();
    // Guards the access below: Row must be a valid position in the list of siblings, and the entry
    // there must lead back to this node.
    ASSERT_LT(Node.Row(), static_cast<int>(Siblings.size()));
    EXPECT_EQ(Siblings[Node.Row()], I);
    if (Node.NodeType() == ntProduct) {
      ++Leaves;
      EXPECT_EQ(Node.NodeID(), -1);
      EXPECT_TRUE(Node.Children().empty());
      // A leaf holds no pointer into the hierarchy, so code that reads Data has to expect the
      // empty alternative.
      EXPECT_TRUE(std::holds_alternative<std::monostate>(Node.Data()));
    } else
      EXPECT_EQ(Node.NodeID(), Expected++);
  }
  EXPECT_EQ(Leaves, 17);
  EXPECT_EQ(Tree.Count(), 37 + 17);
}

// The nodes under a node, found through the children lists, are those that follow it up to
// SubtreeEnd, in that order.
TEST_F(HierarchyTreeTest, EveryNodesSubtreeIsTheRunOfNodesAfterIt)
{
  for (const bool ShowPartsProgram : {true, false}) {
    const THierarchyTree Tree = Build({.IncludeCC = true, .ShowPartsProgram = ShowPartsProgram});
    for (int I = 0; I < Tree.Count(); ++I) {
      std::vector<int> Under;
      // Children go on the stack in reverse so that the first one is taken first. With children 3
      // and 7 the stack holds 7, 3; 3 comes off and its own children go above 7, which gives
      // depth-first order.
      std::vector<int> Waiting(Tree.Items(I).Children().rbegin(), Tree.Items(I).Children().rend());
      while (!Waiting.empty()) {
        const int Node = Waiting.back();
        Waiting.pop_back();
        Under.push_back(Node);
        Waiting.insert(Waiting.end(), Tree.Items(Node).Children().rbegin(), Tree.Items(Node).Children().rend());
      }
      std::vector<int> Run;
      // SubtreeEnd is exclusive. For a node without children it is the index after the node, and
      // the run is empty.
      for (int Node = I + 1; Node < Tree.SubtreeEnd(I); ++Node)
        Run.push_back(Node);
      EXPECT_EQ(Run, Under) << Tree.Items(I).Caption();
    }
  }
}

TEST_F(HierarchyTreeTest, RebuildingRenumbersFromOneAndFollowsTheSwitches)
{
  THierarchyTree Tree;
  Tree.BuildTree(FData.Hierarchy(), {.IncludeCC = true});
  // The second build starts afresh and does not add to the first. The compressor branch has 5
  // numbered nodes, so the next free number falls from 38 to 33.
  Tree.BuildTree(FData.Hierarchy(), {.IncludeCC = false});
  EXPECT_EQ(Tree.Items(0).NodeID(), 1);
  EXPECT_EQ(Tree.Roots().size(), 3u);
  EXPECT_EQ(Tree.NodeCount(), 33);
  Tree.Clear();
  EXPECT_EQ(Tree.Count(), 0);
  EXPECT_TRUE(Tree.Roots().empty());
}

TEST_F(HierarchyTreeTest, AMovedTreeKeepsEveryCaptionChildAndType)
{
  // A separate tree with the same switches serves as the reference, since the moved one can no
  // longer be read afterwards.
  const THierarchyTree Built = Build({.IncludeCC = true});
  THierarchyTree Moved = Build({.IncludeCC = true});
  // The target starts with other contents, so any node left from before the move would show in the
  // comparison.
  THierarchyTree Target = Build({.IncludeCC = false, .ShowPartsProgram = false});
  Target = std::move(Moved);
  ASSERT_EQ(Target.Count(), Built.Count());
  EXPECT_EQ(Target.Roots(), Built.Roots());
  for (int I = 0; I < Built.Count(); ++I) {
    EXPECT_EQ(Target.Items(I).Caption(), Built.Items(I).Caption()) << I;
    EXPECT_EQ(Target.Items(I).NodeType(), Built.Items(I).NodeType()) << I;
    EXPECT_EQ(Target.Items(I).Children(), Built.Items(I).Children()) << I;
  }
  // The captions the tree makes itself survive the move as well.
  Find(Target, "JOQ", ntFamily);
  // Texts such as "JOQ" and the numbered program captions do not exist in the hierarchy. The tree
  // has to own them, and the captions must still lead to them when the tree they were made in has
  // been moved from.
  Find(Target, "Parts program 2", ntPartsProgram);
}

// A large catalogue's tree holds no copies of the names it shows: a caption that is a family's or a
// complete product's name is that very text, and the program captions are shared.
TEST_F(HierarchyTreeTest, CaptionsAreTheHierarchysOwnTexts)
{
  const THierarchyTree Tree = Build({.IncludeCC = true});
  int Products = 0, Programs = 0;
  const std::string* ProgramCaption = nullptr;
  for (int I = 0; I < Tree.Count(); ++I) {
    const TNodeHolder& Node = Tree.Items(I);
    // Held in a variable because std::get_if takes the address of the variant.
    const TNodeData Data = Node.Data();
    if (const auto* Product = std::get_if<const TCompleteProduct*>(&Data);
        Product != nullptr && Node.Caption() == (*Product)->DisplayProductID()) {
      // Addresses are compared, not texts, since a copy would have equal text. The condition
      // before leaves out captions that differ from the name, such as "JOQ" for "JOQ + QOZ".
      EXPECT_EQ(&Node.Caption(), &(*Product)->DisplayProductID()) << Node.Caption();
      ++Products;
    }
    if (const auto* Family = std::get_if<const TFamily*>(&Data);
        Family != nullptr && Node.Caption() == (*Family)->FamilyName())
      EXPECT_EQ(&Node.Caption(), &(*Family)->FamilyName()) << Node.Caption();
    if (Node.NodeType() == ntPartsProgram && Node.Caption() == "Parts program") {
      // The first program node sets the address that the later ones must share. Numbered captions
      // are left out, because their text differs.
      if (ProgramCaption == nullptr)
        ProgramCaption = &Node.Caption();
      EXPECT_EQ(&Node.Caption(), ProgramCaption);
      ++Programs;
    }
  }
  // Without these two checks the test would pass on a tree where no node met the conditions above.
  EXPECT_GT(Products, 0);
  EXPECT_GT(Programs, 0);
}

TEST(HierarchyTreeEmpty, BeforeTheIntakeOnlyGroupsAndCompressorFunctionsShow)
{
  TTempFolder Folder;
  // The hierarchy is given the context by name, so the context is declared first and outlives it.
  THierarchyContext Context;
  TFunctionHierarchy Hierarchy(Context, Folder.File("ACDataDB.db3"), "", "", "");
  THierarchyTree Tree;
  Tree.BuildTree(Hierarchy, {.IncludeCC = true});
  std::vector<std::string> Captions;
  for (int I = 0; I < Tree.Count(); ++I)
    Captions.push_back(Tree.Items(I).Caption());
  // With no data taken in, no valve function has a family, so none gets a node, and the other two
  // groups have no functions yet. The compressor functions are there from the start.
  const std::vector<std::string> Expected = {"Valves and line components",
                                             "Compressors and condensing units",
                                             "Compressors",
                                             "Condensing units",
                                             "Electronic controls",
                                             "Sensors and switches"};
  EXPECT_EQ(Captions, Expected);
}

TEST(ShortFamilyText, ReplacesTheFirstPilotCombinationExactly)
{
  // Only the first match is shortened and the text after it stays, so "JOQ + QOZ 20" becomes "JOQ
  // 20". Lower case does not match, and neither does "JOQ" alone.
  const std::pair<std::string, std::string> Cases[] = {
    {"JOQ + QOZ", "JOQ"},       {"JOQ + QOZ 20", "JOQ 20"}, {"JOQ + QOZ / JOQ + QOZ", "JOQ / JOQ + QOZ"},
    {"joq + qoz", "joq + qoz"}, {"JOQ ext", "JOQ ext"},
  };
  for (const auto& [Text, Expected] : Cases)
    EXPECT_EQ(ShortFamilyText(Text), Expected) << Text;
}

TEST_F(HierarchyTreeTest, InfoLinesOfEveryNodeType)
{
  const THierarchyTree Tree = Build({});
  struct TCase
  {
    std::string Caption;
    TNodeType Type;
    std::vector<std::string> Lines;
  };
  // The first line names the type and the indented ones give the details. An identifier is a
  // prefix and the name without spaces and signs: "JOQ 15" becomes ComplProd_JOQ15. A part or
  // program also carries its product, as in Part_Duo5BodyKit. A code number has no prefix.
  const TCase Cases[] = {
    {"Valves and line components",
     ntFunctionGroup,
     {"Node_type = Function group", "  Node_ID = FuncGroup_ValvesAndLineComp", "  Name = Valves and line components"}},
    {"Solenoid valve",
     ntFunction,
     {"Node_type = Function", "  Node_ID = Func_SolenoidValve", "  Name = Solenoid valve",
      "  Function_category = FuncCat_SolenoidValve"}},
    {"Thermostats",
     ntFunction,
     {"Node_type = Function", "  Node_ID = Func_Thermostats", "  Name = Thermostats",
      "  Function_category = FuncCat_Thermostats"}},
    // The caption is shortened, the identifier and name are not.
    {"JOQ", ntFamily, {"Node_type = Family", "  Node_ID = Family_JOQQOZ", "  Name = JOQ + QOZ"}},
    {"JOQ 15",
     ntCompleteProduct,
     {"Node_type = CompleteProduct", "  Node_ID = ComplProd_JOQ15", "  Name = JOQ 15", "  Family_ID = Family_JOQQOZ"}},
    {"Parts program 2",
     ntPartsProgram,
     {"Node_type = PartsProgram", "  Node_ID = PartsProg_Duo5_2", "  Name = Parts program 2"}},
    {"Body, kit", ntPart, {"Node_type = Part", "  Node_ID = Part_Duo5BodyKit", "  Name = Body, kit"}},
    {"1000302", ntProduct, {"Node_type = Product", "  Node_ID = 1000302", "  Name = 1000302"}},
  };
  // One list serves all the cases, so the count of 0 at the end covers each of them. The longest
  // Node_ID here, that of the function group, has 27 characters.
  TStringList LongIDs;
  for (const TCase& Case : Cases) {
    const TStringList Lines = NodeInfoLines(Tree.Items(Find(Tree, Case.Caption, Case.Type)), LongIDs);
    EXPECT_EQ(std::vector<std::string>(Lines.begin(), Lines.end()), Case.Lines) << Case.Caption;
  }
  EXPECT_EQ(LongIDs.Count(), 0);
}

TEST_F(HierarchyTreeTest, InfoLinesRecordALongIdentifierEachTimeTheyAreMade)
{
  TFunction& Solenoid = FData.Hierarchy().ACFunctions().Items(FData.Hierarchy().ACFunctions().IndexOfFunction(100));
  auto Product = MakeProduct("Solo 3 with a very long name for the tree", "Solo", {"1000999"});
  // The function gets the component while Product still owns it; after the move in the next line
  // the pointer could not be dereferenced.
  Solenoid.AddComponent(*Product, 0);
  FData.Hierarchy().SimpleComponents().push_back(std::move(Product));

  // Built after the product was added, because a tree shows the hierarchy as it was at the time of
  // the build.
  const THierarchyTree Tree = Build({});
  const TNodeHolder& Node = Tree.Items(Find(Tree, "Solo 3 with a very long name for the tree", ntCompleteProduct));
  TStringList LongIDs;
  NodeInfoLines(Node, LongIDs);
  // The second call for the same node adds a second entry: the list is neither cleared nor
  // searched for duplicates, so a caller that wants each identifier once has to see to it.
  NodeInfoLines(Node, LongIDs);
  ASSERT_EQ(LongIDs.Count(), 2);
  // Each word starts with a capital once the spaces are gone. The whole identifier of 42
  // characters is recorded, not a shortened one.
  EXPECT_EQ(LongIDs[0], "ComplProd_Solo3WithAVeryLongNameForTheTree");
}

}  // namespace

}  // namespace trellisor
