#pragma once
// A serial transport on port 2, mapped to a pty where a simulated device takes firmware uploads and, between
// them, speaks the device language as the DQ57xx device of its address (F03 unless a test says otherwise).
// The simulator runs in-process from the virtual clock's pumps. The transport's device is a test device of
// the line in a chain that records what the firmware upload asks of it. The upload library is replaced by
// the test's own functions, so no real dialog runs; the update-type dialog is answered by a modal hook.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CommFixtures.h"
#include "SerialFixtures.h"
#include "comm/CRS232Transport.h"
#include "comm/FUpdateMicrocodeStatus.h"
#include "comm/FUpdateSelect.h"
#include "framework/MDebug.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/OptionButton.h"
#include "support/FirmwareFixtures.h"
#include "support/device/TestChain.h"
#include "support/device/TestDevice.h"
#include "tests/support/ApplicationFixture.h"
#include "tools/devsim/Dq57xxDevice.h"
#include "tools/devsim/bootloader/PtyUploadDevice.h"

namespace mwtest {

// A chain that records the firmware upload's calls in order ("ForceOnline=True", "Online=True",
// "Synchronize F03 Upload").
class UpdateChain : public TestChain {
public:
    void SetForceOnline(bool force) override { calls.push_back(std::string("ForceOnline=") + (force ? "True" : "False")); }
    bool Online() override { return online; }
    void SetOnline(bool on) override {
        online = on;
        calls.push_back(std::string("Online=") + (on ? "True" : "False"));
    }
    std::vector<DocumentRef> Devices() const override { return Children(); }
    std::string SynchronizeDevice(const std::shared_ptr<IDevice>& device, const std::string& direction) override {
        calls.push_back("Synchronize " + device->Address() + " " + direction);
        if (syncEndsOffline) online = false;
        return direction;
    }
    std::vector<std::string> calls;
    bool online = true;
    bool syncEndsOffline = false;  // the transfer does not end whole
};

// Public: the failure table's cases arrange and check the fixture from outside.
class FirmwareUpdateFixture : public ApplicationFixture {
public:
    static constexpr int kPort = 2;

    // The simulated device (the README's unless a test changes it); read when SetUp runs.
    virtual devsim::UploadDeviceConfig SimConfig() { return ReadmeUploadDevice(); }

    void RegisterClasses() override {
        RegisterCommDocumentClasses(*factory);
        factory->AddDocumentTemplate("Data Comm", "CDataComm");
        factory->AddDocumentTemplate("Local Session", "CLocalSession");
        factory->AddDocumentTemplate("RS232", "CRS232Transport");
        factory->AddViewTemplate("FUpdateMicrocodeStatus", "UpdateMicrocodeStatus", "CRS232Transport", false);
        factory->RegisterViewClass<FUpdateMicrocodeStatus>("FUpdateMicrocodeStatus");
        factory->AddDocumentTemplate("Chain", "UpdateChain");
        factory->RegisterDocumentClass<UpdateChain>("UpdateChain");
        factory->AddDocumentTemplate("Line device", "CDQ5790");
        factory->RegisterDocumentClass("CDQ5790", [] { return std::make_shared<TestLineDevice>(TestDevice::DefaultSettings(), "CDQ5790"); });
        factory->AddDocumentTemplate("Older device", "CDQ3612");
        factory->RegisterDocumentClass("CDQ3612", [] { return std::make_shared<TestDevice>(TestDevice::DefaultSettings(), "CDQ3612"); });
    }

    void SetUp() override {
        ApplicationFixture::SetUp();
        sim = std::make_unique<devsim::PtyUploadDevice>(SimConfig());
        sim->AttachToClock();
        MapComPort(kPort, sim->PortPath());
        app->CreateDataComm();
        local = factory->CreateDocument("Local", "CLocalSession", app->DataComm());
        ASSERT_TRUE(local);
        transport = std::dynamic_pointer_cast<CRS232Transport>(
            factory->CreateDocument("Comm #" + std::to_string(kPort), "CRS232Transport", local));
        ASSERT_TRUE(transport);
        transport->SetPort(kPort);
        transport->SetSettings(vb::CStr(app->GetValue("Comm2Settings")));
        transport->SetHandshaking(vb::CInt(app->GetValue("Comm2Handshaking")));
        chain = std::dynamic_pointer_cast<UpdateChain>(factory->CreateDocument("Chain", "UpdateChain", app));
        chain->session = "Local";
        chain->transport = "Comm #2";
        device = AddDevice("F03", "CDQ5790");
        transport->SetUploader(FakeLibrary());
        traceFile = Folders().Root() / "trace.log";
        SetLogLevel(0xFF);
        ASSERT_TRUE(OpenLogFile(vb::FromPath(traceFile)));
    }

    void TearDown() override {
        CloseLogFile();
        SetLogLevel(0);
        device.reset();
        chain.reset();
        transport.reset();
        local.reset();
        ApplicationFixture::TearDown();
        sim.reset();
    }

    std::shared_ptr<TestDevice> AddDevice(const std::string& address, const std::string& className) {
        auto made = std::dynamic_pointer_cast<TestDevice>(factory->CreateDocument("Device " + address, className, chain));
        made->SetAddress(address);
        return made;
    }

    // Functions that stand in for the library: the cable test answers cableAnswer, the upload records its
    // arguments, runs onProgram and answers programResult.
    UploaderFunctions FakeLibrary() {
        UploaderFunctions f;
        f.TestRTSSupport = [this](int port, int baud, QWidget*) {
            cableTests.push_back(std::to_string(port) + "," + std::to_string(baud));
            if (onCableTest) onCableTest();
            return cableAnswer;
        };
        f.Program = [this](const char* file, int port, int connect, int transfer, int cts, int autoStart, QWidget*) {
            programCalls.push_back(std::string(file) + "|" + std::to_string(port) + "|" + std::to_string(connect) + "|" +
                                   std::to_string(transfer) + "|" + std::to_string(cts) + "|" + std::to_string(autoStart));
            portOpenDuringUpload = transport->PortOpen();
            if (onProgram) onProgram();
            return programResult;
        };
        return f;
    }

    // Answers the update-type dialog: selects the kind (when it can be selected) and clicks Update; see runs
    // on the dialog first.
    void AnswerUpdateType(const std::string& kind, std::function<void(FUpdateSelect&)> see = {}) {
        hook = std::make_unique<platform::ScopedModalHook>([this, kind, see](platform::Form& form) {
            auto* dialog = dynamic_cast<FUpdateSelect*>(&form);
            ASSERT_TRUE(dialog);
            ++dialogsShown;
            if (see) see(*dialog);
            if (kind == "Cancel") {
                dialog->cmdCancel->Click.Raise();
                return;
            }
            platform::OptionButton& option = dialog->optUpdateType(kind == "Thorough" ? 1 : 0);
            if (option.Enabled()) option.SetValue(true);
            dialog->cmdUpdate->Click.Raise();
        });
    }

    FUpdateMicrocodeStatus* StatusWindow() {
        return dynamic_cast<FUpdateMicrocodeStatus*>(factory->FindView("FUpdateMicrocodeStatus", transport));
    }

    bool Update(bool recommend = false, bool hide = false) {
        return transport->UpdateMicrocode("/firmware/new.dqb", device, nullptr, recommend, hide);
    }

    // The status texts shown so far, in order.
    std::vector<std::string> StatusTexts() {
        std::vector<std::string> texts;
        std::ifstream in(traceFile);
        std::string line;
        const std::string mark = "UpdateMicrocode | Status: ";
        while (std::getline(in, line)) {
            const auto at = line.find(mark);
            if (at == std::string::npos) continue;
            std::string text = line.substr(at + mark.size());
            while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
            texts.push_back(text);
        }
        return texts;
    }
    std::string TraceText() {
        std::ifstream in(traceFile);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::unique_ptr<devsim::PtyUploadDevice> sim;
    DocumentRef local;
    std::shared_ptr<CRS232Transport> transport;
    std::shared_ptr<UpdateChain> chain;
    std::shared_ptr<TestDevice> device;
    std::unique_ptr<platform::ScopedModalHook> hook;
    std::filesystem::path traceFile;

    int cableAnswer = 1;
    int programResult = 0;
    std::function<void()> onCableTest;
    std::function<void()> onProgram;
    std::vector<std::string> cableTests;
    std::vector<std::string> programCalls;
    bool portOpenDuringUpload = true;
    int dialogsShown = 0;
};

} // namespace mwtest
