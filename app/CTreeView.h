#pragma once
// The main window's document tree: keeps the tree control in step with the documents whose template is
// shown in the tree (projects at the top, their chains, the chains' devices and accessories, the devices'
// pages), shows each document's name and whether it is online, and marks the node of the view the main
// window shows. It is a second view of the application document, so every notification of the tree reaches
// its Update.
//
// Every node's key and tag are the Name of its item in NodeItems, through which a node leads to its
// document, view, page and popup menu. Building, removing and updating nodes go on past a failing step
// without a message; GetTreeViewItem and GetSelectedDocument leave their errors to the caller.
//
// A left click selects the clicked node, tells the tree "SelectedDocument" and shows the node's view; a right
// click pops up the node's menu of the main window. A node dragged vertically past the threshold onto another
// hands both documents (and the dragged page, if any) to the drop handler; labels are never edited. Every
// handler of the control's events catches what it calls and logs it: nothing leaves an event handler.

#include <functional>
#include <memory>
#include <string>

#include "framework/CTreeViewItem.h"
#include "framework/IDocument.h"
#include "framework/IView.h"
#include "platform/runtime/Collection.h"
#include "platform/runtime/Event.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/Node.h"

class CDocViewFactory;
class CViewTemplateIndex;

namespace platform {
class Control;
class TreeView;
} // namespace platform

class CTreeView : public IView {
public:
    // The class name its log lines carry.
    static constexpr const char* kClass = "CTreeView";

    using ItemRef = std::shared_ptr<CTreeViewItem>;
    // Pops up a named menu of the main window for the item name; false when there is no such menu.
    using PopupHandler = std::function<bool(const std::string& menuName, const std::string& itemName,
                                            const std::shared_ptr<IDocument>& document)>;

    CTreeView();
    ~CTreeView() override;

    platform::TreeView* TreeView() const;
    void SetTreeView(platform::TreeView* tree);
    std::shared_ptr<CDocViewFactory> DocViewFactory() const { return mDocViewFactory.lock(); }
    void SetDocViewFactory(const std::shared_ptr<CDocViewFactory>& factory);
    // Where the right click's menus come from (the main window).
    void SetPopupHandler(PopupHandler handler) { mPopupHandler = std::move(handler); }
    // What a drop does with the dragged document, the target document and the dragged node's page; without
    // a handler no drag starts.
    using DropHandler = std::function<void(const std::shared_ptr<IDocument>& dragged,
                                           const std::shared_ptr<IDocument>& target,
                                           const std::shared_ptr<CViewTemplateIndex>& page)>;
    void SetDropHandler(DropHandler handler) { mDropHandler = std::move(handler); }

    // An unknown key raises 5.
    ItemRef GetTreeViewItem(const std::string& key) const;
    std::shared_ptr<IDocument> GetSelectedDocument() const;

    vb::Collection<ItemRef>& NodeItems() { return mNodeItems; }
    platform::NodeRef ActiveNode() const { return mActiveNode; }
    void SelectNode(const platform::NodeRef& node);

    // --- The view interface ---
    void Create(const std::shared_ptr<IDocument>& document, const std::shared_ptr<CViewTemplate>& viewTemplate,
                const std::shared_ptr<CDocViewFactory>& factory, IView* implementer = nullptr) override;
    void Show(const std::string&) override {}
    void Hide() override {}
    void Update(const std::shared_ptr<IDocument>& source, const std::string& name,
                const vb::Variant& value) override;

private:
    void mDocViewFactory_DocumentCreated(const DocumentRef& document);
    void mDocViewFactory_DocumentDestroyed(const DocumentRef& document);
    void mDocViewFactory_DocumentMoved(const DocumentRef& document);
    void mTreeView_MouseDown(int button, int shift, double x, double y);
    void mTreeView_MouseUp(int button, int shift, double x, double y);
    void mTreeView_MouseMove(int button, int shift, double x, double y);
    void mTreeView_BeforeLabelEdit(bool& cancel);
    void mTreeView_DragOver(double x, double y);
    void mTreeView_DragDrop(double x, double y);
    void Release(int button, double x, double y);

    void RemoveNodeItems(const platform::NodeRef& node);
    void OnInstanceName(const DocumentRef& source);
    void OnOnline(const DocumentRef& source, const vb::Variant& value);
    void OnSwitchView(const vb::Variant& value);
    // Every node whose tag is the key.
    std::vector<platform::NodeRef> NodesTagged(const std::string& tag) const;
    platform::NodeRef FindNode(const std::string& key) const;
    void SetActive(const platform::NodeRef& node);

    platform::Guarded<platform::TreeView> mTreeView;
    std::weak_ptr<CDocViewFactory> mDocViewFactory;
    vb::Collection<ItemRef> mNodeItems;
    platform::NodeRef mActiveNode;
    platform::NodeRef mPressedNode;
    int mPressY = 0;
    PopupHandler mPopupHandler;
    DropHandler mDropHandler;

    vb::Event<const DocumentRef&>::Scoped mFactoryCreated;
    vb::Event<const DocumentRef&>::Scoped mFactoryDestroyed;
    vb::Event<const DocumentRef&>::Scoped mFactoryMoved;
    vb::Event<int, int, double, double>::Scoped mMouseDown;
    vb::Event<int, int, double, double>::Scoped mMouseUp;
    vb::Event<int, int, double, double>::Scoped mMouseMove;
    vb::Event<bool&>::Scoped mBeforeLabelEdit;
    vb::Event<platform::Control&, double, double, int>::Scoped mDragOver;
    vb::Event<platform::Control&, double, double>::Scoped mDragDrop;
};
