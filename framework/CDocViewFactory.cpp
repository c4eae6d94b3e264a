#include "framework/CDocViewFactory.h"

#include <cmath>
#include <optional>
#include <unordered_set>

#include "framework/CDocTemplate.h"
#include "framework/CViewTemplate.h"
#include "framework/Global.h"
#include "framework/IView.h"
#include "framework/MDebug.h"
#include "framework/ObjectWatch.h"
#include "platform/ui/Form.h"
#include "platform/ui/ObjectLifetime.h"

namespace {


// Numbers from 1 until base + number is free; the set holds the names in use.
std::string FirstFree(const std::unordered_set<std::string>& used, const std::string& base,
                      const std::string& suffix) {
    for (std::int64_t n = 1;; ++n) {
        std::string candidate = base + std::to_string(n) + suffix;
        if (!used.count(candidate)) return candidate;
    }
}

} // namespace

CDocViewFactory::CDocViewFactory() { ObjectWatchInit("CDocViewFactory"); }

CDocViewFactory::~CDocViewFactory() {
    mViewTemplates.Clear();
    mDocumentTemplates.Clear();
    ObjectWatchTerm("CDocViewFactory");
}

std::shared_ptr<CDocViewFactory> CDocViewFactory::Self() {
    auto owner = weak_from_this().lock();
    if (!owner) return nullptr;
    return std::shared_ptr<CDocViewFactory>(owner, this);
}

void CDocViewFactory::RegisterDocumentClass(const std::string& className, DocumentCreator creator) {
    if (mDocumentCreators.count(className)) vb::Raise(vb::errDuplicateKey, "CDocViewFactory.RegisterDocumentClass");
    mDocumentCreators.emplace(className, std::move(creator));
}

void CDocViewFactory::ReplaceViewClass(const std::string& className, ViewCreator creator) {
    mViewCreators[className] = std::move(creator);
}

void CDocViewFactory::RegisterViewClass(const std::string& className, ViewCreator creator) {
    if (mViewCreators.count(className)) vb::Raise(vb::errDuplicateKey, "CDocViewFactory.RegisterViewClass");
    mViewCreators.emplace(className, std::move(creator));
}

std::vector<IView*> CDocViewFactory::Views() const {
    std::vector<IView*> out;
    for (const auto& handle : mViews.Items()) {
        if (auto view = handle.Get()) out.push_back(view);
    }
    return out;
}

std::string CDocViewFactory::DocumentKey() const { return NewKey(); }

std::shared_ptr<CDocTemplate> CDocViewFactory::AddDocumentTemplate(const std::string& displayName,
                                                                   const std::string& className) {
    if (mDocumentTemplates.Contains(className)) vb::Raise(vb::errDuplicateKey, "CDocViewFactory.AddDocumentTemplate");
    auto docTemplate = std::make_shared<CDocTemplate>();
    docTemplate->Create(displayName, className, "", "");
    mDocumentTemplates.Add(docTemplate, className);
    DocumentTemplateCreated.Raise(docTemplate);
    return docTemplate;
}

bool CDocViewFactory::RemoveDocumentTemplate(const std::string& className) {
    auto docTemplate = mDocumentTemplates.Item(className);
    DocumentTemplateRemoved.Raise(docTemplate);
    if (mDocumentTemplates.Contains(className)) mDocumentTemplates.Remove(className);
    return true;
}

DocumentRef CDocViewFactory::CreateDocument(const std::string& instanceName, const std::string& className,
                                            const DocumentRef& parent, const std::string& key) {
    std::string name = instanceName;
    return CreateDocument(name, className, parent, key);
}

DocumentRef CDocViewFactory::CreateDocument(std::string& instanceName, const std::string& className,
                                            const DocumentRef& parent, const std::string& key) {
    if (!key.empty() && mDocuments.Contains(key)) return mDocuments.Item(key);
    if (!mDocumentTemplates.Contains(className)) return nullptr;
    auto docTemplate = mDocumentTemplates.Item(className);
    if (instanceName.empty()) instanceName = UniqueDocumentName(docTemplate->DisplayName());

    auto creator = mDocumentCreators.find(className);
    if (creator == mDocumentCreators.end()) return nullptr;
    DocumentRef document;
    try {
        document = creator->second();
        if (!document) return nullptr;
        document->Create(instanceName, docTemplate, parent, Self(), nullptr, "");
        mDocuments.Add(document, document->Key());
    } catch (const vb::VBError& e) {
        // A half-made document must not stay in the tree looking like a success.
        LogError(kClass, "CreateDocument()", e.Number, e.Description);
        if (document) Discard(document);
        return nullptr;
    }
    if (!parent) mRoot = document;
    try {
        DocumentCreated.Raise(document);
    } catch (const vb::VBError& e) {
        LogError(kClass, "CreateDocument()", e.Number, e.Description);
    }
    return document;
}

void CDocViewFactory::Discard(const DocumentRef& document) {
    try {
        if (document->IsCreated()) document->Destroy();
        else if (document->Parent()) document->SetParent(nullptr);
    } catch (const vb::VBError& e) {
        LogError(kClass, "CreateDocument()", e.Number, e.Description);
    }
    int position = 0;
    auto items = mDocuments.Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i] == document) position = static_cast<int>(i) + 1;
    }
    if (position) mDocuments.Remove(position);
}

bool CDocViewFactory::DestroyDocument(const DocumentRef& document) {
    if (!document) return false;
    // The argument may be a variable that a DocumentDestroyed handler clears; work on our own reference.
    const DocumentRef doomed = document;
    DocumentDestroyed.Raise(doomed);
    doomed->Destroy();
    if (doomed == mRoot) mRoot.reset();
    return true;
}

void CDocViewFactory::SetDocumentParent(const DocumentRef& document, const DocumentRef& parent) {
    if (!document || document->Parent() == parent) return;
    document->SetParent(parent);
    DocumentMoved.Raise(document);
}

std::string CDocViewFactory::UniqueDocumentName(const std::string& base) const {
    std::unordered_set<std::string> used;
    for (const auto& document : mDocuments.Items()) used.insert(document->InstanceName());
    return FirstFree(used, base, "");
}

std::string CDocViewFactory::UniqueFileName(const std::string& base, const std::string& extension) const {
    std::unordered_set<std::string> used;
    for (const auto& document : mDocuments.Items()) used.insert(document->FileName());
    return FirstFree(used, base, "." + extension);
}

std::shared_ptr<CViewTemplate> CDocViewFactory::AddViewTemplate(const std::string& viewClass,
                                                                const std::string& displayName,
                                                                const std::string& documentClass, bool show) {
    auto docTemplate = mDocumentTemplates.Item(documentClass);
    std::string key = docTemplate->ClassName() + "_" + viewClass;
    if (mViewTemplates.Contains(key) || docTemplate->Views().Contains(key)) {
        vb::Raise(vb::errDuplicateKey, "CDocViewFactory.AddViewTemplate");
    }
    auto viewTemplate = std::make_shared<CViewTemplate>();
    viewTemplate->SetKey(key);
    viewTemplate->SetDisplayName(displayName);
    viewTemplate->SetClassName(viewClass);
    viewTemplate->SetShow(show);
    viewTemplate->SetDocument(docTemplate);
    mViewTemplates.Add(viewTemplate, key);
    docTemplate->Views().Add(viewTemplate, key);
    ViewTemplateCreated.Raise(viewTemplate);
    return viewTemplate;
}

bool CDocViewFactory::RemoveViewTemplate(const std::string& viewClass, const std::string& documentClass) {
    std::string key = documentClass + "_" + viewClass;
    auto viewTemplate = mViewTemplates.Item(key);
    ViewTemplateRemoved.Raise(viewTemplate);
    if (auto docTemplate = viewTemplate->Document()) {
        if (docTemplate->Views().Contains(key)) docTemplate->Views().Remove(key);
    }
    if (mViewTemplates.Contains(key)) mViewTemplates.Remove(key);
    return true;
}

std::shared_ptr<CViewTemplate> CDocViewFactory::FindViewTemplate(int position) const {
    if (position < 1 || position > mViewTemplates.Count()) return nullptr;
    return mViewTemplates.Item(position);
}

std::shared_ptr<CViewTemplate> CDocViewFactory::FindViewTemplate(const std::string& key) const {
    for (const auto& viewTemplate : mViewTemplates.Items()) {
        if (viewTemplate->Key() == key) return viewTemplate;
    }
    return nullptr;
}

IView* CDocViewFactory::CreateView(const std::string& viewClass, const DocumentRef& document) {
    if (!document) vb::Raise(vb::errObjectRequired, "CDocViewFactory.CreateView");
    auto docTemplate = document->Template();
    if (!docTemplate) return nullptr;
    auto viewTemplate = FindViewTemplate(docTemplate->ClassName() + "_" + viewClass);
    if (!viewTemplate) return nullptr;

    // Top and left in twips of the last exclusive window closed here.
    std::optional<std::pair<double, double>> place;
    if (viewTemplate->Exclusive()) {
        // A receiver of ViewDestroyed may close further views; those are not visited again.
        mViews.ForEach([&](ViewHandle& handle) {
            IView* open = handle.Get();
            if (!open) return;
            auto openTemplate = open->Template();
            if (!openTemplate || !openTemplate->Exclusive() || openTemplate->Group() != viewTemplate->Group()) return;
            if (auto form = dynamic_cast<platform::Form*>(open)) place.emplace(std::round(form->Top()), std::round(form->Left()));
            DestroyOpenView(open);
        });
    }

    auto creator = mViewCreators.find(viewTemplate->ClassName());
    if (creator == mViewCreators.end()) return nullptr;
    IView* view = creator->second();
    if (!view) return nullptr;
    try {
        view->Create(document, viewTemplate, Self(), nullptr);
        // The new window takes the closed one's place unless it stands at the edge of the screen.
        if (auto form = dynamic_cast<platform::Form*>(view); form && place) {
            if (form->Top() > 0 && form->Left() + form->Width() > 100) form->Move(place->second, place->first);
        }
        mViews.Add(ViewHandle(view), view->InstanceName());
    } catch (...) {
        Discard(view, document);
        throw;
    }
    ViewCreated.Raise(view);
    return view;
}

// A view that failed to come up is taken out of every list and deleted; nobody else knows it yet.
void CDocViewFactory::Discard(IView* view, const DocumentRef& document) {
    if (document) document->ForgetView(view);
    ForgetView(view);
    if (auto object = platform::ToolkitObjectOf(view)) platform::DeleteLater(object);
    else delete view;
}

void CDocViewFactory::DestroyOpenView(IView* view) {
    ViewHandle handle(view);
    ViewDestroyed.Raise(view);
    if (auto alive = handle.Get()) alive->Destroy();
}

bool CDocViewFactory::DestroyView(const std::string& viewClass, const DocumentRef& document) {
    if (!document) return false;
    IView* view = FindView(viewClass, document);
    if (!view) return false;
    DestroyOpenView(view);
    return true;
}

bool CDocViewFactory::PrintReport(const IDocument& document) const {
    if (!mReportPrinter || !mDocuments.Contains(document.Key())) return false;
    return PrintReport(mDocuments.Item(document.Key()));
}

DocumentRef CDocViewFactory::ResolveDocument(const std::string& documentKey) const {
    return mDocuments.Item(documentKey);
}

IView* CDocViewFactory::FindView(std::string& viewClass, const DocumentRef& document) const {
    if (!document) return nullptr;
    if (viewClass.empty()) {
        if (auto docTemplate = document->Template()) {
            if (auto defaultView = docTemplate->DefaultView()) viewClass = defaultView->ClassName();
        }
    }
    if (viewClass.empty()) return nullptr;
    std::string name = document->Key() + "_" + viewClass;
    for (const auto& handle : mViews.Items()) {
        IView* view = handle.Get();
        if (view && view->InstanceName() == name) return view;
    }
    return nullptr;
}

IView* CDocViewFactory::FindView(const std::string& viewClass, const DocumentRef& document) const {
    std::string cls = viewClass;
    return FindView(cls, document);
}

IView* CDocViewFactory::FindView(std::string& viewClass, const std::string& documentKey) const {
    return FindView(viewClass, ResolveDocument(documentKey));
}

IView* CDocViewFactory::FindView(const std::string& viewClass, const std::string& documentKey) const {
    std::string cls = viewClass;
    return FindView(cls, ResolveDocument(documentKey));
}

IView* CDocViewFactory::ShowView(std::string& viewClass, const DocumentRef& document, const std::string& mode) {
    if (!document) return nullptr;
    IView* found = FindView(viewClass, document);
    if (!found) found = CreateView(viewClass, document);
    if (!found) return nullptr;
    ViewHandle view(found);
    std::string switchText = document->Key() + "_" + viewClass;
    if (!mode.empty()) switchText += "_" + mode;
    document->SendNotify(document, "SwitchView", switchText);
    // A receiver of "SwitchView" may have closed the view.
    IView* alive = view.Get();
    if (!alive || !alive->IsCreated()) return nullptr;
    alive->Show(mode);
    alive = view.Get();
    return alive && alive->IsCreated() ? alive : nullptr;
}

IView* CDocViewFactory::ShowView(const std::string& viewClass, const DocumentRef& document, const std::string& mode) {
    std::string cls = viewClass;
    return ShowView(cls, document, mode);
}

IView* CDocViewFactory::ShowView(std::string& viewClass, const std::string& documentKey, const std::string& mode) {
    return ShowView(viewClass, ResolveDocument(documentKey), mode);
}

IView* CDocViewFactory::ShowView(const std::string& viewClass, const std::string& documentKey,
                                 const std::string& mode) {
    std::string cls = viewClass;
    return ShowView(cls, ResolveDocument(documentKey), mode);
}

void CDocViewFactory::ForgetView(const IView* view) {
    auto items = mViews.Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].Is(view)) {
            mViews.Remove(static_cast<int>(i) + 1);
            return;
        }
    }
}

void CDocViewFactory::Clean() {
    mSaveFailures.clear();
    while (mDocuments.Count() > 0) {
        DocumentRef first = mDocuments.Item(1);
        DestroyDocument(first);
        // A document that was never created does not leave on its own.
        if (mDocuments.Count() > 0 && mDocuments.Item(1) == first) mDocuments.Remove(1);
    }
}

void CDocViewFactory::DebugPrint() const {
    for (const auto& docTemplate : mDocumentTemplates.Items()) docTemplate->DebugPrint();
    for (const auto& viewTemplate : mViewTemplates.Items()) viewTemplate->DebugPrint();
}

void CDocViewFactory::RootNotify(const DocumentRef& sender, const std::string& name, const vb::Variant& value) {
    DocumentNotify.Raise(sender, name, value);
}
