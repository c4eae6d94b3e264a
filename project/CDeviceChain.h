#pragma once
// A device chain: the devices that one transport of one session reaches. A child of a project and the parent
// of one device document per device and of the chain's accessory documents. It passes its devices' command
// lines up with its session and transport names, dispatches the replies of that transport to its own
// queries and to the device with their address, goes online and offline with its transport and project,
// keeps one "found" flag per possible device address, creates its device documents under free addresses,
// and writes its "DEVICECHAIN" record in project files.
//
// Device-found flags: "Device" + address + "Found", from one table of letters and identifier ranges
// (DeviceFoundFlagKeys). Timers: "AS" and "CS" followed by a key the chain makes for itself, hosted by the
// application's control host.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "comm/IDeviceChain.h"
#include "framework/CSettingsCache.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "framework/IFrameworkDeviceChain.h"
#include "platform/runtime/Collection.h"
#include "platform/runtime/Event.h"
#include "platform/system/Clock.h"

class CAttribute;
class CDocViewFactory;
class CSettingsCacheElement;
class CProject;
class IDevice;
class ITransport;

namespace platform {
class Timer;
}

class CDeviceChain : public IDocument, public IAttributeStore, public IDeviceChain, public IFrameworkDeviceChain {
public:
    // The class name its log lines carry.
    static constexpr const char* kClass = "CDeviceChain";

    CDeviceChain();
    ~CDeviceChain() override;

    std::string ClassName() const override { return "CDeviceChain"; }

    // The keys of the 112 device-found flags, in the order of the attributes.
    static const std::vector<std::string>& DeviceFoundFlagKeys();

    // --- Lines ---
    // Up through the project with the chain's session and transport names; False without a project.
    bool Send(const std::string& address, const std::string& message) override;
    // A reply of the chain's transport (address split off). The device's result when a device took it.
    bool Receive(const std::string& address, const std::string& message);
    void DisableLevelReporting();

    // --- Devices ---
    // By document key or 1-based position (never by device address); nullptr for a child that is no device.
    std::shared_ptr<IDevice> Device(const std::string& key) const;
    std::shared_ptr<IDevice> Device(int position) const;
    std::vector<DocumentRef> Devices() const override { return Children(); }
    std::int16_t DeviceCount() const { return ChildrenCount(); }
    // The children that are no accessory documents.
    std::int16_t RealDeviceCount() const;
    std::shared_ptr<CProject> Project() const;

    // --- Device creation ---
    // Address: a full address, or a model letter alone for a fresh identifier; comes back as the address used
    // ("" when none could be allocated). An empty instance name comes back as the model's default name.
    // Nothing for a letter that names no model or when no address is free.
    DocumentRef CreateDevice(std::string& address, std::string& instanceName);
    DocumentRef CreateDQ310() { return CreateModel("A"); }
    bool DestroyDQ310(const DocumentRef& device) { return DestroyModel(device); }
    DocumentRef CreateDQ3612() { return CreateModel("C"); }
    bool DestroyDQ3612(const DocumentRef& device) { return DestroyModel(device); }
    DocumentRef CreateDQ5790() { return CreateModel("F"); }
    bool DestroyDQ5790(const DocumentRef& device) { return DestroyModel(device); }
    DocumentRef CreateDQ5746() { return CreateModel("B"); }
    bool DestroyDQ5746(const DocumentRef& device) { return DestroyModel(device); }
    DocumentRef CreateDQ5705() { return CreateModel("T"); }
    bool DestroyDQ5705(const DocumentRef& device) { return DestroyModel(device); }
    DocumentRef CreateDQ5713() { return CreateModel("S"); }
    bool DestroyDQ5713(const DocumentRef& device) { return DestroyModel(device); }
    DocumentRef CreateDQ5712() { return CreateModel("Q"); }
    bool DestroyDQ5712(const DocumentRef& device) { return DestroyModel(device); }
    DocumentRef CreateDQ5746e() { return CreateModel("H"); }
    bool DestroyDQ5746e(const DocumentRef& device) { return DestroyModel(device); }
    // A device of the chain has exactly this address.
    bool AddressInUse(const std::string& address) const;

    // --- State ---
    bool Online() override;
    void SetOnline(bool online) override;
    void SetForceOnline(bool force) override;
    // The project's Synchronize with the device; "" without a project.
    std::string SynchronizeDevice(const std::shared_ptr<IDevice>& device, const std::string& direction) override;
    std::string Session() const override { return mSession; }
    void SetSession(const std::string& session);
    std::string Transport() const override { return mTransport; }
    std::string ReadableTransport() override;
    void SetTransport(const std::string& transport);
    // The transport of the chain's session and transport names; nullptr without one.
    std::shared_ptr<ITransport> TransportObject() const;
    CSettingsCache& SettingsCache();
    CSettingsCache& CompareCache();
    bool Autoscanning() const { return mAutoscanning; }
    void SetAutoscanning(bool on) { mAutoscanning = on; }
    bool CommandSequencing() const { return mCommandSequencing; }
    void SetCommandSequencing(bool on) { mCommandSequencing = on; }
    bool FindingDevices() const { return mFindingDevices; }
    void SetFindingDevices(bool on) { mFindingDevices = on; }
    bool LastDeviceChainToSynch() const { return mLastDeviceChainToSynch; }
    void SetLastDeviceChainToSynch(bool on) { mLastDeviceChainToSynch = on; }
    bool SupportsRTSFlowControl() const { return mSupportsRTSFlowControl; }
    void SetSupportsRTSFlowControl(bool on) { mSupportsRTSFlowControl = on; }
    // Setting it starts the wait for the first device's preset reply: a device that does not answer within
    // kRestoreWaitMs loses its turn, so a restore always ends.
    bool RestoreAllPresetsInitiated() const { return mRestoreAllPresetsInitiated; }
    void SetRestoreAllPresetsInitiated(bool on);
    static constexpr std::int32_t kRestoreWaitMs = 10000;
    // The devices of the line that still have to run the preset being restored, keyed by address.
    vb::Collection<DocumentRef>& RestoreAllPresetsDevices() { return mRestoreAllPresetsDevices; }
    std::shared_ptr<IDevice> DeviceThatRequestedSynch() const { return mDeviceThatRequestedSynch.lock(); }
    void SetDeviceThatRequestedSynch(const std::shared_ptr<IDevice>& device) { mDeviceThatRequestedSynch = device; }
    // What the chain's autoscan sets: replies go to the device documents and found devices are created.
    bool CreateDevices() const { return mCreateDevices; }
    void SetCreateDevices(bool on) { mCreateDevices = on; }
    // The first device that answered exactly "PONG" since the autoscan began; the autoscan clears it.
    const std::string& FirstPongAddress() const { return mFirstPongAddress; }
    void ClearFirstPongAddress() { mFirstPongAddress.clear(); }
    bool Found57xxDevice() const { return mFound57xxDevice; }
    void SetFound57xxDevice(bool on) { mFound57xxDevice = on; }
    const std::string& CommandSequenceName() const { return mCommandSequenceName; }
    platform::Timer* AutoscanTimer() const { return mAutoscanTimer.get(); }
    platform::Timer* CommandSequenceTimer() const { return mCommandSequenceTimer.get(); }
    const std::string& TimerKey() const { return mTimerKey; }

    // --- Transfers ---
    // Does nothing: a chain that goes online without a transfer of its own.
    std::string Synchronize() { return {}; }
    // Runs the sequence on every device of the chain in turn (nullptr) or on that device only; the accessory
    // documents take no part. The project hears of the end; a chain where nothing takes part ends at once.
    void StartCommandSequence(const std::string& name, const std::shared_ptr<IDevice>& device);
    // A device's sequence has ended: the next device starts, or the project is told. The project hears of a
    // completed sequence only when every device of it completed.
    void DeviceCommandSequenceDone(bool completed) override;
    std::int16_t CommandSequencePosition() const { return mCommandSequencePosition; }
    void AbortCommandSequence() override;
    // Ends the chain's transfer as the user's Abort does: the running device's sequence, and the chain's with it.
    void CancelCommandSequence();
    // When the chain last sent or was sent a line, or began a scan or a transfer: the project's waits end a
    // transfer that has stood still for longer than their limit.
    platform::Milliseconds LastTraffic() const { return mLastTraffic; }
    vb::Variant ResetTransport() override;
    // Appends a device error to "Errors", one per line (a long text loses its start).
    void AppendError(const std::string& text);

    // --- Autoscan ---
    // How long device finding waits for a further answer to the broadcast, and, once every device that
    // answered has told what the chain asked it, for one more device to answer.
    static constexpr platform::Milliseconds kDeviceFindingQuietMs = 10000;
    static constexpr platform::Milliseconds kAnsweredQuietMs = 2000;
    // The times the broadcast, and a question a device found has not answered, are sent before device
    // finding gives up on their answers: one the line lost is asked for again. At 10,000 ms a round, device
    // finding stays within the project's minute.
    static constexpr int kAskRounds = 3;
    // Broadcasts "PING" and returns at once; device finding ends when no answer to it came for
    // kDeviceFindingQuietMs (kAnsweredQuietMs once every device found has answered the chain's questions),
    // and the tick of the "AS" timer then prepares the devices and downloads every one (when createDevices is
    // set).
    void Autoscan(bool createDevices);
    // The devices of the last autoscan could not be prepared for the transfer (serial): the user was told, and
    // the chain went offline.
    bool PreparationFailed() const { return mPreparationFailed; }
    // Prints the report through the print prompt, without preset contents (the registered report printer).
    void PrintReport();
    // Ends device finding now, as the tick of the "AS" timer would (for a wait that gave up on it); nothing
    // when the chain is not finding devices.
    void EndDeviceFinding();
    // The same, from the event loop once the chain's line went away, while device finding waits for silence.
    void EndSilenceOnLostLine();

    // --- Preparing and restoring a serial chain around a transfer ---
    // Moves the devices' ports and the attached device with the computer's port to the transfer speed; True
    // when the chain may transfer at the chosen settings. False on a chain that is not serial.
    bool PrepareDevicesForSynchronization();
    // Puts them back on the settings the cache holds and asks every device for them again; True when the
    // attached device and the computer's port are back, or needed nothing.
    bool RestoreDevicesAfterSynchronization();
    // The attached device did not answer when the last restore put it and the computer's port back: the
    // devices may be left at the transfer speed with their saving to non-volatile memory off.
    bool RestoreUnanswered() const { return mRestoreUnanswered; }

    // --- Settings and version queries ---
    bool Query57xxVersion(const std::string& address);
    bool QueryBaudSetting(const std::string& address, bool supportsExtendedBaudRates);
    bool QueryFlowSetting(const std::string& address, bool supportsExtendedBaudRates);
    bool ResponseForSettingsQuery(const std::string& address, const std::string& message);
    bool ResponseForVersionQuery(const std::string& address, const std::string& message);
    bool VersionKnown(const std::string& address);
    bool VersionSupportsExtendedBaudRates(const std::string& version);
    bool VersionSupportsSegmentedDownload(const std::string& version);
    void SetSegmentedDownloadSupport();

    // The chain's own attributes or those of any child changed since they were saved.
    bool Dirty() const override;

    // --- The document interface ---
    void Create(const std::string& instanceName, const std::shared_ptr<CDocTemplate>& docTemplate,
                const DocumentRef& parent, const std::shared_ptr<CDocViewFactory>& factory,
                const DocumentRef& implementer = {}, const std::string& key = {}) override;
    void Destroy() override;
    void Notify(const DocumentRef& sender, const std::string& name, const vb::Variant& value) override;
    bool Load(CRecordFile& file) override;
    bool Save(CRecordFile& file) override;
    bool Dump(CRecordFile& file) override;
    bool Compare(CRecordFile& file) override;
    void ResetCompare() override;
    bool Copy(const DocumentRef& source, std::int32_t mask) override;

protected:
    void IAttributeStore_Create(IDocument* owner) override;
    void CreateAttributes() override;

private:
    DocumentRef Self();
    IAttributeStore* ProjectStore() const;
    bool IsSerialChain() const;
    void Log(const std::string& procedure, const std::string& message);
    bool Flag(std::string_view name);
    void ToEveryDevice(const std::string& name, const vb::Variant& value);
    void RebuildDeviceFoundFlags();

    // Reactions to the chain's own attributes.
    void mIAttributeStore_DataChanged(const std::string& name, const std::shared_ptr<CAttribute>& attribute);
    void OnlineChanged(bool online);
    void TransportChanged(const std::string& transport);
    void TcpIpChanged(const std::string& name, const vb::Variant& value);
    // The factory's events for documents of the line under this chain.
    void mDocViewFactory_DocumentCreated(const DocumentRef& document);
    void mDocViewFactory_DocumentDestroyed(const DocumentRef& document);

    // Reply dispatch.
    bool CaptureFirstPong(const std::string& address, const std::string& message);
    void ContinueRestoreAllPresets(const std::string& address, const std::string& message);
    void AskNextForPreset();
    void RestoreWaitTick();
    void EndRestoreAllPresets();
    // A device answered during device finding: reported, created unless the chain already holds it, and asked
    // its first questions.
    bool HandleFoundDevice(const std::string& address, const std::string& message, bool held = false);
    void FirstQueries(const std::string& address, const std::string& message);
    bool ResponseForSettingInState(const std::string& address, const std::string& message,
                                   const std::string& expected);
    bool QueryPortSetting(const std::string& procedure, const std::string& kind, const std::string& settled,
                          const std::string& address, bool extended);
    bool VersionSupports(const std::string& procedure, const std::string& version, const std::string& minimum,
                         const std::string& what);

    // Autoscan.
    void mAutoscanTimer_Timer();
    void CancelAutoscan();
    bool AskAgain();
    void StartAutoscanTimer(platform::Milliseconds interval);
    bool EveryAnswerIn();
    void AnswersSettled();
    void ReportFailedPreparation();
    // A scan of the chain alone ended before its download was whole: the project, online since the scan
    // began, holds settings the devices never sent, and goes offline.
    void EndScanOfItsOwnShort();
    // The same, when nothing answered or the chain's line went away before its download could start; the
    // user is told.
    void EndScanOfItsOwnOffline();

    // Command sequences.
    bool TakesPartInSequence(const std::shared_ptr<IDevice>& device) const;
    void StartSequenceOn(const std::shared_ptr<IDevice>& device, bool starting);
    std::pair<vb::Variant, vb::Variant> SequenceChoice();
    void EndCommandSequence(bool completed);
    // The transport closed: while a device runs its sequence the chain stays online, and that device asks
    // the user at once; otherwise, and once the sequence has ended, the chain goes offline.
    void TransportLost();
    std::shared_ptr<IDevice> DeviceInSequence() const;
    // True when the chain went offline for a transport lost during its sequence.
    bool TakeLostTransport();

    // Preparing and restoring.
    bool PortSettingsUnknown(const std::string& address);
    bool TakesPart(const CSettingsCacheElement& entry, const char* procedure, std::set<std::string>& reported);
    std::string Direct(const char* procedure, const std::string& address, const std::string& command);
    void TakeSetBackPort(const std::string& address, const std::string& kind, const std::string& value);
    // The user cancelled the transfer, and it is an upload.
    bool UploadCancelled();
    bool SwitchAutoWriteBackOn();

    // Device creation.
    DocumentRef CreateModel(const std::string& letter);
    bool DestroyModel(const DocumentRef& device);
    std::string NewDeviceAddress(const std::string& address);

    std::string mProcedure;
    std::string mSession;
    std::string mTransport;
    std::string mTimerKey;
    bool mFindingDevices = false;
    bool mAutoscanning = false;
    bool mCreateDevices = false;
    std::int16_t mAutoscanDevicePosition = 0;
    std::unique_ptr<CSettingsCache> mSettingsCache;
    std::unique_ptr<CSettingsCache> mCompareCache;
    std::string mFirstPongAddress;
    int mBroadcasts = 0;      // sent in this autoscan
    int mQuestionRounds = 0;  // rounds of the devices' first questions
    bool mPreparationFailed = false;
    bool mRestoreUnanswered = false;
    std::weak_ptr<IDevice> mDeviceThatRequestedSynch;
    bool mLastDeviceChainToSynch = false;
    bool mScanOfItsOwn = false;  // the autoscan under way is not part of a scan of the project
    bool mSupportsRTSFlowControl = false;
    bool mFound57xxDevice = false;
    bool mCommandSequencing = false;
    std::int16_t mCommandSequencePosition = 0;
    std::string mCommandSequenceName;
    bool mSingleDeviceSequence = false;
    bool mSequenceIncomplete = false;  // a device of the running sequence did not complete its transfer
    bool mTransportLost = false;       // the transport closed during the running sequence
    bool mAborting = false;            // the user gave up the transfer: the running device is the last
    platform::Milliseconds mLastTraffic = 0;
    bool mRestoreAllPresetsInitiated = false;
    vb::Collection<DocumentRef> mRestoreAllPresetsDevices;
    std::optional<std::int16_t> mRestorePreset;
    std::unique_ptr<platform::Timer> mRestoreWait;
    vb::Event<>::Scoped mRestoreWaitTick;
    std::shared_ptr<platform::Timer> mAutoscanTimer;
    std::shared_ptr<platform::Timer> mCommandSequenceTimer;
    vb::Event<>::Scoped mCommandSequenceTick;
    vb::Event<>::Scoped mAutoscanTick;
    std::weak_ptr<CDocViewFactory> mDocViewFactory;
    vb::Event<const DocumentRef&>::Scoped mFactoryCreated;
    vb::Event<const DocumentRef&>::Scoped mFactoryDestroyed;
    vb::Event<const std::string&, const vb::Variant&, const std::shared_ptr<CAttribute>&>::Scoped mStoreChanged;
    bool mOnlineGuard = false;
};
