// The input and output channel tables and the signal generator of the six-model line: each model's rows in
// signal order, the texts of stored values set in the simulated device, odd values printing an empty cell
// while the rest prints, keys a model lacks, the tables in the device report (the DQ5705's line inputs where
// the microphone table would stand), a user preset's section printing the preset's values, and the pictures.

#include "framework/CDataSource.h"

#include "DQ57xxSectionFixture.h"
#include "reports/RDQ57xxAutomixerGlobal.h"
#include "reports/RDQ57xxGating.h"
#include "reports/RDQ57xxInputFilters.h"
#include "reports/RDQ57xxLineInputs.h"
#include "reports/RDQ57xxMicInputs.h"
#include "reports/RDQ57xxOutputs.h"
#include "reports/RDQ57xxSigGenInput.h"
#include "reports/ReportValueText.h"

namespace mwtest {
namespace {

// The layout's left edges of the columns the checks read.
constexpr int kChannelNumber = 90;
// These edges belong to the microphone table alone; the same number can be another column
// elsewhere, such as 3600, which is "Mic/Line" here and the ORB mode in the two tables below.
constexpr int kMicGain = 2160, kMicMute = 3150, kMicLine = 3600, kMicRef = 5670, kMicSuppression = 6210;
constexpr int kLineOrbMode = 3600;
constexpr int kOutputOrbMode = 3600, kOutputNom = 4500, kOutputDelay = 6750;

// The value rows of a table run alone: every row with a cell in the "#" column but the caption row.
std::vector<DrawnCellRow> ChannelRows(const platform::ActiveReport& report) {
    // Inputs and outputs share this reader because their tables all keep the channel's number or
    // letter at the same left edge.
    std::vector<DrawnCellRow> rows;
    for (auto& row : DrawnCellRows(report))
        if (row.Cells.count(kChannelNumber) && row.At(kChannelNumber) != "#") rows.push_back(std::move(row));
    return rows;
}

// Takes one column from top to bottom, with one text for each row, so an empty cell keeps its
// place in the comparison.
std::vector<std::string> Column(const std::vector<DrawnCellRow>& rows, int left) {
    std::vector<std::string> texts;
    for (const auto& row : rows) texts.push_back(row.At(left));
    return texts;
}

using Titles = std::vector<std::string>;

class DQ57xxChannelsTest : public DQ57xxSectionFixture {};

TEST_F(DQ57xxChannelsTest, EachModelPrintsItsChannelsInSignalOrderAndADashWhereAChannelHasNoORBMode) {
    struct Expected {
        Titles Mics, Lines, Outputs;
    };
    // One entry for each model, in the order of kSectionModels, which the loop relies on as it
    // uses one index for both. A model added there needs its entry here. "L" stands among the
    // outputs of two models but not among their line inputs.
    const Expected expected[] = {
        {{"1", "2", "3", "4", "5", "6", "7", "8"}, {"A", "B", "C", "D"},
         {"1", "2", "3", "4", "5", "6", "7", "8", "A", "B", "C", "D"}},
        {{"1", "2", "3", "4"}, {"A", "B", "C", "D", "T"}, {"1", "2", "3", "4", "A", "B", "C", "D", "T", "L"}},
        {{"1", "2", "3", "4"}, {"A", "B", "C", "D", "T"}, {"1", "2", "3", "4", "A", "B", "C", "D", "T", "L"}},
        {{"1"}, {"A", "B", "T"}, {"1", "A", "B", "T"}},
        {{"1"}, {"A", "B"}, {"1", "A", "B"}},
        {{}, {"T"}, {"T"}},
    };
    for (std::size_t i = 0; i < std::size(kSectionModels); ++i) {
        const DQ57xxSectionModel& m = kSectionModels[i];
        SCOPED_TRACE(m.Model);
        DocumentRef doc = Model(m);
        const auto mics = ChannelRows(*RunAlone<reports::RDQ57xxMicInputs>(doc));
        const auto lines = ChannelRows(*RunAlone<reports::RDQ57xxLineInputs>(doc));
        const auto outputs = ChannelRows(*RunAlone<reports::RDQ57xxOutputs>(doc));
        EXPECT_EQ(Column(mics, kChannelNumber), expected[i].Mics);
        EXPECT_EQ(Column(lines, kChannelNumber), expected[i].Lines);
        EXPECT_EQ(Column(outputs, kChannelNumber), expected[i].Outputs);
        // The tables are walked by pointer so that the address can tell below which one is at hand
        // and which ORB column to read.
        for (const auto* rows : {&lines, &outputs})
            for (const auto& row : *rows) {
                const std::string title = row.At(kChannelNumber);
                const std::string orb = row.At(rows == &lines ? kLineOrbMode : kOutputOrbMode);
                // The dash depends on the channel's letter and not on a stored value. For the
                // other channels either text will do, since this test sets no ORB mode and checks
                // just that one of the two is printed.
                if (title == "T" || title == "L") {
                    EXPECT_EQ(orb, "-") << title;
                } else {
                    EXPECT_TRUE(orb == "On" || orb == "Off") << title << ": " << orb;
                }
            }
        // Only the models with microphone inputs hold "NOMAttenuation"; without it the cell reads Off.
        if (expected[i].Mics.empty()) {
            // The model without microphones has the single output "T", hence a list of one.
            EXPECT_EQ(Column(outputs, kOutputNom), Titles{"Off"});
        }
        // Each model's document is let go before the next one is made, as the loop needs no more
        // than one at a time.
        factory->DestroyDocument(doc);
    }
}

TEST_F(DQ57xxChannelsTest, StoredValuesPrintTheirTextsAndAnOddValueAnEmptyCellWhileTheRestPrints) {
    // Delays are stored in tenths: 125 prints as "12.5", 5 as "0.5" and 0 as "0". MIC4 at 7 tests
    // that a number other than 0 reads as "Mic", while the reference 5 of input 3 is a number
    // outside its list and prints nothing.
    DocumentRef doc = Model(kSectionModels[0], Settings({{"LABELI1,", "Lectern"},
                                                        {"GAINI1", "-3"},
                                                        {"MUTEI1", "1"},
                                                        {"MIC1", "1"},
                                                        {"AECMODE1", "4"},
                                                        {"REFASGN1", "3"},
                                                        {"AECMODE2", "1"},
                                                        {"REFASGN2", "2"},
                                                        {"MIC3", "0"},
                                                        {"REFASGN3", "5"},
                                                        {"MIC4", "7"},
                                                        {"DELAYO1", "125"},
                                                        {"DELAYO2", "5"},
                                                        {"DELAYO3", "0"},
                                                        {"SGTYPE", "1"},
                                                        {"SGMUTE", "0"}}));
    // What the device would refuse, stored as replies would store it.
    StoreOdd(doc, "Input5Mute", vb::Variant("maybe"));
    StoreOdd(doc, "Input6Mic", vb::Variant("x"));
    // Suppression knows 1 to 4, so 7 is a proper number with no text to go with it.
    StoreOdd(doc, "Input7AECMode", vb::Variant(7.0));
    // Beyond the range of a 16-bit integer, which ends at 32767. A narrow conversion on the way to
    // the text must not stop the run; the cell has to stay empty as for 7.
    StoreOdd(doc, "Input8AECMode", vb::Variant(70000.0));
    StoreOdd(doc, "OutputADelay", vb::Variant("fast"));

    // Read after the odd values were stored, so one run shows both the valid rows and the odd
    // ones.
    const auto mics = ChannelRows(*RunAlone<reports::RDQ57xxMicInputs>(doc));
    const auto outputs = ChannelRows(*RunAlone<reports::RDQ57xxOutputs>(doc));
    // The cells below are picked by row index, so a short table has to stop the test here.
    ASSERT_EQ(mics.size(), 8u);
    ASSERT_EQ(outputs.size(), 12u);
    struct Cell {
        // Held by reference, so mics and outputs have to stay alive and unchanged while the list
        // is walked.
        const std::vector<DrawnCellRow>& Table;
        std::size_t Row;
        int Left;
        std::string Text;
    };
    // Rows count from 0: row 4 of the microphones is input 5, and row 8 of the outputs is "A",
    // which follows the eight numbered ones. The labels stand at 360 in the one table and at 450
    // in the other. Input 5's "Mic/Line" was not set here, so its text is worked out from the
    // document.
    for (const Cell& c : {Cell{mics, 0, 360, "Lectern"}, Cell{mics, 0, kMicGain, "-3"}, Cell{mics, 0, kMicMute, "On"},
                          Cell{mics, 0, kMicLine, "Mic"}, Cell{mics, 0, kMicRef, "Bus"},
                          Cell{mics, 0, kMicSuppression, "Yikes!"}, Cell{mics, 1, kMicSuppression, "None"},
                          Cell{mics, 1, kMicRef, "R2"}, Cell{mics, 2, kMicLine, "Line"},
                          // A reference outside 1 to 3 and a suppression outside 1 to 4 write no text.
                          Cell{mics, 2, kMicRef, ""}, Cell{mics, 3, kMicLine, "Mic"}, Cell{mics, 4, kMicMute, ""},
                          Cell{mics, 5, kMicLine, ""}, Cell{mics, 6, kMicSuppression, ""},
                          Cell{mics, 7, kMicSuppression, ""},
                          // The rest of a row with an odd value prints.
                          Cell{mics, 4, kChannelNumber, "5"},
                          Cell{mics, 4, kMicLine, Text(doc, "Input5Mic") == "0" ? "Line" : "Mic"},
                          Cell{outputs, 0, kOutputDelay, "12.5"}, Cell{outputs, 1, kOutputDelay, "0.5"},
                          Cell{outputs, 2, kOutputDelay, "0"}, Cell{outputs, 8, kOutputDelay, ""},
                          Cell{outputs, 8, 450, Text(doc, "OutputALabel")}})
        EXPECT_EQ(c.Table[c.Row].At(c.Left), c.Text) << c.Table[c.Row].At(kChannelNumber) << " at " << c.Left;

    // The generator's table has no "#" column, and its label stands at 90 instead, so the rows are
    // taken unfiltered: index 0 is the captions and index 1 the values.
    const auto generator = DrawnCellRows(*RunAlone<reports::RDQ57xxSigGenInput>(doc, false));
    ASSERT_EQ(generator.size(), 2u) << "the captions and exactly one row";
    EXPECT_EQ(generator[1].At(90), Text(doc, "SignalGeneratorLabel"));
    EXPECT_EQ(generator[1].At(3150), "Off");
    EXPECT_EQ(generator[1].At(3690), "Pink");

    // In the device report: the captions on their lines, a row's cells in order on one line.
    RunDeviceReport(doc, "channels-values");
    // The group captions stand on a line of their own above the column captions, which is why
    // "Enable" can occur twice in the next pattern without saying of what.
    EXPECT_TRUE(std::regex_search(pdfText, OnOneLine({"AEC", "AGC", "NC"}))) << pdfText;
    EXPECT_TRUE(std::regex_search(pdfText, OnOneLine({"#", "Mic Inputs", "Gain", "Fader", "Mute", "Mic/Line",
                                                      "Phan.", "Enable", "Ref.", "Suppress.", "Enable", "Max",
                                                      "Min", "Rate", "Enable", "Level"})))
        << pdfText.substr(0, 3000);
    // Values this test set are written out, numbers left to the profile come from the document,
    // and the switches among them come from the row drawn alone. The device report therefore has
    // to agree with the table run by itself.
    EXPECT_TRUE(std::regex_search(
        pdfText, OnOneLine({"1", "Lectern", "-3", Text(doc, "Input1Fader"), "On", "Mic", vb::CStr(mics[0].At(4410)),
                            mics[0].At(4950), "Bus", "Yikes!", mics[0].At(7110), Text(doc, "Input1AGCMax"),
                            Text(doc, "Input1AGCMin"), Text(doc, "Input1AGCRate"), mics[0].At(9270),
                            Text(doc, "Input1NoiseLevel")})));
    // One pattern covers two tables: the generator stands to the right of the line inputs, so
    // their captions come out of the PDF as a single line.
    EXPECT_TRUE(std::regex_search(pdfText, OnOneLine({"#", "Line Inputs", "Gain", "Fader", "Mute", "ORB Mode",
                                                      "Signal Generator", "Gain", "Mute", "Noise Type"})));
    EXPECT_TRUE(std::regex_search(pdfText, OnOneLine({"#", "Line Outputs", "Gain", "Mute", "ORB Mode", "NOM Enable",
                                                      "Delay Enable", "Delay"})));
    // Output 1 carries the delay of 125 tenths set above, and its other cells are compared with
    // the document or the table run alone.
    EXPECT_TRUE(std::regex_search(pdfText, OnOneLine({"1", Text(doc, "Output1Label"), Text(doc, "Output1Gain"),
                                                      outputs[0].At(3060), outputs[0].At(kOutputOrbMode),
                                                      outputs[0].At(kOutputNom), outputs[0].At(5580), "12.5"})));
}

// Separates the two things a table reads: the device says which channels there are, the data
// source holds their values. Here the first is real and the second has no keys.
TEST_F(DQ57xxChannelsTest, KeysTheDataSourceLacksPrintOffZeroOrAnEmptyCell) {
    DocumentRef doc = Model(kSectionModels[0]);
    auto empty = std::make_shared<CDataSource>();
    // Takes the report as its owner and returns the rows it read, so the report itself is gone
    // when the rows are checked. The parameter is generic so that both channel tables can go
    // through it.
    auto run = [&](auto report) {
        report->DataSource = empty;
        report->Device = dynamic_cast<IDQ57xx*>(doc.get());
        report->Run();
        return ChannelRows(*report);
    };
    const auto outputs = run(std::make_unique<reports::RDQ57xxOutputs>());
    // Twelve rows in spite of the empty source show that the row count comes from the device.
    ASSERT_EQ(outputs.size(), 12u);
    // The whole map is compared, so a cell too many fails as well as a wrong text. "1" comes from
    // the channel itself. Lacking texts and gains are empty, switches read "Off" and the delay
    // "0".
    const std::map<int, std::string> blank{{90, "1"},   {450, ""},   {2520, ""},  {3060, "Off"},
                                           {3600, "Off"}, {4500, "Off"}, {5580, "Off"}, {6750, "0"}};
    EXPECT_EQ(outputs[0].Cells, blank);
    const auto mics = run(std::make_unique<reports::RDQ57xxMicInputs>());
    ASSERT_EQ(mics.size(), 8u);
    // A lacking choice reads like 0, which is "Line" here. For the reference and the suppression 0
    // is outside the list, so those cells stay empty.
    EXPECT_EQ(mics[0].At(kMicLine), "Line");
    EXPECT_EQ(mics[0].At(kMicRef), "");
    EXPECT_EQ(mics[0].At(kMicSuppression), "");
    // This table lists no channels, so it is given a data source and no device.
    reports::RDQ57xxSigGenInput generator;
    generator.DataSource = empty;
    generator.Run();
    const auto rows = DrawnCellRows(generator);
    ASSERT_EQ(rows.size(), 2u);
    // A lacking noise type prints "White", unlike the "Pink" of type 1.
    EXPECT_EQ(rows[1].Cells, (std::map<int, std::string>{{90, ""}, {2610, ""}, {3150, "Off"}, {3690, "White"}}));
}

TEST_F(DQ57xxChannelsTest, TheTablesCaptionsAreBoldOnGreyAndTheirValuesRegularOnWhite) {
    // The two settings make sure that the texts looked for exist: "Lectern" among the microphones
    // and "Parametric", from the filter type 1, among the filters.
    DocumentRef doc = Model(kSectionModels[0], Settings({{"LABELI1,", "Lectern"}, {"PEQIT1,1,", "1"}}));
    const auto mics = RunAlone<reports::RDQ57xxMicInputs>(doc);
    const auto filters = RunAlone<reports::RDQ57xxInputFilters>(doc);
    const auto automixers = RunAlone<reports::RDQ57xxAutomixerGlobal>(doc);
    const auto gating = RunAlone<reports::RDQ57xxGating>(doc);
    const auto generator = RunAlone<reports::RDQ57xxSigGenInput>(doc, false);
    struct Look {
        // A reference, so the reports are kept in variables above; a report run inside the list
        // would leave nothing to look at in the loop.
        const platform::ActiveReport& Report;
        std::string Text, Drawn;
        double Size;  // the layout's; a margin's worth smaller where the text needs it to fit its cell
    };
    for (const Look& l : {Look{*mics, "Mic Inputs", "Arial bold on E0E0E0", 8.5},
                          Look{*mics, "AEC", "Arial bold on E0E0E0", 8.5},
                          Look{*mics, "Lectern", "Arial on FFFFFF", 8},
                          Look{*generator, "Noise Type", "Arial bold on E0E0E0", 8.5},
                          Look{*filters, "Input 1", "Arial bold on E0E0E0", 8.5},
                          Look{*filters, "Filter Type", "Arial bold on E0E0E0", 8.5},
                          Look{*filters, "Filter 1", "Arial bold on E0E0E0", 7},
                          Look{*filters, "Parametric", "Arial on FFFFFF", 7},
                          Look{*automixers, "Automixer Settings", "Arial bold on E0E0E0", 7},
                          Look{*automixers, "Automixer 1", "Arial bold on E0E0E0", 7},
                          Look{*automixers, "Global Parameters", "Arial bold on E0E0E0", 7},
                          Look{*automixers, Text(doc, "AutoMixerHold"), "Arial on FFFFFF", 7},
                          Look{*gating, "Gate Priority", "Arial bold on E0E0E0", 8.5},
                          Look{*gating, Text(doc, "Input1Label"), "Arial on FFFFFF", 8}}) {
        // The look is one string of font, weight and background, so a change of any of them fails
        // with both versions in the message.
        EXPECT_EQ(DrawnLook(l.Report, l.Text), l.Drawn) << l.Text;
        EXPECT_LE(DrawnSize(l.Report, l.Text), l.Size) << l.Text;
        // Gives the half point that a text may lose to fit: for 8.5 the drawn size has to lie
        // between 8 and 8.5, both included.
        EXPECT_GE(DrawnSize(l.Report, l.Text), l.Size - 0.5) << l.Text;
    }
    // A caption too wide for its cell at 8.5 points steps down until it fits one line.
    const auto lines = RunAlone<reports::RDQ57xxLineInputs>(doc);
    // The leading space belongs to the caption, and the search needs it. Its size has to be below
    // 8.5, which proves that the stepping down took place, but not below 7.5.
    EXPECT_EQ(DrawnLook(*lines, " ORB Mode"), "Arial bold on E0E0E0");
    EXPECT_LT(DrawnSize(*lines, " ORB Mode"), 8.5);
    EXPECT_GE(DrawnSize(*lines, " ORB Mode"), 7.5);
}

TEST_F(DQ57xxChannelsTest, TheDQ5705sLineInputsAndGeneratorStandWhereTheMicrophoneTableWould) {
    DocumentRef t = Model(kSectionModels[5]);
    const auto report = RunDeviceReport(t, "dq5705-channels");
    const PageTextAt heading = FindPageText(*report, "Mic/Line Inputs");
    // Relies on the search matching a complete text, as "Line Inputs" is also the end of the
    // heading "Mic/Line Inputs" found just above.
    const PageTextAt lines = FindPageText(*report, "Line Inputs");
    const PageTextAt generator = FindPageText(*report, "Signal Generator");
    ASSERT_NE(heading.Page, -1);
    // The microphone table is absent as a whole, not printed with no rows.
    EXPECT_EQ(FindPageText(*report, "Mic Inputs").Page, -1);
    EXPECT_EQ(lines.Page, heading.Page);
    // The microphone table's place: 630 under the heading, the captions 90 into it.
    EXPECT_DOUBLE_EQ(lines.Top, heading.Top + 630 + 90);
    // An equal top means side by side: the generator shares the line with the line inputs'
    // captions.
    EXPECT_DOUBLE_EQ(generator.Top, lines.Top);
    // The dash is the ORB mode that a telephone channel does not have, and the generator's label
    // follows it on the same line of the PDF.
    EXPECT_TRUE(std::regex_search(pdfText, OnOneLine({"T", Text(t, "InputTLabel"), Text(t, "InputTGain"),
                                                      Text(t, "InputTFader"), reports::OnOffText(t->AttributeStore()->GetValue("InputTMute")), "-",
                                                      Text(t, "SignalGeneratorLabel")})))
        << pdfText.substr(0, 2000);

    // With microphones the line inputs follow the microphone table.
    DocumentRef f = Model(kSectionModels[0]);
    // This run puts its own text in pdfText, so the checks on the first report's text have to
    // stand above it.
    const auto withMics = RunDeviceReport(f, "dq5790-channels");
    const PageTextAt mic8 = FindPageText(*withMics, Text(f, "Input8Label"));
    // The captions are 450 into the microphone table but 90 into the line inputs, 360 further
    // down, as the microphone table has the line with AEC, AGC and NC above them.
    EXPECT_DOUBLE_EQ(FindPageText(*withMics, "Mic Inputs").Top,
                     FindPageText(*withMics, "Mic/Line Inputs").Top + 630 + 450);
    // Input 8 is the last microphone row, so standing below its label means standing below the
    // table.
    EXPECT_GT(FindPageText(*withMics, "Line Inputs").Top, mic8.Top);
}

TEST_F(DQ57xxChannelsTest, AUserPresetsSectionPrintsItsGainAndTheCurrentSectionTheLiveOne) {
    // The same input gets two gains, 7 live and -20 in the preset, so a section that printed the
    // wrong source would show at once. In the preset's list a setting's name and value run
    // together: "GAINI3-20" is GAINI3 at -20.
    DocumentRef doc = Model(kSectionModels[0], [](devsim::Dq57xxDevice& device) {
        device.Set("GAINI3", "7");
        device.Set("LABELP20,", "Panel");
        device.SetPreset(20, {"GAINI3-20", "MUTEI31"});
    });
    // Empties the other presets from 16 to 47, so that number 20 is the one user preset left with
    // a section to print.
    for (int n = 16; n <= 47; ++n)
        if (n != 20) doc->AttributeStore()->SetDeviceValue("Preset" + std::to_string(n) + "Contents", vb::Variant(""));
    // The writes above marked the store as changed. The mark is cleared before the state is taken,
    // so the comparison after the report starts from an unchanged document.
    doc->AttributeStore()->Store()->SetDirty(false);
    const auto before = DocumentState(doc);
    const auto report = RunDeviceReport(doc, "preset-channels", true);

    // Input 3's microphone row under each section title: the first row numbered 3 after it.
    std::map<std::string, std::string> gainOf;
    // Carries the latest section title on to the rows that follow it. It stays empty until the
    // first title, so rows drawn before that are not counted.
    std::string section;
    for (const auto& row : DrawnCellRows(*report)) {
        const std::string title = row.At(0);
        // Titles stand at left edge 0, clear of the channel numbers at 90. The search from
        // position 0 is a test of the beginning, so "User Preset 20: Panel" matches with its
        // number and label.
        if (title == "Current Device Settings" || title.rfind("User Preset ", 0) == 0) section = title;
        // The first fitting row of a section wins. The outputs have a row "3" too, but their gain
        // stands at 2520, so asking for a cell at the microphone gain's edge keeps them out.
        if (!section.empty() && !gainOf.count(section) && row.At(kChannelNumber) == "3" && row.Cells.count(kMicGain))
            gainOf[section] = row.At(kMicGain);
    }
    // Comparing the whole map also proves that no further preset section with such a row was
    // printed.
    EXPECT_EQ(gainOf, (std::map<std::string, std::string>{{"Current Device Settings", "7"},
                                                          {"User Preset 20: Panel", "-20"}}));
    // Printing a preset's values must leave the document as it was, with the live gain still 7.
    EXPECT_EQ(StateChanges(before, DocumentState(doc)), std::vector<std::string>{});
    EXPECT_EQ(Text(doc, "Input3Gain"), "7");
}

TEST_F(DQ57xxChannelsTest, EveryModelsChannelPagesArePicturedAndTidy) {
    for (const DQ57xxSectionModel& m : kSectionModels) {
        SCOPED_TRACE(m.Model);
        DocumentRef doc = Model(m);
        const auto report = RunDeviceReport(doc, std::string("channels-") + m.Kind);
        // The section after the inputs is not the same on all models: where a telephone section
        // was printed it comes next, otherwise the input filters do. The report itself is asked,
        // so the end heading is one that exists.
        const bool telephone = FindPageText(*report, "Telephone").Page != -1;
        PictureSections(*report, std::string("channels-") + m.Kind,
                        {{"Mic/Line Inputs", telephone ? "Telephone" : "Input Filters"}, {"Outputs", "Logic Input"}});
        factory->DestroyDocument(doc);
    }
}

} // namespace
} // namespace mwtest
