// The DQ310's "Dialer" tab on a document online against the simulator: keys clicked and typed, the hook and
// its steps, Flash and Redial, the four lamps on both routes, and the line's own events.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "OlderPageFixture.h"
#include "controls/KIRVButton.h"
#include "controls/KIRVPictureButton.h"
#include "platform/ui/CommandButton.h"
#include "models/pages/FDQ310Dialer.h"
#include "platform/instruments/iSwitchLedX.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/StdPicture.h"
#include "platform/ui/TextBox.h"

namespace mwtest {
namespace {

// Drives the Dialer page with real mouse and key events and with lines played by the simulated
// phone, then compares the words that went out. Both helpers drain SentWords, act, Run, and return
// what was sent since, so an expectation sees the traffic of one step alone. Open fills doc and
// page, so a test calls it before the helpers.
class DQ310DialerPageTest : public OlderPageFixture {
protected:
    // Gives null when the tree node is not found or the view has another type, hence the ASSERT
    // after the call. The last two calls drop the words that opening the page produced.
    FDQ310Dialer* Open() {
        doc = AddOlder(OlderPageModels().front());
        page = ClickOlderNode("DQ310:08");
        if (!page) return nullptr;
        Run();
        SentWords();
        return dynamic_cast<FDQ310Dialer*>(page->View());
    }
    std::vector<std::string> Click(QWidget* w) {
        SentWords();
        QTest::mouseClick(w, Qt::LeftButton);
        Run();
        return SentWords();
    }
    std::vector<std::string> FromDevice(const std::string& line) {
        SentWords();
        phone->Play(line);
        Run();
        return SentWords();
    }
    using Words = std::vector<std::string>;

    DocumentRef doc;
    FOlderModelPropertyPage* page = nullptr;
};

TEST_F(DQ310DialerPageTest, KeysClickedAndTypedDialOneCharacterEach) {
    FDQ310Dialer* p = Open();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->SubViewName(), "Dialer");
    // Every key shows its picture at its own size, and so does the hook button.
    for (int i = 0; i <= 11; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(p->Keypad(i).Picture());
        EXPECT_FALSE(p->Keypad(i).Picture()->IsEmpty());
        EXPECT_FALSE(p->Keypad(i).grab().isNull());
    }
    ASSERT_TRUE(p->DialerPhone->UpPicture());
    ASSERT_TRUE(p->DialerPhone->DownPicture());
    EXPECT_FALSE(p->DialerPhone->UpPicture()->IsEmpty());
    EXPECT_FALSE(p->DialerPhone->DownPicture()->IsEmpty());

    EXPECT_EQ(Click(&p->Keypad(1)), Words{"DIAL1"});
    EXPECT_EQ(Click(&p->Keypad(2)), Words{"DIAL2"});
    // The typed 3 must show once in the readout: "123" proves that the editor does not add the
    // character beside the dialling code.
    p->DialerReadout->SetFocus();
    QTest::keyClick(&p->DialerReadout->Editor(), '3');
    Run();
    EXPECT_EQ(SentWords(), Words{"DIAL3"});
    EXPECT_EQ(p->DialerReadout->Text(), "123");
    EXPECT_EQ(phone->Dialled(), (Words{"1", "2", "3"}));
    // Indices 10 and 11 are the star and the hash; the digits tested here use their own value as
    // index.
    EXPECT_EQ(Click(&p->Keypad(10)), Words{"DIAL*"});
    EXPECT_EQ(Click(&p->Keypad(11)), Words{"DIAL#"});
    // Characters that cannot be dialled are swallowed: no word goes out and the readout still ends
    // as 123*#.
    for (char typed : {'a', 'Z', ' '}) {
        QTest::keyClick(&p->DialerReadout->Editor(), typed);
        Run();
        EXPECT_EQ(SentWords(), Words{}) << typed;
    }
    EXPECT_EQ(p->DialerReadout->Text(), "123*#");
    SaveScreenshot(*page, "FDQ310PropertyPage2-Dialer.png");
    const std::vector<std::string> problems = OlderLayoutProblems(*p);
    EXPECT_EQ(problems, std::vector<std::string>{});
}

TEST_F(DQ310DialerPageTest, TheHookFlashAndRedial) {
    FDQ310Dialer* p = Open();
    ASSERT_TRUE(p);
    // A true Value means on hook, the reverse of the digit sent: the click that sends PHONE1
    // leaves Value false.
    ASSERT_TRUE(p->DialerPhone->Value());
    EXPECT_FALSE(p->DialerRedial->Enabled());
    EXPECT_FALSE(p->DialerFlash->Enabled());

    EXPECT_EQ(Click(p->DialerPhone->cmdButton()), Words{"PHONE1"});
    EXPECT_FALSE(p->DialerPhone->Value());
    EXPECT_TRUE(p->DialerFlash->Enabled());
    EXPECT_EQ(Click(p->DialerFlash), Words{"FLASH"});
    EXPECT_EQ(phone->Flashes(), 1);
    for (int key : {1, 2, 3}) Click(&p->Keypad(key));
    EXPECT_EQ(p->DialerReadout->Text(), "123");

    // On hook: the number is kept, the readout clears and Redial may run.
    EXPECT_EQ(Click(p->DialerPhone->cmdButton()), Words{"PHONE0"});
    EXPECT_EQ(p->LastNumber(), "123");
    EXPECT_EQ(p->DialerReadout->Text(), "");
    EXPECT_TRUE(p->DialerRedial->Enabled());
    EXPECT_FALSE(p->DialerFlash->Enabled());
    // On and off hook again with nothing dialled keeps it.
    Click(p->DialerPhone->cmdButton());
    Click(p->DialerPhone->cmdButton());
    EXPECT_EQ(p->LastNumber(), "123");
    // Redial works from on hook and sends the whole number as one word, not as DIAL1, DIAL2 and
    // DIAL3.
    EXPECT_EQ(Click(p->DialerRedial), Words{"DIAL123"});
    EXPECT_EQ(p->DialerReadout->Text(), "123");

    // The far end hangs up: the hook button moves and its steps run, and nothing goes back.
    Click(p->DialerPhone->cmdButton());
    Click(&p->Keypad(9));
    SentWords();
    phone->FarEndHangUp();
    Run();
    EXPECT_EQ(SentWords(), Words{});
    EXPECT_TRUE(p->DialerPhone->Value());
    EXPECT_EQ(p->DialerReadout->Text(), "");
    EXPECT_EQ(p->LastNumber(), "1239");
    EXPECT_FALSE(p->DialerFlash->Enabled());

    // Another tab and back: a new page without a last number.
    ClickTab(*page, "Options");
    ClickTab(*page, "Dialer");
    // The tab switch replaced the view, so the pointer is fetched again instead of using p.
    auto* fresh = dynamic_cast<FDQ310Dialer*>(page->View());
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->LastNumber(), "");
    EXPECT_FALSE(fresh->DialerRedial->Enabled());
}

TEST_F(DQ310DialerPageTest, TheLampsOnBothRoutesAndTheLinesEventsLeaveThePageAlone) {
    FDQ310Dialer* p = Open();
    ASSERT_TRUE(p);
    const struct {
        KIRVButton* Lamp;
        std::string Word;
    } lamps[] = {{p->DialerPrivacy, "PRIVACY"}, {p->DialerRemote, "REMCON"}, {p->CallProgress, "CALLP"},
                 {p->CallerID, "CID"}};
    for (const auto& c : lamps) {
        SCOPED_TRACE(c.Word);
        // The starting state is read, not assumed. A lamp that is off sends PRIVACY1 and lights;
        // the device's PRIVACY0 then puts it out with no word in return.
        const bool before = c.Lamp->Value();
        EXPECT_EQ(Click(c.Lamp->cmdButton()), Words{c.Word + (before ? "0" : "1")});
        EXPECT_EQ(c.Lamp->Value(), !before);
        EXPECT_EQ(phone->Get(c.Word), before ? "0" : "1");
        EXPECT_EQ(FromDevice(c.Word + (before ? "1" : "0")), Words{});
        EXPECT_EQ(c.Lamp->Value(), before);
    }
    // Puts a digit in the readout, so that an event that cleared or extended it would show.
    Click(&p->Keypad(4));
    const std::string readout = p->DialerReadout->Text();
    phone->CallerId("0930", "FRONT DESK", "5551234");
    phone->Play("RING!");
    phone->Dtmf('5');
    Run();
    EXPECT_EQ(SentWords(), Words{});
    EXPECT_EQ(p->DialerReadout->Text(), readout);
    // Compared as ISubView pointers, the type View gives; an equal pointer means that no event
    // replaced the page.
    EXPECT_EQ(page->View(), static_cast<ISubView*>(p));
}

} // namespace
} // namespace mwtest
