// Framing received bytes into lines, the device-packet test, the buffer, and the hand-over one line per
// parse, all on the virtual clock.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "CommFixtures.h"
#include "framework/MDebug.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/VBError.h"
#include "support/FileText.h"
#include "tests/support/TempFolders.h"

namespace mwtest {
namespace {

const std::string kTelnet = "\xFF\xFB\x01\xFF\xFB\x03";

// Takes the codes as numbers because a string built from a plain literal would end at a NUL, and
// two rows of the table need one in the middle of their data.
std::string Bytes(std::initializer_list<int> codes) {
    std::string s;
    for (int c : codes) s += static_cast<char>(c);
    return s;
}

int Occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class Framing : public CommFixture {
protected:
    void SetUp() override {
        CommFixture::SetUp();
        root = MakeRoot();
        session = Make<CLocalSession>("Local", "CLocalSession", root);
    }
    void TearDown() override {
        SetLogLevel(1);
        CloseLogFile();
        SetLogLevel(0);
        CommFixture::TearDown();
    }
    // Lets Watch write the transport's events to traffic. Watch is connected before a test adds
    // its own listener, so such a listener already finds the current line in traffic; the
    // nested-parse test counts on that.
    std::shared_ptr<TestTransport> Owner(bool telnet) {
        auto t = MakeTransport(telnet ? "TCP/IP&ID1" : "Comm #1", session,
                               telnet ? "TestTelnetTransport" : "TestTransport");
        Watch(*t, traffic);
        return t;
    }
    void OpenLog(std::int32_t mask) {
        logFile = Folders().Root() / "mw.log";
        SetLogLevel(mask);
        ASSERT_TRUE(OpenLogFile(vb::FromPath(logFile)));
    }

    std::shared_ptr<CDataComm> root;
    std::shared_ptr<CLocalSession> session;
    Traffic traffic;
    std::filesystem::path logFile;
};

// Chunks are received back to back; `during` is what the Receive calls raise, `after` what the timer's
// ticks add once the test lets time run.
struct FramingCase {
    const char* what;
    bool telnet;
    std::vector<std::string> chunks;
    Traffic during;
    Traffic after;
};

// With A00 in front, 97 characters make a line of exactly 100, which is kept whole, and 3 + 98
// gives the 101 that is cut. Both strings stand above the table because objects in one source file
// are initialised in order of definition, and the rows copy them.
const std::string k97(97, 'X');
const std::string k101 = "A00" + std::string(98, 'Y');

// A cut counts as the one hand-over of its parse: the 101 characters are reported during Receive
// and A00PONG waits for a tick, hence its place in the last column. In the two short prefix rows
// the length is taken with the six prefix bytes: 6 + 2 = 8 is enough for A0, though the bare A00
// is rejected. 6 + 1 = 7 is as long as A00PONG, so A fails for want of an identifier.
const FramingCase kFramingCases[] = {
    {"CR LF gives one packet; the LF is an empty line", false, {"A00PONG\r\n"}, {"Pkt:A00PONG"}, {}},
    {"LF alone ends a line too", false, {"A00PONG\n"}, {"Pkt:A00PONG"}, {}},
    {"a NUL inside a line is dropped", false, {Bytes({'A', '0', 0, '0', 'P', 'O', 'N', 'G', 13})}, {"Pkt:A00PONG"}, {}},
    {"a line in two chunks is handed over on the second", false, {"A00PO", "NG\r"}, {"Pkt:A00PONG"}, {}},
    {"empty lines vanish", false, {"\r\n\r\r\n" + Bytes({0}) + "A00PONG\r"}, {"Pkt:A00PONG"}, {}},
    {"a line of exactly 100 characters is a line", false, {"A00" + k97 + "\r"}, {"Pkt:A00" + k97}, {}},
    {"the 101st character cuts the line and the next byte starts a new one", false, {k101 + "A00PONG\r"},
     {"Err:" + k101 + "(...)"}, {"Pkt:A00PONG"}},
    {"3 characters are no packet", false, {"A00\r"}, {"Err:A00"}, {}},
    {"a lower-case address letter is no packet", false, {"a00PONG\r"}, {"Err:a00PONG"}, {}},
    {"a letter that no model has is no packet", false, {"Z00PONG\r"}, {"Err:Z00PONG"}, {}},
    {"an identifier that is no number is no packet", false, {"AX0PONG\r"}, {"Err:AX0PONG"}, {}},
    {"two signs are no number", false, {"A+-PONG\r"}, {"Err:A+-PONG"}, {}},
    {"a digit and a blank pass", false, {"B 5PONG\r"}, {"Pkt:B 5PONG"}, {}},
    {"a digit and a trailing sign pass", false, {"S5-PONG\r"}, {"Pkt:S5-PONG"}, {}},
    {"a decimal point and a digit pass", false, {"T.5PONG\r"}, {"Pkt:T.5PONG"}, {}},
    {"the Telnet prefix on a serial line makes it no packet", false, {kTelnet + "A00PONG\r"},
     {"Err:" + kTelnet + "A00PONG"}, {}},
    {"the Telnet prefix goes on a TCP/IP line", true, {kTelnet + "A00PONG\r"}, {"Pkt:A00PONG"}, {}},
    {"a TCP/IP line without the prefix is tested as it is", true, {"H12PONG\r"}, {"Pkt:H12PONG"}, {}},
    {"the prefix with a letter and one digit is measured before it goes", true, {kTelnet + "A0\r"}, {"Pkt:A0"}, {}},
    {"the prefix with a letter alone is no packet", true, {kTelnet + "A\r"}, {"Err:A"}, {}},
};

class FramingTable : public Framing, public ::testing::WithParamInterface<FramingCase> {};

TEST_P(FramingTable, LinesAndPackets) {
    const FramingCase& c = GetParam();
    auto transport = Owner(c.telnet);
    // No virtual time passes between chunks, so traffic holds just what the parse inside each
    // Receive raises. Receive returns false here even when it has handed over a packet.
    for (const auto& chunk : c.chunks) EXPECT_FALSE(transport->Receive(chunk));
    EXPECT_EQ(traffic, c.during) << c.what;
    // Ten ticks of the 1 ms timer are more than any row needs. The comparison covers the whole
    // sequence, so a repeated or reordered event fails as well.
    Virtual().Advance(10);
    Traffic all = c.during;
    all.insert(all.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(traffic, all) << c.what;
    EXPECT_EQ(transport->FillCount(), 0);
    EXPECT_EQ(transport->PendingLine(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, FramingTable, ::testing::ValuesIn(kFramingCases));

TEST_F(Framing, AStartedLineWaitsAcrossTicksForItsEnd) {
    auto transport = Owner(false);
    transport->Receive("A00PO");
    Virtual().Advance(50);
    EXPECT_TRUE(traffic.empty());
    EXPECT_EQ(transport->PendingLine(), "A00PO");
    EXPECT_EQ(transport->FillCount(), 0) << "the bytes of a started line are consumed into it";
    transport->Receive("NG\r");
    EXPECT_EQ(traffic, Traffic{"Pkt:A00PONG"});
}

// Receive parses once and each tick parses once, with one line per parse: ONE goes on the chunk,
// TWO at 1 ms, THREE at 2 ms. The last five ticks find an empty buffer and must add nothing.
TEST_F(Framing, ThreeLinesInOneChunkGoOnTheChunkAndTheNextTwoTicks) {
    auto transport = Owner(false);
    transport->Receive("A00ONE\rA00TWO\rA00THREE\r");
    EXPECT_EQ(traffic, Traffic{"Pkt:A00ONE"});
    Virtual().Advance(1);
    EXPECT_EQ(traffic, (Traffic{"Pkt:A00ONE", "Pkt:A00TWO"}));
    Virtual().Advance(1);
    EXPECT_EQ(traffic, (Traffic{"Pkt:A00ONE", "Pkt:A00TWO", "Pkt:A00THREE"}));
    Virtual().Advance(5);
    EXPECT_EQ(traffic.size(), 3u);
}

TEST_F(Framing, FortyThousandBytesDoubleTheBufferOnceWithOneLogLine) {
    OpenLog(LogTransport);
    auto transport = Owner(false);
    EXPECT_EQ(transport->Capacity(), 32768);
    std::string burst;
    while (burst.size() < 40000) burst += "A00PONG\r";
    // Each repeat is 8 bytes and 5,000 of them are exactly 40,000, so nothing is cut off here and
    // the last line is complete. 40,000 exceeds 32,768, and one doubling to 65,536 holds it.
    burst.resize(40000);
    transport->Receive(burst);
    EXPECT_EQ(transport->Capacity(), 65536);
    // The chunk hands over the first line and the other 4,999 take a tick each, so this time must
    // not drop below 4,999 ms.
    Virtual().Advance(6000);
    EXPECT_EQ(transport->FillCount(), 0);
    EXPECT_EQ(transport->Capacity(), 65536) << "the buffer never shrinks";
    EXPECT_EQ(traffic.size(), 5000u);
    const std::string log = mwtest::ReadWholeFile(logFile);
    EXPECT_EQ(Occurrences(log, "*** Buffer realloc'd to "), 1);
    EXPECT_EQ(Occurrences(log, "*** Buffer realloc'd to 65536 bytes\r\n"), 1);
}

TEST_F(Framing, ALineThatArrivesDuringANestedParseWaitsForTheNextTick) {
    auto transport = Owner(false);
    int nested = 0;
    transport->ReceivePkt.Connect([&](const std::string& line) {
        // Without this filter the listener would answer A01SECOND by receiving it again, and the
        // buffer would never run empty.
        if (line != "A00FIRST") return;
        // The routing yields, and a chunk and ticks arrive meanwhile.
        transport->Receive("A01SECOND\r");
        // Three timer ticks fall due while the outer parse is still inside its listener. They must
        // leave the new line in the buffer, so traffic holds the single entry made for A00FIRST.
        Virtual().Advance(3);
        nested = static_cast<int>(traffic.size());
    });
    transport->Receive("A00FIRST\r");
    EXPECT_EQ(nested, 1) << "nothing is handed over inside a parse";
    EXPECT_EQ(traffic, Traffic{"Pkt:A00FIRST"});
    Virtual().Advance(1);
    EXPECT_EQ(traffic, (Traffic{"Pkt:A00FIRST", "Pkt:A01SECOND"}));
}

// A failing listener or routing consumes its line, and the rest of the buffer still goes out in order.
TEST_F(Framing, AFailureWhileALineIsHandedOverConsumesThatLineOnly) {
    OpenLog(LogApplication);
    auto transport = Owner(false);
    // Fails before routing, which is why A00FAIL appears in traffic but not in
    // application->received. ROUTEFAIL fails one stage later and is recorded there first, so
    // received ends with two entries.
    transport->ReceivePkt.Connect([](const std::string& line) {
        if (line == "A00FAIL") vb::Raise(vb::errInvalidCall, "listener", "The listener failed");
    });
    application->onReceive = [this] {
        if (application->received.back().Message == "ROUTEFAIL")
            throw vb::VBError(vb::errObjectRequired, "Object required", "routing");
    };
    EXPECT_NO_THROW(transport->Receive("A00FAIL\rA00ROUTEFAIL\rA00PONG\r"));
    // The parsing state has to be released on the error path too; if it stayed set, later ticks
    // would hand over nothing and the two remaining lines would stay in the buffer.
    EXPECT_FALSE(transport->Parsing());
    Virtual().Advance(10);
    EXPECT_EQ(traffic, (Traffic{"Pkt:A00FAIL", "Pkt:A00ROUTEFAIL", "Pkt:A00PONG"}));
    ASSERT_EQ(application->received.size(), 2u);
    EXPECT_EQ(application->received[0].Message, "ROUTEFAIL");
    EXPECT_EQ(application->received[1].Message, "PONG");
    const std::string log = mwtest::ReadWholeFile(logFile);
    EXPECT_NE(log.find("ParseDataBuffer | Error: 5 - The listener failed"), std::string::npos) << log;
    EXPECT_NE(log.find("ParseDataBuffer | Error: 424 - Object required"), std::string::npos) << log;
}

TEST_F(Framing, EveryParseIsTracedAtLevel16) {
    static_cast<platform::VirtualClock&>(platform::Clock()).SetWallTime({2024, 3, 7, 9, 5, 3, 0});
    OpenLog(LogTransport);
    auto transport = Owner(false);
    // 1,234 ms after 9:05:03.000 is 9:05:04.234, which the trace writes as 5:4:234: minute, second
    // and millisecond without padding. The clock stands still during the parse, so Begin and End
    // carry the same time.
    Virtual().Advance(1234);
    // 8 bytes for the line and 2 for A0 give the size 10 at the start. The parse stops after
    // handing over one packet, so A0 is still in the buffer at the end, size 2.
    transport->Receive("A00PONG\rA0");
    const std::string log = mwtest::ReadWholeFile(logFile);
    const std::string prefix = "ITransport |                         ParseDataBuffer | ";
    EXPECT_NE(log.find(prefix + "Begin ParseDataBuffer: 5:4:234\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find(prefix + "Data buffer size = 10\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find(prefix + "ReceivePkt(A00PONG)\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find(prefix + "End ParseDataBuffer: 5:4:234\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find(prefix + "Data buffer size = 2\r\n"), std::string::npos) << log;
}

TEST_F(Framing, WithoutASessionAPacketIsStillAnnouncedButRoutedNowhere) {
    auto loose = MakeTransport("Comm #9", nullptr);
    Watch(*loose, traffic);
    EXPECT_EQ(loose->Session(), nullptr);
    loose->Receive("A00PONG\r");
    EXPECT_EQ(traffic, Traffic{"Pkt:A00PONG"});
    EXPECT_TRUE(application->received.empty());
}

// A listener may take the transport's document away; the parse must not touch what is gone.
TEST_F(Framing, AListenerThatDestroysTheTransportEndsTheParseSafely) {
    auto transport = Owner(false);
    // The listener is stored in the transport's own signal, so a captured shared_ptr would keep
    // the transport alive through itself and expired() below could not become true.
    std::weak_ptr<TestTransport> weak = transport;
    transport->ReceivePkt.Connect([this, weak](const std::string&) {
        if (auto t = weak.lock()) factory->DestroyDocument(t);
    });
    // The document is destroyed while the first line is being handed over. A00MORE is still
    // waiting then and must not be announced, neither by this parse nor by a later tick.
    transport->Receive("A00PONG\rA00MORE\r");
    transport.reset();
    EXPECT_TRUE(weak.expired());
    Virtual().Advance(10);
    EXPECT_EQ(traffic, Traffic{"Pkt:A00PONG"});
    EXPECT_EQ(application->host.ControlCount(), 0) << "its timers left the host";
}

TEST(TransportBase, SendAloneRaisesSendPktAndSendsNothing) {
    ITransport base;
    std::vector<std::string> sent;
    base.SendPkt.Connect([&](const std::string& l) { sent.push_back(l); });
    std::string line = "A00PING";
    EXPECT_FALSE(base.Send(line));
    EXPECT_EQ(sent, std::vector<std::string>{"A00PING"});
    EXPECT_FALSE(base.Online());
    EXPECT_EQ(base.Session(), nullptr);
}

TEST(TransportBase, CopyTakesTheSourcesName) {
    ITransport a, b;
    a.SetName("Comm #3");
    EXPECT_FALSE(b.Copy(nullptr));
    EXPECT_TRUE(b.Copy(&a));
    EXPECT_EQ(b.Name(), "Comm #3");
}

TEST_F(Framing, TheBufferTimerLivesOnTheHostFromCreateToDestroy) {
    auto transport = Owner(false);
    const std::string name = "B" + transport->Key();
    auto timer = application->host.Control<platform::Timer>(name);
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->Interval(), 1);
    EXPECT_TRUE(timer->Enabled());
    factory->DestroyDocument(transport);
    EXPECT_FALSE(application->host.Contains(name));
    EXPECT_EQ(transport->Owner(), nullptr);
}

// A buffer timer that cannot be hosted must not cost the transport its document.
TEST_F(Framing, ATimerNameInUseLeavesTheTransportFramingPerChunk) {
    const std::string key = "IDTAKEN";
    // Takes the timer's name, B plus the key, before the transport is created; the fixed key makes
    // the clash certain. With no timer, A00TWO stays in the buffer although ten milliseconds pass.
    auto other = application->host.AddTimer("B" + key);
    auto transport = std::make_shared<TestTransport>();
    transport->Create("Comm #3", factory->DocumentTemplates().Item("TestTransport"), session, factory, {}, key);
    Watch(*transport, traffic);
    EXPECT_TRUE(transport->IsCreated());
    transport->Receive("A00ONE\rA00TWO\r");
    Virtual().Advance(10);
    EXPECT_EQ(traffic, Traffic{"Pkt:A00ONE"});
    transport->Destroy();
    EXPECT_TRUE(application->host.Contains("B" + key)) << "what the transport did not add, it does not remove";
}

TEST_F(Framing, WithoutAnApplicationNoTimerIsMadeAndOnlyChunksParse) {
    application->Withdraw();
    auto transport = Owner(false);
    transport->Receive("A00ONE\rA00TWO\r");
    Virtual().Advance(10);
    EXPECT_EQ(traffic, Traffic{"Pkt:A00ONE"});
    // An empty chunk adds no bytes but still runs a parse, which is what releases A00TWO here.
    transport->Receive("");
    EXPECT_EQ(traffic, (Traffic{"Pkt:A00ONE", "Pkt:A00TWO"})) << "any chunk parses what is waiting";
}

} // namespace
} // namespace mwtest
