// The crosspoint grid's cell model: keys from the data source landing on their cells, the accessors'
// write-through, the step tables, addressing outside the table, and the saved properties.

#include <gtest/gtest.h>

#include <functional>

#include "ControlsFixture.h"
#include "GridFixture.h"
#include "platform/runtime/VBError.h"
#include "platform/ui/PropertyBag.h"

using namespace mwtest;
using platform::PropertyBag;

namespace {


// One case of the update table: a grid with its cells, the attributes the store holds when the
// grid is bound, the new value for the first of them, and the check to run afterwards.
struct UpdateCase {
    const char* what;
    int rows, cols;
    std::vector<CellPlan> cells;
    std::vector<std::pair<std::string, vb::Variant>> attributes; // the first is the one changed
    vb::Variant value;
    // Optional: when set, it runs after the store is filled and before the grid is bound to it.
    std::function<void(KIRVGrid&)> prepare;
    std::function<void(KIRVGrid&)> check;
};

} // namespace

TEST(GridModel, AnAttributeChangeLandsOnTheCellItsKeyNames) {
    const std::vector<UpdateCase> cases = {
        {"the first of two same-named cells, row by row",
         2,
         2,
         {{1, 0, X, "1A"}, {1, 1, X, "1A"}, {0, 1, X, "1A"}},
         {{"Matrix1AGain", vb::Integer(0)}},
         vb::Integer(-5),
         nullptr,
         [](KIRVGrid& g) {
             // The plan lists the cell of row 0 last, yet it gets the value: the search goes by
             // position in the table, not by the order in which cells were defined. It stops at
             // the first match, so the other two keep 0.
             EXPECT_EQ(g.Cell(0, 1).Gain, -5);
             EXPECT_EQ(g.Cell(1, 0).Gain, 0);
             EXPECT_EQ(g.Cell(1, 1).Gain, 0);
             EXPECT_EQ(LookAt(g, 0, 1).Text, "-5");
         }},
        {"a plain cell is never found",
         1,
         2,
         {{0, 0, GridCell::Plain, "1A", "caption"}},
         {{"Matrix1AGain", vb::Integer(0)}},
         vb::Integer(-5),
         nullptr,
         [](KIRVGrid& g) {
             EXPECT_EQ(g.Cell(0, 0).Gain, 0);
             EXPECT_EQ(LookAt(g, 0, 0).Text, "caption");
             // A name that matches no cell reads as 0 and raises nothing, and a plain cell does
             // not count as a match.
             EXPECT_EQ(g.CellGainByName("1A"), 0);
         }},
        {"a reference output is two characters",
         1,
         2,
         {{0, 0, X, "1R"}, {0, 1, X, "1R1"}},
         {{"Matrix1R1Mute", false}},
         true,
         nullptr,
         [](KIRVGrid& g) {
             // The neighbour 1R is a decoy: it would take the value if only one character after
             // the input were read as the output.
             EXPECT_TRUE(g.Cell(0, 1).Mute);
             EXPECT_FALSE(g.Cell(0, 0).Mute);
             // The fields of a Look are text, background, text colour and bold.
             EXPECT_EQ(LookAt(g, 0, 1), (Look{"0", kWhite, kGrey, false}));
         }},
        {"a bus mix output is three characters",
         1,
         2,
         {{0, 0, X, "AW"}, {0, 1, X, "AWM2"}},
         {{"MatrixAWM2Gain", vb::Integer(0)}},
         vb::Integer(-9),
         nullptr,
         [](KIRVGrid& g) {
             // The same trap for the longer name: the output is WM2, and the cell AW must not
             // catch the key.
             EXPECT_EQ(g.Cell(0, 1).Gain, -9);
             EXPECT_EQ(g.Cell(0, 0).Gain, 0);
         }},
        {"a bus of one automixer recolours that automixer's inputs in columns 0 to 7 of its row",
         3,
         10,
         {{2, 0, GridCell::BusAutomixerInput, ""},
          {2, 5, GridCell::BusAutomixerInput, ""},
          {2, 3, GridCell::BusAutomixerInput, ""},
          {2, 8, GridCell::BusAutomixerInput, ""},
          {1, 0, GridCell::BusAutomixerInput, ""}},
         {{"Device2AutoMixer1Bus", vb::Integer(0)},
          {"Device2Input1AutoMixerAssign", vb::Integer(1)},
          {"Device2Input6AutoMixerAssign", vb::Integer(1)},
          {"Device2Input4AutoMixerAssign", vb::Integer(2)},
          {"Device2Input9AutoMixerAssign", vb::Integer(1)},
          {"Device1Input1AutoMixerAssign", vb::Integer(1)}},
         vb::Integer(3),
         nullptr,
         [](KIRVGrid& g) {
             // The device number in the key is the row, and an input's column is its number less
             // one: inputs 1 and 6 of device 2 are columns 0 and 5 of row 2.
             for (int c : {0, 5}) {
                 EXPECT_EQ(g.Cell(2, c).AutomixerBus, 3) << c;
                 EXPECT_TRUE(g.Cell(2, c).OnBus) << c;
                 // the store holds no gate level: the gate reads closed
                 EXPECT_EQ(BackAt(g, 2, c), platform::RGB(128, 0, 128)) << c;
             }
             // Three near misses: column 3 is on automixer 2, column 8 lies past the eight inputs
             // of a row, and row 1 belongs to another device. None of them may take over bus 3.
             for (auto [r, c] : {std::pair{2, 3}, {2, 8}, {1, 0}})
                 EXPECT_EQ(g.Cell(r, c).AutomixerBus, 0) << r << "," << c;
         }},
        {"an input taken off its automixer reads no bus",
         2,
         4,
         {{1, 2, GridCell::BusAutomixerInput, ""}},
         {{"Device1Input3AutoMixerAssign", vb::Integer(1)},
          {"Device1AutoMixer0Bus", vb::Integer(5)},
          {"Device1AutoMixer1Bus", vb::Integer(6)}},
         vb::Integer(0),
         nullptr,
         [](KIRVGrid& g) {
             const GridCell cell = g.Cell(1, 2);
             EXPECT_EQ(cell.Automixer, 0);
             EXPECT_FALSE(cell.OnBus);
             // The store holds bus 5 under automixer 0. It must not be picked up, because 0 means
             // that the input is on no automixer.
             EXPECT_EQ(cell.AutomixerBus, 0);
         }},
        {"an input put on an automixer whose bus reads -1 is black, as any bus out of range",
         2,
         2,
         {{1, 0, GridCell::BusAutomixerInput, ""}},
         {{"Device1Input1AutoMixerAssign", vb::Integer(0)},
          {"Device1AutoMixer1Bus", vb::Integer(-1)},
          {"Device1Input1AutoMixerGateLevel", true}},
         vb::Integer(1),
         nullptr,
         [](KIRVGrid& g) {
             // The gate level is true here, so the black comes from the bus number and not from a
             // closed gate. The cell stays enabled all the same.
             EXPECT_EQ(LookAt(g, 1, 0).Back, kBlack);
             EXPECT_EQ(LookAt(g, 1, 0).Fore, kWhite);
             EXPECT_TRUE(g.CellEnabledByMatrix(1, 0));
         }},
        {"a gain change of a muted crosspoint changes its text, not its colours",
         1,
         1,
         {{0, 0, X, "2B"}},
         {{"Matrix2BGain", vb::Integer(0)}, {"Matrix2BMute", true}},
         vb::Integer(-20),
         nullptr,
         [](KIRVGrid& g) {
             // Grey on white is the look of a muted crosspoint; only the text has moved from 0 to
             // -20.
             EXPECT_EQ(LookAt(g, 0, 0), (Look{"-20", kWhite, kGrey, false}));
         }},
        {"the signal generator's keys",
         1,
         2,
         {{0, 1, GridCell::InputChannel, "SignalGenerator"}},
         {{"SignalGeneratorMute", false}},
         true,
         nullptr,
         [](KIRVGrid& g) { EXPECT_TRUE(g.Cell(0, 1).Mute); }},
        {"an output's NOM attenuation",
         1,
         2,
         {{0, 1, GridCell::OutputNOM, "3"}},
         {{"Output3NOMAttenuation", false}},
         true,
         nullptr,
         [](KIRVGrid& g) {
             // The flag in the record and the word on display are set by the same update, so both
             // are checked.
             EXPECT_TRUE(g.Cell(0, 1).NOM);
             EXPECT_EQ(LookAt(g, 0, 1).Text, "On");
         }},
        {"a reference gain by its number",
         1,
         2,
         {{0, 1, GridCell::ReferenceGain, "R2"}},
         {{"Reference2Gain", vb::Integer(0)}},
         vb::Integer(4),
         nullptr,
         [](KIRVGrid& g) { EXPECT_EQ(LookAt(g, 0, 1).Text, "4"); }},
        {"a value that does not convert leaves the cell and reaches no writer",
         1,
         1,
         {{0, 0, X, "1A"}},
         {{"Matrix1AGain", vb::Integer(0)}},
         vb::Variant("loud"),
         nullptr,
         [](KIRVGrid& g) { EXPECT_EQ(g.Cell(0, 0).Gain, 0); }},
    };
    for (const UpdateCase& c : cases) {
        // Names the case in the message of any failure raised inside its check, which runs in a
        // lambda shared by no other case.
        SCOPED_TRACE(c.what);
        auto grid = MakeGrid(c.rows, c.cols, c.cells);
        GridStore store;
        // The store is complete before the bind, so the grid can look up related keys, such as an
        // automixer's bus, while it handles the change.
        for (const auto& [key, value] : c.attributes)
            store.Add(key, value, 0, "");
        if (c.prepare) c.prepare(*grid);
        grid->SetDataSource(store.Store());
        // Bind first, then change: the painter has had its say, the update is what is checked.
        ASSERT_NO_THROW(store.Change(c.attributes.front().first, c.value));
        // Holds for the failing conversion too: the update handler has to release its hold on the
        // redraw on the error path as well, or the grid would stay frozen.
        EXPECT_TRUE(grid->MSFlexGrid()->Redraw());
        c.check(*grid);
    }
}

TEST(GridAccessors, WritesGoThroughOnlyWhereTheCellHasAKey) {
    auto grid = MakeGrid(2, 4,
                         {{0, 0, GridCell::InputChannel, "3"},
                          {0, 1, GridCell::InputFader, "3"},
                          {0, 2, GridCell::ReferenceGain, "R1"},
                          {0, 3, X, "3A"},
                          {1, 3, X, "3B"}});
    GridStore store{{"Input3Mute", false},
                    {"Input3Fader", vb::Integer(0)},
                    {"Matrix3AMute", false},
                    {"Matrix3BMute", false}};
    grid->SetDataSource(store.Store());

    // The current cell is an input: its gain goes under a crosspoint's key, which the store lacks.
    grid->SetRow(0);
    // Row 0, column 0 is now the current cell, which the accessors without a position or name work
    // on.
    grid->SetCol(0);
    ASSERT_NO_THROW(grid->SetCellGain(-7));
    EXPECT_EQ(grid->CellGain(), -7);
    EXPECT_EQ(LookAt(*grid, 0, 0).Text, "-7");
    // The key is built as for a crosspoint, from the cell's name 3, giving Matrix3Gain. The store
    // does not know it: the write neither raises an error nor adds the key, while record and
    // display have changed.
    EXPECT_TRUE(store.Value("Matrix3Gain").IsEmpty());

    // A fader: look and record change, nothing is written.
    grid->SetCellMuteByMatrix(0, 1, true);
    EXPECT_TRUE(grid->CellMuteByMatrix(0, 1));
    EXPECT_EQ(LookAt(*grid, 0, 1).Fore, kGrey);
    // The fader shares its name with the input channel, yet muting it must not reach the input's
    // own mute.
    EXPECT_FALSE(vb::CBool(store.Value("Input3Mute")));

    // A reference gain: nothing at all.
    const Look before = LookAt(*grid, 0, 2);
    grid->SetCellMuteByMatrix(0, 2, true);
    EXPECT_FALSE(grid->CellMuteByMatrix(0, 2));
    EXPECT_EQ(LookAt(*grid, 0, 2), before);

    // A disabled crosspoint: look and record, no write.
    grid->SetCellEnabledByMatrix(0, 3, false);
    grid->SetCellMuteByMatrix(0, 3, true);
    EXPECT_TRUE(grid->CellMuteByMatrix(0, 3));
    EXPECT_EQ(LookAt(*grid, 0, 3).Fore, kGrey);
    // The disabled state stops only the write: the record now says muted while the store still
    // says open.
    EXPECT_FALSE(vb::CBool(store.Value("Matrix3AMute")));

    // An enabled one writes, and the echo of the data source changes nothing more.
    grid->SetCellMuteByMatrix(1, 3, true);
    EXPECT_TRUE(vb::CBool(store.Value("Matrix3BMute")));
    EXPECT_EQ(LookAt(*grid, 1, 3), (Look{"0", kWhite, kGrey, false}));
    // Two cells are called 3, the channel and the fader. The first in table order is the channel,
    // whose mute has a key, so this time the value is written.
    grid->SetCellMuteByName("3", true);
    EXPECT_TRUE(vb::CBool(store.Value("Input3Mute")));
}

TEST(GridAccessors, AGroupIsMutedWhenAnyOfItIsOpenAndOpenedWhenAllAreMuted) {
    auto grid = MakeGrid(1, 3, {{0, 0, X, "1A"}, {0, 1, X, "1B"}, {0, 2, X, "1C"}});
    GridStore store{{"Matrix1AMute", true}, {"Matrix1BMute", false}, {"Matrix1CMute", true}};
    grid->SetDataSource(store.Store());
    std::vector<GridCell> group{grid->Cell(0, 0), grid->Cell(0, 1), grid->Cell(0, 2)};
    // Through the grid's own right click on a range.
    auto mutes = [&] {
        return std::vector<bool>{grid->CellMuteByMatrix(0, 0), grid->CellMuteByMatrix(0, 1),
                                 grid->CellMuteByMatrix(0, 2)};
    };
    // Selects on the inner grid and raises its mouse event directly, without a shown window. Row
    // and Col give one end of the range and ColSel the other.
    platform::FlexGrid& inner = *grid->MSFlexGrid();
    inner.SetRow(0);
    inner.SetCol(0);
    inner.SetColSel(2);
    inner.MouseUp.Raise(platform::vbRightButton, 0, 0, 0);
    // The group was muted, open, muted. One open crosspoint is enough for all to be muted, so the
    // two that were muted already do not flip.
    EXPECT_EQ(mutes(), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(vb::CBool(store.Value("Matrix1BMute")));
    // The same three cells selected from right to left: the direction must not matter. All are
    // muted now, so this click opens them all.
    inner.SetRow(0);
    inner.SetCol(2);
    inner.SetColSel(0);
    inner.MouseUp.Raise(platform::vbRightButton, 0, 0, 0);
    EXPECT_EQ(mutes(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(vb::CBool(store.Value("Matrix1AMute")));
    // The busy pointer is put back.
    EXPECT_EQ(grid->MousePointer(), platform::vbDefault);
}

TEST(GridAccessors, StepTablesOfTheReferenceAndTheAutomixer) {
    auto grid = MakeGrid(1, 3, {{0, 1, GridCell::InputAEC, "1"}, {0, 2, GridCell::AutomixerAssign, "1"}});
    struct Step {
        int count, from, to;
    };
    // With one reference the cycle is 1, 3 and back to 1, leaving out 2; with two it is 1, 2, 3
    // and back to 1. Zero enters at 1 in either case, and a value outside the range, such as 7 or
    // -1, goes to 3.
    for (const Step& s : {Step{1, 0, 1},
                          {1, 1, 3},
                          {1, 2, 3},
                          {1, 3, 1},
                          {1, 7, 3},
                          {2, 0, 1},
                          {2, 1, 2},
                          {2, 2, 3},
                          {2, 3, 1},
                          {2, 7, 3},
                          {2, -1, 3}}) {
        // Each step sets its own starting value, so no row of the table depends on the result of
        // the one before.
        grid->SetCellAECReferenceByMatrix(0, 1, static_cast<std::int16_t>(s.from));
        grid->IncCellAECByName("1", s.count);
        EXPECT_EQ(grid->CellAECReferenceByName("1"), s.to) << s.count << " references from " << s.from;
    }
    // Unlike the references, this cycle passes through 0. With two automixers it runs 0, 1, 2, 0,
    // and with one 0, 1, 0. A value outside the cycle stays put, as 2 does with one automixer or 5
    // with two. With a count of 3, 1 still goes back to 0.
    for (const Step& s : {Step{2, 0, 1},
                          {2, 1, 2},
                          {2, 2, 0},
                          {2, 5, 5},
                          {1, 0, 1},
                          {1, 1, 0},
                          {1, 2, 2},
                          {3, 1, 0},
                          {1, 5, 5}}) {
        grid->SetAutomixerByMatrix(0, 2, static_cast<std::int16_t>(s.from));
        grid->IncAutomixerByName("1", s.count);
        EXPECT_EQ(grid->AutomixerByName("1"), s.to) << s.count << " automixers from " << s.from;
    }
}

TEST(GridAccessors, AddressingOutsideTheTable) {
    auto grid =
        MakeGrid(2, 3, {{1, 0, GridCell::AutomixerAssign, "1"}, {0, 2, GridCell::AutomixerAssign, "2"}});
    // True only for a VBError with the subscript number. A call that returns normally gives false,
    // and any other type of exception passes through and fails the test.
    auto raises9 = [](auto&& call) {
        try {
            call();
        } catch (const vb::VBError& e) {
            return e.Number == vb::errSubscriptOutOfRange;
        }
        return false;
    };
    // The table has rows 0 and 1 and columns 0 to 2. Names and prefixes are lenient outside it:
    // reads are empty and a write is dropped.
    EXPECT_EQ(grid->CellNameByMatrix(2, 0), "");
    EXPECT_EQ(grid->CellPrefixByMatrix(0, -1), "");
    ASSERT_NO_THROW(grid->SetCellNameByMatrix(2, 0, "x"));
    // Type, mute and automixer lookups are strict and raise the subscript error instead, so
    // callers have to check the position first.
    EXPECT_TRUE(raises9([&] { grid->CellTypeByMatrix(2, 0); }));
    EXPECT_TRUE(raises9([&] { grid->SetCellMuteByMatrix(0, 3, true); }));
    EXPECT_TRUE(raises9([&] { grid->AutomixerByRow(2); }));
    EXPECT_FALSE(grid->IsCellGateableByMatrix(5, 5));
    // The current cell outside: getters give nothing, setters do nothing.
    grid->SetRow(9);
    EXPECT_EQ(grid->CellName(), "");
    EXPECT_FALSE(grid->CellEnabled());
    ASSERT_NO_THROW(grid->SetCellGain(3));
    // Column 0 is never an automixer's; column 2 of row 0 is.
    grid->SetAutomixerByMatrix(1, 0, 2);
    // The cell in column 0 holds automixer 2, but the row lookup does not consider that column and
    // reports 0, the same as for a row without an automixer.
    EXPECT_EQ(grid->AutomixerByRow(1), 0);
    grid->SetAutomixerByMatrix(0, 2, 2);
    EXPECT_EQ(grid->AutomixerByRow(0), 2);
}

TEST(GridProperties, SavedAndLoadedInTheirOrder) {
    GridStore store{{"Matrix1AMute", true}};
    PropertyBag defaults;
    {
        // A grid loaded from an empty bag holds nothing but defaults, and defaults are not
        // written, so its own bag stays empty.
        KIRVGrid grid;
        grid.ReadProperties(PropertyBag{});
        grid.WriteProperties(defaults);
    }
    EXPECT_EQ(defaults.Count(), 0);

    KIRVGrid saved;
    saved.InitProperties();
    // Every property set here differs from its default; otherwise it would be missing from the bag
    // below.
    saved.SetRows(4);
    saved.SetCols(6);
    saved.SetReferenceErrorsEnabled(false);
    saved.SetHighlight(1);
    saved.SetDataSource(store.Store());
    PropertyBag bag;
    saved.WriteProperties(bag);
    // The names come in the order of writing, which is fixed and not the order in which the test
    // set the properties.
    EXPECT_EQ(bag.Names(), (std::vector<std::string>{"Cols", "Rows", "DataSource", "ReferenceErrorsEnabled",
                                                     "HighLight"}));

    KIRVGrid loaded;
    EventLog log;
    log.WatchNotifications(loaded);
    loaded.ReadProperties(bag);
    // Loading notifies in the same order as the bag, but the data source raises no notification of
    // its own.
    EXPECT_EQ(log.Take(), (Log{"~Cols", "~Rows", "~ReferenceErrorsEnabled", "~HighLight"}));
    EXPECT_EQ(loaded.Rows(), 4);
    EXPECT_EQ(loaded.Cols(), 6);
    // The same store object comes back from the bag, not a copy of it.
    EXPECT_EQ(loaded.DataSource(), store.Store());
    EXPECT_FALSE(loaded.ReferenceErrorsEnabled());
    EXPECT_EQ(loaded.Highlight(), 1);
    PropertyBag again;
    loaded.WriteProperties(again);
    // A second save equals the first, so nothing is lost or added on the way through the bag.
    EXPECT_TRUE(again.Equals(bag));
}

TEST(GridProperties, CountsBelowOneOrBeyondSixteenBitsChangeNothing) {
    auto grid = MakeGrid(3, 2, {{2, 1, X, "1A"}});
    // 0 and -4 are invalid as counts, while 40000 exceeds 32767, the largest signed 16-bit value,
    // and overflows.
    for (auto [count, error] :
         {std::pair{0, vb::errInvalidCall}, {-4, vb::errInvalidCall}, {40000, vb::errOverflow}}) {
        try {
            grid->SetRows(count);
            // Reached only if the count was accepted, which would be the failure.
            ADD_FAILURE() << count;
        } catch (const vb::VBError& e) {
            EXPECT_EQ(e.Number, error) << count;
        }
        EXPECT_EQ(grid->Rows(), 3);
        EXPECT_EQ(grid->MSFlexGrid()->Rows(), 3);
        // An accepted count clears every record, so the name still being there shows that a bad
        // count is refused before anything is reset.
        EXPECT_EQ(grid->CellNameByMatrix(2, 1), "1A");
    }
}

// Every routine holds the inner grid's redraw off, and the holds nest: the painter's colouring routines
// and the update handler's do not switch it on half-way.
TEST(GridModel, ABindPaintsOnceAndSoDoesAChange) {
    auto grid = MakeGrid(2, 4,
                         {{0, 0, GridCell::AutomixerAssign, "1"},
                          {0, 1, X, "1A"},
                          {0, 2, GridCell::InputAEC, "1"},
                          {1, 1, X, "2A"}});
    GridStore store{{"Input1AutoMixerAssign", vb::Integer(1)},
                    {"Matrix1AGate", true},
                    {"Matrix1AMute", false},
                    {"Input1AEC", true},
                    {"Matrix2AGain", vb::Integer(0)}};
    platform::FlexGrid& inner = *grid->MSFlexGrid();
    struct Step {
        const char* what;
        std::function<void()> act;
    };
    // The steps build on each other: the bind has to come first, as the store's later changes
    // reach the grid only through it.
    for (const Step& s :
         {Step{"bind", [&] { grid->SetDataSource(store.Store()); }},
          {"automixer change", [&] { store.Change("Input1AutoMixerAssign", vb::Integer(2)); }},
          {"gain change", [&] { store.Change("Matrix2AGain", vb::Integer(-3)); }},
          {"mute from the grid", [&] { grid->SetCellMuteByMatrix(0, 1, true); }}}) {
        // Compares with the count just before the step, so setting up the grid and the earlier
        // steps do not matter. The mute from the grid writes to the store, whose change comes back
        // as an update, and that round trip still has to end in one repaint.
        const long before = inner.RepaintRequests();
        s.act();
        EXPECT_EQ(inner.RepaintRequests() - before, 1) << s.what;
        // Every nested hold has been released; one left over would keep the grid from drawing from
        // then on.
        EXPECT_TRUE(inner.Redraw()) << s.what;
    }
}

TEST(GridAccessors, TheQuietSettersChangeRecordAndDocumentButNotTheDisplay) {
    auto grid = MakeGrid(1, 3, {{0, 0, X, "1A"}, {0, 1, X, "1B"}, {0, 2, GridCell::Plain, "", "zone"}});
    GridStore store{{"Matrix1AGain", vb::Integer(0)}, {"Matrix1BMute", false}};
    grid->SetDataSource(store.Store());
    const Look before = LookAt(*grid, 0, 0);
    grid->SetRow(0);
    grid->SetCol(0);
    // The gain is set while the crosspoint is still enabled, and the next call disables it.
    grid->SetCellGainNoUIUpdate(-8);
    grid->SetCellEnabledNoUIUpdate(false);
    grid->SetCellMuteByMatrixNoUIUpdate(0, 1, true);
    EXPECT_EQ(vb::CInt(store.Value("Matrix1AGain")), -8);
    EXPECT_EQ(grid->CellGain(), -8);
    EXPECT_FALSE(grid->CellEnabled());
    // The record already carries the grey of a disabled cell, although the display keeps its old
    // background until the repaint below.
    EXPECT_EQ(grid->Cell(0, 0).BackColor, kGrey);
    // The setters leave the display; the data source's echo of the gain shows it all the same.
    EXPECT_EQ(LookAt(*grid, 0, 0), (Look{"-8", before.Back, before.Fore, before.Bold}));
    EXPECT_TRUE(grid->CellMuteByMatrix(0, 1));
    // The quiet mute stays in the record: the store still reads open, so there is no echo either
    // and the text remains black.
    EXPECT_FALSE(vb::CBool(store.Value("Matrix1BMute")));
    EXPECT_EQ(LookAt(*grid, 0, 1).Fore, kBlack);
    // The zone gain page's repaint shows what the records hold.
    grid->UpdateZoneGainGridUI();
    // The repaint takes its colours from the records: the disabled cell turns grey and bold, the
    // muted one gets grey text, and the plain cell keeps its caption.
    EXPECT_EQ(LookAt(*grid, 0, 0), (Look{"-8", kGrey, kBlack, true}));
    EXPECT_EQ(LookAt(*grid, 0, 1), (Look{"0", kWhite, kGrey, false}));
    EXPECT_EQ(LookAt(*grid, 0, 2).Text, "zone");
}
