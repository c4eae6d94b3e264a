#include "Dq3612Device.h"

#include <stdexcept>

namespace devsim {

namespace {

using Dq3612Value = OlderValue;

// One row per word of the DQ3612's command language; the input words carry a channel. The gains and volumes
// take a sign as the protocol's own examples use it (GAINI3-5, GAINZA-10), down to the mirror of the top of
// the fader that shows them; the pages show 0 to that top, the noise-cancel level as "Cons" (6) or "Normal"
// (10) and the remote meter as A or B, so a profile holds those. The remote meter also takes "*" (both
// zones) and 0 (no pink noise), which the set-up page sends.
constexpr OlderWord kDq3612Words[] = {
    {"SWVER", false, Dq3612Value::Status, 0, 0, "", "", false},
    {"SETUP", false, Dq3612Value::Number, 0, 5, "", "0", false},
    {"SR", false, Dq3612Value::Choice, 0, 0, "16,48", "16", true},
    {"SELECTI", false, Dq3612Value::Number, 1, 8, "", "1", true},
    {"SELECTR", false, Dq3612Value::Choice, 0, 0, "A,B,*,0", "A", true, "A,B"},
    {"GAINZA", false, Dq3612Value::Number, -20, 20, "", "0", true, "0..20"},
    {"GAINZB", false, Dq3612Value::Number, -20, 20, "", "0", true, "0..20"},
    {"GAINRA", false, Dq3612Value::Number, -20, 20, "", "0", true, "0..20"},
    {"GAINRB", false, Dq3612Value::Number, -20, 20, "", "0", true, "0..20"},
    {"GAINP", false, Dq3612Value::Number, -15, 15, "", "0", true, "0..15"},
    {"GAINC", false, Dq3612Value::Number, -20, 20, "", "0", true, "0..20"},
    {"LOCKFP", false, Dq3612Value::Flag, 0, 1, "", "0", true},
    {"GAINI", true, Dq3612Value::Number, -31, 31, "", "0", true, "0..31"},
    {"NC", true, Dq3612Value::Flag, 0, 1, "", "0", true},
    {"NCL", true, Dq3612Value::Number, 0, 20, "", "10", true, "6,10"},
    {"MUTEI", true, Dq3612Value::Flag, 0, 1, "", "0", true},
    {"AEC", true, Dq3612Value::Flag, 0, 1, "", "0", true},
    {"REFASGN", true, Dq3612Value::Choice, 0, 0, "A,B", "A", true},
    {"ACKMOD", false, Dq3612Value::Flag, 0, 1, "", "1", false},
    {"ERROR", false, Dq3612Value::Flag, 0, 1, "", "1", false},
    {"SAVENV", false, Dq3612Value::Operation, 0, 0, "", "", false},
    {"RESTNV", false, Dq3612Value::Operation, 0, 0, "", "", false},
    {"RESETF", false, Dq3612Value::Operation, 0, 0, "", "", false},
    {"PING", false, Dq3612Value::Operation, 0, 0, "", "", false},
    {"BAUD", false, Dq3612Value::Operation, 0, 0, "", "", false},
    {"FLOW", false, Dq3612Value::Operation, 0, 0, "", "", false},
};

} // namespace

Dq3612Device::Dq3612Device(int number, const std::string& firmware)
    : OlderDevice('C', number, kDq3612Words, firmware) {
    for (auto& preset : mPresets) preset = PresetSnapshot();
}

void Dq3612Device::SetPresetValue(int p, const std::string& key, const std::string& value) {
    auto& preset = mPresets.at(static_cast<std::size_t>(p));
    if (!preset.count(key)) throw std::invalid_argument("a preset holds no " + key);
    preset[key] = value;
}

Answer Dq3612Device::Operation(const Parsed& p, int& error) {
    const std::string word = p.Row->Word;
    if (word == "PING" && p.Value.empty()) return Answer{{"PONG"}};
    if (word == "RESETF" && p.Value.empty()) {
        RestoreDefaults();
        return Acknowledge({"RESETF"});
    }
    if ((word == "SAVENV" || word == "RESTNV") && p.Value.size() == 1 && p.Value[0] >= '0' &&
        p.Value[0] < '0' + kPresets) {
        const int n = p.Value[0] - '0';
        if (word == "SAVENV") {
            mPresets[static_cast<std::size_t>(n)] = PresetSnapshot();
        } else {
            ApplySnapshot(mPresets[static_cast<std::size_t>(n)]);
            mRecalled.push_back(n);
        }
        return Acknowledge({word + p.Value});
    }
    error = 2;
    return {};
}

void Dq3612Device::LoadProfile() { Seed(7 * Number()); }

void Dq3612Device::Seed(int k) {
    for (int p = 0; p < kPresets; ++p) {
        MoveOffDefaults(k + 3 * (p + 1), false);
        mPresets[static_cast<std::size_t>(p)] = PresetSnapshot();
    }
    MoveOffDefaults(k);
}

} // namespace devsim
