/*
 * Records the traffic of a device chain instead of transmitting it, and passes each accepted line
 * to a callback through which a test can react.
 */
#include "support/device/TestChain.h"

namespace mwtest {

void TestChain::Create(const std::string& instanceName, const std::shared_ptr<CDocTemplate>& docTemplate,
                       const DocumentRef& parent, const std::shared_ptr<CDocViewFactory>& factory,
                       const DocumentRef& implementer, const std::string& key) {
    IDocument::Create(instanceName, docTemplate, parent, factory, implementer, key);
    IAttributeStore::Create(this);
}

void TestChain::Destroy() {
    // Dropped first, so nothing sent during the teardown reaches a test's callback.
    onSend = nullptr;
    onSequenceDone = nullptr;
    IDocument::Destroy();
    IAttributeStore::Destroy();
}

bool TestChain::Send(const std::string& address, const std::string& text) {
    // The address of a local marks the stack depth of this call; the extremes over all calls show
    // how far nested sends spread.
    volatile char probe = 0;
    const auto here = reinterpret_cast<std::uintptr_t>(&probe);
    if (here < mLowestStack) mLowestStack = here;
    if (here > mHighestStack) mHighestStack = here;
    Line line{address, text};
    // With mRefuse at 2, two calls fail without reaching onSend and the third is sent.
    if (mRefuse > 0) {
        --mRefuse;
        refused.push_back(line);
        return false;
    }
    sent.push_back(line);
    // Already recorded, so a line sent from within the callback follows this one.
    if (onSend) onSend(line);
    return true;
}

void TestChain::DeviceCommandSequenceDone(bool success) {
    sequencesDone.push_back(success);
    if (onSequenceDone) onSequenceDone(success);
}

vb::Variant TestChain::ResetTransport() {
    ++resets;
    return vb::Variant(true);
}

std::vector<std::string> TestChain::TakeWire() {
    std::vector<std::string> out;
    for (const auto& line : sent) out.push_back(line.Wire());
    sent.clear();
    return out;
}

} // namespace mwtest
