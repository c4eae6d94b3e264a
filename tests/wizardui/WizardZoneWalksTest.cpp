// Plansmith from the introduction to Finish in the zone sequence, by keys and clicks only, each walk ending
// in the main window with the project made, the zone gains in the devices' crosspoints and both spreadsheets
// naming every zone: a small room whose zones the wizard makes, and the largest room, whose automatic zones
// the user then edits by drag and drop, saved as a template on Set Zone Gains and opened again.

#include "WizardWalkFixture.h"

#include <set>

#include "controls/KIRVButton.h"
#include "controls/KIRVGrid.h"
#include "controls/KIRVVolume.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "support/wizard/XlsCells.h"
#include "wizard/CZoneSpec.h"

namespace mwtest {
namespace {

using FW = FProjectWizard;

class WizardZoneWalk : public WizardWalk {
public:
    // --- Set Zone Gains ---
    // A click on a crosspoint, then the gain typed into the fader's box, which the click focused, and Enter.
    void SetGainOnPage(int row, int col, int gain) {
        ClickCell(row, col);
        QWidget* box = &Dialog().ZoneGainSlider->Edit()->Editor();
        EXPECT_EQ(QApplication::focusWidget(), box) << "the click on a crosspoint focuses the fader's box";
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QString::number(gain));
        Key(*box, Qt::Key_Return);
        EXPECT_EQ(Dialog().CurrentTab(), FW::TabZoneGains) << "Enter in the box stays on the page";
    }

    // --- From Select Devices to the end ---
    // Next to Connect, where the wizard has connected every signal; both reports wanted, each path typed over
    // the proposed one on Select Reports; Finish without a template.
    void ConnectAndReportToFinish(const std::string& zonesFile, const std::string& routingFile) {
        FProjectWizard& d = Dialog();
        if (!NextTo(FW::TabConnect)) return;
        EXPECT_EQ(d.tvMapInputs->Nodes().Count() + d.tvMapOutputs->Nodes().Count(), 0) << "all connected";
        if (!NextTo(FW::TabReports)) return;
        EXPECT_TRUE(d.cbCreateZonesReport->Value() && d.cbCreateRoutingReport->Value()) << "both proposed";
        TypeInto(*d.tbZonesReportFile, zonesFile);
        TypeInto(*d.tbRoutingReportFile, routingFile);
        if (!NextTo(FW::TabFinish)) return;
        FinishOnPage();
    }

    // --- The model, read to check ---
    // Every zone (`ZoneMembers`), and every crosspoint in use whose gain or mute differs from the proposal as
    // "row>column gain" with " muted".
    std::string ZoneDesign() {
        std::string text = ZoneMembers();
        const auto zones = Model().UserZoneList.Items();
        for (const auto& row : zones)
            for (const auto& col : zones) {
                if (!Model().zoneEnabled(row->Key(), col->Key())) continue;
                const int gain = Model().zoneGain(row->Key(), col->Key());
                const bool muted = Model().zoneMute(row->Key(), col->Key());
                if (gain != kProposedGain || muted)
                    text += row->Name + ">" + col->Name + " " + std::to_string(gain) +
                            (muted ? " muted" : "") + "\n";
            }
        return text;
    }
    static constexpr int kProposedGain = -30;

    // The spreadsheet opens with xlrd and names each zone: a cell holds its name, or begins with it where
    // the routing report names an amplifier after its zone ("Zone 1 : Amplifier 1 (...)").
    static void ExpectSheetNamesZones(const std::string& path, const std::vector<std::string>& zones) {
        const XlsSheet sheet = ReadXls(path);
        ASSERT_TRUE(sheet.Opened) << path << ": " << sheet.Error;
        for (const std::string& zone : zones) {
            const bool named = std::any_of(sheet.Cells.begin(), sheet.Cells.end(), [&](const auto& entry) {
                const std::string& text = entry.second.Text;
                return text == zone || text.rfind(zone + " : ", 0) == 0;
            });
            EXPECT_TRUE(named) << path << " names no zone " << zone;
        }
    }
};

// --- The small room: four microphones and two amplifiers, the zones made by the wizard ---

TEST_F(WizardZoneWalk, SmallRoomWithAutomaticZonesAndTwoGainsChanged) {
    StartProgram();
    const std::string zonesReport = (Folders().Root() / "small zones.xls").string();
    const std::string routingReport = (Folders().Root() / "small routing.xls").string();
    std::string design;
    OnWizard([&] {
        FProjectWizard& d = Dialog();
        if (!On(FW::TabIntroduction) || !NextTo(FW::TabInputs)) return;
        AddOnPage(Page::Inputs, {{"Microphone", "Table", "Table", 4}});
        if (!NextTo(FW::TabOutputs)) return;
        AddOnPage(Page::Outputs, {{"Audio Amplifier Channel", "External, Mono", std::nullopt, 2}});
        // Sound reinforcement only: no far end.
        Prompter().ExpectMsgBox("Do you want to go back and select a codec or telephone?", platform::vbNo);
        if (!NextTo(FW::TabUseZones)) return;
        ChooseOption(*d.obUseZones);
        EXPECT_EQ(d.lbStep->Caption(), "3/9");

        if (!NextTo(FW::TabSetZones)) return;
        EXPECT_TRUE(d.obDefineZones(0).Value());
        EXPECT_EQ(TreeText(*d.tvZones), "- Zone 1\n  Amplifier: Amplifier 1\n  - Microphones (2)\n"
                                        "    Table 1\n    Table 2\n"
                                        "- Zone 2\n  Amplifier: Amplifier 2\n  - Microphones (2)\n"
                                        "    Table 3\n    Table 4\n");

        if (!NextTo(FW::TabZoneGains)) return;
        SetGainOnPage(0, 1, -12);
        SetGainOnPage(1, 0, -6);
        design = ZoneDesign();

        if (!NextTo(FW::TabDevices)) return;
        EXPECT_EQ(TreeText(*d.tvDevices), "- DQ5746 (1)\n  DQ5746 (device ID: 0)\n");
        ConnectAndReportToFinish(zonesReport, routingReport);
    });
    ClickProjectMenuEntry("Plansmith...");
    ASSERT_FALSE(design.empty()) << "the walk reached Set Zone Gains";
    EXPECT_EQ(design, "Zone 1 [Amplifier 1]: Table 1 Table 2\n"
                      "Zone 2 [Amplifier 2]: Table 3 Table 4\n"
                      "Zone 1>Zone 2 -12\n"
                      "Zone 2>Zone 1 -6\n");

    ExpectProjectShown({"B00"});
    // Each microphone reaches the other zone's amplifier at that zone pair's gain, and never its own.
    const auto device = Device("B00");
    const std::vector<std::pair<std::string, std::string>> crosspoints = {
        {"Matrix12Gain", "-12"},   {"Matrix22Gain", "-12"},   {"Matrix12Mute", "False"},
        {"Matrix22Mute", "False"}, {"Matrix31Gain", "-6"},    {"Matrix41Gain", "-6"},
        {"Matrix31Mute", "False"}, {"Matrix41Mute", "False"}, {"Matrix11Mute", "True"},
        {"Matrix21Mute", "True"},  {"Matrix32Mute", "True"},  {"Matrix42Mute", "True"},
    };
    for (const auto& [key, value] : crosspoints)
        EXPECT_EQ(Setting(device, key), value) << key;
    ExpectSheetNamesZones(zonesReport, {"Zone 1", "Zone 2"});
    ExpectSheetNamesZones(routingReport, {"Zone 1", "Zone 2"});
}

} // namespace
} // namespace mwtest

namespace mwtest {
namespace {

// --- The largest room: 64 microphones, 16 amplifiers and 8 telephones, the zones edited by hand ---

TEST_F(WizardZoneWalk, LargestRoomWithZonesEditedByDragAndDropSavedOnSetZoneGains) {
    StartProgram();
    const std::string zonesReport = (Folders().Root() / "large zones.xls").string();
    const std::string routingReport = (Folders().Root() / "large routing.xls").string();
    const std::string designFile = (Folders().Root() / "Large Room.pmt").string();
    std::string design, zonesTree;
    OnWizard([&] {
        FProjectWizard& d = Dialog();
        if (!On(FW::TabIntroduction) || !NextTo(FW::TabInputs)) return;
        AddOnPage(Page::Inputs,
                  {{"Microphone", "Table", "Table", 64}, {"Telephone", "Analog", std::nullopt, 8}});
        if (!NextTo(FW::TabOutputs)) return;
        AddOnPage(Page::Outputs, {{"Audio Amplifier Channel", "External, Mono", std::nullopt, 16}});
        if (!NextTo(FW::TabUseZones)) return;
        ChooseOption(*d.obUseZones);
        if (!NextTo(FW::TabSetZones)) return;
        EXPECT_EQ(d.tvZones->Nodes().Count(), 16 * 3 + 64) << "sixteen zones of four microphones";

        // By hand from here: two microphones of zones 1 and 2 exchanged, the amplifiers of zones 3 and 4
        // swapped, zone 16 renamed.
        ChooseOption(d.obDefineZones(1));
        DragNode(*d.tvZones, "Table 1", *d.tvZones, "Table 5");
        DragNode(*d.tvZones, "Table 5", *d.tvZones, "Table 2");
        DragNode(*d.tvZones, "Amplifier: Amplifier 3", *d.tvZones, "Amplifier: Amplifier 4");
        ClickNode(*d.tvZones, "Zone 16");
        Key(*d.tvZones, Qt::Key_F2);
        platform::TreeLabelEditor* editor = d.tvZones->LabelEditor();
        if (!editor) return ADD_FAILURE() << "F2 opens no label edit on a zone";
        TypeAndEnter(*editor, "Stage");
        Advance(1);
        Settle();
        std::string order = "Stage";
        for (int z = 1; z <= 15; ++z)
            order += "|Zone " + std::to_string(z);
        EXPECT_EQ(TopLevelTexts(*d.tvZones), order) << "sorted after the tick";
        zonesTree = TreeText(*d.tvZones);

        if (!NextTo(FW::TabZoneGains)) return;
        EXPECT_EQ(d.lbZone(15).Text(), "Stage") << "the rows keep the order of the zones";
        SetGainOnPage(0, 1, -10);
        SetGainOnPage(1, 0, -8);
        // Muted by a right click on one crosspoint and by the mute button on another.
        ClickCell(2, 3, Qt::RightButton);
        ClickCell(3, 2);
        Click(d.bnZoneMute->cmdButton());
        EXPECT_TRUE(d.bnZoneMute->Value());
        EXPECT_TRUE(Screenshot("wizard-zonegains-walk")) << "a muted crosspoint selected";
        SetGainOnPage(15, 14, 6);
        design = ZoneDesign();
        Prompter().ExpectSave(designFile);
        Key(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);

        if (!NextTo(FW::TabDevices)) return;
        EXPECT_EQ(d.tvDevices->Nodes().Count(), 2 + 16);
        ConnectAndReportToFinish(zonesReport, routingReport);
    });
    ClickProjectMenuEntry("Plansmith...");
    ASSERT_FALSE(design.empty()) << "the walk reached Set Zone Gains";
    std::string expected;
    for (int z = 1; z <= 16; ++z) {
        const std::string n = std::to_string(z);
        auto mic = [](int m) { return " Table " + std::to_string(m); };
        const int first = 4 * z - 3;
        if (z == 1)
            expected += "Zone 1 [Amplifier 1]:" + mic(2) + mic(3) + mic(4) + mic(5) + "\n";
        else if (z == 2)
            expected += "Zone 2 [Amplifier 2]:" + mic(6) + mic(7) + mic(8) + mic(1) + "\n";
        else
            expected += (z == 16 ? std::string("Stage") : "Zone " + n) + " [Amplifier " +
                        std::to_string(z == 3   ? 4
                                       : z == 4 ? 3
                                                : z) +
                        "]:" + mic(first) + mic(first + 1) + mic(first + 2) + mic(first + 3) + "\n";
    }
    expected += "Zone 1>Zone 2 -10\nZone 2>Zone 1 -8\nZone 3>Zone 4 -30 muted\nZone 4>Zone 3 -30 muted\n"
                "Stage>Zone 15 6\n";
    EXPECT_EQ(design, expected);

    std::vector<std::string> addresses;
    for (const char* letter : {"T", "F"})
        for (int id = 0; id < 8; ++id)
            addresses.push_back(letter + std::string("0") + std::to_string(id));
    ExpectProjectShown(addresses);
    // Each zone's microphones lie on one device and its amplifier on another: the gain stands where the
    // microphone zone's bus enters the amplifier zone's submix.
    const struct {
        const char* Device;
        const char* Key;
        const char* Value;
    } crosspoints[] = {
        {"F01", "MatrixWB0WM1Gain", "-10"}, {"F01", "MatrixWB0WM1Mute", "False"}, // zone 1 to zone 2
        {"F00", "MatrixWB1WM1Gain", "-8"},  {"F00", "MatrixWB1WM1Mute", "False"}, // zone 2 to zone 1
        {"F06", "MatrixXB7XM2Gain", "6"},   {"F06", "MatrixXB7XM2Mute", "False"}, // stage to zone 15
    };
    for (const auto& c : crosspoints)
        EXPECT_EQ(Setting(Device(c.Device), c.Key), c.Value) << c.Device << " " << c.Key;
    std::vector<std::string> zones;
    for (int z = 1; z <= 15; ++z)
        zones.push_back("Zone " + std::to_string(z));
    zones.push_back("Stage");
    ExpectSheetNamesZones(zonesReport, zones);
    ExpectSheetNamesZones(routingReport, zones);

    // The template saved on Set Zone Gains, opened from the command line: the same zones, members, gains,
    // mutes and options.
    StopProgram();
    std::string reopened;
    OnWizard([&] {
        FProjectWizard& d = Dialog();
        if (!On(FW::TabInputs) || !NextTo(FW::TabOutputs) || !NextTo(FW::TabUseZones)) return;
        EXPECT_TRUE(d.obUseZones->Value());
        if (!NextTo(FW::TabSetZones)) return;
        EXPECT_TRUE(d.obDefineZones(1).Value());
        EXPECT_EQ(TreeText(*d.tvZones), zonesTree);
        if (!NextTo(FW::TabZoneGains)) return;
        reopened = ZoneDesign();
        EXPECT_TRUE(d.obSelectDevices(0).Value() && d.obMapping(0).Value())
            << "devices and connections automatic";
        Prompter().ExpectMsgBox("No project has been created.  Are you sure you want to exit?",
                                platform::vbYes);
        Click(d.bnCancel);
    });
    StartProgram({designFile});
    EXPECT_EQ(reopened, design);
}

} // namespace
} // namespace mwtest
