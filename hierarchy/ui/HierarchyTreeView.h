#pragma once
// The view of the hierarchy tree: Qt's tree view, which can also expand every node in slices between
// which the window is served.
//
// Qt expands a whole tree in one pass that no event can interrupt, and on a catalogue of a million
// nodes that pass takes longer than a window may go unserved. Expanded node by node instead, in
// pre-order, every expansion inserts the node's children into the view's rows behind it: the rows
// below it that are still collapsed move, which is cheap while few siblings wait below. The view's
// scroll bars and header follow once per slice rather than once per node.

#include <QTreeView>

#include <functional>

namespace trellisor {

class THierarchyTreeView : public QTreeView
{
  Q_OBJECT

public:
  explicit THierarchyTreeView(QWidget* Parent = nullptr);

  // Expands every node that has children, in pre-order; Serve is called after each slice. When Serve
  // answers false the expansion stops there: false, with the nodes reached so far expanded. The model
  // must not change meanwhile.
  bool ExpandAllServed(const std::function<bool()>& Serve);
  // How long a slice of ExpandAllServed lasts at most, past its first node: the window goes unserved
  // for no longer.
  void SetSliceTime(int Milliseconds) { FSliceTime = Milliseconds; }

protected:
  void updateGeometries() override;

private:
  int FSliceTime = 20;  // ms
  // Set while a slice runs: the geometries follow at its end.
  bool FInSlice = false;
};

}  // namespace trellisor
