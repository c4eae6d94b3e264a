/*
 * Answers what project generation asks about a device document or its address: the interfaces it
 * offers, its bus-reference role, its short label and the buses it transmits on. The address
 * questions keep no state, but BusReferenceRoles remembers whether a master was chosen, so Next
 * has to run once per device, in order.
 */
#include "wizard/GenerationSupport.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "comm/IDevice.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/CDeviceRule.h"
#include "framework/IAttributeStore.h"
#include "wizard/CDeviceSpec.h"

namespace generation {

// These three casts give null when the document lacks the interface, so the result needs a test
// before use.
IAttributeStore* StoreOf(const DocumentRef& device) { return dynamic_cast<IAttributeStore*>(device.get()); }
IDQ57xx* EngineOf(const DocumentRef& device) { return dynamic_cast<IDQ57xx*>(device.get()); }
IDevice* DeviceOf(const DocumentRef& device) { return dynamic_cast<IDevice*>(device.get()); }

// An empty name is no number. The character is taken as unsigned because isdigit is undefined for
// negative values.
bool IsNumber(const std::string& channel) {
    return !channel.empty() &&
           std::all_of(channel.begin(), channel.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

std::string TwoDigits(int number) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", number);
    return text;
}

bool IsDQ5705(const DocumentRef& device) {
    auto* engine = EngineOf(device);
    return engine && engine->Model() == DQ57xxModel::DQ5705;
}

void BusReferenceRoles::Next(const DocumentRef& device, const CDeviceSpec& spec, bool& master, bool& follower) {
    master = follower = false;
    if (!mShared || IsDQ5705(device)) return;
    if (mMasterChosen) {
        follower = true;
        return;
    }
    // Flag and text are set together, so ReferenceText already names this device when its own
    // attributes are written.
    master = mMasterChosen = true;
    mReferenceText = spec.Name + ":" + TwoDigits(spec.NumericalAddress());
}

std::string LastTwo(const std::string& address) {
    return address.size() >= 2 ? address.substr(address.size() - 2) : address;
}

std::string LastOne(const std::string& address) { return address.empty() ? std::string() : address.substr(address.size() - 1); }

std::string DeviceLabel(const std::string& name, const std::string& address) { return name + ":" + LastTwo(address); }

namespace {
// The first letter of the address selects the rule; null, for an empty address or an unlisted
// letter, makes both questions below answer false.
const DeviceBusRule* BusRuleOf(const std::string& address) {
    if (address.empty()) return nullptr;
    for (const DeviceBusRule& rule : kDeviceBusRules)
        if (rule.Letter == address[0]) return &rule;
    return nullptr;
}
}  // namespace

bool TransmitsOnPBus(const std::string& address) {
    const auto* rule = BusRuleOf(address);
    return rule && rule->TransmitsOnPBus;
}

bool TransmitsOnWXYZBuses(const std::string& address) {
    const auto* rule = BusRuleOf(address);
    return rule && rule->TransmitsOnWXYZBuses;
}

bool TransmitsOn(const std::string& address, const std::string& busLetter) {
    return busLetter == "P" ? TransmitsOnPBus(address) : TransmitsOnWXYZBuses(address);
}

}  // namespace generation
