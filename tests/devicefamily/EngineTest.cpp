// The engine's own members: the model fixtures it is tested on, the signal list, the hold-off timer of its
// life cycle, the resets of the metering attributes, and the views of the owner's attributes.

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "ModelClassDocuments.h"
#include "app/FDataComm.h"
#include "comm/IDevice.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "platform/runtime/VBError.h"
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

TEST_F(Engine, SignalsAreTheListTheModelAddedInItsOrder) {
    for (const auto& fixture : AllModelFixtures()) {
        SCOPED_TRACE(fixture.FriendlyName);
        auto doc = MakeDocument(fixture.Id);
        // Mask 0 without groups is the list itself, not a copy.
        const auto all = doc->Signals(0, "");
        EXPECT_EQ(all, doc->Signals(0, ""));
        EXPECT_EQ(all, doc->SignalList().Signals(0, ""));
        std::vector<std::string> names, expected;
        for (const auto& signal : all->Items())
            names.push_back(signal->Name());
        for (const auto& row : fixture.Signals)
            expected.push_back(row.Name);
        EXPECT_EQ(names, expected);
        // A second signal under a name the list holds is refused, and the list stays as it was.
        EXPECT_THROW(doc->AddSignal("SignalGenerator", "SG", "", 16772), vb::VBError);
        EXPECT_EQ(doc->Signals(0, "")->Count(), static_cast<int>(expected.size()));
        line->factory->DestroyDocument(doc);
    }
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

// Every attribute of the document away from its default, directly on the attributes so that nothing
// reacts; then the reset. The keys back at their defaults are the ones it reset.
template <class Doc>
std::set<std::string> KeysTheResetPutsBack(Doc& doc, void (IDQ57xx::*reset)()) {
    const auto attributes = doc.Store()->Attributes();
    for (const auto& attribute : attributes) {
        const vb::Variant& d = attribute->DefaultValue();
        attribute->SetValue(d.IsBoolean()  ? vb::Variant(!d.GetBoolean())
                            : d.IsString() ? vb::Variant(vb::CStr(d) + "x")
                                           : vb::Integer(vb::CInt(d) + 1));
    }
    (doc.*reset)();
    std::set<std::string> keys;
    for (const auto& attribute : attributes)
        if (attribute->Value().Identical(attribute->DefaultValue())) keys.insert(attribute->Name());
    return keys;
}

// The same on each model's own settings table: the resets touch nothing else there either.
TEST_F(Engine, ResetsOnTheSettingsTableTouchExactlyTheirAttributes) {
    struct Case {
        Model model;
        const char* name;
        void (IDQ57xx::*reset)();
        std::set<std::string> keys;
    };
    // The DQ5705 has no mic input and no reference: only its telephone channels' metering is left.
    const std::set<std::string> dq5705 = {"InputTLevel", "InputTActivity", "OutputTLevel", "OutputTActivity"};
    const Case cases[] = {
        {Model::DQ5705, "levels", &IDQ57xx::ResetLevelsAttributes, dq5705},
        {Model::DQ5705, "gates", &IDQ57xx::ResetGatesAttributes, {}},
        {Model::DQ5705, "camera gates", &IDQ57xx::ResetCameraGatesAttributes, {}},
        {Model::DQ5790, "levels", &IDQ57xx::ResetLevelsAttributes, ResetKeys("levels")},
        {Model::DQ5790, "gates", &IDQ57xx::ResetGatesAttributes, ResetKeys("gates")},
        {Model::DQ5790, "camera gates", &IDQ57xx::ResetCameraGatesAttributes, ResetKeys("camera gates")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << FixtureOf(c.model).FriendlyName << " " << c.name);
        auto doc = MakeDocument(c.model, {}, TestModelDocument::ModelSettingsTable);
        doc->sends.clear();
        EXPECT_EQ(KeysTheResetPutsBack(*doc, c.reset), c.keys);
        EXPECT_TRUE(doc->sends.empty());
        EXPECT_TRUE(chain->TakeWire().empty());
        line->factory->DestroyDocument(doc);
        // The model's own class, where it has one, the same, but for the echo canceller's two flags: the
        // class derives them from "AECState" as it changes, and writes them as numbers (state & 1, state &
        // 2) where the table holds flags, so they never equal their defaults again. Left as the class has
        // it; only the reset's own keys are compared.
        ForEachModelClass(c.model, [&](auto type) {
            auto model = MakeClassDocument<typename decltype(type)::type>(*line, {});
            auto withoutDerived = [](std::set<std::string> keys) {
                std::erase_if(keys, [](const std::string& key) {
                    return key.ends_with("AECTransmit") || key.ends_with("AECReceive");
                });
                return keys;
            };
            EXPECT_EQ(withoutDerived(KeysTheResetPutsBack(*model, c.reset)), withoutDerived(c.keys))
                << model->ClassName();
            EXPECT_TRUE(chain->TakeWire().empty()) << model->ClassName();
            model->Destroy();
        });
    }
}

// --- The views of the owner's attributes ---

TEST_F(Engine, PropertiesReadTheOwnersAttributesInTheirTypes) {
    auto doc = MakeDocument(Model::DQ5790, {}, TestModelDocument::ModelSettingsTable);
    // The table's defaults: the number 0, the text "9600", the number 0.
    EXPECT_FALSE(doc->DSPLoadEnable());
    EXPECT_EQ(doc->BaudSetting(), "9600");
    EXPECT_EQ(doc->FlowSetting(), 0);

    // The device stores the setting as a flag, the table as a number: any number but 0 is on.
    const std::pair<vb::Variant, bool> dspLoad[] = {
        {vb::Integer(0), false}, {vb::Integer(1), true},   {vb::Integer(-1), true},
        {vb::Integer(255), true}, {vb::Variant(true), true}, {vb::Variant(false), false},
    };
    for (const auto& [value, on] : dspLoad) {
        Store(*doc, "DSPLoadEnable", value);
        EXPECT_EQ(doc->DSPLoadEnable(), on) << vb::CStr(value);
    }
    Store(*doc, "BaudSetting", vb::Variant("38400"));
    Store(*doc, "FlowSetting", vb::Integer(2));
    EXPECT_EQ(doc->BaudSetting(), "38400");
    EXPECT_EQ(doc->FlowSetting(), 2);
    EXPECT_TRUE(doc->sends.empty()) << "reading sends nothing";
}

// A write is a user's edit: stored, and sent while the device is online.
TEST_F(Engine, PropertyWritesTakeTheControlPath) {
    struct Case {
        const char* key;
        std::function<void(TestModelDocument&)> write;
        vb::Variant stored;
        std::string command, parameter;
    };
    const Case cases[] = {
        {"DSPLoadEnable", [](TestModelDocument& d) { d.SetDSPLoadEnable(true); }, vb::Variant(true), "DSPAUTO",
         "1"},
        {"BaudSetting", [](TestModelDocument& d) { d.SetBaudSetting("38400"); }, vb::Variant("38400"), "BAUD",
         "38400"},
        {"FlowSetting", [](TestModelDocument& d) { d.SetFlowSetting(1); }, vb::Integer(1), "FLOW", "1"},
    };
    for (const bool online : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.key << (online ? " online" : " offline"));
            auto doc = MakeDocument(Model::DQ5790, {}, TestModelDocument::ModelSettingsTable);
            doc->SetOnline(online);
            doc->sends.clear();
            chain->TakeWire();
            c.write(*doc);
            EXPECT_TRUE(doc->GetValue(c.key).Identical(c.stored));
            const auto sends = doc->TakeSends();
            if (online) {
                ASSERT_EQ(sends.size(), 1u);
                EXPECT_EQ(sends[0].Command, c.command);
                EXPECT_EQ(sends[0].Parameter, c.parameter);
                EXPECT_EQ(chain->TakeWire(), (Lines{"F03" + c.command + c.parameter}));
            } else {
                EXPECT_TRUE(sends.empty());
                EXPECT_TRUE(chain->TakeWire().empty());
            }
            // The same value again is no edit.
            c.write(*doc);
            EXPECT_TRUE(doc->TakeSends().empty());
            line->factory->DestroyDocument(doc);
        }
    }
}

// An engine without an owner: the views give nothing, the writes go nowhere, no file is opened.
TEST(EngineAlone, WithoutAnOwnerNothingIsReadWrittenOrLoaded) {
    IDQ57xx engine;
    EXPECT_FALSE(engine.DSPLoadEnable());
    EXPECT_EQ(engine.BaudSetting(), "");
    EXPECT_EQ(engine.FlowSetting(), 0);
    EXPECT_NO_THROW(engine.SetDSPLoadEnable(true));
    EXPECT_NO_THROW(engine.SetBaudSetting("19200"));
    EXPECT_NO_THROW(engine.SetFlowSetting(1));
    EXPECT_FALSE(engine.LoadDefaults("DQ5790.def")); // and no message: the scripted prompter expects none
    EXPECT_NO_THROW(engine.CreateAttributes());
    // The segmented-download flag is the engine's own, off until the device chain sets it.
    EXPECT_FALSE(engine.SupportsSegmentedDownload());
    engine.SetSupportsSegmentedDownload(true);
    EXPECT_TRUE(engine.SupportsSegmentedDownload());
    // Only a model knows which model it is.
    EXPECT_THROW(engine.Model(), vb::VBError);
    EXPECT_EQ(engine.MinLengthOfPBusMatrixCommand(), 0);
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
