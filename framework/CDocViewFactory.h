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
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/IDocument.h"
#include "framework/ViewHandle.h"
#include "platform/runtime/Collection.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Variant.h"

class CDataSource;
class CDocTemplate;
class CRecordFile;
class CViewTemplate;
class IFrameworkHost;
class IView;

class CDocViewFactory : public vb::CObject {
public:
    // The class name its log lines carry.
    static constexpr const char* kClass = "CDocViewFactory";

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
    // Registers the class, or puts another maker in place of the registered one (a stand-in view).
    void ReplaceViewClass(const std::string& className, ViewCreator creator);
    template <typename T>
    void RegisterDocumentClass(const std::string& className) {
        RegisterDocumentClass(className, [] { return DocumentRef(std::make_shared<T>()); });
    }
    template <typename T>
    void RegisterViewClass(const std::string& className) {
        RegisterViewClass(className, []() -> IView* { return new T(); });
    }

    // --- The report printer: how a document's report reaches the printer. The reports register it, so the
    // documents that print their reports need not link them; without it nothing prints ---
    using ReportPrinter = std::function<void(const DocumentRef&)>;
    void SetReportPrinter(ReportPrinter printer) { mReportPrinter = std::move(printer); }
    // False when no printer is registered.
    bool PrintReport(const DocumentRef& document) const {
        if (!mReportPrinter || !document) return false;
        mReportPrinter(document);
        return true;
    }
    // The same for a document the factory made, found by its key.
    bool PrintReport(const IDocument& document) const;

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
    // The application as the framework's host: the root when it is one, otherwise a host that offers nothing.
    IFrameworkHost& Host() const;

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

    // --- Document files: the factory opens and closes every file, the documents read and write their parts ---
    // A file may hold a document of a class only under a parent of a class allowed for it, so that a file
    // cannot put an application, a communications root, a session or a transport into the tree, nor a
    // document where nothing expects it. The program's own layout (workspace under the application, projects,
    // chains, devices) is built in; AllowInFiles adds a pair.
    void AllowInFiles(const std::string& className, const std::string& parentClass);
    bool AllowedInFiles(const std::string& className, const std::string& parentClass) const;

    // Reads the document tree of a file under the parent, after asking for the file when ask is set (the
    // chosen name comes back in fileName). The first document of the file, or Nothing. A file loads whole or
    // not at all: when it cannot be opened, holds no document, has a record that cannot be read, a class that
    // cannot be made, a document under a parent that is not in it or where its class is not allowed, or
    // anything after its last document, everything made from it is taken out again and LoadProblem says why.
    // Children in files of their own that do not load are left out (LoadProblem stays empty then). Nothing is
    // created on disk. The first document's FileName becomes the file's absolute path.
    DocumentRef LoadDocumentFromFile(std::string& fileName, bool ask, const std::string& filter,
                                     const DocumentRef& parent);
    // Why the last LoadDocumentFromFile or LoadDocument gave Nothing: the file's name, the line and what was
    // wrong ("Hall.mwp, line 12: ..."); "" after one that loaded.
    const std::string& LoadProblem() const { return mLoadProblem; }
    // Saves the tree into the document's file, asking for a name first when it has none yet. The file is
    // replaced only once everything is written: a failure leaves the old file whole. A failure of the
    // factory's own steps (opening, writing to disk) shows "File Error" and asks for another name; a document
    // that fails its own writing gives False without a box. Cancelling the dialog gives True and an empty
    // fileName. Children in files of their own are each saved in turn, past one that fails or is cancelled;
    // the parent's file then lists every child whose file exists (the one just written or the earlier one),
    // and the save gives False with those children in SaveFailures.
    bool SaveDocumentToFile(const DocumentRef& document, std::string& fileName);
    // The children in files of their own that the last SaveDocumentToFile or SaveAsDocumentToFile could not
    // write (cancelled or failed), in tree order; the earlier file of each, where there is one, is untouched.
    const std::vector<DocumentRef>& SaveFailures() const { return mSaveFailures; }
    // The same, always asking for the name; the document takes the new name only once the file is written.
    bool SaveAsDocumentToFile(const DocumentRef& document, std::string& fileName);
    // The readable dump of the whole tree into one file. Errors of the file go to the caller.
    bool DumpDocumentToFile(const DocumentRef& document, const std::string& fileName);
    // Reads the documents of an open file; children in files of their own are looked for in folder (which
    // ends with the separator). The parent is used for the first document and is Nothing afterwards. The same
    // whole-or-nothing rule as LoadDocumentFromFile; LoadProblem then gives the line and what was wrong.
    DocumentRef LoadDocument(CRecordFile& file, const std::string& folder, DocumentRef& parent);
    bool SaveDocument(const DocumentRef& document, CRecordFile& file);
    bool DumpDocument(const DocumentRef& document, CRecordFile& file);

    // --- Comparing a project with a saved project file ---
    // Resets the project's compare values and reads the file into them; the file's absolute path, or "" when
    // no file was chosen or it cannot be read (the compare values are then left as they were).
    std::string CompareDocumentFromFile(std::string& fileName, bool ask, const std::string& filter,
                                        const DocumentRef& project);
    // Hands each "DOCUMENT" record of the file to the live document it stands for: the project itself, the
    // chain with the same session and transport, the device with the same address in that chain. Marks in the
    // chain which device addresses the file holds. Never fails to the caller.
    void CompareDocument(CRecordFile& file, const DocumentRef& project);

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
    ReportPrinter mReportPrinter;
    // How far a save got: nothing written (an old file stays as it was), the user cancelled, written but
    // without some children that live in files of their own, or everything.
    enum class Written { Failed, Cancelled, Incomplete, Complete };
    // The documents made from one file, with the keys they had in it, and why the file was refused (empty
    // while it is not), with the line (0 when no line is to blame).
    struct FileRead {
        std::vector<std::pair<std::string, DocumentRef>> Made;
        std::string Problem;
        std::int32_t Line = 0;
        DocumentRef Find(const std::string& fileKey) const;
        void Refuse(std::int32_t line, const std::string& what);
        // "line n: what", or "what" alone.
        std::string Reason() const;
    };

    std::shared_ptr<CDocViewFactory> Self();
    Written SaveTree(const DocumentRef& document, std::string& fileName, bool saveAs);
    std::string ChooseSaveName(const DocumentRef& document, bool saveAs);
    Written WriteTreeToPath(const DocumentRef& document, const std::string& path);
    static std::vector<std::shared_ptr<CDataSource>> DirtyStoresOfFile(const DocumentRef& document);
    Written WriteTree(const DocumentRef& document, CRecordFile& file);
    bool MayLoad(const std::string& className, const DocumentRef& parent) const;
    void TakeBack(const FileRead& read);
    DocumentRef ReadDocuments(CRecordFile& file, const std::string& folder, DocumentRef& parent,
                              FileRead& read);
    void ReadChildFiles(CRecordFile& file, const std::string& folder, const DocumentRef& document);
    bool CompareDeviceChain(CRecordFile& file, const DocumentRef& project);
    bool CompareDevice(CRecordFile& file);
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
    std::set<std::pair<std::string, std::string>> mFileParents;  // class, parent class
    std::string mLoadProblem;
    std::vector<DocumentRef> mSaveFailures;
    std::weak_ptr<IDocument> mMatchedChain;  // the chain the last "DEVICECHAIN" record of a compared file found
};
