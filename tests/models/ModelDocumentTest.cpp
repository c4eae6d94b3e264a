// The model documents as objects: how they are made and torn down, what they hold, their features, the
// address check of replies, copying between models, and agreement with the protocol tests' model rows.

#include <filesystem>
#include <map>

#include "ModelDocumentFixture.h"
#include "app/FDataComm.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/CRecordFile.h"
#include "framework/ObjectWatch.h"
#include "framework/ObjectWatcher.h"
#include "models/CDQ5746.h"
#include "models/CDQ5746e.h"
#include "models/CDQ5790.h"
#include "platform/system/Folders.h"
#include "support/TempFolders.h"
#include "support/dq57xx/ModelFixtures.h"

namespace mwtest {
namespace {

namespace fs = std::filesystem;

// Records what each stage of creation finds, to show the order of the parts.
template <class Model>
class CreationSpy : public Model {
public:
    static inline std::vector<std::string>* log = nullptr;
    static inline std::map<std::string, vb::Variant>* expected = nullptr;

    void CreateAttributes() override {
        Record("attributes: signals=" + std::to_string(this->SignalList().SignalCount()) +
               " before=" + std::to_string(this->Store()->Count()));
        Model::CreateAttributes();
    }
    void InitFeatures() override {
        Model::InitFeatures();
        Record(std::string("features: ") + (this->FeatureImplemented("FastMacroUpload") ? "fast" : "-") +
               (this->FeatureImplemented("FastLogicUpload") ? " fast" : " -") +
               (this->FeatureImplemented("DQBusHasPBus") ? " pbus" : " -"));
    }

protected:
    void IDQ57xx_Create(IDocument* owner) override {
        Record(std::string("engine: store=") + (this->Store() ? "yes" : "no"));
        Model::IDQ57xx_Create(owner);
    }
    void IDevice_Create(IDocument* owner) override {
        int differing = 0;
        for (const auto& [key, value] : *expected)
            if (!vb::VarEquals(this->GetValue(key), value)) ++differing;
        Record("device: attributes=" + std::to_string(this->Store()->Count()) +
               " differing=" + std::to_string(differing));
        Model::IDevice_Create(owner);
    }

private:
    void Record(const std::string& text) {
        if (log) log->push_back(text);
    }
};

class ModelDocumentTest : public ModelDocumentFixture {
protected:
    void RegisterClasses() override {
        ModelDocumentFixture::RegisterClasses();
        factory->AddDocumentTemplate("DQ5790", "Spy5790");
        factory->AddDocumentTemplate("DQ5746e", "Spy5746e");
        factory->AddDocumentTemplate("DQ5746", "Spy5746");
        factory->RegisterDocumentClass<CreationSpy<CDQ5790>>("Spy5790");
        factory->RegisterDocumentClass<CreationSpy<CDQ5746e>>("Spy5746e");
        factory->RegisterDocumentClass<CreationSpy<CDQ5746>>("Spy5746");
    }
};

TEST_F(ModelDocumentTest, CreationMakesTheEngineTheAttributesAndTheDeviceInOrderAndSendsNothing) {
    // A defaults file of the site's own: one setting off its table default, which the document must hold
    // before its device base exists.
    const fs::path builtFolder = platform::ProgramFolder();
    const fs::path siteFolder = Folders().Root() / "program";
    fs::create_directories(siteFolder / "defaults");
    struct Row {
        std::string Spy;
        std::string ClassName;
        int Signals;
        int Attributes;
    };
    for (const Row& row : {Row{"Spy5790", "CDQ5790", 85, 3674}, Row{"Spy5746e", "CDQ5746e", 81, 3150},
                           Row{"Spy5746", "CDQ5746", 81, 3163}}) {
        SCOPED_TRACE(row.ClassName);
        platform::SetProgramFolder(builtFolder);
        auto plain = Make(row.ClassName);
        ASSERT_TRUE(plain);
        Store(plain).SetDeviceValue("Input1Gain", vb::Integer(-17));
        Store(plain).SetDeviceValue("Output2Label", vb::Variant("Lobby"));
        std::map<std::string, vb::Variant> expected;
        for (const auto& attribute : Store(plain).Store()->Attributes())
            if (attribute->Saved()) expected[attribute->Name()] = attribute->Value();
        const std::string fileName = row.ClassName.substr(1) + ".def";
        {
            CRecordFile file = CRecordFile::OpenOutput(siteFolder / "defaults" / fileName);
            ASSERT_TRUE(Store(plain).IAttributeStore::Save(file));
            file.Close();
        }
        factory->DestroyDocument(plain);

        platform::SetProgramFolder(siteFolder);
        std::vector<std::string> log;
        CreationSpy<CDQ5790>::log = CreationSpy<CDQ5746e>::log = CreationSpy<CDQ5746>::log = &log;
        CreationSpy<CDQ5790>::expected = CreationSpy<CDQ5746e>::expected = CreationSpy<CDQ5746>::expected = &expected;
        auto doc = factory->CreateDocument("Spy", row.Spy, chain);
        CreationSpy<CDQ5790>::log = CreationSpy<CDQ5746e>::log = CreationSpy<CDQ5746>::log = nullptr;
        ASSERT_TRUE(doc);
        EXPECT_EQ(log, (std::vector<std::string>{
                           "engine: store=no",
                           "attributes: signals=" + std::to_string(row.Signals) + " before=0",
                           "device: attributes=" + std::to_string(row.Attributes) + " differing=0",
                           "features: fast fast pbus",
                       }));
        EXPECT_EQ(Store(doc).Store()->Count(), row.Attributes);
        EXPECT_EQ(Text(doc, "Input1Gain"), "-17");
        EXPECT_EQ(Text(doc, "Output2Label"), "Lobby");
        Pump();
        EXPECT_TRUE(chain->sent.empty());
        factory->DestroyDocument(doc);
    }
    platform::SetProgramFolder(builtFolder);
}

TEST_F(ModelDocumentTest, OnlyTheDQ5746eAddsHeadsetInterfaceAfterTheTable) {
    for (const ModelCase& m : ModelCases()) {
        SCOPED_TRACE(m.ClassName);
        auto doc = Make(m.ClassName);
        const auto attributes = Store(doc).Store()->Attributes();
        ASSERT_FALSE(attributes.empty());
        const auto headset = Store(doc).Store()->GetAttribute("HeadsetInterface");
        if (m.ClassName == "CDQ5746e") {
            ASSERT_TRUE(headset);
            EXPECT_EQ(attributes.back(), headset);
            EXPECT_EQ(headset->Flags(), 321);
            EXPECT_TRUE(vb::VarEquals(headset->Value(), vb::Integer(0)));
        } else {
            EXPECT_FALSE(headset);
        }
    }
}

// The protocol and engine tests describe each model by a row of their own; the classes must agree with it.
TEST_F(ModelDocumentTest, TheClassesAgreeWithTheProtocolTestsModelRows) {
    for (const ModelCase& m : ModelCases()) {
        SCOPED_TRACE(m.ClassName);
        auto doc = Make(m.ClassName);
        const mwtest::ModelFixture& row = FixtureOf(Engine(doc).Model());
        EXPECT_EQ(row.ClassName, doc->ClassName());
        EXPECT_EQ(row.FriendlyName, Device(doc).FriendlyName());
        EXPECT_EQ(row.MinLengthOfPBusMatrixCommand, Engine(doc).MinLengthOfPBusMatrixCommand());
        EXPECT_EQ(row.BaselineVersion, IDevice::BaselineVersion(doc->ClassName()));
        const auto list = Engine(doc).Signals(0);
        ASSERT_EQ(static_cast<std::size_t>(list->Count()), row.Signals.size());
        for (std::size_t i = 0; i < row.Signals.size(); ++i) {
            const auto& s = list->Item(static_cast<int>(i) + 1);
            EXPECT_EQ(s->Name(), row.Signals[i].Name);
            EXPECT_EQ(s->Title(), row.Signals[i].Title);
            EXPECT_EQ(s->Group(), row.Signals[i].Group);
            EXPECT_EQ(s->Flags(), row.Signals[i].Kind);
        }
        // The address letter the numerical address gives.
        Store(doc).SetControlValue("NumericalAddress", vb::Integer(4));
        EXPECT_EQ(Text(doc, "Address"), std::string(1, row.AddressLetter) + "04");
    }
}

TEST_F(ModelDocumentTest, FeaturesFollowTheFirmwareAndTheAssumedVersionWhileNoneIsKnown) {
    struct Row {
        std::string Version;
        bool Implemented;
    };
    for (const ModelCase& m : ModelCases()) {
        SCOPED_TRACE(m.ClassName);
        auto doc = Make(m.ClassName);
        auto& device = Device(doc);
        for (const char* feature : {"FastMacroUpload", "FastLogicUpload", "DQBusHasPBus"})
            EXPECT_TRUE(device.FeatureImplemented(feature)) << feature;
        for (const Row& row : {Row{"2.0.0.0", true}, Row{"1.99.0.21", true}, Row{"1.99.0.20", false},
                               Row{"Unknown", true}, Row{"", true}}) {
            device.SetVersion(row.Version);
            EXPECT_EQ(device.FeatureImplemented("FastMacroUpload"), row.Implemented) << row.Version;
        }
        EXPECT_FALSE(device.FeatureImplemented("NoSuchFeature"));
    }
}

TEST_F(ModelDocumentTest, AReplyForAnotherAddressIsRefusedAndChangesNothing) {
    auto doc = Make("CDQ5790", "F00");
    const std::string before = Text(doc, "Input1Gain");
    EXPECT_FALSE(Device(doc).Receive("F01", "GAINI1-20", ""));
    EXPECT_EQ(Text(doc, "Input1Gain"), before);
    EXPECT_TRUE(Device(doc).Receive("F00", "GAINI1-20", ""));
    EXPECT_EQ(Text(doc, "Input1Gain"), "-20");
    Pump();
    EXPECT_TRUE(chain->sent.empty());
}

TEST_F(ModelDocumentTest, LoadDefaultsReadsTheModelsOwnFileWhateverNameIsGiven) {
    auto doc = MakeAs<CDQ5746>("CDQ5746");
    doc->SetDeviceValue("Input2Gain", vb::Integer(-33));
    EXPECT_TRUE(doc->LoadDefaults("DQ5790.def"));
    EXPECT_EQ(Text(doc, "Input2Gain"), "0");
    EXPECT_FALSE(doc->Store()->GetAttribute("Input8Gain"));
}

TEST_F(ModelDocumentTest, CopyBetweenTheTwoDQ5746ModelsCopiesSettingsAndRefusesTheDQ5790) {
    auto source = Make("CDQ5746", "B01");
    auto target = Make("CDQ5746e", "H02");
    Store(source).SetDeviceValue("Input3Gain", vb::Integer(-12));
    Store(source).SetDeviceValue("Output1Label", vb::Variant("Stage"));
    Pump();
    chain->sent.clear();

    EXPECT_TRUE(target->Copy(source, 0));
    EXPECT_EQ(Text(target, "Input3Gain"), "-12");
    EXPECT_EQ(Text(target, "Output1Label"), "Stage");
    Pump();
    // The online target received the changed settings as commands.
    std::vector<std::string> wire;
    for (const auto& line : chain->sent) wire.push_back(line.Wire());
    EXPECT_NE(std::find(wire.begin(), wire.end(), "H02GAINI3-12"), wire.end());
    EXPECT_NE(std::find_if(wire.begin(), wire.end(), [](const std::string& w) { return w.rfind("H02LABEL", 0) == 0; }),
              wire.end());

    Store(target).SetDeviceValue("Input4Gain", vb::Integer(-5));
    EXPECT_TRUE(source->Copy(target, 0));
    EXPECT_EQ(Text(source, "Input4Gain"), "-5");

    auto dq5790 = Make("CDQ5790", "F03");
    chain->sent.clear();
    EXPECT_FALSE(dq5790->Copy(source, 0));
    EXPECT_EQ(Text(dq5790, "Input3Gain"), "0");
    EXPECT_EQ(Text(dq5790, "Output1Label"), Text(Make("CDQ5790"), "Output1Label"));
    Pump();
    EXPECT_TRUE(chain->sent.empty());
}

class CountingWatcher : public ObjectWatcher {
public:
    void Init(std::string_view className) override { ++live[std::string(className)]; }
    void Term(std::string_view className) override { --live[std::string(className)]; }
    std::map<std::string, int> live;
};

TEST_F(ModelDocumentTest, DestroyClearsTheFoundFlagRemovesTheTimersAndReleasesTheObject) {
    auto watcher = std::make_shared<CountingWatcher>();
    auto previous = SetObjectWatcher(watcher);
    {
        auto doc = Make("CDQ5790", "F00");
        chain->SetControlValue("DeviceF00Found", vb::Variant(true));
        const std::string key = doc->Key();
        auto host = app->ControlContainer();
        ASSERT_TRUE(host);
        EXPECT_TRUE(host->Contains("X" + key));
        EXPECT_TRUE(host->Contains("H" + key));
        EXPECT_EQ(watcher->live["CDQ5790"], 1);

        factory->DestroyDocument(doc);
        EXPECT_FALSE(vb::CBool(chain->GetValue("DeviceF00Found")));
        EXPECT_FALSE(host->Contains("X" + key));
        EXPECT_FALSE(host->Contains("H" + key));
    }
    // The main window keeps the sender of every notification it was shown.
    mainFrame->updates.clear();
    Pump();
    EXPECT_EQ(watcher->live["CDQ5790"], 0);
    SetObjectWatcher(previous);
}

TEST_F(ModelDocumentTest, DestroyingADeviceWhoseChainIsGoneGoesOn) {
    auto doc = Make("CDQ5746e", "H01");
    // The chain goes first, as a tree torn down out of order would leave it.
    doc->SetParent(nullptr);
    doc->Destroy();
    EXPECT_FALSE(doc->Implementer());
}

} // namespace
} // namespace mwtest
