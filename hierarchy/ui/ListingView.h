#pragma once
// The window's listings (the messages, the families and products, the unique parts programs and
// parts): views that ask for the lines they show, one by one as they come into sight, instead of
// holding a copy of the text. A large catalogue's listings are hundreds of thousands of lines the
// hierarchy holds already; laid out as text they took longer than the window may go unserved and
// tens of megabytes.
//
// A listing shows exactly the lines a read-only plain text memo shows for its lines joined by line
// feeds: a line that holds a line break of its own (CR, LF, CR LF, a paragraph separator) shows as
// the pieces between them, each on its row.

#include <QAbstractListModel>
#include <QListView>
#include <QSize>

#include <functional>
#include <string>
#include <vector>

namespace trellisor {

// Writes line Index of a listing into Line, replacing what it held.
using TListingLine = std::function<void(int Index, std::string& Line)>;

// The rows of a listing, made from its lines when asked.
class TListingModel : public QAbstractListModel
{
  Q_OBJECT

public:
  explicit TListingModel(QObject* Parent = nullptr);

  // Count lines, each written by Line when needed (Line must stay valid until the next call). Every
  // line is read once now, without keeping it, for the rows its line breaks make and for its length.
  // Serve, when given, is called after every ServeEvery lines read, so that a window can be served
  // while a long listing is read; the listing is empty meanwhile.
  void SetLines(int Count, TListingLine Line, const std::function<void()>& Serve = {}, int ServeEvery = 4096);
  void Clear();

  // The bytes of the longest line: a listing is as wide as it at most.
  std::size_t LongestLine() const { return FLongest; }
  // The size of every row, answered as its size hint: the view lays out rows without asking each.
  void SetRowSize(QSize Size);

  int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;

private:
  // A line that shows on more than one row: its index and the rows before it that lines of their own
  // added.
  struct TSplitLine
  {
    int Line;
    int ExtraRowsBefore;
    int Rows;
  };
  QString RowText(int Row) const;

  int FLines = 0;
  int FRows = 0;
  TListingLine FLine;
  std::vector<TSplitLine> FSplitLines;
  std::size_t FLongest = 0;
  QSize FRowSize;
  mutable std::string FBuffer;
};

// A read-only listing: rows of text without wrapping, as wide as its longest line; rows can be
// selected, and the selected rows are copied as lines.
class TListingView : public QListView
{
  Q_OBJECT

public:
  explicit TListingView(QWidget* Parent = nullptr);

  void SetLines(int Count, TListingLine Line, const std::function<void()>& Serve = {});
  void Clear();
  // The rows joined by line feeds, as a plain text memo gives its text.
  QString toPlainText() const;
  TListingModel& Listing() { return FModel; }

protected:
  void keyPressEvent(QKeyEvent* Event) override;
  void changeEvent(QEvent* Event) override;

private:
  void UpdateRowSize();

  TListingModel FModel;
};

// Splits Text where a plain text memo starts a new line: at CR LF, CR, LF and the paragraph
// separator (and the two frame marks of a rich text document).
QStringList MemoLines(const QString& Text);

}  // namespace trellisor
