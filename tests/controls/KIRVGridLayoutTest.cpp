// The crosspoint grid's layout and mouse handling, offscreen with real mouse events on a shown grid.

#include <gtest/gtest.h>

#include <QTest>

#include "ControlsFixture.h"
#include "GridFixture.h"
#include "platform/ui/PropertyBag.h"

using namespace mwtest;

namespace {

// Both sizes are whole pixels at 15 twips each, 40 by 20, so no rounding shifts the cells away
// from the points the tests click.
constexpr double kCellWidth = 600;
constexpr double kCellHeight = 300;

// A grid of cells 600 x 300 twips shown on a host, clicked and dragged with real mouse events.
class ShownGrid {
public:
    // Builds the grid at its full size, shows it and then connects the log. The grid's size is the
    // number of cells times the cell size, so each cell gets exactly the constants above.
    ShownGrid(int rows, int cols, const std::vector<CellPlan>& cells)
        : grid(MakeGrid(rows, cols, cells, cols * kCellWidth, rows * kCellHeight)) {
        // Twips to pixels, plus a margin of 20 pixels: 2 rows by 4 columns need 160 by 40 and the
        // host becomes 180 by 60.
        host.resize(static_cast<int>(cols * kCellWidth / 15) + 20,
                    static_cast<int>(rows * kCellHeight / 15) + 20);
        grid->setParent(&host);
        host.ShowActive();
        log.Watch(grid->RightClick, "RightClick");
        // The handlers capture this, so the object has to stay where it was built. The last
        // argument lets a handler disable the cell; this one leaves it alone.
        grid->CellClick.Connect([this](const std::string& rowName, const std::string& colName,
                                       const std::string& name, std::int32_t type, bool&) {
            log.Add("CellClick " + rowName + "|" + colName + "|" + name + "|" + std::to_string(type));
        });
        grid->RowClick.Connect([this](const std::string& header, const KIRVGrid::Names& names,
                                      const KIRVGrid::Types&, const KIRVGrid::Enableds& enableds) {
            log.Add("RowClick " + header + Listed(names, enableds));
        });
        grid->ColClick.Connect([this](const std::string& header, const KIRVGrid::Names& names,
                                      const KIRVGrid::Types&, const KIRVGrid::Enableds& enableds) {
            log.Add("ColClick " + header + Listed(names, enableds));
        });
        grid->MultiCellClick.Connect(
            [this](const KIRVGrid::Names& names, const KIRVGrid::Types&, const KIRVGrid::Enableds& enableds) {
                log.Add("MultiCellClick" + Listed(names, enableds));
            });
    }
    // Leaves the unique_ptr as the grid's only owner; while it has a parent, the host would delete
    // it too.
    ~ShownGrid() { grid->setParent(nullptr); }

    // Puts a space before each name and marks the disabled ones: 1A disabled and 2A enabled give "
    // 1A(off) 2A", and no names give an empty string. The two lists run in parallel, so enableds
    // must be at least as long as names.
    static std::string Listed(const KIRVGrid::Names& names, const KIRVGrid::Enableds& enableds) {
        std::string text;
        for (std::size_t i = 0; i < names.size(); ++i)
            text += " " + names[i] + (enableds[i] ? "" : "(off)");
        return text;
    }

    // The centre of a cell in viewport coordinates: row 1, column 2 is at 1500, 450 twips.
    QPoint Point(int row, int col) const {
        return AtTwips(col * kCellWidth + kCellWidth / 2, row * kCellHeight + kCellHeight / 2);
    }
    QWidget* Viewport() const { return grid->MSFlexGrid()->viewport(); }
    void Click(int row, int col, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mouseClick(Viewport(), button, modifiers, Point(row, col));
    }
    // Presses on the first cell, moves once to the second and lets go there. The release button
    // can differ from the left button that started the drag.
    void Drag(int row1, int col1, int row2, int col2, Qt::MouseButton release = Qt::LeftButton) {
        QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, Point(row1, col1));
        const QPoint to = Point(row2, col2);
        // The move is built by hand so that it reports the left button as held down. Its own
        // button is NoButton, since a move neither presses nor releases one.
        QMouseEvent move(QEvent::MouseMove, QPointF(to), Viewport()->mapToGlobal(QPointF(to)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Viewport(), &move);
        QTest::mouseRelease(Viewport(), release, Qt::NoModifier, to);
    }

    Host host;
    std::unique_ptr<KIRVGrid> grid;
    EventLog log;
};

// Reads the heights from the inner grid, in twips, where a hidden row counts as 0.
std::vector<double> RowHeights(KIRVGrid& grid) {
    std::vector<double> h;
    for (int r = 0; r < grid.MSFlexGrid()->Rows(); ++r)
        h.push_back(grid.MSFlexGrid()->RowHeight(r));
    return h;
}

} // namespace

TEST(GridLayout, ALoadedGridWithoutSettingsIsOneCellAPlacedOneTwoByTwo) {
    KIRVGrid loaded;
    // An empty bag stands for a form saved with every property at its default, and the default
    // count is 1. InitProperties below is the other way in, for a newly placed control, and gives
    // 2 by 2.
    loaded.ReadProperties(platform::PropertyBag{});
    EXPECT_EQ(loaded.Rows(), 1);
    EXPECT_EQ(loaded.Cols(), 1);
    EXPECT_EQ(loaded.MSFlexGrid()->Rows(), 1);
    EXPECT_EQ(BackAt(loaded, 0, 0), kWhite);
    KIRVGrid placed;
    placed.InitProperties();
    EXPECT_EQ(placed.Rows(), 2);
    EXPECT_EQ(placed.Cols(), 2);
    EXPECT_EQ(placed.MSFlexGrid()->Cols(), 2);
}

TEST(GridLayout, EveryChangeOfACountResetsEveryRecord) {
    auto grid = MakeGrid(2, 3, {{1, 2, X, "1A", "x"}});
    grid->SetCellMuteByMatrix(1, 2, true);
    EventLog log;
    log.WatchNotifications(*grid);
    // The grid already has 3 columns: even setting the same count notifies and clears the records.
    grid->SetCols(3);
    EXPECT_EQ(log.Take(), Log{"~Cols"});
    const GridCell cell = grid->Cell(1, 2);
    EXPECT_EQ(cell.Type, GridCell::Plain);
    EXPECT_EQ(cell.Name, "");
    EXPECT_FALSE(cell.Mute);
    // The cleared record still knows its own place in the table.
    EXPECT_EQ(cell.Row, 1);
    EXPECT_EQ(cell.Col, 2);
}

TEST(GridLayout, RowsAndColumnsShareTheSizeAndTheControlHugsThem) {
    auto grid = MakeGrid(1, 1, {});
    grid->Move(0, 0, 1000, 900);
    // 900 twips shared by three rows are 300 each.
    grid->SetRows(3);
    EXPECT_EQ(RowHeights(*grid), (std::vector<double>{300, 300, 300}));
    // A seventh of 1000 twips is 143, which the grid draws as 10 whole pixels: it keeps 150, and the control
    // hugs the pixels drawn.
    grid->SetCols(7);
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(grid->MSFlexGrid()->ColWidth(c), 150) << c;
    // Seven columns of 150: the control has grown from 1000 to 1050 because the columns were
    // rounded up.
    EXPECT_EQ(grid->Width(), 1050);
    EXPECT_EQ(grid->Height(), 900);
    EXPECT_EQ(grid->ColWidth(), 150);

    grid->SetRowVisible(2, false);
    EXPECT_FALSE(grid->RowVisible(2));
    // The control gives up the hidden row's 300 instead of stretching the other two.
    EXPECT_EQ(grid->Height(), 600);
    // The hidden row comes back; the three share the height the control hugged, 200 twips, 13 pixels.
    grid->RepaintGrid();
    EXPECT_EQ(RowHeights(*grid), (std::vector<double>{195, 195, 195}));
    // A new height is shared out again, which undoes the rounding loss of the step before.
    grid->SetHeight(900);
    EXPECT_EQ(RowHeights(*grid), (std::vector<double>{300, 300, 300}));

    grid->SetRowVisible(0, false);
    grid->SetRowVisible(1, false);
    // Rows 0 and 1 are hidden, so the height has to come from row 2, the one still visible.
    EXPECT_EQ(grid->RowHeight(), 300);
    grid->SetRowVisible(0, true);
    // Row 0 returns at the shared height while row 1 stays hidden.
    EXPECT_EQ(RowHeights(*grid), (std::vector<double>{300, 0, 300}));
    // An index past the count is ignored; every row hidden reads 0.
    grid->SetRowVisible(4, false);
    for (int r = 0; r < 3; ++r)
        grid->SetRowVisible(r, false);
    EXPECT_EQ(grid->RowHeight(), 0);
    EXPECT_EQ(grid->Height(), 0);
}

TEST(GridMouse, RightClicksStepAGateableCrosspointOfAnAutomixerRow) {
    ShownGrid shown(
        1, 3,
        {{0, 0, GridCell::RowHeader, "1", "1"}, {0, 1, GridCell::AutomixerAssign, "1"}, {0, 2, X, "1A"}});
    GridStore store{
        {"Input1AutoMixerAssign", vb::Integer(1)}, {"Matrix1AMute", true}, {"Matrix1AGate", false}};
    shown.grid->SetDataSource(store.Store());
    struct State {
        bool mute, gate;
    };
    // Starting muted with the gate closed, the clicks give open and gated, then open with the gate
    // closed, then muted, then open and gated again. The fourth click proves that the steps form a
    // cycle of three.
    for (const State& s : {State{false, true}, {false, false}, {true, false}, {false, true}}) {
        shown.Click(0, 2, Qt::RightButton);
        EXPECT_EQ(shown.log.Take(), Log{"RightClick"});
        EXPECT_EQ(vb::CBool(store.Value("Matrix1AMute")), s.mute);
        EXPECT_EQ(vb::CBool(store.Value("Matrix1AGate")), s.gate);
        // The store and the grid's record are checked separately, so that neither can lag behind
        // the other unnoticed.
        EXPECT_EQ(shown.grid->CellGateByMatrix(0, 2), s.gate);
        EXPECT_EQ(shown.grid->CellMuteByMatrix(0, 2), s.mute);
    }
    // Without an automixer the right click only toggles the mute.
    store.Change("Input1AutoMixerAssign", vb::Integer(0));
    // Two clicks bring the mute back to where it was, open. The gate stays as the loop left it,
    // which shows that these clicks do not touch it.
    shown.Click(0, 2, Qt::RightButton);
    shown.Click(0, 2, Qt::RightButton);
    EXPECT_EQ(vb::CBool(store.Value("Matrix1AGate")), true);
    EXPECT_EQ(vb::CBool(store.Value("Matrix1AMute")), false);
}

TEST(GridMouse, LeftClicksByModifierAndType) {
    ShownGrid shown(2, 4,
                    {{0, 0, GridCell::RowHeader, "in1", "1"},
                     {0, 1, X, "1A"},
                     {0, 2, GridCell::OutputNOM, "A"},
                     {0, 3, GridCell::InputAEC, "1"},
                     {1, 1, X, "2A"},
                     {1, 3, GridCell::ColumnHeader, "outA"}});
    GridStore store{{"Matrix1AGate", false}, {"OutputANOMAttenuation", false}, {"Input1AEC", false}};
    shown.grid->SetDataSource(store.Store());
    // Control with the left button toggles the gate and raises no click event. With Shift added,
    // below, the click is reported and the gate is left alone.
    shown.Click(0, 1, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(shown.log.Take(), Log{});
    EXPECT_TRUE(vb::CBool(store.Value("Matrix1AGate")));
    shown.Click(0, 1, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
    // The fields are row header, column header, cell name and type number. Column 1 has no header,
    // hence the empty second field.
    EXPECT_EQ(shown.log.Take(), Log{"CellClick in1||1A|1"});
    EXPECT_TRUE(vb::CBool(store.Value("Matrix1AGate")));
    // A row without a header: an empty row name; the column's last header names it.
    shown.Click(1, 1);
    EXPECT_EQ(shown.log.Take(), Log{"CellClick ||2A|1"});
    // The NOM cell toggles with any button, the middle one included, on the cell under the pointer.
    shown.Click(0, 2);
    EXPECT_TRUE(vb::CBool(store.Value("OutputANOMAttenuation")));
    // Moves the current cell away from the NOM cell. The middle click that follows can then only
    // succeed by going to the cell under the pointer.
    shown.Click(1, 1);
    shown.log.Take();
    shown.Click(0, 2, Qt::MiddleButton);
    EXPECT_FALSE(vb::CBool(store.Value("OutputANOMAttenuation")));
    EXPECT_EQ(LookAt(*shown.grid, 0, 2).Text, "Off");
    // The AEC cell reports a left click and toggles on a right one.
    shown.Click(0, 3, Qt::RightButton);
    EXPECT_TRUE(vb::CBool(store.Value("Input1AEC")));
    // The toggle replaces the event here: unlike on a crosspoint, no RightClick is logged.
    EXPECT_EQ(shown.log.Take(), Log{});
    shown.Click(0, 3);
    // The column's name comes from a header in the row below the clicked cell, so a header need
    // not stand at the top.
    EXPECT_EQ(shown.log.Take(), Log{"CellClick in1|outA|1|64"});
}

TEST(GridMouse, HeadersGatherEveryCrosspointARangeOnlyTheEnabledOnes) {
    ShownGrid shown(4, 4,
                    {{0, 1, GridCell::ColumnHeader, "A", "A"},
                     {0, 2, GridCell::ColumnHeader, "B", "B"},
                     {1, 0, GridCell::RowHeader, "1", "1"},
                     {1, 1, X, "1A"},
                     {1, 2, X, "1B"},
                     {2, 0, GridCell::RowHeader, "2", "2"},
                     {2, 1, X, "2A"},
                     {2, 2, X, "2B"},
                     {3, 0, GridCell::RowHeader, "out", "out"},
                     {3, 1, GridCell::OutputNOM, "A"},
                     {3, 2, GridCell::OutputNOM, "B"},
                     {3, 3, GridCell::RowHeader, "again"}});
    // 1A stays disabled for the whole test: header clicks still list it, marked off, while the
    // range leaves it out.
    shown.grid->SetCellEnabledByMatrix(1, 1, false);
    // A disabled crosspoint ignores clicks.
    shown.Click(1, 1);
    shown.Click(1, 1, Qt::RightButton);
    EXPECT_EQ(shown.log.Take(), Log{});
    EXPECT_FALSE(shown.grid->CellMuteByMatrix(1, 1));
    shown.Click(0, 1);
    EXPECT_EQ(shown.log.Take(), Log{"ColClick A 1A(off) 2A"});
    shown.Click(1, 0);
    EXPECT_EQ(shown.log.Take(), Log{"RowClick 1 1A(off) 1B"});
    // Only headers and NOM cells in the row: nothing.
    shown.Click(3, 0);
    EXPECT_EQ(shown.log.Take(), Log{});
    // A range, dragged from the bottom right up: column by column, each row by row, counting down.
    shown.Drag(2, 2, 1, 1);
    EXPECT_EQ(shown.log.Take(), Log{"MultiCellClick 2B 1B 2A"});
    // A right click on a header mutes its row's crosspoints together.
    shown.Click(2, 0, Qt::RightButton);
    EXPECT_EQ(shown.log.Take(), Log{"RightClick"});
    // Both crosspoints were open, so the header's right click mutes them together, in addition to
    // raising RightClick.
    EXPECT_TRUE(shown.grid->CellMuteByMatrix(2, 1));
    EXPECT_TRUE(shown.grid->CellMuteByMatrix(2, 2));
}

TEST(GridMouse, MovesCarryTheHostsToolTipAndTheButtons) {
    ShownGrid shown(1, 2, {{0, 0, X, "1A"}, {0, 1, X, "1B"}});
    std::vector<std::string> seen;
    // Logs the column and the button of each move, and sets a tool tip naming the cell the pointer
    // is on at that moment.
    shown.grid->MouseMove.Connect([&](int button, int, float, float) {
        seen.push_back(std::to_string(shown.grid->MouseCol()) + ":" + std::to_string(button));
        shown.grid->SetToolTipText("over " + std::to_string(shown.grid->MouseCol()));
    });
    QTest::mouseMove(shown.Viewport(), shown.Point(0, 1));
    // The text set in the handler is not shown by the same move. The inner grid gets it at the
    // next one, so the move over column 0 still shows "over 1".
    EXPECT_EQ(shown.grid->MSFlexGrid()->ToolTipText(), "");
    QTest::mouseMove(shown.Viewport(), shown.Point(0, 0));
    EXPECT_EQ(shown.grid->MSFlexGrid()->ToolTipText(), "over 1");
    EXPECT_EQ(seen, (std::vector<std::string>{"1:0", "0:0"}));
}

TEST(GridDisplay, HiddenMutedCrosspointsAreDrawnInTheirBackground) {
    auto grid = MakeGrid(1, 3, {{0, 0, GridCell::AutomixerAssign, "1"}, {0, 1, X, "1A"}, {0, 2, X, "1B"}});
    grid->SetAutomixerByMatrix(0, 0, 2);
    // Gating 1B gives it the automixer's colour as its background. The two muted crosspoints then
    // differ in background, and each must hide in its own.
    grid->SetCellGateByMatrix(0, 2, true);
    grid->SetCellMuteByMatrix(0, 1, true);
    grid->SetCellMuteByMatrix(0, 2, true);
    grid->SetHideMutedCrosspoints(true);
    EXPECT_EQ(LookAt(*grid, 0, 1).Fore, kWhite);
    EXPECT_EQ(LookAt(*grid, 0, 2).Fore, KIRVGrid::kAutomixer2);
    grid->SetHideMutedCrosspoints(false);
    EXPECT_EQ(LookAt(*grid, 0, 1).Fore, kGrey);
    EXPECT_EQ(LookAt(*grid, 0, 2).Fore, kGrey);
    // Setting the same value again repaints nothing.
    grid->MSFlexGrid()->SetRow(0);
    grid->MSFlexGrid()->SetCol(1);
    grid->MSFlexGrid()->SetCellForeColor(kBlack);
    grid->SetHideMutedCrosspoints(false);
    EXPECT_EQ(LookAt(*grid, 0, 1).Fore, kBlack);
}

TEST(GridMouse, ACellClickHandlerMayTakeTheCellOutOfPlay) {
    ShownGrid shown(1, 2, {{0, 0, GridCell::AutomixerAssign, "1"}, {0, 1, X, "1A"}});
    int clicks = 0;
    shown.grid->CellClick.Connect(
        [&](const std::string&, const std::string&, const std::string&, std::int32_t, bool& enabled) {
            ++clicks;
            // The flag is handed back to the grid, which takes it over as the cell's enabled state
            // once the handler has run.
            enabled = false;
        });
    shown.Click(0, 0, Qt::MiddleButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(shown.grid->CellEnabledByMatrix(0, 0));
    // The cell is now disabled, so this click never reaches the handler and the count stays at 1.
    shown.Click(0, 0);
    EXPECT_EQ(clicks, 1);
}
