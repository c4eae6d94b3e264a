// Plansmith from the introduction to Finish in the standard sequence, by keys and clicks only, each walk
// ending in the main window with the project made: the small room with the devices chosen by the wizard and
// one connection moved by drag; the largest room without zones, chosen and connected by the wizard; and the
// small room again with devices and connections made by hand, saved as a template at Finish and opened
// again from the command line.

#include "WizardWalkFixture.h"

#include <algorithm>

#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

namespace mwtest {
namespace {

using FW = FProjectWizard;

// The small room of the walks.
const std::vector<WizardWalk::SignalRow> kSmallInputs = {
    {"Microphone", "Table", "Table", 4},
    {"Program Audio", "Stereo", std::nullopt},
    {"Telephone", "Analog", std::nullopt},
};
const std::vector<WizardWalk::SignalRow> kSmallOutputs = {
    {"Audio Amplifier Channel", "External, Mono", std::nullopt, 2},
};
// The small room's input tree with its microphones in the order shown.
std::string SmallInputTree(const std::vector<std::string>& microphones) {
    std::string text = "- Microphone, Table (4)\n";
    for (const std::string& name : microphones)
        text += "  " + name + "\n";
    return text + "- Program Audio, Stereo (2)\n"
                  "  Program L\n"
                  "  Program R\n"
                  "- Telephone, Analog (1)\n"
                  "  From Telco\n";
}
const std::string kSmallInputTree = SmallInputTree({"Table 1", "Table 2", "Table 3", "Table 4"});
constexpr const char* kSmallOutputTree = "- External Audio Amplifier Channel, Mono (2)\n"
                                         "  Amplifier 1\n"
                                         "  Amplifier 2\n"
                                         "- Telephone, Analog (1)\n"
                                         "  To Telco\n";

TEST_F(WizardWalk, SmallRoomDevicesByTheWizardAndOneConnectionMovedByDrag) {
    StartProgram();
    std::string summary;
    OnWizard([&] {
        FProjectWizard& d = Dialog();
        if (!On(FW::TabIntroduction) || !NextTo(FW::TabInputs)) return;
        AddOnPage(Page::Inputs, kSmallInputs);
        // A microphone renamed in place; its group sorts it after the tick of the deferred sort.
        platform::TreeLabelEditor* editor = EditWithF2(*d.tvInputs, "Table 2");
        if (!editor) return ADD_FAILURE() << "F2 opens no label edit";
        TypeAndEnter(*editor, "Chair");
        Advance(1);
        Settle();
        if (!NextTo(FW::TabOutputs)) return;
        AddOnPage(Page::Outputs, kSmallOutputs);
        EXPECT_EQ(TreeText(*d.tvInputs), SmallInputTree({"Chair", "Table 1", "Table 3", "Table 4"}));
        EXPECT_EQ(TreeText(*d.tvOutputs), kSmallOutputTree);
        if (!NextTo(FW::TabUseZones)) return;
        EXPECT_TRUE(d.obDoNotUseZones->Value());
        EXPECT_EQ(d.lbStep->Caption(), "3/6");
        if (!NextTo(FW::TabDevices)) return;
        EXPECT_EQ(TreeText(*d.tvDevices), "- DQ5746 (1)\n  DQ5746 (device ID: 0)\n");

        // Connected by the wizard on entry; then by hand, where the connections stay as they are.
        if (!NextTo(FW::TabConnect)) return;
        ChooseOption(d.obMapping(1));
        EXPECT_TRUE(d.tvMapInputs->isVisible() && d.tvMapOutputs->isVisible());
        EXPECT_EQ(d.tvMapInputs->Nodes().Count() + d.tvMapOutputs->Nodes().Count(), 0) << "all connected";
        DragPath(*d.tvMapDevices, "DQ5746 > Line Inputs > B", *d.tvMapDevices, "DQ5746 > Line Inputs > D");
        const std::string lineInputs = "- Line Inputs (2/4)\n"
                                       "    A: Program L\n"
                                       "    B\n"
                                       "    C\n"
                                       "    D: Program R\n";
        EXPECT_NE(TreeText(*d.tvMapDevices).find(lineInputs), std::string::npos) << TreeText(*d.tvMapDevices);
        EXPECT_EQ(d.InputDragging || d.ChannelDragging, false);

        // Back to the devices and on again: neither the devices nor the connections are made anew.
        Back();
        if (!On(FW::TabDevices) || !NextTo(FW::TabConnect)) return;
        EXPECT_TRUE(d.obMapping(1).Value());
        EXPECT_NE(TreeText(*d.tvMapDevices).find(lineInputs), std::string::npos) << TreeText(*d.tvMapDevices);

        if (!NextTo(FW::TabFinish)) return;
        summary = d.tbFinalOutput->Text();
        EXPECT_NE(summary.find("    D: Program R"), std::string::npos) << summary;
        FinishOnPage();
    });
    ClickProjectMenuEntry("Plansmith...");
    ASSERT_FALSE(summary.empty()) << "the walk reached Finish";

    ExpectProjectShown({"B00"});
    EXPECT_EQ(TreeDevices(), (std::vector<std::string>{"Bus AutoMixer", "DQ5746:00"}));
    const auto device = Device("B00");
    EXPECT_EQ(Setting(device, "InputDLabel"), "Program R") << "the connection moved by drag";
    EXPECT_EQ(Setting(device, "InputALabel"), "Program L");
    EXPECT_NE(Setting(device, "InputBLabel"), "Program R");
    EXPECT_EQ(Setting(device, "Input1Label"), "Chair")
        << "the name given in place, first in the order of names";
    EXPECT_EQ(Setting(device, "Input4Label"), "Table 4");
    EXPECT_TRUE(SaveScreenshot("mainwindow-plansmith-project"));
}

} // namespace
} // namespace mwtest

namespace mwtest {
namespace {

// The largest room without zones: 64 table microphones, 8 telephones, 8 codecs and 16 amplifier channels,
// which the wizard puts on eight DQ5790 and eight DQ5705 and connects; opened with Ctrl+I.
TEST_F(WizardWalk, LargestRoomWithoutZonesChosenAndConnectedByTheWizard) {
    StartProgram();
    bool finished = false;
    OnWizard([&] {
        FProjectWizard& d = Dialog();
        if (!On(FW::TabIntroduction)) return;
        Key(d, Qt::Key_Return);
        if (!On(FW::TabInputs)) return;
        AddOnPage(Page::Inputs, {{"Microphone", "Table", "Table", 64},
                                 {"Telephone", "Analog", std::nullopt, 8},
                                 {"Video Codec", "Mono", std::nullopt, 8}});
        // Select Outputs by the keyboard alone: the type is the one proposed, the quantity typed, Add Output
        // and Next pressed, Tab going round the page and the dialog's buttons.
        if (!NextTo(FW::TabOutputs)) return;
        EXPECT_EQ(d.lbOutputsSpecific->Text(), "External, Mono");
        if (!TabTo(d.txNumOutputs->Editor())) return;
        QTest::keyClick(&d.txNumOutputs->Editor(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&d.txNumOutputs->Editor(), "16");
        if (!TabTo(*d.bnAddOutput)) return;
        Key(d.bnAddOutput, Qt::Key_Space);
        if (!TabTo(*d.bnNext)) return;
        Key(d.bnNext, Qt::Key_Space);
        if (!On(FW::TabUseZones)) return;
        EXPECT_EQ(d.tvInputs->Nodes().Count(), 3 + 64 + 8 + 8);
        EXPECT_EQ(d.tvOutputs->Nodes().Count(), 3 + 16 + 8 + 8) << "the telephones' and codecs' returns";
        if (!NextTo(FW::TabDevices)) return;
        std::string devices;
        for (const char* model : {"DQ5705", "DQ5790"}) {
            devices += std::string("- ") + model + " (8)\n";
            for (int id = 0; id < 8; ++id)
                devices += std::string("  ") + model + " (device ID: " + std::to_string(id) + ")\n";
        }
        EXPECT_EQ(TreeText(*d.tvDevices), devices);
        EXPECT_EQ((std::vector<std::string>{d.lbFreeMicInputs->Caption(), d.lbFreeLineInputs->Caption(),
                                            d.lbFreeLineOutputs->Caption(), d.lbFreePhoneInputs->Caption()}),
                  (std::vector<std::string>{"0", "24", "72", "0"}));
        // Every signal connected: Next asks nothing.
        if (!NextTo(FW::TabConnect) || !NextTo(FW::TabFinish)) return;
        const std::string summary = d.tbFinalOutput->Text();
        for (const char* line : {"8\tDQ5705", "8\tDQ5790", "T: From Telco 8", "8: Table 64", "T: To Telco 8"})
            EXPECT_NE(summary.find(line), std::string::npos) << line;
        finished = true;
        FinishOnPage();
    });
    QTest::keyClick(frame, Qt::Key_I, Qt::ControlModifier);
    Settle();
    ASSERT_TRUE(finished) << "the walk reached Finish";

    std::vector<std::string> addresses;
    for (const char* letter : {"T", "F"})
        for (int id = 0; id < 8; ++id)
            addresses.push_back(letter + std::string("0") + std::to_string(id));
    ExpectProjectShown(addresses);
    std::vector<std::string> inTree{"Bus AutoMixer"};
    for (const char* model : {"DQ5705", "DQ5790"})
        for (int id = 0; id < 8; ++id)
            inTree.push_back(model + std::string(":0") + std::to_string(id));
    EXPECT_EQ(TreeDevices(), inTree);
}

} // namespace
} // namespace mwtest

namespace mwtest {
namespace {

// The small room by hand: the start-up dialog's Plansmith, a DQ5790 given ID 2 and a DQ5705, every signal
// connected by button or by drag, the design saved as a template at Finish; then the program started on the
// template, which opens Plansmith on Select Inputs with the same design, and finished again.
TEST_F(WizardWalk, SmallRoomByHandSavedAtFinishAndOpenedFromTheCommandLine) {
    const std::string design = (Folders().Root() / "Small Room.pmt").string();
    std::string summary;
    OnWizard([&] {
        FProjectWizard& d = Dialog();
        if (!On(FW::TabIntroduction) || !NextTo(FW::TabInputs)) return;
        AddOnPage(Page::Inputs, kSmallInputs);
        if (!NextTo(FW::TabOutputs)) return;
        AddOnPage(Page::Outputs, kSmallOutputs);
        if (!NextTo(FW::TabUseZones) || !NextTo(FW::TabDevices)) return;

        ChooseOption(d.obSelectDevices(1));
        EXPECT_EQ(TreeText(*d.tvDevices), "- DQ5746 (1)\n  DQ5746 (device ID: 0)\n")
            << "the wizard's choice stays until the user changes it";
        ClickNode(*d.tvDevices, "DQ5746 (1)");
        Prompter().ExpectMsgBox("Are you sure you want to delete all devices in this group?",
                                platform::vbYes);
        Click(d.bnDeleteDevice);
        AddDevicesOnPage("DQ5790", 1);
        AddDevicesOnPage("DQ5705", 1);
        SetDeviceIdOnPage("DQ5790 (device ID: 0)", 2);
        EXPECT_EQ(TreeText(*d.tvDevices), "- DQ5790 (1)\n  DQ5790 (device ID: 2)\n"
                                          "- DQ5705 (1)\n  DQ5705 (device ID: 0)\n");
        EXPECT_EQ((std::vector<std::string>{d.lbFreeMicInputs->Caption(), d.lbFreeLineInputs->Caption(),
                                            d.lbFreeLineOutputs->Caption(), d.lbFreePhoneInputs->Caption()}),
                  (std::vector<std::string>{"4", "6", "10", "0"}));

        // Connected by the wizard on entry; the user takes every connection back and makes them anew.
        if (!NextTo(FW::TabConnect)) return;
        ChooseOption(d.obMapping(1));
        Prompter().ExpectMsgBox("Do you really want to disconnect all inputs and outputs from the devices?",
                                platform::vbYes);
        Click(d.bnRemoveAllMaps);
        ConnectByButton(*d.tvMapInputs, "Table 1", "DQ5790");
        ConnectByButton(*d.tvMapInputs, "Table 2", "DQ5790 > Mic Inputs");
        DragPath(*d.tvMapInputs, "Microphone, Table > Table 3", *d.tvMapDevices, "DQ5790 > Mic Inputs");
        DragPath(*d.tvMapInputs, "Microphone, Table > Table 4", *d.tvMapDevices, "DQ5790 > Mic Inputs > 8");
        ConnectByButton(*d.tvMapInputs, "Program L", "DQ5790 > Line Inputs > A");
        DragPath(*d.tvMapInputs, "Program Audio, Stereo > Program R", *d.tvMapDevices,
                 "DQ5790 > Line Inputs");
        DragPath(*d.tvMapInputs, "Telephone, Analog > From Telco", *d.tvMapDevices, "DQ5705");
        ConnectByButton(*d.tvMapOutputs, "To Telco", "DQ5705 > Telephone Outputs > T");
        DragPath(*d.tvMapOutputs, "External Audio Amplifier Channel, Mono > Amplifier 1", *d.tvMapDevices,
                 "DQ5790 > Line Outputs");
        ConnectByButton(*d.tvMapOutputs, "Amplifier 2", "DQ5790");
        EXPECT_EQ(d.tvMapInputs->Nodes().Count() + d.tvMapOutputs->Nodes().Count(), 0) << "all connected";

        if (!NextTo(FW::TabFinish)) return;
        summary = d.tbFinalOutput->Text();
        FinishOnPage(design);
    });
    StartProgram({}, [](FStartupWizard& startup) {
        Click(startup.obOptions(1));
        Click(startup.bnOK);
    });
    ASSERT_FALSE(summary.empty()) << "the walk reached Finish";
    for (const char* line :
         {"1: Table 1", "2: Table 2", "3: Table 3", "8: Table 4", "A: Program L", "B: Program R",
          "T: From Telco", "T: To Telco", "1: Amplifier 1", "2: Amplifier 2"})
        EXPECT_NE(summary.find(line), std::string::npos) << line << " in\n" << summary;
    ExpectProjectShown({"F02", "T00"});
    EXPECT_EQ(Setting(Device("F02"), "Input8Label"), "Table 4");

    // The template on the command line: Select Inputs after the first paint, then on to Finish unchanged.
    StopProgram();
    std::string reopened;
    OnWizard([&] {
        FProjectWizard& d = Dialog();
        if (!On(FW::TabInputs)) return;
        EXPECT_EQ(TreeText(*d.tvInputs), kSmallInputTree);
        if (!NextTo(FW::TabOutputs)) return;
        EXPECT_EQ(TreeText(*d.tvOutputs), kSmallOutputTree);
        if (!NextTo(FW::TabUseZones) || !NextTo(FW::TabDevices)) return;
        EXPECT_TRUE(d.obSelectDevices(1).Value());
        EXPECT_EQ(TreeText(*d.tvDevices), "- DQ5705 (1)\n  DQ5705 (device ID: 0)\n"
                                          "- DQ5790 (1)\n  DQ5790 (device ID: 2)\n");
        if (!NextTo(FW::TabConnect)) return;
        EXPECT_TRUE(d.obMapping(1).Value());
        EXPECT_EQ(d.tvMapInputs->Nodes().Count() + d.tvMapOutputs->Nodes().Count(), 0) << "all connected";
        if (!NextTo(FW::TabFinish)) return;
        reopened = d.tbFinalOutput->Text();
        FinishOnPage();
    });
    StartProgram({design});
    EXPECT_EQ(reopened, summary);
    ExpectProjectShown({"F02", "T00"});
}

} // namespace
} // namespace mwtest
