#include "app/CTreeView.h"

#include <cmath>
#include <exception>

#include "app/DocumentKinds.h"
#include "framework/CDocTemplate.h"
#include "framework/CDocViewFactory.h"
#include "framework/CViewTemplate.h"
#include "framework/CViewTemplateIndex.h"
#include "framework/ErrorBox.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "framework/MDebug.h"
#include "framework/ObjectWatch.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"
#include "platform/ui/Colors.h"
#include "platform/ui/MouseButtons.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/Twips.h"

namespace {


// The tree is kept up to date past any failing step: the step is left out and the next one runs.
template <typename Fn>
bool Step(const char* procedure, Fn&& fn) {
    try {
        fn();
        return true;
    } catch (const vb::VBError& e) {
        LogError(kClass, procedure, e.Number, e.Description);
    } catch (const std::exception& e) {
        LogError(kClass, procedure, vb::errInvalidCall, e.what());
    }
    return false;
}

} // namespace

CTreeView::CTreeView() { ObjectWatchInit(kClass); }

CTreeView::~CTreeView() { ObjectWatchTerm(kClass); }

platform::TreeView* CTreeView::TreeView() const { return mTreeView; }

void CTreeView::SetTreeView(platform::TreeView* tree) {
    mTreeView = tree;
    mMouseDown = {};
    mMouseUp = {};
    mMouseMove = {};
    mBeforeLabelEdit = {};
    mDragOver = {};
    mDragDrop = {};
    if (!tree) return;
    tree->SetSingleSel(false);
    mMouseDown = vb::Event<int, int, double, double>::Scoped(
        tree->MouseDown, [this](int b, int s, double x, double y) { mTreeView_MouseDown(b, s, x, y); });
    mMouseUp = vb::Event<int, int, double, double>::Scoped(
        tree->MouseUp, [this](int b, int s, double x, double y) { mTreeView_MouseUp(b, s, x, y); });
    mMouseMove = vb::Event<int, int, double, double>::Scoped(
        tree->MouseMove, [this](int b, int s, double x, double y) { mTreeView_MouseMove(b, s, x, y); });
    mBeforeLabelEdit = vb::Event<bool&>::Scoped(tree->BeforeLabelEdit,
                                                [this](bool& cancel) { mTreeView_BeforeLabelEdit(cancel); });
    mDragOver = vb::Event<platform::Control&, double, double, int>::Scoped(
        tree->DragOver, [this](platform::Control&, double x, double y, int) { mTreeView_DragOver(x, y); });
    mDragDrop = vb::Event<platform::Control&, double, double>::Scoped(
        tree->DragDrop, [this](platform::Control&, double x, double y) { mTreeView_DragDrop(x, y); });
}

void CTreeView::SetDocViewFactory(const std::shared_ptr<CDocViewFactory>& factory) {
    mDocViewFactory = factory;
    mFactoryCreated = {};
    mFactoryDestroyed = {};
    mFactoryMoved = {};
    if (!factory) return;
    mFactoryCreated = vb::Event<const DocumentRef&>::Scoped(
        factory->DocumentCreated, [this](const DocumentRef& d) { mDocViewFactory_DocumentCreated(d); });
    mFactoryDestroyed = vb::Event<const DocumentRef&>::Scoped(
        factory->DocumentDestroyed, [this](const DocumentRef& d) { mDocViewFactory_DocumentDestroyed(d); });
    mFactoryMoved = vb::Event<const DocumentRef&>::Scoped(
        factory->DocumentMoved, [this](const DocumentRef& d) { mDocViewFactory_DocumentMoved(d); });
}

CTreeView::ItemRef CTreeView::GetTreeViewItem(const std::string& key) const { return mNodeItems.Item(key); }

std::shared_ptr<IDocument> CTreeView::GetSelectedDocument() const {
    if (!mTreeView) return {};
    platform::NodeRef node = mTreeView->SelectedItem();
    if (!node || node->Tag().empty()) return {};
    return mNodeItems.Item(node->Tag())->Document();
}

void CTreeView::Create(const std::shared_ptr<IDocument>& document, const std::shared_ptr<CViewTemplate>& viewTemplate,
                       const std::shared_ptr<CDocViewFactory>&, IView*) {
    IView::Create(document, viewTemplate, nullptr, this);
}

// ---------------------------------------------------------------------------------------------------------
// Building and removing nodes

void CTreeView::mDocViewFactory_DocumentCreated(const DocumentRef& document) {
    if (!document || !mTreeView) return;
    auto docTemplate = document->Template();
    if (!docTemplate || !docTemplate->ShowInTree()) return;
    const char* proc = "mDocViewFactory_DocumentCreated()";
    platform::TreeView& tree = *mTreeView;

    auto item = std::make_shared<CTreeViewItem>();
    if (!CheckObject(item)) return;
    item->Create(document, "", "");
    item->SetMenuName(docTemplate->MenuName());
    if (auto defaultView = docTemplate->DefaultView()) item->SetView(defaultView->ClassName());
    Step(proc, [&] { mNodeItems.Add(item, item->Name()); });

    platform::NodeRef node;
    const bool added = Step(proc, [&] {
        if (IsProject(document)) {
            node = tree.Nodes().Add(std::string(), platform::tvwLast, item->Name(), document->InstanceName());
        } else {
            DocumentRef parent = document->Parent();
            if (!parent) throw vb::VBError(vb::errInvalidCall, "The document has no parent.", kClass);
            node = tree.Nodes().Add(parent->Key(), platform::tvwChild, item->Name(), document->InstanceName());
        }
        node->SetTag(item->Name());
    });
    if (added && node) {
        Step(proc, [&] {
            if (!docTemplate->IconName().empty())
                node->SetImage(DocumentOnline(document) ? docTemplate->IconName() : docTemplate->IconName() + "Stop");
        });
        Step(proc, [&] { node->SetExpanded(true); });
        for (const auto& view : docTemplate->Views().Items()) {
            if (!view) continue;
            std::string parentKey = item->Name();
            if (view->Show()) {
                auto viewItem = std::make_shared<CTreeViewItem>();
                viewItem->Create(document, view->ClassName(),
                                 view->IndexCount() > 0 ? view->Index(1)->DisplayName() : std::string());
                viewItem->SetMenuName(view->MenuName());
                Step(proc, [&] { mNodeItems.Add(viewItem, viewItem->Name()); });
                Step(proc, [&] {
                    auto viewNode = tree.Nodes().Add(item->Name(), platform::tvwChild, viewItem->Name(),
                                                     view->DisplayName());
                    viewNode->SetTag(viewItem->Name());
                });
                parentKey = viewItem->Name();
            }
            for (int i = 1; i <= view->IndexCount(); ++i) {
                auto page = view->Index(i);
                auto pageItem = std::make_shared<CTreeViewItem>();
                pageItem->Create(document, view->ClassName(), page->DisplayName());
                pageItem->SetMenuName(page->MenuName());
                // The first page of a shown view has the view node's name: neither its item nor its node is
                // added, the view node stands for it.
                Step(proc, [&] { mNodeItems.Add(pageItem, pageItem->Name()); });
                Step(proc, [&] {
                    auto pageNode = tree.Nodes().Add(parentKey, platform::tvwChild, pageItem->Name(),
                                                     page->DisplayName(),
                                                     page->IconName().empty() ? "PropertyPage" : page->IconName());
                    pageNode->SetTag(pageItem->Name());
                });
            }
        }
        if (IsProject(document) || IsDeviceChain(document) || IsDevice(document)) {
            Step(proc, [&] {
                if (auto parentNode = node->Parent()) parentNode->SetSorted(true);
            });
        }
    }
    tree.Refresh();
}

void CTreeView::mDocViewFactory_DocumentDestroyed(const DocumentRef& document) {
    if (!document || !mTreeView) return;
    platform::NodeRef node = FindNode(document->Key());
    if (!node) return;
    Step("mDocViewFactory_DocumentDestroyed()", [&] {
        RemoveNodeItems(node);
        mTreeView->Nodes().Remove(node->Key());
    });
}

void CTreeView::RemoveNodeItems(const platform::NodeRef& node) {
    if (!node) return;
    ItemRef item = mNodeItems.Contains(node->Tag()) ? mNodeItems.Item(node->Tag()) : nullptr;
    for (platform::NodeRef child = node->Child(); child; child = child->Next()) RemoveNodeItems(child);
    if (node == mActiveNode) mActiveNode.reset();
    if (item) {
        item->Destroy();
        mNodeItems.Remove(node->Tag());
    }
}

void CTreeView::mDocViewFactory_DocumentMoved(const DocumentRef& document) {
    mDocViewFactory_DocumentDestroyed(document);
    mDocViewFactory_DocumentCreated(document);
}

// ---------------------------------------------------------------------------------------------------------
// Notifications

void CTreeView::Update(const std::shared_ptr<IDocument>& source, const std::string& name, const vb::Variant& value) {
    if (name == "InstanceName") {
        Step("IView_Update()", [&] { OnInstanceName(source); });
    } else if (name == "Online") {
        Step("IView_Update()", [&] { OnOnline(source, value); });
    } else if (name == "SwitchView") {
        Step("IView_Update()", [&] { OnSwitchView(value); });
    }
}

void CTreeView::OnInstanceName(const DocumentRef& source) {
    if (!source || !mTreeView) return;
    for (const auto& node : NodesTagged(source->Key())) {
        node->SetText(source->InstanceName());
        if (auto parent = node->Parent()) parent->SetSorted(true);
    }
}

void CTreeView::OnOnline(const DocumentRef& source, const vb::Variant& value) {
    if (!source || !mTreeView) return;
    bool online = false;
    try {
        online = vb::CBool(value);
    } catch (const vb::VBError&) {
    }
    std::string image;
    if (IsDeviceChain(source)) image = online ? "DeviceChain" : "DeviceChainStop";
    else if (IsProject(source)) image = online ? "Project" : "ProjectStop";
    else if (IsDevice(source)) image = online ? "Device" : "DeviceStop";
    if (!image.empty()) {
        for (const auto& node : NodesTagged(source->Key())) node->SetImage(image);
    }
    mTreeView->Refresh();
}

void CTreeView::OnSwitchView(const vb::Variant& value) {
    if (!mTreeView) return;
    const std::string key = vb::CStr(value);
    const std::string first = key.substr(0, key.find('_'));
    if (!first.empty()) {
        if (auto factory = mDocViewFactory.lock(); factory && factory->Documents().Contains(first)) {
            DocumentRef document = factory->Documents().Item(first);
            if (IsProject(document) || IsDeviceChain(document)) {
                SelectNode(FindNode(first));
                return;
            }
        }
    }
    SelectNode(FindNode(key));
}

std::vector<platform::NodeRef> CTreeView::NodesTagged(const std::string& tag) const {
    std::vector<platform::NodeRef> out;
    if (!mTreeView) return out;
    const auto& nodes = mTreeView->Nodes();
    for (int i = 1; i <= nodes.Count(); ++i) {
        platform::NodeRef node = nodes(i);
        if (node->Tag() == tag) out.push_back(node);
    }
    return out;
}

platform::NodeRef CTreeView::FindNode(const std::string& key) const {
    return mTreeView ? mTreeView->Nodes().Find(key) : nullptr;
}

void CTreeView::SetActive(const platform::NodeRef& node) {
    if (mActiveNode && mActiveNode != node) mActiveNode->SetBackColor(platform::vbWindowBackground);
    mActiveNode = node;
    node->SetBackColor(platform::vbInactiveBorder);
}

void CTreeView::SelectNode(const platform::NodeRef& node) {
    if (!node || !mTreeView) return;
    mTreeView->SetSelectedItem(node);
    SetActive(node);
}

// ---------------------------------------------------------------------------------------------------------
// The mouse

void CTreeView::mTreeView_MouseDown(int, int, double x, double y) {
    mPressedNode = mTreeView ? mTreeView->HitTest(x, y) : nullptr;
    mPressY = static_cast<int>(std::nearbyint(y));
}

void CTreeView::mTreeView_MouseUp(int button, int, double x, double y) {
    // An error leaving the control's event would end the program: what the release calls is caught here.
    Step("mTreeView_MouseUp()", [&] { Release(button, x, y); });
}

void CTreeView::mTreeView_MouseMove(int button, int, double, double y) {
    if (!mTreeView || !mDropHandler || button != platform::vbLeftButton) return;
    // Only the vertical movement counts: a font's height in twips.
    const double threshold = mTreeView->FontSize() * platform::kTwipsPerPixel;
    if (std::abs(y - mPressY) > threshold) {
        Step("mTreeView_MouseMove()", [&] { mTreeView->Drag(platform::vbBeginDrag); });
    }
}

void CTreeView::mTreeView_BeforeLabelEdit(bool& cancel) {
    // Node texts follow the documents' names only.
    cancel = true;
}

void CTreeView::mTreeView_DragOver(double x, double y) {
    if (!mTreeView) return;
    Step("mTreeView_DragOver()", [&] { mTreeView->SetDropHighlight(mTreeView->HitTest(x, y)); });
}

void CTreeView::mTreeView_DragDrop(double, double) {
    if (!mTreeView) return;
    Step("mTreeView_DragDrop()", [&] {
        platform::NodeRef target = mTreeView->DropHighlight();
        platform::NodeRef pressed = mPressedNode;
        if (target && pressed && target->Tag() != pressed->Tag() && mNodeItems.Contains(pressed->Tag()) &&
            mNodeItems.Contains(target->Tag())) {
            ItemRef dragged = mNodeItems.Item(pressed->Tag());
            ItemRef onto = mNodeItems.Item(target->Tag());
            std::shared_ptr<CViewTemplateIndex> page;
            Step("mTreeView_DragDrop()", [&] {
                DocumentRef document = dragged->Document();
                auto docTemplate = document ? document->Template() : nullptr;
                auto factory = mDocViewFactory.lock();
                if (!docTemplate || !factory || dragged->Index().empty()) return;
                auto viewTemplate =
                    factory->FindViewTemplate(docTemplate->ClassName() + "_" + dragged->View());
                if (viewTemplate) page = viewTemplate->Index(dragged->Index());
            });
            if (mDropHandler) {
                Step("mTreeView_DragDrop()",
                     [&] { mDropHandler(dragged->Document(), onto->Document(), page); });
            }
        }
    });
    Step("mTreeView_DragDrop()", [&] { mTreeView->SetDropHighlight(nullptr); });
}

void CTreeView::Release(int button, double x, double y) {
    if (!mTreeView) return;
    if (button == platform::vbRightButton) {
        platform::NodeRef node = mTreeView->HitTest(x, y);
        if (!node || node->Tag().empty() || !mNodeItems.Contains(node->Tag())) return;
        ItemRef item = mNodeItems.Item(node->Tag());
        if (!item->MenuName().empty() && mPopupHandler) mPopupHandler(item->MenuName(), item->Name(), item->Document());
        return;
    }
    if (button != platform::vbLeftButton) return;
    platform::NodeRef node = mTreeView->SelectedItem();
    if (!node) return;
    SetActive(node);
    if (node->Tag().empty()) return;
    ItemRef item = mNodeItems.Item(node->Tag());
    DocumentRef selected = item->Document();
    if (!selected) return;
    if (DocumentRef own = Document()) own->SendNotify(own, "SelectedDocument", vb::Variant(selected));

    auto factory = mDocViewFactory.lock();
    auto docTemplate = selected->Template();
    if (!factory || !docTemplate) return;
    std::string viewClass = item->View();
    std::string page = item->Index();
    if (viewClass.empty() && page.empty()) {
        auto defaultView = docTemplate->DefaultView();
        if (!defaultView) return;
        viewClass = defaultView->ClassName();
        page = defaultView->DefaultIndex();
    } else if (page.empty()) {
        if (auto defaultView = docTemplate->DefaultView()) page = defaultView->DefaultIndex();
    }
    factory->ShowView(viewClass, selected, page);
}
