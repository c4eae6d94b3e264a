// The matrix crosspoints: single crosspoints, whole columns and rows with the rows each model's column
// carries, the bus-slot columns without the device's own slot, and finished lists.

#include <gtest/gtest.h>

#include "CommandTestSupport.h"

namespace mwtest {
namespace {

std::string Code(int code) {
    return std::string(1, static_cast<char>(static_cast<unsigned char>(code)));
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

const std::vector<std::string> kMics = {"1", "2", "3", "4", "5", "6", "7", "8"};
const std::vector<std::string> kLines = {"A", "B", "C", "D"};
const std::vector<std::string> kPMixes = {"PM0", "PM1"};
const std::vector<std::string> kWToZMixes = {"WM0", "WM1", "WM2", "XM0", "XM1", "XM2",
                                             "YM0", "YM1", "YM2", "ZM0", "ZM1", "ZM2"};
const std::vector<std::string> kDQ5790Outputs = {"1", "2", "3", "4",  "5",  "6", "7", "8", "A",
                                                 "B", "C", "D", "R1", "R2", "W", "X", "Y", "Z"};

std::vector<std::string> Slots(char bus, std::initializer_list<int> numbers) {
    std::vector<std::string> out;
    for (int slot : numbers)
        out.push_back(std::string(1, bus) + "B" + std::to_string(slot));
    return out;
}

class MatrixCommands : public CommandFixture {};

TEST_F(MatrixCommands, SingleCrosspoints) {
    auto doc = MakeDocument(Model::DQ5790);
    struct Row {
        const char* key;
        vb::Variant value;
        Command command;
    };
    const Row rows[] = {
        {"Matrix3WGain", vb::Integer(-12), {"MGAIN3,W,", "-12"}},
        {"MatrixTTMute", vb::Variant(true), {"MMUTET,T,", "1"}},
        {"Matrix12Gate", vb::Variant(false), {"MGATE1,2,", "0"}},
        {"MatrixSG1Gain", vb::Integer(0), {"MGAINSG,1,", "0"}},
        {"MatrixWB3WM1Gain", vb::Integer(-5), {"MGAINWB3,WM1,", "-5"}},
        {"MatrixPM0R1Mute", vb::Integer(1), {"MMUTEPM0,R1,", "1"}},
        {"MatrixAZGain", vb::Integer(3), {"MGAINA,Z,", "3"}},
    };
    for (const auto& row : rows) {
        const Outcome o = Send(*doc, row.key, row.value);
        EXPECT_TRUE(o.Result) << row.key;
        EXPECT_EQ(o.Commands(), std::vector<Command>{row.command}) << row.key;
        EXPECT_EQ(o.Wire, (std::vector<std::string>{"F03" + row.command.Text + row.command.Parameter}))
            << row.key;
    }
    for (const char* key : {"Matrix**Gain", "Matrix3WLevel", "Matrix3W", "Matrix", "Matrix**Mute"}) {
        const Outcome o = Send(*doc, key, vb::Integer(1));
        EXPECT_FALSE(o.Result) << key;
        EXPECT_TRUE(o.Sends.empty()) << key;
    }
}

// One column or row: the crosspoints its list must carry, in order.
struct ListRow {
    Model model;
    const char* address;
    const char* version; // "" for the model's baseline
    const char* key;
    std::vector<std::string> titles;
};

class MatrixLists : public CommandFixture {
protected:
    void Check(const ListRow& row) {
        auto doc = MakeDocument(row.model, row.address);
        if (*row.version) doc->SetVersion(row.version);
        const std::string key = row.key;
        const std::size_t star = key.find('*');
        const std::string before = key.substr(0, star);
        const std::string after = key.substr(star + 1);
        const bool gain = key.ends_with("Gain");
        std::string expected;
        for (std::size_t i = 0; i < row.titles.size(); ++i) {
            const int n = static_cast<int>(i);
            const std::string crosspoint = before + row.titles[i] + after;
            if (gain) {
                Store(*doc, crosspoint, vb::Integer(n - 30));
                expected += Code(n - 30 + 132);
            } else {
                Store(*doc, crosspoint, vb::Variant(n % 2 == 0));
                expected += n % 2 == 0 ? "1" : "0";
            }
        }
        const Outcome o = Send(*doc, key, vb::Null);
        EXPECT_TRUE(o.Result) << key;
        ASSERT_EQ(o.Sends.size(), 1u) << key;
        EXPECT_EQ(Printable(o.Sends[0].Parameter), Printable(expected))
            << FixtureOf(row.model).FriendlyName << " at " << doc->Address() << " " << key << ": "
            << row.titles.size() << " crosspoints";
    }
};

const std::vector<ListRow>& MatrixListRows() {
    static const std::vector<ListRow> rows = {
        // The P-bus sub-mix inputs are in a column only where the firmware has them.
        {Model::DQ5790, "F03", "", "Matrix*3Gain", Join({kMics, kLines, {"SG"}, kPMixes, kWToZMixes})},
        {Model::DQ5790, "F03", "1.99.0.20", "Matrix*3Gain", Join({kMics, kLines, {"SG"}, kWToZMixes})},
        {Model::DQ5790, "F03", "1.99.0.21", "Matrix*R1Mute",
         Join({kMics, kLines, {"SG"}, kPMixes, kWToZMixes})},
        // A sub-mix output is an ordinary column.
        {Model::DQ5790, "F03", "", "Matrix*WGain", Join({kMics, kLines, {"SG"}, kPMixes, kWToZMixes})},
        {Model::DQ5790, "F03", "", "Matrix5*Gate", kDQ5790Outputs},
        {Model::DQ5790, "F03", "", "MatrixA*Mute", kDQ5790Outputs},
        {Model::DQ5790, "F03", "", "Matrix*3Gate", kMics},
        // A sub-mix input's column is its bus's slots without the device's own.
        {Model::DQ5790, "F02", "", "Matrix*WM1Mute", Slots('W', {0, 1, 3, 4, 5, 6, 7})},
        {Model::DQ5790, "F00", "", "Matrix*ZM2Gain", Slots('Z', {1, 2, 3, 4, 5, 6, 7})},
        // The P bus is the telephone side: a model without a telephone input keeps all eight.
        {Model::DQ5790, "F03", "", "Matrix*PM0Mute", Slots('P', {0, 1, 2, 3, 4, 5, 6, 7})},
        {Model::DQ5705, "T03", "", "Matrix*PM0Mute", Slots('P', {0, 1, 2, 4, 5, 6, 7})},
        {Model::DQ5705, "T03", "", "Matrix*WM0Mute", Slots('W', {0, 1, 2, 3, 4, 5, 6, 7})},
        {Model::DQ5705, "T03", "", "Matrix*3Gate", {}},
        {Model::DQ5705, "T03", "", "Matrix*TGain", Join({{"T", "SG"}, kPMixes, kWToZMixes})},
        {Model::DQ5705, "T03", "", "MatrixT*Mute", {"T", "P"}},
        {Model::DQ5746e, "H01", "", "Matrix*PM1Gain", Slots('P', {0, 2, 3, 4, 5, 6, 7})},
        {Model::DQ5746e, "H01", "", "Matrix*XM0Gain", Slots('X', {0, 2, 3, 4, 5, 6, 7})},
        {Model::DQ5746e,
         "H01",
         "",
         "MatrixSG*Gain",
         {"1", "2", "3", "4", "A", "B", "C", "D", "T", "L", "R1", "R2", "P", "W", "X", "Y", "Z"}},
        // A bus slot's row is the sub-mix inputs its bus feeds, the crosspoints the document keeps for it;
        // the "P" ones whatever the firmware, since the P bus itself is older than its sub-mix rows.
        {Model::DQ5790, "F03", "", "MatrixWB2*Gain", {"WM0", "WM1", "WM2"}},
        {Model::DQ5790, "F03", "1.99.0.20", "MatrixPB5*Gain", kPMixes},
        {Model::DQ5746e, "H01", "", "MatrixPB0*Mute", kPMixes},
        {Model::DQ5705, "T03", "", "MatrixZB3*Mute", {"ZM0", "ZM1", "ZM2"}},
    };
    return rows;
}

TEST_F(MatrixLists, ColumnsAndRowsCarryTheirModelsCrosspoints) {
    for (const auto& row : MatrixListRows())
        Check(row);
}

// The same columns and rows on each model's own settings table: every crosspoint they carry is one of its
// attributes.
TEST_F(MatrixLists, TheSameColumnsAndRowsOnTheSettingsTable) {
    defaultStore = TestModelDocument::ModelSettingsTable;
    for (const auto& row : MatrixListRows())
        Check(row);
}

TEST_F(MatrixCommands, ColumnGainsAreCodedAndClamped) {
    auto doc = MakeDocument(Model::DQ5790);
    Store(*doc, "Matrix23Gain", vb::Integer(200));
    Store(*doc, "MatrixA3Gain", vb::Integer(-140));
    const Outcome o = Send(*doc, "Matrix*3Gain", vb::Null);
    ASSERT_EQ(o.Sends.size(), 1u);
    EXPECT_EQ(o.Sends[0].Command, "MGAIN*,3,");
    std::string expected(27, Code(132)[0]);
    expected[1] = Code(255)[0];
    expected[8] = Code(1)[0]; // the clamped -140 would be a NUL: it goes out as -131
    EXPECT_EQ(Printable(o.Sends[0].Parameter), Printable(expected));
}

TEST_F(MatrixCommands, AFinishedListIsSentAsGiven) {
    auto doc = MakeDocument(Model::DQ5790);
    const std::pair<const char*, Command> cases[] = {
        {"Matrix*3Gain", {"MGAIN*,3,", "ABC"}},
        {"Matrix1*Gate", {"MGATE1,*,", "ABC"}},
        {"Matrix*WM1Mute", {"MMUTE*,WM1,", "ABC"}},
        {"MatrixWB3*Gain", {"MGAINWB3,*,", "ABC"}},
    };
    for (const auto& [key, command] : cases)
        EXPECT_EQ(Send(*doc, key, vb::Variant(command.Parameter)).Commands(), std::vector<Command>{command})
            << key;
}

} // namespace
} // namespace mwtest
