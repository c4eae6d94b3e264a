/*
 * Maps the three Qt check states to Value and back, and raises Click from two places: Qt's clicked
 * signal for the user, SetValue for code.
 */
#include "platform/ui/CheckBox.h"

#include "platform/system/QtText.h"
#include "platform/ui/UiErrors.h"

namespace platform {

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent), Control(static_cast<QWidget&>(*this)) {
    setTristate(true);
    connect(this, &QAbstractButton::clicked, this, [this] { Click.Raise(); });
}

void CheckBox::SetCaption(const std::string& caption) {
    mCaption = caption;
    setText(ToQString(caption));
}

int CheckBox::Value() const {
    switch (checkState()) {
    case Qt::Checked: return vbChecked;
    case Qt::PartiallyChecked: return vbGrayed;
    default: return vbUnchecked;
    }
}

void CheckBox::SetValue(int value) {
    Qt::CheckState state;
    switch (value) {
    case vbUnchecked: state = Qt::Unchecked; break;
    case vbChecked: state = Qt::Checked; break;
    case vbGrayed: state = Qt::PartiallyChecked; break;
    // RaiseUiError must not return here, or state would be read unset.
    default: RaiseUiError(errInvalidPropertyValue, Name());
    }
    if (state == checkState()) return;
    setCheckState(state);
    // setCheckState does not emit clicked, so the event is raised by hand and comes once.
    Click.Raise();
}

// Replaces Qt's three-state cycle, in which clicks would also reach the grayed state.
void CheckBox::nextCheckState() { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }

void CheckBox::SetToolTipText(const std::string& text) {
    mToolTipText = text;
    setToolTip(ToQString(text));
}

} // namespace platform
