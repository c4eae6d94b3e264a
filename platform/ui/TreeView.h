#pragma once
// A tree view: nodes with a key, a text, a tag and image keys into an image list, placed by a relative node
// and a relationship. Node positions in Nodes (from 1) follow the order of adding, not the order shown.
//
// Mouse: a left press on a node selects it (the press on the expander beside a node expands or collapses
// it); a press beside every node, or with another button, leaves the selection alone. Events of a click:
// MouseDown, then on release MouseUp, for a left click on a node NodeClick, and for any left click Click.
// A double click raises DblClick in place of the second MouseDown and expands or collapses the node.
// Selecting a node with the keyboard raises NodeClick too; selecting from code raises nothing.
// SelectionChanged follows every change of the selected node that a press or a key made. Expand and
// Collapse follow the user only. Positions are twips from the top left of the list area.
//
// Dragging is the manual kind (ManualDrag.h): a handler (usually of MouseMove) calls Drag(vbBeginDrag);
// from then on moves and the release go by screen position to the drop target under the pointer, this tree
// or another, a tabbed dialog or a form: the target raises DragOver (vbEnter when the pointer comes onto
// it, vbOver while it moves there, vbLeave when it goes off) and, at the release, DragDrop, with this tree
// as the source; the source raises neither MouseMove nor MouseUp meanwhile. DragIcon is the pointer
// during the drag.
//
// Label editing: StartLabelEdit on a node, or with LabelEdit automatic F2 and a click on the node that was
// selected already (after the double-click time, so that a double click does not edit). The edit begins
// with BeforeLabelEdit, while LabelEditor() already holds the edit box, so that a handler may limit it or
// refuse the edit; Enter or the loss of the focus end it with AfterLabelEdit, whose handler may refuse the
// new text; Escape ends it without an event. A refused or dropped edit keeps the old text. The node edited
// is the selected one (StartLabelEdit selects it).
//
// Sorting: SortTopLevel and Node::SortChildren with sort type 4 order by the Compare event when it has a
// handler (a negative result puts the first node before the second); otherwise, and with other sort
// types, by text without regard to case, as Sorted does.

#include <QPointer>
#include <QTreeWidget>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/ManualDrag.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Node.h"

class QTreeWidgetItem;

namespace platform {

class Timer;
class TreeLabelEditor;

enum TreeRelationshipConstants : int {
    tvwFirst = 0,
    tvwLast = 1,
    tvwNext = 2,
    tvwPrevious = 3,
    tvwChild = 4
};
// A drag is cancelled with 0; the message-box results have their own vbCancel (2), so this one is named apart.
enum DragConstants : int { vbCancelDrag = 0, vbBeginDrag = 1, vbEndDrag = 2 };
enum DragOverConstants : int { vbEnter = 0, vbLeave = 1, vbOver = 2 };
enum LabelEditConstants : int { tvwAutomatic = 0, tvwManual = 1 };
// The sort type that asks the Compare event.
constexpr int tvwSortByCompare = 4;

class TreeView : public QTreeWidget, public Control, public DragTarget {
    Q_OBJECT
    MW_CONTROL_PROPERTIES
    Q_PROPERTY(bool Sorted READ Sorted WRITE SetSorted)
    Q_PROPERTY(bool SingleSel READ SingleSel WRITE SetSingleSel)
    Q_PROPERTY(double FontSize READ FontSize WRITE SetFontSize)
    Q_PROPERTY(int LabelEdit READ LabelEdit WRITE SetLabelEdit)

public:
    class NodeCollection {
    public:
        // Adds a node placed by relationship to the node keyed `relative`: tvwFirst and tvwLast at the start
        // or end of the relative's level, tvwNext and tvwPrevious beside it, tvwChild as its last child.
        // Without a relative the node goes to the top level, first for tvwFirst and last otherwise. An empty
        // key gives a node without key. A key already used raises 35602, an unknown relative 35601, another
        // relationship 5. Image keys the image list does not hold show no picture.
        NodeRef Add(const std::string& relative = {}, int relationship = tvwLast, const std::string& key = {},
                    const std::string& text = {}, const std::string& image = {},
                    const std::string& selectedImage = {});
        NodeRef Add(const Node& relative, int relationship, const std::string& key = {},
                    const std::string& text = {}, const std::string& image = {},
                    const std::string& selectedImage = {});
        int Count() const { return static_cast<int>(mTree.mOrder.size()); }
        // A position outside 1 to Count raises 35600, an unknown key 35601.
        NodeRef operator()(int index) const;
        NodeRef operator()(const std::string& key) const;
        // Null when no node has that key.
        NodeRef Find(const std::string& key) const;
        // Removes the node with all its descendants; removing the selected node or one of its ancestors
        // leaves the tree without a selection.
        void Remove(int index);
        void Remove(const std::string& key);
        void Clear();

    private:
        friend class TreeView;
        explicit NodeCollection(TreeView& tree) : mTree(tree) {}
        TreeView& mTree;
    };

    explicit TreeView(QWidget* parent = nullptr);
    ~TreeView() override;

    NodeCollection& Nodes() { return mNodes; }
    const NodeCollection& Nodes() const { return mNodes; }

    platform::ImageList* ImageList() const { return mImageList; }
    void SetImageList(platform::ImageList* list);

    // Null when no node is selected. Setting it selects the node and scrolls it into view (expanding its
    // ancestors); null clears the selection. Raises nothing.
    NodeRef SelectedItem() const;
    void SetSelectedItem(const NodeRef& node);
    // The node drawn as the target of a drag, or null.
    NodeRef DropHighlight() const { return mDropHighlight; }
    void SetDropHighlight(const NodeRef& node);
    // The node whose picture or text lies at x, y (twips); null beside and below the nodes.
    NodeRef HitTest(double x, double y) const;

    // Sorted = True sorts the top-level nodes by text, without regard to case, once (see Node::SetSorted).
    bool Sorted() const { return mSorted; }
    void SetSorted(bool sorted);
    // With SingleSel the node the user selects expands and the one left collapses.
    bool SingleSel() const { return mSingleSel; }
    void SetSingleSel(bool on) { mSingleSel = on; }
    // The width, in twips, the tree needs to show a node with this text, and a picture when it has an image
    // list, whole at this depth (0 for a top-level node), a vertical scroll bar beside it.
    double WidthToShowNode(const std::string& text, int depth) const;
    // The font size in points.
    double FontSize() const;
    void SetFontSize(double points);

    // vbBeginDrag starts a manual drag, vbEndDrag drops at the pointer, vbCancelDrag ends it without a drop;
    // any other action raises 380.
    void Drag(int action = vbBeginDrag);
    bool Dragging() const { return mDragging; }
    // The pointer while this tree drags; a null picture shows the drag arrow.
    const QPixmap& DragIcon() const { return mDragIcon; }
    void SetDragIcon(const QPixmap& icon);

    // tvwAutomatic (the default) or tvwManual; other values raise 380.
    int LabelEdit() const { return mLabelEdit; }
    void SetLabelEdit(int mode);
    // The open edit box of a label edit, or null.
    TreeLabelEditor* LabelEditor() const { return mEditor; }
    // Sorts the top-level nodes (see the sorting above).
    void SortTopLevel(int sortType);
    // Scrolls the list by one line: -1 up, 1 down.
    void ScrollLine(int direction);

    // The tree as a drop target.
    QWidget& DragArea() override { return *viewport(); }
    void RaiseDragOver(Control& source, double x, double y, int state) override { DragOver.Raise(source, x, y, state); }
    void RaiseDragDrop(Control& source, double x, double y) override { DragDrop.Raise(source, x, y); }
    bool WantsReturn() const override { return mEditor != nullptr; }

    vb::Event<NodeRef> NodeClick;
    vb::Event<NodeRef> Expand;
    vb::Event<NodeRef> Collapse;
    // button, shift, x, y
    vb::Event<int, int, double, double> MouseDown;
    vb::Event<int, int, double, double> MouseMove;
    vb::Event<int, int, double, double> MouseUp;
    vb::Event<> DblClick;
    // source, x, y, state (DragOverConstants)
    vb::Event<Control&, double, double, int> DragOver;
    // source, x, y
    vb::Event<Control&, double, double> DragDrop;
    // cancel (in/out): set it to keep the label editor closed
    vb::Event<bool&> BeforeLabelEdit;
    // cancel (in/out): set it to keep the old text; the new text
    vb::Event<bool&, const std::string&> AfterLabelEdit;
    // first, second, the sort type, result (out): negative when first goes before second, 0, positive
    vb::Event<NodeRef, NodeRef, int, int&> Compare;
    vb::Event<> Click;
    vb::Event<> SelectionChanged;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    friend class Node;
    class NodeItem;

    NodeRef AddNode(Node* relative, int relationship, const std::string& key, const std::string& text,
                    const std::string& image, const std::string& selectedImage);
    Node* FindNode(const std::string& key) const;
    void RemoveNode(Node& node);
    void ClearNodes();
    void NodeItemGone(Node& node);
    static NodeRef NodeOf(QTreeWidgetItem* item);
    QPixmap Picture(const std::string& key) const;
    void RefreshImages();
    void SelectQuietly(QTreeWidgetItem* item);
    bool ToggleAtExpander(const QPoint& pixels);
    void ApplySingleSel(QTreeWidgetItem* previous, QTreeWidgetItem* current);
    void OnCurrentChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void DragEnded();
    void StartLabelEdit(Node& node);
    void EndLabelEdit(bool keep);
    void ArmClickEdit(const NodeRef& node);
    void DisarmClickEdit();
    void SortLevel(QTreeWidgetItem& parent, int sortType);
    bool NodeLess(const Node& first, const Node& second) const;

    NodeCollection mNodes{*this};
    std::vector<Node*> mOrder;
    std::map<std::string, Node*> mByKey;
    QPointer<platform::ImageList> mImageList;
    vb::Event<>::Scoped mImageListChanged;
    NodeRef mDropHighlight;
    NodeRef mPressedNode;
    NodeRef mEditNode;
    NodeRef mClickEditNode;
    TreeLabelEditor* mEditor = nullptr;
    std::unique_ptr<platform::Timer> mClickEditTimer;
    QPixmap mDragIcon;
    int mLabelEdit = tvwAutomatic;
    int mSortType = -1;  // while sorting: the type asked for
    bool mPressedWasSelected = false;
    bool mSorted = false;
    bool mSingleSel = false;
    bool mUpdating = false;
    bool mDragging = false;
    bool mDestroying = false;
};

} // namespace platform
