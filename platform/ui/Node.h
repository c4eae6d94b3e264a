#pragma once
// One node of a tree view. Nodes are held by reference (NodeRef); a node removed from its tree keeps its
// key, text and tag for whoever still holds it, but leads nowhere (no parent, children or siblings) and
// changes nothing on screen any more.

#include <memory>
#include <string>

#include "platform/runtime/Variant.h"
#include "platform/ui/Colors.h"

class QTreeWidgetItem;

namespace platform {

class TreeView;
class Node;
using NodeRef = std::shared_ptr<Node>;

class Node : public vb::CObject {
public:
    std::string ClassName() const override { return "Node"; }

    const std::string& Key() const { return mKey; }
    const std::string& Text() const { return mText; }
    void SetText(const std::string& text);
    const std::string& Tag() const { return mTag; }
    void SetTag(const std::string& tag) { mTag = tag; }

    // Keys into the tree's image list; a key the list does not hold shows no picture. The selected image
    // is shown while the node is selected; when it is empty the image is.
    const std::string& Image() const { return mImage; }
    void SetImage(const std::string& key);
    const std::string& SelectedImage() const { return mSelectedImage; }
    void SetSelectedImage(const std::string& key);

    OleColor ForeColor() const { return mForeColor; }
    void SetForeColor(OleColor color);
    OleColor BackColor() const { return mBackColor; }
    void SetBackColor(OleColor color);
    bool Bold() const { return mBold; }
    void SetBold(bool bold);

    // Setting Expanded from code raises neither Expand nor Collapse.
    bool Expanded() const;
    void SetExpanded(bool expanded);
    bool Selected() const;
    // True selects the node (as SelectedItem does); False leaves the tree without a selection when the
    // node was selected. Raises no NodeClick.
    void SetSelected(bool selected);
    // Sorted = True sorts the node's children by text, without regard to case, once: children added later
    // take their place as they are added, until Sorted is set again.
    bool Sorted() const { return mSorted; }
    void SetSorted(bool sorted);

    // The position in the tree's Nodes, from 1; 0 once removed.
    int Index() const;
    int Children() const;
    NodeRef Parent() const;
    NodeRef Child() const; // the first child
    NodeRef Next() const;
    NodeRef Previous() const;
    // Expands the node's ancestors and scrolls the node into view.
    void EnsureVisible();
    // Selects the node and opens its label for editing (TreeView: label editing).
    void StartLabelEdit();
    // Sorts the node's children (TreeView: sorting).
    void SortChildren(int sortType);

private:
    friend class TreeView;
    Node(TreeView& tree, std::string key) : mTree(&tree), mKey(std::move(key)) {}
    void ApplyColors();
    void ApplyImage();

    TreeView* mTree; // null once removed
    QTreeWidgetItem* mItem = nullptr;
    std::string mKey;
    std::string mText;
    std::string mTag;
    std::string mImage;
    std::string mSelectedImage;
    OleColor mForeColor = vbWindowText;
    OleColor mBackColor = vbWindowBackground;
    bool mBold = false;
    bool mSorted = false;
};

} // namespace platform
