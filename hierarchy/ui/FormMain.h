#pragma once
// The program's working window: it starts the product intake once, shows the hierarchy as a tree
// with the identifiers of the clicked node, lists the messages and the unique parts programs and
// parts, and saves the tree files, the node export and the JSON document.
//
// The members say what a control holds or does; every control keeps its control name as objectName
// ("BtnCreateHierarchy", "VSTHierarchy"), by which tests and the program find it. Each handler
// catches what its work raises and shows it: no exception reaches Qt's event loop.
//
// "Create hierarchy" runs the intake on the window's thread and serves the window's events from its
// progress reports, so the window stays painted. The exports run on a thread of their own while the
// window's thread serves the window; they read the tree and the hierarchy, which nothing changes
// meanwhile, and add to the long identifiers, which the window then does not read. While a run goes
// on, the controls that read or change the hierarchy or the tree are off, every handler refuses its
// work, and a close asked for meanwhile is carried out when the run ends. "Expand All" is such a run
// too, in slices between which the window is served; a close asked for during it ends it there.
//
// The window takes its layout's size where the screen has room for it, else the room the screen leaves;
// what does not fit then scrolls.

#include "hierarchy/model/HierarchyNotifier.h"
#include "hierarchy/exports/HierarchyTree.h"
#include "hierarchy/ui/HierarchyTreeView.h"
#include "hierarchy/ui/ListingView.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QCloseEvent;
class QGroupBox;
class QLabel;
class QModelIndex;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace trellisor {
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

  QCheckBox* IncludeCCCheck;
  QPushButton* CreateHierarchyButton;
  QProgressBar* IntakeProgress;
  QCheckBox* ShowPartsProgramsCheck;
  QPushButton* UpdateTreeButton;
  QPushButton* ExpandAllButton;
  QPushButton* CollapseAllButton;
  QPushButton* ExportNodeButton;
  QGroupBox* JsonExportGroup;
  QPushButton* ExportJsonButton;
  QCheckBox* FamiliesInTreeCheck;
  QGroupBox* TreeFilesGroup;
  QPushButton* ExportTreeFilesButton;
  QTabWidget* Pages;
  THierarchyTreeView* HierarchyView;
  QPlainTextEdit* NodeInfoText;
  // The listings show the hierarchy's own lists, asked for line by line.
  TListingView* MessagesText;
  TListingView* FamiliesText;
  TListingView* ProductsText;
  TListingView* PartsProgramsText;
  TListingView* PartsText;

  void CreateHierarchy();
  void UpdateTree();
  void ExpandAll();
  void CollapseAll();
  void ExportTreeFiles();
  void ExportJson();
  void ExportNode();
  void ShowNodeInfo(const QModelIndex& Index);

protected:
  void closeEvent(QCloseEvent* Event) override;

private:
  // A run that serves the window (the intake, an export): the flag up and the locked controls off for
  // its lifetime, also when it fails.
  class TLongRun
  {
  public:
    explicit TLongRun(TFormMain& Form);
    TLongRun(const TLongRun&) = delete;
    TLongRun& operator=(const TLongRun&) = delete;
    ~TLongRun();

  private:
    TFormMain& FForm;
  };

  class TDialogNotifier : public THierarchyNotifier
  {
  public:
    explicit TDialogNotifier(TUserDialogs& Dialogs) : FDialogs(Dialogs) {}
    void ShowMessage(const std::string& Text) override;

  private:
    TUserDialogs& FDialogs;
  };

  void CreateControls();
  void FitToScreen();
  QWidget* CreateTopPanel();
  QWidget* CreateHierarchyPage();
  QWidget* CreateMessagesPage();
  QWidget* CreateListingPage();
  void ConnectHandlers();
  // Runs a handler's work; what it raises is shown, never passed on to Qt. Nothing runs while the
  // intake does.
  void Guarded(const std::function<void()>& Work);
  std::vector<QWidget*> RunLockedControls() const;
  // An export as a long run, on a thread of its own while the window is served; what it raises is
  // raised here.
  void RunServed(const std::function<void()>& Export);
  // The close asked for while a run went on, once it has ended.
  void CloseIfAskedDuringRun();
  // Serve, when given, lets the window be served during a long build (see THierarchyTree::BuildTree).
  void BuildTree(const std::function<void()>& Serve = {});
  // Serve as for BuildTree.
  void ShowMessages(const std::function<void()>& Serve);
  void ShowListings(const std::function<void()>& Serve);
  // The listings let go of the lists they show.
  void ClearListings();

  THierarchyContext& FContext;
  TProductIntakeRun FIntake;
  TUserDialogs& FDialogs;
  TDialogNotifier FNotifier{FDialogs};
  // Declared before the node list so that the nodes go first.
  std::unique_ptr<TFunctionHierarchy> FFunctionHierarchy;
  THierarchyTree FNodeHolderList;
  THierarchyTreeModel* FTreeModel = nullptr;
  // The intake's messages, which the hierarchy gives up after "Create hierarchy".
  TStringList FHierarchyMessages;
  // The long identifiers made up to "Create hierarchy", as its messages page shows them.
  TStringList FShownLongIDs;
  bool FRunning = false;
  bool FCloseWhenRunEnds = false;
};

}  // namespace trellisor
