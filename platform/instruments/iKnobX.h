#pragma once
// The rotary knob. It takes no mouse input of its own (the control that holds it handles the mouse); it
// shows its position on a dial and reports position changes, and the mouse, key and focus events it receives
// while enabled.

#include "platform/instruments/Instrument.h"
#include "platform/runtime/Event.h"

namespace platform {

class iKnobX : public Instrument {
    Q_OBJECT
    Q_PROPERTY(double Position READ Position WRITE SetPosition)
    Q_PROPERTY(double PositionMin READ PositionMin WRITE SetPositionMin)
    Q_PROPERTY(double PositionMax READ PositionMax WRITE SetPositionMax)

public:
    explicit iKnobX(QWidget* parent = nullptr);

    double Position() const { return mPosition; }
    // Held within the limits; raises OnPositionChange before returning when the position changes.
    void SetPosition(double position);
    double PositionMin() const { return mMin; }
    void SetPositionMin(double min);
    double PositionMax() const { return mMax; }
    void SetPositionMax(double max);

    OleColor IndicatorActiveColor() const { return mIndicatorActiveColor; }
    void SetIndicatorActiveColor(OleColor color);
    OleColor IndicatorInactiveColor() const { return mIndicatorInactiveColor; }
    void SetIndicatorInactiveColor(OleColor color);
    int TickMajorCount() const { return mTickMajorCount; }
    void SetTickMajorCount(int count);
    OleColor TickMajorColor() const { return mTickMajorColor; }
    void SetTickMajorColor(OleColor color);
    int TickMinorCount() const { return mTickMinorCount; }
    void SetTickMinorCount(int count);
    // Decimals of the position readout (the readout itself is not shown on the pages' knobs).
    int PositionDisplayPrecision() const { return mDisplayPrecision; }
    void SetPositionDisplayPrecision(int decimals) { mDisplayPrecision = decimals; }
    // The dial: where the lower limit sits (degrees, counter-clockwise from three o'clock) and the sweep.
    double RotationStartDegrees() const { return mRotationStart; }
    double RotationDegrees() const { return mRotationDegrees; }
    void SetRotation(double startDegrees, double sweepDegrees);
    bool ShowFocusRect() const { return mShowFocusRect; }
    void SetShowFocusRect(bool on);

    // The angle the indicator points at for the current position.
    double IndicatorAngle() const;

    vb::Event<> OnPositionChange;
    // A change the user made with the knob itself is finished.
    vb::Event<> OnPositionChangeFinished;
    vb::Event<int, int, double, double> OnMouseDown;  // button, shift, x, y (twips)
    vb::Event<int, int, double, double> OnMouseUp;
    vb::Event<int, int> OnKeyDown;                    // key code, shift
    vb::Event<> OnLostFocus;

protected:
    void Paint(QPainter& p) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Place(double position);

    double mPosition = 0;
    double mMin = 0;
    double mMax = 100;
    OleColor mIndicatorActiveColor = vbGreen;
    OleColor mIndicatorInactiveColor = vbGreen;
    int mTickMajorCount = 11;
    OleColor mTickMajorColor = vbBlack;
    int mTickMinorCount = 0;
    int mDisplayPrecision = 0;
    double mRotationStart = 225;
    double mRotationDegrees = 270;
    bool mShowFocusRect = true;
};

} // namespace platform
