#include "comm/CLocalSession.h"
#include "comm/DeviceApplication.h"
#include "comm/IPhonebook.h"

#include <algorithm>
#include <set>
#include <vector>

#include "comm/CDataComm.h"
#include "comm/CRS232Transport.h"
#include "comm/CTelnetTransport.h"
#include "framework/CDocViewFactory.h"
#include "framework/ErrorBox.h"
#include "framework/IApplication.h"
#include "framework/IFrameworkDeviceChain.h"
#include "framework/LenientValues.h"
#include "framework/MDebug.h"
#include "framework/ObjectWatch.h"
#include "platform/io/SerialDevice.h"
#include "platform/io/SerialPortControl.h"
#include "platform/io/SerialPortPath.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Prompts.h"

namespace {

constexpr const char* kClass = "CLocalSession";
constexpr const char* kSessionName = "Local";

bool Flag(IApplication& app, const std::string& name) { return AsBool(app.GetValue(name)); }

std::int16_t Integer(IApplication& app, const std::string& name) {
    try {
        return vb::CInt(app.GetValue(name));
    } catch (const vb::VBError&) {
        return 0;
    }
}

std::string SerialName(int port) { return "Comm #" + std::to_string(port); }

// Opens the port's device for reading and writing, unshared, and closes it at once.
bool PortOpens(int port) {
    platform::SerialDevice device;
    if (!device.Open(platform::SerialPortPath(port))) return false;
    device.Close();
    return true;
}

} // namespace

CLocalSession::CLocalSession() : CSessionDocument(kSessionName) { ObjectWatchInit(kClass); }

CLocalSession::~CLocalSession() { ObjectWatchTerm(kClass); }

DocumentRef CLocalSession::Self() { return std::dynamic_pointer_cast<IDocument>(shared_from_this()); }

void CLocalSession::Announce(const std::string& name, const vb::Variant& value) { SendNotify(Self(), name, value); }

bool CLocalSession::RS232PortAvailable(std::int16_t port, bool quiet) {
    if (PortOpens(port)) return true;
    if (!quiet) {
        platform::MsgBox("Could not open Comm #" + std::to_string(port) + ".\r" +
                             "Please check whether another application or device is using this port.",
                         platform::vbExclamation | platform::vbOKOnly, "MixWeaver");
    }
    return false;
}

std::shared_ptr<CRS232Transport> CLocalSession::NewRS232Transport(std::int16_t port) {
    std::shared_ptr<CRS232Transport> transport;
    if (auto factory = DocViewFactory())
        transport = std::dynamic_pointer_cast<CRS232Transport>(
            factory->CreateDocument(SerialName(port), "CRS232Transport", Self(), ""));
    if (!CheckObject(transport)) return nullptr;
    return transport;
}

std::shared_ptr<CRS232Transport> CLocalSession::FindOrCreateRS232Transport(std::int16_t port) {
    std::shared_ptr<CRS232Transport> transport;
    if (auto root = DataComm())
        transport = std::dynamic_pointer_cast<CRS232Transport>(root->FindTransport(kSessionName, SerialName(port)));
    return transport ? transport : NewRS232Transport(port);
}

void CLocalSession::Configure(CRS232Transport& transport, std::int16_t port, const std::string& prefix) {
    auto app = GetApplication();
    transport.SetPort(port);
    if (!app) return;
    transport.SetSettings(vb::CStr(app->GetValue(prefix + "Settings")));
    transport.SetHandshaking(Integer(*app, prefix + "Handshaking"));
}

bool CLocalSession::CreateRS232Transport(std::int16_t port, bool quiet) {
    if (!RS232PortAvailable(port, quiet)) return false;
    std::shared_ptr<CRS232Transport> transport;
    if (port < kFirstExtraPort) {
        transport = FindOrCreateRS232Transport(port);
        if (!transport) return false;
        Configure(*transport, port, "Comm" + std::to_string(port));
    } else {
        // The extra port replaces whatever transport an extra port had before, open or not.
        auto root = DataComm();
        auto session = root ? root->FindSession(kSessionName) : nullptr;
        auto sessionDocument = session ? std::dynamic_pointer_cast<IDocument>(session) : Self();
        auto factory = DocViewFactory();
        if (sessionDocument && factory) {
            for (const auto& child : sessionDocument->Children()) {
                auto serial = std::dynamic_pointer_cast<ITransport>(child);
                if (!serial) continue;
                for (int n = kFirstExtraPort; n <= kLastExtraPort; ++n) {
                    if (serial->Name() != SerialName(n)) continue;
                    factory->DestroyDocument(child);
                    break;
                }
            }
        }
        transport = NewRS232Transport(port);
        if (!transport) return false;
        Configure(*transport, port, "CommN");
    }
    if (auto control = transport->Control()) control->SetRTSEnable(true);
    return true;
}

bool CLocalSession::CreateTelnetTransport(const std::string& host, const std::string& port,
                                          std::shared_ptr<CTelnetTransport>& transport) {
    transport.reset();
    if (auto factory = DocViewFactory())
        transport = std::dynamic_pointer_cast<CTelnetTransport>(
            factory->CreateDocument(std::string(CTelnetTransport::kInstancePrefix) + ":" + host + ":" + port,
                                    "CTelnetTransport", Self(), ""));
    return CheckObject(transport);
}

std::shared_ptr<ITransport> CLocalSession::CreateTelnetTransport(const std::string& host, const std::string& port) {
    const std::string name = std::string(CTelnetTransport::kInstancePrefix) + ":" + host + ":" + port;
    for (const auto& child : Children())
        if (auto existing = std::dynamic_pointer_cast<CTelnetTransport>(child); existing && child->InstanceName() == name)
            return existing;
    std::shared_ptr<CTelnetTransport> made;
    CreateTelnetTransport(host, port, made);
    return made;
}

bool CLocalSession::CreateTransports(bool quiet) {
    auto app = GetApplication();
    if (!app) return false;
    bool made = false;
    for (std::int16_t n = 1; n <= 4; ++n)
        if (Flag(*app, "Comm" + std::to_string(n) + "Enable") && CreateRS232Transport(n, quiet)) made = true;
    if (Flag(*app, "CommNEnable") && CreateRS232Transport(Integer(*app, "CommNPort"), quiet)) made = true;

    IPhonebook* phonebook = deviceapp::Phonebook();
    if (!phonebook) return made;
    std::string errorText;
    phonebook->LoadPhonebook(errorText);
    phonebook->ImportTCPIPSettings();
    // A copy: creating a transport may reach code that changes the phone book.
    const auto entries = phonebook->Phonebook().Items();
    for (const auto& entry : entries) {
        if (!entry || !entry->Autoscan) continue;
        std::shared_ptr<CTelnetTransport> transport;
        if (CreateTelnetTransport(entry->Hostname, entry->port, transport)) made = true;
    }
    return made;
}

std::set<std::string> CLocalSession::TelnetTransportKeys() const {
    std::set<std::string> keys;
    for (const auto& child : Children())
        if (std::dynamic_pointer_cast<CTelnetTransport>(child)) keys.insert(child->Key());
    return keys;
}

void CLocalSession::DestroyUnusedTelnetTransports(const std::set<std::string>& keep) {
    auto app = GetApplication();
    if (!app) return;
    std::set<std::string> used;
    if (auto workspace = app->Workspace()) {
        for (const auto& project : workspace->Children()) {
            if (!project) continue;
            for (const auto& child : project->Children())
                if (auto chain = std::dynamic_pointer_cast<IFrameworkDeviceChain>(child)) used.insert(chain->Transport());
        }
    }
    auto factory = DocViewFactory();
    if (!factory) return;
    // A copy of the children, so that one leaving cannot make the walk skip the next.
    for (const auto& child : Children()) {
        auto telnet = std::dynamic_pointer_cast<CTelnetTransport>(child);
        if (telnet && !used.count(telnet->Name()) && !keep.count(child->Key()))
            factory->DestroyDocument(child);
    }
}

bool CLocalSession::Autoscan() {
    auto app = GetApplication();
    Announce("AutoscanPortsCount", vb::Integer(5));
    Announce("AutoscanStatus", std::string("Scanning comm ports..."));
    bool found = false;
    for (std::int16_t n = 1; n <= 4; ++n) {
        Announce("AutoscanPortsPosition", vb::Integer(n));
        if (!app || !Flag(*app, "Comm" + std::to_string(n) + "Enable")) continue;
        if (!PortOpens(n)) continue;
        Announce("AutoscanStatus", "Found comm port #" + std::to_string(n) + ".");
        auto transport = FindOrCreateRS232Transport(n);
        if (!transport) continue;
        Configure(*transport, n, "Comm" + std::to_string(n));
        transport->CheckForDevice();
        found = true;
    }
    Announce("AutoscanPortsPosition", vb::Integer(5));
    if (app && Flag(*app, "TCPIPEnable")) {
        auto root = DataComm();
        auto transport = std::dynamic_pointer_cast<CTelnetTransport>(
            root ? root->FindTransport(kSessionName, CTelnetTransport::kInstancePrefix) : nullptr);
        if (!transport) {
            if (auto factory = DocViewFactory())
                transport = std::dynamic_pointer_cast<CTelnetTransport>(
                    factory->CreateDocument(CTelnetTransport::kInstancePrefix, "CTelnetTransport", Self(), ""));
        }
        if (CheckObject(transport)) transport->CheckForDevice();
    }
    return found;
}
