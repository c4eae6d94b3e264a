// The settings walk: the document's settings as device commands, one per call, in the order of the settings
// table, with one all-channel command where a group of channels begins. The upload sends what it gives; the
// settings text of a preset is the same walk with the device's output diverted into a text.
//
// The walk runs to the last attribute inclusive: the DQ5746e's "HeadsetInterface" is the last one and has no
// other way to the device. A value that cannot be turned into its command costs that attribute alone (a
// level-8 line names the key): one bad value in a project file must neither end an upload nor lose a preset's
// settings text.

#include <array>
#include <string>
#include <string_view>

#include "comm/IDevice.h"
#include "platform/runtime/Strings.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "framework/MDebug.h"
#include "platform/runtime/VBError.h"

namespace {

constexpr std::int32_t kMicInputs = 33;
constexpr std::int32_t kLineInputs = 65537;
constexpr std::int32_t kInputs = 1;
constexpr std::int32_t kOutputs = 2;
constexpr std::int32_t kSources = 256;
constexpr std::int32_t kDestinations = 512;

struct GroupedSetting {
    std::string_view Setting;
    std::int32_t Group;
    bool Telephone;  // the telephone input "T" sends its own key
};

constexpr std::array kInputSettings{
    GroupedSetting{"AEC", kMicInputs, false},
    GroupedSetting{"AECMode", kMicInputs, false},
    GroupedSetting{"AGC", kMicInputs, true},
    GroupedSetting{"AGCMax", kMicInputs, true},
    GroupedSetting{"AGCMin", kMicInputs, true},
    GroupedSetting{"AGCRate", kMicInputs, true},
    GroupedSetting{"LAGC", kLineInputs, false},
    GroupedSetting{"LAGCMax", kLineInputs, false},
    GroupedSetting{"LAGCMin", kLineInputs, false},
    GroupedSetting{"LAGCRate", kLineInputs, false},
    GroupedSetting{"FiltersEnable", kInputs, false},
    GroupedSetting{"Gain", kInputs, false},
    GroupedSetting{"Fader", kInputs, false},
    GroupedSetting{"Mute", kInputs, false},
    GroupedSetting{"Mic", kMicInputs, false},
    GroupedSetting{"Phantom", kMicInputs, false},
    GroupedSetting{"RefAssign", kMicInputs, false},
    GroupedSetting{"Noise", kMicInputs, true},
    GroupedSetting{"NoiseLevel", kMicInputs, true},
    GroupedSetting{"AutoMixerGateControl", kMicInputs, false},
    GroupedSetting{"AutoMixerGateRatio", kMicInputs, false},
    GroupedSetting{"AutoMixerGateThreshold", kMicInputs, false},
    GroupedSetting{"AutoMixerAssign", kMicInputs, false},
    GroupedSetting{"AutoMixerPriority", kMicInputs, false},
    GroupedSetting{"AutoMixerAuto", kMicInputs, false},
    GroupedSetting{"ORBMode", kLineInputs, false},
};

constexpr std::array<std::string_view, 6> kOutputSettings{"DelayEnable", "FiltersEnable", "Gain",
                                                          "Mute",        "NOMAttenuation", "ORBMode"};

constexpr std::array<std::string_view, 7> kNeverSent{"DSPLoad", "DialNumber", "Phone",      "PhoneOnHook",
                                                     "Fan",     "BaudSetting", "FlowSetting"};

} // namespace

std::string IDQ57xx::WalkKey(const std::string& name, const vb::Variant& value, bool diverted) {
    if (name == "GlobalMute") return diverted ? name : std::string();
    for (const std::string_view never : kNeverSent)
        if (name == never) return {};
    if (name == "Country") return diverted ? std::string() : name;
    if (vb::EndsWith(name, "Label")) return {};
    std::string letters, rest;
    std::int16_t number = 0;
    IDevice::SplitString(name, letters, number, rest);
    if (letters == "Macro" && rest == "Contents") return {};
    if (vb::StartsWith(name, "Input")) return WalkInputKey(name);
    if (vb::StartsWith(name, "Output")) return WalkOutputKey(name);
    if (vb::StartsWith(name, "Reference") || vb::StartsWith(name, "SignalGenerator")) return name;
    if (vb::StartsWith(name, "Matrix")) return WalkMatrixKey(name);
    if (vb::StartsWith(name, "DQBus")) return name;
    if (letters == "Preset") return rest == "Contents" && vb::CStr(value).empty() ? std::string() : name;
    if (name == "LastPresetExecuted") return {};
    if (letters == "Macro") return name;
    if (vb::StartsWith(name, "SubMix")) return name;
    if (letters == "LogicInput" || letters == "LogicGroup" || letters == "LogicOutput") return {};
    if (letters == "LogicInputPolarity" || letters == "LogicOutputPolarity") return {};
    if (letters == "NVLock" || letters == "FrontLock") return {};
    if (letters == "NVPassword" || letters == "FrontPassword") return vb::CStr(value).empty() ? std::string() : name;
    return name;
}

namespace {

// The title of the first signal with every bit of the mask; false when there is none. The walk asks it for
// every key it passes, so it looks the signal up without listing them all.
bool FirstTitle(IDQ57xx& engine, std::int32_t mask, std::string& title) {
    const auto first = engine.SignalList().FirstSignal(mask);
    if (!first) return false;
    title = first->Title();
    return true;
}

} // namespace

std::string IDQ57xx::WalkInputKey(const std::string& name) {
    if (name.size() < 6) return name;
    const std::size_t width = name[5] == 'S' ? 2 : 1;
    const std::string channel = name.substr(5, width);
    const std::string setting = name.substr(std::min(name.size(), 5 + width));
    std::string letters, rest;
    std::int16_t band = 0;
    IDevice::SplitString(setting, letters, band, rest);
    if (letters == "Filter")
        return rest == "Type" ? "Input" + channel + "Filter" + std::to_string(band) + "All" : std::string();
    for (const GroupedSetting& row : kInputSettings) {
        if (letters != row.Setting) continue;
        if (row.Telephone && channel == "T") return "InputT" + letters;
        std::string first;
        if (!FirstTitle(*this, row.Group, first)) return {};
        return channel == first ? "Input*" + letters : std::string();
    }
    return name;
}

std::string IDQ57xx::WalkOutputKey(const std::string& name) {
    if (name.size() < 7) return name;
    const std::string channel = name.substr(6, 1);
    const std::string setting = name.substr(7);
    std::string letters, rest;
    std::int16_t band = 0;
    IDevice::SplitString(setting, letters, band, rest);
    if (letters == "Filter")
        return rest == "Type" ? "Output" + channel + "Filter" + std::to_string(band) + "All" : std::string();
    for (const std::string_view grouped : kOutputSettings) {
        if (letters != grouped) continue;
        std::string first;
        if (!FirstTitle(*this, kOutputs, first)) return {};
        return channel == first ? "Output*" + letters : std::string();
    }
    return name;
}

std::string IDQ57xx::WalkMatrixKey(const std::string& name) {
    std::string input, output, property;
    ParseMatrixFieldName(name, input, output, property);
    if (property == "Gain" || property == "Mute") {
        std::string first;
        if (!FirstTitle(*this, kSources, first)) return {};
        const bool busRow = input.size() >= 3 && input[2] == '0' && output.size() >= 3 &&
                            output[2] >= '0' && output[2] <= '9';
        return input == first || busRow ? "Matrix*" + output + property : std::string();
    }
    if (property == "Gate") {
        std::string first;
        if (!FirstTitle(*this, kDestinations, first)) return {};
        return output == first ? "Matrix" + input + "*Gate" : std::string();
    }
    return name;
}

bool IDQ57xx::UploadSettings(const std::string&, const std::string&, const std::string&, const std::string&,
                             std::int32_t& step, bool cancel, bool queueEmpty, std::int32_t flags) {
    IDevice* device = OwnerDevice();
    IDocument* document = OwnerDocument();
    IAttributeStore* store = OwnerAttributes();
    if (!device || !document || !store) return false;
    if (cancel) {
        SendToDevice("NVAUTOW1", "", false, true);
        DownloadNotify("AutoscanEnding", vb::Variant(true));
        return false;
    }
    if (step == 1) {
        const auto chain = document->Parent();
        DownloadNotify("AutoscanStatus", "Uploading " + device->FriendlyName() + " at " + device->Address() + " on " +
                                             (chain ? chain->InstanceName() : std::string()));
    }
    if (!queueEmpty) {
        --step;
        return false;
    }
    const std::shared_ptr<CDataSource>& source = store->Store();
    if (!source) return false;
    const std::int32_t count = source->Count();
    const bool diverted = device->DivertOutboundToString();
    for (; step >= 1 && step <= count; ++step) {
        const auto attribute = source->AttributeAt(step - 1);
        if (flags != 0 && (attribute->Flags() & flags) != 0) continue;
        const std::string key = WalkKey(attribute->Name(), attribute->Value(), diverted);
        if (key.empty()) continue;
        try {
            if (device->SendAttribute(key, vb::Variant(), diverted)) return true;
        } catch (const vb::VBError& error) {
            WriteLog(LogTransfer, "CDQxxxx", "UploadSettings()",
                     // The key and the number only: a description may carry the value, and passwords are
                     // values too.
                     "Passed over " + attribute->Name() + ": Error: " + std::to_string(error.Number));
        }
    }
    return false;
}

std::string IDQ57xx::SaveSettingsToString() {
    IDevice* device = OwnerDevice();
    if (!device) return {};
    device->SetCommandString(std::string());
    device->SetDivertOutboundToString(true);
    // Every other part of the program expects the output to go to the device whenever no capture runs, a
    // failed one included.
    struct DivertOff {
        IDevice* Device;
        ~DivertOff() { Device->SetDivertOutboundToString(false); }
    } divertOff{device};
    std::int32_t step = 1;
    while (UploadSettings(device->Address(), "", "", "", step, false, true, 64)) ++step;
    return device->CommandString();
}

bool IDQ57xx::RestoreSettingsFromString(const std::string& text) {
    IDevice* device = OwnerDevice();
    if (!device) return true;
    // The device base's own replay: a model's override of this member forwards here.
    return device->IDevice::RestoreSettingsFromString(text);
}
