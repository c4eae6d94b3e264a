// The parts of the readable commands: the broadcast prefix, the titles of channels, macros and presets with
// their labels, and values in words.

#include <string>

#include "comm/IDevice.h"
#include "devicefamily/DQ57xxSignalTables.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "platform/runtime/VBError.h"

namespace {

using K = DQ57xxKind;

// A channel that fits no known title yields one of these texts instead of an exception, so the
// caller gets a readable title in either case.
const char* const kBadInput = "Input BAD CHANNEL";
const char* const kBadOutput = "Output BAD CHANNEL";

// The device the titles read: the own one, or the broadcast's target in the owner's chain.
struct Reader {
    // Either pointer may be null. The title methods test Store before they read a label, because
    // Label uses it unchecked; Channels tests Engine itself.
    IAttributeStore* Store = nullptr;
    IDQ57xx* Engine = nullptr;

    // An Empty or Null value counts as an empty label, so LabelForm still adds its frame: input 1
    // without a label reads Input 1 ("").
    std::string Label(const std::string& key) const {
        const vb::Variant value = Store->GetValue(key);
        if (value.IsEmpty() || value.IsNull()) return {};
        return vb::CStr(value);
    }
    // A blank and the label in parentheses and double quotes.
    std::string LabelForm(const std::string& key) const { return " (\"" + Label(key) + "\")"; }
    // Reading channels needs a device of this family.
    std::vector<CSignals::SignalRef> Channels(std::int32_t mask) const {
        // Macro and preset titles never come here, so for them a target that has only an attribute
        // store is enough. Error 13 is Visual Basic's "Type mismatch".
        if (!Engine) throw vb::VBError(13, "The broadcast target is no device of this family");
        return Engine->Signals(mask)->Items();
    }
};

// Searches the children of the owner's parent and returns the first device with this address, or
// null when there is no owner, no parent or no match. The pointer is borrowed: the caller must not
// delete it or keep it beyond the life of the document.
IDevice* DeviceAt(IDocument* owner, const std::string& address) {
    if (!owner) return nullptr;
    const DocumentRef chain = owner->Parent();
    if (!chain) return nullptr;
    for (const DocumentRef& child : chain->Children()) {
        // Children that are not devices give null here and are passed over.
        auto* device = dynamic_cast<IDevice*>(child.get());
        if (device && device->Address() == address) return device;
    }
    return nullptr;
}

bool IsOneOf(const std::string& text, std::initializer_list<const char*> texts) {
    for (const char* t : texts)
        if (text == t) return true;
    return false;
}

// The P row ends at PM1, while W, X, Y and Z go up to 2: WM2 passes, PM2 does not.
bool IsSubMixReturn(const std::string& channel) {
    return IsOneOf(channel, {"PM0", "PM1", "WM0", "WM1", "WM2", "XM0", "XM1", "XM2", "YM0", "YM1", "YM2",
                             "ZM0", "ZM1", "ZM2"});
}

// The length is tested first, which keeps the indexed reads in range. Accepted are PB0 to PB7 and
// the same for W, X, Y and Z.
bool IsBusInput(const std::string& channel) {
    return channel.size() == 3 && std::string("PWXYZ").find(channel[0]) != std::string::npos &&
           channel[1] == 'B' && channel[2] >= '0' && channel[2] <= '7';
}

bool IsDigitChannel(const std::string& channel) {
    return channel.size() == 1 && channel[0] >= '1' && channel[0] <= '8';
}

// Turns R2 into 2 for the key Reference2Label; an empty text stays empty instead of making substr
// throw.
std::string LastCharacter(const std::string& text) {
    return text.empty() ? std::string() : text.substr(text.size() - 1);
}

struct Word {
    const char* Digit;
    const char* Text;
};

// Codes 3 to 10: the digit texts and their words.
const std::vector<Word>* CodedWords(std::int32_t format) {
    // The tables are static because the function returns their address, which must outlive the
    // call.
    static const std::vector<Word> k3 = {{"0", "Off"}, {"1", "On"}, {"2", "Toggle"}};
    static const std::vector<Word> k4 = {{"0", "Off"}, {"1", "Manual"}, {"2", "Auto"}};
    static const std::vector<Word> k5 = {{"1", "R1"}, {"2", "R2"}, {"3", "Bus"}};
    static const std::vector<Word> k6 = {{"0", "White Noise"}, {"1", "Pink Noise"}};
    static const std::vector<Word> k7 = {{"0", "None"}, {"1", "1"}, {"2", "2"}};
    static const std::vector<Word> k8 = {{"0", "Auto (normal)"}, {"1", "Forced On"}, {"2", "Forced Off"}};
    static const std::vector<Word> k9 = {{"0", "Manual"}, {"1", "Adaptive"}};
    static const std::vector<Word> k10 = {{"1", "Light Suppression"},
                                          {"2", "Medium Suppression"},
                                          {"3", "Heavy Suppression"},
                                          {"4", "Yikes! Suppression"}};
    switch (format) {
    case 3:
        return &k3;
    case 4:
        return &k4;
    case 5:
        return &k5;
    case 6:
        return &k6;
    case 7:
        return &k7;
    case 8:
        return &k8;
    case 9:
        return &k9;
    case 10:
        return &k10;
    default:
        // Null means that the format has no words, and GetReadableValue then shows the value as it
        // came.
        return nullptr;
    }
}

// The device titles read from; the own one for an empty address. An address that no device of the chain
// has any longer is a failure of the rendering.
Reader ReaderFor(IDQ57xx& self, IDocument* owner, IAttributeStore* ownStore, const std::string& address) {
    // ownStore may be null here; the title methods then return an empty title.
    if (address.empty()) return Reader{ownStore, &self};
    IDevice* device = DeviceAt(owner, address);
    if (!device) throw vb::VBError(5, "No device at " + address);
    // Both pointers are views of the same device object, and each is null when the device lacks
    // that interface.
    return Reader{dynamic_cast<IAttributeStore*>(device), dynamic_cast<IDQ57xx*>(device)};
}

} // namespace

// Cuts the prefix off the command and appends the target's name to devicePrefix. BROADA:012XYZ
// gives the address 012, appends the friendly name with ":12 ", and leaves XYZ as the command.
// When it returns false, the command still carries its prefix.
bool IDQ57xx::ParseBroadcastPrefix(std::string& command, std::string& devicePrefix,
                                   std::string& targetAddress) {
    targetAddress.clear();
    try {
        // The seven characters of the word are followed by three of address, hence the offsets 7
        // and 10 below.
        if (command.rfind("BROADA:", 0) != 0) return false;
        const std::string address = command.substr(7, 3);
        if (!OwnerDocument() || !OwnerDocument()->Parent()) return false;
        IDevice* device = DeviceAt(OwnerDocument(), address);
        if (!device) {
            // The error text reaches the caller through devicePrefix although the result is false.
            devicePrefix += "Device ID ERROR";
            return false;
        }
        const std::string tail = address.size() >= 2 ? address.substr(address.size() - 2) : address;
        devicePrefix += device->FriendlyName() + ":" + tail + " ";
        command = command.size() > 10 ? command.substr(10) : std::string();
        // Set only on success. Otherwise it stays empty, which ReaderFor takes as the own device.
        targetAddress = address;
        return true;
    } catch (...) {
        // A failure while looking up the device counts as no prefix and does not reach the caller.
        return false;
    }
}

std::string IDQ57xx::GetInputTitle(const std::string& channel, bool inputsOnly, bool withTelephone,
                                   const std::string& targetAddress) {
    const Reader reader = ReaderFor(*this, OwnerDocument(), OwnerAttributes(), targetAddress);
    if (!reader.Store) return {};
    // Read before the channel is examined, so a target of another family throws even for "*".
    const auto inputs = reader.Channels(K::Input);
    if (channel.size() == 1 && std::string("12345678ABCDTL").find(channel[0]) != std::string::npos) {
        bool found = false;
        for (const auto& signal : inputs)
            if (signal->Title() == channel) found = true;
        // A one-character title must exist among the inputs of the device being read; the longer
        // titles further down are checked by their spelling alone.
        if (!found) return kBadInput;
        // Digits pass under any flags. With withTelephone set, T is the only letter that passes;
        // with inputsOnly alone, no letter does; with neither, all listed letters do.
        if (!IsDigitChannel(channel) && ((inputsOnly && !withTelephone) || (withTelephone && channel != "T")))
            return kBadInput;
        return "Input " + channel + reader.LabelForm("Input" + channel + "Label");
    }
    if (channel == "SG")
        return inputsOnly ? kBadInput : "Signal Generator" + reader.LabelForm("SignalGeneratorLabel");
    if (IsSubMixReturn(channel))
        return inputsOnly ? kBadInput : "SubMix " + channel + reader.LabelForm("SubMix" + channel + "Label");
    if (IsBusInput(channel))
        return inputsOnly ? kBadInput : "Input " + channel + reader.LabelForm("DQBus" + channel + "Label");
    if (channel == "*") return "All Inputs";
    return kBadInput;
}

std::string IDQ57xx::GetOutputTitle(const std::string& channel, const std::string& targetAddress) {
    const Reader reader = ReaderFor(*this, OwnerDocument(), OwnerAttributes(), targetAddress);
    if (!reader.Store) return {};
    const auto destinations = reader.Channels(K::MatrixDestination);
    const auto references = reader.Channels(K::Reference);
    if (channel.size() == 1 && std::string("12345678ABCDPWXYZTL").find(channel[0]) != std::string::npos) {
        // References among the destinations are skipped, since R1 and R2 have their own branch and
        // label keys.
        for (const auto& signal : destinations)
            if (!signal->IsType(K::Reference) && signal->Title() == channel)
                return "Output " + channel + reader.LabelForm("Output" + channel + "Label");
        return kBadOutput;
    }
    if (channel == "R1" || channel == "R2") {
        // A device without reference signals has neither R1 nor R2.
        if (references.empty()) return kBadOutput;
        return "Output " + channel + reader.LabelForm("Reference" + LastCharacter(channel) + "Label");
    }
    if (IsSubMixReturn(channel)) return "SubMix " + channel + reader.LabelForm("SubMix" + channel + "Label");
    if (channel == "*") return "All Outputs";
    return kBadOutput;
}

// The number goes into the title and the label key as given, with no check of its range.
std::string IDQ57xx::GetMacroTitle(const std::string& number, const std::string& targetAddress) {
    const Reader reader = ReaderFor(*this, OwnerDocument(), OwnerAttributes(), targetAddress);
    if (!reader.Store) return {};
    return "Macro " + number + reader.LabelForm("Macro" + number + "Label");
}

std::string IDQ57xx::GetPresetTitle(const std::string& number, bool quiet, const std::string& targetAddress) {
    const Reader reader = ReaderFor(*this, OwnerDocument(), OwnerAttributes(), targetAddress);
    if (!reader.Store) return {};
    // The number must be text that CDbl can convert; it is used only to choose the group, and the
    // title keeps the original text.
    const double value = vb::CDbl(vb::Variant(number));
    std::string title = quiet ? "PresetQ" : "Preset";
    // 15 is still a factory preset and 16 the first user preset, the same border as
    // kLastFixedPreset in SendPresetAttribute.
    title += (value >= 0 && value <= 15) ? " Factory " : " User ";
    return title + number + reader.LabelForm("Preset" + number + "Label");
}

// Takes no target address, so the label is always that of the own device.
std::string IDQ57xx::GetSignalGeneratorTitle() {
    if (!OwnerAttributes()) return {};
    const Reader reader{OwnerAttributes(), this};
    return "SG" + reader.LabelForm("SignalGeneratorLabel");
}

// Strips a leading direction sign first, then words the rest by format: "<3" in format 2 becomes
// "- 3 dB", and ">2" in format 3 becomes "+ Toggle".
std::string IDQ57xx::GetReadableValue(const std::string& value, std::int32_t format) {
    std::string sign;
    std::string rest = value;
    if (!rest.empty() && (rest[0] == '<' || rest[0] == '>')) {
        sign = rest[0] == '<' ? "- " : "+ ";
        rest.erase(0, 1);
    }
    // An empty value shows as "? dB", whereas an empty value in a format with words ends as ERROR
    // below.
    if (format == 2) return sign + (rest.empty() ? std::string("?") : rest) + " dB";
    if (const auto* words = CodedWords(format)) {
        for (const Word& w : *words)
            if (rest == w.Digit) return sign + w.Text;
        return sign + "ERROR";
    }
    return sign + rest;
}

// Takes each character as a value of its own and joins the results with commas: "102" in format 3
// becomes "On,Off,Toggle".
std::string IDQ57xx::GetReadableValueList(const std::string& values, std::int32_t format) {
    std::string out;
    for (char c : values) {
        const std::string one(1, c);
        std::string item;
        // In these two formats a character is a coded number, so CharToInteger decodes it before
        // it is worded.
        if (format == 1 || format == 2)
            item = GetReadableValue(std::to_string(CharToInteger(one)), format);
        else if (format == 3 || format == 5 || format == 7 || format == 8 || format == 9)
            item = GetReadableValue(one, format);
        else
            item = one;
        if (!out.empty()) out += ',';
        out += item;
    }
    // An empty list shows as a question mark, so the reader does not see a blank.
    return out.empty() ? std::string("?") : out;
}
