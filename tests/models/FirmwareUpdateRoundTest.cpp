// The firmware update end to end, on the real clock: the program's serial transport, project, chain and
// model documents, the real upload library with its dialog (closed with OK by the dialog driver), and the
// simulator program's boot-loader mode on a mapped pty, whose running firmware is the DQ57xx device of its
// address. What the device received comes back from the simulator's command log and programmed image.

#include <gmock/gmock.h>

#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <fstream>
#include <sstream>

#include "RealModelsProjectFixture.h"
#include "UpdateTypeAnswer.h"
#include "app/CApplication.h"
#include "comm/CDataComm.h"
#include "comm/CRS232Transport.h"
#include "comm/FUpdateMicrocodeStatus.h"
#include "comm/IDevice.h"
#include "models/RegisterModelClasses.h"
#include "platform/system/Clock.h"
#include "platform/system/Prompts.h"
#include "platform/system/QtClock.h"
#include "platform/system/Settings.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "support/DialogDriver.h"
#include "support/FirmwareFixtures.h"
#include "support/ProcessRunner.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"

namespace mwtest {
namespace {

using ::testing::Contains;
using ::testing::Not;
using ::testing::StartsWith;

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The library's OK ends its dialog before an upload has begun, too: it is pressed once the upload has
// written its log.
void CloseAfterTheUpload(DialogDriver& driver, std::string* log = nullptr) {
    driver.Then(
        [](QDialog& d) {
            auto* text = d.findChild<QPlainTextEdit*>();
            return DialogDriver::Offered(d, "OK") && text && !text->toPlainText().isEmpty();
        },
        [log](QDialog& d) {
            if (log) *log = d.findChild<QPlainTextEdit*>()->toPlainText().toStdString();
            DialogDriver::Button(d, "OK")->click();
        });
}

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class FirmwareUpdateRound : public RealModelsProjectFixture {
protected:
    void RegisterClasses() override {
        RealModelsProjectFixture::RegisterClasses();
        factory->AddViewTemplate("FUpdateMicrocodeStatus", "UpdateMicrocodeStatus", "CRS232Transport", false);
        factory->RegisterViewClass<FUpdateMicrocodeStatus>("FUpdateMicrocodeStatus");
    }
    void SetUp() override {
        RealModelsProjectFixture::SetUp();
        project = CreateHall(false);
    }
    void TearDown() override {
        hook.reset();
        chain.reset();
        project.reset();
        transport.reset();
        RealModelsProjectFixture::TearDown();
        sim.reset();
    }

    // The simulator on a pty mapped to port 1, with the transport the port scan makes for it.
    void StartSimulator(std::vector<std::string> options) {
        std::vector<std::string> args = {"--bootloader", "--pty", "--program-ms", "200", "--reboot-ms", "500",
                                         "--image-out", image.string(), "--commands-out", commands.string()};
        args.insert(args.end(), options.begin(), options.end());
        sim = std::make_unique<BackgroundProcess>(BinPath("mixweaver-devsim"), args);
        const std::string pty = sim->FirstLine(mwtest::kProcessLimitMs);
        ASSERT_THAT(pty, StartsWith("/dev/"));
        MapComPort(1, pty);
        app->SetControlValue("Comm1Enable", true);
        ASSERT_TRUE(std::dynamic_pointer_cast<CDataComm>(dataComm)->CreateTransports(true));
        transport = std::dynamic_pointer_cast<CRS232Transport>(
            std::dynamic_pointer_cast<CDataComm>(dataComm)->FindTransport("Local", "Comm #1"));
        ASSERT_TRUE(transport);
    }

    // A chain on port 1 with a device document at the address (none for ""), online without a transfer.
    std::shared_ptr<IDevice> ChainOnline(std::string address, const std::function<void(IDocument&)>& offline = {}) {
        chain = project->CreateDeviceChain("Local", "Comm #1");
        // As after the autoscan that found the device: the chain hands the replies to its documents.
        chain->SetCreateDevices(true);
        DocumentRef document;
        if (!address.empty()) {
            std::string name;
            document = chain->CreateDevice(address, name);
            if (offline) offline(*document);
        }
        chain->SetForceOnline(true);
        chain->SetOnline(true);
        OnlineWithoutTransfer(*project);
        auto device = std::dynamic_pointer_cast<IDevice>(document);
        if (device) {
            document->AttributeStore()->SetControlValue("ForceOnline", vb::Variant(true));
            device->SetOnline(true);
        }
        EXPECT_TRUE(transport->PortOpen());
        EXPECT_TRUE(transport->DeviceFound());
        return device;
    }

    void AnswerUpdateType(const std::string& kind) {
        hook = AnswerUpdateTypeWith(kind);
    }

    // Before the fixture's own set-up: every timer and wait of the test runs on Qt's clock.
    platform::ScopedClockBackend realClock{std::make_shared<platform::QtClock>()};
    std::filesystem::path image = Folders().Root() / "programmed.bin";
    std::filesystem::path commands = Folders().Root() / "commands.txt";
    std::unique_ptr<BackgroundProcess> sim;
    std::shared_ptr<CRS232Transport> transport;
    std::shared_ptr<CProject> project;
    std::shared_ptr<CDeviceChain> chain;
    std::unique_ptr<platform::ScopedModalHook> hook;
};

const std::vector<std::string> kDq57xxSimulator = {"--address", "F03", "--version", "1.99.0.20", "--after-version",
                                                    "2.5.0.0", "--dq57xx", "--profile"};

TEST_F(FirmwareUpdateRound, StandardPutsTheFileIntoTheDeviceAndKeepsItsSettings) {
    StartSimulator(kDq57xxSimulator);
    const std::size_t words = 3000;
    const auto file = MakeFirmware("dq5790.dqb", 'F', words, "DQ5790 firmware 2.5.0.0");
    auto device = ChainOnline("F03");
    ASSERT_TRUE(device);
    AnswerUpdateType("Standard");
    std::vector<std::string> packets;
    factory->DocumentNotify.Connect([&](const DocumentRef&, const std::string& name, const vb::Variant& value) {
        if (name == "ReceivePkt") packets.push_back(vb::CStr(value));
    });
    DialogDriver driver;
    std::string log;
    CloseAfterTheUpload(driver, &log);
    EXPECT_TRUE(transport->UpdateMicrocode(file.string(), device, nullptr, false, false));
    EXPECT_EQ(driver.StepsLeft(), 0);
    EXPECT_THAT(log, ::testing::HasSubstr("success")) << log;
    EXPECT_TRUE(ReadAll(image) == WordBytes(CountingWords(words)));
    // The answer to the version query went the ordinary way to the document.
    EXPECT_THAT(packets, Contains("F03SWVER2.5.0.0"));
    EXPECT_EQ(device->Version(), "2.5.0.0");
    factory->DocumentNotify.DisconnectAll();
    const auto received = ReadLines(commands);
    EXPECT_THAT(received, Contains("F03DNLD"));
    EXPECT_THAT(received, Not(Contains("F03NVINIT")));
    EXPECT_TRUE(transport->PortOpen());
    EXPECT_TRUE(chain->Online());
    EXPECT_EQ(vb::UCase(transport->Settings()), "9600,N,8,1");
}

TEST_F(FirmwareUpdateRound, ThoroughReinitialisesAndGivesTheDeviceItsIdentifierAndTheDocumentsSettings) {
    // The simulator as the README's firmware section starts it.
    StartSimulator({"--address", "F03", "--version", "1.99.0.20", "--after-version", "2.5.0.0", "--dq57xx"});
    const auto file = MakeFirmware("dq5790.dqb", 'F', 3000, "DQ5790 firmware 2.5.0.0");
    // Changed while the chain was offline: the update sends it with the rest.
    auto device = ChainOnline("F03", [](IDocument& d) { d.AttributeStore()->SetControlValue("Input3Gain", vb::Integer(-7)); });
    ASSERT_TRUE(device);
    AnswerUpdateType("Thorough");
    // The project's transfer asks about the cable of the chain's port: a pty has no flow-control lines. No
    // other box comes: one would mean the settings did not all arrive.
    Prompter().ExpectMsgBox("does not appear to support RTS/CTS flow control", platform::vbYes);
    DialogDriver driver;
    CloseAfterTheUpload(driver);
    EXPECT_TRUE(transport->UpdateMicrocode(file.string(), device, nullptr, true, false));
    EXPECT_TRUE(project->Online()) << "in step with the device";
    const auto received = ReadLines(commands);
    const auto at = [&](const std::string& line) { return std::find(received.begin(), received.end(), line); };
    ASSERT_NE(at("F03NVINIT"), received.end());
    ASSERT_NE(at("F00NVINIT"), received.end());
    ASSERT_NE(at("F00ID3"), received.end());
    EXPECT_LT(at("F03NVINIT"), at("F00DNLD"));
    EXPECT_LT(at("F00DNLD"), at("F00NVINIT"));
    EXPECT_LT(at("F00NVINIT"), at("F00ID3"));
    // After the identifier, the document's settings went to the device at F03.
    const bool gainSent = std::any_of(at("F00ID3"), received.end(),
                                      [](const std::string& l) { return l.rfind("F03GAINI", 0) == 0; });
    EXPECT_TRUE(gainSent);
    EXPECT_THAT(vb::CStr(transport->GetValue("AttachedDevice")), StartsWith("F03"));
    EXPECT_EQ(vb::UCase(transport->Settings()), "9600,N,8,1");
    EXPECT_EQ(transport->Handshaking(), 0);
    EXPECT_TRUE(transport->PortOpen());
}

// The README's firmware recipe as written: the simulator started with its options, and the sample file the
// simulator writes for the device's address. A sample written without an address is for another model, and
// the library refuses it; the device keeps its firmware.
TEST_F(FirmwareUpdateRound, TheSampleTheSimulatorWritesForTheAddressIsTakenAndAnotherModelsIsRefused) {
    StartSimulator({"--address", "F03", "--version", "1.99.0.20", "--after-version", "2.5.0.0", "--dq57xx"});
    const auto sample = [&](const std::string& name, std::vector<std::string> options) {
        const auto file = Folders().Root() / name;
        options.insert(options.begin(), {"--bootloader", "--sample-firmware", file.string()});
        const ProcessResult written = RunProcess(BinPath("mixweaver-devsim"), options, mwtest::kProcessLimitMs);
        EXPECT_EQ(written.ExitStatus, 0) << written.Output;
        return file;
    };
    const auto own = sample("dq5790.dqb", {"--address", "F03", "--after-version", "2.5.0.0"});
    const auto other = sample("sample.dqb", {});
    auto device = ChainOnline("F03");
    ASSERT_TRUE(device);
    const struct {
        std::filesystem::path file;
        const char* logged;
        bool taken;
    } uploads[] = {
        {other, "File for DQ5746 is incompatible with device:  DQ5790", false},
        {own, "DQ device programmed successfully!", true},
    };
    for (const auto& upload : uploads) {
        SCOPED_TRACE(upload.file.filename().string());
        hook.reset();  // the earlier answer first goes, so that the new one is the hook in force
        AnswerUpdateType("Standard");
        DialogDriver driver;
        std::string log;
        CloseAfterTheUpload(driver, &log);
        transport->UpdateMicrocode(upload.file.string(), device, nullptr, false, false);
        EXPECT_EQ(driver.StepsLeft(), 0);
        EXPECT_THAT(log, ::testing::HasSubstr(upload.logged)) << log;
        EXPECT_EQ(device->Version() == "2.5.0.0", upload.taken) << device->Version();
        EXPECT_TRUE(transport->PortOpen());
        EXPECT_TRUE(chain->Online());
    }
}

TEST_F(FirmwareUpdateRound, AnOlderModelAndADeviceInItsBootLoader) {
    {
        SCOPED_TRACE("DQ3612");
        StartSimulator({"--address", "C03", "--block-words", "28672", "--firmware-words", "28672"});
        const auto file = MakeFirmware("dq3612.dqb", 'C', 3000);
        auto device = ChainOnline("C03");
        ASSERT_TRUE(device);
        DialogDriver driver;
        CloseAfterTheUpload(driver);
        EXPECT_TRUE(transport->UpdateMicrocode(file.string(), device, nullptr, false, false));
        EXPECT_TRUE(ReadAll(image) == WordBytes(CountingWords(3000)));
        EXPECT_TRUE(transport->PortOpen());
    }
    TearDown();
    SetUp();
    {
        SCOPED_TRACE("boot loader");
        StartSimulator({"--address", "L00", "--after-address", "F03"});
        const auto file = MakeFirmware("dq5790.dqb", 'F', 2000);
        ChainOnline("");
        ASSERT_THAT(vb::CStr(transport->GetValue("AttachedDevice")), StartsWith("L00"));
        AnswerUpdateType("Standard");
        DialogDriver driver;
        CloseAfterTheUpload(driver);
        EXPECT_TRUE(transport->UpdateMicrocode(file.string(), nullptr, nullptr, false, true));
        EXPECT_TRUE(ReadAll(image) == WordBytes(CountingWords(2000)));
        EXPECT_THAT(vb::CStr(transport->GetValue("AttachedDevice")), StartsWith("F03")) << "found under its new address";
    }
}

TEST_F(FirmwareUpdateRound, AFaultDuringTheBlocksIsTheLibrarysFailure) {
    std::vector<std::string> options = kDq57xxSimulator;
    options.insert(options.end(), {"--fault", "no-go-ahead:1"});
    StartSimulator(options);
    const auto file = MakeFirmware("dq5790.dqb", 'F', 40000, "DQ5790 firmware 2.5.0.0");
    auto device = ChainOnline("F03");
    ASSERT_TRUE(device);
    AnswerUpdateType("Standard");
    DialogDriver driver;
    CloseAfterTheUpload(driver);
    EXPECT_FALSE(transport->UpdateMicrocode(file.string(), device, nullptr, false, false));
    EXPECT_TRUE(transport->PortOpen());
    EXPECT_TRUE(chain->Online());
}

} // namespace
} // namespace mwtest
