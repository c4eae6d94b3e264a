#pragma once
// A device chain for tests: it records every line a device asks it to send (address and text, as the
// transport would put them on the wire without the carriage return), can refuse lines, records the ends of
// command sequences and the transport resets, and can react to each line through onSend.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "comm/IDeviceChain.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "framework/IFrameworkDeviceChain.h"

namespace mwtest {

class TestChain : public IDocument, public IAttributeStore, public IDeviceChain, public IFrameworkDeviceChain {
public:
    struct Line {
        std::string Address;
        std::string Text;
        // The line as it goes on the wire, without the carriage return.
        std::string Wire() const { return Address + Text; }
    };

    std::string ClassName() const override { return "TestChain"; }
    void Create(const std::string& instanceName, const std::shared_ptr<CDocTemplate>& docTemplate,
                const DocumentRef& parent, const std::shared_ptr<CDocViewFactory>& factory,
                const DocumentRef& implementer = {}, const std::string& key = {}) override;
    void Destroy() override;

    bool Send(const std::string& address, const std::string& text) override;
    void DeviceCommandSequenceDone(bool success) override;
    vb::Variant ResetTransport() override;
    std::string Session() const override { return session; }
    std::string Transport() const override { return transport; }

    // The next `count` lines are refused (Send answers False); they are still recorded in `refused`.
    void RefuseNext(int count) { mRefuse = count; }
    // The wire forms of the lines sent so far, and forgets them.
    std::vector<std::string> TakeWire();
    // How far apart, in bytes of stack, the calls of Send have been since the last reset: a flow that sends
    // one line after the other stays within a few frames, one that nests a call per line grows with them.
    std::size_t StackSpan() const { return mHighestStack - mLowestStack; }
    void ResetStackSpan() { mLowestStack = UINTPTR_MAX; mHighestStack = 0; }

    std::string session = "Local";
    std::string transport = "Comm #1";
    std::vector<Line> sent;
    std::vector<Line> refused;
    std::vector<bool> sequencesDone;
    int resets = 0;
    // Runs after a line was accepted, while the device is still inside its Send. A device's answer arrives
    // later, from the event loop: give it through platform::Post to have it arrive as from a transport.
    std::function<void(const Line&)> onSend;
    std::function<void(bool)> onSequenceDone;

private:
    int mRefuse = 0;
    std::uintptr_t mLowestStack = UINTPTR_MAX;
    std::uintptr_t mHighestStack = 0;
};

} // namespace mwtest
