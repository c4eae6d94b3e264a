#include "platform/report/ReportPage.h"

#include <deque>
#include <map>
#include <memory>

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QSvgRenderer>
#include <QPainter>
#include <QPen>
#include <QPainterPath>

#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"
#include "platform/system/QtText.h"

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

namespace {

QFont ReportMakeQFont(const ReportFont& font) {
    bool bold = false;
    QFont f(QString::fromStdString(ReportFontFamily(font, &bold)));
    f.setStyleHint(QFont::SansSerif);
    // Painter units are twips: one point is 20 of them.
    f.setPixelSize(std::max(1, static_cast<int>(font.Size * 20 + 0.5)));
    f.setBold(bold);
    f.setUnderline(font.Underline);
    f.setKerning(false);
    return f;
}

// A report draws and measures its texts in a handful of fonts and shows the same few pictures on every page:
// each is made once (a font's engine looked up, a picture's file read and parsed) and kept until the
// application ends, so a page costs only its drawing.
struct ReportDrawCache {
    struct FontEntry {
        std::string family;  // as the layouts name it, case-folded
        int size20;          // twentieths of a point
        bool bold, underline;
        QFont font;
        std::unique_ptr<QFontMetricsF> metrics;
    };
    std::deque<FontEntry> fonts;  // entries stay where they are as others are added
    std::map<std::string, std::unique_ptr<QSvgRenderer>> svgs;
    std::map<std::string, QImage> images;

    FontEntry& Font(const ReportFont& font) {
        const std::string family = vb::LCase(font.Name);
        const int size20 = static_cast<int>(font.Size * 20 + 0.5);
        for (FontEntry& e : fonts)
            if (e.size20 == size20 && e.bold == font.Bold && e.underline == font.Underline && e.family == family)
                return e;
        fonts.push_back({family, size20, font.Bold, font.Underline, ReportMakeQFont(font), nullptr});
        fonts.back().metrics = std::make_unique<QFontMetricsF>(fonts.back().font);
        return fonts.back();
    }
};

ReportDrawCache* gReportDrawCache = nullptr;

ReportDrawCache& ReportCache() {
    if (!gReportDrawCache) {
        gReportDrawCache = new ReportDrawCache;
        // Fonts must go before the application that made them.
        qAddPostRoutine([] {
            delete gReportDrawCache;
            gReportDrawCache = nullptr;
        });
    }
    return *gReportDrawCache;
}

} // namespace

const QFont& ReportQFont(const ReportFont& font) { return ReportCache().Font(font).font; }

const QFontMetricsF& ReportFontMetrics(const ReportFont& font) { return *ReportCache().Font(font).metrics; }

static QColor ReportPageColor(std::uint32_t bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

static void ReportDrawPicture(QPainter& painter, const ReportDrawOp& op) {
    // A picture that cannot be read leaves its box empty rather than failing the page.
    ReportDrawCache& cache = ReportCache();
    const QRectF box(op.x1, op.y1, op.x2 - op.x1, op.y2 - op.y1);
    const QString file = QString::fromStdString(op.text);
    if (file.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        auto& svg = cache.svgs[op.text];
        if (!svg) {
            svg = std::make_unique<QSvgRenderer>(file);
            svg->setAspectRatioMode(Qt::KeepAspectRatio);
        }
        if (svg->isValid()) svg->render(&painter, box);
    } else {
        auto it = cache.images.find(op.text);
        if (it == cache.images.end()) it = cache.images.emplace(op.text, QImage(file)).first;
        if (!it->second.isNull()) painter.drawImage(box, it->second);
    }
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

void ReportPage::Render(QPainter& painter) const {
    painter.save();
    painter.setBrush(Qt::NoBrush);  // the runs of lines are stroked, never filled
    // Pens and fonts are set only when they change: most operations of a page share them.
    enum class PenKind { None, Line, Text };
    PenKind penKind = PenKind::None;
    std::uint32_t penColor = 0;
    double penWidth = 0;
    const QFont* font = nullptr;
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
            ReportDrawPicture(painter, op);
            // A picture draws with pens and fonts of its own.
            penKind = PenKind::None;
            font = nullptr;
            break;
        case ReportDrawOp::Kind::Text:
        case ReportDrawOp::Kind::PageNumber:
        case ReportDrawOp::Kind::PageCount: {
            if (op.text.empty()) break;  // an empty cell's box has nothing to draw
            const QFont& wanted = ReportQFont(op.font);
            if (font != &wanted) {
                painter.setFont(wanted);
                font = &wanted;
            }
            if (penKind != PenKind::Text || penColor != op.color) {
                painter.setPen(ReportPageColor(op.color));
                penKind = PenKind::Text, penColor = op.color;
            }
            int flags = Qt::AlignTop;
            flags |= op.alignment == 1 ? Qt::AlignRight : op.alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
            const QRectF box(op.x1 + op.padLeft, op.y1 + op.padTop, op.x2 - op.x1 - op.padLeft - op.padRight,
                             op.y2 - op.y1 - op.padTop);
            painter.drawText(box, flags, ToQString(op.text));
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
