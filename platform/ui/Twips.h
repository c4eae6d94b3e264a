#pragma once
// Layout arithmetic stays in twips (1440 per inch) until it reaches a widget: 15 twips per pixel at 96 dpi.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <cmath>

namespace platform {

constexpr int kTwipsPerPixel = 15;

// Twips to pixels, rounded to the nearest pixel (halves away from zero).
inline int TwipsToPixels(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }
inline double PixelsToTwips(int pixels) { return static_cast<double>(pixels) * kTwipsPerPixel; }

inline QRect TwipsRect(double left, double top, double width, double height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}
inline QSize TwipsSize(double width, double height) { return QSize(TwipsToPixels(width), TwipsToPixels(height)); }
inline QPoint TwipsPoint(double x, double y) { return QPoint(TwipsToPixels(x), TwipsToPixels(y)); }

} // namespace platform
