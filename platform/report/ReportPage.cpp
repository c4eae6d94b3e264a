#include "platform/report/ReportPage.h"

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

} // namespace

void ReportPage::Render(QPainter& painter) const { Render(painter, ReportMainDrawCache()); }

void ReportPage::Render(QPainter& painter, ReportDrawCache& cache) const {
    painter.save();
    painter.setBrush(Qt::NoBrush);  // the runs of lines are stroked, never filled
    // Pens are set only when they change: most operations of a page share them.
    enum class PenKind { None, Line, Text };
    PenKind penKind = PenKind::None;
    std::uint32_t penColor = 0;
    double penWidth = 0;
    ReportLineRun lines;
    for (const ReportDrawOp& op : Ops) {
        if (op.kind != ReportDrawOp::Kind::Line) lines.Draw(painter);
        switch (op.kind) {
        case ReportDrawOp::Kind::Fill:
            painter.fillRect(QRectF(op.x1, op.y1, op.x2 - op.x1, op.y2 - op.y1), ReportPageColor(op.color));
            break;
        case ReportDrawOp::Kind::Line: {
            if (penKind != PenKind::Line || penColor != op.color || penWidth != op.lineWidth) {
                lines.Draw(painter);
                QPen pen(ReportPageColor(op.color));
                pen.setWidthF(op.lineWidth);
                pen.setCapStyle(Qt::FlatCap);
                painter.setPen(pen);
                penKind = PenKind::Line, penColor = op.color, penWidth = op.lineWidth;
            }
            lines.Add(op);
            break;
        }
        case ReportDrawOp::Kind::Picture:
            cache.DrawPicture(painter, op);
            // A picture draws with pens of its own.
            penKind = PenKind::None;
            break;
        case ReportDrawOp::Kind::Text:
        case ReportDrawOp::Kind::PageNumber:
        case ReportDrawOp::Kind::PageCount: {
            if (op.text.empty()) break;  // an empty cell's box has nothing to draw
            if (penKind != PenKind::Text || penColor != op.color) {
                painter.setPen(ReportPageColor(op.color));
                penKind = PenKind::Text, penColor = op.color;
            }
            cache.DrawText(painter, op);
            break;
        }
        }
    }
    lines.Draw(painter);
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
