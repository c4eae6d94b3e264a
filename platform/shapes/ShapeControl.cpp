#include "platform/shapes/ShapeControl.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/system/QtText.h"
#include "platform/ui/FitFont.h"

namespace platform {

namespace {
// The button as the program's mouse events number it: 1 left, 2 right, 4 middle.
int ShapeMouseButton(const QMouseEvent* event) {
    switch (event->button()) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}
} // namespace

namespace {

QPolygonF Regular(const QRectF& r, int corners, double startDegrees) {
    QPolygonF poly;
    const QPointF c = r.center();
    for (int i = 0; i < corners; ++i) {
        const double a = (startDegrees + 360.0 * i / corners) * std::numbers::pi / 180.0;
        poly << QPointF(c.x() + r.width() / 2 * std::cos(a), c.y() - r.height() / 2 * std::sin(a));
    }
    return poly;
}

QPolygonF Star(const QRectF& r) {
    QPolygonF poly;
    const QPointF c = r.center();
    for (int i = 0; i < 10; ++i) {
        const double a = (90.0 + 36.0 * i) * std::numbers::pi / 180.0;
        const double k = i % 2 ? 0.4 : 1.0;
        poly << QPointF(c.x() + k * r.width() / 2 * std::cos(a), c.y() - k * r.height() / 2 * std::sin(a));
    }
    return poly;
}

QRectF Squared(const QRectF& r) {
    const double side = std::min(r.width(), r.height());
    return QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
}

} // namespace

ShapeControl::ShapeControl(QWidget* parent) : Instrument(parent) {}

void ShapeControl::SetShape(int kind) {
    mShape = kind;
    Repaint();
}
void ShapeControl::SetBackColor(OleColor color) {
    mFill = color;
    Repaint();
}
void ShapeControl::SetForeColor(OleColor color) {
    mForeColor = color;
    Repaint();
}
void ShapeControl::SetBorderColor(OleColor color) {
    mBorderColor = color;
    Repaint();
}
void ShapeControl::SetBorderWidth(int pixels) {
    mBorderWidth = std::max(0, pixels);
    Repaint();
}
void ShapeControl::SetBackStyle(int style) {
    mBackStyle = style == 0 ? 0 : 1;
    Repaint();
}

void ShapeControl::SetCaption(const std::string& caption) {
    mCaption = caption;
    Repaint();
}


QPainterPath ShapeControl::Outline() const {
    const double inset = std::max(0.5, mBorderWidth / 2.0);
    const QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    QPainterPath path;
    if (r.width() <= 0 || r.height() <= 0) return path;
    const double round = std::min(r.width(), r.height()) * 0.22;
    switch (mShape) {
    case fxSquare: path.addRect(Squared(r)); break;
    case fxOval: path.addEllipse(r); break;
    case fxCircle: path.addEllipse(Squared(r)); break;
    case fxRoundedRectangle: path.addRoundedRect(r, round, round); break;
    case fxRoundedSquare: path.addRoundedRect(Squared(r), round, round); break;
    case fxOctagon: path.addPolygon(Regular(r, 8, 22.5)); break;
    case fxStar: path.addPolygon(Star(r)); break;
    case fxEquilateralTriangle: path.addPolygon(Regular(r, 3, 90)); break;
    case fxRightTriangle: path.addPolygon(QPolygonF() << r.topLeft() << r.bottomLeft() << r.bottomRight()); break;
    case fxTriangleUp:
        path.addPolygon(QPolygonF() << QPointF(r.center().x(), r.top()) << r.bottomRight() << r.bottomLeft());
        break;
    case fxTriangleLeft:
        path.addPolygon(QPolygonF() << QPointF(r.left(), r.center().y()) << r.topRight() << r.bottomRight());
        break;
    case fxTriangleDown:
        path.addPolygon(QPolygonF() << r.topLeft() << r.topRight() << QPointF(r.center().x(), r.bottom()));
        break;
    case fxDiamond: path.addPolygon(Regular(r, 4, 90)); break;
    case fxPentagon: path.addPolygon(Regular(r, 5, 90)); break;
    case fxHexagon: path.addPolygon(Regular(r, 6, 0)); break;
    case fxLine:
        path.moveTo(r.left(), r.center().y());
        path.lineTo(r.right(), r.center().y());
        break;
    default: path.addRect(r); break;  // rectangle, and a polygon without points
    }
    if (path.elementCount() > 0 && mShape != fxLine && mShape != fxOval && mShape != fxCircle &&
        mShape != fxRoundedRectangle && mShape != fxRoundedSquare)
        path.closeSubpath();
    return path;
}

bool ShapeControl::Hits(const QPointF& at) const {
    if (mShape == fxLine) {
        QPainterPathStroker stroker;
        stroker.setWidth(std::max(5, mBorderWidth + 4));
        return stroker.createStroke(Outline()).contains(at);
    }
    return Outline().contains(at);
}

void ShapeControl::SetBOuterStyle(int style) {
    mOuterStyle = style;
    update();
}

void ShapeControl::SetBOuterColor1(OleColor color) {
    mOuterColor1 = color;
    update();
}

void ShapeControl::SetBOuterColor2(OleColor color) {
    mOuterColor2 = color;
    update();
}

void ShapeControl::mousePressEvent(QMouseEvent* event) {
    if (!Hits(event->position())) {
        event->ignore();  // the control underneath takes it
        return;
    }
    mPressed = event->button() == Qt::LeftButton;
    MouseDown.Raise(ShapeMouseButton(event), 0, event->position().x() * 15.0, event->position().y() * 15.0);
}

void ShapeControl::mouseReleaseEvent(QMouseEvent* event) {
    const bool pressed = mPressed;
    mPressed = false;
    if (!pressed) {
        event->ignore();
        return;
    }
    MouseUp.Raise(ShapeMouseButton(event), 0, event->position().x() * 15.0, event->position().y() * 15.0);
    if (event->button() == Qt::LeftButton && Hits(event->position())) Click.Raise();
}

void ShapeControl::paintEvent(QPaintEvent*) {
    // The shape has no background of its own: what lies outside its outline shows the control underneath.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    Paint(p);
    if (mOuterStyle == 5) {
        // Two pixels of the first colour outside one of the second, along the widget's edge.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ToQColor(mOuterColor1), 2));
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
        p.setPen(QPen(ToQColor(mOuterColor2), 1));
        p.drawRect(QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5));
    }
}

QFont ShapeControl::CaptionFont() const {
    QFont f = font();
    SetReadablePixelSize(f, std::min(height() / 3, 11));
    return f;
}

std::vector<DrawnText> ShapeControl::DrawnTexts() const {
    if (mCaption.empty()) return {};
    return {{"caption", ToQString(mCaption), CaptionArea(), CaptionFont(), kCaptionFlags}};
}

void ShapeControl::Paint(QPainter& p) {
    const QPainterPath path = Outline();
    const bool enabled = isEnabled();
    // A disabled block fades towards grey, its caption with it.
    auto faded = [enabled](QColor c) {
        if (enabled) return c;
        const int grey = qGray(c.rgb());
        return QColor((c.red() + 2 * grey) / 3, (c.green() + 2 * grey) / 3, (c.blue() + 2 * grey) / 3, 170);
    };
    const QColor fill = faded(ToQColor(mFill));
    const QColor border = faded(ToQColor(mBorderColor));
    if (mShape != fxLine && mBackStyle != 0) {
        // A soft light from above, as on a moulded panel block.
        const QRectF box = path.boundingRect();
        QLinearGradient g(box.topLeft(), box.bottomLeft());
        g.setColorAt(0.0, fill.lighter(112));
        g.setColorAt(0.55, fill);
        g.setColorAt(1.0, fill.darker(108));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPath(path);
    }
    if (mBorderWidth > 0 || mShape == fxLine) {
        QPen pen(border, std::max(1, mBorderWidth));
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    if (!mCaption.empty()) {
        p.setFont(CaptionFont());
        p.setPen(faded(ToQColor(mForeColor)));
        p.drawText(CaptionArea(), kCaptionFlags, ToQString(mCaption));
    }
}

} // namespace platform
