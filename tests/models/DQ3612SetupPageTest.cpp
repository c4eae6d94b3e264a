// The DQ3612's "Setup" tab on a document online against the simulator: the step frames through start, next,
// back and the step row; the gain fader that follows the input meter, from the row and from the device; the
// reference fader on one reference, both or none; and the end of the set-up mode when the page goes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>

#include "OlderPageFixture.h"
#include "controls/KIRVRadioButtons.h"
#include "controls/KIRVSwitchSlider.h"
#include "controls/KIRVVolume.h"
#include "framework/BindingCollection.h"
#include "framework/CDataBinding.h"
#include "models/pages/FDQ3612Presets.h"
#include "models/pages/FDQ3612Setup.h"
#include "platform/instruments/iSliderX.h"
#include "platform/instruments/iSwitchLedX.h"
#include "platform/instruments/iSwitchSliderX.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PictureBox.h"

namespace mwtest {
namespace {

class DQ3612SetupPageTest : public OlderPageFixture {
protected:
    FDQ3612Setup* Open() {
        doc = AddOlder(OlderPageModels().back());
        page = ClickOlderNode("DQ3612:09");
        if (!page) return nullptr;
        page->Show("Setup");
        Run();
        SentWords();
        return dynamic_cast<FDQ3612Setup*>(page->View());
    }
    std::vector<std::string> Click(QWidget* w) {
        SentWords();
        QTest::mouseClick(w, Qt::LeftButton);
        Run();
        return SentWords();
    }
    std::vector<std::string> FromDevice(const std::string& line) {
        SentWords();
        mixer->Play(line);
        Run();
        return SentWords();
    }
    // The frame on view, 1 to 5; 0 for none, -1 for more than one.
    static int ShownStep(FDQ3612Setup& p) {
        int shown = 0;
        for (int k = 0; k < FDQ3612Setup::kSteps; ++k)
            if (p.SetupFrames[k]->isVisibleTo(&p)) shown = shown ? -1 : k + 1;
        return shown;
    }
    // Puts a switch on a position by keys, as a user would.
    static void Place(KIRVSwitchSlider* s, int position) {
        s->Slider()->setFocus();
        QTest::keyClick(s->Slider(), Qt::Key_Home);
        for (int i = 0; i < position; ++i) QTest::keyClick(s->Slider(), Qt::Key_Down);
    }
    // Moves a fader up by steps; each step reports, the last commits.
    static void Raise(KIRVVolume* fader, int steps) {
        fader->Slider()->setFocus();
        for (int i = 0; i < steps; ++i) QTest::keyClick(fader->Slider(), Qt::Key_Up);
    }
    static bool Has(const std::vector<std::string>& words, const std::string& word) {
        return std::find(words.begin(), words.end(), word) != words.end();
    }
    std::string Field(FDQ3612Setup& p, const std::string& key) {
        try {
            return p.BindingCollection()->Item(key)->fieldName();
        } catch (...) {
            return {};
        }
    }
    // Gives every input its own gain on the device and in the document.
    void DistinctGains() {
        for (int n = 1; n <= 8; ++n) {
            mixer->Set("GAINI" + std::to_string(n), std::to_string(n + 10));
            mixer->Play("GAINI" + std::to_string(n) + std::to_string(n + 10));
        }
        Run();
        SentWords();
    }

    DocumentRef doc;
    FOlderModelPropertyPage* page = nullptr;
};

TEST_F(DQ3612SetupPageTest, StartNextBackAndTheStepRowShowTheStepTheDeviceConfirms) {
    FDQ3612Setup* p = Open();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->SubViewName(), "Setup");
    EXPECT_TRUE(p->cmdStartSetup->isVisibleTo(p));
    EXPECT_FALSE(p->pbContainer->isVisibleTo(p));
    SaveScreenshot(*page, "FDQ3612PropertyPage2-Setup-0.png");

    EXPECT_EQ(Click(p->cmdStartSetup), std::vector<std::string>{"SETUP1"});
    EXPECT_TRUE(p->pbContainer->isVisibleTo(p));
    EXPECT_TRUE(p->StepFrame->isVisibleTo(p));
    EXPECT_EQ(Text(doc, "Setup"), "1");
    EXPECT_EQ(ShownStep(*p), 1);
    EXPECT_EQ(vb::CStr(p->SetupButtons->Value()), "1");
    SaveScreenshot(*page, "FDQ3612PropertyPage2-Setup-1.png");

    struct Step {
        std::string Action;  // "next k", "back k" or "row k" (k the frame or lamp index)
        int Setup;
    };
    const Step steps[] = {{"next 0", 2}, {"next 1", 3}, {"back 2", 2}, {"next 1", 3}, {"next 2", 4},
                          {"next 3", 5}, {"back 4", 4}, {"back 3", 3}, {"back 2", 2}, {"back 1", 1},
                          {"back 0", 0}, {"row 4", 5},  {"row 0", 1},  {"row 2", 3}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.Action);
        const int k = s.Action.back() - '0';
        QWidget* target = s.Action[0] == 'n'   ? static_cast<QWidget*>(p->NextButton[k])
                          : s.Action[0] == 'b' ? static_cast<QWidget*>(p->BackButton[k])
                                               : static_cast<QWidget*>(p->SetupButtons->cmdButton(k));
        // The step goes to the device last; the row that loses the focus may first hand on the step it showed.
        const auto sent = Click(target);
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back(), "SETUP" + std::to_string(s.Setup));
        EXPECT_LE(sent.size(), 2u);
        for (const std::string& w : sent) EXPECT_EQ(w.rfind("SETUP", 0), 0u) << w;
        EXPECT_EQ(Text(doc, "Setup"), std::to_string(s.Setup));
        EXPECT_EQ(ShownStep(*p), s.Setup);
        // The step row stays on view, also with no step frame shown.
        EXPECT_TRUE(p->StepFrame->isVisibleTo(p));
        EXPECT_EQ(mixer->Get("SETUP"), std::to_string(s.Setup));
        if (s.Action == "next 1") {
            EXPECT_EQ(p->SetupFrames[2]->Caption(), "3. Calibrate Reference Input(s)");
        }
    }
    // Each step's frame, for the pictures; the last one's next button leads to the presets.
    for (int step = 2; step <= 5; ++step) {
        Click(p->SetupButtons->cmdButton(step - 1));
        ASSERT_EQ(ShownStep(*p), step);
        SaveScreenshot(*page, "FDQ3612PropertyPage2-Setup-" + std::to_string(step) + ".png");
        const std::vector<std::string> problems = OlderLayoutProblems(*p);
        EXPECT_EQ(problems, std::vector<std::string>{}) << step;
    }
    EXPECT_EQ(p->NextButton[4]->Caption(), "Presets   >");

    // A step the device reports on its own shows as well.
    EXPECT_EQ(FromDevice("SETUP2"), std::vector<std::string>{});
    EXPECT_EQ(ShownStep(*p), 2);
    EXPECT_LE(p->Width(), page->pbScrollContainer->Width());
    EXPECT_LE(p->Height(), page->pbScrollContainer->Height());
}

TEST_F(DQ3612SetupPageTest, TheGainFaderFollowsTheInputMeterWhoeverMovesIt) {
    FDQ3612Setup* p = Open();
    ASSERT_TRUE(p);
    DistinctGains();
    Click(p->cmdStartSetup);
    // Until a meter changes the fader is bound to nothing: "Apply Gain to All" gives every input its 0.
    EXPECT_EQ(p->InputGain1->Tag(), "");
    EXPECT_EQ(p->InputGain1->Value(), 0);
    const auto all = Click(p->Gainforall);
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const std::string& w) { return w.rfind("GAINI", 0) == 0; }), 8);
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(Text(doc, "Input" + std::to_string(n) + "Gain"), "0") << n;
        EXPECT_EQ(mixer->Get("GAINI" + std::to_string(n)), "0") << n;
    }
    DistinctGains();

    // Channel 3 chosen in the row.
    const auto sent = Click(p->ChannelChoose->cmdButton(2));
    EXPECT_TRUE(Has(sent, "SELECTI3"));
    EXPECT_EQ(Text(doc, "InputSignalMeter"), "3");
    EXPECT_EQ(p->InputGain1->Tag(), "Input3Gain");
    EXPECT_EQ(Field(*p, "Input3Gain"), "Input3Gain");
    EXPECT_EQ(p->InputGain1->Value(), 13);
    Raise(p->InputGain1, 1);
    Run();
    const std::string three = std::to_string(p->InputGain1->Value());
    EXPECT_NE(three, "13");
    EXPECT_EQ(Text(doc, "Input3Gain"), three);
    EXPECT_EQ(mixer->Get("GAINI3"), three);
    EXPECT_EQ(Text(doc, "Input1Gain"), "11");

    // The device's meter moves to input 5: row and fader with it, and nothing goes back.
    EXPECT_EQ(FromDevice("SELECTI5"), std::vector<std::string>{});
    EXPECT_EQ(vb::CStr(p->ChannelChoose->Value()), "5");
    EXPECT_EQ(p->InputGain1->Tag(), "Input5Gain");
    EXPECT_EQ(p->InputGain1->Value(), 15);
    EXPECT_EQ(Field(*p, "Input3Gain"), "");
    p->InputGain1->Slider()->setFocus();
    QTest::keyClick(p->InputGain1->Slider(), Qt::Key_Home);
    Run();
    EXPECT_EQ(Text(doc, "Input5Gain"), "0");
    EXPECT_EQ(Text(doc, "Input3Gain"), three);

    // Step 2's row moves the same meter, and the fader of step 1 follows it.
    Click(p->NextButton[0]);
    Click(p->ChannelChoose2->cmdButton(6));
    EXPECT_EQ(mixer->Get("SELECTI"), "7");
    EXPECT_EQ(p->InputGain1->Tag(), "Input7Gain");
    EXPECT_EQ(p->InputGain1->Value(), 17);

    // "Apply Gain to All" now gives every input the value of input 7.
    Click(p->BackButton[1]);
    const auto seven = Click(p->Gainforall);
    EXPECT_EQ(std::count_if(seven.begin(), seven.end(), [](const std::string& w) { return w.rfind("GAINI", 0) == 0; }), 7);
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(mixer->Get("GAINI" + std::to_string(n)), "17") << n;
}

TEST_F(DQ3612SetupPageTest, TheReferenceFaderOnOneReferenceBothOrNone) {
    FDQ3612Setup* p = Open();
    ASSERT_TRUE(p);
    mixer->Set("GAINRA", "4");
    mixer->Set("GAINRB", "9");
    mixer->Play("GAINRA4");
    mixer->Play("GAINRB9");
    Run();
    Click(p->cmdStartSetup);
    Click(p->SetupButtons->cmdButton(2));
    ASSERT_EQ(ShownStep(*p), 3);

    // "Reference A", then "Reference B": one binding, on the reference chosen.
    Place(p->InputSource, 1);
    Run();
    EXPECT_EQ(Text(doc, "RemoteSignalMeter"), "A");
    EXPECT_EQ(Field(*p, "RefSlider"), "RefernceAVol");
    EXPECT_EQ(p->RefSlider->Value(), 4);
    Place(p->InputSource, 0);
    Run();
    EXPECT_EQ(mixer->Get("SELECTR"), "B");
    EXPECT_EQ(Field(*p, "RefSlider"), "RefernceBVol");
    EXPECT_EQ(p->RefSlider->Value(), 9);
    Raise(p->RefSlider, 1);
    Run();
    EXPECT_NE(Text(doc, "RefernceBVol"), "9");
    EXPECT_EQ(Text(doc, "RefernceBVol"), std::to_string(p->RefSlider->Value()));
    EXPECT_EQ(Text(doc, "RefernceAVol"), "4");

    // Pink noise to both zones, from step 1: the fader moves both volumes.
    Click(p->SetupButtons->cmdButton(0));
    Place(p->PinkNoiseOutputSource[0], 3);
    Run();
    EXPECT_EQ(Text(doc, "RemoteSignalMeter"), "*");
    EXPECT_EQ(Field(*p, "RefSlider"), "");
    EXPECT_EQ(Field(*p, "RefSlider1"), "RefernceAVol");
    EXPECT_EQ(Field(*p, "RefSlider2"), "RefernceBVol");
    Click(p->SetupButtons->cmdButton(2));
    QTest::keyClick(p->RefSlider->Slider(), Qt::Key_Home);
    Run();
    const std::string both = Text(doc, "RefernceAVol");
    EXPECT_EQ(Text(doc, "RefernceBVol"), both);
    EXPECT_EQ(mixer->Get("GAINRA"), both);
    EXPECT_EQ(mixer->Get("GAINRB"), both);

    // No noise: the fader is bound to nothing and moving it changes nothing, without an error.
    Click(p->SetupButtons->cmdButton(0));
    Place(p->PinkNoiseOutputSource[0], 2);
    Run();
    EXPECT_EQ(Text(doc, "RemoteSignalMeter"), "0");
    for (const char* key : {"RefSlider", "RefSlider1", "RefSlider2"}) EXPECT_EQ(Field(*p, key), "") << key;
    Click(p->SetupButtons->cmdButton(2));
    p->RefSlider->Slider()->setFocus();
    Run();
    SentWords();
    Raise(p->RefSlider, 3);
    Run();
    EXPECT_EQ(SentWords(), std::vector<std::string>{});
    EXPECT_EQ(Text(doc, "RefernceAVol"), both);
    EXPECT_EQ(Text(doc, "RefernceBVol"), both);
    EXPECT_TRUE(helpPages.empty());
}

TEST_F(DQ3612SetupPageTest, LeavingThePageEndsTheSetupModeOnce) {
    FDQ3612Setup* p = Open();
    ASSERT_TRUE(p);
    Click(p->cmdStartSetup);
    Click(p->SetupButtons->cmdButton(4));
    // "Presets   >" switches the tab from inside its own handler; the page goes later.
    QPointer<FDQ3612Setup> alive(p);
    const auto sent = Click(p->NextButton[4]);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "SETUP0"), 1);
    EXPECT_EQ(page->Tabs->SelectedItem()->Caption(), "Presets");
    EXPECT_TRUE(dynamic_cast<FDQ3612Presets*>(page->View()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
    EXPECT_EQ(mixer->Get("SETUP"), "0");

    // A second Destroy of one page sends nothing more.
    page->Show("Setup");
    Run();
    auto* again = dynamic_cast<FDQ3612Setup*>(page->View());
    ASSERT_TRUE(again);
    SentWords();
    again->Destroy();
    again->Destroy();
    Run();
    EXPECT_EQ(SentWords(), std::vector<std::string>{"SETUP0"});

    // Closing the property page on the set-up tab.
    page->Show("Presets");
    page->Show("Setup");
    Run();
    SentWords();
    page->Destroy();
    Run();
    EXPECT_EQ(SentWords(), std::vector<std::string>{"SETUP0"});
}

} // namespace
} // namespace mwtest
