#include "platform/report/ReportPage.h"

#include <vector>

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include "platform/report/ReportDrawCache.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"

namespace platform {

std::string ReportFontFamily(const ReportFont& font, bool* bold) {
    *bold = font.Bold;
    if (vb::EqualsText(font.Name, "Arial Black")) {
        // No free face has this weight; the bold of the regular face is narrower, so captions still fit.
        *bold = true;
        return "Liberation Sans";
    }
    if (vb::EqualsText(font.Name, "Arial Narrow")) return "Liberation Sans Narrow";
    return "Liberation Sans";
}

static QColor ReportPageColor(std::uint32_t bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

namespace {

// The lines of one pen that follow each other on a page (a table cell's borders, a chart's frame, ticks and
// curve), stroked as one path when another kind of operation or another pen comes: opaque lines of one
// colour look the same drawn together, and a page then costs a stroke per run instead of one per line. A
// line that starts where the previous one ended and turns by less than a right angle continues it, so a
// curve of many short lines is one stroke without seams between its pieces; boxes keep their corners as
// separate lines.
class ReportLineRun {
public:
    bool Continues(const ReportDrawOp& op) const {
        if (!mHolds || mEnd != QPointF(op.x1, op.y1)) return false;
        const QPointF after(op.x2 - op.x1, op.y2 - op.y1);
        return QPointF::dotProduct(mDirection, after) > 0;
    }
    void Add(const ReportDrawOp& op) {
        const QPointF from(op.x1, op.y1), to(op.x2, op.y2);
        if (!Continues(op)) mPath.moveTo(from);
        mPath.lineTo(to);
        mDirection = to - from;
        mEnd = to;
        mHolds = true;
    }
    void Draw(QPainter& painter) {
        if (!mHolds) return;
        painter.drawPath(mPath);
        mPath.clear();
        mHolds = false;
    }

private:
    QPainterPath mPath;
    QPointF mEnd, mDirection;
    bool mHolds = false;
};

// A cell's four borders of one pen, as the engine draws them one after the other (top, bottom, left,
// right), are one box: stroked as a rectangle, a PDF page holds one short operation for the four lines.
// An empty rectangle where the lines from first on are something else.
QRectF ReportCellBox(const std::vector<ReportDrawOp>& ops, std::size_t first) {
    if (first + 3 >= ops.size()) return {};
    const ReportDrawOp &top = ops[first], &bottom = ops[first + 1], &left = ops[first + 2], &right = ops[first + 3];
    for (const ReportDrawOp* side : {&bottom, &left, &right})
        if (side->kind != ReportDrawOp::Kind::Line || side->color != top.color || side->lineWidth != top.lineWidth)
            return {};
    const bool box = top.y1 == top.y2 && bottom.y1 == bottom.y2 && left.x1 == left.x2 && right.x1 == right.x2 &&
                     top.x1 == bottom.x1 && top.x2 == bottom.x2 && left.x1 == top.x1 && right.x1 == top.x2 &&
                     left.y1 == top.y1 && right.y1 == top.y1 && left.y2 == bottom.y1 && right.y2 == bottom.y1 &&
                     top.x2 > top.x1 && bottom.y1 > top.y1;
    return box ? QRectF(QPointF(top.x1, top.y1), QPointF(top.x2, bottom.y1)) : QRectF();
}

} // namespace

void ReportPage::Render(QPainter& painter) const { Render(painter, ReportMainDrawCache()); }

void ReportPage::Render(QPainter& painter, ReportDrawCache& cache) const {
    painter.save();
    // Pens and brushes are set only when they change: most operations of a page share them, and each change
    // costs a PDF page its whole drawing state again.
    enum class PenKind { None, Line, Text };
    PenKind penKind = PenKind::None;
    std::uint32_t penColor = 0;
    double penWidth = 0;
    bool brushSet = false;
    std::uint32_t brushColor = 0;
    auto pen = [&](PenKind kind, std::uint32_t color, double width) {
        if (penKind == kind && penColor == color && penWidth == width) return;
        if (kind == PenKind::None) {
            painter.setPen(Qt::NoPen);
        } else if (kind == PenKind::Text) {
            painter.setPen(ReportPageColor(color));
        } else {
            QPen line(ReportPageColor(color));
            line.setWidthF(width);
            line.setCapStyle(Qt::FlatCap);
            painter.setPen(line);
        }
        penKind = kind, penColor = color, penWidth = width;
    };
    auto brush = [&](bool set, std::uint32_t color) {
        if (brushSet == set && (!set || brushColor == color)) return;
        painter.setBrush(set ? QBrush(ReportPageColor(color)) : QBrush(Qt::NoBrush));
        brushSet = set, brushColor = color;
    };
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::NoBrush);
    ReportLineRun lines;
    std::vector<QRectF> boxes;
    auto drawLines = [&] {
        lines.Draw(painter);
        if (!boxes.empty()) painter.drawRects(boxes.data(), static_cast<int>(boxes.size()));
        boxes.clear();
    };
    for (std::size_t i = 0; i < Ops.size(); ++i) {
        const ReportDrawOp& op = Ops[i];
        if (op.kind != ReportDrawOp::Kind::Line) drawLines();
        switch (op.kind) {
        case ReportDrawOp::Kind::Fill:
            pen(PenKind::None, 0, 0);
            brush(true, op.color);
            painter.drawRect(QRectF(op.x1, op.y1, op.x2 - op.x1, op.y2 - op.y1));
            break;
        case ReportDrawOp::Kind::Line:
            if (penKind != PenKind::Line || penColor != op.color || penWidth != op.lineWidth) {
                drawLines();  // the lines held are of the pen before
                pen(PenKind::Line, op.color, op.lineWidth);
            }
            brush(false, 0);  // the runs of lines are stroked, never filled
            if (const QRectF box = ReportCellBox(Ops, i); !box.isEmpty()) {
                boxes.push_back(box);
                i += 3;
            } else {
                lines.Add(op);
            }
            break;
        case ReportDrawOp::Kind::Picture:
            painter.save();
            cache.DrawPicture(painter, op);
            painter.restore();
            break;
        case ReportDrawOp::Kind::Text:
        case ReportDrawOp::Kind::PageNumber:
        case ReportDrawOp::Kind::PageCount:
            if (op.text.empty()) break;  // an empty cell's box has nothing to draw
            pen(PenKind::Text, op.color, 0);
            cache.DrawText(painter, op);
            break;
        }
    }
    drawLines();
    painter.restore();
}

const ReportPage& ReportPages::Item(int index) const {
    if (index < 0 || index >= Count()) throw vb::VBError(9, "Subscript out of range");
    return mPages[static_cast<std::size_t>(index)];
}

void ReportPages::Insert(int index, ReportPage page) {
    if (index < 0 || index > Count()) throw vb::VBError(9, "Subscript out of range");
    mPages.insert(mPages.begin() + index, std::move(page));
}

} // namespace platform
