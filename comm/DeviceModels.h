#pragma once
// The device models by the letter their addresses begin with: what a transport calls the device that
// answered and what a chain makes for it. Every reader of an address takes it from here. Also what the
// devices' TCP/IP servers put before their first line.

#include <array>
#include <string_view>

struct DeviceModel {
    char Letter;
    const char* Name;       // "DQ5790"; the default instance name is Name + ":" + identifier
    const char* ClassName;  // the device document's class
    bool CopiesCountry;     // takes the application's telephone country when created
    int FirstId, LastId;    // what the allocator hands out to the older models; the line goes by the bus
                            // rules of the framework (DeviceTypeLetters)
    bool OfTheLine;         // one of the six models of the DQ57xx line
};

inline constexpr std::array<DeviceModel, 8> kDeviceModels = {{
    {'A', "DQ310", "CDQ310", false, 8, 31, false},
    {'C', "DQ3612", "CDQ3612", false, 8, 15, false},
    {'F', "DQ5790", "CDQ5790", false, 0, 7, true},
    {'B', "DQ5746", "CDQ5746", true, 0, 7, true},
    {'T', "DQ5705", "CDQ5705", true, 0, 7, true},
    {'Q', "DQ5712", "CDQ5712", false, 0, 7, true},
    {'S', "DQ5713", "CDQ5713", true, 0, 7, true},
    {'H', "DQ5746e", "CDQ5746e", true, 0, 7, true},
}};

// A device in its boot loader answers under a letter of its own.
inline constexpr char kBootloaderLetter = 'L';

// The model of an address letter (exact case); nullptr for any other letter.
const DeviceModel* DeviceModelOf(char letter);
// What a transport shows for the device that answered under this letter: the model's name, "Bootloader",
// or nullptr for a letter no device answers under.
const char* AttachedDeviceType(char letter);

// IAC WILL ECHO, IAC WILL SUPPRESS-GO-AHEAD: what a device's TCP/IP server may put before its first line.
inline constexpr std::string_view kTelnetPrefix = "\xFF\xFB\x01\xFF\xFB\x03";
