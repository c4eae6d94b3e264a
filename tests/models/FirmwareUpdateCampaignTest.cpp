// The seeded fault campaign over the firmware updates: each run draws from its seed the kind of update
// (Thorough or Standard), the device's settings, the fault (the device gone or silent at a moment of the
// update, from before the flash to the settings sent back) and the user (Abort, Retry or Ignore after 0 to
// 15 s, the progress window's Cancel at a moment), runs the update through the program's own project,
// chain, model document and serial transport against the boot-loader simulator on the virtual clock, and
// checks the invariants every update must keep. The bounds are in the development notes ("The fault
// campaign").

#include <gmock/gmock.h>

#include <algorithm>
#include <iterator>
#include <optional>

#include "CampaignSupport.h"
#include "ThoroughUpdateFixture.h"
#include "platform/system/Timer.h"

namespace mwtest {
namespace {

using campaign::Broken;
using campaign::Draws;
using platform::Milliseconds;

const char* const kFirmwareCampaignSuite = "FirmwareUpdateCampaign";
const char* const kFirmwareCampaignFilter = "FirmwareUpdateCampaign.SeededRuns";

enum class UpdateStrike { None, Gone, Silent };

struct UpdateRun {
    std::uint32_t Seed = 0;
    bool Thorough = true;
    UpdateStrike Fault = UpdateStrike::None;
    Milliseconds FaultAt = -1;   // after the update began
    Milliseconds CancelAt = -1;  // the progress window's Cancel after the update began
    unsigned DeviceSeed = 0;
    int Macros = 0;
};

UpdateRun DrawUpdateRun(std::uint32_t seed) {
    Draws draw(seed);
    UpdateRun r;
    r.Seed = seed;
    r.Thorough = draw.Chance(0.7);
    const double pick = draw.Uniform(0, 1);
    r.Fault = pick < 0.2 ? UpdateStrike::None : pick < 0.65 ? UpdateStrike::Gone : UpdateStrike::Silent;
    // A Thorough update lasts a few minutes of its own waits: the moments cover the flash, the device's
    // return and the settings sent back.
    if (r.Fault != UpdateStrike::None) r.FaultAt = draw.Between(0, r.Thorough ? 200000 : 90000);
    if (draw.Chance(0.2)) r.CancelAt = draw.Between(0, r.Thorough ? 200000 : 90000);
    r.DeviceSeed = draw.Next() % 1000;
    r.Macros = draw.Between(0, 4);
    return r;
}

std::string Describe(const UpdateRun& r) {
    std::ostringstream text;
    text << "transfer=" << (r.Thorough ? "thorough-update" : "standard-update") << " model=DQ5790 line=pty fault="
         << (r.Fault == UpdateStrike::None ? "none" : r.Fault == UpdateStrike::Gone ? "kill-at-time" : "freeze");
    if (r.FaultAt >= 0) text << "@" << r.FaultAt << "ms";
    if (r.CancelAt >= 0) text << " cancel@" << r.CancelAt << "ms";
    text << " device-seed=" << r.DeviceSeed << "/" << r.Macros;
    return text.str();
}

// The longest a sound update takes: the Thorough one's two reinitialisations of 18 s, the handshakes and
// the settings sent back (about 45 s paced); the Standard one the flash and the handshakes.
Milliseconds SoundUpdateBound(const UpdateRun& r) { return r.Thorough ? 300000 : 150000; }
// From a fault: two unanswered handshakes of 30 s to the boxes, the restore of the ports (up to 12 s) and
// the two open handshakes of 3.9 s of a port that comes back.
constexpr Milliseconds kAfterUpdateFaultMs = 120000;
constexpr Milliseconds kUpdateHangMs = 45 * 60 * 1000;

class FirmwareUpdateCampaign : public ThoroughUpdateFixture {
protected:
    std::vector<std::string> Settings() const {
        if (!sim || !sim->Running()) return {};
        auto lines = sim->Running()->SortedLines();
        // The version changes with the flash; a preset listing and the device's label no upload sends, nor
        // (yet) the outputs' global mute, which a sound upload leaves apart as well (the transfer campaign
        // takes it from a sound upload): kept out until the upload sends it.
        std::erase_if(lines, [](const std::string& line) {
            return line.rfind("PRESETL", 0) == 0 || line.rfind("SWVER", 0) == 0 || line.rfind("LABELD,", 0) == 0 ||
                   line.rfind("GMUTEO", 0) == 0;
        });
        return lines;
    }

    void PressCancel() {
        auto* view = dynamic_cast<FSynchronizeStatus*>(factory->FindView("FSynchronizeStatus", app->Key()));
        if (!view || !view->Loaded() || !view->Visible()) return;
        if (user) user->Ended = true;
        view->cmdCancel->Click.Raise();
    }

    static void After(platform::Timer& timer, Milliseconds delay, std::function<void()> action) {
        timer.SetInterval(std::max<Milliseconds>(delay, 1));
        timer.Tick.Connect([&timer, action] {
            timer.SetEnabled(false);
            action();
        });
        timer.SetEnabled(true);
    }

    void RunOne(std::uint32_t seed) {
        campaign::PrintStart(kFirmwareCampaignSuite, seed);
        const UpdateRun r = DrawUpdateRun(seed);
        Broken broken;
        sim->Running()->Seed(r.DeviceSeed, 0, r.Macros);
        // The user of an earlier run of this process took 9,600 baud without flow control; each run asks anew.
        app->SetControlValue("MaxSynchSpeed", std::string("38400"));
        app->SetControlValue("SynchFlowControl", std::string("1"));
        Autoscan();
        if (HasFatalFailure() || !document) {
            broken.Add("test-failure", "the autoscan that finds the device failed");
            campaign::Report(kFirmwareCampaignSuite, kFirmwareCampaignFilter, seed, Describe(r), -1, broken);
            return;
        }
        const auto before = Settings();
        const int failuresBefore = campaign::FailedChecks();
        campaign::TraceIfAsked();

        AnswerUpdateType(r.Thorough ? "Thorough" : "Standard");
        user.emplace(seed);
        std::vector<std::string> boxes;
        auto prompter = std::make_shared<AnsweringPrompter>([&](const PromptRecord& box) -> int {
            boxes.push_back(box.Title + "|" + box.Text);
            const bool aboutDevice = box.Title == "Communications Problem" || box.Title.find("DQ5790") != std::string::npos;
            return user->Answer(box.Title, box.Text, box.Style, aboutDevice);
        });
        const auto previous = platform::SetPrompter(prompter);

        Milliseconds struckAt = -1;
        platform::Timer faultTimer, cancelTimer, watchdog;
        const Milliseconds start = platform::TickCount();
        if (r.Fault != UpdateStrike::None)
            After(faultTimer, r.FaultAt, [&] {
                struckAt = platform::TickCount();
                if (r.Fault == UpdateStrike::Silent) {
                    if (sim && sim->RunningLink()) {
                        sim->RunningLink()->SetMute(true);
                        sim->RunningLink()->SetDeaf(true);
                    }
                } else {
                    // The device goes once the program has finished handling what it was doing.
                    platform::Post([this] { sim.reset(); });
                }
            });
        if (r.CancelAt >= 0) After(cancelTimer, r.CancelAt, [&] { PressCancel(); });
        watchdog.SetInterval(kUpdateHangMs);
        watchdog.Tick.Connect([&] {
            broken.Add("end-bound", "no end after " + std::to_string(kUpdateHangMs / 60000) + " minutes: a hang");
            campaign::Report(kFirmwareCampaignSuite, kFirmwareCampaignFilter, seed, Describe(r), -1, broken);
            std::_Exit(3);
        });
        watchdog.SetEnabled(true);

        Update();
        const Milliseconds returned = platform::TickCount();
        // A device that goes after the update is over is no fault of the update's.
        faultTimer.SetEnabled(false);
        // Whatever the update left running (the settings sent back) ends by itself.
        auto busy = [&] {
            auto device = std::dynamic_pointer_cast<IDevice>(document);
            return (device && (device->CommandSequenceRunning() || device->WaitingForAck())) ||
                   vb::CBool(app->GetValue("AutoscanActive"));
        };
        // A fault may bite only later (a device frozen before the flash comes back with its new firmware):
        // the update may always take as long as a sound one.
        const Milliseconds from = struckAt >= 0 ? std::max(struckAt, start + SoundUpdateBound(r) - kAfterUpdateFaultMs) : start;
        auto bound = [&] {
            return (struckAt >= 0 ? kAfterUpdateFaultMs : SoundUpdateBound(r)) + user->Delays +
                   30000 * static_cast<Milliseconds>(user->GoneOn);
        };
        while (busy() && platform::TickCount() - from <= bound() + 60000) Clock().Advance(250);
        const Milliseconds ended = std::max(returned, platform::TickCount());
        watchdog.SetEnabled(false);
        faultTimer.SetEnabled(false);
        cancelTimer.SetEnabled(false);
        platform::SetPrompter(previous);

        if (busy()) broken.Add("end-bound", "the update's transfer still runs " + std::to_string(ended - start) + " ms after its start");
        if (ended - from > bound())
            broken.Add("end-bound", "ended " + std::to_string(ended - from) + " ms after " +
                                        (struckAt >= 0 ? "the fault" : "the start") + ", bound " + std::to_string(bound()));
        if (!user->Stacked.empty()) broken.Add("one-box", user->Stacked);
        const bool online = project->Online();
        if (online) {
            if (!sim || !sim->Running()) {
                broken.Add("online-in-step", "the project is online and its device is gone");
            } else {
                // Every setting the device held before must be there again; the new firmware may bring settings
                // of its own (the P sub-mix rows of 1.99.0.21 on).
                const auto now = Settings();
                std::vector<std::string> missing, other;
                std::set_difference(before.begin(), before.end(), now.begin(), now.end(), std::back_inserter(missing));
                std::set_difference(now.begin(), now.end(), before.begin(), before.end(), std::back_inserter(other));
                if (!missing.empty()) broken.Add("online-in-step", std::to_string(missing.size()) + " settings the device no longer holds" +
                                                 (missing.empty() ? std::string() : ", first " + missing.front()) +
                                                 (other.empty() ? std::string() : ", now " + other.front()));
            }
        }
        if (!online && boxes.empty() && !user->Ended) broken.Add("told-why", "offline and no box");
        if (campaign::FailedChecks() != failuresBefore) broken.Add("test-failure", "a check of the program's own failed during the run");
        campaign::Report(kFirmwareCampaignSuite, kFirmwareCampaignFilter, seed,
                         Describe(r) + " boxes=" + std::to_string(boxes.size()) + " struck=" + (struckAt >= 0 ? "1" : "0"),
                         ended - start, broken);
    }

    void RunSeeds(const std::vector<std::uint32_t>& seeds) {
        campaign::RunEach(seeds, [this] {
            TearDown();
            SetUp();
        }, [this](std::uint32_t seed) {
            user.reset();
            RunOne(seed);
        });
    }

    std::optional<campaign::SlowUser> user;
};

TEST_F(FirmwareUpdateCampaign, SeededRuns) {
    if (!campaign::SeedsFromEnvironment()) GTEST_SKIP() << "MW_CAMPAIGN_SEED or MW_CAMPAIGN_RUNS names the runs";
    RunSeeds(campaign::EnvironmentSeeds());
}

// The fixed CI set: seeds 1 to 4, and the seeds that found a fault, so that its fix stays: 7 a Thorough
// update whose device does not come back after the flash, left online with no word (after the fix of
// that, the same seed is the upload that failed there, left online with the reinitialised device); 43 the
// same in a Standard update; 11 a Thorough one whose device went before the upload ("Device not found."),
// left online; 45 a Standard one whose upload failed with its device gone, left online with no word; 5011
// a Thorough one whose device went while its port was set back after the settings, left online with no word;
// 40031 a Standard one whose device went at the closing version query, left online with its device gone.
constexpr int kFirmwareCiShards = 2;
std::vector<std::uint32_t> FirmwareCiSeeds() {
    auto seeds = campaign::FirstSeeds(4);
    seeds.insert(seeds.end(), {7, 43, 11, 45, 5011, 40031});
    return seeds;
}

class FirmwareUpdateCampaignShard : public FirmwareUpdateCampaign, public ::testing::WithParamInterface<int> {};

TEST_P(FirmwareUpdateCampaignShard, CiSeeds) {
    if (campaign::SeedsFromEnvironment()) GTEST_SKIP() << "the environment names its own runs";
    RunSeeds(campaign::ShardSeeds(GetParam(), kFirmwareCiShards, FirmwareCiSeeds()));
}

INSTANTIATE_TEST_SUITE_P(FirmwareUpdateCampaign, FirmwareUpdateCampaignShard, ::testing::Range(0, kFirmwareCiShards));

} // namespace
} // namespace mwtest
