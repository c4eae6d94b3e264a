#pragma once
// What the framework needs of a device-chain document: the names of the session and the transport that
// reach it, by which a compared project file finds the chain in the live project. The device-chain document
// implements it.

#include <string>

class IFrameworkDeviceChain {
public:
    virtual ~IFrameworkDeviceChain() = default;

    virtual std::string Session() const = 0;
    virtual std::string Transport() const = 0;
};
