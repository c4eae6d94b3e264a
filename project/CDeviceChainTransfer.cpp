// Preparing a serial chain's devices for a transfer of all settings and restoring them afterwards: the
// devices' own ports and the computer's port move to the transfer speed and back, one direct exchange at a
// time, from what the settings cache learnt while the devices were found.

#include <cstdlib>
#include <set>

#include "comm/DeviceApplication.h"
#include "comm/IDQ57xxLine.h"
#include "comm/IDevice.h"
#include "comm/ISerialLink.h"
#include "comm/ITransport.h"
#include "framework/CSettingsCache.h"
#include "framework/Global.h"
#include "framework/IAttributeStore.h"
#include "framework/MDebug.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Clock.h"
#include "project/CDeviceChain.h"
#include "project/ChainTables.h"
#include "project/IgnoreErrors.h"
#include "project/LenientValues.h"

namespace {

const char* const kPrepare = "PrepareDevicesForSynchronization()";
const char* const kRestore = "RestoreDevicesAfterSynchronization()";
constexpr std::int16_t kDirectPolls = 20;
constexpr platform::Milliseconds kSettleMs = 1000;

bool OlderModel(const std::string& address) {
    const char letter = address.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(address[0])));
    return letter == 'A' || letter == 'C';
}

// An older model or a device whose port is not switched: never touched.
bool Untouched(const CSettingsCacheElement& entry) { return entry.State() == "NORESTORE" || OlderModel(entry.Address()); }

bool PortKind(const std::string& kind) { return kind == "BAUD" || kind == "FLOW"; }

} // namespace

// A device whose speed or flow control never got an answer cannot be put back, so it is left as it is.
bool CDeviceChain::PortSettingsUnknown(const std::string& address) {
    for (const char* kind : {"BAUD", "FLOW"}) {
        CSettingsCache::ElementRef entry;
        if (SettingsCache().GetSetting(address, kind, entry) && (entry->State() == "QUERYING" || entry->Value().empty()))
            return true;
    }
    return false;
}

bool CDeviceChain::TakesPart(const CSettingsCacheElement& entry, const char* procedure,
                             std::set<std::string>& reported) {
    if (Untouched(entry)) return false;
    if (!PortSettingsUnknown(entry.Address())) return true;
    if (reported.insert(entry.Address()).second)
        Log(procedure, "Device " + entry.Address() +
                           " never reported its speed and flow control: its port settings are left alone");
    return false;
}

std::string CDeviceChain::Direct(const char* procedure, const std::string& address, const std::string& command) {
    std::string answer;
    auto transport = TransportObject();
    if (auto* serial = dynamic_cast<ISerialLink*>(transport.get()))
        IgnoreErrors(kClass, procedure, [&] { answer = serial->SendStringAndGetResponse(address + command, kDirectPolls, 0); });
    return answer;
}

bool CDeviceChain::PrepareDevicesForSynchronization() {
    const auto self = Self();
    Log(kPrepare, "Starting");
    const std::string flowControl = ApplicationText("SynchFlowControl");
    std::string speed = ApplicationText("MaxSynchSpeed");
    const std::string deviceFlow = (flowControl.empty() || flowControl == "2") ? "1" : "0";
    if (speed.empty()) speed = deviceFlow == "1" ? "38400" : "9600";
    Log(kPrepare, "Synch speed = " + speed + ", Synch flow control = " + flowControl);
    std::string speedCommand = "BAUD" + speed;
    SendNotify(self, "AutoscanStatus", vb::Variant("Preparing " + mTransport + " to transfer settings..."));

    auto transport = TransportObject();
    auto* serial = dynamic_cast<ISerialLink*>(transport.get());
    if (!IsSerialChain() || !serial) return false;

    auto& cache = SettingsCache();
    for (const auto& entry : cache.Collection().Items()) {
        if (!entry->IsOnRS232()) continue;
        if (Untouched(*entry)) {
            speedCommand = "BAUD9600";
            Log(kPrepare, "Limiting device " + entry->Address() + " to 9600 baud");
        }
        break;
    }

    std::string direction;
    if (auto* project = ProjectStore()) direction = AsText(project->GetValue("SynchronizeDirection"));
    if (direction == "Upload" || direction == "Compare") {
        for (const auto& child : Children()) {
            auto device = std::dynamic_pointer_cast<IDevice>(child);
            auto* store = child ? child->AttributeStore() : nullptr;
            if (!device || !store || !dynamic_cast<IDQ57xxLine*>(child.get())) continue;
            IgnoreErrors(kClass, kPrepare, [&] {
                const std::string address = device->Address();
                const std::string baud = AsText(store->GetValue("BaudSetting"));
                const std::string flow = AsText(store->GetValue("FlowSetting"));
                if (direction == "Upload") {
                    CSettingsCache::ElementRef entry;
                    if (cache.GetSetting(address, "BAUD", entry)) entry->SetValue(baud);
                    if (cache.GetSetting(address, "FLOW", entry)) entry->SetValue(flow);
                } else {
                    CompareCache().AddSetting(address, "BAUD", baud, "UNDEFINED", false);
                    CompareCache().AddSetting(address, "FLOW", flow, "UNDEFINED", false);
                }
            });
        }
    }

    std::set<std::string> switched;
    std::set<std::string> reported;
    CSettingsCache::ElementRef attachedBaud;
    const auto autoWriteOff = [&](const std::string& address) {
        Log(kPrepare, "Response to NVAUTOW0 = " + Direct(kPrepare, address, "NVAUTOW0") + "\n");
    };
    for (const auto& entry : cache.Collection().Items()) {
        if (deviceapp::AutoscanCancel()) break;
        IgnoreErrors(kClass, kPrepare, [&] {
            if (entry->IsOnRS232()) {
                if (entry->Kind() == "BAUD") attachedBaud = entry;
                return;
            }
            if (!PortKind(entry->Kind()) || !TakesPart(*entry, kPrepare, reported)) return;
            const std::string& address = entry->Address();
            if (switched.insert(address).second) autoWriteOff(address);
            const std::string command = entry->Kind() == "BAUD" ? speedCommand : std::string("FLOW0");
            Log(kPrepare, "Response to " + address + command + " = " + Direct(kPrepare, address, command) + "\n");
        });
    }
    // The user's Cancel stops the preparing between two exchanges (a port switch, once begun, is finished:
    // half of one leaves the two ends of the line apart); the restore that follows a failed preparation
    // deals with what was switched.
    if (deviceapp::AutoscanCancel()) {
        Log(kPrepare, "Cancelled by the user; Ending - RC=False");
        return false;
    }
    platform::Sleep(kSettleMs);

    bool result = false;
    if (attachedBaud) {
        if (Untouched(*attachedBaud)) {
            result = true;
        } else if (PortSettingsUnknown(attachedBaud->Address())) {
            TakesPart(*attachedBaud, kPrepare, reported);
            result = true;
        } else {
            IgnoreErrors(kClass, kPrepare, [&] {
                autoWriteOff(attachedBaud->Address());
                if (!deviceapp::AutoscanCancel())
                    result = serial->SetBaudRateAndHandshaking(attachedBaud->Address(), speed, deviceFlow);
            });
        }
    }
    Log(kPrepare, std::string("Ending - RC=") + vb::TrueFalse(result));
    return result;
}

bool CDeviceChain::UploadCancelled() {
    if (!deviceapp::AutoscanCancel()) return false;
    auto* project = ProjectStore();
    return project && AsText(project->GetValue("SynchronizeDirection")) == "Upload";
}

// After the user cancelled an upload the ports stay where they are, at settings both ends of the line use:
// switching them back takes about 15 s of fixed exchanges, which the Cancel must not wait for, and the next
// transfer prepares and restores them anyway. The devices' own saving to non-volatile memory is switched
// back on, so that what they hold is kept.
bool CDeviceChain::SwitchAutoWriteBackOn() {
    std::set<std::string> switched;
    std::set<std::string> reported;
    for (const auto& entry : SettingsCache().Collection().Items()) {
        IgnoreErrors(kClass, kRestore, [&] {
            if (!PortKind(entry->Kind()) || !TakesPart(*entry, kRestore, reported)) return;
            if (switched.insert(entry->Address()).second)
                Log(kRestore, "Response to NVAUTOW1 = " + Direct(kRestore, entry->Address(), "NVAUTOW1") + "\n");
        });
    }
    Log(kRestore, "Upload cancelled by the user: the ports stay at the transfer settings; Ending - RC=True");
    return true;
}

// A port the device confirmed it was set back on (its echo of the command, or its answer at the new speed)
// is what its document holds from now: the queries that follow the restore may lose their answers on a bad
// line, and a document left at the transfer speed would be online out of step with its device. A compare
// leaves the documents as the project holds them.
void CDeviceChain::TakeSetBackPort(const std::string& address, const std::string& kind, const std::string& value) {
    auto* project = ProjectStore();
    if (!project || AsText(project->GetValue("SynchronizeDirection")) == "Compare") return;
    for (const auto& child : Children()) {
        auto device = std::dynamic_pointer_cast<IDevice>(child);
        if (!device || !dynamic_cast<IDQ57xxLine*>(child.get()) || device->Address() != address) continue;
        IgnoreErrors(kClass, kRestore, [&] {
            if (kind == "BAUD") device->SetDeviceValue("BaudSetting", vb::Variant(value));
            else device->SetDeviceValue("FlowSetting", vb::Variant(static_cast<std::int16_t>(std::strtol(value.c_str(), nullptr, 10))));
        });
    }
}

bool CDeviceChain::RestoreDevicesAfterSynchronization() {
    const auto self = Self();
    Log(kRestore, "Starting");
    mRestoreUnanswered = false;
    SendNotify(self, "AutoscanStatus", vb::Variant("Completing " + mTransport + " settings transfer..."));
    auto transport = TransportObject();
    auto* serial = dynamic_cast<ISerialLink*>(transport.get());
    if (!IsSerialChain() || !serial) return false;

    auto& cache = SettingsCache();
    std::set<std::string> restored;
    std::set<std::string> reported;
    CSettingsCache::ElementRef attachedBaud;
    CSettingsCache::ElementRef attachedFlow;
    for (const auto& entry : cache.Collection().Items()) {
        if (UploadCancelled()) return SwitchAutoWriteBackOn();
        IgnoreErrors(kClass, kRestore, [&] {
            if (entry->IsOnRS232()) {
                if (entry->Kind() == "BAUD") attachedBaud = entry;
                if (entry->Kind() == "FLOW") attachedFlow = entry;
                return;
            }
            if (!PortKind(entry->Kind()) || !TakesPart(*entry, kRestore, reported)) return;
            const std::string& address = entry->Address();
            const std::string command = entry->Kind() + entry->Value();
            const std::string answer = Direct(kRestore, address, command);
            Log(kRestore, "Response to " + address + entry->Kind() + " = " + answer + "\n");
            if (answer.rfind(address + command, 0) == 0) TakeSetBackPort(address, entry->Kind(), entry->Value());
            if (restored.insert(address).second)
                Log(kRestore, "Response to NVAUTOW1 = " + Direct(kRestore, address, "NVAUTOW1") + "\n");
        });
    }
    if (UploadCancelled()) return SwitchAutoWriteBackOn();
    platform::Sleep(kSettleMs);

    bool result = false;
    if (attachedBaud && attachedFlow) {
        if (Untouched(*attachedBaud)) {
            result = true;
        } else if (PortSettingsUnknown(attachedBaud->Address())) {
            TakesPart(*attachedBaud, kRestore, reported);
            result = true;
        } else {
            if (UploadCancelled()) return SwitchAutoWriteBackOn();
            IgnoreErrors(kClass, kRestore, [&] {
                const std::string address = attachedBaud->Address();
                result = serial->SetBaudRateAndHandshaking(address, attachedBaud->Value(), attachedFlow->Value());
                if (result) {
                    TakeSetBackPort(address, "BAUD", attachedBaud->Value());
                    TakeSetBackPort(address, "FLOW", attachedFlow->Value());
                }
                if (!UploadCancelled()) platform::Sleep(kSettleMs);
                // This answer tells whether the device is still there: one lost line must not say it is gone.
                std::string autoWrite = Direct(kRestore, address, "NVAUTOW1");
                for (int round = 1; round < kAskRounds && autoWrite.empty() && !deviceapp::AutoscanCancel(); ++round)
                    autoWrite = Direct(kRestore, address, "NVAUTOW1");
                Log(kRestore, "Response to NVAUTOW1 = " + autoWrite + "\n");
                mRestoreUnanswered = (!result || autoWrite.empty()) && !deviceapp::AutoscanCancel();
            });
        }
    }
    if (UploadCancelled()) return result;

    for (const auto& entry : cache.Collection().Items()) {
        if (!PortKind(entry->Kind()) || Untouched(*entry) || PortSettingsUnknown(entry->Address())) continue;
        IgnoreErrors(kClass, kRestore, [&] { Send(entry->Address(), entry->Kind() + "?"); });
    }
    Log(kRestore, std::string("Ending - RC=") + vb::TrueFalse(result));
    return result;
}
