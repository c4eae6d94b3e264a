/*
 * Turns a model's channels into an ordered list of attribute keys with their types, then either
 * fills a store from it or returns the keys alone. Both public functions go through EntriesOf, so
 * for the same channels the store and the key list cannot drift apart. Channel-dependent keys come
 * from selecting signals by type mask and putting their titles into the key; the others come from
 * fixed tables and counted loops. Entries are appended as they come, with no check for a key that
 * is already there.
 */
#include "support/dq57xx/FixtureStore.h"

#include <utility>

#include "framework/CAttribute.h"

namespace mwtest {

namespace {

// The type of an entry matters only for its starting value, which Neutral picks.
enum class Type { Integer, Boolean, Text };

struct Entry {
    std::string Key;
    Type Kind;
};

using Entries = std::vector<Entry>;

constexpr std::int32_t kMatrixSource = 0x100;
constexpr std::int32_t kMatrixDestination = 0x200;

bool Is(const CSignal& signal, std::int32_t mask) {
    return signal.IsType(mask);
}

// The result is a vector of its own, so callers can loop over it after the selection made by
// Signals is gone. Only the bus crosspoints pass a group; the other callers leave it empty.
std::vector<CSignals::SignalRef> Select(const CSignals& channels, std::int32_t mask,
                                        const std::string& groups = {}) {
    return channels.Signals(mask, groups)->Items();
}

// Appends one entry per setting, in the order listed. The prefix is put in front unchanged, so
// "Input3" and "Gain" make "Input3Gain", and an empty prefix leaves the setting's name as the
// whole key.
void AddSettings(Entries& out, const std::string& prefix,
                 std::initializer_list<std::pair<const char*, Type>> settings) {
    for (const auto& [setting, type] : settings)
        out.push_back({prefix + setting, type});
}

// Adds 30 entries per prefix, six for each of five bands: for "Input3" they run from
// "Input3Filter1Type" to "Input3Filter5Enable".
void AddBands(Entries& out, const std::string& prefix) {
    for (int band = 1; band <= 5; ++band) {
        const std::string key = prefix + "Filter" + std::to_string(band);
        AddSettings(out, key,
                    {{"Type", Type::Integer},
                     {"Freq", Type::Integer},
                     {"Bandwidth", Type::Integer},
                     {"Gain", Type::Integer},
                     {"Slope", Type::Integer},
                     {"Enable", Type::Boolean}});
    }
}

// Every selected input gets 7 common settings and 30 filter settings, followed by at most one
// block for its kind. That makes 61 keys with the first block, 41 with the second, 42 with the
// third and 37 with none.
void AddInputs(Entries& out, const CSignals& channels) {
    for (const auto& signal : Select(channels, 0x9)) {
        const std::string prefix = "Input" + signal->Title();
        AddSettings(out, prefix,
                    {{"FiltersEnable", Type::Boolean},
                     {"Fader", Type::Integer},
                     {"Gain", Type::Integer},
                     {"Label", Type::Text},
                     {"Mute", Type::Boolean},
                     {"Level", Type::Integer},
                     {"Activity", Type::Boolean}});
        AddBands(out, prefix);
        // The masks are tried in this order and the first match wins, so an input that also
        // matches a later mask does not get that block. Reordering the tests could change which
        // keys such an input has.
        if (Is(*signal, 0x29)) {
            AddSettings(out, prefix,
                        {{"AEC", Type::Boolean},
                         {"AECMode", Type::Integer},
                         {"AGC", Type::Boolean},
                         {"AGCMax", Type::Integer},
                         {"AGCMin", Type::Integer},
                         {"AGCRate", Type::Integer},
                         {"Mic", Type::Integer},
                         {"Noise", Type::Boolean},
                         {"NoiseLevel", Type::Integer},
                         {"Phantom", Type::Boolean},
                         {"RefAssign", Type::Integer},
                         {"AutoMixerGateControl", Type::Integer},
                         {"AutoMixerGateRatio", Type::Integer},
                         {"AutoMixerGateThreshold", Type::Integer},
                         {"AutoMixerAssign", Type::Integer},
                         {"AutoMixerPriority", Type::Integer},
                         {"AutoMixerAuto", Type::Boolean},
                         {"AutoMixerGateLevel", Type::Integer},
                         {"AutoMixerCameraGateLevel", Type::Integer},
                         {"RoomGain", Type::Integer},
                         {"AGCGain", Type::Integer},
                         {"AECState", Type::Integer},
                         {"AECTransmit", Type::Integer},
                         {"AECReceive", Type::Integer}});
        } else if (Is(*signal, 0x20000)) {
            // The telephone input's AGC has the microphone words.
            AddSettings(out, prefix,
                        {{"AGC", Type::Boolean},
                         {"AGCMax", Type::Integer},
                         {"AGCMin", Type::Integer},
                         {"AGCRate", Type::Integer}});
        } else if (Is(*signal, 0x10001)) {
            // These gain control keys start with "LAGC", so an input of this branch has no plain
            // "AGC" key.
            AddSettings(out, prefix,
                        {{"LAGC", Type::Boolean},
                         {"LAGCMax", Type::Integer},
                         {"LAGCMin", Type::Integer},
                         {"LAGCRate", Type::Integer},
                         {"ORBMode", Type::Boolean}});
        }
    }
}

// Adds the settings of each output first, then the entries that are only labels, the bus
// reference, the line links and the references. An output has 9 common settings and 30 filter
// settings, with "ORBMode" between them where it applies.
void AddOutputs(Entries& out, const CSignals& channels) {
    for (const auto& signal : Select(channels, 0xA)) {
        const std::string prefix = "Output" + signal->Title();
        AddSettings(out, prefix,
                    {{"DelayEnable", Type::Boolean},
                     {"Delay", Type::Integer},
                     {"Gain", Type::Integer},
                     {"Label", Type::Text},
                     {"Mute", Type::Boolean},
                     {"NOMAttenuation", Type::Boolean},
                     {"FiltersEnable", Type::Boolean},
                     {"Level", Type::Integer},
                     {"Activity", Type::Boolean}});
        // An output that matches either mask goes without "ORBMode".
        if (!Is(*signal, 0x20000) && !Is(*signal, 0x40000))
            out.push_back({prefix + "ORBMode", Type::Boolean});
        AddBands(out, prefix);
    }
    // These signals get a label and nothing else. They share the "Output" prefix with the loop
    // above, so their titles must differ from the titles there, or the same label key would be
    // listed twice.
    for (const auto& signal : Select(channels, 0x210))
        out.push_back({"Output" + signal->Title() + "Label", Type::Text});
    for (const auto& signal : Select(channels, 0x900))
        out.push_back({"SubMix" + signal->Title() + "Label", Type::Text});
    for (const auto& signal : Select(channels, 0x410))
        out.push_back({"DQBus" + signal->Title() + "Label", Type::Text});
    out.push_back({"DQBusRef", Type::Integer});
    // Counts the line inputs, leaving out signals that match 0x20000 as well. A link needs both of
    // its lines: with 1 line there is no link key, with 2 or 3 only "LinkABLAGC", and with 4 both.
    std::size_t lines = 0;
    for (const auto& signal : Select(channels, 0x10001))
        if (!Is(*signal, 0x20000)) ++lines;
    if (lines >= 2) out.push_back({"LinkABLAGC", Type::Boolean});
    if (lines >= 4) out.push_back({"LinkCDLAGC", Type::Boolean});
    for (const auto& signal : Select(channels, 0x40)) {
        // The first character of the title is dropped, so a title "X1" would give "Reference1".
        // The title must not be empty, because substr(1) throws on an empty string.
        const std::string prefix = "Reference" + signal->Title().substr(1);
        AddSettings(out, prefix,
                    {{"Gain", Type::Integer},
                     {"Label", Type::Text},
                     {"Level", Type::Integer},
                     {"Activity", Type::Boolean}});
    }
}

void AddCrosspoints(Entries& out, const CSignals& channels) {
    // The destinations are the same for every input, so they are selected once, outside the loop.
    const auto outputs = Select(channels, kMatrixDestination);
    // Pairs every source with every destination: 8 sources and 8 destinations would give 64 pairs
    // and 128 gain and mute keys. The titles are joined without a separator, input first, so "3"
    // and "A" make "Matrix3AGain".
    for (const auto& input : Select(channels, kMatrixSource)) {
        for (const auto& output : outputs) {
            const std::string key = "Matrix" + input->Title() + output->Title();
            out.push_back({key + "Gain", Type::Integer});
            out.push_back({key + "Mute", Type::Boolean});
            // The mask is the one that gives an input its "AEC" settings in AddInputs, so the two
            // sets of keys belong to the same inputs.
            if (Is(*input, 0x29)) out.push_back({key + "Gate", Type::Boolean});
        }
    }
    for (const auto& slot : Select(channels, 0x410)) {
        // Unlike the matrix above, a slot is paired only with what the selection returns for the
        // slot's own group. A slot with an empty group would select the same signals as a call
        // that names no group.
        for (const auto& mix : Select(channels, 0x900, slot->Group())) {
            const std::string key = "Matrix" + slot->Title() + mix->Title();
            out.push_back({key + "Gain", Type::Integer});
            out.push_back({key + "Mute", Type::Boolean});
        }
    }
}

// Takes no channels, so these keys are the same for every model, whether or not the model has the
// feature.
void AddDeviceWide(Entries& out) {
    for (int n = 1; n <= 2; ++n)
        AddSettings(out, "AutoMixer" + std::to_string(n),
                    {{"Bus", Type::Integer},
                     {"Chairman", Type::Boolean},
                     {"ChairmanMic", Type::Integer},
                     {"LastMicMode", Type::Integer},
                     {"LastMicNumber", Type::Integer},
                     {"NOM", Type::Integer},
                     {"BusNOM", Type::Integer},
                     {"OffAtten", Type::Integer},
                     {"ReferenceEnable", Type::Boolean},
                     {"ReferenceBias", Type::Integer},
                     {"BusEnable", Type::Boolean}});
    // With the empty prefix these names are complete keys. "AutoMixerDecay" and its neighbours
    // carry no number, unlike the "AutoMixer1" and "AutoMixer2" settings above.
    AddSettings(out, "",
                {{"ACKMode", Type::Boolean},
                 {"AutoMixerDecay", Type::Integer},
                 {"AutoMixerHold", Type::Integer},
                 {"AutoMixerCameraGateThreshold", Type::Integer},
                 {"CameraGates", Type::Boolean},
                 {"DSPLoad", Type::Integer},
                 {"DSPLoadEnable", Type::Boolean},
                 {"DeviceLabel", Type::Text},
                 {"EntryTones", Type::Boolean},
                 {"ErrorReporting", Type::Boolean},
                 {"FrontLock", Type::Boolean},
                 {"FrontPassword", Type::Text},
                 {"GlobalMute", Type::Boolean},
                 {"Gates", Type::Boolean},
                 {"Levels", Type::Boolean},
                 {"LevelSelect", Type::Text},
                 {"LCDContrast", Type::Integer},
                 {"Meter", Type::Integer},
                 {"ModemEnable", Type::Boolean},
                 {"ModemInit", Type::Text},
                 {"NVLock", Type::Boolean},
                 {"NVPassword", Type::Text},
                 {"RingTones", Type::Boolean},
                 {"SignalGeneratorLabel", Type::Text},
                 {"SignalGeneratorGain", Type::Integer},
                 {"SignalGeneratorMute", Type::Boolean},
                 {"SignalGeneratorType", Type::Integer},
                 {"ScreenSaverDelay", Type::Integer},
                 {"ScreenSaverEnable", Type::Boolean},
                 {"ScreenSaverStart", Type::Integer},
                 {"AutoAnswer", Type::Boolean},
                 {"AutoHangupCP", Type::Boolean},
                 {"AutoHangupLD", Type::Boolean},
                 {"BaudSetting", Type::Integer},
                 {"Country", Type::Integer},
                 {"DialNumber", Type::Text},
                 {"DialToneGain", Type::Integer},
                 {"DTMFGain", Type::Integer},
                 {"Fan", Type::Boolean},
                 {"FlowSetting", Type::Integer},
                 {"LineEchoCancelMode", Type::Integer},
                 {"LineEchoCancel", Type::Boolean},
                 {"Phone", Type::Boolean},
                 {"UserToneGainTo", Type::Integer},
                 {"UserToneGainFrom", Type::Integer},
                 {"HeadsetInterface", Type::Integer}});
    // Pages and texts both count from 0, giving 8 keys from "ScreenSaver0Text0" to
    // "ScreenSaver3Text1".
    for (int page = 0; page <= 3; ++page)
        AddSettings(out, "ScreenSaver" + std::to_string(page),
                    {{"Text0", Type::Text}, {"Text1", Type::Text}});
}

void AddLogic(Entries& out) {
    AddSettings(out, "",
                {{"LogicInputEnable", Type::Boolean},
                 {"LogicInputPolarity", Type::Text},
                 {"LogicOutputEnable", Type::Boolean},
                 {"LogicOutputPolarity", Type::Text}});
    // Pins count from 1, while the groups and their values below count from 0. The last key here
    // is "LogicInput24Held".
    for (int pin = 1; pin <= 24; ++pin)
        AddSettings(out, "LogicInput" + std::to_string(pin),
                    {{"Label", Type::Text},
                     {"Activated", Type::Text},
                     {"Deactivated", Type::Text},
                     {"Held", Type::Text}});
    // Outputs have no "Held" entry, so each pin adds three keys, not four.
    for (int pin = 1; pin <= 20; ++pin)
        AddSettings(out, "LogicOutput" + std::to_string(pin),
                    {{"Label", Type::Text}, {"Activated", Type::Text}, {"Deactivated", Type::Text}});
    // Each group has 34 keys, its label and selection and 32 commands, so the four groups add 136.
    // The last one is "LogicGroup3Value31Command".
    for (int group = 0; group <= 3; ++group) {
        const std::string prefix = "LogicGroup" + std::to_string(group);
        AddSettings(out, prefix, {{"Label", Type::Text}, {"Select", Type::Text}});
        for (int value = 0; value <= 31; ++value)
            out.push_back({prefix + "Value" + std::to_string(value) + "Command", Type::Text});
    }
}

// Both loops include their upper bound: 48 presets and 256 macros with two keys each make 608, and
// the two single settings bring the total to 610.
void AddPresetsAndMacros(Entries& out) {
    AddSettings(out, "", {{"PresetPowerUp", Type::Integer}, {"LastPresetExecuted", Type::Integer}});
    for (int n = 0; n <= 47; ++n)
        AddSettings(out, "Preset" + std::to_string(n), {{"Label", Type::Text}, {"Contents", Type::Text}});
    for (int n = 0; n <= 255; ++n)
        AddSettings(out, "Macro" + std::to_string(n), {{"Label", Type::Text}, {"Contents", Type::Text}});
}

// The order of these calls is the order FixtureStoreKeys promises, so moving one changes its
// result as well as the order in which the store is filled.
Entries EntriesOf(const CSignals& channels) {
    Entries out;
    AddInputs(out, channels);
    AddOutputs(out, channels);
    AddCrosspoints(out, channels);
    AddDeviceWide(out);
    AddLogic(out);
    AddPresetsAndMacros(out);
    return out;
}

vb::Variant Neutral(Type type) {
    switch (type) {
    case Type::Integer:
        return vb::Integer(0);
    case Type::Boolean:
        return vb::Variant(false);
    case Type::Text:
        return vb::Variant(std::string());
    }
    // Reached only by a value without a case above; a new Type left out of the switch would start
    // as an empty Variant.
    return {};
}

} // namespace

// Every entry gets the same flags, whatever its type, so a test cannot tell settings from metering
// values by them.
void AddFixtureStore(IAttributeStore& store, const CSignals& channels) {
    for (const auto& entry : EntriesOf(channels))
        store.Add(entry.Key, Neutral(entry.Kind), CAttribute::kHardware | CAttribute::kSaved, "");
}

std::vector<std::string> FixtureStoreKeys(const CSignals& channels) {
    std::vector<std::string> keys;
    // The loop variable is not const because the keys are moved out; the list belongs to this call
    // alone and is dropped after the loop.
    for (auto& entry : EntriesOf(channels))
        keys.push_back(std::move(entry.Key));
    return keys;
}

} // namespace mwtest
