#pragma once
// The communications root: the document under the application document that holds every session and, below
// them, every transport. Outgoing lines come down from the application document and go to the session named;
// received packets come up from a session and go to the application document, which passes them down the
// workspace. Every port scan destroys the root with everything below it and makes a new one, so nothing keeps
// a session or a transport across a scan except by its name.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/IDocument.h"
#include "framework/ILineEnds.h"

class CLocalSession;
class ISession;
class ITransport;

class CDataComm : public IDocument, public ICommandLineEnd, public ITransportCreator {
public:
    CDataComm();
    ~CDataComm() override;

    std::string ClassName() const override { return "CDataComm"; }

    void Create(const std::string& instanceName, const std::shared_ptr<CDocTemplate>& docTemplate,
                const DocumentRef& parent, const std::shared_ptr<CDocViewFactory>& factory,
                const DocumentRef& implementer = {}, const std::string& key = {}) override;
    void Notify(const DocumentRef&, const std::string&, const vb::Variant&) override {}

    // Passes a received line to the application document; False without one or when nobody took it.
    bool Receive(const std::string& sessionName, const std::string& transportName, const std::string& address,
                 const std::string& message);
    // Hands the line to the first session whose Name is sessionName; False when there is none or the sending
    // fails anywhere below.
    bool Send(const std::string& sessionName, const std::string& transportName, const std::string& address,
              const std::string& message) override;
    // The child with that key or at that 1-based position, as a session; an unknown one raises.
    std::shared_ptr<ISession> Session(const std::string& key) const;
    std::shared_ptr<ISession> Session(int position) const;
    // Probes the local ports through the local session, creating it (and its transports, quietly) first when
    // there is none.
    bool Autoscan();
    // Nothing when the session or the transport is missing.
    std::shared_ptr<ITransport> FindTransport(const std::string& sessionName, const std::string& transportName) const;
    std::shared_ptr<ISession> FindSession(const std::string& sessionName) const;
    // The transport document with that key in a session of that name.
    std::shared_ptr<ITransport> FindTransportByKey(const std::string& sessionName, const std::string& key) const;
    // Makes sure the local session exists, then lets it create the configured transports.
    bool CreateTransports(bool quiet) override;
    std::vector<DocumentRef> Sessions() const { return Children(); }
    std::int16_t SessionCount() const { return ChildrenCount(); }

private:
    // The first child that is a local session, found by its class; created when there is none.
    std::shared_ptr<CLocalSession> LocalSession(bool& created);
};
