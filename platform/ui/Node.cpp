#include "platform/ui/Node.h"

#include <QApplication>
#include <QIcon>
#include <QPalette>
#include <algorithm>

#include "platform/system/QtText.h"
#include "platform/ui/QuietScope.h"
#include "platform/ui/TreeView.h"

namespace platform {

void Node::SetText(const std::string& text) {
    mText = text;
    if (mItem) mItem->setText(0, ToQString(text));
}

void Node::SetImage(const std::string& key) {
    mImage = key;
    ApplyImage();
}

void Node::SetSelectedImage(const std::string& key) {
    mSelectedImage = key;
    ApplyImage();
}

void Node::ApplyImage() {
    if (!mItem) return;
    const bool selected = mItem->isSelected() || mTree->currentItem() == mItem;
    const std::string& key = selected && !mSelectedImage.empty() ? mSelectedImage : mImage;
    const QPixmap picture = mTree->Picture(key);
    mItem->setIcon(0, picture.isNull() ? QIcon() : QIcon(picture));
}

void Node::SetForeColor(OleColor color) {
    mForeColor = color;
    ApplyColors();
}

void Node::SetBackColor(OleColor color) {
    mBackColor = color;
    ApplyColors();
}

void Node::SetBold(bool bold) {
    mBold = bold;
    if (!mItem) return;
    QFont font = mItem->font(0);
    font.setBold(bold);
    mItem->setFont(0, font);
}

// The drop target is drawn in the selection colours over whatever colours the node has of its own.
void Node::ApplyColors() {
    if (!mItem) return;
    const bool target = mTree->mDropHighlight.get() == this;
    const QPalette palette = QApplication::palette();
    mItem->setBackground(0, target ? palette.color(QPalette::Highlight) : ToQColor(mBackColor));
    mItem->setForeground(0, target ? palette.color(QPalette::HighlightedText) : ToQColor(mForeColor));
}

bool Node::Expanded() const {
    return mItem && mItem->isExpanded();
}

void Node::SetExpanded(bool expanded) {
    if (!mItem) return;
    QuietScope quiet(mTree->mUpdating);
    mItem->setExpanded(expanded);
}

bool Node::Selected() const {
    return mItem && mItem->isSelected();
}

void Node::SetSelected(bool selected) {
    if (!mItem) return;
    if (selected)
        mTree->SetSelectedItem(mTree->NodeOf(mItem));
    else if (Selected())
        mTree->SelectQuietly(nullptr);
}

void Node::SetSorted(bool sorted) {
    mSorted = sorted;
    if (!sorted || !mItem) return;
    QuietScope quiet(mTree->mUpdating);
    mItem->sortChildren(0, Qt::AscendingOrder);
}

int Node::Index() const {
    if (!mTree) return 0;
    const auto& order = mTree->mOrder;
    const auto it = std::find(order.begin(), order.end(), this);
    return it == order.end() ? 0 : static_cast<int>(it - order.begin()) + 1;
}

int Node::Children() const {
    return mItem ? mItem->childCount() : 0;
}

NodeRef Node::Parent() const {
    return mItem ? TreeView::NodeOf(mItem->parent()) : NodeRef();
}

NodeRef Node::Child() const {
    return mItem ? TreeView::NodeOf(mItem->child(0)) : NodeRef();
}

NodeRef Node::Next() const {
    if (!mItem) return {};
    QTreeWidgetItem* level = mItem->parent() ? mItem->parent() : mTree->invisibleRootItem();
    return TreeView::NodeOf(level->child(level->indexOfChild(mItem) + 1));
}

NodeRef Node::Previous() const {
    if (!mItem) return {};
    QTreeWidgetItem* level = mItem->parent() ? mItem->parent() : mTree->invisibleRootItem();
    const int at = level->indexOfChild(mItem);
    return at > 0 ? TreeView::NodeOf(level->child(at - 1)) : NodeRef();
}

void Node::StartLabelEdit() {
    if (mTree) mTree->StartLabelEdit(*this);
}

void Node::SortChildren(int sortType) {
    if (mTree && mItem) mTree->SortLevel(*mItem, sortType);
}

void Node::EnsureVisible() {
    if (!mItem) return;
    {
        QuietScope quiet(mTree->mUpdating);
        for (QTreeWidgetItem* p = mItem->parent(); p; p = p->parent())
            p->setExpanded(true);
    }
    mTree->scrollToItem(mItem);
}

} // namespace platform
