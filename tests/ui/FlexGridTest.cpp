// The grid: its text matrix, rows added from tab-separated texts, merging of equal neighbours, the cell
// geometry a floating edit box is placed with, the cell events, scrolling and suspended repainting.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "support/VBErrors.h"
#include "platform/runtime/VBError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"

using namespace platform;

namespace {

std::vector<std::string> RowTexts(const FlexGrid& grid, int row) {
    std::vector<std::string> texts;
    for (int c = 0; c < grid.Cols(); ++c)
        texts.push_back(grid.TextMatrix(row, c));
    return texts;
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++Count;
        return false;
    }
};

// A grid on a shown form, placed in twips.
struct ShownGrid {
    mwtest::FormHolder form;
    FlexGrid* grid;
    explicit ShownGrid(double width = 6000, double height = 3000) : grid(new FlexGrid(form.get())) {
        form->Move(0, 0, width + 1200, height + 1200);
        grid->Move(300, 200, width, height);
        form.ShowActive();
    }
    // The centre of a control's area given in the form's twips, in the grid viewport's pixels.
    QPoint ViewportPoint(double left, double top, double width, double height) const {
        const QPoint inForm(TwipsToPixels(left + width / 2), TwipsToPixels(top + height / 2));
        return grid->viewport()->mapFrom(form.get(), inForm);
    }
};

} // namespace

TEST(FlexGridTest, TextMatrixHoldsEveryCellAndTextFollowsTheCurrentCell) {
    mwtest::FormHolder form;
    auto* grid = new FlexGrid(form.get());
    EXPECT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->Cols(), 2);
    EXPECT_EQ(grid->FixedRows(), 1);
    EXPECT_EQ(grid->FixedCols(), 1);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Col(), 1);

    grid->SetRows(4);
    grid->SetCols(3);
    grid->SetTextMatrix(0, 2, "Value");
    grid->SetTextMatrix(3, 2,
                        "Gr\xFC"
                        "n \x80 <b>");
    EXPECT_EQ(grid->TextMatrix(3, 2), "Gr\xFC"
                                      "n \x80 <b>");
    grid->SetRow(3);
    grid->SetCol(2);
    EXPECT_EQ(grid->Text(), "Gr\xFC"
                            "n \x80 <b>");
    grid->SetRow(0); // code may make a heading current and write it through Text
    grid->SetText("Heading");
    EXPECT_EQ(grid->TextMatrix(0, 2), "Heading");

    // Shrinking drops the cells beyond and moves the current cell inside; growing gives empty cells.
    grid->SetRow(3);
    grid->SetRows(2);
    EXPECT_EQ(grid->Row(), 1);
    grid->SetRows(4);
    EXPECT_EQ(grid->TextMatrix(3, 2), "");
    EXPECT_EQ(grid->TextMatrix(0, 2), "Heading");

    grid->SetRows(0);
    EXPECT_EQ(grid->FixedRows(), 0);
    EXPECT_EQ(grid->Text(), "");
    // Rows added to an empty grid and then given a heading: the current cell leaves the heading.
    grid->AddItem("Name\tValue");
    grid->AddItem("a\t1");
    EXPECT_EQ(grid->Row(), 0);
    grid->SetFixedRows(1);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Text(), "");
    grid->SetCol(0);
    EXPECT_EQ(grid->Text(), "a");

    mwtest::FormHolder form2;
    auto* g = new FlexGrid(form2.get());
    const struct {
        const char* What;
        std::function<void()> Call;
        int Error;
    } errors[] = {
        {"row past the end", [&] { g->TextMatrix(2, 0); }, 381},
        {"negative column", [&] { g->SetTextMatrix(0, -1, "x"); }, 381},
        {"Row past the end", [&] { g->SetRow(2); }, 380},
        {"Col negative", [&] { g->SetCol(-1); }, 380},
        {"more fixed rows than rows", [&] { g->SetFixedRows(3); }, 380},
        {"negative row count", [&] { g->SetRows(-1); }, 380},
        {"ColWidth below -1", [&] { g->SetColWidth(0, -2); }, 380},
        {"alignment beyond general", [&] { g->SetColAlignment(0, 10); }, 380},
        {"merge setting beyond restrict-all", [&] { g->SetMergeCells(5); }, 380},
    };
    for (const auto& e : errors)
        EXPECT_EQ(mwtest::ErrorNumber(e.Call), e.Error) << e.What;
}

TEST(FlexGridTest, AddItemFillsARowFromTabSeparatedTexts) {
    const struct {
        const char* Item;
        std::vector<std::string> Cells;
    } cases[] = {
        {"a\tb\tc", {"a", "b", "c"}},
        {"a", {"a", "", ""}},
        {"a\t\tc", {"a", "", "c"}},
        {"\tb", {"", "b", ""}},
        {"a\tb\tc\td", {"a", "b", "c"}}, // texts beyond the last column are dropped
        {"", {"", "", ""}},
        {"\t\t", {"", "", ""}},
        {"x y\t<i>1</i>", {"x y", "<i>1</i>", ""}},
    };
    for (const auto& c : cases) {
        mwtest::FormHolder form;
        auto* grid = new FlexGrid(form.get());
        grid->SetCols(3);
        grid->SetRows(1);
        grid->AddItem(c.Item);
        ASSERT_EQ(grid->Rows(), 2) << c.Item;
        EXPECT_EQ(RowTexts(*grid, 1), c.Cells) << c.Item;
    }

    mwtest::FormHolder form;
    auto* grid = new FlexGrid(form.get());
    grid->SetCols(2);
    grid->SetRows(1);
    grid->AddItem("last\t1");
    grid->AddItem("first\t0", 1);
    grid->SetRowData(1, 7);
    grid->AddItem("end\t2", grid->Rows());
    EXPECT_EQ(grid->Rows(), 4);
    EXPECT_EQ(grid->TextMatrix(1, 0), "first");
    EXPECT_EQ(grid->TextMatrix(2, 0), "last");
    EXPECT_EQ(grid->TextMatrix(3, 0), "end");
    EXPECT_EQ(grid->RowData(1), 7);
    EXPECT_EQ(mwtest::ErrorNumber([&] { grid->AddItem("x", 5); }), 5);
    EXPECT_EQ(mwtest::ErrorNumber([&] { grid->AddItem("x", -2); }), 5);
    grid->AddItem("between\t1", 2);
    EXPECT_EQ(grid->RowData(1), 7);
    EXPECT_EQ(grid->RowData(2), 0);
    grid->RemoveItem(1);
    EXPECT_EQ(grid->TextMatrix(1, 0), "between");
    EXPECT_EQ(grid->RowData(1), 0);
    EXPECT_EQ(mwtest::ErrorNumber([&] { grid->RemoveItem(0); }), 5); // a heading
}

// The compare list's layout: a heading row, chain, device and parameter columns that merge, two value
// columns that do not.
class FlexGridMergeTest : public ::testing::Test {
protected:
    void SetUp() override {
        grid = new FlexGrid(form.get());
        grid->SetCols(5);
        grid->SetFixedCols(0);
        const char* rows[] = {
            "Device Chain\tDevice\tParameter\tCurrent\tComparison",
            "Comm #1\tA00\tGain\t1\t2",
            "Comm #1\tA00\tGain\tx\ty",
            "Comm #1\tA01\tGain\t5\t6",
            "Comm #2\tA01\tMute\t5\t6",
        };
        grid->SetRows(0);
        for (const char* r : rows)
            grid->AddItem(r);
        grid->SetFixedRows(1);
        ASSERT_EQ(grid->TextMatrix(1, 0), "Comm #1");
        for (int c = 0; c < 3; ++c)
            grid->SetMergeCol(c, true);
    }
    using Range = FlexGrid::CellRange;
    mwtest::FormHolder form;
    FlexGrid* grid = nullptr;
};

TEST_F(FlexGridMergeTest, EqualNeighboursMergePerColumnAndNotAcrossDifferentOnes) {
    const struct {
        int Setting;
        int Row, Col;
        Range Expected;
    } cases[] = {
        {flexMergeFree, 1, 0, {1, 0, 3, 0}}, // Comm #1 over three rows
        {flexMergeFree, 3, 0, {1, 0, 3, 0}},
        {flexMergeFree, 4, 0, {4, 0, 4, 0}},            // Comm #2 differs
        {flexMergeFree, 2, 1, {1, 1, 2, 1}},            // A00
        {flexMergeFree, 4, 1, {3, 1, 4, 1}},            // A01 merges across the chain change when free
        {flexMergeFree, 2, 2, {1, 2, 3, 2}},            // Gain
        {flexMergeFree, 4, 3, {4, 3, 4, 3}},            // equal values, but the column does not merge
        {flexMergeFree, 0, 0, {0, 0, 0, 0}},            // the heading stays apart
        {flexMergeRestrictColumns, 4, 1, {4, 1, 4, 1}}, // A01 belongs to two chains
        {flexMergeRestrictColumns, 3, 1, {3, 1, 3, 1}},
        {flexMergeRestrictColumns, 1, 2, {1, 2, 2, 2}}, // Gain only within device A00
        {flexMergeRestrictColumns, 3, 2, {3, 2, 3, 2}},
        {flexMergeRestrictColumns, 1, 0, {1, 0, 3, 0}},
        {flexMergeNever, 1, 0, {1, 0, 1, 0}},
    };
    for (const auto& c : cases) {
        grid->SetMergeCells(c.Setting);
        EXPECT_EQ(grid->MergedRange(c.Row, c.Col), c.Expected)
            << "setting " << c.Setting << " cell " << c.Row << "," << c.Col;
    }

    // A changed text splits the run at once.
    grid->SetMergeCells(flexMergeFree);
    grid->SetTextMatrix(2, 0, "Comm #3");
    EXPECT_EQ(grid->MergedRange(1, 0), (Range{1, 0, 1, 0}));
    EXPECT_EQ(grid->MergedRange(3, 0), (Range{3, 0, 3, 0}));
}

TEST_F(FlexGridMergeTest, RowsMergeSideBySideButNotIntoHeadings) {
    grid->SetMergeCells(flexMergeFree);
    grid->SetFixedCols(1);
    grid->SetTextMatrix(4, 0, "same");
    grid->SetTextMatrix(4, 1, "same");
    grid->SetTextMatrix(4, 2, "same");
    grid->SetTextMatrix(4, 3, "same");
    EXPECT_EQ(grid->MergedRange(4, 2), (Range{4, 2, 4, 2})); // MergeRow is off
    grid->SetMergeRow(4, true);
    // Column 0 is a heading column now and stays apart.
    EXPECT_EQ(grid->MergedRange(4, 0), (Range{4, 0, 4, 0}));
    EXPECT_EQ(grid->MergedRange(4, 1), (Range{4, 1, 4, 3}));
    EXPECT_EQ(grid->MergedRange(4, 3), (Range{4, 1, 4, 3}));
    EXPECT_EQ(grid->MergedRange(4, 4), (Range{4, 4, 4, 4}));
    // A cell that merges with the one above keeps to its column.
    grid->SetTextMatrix(3, 1, "same");
    EXPECT_EQ(grid->MergedRange(4, 1), (Range{3, 1, 4, 1}));
    EXPECT_EQ(grid->MergedRange(4, 2), (Range{4, 2, 4, 3}));
}

TEST_F(FlexGridMergeTest, MergedCellsAreDrawnWithoutTheLineBetweenThem) {
    for (int c = 0; c < 5; ++c)
        grid->SetColWidth(c, 1500);
    grid->SetMergeCells(flexMergeFree);
    grid->Move(0, 0, 7800, 3000);
    form->Move(0, 0, 9000, 4000);
    form.ShowActive();
    const QImage image = grid->viewport()->grab().toImage();
    // The line under row 1, near the right edge of its cells where no text reaches.
    const int lineY = TwipsToPixels(grid->RowPos(2)) - grid->viewport()->y() - 1;
    auto pixelAt = [&](int col, int y) {
        const int x = TwipsToPixels(grid->ColPos(col) + 1500) - grid->viewport()->x() - 6;
        return image.pixelColor(x, y);
    };
    EXPECT_EQ(pixelAt(0, lineY), pixelAt(0, lineY - 3)) << "merged: no line";
    EXPECT_NE(pixelAt(3, lineY), pixelAt(3, lineY - 3)) << "not merged: a line";
}

TEST(FlexGridTest, CellGeometryPlacesAFloatingEditBoxExactlyOverTheCurrentCell) {
    ShownGrid shown;
    FlexGrid* grid = shown.grid;
    grid->SetCols(3);
    grid->SetRows(40);
    grid->SetColWidth(0, 1500);
    grid->SetColWidth(1, 2400);
    for (int r = 0; r < grid->Rows(); ++r)
        grid->SetRowHeight(r, 300);

    grid->SetRow(2);
    grid->SetCol(2);
    // From the grid's own corner: its one-pixel border, the fixed column and row, the rows above.
    EXPECT_EQ(grid->CellLeft(), 15 + 1500 + 2400);
    EXPECT_EQ(grid->CellTop(), 15 + 300 + 300);
    EXPECT_EQ(grid->CellWidth(), grid->ColWidth(2));
    EXPECT_EQ(grid->CellHeight(), 300);
    EXPECT_EQ(grid->ColPos(2), grid->CellLeft());
    EXPECT_EQ(grid->RowPos(2), grid->CellTop());
    // A least row height raises every shown row, hidden ones stay hidden.
    grid->SetRowHeightMin(450);
    grid->SetRowHeight(1, 0);
    EXPECT_EQ(grid->RowHeight(0), 450);
    EXPECT_EQ(grid->RowHeight(1), 0);
    EXPECT_EQ(grid->CellTop(), 15 + 450);
    EXPECT_EQ(grid->CellHeight(), 450);
    grid->SetRowHeightMin(0);
    grid->SetRowHeight(1, 300);

    auto* edit = new TextBox(shown.form.get());
    auto placeEditor = [&] {
        edit->Move(grid->Left() + grid->CellLeft(), grid->Top() + grid->CellTop(), grid->CellWidth(),
                   grid->CellHeight());
    };
    placeEditor();
    // A click at the middle of the box, were the box not there, lands on the current cell.
    QTest::mouseMove(grid->viewport(),
                     shown.ViewportPoint(edit->Left(), edit->Top(), edit->Width(), edit->Height()));
    EXPECT_EQ(grid->MouseRow(), 2);
    EXPECT_EQ(grid->MouseCol(), 2);

    // A row below the view: reading the geometry scrolls it into view first.
    int scrolls = 0;
    grid->Scroll.Connect([&] { ++scrolls; });
    grid->SetRow(35);
    EXPECT_EQ(grid->TopRow(), 1);
    const double top = grid->CellTop();
    EXPECT_GT(grid->TopRow(), 1);
    EXPECT_EQ(scrolls, 1);
    EXPECT_GE(top, 15 + 300);
    EXPECT_LE(top + grid->CellHeight(), grid->Height());
    placeEditor();
    QTest::mouseMove(grid->viewport(),
                     shown.ViewportPoint(edit->Left(), edit->Top(), edit->Width(), edit->Height()));
    EXPECT_EQ(grid->MouseRow(), 35);
    EXPECT_EQ(grid->MouseCol(), 2);
}

TEST(FlexGridTest, CellEventsFollowCodeKeysAndMouseInTheirOrder) {
    ShownGrid shown;
    FlexGrid* grid = shown.grid;
    grid->SetRows(4);
    grid->SetCols(3);
    mwtest::EventLog log;
    auto at = [grid](const char* what) {
        return std::string(what) + " " + std::to_string(grid->Row()) + "," + std::to_string(grid->Col());
    };
    grid->LeaveCell.Connect([&] { log.Add(at("leave")); });
    grid->RowColChange.Connect([&] { log.Add(at("change")); });
    grid->EnterCell.Connect([&] { log.Add(at("enter")); });
    grid->Click.Connect([&] { log.Add(at("click")); });
    grid->DblClick.Connect([&] { log.Add(at("dblclick")); });
    grid->MouseDown.Connect([&](int button, int shift, double x, double y) {
        log.Add("down " + std::to_string(button) + " " + std::to_string(shift) + " " +
                std::to_string(int(x)) + " " + std::to_string(int(y)));
    });
    grid->MouseUp.Connect([&](int button, int, double, double) { log.Add("up " + std::to_string(button)); });
    using Log = std::vector<std::string>;

    grid->SetRow(2);
    EXPECT_EQ(log.Entries, (Log{"leave 1,1", "change 2,1", "enter 2,1"}));
    log.Clear();
    grid->SetRow(2); // the same cell
    EXPECT_TRUE(log.Entries.empty());

    auto* other = new TextBox(shown.form.get());
    other->Move(0, 3300, 600, 300);
    other->SetVisible(true);
    other->SetFocus();
    int focusIn = 0;
    int focusOut = 0;
    grid->GotFocus.Connect([&] { ++focusIn; });
    grid->LostFocus.Connect([&] { ++focusOut; });
    grid->SetFocus();
    EXPECT_EQ(focusIn, 1);
    EXPECT_EQ(focusOut, 0);
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(log.Entries,
              (Log{"leave 2,1", "change 3,1", "enter 3,1", "leave 3,1", "change 3,2", "enter 3,2"}));
    log.Clear();
    QTest::keyClick(grid, Qt::Key_Down); // the last row
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_TRUE(log.Entries.empty());
    // A key handler that swallows the key keeps the grid where it is.
    auto swallow = grid->KeyDown.Connect([](int& code, int) {
        if (code == 38) code = 0;
    });
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_TRUE(log.Entries.empty());
    grid->KeyDown.Disconnect(swallow);

    // A click on the middle of cell 1,2 (grid at 300,200 twips on the form).
    const QPoint cell = shown.ViewportPoint(grid->Left() + grid->ColPos(2), grid->Top() + grid->RowPos(1),
                                            grid->ColWidth(2), grid->RowHeight(1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
    const QPoint onGrid = grid->viewport()->mapTo(grid, cell);
    ASSERT_EQ(log.Entries.size(), 6u);
    EXPECT_EQ((Log(log.Entries.begin(), log.Entries.begin() + 3)),
              (Log{"leave 3,2", "change 1,2", "enter 1,2"}));
    EXPECT_EQ(log.Entries[3],
              "down 1 0 " + std::to_string(onGrid.x() * 15) + " " + std::to_string(onGrid.y() * 15));
    EXPECT_EQ(log.Entries[4], "up 1");
    EXPECT_EQ(log.Entries[5], "click 1,2");
    log.Clear();
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    EXPECT_NE(std::find(log.Entries.begin(), log.Entries.end(), "dblclick 1,2"), log.Entries.end());
    log.Clear();

    // Headings are not made current by the mouse; the right button moves nothing either.
    const QPoint heading = shown.ViewportPoint(grid->Left() + grid->ColPos(2), grid->Top() + grid->RowPos(0),
                                               grid->ColWidth(2), grid->RowHeight(0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, heading);
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {},
                      shown.ViewportPoint(grid->Left() + grid->ColPos(1), grid->Top() + grid->RowPos(3),
                                          grid->ColWidth(1), grid->RowHeight(3)));
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->MouseRow(), 3);
    EXPECT_EQ(grid->MouseCol(), 1);

    other->SetFocus();
    EXPECT_EQ(focusOut, 1);
    EXPECT_EQ(focusIn, 1);
}

TEST(FlexGridTest, TopRowScrollsWithinTheRowsAndRaisesScroll) {
    ShownGrid shown(6000, 1500);
    FlexGrid* grid = shown.grid;
    grid->SetRows(30);
    for (int r = 0; r < grid->Rows(); ++r)
        grid->SetRowHeight(r, 300);
    int scrolls = 0;
    grid->Scroll.Connect([&] { ++scrolls; });

    grid->SetTopRow(10);
    EXPECT_EQ(grid->TopRow(), 10);
    EXPECT_EQ(scrolls, 1);
    grid->SetTopRow(10);
    EXPECT_EQ(scrolls, 1);
    // Past the last full view, the top row is taken back so that the last row ends the view.
    grid->SetTopRow(29);
    const int maxTop = grid->TopRow();
    EXPECT_LT(maxTop, 29);
    EXPECT_GT(maxTop, 20);
    EXPECT_LE(grid->RowPos(29) + grid->RowHeight(29), grid->Height());
    grid->SetTopRow(0); // a heading: the first scrollable row
    EXPECT_EQ(grid->TopRow(), 1);

    // The scroll bar moves the same rows.
    scrolls = 0;
    grid->verticalScrollBar()->setValue(4);
    EXPECT_EQ(grid->TopRow(), 5);
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(grid->verticalScrollBar()->maximum(), maxTop - 1);
}

TEST(FlexGridTest, RedrawOffSuspendsPaintingUntilItIsSwitchedOnAgain) {
    ShownGrid shown(6000, 1500);
    FlexGrid* grid = shown.grid;
    grid->SetCols(5);
    PaintCounter paints(grid->viewport());
    QApplication::processEvents();
    paints.Count = 0;

    const long requests = grid->RepaintRequests();
    grid->SetRedraw(false);
    for (int i = 0; i < 300; ++i)
        grid->AddItem("chain\tdevice " + std::to_string(i / 10) + "\tparameter\t1\t2");
    grid->SetMergeCells(flexMergeFree);
    grid->SetMergeCol(1, true);
    grid->SetTextMatrix(0, 1, "Device");
    QApplication::processEvents();
    EXPECT_EQ(paints.Count, 0);
    EXPECT_EQ(grid->Rows(), 302);
    EXPECT_EQ(grid->MergedRange(5, 1),
              (FlexGrid::CellRange{2, 1, 11, 1})); // the contents are there all along

    EXPECT_EQ(grid->RepaintRequests(), requests);
    grid->SetRedraw(true);
    EXPECT_EQ(grid->RepaintRequests(), requests + 1);
    QApplication::processEvents();
    EXPECT_GE(paints.Count, 1);
    EXPECT_GT(grid->verticalScrollBar()->maximum(), 250);
}
