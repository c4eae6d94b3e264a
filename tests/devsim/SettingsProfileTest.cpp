// The fixed profile a device can hold for end-to-end runs: no transferred setting at its default, the
// protocol and the line untouched, and a state that crosses the wire whole, in-process and from the program.

#include <gtest/gtest.h>

#include <set>

#include "DownloadClient.h"
#include "FdClient.h"
#include "SimFixture.h"
#include "support/ProcessRunner.h"
#include "tools/devsim/SettingsProfile.h"

using namespace devsim;

namespace {

const Model kModels[] = {Model::DQ5790, Model::DQ5746e, Model::DQ5746, Model::DQ5713, Model::DQ5712, Model::DQ5705};

// What the profile must leave alone: a client could no longer reach the device, or it would refuse uploads,
// or the setting is momentary (dialing, the hook) and no part of a transfer.
const std::set<std::string> kKeptWords = {"ACKMOD", "ERROR",  "BLAUTO", "BLINFO", "BLBW",  "GATEEN",
                                          "CGATEEN", "DSPAUTO", "NVAUTOW", "BAUD",   "FLOW",  "NVLOCK",
                                          "FPLOCK", "PRESETX", "PHONE",  "HOLD",   "DIAL"};

// A label key is the word LABEL, the label's name and a closing comma, so this cuts five
// characters off the front and one off the end: "LABELI3," has 8 characters, and substr(5, 2)
// gives "I3". The Form test has to come first, because the arithmetic would go wrong on a short
// key of another kind.
bool FactoryPresetLabel(const SettingsStore::Entry& e) {
    return e.Row->Form == Fields::Label && DeviceLayout::IsFactoryPresetLabel(e.Key.substr(5, e.Key.size() - 6));
}

} // namespace

// Both devices share model and address, and only one gets the profile, so every difference between
// them comes from LoadSettingsProfile. A device is checked entry by entry over its whole store,
// which means a setting added to a model must either be given a non-default value by the profile
// or fall under one of the exemptions below.
TEST(SettingsProfileTest, EveryTransferredSettingLeavesItsDefaultAndTheLineStaysAsItWas) {
    for (Model model : kModels) {
        const ModelProfile& profile = Profile(model);
        SCOPED_TRACE(profile.Name);
        Dq57xxDevice device(profile, 3);
        LoadSettingsProfile(device, true);
        const Dq57xxDevice fresh(profile, 3);
        std::set<std::string> changedWords;
        for (const auto& e : device.Store().Entries()) {
            const std::string& before = fresh.Get(e.Key);
            // An exempt entry is not skipped: it must still equal the fresh device's value. Adding
            // a word to kKeptWords therefore also demands that the profile stops setting it.
            if (kKeptWords.contains(e.Row->Word) || e.Row->Has(trait::ReadOnly) || FactoryPresetLabel(e) ||
                device.IdleAutoMixerSetting(e)) {
                EXPECT_EQ(e.Value, before) << e.Key;
            } else {
                EXPECT_NE(e.Value, before) << e.Key;
                // EXPECT_NE does not end the loop, so this collects the words of the entries that
                // had to change; one that failed to do so is reported by its own key above.
                changedWords.insert(e.Row->Word);
            }
        }
        // The classes the task names, by their words: labels, logic, and the model's own settings.
        for (const char* word : {"LABEL", "LIA", "LIN", "LOD", "LIP", "GAINI", "MGAIN", "PEQOF"})
            EXPECT_TRUE(changedWords.contains(word)) << word;
        // The automixers need a microphone input, the bus reference a reference output: the DQ5705 has neither.
        for (const char* word : {"AMCHAIR", "BUSREF"})
            EXPECT_EQ(changedWords.contains(word), model != Model::DQ5705) << word;
        // The loop above takes IdleAutoMixerSetting's word for what is idle. These two keys pin
        // that answer down for the models where one automixer is used and the other is not.
        if (model == Model::DQ5713 || model == Model::DQ5712) {
            // One microphone: the second automixer stays as the unit came.
            EXPECT_EQ(device.Get("AMBUSID2"), fresh.Get("AMBUSID2"));
            EXPECT_NE(device.Get("AMBUSID1"), fresh.Get("AMBUSID1"));
        }
        if (model == Model::DQ5746e) {
            EXPECT_TRUE(changedWords.contains("HSIF"));
        }
        if (model == Model::DQ5746) {
            EXPECT_TRUE(changedWords.contains("COUNTRY"));
        }

        int userPresets = 0, macros = 0;
        // An empty slot counts as no preset. Slots 0 to 15 are the factory presets and must stay
        // empty here, so the single preset the profile stores has to lie in 16 to 47.
        for (int n = 0; n < 48; ++n) {
            if (device.Preset(n).empty()) continue;
            EXPECT_GE(n, 16) << "factory preset " << n;
            ++userPresets;
        }
        for (int n = 0; n < 256; ++n) macros += device.Macro(n).empty() ? 0 : 1;
        EXPECT_EQ(userPresets, 1);
        EXPECT_GT(macros, 1);
    }
}

// The first two devices agree in model, address and flag, and must match line for line. The third
// differs in address and flag, and BUSREF follows the flag: "1" for true, "0" for false.
TEST(SettingsProfileTest, TheSameDeviceAlwaysGetsTheSameStateAndOnlyOneDeviceHoldsTheReference) {
    Dq57xxDevice first(Profile(Model::DQ5790), 3), again(Profile(Model::DQ5790), 3), other(Profile(Model::DQ5790), 4);
    LoadSettingsProfile(first, true);
    LoadSettingsProfile(again, true);
    LoadSettingsProfile(other, false);
    EXPECT_EQ(first.SortedLines(), again.SortedLines());
    EXPECT_NE(first.SortedLines(), other.SortedLines());
    EXPECT_EQ(first.Get("BUSREF"), "1");
    EXPECT_EQ(other.Get("BUSREF"), "0");
}

// Each dumped line is handed back as a command, without an address in front, first the settings
// and then the labels. The final comparison runs over the store entries only; presets and macros
// are not part of this round.
TEST(SettingsProfileTest, TheDumpRebuildsTheProfileOnAFreshDevice) {
    for (Model model : kModels) {
        const ModelProfile& profile = Profile(model);
        SCOPED_TRACE(profile.Name);
        Dq57xxDevice source(profile, 3);
        LoadSettingsProfile(source, true);
        Dq57xxDevice target(profile, 3);
        std::vector<std::string> lines = source.SettingsLines();
        const auto labels = source.LabelLines();
        lines.insert(lines.end(), labels.begin(), labels.end());
        for (const auto& line : lines) {
            const Answer a = target.Handle(line);
            // This has to stop the test, since the next line reads the first answer.
            ASSERT_EQ(a.Lines.size(), 1u) << line;
            EXPECT_EQ(a.Lines[0].find("ERROR#"), std::string::npos) << line << " -> " << a.Lines[0];
        }
        for (const auto& e : source.Store().Entries()) EXPECT_EQ(target.Get(e.Key), e.Value) << e.Key;
    }
}

class SettingsProfileLinkTest : public mwtest::SimFixture {};

// The total is worked out from the device's own state and compared with both the announced and the
// received count. Comparing those two with each other alone would miss a line that was neither
// announced nor sent.
TEST_F(SettingsProfileLinkTest, ASegmentedDownloadBringsEveryLineTheProfileAnnounces) {
    Chain.SetReportInterval(0);
    Dq57xxDevice& device = Chain.Add(Model::DQ5746e, 5);
    LoadSettingsProfile(device, true);
    Link.Counters().SetLogging(false);
    mwtest::DownloadClient client("H05", mwtest::DownloadClient::Form::Segmented,
                                  [this](const std::string& line) { Link.Write(line + "\r"); });
    // The raw bytes are ignored here: the collector connected in the fixture's constructor splits
    // them into lines, and this handler drains those lines into the download client.
    Link.Received.Connect([&](const std::string&) {
        for (const auto& line : Client.TakeLines()) client.Receive(line);
    });
    client.Start();
    ASSERT_TRUE(platform::WaitWhile([&] { return !client.Done(); }, 60'000));
    EXPECT_TRUE(client.Messages.empty());
    int expected = static_cast<int>(device.SettingsLines().size() + device.LabelLines().size());
    for (int n = 0; n < 48; ++n) expected += static_cast<int>(device.Preset(n).size());
    for (int n = 0; n < 256; ++n) expected += static_cast<int>(device.Macro(n).size());
    EXPECT_EQ(client.TotalReported, expected);
    EXPECT_EQ(client.Received, expected);
}

TEST(SettingsProfileProgramTest, TheProgramServesTheProfileOfTheModelItsAddressNames) {
    // The simulator runs as a separate process and answers in real time, so the test's waits must
    // run on the real clock too.
    platform::ScopedClockBackend real{platform::CreatePlainRealClock()};
    struct Case {
        const char* Address;
        Model Id;
        std::vector<std::string> Keys;
    };
    const Case cases[] = {
        {"F03", Model::DQ5790, {"GAINI3", "LABELI3,", "LIA5,", "BUSREF"}},
        {"H05", Model::DQ5746e, {"HSIF", "GAINIT", "MGAIN3,W,"}},
        {"B01", Model::DQ5746, {"COUNTRY", "LEC", "PEQOF2,3,"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Address);
        mwtest::BackgroundProcess sim(mwtest::BinPath("mixweaver-devsim"),
                                      {"pty", "--device", c.Address, "--profile", "--baud", "19200"});
        const std::string line = sim.FirstLine(mwtest::kProcessLimitMs);
        ASSERT_EQ(line.rfind("pty ", 0), 0u) << line;
        // The expected answers come from a second device built in this process with the same
        // model, address and flag. The text after the letter is the address, so "F03" gives 3; for
        // BUSREF the request is "F03BUSREF?" and the answer "F03BUSREF1".
        Dq57xxDevice expected(Profile(c.Id), std::stoi(std::string(c.Address + 1)));
        LoadSettingsProfile(expected, true);
        // The first four characters, "pty ", are cut off to leave the path. The port is opened at
        // the speed passed with --baud, as a device does not hear a client at another speed.
        mwtest::FdClient port = mwtest::FdClient::Serial(line.substr(4), 19200);
        for (const std::string& key : c.Keys) {
            const std::string answer = std::string(c.Address) + key + expected.Get(key);
            port.Write(std::string(c.Address) + key + "?\r");
            EXPECT_TRUE(port.WaitForLine(answer, 3000)) << answer << "; got " << testing::PrintToString(port.Lines);
        }
    }
}
