// The chain's command sequence: a download or upload of all settings run on its devices one after the other,
// each device reporting back when its own sequence has ended, and the report to the project at the end.

#include "app/CApplication.h"
#include "app/Global.h"
#include "comm/IDevice.h"
#include "framework/IAttributeStore.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Timer.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/ChainTables.h"
#include "project/IgnoreErrors.h"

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

// An offline device goes online with the chain's transfer choice and starts the sequence of that direction
// itself; starting sets the choice as the user's, stepping on as the device's own.
void CDeviceChain::StartSequenceOn(const std::shared_ptr<IDevice>& device, bool starting) {
    IgnoreErrors(kClass, starting ? "StartCommandSequence()" : "DeviceCommandSequenceDone()", [&] {
        if (device->Online()) {
            device->StartCommandSequence(mCommandSequenceName);
            return;
        }
        auto* store = std::dynamic_pointer_cast<IDocument>(device)->AttributeStore();
        if (!store) return;
        for (const char* name : {"SynchronizeDirection", "Synchronize"}) {
            const vb::Variant value = GetValue(name);
            if (starting) store->SetControlValue(name, value);
            else store->SetDeviceValue(name, value);
        }
        device->SetOnline(true);
    });
}

void CDeviceChain::EndCommandSequence(bool completed) {
    // One device that was cancelled, aborted or broke off leaves the chain out of step, whichever device
    // came last.
    const bool whole = completed && !mSequenceIncomplete;
    mCommandSequencing = false;
    mSingleDeviceSequence = false;
    mSequenceIncomplete = false;
    if (auto project = Project()) project->DeviceChainCommandSequenceDone(this, whole);
}

void CDeviceChain::StartCommandSequence(const std::string& name, const std::shared_ptr<IDevice>& device) {
    const auto self = Self();
    const auto enableTimer = [this] {
        if (mCommandSequenceTimer) mCommandSequenceTimer->SetEnabled(true);
    };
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

void CDeviceChain::CancelCommandSequence() {
    for (const auto& child : Children()) {
        if (auto device = std::dynamic_pointer_cast<IDevice>(child))
            IgnoreErrors(kClass, "CancelCommandSequence()", [&] { device->CancelCommandSequence(); });
    }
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
    if (mAutoscanning && AutoscanCancelled()) {
        if (IsSerialChain()) IgnoreErrors(kClass, proc, [&] { RestoreDevicesAfterSynchronization(); });
        SendNotify(self, "AutoscanActive", vb::Variant(false));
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
