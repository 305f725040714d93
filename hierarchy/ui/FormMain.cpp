#include "hierarchy/ui/FormMain.h"

#include "hierarchy/model/FunctionHierarchy.h"
#include "hierarchy/model/HierarchyContext.h"
#include "hierarchy/exports/HierarchyExport.h"
#include "hierarchy/exports/JsonExport.h"
#include "hierarchy/ui/HierarchyTreeModel.h"
#include "hierarchy/ui/ListingView.h"
#include "hierarchy/ui/UserDialogs.h"

#include "foundation/components/FrigontaComponent.h"
#include "productdb/catalogue/HeaderTexts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <thread>

namespace trellisor {

namespace {

QString Tr(const char* Text) { return QString::fromStdString(TranslateText(Text)); }

QString LinesText(const TStringList& Lines)
{
  QString Text;
  for (int I = 0; I < Lines.Count(); ++I)
    Text += (I > 0 ? "\n" : "") + QString::fromStdString(Lines[I]);
  return Text;
}

// The save dialogs of the window; both ask before they replace the file chosen, unless the caller
// asks about the files it writes itself.
TSaveDialogOptions SaveDialog(bool OverwritePrompt)
{
  return {TranslateText("Save list of products"), TranslateText("CSV files (*.csv)|*.csv"), "csv", OverwritePrompt};
}

TSaveDialogOptions SaveDialogJSON()
{
  return {TranslateText("Save list of products"), TranslateText("JSON files (*.json)|*.json"), "json", true};
}

QFont CourierNew()
{
  QFont Font("Courier New");
  Font.setStyleHint(QFont::Monospace);
  Font.setFixedPitch(true);
  return Font;
}

TListingView* Listing(QWidget* Parent, const char* Name)
{
  auto* View = new TListingView(Parent);
  View->setObjectName(Name);
  return View;
}

QPlainTextEdit* Memo(QWidget* Parent, const char* Name, bool WrapLines)
{
  auto* Edit = new QPlainTextEdit(Parent);
  Edit->setObjectName(Name);
  Edit->setReadOnly(true);
  Edit->setLineWrapMode(WrapLines ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  Edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  return Edit;
}

// The line of a unique program or part: its identifier, its use count and the keys that share it.
void UniqueItemLine(const std::string& UniqueID, int UseCount, const TStringList& EqualKeys, std::string& Line)
{
  TStringList Keys;
  Keys.SetDelimiter(';');
  Keys.SetStrictDelimiter(true);
  Keys.Assign(EqualKeys);
  Line = UniqueID;
  Line += '\t';
  Line += std::to_string(UseCount);
  Line += '\t';
  Line += Keys.DelimitedText();
}

// A listing of the unique programs or parts of Items: a line each, with the keys KeysOf gives.
template <typename TList, typename TKeysOf>
void ShowUniqueItems(TListingView& Listing, const TList& Items, TKeysOf KeysOf, const std::function<void()>& Serve)
{
  Listing.SetLines(
    Items.Count(),
    [&Items, KeysOf](int I, std::string& Line) {
      const auto& Item = Items.Items(I);
      UniqueItemLine(Item.UniqueID(), Item.UseCount(), KeysOf(Item), Line);
    },
    Serve);
}

// Lets the window serve its events from inside a long run on its thread: at the first call and then
// at most every ServeInterval, which keeps the window painted while the run calls at least that often.
class TWindowServer
{
public:
  static constexpr int ServeInterval = 20;  // ms

  void Serve()
  {
    if (FSinceServed.isValid() && FSinceServed.elapsed() < ServeInterval)
      return;
    QCoreApplication::processEvents();
    FSinceServed.start();
  }

private:
  QElapsedTimer FSinceServed;
};

// The intake's progress on the window's bar; the window is served as the intake reports.
class TProgressBarSink : public TProgressSink
{
public:
  explicit TProgressBarSink(QProgressBar& Bar) : FBar(Bar) {}

  void Start(int Maximum) override
  {
    // A range of 0..0 would turn the bar into a busy indicator.
    FBar.setRange(0, std::max(Maximum, 1));
    FBar.setValue(0);
    FPosition = 0;
    FServer.Serve();
  }
  void StepIt() override { SetPosition(FPosition + 1); }
  void SetPosition(int Position) override
  {
    Position = std::min(Position, FBar.maximum());
    // A bar's every move asks its style whether to repaint, which costs more than a product's intake:
    // it moves when a thousandth of the run has passed, finer than any bar shows.
    if (Thousandths(Position) != Thousandths(FPosition))
      FBar.setValue(Position);
    FPosition = Position;
    FServer.Serve();
  }

private:
  long long Thousandths(int Position) const { return Position * 1000LL / FBar.maximum(); }

  QProgressBar& FBar;
  TWindowServer FServer;
  int FPosition = 0;
};

// Runs Work on a thread of its own while this thread serves the window's events, then raises here what
// Work raised.
void RunBesideWindow(const std::function<void()>& Work)
{
  QEventLoop Loop;
  std::exception_ptr Failure;
  std::thread Worker([&] {
    try {
      Work();
    } catch (...) {
      Failure = std::current_exception();
    }
    QMetaObject::invokeMethod(&Loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  Loop.exec();
  Worker.join();
  if (Failure)
    std::rethrow_exception(Failure);
}

}  // namespace

void TFormMain::TDialogNotifier::ShowMessage(const std::string& Text) { FDialogs.ShowMessage(Text); }

TFormMain::TFormMain(THierarchyContext& Context, std::unique_ptr<TFunctionHierarchy> Hierarchy,
                     TProductIntakeRun Intake, TUserDialogs& Dialogs, QWidget* Parent)
  : QWidget(Parent), FContext(Context), FIntake(std::move(Intake)), FDialogs(Dialogs),
    FFunctionHierarchy(std::move(Hierarchy))
{
  setObjectName("FormMain");
  setWindowTitle(QStringLiteral("Trellisor"));
  QFont Font("Tahoma");
  Font.setPixelSize(11);
  setFont(Font);
  CreateControls();
  FitToScreen();
  ConnectHandlers();
  FContext.SetNotifier(&FNotifier);
  Pages->setCurrentIndex(0);
}

TFormMain::~TFormMain()
{
  FContext.SetNotifier(nullptr);
  ClearListings();
  HierarchyView->setModel(nullptr);
  delete FTreeModel;
}

void TFormMain::CreateControls()
{
  // Everything in one scrolling area: a window smaller than its layout needs keeps every control
  // reachable.
  auto* Scroll = new QScrollArea(this);
  Scroll->setObjectName("ScrollMain");
  Scroll->setFrameShape(QFrame::NoFrame);
  Scroll->setWidgetResizable(true);
  auto* Content = new QWidget();
  auto* Layout = new QVBoxLayout(Content);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(0);
  Layout->addWidget(CreateTopPanel());

  Pages = new QTabWidget(Content);
  Pages->setObjectName("PCMain");
  Pages->setTabShape(QTabWidget::Rounded);
  Pages->addTab(CreateHierarchyPage(), Tr("Function hierarchy"));
  Pages->addTab(CreateMessagesPage(), Tr("Messages"));
  Pages->addTab(CreateListingPage(), Tr("AC Families and Complete Products"));
  Layout->addWidget(Pages, 1);
  Scroll->setWidget(Content);

  auto* WindowLayout = new QVBoxLayout(this);
  WindowLayout->setContentsMargins(0, 0, 0, 0);
  WindowLayout->addWidget(Scroll);
}

void TFormMain::FitToScreen()
{
  const QRect Room = screen()->availableGeometry();
  // The window manager's frame is known only once the window is shown: room for a usual one.
  const QMargins Frame(8, 32, 8, 8);
  resize(QSize(1066, 669).boundedTo(Room.size().shrunkBy(Frame)));
}

QWidget* TFormMain::CreateTopPanel()
{
  auto* Panel = new QWidget(this);
  Panel->setObjectName("PanelTop");
  Panel->setFixedHeight(116);
  auto* Grid = new QGridLayout(Panel);

  IncludeCCCheck = new QCheckBox(Tr("Include CC"), Panel);
  IncludeCCCheck->setObjectName("CBIncludeCC");
  IncludeCCCheck->setChecked(false);
  Grid->addWidget(IncludeCCCheck, 0, 0);

  CreateHierarchyButton = new QPushButton(Tr("Create hierarchy"), Panel);
  CreateHierarchyButton->setObjectName("BtnCreateHierarchy");
  Grid->addWidget(CreateHierarchyButton, 0, 1);
  IntakeProgress = new QProgressBar(Panel);
  IntakeProgress->setObjectName("PBHierarchy");
  IntakeProgress->setRange(0, 100);
  IntakeProgress->setValue(0);
  IntakeProgress->setTextVisible(false);
  Grid->addWidget(IntakeProgress, 1, 1);

  ShowPartsProgramsCheck = new QCheckBox(Tr("Show parts program"), Panel);
  ShowPartsProgramsCheck->setObjectName("CBPartsProgram");
  ShowPartsProgramsCheck->setChecked(true);
  Grid->addWidget(ShowPartsProgramsCheck, 0, 2);
  UpdateTreeButton = new QPushButton(Tr("Update"), Panel);
  UpdateTreeButton->setObjectName("BtnUpdateHierarchy");
  Grid->addWidget(UpdateTreeButton, 1, 2);

  ExportNodeButton = new QPushButton(Tr("Export node to csv"), Panel);
  ExportNodeButton->setObjectName("Button1");
  Grid->addWidget(ExportNodeButton, 0, 3);

  auto* ExpandRow = new QHBoxLayout();
  ExpandAllButton = new QPushButton(style()->standardIcon(QStyle::SP_ArrowDown), Tr("Expand All"), Panel);
  ExpandAllButton->setObjectName("BtnExpand");
  CollapseAllButton = new QPushButton(style()->standardIcon(QStyle::SP_ArrowUp), Tr("Collapse All"), Panel);
  CollapseAllButton->setObjectName("BtnCollapse");
  ExpandRow->addWidget(ExpandAllButton);
  ExpandRow->addWidget(CollapseAllButton);
  ExpandRow->addStretch(1);
  Grid->addLayout(ExpandRow, 2, 0, 1, 3, Qt::AlignLeft | Qt::AlignBottom);

  JsonExportGroup = new QGroupBox(Tr("Save to JSON"), Panel);
  JsonExportGroup->setObjectName("GBSaveJSON");
  auto* JSONLayout = new QVBoxLayout(JsonExportGroup);
  ExportJsonButton = new QPushButton(Tr("Save"), JsonExportGroup);
  ExportJsonButton->setObjectName("BtnSaveJSON");
  auto* JSONLabel = new QLabel(Tr("Creates JSON used to generate data for Stibo"), JsonExportGroup);
  JSONLabel->setObjectName("LblSaveJSON");
  FamiliesInTreeCheck = new QCheckBox(Tr("Families in tree"), JsonExportGroup);
  FamiliesInTreeCheck->setObjectName("CBFamiliesInTree");
  FamiliesInTreeCheck->setChecked(true);
  JSONLayout->addWidget(ExportJsonButton, 0, Qt::AlignLeft);
  JSONLayout->addWidget(JSONLabel);
  JSONLayout->addWidget(FamiliesInTreeCheck);
  Grid->addWidget(JsonExportGroup, 0, 4, 3, 1);

  TreeFilesGroup = new QGroupBox(Tr("Save to CSV"), Panel);
  TreeFilesGroup->setObjectName("GBSaveCSV");
  auto* CSVLayout = new QHBoxLayout(TreeFilesGroup);
  ExportTreeFilesButton = new QPushButton(Tr("Save"), TreeFilesGroup);
  ExportTreeFilesButton->setObjectName("BtnSaveHierarchy");
  CSVLayout->addWidget(ExportTreeFilesButton, 0, Qt::AlignTop);
  auto* CSVLabels = new QVBoxLayout();
  CSVLabels->setSpacing(0);
  const char* const LabelTexts[] = {"Creates 3 csv files:", "1: FileName_Nodes", "2: FileName_NodeRelations",
                                    "3: FileName_CodeNumRelations"};
  for (int I = 0; I < 4; ++I) {
    auto* Label = new QLabel(Tr(LabelTexts[I]), TreeFilesGroup);
    Label->setObjectName(QStringLiteral("LblSaveCSV%1").arg(I));
    CSVLabels->addWidget(Label);
  }
  CSVLayout->addLayout(CSVLabels);
  Grid->addWidget(TreeFilesGroup, 0, 5, 3, 1);

  Grid->setColumnStretch(6, 1);
  return Panel;
}

QWidget* TFormMain::CreateHierarchyPage()
{
  auto* Page = new QWidget();
  Page->setObjectName("TSFunctionHierarchy");
  auto* Layout = new QHBoxLayout(Page);
  Layout->setContentsMargins(0, 0, 0, 0);

  auto* TreeHolder = new QWidget(Page);
  auto* TreeLayout = new QVBoxLayout(TreeHolder);
  TreeLayout->setContentsMargins(10, 10, 10, 10);
  HierarchyView = new THierarchyTreeView(TreeHolder);
  HierarchyView->setObjectName("VSTHierarchy");
  HierarchyView->setHeaderHidden(true);
  HierarchyView->setFrameShape(QFrame::NoFrame);
  HierarchyView->setSelectionMode(QAbstractItemView::SingleSelection);
  HierarchyView->setUniformRowHeights(true);
  HierarchyView->setExpandsOnDoubleClick(true);
  FTreeModel = new THierarchyTreeModel(FNodeHolderList);
  HierarchyView->setModel(FTreeModel);
  TreeLayout->addWidget(HierarchyView);
  Layout->addWidget(TreeHolder, 1);

  auto* InfoPanel = new QWidget(Page);
  InfoPanel->setObjectName("PanelInfo");
  InfoPanel->setFixedWidth(495);
  auto* InfoLayout = new QVBoxLayout(InfoPanel);
  InfoLayout->setContentsMargins(0, 0, 0, 0);
  NodeInfoText = Memo(InfoPanel, "MemoInfo", true);
  NodeInfoText->setFont(CourierNew());
  InfoLayout->addWidget(NodeInfoText);
  Layout->addWidget(InfoPanel);
  return Page;
}

QWidget* TFormMain::CreateMessagesPage()
{
  auto* Page = new QWidget();
  Page->setObjectName("TSMessages");
  auto* Layout = new QVBoxLayout(Page);
  Layout->setContentsMargins(0, 0, 0, 0);
  // Named for assistive technologies, which announce a page by what it holds.
  Page->setAccessibleName(Tr("Messages"));
  MessagesText = Listing(Page, "MemoResult");
  MessagesText->setAccessibleName(Tr("Messages"));
  MessagesText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Layout->addWidget(MessagesText);
  return Page;
}

QWidget* TFormMain::CreateListingPage()
{
  auto* Page = new QWidget();
  Page->setObjectName("TSFamiliesAndProducts");
  auto* Layout = new QVBoxLayout(Page);
  Layout->setContentsMargins(0, 0, 0, 0);
  auto* Halves = new QSplitter(Qt::Horizontal, Page);
  Halves->setObjectName("SplitterHalves");
  auto* Left = new QSplitter(Qt::Vertical, Halves);
  Left->setObjectName("SplitterLeft");
  auto* Right = new QSplitter(Qt::Vertical, Halves);
  Right->setObjectName("SplitterRight");
  FamiliesText = Listing(Left, "MemoFamilies");
  ProductsText = Listing(Left, "MemoProducts");
  PartsProgramsText = Listing(Right, "MemoPartsPrograms");
  PartsText = Listing(Right, "MemoParts");
  for (TListingView* Edit : {FamiliesText, ProductsText, PartsProgramsText, PartsText}) {
    Edit->setFont(CourierNew());
    (Edit->parent() == Left ? Left : Right)->addWidget(Edit);
  }
  Layout->addWidget(Halves);
  return Page;
}

void TFormMain::ConnectHandlers()
{
  connect(CreateHierarchyButton, &QPushButton::clicked, this, &TFormMain::CreateHierarchy);
  connect(UpdateTreeButton, &QPushButton::clicked, this, &TFormMain::UpdateTree);
  connect(ExpandAllButton, &QPushButton::clicked, this, &TFormMain::ExpandAll);
  connect(CollapseAllButton, &QPushButton::clicked, this, &TFormMain::CollapseAll);
  connect(ExportTreeFilesButton, &QPushButton::clicked, this, &TFormMain::ExportTreeFiles);
  connect(ExportJsonButton, &QPushButton::clicked, this, &TFormMain::ExportJson);
  connect(ExportNodeButton, &QPushButton::clicked, this, &TFormMain::ExportNode);
  connect(HierarchyView, &QTreeView::clicked, this, &TFormMain::ShowNodeInfo);
}

void TFormMain::Guarded(const std::function<void()>& Work)
{
  // The intake and the exports serve the window's events while they run; what the events ask is not done.
  if (FRunning)
    return;
  try {
    Work();
    return;
  } catch (const std::exception& E) {
    try {
      FDialogs.ShowError(E.what());
    } catch (...) {
    }
  } catch (...) {
    try {
      FDialogs.ShowError(TranslateText("An unknown error occurred"));
    } catch (...) {
    }
  }
}

void TFormMain::BuildTree(const std::function<void()>& Serve)
{
  FTreeModel->BuildTree(
    *FFunctionHierarchy,
    {.IncludeCC = IncludeCCCheck->isChecked(), .ShowPartsProgram = ShowPartsProgramsCheck->isChecked()}, Serve);
}

void TFormMain::CreateHierarchy()
{
  Guarded([this] {
    // Off before the intake runs: the hierarchy is built once per run, also when the intake fails.
    CreateHierarchyButton->setEnabled(false);
    TLongRun Running(*this);
    TProgressBarSink Progress(*IntakeProgress);
    FIntake(*FFunctionHierarchy, IncludeCCCheck->isChecked(), &Progress);
    // The steps after the intake report no progress of their own: the window is served during them
    // as during the intake.
    const std::function<void()> Serve = [&] { Progress.SetPosition(IntakeProgress->value()); };
    QCoreApplication::processEvents();
    ShowMessages(Serve);
    BuildTree(Serve);
    IntakeProgress->setValue(0);
    QCoreApplication::processEvents();
    ShowListings(Serve);
  });
  CloseIfAskedDuringRun();
}

void TFormMain::RunServed(const std::function<void()>& Export)
{
  TLongRun Running(*this);
  // At once, so that the window shows the run begun (its controls off) before the export starts.
  QCoreApplication::processEvents();
  RunBesideWindow(Export);
}

void TFormMain::CloseIfAskedDuringRun()
{
  if (FCloseWhenRunEnds) {
    FCloseWhenRunEnds = false;
    close();
  }
}

TFormMain::TLongRun::TLongRun(TFormMain& Form) : FForm(Form)
{
  FForm.FRunning = true;
  for (QWidget* Control : FForm.RunLockedControls())
    Control->setEnabled(false);
}

TFormMain::TLongRun::~TLongRun()
{
  FForm.FRunning = false;
  for (QWidget* Control : FForm.RunLockedControls())
    Control->setEnabled(true);
}

std::vector<QWidget*> TFormMain::RunLockedControls() const
{
  return {IncludeCCCheck,   ShowPartsProgramsCheck, UpdateTreeButton,      ExpandAllButton, CollapseAllButton,
          ExportNodeButton, ExportJsonButton,       ExportTreeFilesButton, HierarchyView};
}

void TFormMain::closeEvent(QCloseEvent* Event)
{
  // The intake and the exports run inside one of the window's handlers: the window must outlive them,
  // so the close waits for the run's end.
  if (FRunning) {
    FCloseWhenRunEnds = true;
    Event->ignore();
  } else
    QWidget::closeEvent(Event);
}

void TFormMain::ShowMessages(const std::function<void()>& Serve)
{
  // The messages page: the intake's messages, the products with issues, two lines of stars and the
  // long identifiers made so far; those made later (node clicks, exports) are not shown. The
  // hierarchy's messages end with the run: the page keeps them, and its own copy of the long
  // identifiers, to which the exports add on their thread.
  FHierarchyMessages = std::move(FContext.HierarchyMessages());
  FContext.HierarchyMessages().Clear();
  FShownLongIDs.Assign(FContext.LongIDs());
  const int MessageCount = FHierarchyMessages.Count();
  const std::vector<TFrigontaComponent*>& Issues = FFunctionHierarchy->ProductsWithIssues();
  const int Listed = MessageCount + static_cast<int>(Issues.size());
  MessagesText->SetLines(
    Listed + 2 + FShownLongIDs.Count(),
    [this, &Issues, MessageCount, Listed](int I, std::string& Line) {
      if (I < MessageCount)
        Line = FHierarchyMessages[I];
      else if (I < Listed)
        Line = Issues[I - MessageCount]->ProductID();
      else if (I < Listed + 2)
        Line.assign(62, '*');
      else
        Line = FShownLongIDs[I - Listed - 2];
    },
    Serve);
}

void TFormMain::ShowListings(const std::function<void()>& Serve)
{
  const TStringList& Families = FContext.ACFamilyNames();
  FamiliesText->SetLines(
    Families.Count(), [&Families](int I, std::string& Line) { Line = Families[I]; }, Serve);
  const TStringList& Products = FContext.ACProductNames();
  ProductsText->SetLines(
    Products.Count(), [&Products](int I, std::string& Line) { Line = Products[I]; }, Serve);
  ShowUniqueItems(
    *PartsProgramsText, FContext.AllPartsPrograms(),
    [](const TPartsProgram& Program) -> const TStringList& { return Program.EqualProgs(); }, Serve);
  ShowUniqueItems(
    *PartsText, FContext.AllParts(), [](const TPart& Part) -> const TStringList& { return Part.EqualParts(); }, Serve);
}

void TFormMain::ClearListings()
{
  for (TListingView* Listing : {MessagesText, FamiliesText, ProductsText, PartsProgramsText, PartsText})
    Listing->Clear();
}

void TFormMain::UpdateTree()
{
  Guarded([this] { BuildTree(); });
}

void TFormMain::ExpandAll()
{
  Guarded([this] {
    TLongRun Running(*this);
    // The tree is only shown otherwise: a close need not wait for the rest of it.
    HierarchyView->ExpandAllServed([this] {
      QCoreApplication::processEvents();
      return !FCloseWhenRunEnds;
    });
  });
  CloseIfAskedDuringRun();
}

void TFormMain::CollapseAll()
{
  Guarded([this] { HierarchyView->collapseAll(); });
}

void TFormMain::ExportTreeFiles()
{
  Guarded([this] {
    // The chosen name itself is not written: the question is about the three files that are.
    const std::string FileName = FDialogs.SaveFileName(SaveDialog(false));
    if (FileName.empty())
      return;
    const std::vector<std::string> Existing = FilesToOverwrite(TreeExportFileNames(FileName));
    if (!Existing.empty() && !FDialogs.ConfirmOverwrite(Existing))
      return;
    RunServed([&] { SaveTreeFiles(FNodeHolderList, FileName); });
  });
  CloseIfAskedDuringRun();
}

void TFormMain::ExportJson()
{
  Guarded([this] {
    const std::string FileName = FDialogs.SaveFileName(SaveDialogJSON());
    if (FileName.empty())
      return;
    const bool IncludeCC = IncludeCCCheck->isChecked();
    const bool FamiliesInTree = FamiliesInTreeCheck->isChecked();
    RunServed([&] { SaveHierarchy(*FFunctionHierarchy, FileName, IncludeCC, FamiliesInTree); });
  });
  CloseIfAskedDuringRun();
}

void TFormMain::ExportNode()
{
  Guarded([this] {
    const QModelIndexList Selected = HierarchyView->selectionModel()->selectedRows();
    if (Selected.isEmpty())
      return;
    const int Node = FTreeModel->NodeIndex(Selected.constFirst());
    const std::string FileName = FDialogs.SaveFileName(SaveDialog(true));
    if (FileName.empty())
      return;
    RunServed([&] { SaveNodeExport(FNodeHolderList, Node, FContext.LongIDs(), FileName); });
  });
  CloseIfAskedDuringRun();
}

void TFormMain::ShowNodeInfo(const QModelIndex& Index)
{
  Guarded([this, Index] {
    NodeInfoText->clear();
    const int Node = FTreeModel->NodeIndex(Index);
    if (Node < 0)
      return;
    NodeInfoText->setPlainText(LinesText(NodeInfoLines(FNodeHolderList.Items(Node), FContext.LongIDs())));
  });
}

}  // namespace trellisor
