#pragma once
// A status lamp with its caption beside, above or below it. The control sizes itself to the lamp and the
// caption; it has no events and takes no input. Value is the lamp's own lit state.

#include <string>

#include "platform/ui/UserControl.h"

namespace platform {
class iLedRectangleX;
class Label;
}

class KIRVLED : public platform::UserControl {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(platform::OleColor Color READ Color WRITE SetColor)
    Q_PROPERTY(platform::OleColor BackColor READ BackColor WRITE SetBackColor)
    Q_PROPERTY(std::string Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(bool Value READ Value WRITE SetValue)
    Q_PROPERTY(bool Freeze READ Freeze WRITE SetFreeze)

public:
    // Where the caption stands.
    enum CaptionPlace : int { CaptionLeft = 0, CaptionRight = 1, CaptionAbove = 2, CaptionBelow = 3 };

    explicit KIRVLED(QWidget* parent = nullptr);
    ~KIRVLED() override;

    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    platform::OleColor Color() const { return mColor; }
    void SetColor(platform::OleColor color);
    platform::OleColor BackColor() const { return SurfaceColor(); }
    void SetBackColor(platform::OleColor color);
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    int Alignment() const { return mAlignment; }
    void SetAlignment(int alignment);
    bool Value() const;
    void SetValue(bool value);
    bool Freeze() const { return mFreeze; }
    void SetFreeze(bool freeze);

    // Places lamp and caption and sizes the control to them.
    void ArrangeLED();

    void InitProperties() override;
    void ReadProperties(const platform::PropertyBag& bag) override;
    void WriteProperties(platform::PropertyBag& bag) override;

    platform::iLedRectangleX* LED() const { return mLed; }
    platform::Label* Label() const { return mLabel; }

private:
    platform::Label* mLabel;
    platform::iLedRectangleX* mLed;
    bool mEnabled = true;
    int mAlignment = CaptionLeft;
    platform::OleColor mColor = 0;
    bool mFreeze = false;
};
