#pragma once
// The hierarchy tree as Qt's tree view reads it: a model that answers from the node list of a
// THierarchyTree, which it does not own. Each index carries the position of its node in the list;
// the view asks for captions on demand, so a tree of a hundred thousand nodes costs nothing until
// it is shown.

#include "hierarchy/exports/HierarchyTree.h"

#include <QAbstractItemModel>

#include <functional>

namespace trellisor {

class THierarchyTreeModel : public QAbstractItemModel
{
  Q_OBJECT

public:
  // Tree must outlive the model.
  explicit THierarchyTreeModel(THierarchyTree& Tree, QObject* Parent = nullptr);

  // Rebuilds the tree from the hierarchy's current state; the views forget their nodes.
  // Serve, when given, is called now and then during the build (see THierarchyTree::BuildTree); the
  // model is empty meanwhile.
  void BuildTree(const TFunctionHierarchy& Hierarchy, const TTreeSwitches& Switches,
                 const std::function<void()>& Serve = {}, int ServeEvery = 4096);
  void Clear();

  // The node list position of an index; -1 for the invisible root.
  int NodeIndex(const QModelIndex& Index) const;
  // The index of node list position Node.
  QModelIndex IndexOfNode(int Node) const;

  QModelIndex index(int Row, int Column, const QModelIndex& Parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& Child) const override;
  int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& Index) const override;

private:
  const std::vector<int>& ChildrenOf(const QModelIndex& Parent) const;

  THierarchyTree& FTree;
};

}  // namespace trellisor
