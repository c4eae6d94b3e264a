#include "comm/CDataComm.h"

#include "comm/CLocalSession.h"
#include "comm/DeviceApplication.h"
#include "comm/ISession.h"
#include "comm/ITransport.h"
#include "framework/CDocViewFactory.h"
#include "framework/ErrorBox.h"
#include "framework/MDebug.h"
#include "framework/ObjectWatch.h"
#include "platform/runtime/VBError.h"

CDataComm::CDataComm() { ObjectWatchInit("CDataComm"); }

CDataComm::~CDataComm() { ObjectWatchTerm("CDataComm"); }

void CDataComm::Create(const std::string& instanceName, const std::shared_ptr<CDocTemplate>& docTemplate,
                       const DocumentRef& parent, const std::shared_ptr<CDocViewFactory>& factory,
                       const DocumentRef&, const std::string& key) {
    IDocument::Create(instanceName, docTemplate, parent, factory, {}, key);
}

bool CDataComm::Receive(const std::string& sessionName, const std::string& transportName,
                        const std::string& address, const std::string& message) {
    return deviceapp::Receive(sessionName, transportName, address, message);
}

bool CDataComm::Send(const std::string& sessionName, const std::string& transportName, const std::string& address,
                     const std::string& message) {
    try {
        if (auto session = FindSession(sessionName)) return session->Send(transportName, address, message);
    } catch (const vb::VBError& e) {
        LogError("CDataComm", "Send", e.Number, e.Description);
    } catch (const std::exception& e) {
        LogError("CDataComm", "Send", 0, e.what());
    }
    return false;
}

std::shared_ptr<ISession> CDataComm::Session(const std::string& key) const {
    return std::dynamic_pointer_cast<ISession>(Child(key));
}

std::shared_ptr<ISession> CDataComm::Session(int position) const {
    return std::dynamic_pointer_cast<ISession>(Child(position));
}

std::shared_ptr<ISession> CDataComm::FindSession(const std::string& sessionName) const {
    for (const auto& child : Children()) {
        auto session = std::dynamic_pointer_cast<ISession>(child);
        if (session && session->Name() == sessionName) return session;
    }
    return nullptr;
}

std::shared_ptr<ITransport> CDataComm::FindTransport(const std::string& sessionName,
                                                     const std::string& transportName) const {
    auto session = FindSession(sessionName);
    if (!session) return nullptr;
    for (const auto& child : session->Transports()) {
        auto transport = std::dynamic_pointer_cast<ITransport>(child);
        if (transport && transport->Name() == transportName) return transport;
    }
    return nullptr;
}

// Unlike FindTransport, every session of that name is searched.
std::shared_ptr<ITransport> CDataComm::FindTransportByKey(const std::string& sessionName,
                                                          const std::string& key) const {
    for (const auto& child : Children()) {
        auto session = std::dynamic_pointer_cast<ISession>(child);
        if (!session || session->Name() != sessionName) continue;
        for (const auto& document : session->Transports()) {
            if (document->Key() == key) return std::dynamic_pointer_cast<ITransport>(document);
        }
    }
    return nullptr;
}

std::shared_ptr<CLocalSession> CDataComm::LocalSession(bool& created) {
    created = false;
    for (const auto& child : Children()) {
        if (auto local = std::dynamic_pointer_cast<CLocalSession>(child)) return local;
    }
    std::shared_ptr<CLocalSession> local;
    if (auto factory = DocViewFactory()) {
        auto self = std::dynamic_pointer_cast<IDocument>(shared_from_this());
        local = std::dynamic_pointer_cast<CLocalSession>(factory->CreateDocument("Local", "CLocalSession", self));
    }
    if (!CheckObject(local)) return nullptr;
    created = true;
    return local;
}

bool CDataComm::CreateTransports(bool quiet) {
    bool created = false;
    auto local = LocalSession(created);
    return local ? local->CreateTransports(quiet) : false;
}

bool CDataComm::Autoscan() {
    bool created = false;
    auto local = LocalSession(created);
    if (!local) return false;
    if (created) local->CreateTransports(true);
    return local->Autoscan();
}
