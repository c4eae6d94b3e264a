#pragma once
// The attribute store of a document: the document's data source, its change events turned into the
// document's own (BeforeDataChanged, DataChanged), the block that keeps values reported by the device from
// being sent back, and the "ATTRIBUTE_STORE" section of document files.
//
// Every document class with attributes derives from IDocument and from this class, calls Create with itself
// as owner, and adds its attributes in its own CreateAttributes. Value paths, end to end:
//   control:  ChangeControlValue while it moves, FinalizeControlValue on release, SetControlValue for a
//             one-step edit -> UpdateStarted/UpdateFinished -> BeforeDataChanged/DataChanged -> the owner
//             hands the change to its device code;
//   device:   SetDeviceValue raises the block (BlockDeviceUpdate) around the change, so the owner's device code
//             sends nothing back; a report that arrives while the control is held waits for the release;
//   compare:  with the data source's CompareFlag set, reports reach the compare values only.
//
// Create, Destroy, Load, Save, Dump, Compare, ResetCompare and Copy are names IDocument has too. A document
// derives from both, so an override of one of them would land on both interfaces: these members are not
// virtual here, and a document changes them by overriding IAttributeStore_<name>. The other members are
// virtual under their own names.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/Event.h"
#include "platform/runtime/Variant.h"

class CAttribute;
class CDataSource;
class CRecordFile;
class IDocument;

class IAttributeStore {
public:
    using AttributeRef = std::shared_ptr<CAttribute>;

    IAttributeStore();
    virtual ~IAttributeStore();
    IAttributeStore(const IAttributeStore&) = delete;
    IAttributeStore& operator=(const IAttributeStore&) = delete;

    // Empty when there is no store or no such attribute; an error on the way is shown and gives Empty.
    virtual vb::Variant GetValue(std::string_view name);
    // Unknown names raise.
    virtual void ChangeControlValue(std::string_view name, vb::Variant value);
    virtual void FinalizeControlValue(std::string_view name);
    // Unknown names are ignored.
    virtual void SetControlValue(std::string_view name, vb::Variant value);
    // A value the device reported, stored with device updates blocked; every error ignored.
    virtual void SetDeviceValue(std::string_view name, vb::Variant value);
    virtual void SetCompareValue(std::string_view name, vb::Variant value);
    // Takes the default as if the device had reported it: the controls follow, nothing is sent.
    virtual void ResetValue(std::string_view name);
    // A duplicate name raises.
    virtual AttributeRef Add(const std::string& name, const vb::Variant& defaultValue, std::int32_t flags,
                             const std::string& tag);
    // False when there is no such attribute.
    virtual bool Remove(std::string_view name);
    // Each owner adds its attributes here.
    virtual void CreateAttributes() {}
    // Every value back to its default directly on the attributes: no events, nothing sent, Dirty untouched.
    virtual void ResetAttributes();
    // Applies a macro of a macro file (".mwm"): the user chooses one (FMacroSelect) and fills in its
    // parameters (the application's dialog), then its attributes are set as control values and, when the
    // owner is a device, its command lines are handled as if the device had sent them. True when it ran to
    // its end, also when nothing was chosen. A file that is missing or not well-formed offers no macro (its
    // parse error is logged with line and position). A macro that lacks a part it needs raises, and what was
    // applied before stays; so does a macro with parameters in a tree without application to ask for them.
    virtual bool LoadMacroFromFile(const std::string& path);

    const std::shared_ptr<CDataSource>& Store() const { return mStore; }
    // True while a value reported by the device is being stored.
    bool BlockDeviceUpdate() const { return mBlockCount > 0; }
    // Unsaved changes of the document: here its own saved attributes; a document whose file also holds other
    // documents' records (a workspace, a project, a chain) counts theirs too, so whoever asks through the
    // store hears about every change the next save would keep.
    virtual bool Dirty() const;
    IDocument* Owner() const { return mOwner; }
    // As the data source of bound controls: the store's data source.
    std::shared_ptr<CDataSource> GetDataMember(const std::string& dataMember) const;

    // Keeps the owner (not owned: the document owns its store) and creates the data source. While a data
    // source exists a second Create changes nothing.
    void Create(IDocument* owner) { IAttributeStore_Create(owner); }
    // Destroys the data source and its attributes and forgets the owner.
    void Destroy() { IAttributeStore_Destroy(); }
    // Reads an "ATTRIBUTE_STORE" section into the values; loadAll also takes attributes that are not saved.
    bool Load(CRecordFile& file, bool loadAll) { return IAttributeStore_Load(file, loadAll); }
    // Writes the section: its record with the number of saved attributes, then their "ATTRIBUTE" records.
    bool Save(CRecordFile& file) { return IAttributeStore_Save(file); }
    // Contributes nothing to a document dump.
    bool Dump(CRecordFile& file) { return IAttributeStore_Dump(file); }
    // Reads an "ATTRIBUTE_STORE" section into the compare values.
    bool Compare(CRecordFile& file) { return IAttributeStore_Compare(file); }
    void ResetCompare() { IAttributeStore_ResetCompare(); }
    // Copies the values of another store through SetControlValue: attributes with kNotCopied are left out, and
    // a mask other than 0 takes only attributes that share one of its bits from 0x80 up.
    bool Copy(IAttributeStore* source, std::int32_t mask) { return IAttributeStore_Copy(source, mask); }

    // name, the value about to be replaced, attribute
    vb::Event<const std::string&, const vb::Variant&, const AttributeRef&> BeforeDataChanged;
    // name, the value now held, attribute
    vb::Event<const std::string&, const vb::Variant&, const AttributeRef&> DataChanged;

protected:
    virtual void IAttributeStore_Create(IDocument* owner);
    virtual void IAttributeStore_Destroy();
    virtual bool IAttributeStore_Load(CRecordFile& file, bool loadAll);
    virtual bool IAttributeStore_Save(CRecordFile& file);
    virtual bool IAttributeStore_Dump(CRecordFile& file);
    virtual bool IAttributeStore_Compare(CRecordFile& file);
    virtual void IAttributeStore_ResetCompare();
    virtual bool IAttributeStore_Copy(IAttributeStore* source, std::int32_t mask);

private:
    void mStore_UpdateStarted(const std::string& name, const vb::Variant& oldValue, const AttributeRef& attribute);
    void mStore_UpdateFinished(const std::string& name, const vb::Variant& value, const AttributeRef& attribute);
    CDataSource& RequireStore() const;

    std::int16_t mBlockCount = 0;
    IDocument* mOwner = nullptr;
    std::shared_ptr<CDataSource> mStore;
    vb::Event<const std::string&, const vb::Variant&, const vb::Variant&, const AttributeRef&>::Scoped
        mStoreUpdateStarted;
    vb::Event<const std::string&, const vb::Variant&, const AttributeRef&>::Scoped mStoreUpdateFinished;
};
