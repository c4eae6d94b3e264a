#pragma once
// A simulated DQ3612 eight-input mixer (address letter C, 00 to 15): its settings, four stored presets that
// "SAVENV" p and "RESTNV" p exchange with the live settings, and the factory reset "RESETF".

#include <array>
#include <map>
#include <string>

#include "OlderDevice.h"

namespace devsim {

class Dq3612Device : public OlderDevice {
public:
    static constexpr int kPresets = 4;

    explicit Dq3612Device(int number, const std::string& firmware = "1.02");

    // Preset p (0 to 3) by word form; everything but "ACKMOD", "ERROR" and "SETUP".
    const std::map<std::string, std::string>& Preset(int p) const { return mPresets.at(static_cast<std::size_t>(p)); }
    void SetPresetValue(int p, const std::string& key, const std::string& value);
    // The presets recalled so far ("RESTNV" p), in order.
    const std::vector<int>& Recalled() const { return mRecalled; }

    // Live settings and the four presets all off their defaults and distinct from one another.
    void LoadProfile();
    // The same by a pattern of k: two values of k give two different devices.
    void Seed(int k);

private:
    Answer Operation(const Parsed& p, int& error) override;

    std::array<std::map<std::string, std::string>, kPresets> mPresets;
    std::vector<int> mRecalled;
};

} // namespace devsim
