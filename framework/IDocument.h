#pragma once
// The document interface and its default behaviour. Every model object of the program is a document in one
// tree: it knows its parent, its children, the views open on it, its template, its factory, a unique key and
// its file name, and changes travel through the tree as notifications (sender, name, value).
//
// A document class derives from IDocument (and from IAttributeStore when it carries attributes), overrides
// what its own behaviour changes, and reacts to notifications in Notify. The document is its own implementer.
//
// A notification sent at a document D reaches, in this order: D's Notify, D's views (unless D is frozen),
// each ancestor's Notify and views up to the root, the factory's DocumentNotify, and then every descendant of
// D depth-first in the order of the children. Siblings are never told. Everything runs synchronously; a
// receiver may notify again (nested) or change the tree while a notification runs.
//
// Documents are held by std::shared_ptr. A parent owns its children; the child's link to its parent, and every
// document's link to its factory, do not keep anything alive. Destroy tears a document down explicitly.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/ViewHandle.h"
#include "platform/runtime/Collection.h"
#include "platform/runtime/Variant.h"

class CDocTemplate;
class CDocViewFactory;
class CRecordFile;
class IAttributeStore;
class IDocument;
class IView;

using DocumentRef = std::shared_ptr<IDocument>;

// CObject is a virtual base: a document is an IDocument and an IAttributeStore in one object, with one identity.
class IDocument : public virtual vb::CObject {
public:
    IDocument();
    ~IDocument() override;
    IDocument(const IDocument&) = delete;
    IDocument& operator=(const IDocument&) = delete;

    std::string ClassName() const override { return "IDocument"; }

    // --- Identity and place in the tree ---
    bool Freeze() const { return mFreeze; }
    // Unfreezing tells the views once, with "Freeze" and Nothing, so each can refresh everything in one go.
    virtual void SetFreeze(bool freeze);
    // Not required to be unique.
    const std::string& InstanceName() const { return mInstanceName; }
    // Sends "InstanceName" when the name changes (case counts).
    virtual void SetInstanceName(const std::string& name);
    const std::string& Key() const { return mKey; }
    std::shared_ptr<CDocTemplate> Template() const { return mTemplate; }
    DocumentRef Parent() const { return mParent.lock(); }
    // Moves the document: the old parent sends "DestroyChild", then the new one "CreateChild". The document
    // itself or one of its descendants as the new parent raises 5 and changes nothing.
    virtual void SetParent(const DocumentRef& parent);
    // A snapshot, in the order the children were attached.
    std::vector<DocumentRef> Children() const { return mChildren.Items(); }
    std::int16_t ChildrenCount() const { return static_cast<std::int16_t>(mChildren.Count()); }
    // The parent's BranchString, "/" and the instance name.
    std::string BranchString() const;
    // An unknown key or position raises.
    DocumentRef Child(const std::string& key) const { return mChildren.Item(key); }
    DocumentRef Child(int position) const { return mChildren.Item(position); }
    std::shared_ptr<CDocViewFactory> DocViewFactory() const { return mFactory.lock(); }
    // The document object itself while it is created; Nothing before Create and after Destroy.
    DocumentRef Implementer() const { return mImplementer.lock(); }
    bool IsCreated() const { return mCreated; }

    // --- Files ---
    const std::string& FileName() const { return mFileName; }
    // Always sends "FileName", also when the name did not change.
    virtual void SetFileName(const std::string& name);
    // The key the document had in the file being read; "" otherwise.
    const std::string& FileKey() const { return mFileKey; }
    void SetFileKey(const std::string& key) { mFileKey = key; }
    bool FileNameSelected() const { return mFileNameSelected; }
    void SetFileNameSelected(bool selected) { mFileNameSelected = selected; }

    // --- Views (at most one per view class) ---
    // Registers the view under its template's class name and makes this document the view's document.
    // Another view of the same class raises 457; the same view again changes nothing.
    virtual void AddView(IView* view);
    // Failures (no such view) are ignored.
    void RemoveView(const std::string& viewClass);
    void RemoveView(int position);
    // Nothing when there is no such view.
    IView* View(const std::string& viewClass) const;
    IView* View(int position) const;
    std::int16_t ViewCount() const { return static_cast<std::int16_t>(mViews.Count()); }
    // A snapshot of the live views in the order they were added.
    std::vector<IView*> Views() const;
    // Drops a view that goes away without Destroy, without calling it.
    void ForgetView(const IView* view);
    // Update of every view, unless frozen.
    virtual void UpdateAllViews(const DocumentRef& sender, const std::string& name, const vb::Variant& value);

    // --- Life cycle ---
    // Only the first call has an effect while the document is created. An empty implementer means the
    // document itself; an empty key a fresh one from the factory.
    virtual void Create(const std::string& instanceName, const std::shared_ptr<CDocTemplate>& docTemplate,
                        const DocumentRef& parent, const std::shared_ptr<CDocViewFactory>& factory,
                        const DocumentRef& implementer = {}, const std::string& key = {});
    // Sends "DestroyDocument", destroys the children through the factory, leaves the parent, destroys the views
    // and leaves the factory. A destroyed document can be created again.
    virtual void Destroy();
    virtual void CreateChild(const DocumentRef& child);
    virtual void DestroyChild(const DocumentRef& child);
    // New keys for the document and its subtree, re-registered wherever the documents are held by key.
    virtual void RenewKeys();

    // --- Notifications ---
    virtual void SendNotify(const DocumentRef& sender, const std::string& name, const vb::Variant& value);
    virtual void ParentNotify(const DocumentRef& sender, const std::string& name, const vb::Variant& value);
    virtual void ChildNotify(const DocumentRef& sender, const std::string& name, const vb::Variant& value);
    // The document's own reaction; the base reacts to nothing.
    virtual void Notify(const DocumentRef& sender, const std::string& name, const vb::Variant& value);

    // --- Document files; the factory opens and closes the file, a document reads and writes its own part ---
    // A document class calls the base first, then its attribute store, then writes or reads its own records.
    // Each returns False on an error of its own reading or writing and never raises.
    //
    // Reads the rest of a "DOCUMENT" record whose tag, instance name, class, key and parent key the factory
    // has read: the version and, for "1.0", the file name (sent as "FileName"). Counts one record line.
    virtual bool Load(CRecordFile& file);
    // Writes the "DOCUMENT" record. The file name field holds the name without its folder: a file never
    // tells where it or its neighbours were on the machine that wrote it.
    virtual bool Save(CRecordFile& file);
    // The header of a readable dump.
    virtual bool Dump(CRecordFile& file);
    // Reads past the version and file name of a compared file's "DOCUMENT" record.
    virtual bool Compare(CRecordFile& file);

    // --- Comparison and copying; the document classes add their attributes and records ---
    // Resets the compare values of the whole subtree: each child's ResetCompare.
    virtual void ResetCompare();
    // True when the source exists and has this document's template; the base copies nothing.
    virtual bool Copy(const DocumentRef& source, std::int32_t flags);

    // The document taken as its attribute store: the document itself when it derives from IAttributeStore,
    // else nullptr. Views and the file code reach attributes only through this.
    virtual IAttributeStore* AttributeStore();

private:
    DocumentRef Self() const;
    DocumentRef Me() const;
    bool IsAncestorOrSelf(const IDocument* document) const;
    void NotifySelf(const DocumentRef& sender, const std::string& name, const vb::Variant& value);
    void NotifyParent(const DocumentRef& sender, const std::string& name, const vb::Variant& value);
    void NotifyChildren(const DocumentRef& sender, const std::string& name, const vb::Variant& value);
    void TakeView(int position);
    void DestroyViews();

    std::string mInstanceName;
    std::shared_ptr<CDocTemplate> mTemplate;
    std::weak_ptr<IDocument> mImplementer;
    std::weak_ptr<IDocument> mParent;
    vb::Collection<DocumentRef> mChildren;
    vb::Collection<ViewHandle> mViews;
    std::weak_ptr<CDocViewFactory> mFactory;
    bool mCreated = false;
    bool mDestroying = false;
    std::string mKey;
    bool mFreeze = false;
    std::string mFileName;
    bool mFileNameSelected = false;
    std::string mFileKey;
};
