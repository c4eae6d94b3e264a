#pragma once
// Small pieces the custom controls share: skipping a failed load or save step, comma lists, the highlighted
// background, and the rounding rules the controls' arithmetic uses.

#include <cmath>
#include <string>
#include <vector>

#include "platform/runtime/VBError.h"
#include "platform/ui/Colors.h"

namespace controls {

// The colours the controls start with: the lamp's cyan and the highlight's light red.
constexpr platform::OleColor kDefaultLampColor = 0xFFFF00;
constexpr platform::OleColor kDefaultHighlightColor = 0x8080FF;

// Runs one step of loading or saving; a step that fails is skipped and the next one follows.
template <typename Step>
void IgnoringErrors(Step&& step) {
    try {
        step();
    } catch (const vb::VBError&) {
    }
}

// Cuts a comma list. A comma as the first character is no separator (it stays in the first item), a comma at
// the end gives a last, empty item, and an empty text gives no items. With trim, blanks around items go.
std::vector<std::string> SplitCommaList(const std::string& text, bool trim);

// A number with at least one integer digit and exactly `decimals` decimals ("0", "23.5", "-0.25").
std::string FormatFixed(double value, int decimals);

// Nearest whole number, halves to the even neighbour (the run time's conversion to an integer).
inline double RoundHalfEven(double x) { return std::nearbyint(x); }
// Nearest whole number, halves up (Int(x + 0.5)).
inline double RoundHalfUp(double x) { return std::floor(x + 0.5); }

// The background of a control that can be highlighted: the highlight colour while Highlight is on,
// else the back colour.
struct Highlighting {
    bool Highlight = false;
    platform::OleColor HighlightColor = kDefaultHighlightColor;
    platform::OleColor BackColor = platform::vbButtonFace;

    platform::OleColor Active() const { return Highlight ? HighlightColor : BackColor; }
};

} // namespace controls
