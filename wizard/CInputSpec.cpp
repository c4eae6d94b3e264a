#include "wizard/CInputSpec.h"

#include <functional>
#include <optional>

#include "framework/Global.h"
#include "platform/runtime/VBError.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlNamedNodeMap.h"
#include "platform/xml/XmlNode.h"
#include "wizard/FileValues.h"
#include "wizard/SignalSpecXml.h"

namespace {

// The tolerance of the input element towards the document: one attribute the document fails to give must
// not cost the others.
void InputSpecTolerantStep(const std::function<void()>& step) {
    try {
        step();
    } catch (const vb::VBError&) {
    }
}

}  // namespace

CInputSpec::CInputSpec() : mKey(NewKey()) {}

bool CInputSpec::IsType(std::int32_t code) const {
    if (code == 0x40000000) return (sig & code) == code;
    return sig == code;
}

std::shared_ptr<CInputSpec> CInputSpec::Copy() const {
    auto copy = std::make_shared<CInputSpec>();
    copy->Name = Name;
    copy->sig = sig;
    copy->SignalClass = SignalClass;
    copy->Channel = Channel;
    copy->DefaultLabel = DefaultLabel;
    copy->GroupName = GroupName;
    copy->CategoryName = CategoryName;
    copy->Description = Description;
    copy->stereoKey = stereoKey;
    copy->HasComplement = HasComplement;
    copy->complementKey = complementKey;
    copy->MappedSignalName = MappedSignalName;
    copy->Gain = Gain;
    copy->MicLevel = MicLevel;
    copy->PhantomPower = PhantomPower;
    copy->HeadsetInterface = HeadsetInterface;
    return copy;
}

void CInputSpec::Serialize(platform::XmlDocument& xml, const platform::XmlNode& inputnode) const {
    platform::XmlNamedNodeMap attributes;
    InputSpecTolerantStep([&] { attributes = inputnode.attributes(); });
    if (!attributes) return;
    const auto put = [&](const char* name, const std::string& value) {
        InputSpecTolerantStep([&] { wizardxml::SetSpecAttribute(xml, attributes, name, value); });
    };
    put("name", Name);
    put("sig", std::to_string(wizardxml::InputSignalToStoredID(sig)));
    put("sigclass", std::to_string(SignalClass));
    put("channel", std::to_string(Channel));
    put("key", mKey);
    put("complement-key", complementKey);
    put("stereo-key", stereoKey);
    put("mapped-signal", MappedSignalName);
    put("gain", std::to_string(Gain));
    if (MicLevel) put("mic-level", "1");
    if (PhantomPower) put("phantom-power", "1");
    if (HeadsetInterface > 0) put("headset-interface", std::to_string(HeadsetInterface));
}

bool CInputSpec::Deserialize(const platform::XmlNode& inputnode) {
    platform::XmlNamedNodeMap attributes;
    InputSpecTolerantStep([&] { attributes = inputnode.attributes(); });
    if (!attributes) return false;
    // Each field changes only when its attribute is there. A number that is none, or that the wizard
    // cannot use, refuses the file: a design must not go on with a value other than the one written.
    const auto read = [&](const char* name, const std::function<void(const std::string&, const std::string&)>& assign) {
        std::optional<std::string> value;
        InputSpecTolerantStep([&] { value = wizardxml::SpecAttribute(attributes, name); });
        if (value) assign(wizardxml::AttributeField(name), *value);
    };
    using wizardxml::FileWholeNumber;
    read("name", [&](const std::string&, const std::string& v) { Name = v; });
    read("sig", [&](const std::string& f, const std::string& v) {
        sig = wizardxml::InputStoredIDToSignal(FileWholeNumber(f, v, wizardxml::kInt32Range));
    });
    read("sigclass", [&](const std::string& f, const std::string& v) {
        SignalClass = FileWholeNumber(f, v, wizardxml::kSignalClassRange);
    });
    read("channel", [&](const std::string& f, const std::string& v) {
        Channel = static_cast<std::int16_t>(FileWholeNumber(f, v, wizardxml::kChannelRange));
    });
    read("key", [&](const std::string&, const std::string& v) { mKey = v; });
    read("complement-key", [&](const std::string&, const std::string& v) { complementKey = v; });
    read("stereo-key", [&](const std::string&, const std::string& v) { stereoKey = v; });
    read("mapped-signal", [&](const std::string&, const std::string& v) { MappedSignalName = v; });
    read("gain", [&](const std::string& f, const std::string& v) {
        Gain = static_cast<std::int16_t>(FileWholeNumber(f, v, wizardxml::InputGainRange(SignalClass)));
    });
    read("mic-level", [&](const std::string& f, const std::string& v) { MicLevel = wizardxml::FileBoolean(f, v); });
    read("phantom-power",
         [&](const std::string& f, const std::string& v) { PhantomPower = wizardxml::FileBoolean(f, v); });
    read("headset-interface", [&](const std::string& f, const std::string& v) {
        HeadsetInterface = static_cast<std::int16_t>(FileWholeNumber(f, v, wizardxml::kHeadsetInterfaceRange));
    });
    return true;
}
