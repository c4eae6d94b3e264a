/*
 * Supplies the output table's columns, fields and signal selection to RDQ57xxChannelTable, which
 * the constructor fills with them.
 */
#include "reports/RDQ57xxOutputs.h"

namespace reports {

namespace {

using T = ChannelText;

RDQ57xxChannelTable::Table OutputsTable() {
    // The left edges are running sums of the widths: "Mute" at 3060 plus 540 gives 3600 for " ORB
    // Mode". Widening a column means moving all those after it.
    return {0x2,
            "Output",
            {0x20000, 0x40000},  // the telephone output and the output "L" have no ORB mode
            390,
            90,
            {"Number", "Label", "Gain", "Mute", "NOMEnable", "DelayEnable", "Delay", "ORBMode"},
            {
                {"#", "Number", 90, 360, "", T::Title},
                {"Line Outputs", "Label", 450, 2070, "Label", T::AsStored},
                {"Gain", "Gain", 2520, 540, "Gain", T::AsStored},
                {"Mute", "Mute", 3060, 540, "Mute", T::OnOff},
                {" ORB Mode", "ORBMode", 3600, 900, "ORBMode", T::OrbMode},
                {" NOM Enable", "NOMEnable", 4500, 1080, "NOMAttenuation", T::OnOff},
                {" Delay Enable", "DelayEnable", 5580, 1170, "DelayEnable", T::OnOff},
                {"Delay", "Delay", 6750, 540, "Delay", T::Tenths},
            }};
}

} // namespace

RDQ57xxOutputs::RDQ57xxOutputs() : RDQ57xxChannelTable(OutputsTable()) {}

} // namespace reports
