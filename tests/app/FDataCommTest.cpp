/*
 * Exercises FDataComm as a host that makes controls by class identifier, keeps them by name and
 * lets them go again. The host counts as loaded while it holds a control; a counting watcher sees
 * it come and go, and removing the last control unloads it. Timers run on a virtual clock that the
 * tests move forward by hand, so tick counts are exact and nothing waits. Most tests keep their
 * own reference to a control, to tell what removal does to it from what its destruction would do.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/FDataComm.h"
#include "framework/ObjectWatch.h"
#include "framework/ObjectWatcher.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Timer.h"
#include "platform/io/SerialPortControl.h"
#include "platform/io/TcpSocket.h"
#include "platform/system/Settings.h"
#include "platform/system/VirtualClock.h"
#include "platform/ui/RichTextBox.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace mwtest {
namespace {

// The cast is unchecked: the clock in use must already be a VirtualClock when a test calls this.
platform::VirtualClock& Virtual() { return static_cast<platform::VirtualClock&>(platform::Clock()); }

// Keeps the number of living objects by class name. A name not seen before reads as 0, because the
// map creates the entry on first use.
class CountingWatcher : public ObjectWatcher {
public:
    void Init(std::string_view c) override { ++Live[std::string(c)]; }
    void Term(std::string_view c) override { --Live[std::string(c)]; }
    std::map<std::string, int> Live;
};

// The host is built with the fixture, before SetUp installs the watcher, and destroyed after
// TearDown has removed it. Only what happens between the two is counted.
class ControlHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        watcher = std::make_shared<CountingWatcher>();
        SetObjectWatcher(watcher);
    }
    void TearDown() override { SetObjectWatcher(nullptr); }

    // Gives 0 when nothing is raised, so a call that wrongly succeeds differs from an expected
    // nonzero error number. Exceptions of other types pass through and fail the test.
    int RaisedNumber(const std::function<void()>& fn) {
        try {
            fn();
        } catch (const vb::VBError& e) {
            return e.Number;
        }
        return 0;
    }

    std::shared_ptr<CountingWatcher> watcher;
    FDataComm host;
};

TEST_F(ControlHostTest, TimerAddedAndRemovedLeavesTheHostEmptyAndUnloaded) {
    EXPECT_EQ(host.Caption(), "DataComm");
    EXPECT_FALSE(host.Loaded());
    EXPECT_EQ(watcher->Live["FDataComm"], 0);

    auto timer = host.AddTimer("HID0123");
    ASSERT_TRUE(timer);
    EXPECT_TRUE(host.Loaded());
    EXPECT_EQ(watcher->Live["FDataComm"], 1);
    EXPECT_EQ(timer->Name(), "HID0123");
    EXPECT_EQ(host.Control<platform::Timer>("hid0123"), timer) << "names ignore case";
    EXPECT_EQ(host.ControlNames(), std::vector<std::string>{"HID0123"});

    host.RemoveControl("HID0123");
    EXPECT_EQ(host.ControlCount(), 0);
    EXPECT_FALSE(host.Contains("HID0123"));
    EXPECT_FALSE(host.Loaded());
    EXPECT_EQ(watcher->Live["FDataComm"], 0);

    // The next control loads the host again.
    host.AddTimer("BID0123");
    EXPECT_TRUE(host.Loaded());
    EXPECT_EQ(watcher->Live["FDataComm"], 1);
}

// Both timers get the same interval, so the difference in ticks can only come from the removal.
TEST_F(ControlHostTest, RemovingOneDevicesTimerLeavesTheOtherRunning) {
    auto first = host.AddTimer("HIDAAAA");
    auto second = host.AddTimer("HIDBBBB");
    int firstTicks = 0, secondTicks = 0;
    first->Tick.Connect([&] { ++firstTicks; });
    second->Tick.Connect([&] { ++secondTicks; });
    for (auto& t : {first, second}) {
        t->SetInterval(10000);
        t->SetEnabled(true);
    }

    host.RemoveControl("HIDAAAA");
    EXPECT_FALSE(first->Enabled()) << "a removed timer stops even while its owner still holds it";
    // 20000 covers two intervals of 10000: the remaining timer ticks twice, the removed one not at
    // all.
    Virtual().Advance(20000);
    EXPECT_EQ(firstTicks, 0);
    EXPECT_EQ(secondTicks, 2);
    EXPECT_TRUE(host.Loaded());
    EXPECT_EQ(host.ControlNames(), std::vector<std::string>{"HIDBBBB"});
}

TEST_F(ControlHostTest, FailuresReachTheCallerAndChangeNothing) {
    auto timer = host.AddTimer("HID1");
    struct Case {
        const char* what;
        std::function<void()> call;
        int number;
    };
    const Case cases[] = {
        {"name hosted already", [&] { host.AddTimer("HID1"); }, errControlNameInUse},
        {"name hosted already, other case", [&] { host.AddTimer("hid1"); }, errControlNameInUse},
        {"unknown class", [&] { host.AddControl("No.Such.Control", "CID1"); }, errUnknownControlClass},
        {"empty name", [&] { host.AddTimer(""); }, vb::errInvalidCall},
        {"typed add of another type", [&] { host.AddControl<std::string>(kTimerControlClass, "XID1"); },
         errControlClassMismatch},
        {"remove unknown name", [&] { host.RemoveControl("HID2"); }, errControlNotFound},
    };
    // After each failure the host must still hold exactly HID1, and the very same timer object.
    // For the typed add this means that XID1 doesn't stay behind when the type turns out wrong.
    for (const Case& c : cases) {
        EXPECT_EQ(RaisedNumber(c.call), c.number) << c.what;
        EXPECT_EQ(host.ControlNames(), std::vector<std::string>{"HID1"}) << c.what;
        EXPECT_EQ(host.Control<platform::Timer>("HID1"), timer) << c.what;
    }
    EXPECT_EQ(host.Control<std::string>("HID1"), nullptr) << "a typed look-up of another type finds nothing";
}

TEST_F(ControlHostTest, ControlRemovedFromItsOwnTickLivesUntilTheTickReturns) {
    // The usual owner: it holds the only other reference and lets go of it in the handler.
    std::shared_ptr<platform::Timer> owned = host.AddTimer("EID9");
    // Observes the timer without keeping it alive, so expired() tells whether the last real
    // reference is gone.
    std::weak_ptr<platform::Timer> watch = owned;
    int ticks = 0;
    // The handler is stored in the timer it removes. If the timer died at the reset, the handler
    // would be destroyed while still running, so the host has to delay its release.
    owned->Tick.Connect([&] {
        ++ticks;
        host.RemoveControl("EID9");
        owned.reset();
        EXPECT_FALSE(watch.expired()) << "the timer must outlive its own tick";
    });
    owned->SetInterval(5000);
    owned->SetEnabled(true);

    Virtual().Advance(5000);
    EXPECT_EQ(ticks, 1);
    Virtual().RunPending();
    EXPECT_TRUE(watch.expired()) << "the host lets go once the event loop has run";
    // Time for four more ticks at 5000 each; the count staying at 1 shows that nothing is left
    // running.
    Virtual().Advance(20000);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(host.Loaded());
}

TEST_F(ControlHostTest, PortSocketAndLogControlsAreMadeByTheirIdentifiers) {
    auto socket = host.AddControl<platform::TcpSocket>(kSocketControlClass, "CIDTCP");
    EXPECT_EQ(socket->State(), platform::kSocketClosed);
    auto log = host.AddControl<platform::RichTextBox>(kRichTextControlClass, "TIDTCP");
    EXPECT_EQ(log->Name(), "TIDTCP");
    EXPECT_FALSE(log->isVisible());

    // A serial port on a pty: removing the control closes the port, so a document that goes frees its port.
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    // Ties the port name COM9 to the pty's other end, so that port number 9 opens it and no
    // hardware is needed.
    platform::SaveSetting("MixWeaver", "Ports", "COM9", ptsname(master));
    auto port = host.AddControl<platform::SerialPortControl>("mscommlib.mscomm", "CIDSER");
    port->SetCommPort(9);
    port->SetPortOpen(true);
    ASSERT_TRUE(port->PortOpen());
    host.RemoveControl("CIDSER");
    // The test still holds the port, so it was closed by the removal and not by its destructor.
    EXPECT_FALSE(port->PortOpen());
    close(master);

    host.RemoveControl("CIDTCP");
    host.RemoveControl("TIDTCP");
    EXPECT_FALSE(host.Loaded());
}

// A control class brought by other code: the host makes it by identifier and releases it on removal.
struct FakePort {
    explicit FakePort(std::string n) : Name(std::move(n)) {}
    std::string Name;
    // Starts open, so that a later false can only come from the release function.
    bool PortOpen = true;
};

TEST_F(ControlHostTest, RegisteredClassesAreMadeByIdentifierAndReleasedOnUnload) {
    host.RegisterControlClass<FakePort>(
        "Test.FakePort", [](const std::string& n) { return std::make_shared<FakePort>(n); },
        [](FakePort& p) { p.PortOpen = false; });
    // Identifiers ignore case at registration too, and a built-in class such as the timer can't be
    // registered over.
    EXPECT_EQ(RaisedNumber([&] {
                  host.RegisterControlClass<FakePort>(
                      "test.fakeport", [](const std::string& n) { return std::make_shared<FakePort>(n); });
              }),
              vb::errDuplicateKey);
    EXPECT_EQ(RaisedNumber([&] {
                  host.RegisterControlClass<FakePort>(
                      kTimerControlClass, [](const std::string& n) { return std::make_shared<FakePort>(n); });
              }),
              vb::errDuplicateKey);

    auto port = host.AddControl<FakePort>("TEST.FAKEPORT", "CID7");
    auto timer = host.AddTimer("BID7");
    timer->SetInterval(1);
    timer->SetEnabled(true);
    EXPECT_EQ(port->Name, "CID7");
    EXPECT_EQ(host.Control<FakePort>("CID7"), port);
    EXPECT_EQ(host.Control<platform::Timer>("CID7"), nullptr);
    // The untyped add returns a pointer that has to be cast back; static_pointer_cast checks
    // nothing and is right only because this identifier was registered for FakePort.
    EXPECT_EQ(std::static_pointer_cast<FakePort>(host.AddControl("Test.FakePort", "CID8"))->Name, "CID8");

    // Three controls are hosted here, CID7, BID7 and CID8. Unload has to drop them all, run the
    // release function for the port and stop the running timer.
    host.Unload();
    EXPECT_FALSE(host.Loaded());
    EXPECT_EQ(host.ControlCount(), 0);
    EXPECT_FALSE(port->PortOpen);
    EXPECT_FALSE(timer->Enabled());
    EXPECT_EQ(watcher->Live["FDataComm"], 0);
    host.Unload();  // a second unload changes nothing
    // A second report of the end would take the count to -1.
    EXPECT_EQ(watcher->Live["FDataComm"], 0);
}

} // namespace
} // namespace mwtest
