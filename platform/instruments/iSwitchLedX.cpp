/*
 * Turns mouse clicks and the space bar into a lit or unlit state and paints the button that shows
 * it. Input handlers call Toggle, which goes through SetActive, so a user's change and a written
 * one take the same path to OnChange; the handlers then raise Click themselves. The layout is a
 * chain: Body gives the cap, Strip is placed in it, CaptionArea takes what is left above, and
 * CaptionFont fits the text to that. Paint and DrawnTexts both walk this chain, so the text
 * reported is laid out like the text drawn.
 */
#include "platform/instruments/iSwitchLedX.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "platform/instruments/InstrumentPaint.h"
#include "platform/system/QtText.h"
#include "platform/ui/FitFont.h"

namespace platform {

iSwitchLedX::iSwitchLedX(QWidget* parent) : Instrument(parent) { setFocusPolicy(Qt::StrongFocus); }

// Writing the state it already has raises nothing, so a handler of OnChange may write the same
// value back without starting a loop. The new state is stored before the event, and a handler that
// reads Active sees it.
void iSwitchLedX::SetActive(bool active) {
    if (active == mActive) return;
    mActive = active;
    Repaint();
    OnChange.Raise();
}

void iSwitchLedX::SetActiveNoEvent(bool active) {
    if (active == mActive) return;
    mActive = active;
    Repaint();
}

void iSwitchLedX::SetActiveColor(OleColor color) {
    if (color == mActiveColor) return;
    mActiveColor = color;
    Repaint();
}

void iSwitchLedX::SetCaption(const std::string& caption) {
    if (caption == mCaption) return;
    mCaption = caption;
    Repaint();
}

void iSwitchLedX::SetIndicatorSize(int width, int height) {
    // Sizes below one pixel are raised to 1, so the strip keeps an area to paint.
    mIndicatorWidth = std::max(1, width);
    mIndicatorHeight = std::max(1, height);
    Repaint();
}
void iSwitchLedX::SetIndicatorMargin(int pixels) {
    mIndicatorMargin = std::max(0, pixels);
    Repaint();
}
void iSwitchLedX::SetCaptionMargin(int pixels) {
    mCaptionMargin = std::max(0, pixels);
    Repaint();
}
void iSwitchLedX::SetAutoLedSize(bool on) {
    mAutoLedSize = on;
    Repaint();
}
void iSwitchLedX::SetShowFocusRect(bool on) {
    mShowFocusRect = on;
    Repaint();
}
void iSwitchLedX::SetCaptionColor(OleColor color) {
    mCaptionColor = color;
    Repaint();
}


void iSwitchLedX::Toggle() { SetActive(!mActive); }

void iSwitchLedX::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && isEnabled()) {
        mPressed = true;
        Repaint();
    }
    // Accepted for every button, so that the press does not travel on to the parent widget.
    event->accept();
}

void iSwitchLedX::mouseReleaseEvent(QMouseEvent* event) {
    // A release counts only after a left press that began on this switch while it was enabled.
    if (event->button() != Qt::LeftButton || !mPressed) return;
    mPressed = false;
    Repaint();
    // Letting go outside the switch cancels the click: the key comes up again, but the state stays
    // and no event is raised.
    if (isEnabled() && rect().contains(event->position().toPoint())) {
        Toggle();
        Click.Raise();
    }
}

void iSwitchLedX::keyPressEvent(QKeyEvent* event) {
    // Auto-repeat is left out, so holding the space bar down toggles once rather than flickering.
    if (event->key() == Qt::Key_Space && isEnabled() && !event->isAutoRepeat()) {
        Toggle();
        Click.Raise();
        return;
    }
    Instrument::keyPressEvent(event);
}

// The focus frame is drawn from hasFocus(), so gaining or losing the focus needs a repaint.
void iSwitchLedX::focusInEvent(QFocusEvent* event) {
    Instrument::focusInEvent(event);
    Repaint();
}

void iSwitchLedX::focusOutEvent(QFocusEvent* event) {
    Instrument::focusOutEvent(event);
    Repaint();
}

QRectF iSwitchLedX::Body() const { return QRectF(rect()).adjusted(1, 1, -1, -1); }

QRectF iSwitchLedX::Strip(const QRectF& body) const {
    const double stripH = mIndicatorHeight;
    // With automatic size the strip fills the cap less the margin and two more pixels on each
    // side, but never gets narrower than the set width: a body 98 wide with margin 5 gives 98 - 14
    // = 84.
    const double stripW = mAutoLedSize ? std::max<double>(mIndicatorWidth, body.width() - 2.0 * (mIndicatorMargin + 2))
                                       : mIndicatorWidth;
    // For a body from y = 1 to 29, margin 5 and height 3, the strip starts at 29 - 5 - 3 + 1 = 22.
    return QRectF(body.center().x() - stripW / 2.0, body.bottom() - mIndicatorMargin - stripH + 1, stripW, stripH);
}

QRectF iSwitchLedX::CaptionArea(const QRectF& body, const QRectF& strip) const {
    // Continuing that example with caption margin 2, the area starts at y = 2 and is 22 - 1 - 2 =
    // 19 high, ending one pixel above the strip.
    return QRectF(body.left() + mCaptionMargin, body.top() + 1, body.width() - 2.0 * mCaptionMargin,
                  strip.top() - body.top() - mCaptionMargin);
}

QFont iSwitchLedX::CaptionFont(const QRectF& captionArea) const {
    QFont f = font();
    f.setBold(true);
    // A long caption on a narrow switch takes a smaller font rather than losing its ends.
    for (double pixels : ReadableSizesFrom(std::clamp(static_cast<int>(captionArea.height() * 0.8), 7, 11))) {
        // The first size at which the bold caption fits ends the loop; when none fits, the last
        // one tried stays in use. An area 19 high starts from 11 (15 held to the upper limit).
        SetReadablePixelSize(f, pixels);
        if (QFontMetricsF(f).horizontalAdvance(ToQString(mCaption)) <= captionArea.width()) break;
    }
    return f;
}

std::vector<DrawnText> iSwitchLedX::DrawnTexts() const {
    const QRectF body = Body();
    // The same size limit as in Paint: a switch too small to be painted reports no text either.
    if (mCaption.empty() || body.width() <= 2 || body.height() <= 2) return {};
    const QRectF area = CaptionArea(body, Strip(body));
    return {{"caption", ToQString(mCaption), area.toAlignedRect(), CaptionFont(area),
             Qt::AlignCenter | Qt::TextSingleLine}};
}

void iSwitchLedX::Paint(QPainter& p) {
    const bool enabled = isEnabled();
    const QRectF body = Body();
    if (body.width() <= 2 || body.height() <= 2) return;

    // The key cap: dark, with a soft top light; pressed it sinks a little.
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    const int base = enabled ? 58 : 70;
    g.setColorAt(0.0, QColor(base + 26, base + 27, base + 30));
    // Pressed, the middle tone is reached at a fifth of the height instead of half, which shortens
    // the top light.
    g.setColorAt(mPressed ? 0.2 : 0.5, QColor(base, base + 1, base + 4));
    g.setColorAt(1.0, QColor(base - 22, base - 22, base - 20));
    p.setPen(QPen(QColor(12, 12, 14), 1.0));
    p.setBrush(g);
    // A cap lower than 20 pixels gets smaller corners, a fifth of its height.
    const double radius = std::min(4.0, body.height() / 5.0);
    p.drawRoundedRect(body, radius, radius);
    p.setPen(QPen(QColor(255, 255, 255, mPressed ? 20 : 45), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(body.adjusted(1, 1, -1, -1), radius - 1, radius - 1);

    // The lamp strip along the bottom.
    const QRectF strip = Strip(body);
    const QColor lit = ToQColor(mActiveColor);
    if (mActive) {
        // The glow spills onto the cap around the strip.
        QRadialGradient glow(strip.center(), strip.width() * 0.7);
        QColor halo = lit;
        halo.setAlpha(enabled ? 90 : 40);
        glow.setColorAt(0.0, halo);
        // The fade ends in the same colour at zero alpha, so the rim of the glow keeps its hue.
        halo.setAlpha(0);
        glow.setColorAt(1.0, halo);
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawRect(strip.adjusted(-6, -5, 6, 4).intersected(body));
    }
    // A lit colour that is nearly black (value 30 or less) would give no visible unlit lamp, so
    // the unlit shade is then taken from a green.
    PaintLamp(p, strip, lit, DimColor(lit.value() > 30 ? lit : QColor(0, 160, 0)), mActive, Bevel::None, false);

    // The caption above the strip.
    const QRectF captionArea = CaptionArea(body, strip);
    p.setFont(CaptionFont(captionArea));
    QColor text = enabled ? QColor(225, 226, 230) : QColor(120, 120, 124);
    // A system colour here means "the standard caption colour": on the dark cap that is a light grey.
    if (!(mCaptionColor & 0x80000000u)) text = ToQColor(mCaptionColor);
    p.setPen(text);
    p.drawText(captionArea, Qt::AlignCenter | Qt::TextSingleLine, ToQString(mCaption));

    if (mShowFocusRect && hasFocus()) PaintFocusFrame(p, body.adjusted(2, 2, -2, -2));
}

} // namespace platform
