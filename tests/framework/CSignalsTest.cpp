// Signal selections by kind mask and bus groups keep the order in which the model added its signals.

#include <gtest/gtest.h>

#include "framework/CSignals.h"
#include "platform/runtime/VBError.h"

namespace mwtest {
namespace {

using Names = std::vector<std::string>;

// Reduces a selection to its names in stored order, so comparing two lists checks membership and
// order together.
Names NamesOf(const CSignals::SignalCollection& selection) {
    Names names;
    for (const auto& signal : selection.Items()) names.push_back(signal->Name());
    return names;
}

// A trimmed model table with the flag words of the device family.
class SignalsTest : public ::testing::Test {
protected:
    // The table holds 25 signals: 13 inputs, two outputs, four for each of the buses P and W, then
    // W itself and the generator. The expected lists below depend on this order.
    SignalsTest() {
        for (int i = 1; i <= 8; ++i) table.Add("I" + std::to_string(i), std::to_string(i), "", 0x4129);
        // n + 1 skips the first letter, so "IA" gets the second name "A".
        for (const char* n : {"IA", "IB", "IC", "ID"}) table.Add(n, n + 1, "", 0x14109);
        table.Add("IT", "T", "", 0x34109);
        table.Add("O1", "1", "", 0x422A);
        table.Add("OL", "L", "", 0x5420A);
        for (const char* bus : {"P", "W"}) {
            for (int i = 0; i < 2; ++i)
                table.Add(std::string(bus) + "B" + std::to_string(i), std::string(bus) + "B" + std::to_string(i),
                            bus, 0x5410);
            table.Add(std::string(bus) + "M0", std::string(bus) + "M0", bus, 0x5904);
            table.Add(std::string(bus) + "M1", std::string(bus) + "M1", bus, 0x3904);
        }
        table.Add("W", "W", "W", 0x4210);
        table.Add("SignalGenerator", "SG", "", 0x4184);
    }
    CSignals table;
};

TEST_F(SignalsTest, SelectionsKeepTheOrderOfAddition) {
    struct Case {
        std::int32_t Mask;
        std::string Groups;
        Names Expected;
    };
    // A signal is selected when its flag word contains every bit of the mask. I1 with 0x4129
    // passes 0x29, but IA with 0x14109 lacks 0x20 and appears only under 0x9. Groups narrow the
    // result, with a carriage return between names, and mask 0 leaves the group as the only
    // condition.
    const Case cases[] = {
        {0x29, "", {"I1", "I2", "I3", "I4", "I5", "I6", "I7", "I8"}},
        {0x9, "", {"I1", "I2", "I3", "I4", "I5", "I6", "I7", "I8", "IA", "IB", "IC", "ID", "IT"}},
        {0xA, "", {"O1", "OL"}},
        {0x400, "W", {"WB0", "WB1"}},
        {0x400, "P\rW", {"PB0", "PB1", "WB0", "WB1"}},
        {0x800, "", {"PM0", "PM1", "WM0", "WM1"}},
        {0x210, "", {"W"}},
        {0x80, "", {"SignalGenerator"}},
        {0x100, "P", {"PM0", "PM1"}},
        {0, "P", {"PB0", "PB1", "PM0", "PM1"}},
        {0x40000, "", {"OL"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NamesOf(*table.Signals(c.Mask, c.Groups)), c.Expected) << std::hex << c.Mask << " " << c.Groups;
        // With mask 0 the count ignores the groups, so for "P" it gives 25 and not the four
        // signals selected.
        if (c.Mask != 0) {
            EXPECT_EQ(table.SignalCount(c.Mask, c.Groups), static_cast<int>(c.Expected.size()));
        }
    }
    EXPECT_EQ(table.SignalCount(0, "P"), 25) << "mask 0 counts every signal, whatever the groups";
}

TEST_F(SignalsTest, NoMaskAndNoGroupsIsTheCollectionItself) {
    // This is the live collection, not a copy. R1, added through it, is at once counted and found
    // by name in the table.
    auto all = table.Signals(0, "");
    EXPECT_EQ(all, table.Signals());
    auto extra = std::make_shared<CSignal>();
    extra->Create("R1", "R1", "", 0x4240);
    all->Add(extra, "R1");
    EXPECT_EQ(table.SignalCount(0x40, ""), 1);
    EXPECT_EQ(table.item("R1"), extra);
    EXPECT_EQ(table.item(1)->Name(), "I1");
}

TEST_F(SignalsTest, NamesAreUniqueAndAGroupNamedTwiceFails) {
    EXPECT_THROW(table.Add("I1", "again", "", 0x4129), vb::VBError);
    // Naming P twice is an error; its signals are neither listed twice nor merged.
    EXPECT_THROW(table.Signals(0x400, "P\rP"), vb::VBError);
    // IsType asks for all given bits, so 0 is true for any signal. IT has 0x34109, which contains
    // 0x20000 and 0x1 but not 0x20.
    EXPECT_TRUE(table.item("IT")->IsType(0));
    EXPECT_TRUE(table.item("IT")->IsType(0x20000 | 0x1));
    EXPECT_FALSE(table.item("IT")->IsType(0x20));
}

} // namespace
} // namespace mwtest
