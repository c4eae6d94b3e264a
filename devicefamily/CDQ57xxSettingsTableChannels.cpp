// Stages 4 to 7 of the settings table: the input channels, the line-input AGC links, the signal generator and
// the output channels.

#include "devicefamily/CDQ57xxSettingsTable.h"
#include "devicefamily/DQ57xxSignalTables.h"
#include "devicefamily/DQ57xxTableRow.h"
#include "framework/IAttributeStore.h"

namespace {

using namespace dqdefault;

// Behind "Input<title>" and "Input <title>".
constexpr DQ57xxTableRow kInputCommon[] = {
    {"Gain", Int(0), 0x2205, " Gain"},
    {"Fader", Int(0), 0x2205, " Fader"},
    {"Mute", Bool(false), 0x2205, " Mute"},
    {"Level", Int(-20), 0x2000000, nullptr},
    {"Activity", Bool(false), 0x2000000, nullptr},
    {"Label", TextAndItem("Input "), 0x245, " Label"},
    {"Visible", Bool(true), 0x2000200, nullptr},
};

// RoomGain, AGCGain and AECState are filled from level-data replies, where the parser builds the
// same keys, such as "Input1RoomGain", for the mic inputs. Renaming one of these rows means
// changing the parser's suffix too.
constexpr DQ57xxTableRow kMicGroup[] = {
    {"AEC", Bool(false), 0x2205, " AEC Enabled"},
    {"AECMode", Int(2), 0x205, " AEC Mode"},
    {"Mic", Int(0), 0x205, " Mic"},
    {"Noise", Bool(false), 0x205, " Noise Cancellation"},
    {"NoiseLevel", Int(10), 0x205, " Noise Cancellation Level"},
    {"Phantom", Bool(false), 0x205, " Phantom Power"},
    {"RefAssign", Int(1), 0x2205, " Reference Assign"},
    {"AutoMixerGateControl", Int(0), 0x805, " Automixer Gate Control"},
    {"AutoMixerGateLevel", Bool(false), 0x1000800, " Automixer Gate Level"},
    {"AutoMixerCameraGateLevel", Bool(false), 0x1000800, " Automixer Camera Gate Level"},
    {"AutoMixerGateRatio", Int(0), 0x805, " Automixer Gate Ratio"},
    {"AutoMixerGateThreshold", Int(0), 0x805, " Automixer Gate Threshold"},
    {"AutoMixerAssign", Int(1), 0x2805, " Automixer Assigned"},
    {"AutoMixerPriority", Int(1), 0x805, " Automixer Priority"},
    {"AutoMixerAuto", Bool(false), 0x805, " Automixer Automatic"},
    {"CameraGateThreshold", Bool(true), 0x805, " Camera Gate Threshold"},
    {"AGC", Bool(false), 0x205, " AGC Enabled"},
    {"AGCMax", Int(10), 0x205, " AGC Max"},
    {"AGCMin", Int(-10), 0x205, " AGC Min"},
    {"AGCRate", Int(1), 0x205, " AGC Rate"},
    {"RoomGain", Int(-20), 0x2000000, nullptr},
    {"AGCGain", Int(0), 0x2000000, nullptr},
    {"AECState", Int(0), 0x2000000, nullptr},
    {"AECTransmit", Bool(false), 0x2000000, nullptr},
    {"AECReceive", Bool(false), 0x2000000, nullptr},
};

// These keys also occur in the mic group, though NoiseLevel starts at 5 here and at 10 there. That
// causes no repeated key because an input gets one group at most.
constexpr DQ57xxTableRow kTelephoneGroup[] = {
    {"Noise", Bool(false), 0x205, " Noise Cancellation"},
    {"NoiseLevel", Int(5), 0x205, " Noise Cancellation Level"},
    {"AGC", Bool(false), 0x205, " AGC Enabled"},
    {"AGCMax", Int(10), 0x205, " AGC Max"},
    {"AGCMin", Int(-10), 0x205, " AGC Min"},
    {"AGCRate", Int(1), 0x205, " AGC Rate"},
};

// The keys start with "LAGC", not "AGC", so a line input has no "AGC" attribute, and code that
// handles both sorts of input must pick the name by kind.
constexpr DQ57xxTableRow kLineGroup[] = {
    {"LAGC", Bool(false), 0x5, " LAGC Enabled"}, {"LAGCMax", Int(10), 0x5, " LAGC Max"},
    {"LAGCMin", Int(-10), 0x5, " LAGC Min"},     {"LAGCRate", Int(1), 0x5, " LAGC Rate"},
    {"ORBMode", Bool(false), 0x5, " ORB Mode"},
};

// Outputs carry the same two keys inside their own table, with other flags for FiltersBypass, so a
// change here does not reach them.
constexpr DQ57xxTableRow kInputFilters[] = {
    {"FiltersEnable", Bool(false), 0x405, " Filters Enable"},
    {"FiltersBypass", Bool(true), 0x2000400, nullptr},
};

// Behind "<channel>Filter<band>" and "<channel> Filter <band>", for inputs and outputs alike.
constexpr DQ57xxTableRow kFilterBand[] = {
    {"Enable", Bool(false), 0x405, " Enable"},  {"Type", Int(1), 0x405, " Type"},
    {"Bandwidth", Int(5), 0x405, " Bandwidth"}, {"Freq", Int(1000), 0x405, " Frequency"},
    {"Gain", Int(0), 0x405, " Gain"},           {"Slope", Int(1), 0x405, " Slope"},
};

// Added once per device with empty prefixes, so keys and tags are written out in full.
constexpr DQ57xxTableRow kSignalGenerator[] = {
    {"SignalGeneratorGain", Int(0), 0x205, "Signal Generator Gain"},
    {"SignalGeneratorType", Int(0), 0x205, "Signal Generator Type"},
    {"SignalGeneratorLabel", Text("Signal Generator"), 0x245, "Signal Generator Label"},
    {"SignalGeneratorMute", Bool(true), 0x205, "Signal Generator Mute"},
    {"SignalGeneratorVisible", Bool(true), 0x2000204, nullptr},
};

// Behind "Output<title>" and "Output <title>".
constexpr DQ57xxTableRow kOutput[] = {
    {"Gain", Int(0), 0x6005, " Gain"},
    {"Mute", Bool(false), 0x6005, " Mute"},
    {"Level", Int(-20), 0x4000, nullptr},
    {"Activity", Bool(false), 0, nullptr},
    {"Label", TextAndItem("Output "), 0x4045, " Label"},
    {"NOMAttenuation", Bool(false), 0x6005, " NOM Attenuation", kModelHasMicInputs},
    {"DelayEnable", Bool(false), 0x4005, " Delay Enable"},
    {"Delay", Int(0), 0x6005, " Delay"},
    {"Visible", Bool(true), 0x4004, nullptr},
    {"ORBMode", Bool(false), 0x4005, " ORB Mode", kNotTelephoneOrExtraOutput},
    {"FiltersEnable", Bool(false), 0x405, " Filters Enable"},
    {"FiltersBypass", Bool(true), 0x400, nullptr},
};

} // namespace

// Adds 5 bands of 6 rows, 30 attributes per channel. The parser composes the same keys from
// channel, "Filter", band number and parameter name when it reads a whole-band reply, so the row
// names and the numbering from 1 have to match it.
void CDQ57xxSettingsTable::AddFilterBands(const std::string& keyPrefix, const std::string& tagPrefix) {
    for (int band = 1; band <= 5; ++band) {
        const std::string n = std::to_string(band);
        // The key prefix is joined without blanks and the tag prefix with them: "Input1" and
        // "Input 1" with band 2 give "Input1Filter2Freq" and "Input 1 Filter 2 Frequency".
        AddRows(kFilterBand, keyPrefix + "Filter" + n, tagPrefix + " Filter " + n, n);
    }
}

void CDQ57xxSettingsTable::AddInputs() {
    using K = DQ57xxKind;
    for (const auto& signal : mInputs->Items()) {
        const std::string& title = signal->Title();
        const std::string key = "Input" + title;
        const std::string tag = "Input " + title;
        // The title serves twice: inside both prefixes, and as the item handed to the row
        // defaults, which the Label row needs.
        AddRows(kInputCommon, key, tag, title);
        // The first group that applies, in this order.
        if (signal->IsType(K::Numbered))
            AddRows(kMicGroup, key, tag, title);
        else if (signal->IsType(K::Telephone))
            AddRows(kTelephoneGroup, key, tag, title);
        else if (signal->IsType(K::Lettered))
            AddRows(kLineGroup, key, tag, title);
        // Outside the choice above, so an input of none of the three kinds still gets its common
        // rows, the filter switches and the bands.
        AddRows(kInputFilters, key, tag, title);
        AddFilterBands(key, tag);
    }
}

void CDQ57xxSettingsTable::AddLineAgcLinks() {
    const int lineInputs = mLineAndTelephoneInputs->Count();
    // The thresholds build on each other: a count of 0 or 1 adds no link, 2 or 3 adds only AB, and
    // 4 or more adds AB and CD.
    if (lineInputs >= 2) Add("LinkABLAGC", vb::Variant(false), 0x5, "Link AB LAGC Enabled");
    if (lineInputs >= 4) Add("LinkCDLAGC", vb::Variant(false), 0x5, "Link CD LAGC Enabled");
}

void CDQ57xxSettingsTable::AddSignalGenerator() {
    AddRows(kSignalGenerator, "", "", "");
}

void CDQ57xxSettingsTable::AddOutputs() {
    using K = DQ57xxKind;
    // AddSubMixLabels later writes keys of the same form, "Output<title>Label", so a signal in
    // both selections would produce a repeated key.
    for (const auto& signal : mOutputs->Items()) {
        const std::string& title = signal->Title();
        // Rebuilt for each output, because the second condition depends on the signal; carried
        // over, one output's bit would let the ORBMode row through for the next.
        std::uint8_t holds = 0;
        if (mMicInputs->Count() > 0) holds |= kModelHasMicInputs;
        // Either kind alone is enough to withhold the bit. A telephone output on a model without
        // mic inputs ends with holds 0 and loses two of the twelve rows, NOMAttenuation and
        // ORBMode.
        if (!signal->IsType(K::Telephone) && !signal->IsType(K::Extra)) holds |= kNotTelephoneOrExtraOutput;
        const std::string key = "Output" + title;
        const std::string tag = "Output " + title;
        AddRows(kOutput, key, tag, title, holds);
        AddFilterBands(key, tag);
    }
}
