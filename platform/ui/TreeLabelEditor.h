#pragma once
// The box in which a tree view's node label is edited in place. Enter ends the edit and keeps the text,
// Escape ends it and drops the text, and so does nothing else: losing the focus keeps the text too. Enter
// and Escape belong to the box, not to the form's default and cancel buttons. MaxLength (0: no limit) stops
// the user from typing or pasting past that many characters; a text that is longer already stays as it is.

#include <QLineEdit>
#include <functional>
#include <string>

#include "platform/ui/Control.h"

namespace platform {

class TreeLabelEditor : public QLineEdit, public Control {
    Q_OBJECT
    MW_CONTROL_PROPERTIES
    Q_PROPERTY(std::string Text READ Text)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)

public:
    // keep: True when the edit ends with the text kept (Enter, focus loss), False when dropped (Escape).
    using EndHandler = std::function<void(bool keep)>;
    TreeLabelEditor(QWidget* parent, EndHandler ended);

    std::string Text() const;
    // Code's text, not limited by MaxLength.
    void SetText(const std::string& text);
    int MaxLength() const { return mMaxLength; }
    // Negative raises 380.
    void SetMaxLength(int length);

    bool WantsReturn() const override { return true; }
    bool WantsEscape() const override { return true; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void OnEdited(const QString& text);
    void End(bool keep);

    EndHandler mEnded;
    QString mLastText;
    int mMaxLength = 0;
};

} // namespace platform
