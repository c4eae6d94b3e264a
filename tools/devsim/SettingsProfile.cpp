#include "SettingsProfile.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "Dq57xxDevice.h"

namespace devsim {

namespace {

constexpr int kUserPresets = 1;
constexpr int kMacros = 6;

// Values near the default are tried first, so the state stays one a client shows without surprises.
std::vector<std::string> Alternatives(const WordRow& row, const std::string& value) {
    switch (row.Type) {
    case Value::Flag: return {value == "1" ? "0" : "1"};
    case Value::Decimal:
    case Value::Long:
    case Value::Digit: {
        const long long v = std::stoll(value);
        return {std::to_string(v + 1), std::to_string(v - 1), std::to_string(v + 2), std::to_string(v - 2)};
    }
    case Value::Bits: {
        if (value.empty()) return {};
        std::string flipped = value;
        flipped[0] = flipped[0] == '1' ? '0' : '1';
        return {flipped};
    }
    case Value::Text: return {value == "Profile" ? "Profile 2" : "Profile", "P", "Q"};  // the first that fits
    default: return {};
    }
}

} // namespace

void LoadSettingsProfile(Dq57xxDevice& device, bool holdBusReference) {
    // A seed per model and number, so that two devices of a chain differ from each other too.
    const auto seed = static_cast<std::uint32_t>(5700 + 100 * static_cast<int>(device.Profile().Id) + device.Number());
    device.Seed(seed, kUserPresets, kMacros);

    // A seeded value may still be the default by chance (a flag has one chance in two).
    const Dq57xxDevice fresh(device.Profile(), device.Number(), device.Firmware());
    for (const auto& entry : device.Store().Entries()) {
        const WordRow& row = *entry.Row;
        if (row.Has(trait::NoSeed) || row.Has(trait::ReadOnly) || device.IdleAutoMixerSetting(entry)) continue;
        if (row.Form == Fields::Label && DeviceLayout::IsFactoryPresetLabel(entry.Key.substr(5, entry.Key.size() - 6)))
            continue;
        if (entry.Value != fresh.Get(entry.Key)) continue;
        bool changed = false;
        for (const std::string& other : Alternatives(row, entry.Value)) {
            try {
                device.Set(entry.Key, other);
                changed = true;
                break;
            } catch (const std::invalid_argument&) {
                // out of the setting's range: the next one
            }
        }
        if (!changed) throw std::logic_error("the profile has no other value for " + entry.Key);
    }
    if (holdBusReference && device.Has("BUSREF")) device.Set("BUSREF", "1");
}

} // namespace devsim
