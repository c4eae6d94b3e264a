// Matrix replies: one crosspoint, a row, a column, and the bus-slot columns of the sub-mix inputs.

#include <gtest/gtest.h>

#include "ReplyFixture.h"

namespace mwtest {
namespace {

using MatrixReplies = ReplyFixture;

// The crosspoint keys of a stored list, without their values.
Lines KeysOf(const Lines& stored) {
    Lines keys;
    // The key ends at the first "="; an entry without one comes through whole, because substr then
    // takes the rest of the text.
    for (const std::string& entry : stored)
        keys.push_back(entry.substr(0, entry.find('=')));
    return keys;
}

// Keys follow the order of the sources, and the tests compare whole lists, so order counts as much
// as content: sources "1" and "2" with destination "3" and suffix "Gate" give "Matrix13Gate",
// "Matrix23Gate".
Lines Crosspoints(const std::vector<std::string>& sources, const std::string& destination,
                  const std::string& suffix) {
    Lines keys;
    for (const std::string& source : sources)
        keys.push_back("Matrix" + source + destination + suffix);
    return keys;
}

// Listed in the order in which a reply's values are handed out. The row test uses the same twelve
// names as destinations.
const std::vector<std::string> kDQ5790Inputs{"1", "2", "3", "4", "5", "6", "7", "8", "A", "B", "C", "D"};
// Bus by bus, three inputs each. In a column these twelve come last, behind "SG" and, when
// present, the two of bus P.
const std::vector<std::string> kWToZSubMixInputs{"WM0", "WM1", "WM2", "XM0", "XM1", "XM2",
                                                 "YM0", "YM1", "YM2", "ZM0", "ZM1", "ZM2"};

TEST_F(MatrixReplies, OneCrosspoint) {
    Watch(Model::DQ5790);
    ExpectReplies({
        {"MGAIN1,A,-12", {"Matrix1AGain=Integer:-12"}},
        {"MMUTE1,A,1", {"Matrix1AMute=Boolean:True"}},
        // only the first character counts for a mute, the whole text for a gate
        {"MMUTE1,A,10", {"Matrix1AMute=Boolean:True"}},
        {"MGATE1,A,10", {}},
        // a flag or a gain spoilt or cut off on the way reads as nothing
        {"MGATE1,A,X", {}},
        {"MGATE1,A,", {}},
        {"MMUTE1,A,", {}},
        {"MMUTE1,A,6", {}},
        {"MGAIN1,A,", {}},
        {"MGATE1,A,1", {"Matrix1AGate=Boolean:True"}},
        {"MGAIN1,W,-6", {"Matrix1WGain=Integer:-6"}},
        {"MGAINSG,R1,3", {"MatrixSGR1Gain=Integer:3"}},
        {"MGAIN1,A,", {}},
        {"MGAIN1,A,x", {}},
        // without their commas the fields cannot be cut
        {"MGAIN3,W", {}},
        {"MMUTE3", {}},
    });
}

TEST_F(MatrixReplies, ARowCoversOutputsReferencesAndSubMixOutputs) {
    Watch(Model::DQ5790);
    // Nineteen values for eighteen destinations: twelve outputs, two references and four sub-mix
    // outputs. The 99 is one too many and must not be read, so the last key, "Matrix3ZGain", gets
    // 18.
    Reply("MGAIN3,*," + Coded({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 99}));
    Lines expected;
    for (const std::string& to : kDQ5790Inputs)
        expected.push_back("Matrix3" + to + "Gain");
    for (const char* to : {"R1", "R2", "W", "X", "Y", "Z"})
        expected.push_back(std::string("Matrix3") + to + "Gain");
    const Lines stored = TakeStored();
    EXPECT_EQ(KeysOf(stored), expected);
    EXPECT_EQ(stored.back(), "Matrix3ZGain=Integer:18");

    // Zeros are stored as well as ones: eighteen characters give eighteen entries, though only
    // three of them are "1".
    Reply("MGATE5,*,110000000000000001");
    const Lines gates = TakeStored();
    ASSERT_EQ(gates.size(), 18u);
    EXPECT_EQ(gates.front(), "Matrix51Gate=Boolean:True");
    EXPECT_EQ(gates.back(), "Matrix5ZGate=Boolean:True");
}

TEST_F(MatrixReplies, AColumnCarriesThePBusInputsOnlyWhenLongerThanTheModelsThreshold) {
    Watch(Model::DQ5790);
    std::vector<std::string> withoutP = kDQ5790Inputs;
    withoutP.push_back("SG");
    // Copied before the W to Z inputs are appended below, so that PM0 and PM1 can be put between
    // "SG" and WM0. Copying later would place them at the end and shift the expected order.
    std::vector<std::string> withP = withoutP;
    withoutP.insert(withoutP.end(), kWToZSubMixInputs.begin(), kWToZSubMixInputs.end());
    withP.push_back("PM0");
    withP.push_back("PM1");
    withP.insert(withP.end(), kWToZSubMixInputs.begin(), kWToZSubMixInputs.end());

    // The length of the reply alone decides the layout: 12 inputs, "SG" and 12 sub-mix inputs make
    // 25, and PM0 and PM1 bring it to 27.
    Reply("MMUTE*,1," + std::string(25, '1'));
    EXPECT_EQ(KeysOf(TakeStored()), Crosspoints(withoutP, "1", "Mute"));
    Reply("MMUTE*,1," + std::string(27, '1'));
    EXPECT_EQ(KeysOf(TakeStored()), Crosspoints(withP, "1", "Mute"));
    // only the first two characters of the destination are used
    Reply("MGAIN*,R1x," + Coded({-1}));
    EXPECT_EQ(TakeStored(), (Lines{"Matrix1R1Gain=Integer:-1"}));

    // This model has ten keys ahead of the sub-mix inputs, so 24 values include bus P (10 + 2 +
    // 12) and 22 do not. Index 10 shows the difference: PM0 in the long column, WM0 in the short
    // one.
    Watch(Model::DQ5746e);
    Reply("MGAIN*,1," +
          Coded({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}));
    Lines stored = KeysOf(TakeStored());
    ASSERT_EQ(stored.size(), 24u);
    EXPECT_EQ(stored[10], "MatrixPM01Gain");
    EXPECT_EQ(stored[11], "MatrixPM11Gain");
    Reply("MGAIN*,1," + std::string(22, 'x'));
    stored = KeysOf(TakeStored());
    ASSERT_EQ(stored.size(), 22u);
    EXPECT_EQ(stored[10], "MatrixWM01Gain");
}

TEST_F(MatrixReplies, AGateColumnIsTheMicrophoneInputs) {
    Watch(Model::DQ5790);
    // Ten characters for eight inputs; the last two are dropped.
    Reply("MGATE*,3,1111111111");
    EXPECT_EQ(KeysOf(TakeStored()), Crosspoints({"1", "2", "3", "4", "5", "6", "7", "8"}, "3", "Gate"));
}

TEST_F(MatrixReplies, ABusSlotColumnLeavesOutTheDevicesOwnSlot) {
    Watch(Model::DQ5790, "F03");
    // Seven values for eight slots less the device's own. Slot 3 takes no value, so the fourth
    // goes to WB4; counting it in would shift the rest by one.
    Reply("MGAIN*,WM1," + Coded({1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(KeysOf(TakeStored()),
              Crosspoints({"WB0", "WB1", "WB2", "WB4", "WB5", "WB6", "WB7"}, "WM1", "Gain"));

    // With slot 0 as its own, the first character already belongs to WB1.
    Watch(Model::DQ5790, "F00");
    Reply("MMUTE*,WM1,1111111");
    EXPECT_EQ(KeysOf(TakeStored()).front(), "MatrixWB1WM1Mute");

    // no slot has the number 9: all eight are read
    Watch(Model::DQ5790, "F09");
    Reply("MMUTE*,WM1,11111111");
    EXPECT_EQ(TakeStored().size(), 8u);

    // telephone input, no microphone inputs: the own slot is left out on bus "P" only
    Watch(Model::DQ5705, "T03");
    Reply("MMUTE*,PM0,1111111");
    EXPECT_EQ(KeysOf(TakeStored()),
              Crosspoints({"PB0", "PB1", "PB2", "PB4", "PB5", "PB6", "PB7"}, "PM0", "Mute"));
    // Same device, other bus: WB3 is now part of the column, which therefore takes eight
    // characters.
    Reply("MMUTE*,WM0,11111111");
    EXPECT_EQ(KeysOf(TakeStored()),
              Crosspoints({"WB0", "WB1", "WB2", "WB3", "WB4", "WB5", "WB6", "WB7"}, "WM0", "Mute"));
}

TEST_F(MatrixReplies, RowsAndColumnsThatStoreNothing) {
    Watch(Model::DQ5790);
    ExpectReplies({
        // every key holds "*"
        {"MGAIN*,*," + Coded({1, 2, 3}), {}},
        {"MGATE*,*,111", {}},
    });
}

TEST_F(MatrixReplies, ABusSlotsRowCoversTheSubMixInputsOfItsBus) {
    Watch(Model::DQ5790);
    // The bus letter of the slot picks the destinations: WB2 goes to WM0 to WM2, while bus P has
    // just two, so "10" fills PM0 and PM1.
    ExpectReplies({
        {"MGAINWB2,*," + Coded({1, -2, 3}),
         {"MatrixWB2WM0Gain=Integer:1", "MatrixWB2WM1Gain=Integer:-2", "MatrixWB2WM2Gain=Integer:3"}},
        {"MMUTEPB0,*,10", {"MatrixPB0PM0Mute=Boolean:True", "MatrixPB0PM1Mute=Boolean:False"}},
        // characters past the bus's sub-mix inputs are not read
        {"MMUTEZB7,*,0101", {"MatrixZB7ZM0Mute=Boolean:False", "MatrixZB7ZM1Mute=Boolean:True",
                             "MatrixZB7ZM2Mute=Boolean:False"}},
    });
}

TEST_F(MatrixReplies, ShortRowsAndColumnsKeepTheCrosspointsPastTheirEnd) {
    Watch(Model::DQ5790);
    // These two crosspoints lie just past the end of the short replies below. The record is
    // cleared after seeding, so that it shows nothing but what the replies write.
    Store(*doc, "Matrix33Gain", vb::Integer(-4));
    Store(*doc, "Matrix21Mute", true);
    doc->stored.clear();
    ExpectReplies({
        {"MGAIN3,*," + Coded({5, 6}), {"Matrix31Gain=Integer:5", "Matrix32Gain=Integer:6"}},
        {"MMUTE*,1,0", {"Matrix11Mute=Boolean:False"}},
        {"MGATE*,1,", {}},
    });
    // Two gains reach outputs 1 and 2 of row 3, and one mute reaches input 1 of column 1; the
    // third output and the second input keep their seeded values.
    EXPECT_EQ(Typed("Matrix33Gain"), "Integer:-4");
    EXPECT_EQ(Typed("Matrix21Mute"), "Boolean:True");
}

} // namespace
} // namespace mwtest
