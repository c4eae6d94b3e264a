// The signal lists of the six models, read the way the rest of the program reads them: by kind mask and bus
// letters, in list order.

#include <algorithm>

#include "ModelDocumentFixture.h"

namespace mwtest {
namespace {

// Checks, for each model, which signals a selection returns and in what order. Names flattens a
// selection into one blank-separated string, so a single comparison covers membership, order and
// duplicates. The test builds the expected strings from Span and a shared bus section, then runs
// one table of masks and bus letters against a document of each model. Counts and type bits of
// single signals follow as a second check that does not rest on the joined strings.
class SignalSelectionTest : public ModelDocumentFixture {
protected:
    static std::string Names(const DocumentRef& doc, std::int32_t mask, const std::string& groups = {}) {
        std::string out;
        for (const auto& signal : Engine(doc).Signals(mask, groups)->Items()) out += (out.empty() ? "" : " ") + signal->Name();
        return out;
    }
};

// Both ends are included: Span("I", 1, 4) gives "I1 I2 I3 I4". There is no blank at either end, so
// callers put their own between parts; a range with from above to gives an empty string.
std::string Span(const std::string& prefix, int from, int to) {
    std::string out;
    for (int i = from; i <= to; ++i) out += (out.empty() ? "" : " ") + prefix + std::to_string(i);
    return out;
}

TEST_F(SignalSelectionTest, SelectionsByMaskAndBusLetters) {
    // Separates the bus letters when a row selects more than one bus.
    const std::string cr = "\r";
    const std::string busMixes = "PM0 PM1 WM0 WM1 WM2 XM0 XM1 XM2 YM0 YM1 YM2 ZM0 ZM1 ZM2";
    std::string buses;
    // The order of the letters is part of the expectation, as is the order within a bus: eight
    // channels, then its mixes. This gives 5 * 8 channels and 2 + 4 * 3 mixes, 54 names in all.
    for (const char* bus : {"P", "W", "X", "Y", "Z"}) {
        buses += (buses.empty() ? "" : " ") + Span(std::string(bus) + "B", 0, 7);
        // The bus is a char pointer, so it is wrapped in a string to compare the text and not the
        // address.
        buses += std::string(bus) == "P" ? " PM0 PM1" : " " + std::string(bus) + "M0 " + bus + "M1 " + bus + "M2";
    }
    const std::string all5790 = Span("I", 1, 8) + " IA IB IC ID " + buses + " " + Span("O", 1, 8) +
                                " OA OB OC OD W X Y Z R1 R2 SignalGenerator";
    const std::string all5746 = Span("I", 1, 4) + " IA IB IC ID IT " + buses + " " + Span("O", 1, 4) +
                                " OA OB OC OD OT OL P W X Y Z R1 R2 SignalGenerator";
    const std::string all5713 = "I1 IA IB IT " + buses + " O1 OA OB OT P W X Y Z R1 SignalGenerator";
    const std::string all5712 = "I1 IA IB " + buses + " O1 OA OB W X Y Z R1 SignalGenerator";
    // This model has no W, X, Y or Z output, yet its list still carries the channels and mixes of
    // all five buses.
    const std::string all5705 = "IT " + buses + " OT P SignalGenerator";
    // The mixes without the M0 of each bus, so 9 of the 14 in busMixes.
    const std::string secondMixes = "PM1 WM1 WM2 XM1 XM2 YM1 YM2 ZM1 ZM2";
    struct Row {
        std::int32_t Mask;
        // Empty means no restriction to a bus.
        std::string Groups;
        std::string DQ5790;
        std::string DQ5746;  // the DQ5746e and the DQ5746 alike
        std::string DQ5713;
        std::string DQ5712;
        std::string DQ5705;
    };
    // The bits of a mask narrow the selection, they do not add to it: 512 alone gives the DQ5790
    // 18 names, while 528, which is 512 + 16, leaves only W X Y Z. Mask 0 demands nothing and
    // returns the whole list.
    const std::vector<Row> rows = {
        {0, "", all5790, all5746, all5713, all5712, all5705},
        {33, "", Span("I", 1, 8), Span("I", 1, 4), "I1", "I1", ""},
        {65537, "", "IA IB IC ID", "IA IB IC ID IT", "IA IB IT", "IA IB", "IT"},
        {65538, "", "OA OB OC OD", "OA OB OC OD OT OL", "OA OB OT", "OA OB", "OT"},
        {131073, "", "", "IT", "IT", "", "IT"},
        {528, "", "W X Y Z", "P W X Y Z", "P W X Y Z", "W X Y Z", "P"},
        {1024, "W", Span("WB", 0, 7), Span("WB", 0, 7), Span("WB", 0, 7), Span("WB", 0, 7), Span("WB", 0, 7)},
        {2048, "P", "PM0 PM1", "PM0 PM1", "PM0 PM1", "PM0 PM1", "PM0 PM1"},
        {2048, "X" + cr + "Y", "XM0 XM1 XM2 YM0 YM1 YM2", "XM0 XM1 XM2 YM0 YM1 YM2", "XM0 XM1 XM2 YM0 YM1 YM2",
         "XM0 XM1 XM2 YM0 YM1 YM2", "XM0 XM1 XM2 YM0 YM1 YM2"},
        {256, "", Span("I", 1, 8) + " IA IB IC ID " + busMixes + " SignalGenerator",
         Span("I", 1, 4) + " IA IB IC ID IT " + busMixes + " SignalGenerator",
         "I1 IA IB IT " + busMixes + " SignalGenerator", "I1 IA IB " + busMixes + " SignalGenerator",
         "IT " + busMixes + " SignalGenerator"},
        {512, "", Span("O", 1, 8) + " OA OB OC OD W X Y Z R1 R2",
         Span("O", 1, 4) + " OA OB OC OD OT OL P W X Y Z R1 R2", "O1 OA OB OT P W X Y Z R1",
         "O1 OA OB W X Y Z R1", "OT P"},
        // The sub-mix "W" has no group: the bus letter selects the bus channels only.
        {16, "W", Span("WB", 0, 7), Span("WB", 0, 7), Span("WB", 0, 7), Span("WB", 0, 7), Span("WB", 0, 7)},
        {528, "P", "", "", "", "", ""},
        // The device's own channels, onto which the all-channel replies are mapped.
        {9, "", Span("I", 1, 8) + " IA IB IC ID", Span("I", 1, 4) + " IA IB IC ID IT", "I1 IA IB IT", "I1 IA IB",
         "IT"},
        {10, "", Span("O", 1, 8) + " OA OB OC OD", Span("O", 1, 4) + " OA OB OC OD OT OL", "O1 OA OB OT",
         "O1 OA OB", "OT"},
        {1040, "W" + cr + "X", Span("WB", 0, 7) + " " + Span("XB", 0, 7), Span("WB", 0, 7) + " " + Span("XB", 0, 7),
         Span("WB", 0, 7) + " " + Span("XB", 0, 7), Span("WB", 0, 7) + " " + Span("XB", 0, 7),
         Span("WB", 0, 7) + " " + Span("XB", 0, 7)},
        {8192, "", secondMixes, secondMixes, secondMixes, secondMixes, secondMixes},
    };
    const auto expected = [](const Row& row, const std::string& className) {
        if (className == "CDQ5790") return row.DQ5790;
        if (className == "CDQ5713") return row.DQ5713;
        if (className == "CDQ5712") return row.DQ5712;
        if (className == "CDQ5705") return row.DQ5705;
        // Reached by CDQ5746e and CDQ5746, but also by any class name not listed above, so a new
        // model needs its own column and branch here.
        return row.DQ5746;
    };
    struct Counts {
        std::string ClassName;
        int All, MatrixInputs, MatrixOutputs;
    };
    // Written out as numbers and not derived from the strings above. For the DQ5790, 8 + 4 inputs,
    // 54 bus names, 8 + 4 + 4 + 2 outputs and the generator make 85.
    const std::vector<Counts> counts = {{"CDQ5790", 85, 27, 18}, {"CDQ5746e", 81, 24, 17}, {"CDQ5746", 81, 24, 17},
                                        {"CDQ5713", 69, 19, 10}, {"CDQ5712", 66, 18, 8},   {"CDQ5705", 58, 16, 2}};
    for (const ModelCase& m : ModelCases()) {
        auto doc = Make(m.ClassName);
        for (const Row& row : rows) {
            SCOPED_TRACE(m.ClassName + " mask " + std::to_string(row.Mask) + " groups " + row.Groups);
            EXPECT_EQ(Names(doc, row.Mask, row.Groups), expected(row, m.ClassName));
        }
        const auto list = Engine(doc).Signals(0);
        const auto count = std::find_if(counts.begin(), counts.end(),
                                        [&](const Counts& c) { return c.ClassName == m.ClassName; });
        // Must stay an assertion that ends the test, because the next lines dereference the
        // iterator.
        ASSERT_NE(count, counts.end()) << m.ClassName;
        // The joined strings can't show a name that contains a blank or an empty name at the
        // front; the count does.
        EXPECT_EQ(list->Count(), count->All) << m.ClassName;
        EXPECT_EQ(Engine(doc).Signals(256)->Count(), count->MatrixInputs) << m.ClassName;
        EXPECT_EQ(Engine(doc).Signals(512)->Count(), count->MatrixOutputs) << m.ClassName;
        // The DQ5705 has neither I1 nor O1, so its IT and OT are looked up instead, and these must
        // lack the bit 32. That agrees with its empty result for mask 33.
        const std::string mic = m.ClassName == "CDQ5705" ? "IT" : "I1";
        const std::string out = m.ClassName == "CDQ5705" ? "OT" : "O1";
        EXPECT_EQ(list->Item(mic)->IsType(32), m.ClassName != "CDQ5705");
        EXPECT_EQ(list->Item(out)->IsType(32), m.ClassName != "CDQ5705");
        // The DQ5705 has no IA to look up.
        if (m.ClassName != "CDQ5705") {
            EXPECT_FALSE(list->Item("IA")->IsType(32));
        }
        EXPECT_TRUE(list->Item("WM1")->IsType(8192));
        EXPECT_FALSE(list->Item("WM0")->IsType(8192));
        // The table compares names only, so the title, which differs from the name here, and the
        // empty tag are checked separately.
        EXPECT_EQ(list->Item("SignalGenerator")->Title(), "SG");
        EXPECT_EQ(list->Item("SignalGenerator")->Tag(), "");
    }
}

} // namespace
} // namespace mwtest
