#pragma once
// The frame every device document of a model stands on, the six-model line (CDQ57xxDocument) and the two
// older models (COlderModelDocument) alike: at once a document of the tree, a device of its chain and an
// attribute store. It holds what all of them do the same way: the order in which the three bases are made
// and torn down, the reactions to the chain's notifications, the reset with data transmission blocked,
// receiving, going online and synchronising, copying and the document-file records. A family adds its own
// steps through the hooks below and reacts to its attributes in HandleDataChange.
//
// Creation: document base -> the family's engine (CreateEngine) -> store (the model's attributes, its
// defaults with transmission blocked) -> device base.
// Destruction: BeforeTeardown -> the chain's "Device" + address + "Found" -> store -> DestroyBases.
//
// Every value change of the store comes back through DataChanged to HandleDataChange, unless the family
// takes it first (TakesChange).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "comm/IDevice.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "platform/runtime/Event.h"

class CAttribute;

class CModelDocumentFrame : public IDocument, public IAttributeStore, public IDevice {
public:
    ~CModelDocumentFrame() override;

    std::string ClassName() const override { return std::string(mClassName); }

    // The device's own SetDeviceValue, which also notices "Version".
    using IDevice::SetDeviceValue;

    // --- IDocument ---
    void Create(const std::string& instanceName, const std::shared_ptr<CDocTemplate>& docTemplate,
                const DocumentRef& parent, const std::shared_ptr<CDocViewFactory>& factory,
                const DocumentRef& implementer = {}, const std::string& key = {}) override;
    void Destroy() override;
    void Notify(const DocumentRef& sender, const std::string& name, const vb::Variant& value) override;
    // "DOCUMENT", "ATTRIBUTE_STORE" with its records, "DEVICE"; each step only after the one before it
    // succeeded; any error makes the result False.
    bool Load(CRecordFile& file) override;
    bool Save(CRecordFile& file) override;
    bool Compare(CRecordFile& file) override;
    // An empty line and "<model> v(1.0)", then the document and the store, and the device record where the
    // model prints one; errors reach the caller.
    bool Dump(CRecordFile& file) override;
    void ResetCompare() override;
    // A document of the same template (or one the family accepts): the store's settings as control values,
    // so an online device receives them; False and nothing copied for any other source.
    bool Copy(const DocumentRef& source, std::int32_t mask) override;

    // --- IAttributeStore ---
    // The defaults of the table and then the model's own, with data transmission blocked: a reset sends
    // nothing.
    void ResetAttributes() override;

    // --- IDevice ---
    // Lines of this device's address only: the base's acknowledgement and queue, then the model's parser.
    bool Receive(const std::string& address, const std::string& reply, const std::string& extra) override;
    std::string FriendlyName() override { return std::string(mModelName); }
    // The models run only the transfers, which the base routes by name.
    bool HandleCommandSequence(const std::string&, const std::string&, const std::string&, const std::string&,
                               std::int32_t&, bool, bool) override {
        return false;
    }
    // The project's synchronise for this device: the direction carried out, or "Cancel".
    vb::Variant Synchronize(const vb::Variant& direction) override;

protected:
    // The names are the model's: its class, its model name in dumps and messages, and the instance-name
    // prefix its address is appended to.
    CModelDocumentFrame(std::string_view className, std::string_view modelName, std::string_view instanceNamePrefix);

    // Data transmission blocked for a scope, released on every way out.
    class TransmitBlock {
    public:
        explicit TransmitBlock(IDevice& device) : mDevice(device) { mDevice.SetBlockDataTransmit(true); }
        ~TransmitBlock() { mDevice.SetBlockDataTransmit(false); }
        TransmitBlock(const TransmitBlock&) = delete;
        TransmitBlock& operator=(const TransmitBlock&) = delete;

    private:
        IDevice& mDevice;
    };

    // Makes the data source, binds its change events, adds the model's attributes and resets them.
    void IAttributeStore_Create(IDocument* owner) override;

    DocumentRef Self() { return std::dynamic_pointer_cast<IDocument>(shared_from_this()); }
    // Runs one step; a failure is logged under the class and the procedure, and the caller goes on.
    void Step(const char* procedure, const std::function<void()>& step);

    // The flag a value holds: Null and Empty are False.
    static bool FlagValue(const vb::Variant& value);
    // The reaction to "Online": online with the chain, the device synchronises as "Synchronize" and its
    // direction say (a forced online only clears "ForceOnline"); a chain that is offline takes the device
    // offline again; offline clears "Synchronize". The tree hears of it, and "Offline" follows.
    void OnlineChanged(const vb::Variant& value);

    // --- What a family adds ---
    // Between the document base and the store.
    virtual void CreateEngine() {}
    // Before anything of the teardown.
    virtual void BeforeTeardown() {}
    // After the store: the document base, then the device base.
    virtual void DestroyBases();
    // Inside the reset's transmission block, after the table's defaults.
    virtual void ResetModelDefaults() {}
    // A notification the frame has no reaction to.
    virtual void NotifyOther(const DocumentRef&, const std::string&, const vb::Variant&) {}
    virtual void BeforeDataChange(const std::string&, const vb::Variant&) {}
    // True for a change that needs no reaction of HandleDataChange.
    virtual bool TakesChange(const std::string&, const vb::Variant&, const std::shared_ptr<CAttribute>&) {
        return false;
    }
    // Load: after the store's records were read, and after every step whatever its result.
    virtual void StoreLoaded() {}
    virtual void Loaded() {}
    virtual bool DumpsDeviceRecord() const { return true; }
    // A source of another template that Copy takes all the same.
    virtual bool AcceptsCopyOf(const DocumentRef&) const { return false; }
    // How the online reaction reads the chain's "Online", "ForceOnline" and "Synchronize" in its steps.
    virtual bool StepFlag(const vb::Variant& value) const { return FlagValue(value); }

private:
    // The steps of a file operation; an error is logged under the procedure and makes the result False.
    bool FileSteps(const char* procedure, const std::function<bool()>& steps);
    void StoreDataChanged(const std::string& name, const vb::Variant& value,
                          const std::shared_ptr<CAttribute>& attribute);

    std::string_view mClassName;
    std::string_view mModelName;
    std::string_view mInstanceNamePrefix;
    vb::Event<const std::string&, const vb::Variant&, const std::shared_ptr<CAttribute>&>::Scoped mBeforeDataChanged;
    vb::Event<const std::string&, const vb::Variant&, const std::shared_ptr<CAttribute>&>::Scoped mDataChanged;
};
