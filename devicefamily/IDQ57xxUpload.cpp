// The upload of all settings: reporting off, the firmware check, the locks opened, automatic writes off,
// every stored user preset written and stored, then the settings, the labels, the macros and the logic, and
// last the automatic writes and the locks put back. The phase order is drawn in IDQ57xx.h; the phase is the
// device's CommandSequencePhase, read and written as text, and the step counter is the device base's, which
// adds 1 after every step that goes on.
//
// A phase entered "at once" runs in the same call: the dispatcher below loops instead of calling itself, with
// the texts of the call emptied, so the order of effects is that of a nested call.
//
// Where an upload ends early, the document never keeps a preset's values in place of its own, and a cancel
// from the progress window puts the device's automatic writes and locks back while the device can still hear
// it. The trace log never holds a password: the lines written here name phases and keys only.

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "comm/DeviceApplication.h"
#include "comm/IDevice.h"
#include "devicefamily/IDQ57xx.h"
#include "devicefamily/IPasswordPrompt.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/ErrorBox.h"
#include "framework/IApplication.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "framework/MDebug.h"
#include "platform/runtime/Strings.h"
#include "platform/system/Prompts.h"
#include "platform/system/Timer.h"

namespace {

constexpr const char* kProcedure = "UploadAttributes()";
const std::string kCrLf = "\r\n";
const std::string kCurrentPasswordPrompt = "Enter current password below. New password will be set after upload.";
constexpr std::int32_t kNumberedMic = 33;
constexpr std::int16_t kFirstUserPreset = 16;
constexpr std::int16_t kPresetEnd = 48;

bool WaitsForDevice(const std::string& letters) {
    return letters == "WritePreset" || letters == "WriteSettings" || letters == "WriteLabels" ||
           letters == "WriteMacros" || letters == "WriteLogic" || letters == "FinishUpload";
}

// The phases after the automatic writes went off, in which the device holds a half-written state.
bool AfterAutoWritesOff(const std::string& letters) { return letters == "SavePreset" || WaitsForDevice(letters); }

bool PresetLoaded(const std::string& letters) { return letters == "WritePreset" || letters == "SavePreset"; }

// The phase after preset n: the next preset, or the settings after the last one.
std::string AfterPreset(std::int16_t preset) {
    const std::int32_t next = preset + 1;
    return (next < kPresetEnd ? "WritePreset" : "WriteSettings") + std::to_string(next);
}

} // namespace

// --- Entry ---

bool IDQ57xx::UploadAttributes(const std::string& address, const std::string& reply, const std::string& extra,
                               const std::string& name, std::int32_t& step, bool cancel, bool queueEmpty) {
    UploadCall call{address, reply, extra, name, step, cancel, queueEmpty};
    bool alwaysGoOn = false;
    for (;;) {
        const UploadFlow flow = UploadPhase(call);
        if (flow == UploadFlow::Stop) {
            // Every settings unit is written once the upload has reached its last phase; a stop anywhere
            // before (a declined password or firmware question, an answer out of turn, the device gone
            // offline) leaves the device half-written, which the chain must hear.
            IDevice* device = OwnerDevice();
            if (!alwaysGoOn && device && vb::Left(device->CommandSequencePhase(), 12) != "FinishUpload")
                device->MarkCommandSequenceIncomplete();
            return alwaysGoOn;
        }
        if (flow == UploadFlow::GoOn) return true;
        if (flow == UploadFlow::AgainThenGoOn) alwaysGoOn = true;
        call.Address.clear();
        call.Reply.clear();
        call.Extra.clear();
        call.Name.clear();
    }
}

IDQ57xx::UploadFlow IDQ57xx::UploadPhase(UploadCall& call) {
    mTransferProcedure = kProcedure;
    IDevice* device = OwnerDevice();
    IAttributeStore* store = OwnerAttributes();
    if (!device || !store || !OwnerDocument()) return UploadFlow::Stop;
    if (device->CommandSequencePhase() == "Running") StartUpload(call);

    std::string letters, rest;
    std::int16_t number = 0;
    IDevice::SplitString(device->CommandSequencePhase(), letters, number, rest);
    if (!device->Online()) {
        EndUploadEarly(letters, false);
        return UploadFlow::Stop;
    }
    if (call.Cancel) {
        DownloadNotify("AutoscanEnding", vb::Variant(true));
        EndUploadEarly(letters, true);
        return UploadFlow::Stop;
    }
    if (deviceapp::AutoscanCancel()) {
        store->SetControlValue("Online", vb::Variant(false));
        DownloadNotify("AutoscanEnding", vb::Variant(true));
        EndUploadEarly(letters, false);
        return UploadFlow::Stop;
    }

    // One wait test for every phase but SavePreset: the device has nothing outstanding, or it refused the
    // last command (refusals arrive with the queue empty; the test names them for the phases that go on
    // after one).
    if (letters != "SavePreset" && !call.QueueEmpty && !(WaitsForDevice(letters) && vb::StartsWith(call.Reply, "ERROR#"))) {
        --call.Step;
        return UploadFlow::GoOn;
    }
    if (letters == "PrepareToUpload") return UploadPrepare(call, number);
    if (letters == "WritePreset") return UploadWritePreset(call, number);
    if (letters == "SavePreset") return UploadSavePreset(call, number);
    if (letters == "WriteSettings") return UploadWriteSettings(call);
    if (letters == "WriteLabels" || letters == "WriteMacros" || letters == "WriteLogic")
        return UploadStream(call, letters);
    if (letters == "FinishUpload") return UploadFinish(call);
    return UploadFlow::Stop;
}

void IDQ57xx::StartUpload(UploadCall& call) {
    IDevice* device = OwnerDevice();
    IAttributeStore* store = OwnerAttributes();
    DownloadLog("Starting upload for " + device->Address());
    device->SetCommandSequencePhase("PrepareToUpload0");
    call.Step = 1;
    mTransfer.UploadUnits = 4;
    for (std::int32_t n = kFirstUserPreset; n < kPresetEnd; ++n)
        if (!vb::CStr(store->GetValue("Preset" + std::to_string(n) + "Contents")).empty()) ++mTransfer.UploadUnits;
    DownloadNotify("AutoscanDeviceCount",
                   vb::Variant(static_cast<double>(mTransfer.UploadUnits) * UploadAttributeCount() / 10.0));
    mTransfer.UnitsDone = 0;
    // An upload leaves the device's live mute alone, and the document may hold another one (a change made
    // offline); the device is asked for its own before the presets are written.
    const auto mute = store->Store() ? store->Store()->GetAttribute("GlobalMute") : nullptr;
    mTransfer.GlobalMuteSent = false;
    mTransfer.DocumentGlobalMute = mute ? mute->Value() : vb::Variant();
    mTransfer.DocumentGlobalMuteFromDevice = mute ? mute->DeviceValue() : vb::Variant();
    const bool reported = mute && !mute->DeviceValue().IsEmpty() && !mute->DeviceValue().IsNull();
    mTransfer.LiveGlobalMute = vb::CBool(reported ? mute->DeviceValue() : store->GetValue("GlobalMute"));
    // Only an upload that opens the front panel renews these; one that does not must not put back what an
    // earlier upload saved.
    mTransfer.SavedFrontLock = false;
    mTransfer.SavedFrontPassword.clear();
}

// --- Shared pieces ---

std::int32_t IDQ57xx::UploadAttributeCount() {
    IAttributeStore* store = OwnerAttributes();
    const std::shared_ptr<CDataSource>& source = store ? store->Store() : nullptr;
    return source ? source->Count() : 0;
}

IDQ57xx::UploadFlow IDQ57xx::EnterUploadPhase(UploadCall& call, const std::string& phase) {
    OwnerDevice()->SetCommandSequencePhase(phase);
    call.Step = 1;
    return UploadFlow::Again;
}

IDQ57xx::UploadFlow IDQ57xx::FinishUploadUnit(UploadCall& call, const std::string& phase) {
    ++mTransfer.UnitsDone;
    return EnterUploadPhase(call, phase);
}

void IDQ57xx::UploadProgress(std::int32_t step) {
    const double position =
        (static_cast<double>(mTransfer.UnitsDone) * UploadAttributeCount() + static_cast<double>(step)) / 10.0;
    DownloadNotify("AutoscanDevicePosition", vb::Variant(position));
}

std::string IDQ57xx::AskPassword(const std::string& caption, const std::string& prompt, std::string& password) {
    auto* prompter = dynamic_cast<IPasswordPrompt*>(GetApplication().get());
    if (!prompter) return {};
    return prompter->AskPassword(caption, prompt, password);
}

bool IDQ57xx::UploadPassword(const std::string& caption, const std::string& prompt, const std::string& passwordKey) {
    std::string password;
    const std::string result = AskPassword(caption, prompt, password);
    if (result == "Cancel") {
        OwnerAttributes()->SetDeviceValue("Online", vb::Variant(false));
        return false;
    }
    if (result == "Ok") OwnerAttributes()->SetDeviceValue(passwordKey, vb::Variant(password));
    return true;
}

// The device hears the lock first when the document holds the lock open, so that the unlock with the
// password always follows a lock: the family sends True as the lock, False as the unlock.
void IDQ57xx::ToggleLock(const std::string& lockKey) {
    IAttributeStore* store = OwnerAttributes();
    if (!vb::CBool(store->GetValue(lockKey))) store->SetControlValue(lockKey, vb::Variant(true));
    store->SetControlValue(lockKey, vb::Variant(false));
}

// --- PrepareToUpload0 to 3: the reporting switches ---

IDQ57xx::UploadFlow IDQ57xx::UploadPrepare(UploadCall& call, std::int16_t number) {
    IDevice* device = OwnerDevice();
    auto switchOff = [&](const char* key, const char* next) {
        device->SendAttribute(key, vb::Variant(false), false);
        call.Step = 0;
        device->SetCommandSequencePhase(next);
        return UploadFlow::GoOn;
    };
    switch (number) {
    case 0:
        device->ResetTransmitBuffer();
        return EnterUploadPhase(call, "PrepareToUpload1");
    case 1: return switchOff("Levels", "PrepareToUpload2");
    case 2:
        if (SignalList().SignalCount(kNumberedMic) > 0) return switchOff("Gates", "PrepareToUpload3");
        return EnterUploadPhase(call, "PrepareToUpload3");
    case 3:
        if (SignalList().SignalCount(kNumberedMic) > 0) return switchOff("CameraGates", "PrepareToUpload4");
        return EnterUploadPhase(call, "PrepareToUpload4");
    case 4: return UploadVersion(call);
    case 5: return UploadNVLock(call);
    case 6: return UploadFrontLock(call);
    case 7: return UploadAutoWritesOff(call);
    default: return UploadFlow::Stop;
    }
}

// --- PrepareToUpload4: the firmware ---

IDQ57xx::UploadFlow IDQ57xx::UploadVersion(UploadCall& call) {
    IDevice* device = OwnerDevice();
    if (call.Step == 1) {
        device->QueryAttribute("Version", false);
        return UploadFlow::GoOn;
    }
    if (!vb::StartsWith(call.Reply, "SWVER")) return UploadFlow::GoOn;
    // The parser sees the reply only after this step; the feature test needs the version now.
    device->HandleMessage(call.Address, call.Reply);
    if (!device->FeatureImplemented("DQBusHasPBus")) {
        const std::string text = "The device at " + vb::CStr(OwnerAttributes()->GetValue("Address")) +
                                 " does not support the P-Bus." + kCrLf +
                                 "Would you like to cancel this upload and update your firmware?";
        if (platform::MsgBox(text, platform::vbYesNo, "P-Bus not supported") == platform::vbYes)
            return UploadFlow::Stop;
    }
    SaveLiveSettings();
    EnterUploadPhase(call, "PrepareToUpload5");
    return UploadFlow::AgainThenGoOn;
}

// --- PrepareToUpload5 and 6: the locks ---

IDQ57xx::UploadFlow IDQ57xx::UploadNVLock(UploadCall& call) {
    IDevice* device = OwnerDevice();
    IAttributeStore* store = OwnerAttributes();
    if (call.Step == 1) {
        mTransfer.LockAsks = 0;
        mTransfer.SavedNVLock = vb::CBool(store->GetValue("NVLock"));
        mTransfer.SavedNVPassword = vb::CStr(store->GetValue("NVPassword"));
        device->QueryAttribute("NVLock", false);
        return UploadFlow::GoOn;
    }
    if (vb::StartsWith(call.Reply, "ERROR#")) {
        // The device refused the password of the unlock.
        if (!UploadPassword("Enter NV Password", "", "NVPassword")) return UploadFlow::Stop;
        ToggleLock("NVLock");
        return UploadFlow::GoOn;
    }
    if (vb::StartsWith(call.Reply, "NVLOCK1")) {
        if (vb::CStr(store->GetValue("NVPassword")).empty() &&
            !UploadPassword("Enter Current NV Password", kCurrentPasswordPrompt, "NVPassword"))
            return UploadFlow::Stop;
        ToggleLock("NVLock");
        store->SetDeviceValue("NVPassword", vb::Variant(mTransfer.SavedNVPassword));
        return UploadFlow::GoOn;
    }
    if (vb::StartsWith(call.Reply, "NVLOCK0")) {
        store->SetDeviceValue("NVPassword", vb::Variant(mTransfer.SavedNVPassword));
        const bool frontPassword = !vb::CStr(store->GetValue("FrontPassword")).empty();
        return EnterUploadPhase(call, frontPassword ? "PrepareToUpload6" : "PrepareToUpload7");
    }
    return AskLockAgain(call, "NVLock", "NVLOCK");
}

// A lock's answer cut short on the way ("NVLOCK" without its 0 or 1) tells nothing of the lock, and stopping
// on it would end the upload half-way without a word: the lock is asked again, three times in all. A line of
// another word is an answer out of turn, as before.
IDQ57xx::UploadFlow IDQ57xx::AskLockAgain(const UploadCall& call, const char* lock, const char* word) {
    constexpr int kLockAsks = 3;
    if (!vb::StartsWith(call.Reply, word) || ++mTransfer.LockAsks >= kLockAsks) return UploadFlow::Stop;
    OwnerDevice()->QueryAttribute(lock, false);
    return UploadFlow::GoOn;
}

IDQ57xx::UploadFlow IDQ57xx::UploadFrontLock(UploadCall& call) {
    IDevice* device = OwnerDevice();
    IAttributeStore* store = OwnerAttributes();
    if (call.Step == 1) {
        mTransfer.LockAsks = 0;
        mTransfer.SavedFrontLock = vb::CBool(store->GetValue("FrontLock"));
        mTransfer.SavedFrontPassword = vb::CStr(store->GetValue("FrontPassword"));
        device->QueryAttribute("FrontLock", false);
        return UploadFlow::GoOn;
    }
    if (vb::StartsWith(call.Reply, "ERROR#")) {
        if (!UploadPassword("Enter Front Panel Password", kCurrentPasswordPrompt, "FrontPassword"))
            return UploadFlow::Stop;
        ToggleLock("FrontLock");
        store->SetDeviceValue("FrontPassword", vb::Variant(mTransfer.SavedFrontPassword));
        return UploadFlow::GoOn;
    }
    if (vb::StartsWith(call.Reply, "FPLOCK1")) {
        if (vb::CStr(store->GetValue("FrontPassword")).empty() &&
            !UploadPassword("Enter Front Panel Password", "", "FrontPassword"))
            return UploadFlow::Stop;
        ToggleLock("FrontLock");
        return UploadFlow::GoOn;
    }
    if (vb::StartsWith(call.Reply, "FPLOCK0")) {
        store->SetDeviceValue("FrontPassword", vb::Variant(mTransfer.SavedFrontPassword));
        return EnterUploadPhase(call, "PrepareToUpload7");
    }
    return AskLockAgain(call, "FrontLock", "FPLOCK");
}

// --- PrepareToUpload7: automatic writes off ---

IDQ57xx::UploadFlow IDQ57xx::UploadAutoWritesOff(UploadCall& call) {
    if (call.Step == 1) {
        SendToDevice("NVAUTOW0", "", false, true);
        return UploadFlow::GoOn;
    }
    const std::string firstPreset = "WritePreset" + std::to_string(kFirstUserPreset);
    if (vb::StartsWith(call.Reply, "NVAUTOW0")) {
        // The presets' mutes are measured against the live mute of the device being written, which need not
        // be the one the document was read from (a replacement or a second unit of the model).
        if (mTransfer.UploadUnits <= 4) return EnterUploadPhase(call, firstPreset);
        OwnerDevice()->QueryAttribute("GlobalMute", false);
        return UploadFlow::GoOn;
    }
    if (vb::StartsWith(call.Reply, "GMUTEO")) {
        TakeLiveGlobalMute(call.Reply.substr(6) == "1");
        return EnterUploadPhase(call, firstPreset);
    }
    if (call.Step > 2) {
        // A device that refuses the question leaves the mute it last reported as the measure; any other line
        // is not the answer, which is still to come.
        if (vb::StartsWith(call.Reply, "ERROR#")) return EnterUploadPhase(call, firstPreset);
        return UploadFlow::GoOn;
    }
    return UploadFlow::Stop;
}

// The parser writes the answer into the document as the device's value: the document's own mute comes back
// when the upload ends, and the device's stays its device value.
void IDQ57xx::TakeLiveGlobalMute(bool live) {
    mTransfer.LiveGlobalMute = live;
    mTransfer.GlobalMuteSent = true;
    mTransfer.DocumentGlobalMuteFromDevice = vb::Variant(live);
}

// --- WritePreset n and SavePreset n ---

IDQ57xx::UploadFlow IDQ57xx::UploadWritePreset(UploadCall& call, std::int16_t preset) {
    if (call.Step == 1) {
        const std::string contents = vb::CStr(OwnerAttributes()->GetValue("Preset" + std::to_string(preset) + "Contents"));
        if (contents.empty()) return EnterUploadPhase(call, AfterPreset(preset));
        // The document takes the preset's values as device values, so nothing is sent by the replay itself.
        ReplayStoredSettings(contents);
        // Read now: the answer to the live mute sent back after the previous preset may still come.
        mTransfer.PresetGlobalMute = vb::CBool(OwnerAttributes()->GetValue("GlobalMute"));
    }
    UploadProgress(call.Step);
    if (UploadSettings(call.Address, call.Reply, call.Extra, call.Name, call.Step, call.Cancel, call.QueueEmpty,
                       64))
        return UploadFlow::GoOn;
    return FinishUploadUnit(call, "SavePreset" + std::to_string(preset));
}

IDQ57xx::UploadFlow IDQ57xx::UploadSavePreset(UploadCall& call, std::int16_t preset) {
    // The settings leave the outputs' global mute out, since an upload must not mute or unmute a running
    // device; a preset keeps one all the same. The preset's goes to the device just for the store, and the
    // live one comes back right after it.
    const bool presetMute = mTransfer.PresetGlobalMute;
    const bool muteDiffers = presetMute != mTransfer.LiveGlobalMute;
    switch (call.Step) {
    case 1:
        if (muteDiffers) {
            mTransfer.GlobalMuteSent = true;
            SendToDevice("GMUTEO", presetMute ? "1" : "0", false, true);
            return UploadFlow::GoOn;
        }
        ++call.Step;
        [[fallthrough]];
    case 2:
        SendToDevice("PRESETW", std::to_string(preset), false, true);
        return UploadFlow::GoOn;
    case 3:
        if (muteDiffers) {
            SendToDevice("GMUTEO", mTransfer.LiveGlobalMute ? "1" : "0", false, true);
            return UploadFlow::GoOn;
        }
        break;
    default:
        break;
    }
    return EnterUploadPhase(call, AfterPreset(preset));
}

namespace {

// Equal and of one type: a never-reported device value (Empty) is not the False a replay leaves.
bool ReplaySame(const vb::Variant& a, const vb::Variant& b) {
    return a.Type() == b.Type() && DataSourceValuesEqual(a, b);
}

} // namespace

void IDQ57xx::SaveLiveSettings() {
    IDevice* device = OwnerDevice();
    IAttributeStore* store = OwnerAttributes();
    if (!device || !store || !store->Store()) return;
    mUploadOriginals.clear();
    mLiveSettingsDirty = store->Store()->Dirty();
    // Saving walks the settings with the device's output diverted, which touches attributes of its own.
    Recorded([&] { mUploadSnapshot = device->SaveSettingsToString(); });
    mLiveSettingsSaved = true;
}

void IDQ57xx::ReplayRecorded(const std::string& text) {
    if (IDevice* device = OwnerDevice()) Recorded([&] { device->RestoreSettingsFromString(text); });
}

void IDQ57xx::Recorded(const std::function<void()>& work) {
    IAttributeStore* store = OwnerAttributes();
    if (!store || !store->Store()) return;
    const auto attributes = store->Store()->Attributes();
    std::vector<ReplayOriginal> before;
    before.reserve(attributes.size());
    for (const auto& attribute : attributes)
        before.push_back({{}, attribute->Value(), attribute->DeviceValue(), attribute->CompareValue()});
    work();
    for (std::size_t i = 0; i < attributes.size(); ++i) {
        const CAttribute& a = *attributes[i];
        if (ReplaySame(a.Value(), before[i].Value) && ReplaySame(a.DeviceValue(), before[i].DeviceValue) &&
            ReplaySame(a.CompareValue(), before[i].CompareValue))
            continue;
        // Only the first replay that changes an attribute sees the document's own.
        const bool known = std::any_of(mUploadOriginals.begin(), mUploadOriginals.end(),
                                       [&](const ReplayOriginal& original) { return original.Name == a.Name(); });
        if (known) continue;
        before[i].Name = a.Name();
        mUploadOriginals.push_back(std::move(before[i]));
    }
}

void IDQ57xx::ReplayStoredSettings(const std::string& contents) {
    if (mLiveSettingsSaved) ReplayRecorded(contents);
    else if (IDevice* device = OwnerDevice()) device->RestoreSettingsFromString(contents);
}

// By then every echo of a mute sent around a preset's store has come back (the settings, labels, macros and
// logic have gone out since), or the upload has ended.
void IDQ57xx::PutBackDocumentGlobalMute() {
    if (!mTransfer.GlobalMuteSent) return;
    mTransfer.GlobalMuteSent = false;
    IAttributeStore* store = OwnerAttributes();
    const auto mute = store && store->Store() ? store->Store()->GetAttribute("GlobalMute") : nullptr;
    if (!mute) return;
    if (!ReplaySame(mute->Value(), mTransfer.DocumentGlobalMute)) mute->SetValue(mTransfer.DocumentGlobalMute);
    mute->SetDeviceValue(mTransfer.DocumentGlobalMuteFromDevice);
}

void IDQ57xx::RestoreLiveSettings() {
    if (!mLiveSettingsSaved) return;
    mLiveSettingsSaved = false;
    IDevice* device = OwnerDevice();
    IAttributeStore* store = OwnerAttributes();
    if (!device || !store || !store->Store()) return;
    // The text first, so the document reacts to its settings as to a device's; then every attribute a replay
    // (this one included) changed goes back to what it was before.
    ReplayRecorded(mUploadSnapshot);
    CDataSource& data = *store->Store();
    // The values as a device would report them, so bound controls and reactions follow; what the reactions
    // touch in turn is recorded too. Then every recorded attribute as it was, without further reactions.
    const std::vector<ReplayOriginal> changed = mUploadOriginals;
    Recorded([&] {
        for (const ReplayOriginal& original : changed)
            if (!DataSourceValuesEqual(data.GetValue(original.Name), original.Value))
                device->SetDeviceValue(original.Name, original.Value);
    });
    for (const ReplayOriginal& original : mUploadOriginals) {
        auto attribute = data.GetAttribute(original.Name);
        if (!attribute) continue;
        if (!ReplaySame(attribute->Value(), original.Value)) attribute->SetValue(original.Value);
        attribute->SetDeviceValue(original.DeviceValue);
        attribute->SetCompareValue(original.CompareValue);
    }
    mUploadOriginals.clear();
    data.SetDirty(mLiveSettingsDirty);
}

// --- WriteSettings48 and the streams ---

IDQ57xx::UploadFlow IDQ57xx::UploadWriteSettings(UploadCall& call) {
    if (call.Step == 1) RestoreLiveSettings();
    const bool sent = UploadSettings(call.Address, call.Reply, call.Extra, call.Name, call.Step, call.Cancel,
                                     call.QueueEmpty, 0);
    UploadProgress(call.Step);
    if (sent) return UploadFlow::GoOn;
    DownloadNotify("AutoscanDeviceCount",
                   vb::Variant(static_cast<double>(mTransfer.UploadUnits) * UploadAttributeCount() / 10.0));
    return FinishUploadUnit(call, "WriteLabels");
}

IDQ57xx::UploadFlow IDQ57xx::UploadStream(UploadCall& call, const std::string& phase) {
    bool sent = false;
    std::string next;
    if (phase == "WriteLabels") {
        sent = UploadLabels(call.Address, call.Reply, call.Extra, call.Name, call.Step, call.Cancel, call.QueueEmpty, 0);
        next = "WriteMacros";
    } else if (phase == "WriteMacros") {
        sent = UploadMacros(call.Address, call.Reply, call.Extra, call.Name, call.Step, call.Cancel, call.QueueEmpty, 0);
        next = "WriteLogic";
    } else {
        sent = UploadLogic(call.Address, call.Reply, call.Extra, call.Name, call.Step, call.Cancel, call.QueueEmpty, 0);
        next = "FinishUpload";
    }
    UploadProgress(call.Step);
    if (sent) return UploadFlow::GoOn;
    return FinishUploadUnit(call, next);
}

// --- FinishUpload: automatic writes on, the locks back ---

IDQ57xx::UploadFlow IDQ57xx::UploadFinish(UploadCall& call) {
    IDevice* device = OwnerDevice();
    IAttributeStore* store = OwnerAttributes();
    // Only an answer moves the upload on: a relock that did not go out ends it.
    auto relock = [&](const char* key) {
        CloseLock(key);
        return device->WaitingForAck() ? UploadFlow::GoOn : UploadFlow::Stop;
    };
    if (call.Step == 1) {
        PutBackDocumentGlobalMute();
        SendToDevice("NVAUTOW1", "", false, true);
        DownloadNotify("AutoscanDeviceCount", vb::Integer(100));
        DownloadNotify("AutoscanDevicePosition", vb::Integer(100));
        return UploadFlow::GoOn;
    }
    if (vb::StartsWith(call.Reply, "NVAUTOW1")) {
        store->SetControlValue("NVPassword", vb::Variant(mTransfer.SavedNVPassword));
        if (mTransfer.SavedNVLock) return relock("NVLock");
        if (mTransfer.SavedFrontLock) return relock("FrontLock");
        return UploadFlow::Stop;
    }
    if (vb::StartsWith(call.Reply, "NVLOCK1")) {
        store->SetControlValue("FrontPassword", vb::Variant(mTransfer.SavedFrontPassword));
        if (mTransfer.SavedFrontLock) return relock("FrontLock");
        return UploadFlow::Stop;
    }
    return UploadFlow::Stop;
}

// --- An upload that ends early ---

void IDQ57xx::EndUploadEarly(const std::string& letters, bool cancel) {
    IDevice* device = OwnerDevice();
    if (PresetLoaded(letters)) RestoreLiveSettings();
    PutBackDocumentGlobalMute();
    if (!AfterAutoWritesOff(letters)) return;
    // Abort in the time-out box comes while the command that was never answered is still pending, with the
    // handshake timer stopped; more commands would only wait for the same silence.
    const platform::Timer* handshake = device->HandshakeTimer();
    const bool unanswered =
        !device->PendingCommand().Command.empty() && !(handshake && handshake->Enabled());
    if (cancel && device->Online() && !unanswered) {
        SendToDevice("NVAUTOW1", "", false, true);
        RestoreLocks();
        DownloadLog("Upload cancelled in " + device->CommandSequencePhase() +
                    ": automatic writes and locks put back");
        return;
    }
    DownloadLog("Upload ended in " + device->CommandSequencePhase() +
                ": automatic writes and locks left as they were");
}

// The commands queue behind one another: the sequence has ended, so no step waits for their answers.
void IDQ57xx::RestoreLocks() {
    IAttributeStore* store = OwnerAttributes();
    store->SetControlValue("NVPassword", vb::Variant(mTransfer.SavedNVPassword));
    if (mTransfer.SavedNVLock) CloseLock("NVLock");
    store->SetControlValue("FrontPassword", vb::Variant(mTransfer.SavedFrontPassword));
    if (mTransfer.SavedFrontLock) CloseLock("FrontLock");
}

// A lock that the document already holds closed (the device was open all the same) changes nothing as a
// control value, so it is sent directly.
void IDQ57xx::CloseLock(const std::string& lockKey) {
    IAttributeStore* store = OwnerAttributes();
    if (vb::CBool(store->GetValue(lockKey)))
        OwnerDevice()->SendAttribute(lockKey, vb::Variant(true), false);
    else
        store->SetControlValue(lockKey, vb::Variant(true));
}
