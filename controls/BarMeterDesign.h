#pragma once
// The design both bar meters share: their LED bars and their value boxes.

namespace platform {
class iLedBarX;
class TextBox;
}

namespace controls {

// Black bar, rectangular segments shown when dark, no border, range 0 to 25, green to 9, yellow to 19,
// red above, segments of 5 with gaps and margins of 2.
void SetUpMeterBar(platform::iLedBarX& bar, bool growsUp);
// Read-only, centred, white on black, empty.
void SetUpValueBox(platform::TextBox& box);

} // namespace controls
