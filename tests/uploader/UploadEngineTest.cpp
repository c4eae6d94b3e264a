#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/FirmwareFixtures.h"
#include "UploadSimFixture.h"
#include "platform/io/SerialDevice.h"
#include "uploader/UploadEngine.h"
#include "uploader/UploadFlags.h"

namespace {

using devsim::UploadDeviceConfig;
using devsim::UploadFault;
using mwtest::DeviceAt;
using ::testing::Contains;
using ::testing::ElementsAre;

class UploadEngineTest : public mwtest::UploadSimTest {
protected:
    int Upload(const std::filesystem::path& file, int flags = 0, int connect = 9600, int transfer = 115200) {
        auto f = mwtest::OpenRead(file);
        EXPECT_TRUE(f);
        return UploadFirmware(f.get(), kPort, connect, transfer, false, flags, &mLog);
    }
    std::vector<int> Failures() const { return mLog.NoticeParams(WM_UPLOAD_FAILED); }
    bool Done() const { return !mLog.NoticeParams(WM_UPLOAD_DONE).empty(); }
    // The upload left the port closed: the line can be taken again.
    bool PortFree() {
        platform::SerialDevice probe;
        return probe.Open(mSim->PortPath());
    }
    std::string ImageOf(std::size_t words) { return mwtest::WordBytes(mwtest::CountingWords(words)); }
};

TEST_F(UploadEngineTest, FullUploadLeavesTheExactImageInTheDevice) {
    StartDevice(DeviceAt("B00"));
    const std::size_t words = 2 * 16384 + 10;
    auto file = mwtest::MakeFirmware("b.dqb", 'B', words);

    ASSERT_EQ(Upload(file), 1) << mLog.Text();
    EXPECT_EQ(Device().ProgrammedImage(), ImageOf(words));
    EXPECT_EQ(Device().LastDownloadWord(), "DNLD");
    EXPECT_EQ(Device().TransferRate(), 115200);
    EXPECT_TRUE(Done());
    EXPECT_TRUE(Failures().empty());
    EXPECT_TRUE(PortFree());
    for (const char* line :
         {"Querying devices...\n", "1 device detected.\n\n", "DQ Device Found\n", "   Device Type:       DQ5746\n",
          "   Device ID:         00\n", "   Software Version:  2.1.0\r\n\n", "Analyzing file...\n",
          "File Type:  DQ5746\n", "File Description:  Halvin firmware 2.2.0\n\n", "Programming...\n\n",
          "Sending Data...\n\n", "Waiting for flash to be programmed...\n\n", "DQ device programmed successfully!\n\n",
          "Waiting for device to reboot...\n\n", "Checking new software version...\n\n",
          "New Software Version:  2.2.0\r\n\n"})
        EXPECT_TRUE(mLog.Has(line)) << line;
    EXPECT_FALSE(mLog.Has("Hardware Revision"));
    // The programmed-to-verified stretch holds the 5 s settle and the 15 s reboot wait.
    EXPECT_GE(mLog.TimeOf("Checking new software version") - mLog.TimeOf("DQ device programmed successfully"), 20000);
    EXPECT_THAT(Device().Commands(), Contains("B00SWVER?"));
}

struct FailureCase {
    const char* Name;
    const char* Address;
    UploadFault Fault;
    std::uint32_t FaultBlock;
    std::size_t Words;
    int Code;
    std::vector<const char*> Lines;
};

TEST_F(UploadEngineTest, EachFailingStepEndsWithItsCodeAndLines) {
    const std::size_t two = 16384 + 50;
    const FailureCase cases[] = {
        {"no version answer", "B00", UploadFault::NoVersionReply, 0, 10, 0,
         {"Error:  No DQ devices were detected.  Check the cables and\n",
          "        make sure the correct COM port is specified.\n"}},
        {"bad version answer", "B00", UploadFault::BadVersionReply, 0, 10, 0,
         {"Error:  Unexpected response to software version query.\n"}},
        {"no memory answer", "F00", UploadFault::NoMemoryReply, 0, 10, 0,
         {"Error:  Could not read the memory size of the DQ device.\n"}},
        {"no download ack", "B00", UploadFault::NoDownloadAck, 0, 10, 0,
         {"Error:  Did not get acknowledgement for download command.\n"}},
        {"bad download ack", "B00", UploadFault::BadDownloadAck, 0, 10, 0,
         {"Error:  Unexpected response to download command.\n"}},
        {"block sum refused", "B00", UploadFault::BadChecksum, 0, two, 3,
         {"Error:  Unrecognized response from DQ device.\n", "        The programming may have failed.\n",
          "4 bytes received.\n", "word = 0x4641494c, should be = 0x4d4f5245\n"}},
        {"half a go-ahead", "B00", UploadFault::ShortGoAhead, 0, two, 2,
         {"Error:  No response from DQ device.\n", "        The programming may have failed.\n",
          "2 bytes received.\n", "word = 0x00005245, should be = 0x4d4f5245\n"}},
        {"no go-ahead", "B00", UploadFault::NoGoAhead, 0, two, 2,
         {"Error:  No response from DQ device.\n", "0 bytes received.\n", "word = 0x00000000, should be = 0x4d4f5245\n"}},
        {"last block sum refused", "B00", UploadFault::BadChecksum, 1, two, 0,
         {"Error:  Unrecognized response from DQ device.\n", "        The programming may have failed.\n\n"}},
        {"no done", "B00", UploadFault::NoDone, 0, 10, 0,
         {"Error:  No response from DQ device.\n", "        The programming may have failed.\n"}},
        {"bad done", "B00", UploadFault::BadDone, 0, 10, 0,
         {"Error:  Unrecognized response from DQ device.\n", "        The programming may have failed.\n\n"}},
        // The flash holds the new firmware: the caller is told so by the code.
        {"no answer after reboot", "B00", UploadFault::SilentAfterReboot, 0, 10, FailureUnconfirmed,
         {"DQ device programmed successfully!\n\n", "Error:  Did not get expected response from DQ device.\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ResetDeviceKindTable();
        mLog.Clear();
        UploadDeviceConfig config = DeviceAt(c.Address);
        config.Fault = c.Fault;
        config.FaultBlock = c.FaultBlock;
        StartDevice(config);
        auto file = mwtest::MakeFirmware("f.dqb", c.Address[0], c.Words);
        EXPECT_EQ(Upload(file), 0);
        for (const char* line : c.Lines) EXPECT_TRUE(mLog.Has(line)) << line << "\nlog:\n" << mLog.Text();
        EXPECT_THAT(Failures(), ElementsAre(c.Code));
        EXPECT_FALSE(Done());
        EXPECT_TRUE(PortFree());
    }
}

TEST_F(UploadEngineTest, AMissingGoAheadIsWaitedForSevenSeconds) {
    UploadDeviceConfig config = DeviceAt("B00");
    config.Fault = UploadFault::ShortGoAhead;
    StartDevice(config);
    auto file = mwtest::MakeFirmware("f.dqb", 'B', 16384 + 1);
    ASSERT_EQ(Upload(file), 0);
    // After the command: 100 ms after the rate, 1000 ms after reopening, 100 ms after the count, then the wait.
    const auto waited = mLog.TimeOf("2 bytes received.\n") - mLog.TimeOf("Sending Data...\n\n");
    EXPECT_GE(waited, 1200 + 7000);
    EXPECT_LT(waited, 1200 + 7000 + 100);
}

// A device that takes no more of the line in the middle of a block (its CTS held off) would hold the upload's
// write for ever, with the dialog's Cancel off while it sends.
TEST_F(UploadEngineTest, AWriteThatStandsStillEndsTheUploadAfterHalfAMinute) {
    UploadDeviceConfig config = DeviceAt("B00");
    config.Fault = UploadFault::StopsReading;
    config.FaultBlock = 1;
    StartDevice(config);
    auto file = mwtest::MakeFirmware("f.dqb", 'B', 3 * 16384);
    const auto start = platform::TickCount();
    ASSERT_EQ(Upload(file), 0);
    EXPECT_TRUE(mLog.Has("Error:  Failed attempt to send data.\n")) << mLog.Text();
    EXPECT_FALSE(Done());
    EXPECT_TRUE(PortFree());
    // Virtual time: the uploader's waits move the tests' clock.
    const auto virtualMs = platform::TickCount() - start;
    EXPECT_GE(virtualMs, 30000);
    EXPECT_LT(virtualMs, 30000 + 20000);
}

TEST_F(UploadEngineTest, BootloaderDeviceWithFirmwareFile) {
    // Asked for the boot loader, a DQ5790 file cannot go into a device in its boot loader...
    UploadDeviceConfig config = DeviceAt("L00");
    config.AddressAfterUpload = "F00";
    StartDevice(config);
    auto file = mwtest::MakeFirmware("f.dqb", 'F', 6 * 16384);
    EXPECT_EQ(Upload(file, Bootloader), 0);
    EXPECT_TRUE(mLog.Has("This file is for DQ5790 and can't be programmed into the bootloader.\n"));
    EXPECT_THAT(Failures(), ElementsAre(0));
    EXPECT_EQ(Device().Downloads(), 0);

    // ...unless overridden: then DNLDB, and afterwards the device is asked under its new address. The boot
    // loader told nothing of the memory behind it, so the DQ5790 row takes the large layout.
    mLog.Clear();
    EXPECT_EQ(Upload(mwtest::MakeFirmware("small.dqb", 'F', 1000), Bootloader | Override), 1) << mLog.Text();
    EXPECT_TRUE(mLog.Has("Ignoring file incompatibility.\n"));
    EXPECT_EQ(Device().LastDownloadWord(), "DNLDB");
    EXPECT_THAT(Device().Commands(), Contains("F00SWVER?"));
    EXPECT_EQ(DeviceKindTable()[KindDQ5790].BlockCount, 10u);
    EXPECT_TRUE(mLog.Has("New Software Version:  2.2.0\r\n\n"));
}

TEST_F(UploadEngineTest, BootloaderDeviceThatStaysSilentAfterwardsStillSucceeds) {
    UploadDeviceConfig config = DeviceAt("L00");
    config.AddressAfterUpload = "F00";
    config.Fault = UploadFault::SilentAfterReboot;
    StartDevice(config);
    ASSERT_EQ(Upload(mwtest::MakeFirmware("f.dqb", 'F', 100)), 1) << mLog.Text();
    EXPECT_EQ(Device().LastDownloadWord(), "DNLD");
    EXPECT_TRUE(mLog.Has("Success.\n\n"));
    EXPECT_TRUE(Done());
}

TEST_F(UploadEngineTest, BootloaderFileGoesIntoARunningDeviceWhateverTheFlags) {
    StartDevice(DeviceAt("B00"));
    ASSERT_EQ(Upload(mwtest::MakeFirmware("l.dqb", 'L', 300), TestFirmware), 1) << mLog.Text();
    EXPECT_EQ(Device().LastDownloadWord(), "DNLDB");
    EXPECT_TRUE(mLog.Has("Programming bootloader...\n\n"));
    EXPECT_FALSE(mLog.Has("incompatible"));
    EXPECT_FALSE(mLog.Has("Ignoring"));
    EXPECT_TRUE(mLog.Has("File Type:  Halvin Bootloader\n"));
}

TEST_F(UploadEngineTest, FlashImagesTakeTheirOwnCommand) {
    StartDevice(DeviceAt("Q00"));
    const std::string image = ImageOf(40000);
    auto file = mwtest::WriteFixture("flash.bin", image);
    ASSERT_EQ(Upload(file, FlashImage), 1) << mLog.Text();
    EXPECT_EQ(Device().LastDownloadWord(), "DNLDI");
    EXPECT_EQ(Device().ProgrammedImage(), image);
    EXPECT_TRUE(mLog.Has("Programming flash image...\n\n"));
    EXPECT_TRUE(mLog.Has("File Type:  Halvin Flash Image\n"));

    mSim.reset();
    mLog.Clear();
    StartDevice(DeviceAt("C00"));
    EXPECT_EQ(Upload(file, FlashImage), 0);
    EXPECT_TRUE(mLog.Has("File for Halvin Flash Image is incompatible with device:  DQ3612\n"));
    EXPECT_EQ(Device().Downloads(), 0);
}

TEST_F(UploadEngineTest, TwoDevicesAnswerAndTheFirstIsProgrammed) {
    UploadDeviceConfig config = DeviceAt("B00");
    config.OtherDevices = {"B01"};
    StartDevice(config);
    ASSERT_EQ(Upload(mwtest::MakeFirmware("b.dqb", 'B', 10)), 1) << mLog.Text();
    EXPECT_TRUE(mLog.Has("2 devices detected.\n\n"));
    EXPECT_THAT(Device().Commands(), Contains("B00DNLD"));
}

TEST_F(UploadEngineTest, ProgressIsReportedEveryHundredWords) {
    StartDevice(DeviceAt("B00"));
    ASSERT_EQ(Upload(mwtest::MakeFirmware("b.dqb", 'B', 250)), 1);
    EXPECT_THAT(mLog.NoticeParams(WM_UPLOAD_PROGRESS), ElementsAre(40, 80));
}

TEST_F(UploadEngineTest, AnEmptyImageSendsNoBlockAndWaitsForDone) {
    StartDevice(DeviceAt("B00"));
    ASSERT_EQ(Upload(mwtest::MakeFirmware("empty.dqb", 'B', 0)), 1) << mLog.Text();
    EXPECT_EQ(Device().Downloads(), 1);
    EXPECT_EQ(Device().ProgrammedImage(), "");
}

TEST_F(UploadEngineTest, RatesOutsideTheListFailBeforeThePortOpens) {
    StartDevice(DeviceAt("B00"));
    auto file = mwtest::MakeFirmware("b.dqb", 'B', 10);
    EXPECT_EQ(Upload(file, 0, 57600), 0);
    EXPECT_TRUE(mLog.Has("Error:  Connect baud rate must be one of the following values:\n"
                         "        9600, 19200, 38400, 115200\n"));
    EXPECT_EQ(Upload(file, 0, 9600, 57600), 0);
    EXPECT_TRUE(mLog.Has("Error:  Transfer baud rate must be one of the following values:\n"));
    EXPECT_TRUE(Device().Commands().empty());
    EXPECT_THAT(Failures(), ElementsAre(0, 0));
}

TEST_F(UploadEngineTest, UnreachablePortFails) {
    platform::SaveSetting("MixWeaver", "Ports", "COM7", "/nonexistent/tty");
    auto file = mwtest::MakeFirmware("b.dqb", 'B', 10);
    EXPECT_EQ(Upload(file), 0);
    EXPECT_TRUE(mLog.Has("Error:  Unable to open COM7.\n"));
}

TEST_F(UploadEngineTest, Dq5790MemoryDecidesItsLayout) {
    auto six = mwtest::MakeFirmware("f.dqb", 'F', 6 * 16384);
    UploadDeviceConfig small = DeviceAt("F00");
    small.ReportedMemoryWords = 81920;
    StartDevice(small);
    EXPECT_EQ(Upload(six), 0);
    EXPECT_TRUE(mLog.Has("   Hardware Revision:  Rev D\n"));
    EXPECT_TRUE(mLog.Has("Error:  The input file is too long.\n"));
    EXPECT_EQ(DeviceKindTable()[KindDQ5790].BlockCount, 5u);

    mSim.reset();
    mLog.Clear();
    StartDevice(DeviceAt("F00"));
    ASSERT_EQ(Upload(six), 1) << mLog.Text();
    EXPECT_TRUE(mLog.Has("   Hardware Revision:  Rev F or later\n"));
    EXPECT_EQ(DeviceKindTable()[KindDQ5790].BlockCount, 10u);
    EXPECT_EQ(Device().ProgrammedImage(), ImageOf(6 * 16384));
}

TEST_F(UploadEngineTest, DetectBaudRateFindsTheDevicesRate) {
    const std::pair<int, int> cases[] = {{9600, 9600}, {19200, 19200}, {38400, 38400}, {115200, 0}};
    for (auto [deviceRate, found] : cases) {
        SCOPED_TRACE(deviceRate);
        mLog.Clear();
        UploadDeviceConfig config = DeviceAt("B00");
        config.Baud = deviceRate;
        StartDevice(config);
        EXPECT_EQ(DetectBaudRate(kPort, &mLog), found);
        EXPECT_EQ(mLog.Has("Error:  Could not determine device baud rate.  Check the cables and\n"
                           "        make sure the correct COM port is specified.\n"),
                  found == 0);
    }
}

TEST_F(UploadEngineTest, CableTestOnThePty) {
    StartDevice(DeviceAt("B00"));
    EXPECT_EQ(TestRtsSupport(kPort, 9600, &mLog), 1);
    platform::SerialDevice holder;
    ASSERT_TRUE(holder.Open(mSim->PortPath()));
    EXPECT_EQ(TestRtsSupport(kPort, 9600, &mLog), 0);
    EXPECT_TRUE(mLog.Has("Error:  Unable to open COM7.\n"));
}

struct TargetCase {
    int Device;
    int File;
    ProgramLocation Asked;
    int Flags;
    ProgramLocation Location;
    int Kind;
    const char* Message;
};

TEST(ResolveTargetTest, CompatibilityRules) {
    const int B = 5, C = KindDQ3612, F = KindDQ5790, L = KindBootloader, I = KindFlashImage;
    const TargetCase cases[] = {
        {B, B, LocationTestFirmware, 0, LocationTestFirmware, B, ""},
        {L, L, LocationFirmware, 0, LocationBootloader, L, ""},
        {L, L, LocationFirmware, Override, LocationFirmware, L, ""},
        {B, L, LocationFirmware, 0, LocationBootloader, B, ""},
        {C, L, LocationFirmware, 0, LocationFirmware, L, "File for Halvin Bootloader is incompatible with device:  DQ3612\n"},
        {L, F, LocationFirmware, 0, LocationFirmware, F, ""},
        {L, F, LocationBootloader, 0, LocationBootloader, F, "This file is for DQ5790 and can't be programmed into the bootloader.\n"},
        {F, I, LocationFlashImage, 0, LocationFlashImage, F, ""},
        {L, I, LocationFirmware, 0, LocationFlashImage, L, ""},
        {C, I, LocationFlashImage, 0, LocationFlashImage, I, "File for Halvin Flash Image is incompatible with device:  DQ3612\n"},
        {B, F, LocationFirmware, 0, LocationFirmware, F, "File for DQ5790 is incompatible with device:  DQ5746\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Device << " <- " << c.File);
        const UploadTarget t = ResolveTarget(c.Device, c.File, c.Asked, c.Flags);
        EXPECT_EQ(t.Location, c.Location);
        EXPECT_EQ(t.Kind, c.Kind);
        EXPECT_EQ(t.Message, c.Message);
    }
}

TEST(LocationFromFlagsTest, TestFirmwareWinsThenBootloaderThenFlash) {
    EXPECT_EQ(LocationFromFlags(0), LocationFirmware);
    EXPECT_EQ(LocationFromFlags(Override), LocationFirmware);
    EXPECT_EQ(LocationFromFlags(FlashImage), LocationFlashImage);
    EXPECT_EQ(LocationFromFlags(FlashImage | Bootloader), LocationBootloader);
    EXPECT_EQ(LocationFromFlags(FlashImage | Bootloader | TestFirmware), LocationTestFirmware);
    EXPECT_STREQ(DownloadWord(LocationTestFirmware), "DNLDT");
}

} // namespace
