#pragma once
// A tree view: nodes with a key, a text, a tag and image keys into an image list, placed by a relative node
// and a relationship. Node positions in Nodes (from 1) follow the order of adding, not the order shown.
// Labels cannot be edited by the user.
//
// Mouse: a left press on a node selects it (the press on the expander beside a node expands or collapses
// it); a press beside every node, or with another button, leaves the selection alone. Events of a click:
// MouseDown, then on release MouseUp and, for a left click on a node, NodeClick. A double click raises
// DblClick in place of the second MouseDown and expands or collapses the node. Selecting a node with the
// keyboard raises NodeClick too; selecting from code raises nothing. Expand and Collapse follow the user
// only. Positions are twips from the top left of the list area.
//
// Dragging is the manual kind: a handler (usually of MouseMove) calls Drag(vbBeginDrag); from then on moves
// raise DragOver (vbEnter when the pointer comes into the tree, vbOver while it moves inside, vbLeave when it
// goes out) instead of MouseMove, and releasing the button over the tree raises DragDrop instead of MouseUp
// and NodeClick. The tree is its own drop target: drops outside it end the drag without an event.

#include <QPointer>
#include <QTreeWidget>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Node.h"

class QTreeWidgetItem;

namespace platform {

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

class TreeView : public QTreeWidget, public Control {
    Q_OBJECT
    MW_CONTROL_PROPERTIES
    Q_PROPERTY(bool Sorted READ Sorted WRITE SetSorted)
    Q_PROPERTY(bool SingleSel READ SingleSel WRITE SetSingleSel)
    Q_PROPERTY(double FontSize READ FontSize WRITE SetFontSize)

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
    // The font size in points.
    double FontSize() const;
    void SetFontSize(double points);

    // vbBeginDrag starts a manual drag, vbEndDrag drops at the pointer, vbCancelDrag ends it without a drop;
    // any other action raises 380.
    void Drag(int action = vbBeginDrag);
    bool Dragging() const { return mDragging; }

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

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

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
    void EndDrag(bool drop, const QPoint& at);

    NodeCollection mNodes{*this};
    std::vector<Node*> mOrder;
    std::map<std::string, Node*> mByKey;
    QPointer<platform::ImageList> mImageList;
    vb::Event<>::Scoped mImageListChanged;
    NodeRef mDropHighlight;
    NodeRef mPressedNode;
    bool mSorted = false;
    bool mSingleSel = false;
    bool mUpdating = false;
    bool mDragging = false;
    bool mDragInside = false;
    bool mDestroying = false;
};

} // namespace platform
