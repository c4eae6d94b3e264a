#pragma once
// The six models of the DQ57xx line as the simulator knows them: address letter, name, the signal list in the
// device's own order (every all-channel list follows it), and what else differs between the models.

#include <cstdint>
#include <string>
#include <vector>

namespace devsim {

enum class Model { DQ5790, DQ5746e, DQ5746, DQ5713, DQ5712, DQ5705 };

// Kind bits of a signal; a selection by mask holds the signals that carry every bit of the mask.
namespace kind {
inline constexpr std::uint32_t Input = 0x1;
inline constexpr std::uint32_t Output = 0x2;
inline constexpr std::uint32_t Mic = 0x20;
inline constexpr std::uint32_t Reference = 0x40;
inline constexpr std::uint32_t Generator = 0x80;
inline constexpr std::uint32_t MatrixSource = 0x100;
inline constexpr std::uint32_t MatrixDestination = 0x200;
inline constexpr std::uint32_t BusSlot = 0x400;
inline constexpr std::uint32_t SubMixInput = 0x800;
inline constexpr std::uint32_t Line = 0x10000;
inline constexpr std::uint32_t Telephone = 0x20000;
inline constexpr std::uint32_t Extra = 0x40000;

inline constexpr std::uint32_t Inputs = 0x9;
inline constexpr std::uint32_t MicInputs = 0x29;
inline constexpr std::uint32_t LineAgcInputs = 0x10001;
inline constexpr std::uint32_t Outputs = 0xA;
inline constexpr std::uint32_t References = 0x40;
inline constexpr std::uint32_t SignalGenerator = 0x80;
inline constexpr std::uint32_t SubMixInputs = 0x900;
inline constexpr std::uint32_t SubMixOutputs = 0x210;
inline constexpr std::uint32_t BusSlots = 0x410;
} // namespace kind

struct Signal {
    std::string Name;
    std::string Title;
    std::string Group;  // the bus letter of bus slots and sub-mix inputs
    std::uint32_t Kind = 0;
    bool Is(std::uint32_t mask) const { return (Kind & mask) == mask; }
};

class ModelProfile {
public:
    Model Id;
    std::string Name;       // "DQ5790"
    char Letter;            // the address letter, 'F'
    std::string Firmware;   // the version a new simulated device reports
    bool Dialer;            // telephone dialer and line settings
    bool Headset;           // the headset interface setting
    std::vector<Signal> Signals;

    // The signals whose kind holds every bit of mask and, with groups given (letters joined by CR), whose
    // group is one of them; in list order.
    std::vector<const Signal*> Select(std::uint32_t mask, const std::string& groups = {}) const;
    std::vector<std::string> Titles(std::uint32_t mask, const std::string& groups = {}) const;
    int Count(std::uint32_t mask) const { return static_cast<int>(Select(mask).size()); }
    bool HasMics() const { return Count(kind::MicInputs) > 0; }
    bool HasTelephoneInput() const { return Count(kind::Telephone | kind::Input) > 0; }

    // What each level slot of a "BLDATA" line reports, slot 0 first: inputs, outputs, references, then the
    // room gain, AGC gain and echo-canceller state of every mic input.
    std::vector<std::string> LevelSlots() const;
};

const std::vector<ModelProfile>& AllProfiles();
const ModelProfile& Profile(Model model);
// The profile of an address letter, nullptr for a letter of no DQ57xx model.
const ModelProfile* ProfileForLetter(char letter);

} // namespace devsim
