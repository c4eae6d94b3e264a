// The reply dispatch of a chain and its settings and version queries, against the device simulator on the
// virtual clock: found devices are reported, created and queried, and the answers fill the settings cache.

#include <gmock/gmock.h>

#include <algorithm>

#include "ProjectFixture.h"
#include "app/CApplication.h"
#include "framework/CSettingsCache.h"
#include "platform/system/Prompts.h"
#include "platform/system/Timer.h"
#include "support/ScriptedPrompter.h"
#include "tools/devsim/Dq57xxDevice.h"
#include "tools/devsim/FailurePlan.h"
#include "tools/devsim/SimChain.h"
#include "tools/devsim/SimLink.h"

namespace mwtest {
namespace {

using Entries = std::vector<std::string>;

// Feeds replies to a device chain and checks what becomes of them: devices created, settings
// cached, status notifications sent and lines passed on. ChainOn joins a chain to an open
// transport wired to the simulator. A test then either broadcasts PING and lets Settle run the
// virtual clock until the link is idle, or injects single lines through app->Receive or
// chain->Receive. Cache and Statuses turn the outcome into strings that can be compared whole.
// RestoreAllPresets builds on this with three devices in the middle of a restore, to check how the
// turn passes from one device to the next.
class QueriesAndDispatch : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        project = Workspace()->CreateProject("Hall");
        OnlineWithoutTransfer(*project);
    }

    // A chain on the transport, the transport open and wired to the simulated devices.
    std::shared_ptr<CDeviceChain> ChainOn(const std::shared_ptr<LinkTransport>& transport) {
        // The chain finds its transport by name, so the transport has to exist beforehand.
        auto chain = project->CreateDeviceChain("Local", transport->Name());
        transport->open = true;
        transport->Wire(link);
        return chain;
    }
    // The cache as "address kind state value" lines, in order.
    static Entries Cache(CDeviceChain& chain) {
        // An entry without a value still gets the separating space, so a query that is waiting
        // reads "B01 SWVER QUERYING " with a blank at the end.
        Entries out;
        for (const auto& e : chain.SettingsCache().Collection().Items())
            out.push_back(e->Address() + " " + e->Kind() + " " + e->State() + " " + e->Value() +
                          (e->IsOnRS232() ? " attached" : ""));
        return out;
    }
    // Runs at most 50 steps of 50 ms, 2.5 s of virtual time, so a link that never falls idle
    // cannot hang the test. The last step gives the chain time to act on the final reply.
    void Settle() {
        for (int i = 0; i < 50 && !link.Idle(); ++i) Advance(50);
        Advance(50);
    }
    std::vector<std::string> Statuses() const {
        std::vector<std::string> out;
        for (const auto& s : statuses) out.push_back(s);
        return out;
    }
    // Records from the moment of the call, so it has to come before the traffic under test. The
    // handler writes into this fixture's list and keeps just the two autoscan values.
    void WatchStatus() {
        factory->DocumentNotify.Connect([this](const DocumentRef&, const std::string& name, const vb::Variant& value) {
            if (name == "AutoscanStatus" || name == "AutoscanDevicesCount") statuses.push_back(name + "=" + vb::CStr(value));
        });
    }

    devsim::SimChain sim;
    // Declared after sim because it is built from it; members are also destroyed in reverse, so
    // the link goes first.
    devsim::SimLink link{sim};
    std::shared_ptr<CProject> project;
    std::vector<std::string> statuses;
};

TEST_F(QueriesAndDispatch, FoundDevicesOnASerialChainAreCreatedAndQueried) {
    sim.Add(devsim::Model::DQ5790, 3, "2.4.0");
    sim.Add(devsim::Model::DQ5705, 1, "1.9.9.9");
    auto chain = ChainOn(Serial(1));
    WatchStatus();
    chain->SetFindingDevices(true);
    chain->SetCreateDevices(true);
    chain->Send("***", "PING");
    Settle();

    // Two devices are real, yet the announced count ends at 3, and the devices are fetched below
    // as Device(1) and Device(3). Chain positions therefore must not be derived from the number of
    // real devices.
    ASSERT_EQ(chain->RealDeviceCount(), 2);
    EXPECT_EQ(chain->FirstPongAddress(), "F03") << "the device on the computer's port answers first";
    EXPECT_EQ(Statuses(), (std::vector<std::string>{"AutoscanStatus=Found DQ5790 Halvin at F03 on Comm #1.",
                                                    "AutoscanDevicesCount=2",
                                                    "AutoscanStatus=Found DQ5705 Halvin at T01 on Comm #1.",
                                                    "AutoscanDevicesCount=3"}));
    EXPECT_TRUE(chain->Found57xxDevice());
    // 2.4.0 has the extended rates: speed and flow are asked and answered; 1.9.9.9 keeps 9600 without flow.
    EXPECT_EQ(Cache(*chain), (Entries{"F03 SWVER DEFINED 2.4.0 attached", "T01 SWVER DEFINED 1.9.9.9",
                                      "F03 BAUD DEFINED 9600 attached", "F03 FLOW DEFINED 0 attached",
                                      "T01 BAUD NORESTORE 9600", "T01 FLOW NORESTORE 0"}));
    EXPECT_TRUE(chain->VersionKnown("F03"));

    // The segmented download follows the version, for a download only.
    auto f03 = std::dynamic_pointer_cast<LineStandIn>(chain->Device(1));
    auto t01 = std::dynamic_pointer_cast<LineStandIn>(chain->Device(3));
    ASSERT_TRUE(f03 && t01);
    chain->SetSegmentedDownloadSupport();
    EXPECT_TRUE(f03->segmented);
    EXPECT_FALSE(t01->segmented);
    project->SetControlValue("SynchronizeDirection", "Upload");
    // Cleared by hand so that the next call would be noticed if it set the flag again during an
    // upload.
    f03->segmented = false;
    chain->SetSegmentedDownloadSupport();
    EXPECT_FALSE(f03->segmented) << "left alone for an upload";

    // Once found, a device's replies go to it; a second answer to a settled query is no longer consumed.
    chain->SetFindingDevices(false);
    // The F03 BAUD query was settled with 9600, so this line is not taken as an answer but handed
    // to the device, which records address and message joined.
    app->Receive("Local", "Comm #1", "F03", "BAUD38400");
    EXPECT_EQ(f03->replies, (std::vector<std::string>{"F03BAUD38400"}));
    app->Receive("Local", "Comm #1", "F09", "PONG");
    EXPECT_EQ(chain->RealDeviceCount(), 2) << "an unknown address outside device finding is dropped";
}

TEST_F(QueriesAndDispatch, AnswersFillTheCacheByTheirStates) {
    auto chain = ChainOn(Serial(1));
    auto& cache = chain->SettingsCache();
    // The older models are never asked.
    auto comm = std::dynamic_pointer_cast<LinkTransport>(chain->TransportObject());
    EXPECT_FALSE(chain->Query57xxVersion("C05"));
    EXPECT_TRUE(chain->QueryBaudSetting("C05", false));
    EXPECT_TRUE(chain->QueryFlowSetting("c05", true)) << "the letter upper-cased";
    // For C05 the chain fills in 9600 and flow 0 itself and sends nothing. The letter is compared
    // without regard to case, but the cache keeps the address as it was passed, hence the separate
    // "c05" entry.
    EXPECT_TRUE(comm->written.empty());
    EXPECT_EQ(Cache(*chain), (Entries{"C05 BAUD DEFINED 9600", "c05 FLOW DEFINED 0"}));

    cache.Clear();
    EXPECT_TRUE(chain->QueryBaudSetting("F00", true));
    EXPECT_EQ(comm->written, (std::vector<std::string>{"F00BAUD?"}));
    EXPECT_FALSE(chain->ResponseForSettingsQuery("F00", "BAU")) << "shorter than its word";
    EXPECT_FALSE(chain->ResponseForSettingsQuery("F00", "FLOW1")) << "not asked";
    // An answer is taken only while its query is outstanding. The text after the word is the
    // value, so "BAUD38400" stores 38400, and the later "BAUD19200" is refused and leaves it
    // unchanged.
    EXPECT_TRUE(chain->ResponseForSettingsQuery("F00", "BAUD38400"));
    EXPECT_FALSE(chain->ResponseForSettingsQuery("F00", "BAUD19200")) << "settled already";
    EXPECT_EQ(Cache(*chain), (Entries{"F00 BAUD DEFINED 38400"}));
    EXPECT_FALSE(chain->ResponseForVersionQuery("F00", "SWVER2.0")) << "no version query outstanding";

    // Version tests by the two thresholds.
    struct V {
        const char* Version;
        bool Extended, Segmented;
    };
    // The rows sit on both sides of the two thresholds, 2.0 for the extended rates and 2.4 for
    // segmented download: 2.3.9 has just the first. A suffix as in "2.4.0-7" does no harm, while
    // an empty or negative version supports neither.
    for (const V& v : {V{"1.9.9.9", false, false}, V{"2.0.0.0", true, false}, V{"2.3.9", true, false},
                       V{"2.4.0", true, true}, V{"2.4.0-7", true, true}, V{"", false, false}, V{"-2.4", false, false}}) {
        EXPECT_EQ(chain->VersionSupportsExtendedBaudRates(v.Version), v.Extended) << v.Version;
        EXPECT_EQ(chain->VersionSupportsSegmentedDownload(v.Version), v.Segmented) << v.Version;
    }
}

TEST_F(QueriesAndDispatch, ADeviceThatNeverAnswersStaysQuerying) {
    sim.Add(devsim::Model::DQ5790, 0, "2.4.0");
    auto chain = ChainOn(Serial(1));
    chain->SetFindingDevices(true);
    chain->SetCreateDevices(true);
    chain->Send("***", "PING");
    Settle();
    // Muted only after F00 has answered everything, so the silence affects B01 alone.
    link.SetMute(true);
    // A second device answers once and then never again.
    app->Receive("Local", "Comm #1", "B01", "PONG");
    Settle();
    // A minute of silence does not change the state. Speed and flow have no entries for B01
    // because they are asked only once the version is known.
    Advance(60000);
    EXPECT_EQ(Cache(*chain), (Entries{"F00 SWVER DEFINED 2.4.0 attached", "F00 BAUD DEFINED 9600 attached",
                                      "F00 FLOW DEFINED 0 attached", "B01 SWVER QUERYING "}));
    auto device = std::dynamic_pointer_cast<LineStandIn>(chain->Device(chain->DeviceCount()));
    ASSERT_TRUE(device);
    project->SetControlValue("SynchronizeDirection", "Download");
    chain->SetSegmentedDownloadSupport();
    EXPECT_FALSE(device->segmented) << "an empty version supports nothing";
}

TEST_F(QueriesAndDispatch, ADeviceThatTalksOnItsOwnIsNotAskedAgainWithEveryLine) {
    // The device reports its levels every 100 ms and does not hear the switch that would stop it.
    auto& device = sim.Add(devsim::Model::DQ5790, 0, "2.4.0");
    link.Failures().Add(devsim::FailurePlan::ForWord("BLAUTO", devsim::Failure::NoAnswer));
    sim.SetReportInterval(100);
    device.Set("BLAUTO", "1");
    // Called after each change to BLAUTO, here and at the end of the test, so that the simulator's
    // report clock takes up the new value.
    sim.UpdateReportClock();
    auto comm = Serial(1);
    auto chain = ChainOn(comm);
    WatchStatus();
    chain->SetFindingDevices(true);
    chain->Send("***", "PING");
    // A fixed span is used because the reports keep the line busy. At one per 100 ms, 5000 ms has
    // room for about 50 of them, so the bound of 40 below leaves some slack.
    Advance(5000);
    const auto asked = std::count(comm->written.begin(), comm->written.end(), "F00SWVER?");
    EXPECT_EQ(asked, 1) << "asked once, for the answer to the broadcast";
    EXPECT_EQ(Cache(*chain), (Entries{"F00 SWVER DEFINED 2.4.0 attached", "F00 BAUD DEFINED 9600 attached",
                                      "F00 FLOW DEFINED 0 attached"}));
    EXPECT_GT(Statuses().size(), 40u) << "every line is still reported";
    // The reports and the device finding are switched off so that nothing more arrives while the
    // fixture is taken down.
    device.Set("BLAUTO", "0");
    sim.UpdateReportClock();
    chain->SetFindingDevices(false);
}

TEST_F(QueriesAndDispatch, OnATcpIpChainOnlyTheVersionIsLearnt) {
    sim.Add(devsim::Model::DQ5713, 2, "2.4.0");
    auto chain = ChainOn(TcpIp("10.0.0.5", 10001));
    chain->SetFindingDevices(true);
    chain->SetCreateDevices(true);
    chain->Send("***", "PING");
    Settle();
    // Version 2.4.0 on a serial chain would also bring BAUD and FLOW entries, as for F03 in the
    // first test; here neither is asked.
    EXPECT_EQ(Cache(*chain), (Entries{"S02 SWVER DEFINED 2.4.0 attached"}));
    // A settled version is not asked again.
    chain->SetCreateDevices(false);
    auto tcp = std::dynamic_pointer_cast<LinkTransport>(chain->TransportObject());
    // Cleared so that the check sees only what the second PONG causes. F09 or any new address
    // would not do here, as the point is a version already settled.
    tcp->written.clear();
    app->Receive("Local", tcp->Name(), "S02", "PONG");
    EXPECT_TRUE(tcp->written.empty());
}

TEST_F(QueriesAndDispatch, ScanningWithoutCreatingReportsEveryLineAgain) {
    auto chain = ChainOn(Serial(1));
    WatchStatus();
    chain->SetFindingDevices(true);
    // Nothing is created, so C04 stays unknown and each line from it, even "X", counts as a new
    // find. The count accordingly remains 0.
    app->Receive("Local", "Comm #1", "C04", "PONG");
    app->Receive("Local", "Comm #1", "C04", "X");
    EXPECT_EQ(Statuses(), (std::vector<std::string>{"AutoscanStatus=Found DQ3612 at C04 on Comm #1.",
                                                    "AutoscanDevicesCount=0",
                                                    "AutoscanStatus=Found DQ3612 at C04 on Comm #1.",
                                                    "AutoscanDevicesCount=0"}));
    EXPECT_EQ(chain->DeviceCount(), 0);
    EXPECT_FALSE(chain->Found57xxDevice());

    // While creating: a boot loader and an unknown letter are told with their boxes and created not.
    chain->SetCreateDevices(true);
    // Both boxes are scripted before the lines arrive, because they open while Receive is running.
    Prompter().ExpectMsgBox("Detected device in Safe Mode at address L01.", platform::vbOK);
    Prompter().ExpectMsgBox("Unknown device found at address X01", platform::vbOK);
    app->Receive("Local", "Comm #1", "L01", "PONG");
    app->Receive("Local", "Comm #1", "X01", "PONG");
    // The titles are read from the history before VerifyAndReset.
    EXPECT_EQ(Prompter().History().at(0).Title, "Safe Mode Device Detected");
    EXPECT_EQ(Prompter().History().at(1).Title, "Error");
    Prompter().VerifyAndReset();
    EXPECT_EQ(chain->DeviceCount(), 0);

    // A cancelled autoscan consumes nothing more.
    app->SetControlValue("AutoscanCancel", true);
    // Emptied after the cancel so that the final check covers the F01 line alone.
    statuses.clear();
    app->Receive("Local", "Comm #1", "F01", "PONG");
    EXPECT_EQ(chain->DeviceCount(), 0);
    EXPECT_TRUE(Statuses().empty());
}

TEST_F(QueriesAndDispatch, OnlyAnExactPongIsTheFirstPong) {
    auto chain = ChainOn(Serial(1));
    // Neither a longer word nor a leading blank counts. F02 is then the first exact PONG, and the
    // later one from F01 does not replace it.
    for (const char* message : {"PONGX", " PONG"}) app->Receive("Local", "Comm #1", "F01", message);
    EXPECT_EQ(chain->FirstPongAddress(), "");
    app->Receive("Local", "Comm #1", "F02", "PONG");
    app->Receive("Local", "Comm #1", "F01", "PONG");
    EXPECT_EQ(chain->FirstPongAddress(), "F02");
}

TEST_F(QueriesAndDispatch, AStepThatFailsIsSkippedAndTheDispatchGoesOn) {
    auto chain = ChainOn(Serial(1));
    chain->SetCreateDevices(true);
    auto f00 = AddDevice(chain, "F00");
    f00->failReceive = true;
    EXPECT_FALSE(chain->Receive("F00", "GAIN1")) << "the device failed: nothing took the line";
    f00->failReceive = false;
    EXPECT_TRUE(chain->Receive("F00", "GAIN2"));
    // GAIN1 is listed although Receive returned false: the device was reached and recorded the
    // line before it failed, and the chain carried on with the next one.
    EXPECT_EQ(f00->replies, (std::vector<std::string>{"F00GAIN1", "F00GAIN2"}));
    // A chain whose transport is gone still dispatches: the line reaches the device.
    chain->SetTransport("Comm #9");
    EXPECT_TRUE(chain->Receive("F00", "GAIN3"));
}

// Sets up a restore already under way: F00, B01 and H02 are online and listed in that order, which
// is the order of their turns, and F00 counts as having been asked for preset 4.
class RestoreAllPresets : public QueriesAndDispatch {
protected:
    void SetUp() override {
        QueriesAndDispatch::SetUp();
        chain = project->CreateDeviceChain("Local", "Comm #1");
        chain->SetCreateDevices(true);
        for (const char* address : {"F00", "B01", "H02"}) {
            auto device = std::dynamic_pointer_cast<LineStandIn>(AddDevice(chain, address));
            device->SetOnline(true);
            devices.push_back(device);
            chain->RestoreAllPresetsDevices().Add(device, address);
        }
        // Raised only when the list is complete; the later tests also refill the list first and
        // then set the flag.
        chain->SetRestoreAllPresetsInitiated(true);
        devices[0]->presets.push_back(4);  // the preset page asked the first device
    }
    std::vector<int> Presets(int i) const { return devices[i]->presets; }
    std::shared_ptr<CDeviceChain> chain;
    std::vector<std::shared_ptr<LineStandIn>> devices;
};

TEST_F(RestoreAllPresets, EachReplyStartsTheNextDeviceAndTheLastEndsIt) {
    // The number after "PRESETX" is what the next device in the list is told to select, so F00's
    // answer makes B01 select 4.
    chain->Receive("F00", "PRESETX4");
    EXPECT_EQ(Presets(1), (std::vector<int>{4}));
    EXPECT_EQ(devices[0]->replies, (std::vector<std::string>{"F00PRESETX4"})) << "the reply still reaches its device";
    chain->Receive("H02", "PRESETX4");
    EXPECT_TRUE(Presets(2).empty()) << "not the device whose answer is awaited";
    // This is the answer being waited for, so the turn moves to H02, whose own earlier reply had
    // no effect.
    chain->Receive("B01", "PRESETX4");
    EXPECT_EQ(Presets(2), (std::vector<int>{4}));
    chain->Receive("H02", "PRESET");  // six characters: no bookkeeping
    EXPECT_TRUE(chain->RestoreAllPresetsInitiated());
    // H02 is last in the list, so its full reply ends the restore instead of starting another
    // device.
    chain->Receive("H02", "PRESETX4");
    EXPECT_FALSE(chain->RestoreAllPresetsInitiated());
    chain->Receive("F00", "PRESETX4");
    EXPECT_EQ(Presets(1), (std::vector<int>{4})) << "a later reply selects nothing";
}

TEST_F(RestoreAllPresets, TheRestoreAlwaysEnds) {
    // An offline device is not asked; one that fails to select loses its turn.
    devices[1]->SetOnline(false);
    chain->Receive("F00", "PRESETX4");
    EXPECT_TRUE(Presets(1).empty());
    EXPECT_EQ(Presets(2), (std::vector<int>{4}));
    // The last device never answers: after the wait the restore ends.
    Advance(CDeviceChain::kRestoreWaitMs + 100);
    EXPECT_FALSE(chain->RestoreAllPresetsInitiated());
    EXPECT_EQ(chain->RestoreAllPresetsDevices().Count(), 0);
    chain->Receive("H02", "PRESETX4");
    EXPECT_EQ(Presets(0), (std::vector<int>{4}));

    // A preset number that cannot be read ends it at once.
    for (int i = 0; i < 3; ++i) chain->RestoreAllPresetsDevices().Add(devices[i], devices[i]->Address());
    devices[1]->SetOnline(true);
    chain->SetRestoreAllPresetsInitiated(true);
    chain->Receive("F00", "PRESETXabc");
    EXPECT_FALSE(chain->RestoreAllPresetsInitiated());
    EXPECT_TRUE(Presets(1).empty());

    // The first device never answers and no number is known: the wait ends the restore.
    for (int i = 0; i < 3; ++i) chain->RestoreAllPresetsDevices().Add(devices[i], devices[i]->Address());
    chain->SetRestoreAllPresetsInitiated(true);
    // No reply came in this round, so there is no preset number to pass on, and only the wait can
    // end it.
    Advance(CDeviceChain::kRestoreWaitMs + 100);
    EXPECT_FALSE(chain->RestoreAllPresetsInitiated());
    // A device that fails to select is passed over.
    for (int i = 0; i < 3; ++i) chain->RestoreAllPresetsDevices().Add(devices[i], devices[i]->Address());
    chain->SetRestoreAllPresetsInitiated(true);
    devices[1]->failSelect = true;
    chain->Receive("F00", "PRESETX2");
    // The recorded presets pile up over the rounds: 4 came from the first one, 2 from this one
    // after B01 failed. The restore is still on because H02 has yet to answer.
    EXPECT_EQ(Presets(2), (std::vector<int>{4, 2}));
    EXPECT_TRUE(chain->RestoreAllPresetsInitiated());
}

} // namespace
} // namespace mwtest
