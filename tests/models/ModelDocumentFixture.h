#pragma once
// The six model documents in a test chain of a test project, on the virtual clock. The chain records every
// line a device sends and carries the attributes a model reads of its chain: "Online" and the device-found
// flags. Documents are made by class name through the factory, as chains and project files make them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "comm/IDevice.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/CDocViewFactory.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "platform/system/VirtualClock.h"
#include "support/ApplicationFixture.h"
#include "support/device/TestChain.h"
#include "support/device/TestProject.h"

namespace devsim {
class Dq57xxDevice;
}

namespace mwtest {

class ModelChain : public TestChain {
public:
    // Files place device documents only under a chain of this class.
    std::string ClassName() const override { return "CDeviceChain"; }
    void Create(const std::string& instanceName, const std::shared_ptr<CDocTemplate>& docTemplate,
                const DocumentRef& parent, const std::shared_ptr<CDocViewFactory>& factory,
                const DocumentRef& implementer = {}, const std::string& key = {}) override;
    // Accepts the line and, when ack is set, has the device answer it with the line itself (its
    // acknowledgement) from the event loop, as a device on a transport does.
    bool Send(const std::string& address, const std::string& text) override;
    bool ack = true;
    // The notifications that reached the chain, as "name=value", in order.
    void Notify(const DocumentRef& sender, const std::string& name, const vb::Variant& value) override;
    std::vector<std::string> heard;
    // Only the names listed are recorded; all of them when empty.
    std::vector<std::string> listen;
};

// The attributes of a downloaded model document whose value is not what the simulated device holds, as
// "key: document against device": a fresh document of the class, in no chain, reads the device's own
// segment lines, presets and macros. Left out: the document's place and state, which no device keeps, the
// bus-reference holder (the chain's to say) and the labels of the device's own contribution to the buses
// (the document keeps them equal to its own mix outputs' labels, the simulator keeps labels of its own).
std::vector<std::string> DifferencesFromSim(const DocumentRef& doc,
                                            devsim::Dq57xxDevice& device);
// That fresh document of the class of doc, holding what the device holds; the caller destroys it.
DocumentRef DocumentFromSim(const DocumentRef& doc, devsim::Dq57xxDevice& device);
// Whether the attribute is one of those labels.
bool OwnBusLabel(const DocumentRef& doc, const std::string& name);

// One row per model, for tables over the six.
struct ModelCase {
    std::string ClassName;
    std::string ModelName;
    char Letter;
};
const std::vector<ModelCase>& ModelCases();

// With the application running, so devices have their handshake timers on its control host.
class ModelDocumentFixture : public ApplicationFixture {
protected:
    using Lines = std::vector<std::string>;

    void RegisterClasses() override;
    void SetUp() override;
    void TearDown() override;

    // Runs what the event loop holds: the devices' answers and what follows them.
    static void Pump() { static_cast<platform::VirtualClock&>(platform::Clock()).RunPending(); }

    // Registers the model classes (and any test class) with templates of the program's display names.
    void RegisterModels(CDocViewFactory& f);

    // A document of that class in the chain; with an address it is set there and taken online with the chain
    // (without a transfer: "ForceOnline"), and the lines so far are forgotten.
    DocumentRef Make(const std::string& className, const std::string& address = {},
                     const std::shared_ptr<ModelChain>& in = {});
    template <class T>
    std::shared_ptr<T> MakeAs(const std::string& className, const std::string& address = {},
                              const std::shared_ptr<ModelChain>& in = {}) {
        return std::dynamic_pointer_cast<T>(Make(className, address, in));
    }
    std::shared_ptr<ModelChain> AddChain(const std::string& name);

    static IAttributeStore& Store(const DocumentRef& doc) { return *doc->AttributeStore(); }
    static IDevice& Device(const DocumentRef& doc) { return dynamic_cast<IDevice&>(*doc); }
    static IDQ57xx& Engine(const DocumentRef& doc) { return dynamic_cast<IDQ57xx&>(*doc); }
    static vb::Variant Value(const DocumentRef& doc, const std::string& key) { return Store(doc).GetValue(key); }
    static std::string Text(const DocumentRef& doc, const std::string& key);

    std::shared_ptr<TestProject> project;
    std::shared_ptr<ModelChain> chain;
};

} // namespace mwtest
