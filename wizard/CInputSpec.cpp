#include "wizard/CInputSpec.h"

#include <functional>

#include "framework/Global.h"
#include "platform/runtime/VBError.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlNamedNodeMap.h"
#include "platform/xml/XmlNode.h"
#include "wizard/SignalSpecXml.h"

namespace {

// The tolerance of the input element: one failed attribute must not cost the others.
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
    // Each field changes only when its attribute is there and converts.
    const auto read = [&](const char* name, const std::function<void(const std::string&)>& assign) {
        InputSpecTolerantStep([&] {
            if (const auto value = wizardxml::SpecAttribute(attributes, name)) assign(*value);
        });
    };
    read("name", [&](const std::string& v) { Name = v; });
    read("sig", [&](const std::string& v) { sig = wizardxml::InputStoredIDToSignal(vb::CLng(vb::Variant(v))); });
    read("sigclass", [&](const std::string& v) { SignalClass = vb::CLng(vb::Variant(v)); });
    read("channel", [&](const std::string& v) { Channel = vb::CInt(vb::Variant(v)); });
    read("key", [&](const std::string& v) { mKey = v; });
    read("complement-key", [&](const std::string& v) { complementKey = v; });
    read("stereo-key", [&](const std::string& v) { stereoKey = v; });
    read("mapped-signal", [&](const std::string& v) { MappedSignalName = v; });
    read("gain", [&](const std::string& v) { Gain = vb::CInt(vb::Variant(v)); });
    read("mic-level", [&](const std::string& v) { MicLevel = vb::CBool(vb::Variant(v)); });
    read("phantom-power", [&](const std::string& v) { PhantomPower = vb::CBool(vb::Variant(v)); });
    read("headset-interface", [&](const std::string& v) { HeadsetInterface = vb::CInt(vb::Variant(v)); });
    return true;
}
