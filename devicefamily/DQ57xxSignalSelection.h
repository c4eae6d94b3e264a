#pragma once
// The fixed channel selections of the six-model line's command language. A channel field "*" stands for
// every signal of one of these, in the order of the device's signal list; the sender, the reply parser and
// the error handler all pick their channels here, so a command and its reply always walk the same list.

#include <cstdint>

enum class SignalSelection {
    None,            // a setting without an all-channel form
    Inputs,          // microphone, line and telephone inputs
    MicInputs,       // "1" to "8"
    LineAgcInputs,   // line inputs and the telephone input
    Outputs,         // outputs, line outputs, telephone output, output "L"
    References,      // "R1", "R2"
    SignalGenerator, // "SG"
    SubMixInputs,    // "PM0", "PM1", "WM0" ... "ZM2", by bus letters
    SubMixOutputs,   // "P", "W", "X", "Y", "Z"
    BusSlots,        // the eight slots of one bus letter
    BusSlotRow,      // the row of a bus slot ("WB3"): the sub-mix inputs of its bus letter, which it feeds
    Automixers,      // the automixers "1" and "2" of every model: no signals, so only replies list them
};

namespace dq57xx {

// The mask of a selection: a signal belongs to it when it carries every bit (0 for None).
std::int32_t SelectionMask(SignalSelection selection);

// Signals a list passes over, tested one bit at a time (a signal is left out when it has any of them).
enum PassOver : unsigned {
    kPassOverNone = 0,
    kPassOverTelephone = 1, // DQ57xxKind::Telephone
    kPassOverOutputL = 2,   // DQ57xxKind::Extra, the output "L"
};

// The group lists of the sub-mix inputs: the "P" bus alone, and the buses "W" to "Z".
inline constexpr const char* kPBusGroup = "P";
inline constexpr const char* kWToZBusGroups = "W\rX\rY\rZ";

} // namespace dq57xx
