#pragma once
// The fader: a pointer on a track, dragged with the mouse ("slide"), moved a page towards a click on the
// track ("page"), stepped with the arrow and page keys. Vertical sliders have their lower limit at the bottom.

#include "platform/instruments/Instrument.h"
#include "platform/runtime/Event.h"
#include "platform/ui/DrawnText.h"

namespace platform {

class iSliderX : public Instrument, public DrawsTexts {
    Q_OBJECT
    Q_PROPERTY(double Position READ Position WRITE SetPosition)
    Q_PROPERTY(double PositionMin READ PositionMin WRITE SetPositionMin)
    Q_PROPERTY(double PositionMax READ PositionMax WRITE SetPositionMax)

public:
    enum OrientationStyle : int { ioHorizontal = 0, ioVertical = 1 };

    explicit iSliderX(QWidget* parent = nullptr);

    double Position() const { return mPosition; }
    // Held within the limits; raises OnPositionChange before returning when the position changes.
    void SetPosition(double position);
    double PositionMin() const { return mMin; }
    void SetPositionMin(double min);
    double PositionMax() const { return mMax; }
    void SetPositionMax(double max);
    double KeyArrowStepSize() const { return mArrowStep; }
    void SetKeyArrowStepSize(double step) { mArrowStep = step; }
    double KeyPageStepSize() const { return mPageStep; }
    void SetKeyPageStepSize(double step) { mPageStep = step; }

    int TickMinorCount() const { return mTickMinorCount; }
    void SetTickMinorCount(int count);
    int TickMajorCount() const { return mTickMajorCount; }
    void SetTickMajorCount(int count);
    bool ShowTickLabels() const { return mShowTickLabels; }
    void SetShowTickLabels(bool on);
    bool ShowTicksMajor() const { return mShowTicksMajor; }
    void SetShowTicksMajor(bool on);
    bool ShowTicksMinor() const { return mShowTicksMinor; }
    void SetShowTicksMinor(bool on);
    int TickLabelPrecision() const { return mTickLabelPrecision; }
    void SetTickLabelPrecision(int decimals);

    OrientationStyle Orientation() const { return mOrientation; }
    void SetOrientation(OrientationStyle orientation);
    // The pointer's light bar: lit colour while enabled, dark colour otherwise.
    OleColor PointerActiveColor() const { return mPointerActiveColor; }
    void SetPointerActiveColor(OleColor color);
    OleColor PointerInactiveColor() const { return mPointerInactiveColor; }
    void SetPointerInactiveColor(OleColor color);
    bool ShowFocusRect() const { return mShowFocusRect; }
    void SetShowFocusRect(bool on);

    // The pointer's centre along the track for a position, in pixels of the widget.
    double PixelOf(double position) const;

    vb::Event<> OnPositionChange;
    // The user finished moving the pointer (mouse released after moving it, or a key step).
    vb::Event<> OnPositionChangeFinished;
    vb::Event<int, int, double, double> OnMouseUp;  // button, shift, x, y (twips)

    std::vector<DrawnText> DrawnTexts() const override;

protected:
    void Paint(QPainter& p) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Place(double position);
    double TrackStart() const;  // pixel of the lower limit
    double TrackEnd() const;    // pixel of the upper limit
    double Along(const QPointF& at) const;
    double CapLength() const;
    double TrackAcross() const;  // centre line of the track, across
    static QFont TickLabelFont();
    double TickValue(int tick) const;
    QRectF TickLabelBox(int tick) const;
    int TickLabelFlags() const;

    double mPosition = 0;
    double mMin = 0;
    double mMax = 100;
    double mArrowStep = 1;
    double mPageStep = 10;
    int mTickMinorCount = 1;
    int mTickMajorCount = 5;
    bool mShowTickLabels = false;
    bool mShowTicksMajor = false;
    bool mShowTicksMinor = false;
    int mTickLabelPrecision = 1;
    OrientationStyle mOrientation = ioVertical;
    OleColor mPointerActiveColor = vbGreen;
    OleColor mPointerInactiveColor = vbBlack;
    bool mShowFocusRect = true;

    bool mDragging = false;
    bool mMoved = false;
    double mGrabOffset = 0;
};

} // namespace platform
