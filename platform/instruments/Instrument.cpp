/*
 * Reduces placement, colour and enabled changes to repaint requests, and paints either the live
 * instrument or, while updating is suspended, the picture taken at the first suspension.
 */
#include "platform/instruments/Instrument.h"

#include <QEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QResizeEvent>

#include "platform/system/QtText.h"

namespace platform {

Instrument::Instrument(QWidget* parent) : QWidget(parent), Control(static_cast<QWidget&>(*this)) {}

void Instrument::PlacementChanged() {
    // A mere move ends here. The sizes start at -1, so the first real size gets through.
    if (Width() == mSizedWidth && Height() == mSizedHeight) return;
    mSizedWidth = Width();
    mSizedHeight = Height();
    Resized();
    Repaint();
}

void Instrument::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    WidgetGeometryChanged();
}

void Instrument::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    WidgetGeometryChanged();
}

void Instrument::SetBackGroundColor(OleColor color) {
    if (color == mBackGroundColor) return;
    mBackGroundColor = color;
    Repaint();
}

void Instrument::SuspendUpdating() {
    // grab() paints through paintEvent with the count already at 1; the live state is drawn
    // because mFrozen is still null.
    if (mSuspended++ == 0) mFrozen = grab();
}

void Instrument::ResumeUpdating() {
    if (mSuspended == 0) return;
    if (--mSuspended == 0) {
        // Must be cleared, or the next suspension would grab this old picture again.
        mFrozen = QPixmap();
        update();
    }
}

void Instrument::Repaint() {
    if (mSuspended == 0) update();
}

void Instrument::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Enabled or disabled, by itself or with its parent: the look changes.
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
