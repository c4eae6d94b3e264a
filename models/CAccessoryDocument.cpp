/*
 * Keeps the attribute table of a chain accessory tied to the device documents around it. Create
 * sets up the document, then the store, whose IAttributeStore_Create connects the data-change
 * handler and fills the table. ResetAttributes restores the defaults and offers the DQ57xx devices
 * that already exist to the creation handler, while devices made later arrive through the factory
 * event. Handlers of derived classes pick devices with the chain test and tie single attributes
 * with LinkAttribute. The address and flag helpers turn missing or unconvertible values into -1 or
 * False instead of raising.
 */
#include "models/CAccessoryDocument.h"

#include "devicefamily/IDQ57xx.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/CDocViewFactory.h"
#include "framework/CRecordFile.h"
#include "framework/ErrorBox.h"
#include "framework/MDebug.h"
#include "framework/ObjectWatch.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"

CAccessoryDocument::CAccessoryDocument(std::string_view className) : mClassName(className) {
    ObjectWatchInit(mClassName);
}

CAccessoryDocument::~CAccessoryDocument() { ObjectWatchTerm(mClassName); }

void CAccessoryDocument::Create(const std::string& instanceName, const std::shared_ptr<CDocTemplate>& docTemplate,
                                const DocumentRef& parent, const std::shared_ptr<CDocViewFactory>& factory,
                                const DocumentRef&, const std::string& key) {
    // A second call changes nothing, so the store and the event handlers are set up once.
    if (IsCreated()) return;
    // The accessory is its own implementer, so the tree calls back its Notify.
    IDocument::Create(instanceName, docTemplate, parent, factory, DocumentRef(), key);
    IAttributeStore::Create(this);
    mDocViewFactory = factory;
    if (factory) {
        // The handlers capture this without owning it, so the subscriptions must be dropped in
        // Destroy while the object still lives.
        mFactoryCreated = vb::Event<const DocumentRef&>::Scoped(
            factory->DocumentCreated, [this](const DocumentRef& d) { mDocViewFactory_DocumentCreated(d); });
        mFactoryDestroyed = vb::Event<const DocumentRef&>::Scoped(
            factory->DocumentDestroyed, [this](const DocumentRef& d) { mDocViewFactory_DocumentDestroyed(d); });
    }
}

void CAccessoryDocument::Destroy() {
    // Holds the object until this method returns, even if a teardown step drops the last other
    // reference to it.
    const auto keepAlive = shared_from_this();
    mFactoryCreated.Reset();
    mFactoryDestroyed.Reset();
    mDocViewFactory.reset();
    mDataChanged.Reset();
    IAttributeStore::Destroy();
    IDocument::Destroy();
}

void CAccessoryDocument::IAttributeStore_Create(IDocument*) {
    IAttributeStore::IAttributeStore_Create(this);
    if (!Store()) return;
    // Connected before the table is filled, so a handler must cope with changes reported while
    // attributes are still being added or reset.
    mDataChanged = decltype(mDataChanged)(
        DataChanged, [this](const std::string& name, const vb::Variant& value,
                            const std::shared_ptr<CAttribute>& attribute) {
            mIAttributeStore_DataChanged(name, value, attribute);
        });
    CreateAttributes();
    ResetAttributes();
}

void CAccessoryDocument::ResetAttributes() {
    // Defaults come first, so that what the binding below brings in is not overwritten by them.
    IAttributeStore::ResetAttributes();
    auto factory = DocViewFactory();
    if (!factory) return;
    // A snapshot: binding touches no list of documents, but a handler further down the line might.
    for (const auto& document : factory->Documents().Items()) {
        // Only the device line is tested here; whether the device stands in this chain is left to
        // the handler.
        if (IsDQ57xx(document)) mDocViewFactory_DocumentCreated(document);
    }
}

bool CAccessoryDocument::Load(CRecordFile& file) {
    try {
        return IDocument::Load(file);
    } catch (const vb::VBError&) {
        // Only a VBError turns into False; an exception of another type passes on to the caller.
        return false;
    }
}

bool CAccessoryDocument::Dump(CRecordFile& file) {
    file.PrintLine("");
    file.PrintLine(DumpTag() + " v(1.0)");
    return IDocument::Dump(file);
}

void CAccessoryDocument::ResetCompare() {
    IAttributeStore::ResetCompare();
    IDocument::ResetCompare();
}

void CAccessoryDocument::LinkAttribute(const std::string& localName, const std::string& remoteName,
                                       IAttributeStore* remoteStore) {
    // Stays null for an empty name, a null store or a store without a table, and SetRemote then
    // gets null: one call both links and unlinks.
    std::shared_ptr<CAttribute> remote;
    if (!remoteName.empty() && remoteStore && remoteStore->Store()) remote = remoteStore->Store()->GetAttribute(remoteName);
    if (!Store()) return;
    if (auto local = Store()->GetAttribute(localName)) local->SetRemote(remote);
}

bool CAccessoryDocument::IsDQ57xx(const DocumentRef& document) {
    return document && dynamic_cast<IDQ57xx*>(document.get()) != nullptr;
}

bool CAccessoryDocument::IsDeviceOfThisChain(const DocumentRef& document) const {
    if (!IsDQ57xx(document)) return false;
    auto parent = Parent();
    // The parent must exist: without that test, an accessory and a device that both lack a parent
    // would count as one chain.
    return parent && document->Parent() == parent;
}

std::int16_t CAccessoryDocument::NumericalAddressOf(const DocumentRef& document) {
    auto* store = document ? document->AttributeStore() : nullptr;
    if (!store) return -1;
    const vb::Variant value = store->GetValue("NumericalAddress");
    if (value.IsEmpty() || value.IsNull()) return -1;
    // CInt raises for text that is no number and for values beyond 16 bits; both end as -1.
    try {
        return vb::CInt(value);
    } catch (const vb::VBError&) {
        return -1;
    }
}

std::int16_t CAccessoryDocument::NotifiedAddress(const DocumentRef& document, const vb::Variant& address) {
    // A device tells its new address before it renumbers its "NumericalAddress": the number is the one
    // the notification carries after the model letter ("F04" is 4).
    const std::string text = vb::CStr(address);
    if (text.size() >= 2) {
        double number = 0;
        // The range is tested before the cast, since converting a double that int cannot hold is
        // undefined. A fraction such as 1.5 differs from its cast, 1, and falls through to the
        // stored address.
        if (vb::TryParseNumber(text.substr(1), number) && number >= -32768 && number <= 32767 &&
            number == static_cast<double>(static_cast<int>(number)))
            return static_cast<std::int16_t>(number);
    }
    return NumericalAddressOf(document);
}

DocumentRef CAccessoryDocument::LiveDocument(const std::string& key) const {
    auto factory = DocViewFactory();
    // Item is asked only for a key the collection is known to hold.
    if (key.empty() || !factory || !factory->Documents().Contains(key)) return nullptr;
    return factory->Documents().Item(key);
}

bool CAccessoryDocument::AsFlag(const vb::Variant& value) {
    if (value.IsEmpty() || value.IsNull()) return false;
    try {
        return vb::CBool(value);
    } catch (const vb::VBError&) {
        return false;
    }
}
