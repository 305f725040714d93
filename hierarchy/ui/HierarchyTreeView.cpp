#include "hierarchy/ui/HierarchyTreeView.h"

#include <QElapsedTimer>

#include <algorithm>
#include <vector>

namespace trellisor {

THierarchyTreeView::THierarchyTreeView(QWidget* Parent) : QTreeView(Parent) {}

void THierarchyTreeView::updateGeometries()
{
  if (!FInSlice)
    QTreeView::updateGeometries();
}

bool THierarchyTreeView::ExpandAllServed(const std::function<bool()>& Serve)
{
  const QAbstractItemModel* Items = model();
  if (Items == nullptr)
    return true;
  // A layout still waiting (after a reset) would otherwise take in every node expanded before it runs.
  executeDelayedItemsLayout();
  // The nodes with children still to expand, the next on top; a node's children go on in reverse, so
  // that they come off in order after the node.
  std::vector<QModelIndex> Waiting;
  const auto AddChildren = [&](const QModelIndex& Parent) {
    for (int Row = Items->rowCount(Parent) - 1; Row >= 0; --Row) {
      const QModelIndex Child = Items->index(Row, 0, Parent);
      if (!(Items->flags(Child) & Qt::ItemNeverHasChildren) && Items->hasChildren(Child))
        Waiting.push_back(Child);
    }
  };
  AddChildren(rootIndex());
  QElapsedTimer Slice;
  while (!Waiting.empty()) {
    Slice.start();
    FInSlice = true;
    do {
      const QModelIndex Node = Waiting.back();
      Waiting.pop_back();
      expand(Node);
      AddChildren(Node);
    } while (!Waiting.empty() && Slice.elapsed() < FSliceTime);
    FInSlice = false;
    updateGeometries();
    if (!Waiting.empty() && !Serve())
      return false;
  }
  return true;
}

}  // namespace trellisor
