/*
 * Checks the fixed description of each model and the matrix layout worked out from it, with no
 * chain or clock involved. The tests go from plain counts and letters, through the order of one
 * model's signals, to the matrix cells that exist for a given firmware and device number.
 */
#include <gtest/gtest.h>

#include "tools/devsim/DeviceLayout.h"
#include "tools/devsim/ModelProfile.h"

using namespace devsim;

TEST(ProfileTest, SignalCountsLevelSlotsAndLetters) {
    struct Row {
        Model Id;
        char Letter;
        int Signals;
        int Slots;
    };
    const Row rows[] = {
        {Model::DQ5790, 'F', 85, 50}, {Model::DQ5746e, 'H', 81, 33}, {Model::DQ5746, 'B', 81, 33},
        {Model::DQ5713, 'S', 69, 12}, {Model::DQ5712, 'Q', 66, 10}, {Model::DQ5705, 'T', 58, 2},
    };
    for (const auto& r : rows) {
        const ModelProfile& p = Profile(r.Id);
        SCOPED_TRACE(p.Name);
        EXPECT_EQ(static_cast<int>(p.Signals.size()), r.Signals);
        EXPECT_EQ(static_cast<int>(p.LevelSlots().size()), r.Slots);
        EXPECT_EQ(p.Letter, r.Letter);
        // Compares addresses: looking up by letter must give the same profile object as looking up
        // by model, not an equal copy.
        EXPECT_EQ(ProfileForLetter(r.Letter), &p);
    }
    EXPECT_EQ(ProfileForLetter('C'), nullptr);
}

TEST(ProfileTest, SignalListKeepsTheDevicesOrder) {
    const ModelProfile& p = Profile(Model::DQ5746e);
    // Inputs, then each bus with its slots and sub-mix inputs, outputs, sub-mix outputs, references, generator.
    EXPECT_EQ(p.Titles(kind::Inputs), (std::vector<std::string>{"1", "2", "3", "4", "A", "B", "C", "D", "T"}));
    // Indexes count from 0 over the whole list: nine inputs fill 0 to 8, the P bus slots fill 9 to
    // 16, and its sub-mix inputs start at 17.
    EXPECT_EQ(p.Signals[9].Title, "PB0");
    EXPECT_EQ(p.Signals[17].Title, "PM0");
    EXPECT_EQ(p.Titles(kind::Outputs), (std::vector<std::string>{"1", "2", "3", "4", "A", "B", "C", "D", "T", "L"}));
    EXPECT_EQ(p.Titles(kind::SubMixOutputs), (std::vector<std::string>{"P", "W", "X", "Y", "Z"}));
    EXPECT_EQ(p.Signals.back().Title, "SG");
    EXPECT_EQ(p.Titles(kind::SubMixInputs, "P"), (std::vector<std::string>{"PM0", "PM1"}));
}

TEST(ProfileTest, MatrixColumnsFollowFirmwareAndTheOwnSlot) {
    // The two layouts differ only in the last firmware number, and that step alone takes the
    // column of output 3 from 25 sources to 27.
    const DeviceLayout old(Profile(Model::DQ5790), 3, "1.99.0.20");
    const DeviceLayout pbus(Profile(Model::DQ5790), 3, "1.99.0.21");
    EXPECT_EQ(old.ColumnSources("MGAIN", "3").size(), 25u);
    EXPECT_EQ(pbus.ColumnSources("MGAIN", "3").size(), 27u);
    // Mic inputs put the device on its own W slot; the P bus keeps all slots without a telephone input.
    EXPECT_EQ(pbus.ColumnSources("MMUTE", "WM1"), (std::vector<std::string>{"WB0", "WB1", "WB2", "WB4", "WB5", "WB6", "WB7"}));
    EXPECT_EQ(pbus.ColumnSources("MMUTE", "PM0").size(), 8u);
    EXPECT_EQ(pbus.RowDestinations("MGATE", "5").size(), 18u);
    // Device 3 cannot route from its own slot, so WB3 has no destinations, while its neighbour WB2
    // reaches the W sub-mixes.
    EXPECT_TRUE(pbus.RowDestinations("MGAIN", "WB3").empty());
    EXPECT_EQ(pbus.RowDestinations("MGAIN", "WB2"), (std::vector<std::string>{"WM0", "WM1", "WM2"}));
    const DeviceLayout t(Profile(Model::DQ5705), 3, "2.5.0.0");
    // The reverse of the DQ5790: here the P bus column lacks one of the eight slots and the W bus
    // column has them all.
    EXPECT_EQ(t.ColumnSources("MMUTE", "PM0").size(), 7u);
    EXPECT_EQ(t.ColumnSources("MMUTE", "WM0").size(), 8u);
}
