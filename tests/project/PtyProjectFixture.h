#pragma once
// The program's own classes over a real serial line: a workspace with a project "Hall" and the serial
// transport "Comm #2", whose port number the port mapping points at a pty where simulated devices answer.
// The simulator runs from the virtual clock's pumps, so the transport's waits move virtual time and the
// devices answer within them as on a cable. Header only: it needs the model classes, which only the test
// programs that link them have.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/CApplication.h"
#include "comm/CRS232Transport.h"
#include "comm/RegisterCommClasses.h"
#include "framework/CDocViewFactory.h"
#include "models/RegisterModelClasses.h"
#include "platform/system/Settings.h"
#include "project/CProject.h"
#include "project/CWorkspace.h"
#include "project/ChainTables.h"
#include "project/RegisterProjectClasses.h"
#include "support/ApplicationFixture.h"
#include "support/PortMapping.h"
#include "tools/devsim/PtyServer.h"
#include "tools/devsim/SimChain.h"

namespace mwtest {

class PtyProjectFixture : public ApplicationFixture {
protected:
    static constexpr int kPort = 2;

    // The simulated devices on the line, added before the line opens.
    virtual void AddSimDevices() {}

    void RegisterClasses() override {
        factory->AddDocumentTemplate("Workspace", "CWorkspace")->SetIncludeChildren(false);
        factory->AddDocumentTemplate("Project", "CProject");
        factory->AddDocumentTemplate("Device Chain", "CDeviceChain");
        RegisterProjectDocumentClasses(*factory);
        factory->AddDocumentTemplate("Data Comm", "CDataComm");
        factory->AddDocumentTemplate("Local Session", "CLocalSession");
        factory->AddDocumentTemplate("RS232", "CRS232Transport");
        factory->AddDocumentTemplate("TCP/IP", "CTelnetTransport");
        RegisterCommDocumentClasses(*factory);
        for (const auto& model : chaintables::kModels) factory->AddDocumentTemplate(model.Name, model.ClassName);
        RegisterModelDocumentClasses(*factory);
    }

    void SetUp() override {
        sim.SetReportInterval(0);
        AddSimDevices();
        server = std::make_unique<devsim::PtyServer>(sim);
        ApplicationFixture::SetUp();
        MapComPort(kPort, server->Path());
        app->CreateDataComm();
        local = factory->CreateDocument("Local", "CLocalSession", app->DataComm());
        ASSERT_TRUE(local);
        transport = std::dynamic_pointer_cast<CRS232Transport>(
            factory->CreateDocument("Comm #" + std::to_string(kPort), "CRS232Transport", local));
        ASSERT_TRUE(transport);
        transport->SetPort(kPort);
        transport->SetSettings(vb::CStr(app->GetValue("Comm2Settings")));
        transport->SetHandshaking(vb::CInt(app->GetValue("Comm2Handshaking")));
        app->CreateWorkspace();
        workspace = std::dynamic_pointer_cast<CWorkspace>(app->Workspace());
        ASSERT_TRUE(workspace);
        project = workspace->CreateProject("Hall");
        workspace->SetActiveProject(project);
    }

    void TearDown() override {
        project.reset();
        workspace.reset();
        transport.reset();
        local.reset();
        ApplicationFixture::TearDown();
        server.reset();
    }

    devsim::SimChain sim;
    std::unique_ptr<devsim::PtyServer> server;
    DocumentRef local;
    std::shared_ptr<CRS232Transport> transport;
    std::shared_ptr<CWorkspace> workspace;
    std::shared_ptr<CProject> project;
};

} // namespace mwtest
