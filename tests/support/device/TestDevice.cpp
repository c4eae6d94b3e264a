/*
 * Joins a document, its attribute store and the device base in one object whose hooks note what
 * the base asks of them and then do the simplest thing that works. Values and queries go out
 * through Send, and replies come in through Receive, which shows them to the base before their
 * text is parsed and stored. The error and scripted-step callbacks run after the recording, so a
 * test that throws from one still finds the call in the lists.
 */
#include "support/device/TestDevice.h"

#include <algorithm>

#include "framework/CAttribute.h"

namespace mwtest {

// Counts a hook call for as long as it is on the stack; the destructor takes the count back on an
// early return or an exception too. If a SendAttribute leads to a QueryAttribute before it
// returns, the depth reaches 2 and maxHookDepth stays at 2 afterwards.
struct TestDevice::DepthCount {
    explicit DepthCount(TestDevice& device) : mDevice(device) {
        mDevice.maxHookDepth = std::max(mDevice.maxHookDepth, ++mDevice.mHookDepth);
    }
    ~DepthCount() { --mDevice.mHookDepth; }
    TestDevice& mDevice;
};

TestDevice::TestDevice(std::vector<std::string> settings, std::string className)
    : mSettings(std::move(settings)), mClassName(std::move(className)) {}

void TestDevice::Create(const std::string& instanceName, const std::shared_ptr<CDocTemplate>& docTemplate,
                        const DocumentRef& parent, const std::shared_ptr<CDocViewFactory>& factory,
                        const DocumentRef& implementer, const std::string& key) {
    IDocument::Create(instanceName, docTemplate, parent, factory, implementer, key);
    // The store must be ready before CreateAttributes adds to it, and the device base starts last,
    // when "Address" and "Online" already exist.
    IAttributeStore::Create(this);
    CreateAttributes();
    IDevice::Create(this);
}

void TestDevice::Destroy() {
    // This releases whatever the callback captured, and an InitFeatures call from here on does
    // nothing.
    onInitFeatures = nullptr;
    IDevice::Destroy();
    IDocument::Destroy();
    IAttributeStore::Destroy();
}

void TestDevice::CreateAttributes() {
    Add("Address", vb::Variant("F00"), CAttribute::kSaved, "");
    Add("Online", vb::Variant(false), 0, "");
    for (const auto& name : mSettings) Add(name, vb::Integer(0), CAttribute::kHardware | CAttribute::kSaved, "");
}

void TestDevice::InitFeatures() {
    if (onInitFeatures) onInitFeatures(*this);
}

bool TestDevice::Receive(const std::string& address, const std::string& reply, const std::string& extra) {
    // A reply for another address is declined before the base or the message list sees it.
    if (address != Address()) return false;
    IDevice::Receive(address, reply, extra);
    HandleMessage(address, reply);
    return true;
}

void TestDevice::HandleMessage(const std::string& address, const std::string& reply) {
    messages.push_back(reply);
    std::string word;
    std::int16_t number = 0;
    std::string rest;
    SplitString(reply, word, number, rest);
    // Only a given setting with nothing left behind its number is stored: "Gain12" sets "Gain" to
    // 12, while a reply with a further part is merely kept in messages.
    if (address == Address() && !word.empty() &&
        std::find(mSettings.begin(), mSettings.end(), word) != mSettings.end() && rest.empty()) {
        IDevice::SetDeviceValue(word, vb::Integer(number));
    }
}

void TestDevice::HandleError(const std::string& address, const std::string& failedCommand, const std::string& reply) {
    errors.push_back({address, failedCommand, reply});
    if (onHandleError) onHandleError(reply);
}

bool TestDevice::SendAttribute(const std::string& name, const vb::Variant& value, bool keepMatches) {
    DepthCount depth(*this);
    if (noCommand.count(name)) return false;
    sentAttributes.push_back(name);
    // An Empty value stands for the stored one: with "Gain" at 5, it sends 5.
    const vb::Variant current = value.IsEmpty() ? GetValue(name) : value;
    Send(name, vb::CStr(current), keepMatches, noAck.count(name) == 0);
    return true;
}

bool TestDevice::QueryAttribute(const std::string& name, bool keepMatches) {
    DepthCount depth(*this);
    if (noCommand.count(name)) return false;
    queried.push_back(name);
    Send(name, "?", keepMatches, noAck.count(name) == 0);
    return true;
}

bool TestDevice::HandleCommandSequence(const std::string& address, const std::string& text, const std::string& extra,
                                       const std::string& name, std::int32_t& step, bool abort, bool ready) {
    if (name != "UploadAttributes" && name != "DownloadAttributes") otherSequences.push_back(name);
    // Without a callback, a "Scripted" sequence falls through to the base like any other.
    if (name == "Scripted" && onScriptedStep) return onScriptedStep(text, step, ready);
    return IDevice::HandleCommandSequence(address, text, extra, name, step, abort, ready);
}

} // namespace mwtest
