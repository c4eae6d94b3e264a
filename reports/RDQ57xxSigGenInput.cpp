/*
 * Describes the signal generator's one-row table to RDQ57xxChannelTable, with each value's key
 * spelled out in full.
 */
#include "reports/RDQ57xxSigGenInput.h"

namespace reports {

namespace {

using T = ChannelText;

// Noise type 0 prints "White" and 1 "Pink". The last column ends at 3690 + 1080 = 4770, within the
// 4860 that RDQ57xxSettings allots.
RDQ57xxChannelTable::Table SigGenInputTable() {
    return {0,
            "",
            {},
            390,
            90,
            {"Label", "Gain", "Mute", "Type"},
            {
                {"Signal Generator", "Label", 90, 2520, "SignalGeneratorLabel", T::AsStored},
                {"Gain", "Gain", 2610, 540, "SignalGeneratorGain", T::AsStored},
                {"Mute", "Mute", 3150, 540, "SignalGeneratorMute", T::OnOff},
                {"Noise Type", "Type", 3690, 1080, "SignalGeneratorType", T::Enum, {{0, "White"}, {1, "Pink"}}},
            }};
}

} // namespace

RDQ57xxSigGenInput::RDQ57xxSigGenInput() : RDQ57xxChannelTable(SigGenInputTable()) {}

} // namespace reports
