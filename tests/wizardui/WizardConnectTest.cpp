// Connect: the device tree of every model, the trees of the signals not yet connected, the connect and
// disconnect buttons; and the design summary of Finish with its export.

#include "WizardDialogFixture.h"

#include <fstream>
#include <regex>
#include <sstream>

#include "TreePaths.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/TextBox.h"
#include "support/wizard/WorkedSummary.h"
#include "wizard/CMapping.h"

namespace mwtest {
namespace {

using namespace platform;
using FW = FProjectWizard;

// Each test makes its own dialog with Open, fills the model through the Add helpers of the base
// fixture, and only then enters Connect. From there it acts by clicks and keys on the widgets and
// checks both sides: the tree texts and the connections held in the model.
class WizardConnect : public WizardDialogTest {
public:
    // Connect with the connections made by hand, the devices of the model as Select Devices shows them.
    FProjectWizard& EnterManualConnect() {
        // The Connect device tree is built from the tree of Select Devices, so devices added
        // straight to the model have to be put there first. The manual option must be set before
        // the page is entered: in the other mode, entering Connect connects the signals at once
        // and the signal trees would come up empty.
        FProjectWizard& d = Dialog();
        d.RefreshDeviceTree();
        d.obMapping(1).SetValue(true);
        d.GoToPage(FW::TabConnect);
        return d;
    }

    // Sends a real mouse click at the node's place, so the selection handlers of the dialog run as
    // they do for a user. Item views take mouse events on their viewport, hence the target. Settle
    // comes last so that callers can check button states straight after.
    void ClickPath(TreeView& tree, const std::string& path) {
        const QPoint at = PathPoint(tree, path);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, at);
        Settle();
    }

    // AddStereoInput fills both halves, which the trees show as two signals, "Program L" and
    // "Program R". Only the left one is returned.
    std::shared_ptr<CInputSpec> AddStereoProgram() {
        std::shared_ptr<CInputSpec> l, r;
        Model().AddStereoInput(0x40000002, "Program", "", l, r);
        return l;
    }

    // The room of the pictures: four table microphones, a stereo program, a telephone, two amplifiers.
    void AddRoomDesign() {
        // No device is added here. Tests that need some go through Select Devices on the way to
        // Connect.
        for (int i = 1; i <= 4; ++i)
            AddInput(2000, "Table " + std::to_string(i));
        AddStereoProgram();
        AddTelephone();
        AddOutput(10, "Amplifier 1");
        AddOutput(10, "Amplifier 2");
    }

    // The first lines of a tree as TreeText writes them.
    static std::string Head(const TreeView& tree, int lines) {
        // Each pass moves end just behind the next newline, so the last line keeps its own. For "-
        // A (2)\n  B\n  C\n", two lines give "- A (2)\n  B\n".
        const std::string text = TreeText(tree);
        std::size_t end = 0;
        for (int i = 0; i < lines && end != std::string::npos; ++i)
            end = text.find('\n', end) + 1;
        return text.substr(0, end);
    }
};

// The lines of a folder's channels, each free, at the indent of a folder's children.
std::string Free(const std::vector<std::string>& channels) {
    // Four spaces are two levels of two: device, folder, channel. A channel has no children and so
    // no + or - before it, and a free one shows its bare name: {"T"} gives "    T\n". A taken
    // channel reads "    1: Mic" and has to be written out by the caller.
    std::string text;
    for (const std::string& c : channels)
        text += "    " + c + "\n";
    return text;
}

TEST_F(WizardConnect, TheDeviceTreeOfEveryModel) {
    FProjectWizard& d = Open();
    // The signal is made before the devices, but connected only on the device's side below; its
    // own MappedSignalName is left alone. The device tree still has to show it on channel 1.
    const auto mic = AddInput(2000, "Mic");
    // Made in this order; Select Devices shows them sorted, Connect in the order they were made.
    const auto dq5790 = AddDevice("DQ5790");
    for (const char* model : {"DQ5705", "DQ5746", "DQ5712", "DQ5713"})
        AddDevice(model);
    dq5790->AddInput(mic, "1");
    EnterManualConnect();

    const std::vector<std::string> eight = {"1", "2", "3", "4", "5", "6", "7", "8"};
    // Output folders list the numbered channels before the lettered ones. The twelve line outputs
    // of a DQ5790 are therefore eight numbers followed by four letters, while the eight of a
    // DQ5746 are 1 to 4 and then A to D.
    const std::vector<std::string> letters = {"A", "B", "C", "D"};
    // A minus marks an open node and a plus a closed one, whose children are still written. The
    // count is taken channels over all channels, so "(1/8)" stands over one named and seven free
    // lines. A folder is open here only where a channel is connected. The device ID does not tell
    // devices apart: DQ5790 and DQ5705 both show 0.
    const std::string expected = "- DQ5790 (device ID: 0)\n"
                                 "  - Mic Inputs (1/8)\n"
                                 "    1: Mic\n" +
                                 Free({"2", "3", "4", "5", "6", "7", "8"}) + "  + Line Inputs (0/4)\n" +
                                 Free(letters) + "  + Line Outputs (0/12)\n" + Free(eight) + Free(letters) +
                                 "- DQ5705 (device ID: 0)\n"
                                 "  + Telephone Inputs (0/1)\n" +
                                 Free({"T"}) + "  + Telephone Outputs (0/1)\n" + Free({"T"}) +
                                 "- DQ5746 (device ID: 1)\n"
                                 "  + Mic Inputs (0/4)\n" +
                                 Free({"1", "2", "3", "4"}) + "  + Line Inputs (0/4)\n" + Free(letters) +
                                 "  + Telephone Inputs (0/1)\n" + Free({"T"}) + "  + Line Outputs (0/8)\n" +
                                 Free({"1", "2", "3", "4", "A", "B", "C", "D"}) +
                                 "  + Telephone Outputs (0/1)\n" + Free({"T"}) +
                                 "  + Halvin Amplifier Outputs (0/1)\n" + Free({"L"}) +
                                 "- DQ5712 (device ID: 2)\n"
                                 "  + Mic Inputs (0/1)\n" +
                                 Free({"1"}) + "  + Line Inputs (0/2)\n" + Free({"A", "B"}) +
                                 "  + Line Outputs (0/3)\n" + Free({"1", "A", "B"}) +
                                 "- DQ5713 (device ID: 3)\n"
                                 "  + Mic Inputs (0/1)\n" +
                                 Free({"1"}) + "  + Line Inputs (0/2)\n" + Free({"A", "B"}) +
                                 "  + Telephone Inputs (0/1)\n" + Free({"T"}) + "  + Line Outputs (0/3)\n" +
                                 Free({"1", "A", "B"}) + "  + Telephone Outputs (0/1)\n" + Free({"T"});
    EXPECT_EQ(TreeText(*d.tvMapDevices), expected);

    // The first device is selected and in view; the tags name the device, the folder and the channel.
    ASSERT_TRUE(d.tvMapDevices->SelectedItem());
    EXPECT_EQ(d.tvMapDevices->SelectedItem()->Text(), "DQ5790 (device ID: 0)");
    // A path names a node by the fixed part of its text: "DQ5790" finds "DQ5790 (device ID: 0)",
    // "Mic Inputs" finds "Mic Inputs (1/8)" and "1" finds "1: Mic". Paths thus stay good when
    // counts and connections change.
    const NodeRef device = NodeAtPath(*d.tvMapDevices, "DQ5790");
    // In Select Devices the device stands below a node of the same name, so its path has two
    // parts. The equal tag is what ties the two nodes to one device.
    EXPECT_EQ(device->Tag(), NodeAtPath(*d.tvDevices, "DQ5790 > DQ5790")->Tag());
    EXPECT_EQ(device->Image(), "Device");
    const NodeRef folder = NodeAtPath(*d.tvMapDevices, "DQ5790 > Mic Inputs");
    // The tag is marker, folder name and number of channels, parted by carriage returns. The
    // number is the total, 8, although one channel is taken.
    EXPECT_EQ(folder->Tag(), d.InputGroupMarker + "\rMic Inputs\r8");
    EXPECT_EQ(folder->Image(), "Folder") << "also when it was opened for a connected channel";
    const NodeRef channel = NodeAtPath(*d.tvMapDevices, "DQ5790 > Mic Inputs > 1");
    // The tag holds the channel's name alone, also when the node's text reads "1: Mic", so it does
    // not change with the connection.
    EXPECT_EQ(channel->Tag(), d.InputItemMarker + "\r1");
    EXPECT_EQ(channel->Image(), "In");
    EXPECT_EQ(NodeAtPath(*d.tvMapDevices, "DQ5746 > Halvin Amplifier Outputs")->Tag(),
              d.OutputGroupMarker + "\rHalvin Amplifier Outputs\r1");
    EXPECT_EQ(NodeAtPath(*d.tvMapDevices, "DQ5746 > Halvin Amplifier Outputs > L")->Image(), "Out");
    // Folder images follow the user; the device keeps its own.
    ClickPath(*d.tvMapDevices, "DQ5790 > Mic Inputs");
    // The folder is already open for its connected channel, so Left closes it and Right opens it
    // again. The second check is the telling one: opened by the user, the folder gets
    // "FolderOpen", where the build of the tree had left "Folder" on an open one.
    Key(d.tvMapDevices, Qt::Key_Left);
    EXPECT_EQ(folder->Image(), "Folder");
    Key(d.tvMapDevices, Qt::Key_Right);
    EXPECT_EQ(folder->Image(), "FolderOpen");
    ClickPath(*d.tvMapDevices, "DQ5790");
    Key(d.tvMapDevices, Qt::Key_Left);
    EXPECT_EQ(device->Image(), "Device");
}

// Covers two kinds of missing device: none at all, where the signal trees are filled all the same,
// and one that Select Devices still lists but the model no longer holds.
TEST_F(WizardConnect, NoDevicesAndADeviceTheModelLacks) {
    FProjectWizard& d = Open();
    AddInput(2000, "Mic");
    EnterManualConnect();
    EXPECT_EQ(d.tvMapDevices->Nodes().Count(), 0);
    EXPECT_FALSE(d.tvMapDevices->SelectedItem());
    EXPECT_EQ(TreeText(*d.tvMapInputs), "- Microphone, Table (1)\n  Mic\n");

    AddDevice("DQ5712");
    d.RefreshDeviceTree();
    // The list is emptied after the Select Devices tree was refreshed, so that tree still names
    // the DQ5712 while the model cannot supply its channels. Only the Connect tree is rebuilt
    // next; refreshing the other one too would lose the case.
    Model().UserDeviceList.Clear();
    d.RefreshConnectDeviceTree();
    EXPECT_EQ(TreeText(*d.tvMapDevices), "DQ5712 (device ID: 0)\n") << "a root node, no folders";
}

// The two signal trees hold what is not connected, by type code in list order; Connect puts the selected
// signal on the selected channel, on a folder's or a device's first free channel it fits.
TEST_F(WizardConnect, ConnectingByButton) {
    FProjectWizard& d = Open();
    AddInput(2000, "Mic 1");
    AddInput(2000, "Mic 2");
    AddInput(2004, "Lectern");
    AddInput(4, "Codec");
    AddInput(14, "HL2500"); // another type, in a group of the same name
    AddStereoProgram();
    AddOutput(10, "Amp 1");
    AddDevice("DQ5790");
    AddDevice("DQ5746");
    EnterManualConnect();
    // Groups are made by type code, not by name: codes 4 and 14 share the name "Video Codec, Mono"
    // but stay two groups of one. A stereo program counts as two signals.
    EXPECT_EQ(TreeText(*d.tvMapInputs), "- Microphone, Table (2)\n  Mic 1\n  Mic 2\n"
                                        "- Microphone, Lectern (1)\n  Lectern\n"
                                        "- Video Codec, Mono (1)\n  Codec\n"
                                        "- Video Codec, Mono (1)\n  HL2500\n"
                                        "- Program Audio, Stereo (2)\n  Program L\n  Program R\n");
    EXPECT_EQ(TreeText(*d.tvMapOutputs), "- External Audio Amplifier Channel, Mono (1)\n  Amp 1\n");
    // No signal has been clicked yet, so there is nothing to connect, and no taken channel is
    // selected that could be disconnected.
    EXPECT_FALSE(d.bnAddMap->Enabled());
    EXPECT_FALSE(d.bnRemoveMap->Enabled());

    // A folder: its first free channel the signal fits.
    ClickPath(*d.tvMapInputs, "Microphone, Table > Mic 1");
    ClickPath(*d.tvMapDevices, "DQ5790 > Mic Inputs");
    EXPECT_TRUE(d.bnAddMap->Enabled());
    Click(d.bnAddMap);
    EXPECT_EQ(NodeAtPath(*d.tvMapDevices, "DQ5790 > Mic Inputs")->Text(), "Mic Inputs (1/8)");
    EXPECT_EQ(NodeAtPath(*d.tvMapDevices, "DQ5790 > Mic Inputs > 1")->Text(), "1: Mic 1");
    EXPECT_TRUE(NodeAtPath(*d.tvMapDevices, "DQ5790 > Mic Inputs")->Expanded());
    // The signal keeps the name of its channel, not of the device or the folder. Items of the list
    // count from 1, so this is Mic 1, the first input added.
    EXPECT_EQ(Model().UserInputList.Item(1)->MappedSignalName, "1");
    EXPECT_EQ(Head(*d.tvMapInputs, 2), "- Microphone, Table (1)\n  Mic 2\n");

    // A device: the first free channel it fits over its input folders; the last of a type takes its folder.
    ClickPath(*d.tvMapInputs, "Microphone, Table > Mic 2");
    ClickPath(*d.tvMapDevices, "DQ5746");
    Click(d.bnAddMap);
    EXPECT_EQ(NodeAtPath(*d.tvMapDevices, "DQ5746 > Mic Inputs > 1")->Text(), "1: Mic 2");
    // Mic 2 was the last table microphone left, so its group is gone and the next one heads the
    // tree.
    EXPECT_EQ(Head(*d.tvMapInputs, 1), "- Microphone, Lectern (1)\n");

    // A channel: taken or not, when the signal fits it; the signal that was there shows again.
    ClickPath(*d.tvMapInputs, "Microphone, Lectern > Lectern");
    ClickPath(*d.tvMapDevices, "DQ5790 > Mic Inputs > 1");
    EXPECT_TRUE(d.bnAddMap->Enabled());
    EXPECT_TRUE(d.bnRemoveMap->Enabled()) << "the channel holds a signal";
    Click(d.bnAddMap);
    EXPECT_EQ(NodeAtPath(*d.tvMapDevices, "DQ5790 > Mic Inputs > 1")->Text(), "1: Lectern");
    // Mic 1 shows at the top, not at the end, because connecting rebuilds the signal tree in list
    // order. Disconnecting works differently and appends the signal.
    EXPECT_EQ(Head(*d.tvMapInputs, 2), "- Microphone, Table (1)\n  Mic 1\n");
    EXPECT_EQ(Model().UserInputList.Item(1)->MappedSignalName, "") << "Mic 1 is connected nowhere now";

    // One half of a stereo pair goes alone.
    ClickPath(*d.tvMapInputs, "Program Audio, Stereo > Program L");
    ClickPath(*d.tvMapDevices, "DQ5790 > Line Inputs");
    Click(d.bnAddMap);
    EXPECT_EQ(NodeAtPath(*d.tvMapDevices, "DQ5790 > Line Inputs > A")->Text(), "A: Program L");
    // The right half stays behind unconnected, so the group goes from 2 to 1 and does not vanish.
    EXPECT_EQ(NodeAtPath(*d.tvMapInputs, "Program Audio, Stereo")->Text(), "Program Audio, Stereo (1)");

    // Nothing fits: a microphone on a telephone folder or an output channel.
    ClickPath(*d.tvMapInputs, "Microphone, Table > Mic 1");
    ClickPath(*d.tvMapDevices, "DQ5746 > Telephone Inputs");
    EXPECT_FALSE(d.bnAddMap->Enabled());
    ClickPath(*d.tvMapDevices, "DQ5746 > Line Outputs > 1");
    EXPECT_FALSE(d.bnAddMap->Enabled());
    // An output, chosen in its own tree, clears the input's selection.
    ClickPath(*d.tvMapOutputs, "External Audio Amplifier Channel, Mono > Amp 1");
    EXPECT_FALSE(d.tvMapInputs->SelectedItem());
    EXPECT_TRUE(d.bnAddMap->Enabled());
    Click(d.bnAddMap);
    EXPECT_EQ(NodeAtPath(*d.tvMapDevices, "DQ5746 > Line Outputs > 1")->Text(), "1: Amp 1");
    EXPECT_EQ(NodeAtPath(*d.tvMapDevices, "DQ5746 > Line Outputs")->Text(), "Line Outputs (1/8)");
    EXPECT_EQ(d.tvMapOutputs->Nodes().Count(), 0);
    // The same "1" as Mic 1 had on a microphone input: channel names repeat between devices and
    // folders, so the name alone does not tell where a signal is connected.
    EXPECT_EQ(Model().UserOutputList.Item(1)->MappedSignalName, "1");
}

TEST_F(WizardConnect, ConnectWithATypeFolderSelectedConnectsNothing) {
    FProjectWizard& d = Open();
    AddInput(2000, "Mic 1");
    AddDevice("DQ5790");
    EnterManualConnect();
    ClickPath(*d.tvMapInputs, "Microphone, Table");
    ClickPath(*d.tvMapDevices, "DQ5790 > Mic Inputs");
    EXPECT_FALSE(d.bnAddMap->Enabled()) << "a type folder is never connected";
    // The node is kept to compare identity later. The text of the tree is the same before and
    // after, so only a different node can show that it was rebuilt.
    const NodeRef before = d.tvMapInputs->Nodes()(1);
    // The handler is called directly because a disabled button does not pass a click on. It must
    // cope with a selection that is no signal.
    d.bnAddMap_Click();
    EXPECT_FALSE(Model().UserDeviceList.Item(1)->FindInputSpec("1"));
    EXPECT_EQ(TreeText(*d.tvMapInputs), "- Microphone, Table (1)\n  Mic 1\n");
    EXPECT_NE(d.tvMapInputs->Nodes()(1), before) << "the tree was rebuilt";
    EXPECT_FALSE(d.bnAddMap->Enabled());
}

TEST_F(WizardConnect, DisconnectingPutsTheSignalBackAtTheEnd) {
    FProjectWizard& d = Open();
    const auto mic1 = AddInput(2000, "Mic 1");
    AddInput(2000, "Mic 2");
    const auto lectern = AddInput(2004, "Lectern");
    AddInput(2000, "Mic 3");
    const auto device = AddDevice("DQ5790");
    device->AddInput(mic1, "1");
    device->AddInput(lectern, "2");
    // A connection has two sides, the device's channel and the signal's own channel name. Both are
    // set by hand here, so the design looks as if it had been connected on the page.
    mic1->MappedSignalName = "1";
    lectern->MappedSignalName = "2";
    EnterManualConnect();
    // Only unconnected signals make a group, so Lectern's type does not show at all, and the count
    // is 2 of the three table microphones.
    EXPECT_EQ(TreeText(*d.tvMapInputs), "- Microphone, Table (2)\n  Mic 2\n  Mic 3\n");

    ClickPath(*d.tvMapDevices, "DQ5790 > Mic Inputs > 1");
    EXPECT_TRUE(d.bnRemoveMap->Enabled());
    Click(d.bnRemoveMap);
    EXPECT_EQ(NodeAtPath(*d.tvMapDevices, "DQ5790 > Mic Inputs > 1")->Text(), "1");
    EXPECT_EQ(NodeAtPath(*d.tvMapDevices, "DQ5790 > Mic Inputs")->Text(), "Mic Inputs (1/8)");
    EXPECT_EQ(mic1->MappedSignalName, "");
    // The channel is still selected, but it is free now, so there is nothing more to disconnect.
    EXPECT_FALSE(d.bnRemoveMap->Enabled());
    // The last of its type: a new folder at the end of the tree.
    ClickPath(*d.tvMapDevices, "DQ5790 > Mic Inputs > 2");
    Click(d.bnRemoveMap);
    // Mic 1 was added first and yet comes behind Mic 3, and the Lectern group is made anew as the
    // last one. A signal taken back is appended, not sorted in by its place in the list.
    EXPECT_EQ(TreeText(*d.tvMapInputs),
              "- Microphone, Table (3)\n  Mic 2\n  Mic 3\n  Mic 1\n- Microphone, Lectern (1)\n  Lectern\n");
    EXPECT_EQ(NodeAtPath(*d.tvMapDevices, "DQ5790 > Mic Inputs")->Text(), "Mic Inputs (0/8)");
    // A free channel or a folder disconnects nothing.
    ClickPath(*d.tvMapDevices, "DQ5790 > Mic Inputs");
    EXPECT_FALSE(d.bnRemoveMap->Enabled());
}

TEST_F(WizardConnect, DisconnectAll) {
    FProjectWizard& d = Open();
    AddSmallDesign();
    AddDevicesForDesign();
    d.RefreshDeviceTree();
    d.GoToPage(FW::TabConnect); // connects everything
    ASSERT_FALSE(Model().UnmappedSignalsExist());
    // Switching to manual keeps the connections made on entering the page; it only lets the user
    // change them. The text is taken after the switch, as the state that answering No must leave
    // untouched.
    Click(d.obMapping(1));
    const std::string connected = TreeText(*d.tvMapDevices);
    EXPECT_EQ(d.tvMapInputs->Nodes().Count(), 0);

    // The answer has to be lined up before the click, since the question is asked while the click
    // is being handled.
    Prompter().ExpectMsgBox("Do you really want to disconnect all inputs and outputs from the devices?",
                            vbNo);
    Click(d.bnRemoveAllMaps);
    ASSERT_EQ(Prompter().History().size(), 1u);
    EXPECT_EQ(Prompter().History()[0].Title, "Disconnect All");
    EXPECT_EQ(Prompter().History()[0].Style, vbYesNo);
    EXPECT_EQ(TreeText(*d.tvMapDevices), connected);
    EXPECT_FALSE(Model().UnmappedSignalsExist());

    Prompter().ExpectMsgBox("Do you really want to disconnect all inputs and outputs from the devices?",
                            vbYes);
    Click(d.bnRemoveAllMaps);
    // One telephone has two signals, an input and an output, so it comes back in both trees.
    EXPECT_EQ(TreeText(*d.tvMapInputs),
              "- Microphone, Table (1)\n  Mic\n- Telephone, Analog (1)\n  From Telco\n");
    EXPECT_EQ(
        TreeText(*d.tvMapOutputs),
        "- External Audio Amplifier Channel, Mono (1)\n  Amplifier\n- Telephone, Analog (1)\n  To Telco\n");
    // The pattern finds a count that starts with a digit other than 0: "(1/8)" or "(12/12)" match,
    // "(0/8)" and "(device ID: 0)" do not. One search thus covers all folders of all devices.
    EXPECT_FALSE(std::regex_search(TreeText(*d.tvMapDevices), std::regex("\\([1-9][0-9]*/")))
        << "every channel free";
    // The signals' side is checked as well, because the device tree alone would not show a channel
    // name left behind in a signal.
    for (const auto& s : Model().UserInputList.Items())
        EXPECT_EQ(s->MappedSignalName, "");
    for (const auto& s : Model().UserOutputList.Items())
        EXPECT_EQ(s->MappedSignalName, "");
}

TEST_F(WizardConnect, PicturesOfBothModes) {
    FProjectWizard& d = Open();
    AddRoomDesign();
    // The design has no devices of its own. Going through Select Devices supplies them, among them
    // the DQ5746 whose channels are clicked below; then entering Connect in its first mode
    // connects every signal.
    d.GoToPage(FW::TabDevices);
    d.GoToPage(FW::TabConnect);
    ASSERT_FALSE(Model().UnmappedSignalsExist());
    EXPECT_TRUE(Screenshot("wizard-connect"));
    Click(d.obMapping(1));
    // Two signals taken back, so that the signal trees show something.
    ClickPath(*d.tvMapDevices, "DQ5746 > Mic Inputs > 4");
    Click(d.bnRemoveMap);
    ClickPath(*d.tvMapDevices, "DQ5746 > Line Outputs > 2");
    Click(d.bnRemoveMap);
    // Table 4 is the signal taken off microphone input 4 above. Selecting it puts a highlighted
    // signal into the picture.
    ClickPath(*d.tvMapInputs, "Microphone, Table > Table 4");
    EXPECT_TRUE(Screenshot("wizard-connect-manual"));
}

// ---------------------------------------------------------------------------------------------------------
// The design summary

class WizardSummary : public WizardConnect {
public:
    // The smallest complete design, one device with one input and one output, connected on the
    // device directly. Channel names and signal names go into the expected text, so this must be
    // changed together with kWorkedSummary.
    void WorkedExample() {
        const auto device = AddDevice("DQ5790");
        device->AddInput(AddInput(2000, "Mic"), "1");
        device->AddOutput(AddOutput(10, "Amp"), "A");
    }
    static std::string FileText(const std::filesystem::path& path) {
        // Binary mode keeps "\r\n" as it is in the file; in text mode Windows would turn it into
        // "\n" and the comparison of line ends would fail. A file that cannot be opened gives an
        // empty text, not an error.
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
};

TEST_F(WizardSummary, FinishShowsTheSummaryAndSavesIt) {
    FProjectWizard& d = Open();
    WorkedExample();
    d.GoToPage(FW::TabFinish);
    EXPECT_EQ(d.tbFinalOutput->Text(), kWorkedSummary);
    EXPECT_TRUE(d.bnSaveSummary->Enabled());

    // An existing file is replaced without a question.
    const auto path = Folders().Root() / "summary.txt";
    // The stream is a temporary and closes at the end of the statement, so the old text is on disk
    // before the export starts.
    std::ofstream(path) << "an older summary, longer than the new one would be if it were only overwritten";
    Prompter().ExpectSave(path.string());
    Click(d.bnSaveSummary);
    ASSERT_EQ(Prompter().History().size(), 1u);
    EXPECT_EQ(Prompter().History()[0].Title, "Export Design Summary...");
    EXPECT_EQ(Prompter().History()[0].Text, "Text File (*.txt)|*.txt|All Files|*.*");
    // Without this flag the save dialog does not ask before an existing file is chosen, which goes
    // with the missing message box: the history holds the one save dialog only.
    EXPECT_EQ(Prompter().History()[0].Style & cdlOFNOverwritePrompt, 0);
    // The file is the text of the page plus one more line end.
    EXPECT_EQ(FileText(path), std::string(kWorkedSummary) + "\r\n");

    // Cancelled: nothing saved, nothing said.
    std::filesystem::remove(path);
    Prompter().ExpectSave("");
    Click(d.bnSaveSummary);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(WizardSummary, AFailedWriteIsReported) {
    FProjectWizard& d = Open();
    WorkedExample();
    d.GoToPage(FW::TabFinish);
    // The folder is never made, so the file cannot be opened for writing.
    const std::string path = (Folders().Root() / "no such folder" / "summary.txt").string();
    // The replies are used in the order they are asked for: first the file name, then the error
    // message. The blank before the full stop belongs to the expected text.
    Prompter().ExpectSave(path).ExpectMsgBox("Error saving to: " + path + " .", vbOK);
    Click(d.bnSaveSummary);
    ASSERT_EQ(Prompter().History().size(), 2u);
    EXPECT_EQ(Prompter().History()[1].Title, "File Save Error");
    EXPECT_EQ(Prompter().History()[1].Style, vbOKOnly) << "no icon";
    EXPECT_EQ(d.tbFinalOutput->Text(), kWorkedSummary) << "the summary on the page stays";
}

TEST_F(WizardSummary, AnIncompleteDesignGivesItsReasonAndNoExport) {
    FProjectWizard& d = Open();
    AddInput(2000, "Mic");
    d.GoToPage(FW::TabFinish);
    EXPECT_EQ(d.tbFinalOutput->Text(), "No devices specified - must select at least one device.\r\n\r\n");
    EXPECT_FALSE(d.bnSaveSummary->Enabled());
    // Turns the case round: first a signal without a device, now a device without signals.
    Model().UserInputList.Clear();
    AddDevice("DQ5790");
    // The dialog is already on Finish. It is left and entered again so that the text is made from
    // the changed model.
    d.GoToPage(FW::TabConnect);
    d.GoToPage(FW::TabFinish);
    EXPECT_EQ(d.tbFinalOutput->Text(),
              "No inputs or outputs specified - must specify at least one input or output.\r\n\r\n");
    EXPECT_FALSE(d.bnSaveSummary->Enabled());
}

TEST_F(WizardSummary, PictureOfTheSmallDesign) {
    FProjectWizard& d = Open();
    AddRoomDesign();
    // The pages are passed in the user's order, as each adds what the summary needs: Select
    // Devices the devices, Connect the connections. Going straight to Finish would give only the
    // reason why the design is incomplete.
    d.GoToPage(FW::TabDevices);
    d.GoToPage(FW::TabConnect);
    d.GoToPage(FW::TabFinish);
    EXPECT_TRUE(d.bnSaveSummary->Enabled());
    // The summary writes two spaces between model and ID, where the device trees write one.
    EXPECT_NE(d.tbFinalOutput->Text().find("DQ5746  (device ID: 0)"), std::string::npos);
    EXPECT_TRUE(Screenshot("wizard-finish"));
}

} // namespace
} // namespace mwtest
