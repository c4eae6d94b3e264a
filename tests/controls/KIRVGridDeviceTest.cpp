// The crosspoint grid laid out as the DQ5790's matrix page and bound to a DQ5790 device document online in
// a test chain: device replies reach the cells without being sent back, the grid's changes reach the chain.

#include <gtest/gtest.h>

#include <QTest>
#include <random>

#include "ControlsFixture.h"
#include "GridHosts.h"
#include "DQ5790Host.h"

using namespace mwtest;

namespace {

// Each test gets its own chain, document and grid. SetUp makes them in dependency order: the
// document needs the chain, and the layout names the cells before the store is bound to them, so
// that values arriving from the document find a cell to land on.
class GridOnDQ5790 : public ::testing::Test {
protected:
    using Lines = std::vector<std::string>;

    void SetUp() override {
        line = std::make_unique<DQ57xxChain>();
        doc = MakeDQ5790(*line);
        grid = std::make_unique<KIRVGrid>();
        layout = LayOutMatrix(*grid, DQ57xxModel::DQ5790);
        grid->SetDataSource(doc->Store());
        // Discards whatever creating the document and binding the grid put on the wire, so that
        // the first TakeWire of a test returns only what that test caused.
        line->chain->TakeWire();
    }
    void TearDown() override {
        // The grid goes first, while doc still holds the document whose store the grid is bound
        // to.
        grid.reset();
        line.reset();
    }

    std::unique_ptr<DQ57xxChain> line;
    std::shared_ptr<CDQ5790> doc;
    std::unique_ptr<KIRVGrid> grid;
    MatrixLayout layout;
};

} // namespace

TEST_F(GridOnDQ5790, ADeviceReplyChangesItsCellAndSendsNothing) {
    const auto [r, c] = layout.Crosspoint("1", "A");
    ASSERT_TRUE(grid->CellMuteByMatrix(r, c)); // the table's default
    // A reply names the input, the output and the value: 1,A,0 opens crosspoint 1A, so the mute
    // asserted just above has to flip.
    doc->Receive(doc->Address(), "MMUTE1,A,0", "");
    EXPECT_FALSE(grid->CellMuteByMatrix(r, c));
    EXPECT_EQ(LookAt(*grid, r, c).Fore, kBlack);
    doc->Receive(doc->Address(), "MGAIN1,A,-12", "");
    EXPECT_EQ(LookAt(*grid, r, c).Text, "-12");
    // Both replies changed the cell through the store. An empty wire shows that the grid did not
    // take those changes for its own and write them back.
    EXPECT_EQ(line->chain->TakeWire(), Lines{});
}

TEST_F(GridOnDQ5790, ARightClickReachesTheChain) {
    // Input 1 on no automixer: a right click only toggles the mute.
    doc->SetDeviceValue("Input1AutoMixerAssign", vb::Integer(0));
    ASSERT_EQ(grid->AutomixerByRow(layout.rowOf.at("1")), 0);
    Host host;
    // Qt deletes a widget together with its parent, but the fixture's unique_ptr owns this grid
    // and the host is a local. The parent is therefore taken away again at the end of the test.
    grid->setParent(&host);
    // Twips to pixels at 15 to the pixel.
    host.resize(static_cast<int>(grid->Width() / 15), static_cast<int>(grid->Height() / 15));
    host.ShowActive();
    const auto [r, c] = layout.Crosspoint("1", "A");
    // Cells are 540 by 270 twips here, and half a cell is added to hit the centre: column 3, row 2
    // would be clicked at 1890, 675.
    QTest::mouseClick(grid->MSFlexGrid()->viewport(), Qt::RightButton, Qt::NoModifier,
                      AtTwips(c * 540 + 270, r * 270 + 135));
    EXPECT_FALSE(vb::CBool(doc->GetValue("Matrix1AMute")));
    EXPECT_EQ(line->chain->TakeWire(), (Lines{doc->Address() + "MMUTE1,A,0"}));
    // On an automixer row the same click gates the crosspoint first, then opens it; the device base sends
    // each line once the one before is acknowledged (the device echoes it).
    doc->Receive(doc->Address(), "MMUTE1,A,0", "");
    // Runs the clock's waiting work after the echo, so that the first exchange is over and cannot
    // hold back the lines of the next click.
    VClock().RunPending();
    doc->SetDeviceValue("Input1AutoMixerAssign", vb::Integer(1));
    doc->SetDeviceValue("Matrix1AMute", true);
    // Drops anything the two device values above may have caused; only the second click's lines
    // are to be compared.
    line->chain->TakeWire();
    QTest::mouseClick(grid->MSFlexGrid()->viewport(), Qt::RightButton, Qt::NoModifier,
                      AtTwips(c * 540 + 270, r * 270 + 135));
    Lines wire = line->chain->TakeWire();
    // The echo of the gate line releases the mute line. Both batches are joined in the order they
    // were taken, so the comparison checks the sequence as well as the content.
    doc->Receive(doc->Address(), "MGATE1,A,1", "");
    VClock().RunPending();
    for (const std::string& l : line->chain->TakeWire())
        wire.push_back(l);
    EXPECT_EQ(wire, (Lines{doc->Address() + "MGATE1,A,1", doc->Address() + "MMUTE1,A,0"}));
    EXPECT_TRUE(grid->CellGateByMatrix(r, c));
    EXPECT_FALSE(grid->CellMuteByMatrix(r, c));
    grid->setParent(nullptr);
}

TEST_F(GridOnDQ5790, AfterChangesFromBothSidesTheRecordsEqualTheDocument) {
    // A fixed seed gives the same sequence of changes in every run, so a failure can be repeated.
    std::mt19937 random(5790);
    std::vector<std::pair<int, int>> crosspoints;
    for (int r = 0; r < layout.rows; ++r)
        for (int c = 0; c < layout.cols; ++c)
            if (grid->CellTypeByMatrix(r, c) == GridCell::Crosspoint) crosspoints.emplace_back(r, c);
    std::vector<std::string> mics;
    for (const auto& [in, row] : layout.rowOf)
        if (grid->CellTypeByMatrix(row, MatrixLayout::kAutomixerColumn) == GridCell::AutomixerAssign)
            mics.push_back(in);
    // Returns a reference to the element itself, not a copy. The container must not be empty, as
    // its size is the divisor.
    auto pick = [&](auto& items) -> auto& {
        return items[random() % items.size()];
    };
    // Every pass draws all its values, even those its branch does not use, so the number of draws
    // per pass does not depend on the branch taken.
    for (int i = 0; i < 50; ++i) {
        const auto [r, c] = pick(crosspoints);
        const std::string name = grid->CellNameByMatrix(r, c);
        const bool fromDevice = random() % 2 == 0;
        // Gives 0 down to -60: a draw of 75 leaves 14 and becomes -14.
        const std::int16_t gain = static_cast<std::int16_t>(-static_cast<int>(random() % 61));
        const bool mute = random() % 2 == 0;
        const std::string& mic = pick(mics);
        const std::int16_t automixer = static_cast<std::int16_t>(random() % 3);
        switch (random() % 3) {
        case 0:
            if (fromDevice)
                doc->SetDeviceValue("Matrix" + name + "Gain", gain);
            else
                grid->SetCellGainByName(name, gain);
            break;
        case 1:
            if (fromDevice)
                doc->SetDeviceValue("Matrix" + name + "Mute", mute);
            else
                grid->SetCellMuteByMatrix(r, c, mute);
            break;
        default:
            if (fromDevice)
                doc->SetDeviceValue("Input" + mic + "AutoMixerAssign", automixer);
            else
                grid->SetAutomixerByName(mic, automixer);
            break;
        }
    }
    // Compares every crosspoint, not just the changed ones, so that a change landing on the wrong
    // cell shows up too. Record, document and displayed text must all agree.
    for (const auto& [r, c] : crosspoints) {
        const GridCell cell = grid->Cell(r, c);
        ASSERT_EQ(cell.Gain, vb::CInt(doc->GetValue("Matrix" + cell.Name + "Gain"))) << cell.Name;
        ASSERT_EQ(cell.Mute, vb::CBool(doc->GetValue("Matrix" + cell.Name + "Mute"))) << cell.Name;
        ASSERT_EQ(LookAt(*grid, r, c).Text, std::to_string(cell.Gain)) << cell.Name;
    }
    for (const std::string& mic : mics)
        ASSERT_EQ(grid->AutomixerByName(mic), vb::CInt(doc->GetValue("Input" + mic + "AutoMixerAssign")))
            << mic;
    EXPECT_TRUE(grid->MSFlexGrid()->Redraw());
}
