/*
 * Declares a lamp that is both a widget and a source of DrawnText entries. Its properties only
 * hold the look and the state; the painting and the text description are both derived from them on
 * demand, so neither can lag behind a setter.
 */
#pragma once
// The rectangular lamp: lit or dark in its colours, optionally with a text across its middle.

#include <string>

#include "platform/instruments/Instrument.h"
#include "platform/instruments/InstrumentPaint.h"
#include "platform/ui/DrawnText.h"

namespace platform {

// Q_PROPERTY makes the listed properties reachable by name through Qt's meta-object system; the
// bevel, the reflection and the label colours have plain accessors only.
class iLedRectangleX : public Instrument, public DrawsTexts {
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_PROPERTY(platform::OleColor ActiveColor READ ActiveColor WRITE SetActiveColor)
    Q_PROPERTY(platform::OleColor InactiveColor READ InactiveColor WRITE SetInactiveColor)
    Q_PROPERTY(bool AutoInactiveColor READ AutoInactiveColor WRITE SetAutoInactiveColor)
    Q_PROPERTY(std::string CenterLabelText READ CenterLabelText WRITE SetCenterLabelText)

public:
    explicit iLedRectangleX(QWidget* parent = nullptr);

    bool Active() const { return mActive; }
    void SetActive(bool active);
    OleColor ActiveColor() const { return mActiveColor; }
    // Also changes the unlit shade while AutoInactiveColor is on.
    void SetActiveColor(OleColor color);
    // Used when AutoInactiveColor is off; otherwise the dark form of the lit colour.
    OleColor InactiveColor() const { return mInactiveColor; }
    void SetInactiveColor(OleColor color);
    bool AutoInactiveColor() const { return mAutoInactiveColor; }
    void SetAutoInactiveColor(bool on);
    Bevel BevelStyle() const { return mBevel; }
    void SetBevelStyle(Bevel bevel);
    bool ShowReflection() const { return mShowReflection; }
    void SetShowReflection(bool on);

    // Refers to the lamp's own string, so it shows later changes and must not outlive the lamp.
    const std::string& CenterLabelText() const { return mCenterLabelText; }
    void SetCenterLabelText(const std::string& text);
    OleColor CenterLabelActiveFontColor() const { return mLabelActiveColor; }
    void SetCenterLabelActiveFontColor(OleColor color);
    OleColor CenterLabelInactiveFontColor() const { return mLabelInactiveColor; }
    void SetCenterLabelInactiveFontColor(OleColor color);

public:
    // Empty without a label, otherwise a single entry covering the whole lamp.
    std::vector<DrawnText> DrawnTexts() const override;

protected:
    void Paint(QPainter& p) override;

private:
    // Shared by Paint and DrawnTexts so that both use the same size.
    QFont CenterLabelFont() const;

    bool mActive = false;
    OleColor mActiveColor = vbGreen;
    // Kept but not shown until AutoInactiveColor is turned off.
    OleColor mInactiveColor = RGB(0, 85, 0);
    bool mAutoInactiveColor = true;
    Bevel mBevel = Bevel::Lowered;
    bool mShowReflection = true;
    std::string mCenterLabelText;
    // The label switches between these two colours together with the lamp.
    OleColor mLabelActiveColor = vbBlack;
    OleColor mLabelInactiveColor = vbWhite;
};

} // namespace platform
