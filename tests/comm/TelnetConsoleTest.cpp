// The TCP/IP console against the simulated network adapter on loopback: title and panels from host and
// port, Open Port connecting and disconnecting (and a refused port's reason), lines sent as typed, the
// notifications of its own and those it ignores, the click in the log pane, and its picture.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTest>

#include "LocalCommFixture.h"
#include "comm/CTelnetTransport.h"
#include "comm/FTelnetConsole.h"
#include "framework/CDocViewFactory.h"
#include "platform/system/Clock.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TextBox.h"
#include "tests/support/ScriptedPrompter.h"
#include "tools/devsim/SimChain.h"
#include "tools/devsim/TcpServer.h"

namespace mwtest {
namespace {

// Drives the console the way a user would, with mouse clicks and key presses, and checks the
// result on its panels, on the transport and in the line counters of a simulated server. Each test
// gets a chain with one device, a server in front of it, a transport aimed at that server's port
// and the console the transport opens as its view. The server must exist before the transport,
// which takes its port from it.
class TelnetConsole : public LocalCommFixture {
protected:
    void RegisterClasses() override {
        LocalCommFixture::RegisterClasses();
        factory->AddViewTemplate("FTelnetConsole", "TelnetConsole", "CTelnetTransport", false)->SetDefaultView(true);
        factory->RegisterViewClass<FTelnetConsole>("FTelnetConsole");
    }
    void SetUp() override {
        LocalCommFixture::SetUp();
        chain.Add(devsim::Model::DQ5790, 3);  // F03
        server = std::make_unique<devsim::TcpServer>(chain, 0, devsim::TcpMode::Serve);
        transport = MakeTelnet(server->Port());
        // A fatal failure here leaves SetUp and skips the test body, but TearDown still runs,
        // which is why it checks console for null.
        ASSERT_TRUE(transport);
        transport->ShowProperties();
        console = dynamic_cast<FTelnetConsole*>(transport->View("FTelnetConsole"));
        ASSERT_TRUE(console);
    }
    // The console goes while its transport still exists, and the server outlasts both the
    // transport reference and the base fixture's teardown.
    void TearDown() override {
        if (console) platform::Unload(*console);
        transport.reset();
        LocalCommFixture::TearDown();
        server.reset();
    }
    void Type(const std::string& text) {
        QWidget& editor = console->txtEntry->Editor();
        editor.setFocus();
        QTest::keyClicks(&editor, QString::fromStdString(text));
        QTest::keyClick(&editor, Qt::Key_Return);
    }
    // The condition never turns false, so the full time passes.
    void Wait(int ms) { platform::WaitWhile([] { return true; }, ms); }

    // Declared ahead of the server built from it: members are destroyed in reverse order, so the
    // chain outlives the server.
    devsim::SimChain chain;
    std::unique_ptr<devsim::TcpServer> server;
    std::shared_ptr<CTelnetTransport> transport;
    FTelnetConsole* console = nullptr;
};

TEST_F(TelnetConsole, ShowsHostAndPortAndConnectsWithOpenPort) {
    const std::string port = std::to_string(server->Port());
    EXPECT_EQ(console->Caption(), "TCP/IP:127.0.0.1:" + port);
    EXPECT_EQ(console->sbrStatus->Panels(2).Text(), "127.0.0.1");
    EXPECT_EQ(console->sbrStatus->Panels(3).Text(), port);
    EXPECT_EQ(console->sbrStatus->Panels(3).Key(), "ConnectTime");
    EXPECT_EQ(console->sbrStatus->Panels(3).ToolTipText(), "Connect Time");
    // isVisibleTo asks whether the control would show if the console did, so the answer doesn't
    // depend on the console being on screen.
    EXPECT_FALSE(console->cboPort->isVisibleTo(console));
    EXPECT_FALSE(console->cbApply->isVisibleTo(console));
    EXPECT_FALSE(console->cmdUpdate->isVisibleTo(console));
    EXPECT_FALSE(console->cmdPing->Enabled()) << "offline";

    QTest::mouseClick(console->cbOpen, Qt::LeftButton);
    // Checked straight after the click, so opening and device detection must both finish within
    // the click's handling. The type and ID below are those SetUp gave the chain.
    ASSERT_TRUE(transport->PortOpen());
    EXPECT_TRUE(console->cmdPing->Enabled());
    EXPECT_EQ(console->tbType->Text(), "DQ5790");
    EXPECT_EQ(console->tbID->Text(), "3");

    // Typed lines go as typed: no escape is decoded.
    Type("***PING");
    Wait(300);
    // The literal holds one backslash followed by 063. Decoded as an octal escape it would become
    // the character 3, the server would count F03SWVER3, and the count of 1 below would fail.
    Type("F03SWVER\\063");
    Wait(300);
    // The virtual clock has to pass the update interval before the log's text is read.
    Virtual().Advance(ConsoleForm::kUpdateInterval);
    const std::string log = console->txtTerm->Text();
    EXPECT_NE(log.find("***PING\r\nF03PONG\r\n"), std::string::npos) << log;
    EXPECT_EQ(server->Link().Counters().Line("F03SWVER\\063"), 1) << log;

    QTest::mouseClick(console->cbOpen, Qt::LeftButton);
    EXPECT_FALSE(transport->PortOpen());

    // Notifications of its own replace panel and title; the serial ones change nothing.
    console->Update(transport, "Host", vb::Variant(std::string("10.1.2.3")));
    EXPECT_EQ(console->sbrStatus->Panels(2).Text(), "10.1.2.3");
    console->Update(transport, "Port", vb::Variant(std::int32_t(23)));
    EXPECT_EQ(console->sbrStatus->Panels(3).Text(), "23");
    console->Update(transport, "Settings", vb::Variant(std::string("9600,N,8,1")));
    console->Update(transport, "Handshaking", vb::Variant(std::int16_t(2)));
    // Both panels must still hold the values from the two updates before the serial ones.
    EXPECT_EQ(console->sbrStatus->Panels(2).Text(), "10.1.2.3");
    EXPECT_EQ(console->sbrStatus->Panels(3).Text(), "23");
}

TEST_F(TelnetConsole, ARefusedConnectionShowsTheSocketsReason) {
    // Read first, because the server pointer is null after the reset.
    const int port = server->Port();
    server.reset();  // nothing listens there any more
    transport->SetPort(port);
    // Announced before the click, since the message box appears during it. The empty text leaves
    // the wording open; the history below shows that a reason was given.
    Prompter().ExpectMsgBox("", platform::vbOK);
    QTest::mouseClick(console->cbOpen, Qt::LeftButton);
    EXPECT_FALSE(transport->PortOpen());
    ASSERT_EQ(Prompter().History().size(), 1u);
    EXPECT_NE(Prompter().History()[0].Text, "");
    EXPECT_EQ(Prompter().History()[0].Style, platform::vbOKOnly | platform::vbExclamation);
}

TEST_F(TelnetConsole, AClickInTheLogFocusesTheEntryAndPicture) {
    console->Show("");
    // Qt gives keyboard focus only within the active window, so the focus check needs this.
    QApplication::setActiveWindow(console);
    QTest::mouseClick(console->txtTerm->viewport(), Qt::LeftButton);
    EXPECT_TRUE(console->txtEntry->Editor().hasFocus() || console->txtEntry->hasFocus());
    // Saving doesn't create directories, so a missing one would make both picture checks fail.
    QDir().mkpath(QStringLiteral(MW_BUILD_DIR "/screenshots"));
    EXPECT_TRUE(console->grab().save(QStringLiteral(MW_BUILD_DIR "/screenshots/FTelnetConsole_Console.png")));
    console->ssTabs->SetTab(1);
    EXPECT_TRUE(console->grab().save(QStringLiteral(MW_BUILD_DIR "/screenshots/FTelnetConsole_Properties.png")));
}

} // namespace
} // namespace mwtest
