#pragma once
// The one factory of the program: it keeps the registered templates, every live document under its key and
// every open view under its instance name, creates documents and views by class name, and is where every
// notification that climbs the tree ends (DocumentNotify).
//
// Classes become creatable by registering a creator under their class name (exact, case-sensitive); a
// template may exist for a class that has none, and creating such a document or view gives Nothing.
// The application owns the factory through a std::shared_ptr; documents and views refer to it weakly.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/IDocument.h"
#include "framework/ViewHandle.h"
#include "platform/runtime/Collection.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Variant.h"

class CDocTemplate;
class CViewTemplate;
class IView;

class CDocViewFactory : public vb::CObject {
public:
    using DocumentCreator = std::function<DocumentRef()>;
    // A new view, or nullptr. Views are toolkit objects: the factory never deletes a view it handed out.
    using ViewCreator = std::function<IView*()>;

    CDocViewFactory();
    ~CDocViewFactory() override;
    CDocViewFactory(const CDocViewFactory&) = delete;
    CDocViewFactory& operator=(const CDocViewFactory&) = delete;

    std::string ClassName() const override { return "CDocViewFactory"; }

    // --- Creatable classes; a class name registered twice raises 457 ---
    void RegisterDocumentClass(const std::string& className, DocumentCreator creator);
    void RegisterViewClass(const std::string& className, ViewCreator creator);
    template <typename T>
    void RegisterDocumentClass(const std::string& className) {
        RegisterDocumentClass(className, [] { return DocumentRef(std::make_shared<T>()); });
    }
    template <typename T>
    void RegisterViewClass(const std::string& className) {
        RegisterViewClass(className, []() -> IView* { return new T(); });
    }

    // --- Lists ---
    vb::Collection<std::shared_ptr<CDocTemplate>>& DocumentTemplates() { return mDocumentTemplates; }
    vb::Collection<std::shared_ptr<CViewTemplate>>& ViewTemplates() { return mViewTemplates; }
    // Every live document made by the factory, in order of creation, keyed by Key.
    vb::Collection<DocumentRef>& Documents() { return mDocuments; }
    // A snapshot of the open views made by the factory.
    std::vector<IView*> Views() const;
    int ViewCount() const { return mViews.Count(); }

    // A fresh unique key on every call.
    std::string DocumentKey() const;
    DocumentRef Root() const { return mRoot; }

    // --- Document templates ---
    // A class registered already raises 457.
    std::shared_ptr<CDocTemplate> AddDocumentTemplate(const std::string& displayName, const std::string& className);
    // An unknown class raises 5. Its view templates stay registered.
    bool RemoveDocumentTemplate(const std::string& className);

    // --- Documents ---
    // Never fails: Nothing for an unknown class, a class without creator or an error on the way. An empty
    // instance name becomes the template's display name and the first free number, handed back.
    // The key of a registered document returns that document and nothing else happens.
    DocumentRef CreateDocument(std::string& instanceName, const std::string& className,
                               const DocumentRef& parent = {}, const std::string& key = {});
    DocumentRef CreateDocument(const std::string& instanceName, const std::string& className,
                               const DocumentRef& parent = {}, const std::string& key = {});
    // False for Nothing.
    bool DestroyDocument(const DocumentRef& document);
    // Moves a document and raises DocumentMoved; nothing when the parent is the current one.
    void SetDocumentParent(const DocumentRef& document, const DocumentRef& parent);
    // base1, base2, ...: the first that no document has as its exact instance name.
    std::string UniqueDocumentName(const std::string& base) const;
    // base1.ext, base2.ext, ...: the first that no document has as its exact file name.
    std::string UniqueFileName(const std::string& base, const std::string& extension) const;

    // --- View templates ---
    // An unregistered document class raises 5, a registered view template 457.
    std::shared_ptr<CViewTemplate> AddViewTemplate(const std::string& viewClass, const std::string& displayName,
                                                   const std::string& documentClass, bool show);
    // An unknown view template raises 5.
    bool RemoveViewTemplate(const std::string& viewClass, const std::string& documentClass);
    // By 1-based position or by exact key (document class "_" view class); none otherwise. Never fails.
    std::shared_ptr<CViewTemplate> FindViewTemplate(int position) const;
    std::shared_ptr<CViewTemplate> FindViewTemplate(const std::string& key) const;

    // --- Views ---
    // Nothing when the document's class has no such view template or the view class no creator. An exclusive
    // view first closes every open exclusive view of its group, and a window takes the last one's place.
    // An empty document raises 424.
    IView* CreateView(const std::string& viewClass, const DocumentRef& document);
    // False when no such view is open.
    bool DestroyView(const std::string& viewClass, const DocumentRef& document);
    // An empty view class means the document's default view, whose class is handed back.
    // An unknown document key raises 5.
    IView* FindView(std::string& viewClass, const DocumentRef& document) const;
    IView* FindView(const std::string& viewClass, const DocumentRef& document) const;
    IView* FindView(std::string& viewClass, const std::string& documentKey) const;
    IView* FindView(const std::string& viewClass, const std::string& documentKey) const;
    // Finds or creates the view, sends "SwitchView" (document key "_" view class, then "_" mode when there is
    // one) through the document, then shows it with the mode.
    IView* ShowView(std::string& viewClass, const DocumentRef& document, const std::string& mode = {});
    IView* ShowView(const std::string& viewClass, const DocumentRef& document, const std::string& mode = {});
    IView* ShowView(std::string& viewClass, const std::string& documentKey, const std::string& mode = {});
    IView* ShowView(const std::string& viewClass, const std::string& documentKey, const std::string& mode = {});
    // Drops a view that goes away without Destroy, without calling it.
    void ForgetView(const IView* view);

    // Destroys every document.
    void Clean();
    void DebugPrint() const;
    // The end of every notification that climbs to the root.
    void RootNotify(const DocumentRef& sender, const std::string& name, const vb::Variant& value);

    // --- Events, raised synchronously inside the operation ---
    vb::Event<const std::shared_ptr<CDocTemplate>&> DocumentTemplateCreated;
    vb::Event<const std::shared_ptr<CViewTemplate>&> ViewTemplateCreated;
    // After the document is created, registered and, without parent, made the root.
    vb::Event<const DocumentRef&> DocumentCreated;
    vb::Event<IView*> ViewCreated;
    vb::Event<const std::shared_ptr<CDocTemplate>&> DocumentTemplateRemoved;
    vb::Event<const std::shared_ptr<CViewTemplate>&> ViewTemplateRemoved;
    // Before the document's Destroy runs, while the whole document is intact.
    vb::Event<const DocumentRef&> DocumentDestroyed;
    // Before the view's Destroy runs.
    vb::Event<IView*> ViewDestroyed;
    vb::Event<const DocumentRef&> DocumentMoved;
    vb::Event<const DocumentRef&, const std::string&, const vb::Variant&> DocumentNotify;

private:
    std::shared_ptr<CDocViewFactory> Self();
    DocumentRef ResolveDocument(const std::string& documentKey) const;
    void DestroyOpenView(IView* view);
    void Discard(const DocumentRef& document);
    void Discard(IView* view, const DocumentRef& document);

    vb::Collection<std::shared_ptr<CDocTemplate>> mDocumentTemplates;
    vb::Collection<std::shared_ptr<CViewTemplate>> mViewTemplates;
    vb::Collection<DocumentRef> mDocuments;
    vb::Collection<ViewHandle> mViews;
    DocumentRef mRoot;
    std::unordered_map<std::string, DocumentCreator> mDocumentCreators;
    std::unordered_map<std::string, ViewCreator> mViewCreators;
};
