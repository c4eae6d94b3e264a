// The trees of Select Inputs and Select Outputs: groups and their captions, natural order, renaming in place
// with the sort that waits for the timer, the limits of the edit, folder images, tool tips, the Delete key
// and the trees a template brings.

#include "SignalPagesFixture.h"

#include "platform/system/Folders.h"
#include "platform/system/Prompts.h"
#include "platform/system/Timer.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/TreeLabelEditor.h"

namespace mwtest {
namespace {

namespace fs = std::filesystem;
using namespace platform;
using FW = FProjectWizard;

class WizardSignalTrees : public SignalPagesTest {
public:
    void HoverOver(TreeView& tree, QPoint pixels) { MoveTo(tree, pixels); }
};

TEST_F(WizardSignalTrees, GroupsCaptionsTagsAndNaturalOrder) {
    FProjectWizard& d = Open();
    for (const char* name : {"Mic 10", "Mic 2", "mic 1"})
        AddByPage(Page::Inputs, "Microphone", "Table", std::string(name));
    // Four of two types that share a group name.
    AddByPage(Page::Inputs, "Video Codec", "Mono", "VC", 3);
    AddByPage(Page::Inputs, "Video Codec", "Quorvix HL2500", std::nullopt);
    EXPECT_EQ(TreeText(*d.tvInputs), "- Microphone, Table (3)\n  mic 1\n  Mic 2\n  Mic 10\n"
                                     "- Video Codec, Mono (4)\n  From HL2500\n  VC 1\n  VC 2\n  VC 3\n");
    EXPECT_EQ(TreeText(*d.tvOutputs), "- Video Codec, Mono (4)\n  To HL2500\n  VC 1\n  VC 2\n  VC 3\n");

    const NodeRef group = FindNode(*d.tvInputs, "Video Codec, Mono (4)");
    EXPECT_EQ(group->Tag(), std::string(1, '\0') + "\r4\rVideo Codec, Mono")
        << "the type that made the group";
    EXPECT_EQ(group->Image(), "FolderOpen");
    const NodeRef vc = FindNode(*d.tvInputs, "VC 1");
    EXPECT_EQ(vc->Tag(), std::string(1, '\2') + "\r" + InputNamed("VC 1")->Key());
    EXPECT_EQ(vc->Image(), "In");
    EXPECT_EQ(vc->SelectedImage(), "");
    const NodeRef out = FindNode(*d.tvOutputs, "To HL2500");
    EXPECT_EQ(out->Tag(), std::string(1, '\3') + "\r" + OutputNamed("To HL2500")->Key());
    EXPECT_EQ(out->Image(), "Out");
    EXPECT_EQ(out->Parent()->Tag(), std::string(1, '\1') + "\r4\rVideo Codec, Mono");
    EXPECT_EQ(d.tvOutputs->SelectedItem(), out) << "the node added last is selected";
    EXPECT_NE(vc->Key(), out->Key());
    EXPECT_EQ(vc->Key().rfind("ID", 0), 0u);
}

// A group whose stored type the catalogues no longer know is not reused: a new group of the same name
// appears beside it.
TEST_F(WizardSignalTrees, AGroupOfATypeNoLongerKnownIsNotReused) {
    FProjectWizard& d = Open();
    for (std::int32_t n : {1, 2}) {
        auto own = Model().FindInput(2000)->Copy();
        own->sig = 0x20000000 | n;
        own->Name = "Own " + std::to_string(n);
        own->GroupName = "Own";
        own->DefaultLabel = "Own" + std::to_string(n);
        Model().UserDefinedInputList.Add(own, std::to_string(own->sig));
    }
    d.FillInputTypeLists();
    AddByPage(Page::Inputs, "Microphone", "Own 1", std::nullopt);
    Model().UserDefinedInputList.Remove(std::to_string(0x20000000 | 1));
    AddByPage(Page::Inputs, "Microphone", "Own 2", std::nullopt);
    EXPECT_EQ(TreeText(*d.tvInputs), "- Own (1)\n  Own1\n- Own (1)\n  Own2\n");
}

TEST_F(WizardSignalTrees, ARenameSortsOnTheNextTickNotBefore) {
    FProjectWizard& d = Open();
    AddByPage(Page::Inputs, "Microphone", "Table", "Mic", 3);
    Model().SetHaveModifiedInputsOrOutputs(false);
    ClickNode(*d.tvInputs, "Mic 1");
    Click(d.bnRenameInput);
    TreeLabelEditor* editor = d.tvInputs->LabelEditor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->MaxLength(), 16);
    TypeAndEnter(*editor, "Zulu");
    EXPECT_EQ(TreeText(*d.tvInputs), "- Microphone, Table (3)\n  Zulu\n  Mic 2\n  Mic 3\n");
    EXPECT_EQ(InputNamed("Zulu")->Channel, 0) << "the model's record has the new name";
    EXPECT_FALSE(InputNamed("Mic 1"));
    EXPECT_TRUE(d.sortTimer->Enabled());
    Advance(1);
    Settle();
    EXPECT_EQ(TreeText(*d.tvInputs), "- Microphone, Table (3)\n  Mic 2\n  Mic 3\n  Zulu\n");
    EXPECT_FALSE(d.sortTimer->Enabled()) << "one tick per rename";
    EXPECT_FALSE(d.PendingSortNode);
    EXPECT_FALSE(Model().HaveModifiedInputsOrOutputs()) << "a rename changes no signal";

    // A click on another node ends the edit; the name goes to the node that was edited.
    ClickNode(*d.tvInputs, "Mic 2");
    Click(d.bnRenameInput);
    ASSERT_TRUE(d.tvInputs->LabelEditor());
    QTest::keyClicks(d.tvInputs->LabelEditor(), "Yankee");
    ClickNode(*d.tvInputs, "Mic 3");
    Advance(1);
    Settle();
    EXPECT_EQ(TreeText(*d.tvInputs), "- Microphone, Table (3)\n  Mic 3\n  Yankee\n  Zulu\n");
    EXPECT_TRUE(InputNamed("Mic 3"));
    EXPECT_TRUE(InputNamed("Yankee"));

    // The outputs tree, renamed through its own F2.
    AddByPage(Page::Outputs, "Recording", "Mono", "Rec", 2);
    TreeLabelEditor* out = EditWithF2(*d.tvOutputs, "Rec 1");
    ASSERT_TRUE(out);
    EXPECT_EQ(out->MaxLength(), 16);
    TypeAndEnter(*out, "Tape");
    Advance(1);
    Settle();
    EXPECT_EQ(TreeText(*d.tvOutputs), "- Recording, Mono (2)\n  Rec 2\n  Tape\n");
    EXPECT_TRUE(OutputNamed("Tape"));

    // A group deleted before the tick leaves the tick nothing to sort.
    out = EditWithF2(*d.tvOutputs, "Tape");
    ASSERT_TRUE(out);
    TypeAndEnter(*out, "Aaa");
    ClickNode(*d.tvOutputs, "Recording, Mono (2)");
    Prompter().ExpectMsgBox("outputs in this group", vbYes);
    Click(d.bnDeleteOutput);
    Advance(1);
    Settle();
    EXPECT_EQ(TreeText(*d.tvOutputs), "");
    EXPECT_FALSE(d.sortTimer->Enabled());
}

// The tick also sorts a tree's top level when the zone page asks it to.
TEST_F(WizardSignalTrees, TheTickSortsATreesTopLevel) {
    FProjectWizard& d = Open();
    AddByPage(Page::Inputs, "Microphone", "Table", "Mic");
    d.tvInputs->Nodes().Add(std::string(), tvwLast, "late", "Aardvark (0)");
    d.PendingSortTree = d.tvInputs;
    d.sortTimer->SetEnabled(true);
    EXPECT_EQ(TreeText(*d.tvInputs), "- Microphone, Table (1)\n  Mic\nAardvark (0)\n");
    Advance(1);
    Settle();
    EXPECT_EQ(TreeText(*d.tvInputs), "Aardvark (0)\n- Microphone, Table (1)\n  Mic\n");
    EXPECT_FALSE(d.PendingSortTree);
    EXPECT_FALSE(d.sortTimer->Enabled());
}

TEST_F(WizardSignalTrees, EditsThatAreRefused) {
    FProjectWizard& d = Open();
    AddByPage(Page::Inputs, "Microphone", "Table", "Mic", 2);

    // An empty name keeps the old one and sorts nothing.
    TreeLabelEditor* editor = EditWithF2(*d.tvInputs, "Mic 2");
    ASSERT_TRUE(editor);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    TypeAndEnter(*editor, "");
    EXPECT_EQ(TreeText(*d.tvInputs), "- Microphone, Table (2)\n  Mic 1\n  Mic 2\n");
    EXPECT_TRUE(InputNamed("Mic 2"));
    EXPECT_FALSE(d.sortTimer->Enabled());

    // A group is not edited, by F2 or by the button's routine.
    EXPECT_FALSE(EditWithF2(*d.tvInputs, "Microphone, Table (2)"));
    d.bnRenameInput_Click();
    EXPECT_FALSE(d.tvInputs->LabelEditor());

    // A 17th character cannot be typed.
    editor = EditWithF2(*d.tvInputs, "Mic 1");
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, "ABCDEFGHIJKLMNOPQ");
    EXPECT_EQ(editor->Text(), "ABCDEFGHIJKLMNOP");
    Key(editor, Qt::Key_Return);
    EXPECT_TRUE(FindNode(*d.tvInputs, "ABCDEFGHIJKLMNOP"));
    EXPECT_TRUE(InputNamed("ABCDEFGHIJKLMNOP"));

    // Escape drops an edit without the dialog's question.
    Advance(1);
    editor = EditWithF2(*d.tvInputs, "Mic 2");
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, "Dropped");
    Key(editor, Qt::Key_Escape);
    EXPECT_FALSE(d.tvInputs->LabelEditor());
    EXPECT_TRUE(FindNode(*d.tvInputs, "Mic 2"));
    EXPECT_TRUE(IsOpen());
    EXPECT_TRUE(Prompter().History().empty());
}

TEST_F(WizardSignalTrees, FoldersShowClosedWhenCollapsedAndOpenWhenExpanded) {
    FProjectWizard& d = Open();
    AddByPage(Page::Inputs, "Microphone", "Table", "Mic", 2);
    AddByPage(Page::Outputs, "Recording", "Mono", "Rec", 2);
    for (TreeView* tree : {d.tvInputs, d.tvOutputs}) {
        SCOPED_TRACE(tree->Name());
        d.GoToPage(tree == d.tvInputs ? FW::TabInputs : FW::TabOutputs);
        const NodeRef group = tree->Nodes()(1);
        ASSERT_FALSE(group->Parent());
        EXPECT_EQ(group->Image(), "FolderOpen") << "a new group";
        ClickNode(*tree, group->Text());
        Key(tree, Qt::Key_Left);
        EXPECT_FALSE(group->Expanded());
        EXPECT_EQ(group->Image(), "Folder");
        EXPECT_EQ(group->SelectedImage(), "Folder");
        Key(tree, Qt::Key_Right);
        EXPECT_TRUE(group->Expanded());
        EXPECT_EQ(group->Image(), "FolderOpen");
        EXPECT_EQ(group->SelectedImage(), "FolderOpen");
    }
}

TEST_F(WizardSignalTrees, ToolTipsShowTheDescriptionOfTheSignalUnderThePointer) {
    FProjectWizard& d = Open();
    AddByPage(Page::Inputs, "Microphone", "Table", "Mic", 2);
    AddByPage(Page::Inputs, "Telephone", "Analog", std::nullopt);
    d.GoToPage(FW::TabInputs);
    const std::string mic = Model().FindInput(2000)->Description;
    const std::string phone = Model().FindInput(1)->Description;
    ASSERT_FALSE(mic.empty());

    HoverOver(*d.tvInputs, NodePoint(*d.tvInputs, "Mic 1"));
    EXPECT_EQ(d.tvInputs->ToolTipText(), mic);
    HoverOver(*d.tvInputs, NodePoint(*d.tvInputs, "Mic 2"));
    EXPECT_EQ(d.tvInputs->ToolTipText(), mic);
    HoverOver(*d.tvInputs, NodePoint(*d.tvInputs, "From Telco"));
    EXPECT_EQ(d.tvInputs->ToolTipText(), phone);
    HoverOver(*d.tvInputs, NodePoint(*d.tvInputs, "Microphone, Table (2)"));
    EXPECT_EQ(d.tvInputs->ToolTipText(), "") << "a group";
    EXPECT_FALSE(d.HoverInputNode);
    HoverOver(*d.tvInputs, NodePoint(*d.tvInputs, "Mic 1"));
    HoverOver(*d.tvInputs, QPoint(20, d.tvInputs->viewport()->height() - 4));
    EXPECT_EQ(d.tvInputs->ToolTipText(), "") << "empty space";
    // A node whose signal the model no longer holds shows nothing.
    Model().UserInputList.Remove(InputNamed("Mic 2")->Key());
    HoverOver(*d.tvInputs, NodePoint(*d.tvInputs, "Mic 2"));
    EXPECT_EQ(d.tvInputs->ToolTipText(), "");

    d.GoToPage(FW::TabOutputs);
    HoverOver(*d.tvOutputs, NodePoint(*d.tvOutputs, "To Telco"));
    EXPECT_EQ(d.tvOutputs->ToolTipText(), Model().FindOutput(1)->Description);
    HoverOver(*d.tvOutputs, NodePoint(*d.tvOutputs, "Telephone, Analog (1)"));
    EXPECT_EQ(d.tvOutputs->ToolTipText(), "");
}

TEST_F(WizardSignalTrees, TheDeleteKeyOnSignalsAndGroups) {
    FProjectWizard& d = Open();
    AddByPage(Page::Inputs, "Microphone", "Table", "Mic", 3);
    AddByPage(Page::Inputs, "Telephone", "Analog", std::nullopt);
    d.GoToPage(FW::TabInputs);

    // Other keys do nothing.
    ClickNode(*d.tvInputs, "Mic 2");
    Key(d.tvInputs, Qt::Key_Insert);
    Key(d.tvInputs, Qt::Key_Backspace);
    EXPECT_EQ(Model().UserInputList.Count(), 4);

    // A signal goes at once.
    Key(d.tvInputs, Qt::Key_Delete);
    EXPECT_EQ(TreeText(*d.tvInputs), "- Microphone, Table (2)\n  Mic 1\n  Mic 3\n"
                                     "- Telephone, Analog (1)\n  From Telco\n");
    EXPECT_FALSE(InputNamed("Mic 2"));
    EXPECT_TRUE(d.tvInputs->hasFocus());
    EXPECT_EQ(d.bnDeleteInput->Enabled(), d.tvInputs->SelectedItem() != nullptr);
    EXPECT_TRUE(Prompter().History().empty());

    // A group asks first.
    ClickNode(*d.tvInputs, "Microphone, Table (2)");
    Prompter().ExpectMsgBox("Are you sure you want to delete all inputs in this group?", vbNo);
    Key(d.tvInputs, Qt::Key_Delete);
    Prompter().VerifyAndReset();
    EXPECT_EQ(Model().UserInputList.Count(), 3);
    Prompter().ExpectMsgBox("Are you sure you want to delete all inputs in this group?", vbYes);
    Key(d.tvInputs, Qt::Key_Delete);
    Prompter().VerifyAndReset();
    EXPECT_EQ(TreeText(*d.tvInputs), "- Telephone, Analog (1)\n  From Telco\n");

    // On the outputs tree, the telephone's return takes its input along.
    d.GoToPage(FW::TabOutputs);
    ClickNode(*d.tvOutputs, "To Telco");
    Key(d.tvOutputs, Qt::Key_Delete);
    EXPECT_EQ(TreeText(*d.tvOutputs), "");
    EXPECT_EQ(TreeText(*d.tvInputs), "");
    EXPECT_EQ(Model().UserInputList.Count(), 0);
    EXPECT_FALSE(d.bnDeleteOutput->Enabled());
}

// What a design saved with Ctrl+S shows again when a new dialog is given the file: the same trees, on
// Select Inputs after the first paint, with the last signals selected.
TEST_F(WizardSignalTrees, ATemplateGivenThroughFileNameShowsTheSameTrees) {
    const fs::path path = Folders().Root() / "trees.pmt";
    std::string inputs, outputs;
    {
        FProjectWizard& d = Open();
        AddByPage(Page::Inputs, "Microphone", "Table", "Table", 4);
        AddByPage(Page::Inputs, "Program Audio", "Stereo", std::nullopt);
        AddByPage(Page::Inputs, "Video Codec", "Stereo", "VC");
        AddByPage(Page::Outputs, "Telephone", "Analog", std::nullopt);
        AddByPage(Page::Outputs, "Audio Amplifier Channel", "External, Mono", std::nullopt, 2);
        inputs = TreeText(*d.tvInputs);
        outputs = TreeText(*d.tvOutputs);
        Prompter().ExpectSave(path.string());
        Key(d.tvInputs, Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(fs::exists(path));
    }
    FProjectWizard& d = Open(path.string());
    EXPECT_EQ(d.SSTab1->Tab(), FW::TabInputs);
    EXPECT_EQ(TreeText(*d.tvInputs), inputs);
    EXPECT_EQ(TreeText(*d.tvOutputs), outputs);
    ASSERT_TRUE(d.tvInputs->SelectedItem());
    EXPECT_EQ(d.tvInputs->SelectedItem()->Text(), "From Telco") << "the last input of the design";
    EXPECT_TRUE(d.bnDeleteInput->Enabled());
    EXPECT_TRUE(d.bnRenameInput->Enabled());
    EXPECT_TRUE(d.bnDeleteOutput->Enabled());
}

// A template's signals in any order come back grouped, with groups and signals in natural order.
TEST_F(WizardSignalTrees, OrderAfterATemplateLoad) {
    const fs::path path = Folders().Root() / "order.pmt";
    {
        FProjectWizard& d = Open();
        for (const char* name : {"Mic 10", "Mic 2"})
            AddInput(2000, name);
        AddInput(2001, "Ceiling");
        AddInput(2000, "mic 1");
        AddOutput(10, "Amp 3");
        AddTelephone();
        AddOutput(10, "amp 1");
        Prompter().ExpectSave(path.string());
        Click(d.bnSave);
    }
    FProjectWizard& d = Open();
    d.GoToPage(FW::TabOutputs);
    Prompter().ExpectOpen(path.string());
    Click(d.bnOpen);
    EXPECT_EQ(d.SSTab1->Tab(), FW::TabInputs);
    EXPECT_EQ(TreeText(*d.tvInputs), "- Microphone, Ceiling (1)\n  Ceiling\n"
                                     "- Microphone, Table (3)\n  mic 1\n  Mic 2\n  Mic 10\n"
                                     "- Telephone, Analog (1)\n  From Telco\n");
    EXPECT_EQ(TreeText(*d.tvOutputs), "- External Audio Amplifier Channel, Mono (2)\n  amp 1\n  Amp 3\n"
                                      "- Telephone, Analog (1)\n  To Telco\n");
    // Opening again replaces the trees rather than adding to them.
    Prompter().ExpectOpen(path.string());
    Click(d.bnOpen);
    EXPECT_EQ(FindNode(*d.tvInputs, "Microphone, Table (3)")->Children(), 3);
    EXPECT_EQ(d.tvOutputs->Nodes().Count(), 5);
}

// A template that holds more signals than the devices can take is refused with the limit's message before
// anything changes: the model and both trees stay as they were.
TEST_F(WizardSignalTrees, ATemplateWithMoreSignalsThanTheDevicesTakeIsRefusedAsItIsOpened) {
    const fs::path path = Folders().Root() / "crowd.pmt";
    {
        FProjectWizard& d = Open();
        for (int i = 1; i <= 2000; ++i)
            AddInput(2000, "Mic " + std::to_string(i));
        Prompter().ExpectSave(path.string());
        Click(d.bnSave);
    }
    FProjectWizard& d = Open();
    AddByPage(Page::Inputs, "Microphone", "Table", "Kept");
    const std::string inputs = TreeText(*d.tvInputs);
    Prompter().ExpectOpen(path.string());
    Prompter().ExpectMsgBox("Maximum number of microphones supported is 64.", vbOK);
    Click(d.bnOpen);
    ASSERT_FALSE(Prompter().History().empty());
    EXPECT_EQ(Prompter().History().back().Title, "File Open Error");
    EXPECT_EQ(TreeText(*d.tvInputs), inputs);
    EXPECT_EQ(TreeText(*d.tvOutputs), "");
    ASSERT_EQ(Model().UserInputList.Count(), 1);
    EXPECT_EQ(Model().UserInputList.Item(1)->Name, "Kept");
}

// A template's trees are filled in one pass: the signals are added, then every level is sorted once and the
// last input selected once, so the comparisons grow with n log n of the signals, not with their square.
TEST_F(WizardSignalTrees, ATemplatesTreesAreSortedAndSelectedOnce) {
    const fs::path path = Folders().Root() / "full.pmt";
    {
        FProjectWizard& d = Open();
        for (int i = 64; i >= 1; --i)
            AddInput(i % 3 == 0 ? 2001 : 2000, "Mic " + std::to_string(i));
        for (int i = 1; i <= 8; ++i) {
            AddTelephone();
            AddOutput(10, "Amp " + std::to_string(9 - i));
        }
        Prompter().ExpectSave(path.string());
        Click(d.bnSave);
    }
    FProjectWizard& d = Open();
    int compares = 0, selections = 0;
    d.tvInputs->Compare.Connect([&](NodeRef, NodeRef, int, int&) { ++compares; });
    d.tvOutputs->Compare.Connect([&](NodeRef, NodeRef, int, int&) { ++compares; });
    d.tvInputs->SelectionChanged.Connect([&] { ++selections; });
    Prompter().ExpectOpen(path.string());
    Click(d.bnOpen);
    EXPECT_LE(compares, 2 * (80 + 16) * 7) << "n log n of 72 inputs and 16 outputs, with room";
    EXPECT_LE(selections, 2);
    const std::string inputs = TreeText(*d.tvInputs);
    EXPECT_EQ(inputs.substr(0, inputs.find("\n  Mic 4\n")), "- Microphone, Ceiling (21)\n  Mic 3\n  Mic 6\n  Mic 9\n  Mic 12\n  Mic 15\n"
                                   "  Mic 18\n  Mic 21\n  Mic 24\n  Mic 27\n  Mic 30\n  Mic 33\n  Mic 36\n  Mic 39\n"
                                   "  Mic 42\n  Mic 45\n  Mic 48\n  Mic 51\n  Mic 54\n  Mic 57\n  Mic 60\n  Mic 63\n"
                                   "- Microphone, Table (43)\n  Mic 1\n  Mic 2");
    EXPECT_NE(inputs.find("- Telephone, Analog (8)\n  From Telco\n"), std::string::npos) << inputs;
    EXPECT_EQ(TreeText(*d.tvOutputs).rfind("- External Audio Amplifier Channel, Mono (8)\n  Amp 1\n  Amp 2\n  Amp 3\n", 0), 0u);
    ASSERT_TRUE(d.tvInputs->SelectedItem());
    EXPECT_EQ(d.tvInputs->SelectedItem()->Text(), "From Telco") << "the last input of the design";
    EXPECT_EQ(d.tvInputs->SelectedItem()->Parent()->Text(), "Telephone, Analog (8)");
}

} // namespace
} // namespace mwtest
