#pragma once
// What a lamp shows, read from its painting rather than from its Value: the middle of a lamp button's strip
// and of a status lamp, and whether that is lit in the lamp's colour. A lamp whose colour was never set
// lights black while its Value says it is on.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QWidget>

#include "controls/ControlSupport.h"
#include "controls/KIRVButton.h"
#include "controls/KIRVLED.h"
#include "platform/instruments/iLedRectangleX.h"
#include "platform/instruments/iSwitchLedX.h"
#include "platform/ui/Colors.h"

namespace mwtest {

// The strip runs along the button's bottom edge, a few pixels above it.
inline QColor PaintedStrip(KIRVButton& button) {
    const QImage image = button.cmdButton()->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() - 7);
}

inline QColor PaintedLamp(KIRVLED& led) {
    const QImage image = led.LED()->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Bright and of the colour's hue: lit as the lamp's colour, not black and not dimmed.
inline ::testing::AssertionResult LitIn(const QColor& painted,
                                        platform::OleColor colour = controls::kDefaultLampColor) {
    const QColor lit = platform::ToQColor(colour);
    const int hueDistance = std::abs(painted.hsvHue() - lit.hsvHue()) % 360;
    if (painted.value() > 150 && std::min(hueDistance, 360 - hueDistance) <= 20)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "painted " << painted.name().toStdString() << ", lit would be "
                                         << lit.name().toStdString();
}

inline ::testing::AssertionResult Dark(const QColor& painted) {
    if (painted.value() < 150) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "painted " << painted.name().toStdString() << ", which is lit";
}

} // namespace mwtest
