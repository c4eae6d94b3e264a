#pragma once
// A communication tree to route through: an application document that records what reaches its Receive and
// keeps the control host, a factory with the root, the sessions and two test transports registered, and the
// transports themselves, which behave towards the base as the serial and the TCP/IP transport do (their
// events become notifications with the escaped line, the notifications feed a terminal log, and Send writes
// only while "open").

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CApplication.h"
#include "app/FDataComm.h"
#include "app/Global.h"
#include "comm/CDataComm.h"
#include "comm/CLocalSession.h"
#include "comm/CRemoteSession.h"
#include "comm/CTerminalLog.h"
#include "comm/ITransport.h"
#include "comm/RegisterCommClasses.h"
#include "framework/CDocViewFactory.h"
#include "framework/IDocument.h"
#include "framework/RecordValues.h"
#include "platform/system/Timer.h"
#include "platform/system/VirtualClock.h"
#include "platform/ui/RichTextBox.h"

namespace mwtest {

inline platform::VirtualClock& Virtual() { return static_cast<platform::VirtualClock&>(platform::Clock()); }

struct ReceivedLine {
    std::string Session, Transport, Address, Message;
    bool operator==(const ReceivedLine&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ReceivedLine& r) {
    return out << r.Session << "|" << r.Transport << "|" << r.Address << "|" << r.Message;
}

// The application document at the root of the test's tree, reached through GetApplication as the program's
// is: never created (no main window), with a control host of its own, and recording the lines that reach
// its Receive.
class TestApplication : public CApplication {
public:
    TestApplication() { SetControlContainer(mHost); }
    bool Receive(const std::string& session, const std::string& transport, const std::string& address,
                 const std::string& message) override {
        received.push_back({session, transport, address, message});
        if (onReceive) onReceive();
        return takes;
    }
    // The tree as it is when no application document exists, and back.
    void Withdraw() { StopBeingApplication(); }
    void Return() { BecomeApplication(); }

private:
    std::shared_ptr<FDataComm> mHost = std::make_shared<FDataComm>();

public:
    FDataComm& host = *mHost;
    std::vector<ReceivedLine> received;
    bool takes = true;
    std::function<void()> onReceive;
};

// One event of the transport base, as "Pkt:line", "Err:line" or "Send:line".
using Traffic = std::vector<std::string>;

class TestTransport : public IDocument, public ITransport {
public:
    std::string ClassName() const override { return "TestTransport"; }

    void Create(const std::string& instanceName, const std::shared_ptr<CDocTemplate>& docTemplate,
                const DocumentRef& parent, const std::shared_ptr<CDocViewFactory>& factory,
                const DocumentRef&, const std::string& key) override {
        IDocument::Create(instanceName, docTemplate, parent, factory, {}, key);
        ITransport::Create(this);
        SetName(instanceName);
        mReceivePkt = vb::Event<const std::string&>::Scoped(ReceivePkt, [this](const std::string& l) { Announce("ReceivePkt", l); });
        mReceiveError = vb::Event<const std::string&>::Scoped(ReceiveError, [this](const std::string& l) { Announce("ReceiveError", l); });
        mSendPkt = vb::Event<const std::string&>::Scoped(SendPkt, [this](const std::string& l) { Announce("SendPkt", l); });
        log.Create(Key());
    }
    void Destroy() override {
        log.Destroy();
        ITransport::Destroy();
        IDocument::Destroy();
    }
    void Notify(const DocumentRef&, const std::string& name, const vb::Variant& value) override {
        log.Queue(name, value);
    }
    bool Send(std::string& message) override {
        if (failSend) vb::Raise(vb::errDeviceIO, "TestTransport.Send");
        if (!open) return false;
        ITransport::Send(message);
        written.push_back(message + "\r");
        return true;
    }
    bool Online() override { return open; }

    CTerminalLog log;
    bool open = true;
    bool failSend = false;
    std::vector<std::string> written;
    // Every notification of the three traffic kinds this transport sent, with its value.
    Traffic announced;

private:
    void Announce(const std::string& name, const std::string& line) {
        const std::string escaped = EscapeString(line);
        announced.push_back(name + ":" + escaped);
        auto self = std::dynamic_pointer_cast<IDocument>(shared_from_this());
        SendNotify(self, name, escaped);
    }
    vb::Event<const std::string&>::Scoped mReceivePkt, mReceiveError, mSendPkt;
};

// The TCP/IP transport's side of the packet test.
class TestTelnetTransport : public TestTransport {
public:
    std::string ClassName() const override { return "TestTelnetTransport"; }

protected:
    bool IsTelnetTransport() const override { return true; }
};

class CommFixture : public ::testing::Test {
protected:
    void SetUp() override {
        factory = std::make_shared<CDocViewFactory>();
        Register<TestApplication>("Application", "TestApplication");
        application = Make<TestApplication>("Application", "TestApplication", nullptr);
        // No port of the computer's: the tree holds the test's own transports alone.
        for (const char* port : {"Comm1Enable", "Comm2Enable", "Comm3Enable", "Comm4Enable", "CommNEnable"})
            application->SetControlValue(port, false);
        RegisterCommDocumentClasses(*factory);
        factory->AddDocumentTemplate("Data Comm", "CDataComm");
        factory->AddDocumentTemplate("Local Session", "CLocalSession");
        factory->AddDocumentTemplate("Remote Session", "CRemoteSession");
        Register<TestTransport>("Transport", "TestTransport");
        Register<TestTelnetTransport>("Telnet", "TestTelnetTransport");
    }
    void TearDown() override {
        factory->Clean();
        factory.reset();
        application.reset();
    }

    template <typename T>
    void Register(const std::string& displayName, const std::string& className) {
        factory->AddDocumentTemplate(displayName, className);
        factory->RegisterDocumentClass<T>(className);
    }
    template <typename T>
    std::shared_ptr<T> Make(const std::string& name, const std::string& className, const DocumentRef& parent,
                            const std::string& key = {}) {
        return std::dynamic_pointer_cast<T>(factory->CreateDocument(name, className, parent, key));
    }
    std::shared_ptr<CDataComm> MakeRoot() { return Make<CDataComm>("Data Comm", "CDataComm", application); }
    std::shared_ptr<TestTransport> MakeTransport(const std::string& name, const DocumentRef& session,
                                                 const std::string& className = "TestTransport") {
        return Make<TestTransport>(name, className, session);
    }
    // Records the base's events of a transport.
    void Watch(ITransport& transport, Traffic& traffic) {
        transport.ReceivePkt.Connect([&traffic](const std::string& l) { traffic.push_back("Pkt:" + l); });
        transport.ReceiveError.Connect([&traffic](const std::string& l) { traffic.push_back("Err:" + l); });
        transport.SendPkt.Connect([&traffic](const std::string& l) { traffic.push_back("Send:" + l); });
    }

    std::shared_ptr<TestApplication> application;
    std::shared_ptr<CDocViewFactory> factory;
};

} // namespace mwtest
