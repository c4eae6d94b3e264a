#pragma once
// A device of the room design. So far only what zones need of it: its key, made fresh for every device.
// The channel slots, counts and catalogue descriptions come with the device specification proper.

#include <string>

#include "platform/runtime/Variant.h"

class CDeviceSpec : public vb::CObject {
public:
    CDeviceSpec();
    std::string ClassName() const override { return "CDeviceSpec"; }

    const std::string& Key() const { return mKey; }

private:
    std::string mKey;
};
