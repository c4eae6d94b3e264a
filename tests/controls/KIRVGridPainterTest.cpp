// The crosspoint grid's painter: binding a data source fills every enabled cell from its attributes, and
// a bus automixer input keeps looking and reacting as a freshly painted one after later changes.

#include <gtest/gtest.h>

#include <QTest>
#include <functional>

#include "ControlsFixture.h"
#include "GridFixture.h"
#include "GridHosts.h"

using namespace mwtest;
using platform::RGB;

namespace {

constexpr auto BA = GridCell::BusAutomixerInput;

// One row of the painting table. The attributes fill the data source, prepare changes the grid
// before binding, look is what the cell must show afterwards, and record checks the fields behind
// it. A null prepare or record is skipped.
struct PaintCase {
    const char* what;
    CellPlan cell; // on a 2 x 2 grid
    std::vector<std::pair<std::string, vb::Variant>> attributes;
    Look look;
    std::function<void(KIRVGrid&)> prepare = nullptr;
    std::function<void(const GridCell&)> record = nullptr;
};

// Attributes for the cell in row 1, column 0, which shows device 1's input 1. assign picks the
// automixer whose bus the input takes, 0 meaning none. Automixer 2 stays on bus 7, so BusInput(2,
// true, 2) must give bus 7's colour and not bus 2's.
std::vector<std::pair<std::string, vb::Variant>> BusInput(int assign, bool gate, int bus) {
    return {{"Device1Input1Label", "Lectern"},
            {"Device1Input1AutoMixerAssign", vb::Integer(assign)},
            {"Device1Input1AutoMixerGateLevel", gate},
            {"Device1AutoMixer1Bus", vb::Integer(bus)},
            {"Device1AutoMixer2Bus", vb::Integer(7)}};
}

} // namespace

TEST(GridPainter, EveryEnabledCellShowsItsAttributes) {
    // In a look the text is followed by the background and then the text colour, so a hidden muted
    // crosspoint is white on white, not empty. A missing NOM attribute reads as Off, but one that
    // is present and does not convert reads as On. Buses 9 and -1 lie outside the eight coloured
    // ones and look the same whether the gate is open or closed.
    const std::vector<PaintCase> cases = {
        {"an open gated crosspoint",
         {1, 1, X, "1A"},
         {{"Matrix1AGain", vb::Integer(-12)}, {"Matrix1AMute", false}, {"Matrix1AGate", true}},
         {"-12", kWhite, kBlack, true},
         nullptr,
         [](const GridCell& c) {
             EXPECT_EQ(c.Gain, -12);
             EXPECT_FALSE(c.Mute);
             EXPECT_TRUE(c.Gate);
         }},
        {"a muted crosspoint",
         {1, 1, X, "1A"},
         {{"Matrix1AGain", vb::Integer(-12)}, {"Matrix1AMute", true}},
         {"-12", kWhite, kGrey, false}},
        {"a hidden muted crosspoint",
         {1, 1, X, "1A"},
         {{"Matrix1AGain", vb::Integer(-12)}, {"Matrix1AMute", true}},
         {"-12", kWhite, kWhite, false},
         [](KIRVGrid& g) { g.SetHideMutedCrosspoints(true); }},
        {"the signal generator reads its own keys",
         {1, 1, GridCell::InputChannel, "SignalGenerator"},
         {{"SignalGeneratorGain", vb::Integer(-3)},
          {"SignalGeneratorMute", true},
          {"InputSignalGeneratorGain", vb::Integer(-40)}},
         {"-3", kWhite, kGrey, false}},
        {"a reference gain by the last character of its name",
         {1, 1, GridCell::ReferenceGain, "xR2"},
         {{"Reference2Gain", vb::Integer(6)}, {"ReferenceRGain", vb::Integer(1)}},
         {"6", kWhite, kBlack, true},
         [](KIRVGrid& g) { g.SetCellMuteByMatrixNoUIUpdate(1, 1, true); },
         [](const GridCell& c) { EXPECT_FALSE(c.Mute); }},
        {"a missing NOM attribute", {1, 1, GridCell::OutputNOM, "4"}, {}, {"Off", kWhite, kBlack, true}},
        {"a NOM value that does not convert",
         {1, 1, GridCell::OutputNOM, "4"},
         {{"Output4NOMAttenuation", "maybe"}},
         {"On", kWhite, kBlack, true}},
        {"an output channel",
         {1, 1, GridCell::OutputChannel, "A"},
         {{"OutputAGain", vb::Integer(-1)}, {"OutputAMute", false}},
         {"-1", kWhite, kBlack, true}},
        {"a fader",
         {1, 1, GridCell::InputFader, "3"},
         {{"Input3Fader", vb::Integer(-30)}},
         {"-30", kWhite, kBlack, true},
         nullptr,
         [](const GridCell& c) { EXPECT_EQ(c.Gain, -30); }},
        {"a disabled cell keeps its text and record",
         {1, 1, X, "1A"},
         {{"Matrix1AGain", vb::Integer(-12)}},
         {"5", kGrey, kBlack, true},
         [](KIRVGrid& g) {
             // The 5 goes in while the cell is still enabled. Finding it afterwards in both text
             // and record, instead of the store's -12, shows that binding passes over a disabled
             // cell's value.
             g.SetCellGainByName("1A", 5);
             g.SetCellEnabledByMatrix(1, 1, false);
         },
         [](const GridCell& c) { EXPECT_EQ(c.Gain, 5); }},
        {"a disabled cell still shows its caption",
         {1, 1, X, "1A", "cap"},
         {{"Matrix1AGain", vb::Integer(-12)}},
         {"cap", kGrey, kBlack, true},
         [](KIRVGrid& g) { g.SetCellEnabledByMatrix(1, 1, false); }},
        {"an unassigned bus automixer input, gate open",
         {1, 0, BA, ""},
         BusInput(0, true, 3),
         {"Lectern", kWhite, kBlack, false},
         nullptr,
         [](const GridCell& c) {
             // Automixer 1 is on bus 3 here, but with an assignment of 0 the input belongs to no
             // automixer, so its own bus stays 0 and the cell is disabled.
             EXPECT_FALSE(c.Enabled);
             EXPECT_FALSE(c.OnBus);
             EXPECT_EQ(c.AutomixerBus, 0);
         }},
        {"an unassigned bus automixer input, gate closed",
         {1, 0, BA, ""},
         BusInput(0, false, 3),
         {"Lectern", RGB(128, 128, 128), kBlack, false}},
        {"bus 2, gate open",
         {1, 0, BA, ""},
         BusInput(1, true, 2),
         {"Lectern", RGB(0, 255, 255), kBlack, false},
         nullptr,
         [](const GridCell& c) { EXPECT_TRUE(c.Enabled); }},
        {"bus 2, gate closed",
         {1, 0, BA, ""},
         BusInput(1, false, 2),
         {"Lectern", RGB(0, 128, 128), kWhite, false}},
        {"the second automixer's bus",
         {1, 0, BA, ""},
         BusInput(2, true, 2),
         {"Lectern", RGB(255, 128, 128), kBlack, false}},
        {"bus 9, gate open", {1, 0, BA, ""}, BusInput(1, true, 9), {"Lectern", kBlack, kWhite, false}},
        {"bus 9, gate closed", {1, 0, BA, ""}, BusInput(1, false, 9), {"Lectern", kBlack, kWhite, false}},
        {"bus -1, gate open", {1, 0, BA, ""}, BusInput(1, true, -1), {"Lectern", kWhite, kBlack, false}},
        {"bus -1, gate closed", {1, 0, BA, ""}, BusInput(1, false, -1), {"Lectern", kWhite, kBlack, false}},
        {"bus 4, gate closed",
         {1, 0, BA, ""},
         BusInput(1, false, 4),
         {"Lectern", RGB(128, 128, 1), kWhite, false}},
    };
    for (const PaintCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto grid = MakeGrid(2, 2, {c.cell});
        GridStore store;
        for (const auto& [key, value] : c.attributes)
            store.Add(key, value, 0, "");
        // This has to come before SetDataSource, because binding is what paints: a hidden mute or
        // a disabled cell must already be in force when the attributes are read.
        if (c.prepare) c.prepare(*grid);
        grid->SetDataSource(store.Store());
        EXPECT_EQ(LookAt(*grid, c.cell.Row, c.cell.Col), c.look);
        if (c.record) c.record(grid->Cell(c.cell.Row, c.cell.Col));
    }
}

TEST(GridPainter, TheBusColoursOfEveryBusWithTheGateOpenAndClosed) {
    KIRVGrid grid;
    LayOutBusAutomixer(grid);
    BusAutomixerDocument doc;
    // Device d's automixer 1 is on bus d + 1 (bus 8 for the last), inputs 1 to 4 on automixer 1, input 8's
    // gate closed.
    for (int d = 0; d < 8; ++d) {
        // Devices count from 0, automixers and inputs from 1.
        doc.Change(BusAutomixerDocument::BusKey(d, 1), vb::Integer(d + 1));
        for (int i = 1; i <= 4; ++i)
            doc.Change(BusAutomixerDocument::InputKey(d, i, "AutoMixerAssign"), vb::Integer(1));
        // Input i stands in column i - 1, so input 4 is column 3 below, and columns 0 and 3 show
        // the open and closed colours of the same bus.
        doc.Change(BusAutomixerDocument::InputKey(d, 4, "AutoMixerGateLevel"), false);
    }
    grid.SetDataSource(doc.Store());
    const platform::OleColor open[] = {RGB(0, 0, 255),     RGB(0, 255, 255), RGB(255, 0, 255),
                                       RGB(255, 255, 1),   RGB(255, 0, 1),   RGB(128, 128, 255),
                                       RGB(255, 128, 128), RGB(255, 0, 128)};
    // Both tables are indexed by bus minus one. A closed gate roughly halves each part of the
    // colour: 255 becomes 128, 128 becomes 64, and 0 and 1 stay. Bus 6 goes from (128, 128, 255)
    // to (64, 64, 128).
    const platform::OleColor closed[] = {RGB(0, 0, 128), RGB(0, 128, 128), RGB(128, 0, 128), RGB(128, 128, 1),
                                         RGB(128, 0, 1), RGB(64, 64, 128), RGB(128, 64, 64), RGB(128, 0, 64)};
    for (int d = 0; d < 8; ++d) {
        EXPECT_EQ(BackAt(grid, d, 0), open[d]) << "bus " << d + 1;
        EXPECT_EQ(BackAt(grid, d, 3), closed[d]) << "bus " << d + 1;
        // Column 5 is input 6, which is assigned to no automixer, so it stays white although its
        // device has an automixer on a bus.
        EXPECT_EQ(BackAt(grid, d, 5), kWhite) << "device " << d;
    }
}

// An input assigned after binding becomes live in its bus colour, one unassigned becomes inert again, and an
// unassigned input still shows its gate.
TEST(GridPainter, ABusAutomixerInputFollowsItsAssignmentAfterBinding) {
    Host host;
    KIRVGrid grid(&host);
    LayOutBusAutomixer(grid);
    BusAutomixerDocument doc;
    doc.Change(BusAutomixerDocument::BusKey(3, 1), vb::Integer(5));
    grid.SetDataSource(doc.Store());
    host.resize(500, 200);
    host.ShowActive();
    int clicks = 0;
    grid.CellClick.Connect(
        [&](const std::string&, const std::string&, const std::string&, std::int32_t, bool&) { ++clicks; });
    // Clicks the centre of cell (3, 3), with columns of 900 and rows of 300 twips: 3150 across and
    // 1050 down. That cell is device 3's input 4.
    auto click = [&] {
        QTest::mouseClick(grid.MSFlexGrid()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          AtTwips(3 * 900 + 450, 3 * 300 + 150));
    };
    const std::string assign = BusAutomixerDocument::InputKey(3, 4, "AutoMixerAssign");
    const std::string gate = BusAutomixerDocument::InputKey(3, 4, "AutoMixerGateLevel");
    click();
    // A click on a disabled cell raises no CellClick.
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(grid.CellEnabledByMatrix(3, 3));

    doc.Change(assign, vb::Integer(1));
    // Nothing is bound again: the change in the document alone repaints the cell, in bus 5's open
    // colour since the gate is still open.
    EXPECT_EQ(LookAt(grid, 3, 3), (Look{"In 4", RGB(255, 0, 1), kWhite, false}));
    EXPECT_TRUE(grid.CellEnabledByMatrix(3, 3));
    click();
    EXPECT_EQ(clicks, 1);
    doc.Change(gate, false);
    EXPECT_EQ(BackAt(grid, 3, 3), RGB(128, 0, 1));

    doc.Change(assign, vb::Integer(0));
    // The gate is still closed from the step before, hence grey. Opening it below turns the cell
    // white, but does not enable it.
    EXPECT_EQ(LookAt(grid, 3, 3), (Look{"In 4", RGB(128, 128, 128), kBlack, false}));
    EXPECT_FALSE(grid.CellEnabledByMatrix(3, 3));
    click();
    EXPECT_EQ(clicks, 1);
    doc.Change(gate, true);
    EXPECT_EQ(LookAt(grid, 3, 3), (Look{"In 4", kWhite, kBlack, false}));
    doc.Change(BusAutomixerDocument::InputKey(3, 4, "Label"), "Chair");
    EXPECT_EQ(LookAt(grid, 3, 3).Text, "Chair");

    // The automixer's bus moving off every bus takes its inputs out as well.
    doc.Change(assign, vb::Integer(1));
    doc.Change(BusAutomixerDocument::BusKey(3, 1), vb::Integer(0));
    // The assignment is still 1, so the automixer's move to bus 0 is enough to disable the cell.
    // Bus 2 brings it back without any change to the input's own attributes.
    EXPECT_FALSE(grid.CellEnabledByMatrix(3, 3));
    doc.Change(BusAutomixerDocument::BusKey(3, 1), vb::Integer(2));
    EXPECT_EQ(LookAt(grid, 3, 3), (Look{"Chair", RGB(0, 255, 255), kBlack, false}));
    EXPECT_TRUE(grid.CellEnabledByMatrix(3, 3));
}
