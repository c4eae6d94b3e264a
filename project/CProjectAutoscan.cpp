// The project's autoscan: one transport after the other, a chain for every transport on which a device
// answers, and the waits for each chain's device finding and download; the scan of the existing chains that
// a transfer runs first; and the start of the transfer on a chain or a device.

#include "comm/CDataComm.h"
#include "comm/CLocalSession.h"
#include "comm/CTelnetTransport.h"
#include "comm/IDevice.h"
#include "comm/ISerialLink.h"
#include "comm/ISession.h"
#include "comm/ITcpIpTransport.h"
#include "comm/ITransport.h"
#include "framework/CDocViewFactory.h"
#include "framework/ErrorBox.h"
#include "framework/IApplication.h"
#include "framework/MDebug.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Clock.h"
#include "platform/system/Prompts.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/ChainTables.h"

namespace {

const char* const kLogClass = "CProject.cls";
// A chain ends device finding 10,000 ms after the last answer to its broadcast, and the devices answer it
// within the first seconds. Past this the wait ends it: a device that answers again and again would
// otherwise hold the whole scan.
constexpr platform::Milliseconds kProjectDeviceFindingLimitMs = 60000;
// While a command of a transfer waits for its answer, the device re-sends it every 10,000 ms or asks the
// user, and every answer moves the transfer on: a chain that has sent and received nothing for this long has
// stopped with nothing left that would move it.
constexpr platform::Milliseconds kTransferStandstillLimitMs = 60000;

std::shared_ptr<IApplication> App() { return GetApplication(); }

bool Cancelled() {
    auto app = App();
    return app && app->AutoscanCancel();
}

bool Ending() {
    auto app = App();
    if (!app) return true;
    try {
        const vb::Variant value = app->GetValue("AutoscanEnding");
        return !value.IsEmpty() && !value.IsNull() && vb::CBool(value);
    } catch (const vb::VBError&) {
        return false;
    }
}

std::string ProjectText(IAttributeStore& store, const char* name) {
    try {
        const vb::Variant value = store.GetValue(name);
        return value.IsEmpty() || value.IsNull() ? std::string() : vb::CStr(value);
    } catch (const vb::VBError&) {
        return {};
    }
}

std::string SequenceOf(const std::string& direction) {
    if (direction == "Download" || direction == "Compare") return "DownloadAttributes";
    if (direction == "Upload") return "UploadAttributes";
    return {};
}

} // namespace

bool CProject::WaitOnChain(CDeviceChain& chain, const std::function<bool()>& busy) {
    while (busy()) {
        // A chain that went offline (its transport would not open, or closed before a device began) has
        // nobody left to move its transfer on.
        const bool offline = !chain.Online();
        const platform::Milliseconds still = platform::TickCount() - chain.LastTraffic();
        if (!offline && still < kTransferStandstillLimitMs) {
            platform::WaitWhile([&] { return busy() && chain.Online(); }, kTransferStandstillLimitMs - still);
            continue;
        }
        WriteLog(LogAutoscan, kLogClass, "ScanTransport()",
                 offline ? "The transfer on " + chain.InstanceName() + " ends: the chain is offline"
                         : "Nothing went to or came from " + chain.InstanceName() + " for " +
                               std::to_string(kTransferStandstillLimitMs) + " ms; the transfer ends");
        platform::MsgBox(IDevice::kCommunicationsProblemText, platform::vbOKOnly | platform::vbExclamation,
                         IDevice::kCommunicationsProblemTitle);
        chain.CancelCommandSequence();
        if (auto app = App()) app->SetControlValue("AutoscanCancel", vb::Variant(true));
        return false;
    }
    return true;
}

void CProject::Status(const std::string& text) {
    auto app = App();
    SendNotify(app ? std::dynamic_pointer_cast<IDocument>(app) : Self(), "AutoscanStatus", vb::Variant(text));
}

bool CProject::WhileScanning(const std::function<bool()>& scan) {
    const bool outer = mScanning;
    mScanning = true;
    try {
        const bool result = scan();
        mScanning = outer;
        return result;
    } catch (...) {
        mScanning = outer;
        throw;
    }
}

bool CProject::Autoscan(const DocumentRef& transport) {
    return WhileScanning([&] { return ScanTransports(transport); });
}

bool CProject::ScanTransports(const DocumentRef& transport) {
    const auto self = Self();
    WriteLog(LogAutoscan, kLogClass, "Autoscan()", "Starting autoscan...");
    ForgetChainReports();
    mScanTold = false;
    mScanEndedShort = false;
    if (auto factory = DocViewFactory()) {
        for (const auto& chain : Children()) factory->DestroyDocument(chain);
    }
    SetControlValue("Online", vb::Variant(true));
    bool success = false;
    auto app = App();
    auto dataComm = app ? app->DataComm() : DocumentRef();
    const auto announce = [&](std::int16_t position, const DocumentRef& scanned) {
        SendNotify(self, "AutoscanDevicesPosition", vb::Integer(0));
        SendNotify(self, "AutoscanDevicePosition", vb::Integer(0));
        SendNotify(self, "AutoscanDeviceChainsPosition", vb::Integer(position));
        SendNotify(self, "AutoscanTransport", vb::Variant(vb::ObjectRef(scanned)));
    };
    bool busy = false;
    if (dataComm && transport) {
        SendNotify(self, "AutoscanDeviceChainsPosition", vb::Integer(0));
        SendNotify(self, "AutoscanDeviceChainsCount", vb::Integer(1));
        announce(1, transport);
        auto session = std::dynamic_pointer_cast<ITransport>(transport);
        const DocumentRef sessionDoc = session ? std::dynamic_pointer_cast<IDocument>(session->Session()) : DocumentRef();
        success = ScanTransport(transport, sessionDoc, busy, true, true, false, 0, nullptr);
    } else if (dataComm) {
        for (const auto& session : dataComm->Children()) {
            if (chaintables::ClassOf(session.get()) != "CLocalSession" && session->ClassName() != "CLocalSession")
                continue;
            auto* sessionObject = dynamic_cast<ISession*>(session.get());
            if (!sessionObject) continue;
            std::int16_t position = 0;
            SendNotify(self, "AutoscanDeviceChainsPosition", vb::Integer(0));
            // The session's current TCP/IP transport, when it keeps one, is left out; every other TCP/IP
            // transport (the phone book's hosts) is scanned like a port.
            std::string skipped;
            if (auto* localSession = dynamic_cast<CLocalSession*>(session.get())) {
                if (auto current = localSession->TelnetTransport()) skipped = current->Name();
            }
            const auto transports = sessionObject->Transports();
            const std::int16_t count =
                static_cast<std::int16_t>(sessionObject->TransportCount() - (skipped.empty() ? 0 : 1));
            SendNotify(self, "AutoscanDeviceChainsCount", vb::Integer(count));
            for (const auto& t : transports) {
                auto candidate = std::dynamic_pointer_cast<ITransport>(t);
                if (!candidate || (!skipped.empty() && candidate->Name() == skipped)) continue;
                ++position;
                announce(position, t);
                if (ScanTransport(t, session, busy, position == count, true, false, 0, nullptr)) success = true;
            }
            if (Cancelled()) {
                // A chain cut short holds settings the devices never sent.
                SetControlValue("Online", vb::Variant(false));
                SendNotify(self, "AutoscanEnding", vb::Variant(true));
                WriteLog(LogAutoscan, kLogClass, "Autoscan()", "Autoscan canceled by user");
                return false;
            }
        }
    }
    if (!success) {
        if (Cancelled()) SetControlValue("Online", vb::Variant(false));
        // The user has been told why a transport's scan came to nothing; whoever started the scan adds no
        // "nothing found" of its own, as after a cancel.
        if (mScanTold && app) app->SetControlValue("AutoscanCancel", vb::Variant(true));
        SendNotify(self, "AutoscanEnding", vb::Variant(true));
        WriteLog(LogAutoscan, kLogClass, "Autoscan()", "Autoscan found no devices");
        return false;
    }
    // A chain whose devices could not be prepared holds documents the devices never filled.
    if (mScanEndedShort) SetControlValue("Online", vb::Variant(false));
    return true;
}

void CProject::ReportLostDevice(const std::string& where) {
    WriteLog(LogAutoscan, kLogClass, "ScanTransport()", "A device answered on " + where + " and then no more");
    mScanTold = true;
    platform::MsgBox("A device answered on " + where +
                         " and then stopped answering, so it could not be set up.\r\rThe line may be losing data. "
                         "Check the cable or the network connection, then scan again.",
                     platform::vbOKOnly | platform::vbExclamation, "Autoscan");
}

bool CProject::ScanTransport(const DocumentRef& transportDoc, const DocumentRef& sessionDoc, bool& busy,
                             bool isLastChain, bool createChain, bool synchronizeAfterScan,
                             std::int16_t chainPosition, const std::shared_ptr<IDevice>& device) {
    const auto self = Self();
    auto transport = std::dynamic_pointer_cast<ITransport>(transportDoc);
    auto* scanned = dynamic_cast<IScannedTransport*>(transportDoc.get());
    auto* serial = dynamic_cast<ISerialLink*>(transportDoc.get());
    const bool isSerial = transport && chaintables::IsSerialTransport(transport.get()) && serial;
    const bool isTcpIp = transport && chaintables::IsTcpIpTransport(transport.get()) && scanned;
    bool result = false;
    const auto exit = [&] {
        if (Cancelled()) SendNotify(self, "AutoscanEnding", vb::Variant(true));
        return result;
    };
    if (!isSerial && !isTcpIp) return exit();

    bool rtsCts = false;
    bool answered = false;  // a device answered the rate detection, before the device check
    if (isSerial) {
        const std::string port = std::to_string(serial->PortNumber());
        Status("Detecting device baud rate on Comm #" + port + "...");
        std::string baud = serial->AutoDetectBaudRate();
        Status(baud.empty() ? "Could not determine device baud rate for Comm #" + port
                            : "Detected device baud rate of " + baud + " for Comm #" + port);
        // A device that answered at a rate is looked for even when the cable fails the RTS/CTS test: its chain
        // then records the missing flow control, and the chain's tick asks the user about the transfer speed.
        // Dropping it here would leave the device without a chain and the question unreachable.
        if (!baud.empty()) {
            answered = true;
            rtsCts = serial->SupportsRTSFlowControl(baud);
            serial->CheckForDevice();
        }
    } else {
        Status("Scanning for devices on " + transportDoc->InstanceName() + "...");
        if (scanned->PortOpen()) scanned->CheckForDevice();
        else scanned->SetPortOpen(true);
    }
    if (!scanned->DeviceFound()) {
        if (answered && !Cancelled()) ReportLostDevice(transportDoc->InstanceName());
        if (isLastChain) SendNotify(self, "AutoscanActive", vb::Variant(false));
        return exit();
    }

    std::shared_ptr<CDeviceChain> chain;
    auto* session = dynamic_cast<ISession*>(sessionDoc.get());
    if (createChain) {
        if (auto factory = DocViewFactory()) {
            chain = std::dynamic_pointer_cast<CDeviceChain>(
                factory->CreateDocument(isSerial ? transport->Name() : transportDoc->InstanceName(), "CDeviceChain",
                                        self, ""));
        }
        if (CheckObject(chain.get())) {
            if (session) chain->SetSession(session->Name());
            chain->SetTransport(transport->Name());
            if (isTcpIp) {
                if (auto* tcp = dynamic_cast<ITcpIpTransport*>(transportDoc.get())) {
                    chain->SetDeviceValue("TCPIPHost", vb::Variant(tcp->Host()));
                    chain->SetDeviceValue("TCPIPPort", vb::Long(tcp->Port()));
                }
            }
        }
    } else {
        for (const auto& child : Children()) {
            auto candidate = std::dynamic_pointer_cast<CDeviceChain>(child);
            if (candidate && candidate->Transport() == transport->Name()) {
                chain = candidate;
                break;
            }
        }
    }
    if (!chain) {
        SendNotify(self, "AutoscanActive", vb::Variant(false));
        mScanTold = true;
        platform::MsgBox("Could not find a matching device chain.", platform::vbOKOnly, "Synchronization Error");
        return false;
    }

    const std::string direction = ProjectText(*this, "SynchronizeDirection");
    if (isSerial) chain->SetSupportsRTSFlowControl(rtsCts);
    chain->SetDeviceValue("SynchronizeDirection", vb::Variant(direction));
    chain->SetDeviceValue("Synchronize", isSerial ? GetValue("Synchronize") : vb::Variant(true));
    chain->SetLastDeviceChainToSynch(isLastChain);
    if (isSerial) serial->SetPortOpen(true);

    chain->Autoscan(createChain);
    busy = true;
    auto app = App();
    const bool finished = platform::WaitWhile([&] { return chain->FindingDevices() && App() && !Cancelled(); },
                                              kProjectDeviceFindingLimitMs);
    if (!finished && chain->FindingDevices() && App() && !Cancelled()) {
        WriteLog(LogAutoscan, kLogClass, "ScanTransport()",
                 "Device finding on " + chain->InstanceName() + " ran past its limit and ends now");
        chain->EndDeviceFinding();
    }
    // The device answered the transport's check and none of the chain's broadcasts: a chain without devices
    // would stand for nothing.
    if (createChain && chain->FirstPongAddress().empty() && !Cancelled()) {
        ReportLostDevice(transportDoc->InstanceName());
        chain->SetControlValue("Online", vb::Variant(false));
        if (auto factory = DocViewFactory()) factory->DestroyDocument(chain);
        if (isLastChain) SendNotify(self, "AutoscanActive", vb::Variant(false));
        busy = false;
        return exit();
    }
    if (chain->PreparationFailed()) mScanEndedShort = true;
    bool started = false;
    if (!Cancelled() && synchronizeAfterScan && !chain->PreparationFailed()) {
        StartCommandSequence(SequenceOf(ProjectText(*this, "SynchronizeDirection")), chainPosition, device);
        started = true;
    }
    WaitOnChain(*chain, [&] { return chain->CommandSequencing() && App() && !Cancelled(); });
    if (Cancelled()) {
        const bool upload = ProjectText(*this, "SynchronizeDirection") == "Upload";
        // An upload still running ends now: its device would go on sending settings after the user stopped
        // the transfer, and its end switches the devices' saving back on while the port is still open.
        if (upload) chain->CancelCommandSequence();
        if (isSerial && !upload && (chain->CommandSequencing() || started))
            chain->RestoreDevicesAfterSynchronization();
        if (isTcpIp && app) app->SetControlValue("WaitingForAck", vb::Variant(false));
        result = false;
    } else {
        result = true;
    }
    busy = false;
    return exit();
}

bool CProject::ScanThenSynchronize(const std::shared_ptr<IDevice>& device) {
    return WhileScanning([&] { return ScanChainsThenSynchronize(device); });
}

bool CProject::ScanChainsThenSynchronize(const std::shared_ptr<IDevice>& device) {
    const auto self = Self();
    WriteLog(LogAutoscan, kLogClass, "ScanThenSynchronize()", "Starting scan...");
    ForgetChainReports();
    mScanTold = false;
    mScanEndedShort = false;
    for (const auto& child : Children()) {
        if (auto chain = std::dynamic_pointer_cast<CDeviceChain>(child)) chain->SetLastDeviceChainToSynch(false);
    }
    SetControlValue("Online", vb::Variant(true));
    auto app = App();
    auto dataComm = app ? app->DataComm() : DocumentRef();
    if (!dataComm) return false;
    // A transfer of one device scans that device's chain alone. Each scan starts the transfer on the
    // device's own chain, so a scan of every chain would start it once per chain, leave the other chains'
    // devices prepared for a transfer that never comes to them, and look for devices on the device's port
    // while its transfer runs there.
    std::vector<DocumentRef> chains = Children();
    if (device) {
        const auto own = std::dynamic_pointer_cast<IDocument>(device);
        const auto parent = own ? own->Parent() : DocumentRef();
        std::erase_if(chains, [&](const DocumentRef& child) { return child != parent; });
    }
    bool success = false;
    for (const auto& session : dataComm->Children()) {
        if (chaintables::ClassOf(session.get()) != "CLocalSession" && session->ClassName() != "CLocalSession") continue;
        std::int16_t position = 0;
        SendNotify(self, "AutoscanDeviceChainsPosition", vb::Integer(0));
        SendNotify(self, "AutoscanDeviceChainsCount", vb::Integer(static_cast<std::int16_t>(chains.size())));
        bool portError = false;
        for (const auto& child : chains) {
            auto chain = std::dynamic_pointer_cast<CDeviceChain>(child);
            if (!chain) continue;
            auto transport = chain->TransportObject();
            if (!transport) {
                mScanTold = true;
                platform::MsgBox("Could not access comm port for " + chain->InstanceName() +
                                     ".\rPlease check whether another application or device is using this port.",
                                 platform::vbOKOnly | platform::vbExclamation, "MixWeaver");
                portError = true;
                continue;
            }
            ++position;
            const auto transportDoc = std::dynamic_pointer_cast<IDocument>(transport);
            SendNotify(self, "AutoscanDevicesPosition", vb::Integer(0));
            SendNotify(self, "AutoscanDevicePosition", vb::Integer(0));
            SendNotify(self, "AutoscanDeviceChainsPosition", vb::Integer(position));
            SendNotify(self, "AutoscanTransport", vb::Variant(vb::ObjectRef(transportDoc)));
            bool busy = false;
            if (ScanTransport(transportDoc, session, busy, position == static_cast<std::int16_t>(chains.size()), false,
                              true, position, device))
                success = true;
            WaitOnChain(*chain, [&] { return busy && !Ending(); });
        }
        if (portError && !success) SendNotify(self, "AutoscanActive", vb::Variant(false));
        // A chain whose devices could not be prepared started no transfer: nothing else ends the progress.
        if (mScanEndedShort) {
            SetControlValue("Online", vb::Variant(false));
            SendNotify(self, "AutoscanActive", vb::Variant(false));
        }
        if (Cancelled()) {
            SendNotify(self, "AutoscanEnding", vb::Variant(true));
            WriteLog(LogAutoscan, kLogClass, "ScanThenSynchronize()", "Scan canceled by user");
            return false;
        }
    }
    return success;
}

void CProject::StartCommandSequence(const std::string& sequence, std::int16_t chainPosition,
                                    const std::shared_ptr<IDevice>& device) {
    const auto self = Self();
    if (!Online()) SetControlValue("Online", vb::Variant(true));
    const auto startOn = [&](CDeviceChain& chain, const std::shared_ptr<IDevice>& one) {
        if (chain.Online()) {
            chain.StartCommandSequence(sequence, one);
        } else {
            chain.SetControlValue("SynchronizeDirection", GetValue("SynchronizeDirection"));
            chain.SetControlValue("Synchronize", vb::Variant(true));
            chain.SetOnline(true);
        }
    };
    if (!device) {
        SendNotify(self, "AutoscanDeviceChainsCount", vb::Integer(DeviceChainCount()));
        auto chain = DeviceChain(chainPosition);
        if (!chain) return;
        SendNotify(self, "AutoscanDevicesPosition", vb::Integer(0));
        SendNotify(self, "AutoscanDevicePosition", vb::Integer(0));
        SendNotify(self, "AutoscanDeviceChainsPosition", vb::Integer(chainPosition));
        startOn(*chain, nullptr);
        // The user's cancel ends this wait too: a chain whose autoscan was cancelled keeps CommandSequencing
        // set and sends no "AutoscanEnding", so waiting for either alone would never end.
        WaitOnChain(*chain, [&] { return chain->CommandSequencing() && App() && !Ending() && !Cancelled(); });
        if (Cancelled()) SendNotify(self, "AutoscanEnding", vb::Variant(true));
        return;
    }
    SendNotify(self, "AutoscanDeviceChainsCount", vb::Integer(1));
    SendNotify(self, "AutoscanDeviceChainsPosition", vb::Integer(1));
    auto chain = std::dynamic_pointer_cast<CDeviceChain>(std::dynamic_pointer_cast<IDocument>(device)->Parent());
    if (!chain) return;
    chain->SetDeviceThatRequestedSynch(device);
    startOn(*chain, device);
    if (Cancelled()) SendNotify(self, "AutoscanEnding", vb::Variant(true));
}
