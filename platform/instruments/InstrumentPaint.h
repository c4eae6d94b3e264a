#pragma once
// Drawing shared by the instruments: lamps with a lit glow, bevels, metal caps. Everything is antialiased and
// scales with the widget; sizes are in pixels of the widget.

#include <QColor>
#include <QRectF>

class QPainter;

namespace platform {

enum class Bevel { None, Lowered, Raised };

// The unlit colour that goes with a lit colour: the same hue, dark.
QColor DimColor(const QColor& lit);

// A rectangular lamp: a recessed frame, the lens lit with a soft hot centre or dark with a faint tint.
void PaintLamp(QPainter& p, const QRectF& r, const QColor& lit, const QColor& unlit, bool on, Bevel bevel,
               bool reflection = true);

// A one-pixel bevel around r: light above and left, dark below and right (raised), or the reverse.
void PaintBevel(QPainter& p, const QRectF& r, Bevel bevel);

// A brushed-metal cap (fader knob, switch lever).
void PaintMetalCap(QPainter& p, const QRectF& r, bool enabled);

// A dark recessed slot (fader and switch tracks).
void PaintSlot(QPainter& p, const QRectF& r);

// A thin focus frame in the style of the panel.
void PaintFocusFrame(QPainter& p, const QRectF& r);

} // namespace platform
