#include "hierarchy/ui/HierarchyTreeModel.h"

#include <utility>

namespace trellisor {

THierarchyTreeModel::THierarchyTreeModel(THierarchyTree& Tree, QObject* Parent) : QAbstractItemModel(Parent), FTree(Tree)
{
}

void THierarchyTreeModel::BuildTree(const TFunctionHierarchy& Hierarchy, const TTreeSwitches& Switches,
                                    const std::function<void()>& Serve, int ServeEvery)
{
  if (!Serve) {
    beginResetModel();
    try {
      FTree.BuildTree(Hierarchy, Switches);
    } catch (...) {
      FTree.Clear();
      endResetModel();
      throw;
    }
    endResetModel();
    return;
  }
  // Built aside, as a view served during the build must never meet a half-built tree; the old
  // tree goes first, so that the two are never held at once.
  Clear();
  THierarchyTree Built;
  Built.BuildTree(Hierarchy, Switches, Serve, ServeEvery);
  beginResetModel();
  FTree = std::move(Built);
  endResetModel();
}

void THierarchyTreeModel::Clear()
{
  beginResetModel();
  FTree.Clear();
  endResetModel();
}

int THierarchyTreeModel::NodeIndex(const QModelIndex& Index) const
{
  return Index.isValid() ? static_cast<int>(Index.internalId()) : -1;
}

QModelIndex THierarchyTreeModel::IndexOfNode(int Node) const
{
  if (Node < 0 || Node >= FTree.Count())
    return QModelIndex();
  return createIndex(FTree.Items(Node).Row(), 0, static_cast<quintptr>(Node));
}

const std::vector<int>& THierarchyTreeModel::ChildrenOf(const QModelIndex& Parent) const
{
  return Parent.isValid() ? FTree.Items(NodeIndex(Parent)).Children() : FTree.Roots();
}

QModelIndex THierarchyTreeModel::index(int Row, int Column, const QModelIndex& Parent) const
{
  if (Column != 0 || Row < 0 || (Parent.isValid() && Parent.column() != 0))
    return QModelIndex();
  const std::vector<int>& Children = ChildrenOf(Parent);
  if (Row >= static_cast<int>(Children.size()))
    return QModelIndex();
  return createIndex(Row, 0, static_cast<quintptr>(Children[Row]));
}

QModelIndex THierarchyTreeModel::parent(const QModelIndex& Child) const
{
  if (!Child.isValid())
    return QModelIndex();
  return IndexOfNode(FTree.Items(NodeIndex(Child)).Parent());
}

int THierarchyTreeModel::rowCount(const QModelIndex& Parent) const
{
  if (Parent.isValid() && Parent.column() != 0)
    return 0;
  return static_cast<int>(ChildrenOf(Parent).size());
}

int THierarchyTreeModel::columnCount(const QModelIndex&) const
{
  return 1;
}

QVariant THierarchyTreeModel::data(const QModelIndex& Index, int Role) const
{
  if (!Index.isValid() || Role != Qt::DisplayRole)
    return QVariant();
  return QString::fromStdString(FTree.Items(NodeIndex(Index)).Caption());
}

}  // namespace trellisor
