// The receiving half of the engine: every reply line of the device, and every line of a stored settings text,
// becomes device values of the owner's attributes. The word tables are in DQReplyWords.cpp, the reading of
// each word in CDQReplyParser.cpp.

#include <utility>

#include "comm/IDevice.h"
#include "comm/IDeviceChain.h"
#include "devicefamily/CDQReplyParser.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/CDataSource.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "platform/runtime/VBError.h"

void IDQ57xx::HandleMessage(const std::string& address, const std::string& line) {
    if (!OwnerDocument() || !OwnerDevice() || !OwnerAttributes()) return;
    // The download's step has just seen this line and found it spoilt: stored, it would put a wrong value (an
    // empty label, another preset's lines) where the segment's repeat brings the right one.
    if (!mSpoiltLine.empty() && std::exchange(mSpoiltLine, std::string()) == line) return;
    try {
        CDQReplyParser(*this, address, line).Handle();
    } catch (const vb::VBError&) {
        // A line that cannot be read is the device's (or the settings text's) problem, not the user's: it is
        // dropped, and what it stored before the failure stays.
    }
}

void IDQ57xx::AppendMacro(std::int16_t macro, const std::string& line) {
    IDevice* device = OwnerDevice();
    IAttributeStore* store = OwnerAttributes();
    if (!device || !store) return;
    const std::string key = "Macro" + vb::NumberText(static_cast<std::int32_t>(macro)) + "Contents";
    const std::shared_ptr<CDataSource>& source = store->Store();
    // In compare mode the device's lines reach the compare value only, so that is where the earlier ones are.
    const std::string contents =
        vb::CStr(source && source->CompareFlag() ? source->GetCompareValue(key) : store->GetValue(key));
    device->SetDeviceValue(key, contents.empty() ? line : contents + "\r" + line);
    if (!line.empty()) return;
    // The empty line ends the listing: the chain's remote-control views read the macro again.
    if (auto chain = std::dynamic_pointer_cast<IDocument>(device->DeviceChain()))
        chain->SendNotify(chain, "MacroUpdated", macro);
}

void IDQ57xx::ListMacro(std::int16_t macro) {
    IDevice* device = OwnerDevice();
    if (!OwnerDocument() || !device) return;
    const std::string number = vb::NumberText(static_cast<std::int32_t>(macro));
    device->SetDeviceValue("Macro" + number + "Contents", std::string());
    SendToDevice("MACROL" + number, "", false, true);
}
