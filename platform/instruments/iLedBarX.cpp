/*
 * Turns a position between two limits into a row of coloured segments. The setters store their
 * value, some after clamping it, and ask for a repaint. Nothing derived is kept: SegmentCount
 * works from the widget's size, LitSegmentCount and SegmentColor build on it, and Paint puts the
 * three together. Resizing the bar or moving a limit therefore needs no recalculation step.
 */
#include "platform/instruments/iLedBarX.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace platform {

iLedBarX::iLedBarX(QWidget* parent) : Instrument(parent) { SetBackGroundColor(vbBlack); }

void iLedBarX::SetPosition(double position) {
    if (position == mPosition) return;
    mPosition = position;
    Repaint();
}

void iLedBarX::SetPositionMin(double min) {
    mMin = min;
    Repaint();
}

void iLedBarX::SetPositionMax(double max) {
    mMax = max;
    Repaint();
}

void iLedBarX::SetSectionEnd1(double end) {
    mSectionEnd1 = end;
    Repaint();
}
void iLedBarX::SetSectionEnd2(double end) {
    mSectionEnd2 = end;
    Repaint();
}
void iLedBarX::SetSectionCount(int count) {
    // The range matches the three entries of mSectionColor. With one section SegmentColor ignores
    // both ends; with two it ignores the second.
    mSectionCount = std::clamp(count, 1, 3);
    Repaint();
}
void iLedBarX::SetSectionColor1(OleColor color) {
    mSectionColor[0] = color;
    Repaint();
}
void iLedBarX::SetSectionColor2(OleColor color) {
    mSectionColor[1] = color;
    Repaint();
}
void iLedBarX::SetSectionColor3(OleColor color) {
    mSectionColor[2] = color;
    Repaint();
}
void iLedBarX::SetSegmentMargin(int pixels) {
    mSegmentMargin = std::max(0, pixels);
    Repaint();
}
void iLedBarX::SetSegmentSize(int pixels) {
    // At least 1, which with a spacing of at least 0 keeps the divisor in SegmentCount above zero.
    mSegmentSize = std::max(1, pixels);
    Repaint();
}
void iLedBarX::SetSegmentSpacing(int pixels) {
    mSegmentSpacing = std::max(0, pixels);
    Repaint();
}
void iLedBarX::SetDirection(DirectionStyle direction) {
    mDirection = direction;
    Repaint();
}
void iLedBarX::SetSegmentStyle(SegmentStyleKind style) {
    mSegmentStyle = style;
    Repaint();
}
void iLedBarX::SetShowOffSegments(bool on) {
    mShowOffSegments = on;
    Repaint();
}
void iLedBarX::SetShowBorder(bool on) {
    mShowBorder = on;
    Repaint();
}

int iLedBarX::SegmentCount() const {
    const bool vertical = mDirection == idUp || mDirection == idDown;
    const int length = (vertical ? height() : width()) - 2 * mSegmentMargin;
    // Also catches a negative length, when the margins take more than the widget has.
    if (length < mSegmentSize) return 0;
    // The last segment needs no gap after it, so one spacing is added to the length first. A
    // height of 100 with margin 2, size 5 and spacing 2 leaves 96, and (96 + 2) / 7 = 14 segments.
    return (length + mSegmentSpacing) / (mSegmentSize + mSegmentSpacing);
}

int iLedBarX::LitSegmentCount() const {
    const int n = SegmentCount();
    const double range = mMax - mMin;
    if (n == 0 || range <= 0) return 0;
    // Rounds to the nearest segment: with 14 segments over 0 to 100, position 3 gives 0.42 and
    // lights none, position 4 gives 0.56 and lights one.
    const int lit = static_cast<int>(std::floor(n * (mPosition - mMin) / range + 0.5));
    return std::clamp(lit, 0, n);
}

OleColor iLedBarX::SegmentColor(int i) const {
    // Keeps the division below valid when no segment fits.
    const int n = std::max(1, SegmentCount());
    // A segment belongs to the section its middle lies in.
    const double middle = mMin + (i + 0.5) * (mMax - mMin) / n;
    // An end belongs to the section below it. With 14 segments over 0 to 100 and ends at 50 and
    // 75, segments 0 to 6 take the first colour, 7 to 10 the second (the middle of 10 is exactly
    // 75) and 11 to 13 the third.
    if (mSectionCount < 2 || middle <= mSectionEnd1) return mSectionColor[0];
    if (mSectionCount < 3 || middle <= mSectionEnd2) return mSectionColor[1];
    return mSectionColor[2];
}

void iLedBarX::Paint(QPainter& p) {
    const int n = SegmentCount();
    const int lit = LitSegmentCount();
    const bool vertical = mDirection == idUp || mDirection == idDown;
    const double across = (vertical ? width() : height()) - 2.0 * mSegmentMargin;
    p.setPen(Qt::NoPen);
    for (int i = 0; i < n; ++i) {
        const bool on = i < lit;
        if (!on && !mShowOffSegments) continue;
        // Distance from the end the bar grows from. Up and left subtract it from the far edge: at
        // height 100 segment 0 has its top at 100 - 2 - 5 = 93.
        const double start = mSegmentMargin + i * double(mSegmentSize + mSegmentSpacing);
        QRectF r;
        switch (mDirection) {
        case idUp: r = QRectF(mSegmentMargin, height() - start - mSegmentSize, across, mSegmentSize); break;
        case idDown: r = QRectF(mSegmentMargin, start, across, mSegmentSize); break;
        case idRight: r = QRectF(start, mSegmentMargin, mSegmentSize, across); break;
        case idLeft: r = QRectF(width() - start - mSegmentSize, mSegmentMargin, mSegmentSize, across); break;
        }
        const QColor color = ToQColor(SegmentColor(i));
        if (mSegmentStyle == isTriangle) {
            // The base lies towards the start of the bar and the tip points the way it grows.
            QPolygonF tri;
            switch (mDirection) {
            case idUp: tri << r.bottomLeft() << r.bottomRight() << QPointF(r.center().x(), r.top()); break;
            case idDown: tri << r.topLeft() << r.topRight() << QPointF(r.center().x(), r.bottom()); break;
            case idRight: tri << r.topLeft() << r.bottomLeft() << QPointF(r.right(), r.center().y()); break;
            case idLeft: tri << r.topRight() << r.bottomRight() << QPointF(r.left(), r.center().y()); break;
            }
            p.setBrush(on ? color : DimColor(color));
            p.drawPolygon(tri);
        } else if (on) {
            // A lit segment: a bright core that fades to the colour at its edges.
            QLinearGradient g(vertical ? r.topLeft() : r.topLeft(), vertical ? r.topRight() : r.bottomLeft());
            g.setColorAt(0.0, color.darker(115));
            g.setColorAt(0.5, color.lighter(140));
            g.setColorAt(1.0, color.darker(115));
            p.setBrush(g);
            p.drawRect(r);
        } else {
            p.setBrush(DimColor(color));
            p.drawRect(r);
        }
    }
    // Drawn last, so the border lies over the segments.
    if (mShowBorder) PaintBevel(p, QRectF(rect()), Bevel::Lowered);
}

} // namespace platform
