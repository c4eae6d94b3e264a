#pragma once
// One output signal of a room design, or one output type of a catalogue; the twin of CInputSpec without the
// microphone fields. Its file form is strict: the first failing step raises to the template writer or reader.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/runtime/Variant.h"

namespace platform {
class XmlDocument;
class XmlNode;
}  // namespace platform

class COutputSpec : public vb::CObject {
public:
    COutputSpec();
    std::string ClassName() const override { return "COutputSpec"; }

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

    bool IsType(std::int32_t code) const;
    bool IsClass(std::int32_t sigclass) const { return SignalClass == sigclass; }
    bool IsStereo() const { return IsType(0x40000000); }
    bool IsMono() const { return !IsStereo(); }
    bool IsUserDefined() const { return (sig & 0x20000000) != 0; }

    std::shared_ptr<COutputSpec> Copy() const;

    // Fields read before a failure keep their new values; the error (vb::VBError) reaches the caller.
    void Serialize(platform::XmlDocument& xml, const platform::XmlNode& outputnode) const;
    bool Deserialize(const platform::XmlNode& outputnode);

    // A built-in code's stored id (0 for codes the table lacks); user-defined codes pass unchanged both ways,
    // and an unknown stored id reads back as the external amplifier channel, code 10.
    static std::int32_t SignalToStoredID(std::int32_t sig);
    static std::int32_t StoredIDToSignal(std::int32_t storedId);

private:
    std::string mKey;
};
