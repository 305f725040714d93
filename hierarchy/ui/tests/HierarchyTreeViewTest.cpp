#include "hierarchy/ui/HierarchyTreeView.h"

#include "hierarchy/tests/ExportFixtures.h"
#include "hierarchy/ui/HierarchyTreeModel.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <vector>

namespace trellisor {

namespace {

// The view over the export fixture's tree, shown, and the tree's nodes that have children.
class HierarchyTreeViewTest : public ::testing::Test
{
protected:
  HierarchyTreeViewTest()
  {
    FModel.BuildTree(FData.Hierarchy(), {.IncludeCC = true, .ShowPartsProgram = true});
    FView.setModel(&FModel);
    FView.resize(300, 200);
    FView.show();
    QApplication::processEvents();
    for (int I = 0; I < FTree.Count(); ++I)
      if (!FTree.Items(I).Children().empty())
        FWithChildren.push_back(FModel.IndexOfNode(I));
  }

  // Which of the nodes with children the view shows expanded, in node order.
  std::vector<bool> Expanded() const
  {
    std::vector<bool> Result;
    for (const QModelIndex& Index : FWithChildren)
      Result.push_back(FView.isExpanded(Index));
    return Result;
  }

  TTempFolder FFolder;
  TExportHierarchy FData{FFolder};
  THierarchyTree FTree;
  THierarchyTreeModel FModel{FTree};
  THierarchyTreeView FView;
  std::vector<QModelIndex> FWithChildren;
};

// With slices of one node, the window is served after every node but the last, and each node comes
// after its parent; the end is the view Qt's own expansion of the whole tree gives.
TEST_F(HierarchyTreeViewTest, ExpandsEveryNodeInSlicesToWhatQtsExpandAllShows)
{
  ASSERT_GT(FWithChildren.size(), 20u);
  // A node the user expanded already stays so and is not counted again.
  FView.expand(FWithChildren[0]);
  FView.SetSliceTime(0);
  std::vector<int> ExpandedAtServe;
  const bool Done = FView.ExpandAllServed([&] {
    int Count = 0;
    for (const bool On : Expanded())
      Count += On ? 1 : 0;
    ExpandedAtServe.push_back(Count);
    return true;
  });
  EXPECT_TRUE(Done);
  const std::vector<bool> Sliced = Expanded();
  EXPECT_EQ(Sliced, std::vector<bool>(FWithChildren.size(), true));
  ASSERT_EQ(ExpandedAtServe.size(), FWithChildren.size() - 1);
  for (std::size_t I = 0; I < ExpandedAtServe.size(); ++I)
    EXPECT_EQ(ExpandedAtServe[I], static_cast<int>(I) + 1) << "slice " << I;

  // Every node is shown where Qt's expansion shows it: the rows of the two views agree.
  std::vector<int> SlicedRows;
  for (int I = 0; I < FTree.Count(); ++I)
    SlicedRows.push_back(FView.visualRect(FModel.IndexOfNode(I)).top());
  FView.collapseAll();
  FView.expandAll();
  for (int I = 0; I < FTree.Count(); ++I)
    EXPECT_EQ(FView.visualRect(FModel.IndexOfNode(I)).top(), SlicedRows[I]) << "node " << I;
}

TEST_F(HierarchyTreeViewTest, AServeThatSaysStopEndsTheExpansionThere)
{
  FView.SetSliceTime(0);
  int Serves = 0;
  EXPECT_FALSE(FView.ExpandAllServed([&] { return ++Serves < 3; }));
  EXPECT_EQ(Serves, 3);
  // Pre-order, as the tree numbers its nodes: the first group, its first function and that function's
  // first family.
  std::vector<bool> Reached(FWithChildren.size(), false);
  Reached[0] = Reached[1] = Reached[2] = true;
  EXPECT_EQ(Expanded(), Reached);
}

TEST_F(HierarchyTreeViewTest, WithoutAModelThereIsNothingToExpand)
{
  THierarchyTreeView Empty;
  EXPECT_TRUE(Empty.ExpandAllServed([] {
    ADD_FAILURE() << "served without a slice";
    return true;
  }));
}

}  // namespace

}  // namespace trellisor
