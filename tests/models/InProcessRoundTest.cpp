// The first road end to end on each model over the in-process link: the document goes online with the
// synchronise choice "Download" and reads the simulated device's settings in the segmented form; a change
// made while offline is then what a compare download finds different, and nothing else is; an upload takes
// it to the device, after which nothing differs. The same for the stored presets, saved online or varied by a
// seed: an upload keeps them, and a compare right after finds none different.

#include <algorithm>
#include <functional>
#include <iterator>

#include "ModelDocumentFixture.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "support/dq57xx/SimBridge.h"
#include "tools/devsim/SettingsProfile.h"
#include "tools/devsim/SimChain.h"
#include "tools/devsim/SimLink.h"

namespace mwtest {
namespace {

struct RoundRow {
    std::string ClassName;
    devsim::Model Model;
    std::string Address;
    int Attributes;
    std::string Channel;  // the input whose gain changes
};

const RoundRow kRoundRows[] = {{"CDQ5790", devsim::Model::DQ5790, "F03", 3674, "3"},
                               {"CDQ5746e", devsim::Model::DQ5746e, "H03", 3150, "3"},
                               {"CDQ5746", devsim::Model::DQ5746, "B03", 3163, "3"},
                               {"CDQ5713", devsim::Model::DQ5713, "S03", 2122, "1"},
                               {"CDQ5712", devsim::Model::DQ5712, "Q03", 1924, "1"},
                               {"CDQ5705", devsim::Model::DQ5705, "T03", 1487, "T"}};

class InProcessRoundTest : public ModelDocumentFixture {
protected:
    static platform::VirtualClock& Clock() { return static_cast<platform::VirtualClock&>(platform::Clock()); }

    // Goes online with the chain and synchronises in the direction; the clock runs until the transfer ends.
    void Synchronise(const DocumentRef& doc, const std::string& direction) {
        Store(doc).SetControlValue("Online", vb::Variant(false));
        Store(doc).SetControlValue("SynchronizeDirection", vb::Variant(direction));
        Store(doc).SetControlValue("Synchronize", vb::Variant(true));
        chain->SetControlValue("Online", vb::Variant(true));
        Store(doc).SetControlValue("Online", vb::Variant(true));
        ASSERT_TRUE(Device(doc).CommandSequenceRunning());
        EXPECT_TRUE(platform::WaitWhile([&] { return Device(doc).CommandSequenceRunning(); }, 600000));
    }

    // The attributes of the device that a compare download finds different.
    std::vector<std::string> ComparedAgainst(const DocumentRef& doc) {
        Store(doc).IAttributeStore::ResetCompare();
        Synchronise(doc, "Compare");
        std::vector<std::string> different;
        for (const auto& attribute : Store(doc).Store()->Attributes())
            if (attribute->CompareDifferent() && attribute->Hardware() && !OwnBusLabel(doc, attribute->Name()))
                different.push_back(attribute->Name());
        return different;
    }
    // For each model: a simulated device at 3 (prepared by `prepare`), its document attached over the
    // in-process link and downloaded, then the body; the document goes when the body ends, however it ends.
    using RoundBody = std::function<void(const RoundRow&, devsim::Dq57xxDevice&, SimBridge&, const DocumentRef&)>;
    void OnEachModel(const std::function<void(devsim::Dq57xxDevice&)>& prepare, const RoundBody& body) {
        for (const RoundRow& row : kRoundRows) {
            SCOPED_TRACE(row.ClassName);
            devsim::SimChain sim;
            auto& device = sim.Add(row.Model, 3);
            prepare(device);
            devsim::SimLink link(sim);
            chain->ack = false;
            SimBridge bridge(*chain, link);
            auto doc = Make(row.ClassName);
            Device(doc).SetAddress(row.Address);
            bridge.Attach(doc);
            Engine(doc).SetSupportsSegmentedDownload(true);
            Synchronise(doc, "Download");
            body(row, device, bridge, doc);
            factory->DestroyDocument(doc);
            chain->onSend = nullptr;
        }
    }
};

TEST_F(InProcessRoundTest, DownloadThenCompareOnEachModel) {
    OnEachModel([](devsim::Dq57xxDevice& device) { devsim::LoadSettingsProfile(device, false); },
                [&](const RoundRow& row, devsim::Dq57xxDevice& device, SimBridge& bridge, const DocumentRef& doc) {
        EXPECT_EQ(Store(doc).Store()->Count(), row.Attributes);
        EXPECT_EQ(bridge.sent.empty() ? std::string() : bridge.sent.front(), row.Address + "DUMPN*?");
        EXPECT_EQ(DifferencesFromSim(doc, device), std::vector<std::string>{});

        // Offline, the gain changes in the document only; a compare download finds exactly that.
        Store(doc).SetControlValue("Online", vb::Variant(false));
        const std::string gainKey = "Input" + row.Channel + "Gain";
        const std::string gainWord = "GAINI" + row.Channel;
        const std::string deviceGain = vb::CStr(Value(doc, gainKey));
        const std::string newGain = deviceGain == "-7" ? "-8" : "-7";
        Store(doc).SetControlValue(gainKey, vb::Integer(std::stoi(newGain)));
        EXPECT_EQ(device.Get(gainWord), deviceGain);
        EXPECT_EQ(ComparedAgainst(doc), std::vector<std::string>{gainKey});

        // An upload leaves the device with the new gain and everything else as it was; nothing differs then.
        std::vector<std::string> before = device.SortedLines();
        Synchronise(doc, "Upload");
        EXPECT_EQ(device.Get(gainWord), newGain);
        std::vector<std::string> after = device.SortedLines();
        std::vector<std::string> changed;
        std::set_symmetric_difference(before.begin(), before.end(), after.begin(), after.end(),
                                      std::back_inserter(changed));
        std::vector<std::string> gainLines{gainWord + deviceGain, gainWord + newGain};
        std::sort(gainLines.begin(), gainLines.end());
        EXPECT_EQ(changed, gainLines);
        EXPECT_EQ(ComparedAgainst(doc), std::vector<std::string>{});
    });
}

// Presets the user saves on the device while online, with different settings live each time; an upload then
// takes the document to the device, and a compare right after finds nothing different.
TEST_F(InProcessRoundTest, PresetsSavedOnlineThenUploadThenCompareOnEachModel) {
    OnEachModel([](devsim::Dq57xxDevice& device) { devsim::LoadSettingsProfile(device, false); },
                [&](const RoundRow& row, devsim::Dq57xxDevice& device, SimBridge&, const DocumentRef& doc) {
        const std::string gainKey = "Input" + row.Channel + "Gain";
        for (const int preset : {16, 17, 47}) {
            Store(doc).SetControlValue(gainKey, vb::Integer(-preset / 4));
            Pump();
            Engine(doc).StorePreset(static_cast<std::int16_t>(preset));
            Pump();
            ASSERT_FALSE(Text(doc, "Preset" + std::to_string(preset) + "Contents").empty()) << preset;
            ASSERT_FALSE(device.Preset(preset).empty()) << preset;
        }
        EXPECT_EQ(ComparedAgainst(doc), std::vector<std::string>{}) << "saved on the device as in the document";

        // The device's preset 17 saved anew behind the document's back, with another gain: that is found.
        const std::string gainWord = "GAINI" + row.Channel;
        const std::string live = device.Get(gainWord);
        device.Set(gainWord, "-12");
        device.Handle("PRESETW17");
        device.Set(gainWord, live);
        EXPECT_EQ(ComparedAgainst(doc), std::vector<std::string>{"Preset17Contents"});

        Synchronise(doc, "Upload");
        EXPECT_EQ(ComparedAgainst(doc), std::vector<std::string>{}) << "after the upload";
    });
}

// A device whose settings, presets and macros a seed varies (presets with the outputs' global mute on among
// them): a download and an upload leave it holding exactly what it held, and a compare finds nothing.
TEST_F(InProcessRoundTest, VariedPresetsSurviveAnUploadOnEachModel) {
    OnEachModel([](devsim::Dq57xxDevice& device) { device.Seed(17, 3, 2); },
                [&](const RoundRow&, devsim::Dq57xxDevice& device, SimBridge&, const DocumentRef& doc) {
        const auto before = device.SortedLines();
        const std::string liveMute = device.Get("GMUTEO");
        Synchronise(doc, "Upload");
        EXPECT_EQ(device.SortedLines(), before);
        EXPECT_EQ(device.Get("GMUTEO"), liveMute) << "the outputs' mute is the device's own again";
        EXPECT_EQ(ComparedAgainst(doc), std::vector<std::string>{});
    });
}

// The outputs' mute changed in the document while offline: an upload leaves the device's live mute as it is
// (it does not mute or unmute a running device), each stored preset keeps its own, and the document keeps
// the change.
TEST_F(InProcessRoundTest, AnOfflineChangeOfTheOutputsMuteLeavesTheDevicesAndThePresetsMutesOnEachModel) {
    OnEachModel([](devsim::Dq57xxDevice& device) { device.Seed(17, 3, 2); },
                [&](const RoundRow&, devsim::Dq57xxDevice& device, SimBridge&, const DocumentRef& doc) {
        const auto before = device.SortedLines();
        const std::string liveMute = device.Get("GMUTEO");
        Store(doc).SetControlValue("Online", vb::Variant(false));
        Store(doc).SetControlValue("GlobalMute", vb::Variant(liveMute != "1"));
        Synchronise(doc, "Upload");
        EXPECT_EQ(device.SortedLines(), before);
        EXPECT_EQ(device.Get("GMUTEO"), liveMute);
        EXPECT_EQ(vb::CBool(Value(doc, "GlobalMute")), liveMute != "1") << "the document keeps its change";
    });
}

// The outputs' mute a preset's text or a device's stored preset holds: "0", "1", or "" without one.
std::string MuteIn(const std::string& text) {
    const auto at = text.find("GMUTEO");
    return at == std::string::npos || at + 6 >= text.size() ? std::string() : text.substr(at + 6, 1);
}

// The project read from one unit goes into a second unit of the model, with its own settings, presets and
// the other live mute: the second keeps its live mute, and each preset the upload stores holds the mute the
// document gives it. Seeds vary with the model.
TEST_F(InProcessRoundTest, AnUploadIntoAnotherUnitKeepsItsLiveMuteAndStoresThePresetsOwnOnEachModel) {
    std::uint32_t seed = 4111;
    OnEachModel([&](devsim::Dq57xxDevice& device) { device.Seed(seed, 4, 4); },
                [&](const RoundRow&, devsim::Dq57xxDevice& device, SimBridge&, const DocumentRef& doc) {
        SCOPED_TRACE("seeds " + std::to_string(seed) + " and " + std::to_string(seed + 1));
        const std::string firstLive = device.Get("GMUTEO");
        device.Seed(seed + 1, 4, 4);
        const std::string secondLive = firstLive == "1" ? "0" : "1";
        device.Set("GMUTEO", secondLive);
        Synchronise(doc, "Upload");
        EXPECT_EQ(device.Get("GMUTEO"), secondLive) << "the second unit's live mute stays";
        int presets = 0;
        for (int n = 16; n < 48; ++n) {
            const std::string contents = Text(doc, "Preset" + std::to_string(n) + "Contents");
            if (contents.empty()) continue;
            ++presets;
            std::string stored;
            for (const auto& line : device.Preset(n)) stored += line + "\r";
            EXPECT_EQ(MuteIn(stored), MuteIn(contents)) << "preset " << n;
        }
        EXPECT_GT(presets, 0);
        seed += 10;
    });
}

} // namespace
} // namespace mwtest
