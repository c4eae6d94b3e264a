#pragma once
// What the framework needs of a device-chain document: the names of the session and the transport that
// reach it, by which a compared project file finds the chain in the live project, and the transport's name
// for the reader. The device-chain document
// implements it.

#include <string>

class IFrameworkDeviceChain {
public:
    virtual ~IFrameworkDeviceChain() = default;

    virtual std::string Session() const = 0;
    virtual std::string Transport() const = 0;
    // The transport as the user knows it. A serial chain's transport is its port, "Comm #1"; a TCP/IP
    // chain's is routed by a key ("TCP/IP&" and a GUID) that means nothing to the user, so it reads as the
    // host and port chosen, "TCP/IP:" host ":" port, as the tree names such a chain.
    virtual std::string ReadableTransport() { return Transport(); }
};
