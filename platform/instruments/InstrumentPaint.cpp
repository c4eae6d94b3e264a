/*
 * Paints the instruments' shared parts straight into the caller's painter. Each function that
 * changes pen or brush restores the painter's state before it returns, so they can be called in
 * any order; what is drawn later covers what was there.
 */
#include "platform/instruments/InstrumentPaint.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>

namespace platform {

// Scales brightness to 24 percent but not below 0.12: full red drops to 0.24, a value of 0.3 to
// 0.12 rather than 0.072. Nearly black colours get a fixed dark grey, and greys, whose hue is
// negative, use hue 0.
QColor DimColor(const QColor& lit) {
    float h = 0, s = 0, v = 0, a = 1;
    lit.getHsvF(&h, &s, &v, &a);
    if (v < 0.05f) return QColor(28, 28, 28);
    return QColor::fromHsvF(h < 0 ? 0 : h, std::min(1.0f, s * 0.85f), std::max(0.12f, v * 0.24f));
}

void PaintBevel(QPainter& p, const QRectF& r, Bevel bevel) {
    if (bevel == Bevel::None) return;
    const QColor light(255, 255, 255, 90);
    const QColor dark(0, 0, 0, 150);
    const QColor& topLeft = bevel == Bevel::Raised ? light : dark;
    const QColor& bottomRight = bevel == Bevel::Raised ? dark : light;
    // Half a pixel inwards, the one-pixel pen covers exactly the outermost pixels of r instead of
    // straddling its edge.
    const QRectF e = r.adjusted(0.5, 0.5, -0.5, -0.5);
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(topLeft, 1.0));
    p.drawLine(e.bottomLeft(), e.topLeft());
    p.drawLine(e.topLeft(), e.topRight());
    p.setPen(QPen(bottomRight, 1.0));
    p.drawLine(e.topRight(), e.bottomRight());
    p.drawLine(e.bottomRight(), e.bottomLeft());
    p.restore();
}

void PaintLamp(QPainter& p, const QRectF& r, const QColor& lit, const QColor& unlit, bool on, Bevel bevel,
               bool reflection) {
    if (r.width() <= 0 || r.height() <= 0) return;
    p.save();
    p.setPen(Qt::NoPen);
    // The black rim every lamp sits in.
    p.setBrush(QColor(10, 10, 10));
    p.drawRect(r);
    // Without a bevel the lens covers the rim completely; with one, the rim's pixel stays free for
    // the bevel drawn at the end.
    const QRectF lens = bevel == Bevel::None ? r : r.adjusted(1, 1, -1, -1);
    if (on) {
        QRadialGradient g(lens.center(), std::max(lens.width(), lens.height()) * 0.75);
        g.setColorAt(0.0, lit.lighter(150));
        g.setColorAt(0.55, lit);
        g.setColorAt(1.0, lit.darker(135));
        p.setBrush(g);
    } else {
        QLinearGradient g(lens.topLeft(), lens.bottomLeft());
        g.setColorAt(0.0, unlit.lighter(125));
        g.setColorAt(1.0, unlit.darker(120));
        p.setBrush(g);
    }
    p.drawRect(lens);
    // The shine covers the top 38 percent and fades out downwards; a lens under 4 pixels high is
    // too low for it.
    if (reflection && lens.height() >= 4) {
        QRectF shine(lens.left() + 1, lens.top() + 1, lens.width() - 2, lens.height() * 0.38);
        QLinearGradient g(shine.topLeft(), shine.bottomLeft());
        g.setColorAt(0.0, QColor(255, 255, 255, on ? 120 : 45));
        g.setColorAt(1.0, QColor(255, 255, 255, 0));
        p.setBrush(g);
        p.drawRect(shine);
    }
    p.restore();
    PaintBevel(p, r, bevel);
}

void PaintMetalCap(QPainter& p, const QRectF& r, bool enabled) {
    p.save();
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    // A disabled cap is 25 steps darker throughout; the darkest channel, 120, becomes 95 and stays
    // in range.
    const int lift = enabled ? 0 : -25;
    g.setColorAt(0.0, QColor(210 + lift, 212 + lift, 216 + lift));
    g.setColorAt(0.45, QColor(150 + lift, 153 + lift, 158 + lift));
    g.setColorAt(0.55, QColor(120 + lift, 123 + lift, 128 + lift));
    g.setColorAt(1.0, QColor(175 + lift, 178 + lift, 182 + lift));
    p.setPen(QPen(QColor(20, 20, 22), 1.0));
    p.setBrush(g);
    const double radius = std::min(r.width(), r.height()) * 0.18;
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    p.restore();
}

void PaintSlot(QPainter& p, const QRectF& r) {
    p.save();
    p.setPen(Qt::NoPen);
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0.0, QColor(5, 5, 6));
    g.setColorAt(0.5, QColor(34, 35, 38));
    g.setColorAt(1.0, QColor(8, 8, 9));
    p.setBrush(g);
    // Half the shorter side makes the ends of the slot fully round.
    const double radius = std::min(r.width(), r.height()) / 2.0;
    p.drawRoundedRect(r, radius, radius);
    p.setPen(QPen(QColor(255, 255, 255, 60), 1.0));
    p.setBrush(Qt::NoBrush);
    // The faint outline lies outside r and reaches one pixel beyond it, so the caller needs that
    // much room.
    p.drawRoundedRect(r.adjusted(-0.5, -0.5, 0.5, 0.5), radius + 0.5, radius + 0.5);
    p.restore();
}

void PaintFocusFrame(QPainter& p, const QRectF& r) {
    p.save();
    QPen pen(QColor(255, 190, 60, 200), 1.0, Qt::DotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    p.restore();
}

} // namespace platform
