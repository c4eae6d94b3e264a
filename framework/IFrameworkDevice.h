#pragma once
// What the framework needs of a device document: its address, by which a compared project file finds the
// device in its chain, and taking command lines as if the device had sent them, which is how a macro file
// replays its commands. The device interface derives from this; a document that is no device does not.

#include <string>

class IFrameworkDevice {
public:
    virtual ~IFrameworkDevice() = default;

    // The device's three-character address ("F00").
    virtual std::string Address() const = 0;
    // Splits the text at CR and handles each line as a reply of the device.
    virtual bool RestoreSettingsFromString(const std::string& settings) = 0;
};
