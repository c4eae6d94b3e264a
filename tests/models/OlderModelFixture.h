#pragma once
// The two older models' documents in the model tests' chain, on the virtual clock, with the simulated DQ310
// at A08 and DQ3612 at C09 behind the in-process link (SimBridge), and a view that records what the
// documents hand their own views.

#include <memory>
#include <string>
#include <vector>

#include "ModelDocumentFixture.h"
#include "app/CApplication.h"
#include "framework/IView.h"
#include "platform/system/Prompts.h"
#include "support/ScriptedPrompter.h"
#include "models/CDQ310.h"
#include "models/CDQ3612.h"
#include "support/dq57xx/SimBridge.h"
#include "tools/devsim/SimChain.h"
#include "tools/devsim/SimLink.h"
#include "tools/devsim/older/Dq310Device.h"
#include "tools/devsim/older/Dq3612Device.h"

namespace mwtest {

// The notifications an older-model document gives its own views only, as "Name=value" ("Name" alone for
// no value).
class OlderViewRecorder : public IView {
public:
    void Update(const std::shared_ptr<IDocument>& source, const std::string& name, const vb::Variant& value) override;
    std::vector<std::string> Take();
    std::vector<std::string> updates;
};

// The settings (hardware attributes but the version and the preset texts) in which a document and a simulated
// older device differ, as "key: document against device": a fresh document of the class in the chain reads
// the device's settings as replies.
std::vector<std::string> OlderDifferencesFromSim(const DocumentRef& doc, devsim::OlderDevice& device,
                                                 const std::shared_ptr<CDocViewFactory>& factory,
                                                 const DocumentRef& chain);

// "Name=value" of a notification, "Name" alone for an empty value or object.
std::string OlderNoteText(const std::string& name, const vb::Variant& value);

class OlderModelFixture : public ModelDocumentFixture {
protected:
    void RegisterClasses() override;
    void SetUp() override;
    void TearDown() override;

    static platform::VirtualClock& Clock() { return static_cast<platform::VirtualClock&>(platform::Clock()); }

    // A document in the chain at the address, attached to the simulator and online without a transfer;
    // the view records its notes and nothing has been sent or recorded yet.
    template <class T>
    std::shared_ptr<T> Attach(const std::string& className, const std::string& address) {
        auto doc = std::dynamic_pointer_cast<T>(Make(className));
        Device(doc).SetAddress(address);
        bridge->Attach(doc);
        GoOnline(doc);
        doc->AddView(&view);
        bridge->TakeSent();
        view.updates.clear();
        return doc;
    }
    // Online with the chain without a transfer ("ForceOnline").
    void GoOnline(const DocumentRef& doc);
    // Goes online with the chain and synchronises in the direction; the clock runs until the transfer ends.
    void Synchronise(const DocumentRef& doc, const std::string& direction);
    // Runs the clock until nothing waits for an acknowledgement.
    void Settle(platform::Milliseconds limit = 60000);
    // The wire lines since the last call, without the address of the document's device.
    std::vector<std::string> Sent(const std::string& address);

    devsim::SimChain sim;
    devsim::Dq310Device* phone = nullptr;
    devsim::Dq3612Device* mixer = nullptr;
    std::unique_ptr<devsim::SimLink> link;
    std::unique_ptr<SimBridge> bridge;
    OlderViewRecorder view;
    std::vector<DocumentRef> watched;
};

} // namespace mwtest
