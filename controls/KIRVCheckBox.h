#pragma once
// A check box with the property set of the custom controls: a Boolean Value, and Change after every click
// the inner box reports (which it also does when code changes its state).

#include <string>

#include "platform/runtime/Event.h"
#include "platform/ui/UserControl.h"

namespace platform {
class CheckBox;
}

class KIRVCheckBox : public platform::UserControl {
    Q_OBJECT
    Q_PROPERTY(std::string Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Value READ Value WRITE SetValue)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)

public:
    explicit KIRVCheckBox(QWidget* parent = nullptr);
    ~KIRVCheckBox() override;

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    bool Value() const { return mValue; }
    void SetValue(bool value);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    std::string ToolTipText() const override;
    void SetToolTipText(const std::string& text) override;

    void InitProperties() override;
    void ReadProperties(const platform::PropertyBag& bag) override;
    void WriteProperties(platform::PropertyBag& bag) override;

    vb::Event<> Change;

    platform::CheckBox* check() const { return mCheck; }

protected:
    void UserControl_Resize() override;

private:
    void check_Click();

    platform::CheckBox* mCheck;
    bool mValue = false;
};
