/*
 * Converts between stored colour numbers and Qt colours. The top bit decides the way: set, the low
 * byte picks a role of the application palette; clear, the three low bytes are red, green and
 * blue.
 */
#include "platform/ui/Colors.h"

#include <QApplication>
#include <QPalette>

namespace platform {

namespace {

// Reads the palette at each call, so a changed palette shows at the next conversion. The desktop
// has a fixed colour, and an index above 0x18 falls back to the window colour.
QColor SystemQColor(unsigned index) {
    const QPalette pal = QApplication::palette();
    switch (index) {
    case 0x00: return pal.color(QPalette::Button);           // scroll bars
    case 0x01: return QColor(0, 128, 128);                    // desktop
    case 0x02: return pal.color(QPalette::Highlight);        // active title bar
    case 0x03: return pal.color(QPalette::Mid);              // inactive title bar
    case 0x04: return pal.color(QPalette::Window);           // menu bar
    case 0x05: return pal.color(QPalette::Base);             // window background
    case 0x06: return pal.color(QPalette::Shadow);           // window frame
    case 0x07: return pal.color(QPalette::WindowText);       // menu text
    case 0x08: return pal.color(QPalette::Text);             // window text
    case 0x09: return pal.color(QPalette::HighlightedText);  // title bar text
    case 0x0A: return pal.color(QPalette::Button);           // active border
    case 0x0B: return pal.color(QPalette::Button);           // inactive border
    case 0x0C: return pal.color(QPalette::Dark);             // application workspace
    case 0x0D: return pal.color(QPalette::Highlight);
    case 0x0E: return pal.color(QPalette::HighlightedText);
    case 0x0F: return pal.color(QPalette::Button);           // button face
    case 0x10: return pal.color(QPalette::Dark);             // button shadow
    // The disabled group gives the dimmed shade; the plain role would look like ordinary text.
    case 0x11: return pal.color(QPalette::Disabled, QPalette::Text);
    case 0x12: return pal.color(QPalette::ButtonText);
    case 0x13: return pal.color(QPalette::Disabled, QPalette::WindowText);
    case 0x14: return pal.color(QPalette::Light);             // 3-D highlight
    case 0x15: return pal.color(QPalette::Shadow);            // 3-D dark shadow
    case 0x16: return pal.color(QPalette::Midlight);          // 3-D light
    case 0x17: return pal.color(QPalette::ToolTipText);
    case 0x18: return pal.color(QPalette::ToolTipBase);
    default: return pal.color(QPalette::Window);
    }
}

} // namespace

// 0x00FFFF gives red 255, green 255, blue 0, which is yellow; 0x8000000F gives index 0x0F, the
// button colour. For a system colour the bits between the top one and the low byte are ignored.
QColor ToQColor(OleColor color) {
    if (color & 0x80000000u) return SystemQColor(color & 0xFFu);
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

// Gives a plain colour number, so a system colour converted there and back becomes the fixed shade
// it had at that moment.
OleColor FromQColor(const QColor& color) { return RGB(color.red(), color.green(), color.blue()); }

} // namespace platform
