#pragma once
// The frame of the two older models' device documents (CDQ310, CDQ3612): at once a document of the tree, a
// device of its chain and an attribute store. The frame holds what both share: the order in which the parts
// are made and torn down, the reactions to notifications, going online and synchronising, the address and
// its number, and the document-file records. Traits (OlderModelTraits.h) carry what the two differ in; the
// model class derived from the frame is its own codec: attribute table, command, query, reply parser and
// error handler, and the DQ3612 its own transfer of all settings.
//
// Creation: document base -> store (the model's table, its defaults with transmission blocked) -> device base.
// Destruction: the chain's "Device" + address + "Found" -> store -> device base and document base, in the
// model's order.
//
// Every value change of the store comes back through DataChanged to HandleDataChange; what the frame does not
// handle itself goes to the model's SendAttribute, which sends nothing while a device value is applied, so a
// value the device reported is never echoed back.
//
// Lines a document sends never carry a line end or NUL of their own: a text value from a file or a page that
// holds one would split one command into two device lines, so those characters go as blanks.

#include <cstdint>
#include <memory>
#include <string>

#include "comm/IDevice.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "models/OlderModelTraits.h"
#include "platform/runtime/Event.h"

class CAttribute;

template <class Traits>
class COlderModelDocument : public IDocument, public IAttributeStore, public IDevice {
public:
    using ModelTraits = Traits;

    COlderModelDocument();
    ~COlderModelDocument() override;

    std::string ClassName() const override { return std::string(Traits::ClassName); }

    // The device's own SetDeviceValue, which also notices "Version".
    using IDevice::SetDeviceValue;

    // --- IDocument ---
    void Create(const std::string& instanceName, const std::shared_ptr<CDocTemplate>& docTemplate,
                const DocumentRef& parent, const std::shared_ptr<CDocViewFactory>& factory,
                const DocumentRef& implementer = {}, const std::string& key = {}) override;
    void Destroy() override;
    void Notify(const DocumentRef& sender, const std::string& name, const vb::Variant& value) override;
    // "DOCUMENT", "ATTRIBUTE_STORE", "DEVICE"; each step only after the one before it succeeded; any error
    // makes the result False.
    bool Load(CRecordFile& file) override;
    bool Save(CRecordFile& file) override;
    bool Compare(CRecordFile& file) override;
    // An empty line and "<model> v(1.0)", then the document and the store, and the device record where the
    // model prints one.
    bool Dump(CRecordFile& file) override;
    void ResetCompare() override;
    bool Copy(const DocumentRef& source, std::int32_t mask) override;
    // Prints the device's report through the printer the reports registered with the factory; without one
    // nothing prints and the log says so.
    void PrintReport();

    // --- IAttributeStore ---
    // The defaults of the table, with data transmission blocked: a reset sends nothing.
    void ResetAttributes() override;

    // --- IDevice ---
    // Lines of this device's address only: the base's acknowledgement and queue, then the model's parser.
    bool Receive(const std::string& address, const std::string& reply, const std::string& extra) override;
    std::string FriendlyName() override { return std::string(Traits::ModelName); }
    bool HandleDataChange(const std::string& name, const vb::Variant& value) override;
    // The older models run only the two transfers, which the base routes by name.
    bool HandleCommandSequence(const std::string&, const std::string&, const std::string&, const std::string&,
                               std::int32_t&, bool, bool) override {
        return false;
    }
    // The project's synchronise for this device: the direction carried out, or "Cancel".
    vb::Variant Synchronize(const vb::Variant& direction) override;

protected:
    // Makes the data source, binds its change events, adds the model's attributes and resets them.
    void IAttributeStore_Create(IDocument* owner) override;
    // The ten attributes both tables begin with; the model's CreateAttributes calls it first.
    void AddFrameAttributes();

    // Sends through the device base with CR, LF and NUL turned into blanks; False without a parent.
    bool SendToDevice(const std::string& command, const std::string& parameter, bool keep, bool wait);
    // True while the output is diverted into the settings text: commands are then built even offline.
    bool Diverted() const { return DivertOutboundToString(); }
    // Notifies this document's own views (not the tree) with the document as the source.
    void NotifyViews(const std::string& name, const vb::Variant& value);
    DocumentRef Self() { return std::dynamic_pointer_cast<IDocument>(shared_from_this()); }
    // Runs one step; a failure is logged under the class and the procedure, and the caller goes on.
    void Step(const char* procedure, const std::function<void()>& step);

private:
    void OnlineChanged(const vb::Variant& value);
    void AddressChanged(const vb::Variant& address);
    void NumericalAddressChanged(const vb::Variant& value);
    void mIAttributeStore_BeforeDataChanged(const std::string& name, const vb::Variant& oldValue);
    void mIAttributeStore_DataChanged(const std::string& name, const vb::Variant& value,
                                      const std::shared_ptr<CAttribute>& attribute);

    vb::Event<const std::string&, const vb::Variant&, const std::shared_ptr<CAttribute>&>::Scoped mBeforeDataChanged;
    vb::Event<const std::string&, const vb::Variant&, const std::shared_ptr<CAttribute>&>::Scoped mDataChanged;
};
