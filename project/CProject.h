#pragma once
// A project: a named set of device chains with company and contact details, a child of the workspace, saved
// in a ".mwp" file of its own that holds its chains and their devices inline. Command lines of its chains
// go up to the workspace; replies come down to the first chain on their session and transport. A project is
// always named after its file.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"

class CAttribute;
class CDeviceChain;
class CWorkspace;
class IDevice;

class CProject : public IDocument, public IAttributeStore {
public:
    // The class name its log lines carry.
    static constexpr const char* kClass = "CProject";

    CProject();
    ~CProject() override;

    std::string ClassName() const override { return "CProject"; }

    std::shared_ptr<CWorkspace> Workspace() const;

    // --- Device chains ---
    std::vector<DocumentRef> DeviceChains() const { return Children(); }
    std::int16_t DeviceChainCount() const { return ChildrenCount(); }
    // By document key or 1-based position; an index that is not there raises.
    std::shared_ptr<CDeviceChain> DeviceChain(const std::string& key) const;
    std::shared_ptr<CDeviceChain> DeviceChain(int position) const;
    // A chain named after its transport, on that session and transport.
    std::shared_ptr<CDeviceChain> CreateDeviceChain(const std::string& session, const std::string& transport);
    bool DestroyDeviceChain(const std::shared_ptr<CDeviceChain>& chain);

    bool Online();
    void SetOnline(bool online);

    // Prints the report through the print prompt, without preset contents (the registered report printer).
    void PrintReport();

    // --- Lines ---
    // The first chain on exactly that session and transport receives it; False when there is none.
    bool Receive(const std::string& session, const std::string& transport, const std::string& address,
                 const std::string& message);
    bool Send(const std::string& session, const std::string& transport, const std::string& address,
              const std::string& message);

    // --- Files through the factory ---
    bool Save();
    bool SaveAs();
    bool DumpToFile(const std::string& fileName);

    // --- Autoscan and synchronise ---
    // Builds the project anew from what answers: one chain per transport of the local session (or the one
    // given) on which a device answers, its devices found, created and downloaded. True when any answered.
    bool Autoscan(const DocumentRef& transport);
    // One transport: finds whether a device answers, sets up its chain (a new one, or the project's chain on
    // that transport), runs the chain's autoscan and waits for it, then, with synchronizeAfterScan, runs the
    // project's transfer on the chain and waits for that. True when a device answered and nothing cancelled.
    bool ScanTransport(const DocumentRef& transport, const DocumentRef& session, bool& busy, bool isLastChain,
                       bool createChain, bool synchronizeAfterScan, std::int16_t chainPosition,
                       const std::shared_ptr<IDevice>& device);
    // A scan of the project's transports (its autoscan, or the scan a transfer runs first) is under way: a
    // chain's autoscan started meanwhile is part of it.
    bool Scanning() const { return mScanning; }
    // Transfers all settings of the project (device nullptr) or of one device in the direction ("Download",
    // "Upload", "Compare"); an empty direction asks the user. Returns the direction carried out or chosen,
    // "Cancel", or any other direction unchanged (nothing is done for it).
    std::string Synchronize(const std::shared_ptr<IDevice>& device, const std::string& direction);
    // The transfer of the chosen direction on the chain at the position (1-based), or on the device alone.
    void StartCommandSequence(const std::string& sequence, std::int16_t chainPosition,
                              const std::shared_ptr<IDevice>& device);
    // A chain's report that its command sequence has ended: a serial chain is restored, the last chain of a
    // compare opens the compare results, otherwise a completed chain takes the project online. A transfer in
    // which any chain did not complete ends with the project offline, and its compare opens no results.
    void DeviceChainCommandSequenceDone(CDeviceChain* chain, bool completed);

    // The project's own attributes or those of any chain changed since they were saved.
    bool Dirty() const override;

    // --- The document interface ---
    void Create(const std::string& instanceName, const std::shared_ptr<CDocTemplate>& docTemplate,
                const DocumentRef& parent, const std::shared_ptr<CDocViewFactory>& factory,
                const DocumentRef& implementer = {}, const std::string& key = {}) override;
    void Destroy() override;
    // Also renames the project after the file's base name.
    void SetFileName(const std::string& name) override;
    bool Load(CRecordFile& file) override;
    bool Save(CRecordFile& file) override;
    bool Dump(CRecordFile& file) override;
    bool Compare(CRecordFile& file) override;
    void ResetCompare() override;
    bool Copy(const DocumentRef& source, std::int32_t mask) override;
    // Follows the workspace's active project, and goes online with any of its chains.
    void Notify(const DocumentRef& sender, const std::string& name, const vb::Variant& value) override;

protected:
    void IAttributeStore_Create(IDocument* owner) override;
    void CreateAttributes() override;

private:
    DocumentRef Self();
    // Keeps "Offline" opposite, decides the transfer on going online, and hands the synchronise settings to
    // the chains.
    void mIAttributeStore_DataChanged(const std::string& name, const std::shared_ptr<CAttribute>& attribute);
    void GoOnline();
    bool Flag(const char* name);
    bool EveryChainOnline() const;
    bool StillOnline();
    void ToEveryChain(const std::string& name, const vb::Variant& value);
    // Scans the transports of the project's chains without creating anything and runs the chosen transfer.
    bool ScanThenSynchronize(const std::shared_ptr<IDevice>& device);
    bool ScanChainsThenSynchronize(const std::shared_ptr<IDevice>& device);
    // Autoscan's work, with Scanning() set.
    bool ScanTransports(const DocumentRef& transport);
    void Status(const std::string& text);
    // Waits while busy() holds and the chain's transfer moves. False when it stood still past the limit;
    // the user is then told as of a device that stopped answering, and the transfer ends as their Abort ends
    // it.
    bool WaitOnChain(CDeviceChain& chain, const std::function<bool()>& busy);
    // The compare results, with the caches of every chain that reported in this transfer, in a window of
    // their own.
    void OpenCompareResults();
    // What the project's file does not keep (a device's firmware version, the switches the program sets
    // itself) the project cannot hold after it is opened again: the devices' answers for it are no difference.
    static void ForgetUnkeptCompareValues(IDocument& document);
    // A new transfer over the project's chains begins: the reports of an earlier one are forgotten.
    void ForgetChainReports();
    // Says that the chain's devices did not answer when their ports were set back after its transfer.
    static void TellRestoreUnanswered(const CDeviceChain& chain);

    vb::Event<const std::string&, const vb::Variant&, const std::shared_ptr<CAttribute>&>::Scoped mStoreChanged;
    // The chains that reported the end of their sequence in the transfer under way, in the order they did,
    // and whether one of them did not complete; kept until the last chain has reported.
    std::vector<std::weak_ptr<CDeviceChain>> mReportedChains;
    bool mChainReportIncomplete = false;
    // Over one scan of the project's transports: a transport's scan told the user why it found nothing
    // there; a chain's devices could not be prepared, so the project ends offline.
    bool mScanTold = false;
    bool mScanEndedShort = false;
    bool mScanning = false;
    // Runs one scan of the project's transports with Scanning() set.
    bool WhileScanning(const std::function<bool()>& scan);
    // A device answered on the transport and then no more: the user is told.
    void ReportLostDevice(const std::string& where);
    // The scan before a transfer found no device to transfer with, and nothing has told the user so.
    void ReportNothingTransferred(const std::string& chainName);
};
