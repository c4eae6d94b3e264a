/*
 * Runs the generation of a project, device by device, inside a ProjectBuild. GenerateProject fixes
 * the order: create and address the device, clear its matrix, hand out its bus role, write the
 * general settings, then the channels, and finish. The attributes go to the device's attribute
 * store by key, with keys composed from the channel name. The crosspoint, macro and finishing
 * steps do nothing here; they mark the points in the sequence where a generator's own routing
 * belongs.
 */
#include "wizard/IProjectWizardBackend.h"

#include "comm/IDevice.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/IAttributeStore.h"
#include "wizard/CDeviceSpec.h"
#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/GenerationSupport.h"
#include "wizard/ProjectBuild.h"

using generation::Int;

namespace {

constexpr std::int32_t kHMP6200 = 17;
// The low byte is 0x11, the 17 of kHMP6200, with bit 30 set as well; the search below tests for
// both values.
constexpr std::int32_t kHMP6200Stereo = 0x40000011;
constexpr std::int32_t kORB3300 = 8;
constexpr std::int32_t kLecternMic = 2004;
constexpr std::int32_t kMicInputsMask = 33;

// A free slot yields a null signal and is passed over.
bool HoldsHMP6200(CDeviceSpec::SlotList& list) {
    for (const auto& slot : list.Items()) {
        const auto input = generation::SignalOf<CInputSpec>(*slot);
        if (input && (input->IsType(kHMP6200) || input->IsType(kHMP6200Stereo))) return true;
    }
    return false;
}

std::string Replaced(std::string text, char from, char to) {
    for (char& c : text)
        if (c == from) c = to;
    return text;
}

}  // namespace

// Looks through the microphone and line channels only; telephone and handset channels are not
// searched. Without a device collection the answer is false.
bool IProjectWizardBackend::HMP6200Connected() const {
    if (!mDeviceCollection) return false;
    for (const auto& spec : mDeviceCollection->Items())
        if (HoldsHMP6200(spec->MicInputs()) || HoldsHMP6200(spec->LineInputs())) return true;
    return false;
}

std::shared_ptr<CProject> IProjectWizardBackend::GenerateDevicesAndAttributes(const std::string&) { return nullptr; }

void IProjectWizardBackend::GenerateMacros(const DocumentRef&, CDeviceSpec&, const DeviceList&) {}

// An empty text means that generation can start. The order of the tests decides which reason is
// shown when both are missing.
std::string IProjectWizardBackend::MissingInputs() const {
    if (!mApplication) return "There is no application to hold it.";
    if (!mDeviceCollection || mDeviceCollection->Count() == 0) return "The design holds no devices.";
    return {};
}

std::shared_ptr<CProject> IProjectWizardBackend::GenerateProject(generation::ProjectBuild& build,
                                                                 const std::string& summary) {
    // Checked before the build is begun, so there is nothing to abandon yet and showing the reason
    // is enough. The same string later receives the reasons of Begin and CreateDevice.
    std::string reason = MissingInputs();
    if (!reason.empty()) {
        generation::ShowProjectNotCreated(reason);
        return nullptr;
    }
    const DeviceList& devices = *mDeviceCollection;
    try {
        if (!build.Begin(mApplication, summary, reason)) {
            build.Abandon(reason);
            return nullptr;
        }
        // The whole collection is counted before the first device is made, because the first
        // candidate can become master only if a second device off the telephone bus exists.
        auto roles = generation::BusReferenceRoles::For(devices);
        for (const auto& spec : devices.Items()) {
            DocumentRef device = build.CreateDevice(spec->Address(), reason);
            if (!device) {
                build.Abandon(reason);
                return nullptr;
            }
            generation::DeviceOf(device)->SetAddress(spec->Address());
            generation::EngineOf(device)->ClearMatrix();
            bool master = false, follower = false;
            roles.Next(device, *spec, master, follower);
            SetGeneralDeviceParams(device, *spec);
            BlankDQBusLabels(device);
            SetChannelParams(device, *spec, master, follower, roles.ReferenceText());
            GenerateMacros(device, *spec, devices);
            FinishDevice(device, *spec);
        }
        // Runs once, after the last device, and still inside the try: an exception here abandons
        // the build just as one from a device step does.
        FinishChain(build);
    } catch (const std::exception& error) {
        build.Abandon(generation::ReasonOf(error));
        return nullptr;
    }
    return build.Project();
}

void IProjectWizardBackend::FinishDevice(const DocumentRef&, CDeviceSpec&) {}

void IProjectWizardBackend::FinishChain(generation::ProjectBuild&) {}

// Fills the channels of one device: microphones first, then the other inputs, the outputs, the
// submixes and last the bus reference. Without an attribute store nothing is written.
void IProjectWizardBackend::SetChannelParams(const DocumentRef& device, CDeviceSpec& spec, bool master,
                                             bool follower, const std::string& referenceText) {
    auto* store = generation::StoreOf(device);
    if (!store) return;
    store->SetDeviceValue("ScreenSaver1Text1",
                          "  " + spec.Name + " : " + generation::TwoDigits(spec.NumericalAddress()));
    for (const auto& slot : spec.MicInputs().Items()) {
        const std::string ch = generation::ChannelOf(*slot);
        if (const auto input = generation::SignalOf<CInputSpec>(*slot)) {
            SetInputParams(device, ch, *input);
            SetInputCrosspoints(device, spec, ch, input.get());
            SetMicLogic(device, spec, ch, input);
        } else {
            // A free microphone channel still goes through a crosspoint step and gets its logic
            // labels, with a null input standing for the free slot.
            store->SetDeviceValue("Input" + ch + "Label", "-");
            SetFreeMicCrosspoints(device, spec, ch);
            SetMicLogic(device, spec, ch, nullptr);
        }
        // Written for occupied and free microphone channels alike, so a follower's channels all
        // carry the same assignment.
        store->SetDeviceValue("Input" + ch + "RefAssign", Int(follower ? 3 : 1));
    }
    for (const auto* list : {&spec.LineInputs(), &spec.TelInputs(), &spec.IPTelInputs()}) {
        for (const auto& slot : list->Items()) {
            const std::string ch = generation::ChannelOf(*slot);
            if (const auto input = generation::SignalOf<CInputSpec>(*slot)) {
                SetInputParams(device, ch, *input);
                SetInputCrosspoints(device, spec, ch, input.get());
            } else {
                // Unlike a free microphone, a free line, telephone or handset input gets its "-"
                // label and no crosspoint step.
                store->SetDeviceValue("Input" + ch + "Label", "-");
            }
        }
    }
    for (const auto* list : {&spec.LineOutputs(), &spec.TelOutputs(), &spec.IPTelOutputs(), &spec.SpkrOutputs()}) {
        for (const auto& slot : list->Items()) {
            const std::string ch = generation::ChannelOf(*slot);
            if (const auto output = generation::SignalOf<COutputSpec>(*slot))
                SetOutputParams(device, ch, *output);
            else
                store->SetDeviceValue("Output" + ch + "Label", "-");
        }
    }
    // The submix lists come from the engine. Without it the channel attributes above stay written,
    // but the submixes and the bus reference are left out.
    auto* engine = generation::EngineOf(device);
    if (!engine) return;
    // A submix return has no input signal behind it, hence the null; its title serves as the
    // channel name.
    for (const auto& signal : engine->Signals(generation::kSubMixReturns)->Items())
        if (RoutesSubMix(signal->Title())) SetInputCrosspoints(device, spec, signal->Title(), nullptr);
    for (const auto& signal : engine->Signals(generation::kSubMixLabels)->Items())
        store->SetDeviceValue("SubMix" + signal->Title() + "Label", SubMixLabel(signal->Title()));
    store->SetDeviceValue("DQBusRef", Int(master ? 1 : 0));
    // The enable flag is written for followers only; for a master or a device without a role it
    // keeps the value it had.
    if (follower) store->SetDeviceValue("DQBusRefEnable", false);
    store->SetDeviceValue("DQBusRefDevice", referenceText);
}

// An implementation has to expect a null input: SetChannelParams passes one for submix returns and
// a signal for occupied channels.
void IProjectWizardBackend::SetInputCrosspoints(const DocumentRef&, CDeviceSpec&, const std::string&,
                                                const CInputSpec*) {}

void IProjectWizardBackend::SetFreeMicCrosspoints(const DocumentRef&, CDeviceSpec&, const std::string&) {}

// With false for each title, SetChannelParams routes no submix; the submix labels are written
// regardless of this answer.
bool IProjectWizardBackend::RoutesSubMix(const std::string&) const { return false; }

std::string IProjectWizardBackend::SubMixLabel(const std::string&) const { return "-"; }

void IProjectWizardBackend::SetGeneralDeviceParams(const DocumentRef& device, CDeviceSpec& spec) const {
    auto* store = generation::StoreOf(device);
    if (!store) return;
    // Name and number are parted by " : " here, so address F00 on a DQ5790 gives "DQ5790 : 00",
    // whereas DeviceLabel joins them without blanks.
    store->SetDeviceValue("DeviceLabel", spec.Name + " : " + generation::LastTwo(spec.Address()));
    if (spec.MaxTelInputs() > 0) {
        store->SetDeviceValue("UserToneGainFrom", Int(-10));
        store->SetDeviceValue("DTMFGain", Int(-6));
        store->SetDeviceValue("DialToneGain", Int(-6));
    }
}

void IProjectWizardBackend::BlankDQBusLabels(const DocumentRef& device) const {
    auto* store = generation::StoreOf(device);
    if (!store) return;
    // Writes 40 labels, eight for each of the five buses, from DQBusPB0Label to DQBusZB7Label.
    // Runs before the macro and finishing steps, so a label written there is not blanked again.
    for (int i = 0; i <= 7; ++i)
        for (const char* bus : {"PB", "WB", "XB", "YB", "ZB"})
            store->SetDeviceValue("DQBus" + std::string(bus) + std::to_string(i) + "Label", "-");
}

void IProjectWizardBackend::SavePowerOnPreset(const DocumentRef& device) const {
    auto* engine = generation::EngineOf(device);
    if (!engine) return;
    // The number 16 has to agree in three places: the preset stored, the key of its label and the
    // preset named for power-up.
    engine->StorePreset(16);
    if (auto* store = generation::StoreOf(device)) {
        store->SetDeviceValue("Preset16Label", "Power On Preset");
        store->SetDeviceValue("PresetPowerUp", Int(16));
    }
}

// Writes one occupied input's own settings; the routing is left to SetInputCrosspoints. Both the
// store and the engine are needed, otherwise not even the label is written.
void IProjectWizardBackend::SetInputParams(const DocumentRef& device, const std::string& ch,
                                           const CInputSpec& input) const {
    auto* store = generation::StoreOf(device);
    auto* engine = generation::EngineOf(device);
    if (!store || !engine) return;
    const std::string key = "Input" + ch;
    store->SetDeviceValue(key + "Label", input.Name);
    store->SetDeviceValue(key + "Gain", Int(input.Gain));
    store->SetDeviceValue(key + "Mute", false);
    // The channel's name, not the signal's class, separates the two branches: digits mean a
    // microphone channel, which has the microphone and automixer attributes.
    if (!generation::IsNumber(ch)) {
        if (input.IsType(kORB3300)) store->SetDeviceValue(key + "ORBMode", true);
    } else {
        store->SetDeviceValue(key + "Mic", Int(input.MicLevel ? 1 : 0));
        store->SetDeviceValue(key + "Phantom", input.PhantomPower);
        const bool wireless = input.IsClass(2);
        if (input.IsClass(1) || wireless) {
            // With a single microphone input on the device, only automixer 1 is used, and its bus
            // value depends on the class: 2 for class 2, else 1. With more inputs the classes are
            // split: a class 2 signal on channel 3 sets Input3AutoMixerAssign to 2 and
            // AutoMixer2Bus to 2.
            if (engine->Signals(kMicInputsMask)->Count() == 1) {
                store->SetDeviceValue(key + "AutoMixerAssign", Int(1));
                store->SetDeviceValue("AutoMixer1BusEnable", true);
                store->SetDeviceValue("AutoMixer1Bus", Int(wireless ? 2 : 1));
            } else {
                // Both buses are enabled whichever class this channel holds; only the assignment
                // and the bus value below depend on it.
                store->SetDeviceValue("AutoMixer1BusEnable", true);
                store->SetDeviceValue("AutoMixer2BusEnable", true);
                if (wireless) {
                    store->SetDeviceValue(key + "AutoMixerAssign", Int(2));
                    store->SetDeviceValue("AutoMixer2Bus", Int(2));
                } else {
                    store->SetDeviceValue(key + "AutoMixerAssign", Int(1));
                    store->SetDeviceValue("AutoMixer1Bus", Int(1));
                }
            }
            // The automatic gain itself is still switched on below for these inputs; only its
            // maximum is set to 0.
            if (wireless || input.IsType(kLecternMic)) store->SetDeviceValue(key + "AGCMax", Int(0));
            store->SetDeviceValue(key + "Filter1Enable", true);
            store->SetDeviceValue(key + "Filter1Type", Int(5));
            store->SetDeviceValue(key + "Filter1Freq", Int(80));
            store->SetDeviceValue(key + "AGC", true);
            store->SetDeviceValue(key + "Noise", true);
        } else {
            // Any other class on a microphone channel gets these values written explicitly, so it
            // does not depend on what the attributes held before.
            store->SetDeviceValue(key + "AutoMixerAssign", Int(0));
            store->SetDeviceValue(key + "AGC", false);
            store->SetDeviceValue(key + "Noise", false);
        }
    }
    // The key names no channel: the setting belongs to the device, and a later class 6 input on
    // the same device replaces it.
    if (input.IsClass(6)) store->SetDeviceValue("HeadsetInterface", Int(input.HeadsetInterface));
}

// Sets up the logic input and outputs of one microphone channel. The steps share n, mute and gate,
// so their order matters: the later steps write what the earlier ones built.
void IProjectWizardBackend::SetMicLogic(const DocumentRef& device, CDeviceSpec& spec, const std::string& ch,
                                        const std::shared_ptr<CInputSpec>& input) const {
    auto* store = generation::StoreOf(device);
    if (!store) return;
    // Each step stands alone: one that fails leaves the others to run.
    auto step = [](auto&& body) {
        try {
            body();
        } catch (...) {
        }
    };
    // A free channel is labelled by its number, for example "Input 3".
    std::string label = input ? input->Name : "Input " + ch;
    const bool second = generation::IsNumber(ch);
    int n = 0;
    std::string mute, gate;
    step([&] {
        store->SetDeviceValue("LogicInput" + ch + "Label", label);
        store->SetDeviceValue("LogicInput" + ch + "Activated", "MACROX3");
        store->SetDeviceValue("LogicInput" + ch + "Deactivated", "MACROX2");
    });
    step([&] { store->SetDeviceValue("LogicOutput" + ch + "Label", label); });
    step([&] {
        if (!second) return;
        n = std::stoi(ch);
        // A numbered channel has a second logic output eight places up: channel 2 also uses
        // LogicOutput10.
        store->SetDeviceValue("LogicOutput" + std::to_string(n + 8) + "Label", label);
    });
    step([&] {
        mute = "MUTEI*";
        // One character per microphone input, then one dot per line input, with 0 at this channel.
        // Channel 2 on a device with four microphone and two line inputs gives "MUTEI*.0....".
        for (int i = 1; i <= spec.MaxMicInputs(); ++i) mute += ch == std::to_string(i) ? '0' : '.';
        mute.append(static_cast<std::size_t>(spec.MaxLineInputs()), '.');
    });
    step([&] {
        if (!second) return;
        gate = "GATE*";
        // The gate mask covers the microphone inputs alone: channel 2 of four gives "GATE*.1..".
        for (int i = 1; i <= spec.MaxMicInputs(); ++i) gate += ch == std::to_string(i) ? '1' : '.';
    });
    step([&] {
        store->SetDeviceValue("LogicOutput" + ch + "Activated", mute);
        // The release command is the same mask with the digit turned over, "MUTEI*.1....". This
        // works because the command's prefix contains no 0 of its own; the gate prefix likewise
        // contains no 1.
        store->SetDeviceValue("LogicOutput" + ch + "Deactivated", Replaced(mute, '0', '1'));
        store->SetDeviceValue("LogicOutput" + ch + "Polarity", true);
    });
    step([&] {
        // If the number could not be read, n is still 0 and this second output is left alone.
        if (!second || n == 0) return;
        store->SetDeviceValue("LogicOutput" + std::to_string(n + 8) + "Activated", gate);
        store->SetDeviceValue("LogicOutput" + std::to_string(n + 8) + "Deactivated", Replaced(gate, '1', '0'));
    });
}

// Outputs need no test of the channel's name: line, telephone, handset and amplifier outputs share
// the same three attributes, and the ORB mode depends on the signal's type alone.
void IProjectWizardBackend::SetOutputParams(const DocumentRef& device, const std::string& ch,
                                            const COutputSpec& output) const {
    auto* store = generation::StoreOf(device);
    auto* engine = generation::EngineOf(device);
    if (!store || !engine) return;
    store->SetDeviceValue("Output" + ch + "Label", output.Name);
    store->SetDeviceValue("Output" + ch + "Gain", Int(output.Gain));
    store->SetDeviceValue("Output" + ch + "Mute", false);
    if (output.IsType(kORB3300)) store->SetDeviceValue("Output" + ch + "ORBMode", true);
}
