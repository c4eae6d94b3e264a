// The simulator on real file descriptors: a pty as a serial port (with and without a modem), and loopback
// TCP. The TCP rounds run on the real clock, as the kernel delivers loopback bytes in its own time; their
// limits are safety limits far above a loaded machine's answer. What depends on how long things take (the
// pacing of the bytes, a slow modem) runs on the virtual clock, on which a pty is deterministic: a read of it
// first takes in what the other side has written.

#include <gtest/gtest.h>

#include <cerrno>
#include <termios.h>

#include "DownloadClient.h"
#include "FdClient.h"
#include "platform/system/Clock.h"
#include "support/ProcessRunner.h"
#include "tools/devsim/PtyServer.h"
#include "tools/devsim/TcpServer.h"

using namespace devsim;
using mwtest::FdClient;

namespace {

// An answer of the in-process simulator comes within milliseconds; this is only how long a test waits for
// one before it fails.
constexpr int kAnswerMs = 30'000;

// On the test's virtual clock.
class WireOnTheVirtualClock : public ::testing::Test {
protected:
    SimChain Chain;
    Dq57xxDevice& Device = Chain.Add(Model::DQ5790, 3);
    void SetUp() override { Chain.SetReportInterval(0); }
    static platform::Milliseconds Now() { return platform::TickCount(); }
};

class WireTest : public WireOnTheVirtualClock {
protected:
    platform::ScopedClockBackend Real{platform::CreatePlainRealClock()};
};

} // namespace

TEST_F(WireTest, PtyAnswersOnlyAtTheDevicesSpeed) {
    Device.Set("BAUD", "38400");
    PtyServer server(Chain);
    {
        FdClient slow = FdClient::Serial(server.Path(), 9600);
        slow.Write("F03PING\r");
        EXPECT_FALSE(slow.AnythingWithin(200));
        EXPECT_EQ(server.UnheardBytes(), 8u);
    }
    {
        // Two stop bits: the right speed in the wrong framing. (A pty refuses parity and 7 data bits.)
        FdClient framing = FdClient::Serial(server.Path(), 38400);
        termios t{};
        tcgetattr(framing.Fd(), &t);
        t.c_cflag |= CSTOPB;
        ASSERT_EQ(tcsetattr(framing.Fd(), TCSANOW, &t), 0);
        framing.Write("F03PING\r");
        EXPECT_FALSE(framing.AnythingWithin(200));
    }
    FdClient port = FdClient::Serial(server.Path(), 38400);
    port.Write("F03PING\r");
    EXPECT_TRUE(port.WaitForLine("F03PONG", kAnswerMs));
    EXPECT_EQ(server.Pty().SlaveBaudRate(), 38400);

    // The device switches after its answer; the port follows and the device hears again.
    port.Write("F03BAUD19200\r");
    EXPECT_TRUE(port.WaitForLine("F03BAUD19200", kAnswerMs));
    FdClient moved = FdClient::Serial(server.Path(), 19200);
    moved.Write("F03GAINI3?\r");
    EXPECT_TRUE(moved.WaitForLine("F03GAINI30", kAnswerMs));
}

// Paced, a burst of requests takes the wire time of its bytes at the speed the line is at, and the line
// follows the speed commands of a synchronise: prepared from 9,600 to 38,400 with hardware flow control (the
// port reopened with RTS/CTS), then restored. Requests and answers share the time, as on a full-duplex line:
// the last answer leaves one answer's time after the last request has arrived.
TEST_F(WireOnTheVirtualClock, PacingCostsTenBitTimesPerByteAtTheSpeedTheLineIsSwitchedTo) {
    PtyServer server(Chain);
    server.Link().SetPacing(true);
    server.Link().Counters().SetLogging(false);
    const int requests = 90;
    std::string burst;
    for (int i = 0; i < requests; ++i) burst += "F03GAINI3?\r";  // 11 bytes, and so is each answer

    auto run = [&](FdClient& port) {
        server.Link().Counters().Reset();
        port.Lines.clear();
        const platform::Milliseconds start = Now();
        port.Write(burst);
        EXPECT_TRUE(platform::WaitWhile(
            [&] {
                port.Poll();
                return static_cast<int>(port.Lines.size()) < requests;
            },
            60'000));
        EXPECT_EQ(server.Link().Counters().BytesReceived, burst.size());
        EXPECT_EQ(server.Link().Counters().BytesSent, burst.size());
        return static_cast<double>(Now() - start);
    };
    auto wireMs = [&](int baud) { return static_cast<double>(burst.size()) * 10.0 * 1000.0 / baud; };
    auto stty = [&] { return mwtest::RunProcess("stty", {"-a", "-F", server.Path()}, mwtest::kProcessLimitMs).Output; };

    FdClient slow = FdClient::Serial(server.Path(), 9600);
    for (const char* line : {"F03NVAUTOW0", "F03FLOW1", "F03BAUD38400"}) {
        slow.Write(std::string(line) + "\r");
        ASSERT_TRUE(slow.WaitForLine(line, kAnswerMs)) << line;
    }
    FdClient fast = FdClient::Serial(server.Path(), 38400);
    termios t{};
    tcgetattr(fast.Fd(), &t);
    t.c_cflag |= CRTSCTS;
    ASSERT_EQ(tcsetattr(fast.Fd(), TCSANOW, &t), 0);
    const std::string atFastSettings = stty();
    EXPECT_NE(atFastSettings.find("speed 38400 baud"), std::string::npos) << atFastSettings;
    EXPECT_NE(atFastSettings.find(" crtscts"), std::string::npos) << atFastSettings;
    EXPECT_EQ(server.Link().LineBaud(), 38400);
    const double atFast = run(fast);
    EXPECT_GE(atFast, wireMs(38400));
    EXPECT_LE(atFast, wireMs(38400) * (requests + 1) / requests + 2);

    // As the attached device is switched back: flow first, then the speed, then the auto-write at the old speed.
    for (const char* line : {"F03FLOW0", "F03BAUD9600"}) {
        fast.Write(std::string(line) + "\r");
        ASSERT_TRUE(fast.WaitForLine(line, kAnswerMs)) << line;
    }
    FdClient restored = FdClient::Serial(server.Path(), 9600);
    restored.Write("F03NVAUTOW1\r");
    ASSERT_TRUE(restored.WaitForLine("F03NVAUTOW1", kAnswerMs));
    const std::string atSlowSettings = stty();
    EXPECT_NE(atSlowSettings.find("speed 9600 baud"), std::string::npos) << atSlowSettings;
    EXPECT_EQ(server.Link().LineBaud(), 9600);
    const double atSlow = run(restored);
    EXPECT_GE(atSlow, wireMs(9600));
    EXPECT_LE(atSlow, wireMs(9600) * (requests + 1) / requests + 2);
}

TEST_F(WireTest, SegmentedDownloadOverAPtyAt38400) {
    Device.Set("BAUD", "38400");
    Device.Seed(3, 4, 10);
    PtyServer server(Chain);
    server.Link().Counters().SetLogging(false);
    FdClient port = FdClient::Serial(server.Path(), 38400);
    mwtest::DownloadClient client("F03", mwtest::DownloadClient::Form::Segmented, [&](const std::string& line) { port.Write(line + "\r"); });
    std::size_t seen = 0;
    client.Start();
    ASSERT_TRUE(platform::WaitWhile(
        [&] {
            port.Poll();
            for (; seen < port.Lines.size(); ++seen) client.Receive(port.Lines[seen]);
            return !client.Done();
        },
        60'000));
    EXPECT_TRUE(client.Messages.empty());
    EXPECT_EQ(client.Received, client.TotalReported);
    EXPECT_GT(client.TotalReported, 3000);
}

TEST_F(WireOnTheVirtualClock, ModemAnswersDialsAndHangsUp) {
    ModemFilter modem;
    modem.DialResult = "CONNECT 9600";
    PtyServer server(Chain);
    server.SetModem(&modem);
    FdClient port = FdClient::Serial(server.Path(), 9600);
    port.Write("F03PING\r");  // no carrier yet: the devices hear nothing
    port.Write("+++");
    EXPECT_TRUE(port.WaitForLine("OK", kAnswerMs));
    port.Write("ATH\rAT\r");
    port.Write("ATDT5551234\r");
    EXPECT_TRUE(port.WaitForLine("CONNECT 9600", kAnswerMs));
    port.Write("F03PING\r");
    EXPECT_TRUE(port.WaitForLine("F03PONG", kAnswerMs));
    EXPECT_EQ(modem.Dialled(), std::vector<std::string>{"5551234"});
    port.Write("+++");
    port.Write("\rATH\r");
    ASSERT_TRUE(platform::WaitWhile([&] { return modem.Connected(); }, kAnswerMs));
    EXPECT_EQ(server.Link().Counters().Line("F03PING"), 1);
    // The line sent before the connection went to the modem, which refused it.
    EXPECT_EQ(modem.Commands(), (std::vector<std::string>{"F03PING", "+++", "ATH", "AT", "ATDT5551234", "+++", "ATH"}));

    modem.DialResult = "6";
    port.Lines.clear();
    port.Write("ATDT5551234\r");
    EXPECT_TRUE(port.WaitForLine("6", kAnswerMs));
    EXPECT_FALSE(modem.Connected());

    modem.AnswerDelay = 300;  // a slow modem
    port.Lines.clear();
    port.Write("AT\r");
    EXPECT_FALSE(port.WaitForLine("OK", 299));
    EXPECT_TRUE(port.WaitForLine("OK", 1));
}

TEST_F(WireTest, TcpSendsTheTelnetOptionsThenServesTheChain) {
    TcpServer server(Chain);
    FdClient c = FdClient::Tcp(server.Port());
    ASSERT_GE(c.Fd(), 0);
    // A terminal program's answers to the options come first and are not part of a line.
    c.Write("\xFF\xFD\x01\xFF\xFD\x03" "F03PING\r");
    ASSERT_TRUE(c.WaitForLine("F03PONG", kAnswerMs));
    EXPECT_EQ(c.Bytes.substr(0, 6), "\xFF\xFB\x01\xFF\xFB\x03" "");
    // After that every byte is data: a coded 123 is the byte 255, and the bytes after it stay in the line.
    c.Write("F03GAINI*\xFF" + std::string(11, '\x84') + "\r");
    ASSERT_TRUE(c.WaitForLine("F03GAINI*\xFF" + std::string(11, '\x84'), kAnswerMs));
    EXPECT_EQ(Device.Get("GAINI1"), "123");
    EXPECT_EQ(Device.Get("GAINI2"), "0");
    c.Write("F03GAINI3?\r");
    EXPECT_TRUE(c.WaitForLine("F03GAINI30", kAnswerMs));

    FailureRule split = FailurePlan::ForWord("SWVER", Failure::Split, 6);
    split.Gap = 100;
    server.Link().Failures().Add(split);
    const int reads = c.Reads;
    c.Write("F03SWVER?\r");
    EXPECT_TRUE(c.WaitForLine("F03SWVER2.5.0.0", kAnswerMs));
    EXPECT_EQ(c.Reads, reads + 2);

    server.DropConnection();
    EXPECT_TRUE(platform::WaitWhile([&] { return c.Poll() >= 0; }, kAnswerMs));
    FdClient again = FdClient::Tcp(server.Port());
    again.Write("\xFF\xFD\x01" "F03PING\r");  // a new connection is greeted, and may be answered, anew
    EXPECT_TRUE(again.WaitForLine("F03PONG", kAnswerMs));
    EXPECT_EQ(server.Connections(), 2);
}

TEST_F(WireTest, TcpRefusesStaysSilentOrChatters) {
    {
        TcpServer refuse(Chain, 0, TcpMode::Refuse);
        FdClient c = FdClient::Tcp(refuse.Port());
        EXPECT_EQ(c.Fd(), -1);
        EXPECT_EQ(c.Error(), ECONNREFUSED);
    }
    {
        TcpServer silent(Chain, 0, TcpMode::Silent);
        FdClient c = FdClient::Tcp(silent.Port());
        ASSERT_GE(c.Fd(), 0);
        c.Write("F03PING\r");
        EXPECT_FALSE(c.AnythingWithin(200));
        EXPECT_TRUE(silent.Connected());
    }
    TcpServer chatter(Chain, 0, TcpMode::Chatter);
    FdClient c = FdClient::Tcp(chatter.Port());
    c.Write("F03PING\r");
    c.AnythingWithin(300);
    EXPECT_GT(c.Lines.size(), 10u);
    EXPECT_EQ(std::count(c.Lines.begin(), c.Lines.end(), "F03PONG"), 0);
}
