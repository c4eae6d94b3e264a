#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include "tests/support/ProcessRunner.h"
#include "platform/io/SerialDevice.h"
#include "platform/io/SerialPortPath.h"
#include "platform/system/Settings.h"
#include "platform/system/Timer.h"
#include "tools/devsim/Pty.h"
#include "uploader/CSerialPort.h"
#include "uploader/UploadEngine.h"

namespace {

std::string Repeated(std::size_t n, char c, const char* tail) {
    std::string s(n, c);
    s.append(tail);
    return s;
}

using ::testing::HasSubstr;

class SerialPortTest : public ::testing::Test {
protected:
    static constexpr int kPort = 12;
    void SetUp() override { platform::SaveSetting("MixWeaver", "Ports", "COM12", mPty.SlavePath()); }
    devsim::PtyPair mPty;
};

TEST(SerialPortPathTest, MapsThroughThePortsSettingElseTheStandardDevice) {
    EXPECT_EQ(platform::SerialPortPath(1), "/dev/ttyS0");
    EXPECT_EQ(platform::SerialPortPath(12), "/dev/ttyS11");
    platform::SaveSetting("MixWeaver", "Ports", "COM7", "/dev/ttyUSB0");
    EXPECT_EQ(platform::SerialPortPath(7), "/dev/ttyUSB0");
    EXPECT_EQ(CSerialPort(7).DeviceName(), "/dev/ttyUSB0");
}

TEST(CSerialPortNumberTest, PortNumbersOutsideOneTo256AreRefused) {
    EXPECT_EQ(CSerialPort(0).Port(), 1);
    EXPECT_EQ(CSerialPort(257).Port(), 1);
    EXPECT_EQ(CSerialPort(256).Port(), 256);
    CSerialPort port(5);
    EXPECT_FALSE(port.SetPort(0));
    EXPECT_FALSE(port.SetPort(257));
    EXPECT_EQ(port.Port(), 5);
    EXPECT_TRUE(port.SetPort(256));
    EXPECT_EQ(port.Port(), 256);
}

TEST_F(SerialPortTest, OpenSetsTheLineAsSttySeesIt) {
    // An descriptor taken before the port layer locks the line lets stty read it as its standard input.
    int watcher = open(mPty.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(watcher, 0);
    for (int baud : {9600, 115200}) {
        SCOPED_TRACE(baud);
        CSerialPort port(kPort);
        ASSERT_TRUE(port.Open(baud, baud == 115200, 0));
        auto stty = mwtest::RunProcess("stty", {"-a"}, mwtest::kProcessLimitMs, watcher);
        ASSERT_EQ(stty.ExitStatus, 0) << stty.Output;
        EXPECT_THAT(stty.Output, HasSubstr("speed " + std::to_string(baud) + " baud"));
        EXPECT_THAT(stty.Output, HasSubstr("-parenb"));
        EXPECT_THAT(stty.Output, HasSubstr(" cs8"));
        EXPECT_THAT(stty.Output, HasSubstr("-cstopb"));
        EXPECT_THAT(stty.Output, HasSubstr("-ixon"));
        EXPECT_THAT(stty.Output, HasSubstr(baud == 115200 ? " crtscts" : "-crtscts"));
        EXPECT_THAT(stty.Output, HasSubstr("-icanon"));
    }
    close(watcher);
}

TEST_F(SerialPortTest, TheLineIsExclusiveUntilClosed) {
    CSerialPort first(kPort);
    ASSERT_TRUE(first.Open(9600, false, 0));
    EXPECT_FALSE(first.Open(19200, false, 0)) << "a second Open without Close";
    EXPECT_TRUE(first.IsOpen());
    EXPECT_EQ(mPty.SlaveBaudRate(), 9600) << "the refused Open changed nothing";

    testing::internal::CaptureStdout();
    CSerialPort second(kPort);
    EXPECT_FALSE(second.Open(9600, false, 0));
    platform::SerialDevice raw;
    EXPECT_FALSE(raw.Open(mPty.SlavePath()));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error opening " + mPty.SlavePath() + ".\n");

    EXPECT_TRUE(first.Close());
    EXPECT_TRUE(first.Close()) << "closing a closed port";
    // Reopening works although the simulator side still holds the line open.
    EXPECT_TRUE(second.Open(9600, false, 0));
}

TEST_F(SerialPortTest, ModemLinesOfAPtyAreReportedAsNotSupported) {
    platform::SerialDevice dev;
    ASSERT_TRUE(dev.Open(mPty.SlavePath()));
    bool cts = true;
    EXPECT_EQ(dev.GetCts(cts), platform::LineResult::NotSupported);
    EXPECT_FALSE(cts);
    EXPECT_EQ(dev.SetRts(true), platform::LineResult::NotSupported);
    EXPECT_EQ(dev.SetDtr(false), platform::LineResult::NotSupported);
    EXPECT_TRUE(dev.Configure(38400, true));
    EXPECT_EQ(dev.BaudRate(), 38400);
    EXPECT_FALSE(dev.Configure(12345, false)) << "no such rate";
}

TEST_F(SerialPortTest, ReadLineStopsAtTheCarriageReturnAndAtMaxCount) {
    CSerialPort port(kPort);
    ASSERT_TRUE(port.Open(9600, false, 0));
    std::string line;

    // Two lines in one burst: each read takes one line and leaves the next.
    mPty.Write("B00SWVER2.1.0\rB01SWVER2.0.9\r");
    ASSERT_TRUE(port.ReadLine(line, 64, 500));
    EXPECT_EQ(line, "B00SWVER2.1.0\r");
    ASSERT_TRUE(port.ReadLine(line, 64, 500));
    EXPECT_EQ(line, "B01SWVER2.0.9\r");

    // 64 bytes without a CR: false at once, no wait for the time-out.
    mPty.Write(Repeated(64, 'x', "tail\r"));
    auto t0 = platform::TickCount();
    EXPECT_FALSE(port.ReadLine(line, 64, 500));
    EXPECT_EQ(line.size(), 64u);
    EXPECT_EQ(platform::TickCount(), t0);
    ASSERT_TRUE(port.ReadLine(line, 64, 500));
    EXPECT_EQ(line, "tail\r");

    // A CR as the 64th byte still ends a line.
    mPty.Write(Repeated(63, 'y', "\r"));
    ASSERT_TRUE(port.ReadLine(line, 64, 500));
    EXPECT_EQ(line.size(), 64u);

    // Nothing: false after the whole time-out.
    t0 = platform::TickCount();
    EXPECT_FALSE(port.ReadLine(line, 64, 500));
    EXPECT_GE(platform::TickCount() - t0, 500);
}

TEST_F(SerialPortTest, ReadReturnsAShortCountAfterTheFullTimeout) {
    CSerialPort port(kPort);
    ASSERT_TRUE(port.Open(9600, false, 0));
    mPty.Write("abc");
    char buf[4];
    const auto t0 = platform::TickCount();
    EXPECT_EQ(port.Read(buf, 4, 7000), 3);
    EXPECT_GE(platform::TickCount() - t0, 7000);
    EXPECT_EQ(std::string(buf, 3), "abc");
}

TEST_F(SerialPortTest, OpenDiscardsWhatWasPendingInBothDirections) {
    mPty.Write("stale\r");
    CSerialPort port(kPort);
    ASSERT_TRUE(port.Open(9600, false, 0));
    std::string line;
    EXPECT_FALSE(port.ReadLine(line, 64, 100));
    ASSERT_TRUE(port.WriteWord(0x4D4F5245));
    EXPECT_EQ(mPty.ReadAvailable(), "EROM");
}

TEST_F(SerialPortTest, ClosedPortCallsPrintTheirMessages) {
    CSerialPort port(kPort);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(port.WriteString("x"));
    char c;
    EXPECT_EQ(port.Read(&c, 1, 10), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Error:  Unable to send data to com port because port\n        is not open.\n"
              "Error:  Unable to get data from com port because port\n        is not open.\n");
}

TEST_F(SerialPortTest, CableTestPassesOnAPtyAndPutsTheSettingsBack) {
    CSerialPort port(kPort);
    ASSERT_TRUE(port.Open(19200, false, 0));
    const termios before = mPty.SlaveSettings();
    EXPECT_TRUE(port.TestRtsCts());
    const termios after = mPty.SlaveSettings();
    EXPECT_EQ(before.c_cflag, after.c_cflag);
    EXPECT_EQ(before.c_iflag, after.c_iflag);
    EXPECT_EQ(mPty.SlaveBaudRate(), 19200);
    port.Close();
    EXPECT_FALSE(port.TestRtsCts()) << "a closed port fails without a message";
}

} // namespace

namespace {

// A line that never falls silent (here a device that reports every 50 ms whatever it is asked) ends each of
// the rate search's reads after a few seconds: they used to wait for 500 ms without a byte, which never came.
TEST_F(SerialPortTest, ALineThatNeverFallsSilentEndsTheRateSearch) {
    platform::Timer reports("reports");
    reports.SetInterval(50);
    reports.Tick.Connect([this] { mPty.Write("B00LEVEL1,-20\r"); });
    reports.SetEnabled(true);
    const auto start = platform::TickCount();
    EXPECT_EQ(DetectBaudRate(kPort, nullptr), 0);
    // Virtual time: the reads' waits move the tests' clock.
    const auto virtualMs = platform::TickCount() - start;
    EXPECT_LT(virtualMs, 3 * 2 * 5000 + 1000);
}

}  // namespace
