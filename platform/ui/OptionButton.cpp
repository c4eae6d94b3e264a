#include "platform/ui/OptionButton.h"

#include "platform/system/QtText.h"

namespace platform {

OptionButton::OptionButton(QWidget* parent) : QRadioButton(parent), Control(static_cast<QWidget&>(*this)) {
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        if (on) Click.Raise();
    });
}

void OptionButton::SetCaption(const std::string& caption) {
    mCaption = caption;
    setText(ToQString(caption));
}

void OptionButton::SetValue(bool value) {
    if (value == isChecked()) return;
    if (value) {
        setChecked(true);  // raises Click through toggled
        return;
    }
    // An exclusive button refuses to be cleared; leaving none selected is allowed here.
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(true);
}

} // namespace platform
