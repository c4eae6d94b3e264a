#pragma once
// Switches of one simulated device that a test sets to steer its behaviour beyond the protocol.

#include <map>

namespace devsim {

// The parts of a dump that a miscount applies to.
namespace segment {
inline constexpr unsigned Settings = 1;
inline constexpr unsigned Labels = 2;
inline constexpr unsigned Presets = 4;
inline constexpr unsigned Macros = 8;
inline constexpr unsigned Standard = 16;  // the count of "DUMP*"
} // namespace segment

struct DeviceOptions {
    // "ERROR#004" (the line device's form) or "ERROR#4".
    bool ErrorThreeDigits = true;
    // Acknowledge lines of unknown words by repeating them, as a plain line device does, instead of error 2.
    bool EchoUnknownWords = false;
    // Settings lines of dumps in the all-channel forms and matrix columns instead of one line per setting.
    bool DumpAllForms = false;
    // The segments (bits of devsim::segment) that announce one line more than they send.
    unsigned Miscount = 0;
    // Macro number -> the error its listing is answered with ("MACROL" on a macro the device cannot list).
    std::map<int, int> MacroErrors;
};

} // namespace devsim
