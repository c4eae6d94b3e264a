#include "platform/shapes/RotatedText.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <cmath>

#include "platform/system/QtText.h"
#include "platform/ui/FitFont.h"
#include "platform/ui/Pointer.h"

namespace platform {

RotatedText::RotatedText(QWidget* parent) : QWidget(parent), Control(static_cast<QWidget&>(*this)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    if (parent) parent->installEventFilter(this);
}

bool RotatedText::event(QEvent* event) {
    // The tip is asked of the container, whichever it is now.
    if (event->type() == QEvent::ParentAboutToChange && parentWidget())
        parentWidget()->removeEventFilter(this);
    if (event->type() == QEvent::ParentChange && parentWidget()) parentWidget()->installEventFilter(this);
    return QWidget::event(event);
}

bool RotatedText::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip && watched == parentWidget() && isVisible()) {
        auto* help = static_cast<QHelpEvent*>(event);
        const std::string tip = ToolTipText();
        // Without a tip of its own the caption leaves the point to the container; a control that lies there
        // (one without a tip passes the question on to the container) keeps the point for itself.
        if (!tip.empty() && geometry().contains(help->pos()) && !parentWidget()->childAt(help->pos())) {
            ShowToolTipAt(*this, help->globalPos(), tip);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RotatedText::SetCaption(const std::string& caption) {
    mCaption = caption;
    update();
}

void RotatedText::SetAngle(double degrees) {
    mAngle = degrees;
    update();
}

std::string RotatedText::FontName() const {
    return FromQString(font().family());
}

void RotatedText::SetFontName(const std::string& name) {
    QFont f = font();
    f.setFamily(ToQString(name));
    setFont(f);
    update();
}

double RotatedText::FontSize() const {
    return font().pointSizeF();
}

void RotatedText::SetFontSize(double points) {
    if (points <= 0) return;
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
    update();
}

QFont RotatedText::CaptionFont() const {
    const bool upright = static_cast<int>(mAngle) % 180 != 0;
    return NarrowedToFit(font(), {ToQString(mCaption)}, upright ? height() : width());
}

int RotatedText::CaptionLength() const {
    return QFontMetrics(CaptionFont()).horizontalAdvance(ToQString(mCaption));
}

int RotatedText::CaptionThickness() const {
    return QFontMetrics(CaptionFont()).height();
}

std::vector<DrawnText> RotatedText::DrawnTexts() const {
    if (mCaption.empty()) return {};
    const bool upright = static_cast<int>(mAngle) % 180 != 0;
    const int along = upright ? height() : width();
    const int across = upright ? width() : height();
    const int turns = ((static_cast<int>(std::lround(mAngle / 90)) % 4) + 4) % 4;
    return {{"caption", ToQString(mCaption), QRect(0, 0, along, across), CaptionFont(),
             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, turns}};
}

void RotatedText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(-mAngle);
    // After the turn the box's long side runs along the text: a caption turned by 90 degrees is laid out
    // in a box as long as the control is high.
    const bool upright = static_cast<int>(mAngle) % 180 != 0;
    const double along = upright ? height() : width();
    const double across = upright ? width() : height();
    const QRectF box(-along / 2.0, -across / 2.0, along, across);
    // Turned text starts at the bottom, as the column captions of a grid read upwards from its edge.
    painter.setFont(CaptionFont());
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, ToQString(mCaption));
}

} // namespace platform
