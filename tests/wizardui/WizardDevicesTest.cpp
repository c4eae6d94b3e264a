// Select Devices: devices added by hand with their IDs and deleted again, the ID and quantity boxes, the
// unused channels, and the automatic selection on the generated table for both criteria, with a set that
// runs out of IDs, no set at all and the routing question of a zone design.

#include "WizardDialogFixture.h"

#include <QLineEdit>
#include <functional>

#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/UpDown.h"
#include "wizard/CZoneSpec.h"

namespace mwtest {
namespace {

using namespace platform;
using FW = FProjectWizard;

// Drives the wizard's device page with real key and mouse events and compares the device tree, the
// four free-channel captions and the model's device list with expected values. A test opens a
// dialog, puts a design straight into the model and then enters the page; OpenManual chooses
// manual selection before that entry. Group and Ids build their text in the format of TreeText, so
// a whole tree is compared as one string. Message boxes have to be scripted before the action that
// raises them. Tests that loop open a new dialog for each design or answer and reset the prompter,
// so the message counts start from zero again.
class WizardDevices : public WizardDialogTest {
public:
    // Select Devices with the devices chosen by hand, none chosen yet.
    FProjectWizard& OpenManual() {
        FProjectWizard& d = Open();
        d.GoToPage(FW::TabUseZones);
        // The manual option must be set before the page is entered. In the automatic mode the
        // entry itself selects devices, even for an empty design, and the tree would not start
        // empty.
        d.obSelectDevices(1).SetValue(true);
        d.GoToPage(FW::TabDevices);
        return d;
    }

    // Types into a text box over what it holds, as the user does after selecting it all.
    static void TypeInto(TextBox& box, const std::string& text) {
        QWidget& editor = box.Editor();
        editor.setFocus();
        // Select-all makes the first typed character replace the old text instead of joining it.
        // The characters then arrive one by one, so the box can react after each of them.
        QTest::keyClick(&editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&editor, QString::fromStdString(text));
        Settle();
    }

    // Press and release each look the node up by its text, so the text must still be there after
    // the press. If several nodes share it, the first in tree order is hit.
    static void ClickNode(TreeView& tree, const std::string& text) {
        PressOnNode(tree, text);
        ReleaseOnNode(tree, text);
    }

    void AddDevices(const std::string& model, int quantity) {
        FProjectWizard& d = Dialog();
        ClickListEntry(*d.lbDeviceSelect, model);
        // A quantity of 1 is not typed: the box is expected to show 1 already, because each click
        // on Add puts it back to 1. Quantities above 8 would be cut to 8 by the box.
        if (quantity != 1) TypeInto(*d.txNumDevices, std::to_string(quantity));
        Click(d.bnAddDevice);
    }

    // Signals as the pages add them: complements included, stereo types as pairs.
    void AddSignals(std::int32_t sig, int count, bool output = false) {
        for (int i = 0; i < count; ++i) {
            // The number runs on over all calls, so two microphones and a program become "In 1",
            // "In 2" and "In 3".
            const std::string suffix = " " + std::to_string(++mAdded);
            std::shared_ptr<CInputSpec> in, inR;
            std::shared_ptr<COutputSpec> out, outR;
            // Bit 0x40000000 marks a stereo type: 0x40000002 is the stereo form of 2, and
            // 0x4000000A that of 10.
            const bool stereo = (sig & 0x40000000) != 0;
            if (output) {
                if (stereo)
                    Model().AddStereoOutput(sig, "Out", suffix, out, outR);
                else
                    Model().AddMonoOutput(sig, "Out", suffix, out);
                continue;
            }
            if (stereo)
                Model().AddStereoInput(sig, "In", suffix, in, inR);
            else
                Model().AddMonoInput(sig, "In", suffix, in);
            // Some inputs, such as the telephone, bring an output of their own, which must be
            // added too or the design would need fewer channels than one made on the pages. The
            // type has to be known to the loaded configuration, as the result of the lookup is
            // used at once.
            if (!Model().FindInput(sig)->HasComplement) continue;
            if (stereo)
                Model().AddStereoOutputAsComplement(sig, "In", in, inR, suffix, out, outR);
            else
                Model().AddMonoOutputAsComplement(sig, "In", in, suffix, out);
        }
    }

    // The room of the pictures: four table microphones, a stereo program, a telephone, two amplifiers.
    void AddRoomDesign() {
        // In channels this asks for four microphone inputs, two line inputs for the stereo pair,
        // one phone input and two line outputs. The tests expect one DQ5746 to cover it with 0, 2,
        // 6 and 0 left.
        AddSignals(2000, 4);
        AddSignals(0x40000002, 1);
        AddSignals(1, 1);
        AddSignals(10, 2, true);
    }

    // The order is microphone inputs, line inputs, line outputs, phone inputs, and the expected
    // lists below rely on it. Spare microphone inputs are counted again among the line inputs, so
    // the first two numbers are not independent.
    std::vector<std::string> FreeLabels() {
        FProjectWizard& d = Dialog();
        return {d.lbFreeMicInputs->Caption(), d.lbFreeLineInputs->Caption(), d.lbFreeLineOutputs->Caption(),
                d.lbFreePhoneInputs->Caption()};
    }

private:
    // Not set back when a test opens another dialog, so names keep counting through a loop of
    // designs. No expectation here reads them.
    int mAdded = 0;
};

// A group of tvDevices as TreeText writes it: the group and its devices with their IDs.
std::string Group(const std::string& model, const std::vector<int>& ids) {
    // The leading "- " also demands that the group is expanded: TreeText lists the children of a
    // collapsed group as well, but marks the group with "+ ".
    std::string text = "- " + model + " (" + std::to_string(ids.size()) + ")\n";
    for (int id : ids)
        text += "  " + model + " (device ID: " + std::to_string(id) + ")\n";
    return text;
}

// Both ends are included: Ids(0, 7) gives eight IDs, and a start above the end gives an empty
// list.
std::vector<int> Ids(int from, int to) {
    std::vector<int> ids;
    for (int id = from; id <= to; ++id)
        ids.push_back(id);
    return ids;
}

TEST_F(WizardDevices, AddingThreeDevicesOfAModel) {
    FProjectWizard& d = OpenManual();
    // Clicking the entry only shows its description; no device is added until the button is
    // clicked, so the first group below starts at ID 0.
    ClickListEntry(*d.lbDeviceSelect, "DQ5790");
    EXPECT_EQ(d.lbDeviceDescription->Caption(), "An 8 input echo canceller.");
    EXPECT_EQ(d.lbDeviceDescriptionDetail->Caption(), "(8 mic inputs, 4 line inputs, 12 line outputs)");

    AddDevices("DQ5746", 1);
    EXPECT_EQ(TreeText(*d.tvDevices), Group("DQ5746", {0}));
    AddDevices("DQ5746", 2);
    EXPECT_EQ(TreeText(*d.tvDevices), Group("DQ5746", {0, 1, 2}));
    EXPECT_EQ(d.txNumDevices->Text(), "1") << "each click leaves one for the next";
    ASSERT_TRUE(d.tvDevices->SelectedItem());
    EXPECT_EQ(d.tvDevices->SelectedItem()->Text(), "DQ5746 (device ID: 2)") << "the last one added";
    EXPECT_EQ(d.txDeviceID->Text(), "2");
    EXPECT_TRUE(d.txDeviceID->Enabled() && d.udDeviceID->Enabled());
    EXPECT_TRUE(d.bnDeleteDevice->Enabled());
    ASSERT_EQ(Model().UserDeviceList.Count(), 3);
    // List positions count from 1 and IDs from 0, so item 1 has the address "B00" and item 3
    // "B02".
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(Model().UserDeviceList.Item(i)->Address(), "B0" + std::to_string(i - 1));

    // Another model gets a group of its own; the groups stand in the order they were made until the tree
    // is rebuilt, which sorts them.
    AddDevices("DQ5705", 1);
    // The new model continues at 3 because it shares its numbering with DQ5746. DQ5705 and DQ5790
    // do not share theirs: the design table below expects both at ID 0.
    EXPECT_EQ(TreeText(*d.tvDevices), Group("DQ5746", {0, 1, 2}) + Group("DQ5705", {3}));
    d.RefreshDeviceTree();
    EXPECT_EQ(TreeText(*d.tvDevices), Group("DQ5705", {3}) + Group("DQ5746", {0, 1, 2}));
    EXPECT_EQ(d.tvDevices->SelectedItem()->Text(), "DQ5705 (device ID: 3)") << "the last device of the list";
}

TEST_F(WizardDevices, MoreDevicesThanTheBusHasIdsForAddsThoseThatFit) {
    FProjectWizard& d = OpenManual();
    AddDevices("DQ5705", 6);
    const std::string limit = "Device not created.\r\n\r\nOnly 8 Halvin devices allowed to transmit "
                              "simultaneously\r\non the P bus.";
    // Six devices are there and four more are asked for, but eight is the limit, so 6 + 4 - 8 = 2
    // boxes must be scripted.
    Prompter().ExpectMsgBox(limit, vbOK).ExpectMsgBox(limit, vbOK);
    AddDevices("DQ5705", 4);
    EXPECT_EQ(TreeText(*d.tvDevices), Group("DQ5705", Ids(0, 7)));
    ASSERT_EQ(Prompter().History().size(), 2u) << "one message for each device that did not fit";
    EXPECT_EQ(Prompter().History()[0].Title, "Device Creation Error");
    EXPECT_EQ(d.txNumDevices->Text(), "1");
}

TEST_F(WizardDevices, TheIdBoxFollowsTheSelectionAndSetsTheId) {
    FProjectWizard& d = OpenManual();
    AddDevices("DQ5746", 2);
    // This is the second device, which adding has left selected. The pointer stays valid while the
    // box changes its ID, so every case can read the result from the model.
    const auto device = Model().UserDeviceList.Item(2);

    // Typed over: a number past the top becomes the top, anything else the bottom; the node follows at once.
    struct Case {
        const char* Typed;
        const char* Shown;
        std::int16_t Id;
        bool Selected;
    };
    // The box accepts 0 to 7. The last case must leave the device at 0, the first device's ID,
    // because the checks after the loop build on the two being equal.
    const Case cases[] = {
        {"9", "7", 7, true}, {"x", "0", 0, true}, {"5", "5", 5, false}, {"0", "0", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        TypeInto(*d.txDeviceID, c.Typed);
        EXPECT_EQ(d.txDeviceID->Text(), c.Shown);
        if (c.Selected) {
            EXPECT_EQ(d.txDeviceID->SelLength(), 1) << "the replaced text is selected";
        }
        EXPECT_EQ(device->NumericalAddress(), c.Id);
        EXPECT_EQ(device->Address(), "B0" + std::to_string(c.Id));
        EXPECT_EQ(d.tvDevices->SelectedItem()->Text(), "DQ5746 (device ID: " + std::to_string(c.Id) + ")");
    }
    // The other device's ID is the same now: accepted here, refused when the page is left.
    EXPECT_EQ(Model().UserDeviceList.Item(1)->NumericalAddress(), 0);

    // A group node, or none, leaves the box disabled at 0; clicking a device shows its ID again.
    ClickNode(*d.tvDevices, "DQ5746 (2)");
    EXPECT_EQ(d.txDeviceID->Text(), "0");
    EXPECT_FALSE(d.txDeviceID->Enabled() || d.udDeviceID->Enabled());
    EXPECT_EQ(device->NumericalAddress(), 0) << "showing a group changed no ID";
    TypeInto(*d.txDeviceID, "3");
    EXPECT_EQ(device->NumericalAddress(), 0) << "a disabled box sets no ID";
    // Both devices now carry this text and the click lands on the first one. The expectations hold
    // for either, since both IDs are 0.
    ClickNode(*d.tvDevices, "DQ5746 (device ID: 0)");
    EXPECT_TRUE(d.txDeviceID->Enabled());
    EXPECT_EQ(d.txDeviceID->Text(), "0");
    d.tvDevices->SetSelectedItem(nullptr);
    // The selection was cleared by code rather than by a click, so the update of the box is called
    // directly.
    d.ShowSelectedDeviceID();
    EXPECT_EQ(d.txDeviceID->Text(), "0");
    EXPECT_FALSE(d.txDeviceID->Enabled());
    // The node texts come from the model: F2 renames nothing.
    ClickNode(*d.tvDevices, "DQ5746 (device ID: 0)");
    Key(d.tvDevices, Qt::Key_F2);
    EXPECT_FALSE(d.tvDevices->LabelEditor());
}

TEST_F(WizardDevices, TheNumberBoxesKeepTheirRange) {
    FProjectWizard& d = OpenManual();
    struct Case {
        TextBox* Box;
        const char* Text;
        const char* Kept;
    };
    // Quantities run from 1 to 8 and IDs from 0 to 7. Text that is no number, or a number too big
    // for 16 bits, takes the bottom value: 32768 gives 0, while 12 gives 7. Fractions are judged
    // after rounding: "8.4" counts as 8 and its text stays, "8.6" counts as 9 and is cut to 8.
    const Case cases[] = {
        {d.txNumDevices, "0", "1"},   {d.txNumDevices, "9", "8"},     {d.txNumDevices, "5", "5"},
        {d.txNumDevices, "abc", "1"}, {d.txNumDevices, "70000", "1"}, {d.txNumDevices, "-3", "1"},
        {d.txNumDevices, "", "1"},    {d.txNumDevices, "8.4", "8.4"}, {d.txNumDevices, "8.6", "8"},
        {d.txDeviceID, "-1", "0"},    {d.txDeviceID, "12", "7"},      {d.txDeviceID, "32768", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Box->Name()) + " \"" + c.Text + "\"");
        // No case expects "3", so a box that ignored the next text could not pass by still holding
        // the right value.
        c.Box->SetText("3");
        c.Box->SetText(c.Text);
        EXPECT_EQ(c.Box->Text(), c.Kept);
    }
    // Typed by the user: neither 0 nor more than 8 stays.
    TypeInto(*d.txNumDevices, "0");
    EXPECT_EQ(d.txNumDevices->Text(), "1");
    TypeInto(*d.txNumDevices, "9");
    EXPECT_EQ(d.txNumDevices->Text(), "8");
    // The replaced digit is left selected, so the next key typed overwrites it instead of making a
    // two-digit number.
    EXPECT_EQ(d.txNumDevices->SelLength(), 1);
}

TEST_F(WizardDevices, DeletingDevicesAndGroups) {
    FProjectWizard& d = OpenManual();
    // One microphone in the design gives the free counts something to subtract, and produces the
    // shortage once the last device is gone.
    AddInput(2000, "Mic");
    AddDevices("DQ5790", 1);
    AddDevices("DQ5712", 3);

    // The only device of a group takes the group with it.
    ClickNode(*d.tvDevices, "DQ5790 (device ID: 0)");
    Click(d.bnDeleteDevice);
    // The DQ5712 devices were numbered from 1 while the DQ5790 held 0. Deleting it leaves their
    // IDs as they are.
    EXPECT_EQ(TreeText(*d.tvDevices), Group("DQ5712", {1, 2, 3}));
    EXPECT_FALSE(d.bnDeleteDevice->Enabled()) << "nothing is selected after a deletion";
    EXPECT_EQ(d.txDeviceID->Text(), "0");
    // Each DQ5712 brings one microphone input, two line inputs and three line outputs. Three of
    // them less one microphone leave 3 - 1 = 2, then 6 + 2 spare = 8, then 9.
    EXPECT_EQ(FreeLabels(), (std::vector<std::string>{"2", "8", "9", "0"}));

    // The Delete key does the same in the manual mode.
    ClickNode(*d.tvDevices, "DQ5712 (device ID: 2)");
    Key(d.tvDevices, Qt::Key_Delete);
    EXPECT_EQ(TreeText(*d.tvDevices), Group("DQ5712", {1, 3}));

    // A group asks first; No keeps every device but still refreshes the page.
    ClickNode(*d.tvDevices, "DQ5712 (2)");
    // Answering No changes no device, so the count would read "1" with or without a refresh. A
    // false caption makes the refresh visible.
    d.lbFreeMicInputs->SetCaption("stale");
    Prompter().ExpectMsgBox("Are you sure you want to delete all devices in this group?", vbNo);
    Click(d.bnDeleteDevice);
    ASSERT_EQ(Prompter().History().size(), 1u);
    EXPECT_EQ(Prompter().History()[0].Title, "Delete Device Group");
    EXPECT_EQ(Prompter().History()[0].Style, vbYesNo) << "no icon";
    EXPECT_EQ(Model().UserDeviceList.Count(), 2);
    EXPECT_EQ(d.lbFreeMicInputs->Caption(), "1");
    Prompter().ExpectMsgBox("Are you sure you want to delete all devices in this group?", vbYes);
    Key(d.tvDevices, Qt::Key_Delete);
    EXPECT_EQ(Model().UserDeviceList.Count(), 0);
    EXPECT_EQ(TreeText(*d.tvDevices), "");
    EXPECT_EQ(FreeLabels(), (std::vector<std::string>{"0 - need 1 more!", "0", "0", "0"}));
}

TEST_F(WizardDevices, TheDeleteKeyDoesNothingInTheAutomaticMode) {
    FProjectWizard& d = Open();
    AddRoomDesign();
    d.GoToPage(FW::TabDevices);
    // The device must be there first, or a key that deletes nothing would prove nothing.
    ASSERT_EQ(TreeText(*d.tvDevices), Group("DQ5746", {0}));
    ClickNode(*d.tvDevices, "DQ5746 (device ID: 0)");
    Key(d.tvDevices, Qt::Key_Delete);
    EXPECT_EQ(TreeText(*d.tvDevices), Group("DQ5746", {0}));
    EXPECT_EQ(Model().UserDeviceList.Count(), 1);
}

TEST_F(WizardDevices, GroupImagesFollowCollapseAndExpand) {
    FProjectWizard& d = OpenManual();
    AddDevices("DQ5790", 1);
    const NodeRef group = FindNode(*d.tvDevices, "DQ5790 (1)");
    EXPECT_EQ(group->Image(), "FolderOpen");
    EXPECT_EQ(FindNode(*d.tvDevices, "DQ5790 (device ID: 0)")->Image(), "Device");
    ClickNode(*d.tvDevices, "DQ5790 (1)");
    // The click before made the group the current node, which the arrow keys act on: Left
    // collapses it and Right expands it again.
    Key(d.tvDevices, Qt::Key_Left);
    EXPECT_FALSE(group->Expanded());
    EXPECT_EQ(group->Image(), "Folder");
    Key(d.tvDevices, Qt::Key_Right);
    EXPECT_EQ(group->Image(), "FolderOpen");
}

TEST_F(WizardDevices, UnusedChannelsShowAShortageInWhiteOnRed) {
    FProjectWizard& d = OpenManual();
    for (int i = 0; i < 10; ++i)
        AddInput(2000, "Mic");
    AddDevices("DQ5790", 1);
    // Ten microphones on eight inputs are two short. With none to spare, the line inputs stay at
    // the device's own four.
    EXPECT_EQ(FreeLabels(), (std::vector<std::string>{"0 - need 2 more!", "4", "12", "0"}));
    EXPECT_EQ(d.lbFreeMicInputs->ForeColor(), vbWhite);
    EXPECT_EQ(d.lbFreeMicInputs->BackColor(), RGB(255, 0, 0));
    EXPECT_EQ(d.lbFreeLineInputs->ForeColor(), vbButtonText);
    EXPECT_TRUE(Screenshot("wizard-devices-shortage"));
    // Spare microphone inputs serve as line inputs.
    AddDevices("DQ5790", 1);
    // Two devices have 16 microphone inputs, so six are spare; the line inputs are 2 x 4 + 6 = 14
    // and the outputs 2 x 12 = 24.
    EXPECT_EQ(FreeLabels(), (std::vector<std::string>{"6", "14", "24", "0"}));
    EXPECT_EQ(d.lbFreeMicInputs->ForeColor(), vbButtonText);
    EXPECT_EQ(d.lbFreeMicInputs->BackColor(), vbButtonFace);
}

TEST_F(WizardDevices, TheSearchCriterionIsOfferedOnlyForSignalsInTheAutomaticMode) {
    FProjectWizard& d = Open();
    d.GoToPage(FW::TabDevices);
    ASSERT_GT(d.tvDevices->Nodes().Count(), 0) << "even an empty design gets a device";
    ClickNode(*d.tvDevices, d.tvDevices->Nodes()(1)->Text());
    EXPECT_FALSE(d.cbSearchCriteria->Enabled()) << "no inputs or outputs";
    AddInput(2000, "Mic");
    // The microphone went straight into the model, which the page does not notice by itself.
    // Clicking a node makes it look at the design again.
    ClickNode(*d.tvDevices, d.tvDevices->Nodes()(1)->Text());
    EXPECT_TRUE(d.cbSearchCriteria->Enabled());
    Click(d.obSelectDevices(1));
    ClickNode(*d.tvDevices, d.tvDevices->Nodes()(1)->Text());
    EXPECT_FALSE(d.cbSearchCriteria->Enabled()) << "never in the manual mode";
}

// Z3's design table, entered from the zone choice with Next: the devices with their IDs and the free
// counts, by minimum cost and then by minimum rack space.
TEST_F(WizardDevices, TheAutomaticSelectionOfTheDesignTable) {
    // Inputs and outputs are numbered separately, so 2 is both a mono program and an internal
    // amplifier; the output flag of AddSignals tells them apart.
    constexpr std::int32_t kTable = 2000, kCeiling = 2001, kMonoProgram = 2, kPhone = 1, kExternal = 10,
                           kInternal = 2, kMonoCodec = 4, kMonoALS = 3;
    struct Case {
        const char* What;
        std::function<void(WizardDevices&)> Design;
        std::string CostTree;
        std::vector<std::string> CostFree;
        std::string RackTree; // "" : as by cost
        std::vector<std::string> RackFree;
    };
    // The same IDs occur in both groups because the two models are numbered apart. Eight DQ5790
    // give 8 x 8 = 64 microphone inputs, exactly what the last design needs.
    const std::string eight = Group("DQ5705", Ids(0, 7)) + Group("DQ5790", Ids(0, 7));
    const std::vector<Case> cases = {
        {"table mics, stereo program, phone, two amplifiers",
         [](WizardDevices& t) { t.AddRoomDesign(); },
         Group("DQ5746", {0}),
         {"0", "2", "6", "0"},
         "",
         {}},
        {"two mics, two mono programs",
         [&](WizardDevices& t) {
             // Two DQ5712 have four line inputs for two programs and leave 2. One DQ5746 leaves
             // two microphone inputs spare, which raises its free line inputs from 2 to 4.
             t.AddSignals(kTable, 2);
             t.AddSignals(kMonoProgram, 2);
         },
         Group("DQ5712", {0, 1}),
         {"0", "2", "6", "0"},
         Group("DQ5746", {0}),
         {"2", "4", "8", "1"}},
        {"eight ceiling mics, a codec and an ALS",
         [&](WizardDevices& t) {
             // The codec uses a line input and also a line output. A DQ5790 therefore keeps 4 - 1
             // = 3 line inputs and 12 - 1 - 1 = 10 outputs, the other output going to the ALS.
             t.AddSignals(kCeiling, 8);
             t.AddSignals(kMonoCodec, 1);
             t.AddSignals(kMonoALS, 1, true);
         },
         Group("DQ5790", {0}),
         {"0", "3", "10", "0"},
         "",
         {}},
        {"two mics, three internal amplifiers",
         [&](WizardDevices& t) {
             // Internal amplifiers use up no line output: three DQ5712 have 3 x 3 = 9 and all nine
             // stay free.
             t.AddSignals(kTable, 2);
             t.AddSignals(kInternal, 3, true);
         },
         Group("DQ5712", {0, 1, 2}),
         {"1", "7", "9", "0"},
         "",
         {}},
        {"four mics, seven external and three internal amplifiers",
         [&](WizardDevices& t) {
             // Only the seven external amplifiers count against the line outputs: 4 x 3 - 7 = 5 by
             // cost, and 2 x 3 + 8 - 7 = 7 by rack space.
             t.AddSignals(kTable, 4);
             t.AddSignals(kExternal, 7, true);
             t.AddSignals(kInternal, 3, true);
         },
         Group("DQ5712", {0, 1, 2, 3}),
         {"0", "8", "5", "0"},
         Group("DQ5712", {0, 1}) + Group("DQ5746", {2}),
         {"2", "10", "7", "1"}},
        {"six mics, five programs, a phone, ten amplifiers",
         [&](WizardDevices& t) {
             // Five programs exceed the four line inputs, so one uses a spare microphone input: 4
             // + 2 - 5 = 1. The microphone caption still shows 2, as it is not lowered for that.
             t.AddSignals(kTable, 6);
             t.AddSignals(kMonoProgram, 5);
             t.AddSignals(kPhone, 1);
             t.AddSignals(kExternal, 10, true);
         },
         Group("DQ5705", {0}) + Group("DQ5790", {0}),
         {"2", "1", "2", "0"},
         "",
         {}},
        {"twelve mics, two phones, four amplifiers",
         [&](WizardDevices& t) {
             // Neither a DQ5790 nor a DQ5746 is enough alone: 8 + 4 microphone inputs make the
             // twelve, and the second phone needs the DQ5705 beside the DQ5746.
             t.AddSignals(kTable, 12);
             t.AddSignals(kPhone, 2);
             t.AddSignals(kExternal, 4, true);
         },
         Group("DQ5705", {0}) + Group("DQ5746", {1}) + Group("DQ5790", {0}),
         {"0", "8", "16", "0"},
         "",
         {}},
        {"outputs only: two ALS",
         [&](WizardDevices& t) { t.AddSignals(kMonoALS, 2, true); },
         Group("DQ5712", {0}),
         {"1", "3", "1", "0"},
         "",
         {}},
        {"64 mics, 8 phones, 8 codecs, 16 amplifiers",
         [&](WizardDevices& t) {
             t.AddSignals(kTable, 64);
             t.AddSignals(kPhone, 8);
             t.AddSignals(kMonoCodec, 8);
             t.AddSignals(kExternal, 16, true);
         },
         eight,
         {"0", "24", "72", "0"},
         "",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // A new dialog brings a new model, so the design and the rack space criterion of the
        // previous case are gone and the search starts by cost again.
        FProjectWizard& d = Open();
        c.Design(*this);
        d.GoToPage(FW::TabUseZones);
        Next();
        ASSERT_EQ(d.SSTab1->Tab(), FW::TabDevices);
        EXPECT_EQ(TreeText(*d.tvDevices), c.CostTree);
        EXPECT_EQ(FreeLabels(), c.CostFree);
        EXPECT_FALSE(Model().HaveModifiedInputsOrOutputs());
        d.cbSearchCriteria->setFocus();
        // The Down key moves to the second criterion as a user would, and the devices must be
        // selected anew at once, without leaving the page.
        Key(d.cbSearchCriteria, Qt::Key_Down);
        ASSERT_EQ(Model().SearchType, 1);
        EXPECT_EQ(TreeText(*d.tvDevices), c.RackTree.empty() ? c.CostTree : c.RackTree);
        EXPECT_EQ(FreeLabels(), c.RackTree.empty() ? c.CostFree : c.RackFree);
        EXPECT_EQ(Prompter().History().size(), 0u);
        Prompter().VerifyAndReset();
    }
}

// A site's own table whose best set of devices cannot all get an ID: the devices that fit stay, the page
// says so, and the selection is not taken for done, so that the next entry selects again.
TEST_F(WizardDevices, ASetThatRunsOutOfIdsIsNoSelection) {
    FProjectWizard& d = Open();
    // The totals are those of nine DQ5790: 9 x 8 = 72, 9 x 4 = 36 and 9 x 12 = 108. As the only
    // entry in the table it is the best set whatever its price.
    CDeviceCombo nine;
    nine.Num5790 = 9;
    nine.NumMicIns = 72;
    nine.NumLineIns = 36;
    nine.NumLineOuts = 108;
    nine.Price = 100;
    nine.NumDevices = 9;
    Model().DeviceCombos = {nine};
    AddInput(2000, "Mic");
    // Connections by hand, so that only the changed design makes an entry select again.
    d.obMapping(1).SetValue(true);
    const std::string noId =
        "Device not created.\r\n\r\nOnly 8 Halvin devices allowed to transmit simultaneously\r\non the W, X, "
        "Y, and Z busses.";
    const std::string notAll =
        "Not all devices could not be generated.\r\rThe devices automatically selected "
        "will not fit in the DQ Bus address space.";
    // The second round changes nothing in the design. Its two boxes can appear only if the first
    // round left the selection marked as still to be done.
    for (int entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE(entry);
        // The order matters: the ninth device is refused first, then the page reports the set as a
        // whole.
        Prompter().ExpectMsgBox(noId, vbOK).ExpectMsgBox(notAll, vbOK);
        d.GoToPage(FW::TabUseZones);
        Next();
        ASSERT_EQ(Prompter().History().size(), 2u);
        EXPECT_EQ(Prompter().History()[1].Title, "MixWeaver");
        EXPECT_EQ(TreeText(*d.tvDevices), Group("DQ5790", Ids(0, 7)));
        EXPECT_TRUE(Model().HaveModifiedInputsOrOutputs());
        // Counted from the eight devices that got an ID, not the nine of the set: 64 - 1 = 63, 32
        // + 63 = 95 and 96.
        EXPECT_EQ(FreeLabels(), (std::vector<std::string>{"63", "95", "96", "0"})) << "the eight kept";
        Prompter().VerifyAndReset();
    }
}

// A design no set of devices covers keeps the devices chosen before, and the user is told.
TEST_F(WizardDevices, NoCombinationKeepsThePreviousDevices) {
    FProjectWizard& d = Open();
    AddRoomDesign();
    d.GoToPage(FW::TabDevices);
    ASSERT_EQ(TreeText(*d.tvDevices), Group("DQ5746", {0}));
    // Held as a copy, so a change to the model's list during the failed search could not change
    // what it is compared with.
    const auto before = Model().UserDeviceList.Items();
    // With the four of the room this makes 68 microphones, more than the 64 of the largest design
    // in the table above.
    for (int i = 0; i < 64; ++i)
        AddInput(2000, "Mic");
    Prompter().ExpectMsgBox("No combination of devices supports these inputs and outputs.", vbOK);
    d.GoToPage(FW::TabUseZones);
    Next();
    ASSERT_EQ(Prompter().History().size(), 1u);
    EXPECT_EQ(Prompter().History()[0].Title, "Plansmith");
    EXPECT_EQ(Model().UserDeviceList.Items(), before);
    EXPECT_EQ(TreeText(*d.tvDevices), Group("DQ5746", {0}));
    // These are still the counts of the first design: the failed search does not set the 64 added
    // microphones against the old device.
    EXPECT_EQ(FreeLabels(), (std::vector<std::string>{"0", "2", "6", "0"}));
    EXPECT_TRUE(Model().HaveModifiedInputsOrOutputs()) << "the next entry tries again";
    EXPECT_EQ(d.MousePointer(), vbDefault);
}

// Mono and stereo amplifiers in zones: the question of separate routing, asked once for as long as the
// answer holds, with its answer's routing.
TEST_F(WizardDevices, TheRoutingQuestionOfAZoneDesign) {
    const std::string question =
        "Mono and stereo inputs could not be separately routed to zones with\r\nthe best matching set of "
        "devices.\r\n\r\nDo you want to only route mono inputs to mono amplifiers\r\nand stereo inputs to "
        "stereo amplifiers?\r\n\r\n(If yes, the device selection will expanded to accomodate separate "
        "routing.\r\n If no, mono and stereo signals will be routed to all amplifiers.)";
    // Each answer needs a dialog of its own, because the model keeps the answer and would not ask
    // again.
    for (const int answer : {vbYes, vbNo}) {
        SCOPED_TRACE(answer);
        FProjectWizard& d = Open();
        d.cbSearchCriteria->SetListIndex(1);
        d.GoToPage(FW::TabUseZones);
        Click(d.obUseZones);
        d.obDefineZones(1).SetValue(true);
        for (int z = 0; z < 2; ++z) {
            const auto zone = Model().AddZone("Zone " + std::to_string(z + 1));
            zone->AddMicrophone(AddInput(2000, "Mic"));
            zone->AddAmplifier(AddOutput(10, "Amp"));
            // The zone is reported as updated after its microphone and amplifier are in, so the
            // model sees its final members.
            Model().ZoneUpdated(zone);
        }
        std::shared_ptr<COutputSpec> l, r;
        // The stereo amplifier and both programs join no zone. They give the design the mix of
        // mono and stereo signals that the question is about.
        Model().AddStereoOutput(0x4000000A, "Stereo Amp", "", l, r);
        std::shared_ptr<CInputSpec> pl, pr, mono;
        Model().AddStereoInput(0x40000002, "Program", "", pl, pr);
        Model().AddMonoInput(2, "Mono Program", "", mono);

        Prompter().ExpectMsgBox(question, answer);
        d.GoToPage(FW::TabDevices);
        ASSERT_EQ(Prompter().History().size(), 1u);
        EXPECT_EQ(Prompter().History()[0].Title, "Plansmith");
        // Masking lets the box carry an icon as well, unlike the question for deleting a group,
        // whose style must be exactly vbYesNo.
        EXPECT_EQ(Prompter().History()[0].Style & vbYesNo, vbYesNo);
        EXPECT_EQ(Model().ZoneMappingOptions, answer == vbYes ? 1 : 2);
        EXPECT_EQ(Model().RoutingStyleCode, answer == vbYes ? 1 : 2);
        EXPECT_GT(Model().UserDeviceList.Count(), 0);
        // All nodes less the children of the first leave 1 only if there is a single group. Three
        // devices of one model give 4 - 3 = 1; groups of two and one would give 5 - 2 = 3.
        EXPECT_EQ(d.tvDevices->Nodes().Count() - d.tvDevices->Nodes()(1)->Children(), 1)
            << TreeText(*d.tvDevices);
        // Entering again selects again (automatic connections), without asking.
        d.GoToPage(FW::TabZoneGains);
        d.GoToPage(FW::TabDevices);
        // The count is still the one from the first entry, so the second entry has used the stored
        // answer.
        EXPECT_EQ(Prompter().History().size(), 1u);
        Prompter().VerifyAndReset();
    }
}

TEST_F(WizardDevices, PicturesOfBothModes) {
    FProjectWizard& d = Open();
    AddRoomDesign();
    d.GoToPage(FW::TabDevices);
    // This checks that the picture could be written, not what it shows; nothing compares it with
    // an earlier one.
    EXPECT_TRUE(Screenshot("wizard-devices"));
    Click(d.obSelectDevices(1));
    AddDevices("DQ5712", 2);
    EXPECT_TRUE(Screenshot("wizard-devices-manual"));
}

} // namespace
} // namespace mwtest
