// Connect by mouse: signals dragged onto the device tree, connected channels dragged back into a signal
// tree or onto other channels, what the pointer shows on the way, when a drag begins at all, and the tree
// that scrolls while the pointer is near its edges.

#include "WizardDialogFixture.h"

#include <QScrollBar>
#include <regex>

#include "TreePaths.h"
#include "platform/system/Timer.h"
#include "platform/ui/MouseButtons.h"
#include "platform/ui/OptionButton.h"

namespace mwtest {
namespace {

using namespace platform;
using FW = FProjectWizard;

// Plays mouse presses, moves and releases against the three trees of the Connect page and checks
// what the dialog shows and what the model holds. StartDrag presses a node and moves far enough,
// Over points at a target, where the icon and the highlight are read, and Drop releases the
// button. ExpectIdle then checks that no flag, highlight or scroll timer is left over.
// OpenManualConnect sets up the same devices and signals for each case, so a path means the same
// place throughout the tables. The scrolling tests add steps of time through Advance and compare
// scroll bar positions.
class WizardConnectDrag : public WizardDialogTest {
public:
    // Two small devices, three signals connected, the rest waiting in the signal trees:
    //   DQ5712: mic 1 Mic 1, line A Codec 1, line output 1 Amp 1
    //   DQ5713: line B Codec 2
    //   waiting: Mic 2, From Telco, Amp 2, To Telco
    FProjectWizard& OpenManualConnect() {
        // The table tests call this once for each case, so that a signal moved in one case is back
        // in its first place for the next.
        FProjectWizard& d = Open();
        const auto mic1 = AddInput(2000, "Mic 1");
        AddInput(2000, "Mic 2");
        const auto codec1 = AddInput(4, "Codec 1");
        const auto codec2 = AddInput(4, "Codec 2");
        AddTelephone();
        const auto amp1 = AddOutput(10, "Amp 1");
        AddOutput(10, "Amp 2");
        const auto small = AddDevice("DQ5712");
        const auto large = AddDevice("DQ5713");
        Connect(*small, mic1, "1");
        Connect(*small, codec1, "A");
        Connect(*large, codec2, "B");
        // Connect takes inputs, so the output is entered here by the same two steps: the device's
        // slot and the signal's own channel name.
        small->AddOutput(amp1, "1");
        amp1->MappedSignalName = "1";
        // The connections above went straight into the model, so the device tree has to be brought
        // up to date before a test looks for them.
        d.RefreshDeviceTree();
        // Index 1 is manual connection. It is chosen before the page is shown, because automatic
        // connection, index 0, leaves no signal waiting in the trees and the tests would have
        // nothing to drag.
        d.obMapping(1).SetValue(true);
        d.GoToPage(FW::TabConnect);
        return d;
    }
    static void Connect(CDeviceSpec& device, const std::shared_ptr<CInputSpec>& input,
                        const std::string& channel) {
        // A connection is recorded twice, in the device's slot and as the channel name in the
        // signal. Both must agree, since the tests read either side.
        device.AddInput(input, channel);
        input->MappedSignalName = channel;
    }

    // The first match wins, so the signals of a test need different names. A missing name is
    // reported and gives null, while most callers use the result at once; pass just names that
    // OpenManualConnect added.
    std::shared_ptr<CInputSpec> Input(const std::string& name) {
        for (const auto& input : Model().UserInputList.Items())
            if (input->Name == name) return input;
        ADD_FAILURE() << "no input " << name;
        return nullptr;
    }
    std::shared_ptr<CDeviceSpec> Device(const std::string& model) {
        // The device's name is its model here, which tells devices apart because each model is
        // added once.
        for (const auto& device : Model().UserDeviceList.Items())
            if (device->Name == model) return device;
        ADD_FAILURE() << "no device " << model;
        return nullptr;
    }

    // "Drag" or "NoDrag": the picture the pointer shows while the tree drags.
    std::string Icon(const TreeView& tree) {
        // Copies of one pixmap share a cache key, so equal keys identify the picture without
        // comparing pixels.
        const qint64 shown = tree.DragIcon().cacheKey();
        for (const char* key : {"Drag", "NoDrag"})
            if (Dialog().IconList->Picture(key).cacheKey() == shown) return key;
        return "another picture";
    }

    // The tree's texts without the marks of expanded and collapsed nodes, which pointing at a node changes.
    static std::string Captions(const TreeView& tree) {
        // Keeps the line start and the indentation and drops the mark with its blank, so "- Mic
        // Inputs (0/1)" and "+ Mic Inputs (0/1)" both become "Mic Inputs (0/1)". The depth of a
        // node still counts in the comparison.
        return std::regex_replace(TreeText(tree), std::regex("(^|\n)( *)[-+] "), "$1$2");
    }

    static std::string Text(const TreeView& tree, const std::string& path) {
        // A wrong path has already been reported by NodeAtPath; the empty text just avoids using a
        // null node.
        const NodeRef node = NodeAtPath(tree, path);
        return node ? node->Text() : "";
    }

    // A press on the node and a move far enough for a drag to begin.
    static void StartDrag(TreeView& tree, const std::string& path) {
        const QPoint at = PathPoint(tree, path);
        QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, at);
        Settle();
        // Four pixels are 60 twips at 96 dots per inch, well over the limit of 15, and the short
        // way down keeps the pointer close to the pressed node.
        QTest::mouseMove(tree.viewport(), at + QPoint(0, 4));
        Settle();
    }
    // Moves the dragging pointer onto the node of the target tree, or onto a point of it when the path is
    // empty.
    static void Over(TreeView& tree, const std::string& path, QPoint empty = {}) {
        // Finding a node by its path also scrolls it into view. Tests that measure scrolling
        // therefore pass an empty path and a fixed point.
        QTest::mouseMove(tree.viewport(), path.empty() ? empty : PathPoint(tree, path));
        Settle();
    }
    static void Drop(TreeView& tree, const std::string& path, QPoint empty = {}) {
        // The release goes to the same point that Over computed for the same arguments, so the
        // drop happens where the highlight was checked.
        QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {},
                            path.empty() ? empty : PathPoint(tree, path));
        Settle();
    }
    // A point below every node of the tree.
    static QPoint Below(TreeView& tree) { return QPoint(20, tree.viewport()->height() - 3); }

    // Holds after refused drops as well as accepted ones. All three trees are checked, because the
    // highlight may stand in another tree than the one that started the drag.
    void ExpectIdle() {
        FProjectWizard& d = Dialog();
        EXPECT_FALSE(d.InputDragging || d.OutputDragging || d.ChannelDragging)
            << "a dragging flag outlived its drop";
        for (TreeView* tree : {d.tvMapInputs, d.tvMapOutputs, d.tvMapDevices}) {
            EXPECT_FALSE(tree->Dragging()) << tree->Name();
            EXPECT_FALSE(tree->DropHighlight()) << tree->Name();
        }
        EXPECT_FALSE(d.ScrollTimer->Enabled());
    }
};

// --- A signal onto the device tree ---

struct SignalDrop {
    const char* Signal;   // path in tvMapInputs
    const char* Target;   // path in tvMapDevices; empty for the space below the nodes
    const char* Icon;     // over the target
    const char* Channel;  // the channel that holds the signal after the drop; empty when nothing connects
    const char* Returned; // a signal that shows in tvMapInputs again, or empty
};

TEST_F(WizardConnectDrag, ASignalDroppedOnTheDeviceTree) {
    // A folder or a device as target stands for a channel in it that fits. DQ5713 has one free
    // microphone channel, so Mic 2 lands on channel 1 whether it is dropped on the channel, the
    // folder or the device. On DQ5712 that channel holds Mic 1: dropped on the channel itself, Mic
    // 2 takes its place, but the full folder refuses it.
    const SignalDrop cases[] = {
        {"Microphone, Table > Mic 2", "DQ5713 > Mic Inputs > 1", "Drag", "DQ5713 > Mic Inputs > 1", ""},
        {"Microphone, Table > Mic 2", "DQ5713 > Mic Inputs", "Drag", "DQ5713 > Mic Inputs > 1", ""},
        {"Microphone, Table > Mic 2", "DQ5713", "Drag", "DQ5713 > Mic Inputs > 1", ""},
        // A used channel the signal fits: the signal that was there goes back.
        {"Microphone, Table > Mic 2", "DQ5712 > Mic Inputs > 1", "Drag", "DQ5712 > Mic Inputs > 1", "Mic 1"},
        // A full folder, a channel the signal does not fit, an output channel or folder, empty space.
        {"Microphone, Table > Mic 2", "DQ5712 > Mic Inputs", "NoDrag", "", ""},
        {"Microphone, Table > Mic 2", "DQ5713 > Line Inputs > A", "NoDrag", "", ""},
        {"Microphone, Table > Mic 2", "DQ5713 > Line Outputs > 1", "NoDrag", "", ""},
        {"Microphone, Table > Mic 2", "DQ5713 > Line Outputs", "NoDrag", "", ""},
        {"Microphone, Table > Mic 2", "", "NoDrag", "", ""},
        // A device whose first fitting folder is full: its other folders do not serve the telephone.
        {"Telephone, Analog > From Telco", "DQ5712", "NoDrag", "", ""},
        {"Telephone, Analog > From Telco", "DQ5713", "Drag", "DQ5713 > Telephone Inputs > T", ""},
    };
    for (const SignalDrop& c : cases) {
        SCOPED_TRACE(std::string(c.Signal) + " onto " + (*c.Target ? c.Target : "empty space"));
        FProjectWizard& d = OpenManualConnect();
        // Taken without the expansion marks, because pointing at a node during the drag may open
        // it even when the drop is refused.
        const std::string devicesBefore = Captions(*d.tvMapDevices);
        const std::string name = PathSteps(c.Signal).back();

        StartDrag(*d.tvMapInputs, c.Signal);
        // Without a running drag the checks below would say nothing about dropping, so the case
        // ends here.
        ASSERT_TRUE(d.InputDragging);
        ASSERT_TRUE(d.tvMapInputs->Dragging());
        Over(*d.tvMapDevices, c.Target, Below(*d.tvMapDevices));
        EXPECT_EQ(Icon(*d.tvMapInputs), c.Icon);
        if (*c.Target) {
            // Tested for null first: a mistyped target path would give null too, and two nulls
            // would compare equal.
            ASSERT_TRUE(d.tvMapDevices->DropHighlight());
            EXPECT_EQ(d.tvMapDevices->DropHighlight(), NodeAtPath(*d.tvMapDevices, c.Target));
        } else {
            EXPECT_FALSE(d.tvMapDevices->DropHighlight());
        }
        Drop(*d.tvMapDevices, c.Target, Below(*d.tvMapDevices));
        ExpectIdle();

        const std::string inputs = TreeText(*d.tvMapInputs);
        if (*c.Channel) {
            // The last step of the channel's path is its bare name, so for "DQ5713 > Mic Inputs >
            // 1" and Mic 2 the expected text is "1: Mic 2".
            EXPECT_EQ(Text(*d.tvMapDevices, c.Channel), PathSteps(c.Channel).back() + ": " + name);
            EXPECT_EQ(Input(name)->MappedSignalName, PathSteps(c.Channel).back());
            // The two blanks and the line end make the search match a whole line of the tree, not
            // part of a longer name.
            EXPECT_EQ(inputs.find("  " + name + "\n"), std::string::npos) << inputs;
            EXPECT_TRUE(NodeAtPath(*d.tvMapDevices, c.Channel)->Parent()->Expanded());
        } else {
            // A refused drop must leave both sides alone: the device tree, the signal's channel
            // name and its line in the signal tree.
            EXPECT_EQ(Captions(*d.tvMapDevices), devicesBefore);
            EXPECT_EQ(Input(name)->MappedSignalName, "");
            EXPECT_NE(inputs.find("  " + name + "\n"), std::string::npos) << inputs;
        }
        if (*c.Returned) {
            EXPECT_NE(inputs.find("  " + std::string(c.Returned) + "\n"), std::string::npos) << inputs;
            // The displaced signal must lose its channel name too, or the model would still call
            // it connected while its tree offers it as waiting.
            EXPECT_EQ(Input(c.Returned)->MappedSignalName, "");
        }
    }
}

TEST_F(WizardConnectDrag, ATypeFolderIsRefusedOnTheWayAndAtTheDrop) {
    FProjectWizard& d = OpenManualConnect();
    const std::string devicesBefore = Captions(*d.tvMapDevices);
    StartDrag(*d.tvMapInputs, "Microphone, Table");
    ASSERT_TRUE(d.InputDragging) << "a type folder starts a drag too";
    // The folder's own tree refuses it as well, so the icon changes before the pointer ever
    // reaches a device.
    Over(*d.tvMapInputs, "Telephone, Analog > From Telco");
    EXPECT_EQ(Icon(*d.tvMapInputs), "NoDrag");
    for (const char* target : {"DQ5713", "DQ5713 > Mic Inputs", "DQ5713 > Mic Inputs > 1"}) {
        Over(*d.tvMapDevices, target);
        EXPECT_EQ(Icon(*d.tvMapInputs), "NoDrag") << target;
    }
    // The loop ended over a channel. Pointing at the device again moves the highlight there, and
    // the highlighted node is the one the drop selects.
    Over(*d.tvMapDevices, "DQ5713");
    Drop(*d.tvMapDevices, "DQ5713");
    EXPECT_EQ(Captions(*d.tvMapDevices), devicesBefore);
    EXPECT_EQ(d.tvMapDevices->SelectedItem(), NodeAtPath(*d.tvMapDevices, "DQ5713"))
        << "the highlighted device is selected all the same";
    EXPECT_EQ(Input("Mic 2")->MappedSignalName, "");
    ExpectIdle();
}

// --- A connected channel onto a signal tree ---

TEST_F(WizardConnectDrag, AChannelDroppedOnItsSignalTreeIsDisconnected) {
    FProjectWizard& d = OpenManualConnect();
    StartDrag(*d.tvMapDevices, "DQ5712 > Mic Inputs > 1");
    ASSERT_TRUE(d.ChannelDragging);
    // Over the other signal tree nothing is accepted, over its own everything, empty space too.
    Over(*d.tvMapOutputs, "External Audio Amplifier Channel, Mono > Amp 2");
    EXPECT_EQ(Icon(*d.tvMapDevices), "NoDrag");
    // The highlight follows the pointer even where a drop is refused; the icon alone tells the
    // user that nothing will happen.
    EXPECT_EQ(d.tvMapOutputs->DropHighlight(),
              NodeAtPath(*d.tvMapOutputs, "External Audio Amplifier Channel, Mono > Amp 2"));
    Over(*d.tvMapInputs, "", Below(*d.tvMapInputs));
    EXPECT_EQ(Icon(*d.tvMapDevices), "Drag");
    EXPECT_FALSE(d.tvMapInputs->DropHighlight());
    // The node under the pointer does not matter in the channel's own tree: a microphone is
    // accepted over a telephone.
    Over(*d.tvMapInputs, "Telephone, Analog > From Telco");
    EXPECT_EQ(Icon(*d.tvMapDevices), "Drag");
    Drop(*d.tvMapInputs, "Telephone, Analog > From Telco");

    EXPECT_EQ(Text(*d.tvMapDevices, "DQ5712 > Mic Inputs > 1"), "1");
    // The count in the folder's caption has to follow, here from 1/1 down to 0/1.
    EXPECT_EQ(Text(*d.tvMapDevices, "DQ5712 > Mic Inputs"), "Mic Inputs (0/1)");
    EXPECT_FALSE(Device("DQ5712")->FindInputSpec("1"));
    EXPECT_EQ(Input("Mic 1")->MappedSignalName, "");
    // Mic 1 goes back to the folder of its own type, behind Mic 2, although it was dropped on a
    // telephone.
    EXPECT_EQ(TreeText(*d.tvMapInputs), "- Microphone, Table (2)\n  Mic 2\n  Mic 1\n"
                                        "- Telephone, Analog (1)\n  From Telco\n")
        << "at the end of its type folder";
    EXPECT_EQ(d.tvMapInputs->SelectedItem(), NodeAtPath(*d.tvMapInputs, "Telephone, Analog > From Telco"));
    EXPECT_FALSE(d.bnRemoveMap->Enabled()) << "the buttons follow: the selected channel is free now";
    ExpectIdle();
}

TEST_F(WizardConnectDrag, WrongWayDropsBetweenTheTreesChangeNothing) {
    FProjectWizard& d = OpenManualConnect();
    // One snapshot serves all three drops, since none of them may change a connection. The signal
    // trees are compared with their expansion marks, the device tree without them.
    const std::string devicesBefore = Captions(*d.tvMapDevices);
    const std::string inputsBefore = TreeText(*d.tvMapInputs);
    const std::string outputsBefore = TreeText(*d.tvMapOutputs);

    // An input channel dropped on the output tree: the node there is selected, nothing disconnected.
    StartDrag(*d.tvMapDevices, "DQ5712 > Mic Inputs > 1");
    Over(*d.tvMapOutputs, "External Audio Amplifier Channel, Mono > Amp 2");
    Drop(*d.tvMapOutputs, "External Audio Amplifier Channel, Mono > Amp 2");
    // A refused drop still selects the node it landed on.
    EXPECT_EQ(d.tvMapOutputs->SelectedItem(),
              NodeAtPath(*d.tvMapOutputs, "External Audio Amplifier Channel, Mono > Amp 2"));
    EXPECT_EQ(Input("Mic 1")->MappedSignalName, "1");
    ExpectIdle();

    // An output dropped on the input tree; an output channel on the input tree.
    StartDrag(*d.tvMapOutputs, "External Audio Amplifier Channel, Mono > Amp 2");
    ASSERT_TRUE(d.OutputDragging);
    Over(*d.tvMapInputs, "Microphone, Table > Mic 2");
    EXPECT_EQ(Icon(*d.tvMapOutputs), "NoDrag");
    Drop(*d.tvMapInputs, "Microphone, Table > Mic 2");
    // Read after the release: an icon left at NoDrag would greet the next drag with a refusal
    // before it had a target.
    EXPECT_EQ(Icon(*d.tvMapOutputs), "Drag") << "set back for the next drag";
    ExpectIdle();
    StartDrag(*d.tvMapDevices, "DQ5712 > Line Outputs > 1");
    ASSERT_TRUE(d.ChannelDragging);
    Over(*d.tvMapInputs, "Microphone, Table > Mic 2");
    EXPECT_EQ(Icon(*d.tvMapDevices), "NoDrag");
    Drop(*d.tvMapInputs, "Microphone, Table > Mic 2");
    ExpectIdle();

    EXPECT_EQ(Captions(*d.tvMapDevices), devicesBefore);
    EXPECT_EQ(TreeText(*d.tvMapInputs), inputsBefore);
    EXPECT_EQ(TreeText(*d.tvMapOutputs), outputsBefore);
}

// --- A connected channel onto another place of the device tree ---

struct ChannelMove {
    // Both paths lie in tvMapDevices, since these drags start and end in the same tree.
    const char* Dragged;
    const char* Target;
    const char* Icon;
    // Channel texts after the drop, and the inputs that show in tvMapInputs again.
    std::vector<std::pair<const char*, const char*>> Texts;
    std::vector<const char*> Returned;
};

TEST_F(WizardConnectDrag, AChannelDroppedWithinTheDeviceTree) {
    // A folder gives its first channel that is free or is the dragged one. Codec 2 on B finds A
    // free and moves there, while Codec 1 on A is already first and stays. On a used channel two
    // signals change places if each fits the other's channel. Codec 1 fits a microphone channel,
    // but Mic 1 does not fit a line channel, so Mic 1 goes back to the signal tree and A is left
    // free.
    const ChannelMove cases[] = {
        // Onto itself, or its own folder before the folder's free channels: nothing changes.
        {"DQ5712 > Mic Inputs > 1",
         "DQ5712 > Mic Inputs > 1",
         "Drag",
         {{"DQ5712 > Mic Inputs > 1", "1: Mic 1"}},
         {}},
        {"DQ5712 > Line Inputs > A",
         "DQ5712 > Line Inputs",
         "Drag",
         {{"DQ5712 > Line Inputs > A", "A: Codec 1"}, {"DQ5712 > Line Inputs > B", "B"}},
         {}},
        // Its own folder with a free channel before it.
        {"DQ5713 > Line Inputs > B",
         "DQ5713 > Line Inputs",
         "Drag",
         {{"DQ5713 > Line Inputs > A", "A: Codec 2"}, {"DQ5713 > Line Inputs > B", "B"}},
         {}},
        // A free channel, a folder or a device of another device.
        {"DQ5712 > Mic Inputs > 1",
         "DQ5713 > Mic Inputs > 1",
         "Drag",
         {{"DQ5712 > Mic Inputs > 1", "1"},
          {"DQ5713 > Mic Inputs > 1", "1: Mic 1"},
          {"DQ5712 > Mic Inputs", "Mic Inputs (0/1)"},
          {"DQ5713 > Mic Inputs", "Mic Inputs (1/1)"}},
         {}},
        {"DQ5712 > Mic Inputs > 1",
         "DQ5713 > Mic Inputs",
         "Drag",
         {{"DQ5713 > Mic Inputs > 1", "1: Mic 1"}},
         {}},
        {"DQ5712 > Mic Inputs > 1", "DQ5713", "Drag", {{"DQ5713 > Mic Inputs > 1", "1: Mic 1"}}, {}},
        {"DQ5712 > Line Outputs > 1",
         "DQ5713 > Line Outputs > A",
         "Drag",
         {{"DQ5712 > Line Outputs > 1", "1"},
          {"DQ5713 > Line Outputs > A", "A: Amp 1"},
          {"DQ5713 > Line Outputs", "Line Outputs (1/3)"}},
         {}},
        // Two signals that fit each other's channels change places.
        {"DQ5712 > Line Inputs > A",
         "DQ5713 > Line Inputs > B",
         "Drag",
         {{"DQ5712 > Line Inputs > A", "A: Codec 2"}, {"DQ5713 > Line Inputs > B", "B: Codec 1"}},
         {}},
        // The target's signal does not fit the dragged channel: it is disconnected first.
        {"DQ5712 > Line Inputs > A",
         "DQ5712 > Mic Inputs > 1",
         "Drag",
         {{"DQ5712 > Mic Inputs > 1", "1: Codec 1"},
          {"DQ5712 > Line Inputs > A", "A"},
          {"DQ5712 > Line Inputs", "Line Inputs (0/2)"}},
         {"Mic 1"}},
        // Nowhere to go: a channel the signal does not fit, the other direction, a full folder.
        {"DQ5712 > Mic Inputs > 1",
         "DQ5713 > Line Inputs > A",
         "NoDrag",
         {{"DQ5712 > Mic Inputs > 1", "1: Mic 1"}},
         {}},
        {"DQ5712 > Mic Inputs > 1",
         "DQ5713 > Line Outputs > 1",
         "NoDrag",
         {{"DQ5712 > Mic Inputs > 1", "1: Mic 1"}},
         {}},
        {"DQ5712 > Mic Inputs > 1",
         "DQ5713 > Telephone Inputs",
         "NoDrag",
         {{"DQ5712 > Mic Inputs > 1", "1: Mic 1"}},
         {}},
        {"DQ5712 > Line Outputs > 1",
         "DQ5713 > Line Inputs",
         "NoDrag",
         {{"DQ5712 > Line Outputs > 1", "1: Amp 1"}},
         {}},
    };
    for (const ChannelMove& c : cases) {
        SCOPED_TRACE(std::string(c.Dragged) + " onto " + c.Target);
        FProjectWizard& d = OpenManualConnect();
        const std::string before = Captions(*d.tvMapDevices);
        StartDrag(*d.tvMapDevices, c.Dragged);
        ASSERT_TRUE(d.ChannelDragging);
        Over(*d.tvMapDevices, c.Target);
        EXPECT_EQ(Icon(*d.tvMapDevices), c.Icon);
        EXPECT_EQ(d.tvMapDevices->DropHighlight(), NodeAtPath(*d.tvMapDevices, c.Target));
        Drop(*d.tvMapDevices, c.Target);
        ExpectIdle();
        // For a refused move the whole tree is compared, not just the channels named in the row,
        // so a change on any device shows up.
        if (std::string(c.Icon) == "NoDrag") {
            EXPECT_EQ(Captions(*d.tvMapDevices), before);
        }
        for (const auto& [path, text] : c.Texts)
            EXPECT_EQ(Text(*d.tvMapDevices, path), text) << path;
        for (const char* returned : c.Returned)
            EXPECT_NE(TreeText(*d.tvMapInputs).find(std::string("  ") + returned + "\n"), std::string::npos)
                << returned;
    }
}

// The model follows the tree: the slots, the signals' channel names, the folders shown.
TEST_F(WizardConnectDrag, AMovedSignalIsOnlyInItsNewSlot) {
    FProjectWizard& d = OpenManualConnect();
    // Fetched before the move so that the slot can be compared with the same object afterwards,
    // not with another signal of equal name.
    const auto mic1 = Input("Mic 1");
    StartDrag(*d.tvMapDevices, "DQ5712 > Mic Inputs > 1");
    Over(*d.tvMapDevices, "DQ5713 > Mic Inputs > 1");
    Drop(*d.tvMapDevices, "DQ5713 > Mic Inputs > 1");
    // The old slot must be emptied along with filling the new one; otherwise one signal would hold
    // two channels.
    EXPECT_FALSE(Device("DQ5712")->FindInputSpec("1"));
    EXPECT_EQ(Device("DQ5713")->FindInputSpec("1"), mic1);
    EXPECT_EQ(mic1->MappedSignalName, "1");
    EXPECT_FALSE(NodeAtPath(*d.tvMapDevices, "DQ5712 > Mic Inputs")->Expanded()) << "its last signal left";
    EXPECT_TRUE(NodeAtPath(*d.tvMapDevices, "DQ5713 > Mic Inputs")->Expanded());

    // Carries on from the first move in the same dialog. Codec 1 on A and Codec 2 on B change
    // places, so both slots and both channel names have to change.
    StartDrag(*d.tvMapDevices, "DQ5712 > Line Inputs > A");
    Over(*d.tvMapDevices, "DQ5713 > Line Inputs > B");
    Drop(*d.tvMapDevices, "DQ5713 > Line Inputs > B");
    EXPECT_EQ(Device("DQ5712")->FindInputSpec("A"), Input("Codec 2"));
    EXPECT_EQ(Device("DQ5713")->FindInputSpec("B"), Input("Codec 1"));
    EXPECT_EQ(Input("Codec 1")->MappedSignalName, "B");
    EXPECT_EQ(Input("Codec 2")->MappedSignalName, "A");
    EXPECT_EQ(TreeText(*d.tvMapInputs),
              "- Microphone, Table (1)\n  Mic 2\n- Telephone, Analog (1)\n  From Telco\n")
        << "moves take no signal out of or into the signal trees";
}

// --- When a drag begins ---

TEST_F(WizardConnectDrag, ADragNeedsTheLeftButtonAndMoreThanFifteenTwips) {
    struct Move {
        double Dx, Dy;
        int Button;
        bool Starts;
    };
    // Each axis is compared with the limit on its own: 15 and 15 start nothing although the way
    // along the diagonal is about 21 twips, while 16 on one axis is enough. The button must be the
    // left one alone; left and right together start no drag.
    const Move moves[] = {
        {15, 15, vbLeftButton, false},  {-15, -15, vbLeftButton, false},
        {16, 0, vbLeftButton, true},    {0, -16, vbLeftButton, true},
        {40, 40, vbRightButton, false}, {40, 40, vbLeftButton | vbRightButton, false},
    };
    FProjectWizard& d = OpenManualConnect();
    const std::pair<TreeView*, const char*> trees[] = {{d.tvMapInputs, "Microphone, Table > Mic 2"},
                                                       {d.tvMapDevices, "DQ5712 > Mic Inputs > 1"}};
    for (const Move& m : moves) {
        for (const auto& [tree, path] : trees) {
            SCOPED_TRACE(testing::Message()
                         << tree->Name() << ": " << m.Dx << ", " << m.Dy << " with buttons " << m.Button);
            const QPoint at = PathPoint(*tree, path);
            const double x = PixelsToTwips(at.x()), y = PixelsToTwips(at.y());
            // The handlers are called directly because mouse events move in whole pixels of 15
            // twips and could not give a distance of 16.
            d.MapTree_MouseDown(*tree, vbLeftButton, 0, x, y);
            d.MapTree_MouseMove(*tree, m.Button, 0, x + m.Dx, y + m.Dy);
            bool& flag = tree == d.tvMapInputs ? d.InputDragging : d.ChannelDragging;
            EXPECT_EQ(tree->Dragging(), m.Starts);
            EXPECT_EQ(flag, m.Starts);
            // All rows share one dialog, so the drag is cancelled and its flag reset by hand;
            // otherwise the next row would find a drag already running.
            tree->Drag(vbCancelDrag);
            flag = false;
        }
    }
}

TEST_F(WizardConnectDrag, OnePixelOfMovementIsNoDragTwoAre) {
    FProjectWizard& d = OpenManualConnect();
    // The test counts in pixels, so it depends on this scale: one pixel is 15 twips, just at the
    // limit, and two are 30, beyond it.
    ASSERT_EQ(platform::TwipsToPixels(15), 1) << "the tests run at 96 dots per inch";
    const QPoint at = PathPoint(*d.tvMapInputs, "Microphone, Table > Mic 2");
    QTest::mousePress(d.tvMapInputs->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseMove(d.tvMapInputs->viewport(), at + QPoint(1, 1));
    EXPECT_FALSE(d.InputDragging);
    // This point lies one pixel from the previous one on each axis, but two to the right of the
    // press. The drag begins because the distance is measured from the press.
    QTest::mouseMove(d.tvMapInputs->viewport(), at + QPoint(2, 0));
    EXPECT_TRUE(d.InputDragging);
    Drop(*d.tvMapInputs, "Microphone, Table > Mic 2");
    ExpectIdle();
}

TEST_F(WizardConnectDrag, NothingToCarryStartsNoDrag) {
    FProjectWizard& d = OpenManualConnect();
    for (const char* path : {"DQ5713 > Mic Inputs > 1", "DQ5713 > Mic Inputs", "DQ5713"}) {
        SCOPED_TRACE(path);
        // The highlight is set by hand, since without a drag nothing else would put one there for
        // the move to clear.
        d.tvMapDevices->SetDropHighlight(NodeAtPath(*d.tvMapDevices, "DQ5712"));
        StartDrag(*d.tvMapDevices, path);
        EXPECT_FALSE(d.ChannelDragging);
        EXPECT_FALSE(d.tvMapDevices->Dragging());
        EXPECT_FALSE(d.tvMapDevices->DropHighlight()) << "a move with the left button held clears it";
        // The release comes without Drop's checks of a drag, as none has begun; it must still
        // clear the node remembered from the press.
        QTest::mouseRelease(d.tvMapDevices->viewport(), Qt::LeftButton, {}, PathPoint(*d.tvMapDevices, path));
        Settle();
        EXPECT_FALSE(d.ChannelDragNode) << "a release forgets the pressed node";
    }
    // Empty space of a signal tree.
    QTest::mousePress(d.tvMapInputs->viewport(), Qt::LeftButton, {}, Below(*d.tvMapInputs));
    // Ten pixels are far over the limit, so the missing node under the press is the one reason why
    // no drag begins.
    QTest::mouseMove(d.tvMapInputs->viewport(), Below(*d.tvMapInputs) - QPoint(10, 10));
    EXPECT_FALSE(d.InputDragging);
    QTest::mouseRelease(d.tvMapInputs->viewport(), Qt::LeftButton, {}, Below(*d.tvMapInputs));
}

TEST_F(WizardConnectDrag, AutomaticConnectionStartsNoDragAndLeavesTheButtons) {
    FProjectWizard& d = OpenManualConnect();
    // The node is remembered by hand while the signal still waits in its tree, because the click
    // below connects every waiting signal and leaves nothing to press.
    d.InputDragNode = NodeAtPath(*d.tvMapInputs, "Microphone, Table > Mic 2");
    Click(d.obMapping(0));
    ASSERT_FALSE(Model().UnmappedSignalsExist());
    // A left button and 100 twips would start a drag in manual mode, so the mode alone must hold
    // it back.
    d.MapTree_MouseMove(*d.tvMapInputs, vbLeftButton, 0, d.InputDragStartX + 100, d.InputDragStartY);
    EXPECT_FALSE(d.InputDragging);

    // Automatic connection decides which channels are used, so the test looks for the first
    // caption with a signal in it, such as "1: Mic 1", and names no path.
    NodeRef connected;
    for (int i = 1; i <= d.tvMapDevices->Nodes().Count() && !connected; ++i)
        if (d.tvMapDevices->Nodes()(i)->Text().find(": ") != std::string::npos)
            connected = d.tvMapDevices->Nodes()(i);
    ASSERT_TRUE(connected);
    // The buttons are put in a known state first, so that the checks at the end notice if a press
    // or a click sets them anew.
    d.bnAddMap->SetEnabled(true);
    d.bnRemoveMap->SetEnabled(false);
    QTreeWidget& view = *d.tvMapDevices;
    QTreeWidgetItem* item = nullptr;
    for (QTreeWidgetItemIterator it(&view); *it && !item; ++it)
        if ((*it)->text(0).toStdString() == connected->Text()) item = *it;
    ASSERT_TRUE(item);
    // The item has to be in view before its rectangle is asked for, or the press would miss it.
    view.scrollToItem(item);
    const QPoint at = view.visualItemRect(item).center();
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseMove(view.viewport(), at + QPoint(0, 6));
    Settle();
    EXPECT_FALSE(d.ChannelDragging);
    EXPECT_FALSE(d.tvMapDevices->Dragging());
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, at + QPoint(0, 6));
    Settle();
    EXPECT_TRUE(d.bnAddMap->Enabled()) << "presses and clicks leave the buttons as they were";
    EXPECT_FALSE(d.bnRemoveMap->Enabled());
}

// --- Scrolling during a drag ---

class WizardDragScrolling : public WizardConnectDrag {
public:
    // In the scroll bar's own units, the same as singleStep, so ticks can be counted as multiples
    // of it.
    static int Position(const TreeView& tree) { return tree.verticalScrollBar()->value(); }
};

TEST_F(WizardDragScrolling, TheDeviceTreeScrollsNearItsEdges) {
    FProjectWizard& d = OpenManualConnect();
    d.tvMapDevices->expandAll();
    Settle();
    TreeView& tree = *d.tvMapDevices;
    // The three ticks downwards below need room for three steps; at the end of the range the
    // position would stop moving and the count would fail.
    ASSERT_GT(tree.verticalScrollBar()->maximum(), 3) << "the tree must be able to scroll";
    const int step = tree.verticalScrollBar()->singleStep();
    const double height = tree.Height();
    // Tree heights are in twips. The points lie 50 twips below the top edge and 150 above the
    // bottom edge, about 3 and 10 pixels, with the middle well away from both.
    const QPoint top = TwipsPoint(300, 50);
    const QPoint bottom = TwipsPoint(300, height - 150);
    const QPoint middle = TwipsPoint(300, height / 2);

    StartDrag(tree, "DQ5712 > Mic Inputs > 1");
    ASSERT_TRUE(d.ChannelDragging);
    Over(tree, "", bottom);
    EXPECT_TRUE(d.ScrollTimer->Enabled());
    EXPECT_EQ(d.ScrollDirection, 1);
    int before = Position(tree);
    // The position must grow by exactly one step every 200 milliseconds, so after three ticks it
    // stands at the start plus three steps.
    for (int tick = 1; tick <= 3; ++tick) {
        Advance(200);
        EXPECT_EQ(Position(tree), before + tick * step) << "one line a tick";
    }
    // One millisecond short of the fourth tick, so the position must still be that of the third.
    Advance(199);
    EXPECT_EQ(Position(tree), before + 3 * step);

    Over(tree, "", middle);
    EXPECT_FALSE(d.ScrollTimer->Enabled());
    before = Position(tree);
    Advance(1000);
    EXPECT_EQ(Position(tree), before);

    // Scrolling up has room because the ticks before moved the tree down; from position 0 this
    // check could not pass.
    Over(tree, "", top);
    EXPECT_TRUE(d.ScrollTimer->Enabled());
    EXPECT_EQ(d.ScrollDirection, -1);
    before = Position(tree);
    Advance(200);
    EXPECT_EQ(Position(tree), before - step);

    // Off the tree the scrolling stops; back in the band it starts again; a drop ends it.
    Over(*d.tvMapInputs, "Microphone, Table > Mic 2");
    EXPECT_FALSE(d.ScrollTimer->Enabled());
    Over(tree, "", top);
    EXPECT_TRUE(d.ScrollTimer->Enabled());
    Drop(tree, "", top);
    ExpectIdle();
    // The position is read after the drop, so that a move made by the drop itself does not count
    // as scrolling.
    before = Position(tree);
    Advance(1000);
    EXPECT_EQ(Position(tree), before);
}

TEST_F(WizardDragScrolling, ASignalDragScrollsTheDeviceTreeToo) {
    FProjectWizard& d = OpenManualConnect();
    d.tvMapDevices->expandAll();
    Settle();
    StartDrag(*d.tvMapOutputs, "External Audio Amplifier Channel, Mono > Amp 2");
    // Given as a point and not as a node, because finding a node by its path would scroll the tree
    // and spoil the positions compared.
    const QPoint band = TwipsPoint(300, d.tvMapDevices->Height() - 150);
    Over(*d.tvMapDevices, "", band);
    int before = Position(*d.tvMapDevices);
    Advance(200);
    EXPECT_EQ(Position(*d.tvMapDevices), before + d.tvMapDevices->verticalScrollBar()->singleStep());
    // Straight across onto the input tree, at the height of the top band: the device tree stops scrolling.
    const QPoint top = TwipsPoint(300, 50);
    Over(*d.tvMapDevices, "", top);
    ASSERT_TRUE(d.ScrollTimer->Enabled());
    QWidget& inputs = *d.tvMapInputs->viewport();
    // Carries the height of the top band over into the input tree's coordinates. The pointer can
    // then go sideways from tree to tree without crossing the middle of the device tree, which
    // would stop the timer by itself.
    const int across = inputs.mapFromGlobal(d.tvMapDevices->viewport()->mapToGlobal(top)).y();
    // If the trees did not lie side by side at this height, the move would miss the input tree and
    // the next check would prove nothing.
    ASSERT_TRUE(inputs.rect().contains(QPoint(20, across))) << across;
    Over(*d.tvMapInputs, "", QPoint(20, across));
    EXPECT_FALSE(d.ScrollTimer->Enabled());
    before = Position(*d.tvMapDevices);
    Advance(1000);
    EXPECT_EQ(Position(*d.tvMapDevices), before);
    Over(*d.tvMapDevices, "", band);
    EXPECT_TRUE(d.ScrollTimer->Enabled());
    // A drop outside every tree ends the drag and the scrolling.
    QTest::mouseMove(&Dialog(), QPoint(5, 5));
    QTest::mouseRelease(&Dialog(), Qt::LeftButton, {}, QPoint(5, 5));
    Settle();
    // No tree received this release, yet the flags, the highlights and the timer must all be
    // reset.
    ExpectIdle();
}

TEST_F(WizardDragScrolling, TheTimerScrollsTheTreeOfThePageShown) {
    FProjectWizard& d = Open();
    AddOutput(10, "Amplifier");
    d.UseZonePageSequence();
    d.GoToPage(FW::TabSetZones);
    // The nodes go straight into the tree without zones in the model; all they do is make it
    // longer than its window.
    for (int i = 1; i <= 60; ++i)
        d.tvZones->Nodes().Add("", tvwLast, "", "Zone " + std::to_string(i));
    Settle();
    ASSERT_GT(d.tvZones->verticalScrollBar()->maximum(), 0);
    // Direction and timer are set by hand with no drag running, so the tick has just these and the
    // page shown to go by.
    d.ScrollDirection = 1;
    d.ScrollTimer->SetEnabled(true);
    Advance(200);
    EXPECT_EQ(Position(*d.tvZones), d.tvZones->verticalScrollBar()->singleStep());
    d.ScrollDirection = -1;
    Advance(200);
    // One step down and one step up lead back to the start.
    EXPECT_EQ(Position(*d.tvZones), 0);
    EXPECT_TRUE(d.ScrollTimer->Enabled()) << "a tick never stops the timer";

    // On a page without a scrolling tree a tick does nothing.
    d.GoToPage(FW::TabIntroduction);
    d.ScrollDirection = 1;
    d.ScrollTimer->SetEnabled(true);
    // Time for three ticks, and both the zone tree and the device tree must stay where they are.
    Advance(600);
    EXPECT_EQ(Position(*d.tvZones), 0);
    EXPECT_EQ(Position(*d.tvMapDevices), 0);
    // No drop ends this scrolling and a tick does not stop the timer, so the test turns it off
    // itself.
    d.ScrollTimer->SetEnabled(false);
}

} // namespace
} // namespace mwtest
