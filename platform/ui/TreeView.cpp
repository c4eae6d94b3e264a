/*
 * Shows nodes as the rows of a single-column Qt tree and raises the tree's events by its own rules
 * instead of the view's. Each row is a NodeItem that holds a reference to its Node, while mOrder
 * and mByKey hold bare pointers that NodeItemGone takes out when the item is destroyed. Changes
 * made by code run under a QuietScope on mUpdating, which keeps the Qt signals they cause from
 * becoming events. Mouse and key handlers select, expand, report clicks and start label edits
 * themselves. Handlers may delete the tree or remove the node, so after raising an event the code
 * checks a QPointer and the node's mTree before it goes on.
 */
#include "platform/ui/TreeView.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QToolTip>
#include <algorithm>

#include "platform/system/QtText.h"
#include "platform/system/Timer.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MouseButtons.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/QuietScope.h"
#include "platform/ui/TreeLabelEditor.h"
#include "platform/ui/Twips.h"
#include "platform/ui/UiErrors.h"

namespace platform {

// The item behind a node. It owns a reference to its node, so the node lives as long as it is in the tree
// and whoever else holds it; when the item goes (removed, cleared, or the tree destroyed) the node is
// detached from the tree.
class TreeView::NodeItem : public QTreeWidgetItem {
public:
    // Marks the items that are NodeItems; NodeOf and operator< test it before they cast.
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
        // Ref is released only after this body, so the node is still alive while NodeItemGone
        // clears its pointers.
        if (Ref->mTree) Ref->mTree->NodeItemGone(*Ref);
    }

    // The tree decides the order: by the Compare event or by text without regard to case.
    bool operator<(const QTreeWidgetItem& other) const override {
        // An item of another type, or a node already detached, has no tree to ask, so the plain
        // text decides.
        if (other.type() != kType || !Ref->mTree) return text(0).compare(other.text(0), Qt::CaseInsensitive) < 0;
        return Ref->mTree->NodeLess(*Ref, *static_cast<const NodeItem&>(other).Ref);
    }

    NodeRef Ref;
};

namespace {

// An item counts as its own ancestor here. RemoveNode needs that to notice that the selected node
// itself goes, and ApplySingleSel to leave a node open when previous and current are the same.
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
    // An empty key means no relative, and the node goes to the top level; a key that is not empty
    // but unknown raises an error.
    if (!relative.empty()) {
        rel = mTree.FindNode(relative);
        if (!rel) RaiseUiError(errElementNotFound, mTree.Name());
    }
    return mTree.AddNode(rel, relationship, key, text, image, selectedImage);
}

NodeRef TreeView::NodeCollection::Add(const Node& relative, int relationship, const std::string& key,
                                      const std::string& text, const std::string& image,
                                      const std::string& selectedImage) {
    // A node that was removed has a null mTree, so it is refused here just like a node of another
    // tree.
    if (relative.mTree != &mTree) RaiseUiError(errElementNotFound, mTree.Name());
    return mTree.AddNode(const_cast<Node*>(&relative), relationship, key, text, image, selectedImage);
}

// The index counts from 1 in the order the nodes were added, not in the order shown: after adding
// A, then B in front of A, index 1 is still A, taken from mOrder[0].
NodeRef TreeView::NodeCollection::operator()(int index) const {
    if (index < 1 || index > Count()) RaiseUiError(errIndexOutOfBounds, mTree.Name());
    return mTree.NodeOf(mTree.mOrder[static_cast<size_t>(index - 1)]->mItem);
}

NodeRef TreeView::NodeCollection::operator()(const std::string& key) const {
    NodeRef node = Find(key);
    if (!node) RaiseUiError(errElementNotFound, mTree.Name());
    return node;
}

// An unknown or empty key gives an empty reference; the call operator above turns that into an
// error.
NodeRef TreeView::NodeCollection::Find(const std::string& key) const {
    Node* node = mTree.FindNode(key);
    return node ? mTree.NodeOf(node->mItem) : NodeRef();
}

void TreeView::NodeCollection::Remove(int index) {
    // The temporary reference lasts until the statement ends, so the node outlives its item while
    // RemoveNode works on it.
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
    // With the last section not stretched, the column is as wide as its content, which lets the
    // view scroll sideways to the end of a long name.
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Labels are edited in a box of our own (StartLabelEdit), never by the view's editors.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    // mouseDoubleClickEvent toggles the node itself, after DblClick has been raised; with the
    // view's own toggle on as well there would be two.
    setExpandsOnDoubleClick(false);
    // Without tracking, Qt sends moves only while a button is down, and MouseMove would stay
    // silent for a mere hover.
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
    if (mDragging) EndManualDrag(*this, false);
    // The items detach their nodes from these members, so they go while the members are still here.
    mDestroying = true;
    // mEditor is cleared before the delete, so a late EndLabelEdit finds no editor and returns.
    if (TreeLabelEditor* editor = mEditor) {
        mEditor = nullptr;
        delete editor;
    }
    QuietScope quiet(mUpdating);
    // Emptied before clear(), so that NodeItemGone has nothing left to search for each item.
    mOrder.clear();
    mByKey.clear();
    clear();
}

// Gives an empty reference for null, which Qt passes when there is no current item, and for items
// that are not NodeItems.
NodeRef TreeView::NodeOf(QTreeWidgetItem* item) {
    if (!item || item->type() != NodeItem::kType) return {};
    return static_cast<NodeItem*>(item)->Ref;
}

Node* TreeView::FindNode(const std::string& key) const {
    // Nodes without a key are not entered in mByKey, so the empty key finds nothing and many nodes
    // may lack a key.
    if (key.empty()) return nullptr;
    auto it = mByKey.find(key);
    return it == mByKey.end() ? nullptr : it->second;
}

NodeRef TreeView::AddNode(Node* relative, int relationship, const std::string& key, const std::string& text,
                          const std::string& image, const std::string& selectedImage) {
    // Both checks come before anything is created, so a refused call leaves the tree as it was.
    if (relationship < tvwFirst || relationship > tvwChild) vb::Raise(vb::errInvalidCall, Name());
    if (FindNode(key)) RaiseUiError(errKeyNotUnique, Name());

    QTreeWidgetItem* parentItem = invisibleRootItem();
    // Without a relative the node goes to the end of the top level; only tvwFirst changes that,
    // and the other relationships are ignored.
    int position = parentItem->childCount();
    if (!relative) {
        if (relationship == tvwFirst) position = 0;
    } else if (relationship == tvwChild) {
        parentItem = relative->mItem;
        position = parentItem->childCount();
    } else {
        // parent() is null for a top-level item, and parentItem then stays the invisible root.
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
            // With the relative at index 2, tvwNext inserts at 3, while tvwPrevious inserts at 2
            // and pushes the relative to 3.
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
    // Set before the item enters the tree, so that whatever the insertion sets off finds node and
    // item already linked both ways.
    node->mItem = item;
    item->setText(0, ToQString(text));
    {
        QuietScope quiet(mUpdating);
        parentItem->insertChild(position, item);
    }
    // A bare pointer, valid because the item owns a reference and NodeItemGone erases this entry
    // before that reference goes.
    mOrder.push_back(node.get());
    if (!key.empty()) mByKey[key] = node.get();
    node->ApplyImage();
    node->ApplyColors();
    return node;
}

void TreeView::RemoveNode(Node& node) {
    if (node.mTree != this) return;
    QTreeWidgetItem* selected = currentItem();
    // Worked out before the delete, while the parent chain can still be walked. It is also true
    // when the selected node is a child or deeper descendant of the one removed.
    const bool selectionGoes = selected && IsAncestorOf(node.mItem, selected);
    QuietScope quiet(mUpdating);
    // Qt deletes the child items too, and each one's destructor detaches its own node.
    delete node.mItem;
    // Qt may have moved the current item to a neighbour; the tree is left with nothing selected
    // instead, and no event tells of it.
    if (selectionGoes) SelectQuietly(nullptr);
}

void TreeView::ClearNodes() {
    QuietScope quiet(mUpdating);
    // Every item that goes takes itself out of these; emptied first, a large tree is not cleared (nor
    // destroyed, above) in the square of its size.
    mOrder.clear();
    mByKey.clear();
    clear();
    mDropHighlight.reset();
}

// Called from the item's destructor, for one removed node as for a whole cleared tree. It drops
// each reference the tree keeps to the node, so that no later timer tick, mouse release or edit
// works on it.
void TreeView::NodeItemGone(Node& node) {
    mOrder.erase(std::remove(mOrder.begin(), mOrder.end(), &node), mOrder.end());
    auto it = mByKey.find(node.mKey);
    // The entry is erased only if it still points to this node; after ClearNodes has emptied the
    // map there is none.
    if (it != mByKey.end() && it->second == &node) mByKey.erase(it);
    if (!mDestroying) {
        if (mDropHighlight.get() == &node) mDropHighlight.reset();
        if (mPressedNode.get() == &node) mPressedNode.reset();
        if (mClickEditNode.get() == &node) DisarmClickEdit();
        if (mEditNode.get() == &node) {
            // The label being edited is gone: the edit ends without a word.
            mEditNode.reset();
            if (TreeLabelEditor* editor = mEditor) {
                mEditor = nullptr;
                editor->hide();
                // Deleted later, because the node may be removed from a handler that the editor's
                // own event led to.
                editor->deleteLater();
            }
        }
    }
    // Comes last. A null mTree is how holders of a reference, here and in the event handlers, see
    // that the node has left the tree.
    node.mTree = nullptr;
    node.mItem = nullptr;
}

void TreeView::SetImageList(platform::ImageList* list) {
    mImageList = list;
    // The subscription to the former list ends first, so that its changes no longer refresh this
    // tree, even when the new list is null.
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

// Reads the selection rather than the current item, since a node can be current without being
// selected.
NodeRef TreeView::SelectedItem() const {
    const QList<QTreeWidgetItem*> items = selectedItems();
    return items.isEmpty() ? NodeRef() : NodeOf(items.first());
}

// Null clears the selection. Neither NodeClick nor SelectionChanged is raised, as the change goes
// through SelectQuietly.
void TreeView::SetSelectedItem(const NodeRef& node) {
    if (node && node->mTree != this) RaiseUiError(errInvalidPropertyValue, Name());
    SelectQuietly(node ? node->mItem : nullptr);
    if (node) scrollToItem(node->mItem);
}

// Opens the parents of the item so that it can be seen, without Expand events. OnCurrentChanged
// still runs and refreshes the images of both nodes, but stops before its events.
void TreeView::SelectQuietly(QTreeWidgetItem* item) {
    QuietScope quiet(mUpdating);
    if (item) {
        for (QTreeWidgetItem* p = item->parent(); p; p = p->parent())
            p->setExpanded(true);
        setCurrentItem(item);
    } else {
        setCurrentItem(nullptr);
        // Clearing the current item and clearing the selection are separate things in Qt, and both
        // are wanted.
        clearSelection();
    }
}

void TreeView::SetDropHighlight(const NodeRef& node) {
    if (node && node->mTree != this) RaiseUiError(errInvalidPropertyValue, Name());
    if (node == mDropHighlight) return;
    NodeRef old = std::move(mDropHighlight);
    mDropHighlight = node;
    // The old node may have been removed meanwhile, and then has no item to colour.
    if (old && old->mTree) old->ApplyColors();
    if (node) node->ApplyColors();
}

// Takes twips from the viewport's corner. itemAt finds an item anywhere along its row, so the
// width the delegate needs for the icon and text narrows it: with the row starting at pixel 40 and
// a width of 90, pixels 40 to 129 hit and 130 misses.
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

// Sorts the top level once, on each call with true. AddNode does not look at the order, so a node
// added later stays where it was inserted until the next sort.
void TreeView::SetSorted(bool sorted) {
    mSorted = sorted;
    if (!sorted) return;
    QuietScope quiet(mUpdating);
    invisibleRootItem()->sortChildren(0, Qt::AscendingOrder);
}

void TreeView::SortTopLevel(int sortType) { SortLevel(*invisibleRootItem(), sortType); }

void TreeView::SortLevel(QTreeWidgetItem& parent, int sortType) {
    QuietScope quiet(mUpdating);
    const int previous = mSortType;
    // NodeItem's operator< takes no sort type, so NodeLess reads it from this member while the
    // sort runs; the former value comes back afterwards.
    mSortType = sortType;
    // The model's own sort keeps the selection, the expanded nodes and the items' place in Nodes.
    parent.sortChildren(0, Qt::AscendingOrder);
    mSortType = previous;
}

bool TreeView::NodeLess(const Node& first, const Node& second) const {
    // Without a connected handler the text decides, even for tvwSortByCompare. A handler that
    // leaves result at 0 calls the two nodes equal, and a negative result puts the first one
    // before the second.
    if (mSortType == tvwSortByCompare && Compare.Count() > 0) {
        int result = 0;
        Compare.Raise(NodeOf(first.mItem), NodeOf(second.mItem), mSortType, result);
        return result < 0;
    }
    return ToQString(first.Text()).compare(ToQString(second.Text()), Qt::CaseInsensitive) < 0;
}

// Only the sign counts: -3 and -1 both scroll up one step.
void TreeView::ScrollLine(int direction) {
    if (direction == 0) return;
    verticalScrollBar()->triggerAction(direction < 0 ? QAbstractSlider::SliderSingleStepSub
                                                     : QAbstractSlider::SliderSingleStepAdd);
}

double TreeView::WidthToShowNode(const std::string& text, int depth) const {
    // The tree's own delegate measures the row, as it does for the rows it shows.
    QStandardItemModel model;
    auto* item = new QStandardItem(ToQString(text));
    // A transparent picture of the icon size makes the delegate reserve the room a real image
    // would take.
    if (mImageList && iconSize().isValid()) {
        QPixmap picture(iconSize());
        picture.fill(Qt::transparent);
        item->setIcon(QIcon(picture));
    }
    model.appendRow(item);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int row = itemDelegate()->sizeHint(option, model.index(0, 0)).width();
    // Depth 0 is the top level, and a negative depth counts as 0. With an indentation of 20 and a
    // decorated root, depth 2 gives 20 * (2 + 1) = 60 pixels, to which the row, both frame edges
    // and a vertical scroll bar are added.
    const int indent = indentation() * (std::max(0, depth) + (rootIsDecorated() ? 1 : 0));
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return PixelsToTwips(indent + row + 2 * frameWidth() + scrollBar);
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
        // A label edit waiting for its timer would otherwise open in the middle of the drag.
        DisarmClickEdit();
        BeginManualDrag(*this, [this] { DragEnded(); });
        // While this is set the mouse handlers return at once, so a drag raises none of the tree's
        // own mouse events; DragEnded clears it.
        mDragging = true;
        SetManualDragIcon(*this, mDragIcon);
        break;
    case vbEndDrag: EndManualDrag(*this, true); break;
    case vbCancelDrag: EndManualDrag(*this, false); break;
    default: RaiseUiError(errInvalidPropertyValue, Name());
    }
}

void TreeView::DragEnded() {
    mDragging = false;
    // A release that reaches the tree after the drag then finds no pressed node and raises no
    // NodeClick.
    mPressedNode.reset();
}

void TreeView::SetDragIcon(const QPixmap& icon) {
    mDragIcon = icon;
    if (mDragging) SetManualDragIcon(*this, icon);
}

// ---- Label editing ----

void TreeView::SetLabelEdit(int mode) {
    if (mode != tvwAutomatic && mode != tvwManual) RaiseUiError(errInvalidPropertyValue, Name());
    mLabelEdit = mode;
    // Manual mode stops the click and F2 from starting an edit; StartLabelEdit can still be called
    // from code.
    if (mode == tvwManual) DisarmClickEdit();
}

// Does nothing for a node of another tree or while another edit is open. The edit ends in
// EndLabelEdit, through the handler given to the editor.
void TreeView::StartLabelEdit(Node& node) {
    if (node.mTree != this || mEditor || mDestroying) return;
    DisarmClickEdit();
    NodeRef ref = NodeOf(node.mItem);
    if (currentItem() != node.mItem || !node.mItem->isSelected()) SelectQuietly(node.mItem);
    scrollToItem(node.mItem);

    // The box exists before the question, so that the handler can limit it.
    const QRect row = visualItemRect(node.mItem);
    // The box starts 4 pixels after the icon, or at the row's left edge without one. It is at
    // least 60 wide: with a viewport of 200 and left at 170 only 30 remain, so it runs past the
    // edge.
    const int left = row.left() + (node.mItem->icon(0).isNull() ? 0 : iconSize().width() + 4);
    auto* editor = new TreeLabelEditor(viewport(), [this](bool keep) { EndLabelEdit(keep); });
    editor->SetText(node.Text());
    editor->setGeometry(left, row.top(), std::max(viewport()->width() - left, 60), std::max(row.height(), 18));
    mEditor = editor;
    mEditNode = ref;

    QPointer<TreeView> self(this);
    QPointer<TreeLabelEditor> guard(editor);
    bool cancel = false;
    BeforeLabelEdit.Raise(cancel);
    if (!self) return;
    // The handler may have refused, removed the node, or ended this edit and begun another; any of
    // these drops the box before it was shown.
    if (cancel || !guard || mEditor != editor || mEditNode != ref || ref->mTree != this) {
        // The members are cleared only if they still belong to this box, so that an edit begun by
        // the handler keeps its own.
        if (mEditor == editor) {
            mEditor = nullptr;
            mEditNode.reset();
        }
        delete guard.data();
        return;
    }
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
    editor->selectAll();
}

void TreeView::EndLabelEdit(bool keep) {
    TreeLabelEditor* editor = mEditor;
    NodeRef node = std::move(mEditNode);
    // Cleared before the focus moves or an event is raised, so that a handler can begin a new edit
    // and a nested call finds nothing to end.
    mEditor = nullptr;
    mEditNode.reset();
    if (!editor || mDestroying) return;
    const std::string text = editor->Text();
    // Read before hide(), which takes the focus away. The tree takes the focus back after Enter or
    // Escape, but not when the edit ended because the user went elsewhere.
    const bool hadFocus = editor->hasFocus();
    // The box may be ending from inside its own key or focus event.
    editor->hide();
    editor->deleteLater();
    if (hadFocus) setFocus(Qt::OtherFocusReason);
    if (!keep || !node || node->mTree != this) return;
    QPointer<TreeView> self(this);
    bool cancel = false;
    AfterLabelEdit.Raise(cancel, text);
    // Checked again, since the AfterLabelEdit handler may have deleted the tree or removed the
    // node. The node takes the new text only here, so during the event it still has the old one.
    if (self && !cancel && node->mTree == this) node->SetText(text);
}

// Starts the edit only after the double-click interval, which leaves time for a second click to
// call it off through DisarmClickEdit.
void TreeView::ArmClickEdit(const NodeRef& node) {
    if (mLabelEdit != tvwAutomatic || !node) return;
    if (!mClickEditTimer) {
        mClickEditTimer = std::make_unique<Timer>("LabelEdit");
        mClickEditTimer->Tick.Connect([this] {
            // Switched off at the first tick, so each arming gives at most one edit.
            mClickEditTimer->SetEnabled(false);
            NodeRef target = std::move(mClickEditNode);
            mClickEditNode.reset();
            if (target && target->mTree == this && target->mItem == currentItem()) StartLabelEdit(*target);
        });
    }
    mClickEditNode = node;
    mClickEditTimer->SetInterval(QApplication::doubleClickInterval());
    mClickEditTimer->Restart();
}

void TreeView::DisarmClickEdit() {
    mClickEditNode.reset();
    if (mClickEditTimer) mClickEditTimer->SetEnabled(false);
}

// The expander lies in the one indentation step left of the row: with the row at 60 and an
// indentation of 20, pixels 40 to 59 toggle it. Expand or Collapse is raised, as this is not
// quiet.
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
    // A parent of the new node stays open, as closing it would hide the node just selected.
    if (previous && !IsAncestorOf(previous, current)) previous->setExpanded(false);
    current->setExpanded(true);
}

void TreeView::OnCurrentChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous) {
    // The images are refreshed before the mUpdating test, so they follow quiet changes as well.
    if (NodeRef p = NodeOf(previous)) p->ApplyImage();
    NodeRef node = NodeOf(current);
    if (node) node->ApplyImage();
    if (mUpdating || !node) return;
    ApplySingleSel(previous, current);
    // The keyboard moved the selection; a press selects quietly and reports on release.
    QPointer<TreeView> self(this);
    NodeClick.Raise(node);
    if (self) SelectionChanged.Raise();
}

// The base class is not called, so selecting a node and working its expander are done here. The
// order is selection, SelectionChanged, MouseDown; NodeClick waits for the release.
void TreeView::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (mDragging) return;
    DisarmClickEdit();
    const int button = MouseButtonOf(*event);
    const double x = MouseXOf(*event);
    const double y = MouseYOf(*event);
    mPressedNode.reset();
    mPressedWasSelected = false;
    QPointer<TreeView> self(this);
    if (button == vbLeftButton) {
        NodeRef hit = HitTest(x, y);
        if (hit) {
            QTreeWidgetItem* previous = currentItem();
            // Noted before SelectQuietly changes it. The release uses it to tell a click on a node
            // already selected, which may start an edit, from the click that selected it.
            mPressedWasSelected = previous == hit->mItem && hit->mItem->isSelected();
            SelectQuietly(hit->mItem);
            mPressedNode = hit;
            // SelectQuietly keeps OnCurrentChanged from doing this, so the press does it itself.
            if (previous != hit->mItem) ApplySingleSel(previous, hit->mItem);
            // The view may hold a current node that is not selected (after it took the focus).
            if (!mPressedWasSelected) {
                SelectionChanged.Raise();
                if (!self) return;
            }
        } else {
            ToggleAtExpander(event->position().toPoint());
        }
    }
    MouseDown.Raise(button, ShiftStateOf(event->modifiers()), x, y);
}

void TreeView::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    if (mDragging) return;
    DisarmClickEdit();
    const int button = MouseButtonOf(*event);
    mPressedNode.reset();
    // The release that ends the double click therefore arms no label edit.
    mPressedWasSelected = false;
    NodeRef hit = button == vbLeftButton ? HitTest(MouseXOf(*event), MouseYOf(*event)) : NodeRef();
    QPointer<TreeView> self(this);
    if (hit) {
        const bool moved = currentItem() != hit->mItem || !hit->mItem->isSelected();
        SelectQuietly(hit->mItem);
        mPressedNode = hit;
        if (moved) SelectionChanged.Raise();
        if (!self) return;
    }
    DblClick.Raise();
    // Toggles only after DblClick, and only if the handler left the node in the tree.
    if (self && hit && hit->mTree == this && hit->mItem->childCount() > 0)
        hit->mItem->setExpanded(!hit->mItem->isExpanded());
}

void TreeView::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    // During a drag the moves go to the drop targets (ManualDrag.h).
    if (mDragging) return;
    MouseMove.Raise(MouseButtonOf(*event), ShiftStateOf(event->modifiers()), MouseXOf(*event), MouseYOf(*event));
}

// Raises MouseUp, then NodeClick, then Click. NodeClick names the node that was pressed, wherever
// the pointer is on release.
void TreeView::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (mDragging) return;
    const int button = MouseButtonOf(*event);
    const double x = MouseXOf(*event);
    const double y = MouseYOf(*event);
    // Moved into a local reference, which keeps the node alive through the handlers even if one of
    // them removes it.
    NodeRef clicked = std::move(mPressedNode);
    const bool wasSelected = mPressedWasSelected;
    mPressedWasSelected = false;
    QPointer<TreeView> self(this);
    MouseUp.Raise(button, ShiftStateOf(event->modifiers()), x, y);
    if (!self || button != vbLeftButton) return;
    const bool onNode = clicked && clicked->mTree == this;
    if (onNode) NodeClick.Raise(clicked);
    if (!self) return;
    Click.Raise();
    // Tested again after Click, since a handler may have removed the node or selected another.
    if (self && onNode && wasSelected && clicked->mTree == this && clicked->mItem == currentItem())
        ArmClickEdit(clicked);
}

void TreeView::keyPressEvent(QKeyEvent* event) {
    // Any key calls off a waiting label edit, so that the box does not open while the user moves
    // on by keyboard.
    DisarmClickEdit();
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier && mLabelEdit == tvwAutomatic) {
        // F2 is used up here even when no node is selected.
        event->accept();
        if (NodeRef node = SelectedItem()) StartLabelEdit(*node);
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

bool TreeView::edit(const QModelIndex&, EditTrigger, QEvent*) {
    // Every label edit goes through StartLabelEdit.
    return false;
}

bool TreeView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        // The nodes carry no tips of their own: the tree's tip shows wherever the pointer rests.
        const std::string tip = ToolTipText();
        if (tip.empty())
            QToolTip::hideText();
        else
            ShowToolTipAt(*viewport(), static_cast<QHelpEvent*>(event)->globalPos(), tip);
        // Handled here in full, so the base class does not go on to look for a tip of the item
        // under the pointer.
        return true;
    }
    return QTreeWidget::viewportEvent(event);
}

} // namespace platform
