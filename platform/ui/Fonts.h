#pragma once
// Fonts by role. A window or control that needs another font than the one it inherits says what it wants
// (smaller, bold, a title at 12 points) and keeps everything else of its own font, so that the rest still
// follows the window it sits in. Measurements are in the widget's own font and in pixels, as it paints.

#include <memory>
#include <string>

class QFont;
class QWidget;

namespace platform {

class MeasuredFace;

// The one fixed-pitch font of the program, for texts that must line up character by character (the front
// panel's lines, the design summary). It is a family the font configuration resolves to a fixed-pitch face,
// checked on the face actually chosen: a style hint alone is not enough, since some platforms' "monospace"
// resolves to a proportional face. pointSize 0 keeps the toolkit's default size.
QFont FixedPitchFont(double pointSize = 0);

// Gives the widget the fixed-pitch font at the widget's own size.
void UseFixedPitchFont(QWidget& widget);

// The widget's own font at another size: in points (fractions kept) or, for captions laid out to the
// pixel, in pixels.
void UsePointSize(QWidget& widget, double points);
void UsePixelSize(QWidget& widget, int pixels);

// The widget's own font, or where the text is wider than `pixels` in it, the first of its fitting faces
// (FitFont.h: the narrow face, then a pixel smaller, never below the smallest type) in which it is not;
// the smallest when none holds it.
void UseFaceToFit(QWidget& widget, const std::string& text, int pixels);
// The widget's own font in bold, at its own size or at another in points.
void UseBold(QWidget& widget);
void UseBoldAt(QWidget& widget, double points);

// A named family at the widget's own size; the family's other attributes are its defaults.
void UseFamily(QWidget& widget, const std::string& family);

// Drops the widget's own font: it shows in the font of the window it sits in, or the program's ordinary
// font while it has none.
void UseInheritedFont(QWidget& widget);

// The size of the widget's font, in points.
double PointSize(const QWidget& widget);

// How wide the text is in the widget's font, and how high a line of it is, in pixels.
int TextPixels(const QWidget& widget, const std::string& text);
int LinePixels(const QWidget& widget);

// TextPixels for a control that measures the same few texts again and again (a knob's ends at every value it
// shows): each text measured once while the widget's font stays.
class TextWidths {
public:
    TextWidths();
    ~TextWidths();
    TextWidths(const TextWidths&) = delete;
    TextWidths& operator=(const TextWidths&) = delete;
    int Pixels(const QWidget& widget, const std::string& text);

private:
    std::unique_ptr<MeasuredFace> mFace;
};

// How high the text is in the widget's font when it wraps between words at the given width, in pixels.
int WrappedTextPixels(const QWidget& widget, const std::string& text, int widthPixels);

} // namespace platform
