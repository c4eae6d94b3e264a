/*
 * Describes the line input list as data, and leaves fetching and printing its rows to the base
 * class.
 */
#include "reports/RDQ57xxLineInputs.h"

namespace reports {

namespace {

using T = ChannelText;

// Field names and columns must be kept in step. A column's left edge is the previous one's left
// plus width, as in 360 + 1800 = 2160, so widening one moves those after it.
RDQ57xxChannelTable::Table LineInputsTable() {
    return {0x10001,
            "Input",
            {0x20000},  // the telephone input has no ORB mode
            390,
            90,
            {"Number", "Label", "Gain", "Fader", "Mute", "ORBMode"},
            {
                {"#", "Number", 90, 270, "", T::Title},
                {"Line Inputs", "Label", 360, 1800, "Label", T::AsStored},
                {" Gain", "Gain", 2160, 450, "Gain", T::AsStored},
                {" Fader", "Fader", 2610, 540, "Fader", T::AsStored},
                {" Mute", "Mute", 3150, 450, "Mute", T::OnOff},
                {" ORB Mode", "ORBMode", 3600, 900, "ORBMode", T::OrbMode},
            }};
}

} // namespace

RDQ57xxLineInputs::RDQ57xxLineInputs() : RDQ57xxChannelTable(LineInputsTable()) {}

} // namespace reports
