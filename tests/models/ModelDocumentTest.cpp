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
#include "models/CDQ5705.h"
#include "models/CDQ5712.h"
#include "models/CDQ5713.h"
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
    // Static, because the stages run inside the factory's creation call, before a test has an
    // object to set anything on. Each model's spy is a class of its own with its own pair of
    // pointers, which is why Spy sets all six.
    static inline std::vector<std::string>* log = nullptr;
    static inline std::map<std::string, vb::Variant>* expected = nullptr;

    void CreateAttributes() override {
        // Recorded before the base builds the table, so the line shows that the signals are
        // already there while the store is still empty.
        Record("attributes: signals=" + std::to_string(this->SignalList().SignalCount()) +
               " before=" + std::to_string(this->Store()->Count()));
        Model::CreateAttributes();
    }
    void InitFeatures() override {
        // The base goes first here, unlike in the other stages, because the line reports the
        // features it sets up.
        Model::InitFeatures();
        Record(std::string("features: ") + (this->FeatureImplemented("FastMacroUpload") ? "fast" : "-") +
               (this->FeatureImplemented("FastLogicUpload") ? " fast" : " -") +
               (this->FeatureImplemented("DQBusHasPBus") ? " pbus" : " -"));
    }

protected:
    void IDQ57xx_Create(IDocument* owner) override {
        // Recorded ahead of the base call: the engine is created while there is no attribute store
        // yet.
        Record(std::string("engine: store=") + (this->Store() ? "yes" : "no"));
        Model::IDQ57xx_Create(owner);
    }
    void IDevice_Create(IDocument* owner) override {
        // Counts the expected settings the document does not hold yet when its device part is
        // about to be made. Zero means the defaults file has been read by then; without
        // expectations the count is zero too.
        int differing = 0;
        if (expected)
            for (const auto& [key, value] : *expected)
                if (!vb::VarEquals(this->GetValue(key), value)) ++differing;
        Record("device: attributes=" + std::to_string(this->Store()->Count()) +
               " differing=" + std::to_string(differing));
        Model::IDevice_Create(owner);
    }

private:
    void Record(const std::string& text) {
        // Without a log a stage records nothing, so a spy document can outlive the log once the
        // pointers are cleared.
        if (log) log->push_back(text);
    }
};

class ModelDocumentTest : public ModelDocumentFixture {
protected:
    void RegisterClasses() override {
        ModelDocumentFixture::RegisterClasses();
        // The spies share the display names of the real models and are told apart by class name,
        // which is what the tests pass to the factory.
        factory->AddDocumentTemplate("DQ5790", "Spy5790");
        factory->AddDocumentTemplate("DQ5746e", "Spy5746e");
        factory->AddDocumentTemplate("DQ5746", "Spy5746");
        factory->RegisterDocumentClass<CreationSpy<CDQ5790>>("Spy5790");
        factory->RegisterDocumentClass<CreationSpy<CDQ5746e>>("Spy5746e");
        factory->RegisterDocumentClass<CreationSpy<CDQ5746>>("Spy5746");
        factory->AddDocumentTemplate("DQ5713", "Spy5713");
        factory->AddDocumentTemplate("DQ5712", "Spy5712");
        factory->AddDocumentTemplate("DQ5705", "Spy5705");
        factory->RegisterDocumentClass<CreationSpy<CDQ5713>>("Spy5713");
        factory->RegisterDocumentClass<CreationSpy<CDQ5712>>("Spy5712");
        factory->RegisterDocumentClass<CreationSpy<CDQ5705>>("Spy5705");
    }
    // Every spy class records into the same log against the same expectations, or into none.
    static void Spy(std::vector<std::string>* log, std::map<std::string, vb::Variant>* expected) {
        CreationSpy<CDQ5790>::log = CreationSpy<CDQ5746e>::log = CreationSpy<CDQ5746>::log = log;
        CreationSpy<CDQ5713>::log = CreationSpy<CDQ5712>::log = CreationSpy<CDQ5705>::log = log;
        CreationSpy<CDQ5790>::expected = CreationSpy<CDQ5746e>::expected = CreationSpy<CDQ5746>::expected = expected;
        CreationSpy<CDQ5713>::expected = CreationSpy<CDQ5712>::expected = CreationSpy<CDQ5705>::expected = expected;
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
        std::string Gain, Label;  // the two settings the site's file changes
    };
    // The attribute counts are the ones InProcessRoundTest expects after a download, so a model
    // that gains an attribute needs both tables changed. The gain and label differ by row because
    // the models name their inputs and outputs differently.
    for (const Row& row : {Row{"Spy5790", "CDQ5790", 85, 3674, "Input1Gain", "Output2Label"},
                           Row{"Spy5746e", "CDQ5746e", 81, 3150, "Input1Gain", "Output2Label"},
                           Row{"Spy5746", "CDQ5746", 81, 3163, "Input1Gain", "Output2Label"},
                           Row{"Spy5713", "CDQ5713", 69, 2122, "Input1Gain", "OutputBLabel"},
                           Row{"Spy5712", "CDQ5712", 66, 1924, "Input1Gain", "OutputBLabel"},
                           Row{"Spy5705", "CDQ5705", 58, 1487, "InputTGain", "OutputTLabel"}}) {
        SCOPED_TRACE(row.ClassName);
        // The row before left the program folder on the site's files. Going back makes the plain
        // document start from the built defaults, so that its file differs from them in the two
        // settings alone.
        platform::SetProgramFolder(builtFolder);
        auto plain = Make(row.ClassName);
        ASSERT_TRUE(plain);
        ASSERT_TRUE(Store(plain).Store()->GetAttribute(row.Gain));
        ASSERT_TRUE(Store(plain).Store()->GetAttribute(row.Label));
        Store(plain).SetDeviceValue(row.Gain, vb::Integer(-17));
        Store(plain).SetDeviceValue(row.Label, vb::Variant("Lobby"));
        // Taken after the two changes, so it includes -17 and "Lobby". Only saved attributes
        // count, as the others are not expected to come from a file.
        std::map<std::string, vb::Variant> expected;
        for (const auto& attribute : Store(plain).Store()->Attributes())
            if (attribute->Saved()) expected[attribute->Name()] = attribute->Value();
        // Dropping the leading C turns "CDQ5790" into "DQ5790.def".
        const std::string fileName = row.ClassName.substr(1) + ".def";
        {
            // The file is closed before the spy is created, since that creation has to read the
            // finished file.
            CRecordFile file = CRecordFile::OpenOutput(siteFolder / "defaults" / fileName);
            ASSERT_TRUE(Store(plain).IAttributeStore::Save(file));
            file.Close();
        }
        factory->DestroyDocument(plain);

        platform::SetProgramFolder(siteFolder);
        std::vector<std::string> log;
        // The log and the expectations are locals of this pass, so the spies point to them only
        // while the document is being created.
        Spy(&log, &expected);
        auto doc = factory->CreateDocument("Spy", row.Spy, chain);
        Spy(nullptr, nullptr);
        ASSERT_TRUE(doc);
        // The four lines give the order: the engine with no store, the table into an empty store,
        // the device part with the site's values already in place, and the features last.
        EXPECT_EQ(log, (std::vector<std::string>{
                           "engine: store=no",
                           "attributes: signals=" + std::to_string(row.Signals) + " before=0",
                           "device: attributes=" + std::to_string(row.Attributes) + " differing=0",
                           "features: fast fast pbus",
                       }));
        // The same count as at the device stage, so nothing after that stage adds an attribute.
        EXPECT_EQ(Store(doc).Store()->Count(), row.Attributes);
        EXPECT_EQ(Text(doc, row.Gain), "-17");
        EXPECT_EQ(Text(doc, row.Label), "Lobby");
        // A command might be waiting on the event loop, so the loop runs before the chain is found
        // to have sent nothing.
        Pump();
        EXPECT_TRUE(chain->sent.empty());
        factory->DestroyDocument(doc);
    }
    // The folder applies to the whole process, and later tests need the built one.
    platform::SetProgramFolder(builtFolder);
}

TEST_F(ModelDocumentTest, OnlyTheDQ5746eAddsHeadsetInterfaceAfterTheTable) {
    for (const ModelCase& m : ModelCases()) {
        SCOPED_TRACE(m.ClassName);
        auto doc = Make(m.ClassName);
        const auto attributes = Store(doc).Store()->Attributes();
        // Checked first because back() below needs a list that is not empty.
        ASSERT_FALSE(attributes.empty());
        const auto headset = Store(doc).Store()->GetAttribute("HeadsetInterface");
        if (m.ClassName == "CDQ5746e") {
            ASSERT_TRUE(headset);
            // Being last in the list shows that the attribute was added after the table's own.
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
        // The row is looked up by the engine's model and not by the class name, so the class name
        // comparison below is a real check.
        const mwtest::ModelFixture& row = FixtureOf(Engine(doc).Model());
        EXPECT_EQ(row.ClassName, doc->ClassName());
        EXPECT_EQ(row.FriendlyName, Device(doc).FriendlyName());
        EXPECT_EQ(row.MinLengthOfPBusMatrixCommand, Engine(doc).MinLengthOfPBusMatrixCommand());
        EXPECT_EQ(row.BaselineVersion, IDevice::BaselineVersion(doc->ClassName()));
        const auto list = Engine(doc).Signals(0);
        // A different count ends the test here, as the loop takes its indexes from the row and
        // would ask the list for signals it does not have.
        ASSERT_EQ(static_cast<std::size_t>(list->Count()), row.Signals.size());
        for (std::size_t i = 0; i < row.Signals.size(); ++i) {
            // The list counts from 1 and the row from 0: Signals[0] is compared with Item(1).
            const auto& s = list->Item(static_cast<int>(i) + 1);
            EXPECT_EQ(s->Name(), row.Signals[i].Name);
            EXPECT_EQ(s->Title(), row.Signals[i].Title);
            EXPECT_EQ(s->Group(), row.Signals[i].Group);
            EXPECT_EQ(s->Flags(), row.Signals[i].Kind);
        }
        // The address letter the numerical address gives.
        Store(doc).SetControlValue("NumericalAddress", vb::Integer(4));
        // The number is padded to two digits, so 4 with the letter F reads "F04".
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
        // No version has been set yet, so these answers come from the assumed version.
        for (const char* feature : {"FastMacroUpload", "FastLogicUpload", "DQBusHasPBus"})
            EXPECT_TRUE(device.FeatureImplemented(feature)) << feature;
        for (const Row& row : {Row{"2.0.0.0", true}, Row{"1.99.0.21", true}, Row{"1.99.0.20", false},
                               Row{"Unknown", true}, Row{"", true}}) {
            device.SetVersion(row.Version);
            EXPECT_EQ(device.FeatureImplemented("FastMacroUpload"), row.Implemented) << row.Version;
        }
        // The version is empty at this point, so the assumed version does not grant a feature
        // nobody defined.
        EXPECT_FALSE(device.FeatureImplemented("NoSuchFeature"));
    }
}

TEST_F(ModelDocumentTest, AReplyForAnotherAddressIsRefusedAndChangesNothing) {
    struct Row {
        std::string ClassName, Address, Other;
    };
    // The first pair differs only in the number and the second only in the letter, so both parts
    // of the address have to be compared.
    for (const Row& row : {Row{"CDQ5790", "F00", "F01"}, Row{"CDQ5713", "S01", "Q01"}}) {
        SCOPED_TRACE(row.ClassName);
        auto doc = Make(row.ClassName, row.Address);
        const std::string before = Text(doc, "Input1Gain");
        EXPECT_FALSE(Device(doc).Receive(row.Other, "GAINI1-20", ""));
        EXPECT_EQ(Text(doc, "Input1Gain"), before);
        // The same line is accepted at the right address, which shows that the address alone
        // caused the refusal.
        EXPECT_TRUE(Device(doc).Receive(row.Address, "GAINI1-20", ""));
        EXPECT_EQ(Text(doc, "Input1Gain"), "-20");
        Pump();
        // A value the device reports must not go back to it as a command.
        EXPECT_TRUE(chain->sent.empty());
    }
}

TEST_F(ModelDocumentTest, LoadDefaultsReadsTheModelsOwnFileWhateverNameIsGiven) {
    auto doc = MakeAs<CDQ5746>("CDQ5746");
    // Moved off the default first, so the 0 below can only come from reading the file.
    doc->SetDeviceValue("Input2Gain", vb::Integer(-33));
    EXPECT_TRUE(doc->LoadDefaults("DQ5790.def"));
    EXPECT_EQ(Text(doc, "Input2Gain"), "0");
    // The name given belongs to another model, and loading must not bring in an input this one
    // lacks.
    EXPECT_FALSE(doc->Store()->GetAttribute("Input8Gain"));
}

TEST_F(ModelDocumentTest, CopyBetweenTheTwoDQ5746ModelsCopiesSettingsAndRefusesTheDQ5790) {
    auto source = Make("CDQ5746", "B01");
    auto target = Make("CDQ5746e", "H02");
    Store(source).SetDeviceValue("Input3Gain", vb::Integer(-12));
    Store(source).SetDeviceValue("Output1Label", vb::Variant("Stage"));
    // Whatever the two changes set off is run and forgotten, so the lines checked below come from
    // the copy.
    Pump();
    chain->sent.clear();

    EXPECT_TRUE(target->Copy(source, 0));
    EXPECT_EQ(Text(target, "Input3Gain"), "-12");
    EXPECT_EQ(Text(target, "Output1Label"), "Stage");
    Pump();
    // The online target received the changed settings as commands.
    std::vector<std::string> wire;
    // Wire() joins address and text, so the gain reads "H02GAINI3-12". For the label only the
    // start of the command is checked.
    for (const auto& line : chain->sent) wire.push_back(line.Wire());
    EXPECT_NE(std::find(wire.begin(), wire.end(), "H02GAINI3-12"), wire.end());
    EXPECT_NE(std::find_if(wire.begin(), wire.end(), [](const std::string& w) { return w.rfind("H02LABEL", 0) == 0; }),
              wire.end());

    // The way back uses a setting the first copy did not change, so -5 in the source can only have
    // come from the target.
    Store(target).SetDeviceValue("Input4Gain", vb::Integer(-5));
    EXPECT_TRUE(source->Copy(target, 0));
    EXPECT_EQ(Text(source, "Input4Gain"), "-5");

    auto dq5790 = Make("CDQ5790", "F03");
    chain->sent.clear();
    EXPECT_FALSE(dq5790->Copy(source, 0));
    // The source holds -12 here, so a 0 shows that the refused copy did not take over even part of
    // the settings.
    EXPECT_EQ(Text(dq5790, "Input3Gain"), "0");
    // The fresh document supplies the default label. Made without an address, it leaves the sent
    // lines uncleared, so the last check still covers the refused copy.
    EXPECT_EQ(Text(dq5790, "Output1Label"), Text(Make("CDQ5790"), "Output1Label"));
    Pump();
    EXPECT_TRUE(chain->sent.empty());
}

TEST_F(ModelDocumentTest, ResettingReadsTheModelsOwnDefaultsFile) {
    // A site's file of each of the last three models with one record changed to a value of its own: a reset
    // shows the file of its model and no other.
    const fs::path builtFolder = platform::ProgramFolder();
    const fs::path siteFolder = Folders().Root() / "site";
    fs::create_directories(siteFolder / "defaults");
    struct Row {
        std::string ClassName;
        std::string Label;
    };
    // Each file gets a label of its own, so reading another model's file would show in the text.
    const std::vector<Row> rows = {{"CDQ5713", "From 5713"}, {"CDQ5712", "From 5712"}, {"CDQ5705", "From 5705"}};
    // The three files are written while the built folder is still in use; the switch comes after
    // the loop, so no document here starts from a site's file.
    for (const Row& row : rows) {
        auto doc = Make(row.ClassName);
        Store(doc).SetDeviceValue("DeviceLabel", vb::Variant(row.Label));
        CRecordFile file = CRecordFile::OpenOutput(siteFolder / "defaults" / (row.ClassName.substr(1) + ".def"));
        ASSERT_TRUE(Store(doc).IAttributeStore::Save(file));
        file.Close();
        factory->DestroyDocument(doc);
    }
    platform::SetProgramFolder(siteFolder);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ClassName);
        auto doc = Make(row.ClassName);
        // Creation has already read the site's label, so it is overwritten first; otherwise a
        // reset that did nothing would pass.
        Store(doc).SetDeviceValue("DeviceLabel", vb::Variant("Changed"));
        Store(doc).ResetAttributes();
        EXPECT_EQ(Text(doc, "DeviceLabel"), row.Label);
        // Transmission is open again, as it is after every reset.
        EXPECT_FALSE(Device(doc).BlockDataTransmit());
    }
    platform::SetProgramFolder(builtFolder);
}

TEST_F(ModelDocumentTest, TheLastThreeModelsCopyOnlyFromTheirOwnModel) {
    // Both are online, so a copy that got through would also show up as lines sent to S02.
    auto dq5712 = Make("CDQ5712", "Q01");
    auto dq5713 = Make("CDQ5713", "S02");
    Store(dq5712).SetDeviceValue("Input1Gain", vb::Integer(-12));
    Pump();
    chain->sent.clear();
    EXPECT_FALSE(dq5713->Copy(dq5712, 0));
    EXPECT_EQ(Text(dq5713, "Input1Gain"), "0");
    Pump();
    EXPECT_TRUE(chain->sent.empty());

    // Between two DQ5713 documents every attribute comes across but those marked not to be copied. The
    // source's saved settings change as the device would report them, so its derived attributes follow.
    auto source = Make("CDQ5713");
    // Counts what really changed: booleans are flipped and texts get an "x", while numbers such as
    // the gains are passed over.
    int changed = 0;
    for (const auto& attribute : Store(source).Store()->Attributes()) {
        if (!attribute->Saved()) continue;
        const vb::Variant value = attribute->Value();
        if (value.IsBoolean()) Store(source).SetDeviceValue(attribute->Name(), vb::Variant(!vb::CBool(value)));
        else if (value.IsString()) Store(source).SetDeviceValue(attribute->Name(), vb::Variant(vb::CStr(value) + "x"));
        else continue;
        ++changed;
    }
    // Guards the comparison below, which would prove little if the source were still almost at its
    // defaults.
    ASSERT_GT(changed, 100);
    auto target = Make("CDQ5713");
    EXPECT_TRUE(target->Copy(source, 0));
    int wrong = 0;
    // Covers the unsaved attributes as well, so the derived ones must also agree in the target.
    for (const auto& attribute : Store(source).Store()->Attributes()) {
        const auto copied = Store(target).Store()->GetAttribute(attribute->Name());
        ASSERT_TRUE(copied) << attribute->Name();
        const bool equal = DataSourceValuesEqual(copied->Value(), attribute->Value());
        const bool skipped = attribute->Flags() & 0x8;
        // An attribute with the 0x8 mark passes whatever the target holds; for the others a
        // difference is a failure.
        if (skipped ? false : !equal) {
            ++wrong;
            ADD_FAILURE() << attribute->Name() << ": " << vb::CStr(copied->Value()) << " against "
                          << vb::CStr(attribute->Value());
        }
        // The eleventh difference ends the loop, which keeps the output of a broken copy readable.
        if (wrong > 10) break;
    }
}

// Keeps the number of live objects by class name: up by one at Init, down by one at Term. A name
// not met before starts at zero.
class CountingWatcher : public ObjectWatcher {
public:
    void Init(std::string_view className) override { ++live[std::string(className)]; }
    void Term(std::string_view className) override { --live[std::string(className)]; }
    std::map<std::string, int> live;
};

TEST_F(ModelDocumentTest, DestroyClearsTheFoundFlagRemovesTheTimersAndReleasesTheObject) {
    auto watcher = std::make_shared<CountingWatcher>();
    // The watcher is shared by the whole process, so the previous one is kept and put back at the
    // end.
    auto previous = SetObjectWatcher(watcher);
    struct Row {
        std::string ClassName;
        std::string Address;
    };
    for (const Row& row : {Row{"CDQ5790", "F00"}, Row{"CDQ5713", "S03"}}) {
        SCOPED_TRACE(row.ClassName);
        {
            // The inner block ends the life of this reference; while it existed the object could
            // not be released and the count would stay at 1.
            auto doc = Make(row.ClassName, row.Address);
            const std::string flag = "Device" + row.Address + "Found";
            // Set by hand, so that destroying the device has a flag to clear.
            chain->SetControlValue(flag, vb::Variant(true));
            // Read before the document is destroyed, as the timers are looked up by it afterwards.
            const std::string key = doc->Key();
            auto host = app->ControlContainer();
            ASSERT_TRUE(host);
            // The device's two timers sit on the application's control host under "X" and "H"
            // followed by the document's key.
            EXPECT_TRUE(host->Contains("X" + key));
            EXPECT_TRUE(host->Contains("H" + key));
            EXPECT_EQ(watcher->live[row.ClassName], 1);

            factory->DestroyDocument(doc);
            EXPECT_FALSE(vb::CBool(chain->GetValue(flag)));
            EXPECT_FALSE(host->Contains("X" + key));
            EXPECT_FALSE(host->Contains("H" + key));
        }
        // The main window keeps the sender of every notification it was shown.
        mainFrame->updates.clear();
        // Tasks still queued are run out first, so that none of them can hold the document when
        // the count is read.
        Pump();
        EXPECT_EQ(watcher->live[row.ClassName], 0);
    }
    SetObjectWatcher(previous);
}

TEST_F(ModelDocumentTest, DestroyingADeviceWhoseChainIsGoneGoesOn) {
    auto doc = Make("CDQ5746e", "H01");
    // The chain goes first, as a tree torn down out of order would leave it.
    doc->SetParent(nullptr);
    // Destroyed directly and without a parent, so the device finds no chain whose found flag it
    // could clear; it must still finish and let go of its implementer.
    doc->Destroy();
    EXPECT_FALSE(doc->Implementer());
}

} // namespace
} // namespace mwtest
