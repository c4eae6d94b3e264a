#pragma once
// The device base of every device document: the device's address and online state, one command at a time
// that waits for its acknowledgement with the command queue behind it, the handshake timer with its re-sends
// and the question to the user, command sequences (whole-device transfers) with their progress window, the
// "DEVICE" record, the settings as command lines, and the firmware feature table.
//
// A model document derives from IDocument, IAttributeStore and IDevice, calls Create(this) once its key exists
// and Destroy() when it goes, and overrides the hooks (the virtual members below). The base calls the hooks on
// itself, so the model's overrides answer; where the base runs its own body of a member (the follow-on sends,
// the transfers of SaveSettingsToString), it calls it qualified. Members whose names IDocument or
// IAttributeStore have too (Create, Destroy, Load, Save, Dump, Compare, Copy, SetDeviceValue) are not virtual
// here: a model changes them by overriding IDevice_<name>, and adds `using IDevice::SetDeviceValue;` so that
// its own SetDeviceValue is the device's (which also notices "Version").
//
// The device reaches its chain as its parent document (IDeviceChain), the chain's project as the chain's
// parent, and the application through DeviceApplication.h. A device made without an application document
// has no handshake timer: a command that waits for its acknowledgement then waits until a reply comes.
//
// Command flow of one device:
//
//            Send with Ack                     reply beginning with the pending command, or "ERROR#":
//   Idle -------------------------> Waiting -------------------------------------------------------> Idle
//    ^   (Send without Ack stays      |  ^     (the oldest queued command goes, which may wait again)
//    |    Idle and lets the next      |  |
//    |    queued command or           |  +-- any other reply: keeps waiting, a fresh 10,000 ms (during a
//    |    sequence step follow)       |  |   sequence only for a line its step marks as asked for)
//    |                                |  +-- time-out 1 and 2: a bare line end, then the command again
//    |                                |
//    |   Abort, Ignore                v  time-out 3 and on, or a line the chain refused
//    +---------------------------- Asking ("Communications Problem") ---- Retry ----> Waiting
//
// While a command waits, Send queues. The follow-ons of a command that went out without acknowledgement, or
// that the user gave up (the next queued command, the next step of a sequence), run once the call that sent
// it has returned, in a loop at the outermost call into the base: a transfer of thousands of such commands
// runs flat instead of nesting one call deeper per command, and a step is never re-entered from inside
// itself. The order of commands and notifications is that of sending one after the other; a follow-on is
// dropped when by its turn a newer command waits for its acknowledgement, which moves the flow on instead.
//
// The question to the user is modal and replies are handled while it is up: when the command that timed out
// is answered meanwhile, Retry and Ignore leave the flow as the answer left it. A device asks one question at
// a time: while its box is up the timer stays off, and a lost or refused line asks nothing until the answer
// (a command that went out meanwhile and failed is asked about after it, in a box of its own). A device that
// has lost its chain by the time its command times out gives the command up without asking.
//
// During a command sequence the question ends a transfer at most once: Abort ends the whole transfer (this
// device's sequence, and through the application's cancel every chain and the project), and nothing that the
// ending step sends asks again; Ignore gives the command up, which leaves the transfer incomplete, and after a
// second Ignore a further failure ends this device's sequence without asking. A command of a sequence that
// cannot go out at all (the device went offline) ends the sequence as failed instead of leaving it waiting
// for an answer that nothing asked for.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "comm/CCommand.h"
#include "comm/CCommandQueue.h"
#include "framework/IDocument.h"
#include "framework/IFrameworkDevice.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Variant.h"
#include "platform/ui/Guarded.h"

class CFeatureHistory;
class CRecordFile;
class FProgress;
class IAttributeStore;
class IDeviceChain;

namespace platform {
class Timer;
}

class IDevice : public IFrameworkDevice {
public:
    // The question about a device that does not answer; a wait elsewhere that gives up on a silent transfer
    // tells the user the same.
    static constexpr const char* kCommunicationsProblemTitle = "Communications Problem";
    static constexpr const char* kCommunicationsProblemText = "No response from device.\rCheck device ID's and cable.";

    IDevice();
    ~IDevice() override;
    IDevice(const IDevice&) = delete;
    IDevice& operator=(const IDevice&) = delete;

    // --- Place, address and state ---
    // The owner's parent document as a device chain; empty without owner or when the parent is no chain.
    std::shared_ptr<IDeviceChain> DeviceChain() const;
    // The owner's attribute "Address"; "" without owner.
    std::string Address() const override;
    // Sets "Address" as a device value and sends the notification "Address".
    void SetAddress(const std::string& address);
    // The owner's attribute "Online"; False without owner.
    bool Online() const;
    // Sets "Online" as a control value, so the owner reacts as to a user's change.
    void SetOnline(bool online);
    // While set, Send drops every command and answers True.
    bool BlockDataTransmit() const { return mBlockDataTransmit; }
    void SetBlockDataTransmit(bool block) { mBlockDataTransmit = block; }
    // "Running" and "Stopped" from the base; the device-family code writes its own phases during transfers.
    const std::string& CommandSequencePhase() const { return mCommandSequencePhase; }
    void SetCommandSequencePhase(const std::string& phase) { mCommandSequencePhase = phase; }

    // --- Firmware version and features ---
    // As the device reports it; "" or "Unknown" while not known.
    const std::string& Version() const { return mVersion; }
    void SetVersion(const std::string& version) { mVersion = version; }
    // A name already known, in any case, raises 457.
    void AddFeature(const std::string& feature, const std::string& minVersion, const std::string& maxVersion);
    // From the device's version, or while that is not known from the baseline version of the owner's model.
    bool FeatureImplemented(const std::string& feature);
    // The baseline firmware version of a model document class; "" for any other class.
    static std::string BaselineVersion(const std::string& className);

    // --- Hooks of the models ---
    // Fills the feature table; called from Create.
    virtual void InitFeatures();
    virtual std::string FriendlyName();
    // A reply without its address (the chain passes an empty extra). The models check the address, call the
    // base's Receive and then parse the reply in HandleMessage. The base returns False.
    virtual bool Receive(const std::string& address, const std::string& reply, const std::string& extra);
    virtual bool HandleDataChange(const std::string& name, const vb::Variant& value);
    virtual void HandleMessage(const std::string& address, const std::string& reply);
    virtual void HandleError(const std::string& address, const std::string& failedCommand, const std::string& reply);
    // One command for one attribute; an Empty value means the attribute's current value. True when a command
    // went out (or into the queue).
    virtual bool SendAttribute(const std::string& name, const vb::Variant& value, bool keepMatches);
    virtual bool QueryAttribute(const std::string& name, bool keepMatches);
    // The models ask their project how to transfer and answer the direction carried out or "Cancel"; the base
    // answers False.
    virtual vb::Variant Synchronize(const vb::Variant& direction);

    // --- Commands ---
    // Sends Command + Parameter to the device, or queues it while another command waits for its
    // acknowledgement (without keepMatches, replacing queued commands with the same Command). With ack the
    // command waits for its acknowledgement under the handshake timer. False when diverted, when the device
    // is offline or has no chain, and when the chain refused the line (the user is asked at once).
    bool Send(const std::string& command, const std::string& parameter, bool keepMatches, bool ack);
    // Two carriage returns (the transport adds a third): clears whatever partial line the device holds.
    void ResetTransmitBuffer();
    // A reply's command word (from the second character when the first is ","), its signed number (at most
    // six characters, kept within 16 bits) and the rest after it.
    static void SplitString(const std::string& reply, std::string& word, std::int16_t& number, std::string& rest);
    // Sets the owner's attribute as a device value; "Version" also sets Version.
    void SetDeviceValue(const std::string& name, const vb::Variant& value) { IDevice_SetDeviceValue(name, value); }
    // Puts an attribute back to the last value the device reported (after the device refused a change).
    void RevertValue(const std::string& name);

    // --- Command sequences (whole-device transfers) ---
    // Starts, or restarts, a sequence; each acknowledged command moves it on by one step. Its end tells the
    // chain whether the transfer is whole: the user's Abort or Cancel, the autoscan's Cancel and a step that
    // marked the sequence incomplete all report failure.
    void StartCommandSequence(const std::string& commandSequenceID);
    // For a step that is about to end its sequence before the transfer is whole (the device refused, broke off
    // or answered out of turn): the chain is then told the sequence failed. Nothing while no sequence runs.
    void MarkCommandSequenceIncomplete() {
        if (mCommandSequenceRunning) mCommandSequenceIncomplete = true;
    }
    // For a step handed a line that is not the acknowledgement it waits for: the line is one of what the
    // transfer asked for (a line of the segment being read), so the device is still answering and the time-out
    // starts anew. A sequence's other lines (reports, chatter, spoilt lines) leave the time-out running.
    void MarkReplyAsked() { mReplyAsked = true; }
    // Ends the running sequence as the user's Abort does (the step is called with cancel set, and the chain
    // hears a transfer that did not complete), and drops the command that waits and the queue. Nothing while
    // no sequence runs.
    void CancelCommandSequence();
    // The chain's line went away under a running sequence: a command that waits for its acknowledgement asks
    // the user at once, since no re-send can reach the device.
    void LineLost();
    // One step by name: "DownloadAttributes" and "UploadAttributes" run those members; the base has no
    // other sequence and answers False. True: the sequence goes on.
    virtual bool HandleCommandSequence(const std::string& address, const std::string& text, const std::string& extra,
                                       const std::string& name, std::int32_t& step, bool abort, bool ready);
    // One step of reading, or writing, every attribute of the store in order; one command per call.
    virtual bool DownloadAttributes(const std::string& address, const std::string& text, const std::string& extra,
                                    const std::string& name, std::int32_t& step, bool abort, bool ready);
    virtual bool UploadAttributes(const std::string& address, const std::string& text, const std::string& extra,
                                  const std::string& name, std::int32_t& step, bool abort, bool ready);
    // The progress window: opened once (a second Start changes nothing), moved, closed.
    void StartProgress(std::int32_t total, const std::string& caption);
    void UpdateProgress(std::int32_t value, const std::string& status);
    void StopProgress();

    // --- The "DEVICE" record of document files ---
    bool Load(CRecordFile& file) { return IDevice_Load(file); }
    bool Save(CRecordFile& file) { return IDevice_Save(file); }
    bool Dump(CRecordFile& file) { return IDevice_Dump(file); }
    bool Compare(CRecordFile& file) { return IDevice_Compare(file); }

    // --- Settings as command lines ---
    // Feeds each line, split at carriage returns, to HandleMessage as if the device had sent it.
    bool RestoreSettingsFromString(const std::string& settings) override;
    // Every attribute's command, each line ended by a carriage return, in the order of the store.
    virtual std::string SaveSettingsToString();
    // The command that would set the attribute, without sending it; both empty when there is none.
    void GenerateCommandAndParameter(const std::string& name, std::string& command, std::string& parameter);
    // Divert mode: Send appends Command + Parameter + CR to CommandString instead of transmitting.
    const std::string& CommandString() const { return mCommandString; }
    void SetCommandString(const std::string& text) { mCommandString = text; }
    bool DivertOutboundToString() const { return mDivertOutboundToString; }
    void SetDivertOutboundToString(bool divert) { mDivertOutboundToString = divert; }
    const std::string& LastCommand() const { return mLastCommand; }
    const std::string& LastParameter() const { return mLastParameter; }

    // --- Life cycle ---
    // Keeps the owner (this document), fills the feature table and makes the handshake timer "H" + key on the
    // application's control host (none without an application).
    void Create(IDocument* owner) { IDevice_Create(owner); }
    void Destroy() { IDevice_Destroy(); }
    // True when a source is given; copies nothing.
    bool Copy(const vb::ObjectRef& source) { return IDevice_Copy(source); }

    // --- State, for the device-family code and for tests ---
    // The document this base belongs to; named apart from the attribute store's Owner.
    IDocument* DeviceOwner() const { return mOwner; }
    bool WaitingForAck() const { return mWaitingForAck; }
    std::int16_t ResendCount() const { return mResendCount; }
    const CCommand& PendingCommand() const { return mPendingCommand; }
    CCommandQueue& CommandQueue() { return mQueue; }
    bool CommandSequenceRunning() const { return mCommandSequenceRunning; }
    const std::string& CommandSequenceName() const { return mCommandSequenceName; }
    std::int32_t CommandSequenceStep() const { return mCommandSequenceStep; }
    // Empty while no window is open.
    FProgress* ProgressWindow() const;
    // Empty without an application.
    platform::Timer* HandshakeTimer() const { return mHandshakeTimer.get(); }

protected:
    virtual void IDevice_Create(IDocument* owner);
    virtual void IDevice_Destroy();
    virtual void IDevice_SetDeviceValue(const std::string& name, const vb::Variant& value);
    virtual bool IDevice_Load(CRecordFile& file);
    virtual bool IDevice_Save(CRecordFile& file);
    virtual bool IDevice_Dump(CRecordFile& file);
    virtual bool IDevice_Compare(CRecordFile& file);
    virtual bool IDevice_Copy(const vb::ObjectRef& source);

private:
    // Marks a call into the base. The outermost one runs the follow-ons that the calls inside it left behind,
    // and keeps the owner alive meanwhile: a notification or a prompt inside the flow may destroy the document.
    // On an error the follow-ons are dropped with the flow that left them.
    class FlowScope {
    public:
        explicit FlowScope(IDevice& device) : mDevice(device) {
            if (mDevice.mFlowDepth == 0) mKeepAlive = mDevice.OwnerRef();
            ++mDevice.mFlowDepth;
        }
        ~FlowScope() {
            --mDevice.mFlowDepth;
            if (mDevice.mFlowDepth == 0 && !mFinished) mDevice.mFollowOns.clear();
        }
        FlowScope(const FlowScope&) = delete;
        FlowScope& operator=(const FlowScope&) = delete;
        // Call at the end of the marked call.
        void Finish() {
            if (mDevice.mFlowDepth == 1) mDevice.RunFollowOns();
            mFinished = true;
        }

    private:
        IDevice& mDevice;
        DocumentRef mKeepAlive;
        bool mFinished = false;
    };

    // The owner as a shared reference (the sender of notifications) and as its attribute store.
    DocumentRef OwnerRef() const;
    IAttributeStore* OwnerStore() const;
    DocumentRef ChainDocument() const;
    // Sends a notification with the owner as its source (named apart from IDocument::Notify, which the owner
    // has too).
    void SendDeviceNotify(const std::string& name, const vb::Variant& value);
    void SetWaitingForAck(bool waiting);
    void EnableHandshakeTimer(bool enabled);

    // The bodies of Send and Receive; the public members add the flow scope around them.
    bool SendCommand(const std::string& command, const std::string& parameter, bool keepMatches, bool ack);
    void ReceiveReply(const std::string& address, const std::string& reply, const std::string& extra);
    void SendNextQueued();
    // The owner's HandleError for a refused command, then "DeviceError"; a failure of either is logged.
    void ReportError(const std::string& address, const std::string& failed, const std::string& reply);
    void PassOnAfterUnacknowledged(const std::string& text);
    void RunFollowOns();

    void HandshakeTick();
    void ResendPending();
    void GiveUpPending();
    void AskUser();
    // The question itself, with the device marked as asking while the box is up.
    int Ask();
    // After an answer to a command that had been answered meanwhile: the command sent since is asked about
    // when it failed meanwhile, or waits under the timer.
    void LookAfterCommandSentMeanwhile(bool ticked);
    // Ends the running sequence as the user's end, then drops what this device still had to send.
    void EndSequenceByUser();

    void ContinueCommandSequence(const std::string& address, const std::string& text, const std::string& extra,
                                 bool abort, bool ready);
    bool RunCommandSequenceStep(const std::string& address, const std::string& text, const std::string& extra,
                                bool abort, bool ready);
    void mFProgress_Cancel();
    void CloseProgress();

    IDocument* mOwner = nullptr;
    CCommand mPendingCommand;
    // Counts every command made pending, so an answer to the question can tell whether the command that
    // timed out is still the one that waits.
    std::uint32_t mPendingSerial = 0;
    CCommandQueue mQueue;
    bool mWaitingForAck = false;
    bool mBlockDataTransmit = false;
    std::int16_t mResendCount = 0;
    std::shared_ptr<platform::Timer> mHandshakeTimer;
    vb::Event<>::Scoped mHandshakeTimerTick;

    bool mCommandSequenceRunning = false;
    bool mCommandSequenceIncomplete = false;  // a step said the running sequence cannot end whole
    bool mSequenceSendRefused = false;        // a command of the running sequence found the device offline
    bool mReplyAsked = false;                 // the step took the line in hand as one it asked for
    std::int16_t mSequenceIgnores = 0;        // the user's Ignores during the running sequence
    bool mEndingSequence = false;             // while the user's Abort ends the sequence: no further question
    std::string mCommandSequenceName;
    std::int32_t mCommandSequenceStep = 0;
    std::string mCommandSequencePhase;
    platform::Guarded<FProgress> mFProgress;
    vb::Event<>::Scoped mFProgressCancel;

    std::string mVersion;
    std::unique_ptr<CFeatureHistory> mFeatures;

    bool mDivertOutboundToString = false;
    std::string mCommandString;
    std::string mLastCommand;
    std::string mLastParameter;

    // Calls into the base that are running on this device, and the follow-ons waiting for the outermost one:
    // the pass-on after a command without acknowledgement (with its text), or after a command given up.
    struct FollowOn {
        bool GivenUp = false;
        std::string Text;
    };
    int mFlowDepth = 0;
    std::deque<FollowOn> mFollowOns;
    // Counts the starts and ends of sequences, so a step that ended or restarted its own sequence (through
    // the question to the user) is not overruled by its own result.
    std::uint32_t mSequenceSerial = 0;
    // While the owner's HandleError runs: replies handled meanwhile send no queued command.
    bool mHandlingError = false;
    // While the "Communications Problem" box is up: no second question, the timer off; and whether a tick
    // (a refused or lost line) came meanwhile.
    bool mAsking = false;
    bool mTickedWhileAsking = false;
};
