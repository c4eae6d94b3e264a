#pragma once
// The switch lamp: a push button with a caption and a lamp strip. A click (or the space bar) toggles its lit
// state and raises OnChange, then Click; writing Active raises OnChange (never Click) when the state changes;
// the silent set changes the state without the event.

#include <string>

#include "platform/instruments/Instrument.h"
#include "platform/runtime/Event.h"
#include "platform/ui/DrawnText.h"

namespace platform {

class iSwitchLedX : public Instrument, public DrawsTexts {
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_PROPERTY(platform::OleColor ActiveColor READ ActiveColor WRITE SetActiveColor)
    Q_PROPERTY(std::string Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool AutoLedSize READ AutoLedSize WRITE SetAutoLedSize)
    Q_PROPERTY(bool ShowFocusRect READ ShowFocusRect WRITE SetShowFocusRect)
    Q_PROPERTY(platform::OleColor CaptionColor READ CaptionColor WRITE SetCaptionColor)

public:
    explicit iSwitchLedX(QWidget* parent = nullptr);

    bool Active() const { return mActive; }
    void SetActive(bool active);
    // Changes the lit state without raising OnChange.
    void SetActiveNoEvent(bool active);
    OleColor ActiveColor() const { return mActiveColor; }
    void SetActiveColor(OleColor color);
    const std::string& Caption() const { return mCaption; }
    void SetCaption(const std::string& caption);

    // Pixels; the indicator runs along the bottom edge, the caption above it.
    void SetIndicatorSize(int width, int height);
    void SetIndicatorMargin(int pixels);
    void SetCaptionMargin(int pixels);
    bool AutoLedSize() const { return mAutoLedSize; }
    void SetAutoLedSize(bool on);
    bool ShowFocusRect() const { return mShowFocusRect; }
    void SetShowFocusRect(bool on);
    OleColor CaptionColor() const { return mCaptionColor; }
    void SetCaptionColor(OleColor color);

    // The lit state changed: by a click, the space bar, or a write of Active.
    vb::Event<> OnChange;
    // The user clicked the switch or pressed the space bar on it; raised after Active changed (and after
    // OnChange). A write of Active never raises it.
    vb::Event<> Click;

    std::vector<DrawnText> DrawnTexts() const override;

protected:
    void Paint(QPainter& p) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Toggle();
    QRectF Body() const;
    QRectF Strip(const QRectF& body) const;
    QRectF CaptionArea(const QRectF& body, const QRectF& strip) const;
    QFont CaptionFont(const QRectF& captionArea) const;

    bool mActive = false;
    OleColor mActiveColor = vbGreen;
    std::string mCaption = "Caption";
    int mIndicatorWidth = 10;
    int mIndicatorHeight = 3;
    int mIndicatorMargin = 5;
    int mCaptionMargin = 2;
    bool mAutoLedSize = true;
    bool mShowFocusRect = true;
    OleColor mCaptionColor = vbWindowText;
    bool mPressed = false;
};

} // namespace platform
