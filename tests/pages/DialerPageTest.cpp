// The Dialer page on a real DQ5746 online against the simulator: each key dials at once and shows in the
// readout, typed keys press their keys, the hook switch works the line both ways, Redial dials the last
// number as one command; offline the keys still show.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "PageFixture.h"
#include "controls/KIRVPictureButton.h"
#include "pages/FDQ57xxDialer.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/StdPicture.h"
#include "platform/ui/TextBox.h"

namespace mwtest {
namespace {

class DialerPageTest : public PageFixture {
protected:
    FDQ57xxDialer* Open() {
        doc = AddDevice("CDQ5746", devsim::Model::DQ5746, "B03");
        page = ClickNode("DQ5746:03");
        if (!page) return nullptr;
        Run();
        page->Show("Dialer");
        QApplication::processEvents();
        Run();
        bridge->TakeSent();
        return dynamic_cast<FDQ57xxDialer*>(page->View());
    }
    std::vector<std::string> Sent() { return bridge->TakeSent(); }

    DocumentRef doc;
    FDQ57xxPropertyPage* page = nullptr;
};

TEST_F(DialerPageTest, EachKeyDialsOnceAndShows) {
    FDQ57xxDialer* p = Open();
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->DialerFlash->Enabled());
    EXPECT_FALSE(p->DialerRedial->Enabled());
    EXPECT_TRUE(p->DialerPhone->Value()) << "on hook";
    ASSERT_TRUE(p->Keypad(5).Picture());
    EXPECT_FALSE(p->Keypad(5).Picture()->IsEmpty());
    std::string shown;
    for (int index = 0; index <= 11; ++index) {
        const std::string key = index < 10 ? std::to_string(index) : (index == 10 ? "*" : "#");
        SCOPED_TRACE(key);
        QTest::mouseClick(&p->Keypad(index), Qt::LeftButton);
        shown += key;
        EXPECT_EQ(Sent(), std::vector<std::string>{"B03DIAL" + key});
        Run();
        EXPECT_EQ(p->DialerReadout->Text(), shown);
    }
    SaveScreenshot(*p, "page-DQ5746-Dialer.png");
}

TEST_F(DialerPageTest, TypedKeysPressTheirKeys) {
    FDQ57xxDialer* p = Open();
    ASSERT_TRUE(p);
    struct Target {
        const char* Name;
        QWidget* Widget;
    };
    for (const Target& t : std::vector<Target>{{"readout", &p->DialerReadout->Editor()},
                                               {"key", &p->Keypad(2)},
                                               {"flash", p->DialerFlash},
                                               {"redial", p->DialerRedial}}) {
        SCOPED_TRACE(t.Name);
        // Flash and Redial take the focus only while enabled.
        p->DialerFlash->SetEnabled(true);
        p->DialerRedial->SetEnabled(true);
        const std::string before = p->DialerReadout->Text();
        t.Widget->setFocus();
        QApplication::processEvents();
        QTest::keyClick(t.Widget, Qt::Key_5);
        EXPECT_EQ(Sent(), std::vector<std::string>{"B03DIAL5"});
        EXPECT_EQ(p->DialerReadout->Text(), before + "5");
        QTest::keyClick(t.Widget, Qt::Key_A);
        EXPECT_EQ(Sent(), std::vector<std::string>{});
        EXPECT_EQ(p->DialerReadout->Text(), before + "5");
        Run();
    }
}

TEST_F(DialerPageTest, TheHookSwitchFlashAndRedial) {
    FDQ57xxDialer* p = Open();
    ASSERT_TRUE(p);
    // Off hook: the line opens on the device and Flash works.
    QTest::mouseClick(p->DialerPhone->cmdButton(), Qt::LeftButton);
    EXPECT_EQ(Sent(), std::vector<std::string>{"B03PHONE1"});
    Run();
    EXPECT_EQ(simDevice->Get("PHONE"), "1");
    EXPECT_TRUE(p->DialerFlash->Enabled());
    EXPECT_FALSE(p->DialerRedial->Enabled());
    SaveScreenshot(*p, "page-DQ5746-Dialer-OffHook.png");
    QTest::mouseClick(p->DialerFlash, Qt::LeftButton);
    EXPECT_EQ(Sent(), std::vector<std::string>{"B03FLASH"});
    for (int k : {5, 5, 5, 1, 2}) QTest::mouseClick(&p->Keypad(k), Qt::LeftButton);
    Run();
    Sent();
    // On hook with digits: they are kept for Redial; the readout empties, Flash goes.
    QTest::mouseClick(p->DialerPhone->cmdButton(), Qt::LeftButton);
    EXPECT_EQ(Sent(), std::vector<std::string>{"B03PHONE0"});
    Run();
    EXPECT_EQ(p->DialerReadout->Text(), "");
    EXPECT_EQ(p->LastNumber(), "55512");
    EXPECT_FALSE(p->DialerFlash->Enabled());
    EXPECT_TRUE(p->DialerRedial->Enabled());
    // Off and on again with nothing dialled: the last number stays.
    QTest::mouseClick(p->DialerPhone->cmdButton(), Qt::LeftButton);
    QTest::mouseClick(p->DialerPhone->cmdButton(), Qt::LeftButton);
    Run();
    Sent();
    EXPECT_EQ(p->LastNumber(), "55512");
    // Redial: the whole number as one command, shown in the readout.
    QTest::mouseClick(p->DialerRedial, Qt::LeftButton);
    EXPECT_EQ(Sent(), std::vector<std::string>{"B03DIAL55512"});
    EXPECT_EQ(p->DialerReadout->Text(), "55512");
    Run();

    // The line taken off hook on the device: the switch follows and runs the hook change, sending nothing.
    Sent();
    simDevice->Set("PHONE", "1");
    dynamic_cast<IDQ57xx&>(*doc).QueryAttribute("Phone", false);
    Run();
    EXPECT_FALSE(p->DialerPhone->Value());
    EXPECT_TRUE(p->DialerFlash->Enabled());
    auto sent = Sent();
    EXPECT_EQ(sent.size(), 1u) << testing::PrintToString(sent);  // the query alone
    simDevice->Set("PHONE", "0");
    dynamic_cast<IDQ57xx&>(*doc).QueryAttribute("Phone", false);
    Run();
    EXPECT_TRUE(p->DialerPhone->Value());
    EXPECT_EQ(p->DialerReadout->Text(), "");
    EXPECT_EQ(p->LastNumber(), "55512") << "the readout held the redial";
    EXPECT_FALSE(p->DialerFlash->Enabled());
    sent = Sent();
    EXPECT_EQ(sent.size(), 1u) << testing::PrintToString(sent);
}

TEST_F(DialerPageTest, OfflineTheKeysStillShow) {
    FDQ57xxDialer* p = Open();
    ASSERT_TRUE(p);
    Store(doc).SetControlValue("Online", vb::Variant(false));
    Run();
    Sent();
    for (int k : {1, 2}) QTest::mouseClick(&p->Keypad(k), Qt::LeftButton);
    Run();
    EXPECT_EQ(p->DialerReadout->Text(), "12");
    EXPECT_EQ(Sent(), std::vector<std::string>{});
}

} // namespace
} // namespace mwtest
