#pragma once
// A serial transport under a running application, on port 2, which the port mapping of the test's own
// configuration folder points at a simulated device chain on a pty. The simulator runs in-process from the
// virtual clock's pumps, so the transport's blocking waits and its delays move virtual time, and the device
// answers within them as it would on a cable.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CommFixtures.h"
#include "comm/CRS232Transport.h"
#include "framework/IDocument.h"
#include "framework/MDebug.h"
#include "platform/io/SerialPortControl.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Strings.h"
#include "platform/system/Settings.h"
#include "support/device/TestChain.h"
#include "tests/support/ApplicationFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/PortMapping.h"
#include "tests/support/TempFolders.h"
#include "tools/devsim/PtyServer.h"
#include "tools/devsim/SimChain.h"

namespace mwtest {

class SerialTransportFixture : public ApplicationFixture {
protected:
    static constexpr int kPort = 2;

    void RegisterClasses() override {
        RegisterCommDocumentClasses(*factory);
        factory->AddDocumentTemplate("Data Comm", "CDataComm");
        factory->AddDocumentTemplate("Local Session", "CLocalSession");
        factory->AddDocumentTemplate("RS232", "CRS232Transport");
        factory->AddDocumentTemplate("Chain", "CDeviceChain");
        factory->RegisterDocumentClass<TestChain>("CDeviceChain");
    }

    void SetUp() override {
        ApplicationFixture::SetUp();
        sim.SetReportInterval(0);
        server = std::make_unique<devsim::PtyServer>(sim);
        MapComPort(kPort, server->Path());
        app->CreateDataComm();
        local = factory->CreateDocument("Local", "CLocalSession", app->DataComm());
        ASSERT_TRUE(local);
        transport = std::dynamic_pointer_cast<CRS232Transport>(
            factory->CreateDocument("Comm #" + std::to_string(kPort), "CRS232Transport", local));
        ASSERT_TRUE(transport);
        // As the local session does right after creating it.
        transport->SetPort(kPort);
        transport->SetSettings(vb::CStr(app->GetValue("Comm2Settings")));
        transport->SetHandshaking(vb::CInt(app->GetValue("Comm2Handshaking")));
        notified = std::make_shared<std::vector<std::string>>();
        mainFrameUpdates = mainFrame ? mainFrame->updates.size() : 0;
    }

    void TearDown() override {
        if (LogFileOpen()) {
            SetLogLevel(1);
            CloseLogFile();
            SetLogLevel(0);
        }
        transport.reset();
        local.reset();
        ApplicationFixture::TearDown();
        server.reset();
    }

    // The trace log of this test, at every level.
    std::filesystem::path StartTraceLog() {
        const auto file = Folders().Root() / "trace.log";
        SetLogLevel(0xFF);
        EXPECT_TRUE(OpenLogFile(vb::FromPath(file)));
        return file;
    }

    // The lines the devices received from the program since the last call, empty lines left out.
    std::vector<std::string> TakeDeviceLines() {
        std::vector<std::string> lines;
        const auto& traffic = server->Link().Counters().Traffic();
        for (; mTrafficSeen < traffic.size(); ++mTrafficSeen)
            if (traffic[mTrafficSeen].Received && !traffic[mTrafficSeen].Line.empty())
                lines.push_back(traffic[mTrafficSeen].Line);
        return lines;
    }

    // The notifications of a name that reached the main window from the transport, with their values.
    std::vector<std::string> Notified(const std::string& name) const {
        std::vector<std::string> out;
        if (!mainFrame) return out;
        for (std::size_t i = mainFrameUpdates; i < mainFrame->updates.size(); ++i) {
            const auto& u = mainFrame->updates[i];
            if (u.Name == name && u.Source == std::dynamic_pointer_cast<IDocument>(transport))
                out.push_back(u.Value.IsEmpty() ? std::string() : vb::CStr(u.Value));
        }
        return out;
    }

    std::string Text(const std::string& attribute) { return vb::CStr(transport->GetValue(attribute)); }
    platform::Milliseconds Now() { return platform::TickCount(); }

    devsim::SimChain sim;
    devsim::Dq57xxDevice& device = sim.Add(devsim::Model::DQ5790, 7);  // F07
    std::unique_ptr<devsim::PtyServer> server;
    DocumentRef local;
    std::shared_ptr<CRS232Transport> transport;
    std::shared_ptr<std::vector<std::string>> notified;
    std::size_t mainFrameUpdates = 0;

private:
    std::size_t mTrafficSeen = 0;
};

} // namespace mwtest
