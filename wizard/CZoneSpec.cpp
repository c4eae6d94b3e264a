/*
 * Ties a zone to shared signal and device objects through keyed lists, and carries it to and from
 * XML. The XML holds only the zone's name, its key and the keys of its signals, so reading needs
 * input and output lists that already contain those signals. Devices, buses and fragment links are
 * not written; a zone read back starts without them. The remove methods hand back what they took
 * out, or null when there was nothing to take.
 */
#include "wizard/CZoneSpec.h"

#include "framework/Global.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlNamedNodeMap.h"
#include "platform/xml/XmlNode.h"
#include "platform/xml/XmlNodeList.h"
#include "wizard/CDeviceSpec.h"
#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/SignalSpecXml.h"

namespace {

// One "microphones" or "amplifiers" element holding an element per signal with only its key.
template <typename List>
void AppendZoneSignalKeys(platform::XmlDocument& xml, const platform::XmlNode& zoneElement, List& list,
                          const char* listName, const char* itemName) {
    // An empty list leaves no element behind, and Deserialize accepts its absence.
    if (list.Count() == 0) return;
    wizardxml::AppendLayout(xml, zoneElement, 3);
    const platform::XmlNode listElement =
        xml.createNode(platform::XmlNodeType::Element, listName, wizardxml::kPmtNamespace);
    zoneElement.appendChild(listElement);
    for (const auto& signal : list.Items()) {
        wizardxml::AppendLayout(xml, listElement, 4);
        const platform::XmlNode item =
            xml.createNode(platform::XmlNodeType::Element, itemName, wizardxml::kPmtNamespace);
        listElement.appendChild(item);
        wizardxml::SetSpecAttribute(xml, item.attributes(), "key", signal->Key());
    }
    wizardxml::AppendLayout(xml, listElement, 3);
}

}  // namespace

// The new key lasts until Deserialize replaces it with the stored one. The lists must exist from
// here on, because the accessors dereference them unchecked.
CZoneSpec::CZoneSpec()
    : mKey(NewKey()), mAmplifiers(std::make_shared<OutputList>()), mMicrophones(std::make_shared<InputList>()),
      mDevices(std::make_shared<DeviceList>()), mOutputBusses(std::make_shared<BusList>()) {}

// For a fragment of a fragment of zone A this gives A, not the fragment in between. The walk stops
// only at a zone without a parent, so the links must never form a ring.
std::shared_ptr<CZoneSpec> CZoneSpec::FragmentRootParent() const {
    std::shared_ptr<CZoneSpec> root = mFragmentParent;
    if (!root) return nullptr;
    while (root->mFragmentParent) root = root->mFragmentParent;
    return root;
}

void CZoneSpec::AddAmplifier(const std::shared_ptr<COutputSpec>& amplifier) {
    // Clearing first also lets the same amplifier be set again without meeting its own key in the
    // list.
    mAmplifiers->Clear();
    mAmplifiers->Add(amplifier, amplifier->Key());
}

std::shared_ptr<COutputSpec> CZoneSpec::RemoveAmplifier() {
    if (mAmplifiers->Count() == 0) return nullptr;
    // Positions count from 1. The pointer is taken before the removal, so the caller still holds
    // the amplifier afterwards.
    auto amplifier = mAmplifiers->Item(1);
    mAmplifiers->Remove(1);
    return amplifier;
}

void CZoneSpec::AddMicrophone(const std::shared_ptr<CInputSpec>& microphone) {
    mMicrophones->Add(microphone, microphone->Key());
}

std::shared_ptr<CInputSpec> CZoneSpec::RemoveMicrophone(const std::string& key) {
    if (mMicrophones->Count() == 0 || !mMicrophones->Contains(key)) return nullptr;
    auto microphone = mMicrophones->Item(key);
    mMicrophones->Remove(key);
    return microphone;
}

std::shared_ptr<CInputSpec> CZoneSpec::FindInputByKey(const std::string& key) const {
    for (const auto& microphone : mMicrophones->Items())
        if (microphone->Key() == key) return microphone;
    return nullptr;
}

std::shared_ptr<COutputSpec> CZoneSpec::FindOutputByKey(const std::string& key) const {
    for (const auto& amplifier : mAmplifiers->Items())
        if (amplifier->Key() == key) return amplifier;
    return nullptr;
}

void CZoneSpec::AddDevice(const std::shared_ptr<CDeviceSpec>& device) {
    // Adding a device again is harmless here, whereas a second Add under the same key would raise.
    if (!mDevices->Contains(device->Key())) mDevices->Add(device, device->Key());
}

std::shared_ptr<CDeviceSpec> CZoneSpec::RemoveDevice(const std::string& key) {
    if (mDevices->Count() == 0 || !mDevices->Contains(key)) return nullptr;
    // The entry is a weak pointer, so the result is also null when the device no longer exists;
    // the entry is removed either way.
    auto device = mDevices->Item(key).lock();
    mDevices->Remove(key);
    return device;
}

void CZoneSpec::AddOutputBus(const std::string& bus) {
    // Buses are added without a key, so the list cannot detect a repeat itself.
    for (const auto& listed : mOutputBusses->Items())
        if (listed == bus) return;
    mOutputBusses->Add(bus);
}

void CZoneSpec::Serialize(platform::XmlDocument& xml, const platform::XmlNode& zoneElement) const {
    const platform::XmlNamedNodeMap attributes = zoneElement.attributes();
    if (!attributes) return;
    wizardxml::SetSpecAttribute(xml, attributes, "name", Name);
    wizardxml::SetSpecAttribute(xml, attributes, "key", mKey);
    AppendZoneSignalKeys(xml, zoneElement, *mMicrophones, "microphones", "microphone");
    AppendZoneSignalKeys(xml, zoneElement, *mAmplifiers, "amplifiers", "amplifier");
    wizardxml::AppendLayout(xml, zoneElement, 2);
}

// Adds to the lists without clearing them, so it expects a new zone. After a false result Name may
// already have changed, since it is stored before the key is looked up.
bool CZoneSpec::Deserialize(const platform::XmlNode& zoneElement, const InputList& inputs,
                            const OutputList& outputs) {
    const platform::XmlNamedNodeMap attributes = zoneElement.attributes();
    if (!attributes) return false;
    const auto name = wizardxml::SpecAttribute(attributes, "name");
    if (!name) return false;
    Name = *name;
    const auto key = wizardxml::SpecAttribute(attributes, "key");
    if (!key) return false;
    mKey = *key;
    for (const platform::XmlNode& child : zoneElement.childNodes()) {
        // The layout that Serialize puts between elements can come back as text nodes.
        if (child.nodeType() != platform::XmlNodeType::Element) continue;
        const std::string section = child.nodeName();
        if (section != "microphones" && section != "amplifiers") continue;
        for (const platform::XmlNode& item : child.childNodes()) {
            if (item.nodeType() != platform::XmlNodeType::Element) continue;
            const auto signalKey = item.getAttribute("key");
            if (!signalKey) continue;
            if (section == "microphones") {
                const auto microphone = inputs.Item(*signalKey);
                mMicrophones->Add(microphone, microphone->Key());
            } else {
                const auto amplifier = outputs.Item(*signalKey);
                mAmplifiers->Add(amplifier, amplifier->Key());
            }
        }
    }
    return true;
}
