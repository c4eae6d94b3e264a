// The engine's own members: the model fixtures it is tested on, the hold-off timer of its life cycle, and
// the resets of the metering attributes.

#include <gtest/gtest.h>

#include <set>

#include "app/FDataComm.h"
#include "comm/IDevice.h"
#include "framework/CDataSource.h"
#include "platform/system/Timer.h"
#include "support/ApplicationFixture.h"
#include "support/dq57xx/DQ57xxFixture.h"
#include "support/dq57xx/FixtureStore.h"

namespace mwtest {
namespace {

TEST(DQ57xxModelFixtures, DescribeTheSixModels) {
    struct Row {
        Model model;
        const char* name;
        char letter;
        std::size_t channels;
        int minLength;
    };
    const Row rows[] = {
        {Model::DQ5790, "DQ5790", 'F', 85, 25}, {Model::DQ5746e, "DQ5746e", 'H', 81, 23},
        {Model::DQ5746, "DQ5746", 'B', 81, 23}, {Model::DQ5713, "DQ5713", 'S', 69, 18},
        {Model::DQ5712, "DQ5712", 'Q', 66, 17}, {Model::DQ5705, "DQ5705", 'T', 58, 15},
    };
    for (const auto& row : rows) {
        const ModelFixture& f = FixtureOf(row.model);
        EXPECT_EQ(f.FriendlyName, row.name);
        EXPECT_EQ(f.AddressLetter, row.letter) << row.name;
        EXPECT_EQ(f.Signals.size(), row.channels) << row.name;
        EXPECT_EQ(f.MinLengthOfPBusMatrixCommand, row.minLength) << row.name;
        // The device base knows the same baseline for the model's class.
        EXPECT_EQ(IDevice::BaselineVersion(f.ClassName), f.BaselineVersion) << row.name;
        std::set<std::string> names;
        for (const auto& s : f.Signals)
            names.insert(s.Name);
        EXPECT_EQ(names.size(), f.Signals.size()) << row.name << ": signal names repeat";
    }
}

class Engine : public DQ57xxFixture {};

TEST_F(Engine, EveryModelHasThePBusFromItsFirstFirmware) {
    for (const auto& fixture : AllModelFixtures()) {
        auto doc = MakeDocument(fixture.Id);
        EXPECT_TRUE(doc->FeatureImplemented("DQBusHasPBus")) << fixture.FriendlyName << " at its baseline";
        doc->SetVersion("1.99.0.21");
        EXPECT_TRUE(doc->FeatureImplemented("DQBusHasPBus")) << fixture.FriendlyName;
        doc->SetVersion("1.99.0.20");
        EXPECT_FALSE(doc->FeatureImplemented("DQBusHasPBus")) << fixture.FriendlyName;
        doc->SetVersion("9.0.0.0");
        EXPECT_TRUE(doc->FeatureImplemented("DQBusHasPBus")) << fixture.FriendlyName;
        EXPECT_EQ(doc->MinLengthOfPBusMatrixCommand(), fixture.MinLengthOfPBusMatrixCommand);
        line->factory->DestroyDocument(doc);
    }
}

TEST_F(Engine, TheEngineReachesItsOwnerThroughItsInterfaces) {
    auto doc = MakeDocument(Model::DQ5712);
    EXPECT_EQ(doc->OwnerDocument(), doc.get());
    EXPECT_EQ(doc->OwnerDevice(), static_cast<IDevice*>(doc.get()));
    EXPECT_EQ(doc->OwnerAttributes(), static_cast<IAttributeStore*>(doc.get()));
    // Without an application there is no control host and so no timer.
    EXPECT_EQ(doc->ErrorTimer(), nullptr);
    line->factory->DestroyDocument(doc);
    EXPECT_EQ(doc->OwnerDocument(), nullptr);
    EXPECT_FALSE(doc->SendAttribute("Input1Gain", vb::Integer(1), false));
}

// The keys each reset puts back on the DQ5790, as the metering of its channels has them.
std::set<std::string> ResetKeys(const std::string& which) {
    const std::vector<std::string> inputs = {"1", "2", "3", "4", "5", "6", "7", "8", "A", "B", "C", "D"};
    const std::vector<std::string> mics(inputs.begin(), inputs.begin() + 8);
    std::set<std::string> keys;
    auto add = [&keys](const std::string& prefix, const std::vector<std::string>& titles,
                       std::initializer_list<const char*> settings) {
        for (const auto& t : titles)
            for (const char* s : settings)
                keys.insert(prefix + t + s);
    };
    if (which == "gates") {
        add("Input", mics, {"AutoMixerGateLevel"});
    } else if (which == "camera gates") {
        add("Input", mics, {"AutoMixerCameraGateLevel"});
    } else {
        add("Input", inputs, {"Level", "Activity"});
        add("Input", mics,
            {"AutoMixerGateLevel", "AutoMixerCameraGateLevel", "RoomGain", "AGCGain", "AECState",
             "AECTransmit", "AECReceive"});
        add("Output", inputs, {"Level", "Activity"});
        add("Reference", {"1", "2"}, {"Level", "Activity"});
    }
    return keys;
}

// The resets put back exactly their attributes, as device values: nothing is sent for them.
TEST_F(Engine, ResetsPutBackExactlyTheirAttributes) {
    struct Case {
        const char* name;
        void (IDQ57xx::*reset)();
    };
    const Case cases[] = {
        {"levels", &IDQ57xx::ResetLevelsAttributes},
        {"gates", &IDQ57xx::ResetGatesAttributes},
        {"camera gates", &IDQ57xx::ResetCameraGatesAttributes},
    };
    for (const auto& c : cases) {
        auto doc = MakeDocument(Model::DQ5790);
        const std::vector<std::string> all = FixtureStoreKeys(doc->SignalList());
        // Every attribute away from its default, so that a reset of the wrong one shows.
        for (const auto& key : all) {
            const vb::Variant value = doc->GetValue(key);
            Store(*doc, key,
                  value.IsBoolean()  ? vb::Variant(true)
                  : value.IsString() ? vb::Variant("x")
                                     : vb::Integer(7));
        }
        doc->sends.clear();

        (doc.get()->*c.reset)();
        std::set<std::string> reset;
        for (const auto& key : all)
            if (vb::VarEquals(doc->GetValue(key), doc->Store()->GetDefaultValue(key))) reset.insert(key);
        EXPECT_EQ(reset, ResetKeys(c.name)) << c.name;
        // The change handling ran for each of them with device updates blocked.
        EXPECT_TRUE(doc->sends.empty()) << c.name;
        EXPECT_TRUE(chain->sent.empty()) << c.name;
        line->factory->DestroyDocument(doc);
    }
}

// --- With an application: the hold-off timer on its control host ---

class EngineInApplication : public ApplicationFixture {
protected:
    void SetUp() override {
        ApplicationFixture::SetUp();
        line = std::make_unique<DQ57xxChain>();
    }
    void TearDown() override {
        line.reset();
        ApplicationFixture::TearDown();
    }
    std::unique_ptr<DQ57xxChain> line;
};

TEST_F(EngineInApplication, CreateMakesTheHoldOffTimerAndDestroyRemovesIt) {
    auto doc = line->MakeDocument(Model::DQ5790);
    ASSERT_TRUE(doc);
    const std::string name = "X" + doc->Key();
    const auto& host = app->ControlContainer();
    ASSERT_TRUE(host->Contains(name));
    auto timer = host->Control<platform::Timer>(name);
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer.get(), doc->ErrorTimer());
    EXPECT_EQ(timer->Interval(), 5000);
    EXPECT_FALSE(timer->Enabled());

    // A second document has a timer of its own.
    auto other = line->MakeDocument(Model::DQ5705);
    EXPECT_TRUE(host->Contains("X" + other->Key()));

    line->factory->DestroyDocument(doc);
    EXPECT_FALSE(host->Contains(name));
    EXPECT_EQ(doc->ErrorTimer(), nullptr);
    EXPECT_TRUE(host->Contains("X" + other->Key()));
}

} // namespace
} // namespace mwtest
