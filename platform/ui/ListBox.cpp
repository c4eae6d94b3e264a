#include "platform/ui/ListBox.h"

#include "platform/system/QtText.h"
#include "platform/ui/UiErrors.h"

namespace platform {

ListBox::ListBox(QWidget* parent) : QListWidget(parent), Control(static_cast<QWidget&>(*this)) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::currentRowChanged, this, [this] {
        if (!mUpdating) Click.Raise();
    });
}

void ListBox::CheckIndex(int index) const {
    if (index < 0 || index >= count()) RaiseUiError(errInvalidPropertyArrayIndex, Name());
}

void ListBox::SelectQuietly(int index) {
    const bool updating = mUpdating;
    mUpdating = true;
    if (index < 0) {
        clearSelection();
        setCurrentRow(-1);
    } else {
        setCurrentRow(index);
    }
    mUpdating = updating;
}

void ListBox::AddItem(const std::string& item, int index) {
    if (index < -1 || index > count()) RaiseUiError(vb::errInvalidCall, Name());
    const int at = index < 0 ? count() : index;
    const bool updating = mUpdating;
    mUpdating = true;
    insertItem(at, ToQString(item));
    mUpdating = updating;
    mNewIndex = at;
}

void ListBox::RemoveItem(int index) {
    if (index < 0 || index >= count()) RaiseUiError(vb::errInvalidCall, Name());
    const bool wasSelected = currentRow() == index;
    const bool updating = mUpdating;
    mUpdating = true;
    delete takeItem(index);
    mUpdating = updating;
    if (wasSelected) SelectQuietly(-1);
}

void ListBox::Clear() {
    const bool updating = mUpdating;
    mUpdating = true;
    clear();
    mUpdating = updating;
    mNewIndex = -1;
}

std::string ListBox::List(int index) const {
    if (index < 0) RaiseUiError(errInvalidPropertyArrayIndex, Name());
    if (index >= count()) return {};
    return FromQString(item(index)->text());
}

void ListBox::SetList(int index, const std::string& text) {
    CheckIndex(index);
    item(index)->setText(ToQString(text));
}

std::int32_t ListBox::ItemData(int index) const {
    CheckIndex(index);
    return item(index)->data(Qt::UserRole).toInt();
}

void ListBox::SetItemData(int index, std::int32_t data) {
    CheckIndex(index);
    item(index)->setData(Qt::UserRole, data);
}

void ListBox::SetListIndex(int index) {
    if (index < -1 || index >= count()) RaiseUiError(errInvalidPropertyValue, Name());
    if (index == currentRow()) return;
    SelectQuietly(index);
    Click.Raise();
}

std::string ListBox::Text() const {
    const int row = currentRow();
    return row >= 0 ? FromQString(item(row)->text()) : std::string();
}

} // namespace platform
