/*
 * Draws the text and picture ops of a page, looking up what was made before and making only what
 * is new. DrawText asks Entry for the font's record and then Shaped for the glyphs of each line,
 * which are kept inside that record, so the same words in two fonts are shaped twice. DrawPicture
 * keeps renderers and images by file path, apart from the fonts. Nothing here takes a lock, so one
 * cache must not be used by two threads at once.
 */
#include "platform/report/ReportDrawCache.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextLayout>

#include "platform/report/ReportPage.h"
#include "platform/runtime/Strings.h"
#include "platform/system/QtText.h"

namespace platform {

namespace {

// The size is rounded to a whole twip, so 8.25 points become 165 units. Qt refuses a pixel size of
// zero or less, hence the floor of 1.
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

// A line of text shaped once: its glyphs from the line's top left, and its width with any trailing blanks.
struct ReportShapedLine {
    QList<QGlyphRun> runs;
    double width = 0;
};

// A report shows a few thousand different texts; a cache that holds far more than that is dropped and
// starts again rather than grow without end.
constexpr std::size_t kShapedLinesMax = 50000;

} // namespace

struct ReportDrawCache::Store {
    struct FontEntry {
        std::string name;
        int size20;  // twentieths of a point
        bool bold, underline;
        QFont font;
        QFontMetricsF metrics;
        std::unordered_map<QString, ReportShapedLine> lines;
    };
    std::vector<std::unique_ptr<FontEntry>> fonts;  // entries stay where they are as others are added
    FontEntry* last = nullptr;                       // most ops of a page share the font of the one before
    std::map<std::string, std::unique_ptr<QSvgRenderer>> svgs;
    std::map<std::string, QImage> images;

    // Sizes are compared after rounding to twentieths, so 8.25 and 8.26 points both give 165 and
    // share a record. Records are never removed, so the references that Font and Metrics hand out
    // last as long as the cache.
    FontEntry& Entry(const ReportFont& font) {
        const int size20 = static_cast<int>(font.Size * 20 + 0.5);
        auto same = [&](const FontEntry& e) {
            return e.size20 == size20 && e.bold == font.Bold && e.underline == font.Underline &&
                   vb::EqualsText(e.name, font.Name);
        };
        if (last && same(*last)) return *last;
        for (const auto& e : fonts)
            if (same(*e)) return *(last = e.get());
        QFont made = ReportMakeQFont(font);
        fonts.push_back(std::unique_ptr<FontEntry>(
            new FontEntry{font.Name, size20, font.Bold, font.Underline, made, QFontMetricsF(made), {}}));
        return *(last = fonts.back().get());
    }

    const ReportShapedLine& Shaped(FontEntry& entry, const QString& text) {
        auto it = entry.lines.find(text);
        if (it != entry.lines.end()) return it->second;
        if (entry.lines.size() >= kShapedLinesMax) entry.lines.clear();
        // No width is set on the line, so with wrapping off it takes in the whole text when
        // endLayout runs; glyphs and width are read only after that.
        QTextLayout layout(text, entry.font);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (line.isValid()) line.setPosition(QPointF(0, 0));
        layout.endLayout();
        ReportShapedLine shaped;
        if (line.isValid()) {
            shaped.runs = line.glyphRuns();
            shaped.width = line.horizontalAdvance();
        }
        return entry.lines.emplace(text, std::move(shaped)).first->second;
    }
};

ReportDrawCache::ReportDrawCache() : mStore(std::make_unique<Store>()) {}

ReportDrawCache::~ReportDrawCache() = default;

const QFont& ReportDrawCache::Font(const ReportFont& font) { return mStore->Entry(font).font; }

const QFontMetricsF& ReportDrawCache::Metrics(const ReportFont& font) { return mStore->Entry(font).metrics; }

void ReportDrawCache::DrawText(QPainter& painter, const ReportDrawOp& op) {
    Store::FontEntry& entry = mStore->Entry(op.font);
    const QRectF box(op.x1 + op.padLeft, op.y1 + op.padTop, op.x2 - op.x1 - op.padLeft - op.padRight,
                     op.y2 - op.y1 - op.padTop);
    const QString text = ToQString(op.text);
    std::vector<const ReportShapedLine*> lines;
    double widest = 0;
    // Empty parts are kept, so a text with two line breaks in a row makes a blank line that still
    // takes up its height.
    for (QStringView part : QStringView(text).split(QLatin1Char('\n'))) {
        lines.push_back(&mStore->Shaped(entry, part.toString()));
        widest = std::max(widest, lines.back()->width);
    }
    const double spacing = entry.metrics.lineSpacing();
    // Leading counts only between lines: three lines at a spacing of 200 with a leading of 10 need
    // 590, not 600.
    const double height = static_cast<double>(lines.size()) * spacing - entry.metrics.leading();
    const bool cut = widest > box.width() || height > box.height();
    if (cut) {
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
    }
    double y = box.top();
    for (const ReportShapedLine* line : lines) {
        // Room turns negative when a line is wider than the box: 1000 in 900 gives -100, so
        // right-aligned text loses its beginning and centred text loses 50 at each end.
        const double room = box.width() - line->width;
        const double x = box.left() + (op.alignment == 1 ? room : op.alignment == 2 ? room / 2 : 0);
        for (const QGlyphRun& run : line->runs) painter.drawGlyphRun(QPointF(x, y), run);
        y += spacing;
    }
    if (cut) painter.restore();
}

void ReportDrawCache::DrawPicture(QPainter& painter, const ReportDrawOp& op) {
    const QRectF box(op.x1, op.y1, op.x2 - op.x1, op.y2 - op.y1);
    const QString file = QString::fromStdString(op.text);
    if (file.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        // The first lookup of a path inserts a null pointer, filled just below. A file that fails
        // to load keeps its invalid renderer, so later pages don't read it again.
        auto& svg = mStore->svgs[op.text];
        if (!svg) {
            svg = std::make_unique<QSvgRenderer>(file);
            svg->setAspectRatioMode(Qt::KeepAspectRatio);
        }
        if (svg->isValid()) svg->render(&painter, box);
    } else {
        auto it = mStore->images.find(op.text);
        if (it == mStore->images.end()) it = mStore->images.emplace(op.text, QImage(file)).first;
        // The image is stretched to the box whatever its proportions, while an SVG keeps its own.
        if (!it->second.isNull()) painter.drawImage(box, it->second);
    }
}

namespace {
ReportDrawCache* gReportMainDrawCache = nullptr;
} // namespace

ReportDrawCache& ReportMainDrawCache() {
    if (!gReportMainDrawCache) {
        gReportMainDrawCache = new ReportDrawCache;
        // Runs as the application object is destroyed. Clearing the pointer lets a later call make
        // a new cache instead of using the deleted one.
        qAddPostRoutine([] {
            delete gReportMainDrawCache;
            gReportMainDrawCache = nullptr;
        });
    }
    return *gReportMainDrawCache;
}

} // namespace platform
