// Stages 8 to 13 of the settings table: matrix crosspoints, submix output labels, references, the expansion
// bus, the bus reference and the automixers.
//
// Matrix crosspoints and bus crosspoints share the word "Matrix" in their keys ("MatrixPM01Gain" is the bus
// mix PM0 into output 1, "MatrixPB0PM0Gain" bus input PB0 into that bus mix); only the tags tell them apart.

#include "devicefamily/CDQ57xxSettingsTable.h"
#include "devicefamily/DQ57xxSignalTables.h"
#include "devicefamily/DQ57xxTableRow.h"
#include "framework/IAttributeStore.h"

namespace {

using namespace dqdefault;

// Behind "Matrix<in><out>" and "Matrix (<in>, <out>".
constexpr DQ57xxTableRow kCrosspoint[] = {
    {"Gain", Int(0), 0x2005, ") Gain"},
    {"Mute", Bool(true), 0x2005, ") Mute"},
    {"Gate", Bool(false), 0x2005, ") Gate", kMicInputSource},
};

// Behind "Reference<d>" and "Reference <d>".
constexpr DQ57xxTableRow kReference[] = {
    {"Label", TextAndItem("Reference "), 0x2045, " Label"},
    {"Level", Int(-20), 0x2002000, nullptr},
    {"Activity", Bool(false), 0x2000000, nullptr},
    {"Gain", Int(0), 0x2005, " Gain"},
};

// Behind "Matrix<bus input><bus mix>" and "DQBus (<bus input>, <bus mix>".
constexpr DQ57xxTableRow kBusCrosspoint[] = {
    {"Gain", Int(0), 0x1005, ") Gain"},
    {"Mute", Bool(true), 0x1005, ") Mute"},
};

constexpr const char* kBusLetters[] = {"P", "W", "X", "Y", "Z"};

constexpr DQ57xxTableRow kBusReference[] = {
    {"DQBusRef", Int(0), 0x1005, nullptr},           {"DQBusRefDevice", Text("<none>"), 0x1008, nullptr},
    {"DQBusRefEnable", Bool(true), 0x1008, nullptr}, {"DQBusRef1", Bool(false), 0x1000, nullptr},
    {"DQBusRef2", Bool(false), 0x1000, nullptr},
};

// Behind "AutoMixer<n>" and "AutoMixer <n>". The tags' spelling is the program's own and stays.
constexpr DQ57xxTableRow kAutoMixer[] = {
    {"Chairman", Bool(false), 0x805, " Chariman Enabled"},
    {"ChairmanMic", Int(1), 0x805, " Chariman Mic"},
    {"LastMicMode", Int(0), 0x805, " Last Mic Mode"},
    {"LastMicNumber", Int(1), 0x805, " Last Mic Number"},
    {"NOM", Int(1), 0x805, " NOM"},
    {"OffAtten", Int(1), 0x805, " Off Attenuation"},
    {"Bus", Int(0), 0x805, " Bus Mixer"},
    {"BusEnable", Bool(true), 0x2000800, nullptr},
    {"BusNOM", Int(1), 0x805, " Bus NOM"},
    {"ReferenceEnable", Bool(false), 0x805, " Reference Enable"},
    {"ReferenceBias", Int(0), 0x805, " Reference Bias"},
};

constexpr DQ57xxTableRow kAutoMixerShared[] = {
    {"AutoMixerDecay", Int(1000), 0x805, "AutoMixer Decay"},
    {"AutoMixerHold", Int(1000), 0x805, "AutoMixer Hold"},
    {"AutoMixerCameraGateThreshold", Int(100), 0x805, "AutoMixer Camera Gate Threshold"},
};

} // namespace

void CDQ57xxSettingsTable::AddMatrix() {
    const auto destinations = mMatrixDestinations->Items();
    for (const auto& source : mMatrixSources->Items()) {
        const std::string& in = source->Title();
        const std::uint8_t holds = source->IsType(DQ57xxKind::Numbered) ? kMicInputSource : 0;
        for (const auto& destination : destinations) {
            const std::string& out = destination->Title();
            AddRows(kCrosspoint, "Matrix" + in + out, "Matrix (" + in + ", " + out, "", holds);
        }
    }
}

void CDQ57xxSettingsTable::AddSubMixLabels() {
    for (const auto& signal : mSubMixOutputs->Items()) {
        const std::string& title = signal->Title();
        Add("Output" + title + "Label", vb::Variant("Output " + title), 0x2045, "Output " + title + " Label");
    }
}

void CDQ57xxSettingsTable::AddReferences() {
    for (const auto& signal : mReferences->Items()) {
        const std::string d =
            signal->Title().substr(signal->Title().empty() ? 0 : signal->Title().size() - 1);
        AddRows(kReference, "Reference" + d, "Reference " + d, d);
    }
}

void CDQ57xxSettingsTable::AddExpansionBus() {
    for (const char* letter : kBusLetters) {
        const auto mixes = mSignals.Signals(DQ57xxKind::BusMix, letter)->Items();
        for (const auto& input : mSignals.Signals(DQ57xxKind::BusInput, letter)->Items()) {
            const std::string& in = input->Title();
            Add("DQBus" + in + "Label", vb::Variant("DQBus " + in), 0x1045, "DQBus " + in + " Label");
            for (const auto& mix : mixes) {
                const std::string& out = mix->Title();
                AddRows(kBusCrosspoint, "Matrix" + in + out, "DQBus (" + in + ", " + out, "");
            }
        }
        for (const auto& mix : mixes) {
            const std::string& title = mix->Title();
            Add("SubMix" + title + "Label", vb::Variant("SubMix " + title), 0x3045,
                "SubMix " + title + " Label");
        }
    }
}

void CDQ57xxSettingsTable::AddBusReference() {
    if (mReferences->Count() > 0) AddRows(kBusReference, "", "", "");
}

void CDQ57xxSettingsTable::AddAutoMixers() {
    const int mics = mMicInputs->Count();
    if (mics == 0) return;
    const int automixers = mics == 1 ? 1 : 2;
    for (int n = 1; n <= automixers; ++n)
        AddRows(kAutoMixer, "AutoMixer" + std::to_string(n), "AutoMixer " + std::to_string(n), "");
    AddRows(kAutoMixerShared, "", "", "");
}
