// Select Inputs and Select Outputs: adding signals by type, name and quantity with their stereo partners and
// complements, the limits, deleting signals with everything linked to them, and the buttons of the trees.
// Everything through the pages' own clicks and keys; the trees are read back as text.

#include "SignalPagesFixture.h"

#include "platform/system/Prompts.h"
#include "platform/ui/Label.h"
#include "platform/ui/SSTab.h"
#include "wizard/CMapping.h"
#include "wizard/CZoneSpec.h"

namespace mwtest {
namespace {

using namespace platform;
using FW = FProjectWizard;

// Adds nothing to its base; it only gives the tests below their suite name. A change to
// SignalPagesTest therefore reaches all of them, while googletest builds a new fixture object for
// each test, so members of the fixture carry nothing from one test to the next.
class WizardSignalPages : public SignalPagesTest {};

// ---------------------------------------------------------------------------------------------------------
// Adding

struct AddRow {
    // Printed through SCOPED_TRACE, so a failed check in the loop names the row it belongs to.
    const char* What;
    // The page the signal is added from. It also picks which page's boxes and buttons are checked
    // afterwards; both trees are compared in either case.
    Page On;
    const char* Category;
    const char* Type;
    // nullopt keeps the label the page proposes for the type. A given name is typed as the base
    // name, before any number or L/R is put behind it.
    std::optional<std::string> Name;
    // Counts what was asked for, not channels: two stereo programs make four signals.
    int Quantity;
    // The whole text of the inputs tree after adding, one line a node: a group starts with a dash
    // and ends with its number of children, and its signals follow, indented by two spaces.
    const char* Inputs;
    const char* Outputs;
};

// Names are built from the base name, then a number if more than one was asked for, then the side
// if the type is stereo. "Prog" asked for once gives "Prog L" and "Prog R"; asked for twice it
// gives "Prog 1 L" to "Prog 2 R", under a group caption that counts 4.
TEST_F(WizardSignalPages, AddingByTypeNameAndQuantity) {
    const AddRow rows[] = {
        {"three mono microphones", Page::Inputs, "Microphone", "Table", "Mic", 3,
         "- Microphone, Table (3)\n  Mic 1\n  Mic 2\n  Mic 3\n", ""},
        {"one stereo program", Page::Inputs, "Program Audio", "Stereo", "Prog", 1,
         "- Program Audio, Stereo (2)\n  Prog L\n  Prog R\n", ""},
        {"two stereo programs", Page::Inputs, "Program Audio", "Stereo", "Prog", 2,
         "- Program Audio, Stereo (4)\n  Prog 1 L\n  Prog 1 R\n  Prog 2 L\n  Prog 2 R\n", ""},
        {"a codec under its proposed name", Page::Inputs, "Video Codec", "Mono", std::nullopt, 1,
         "- Video Codec, Mono (1)\n  From Codec\n", "- Video Codec, Mono (1)\n  To Codec\n"},
        {"a codec named VC", Page::Inputs, "Video Codec", "Mono", "VC", 1, "- Video Codec, Mono (1)\n  VC\n",
         "- Video Codec, Mono (1)\n  VC\n"},
        {"two stereo codecs", Page::Inputs, "Video Codec", "Stereo", "VC", 2,
         "- Video Codec, Stereo (4)\n  VC 1 L\n  VC 1 R\n  VC 2 L\n  VC 2 R\n",
         "- Video Codec, Stereo (4)\n  VC 1 L\n  VC 1 R\n  VC 2 L\n  VC 2 R\n"},
        {"an ORB 3300", Page::Inputs, "Deskvoice", "Deskvoice ORB 3300", std::nullopt, 1,
         "- Deskvoice ORB 3300 (1)\n  ORB 3300\n", "- Deskvoice ORB 3300 (1)\n  ORB 3300\n"},
        {"two amplifiers", Page::Outputs, "Audio Amplifier Channel", "External, Mono", std::nullopt, 2, "",
         "- External Audio Amplifier Channel, Mono (2)\n  Amplifier 1\n  Amplifier 2\n"},
        // The complement of an output takes the input type's proposal.
        {"a telephone from the outputs page", Page::Outputs, "Telephone", "Analog", std::nullopt, 1,
         "- Telephone, Analog (1)\n  From Telco\n", "- Telephone, Analog (1)\n  To Telco\n"},
    };
    for (const AddRow& row : rows) {
        SCOPED_TRACE(row.What);
        // The expected texts hold only the signals of their own row, so each row needs a dialog
        // and a model opened anew.
        FProjectWizard& d = Open();
        AddByPage(row.On, row.Category, row.Type, row.Name, row.Quantity);
        EXPECT_EQ(TreeText(*d.tvInputs), row.Inputs);
        EXPECT_EQ(TreeText(*d.tvOutputs), row.Outputs);
        const bool inputs = row.On == Page::Inputs;
        // The quantity falls back to 1 after adding, also in the rows that asked for 2 or 3, so a
        // second click adds a single one.
        EXPECT_EQ((inputs ? d.txNumInputs : d.txNumOutputs)->Text(), "1");
        if (row.Name) {
            // The box keeps the base name as typed, "Mic" and not "Mic 3". Rows without a name are
            // left out, since they hold no text to compare with.
            EXPECT_EQ((inputs ? d.txInputLabel : d.txOutputLabel)->Text(), *row.Name);
        }
        EXPECT_TRUE(Model().HaveModifiedInputsOrOutputs());
        // The last node added is selected, so Delete and Rename are offered.
        EXPECT_TRUE((inputs ? d.bnDeleteInput : d.bnDeleteOutput)->Enabled());
        // Rename is offered for a signal but not for a group, so this also shows that the
        // selection is on a signal node.
        EXPECT_TRUE((inputs ? d.bnRenameInput : d.bnRenameOutput)->Enabled());
    }
}

// Channel is 0 for a mono signal, 1 for left and 2 for right. Partners and complements refer to
// each other by key, and each link is checked from both ends, because deleting may start from
// either one.
TEST_F(WizardSignalPages, ChannelsStereoPartnersAndComplementsAreLinked) {
    Open();
    AddByPage(Page::Inputs, "Microphone", "Table", "Mic", 2);
    for (const char* name : {"Mic 1", "Mic 2"}) {
        ASSERT_TRUE(InputNamed(name)) << name;
        EXPECT_EQ(InputNamed(name)->Channel, 0);
        EXPECT_EQ(InputNamed(name)->stereoKey, "");
    }
    // One stereo codec makes four signals, a left and a right on each page. Inputs and outputs may
    // share a name, so they are looked up separately.
    AddByPage(Page::Inputs, "Video Codec", "Stereo", "VC");
    const auto left = InputNamed("VC L"), right = InputNamed("VC R");
    const auto outLeft = OutputNamed("VC L"), outRight = OutputNamed("VC R");
    // Stops the test here if one of the four was not found, before the lines below dereference it.
    ASSERT_TRUE(left && right && outLeft && outRight);
    EXPECT_EQ(left->Channel, 1);
    EXPECT_EQ(right->Channel, 2);
    EXPECT_EQ(left->stereoKey, right->Key());
    EXPECT_EQ(right->stereoKey, left->Key());
    EXPECT_EQ(outLeft->stereoKey, outRight->Key());
    EXPECT_EQ(left->complementKey, outLeft->Key()) << "left with left";
    EXPECT_EQ(outLeft->complementKey, left->Key());
    EXPECT_EQ(right->complementKey, outRight->Key());
    EXPECT_EQ(outRight->complementKey, right->Key());
    // A signal and its complement carry the same type code, each in the catalogue of its own side.
    EXPECT_EQ(outLeft->sig, left->sig);
}

// A stereo name gets two more characters, a space and L or R, so 11 typed characters come to the
// same 13 that a mono name may have. Each box is given 16 letters and must keep the first ones.
TEST_F(WizardSignalPages, TheNameBoxTakes13CharactersForMonoAnd11ForStereo) {
    FProjectWizard& d = Open();
    ChooseType(Page::Inputs, "Microphone", "Table");
    TypeInto(*d.txInputLabel, "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(d.txInputLabel->Text(), "ABCDEFGHIJKLM");
    // The limit follows the chosen type: the same box that took 13 characters now stops at 11.
    ChooseType(Page::Inputs, "Program Audio", "Stereo");
    TypeInto(*d.txInputLabel, "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(d.txInputLabel->Text(), "ABCDEFGHIJK");
    ChooseType(Page::Outputs, "Recording", "Stereo");
    TypeInto(*d.txOutputLabel, "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(d.txOutputLabel->Text(), "ABCDEFGHIJK");
}

// Five asked for where two fit: two are added with their complements, the refusal is told once, and the
// quantity goes back to 1.
// The quantity is the number the box shows, as its own check reads it: a space before it or a point after it
// change nothing.
TEST_F(WizardSignalPages, TheQuantityIsTheNumberTheBoxShows) {
    FProjectWizard& d = Open();
    // The dialog stays open over all three rounds, so the expected count is a running total: 5,
    // then 10, then 13.
    int expected = 0;
    for (const char* typed : {" 5", "5.", "3"}) {
        ChooseType(Page::Inputs, "Microphone", "Table");
        TypeInto(*d.txNumInputs, typed);
        Click(d.bnAddInput);
        // Only the last text begins with 3; the other two both have to be read as 5.
        expected += typed[0] == '3' ? 3 : 5;
        EXPECT_EQ(Model().UserInputList.Count(), expected) << "after \"" << typed << "\"";
    }
}

// Six telephones and a limit of 8 leave room for two of the five asked for. Each telephone input
// brings an output, so both lists have to end at 8, with no input added without its complement.
TEST_F(WizardSignalPages, AQuantityPastTheLimitAddsWhatFitsAndSaysWhyOnce) {
    FProjectWizard& d = Open();
    AddByPage(Page::Inputs, "Telephone", "Analog", "Line", 6);
    ASSERT_EQ(Model().UserInputList.Count(), 6);
    // The answer has to be set up before the click, because the box comes up while AddByPage is
    // still running.
    Prompter().ExpectMsgBox("Maximum number of telephone inputs is 8.", vbOK);
    AddByPage(Page::Inputs, "Telephone", "Analog", "More", 5);
    Prompter().VerifyAndReset();
    EXPECT_EQ(Model().UserInputList.Count(), 8);
    EXPECT_EQ(Model().UserOutputList.Count(), 8);
    EXPECT_TRUE(InputNamed("More 1") && InputNamed("More 2"));
    EXPECT_TRUE(OutputNamed("More 1") && OutputNamed("More 2"));
    EXPECT_EQ(d.txNumInputs->Text(), "1");
    EXPECT_EQ(FindNode(*d.tvInputs, "Telephone, Analog (8)")->Children(), 8);
    EXPECT_EQ(FindNode(*d.tvOutputs, "Telephone, Analog (8)")->Children(), 8);

    // Full: one more is refused at once, in a box of its own title with only OK.
    Prompter().ExpectMsgBox("Maximum number of telephone inputs is 8.", vbOK);
    // Needs no new input: the type is still chosen and the quantity is back at 1.
    Click(d.bnAddInput);
    // Exactly one entry, because the box of the earlier round was cleared by VerifyAndReset. The
    // check also guards the indexing below.
    ASSERT_EQ(Prompter().History().size(), 1u);
    EXPECT_EQ(Prompter().History()[0].Title, "Too Many Inputs");
    EXPECT_EQ(Prompter().History()[0].Style, vbOKOnly);
    EXPECT_EQ(Model().UserInputList.Count(), 8);

    // Clears the inputs' box from the history before the outputs page is tried.
    Prompter().VerifyAndReset();
    // Eight fill the limit exactly and bring no box; the refusal expected next belongs to the
    // single click after it.
    AddByPage(Page::Outputs, "Audio Amplifier Channel", "Halvin Internal", "Amp", 8);
    Prompter().ExpectMsgBox("Maximum number of Halvin amplifier outputs is 8.", vbOK);
    Click(d.bnAddOutput);
    EXPECT_EQ(Prompter().History().back().Title, "Too Many Outputs");
}

// A user-defined type whose code the other catalogue lacks is added without its complement, and a code no
// catalogue holds adds nothing; neither shows an error.
TEST_F(WizardSignalPages, TypesTheCataloguesLackAddNoComplementOrNothing) {
    FProjectWizard& d = Open();
    // Works on a copy, so the catalogue's own type keeps its code and names.
    auto own = Model().FindInput(4)->Copy();
    // The complement is looked up by this code in the outputs catalogue, so the code must be one
    // that catalogue does not hold.
    own->sig = 0x20000000 | 77;
    own->Name = "House codec";
    own->CategoryName = "Video Codec";
    own->GroupName = "House codec";
    // Becomes the base name when none is typed, which gives "House 1" and "House 2" below.
    own->DefaultLabel = "House";
    // The copied type must claim a complement; otherwise the missing output would prove nothing.
    ASSERT_TRUE(own->HasComplement);
    // The list is keyed by the type code written as decimal text.
    Model().UserDefinedInputList.Add(own, std::to_string(own->sig));
    AddByPage(Page::Inputs, "Video Codec", "House codec", std::nullopt, 2);
    EXPECT_EQ(TreeText(*d.tvInputs), "- House codec (2)\n  House 1\n  House 2\n");
    EXPECT_EQ(Model().UserOutputList.Count(), 0);
    EXPECT_EQ(InputNamed("House 1")->complementKey, "");
    EXPECT_TRUE(Prompter().History().empty());

    // A list entry whose type is gone.
    d.lbInputsSpecific->AddItem("Gone");
    // The item data is what ties a list entry to its type. NewIndex gives the place of the entry
    // just added, wherever the list put it.
    d.lbInputsSpecific->SetItemData(d.lbInputsSpecific->NewIndex(), 12345);
    ClickListEntry(*d.lbInputsSpecific, "Gone");
    EXPECT_EQ(d.txInputLabel->Text(), "House") << "the labels keep the type shown before";
    Click(d.bnAddInput);
    // Still the two House signals: the click found no type for the entry and added nothing.
    EXPECT_EQ(Model().UserInputList.Count(), 2);
    EXPECT_TRUE(Prompter().History().empty());
}

// ---------------------------------------------------------------------------------------------------------
// Deleting

TEST_F(WizardSignalPages, DeletingTakesPartnersAndComplementsAlong) {
    struct Row {
        const char* What;
        Page On;
        // The caption of the node to click, looked for only in the tree of the page named by On.
        const char* Node;
        // Both texts give the complete trees, so they also catch a signal that went without being
        // linked to the clicked one.
        const char* Inputs;
        const char* Outputs;
    };
    // Each row starts from: Mic, a stereo program, two mono codecs, a stereo codec and a telephone.
    const Row rows[] = {
        {"the right channel of a stereo pair", Page::Inputs, "Program R",
         "- Microphone, Table (1)\n  Mic\n- Telephone, Analog (1)\n  From Telco\n"
         "- Video Codec, Mono (2)\n  VC 1\n  VC 2\n- Video Codec, Stereo (2)\n  SC L\n  SC R\n",
         "- Telephone, Analog (1)\n  To Telco\n- Video Codec, Mono (2)\n  VC 1\n  VC 2\n"
         "- Video Codec, Stereo (2)\n  SC L\n  SC R\n"},
        {"an input with a complement", Page::Inputs, "VC 1",
         "- Microphone, Table (1)\n  Mic\n- Program Audio, Stereo (2)\n  Program L\n  Program R\n"
         "- Telephone, Analog (1)\n  From Telco\n- Video Codec, Mono (1)\n  VC 2\n"
         "- Video Codec, Stereo (2)\n  SC L\n  SC R\n",
         "- Telephone, Analog (1)\n  To Telco\n- Video Codec, Mono (1)\n  VC 2\n"
         "- Video Codec, Stereo (2)\n  SC L\n  SC R\n"},
        {"a stereo input with complements", Page::Inputs, "SC L",
         "- Microphone, Table (1)\n  Mic\n- Program Audio, Stereo (2)\n  Program L\n  Program R\n"
         "- Telephone, Analog (1)\n  From Telco\n- Video Codec, Mono (2)\n  VC 1\n  VC 2\n",
         "- Telephone, Analog (1)\n  To Telco\n- Video Codec, Mono (2)\n  VC 1\n  VC 2\n"},
        {"an output with a complement", Page::Outputs, "To Telco",
         "- Microphone, Table (1)\n  Mic\n- Program Audio, Stereo (2)\n  Program L\n  Program R\n"
         "- Video Codec, Mono (2)\n  VC 1\n  VC 2\n- Video Codec, Stereo (2)\n  SC L\n  SC R\n",
         "- Video Codec, Mono (2)\n  VC 1\n  VC 2\n- Video Codec, Stereo (2)\n  SC L\n  SC R\n"},
        {"the last of a group", Page::Inputs, "Mic",
         "- Program Audio, Stereo (2)\n  Program L\n  Program R\n- Telephone, Analog (1)\n  From Telco\n"
         "- Video Codec, Mono (2)\n  VC 1\n  VC 2\n- Video Codec, Stereo (2)\n  SC L\n  SC R\n",
         "- Telephone, Analog (1)\n  To Telco\n- Video Codec, Mono (2)\n  VC 1\n  VC 2\n"
         "- Video Codec, Stereo (2)\n  SC L\n  SC R\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.What);
        FProjectWizard& d = Open();
        AddByPage(Page::Inputs, "Microphone", "Table", "Mic");
        AddByPage(Page::Inputs, "Program Audio", "Stereo", std::nullopt);
        AddByPage(Page::Inputs, "Video Codec", "Mono", "VC", 2);
        AddByPage(Page::Inputs, "Video Codec", "Stereo", "SC");
        // Added last, yet its group stands before the video codecs in the expected texts: groups
        // are in order of caption, not of adding.
        AddByPage(Page::Inputs, "Telephone", "Analog", std::nullopt);
        // Eight inputs and five outputs, 13 in all.
        const int before = Model().UserInputList.Count() + Model().UserOutputList.Count();
        // Adding has set the flag already. It is cleared here so that the check below sees what
        // deleting does.
        Model().SetHaveModifiedInputsOrOutputs(false);

        const bool inputs = row.On == Page::Inputs;
        TreeView& tree = inputs ? *d.tvInputs : *d.tvOutputs;
        d.GoToPage(inputs ? FW::TabInputs : FW::TabOutputs);
        ClickNode(tree, row.Node);
        Click(inputs ? d.bnDeleteInput : d.bnDeleteOutput);
        EXPECT_EQ(TreeText(*d.tvInputs), row.Inputs);
        EXPECT_EQ(TreeText(*d.tvOutputs), row.Outputs);
        // The lists lose exactly what the trees lost.
        int nodes = 0;
        // Only nodes with a parent are signals; group nodes have none and are not counted. After
        // "SC L" is deleted, 13 - 4 = 9 remain.
        for (TreeView* t : {d.tvInputs, d.tvOutputs})
            for (int i = 1; i <= t->Nodes().Count(); ++i)
                nodes += t->Nodes()(i)->Parent() ? 1 : 0;
        EXPECT_EQ(Model().UserInputList.Count() + Model().UserOutputList.Count(), nodes);
        // The equal counts above would also hold if nothing had been deleted.
        EXPECT_LT(nodes, before);
        EXPECT_TRUE(Model().HaveModifiedInputsOrOutputs());
        EXPECT_FALSE((inputs ? d.bnDeleteInput : d.bnDeleteOutput)->Enabled()) << "nothing is selected now";
        // A single signal goes without a question, even if it takes three others along; only a
        // group asks.
        EXPECT_TRUE(Prompter().History().empty());
    }
}

// A deleted signal leaves its zone and frees its channel; its partner and complement do too.
TEST_F(WizardSignalPages, DeletingFreesZonePlacesAndChannels) {
    FProjectWizard& d = Open();
    AddByPage(Page::Inputs, "Microphone", "Table", "Mic", 2);
    AddByPage(Page::Inputs, "Video Codec", "Stereo", "SC");
    // Fetched before deleting, since the lists no longer find these signals afterwards and the
    // mic's key is still needed.
    const auto mic = InputNamed("Mic 1");
    const auto codecRight = InputNamed("SC R");
    const auto returnLeft = OutputNamed("SC L");
    auto zone = Model().AddZone("Zone 1");
    zone->AddMicrophone(mic);
    zone->AddMicrophone(InputNamed("Mic 2"));
    auto unused = AddDevice("DQ5790");
    // The signals sit on the second device, so freeing the channels must not stop at the first,
    // which holds none of them.
    auto device = AddDevice("DQ5790");
    device->AddInput(mic, "1");
    device->AddInput(codecRight, "A");
    device->AddOutput(returnLeft, "1");
    // Makes sure the signals really are on their channels; otherwise the checks for free channels
    // below could pass without anything having been freed.
    ASSERT_EQ(device->FindInputSpec("1"), mic);
    ASSERT_EQ(device->FindInputSpec("A"), codecRight);
    ASSERT_EQ(device->FindOutputSpec("1"), returnLeft);

    d.GoToPage(FW::TabInputs);
    ClickNode(*d.tvInputs, "Mic 1");
    Click(d.bnDeleteInput);
    // "Mic 2" keeps its place in the zone.
    EXPECT_EQ(zone->Microphones().Count(), 1);
    EXPECT_FALSE(zone->FindInputByKey(mic->Key()));
    EXPECT_FALSE(device->FindInputSpec("1")) << "the channel is free";

    // The clicked signal itself is on no device. The device holds its right partner and its left
    // complement, so both channels become free only through the links.
    ClickNode(*d.tvInputs, "SC L");
    Click(d.bnDeleteInput);
    EXPECT_FALSE(device->FindInputSpec("A")) << "the partner's channel";
    EXPECT_FALSE(device->FindOutputSpec("1")) << "the complement's channel";
    // The right output goes too, although it was on no device.
    EXPECT_EQ(Model().UserOutputList.Count(), 0);
    EXPECT_EQ(TreeText(*d.tvInputs), "- Microphone, Table (1)\n  Mic 2\n");
}

TEST_F(WizardSignalPages, DeletingAGroupAsksOnce) {
    FProjectWizard& d = Open();
    AddByPage(Page::Inputs, "Microphone", "Table", "Mic", 5);
    AddByPage(Page::Inputs, "Telephone", "Analog", std::nullopt);
    ClickNode(*d.tvInputs, "Microphone, Table (5)");
    EXPECT_TRUE(d.bnDeleteInput->Enabled());
    EXPECT_FALSE(d.bnRenameInput->Enabled()) << "a group is not renamed";
    // Cleared so that the answer No can be shown to leave the flag alone.
    Model().SetHaveModifiedInputsOrOutputs(false);

    Prompter().ExpectMsgBox("Are you sure you want to delete all inputs in this group?", vbNo);
    Click(d.bnDeleteInput);
    Prompter().VerifyAndReset();
    // Five microphones and the telephone's input are all still there.
    EXPECT_EQ(Model().UserInputList.Count(), 6);
    EXPECT_FALSE(Model().HaveModifiedInputsOrOutputs());

    Prompter().ExpectMsgBox("Are you sure you want to delete all inputs in this group?", vbYes);
    Click(d.bnDeleteInput);
    ASSERT_EQ(Prompter().History().size(), 1u);
    EXPECT_EQ(Prompter().History()[0].Title, "Delete Input Group");
    EXPECT_EQ(Prompter().History()[0].Style, vbYesNo);
    Prompter().VerifyAndReset();
    EXPECT_EQ(TreeText(*d.tvInputs), "- Telephone, Analog (1)\n  From Telco\n");
    EXPECT_EQ(Model().UserInputList.Count(), 1);
    EXPECT_EQ(Model().UserOutputList.Count(), 1) << "the telephone's return stays";
    EXPECT_TRUE(Model().HaveModifiedInputsOrOutputs());

    // The outputs page asks its own question; a group of stereo pairs goes pair by pair.
    AddByPage(Page::Outputs, "Recording", "Stereo", "Rec", 2);
    ClickNode(*d.tvOutputs, "Recording, Stereo (4)");
    // One answer is set up for all four signals: the question belongs to the group, not to each
    // pair.
    Prompter().ExpectMsgBox("Are you sure you want to delete all outputs in this group?", vbYes);
    Click(d.bnDeleteOutput);
    EXPECT_EQ(Prompter().History()[0].Title, "Delete Output Group");
    EXPECT_EQ(TreeText(*d.tvOutputs), "- Telephone, Analog (1)\n  To Telco\n");
}

TEST_F(WizardSignalPages, ButtonsFollowTheSelectionAndDoNothingWithoutOne) {
    FProjectWizard& d = Open();
    d.GoToPage(FW::TabInputs);
    EXPECT_FALSE(d.bnDeleteInput->Enabled());
    EXPECT_FALSE(d.bnRenameInput->Enabled());
    AddByPage(Page::Inputs, "Microphone", "Table", "Mic", 2);
    ClickNode(*d.tvInputs, "Microphone, Table (2)");
    EXPECT_TRUE(d.bnDeleteInput->Enabled());
    EXPECT_FALSE(d.bnRenameInput->Enabled());
    ClickNode(*d.tvInputs, "Mic 2");
    EXPECT_TRUE(d.bnDeleteInput->Enabled());
    EXPECT_TRUE(d.bnRenameInput->Enabled());
    // Code may leave the tree without a selection; the buttons then do nothing.
    d.tvInputs->SetSelectedItem(nullptr);
    // The handlers are called directly, not through the buttons, because they must cope with an
    // empty selection themselves, whatever the buttons' state.
    d.bnDeleteInput_Click();
    d.bnRenameInput_Click();
    EXPECT_EQ(Model().UserInputList.Count(), 2);
    // No label editor means that renaming was not started in the tree.
    EXPECT_FALSE(d.tvInputs->LabelEditor());
    EXPECT_FALSE(d.bnDeleteInput->Enabled());
}

// ---------------------------------------------------------------------------------------------------------
// Pictures

TEST_F(WizardSignalPages, ScreenshotsOfBothPagesWithTheSmallDesign) {
    FProjectWizard& d = Open();
    AddSmallDesignByPage();
    // The trees are checked as text first, so the pictures below are known to show this design.
    EXPECT_EQ(TreeText(*d.tvInputs), "- Microphone, Table (4)\n  Table 1\n  Table 2\n  Table 3\n  Table 4\n"
                                     "- Program Audio, Stereo (2)\n  Program L\n  Program R\n"
                                     "- Telephone, Analog (1)\n  From Telco\n");
    EXPECT_EQ(TreeText(*d.tvOutputs),
              "- External Audio Amplifier Channel, Mono (2)\n  Amplifier 1\n  Amplifier 2\n"
              "- Telephone, Analog (1)\n  To Telco\n");
    // Choosing a type before each picture settles which page and which type it shows.
    ChooseType(Page::Inputs, "Microphone", "Table");
    EXPECT_TRUE(Screenshot("wizard-inputs"));
    ChooseType(Page::Outputs, "Audio Amplifier Channel", "External, Mono");
    EXPECT_TRUE(Screenshot("wizard-outputs"));
}

} // namespace
} // namespace mwtest
