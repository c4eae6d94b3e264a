// The speed and flow control on the Options page over a real serial line: the project's autoscan through
// the serial transport on a pty where two simulated DQ5790s answer (F03 and F05), their model documents in a
// real chain, and the Options page on a view of its own. The simulator runs from the virtual clock's pumps,
// so the transport's waits move virtual time and the devices answer within them as on a cable.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "app/CApplication.h"
#include "comm/CRS232Transport.h"
#include "comm/IDevice.h"
#include "comm/RegisterCommClasses.h"
#include "controls/KIRVSwitchSlider.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/IView.h"
#include "models/RegisterModelClasses.h"
#include "pages/FDQ57xxOptions.h"
#include "platform/instruments/iSwitchSliderX.h"
#include "platform/system/Clock.h"
#include "platform/system/Prompts.h"
#include "platform/system/VirtualClock.h"
#include "platform/system/Settings.h"
#include "platform/ui/ComboBox.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/CWorkspace.h"
#include "project/ChainTables.h"
#include "project/RegisterProjectClasses.h"
#include "PtyChainFixture.h"
#include "framework/MDebug.h"
#include "pages/FPassword.h"
#include "platform/runtime/Paths.h"
#include "platform/ui/CommandButton.h"
#include "support/FileText.h"
#include "support/TempFolders.h"
#include "support/ProcessRunner.h"
#include "support/ScriptedPrompter.h"
#include "tools/devsim/FailurePlan.h"
#include "tools/devsim/PtyServer.h"
#include "tools/devsim/SimChain.h"

namespace mwtest {
namespace {

class OptionsSpeedTest : public PtyChainFixture {
protected:
    void AddSimDevices() override {
        sim.Add(devsim::Model::DQ5790, 3, "2.5.0");
        sim.Add(devsim::Model::DQ5790, 5, "2.5.0");
    }
    void SetUp() override {
        PtyChainFixture::SetUp();
        ASSERT_EQ(chain->RealDeviceCount(), 2);
        mWaiting = decltype(mWaiting)(app->DataChanged, [this](const std::string& name, const vb::Variant& value,
                                                               const IAttributeStore::AttributeRef&) {
            if (name == "WaitingForAck") waiting.push_back({vb::CBool(value), Lines().size()});
        });
    }
    void TearDown() override {
        mWaiting.Reset();
        PtyChainFixture::TearDown();
    }
    FDQ57xxOptions* Open(const std::string& address) { return page = ShowPage<FDQ57xxOptions>(address); }
    void ChooseRate(const std::string& rate) {
        page->cbBaudSetting->setFocus();
        QApplication::processEvents();
        const int from = page->cbBaudSetting->ListIndex();
        int to = from;
        for (int i = 0; i < page->cbBaudSetting->ListCount(); ++i)
            if (page->cbBaudSetting->List(i) == rate) to = i;
        // One choice, as a pick from the list makes it.
        if (to == page->cbBaudSetting->ListCount() - 1) QTest::keyClick(page->cbBaudSetting, Qt::Key_End);
        else if (to == 0) QTest::keyClick(page->cbBaudSetting, Qt::Key_Home);
        else if (to != from) QTest::keyClick(page->cbBaudSetting, to > from ? Qt::Key_Down : Qt::Key_Up);
        Settle();
    }
    // The waiting lamp was lit when the transport began the change: inside its blocking call, before the
    // device heard the change's first line. (The device's own answers may put it out before the call ends.)
    bool LitAt(const std::string& firstLine) const {
        const auto all = Lines();
        std::size_t f = all.size();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i] == firstLine) f = i;
        if (f == all.size()) return false;
        bool lit = false;
        for (const Waiting& w : waiting)
            if (w.LinesBefore <= f) lit = w.On;
        return lit;
    }
    std::string Text(const std::string& key) { return PtyChainFixture::Text(doc, key); }
    std::string PortRate() {
        const std::string s = transport->Settings();
        return s.substr(0, s.find(','));
    }
    std::string AttachedAddress() { return "F0" + vb::CStr(transport->GetValue("AttachedDeviceID")); }
    std::string OtherAddress() { return AttachedAddress() == "F03" ? "F05" : "F03"; }

    struct Waiting {
        bool On;
        std::size_t LinesBefore;
    };
    FDQ57xxOptions* page = nullptr;
    std::vector<Waiting> waiting;

private:
    vb::Event<const std::string&, const vb::Variant&, const IAttributeStore::AttributeRef&>::Scoped mWaiting;
};

TEST_F(OptionsSpeedTest, AnotherDeviceOfTheChainTakesAnOrdinaryChange) {
    const std::string other = OtherAddress();
    ASSERT_TRUE(Open(other));
    EXPECT_FALSE(page->AttachedDevice());
    ChooseRate("38400");
    EXPECT_EQ(Text("BaudSetting"), "38400");
    EXPECT_EQ(NewLines(), std::vector<std::string>{other + "BAUD38400"});
    EXPECT_EQ(PortRate(), "9600");
}

// A page loaded while its device is offline takes every change as an ordinary setting until it is loaded
// again: the attribute changes, the port stays, and the offline device hears nothing.
TEST_F(OptionsSpeedTest, APageLoadedOfflineMakesOrdinaryChanges) {
    const std::string attached = AttachedAddress();
    Device(attached)->AttributeStore()->SetControlValue("Online", vb::Variant(false));
    Settle();
    ASSERT_TRUE(Open(attached));
    EXPECT_FALSE(page->AttachedDevice());
    ChooseRate("38400");
    EXPECT_EQ(Text("BaudSetting"), "38400");
    EXPECT_EQ(PortRate(), "9600");
    EXPECT_EQ(NewLines(), std::vector<std::string>{});
}

TEST_F(OptionsSpeedTest, TheAttachedDeviceAndThePortMoveTogether) {
    const std::string attached = AttachedAddress();
    ASSERT_TRUE(Open(attached));
    EXPECT_TRUE(page->AttachedDevice());
    ChooseRate("38400");
    EXPECT_EQ(NewLines(), (std::vector<std::string>{attached + "FLOW0", attached + "BAUD38400", attached + "PING"}));
    EXPECT_EQ(PortRate(), "38400");
    EXPECT_EQ(page->cbBaudSetting->Text(), "38400");
    // The device's value now: a later synchronise does not switch device and port back.
    EXPECT_EQ(Text("BaudSetting"), "38400");
    // The lamp was lit while the transport worked, and is dark after.
    EXPECT_TRUE(LitAt(attached + "FLOW0"));
    EXPECT_FALSE(vb::CBool(app->GetValue("WaitingForAck")));

    // The flow switch: RTS/CTS on the port.
    waiting.clear();
    page->ssFlowControl->Slider()->setFocus();
    QTest::keyClick(page->ssFlowControl->Slider(), Qt::Key_End);
    Settle();
    EXPECT_EQ(NewLines(), (std::vector<std::string>{attached + "FLOW1", attached + "BAUD38400", attached + "PING"}));
    EXPECT_EQ(transport->Handshaking(), 2);
    EXPECT_EQ(Text("FlowSetting"), "1");
    EXPECT_TRUE(LitAt(attached + "FLOW1"));
    EXPECT_FALSE(vb::CBool(app->GetValue("WaitingForAck")));

    // The line's own tool agrees, once the port lets go of it.
    transport->SetPortOpen(false);
    const auto stty = RunProcess("stty", {"-a", "-F", server->Path()}, mwtest::kProcessLimitMs);
    EXPECT_NE(stty.Output.find("speed 38400 baud"), std::string::npos) << stty.Output;
}

TEST_F(OptionsSpeedTest, NoAnswerAtTheNewSpeedPutsEverythingBack) {
    const std::string attached = AttachedAddress();
    ASSERT_TRUE(Open(attached));
    server->Link().Failures().Add(devsim::FailurePlan::ForLine(attached + "PING", devsim::Failure::NoAnswer));
    Prompter().ExpectMsgBox("Could not establish the new baud rate setting on the device.\r\rPlease check the RS232 "
                            "connection to the device and try again.",
                            platform::vbOK);
    ChooseRate("38400");
    Prompter().VerifyAndReset();
    EXPECT_EQ(page->cbBaudSetting->Text(), "9600");
    EXPECT_EQ(Text("BaudSetting"), "9600");
    EXPECT_EQ(PortRate(), "9600");
    EXPECT_FALSE(vb::CBool(app->GetValue("WaitingForAck")));

    server->Link().Failures().Add(devsim::FailurePlan::ForLine(attached + "PING", devsim::Failure::NoAnswer));
    Prompter().ExpectMsgBox("Could not establish the new flow control setting on the device.", platform::vbOK);
    page->ssFlowControl->Slider()->setFocus();
    QTest::keyClick(page->ssFlowControl->Slider(), Qt::Key_End);
    Settle();
    Prompter().VerifyAndReset();
    EXPECT_EQ(vb::CStr(page->ssFlowControl->Value()), "0");
    EXPECT_EQ(Text("FlowSetting"), "0");
    EXPECT_EQ(transport->Handshaking(), 0);
    // Leaving the switch that was put back commits nothing.
    NewLines();
    page->cbBaudSetting->setFocus();
    Settle();
    EXPECT_EQ(NewLines(), std::vector<std::string>{});
}

TEST_F(OptionsSpeedTest, AGarbledAnswerAtTheNewSpeedKeepsIt) {
    const std::string attached = AttachedAddress();
    ASSERT_TRUE(Open(attached));
    auto wrong = devsim::FailurePlan::ForLine(attached + "PING", devsim::Failure::ChangeByte, 4);
    wrong.Byte = 'X';
    server->Link().Failures().Add(wrong);
    ChooseRate("38400");
    // No message: the port and the device run at the new speed.
    EXPECT_EQ(PortRate(), "38400");
    EXPECT_EQ(page->cbBaudSetting->Text(), "38400");
    EXPECT_EQ(Text("BaudSetting"), "38400");
}

TEST_F(OptionsSpeedTest, AReportedSpeedMovesTheListOnly) {
    const std::string attached = AttachedAddress();
    ASSERT_TRUE(Open(attached));
    doc->AttributeStore()->SetDeviceValue("BaudSetting", vb::Variant(std::string("19200")));
    Settle();
    EXPECT_EQ(page->cbBaudSetting->Text(), "19200");
    EXPECT_EQ(NewLines(), std::vector<std::string>{});
    EXPECT_EQ(PortRate(), "9600");
    doc->AttributeStore()->SetDeviceValue("FlowSetting", vb::Variant(std::int16_t(1)));
    EXPECT_EQ(vb::CStr(page->ssFlowControl->Value()), "1");
    EXPECT_EQ(NewLines(), std::vector<std::string>{});
    EXPECT_EQ(transport->Handshaking(), 0);
}

// The front-panel password changed on the page reaches the device; with the transport's trace on, neither
// the trace log nor the device errors ever hold it.
TEST_F(OptionsSpeedTest, ANewPasswordReachesTheDeviceAndNoTraceHoldsIt) {
    const auto file = Folders().Root() / "trace.log";
    SetLogLevel(16);
    ASSERT_TRUE(OpenLogFile(vb::FromPath(file)));
    std::vector<std::string> errors;
    auto watch = vb::Event<const std::string&, const vb::Variant&, const IAttributeStore::AttributeRef&>::Scoped(
        app->DataChanged, [&errors](const std::string& name, const vb::Variant& value, const auto&) {
            if (name == "DeviceError" || name == "StatusText") errors.push_back(vb::CStr(value));
        });
    ASSERT_TRUE(Open(AttachedAddress()));
    for (platform::CommandButton* button : {page->FPChangePassword, page->NVChangePassword}) {
        platform::ScopedModalHook hook([](platform::Form& form) {
            auto& box = dynamic_cast<FChangePassword&>(form);
            for (int i : {0, 1}) box.tbPassword(i).SetText("s3cret");
            box.cmdOk->Click();
        });
        button->Click();
        Settle();
    }
    EXPECT_EQ(Text("FrontPassword"), "s3cret");
    EXPECT_EQ(Text("NVPassword"), "s3cret");
    const auto sent = Lines();
    EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [](const std::string& l) { return l.find("FPPSWD") != std::string::npos; }));
    EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [](const std::string& l) { return l.find("NVPSWD") != std::string::npos; }));
    SetLogLevel(1);
    CloseLogFile();
    SetLogLevel(0);
    const std::string trace = ReadWholeFile(file);
    EXPECT_NE(trace.find("PSWD"), std::string::npos) << "the trace shows the lines";
    EXPECT_EQ(trace.find("s3cret"), std::string::npos) << trace;
    for (const std::string& e : errors) EXPECT_EQ(e.find("s3cret"), std::string::npos) << e;
}

// Answers the bridge warnings as told; the transport's own "Communications Problem" (this TCP/IP transport
// reaches no device, so what the device base sends through it is never answered) with Ignore.
class OptionsTcpPrompter : public platform::Prompter {
public:
    int MsgBox(const std::string& prompt, int style, const std::string& title) override {
        if (title == "Communications Problem") return platform::vbIgnore;
        shown.push_back({title, prompt, style});
        return answer;
    }
    bool InputBox(const std::string&, const std::string&, const std::string&, std::string&) override { return false; }
    bool ShowOpen(platform::FileDialog&) override { return false; }
    bool ShowSave(platform::FileDialog&) override { return false; }
    struct Box {
        std::string Title, Text;
        int Style;
    };
    std::vector<Box> shown;
    int answer = platform::vbNo;
};

// The attached device reached over TCP/IP (the chain moved to a TCP/IP transport of the same session, whose
// device check found it): the user is warned first, with No preselected; No puts the list back and changes
// nothing, Yes makes an ordinary change.
TEST_F(OptionsSpeedTest, OverTcpIpTheChangeIsAskedAboutFirst) {
    auto telnet = factory->CreateDocument("10.0.0.9:10001", "CTelnetTransport", local);
    ASSERT_TRUE(telnet);
    auto* tcp = dynamic_cast<ITransport*>(telnet.get());
    ASSERT_TRUE(tcp);
    const std::string attached = AttachedAddress();
    telnet->AttributeStore()->SetControlValue("AttachedDeviceID", vb::Variant(vb::CInt(vb::Variant(attached.substr(1)))));
    chain->SetTransport(tcp->Name());
    ASSERT_EQ(chain->TransportObject().get(), tcp);
    ASSERT_TRUE(Open(attached));
    EXPECT_TRUE(page->AttachedDevice());
    auto prompter = std::make_shared<OptionsTcpPrompter>();
    auto previous = platform::SetPrompter(prompter);
    struct Case {
        bool Flow;
        int Answer;
        std::string Title;
    };
    for (const Case& c : std::vector<Case>{{false, platform::vbNo, "Baud Rate Change - Warning"},
                                           {true, platform::vbNo, "Flow Control Change - Warning"},
                                           {false, platform::vbYes, "Baud Rate Change - Warning"},
                                           {true, platform::vbYes, "Flow Control Change - Warning"}}) {
        SCOPED_TRACE(c.Title + (c.Answer == platform::vbYes ? " Yes" : " No"));
        prompter->shown.clear();
        prompter->answer = c.Answer;
        if (c.Flow) {
            page->ssFlowControl->Slider()->setFocus();
            QTest::keyClick(page->ssFlowControl->Slider(), Qt::Key_End);
        } else {
            page->cbBaudSetting->setFocus();
            QTest::keyClick(page->cbBaudSetting, Qt::Key_End);
        }
        QApplication::processEvents();
        ASSERT_EQ(prompter->shown.size(), 1u);
        const auto& box = prompter->shown.front();
        EXPECT_EQ(box.Title, c.Title);
        EXPECT_NE(box.Text.find("RS-232-to-Ethernet bridge"), std::string::npos);
        EXPECT_EQ(box.Style & platform::kMsgBoxButtonsMask, platform::vbYesNo);
        EXPECT_EQ(box.Style & platform::kMsgBoxDefaultMask, platform::vbDefaultButton2);
        EXPECT_EQ(box.Style & platform::kMsgBoxIconMask, 0);
        const bool yes = c.Answer == platform::vbYes;
        if (c.Flow) {
            EXPECT_EQ(vb::CStr(page->ssFlowControl->Value()), yes ? "1" : "0");
            EXPECT_EQ(Text("FlowSetting"), yes ? "1" : "0");
        } else {
            EXPECT_EQ(page->cbBaudSetting->Text(), yes ? "38400" : "9600");
            EXPECT_EQ(Text("BaudSetting"), yes ? "38400" : "9600");
        }
        EXPECT_EQ(PortRate(), "9600") << "the serial port is not this chain's any more";
    }
    platform::SetPrompter(previous);
}

} // namespace
} // namespace mwtest
