#pragma once
// The attribute keys and fader ranges of the grid's cells as the crosspoint dialog edits them.

#include <cctype>
#include <cstdint>
#include <string>

namespace dq57xxcrosspoint {

enum Kind : std::int32_t {
    Crosspoint = 1,
    AutomixerAssign = 2,
    InputGain = 16,
    OutputGain = 32,
    AECAssign = 64,
    InputFader = 1024,
    ReferenceGain = 2048
};

inline bool StartsWithDigit(const std::string& name) {
    return !name.empty() && std::isdigit(static_cast<unsigned char>(name[0]));
}
// A crosspoint from a microphone input, which gates.
inline bool Gateable(std::int32_t kind, const std::string& name) {
    return kind == Crosspoint && StartsWithDigit(name);
}

inline std::string FaderKey(std::int32_t kind, const std::string& name) {
    switch (kind) {
    case Crosspoint: return "Matrix" + name + "Gain";
    case InputGain: return name == "SignalGenerator" ? "SignalGeneratorGain" : "Input" + name + "Gain";
    case OutputGain: return "Output" + name + "Gain";
    case InputFader: return "Input" + name + "Fader";
    case ReferenceGain: return name.empty() ? std::string() : "Reference" + name.substr(name.size() - 1) + "Gain";
    default: return {};
    }
}

// Empty for the kinds without a mute.
inline std::string MuteKey(std::int32_t kind, const std::string& name) {
    switch (kind) {
    case Crosspoint: return "Matrix" + name + "Mute";
    case InputGain: return name == "SignalGenerator" ? "SignalGeneratorMute" : "Input" + name + "Mute";
    case OutputGain: return "Output" + name + "Mute";
    default: return {};
    }
}

inline std::string GateKey(const std::string& name) { return "Matrix" + name + "Gate"; }

struct Range {
    double Min;
    double Max;
};

// One range per cell in every dialog: the telephone input's gain runs down to -100 as the device's does.
inline Range FaderRange(std::int32_t kind, const std::string& name) {
    if (kind == InputFader) return {-100, 0};
    if (kind == InputGain) {
        if (StartsWithDigit(name)) return {0, 30};
        if (name == "T" || name == "SignalGenerator") return {-100, 20};
        return {0, 20};
    }
    return {-100, 20};
}

// A submix return routed into its own submix ("WM0W").
inline bool ContainsSubmixReturn(const std::string& name) {
    for (const char* pair : {"ZM", "YM", "XM", "WM", "PM"})
        if (name.find(pair) != std::string::npos) return true;
    return false;
}
inline bool OwnSubmixReturn(const std::string& name) {
    return ContainsSubmixReturn(name) && name.size() > 1 && name.front() == name.back();
}

} // namespace dq57xxcrosspoint
