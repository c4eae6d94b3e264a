#pragma once
// The communication tree of this computer under a running application document: the communications root and
// the session "Local" made through the factory with the program's own classes, the application's settings to
// configure them, and an application document whose Receive records what reaches it. It records every notification that reaches the application document and
// every update the transports' views get, and can read the trace log.

#include <gtest/gtest.h>

#include <QObject>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CommFixtures.h"
#include "support/device/TestChain.h"
#include "comm/CTelnetTransport.h"
#include "framework/IView.h"
#include "framework/MDebug.h"
#include "platform/runtime/Paths.h"
#include "tests/support/ApplicationFixture.h"
#include "tests/support/TempFolders.h"

namespace mwtest {

struct Seen {
    DocumentRef Source;
    std::string Name;
    vb::Variant Value;
    // "Name=value" with the value as text.
    std::string Text() const {
        std::string value;
        try {
            value = Value.IsObject() ? std::string("<object>") : vb::CStr(Value);
        } catch (const vb::VBError&) {
            value = "<?>";
        }
        return Name + "=" + value;
    }
};

// A view of a transport that records its updates into a list the fixture owns.
class RecordingView : public QObject, public IView {
public:
    explicit RecordingView(std::vector<Seen>* seen) : mSeen(seen) {}
    void Update(const std::shared_ptr<IDocument>& source, const std::string& name, const vb::Variant& value) override {
        if (mSeen) mSeen->push_back({source, name, value});
    }
    void Destroy() override {
        mSeen = nullptr;
        IView::Destroy();
        deleteLater();
    }

private:
    std::vector<Seen>* mSeen;
};

// The application document of the fixture: the program's own, but its Receive records what reaches it.
class ReceiveRecorder : public CApplication {
public:
    bool Receive(const std::string& session, const std::string& transport, const std::string& address,
                 const std::string& message) override {
        received.push_back({session, transport, address, message});
        return true;
    }
    std::vector<ReceivedLine> received;
};

class LocalCommFixture : public ApplicationFixture {
protected:
    DocumentRef NewApplication() override { return std::make_shared<ReceiveRecorder>(); }
    void RegisterClasses() override {
        RegisterCommDocumentClasses(*factory);
        factory->AddDocumentTemplate("Data Comm", "CDataComm");
        factory->AddDocumentTemplate("Local Session", "CLocalSession");
        factory->AddDocumentTemplate("TelnetTransport", "CTelnetTransport");
        factory->AddDocumentTemplate("RS232", "CRS232Transport");
        // The workspace side, as far as the session looks into it: projects holding device chains.
        factory->AddDocumentTemplate("Workspace", "CWorkspace");
        factory->RegisterDocumentClass<IDocument>("CWorkspace");
        factory->AddDocumentTemplate("Project", "CProject");
        factory->RegisterDocumentClass<IDocument>("CProject");
        factory->AddDocumentTemplate("Chain", "CDeviceChain");
        factory->RegisterDocumentClass<TestChain>("CDeviceChain");
    }

    void SetUp() override {
        ApplicationFixture::SetUp();
        receiver = std::dynamic_pointer_cast<ReceiveRecorder>(app);
        ASSERT_TRUE(receiver);
        notified = vb::Event<const DocumentRef&, const std::string&, const vb::Variant&>::Scoped(
            factory->DocumentNotify, [this](const DocumentRef& source, const std::string& name, const vb::Variant& value) {
                notifications.push_back({source, name, value});
            });
        app->SetControlValue("TCPIPTimeout", vb::Integer(3));
    }

    void TearDown() override {
        notified.Reset();
        if (root) factory->DestroyDocument(root);
        root.reset();
        local.reset();
        if (logOpen) {
            SetLogLevel(1);
            CloseLogFile();
            SetLogLevel(0);
        }
        receiver.reset();
        ApplicationFixture::TearDown();
    }

    // The root and the session, made the way the root makes its session.
    void MakeTree() {
        root = std::dynamic_pointer_cast<CDataComm>(factory->CreateDocument("Data Comm", "CDataComm", app));
        ASSERT_TRUE(root);
        local = std::dynamic_pointer_cast<CLocalSession>(factory->CreateDocument("Local", "CLocalSession", root));
        ASSERT_TRUE(local);
    }

    std::shared_ptr<CTelnetTransport> MakeTelnet(const std::string& instanceName) {
        if (!local) MakeTree();
        auto t = std::dynamic_pointer_cast<CTelnetTransport>(
            factory->CreateDocument(instanceName, "CTelnetTransport", local));
        if (t) t->AddView(new RecordingView(&viewUpdates));
        return t;
    }
    std::shared_ptr<CTelnetTransport> MakeTelnet(int port) {
        return MakeTelnet("TCP/IP:127.0.0.1:" + std::to_string(port));
    }

    // What reached the application document from this source, as "Name=value", only the names given.
    std::vector<std::string> From(const DocumentRef& source, std::initializer_list<const char*> names) const {
        std::vector<std::string> out;
        for (const auto& n : notifications) {
            if (n.Source != source) continue;
            for (const char* name : names)
                if (n.Name == name) out.push_back(n.Text());
        }
        return out;
    }
    std::vector<std::string> Views(std::initializer_list<const char*> names) const {
        std::vector<std::string> out;
        for (const auto& u : viewUpdates)
            for (const char* name : names)
                if (u.Name == name) out.push_back(u.Text());
        return out;
    }
    static std::string Text(IAttributeStore& store, const char* name) { return vb::CStr(store.GetValue(name)); }

    void OpenTraceLog() {
        logFile = Folders().Root() / "mw.log";
        SetLogLevel(0xFF);
        ASSERT_TRUE(OpenLogFile(vb::FromPath(logFile)));
        logOpen = true;
    }
    std::string TraceLog() const {
        std::ifstream in(logFile, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::shared_ptr<ReceiveRecorder> receiver;
    std::shared_ptr<CDataComm> root;
    std::shared_ptr<CLocalSession> local;
    std::vector<Seen> notifications;
    std::vector<Seen> viewUpdates;
    vb::Event<const DocumentRef&, const std::string&, const vb::Variant&>::Scoped notified;
    std::filesystem::path logFile;
    bool logOpen = false;
};

} // namespace mwtest
