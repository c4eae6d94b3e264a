// A serial port with a dial-up modem in front of the simulated chain: waking, checking, initialising and
// dialling, the answers that count, back to data mode, and hanging up.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SerialFixtures.h"
#include "platform/system/Timer.h"
#include "tools/devsim/ModemFilter.h"

namespace mwtest {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

class SerialModem : public SerialTransportFixture {
protected:
    void SetUp() override {
        SerialTransportFixture::SetUp();
        server->SetModem(&modem);
        app->SetControlValue("Comm2Modem", true);
        app->SetControlValue("Comm2Number", std::string("5551234"));
        app->SetControlValue("Comm2Timeout", std::int16_t(3));
    }
    void TearDown() override {
        server->SetModem(nullptr);
        SerialTransportFixture::TearDown();
    }
    std::string Init() { return vb::CStr(app->GetValue("Comm2Init")); }

    devsim::ModemFilter modem;
};

TEST_F(SerialModem, ADialThatConnectsRunsTheHandshakeBehindTheModem) {
    for (const char* answer : {"CONNECT 9600", "12"}) {
        SCOPED_TRACE(answer);
        modem.DialResult = answer;
        transport->SetPortOpen(false);
        mainFrameUpdates = mainFrame->updates.size();
        transport->SetPortOpen(true);
        EXPECT_TRUE(transport->PortOpen());
        EXPECT_TRUE(modem.DataMode());
        EXPECT_TRUE(transport->DeviceFound());
        EXPECT_THAT(Notified("Online"), ElementsAre("True"));
        EXPECT_THAT(Notified("AutoscanStatus"),
                    ElementsAre("Getting modem's attention...", "Hangup modem...", "Verify modem....",
                                "Initializing modem...", "Dial number...", "Clear buffers..."));
    }
    EXPECT_THAT(modem.Heard(), StartsWith("+++ATH\r\rAT\r\r" + Init() + "\rATDT5551234\r\r\r\r\r"));
    EXPECT_EQ(modem.Dialled(), (std::vector<std::string>{"5551234", "5551234"}));
}

TEST_F(SerialModem, AModemThatAnswersOkAfterFiveQuietPollsIsNotDialledAndThePortCloses) {
    // Even the answer to the escape comes after the check's five polls.
    modem.AnswerDelay = 5100;
    Prompter().ExpectMsgBox("No Response From Modem", platform::vbOK);
    transport->SetControlValue("Online", true);
    EXPECT_TRUE(modem.Dialled().empty());
    EXPECT_FALSE(transport->PortOpen()) << "nobody answers behind the port: it does not stay open";
    EXPECT_FALSE(vb::CBool(transport->GetValue("Online")));
    EXPECT_THAT(Notified("Online"), ElementsAre("False"));
    EXPECT_FALSE(transport->DeviceFound());
    ASSERT_FALSE(Prompter().History().empty());
    EXPECT_EQ(Prompter().History().back().Style, platform::vbCritical | platform::vbOKOnly);
    EXPECT_EQ(Prompter().History().back().Title, "MixWeaver");
}

// A port marked as a modem port on a line that never falls silent: the device behind it reports its levels
// all the time. A watchdog stops the reports should the transport keep polling, so that a fault fails the
// test instead of holding it.
class SerialModemOnATalkingLine : public SerialModem {
protected:
    void SetUp() override {
        SerialModem::SetUp();
        sim.SetReportInterval(100);
        device.Set("BLAUTO", "1");
        sim.UpdateReportClock();
        watchdog.SetInterval(10 * 60 * 1000);
        watchdog.Tick.Connect([this] {
            watchdog.SetEnabled(false);
            watchdogFired = true;
            device.Set("BLAUTO", "0");
            sim.UpdateReportClock();
        });
        watchdog.SetEnabled(true);
    }
    void TearDown() override {
        watchdog.SetEnabled(false);
        SerialModem::TearDown();
    }
    platform::Timer watchdog{"modem-watchdog"};
    bool watchdogFired = false;
};

TEST_F(SerialModemOnATalkingLine, TheCheckEndsAfterTwiceItsQuietPollsAndClosesThePort) {
    server->SetModem(nullptr);  // no modem at all: the device itself is on the line
    Prompter().ExpectMsgBox("No Response From Modem", platform::vbOK);
    const auto start = Now();
    transport->SetControlValue("Online", true);
    EXPECT_FALSE(watchdogFired) << "the check kept polling a line that never fell silent";
    // Escape and hang-up, ten polls of 200 ms, the pause before the buffer is cleared.
    EXPECT_EQ(Now() - start, 2000 + 2000 + 10 * 200 + 200);
    EXPECT_FALSE(transport->PortOpen());
    EXPECT_FALSE(vb::CBool(transport->GetValue("Online")));
    EXPECT_THAT(Notified("Online"), ElementsAre("False"));
}

TEST_F(SerialModemOnATalkingLine, TheDialEndsAfterTwiceItsTimeoutAndHangsUp) {
    // Result codes off: the dial connects without a word and the device's reports follow at once.
    modem.SilentConnect = true;
    Prompter().ExpectMsgBox("Connection Timeout", platform::vbOK);
    transport->SetControlValue("Online", true);
    EXPECT_FALSE(watchdogFired) << "the dial kept polling a line that never fell silent";
    ASSERT_EQ(modem.Dialled(), (std::vector<std::string>{"5551234"}));
    EXPECT_THAT(modem.Heard(), EndsWith("ATDT5551234\r\r+++ATH\r\r")) << "hung up after the time-out";
    EXPECT_FALSE(modem.Connected());
    EXPECT_FALSE(transport->PortOpen());
    EXPECT_FALSE(vb::CBool(transport->GetValue("Online")));
    EXPECT_THAT(Notified("Online"), ElementsAre("False"));
}

TEST_F(SerialModem, NoDialtoneClosesThePortAndTakesItOffline) {
    modem.DialResult = "6";
    Prompter().ExpectMsgBox("No Dialtone", platform::vbOK);
    transport->SetControlValue("Online", true);
    EXPECT_FALSE(transport->PortOpen());
    EXPECT_FALSE(vb::CBool(transport->GetValue("Online")));
    EXPECT_THAT(Notified("Online"), ElementsAre("False"));
    ASSERT_FALSE(Prompter().History().empty());
    EXPECT_EQ(Prompter().History().back().Style, platform::vbCritical | platform::vbOKOnly);
    EXPECT_EQ(Prompter().History().back().Title, "MixWeaver");
}

TEST_F(SerialModem, OtherAnswersLetTheDialRunIntoTheTimeout) {
    for (const char* answer : {"BUSY", "NO CARRIER", "NO DIALTONE"}) {
        SCOPED_TRACE(answer);
        modem.DialResult = answer;
        mainFrameUpdates = mainFrame->updates.size();
        Prompter().ExpectMsgBox("Connection Timeout", platform::vbOK);
        const auto start = Now();
        transport->SetPortOpen(true);
        // Escape and hang-up, the check's first poll and its pause, the initialisation; the poll that reads
        // the answer and three quiet ones, a second each; then the escape and the hang-up again.
        EXPECT_EQ(Now() - start, 2000 + 2000 + 200 + 200 + 1000 + 4 * 1000 + 2000 + 2000);
        EXPECT_FALSE(transport->PortOpen());
        EXPECT_FALSE(vb::CBool(transport->GetValue("Online")));
        EXPECT_THAT(Notified("Online"), ElementsAre("False"));
        EXPECT_THAT(modem.Heard(), EndsWith("ATDT5551234\r\r+++ATH\r\r"));
    }
}

TEST_F(SerialModem, AnEmptyNumberOnlyOpensThePort) {
    app->SetControlValue("Comm2Number", std::string());
    transport->SetPortOpen(true);
    EXPECT_TRUE(transport->PortOpen());
    Virtual().Advance(100);
    EXPECT_EQ(modem.Heard(), "");
    EXPECT_TRUE(Notified("Online").empty());
    EXPECT_TRUE(Notified("AutoscanStatus").empty());
}

TEST_F(SerialModem, OpeningAnOpenModemPortReturnsToDataModeWithoutAHandshake) {
    transport->SetPortOpen(true);
    ASSERT_TRUE(transport->DeviceFound());
    TakeDeviceLines();
    const std::size_t heard = modem.Heard().size();
    mainFrameUpdates = mainFrame->updates.size();
    transport->SetPortOpen(true);
    EXPECT_EQ(modem.Heard().substr(heard), "\rATO\r\r\r\r\r");
    EXPECT_TRUE(vb::CBool(transport->GetValue("Online")));
    EXPECT_THAT(Notified("AutoscanStatus"), ElementsAre("Exit command mode...", "Clear buffers..."));
    EXPECT_TRUE(Notified("Online").empty());
    for (const auto& line : TakeDeviceLines()) EXPECT_EQ(line.find("PING"), std::string::npos) << line;
}

TEST_F(SerialModem, ClosingEscapesHangsUpAndCloses) {
    transport->SetPortOpen(true);
    ASSERT_TRUE(modem.Connected());
    const std::size_t heard = modem.Heard().size();
    mainFrameUpdates = mainFrame->updates.size();
    transport->SetPortOpen(false);
    EXPECT_EQ(modem.Heard().substr(heard), "+++\rATH\r\r");
    EXPECT_FALSE(modem.Connected());
    EXPECT_FALSE(transport->PortOpen());
    EXPECT_THAT(Notified("Online"), ElementsAre("False"));
}

} // namespace
} // namespace mwtest
