// The preset, macro and logic lists of the six-model line, on documents that took their simulated device's
// settings profile: each list alone (its rows, looks and notes read from the drawn pages and its PDF), and
// inside the device report, whose pages are pictured under the screenshots folder.

#include <limits>
#include <map>
#include <regex>

#include "ReportFixture.h"
#include "ReportPagesText.h"
#include "reports/RDQ57xxLogicInGroups.h"
#include "reports/RDQ57xxLogicInPins.h"
#include "reports/RDQ57xxLogicOut.h"
#include "reports/RDQ57xxMacros.h"
#include "reports/RDQ57xxMain.h"
#include "reports/RDQ57xxPresets.h"
#include "reports/ReportDocuments.h"

namespace mwtest {
namespace {

namespace fs = std::filesystem;
using platform::ReportDrawOp;

// The texts the engine drew, with their boxes and fonts, in drawing order over every page.
std::vector<ReportDrawOp> DrawnTexts(const platform::ActiveReport& report) {
    // Empty texts are dropped here, so a blank cell never shows up in a count or a column read
    // through this helper.
    std::vector<ReportDrawOp> texts;
    for (int p = 0; p < report.Pages().Count(); ++p)
        for (const auto& op : report.Pages().Item(p).Ops)
            if (op.kind == ReportDrawOp::Kind::Text && !op.text.empty()) texts.push_back(op);
    return texts;
}

// The texts of a column, by its left edge in the layout (the page adds its margin).
std::vector<std::string> DrawnAt(const platform::ActiveReport& report, double left) {
    // The match on the left edge is exact: with the page margin of 720, a layout edge of 90
    // selects the texts drawn at 810. Captions sharing the edge come back together with the
    // values, in drawing order and once for every page that repeats them.
    std::vector<std::string> texts;
    for (const auto& op : DrawnTexts(report))
        if (op.x1 == report.PageSetup.LeftMargin + left) texts.push_back(op.text);
    return texts;
}

// Both ends are included, so 0 to 15 gives sixteen texts; a start above the end gives none.
std::vector<std::string> Numbers(int from, int to) {
    std::vector<std::string> n;
    for (int i = from; i <= to; ++i) n.push_back(std::to_string(i));
    return n;
}

// The search resumes one character after each hit, so overlapping occurrences count as well.
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Every test starts from a DQ5790 document holding its profile's settings and overwrites just the
// keys it checks. The lists read the document's store when they run, so settings have to be
// written before RunList.
class DQ57xxListsTest : public ReportFixture {
protected:
    void SetUp() override {
        // The base fixture has to be set up first; then each object needs the one before it: the
        // chain goes into the project and the device into the chain.
        ReportFixture::SetUp();
        project = NewProject("P");
        chain = NewChain(project, "C", "Comm #1");
        doc = NewDevice(chain, "CDQ5790", "F03");
        LoadProfile(doc, devsim::Model::DQ5790);
    }

    // Writes to the fixture's own document only; a test that creates another device has to use
    // that device's store.
    void Set(const std::string& key, const std::string& value) {
        doc->AttributeStore()->SetDeviceValue(key, vb::Variant(value));
    }

    // All 256 contents are blanked first, so neither the profile nor an earlier call leaves a
    // macro with commands. The command's channel is the number modulo 12 plus 1: macro 3 gives 3 +
    // 1 = 4 and so "MUTEI41", and 255 gives the same, as 255 % 12 is 3. Labels of the macros not
    // held stay as they were.
    void SetMacros(const std::vector<int>& holding) {
        for (int m = 0; m <= 255; ++m) Set("Macro" + std::to_string(m) + "Contents", "");
        for (int m : holding) {
            Set("Macro" + std::to_string(m) + "Contents", "MUTEI" + std::to_string(m % 12 + 1) + "1");
            Set("Macro" + std::to_string(m) + "Label", "Macro " + std::to_string(m));
        }
    }

    // Takes the select texts of groups 0 to 3 in order. Groups past the end of the vector get 24
    // zeros, which selects no pin, so the profile's own groups cannot add rows.
    void SetGroups(const std::vector<std::string>& selects) {
        for (int g = 0; g <= 3; ++g)
            Set("LogicGroup" + std::to_string(g) + "Select",
                g < static_cast<int>(selects.size()) ? selects[static_cast<std::size_t>(g)] : std::string(24, '0'));
    }

    // Pins (1-based) as a 24-character select text.
    static std::string Pins(std::initializer_list<int> pins) {
        // Pin p sits at index p - 1, so pins 2, 7 and 9 give "010000101" followed by 15 zeros. The
        // numbers must lie in 1 to 24, as the index is not checked.
        std::string select(24, '0');
        for (int p : pins) select[static_cast<std::size_t>(p - 1)] = '1';
        return select;
    }

    // The list is taken by reference because the tests read its drawn pages afterwards; the data
    // source must be in place before the run.
    template <class List>
    void RunList(List& list) {
        list.DataSource = reports::ReportStore(doc);
        list.Run();
    }

    // Expects a list that has already run. A failed export is recorded without stopping the test,
    // and calls with the same name in one test write to the same path.
    template <class List>
    std::string ListPdfText(List& list, const std::string& name) {
        const fs::path pdf = temp.Root() / (name + ".pdf");
        EXPECT_TRUE(list.ExportPDF(pdf.string()));
        return PdfText(pdf);
    }

    // The chain is kept as a member because the device report test adds further devices to it; the
    // helpers above work on doc alone.
    std::shared_ptr<CProject> project;
    std::shared_ptr<CDeviceChain> chain;
    DocumentRef doc;
};

// The labels cover a factory preset, a user preset and the very last index with an empty label,
// whose row must still be printed.
TEST_F(DQ57xxListsTest, ThePresetListPrintsTheFactoryBlockThenTheUserBlockWithEveryLabel) {
    Set("Preset5Label", "Lobby");
    Set("Preset20Label", "Scene 20");
    Set("Preset47Label", "");
    reports::RDQ57xxPresets list;
    RunList(list);
    // Index under the block's caption: 0 to 15 then 16 to 47, the label cells beside them, empty ones too.
    std::vector<std::string> expected{"Factory Preset"};
    for (const auto& n : Numbers(0, 15)) expected.push_back(n);
    expected.push_back("User Preset");
    for (const auto& n : Numbers(16, 47)) expected.push_back(n);
    EXPECT_EQ(DrawnAt(list, 90), expected);
    // The index column holds 50 texts, 48 numbers and two block captions. Counting those in size 7
    // gives 48 only if every number has that size and the captions do not.
    int valueCells = 0;
    for (const auto& op : DrawnTexts(list))
        if (op.x1 == 720 + 90 && op.font.Size == 7) ++valueCells;
    EXPECT_EQ(valueCells, 48);

    const std::string text = ListPdfText(list, "presets");
    // The group in the middle swallows whole lines, so the 5 has to be the first thing on its line
    // and the end of "15" cannot match. The second pattern also demands that row 16 directly
    // follows the user block's caption.
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(Factory Preset +Label\n(.*\n)* *5 +Lobby\n)")));
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(User Preset +Label\n *16 .*\n(.*\n)* *20 +Scene 20\n)")));
    EXPECT_LT(text.find("Factory Preset"), text.find("User Preset"));
}

TEST_F(DQ57xxListsTest, TheMacroListShowsOnlyMacrosWithCommandsAndTheNoteWhileAnyIsLeftOut) {
    struct Case {
        const char* Name;
        std::vector<int> Holding;
        bool Note;
    };
    // The note disappears only when all 256 macros hold commands, so the full case needs every
    // number from 0 to 255.
    std::vector<int> all;
    for (int m = 0; m <= 255; ++m) all.push_back(m);
    for (const Case& c : {Case{"none", {}, true}, Case{"3 and 255", {3, 255}, true}, Case{"all", all, false}}) {
        SCOPED_TRACE(c.Name);
        // Each pass blanks what the pass before it filled in, so the cases do not depend on their
        // order.
        SetMacros(c.Holding);
        reports::RDQ57xxMacros list;
        RunList(list);
        // The captions stand above the first row and again at the top of every further page.
        std::vector<std::string> numbers, drawn;
        // The repeated page captions are filtered out before comparing, because how many there are
        // depends on the number of pages.
        for (int m : c.Holding) numbers.push_back(std::to_string(m));
        for (const std::string& t : DrawnAt(list, 90))
            if (t != "Macro") drawn.push_back(t);
        EXPECT_EQ(drawn, numbers);
        // Stops the test here on an empty column, since front() on an empty vector is undefined.
        ASSERT_FALSE(DrawnAt(list, 90).empty());
        EXPECT_EQ(DrawnAt(list, 90).front(), "Macro");
        int notes = 0;
        for (const auto& op : DrawnTexts(list)) notes += op.text == "Empty macros are not displayed.";
        EXPECT_EQ(notes, c.Note ? 1 : 0);
        const std::string text = ListPdfText(list, "macros");
        EXPECT_TRUE(std::regex_search(text, std::regex("Macro +Name +Command")));
        // Both rows end in the same command because 3 and 255 leave the same remainder by 12. The
        // leading line break and blanks tie the number to the start of its row.
        if (c.Holding.size() == 2) {
            EXPECT_TRUE(std::regex_search(text, std::regex(R"(\n *3 +Macro 3 +MUTEI41\n)")));
            EXPECT_TRUE(std::regex_search(text, std::regex(R"(\n *255 +Macro 255 +MUTEI41\n)")));
        }
    }
}

TEST_F(DQ57xxListsTest, AMacroOfFourCommandLinesIsOneRowWhoseThreeBoxesAreFourLinesHigh) {
    SetMacros({7, 9});
    // Replaces the single command SetMacros gave macro 7. The stored lines are parted by carriage
    // returns, while the drawn text looked up below has line feeds.
    Set("Macro7Contents", "GAINI1-5\rMUTEI21\rFADERO3-10\rMACROX9");
    reports::RDQ57xxMacros list;
    RunList(list);
    // Boxes are keyed by their text and emplace keeps the first of equal texts, so the texts
    // looked up have to be distinct. A missing one makes at() throw, which fails the test.
    std::map<std::string, ReportDrawOp> boxes;
    for (const auto& op : DrawnTexts(list)) boxes.emplace(op.text, op);
    const ReportDrawOp& macro = boxes.at("7");
    const ReportDrawOp& name = boxes.at("Macro 7");
    const ReportDrawOp& command = boxes.at("GAINI1-5\nMUTEI21\nFADERO3-10\nMACROX9");
    // The limit is 647.5: three lines of 185 make 555 and fail, four make 740 and pass.
    EXPECT_GT(command.y2 - command.y1, 3.5 * 185) << "four lines of Arial 8";
    // The number and the name are single lines themselves, yet their boxes must share the top and
    // bottom of the command's box.
    for (const ReportDrawOp* box : {&macro, &name}) {
        EXPECT_DOUBLE_EQ(box->y1, command.y1);
        EXPECT_DOUBLE_EQ(box->y2, command.y2);
    }
    // The next row starts under the tall one, at its own single-line height.
    const ReportDrawOp& next = boxes.at("9");
    // Up to 15 units of gap are allowed between the rows, but no overlap. The height of 270 shows
    // that the tall row's growth does not carry over to the next one.
    EXPECT_GE(next.y1, command.y2);
    EXPECT_LE(next.y1, command.y2 + 15);
    EXPECT_DOUBLE_EQ(next.y2 - next.y1, 270);

    const std::string text = ListPdfText(list, "macro-lines");
    // The second to fourth command lines have nothing but blanks before them, so the number and
    // the name are printed once.
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(7 +Macro 7 +GAINI1-5\n +MUTEI21\n +FADERO3-10\n +MACROX9\n)")))
        << text;
}

TEST_F(DQ57xxListsTest, LogicPinsListEveryPinWithItsCommandsAndUnderlineOnlyTheReversedOnes) {
    Set("LogicInput3Label", "Door");
    Set("LogicInput3Activated", "MACROX3");
    Set("LogicInput3Deactivated", "MACROX2");
    Set("LogicInput3Held", "MACROX1");
    Set("LogicOutput3Label", "Lamp");
    Set("LogicOutput3Activated", "LOGICO3,1");
    Set("LogicOutput3Deactivated", "LOGICO3,0");
    // The character at index pin - 1 is the pin's polarity, with "1" for reversed: "001" marks pin
    // 3. The input text is 24 characters long and the output text 20, one for each pin.
    Set("LogicInputPolarity", "001" + std::string(21, '0'));
    Set("LogicOutputPolarity", "001" + std::string(17, '0'));
    ASSERT_EQ(Text(doc, "LogicInputPolarity"), "001" + std::string(21, '0'));

    reports::RDQ57xxLogicInPins inputs;
    RunList(inputs);
    reports::RDQ57xxLogicOut outputs;
    RunList(outputs);
    // Both lists are checked through their common base class, as only the number of pins differs.
    for (auto [list, pins] : {std::pair<platform::ActiveReport*, int>{&inputs, 24}, {&outputs, 20}}) {
        std::vector<std::string> expected{"Pin"};
        for (const auto& n : Numbers(1, pins)) expected.push_back(n);
        EXPECT_EQ(DrawnAt(*list, 90), expected);
        std::vector<std::string> underlined;
        // The search covers every drawn text and not just the pin column, so it also proves that
        // the label and commands beside pin 3 stay plain.
        for (const auto& op : DrawnTexts(*list))
            if (op.font.Underline) underlined.push_back(op.text);
        EXPECT_EQ(underlined, std::vector<std::string>{"3"});
    }
    const std::string in = ListPdfText(inputs, "logic-in");
    EXPECT_TRUE(std::regex_search(in, std::regex("Pin +Label +Activated Command +Deactivated Command +Held Command")));
    EXPECT_TRUE(std::regex_search(in, std::regex(R"(\n *3 +Door +MACROX3 +MACROX2 +MACROX1\n)"))) << in;
    const std::string out = ListPdfText(outputs, "logic-out");
    // The line break right after the last caption shows that the output list has no held command
    // column.
    EXPECT_TRUE(std::regex_search(out, std::regex("Pin +Label +Activated Command +Deactivated Command\n")));
    EXPECT_TRUE(std::regex_search(out, std::regex(R"(\n *3 +Lamp +LOGICO3,1 +LOGICO3,0\n)"))) << out;

    // A polarity text too short for a pin leaves that pin plain.
    Set("LogicInputPolarity", "1");
    // Only pin 1 has a character in the text now; pins 2 to 24 lie past its end and must print
    // without underline or error.
    reports::RDQ57xxLogicInPins shortText;
    RunList(shortText);
    std::vector<std::string> underlined;
    for (const auto& op : DrawnTexts(shortText))
        if (op.font.Underline) underlined.push_back(op.text);
    EXPECT_EQ(underlined, std::vector<std::string>{"1"});
}

TEST_F(DQ57xxListsTest, AGroupPrintsOneRowPerCombinationOfItsPinsAndTheNoteOnlyWithoutGroups) {
    // Group 0 gets no pin and prints nothing. Group 1 has three pins, so 2 x 2 x 2 = 8 rows, and
    // the command of value 5 belongs on the row with pattern 101.
    Set("LogicGroup1Label", "Doors");
    Set("LogicGroup1Value5Command", "MACROX5");
    SetGroups({Pins({}), Pins({2, 7, 9})});
    reports::RDQ57xxLogicInGroups list;
    RunList(list);
    EXPECT_EQ(DrawnAt(list, 4860), (std::vector<std::string>{"PinPattern", "000", "001", "010", "011", "100", "101",
                                                             "110", "111"}));
    // The group number and its pins are repeated on each of the eight rows, not just on the first.
    EXPECT_EQ(DrawnAt(list, 90), (std::vector<std::string>{"Group", "1", "1", "1", "1", "1", "1", "1", "1"}));
    EXPECT_EQ(DrawnAt(list, 2970), (std::vector<std::string>{"Pins Used", "2, 7, 9", "2, 7, 9", "2, 7, 9", "2, 7, 9",
                                                             "2, 7, 9", "2, 7, 9", "2, 7, 9", "2, 7, 9"}));
    EXPECT_EQ(FindPageText(list, "No groups are defined.").Page, -1);
    const std::string text = ListPdfText(list, "groups");
    EXPECT_TRUE(std::regex_search(text, std::regex("Group +Label +Pins Used +PinPattern +Activated Command")));
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(\n *1 +Doors +2, 7, 9 +101 +MACROX5\n)"))) << text;

    // No group selects an input: the captions and the note, no row.
    SetGroups({});
    // The note starts at the same left edge as the group column, which is why it appears among
    // that column's texts.
    reports::RDQ57xxLogicInGroups none;
    RunList(none);
    EXPECT_EQ(DrawnAt(none, 90), (std::vector<std::string>{"Group", "No groups are defined."}));
    EXPECT_NE(FindPageText(none, "No groups are defined.").Page, -1);
}

TEST_F(DQ57xxListsTest, AGroupOfMoreThanFivePinsIsLeftOutAndTheGroupsAfterItStillPrint) {
    // Groups 0 and 3 have six and seven pins and are left out. Group 1 has one pin and gives 2
    // rows; group 2 has five, the most that still print, and gives 32.
    SetGroups({Pins({1, 2, 3, 4, 5, 6}), Pins({8}), Pins({10, 11, 12, 13, 14}), Pins({1, 2, 3, 4, 5, 6, 7})});
    reports::RDQ57xxLogicInGroups list;
    RunList(list);
    const auto groups = DrawnAt(list, 90);
    // The second caption falls between the groups: the 32 rows of group 2 stand under a caption of
    // their own.
    std::vector<std::string> expected{"Group", "1", "1", "Group"};
    for (int i = 0; i < 32; ++i) expected.push_back("2");
    EXPECT_EQ(groups, expected);
    const auto patterns = DrawnAt(list, 4860);
    ASSERT_FALSE(patterns.empty());
    // The last of the 32 rows is value 31, five ones in binary, so the group was printed to its
    // end.
    EXPECT_EQ(patterns.back(), "11111");
    EXPECT_EQ(FindPageText(list, "No groups are defined.").Page, -1);
}

// The function is static, so this test needs neither the fixture nor a document.
TEST(RDQ57xxLogicInGroups, ConvertDecToBaseNGivesTheDigitsOfTheAbsoluteValueInBases2To36) {
    struct Case {
        double Number;
        std::uint8_t Base;
        const char* Digits;
    };
    // The cases sit on the edges: -5 is converted as 5, giving 101; 35 is the highest single digit
    // in base 36 and 36 the first number with two; bases 0, 1 and 37 give an empty text instead of
    // an error.
    for (const Case& c : {Case{255, 16, "FF"}, Case{-5, 2, "101"}, Case{0, 2, "0"}, Case{35, 36, "Z"},
                          Case{36, 36, "10"}, Case{7, 2, "111"}, Case{5, 1, ""}, Case{5, 37, ""}, Case{5, 0, ""}})
        EXPECT_EQ(reports::RDQ57xxLogicInGroups::ConvertDecToBaseN(c.Number, c.Base), c.Digits)
            << c.Number << " in " << int(c.Base);
    // The failure line is reached only if nothing was thrown. The error must also carry the
    // function's name as its source.
    try {
        reports::RDQ57xxLogicInGroups::ConvertDecToBaseN(std::numeric_limits<double>::infinity(), 2);
        ADD_FAILURE() << "an endless number has no digits";
    } catch (const vb::VBError& e) {
        EXPECT_EQ(e.Source, "ConvertDecToBaseN");
    }
}

TEST_F(DQ57xxListsTest, TheDeviceReportPrintsEachListUnderItsHeadingOnEveryModel) {
    struct Row {
        const char* ClassName;
        devsim::Model Sim;
        const char* Address;
        const char* Kind;
    };
    for (const Row& r : {Row{"CDQ5790", devsim::Model::DQ5790, "F00", "lists-dq5790"},
                         Row{"CDQ5705", devsim::Model::DQ5705, "T00", "lists-dq5705"}}) {
        SCOPED_TRACE(r.Kind);
        // A local device joins the fixture's chain, so its settings go through its own store; Set
        // would change the fixture's document.
        DocumentRef device = NewDevice(chain, r.ClassName, r.Address);
        LoadProfile(device, r.Sim);
        auto& store = *device->AttributeStore();
        store.SetDeviceValue("Macro4Contents", vb::Variant("GAINI1-5\rMUTEI21"));
        store.SetDeviceValue("Macro4Label", vb::Variant("Night"));
        // Clearing groups 1 to 3 leaves group 0 as the only one that can print, which the count of
        // a single "PinPattern" caption below relies on.
        for (int g = 1; g <= 3; ++g)
            store.SetDeviceValue("LogicGroup" + std::to_string(g) + "Select", vb::Variant(std::string(24, '0')));
        store.SetDeviceValue("LogicGroup0Select", vb::Variant(Pins({1, 2})));
        store.SetDeviceValue("LogicGroup0Label", vb::Variant("Lights"));
        reports::RDQ57xxMain report;
        report.SetDocument(device);
        report.Run();
        const fs::path pdf = temp.Root() / (std::string(r.Kind) + ".pdf");
        ASSERT_TRUE(report.ExportPDF(pdf.string()));
        const std::string text = PdfText(pdf);
        // Headings and the lists' captions in the layout's order.
        std::size_t at = 0;
        for (const char* t : {"Logic Input", "Pin", "Held Command", "PinPattern", "Logic Output", "Pin",
                              "Deactivated Command", "Macros", "Macro", "Command", "Presets", "Factory Preset",
                              "User Preset"}) {
            const std::size_t next = text.find(t, at);
            ASSERT_NE(next, std::string::npos) << t << " after " << at;
            at = next + 1;
        }
        EXPECT_TRUE(std::regex_search(text, std::regex(R"(\n *4 +Night +GAINI1-5\n +MUTEI21\n)")));
        // Two pins give four rows, 00 to 11; this looks for the last of them.
        EXPECT_TRUE(std::regex_search(text, std::regex(R"(\n *0 +Lights +1, 2 +11\b)")));
        EXPECT_EQ(Count(text, "PinPattern"), 1);
        EXPECT_EQ(text.find("No groups are defined."), std::string::npos);

        const std::string prefix = std::string(MW_BUILD_DIR "/screenshots/report-") + r.Kind;
        fs::create_directories(MW_BUILD_DIR "/screenshots");
        RunProcess("pdftoppm", {"-png", "-r", "60", pdf.string(), prefix}, mwtest::kProcessLimitMs);
        // pdftoppm pads page numbers to the width of the last one, so the first picture ends in
        // "-1" up to nine pages and in "-01" from ten on.
        EXPECT_TRUE(fs::exists(prefix + "-" + std::string(report.Pages().Count() >= 10 ? "01" : "1") + ".png"));
        // Each pass hands its document back to the factory before the next model's device is
        // created.
        factory->DestroyDocument(device);
    }
}

} // namespace
} // namespace mwtest
