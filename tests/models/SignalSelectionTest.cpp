// The signal lists of the three models, read the way the rest of the program reads them: by kind mask and bus
// letters, in list order.

#include "ModelDocumentFixture.h"

namespace mwtest {
namespace {

class SignalSelectionTest : public ModelDocumentFixture {
protected:
    static std::string Names(const DocumentRef& doc, std::int32_t mask, const std::string& groups = {}) {
        std::string out;
        for (const auto& signal : Engine(doc).Signals(mask, groups)->Items()) out += (out.empty() ? "" : " ") + signal->Name();
        return out;
    }
};

std::string Span(const std::string& prefix, int from, int to) {
    std::string out;
    for (int i = from; i <= to; ++i) out += (out.empty() ? "" : " ") + prefix + std::to_string(i);
    return out;
}

TEST_F(SignalSelectionTest, SelectionsByMaskAndBusLetters) {
    const std::string cr = "\r";
    const std::string busMixes = "PM0 PM1 WM0 WM1 WM2 XM0 XM1 XM2 YM0 YM1 YM2 ZM0 ZM1 ZM2";
    std::string buses;
    for (const char* bus : {"P", "W", "X", "Y", "Z"}) {
        buses += (buses.empty() ? "" : " ") + Span(std::string(bus) + "B", 0, 7);
        buses += std::string(bus) == "P" ? " PM0 PM1" : " " + std::string(bus) + "M0 " + bus + "M1 " + bus + "M2";
    }
    const std::string all5790 = Span("I", 1, 8) + " IA IB IC ID " + buses + " " + Span("O", 1, 8) +
                                " OA OB OC OD W X Y Z R1 R2 SignalGenerator";
    const std::string all5746 = Span("I", 1, 4) + " IA IB IC ID IT " + buses + " " + Span("O", 1, 4) +
                                " OA OB OC OD OT OL P W X Y Z R1 R2 SignalGenerator";
    struct Row {
        std::int32_t Mask;
        std::string Groups;
        std::string DQ5790;
        std::string DQ5746;  // the DQ5746e and the DQ5746 alike
    };
    const std::vector<Row> rows = {
        {0, "", all5790, all5746},
        {33, "", Span("I", 1, 8), Span("I", 1, 4)},
        {65537, "", "IA IB IC ID", "IA IB IC ID IT"},
        {65538, "", "OA OB OC OD", "OA OB OC OD OT OL"},
        {131073, "", "", "IT"},
        {528, "", "W X Y Z", "P W X Y Z"},
        {1024, "W", Span("WB", 0, 7), Span("WB", 0, 7)},
        {2048, "P", "PM0 PM1", "PM0 PM1"},
        {2048, "X" + cr + "Y", "XM0 XM1 XM2 YM0 YM1 YM2", "XM0 XM1 XM2 YM0 YM1 YM2"},
        {256, "", Span("I", 1, 8) + " IA IB IC ID " + busMixes + " SignalGenerator",
         Span("I", 1, 4) + " IA IB IC ID IT " + busMixes + " SignalGenerator"},
        {512, "", Span("O", 1, 8) + " OA OB OC OD W X Y Z R1 R2",
         Span("O", 1, 4) + " OA OB OC OD OT OL P W X Y Z R1 R2"},
        // The sub-mix "W" has no group: the bus letter selects the bus channels only.
        {16, "W", Span("WB", 0, 7), Span("WB", 0, 7)},
    };
    for (const ModelCase& m : ModelCases()) {
        auto doc = Make(m.ClassName);
        for (const Row& row : rows) {
            SCOPED_TRACE(m.ClassName + " mask " + std::to_string(row.Mask) + " groups " + row.Groups);
            EXPECT_EQ(Names(doc, row.Mask, row.Groups), m.ClassName == "CDQ5790" ? row.DQ5790 : row.DQ5746);
        }
        const auto list = Engine(doc).Signals(0);
        EXPECT_EQ(Engine(doc).Signals(256)->Count(), m.ClassName == "CDQ5790" ? 27 : 24);
        EXPECT_EQ(Engine(doc).Signals(512)->Count(), m.ClassName == "CDQ5790" ? 18 : 17);
        EXPECT_TRUE(list->Item("I1")->IsType(32));
        EXPECT_TRUE(list->Item("O1")->IsType(32));
        EXPECT_FALSE(list->Item("IA")->IsType(32));
        EXPECT_TRUE(list->Item("WM1")->IsType(8192));
        EXPECT_FALSE(list->Item("WM0")->IsType(8192));
        EXPECT_EQ(list->Item("SignalGenerator")->Title(), "SG");
        EXPECT_EQ(list->Item("SignalGenerator")->Tag(), "");
    }
}

} // namespace
} // namespace mwtest
