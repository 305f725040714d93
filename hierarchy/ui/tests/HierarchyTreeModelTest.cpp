#include "hierarchy/ui/HierarchyTreeModel.h"

#include "hierarchy/tests/ExportFixtures.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace trellisor {

namespace {

class HierarchyTreeModelTest : public ::testing::Test
{
protected:
  TTempFolder FFolder;
  TExportHierarchy FData{FFolder};
  THierarchyTree FTree;
  THierarchyTreeModel FModel{FTree};
};

// Every caption in the order a view meets them walking down (pre-order), indented by depth.
std::vector<std::string> Walk(const QAbstractItemModel& Model, const QModelIndex& Parent = QModelIndex(), int Depth = 0)
{
  std::vector<std::string> Lines;
  for (int Row = 0; Row < Model.rowCount(Parent); ++Row) {
    const QModelIndex Child = Model.index(Row, 0, Parent);
    EXPECT_EQ(Model.parent(Child), Parent);
    Lines.push_back(std::string(2 * Depth, ' ') + Child.data().toString().toStdString());
    for (std::string& Line : Walk(Model, Child, Depth + 1))
      Lines.push_back(std::move(Line));
  }
  return Lines;
}

TEST_F(HierarchyTreeModelTest, AViewWalksTheTreeInNodeOrderWithItsNesting)
{
  // Fatal: a broken model contract ends the test run.
  QAbstractItemModelTester Tester(&FModel, QAbstractItemModelTester::FailureReportingMode::Fatal);
  FModel.BuildTree(FData.Hierarchy(), {.IncludeCC = false, .ShowPartsProgram = true});

  const std::vector<std::string> Lines = Walk(FModel);
  ASSERT_EQ(static_cast<int>(Lines.size()), FTree.Count());
  // The valve group as the tree's golden file numbers it, with the depths the Part's levels give.
  const std::vector<std::string> Head = {"Valves and line components",
                                         "  Solenoid valve",
                                         "    Duo",
                                         "      Duo 5",
                                         "        Parts program 1",
                                         "          Body",
                                         "            2000201",
                                         "          Coil",
                                         "            2000301",
                                         "        Parts program 2"};
  EXPECT_EQ(std::vector<std::string>(Lines.begin(), Lines.begin() + Head.size()), Head);
  EXPECT_EQ(Lines.back(), "        6000001");
  EXPECT_EQ(FModel.rowCount(), 3);
  EXPECT_EQ(FModel.columnCount(), 1);
}

TEST_F(HierarchyTreeModelTest, IndexesCarryTheirNodesAndOutOfRangeAsksGetNothing)
{
  FModel.BuildTree(FData.Hierarchy(), {.IncludeCC = true, .ShowPartsProgram = true});
  for (int Node = 0; Node < FTree.Count(); ++Node) {
    const QModelIndex Index = FModel.IndexOfNode(Node);
    ASSERT_TRUE(Index.isValid());
    EXPECT_EQ(FModel.NodeIndex(Index), Node);
    EXPECT_EQ(Index.data().toString().toStdString(), FTree.Items(Node).Caption());
  }
  EXPECT_FALSE(FModel.IndexOfNode(-1).isValid());
  EXPECT_FALSE(FModel.IndexOfNode(FTree.Count()).isValid());
  EXPECT_FALSE(FModel.index(4, 0).isValid());
  EXPECT_FALSE(FModel.index(0, 1).isValid());
  EXPECT_FALSE(FModel.index(-1, 0).isValid());
  EXPECT_EQ(FModel.NodeIndex(QModelIndex()), -1);
  EXPECT_FALSE(FModel.data(FModel.index(0, 0), Qt::DecorationRole).isValid());
}

TEST_F(HierarchyTreeModelTest, RebuildAndClearResetTheViews)
{
  QSignalSpy Resets(&FModel, &QAbstractItemModel::modelReset);
  FModel.BuildTree(FData.Hierarchy(), {});
  FModel.BuildTree(FData.Hierarchy(), {.IncludeCC = true});
  EXPECT_EQ(FModel.rowCount(), 4);
  FModel.Clear();
  EXPECT_EQ(Resets.count(), 3);
  EXPECT_EQ(FModel.rowCount(), 0);
  EXPECT_EQ(FTree.Count(), 0);
}

TEST_F(HierarchyTreeModelTest, AServedBuildShowsNoHalfTreeAndEndsAsAPlainBuild)
{
  THierarchyTree Plain;
  Plain.BuildTree(FData.Hierarchy(), {.IncludeCC = true});
  FModel.BuildTree(FData.Hierarchy(), {.IncludeCC = true});
  const std::vector<std::string> Before = Walk(FModel);

  // Every 16 nodes: a view served meanwhile meets an empty model, never a half-built tree.
  int Calls = 0;
  FModel.BuildTree(
    FData.Hierarchy(), {.IncludeCC = true},
    [&] {
      ++Calls;
      EXPECT_EQ(FModel.rowCount(), 0);
    },
    16);
  EXPECT_EQ(Calls, Plain.Count() / 16);
  EXPECT_EQ(Walk(FModel), Before);
  ASSERT_EQ(FTree.Count(), Plain.Count());
  for (int Node = 0; Node < Plain.Count(); ++Node)
    EXPECT_EQ(FTree.Items(Node).NodeID(), Plain.Items(Node).NodeID());
}

TEST_F(HierarchyTreeModelTest, TheIndexesOfALargeTreeSpreadOverQtsHashTables)
{
  // Views keep persistent indexes (of the nodes a tree view expands, of the rows selected), which Qt
  // files in hash tables by qHash of the index: open addressing, the bucket taken from the hash's low
  // bits. Indexes whose hashes crowd into long runs of neighbouring buckets make every insertion and
  // removal walk the run; a view that let go of a whole expanded tree took minutes.
  AddManyProducts(FData.Hierarchy(), 100, 20, 8);
  FModel.BuildTree(FData.Hierarchy(), {});
  std::vector<std::size_t> Hashes;
  for (int Node = 0; Node < FTree.Count(); ++Node)
    Hashes.push_back(qHash(FModel.IndexOfNode(Node), 0));
  ASSERT_GT(Hashes.size(), 16000u);

  // Filled as a table of at least twice as many buckets as keys fills with linear probing.
  std::size_t Buckets = 1;
  while (Buckets < 2 * Hashes.size())
    Buckets *= 2;
  std::vector<bool> Taken(Buckets);
  for (const std::size_t Hash : Hashes) {
    std::size_t Bucket = Hash & (Buckets - 1);
    while (Taken[Bucket])
      Bucket = (Bucket + 1) & (Buckets - 1);
    Taken[Bucket] = true;
  }
  std::size_t Longest = 0;
  for (std::size_t Run = 0, I = 0; I < 2 * Buckets; ++I) {
    Run = Taken[I % Buckets] ? Run + 1 : 0;
    Longest = std::max(Longest, Run);
  }
  // Hashes spread at random give runs of a few dozen at most at this load.
  EXPECT_LT(Longest, 100u);
}

TEST_F(HierarchyTreeModelTest, NodesWithoutChildrenSayTheyNeverHaveAny)
{
  FModel.BuildTree(FData.Hierarchy(), {.IncludeCC = true});
  for (int Node = 0; Node < FTree.Count(); ++Node)
    EXPECT_EQ(FModel.flags(FModel.IndexOfNode(Node)).testFlag(Qt::ItemNeverHasChildren),
              FTree.Items(Node).Children().empty())
      << FTree.Items(Node).Caption();
  EXPECT_TRUE(FModel.flags(FModel.index(0, 0)).testFlag(Qt::ItemIsSelectable));
}

}  // namespace

}  // namespace trellisor
