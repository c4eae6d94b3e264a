#pragma once
// Documents that stand in for both sides of the tree under the application document: every class the
// application tells apart is registered under its own name and records the notifications it receives.

#include <memory>
#include <string>
#include <vector>

#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "support/ApplicationFixture.h"

namespace mwtest {

using Trace = std::vector<std::string>;

class SideDocument : public IDocument {
public:
    std::string ClassName() const override { return "SideDocument"; }
    void Notify(const DocumentRef&, const std::string& name, const vb::Variant&) override {
        if (trace && name == traced) trace->push_back(InstanceName());
    }
    Trace* trace = nullptr;
    std::string traced;
};

// A document with a status text, as the documents whose views take the focus have.
class StatusDocument : public IDocument, public IAttributeStore {
public:
    void Create(const std::string& name, const std::shared_ptr<CDocTemplate>& t, const DocumentRef& parent,
                const std::shared_ptr<CDocViewFactory>& f, const DocumentRef& implementer = {},
                const std::string& key = {}) override {
        IDocument::Create(name, t, parent, f, implementer, key);
        IAttributeStore::Create(this);
        CreateAttributes();
    }
    void CreateAttributes() override { Add("StatusText", std::string(), 0, ""); }
    void Destroy() override {
        IAttributeStore::Destroy();
        IDocument::Destroy();
    }
};

class AppTreeFixture : public ApplicationFixture {
protected:
    void RegisterClasses() override {
        for (const char* c : {"CWorkspace", "CProject", "CDeviceChain", "CDQ5790", "CDQ57xxQuiblet", "CDataComm",
                              "CLocalSession", "CRS232Transport", "CTelnetTransport", "COther"}) {
            factory->AddDocumentTemplate(c, c);
            factory->RegisterDocumentClass(c, [this] {
                auto d = std::make_shared<SideDocument>();
                d->trace = &trace;
                d->traced = traced;
                return DocumentRef(d);
            });
        }
        factory->AddDocumentTemplate("Status", "StatusDocument");
        factory->RegisterDocumentClass<StatusDocument>("StatusDocument");
    }

    void TearDown() override {
        traced.clear();
        for (const auto& d : factory->Documents().Items())
            if (auto side = std::dynamic_pointer_cast<SideDocument>(d)) side->trace = nullptr;
        ApplicationFixture::TearDown();
    }

    DocumentRef Make(const std::string& name, const std::string& className, const DocumentRef& parent) {
        return factory->CreateDocument(name, className, parent);
    }

    // Both sides: a workspace with a project, a chain, a device and an accessory; the communications root
    // with the session "Local" (a serial and a TCP/IP transport) and another session with a serial transport.
    void BuildTree() {
        app->CreateWorkspace();
        workspace = app->Workspace();
        project = Make("Project", "CProject", workspace);
        chain = Make("Chain", "CDeviceChain", project);
        device = Make("Device", "CDQ5790", chain);
        accessory = Make("Quiblet", "CDQ57xxQuiblet", chain);
        app->CreateDataComm();
        dataComm = app->DataComm();
        local = Make("Local", "CLocalSession", dataComm);
        serial = Make("Comm #3", "CRS232Transport", local);
        telnet = Make("TCP/IP:10.0.0.5:10001", "CTelnetTransport", local);
        other = Make("Remote", "CLocalSession", dataComm);
        otherSerial = Make("Comm #3", "CRS232Transport", other);
    }

    // Starts recording the notifications of that name; the factory's DocumentNotify counts as "factory".
    // The main window's record starts anew too.
    void TraceName(const std::string& name) {
        traced = name;
        trace.clear();
        if (mainFrame) mainFrame->updates.clear();
        for (const auto& d : factory->Documents().Items())
            if (auto side = std::dynamic_pointer_cast<SideDocument>(d)) side->traced = name;
        if (!factoryTrace)
            factoryTrace = factory->DocumentNotify.Connect(
                [this](const DocumentRef&, const std::string& n, const vb::Variant&) {
                    if (n == traced) trace.push_back("factory");
                });
    }
    vb::ConnectionId factoryTrace = 0;

    Trace trace;
    std::string traced;
    DocumentRef workspace, project, chain, device, accessory, dataComm, local, serial, telnet, other, otherSerial;
};

} // namespace mwtest
