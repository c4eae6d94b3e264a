/*
 * Adapts QComboBox to a list whose selection, typed text and events follow the program's rules.
 * Code changes the selection through SelectQuietly, which raises nothing, and the public setters
 * then raise Click or Change themselves; user actions raise them through Qt's signals. In the
 * list-only style there is no line edit, so the methods test lineEdit() to tell the styles apart.
 * ShortText decides whether the closed box shows a cut entry, and painting, the tool tip and
 * DrawnTexts all follow it.
 */
#include "platform/ui/ComboBox.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolTip>
#include <algorithm>

#include "platform/system/QtText.h"
#include "platform/ui/Twips.h"
#include "platform/ui/UiErrors.h"

namespace platform {

// Any style other than vbComboDropdownList becomes the editable one.
ComboBox::ComboBox(QWidget* parent, int style)
    : QComboBox(parent), Control(static_cast<QWidget&>(*this)),
      mStyle(style == vbComboDropdownList ? vbComboDropdownList : vbComboDropdown) {
    setEditable(mStyle == vbComboDropdown);
    setInsertPolicy(QComboBox::NoInsert);
    // Duplicates on means Enter in the text never picks a matching entry on its own.
    setDuplicatesEnabled(true);
    if (QLineEdit* edit = lineEdit()) {
        setCompleter(nullptr);
        // textEdited comes only from the user's typing, not from setText, so SetText raises Change
        // on its own.
        connect(edit, &QLineEdit::textEdited, this, [this] { Change.Raise(); });
    }
    connect(this, &QComboBox::activated, this, [this] {
        if (!mUpdating) Click.Raise();
    });
    connect(view()->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { Scroll.Raise(); });
}

void ComboBox::CheckIndex(int index) const {
    if (index < 0 || index >= count()) RaiseUiError(errInvalidPropertyArrayIndex, Name());
}

// Changes the selection without any event; keepText is the text a drop-down combo goes on showing.
void ComboBox::SelectQuietly(int index, const QString* keepText) {
    // The former value is restored instead of false, so that a call made during another update
    // does not end it early.
    const bool updating = mUpdating;
    mUpdating = true;
    setCurrentIndex(index);
    // Setting the index replaced the edit's text with that of the entry, or emptied it for -1.
    if (keepText && lineEdit()) lineEdit()->setText(*keepText);
    mUpdating = updating;
}

void ComboBox::AddItem(const std::string& item, int index) {
    if (index < -1 || index > count()) RaiseUiError(vb::errInvalidCall, Name());
    const int at = index < 0 ? count() : index;
    const bool noneSelected = currentIndex() < 0;
    // Saved before the insertion, because Qt's own selection of the first entry overwrites it:
    // with "ab" typed and an empty list, inserting "Red" would leave "Red" in the box.
    const QString text = lineEdit() ? lineEdit()->text() : QString();
    const bool updating = mUpdating;
    mUpdating = true;
    insertItem(at, ToQString(item));
    mUpdating = updating;
    // Qt selects the first entry of an empty list by itself; the program expects it to stay unselected.
    if (noneSelected && currentIndex() >= 0) SelectQuietly(-1, &text);
    mNewIndex = at;
}

void ComboBox::RemoveItem(int index) {
    if (index < 0 || index >= count()) RaiseUiError(vb::errInvalidCall, Name());
    const bool wasSelected = currentIndex() == index;
    const QString text = lineEdit() ? lineEdit()->text() : QString();
    const bool updating = mUpdating;
    mUpdating = true;
    removeItem(index);
    mUpdating = updating;
    // Qt moves the selection to a neighbouring entry when the current one goes; this leaves
    // nothing selected and keeps the text that was showing.
    if (wasSelected) SelectQuietly(-1, &text);
}

void ComboBox::Clear() {
    const bool updating = mUpdating;
    mUpdating = true;
    clear();
    if (lineEdit()) lineEdit()->clear();
    mUpdating = updating;
    mNewIndex = -1;
}

std::string ComboBox::List(int index) const {
    if (index < 0) RaiseUiError(errInvalidPropertyArrayIndex, Name());
    // Reading past the end gives an empty text, while SetList and ItemData raise an error for the
    // same index.
    if (index >= count()) return {};
    return FromQString(itemText(index));
}

void ComboBox::SetList(int index, const std::string& item) {
    CheckIndex(index);
    setItemText(index, ToQString(item));
}

std::int32_t ComboBox::ItemData(int index) const {
    CheckIndex(index);
    // An entry that was never given a number reads as 0.
    return itemData(index, Qt::UserRole).toInt();
}

void ComboBox::SetItemData(int index, std::int32_t data) {
    CheckIndex(index);
    setItemData(index, data, Qt::UserRole);
}

int ComboBox::ListIndex() const {
    const int index = currentIndex();
    // Qt keeps its index while the user types. With "Red" selected and "Redd" typed, the text no
    // longer names the entry, so nothing counts as selected.
    if (index >= 0 && lineEdit() && lineEdit()->text() != itemText(index)) return -1;
    return index;
}

void ComboBox::SetListIndex(int index) {
    if (index < -1 || index >= count()) RaiseUiError(errInvalidPropertyValue, Name());
    // Compared with ListIndex, not Qt's index: after typing over the selected entry, choosing that
    // entry again restores its text and raises Click.
    if (index == ListIndex()) return;
    const QString text = index >= 0 ? itemText(index) : QString();
    SelectQuietly(index, &text);
    Click.Raise();
}

std::string ComboBox::Text() const {
    if (lineEdit()) return FromQString(lineEdit()->text());
    return currentIndex() >= 0 ? FromQString(itemText(currentIndex())) : std::string();
}

void ComboBox::SetText(const std::string& text) {
    if (!lineEdit()) {
        // Without a line edit the text can only be that of an entry, matched whole and by case;
        // selecting it raises Click, not Change.
        const int index = findText(ToQString(text), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index < 0) vb::Raise(errPropertyReadOnly, Name(), "'Text' property is read-only");
        SetListIndex(index);
        return;
    }
    if (text == Text()) return;
    lineEdit()->setText(ToQString(text));
    Change.Raise();
}

// Gives the width the whole box needs to show the text: what the box uses outside its text field,
// plus the text. A 120-pixel box with a 95-pixel field and a 60-pixel text needs 25 + 60 = 85
// pixels, returned in twips.
double ComboBox::TextWidth(const std::string& text) const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    return PixelsToTwips(width() - field.width() + fontMetrics().horizontalAdvance(ToQString(text)));
}

double ComboBox::EntriesWidth() const {
    double widest = 0;
    for (int i = 0; i < count(); ++i) widest = std::max(widest, TextWidth(FromQString(itemText(i))));
    return widest;
}

void ComboBox::SetShortensEntries(bool on) {
    mShortens = on;
    update();
}

QRect ComboBox::FieldRect() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
}

// An empty result means that nothing is cut and the usual drawing applies: shortening is off, the
// box is editable, or the entry fits.
QString ComboBox::ShortText() const {
    if (!mShortens || isEditable()) return {};
    const QString text = currentText();
    const QString cut = fontMetrics().elidedText(text, Qt::ElideRight, FieldRect().width());
    return cut == text ? QString() : cut;
}

std::vector<DrawnText> ComboBox::DrawnTexts() const {
    const QString cut = ShortText();
    if (cut.isEmpty()) return {};
    // Carries both the cut text as drawn and the full entry.
    return {{"entry", cut, FieldRect(), font(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, 0, currentText()}};
}

void ComboBox::paintEvent(QPaintEvent* event) {
    const QString cut = ShortText();
    if (cut.isEmpty()) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // Only this local option gets the cut text, so Text and the list keep the full entry. The
    // label is drawn second, over the frame.
    option.currentText = cut;
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

bool ComboBox::event(QEvent* event) {
    // The tip shows the full entry only while it is cut; otherwise the usual tool tip handling
    // applies.
    if (event->type() == QEvent::ToolTip && !ShortText().isEmpty()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), currentText(), this);
        return true;
    }
    return QComboBox::event(event);
}

// The open list shows every entry whole: as wide as the widest, never narrower than the box.
void ComboBox::showPopup() {
    const int widest = view()->sizeHintForColumn(0);
    const int bar = view()->verticalScrollBar()->sizeHint().width();
    // Set before the base call, which lays out the list. With a widest entry of 180, a bar of 15
    // and a frame of 1, the list needs 197 pixels; a 150-pixel box gets 197, a 220-pixel box 220.
    view()->setMinimumWidth(std::max(width(), widest + bar + 2 * view()->frameWidth()));
    QComboBox::showPopup();
}

} // namespace platform
