#pragma once
// The session "Local": the serial and TCP/IP transports of this computer. The communications root creates it
// on its first CreateTransports or Autoscan; its routing is that of every session.
//
// It makes its transports from the application's settings and phone book: a serial transport "Comm #n" for
// each enabled port that can be opened right now (ports 1 to 4 are reused and reconfigured, the extra port of
// 5 or more replaces every transport numbered 5 to 16), and a TCP/IP transport "TCP/IP:host:port" for every
// phone-book entry marked for autoscan, anew on every run. DestroyUnusedTelnetTransports takes away the
// TCP/IP transports that no device chain names. The port test opens the device exclusively and closes it at
// once, so a port this program holds open fails it like one held by another program.

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "comm/CSessionDocument.h"
#include "comm/ITcpIpTransport.h"

class CRS232Transport;
class CTelnetTransport;

class CLocalSession : public CSessionDocument, public ITcpIpTransportMaker {
public:
    static constexpr int kFirstExtraPort = 5;
    static constexpr int kLastExtraPort = 16;

    CLocalSession();
    ~CLocalSession() override;

    std::string ClassName() const override { return "CLocalSession"; }

    // Probes serial ports 1 to 4 and the single TCP/IP transport, with progress notifications; True when a
    // serial port was found.
    virtual bool Autoscan();
    // Creates or refreshes the transports of the enabled ports and of the phone-book entries marked for
    // autoscan; True when any transport was made. Quiet skips ports that cannot be opened without a message.
    virtual bool CreateTransports(bool quiet);
    // True when serial port n can be opened right now; otherwise, unless quiet, says so in a message box.
    bool RS232PortAvailable(std::int16_t port, bool quiet);
    // Tests the port, then finds or creates its transport, configures it from the settings and switches RTS
    // on. False, and nothing changed, when the port cannot be opened.
    bool CreateRS232Transport(std::int16_t port, bool quiet);
    // A new TCP/IP transport "TCP/IP:host:port" under this session, handed back in `transport`.
    bool CreateTelnetTransport(const std::string& host, const std::string& port,
                               std::shared_ptr<CTelnetTransport>& transport);
    std::shared_ptr<ITransport> CreateTelnetTransport(const std::string& host, const std::string& port) override;
    // Destroys every TCP/IP transport of this session whose Name no device chain of the workspace names, but
    // those whose document keys are in keep.
    void DestroyUnusedTelnetTransports(const std::set<std::string>& keep = {});
    // The document keys of this session's TCP/IP transports now: what a load that is taken back keeps.
    std::set<std::string> TelnetTransportKeys() const;
    // The session keeps no current TCP/IP transport: always empty.
    std::shared_ptr<CTelnetTransport> TelnetTransport() const { return nullptr; }

private:
    // The transport "Comm #n" of the session "Local", or a new one under this session.
    std::shared_ptr<CRS232Transport> FindOrCreateRS232Transport(std::int16_t port);
    std::shared_ptr<CRS232Transport> NewRS232Transport(std::int16_t port);
    // Port, settings and handshaking from the application settings with that prefix ("Comm2", "CommN").
    void Configure(CRS232Transport& transport, std::int16_t port, const std::string& prefix);
    DocumentRef Self();
    void Announce(const std::string& name, const vb::Variant& value);
};
