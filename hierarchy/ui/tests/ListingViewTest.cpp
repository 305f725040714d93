/*
 * Drives the listing view through its line callback and checks the rows it makes, using a plain
 * text memo, the model, the clipboard and the scroll bar as evidence. A test gives the view a line
 * count and a callback that fills in one line by index; a line with breaks inside it becomes
 * several rows. The fixture counts the callback's calls, which separates the reading done by
 * SetLines from the reading done to paint. Painting happens in the event loop, so events are
 * processed before such counts are compared.
 */
#include "hierarchy/ui/ListingView.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trellisor {

namespace {

// The listing of Lines, shown.
class TShownListing
{
public:
  explicit TShownListing(const std::vector<std::string>& Lines) : FLines(Lines)
  {
    View.resize(400, 300);
    // The view calls this again whenever it needs a row's text, long after SetLines has returned,
    // so the lines are kept in the fixture and not taken from the constructor's argument.
    View.SetLines(static_cast<int>(FLines.size()), [this](int I, std::string& Line) {
      ++Asked;
      Line = FLines[I];
    });
    View.show();
    // Lets the first paint happen here, so that Asked already includes the rows in sight when a
    // test reads it.
    QApplication::processEvents();
  }

  TListingView View;
  int Asked = 0;

private:
  std::vector<std::string> FLines;
};

TEST(ListingView, ShowsTheRowsAPlainTextMemoShowsForItsLines)
{
  // What a memo makes of the lines joined by line feeds is the expectation: its blocks are the rows.
  const std::vector<std::vector<std::string>> Cases = {
    {"Alpha", "Beta", "", "Gamma"},
    {"Ends with an empty line", ""},
    {""},
    {"CR\rinside", "CR LF\r\ninside", "LF\ninside", "two\n\nbreaks", "\r\n", "end\r"},
    {"paragraph\u2029separator", "line\u2028separator", "no-break\u00a0space", "frame\ufdd0mark\ufdd1s"},
    {"tab\tseparated\tfields", "K\u00fchler \u03a9 3", "euro \u20ac dash \u2013", "\xE2\x80", "bad \xff byte\n"},
  };
  for (const std::vector<std::string>& Lines : Cases) {
    std::string Joined;
    // Line feeds go between lines only: a last empty line leaves the text ending in a line feed,
    // which the memo shows as one more empty block, and a single empty line still gives one block.
    for (std::size_t I = 0; I < Lines.size(); ++I)
      Joined += (I > 0 ? "\n" : "") + Lines[I];
    QPlainTextEdit Memo;
    Memo.setPlainText(QString::fromStdString(Joined));
    const QTextDocument& Document = *Memo.document();

    TShownListing Listing(Lines);
    const QAbstractItemModel& Model = *Listing.View.model();
    std::vector<std::string> Rows, Blocks;
    for (int Row = 0; Row < Model.rowCount(); ++Row)
      Rows.push_back(Model.index(Row, 0).data().toString().toStdString());
    for (QTextBlock Block = Document.begin(); Block.isValid(); Block = Block.next())
      Blocks.push_back(Block.text().toStdString());
    EXPECT_EQ(Rows, Blocks) << Joined;
    EXPECT_EQ(Listing.View.toPlainText(), Memo.toPlainText()) << Joined;
  }
}

TEST(ListingView, AsksForTheLinesItShowsOnly)
{
  // Each line is read once when the lines are set; shown, the listing asks again only for the rows
  // in sight, however many there are.
  std::vector<std::string> Lines;
  for (int I = 0; I < 200000; ++I)
    Lines.push_back("Product " + std::to_string(I));
  TShownListing Listing(Lines);
  const int WhenSet = static_cast<int>(Lines.size());
  EXPECT_GE(Listing.Asked, WhenSet);
  // What exceeds one call per line was asked to show the first screen; the bound is loose because
  // the number of rows in sight depends on the font.
  EXPECT_LT(Listing.Asked - WhenSet, 1000);
  EXPECT_EQ(Listing.View.model()->rowCount(), WhenSet);

  Listing.View.scrollToBottom();
  QApplication::processEvents();
  const int AtTheEnd = Listing.Asked;
  // Counted from the same base, so this covers the first screen and the last one together. Reading
  // all the rows scrolled past would add nearly 200000.
  EXPECT_LT(AtTheEnd - WhenSet, 2000);
  const QModelIndex Last = Listing.View.model()->index(WhenSet - 1, 0);
  EXPECT_TRUE(Listing.View.viewport()->rect().intersects(Listing.View.visualRect(Last)));
  EXPECT_EQ(Last.data().toString(), "Product 199999");
}

TEST(ListingView, IsAsWideAsItsLongestLine)
{
  const std::string Long = "Long line\twith a tab " + std::string(300, 'x');
  TShownListing Listing({"short", Long, "short"});
  // Row 0 holds the text "short", yet its size hint must cover the long line: the width belongs to
  // the whole listing, not to the single row.
  const QSize Row = Listing.View.model()->index(0, 0).data(Qt::SizeHintRole).toSize();
  const QFontMetrics Metrics(Listing.View.font());
  EXPECT_GE(Row.width(), Metrics.horizontalAdvance(QString::fromStdString(Long)) + 80);
  EXPECT_GE(Row.height(), Metrics.height());
  EXPECT_GT(Listing.View.horizontalScrollBar()->maximum(), 0);
}

TEST(ListingView, CopiesTheSelectedRowsAsLines)
{
  TShownListing Listing({"first", "second\rsplit", "third", "fourth"});
  const QAbstractItemModel& Model = *Listing.View.model();
  // The carriage return splits the second line, so four lines give five rows and "third" is row 3.
  ASSERT_EQ(Model.rowCount(), 5);
  QItemSelection Selection;
  // Row 3 is selected before rows 1 and 2, to show that the copy follows row order and not the
  // order of selection.
  Selection.select(Model.index(3, 0), Model.index(3, 0));
  Selection.select(Model.index(1, 0), Model.index(2, 0));
  Listing.View.selectionModel()->select(Selection, QItemSelectionModel::ClearAndSelect);
  QTest::keySequence(&Listing.View, QKeySequence::Copy);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "second\nsplit\nthird\n");

  QTest::keySequence(&Listing.View, QKeySequence::SelectAll);
  QTest::keySequence(&Listing.View, QKeySequence::Copy);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "first\nsecond\nsplit\nthird\nfourth\n");
}

TEST(ListingView, ClearedShowsNothingAndAsksNothing)
{
  TShownListing Listing({"one", "two"});
  Listing.View.Clear();
  // Taken after Clear, so that only calls made while the pending events run would raise the count.
  const int Before = Listing.Asked;
  QApplication::processEvents();
  EXPECT_EQ(Listing.View.model()->rowCount(), 0);
  EXPECT_EQ(Listing.View.toPlainText(), "");
  EXPECT_EQ(Listing.Asked, Before);
}

// A long listing is read in pieces between which the window is served; meanwhile the view shows no
// rows, never those of the lists the old lines came from.
TEST(ListingView, ALongListingIsReadInPiecesWithTheWindowServedBetween)
{
  TShownListing Shown({"old", "lines"});
  std::vector<int> RowsWhenServed;
  std::vector<int> AskedWhenServed;
  int Asked = 0;
  Shown.View.SetLines(
    10000,
    [&Asked](int I, std::string& Line) {
      ++Asked;
      Line = "line " + std::to_string(I);
    },
    [&] {
      RowsWhenServed.push_back(Shown.View.model()->rowCount());
      AskedWhenServed.push_back(Asked);
    });
  // Of 10000 lines, 4096 and then 8192 are read when the window is served; the remaining 1808
  // finish the reading without another call.
  EXPECT_EQ(AskedWhenServed, (std::vector<int>{4096, 8192}));
  EXPECT_EQ(RowsWhenServed, (std::vector<int>{0, 0}));
  EXPECT_EQ(Shown.View.model()->rowCount(), 10000);
  EXPECT_EQ(Shown.View.model()->index(9999, 0).data().toString().toStdString(), "line 9999");
}

}  // namespace

}  // namespace trellisor
