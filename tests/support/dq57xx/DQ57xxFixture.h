#pragma once
// A project with one device chain that records its lines, and in it the test documents of the six-model
// line, on the test's virtual clock. DQ57xxChain is the set-up itself, for fixtures that need it beside
// another (an application); DQ57xxFixture is the test fixture around it.
//
//     TEST_F(DQ57xxFixture, ...) {
//         auto doc = MakeDocument(Model::DQ5790);          // "F03", online
//         doc->SendAttribute("Input3Gain", vb::Integer(-20), false);
//         EXPECT_EQ(chain->TakeWire(), (Lines{"F03GAINI3-20"}));
//     }

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/CDocViewFactory.h"
#include "platform/system/VirtualClock.h"
#include "support/device/TestChain.h"
#include "support/device/TestProject.h"
#include "support/dq57xx/ModelFixtures.h"
#include "support/dq57xx/TestModelDocument.h"

namespace mwtest {

class DQ57xxChain {
public:
    DQ57xxChain();
    ~DQ57xxChain();
    DQ57xxChain(const DQ57xxChain&) = delete;
    DQ57xxChain& operator=(const DQ57xxChain&) = delete;

    // A document of that model in the chain, online, at the address (default: its letter and "03").
    std::shared_ptr<TestModelDocument> MakeDocument(Model model, const std::string& address = {},
                                                    TestModelDocument::StoreBuilder builder = {});

    std::shared_ptr<CDocViewFactory> factory;
    std::shared_ptr<TestProject> project;
    std::shared_ptr<TestChain> chain;

private:
    int mCustomStores = 0;
};

class DQ57xxFixture : public ::testing::Test {
protected:
    using Lines = std::vector<std::string>;

    void SetUp() override;
    void TearDown() override;

    std::shared_ptr<TestModelDocument> MakeDocument(Model model, const std::string& address = {},
                                                    TestModelDocument::StoreBuilder builder = {}) {
        return line->MakeDocument(model, address, builder ? std::move(builder) : defaultStore);
    }

    // Stores a value as the device would report it: nothing is sent. Doc is a test document or a model
    // document.
    template <class Doc>
    static void Store(Doc& doc, const std::string& key, const vb::Variant& value) {
        doc.SetDeviceValue(key, value);
    }
    // The command lines of a key with output diverted, as a settings text has them.
    template <class Doc>
    static std::string Diverted(Doc& doc, const std::string& key) {
        doc.SetCommandString("");
        doc.SetDivertOutboundToString(true);
        doc.SendAttribute(key, vb::Null, false);
        doc.SetDivertOutboundToString(false);
        return doc.CommandString();
    }

    static platform::VirtualClock& Clock() { return static_cast<platform::VirtualClock&>(platform::Clock()); }

    std::unique_ptr<DQ57xxChain> line;
    std::shared_ptr<TestChain> chain;
    // The store of documents made without a builder of their own; empty for the fixture store. A test sets
    // TestModelDocument::ModelSettingsTable to run its cases on the model's own table.
    TestModelDocument::StoreBuilder defaultStore;
};

} // namespace mwtest
