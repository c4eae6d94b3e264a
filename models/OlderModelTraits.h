#pragma once
// What tells the two older models' documents apart in their shared frame (COlderModelDocument<Traits>).

#include <string_view>

struct DQ310Traits {
    static constexpr std::string_view ClassName = "CDQ310";
    static constexpr std::string_view ModelName = "DQ310";
    static constexpr std::string_view InstanceNamePrefix = "DQ310:";
    static constexpr char AddressLetter = 'A';
    static constexpr std::string_view DefaultAddress = "A00";
    // The dump prints no "DEVICE" record.
    static constexpr bool DumpsDeviceRecord = false;
    // Torn down device base first, then the document base.
    static constexpr bool DestroysDeviceFirst = true;
    // A change of "Name" goes to SendAttribute (which has no command for it).
    static constexpr bool NameReachesCodec = true;
    static constexpr std::string_view AddressTag = "Address";
    static constexpr int OnlineFlags = 0x108;
};

struct DQ3612Traits {
    static constexpr std::string_view ClassName = "CDQ3612";
    static constexpr std::string_view ModelName = "DQ3612";
    static constexpr std::string_view InstanceNamePrefix = "DQ3612:";
    static constexpr char AddressLetter = 'C';
    static constexpr std::string_view DefaultAddress = "C00";
    static constexpr bool DumpsDeviceRecord = true;
    static constexpr bool DestroysDeviceFirst = false;
    static constexpr bool NameReachesCodec = false;
    static constexpr std::string_view AddressTag = "";
    static constexpr int OnlineFlags = 0x8;
};
