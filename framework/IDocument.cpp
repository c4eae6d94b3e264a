#include "framework/IDocument.h"

#include "framework/CDocTemplate.h"
#include "framework/CDocViewFactory.h"
#include "framework/CRecordFile.h"
#include "framework/CViewTemplate.h"
#include "framework/DocumentRecords.h"
#include "framework/Global.h"
#include "framework/IAttributeStore.h"
#include "framework/IFrameworkHost.h"
#include "framework/IView.h"
#include "framework/MDebug.h"
#include "framework/ObjectWatch.h"
#include "platform/runtime/VBError.h"

namespace {

// Position of an element by identity, 0 when absent. Keys can change (RenewKeys) or be empty, identity cannot.
template <typename T, typename Same>
int PositionOf(const vb::Collection<T>& list, Same same) {
    auto items = list.Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (same(items[i])) return static_cast<int>(i) + 1;
    }
    return 0;
}

int DocumentPosition(const vb::Collection<DocumentRef>& list, const IDocument* document) {
    return PositionOf(list, [document](const DocumentRef& d) { return d.get() == document; });
}

int ViewPosition(const vb::Collection<ViewHandle>& list, const IView* view) {
    return PositionOf(list, [view](const ViewHandle& h) { return h.Is(view); });
}

// Puts a document back under its new key at the same place.
void Rekey(vb::Collection<DocumentRef>& list, const IDocument* document) {
    int position = DocumentPosition(list, document);
    if (position == 0) return;
    DocumentRef ref = list.Item(position);
    list.Remove(position);
    list.Add(ref, ref->Key(), position <= list.Count() ? position : 0);
}

} // namespace

IDocument::IDocument() { ObjectWatchInit("IDocument"); }

IDocument::~IDocument() { ObjectWatchTerm("IDocument"); }

DocumentRef IDocument::Self() const {
    auto owner = weak_from_this().lock();
    if (!owner) return nullptr;
    return DocumentRef(owner, const_cast<IDocument*>(this));
}

// The sender and the child of the tree's own notifications: the implementer, or the document itself while it
// has none (a document attached before its Create).
DocumentRef IDocument::Me() const {
    if (auto impl = Implementer()) return impl;
    return Self();
}

void IDocument::SetFreeze(bool freeze) {
    if (freeze == mFreeze) return;
    mFreeze = freeze;
    if (!freeze) UpdateAllViews(Implementer(), "Freeze", vb::Variant(vb::ObjectRef()));
}

void IDocument::SetInstanceName(const std::string& name) {
    if (name == mInstanceName) return;
    mInstanceName = name;
    SendNotify(Implementer(), "InstanceName", name);
}

std::string IDocument::BranchString() const {
    if (auto parent = Parent()) return parent->BranchString() + "/" + mInstanceName;
    return mInstanceName;
}

bool IDocument::IsAncestorOrSelf(const IDocument* document) const {
    for (auto d = Self(); d; d = d->Parent()) {
        if (d.get() == document) return true;
    }
    return false;
}

void IDocument::SetParent(const DocumentRef& parent) {
    auto current = Parent();
    if (current == parent) return;
    // A document under itself would make the tree a loop that every notification runs round for ever.
    if (parent && parent->IsAncestorOrSelf(this)) vb::Raise(vb::errInvalidCall, "IDocument.Parent");
    auto keepAlive = Self();
    auto me = Me();
    if (current) current->DestroyChild(me);
    mParent = parent;
    if (parent) {
        try {
            parent->CreateChild(me);
        } catch (...) {
            mParent.reset();
            throw;
        }
    }
}

void IDocument::SetFileName(const std::string& name) {
    mFileName = name;
    SendNotify(Implementer(), "FileName", name);
}

void IDocument::AddView(IView* view) {
    if (!view) return;
    if (ViewPosition(mViews, view) != 0) return;
    auto viewTemplate = view->Template();
    mViews.Add(ViewHandle(view), viewTemplate ? viewTemplate->ClassName() : std::string());
    view->SetDocument(Me());
}

void IDocument::TakeView(int position) {
    IView* view = mViews.Item(position).Get();
    mViews.Remove(position);
    if (view) view->SetDocument(nullptr);
}

void IDocument::RemoveView(const std::string& viewClass) {
    int position = mViews.IndexOf(viewClass);
    if (position != 0) TakeView(position);
}

void IDocument::RemoveView(int position) {
    if (position >= 1 && position <= mViews.Count()) TakeView(position);
}

IView* IDocument::View(const std::string& viewClass) const {
    if (!mViews.Contains(viewClass)) return nullptr;
    return mViews.Item(viewClass).Get();
}

IView* IDocument::View(int position) const {
    if (position < 1 || position > mViews.Count()) return nullptr;
    return mViews.Item(position).Get();
}

std::vector<IView*> IDocument::Views() const {
    std::vector<IView*> out;
    for (const auto& handle : mViews.Items()) {
        if (auto view = handle.Get()) out.push_back(view);
    }
    return out;
}

void IDocument::ForgetView(const IView* view) {
    int position = ViewPosition(mViews, view);
    if (position != 0) mViews.Remove(position);
}

void IDocument::UpdateAllViews(const DocumentRef& sender, const std::string& name, const vb::Variant& value) {
    if (mFreeze) return;
    auto keepAlive = Self();
    mViews.ForEach([&](ViewHandle& handle) {
        if (auto view = handle.Get()) view->Update(sender, name, value);
    });
}

void IDocument::Create(const std::string& instanceName, const std::shared_ptr<CDocTemplate>& docTemplate,
                       const DocumentRef& parent, const std::shared_ptr<CDocViewFactory>& factory,
                       const DocumentRef& implementer, const std::string& key) {
    if (mCreated) return;
    auto keepAlive = Self();
    mImplementer = implementer ? implementer : Self();
    mInstanceName = instanceName;
    mTemplate = docTemplate;
    mFactory = factory;
    if (factory) {
        mKey = key.empty() ? factory->DocumentKey() : key;
        mFileName = docTemplate ? factory->UniqueFileName(docTemplate->FileNameBase(), docTemplate->FileNameExt())
                                : std::string();
        mFileNameSelected = false;
    }
    SetParent(parent);
    mCreated = true;
    auto me = Implementer();
    SendNotify(me, "CreateDocument", me);
}

void IDocument::DestroyViews() {
    while (mViews.Count() > 0) {
        const ViewHandle first = mViews.Item(1);
        if (auto view = first.Get()) view->Destroy();
        // A view that did not take itself out, or is gone already, must not keep the loop going.
        if (mViews.Count() > 0 && mViews.Item(1).Is(first.Raw())) TakeView(1);
    }
}

void IDocument::Destroy() {
    if (!mCreated || mDestroying) return;
    // A handler of "DestroyDocument" that destroys the document again must not start a second teardown.
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(mDestroying);
    auto keepAlive = Self();
    auto me = Implementer();
    SendNotify(me, "DestroyDocument", me);

    auto factory = DocViewFactory();
    // Each child leaves the list while it is destroyed; handlers may add or remove children meanwhile.
    while (mChildren.Count() > 0) {
        DocumentRef child = mChildren.Item(1);
        if (factory) factory->DestroyDocument(child);
        else child->Destroy();
        if (mChildren.Count() > 0 && mChildren.Item(1) == child) {
            // Never created, so its Destroy did nothing: it still has to go.
            child->SetParent(nullptr);
            if (mChildren.Count() > 0 && mChildren.Item(1) == child) mChildren.Remove(1);
        }
    }
    SetParent(nullptr);
    DestroyViews();
    mTemplate.reset();
    mImplementer.reset();
    if (factory) {
        auto& documents = factory->Documents();
        int position = DocumentPosition(documents, this);
        if (position != 0) documents.Remove(position);
    }
    mCreated = false;
}

void IDocument::CreateChild(const DocumentRef& child) {
    if (!child) return;
    mChildren.Add(child, child->Key());
    SendNotify(Me(), "CreateChild", child);
}

void IDocument::DestroyChild(const DocumentRef& child) {
    if (!child) return;
    auto keepAlive = Self();
    SendNotify(Me(), "DestroyChild", child);
    int position = DocumentPosition(mChildren, child.get());
    if (position != 0) mChildren.Remove(position);
}

void IDocument::RenewKeys() {
    mKey = NewKey();
    if (auto parent = Parent()) Rekey(parent->mChildren, this);
    if (auto factory = DocViewFactory()) Rekey(factory->Documents(), this);
    for (const auto& child : mChildren.Items()) child->RenewKeys();
}

void IDocument::NotifySelf(const DocumentRef& sender, const std::string& name, const vb::Variant& value) {
    if (auto impl = Implementer()) impl->Notify(sender, name, value);
}

void IDocument::NotifyParent(const DocumentRef& sender, const std::string& name, const vb::Variant& value) {
    if (auto parent = Parent()) {
        parent->ChildNotify(sender, name, value);
    } else if (auto factory = DocViewFactory()) {
        factory->RootNotify(sender, name, value);
    }
}

void IDocument::NotifyChildren(const DocumentRef& sender, const std::string& name, const vb::Variant& value) {
    mChildren.ForEach([&](DocumentRef& child) { child->ParentNotify(sender, name, value); });
}

void IDocument::SendNotify(const DocumentRef& sender, const std::string& name, const vb::Variant& value) {
    auto keepAlive = Self();
    NotifySelf(sender, name, value);
    UpdateAllViews(sender, name, value);
    NotifyParent(sender, name, value);
    NotifyChildren(sender, name, value);
}

void IDocument::ChildNotify(const DocumentRef& sender, const std::string& name, const vb::Variant& value) {
    auto keepAlive = Self();
    NotifySelf(sender, name, value);
    UpdateAllViews(sender, name, value);
    NotifyParent(sender, name, value);
}

void IDocument::ParentNotify(const DocumentRef& sender, const std::string& name, const vb::Variant& value) {
    auto keepAlive = Self();
    NotifySelf(sender, name, value);
    UpdateAllViews(sender, name, value);
    NotifyChildren(sender, name, value);
}

void IDocument::Notify(const DocumentRef&, const std::string&, const vb::Variant&) {}

void IDocument::ResetCompare() {
    for (const auto& child : mChildren.Items()) {
        if (auto impl = child->Implementer()) impl->ResetCompare();
    }
}

IAttributeStore* IDocument::AttributeStore() { return dynamic_cast<IAttributeStore*>(this); }

bool IDocument::Copy(const DocumentRef& source, std::int32_t) {
    return source && source->Template() && source->Template() == mTemplate;
}

// --- Document files ---

namespace {

const char* const kDocumentVersion = "1.0";

} // namespace

bool IDocument::Load(CRecordFile& file) {
    try {
        if (file.InputText() == kDocumentVersion) SetFileName(InputRecordText(file));
        if (auto factory = DocViewFactory()) factory->Host().IncrementLineCount();
        mFileNameSelected = true;
        return true;
    } catch (const vb::VBError& e) {
        LogError("IDocument", "Load()", e.Number, e.Description);
        return false;
    }
}

bool IDocument::Save(CRecordFile& file) {
    try {
        auto parent = Parent();
        WriteRecordText(file, "DOCUMENT", true);
        WriteRecordText(file, mInstanceName, true);
        WriteRecordText(file, mTemplate ? mTemplate->ClassName() : std::string(), true);
        WriteRecordText(file, mKey, true);
        WriteRecordText(file, parent ? parent->Key() : std::string(), true);
        WriteRecordText(file, kDocumentVersion, true);
        WriteRecordText(file, StoredFileName(mFileName), false);
        mFileNameSelected = true;
        return true;
    } catch (const vb::VBError& e) {
        LogError("IDocument", "Save()", e.Number, e.Description);
        return false;
    }
}

bool IDocument::Dump(CRecordFile& file) {
    try {
        auto parent = Parent();
        file.PrintLine(std::string("DOCUMENT v(") + kDocumentVersion + ")");
        file.PrintLine("   Instance Name: " + mInstanceName);
        file.PrintLine("   Template Class: " + (mTemplate ? mTemplate->ClassName() : std::string()));
        file.PrintLine("   Key: " + mKey);
        file.PrintLine("   Parent Key: " + (parent ? parent->Key() : std::string("Root")));
        file.PrintLine("\"   FileName: " + mFileName + "\"");
        return true;
    } catch (const vb::VBError& e) {
        LogError("IDocument", "Dump()", e.Number, e.Description);
        return false;
    }
}

bool IDocument::Compare(CRecordFile& file) {
    try {
        if (file.InputText() == kDocumentVersion) file.InputText();
        return true;
    } catch (const vb::VBError& e) {
        LogError("IDocument", "Compare()", e.Number, e.Description);
        return false;
    }
}
