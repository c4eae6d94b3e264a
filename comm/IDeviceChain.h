#pragma once
// What a device document needs of the device chain it lies in. The chain document (its parent) derives from
// this class; a device reaches it through its parent, and the chain's project is the chain's own parent.
// The default bodies are those of a chain that reaches nothing.

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Variant.h"

class IDevice;
class IDocument;

class IDeviceChain {
public:
    virtual ~IDeviceChain() = default;

    // Hands the line up towards the transport, which writes the address, the text and a carriage return; an
    // empty address sends the text alone. False when the line could not be handed on.
    virtual bool Send(const std::string& address, const std::string& text);
    // A device's command sequence has ended; success False takes the project offline.
    virtual void DeviceCommandSequenceDone(bool success);
    // The user gave up the running transfer: the device's sequence ends next, and the chain's ends with it
    // instead of going on with its next device.
    virtual void AbortCommandSequence();
    // Has the chain's transport reconnect where that means something (TCP/IP); True otherwise.
    virtual vb::Variant ResetTransport();

    // --- What the firmware upload of a serial transport needs of the chain ---
    // The chain's "ForceOnline": True makes the chain's next going online skip its synchronise.
    virtual void SetForceOnline(bool force);
    virtual bool Online();
    virtual void SetOnline(bool online);
    // The chain's children: its device documents and its accessory documents.
    virtual std::vector<std::shared_ptr<IDocument>> Devices() const;
    // The project's synchronise of that one device in that direction ("Upload" sends every setting of the
    // document to the device without asking); what the project answers, "" without a project.
    virtual std::string SynchronizeDevice(const std::shared_ptr<IDevice>& device, const std::string& direction);
};
