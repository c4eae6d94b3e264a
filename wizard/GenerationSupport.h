#pragma once
// Small pieces the project generators share: the interfaces of a new device document, the signal on a
// channel slot, and the value forms the generated attributes take.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/IDocument.h"
#include "platform/runtime/Variant.h"
#include "wizard/CMapping.h"

class CDeviceSpec;
class IAttributeStore;
class IDQ57xx;
class IDevice;

namespace generation {

// Signal kinds of the device models that both generators ask for: the bus outputs, the submix returns and
// their labels.
constexpr std::int32_t kBusOutputs = 528;
constexpr std::int32_t kSubMixReturns = 2048;
constexpr std::int32_t kSubMixLabels = 2304;

IAttributeStore* StoreOf(const DocumentRef& device);
IDQ57xx* EngineOf(const DocumentRef& device);
IDevice* DeviceOf(const DocumentRef& device);

template <typename Spec>
std::shared_ptr<Spec> SignalOf(const CMapping& slot) {
    return slot.SecondObject.IsObject() ? slot.SecondObject.As<Spec>() : nullptr;
}
inline std::string ChannelOf(const CMapping& slot) { return vb::CStr(slot.FirstObject); }

// A channel named by digits alone: a microphone channel.
bool IsNumber(const std::string& channel);
inline vb::Variant Int(int value) { return vb::Integer(value); }
// The last two characters of an address ("F00" gives "00").
std::string LastTwo(const std::string& address);
// The last character: the device's number on the expansion bus.
std::string LastOne(const std::string& address);
// A number as at least two digits ("05").
std::string TwoDigits(int number);
// Whether the document is a DQ5705, which never takes an expansion-bus reference role.
bool IsDQ5705(const DocumentRef& device);
// The expansion-bus reference roles, handed out in device order: with two or more devices off the telephone
// bus (addresses other than T), the first device that is not a DQ5705 is the master and names the reference
// ("DQ5790:00"); the later ones follow it. Alone, or with a single such device, nobody takes a role.
class BusReferenceRoles {
public:
    template <typename Devices>
    static BusReferenceRoles For(const Devices& devices) {
        int offTelephoneBus = 0;
        for (const auto& spec : devices.Items())
            if (spec->Address().rfind('T', 0) != 0) ++offTelephoneBus;
        return BusReferenceRoles(offTelephoneBus >= 2);
    }
    // The roles of the next device in order.
    void Next(const DocumentRef& device, const CDeviceSpec& spec, bool& master, bool& follower);
    // The master's name and number once it is chosen, "<none>" before.
    const std::string& ReferenceText() const { return mReferenceText; }

private:
    explicit BusReferenceRoles(bool shared) : mShared(shared) {}
    bool mShared;
    bool mMasterChosen = false;
    std::string mReferenceText = "<none>";
};

// A model's name, ":" and the two digits of its address (DQ5790:00).
std::string DeviceLabel(const std::string& name, const std::string& address);

// The bus rule of a model of the line: which buses its devices transmit on. Unknown letters transmit on none.
bool TransmitsOnPBus(const std::string& address);
bool TransmitsOnWXYZBuses(const std::string& address);
// Whether the device of that address transmits on the bus of that letter ("P", "W" ... "Z").
bool TransmitsOn(const std::string& address, const std::string& busLetter);

}  // namespace generation
