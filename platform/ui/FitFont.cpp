#include "platform/ui/FitFont.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QWidget>
#include <algorithm>

namespace platform {

QFont NarrowedToFit(const QFont& design, const QStringList& texts, int room) {
    const auto fits = [&](const QFont& font) {
        const QFontMetrics metrics(font);
        return std::all_of(texts.begin(), texts.end(),
                           [&](const QString& text) { return metrics.horizontalAdvance(text) <= room; });
    };
    if (fits(design)) return design;
    QFont font = design;
    font.setFamily("Arial Narrow");
    for (int pixels = QFontInfo(design).pixelSize(); pixels >= 7; --pixels) {
        font.setPixelSize(pixels);
        if (fits(font)) break;
    }
    return font;
}

void UseNarrowedToFit(QWidget& widget, const QWidget& design, const QStringList& texts, int room) {
    const QFont font = NarrowedToFit(design.font(), texts, room);
    if (font != widget.font()) widget.setFont(font);
}

} // namespace platform
