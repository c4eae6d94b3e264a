#pragma once
// Joins a test chain to a simulated device chain over the in-process link, for the documents of the six-model
// line and of the older models alike: every line a document's device base hands to the test chain goes to the
// link as the transport would write it,
// and every line the simulated devices send comes back through the documents' receive path (the device
// base's Receive, then HandleMessage), cut and split as the transport and the session cut and split it.
// The link delivers from the clock, so an answer reaches a document only when the test's virtual clock
// runs or a wait pumps it, never inside the Send that caused it.
//
//     devsim::SimChain sim;
//     sim.Add(devsim::Model::DQ5790, 3);
//     devsim::SimLink link(sim);
//     SimBridge bridge(*chain, link);
//     bridge.Attach(doc);                          // "F03"
//     doc->SetControlValue("Input3Gain", vb::Integer(-20));
//     Clock().Advance(20);                         // the echo "F03GAINI3-20" has been handled

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Event.h"
#include "support/device/TestChain.h"
#include "support/dq57xx/TestModelDocument.h"
#include "tools/devsim/SimLink.h"

namespace mwtest {

class SimBridge {
public:
    SimBridge(TestChain& chain, devsim::SimLink& link);
    ~SimBridge();
    SimBridge(const SimBridge&) = delete;
    SimBridge& operator=(const SimBridge&) = delete;

    // The document (a device document of the line: a test document or a model) hears the lines of its
    // address from now on; it is held weakly.
    void Attach(const std::shared_ptr<IDocument>& doc);

    // The lines the simulated devices sent, address included and without the line end, and forgets them.
    std::vector<std::string> TakeReceived();
    // The lines the documents sent, as on the wire without the line end, and forgets them.
    std::vector<std::string> TakeSent();

    std::vector<std::string> received;
    std::vector<std::string> sent;
    // Lines no attached document took: a wrong address, or too short to be a device's line.
    std::vector<std::string> unclaimed;

private:
    void Take(const std::string& bytes);
    void HandOver(const std::string& line);

    TestChain& mChain;
    devsim::SimLink& mLink;
    vb::Event<const std::string&>::Scoped mReceived;
    std::vector<std::weak_ptr<IDocument>> mDocs;
    std::string mPartial;
};

} // namespace mwtest
