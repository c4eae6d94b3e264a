#pragma once
// The Thorough firmware update through the program's own project, chain, model document and serial
// transport, on the virtual clock: the device is the boot-loader simulator as the README starts it (a DQ5790
// at F03 running 1.99.0.20, 2.5.0.0 after the upload, no settings profile), in-process on a pty that port 2
// is mapped to. The upload library's functions are the test's own around the library's upload engine, which
// programs the file into the simulator in the same thread; the chain is found by the project's autoscan
// first, as a user finds it.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ProjectFixture.h"
#include "UpdateTypeAnswer.h"
#include "app/CApplication.h"
#include "comm/CRS232Transport.h"
#include "comm/FUpdateMicrocodeStatus.h"
#include "comm/RegisterCommClasses.h"
#include "framework/CDocViewFactory.h"
#include "models/RegisterModelClasses.h"
#include "platform/system/Prompts.h"
#include "platform/system/Settings.h"
#include "platform/system/VirtualClock.h"
#include "platform/ui/CommandButton.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/CWorkspace.h"
#include "project/ChainTables.h"
#include "project/RegisterProjectClasses.h"
#include "project/views/FSynchronizeStatus.h"
#include "support/ApplicationFixture.h"
#include "support/FirmwareFixtures.h"
#include "support/PortMapping.h"
#include "support/ScriptedPrompter.h"
#include "tools/devsim/Dq57xxDevice.h"
#include "tools/devsim/SimLink.h"
#include "tools/devsim/bootloader/PtyUploadDevice.h"
#include "uploader/LogWindow.h"
#include "uploader/UploadEngine.h"

namespace mwtest {

inline void PrintTo(const PromptRecord& box, std::ostream* os) { *os << box.Title << ": " << box.Text; }

// Answers every message box by the test's rule and keeps them; any other prompt fails the test.
class AnsweringPrompter : public platform::Prompter {
public:
    explicit AnsweringPrompter(std::function<int(const PromptRecord&)> rule) : mRule(std::move(rule)) {}
    int MsgBox(const std::string& prompt, int style, const std::string& title) override {
        boxes.push_back(PromptRecord{"MsgBox", title, prompt, style, {}});
        return mRule(boxes.back());
    }
    bool InputBox(const std::string& prompt, const std::string&, const std::string&, std::string&) override {
        ADD_FAILURE() << "unexpected input box: " << prompt;
        return false;
    }
    bool ShowOpen(platform::FileDialog&) override { return Unexpected("open"); }
    bool ShowSave(platform::FileDialog&) override { return Unexpected("save"); }
    int Count(const std::string& textPart) const {
        int n = 0;
        for (const auto& box : boxes) n += box.Text.find(textPart) != std::string::npos ? 1 : 0;
        return n;
    }
    std::vector<PromptRecord> boxes;

private:
    static bool Unexpected(const char* kind) {
        ADD_FAILURE() << "unexpected " << kind << " dialog";
        return false;
    }
    std::function<int(const PromptRecord&)> mRule;
};

// What the upload engine reports, kept.
class UploadLines : public LogWindow {
public:
    void SendLogLine(const std::string& text) override { lines.push_back(text); }
    void PostNotice(int, int) override {}
    std::vector<std::string> lines;
};

class ThoroughUpdateFixture : public ApplicationFixture {
protected:
    static constexpr int kPort = 2;

    void RegisterClasses() override {
        factory->AddDocumentTemplate("Workspace", "CWorkspace")->SetIncludeChildren(false);
        factory->AddDocumentTemplate("Project", "CProject");
        factory->AddDocumentTemplate("Device Chain", "CDeviceChain");
        RegisterProjectDocumentClasses(*factory);
        factory->AddDocumentTemplate("Data Comm", "CDataComm");
        factory->AddDocumentTemplate("Local Session", "CLocalSession");
        factory->AddDocumentTemplate("RS232", "CRS232Transport");
        RegisterCommDocumentClasses(*factory);
        factory->AddViewTemplate("FUpdateMicrocodeStatus", "UpdateMicrocodeStatus", "CRS232Transport", false);
        factory->RegisterViewClass<FUpdateMicrocodeStatus>("FUpdateMicrocodeStatus");
        for (const auto& model : chaintables::kModels) factory->AddDocumentTemplate(model.Name, model.ClassName);
        RegisterModelDocumentClasses(*factory);
        factory->AddDocumentTemplate("Bus AutoMixer", "CDQ57xxBusAutoMixer");
        factory->RegisterDocumentClass<AccessoryStandIn>("CDQ57xxBusAutoMixer");
        factory->AddDocumentTemplate("Quiblet", "CDQ57xxQuiblet");
        factory->RegisterDocumentClass<AccessoryStandIn>("CDQ57xxQuiblet");
    }

    void SetUp() override {
        ApplicationFixture::SetUp();
        sim = std::make_unique<devsim::PtyUploadDevice>(ReadmeUploadDevice());
        sim->AttachToClock();
        // Bytes take their time on the line, so that a transfer lasts as long as on a cable.
        sim->RunningLink()->SetPacing(true);
        MapComPort(kPort, sim->PortPath());
        app->CreateDataComm();
        local = factory->CreateDocument("Local", "CLocalSession", app->DataComm());
        ASSERT_TRUE(local);
        if (otherPort != 0) {
            other = std::make_unique<devsim::PtyUploadDevice>(ReadmeUploadDevice());
            other->AttachToClock();
            other->RunningLink()->SetPacing(true);
            MapComPort(otherPort, other->PortPath());
        }
        // The session's transports are scanned in the order they were made.
        if (otherPort != 0 && otherPort < kPort) otherTransport = MakeTransport(otherPort);
        transport = MakeTransport(kPort);
        if (otherPort > kPort) otherTransport = MakeTransport(otherPort);
        ASSERT_TRUE(transport);
        app->CreateWorkspace();
        workspace = std::dynamic_pointer_cast<CWorkspace>(app->Workspace());
        ASSERT_TRUE(workspace);
        project = workspace->CreateProject("Hall");
        workspace->SetActiveProject(project);
        transport->SetUploader(Library());
        if (otherTransport) otherTransport->SetUploader(Library());
        firmware = MakeFirmware("dq5790.dqb", 'F', 3000, "DQ5790 firmware 2.5.0.0");
    }

    void TearDown() override {
        hook.reset();
        document.reset();
        chain.reset();
        project.reset();
        workspace.reset();
        transport.reset();
        otherTransport.reset();
        local.reset();
        ApplicationFixture::TearDown();
        sim.reset();
        other.reset();
    }

    std::shared_ptr<CRS232Transport> MakeTransport(int port) {
        auto made = std::dynamic_pointer_cast<CRS232Transport>(
            factory->CreateDocument("Comm #" + std::to_string(port), "CRS232Transport", local));
        if (!made) return made;
        const std::string key = "Comm" + std::to_string(port);
        made->SetPort(static_cast<std::int16_t>(port));
        made->SetSettings(vb::CStr(app->GetValue(key + "Settings")));
        made->SetHandshaking(vb::CInt(app->GetValue(key + "Handshaking")));
        return made;
    }

    static platform::VirtualClock& Clock() { return static_cast<platform::VirtualClock&>(platform::Clock()); }

    // The library: a cable with flow control (a pty has no modem lines to test); the upload is the engine's,
    // without flow control for the same reason, and its result the library's (0 after a verified upload).
    // The transfer's progress window is the program's own: its Cancel is the one the user presses.
    IView* NewProgressView() override { return new FSynchronizeStatus(); }

    UploaderFunctions Library() {
        UploaderFunctions f;
        f.TestRTSSupport = [](int, int, QWidget*) { return 1; };
        f.Program = [this](const char* file, int port, int connect, int transfer, int, int, QWidget*) {
            std::FILE* in = std::fopen(file, "rb");
            if (!in) return 1;
            const int programmed = UploadFirmware(in, port, connect, transfer, false, 0, &uploadLog);
            std::fclose(in);
            if (afterFlash) afterFlash();
            return programmed == 1 ? 0 : 4;
        };
        return f;
    }

    // The autoscan that finds the device and downloads it, as the start-up dialog's first choice runs it.
    // A pty carries no modem lines: the user takes 9,600 baud without flow control.
    void Autoscan() {
        Prompter().ExpectMsgBox("does not appear to support RTS/CTS flow control", platform::vbYes);
        app->SetControlValue("AutoscanActive", true);
        ASSERT_TRUE(workspace->Autoscan(nullptr));
        ASSERT_EQ(project->DeviceChainCount(), otherPort != 0 ? 2 : 1);
        for (std::int16_t n = 1; n <= project->DeviceChainCount(); ++n)
            if (project->DeviceChain(n)->Transport() == transport->Name()) chain = project->DeviceChain(n);
        ASSERT_TRUE(chain);
        document = std::dynamic_pointer_cast<IDocument>(chain->Device(1));
        ASSERT_TRUE(document);
        ASSERT_EQ(document->ClassName(), "CDQ5790");
    }

    // Answers the update-type dialog with the kind.
    void AnswerUpdateType(const std::string& kind) {
        hook = AnswerUpdateTypeWith(kind);
    }

    bool Update() {
        return transport->UpdateMicrocode(firmware.string(), std::dynamic_pointer_cast<IDevice>(document), nullptr,
                                          true, false);
    }

    std::filesystem::path firmware;
    // Runs once the upload engine has flashed the device, before the library returns.
    std::function<void()> afterFlash;
    UploadLines uploadLog;
    std::unique_ptr<devsim::PtyUploadDevice> sim;
    // A second device on a port of its own (0: none), as a user has who tried the simulator's first example
    // before its firmware one.
    int otherPort = 0;
    std::unique_ptr<devsim::PtyUploadDevice> other;
    std::shared_ptr<CRS232Transport> otherTransport;
    DocumentRef local;
    std::shared_ptr<CRS232Transport> transport;
    std::shared_ptr<CWorkspace> workspace;
    std::shared_ptr<CProject> project;
    std::shared_ptr<CDeviceChain> chain;
    DocumentRef document;
    std::unique_ptr<platform::ScopedModalHook> hook;
};

} // namespace mwtest
