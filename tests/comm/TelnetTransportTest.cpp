// The TCP/IP transport against the simulated network adapter on loopback: opening with its time-out,
// detection of the attached device, the traffic in both directions with its notifications and log, the
// failures of the connection, and the names that follow host and port.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "LocalCommFixture.h"
#include "comm/CTelnetTransport.h"
#include "platform/io/TcpSocket.h"
#include "platform/system/Clock.h"
#include "platform/ui/RichTextBox.h"
#include "support/device/TestChain.h"
#include "tools/devsim/FailurePlan.h"
#include "tools/devsim/SimChain.h"
#include "tools/devsim/TcpServer.h"

namespace mwtest {
namespace {

using Texts = std::vector<std::string>;

class TelnetTransportTest : public LocalCommFixture {
protected:
    void SetUp() override {
        LocalCommFixture::SetUp();
        chain.Add(devsim::Model::DQ5790, 0);  // F00
    }
    void TearDown() override {
        LocalCommFixture::TearDown();
        server.reset();
    }
    devsim::TcpServer& Serve(devsim::TcpMode mode = devsim::TcpMode::Serve) {
        server = std::make_unique<devsim::TcpServer>(chain, 0, mode);
        return *server;
    }
    std::shared_ptr<CTelnetTransport> Open(CTelnetTransport& t) {
        const auto started = platform::TickCount();
        t.SetPortOpen(true);
        elapsed = platform::TickCount() - started;
        return std::dynamic_pointer_cast<CTelnetTransport>(t.shared_from_this());
    }

    devsim::SimChain chain;
    std::unique_ptr<devsim::TcpServer> server;
    platform::Milliseconds elapsed = 0;
};

TEST_F(TelnetTransportTest, OpensFindsTheDeviceAndCarriesLinesBothWays) {
    auto& s = Serve();
    auto t = MakeTelnet(s.Port());
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->PortOpen()) << "closed after creation";
    Open(*t);
    ASSERT_TRUE(t->PortOpen());
    // How many polls a loopback answer takes depends on the machine, so no upper bound is asserted: the
    // opening ending at all, on the virtual clock, is the check.
    EXPECT_TRUE(t->DeviceFound());
    EXPECT_EQ(Text(*t, "AttachedDevice"), "F00PONG");
    EXPECT_EQ(Text(*t, "AttachedDeviceType"), "DQ5790");
    EXPECT_EQ(vb::CLng(t->GetValue("AttachedDeviceID")), 0);
    EXPECT_EQ(Text(*t, "Online"), "True");
    EXPECT_EQ(From(t, {"Online"}), (Texts{"Online=True"}));
    EXPECT_EQ(Views({"PortOpen"}), (Texts{"PortOpen=True"}));
    EXPECT_EQ(t->Online(), true);
    EXPECT_EQ(s.Link().Counters().Line("***PING"), 1);
    EXPECT_TRUE(From(t, {"ReceivePkt", "ReceiveError", "SendPkt"}).empty())
        << "the detection passes neither the framing nor the notifications";

    ASSERT_TRUE(root->Send("Local", t->Name(), "F00", "GAINI3?"));
    ASSERT_TRUE(platform::WaitWhile([&] { return receiver->received.empty(); }, 2000));
    EXPECT_EQ(receiver->received.front(), (ReceivedLine{"Local", "TCP/IP&" + t->Key(), "F00", "GAINI30"}));
    EXPECT_EQ(From(t, {"ReceivePkt", "SendPkt"}), (Texts{"SendPkt=F00GAINI3?", "ReceivePkt=F00GAINI30"}));

    // The log holds the traffic as every transport's log does: the same lines in the same colours.
    Virtual().Advance(CTerminalLog::kDisplayInterval);
    CTerminalLog same;
    same.Create("same");
    same.Queue("SendPkt", std::string("F00GAINI3?"));
    same.Queue("ReceivePkt", std::string("F00GAINI30"));
    Virtual().Advance(CTerminalLog::kDisplayInterval);
    ASSERT_TRUE(t->TerminalLog().LogControl());
    EXPECT_EQ(t->TerminalLog().LogControl()->Text(), "F00GAINI3?\r\nF00GAINI30\r\n");
    EXPECT_EQ(t->RichText(), same.RichText());
    EXPECT_EQ(t->TermSize(), same.TermSize());
    same.Destroy();
}

// The adapter's option bytes come first on every connection; the framing takes them off the line they stand
// before. A reconnection runs no detection, so they reach the framing here.
TEST_F(TelnetTransportTest, AReconnectionSaysWhetherItIsUpAndTheOptionBytesLeaveTheFirstLine) {
    auto& s = Serve();
    auto t = MakeTelnet(s.Port());
    Open(*t);
    ASSERT_TRUE(t->PortOpen());
    notifications.clear();
    ASSERT_TRUE(t->Reset());
    EXPECT_TRUE(t->PortOpen());
    EXPECT_TRUE(From(t, {"Online"}).empty()) << "no notification";
    EXPECT_EQ(s.Connections(), 2);
    std::string line = "F00GAINI3?";
    ASSERT_TRUE(t->Send(line));
    ASSERT_TRUE(platform::WaitWhile([&] { return receiver->received.empty(); }, 2000));
    EXPECT_EQ(receiver->received.back().Address, "F00");
    EXPECT_EQ(receiver->received.back().Message, "GAINI30");
    EXPECT_TRUE(From(t, {"ReceiveError"}).empty());

    server.reset();
    Serve(devsim::TcpMode::Refuse);
    t->SetPort(server->Port());
    EXPECT_FALSE(t->Reset()) << "a reconnection that fails says so";
    EXPECT_FALSE(t->PortOpen());
}

TEST_F(TelnetTransportTest, AReplySplitAcrossReadsOrWithoutItsLineEndStillFindsTheDevice) {
    struct Case {
        const char* what;
        int cut;  // bytes in the first write
        int gap;  // ms before the rest
    };
    const Case cases[] = {
        {"split in the middle of the line", 5, 150},
        {"the line end in the next read", 7, 150},
        {"the line end after the detection is over", 7, 60000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& s = Serve();
        devsim::FailureRule split = devsim::FailurePlan::ForWord("PING", devsim::Failure::Split, c.cut);
        split.Gap = c.gap;
        s.Link().Failures().Add(split);
        auto t = MakeTelnet(s.Port());
        Open(*t);
        ASSERT_TRUE(t->PortOpen());
        EXPECT_TRUE(t->DeviceFound());
        EXPECT_EQ(Text(*t, "AttachedDevice"), "F00PONG");
        EXPECT_EQ(Text(*t, "AttachedDeviceType"), "DQ5790");

        factory->DestroyDocument(t);
        server.reset();
    }
}

TEST_F(TelnetTransportTest, APeerThatNeverAnswersOrKeepsTalkingEndsTheDetectionInTime) {
    {
        auto& s = Serve(devsim::TcpMode::Silent);
        auto t = MakeTelnet(s.Port());
        Open(*t);
        EXPECT_TRUE(t->PortOpen()) << "no answer: the connection stays open";
        EXPECT_FALSE(t->DeviceFound());
        EXPECT_EQ(Text(*t, "AttachedDevice"), "<none detected>");
        EXPECT_EQ(From(t, {"Online"}), (Texts{"Online=True"}));
        // Five pauses of the set-up, ten quiet reads and the last rest, besides the connection's polls.
        EXPECT_GE(elapsed, 1800);
        factory->DestroyDocument(t);
    }
    auto& s = Serve(devsim::TcpMode::Chatter);
    auto t = MakeTelnet(s.Port());
    Open(*t);
    EXPECT_TRUE(t->PortOpen());
    EXPECT_FALSE(t->DeviceFound());
    // A talking peer still ends the detection: the opening returned, after three rounds of pings that lines
    // of other kinds kept busy, within the detection's limit.
    EXPECT_GE(elapsed, CTelnetTransport::kPingRounds * CTelnetTransport::kPingRoundLimitMs);
}

TEST_F(TelnetTransportTest, AConnectionThatCannotBeMadeEndsClosedAndSaysSo) {
    OpenTraceLog();
    struct Case {
        const char* what;
        devsim::TcpMode mode;
        const char* host;  // nullptr: loopback
        int timeout;
        const char* reason;  // in the trace log, when the socket gives one
    };
    const Case cases[] = {
        {"refused", devsim::TcpMode::Refuse, nullptr, 3, "refused"},
        {"a host that is not found", devsim::TcpMode::Serve, "no-such-host.invalid", 3, nullptr},
        {"no time at all", devsim::TcpMode::Serve, nullptr, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        notifications.clear();
        viewUpdates.clear();
        app->SetControlValue("TCPIPTimeout", vb::Integer(c.timeout));
        auto& s = Serve(c.mode);
        auto t = MakeTelnet(std::string("TCP/IP:") + (c.host ? c.host : "127.0.0.1") + ":" + std::to_string(s.Port()));
        const auto started = platform::TickCount();
        t->SetControlValue("Online", true);  // as the console's switch does
        elapsed = platform::TickCount() - started;
        EXPECT_FALSE(t->PortOpen());
        EXPECT_EQ(t->Control()->State(), platform::kSocketClosed);
        EXPECT_EQ(Text(*t, "Online"), "False");
        EXPECT_EQ(From(t, {"Online"}), (Texts{"Online=False"}));
        EXPECT_EQ(Views({"PortOpen"}), (Texts{"PortOpen=False"}));
        EXPECT_FALSE(t->DeviceFound());
        EXPECT_EQ(s.Link().Counters().Line("***PING"), 0);
        if (c.reason) {
            EXPECT_NE(TraceLog().find(c.reason), std::string::npos) << TraceLog();
        }
        std::string line = "F00PING";
        EXPECT_FALSE(t->Send(line));
        EXPECT_TRUE(From(t, {"SendPkt"}).empty());
        factory->DestroyDocument(t);
        server.reset();
    }
    // No time at all: the first poll closes the socket, one pause later.
    app->SetControlValue("TCPIPTimeout", vb::Integer(0));
    auto& s = Serve();
    auto t = MakeTelnet(s.Port());
    Open(*t);
    EXPECT_FALSE(t->PortOpen());
    EXPECT_EQ(elapsed, CTelnetTransport::kDelayMs);
}

TEST_F(TelnetTransportTest, ADroppedConnectionClosesTheTransportAndSaysSo) {
    auto& s = Serve();
    auto t = MakeTelnet(s.Port());
    Open(*t);
    ASSERT_TRUE(t->PortOpen());
    ASSERT_TRUE(t->DeviceFound());
    notifications.clear();
    viewUpdates.clear();
    s.DropConnection();
    ASSERT_TRUE(platform::WaitWhile([&] { return t->Control()->State() != platform::kSocketClosed; }, 2000));
    EXPECT_FALSE(t->PortOpen());
    EXPECT_EQ(From(t, {"Online"}), (Texts{"Online=False"}));
    EXPECT_EQ(Views({"PortOpen"}), (Texts{"PortOpen=False"}));
    EXPECT_EQ(Text(*t, "Online"), "False");
    EXPECT_FALSE(t->DeviceFound());
    EXPECT_EQ(Text(*t, "AttachedDevice"), "<none detected>");
    std::string line = "F00PING";
    EXPECT_FALSE(t->Send(line));

    // A detection on the closed transport opens it, and the opening's own detection is the one that runs.
    const auto pings = s.Link().Counters().Line("***PING");
    t->CheckForDevice();
    EXPECT_TRUE(t->PortOpen());
    EXPECT_TRUE(t->DeviceFound());
    EXPECT_EQ(s.Link().Counters().Line("***PING"), pings + 1);
    EXPECT_EQ(s.Connections(), 2);
}

// A line that loses the ping or its answer: the ping goes again, three times in all, also while the device
// keeps sending lines that are no answer; only then is there no device.
TEST_F(TelnetTransportTest, AnUnansweredPingGoesAgainThreeTimesInAll) {
    struct Case {
        int Lost;                      // the first pings left unanswered
        platform::Milliseconds Chatter;  // the device's own lines, 0 for none
    };
    for (const Case c : {Case{1, 0}, Case{2, 0}, Case{3, 0}, Case{1, 100}, Case{2, 40}, Case{3, 100}}) {
        SCOPED_TRACE("lost " + std::to_string(c.Lost) + ", chatter every " + std::to_string(c.Chatter) + " ms");
        auto& s = Serve();
        s.Link().Failures().Add(devsim::FailurePlan::ForLine("***PING", devsim::Failure::NoAnswer) |
                                devsim::First(c.Lost));
        s.Link().SetChatter(c.Chatter);
        auto t = MakeTelnet(s.Port());
        Open(*t);
        ASSERT_TRUE(t->PortOpen());
        EXPECT_EQ(t->DeviceFound(), c.Lost < CTelnetTransport::kPingRounds);
        EXPECT_EQ(s.Link().Counters().Line("***PING"), std::min(c.Lost + 1, CTelnetTransport::kPingRounds));
        s.Link().SetChatter(0);
        factory->DestroyDocument(t);
        server.reset();
    }
}

// The same on a lossy line, both ways, seeds varied: a device that is there is found, or the ping went out
// three times, and never more.
TEST_F(TelnetTransportTest, ALossyLineFindsTheDeviceOrHasAskedThreeTimes) {
    OpenTraceLog();
    for (std::uint32_t seed : {3004u, 3009u, 3010u, 3015u, 3020u, 3026u, 3027u, 3030u}) {
        SCOPED_TRACE("loss seed " + std::to_string(seed));
        auto& s = Serve();
        s.Link().SetLoss(0.3, 0.3, seed);
        auto t = MakeTelnet(s.Port());
        const auto before = TraceLog();
        Open(*t);
        ASSERT_TRUE(t->PortOpen());
        const std::string log = TraceLog().substr(before.size());
        if (!t->DeviceFound()) {
            EXPECT_NE(log.find("asked again (3 of 3)"), std::string::npos) << log;
        }
        EXPECT_LE(s.Link().Counters().Line("***PING"), CTelnetTransport::kPingRounds) << "never a fourth ping";
        factory->DestroyDocument(t);
        server.reset();
    }
}

TEST_F(TelnetTransportTest, HostAndPortMakeTheNamesAndOnlyAChangeCounts) {
    app->SetControlValue("TCPIPHost", std::string("10.1.2.3"));
    app->SetControlValue("TCPIPPort", std::string("4321"));
    auto fromSettings = MakeTelnet("TCP/IP");
    ASSERT_TRUE(fromSettings);
    EXPECT_EQ(fromSettings->Host(), "10.1.2.3");
    EXPECT_EQ(fromSettings->port(), 4321);
    EXPECT_EQ(fromSettings->InstanceName(), "TCP/IP:10.1.2.3:4321");
    EXPECT_EQ(fromSettings->Name(), "TCP/IP&" + fromSettings->Key());

    auto t = MakeTelnet("TCP/IP:Device:10001");
    EXPECT_EQ(t->Host(), "Device");
    EXPECT_EQ(t->port(), 10001);
    EXPECT_EQ(Text(*t, "TCPIPHost"), "Device");
    EXPECT_EQ(Text(*t, "TCPIPPort"), "10001");
    EXPECT_EQ(Text(*app, "TCPIPHost"), "Device") << "the application follows the transport set last";
    const std::string name = t->Name();
    viewUpdates.clear();
    t->SetHost("Device");
    t->SetPort(10001);
    EXPECT_TRUE(viewUpdates.empty()) << "the same host and port again change nothing";
    t->SetHost("device");
    EXPECT_EQ(t->InstanceName(), "TCP/IP:device:10001");
    t->SetPort(10002);
    EXPECT_EQ(t->InstanceName(), "TCP/IP:device:10002");
    EXPECT_EQ(Views({"Host", "Port"}), (Texts{"Host=device", "Port=10002"}));
    EXPECT_EQ(Text(*t, "TCPIPPort"), "10002");
    EXPECT_EQ(Text(*app, "TCPIPHost"), "device");
    EXPECT_EQ(vb::CLng(app->GetValue("TCPIPPort")), 10002);
    EXPECT_EQ(t->Name(), name) << "the routing name stays";

    // Changing the host of an open transport closes it and leaves it closed.
    auto& s = Serve();
    auto open = MakeTelnet(s.Port());
    Open(*open);
    ASSERT_TRUE(open->PortOpen());
    notifications.clear();
    open->SetHost("localhost");
    EXPECT_FALSE(open->PortOpen());
    EXPECT_EQ(From(open, {"Online"}), (Texts{"Online=False"}));
    EXPECT_EQ(open->InstanceName(), "TCP/IP:localhost:" + std::to_string(s.Port()));
    EXPECT_EQ(Text(*open, "Online"), "False");

    // Its controls leave the host with it.
    auto& host = *app->ControlContainer();
    const std::string key = t->Key();
    for (const char* c : {"C", "T", "D", "B"}) EXPECT_TRUE(host.Contains(c + key)) << c;
    factory->DestroyDocument(t);
    for (const char* c : {"C", "T", "D", "B"}) EXPECT_FALSE(host.Contains(c + key)) << c;
}

TEST_F(TelnetTransportTest, TheAttachedDeviceIsDecodedByItsFirstLetter) {
    MakeTree();
    auto t = MakeTelnet("TCP/IP:127.0.0.1:1");
    struct Case {
        const char* line;
        const char* type;
        int id;
    };
    const Case cases[] = {
        {"F00PONG", "DQ5790", 0}, {"L01PONG", "Bootloader", 1}, {"H12PONG", "DQ5746e", 12},
        {"XabPONG", "<unknown>", -1}, {"A07PONG", "DQ310", 7},
    };
    for (const auto& c : cases) {
        t->SetControlValue("AttachedDevice", std::string(c.line));
        EXPECT_EQ(Text(*t, "AttachedDeviceType"), c.type) << c.line;
        EXPECT_EQ(vb::CLng(t->GetValue("AttachedDeviceID")), c.id) << c.line;
    }
}

// A device chain on this transport takes it online and offline; one on another transport does not.
TEST_F(TelnetTransportTest, TheChainThatNamesTheTransportOpensAndClosesIt) {
    auto& s = Serve();
    auto t = MakeTelnet(s.Port());
    auto chainDocument = std::make_shared<TestChain>();
    chainDocument->session = "Local";
    chainDocument->transport = "Comm #1";
    t->Notify(chainDocument, "Online", true);
    EXPECT_FALSE(t->PortOpen());
    chainDocument->transport = t->Name();
    chainDocument->session = "Remote";
    t->Notify(chainDocument, "Online", true);
    EXPECT_FALSE(t->PortOpen());
    chainDocument->session = "Local";
    t->Notify(chainDocument, "Online", true);
    EXPECT_TRUE(t->PortOpen());
    t->Notify(chainDocument, "Online", false);
    EXPECT_FALSE(t->PortOpen());
}

TEST_F(TelnetTransportTest, PasswordsStayOutOfTheTraceLog) {
    OpenTraceLog();
    auto& s = Serve();
    auto t = MakeTelnet(s.Port());
    Open(*t);
    ASSERT_TRUE(t->PortOpen());
    std::string line = "F00NVPSWDsecret";
    ASSERT_TRUE(t->Send(line));
    t->SendString("***NVLOCK0,secret");
    const std::string log = TraceLog();
    EXPECT_NE(log.find("SendString(F00NVPSWD****)"), std::string::npos) << log;
    EXPECT_NE(log.find("SendString(***PING)"), std::string::npos) << log;
    EXPECT_EQ(log.find("secret"), std::string::npos) << log;
}

} // namespace
} // namespace mwtest
