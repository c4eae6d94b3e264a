/*
 * Drives TcpSocket over real loopback connections to a QTcpServer and checks which events it
 * raises, in what order, and which state it ends in. A Recorder turns each event into a short
 * string, so a test can compare the whole history at once. Because events are delivered from the
 * event loop, a test starts an operation, waits for a state, a byte count or an event, and only
 * then looks at the history. The two timeout tests move a VirtualClock by hand instead, against a
 * listener that leaves the attempt unanswered.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <arpa/inet.h>
#include <fcntl.h>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "IoTestSupport.h"
#include "support/VBErrors.h"
#include "platform/io/TcpSocket.h"
#include "platform/runtime/VBError.h"
#include "platform/system/VirtualClock.h"

namespace {

using ::testing::AnyOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using platform::TcpSocket;

// What a socket's events said, in order.
struct Recorder {
    // The handlers capture this, so a Recorder has to stay where it was built and be alive
    // whenever the socket raises an event.
    explicit Recorder(TcpSocket& s) {
        s.ConnectEvent.Connect([this] { Seen.push_back("connect"); });
        s.CloseEvent.Connect([this] { Seen.push_back("close"); });
        s.DataArrival.Connect([this](long total) { Seen.push_back("data " + std::to_string(total)); });
        s.Error.Connect([this](int number, const std::string& text) {
            Seen.push_back("error " + std::to_string(number));
            LastError = text;
        });
    }
    // One entry per event, for example "data 4" for DataArrival(4). The error text is kept apart
    // so that its wording does not enter list comparisons.
    std::vector<std::string> Seen;
    std::string LastError;
};

class TcpSocketTest : public mwtest::RealClockTest {
protected:
    // Port 0 lets the system pick a free port, which Port() then reads back.
    void SetUp() override { ASSERT_TRUE(mServer.listen(QHostAddress::LocalHost, 0)); }
    long Port() const { return mServer.serverPort(); }

    // Connects mSocket and returns the server's side of the connection.
    QTcpSocket* ConnectBoth() {
        mSocket.Connect("127.0.0.1", Port());
        // Both conditions are needed: the client can be connected before the server's side has
        // been taken in by the event loop. The returned peer belongs to mServer, so tests do not
        // delete it.
        if (!mwtest::WaitUntil([&] { return mSocket.State() == platform::kSocketConnected && mServer.hasPendingConnections(); }))
            return nullptr;
        return mServer.nextPendingConnection();
    }

    QTcpServer mServer;
    // Must be declared before mEvents, whose initialiser connects handlers to it.
    TcpSocket mSocket;
    Recorder mEvents{mSocket};
};

TEST_F(TcpSocketTest, ConnectsAndCarriesAll256ByteValuesBothWays) {
    EXPECT_EQ(mSocket.State(), platform::kSocketClosed);
    mSocket.SetRemoteHost("127.0.0.1");
    mSocket.SetRemotePort(Port());
    mSocket.Connect();
    // A loopback connection may complete at once, so either state is right here; the event still
    // has to wait for the loop.
    EXPECT_THAT(mSocket.State(), AnyOf(platform::kSocketConnecting, platform::kSocketConnected));
    EXPECT_THAT(mEvents.Seen, ElementsAre()) << "no event from inside Connect";
    ASSERT_TRUE(mwtest::WaitUntil([&] { return mSocket.State() == platform::kSocketConnected; }));
    // Nothing is waited for in between, so the event must already have been raised by the time the
    // connected state can be seen.
    EXPECT_THAT(mEvents.Seen, ElementsAre("connect"));
    ASSERT_TRUE(mwtest::WaitUntil([&] { return mServer.hasPendingConnections(); }));
    QTcpSocket* peer = mServer.nextPendingConnection();

    const std::string bytes = mwtest::AllBytes();
    mSocket.SendData(bytes);
    // TCP may deliver the 256 bytes in pieces, hence the wait for the full count before reading.
    ASSERT_TRUE(mwtest::WaitUntil([&] { return peer->bytesAvailable() >= 256; }));
    const QByteArray atServer = peer->readAll();
    // Built with an explicit size because the data contains a zero byte, which would end a plain C
    // string early.
    EXPECT_EQ(std::string(atServer.constData(), static_cast<std::size_t>(atServer.size())), bytes);

    peer->write(bytes.data(), static_cast<qint64>(bytes.size()));
    ASSERT_TRUE(mwtest::WaitUntil([&] { return mSocket.BytesReceived() >= 256; }));
    // Only the last entry is compared: split delivery can give several, each with the total
    // buffered so far.
    EXPECT_EQ(mEvents.Seen.back(), "data " + std::to_string(mSocket.BytesReceived()));
    EXPECT_EQ(mSocket.GetData(), bytes);
    EXPECT_EQ(mSocket.BytesReceived(), 0);
    EXPECT_EQ(mSocket.GetData(), "");
}

TEST_F(TcpSocketTest, UnreadBytesStayAndDataArrivalCountsThemAll) {
    QTcpSocket* peer = ConnectBoth();
    ASSERT_NE(peer, nullptr);
    peer->write("F00P");
    // Waiting here keeps the two writes apart as two arrivals. The first 4 bytes stay unread, so
    // the second event reports 4 + 4 = 8.
    ASSERT_TRUE(mwtest::WaitUntil([&] { return mSocket.BytesReceived() == 4; }));
    peer->write("ONG\r");
    ASSERT_TRUE(mwtest::WaitUntil([&] { return mSocket.BytesReceived() == 8; }));
    EXPECT_THAT(mEvents.Seen, ElementsAre("connect", "data 4", "data 8"));
    EXPECT_EQ(mSocket.GetData(), "F00PONG\r");
}

TEST_F(TcpSocketTest, ThePeerClosingRaisesCloseAndLeavesWhatItSentReadable) {
    QTcpSocket* peer = ConnectBoth();
    ASSERT_NE(peer, nullptr);
    peer->write("bye\r");
    peer->flush();
    peer->disconnectFromHost();
    // A close by the peer leads to Closing, not Closed. Received data can still be read there, but
    // sending and connecting fail until Close is called.
    ASSERT_TRUE(mwtest::WaitUntil([&] { return mSocket.State() == platform::kSocketClosing; }));
    EXPECT_EQ(mEvents.Seen.back(), "close");
    EXPECT_EQ(std::count(mEvents.Seen.begin(), mEvents.Seen.end(), "close"), 1);
    EXPECT_EQ(mSocket.GetData(), "bye\r");
    EXPECT_EQ(mwtest::ErrorNumber([&] { mSocket.SendData("x"); }), platform::kSocketBadState);
    EXPECT_EQ(mwtest::ErrorNumber([&] { mSocket.Connect(); }), platform::kSocketBadState) << "Close comes first";
    mSocket.Close();
    EXPECT_EQ(mSocket.State(), platform::kSocketClosed);
    EXPECT_NE(ConnectBoth(), nullptr) << "and then the socket connects again";
}

TEST_F(TcpSocketTest, ClosingLocallyRaisesNothingAndTheServerSeesTheEnd) {
    QTcpSocket* peer = ConnectBoth();
    ASSERT_NE(peer, nullptr);
    mSocket.Close();
    EXPECT_EQ(mSocket.State(), platform::kSocketClosed);
    // Waiting for the peer also runs the loop, which gives a wrongly raised "close" the chance to
    // show up.
    ASSERT_TRUE(mwtest::WaitUntil([&] { return peer->state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_THAT(mEvents.Seen, ElementsAre("connect"));
}

TEST_F(TcpSocketTest, RefusedAndUnresolvableGiveTheErrorEvent) {
    // Read before the server closes, since serverPort() returns 0 once it no longer listens.
    const long freePort = Port();
    mServer.close();  // nobody listens there now
    struct Case {
        std::string Host;
        int Number;
        int FirstState;  // a local refusal may already be known when Connect returns
    };
    // The .invalid top-level domain is reserved and never resolves, so the second case fails at
    // name lookup, before any connection is tried.
    const Case cases[] = {
        {"127.0.0.1", platform::kSocketConnectionRefused, platform::kSocketConnecting},
        {"nosuch.invalid", platform::kSocketHostNotFound, platform::kSocketResolvingHost},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Host);
        TcpSocket socket;
        Recorder events(socket);
        socket.Connect(c.Host, freePort);
        EXPECT_THAT(socket.State(), AnyOf(c.FirstState, platform::kSocketError));
        EXPECT_THAT(events.Seen, ElementsAre()) << "no event from inside Connect";
        ASSERT_TRUE(mwtest::WaitUntil([&] { return !events.Seen.empty(); }));
        EXPECT_THAT(events.Seen, ElementsAre("error " + std::to_string(c.Number)));
        EXPECT_THAT(events.LastError, HasSubstr(c.Host + ":" + std::to_string(freePort)));
        EXPECT_EQ(socket.State(), platform::kSocketError);
        EXPECT_EQ(mwtest::ErrorNumber([&] { socket.Connect(); }), platform::kSocketBadState);
        socket.Close();
        EXPECT_EQ(socket.State(), platform::kSocketClosed);
    }
}

TEST_F(TcpSocketTest, UnusableArgumentsRaiseAtOnce) {
    TcpSocket socket;
    // Neither host nor port is set yet. A failed check leaves the socket Closed, so it needs no
    // Close afterwards.
    EXPECT_EQ(mwtest::ErrorNumber([&] { socket.Connect(); }), platform::kSocketInvalidArgument);
    EXPECT_EQ(mwtest::ErrorNumber([&] { socket.Connect("127.0.0.1", 0); }), platform::kSocketInvalidArgument);
    EXPECT_EQ(socket.State(), platform::kSocketClosed);
    // 65536 and -1 lie just outside the 16-bit port range; the setter reports them with a
    // different error than Connect gives for port 0.
    EXPECT_EQ(mwtest::ErrorNumber([&] { socket.SetRemotePort(65536); }), platform::kSocketInvalidValue);
    EXPECT_EQ(mwtest::ErrorNumber([&] { socket.SetRemotePort(-1); }), platform::kSocketInvalidValue);
    EXPECT_EQ(mwtest::ErrorNumber([&] { socket.SendData("x"); }), platform::kSocketBadState);
    socket.SetRemotePort(10001);
    EXPECT_EQ(socket.RemotePort(), 10001);
    socket.SetRemoteHost("Device");
    EXPECT_EQ(socket.RemoteHost(), "Device");
    socket.Close();  // closing a closed socket is no error
}

TEST_F(TcpSocketTest, AHandlerMayCloseOrDestroyTheSocket) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "closed");
        auto socket = std::make_shared<TcpSocket>();
        int arrivals = 0;
        socket->DataArrival.Connect([&](long) {
            ++arrivals;
            if (destroy) {
                // This drops the only reference, so the socket is destroyed while its own
                // DataArrival is still being raised.
                socket.reset();
            } else {
                socket->Close();
            }
        });
        socket->Connect("127.0.0.1", Port());
        ASSERT_TRUE(mwtest::WaitUntil([&] { return mServer.hasPendingConnections(); }));
        QTcpSocket* peer = mServer.nextPendingConnection();
        peer->write("first");
        ASSERT_TRUE(mwtest::WaitUntil([&] { return arrivals == 1; }));
        peer->write("second");
        // The condition never turns false, so this uses up its whole limit and gives "second" time
        // to arrive.
        platform::WaitWhile([] { return true; }, 100);
        EXPECT_EQ(arrivals, 1);
        if (!destroy) {
            EXPECT_EQ(socket->State(), platform::kSocketClosed);
        }
    }
}

// A listener whose queue is full: further connection attempts stay unanswered.
class SilentListener {
public:
    SilentListener() {
        mFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(mFd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(mFd, 0);
        socklen_t len = sizeof a;
        getsockname(mFd, reinterpret_cast<sockaddr*>(&a), &len);
        mPort = ntohs(a.sin_port);
        // Nobody accepts, and on Linux a backlog of 0 still admits one connection, so two attempts
        // fill the queue. They are non-blocking because the second may hang, and stay open until
        // the destructor to keep the queue full.
        for (int i = 0; i < 2; ++i) {
            int c = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            connect(c, reinterpret_cast<sockaddr*>(&a), sizeof a);
            mFillers.push_back(c);
        }
    }
    ~SilentListener() {
        for (int c : mFillers) close(c);
        close(mFd);
    }
    long Port() const { return mPort; }

private:
    int mFd = -1;
    long mPort = 0;
    std::vector<int> mFillers;
};

TEST(TcpSocketTimeout, AnAttemptThatHangsFailsAfterConnectTimeoutOnTheClock) {
    // The cast is unchecked: it relies on the process clock being a VirtualClock here.
    auto& clock = static_cast<platform::VirtualClock&>(platform::Clock());
    SilentListener listener;
    TcpSocket socket;
    Recorder events(socket);
    socket.SetConnectTimeout(3000);
    socket.Connect("127.0.0.1", listener.Port());
    for (int i = 0; i < 20; ++i) clock.RunPending();  // Qt's own events, no time passes
    ASSERT_EQ(socket.State(), platform::kSocketConnecting) << "the listener was expected to leave it hanging";
    // Checks the exact limit: nothing at 2999, the error at 2999 + 1 = 3000.
    clock.Advance(2999);
    EXPECT_THAT(events.Seen, ElementsAre());
    clock.Advance(1);
    EXPECT_THAT(events.Seen, ElementsAre("error " + std::to_string(platform::kSocketTimedOut)));
    EXPECT_EQ(socket.State(), platform::kSocketError);
    socket.Close();
    EXPECT_EQ(socket.State(), platform::kSocketClosed);
    // Running well past the limit after Close shows that no second timeout event follows.
    clock.Advance(5000);
    EXPECT_EQ(events.Seen.size(), 1u);
}

TEST(TcpSocketTimeout, WithoutATimeOutTheAttemptIsLeftToTheSystem) {
    auto& clock = static_cast<platform::VirtualClock&>(platform::Clock());
    SilentListener listener;
    TcpSocket socket;
    Recorder events(socket);
    socket.Connect("127.0.0.1", listener.Port());
    // Only virtual time passes, so the system's own connect timeout does not come into play.
    clock.Advance(60000);
    EXPECT_EQ(socket.State(), platform::kSocketConnecting);
    EXPECT_THAT(events.Seen, ElementsAre());
}

} // namespace
