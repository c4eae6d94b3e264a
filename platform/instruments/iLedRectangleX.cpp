/*
 * Paints a lamp over the whole widget and, when there is a label, centres it on top. The setters
 * store a value and ask for a repaint, and Paint picks the lamp and label colours from the active
 * state each time. DrawnTexts describes the same label to callers without painting it.
 */
#include "platform/instruments/iLedRectangleX.h"

#include <QPainter>

#include "platform/system/QtText.h"
#include "platform/ui/FitFont.h"

namespace platform {

iLedRectangleX::iLedRectangleX(QWidget* parent) : Instrument(parent) {}

void iLedRectangleX::SetActive(bool active) {
    // Writing the state it already has costs no repaint.
    if (active == mActive) return;
    mActive = active;
    Repaint();
}

void iLedRectangleX::SetActiveColor(OleColor color) {
    if (color == mActiveColor) return;
    mActiveColor = color;
    Repaint();
}

void iLedRectangleX::SetInactiveColor(OleColor color) {
    mInactiveColor = color;
    Repaint();
}

void iLedRectangleX::SetAutoInactiveColor(bool on) {
    mAutoInactiveColor = on;
    Repaint();
}

void iLedRectangleX::SetBevelStyle(Bevel bevel) {
    mBevel = bevel;
    Repaint();
}

void iLedRectangleX::SetShowReflection(bool on) {
    mShowReflection = on;
    Repaint();
}

void iLedRectangleX::SetCenterLabelText(const std::string& text) {
    if (text == mCenterLabelText) return;
    mCenterLabelText = text;
    Repaint();
}

void iLedRectangleX::SetCenterLabelActiveFontColor(OleColor color) {
    mLabelActiveColor = color;
    Repaint();
}

void iLedRectangleX::SetCenterLabelInactiveFontColor(OleColor color) {
    mLabelInactiveColor = color;
    Repaint();
}


QFont iLedRectangleX::CenterLabelFont() const {
    QFont f = font();
    // Asks for 11 pixels at most, less on a low lamp: a height of 12 gives 9.
    SetReadablePixelSize(f, std::min(11, height() - 3));
    return f;
}

std::vector<DrawnText> iLedRectangleX::DrawnTexts() const {
    if (mCenterLabelText.empty()) return {};
    // Must agree with Paint in text, rectangle, font and alignment, or callers get a label other
    // than the one on screen.
    return {{"label", ToQString(mCenterLabelText), rect(), CenterLabelFont(), Qt::AlignCenter}};
}

void iLedRectangleX::Paint(QPainter& p) {
    const QColor lit = ToQColor(mActiveColor);
    // While the automatic colour is on, mInactiveColor has no effect and the unlit shade follows
    // the active colour.
    const QColor unlit = mAutoInactiveColor ? DimColor(lit) : ToQColor(mInactiveColor);
    const bool on = mActive;
    PaintLamp(p, QRectF(rect()), lit, unlit, on, mBevel, mShowReflection);
    if (!mCenterLabelText.empty()) {
        p.setFont(CenterLabelFont());
        p.setPen(ToQColor(on ? mLabelActiveColor : mLabelInactiveColor));
        p.drawText(rect(), Qt::AlignCenter, ToQString(mCenterLabelText));
    }
}

} // namespace platform
