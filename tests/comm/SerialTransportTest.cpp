// The serial transport against a simulated device on a pty: the open handshake and what it finds, closing,
// a chain's "Online", sending and receiving through the transport base and the terminal log, ports that do
// not open, the held receive events of Delay, and the blocking exchange.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SerialFixtures.h"
#include "tools/devsim/FailurePlan.h"
#include "tools/devsim/older/Dq310Device.h"
#include "support/FileText.h"
#include "platform/io/SerialDevice.h"
#include "platform/system/Timer.h"
#include "platform/ui/RichTextBox.h"

namespace mwtest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

using SerialTransport = SerialTransportFixture;

const std::vector<std::string> kHandshakeLines = {"***BLAUTO0", "***BLBW50", "***ACKMOD1", "***ERROR1", "***PING"};

TEST_F(SerialTransport, TheControlsAreHostedAndTheAttributesStartAtTheirDefaults) {
    auto& host = *app->ControlContainer();
    for (const char* prefix : {"B", "C", "T", "D"}) EXPECT_TRUE(host.Contains(prefix + transport->Key())) << prefix;
    auto control = transport->Control();
    ASSERT_TRUE(control);
    EXPECT_EQ(control->InBufferSize(), 4096);
    EXPECT_EQ(control->RThreshold(), 1);
    EXPECT_TRUE(control->DTREnable());
    EXPECT_EQ(transport->port(), kPort);
    EXPECT_EQ(transport->Name(), "Comm #2");
    EXPECT_FALSE(transport->PortOpen());
    EXPECT_FALSE(vb::CBool(transport->GetValue("Online")));
    EXPECT_EQ(Text("AttachedDevice"), "<none detected>");
    EXPECT_EQ(Text("AttachedDeviceType"), "<unknown>");
    EXPECT_EQ(vb::CInt(transport->GetValue("AttachedDeviceID")), -1);

    factory->DestroyDocument(transport);
    for (const char* prefix : {"B", "C", "T", "D"}) EXPECT_FALSE(host.Contains(prefix + transport->Key())) << prefix;
    EXPECT_FALSE(transport->Control());
    EXPECT_FALSE(transport->PortOpen());
    EXPECT_EQ(transport->port(), -1);
    EXPECT_EQ(transport->Settings(), "");
}

TEST_F(SerialTransport, OpeningRunsTheHandshakeInOrderAndFindsTheDevice) {
    const auto start = Now();
    transport->SetPortOpen(true);
    EXPECT_TRUE(transport->PortOpen());
    EXPECT_EQ(TakeDeviceLines(), kHandshakeLines);
    EXPECT_TRUE(transport->DeviceFound());
    EXPECT_EQ(Text("AttachedDevice"), "F07PONG\r");
    EXPECT_EQ(Text("AttachedDeviceType"), "DQ5790");
    EXPECT_EQ(vb::CInt(transport->GetValue("AttachedDeviceID")), 7);
    EXPECT_THAT(Notified("Online"), ElementsAre("True"));
    // The five pauses, the poll that read the answer and twenty silent ones, the closing pause.
    EXPECT_EQ(Now() - start, 5 * 300 + 21 * 100 + 300);
    // The answers to the switch commands were never handed to the transport base.
    Virtual().Advance(200);
    EXPECT_TRUE(Notified("ReceivePkt").empty());
}

TEST_F(SerialTransport, TheHandshakeOnAClosedPortOpensItAndRunsTwice) {
    transport->CheckForDevice();
    EXPECT_TRUE(transport->PortOpen());
    EXPECT_TRUE(transport->DeviceFound());
    std::vector<std::string> twice = kHandshakeLines;
    twice.insert(twice.end(), kHandshakeLines.begin(), kHandshakeLines.end());
    EXPECT_EQ(TakeDeviceLines(), twice);
}

TEST_F(SerialTransport, ACopyTakesPortAndSettingsButNotTheHandshakingAndClosesThePort) {
    auto source = std::dynamic_pointer_cast<CRS232Transport>(factory->CreateDocument("Comm #3", "CRS232Transport", local));
    ASSERT_TRUE(source);
    source->SetPort(3);
    source->SetSettings("19200,N,8,1");
    source->SetHandshaking(2);
    transport->SetPortOpen(true);
    EXPECT_TRUE(transport->Copy(source, 0));
    EXPECT_FALSE(transport->PortOpen());
    EXPECT_EQ(transport->port(), 3);
    EXPECT_TRUE(vb::EqualsText(transport->Settings(), "19200,N,8,1"));
    EXPECT_EQ(transport->Handshaking(), 0);
    EXPECT_EQ(transport->Name(), "Comm #3");
    factory->DestroyDocument(source);
}

TEST_F(SerialTransport, ADeviceThatStaysSilentIsNotFound) {
    server->Link().Failures().Add(devsim::FailurePlan::ForWord("PING", devsim::Failure::NoAnswer));
    transport->SetPortOpen(true);
    EXPECT_TRUE(transport->PortOpen());
    EXPECT_FALSE(transport->DeviceFound());
    EXPECT_EQ(Text("AttachedDevice"), "<none detected>");
    EXPECT_THAT(Notified("Online"), ElementsAre("True"));
}

// The answer arrives in two reads (the address and "PO", then the rest a poll later) or late; either way it
// is one reply.
TEST_F(SerialTransport, AnAnswerCutInTwoOrLateIsStillFound) {
    struct Case {
        const char* Name;
        devsim::FailureRule Rule;
    };
    auto split = devsim::FailurePlan::ForWord("PING", devsim::Failure::Split, 5);
    split.Gap = 250;
    const Case cases[] = {
        {"split", split},
        {"late", devsim::FailurePlan::ForWord("PING", devsim::Failure::Late, 1500)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        server->Link().Failures().Clear();
        server->Link().Failures().Add(c.Rule);
        transport->SetPortOpen(false);
        transport->SetPortOpen(true);
        EXPECT_TRUE(transport->DeviceFound());
        EXPECT_EQ(Text("AttachedDevice"), "F07PONG\r");
    }
}

TEST_F(SerialTransport, ClosingThroughOnlineResetsWhatTheHandshakeFound) {
    transport->SetControlValue("Online", true);
    ASSERT_TRUE(transport->PortOpen());
    ASSERT_TRUE(transport->DeviceFound());
    transport->SetControlValue("Online", false);
    EXPECT_FALSE(transport->PortOpen());
    EXPECT_FALSE(transport->DeviceFound());
    EXPECT_EQ(Text("AttachedDevice"), "<none detected>");
    EXPECT_EQ(Text("AttachedDeviceType"), "<unknown>");
    EXPECT_EQ(vb::CInt(transport->GetValue("AttachedDeviceID")), -1);
    EXPECT_THAT(Notified("Online"), ElementsAre("True", "False"));
}

TEST_F(SerialTransport, ADeviceChainsOnlineOpensAndClosesThePort) {
    auto chain = std::dynamic_pointer_cast<TestChain>(factory->CreateDocument("Chain", "CDeviceChain", app));
    ASSERT_TRUE(chain);
    chain->transport = "Comm #2";
    chain->SendNotify(chain, "Online", true);
    EXPECT_TRUE(transport->PortOpen());
    EXPECT_TRUE(vb::CBool(transport->GetValue("Online")));
    EXPECT_TRUE(transport->DeviceFound());
    chain->SendNotify(chain, "Online", false);
    EXPECT_FALSE(transport->PortOpen());

    // A chain on another transport or another session is not this transport's business.
    chain->transport = "Comm #3";
    chain->SendNotify(chain, "Online", true);
    chain->transport = "Comm #2";
    chain->session = "Remote";
    chain->SendNotify(chain, "Online", true);
    EXPECT_FALSE(transport->PortOpen());
    factory->DestroyDocument(chain);
}

TEST_F(SerialTransport, TheAnswersFirstLetterNamesTheModel) {
    struct Case {
        const char* Answer;
        const char* Type;
        int Id;
    };
    const Case cases[] = {
        {"A01PONG\r", "DQ310", 1},      {"B02PONG", "DQ5746", 2},   {"C03PONG", "DQ3612", 3},
        {"F99PONG", "DQ5790", 99},      {"L00PONG", "Bootloader", 0}, {"Q10PONG", "DQ5712", 10},
        {"S11PONG", "DQ5713", 11},      {"T12PONG", "DQ5705", 12},  {"H13PONG", "DQ5746e", 13},
        {"h13PONG", "<unknown>", -1},   {"X00PONG", "<unknown>", -1}, {"<none detected>", "<unknown>", -1},
        {"F0xPONG", "DQ5790", -1},      {"F", "DQ5790", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Answer);
        transport->SetControlValue("AttachedDevice", std::string("Q55PONG"));
        transport->SetControlValue("AttachedDevice", std::string(c.Answer));
        EXPECT_EQ(Text("AttachedDeviceType"), c.Type);
        EXPECT_EQ(vb::CInt(transport->GetValue("AttachedDeviceID")), c.Id);
    }
}

TEST_F(SerialTransport, ALineSentGoesOutWithACarriageReturnAndItsAcknowledgementComesBackAsAPacket) {
    std::string line = "F07GAINI3-20";
    EXPECT_FALSE(transport->Send(line)) << "a closed port sends nothing";
    EXPECT_TRUE(Notified("SendPkt").empty());

    transport->SetPortOpen(true);
    TakeDeviceLines();
    ASSERT_TRUE(transport->Send(line));
    Virtual().Advance(50);
    EXPECT_THAT(TakeDeviceLines(), ElementsAre("F07GAINI3-20"));
    EXPECT_EQ(device.Get("GAINI3"), "-20");
    EXPECT_THAT(Notified("SendPkt"), ElementsAre("F07GAINI3-20"));
    EXPECT_THAT(Notified("ReceivePkt"), ElementsAre("F07GAINI3-20"));

    // The next tick of the log writes both, the sent line blue and the acknowledgement red.
    Virtual().Advance(CTerminalLog::kDisplayInterval);
    auto* box = transport->Log().LogControl();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Text(), "F07GAINI3-20\r\nF07GAINI3-20\r\n");
    EXPECT_EQ(transport->TermSize(), 28);
    box->SetSelStart(0);
    box->SetSelLength(1);
    EXPECT_EQ(box->SelColor(), CTerminalLog::kSendPktColor);
    box->SetSelStart(14);
    box->SetSelLength(1);
    EXPECT_EQ(box->SelColor(), CTerminalLog::kReceivePktColor);
}

TEST_F(SerialTransport, ALineThatIsNoPacketIsAnnouncedEscapedAsAReceiveError) {
    transport->SetPortOpen(true);
    server->Link().SendLine(std::string("noise\xC8"));
    Virtual().Advance(50);
    EXPECT_THAT(Notified("ReceiveError"), ElementsAre("noise\\200"));
    Virtual().Advance(CTerminalLog::kDisplayInterval);
    EXPECT_EQ(transport->Log().LogControl()->Text(), "noise\\200\r\n");
}

TEST_F(SerialTransport, APortThatDoesNotOpenStaysClosedOfflineAndSaysWhyInTheTraceLog) {
    struct Case {
        const char* Name;
        const char* Reason;
    };
    const Case cases[] = {{"in use", "is in use"}, {"missing", "does not exist"}};
    const auto file = StartTraceLog();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        platform::SerialDevice holder;
        if (std::string(c.Name) == "in use")
            ASSERT_TRUE(holder.Open(server->Path()));
        else
            MapComPort(kPort, (Folders().Root() / "no-such-port").string());
        mainFrameUpdates = mainFrame->updates.size();

        // As a device chain going online would.
        transport->SetControlValue("Online", true);
        EXPECT_FALSE(transport->PortOpen());
        EXPECT_FALSE(vb::CBool(transport->GetValue("Online")));
        EXPECT_FALSE(transport->DeviceFound());
        EXPECT_THAT(Notified("Online"), ElementsAre("False"));
        EXPECT_THAT(mwtest::ReadWholeFile(file), HasSubstr(c.Reason));
        EXPECT_TRUE(TakeDeviceLines().empty());

        transport->SetPortOpen(true);
        EXPECT_FALSE(transport->PortOpen());
        EXPECT_FALSE(vb::CBool(transport->GetValue("Online")));
    }
}

TEST_F(SerialTransport, ReceivedBytesWaitInThePortUntilTheOutermostDelayEnds) {
    transport->SetPortOpen(true);
    // Halfway through a delay something else delays too; a line arrives after the inner delay has ended.
    platform::Timer inner("inner delay");
    inner.SetInterval(200);
    inner.Tick.Connect([&] {
        inner.SetEnabled(false);
        transport->Delay(100);
        server->Link().SendLine("F07UNASKED");
    });
    inner.SetEnabled(true);
    const auto start = Now();
    transport->Delay(1500);
    EXPECT_EQ(Now() - start, 1500) << "on the monotonic clock, to the millisecond";
    EXPECT_FALSE(transport->Delaying());
    EXPECT_TRUE(Notified("ReceivePkt").empty());
    EXPECT_EQ(transport->Transport().FillCount(), 0);
    EXPECT_GT(transport->Control()->InBufferCount(), 0) << "the line waits in the port";

    // The next bytes bring both in.
    server->Link().SendLine("F07LATER");
    Virtual().Advance(50);
    EXPECT_THAT(Notified("ReceivePkt"), ElementsAre("F07UNASKED", "F07LATER"));
}

// A flood while the events are held fills the port's receive buffer: the port reports it, the transport
// passes it on as an error, and the port stays open with the data still flowing.
TEST_F(SerialTransport, AFullReceiveBufferIsReportedAsACommErrorAndNothingStops) {
    transport->SetPortOpen(true);
    std::vector<std::string> errors;
    transport->CommError.Connect([&](std::int16_t code, const std::string& text) {
        errors.push_back(std::to_string(code) + " " + text);
    });
    server->Link().SendLine(std::string(5000, 'x'));
    transport->Delay(1000);
    EXPECT_THAT(errors, ElementsAre("1008 Receive Buffer Overflow"));
    EXPECT_TRUE(transport->PortOpen());
    server->Link().SendLine("F07AFTER");
    Virtual().Advance(200);
    EXPECT_THAT(Notified("ReceivePkt"), ElementsAre("F07AFTER"));
    EXPECT_EQ(Notified("ReceiveError").size(), 50u) << "the flood, cut into pieces of 101 characters";
}

TEST_F(SerialTransport, TheBlockingExchange) {
    // Closed: nothing is sent, nothing comes back.
    EXPECT_EQ(transport->SendStringAndGetResponse("***PING", 20, 0), "");
    transport->SetPortOpen(true);
    TakeDeviceLines();

    // Without polls the request goes out and the answer is not waited for.
    auto start = Now();
    EXPECT_EQ(transport->SendStringAndGetResponse("F07PING", 0, 0), "");
    EXPECT_EQ(Now() - start, 0);
    Virtual().Advance(50);
    EXPECT_THAT(TakeDeviceLines(), ElementsAre("F07PING"));

    // What waited before the request is not part of the answer; two answers in a row are one reply.
    server->Link().SendLine("F07STALE");
    Virtual().Advance(50);
    start = Now();
    EXPECT_EQ(transport->SendStringAndGetResponse("***PING", 3, 5), "F07PONG\r");
    EXPECT_EQ(Now() - start, 500 + 4 * 100);
    sim.Add(devsim::Model::DQ5712, 2);
    EXPECT_EQ(transport->SendStringAndGetResponse("***PING", 3, 0), "F07PONG\rQ02PONG\r");
}

// A line busy with other traffic: whole lines nobody asked for (the device's other words, another device's
// lines) count as silence, so the exchange ends its polls after the answer, or after the request when the
// answer never comes, as on a quiet line; a device that keeps sending the answer's own word cannot be told
// from a long answer, and the exchange still ends at its limit, with the answer.
TEST_F(SerialTransport, TheBlockingExchangeWaitsForTheLinesItAskedForUnderOtherTraffic) {
    struct Case {
        const char* What;
        const char* Chatter;
        bool AnswerLost;
        bool Answered;
        platform::Milliseconds Takes;
    };
    constexpr platform::Milliseconds kPoll = CRS232Transport::kPollInterval;
    const Case cases[] = {
        {"its own level reports", "F07METER1 0", false, true, 4 * kPoll},
        {"another device's gate reports", "Q02GATE*00000000", false, true, 4 * kPoll},
        {"its version, sent unasked, and the answer lost", "F07SWVER2.4.0", true, false, 3 * kPoll},
        {"its answer's own word, over and over", "F07PONG", false, true, (3 + CRS232Transport::kReplyPollLimit) * kPoll},
    };
    transport->SetPortOpen(true);
    TakeDeviceLines();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        if (c.AnswerLost) server->Link().Failures().Add(devsim::FailurePlan::ForWord("PING", devsim::Failure::NoAnswer));
        platform::Timer chatter("chatter");
        chatter.SetInterval(50);
        chatter.Tick.Connect([&] { server->Link().SendLine(c.Chatter); });
        chatter.SetEnabled(true);
        const auto start = Now();
        const std::string reply = transport->SendStringAndGetResponse("F07PING", 3, 0);
        EXPECT_EQ(Now() - start, c.Takes) << reply;
        EXPECT_EQ(reply.find("F07PONG") != std::string::npos, c.Answered) << reply;
        chatter.SetEnabled(false);
        server->Link().Failures().Clear();
        Virtual().Advance(500);
        TakeDeviceLines();
    }
}

// The question that goes again while its answer does not come: the lines nobody asked for that arrived before
// the answer are left out of it, and an older model's ERROR to a question it does not know is its answer,
// asked once; a broadcast nobody answers goes three times in all.
TEST_F(SerialTransport, AQuestionIsAskedAgainOnlyWhileNoAnswerCame) {
    sim.AddDevice(std::make_unique<devsim::Dq310Device>(8));
    transport->SetPortOpen(true);
    TakeDeviceLines();
    const auto asked = [&](const char* word) { return server->Link().Counters().Word(word); };

    const int flows = asked("FLOW");
    EXPECT_THAT(transport->Ask("A08FLOW?", "FLOW", 3), ::testing::StartsWith("A08ERROR"));
    EXPECT_EQ(asked("FLOW") - flows, 1) << "an ERROR is the older model's answer";

    platform::Timer chatter("chatter");
    chatter.SetInterval(30);
    chatter.Tick.Connect([&] { server->Link().SendLine("F07SWVER2.4.0"); });
    chatter.SetEnabled(true);
    const int flowsBefore = asked("FLOW");
    EXPECT_THAT(transport->Ask("F07FLOW?", "FLOW", 3), ::testing::StartsWith("F07FLOW"));
    EXPECT_EQ(asked("FLOW") - flowsBefore, 1);

    // A first answer spoilt in its address and its word (the PONG of F07 as "F0QP@NG"), or in its address
    // alone: neither is the answer, and the question goes again.
    for (const auto& spoilt : {std::pair{3, 'Q'}, std::pair{2, '@'}}) {
        auto rule = devsim::FailurePlan::ForWord("PING", devsim::Failure::ChangeByte, spoilt.first) | devsim::First(1);
        rule.Byte = spoilt.second;
        server->Link().Failures().Add(rule);
        const int pingsBefore = asked("PING");
        EXPECT_THAT(transport->Ask("***PING", "PONG", 3), ::testing::StartsWith("F07PONG"));
        EXPECT_EQ(asked("PING") - pingsBefore, 2);
        server->Link().Failures().Clear();
    }

    server->Link().Failures().Add(devsim::FailurePlan::ForWord("PING", devsim::Failure::NoAnswer));
    const int pings = asked("PING");
    const auto start = Now();
    EXPECT_EQ(transport->Ask("***PING", "PONG", 3).find("PONG"), std::string::npos);
    EXPECT_EQ(asked("PING") - pings, CRS232Transport::kAskRounds);
    EXPECT_LE(Now() - start, CRS232Transport::kAskRounds * 4 * CRS232Transport::kPollInterval)
        << "each round ends its polls under the chatter";
    chatter.SetEnabled(false);
    server->Link().Failures().Clear();
}

TEST_F(SerialTransport, RequestsRepliesAndResultsInTheTraceLogHidePasswords) {
    const auto file = StartTraceLog();
    transport->SetPortOpen(true);
    transport->SendStringAndGetResponse("F07NVPSWDsecret1", 2, 0);
    transport->SendStringAndGetResponse("F07NVPSWD?", 2, 0);
    const std::string log = mwtest::ReadWholeFile(file);
    EXPECT_THAT(log, HasSubstr("str = F07NVPSWD****"));
    EXPECT_THAT(log, HasSubstr("retval = F07"));
    EXPECT_EQ(log.find("secret1"), std::string::npos) << log;
}

TEST_F(SerialTransport, PortSettingsAndHandshakingAreRecordedInTheApplication) {
    transport->SetSettings("9600,n,8,1");  // the same, in other letters: nothing changes
    transport->SetSettings("19200,N,8,1");
    EXPECT_TRUE(vb::EqualsText(vb::CStr(app->GetValue("Comm2Settings")), "19200,N,8,1"));
    transport->SetHandshaking(2);
    EXPECT_EQ(vb::CLng(app->GetValue("Comm2Handshaking")), 2);

    // Another port number closes the open port, without "Online".
    transport->SetPortOpen(true);
    mainFrameUpdates = mainFrame->updates.size();
    transport->SetPort(3);
    EXPECT_FALSE(transport->PortOpen());
    EXPECT_TRUE(Notified("Online").empty());
    EXPECT_EQ(transport->port(), 3);
}

} // namespace
} // namespace mwtest
