// The heart of the device base: address and online state, Send and Receive with the command queue, the
// handshake timer and the question to the user.

#include "comm/IDevice.h"

#include <algorithm>
#include <utility>

#include "comm/CFeatureHistory.h"
#include "comm/DeviceApplication.h"
#include "comm/FProgress.h"
#include "comm/IDQ57xxLine.h"
#include "comm/IDeviceChain.h"
#include "comm/MaskPasswords.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/IAttributeStore.h"
#include "framework/MDebug.h"
#include "framework/ObjectWatch.h"
#include "platform/runtime/Strings.h"
#include "platform/system/Prompts.h"
#include "platform/system/Timer.h"

namespace {

constexpr platform::Milliseconds kHandshakeInterval = 10000;
// Re-sends of an unanswered command before the user is asked: it goes out three times in all.
constexpr std::int16_t kResendsBeforeAsking = 3;
// The user's Ignores in one sequence after which a further failure ends it without asking again.
constexpr std::int16_t kIgnoresBeforeEnding = 2;

// A count as the notifications carry it: a 16-bit number while it fits, as it always did, a 32-bit one beyond.
vb::Variant CountValue(std::int32_t count) {
    if (count >= INT16_MIN && count <= INT16_MAX) return vb::Integer(count);
    return vb::Long(count);
}

std::string HandshakeTimerName(const IDocument& owner) { return "H" + owner.Key(); }

// The refused line as the trace log may show it: a refused password command keeps its password out.
std::string RefusalText(const std::string& address, const std::string& failed, const std::string& reply) {
    return MaskPasswords(address + failed) + " refused with " + reply + ": ";
}

} // namespace

IDevice::IDevice() { ObjectWatchInit("IDevice"); }

IDevice::~IDevice() {
    mHandshakeTimerTick.Reset();
    mFProgressCancel.Reset();
    CloseProgress();
    ObjectWatchTerm("IDevice");
}

// --- Owner ---

DocumentRef IDevice::OwnerRef() const {
    if (!mOwner) return {};
    if (auto implementer = mOwner->Implementer()) return implementer;
    return std::dynamic_pointer_cast<IDocument>(mOwner->weak_from_this().lock());
}

IAttributeStore* IDevice::OwnerStore() const { return mOwner ? mOwner->AttributeStore() : nullptr; }

DocumentRef IDevice::ChainDocument() const { return mOwner ? mOwner->Parent() : DocumentRef(); }

std::shared_ptr<IDeviceChain> IDevice::DeviceChain() const {
    return std::dynamic_pointer_cast<IDeviceChain>(ChainDocument());
}

void IDevice::SendDeviceNotify(const std::string& name, const vb::Variant& value) {
    if (!mOwner) return;
    mOwner->SendNotify(OwnerRef(), name, value);
}

// --- Address and state ---

std::string IDevice::Address() const {
    auto* store = OwnerStore();
    if (!store) return {};
    vb::Variant value = store->GetValue("Address");
    if (value.IsEmpty() || value.IsNull()) return {};
    return vb::CStr(value);
}

void IDevice::SetAddress(const std::string& address) {
    if (auto* store = OwnerStore()) store->SetDeviceValue("Address", vb::Variant(address));
    SendDeviceNotify("Address", vb::Variant(address));
}

bool IDevice::Online() const {
    auto* store = OwnerStore();
    if (!store) return false;
    vb::Variant value = store->GetValue("Online");
    if (value.IsEmpty() || value.IsNull()) return false;
    try {
        return vb::CBool(value);
    } catch (const vb::VBError&) {
        return false;
    }
}

void IDevice::SetOnline(bool online) {
    if (auto* store = OwnerStore()) store->SetControlValue("Online", vb::Variant(online));
}

void IDevice::SetWaitingForAck(bool waiting) {
    mWaitingForAck = waiting;
    SendDeviceNotify("WaitingForAck", vb::Variant(waiting));
}

void IDevice::EnableHandshakeTimer(bool enabled) {
    // While the question is up the timer stays off: a reply handled meanwhile does not start it again.
    if (mHandshakeTimer) mHandshakeTimer->SetEnabled(enabled && !mAsking);
}

void IDevice::IDevice_SetDeviceValue(const std::string& name, const vb::Variant& value) {
    if (auto* store = OwnerStore()) store->SetDeviceValue(name, value);
    if (name != "Version") return;
    try {
        mVersion = value.IsNull() ? std::string() : vb::CStr(value);
    } catch (const vb::VBError&) {
        mVersion.clear();
    }
}

void IDevice::RevertValue(const std::string& name) {
    auto* store = OwnerStore();
    if (!store || !store->Store()) return;
    auto attribute = store->Store()->GetAttribute(name);
    if (!attribute) return;
    // The hold ends first: while the user still holds the control, the report would otherwise wait for a
    // release that no longer looks for it, and the refused value would stay on show.
    attribute->SetDelayControlUpdate(false);
    store->SetDeviceValue(name, attribute->DeviceValue());
}

void IDevice::ResetTransmitBuffer() {
    if (auto chain = DeviceChain()) chain->Send("", "\r\r");
}

bool IDevice::IDevice_Copy(const vb::ObjectRef& source) { return static_cast<bool>(source); }

// --- Hooks: the base's own bodies ---

void IDevice::InitFeatures() {}

std::string IDevice::FriendlyName() { return "Unknown"; }

bool IDevice::HandleDataChange(const std::string&, const vb::Variant&) { return false; }

void IDevice::HandleMessage(const std::string&, const std::string&) {}

void IDevice::HandleError(const std::string&, const std::string&, const std::string&) {}

bool IDevice::SendAttribute(const std::string&, const vb::Variant&, bool) { return false; }

bool IDevice::QueryAttribute(const std::string&, bool) { return false; }

vb::Variant IDevice::Synchronize(const vb::Variant&) { return vb::Variant(false); }

// --- Life cycle ---

void IDevice::IDevice_Create(IDocument* owner) {
    mOwner = owner;
    try {
        InitFeatures();
    } catch (const vb::VBError&) {
    }
    if (!mOwner || !deviceapp::Exists()) return;
    try {
        mHandshakeTimer = deviceapp::AddTimer(HandshakeTimerName(*mOwner));
        if (mHandshakeTimer) {
            mHandshakeTimer->SetEnabled(false);
            mHandshakeTimer->SetInterval(kHandshakeInterval);
            mHandshakeTimerTick = vb::Event<>::Scoped(mHandshakeTimer->Tick, [this] { HandshakeTick(); });
        }
    } catch (const vb::VBError&) {
    }
}

void IDevice::IDevice_Destroy() {
    mHandshakeTimerTick.Reset();
    if (mHandshakeTimer) {
        mHandshakeTimer->SetEnabled(false);
        mHandshakeTimer.reset();
        if (mOwner) {
            try {
                deviceapp::RemoveControl(HandshakeTimerName(*mOwner));
            } catch (const vb::VBError&) {
            }
        }
    }
    // A window left open would outlive the device with a Cancel that reaches nothing.
    mFProgressCancel.Reset();
    CloseProgress();
    mOwner = nullptr;
}

// --- Send ---

bool IDevice::Send(const std::string& command, const std::string& parameter, bool keepMatches, bool ack) {
    FlowScope flow(*this);
    const bool result = SendCommand(command, parameter, keepMatches, ack);
    flow.Finish();
    return result;
}

bool IDevice::SendCommand(const std::string& command, const std::string& parameter, bool keepMatches, bool ack) {
    if (mDivertOutboundToString) {
        mLastCommand = command;
        mLastParameter = parameter;
        mCommandString += command + parameter + "\r";
        return false;
    }
    auto chain = mOwner && mOwner->Parent() && Online() ? DeviceChain() : nullptr;
    if (!chain) {
        // A sequence would otherwise wait for the answer to a command that never went out.
        if (mCommandSequenceRunning) mSequenceSendRefused = true;
        return false;
    }
    if (mBlockDataTransmit) return true;

    if (mWaitingForAck) {
        mQueue.Enqueue(command, parameter, keepMatches, ack);
        SendDeviceNotify("SendQueueCount", CountValue(mQueue.Count()));
        return true;
    }

    mPendingCommand.Command = command;
    mPendingCommand.Parameter = parameter;
    mPendingCommand.Ack = ack;
    mPendingCommand.KeepMatches = keepMatches;
    ++mPendingSerial;
    mResendCount = 0;

    if (!chain->Send(Address(), command + parameter)) {
        if (mEndingSequence) {
            // What the step that the user ended sends cannot go either, and the user has answered already.
            mPendingCommand.Command.clear();
            return false;
        }
        // Nothing left the program: no use waiting for time-outs, the user is asked at once.
        mResendCount = kResendsBeforeAsking;
        HandshakeTick();
        return false;
    }
    if (ack) {
        EnableHandshakeTimer(true);
        SetWaitingForAck(true);
        return true;
    }
    // Nothing will acknowledge this command: the flow moves on once this call has returned.
    SetWaitingForAck(false);
    mPendingCommand.Command.clear();
    mFollowOns.push_back({false, command + parameter});
    return true;
}

void IDevice::SendNextQueued() {
    std::string command;
    std::string parameter;
    bool ack = false;
    bool keepMatches = false;
    mQueue.Dequeue(command, parameter, ack, keepMatches);
    SendDeviceNotify("SendQueueCount", CountValue(mQueue.Count()));
    SendCommand(command, parameter, keepMatches, ack);
}

void IDevice::PassOnAfterUnacknowledged(const std::string& text) {
    if (mCommandSequenceRunning) {
        if (mQueue.Count() > 0) {
            SendNextQueued();
            return;
        }
        ContinueCommandSequence(Address(), text, text, false, true);
        if (!mCommandSequenceRunning && mQueue.Count() > 0) SendNextQueued();
        return;
    }
    if (mQueue.Count() > 0) SendNextQueued();
}

void IDevice::RunFollowOns() {
    while (!mFollowOns.empty()) {
        FollowOn next = std::move(mFollowOns.front());
        mFollowOns.pop_front();
        // A command that now waits for its acknowledgement moves the flow on when it is answered.
        if (mWaitingForAck) continue;
        if (next.GivenUp) {
            ReceiveReply("", "", "");
        } else {
            PassOnAfterUnacknowledged(next.Text);
        }
    }
}

// --- Receive ---

bool IDevice::Receive(const std::string& address, const std::string& reply, const std::string& extra) {
    FlowScope flow(*this);
    ReceiveReply(address, reply, extra);
    flow.Finish();
    return false;
}

void IDevice::ReceiveReply(const std::string& address, const std::string& reply, const std::string& extra) {
    const bool otherLine = !mPendingCommand.Command.empty() && !reply.empty() && vb::Left(reply, 6) != "ERROR#" &&
                           vb::Left(reply, vb::Len(mPendingCommand.Command)) != mPendingCommand.Command;
    // A transfer's time-out runs on through lines it did not ask for: a device that sends reports or chatter
    // beside a request it never heard would otherwise keep the request from going again, for ever.
    const bool keepTimeOut = otherLine && mCommandSequenceRunning && mHandshakeTimer && mHandshakeTimer->Enabled();
    if (!keepTimeOut) EnableHandshakeTimer(false);
    SetWaitingForAck(false);

    if (!mPendingCommand.Command.empty() && !reply.empty()) {
        if (vb::Left(reply, 6) != "ERROR#") {
            if (!otherLine) {
                mQueue.Cull(mPendingCommand, 1);
                mPendingCommand.Command.clear();
            } else {
                // Not the answer to the pending command: keep waiting for it. The command still waits while
                // the step runs, so what the step sends queues behind it.
                SetWaitingForAck(true);
                mReplyAsked = false;
                if (mCommandSequenceRunning) ContinueCommandSequence(address, reply, extra, false, false);
                if (!mWaitingForAck) SetWaitingForAck(true);
                // A fresh time-out for a line that answers (outside a transfer, any line does).
                if (!keepTimeOut || mReplyAsked) EnableHandshakeTimer(false);
                EnableHandshakeTimer(true);
                return;
            }
        } else {
            const std::string failed = mPendingCommand.Command + mPendingCommand.Parameter;
            mPendingCommand.Command.clear();
            if (!mCommandSequenceRunning) ReportError(address, failed, reply);
        }
    }
    // A reply that arrives while the owner handles an error (its box runs the event loop) leaves the queue
    // to the call that handles the error: the next command goes once the user has answered.
    if (mHandlingError) return;

    if (mCommandSequenceRunning && mQueue.Count() == 0) {
        ContinueCommandSequence(address, reply, extra, false, true);
        if (mCommandSequenceRunning) return;
        SetWaitingForAck(false);
        EnableHandshakeTimer(false);
        if (mQueue.Count() > 0) SendNextQueued();
        return;
    }
    if (mQueue.Count() > 0) SendNextQueued();
}

void IDevice::ReportError(const std::string& address, const std::string& failed, const std::string& reply) {
    std::int16_t number = 0;
    try {
        const bool was = mHandlingError;
        mHandlingError = true;
        struct Restore {
            bool& Flag;
            bool Was;
            ~Restore() { Flag = Was; }
        } restore{mHandlingError, was};
        HandleError(address, failed, reply);
        // Three characters that hold no number read as far as they do (none: 0).
        number = vb::CInt(vb::Variant(vb::Val(vb::Mid(reply, 7, 3))));
    } catch (const vb::VBError& e) {
        // Neither the owner's answer nor the number may hold up the flow: the failure is logged instead of
        // reported, and the next queued command goes all the same.
        LogError("IDevice", "Receive", e.Number, RefusalText(address, failed, reply) + e.Description);
        return;
    } catch (const std::exception& e) {
        LogError("IDevice", "Receive", 0, RefusalText(address, failed, reply) + e.what());
        return;
    }
    // The main window shows this text: a refused unlock carries its password.
    SendDeviceNotify("DeviceError",
                     vb::Variant(MaskPasswords(address + failed) + " - Error#" + vb::CStr(vb::Integer(number))));
}

// --- Handshake ---

void IDevice::HandshakeTick() {
    FlowScope flow(*this);
    EnableHandshakeTimer(false);
    if (mAsking) {
        // The user is being asked about this device already (a line refused or lost while the box is up):
        // one question at a time, and the answer decides what becomes of the command.
        mTickedWhileAsking = true;
        flow.Finish();
        return;
    }
    if (mPendingCommand.Command.empty()) {
        SetWaitingForAck(false);
        flow.Finish();
        return;
    }
    if (!mOwner || !DeviceChain()) {
        // Nobody left to re-send through or to report to: the command is given up silently.
        GiveUpPending();
        flow.Finish();
        return;
    }
    if (mCommandSequenceRunning && deviceapp::AutoscanCancel()) {
        // The user cancelled the transfer while the device owed an answer: a device that stays silent would
        // otherwise hold the cancelled transfer until the user answered "No response" boxes, and one that
        // answers has had a whole handshake to do so.
        CancelCommandSequence();
        flow.Finish();
        return;
    }
    if (mResendCount < INT16_MAX) ++mResendCount;
    if (mResendCount < kResendsBeforeAsking) {
        ResendPending();
    } else {
        AskUser();
    }
    flow.Finish();
}

void IDevice::ResendPending() {
    auto chain = DeviceChain();
    if (!chain) {
        GiveUpPending();
        return;
    }
    chain->Send("", "");
    if (auto* line = dynamic_cast<IDQ57xxLine*>(mOwner)) line->RequestResent(mPendingCommand.Command);
    chain->Send(Address(), mPendingCommand.Command + mPendingCommand.Parameter);
    EnableHandshakeTimer(true);
    SetWaitingForAck(true);
}

void IDevice::GiveUpPending() {
    SetWaitingForAck(false);
    // As an empty reply would: the next queued command goes, or the sequence takes its next step.
    mFollowOns.push_back({true, {}});
}

void IDevice::AskUser() {
    if (mCommandSequenceRunning && mSequenceIgnores >= kIgnoresBeforeEnding) {
        // Twice the user let this transfer go on past a failure: one more ends it instead of asking again.
        mCommandSequenceIncomplete = true;
        EndSequenceByUser();
        return;
    }
    const std::uint32_t asked = mPendingSerial;
    const int answer = Ask();
    // Replies are handled while the box is up: the command may have been answered meanwhile, and then Retry
    // and Ignore have nothing left to do but look after the command that went out since.
    const bool stillPending = !mPendingCommand.Command.empty() && mPendingSerial == asked;
    const bool tickedMeanwhile = std::exchange(mTickedWhileAsking, false);

    if (answer == platform::vbAbort) {
        bool synchronizing = false;
        auto chain = ChainDocument();
        auto project = chain ? chain->Parent() : DocumentRef();
        if (auto* projectStore = project ? project->AttributeStore() : nullptr) {
            try {
                vb::Variant value = projectStore->GetValue("Synchronize");
                synchronizing = !value.IsEmpty() && !value.IsNull() && vb::CBool(value);
            } catch (const vb::VBError&) {
            }
        }
        if (mCommandSequenceRunning) {
            // Given up on a silent device: the whole transfer stops, since the chain's next device and the
            // project's next chain would only meet the same silence and ask again.
            if (auto running = DeviceChain()) running->AbortCommandSequence();
            EndSequenceByUser();
            deviceapp::CancelTransfer();
        } else {
            mQueue.Clear();
            SendDeviceNotify("SendQueueCount", CountValue(mQueue.Count()));
            mPendingCommand.Command.clear();
            SetWaitingForAck(false);
            EnableHandshakeTimer(false);
        }
        if (synchronizing) SetOnline(false);
        return;
    }
    if (!stillPending) {
        LookAfterCommandSentMeanwhile(tickedMeanwhile);
        return;
    }
    if (!mOwner || !DeviceChain()) {
        GiveUpPending();
        return;
    }
    if (answer == platform::vbRetry) {
        DeviceChain()->ResetTransport();
        ResendPending();
        return;
    }
    if (mCommandSequenceRunning) {
        // The setting of the command given up is missing from the transfer, which can no longer end whole.
        ++mSequenceIgnores;
        mCommandSequenceIncomplete = true;
    }
    GiveUpPending();
}

int IDevice::Ask() {
    struct Asking {
        bool& Flag;
        explicit Asking(bool& flag) : Flag(flag) { Flag = true; }
        ~Asking() { Flag = false; }
    } asking{mAsking};
    return platform::MsgBox(kCommunicationsProblemText, platform::vbAbortRetryIgnore | platform::vbDefaultButton2,
                            kCommunicationsProblemTitle);
}

void IDevice::LookAfterCommandSentMeanwhile(bool ticked) {
    if (mPendingCommand.Command.empty()) return;
    // Refused, or its line lost, while the box was up: it is asked about now, in a box of its own.
    if (ticked) {
        HandshakeTick();
        return;
    }
    // It waits for its acknowledgement: its time-out starts now.
    if (mWaitingForAck) EnableHandshakeTimer(true);
}

void IDevice::EndSequenceByUser() {
    // The step sees the user's end while the command that went unanswered still waits, as it did when the
    // box came up, so it knows not to send more behind it.
    const bool was = mEndingSequence;
    mEndingSequence = true;
    ContinueCommandSequence("", "", "", true, false);
    mEndingSequence = was;
    mQueue.Clear();
    SendDeviceNotify("SendQueueCount", CountValue(mQueue.Count()));
    mPendingCommand.Command.clear();
    SetWaitingForAck(false);
    EnableHandshakeTimer(false);
}

void IDevice::LineLost() {
    FlowScope flow(*this);
    if (mCommandSequenceRunning && !mPendingCommand.Command.empty() && mOwner && DeviceChain()) {
        EnableHandshakeTimer(false);
        // The next tick asks; while the question is up already, it asks once the answer has come.
        mResendCount = std::max<std::int16_t>(mResendCount, kResendsBeforeAsking - 1);
        HandshakeTick();
    }
    flow.Finish();
}
