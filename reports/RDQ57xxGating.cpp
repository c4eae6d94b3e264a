/*
 * Supplies the column table for the gating list; the base class, given this table by the
 * constructor, does the reading and printing.
 */
#include "reports/RDQ57xxGating.h"

namespace reports {

namespace {

using T = ChannelText;

// The initialisers go by position. The list of field names repeats the second entry of the columns
// in the same order, so a new column needs both. Columns touch: the first starts at 90 and is 360
// wide, the next starts at 450, and the last ends at 9270 + 1350 = 10620.
RDQ57xxChannelTable::Table GatingTable() {
    return {0x21,
            "Input",
            {},
            390,
            90,
            {"Number", "Label", "Assign", "Control", "ThresholdType", "AdThreshold", "ManThreshold", "Priority"},
            {
                {"#", "Number", 90, 360, "", T::Title},
                {"Inputs", "Label", 450, 1800, "Label", T::AsStored},
                {"Automixer", "Assign", 2250, 1080, "AutoMixerAssign", T::Enum,
                 {{0, "None"}, {1, "Mixer 1"}, {2, "Mixer 2"}}},
                {"Gating", "Control", 3330, 1170, "AutoMixerGateControl", T::Enum,
                 {{0, "Auto"}, {1, "Force On"}, {2, "Force Off"}}},
                {"Thresh. Type", "ThresholdType", 4500, 1530, "AutoMixerAuto", T::Choice,
                 {{1, "Adaptive"}, {0, "Manual"}}},
                {"Adaptive Thresh.", "AdThreshold", 6030, 1800, "AutoMixerGateRatio", T::AsStored},
                {"Manual Thresh.", "ManThreshold", 7830, 1440, "AutoMixerGateThreshold", T::AsStored},
                {"Gate Priority", "Priority", 9270, 1350, "AutoMixerPriority", T::AsStored},
            }};
}

} // namespace

RDQ57xxGating::RDQ57xxGating() : RDQ57xxChannelTable(GatingTable()) {}

} // namespace reports
