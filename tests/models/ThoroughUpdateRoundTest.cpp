// The Thorough firmware update from the program, on the virtual clock, as a user runs it against the
// simulator of the README: the flash, then the document's settings sent back to the reinitialised device. An
// update either ends with the device holding its settings again and the project online, or with a message
// that says the settings may be missing and the project offline; the progress window's Cancel ends it within
// the handshake's 10 s.

#include <gmock/gmock.h>

#include <algorithm>
#include <iterator>
#include <random>

#include <QApplication>

#include "ThoroughUpdateFixture.h"
#include "platform/system/Timer.h"
#include "platform/ui/Form.h"

namespace mwtest {
namespace {

constexpr platform::Milliseconds kResponseLimitMs = 10000;
const char* const kSettingsMissing = "could not be sent back";

class ThoroughUpdateRound : public ThoroughUpdateFixture {
protected:
    // The device's settings and a few macros as a seed varies them: the update must bring all of it back.
    void SeedDevice() {
        sim->Running()->Seed(17, 0, 3);
        seeded = sim->Running()->SortedLines();
    }

    // Runs the update; every "Communications Problem" is answered first with Retry, as the user of the
    // report did, then with Abort, every other box with its default button. A run that does not end within
    // ten minutes of virtual time ends the test program.
    bool UpdateAnswering(const std::string& kind = "Thorough") {
        AnswerUpdateType(kind);
        prompter = std::make_shared<AnsweringPrompter>([this](const PromptRecord& box) -> int {
            if (box.Title == "Communications Problem") return ++problems == 1 ? platform::vbRetry : platform::vbAbort;
            return platform::DefaultButtonResult(box.Style);
        });
        const auto previous = platform::SetPrompter(prompter);
        platform::Timer watchdog;
        watchdog.SetInterval(600000);
        watchdog.Tick.Connect([] {
            ADD_FAILURE() << "the update still runs after ten minutes";
            std::_Exit(3);
        });
        watchdog.SetEnabled(true);
        const bool result = Update();
        returnedAt = platform::TickCount();
        watchdog.SetEnabled(false);
        platform::SetPrompter(previous);
        return result;
    }

    // The settings the device held before the update, outside its presets and its version, that it does not
    // hold now. The device's label is left out: no upload sends it, and the reinitialised device keeps its
    // factory label.
    std::vector<std::string> LiveSettingsChanged() const {
        const auto now = sim->Running()->SortedLines();
        std::vector<std::string> changed;
        std::set_difference(seeded.begin(), seeded.end(), now.begin(), now.end(), std::back_inserter(changed));
        std::erase_if(changed, [](const std::string& line) {
            return line.rfind("PRESETL", 0) == 0 || line.rfind("SWVER", 0) == 0 || line.rfind("LABELD,", 0) == 0;
        });
        return changed;
    }

    std::vector<std::string> seeded;
    std::shared_ptr<AnsweringPrompter> prompter;
    int problems = 0;
    platform::Milliseconds returnedAt = 0;
};

// A user who tried the README's first example before its firmware one has a second device on a port of its
// own; that device's chain is none of the update's business, whichever is scanned first.
class ThoroughUpdateBeside : public ThoroughUpdateRound, public ::testing::WithParamInterface<int> {
protected:
    ThoroughUpdateBeside() { otherPort = GetParam(); }
};

TEST_P(ThoroughUpdateBeside, SendsTheDocumentsSettingsBack) {
    SeedDevice();
    Autoscan();
    const int otherLines = other ? other->RunningLink()->Counters().LinesReceived() : 0;
    const auto otherSettings = other ? other->Running()->SortedLines() : std::vector<std::string>{};

    EXPECT_TRUE(UpdateAnswering());

    EXPECT_THAT(prompter->boxes, ::testing::IsEmpty());
    EXPECT_EQ(sim->Running()->Firmware(), "2.5.0.0");
    EXPECT_THAT(LiveSettingsChanged(), ::testing::IsEmpty());
    EXPECT_TRUE(project->Online());
    EXPECT_FALSE(chain->CommandSequencing());
    if (other) {
        EXPECT_EQ(other->RunningLink()->Counters().LinesReceived(), otherLines) << "the neighbour was spoken to";
        EXPECT_EQ(other->Running()->SortedLines(), otherSettings);
    }
}

INSTANTIATE_TEST_SUITE_P(Port, ThoroughUpdateBeside, ::testing::Values(0, 1, 3), [](const auto& port) {
    return port.param == 0 ? std::string("Alone") : "NeighbourOnPort" + std::to_string(port.param);
});

enum class Strike { None, Silent, Gone };

struct FaultCase {
    const char* Name;
    Strike What;
    // The fault comes this long after a status that begins with the text.
    const char* Status;
    platform::Milliseconds Delay;
    // The progress window's Cancel this long after the fault; -1: none.
    platform::Milliseconds CancelAfter;
    // The whole upload reached the device before the fault.
    bool SentBack;
    // The update ends this long after the Cancel at the latest.
    platform::Milliseconds EndsAfterCancel = kResponseLimitMs;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.Name; }

class ThoroughUpdateFaults : public ThoroughUpdateRound, public ::testing::WithParamInterface<FaultCase> {
protected:
    void Arm(const FaultCase& c) {
        factory->DocumentNotify.Connect([this, c](const DocumentRef&, const std::string& name, const vb::Variant& value) {
            if (armed || name != "AutoscanStatus" || vb::CStr(value).rfind(c.Status, 0) != 0) return;
            armed = true;
            After(fault, c.Delay, [this, c] {
                faultAt = platform::TickCount();
                Hit(c.What);
                if (c.CancelAfter >= 0) After(cancel, c.CancelAfter, [this] { PressCancel(); });
            });
        });
    }

    static void After(platform::Timer& timer, platform::Milliseconds delay, std::function<void()> action) {
        timer.SetInterval(std::max<platform::Milliseconds>(delay, 1));
        timer.Tick.Connect([&timer, action] {
            timer.SetEnabled(false);
            action();
        });
        timer.SetEnabled(true);
    }

    void Hit(Strike what) {
        if (what == Strike::Silent) sim->RunningLink()->SetMute(true);
        // The simulator goes once the program has finished handling what it was doing.
        if (what == Strike::Gone) platform::Post([this] { sim.reset(); });
    }

    void PressCancel() {
        auto* view = dynamic_cast<FSynchronizeStatus*>(factory->FindView("FSynchronizeStatus", app->Key()));
        ASSERT_TRUE(view) << "no progress window to cancel in";
        cancelledAt = platform::TickCount();
        view->cmdCancel->Click.Raise();
    }

    bool armed = false;
    platform::Timer fault, cancel;
    platform::Milliseconds faultAt = 0, cancelledAt = 0;
};

TEST_P(ThoroughUpdateFaults, EndsInStepOrSaysTheSettingsAreMissing) {
    const FaultCase& c = GetParam();
    SeedDevice();
    Autoscan();
    Arm(c);

    const bool result = UpdateAnswering();

    ASSERT_GT(faultAt, 0) << "the moment of the fault never came";
    EXPECT_EQ(result, c.SentBack);
    EXPECT_EQ(prompter->Count(kSettingsMissing), c.SentBack ? 0 : 1);
    EXPECT_EQ(project->Online(), c.SentBack);
    EXPECT_FALSE(std::dynamic_pointer_cast<IDevice>(document)->CommandSequenceRunning()) << "still sending";
    EXPECT_FALSE(chain->CommandSequencing()) << "the chain still transfers";
    if (c.SentBack) {
        EXPECT_THAT(LiveSettingsChanged(), ::testing::IsEmpty());
    }
    if (c.CancelAfter >= 0) {
        ASSERT_GT(cancelledAt, 0);
        EXPECT_LE(returnedAt - cancelledAt, c.EndsAfterCancel);
    } else {
        // Two unanswered handshakes of 30 s to the boxes, and the restore of the ports.
        EXPECT_LE(returnedAt - faultAt, 90000);
    }
}

// The upload itself lasts about 45 s of virtual time; the restore of the ports begins with 1 s of pause and
// then switches the device's and the computer's port within the next 9 s.
INSTANTIATE_TEST_SUITE_P(
    Table, ThoroughUpdateFaults,
    ::testing::Values(FaultCase{"GoneBeforeTheScan", Strike::Gone, "Detecting device baud rate", 0, -1, false},
                      FaultCase{"GoneWhilePreparing", Strike::Gone, "Preparing", 2000, -1, false},
                      FaultCase{"GoneMidUpload", Strike::Gone, "Uploading DQ5790", 20000, -1, false},
                      FaultCase{"SilentWhilePreparing", Strike::Silent, "Preparing", 2000, -1, false},
                      FaultCase{"SilentMidUpload", Strike::Silent, "Uploading DQ5790", 20000, -1, false},
                      // The settings arrived, but a device silent while its port is set back is not
                      // there to be in step with, and its saving was not switched back on.
                      FaultCase{"SilentWhileRestoring", Strike::Silent, "Completing", 0, -1, false},
                      FaultCase{"CancelWhilePreparing", Strike::None, "Preparing", 2000, 0, false},
                      FaultCase{"CancelMidUpload", Strike::None, "Uploading DQ5790", 20000, 0, false},
                      FaultCase{"SilentThenCancel", Strike::Silent, "Uploading DQ5790", 20000, 5000, false},
                      FaultCase{"SilentRetriedThenCancel", Strike::Silent, "Uploading DQ5790", 20000, 35000, false},
                      FaultCase{"CancelWhileRestoring", Strike::None, "Completing", 0, 0, false},
                      FaultCase{"SilentWhileRestoringThenCancel", Strike::Silent, "Completing", 0, 500, false},
                      // A port switch under way is finished (half of one would leave the two ends of the
                      // line apart): its rest and the device's saving switched back on take up to 12 s.
                      FaultCase{"CancelWhileSwitchingBack", Strike::None, "Completing", 3000, 0, false, 12000}),
    [](const auto& row) { return std::string(row.param.Name); });


// The device does not come back after the flash: it goes (its port with it) or falls silent, at once or at a
// moment of what follows that the seed picks (the port reopening, the second reinitialisation, the identifier,
// the version query, the settings sent back). Every such update ends false with the message that the settings
// could not be sent back, the project and the chain offline, nothing transferring and no window left.
class ThoroughUpdateNotBack : public ThoroughUpdateRound, public ::testing::WithParamInterface<unsigned> {
protected:
    platform::Timer strike;
};

TEST_P(ThoroughUpdateNotBack, SaysTheSettingsAreMissingAndLeavesTheProjectOffline) {
    std::mt19937 random(GetParam());
    const bool gone = random() % 2 == 0;
    const platform::Milliseconds after =
        GetParam() <= 2 ? 0 : std::uniform_int_distribution<platform::Milliseconds>(1, 26000)(random);
    SCOPED_TRACE(std::string(gone ? "gone " : "silent ") + std::to_string(after) + " ms after the flash");
    SeedDevice();
    Autoscan();
    platform::Milliseconds flashed = -1;
    const auto hit = [this, gone] {
        if (!sim) return;
        if (gone) sim.reset();
        else sim->RunningLink()->SetMute(true);
    };
    afterFlash = [&] {
        flashed = platform::TickCount();
        if (after == 0) {
            hit();
            return;
        }
        strike.SetInterval(after);
        strike.Tick.Connect([&] {
            strike.SetEnabled(false);
            // The simulator goes once the program has finished handling what it was doing.
            platform::Post(hit);
        });
        strike.SetEnabled(true);
    };

    EXPECT_FALSE(UpdateAnswering());
    strike.SetEnabled(false);
    afterFlash = nullptr;

    ASSERT_GE(flashed, 0) << "the flash never ended";
    EXPECT_LE(returnedAt - flashed, 150000);
    ASSERT_FALSE(prompter->boxes.empty());
    EXPECT_THAT(prompter->boxes.back().Text, ::testing::HasSubstr(kSettingsMissing));
    EXPECT_EQ(prompter->Count(kSettingsMissing), 1);
    EXPECT_FALSE(project->Online());
    EXPECT_FALSE(chain->Online());
    EXPECT_FALSE(chain->CommandSequencing()) << "the chain still transfers";
    EXPECT_FALSE(std::dynamic_pointer_cast<IDevice>(document)->CommandSequenceRunning()) << "still sending";
    EXPECT_FALSE(vb::CBool(document->AttributeStore()->GetValue("ForceOnline")))
        << "the next Online would skip the device's transfer";
    std::vector<std::string> open;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = dynamic_cast<platform::Form*>(w); form && form->isVisible()) open.push_back(form->Name());
    EXPECT_THAT(open, ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Seeds, ThoroughUpdateNotBack, ::testing::Range(1u, 11u),
                         [](const auto& seed) { return "Seed" + std::to_string(seed.param); });

// After a Standard flash the device's answer to the version query is the only sign that it came back (a
// device gone in the 0.2 s of that query was left online). A lost answer is asked for again; a device that
// answers neither question leaves the project offline with the box that says so.
struct VersionCase {
    const char* Name;
    int Unanswered;  // the version questions after the flash that get no answer (-1: none ever does)
    bool Back;
};
void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.Name; }

class StandardUpdateVersion : public ThoroughUpdateRound, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(StandardUpdateVersion, ADeviceThatDoesNotAnswerAfterTheFlashLeavesTheProjectOffline) {
    const VersionCase& c = GetParam();
    SeedDevice();
    Autoscan();
    afterFlash = [this, c] { sim->Device().IgnoreVersionQueries(c.Unanswered); };

    EXPECT_EQ(UpdateAnswering("Standard"), c.Back);
    afterFlash = nullptr;

    EXPECT_EQ(project->Online(), c.Back);
    EXPECT_EQ(chain->Online(), c.Back);
    EXPECT_EQ(prompter->Count("Reboot problem after programming."), c.Back ? 0 : 1);
    EXPECT_EQ(sim->Running()->Firmware(), "2.5.0.0");
    EXPECT_FALSE(vb::CBool(document->AttributeStore()->GetValue("ForceOnline")))
        << "the next Online would skip the device's transfer";
}

INSTANTIATE_TEST_SUITE_P(Table, StandardUpdateVersion,
                         ::testing::Values(VersionCase{"Answered", 0, true}, VersionCase{"AnswerLostOnce", 1, true},
                                           VersionCase{"NeverAnswered", -1, false}),
                         [](const auto& row) { return std::string(row.param.Name); });

} // namespace
} // namespace mwtest
