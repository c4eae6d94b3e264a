#include "platform/ui/TreeLabelEditor.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include "platform/system/QtText.h"
#include "platform/ui/UiErrors.h"

namespace platform {

TreeLabelEditor::TreeLabelEditor(QWidget* parent, EndHandler ended)
    : QLineEdit(parent), Control(static_cast<QWidget&>(*this)), mEnded(std::move(ended)) {
    SetName("LabelEditor");
    connect(this, &QLineEdit::textEdited, this, &TreeLabelEditor::OnEdited);
}

std::string TreeLabelEditor::Text() const {
    return FromQString(text());
}

void TreeLabelEditor::SetText(const std::string& text) {
    mLastText = ToQString(text);
    setText(mLastText);
}

void TreeLabelEditor::SetMaxLength(int length) {
    if (length < 0) RaiseUiError(errInvalidPropertyValue, Name());
    mMaxLength = length;
}

void TreeLabelEditor::OnEdited(const QString& edited) {
    // An edit that would take the text past the limit is undone whole, as the box refuses the key.
    if (mMaxLength > 0 && edited.size() > mMaxLength && edited.size() > mLastText.size()) {
        const int caret = std::max(0, cursorPosition() - static_cast<int>(edited.size() - mLastText.size()));
        setText(mLastText);
        setCursorPosition(caret);
        return;
    }
    mLastText = edited;
}

void TreeLabelEditor::End(bool keep) {
    if (!mEnded) return;
    EndHandler ended = std::move(mEnded);
    mEnded = nullptr;
    ended(keep);
}

void TreeLabelEditor::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        End(true);
        return;
    case Qt::Key_Escape:
        event->accept();
        End(false);
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

void TreeLabelEditor::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A popup menu over the box (its own context menu) does not end the edit.
    if (event->reason() != Qt::PopupFocusReason) End(true);
}

} // namespace platform
