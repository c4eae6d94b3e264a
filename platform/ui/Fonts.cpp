#include "platform/ui/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QWidget>

namespace platform {

namespace {

// In order of preference: the family the pages were laid out for (an alias to a metric-compatible face on
// most systems), then the faces the installer of the program's dependencies puts on every machine.
const char* const kFixedPitchFamilies[] = {"Courier New", "Liberation Mono", "DejaVu Sans Mono", "Noto Mono",
                                           "FreeMono"};

QFont FixedPitchCandidate(const QString& family, double pointSize) {
    QFont font(family);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    if (pointSize > 0) font.setPointSizeF(pointSize);
    return font;
}

} // namespace

QFont FixedPitchFont(double pointSize) {
    for (const char* family : kFixedPitchFamilies) {
        QFont font = FixedPitchCandidate(QString::fromLatin1(family), pointSize);
        if (QFontInfo(font).fixedPitch()) return font;
    }
    QFont system = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (pointSize > 0) system.setPointSizeF(pointSize);
    if (QFontInfo(system).fixedPitch()) return system;
    for (const QString& family : QFontDatabase::families()) {
        if (!QFontDatabase::isFixedPitch(family)) continue;
        QFont font = FixedPitchCandidate(family, pointSize);
        if (QFontInfo(font).fixedPitch()) return font;
    }
    return FixedPitchCandidate(QString::fromLatin1(kFixedPitchFamilies[0]), pointSize);
}

void UseFixedPitchFont(QWidget& widget) { widget.setFont(FixedPitchFont(widget.font().pointSizeF())); }

} // namespace platform
