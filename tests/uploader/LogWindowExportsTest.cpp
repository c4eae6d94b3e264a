#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QWidget>

#include "UploadSimFixture.h"
#include "platform/io/SerialDevice.h"
#include "uploader/DQProg.h"

namespace {

using ::testing::ElementsAre;

// A caller's window as the main program's data console is one: it takes the lines of the two quick exports.
class ConsoleWindow : public QWidget {
    Q_OBJECT
public:
    Q_INVOKABLE void UploadLogLine(const QByteArray& line) { Lines.push_back(line.toStdString()); }
    std::vector<std::string> Lines;
};

class LogWindowExportsTest : public mwtest::UploadSimTest {};

TEST_F(LogWindowExportsTest, CableTestAndDetectionReportToTheCallersWindow) {
    StartDevice(mwtest::DeviceAt("B00"));
    ConsoleWindow window;
    EXPECT_EQ(DQTestRTSSupport(kPort, 9600, &window), 1);
    EXPECT_EQ(DQDetectBaudrate(kPort, &window), 9600);
    EXPECT_TRUE(window.Lines.empty());

    platform::SerialDevice holder;  // another program holds the port
    ASSERT_TRUE(holder.Open(mSim->PortPath()));
    EXPECT_EQ(DQTestRTSSupport(kPort, 9600, &window), 0);
    EXPECT_THAT(window.Lines, ElementsAre("Error:  Unable to open COM7.\r"));

    QWidget plain;  // a window without the method ignores the lines
    EXPECT_EQ(DQDetectBaudrate(kPort, &plain), 0);
}

} // namespace

#include "LogWindowExportsTest.moc"
