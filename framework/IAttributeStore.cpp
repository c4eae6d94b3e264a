/*
 * Gives a document its attributes by passing calls on to a CDataSource, which
 * IAttributeStore_Create makes and IAttributeStore_Destroy lets go. Outside that span the value
 * calls do nothing or return an empty value, while Add raises an error and loading, saving and
 * comparing log one and fail. The store's update events are handed on as BeforeDataChanged and
 * DataChanged. Values from a device take a path of their own that raises mBlockCount while they
 * are set. A macro file runs through choice, parameters and placeholders before it is applied to
 * this store.
 */
#include "framework/IAttributeStore.h"

#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/CRecordFile.h"
#include "framework/CDocViewFactory.h"
#include "framework/ErrorBox.h"
#include "framework/FMacroSelect.h"
#include "framework/IDocument.h"
#include "framework/IFrameworkDevice.h"
#include "framework/IFrameworkHost.h"
#include "framework/MDebug.h"
#include "framework/MacroFile.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/VBError.h"
#include "platform/xml/XmlDocument.h"

namespace {

const char* const kClass = "IAttributeStore";
constexpr int errObjectNotSet = 91;

// The user's choice in the macro dialog, modal over the main window; "" for none.
std::string ChooseMacro(const platform::XmlNode& macros, IFrameworkHost& host) {
    auto* dialog = new FMacroSelect();
    // Unloaded on every way out, also when the show fails.
    struct Unloader {
        FMacroSelect* dialog;
        ~Unloader() { platform::Unload(*dialog); }
    } unloader{dialog};
    dialog->setmacrosnode(macros);
    dialog->SetHost(&host);
    dialog->Show(platform::vbModal, host.DialogOwner());
    // The text is copied into the return value before unloader's destructor runs, so the unload
    // cannot change what the caller gets.
    return dialog->Result();
}

// The block of a device report; also lowered when the report ends in an error.
class DeviceUpdateBlock {
public:
    // A count rather than a flag, so a report inside another one does not end the block early: 0,
    // 1, 2, 1, 0. The counter is held by reference and has to outlive this object.
    explicit DeviceUpdateBlock(std::int16_t& count) : mCount(count) { ++mCount; }
    ~DeviceUpdateBlock() {
        // Keeps the count from going below 0 if it was set back during the report.
        if (mCount > 0) --mCount;
    }
    DeviceUpdateBlock(const DeviceUpdateBlock&) = delete;
    DeviceUpdateBlock& operator=(const DeviceUpdateBlock&) = delete;

private:
    std::int16_t& mCount;
};

} // namespace

IAttributeStore::IAttributeStore() = default;
IAttributeStore::~IAttributeStore() = default;

// For the operations that cannot go on without a store; the others test mStore and return quietly.
CDataSource& IAttributeStore::RequireStore() const {
    if (!mStore) throw vb::VBError(errObjectNotSet, "Object variable or With block variable not set", kClass);
    return *mStore;
}

vb::Variant IAttributeStore::GetValue(std::string_view name) {
    if (!mStore) return {};
    try {
        return mStore->GetValue(name);
    } catch (const vb::VBError& e) {
        // Retry and Ignore come back from the box, and the caller then gets an empty value; Abort
        // does not return.
        ShowErrorMessage(e.Number, e.Description);
        return {};
    }
}

void IAttributeStore::ChangeControlValue(std::string_view name, vb::Variant value) {
    if (mStore) mStore->ChangeControlValue(name, std::move(value));
}

void IAttributeStore::FinalizeControlValue(std::string_view name) {
    if (mStore) mStore->FinalizeControlValue(name);
}

void IAttributeStore::SetControlValue(std::string_view name, vb::Variant value) {
    if (mStore) mStore->SetControlValue(name, std::move(value));
}

void IAttributeStore::SetDeviceValue(std::string_view name, vb::Variant value) {
    if (!mStore) return;
    DeviceUpdateBlock block(mBlockCount);
    // IAttributeStore_Destroy may run inside the call below and empty mStore; this second
    // reference keeps the store alive until the call is over.
    auto store = mStore;  // an owner's reaction may destroy the store meanwhile
    store->SetDeviceValue(name, std::move(value));
}

void IAttributeStore::SetCompareValue(std::string_view name, vb::Variant value) {
    if (mStore) mStore->SetCompareValue(name, std::move(value));
}

void IAttributeStore::ResetValue(std::string_view name) {
    // The default goes in by way of SetDeviceValue, so a reset raises mBlockCount just as a device
    // report does.
    if (mStore) SetDeviceValue(name, mStore->GetDefaultValue(name));
}

IAttributeStore::AttributeRef IAttributeStore::Add(const std::string& name, const vb::Variant& defaultValue,
                                                   std::int32_t flags, const std::string& tag) {
    return RequireStore().AddAttribute(name, defaultValue, flags, tag, 0);
}

bool IAttributeStore::Remove(std::string_view name) {
    if (!mStore) return false;
    try {
        mStore->RemoveAttribute(name);
        // True means that the store raised no error; a VBError from it becomes false and is not
        // logged.
        return true;
    } catch (const vb::VBError&) {
        return false;
    }
}

void IAttributeStore::ResetAttributes() {
    if (mStore) mStore->Init();
}

bool IAttributeStore::LoadMacroFromFile(const std::string& path) {
    platform::XmlDocument document;
    // The limit has to be set before load, which is where it can take effect.
    document.setMaxFileSize(kMacroFileSizeLimit);
    if (!document.load(vb::ToPath(path))) {
        const platform::XmlParseError& error = document.parseError();
        WriteLog(LogApplication, kClass, "LoadMacroFromFile()",
                 "Error: " + std::to_string(error.errorCode) + " - " + error.reason + " (line " +
                     std::to_string(error.line) + ", position " + std::to_string(error.linepos) + ")");
    }
    platform::XmlNode macros = document.selectSingleNode("macros");
    auto factory = mOwner ? mOwner->DocViewFactory() : nullptr;
    IFrameworkHost& host = factory ? factory->Host() : IFrameworkHost::None();

    std::string chosen = ChooseMacro(macros, host);
    // Choosing nothing is no failure, so it returns true and leaves the attributes untouched.
    if (chosen.empty()) return true;
    platform::XmlNode macro = FindMacro(macros, chosen);
    if (!macro) return true;
    // The order matters: the parameters are edited first, then put in for the placeholders, and
    // only then is the macro applied. A macro without a "parameter" child goes straight to
    // ApplyMacro, and one without a "name" child skips the editing.
    if (macro.selectSingleNode("parameter")) {
        if (macro.selectSingleNode("name")) host.EditMacroParameters(macro);
        SubstituteMacroPlaceholders(macro);
    }
    // The cast gives nullptr when the owner is no device or there is no owner.
    ApplyMacro(*this, dynamic_cast<IFrameworkDevice*>(mOwner), macro);
    return true;
}

bool IAttributeStore::Dirty() const { return mStore && mStore->Dirty(); }

std::shared_ptr<CDataSource> IAttributeStore::GetDataMember(const std::string&) const { return mStore; }

void IAttributeStore::mStore_UpdateStarted(const std::string& name, const vb::Variant& oldValue,
                                           const AttributeRef& attribute) {
    if (BeforeDataChanged.Count() > 0) BeforeDataChanged.Raise(name, oldValue, attribute);
}

void IAttributeStore::mStore_UpdateFinished(const std::string& name, const vb::Variant& value,
                                            const AttributeRef& attribute) {
    if (DataChanged.Count() > 0) DataChanged.Raise(name, value, attribute);
}

void IAttributeStore::IAttributeStore_Create(IDocument* owner) {
    // The owner is taken over on each call, but an existing store stays with its attributes and
    // subscriptions, so a second call only changes the owner.
    mOwner = owner;
    if (mStore) return;
    mStore = std::make_shared<CDataSource>();
    CheckObject(mStore);
    // Both subscriptions come before the store's Create, so updates raised in there are already
    // handed on. The lambdas hold this, which is why IAttributeStore_Destroy drops them. The new
    // value that UpdateStarted also carries is left out.
    mStoreUpdateStarted = decltype(mStoreUpdateStarted)(
        mStore->UpdateStarted,
        [this](const std::string& name, const vb::Variant& oldValue, const vb::Variant&,
               const AttributeRef& attribute) { mStore_UpdateStarted(name, oldValue, attribute); });
    mStoreUpdateFinished = decltype(mStoreUpdateFinished)(
        mStore->UpdateFinished, [this](const std::string& name, const vb::Variant& value,
                                       const AttributeRef& attribute) { mStore_UpdateFinished(name, value, attribute); });
    mStore->Create();
}

void IAttributeStore::IAttributeStore_Destroy() {
    if (mStore) {
        // Moving the pointer out empties mStore first, so a listener that calls back during the
        // store's Destroy finds no store and does nothing. The subscriptions are still in place
        // then and end afterwards. A second call skips all this.
        auto store = std::move(mStore);
        store->Destroy();
        mStoreUpdateStarted.Reset();
        mStoreUpdateFinished.Reset();
    }
    mOwner = nullptr;
}

// Reads the tag, the format version, the count and then the records, in the order in which
// IAttributeStore_Save writes them. A wrong tag or version returns false with the fields read so
// far already consumed.
bool IAttributeStore::IAttributeStore_Load(CRecordFile& file, bool loadAll) {
    bool result = false;
    try {
        CDataSource& store = RequireStore();
        if (file.InputTag() != "ATTRIBUTE_STORE") return false;
        if (file.InputText() != "1.0") return false;
        std::int16_t count = vb::CInt(file.InputField());
        // No writer makes a negative count: the records that follow would be read as something else.
        if (count < 0) {
            file.NoteProblem("the attribute section announces " + std::to_string(count) + " attributes");
            return false;
        }
        // A section without attributes is read completely by reading nothing.
        if (count == 0) result = true;
        // The number of the record awaited next, so a complete section leaves it at count + 1.
        int counter = 1;
        while (!file.EndOfFile() && counter <= count) {
            result = store.Load(file, loadAll);
            if (result) ++counter;  // a stray field or a bad record is passed over, not counted
        }
        // With 3 announced and the file ending after 2, counter stands at 3, and the note says 2
        // of the 3.
        if (counter <= count) {
            // The file ended before the section did: the last record read was no proof of a whole section.
            file.NoteProblem("the file ends after " + std::to_string(counter - 1) + " of the " +
                             std::to_string(count) + " attributes its section announces");
            return false;
        }
        // The values now match the file, so the document does not count as changed.
        if (result) store.SetDirty(false);
        return result;
    } catch (const vb::VBError& e) {
        LogError(kClass, "Load()", e.Number, e.Description);
        return result;
    }
}

bool IAttributeStore::IAttributeStore_Save(CRecordFile& file) {
    try {
        CDataSource& store = RequireStore();
        auto attributes = store.Attributes();
        // The count stands ahead of the records and so has to be known before the first is
        // written. It must match what the attributes' Save writes: 5 attributes of which 2 are not
        // Saved announce 3.
        std::int32_t count = 0;
        for (const auto& attribute : attributes)
            if (attribute->Saved()) ++count;
        file.WriteField(vb::Variant("ATTRIBUTE_STORE"), true);
        file.WriteField(vb::Variant("1.0"), true);
        file.WriteField(vb::Variant(count), false);
        // The section announces count records: a record that could not be written makes the save fail, or
        // the reader would take the next document's records for this one's.
        bool written = true;
        // A failure does not stop the loop; the remaining attributes are still asked to write, and
        // the whole save then returns false.
        for (const auto& attribute : attributes)
            if (!attribute->Save(file)) written = false;
        if (!written) return false;
        // Reached only after a complete write, so a failed save does not clear the mark and the
        // changes still count as unsaved.
        store.SetDirty(false);
        return true;
    } catch (const vb::VBError& e) {
        LogError(kClass, "Save()", e.Number, e.Description);
        return false;
    }
}

bool IAttributeStore::IAttributeStore_Dump(CRecordFile&) { return true; }

bool IAttributeStore::IAttributeStore_Compare(CRecordFile& file) {
    bool result = false;
    try {
        CDataSource& store = RequireStore();
        if (file.InputText() != "ATTRIBUTE_STORE") return false;
        if (file.InputText() != "1.0") return false;
        std::int16_t count = vb::CInt(file.InputField());
        result = true;  // a section without attributes compares nothing and is fine
        // The first record that does not compare ends the loop, and the rest of the section stays
        // unread.
        for (int i = 0; i < count && result; ++i) result = store.Compare(file);
        return result;
    } catch (const vb::VBError& e) {
        LogError(kClass, "Compare()", e.Number, e.Description);
        return result;
    }
}

void IAttributeStore::IAttributeStore_ResetCompare() {
    if (mStore) mStore->ResetCompare();
}

// Copies values only, under the same names, and makes no attributes itself. The source needs a
// store; without one nothing is copied and the result is false.
bool IAttributeStore::IAttributeStore_Copy(IAttributeStore* source, std::int32_t mask) {
    if (!source || !source->Store()) return false;
    for (const auto& attribute : source->Store()->Attributes()) {
        std::int32_t flags = attribute->Flags();
        if (flags & CAttribute::kNotCopied) continue;
        // Mask 0 takes all groups; otherwise one shared group bit is enough. With groups A and B,
        // mask A copies an attribute flagged A and B, but not one flagged B alone. kCopyGroupBits
        // keeps other flag bits from counting as a match.
        if (mask != 0 && !(mask & flags & CAttribute::kCopyGroupBits)) continue;
        // Set as a control's value, not a device's, so the copy does not raise mBlockCount here.
        SetControlValue(attribute->Name(), attribute->Value());
    }
    return true;
}
