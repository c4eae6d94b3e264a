#pragma once
// A check box with Value 0 (unchecked), 1 (checked) or 2 (grayed). Click follows every change of Value,
// whether the user clicked or code set it; setting the value it already has raises nothing.

#include <QCheckBox>

#include "platform/ui/Control.h"

namespace platform {

enum CheckBoxConstants : int { vbUnchecked = 0, vbChecked = 1, vbGrayed = 2 };

class CheckBox : public QCheckBox, public Control {
    Q_OBJECT
    MW_CONTROL_PROPERTIES
    Q_PROPERTY(std::string Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int Value READ Value WRITE SetValue)
    Q_PROPERTY(std::string ToolTipText READ ToolTipText WRITE SetToolTipText)

public:
    explicit CheckBox(QWidget* parent = nullptr);

    std::string Caption() const { return mCaption; }
    void SetCaption(const std::string& caption);
    int Value() const;
    // A value other than 0, 1 or 2 raises 380.
    void SetValue(int value);

    std::string ToolTipText() const override { return mToolTipText; }
    void SetToolTipText(const std::string& text) override;

    vb::Event<> Click;

protected:
    // A click checks an unchecked or grayed box and unchecks a checked one.
    void nextCheckState() override;

private:
    std::string mCaption;
    std::string mToolTipText;
};

} // namespace platform
