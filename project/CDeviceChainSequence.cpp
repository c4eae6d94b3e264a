// The chain's command sequence: a download or upload of all settings run on its devices one after the other,
// each device reporting back when its own sequence has ended, and the report to the project at the end.

#include "comm/IDevice.h"
#include "framework/IApplication.h"
#include "framework/IAttributeStore.h"
#include "framework/MDebug.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Clock.h"
#include "platform/system/Prompts.h"
#include "platform/system/Timer.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/ChainTables.h"
#include "project/IgnoreErrors.h"
#include "project/LenientValues.h"

namespace {


bool AutoscanCancelled() {
    auto app = GetApplication();
    return app && app->AutoscanCancel();
}

} // namespace

bool CDeviceChain::TakesPartInSequence(const std::shared_ptr<IDevice>& device) const {
    if (!device) return false;
    return !chaintables::IsAccessory(std::dynamic_pointer_cast<IDocument>(device));
}

// The transfer choice an offline device goes online with to run the chain's sequence. The sequence decides
// the direction: the chain's own autoscan downloads on a chain where nobody chose a transfer (a device that
// went online without a choice would ask the user in the middle of the scan), or after an upload was chosen
// (the new device's empty document would be sent to it). Only a compare, which reads as a download does,
// is taken from the chain's choice.
std::pair<vb::Variant, vb::Variant> CDeviceChain::SequenceChoice() {
    const vb::Variant direction = GetValue("SynchronizeDirection");
    if (mCommandSequenceName == "UploadAttributes") return {vb::Variant("Upload"), vb::Variant(true)};
    if (mCommandSequenceName == "DownloadAttributes") {
        const bool compare = Flag("Synchronize") && AsText(direction) == "Compare";
        return {vb::Variant(compare ? "Compare" : "Download"), vb::Variant(true)};
    }
    return {direction, GetValue("Synchronize")};
}

// An offline device goes online with the transfer choice of the chain's sequence and starts the sequence of
// that direction itself; starting sets the choice as the user's, stepping on as the device's own.
void CDeviceChain::StartSequenceOn(const std::shared_ptr<IDevice>& device, bool starting) {
    // Nobody waits on a scan of the chain alone: a chain whose line went away before this device's turn
    // (the device could not come online on it) says so itself, and the scan ends.
    if (mScanOfItsOwn && !Online()) {
        EndScanOfItsOwnOffline();
        return;
    }
    IgnoreErrors(kClass, starting ? "StartCommandSequence()" : "DeviceCommandSequenceDone()", [&] {
        if (device->Online()) {
            device->StartCommandSequence(mCommandSequenceName);
            return;
        }
        auto* store = std::dynamic_pointer_cast<IDocument>(device)->AttributeStore();
        if (!store) return;
        const auto [direction, synchronize] = SequenceChoice();
        const auto set = [&](const char* name, const vb::Variant& value) {
            if (starting) store->SetControlValue(name, value);
            else store->SetDeviceValue(name, value);
        };
        set("SynchronizeDirection", direction);
        set("Synchronize", synchronize);
        device->SetOnline(true);
    });
}

void CDeviceChain::EndScanOfItsOwnOffline() {
    WriteLog(LogDeviceChain, kClass, "StartCommandSequence()",
             "Nothing answered on " + InstanceName() + ", or its line went away, before the download; the scan ends");
    mCommandSequencing = false;
    mSingleDeviceSequence = false;
    mSequenceIncomplete = false;
    mTransportLost = false;
    SendNotify(Self(), "AutoscanActive", vb::Variant(false));
    platform::MsgBox(IDevice::kCommunicationsProblemText, platform::vbOKOnly | platform::vbExclamation,
                     IDevice::kCommunicationsProblemTitle);
    EndScanOfItsOwnShort();
}

std::shared_ptr<IDevice> CDeviceChain::DeviceInSequence() const {
    for (const auto& child : Children()) {
        auto device = std::dynamic_pointer_cast<IDevice>(child);
        if (device && device->CommandSequenceRunning()) return device;
    }
    return nullptr;
}

void CDeviceChain::AbortCommandSequence() {
    if (mCommandSequencing) mAborting = true;
}

void CDeviceChain::CancelCommandSequence() {
    auto device = DeviceInSequence();
    // Between two devices, or before the first has begun, there is nobody to hear the end but the chain.
    if (!device) {
        if (mCommandSequencing) EndCommandSequence(false);
        return;
    }
    AbortCommandSequence();
    device->CancelCommandSequence();
}

// Going offline now would take the devices offline with the chain, and the running device's next command
// would go nowhere without a word. The device is told from the event loop, not from inside the transport's
// own report of the closed connection.
void CDeviceChain::TransportLost() {
    const auto device = DeviceInSequence();
    if (!device) {
        SetControlValue("Online", vb::Variant(false));
        if (mFindingDevices) {
            std::weak_ptr<CDeviceChain> weak = std::dynamic_pointer_cast<CDeviceChain>(weak_from_this().lock());
            platform::Post([weak] {
                if (auto chain = weak.lock()) chain->EndSilenceOnLostLine();
            });
        }
        return;
    }
    mTransportLost = true;
    std::weak_ptr<IDevice> weak = device;
    platform::Post([weak] {
        if (auto running = weak.lock()) running->LineLost();
    });
}

// A transport lost under the sequence and not open again since (the user's Retry reconnects a TCP/IP one)
// takes the chain offline once its sequence has ended.
bool CDeviceChain::TakeLostTransport() {
    if (!mTransportLost) return false;
    mTransportLost = false;
    auto transport = TransportObject();
    if (transport && transport->Online()) return false;
    IgnoreErrors(kClass, "DeviceCommandSequenceDone()", [&] { SetControlValue("Online", vb::Variant(false)); });
    return true;
}

void CDeviceChain::EndCommandSequence(bool completed) {
    // One device that was cancelled, aborted or broke off leaves the chain out of step, whichever device
    // came last; so does a line that went away on the way.
    const bool lost = TakeLostTransport();
    const bool whole = completed && !mSequenceIncomplete && !lost;
    mCommandSequencing = false;
    mSingleDeviceSequence = false;
    mSequenceIncomplete = false;
    mAborting = false;
    // The project's report handling ends a scan of the chain alone as it ends the last chain of its own.
    mScanOfItsOwn = false;
    if (auto project = Project()) project->DeviceChainCommandSequenceDone(this, whole);
}

void CDeviceChain::StartCommandSequence(const std::string& name, const std::shared_ptr<IDevice>& device) {
    const auto self = Self();
    const auto enableTimer = [this] {
        if (mCommandSequenceTimer) mCommandSequenceTimer->SetEnabled(true);
    };
    mLastTraffic = platform::TickCount();
    mAborting = false;
    mTransportLost = false;
    if (device) {
        SendNotify(self, "AutoscanDevicesCount", vb::Integer(1));
        SendNotify(self, "AutoscanDevicesPosition", vb::Integer(1));
        mCommandSequencing = true;
        mSingleDeviceSequence = true;
        mSequenceIncomplete = false;
        mCommandSequenceName = name;
        enableTimer();
        // A device that takes no part has nothing to transfer; the project would otherwise wait for ever.
        if (TakesPartInSequence(device)) StartSequenceOn(device, true);
        else EndCommandSequence(true);
        return;
    }

    if (DeviceCount() == 0) return;
    SendNotify(self, "AutoscanDevicesCount", vb::Integer(RealDeviceCount()));
    SendNotify(self, "AutoscanDevicesPosition", vb::Integer(1));
    SendNotify(self, "AutoscanStatus", vb::Variant("Synchronizing " + InstanceName() + "..."));
    mCommandSequencing = true;
    mSingleDeviceSequence = false;
    mSequenceIncomplete = false;
    mCommandSequenceName = name;
    enableTimer();
    mCommandSequencePosition = 1;
    while (mCommandSequencePosition <= DeviceCount() && !TakesPartInSequence(Device(mCommandSequencePosition)))
        ++mCommandSequencePosition;
    // Only accessories: nothing runs, and the chain is done at once.
    if (mCommandSequencePosition > DeviceCount()) {
        EndCommandSequence(true);
        return;
    }
    StartSequenceOn(Device(mCommandSequencePosition), true);
}

void CDeviceChain::DeviceCommandSequenceDone(bool completed) {
    const char* const proc = "DeviceCommandSequenceDone()";
    const auto self = Self();
    if (!mCommandSequencing) {
        if (mDeviceThatRequestedSynch.lock()) {
            if (auto project = Project()) {
                IgnoreErrors(kClass, proc, [&] { project->DeviceChainCommandSequenceDone(this, completed); });
            }
        }
        return;
    }
    if (mAborting) {
        mAborting = false;
        IgnoreErrors(kClass, proc, [&] { EndCommandSequence(false); });
        return;
    }
    if (mAutoscanning && AutoscanCancelled()) {
        TakeLostTransport();
        if (IsSerialChain()) IgnoreErrors(kClass, proc, [&] { RestoreDevicesAfterSynchronization(); });
        SendNotify(self, "AutoscanActive", vb::Variant(false));
        EndScanOfItsOwnShort();
        return;
    }
    if (!completed) mSequenceIncomplete = true;
    // A sequence started for one device ends with it, wherever an earlier sequence of the chain stopped.
    if (mSingleDeviceSequence) {
        IgnoreErrors(kClass, proc, [&] { EndCommandSequence(completed); });
        return;
    }

    std::shared_ptr<IDevice> next;
    IgnoreErrors(kClass, proc, [&] {
        while (mCommandSequencePosition <= DeviceCount()) {
            ++mCommandSequencePosition;
            // Past the last device there is nothing to fetch; the end of the sequence follows below.
            if (mCommandSequencePosition > DeviceCount()) break;
            auto device = Device(mCommandSequencePosition);
            if (!device) continue;
            if (TakesPartInSequence(device)) {
                next = device;
                break;
            }
        }
    });
    if (mCommandSequencePosition > DeviceCount()) {
        IgnoreErrors(kClass, proc, [&] { EndCommandSequence(completed); });
        return;
    }
    const std::int16_t real = RealDeviceCount();
    const std::int16_t shown = mCommandSequencePosition <= real
                                   ? static_cast<std::int16_t>(mCommandSequencePosition - (DeviceCount() - real))
                                   : real;
    SendNotify(self, "AutoscanDevicesPosition", vb::Integer(shown));
    if (!next) {
        if (mCommandSequencePosition == DeviceCount()) {
            SendNotify(self, "AutoscanDevicesPosition", vb::Integer(mCommandSequencePosition));
            mCommandSequencing = false;
            SendNotify(self, "AutoscanEnding", vb::Variant(true));
        }
        return;
    }
    StartSequenceOn(next, false);
}
