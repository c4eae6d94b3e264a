// The slot a device leaves out of a bus-slot column as its own: the sender, the reply parser and the revert
// all read it from the address alike, so a column sent and its reply cover the same crosspoints.

#include <gtest/gtest.h>

#include "CommandTestSupport.h"
#include "ReplyFixture.h"
#include "devicefamily/DQMatrixWalk.h"

namespace mwtest {
namespace {

// Characters 2 and 3 of the address as a decimal; a number no slot has, or no number, leaves none out.
struct OwnSlotCase {
    const char* address;
    int ownSlot; // -1: every slot is in the column
};
const OwnSlotCase kOwnSlotCases[] = {
    {"F00", 0}, {"F03", 3}, {"F07", 7}, {"F09", -1}, {"F10", -1}, {"F0A", -1},
};

std::vector<std::string> OwnSlotColumn(int ownSlot) {
    std::vector<std::string> column;
    for (int slot = 0; slot < 8; ++slot)
        if (slot != ownSlot) column.push_back("WB" + std::to_string(slot));
    return column;
}

TEST(MatrixOwnSlot, TheDeviceNumberIsTheDecimalOfCharactersTwoAndThree) {
    const struct {
        const char* address;
        int number;
    } cases[] = {{"F03", 3}, {"F10", 10}, {"T07", 7}, {"F3", 3}, {"F0A", -1}, {"F", -1}, {"", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(DQDeviceNumber(c.address), c.number) << '"' << c.address << '"';
}

using MatrixOwnSlotSend = CommandFixture;

TEST_F(MatrixOwnSlotSend, TheColumnSentLeavesOutTheSlotOfTheAddress) {
    for (const auto& c : kOwnSlotCases) {
        auto doc = MakeDocument(Model::DQ5790, c.address);
        const auto column = OwnSlotColumn(c.ownSlot);
        for (const auto& slot : column)
            Store(*doc, "Matrix" + slot + "WM1Mute", vb::Variant(true));
        const Outcome o = Send(*doc, "Matrix*WM1Mute", vb::Null);
        ASSERT_EQ(o.Sends.size(), 1u) << c.address;
        EXPECT_EQ(o.Sends[0].Parameter, std::string(column.size(), '1')) << c.address;
    }
}

using MatrixOwnSlotReply = ReplyFixture;

TEST_F(MatrixOwnSlotReply, TheColumnRepliedLeavesOutTheSameSlot) {
    for (const auto& c : kOwnSlotCases) {
        Watch(Model::DQ5790, c.address);
        const auto column = OwnSlotColumn(c.ownSlot);
        Reply("MMUTE*,WM1," + std::string(column.size(), '1'));
        Lines expected;
        for (const auto& slot : column)
            expected.push_back("Matrix" + slot + "WM1Mute=Boolean:True");
        EXPECT_EQ(TakeStored(), expected) << c.address;
    }
}

} // namespace
} // namespace mwtest
