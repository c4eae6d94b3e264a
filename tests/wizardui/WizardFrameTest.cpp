// The dialog's frame: what it shows when it opens, the two page sequences with their steps, titles and help,
// moving between pages, the checks of Next, Cancel, the close box and Escape, the keys that work on every
// page, and reading the configuration.

#include "WizardDialogFixture.h"

#include <fstream>

#include "platform/instruments/iLedBarX.h"
#include "platform/system/Folders.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TreeLabelEditor.h"
#include "wizard/CZoneSpec.h"
#include "wizard/WizardFileFixtures.h"

namespace mwtest {
namespace {

using namespace platform;
using FW = FProjectWizard;

// The table is read by position, as kPages[tab], so a row's place has to equal its Tab value:
// Select Devices has tab 6 and must stay the seventh row. A page inserted in the middle shifts the
// rows after it along with the tab constants.
struct PageShown {
    std::int16_t Tab;
    const char* Title;
    const char* Subtitle;
};

// Titles and subtitles of the pages in the order of the zone sequence, which visits every page.
const PageShown kPages[] = {
    {FW::TabIntroduction, "Welcome to the Plansmith", ""},
    {FW::TabInputs, "Select Inputs",
     "Select the types of inputs in the room and click Add Input to add each one to the list."},
    {FW::TabOutputs, "Select Outputs",
     "Select the types of outputs in the room and click Add Output to add each one to the list."},
    {FW::TabUseZones, "Use Sound Reinforcement Zones?", "Would you like to use sound reinforcement zones?"},
    {FW::TabSetZones, "Create Zones",
     "Create the zones for sound reinforcement and click Add to Zone to add microphones and amplifiers."},
    {FW::TabZoneGains, "Set Zone Gains",
     "Set the gain between microphones in each zone and the amplifiers in each zone."},
    {FW::TabDevices, "Select Devices", "Select the types of devices."},
    {FW::TabConnect, "Connect Inputs and Outputs", "Connect the inputs and outputs to the devices."},
    {FW::TabReports, "Select Reports",
     "Select reports to generate for zone matrix and routing verification."},
    {FW::TabFinish, "Finish", "Confirm your selections and click Finish to generate a project file."},
};

// Adds nothing to the fixture but the suite's name. Open, Click, Prompter and the Add helpers are
// inherited, and the table in NextChecks passes the running test as a WizardFrame so that its
// lambdas can call them.
class WizardFrame : public WizardDialogTest {};

TEST_F(WizardFrame, OpensOnTheIntroductionWithTheWelcomeInTheTitleArea) {
    FProjectWizard& d = Open();
    EXPECT_EQ(d.windowTitle().toStdString(), "Plansmith");
    // The return code reads "Cancel" before anything has been pressed, so a dialog that goes away
    // without finishing already carries the right answer.
    EXPECT_EQ(d.ReturnCode(), "Cancel");
    EXPECT_EQ(d.CurrentPageIndex, 0);
    EXPECT_EQ(d.SSTab1->Tab(), FW::TabIntroduction);
    EXPECT_FALSE(d.SSTab1->ShowTabs()) << "pages change only through the navigation";
    EXPECT_EQ(d.lbIntro1->Caption(),
              "Plansmith will help you create a MixWeaver project based on the kinds of audio "
              "inputs and outputs required by your room specification.");
    EXPECT_EQ(d.lbIntro2->Caption(), "Click Next to continue to the first step.");
    EXPECT_EQ(d.lbMainTitle(0).Caption(), "Welcome To");
    EXPECT_EQ(d.lbMainTitle(1).Caption(), "Plansmith");
    EXPECT_EQ(d.lbMainTitle(2).Caption(), "Version 3.0");
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(d.lbMainTitle(i).isVisible());
    EXPECT_TRUE(d.imQuorvixLogo->isVisible());
    // The list's element type is spelled out because labels and the LED bar are different classes;
    // a plain braced list of them would not deduce a common type.
    for (QWidget* hidden : std::initializer_list<QWidget*>{d.lbSectionCaption, d.lbSectionText,
                                                           d.lbStepCaption, d.lbStep, d.iLedStep})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    EXPECT_FALSE(d.bnBack->Enabled());
    EXPECT_FALSE(d.bnFinish->Visible());
    EXPECT_TRUE(d.bnNext->Visible());
    EXPECT_TRUE(d.bnNext->Default());
    EXPECT_EQ(d.bnOpen->ToolTipText(), "Open Plansmith Template");
    EXPECT_EQ(d.bnSave->ToolTipText(), "Save Plansmith Template");
    EXPECT_EQ(d.bnHelp->ToolTipText(), "Help with Plansmith");
    const std::string markers = d.InputGroupMarker + d.OutputGroupMarker + d.InputItemMarker +
                                d.OutputItemMarker + d.DeviceGroupMarker + d.DeviceMarker + d.ZoneMarker;
    // The length 7 has to be given: the first marker is the character 0, and a string built from
    // the literal alone would end there and be empty. The comparison also fixes the order, from 0
    // for the input group to 6 for the zone.
    EXPECT_EQ(markers, std::string("\0\1\2\3\4\5\6", 7));
    // KeyAt counts from one while tabs count from zero, so tab 0 is compared with key 1 and tab 9
    // with key 10.
    for (int tab = 0; tab < FW::TabCount; ++tab)
        EXPECT_EQ(d.SSTab1->TabCaption(tab), d.PageCaptions.KeyAt(tab + 1));
    EXPECT_TRUE(Screenshot("wizard-introduction"));
}

// Every position of both sequences, reached by GoToPage: the page, its title, its step and the bar.
TEST_F(WizardFrame, StepsTitlesAndBarAlongBothSequences) {
    FProjectWizard& d = Open();
    AddSmallDesign();
    AddDevicesForDesign();
    // The values are tabs and their places are positions. The standard sequence leaves out tabs 4,
    // 5 and 8 (Create Zones, Set Zone Gains, Select Reports), so Select Devices, tab 6, stands at
    // position 4 here but at position 6 in the zone sequence.
    const std::vector<std::int16_t> standard = {0, 1, 2, 3, 6, 7, 9};
    const std::vector<std::int16_t> zones = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Last is the last position, not the number of pages: seven standard pages give Last 6, and
    // PageCount is compared with Last + 1.
    struct Sequence {
        const std::vector<std::int16_t>* Tabs;
        int Last, Max, SegmentSize, SegmentSpacing;
    };
    // The standard row has to come first: the dialog opens with that sequence, and the click on
    // obUseZones that switches to the other one is not undone. Tabs points at the two vectors
    // above, so comparing addresses is enough to recognise the zone row.
    for (const Sequence& s : {Sequence{&standard, 6, 6, 10, 3}, Sequence{&zones, 9, 9, 8, 2}}) {
        if (s.Tabs == &zones) {
            // The switch is made on the zone-choice page and keeps its position.
            d.GoToPage(FW::TabUseZones);
            Click(d.obUseZones);
            EXPECT_EQ(d.CurrentPageIndex, 3);
            // Both sequences begin with tabs 0, 1, 2, 3, so the zone-choice page keeps position 3
            // and the total alone changes, from 6 to 9.
            EXPECT_EQ(d.lbStep->Caption(), "3/9");
        }
        EXPECT_EQ(d.PageSequence, *s.Tabs);
        EXPECT_EQ(d.PageCount(), s.Last + 1);
        EXPECT_EQ(d.iLedStep->PositionMax(), s.Max);
        EXPECT_EQ(d.iLedStep->SegmentSize(), s.SegmentSize);
        EXPECT_EQ(d.iLedStep->SegmentSpacing(), s.SegmentSpacing);
        for (std::size_t i = 0; i < s.Tabs->size(); ++i) {
            const std::int16_t tab = (*s.Tabs)[i];
            SCOPED_TRACE(tab);
            d.GoToPage(tab);
            Settle();
            EXPECT_EQ(d.SSTab1->Tab(), tab);
            EXPECT_EQ(d.CurrentPageIndex, static_cast<std::int16_t>(i));
            const PageShown& page = kPages[tab];
            EXPECT_EQ(d.lbSectionCaption->Caption(), page.Title);
            EXPECT_EQ(d.lbSectionText->Caption(), page.Subtitle);
            const bool introduction = tab == FW::TabIntroduction;
            EXPECT_EQ(d.lbStep->isVisible(), !introduction);
            EXPECT_EQ(d.imQuorvixLogo->isVisible(), introduction);
            if (!introduction) {
                // The introduction is position 0 and shows no step, so numbering starts at 1 on
                // Select Inputs. Select Devices reads "4/6" in the standard sequence and "6/9"
                // with zones.
                EXPECT_EQ(d.lbStep->Caption(), std::to_string(i) + "/" + std::to_string(s.Last));
                EXPECT_EQ(d.iLedStep->Position(), static_cast<double>(i));
            }
            EXPECT_EQ(d.bnBack->Enabled(), i > 0);
            // Next and Finish change places at the last position, so one of the two is visible on
            // each page. Both sequences have entries, so size() - 1 cannot wrap around.
            EXPECT_EQ(d.bnNext->Visible(), i < s.Tabs->size() - 1);
            EXPECT_EQ(d.bnFinish->Visible(), i == s.Tabs->size() - 1);
            EXPECT_EQ(d.bnFinish->Default(), i == s.Tabs->size() - 1);
        }
        // The inner loop ends on the last page, so one click on Back must land one position lower:
        // 5 of 6, or 8 of 9. This exercises the button itself, where the loop used GoToPage.
        Click(d.bnBack);
        EXPECT_EQ(d.CurrentPageIndex, s.Last - 1);
        d.GoToPage(FW::TabIntroduction);
    }
}

TEST_F(WizardFrame, GoToPageOutsideTheSequenceAndTheEndsOfTheSequence) {
    FProjectWizard& d = Open();
    AddSmallDesign();
    AddDevicesForDesign();
    // Connect is tab 7 but position 5 in the standard sequence, because tabs 4 and 5 are not part
    // of it.
    d.GoToPage(FW::TabConnect);
    ASSERT_EQ(d.CurrentPageIndex, 5);
    // Select Reports is no page of the standard sequence: nothing moves, the buttons are refreshed.
    d.bnBack->SetEnabled(false);
    // Back was switched off by hand just before. Finding it enabled afterwards is what shows that
    // the call still updates the buttons although it moves nowhere.
    d.GoToPage(FW::TabReports);
    EXPECT_EQ(d.CurrentPageIndex, 5);
    EXPECT_EQ(d.SSTab1->Tab(), FW::TabConnect);
    EXPECT_TRUE(d.bnBack->Enabled());

    d.GoToPage(FW::TabFinish);
    // Position 6 is the last of seven, so a further step must stay there and not index past the
    // sequence. The checks after it cover what the last page does with the hidden Next: it leaves
    // the tab order, and Finish takes the focus.
    d.NextPage();
    EXPECT_EQ(d.CurrentPageIndex, 6);
    EXPECT_TRUE(d.bnFinish->Visible());
    EXPECT_TRUE(d.bnFinish->Enabled());
    EXPECT_FALSE(d.bnNext->Visible());
    EXPECT_FALSE(d.bnNext->TabStop());
    EXPECT_TRUE(d.bnFinish->hasFocus());

    d.GoToPage(FW::TabIntroduction);
    // The same at the lower end: position 0 must not become -1, and here it is Finish that is out
    // of the tab order.
    d.PreviousPage();
    EXPECT_EQ(d.CurrentPageIndex, 0);
    EXPECT_FALSE(d.bnBack->Enabled());
    EXPECT_TRUE(d.bnNext->hasFocus());
    EXPECT_FALSE(d.bnFinish->TabStop());
}

TEST_F(WizardFrame, FinishIsOfferedOnlyForADesignWithInputsOrOutputs) {
    FProjectWizard& d = Open();
    // GoToPage does not run the checks of Next, which is how an empty design can reach the last
    // page at all.
    d.GoToPage(FW::TabFinish);
    EXPECT_TRUE(d.bnFinish->Visible());
    EXPECT_FALSE(d.bnFinish->Enabled());
    EXPECT_FALSE(d.bnSaveSummary->Enabled());
    EXPECT_FALSE(d.tbFinalOutput->Text().empty()) << "the summary says why the design is incomplete";
    // The page is left and entered again so that its buttons are worked out for the changed
    // design. A single output is enough for Finish; no input, device or connection is needed.
    d.GoToPage(FW::TabIntroduction);
    AddOutput(10, "Amplifier");
    d.GoToPage(FW::TabFinish);
    EXPECT_TRUE(d.bnFinish->Enabled());
}

// The checks of Next, one row each: the design, the page, the boxes and their answers, where Next leaves
// the dialog and what it selected.
TEST_F(WizardFrame, NextChecks) {
    // Text may be a part of the message: the exit question is expected elsewhere in this suite
    // both in full and by its first sentence alone.
    struct Answer {
        const char* Text;
        int Reply;
    };
    struct Case {
        // Boxes lists the expected message boxes in the order they appear; an empty list means
        // that Next must ask nothing. TabAfter equals Tab in the rows where Next is held back.
        const char* What;
        std::function<void(WizardFrame&)> Design;
        std::int16_t Tab;
        std::vector<Answer> Boxes;
        std::int16_t TabAfter;
        std::string InputCategory, OutputCategory; // "" : not looked at
    };
    auto mic = [](WizardFrame& t) { t.AddInput(2000, "Mic"); };
    auto amp = [](WizardFrame& t) { t.AddOutput(10, "Amplifier"); };
    auto phone = [](WizardFrame& t) { t.AddTelephone(); };
    auto all = [](WizardFrame& t) { t.AddSmallDesign(); };
    // The questions come in the order microphone, amplifier, telephone, and Yes means going back.
    // For a microphone or telephone that is Select Inputs; amplifiers are chosen on Select
    // Outputs, so Yes to that question leaves the page as it is and just selects the category.
    const char* const noMic =
        "You do not have any microphones selected.\r\n\r\nDo you want to go back and select a microphone?";
    const char* const noAmp =
        "You do not have any amplifiers selected.\r\n\r\nDo you want to go back and select an amplifier?";
    const char* const noPhone = "You do not have a codec or telephone selected.\r\n\r\nDo you want to go "
                                "back and select a codec or telephone?";
    // As an example, a design with nothing but a Recording output lacks all three kinds: three
    // boxes appear, each is answered No, and Next goes on from Select Outputs to the zone
    // question. With a telephone alone, No to the first and Yes to the second stops at Select
    // Outputs with the amplifier category selected.
    const std::vector<Case> cases = {
        {"an empty design",
         [](WizardFrame&) {},
         FW::TabOutputs,
         {{"You must select at least one input or output.", vbOK}},
         FW::TabOutputs,
         "",
         ""},
        {"a complete design asks nothing", all, FW::TabOutputs, {}, FW::TabUseZones, "", ""},
        {"no microphone, Yes",
         [&](WizardFrame& t) { amp(t), phone(t); },
         FW::TabOutputs,
         {{noMic, vbYes}},
         FW::TabInputs,
         "Microphone",
         ""},
        {"no amplifier, Yes keeps the page",
         [&](WizardFrame& t) { mic(t), phone(t); },
         FW::TabOutputs,
         {{noAmp, vbYes}},
         FW::TabOutputs,
         "",
         "Audio Amplifier Channel"},
        {"no telephone, Yes",
         [&](WizardFrame& t) { mic(t), amp(t); },
         FW::TabOutputs,
         {{noPhone, vbYes}},
         FW::TabInputs,
         "Telephone",
         ""},
        {"all three answered No",
         [](WizardFrame& t) { t.AddOutput(9, "Recording"); },
         FW::TabOutputs,
         {{noMic, vbNo}, {noAmp, vbNo}, {noPhone, vbNo}},
         FW::TabUseZones,
         "",
         ""},
        {"no microphone No, then no amplifier Yes",
         phone,
         FW::TabOutputs,
         {{noMic, vbNo}, {noAmp, vbYes}},
         FW::TabOutputs,
         "",
         "Audio Amplifier Channel"},
        {"no device",
         // Chosen by hand: entering the page in the automatic mode would choose some.
         [&](WizardFrame& t) { all(t), t.Dialog().obSelectDevices(1).SetValue(true); },
         FW::TabDevices,
         {{"You must select at least one device.", vbOK}},
         FW::TabDevices,
         "",
         ""},
        {"a device and everything connected",
         [&](WizardFrame& t) { mic(t), t.AddDevice("DQ5790"); },
         FW::TabConnect,
         {},
         FW::TabFinish,
         "",
         ""},
        {"devices chosen: on to Connect",
         [&](WizardFrame& t) { all(t), t.AddDevicesForDesign(); },
         FW::TabDevices,
         {},
         FW::TabConnect,
         "",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // The rows rely on each Open starting with an empty design: "no microphone, Yes" follows a
        // row with a complete design and still has to be asked about a microphone.
        FProjectWizard& d = Open();
        c.Design(*this);
        // The design has to exist before the page is entered, since entering can act on it. The
        // row with one microphone and a DQ5790 makes no connection itself and relies on Connect
        // doing so on entry.
        d.GoToPage(c.Tab);
        // Another category first, so that a selection by Next shows.
        d.lbInputsGeneral->SetListIndex(d.lbInputsGeneral->ListCount() - 1);
        d.lbOutputsGeneral->SetListIndex(d.lbOutputsGeneral->ListCount() - 1);
        for (const Answer& a : c.Boxes)
            Prompter().ExpectMsgBox(a.Text, a.Reply);
        // The replies must be queued before this call, because the boxes are shown and answered
        // while it runs.
        Next();
        EXPECT_EQ(d.SSTab1->Tab(), c.TabAfter);
        // Bounded by both sizes, so that a box that did not appear is reported as a failed
        // expectation and not as an access past the end of the history.
        for (std::size_t i = 0; i < c.Boxes.size() && i < Prompter().History().size(); ++i)
            EXPECT_EQ(Prompter().History()[i].Title, "Plansmith");
        if (!c.InputCategory.empty()) {
            EXPECT_EQ(d.lbInputsGeneral->Text(), c.InputCategory);
            EXPECT_GT(d.lbInputsSpecific->ListCount(), 0) << "the category's types are shown";
        }
        if (!c.OutputCategory.empty()) {
            EXPECT_EQ(d.lbOutputsGeneral->Text(), c.OutputCategory);
        }
        // Besides checking that the expected boxes came, this empties the history, so the next row
        // can read its own boxes from index 0.
        Prompter().VerifyAndReset();
    }
}

TEST_F(WizardFrame, NextOnConnectAsksAboutUnconnectedSignals) {
    for (const int reply : {vbYes, vbNo}) {
        SCOPED_TRACE(reply);
        FProjectWizard& d = Open();
        AddSmallDesign();
        AddDevicesForDesign();
        d.GoToPage(FW::TabConnect);
        // The automatic connection found a channel for each; one taken back leaves the design unconnected.
        Click(d.obMapping(1));
        Model().RemoveAllMappings();
        // With everything still connected Next would have no reason to ask, and a failure further
        // down would be misleading; so the precondition is asserted first.
        ASSERT_TRUE(Model().UnmappedSignalsExist());
        Prompter().ExpectMsgBox(
            "Not all inputs or outputs are connected to a device.  Are you sure you want to "
            "continue?",
            reply);
        Next();
        // Yes means going on here and No means staying, the reverse of the questions on Select
        // Outputs, where Yes goes back.
        EXPECT_EQ(d.SSTab1->Tab(), reply == vbYes ? FW::TabFinish : FW::TabConnect);
        Prompter().VerifyAndReset();
    }
}

TEST_F(WizardFrame, NextOnCreateZonesNeedsAZoneWithAMicrophoneAndOneWithAnAmplifier) {
    FProjectWizard& d = Open();
    AddSmallDesign();
    d.GoToPage(FW::TabUseZones);
    // Must come before GoToPage(TabSetZones): Create Zones is not in the standard sequence, and
    // GoToPage stays where it is for a tab outside the current one.
    Click(d.obUseZones);
    // Zones are defined by hand here, so that entering the page makes none.
    d.obDefineZones(1).SetValue(true);
    d.GoToPage(FW::TabSetZones);
    Prompter().ExpectMsgBox("You must create at least one zone.", vbOK);
    Next();
    EXPECT_EQ(d.SSTab1->Tab(), FW::TabSetZones);
    // A zone without members satisfies the first check, which wants a zone to exist, and so brings
    // up the second, which looks at what the zones contain.
    Model().AddZone("Empty");
    Prompter().ExpectMsgBox("You must add at least one microphone and one amplifier to a zone.", vbOK);
    Next();
    EXPECT_EQ(d.SSTab1->Tab(), FW::TabSetZones);
}

TEST_F(WizardFrame, CancelClosesAnEmptyDesignAtOnceAndAsksOtherwise) {
    {
        FProjectWizard& d = Open();
        // Zones alone are no design to lose.
        Model().AddZone("Zone 1");
        Click(d.bnCancel);
        EXPECT_FALSE(IsOpen());
        EXPECT_EQ(Prompter().History().size(), 0u);
    }
    for (const int reply : {vbNo, vbYes}) {
        SCOPED_TRACE(reply);
        FProjectWizard& d = Open();
        AddInput(2000, "Mic");
        d.GoToPage(FW::TabInputs);
        Prompter().ExpectMsgBox("No project has been created.  Are you sure you want to exit?", reply);
        Click(d.bnCancel);
        EXPECT_EQ(Prompter().History().back().Title, "Exit Plansmith");
        EXPECT_EQ(IsOpen(), reply == vbNo);
        if (reply == vbNo) {
            // After No the focus is on the button that leads on from the page: Next here, Finish
            // on the last page, as checked at the end.
            EXPECT_TRUE(d.bnNext->hasFocus());
        } else {
            // Read after the dialog has closed, so the object has to outlive its window.
            EXPECT_EQ(d.ReturnCode(), "Cancel");
        }
        Prompter().VerifyAndReset();
    }
    // On the last page the focus goes back to Finish.
    FProjectWizard& d = Open();
    AddOutput(10, "Amplifier");
    d.GoToPage(FW::TabFinish);
    Prompter().ExpectMsgBox("No project has been created.", vbNo);
    Click(d.bnCancel);
    EXPECT_TRUE(IsOpen());
    EXPECT_TRUE(d.bnFinish->hasFocus());
}

// The close box and Escape ask what Cancel asks: closing without a word would drop a changed design.
TEST_F(WizardFrame, TheCloseBoxAndEscapeAskCancelsQuestion) {
    {
        FProjectWizard& d = Open();
        // QWidget::close sends a close event, and the window stays open if the handler ignores it.
        // That is how No can keep the dialog alive.
        d.close();
        Settle();
        EXPECT_FALSE(IsOpen()) << "nothing to lose: no question";
    }
    for (const int reply : {vbNo, vbYes}) {
        SCOPED_TRACE(reply);
        FProjectWizard& d = Open();
        AddOutput(10, "Amplifier");
        Prompter().ExpectMsgBox("No project has been created.  Are you sure you want to exit?", reply);
        d.close();
        Settle();
        EXPECT_EQ(IsOpen(), reply == vbNo);
        Prompter().VerifyAndReset();
    }
    FProjectWizard& d = Open();
    AddOutput(10, "Amplifier");
    d.GoToPage(FW::TabInputs);
    Prompter().ExpectMsgBox("No project has been created.", vbNo);
    // Escape is sent to a list on the page and not to the dialog, so the key has to get from the
    // focused control to the dialog's question.
    Key(d.lbInputsGeneral, Qt::Key_Escape);
    EXPECT_TRUE(IsOpen());
    Prompter().VerifyAndReset();

    // Escape in a label edit ends the edit and asks nothing (the tree edits signal names only).
    d.AddInputNode(AddInput(2000, "Mic"))->StartLabelEdit();
    // Stops the test if no editor was opened, since the next line sends a key to it.
    ASSERT_NE(d.tvInputs->LabelEditor(), nullptr);
    Key(d.tvInputs->LabelEditor(), Qt::Key_Escape);
    EXPECT_EQ(d.tvInputs->LabelEditor(), nullptr);
    EXPECT_TRUE(IsOpen());
    // The count is zero because VerifyAndReset cleared the question asked by the earlier Escape;
    // what is counted here is the label edit alone.
    EXPECT_EQ(Prompter().History().size(), 0u);
}

// F1, Ctrl+O and Ctrl+S reach the dialog whichever control has the focus.
TEST_F(WizardFrame, HelpOpenAndSaveKeysFromATreeAListAndATextBox) {
    FProjectWizard& d = Open();
    d.GoToPage(FW::TabInputs);
    d.tvInputs->Nodes().Add("", platform::tvwLast, "g", "Group");
    const std::string label = d.txInputLabel->Text();
    // For the text box the key goes to its inner editor, the widget that takes the typing and
    // could use the keys itself.
    for (QWidget* target :
         std::initializer_list<QWidget*>{d.tvInputs, d.lbInputsGeneral, &d.txInputLabel->Editor()}) {
        SCOPED_TRACE(target->objectName().toStdString());
        HelpPages.clear();
        target->setFocus();
        Key(target, Qt::Key_F1);
        Key(target, Qt::Key_F1, Qt::ShiftModifier);
        // Two identical entries, one for F1 and one for Shift+F1. The number 2 is the help id of
        // Select Inputs in both sequences.
        EXPECT_EQ(HelpPages, std::vector<std::string>(2, WizardHelpPage("context", 2).string()));
        target->setFocus();
        Prompter().ExpectOpen("");
        Key(target, Qt::Key_O, Qt::ControlModifier);
        Prompter().ExpectSave("");
        Key(target, Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(Prompter().History().size(), 2u);
        EXPECT_EQ(Prompter().History()[0].Title, "Open Plansmith File...");
        EXPECT_EQ(Prompter().History()[1].Title, "Save Plansmith File...");
        EXPECT_EQ(d.SSTab1->Tab(), FW::TabInputs) << "cancelled dialogs leave the page";
        EXPECT_EQ(d.txInputLabel->Text(), label) << "the keys are the dialog's, not the box's";
        Prompter().VerifyAndReset();
    }
}

TEST_F(WizardFrame, HelpIdsOfEveryPositionInBothSequencesAndReadMore) {
    FProjectWizard& d = Open();
    // Help ids follow the position in the sequence, not the tab, and a page can have a different
    // one in each. Select Devices is 6 in the standard sequence and 10 with zones; Finish is 9 and
    // 13.
    const std::vector<std::int16_t> standard = {1, 2, 3, 4, 6, 7, 9};
    const std::vector<std::int16_t> zones = {1, 2, 3, 4, 5, 8, 10, 11, 12, 13};
    for (const auto* ids : {&standard, &zones}) {
        if (ids == &zones) {
            d.GoToPage(FW::TabUseZones);
            Click(d.obUseZones);
            // Zones by hand: entering Create Zones makes none (and reports none missing); devices by hand
            // too, as a selection for a design without zones finds none.
            d.obDefineZones(1).SetValue(true);
            d.obSelectDevices(1).SetValue(true);
        }
        HelpPages.clear();
        std::vector<std::string> expected;
        for (std::size_t i = 0; i < ids->size(); ++i) {
            d.GoToPage(d.PageSequence[i]);
            Click(d.bnHelp);
            expected.push_back(WizardHelpPage("context", (*ids)[i]).string());
        }
        // Comparing the whole list at the end also catches a page opened twice or one opened
        // merely by moving.
        EXPECT_EQ(HelpPages, expected);
        EXPECT_EQ(d.PageHelpIds, *ids);
    }
    d.GoToPage(FW::TabUseZones);
    HelpPages.clear();
    // The link opens a topic of its own, 50, and not the page's id, which is 4.
    Click(d.ZonesReadMore);
    EXPECT_EQ(HelpPages, std::vector<std::string>{WizardHelpPage("context", 50).string()});
}

TEST_F(WizardFrame, AMissingCombinationTableKeepsTheDialogFromOpening) {
    const std::filesystem::path empty = Folders().Root() / "no-table";
    ProgramFolderOverride folder(empty);
    // Built directly and not through Open, because the test needs the result of a
    // LoadConfiguration that fails; it therefore deletes the dialog itself.
    auto* d = new FProjectWizard();
    Prompter().ExpectMsgBox(
        "Could not read the Plansmith configuration file!\r\n\r\n" + (empty / "mwprjwiz.dat").string(), vbOK);
    EXPECT_FALSE(d->LoadConfiguration());
    ASSERT_EQ(Prompter().History().size(), 1u);
    EXPECT_EQ(Prompter().History()[0].Title, "Error Reading File");
    // Style combines several flags in one number, so the icon is masked out before it is compared.
    EXPECT_EQ(Prompter().History()[0].Style & vbCritical, vbCritical);
    EXPECT_FALSE(d->Loaded());
    delete d;
}

TEST_F(WizardFrame, ABrokenSignalLibraryIsReportedAndTheDialogOpens) {
    std::filesystem::create_directories(Folders().AppData());
    // The folder is created first because a file stream does not make one. The stream is a
    // temporary, closed at the end of this statement, so the text is on disk before Open reads it.
    std::ofstream(Folders().AppData() / "usersigs.xml") << "<wizard-signals><oops></wizard-signals>";
    Prompter().ExpectMsgBox("usersigs.xml", vbOK);
    FProjectWizard& d = Open();
    ASSERT_EQ(Prompter().History().size(), 1u);
    EXPECT_EQ(Prompter().History()[0].Title, "MixWeaver");
    EXPECT_TRUE(d.Loaded());
    EXPECT_GT(d.lbInputsGeneral->ListCount(), 0) << "the built-in types are there";
}

// A refused library is told once per change of the file: not twice for a template opened with the wizard,
// nor again at the next wizard or template opened over the same file; a change of the file tells it anew.
TEST_F(WizardFrame, ARefusedSignalLibraryIsToldOncePerChangeOfTheFile) {
    const std::filesystem::path library = Folders().AppData() / "usersigs.xml";
    std::filesystem::create_directories(Folders().AppData());
    // Writes the whole file anew with one signal whose input gain is the text given. "loud" is no
    // number and "45" is one that is refused all the same; "20" is accepted.
    const auto write = [&](const std::string& gain) {
        std::ofstream(library) << "<wizard-signals>\n<signal name=\"Desk\" class=\"wired-mic\" input-gain=\"" + gain +
                                      "\"/>\n</wizard-signals>\n";
    };
    const std::string room = (Folders().Root() / "room.pmt").string();
    {
        CProjectWizard empty;
        ASSERT_TRUE(empty.SaveToFile(room));
    }
    // The history also holds the file dialogs, such as the one answered after the click on bnOpen,
    // so the message boxes are counted by kind.
    const auto boxes = [] {
        int count = 0;
        for (const PromptRecord& shown : Prompter().History()) count += shown.Kind == "MsgBox";
        return count;
    };
    struct Step {
        const char* what;
        const char* gain;  // written before the step; nullptr: the file stays
        bool withTemplate;
        int told;
    };
    // The steps build on each other and cannot be reordered. "loud" is told once and then kept
    // quiet twice, "45" is told as a change, "20" is accepted. The final "loud" has the same text
    // as the first and is still told, because the accepted file came in between.
    const Step steps[] = {
        {"a template opened with the wizard", "loud", true, 1},
        {"the next wizard", nullptr, false, 0},
        {"the next wizard with a template", nullptr, true, 0},
        {"the file changed", "45", false, 1},
        {"the file mended", "20", true, 0},
        {"refused again as at first", "loud", false, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.gain) write(step.gain);
        if (step.told) Prompter().ExpectMsgBox("attribute \"input-gain\"", vbOK);
        FProjectWizard& d = Open(step.withTemplate ? room : std::string());
        EXPECT_EQ(boxes(), step.told);
        // Opening a template from the wizard reads the library again: the same file says nothing more.
        Prompter().ExpectOpen(room);
        Click(d.bnOpen);
        // The history has not been cleared since Open, so an unchanged count means that the second
        // reading added no box.
        EXPECT_EQ(boxes(), step.told);
        // The accepted "20" gives one user-defined input, a refused file none. A null gain is
        // replaced by an empty text, as a std::string must not be built from a null pointer. The
        // steps with null both follow a refused file; one placed after "20" would need a count of
        // 1.
        EXPECT_EQ(Model().UserDefinedInputList.Count(), std::string(step.gain ? step.gain : "") == "20" ? 1 : 0);
        Prompter().VerifyAndReset();
        Close();
    }
}

// A failure inside a handler is shown with its number in the wizard's box; nothing leaves the handler.
TEST_F(WizardFrame, TheHandlerGuardShowsTheFailureAndSwallowsIt) {
    Prompter().ExpectMsgBox("Error: 9 - Subscript out of range", vbOK);
    Prompter().ExpectMsgBox("Error: 5 - bad state", vbOK);
    // Guarded is called on the class, so no dialog is opened. A VBError shows the number it
    // carries, here 9; the std::logic_error thrown next has none and appears as error 5 with its
    // own text.
    EXPECT_NO_THROW(FW::Guarded(
        "Test()", [] { throw vb::VBError(vb::errSubscriptOutOfRange, "Subscript out of range"); }));
    EXPECT_NO_THROW(FW::Guarded("Test()", [] { throw std::logic_error("bad state"); }));
    ASSERT_EQ(Prompter().History().size(), 2u);
    EXPECT_EQ(Prompter().History()[0].Title, "Plansmith");
}

// A type code the catalogues lack shows nothing and raises nothing (the model's own look-up would raise).
TEST_F(WizardFrame, ATypeTheCataloguesLackChangesNothing) {
    FProjectWizard& d = Open();
    d.GoToPage(FW::TabInputs);
    const std::string label = d.txInputLabel->Text();
    const std::string description = d.lbInputDescription->Caption();
    // If the description were empty to begin with, finding it unchanged later would not tell
    // keeping it from blanking it.
    ASSERT_FALSE(description.empty());
    d.lbInputsSpecific->AddItem("Unknown");
    // NewIndex is the row of the item just added, so the code has to be attached before anything
    // else is added.
    d.lbInputsSpecific->SetItemData(d.lbInputsSpecific->NewIndex(), 0x1234);
    d.lbInputsSpecific->setFocus();
    Key(d.lbInputsSpecific, Qt::Key_End);
    // Confirms that the End key reached the new row; otherwise the unchanged label and description
    // would prove nothing.
    EXPECT_EQ(d.lbInputsSpecific->Text(), "Unknown");
    EXPECT_EQ(d.txInputLabel->Text(), label);
    EXPECT_EQ(d.lbInputDescription->Caption(), description);
    EXPECT_EQ(Prompter().History().size(), 0u);
}

} // namespace
} // namespace mwtest
