/*
 * Lets the user move a cap along a track by mouse or keyboard and draws it with an optional scale.
 * Every change of position goes through Place, which clamps it, repaints and raises
 * OnPositionChange. PixelOf turns a position into a pixel along the track for painting and hit
 * testing, and mouseMoveEvent does the reverse. A press, its moves and the release share
 * mDragging, mGrabOffset and mMoved, which decide whether OnPositionChangeFinished follows.
 */
#include "platform/instruments/iSliderX.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/instruments/InstrumentEvents.h"
#include "platform/ui/FitFont.h"
#include "platform/ui/KeyCodes.h"
#include "platform/instruments/InstrumentPaint.h"
#include "platform/ui/Twips.h"

namespace platform {

namespace {
// Pixels left free beyond the cap at either end of its travel.
constexpr double kEndsMargin = 3;
}

// Takes focus by Tab as well as by click, which the arrow and page keys depend on.
iSliderX::iSliderX(QWidget* parent) : Instrument(parent) { setFocusPolicy(Qt::StrongFocus); }

// The new position is stored before the event is raised, so a handler reads the new value, and a
// handler that writes the same value back stops at the equality test instead of looping.
void iSliderX::Place(double position) {
    if (position > mMax) position = mMax;
    if (position < mMin) position = mMin;
    if (position == mPosition) return;
    mPosition = position;
    Repaint();
    OnPositionChange.Raise();
}

void iSliderX::SetPosition(double position) { Place(position); }

void iSliderX::SetPositionMin(double min) {
    // The scale and the cap move with the limit even when the position stays valid, hence the
    // repaint here; Place then pulls in a position now outside and reports it. A position written
    // before its limits is clamped to the old ones.
    mMin = min;
    Repaint();
    Place(mPosition);
}

void iSliderX::SetPositionMax(double max) {
    mMax = max;
    Repaint();
    Place(mPosition);
}

void iSliderX::SetTickMinorCount(int count) {
    mTickMinorCount = std::max(0, count);
    Repaint();
}
void iSliderX::SetTickMajorCount(int count) {
    mTickMajorCount = std::max(0, count);
    Repaint();
}
void iSliderX::SetShowTickLabels(bool on) {
    mShowTickLabels = on;
    Repaint();
}
void iSliderX::SetShowTicksMajor(bool on) {
    mShowTicksMajor = on;
    Repaint();
}
void iSliderX::SetShowTicksMinor(bool on) {
    mShowTicksMinor = on;
    Repaint();
}
void iSliderX::SetTickLabelPrecision(int decimals) {
    mTickLabelPrecision = std::clamp(decimals, 0, 6);
    Repaint();
}
void iSliderX::SetOrientation(OrientationStyle orientation) {
    mOrientation = orientation;
    Repaint();
}
void iSliderX::SetPointerActiveColor(OleColor color) {
    mPointerActiveColor = color;
    Repaint();
}
void iSliderX::SetPointerInactiveColor(OleColor color) {
    mPointerInactiveColor = color;
    Repaint();
}
void iSliderX::SetShowFocusRect(bool on) {
    mShowFocusRect = on;
    Repaint();
}

double iSliderX::CapLength() const { return 10; }

// Pixel of the lower limit for the centre of the cap. A vertical slider has it at the bottom: at
// height 100 the track starts at 100 - 3 - 5 = 92 and ends at 8. A horizontal one of width 100
// runs from 8 to 92.
double iSliderX::TrackStart() const {
    const double length = mOrientation == ioVertical ? height() : width();
    return mOrientation == ioVertical ? length - kEndsMargin - CapLength() / 2 : kEndsMargin + CapLength() / 2;
}

double iSliderX::TrackEnd() const {
    const double length = mOrientation == ioVertical ? height() : width();
    return mOrientation == ioVertical ? kEndsMargin + CapLength() / 2 : length - kEndsMargin - CapLength() / 2;
}

double iSliderX::TrackAcross() const {
    // With the scale shown the track moves aside to make room for it.
    const bool scale = mShowTicksMajor || mShowTicksMinor || mShowTickLabels;
    const double across = mOrientation == ioVertical ? width() : height();
    // At a width of 60 a vertical track sits at 9 with a scale and at 30 without.
    return scale ? std::min(across / 2.0, 9.0) : across / 2.0;
}

double iSliderX::PixelOf(double position) const {
    const double range = mMax - mMin;
    // An empty or reversed range puts the cap at the start of the track. Otherwise, on a track
    // from 92 to 8 over 0 to 100, position 25 gives 92 + 0.25 * -84 = 71.
    const double fraction = range > 0 ? std::clamp((position - mMin) / range, 0.0, 1.0) : 0.0;
    return TrackStart() + fraction * (TrackEnd() - TrackStart());
}

double iSliderX::Along(const QPointF& at) const { return mOrientation == ioVertical ? at.y() : at.x(); }

void iSliderX::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !isEnabled()) return;
    setFocus(Qt::MouseFocusReason);
    const double along = Along(event->position());
    const double pointer = PixelOf(mPosition);
    mMoved = false;
    // One pixel more than the cap itself counts as a hit, so 6 to either side of its centre.
    if (std::abs(along - pointer) <= CapLength() / 2 + 1) {
        mDragging = true;
        // Remembers where the cap was gripped, so that it does not jump to centre itself under the
        // mouse on the first move.
        mGrabOffset = along - pointer;
        return;
    }
    // A click on the track moves a page towards it.
    const bool towardsMax = (TrackEnd() > TrackStart()) == (along > pointer);
    const double before = mPosition;
    Place(mPosition + (towardsMax ? mPageStep : -mPageStep));
    // Place may clamp the step to nothing, so the result is compared rather than assumed.
    mMoved = mPosition != before;
}

void iSliderX::mouseMoveEvent(QMouseEvent* event) {
    if (!mDragging) return;
    const double span = TrackEnd() - TrackStart();
    // Happens when the slider is exactly 16 pixels long, the two margins plus one cap, and would
    // divide by zero below.
    if (span == 0) return;
    // The inverse of PixelOf. On a track from 92 to 8, a cap gripped 2 pixels below its centre and
    // dragged to 52 gives (52 - 2 - 92) / -84 = 0.5, the middle of the range.
    const double fraction = (Along(event->position()) - mGrabOffset - TrackStart()) / span;
    const double before = mPosition;
    Place(mMin + std::clamp(fraction, 0.0, 1.0) * (mMax - mMin));
    if (mPosition != before) mMoved = true;
}

void iSliderX::mouseReleaseEvent(QMouseEvent* event) {
    // The flags are read and cleared before the events, so a handler already finds the drag over.
    const bool moved = mMoved;
    mDragging = false;
    mMoved = false;
    const QPointF at = event->position();
    OnMouseUp.Raise(MouseButtonOf(event), ShiftStateOf(event->modifiers()), PixelsToTwips(1) * at.x(),
                    PixelsToTwips(1) * at.y());
    // Follows OnMouseUp, and only when the press or the drag changed the position.
    if (moved) OnPositionChangeFinished.Raise();
}

void iSliderX::keyPressEvent(QKeyEvent* event) {
    if (!isEnabled()) return;
    double target = mPosition;
    // Up and Right both increase the position, whatever the orientation.
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Right: target = mPosition + mArrowStep; break;
    case Qt::Key_Down:
    case Qt::Key_Left: target = mPosition - mArrowStep; break;
    case Qt::Key_PageUp: target = mPosition + mPageStep; break;
    case Qt::Key_PageDown: target = mPosition - mPageStep; break;
    case Qt::Key_Home: target = mMin; break;
    case Qt::Key_End: target = mMax; break;
    // Keys the slider does not use go to the base class and raise no event here.
    default: Instrument::keyPressEvent(event); return;
    }
    Place(target);
    // A key step is complete in itself, so this follows at once, also when the position already
    // stood at a limit.
    OnPositionChangeFinished.Raise();
}

QFont iSliderX::TickLabelFont() {
    QFont f("Times New Roman");
    SetReadablePixelSize(f, kSmallestTypePixels);
    return f;
}

// Needs at least two major ticks, which Paint and DrawnTexts check before calling. With 11 ticks
// over 0 to 100, tick 3 is 30.
double iSliderX::TickValue(int tick) const { return mMin + tick * (mMax - mMin) / (mTickMajorCount - 1); }

QRectF iSliderX::TickLabelBox(int tick) const {
    const double x0 = TrackAcross() + 7;
    const double pos = PixelOf(TickValue(tick));
    // The extra 7 pixels clear the major tick, which is 5 long. With the track at 9, ticks run
    // from 16 to 21 and vertical labels begin at 23.
    return mOrientation == ioVertical ? QRectF(x0 + 7, pos - 6, width() - x0 - 7, 12) : QRectF(pos - 15, x0 + 7, 30, 12);
}

int iSliderX::TickLabelFlags() const {
    return mOrientation == ioVertical ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter;
}

std::vector<DrawnText> iSliderX::DrawnTexts() const {
    std::vector<DrawnText> texts;
    // The same conditions under which Paint draws labels; box, font, flags and number format are
    // shared with it too.
    if (!mShowTickLabels || mTickMajorCount <= 1) return texts;
    for (int i = 0; i < mTickMajorCount; ++i)
        texts.push_back({"tick label " + std::to_string(i), QString::number(TickValue(i), 'f', mTickLabelPrecision),
                         TickLabelBox(i).toAlignedRect(), TickLabelFont(), TickLabelFlags()});
    return texts;
}

void iSliderX::Paint(QPainter& p) {
    const bool vertical = mOrientation == ioVertical;
    const double across = TrackAcross();
    // On a vertical slider the start is the larger pixel, so the ends are sorted before the slot
    // is measured.
    const double lo = std::min(TrackStart(), TrackEnd());
    const double hi = std::max(TrackStart(), TrackEnd());
    const double slotHalf = 2.0;

    // Lets the scale be drawn once for both orientations, in distances along and across the track.
    auto at = [&](double along, double acrossPos) {
        return vertical ? QPointF(acrossPos, along) : QPointF(along, acrossPos);
    };

    // Scale beside the track.
    const bool anyScale = mShowTicksMajor || mShowTicksMinor || mShowTickLabels;
    if (anyScale && mTickMajorCount > 1) {
        const QColor tick = palette().color(QPalette::WindowText);
        const double x0 = across + 7;
        p.setFont(TickLabelFont());
        for (int i = 0; i < mTickMajorCount; ++i) {
            const double value = TickValue(i);
            const double pos = PixelOf(value);
            if (mShowTicksMajor) {
                p.setPen(QPen(tick, 1.0));
                p.drawLine(at(pos, x0), at(pos, x0 + 5));
            }
            if (mShowTickLabels) {
                p.setPen(tick);
                p.drawText(TickLabelBox(i), TickLabelFlags(), QString::number(value, 'f', mTickLabelPrecision));
            }
            // Minor ticks fill the interval up to the next major tick, so the last one has none
            // after it.
            if (mShowTicksMinor && i + 1 < mTickMajorCount) {
                const double next = PixelOf(mMin + (i + 1) * (mMax - mMin) / (mTickMajorCount - 1));
                p.setPen(QPen(tick, 0.8));
                for (int m = 1; m <= mTickMinorCount; ++m) {
                    // Divides the interval into one part more than there are ticks: majors at 20
                    // and 30 with 4 minors give 22, 24, 26 and 28.
                    const double mp = pos + (next - pos) * m / (mTickMinorCount + 1);
                    p.drawLine(at(mp, x0), at(mp, x0 + 3));
                }
            }
        }
    }

    // The slot the cap rides in.
    const QRectF slot = vertical ? QRectF(across - slotHalf, lo - CapLength() / 2 + 1, 2 * slotHalf,
                                          hi - lo + CapLength() - 2)
                                 : QRectF(lo - CapLength() / 2 + 1, across - slotHalf, hi - lo + CapLength() - 2,
                                          2 * slotHalf);
    // The slot stops one pixel short of the cap's outer edge at either limit, so the cap covers
    // its end there.
    PaintSlot(p, slot);

    // The cap, with its light bar across the middle.
    const double capAcross = std::min(vertical ? width() - 2.0 : height() - 2.0, 16.0);
    const double pointer = PixelOf(mPosition);
    const QRectF cap = vertical ? QRectF(across - capAcross / 2, pointer - CapLength() / 2, capAcross, CapLength())
                                : QRectF(pointer - CapLength() / 2, across - capAcross / 2, CapLength(), capAcross);
    // Drop shadow under the cap.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 80));
    p.drawRoundedRect(cap.translated(1, 1.5), 2, 2);
    PaintMetalCap(p, cap, isEnabled());
    const QColor lit = ToQColor(isEnabled() ? mPointerActiveColor : mPointerInactiveColor);
    const QRectF bar = vertical ? QRectF(cap.left() + 2, cap.center().y() - 1, cap.width() - 4, 2)
                                : QRectF(cap.center().x() - 1, cap.top() + 2, 2, cap.height() - 4);
    // The bar is drawn lit in every case; a disabled slider differs by its colour.
    PaintLamp(p, bar, lit, lit, true, Bevel::None, false);

    // Comes last so that nothing covers the frame.
    if (mShowFocusRect && hasFocus()) PaintFocusFrame(p, QRectF(rect()));
}

} // namespace platform
