// The reply dispatch of a device chain, and the settings and version queries whose answers it consumes.

#include <cctype>

#include "comm/IDQ57xxLine.h"
#include "comm/IDevice.h"
#include "framework/Global.h"
#include "framework/IApplication.h"
#include "framework/MDebug.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Prompts.h"
#include "platform/system/Timer.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/ChainTables.h"
#include "project/IgnoreErrors.h"

namespace {


bool IsOlderModel(const std::string& address) { return !address.empty() && (address[0] == 'A' || address[0] == 'C'); }

// A device's address: a letter (an unknown one is told of as an unknown device) and two digits. A line
// spoilt in its address names no device.
bool IsDeviceAddress(const std::string& address) {
    return address.size() == 3 && std::isalpha(static_cast<unsigned char>(address[0])) &&
           std::isdigit(static_cast<unsigned char>(address[1])) && std::isdigit(static_cast<unsigned char>(address[2]));
}

// The text that begins the status of a found device; nullptr for a letter without one.
std::string FoundText(char letter) {
    const chaintables::Model* model = chaintables::ModelOf(letter);
    if (!model) return {};
    return std::string("Found ") + model->Name + (model->OfTheLine ? " Halvin at " : " at ");
}

} // namespace

// --- Dispatch ---

bool CDeviceChain::Receive(const std::string& address, const std::string& message) {
    const char* const proc = "Receive()";
    mLastTraffic = platform::TickCount();
    bool handled = false;
    bool answered = false;  // an answer to one of the chain's own questions
    bool result = false;
    // While devices are found, a spoilt address would be taken for one more device, asked questions it
    // never answers, and the chain could not be prepared.
    if (mFindingDevices && !IsDeviceAddress(address)) return false;
    IgnoreErrors(kClass, proc, [&] { CaptureFirstPong(address, message); });

    if (mCreateDevices) {
        std::shared_ptr<IDevice> device;
        for (const auto& child : Children()) {
            auto candidate = std::dynamic_pointer_cast<IDevice>(child);
            if (candidate && candidate->Address() == address) {
                device = candidate;
                break;
            }
        }
        if (device) {
            IgnoreErrors(kClass, proc, [&] { answered = IsSerialChain() && ResponseForSettingsQuery(address, message); });
            if (!answered) IgnoreErrors(kClass, proc, [&] { answered = ResponseForVersionQuery(address, message); });
            if (!answered) {
                IgnoreErrors(kClass, proc, [&] { ContinueRestoreAllPresets(address, message); });
                IgnoreErrors(kClass, proc, [&] { result = device->Receive(address, message, ""); });
            }
            handled = true;
            // A device the chain already holds answers the broadcast of an autoscan as a new one does: it is
            // reported and asked its version and port settings, without which a serial chain cannot be
            // prepared for the download that follows.
            if (!answered && mFindingDevices && message == "PONG")
                IgnoreErrors(kClass, proc, [&] { HandleFoundDevice(address, message, true); });
        }
    } else {
        IgnoreErrors(kClass, proc, [&] {
            if (IsSerialChain()) answered = ResponseForSettingsQuery(address, message);
            if (!answered) answered = ResponseForVersionQuery(address, message);
        });
        handled = answered;
    }
    if (answered) AnswersSettled();

    if (!handled && mFindingDevices) IgnoreErrors(kClass, proc, [&] { HandleFoundDevice(address, message); });
    return result;
}

bool CDeviceChain::HandleFoundDevice(const std::string& address, const std::string& message, bool held) {
    auto self = Self();
    auto app = GetApplication();
    if (app && app->AutoscanCancel()) {
        SendNotify(self, "AutoscanEnding", vb::Variant(true));
        return false;
    }
    // Only an answer to the broadcast postpones the end of device finding: a device that reports its levels
    // or gates on its own would otherwise keep the chain finding devices for as long as it talks.
    const bool pong = message.compare(0, 4, "PONG") == 0;
    if (pong && mAutoscanTimer && mAutoscanTimer->Enabled()) StartAutoscanTimer(kDeviceFindingQuietMs);
    const char letter = address.empty() ? '\0' : address[0];
    const std::string found = FoundText(letter);
    if (!found.empty()) {
        SendNotify(self, "AutoscanStatus", vb::Variant(found + address + " on " + InstanceName() + "."));
        if (chaintables::ModelOf(letter)->OfTheLine) mFound57xxDevice = true;
    }
    if (mCreateDevices && !held) {
        std::string used = address;
        std::string name;
        if (!CreateDevice(used, name)) {
            if (letter == 'L')
                platform::MsgBox("Detected device in Safe Mode at address " + address + ".", platform::vbOKOnly,
                                 "Safe Mode Device Detected");
            else
                platform::MsgBox("Unknown device found at address " + address,
                                 platform::vbOKOnly | platform::vbExclamation, "Error");
            return false;
        }
    }
    SendNotify(self, "AutoscanDevicesCount", vb::Variant(DeviceCount()));
    FirstQueries(address, message);
    // A model the chain asks nothing (or whose answers are in already) is settled at its answer.
    if (pong) AnswersSettled();
    return true;
}

void CDeviceChain::FirstQueries(const std::string& address, const std::string& message) {
    if (IsSerialChain()) {
        // A device that talks on its own (levels, gates) would be asked again with every line, and each new
        // question puts its settled version, speed and flow back to "asking" until the answers are in: a
        // device finding that ends meanwhile would prepare the transfer without them.
        if (message.compare(0, 4, "PONG") != 0 && VersionKnown(address)) return;
        if (!Query57xxVersion(address)) {
            QueryBaudSetting(address, false);
            QueryFlowSetting(address, false);
        }
        return;
    }
    const bool asked = !mCreateDevices || message.substr(0, 4) == "PONG";
    if (asked && !VersionKnown(address)) Query57xxVersion(address);
}

bool CDeviceChain::CaptureFirstPong(const std::string& address, const std::string& message) {
    if (message != "PONG" || !mFirstPongAddress.empty()) return false;
    mFirstPongAddress = address;
    // Its own lines may have come first (a version report while the broadcast's answer was lost), and what it
    // was asked then is kept as a device's behind the attached one: the answer makes all of it the attached
    // device's, or the preparation finds no port of its own to prepare.
    for (const auto& entry : SettingsCache().Collection().Items())
        if (entry && entry->Address() == address) entry->SetIsOnRS232(true);
    WriteLog(LogDeviceChain, "CDeviceChain.cls", "CaptureFirstPong()",
             "Args: Address = " + address + ", Message = " + message + ", Retval = " + "True");
    return true;
}

void CDeviceChain::ContinueRestoreAllPresets(const std::string& address, const std::string& message) {
    if (!mRestoreAllPresetsInitiated || message.size() < 7 || message.compare(0, 7, "PRESETX") != 0) return;
    // Only the reply of the device whose turn it is moves the restore on; any other is no answer to it.
    if (mRestoreAllPresetsDevices.Count() == 0 || mRestoreAllPresetsDevices.KeyAt(1) != address) return;
    mRestoreAllPresetsDevices.Remove(1);
    std::int16_t preset = 0;
    if (!IgnoreErrors(kClass, "ContinueRestoreAllPresets()", [&] { preset = vb::CInt(vb::Variant(message.substr(7))); })) {
        // Without the preset's number the others cannot be asked: the restore ends here.
        EndRestoreAllPresets();
        return;
    }
    mRestorePreset = preset;
    AskNextForPreset();
}

void CDeviceChain::SetRestoreAllPresetsInitiated(bool on) {
    mRestoreAllPresetsInitiated = on;
    if (!on) {
        if (mRestoreWait) mRestoreWait->SetEnabled(false);
        return;
    }
    mRestorePreset.reset();
    if (!mRestoreWait) {
        mRestoreWait = std::make_unique<platform::Timer>("RP" + mTimerKey);
        mRestoreWait->SetInterval(kRestoreWaitMs);
        mRestoreWaitTick = vb::Event<>::Scoped(mRestoreWait->Tick, [this] { RestoreWaitTick(); });
    }
    mRestoreWait->SetEnabled(false);
    mRestoreWait->SetEnabled(true);
}

// The device asked last did not answer in time: its turn is over.
void CDeviceChain::RestoreWaitTick() {
    if (mRestoreWait) mRestoreWait->SetEnabled(false);
    if (!mRestoreAllPresetsInitiated) return;
    WriteLog(LogDeviceChain, kClass, "ContinueRestoreAllPresets()",
             "No preset reply from " +
                 (mRestoreAllPresetsDevices.Count() > 0 ? mRestoreAllPresetsDevices.KeyAt(1) : std::string("?")));
    if (mRestoreAllPresetsDevices.Count() > 0) mRestoreAllPresetsDevices.Remove(1);
    if (!mRestorePreset) {
        EndRestoreAllPresets();
        return;
    }
    AskNextForPreset();
}

void CDeviceChain::AskNextForPreset() {
    while (mRestoreAllPresetsDevices.Count() > 0) {
        DocumentRef next = mRestoreAllPresetsDevices.Item(1);
        auto* line = dynamic_cast<IDQ57xxLine*>(next.get());
        auto device = std::dynamic_pointer_cast<IDevice>(next);
        // A device that is offline would never answer: it is not asked.
        const bool asked = line && device && device->Online() &&
                           IgnoreErrors(kClass, "ContinueRestoreAllPresets()", [&] { line->SelectPreset(*mRestorePreset); });
        if (asked) {
            if (mRestoreWait) {
                mRestoreWait->SetEnabled(false);
                mRestoreWait->SetEnabled(true);
            }
            return;
        }
        mRestoreAllPresetsDevices.Remove(1);
    }
    EndRestoreAllPresets();
}

void CDeviceChain::EndRestoreAllPresets() {
    mRestoreAllPresetsDevices.Clear();
    SetRestoreAllPresetsInitiated(false);
}

// --- Queries ---

bool CDeviceChain::Query57xxVersion(const std::string& address) {
    if (IsOlderModel(address)) return false;
    SettingsCache().AddSetting(address, "SWVER", "", "QUERYING", address == mFirstPongAddress);
    const bool sent = Send(address, "SWVER?");
    if (sent) Log("Query57xxVersion()", "Args: Address = " + address + ", Retval = True");
    return sent;
}

bool CDeviceChain::QueryPortSetting(const std::string& procedure, const std::string& kind, const std::string& settled,
                                    const std::string& address, bool extended) {
    Log(procedure, "Args: Address = " + address + ", SupportsExtendedBaudRates = " + vb::TrueFalse(extended));
    const bool attached = address == mFirstPongAddress;
    bool result = true;
    if (!address.empty() && (std::toupper(static_cast<unsigned char>(address[0])) == 'A' ||
                             std::toupper(static_cast<unsigned char>(address[0])) == 'C')) {
        SettingsCache().AddSetting(address, kind, settled, "DEFINED", attached);
    } else if (extended) {
        SettingsCache().AddSetting(address, kind, "", "QUERYING", attached);
        result = Send(address, kind + "?");
    } else {
        SettingsCache().AddSetting(address, kind, settled, "NORESTORE", attached);
    }
    Log(procedure, std::string("Ending: retval = ") + vb::TrueFalse(result));
    return result;
}

bool CDeviceChain::QueryBaudSetting(const std::string& address, bool extended) {
    return QueryPortSetting("QueryBaudSetting()", "BAUD", "9600", address, extended);
}

bool CDeviceChain::QueryFlowSetting(const std::string& address, bool extended) {
    return QueryPortSetting("QueryFlowSetting()", "FLOW", "0", address, extended);
}

bool CDeviceChain::ResponseForSettingInState(const std::string& address, const std::string& message,
                                             const std::string& expected) {
    if (message.size() < 4) return false;
    const std::string kind = message.substr(0, 4);
    if (kind != "BAUD" && kind != "FLOW") return false;
    CSettingsCache::ElementRef element;
    if (!SettingsCache().GetSetting(address, kind, element)) return false;
    if (element->State() != expected) return false;
    element->SetState("DEFINED");
    element->SetValue(message.substr(4));
    return true;
}

bool CDeviceChain::ResponseForSettingsQuery(const std::string& address, const std::string& message) {
    const bool consumed = ResponseForSettingInState(address, message, "QUERYING");
    if (consumed)
        Log("ResponseForSettingsQuery()", "Args: Address = " + address + ", Message = " + message + ", Retval = True");
    return consumed;
}

bool CDeviceChain::ResponseForVersionQuery(const std::string& address, const std::string& message) {
    if (message.size() < 5 || message.compare(0, 5, "SWVER") != 0) return false;
    CSettingsCache::ElementRef element;
    if (!SettingsCache().GetSetting(address, "SWVER", element) || element->State() != "QUERYING") return false;
    element->SetState("DEFINED");
    element->SetValue(message.substr(5));
    Log("ResponseForVersionQuery()", "Args: Address = " + address + ", Message = " + message + ", Retval = True");
    if (IsSerialChain()) {
        const bool extended = VersionSupportsExtendedBaudRates(element->Value());
        QueryBaudSetting(address, extended);
        QueryFlowSetting(address, extended);
    }
    return true;
}

bool CDeviceChain::VersionKnown(const std::string& address) {
    CSettingsCache::ElementRef element;
    return SettingsCache().GetSetting(address, "SWVER", element) && element->State() == "DEFINED";
}

bool CDeviceChain::VersionSupports(const std::string& procedure, const std::string& version,
                                   const std::string& minimum, const std::string& what) {
    if (version.empty()) {
        Log(procedure, "Version string was empty!");
        return false;
    }
    const bool supports = VersionAtLeast(version, minimum);
    Log(procedure, "Halvin firmware version " + version + (supports ? " supports " : " does NOT support ") + what);
    return supports;
}

bool CDeviceChain::VersionSupportsExtendedBaudRates(const std::string& version) {
    return VersionSupports("VersionSupportsExtendedBaudRates()", version, "2.0.0.0", "extended baud rates");
}

bool CDeviceChain::VersionSupportsSegmentedDownload(const std::string& version) {
    return VersionSupports("VersionSupportsSegmentedDownload()", version, "2.4.0", "segmented downloads");
}

void CDeviceChain::SetSegmentedDownloadSupport() {
    std::string direction;
    if (auto* project = ProjectStore()) {
        try {
            direction = vb::CStr(project->GetValue("SynchronizeDirection"));
        } catch (const vb::VBError&) {
        }
    }
    if (direction != "Download" && direction != "Compare") return;
    for (const auto& child : Children()) {
        auto* line = dynamic_cast<IDQ57xxLine*>(child.get());
        auto device = std::dynamic_pointer_cast<IDevice>(child);
        if (!line || !device) continue;
        line->SetSupportsSegmentedDownload(false);
        CSettingsCache::ElementRef element;
        if (SettingsCache().GetSetting(device->Address(), "SWVER", element))
            line->SetSupportsSegmentedDownload(VersionSupportsSegmentedDownload(element->Value()));
    }
}
