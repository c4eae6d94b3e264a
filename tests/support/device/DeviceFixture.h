#pragma once
// A running application with a project holding one device chain with one test device, on the test's virtual
// clock, with every notification the device sends recorded in order. The device's handshake timer is a timer
// of the application's control host. Derive from it (or use it as a test fixture directly); a fixture whose
// tests need no application (no timers, no autoscan flags) returns false from CreateOnSetUp and saves its
// start-up.
//
//     TEST_F(DeviceFixture, ...) {
//         device->Send("DUMP*", "", false, true);
//         EXPECT_EQ(chain->TakeWire(), (Lines{"F00DUMP*"}));
//     }

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/CDocViewFactory.h"
#include "support/ApplicationFixture.h"
#include "platform/runtime/Variant.h"
#include "platform/system/VirtualClock.h"
#include "support/device/TestChain.h"
#include "support/device/TestDevice.h"
#include "support/device/TestProject.h"

namespace mwtest {

using Lines = std::vector<std::string>;

struct Notification {
    std::string Name;
    vb::Variant Value;
    // "Name=value" with the value as text, for comparing lists.
    std::string Text() const;
};

class DeviceFixture : public ApplicationFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    void RegisterClasses() override;

    // A further device in the same chain, with the default settings; the class name stands in for a model
    // class, and a device of the six-model line is a TestLineDevice.
    std::shared_ptr<TestDevice> AddDevice(const std::string& address, const std::string& className = "TestDevice",
                                          bool ofTheLine = false,
                                          const std::vector<std::string>& settings = TestDevice::DefaultSettings());
    // Makes `device` (the watched one) a fresh device of that kind, in the same chain, online.
    void ReplaceDevice(const std::string& className, bool ofTheLine, const std::vector<std::string>& settings);
    // The notifications of the device so far as "Name=value", and forgets them.
    Lines TakeNotes();
    // Only the notifications of that name, as "Name=value".
    Lines Notes(const std::string& name) const;
    void ClearNotes() { notes.clear(); }

    // The device's reply, as the chain hands it over (address split off, empty extra).
    void Reply(const std::string& reply) { device->Receive(device->Address(), reply, ""); }
    static platform::VirtualClock& Clock() { return static_cast<platform::VirtualClock&>(platform::Clock()); }
    static void Advance(platform::Milliseconds ms) { Clock().Advance(ms); }

    std::shared_ptr<TestProject> project;
    std::shared_ptr<TestChain> chain;
    std::shared_ptr<TestDevice> device;
    std::vector<Notification> notes;
    // The device whose notifications are recorded.
    std::shared_ptr<IDocument> watched;
};

} // namespace mwtest
