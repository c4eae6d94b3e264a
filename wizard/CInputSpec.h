#pragma once
// One input signal of a room design, or one input type of a catalogue: a plain record with its type tests,
// a copy and its "input" element of the template file. Records are shared: the room's list, device channel
// slots and zones hold the same object.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/runtime/Variant.h"

namespace platform {
class XmlDocument;
class XmlNode;
}  // namespace platform

class CInputSpec : public vb::CObject {
public:
    CInputSpec();
    std::string ClassName() const override { return "CInputSpec"; }

    std::int32_t sig = 0;
    std::int32_t SignalClass = 0;
    std::string Name;
    const std::string& Key() const { return mKey; }
    std::string stereoKey;
    bool HasComplement = false;
    std::string complementKey;
    std::string MappedSignalName;
    std::int16_t Channel = 0;  // 0 mono, 1 left, 2 right
    std::string DefaultLabel;
    std::string GroupName;
    std::string CategoryName;
    std::string Description;
    std::int16_t Gain = 0;
    bool MicLevel = false;
    bool PhantomPower = false;
    std::int16_t HeadsetInterface = 0;

    // 0x40000000 asks for the stereo bit; any other code must equal sig, stereo bit included.
    bool IsType(std::int32_t code) const;
    bool IsClass(std::int32_t sigclass) const { return SignalClass == sigclass; }
    bool IsStereo() const { return IsType(0x40000000); }
    bool IsMono() const { return !IsStereo(); }
    bool IsUserDefined() const { return (sig & 0x20000000) != 0; }

    // Everything but Key; the links to partner and complement are copied as they stand.
    std::shared_ptr<CInputSpec> Copy() const;

    // Inputs are tolerant: a step that fails (a DOM error, a value that does not convert) is skipped and the
    // rest still written or read. Deserialize is False only for a node without attributes.
    void Serialize(platform::XmlDocument& xml, const platform::XmlNode& inputnode) const;
    bool Deserialize(const platform::XmlNode& inputnode);

private:
    std::string mKey;
};
