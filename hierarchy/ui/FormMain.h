#pragma once
// The program's working window: it starts the product intake once, shows the hierarchy as a tree
// with the identifiers of the clicked node, lists the messages and the unique parts programs and
// parts, and saves the tree files, the node export and the JSON document.
//
// Every control carries its name as objectName, so tests find it. Each handler catches what its
// work raises and shows it: no exception reaches Qt's event loop.

#include "hierarchy/HierarchyNotifier.h"
#include "hierarchy/HierarchyTree.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QModelIndex;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTreeView;
class TFunctionHierarchy;
class THierarchyContext;
class THierarchyTreeModel;
class TUserDialogs;

// The product intake of "Create hierarchy": fills the hierarchy from the catalogues and product
// databases, compressors only with IncludeCC; Progress may be null.
using TProductIntakeRun = std::function<void(TFunctionHierarchy& Hierarchy, bool IncludeCC, TProgressSink* Progress)>;

class TFormMain : public QWidget
{
  Q_OBJECT

public:
  // Takes over the hierarchy made at start-up; Context and Dialogs must outlive the window. The
  // context's messages go to Dialogs while the window lives.
  TFormMain(THierarchyContext& Context, std::unique_ptr<TFunctionHierarchy> Hierarchy, TProductIntakeRun Intake,
            TUserDialogs& Dialogs, QWidget* Parent = nullptr);
  // Frees the tree's nodes, then the hierarchy they point into.
  ~TFormMain() override;

  const THierarchyTree& Tree() const { return FNodeHolderList; }
  TFunctionHierarchy& Hierarchy() { return *FFunctionHierarchy; }

  QCheckBox* CBIncludeCC;
  QPushButton* BtnCreateHierarchy;
  QProgressBar* PBHierarchy;
  QCheckBox* CBPartsProgram;
  QPushButton* BtnUpdateHierarchy;
  QPushButton* BtnExpand;
  QPushButton* BtnCollapse;
  QPushButton* Button1;
  QGroupBox* GBSaveJSON;
  QPushButton* BtnSaveJSON;
  QCheckBox* CBFamiliesInTree;
  QGroupBox* GBSaveCSV;
  QPushButton* BtnSaveHierarchy;
  QTabWidget* PCMain;
  QTreeView* VSTHierarchy;
  QPlainTextEdit* MemoInfo;
  QPlainTextEdit* MemoResult;
  QPlainTextEdit* MemoFamilies;
  QPlainTextEdit* MemoProducts;
  QPlainTextEdit* MemoPartsPrograms;
  QPlainTextEdit* MemoParts;

  void BtnCreateHierarchyClick();
  void BtnUpdateHierarchyClick();
  void BtnExpandClick();
  void BtnCollapseClick();
  void BtnSaveHierarchyClick();
  void BtnSaveJSONClick();
  void Button1Click();
  void VSTHierarchyNodeClick(const QModelIndex& Index);

private:
  class TDialogNotifier : public THierarchyNotifier
  {
  public:
    explicit TDialogNotifier(TUserDialogs& Dialogs) : FDialogs(Dialogs) {}
    void ShowMessage(const std::string& Text) override;

  private:
    TUserDialogs& FDialogs;
  };

  void CreateControls();
  QWidget* CreateTopPanel();
  QWidget* CreateHierarchyPage();
  QWidget* CreateMessagesPage();
  QWidget* CreateListingPage();
  void ConnectHandlers();
  // Runs a handler's work; what it raises is shown, never passed on to Qt.
  void Guarded(const std::function<void()>& Work);
  void BuildTree();
  void ShowListings();

  THierarchyContext& FContext;
  TProductIntakeRun FIntake;
  TUserDialogs& FDialogs;
  TDialogNotifier FNotifier{FDialogs};
  // Declared before the node list so that the nodes go first.
  std::unique_ptr<TFunctionHierarchy> FFunctionHierarchy;
  THierarchyTree FNodeHolderList;
  THierarchyTreeModel* FTreeModel = nullptr;
};
