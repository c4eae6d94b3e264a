/*
 * Drives SerialPortControl over a pseudo-terminal pair: the control opens one end through the port
 * mapping, and the test plays the device at the other. The settings tests at the top need no line
 * at all. Events arrive only while the event loop runs, so the tests wait for them with WaitUntil
 * and use Idle to see that no further ones come. Most of the line tests open the port through
 * OpenRecording, which keeps every event code for later checks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <unistd.h>

#include "IoTestSupport.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TempFolders.h"
#include "platform/io/SerialCustomSpeed.h"
#include "platform/io/SerialDevice.h"
#include "platform/io/SerialPortControl.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Settings.h"
#include "tools/devsim/Pty.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using platform::SerialPortControl;

// The port that the fixture maps to its pty. An unmapped port n stands for /dev/ttyS followed by n
// - 1, as the case of port 200 shows, so the mapping has to be in place before the port is opened.
constexpr int kPort = 7;

// For port 7 the key is "COM7", and its value is the path of the device to open.
void MapPort(int n, const std::string& path) { platform::SaveSetting("MixWeaver", "Ports", "COM" + std::to_string(n), path); }

// The error a call raises, or number 0 when it raises none.
template <typename Fn>
vb::VBError Raised(Fn&& fn) {
    // Only a VBError is turned into a return value. An exception of another type goes through and
    // fails the test.
    try {
        fn();
    } catch (const vb::VBError& e) {
        return e;
    }
    return vb::VBError(0, "");
}

TEST(SerialPortControlSettings, TextsAreCheckedAndReadBackInTheControlsSpelling) {
    struct Case {
        const char* Text;
        const char* ReadBack;  // nullptr: refused with 380
    };
    // Four parts are required: a whole rate above 0, one parity letter out of N, E, O, M and S, 5
    // to 8 data bits, and 1, 1.5 or 2 stop bits. Case and blanks around a part do not matter, but
    // stop bits go by their spelling, so "1.0" is refused. "96OO" is written with two letters O.
    const Case cases[] = {
        {"9600,N,8,1", "9600,n,8,1"},
        {"38400,e,7,2", "38400,e,7,2"},
        {" 19200 , O , 8 , 1.5 ", "19200,o,8,1.5"},
        {"115200,M,5,1", "115200,m,5,1"},
        {"14400,S,6,2", "14400,s,6,2"},
        {"9600,N,8", nullptr},
        {"9600,N,8,1,1", nullptr},
        {"9600,X,8,1", nullptr},
        {"9600,NN,8,1", nullptr},
        {"9600,N,4,1", nullptr},
        {"9600,N,9,1", nullptr},
        {"9600,N,8,3", nullptr},
        {"9600,N,8,1.0", nullptr},
        {"0,N,8,1", nullptr},
        {"-9600,N,8,1", nullptr},
        {"96OO,N,8,1", nullptr},
        {",N,8,1", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        SerialPortControl port;
        // Differs from the default 9600,n,8,1 in every part, so a refused text that fell back to
        // the default would be noticed.
        port.SetSettings("4800,E,7,2");
        const auto error = Raised([&] { port.SetSettings(c.Text); });
        if (c.ReadBack) {
            EXPECT_EQ(error.Number, 0) << error.Description;
            EXPECT_EQ(port.Settings(), c.ReadBack);
        } else {
            EXPECT_EQ(error.Number, platform::kSerialInvalidValue);
            EXPECT_EQ(port.Settings(), "4800,e,7,2") << "a refused text changes nothing";
        }
    }
}

TEST(SerialPortControlSettings, ValuesOutOfRangeRaiseAndChangeNothing) {
    SerialPortControl port;
    EXPECT_EQ(port.Settings(), "9600,n,8,1");
    EXPECT_EQ(port.CommPort(), 1);
    // Port numbers run from 1 to 256. The values just outside are refused, and the last one inside
    // is accepted below.
    EXPECT_EQ(Raised([&] { port.SetCommPort(0); }).Number, platform::kSerialNoSuchPort);
    EXPECT_EQ(Raised([&] { port.SetCommPort(257); }).Number, platform::kSerialNoSuchPort);
    EXPECT_EQ(port.CommPort(), 1);
    port.SetCommPort(256);
    EXPECT_EQ(port.CommPort(), 256);
    // Handshaking runs from 0 to 3, so these are the neighbours on both sides.
    for (int bad : {-1, 4}) EXPECT_EQ(Raised([&] { port.SetHandshaking(bad); }).Number, platform::kSerialInvalidValue);
    EXPECT_EQ(port.Handshaking(), 0);
    // The count cannot be set to a number of bytes. Setting it to 0 is the way to discard the
    // input.
    EXPECT_EQ(Raised([&] { port.SetInBufferCount(3); }).Number, platform::kSerialInvalidValue);
    EXPECT_EQ(Raised([&] { port.SetInBufferSize(0); }).Number, platform::kSerialInvalidValue);
    EXPECT_EQ(Raised([&] { port.SetRThreshold(-1); }).Number, platform::kSerialInvalidValue);
}

TEST(SerialPortControlSettings, AClosedPortReadsNothingAndRefusesInputAndOutput) {
    SerialPortControl port;
    EXPECT_FALSE(port.PortOpen());
    // Asking for the state of a closed port gives zero or false, while moving data in or out
    // raises an error.
    EXPECT_EQ(port.InBufferCount(), 0);
    EXPECT_FALSE(port.CTSHolding());
    EXPECT_FALSE(port.HasModemLines());
    EXPECT_EQ(Raised([&] { port.Input(); }).Number, platform::kSerialNotOpen);
    EXPECT_EQ(Raised([&] { port.SetOutput("x"); }).Number, platform::kSerialNotOpen);
    port.SetPortOpen(false);  // closing a closed port is no error
    port.SetInBufferCount(0);
}

class SerialPortControlTest : public mwtest::RealClockTest {
protected:
    // The pty is made together with the fixture object, before SetUp runs, so its path is already
    // known here.
    void SetUp() override { MapPort(kPort, mPty->SlavePath()); }

    // Opens the port with the receive event on and records every event code.
    void OpenRecording(SerialPortControl& port) {
        port.SetCommPort(kPort);
        port.SetRThreshold(1);
        // Connected before the port opens, so that no event can slip by unrecorded. CommEvent is
        // read inside the handler because it tells which event is being raised at that moment.
        port.OnComm.Connect([&] { mEvents.push_back(port.CommEvent()); });
        port.SetPortOpen(true);
    }
    int Count(int code) const { return static_cast<int>(std::count(mEvents.begin(), mEvents.end(), code)); }
    // Lets the event loop run for a while, to see that nothing (more) happens.
    void Idle(platform::Milliseconds ms = 150) { platform::WaitWhile([] { return true; }, ms); }

    // Each test gets a pair of its own, and some take it away or change its permissions.
    std::unique_ptr<devsim::PtyPair> mPty = std::make_unique<devsim::PtyPair>();
    std::vector<int> mEvents;
};

TEST_F(SerialPortControlTest, OpeningAppliesSettingsAndFlowControlAsSttySeesThem) {
    // A descriptor taken before the port is opened exclusively lets stty read the line as its input.
    // A pty keeps rate, stop bits, flow control and the odd and mark/space flags, but always frames
    // eight bits without parity, so those two cannot be seen here.
    const int watcher = open(mPty->SlavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(watcher, 0);
    struct Case {
        const char* Settings;
        int Handshaking;
        std::vector<std::string> Stty;
    };
    // Switched-off flags carry a minus sign in the output of stty. The leading blank in " parodd"
    // therefore keeps it from matching "-parodd". 1.5 stop bits appear as cstopb, just like 2.
    // Handshaking 1 stands for ixon and ixoff, 2 for crtscts, and 3 for both.
    const Case cases[] = {
        {"9600,N,8,1", 0, {"speed 9600 baud", "-parodd", "-cmspar", "-cstopb", "-crtscts", "-ixon", "-ixoff", "-icanon", "-echo", "-opost"}},
        {"38400,O,8,2", 2, {"speed 38400 baud", " parodd", "-cmspar", " cstopb", " crtscts", "-ixon"}},
        {"19200,M,7,1.5", 1, {"speed 19200 baud", " parodd", " cmspar", " cstopb", "-crtscts", " ixon", " ixoff"}},
        {"115200,S,8,1", 3, {"speed 115200 baud", "-parodd", " cmspar", "-cstopb", " crtscts", " ixon", " ixoff"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Settings);
        SerialPortControl port;
        port.SetCommPort(kPort);
        port.SetSettings(c.Settings);
        port.SetHandshaking(c.Handshaking);
        port.SetPortOpen(true);
        // stty reports on its standard input, so the watching descriptor is passed in as that.
        auto stty = mwtest::RunProcess("stty", {"-a"}, mwtest::kProcessLimitMs, watcher);
        ASSERT_EQ(stty.ExitStatus, 0) << stty.Output;
        for (const auto& part : c.Stty) EXPECT_THAT(stty.Output, HasSubstr(part));
        // The line is held exclusively and has to be free before the next case opens it.
        port.SetPortOpen(false);
    }
    close(watcher);
}

TEST_F(SerialPortControlTest, SettingsAndHandshakingChangeTheOpenLineAtOnce) {
    const int watcher = open(mPty->SlavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(watcher, 0);
    SerialPortControl port;
    port.SetCommPort(kPort);
    port.SetPortOpen(true);
    // The rate of the default settings, since none were set before opening.
    EXPECT_EQ(mPty->SlaveBaudRate(), 9600);
    port.SetSettings("38400,n,8,2");
    port.SetHandshaking(2);
    auto stty = mwtest::RunProcess("stty", {"-a"}, mwtest::kProcessLimitMs, watcher);
    EXPECT_THAT(stty.Output, HasSubstr("speed 38400 baud"));
    EXPECT_THAT(stty.Output, HasSubstr(" cstopb"));
    EXPECT_THAT(stty.Output, HasSubstr(" crtscts"));
    // Rates without a termios constant (the settings dialogs offer them) reach the line too.
    port.SetSettings("14400,N,8,1");
    // Read back through the watching descriptor, so this is the rate of the line itself and not
    // the text the control remembers.
    EXPECT_EQ(platform::LineSpeed(watcher), 14400);
    EXPECT_EQ(port.Settings(), "14400,n,8,1");
    close(watcher);
}

TEST_F(SerialPortControlTest, OpenAndCloseAndTheLineIsExclusive) {
    SerialPortControl first;
    first.SetCommPort(kPort);
    first.SetPortOpen(true);
    EXPECT_TRUE(first.PortOpen());
    EXPECT_EQ(first.DevicePath(), mPty->SlavePath());
    EXPECT_EQ(Raised([&] { first.SetPortOpen(true); }).Number, platform::kSerialAlreadyOpen);
    // The port number cannot change while the port is open. The refusal leaves the open port as it
    // was.
    EXPECT_EQ(Raised([&] { first.SetCommPort(kPort + 1); }).Number, platform::kSerialOpenRefused);
    EXPECT_TRUE(first.PortOpen());

    SerialPortControl second;
    second.SetCommPort(kPort);
    const auto inUse = Raised([&] { second.SetPortOpen(true); });
    EXPECT_EQ(inUse.Number, platform::kSerialInUse);
    // The message names both the port number and the device behind it, so a wrong mapping can be
    // recognised.
    EXPECT_THAT(inUse.Description, HasSubstr("Port 7 (" + mPty->SlavePath() + ") is in use"));
    EXPECT_FALSE(second.PortOpen());

    // Held by something else than another control: the uploader's own device layer, say.
    first.SetPortOpen(false);
    // The first control has to let go here, or the refusal below would not prove anything about
    // the other holder.
    EXPECT_FALSE(first.PortOpen());
    {
        // Holds the line only until the end of this block.
        platform::SerialDevice holder;
        ASSERT_TRUE(holder.Open(mPty->SlavePath()));
        EXPECT_EQ(Raised([&] { second.SetPortOpen(true); }).Number, platform::kSerialInUse);
    }
    // The same control was refused twice before, and a failed attempt must not stop a later one
    // from succeeding.
    second.SetPortOpen(true);
    EXPECT_TRUE(second.PortOpen());
}

TEST_F(SerialPortControlTest, APortThatCannotOpenSaysWhy) {
    const auto folder = mwtest::Folders().Root();
    const auto plainFile = folder / "not-a-tty";
    // The temporary stream is closed at the end of the statement, so the file is complete before a
    // port tries to open it.
    std::ofstream(plainFile) << "text";
    struct Case {
        int Port;
        std::string Path;  // empty: left unmapped
        int Number;
        std::string Text;
    };
    // A missing device and a plain file share one number and differ only in the text. Port 200 is
    // left unmapped and falls back to /dev/ttyS199. A folder fits none of the named reasons and
    // gets the general error.
    const Case cases[] = {
        {3, (folder / "missing").string(), platform::kSerialNoSuchPort, "does not exist"},
        {200, "", platform::kSerialNoSuchPort, "Port 200 (/dev/ttyS199) does not exist."},
        {4, plainFile.string(), platform::kSerialNoSuchPort, "is not a serial port"},
        {5, folder.string(), platform::kSerialCannotOpen, "Cannot open Port 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Port);
        if (!c.Path.empty()) MapPort(c.Port, c.Path);
        SerialPortControl port;
        port.SetCommPort(c.Port);
        const auto error = Raised([&] { port.SetPortOpen(true); });
        EXPECT_EQ(error.Number, c.Number);
        EXPECT_THAT(error.Description, HasSubstr(c.Text));
        if (!c.Path.empty()) {
            EXPECT_THAT(error.Description, HasSubstr(c.Path));
        }
        EXPECT_FALSE(port.PortOpen());
    }
}

TEST_F(SerialPortControlTest, NoPermissionIsItsOwnReason) {
    // File permissions do not stop root, so the open would succeed and the test would prove
    // nothing.
    if (geteuid() == 0) GTEST_SKIP() << "root opens any device";
    const int watcher = open(mPty->SlavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(watcher, 0);
    // Takes all permissions from the device. The descriptor was opened beforehand because opening
    // it would fail from now on, and it is still needed to put the mode back.
    ASSERT_EQ(fchmod(watcher, 0), 0);
    SerialPortControl port;
    port.SetCommPort(kPort);
    const auto error = Raised([&] { port.SetPortOpen(true); });
    EXPECT_EQ(error.Number, platform::kSerialNoPermission);
    EXPECT_THAT(error.Description, HasSubstr("No permission"));
    fchmod(watcher, 0620);
    close(watcher);
}

TEST_F(SerialPortControlTest, ReceivedBytesRaiseOnCommAndComeOutUnchanged) {
    SerialPortControl port;
    std::string received;
    port.OnComm.Connect([&] {
        if (port.CommEvent() == platform::kCommReceive) received += port.Input();
    });
    OpenRecording(port);
    // 512 bytes with every value twice, among them zero, carriage return, line feed and the XON
    // and XOFF codes 17 and 19, which a line left in text mode or with software flow control would
    // change or swallow.
    const std::string bytes = mwtest::AllBytes() + mwtest::AllBytes();
    mPty->Write(bytes);
    // The bytes may come in several pieces, so the test waits for the amount and not for a number
    // of events.
    ASSERT_TRUE(mwtest::WaitUntil([&] { return received.size() >= bytes.size(); })) << received.size();
    EXPECT_EQ(received, bytes);
    EXPECT_GE(Count(platform::kCommReceive), 1);
    // If every recorded event is a receive event, the two counts are equal.
    EXPECT_EQ(Count(platform::kCommReceive), static_cast<int>(mEvents.size())) << "a pty reports nothing else";
}

TEST_F(SerialPortControlTest, OutputReachesTheLineUnchangedAndTheSendEventFollows) {
    SerialPortControl port;
    // Turns the send event on. OpenRecording sets the receive threshold only.
    port.SetSThreshold(1);
    OpenRecording(port);
    const std::string bytes = mwtest::AllBytes();
    port.SetOutput(bytes);
    // The loop has not run since the output was handed over, so nothing may have been raised yet.
    EXPECT_THAT(mEvents, ElementsAre()) << "events come from the event loop, not from inside the call";
    std::string seen;
    ASSERT_TRUE(mwtest::WaitUntil([&] {
        // The far end is read on every round, so that the output can drain while the test waits
        // for the send event.
        seen += mPty->ReadAvailable();
        return seen.size() >= bytes.size() && Count(platform::kCommSend) == 1;
    }));
    EXPECT_EQ(seen, bytes);
    EXPECT_EQ(port.OutBufferCount(), 0);
}

TEST_F(SerialPortControlTest, BytesLeftUnreadStayAndComeWithTheNextOnes) {
    // A handler that does not read (the transport inside its pause) leaves the bytes in the control; they
    // raise no further event until more bytes come, and then the two parts are read together.
    SerialPortControl port;
    OpenRecording(port);
    mPty->Write("F00P");
    ASSERT_TRUE(mwtest::WaitUntil([&] { return Count(platform::kCommReceive) == 1; }));
    Idle();
    EXPECT_EQ(Count(platform::kCommReceive), 1) << "no event without new bytes";
    // The four bytes of "F00P", which the recording handler counts as an event but does not read.
    EXPECT_EQ(port.InBufferCount(), 4);
    mPty->Write("ONG\r");
    ASSERT_TRUE(mwtest::WaitUntil([&] { return Count(platform::kCommReceive) == 2; }));
    // Both pieces come out as one text, in the order in which they arrived.
    EXPECT_EQ(port.Input(), "F00PONG\r");
    EXPECT_EQ(port.InBufferCount(), 0);
}

TEST_F(SerialPortControlTest, DiscardingInputEmptiesTheControlAndTheDriver) {
    SerialPortControl port;
    OpenRecording(port);
    mPty->Write("stale");
    ASSERT_TRUE(mwtest::WaitUntil([&] { return port.InBufferCount() == 5; }));
    // The loop does not run between this write and the discarding, so these bytes have not been
    // fetched by an event yet. Clearing only the control's own buffer would let them turn up
    // later.
    mPty->Write("more stale");
    port.SetInBufferCount(0);
    EXPECT_EQ(port.InBufferCount(), 0);
    mPty->Write("fresh");
    // Waits for five bytes or more, so that any stale ones would show up in the comparison and not
    // merely delay it.
    ASSERT_TRUE(mwtest::WaitUntil([&] { return port.InBufferCount() >= 5; }));
    EXPECT_EQ(port.Input(), "fresh");
}

TEST_F(SerialPortControlTest, ACallerThatNeverYieldsStillReadsTheLine) {
    // The blocking request/response exchange sleeps and reads without handling any event.
    SerialPortControl port;
    OpenRecording(port);
    mPty->Write("F02PONG\r");
    std::string got;
    // The limit is kept by hand with the steady clock, because WaitUntil would handle events,
    // which this test must not do.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // "F02PONG" and its carriage return are 8 bytes. Input may return nothing or only a part, so
    // the pieces are collected.
    while (got.size() < 8 && std::chrono::steady_clock::now() < end) {
        got += port.Input();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(got, "F02PONG\r");
    Idle();
    EXPECT_THAT(mEvents, ElementsAre()) << "bytes already read owe no event";
}

TEST_F(SerialPortControlTest, AFullReceiveBufferHoldsTheRestBackAndLosesNothing) {
    SerialPortControl port;
    // Set before opening, so the small buffer is in force from the first byte.
    port.SetInBufferSize(16);
    OpenRecording(port);
    std::string bytes;
    // The letters repeat every 26 places, so a lost or swapped stretch would show in the
    // comparison.
    for (int i = 0; i < 100; ++i) bytes.push_back(static_cast<char>('A' + i % 26));
    mPty->Write(bytes);
    ASSERT_TRUE(mwtest::WaitUntil([&] { return Count(platform::kCommRxOverflow) == 1; }));
    Idle();
    // 16 of the 100 bytes are in the control. The other 84 wait behind it and are not dropped.
    EXPECT_EQ(port.InBufferCount(), 16);
    EXPECT_EQ(Count(platform::kCommRxOverflow), 1) << "reported once, not for every turn of the loop";
    std::string got;
    ASSERT_TRUE(mwtest::WaitUntil([&] {
        // Each read makes room, and the held-back bytes move up until all 100 have come through.
        got += port.Input();
        return got.size() >= bytes.size();
    }));
    EXPECT_EQ(got, bytes);
}

TEST_F(SerialPortControlTest, APtyHasNoModemLinesAndThatIsNoError) {
    SerialPortControl port;
    // The output lines are set once before opening and once on the open port, and neither may
    // raise an error or an event on a line that lacks them.
    port.SetDTREnable(true);
    port.SetRTSEnable(true);
    OpenRecording(port);
    EXPECT_FALSE(port.HasModemLines());
    EXPECT_FALSE(port.CTSHolding());
    EXPECT_FALSE(port.DSRHolding());
    EXPECT_FALSE(port.CDHolding());
    port.SetRTSEnable(false);
    port.SetDTREnable(false);
    Idle();
    EXPECT_THAT(mEvents, ElementsAre());
}

TEST_F(SerialPortControlTest, ALineThatGoesAwayIsReportedOnceAndThePortStillCloses) {
    SerialPortControl port;
    OpenRecording(port);
    mPty.reset();  // the adapter is unplugged
    ASSERT_TRUE(mwtest::WaitUntil([&] { return Count(platform::kCommLineLost) == 1; }));
    Idle();
    EXPECT_THAT(mEvents, ElementsAre(platform::kCommLineLost));
    // Losing the line does not close the port. The caller has to do that, and until then writing
    // raises an error while reading gives an empty text.
    EXPECT_TRUE(port.PortOpen());
    EXPECT_EQ(Raised([&] { port.SetOutput("x"); }).Number, platform::kSerialWriteFailed);
    EXPECT_EQ(port.Input(), "");
    port.SetPortOpen(false);
    EXPECT_FALSE(port.PortOpen());
}

TEST_F(SerialPortControlTest, AHandlerMayCloseOrDestroyThePort) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "closed");
        auto port = std::make_shared<SerialPortControl>();
        port->SetCommPort(kPort);
        port->SetRThreshold(1);
        int events = 0;
        // Captures the shared pointer by reference. A copy would keep the control alive, and the
        // reset in the handler would no longer destroy it.
        port->OnComm.Connect([&] {
            ++events;
            if (destroy) {
                // Destroys the control while it is still raising this very event, so it must not
                // touch its own members once the handler returns.
                port.reset();
            } else {
                port->SetPortOpen(false);
            }
        });
        port->SetPortOpen(true);
        mPty->Write("x");
        ASSERT_TRUE(mwtest::WaitUntil([&] { return events == 1; }));
        // These bytes arrive after the port has closed or gone and must not reach the handler any
        // more.
        mPty->Write("y");
        Idle();
        EXPECT_EQ(events, 1);
        if (!destroy) {
            EXPECT_FALSE(port->PortOpen());
            // Only the closed control can be opened again. In the other pass the pointer is empty.
            port->SetPortOpen(true);  // the line is free again
            EXPECT_TRUE(port->PortOpen());
        }
        // Empties the test's end of the pair, which both passes share.
        mPty->ReadAvailable();
    }
}

TEST_F(SerialPortControlTest, BytesThatCameBeforeTheOpeningAreDiscarded) {
    {
        // Holds the line open first, so that bytes can arrive before the control opens it.
        platform::SerialDevice early;
        ASSERT_TRUE(early.Open(mPty->SlavePath()));
        early.Configure(9600, false);
        mPty->Write("left over");
        // Makes sure the bytes really lie in the line's input before this holder closes. Without
        // the wait the test could pass with nothing there to discard.
        ASSERT_TRUE(mwtest::WaitUntil([&] { return early.InputPending() > 0; }));
    }
    SerialPortControl port;
    OpenRecording(port);
    mPty->Write("new");
    // Waits for three bytes or more, so any left-over ones would spoil the comparison with "new".
    ASSERT_TRUE(mwtest::WaitUntil([&] { return port.InBufferCount() >= 3; }));
    EXPECT_EQ(port.Input(), "new");
}

} // namespace
