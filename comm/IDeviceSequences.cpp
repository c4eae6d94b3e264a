// Command sequences of the device base: whole-device transfers worked through one acknowledged command at a
// time, with their progress notifications and the progress window.
//
//   StartCommandSequence(name): step 1, phase "Running"
//        |
//        v
//   a step (by name) -- True --> step + 1, wait for the next acknowledgement (or go on at once after a
//        |                       command without one)
//        | False
//        v
//   phase "Stopped", step 0, window closed, the chain told: success only for a sequence that ran to its
//   end, not for one the user ended (Abort, Cancel), the autoscan's Cancel stopped or a step marked incomplete
//
// A transfer step walks the owner's attributes from its step on and sends one command for the first
// attribute that has one; the following call goes on from the next attribute.

#include "comm/IDevice.h"

#include "comm/DeviceApplication.h"
#include "comm/FProgress.h"
#include "comm/IDeviceChain.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/ErrorBox.h"
#include "framework/IAttributeStore.h"
#include "framework/MDebug.h"
#include "platform/ui/Form.h"

namespace {

vb::Variant StepValue(std::int32_t step) {
    if (step >= INT16_MIN && step <= INT16_MAX) return vb::Integer(step);
    return vb::Long(step);
}

} // namespace

void IDevice::StartCommandSequence(const std::string& commandSequenceID) {
    FlowScope flow(*this);
    ++mSequenceSerial;
    mCommandSequenceName = commandSequenceID;
    mCommandSequenceStep = 1;
    mCommandSequenceRunning = true;
    mCommandSequenceIncomplete = false;
    mSequenceSendRefused = false;
    mSequenceIgnores = 0;
    mCommandSequencePhase = "Running";
    ContinueCommandSequence(Address(), "", "", false, true);
    flow.Finish();
}

void IDevice::ContinueCommandSequence(const std::string& address, const std::string& text, const std::string& extra,
                                      bool abort, bool ready) {
    if (!mCommandSequenceRunning) return;
    const std::uint32_t serial = mSequenceSerial;
    bool goesOn = RunCommandSequenceStep(address, text, extra, abort, ready);
    if (serial != mSequenceSerial) return;
    if (mSequenceSendRefused) {
        // The device went offline under the transfer: what did not go out is missing, and a step that now
        // waits for an answer would wait for ever.
        mCommandSequenceIncomplete = true;
        if (!mWaitingForAck && mQueue.Count() == 0) goesOn = false;
    }
    mCommandSequenceRunning = goesOn;
    if (mCommandSequenceRunning) {
        ++mCommandSequenceStep;
        return;
    }
    ++mSequenceSerial;
    mCommandSequenceStep = 0;
    mCommandSequenceName.clear();
    mCommandSequencePhase = "Stopped";
    StopProgress();
    // The form that the user's Abort and Cancel produce: the transfer stopped half-way, and a chain or project
    // that took it for done would go online as if the device were in step with its document.
    const bool userEnded = address.empty() && text.empty() && extra.empty() && abort && !ready;
    const bool success = !userEnded && !mCommandSequenceIncomplete && !deviceapp::AutoscanCancel();
    mCommandSequenceIncomplete = false;
    mSequenceSendRefused = false;
    mSequenceIgnores = 0;
    if (auto chain = DeviceChain()) chain->DeviceCommandSequenceDone(success);
}

bool IDevice::RunCommandSequenceStep(const std::string& address, const std::string& text, const std::string& extra,
                                     bool abort, bool ready) {
    if (!mOwner) return false;
    // The name is copied: a step may start another sequence and replace it.
    const std::string name = mCommandSequenceName;
    if (name == "UploadAttributes") {
        return UploadAttributes(address, text, extra, name, mCommandSequenceStep, abort, ready);
    }
    if (name == "DownloadAttributes") {
        return DownloadAttributes(address, text, extra, name, mCommandSequenceStep, abort, ready);
    }
    return HandleCommandSequence(address, text, extra, name, mCommandSequenceStep, abort, ready);
}

bool IDevice::HandleCommandSequence(const std::string& address, const std::string& text, const std::string& extra,
                                    const std::string& name, std::int32_t& step, bool abort, bool ready) {
    if (!mOwner) return false;
    if (name == "UploadAttributes") return UploadAttributes(address, text, extra, name, step, abort, ready);
    if (name == "DownloadAttributes") return DownloadAttributes(address, text, extra, name, step, abort, ready);
    return false;
}

bool IDevice::DownloadAttributes(const std::string& address, const std::string&, const std::string&,
                                 const std::string&, std::int32_t& step, bool abort, bool ready) {
    static const char* const kProcedure = "DownloadAttributes()";
    if (abort) {
        SendDeviceNotify("AutoscanEnding", vb::Variant(true));
        return false;
    }
    if (deviceapp::AutoscanCancel()) {
        SetOnline(false);
        SendDeviceNotify("AutoscanEnding", vb::Variant(true));
        return false;
    }
    auto* store = OwnerStore();
    auto source = store ? store->Store() : nullptr;
    const std::int32_t count = source ? source->Count() : 0;
    if (step == 1) {
        auto chain = ChainDocument();
        SendDeviceNotify("AutoscanDeviceCount", vb::Long(count));
        SendDeviceNotify("AutoscanStatus", vb::Variant("Downloading " + FriendlyName() + " at " + address + " on " +
                                             (chain ? chain->InstanceName() : std::string())));
        WriteLog(LogTransfer, "IDevice", kProcedure, "Starting download for " + address);
    }
    if (!ready) {
        // A line that did not answer the pending query: this step is taken again when the answer comes.
        --step;
        return true;
    }
    while (step <= count) {
        // One attribute a step, looked up afresh: the step may add or remove attributes.
        if (step > source->Count()) break;
        if (QueryAttribute(source->AttributeAt(step - 1)->Name(), false)) {
            SendDeviceNotify("AutoscanDevicePosition", StepValue(step));
            return true;
        }
        ++step;
    }
    SendDeviceNotify("AutoscanDevicePosition", vb::Long(count));
    return false;
}

bool IDevice::UploadAttributes(const std::string& address, const std::string&, const std::string&,
                               const std::string&, std::int32_t& step, bool abort, bool ready) {
    if (abort) {
        SendDeviceNotify("AutoscanEnding", vb::Variant(true));
        StopProgress();
        return false;
    }
    if (deviceapp::AutoscanCancel()) {
        SetOnline(false);
        SendDeviceNotify("AutoscanEnding", vb::Variant(true));
        return false;
    }
    auto* store = OwnerStore();
    auto source = store ? store->Store() : nullptr;
    const std::int32_t count = source ? source->Count() : 0;
    if (step == 1) {
        auto chain = ChainDocument();
        SendDeviceNotify("AutoscanDeviceCount", vb::Long(count));
        SendDeviceNotify("AutoscanStatus", vb::Variant("Uploading " + FriendlyName() + " at " + address + " on " +
                                             (chain ? chain->InstanceName() : std::string())));
    }
    if (!ready) {
        --step;
        return true;
    }
    while (step <= count) {
        // One attribute a step, looked up afresh: the step may add or remove attributes.
        if (step > source->Count()) break;
        if (SendAttribute(source->AttributeAt(step - 1)->Name(), vb::Variant(), false)) {
            SendDeviceNotify("AutoscanDevicePosition", StepValue(step));
            return true;
        }
        ++step;
    }
    // All of them sent: the window shows the whole.
    UpdateProgress(count, "");
    SendDeviceNotify("AutoscanDevicePosition", vb::Long(count));
    return false;
}

// --- Progress window ---

FProgress* IDevice::ProgressWindow() const { return mFProgress.data(); }

void IDevice::StartProgress(std::int32_t total, const std::string& caption) {
    if (mFProgress) return;
    auto* window = new FProgress();
    if (!CheckObject(window)) return;
    mFProgress = window;
    window->SetTotal(total);
    window->SetValue(0);
    platform::Load(*window);
    window->SetCaption(caption);
    mFProgressCancel = vb::Event<>::Scoped(window->Cancel, [this] { mFProgress_Cancel(); });
    // Showing a window raises and activates it; it is painted at once, since the transfer's first step
    // follows without a yield.
    window->Show(platform::vbModeless, deviceapp::MainFrame());
    window->Refresh();
}

void IDevice::UpdateProgress(std::int32_t value, const std::string& status) {
    if (!mFProgress) return;
    mFProgress->SetValue(value);
    mFProgress->SetStatus(status);
}

void IDevice::StopProgress() {
    mFProgressCancel.Reset();
    CloseProgress();
}

void IDevice::CloseProgress() {
    FProgress* window = mFProgress.data();
    mFProgress = nullptr;
    if (!window) return;
    window->Hide();
    platform::Unload(*window);
}

void IDevice::CancelCommandSequence() {
    FlowScope flow(*this);
    if (mCommandSequenceRunning) EndSequenceByUser();
    flow.Finish();
}

void IDevice::mFProgress_Cancel() {
    FlowScope flow(*this);
    if (mCommandSequenceRunning) {
        ContinueCommandSequence("", "", "", true, false);
    } else {
        mQueue.Clear();
    }
    StopProgress();
    flow.Finish();
}
