/*
 * Keeps a position within a range and draws it as a dial. SetPosition and both range setters go
 * through Place, which limits the value and raises the change event. Mouse and key presses do not
 * turn the knob: they are only reported, and a handler has to set the position. Paint derives the
 * picture from the current fields each time, so a setter need only ask for a repaint.
 */
#include "platform/instruments/iKnobX.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/instruments/InstrumentEvents.h"
#include "platform/ui/KeyCodes.h"
#include "platform/instruments/InstrumentPaint.h"
#include "platform/ui/Twips.h"

namespace platform {

// Strong focus lets the knob take the focus by click and by Tab, which it needs to receive keys.
iKnobX::iKnobX(QWidget* parent) : Instrument(parent) { setFocusPolicy(Qt::StrongFocus); }

void iKnobX::Place(double position) {
    // The minimum is applied last and wins when the limits cross, as they can while both are being
    // set: with maximum 5 and minimum 10, position 7 becomes 5 and then 10.
    if (position > mMax) position = mMax;
    if (position < mMin) position = mMin;
    // Setting the same position again raises no event, so a handler that writes back the value it
    // was given does not loop.
    if (position == mPosition) return;
    mPosition = position;
    Repaint();
    // Raised after the position is stored, so a handler reads the new value and may set another.
    OnPositionChange.Raise();
}

void iKnobX::SetPosition(double position) { Place(position); }

void iKnobX::SetPositionMin(double min) {
    mMin = min;
    // Needed even if the position stays as it is, because the indicator's angle depends on the
    // range.
    Repaint();
    Place(mPosition);
}

void iKnobX::SetPositionMax(double max) {
    mMax = max;
    Repaint();
    Place(mPosition);
}

void iKnobX::SetIndicatorActiveColor(OleColor color) {
    mIndicatorActiveColor = color;
    Repaint();
}
void iKnobX::SetIndicatorInactiveColor(OleColor color) {
    mIndicatorInactiveColor = color;
    Repaint();
}
void iKnobX::SetTickMajorCount(int count) {
    mTickMajorCount = std::max(0, count);
    Repaint();
}
void iKnobX::SetTickMajorColor(OleColor color) {
    mTickMajorColor = color;
    Repaint();
}
void iKnobX::SetTickMinorCount(int count) {
    mTickMinorCount = std::max(0, count);
    Repaint();
}
void iKnobX::SetRotation(double startDegrees, double sweepDegrees) {
    mRotationStart = startDegrees;
    mRotationDegrees = sweepDegrees;
    Repaint();
}
void iKnobX::SetShowFocusRect(bool on) {
    mShowFocusRect = on;
    Repaint();
}

// Degrees count counter-clockwise from three o'clock, so a positive sweep is subtracted to turn
// clockwise. With start 225, sweep 270 and range 0 to 100, position 50 gives 90, straight up. An
// empty or reversed range gives the start angle.
double iKnobX::IndicatorAngle() const {
    const double range = mMax - mMin;
    const double fraction = range > 0 ? std::clamp((mPosition - mMin) / range, 0.0, 1.0) : 0.0;
    return mRotationStart - fraction * mRotationDegrees;
}

void iKnobX::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    OnMouseDown.Raise(MouseButtonOf(event), ShiftStateOf(event->modifiers()), PixelsToTwips(1) * at.x(),
                      PixelsToTwips(1) * at.y());
}

void iKnobX::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    OnMouseUp.Raise(MouseButtonOf(event), ShiftStateOf(event->modifiers()), PixelsToTwips(1) * at.x(),
                    PixelsToTwips(1) * at.y());
}

void iKnobX::keyPressEvent(QKeyEvent* event) {
    // A key for which KeyCodeOf gives 0 raises nothing.
    if (const int code = KeyCodeOf(*event)) OnKeyDown.Raise(code, ShiftStateOf(event->modifiers()));
}

void iKnobX::focusOutEvent(QFocusEvent* event) {
    // The base handler asks for the update that removes the focus frame.
    Instrument::focusOutEvent(event);
    OnLostFocus.Raise();
}

void iKnobX::Paint(QPainter& p) {
    const QPointF c = QRectF(rect()).center();
    const double outer = std::min(width(), height()) / 2.0 - 0.5;
    // With a shorter side under 9 pixels only the background shows.
    if (outer < 4) return;
    const double tickLen = std::max(2.0, outer * 0.2);
    // A side of 101 pixels gives outer 50, ticks of 10 and a body radius of 39.
    const double body = outer - tickLen - 1.0;
    constexpr double kDeg = std::numbers::pi / 180.0;

    // Scale: engraved marks around the dial.
    if (mTickMajorCount > 1) {
        const QColor tick = ToQColor(mTickMajorColor);
        for (int i = 0; i < mTickMajorCount; ++i) {
            // The marks include both ends, so there is one gap fewer than marks, and a single mark
            // would divide by zero. Start 225, sweep 270 and 4 marks give 225, 135, 45 and -45, in
            // line with IndicatorAngle.
            const double a = (mRotationStart - i * mRotationDegrees / (mTickMajorCount - 1)) * kDeg;
            // The sine is negated because widget y grows downwards.
            const QPointF dir(std::cos(a), -std::sin(a));
            p.setPen(QPen(QColor(255, 255, 255, 70), 1.2, Qt::SolidLine, Qt::RoundCap));
            // A light copy, shifted down and right and drawn first, makes the mark look engraved.
            p.drawLine(c + dir * (outer - tickLen) + QPointF(0.6, 0.6), c + dir * outer + QPointF(0.6, 0.6));
            p.setPen(QPen(tick, 1.2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(c + dir * (outer - tickLen), c + dir * outer);
        }
    }

    // Skirt and cap: a dark knob with a raised edge and a satin top.
    QRadialGradient skirt(c + QPointF(-body * 0.3, -body * 0.35), body * 1.4);
    skirt.setColorAt(0.0, QColor(92, 94, 98));
    skirt.setColorAt(0.6, QColor(38, 39, 42));
    skirt.setColorAt(1.0, QColor(14, 14, 16));
    p.setPen(QPen(QColor(5, 5, 6), 1.0));
    p.setBrush(skirt);
    p.drawEllipse(c, body, body);
    const double cap = body * 0.72;
    QRadialGradient top(c + QPointF(-cap * 0.35, -cap * 0.45), cap * 1.5);
    top.setColorAt(0.0, QColor(122, 124, 130));
    top.setColorAt(0.5, QColor(64, 66, 70));
    top.setColorAt(1.0, QColor(30, 31, 34));
    p.setPen(QPen(QColor(0, 0, 0, 160), 0.8));
    p.setBrush(top);
    p.drawEllipse(c, cap, cap);

    // Indicator: a triangle on the skirt pointing at the scale.
    const double a = IndicatorAngle() * kDeg;
    const QPointF dir(std::cos(a), -std::sin(a));
    const QPointF side(-dir.y(), dir.x());
    const double tipR = body - 0.8;
    // For a body of 39 the base is at max(15.4, 17.6) = 17.6 and the tip at 38.2. The first term
    // keeps the triangle from reaching the centre on small knobs.
    const double baseR = std::max(cap * 0.55, body - std::max(3.5, body * 0.55));
    const double half = std::max(1.4, body * 0.16);
    QPolygonF tri;
    tri << c + dir * tipR << c + dir * baseR + side * half << c + dir * baseR - side * half;
    const QColor ind = ToQColor(isEnabled() ? mIndicatorActiveColor : mIndicatorInactiveColor);
    p.setPen(QPen(QColor(110, 112, 116, 200), 0.6));
    p.setBrush(ind);
    p.drawPolygon(tri);
    // Only a bright enough indicator gets a halo, centred halfway along the triangle.
    if (ind.value() > 60) {
        QColor glow = ind;
        glow.setAlpha(70);
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(c + dir * ((tipR + baseR) / 2), half * 1.6, half * 1.6);
    }

    if (mShowFocusRect && hasFocus()) PaintFocusFrame(p, QRectF(rect()));
}

} // namespace platform
