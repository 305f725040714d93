#include "hierarchy/ui/ListingView.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>
#include <cstring>

namespace trellisor {

namespace {

// The characters at which a rich text document starts a new block: the paragraph separator and the
// frame marks besides CR and LF.
constexpr char16_t FrameStart = 0xFDD0;
constexpr char16_t FrameEnd = 0xFDD1;

bool StartsBlock(QChar C)
{
  return C == u'\n' || C == u'\r' || C == QChar::ParagraphSeparator || C == FrameStart || C == FrameEnd;
}

// Bytes with which every UTF-8 form of those characters starts: lines without any of them show on
// one row and need no closer look.
bool MayStartBlock(const std::string& Line) { return Line.find_first_of("\r\n\xE2\xEF") != std::string::npos; }

}  // namespace

QStringList MemoLines(const QString& Text)
{
  QStringList Lines;
  qsizetype From = 0;
  for (qsizetype I = 0; I < Text.size(); ++I) {
    if (!StartsBlock(Text[I]))
      continue;
    Lines.append(Text.sliced(From, I - From));
    if (Text[I] == u'\r' && I + 1 < Text.size() && Text[I + 1] == u'\n')
      ++I;
    From = I + 1;
  }
  Lines.append(Text.sliced(From));
  return Lines;
}

// ---- TListingModel --------------------------------------------------------------------------------

TListingModel::TListingModel(QObject* Parent) : QAbstractListModel(Parent) {}

void TListingModel::SetLines(int Count, TListingLine Line, const std::function<void()>& Serve, int ServeEvery)
{
  // A view served while the lines are read must not ask the old line maker for its rows: the lists it
  // read may be gone.
  if (Serve && FRows > 0)
    Clear();
  const int Lines = std::max(Count, 0);
  std::vector<TSplitLine> SplitLines;
  std::size_t Longest = 0;
  int ExtraRows = 0;
  std::string Buffer;
  for (int I = 0; I < Lines; ++I) {
    if (Serve && I > 0 && I % ServeEvery == 0)
      Serve();
    Line(I, Buffer);
    Longest = std::max(Longest, Buffer.size());
    if (!MayStartBlock(Buffer))
      continue;
    const int Rows = static_cast<int>(MemoLines(QString::fromStdString(Buffer)).size());
    if (Rows > 1) {
      SplitLines.push_back({I, ExtraRows, Rows});
      ExtraRows += Rows - 1;
    }
  }
  beginResetModel();
  FLines = Lines;
  FLine = std::move(Line);
  FSplitLines = std::move(SplitLines);
  FLongest = Longest;
  FRows = FLines + ExtraRows;
  endResetModel();
}

void TListingModel::Clear() { SetLines(0, {}); }

void TListingModel::SetRowSize(QSize Size)
{
  if (Size == FRowSize)
    return;
  FRowSize = Size;
  if (FRows > 0)
    emit dataChanged(index(0), index(FRows - 1), {Qt::SizeHintRole});
}

int TListingModel::rowCount(const QModelIndex& Parent) const { return Parent.isValid() ? 0 : FRows; }

QString TListingModel::RowText(int Row) const
{
  // The split line at or before Row: the rows before it are lines of their own.
  const auto After = std::upper_bound(FSplitLines.begin(), FSplitLines.end(), Row, [](int R, const TSplitLine& Split) {
    return R < Split.Line + Split.ExtraRowsBefore;
  });
  int Line = Row;
  int Piece = 0;
  if (After != FSplitLines.begin()) {
    const TSplitLine& Split = *(After - 1);
    const int First = Split.Line + Split.ExtraRowsBefore;
    if (Row < First + Split.Rows) {
      Line = Split.Line;
      Piece = Row - First;
    } else
      Line = Row - Split.ExtraRowsBefore - (Split.Rows - 1);
  }
  FLine(Line, FBuffer);
  const QString Text = QString::fromStdString(FBuffer);
  return Piece == 0 && !MayStartBlock(FBuffer) ? Text : MemoLines(Text).value(Piece);
}

QVariant TListingModel::data(const QModelIndex& Index, int Role) const
{
  if (!Index.isValid() || Index.row() >= FRows)
    return QVariant();
  if (Role == Qt::SizeHintRole)
    return FRowSize.isValid() ? QVariant(FRowSize) : QVariant();
  if (Role != Qt::DisplayRole)
    return QVariant();
  return RowText(Index.row());
}

// ---- TListingView ---------------------------------------------------------------------------------

TListingView::TListingView(QWidget* Parent) : QListView(Parent)
{
  setModel(&FModel);
  // Every row as high as the first and as wide as the longest line: the view lays out a listing of
  // any length without asking for its rows.
  setUniformItemSizes(true);
  setWordWrap(false);
  setTextElideMode(Qt::ElideNone);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  UpdateRowSize();
}

void TListingView::SetLines(int Count, TListingLine Line, const std::function<void()>& Serve)
{
  FModel.SetLines(Count, std::move(Line), Serve);
  UpdateRowSize();
}

void TListingView::Clear() { FModel.Clear(); }

void TListingView::UpdateRowSize()
{
  // Wide enough for the longest line of the widest characters; a tab takes up to a tab stop (80
  // pixels, as in a memo) more.
  const QFontMetrics Metrics(font());
  const int CharWidth = std::max(Metrics.horizontalAdvance(QLatin1Char('M')), Metrics.averageCharWidth());
  const qint64 Width = static_cast<qint64>(FModel.LongestLine()) * CharWidth + 2 * 80 + 8;
  FModel.SetRowSize(QSize(static_cast<int>(std::min<qint64>(Width, 1 << 24)), Metrics.lineSpacing() + 2));
}

void TListingView::changeEvent(QEvent* Event)
{
  QListView::changeEvent(Event);
  if (Event->type() == QEvent::FontChange)
    UpdateRowSize();
}

QString TListingView::toPlainText() const
{
  QString Text;
  for (int Row = 0; Row < FModel.rowCount(); ++Row) {
    if (Row > 0)
      Text += u'\n';
    Text += FModel.data(FModel.index(Row)).toString();
  }
  // As a memo's text: its line separators are line feeds, its no-break spaces plain ones.
  Text.replace(QChar::LineSeparator, u'\n');
  Text.replace(QChar::Nbsp, u' ');
  return Text;
}

void TListingView::keyPressEvent(QKeyEvent* Event)
{
  if (!Event->matches(QKeySequence::Copy)) {
    QListView::keyPressEvent(Event);
    return;
  }
  std::vector<int> Rows;
  for (const QModelIndex& Index : selectionModel()->selectedRows())
    Rows.push_back(Index.row());
  std::sort(Rows.begin(), Rows.end());
  QString Text;
  for (const int Row : Rows)
    Text += FModel.data(FModel.index(Row)).toString() + u'\n';
  QGuiApplication::clipboard()->setText(Text);
  Event->accept();
}

}  // namespace trellisor
