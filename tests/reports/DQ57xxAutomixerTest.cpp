// The automixer and gating tables of the six-model line: one gating row per microphone input and a row per
// automixer the model has, the texts of modes and assignments set in the simulated device, odd values
// printing an empty cell while the rest prints, the tables run on a model without microphones, and the
// section's pages pictured and checked for tidiness.

#include "DQ57xxSectionFixture.h"
#include "reports/RDQ57xxAutomixerGlobal.h"
#include "reports/RDQ57xxGating.h"

namespace mwtest {
namespace {

// The layout's left edges of the automixer row and of the gating table.
constexpr int kMixerRowCaption = 90, kMaxNom = 1440, kLastMicMode = 2250, kChairman = 3330, kAttenuation = 5130;
// The left edge is in the layout's own units, as are the others here. It is the key under which a
// drawn row holds its cell, so a column moved in the layout has to move here too.
constexpr int kRefEnable = 7920;
// The gating table starts at the same left edge, 90, as the automixer table, so a cell's left edge
// tells a column only within one table.
constexpr int kGateNumber = 90, kGateAssign = 2250, kGateControl = 3330, kGateThresholdType = 4500;

// Picks the automixer rows by their caption text, not by position, so the column captions and the
// global parameters in the same report drop out. The drawing order is kept: index 0 is automixer 1
// and index 1, where there is one, automixer 2.
std::vector<DrawnCellRow> AutomixerRows(const platform::ActiveReport& report) {
    std::vector<DrawnCellRow> rows;
    // The reference is not const because a matching row is moved into the result instead of being
    // copied.
    for (auto& row : DrawnCellRows(report))
        if (row.At(kMixerRowCaption) == "Automixer 1" || row.At(kMixerRowCaption) == "Automixer 2")
            rows.push_back(std::move(row));
    return rows;
}

// A row counts when it has a cell at the number column and that cell is not the caption "#". The
// presence of the cell is asked first, so a row without a number column is left out and not taken
// for an input with an empty number.
std::vector<DrawnCellRow> GatingRows(const platform::ActiveReport& report) {
    std::vector<DrawnCellRow> rows;
    for (auto& row : DrawnCellRows(report))
        if (row.Cells.count(kGateNumber) && row.At(kGateNumber) != "#") rows.push_back(std::move(row));
    return rows;
}

class DQ57xxAutomixerTest : public DQ57xxSectionFixture {};

// Runs both tables on four of the models and compares the complete lists, so a surplus row, a
// lacking one and a wrong order all fail.
TEST_F(DQ57xxAutomixerTest, AGatingRowPerMicrophoneInputAndARowPerAutomixerTheModelHas) {
    struct Expected {
        // An index into kSectionModels, so the expectations depend on the order of that table.
        std::size_t Model;
        std::vector<std::string> Gates, Mixers;
    };
    for (const Expected& e : {Expected{0, {"1", "2", "3", "4", "5", "6", "7", "8"}, {"Automixer 1", "Automixer 2"}},
                              Expected{1, {"1", "2", "3", "4"}, {"Automixer 1", "Automixer 2"}},
                              Expected{3, {"1"}, {"Automixer 1"}}, Expected{4, {"1"}, {"Automixer 1"}}}) {
        const DQ57xxSectionModel& m = kSectionModels[e.Model];
        SCOPED_TRACE(m.Model);
        DocumentRef doc = Model(m);
        std::vector<std::string> gates, mixers;
        for (const auto& row : GatingRows(*RunAlone<reports::RDQ57xxGating>(doc))) gates.push_back(row.At(kGateNumber));
        // This report is kept in a variable, unlike the gating report above, because its section
        // and its fields are asked again after its rows were read.
        const auto global = RunAlone<reports::RDQ57xxAutomixerGlobal>(doc);
        for (const auto& row : AutomixerRows(*global)) mixers.push_back(row.At(kMixerRowCaption));
        EXPECT_EQ(gates, e.Gates);
        EXPECT_EQ(mixers, e.Mixers);
        // One microphone: automixer 2's cells are hidden and its fields never exist.
        const bool two = e.Mixers.size() == 2;
        EXPECT_EQ(global->Section("Detail").Find("txtMaxNOM2")->Visible, two);
        // Both directions are checked: with two automixers the field must hold a value, with one
        // it must be empty. A hidden cell alone would not show whether the value had still been
        // fetched.
        EXPECT_EQ(global->Field("MaxNOM2").IsEmpty(), !two);
        // Pages count from 0 here and a text that is not found gives -1, so this also proves that
        // the caption was printed.
        EXPECT_EQ(FindPageText(*global, "Global Parameters").Page, 0);
        // The document goes before the next model's is made. The checks above are EXPECTs, which
        // do not leave the loop, so a failed one still gets here.
        factory->DestroyDocument(doc);
    }
}

// Works in two passes over one document: valid automixer modes and odd gating values first, then
// odd automixer values, and last the device report, which sees the state after both.
TEST_F(DQ57xxAutomixerTest, ModesAndAssignmentsPrintTheirTextsAndAnOddValueAnEmptyCellWhileTheRestPrints) {
    // Mode 1 takes its microphone from a second setting: AMLMM1 at 1 with AMLMN1 at 4 has to print
    // "Default to 4". The attenuation 15 is stored without a sign and prints as "-15", while 0
    // prints as plain "0".
    DocumentRef doc = Model(kSectionModels[0], Settings({{"AMLMM1", "1"},
                                                        {"AMLMN1", "4"},
                                                        {"AMOFFAT1", "15"},
                                                        {"AMCHAIR1", "1"},
                                                        {"AMLMM2", "2"},
                                                        {"AMOFFAT2", "0"},
                                                        {"AMASGN1", "2"},
                                                        {"AMGATEC1", "2"},
                                                        {"AMAUTO1", "1"},
                                                        {"AMASGN2", "0"},
                                                        {"AMGATEC2", "1"},
                                                        {"AMAUTO2", "0"},
                                                        {"AMASGN3", "1"},
                                                        {"AMGATEC3", "0"},
                                                        {"AMGATEC4", "5"}}));
    // What the device would refuse, stored as replies would store it.
    StoreOdd(doc, "Input5AutoMixerAssign", vb::Variant(3.0));
    // Neither a number nor a truth value, so there is no choice between "Adaptive" and "Manual"
    // and the cell has to stay empty.
    StoreOdd(doc, "Input6AutoMixerAuto", vb::Variant("perhaps"));
    StoreOdd(doc, "Input7AutoMixerAssign", vb::Variant("two"));

    // The rows hold the texts as drawn, so the automixer values stored further down do not change
    // them. That is why the valid modes have to be read before the odd ones are stored.
    const auto mixers = AutomixerRows(*RunAlone<reports::RDQ57xxAutomixerGlobal>(doc));
    const auto gates = GatingRows(*RunAlone<reports::RDQ57xxGating>(doc));
    // The sizes are asserted because the cells below are picked by index, which would run past the
    // end of a shorter table.
    ASSERT_EQ(mixers.size(), 2u);
    ASSERT_EQ(gates.size(), 8u);
    // Then a mode outside the list, an odd attenuation, and mode 0.
    StoreOdd(doc, "AutoMixer1LastMicMode", vb::Variant(5.0));
    StoreOdd(doc, "AutoMixer1OffAtten", vb::Variant("deep"));
    // Mode 0 belongs to the list and prints "Off", in contrast to mode 5 of automixer 1, which
    // prints nothing.
    StoreOdd(doc, "AutoMixer2LastMicMode", vb::Variant(0.0));
    const auto odd = AutomixerRows(*RunAlone<reports::RDQ57xxAutomixerGlobal>(doc));
    ASSERT_EQ(odd.size(), 2u);
    struct Cell {
        // A reference, so the three tables must outlive the list of cells; they are locals of the
        // test and do.
        const std::vector<DrawnCellRow>& Table;
        std::size_t Row;
        int Left;
        std::string Text;
    };
    // Rows count from 0, so row 3 of the gating table is input 4 with its control value 5, and
    // rows 4 to 6 are inputs 5 to 7 with the values stored as odd. The lefts 450 and 9270 are the
    // label and the priority, read to show that such a row still prints its other cells.
    for (const Cell& c :
         {Cell{mixers, 0, kLastMicMode, "Default to 4"}, Cell{mixers, 0, kAttenuation, "-15"},
          Cell{mixers, 0, kChairman, "On"}, Cell{mixers, 1, kLastMicMode, "Last Open"},
          Cell{mixers, 1, kAttenuation, "0"}, Cell{gates, 0, kGateAssign, "Mixer 2"},
          Cell{gates, 0, kGateControl, "Force Off"}, Cell{gates, 0, kGateThresholdType, "Adaptive"},
          Cell{gates, 1, kGateAssign, "None"}, Cell{gates, 1, kGateControl, "Force On"},
          Cell{gates, 1, kGateThresholdType, "Manual"}, Cell{gates, 2, kGateAssign, "Mixer 1"},
          Cell{gates, 2, kGateControl, "Auto"},
          // Values outside their lists, and odd ones, write no text; the rest of their rows prints.
          Cell{gates, 3, kGateControl, ""}, Cell{gates, 4, kGateAssign, ""}, Cell{gates, 5, kGateThresholdType, ""},
          Cell{gates, 6, kGateAssign, ""}, Cell{gates, 5, 450, Text(doc, "Input6Label")},
          Cell{gates, 6, 9270, Text(doc, "Input7AutoMixerPriority")}, Cell{odd, 0, kLastMicMode, ""},
          Cell{odd, 0, kAttenuation, ""}, Cell{odd, 0, kMaxNom, Text(doc, "AutoMixer1NOM")},
          Cell{odd, 1, kLastMicMode, "Off"}})
        EXPECT_EQ(c.Table[c.Row].At(c.Left), c.Text) << c.Table[c.Row].At(90) << " at " << c.Left;

    // In the device report: the captions on their lines, a row's cells in order on one line.
    RunDeviceReport(doc, "automixer-values");
    EXPECT_TRUE(std::regex_search(pdfText, OnOneLine({"Automixer Settings", "Max NOM", "Last Mic Mode", "Chairman",
                                                      "Chairman Input", "Attenuation", "Bus Mixer ID", "Global NOM",
                                                      "Ref. Enable", "Ref. Bias"})))
        << pdfText;
    // The document now holds the second pass's values, hence "Off" and not the "Last Open" of the
    // first. The chairman and reference texts were not set by this test, so they are taken from
    // the row drawn alone.
    EXPECT_TRUE(std::regex_search(pdfText, OnOneLine({"Automixer 2", Text(doc, "AutoMixer2NOM"), "Off",
                                                      odd[1].At(kChairman), Text(doc, "AutoMixer2ChairmanMic"), "0",
                                                      Text(doc, "AutoMixer2Bus"), Text(doc, "AutoMixer2BusNOM"),
                                                      odd[1].At(kRefEnable), Text(doc, "AutoMixer2ReferenceBias")})));
    EXPECT_TRUE(std::regex_search(pdfText, OnOneLine({"Hold Time", "Decay", "Camera Thresh"})));
    EXPECT_TRUE(std::regex_search(pdfText, OnOneLine({Text(doc, "AutoMixerHold"), Text(doc, "AutoMixerDecay"),
                                                      Text(doc, "AutoMixerCameraGateThreshold")})));
    EXPECT_TRUE(std::regex_search(pdfText, OnOneLine({"#", "Inputs", "Automixer", "Gating", "Thresh. Type",
                                                      "Adaptive Thresh.", "Manual Thresh.", "Gate Priority"})));
    // Input 1 has all three of its choices set above, so their texts are written out; its label,
    // ratio, threshold and priority are whatever the profile gave the document.
    EXPECT_TRUE(std::regex_search(pdfText, OnOneLine({"1", Text(doc, "Input1Label"), "Mixer 2", "Force Off", "Adaptive",
                                                      Text(doc, "Input1AutoMixerGateRatio"),
                                                      Text(doc, "Input1AutoMixerGateThreshold"),
                                                      Text(doc, "Input1AutoMixerPriority")})));
}

// The two tables differ when there is nothing to list: gating has a record for each input and so
// draws none, while the automixer table still draws one record.
TEST_F(DQ57xxAutomixerTest, RunAloneOnAModelWithoutMicrophonesTheyPrintNoRowAndOneRecordOfAbsentKeys) {
    DocumentRef doc = Model(kSectionModels[5]);
    EXPECT_TRUE(GatingRows(*RunAlone<reports::RDQ57xxGating>(doc)).empty());
    const auto mixers = AutomixerRows(*RunAlone<reports::RDQ57xxAutomixerGlobal>(doc));
    ASSERT_EQ(mixers.size(), 1u);
    // A lacking number leaves an empty cell, but a lacking mode or switch reads as "Off" and a
    // lacking attenuation as "0" without a minus sign.
    EXPECT_EQ(mixers[0].At(kMaxNom), "");
    EXPECT_EQ(mixers[0].At(kLastMicMode), "Off");
    EXPECT_EQ(mixers[0].At(kChairman), "Off");
    EXPECT_EQ(mixers[0].At(kAttenuation), "0");
}

TEST_F(DQ57xxAutomixerTest, TheSectionsPagesArePicturedAndTidyOnEveryModelWithMicrophones) {
    for (const DQ57xxSectionModel& m : kSectionModels) {
        SCOPED_TRACE(m.Model);
        DocumentRef doc = Model(m);
        const auto report = RunDeviceReport(doc, std::string("automixer-") + m.Kind);
        // The cast is to a reference, so a document of another kind throws here instead of giving
        // a null pointer.
        const bool mics = dynamic_cast<IDQ57xx&>(*doc).Signals(0x21)->Count() > 0;
        // An equality of two truths: the heading must be there with microphones and must be absent
        // without them.
        EXPECT_EQ(FindPageText(*report, "Automixers / Gating").Page != -1, mics);
        // Pictures are taken only where the section exists, since its heading is what the pages
        // are found by.
        if (mics) PictureSections(*report, std::string("automixer-") + m.Kind, {{"Automixers / Gating", "DQ Bus"}});
        factory->DestroyDocument(doc);
    }
}

} // namespace
} // namespace mwtest
