// Device creation in a chain and the allocation of device identifiers: per-model ranges for the older
// models, the expansion-bus rule for the six models of the DQ57xx line.

#include <algorithm>

#include "comm/IDevice.h"
#include "comm/OlderModelIds.h"
#include "framework/CDeviceRule.h"
#include "framework/CDocViewFactory.h"
#include "framework/DeviceBusIds.h"
#include "framework/Global.h"
#include "framework/IApplication.h"
#include "platform/runtime/Collection.h"
#include "platform/system/Prompts.h"
#include "project/CDeviceChain.h"
#include "project/ChainTables.h"

namespace {

// Creates and destroys a chain's device documents and picks identifiers for new ones. CreateDevice
// keeps a usable address or asks NewDeviceAddress for another, then has the document factory build
// the model that address names. NewDeviceAddress works from the addresses the chain's devices hold
// at that moment and reserves nothing, so an identifier counts as taken only once a device carries
// it.
const char* const kCreationError = "Device Creation Error";

// The values index kLastLine in ShowBusLimit (P is 0, WXYZ 1, Both 2), so the two orders must
// change together.
enum class Bus { P, WXYZ, Both };

void ShowBusLimit(Bus bus) {
    static const char* const kLastLine[] = {"on the P bus.", "on the W, X, Y, and Z busses.",
                                           "on the P bus or the W, X, Y, and Z busses."};
    std::string text = "New device not created.\r\n\r\nOnly 8 Halvin devices allowed to transmit with the same address\r\n";
    text.append(kLastLine[static_cast<int>(bus)]);
    platform::MsgBox(text, platform::vbOKOnly | platform::vbExclamation, kCreationError);
}

// The devices of a chain as the allocator sees them: its children that are devices, without accessories.
std::vector<std::shared_ptr<IDevice>> DevicesOf(const std::vector<DocumentRef>& children) {
    std::vector<std::shared_ptr<IDevice>> devices;
    for (const auto& child : children) {
        // Accessories are dropped before the cast, so one that is also an IDevice takes up no
        // identifier.
        if (chaintables::IsAccessory(child)) continue;
        if (auto device = std::dynamic_pointer_cast<IDevice>(child)) devices.push_back(device);
    }
    return devices;
}

} // namespace

bool CDeviceChain::AddressInUse(const std::string& address) const {
    for (const auto& child : Children()) {
        auto device = std::dynamic_pointer_cast<IDevice>(child);
        if (device && device->Address() == address) return true;
    }
    return false;
}

// Both strings are written back: address with the identifier finally used, instanceName with a
// default where it came in empty. A bare letter such as "A" goes straight to a new identifier; a
// full "A05" already taken is first reported to the user, then replaced.
DocumentRef CDeviceChain::CreateDevice(std::string& address, std::string& instanceName) {
    const bool inUse = AddressInUse(address);
    if (address.size() < 3 || inUse) {
        if (address.size() >= 3)
            platform::MsgBox("ID already in use.  Creating new Device ID.", platform::vbOKOnly, "ID Conflict");
        address = NewDeviceAddress(address);
    }
    const chaintables::Model* model = chaintables::ModelOf(address);
    if (!model) return nullptr;
    // An address ending in 07 gives the model's name followed by ":07".
    if (instanceName.empty()) instanceName = std::string(model->Name) + ":" + address.substr(address.size() - 2);

    auto app = GetApplication();
    auto factory = app ? app->DocViewFactory() : DocViewFactory();
    if (!factory) return nullptr;
    DocumentRef document = factory->CreateDocument(instanceName, model->ClassName, Self(), "");
    auto device = std::dynamic_pointer_cast<IDevice>(document);
    if (device && model->CopiesCountry && app) device->SetDeviceValue("Country", app->GetValue("Country"));
    if (device) device->SetAddress(address);
    return document;
}

// A bare letter is shorter than three characters, so CreateDevice allocates an address without the
// conflict message.
DocumentRef CDeviceChain::CreateModel(const std::string& letter) {
    std::string address = letter;
    std::string name;
    return CreateDevice(address, name);
}

bool CDeviceChain::DestroyModel(const DocumentRef& device) {
    if (!device) return false;
    auto factory = DocViewFactory();
    return factory && factory->DestroyDocument(device);
}

// Only the first letter of the address passed in counts; its digits are not tried again.
std::string CDeviceChain::NewDeviceAddress(const std::string& address) {
    if (address.empty()) return {};
    const char letter = address[0];
    std::vector<std::string> addresses;
    for (const auto& device : DevicesOf(Children())) addresses.push_back(device->Address());
    if (const chaintables::Model* older = OlderModelOf(letter)) return NewOlderModelAddress(*older, addresses);

    const DeviceBusIdUse use = DeviceBusIdUseOf(addresses);
    const int countP = use.CountP, countWXYZ = use.CountWXYZ;

    bool usesP = false, usesWXYZ = false;
    if (!DeviceBusRuleOf(letter, usesP, usesWXYZ)) return {};
    if (usesP && usesWXYZ) {
        if (countP < 8 && countWXYZ < 8) {
            // A model on both busses needs one identifier free on each: with 03 and 05 free on W
            // to Z and 05 and 06 free on P, it gets 05.
            for (const auto& id : use.FreeWXYZ) {
                if (std::find(use.FreeP.begin(), use.FreeP.end(), id) != use.FreeP.end()) return letter + id;
            }
            // Free identifiers on each bus, but none on both: the bus that is short of them is not full, so
            // the user hears of both.
            ShowBusLimit(Bus::Both);
            return {};
        }
        // At least one bus is full here: 8 devices on P and 3 on W to Z name the P bus alone.
        ShowBusLimit(countP >= 8 && countWXYZ >= 8 ? Bus::Both : countP >= 8 ? Bus::P : Bus::WXYZ);
        return {};
    }
    if (usesP) {
        if (countP < 8 && !use.FreeP.empty()) return letter + use.FreeP.front();
        ShowBusLimit(Bus::P);
        return {};
    }
    if (usesWXYZ) {
        if (countWXYZ < 8 && !use.FreeWXYZ.empty()) return letter + use.FreeWXYZ.front();
        ShowBusLimit(Bus::WXYZ);
        return {};
    }
    return {};
}
