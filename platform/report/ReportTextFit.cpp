#include "platform/report/ReportTextFit.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <QFontMetricsF>
#include <QStringList>

#include "platform/report/ReportDrawCache.h"
#include "platform/system/QtText.h"

namespace platform {

namespace {

// A cell's margins: a thirty-second of an inch at most beside the text, less in the narrow matrix columns,
// and above and below as much as centres a line of its font in the box, up to a thirty-second too.
constexpr double kCellMarginMax = 45, kCellMarginMin = 20, kCellMarginShare = 1.0 / 14;
constexpr double kCellMarginTop = 45;
// Type steps down by quarter points: to five points to fit its box, to four to keep a word whole, to five
// again for a word that must break.
constexpr double kFitStep = 0.25, kFitSmallest = 5, kWordSmallest = 4;
// Measured and drawn widths differ by rounding; a line is kept this much inside its room.
constexpr double kFitSlack = 1;

struct ReportWrapped {
    QStringList lines;
    bool wordsFit = true;  // every line fits the width: no word is wider than it
};

// Greedy wrapping between words, each line of the text on its own. Blanks stay as they are, a leading one
// included (the layouts' captions " Gain", " Mute" keep theirs).
ReportWrapped ReportWrap(const QFontMetricsF& metrics, double width, const QString& text) {
    ReportWrapped out;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        QString current;
        bool started = false;
        for (const QString& word : words) {
            if (!started) {
                current = word;
                started = true;
            } else {
                QString longer = current + QLatin1Char(' ') + word;
                if (metrics.horizontalAdvance(longer) <= width || current.isEmpty()) {
                    current = std::move(longer);
                } else {
                    out.lines.push_back(current);
                    current = word;
                }
            }
        }
        out.lines.push_back(current);
    }
    // A line is only longer than the width when it is one word that is.
    for (const QString& line : out.lines)
        if (metrics.horizontalAdvance(line) > width) out.wordsFit = false;
    return out;
}

// The last resort for a word no size holds: it breaks where the box ends.
QString ReportBreakWords(const QFontMetricsF& metrics, double width, const QString& text) {
    QStringList lines;
    for (const QString& line : ReportWrap(metrics, width, text).lines) {
        QString rest = line;
        while (rest.size() > 1 && metrics.horizontalAdvance(rest) > width) {
            qsizetype n = rest.size() - 1;
            while (n > 1 && metrics.horizontalAdvance(rest.left(n)) > width) --n;
            lines.push_back(rest.left(n));
            rest = rest.mid(n);
        }
        lines.push_back(rest);
    }
    return lines.join(QLatin1Char('\n'));
}

double ReportLinesHeight(const QFontMetricsF& metrics, qsizetype lines) {
    return static_cast<double>(lines) * metrics.lineSpacing() - metrics.leading();
}

ReportFont ReportFontAt(const ReportFont& font, double size) {
    ReportFont f = font;
    f.Size = size;
    return f;
}

ReportTextFit ReportFitNow(const ReportFont& font, int boxWidth, int boxHeight, bool cell, int alignment,
                           const std::string& text) {
    ReportTextFit fit;
    fit.Text = text;
    fit.Size = font.Size;
    const QFontMetricsF& nominal = ReportMainDrawCache().Metrics(font);
    if (cell) {
        const double margin = std::clamp(boxWidth * kCellMarginShare, kCellMarginMin, kCellMarginMax);
        fit.PadLeft = fit.PadRight = margin;
        // A caption's own leading blank stands for part of the margin.
        if (alignment == 0 && !text.empty() && text[0] == ' ')
            fit.PadLeft = std::max(0.0, margin - nominal.horizontalAdvance(QLatin1Char(' ')));
        fit.PadY = std::clamp((boxHeight - (nominal.ascent() + nominal.descent())) / 2, 0.0, kCellMarginTop);
    }
    if (text.empty()) return fit;

    const QString qtext = ToQString(text);
    const double width = std::max(1.0, boxWidth - fit.PadLeft - fit.PadRight - kFitSlack);
    const double room = boxHeight - 2 * fit.PadY;
    const qsizetype ownLines = qtext.count(QLatin1Char('\n')) + 1;
    // The lines the box holds at a size: at least one, whatever its height.
    auto held = [&](const QFontMetricsF& metrics) {
        return std::max<qsizetype>(
            1, static_cast<qsizetype>(std::floor((room + metrics.leading()) / metrics.lineSpacing() + 1e-9)));
    };
    auto accept = [&](const QFontMetricsF& metrics, double size, const QStringList& lines) {
        fit.Text = FromQString(lines.join(QLatin1Char('\n')));
        fit.Size = size;
        fit.Height = ReportLinesHeight(metrics, lines.size());
        fit.Drop = std::max(0.0, (ReportLinesHeight(nominal, 1) - fit.Height) / 2);
    };

    // The largest size at which it fits the box: on the lines the box holds, or on its own lines where it
    // has more (a macro's commands, which the box grows to show).
    for (double size = font.Size; size > std::min(font.Size, kFitSmallest) - 1e-9; size -= kFitStep) {
        const QFontMetricsF& metrics = ReportMainDrawCache().Metrics(ReportFontAt(font, size));
        const ReportWrapped wrapped = ReportWrap(metrics, width, qtext);
        if (!wrapped.wordsFit) continue;
        if (wrapped.lines.size() <= std::max(held(metrics), ownLines)) {
            accept(metrics, size, wrapped.lines);
            return fit;
        }
    }
    // Too long for the box at any size: the largest size that keeps every word whole, on as many lines as
    // it takes (the box grows where it may).
    for (double size = font.Size; size > std::min(font.Size, kWordSmallest) - 1e-9; size -= kFitStep) {
        const QFontMetricsF& metrics = ReportMainDrawCache().Metrics(ReportFontAt(font, size));
        const ReportWrapped wrapped = ReportWrap(metrics, width, qtext);
        if (wrapped.wordsFit) {
            accept(metrics, size, wrapped.lines);
            return fit;
        }
    }
    // A word no size holds (a name of random letters): broken where the box ends, at the largest size whose
    // lines the box holds, or else at the smallest it takes to fit.
    double size = font.Size;
    for (; size > std::min(font.Size, kFitSmallest) + 1e-9; size -= kFitStep) {
        const QFontMetricsF& metrics = ReportMainDrawCache().Metrics(ReportFontAt(font, size));
        const QStringList lines = ReportBreakWords(metrics, width, qtext).split(QLatin1Char('\n'));
        if (lines.size() <= std::max(held(metrics), ownLines)) break;
    }
    const QFontMetricsF& metrics = ReportMainDrawCache().Metrics(ReportFontAt(font, size));
    accept(metrics, size, ReportBreakWords(metrics, width, qtext).split(QLatin1Char('\n')));
    return fit;
}

} // namespace

const ReportTextFit& FitReportText(const ReportFont& font, int width, int height, bool cell, int alignment,
                                   const std::string& text) {
    static std::unordered_map<std::string, ReportTextFit> fits;
    if (fits.size() > 200000) fits.clear();  // a bound, far above what a project's report holds
    std::string key = font.Name;
    key += '\x1f';
    key += std::to_string(static_cast<int>(font.Size * 20 + 0.5));
    key += font.Bold ? 'b' : '-';
    key += font.Underline ? 'u' : '-';
    key += cell ? 'c' : '-';
    key += static_cast<char>('0' + alignment);
    key += '\x1f';
    key += std::to_string(width);
    key += 'x';
    key += std::to_string(height);
    key += '\x1f';
    key += text;
    auto it = fits.find(key);
    if (it == fits.end())
        it = fits.emplace(std::move(key), ReportFitNow(font, width, height, cell, alignment, text)).first;
    return it->second;
}

} // namespace platform
