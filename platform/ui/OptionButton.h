#pragma once
// An option button; the option buttons of one container exclude each other. Click is raised when a button
// becomes the selected one, by the user or by code; setting Value to False clears it, raising nothing.

#include <QRadioButton>

#include "platform/ui/Control.h"

namespace platform {

class OptionButton : public QRadioButton, public Control {
    Q_OBJECT
    MW_CONTROL_PROPERTIES
    Q_PROPERTY(std::string Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Value READ Value WRITE SetValue)

public:
    explicit OptionButton(QWidget* parent = nullptr);

    std::string Caption() const { return mCaption; }
    void SetCaption(const std::string& caption);
    bool Value() const { return isChecked(); }
    void SetValue(bool value);

    vb::Event<> Click;

private:
    std::string mCaption;
};

} // namespace platform
