#pragma once
// The frame of the chain-level accessory documents of the expansion bus (CDQ57xxQuiblet, CDQ57xxBusAutoMixer):
// documents under a device chain beside its device documents, with no address, no protocol and no transport.
// Each holds an attribute table of its own and links part of it, attribute by attribute, to attributes of the
// chain's DQ57xx device documents, so one view edits settings of all of them.
//
// The frame holds what both share: creation and teardown, the file behaviour (an accessory is never kept in a
// file: Save writes nothing, Compare reads nothing and says False), the dump header, the factory events and
// the linking routine. A class adds its table, what it does with the factory events and notifications, and
// its data-change handling.
//
// Creation: document base -> store (table, defaults, the chain's existing devices bound) -> factory events on.
// Destruction: factory events off -> store -> document base.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "platform/runtime/Event.h"

class CAttribute;
class CDocViewFactory;

class CAccessoryDocument : public IDocument, public IAttributeStore {
public:
    // The linked-attribute flag: only attributes added with it can follow a device attribute.
    static constexpr std::int32_t kLinked = 0x800000;

    ~CAccessoryDocument() override;

    // --- IDocument ---
    void Create(const std::string& instanceName, const std::shared_ptr<CDocTemplate>& docTemplate,
                const DocumentRef& parent, const std::shared_ptr<CDocViewFactory>& factory,
                const DocumentRef& implementer = {}, const std::string& key = {}) override;
    void Destroy() override;
    // The document record alone; any error makes it False.
    bool Load(CRecordFile& file) override;
    // Nothing is written: a loaded chain gets its bus automixer back from the chain, an IR remote not.
    bool Save(CRecordFile& file) override { (void)file; return true; }
    // An empty line, the dump tag and " v(1.0)", then the document header; no attribute lines.
    bool Dump(CRecordFile& file) override;
    bool Compare(CRecordFile& file) override { (void)file; return false; }
    void ResetCompare() override;
    bool Copy(const DocumentRef& source, std::int32_t flags) override { return IDocument::Copy(source, flags); }

    // --- IAttributeStore ---
    // Table defaults, then every DQ57xx document of the factory offered to the creation handler (which
    // binds those of this chain).
    void ResetAttributes() override;

    // Numerical address of the device last handled by an "Address" notification.
    std::int16_t Address() const { return mAddress; }
    void SetAddress(std::int16_t address) { mAddress = address; }

protected:
    explicit CAccessoryDocument(std::string_view className);

    // "DQ57XXIR" or "DQ57XXBUSAUTOMIXER".
    virtual std::string DumpTag() const = 0;
    virtual void mDocViewFactory_DocumentCreated(const DocumentRef& document) = 0;
    virtual void mDocViewFactory_DocumentDestroyed(const DocumentRef& document) = 0;
    virtual void mIAttributeStore_DataChanged(const std::string& name, const vb::Variant& value,
                                              const std::shared_ptr<CAttribute>& attribute) = 0;

    void IAttributeStore_Create(IDocument* owner) override;

    // Links the local attribute to the remote one of the store, or unlinks it when the remote name is empty.
    // A local name the table lacks changes nothing; a remote name the store lacks unlinks.
    void LinkAttribute(const std::string& localName, const std::string& remoteName, IAttributeStore* remoteStore);

    // Whether the document is of the DQ57xx line and stands in this accessory's chain.
    bool IsDeviceOfThisChain(const DocumentRef& document) const;
    static bool IsDQ57xx(const DocumentRef& document);
    // The device's "NumericalAddress" as a whole number; -1 when it holds none.
    static std::int16_t NumericalAddressOf(const DocumentRef& document);
    // The number of the address an "Address" notification carries, else the device's "NumericalAddress".
    static std::int16_t NotifiedAddress(const DocumentRef& document, const vb::Variant& address);
    // The live document of that key, or none.
    DocumentRef LiveDocument(const std::string& key) const;
    DocumentRef Self() { return std::dynamic_pointer_cast<IDocument>(shared_from_this()); }
    bool Flag(std::string_view key) { return AsFlag(GetValue(key)); }
    static bool AsFlag(const vb::Variant& value);

private:
    std::string mClassName;
    std::int16_t mAddress = 0;
    std::weak_ptr<CDocViewFactory> mDocViewFactory;
    vb::Event<const DocumentRef&>::Scoped mFactoryCreated;
    vb::Event<const DocumentRef&>::Scoped mFactoryDestroyed;
    vb::Event<const std::string&, const vb::Variant&, const std::shared_ptr<CAttribute>&>::Scoped mDataChanged;
};
