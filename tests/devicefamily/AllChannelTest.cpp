// The all-channel forms of the input and output settings on the six models, and the channel selections
// they (and the reply parser) walk.

#include <gtest/gtest.h>

#include "CommandTestSupport.h"

namespace mwtest {
namespace {

const std::vector<std::string> kTitles1To8 = {"1", "2", "3", "4", "5", "6", "7", "8"};

// Keeps the order of the parts and drops no duplicates, because the results are compared element
// by element with channel lists whose order matters.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

const std::vector<std::string> k1To4 = {"1", "2", "3", "4"};
const std::vector<std::string> kAToD = {"A", "B", "C", "D"};

// One raw byte. The step through unsigned char keeps codes from 128 to 255 intact where char is
// signed; a code outside 0 to 255 would wrap, so callers clamp first.
std::string Code(int code) {
    return std::string(1, static_cast<char>(static_cast<unsigned char>(code)));
}

// Reduces signals to their titles so that a failed comparison prints readable names. Each
// reference is followed without a check, so none may be null.
std::vector<std::string> Titles(const std::vector<CSignals::SignalRef>& channels) {
    std::vector<std::string> out;
    for (const auto& s : channels)
        out.push_back(s->Title());
    return out;
}

// How one channel's value is written in the list. Coded is a single byte holding the value plus
// 132, Flag is 1 or 0, and Digit is the number as decimal text.
enum class ListKind { Coded, Flag, Digit };

// One all-channel key on one model: the channels its list carries, in order.
struct ListRow {
    Model model;
    // Holds one star, which stands where the channel title goes in the key of a single channel.
    const char* key;
    ListKind kind;
    // May be empty. The command is then still expected to go out once, with an empty parameter.
    std::vector<std::string> titles;
};

class AllChannel : public CommandFixture {
protected:
    // Gives every listed channel a value of its own and the command must carry them in the row's order.
    void Check(const ListRow& row) {
        // A new document for each row, so that no value stored for an earlier row can reach this
        // one.
        auto doc = MakeDocument(row.model);
        const std::string key = row.key;
        // "Input*Gain" splits into "Input" and "Gain", and title "A" then gives "InputAGain". A
        // key without a star would put the whole key into both halves.
        const std::size_t star = key.find('*');
        const std::string before = key.substr(0, star);
        const std::string after = key.substr(star + 1);
        std::string expected;
        for (std::size_t i = 0; i < row.titles.size(); ++i) {
            const std::string channelKey = before + row.titles[i] + after;
            const int n = static_cast<int>(i);
            switch (row.kind) {
            case ListKind::Coded:
                // Steps of three make each byte different, so two swapped channels are noticed.
                // Twelve channels run from -10 to 23, sent as bytes 122 to 155, well inside the
                // range where nothing is clamped.
                Store(*doc, channelKey, vb::Integer(n * 3 - 10));
                expected += Code(n * 3 - 10 + 132);
                break;
            case ListKind::Flag:
                // The pattern 1, 0, 1 repeats, so twelve channels give 101101101101.
                Store(*doc, channelKey, vb::Variant(n % 3 != 1));
                expected += n % 3 != 1 ? "1" : "0";
                break;
            case ListKind::Digit:
                // The channel's index is its value, so eight channels give 01234567. The remainder
                // keeps each entry to one character.
                Store(*doc, channelKey, vb::Integer(n % 10));
                expected += std::to_string(n % 10);
                break;
            }
        }
        // Null as the value asks for the parameter to be put together from the stored channel
        // values. A string in its place is sent as it stands.
        const Outcome o = Send(*doc, key, vb::Null);
        EXPECT_TRUE(o.Result) << key;
        // Stops here on any other count, since the next checks index the first send.
        ASSERT_EQ(o.Sends.size(), 1u) << key;
        EXPECT_EQ(Printable(o.Sends[0].Parameter), Printable(expected))
            << FixtureOf(row.model).FriendlyName << " " << key << ": " << row.titles.size() << " channels";
        // The line on the wire is address, command and list with nothing between them.
        EXPECT_EQ(o.Wire, (std::vector<std::string>{doc->Address() + o.Sends[0].Command + expected})) << key;
    }
};

// Built on the first call and kept until the program ends, so the returned reference stays valid
// for both tests that walk it. A new row is thereby checked against both kinds of settings store.
const std::vector<ListRow>& AllChannelRows() {
    static const std::vector<ListRow> rows = {
        {Model::DQ5790, "Input*Gain", ListKind::Coded, Join({kTitles1To8, kAToD})},
        {Model::DQ5790, "Input*Phantom", ListKind::Flag, kTitles1To8},
        {Model::DQ5790, "Input*FiltersEnable", ListKind::Flag, Join({kTitles1To8, kAToD})},
        {Model::DQ5790, "Output*ORBMode", ListKind::Flag, Join({kTitles1To8, kAToD})},
        {Model::DQ5790, "Input*LAGCMax", ListKind::Coded, kAToD},
        {Model::DQ5790, "Input*AGCRate", ListKind::Coded, kTitles1To8},
        {Model::DQ5790, "Output*Gain", ListKind::Coded, Join({kTitles1To8, kAToD})},
        {Model::DQ5790, "Input*RefAssign", ListKind::Digit, kTitles1To8},
        {Model::DQ5746e, "Input*Mute", ListKind::Flag, Join({k1To4, kAToD, {"T"}})},
        {Model::DQ5746e, "Input*ORBMode", ListKind::Flag, kAToD},
        {Model::DQ5746e, "Input*LAGC", ListKind::Flag, kAToD},
        {Model::DQ5746e, "Input*AECMode", ListKind::Coded, k1To4},
        {Model::DQ5746e, "Input*Fader", ListKind::Coded, Join({k1To4, kAToD, {"T"}})},
        {Model::DQ5746e, "Output*Mute", ListKind::Flag, Join({k1To4, kAToD, {"T", "L"}})},
        {Model::DQ5746e, "Output*ORBMode", ListKind::Flag, Join({k1To4, kAToD})},
        {Model::DQ5746e, "Output*DelayEnable", ListKind::Flag, Join({k1To4, kAToD, {"T", "L"}})},
        {Model::DQ5746, "Input*NoiseLevel", ListKind::Coded, k1To4},
        {Model::DQ5713, "Input*Gain", ListKind::Coded, {"1", "A", "B", "T"}},
        {Model::DQ5713, "Output*NOMAttenuation", ListKind::Flag, {"1", "A", "B", "T"}},
        {Model::DQ5712, "Input*AutoMixerAssign", ListKind::Coded, {"1"}},
        {Model::DQ5705, "Input*AutoMixerAuto", ListKind::Flag, {}},
        {Model::DQ5705, "Input*AGCMin", ListKind::Coded, {}},
        {Model::DQ5705, "Input*ORBMode", ListKind::Flag, {}},
        {Model::DQ5705, "Input*Mic", ListKind::Digit, {}},
        {Model::DQ5705, "Input*Mute", ListKind::Flag, {"T"}},
        {Model::DQ5705, "Output*ORBMode", ListKind::Flag, {}},
    };
    return rows;
}

TEST_F(AllChannel, EachModelListsItsOwnChannelsInSignalOrder) {
    for (const auto& row : AllChannelRows())
        Check(row);
}

// The same lists on each model's own settings table: every channel key they carry is one of its attributes.
TEST_F(AllChannel, TheSameListsOnTheSettingsTable) {
    // Must come before the loop, because Check makes its documents without naming a store and so
    // gets this one.
    defaultStore = TestModelDocument::ModelSettingsTable;
    for (const auto& row : AllChannelRows())
        Check(row);
}

TEST_F(AllChannel, StoredGainsBecomeCodedCharactersClampedToOneByte) {
    auto doc = MakeDocument(Model::DQ5790);
    Store(*doc, "Input1Gain", vb::Integer(-20));
    Store(*doc, "Input8Gain", vb::Integer(200));
    Store(*doc, "InputDGain", vb::Integer(-140));
    const Outcome o = Send(*doc, "Input*Gain", vb::Null);
    // One byte for each of the twelve inputs: -20 gives 112, 200 would give 332 and is held at
    // 255, and -140 would give -8 and is held at 0. Inputs 2 to 7 and A to C were not set and read
    // as gain 0, which is 132. Input D is last, at index 11, so the final check replaces just that
    // byte.
    const std::string expected =
        Code(112) + std::string(6, Code(132)[0]) + Code(255) + std::string(3, Code(132)[0]) + Code(0);
    ASSERT_EQ(o.Sends.size(), 1u);
    EXPECT_EQ(o.Sends[0].Command, "GAINI*");
    // The clamped -140 would be a NUL, which ends no line only as -131, the nearest value the device can hold.
    EXPECT_EQ(Printable(o.Sends[0].Parameter), Printable(expected.substr(0, 11) + Code(1)));
}

TEST_F(AllChannel, MicAndReferenceListsAppendTheValuesText) {
    auto doc = MakeDocument(Model::DQ5746e);
    const int mics[] = {0, 3, 5, 1};
    for (int i = 0; i < 4; ++i)
        Store(*doc, "Input" + std::to_string(i + 1) + "Mic", vb::Integer(mics[i]));
    // The digits are joined as plain text, without the offset of 132 that the coded lists use.
    EXPECT_EQ(Send(*doc, "Input*Mic", vb::Null).Commands(), (std::vector<Command>{{"MIC*", "0351"}}));
}

TEST_F(AllChannel, AFinishedParameterIsSentAsGiven) {
    auto doc = MakeDocument(Model::DQ5790);
    // None of these strings is padded, cut or recoded. "ABC" has three characters although this
    // model's gain list carries twelve channels.
    const std::pair<const char*, Command> cases[] = {
        {"Input*Gain", {"GAINI*", "ABC"}},        {"Input*AEC", {"AEC*", "10101010"}},
        {"Output*Mute", {"MUTEO*", "ABC"}},       {"Output*ORBMode", {"ORBMODO*", "1"}},
        {"Input*LAGCRate", {"LAGCRATE*", "ABC"}},
    };
    for (const auto& [key, command] : cases)
        EXPECT_EQ(Send(*doc, key, vb::Variant(command.Parameter)).Commands(), std::vector<Command>{command})
            << key;
}

// The selections of the command language on every model, as the model tables describe the models.
TEST_F(AllChannel, SelectionsOfEveryModel) {
    // What each selection must yield on one model, as titles in signal order. An empty list means
    // that the model has no such channel, not that the check is skipped.
    struct Row {
        Model model;
        std::vector<std::string> inputs, mics, lineAgc, outputs, references, subMixOutputs;
    };
    // Rules that hold across the rows: the line AGC inputs are the inputs without the microphones,
    // and the sub-mix output P appears just on the models that have a telephone channel T. DQ5746e
    // and DQ5746 must give identical lists.
    const Row rows[] = {
        {Model::DQ5790,
         Join({kTitles1To8, kAToD}),
         kTitles1To8,
         kAToD,
         Join({kTitles1To8, kAToD}),
         {"R1", "R2"},
         {"W", "X", "Y", "Z"}},
        {Model::DQ5746e,
         Join({k1To4, kAToD, {"T"}}),
         k1To4,
         Join({kAToD, {"T"}}),
         Join({k1To4, kAToD, {"T", "L"}}),
         {"R1", "R2"},
         {"P", "W", "X", "Y", "Z"}},
        {Model::DQ5746,
         Join({k1To4, kAToD, {"T"}}),
         k1To4,
         Join({kAToD, {"T"}}),
         Join({k1To4, kAToD, {"T", "L"}}),
         {"R1", "R2"},
         {"P", "W", "X", "Y", "Z"}},
        {Model::DQ5713,
         {"1", "A", "B", "T"},
         {"1"},
         {"A", "B", "T"},
         {"1", "A", "B", "T"},
         {"R1"},
         {"P", "W", "X", "Y", "Z"}},
        {Model::DQ5712, {"1", "A", "B"}, {"1"}, {"A", "B"}, {"1", "A", "B"}, {"R1"}, {"W", "X", "Y", "Z"}},
        {Model::DQ5705, {"T"}, {}, {"T"}, {"T"}, {}, {"P"}},
    };
    for (const auto& row : rows) {
        auto doc = MakeDocument(row.model);
        const std::string model = FixtureOf(row.model).FriendlyName;
        EXPECT_EQ(Titles(doc->SelectSignals(SignalSelection::Inputs)), row.inputs) << model;
        EXPECT_EQ(Titles(doc->SelectSignals(SignalSelection::MicInputs)), row.mics) << model;
        EXPECT_EQ(Titles(doc->SelectSignals(SignalSelection::LineAgcInputs)), row.lineAgc) << model;
        EXPECT_EQ(Titles(doc->SelectSignals(SignalSelection::Outputs)), row.outputs) << model;
        EXPECT_EQ(Titles(doc->SelectSignals(SignalSelection::References)), row.references) << model;
        EXPECT_EQ(Titles(doc->SelectSignals(SignalSelection::SignalGenerator)),
                  std::vector<std::string>{"SG"})
            << model;
        EXPECT_EQ(Titles(doc->SelectSignals(SignalSelection::SubMixOutputs)), row.subMixOutputs) << model;
        // From here to the bus slot rows the expected lists are the same for every model. DQ5705,
        // whose one sub-mix output is P, still lists the inputs and slots of W to Z.
        EXPECT_EQ(Titles(doc->SelectSignals(SignalSelection::SubMixInputs, dq57xx::kPBusGroup)),
                  (std::vector<std::string>{"PM0", "PM1"}))
            << model;
        // Ordered by bus first and by number second: four buses with three inputs each make
        // twelve.
        EXPECT_EQ(Titles(doc->SelectSignals(SignalSelection::SubMixInputs, dq57xx::kWToZBusGroups)),
                  (std::vector<std::string>{"WM0", "WM1", "WM2", "XM0", "XM1", "XM2", "YM0", "YM1", "YM2",
                                            "ZM0", "ZM1", "ZM2"}))
            << model;
        EXPECT_EQ(Titles(doc->SelectSignals(SignalSelection::BusSlots, "W")),
                  (std::vector<std::string>{"WB0", "WB1", "WB2", "WB3", "WB4", "WB5", "WB6", "WB7"}))
            << model;
        // The row of a bus has the same titles as its sub-mix inputs, so W gives three and P gives
        // two, while the slots of W number eight.
        EXPECT_EQ(Titles(doc->SelectSignals(SignalSelection::BusSlotRow, "W")),
                  (std::vector<std::string>{"WM0", "WM1", "WM2"}))
            << model;
        EXPECT_EQ(Titles(doc->SelectSignals(SignalSelection::BusSlotRow, "P")),
                  (std::vector<std::string>{"PM0", "PM1"}))
            << model;
        // The lists that pass over the telephone channels and the output "L".
        std::vector<std::string> lines = row.lineAgc;
        // Works on a copy, so the row stays whole. Where a model has no T, as on DQ5790, nothing
        // is erased and the flag must change nothing either. On DQ5705 the list becomes empty.
        std::erase(lines, "T");
        EXPECT_EQ(Titles(doc->SelectSignals(SignalSelection::LineAgcInputs, {}, dq57xx::kPassOverTelephone)),
                  lines)
            << model;
        std::vector<std::string> outputs = row.outputs;
        std::erase(outputs, "T");
        std::erase(outputs, "L");
        // The flags combine: on DQ5746e ten outputs shrink to the eight from 1 to 4 and A to D.
        EXPECT_EQ(Titles(doc->SelectSignals(SignalSelection::Outputs, {},
                                            dq57xx::kPassOverTelephone | dq57xx::kPassOverOutputL)),
                  outputs)
            << model;
    }
}

// The same selections on documents with the model's own table.
TEST_F(AllChannel, SelectionsOfEveryModelOnTheSettingsTable) {
    for (const auto& fixture : AllModelFixtures()) {
        // This document serves as the yardstick. Its lists are checked against written-out titles
        // in the test before, so they are not repeated here.
        auto fixtureDoc = MakeDocument(fixture.Id);
        auto tableDoc = MakeDocument(fixture.Id, {}, TestModelDocument::ModelSettingsTable);
        // These are the selections that need no bus argument.
        for (auto selection : {SignalSelection::Inputs, SignalSelection::MicInputs, SignalSelection::LineAgcInputs,
                               SignalSelection::Outputs, SignalSelection::References,
                               SignalSelection::SignalGenerator, SignalSelection::SubMixOutputs})
            EXPECT_EQ(Titles(tableDoc->SelectSignals(selection)), Titles(fixtureDoc->SelectSignals(selection)))
                << fixture.FriendlyName;
    }
}

// The line-AGC mask is written two ways in the model's documents; both pick the same channels.
TEST_F(AllChannel, BothLineAgcMasksSelectTheSameChannels) {
    for (const auto& fixture : AllModelFixtures()) {
        auto doc = MakeDocument(fixture.Id);
        // 65545 is 0x10009, so the two masks differ in the bit 0x8 alone, and that bit must
        // neither add nor remove a channel.
        EXPECT_EQ(Titles(doc->Signals(65545)->Items()), Titles(doc->Signals(0x10001)->Items()))
            << fixture.FriendlyName;
        // Ties the masks to the named selection as well, so all three ways must agree on every
        // model.
        EXPECT_EQ(Titles(doc->Signals(65545)->Items()),
                  Titles(doc->SelectSignals(SignalSelection::LineAgcInputs)))
            << fixture.FriendlyName;
    }
}

} // namespace
} // namespace mwtest
