// What the controls of the signal-path pages do against the simulator: level reporting and the meters it
// feeds, the echo canceller's dependent switches, the user mode, the page frame's clean-up when a page is
// left, the help key, and the copy of the first output's settings.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>

#include "PageFixture.h"
#include "controls/KIRVButton.h"
#include "controls/KIRVKnob.h"
#include "controls/KIRVLED.h"
#include "controls/KIRVSwitchSlider.h"
#include "controls/KIRVVUMeter.h"
#include "controls/KIRVVolume.h"
#include "framework/CDataSource.h"
#include "framework/CSignal.h"
#include "framework/MHTMLHelp.h"
#include "pages/signalpath/FDQ57xxMicLine.h"
#include "pages/signalpath/FDQ57xxOutputs.h"
#include "platform/instruments/iSwitchLedX.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichTextBox.h"

namespace mwtest {
namespace {

// Each test starts with a DQ5790 at F03, its property page open and the list of sent lines empty,
// so what Words returns comes from the test's own steps.
class SignalPathControlsTest : public PageFixture {
protected:
    void SetUp() override {
        PageFixture::SetUp();
        doc = AddDevice("CDQ5790", devsim::Model::DQ5790, "F03");
        page = ClickNode("DQ5790:03");
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests use
        // page without checking it.
        ASSERT_TRUE(page);
        Run();
        bridge->TakeSent();
    }
    // Choosing the tab replaces the page shown before, so a pointer to the other page must not be
    // used after this call.
    FDQ57xxMicLine* MicLine() {
        page->Show("Mic/Line Inputs");
        return dynamic_cast<FDQ57xxMicLine*>(page->View());
    }
    FDQ57xxOutputs* Outputs() {
        page->Show("Outputs");
        return dynamic_cast<FDQ57xxOutputs*>(page->View());
    }
    // Cuts the three-character address, so "F03BLAUTO1" becomes "BLAUTO1"; a line shorter than
    // that would make substr throw. The call empties the bridge, which is why some tests call it
    // just to discard earlier traffic.
    std::vector<std::string> Words() {
        std::vector<std::string> words;
        for (const auto& line : bridge->TakeSent()) words.push_back(line.substr(3));
        return words;
    }
    // Compares whole words, so "BLAUTO1" is not found in "BLAUTO10".
    static bool Has(const std::vector<std::string>& words, const std::string& word) {
        return std::find(words.begin(), words.end(), word) != words.end();
    }

    DocumentRef doc;
    FDQ57xxPropertyPage* page = nullptr;
};

// Follows level reporting both ways: the button's commands go to the device, and the levels set in
// the simulator come back to the meters of whichever page is shown.
TEST_F(SignalPathControlsTest, LevelsSwitchesReportsAndGatesAndTheMetersFollowTheDevice) {
    FDQ57xxMicLine* p = MicLine();
    ASSERT_TRUE(p);
    Run();
    Words();
    EXPECT_TRUE(p->Levels->Enabled());
    QTest::mouseClick(p->Levels->cmdButton(), Qt::LeftButton);
    Run();
    const auto words = Words();
    EXPECT_TRUE(Has(words, "BLAUTO1")) << testing::PrintToString(words);
    EXPECT_TRUE(Has(words, "GATEEN1"));

    // The simulator reports the slots set here at its report tick; the meters show them.
    simDevice->SetLevel(0, -12);
    // Slots 0 to 11 belong to the input columns in their order, so slot 8 is the first line input,
    // Columns[8].
    simDevice->SetLevel(8, 3);
    simDevice->SetGate("1", true);
    // Run long enough for the simulator to reach its report tick; before that the meters still
    // show the old levels.
    Run(300);
    EXPECT_EQ(p->Columns[0].MicLED->Value(), -12);
    EXPECT_EQ(p->Columns[8].MicLED->Value(), 3);
    EXPECT_TRUE(p->Columns[0].MicGate->Value());

    FDQ57xxOutputs* o = Outputs();
    ASSERT_TRUE(o);
    // The button has to be pressed again on this page, because leaving the Mic/Line page switched
    // reporting off.
    QTest::mouseClick(o->Levels->cmdButton(), Qt::LeftButton);
    // The output slots follow the twelve inputs: slot 12 is Columns[0] and slot 23 is Columns[11].
    simDevice->SetLevel(12, -7);  // output 1
    simDevice->SetLevel(23, 9);   // output D
    Run(300);
    EXPECT_EQ(o->Columns[0].OutputLED->Value(), -7);
    EXPECT_EQ(o->Columns[11].OutputLED->Value(), 9);

    // Offline the button cannot be pressed.
    Store(doc).SetControlValue("Online", vb::Variant(false));
    EXPECT_FALSE(o->Levels->Enabled());
}

// Watches the data source during a page change, because the queue towards the device carries the
// last selection alone and would hide the one written by the page being left.
TEST_F(SignalPathControlsTest, LeavingAPageSwitchesReportingOffOnceAndAChosenPageIsBuiltAnew) {
    FDQ57xxMicLine* p = MicLine();
    ASSERT_TRUE(p);
    QTest::mouseClick(p->Levels->cmdButton(), Qt::LeftButton);
    Run();
    Words();
    std::vector<std::string> selections;
    // The subscription ends with its scope. It is declared after selections, so it is gone before
    // the vector its handler writes to.
    vb::Event<const std::string&, const vb::Variant&, const CDataSource::AttributeRef&>::Scoped watch(
        Store(doc).Store()->UpdateFinished,
        [&](const std::string& name, const vb::Variant& value, const CDataSource::AttributeRef&) {
            if (name == "LevelSelect") selections.push_back(vb::CStr(value));
        });
    FDQ57xxOutputs* o = Outputs();
    ASSERT_TRUE(o);
    Run();
    // The page left wrote its 50 points off once (the send queue then carries the new page's selection only).
    ASSERT_EQ(selections.size(), 2u);
    // The page left writes first and the new page second, so the all-zero selection has to be
    // entry 0.
    EXPECT_EQ(selections[0], std::string(50, '0'));
    const auto words = Words();
    EXPECT_TRUE(Has(words, "BLAUTO0")) << testing::PrintToString(words);
    EXPECT_TRUE(Has(words, "GATEEN0"));
    EXPECT_EQ(Text(doc, "Levels"), "False");
    EXPECT_EQ(Text(doc, "Gates"), "False");
    // The first pointer belongs to a page that has been left, so the check is made on the new one
    // alone.
    FDQ57xxMicLine* again = MicLine();
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->Loaded());
}

TEST_F(SignalPathControlsTest, EchoCancellerEnablesItsSwitchesAndTheUserModeShowsTheKnobs) {
    FDQ57xxMicLine* p = MicLine();
    ASSERT_TRUE(p);
    auto& c = p->Columns[0];
    // Switched off first, so the click below has a known direction: from off to on.
    Store(doc).SetControlValue("Input1AEC", vb::Variant(false));
    EXPECT_FALSE(c.MicAECRef->Enabled());
    EXPECT_FALSE(c.MicAECSurpression->Enabled());
    QTest::mouseClick(c.MicAEC, Qt::LeftButton);
    Run();
    EXPECT_EQ(Text(doc, "Input1AEC"), "True");
    EXPECT_EQ(simDevice->Get("AEC1"), "1");
    EXPECT_TRUE(c.MicAECRef->Enabled());
    EXPECT_TRUE(c.MicAECSurpression->Enabled());

    // The order covers a jump from 0 to 2, a change between two advanced modes, and the way back
    // to 0.
    for (const int mode : {0, 2, 1, 0}) {
        app->SetUserMode(mode);
        const bool advanced = mode != 0;
        EXPECT_EQ(c.MicAGCMax->Visible(), advanced) << mode;
        EXPECT_EQ(c.LabelNCLevel->Visible(), advanced);
        EXPECT_EQ(c.MicAECSurpression->Visible(), advanced);
        EXPECT_EQ(p->Columns[11].MicAGCMax->Visible(), true);  // a line input looks the same
    }
}

TEST_F(SignalPathControlsTest, HelpOnAControlOfAPageOpensTheFinderOnce) {
    FDQ57xxMicLine* p = MicLine();
    ASSERT_TRUE(p);
    auto* name = p->Columns[0].InputName;
    // The key goes to the field, as when the user asks for help while editing a name. A key press
    // handled twice on its way up would give two entries and fail the size check.
    name->setFocus();
    QApplication::processEvents();
    QTest::keyClick(name, Qt::Key_F1);
    ASSERT_EQ(helpPages.size(), 1u) << testing::PrintToString(helpPages);
    // Compares the file name alone, so the folder of the help pages does not matter.
    EXPECT_EQ(helpPages[0], HelpPage("finder").filename().string());
}

// Output 1 gets values for all three settings, then the copy is checked in the document, in the
// device and on a fader.
TEST_F(SignalPathControlsTest, TheOutputCopyGivesEveryOutputButTheFirstItsGainMuteAndNom) {
    FDQ57xxOutputs* o = Outputs();
    ASSERT_TRUE(o);
    Store(doc).SetControlValue("Output1Gain", vb::Variant(static_cast<std::int16_t>(-9)));
    Store(doc).SetControlValue("Output1Mute", vb::Variant(true));
    Store(doc).SetControlValue("Output1NOMAttenuation", vb::Variant(true));
    Run();
    QTest::mouseClick(o->AllCopySettings, Qt::LeftButton);
    // The copy queues many commands, so the run is longer than usual before the device is asked.
    Run(200);
    // Samples near both ends of the numbered and the lettered outputs, so a copy that stops early
    // or skips a group is noticed.
    for (const char* t : {"2", "8", "A", "D"}) {
        const std::string out = std::string("Output") + t;
        EXPECT_EQ(Text(doc, out + "Gain"), "-9") << t;
        EXPECT_EQ(Text(doc, out + "Mute"), "True") << t;
        EXPECT_EQ(Text(doc, out + "NOMAttenuation"), "True") << t;
    }
    EXPECT_EQ(simDevice->Get("GAINOD"), "-9");
    EXPECT_EQ(o->Columns[11].OutputSlider->Value(), -9);
}

} // namespace
} // namespace mwtest

namespace mwtest {
namespace {

// Checks the copy's order and extent through the changes the data source reports while the click
// is handled.
TEST_F(SignalPathControlsTest, TheInputCopiesWriteTheGroupsSettingsInOrderAndKeepTheNames) {
    FDQ57xxMicLine* p = MicLine();
    ASSERT_TRUE(p);
    Store(doc).SetControlValue("Input1Gain", vb::Variant(static_cast<std::int16_t>(17)));
    Store(doc).SetControlValue("Input1Mute", vb::Variant(true));
    Store(doc).SetControlValue("InputAGain", vb::Variant(static_cast<std::int16_t>(11)));
    // Read before the copy, since the name is the one setting here that must stay as it was.
    const std::string name2 = Text(doc, "Input2Label");
    std::vector<std::string> changed;
    vb::Event<const std::string&, const vb::Variant&, const CDataSource::AttributeRef&>::Scoped watch(
        Store(doc).Store()->UpdateFinished,
        [&](const std::string& name, const vb::Variant&, const CDataSource::AttributeRef&) { changed.push_back(name); });
    // The copy writes every setting, changed or not; the data source reports only the changes.
    QTest::mouseClick(p->MicCopySettings, Qt::LeftButton);
    for (const char* t : {"2", "5", "8"}) {
        EXPECT_EQ(Text(doc, std::string("Input") + t + "Gain"), "17") << t;
        EXPECT_EQ(Text(doc, std::string("Input") + t + "Mute"), "True") << t;
    }
    EXPECT_EQ(Text(doc, "Input2Label"), name2);
    // Gain and mute of the seven inputs 2 to 8 make 14 changes. Further settings may add to that,
    // so this is a lower bound; it also guards the index accesses below.
    ASSERT_GE(changed.size(), 14u);
    EXPECT_EQ(changed[0], "Input2Gain");
    EXPECT_EQ(changed[1], "Input2Mute");
    EXPECT_EQ(changed.back(), "Input8Mute");

    Store(doc).SetControlValue("InputAVisible", vb::Variant(true));
    QTest::mouseClick(p->LineCopySettings, Qt::LeftButton);
    for (const char* t : {"B", "C", "D"}) EXPECT_EQ(Text(doc, std::string("Input") + t + "Gain"), "11") << t;
    // The document holds the copied values as soon as the click returns; the device gets them when
    // the queue has run.
    Run();
    EXPECT_EQ(simDevice->Get("GAINID"), "11");
}

} // namespace
} // namespace mwtest
