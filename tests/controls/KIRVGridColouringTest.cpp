// The crosspoint grid's colouring: gated crosspoints in their automixer's colour, the automixer and AEC
// cells, bus automixer inputs, and the reference-error blink on the virtual clock.

#include <gtest/gtest.h>

#include <QTest>

#include "ControlsFixture.h"
#include "GridFixture.h"

using namespace mwtest;
using platform::RGB;

namespace {

constexpr auto AM = GridCell::AutomixerAssign;
constexpr platform::OleColor kMixer1 = KIRVGrid::kAutomixer1;
constexpr platform::OleColor kMixer2 = KIRVGrid::kAutomixer2;

} // namespace

TEST(GridColouring, GatedCrosspointsTakeTheirRowsAutomixerColour) {
    // Each case acts on a grid of its own and then looks at it. The text in what names the case
    // when a check fails.
    struct Case {
        const char* what;
        std::vector<CellPlan> cells;
        std::function<void(KIRVGrid&)> act;
        std::function<void(KIRVGrid&)> check;
    };
    const std::vector<Case> cases = {
        {"a row without an automixer cell keeps its colours",
         {{0, 1, X, "1A"}},
         [](KIRVGrid& g) { g.SetCellGateByMatrix(0, 1, true); },
         [](KIRVGrid& g) {
             EXPECT_EQ(LookAt(g, 0, 1), (Look{"", kWhite, kBlack, true}));
         }},
        {"of two automixer cells the one further right gives the colour",
         {{0, 0, AM, "1"}, {0, 1, X, "1A"}, {0, 2, AM, "1"}},
         [](KIRVGrid& g) {
             // The crosspoint lies between the two automixer cells, numbered 1 on its left and 2
             // on its right, so the colour of 2 can't come from taking the first cell found.
             g.SetAutomixerByMatrix(0, 0, 1);
             g.SetAutomixerByMatrix(0, 2, 2);
             g.SetCellGateByMatrix(0, 1, true);
         },
         [](KIRVGrid& g) {
             EXPECT_EQ(LookAt(g, 0, 2), (Look{"2", kMixer2, kBlack, true}));
             EXPECT_EQ(BackAt(g, 0, 1), kMixer2);
         }},
        {"an automixer number out of range keeps the cell, and gated crosspoints take it unchanged",
         {{0, 0, AM, "1"}, {0, 1, X, "1A"}, {0, 2, X, "1B"}},
         [](KIRVGrid& g) {
             // The gate is set before the row has an automixer number, so the write of 1 must also
             // colour crosspoints that are already gated. The 5 is then refused without an error
             // and leaves both text and colour at 1.
             g.SetCellGateByMatrix(0, 1, true);
             g.SetAutomixerByMatrix(0, 0, 1);
             g.SetAutomixerByMatrix(0, 0, 5);
         },
         [](KIRVGrid& g) {
             EXPECT_EQ(LookAt(g, 0, 0).Text, "1");
             EXPECT_EQ(BackAt(g, 0, 0), kMixer1);
             EXPECT_EQ(BackAt(g, 0, 1), kMixer1);
             // This crosspoint was not gated, so the automixer's colour passes it by.
             EXPECT_EQ(BackAt(g, 0, 2), kWhite);
         }},
        {"an ungated crosspoint goes back to white, a muted gated one keeps grey text",
         {{0, 0, AM, "1"}, {0, 1, X, "1A"}, {0, 2, X, "1B"}},
         [](KIRVGrid& g) {
             g.SetAutomixerByMatrix(0, 0, 2);
             g.SetCellGateByMatrix(0, 1, true);
             g.SetCellGateByMatrix(0, 1, false);
             // Muting comes before gating here: the gate then changes the background but must not
             // bring back the black text.
             g.SetCellMuteByMatrix(0, 2, true);
             g.SetCellGateByMatrix(0, 2, true);
         },
         [](KIRVGrid& g) {
             EXPECT_EQ(BackAt(g, 0, 1), kWhite);
             EXPECT_EQ(LookAt(g, 0, 2), (Look{"", kMixer2, kGrey, false}));
         }},
    };
    // A new grid for each case, so that no gate, mute or automixer number carries over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto grid = MakeGrid(1, 3, c.cells);
        c.act(*grid);
        c.check(*grid);
    }
}

TEST(GridColouring, AnAutomixerChangeRecoloursTheRowPastADisabledCrosspoint) {
    auto grid = MakeGrid(1, 4, {{0, 0, AM, "1"}, {0, 1, X, "1A"}, {0, 2, X, "1B"}, {0, 3, X, "1C"}});
    // The store's keys contain the cell names: cell "1" reads "Input1AutoMixerAssign", and
    // crosspoint "1B" reads "Matrix1BGate".
    GridStore store{{"Input1AutoMixerAssign", vb::Integer(1)},
                    {"Matrix1BGate", true},
                    {"Matrix1CGate", true},
                    {"Matrix1CMute", true}};
    // The disabled crosspoint sits between the automixer cell and the other two. If recolouring
    // stopped there, columns 2 and 3 would keep the old colour.
    grid->SetCellEnabledByMatrix(0, 1, false);
    // The store has no key for 1A, so its gate is set directly.
    grid->SetCellGateByMatrix(0, 1, true);
    // Connecting the store takes over its values at once; no change is needed before the first
    // check.
    grid->SetDataSource(store.Store());
    EXPECT_EQ(BackAt(*grid, 0, 2), kMixer1);
    store.Change("Input1AutoMixerAssign", vb::Integer(2));
    // Drawing must be on again after the row is recoloured, or later changes would not show.
    EXPECT_TRUE(grid->MSFlexGrid()->Redraw());
    EXPECT_EQ(LookAt(*grid, 0, 0).Text, "2");
    EXPECT_EQ(LookAt(*grid, 0, 2), (Look{"0", kMixer2, kBlack, true}));
    EXPECT_EQ(LookAt(*grid, 0, 3), (Look{"0", kMixer2, kGrey, false}));
    // The automixer row recolours the disabled crosspoint's background too; its text stays as it was.
    EXPECT_EQ(BackAt(*grid, 0, 1), kMixer2);
}

TEST(GridColouring, TheAECCellShowsItsReferenceAndWhetherAECIsOn) {
    auto grid = MakeGrid(1, 2, {{0, 1, GridCell::InputAEC, "1"}});
    struct Case {
        int reference;
        bool on;
        Look look;
    };
    // One grid serves all the cases, since each writes both values. The text follows the reference
    // alone: 1 and 2 give R1 and R2, 3 gives Bus, while 0 and 9 name no reference. The text colour
    // follows the switch alone, black for on and grey for off.
    for (const Case& c : {Case{1, true, {"R1", kWhite, kBlack, true}},
                          {2, false, {"R2", kWhite, kGrey, false}},
                          {3, true, {"Bus", kWhite, kBlack, true}},
                          {0, true, {"", kWhite, kBlack, true}},
                          {9, false, {"", kWhite, kGrey, false}}}) {
        grid->SetCellAECByMatrix(0, 1, c.on);
        grid->SetCellAECReferenceByMatrix(0, 1, static_cast<std::int16_t>(c.reference));
        EXPECT_EQ(LookAt(*grid, 0, 1), c.look) << c.reference;
    }
    // Hidden muted cells draw an AEC that is off in white.
    grid->SetHideMutedCrosspoints(true);
    EXPECT_EQ(LookAt(*grid, 0, 1).Fore, kWhite);
}

// Input 1's echo canceller uses R1 while input 1 itself feeds R1: both cells blink, 500 ms red, 500 ms not.
TEST(GridColouring, AnInputFeedingItsOwnReferenceBlinksAndAnUnfedReferenceBlinksWhenItIsMuted) {
    // The two runs differ in one value, the mute of crosspoint 2R1, which decides whether input 2
    // feeds R1 as well.
    for (bool otherFeed : {false, true}) {
        SCOPED_TRACE(otherFeed ? "R1 fed by input 2 too" : "R1 fed by input 1 only");
        auto grid = MakeGrid(2, 4,
                             {{0, 0, GridCell::InputAEC, "1"},
                              {0, 1, X, "1R1"},
                              {0, 2, X, "1A"},
                              {1, 1, X, "2R1"},
                              {1, 3, X, "2R2"}});
        // Crosspoints 1A and 2R2 are open too but don't touch R1, so they must stay out of every
        // list of red cells below.
        GridStore store{{"Input1AEC", true},           {"Input1RefAssign", vb::Integer(1)},
                        {"Matrix1R1Mute", false},      {"Matrix1AMute", false},
                        {"Matrix2R1Mute", !otherFeed}, {"Matrix2R2Mute", false}};
        grid->SetDataSource(store.Store());
        // Collects the red cells row by row, so the expected lists must be in that order as well.
        auto red = [&] {
            std::vector<std::pair<int, int>> cells;
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 4; ++c)
                    if (BackAt(*grid, r, c) == kRed) cells.emplace_back(r, c);
            return cells;
        };
        using Cells = std::vector<std::pair<int, int>>;
        VClock().Advance(KIRVGrid::kBlinkInterval); // the first tick clears
        EXPECT_EQ(red(), Cells{});
        // Ticks take turns: odd ones clear, even ones look for errors and draw them. The red cells
        // are the canceller of input 1 and crosspoint 1R1, through which it feeds its own
        // reference.
        VClock().Advance(KIRVGrid::kBlinkInterval);
        EXPECT_EQ(red(), (Cells{{0, 0}, {0, 1}}));
        VClock().Advance(KIRVGrid::kBlinkInterval);
        EXPECT_EQ(red(), Cells{});
        VClock().Advance(KIRVGrid::kBlinkInterval);
        EXPECT_EQ(red(), (Cells{{0, 0}, {0, 1}}));

        // Muting the crosspoint leaves the red until the next clearing tick.
        grid->SetCellMuteByMatrix(0, 1, true);
        EXPECT_EQ(red(), (Cells{{0, 0}, {0, 1}}));
        VClock().Advance(KIRVGrid::kBlinkInterval);
        EXPECT_EQ(red(), Cells{});
        VClock().Advance(KIRVGrid::kBlinkInterval);
        // If input 2 still feeds R1, muting 1R1 has cured the error. If not, the canceller is left
        // with a reference that gets no signal, which is an error of its own and marks 2R1 too,
        // although input 2 uses no canceller here.
        if (otherFeed)
            EXPECT_EQ(red(), Cells{});
        else // nothing feeds R1 now: every crosspoint into it and the canceller using it
            EXPECT_EQ(red(), (Cells{{0, 0}, {0, 1}, {1, 1}}));
        // A cleared cell shows the background it had before.
        VClock().Advance(KIRVGrid::kBlinkInterval);
        // Clearing puts back the background alone: the grey text that came with the mute, set
        // while the cell was red, must survive it.
        EXPECT_EQ(LookAt(*grid, 0, 1), (Look{"0", kWhite, kGrey, false}));
    }
}

TEST(GridColouring, TheBusReferenceWithoutADeviceBlinks) {
    auto grid = MakeGrid(2, 1, {{0, 0, GridCell::InputAEC, "1"}, {1, 0, GridCell::InputAEC, "2"}});
    // Both inputs use reference 3, the bus, but the canceller is on for input 1 alone, so only
    // that cell may blink.
    GridStore store{{"Input1AEC", true},
                    {"Input1RefAssign", vb::Integer(3)},
                    {"Input2AEC", false},
                    {"Input2RefAssign", vb::Integer(3)},
                    {"DQBusRefDevice", "<none>"}};
    grid->SetDataSource(store.Store());
    // Two intervals are one clearing tick and one drawing tick.
    VClock().Advance(2 * KIRVGrid::kBlinkInterval);
    EXPECT_EQ(BackAt(*grid, 0, 0), kRed);
    EXPECT_EQ(BackAt(*grid, 1, 0), kWhite);
    // A third tick clears before the device is named. The fourth would draw, finds the bus
    // reference in order and leaves the cell white.
    VClock().Advance(KIRVGrid::kBlinkInterval);
    store.Change("DQBusRefDevice", "DQ5790:02");
    VClock().Advance(KIRVGrid::kBlinkInterval);
    EXPECT_EQ(BackAt(*grid, 0, 0), kWhite);
    // Switched off, the blink stops in whatever half it is.
    store.Change("DQBusRefDevice", "<none>");
    // Ticks five and six, again clearing and drawing, so the cell is red when the blink is
    // switched off.
    VClock().Advance(2 * KIRVGrid::kBlinkInterval);
    ASSERT_EQ(BackAt(*grid, 0, 0), kRed);
    grid->SetReferenceErrorsEnabled(false);
    VClock().Advance(4 * KIRVGrid::kBlinkInterval);
    EXPECT_EQ(BackAt(*grid, 0, 0), kRed);
}

TEST(GridColouring, NoTickWorksWhileAMouseButtonIsHeld) {
    Host host;
    // Two columns share 1800 twips, 900 each, so the point (450, 150) used below is the middle of
    // the first cell.
    auto grid = MakeGrid(1, 2, {{0, 0, GridCell::InputAEC, "1"}, {0, 1, X, "1R1"}}, 1800, 300);
    grid->setParent(&host);
    GridStore store{{"Input1AEC", true}, {"Input1RefAssign", vb::Integer(1)}, {"Matrix1R1Mute", false}};
    grid->SetDataSource(store.Store());
    host.ShowActive();
    QWidget* viewport = grid->MSFlexGrid()->viewport();
    const QPoint cell = AtTwips(450, 150);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, cell);
    // Qt reports a drag as a move caused by no button, with the held button listed apart, so the
    // event is built by hand that way. Three pixels keep it inside the same cell.
    QMouseEvent move(QEvent::MouseMove, QPointF(cell + QPoint(3, 0)), viewport->mapToGlobal(QPointF(cell)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    // Four working ticks would end on a drawing one and leave the cell red, so white shows that
    // none of them did anything.
    VClock().Advance(4 * KIRVGrid::kBlinkInterval);
    EXPECT_EQ(BackAt(*grid, 0, 0), kWhite);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, cell);
    // The phase was kept: the next tick clears, the one after draws.
    VClock().Advance(KIRVGrid::kBlinkInterval);
    EXPECT_EQ(BackAt(*grid, 0, 0), kWhite);
    VClock().Advance(KIRVGrid::kBlinkInterval);
    EXPECT_EQ(BackAt(*grid, 0, 0), kRed);
    // Takes the grid out of the host again, so that the host doesn't hold it as a child when both
    // go out of scope.
    grid->setParent(nullptr);
}
