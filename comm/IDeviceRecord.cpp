// The device base's share of document files (the "DEVICE" record), the settings as command lines, reply
// splitting, and the firmware feature table.

#include <array>
#include <utility>

#include "comm/CFeatureHistory.h"
#include "comm/DeviceApplication.h"
#include "comm/IDevice.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/CRecordFile.h"
#include "framework/IAttributeStore.h"
#include "platform/runtime/Strings.h"

namespace {

constexpr const char* kRecordTag = "DEVICE";
constexpr const char* kRecordVersion = "1.0";

// Stands in for the device's firmware version while the device has not reported one.
constexpr std::array<std::pair<const char*, const char*>, 8> kBaselineVersions = {{
    {"CDQ5790", "2.0.0.0"},
    {"CDQ5746", "2.0.0.0"},
    {"CDQ5705", "2.2.0.0"},
    {"CDQ5712", "2.3.0.0"},
    {"CDQ5713", "2.3.0.0"},
    {"CDQ310", "1.0.0.3"},
    {"CDQ3612", "1.0.0.1"},
    {"CDQ5746e", "2.5.0.0"},
}};


// Turns divert mode on for a scope and off again, also when the owner's hook fails.
class DivertScope {
public:
    explicit DivertScope(IDevice& device) : mDevice(device) { mDevice.SetDivertOutboundToString(true); }
    ~DivertScope() { mDevice.SetDivertOutboundToString(false); }
    DivertScope(const DivertScope&) = delete;
    DivertScope& operator=(const DivertScope&) = delete;

private:
    IDevice& mDevice;
};

} // namespace

// --- "DEVICE" record ---

bool IDevice::IDevice_Save(CRecordFile& file) {
    try {
        file.WriteField(vb::Variant(kRecordTag), true);
        file.WriteField(vb::Variant(kRecordVersion), true);
        file.WriteField(vb::Variant(Address()), false);
        return true;
    } catch (const vb::VBError&) {
        return false;
    }
}

bool IDevice::IDevice_Dump(CRecordFile& file) {
    try {
        file.PrintLine(std::string(kRecordTag) + " v(" + kRecordVersion + ")");
        file.PrintLine("   Address: " + Address());
        return true;
    } catch (const vb::VBError&) {
        return false;
    }
}

bool IDevice::IDevice_Load(CRecordFile& file) {
    try {
        std::string field = file.InputText();
        while (field.empty() && !file.EndOfFile()) field = file.InputText();
        bool result = false;
        if (field == kRecordTag) {
            result = true;
            // A later record version may lay out its fields differently: only this one's address is taken.
            if (file.InputText() == kRecordVersion) SetAddress(file.InputText());
        }
        deviceapp::IncrementLineCount();
        return result;
    } catch (const vb::VBError&) {
        return false;
    }
}

bool IDevice::IDevice_Compare(CRecordFile& file) {
    try {
        if (file.InputText() != kRecordTag) return false;
        if (file.InputText() == kRecordVersion) file.InputText();
        return true;
    } catch (const vb::VBError&) {
        return false;
    }
}

// --- Settings as command lines ---

std::string IDevice::SaveSettingsToString() {
    mCommandString.clear();
    auto* store = OwnerStore();
    auto source = store ? store->Store() : nullptr;
    if (!source) return mCommandString;
    {
        // A plain walk: the upload step would report progress to the tree and look at a pending cancel, which
        // in the middle of a transfer that saves settings would show a second count and take the device
        // offline.
        DivertScope divert(*this);
        for (const auto& attribute : source->Attributes()) SendAttribute(attribute->Name(), vb::Variant(), false);
    }
    return mCommandString;
}

bool IDevice::RestoreSettingsFromString(const std::string& settings) {
    if (settings.empty()) return true;
    for (const std::string& line : vb::Split(settings, "\r")) HandleMessage(Address(), line);
    return true;
}

void IDevice::GenerateCommandAndParameter(const std::string& name, std::string& command, std::string& parameter) {
    mLastCommand.clear();
    mLastParameter.clear();
    mCommandString.clear();
    {
        DivertScope divert(*this);
        SendAttribute(name, vb::Variant(), false);
    }
    command = mLastCommand;
    parameter = mLastParameter;
}

// --- Reply splitting ---

void IDevice::SplitString(const std::string& reply, std::string& word, std::int16_t& number, std::string& rest) {
    const std::size_t length = reply.size();
    std::size_t position = (!reply.empty() && reply[0] == ',') ? 1 : 0;
    const std::size_t wordStart = position;
    while (position < length) {
        const char c = reply[position];
        if (c == ',' || c == '-' || c == '+' || c == '*' || vb::IsAsciiDigit(c)) break;
        ++position;
    }
    word = reply.substr(wordStart, position - wordStart);

    // At most six characters of number: from the seventh on the field is no number and stays in the rest.
    constexpr std::size_t kFieldLimit = 6;
    constexpr std::int16_t kDigitLimit = 3276;  // ten times it plus a digit still fits in 16 bits
    const std::size_t fieldStart = position;
    std::int16_t value = 0;
    bool negative = false;
    while (position < length) {
        if (position - fieldStart == kFieldLimit) {
            value = 0;
            position = fieldStart;
            break;
        }
        const char c = reply[position];
        if (vb::IsAsciiDigit(c)) {
            if (value < kDigitLimit) value = static_cast<std::int16_t>(value * 10 + (c - '0'));
        } else if (c == '-') {
            negative = true;
        } else if (c == '+') {
            negative = false;
        } else {
            break;
        }
        ++position;
    }
    number = negative ? static_cast<std::int16_t>(-value) : value;
    if (position < length && reply[position] == ',') ++position;
    rest = reply.substr(position);
}

// --- Features ---

void IDevice::AddFeature(const std::string& feature, const std::string& minVersion, const std::string& maxVersion) {
    if (!mFeatures) mFeatures = std::make_unique<CFeatureHistory>();
    mFeatures->AddFeature(feature, minVersion, maxVersion);
}

std::string IDevice::BaselineVersion(const std::string& className) {
    for (const auto& [model, version] : kBaselineVersions) {
        if (className == model) return version;
    }
    return {};
}

bool IDevice::FeatureImplemented(const std::string& feature) {
    std::string version = mVersion;
    if ((version.empty() || version == "Unknown") && mOwner) {
        std::string baseline = BaselineVersion(mOwner->ClassName());
        if (!baseline.empty()) version = std::move(baseline);
    }
    if (!mFeatures) mFeatures = std::make_unique<CFeatureHistory>();
    return mFeatures->FeatureImplemented(feature, version);
}
