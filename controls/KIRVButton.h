#pragma once
// The lamp button of the pages: a switch lamp with a caption that the user clicks to toggle; an active lamp
// can flash. Value changes from code raise nothing; a click that changes Value raises Click.

#include <memory>
#include <string>

#include "platform/runtime/Event.h"
#include "platform/system/Timer.h"
#include "platform/ui/UserControl.h"

namespace platform {
class iSwitchLedX;
}

class KIRVButton : public platform::UserControl {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(bool Flash READ Flash WRITE SetFlash)
    Q_PROPERTY(platform::OleColor Color READ Color WRITE SetColor)
    Q_PROPERTY(std::string Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Value READ Value WRITE SetValue)

public:
    static constexpr platform::Milliseconds kFlashInterval = 500;

    explicit KIRVButton(QWidget* parent = nullptr);
    ~KIRVButton() override;

    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool Flash() const { return mFlash; }
    void SetFlash(bool flash);
    platform::OleColor Color() const { return mColor; }
    void SetColor(platform::OleColor color);
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    bool Value() const { return mValue; }
    void SetValue(bool value);
    std::string ToolTipText() const override;
    void SetToolTipText(const std::string& text) override;
    // The control's window.
    QWidget* hwnd() { return this; }

    void InitProperties() override;
    void ReadProperties(const platform::PropertyBag& bag) override;
    void WriteProperties(platform::PropertyBag& bag) override;

    // The user's click changed Value.
    vb::Event<> Click;

    // Constituents, for the hosting page's tests.
    platform::iSwitchLedX* cmdButton() const { return mLamp; }
    platform::Timer& Timer() { return *mTimer; }

protected:
    void UserControl_Resize() override;

private:
    void cmdButton_OnChange();
    void Timer_Tick();
    void UpdateTimer();

    platform::iSwitchLedX* mLamp;
    std::unique_ptr<platform::Timer> mTimer;
    platform::OleColor mColor = 0;
    bool mFlash = false;
    bool mValue = false;
};
