// Finding a device's rate and flow control, changing both with the device, and the cable test, against the
// simulated device on a pty.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "SerialFixtures.h"
#include "support/FileText.h"
#include "tests/support/ProcessRunner.h"

namespace mwtest {
namespace {

using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;

class SerialBaud : public SerialTransportFixture {
protected:
    void SetUp() override {
        SerialTransportFixture::SetUp();
        mSettingsRecorded = vb::Event<const std::string&, const vb::Variant&, const IAttributeStore::AttributeRef&>::Scoped(
            app->DataChanged, [this](const std::string& name, const vb::Variant& value, const auto&) {
                if (vb::EqualsText(name, "Comm2Settings")) settingsTried.push_back(vb::UCase(vb::CStr(value)));
            });
    }
    void TearDown() override {
        mSettingsRecorded.Reset();
        SerialTransportFixture::TearDown();
    }
    std::string Settings() { return vb::UCase(transport->Settings()); }

    std::vector<std::string> settingsTried;

private:
    vb::Event<const std::string&, const vb::Variant&, const IAttributeStore::AttributeRef&>::Scoped mSettingsRecorded;
};

TEST_F(SerialBaud, DetectionFindsADeviceAt19200WithFlowOn) {
    device.Set("BAUD", "19200");
    device.Set("FLOW", "1");
    EXPECT_EQ(transport->AutoDetectBaudRate(), "19200");
    EXPECT_EQ(Settings(), "19200,N,8,1");
    EXPECT_EQ(transport->Handshaking(), 2);
    EXPECT_FALSE(transport->PortOpen());
    EXPECT_THAT(settingsTried, ElementsAre("19200,N,8,1"));
    EXPECT_THAT(TakeDeviceLines(), Contains("F07FLOW?"));
    // The first rate was opened, shaken and closed again.
    EXPECT_THAT(Notified("Online"), ElementsAre("True", "False", "True", "False"));
}

// The answer to the detection's own ping is lost on the line; the open handshake at that rate had an answer,
// and that shows the rate: the device is not reported missing.
TEST_F(SerialBaud, AnAnswerToTheOpenHandshakeAloneShowsTheRate) {
    server->Link().Failures().Add(devsim::FailurePlan::ForWord("PING", devsim::Failure::NoAnswer) | devsim::From(2));
    EXPECT_EQ(transport->AutoDetectBaudRate(), "9600");
    EXPECT_EQ(Settings(), "9600,N,8,1");
    EXPECT_THAT(TakeDeviceLines(), Contains("F07FLOW?")) << "the flow control is asked of the device that answered";
    EXPECT_FALSE(transport->PortOpen());
}

TEST_F(SerialBaud, WithoutAnyAnswerEverythingIsPutBack) {
    transport->SetSettings("38400,N,8,1");
    transport->SetHandshaking(2);
    settingsTried.clear();
    server->Link().SetDeaf(true);
    EXPECT_EQ(transport->AutoDetectBaudRate(), "");
    EXPECT_EQ(Settings(), "38400,N,8,1");
    EXPECT_EQ(transport->Handshaking(), 2);
    EXPECT_FALSE(transport->PortOpen());
    EXPECT_THAT(settingsTried, ElementsAre("9600,N,8,1", "19200,N,8,1", "38400,N,8,1"));
}

TEST_F(SerialBaud, DetectionKeepsParityDataAndStopBits) {
    transport->SetSettings("4800,E,7,2");
    settingsTried.clear();
    server->Link().SetDeaf(true);
    transport->AutoDetectBaudRate();
    EXPECT_THAT(settingsTried, ElementsAre("9600,E,7,2", "19200,E,7,2", "38400,E,7,2", "4800,E,7,2"));
}

TEST_F(SerialBaud, ADeviceMovesFrom9600To38400AndThePortFollows) {
    transport->SetPortOpen(true);
    ASSERT_TRUE(transport->DeviceFound());
    TakeDeviceLines();
    EXPECT_TRUE(transport->SetBaudRateAndHandshaking("F07", "38400", "1"));
    EXPECT_THAT(TakeDeviceLines(), ElementsAre("F07FLOW1", "F07BAUD38400", "F07PING"));
    EXPECT_EQ(device.Get("BAUD"), "38400");
    EXPECT_EQ(Settings(), "38400,N,8,1");
    EXPECT_EQ(transport->Handshaking(), 2);
    EXPECT_TRUE(transport->PortOpen());
    EXPECT_EQ(server->Pty().SlaveBaudRate(), 38400);
    EXPECT_TRUE(server->Hears());

    // The line's own tool agrees, once the port lets go of it.
    transport->SetPortOpen(false);
    const auto stty = RunProcess("stty", {"-a", "-F", server->Path()}, mwtest::kProcessLimitMs);
    EXPECT_THAT(stty.Output, HasSubstr("speed 38400 baud")) << stty.Output;
}

TEST_F(SerialBaud, ADeviceSilentAfterTheChangeGivesFalseAndThePortsOldSettings) {
    const auto file = StartTraceLog();
    transport->SetPortOpen(true);
    server->Link().Failures().Add(devsim::FailurePlan::ForLine("F07PING", devsim::Failure::NoAnswer));
    EXPECT_FALSE(transport->SetBaudRateAndHandshaking("F07", "38400", "1"));
    EXPECT_EQ(Settings(), "9600,N,8,1");
    EXPECT_EQ(transport->Handshaking(), 0);
    EXPECT_TRUE(transport->PortOpen());
    EXPECT_EQ(server->Pty().SlaveBaudRate(), 9600);
    EXPECT_EQ(device.Get("BAUD"), "38400") << "nothing brings the device back";
    EXPECT_THAT(mwtest::ReadWholeFile(file), HasSubstr("went back to 9600,n,8,1, handshaking 0"));
}

TEST_F(SerialBaud, AFlowTextOtherThanOneOrZeroKeepsTheHandshaking) {
    transport->SetHandshaking(2);
    transport->SetPortOpen(true);
    EXPECT_TRUE(transport->SetBaudRateAndHandshaking("F07", "19200", "x"));
    EXPECT_EQ(transport->Handshaking(), 2);
    EXPECT_EQ(Settings(), "19200,N,8,1");
}

TEST_F(SerialBaud, AnAnswerOfSevenCharactersWithoutPongGivesFalseAndKeepsTheNewSettings) {
    transport->SetPortOpen(true);
    auto wrong = devsim::FailurePlan::ForLine("F07PING", devsim::Failure::ChangeByte, 4);
    wrong.Byte = 'X';
    server->Link().Failures().Add(wrong);
    EXPECT_FALSE(transport->SetBaudRateAndHandshaking("F07", "38400", "0"));
    EXPECT_EQ(Settings(), "38400,N,8,1");
}

// A line that loses a question or its answer: the open handshake's ping, the detection's flow question and
// the ping at a new rate each go again, three times in all, before the device counts as silent there.
TEST_F(SerialBaud, AnUnansweredQuestionGoesAgainThreeTimesInAll) {
    struct Case {
        const char* Name;
        std::string Line;  // the question the device leaves unanswered
        int Lost;          // its first occurrences that go unanswered
        std::function<bool()> Run;  // True when the device counted as there
    };
    const auto open = [this] {
        transport->SetPortOpen(true);
        return transport->DeviceFound();
    };
    const auto detect = [this] { return transport->AutoDetectBaudRate() == "9600" && transport->Handshaking() == 2; };
    const auto move = [this] {
        transport->SetPortOpen(true);
        TakeDeviceLines();
        const bool moved = transport->SetBaudRateAndHandshaking("F07", "38400", "1");
        return moved && Settings() == "38400,N,8,1";
    };
    std::vector<Case> cases;
    for (int lost : {1, 2, 3}) {
        cases.push_back({"open handshake", "***PING", lost, open});
        cases.push_back({"rate detection", "***PING", lost, detect});
        cases.push_back({"flow question", "F07FLOW?", lost, detect});
        cases.push_back({"ping at the new rate", "F07PING", lost, move});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + ", lost " + std::to_string(c.Lost));
        transport->SetPortOpen(false);
        transport->SetSettings("9600,N,8,1");
        transport->SetHandshaking(0);
        device.Set("BAUD", "9600");
        device.Set("FLOW", "1");
        TakeDeviceLines();
        server->Link().Failures().Clear();
        server->Link().Failures().Add(devsim::FailurePlan::ForLine(c.Line, devsim::Failure::NoAnswer) |
                                      devsim::First(c.Lost));
        const bool there = c.Run();
        const auto lines = TakeDeviceLines();
        const auto asked = std::count(lines.begin(), lines.end(), c.Line);
        if (c.Lost < CRS232Transport::kAskRounds) {
            EXPECT_TRUE(there);
            EXPECT_GE(asked, c.Lost + 1);
        } else {
            EXPECT_FALSE(there);
            // The detection goes on to the other rates, at which the device hears nothing.
            if (c.Name != std::string("rate detection")) {
                EXPECT_EQ(asked, CRS232Transport::kAskRounds);
            }
        }
    }
    server->Link().Failures().Clear();
}

// A ping at the new rate whose answer arrives spoilt (the device already at that rate) goes again like a lost
// one: only three spoilt answers in a row fail the move, and the port stays at the new rate either way.
TEST_F(SerialBaud, ASpoiltAnswerAtTheNewRateIsAskedAgain) {
    for (int spoilt : {1, 2, 3}) {
        SCOPED_TRACE("spoilt " + std::to_string(spoilt));
        transport->SetPortOpen(false);
        transport->SetSettings("9600,N,8,1");
        transport->SetHandshaking(0);
        device.Set("BAUD", "9600");
        device.Set("FLOW", "0");
        transport->SetPortOpen(true);
        TakeDeviceLines();
        server->Link().Failures().Clear();
        auto wrong = devsim::FailurePlan::ForLine("F07PING", devsim::Failure::ChangeByte, 4) | devsim::First(spoilt);
        wrong.Byte = 'X';
        server->Link().Failures().Add(wrong);
        EXPECT_EQ(transport->SetBaudRateAndHandshaking("F07", "38400", "0"), spoilt < CRS232Transport::kAskRounds);
        EXPECT_EQ(Settings(), "38400,N,8,1");
        const auto lines = TakeDeviceLines();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("F07PING")),
                  std::min(spoilt + 1, CRS232Transport::kAskRounds));
    }
    server->Link().Failures().Clear();
}

TEST_F(SerialBaud, TheCableTestAnswersFalseOnAPty) {
    EXPECT_FALSE(transport->SupportsRTSFlowControl("9600"));
    EXPECT_FALSE(transport->SupportsRTSFlowControl("fast"));
}

// The library comes from the program folder whatever the current folder is, and the current folder stays.
TEST_F(SerialBaud, TheCableTestLoadsTheUploaderLibraryFromTheProgramFolder) {
    const auto library = std::filesystem::path(BinPath("libdqprog.so"));
    if (!std::filesystem::exists(library)) GTEST_SKIP() << "libdqprog.so is not built";
    const auto folder = std::filesystem::current_path();
    std::filesystem::current_path(Folders().Root());
    MapComPort(kPort, (Folders().Root() / "no-such-port").string());
    EXPECT_FALSE(transport->SupportsRTSFlowControl("9600")) << "the library cannot open the port";
    EXPECT_EQ(std::filesystem::current_path(), Folders().Root());
    std::filesystem::current_path(folder);
    EXPECT_THAT(mwtest::ReadWholeFile("/proc/self/maps"), HasSubstr(std::filesystem::canonical(library).string()));
}

} // namespace
} // namespace mwtest
