#include "platform/instruments/Instrument.h"

#include <QEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

#include "platform/system/QtText.h"
#include "platform/ui/Twips.h"

namespace platform {

Instrument::Instrument(QWidget* parent) : QWidget(parent) {}

void Instrument::Move(double left, double top, double width, double height) {
    width = std::max(0.0, width);
    height = std::max(0.0, height);
    const bool resized = width != mWidth || height != mHeight;
    mLeft = left;
    mTop = top;
    mWidth = width;
    mHeight = height;
    mApplyingGeometry = true;
    setGeometry(TwipsRect(mLeft, mTop, mWidth, mHeight));
    mApplyingGeometry = false;
    if (resized) {
        Resized();
        Repaint();
    }
}

void Instrument::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (mApplyingGeometry || event->size() == TwipsSize(mWidth, mHeight)) return;
    mWidth = PixelsToTwips(event->size().width());
    mHeight = PixelsToTwips(event->size().height());
    Resized();
}

void Instrument::SetEnabled(bool enabled) {
    mEnabled = enabled;
    setEnabled(enabled);
    Repaint();
}

void Instrument::SetVisible(bool visible) {
    mVisible = visible;
    setVisible(visible);
}

std::string Instrument::ToolTipText() const { return FromQString(toolTip()); }
void Instrument::SetToolTipText(const std::string& text) { setToolTip(ToQString(text)); }

void Instrument::SetBackGroundColor(OleColor color) {
    if (color == mBackGroundColor) return;
    mBackGroundColor = color;
    Repaint();
}

void Instrument::SuspendUpdating() {
    if (mSuspended++ == 0) mFrozen = grab();
}

void Instrument::ResumeUpdating() {
    if (mSuspended == 0) return;
    if (--mSuspended == 0) {
        mFrozen = QPixmap();
        update();
    }
}

void Instrument::Repaint() {
    if (mSuspended == 0) update();
}

void Instrument::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A parent enabled or disabled changes how the instrument looks.
    if (event->type() == QEvent::EnabledChange) Repaint();
}

void Instrument::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (mSuspended > 0 && !mFrozen.isNull()) {
        p.drawPixmap(0, 0, mFrozen);
        return;
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.fillRect(rect(), ToQColor(mBackGroundColor));
    Paint(p);
}

} // namespace platform
