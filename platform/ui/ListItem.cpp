#include "platform/ui/ListItem.h"

#include "platform/system/QtText.h"
#include "platform/ui/ListView.h"
#include "platform/ui/UiErrors.h"

namespace platform {

void ListItem::SetText(const std::string& text) {
    mTexts[0] = text;
    if (mList) mList->ApplyTexts(*this);
}

void ListItem::CheckSubItem(int index) const {
    const int columns = mList ? mList->mColumnHeaders.Count() : static_cast<int>(mTexts.size());
    if (index < 1 || index >= columns)
        RaiseUiError(errInvalidPropertyValue, mList ? mList->Name() : std::string());
}

const std::string& ListItem::Cell(int column) const {
    static const std::string empty;
    return column >= 0 && column < static_cast<int>(mTexts.size()) ? mTexts[static_cast<size_t>(column)]
                                                                   : empty;
}

std::string ListItem::SubItems(int index) const {
    CheckSubItem(index);
    return Cell(index);
}

void ListItem::SetSubItems(int index, const std::string& text) {
    CheckSubItem(index);
    if (static_cast<int>(mTexts.size()) <= index) mTexts.resize(static_cast<size_t>(index) + 1);
    mTexts[static_cast<size_t>(index)] = text;
    if (mList) mList->ApplyTexts(*this);
}

bool ListItem::Selected() const {
    return mRow && mRow->isSelected();
}

void ListItem::SetSelected(bool selected) {
    if (!mList) return;
    if (selected)
        mList->SelectQuietly(mRow);
    else if (Selected())
        mList->SelectQuietly(nullptr);
}

void ListItem::SetChecked(bool checked) {
    mChecked = checked;
    if (mList) mList->ApplyCheck(*this);
}

void ListItem::SetBold(bool bold) {
    mBold = bold;
    if (mList) mList->ApplyTexts(*this);
}

int ListItem::Index() const {
    return mList ? mList->indexOfTopLevelItem(mRow) + 1 : 0;
}

void ListItem::EnsureVisible() {
    if (mList) mList->scrollToItem(mRow);
}

} // namespace platform
