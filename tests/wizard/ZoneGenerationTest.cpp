// The zone generator on the program's own documents: the zone design of T00 (a DQ5705, listed first as the
// automatic selection lists it), F00 and F01 (DQ5790) with the zones "Stage" and "Hall", mapped by hand as the
// zone mapper maps it, against golden files written from the generation rules; its two spreadsheets as xlrd
// reads them; and the edge cases of the zone routing, macros and bus passes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "GenerationFixture.h"
#include "comm/IDevice.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/CWorkspace.h"
#include "support/ProcessRunner.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "support/wizard/GenerationDesigns.h"
#include "support/wizard/XlsCells.h"
#include "wizard/CDeviceSpec.h"
#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/CZoneProjectWizardBackend.h"
#include "wizard/CZoneSpec.h"

namespace mwtest {
namespace {

namespace fs = std::filesystem;
using ::testing::IsEmpty;

using ZoneList = CZoneProjectWizardBackend::ZoneList;
using ZoneTable = CZoneProjectWizardBackend::ZoneTable;

// The design lives in members so that a test can build it, alter it and only then generate from
// it. MakeDesign or a design made by hand must come before Generate, because the pointers start
// out empty. The generator also writes back into these objects, so a test can read the zones'
// output buses afterwards.
class ZoneGenerationTest : public GenerationFixture {
protected:
    // Replaces every member with a fresh design, so a second call drops whatever an earlier step
    // changed or added. Tests that generate more than once rely on this.
    void MakeDesign() {
        const ZoneDesign design = MakeZoneDesign();
        t00 = design.T00;
        f00 = design.F00;
        f01 = design.F01;
        stage = design.Stage;
        hall = design.Hall;
        devices = design.Devices;
        zones = design.Zones;
        table = design.Table;
    }

    // Hands the members to a new backend on each call, so no settings carry over from one run to
    // the next. Each file name doubles as the switch for its report: an empty one turns the report
    // off. The result is null when the design is refused, and the reason then appears in a message
    // box.
    std::shared_ptr<CProject> Generate(bool rss = false, const std::string& gainFile = {},
                                       const std::string& traceFile = {}) {
        CZoneProjectWizardBackend backend;
        backend.SetRouteStereoSeparately(rss);
        backend.SetDeviceCollection(devices);
        backend.SetApplication(app);
        backend.SetZoneCollection(zones);
        backend.SetZoneCrosspoints(table);
        backend.CreateZonesReport = !gainFile.empty();
        backend.ZoneTableFileName = gainFile;
        backend.CreateRoutingReport = !traceFile.empty();
        backend.ZoneRoutingFileName = traceFile;
        return backend.GenerateDevicesAndAttributes("Stage and hall.");
    }

    // Builds a path below the test's own folder and creates nothing on disk, which lets a test
    // name a folder that does not exist.
    std::string Report(const std::string& name) const { return (Folders().Root() / name).string(); }

    std::shared_ptr<CDeviceSpec> t00, f00, f01;
    // The same objects that the zone list holds: a name changed through these pointers shows up in
    // the generated reports.
    std::shared_ptr<CZoneSpec> stage, hall;
    std::shared_ptr<DeviceList> devices;
    std::shared_ptr<ZoneList> zones;
    std::shared_ptr<ZoneTable> table;
};

TEST_F(ZoneGenerationTest, TheZoneDesignGivesEachDeviceItsGoldenSettings) {
    MakeDesign();
    const auto project = Generate();
    ASSERT_TRUE(project);
    EXPECT_EQ(vb::CStr(project->GetValue("Description")), "Stage and hall.");
    const auto chain = project->DeviceChain(1);
    ASSERT_TRUE(chain);
    const auto t00Doc = DocumentAt(chain, "T00"), f00Doc = DocumentAt(chain, "F00"), f01Doc = DocumentAt(chain, "F01");
    // A missing document stops the test here, before the golden comparisons use it.
    ASSERT_TRUE(t00Doc && f00Doc && f01Doc);
    EXPECT_THAT(GoldenDifferences(t00Doc, "zone-T00.txt"), IsEmpty());
    EXPECT_THAT(GoldenDifferences(f00Doc, "zone-F00.txt"), IsEmpty());
    EXPECT_THAT(GoldenDifferences(f01Doc, "zone-F01.txt"), IsEmpty());
    // The generator records on the zone which bus carries its microphones. The digit is the
    // sending device's slot: Stage is served by F00 and gets "WB0", Hall by F01 and gets "WB1".
    EXPECT_EQ(stage->OutputBusses().Items(), std::vector<std::string>{"WB0"});
    EXPECT_EQ(hall->OutputBusses().Items(), std::vector<std::string>{"WB1"});
}

// Preset 16 is stored after the bus passes, so a device that powers up mixes the other devices' buses.
TEST_F(ZoneGenerationTest, PresetSixteenHoldsTheBusCrosspoints) {
    MakeDesign();
    const auto chain = Generate()->DeviceChain(1);
    const auto f00Doc = DocumentAt(chain, "F00"), f01Doc = DocumentAt(chain, "F01");
    ASSERT_TRUE(f00Doc && f01Doc);
    // The key names source, destination and property: bus W of slot 1 into submix WM1. On F00 that
    // is Hall's microphones on their way to Stage's amplifier, so the gain is the -30 of the
    // table's Hall to Stage cell.
    EXPECT_EQ(PresetValue(f00Doc, "MatrixWB1WM1Mute"), "False");
    EXPECT_EQ(PresetValue(f00Doc, "MatrixWB1WM1Gain"), "-30");
    EXPECT_EQ(PresetValue(f00Doc, "MatrixYB1YM0Mute"), "False");
    EXPECT_EQ(PresetValue(f00Doc, "MatrixYB0YM0Mute"), "True") << "slot 0 is the DQ5705's, which sends on P only";
    // The opposite direction: F01 takes Stage's microphones from slot 0 on W, again at the gain of
    // their cell.
    EXPECT_EQ(PresetValue(f01Doc, "MatrixWB0WM1Gain"), "-30");
    // T00 shares slot 0 with F00 but does not send on Z, so F01 can open this slot for F00's
    // program.
    EXPECT_EQ(PresetValue(f01Doc, "MatrixZB0ZM0Mute"), "False");
}

TEST_F(ZoneGenerationTest, TheGainMatrixShowsEachMicrophoneZoneAgainstEachAmplifierZone) {
    MakeDesign();
    const std::string path = Report("gains.xls");
    ASSERT_TRUE(Generate(false, path));
    const XlsSheet sheet = ReadXls(path);
    ASSERT_TRUE(sheet.Opened) << sheet.Error;
    struct Expected {
        int Row, Column;
        std::string Text;
        bool Bold;
    };
    // Rows and columns count from 1. Columns 1 to 3 describe the microphones and rows 4 to 6 the
    // amplifiers, so the gains start at row 8, column 5. Stage's four microphones take rows 8 to
    // 11, row 12 stays blank and Hall's take rows 13 to 16.
    const std::vector<Expected> cells = {
        {1, 1, "This report gives an overview of the zone microphone to zone amplifier gain matrix.", false},
        {2, 1, "Bold text indicates an unmuted crosspoint, regular text indicates a muted crosspoint.", false},
        {4, 4, "Device", true},     {5, 4, "Output", true},     {6, 4, "Zone", true},
        {7, 1, "Zone", true},       {7, 2, "Mic", true},        {7, 3, "Device", true},
        {4, 5, "DQ5790:00", false}, {5, 5, "1", false},         {6, 5, "Stage", false},
        {4, 6, "DQ5790:01", false}, {5, 6, "1", false},         {6, 6, "Hall", false},
        {8, 1, "Stage", false},     {8, 2, "Stage 1", false},   {8, 3, "DQ5790:00", false},
        {11, 2, "Stage 4", false},  {11, 3, "DQ5790:00", false},
        {13, 1, "Hall", false},     {13, 2, "Hall 1", false},   {16, 2, "Hall 4", false}, {16, 3, "DQ5790:01", false},
    };
    for (const Expected& e : cells) {
        SCOPED_TRACE(std::to_string(e.Row) + "," + std::to_string(e.Column));
        const XlsCell* cell = sheet.At(e.Row, e.Column);
        // The cell is dereferenced below, so an absent one has to end the test here.
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->Text, e.Text);
        EXPECT_EQ(cell->Bold, e.Bold);
    }
    EXPECT_TRUE(sheet.At(4, 4)->Underlined);
    EXPECT_EQ(sheet.At(8, 3)->Height, 160) << "device labels in the small font";
    EXPECT_FALSE(sheet.At(12, 1)) << "a blank row between zones";
    // Column 5 is Stage's amplifier and column 6 Hall's. A zone against itself shows the text
    // "--", while a routed pair holds a real number that a spreadsheet can calculate with.
    for (int row : {8, 9, 10, 11}) {
        EXPECT_EQ(sheet.TextAt(row, 5), "--") << "the stage's own cell";
        ASSERT_TRUE(sheet.At(row, 6));
        EXPECT_EQ(sheet.At(row, 6)->Type, "number");
        EXPECT_EQ(sheet.TextAt(row, 6), "-30");
        EXPECT_TRUE(sheet.At(row, 6)->Bold);
    }
    // Hall's rows mirror Stage's: the gain now stands under Stage's amplifier and the dashes under
    // Hall's own.
    for (int row : {13, 14, 15, 16}) {
        EXPECT_EQ(sheet.TextAt(row, 5), "-30");
        EXPECT_EQ(sheet.TextAt(row, 6), "--");
    }
    // Besides those: the other microphone rows' names and labels, and the 16 matrix cells.
    EXPECT_EQ(sheet.Cells.size(), cells.size() + 9 + 16);
}

TEST_F(ZoneGenerationTest, TheRoutingTraceFollowsEachAmplifierBackToItsSources) {
    MakeDesign();
    const std::string path = Report("trace.xls");
    ASSERT_TRUE(Generate(false, {}, path));
    const XlsSheet sheet = ReadXls(path);
    ASSERT_TRUE(sheet.Opened) << sheet.Error;
    EXPECT_EQ(sheet.TextAt(4, 1), "Zone : Amplifier");
    EXPECT_EQ(sheet.TextAt(4, 12), "Gain");
    EXPECT_EQ(sheet.TextAt(4, 13), "Signal");
    // Rows as (row, column of the source, gain, source); the gain stands in the column before.
    struct Row {
        int Column;
        std::string Gain, Source;
    };
    // Each step back towards the source moves three columns to the right: 4, 7, 10, 13. Hall 1 is
    // reached through submix WM1 (column 4), bus input WB1 (7), F01's output W (10) and input 1
    // (13). The -30 stands at the bus input, where the zone cell is applied, and the other steps
    // on that path are at 0.
    const std::vector<Row> stageRows = {
        {4, "0", "Music (DQ5790:00 Input A)"},
        {4, "0", "SubMix Phones (DQ5790:00 Input PM0)"},
        {4, "0", "Stage (DQ5790:00 Input WM1)"},
        {7, "-30", "Hall (DQ5790:00 Input WB1)"},
        {10, "0", "Hall (DQ5790:01 Output W)"},
        {13, "0", "Hall : Hall 1 (DQ5790:01 Input 1)"},
        {13, "0", "Hall : Hall 2 (DQ5790:01 Input 2)"},
        {13, "0", "Hall : Hall 3 (DQ5790:01 Input 3)"},
        {13, "0", "Hall : Hall 4 (DQ5790:01 Input 4)"},
        {4, "0", "- (DQ5790:00 Input XM1)"},
        {4, "-3", "SubMix Mono/L (DQ5790:00 Input YM0)"},
        {7, "0", "Bus Mono/L (DQ5790:00 Input YB1)"},
        {10, "0", "Bus Mono/L (DQ5790:01 Output Y)"},
        {4, "-3", "SubMix Mono/R (DQ5790:00 Input ZM0)"},
        {7, "0", "Bus Mono/R (DQ5790:00 Input ZB1)"},
        {10, "0", "Bus Mono/R (DQ5790:01 Output Z)"},
    };
    EXPECT_EQ(sheet.TextAt(5, 1), "Stage : Stage Amp (DQ5790:00 Output 1)");
    EXPECT_TRUE(sheet.At(5, 1)->Bold);
    // The first source shares row 5 with the amplifier's heading, and each further source takes
    // one row more. The 16 entries fill rows 5 to 20.
    int row = 5;
    for (const Row& r : stageRows) {
        SCOPED_TRACE(r.Source);
        EXPECT_EQ(sheet.TextAt(row, r.Column), r.Source);
        EXPECT_EQ(sheet.TextAt(row, r.Column - 1), r.Gain);
        ++row;
    }
    // Bold marks the end of a path, a physical input. Music is one directly at the amplifier, in
    // row 5, and Hall 1 is one at the far end of the bus path, in row 10, while the submix in row
    // 7 stays regular.
    EXPECT_TRUE(sheet.At(5, 4)->Bold) << "a physical input";
    EXPECT_FALSE(sheet.At(7, 4)->Bold) << "a submix";
    EXPECT_TRUE(sheet.At(10, 13)->Bold);
    EXPECT_EQ(sheet.TextAt(row, 1), "") << "a blank row after the amplifier";
    // After the loop the counter is at the blank row 21, so Hall's amplifier begins at row 22.
    ++row;
    EXPECT_EQ(sheet.TextAt(row, 1), "Hall : Hall Amp (DQ5790:01 Output 1)");
    EXPECT_EQ(sheet.TextAt(row, 4), "SubMix Phones (DQ5790:01 Input PM0)") << "the heading's row is the first source's";
    EXPECT_EQ(sheet.TextAt(row + 1, 4), "Hall (DQ5790:01 Input WM1)") << "the submix takes its amplifier zone's name";
    // From here the path goes through the other device: F01 hears Stage on bus input WB0, which
    // leads to F00's output W and then to Stage's first microphone.
    EXPECT_EQ(sheet.TextAt(row + 2, 7), "Stage (DQ5790:01 Input WB0)");
    EXPECT_EQ(sheet.TextAt(row + 3, 10), "Stage (DQ5790:00 Output W)") << "slot 0's sender on W is F00, not T00";
    EXPECT_EQ(sheet.TextAt(row + 4, 13), "Stage : Stage 1 (DQ5790:00 Input 1)");
}

// A reader called as a user calls it, told nothing about the file, decodes accented names: the file names
// its code page.
TEST_F(ZoneGenerationTest, BothReportsOpenInAPlainReaderWithAccentedNames) {
    MakeDesign();
    // The names are single bytes of the Western Windows code page: FC is u with umlaut, E9 is e
    // acute and C0 is A grave. A hex escape runs on through every hex digit that follows, so the
    // "h" and the spaces after these bytes are what end them.
    stage->Name = "B\xFChne";
    stage->Microphones().Item(1)->Name = "Caf\xE9 \xC0 1";
    const std::string gains = Report("gains.xls"), trace = Report("trace.xls");
    ASSERT_TRUE(Generate(false, gains, trace));
    // The script prints each text cell on a line of its own. It writes UTF-8 bytes straight to the
    // output buffer, so the locale of the machine cannot alter the accents. No encoding is passed
    // to xlrd, so the decoding rests on what the file itself declares.
    const std::string script =
        "import sys, xlrd\n"
        "sheet = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
        "for r in range(sheet.nrows):\n"
        "    for c in range(sheet.ncols):\n"
        "        if sheet.cell_type(r, c) == xlrd.XL_CELL_TEXT:\n"
        "            sys.stdout.buffer.write((sheet.cell_value(r, c) + '\\n').encode('utf-8'))\n";
    for (const std::string& path : {gains, trace}) {
        SCOPED_TRACE(path);
        // With "-c", Python puts the first argument after the script into sys.argv[1], which is
        // the report's path.
        const ProcessResult read = RunProcess("/usr/bin/python3", {"-c", script, path}, mwtest::kProcessLimitMs);
        ASSERT_EQ(read.ExitStatus, 0) << read.Output;
        // The single byte FC has become the two UTF-8 bytes C3 BC. A wrong code page would give
        // another character here.
        EXPECT_NE(read.Output.find("B\xC3\xBChne"), std::string::npos) << read.Output;
        EXPECT_NE(read.Output.find("Caf\xC3\xA9 \xC3\x80 1"), std::string::npos) << read.Output;
    }
}

TEST_F(ZoneGenerationTest, ReportsThatCannotBeWrittenAreToldAndTheProjectStays) {
    MakeDesign();
    // The folder "missing" is never made, so neither report can be opened for writing.
    const std::string gains = Report("missing/gains.xls"), trace = Report("missing/trace.xls");
    // Each report fails on its own and has its own message: the first failure does not keep the
    // second report from being tried.
    Prompter().ExpectMsgBox("The report could not be written to " + gains + ".\r\n", platform::vbOK);
    Prompter().ExpectMsgBox("The report could not be written to " + trace + ".\r\n", platform::vbOK);
    const auto project = Generate(false, gains, trace);
    EXPECT_TRUE(project) << "the project is whole";
    ASSERT_EQ(Prompter().History().size(), 2u);
    for (const auto& box : Prompter().History()) {
        EXPECT_EQ(box.Title, "Project Creation Error");
        EXPECT_EQ(box.Style & platform::kMsgBoxButtonsMask, platform::vbOKOnly);
    }
    // The failed attempts must not have created the folder either.
    EXPECT_FALSE(fs::exists(Folders().Root() / "missing"));
}

TEST_F(ZoneGenerationTest, MissingZonesOrADeviceOutsideTheLineGiveNothingAndSayWhy) {
    MakeDesign();
    // An empty list takes the place of the design's zones, while devices and table stay as they
    // were.
    zones = std::make_shared<ZoneList>();
    Prompter().ExpectMsgBox("The project could not be created.\r\nThe design has no sound-reinforcement zones.",
                            platform::vbOK);
    EXPECT_FALSE(Generate());
    // The refusal comes before a workspace is made, so the application still has none.
    EXPECT_FALSE(app->Workspace());

    // Brings the zones back, so that the added device is the one thing wrong with the second
    // design.
    MakeDesign();
    auto older = std::make_shared<CDeviceSpec>();
    older->Name = "DQ310";
    older->SetAddress("A08");
    devices->Add(older, older->Key());
    Prompter().ExpectMsgBox("The project could not be created.\r\nThe device A08", platform::vbOK);
    EXPECT_FALSE(Generate());
    // This time the refusal comes later: a workspace exists by now, but no project is left in it.
    ASSERT_TRUE(app->Workspace());
    EXPECT_EQ(std::dynamic_pointer_cast<CWorkspace>(app->Workspace())->ProjectCount(), 0);
}

// With stereo routing, every device's stereo submixes start with all eight slots muted and open only those of
// devices that carry a program: a stereo one into "YM0"/"ZM0", a mono one into "YM1".
TEST_F(ZoneGenerationTest, StereoRoutingOpensOnlyTheProgramSlotsOfTheOtherDevices) {
    MakeDesign();
    // With this value F01 carries a stereo program, while F00 keeps its mono one, so the two kinds
    // can be checked against each other. It must be set before Generate reads the devices.
    f01->LineInputType = 2;
    const auto chain = Generate(true)->DeviceChain(1);
    const auto f00Doc = DocumentAt(chain, "F00"), f01Doc = DocumentAt(chain, "F01"), t00Doc = DocumentAt(chain, "T00");
    ASSERT_TRUE(f00Doc && f01Doc && t00Doc);
    // F00 hears F01, slot 1, on the stereo pair: Y goes into YM0 and Z into ZM0. The mono submix
    // YM1 stays closed to the same slot, or the left side would be heard twice.
    EXPECT_EQ(Text(f00Doc, "MatrixYB1YM0Mute"), "False");
    EXPECT_EQ(Text(f00Doc, "MatrixZB1ZM0Mute"), "False");
    EXPECT_EQ(Text(f00Doc, "MatrixYB1YM1Mute"), "True");
    EXPECT_EQ(Text(f01Doc, "MatrixYB0YM1Mute"), "False") << "F00 carries a mono program";
    EXPECT_EQ(Text(f01Doc, "MatrixYB0YM0Mute"), "True");
    EXPECT_EQ(Text(f00Doc, "MatrixYB0YM0Mute"), "True") << "never the own slot";
    // A mono program needs one bus, so F00 labels Y and leaves Z as "-". F01's stereo program
    // takes both.
    EXPECT_EQ(Text(f00Doc, "OutputYLabel"), "Bus Mono");
    EXPECT_EQ(Text(f00Doc, "OutputZLabel"), "-");
    EXPECT_EQ(Text(f01Doc, "OutputYLabel"), "Bus Stereo L");
    EXPECT_EQ(Text(f01Doc, "OutputZLabel"), "Bus Stereo R");
    EXPECT_EQ(Text(f00Doc, "SubMixYM1Label"), "SubMix Mono");
    EXPECT_EQ(Text(f00Doc, "SubMixYM0Label"), "SubMix Stereo L");
    // The mono program: "Y" at 0, "Z" cleared; "YM1" reaches the mono amplifier.
    EXPECT_EQ(Text(f00Doc, "MatrixAYGain"), "0");
    EXPECT_EQ(Text(f00Doc, "MatrixAYMute"), "False");
    EXPECT_EQ(Text(f00Doc, "MatrixAZMute"), "True");
    EXPECT_EQ(Text(f00Doc, "MatrixYM11Mute"), "False");
    // The macro follows the open crosspoints: the mono submix YM1 reaches output 1 and so gets a
    // line.
    EXPECT_EQ(Text(f00Doc, "Macro183Contents"), "MGAINPM0,1,>1\rMGAINYM1,1,>1") << "no YM0 or ZM0 lines";
}

// A microphone zone whose cell is disabled, or missing from the table, adds nothing to the amplifier zone.
TEST_F(ZoneGenerationTest, ADisabledOrMissingCellRoutesNothing) {
    struct Case {
        const char* Name;
        std::function<void(ZoneTable&, CZoneSpec& stage, CZoneSpec& hall)> Change;
        std::string F00WB1WM1Mute, F00Label, GainCell;
    };
    // The cases change the same cell, Hall's microphones to Stage's amplifier. A disabled or
    // missing cell leaves no trace: the submix label is "-" and the report shows "--". A muted one
    // is still routed, so label and gain remain and just the crosspoint is closed.
    const std::vector<Case> cases = {
        {"disabled", [](ZoneTable& t, CZoneSpec&, CZoneSpec& h) {
             // Keys count from 1, and the first cell in Hall's row is the one for Stage. The other
             // two cases reach it by Stage's key.
             auto& cell = t.Item(h.Key())->Collection().Item(t.Item(h.Key())->Collection().KeyAt(1));
             cell->Enabled = false;
         }, "True", "-", "--"},
        {"muted at -6", [](ZoneTable& t, CZoneSpec& s, CZoneSpec& h) {
             auto& cell = t.Item(h.Key())->Collection().Item(s.Key());
             cell->Gain = -6;
             cell->Mute = true;
         }, "True", "Stage", "-6"},
        {"no cell", [](ZoneTable& t, CZoneSpec& s, CZoneSpec& h) { t.Item(h.Key())->Collection().Remove(s.Key()); },
         "True", "-", "--"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh design for each case, since the change before it altered the table itself.
        MakeDesign();
        c.Change(*table, *stage, *hall);
        const std::string path = Report(std::string(c.Name) + ".xls");
        const auto project = Generate(false, path);
        const auto f00Doc = DocumentAt(project->DeviceChain(1), "F00");
        ASSERT_TRUE(f00Doc);
        EXPECT_EQ(Text(f00Doc, "MatrixWB1WM1Mute"), c.F00WB1WM1Mute);
        EXPECT_EQ(Text(f00Doc, "SubMixWM1Label"), c.F00Label);
        const XlsSheet sheet = ReadXls(path);
        ASSERT_TRUE(sheet.Opened) << sheet.Error;
        // Row 13 is Hall's first microphone and column 5 is Stage's amplifier, the pair whose cell
        // was changed.
        EXPECT_EQ(sheet.TextAt(13, 5), c.GainCell);
        if (c.GainCell == "-6") {
            EXPECT_FALSE(sheet.At(13, 5)->Bold) << "a muted crosspoint is regular";
        }
        // Takes the project out of the workspace, so the next case does not generate beside the
        // last one.
        dynamic_cast<CWorkspace&>(*app->Workspace()).DestroyProject(project);
    }
}

// One DQ5790 serving two microphone zones and two amplifier zones, with a microphone and a wireless microphone
// in no zone, a mono codec and an internal amplifier on a line output.
TEST_F(ZoneGenerationTest, ADeviceOfTwoZonesRoutesThroughEveryCellAndItsMacrosFollowTheOpenCrosspoints) {
    auto f00Only = Device(DQ57xxModel::DQ5790, "F00");
    auto a = std::make_shared<CZoneSpec>(), b = std::make_shared<CZoneSpec>();
    a->Name = "A";
    b->Name = "B";
    // Inputs 1 and 2 go to zone A, inputs 3 and 4 to zone B.
    for (int m = 1; m <= 4; ++m) {
        auto mic = Input("Mic " + std::to_string(m), 2000, 1);
        (m <= 2 ? a : b)->AddMicrophone(mic);
        Map(*f00Only, mic, std::to_string(m));
    }
    // These two are mapped to the device but added to no zone, so they must get neither a
    // microphone bus nor an amplifier.
    Map(*f00Only, Input("Loose", 2000, 1), "5");
    Map(*f00Only, Input("Handheld", 2003, 2), "6");
    auto ampA = Output("Amp A", 10, 7), ampB = Output("Amp B", 10, 7), ceiling = Output("Ceiling", 2, 8);
    a->AddAmplifier(ampA);
    b->AddAmplifier(ampB);
    Map(*f00Only, ampA, "1");
    Map(*f00Only, ampB, "2");
    Map(*f00Only, ceiling, "3");
    auto codec = Input("Codec", 13, 3);
    auto codecReturn = Output("Codec", 13, 3);
    // Pairs the codec's input with its return. The generator needs the pair to keep the codec's
    // signal off its own return, which is checked below as "MatrixCAMute".
    Complement(codec, codecReturn);
    Map(*f00Only, codec, "C");
    Map(*f00Only, codecReturn, "A");
    // The alpha zone's microphones go out on bus W and the beta zone's on X. On the amplifier
    // side, submixes ending in 1 feed the alpha zone and those ending in 2 the beta zone. WM2
    // therefore carries microphones from W buses to B's amplifier.
    f00Only->MicZoneAlpha = f00Only->AmpZoneAlpha = a;
    f00Only->MicZoneBeta = f00Only->AmpZoneBeta = b;
    a->AddDevice(f00Only);
    b->AddDevice(f00Only);
    // Set before generating, to show that the bus pass takes in buses a zone already has, not just
    // those this run adds.
    a->AddOutputBus("WB3");  // carried by another device's bus as well
    b->AddOutputBus("ZB5");  // no microphone bus: passed over
    devices = std::make_shared<DeviceList>();
    devices->Add(f00Only, f00Only->Key());
    zones = std::make_shared<ZoneList>();
    zones->Add(a, a->Key());
    zones->Add(b, b->Key());
    // Built from the zone list, so it has to follow the two lines that fill it.
    table = ZoneTableOf(*zones);
    const auto project = Generate();
    const auto doc = DocumentAt(project ? project->DeviceChain(1) : nullptr, "F00");
    ASSERT_TRUE(doc);
    // A digit right after "Matrix" is an input and the last one an output: "Matrix12Gain" is input
    // 1 to output 2, microphone 1 of zone A into zone B's amplifier. The macros name the same
    // points: "MMUTE1,2,0" acts on "Matrix12". Macros 4 and 5 list the same crosspoints in the
    // same order and differ in the last value, 0 or 1.
    const std::vector<std::pair<std::string, std::string>> expected = {
        // Zone A's microphones: their bus, and zone B's amplifier at A's cell; their own amplifier not at all.
        {"Matrix1WMute", "False"}, {"Matrix1WGate", "True"}, {"Matrix1XMute", "True"},
        {"Matrix12Gain", "-30"}, {"Matrix12Mute", "False"}, {"Matrix12Gate", "True"},
        {"Matrix11Mute", "True"}, {"Matrix11Gate", "False"}, {"Matrix1AGate", "True"}, {"Matrix13Mute", "True"},
        // Zone B's on the second microphone bus.
        {"Matrix3XMute", "False"}, {"Matrix3WMute", "True"}, {"Matrix31Gain", "-30"}, {"Matrix32Mute", "True"},
        // In no zone: no bus, no amplifier, no reinforcement at -15 for the wireless one.
        {"Matrix5WMute", "True"}, {"Matrix5XMute", "True"}, {"Matrix5AMute", "False"}, {"Matrix51Mute", "True"},
        {"Matrix61Gain", "0"}, {"Matrix61Mute", "True"},
        // The mono codec on the mono/left and mono/right submixes, off its own return.
        {"MatrixCYGain", "-3"}, {"MatrixCZGain", "-3"}, {"MatrixCXMute", "True"}, {"MatrixCAMute", "True"},
        {"MatrixC1Mute", "False"}, {"MatrixC3Mute", "False"}, {"MatrixCR1Mute", "False"},
        // The amplifier-zone submixes.
        {"MatrixWM11Mute", "False"}, {"MatrixWM12Mute", "True"}, {"MatrixWM22Mute", "False"},
        {"MatrixXM11Mute", "False"}, {"MatrixXM22Mute", "False"}, {"MatrixWM13Mute", "True"},
        // The bus pass: every bus of each microphone zone into the submix of the other amplifier zone, but
        // for the device's own slots (WB0, XB0), which it does not hear and has no crosspoints of.
        {"MatrixWB3WM2Mute", "False"}, {"MatrixWB3WM2Gain", "-30"}, {"MatrixWB0WM2Mute", "True"},
        {"MatrixWB0WM2Gain", "0"}, {"MatrixXB0XM1Mute", "True"}, {"MatrixXB0XM1Gain", "0"},
        {"MatrixWB0WM1Mute", "True"},
        {"SubMixWM2Label", "B"}, {"SubMixXM1Label", "A"}, {"SubMixWM1Label", "-"}, {"SubMixXM2Label", "-"},
        {"OutputWLabel", "A"}, {"OutputXLabel", "B"},
        {"Macro4Contents",
         "MMUTE1,2,0\rMMUTE2,2,0\rMMUTE3,1,0\rMMUTE4,1,0\rMMUTEWM1,1,0\rMMUTEXM1,1,0\rMMUTEWM2,2,0\r"
         "MMUTEXM2,2,0"},
        {"Macro5Contents",
         "MMUTE1,2,1\rMMUTE2,2,1\rMMUTE3,1,1\rMMUTE4,1,1\rMMUTEWM1,1,1\rMMUTEXM1,1,1\rMMUTEWM2,2,1\r"
         "MMUTEXM2,2,1"},
        {"Macro183Contents",
         "MGAINC,1,>1\rMGAINPM0,1,>1\rMGAINYM0,1,>1\rMGAINZM0,1,>1\rMGAINC,2,>1\rMGAINPM0,2,>1\r"
         "MGAINYM0,2,>1\rMGAINZM0,2,>1\rMGAINC,3,>1\rMGAINPM0,3,>1\rMGAINYM0,3,>1\rMGAINZM0,3,>1"},
        {"Macro183Label", "Macro 183"},
    };
    for (const auto& [key, value] : expected) EXPECT_EQ(Text(doc, key), value) << key;
    // The generator appends its own bus behind those already there and removes none, not even the
    // "ZB5" it passes over.
    EXPECT_EQ(a->OutputBusses().Items(), (std::vector<std::string>{"WB3", "WB0"}));
    EXPECT_EQ(b->OutputBusses().Items(), (std::vector<std::string>{"ZB5", "XB0"}));
}

TEST_F(ZoneGenerationTest, MaxSubMixNumberGoesByBusLetter) {
    // The letter must match exactly: a lower-case "w", an unknown letter and an empty string all
    // give 0.
    for (const auto& [letter, number] : std::vector<std::pair<std::string, int>>{
             {"P", 1}, {"W", 2}, {"X", 2}, {"Y", 2}, {"Z", 2}, {"w", 0}, {"Q", 0}, {"", 0}})
        EXPECT_EQ(CZoneProjectWizardBackend::MaxSubMixNumber(letter), number) << letter;
}

// Saved as a workspace with its project file and opened again through the main window, the project comes back
// with every device value as generated.
TEST_F(ZoneGenerationTest, TheSavedProjectOpensAgainWithEveryGeneratedValue) {
    MakeDesign();
    const auto project = Generate();
    ASSERT_TRUE(project);
    // Copied out before saving, so the comparison does not depend on the first project once the
    // other one is open.
    const auto before = Snapshot(project->DeviceChain(1));
    const auto reopened = SaveAndReopen(project);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(vb::CStr(reopened->GetValue("Description")), vb::CStr(std::string("Stage and hall.")));
    const auto after = Snapshot(reopened->DeviceChain(1));
    // Equal counts here, together with the address check in the loop, show that the same devices
    // came back.
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [address, values] : before) {
        SCOPED_TRACE(address);
        // Ensures that the at() calls below find the address instead of throwing.
        ASSERT_TRUE(after.count(address));
        // Differences are gathered per device and reported together, each value cut to 60
        // characters, so one failure shows the whole extent of a change. A value that did not come
        // back is listed as "(none)".
        std::vector<std::string> changed;
        for (const auto& [key, value] : values)
            if (after.at(address).count(key) == 0 || after.at(address).at(key) != value)
                changed.push_back(key + ": " + value.substr(0, 60) + " -> " +
                                  (after.at(address).count(key) ? after.at(address).at(key).substr(0, 60) : "(none)"));
        EXPECT_THAT(changed, ::testing::IsEmpty());
    }
}

}  // namespace
}  // namespace mwtest
