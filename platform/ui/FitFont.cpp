/*
 * Fits text into limited space by trying narrower and smaller faces, by wrapping between words and
 * by cutting with an ellipsis. Sizes are compared in pixels at 96 to the inch and do not step
 * below kSmallestTypePixels. MeasuredFace remembers its measurements, so wrapping the same texts
 * again with one face saves work.
 */
#include "platform/ui/FitFont.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <algorithm>

namespace platform {

double TypePixels(const QFont& font) {
    if (font.pixelSize() > 0) return font.pixelSize();
    // A font set in points reports no pixel size: 9 points become 12 pixels.
    if (font.pointSizeF() > 0) return font.pointSizeF() * 96.0 / 72.0;
    return QFontInfo(font).pixelSize();
}

void SetReadablePixelSize(QFont& font, double pixels) {
    // Set in points because Qt's pixel size takes whole numbers only; 12 pixels become 9 points.
    font.setPointSizeF(std::max(pixels, kSmallestTypePixels) * 72.0 / 96.0);
}

std::vector<double> ReadableSizesFrom(double pixels) {
    std::vector<double> sizes;
    // Steps down one pixel at a time and ends with exactly the smallest size; the 0.01 keeps
    // rounding from adding that size twice. A start at or below the smallest yields just that one.
    for (double size = pixels; size > kSmallestTypePixels + 0.01; size -= 1) sizes.push_back(size);
    sizes.push_back(kSmallestTypePixels);
    return sizes;
}

std::vector<QFont> FittingFaces(const QFont& design) {
    // The design face comes first, untouched, so text that fits keeps its look; the narrow family
    // then starts again from the design's size.
    std::vector<QFont> faces{design};
    QFont narrow = design;
    narrow.setFamily("Arial Narrow");
    for (double pixels : ReadableSizesFrom(TypePixels(design))) {
        SetReadablePixelSize(narrow, pixels);
        faces.push_back(narrow);
    }
    return faces;
}

QFont NarrowedToFit(const QFont& design, const QStringList& texts, int room) {
    const std::vector<QFont> faces = FittingFaces(design);
    for (const QFont& font : faces) {
        const QFontMetrics metrics(font);
        if (std::all_of(texts.begin(), texts.end(),
                        [&](const QString& text) { return metrics.horizontalAdvance(text) <= room; }))
            return font;
    }
    // Nothing fitted, so the caller gets the narrowest choice and the texts may still exceed the
    // room.
    return faces.back();
}

MeasuredFace::MeasuredFace(const QFont& font) : mFont(font), mMetrics(font) {}

int MeasuredFace::Advance(const QString& text) const {
    const auto known = mAdvances.constFind(text);
    if (known != mAdvances.constEnd()) return *known;
    return *mAdvances.insert(text, mMetrics.horizontalAdvance(text));
}

QString MeasuredFace::Elided(const QString& text, int width) const {
    // The width is part of the key, since one text is cut differently for each width.
    const std::pair<QString, int> key(text, width);
    const auto known = mElided.constFind(key);
    if (known != mElided.constEnd()) return *known;
    return *mElided.insert(key, mMetrics.elidedText(text, Qt::ElideRight, width));
}

WrappedText WrapBetweenWords(const QFont& font, const QString& text, int width, int maxLines) {
    return WrapBetweenWords(MeasuredFace(font), text, width, maxLines);
}

WrappedText WrapBetweenWords(const MeasuredFace& face, const QString& text, int width, int maxLines) {
    const QStringList words = text.simplified().split(' ', Qt::SkipEmptyParts);
    // The lines as runs of words, each as many as fit; a word wider than a line has one of its own.
    std::vector<std::pair<int, int>> runs;
    // Runs hold a first word and a count. If two words fit a line, "one two three" gives (0,2) and
    // (2,1).
    for (int next = 0; next < words.size(); ++next) {
        if (!runs.empty() && face.Advance(words[runs.back().first]) <= width &&
            face.Advance(words.mid(runs.back().first, runs.back().second + 1).join(' ')) <= width) {
            ++runs.back().second;
            continue;
        }
        runs.emplace_back(next, 1);
    }
    WrappedText wrapped;
    // At least one line is allowed, but text without words gives none. With maxLines 1 the
    // example's single line takes all three words and is cut, which clears Whole.
    const int shown = std::min(static_cast<int>(runs.size()), std::max(1, maxLines));
    for (int i = 0; i < shown; ++i) {
        // The last line shown takes what is left.
        const int count = i + 1 == shown ? static_cast<int>(words.size()) - runs[i].first : runs[i].second;
        const QString line = words.mid(runs[i].first, count).join(' ');
        const QString cut = face.Elided(line, width);
        if (cut != line) wrapped.Whole = false;
        wrapped.Lines << cut;
    }
    return wrapped;
}

int LinesInHeight(const QFont& font, int height) { return LinesInHeight(QFontMetrics(font), height); }

int LinesInHeight(const QFontMetrics& metrics, int height) {
    // The first line needs the font's height, each further one the line spacing: height 50, font
    // 16 and spacing 20 give 1 + 34 / 20 = 2.
    return std::max(1, 1 + (height - metrics.height()) / std::max(1, metrics.lineSpacing()));
}

} // namespace platform
