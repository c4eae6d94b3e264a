// The models' signal lists: sizes, the order every list follows, and the selections the family code makes.

#include <gtest/gtest.h>

#include "devicefamily/DQ57xxSignalTables.h"
#include "framework/CSignals.h"

namespace mwtest {
namespace {

using Names = std::vector<std::string>;

// Turns a model's table rows into the CSignals list that the tests here query. Rows are added in
// table order, so a signal's position in the list is its row's position, counted from 1, and the
// kind bits go in unchanged, to be read back as Flags().
CSignals Load(DQ57xxModel model) {
    CSignals list;
    for (const auto& row : DQ57xxSignalTable(model))
        list.Add(std::string(row.Name), std::string(row.Title), std::string(row.Group), row.Kind);
    return list;
}

// Keeps the selection's order, so comparing the result with a list of names checks the order as
// well as the members. An empty selection gives an empty list.
Names NamesOf(const CSignals::SignalCollection& selection) {
    Names names;
    for (const auto& signal : selection.Items())
        names.push_back(signal->Name());
    return names;
}

// Where a row belongs in the list; a list is in order when these never go down.
int Section(std::int32_t kind) {
    using K = DQ57xxKind;
    // Compared with the whole mask, because rows of different sections share bits: a microphone
    // input and the extra output both carry Channel, so a test for any common bit could take one
    // for the other.
    if ((kind & K::ChannelInputs) == K::ChannelInputs) return 0;
    if (kind & K::BusSignal) return 1;
    if ((kind & K::ChannelOutputs) == K::ChannelOutputs) return 2;
    if ((kind & K::SubMixOutputs) == K::SubMixOutputs) return 3;
    if (kind & K::Reference) return 4;
    if (kind & K::Generator) return 5;
    // A row of no known section fails the order check at once, since that check starts from 0.
    return -1;
}

TEST(SignalTables, EveryModelHasItsSignalsOnceInListOrder) {
    struct Case {
        DQ57xxModel Model;
        int Count;
        Names Inputs;
        Names Outputs;
    };
    // The counts can be checked by hand: inputs, outputs, one generator and 54 signals that
    // neither list names. DQ5790: 12 + 18 + 1 + 54 = 85; DQ5705: 1 + 2 + 1 + 54 = 58. The 54 fit
    // ten bus rows for P (PB0 to PB7, PM0, PM1) and eleven each for W, X, Y and Z, so a change to
    // the bus rows moves all the counts.
    const Case cases[] = {
        {DQ57xxModel::DQ5790,
         85,
         {"I1", "I2", "I3", "I4", "I5", "I6", "I7", "I8", "IA", "IB", "IC", "ID"},
         {"O1", "O2", "O3", "O4", "O5", "O6", "O7", "O8", "OA", "OB", "OC", "OD", "W", "X", "Y", "Z", "R1",
          "R2"}},
        {DQ57xxModel::DQ5746e,
         81,
         {"I1", "I2", "I3", "I4", "IA", "IB", "IC", "ID", "IT"},
         {"O1", "O2", "O3", "O4", "OA", "OB", "OC", "OD", "OT", "OL", "P", "W", "X", "Y", "Z", "R1", "R2"}},
        {DQ57xxModel::DQ5746,
         81,
         {"I1", "I2", "I3", "I4", "IA", "IB", "IC", "ID", "IT"},
         {"O1", "O2", "O3", "O4", "OA", "OB", "OC", "OD", "OT", "OL", "P", "W", "X", "Y", "Z", "R1", "R2"}},
        {DQ57xxModel::DQ5713,
         69,
         {"I1", "IA", "IB", "IT"},
         {"O1", "OA", "OB", "OT", "P", "W", "X", "Y", "Z", "R1"}},
        {DQ57xxModel::DQ5712, 66, {"I1", "IA", "IB"}, {"O1", "OA", "OB", "W", "X", "Y", "Z", "R1"}},
        {DQ57xxModel::DQ5705, 58, {"IT"}, {"OT", "P"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(DQ57xxModelName(c.Model));
        CSignals list = Load(c.Model); // a repeated name would raise here
        // Stops here on a wrong count, because item(c.Count) below takes the count as the position
        // of the last signal.
        ASSERT_EQ(list.SignalCount(), c.Count);
        EXPECT_EQ(NamesOf(*list.Signals(DQ57xxKind::Input)), c.Inputs);
        EXPECT_EQ(NamesOf(*list.Signals(DQ57xxKind::MatrixDestination)), c.Outputs);
        EXPECT_EQ(list.item(c.Count)->Name(), "SignalGenerator");
        EXPECT_EQ(list.item(c.Count)->Title(), "SG");

        // The section may stay or rise, and may skip numbers: the DQ5705 has no references, so its
        // list goes from 3, the sub-mix output, straight to 5, the generator.
        int section = 0;
        for (const auto& row : DQ57xxSignalTable(c.Model)) {
            int here = Section(row.Kind);
            ASSERT_GE(here, section) << row.Name;
            section = here;
        }
    }
}

TEST(SignalTables, RowsCarryTheirTitlesGroupsAndKinds) {
    using K = DQ57xxKind;
    struct Case {
        const char* Name;
        const char* Title;
        const char* Group;
        std::int32_t Kind;
    };
    // On the DQ5746, which has a signal of every kind.
    const Case cases[] = {
        {"I3", "3", "", K::MicInputRow},
        {"IB", "B", "", K::LineInputRow},
        {"IT", "T", "", K::TelephoneInputRow},
        {"PB0", "PB0", "P", K::BusInputRow},
        {"PM0", "PM0", "P", K::FirstBusMixRow},
        {"PM1", "PM1", "P", K::LaterBusMixRow},
        {"ZB7", "ZB7", "Z", K::BusInputRow},
        {"ZM2", "ZM2", "Z", K::LaterBusMixRow},
        {"O4", "4", "", K::NumberedOutputRow},
        {"OD", "D", "", K::LineOutputRow},
        {"OT", "T", "", K::TelephoneOutputRow},
        {"OL", "L", "", K::ExtraOutputRow},
        {"P", "P", "", K::SubMixOutputRow},
        {"R2", "R2", "", K::ReferenceRow},
        {"SignalGenerator", "SG", "", K::GeneratorRow},
    };
    CSignals list = Load(DQ57xxModel::DQ5746);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto signal = list.item(c.Name);
        EXPECT_EQ(signal->Title(), c.Title);
        EXPECT_EQ(signal->Group(), c.Group);
        // The whole value is compared, so a bit too many fails just as a missing one does.
        EXPECT_EQ(signal->Flags(), c.Kind);
    }
    // The kind values are the bits they stand for.
    EXPECT_EQ(K::MicInputRow, K::Input | K::Channel | K::Numbered | K::MatrixSource | K::NotLaterBusMix);
    EXPECT_EQ(K::LaterBusMixRow, K::Internal | K::MatrixSource | K::BusMix | K::BusSignal | K::LaterBusMix);
    EXPECT_EQ(K::ExtraOutputRow,
              K::Output | K::Channel | K::MatrixDestination | K::NotLaterBusMix | K::Lettered | K::Extra);
}

TEST(SignalTables, SelectionsByKindAndBusGroup) {
    CSignals list = Load(DQ57xxModel::DQ5790);
    EXPECT_EQ(list.Signals(0, ""), list.Signals(0, "")); // the list itself, not a copy
    EXPECT_EQ(list.Signals(0, "")->Count(), 85);

    struct Case {
        std::int32_t Mask;
        const char* Groups;
        Names Expected;
    };
    // Groups are separated by CR, and an empty text sets no limit by group. The result follows the
    // list's order and not the order of the groups asked for: "X\rW" still gives the W signals
    // first. A kind the model lacks, like the telephone input here, gives an empty selection that
    // can still be read.
    const Case cases[] = {
        {1024, "P", {"PB0", "PB1", "PB2", "PB3", "PB4", "PB5", "PB6", "PB7"}},
        {2048, "P", {"PM0", "PM1"}},
        {2048, "W", {"WM0", "WM1", "WM2"}},
        {2048, "W\rX", {"WM0", "WM1", "WM2", "XM0", "XM1", "XM2"}},
        {1024,
         "X\rW",
         {"WB0", "WB1", "WB2", "WB3", "WB4", "WB5", "WB6", "WB7", "XB0", "XB1", "XB2", "XB3", "XB4", "XB5",
          "XB6", "XB7"}},
        {DQ57xxKind::ChannelMicInputs, "", {"I1", "I2", "I3", "I4", "I5", "I6", "I7", "I8"}},
        {DQ57xxKind::Reference, "", {"R1", "R2"}},
        {DQ57xxKind::SubMixOutputs, "", {"W", "X", "Y", "Z"}},
        {DQ57xxKind::TelephoneInput, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Mask << " " << c.Groups);
        EXPECT_EQ(NamesOf(*list.Signals(c.Mask, c.Groups)), c.Expected);
    }
}

// The smallest model: kinds without a signal count as 0. Its sub-mix output P is a matrix
// destination in the first test but no channel output, so OT stands alone here.
TEST(SignalTables, DQ5705HasNoMicInputsAndNoReferences) {
    CSignals list = Load(DQ57xxModel::DQ5705);
    EXPECT_EQ(list.SignalCount(DQ57xxKind::ChannelMicInputs), 0);
    EXPECT_EQ(list.SignalCount(DQ57xxKind::Reference), 0);
    EXPECT_EQ(NamesOf(*list.Signals(DQ57xxKind::ChannelInputs)), Names{"IT"});
    EXPECT_EQ(NamesOf(*list.Signals(DQ57xxKind::ChannelOutputs)), Names{"OT"});
}

} // namespace
} // namespace mwtest
