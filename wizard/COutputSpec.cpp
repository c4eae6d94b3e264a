#include "wizard/COutputSpec.h"

#include "framework/Global.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlNamedNodeMap.h"
#include "platform/xml/XmlNode.h"
#include "wizard/FileValues.h"
#include "wizard/SignalSpecXml.h"

COutputSpec::COutputSpec() : mKey(NewKey()) {}

bool COutputSpec::IsType(std::int32_t code) const {
    if (code == 0x40000000) return (sig & code) == code;
    return sig == code;
}

std::shared_ptr<COutputSpec> COutputSpec::Copy() const {
    auto copy = std::make_shared<COutputSpec>();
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
    return copy;
}

std::int32_t COutputSpec::SignalToStoredID(std::int32_t sig) { return wizardxml::OutputSignalToStoredID(sig); }

std::int32_t COutputSpec::StoredIDToSignal(std::int32_t storedId) {
    return wizardxml::OutputStoredIDToSignal(storedId);
}

void COutputSpec::Serialize(platform::XmlDocument& xml, const platform::XmlNode& outputnode) const {
    const platform::XmlNamedNodeMap attributes = outputnode.attributes();
    if (!attributes) return;
    wizardxml::SetSpecAttribute(xml, attributes, "name", Name);
    wizardxml::SetSpecAttribute(xml, attributes, "sig", std::to_string(SignalToStoredID(sig)));
    wizardxml::SetSpecAttribute(xml, attributes, "sigclass", std::to_string(SignalClass));
    wizardxml::SetSpecAttribute(xml, attributes, "channel", std::to_string(Channel));
    wizardxml::SetSpecAttribute(xml, attributes, "key", mKey);
    wizardxml::SetSpecAttribute(xml, attributes, "complement-key", complementKey);
    wizardxml::SetSpecAttribute(xml, attributes, "stereo-key", stereoKey);
    wizardxml::SetSpecAttribute(xml, attributes, "mapped-signal", MappedSignalName);
    wizardxml::SetSpecAttribute(xml, attributes, "gain", std::to_string(Gain));
}

bool COutputSpec::Deserialize(const platform::XmlNode& outputnode) {
    const platform::XmlNamedNodeMap attributes = outputnode.attributes();
    if (!attributes) return false;
    using wizardxml::AttributeField;
    using wizardxml::FileWholeNumber;
    if (auto v = wizardxml::SpecAttribute(attributes, "name")) Name = *v;
    if (auto v = wizardxml::SpecAttribute(attributes, "sig"))
        sig = StoredIDToSignal(FileWholeNumber(AttributeField("sig"), *v, wizardxml::kInt32Range));
    if (auto v = wizardxml::SpecAttribute(attributes, "sigclass"))
        SignalClass = FileWholeNumber(AttributeField("sigclass"), *v, wizardxml::kSignalClassRange);
    if (auto v = wizardxml::SpecAttribute(attributes, "channel"))
        Channel = static_cast<std::int16_t>(FileWholeNumber(AttributeField("channel"), *v, wizardxml::kChannelRange));
    if (auto v = wizardxml::SpecAttribute(attributes, "key")) mKey = *v;
    if (auto v = wizardxml::SpecAttribute(attributes, "complement-key")) complementKey = *v;
    if (auto v = wizardxml::SpecAttribute(attributes, "stereo-key")) stereoKey = *v;
    if (auto v = wizardxml::SpecAttribute(attributes, "mapped-signal")) MappedSignalName = *v;
    if (auto v = wizardxml::SpecAttribute(attributes, "gain"))
        Gain = static_cast<std::int16_t>(FileWholeNumber(AttributeField("gain"), *v, wizardxml::kOutputGainRange));
    return true;
}
