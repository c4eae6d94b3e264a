/*
 * Walks the drawing's entities, with block inserts resolved into the entities they hold, to
 * measure and paint them. DxfWalk hands a visitor each visible entity with its transform and
 * colour; Measure and paintEvent both use it, so a layer that is left out of the picture does not
 * count for the extents either. Redraw measures and then fits, which sets the scale and origin;
 * painting and zooming work from these two alone. After loading or editing the document, call
 * Redraw, since nothing here watches the document.
 */
#include "platform/dxf/DxfView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <cmath>
#include <functional>

#include "platform/system/QtText.h"

namespace platform {

namespace {

// The first colours of the drawing colour index; others draw dark grey.
QColor DxfColor(int index) {
    switch (index) {
    case 1: return QColor(255, 0, 0);
    case 2: return QColor(200, 160, 0);
    case 3: return QColor(0, 160, 0);
    case 4: return QColor(0, 160, 160);
    case 5: return QColor(0, 0, 255);
    case 6: return QColor(200, 0, 200);
    case 7: return QColor(0, 0, 0);
    case 8: return QColor(128, 128, 128);
    case 9: return QColor(192, 192, 192);
    default: return QColor(64, 64, 64);
    }
}

// Ends the walk when a block inserts itself, directly or through others. The drawing's own
// entities are at depth 0, so inserts at depths 0 to 7 are followed and one at depth 8 is skipped.
constexpr int kDxfNestingLimit = 8;

using DxfVisit = std::function<void(const DxfEntity&, const QTransform&, int colour)>;

// Here t maps the coordinates of these entities to those of the drawing, and inheritedColour is
// the colour resolved for the INSERT that led here.
void DxfWalk(const DxfDocument& doc, const std::vector<std::shared_ptr<DxfEntity>>& entities, const QTransform& t,
             int inheritedColour, int depth, const DxfVisit& visit) {
    for (const auto& e : entities) {
        const std::string layerName = e->LayerName();
        int colour = 7;
        // An entity without a layer name counts as on layer "0". One whose layer is not in the
        // table is still visited, with colour 7.
        const auto layer = doc.Layers().find(layerName.empty() ? "0" : layerName);
        if (layer != doc.Layers().end()) {
            // This comes before the INSERT case, so hiding an insert's layer hides the whole
            // block, whatever layers its contents are on.
            if (layer->second.Off || layer->second.Frozen) continue;
            colour = layer->second.Color;
        }
        if (e->Has(62)) {
            // The entity's own colour goes before the layer's: 0 takes the insert's colour, 256
            // keeps the layer's, and a negative number counts by its size, so -3 draws as 3.
            const int own = static_cast<int>(e->Number(62));
            if (own == 0) colour = inheritedColour;  // by block
            else if (own != 256) colour = std::abs(own);
        }
        if (e->EntityType() == "INSERT") {
            if (depth >= kDxfNestingLimit) continue;
            const auto block = doc.Blocks().find(e->BlockName());
            if (block == doc.Blocks().end()) continue;
            // A missing group reads as 0, which would collapse the block to a point, hence the
            // default of 1.
            const double sx = e->Has(41) ? e->g41() : 1;
            const double sy = e->Has(42) ? e->g42() : 1;
            const double angle = e->Number(50);
            // QTransform applies the step added last first: subtract the base point, scale,
            // rotate, then move to the insertion point. With base (1, 0), scale 2, angle 90 and
            // insertion (10, 10), block point (2, 0) becomes (1, 0), (2, 0), (0, 2) and finally
            // (10, 12).
            QTransform inner;
            inner.translate(e->x0(), e->y0());
            inner.rotate(angle);
            inner.scale(sx, sy);
            inner.translate(-block->second.BaseX, -block->second.BaseY);
            DxfWalk(doc, block->second.Entities, inner * t, colour, depth + 1, visit);
            continue;
        }
        visit(*e, t, colour);
    }
}

} // namespace

// The first point sets all four limits. Starting from the zeros instead would always draw the
// origin into the extents.
void DxfView::Extents::Add(double x, double y) {
    if (Empty) {
        MinX = MaxX = x;
        MinY = MaxY = y;
        Empty = false;
        return;
    }
    MinX = std::min(MinX, x);
    MaxX = std::max(MaxX, x);
    MinY = std::min(MinY, y);
    MaxY = std::max(MaxY, y);
}

DxfView::DxfView(QWidget* parent) : QWidget(parent), Control(static_cast<QWidget&>(*this)) {
    // paintEvent fills no background of its own; the white comes from this palette fill.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void DxfView::Measure() {
    mExtents = Extents();
    DxfWalk(mDocument, mDocument.Entities(), QTransform(), 7, 0,
            [this](const DxfEntity& e, const QTransform& t, int) {
                auto add = [&](double x, double y) {
                    const QPointF p = t.map(QPointF(x, y));
                    mExtents.Add(p.x(), p.y());
                };
                const std::string type = e.EntityType();
                if (type == "LINE") {
                    add(e.x0(), e.y0());
                    // Number rather than X1 and Y1, which would fall back to the start point;
                    // paintEvent reads the end the same way.
                    add(e.Number(11), e.Number(21));
                } else if (type == "POLYLINE") {
                    for (const DxfVertex& v : e.Vertexes()) add(v.x0, v.y0);
                } else if (type == "TEXT") {
                    // The text stands above its insertion point.
                    add(e.x0(), e.y0());
                    add(e.x0(), e.y0() + e.Number(40));
                } else if (type == "CIRCLE" || type == "ARC") {
                    // Two opposite corners of the bounding square. An arc counts as its full
                    // circle.
                    const double r = e.Number(40);
                    add(e.x0() - r, e.y0() - r);
                    add(e.x0() + r, e.y0() + r);
                }
            });
}

void DxfView::Redraw() {
    Measure();
    Fit();
}

// Discards any zoom. Without extents or widget area it falls back to scale 1 with the origin at 0.
void DxfView::Fit() {
    if (mExtents.Empty || width() <= 0 || height() <= 0) {
        mScale = 1;
        mOriginX = mOriginY = 0;
        update();
        return;
    }
    // The floor keeps a flat drawing from dividing by zero: for a single horizontal line h would
    // be 0, and the width then decides the scale.
    const double w = std::max(mExtents.MaxX - mExtents.MinX, 1e-9);
    const double h = std::max(mExtents.MaxY - mExtents.MinY, 1e-9);
    // Leaves 4 pixels on each side. Extents of 100 by 50 in a widget of 208 by 108 give min(200 /
    // 100, 100 / 50) = 2.
    mScale = std::min((width() - 8) / w, (height() - 8) / h);
    // A widget 8 pixels or less in width or height gives no positive scale, and the origin below
    // divides by it.
    if (mScale <= 0) mScale = 1;
    // Centred, y upwards.
    mOriginX = mExtents.MinX - (width() / mScale - w) / 2;
    // Half the spare space goes above the drawing. For x and y from 0 to 100 and 0 to 50 in the
    // example above, the origin is (-2, 52).
    mOriginY = mExtents.MaxY + (height() / mScale - h) / 2;
    update();
}

// Takes the drawing point under the pixel at the old scale, then moves the origin so that it lies
// there at the new one. With origin (0, 100), scale 1 and pixel (50, 20) the point is (50, 80);
// doubling the scale moves the origin to (25, 90).
void DxfView::Zoom(const QPointF& at, double factor) {
    const double dx = mOriginX + at.x() / mScale;
    const double dy = mOriginY - at.y() / mScale;
    mScale *= factor;
    mOriginX = dx - at.x() / mScale;
    mOriginY = dy + at.y() / mScale;
    update();
}

void DxfView::ZoomIn(double x, double y) { Zoom(QPointF(x, y), 2); }
void DxfView::ZoomOut(double x, double y) { Zoom(QPointF(x, y), 0.5); }

void DxfView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Fit();
}

void DxfView::mousePressEvent(QMouseEvent* event) {
    int button = 0;
    if (event->button() == Qt::LeftButton) button = 1;
    else if (event->button() == Qt::RightButton) button = 2;
    else if (event->button() == Qt::MiddleButton) button = 4;
    // The modifiers add up as bits, so Shift with Ctrl gives 3.
    int shift = 0;
    if (event->modifiers() & Qt::ShiftModifier) shift |= 1;
    if (event->modifiers() & Qt::ControlModifier) shift |= 2;
    if (event->modifiers() & Qt::AltModifier) shift |= 4;
    MouseDown.Raise(button, shift, event->position().x(), event->position().y());
}

void DxfView::paintEvent(QPaintEvent*) {
    if (!mDocument.Loaded()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The origin is subtracted first, then y is flipped, as widget rows count downwards. With
    // origin (-2, 52) and scale 2, drawing point (0, 50) lands on pixel (4, 4).
    QTransform view;
    view.scale(mScale, -mScale);
    view.translate(-mOriginX, -mOriginY);
    DxfWalk(mDocument, mDocument.Entities(), QTransform(), 7, 0,
            [&](const DxfEntity& e, const QTransform& t, int colour) {
                // Points are mapped here and the painter keeps its own pixel coordinates; under
                // the flipped view transform, text would come out mirrored.
                const QTransform m = t * view;
                QPen pen(DxfColor(colour));
                pen.setCosmetic(true);
                painter.setPen(pen);
                const std::string type = e.EntityType();
                if (type == "LINE") {
                    painter.drawLine(m.map(QPointF(e.x0(), e.y0())), m.map(QPointF(e.Number(11), e.Number(21))));
                } else if (type == "POLYLINE") {
                    QPolygonF polygon;
                    for (const DxfVertex& v : e.Vertexes()) polygon << m.map(QPointF(v.x0, v.y0));
                    const bool closed = (static_cast<int>(e.Number(70)) & 1) != 0;
                    if (closed) painter.drawPolygon(polygon);
                    else painter.drawPolyline(polygon);
                } else if (type == "CIRCLE") {
                    const QPointF c = m.map(QPointF(e.x0(), e.y0()));
                    // The root of the determinant is the mean scale: 2 by 8 gives 4. The flipped y
                    // makes the determinant negative, hence the abs.
                    const double r = e.Number(40) * std::sqrt(std::abs(m.determinant()));
                    painter.drawEllipse(c, r, r);
                } else if (type == "ARC") {
                    const QPointF c = m.map(QPointF(e.x0(), e.y0()));
                    const double r = e.Number(40) * std::sqrt(std::abs(m.determinant()));
                    const double a0 = e.Number(50), a1 = e.Number(51);
                    // An arc from 350 to 10 gives -340, raised to 20; equal angles give a full
                    // circle. Qt takes sixteenths of a degree, counter-clockwise from three
                    // o'clock.
                    double span = a1 - a0;
                    while (span <= 0) span += 360;
                    painter.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), static_cast<int>(a0 * 16),
                                    static_cast<int>(span * 16));
                } else if (type == "TEXT") {
                    const double height = e.Number(40) * std::sqrt(std::abs(m.determinant()));
                    // Leaves only this visit; the walk goes on with the next entity.
                    if (height < 2) return;
                    QFont font = painter.font();
                    font.setPixelSize(std::max(1, static_cast<int>(height)));
                    painter.setFont(font);
                    const QString text = ToQString(e.Text());
                    const int align = static_cast<int>(e.Number(72));
                    QPointF at = m.map(QPointF(e.X1(), e.Y1()));
                    const double w = QFontMetricsF(font).horizontalAdvance(text);
                    // drawText starts at the left end of the baseline, so centred text moves left
                    // by half its width and right-aligned text by all of it.
                    if (align == 1 || align == 4) at.rx() -= w / 2;
                    else if (align == 2) at.rx() -= w;
                    // Middle alignment: the baseline goes half the text height below the point.
                    if (static_cast<int>(e.Number(73)) == 2) at.ry() += height / 2;
                    painter.drawText(at, text);
                }
            });
}

} // namespace platform
