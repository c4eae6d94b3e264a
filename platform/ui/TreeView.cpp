#include "platform/ui/TreeView.h"

#include <QHeaderView>

#include <QCursor>
#include <QMouseEvent>
#include <QStyleOptionViewItem>
#include <algorithm>

#include "platform/system/QtText.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MouseButtons.h"
#include "platform/ui/QuietScope.h"
#include "platform/ui/Twips.h"
#include "platform/ui/UiErrors.h"

namespace platform {

// The item behind a node. It owns a reference to its node, so the node lives as long as it is in the tree
// and whoever else holds it; when the item goes (removed, cleared, or the tree destroyed) the node is
// detached from the tree.
class TreeView::NodeItem : public QTreeWidgetItem {
public:
    static constexpr int kType = QTreeWidgetItem::UserType + 1;

    explicit NodeItem(NodeRef node) : QTreeWidgetItem(kType), Ref(std::move(node)) {}
    ~NodeItem() override {
        // Out of the view first, while this is still a whole NodeItem: taking it out may move the current
        // item, and the tree's handler reads the node of the item it leaves. Items that the tree clears or
        // that go with their parent are already out of it.
        if (QTreeWidgetItem* p = parent()) {
            p->removeChild(this);
        } else if (QTreeWidget* w = treeWidget()) {
            w->takeTopLevelItem(w->indexOfTopLevelItem(this));
        }
        if (Ref->mTree) Ref->mTree->NodeItemGone(*Ref);
    }

    // Children sort by text as the user reads it: without regard to case.
    bool operator<(const QTreeWidgetItem& other) const override {
        return text(0).compare(other.text(0), Qt::CaseInsensitive) < 0;
    }

    NodeRef Ref;
};

namespace {

bool IsAncestorOf(const QTreeWidgetItem* ancestor, const QTreeWidgetItem* item) {
    for (const QTreeWidgetItem* i = item; i; i = i->parent()) {
        if (i == ancestor) return true;
    }
    return false;
}

} // namespace

// ---- Nodes ----

NodeRef TreeView::NodeCollection::Add(const std::string& relative, int relationship, const std::string& key,
                                      const std::string& text, const std::string& image,
                                      const std::string& selectedImage) {
    Node* rel = nullptr;
    if (!relative.empty()) {
        rel = mTree.FindNode(relative);
        if (!rel) RaiseUiError(errElementNotFound, mTree.Name());
    }
    return mTree.AddNode(rel, relationship, key, text, image, selectedImage);
}

NodeRef TreeView::NodeCollection::Add(const Node& relative, int relationship, const std::string& key,
                                      const std::string& text, const std::string& image,
                                      const std::string& selectedImage) {
    if (relative.mTree != &mTree) RaiseUiError(errElementNotFound, mTree.Name());
    return mTree.AddNode(const_cast<Node*>(&relative), relationship, key, text, image, selectedImage);
}

NodeRef TreeView::NodeCollection::operator()(int index) const {
    if (index < 1 || index > Count()) RaiseUiError(errIndexOutOfBounds, mTree.Name());
    return mTree.NodeOf(mTree.mOrder[static_cast<size_t>(index - 1)]->mItem);
}

NodeRef TreeView::NodeCollection::operator()(const std::string& key) const {
    NodeRef node = Find(key);
    if (!node) RaiseUiError(errElementNotFound, mTree.Name());
    return node;
}

NodeRef TreeView::NodeCollection::Find(const std::string& key) const {
    Node* node = mTree.FindNode(key);
    return node ? mTree.NodeOf(node->mItem) : NodeRef();
}

void TreeView::NodeCollection::Remove(int index) {
    mTree.RemoveNode(*(*this)(index));
}

void TreeView::NodeCollection::Remove(const std::string& key) {
    mTree.RemoveNode(*(*this)(key));
}

void TreeView::NodeCollection::Clear() {
    mTree.ClearNodes();
}

// ---- TreeView ----

TreeView::TreeView(QWidget* parent) : QTreeWidget(parent), Control(static_cast<QWidget&>(*this)) {
    setColumnCount(1);
    setHeaderHidden(true);
    // Long names are scrolled to, never cut short.
    setTextElideMode(Qt::ElideNone);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    setDragEnabled(false);
    setExpandsOnDoubleClick(false);
    viewport()->setMouseTracking(true);
    connect(this, &QTreeWidget::currentItemChanged, this, &TreeView::OnCurrentChanged);
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        if (!mUpdating) Expand.Raise(NodeOf(item));
    });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        if (!mUpdating) Collapse.Raise(NodeOf(item));
    });
}

TreeView::~TreeView() {
    // The items detach their nodes from these members, so they go while the members are still here.
    mDestroying = true;
    QuietScope quiet(mUpdating);
    clear();
}

NodeRef TreeView::NodeOf(QTreeWidgetItem* item) {
    if (!item || item->type() != NodeItem::kType) return {};
    return static_cast<NodeItem*>(item)->Ref;
}

Node* TreeView::FindNode(const std::string& key) const {
    if (key.empty()) return nullptr;
    auto it = mByKey.find(key);
    return it == mByKey.end() ? nullptr : it->second;
}

NodeRef TreeView::AddNode(Node* relative, int relationship, const std::string& key, const std::string& text,
                          const std::string& image, const std::string& selectedImage) {
    if (relationship < tvwFirst || relationship > tvwChild) vb::Raise(vb::errInvalidCall, Name());
    if (FindNode(key)) RaiseUiError(errKeyNotUnique, Name());

    QTreeWidgetItem* parentItem = invisibleRootItem();
    int position = parentItem->childCount();
    if (!relative) {
        if (relationship == tvwFirst) position = 0;
    } else if (relationship == tvwChild) {
        parentItem = relative->mItem;
        position = parentItem->childCount();
    } else {
        if (relative->mItem->parent()) parentItem = relative->mItem->parent();
        const int at = parentItem->indexOfChild(relative->mItem);
        switch (relationship) {
        case tvwFirst:
            position = 0;
            break;
        case tvwLast:
            position = parentItem->childCount();
            break;
        case tvwNext:
            position = at + 1;
            break;
        default:
            position = at;
            break; // tvwPrevious
        }
    }

    NodeRef node(new Node(*this, key));
    node->mText = text;
    node->mImage = image;
    node->mSelectedImage = selectedImage;
    auto* item = new NodeItem(node);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    node->mItem = item;
    item->setText(0, ToQString(text));
    {
        QuietScope quiet(mUpdating);
        parentItem->insertChild(position, item);
    }
    mOrder.push_back(node.get());
    if (!key.empty()) mByKey[key] = node.get();
    node->ApplyImage();
    node->ApplyColors();
    return node;
}

void TreeView::RemoveNode(Node& node) {
    if (node.mTree != this) return;
    QTreeWidgetItem* selected = currentItem();
    const bool selectionGoes = selected && IsAncestorOf(node.mItem, selected);
    QuietScope quiet(mUpdating);
    delete node.mItem;
    if (selectionGoes) SelectQuietly(nullptr);
}

void TreeView::ClearNodes() {
    QuietScope quiet(mUpdating);
    clear();
    mDropHighlight.reset();
}

void TreeView::NodeItemGone(Node& node) {
    mOrder.erase(std::remove(mOrder.begin(), mOrder.end(), &node), mOrder.end());
    auto it = mByKey.find(node.mKey);
    if (it != mByKey.end() && it->second == &node) mByKey.erase(it);
    if (!mDestroying) {
        if (mDropHighlight.get() == &node) mDropHighlight.reset();
        if (mPressedNode.get() == &node) mPressedNode.reset();
    }
    node.mTree = nullptr;
    node.mItem = nullptr;
}

void TreeView::SetImageList(platform::ImageList* list) {
    mImageList = list;
    mImageListChanged.Reset();
    if (list) {
        setIconSize(QSize(list->ImageWidth(), list->ImageHeight()));
        mImageListChanged = vb::Event<>::Scoped(list->Changed, [this] { RefreshImages(); });
    }
    RefreshImages();
}

QPixmap TreeView::Picture(const std::string& key) const {
    return mImageList ? mImageList->Picture(key) : QPixmap();
}

void TreeView::RefreshImages() {
    for (Node* node : mOrder)
        node->ApplyImage();
}

NodeRef TreeView::SelectedItem() const {
    const QList<QTreeWidgetItem*> items = selectedItems();
    return items.isEmpty() ? NodeRef() : NodeOf(items.first());
}

void TreeView::SetSelectedItem(const NodeRef& node) {
    if (node && node->mTree != this) RaiseUiError(errInvalidPropertyValue, Name());
    SelectQuietly(node ? node->mItem : nullptr);
    if (node) scrollToItem(node->mItem);
}

void TreeView::SelectQuietly(QTreeWidgetItem* item) {
    QuietScope quiet(mUpdating);
    if (item) {
        for (QTreeWidgetItem* p = item->parent(); p; p = p->parent())
            p->setExpanded(true);
        setCurrentItem(item);
    } else {
        setCurrentItem(nullptr);
        clearSelection();
    }
}

void TreeView::SetDropHighlight(const NodeRef& node) {
    if (node && node->mTree != this) RaiseUiError(errInvalidPropertyValue, Name());
    if (node == mDropHighlight) return;
    NodeRef old = std::move(mDropHighlight);
    mDropHighlight = node;
    if (old && old->mTree) old->ApplyColors();
    if (node) node->ApplyColors();
}

NodeRef TreeView::HitTest(double x, double y) const {
    const QPoint pixels(TwipsToPixels(x), TwipsToPixels(y));
    QTreeWidgetItem* item = itemAt(pixels);
    if (!item) return {};
    const QRect row = visualItemRect(item);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int width = itemDelegate()->sizeHint(option, indexFromItem(item)).width();
    if (pixels.x() < row.left() || pixels.x() >= row.left() + width) return {};
    return NodeOf(item);
}

void TreeView::SetSorted(bool sorted) {
    mSorted = sorted;
    if (!sorted) return;
    QuietScope quiet(mUpdating);
    invisibleRootItem()->sortChildren(0, Qt::AscendingOrder);
}

double TreeView::FontSize() const {
    return font().pointSizeF();
}

void TreeView::SetFontSize(double points) {
    if (points <= 0) RaiseUiError(errInvalidPropertyValue, Name());
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
}

void TreeView::Drag(int action) {
    switch (action) {
    case vbBeginDrag:
        mDragging = true;
        mDragInside = false;
        viewport()->setCursor(Qt::DragMoveCursor);
        break;
    case vbEndDrag:
        EndDrag(true, viewport()->mapFromGlobal(QCursor::pos()));
        break;
    case vbCancelDrag:
        EndDrag(false, {});
        break;
    default:
        RaiseUiError(errInvalidPropertyValue, Name());
    }
}

void TreeView::EndDrag(bool drop, const QPoint& at) {
    if (!mDragging) return;
    mDragging = false;
    mPressedNode.reset();
    viewport()->unsetCursor();
    if (drop && viewport()->rect().contains(at))
        DragDrop.Raise(*this, PixelsToTwips(at.x()), PixelsToTwips(at.y()));
}

bool TreeView::ToggleAtExpander(const QPoint& pixels) {
    QTreeWidgetItem* item = itemAt(pixels);
    if (!item || item->childCount() == 0) return false;
    const QRect row = visualItemRect(item);
    if (pixels.x() >= row.left() || pixels.x() < row.left() - indentation()) return false;
    item->setExpanded(!item->isExpanded());
    return true;
}

void TreeView::ApplySingleSel(QTreeWidgetItem* previous, QTreeWidgetItem* current) {
    if (!mSingleSel || !current) return;
    QuietScope quiet(mUpdating);
    if (previous && !IsAncestorOf(previous, current)) previous->setExpanded(false);
    current->setExpanded(true);
}

void TreeView::OnCurrentChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous) {
    if (NodeRef p = NodeOf(previous)) p->ApplyImage();
    NodeRef node = NodeOf(current);
    if (node) node->ApplyImage();
    if (mUpdating || !node) return;
    ApplySingleSel(previous, current);
    // The keyboard moved the selection; a press selects quietly and reports on release.
    NodeClick.Raise(node);
}

void TreeView::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (mDragging) return;
    const int button = MouseButtonOf(*event);
    const double x = MouseXOf(*event);
    const double y = MouseYOf(*event);
    mPressedNode.reset();
    if (button == vbLeftButton) {
        NodeRef hit = HitTest(x, y);
        if (hit) {
            QTreeWidgetItem* previous = currentItem();
            SelectQuietly(hit->mItem);
            if (previous != hit->mItem) ApplySingleSel(previous, hit->mItem);
            mPressedNode = hit;
        } else {
            ToggleAtExpander(event->position().toPoint());
        }
    }
    MouseDown.Raise(button, ShiftStateOf(event->modifiers()), x, y);
}

void TreeView::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    if (mDragging) return;
    const int button = MouseButtonOf(*event);
    mPressedNode.reset();
    NodeRef hit = button == vbLeftButton ? HitTest(MouseXOf(*event), MouseYOf(*event)) : NodeRef();
    if (hit) {
        SelectQuietly(hit->mItem);
        mPressedNode = hit;
    }
    QPointer<TreeView> self(this);
    DblClick.Raise();
    if (self && hit && hit->mTree == this && hit->mItem->childCount() > 0)
        hit->mItem->setExpanded(!hit->mItem->isExpanded());
}

void TreeView::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    const double x = MouseXOf(*event);
    const double y = MouseYOf(*event);
    if (!mDragging) {
        MouseMove.Raise(MouseButtonOf(*event), ShiftStateOf(event->modifiers()), x, y);
        return;
    }
    const bool inside = viewport()->rect().contains(event->position().toPoint());
    if (inside) {
        const int state = mDragInside ? vbOver : vbEnter;
        mDragInside = true;
        DragOver.Raise(*this, x, y, state);
    } else if (mDragInside) {
        mDragInside = false;
        DragOver.Raise(*this, x, y, vbLeave);
    }
}

void TreeView::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    const int button = MouseButtonOf(*event);
    const double x = MouseXOf(*event);
    const double y = MouseYOf(*event);
    if (mDragging) {
        EndDrag(true, event->position().toPoint());
        return;
    }
    NodeRef clicked = std::move(mPressedNode);
    MouseUp.Raise(button, ShiftStateOf(event->modifiers()), x, y);
    if (button == vbLeftButton && clicked && clicked->mTree == this) NodeClick.Raise(clicked);
}

bool TreeView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // Only the user's edit asks first; the view also calls this for triggers it does not act on.
    if (trigger == QAbstractItemView::EditKeyPressed && index.isValid()) {
        bool cancel = false;
        BeforeLabelEdit.Raise(cancel);
        if (cancel) return false;
    }
    return QTreeWidget::edit(index, trigger, event);
}

} // namespace platform
