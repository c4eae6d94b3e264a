// The DQ310's "Options" tab on a document online against the simulator: its bindings, the two routes of each
// kind of control (a user change reaches the device; a device report moves the control and sends nothing),
// the ID check, the enabling rules and the two memory commands.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "OlderPageFixture.h"
#include "controls/KIRVButton.h"
#include "controls/KIRVCheckBox.h"
#include "controls/KIRVSwitchSlider.h"
#include "controls/KIRVVolume.h"
#include "framework/BindingCollection.h"
#include "framework/CDataBinding.h"
#include "models/pages/FDQ310Options.h"
#include "platform/instruments/iSliderX.h"
#include "platform/instruments/iSwitchLedX.h"
#include "platform/instruments/iSwitchSliderX.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/TextBox.h"
#include "support/ScriptedPrompter.h"

namespace mwtest {
namespace {

// Checks the Options page from three sides: the widgets, the document's attributes and the
// simulated phone's stored words. A user change is followed from widget to attribute to device,
// and a device line is followed back to the widget, with an empty SentWords as proof that nothing
// echoes. Open must run first, since it sets doc and page and leaves the list of sent words empty.
class DQ310OptionsPageTest : public OlderPageFixture {
protected:
    // Show selects the Options tab, because the node opens on another one. The cast comes after
    // that, so it tests the view now on display; null means a missing node or a view of another
    // type.
    FDQ310Options* Open() {
        doc = AddOlder(OlderPageModels().front());
        page = ClickOlderNode("DQ310:08");
        if (!page) return nullptr;
        page->Show("Options");
        Run();
        SentWords();
        return dynamic_cast<FDQ310Options*>(page->View());
    }
    // A report of the device, unasked; what the page sent back because of it.
    std::vector<std::string> FromDevice(const std::string& line) {
        // Drained before the line is played, so words left from an earlier step cannot pass for an
        // echo.
        SentWords();
        phone->Play(line);
        Run();
        return SentWords();
    }

    DocumentRef doc;
    FOlderModelPropertyPage* page = nullptr;
};

TEST_F(DQ310OptionsPageTest, TheBindingsInTheirOrder) {
    FDQ310Options* p = Open();
    ASSERT_TRUE(p);
    // The row order is the expected order of the collection. Address, PhoneNonProcess and
    // PhoneSuppressionType have two rows: one carries the value, the other ties Enabled to a
    // second attribute, such as Offline for the ID box.
    const struct {
        QObject* Control;
        std::string Property, Attribute;
    } rows[] = {
        {p->Online, "Value", "Online"},
        {p->tbVersion, "Text", "Version"},
        {p->Address, "Text", "NumericalAddress"},
        {p->Address, "Enabled", "Offline"},
        {p->PhoneAutoAnswer, "Value", "AutoAnswer"},
        {p->PhoneAutoHangup, "Value", "AutoHangup"},
        {p->PhoneAGC, "Value", "AGC"},
        {p->PhoneFPLock, "Value", "FrontLock"},
        {p->PhoneGenRingTones, "Value", "GenerateRingTone"},
        {p->PhoneGenEntryTone, "Value", "GenerateEntryTone"},
        {p->PhoneLEchoCanc, "Value", "LineEchoCancel"},
        {p->PhoneNonProcess, "Value", "PhoneNonProcess"},
        {p->PhoneNonProcess, "Enabled", "LineEchoCancel"},
        {p->PhoneMuteRemote, "Value", "MuteRemoteOut"},
        {p->PhoneMutePhone, "Value", "MutePhoneOut"},
        {p->PhoneNoiseSuppress, "Value", "NoiseSuppression"},
        {p->PhoneSuppressionType, "Value", "NoiseSuppressionLevel"},
        {p->PhoneSuppressionType, "Enabled", "NoiseSuppression"},
        {p->PhoneInputGain, "Value", "PhoneInputGain"},
        {p->PhoneOutputGain, "Value", "PhoneOutputGain"},
        {p->PhoneDTMFDetect, "Value", "DTMFDetect"},
        {p->PhoneDTMFClamp, "Value", "DTMFClamping"},
        {p->PhoneHold, "Value", "Hold"},
    };
    auto bindings = p->BindingCollection();
    ASSERT_TRUE(bindings);
    // Must stop the test on a mismatch, because the loop below uses the collection's count to
    // index rows.
    ASSERT_EQ(bindings->Count(), static_cast<int>(std::size(rows)));
    // The collection counts from 1 and the array from 0, so item 1 is compared with rows[0].
    for (int i = 1; i <= bindings->Count(); ++i) {
        const auto& row = rows[i - 1];
        SCOPED_TRACE(row.Attribute);
        auto b = bindings->Item(i);
        EXPECT_EQ(b->Control(), row.Control);
        EXPECT_EQ(b->PropertyName(), row.Property);
        EXPECT_EQ(b->fieldName(), row.Attribute);
    }
    EXPECT_EQ(p->PhoneInputGain->Min(), -99);
    EXPECT_EQ(p->PhoneInputGain->Max(), 12);
    EXPECT_EQ(p->PhoneOutputGain->Min(), -100);
    EXPECT_EQ(p->PhoneOutputGain->Max(), 0);
    EXPECT_EQ(p->PhoneSave->Caption(), "Save Settings");
    EXPECT_EQ(p->PhoneRestore->Caption(), "RestoreSettings");
    EXPECT_EQ(p->SubViewName(), "Options");
    SaveScreenshot(*page, "FDQ310PropertyPage2-Options.png");
    const std::vector<std::string> problems = OlderLayoutProblems(*p);
    EXPECT_EQ(problems, std::vector<std::string>{});
    // The whole page shows within the property page's scroll area at its opening size.
    EXPECT_LE(p->Width(), page->pbScrollContainer->Width());
    EXPECT_LE(p->Height(), page->pbScrollContainer->Height());
}

TEST_F(DQ310OptionsPageTest, EachKindOfControlOnBothRoutes) {
    FDQ310Options* p = Open();
    ASSERT_TRUE(p);
    // A check box.
    ASSERT_FALSE(p->PhoneAutoAnswer->Value());
    QTest::mouseClick(p->PhoneAutoAnswer->check(), Qt::LeftButton);
    Run();
    EXPECT_EQ(Text(doc, "AutoAnswer"), "True");
    EXPECT_EQ(phone->Get("AA"), "1");
    EXPECT_EQ(FromDevice("AA0"), std::vector<std::string>{});
    EXPECT_FALSE(p->PhoneAutoAnswer->Value());

    // The suppression switch, enabled by noise suppression.
    Store(doc).SetDeviceValue("NoiseSuppression", vb::Variant(true));
    QApplication::processEvents();
    ASSERT_TRUE(p->PhoneSuppressionType->Enabled());
    // End selects 6 and Home selects 10. Document and device both hold the value of the position,
    // not its index.
    const struct {
        Qt::Key Key;
        std::string Value;
    } positions[] = {{Qt::Key_End, "6"}, {Qt::Key_Home, "10"}};
    for (const auto& c : positions) {
        SCOPED_TRACE(c.Value);
        p->PhoneSuppressionType->Slider()->setFocus();
        QTest::keyClick(p->PhoneSuppressionType->Slider(), c.Key);
        Run();
        EXPECT_EQ(Text(doc, "NoiseSuppressionLevel"), c.Value);
        EXPECT_EQ(phone->Get("NSL"), c.Value);
    }
    EXPECT_EQ(FromDevice("NSL6"), std::vector<std::string>{});
    EXPECT_EQ(vb::CStr(p->PhoneSuppressionType->Value()), "6");

    // A fader: every step reaches the document while it moves, the release commits the last value.
    KIRVVolume* fader = p->PhoneOutputGain;
    QWidget* slider = fader->Slider();
    const QPoint from = slider->rect().center();
    QTest::mousePress(slider, Qt::LeftButton, {}, from);
    for (int dy : {10, 20, 30}) {
        // Qt reports a drag as a move with no changed button and the left one held, so the event
        // is built by hand with NoButton and LeftButton in those two places. The three moves go
        // 10, 20 and 30 pixels down from the centre.
        QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(0, dy)), slider->mapToGlobal(QPointF(from + QPoint(0, dy))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(slider, &move);
    }
    QTest::mouseRelease(slider, Qt::LeftButton, {}, from + QPoint(0, 30));
    Run();
    // The value depends on how pixels map to the scale, so it is read from the fader. It only has
    // to differ from 0, the top of this fader's range, and to agree in document and device.
    const int last = fader->Value();
    EXPECT_NE(last, 0);
    EXPECT_EQ(Text(doc, "PhoneOutputGain"), std::to_string(last));
    EXPECT_EQ(phone->Get("GAINP"), std::to_string(last));
    // The sign follows the word directly: GAINP-40 is the word GAINP with the value -40.
    EXPECT_EQ(FromDevice("GAINP-40"), std::vector<std::string>{});
    EXPECT_EQ(fader->Value(), -40);

    // The online lamp: off takes the device offline and frees the ID box; the device's own state moves it back.
    ASSERT_TRUE(p->Online->Value());
    EXPECT_FALSE(p->Address->Enabled());
    QTest::mouseClick(p->Online->cmdButton(), Qt::LeftButton);
    Run();
    // Read from the document as well as from the widgets, since a lamp that only changed its look
    // would leave the attribute true. The ID box hangs on the Offline attribute, so it shows
    // whether that one follows Online.
    EXPECT_FALSE(vb::CBool(Store(doc).GetValue("Online")));
    EXPECT_TRUE(p->Address->Enabled());
    Store(doc).SetControlValue("Online", vb::Variant(true));
    Run();
    EXPECT_TRUE(p->Online->Value());
    EXPECT_FALSE(p->Address->Enabled());
}

TEST_F(DQ310OptionsPageTest, TheIDBoxTakesOnlyZeroToThirtyOneInFewerThanFiveCharacters) {
    FDQ310Options* p = Open();
    ASSERT_TRUE(p);
    // The box is enabled only while the document is offline, so the test goes offline before it
    // types.
    Store(doc).SetControlValue("Online", vb::Variant(false));
    Run();
    ASSERT_TRUE(p->Address->Enabled());
    // A Kept of 5 means refused. 0031 has four characters and is taken as 31; 00031 has the same
    // value but five characters and is refused. 32 and -1 lie just outside the range.
    const struct {
        std::string Typed, Kept;
    } cases[] = {{"7", "7"}, {"50", "5"}, {"31", "31"}, {"32", "5"}, {"-1", "5"},
                 {"0031", "31"}, {"00031", "5"}, {"ab", "5"}, {"0", "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        // Stores 5 again before each entry. No case types a 5 on its own, so finding 5 afterwards
        // can only mean that the entry was turned down.
        Store(doc).SetControlValue("NumericalAddress", vb::Variant(std::int16_t(5)));
        p->Address->setFocus();
        p->Address->SetText(c.Typed);
        // Delivers what the change has queued before the box's own text is compared; a refused
        // entry must vanish from the box as well as from the document.
        QApplication::processEvents();
        EXPECT_EQ(Text(doc, "NumericalAddress"), c.Kept);
        EXPECT_EQ(p->Address->Text(), c.Kept);
    }
    // Typed key by key: "5" commits at once, the further "0" makes 50, which brings the stored 5 back.
    Store(doc).SetControlValue("NumericalAddress", vb::Variant(std::int16_t(3)));
    p->Address->setFocus();
    // The first key has to replace the 3. Added to it, the 5 would make 35 or 53, both out of
    // range.
    p->Address->lineEdit()->selectAll();
    QTest::keyClick(p->Address->lineEdit(), Qt::Key_5);
    EXPECT_EQ(Text(doc, "NumericalAddress"), "5");
    QTest::keyClick(p->Address->lineEdit(), Qt::Key_0);
    QApplication::processEvents();
    EXPECT_EQ(Text(doc, "NumericalAddress"), "5");
    EXPECT_EQ(p->Address->Text(), "5");
    // A pick from the list commits as well.
    p->Address->SetListIndex(12);
    QApplication::processEvents();
    EXPECT_EQ(Text(doc, "NumericalAddress"), "12");
    EXPECT_EQ(dynamic_cast<IDevice&>(*doc).Address(), "A12");
}

TEST_F(DQ310OptionsPageTest, TheEchoCancellerAndNoiseSuppressionEnableTheirDependants) {
    FDQ310Options* p = Open();
    ASSERT_TRUE(p);
    // The first pass fixes the starting state, the second switches on and the third off again.
    // Ending on false also lets the click below turn the echo canceller on.
    for (bool on : {false, true, false}) {
        SCOPED_TRACE(on);
        // Both attributes change together here; which one governs which control is fixed by the
        // Enabled rows of the binding test.
        Store(doc).SetDeviceValue("LineEchoCancel", vb::Variant(on));
        Store(doc).SetDeviceValue("NoiseSuppression", vb::Variant(on));
        QApplication::processEvents();
        EXPECT_EQ(p->PhoneNonProcess->Enabled(), on);
        EXPECT_EQ(p->PhoneSuppressionType->Enabled(), on);
    }
    // By the user's own click, through the device.
    QTest::mouseClick(p->PhoneLEchoCanc->check(), Qt::LeftButton);
    Run();
    EXPECT_EQ(phone->Get("LEC"), "1");
    EXPECT_TRUE(p->PhoneNonProcess->Enabled());
}

TEST_F(DQ310OptionsPageTest, SaveAndRestoreAskFirstAndOfflineSayWhyAndSendNothing) {
    FDQ310Options* p = Open();
    ASSERT_TRUE(p);
    const struct {
        platform::CommandButton* Button;
        std::string Question, Word;
    } cases[] = {{p->PhoneSave, "Are you sure you want to commit these settings?", "SAVENV"},
                 {p->PhoneRestore, "Are you sure you want to restore previous settings?", "RESTNV"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Word);
        // The answer No comes first: the question is asked, yet no word may leave.
        Prompter().ExpectMsgBox(c.Question, platform::vbNo);
        QTest::mouseClick(c.Button, Qt::LeftButton);
        Run();
        EXPECT_EQ(SentWords(), std::vector<std::string>{});
        std::string title;
        // The second click is answered Yes by a handler, because the title has to be recorded too.
        // It is "Save Settings" for both buttons, restore included.
        Prompter().OnMsgBox([&title](const PromptRecord& r) {
            title = r.Title;
            return static_cast<int>(platform::vbYes);
        });
        QTest::mouseClick(c.Button, Qt::LeftButton);
        Run();
        EXPECT_EQ(title, "Save Settings");
        const auto sent = SentWords();
        // Looks for the word among those sent and does not demand that it be alone, so further
        // words may go out with it.
        EXPECT_NE(std::find(sent.begin(), sent.end(), c.Word), sent.end());
    }
    Store(doc).SetControlValue("Online", vb::Variant(false));
    Run();
    SentWords();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Word);
        // Offline the same buttons bring a message instead of the question. The expectation names
        // only a part of its text.
        Prompter().ExpectMsgBox("offline", platform::vbOK);
        QTest::mouseClick(c.Button, Qt::LeftButton);
        Run();
        EXPECT_EQ(SentWords(), std::vector<std::string>{});
    }
    // Zero pending means that each prepared answer was used, so no expected message failed to
    // appear.
    EXPECT_EQ(Prompter().PendingCount(), 0);
}

} // namespace
} // namespace mwtest
