#pragma once
// A device document for tests, built the way the model documents are: IDocument, IAttributeStore and IDevice
// in one object, with the hooks overridden.
//
// Its attributes are "Address", "Online" and the settings it was given (by default "Gain", "Mute", "Level",
// "Treble" and "Bass", numbers at 0). Every attribute goes to the device as its name followed by its value
// (so "Gain" at 5 is "Gain5"), a query as the name followed by "?", each waiting for its acknowledgement
// unless the name is in noAck; a name in noCommand has no command at all. Replies are parsed back with
// SplitString: "Gain12" sets "Gain" to 12 as a device value.
//
// Everything the base asks of the hooks is recorded. The class name is settable, so a test device can stand
// in for a model class (the feature baselines are looked up by it).

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "comm/IDQ57xxLine.h"
#include "comm/IDevice.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"

namespace mwtest {

class TestDevice : public IDocument, public IAttributeStore, public IDevice {
public:
    explicit TestDevice(std::vector<std::string> settings = DefaultSettings(), std::string className = "TestDevice");
    static std::vector<std::string> DefaultSettings() { return {"Gain", "Mute", "Level", "Treble", "Bass"}; }

    std::string ClassName() const override { return mClassName; }
    // A device document's own SetDeviceValue is the device base's: it also notices "Version".
    using IDevice::SetDeviceValue;
    void Create(const std::string& instanceName, const std::shared_ptr<CDocTemplate>& docTemplate,
                const DocumentRef& parent, const std::shared_ptr<CDocViewFactory>& factory,
                const DocumentRef& implementer = {}, const std::string& key = {}) override;
    void Destroy() override;
    void CreateAttributes() override;

    // --- hooks ---
    void InitFeatures() override;
    std::string FriendlyName() override { return "Test Device"; }
    bool Receive(const std::string& address, const std::string& reply, const std::string& extra) override;
    void HandleMessage(const std::string& address, const std::string& reply) override;
    void HandleError(const std::string& address, const std::string& failedCommand, const std::string& reply) override;
    bool SendAttribute(const std::string& name, const vb::Variant& value, bool keepMatches) override;
    bool QueryAttribute(const std::string& name, bool keepMatches) override;
    bool HandleCommandSequence(const std::string& address, const std::string& text, const std::string& extra,
                               const std::string& name, std::int32_t& step, bool abort, bool ready) override;

    std::set<std::string> noAck;
    std::set<std::string> noCommand;
    std::function<void(TestDevice&)> onInitFeatures;
    // The steps of a sequence named "Scripted": text, step and ready as the base passes them.
    std::function<bool(const std::string& text, std::int32_t& step, bool ready)> onScriptedStep;
    // Runs inside HandleError, after the call is recorded; it may throw, or deliver replies as the event loop
    // would while a box is open.
    std::function<void(const std::string& reply)> onHandleError;

    struct ErrorCall {
        std::string Address, FailedCommand, Reply;
    };
    std::vector<std::string> messages;
    std::vector<ErrorCall> errors;
    std::vector<std::string> queried;
    std::vector<std::string> sentAttributes;
    std::vector<std::string> otherSequences;
    // How deeply SendAttribute and QueryAttribute calls have nested at most: 1 when the base runs its
    // follow-ons one after the other.
    int maxHookDepth = 0;

private:
    struct DepthCount;
    std::vector<std::string> mSettings;
    std::string mClassName;
    int mHookDepth = 0;
};

// A test device of the six-model line: the base clears its macros before it repeats a dump.
class TestLineDevice : public TestDevice, public IDQ57xxLine {
public:
    using TestDevice::TestDevice;
    void ClearAllMacrosInDataStore() override { ++macroClears; }
    int macroClears = 0;
};

} // namespace mwtest
