/*
 * Drives the command-line uploader in two ways. Some tests start the built dqprog as a child
 * process and compare its exit status and output, while the fixture's tests call
 * RunConsoleUploader in-process with an argv of their own and standard output captured. Argument
 * errors need no device, but an upload needs the simulator to be up and tied to its COM number
 * before the uploader runs. Afterwards the device side is asked what reached it: the download
 * word, the transfer rate or the programmed bytes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/FirmwareFixtures.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TempFolders.h"
#include "UploadSimFixture.h"
#include "uploader/ConsoleUploader.h"

namespace {

using devsim::UploadFault;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

const char kUsage[] =
    "\n"
    "Usage:  DQPROG <filename> [com port #] [baud rate]\n"
    "\n"
    "Example:\n"
    "   dqprog dq5746-2.1.0.dqb 1 19200\n"
    "   This example programs the DQ device on COM 1 with dq5746-2.1.0.dqb at 19200 bps.\n"
    "\n"
    "If no COM port is specified, the default is 2.\n"
    "If no baud rate is specified, the default is 115200.\n"
    "\n"
    "Valid COM Ports:   1 - 256\n"
    "Valid Baud Rates:  9600, 19200, 38400, 115200\n"
    "\n";

mwtest::ProcessResult Dqprog(const std::vector<std::string>& args, int limitMs = mwtest::kProcessLimitMs) {
    return mwtest::RunProcess(mwtest::BinPath("dqprog"), args, limitMs);
}

// The banner's first two lines are fixed; its notice lines are ours.
std::string AfterBanner(const std::string& out) {
    // ASSERT_THAT cannot be used in a function that returns a value, so a wrong banner is reported
    // here and the caller's comparison still runs.
    EXPECT_THAT(out, StartsWith("\nDQPROG version 3.13.6\n"));
    // The banner ends at the first blank line. The usage text begins with a newline of its own, so
    // the cut takes two newlines and leaves the one kUsage starts with. Without a blank line the
    // whole output goes back and shows up in the caller's comparison.
    const auto end = out.find("\n\n", 1);
    return end == std::string::npos ? out : out.substr(end + 2);
}

TEST(ConsoleUploaderProgramTest, WrongArgumentCountsPrintTheUsage) {
    // None and five are the counts just outside the accepted range of one to four arguments.
    for (const auto& args : std::vector<std::vector<std::string>>{{}, {"fw.dqb", "3", "38400", "-i", "-o"}}) {
        auto r = Dqprog(args);
        EXPECT_EQ(r.ExitStatus, 255);
        EXPECT_EQ(AfterBanner(r.Output), kUsage);
    }
}

TEST(ConsoleUploaderProgramTest, BadArgumentsEndWithTheirMessage) {
    struct Case {
        std::vector<std::string> Args;
        const char* Output;
    };
    // Options are taken from left to right, so -b is reported as accepted before -q stops the run.
    // With -oxx the letters after -o do not matter and the run gets as far as opening the file.
    // Ports 0 and 257 are the nearest values outside the range, and a word that is no number gets
    // the same message.
    const Case cases[] = {
        {{"fw.dqb", "0"}, "Error:  COM port must be between 1 and 256.\n"},
        {{"fw.dqb", "257"}, "Error:  COM port must be between 1 and 256.\n"},
        {{"fw.dqb", "two"}, "Error:  COM port must be between 1 and 256.\n"},
        {{"fw.dqb", "3", "57600"},
         "Error:  Baud rate must be one of the following values:\n        9600, 19200, 38400, 115200\n"},
        // Options are judged before the file is opened.
        {{"/nonexistent/fw.dqb", "-zap"}, "Error:  Unknown option -zap\n"},
        {{"/nonexistent/fw.dqb", "3", "-b", "-q"}, "Option -b accepted, programming bootloader.\nError:  Unknown option -q\n"},
        {{"/nonexistent/fw.dqb", "-oxx"},
         "Option -o accepted, overriding device type.\nError:  Unable to open /nonexistent/fw.dqb for reading.\n"},
    };
    for (const auto& c : cases) {
        // Needs at least two arguments in every case. Two cases share "3" here, so only the
        // compared output tells them apart.
        SCOPED_TRACE(c.Args[1]);
        auto r = Dqprog(c.Args);
        EXPECT_EQ(r.ExitStatus, 255);
        EXPECT_EQ(AfterBanner(r.Output), c.Output);
    }
}

TEST(ConsoleUploaderProgramTest, UploadsToTheSimulatorOnTheRealClock) {
    // A DQ3612 takes no reboot wait, so the run stays short; its boot loader location is asked for.
    const auto imageOut = mwtest::Folders().Root() / "programmed.bin";
    mwtest::BackgroundProcess sim(mwtest::BinPath("mixweaver-devsim"),
                                  std::vector<std::string>{"--bootloader", "--pty", "--address", "C00", "--block-words", "28672",
                                   "--firmware-words", "28672", "--program-ms", "200", "--reboot-ms", "500",
                                   "--image-out", imageOut.string()});
    // The simulator's first output line is the path of its pseudo-terminal, so nothing can be tied
    // to a COM number until it has arrived.
    const std::string pty = sim.FirstLine(mwtest::kProcessLimitMs);
    ASSERT_THAT(pty, StartsWith("/dev/"));
    // The child process finds the pseudo-terminal through this saved setting, so it must be stored
    // before dqprog starts.
    platform::SaveSetting("MixWeaver", "Ports", "COM5", pty);
    // Fits into the one block of 28672 words; the 3.3% looked for below is about 100 of these
    // words.
    const std::size_t words = 3000;
    auto file = mwtest::MakeFirmware("dq3612.dqb", 'C', words);

    auto r = Dqprog({file.string(), "5", "-b"});
    EXPECT_EQ(r.ExitStatus, 0) << r.Output;
    // Each text is searched for on its own, so their order is not checked. The device is found at
    // 9600, yet without a rate argument the data goes at 115200.
    for (const std::string& line : std::vector<std::string>{"Option -b accepted, programming bootloader.\n", "Detecting baud rate on COM5...\n",
          "Detected baud rate of 9600bps on COM5.\n\n", "Testing cable compatibility...\n\n",
          "\nSending " + file.string() + " to DQ device on COM5 at 115200 baud.\n\n", "   Device Type:       DQ3612\n",
          "Programming bootloader...\n\n", "Sending Data:    3.3%\r", "Sending Data:  100.0%\n\n",
          "DQ device programmed successfully!\n\n", "New Software Version:  2.2.0\r\n\n"})
        EXPECT_THAT(r.Output, HasSubstr(line));
    EXPECT_THAT(r.Output, Not(HasSubstr("Waiting for device to reboot")));
    std::ifstream in(imageOut, std::ios::binary);
    std::stringstream programmed;
    programmed << in.rdbuf();
    // The image must be the counting words alone, 12000 bytes with neither padding nor trailer.
    EXPECT_EQ(programmed.str(), mwtest::WordBytes(mwtest::CountingWords(words)));
}

// The same program run in-process, on the virtual clock.
class ConsoleUploaderTest : public mwtest::UploadSimTest {
protected:
    int Run(std::vector<std::string> args, std::string& out) {
        // The name goes in before any pointer is taken, because inserting moves the strings and
        // would leave earlier pointers dangling.
        args.insert(args.begin(), "dqprog");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        // argv ends with a null pointer as in main, and the count passed on leaves it out: a file
        // and "4" give a count of 3 and four entries.
        argv.push_back(nullptr);
        testing::internal::CaptureStdout();
        const int status = RunConsoleUploader(static_cast<int>(args.size()), argv.data());
        out = testing::internal::GetCapturedStdout();
        return status;
    }
};

TEST_F(ConsoleUploaderTest, AFileNameAloneUsesCom2At115200) {
    StartDevice(mwtest::DeviceAt("B00"), 2);
    auto file = mwtest::MakeFirmware("b.dqb", 'B', 500);
    std::string out;
    EXPECT_EQ(Run({file.string()}, out), 0) << out;
    EXPECT_THAT(out, HasSubstr("Detecting baud rate on COM2...\n"));
    EXPECT_THAT(out, HasSubstr("Sending " + file.string() + " to DQ device on COM2 at 115200 baud.\n"));
    EXPECT_THAT(out, Not(HasSubstr("Option")));
    EXPECT_EQ(Device().LastDownloadWord(), "DNLD");
    EXPECT_EQ(Device().TransferRate(), 115200);
}

TEST_F(ConsoleUploaderTest, OptionsWithoutAPortAndTheDetectedRateConnects) {
    auto config = mwtest::DeviceAt("B00");
    config.Baud = 38400;
    StartDevice(config, 2);
    auto file = mwtest::MakeFirmware("b.dqb", 'B', 500);
    std::string out;
    // The options stand directly after the file name, where a port could be, and the port must
    // still be the default 2.
    EXPECT_EQ(Run({file.string(), "-o", "-t"}, out), 0) << out;
    EXPECT_THAT(out, HasSubstr("Option -o accepted, overriding device type.\n"
                               "Option -t accepted, programming test firmware.\n"));
    EXPECT_THAT(out, HasSubstr("Detected baud rate of 38400bps on COM2.\n\n"));
    EXPECT_EQ(Device().LastDownloadWord(), "DNLDT");
}

TEST_F(ConsoleUploaderTest, PortThenOptionKeepsTheDefaultRate) {
    StartDevice(mwtest::DeviceAt("B00"), 3);
    auto file = mwtest::MakeFirmware("l.dqb", 'L', 200);
    std::string out;
    EXPECT_EQ(Run({file.string(), "3", "-b"}, out), 0) << out;
    EXPECT_THAT(out, HasSubstr("on COM3 at 115200 baud.\n"));
    EXPECT_EQ(Device().LastDownloadWord(), "DNLDB");
}

TEST_F(ConsoleUploaderTest, ADeviceThatAnswersAtNoRate) {
    auto config = mwtest::DeviceAt("B00");
    config.Fault = UploadFault::Silent;
    StartDevice(config, 4);
    auto file = mwtest::MakeFirmware("b.dqb", 'B', 10);
    std::string out;
    EXPECT_EQ(Run({file.string(), "4"}, out), kConsoleFailure);
    // This is one joined string, so the three messages must follow each other with nothing between
    // them.
    EXPECT_THAT(out, HasSubstr("Detecting baud rate on COM4...\n"
                               "Error:  Could not determine device baud rate.  Check the cables and\n"
                               "        make sure the correct COM port is specified.\n"
                               "Error:\tUnable to determine baud rate on COM4.\n"));
}

TEST_F(ConsoleUploaderTest, AFailedUploadEndsWith255) {
    auto config = mwtest::DeviceAt("B00");
    config.Fault = UploadFault::BadChecksum;
    StartDevice(config, 2);
    // One full block of 16384 words and a second one of five.
    auto file = mwtest::MakeFirmware("b.dqb", 'B', 16384 + 5);
    std::string out;
    EXPECT_EQ(Run({file.string()}, out), kConsoleFailure);
    EXPECT_THAT(out, HasSubstr("Error:  Unrecognized response from DQ device.\n"));
}

} // namespace
