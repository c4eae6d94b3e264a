// The Mic/Line Inputs and Outputs pages on the real model documents, online against the simulator: the layout
// each model gets, the bindings in both directions, the level reporting, the names, the arrangement of the
// columns and the AGC links.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>

#include "PageFixture.h"
#include "controls/KIRVLED.h"
#include "controls/KIRVButton.h"
#include "controls/KIRVKnob.h"
#include "controls/KIRVLED.h"
#include "controls/KIRVSwitchSlider.h"
#include "controls/KIRVVUMeter.h"
#include "controls/KIRVVolume.h"
#include "framework/CSignal.h"
#include "framework/CViewTemplate.h"
#include "pages/signalpath/FDQ57xxMicLine.h"
#include "pages/signalpath/FDQ57xxOutputs.h"
#include "platform/instruments/iSliderX.h"
#include "platform/instruments/iSwitchLedX.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TabStrip.h"

namespace mwtest {
namespace {

// One model under test. ClassName and Address go to AddDevice, while Name labels the tree node and
// the screenshots.
struct PageModel {
    std::string ClassName;
    devsim::Model Model;
    std::string Address;
    std::string Name;
};
// The order is part of the contract: the layout tests keep their expected values in the same order
// and pair them by index. Other tests take entry 0 for the model with eight microphones or entry 1
// for one with four.
const std::vector<PageModel>& PageModels() {
    static const std::vector<PageModel> models = {{"CDQ5790", devsim::Model::DQ5790, "F03", "DQ5790"},
                                                  {"CDQ5746e", devsim::Model::DQ5746e, "H03", "DQ5746e"},
                                                  {"CDQ5746", devsim::Model::DQ5746, "B03", "DQ5746"}};
    return models;
}

class SignalPathPagesTest : public PageFixture {
protected:
    // Adds the device and opens its page from the tree: "H03" on the DQ5746e gives the node
    // "DQ5746e:03". The traffic of the opening is run and dropped. The result can be null, so
    // callers assert it before asking for a tab.
    FDQ57xxPropertyPage* Open(const PageModel& m) {
        doc = AddDevice(m.ClassName, m.Model, m.Address);
        FDQ57xxPropertyPage* page = ClickNode(m.Name + ":" + m.Address.substr(1));
        Run();
        bridge->TakeSent();
        return page;
    }
    // The view is the page of the tab just chosen, or null when it is of another class. A later
    // switch to another tab ends its use.
    FDQ57xxMicLine* MicLine(FDQ57xxPropertyPage* page) {
        page->Show("Mic/Line Inputs");
        QApplication::processEvents();
        return dynamic_cast<FDQ57xxMicLine*>(page->View());
    }
    FDQ57xxOutputs* Outputs(FDQ57xxPropertyPage* page) {
        page->Show("Outputs");
        QApplication::processEvents();
        return dynamic_cast<FDQ57xxOutputs*>(page->View());
    }
    // The whole page form, not cut by the offscreen screen.
    static void SavePage(QWidget& form, const std::string& name) {
        form.resize(form.size());
        SaveScreenshot(form, name);
    }
    // Empties the list with each call; a bare call discards what came before.
    std::vector<std::string> Sent() { return bridge->TakeSent(); }

    // The document of the device opened last. Each Open replaces it, so a loop has to finish with
    // one document before it opens the next.
    DocumentRef doc;
};

// Opens the models one after another in the same project and compares titles, captions, positions,
// attribute keys and the level selection, then does a short check of the Outputs page.
TEST_F(SignalPathPagesTest, MicLineLayoutOfEachModel) {
    const struct {
        // The titles of the columns from left to right. The generator "SG" comes last, and where
        // there is a "T" it stands just before it.
        std::vector<std::string> Titles;
        std::string MicGroup, LineGroup, MicCopy, LineCopy;
        double FrameWidth, PageWidth, MicCopyLeft, LineCopyLeft;
        // One character per meter slot, '1' for a meter the page wants. Columns with a meter are
        // all but the generator: 12 of 13 titles on the first model, 9 of 10 on the others. The
        // strings are 12 + 38 = 50 and 9 + 24 = 33 characters long.
        std::string LevelSelect;
    } expected[] = {
        {{"1", "2", "3", "4", "5", "6", "7", "8", "A", "B", "C", "D", "SG"}, "1-8", "A-D",
         "Copy Input 1 Settings To 1-8", "Copy Input A Settings To A-D", 6210, 15840, 8775, 11160,
         std::string(12, '1') + std::string(38, '0')},
        {{"1", "2", "3", "4", "A", "B", "C", "D", "T", "SG"}, "1-4", "A-D", "Copy Input 1 Settings To 1-4",
         "Copy Input A Settings To A-D", 5085, 12420, 7650, 10035, std::string(9, '1') + std::string(24, '0')},
        {{"1", "2", "3", "4", "A", "B", "C", "D", "T", "SG"}, "1-4", "A-D", "Copy Input 1 Settings To 1-4",
         "Copy Input A Settings To A-D", 5085, 12420, 7650, 10035, std::string(9, '1') + std::string(24, '0')},
    };
    for (std::size_t k = 0; k < PageModels().size(); ++k) {
        const PageModel& m = PageModels()[k];
        const auto& e = expected[k];
        SCOPED_TRACE(m.Name);
        FDQ57xxPropertyPage* page = Open(m);
        ASSERT_TRUE(page);
        FDQ57xxMicLine* p = MicLine(page);
        ASSERT_TRUE(p);
        std::vector<std::string> titles, tags;
        for (const auto& s : p->ChannelSignals()) {
            titles.push_back(s->Title());
            tags.push_back(s->Tag());
        }
        EXPECT_EQ(titles, e.Titles);
        // A column's tag is its index as text, counted from zero: "A" has the tag "8" on the first
        // model and "4" on the others.
        for (std::size_t i = 0; i < tags.size(); ++i) EXPECT_EQ(tags[i], std::to_string(i));
        EXPECT_EQ(p->InputChooseMic->Caption(), e.MicGroup);
        EXPECT_EQ(p->InputChooseLine->Caption(), e.LineGroup);
        EXPECT_EQ(p->MicCopySettings->Caption(), e.MicCopy);
        EXPECT_EQ(p->LineCopySettings->Caption(), e.LineCopy);
        // These three positions are the same for the three models; what follows them depends on
        // the number of columns and comes from the table.
        EXPECT_EQ(p->GlobalMute->Left(), 225);
        EXPECT_EQ(p->Levels->Left(), 1410);
        EXPECT_EQ(p->MicLineInputFrame->Left(), 2415);
        EXPECT_EQ(p->MicLineInputFrame->Width(), e.FrameWidth);
        EXPECT_EQ(p->MicCopySettings->Left(), e.MicCopyLeft);
        EXPECT_EQ(p->LineCopySettings->Left(), e.LineCopyLeft);
        EXPECT_EQ(p->Width(), e.PageWidth);
        EXPECT_EQ(Text(doc, "LevelSelect"), e.LevelSelect);
        EXPECT_EQ(p->LevelSelectLength(), static_cast<int>(e.LevelSelect.size()));
        // The level selection went to the device; "Levels" was left alone.
        Run();
        // The device is asked after the run, because the selection reaches it through the send
        // queue and not at once.
        EXPECT_EQ(simDevice->Get("BLINFO"), e.LevelSelect);
        EXPECT_EQ(Text(doc, "Levels"), "False");

        // Keys and kinds: the first microphone, line input A, the generator (and the telephone input).
        const auto& mic = p->Columns[0];
        EXPECT_EQ(mic.MicSlider->Tag(), "Input1Gain");
        EXPECT_EQ(mic.MicSlider->Min(), 0);
        EXPECT_EQ(mic.MicSlider->Max(), 30);
        EXPECT_EQ(mic.MicPhantom->Tag(), "Input1Phantom");
        EXPECT_EQ(mic.MicAGC->Tag(), "Input1AGC");
        EXPECT_EQ(mic.MicAECRef->Tag(), "Input1RefAssign");
        EXPECT_EQ(mic.MicAECRef->Captions(), "R1,R2,Bus");
        EXPECT_EQ(mic.InputName->Tag(), "Input1Label");
        EXPECT_FALSE(mic.ORBMode->Visible());
        EXPECT_EQ(p->InputChoose[0]->Tag(), "Input1Visible");
        // The line inputs follow the microphones, so the microphone count is the index of input A:
        // 8 on the first model, 4 on the others.
        const std::size_t a = static_cast<std::size_t>(p->MicInputCount());
        const auto& lineA = p->Columns[a];
        // The line inputs keep their gain control under keys with "LAGC", while the microphones
        // and the "T" input use "AGC".
        EXPECT_EQ(lineA.MicAGC->Tag(), "InputALAGC");
        EXPECT_EQ(lineA.MicAGCRate->Tag(), "InputALAGCRate");
        EXPECT_EQ(lineA.ORBMode->Tag(), "InputAORBMode");
        EXPECT_FALSE(lineA.pbAECFrame->Visible());
        EXPECT_FALSE(lineA.MicPhantom->Visible());
        EXPECT_EQ(lineA.MicSlider->Max(), 20);
        // The generator is the last column, index 12 or 9. It has a gain and a name but no fader
        // frame and no meter, which is why the level selection has no '1' for it.
        const auto& generator = p->Columns[titles.size() - 1];
        EXPECT_EQ(generator.MicSlider->Tag(), "SignalGeneratorGain");
        EXPECT_EQ(generator.MicSlider->Min(), -100);
        EXPECT_EQ(generator.InputName->Tag(), "SignalGeneratorLabel");
        EXPECT_EQ(generator.MicNoiseType->Tag(), "SignalGeneratorType");
        EXPECT_FALSE(generator.Fader->Visible());
        EXPECT_FALSE(generator.MicLED->Visible());
        EXPECT_TRUE(generator.pbNoiseTypeFrame->Visible());
        EXPECT_EQ(p->InputChoose[titles.size() - 1]->Tag(), "SignalGeneratorVisible");
        // The two smaller models have a "T" column second to last, index 10 - 2 = 8; the first
        // model has line input D before its generator.
        if (m.Name != "DQ5790") {
            const auto& t = p->Columns[titles.size() - 2];
            EXPECT_EQ(t.MicAGC->Tag(), "InputTAGC");
            EXPECT_EQ(t.MicNoise->Tag(), "InputTNoise");
            EXPECT_FALSE(t.MicAEC->Visible());
            EXPECT_TRUE(t.pbAECFrame->Visible());
            EXPECT_EQ(t.MicSlider->Min(), -100);
            EXPECT_FALSE(t.ORBMode->Visible());
        }
        EXPECT_EQ(p->LinkAGCAB->Tag(), "LinkABLAGC");
        EXPECT_EQ(p->LinkAGCCD->Tag(), "LinkCDLAGC");
        // Frames of the shown columns, 1200 apart from 30; the page is never lower than its floor.
        EXPECT_EQ(p->Columns[1].inputframes->Left(), 1230);
        EXPECT_GE(p->Height(), FDQ57xxMicLine::kMinimumHeight);
        p->SetHeight(9000);
        EXPECT_EQ(p->Height(), FDQ57xxMicLine::kMinimumHeight);
        SavePage(*p, "page-" + m.Name + "-MicLine.png");

        // From here on the Mic/Line page has been left, so its pointer is not used again.
        FDQ57xxOutputs* o = Outputs(page);
        ASSERT_TRUE(o);
        SavePage(*o, "page-" + m.Name + "-Outputs.png");
        // The Outputs page selects no input meters any more.
        EXPECT_EQ(Text(doc, "LevelSelect")[0], '0');
        EXPECT_EQ(Text(doc, "Levels"), "False");
        EXPECT_EQ(Text(doc, "Gates"), "False");
        // The page goes first, while the document its controls are bound to still exists. Pending
        // events are handled before the document is destroyed, and the run lets remaining traffic
        // finish before the next device joins.
        page->Destroy();
        QApplication::processEvents();
        doc->Destroy();
        Run();
    }
}

// Checks geometry, level selection and attribute keys of the Outputs page on the same three
// models.
TEST_F(SignalPathPagesTest, OutputsLayoutOfEachModel) {
    // The output meters follow the input meters in the selection: 12 zeros, 12 ones and 26 zeros
    // make 50, and 9, 10 and 14 make 33. WithoutOrb lists the titles whose column hides the
    // ORBMode control.
    const struct {
        int Columns;
        double FrameLeft, FrameWidth, CopyLeft, PageWidth;
        std::string LevelSelect;
        std::vector<std::string> WithoutOrb;
    } expected[] = {
        {12, 2535, 5775, 8460, 14640, std::string(12, '0') + std::string(12, '1') + std::string(26, '0'), {}},
        {10, 2535, 5025, 7710, 12240, std::string(9, '0') + std::string(10, '1') + std::string(14, '0'), {"T", "L"}},
        {10, 2535, 5025, 7710, 12240, std::string(9, '0') + std::string(10, '1') + std::string(14, '0'), {"T", "L"}},
    };
    for (std::size_t k = 0; k < PageModels().size(); ++k) {
        const PageModel& m = PageModels()[k];
        const auto& e = expected[k];
        SCOPED_TRACE(m.Name);
        FDQ57xxPropertyPage* page = Open(m);
        ASSERT_TRUE(page);
        FDQ57xxOutputs* o = Outputs(page);
        ASSERT_TRUE(o);
        // The column count is checked first, because the loop below runs up to OutputCount and
        // reads ChannelSignals and Columns with the same index.
        EXPECT_EQ(o->OutputCount(), e.Columns);
        EXPECT_EQ(o->OutputFrame->Left(), e.FrameLeft);
        EXPECT_EQ(o->OutputFrame->Width(), e.FrameWidth);
        EXPECT_EQ(o->AllCopySettings->Left(), e.CopyLeft);
        EXPECT_EQ(o->Width(), e.PageWidth);
        EXPECT_EQ(Text(doc, "LevelSelect"), e.LevelSelect);
        for (int i = 0; i < o->OutputCount(); ++i) {
            const std::string& t = o->ChannelSignals()[static_cast<std::size_t>(i)]->Title();
            // An empty list means that each column must show the control, as on the first model.
            const bool noOrb = std::find(e.WithoutOrb.begin(), e.WithoutOrb.end(), t) != e.WithoutOrb.end();
            EXPECT_EQ(o->Columns[static_cast<std::size_t>(i)].ORBMode->Visible(), !noOrb) << t;
            EXPECT_EQ(o->Columns[static_cast<std::size_t>(i)].OutputSlider->Tag(), "Output" + t + "Gain");
        }
        // The delay knob at its maximum shows 340.0 and stores 3400.
        auto* knob = o->Columns[0].DelayKnob;
        EXPECT_EQ(knob->Tag(), "Output1Delay");
        EXPECT_EQ(knob->Max(), 3400);
        // The knob works in stored steps and divides by 10 for display with one decimal, so 3400
        // reads as 340.0.
        EXPECT_EQ(knob->Divisor(), 10);
        EXPECT_EQ(knob->Precision(), 1);
        // The same order as in the Mic/Line test: page, pending events, document, then a run
        // before the next model.
        page->Destroy();
        QApplication::processEvents();
        doc->Destroy();
        Run();
    }
}

// A control is driven in both directions: from the user to the attribute and the device, and from
// the device back to the control without an echo.
TEST_F(SignalPathPagesTest, BothRoutesOfTheControlsAgainstTheSimulator) {
    FDQ57xxPropertyPage* page = Open(PageModels()[0]);
    ASSERT_TRUE(page);
    FDQ57xxMicLine* p = MicLine(page);
    ASSERT_TRUE(p);
    page->Show("Mic/Line Inputs");
    QApplication::processEvents();
    Run();
    // Drops the lines of the page's start, such as its level selection.
    Sent();

    // Switch: a click commits it and the device holds it.
    auto* mute = p->Columns[2].MicMute;
    QTest::mouseClick(mute, Qt::LeftButton);
    Run();
    // Columns count from 0 and inputs from 1, so Columns[2] belongs to Input3Mute and to the
    // device's MUTEI3.
    EXPECT_EQ(Text(doc, "Input3Mute"), "True");
    EXPECT_EQ(simDevice->Get("MUTEI3"), "1");

    // The device's value moves the control and nothing goes back.
    Sent();
    simDevice->Set("MUTEI3", "0");
    // The new value is set in the simulator; the query makes the device answer with it, and the
    // answer takes the same way as a reply in real use.
    dynamic_cast<IDQ57xx&>(*doc).QueryAttribute("Input3Mute", false);
    Run();
    EXPECT_FALSE(mute->Active());
    EXPECT_EQ(Text(doc, "Input3Mute"), "False");
    const auto sent = Sent();
    // A switch that treated the device's value as a user's change would send it back and add a
    // second line.
    EXPECT_EQ(sent.size(), 1u) << testing::PrintToString(sent);  // the query alone

    // Fader: every step of a move goes out as a 16-bit change, the release commits.
    auto* gain = p->Columns[0].MicSlider;
    // The start value comes from the control, so the typed value differs from it whatever the
    // model's default is.
    const int before = gain->Value();
    gain->Edit()->SetFocus();
    // The old text is cleared first, or the typed digits would join it.
    gain->Edit()->SetText("");
    QTest::keyClicks(&gain->Edit()->Editor(), QString::number(before + 7));
    QTest::keyClick(&gain->Edit()->Editor(), Qt::Key_Return);
    Run();
    // The test asks for a change and then for the same value in control, document and device, not
    // for exactly before + 7. An entry held back by the fader's limit of 30 would still have to
    // agree in all three places.
    EXPECT_NE(gain->Value(), before);
    EXPECT_EQ(Text(doc, "Input1Gain"), std::to_string(gain->Value()));
    EXPECT_EQ(simDevice->Get("GAINI1"), std::to_string(gain->Value()));
}

// The name field shows at most 16 characters while the attribute may hold more. The test covers
// the ways in which the shorter text could overwrite the longer one, or a half-typed name be
// stored too early.
TEST_F(SignalPathPagesTest, NamesShowSixteenCharactersAndAPassThroughWritesNothing) {
    FDQ57xxPropertyPage* page = Open(PageModels()[0]);
    ASSERT_TRUE(page);
    FDQ57xxMicLine* p = MicLine(page);
    ASSERT_TRUE(p);
    Run();  // the level selections of the page left and of this one
    auto* name = p->Columns[0].InputName;
    auto* next = p->Columns[1].InputName;
    EXPECT_EQ(name->BackColor(), 0u);
    // A 20-character name from a file shows 16; a Tab through the field keeps all 20.
    Store(doc).SetDeviceValue("Input1Label", vb::Variant(std::string("Lectern microphone 1")));
    // "Lectern microphone 1" has 20 characters; the first 16 end after "micropho".
    EXPECT_EQ(name->Text(), "Lectern micropho");
    name->setFocus();
    QApplication::processEvents();
    // Taking the focus selects the text shown, so the length is 16 and not 20.
    EXPECT_EQ(name->SelLength(), 16);
    Sent();
    // Moving on takes the focus from the first field, which is the moment an edited name would be
    // written. The text was not edited, so the stored 20 characters must survive and nothing may
    // be sent.
    next->setFocus();
    QApplication::processEvents();
    Run();
    EXPECT_EQ(Text(doc, "Input1Label"), "Lectern microphone 1");
    EXPECT_TRUE(Sent().empty());

    // A 17th character is refused; Enter commits once, with no line break, and the text stays selected.
    name->setFocus();
    QApplication::processEvents();
    name->SetText("");
    QTest::keyClicks(name, "Chairman desk mic A");
    // "Chairman desk mic A" has 19 characters; the last three keystrokes are refused and "Chairman
    // desk mi" remains.
    EXPECT_EQ(name->Text(), "Chairman desk mi");
    QTest::keyClick(name, Qt::Key_Return);
    Run();
    EXPECT_EQ(Text(doc, "Input1Label"), "Chairman desk mi");
    EXPECT_EQ(name->Text(), "Chairman desk mi");
    EXPECT_EQ(name->SelLength(), 16);
    // The simulator keeps the label under a key that includes the comma.
    EXPECT_EQ(simDevice->Get("LABELI1,"), "Chairman desk mi");

    // A reply that moves a switch while a name is half typed commits nothing.
    next->setFocus();
    QApplication::processEvents();
    // The caret is put at the end, because typing over the selection made by the focus would
    // replace the name instead of extending it.
    next->SetSelStart(next->Length());
    QTest::keyClicks(next, "xy");
    const std::string typed = next->Text();
    const std::string stored = Text(doc, "Input2Label");
    // Makes sure the field really holds an unsaved edit. With a name that already fills the 16
    // places the letters would be refused, and the checks below would prove nothing.
    EXPECT_NE(typed, stored);
    // SetDeviceValue takes the route of a value from the device. It moves the mute switch while
    // the name field still has the focus, and the half-typed name must not be stored on that
    // occasion.
    Store(doc).SetDeviceValue("Input2Mute", vb::Variant(true));
    EXPECT_TRUE(p->Columns[1].MicMute->Active());
    EXPECT_EQ(Text(doc, "Input2Label"), stored);
    Store(doc).SetDeviceValue("Input2AECMode", vb::Variant(std::string("3")));
    EXPECT_EQ(Text(doc, "Input2Label"), stored);

    // A paste with a line break joins the parts.
    name->setFocus();
    // The whole text is selected first, so the pasted text replaces it. Both characters of the
    // line break are dropped and no space is put in their place.
    name->SetSelStart(0);
    name->SetSelLength(name->Length());
    name->SetSelText("Desk\r\nleft");
    EXPECT_EQ(name->Text(), "Deskleft");
}

// Checks where the columns and the link box go when inputs are hidden, then how the group buttons
// treat their columns and how they look when the page is opened again.
TEST_F(SignalPathPagesTest, ArrangementAndGroupButtons) {
    FDQ57xxPropertyPage* page = Open(PageModels()[0]);
    ASSERT_TRUE(page);
    FDQ57xxMicLine* p = MicLine(page);
    ASSERT_TRUE(p);
    // Three microphones with A and B: A at 3630, B at 4830, the AB box centred 50 twips left of centre.
    for (const char* t : {"4", "5", "6", "7", "8", "C", "D"}) Store(doc).SetControlValue(std::string("Input") + t + "Visible", vb::Variant(false));
    QTest::mouseClick(p->InputChoose[0]->cmdButton(), Qt::LeftButton);  // off and on again: arranges
    QTest::mouseClick(p->InputChoose[0]->cmdButton(), Qt::LeftButton);
    // Shown columns close up, 1200 apart from 30. Inputs 1, 2 and 3 come first, so A is at 30 + 3
    // * 1200 = 3630 and B at 30 + 4 * 1200 = 4830.
    EXPECT_EQ(p->Columns[8].inputframes->Left(), 3630);
    EXPECT_EQ(p->Columns[9].inputframes->Left(), 4830);
    EXPECT_TRUE(p->pbLinkAGCAB->Visible());
    // The pair reaches from 3630 to 4830 + 1215 = 6045, so its middle is 4837.5. Half of 1455 is
    // 727.5, which gives 4110, and the shift of 50 leaves 4060.
    EXPECT_EQ(p->pbLinkAGCAB->Left(), (3630 + 4830 + 1215) / 2.0 - 1455 / 2.0 - 50);
    // C and D are hidden, so their link box is hidden too.
    EXPECT_FALSE(p->pbLinkAGCCD->Visible());

    // The line group button turns A to D off and on; the generator keeps its choice.
    QTest::mouseClick(p->InputChooseLine->cmdButton(), Qt::LeftButton);
    EXPECT_EQ(Text(doc, "InputAVisible"), "False");
    EXPECT_FALSE(p->Columns[8].inputframes->Visible());
    // The link box goes with the columns it joins.
    EXPECT_FALSE(p->pbLinkAGCAB->Visible());
    EXPECT_EQ(Text(doc, "SignalGeneratorVisible"), "True");
    QTest::mouseClick(p->InputChooseLine->cmdButton(), Qt::LeftButton);
    // The second click turns on the whole group. C and D were hidden before the first click and
    // are shown now as well; the earlier choice is not brought back.
    for (const char* t : {"A", "B", "C", "D"}) EXPECT_EQ(Text(doc, std::string("Input") + t + "Visible"), "True");
    EXPECT_TRUE(p->pbLinkAGCCD->Visible());

    // Reopened, the group buttons are lit again.
    QTest::mouseClick(p->InputChooseMic->cmdButton(), Qt::LeftButton);
    EXPECT_FALSE(p->InputChooseMic->Value());
    page->Show("Outputs");
    // The page was left for Outputs, so the pointer has to be fetched again.
    p = MicLine(page);
    ASSERT_TRUE(p);
    // The lamp of the group button is not taken from the columns: it is lit after reopening
    // although the microphones are still hidden, since their choice is kept in the document.
    EXPECT_TRUE(p->InputChooseMic->Value());
    EXPECT_FALSE(p->Columns[0].inputframes->Visible());
}

// Offline there is no device to link the pair, so the page does it: the link copies A's settings
// to B, and later changes are mirrored to the partner.
TEST_F(SignalPathPagesTest, OfflineALinkCopiesTheFirstInputsAgcAndAMirrorWritesThePartnersAttribute) {
    FDQ57xxPropertyPage* page = Open(PageModels()[0]);
    ASSERT_TRUE(page);
    // Set before the page is shown, so the page starts offline.
    Store(doc).SetControlValue("Online", vb::Variant(false));
    // A gets known values for all four settings, so each copied setting can be recognised on B.
    for (const auto& [key, value] : std::vector<std::pair<std::string, vb::Variant>>{
             {"InputALAGC", vb::Variant(true)}, {"InputALAGCMax", vb::Variant(7.0)},
             {"InputALAGCMin", vb::Variant(-4.0)}, {"InputALAGCRate", vb::Variant(2.0)}})
        Store(doc).SetControlValue(key, value);
    FDQ57xxMicLine* p = MicLine(page);
    ASSERT_TRUE(p);
    QTest::mouseClick(p->LinkAGCAB, Qt::LeftButton);
    EXPECT_EQ(Text(doc, "LinkABLAGC"), "True");
    EXPECT_EQ(Text(doc, "InputBLAGC"), "True");
    EXPECT_EQ(Text(doc, "InputBLAGCMax"), "7");
    EXPECT_EQ(Text(doc, "InputBLAGCMin"), "-4");
    EXPECT_EQ(Text(doc, "InputBLAGCRate"), "2");
    // With eight microphones, A is Columns[8] and B is Columns[9]. The knob is checked as well as
    // the attribute, so the copy must also reach the control on the page.
    EXPECT_EQ(p->Columns[9].MicAGCMax->Value(), 7);

    // B's rate to 3 sets A's knob and A's attribute.
    auto* rate = p->Columns[9].MicAGCRate;
    rate->setFocus();
    QApplication::processEvents();
    QTest::keyClick(rate, Qt::Key_Up);
    // One key press is one step, from the copied 2 to 3. The mirror works from B to A too, so
    // neither side of the link is the leading one.
    EXPECT_EQ(rate->Value(), 3);
    EXPECT_EQ(p->Columns[8].MicAGCRate->Value(), 3);
    EXPECT_EQ(Text(doc, "InputALAGCRate"), "3");
    // A microphone's AGC touches no other channel.
    const std::string mic2 = Text(doc, "Input2AGCRate");
    // The microphone columns use the same kind of knob, so this guards against the mirror reaching
    // beyond the line pairs. Input 2 stands for the other channels.
    auto* micRate = p->Columns[0].MicAGCRate;
    micRate->setFocus();
    QTest::keyClick(micRate, Qt::Key_Down);
    EXPECT_EQ(Text(doc, "Input2AGCRate"), mic2);
}

} // namespace
} // namespace mwtest

#include "support/dq57xx/ModelFixtures.h"
#include "support/dq57xx/TestModelDocument.h"

namespace mwtest {
namespace {

// The three models without a document class yet, on the test document with the model's own table.
class SmallModelPagesTest : public PageFixture {
protected:
    // The document is made directly and not through the project tree; the class name is "C" and
    // the model's name, for example "CDQ5713". No simulated device is added and no address is set,
    // so the tests on it look at layout and attributes, not at traffic.
    FDQ57xxPropertyPage* Open(DQ57xxModel model) {
        const std::string className = std::string("C") + DQ57xxModelName(model);
        // The factory keeps its templates, so opening the same model again must not register them
        // a second time.
        if (!factory->DocumentTemplates().Contains(className)) {
            factory->AddDocumentTemplate(DQ57xxModelName(model), className);
            auto view = factory->AddViewTemplate("FDQ57xxPropertyPage", DQ57xxModelName(model), className, false);
            view->SetDefaultView(true);
        }
        auto test = std::make_shared<TestModelDocument>(FixtureOf(model), TestModelDocument::ModelSettingsTable);
        test->Create(className + " doc", factory->DocumentTemplates().Item(className), chain, factory);
        // Keeps the document alive for as long as the page is in use; the next Open releases it by
        // assigning another.
        doc = test;
        return dynamic_cast<FDQ57xxPropertyPage*>(factory->ShowView("FDQ57xxPropertyPage", doc, ""));
    }
    DocumentRef doc;
};

// The same layout checks for the models with few inputs, where group and copy buttons disappear
// and the remaining controls move into their places.
TEST_F(SmallModelPagesTest, MicLineAndOutputsLayoutOfTheSmallModels) {
    // One row per model, Mic/Line values first and Outputs values after them. LineCopy covers both
    // the line group button and the copy button. In the DQ5705 row it is false, so LineGroupLeft
    // and LineCopyLeft are not compared there.
    const struct {
        DQ57xxModel Model;
        int Columns;
        bool MicGroup;
        double LineGroupLeft, ChooseLeft, FrameWidth, LineCopyLeft, PageWidth;
        bool LineCopy;
        // The ones are one fewer than the columns: 4 of 5, 3 of 4 and 1 of 2. The lengths are 12,
        // 10 and 2.
        std::string LevelSelect;
        // Outputs
        int Outputs;
        bool OutMicGroup, OutLineGroup, Copy, Nom;
        double OutChooseLeft, OutFrameWidth, OutPageWidth;
    } cases[] = {
        {DQ57xxModel::DQ5713, 5, false, 150, 1185, 3210, 5775, 8160, true, "1111" + std::string(8, '0'), 4, false,
         true, true, true, 1125, 2775, 7875},
        {DQ57xxModel::DQ5712, 4, false, 150, 1185, 2835, 5400, 7785, true, "111" + std::string(7, '0'), 3, false, true,
         true, true, 1125, 2400, 7500},
        {DQ57xxModel::DQ5705, 2, false, 150, 150, 1155, 0, 3730, false, "10", 1, false, false, false, false, 90, 1245,
         3900},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(DQ57xxModelName(c.Model));
        FDQ57xxPropertyPage* page = Open(c.Model);
        ASSERT_TRUE(page);
        page->Show("Mic/Line Inputs");
        auto* p = dynamic_cast<FDQ57xxMicLine*>(page->View());
        ASSERT_TRUE(p);
        EXPECT_EQ(static_cast<int>(p->ChannelSignals().size()), c.Columns);
        EXPECT_EQ(p->InputChooseMic->Visible(), c.MicGroup);
        // None of the three models offers the microphone copy, so this is checked without a flag.
        EXPECT_FALSE(p->MicCopySettings->Visible());
        if (c.LineCopy) {
            EXPECT_EQ(p->InputChooseLine->Left(), c.LineGroupLeft);
            EXPECT_EQ(p->InputChooseLine->Caption(), "A-B");
            EXPECT_EQ(p->LineCopySettings->Caption(), "Copy Input A Settings To A-B");
            EXPECT_EQ(p->LineCopySettings->Left(), c.LineCopyLeft);
        } else {
            EXPECT_FALSE(p->InputChooseLine->Visible());
            EXPECT_FALSE(p->LineCopySettings->Visible());
        }
        // With the line group button at 150, the first choice button stands at 1185. The DQ5705
        // has no group button, so its first choice button moves to 150.
        EXPECT_EQ(p->InputChoose[0]->Left(), c.ChooseLeft);
        EXPECT_EQ(p->MicLineInputFrame->Width(), c.FrameWidth);
        EXPECT_EQ(p->Width(), c.PageWidth);
        EXPECT_EQ(Text(doc, "LevelSelect"), c.LevelSelect);
        if (c.Model != DQ57xxModel::DQ5705) {
            EXPECT_EQ(p->Columns[0].MicAECRef->Captions(), "R1,Bus");
            // Captions and values pair up by position. "Bus" keeps the value 3 although it is
            // second here, so code must use the value and not the place in the list.
            EXPECT_EQ(p->Columns[0].MicAECRef->Values(), "1,3");
            EXPECT_EQ(p->LinkAGCAB->Tag(), "LinkABLAGC");
            EXPECT_EQ(p->LinkAGCCD->Tag(), "");
        }

        page->Show("Outputs");
        auto* o = dynamic_cast<FDQ57xxOutputs*>(page->View());
        ASSERT_TRUE(o);
        EXPECT_EQ(o->OutputCount(), c.Outputs);
        EXPECT_EQ(o->OutputChooseMic->Visible(), c.OutMicGroup);
        EXPECT_EQ(o->OutputChooseLine->Visible(), c.OutLineGroup);
        // Position and caption are compared where the group button is shown; for the DQ5705 its
        // being hidden is all that counts.
        if (c.OutLineGroup) {
            EXPECT_EQ(o->OutputChooseLine->Left(), 90);
            EXPECT_EQ(o->OutputChooseLine->Caption(), "A-B");
        }
        EXPECT_EQ(o->AllCopySettings->Visible(), c.Copy);
        EXPECT_EQ(o->Columns[0].OutputNOM->Visible(), c.Nom);
        // The same rule as on the Mic/Line page: 1125 beside a group button at 90, and 90 itself
        // when there is none.
        EXPECT_EQ(o->OutputChoose[0]->Left(), c.OutChooseLeft);
        EXPECT_EQ(o->OutputFrame->Width(), c.OutFrameWidth);
        EXPECT_EQ(o->Width(), c.OutPageWidth);
        // The page is destroyed before the next Open replaces the document it shows.
        page->Destroy();
        QApplication::processEvents();
    }
}

} // namespace
} // namespace mwtest

namespace mwtest {
namespace {

// The counterpart of the offline link test: online the device does the linking, so the page may
// write the link attribute and nothing else.
TEST_F(SignalPathPagesTest, OnlineALinkChangesOnlyItsAttributeAndKnobsClampWhatTheyShow) {
    FDQ57xxPropertyPage* page = Open(PageModels()[0]);
    ASSERT_TRUE(page);
    Store(doc).SetControlValue("InputALAGCMax", vb::Variant(7.0));
    // Different maxima for A and B, 7 and 3, so a copy made by the page would show.
    Store(doc).SetControlValue("InputBLAGCMax", vb::Variant(3.0));
    // Lets both values reach the device before the page opens, so no late answer changes them
    // during the test.
    Run();
    FDQ57xxMicLine* p = MicLine(page);
    ASSERT_TRUE(p);
    Sent();
    QTest::mouseClick(p->LinkAGCAB, Qt::LeftButton);
    Run();
    EXPECT_EQ(Text(doc, "LinkABLAGC"), "True");
    EXPECT_EQ(Text(doc, "InputBLAGCMax"), "3");
    // Linked online, the device links the pair: B's knob moves nothing of A's.
    auto* rate = p->Columns[9].MicAGCRate;
    // Read after the link is made, so it is the value that a wrong mirror from B's knob would
    // change.
    const std::string aRate = Text(doc, "InputALAGCRate");
    rate->setFocus();
    QApplication::processEvents();
    QTest::keyClick(rate, Qt::Key_Down);
    EXPECT_EQ(Text(doc, "InputALAGCRate"), aRate);
    // Off again changes only the link.
    QTest::mouseClick(p->LinkAGCAB, Qt::LeftButton);
    EXPECT_EQ(Text(doc, "LinkABLAGC"), "False");
    // Undoing the link brings back nothing, as nothing was copied: B still has its own 3.
    EXPECT_EQ(Text(doc, "InputBLAGCMax"), "3");

    // A maximum of 20 from a file shows 15; the attribute keeps 20.
    Store(doc).SetDeviceValue("Input1AGCMax", vb::Variant(20.0));
    // The knob limits what it shows to its own maximum of 15. This value came from outside and not
    // from the user, so the limited figure must not be written back over the stored 20.
    EXPECT_EQ(p->Columns[0].MicAGCMax->Value(), 15);
    EXPECT_EQ(Text(doc, "Input1AGCMax"), "20");
}

// Uses the model with four microphones, so Columns[4] is line input A and Columns[9] is the last
// of the ten outputs.
TEST_F(SignalPathPagesTest, FreezeHoldsTheMetersAndAnythingButTrueThawsThem) {
    FDQ57xxPropertyPage* page = Open(PageModels()[1]);
    ASSERT_TRUE(page);
    FDQ57xxMicLine* p = MicLine(page);
    ASSERT_TRUE(p);
    // The notification is given to the page frame, which has to pass it to the page of the chosen
    // tab; meters and gate lamps both follow it.
    page->Update(doc, "Freeze", vb::Variant(true));
    EXPECT_TRUE(p->Columns[0].MicLED->Freeze());
    EXPECT_TRUE(p->Columns[0].MicGate->Freeze());
    EXPECT_TRUE(p->Columns[4].MicLED->Freeze());  // line input A
    // An empty value counts as not true and lets the meters move again.
    page->Update(doc, "Freeze", vb::Variant());
    EXPECT_FALSE(p->Columns[0].MicLED->Freeze());
    EXPECT_FALSE(p->Columns[4].MicLED->Freeze());
    FDQ57xxOutputs* o = Outputs(page);
    ASSERT_TRUE(o);
    // The Outputs page is a view of its own, so freezing is tested afresh on it.
    page->Update(doc, "Freeze", vb::Variant(true));
    EXPECT_TRUE(o->Columns[9].OutputLED->Freeze());
    // The text "True" is not the Boolean value True, so it thaws the meters as well. A comparison
    // that converts the text first would keep them frozen.
    page->Update(doc, "Freeze", vb::Variant(std::string("True")));
    EXPECT_FALSE(o->Columns[9].OutputLED->Freeze());
}

} // namespace
} // namespace mwtest

namespace mwtest {
namespace {

// Runs three more kinds of control through both directions, user to device and device to control.
TEST_F(SignalPathPagesTest, KnobLampButtonAndSwitchSliderOnBothRoutes) {
    FDQ57xxPropertyPage* page = Open(PageModels()[0]);
    ASSERT_TRUE(page);
    FDQ57xxOutputs* o = Outputs(page);
    ASSERT_TRUE(o);
    Run();
    Sent();

    // Lamp button: a click commits; the device's value moves it back and nothing is sent for it.
    auto* mute = o->Columns[1].OutputMute;
    // The click goes to the inner button, the part of the lamp button that takes the mouse.
    QTest::mouseClick(mute->cmdButton(), Qt::LeftButton);
    Run();
    EXPECT_EQ(Text(doc, "Output2Mute"), "True");
    EXPECT_EQ(simDevice->Get("MUTEO2"), "1");
    simDevice->Set("MUTEO2", "0");
    dynamic_cast<IDQ57xx&>(*doc).QueryAttribute("Output2Mute", false);
    // Emptied after the query, so the query's own line is already out of the list. That is why the
    // check below expects no line at all, where other tests expect one.
    Sent();
    Run();
    EXPECT_FALSE(mute->Value());
    EXPECT_TRUE(Sent().empty());

    // Knob: a typed delay of 12.5 ms is stored as 125.
    auto* delay = o->Columns[0].DelayKnob;
    delay->Edit()->SetFocus();
    // The field is cleared so that "12.5" is the whole entry.
    delay->Edit()->SetText("");
    QTest::keyClicks(&delay->Edit()->Editor(), "12.5");
    QTest::keyClick(&delay->Edit()->Editor(), Qt::Key_Return);
    Run();
    // The knob's divisor is 10, so the typed 12.5 is stored as 125, and the device gets the stored
    // figure.
    EXPECT_EQ(Text(doc, "Output1Delay"), "125");
    EXPECT_EQ(simDevice->Get("DELAYO1"), "125");
    simDevice->Set("DELAYO1", "3400");
    dynamic_cast<IDQ57xx&>(*doc).QueryAttribute("Output1Delay", false);
    Run();
    // The way back: the device's 3400 is the knob's value, and the field shows it divided by 10
    // with one decimal.
    EXPECT_EQ(delay->Value(), 3400);
    EXPECT_EQ(delay->Edit()->Text(), "340.0");

    // Switch slider: the mic/line choice from the device moves the slider, which commits nothing itself.
    FDQ57xxMicLine* p = MicLine(page);
    ASSERT_TRUE(p);
    Run();
    Sent();
    // Flips whatever the simulator holds, so the slider has to move from either starting position.
    simDevice->Set("MIC1", simDevice->Get("MIC1") == "1" ? "0" : "1");
    const std::string wanted = simDevice->Get("MIC1");
    dynamic_cast<IDQ57xx&>(*doc).QueryAttribute("Input1Mic", false);
    Run();
    EXPECT_EQ(vb::CStr(p->Columns[0].MicLineChoose->Value()), wanted);
    // Here the list was emptied before the query, so the query counts as the one line; a second
    // would be the slider sending the value back.
    EXPECT_EQ(Sent().size(), 1u);  // the query alone
}

} // namespace
} // namespace mwtest
