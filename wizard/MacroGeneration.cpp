/*
 * Writes the macro lines and labels of one device from the signals on its channels and the
 * crosspoints open in its matrix, so both have to be in place before Generate is called. Generate
 * makes a Generator for a single run, which works through the microphones, the other inputs, the
 * telephone inputs and the amplifier outputs, sending lines to the engine and labels to the
 * attribute store. The later passes draw macro numbers from one running counter, so their order
 * decides which number a signal gets. Stereo halves are looked up across all devices, and commands
 * for another device carry its address.
 */
#include "wizard/MacroGeneration.h"

#include <string>
#include <vector>

#include "devicefamily/IDQ57xx.h"
#include "framework/IAttributeStore.h"
#include "wizard/CDeviceSpec.h"
#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/GenerationSupport.h"

namespace macros {

namespace {

using DeviceList = vb::Collection<std::shared_ptr<CDeviceSpec>>;
using generation::ChannelOf;
using generation::SignalOf;

// The signal's name without the " L" or " R" of a stereo half.
template <typename Spec>
std::string BaseName(const Spec& signal) {
    const std::string& name = signal.Name;
    // A stereo "Program L" gives "Program", which suits a macro that serves both halves. A mono
    // signal called "Stage L" keeps its full name, because the ending is looked at only for stereo
    // signals.
    if (signal.IsStereo() && name.size() >= 2) {
        const std::string tail = name.substr(name.size() - 2);
        if (tail == " L" || tail == " R") return name.substr(0, name.size() - 2);
    }
    return name;
}

// FindPartner leaves Device set only when Signal is set too, so testing Device is enough before
// Signal is used.
template <typename Spec>
struct Partner {
    std::shared_ptr<Spec> Signal;
    const CDeviceSpec* Device = nullptr;  // nothing: no partner
    bool SameDevice = false;
};

// Picks the input or output search at compile time from the signal type. The result tests false
// when no list of this device holds the key.
template <typename Spec>
CDeviceSpec::SlotListRef HoldingList(CDeviceSpec& spec, const std::string& key) {
    if constexpr (std::is_same_v<Spec, CInputSpec>)
        return spec.FindInputCollectionByKey(key);
    else
        return spec.FindOutputCollectionByKey(key);
}

// Searches the signal's own device first and then the others in list order, stopping at the first
// one that holds the key. A mono signal returns at once with no partner.
template <typename Spec>
Partner<Spec> FindPartner(const Spec& signal, CDeviceSpec& spec, const DeviceList& devices) {
    Partner<Spec> partner;
    if (!signal.IsStereo()) return partner;
    CDeviceSpec::SlotListRef list = HoldingList<Spec>(spec, signal.stereoKey);
    if (list) {
        partner.Device = &spec;
        partner.SameDevice = true;
    } else {
        for (const auto& other : devices.Items()) {
            if ((list = HoldingList<Spec>(*other, signal.stereoKey))) {
                partner.Device = other.get();
                break;
            }
        }
    }
    if (!list) return partner;
    for (const auto& slot : list->Items()) {
        const auto held = SignalOf<Spec>(*slot);
        if (held && held->Key() == signal.stereoKey) {
            partner.Signal = held;
            break;
        }
    }
    // A list was found but no slot in it yielded the signal, so Device is cleared again; otherwise
    // callers would go on to dereference an empty Signal.
    if (!partner.Signal) partner.Device = nullptr;
    return partner;
}

// Needs a partner whose Device is set. With the partner on channel "B", the word "FADERI" and the
// parameter ">1" give "FADERIB>1"; for a partner on another device, "BROADA:" and that device's
// address go in front.
template <typename Spec>
std::string PartnerLine(const Partner<Spec>& partner, const std::string& word, const std::string& parameter) {
    const std::string line = word + partner.Signal->MappedSignalName + parameter;
    return partner.SameDevice ? line : "BROADA:" + partner.Device->Address() + line;
}

// An empty slot counts as a microphone, so a free mic channel still gets its fader and mute lines.
bool IsMicrophoneSlot(const CMapping& slot) {
    const auto input = SignalOf<CInputSpec>(slot);
    return !input || input->IsClass(1) || input->IsClass(2);
}

bool IsCodecLike(const CInputSpec& input) {
    return input.IsClass(3) || input.IsClass(5) || input.IsClass(6) || input.IsClass(9);
}

// Copies of the list of the lists, keyed by channel name, for a walk that takes stereo partners out.
CDeviceSpec::SlotList WorkingList(std::initializer_list<CDeviceSpec::SlotList*> lists) {
    // When two slots share a channel name the first one is kept, as the name is the key. Removing
    // entries from this list leaves the device's own lists whole.
    CDeviceSpec::SlotList work;
    for (const auto* list : lists)
        for (const auto& slot : list->Items()) {
            const std::string key = ChannelOf(*slot);
            if (!work.Contains(key)) work.Add(slot->Copy(), key);
        }
    return work;
}

void Drop(CDeviceSpec::SlotList& work, const std::string& key) {
    if (work.Contains(key)) work.Remove(key);
}

class Generator {
public:
    Generator(const DocumentRef& device, IDQ57xx& engine, IAttributeStore& store, CDeviceSpec& spec,
              const DeviceList& devices, const Options& options)
        : mDevice(device), mEngine(engine), mStore(store), mSpec(spec), mDevices(devices), mOptions(options) {}

    // The order matters: the microphones use fixed macros, and every later pass continues from the
    // number the one before it reached.
    void Run() {
        FixedLabels();
        OwnMicrophones();
        if (mOptions.Zone) SubMixReinforcement();
        OtherMicrophones();
        // The first number after the fixed macros, which are 0 to 3, or 0 to 5 when the zone
        // design adds its reinforcement pair.
        mNumber = mOptions.Zone ? 6 : 4;
        NonMicrophoneInputs();
        PhoneInputs(mSpec.TelInputs());
        PhoneInputs(mSpec.IPTelInputs());
        // Has to be filled before the two amplifier passes, because CodecLines walks it for each
        // amplifier.
        if (mOptions.Zone) mAllInputs = WorkingList({&mSpec.MicInputs(), &mSpec.LineInputs(), &mSpec.TelInputs(),
                                                     &mSpec.IPTelInputs()});
        LineOutputAmplifiers();
        InternalAmplifiers();
        // Comes last because the amplifier passes set mAmplifier. The reference gain is thus
        // stepped once per macro run, however many amplifiers the device has.
        if (mOptions.CodecFlag && mAmplifier) {
            Append(183, "REFGAINR1>1");
            Append(184, "REFGAINR1<1");
        }
    }

private:
    void Label(int macro, const std::string& text) {
        mStore.SetDeviceValue("Macro" + std::to_string(macro) + "Label", text);
    }
    void Append(int macro, const std::string& line) { mEngine.AppendMacro(static_cast<std::int16_t>(macro), line); }

    void FixedLabels() {
        Label(0, "Mics Up");
        Label(1, "Mics Down");
        Label(2, "Mics Mute");
        Label(3, "Mics Unmute");
        if (mOptions.Zone) {
            Label(4, "Reinforce On");
            Label(5, "Reinforce Off");
        }
        if (mOptions.CodecFlag) {
            Label(180, "Mics Mute");
            Label(181, "Mics Unmute");
            // In the zone design these two macros step crosspoints into the amplifiers; without
            // zones they step the amplifier outputs themselves, hence the different labels.
            Label(183, mOptions.Zone ? "Codecs Up" : "Amps Up");
            Label(184, mOptions.Zone ? "Codecs Down" : "Amps Down");
        }
    }

    // The external amplifiers on the line outputs, by channel, that reinforcement opens and closes.
    std::vector<std::string> ExternalAmplifierChannels() const {
        std::vector<std::string> out;
        for (const auto& slot : mSpec.LineOutputs().Items())
            if (const auto output = SignalOf<COutputSpec>(*slot); output && output->IsClass(7))
                out.push_back(ChannelOf(*slot));
        return out;
    }

    // Only a crosspoint that is open now gets lines, so Reinforce On can never open one that the
    // design left closed. Macro 4 writes mute 0 and macro 5 writes mute 1 for the same crosspoint.
    void Reinforcement(const std::string& input, const std::string& output) {
        if (!CrosspointOpen(mDevice, input, output)) return;
        Append(4, "MMUTE" + input + "," + output + ",0");
        Append(5, "MMUTE" + input + "," + output + ",1");
    }

    void OwnMicrophones() {
        const auto amplifiers = mOptions.Zone ? ExternalAmplifierChannels() : std::vector<std::string>{};
        for (const auto& slot : mSpec.MicInputs().Items()) {
            if (!IsMicrophoneSlot(*slot)) continue;
            const std::string c = ChannelOf(*slot);
            Append(0, "FADERI" + c + ">1");
            Append(1, "FADERI" + c + "<1");
            Append(2, "MUTEI" + c + "1");
            Append(3, "MUTEI" + c + "0");
            Append(180, "MUTEI" + c + "1");
            Append(181, "MUTEI" + c + "0");
            // Unlike the fader and mute lines, reinforcement needs a signal in the slot; an empty
            // channel adds nothing to macros 4 and 5.
            if (SignalOf<CInputSpec>(*slot))
                for (const auto& o : amplifiers) Reinforcement(c, o);
        }
    }

    void SubMixReinforcement() {
        for (const auto& o : ExternalAmplifierChannels())
            for (const char* s : {"WM1", "WM2", "XM1", "XM2"}) Reinforcement(s, o);
    }

    void OtherMicrophones() {
        for (const auto& other : mDevices.Items()) {
            // Compares addresses, so the spec handed to Generate must be the very object in the
            // device list; a copy would get its own microphones a second time through BROADA
            // lines.
            if (other.get() == &mSpec) continue;
            for (const auto& slot : other->MicInputs().Items()) {
                if (!IsMicrophoneSlot(*slot)) continue;
                const std::string c = ChannelOf(*slot);
                // Mute and unmute reach the microphones of all devices, while macros 0 and 1 step
                // only those of this device.
                Append(2, "BROADA:" + other->Address() + "MUTEI" + c + "1");
                Append(3, "BROADA:" + other->Address() + "MUTEI" + c + "0");
            }
        }
    }

    void NonMicrophoneInputs() {
        auto work = WorkingList({&mSpec.MicInputs(), &mSpec.LineInputs()});
        for (const auto& slot : work.Items()) {
            const std::string c = ChannelOf(*slot);
            const auto input = SignalOf<CInputSpec>(*slot);
            // The second test passes over a right or left half that was dropped together with its
            // partner, so a pair on one device uses only two macros.
            if (!input || !work.Contains(c)) continue;
            const auto partner = FindPartner(*input, mSpec, mDevices);
            if (input->IsClass(1) || input->IsClass(2)) continue;
            const std::string base = BaseName(*input);
            // Without zones, a first stereo input "Program" on "A" and "B" puts FADERIA>1 and
            // FADERIB>1 in macro 4, labelled "Program Up", and the "<1" lines in macro 5, labelled
            // "Program Dn". The next input starts at 6.
            Append(mNumber, "FADERI" + c + ">1");
            if (partner.Device) Append(mNumber, PartnerLine(partner, "FADERI", ">1"));
            // The number moves on only here, after the partner's line has gone into the same
            // macro.
            Label(mNumber++, base + " Up");
            Append(mNumber, "FADERI" + c + "<1");
            if (partner.Device) Append(mNumber, PartnerLine(partner, "FADERI", "<1"));
            Label(mNumber++, base + " Dn");
            Drop(work, c);
            // A partner on another device is not dropped, since its channel name could match an
            // unrelated channel in this list.
            if (partner.Device && partner.SameDevice) Drop(work, partner.Signal->MappedSignalName);
        }
    }

    // Telephone inputs are not paired, so the full signal name goes into the label. An empty slot
    // uses up no numbers.
    void PhoneInputs(CDeviceSpec::SlotList& list) {
        for (const auto& slot : list.Items()) {
            const auto input = SignalOf<CInputSpec>(*slot);
            if (!input) continue;
            const std::string c = ChannelOf(*slot);
            Append(mNumber, "FADERI" + c + ">1");
            Label(mNumber, input->Name + " Up");
            Append(mNumber + 1, "FADERI" + c + "<1");
            Label(mNumber + 1, input->Name + " Dn");
            mNumber += 2;
        }
    }

    // The four macros of one amplifier output; partner lines only with a partner.
    void AmplifierMacros(const std::string& c, const std::string& base, const Partner<COutputSpec>* partner) {
        // A partner on this device shares the REFGAINR1 line already written; one on another
        // device needs that line sent there as well.
        const bool remote = partner && partner->Device && !partner->SameDevice;
        auto withPartner = [&](int macro, const std::string& word, const std::string& parameter) {
            Append(macro, word + c + parameter);
            if (partner && partner->Device) Append(macro, PartnerLine(*partner, word, parameter));
        };
        // Starting at 6 with a mono output on "1", macro 6 holds GAINO1>1 and REFGAINR1>1, macro 7
        // the same with "<1", macro 8 MUTEO11 and macro 9 MUTEO10. The next amplifier starts at
        // 10.
        withPartner(mNumber, "GAINO", ">1");
        Append(mNumber, "REFGAINR1>1");
        if (remote) Append(mNumber, "BROADA:" + partner->Device->Address() + "REFGAINR1>1");
        Label(mNumber, base + " Up");
        withPartner(mNumber + 1, "GAINO", "<1");
        Append(mNumber + 1, "REFGAINR1<1");
        if (remote) Append(mNumber + 1, "BROADA:" + partner->Device->Address() + "REFGAINR1<1");
        Label(mNumber + 1, base + " Dn");
        withPartner(mNumber + 2, "MUTEO", "1");
        Label(mNumber + 2, base + " Mute");
        withPartner(mNumber + 3, "MUTEO", "0");
        Label(mNumber + 3, base + " Unmute");
        mNumber += 4;
    }

    // Adds one up and one down step for an open crosspoint, such as MGAINC,1,>1 for input "C" and
    // output "1"; a closed one adds nothing.
    void CodecLinePair(const std::string& input, const std::string& output) {
        if (!CrosspointOpen(mDevice, input, output)) return;
        Append(183, "MGAIN" + input + "," + output + ",>1");
        Append(184, "MGAIN" + input + "," + output + ",<1");
    }

    // The zone design's gain lines of one amplifier output o, and of its partner p on this device.
    void CodecLines(const std::string& o, const std::string& p) {
        for (const auto& slot : mAllInputs.Items()) {
            const auto input = SignalOf<CInputSpec>(*slot);
            if (!input || !IsCodecLike(*input)) continue;
            const std::string i = ChannelOf(*slot);
            CodecLinePair(i, o);
            if (!p.empty()) CodecLinePair(i, p);
        }
        CodecLinePair("PM0", o);
        if (!p.empty()) CodecLinePair("PM0", p);
        // The setting chooses between YM0 with ZM0 and YM1 alone; PM0 is tried in both cases.
        if (!mOptions.RouteStereoSeparately) {
            CodecLinePair("YM0", o);
            CodecLinePair("ZM0", o);
            if (!p.empty()) {
                CodecLinePair("YM0", p);
                CodecLinePair("ZM0", p);
            }
        } else {
            CodecLinePair("YM1", o);
            if (!p.empty()) CodecLinePair("YM1", p);
        }
    }

    void LineOutputAmplifiers() {
        auto work = WorkingList({&mSpec.LineOutputs()});
        for (const auto& slot : work.Items()) {
            const std::string c = ChannelOf(*slot);
            const auto output = SignalOf<COutputSpec>(*slot);
            if (!work.Contains(c) || !output || !(output->IsClass(7) || output->IsClass(8))) continue;
            mAmplifier = true;
            const auto partner = FindPartner(*output, mSpec, mDevices);
            AmplifierMacros(c, BaseName(*output), &partner);
            if (mOptions.Zone) {
                const bool local = partner.Device && partner.SameDevice;
                // For a partner on another device the name stays empty, because CrosspointOpen
                // reads only this device's matrix and would look up the wrong output.
                CodecLines(c, local ? partner.Signal->MappedSignalName : std::string());
            } else if (mOptions.CodecFlag && output->IsMono()) {
                Append(183, "GAINO" + c + ">1");
                Append(184, "GAINO" + c + "<1");
            }
            Drop(work, c);
            if (partner.Device && partner.SameDevice) Drop(work, partner.Signal->MappedSignalName);
        }
    }

    void InternalAmplifiers() {
        for (const auto& slot : mSpec.SpkrOutputs().Items()) {
            const auto output = SignalOf<COutputSpec>(*slot);
            if (!output || !output->IsClass(8)) continue;
            mAmplifier = true;
            const std::string c = ChannelOf(*slot);
            // No partner is passed, so each speaker output gets four macros of its own under its
            // full name.
            AmplifierMacros(c, output->Name, nullptr);
            if (mOptions.Zone) {
                CodecLines(c, {});
            } else if (mOptions.CodecFlag) {
                Append(183, "GAINO" + c + ">1");
                Append(184, "GAINO" + c + "<1");
            }
        }
    }

    const DocumentRef& mDevice;
    IDQ57xx& mEngine;
    IAttributeStore& mStore;
    CDeviceSpec& mSpec;
    const DeviceList& mDevices;
    const Options& mOptions;
    // Next free macro number; each pass reads it and leaves it just past the last macro it filled.
    int mNumber = 0;
    bool mAmplifier = false;
    CDeviceSpec::SlotList mAllInputs;
};

}  // namespace

// Reads an attribute such as "MatrixWM1AMute" for input "WM1" and output "A". A missing store or
// value counts as closed, so no lines are written for it.
bool CrosspointOpen(const DocumentRef& device, const std::string& input, const std::string& output) {
    auto* store = generation::StoreOf(device);
    if (!store) return false;
    const vb::Variant mute = store->GetValue("Matrix" + input + output + "Mute");
    if (mute.IsEmpty() || mute.IsNull()) return false;
    // A value that cannot be read as a Boolean makes CBool throw; it is treated as closed rather
    // than ending the whole generation.
    try {
        return !vb::CBool(mute);
    } catch (const std::exception&) {
        return false;
    }
}

void Generate(const DocumentRef& device, CDeviceSpec& spec, const DeviceList& devices, const Options& options) {
    auto* engine = generation::EngineOf(device);
    auto* store = generation::StoreOf(device);
    // Without both interfaces the device silently gets no macros; the caller is not told.
    if (!engine || !store) return;
    Generator(device, *engine, *store, spec, devices, options).Run();
}

}  // namespace macros
