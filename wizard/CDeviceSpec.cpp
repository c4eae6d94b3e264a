#include "wizard/CDeviceSpec.h"

#include <array>

#include "framework/CSignals.h"
#include "framework/Global.h"
#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/SignalSpecXml.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlNamedNodeMap.h"
#include "platform/xml/XmlNode.h"
#include "platform/xml/XmlNodeList.h"

namespace {

bool SlotIsChannel(const CMapping& slot, const std::string& channel) {
    return slot.FirstObject.IsString() && slot.FirstObject.GetString() == channel;
}

std::string SlotChannel(const CMapping& slot) { return vb::CStr(slot.FirstObject); }

template <typename Spec>
std::shared_ptr<Spec> SlotSignal(const CMapping& slot) {
    return slot.SecondObject.As<Spec>();
}

void FreeSlot(CMapping& slot) { slot.SecondObject = vb::Variant(vb::ObjectRef()); }

}  // namespace

CDeviceSpec::CDeviceSpec()
    : mMicInputs(std::make_shared<SlotList>()), mLineInputs(std::make_shared<SlotList>()),
      mTelInputs(std::make_shared<SlotList>()), mIPTelInputs(std::make_shared<SlotList>()),
      mLineOutputs(std::make_shared<SlotList>()), mTelOutputs(std::make_shared<SlotList>()),
      mIPTelOutputs(std::make_shared<SlotList>()), mSpkrOutputs(std::make_shared<SlotList>()),
      mDQBusInputs(std::make_shared<SlotList>()), mDQBusOutputs(std::make_shared<SlotList>()), mKey(NewKey()) {}

void CDeviceSpec::SetAddress(const std::string& address) {
    mAddress = address;
    mNumericalAddress = 0;
    if (address.size() < 2) return;
    const char tens = address[address.size() - 2];
    const char ones = address.back();
    if (vb::IsAsciiDigit(tens) && vb::IsAsciiDigit(ones))
        mNumericalAddress = static_cast<std::int16_t>((tens - '0') * 10 + (ones - '0'));
}

void CDeviceSpec::SetNumericalAddress(std::int16_t number) {
    mNumericalAddress = number;
    const int magnitude = number < 0 ? -number : number;
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    mAddress = mAddress.substr(0, mAddress.empty() ? 0 : 1) + (number < 0 ? "-" : "") + digits;
}

std::int16_t CDeviceSpec::FreeCount(const SlotList& list) {
    std::int16_t free = 0;
    for (const auto& slot : list.Items())
        if (slot->IsFree()) ++free;
    return free;
}

std::int16_t CDeviceSpec::MaxSpkrOutputs() const {
    const char letter = TypeLetter();
    if (letter == 'S' || letter == 'Q') return 1;
    return Count(*mSpkrOutputs);
}

std::int16_t CDeviceSpec::NumMicZones() const {
    return static_cast<std::int16_t>((MicZoneAlpha ? 1 : 0) + (MicZoneBeta ? 1 : 0));
}

std::int16_t CDeviceSpec::NumAmpZones() const {
    return static_cast<std::int16_t>((AmpZoneAlpha ? 1 : 0) + (AmpZoneBeta ? 1 : 0));
}

std::int16_t CDeviceSpec::MaxMicZones() const {
    switch (TypeLetter()) {
    case 'F':
    case 'B': return 2;
    case 'S':
    case 'Q': return 1;
    default: return 0;
    }
}

std::int16_t CDeviceSpec::MaxAmpZones() const {
    switch (TypeLetter()) {
    case 'F':
    case 'B':
    case 'S':
    case 'Q': return 2;
    default: return 0;
    }
}

bool CDeviceSpec::InputIsCompatible(const std::shared_ptr<CInputSpec>& input, const std::string& channel) const {
    if (!input) return true;
    if (input->IsClass(1) || input->IsClass(2)) return mMicInputs->Contains(channel);
    if (input->IsClass(4) || input->IsClass(3)) return mLineInputs->Contains(channel) || mMicInputs->Contains(channel);
    if (input->IsClass(9)) {
        if (channel != "A" && channel != "B" && channel != "C" && channel != "D") return false;
        return mLineInputs->Contains(channel);
    }
    if (input->IsClass(5)) return mTelInputs->Contains(channel);
    if (input->IsClass(6)) return mIPTelInputs->Contains(channel);
    return false;
}

bool CDeviceSpec::OutputIsCompatible(const std::shared_ptr<COutputSpec>& output, const std::string& channel) const {
    if (!output) return false;
    if (output->IsClass(4) || output->IsClass(3) || output->IsClass(9) || output->IsClass(7))
        return mLineOutputs->Contains(channel);
    if (output->IsClass(8)) {
        const char letter = TypeLetter();
        if (letter == 'S' || letter == 'Q') return channel == "1" && mLineOutputs->Contains(channel);
        return mSpkrOutputs->Contains(channel);
    }
    if (output->IsClass(5)) return mTelOutputs->Contains(channel);
    if (output->IsClass(6)) return mIPTelOutputs->Contains(channel);
    return false;
}

CDeviceSpec::SlotListRef CDeviceSpec::SlotByChannel(const SlotListRef& list, const std::string& channel,
                                                    std::shared_ptr<CMapping>& slot) const {
    for (const auto& candidate : list->Items()) {
        if (SlotIsChannel(*candidate, channel)) {
            slot = candidate;
            return list;
        }
    }
    return nullptr;
}

CDeviceSpec::SlotListRef CDeviceSpec::FindInputCollection(const std::string& channel) const {
    std::shared_ptr<CMapping> slot;
    for (const auto& list : {mMicInputs, mLineInputs, mTelInputs, mIPTelInputs})
        if (SlotByChannel(list, channel, slot)) return list;
    return nullptr;
}

CDeviceSpec::SlotListRef CDeviceSpec::FindOutputCollection(const std::string& channel) const {
    std::shared_ptr<CMapping> slot;
    for (const auto& list : {mLineOutputs, mTelOutputs, mIPTelOutputs, mSpkrOutputs})
        if (SlotByChannel(list, channel, slot)) return list;
    return nullptr;
}

CDeviceSpec::SlotListRef CDeviceSpec::FindInputCollectionByKey(const std::string& key) const {
    for (const auto& list : {mMicInputs, mLineInputs, mTelInputs, mIPTelInputs})
        for (const auto& slot : list->Items())
            if (auto input = SlotSignal<CInputSpec>(*slot); input && input->Key() == key) return list;
    return nullptr;
}

CDeviceSpec::SlotListRef CDeviceSpec::FindOutputCollectionByKey(const std::string& key) const {
    for (const auto& list : {mLineOutputs, mTelOutputs, mIPTelOutputs, mSpkrOutputs})
        for (const auto& slot : list->Items())
            if (auto output = SlotSignal<COutputSpec>(*slot); output && output->Key() == key) return list;
    return nullptr;
}

bool CDeviceSpec::InputIsAvailable(const std::string& channel) const {
    std::shared_ptr<CMapping> slot;
    const auto list = FindInputCollection(channel);
    return list && SlotByChannel(list, channel, slot) && slot->IsFree();
}

bool CDeviceSpec::OutputIsAvailable(const std::string& channel) const {
    std::shared_ptr<CMapping> slot;
    const auto list = FindOutputCollection(channel);
    return list && SlotByChannel(list, channel, slot) && slot->IsFree();
}

void CDeviceSpec::AddInput(const std::shared_ptr<CInputSpec>& input, const std::string& channel) {
    std::shared_ptr<CMapping> slot;
    if (const auto list = FindInputCollection(channel); list && SlotByChannel(list, channel, slot))
        slot->SecondObject = vb::Variant(vb::ObjectRef(input));
}

void CDeviceSpec::AddOutput(const std::shared_ptr<COutputSpec>& output, const std::string& channel) {
    std::shared_ptr<CMapping> slot;
    if (const auto list = FindOutputCollection(channel); list && SlotByChannel(list, channel, slot))
        slot->SecondObject = vb::Variant(vb::ObjectRef(output));
}

std::shared_ptr<CInputSpec> CDeviceSpec::FindInputSpec(const std::string& channel) const {
    std::shared_ptr<CMapping> slot;
    if (const auto list = FindInputCollection(channel); list && SlotByChannel(list, channel, slot))
        return SlotSignal<CInputSpec>(*slot);
    return nullptr;
}

std::shared_ptr<COutputSpec> CDeviceSpec::FindOutputSpec(const std::string& channel) const {
    std::shared_ptr<CMapping> slot;
    if (const auto list = FindOutputCollection(channel); list && SlotByChannel(list, channel, slot))
        return SlotSignal<COutputSpec>(*slot);
    return nullptr;
}

std::shared_ptr<CInputSpec> CDeviceSpec::RemoveInput(const std::string& channel) {
    std::shared_ptr<CMapping> slot;
    const auto list = FindInputCollection(channel);
    if (!list || !SlotByChannel(list, channel, slot)) return nullptr;
    auto input = SlotSignal<CInputSpec>(*slot);
    if (input) FreeSlot(*slot);
    return input;
}

std::shared_ptr<COutputSpec> CDeviceSpec::RemoveOutput(const std::string& channel) {
    std::shared_ptr<CMapping> slot;
    const auto list = FindOutputCollection(channel);
    if (!list || !SlotByChannel(list, channel, slot)) return nullptr;
    auto output = SlotSignal<COutputSpec>(*slot);
    if (output) FreeSlot(*slot);
    return output;
}

std::shared_ptr<CInputSpec> CDeviceSpec::RemoveInputByKey(const std::string& key) {
    std::shared_ptr<CInputSpec> freed;
    if (const auto list = FindInputCollectionByKey(key)) {
        for (const auto& slot : list->Items()) {
            if (auto input = SlotSignal<CInputSpec>(*slot); input && input->Key() == key) {
                FreeSlot(*slot);
                freed = input;
            }
        }
    }
    return freed;
}

std::shared_ptr<COutputSpec> CDeviceSpec::RemoveOutputByKey(const std::string& key) {
    std::shared_ptr<COutputSpec> freed;
    if (const auto list = FindOutputCollectionByKey(key)) {
        for (const auto& slot : list->Items()) {
            if (auto output = SlotSignal<COutputSpec>(*slot); output && output->Key() == key) {
                FreeSlot(*slot);
                freed = output;
            }
        }
    }
    return freed;
}

void CDeviceSpec::RemoveAllInputsAndOutputs() {
    for (const auto& list :
         {mMicInputs, mLineInputs, mTelInputs, mIPTelInputs, mLineOutputs, mTelOutputs, mIPTelOutputs, mSpkrOutputs})
        for (const auto& slot : list->Items()) FreeSlot(*slot);
}

std::shared_ptr<CDeviceSpec> CDeviceSpec::Copy() const {
    auto copy = std::make_shared<CDeviceSpec>();
    copy->Name = Name;
    copy->SetAddress(mAddress);
    copy->Description = Description;
    const std::array<std::pair<const SlotListRef*, SlotListRef*>, 8> lists{{
        {&mMicInputs, &copy->mMicInputs},
        {&mLineInputs, &copy->mLineInputs},
        {&mTelInputs, &copy->mTelInputs},
        {&mIPTelInputs, &copy->mIPTelInputs},
        {&mLineOutputs, &copy->mLineOutputs},
        {&mTelOutputs, &copy->mTelOutputs},
        {&mIPTelOutputs, &copy->mIPTelOutputs},
        {&mSpkrOutputs, &copy->mSpkrOutputs},
    }};
    for (const auto& [from, to] : lists)
        for (const auto& slot : (*from)->Items()) (*to)->Add(slot->Copy(), SlotChannel(*slot));
    return copy;
}

void CDeviceSpec::InitFromSignals(const CSignals& modelSignals) {
    const bool ipPhone = Name == "DQ5746e";
    struct Step {
        std::int32_t mask;
        std::int32_t without;  // kind bits a signal must not carry
        SlotList* list;
    };
    const Step steps[] = {
        {0x21, 0, mMicInputs.get()},
        {0x10001, 0x20000, mLineInputs.get()},
        {0x20001, 0, ipPhone ? mIPTelInputs.get() : mTelInputs.get()},
        {0xA, 0x60000, mLineOutputs.get()},
        {0x20002, 0, ipPhone ? mIPTelOutputs.get() : mTelOutputs.get()},
        {0x40002, 0, mSpkrOutputs.get()},
        {0x400, 0, mDQBusInputs.get()},
        {0x800, 0, mDQBusOutputs.get()},
    };
    for (const Step& step : steps) {
        for (const auto& signal : modelSignals.Signals(step.mask)->Items()) {
            if ((signal->Flags() & step.without) != 0) continue;
            auto slot = std::make_shared<CMapping>();
            slot->FirstObject = vb::Variant(signal->Title());
            step.list->Add(slot, signal->Title());
        }
    }

    struct Summary {
        const SlotList* list;
        const char* middle;
        std::string word;
    };
    const Summary parts[] = {
        {mMicInputs.get(), " mic ", "inputs"},
        {mLineInputs.get(), " line ", "inputs"},
        {mLineOutputs.get(), " line ", "outputs"},
        {mTelInputs.get(), " phone ", "inputs"},
    };
    DescriptionDetail = "(";
    for (const Summary& part : parts) {
        const int n = part.list->Count();
        if (n == 0) continue;
        const std::string word = n == 1 ? part.word.substr(0, part.word.size() - 1) : part.word;
        if (DescriptionDetail.size() > 1) DescriptionDetail += ", ";
        DescriptionDetail += std::to_string(n) + part.middle + word;
    }
    DescriptionDetail += ")";
}

namespace {

std::string SlotSignalKey(const CMapping& slot) {
    if (const auto input = slot.SecondObject.As<CInputSpec>()) return input->Key();
    if (const auto output = slot.SecondObject.As<COutputSpec>()) return output->Key();
    return {};
}

// Every element child with a "name" becomes a slot, whatever the element is called; other nodes are skipped.
template <typename List>
void ReadDeviceConnections(const platform::XmlNode& listElement, CDeviceSpec::SlotList& slots, const List& lookup) {
    for (const platform::XmlNode& entry : listElement.childNodes()) {
        if (entry.nodeType() != platform::XmlNodeType::Element) continue;
        const auto name = entry.getAttribute("name");
        if (!name) continue;
        auto slot = std::make_shared<CMapping>();
        slot->FirstObject = vb::Variant(*name);
        const auto key = entry.getAttribute("key");
        if (key && !key->empty()) slot->SecondObject = vb::Variant(vb::ObjectRef(lookup.Item(*key)));
        slots.Add(slot, *name);
    }
}

}  // namespace

void CDeviceSpec::Serialize(platform::XmlDocument& xml, const platform::XmlNode& element) const {
    const platform::XmlNamedNodeMap attributes = element.attributes();
    if (!attributes) return;
    wizardxml::SetSpecAttribute(xml, attributes, "name", Name);
    wizardxml::SetSpecAttribute(xml, attributes, "address", mAddress);
    const std::pair<const char*, const SlotListRef*> lists[] = {
        {"mic-inputs", &mMicInputs},       {"line-inputs", &mLineInputs},     {"phone-inputs", &mTelInputs},
        {"handset-inputs", &mIPTelInputs}, {"line-outputs", &mLineOutputs},   {"phone-outputs", &mTelOutputs},
        {"handset-outputs", &mIPTelOutputs}, {"amp-outputs", &mSpkrOutputs},
    };
    for (const auto& [name, list] : lists) {
        if ((*list)->Count() == 0) continue;
        wizardxml::AppendLayout(xml, element, 3);
        const platform::XmlNode listElement =
            xml.createNode(platform::XmlNodeType::Element, name, wizardxml::kPmtNamespace);
        element.appendChild(listElement);
        for (const auto& slot : (*list)->Items()) {
            wizardxml::AppendLayout(xml, listElement, 4);
            const platform::XmlNode connection =
                xml.createNode(platform::XmlNodeType::Element, "connection", wizardxml::kPmtNamespace);
            wizardxml::SetSpecAttribute(xml, connection.attributes(), "name", SlotChannel(*slot));
            wizardxml::SetSpecAttribute(xml, connection.attributes(), "key", SlotSignalKey(*slot));
            listElement.appendChild(connection);
        }
        wizardxml::AppendLayout(xml, listElement, 3);
    }
    wizardxml::AppendLayout(xml, element, 2);
}

bool CDeviceSpec::Deserialize(const platform::XmlNode& element, const InputList& inputs, const OutputList& outputs) {
    const platform::XmlNamedNodeMap attributes = element.attributes();
    if (!attributes) return false;
    const auto name = wizardxml::SpecAttribute(attributes, "name");
    if (!name) return false;
    Name = *name;
    const auto address = wizardxml::SpecAttribute(attributes, "address");
    if (!address) return false;
    SetAddress(*address);
    for (const platform::XmlNode& child : element.childNodes()) {
        if (child.nodeType() != platform::XmlNodeType::Element) continue;
        const std::string list = child.nodeName();
        if (list == "mic-inputs") ReadDeviceConnections(child, *mMicInputs, inputs);
        else if (list == "line-inputs") ReadDeviceConnections(child, *mLineInputs, inputs);
        else if (list == "phone-inputs") ReadDeviceConnections(child, *mTelInputs, inputs);
        else if (list == "handset-inputs") ReadDeviceConnections(child, *mIPTelInputs, inputs);
        else if (list == "line-outputs") ReadDeviceConnections(child, *mLineOutputs, outputs);
        else if (list == "phone-outputs") ReadDeviceConnections(child, *mTelOutputs, outputs);
        else if (list == "handset-outputs") ReadDeviceConnections(child, *mIPTelOutputs, outputs);
        else if (list == "amp-outputs") ReadDeviceConnections(child, *mSpkrOutputs, outputs);
    }
    return true;
}
