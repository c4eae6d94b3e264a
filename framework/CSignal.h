#pragma once
// One audio signal of a device: its short name (used inside attribute keys and commands), the label the user
// sees, its expansion-bus group ("" for the device's own signals), its kind bits and a free tag for pages.

#include <cstdint>
#include <string>

#include "platform/runtime/Variant.h"

class CSignal : public vb::CObject {
public:
    // Kind bits as the device-family signal tables set them (a signal carries several).
    static constexpr std::int32_t kInput = 0x1;
    static constexpr std::int32_t kOutput = 0x2;
    static constexpr std::int32_t kBusMixOrGenerator = 0x4;
    static constexpr std::int32_t kDeviceChannel = 0x8;
    static constexpr std::int32_t kBusChannel = 0x10;
    static constexpr std::int32_t kNumbered = 0x20;
    static constexpr std::int32_t kReference = 0x40;
    static constexpr std::int32_t kGenerator = 0x80;
    static constexpr std::int32_t kMatrixSource = 0x100;
    static constexpr std::int32_t kMatrixDestination = 0x200;
    static constexpr std::int32_t kBusInput = 0x400;
    static constexpr std::int32_t kBusMix = 0x800;

    std::string ClassName() const override { return "CSignal"; }

    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    const std::string& Title() const { return mTitle; }
    void SetTitle(std::string title) { mTitle = std::move(title); }
    const std::string& Group() const { return mGroup; }
    void SetGroup(std::string group) { mGroup = std::move(group); }
    std::int32_t Flags() const { return mFlags; }
    void SetFlags(std::int32_t flags) { mFlags = flags; }
    const std::string& Tag() const { return mTag; }
    void SetTag(std::string tag) { mTag = std::move(tag); }

    void Create(std::string name, std::string title, std::string group, std::int32_t flags);
    void Destroy() {}
    // True when every bit of the mask is set (a mask of 0 is always true).
    bool IsType(std::int32_t mask) const { return (mFlags & mask) == mask; }

private:
    std::string mName;
    std::string mTitle;
    std::string mGroup;
    std::int32_t mFlags = 0;
    std::string mTag;
};
