#include "platform/ui/Line.h"

#include <QPainter>
#include <QPen>
#include <algorithm>

#include "platform/ui/Twips.h"
#include "platform/ui/UiErrors.h"

namespace platform {

Line::Line(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    Relayout();
}

void Line::Place(double x1, double y1, double x2, double y2) {
    mX1 = x1;
    mY1 = y1;
    mX2 = x2;
    mY2 = y2;
    Relayout();
}

void Line::SetBorderWidth(int width) {
    if (width < 1) RaiseUiError(errInvalidPropertyValue, "Line");
    mBorderWidth = width;
    Relayout();
}

void Line::SetBorderColor(OleColor color) {
    mBorderColor = color;
    update();
}

void Line::SetBorderStyle(int style) {
    if (style != vbBorderSolid && style != vbBorderDot) RaiseUiError(errInvalidPropertyValue, "Line");
    mBorderStyle = style;
    update();
}

// The widget covers the line's bounding box, widened by the pen on every side.
void Line::Relayout() {
    const QPoint a = TwipsPoint(mX1, mY1);
    const QPoint b = TwipsPoint(mX2, mY2);
    const int pad = mBorderWidth;
    setGeometry(std::min(a.x(), b.x()) - pad, std::min(a.y(), b.y()) - pad, std::abs(a.x() - b.x()) + 2 * pad + 1,
                std::abs(a.y() - b.y()) + 2 * pad + 1);
    update();
}

void Line::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QPen pen(ToQColor(mBorderColor));
    pen.setWidth(mBorderWidth);
    pen.setStyle(mBorderStyle == vbBorderDot ? Qt::DotLine : Qt::SolidLine);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    const QPoint origin = pos();
    painter.drawLine(TwipsPoint(mX1, mY1) - origin, TwipsPoint(mX2, mY2) - origin);
}

} // namespace platform
