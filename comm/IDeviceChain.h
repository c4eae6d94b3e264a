#pragma once
// What a device document needs of the device chain it lies in. The chain document (its parent) derives from
// this class; a device reaches it through its parent, and the chain's project is the chain's own parent.
// The default bodies are those of a chain that reaches nothing.

#include <string>

#include "platform/runtime/Variant.h"

class IDeviceChain {
public:
    virtual ~IDeviceChain() = default;

    // Hands the line up towards the transport, which writes the address, the text and a carriage return; an
    // empty address sends the text alone. False when the line could not be handed on.
    virtual bool Send(const std::string& address, const std::string& text);
    // A device's command sequence has ended; success False takes the project offline.
    virtual void DeviceCommandSequenceDone(bool success);
    // Has the chain's transport reconnect where that means something (TCP/IP); True otherwise.
    virtual vb::Variant ResetTransport();
};
