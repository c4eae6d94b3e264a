/*
 * Describes the microphone table as data and hands it to RDQ57xxChannelTable; the only thing drawn
 * here is the row of group captions above the columns.
 */
#include "reports/RDQ57xxMicInputs.h"

#include "reports/ReportLayout.h"

namespace reports {

namespace {

using T = ChannelText;

RDQ57xxChannelTable::Table MicInputsTable() {
    // Each column names its field in its second value, so the field list may run in another order;
    // three columns share the caption "Enable" and differ only by field. A column starts where the
    // one before it ends: "Gain" at 2160 is 450 wide, so "Fader" starts at 2610.
    return {0x21,
            "Input",
            {},
            750,
            450,
            {"Number", "Label", "Gain", "Fader", "MicLine", "Phantom", "Mute", "AECEnable", "AECReference",
             "Suppression", "AGCEnable", "AGCMaxGain", "AGCMinGain", "AGCRate", "NCEnable", "NCLevel"},
            {
                {"#", "Number", 90, 270, "", T::Title},
                {"Mic Inputs", "Label", 360, 1800, "Label", T::AsStored},
                {" Gain", "Gain", 2160, 450, "Gain", T::AsStored},
                {" Fader", "Fader", 2610, 540, "Fader", T::AsStored},
                {" Mute", "Mute", 3150, 450, "Mute", T::OnOff},
                {"Mic/Line", "MicLine", 3600, 810, "Mic", T::MicLine},
                {"Phan.", "Phantom", 4410, 540, "Phantom", T::OnOff},
                {"Enable", "AECEnable", 4950, 720, "AEC", T::OnOff},
                {"Ref.", "AECReference", 5670, 540, "RefAssign", T::Enum, {{1, "R1"}, {2, "R2"}, {3, "Bus"}}},
                {"Suppress.", "Suppression", 6210, 900, "AECMode", T::Enum,
                 {{1, "None"}, {2, "Normal"}, {3, "Heavy"}, {4, "Yikes!"}}},
                {"Enable", "AGCEnable", 7110, 720, "AGC", T::OnOff},
                {"Max", "AGCMaxGain", 7830, 450, "AGCMax", T::AsStored},
                {"Min", "AGCMinGain", 8280, 450, "AGCMin", T::AsStored},
                {"Rate", "AGCRate", 8730, 540, "AGCRate", T::AsStored},
                {"Enable", "NCEnable", 9270, 720, "Noise", T::OnOff},
                {"Level", "NCLevel", 9990, 630, "NoiseLevel", T::AsStored},
            }};
}

} // namespace

// The caption edges repeat the column table's numbers and must change with them: AEC starts at
// 4950 with its Enable column and spans 720 + 540 + 900 = 2160, ending at 7110 where AGC begins.
RDQ57xxMicInputs::RDQ57xxMicInputs() : RDQ57xxChannelTable(MicInputsTable()) {
    using K = platform::ReportControlKind;
    // The group captions over their columns.
    AddLayoutRows(Header(), {
        {K::Label, "lblAEC", 4950, 180, 2160, 270, "AEC", ReportStyle::CaptionFramed},
        {K::Label, "lblAGC", 7110, 180, 2160, 270, "AGC", ReportStyle::CaptionFramed},
        {K::Label, "lblNC", 9270, 180, 1350, 270, "NC", ReportStyle::CaptionFramed},
    });
}

} // namespace reports
