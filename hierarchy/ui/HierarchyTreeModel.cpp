#include "hierarchy/ui/HierarchyTreeModel.h"

#include <utility>

namespace trellisor {

namespace {

// The internal id of a node's index is its node list position multiplied by an odd constant, which
// multiplying by the constant's inverse undoes (modulo 2^64). Qt keeps the persistent indexes of a
// model, among them one per expanded node of a tree view, in a hash table keyed by a sum of row and
// internal id, which it does not mix: plain positions give long runs of neighbouring keys, and
// emptying such a table (a view that lets go of a fully expanded tree) took time growing with the
// square of the nodes.
constexpr quintptr Spread = 0x9E3779B97F4A7C15u;

constexpr quintptr Inverse(quintptr Odd)
{
  // Newton's iteration doubles the bits that are right each time: 3, 6, 12, 24, 48, 96.
  quintptr X = Odd;
  for (int I = 0; I < 5; ++I)
    X *= 2 - Odd * X;
  return X;
}

constexpr quintptr Gather = Inverse(Spread);
static_assert(Spread * Gather == 1);

quintptr InternalId(int Node) { return static_cast<quintptr>(Node) * Spread; }

}  // namespace

THierarchyTreeModel::THierarchyTreeModel(THierarchyTree& Tree, QObject* Parent)
  : QAbstractItemModel(Parent), FTree(Tree)
{}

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
  return Index.isValid() ? static_cast<int>(Index.internalId() * Gather) : -1;
}

QModelIndex THierarchyTreeModel::IndexOfNode(int Node) const
{
  if (Node < 0 || Node >= FTree.Count())
    return QModelIndex();
  return createIndex(FTree.Items(Node).Row(), 0, InternalId(Node));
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
  return createIndex(Row, 0, InternalId(Children[Row]));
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

int THierarchyTreeModel::columnCount(const QModelIndex&) const { return 1; }

Qt::ItemFlags THierarchyTreeModel::flags(const QModelIndex& Index) const
{
  Qt::ItemFlags Flags = QAbstractItemModel::flags(Index);
  if (Index.isValid() && FTree.Items(NodeIndex(Index)).Children().empty())
    Flags |= Qt::ItemNeverHasChildren;
  return Flags;
}

QVariant THierarchyTreeModel::data(const QModelIndex& Index, int Role) const
{
  if (!Index.isValid() || Role != Qt::DisplayRole)
    return QVariant();
  return QString::fromStdString(FTree.Items(NodeIndex(Index)).Caption());
}

}  // namespace trellisor
