#include "platform/ui/Fonts.h"

#include "platform/system/QtText.h"
#include "platform/ui/FitFont.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QRect>
#include <QString>
#include <QWidget>

#include "platform/ui/FitFont.h"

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

// The widget's own font with the one change its role asks; what the change leaves alone still follows the
// window the widget sits in.
template <class Change>
void ChangeFont(QWidget& widget, Change change) {
    QFont font = widget.font();
    change(font);
    widget.setFont(font);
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

void UsePointSize(QWidget& widget, double points) {
    ChangeFont(widget, [points](QFont& font) { font.setPointSizeF(points); });
}

void UsePixelSize(QWidget& widget, int pixels) {
    ChangeFont(widget, [pixels](QFont& font) { font.setPixelSize(pixels); });
}

void UseFaceToFit(QWidget& widget, const std::string& text, int pixels) {
    widget.setFont(NarrowedToFit(widget.font(), {ToQString(text)}, pixels));
}

void UseBold(QWidget& widget) {
    ChangeFont(widget, [](QFont& font) { font.setBold(true); });
}

void UseBoldAt(QWidget& widget, double points) {
    ChangeFont(widget, [points](QFont& font) {
        font.setBold(true);
        font.setPointSizeF(points);
    });
}

void UseFamily(QWidget& widget, const std::string& family) {
    QFont font(QString::fromStdString(family));
    font.setPointSizeF(widget.font().pointSizeF());
    widget.setFont(font);
}

void UseInheritedFont(QWidget& widget) { widget.setFont(QFont()); }

double PointSize(const QWidget& widget) { return widget.font().pointSizeF(); }

int TextPixels(const QWidget& widget, const std::string& text) {
    return widget.fontMetrics().horizontalAdvance(QString::fromStdString(text));
}

int LinePixels(const QWidget& widget) { return widget.fontMetrics().height(); }

TextWidths::TextWidths() = default;
TextWidths::~TextWidths() = default;

int TextWidths::Pixels(const QWidget& widget, const std::string& text) {
    if (!mFace || mFace->Font() != widget.font()) mFace = std::make_unique<MeasuredFace>(widget.font());
    return mFace->Advance(QString::fromStdString(text));
}

int WrappedTextPixels(const QWidget& widget, const std::string& text, int widthPixels) {
    // The room's height only starts the layout: the rectangle measured is as high as the text needs.
    constexpr int kTallEnough = 1000;
    return widget.fontMetrics()
        .boundingRect(QRect(0, 0, widthPixels, kTallEnough), Qt::TextWordWrap, QString::fromStdString(text))
        .height();
}

} // namespace platform
