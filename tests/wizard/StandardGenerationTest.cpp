// The standard generator on the program's own documents: the first standard design of the mapper's table
// (F00 a DQ5790, B01 a DQ5746) generated with stereo and mono amplifiers routed apart, against golden files
// written from the generation rules, and the generator's edge cases.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GenerationFixture.h"
#include "comm/IDevice.h"
#include "devicefamily/IDQ57xx.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/CWorkspace.h"
#include "support/ScriptedPrompter.h"
#include "support/wizard/GenerationDesigns.h"
#include "wizard/CDeviceSpec.h"
#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/CStdProjectWizardBackend.h"

namespace mwtest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each test fills `devices`, through MakeDesign or by hand, then calls Generate, which runs the
// standard backend on that list and returns the project. ChainOf leads from the project to its
// device chain, DocumentAt to one device by its address, and the test compares attribute texts
// with expected strings or golden files. `devices` must be filled before Generate, because the
// backend receives the list as it stands at the call. `app` is shared by all runs within a test,
// so a second run meets the workspace the first one left.
class StandardGenerationTest : public GenerationFixture {
protected:
    // The mapper's first standard case, placed as a first fit places it; codecType 17 makes the codec an
    // HMP 6200.
    void MakeDesign(std::int32_t codecType = 13) {
        const StandardDesign design = MakeStandardDesign(codecType);
        f00 = design.F00;
        b01 = design.B01;
        // Generate takes its devices from this field and not from the design, so this assignment
        // is what makes the standard design the input of the next run.
        devices = design.Devices;
    }

    // A new backend serves each call, so no setting carries over from an earlier run. The routing
    // choice, the devices and the application are all set before generation starts. A run that
    // fails gives back null, and callers test for that.
    std::shared_ptr<CProject> Generate(bool rss = true) {
        CStdProjectWizardBackend backend;
        backend.SetRouteStereoSeparately(rss);
        backend.SetDeviceCollection(devices);
        backend.SetApplication(app);
        return backend.GenerateDevicesAndAttributes("Two devices, nine tables.");
    }

    // A null project gives a null chain, so a failed generation ends in the caller's assertion
    // instead of a crash here.
    std::shared_ptr<CDeviceChain> ChainOf(const std::shared_ptr<CProject>& project) {
        return project ? project->DeviceChain(1) : nullptr;
    }

    // MakeDesign points these at the specs of the standard design. Tests with a design of their
    // own leave them null and replace only the list.
    std::shared_ptr<CDeviceSpec> f00, b01;
    std::shared_ptr<DeviceList> devices;
};

// The project, the chain and the document classes are checked by value first, so a wrong kind of
// document is named in the report beside any golden differences. GoldenDifferences yields a list,
// and an empty one means that the document matches its file.
TEST_F(StandardGenerationTest, TheFirstStandardDesignGivesEachDeviceItsGoldenSettings) {
    MakeDesign();
    const auto project = Generate();
    ASSERT_TRUE(project);
    EXPECT_EQ(vb::CStr(project->GetValue("Description")), "Two devices, nine tables.");
    EXPECT_TRUE(project->Dirty()) << "a generated project is unsaved work";
    const auto chain = ChainOf(project);
    ASSERT_TRUE(chain);
    EXPECT_EQ(chain->InstanceName(), "Comm #1");
    EXPECT_EQ(chain->Session(), "Local");
    EXPECT_FALSE(chain->Online());
    ASSERT_EQ(chain->Devices().size(), 3u) << "the two units and the chain's bus auto-mixer";
    const auto f00Doc = DocumentAt(chain, "F00"), b01Doc = DocumentAt(chain, "B01");
    ASSERT_TRUE(f00Doc && b01Doc);
    EXPECT_EQ(f00Doc->ClassName(), "CDQ5790");
    EXPECT_EQ(b01Doc->ClassName(), "CDQ5746");
    EXPECT_THAT(GoldenDifferences(f00Doc, "standard-F00.txt"), IsEmpty());
    EXPECT_THAT(GoldenDifferences(b01Doc, "standard-B01.txt"), IsEmpty());
}

TEST_F(StandardGenerationTest, PresetSixteenHoldsTheSettingsBeforeItsOwnLabelAndTheBusLabels) {
    MakeDesign();
    const auto chain = ChainOf(Generate());
    const auto f00Doc = DocumentAt(chain, "F00");
    ASSERT_TRUE(f00Doc);
    EXPECT_EQ(PresetValue(f00Doc, "Input1Gain"), "3");
    EXPECT_EQ(PresetValue(f00Doc, "Output3Gain"), "-6");
    EXPECT_EQ(PresetValue(f00Doc, "Matrix13Gain"), "-15");
    EXPECT_EQ(PresetValue(f00Doc, "Matrix1WGate"), "True");
    EXPECT_EQ(PresetValue(f00Doc, "MatrixWB1WM0Mute"), "False") << "the bus mix is part of the power-on state";
    // The two devices are compared with each other and not with a fixed text, so what counts is
    // that the choice is the same on both.
    EXPECT_EQ(PresetValue(f00Doc, "PresetPowerUp"), PresetValue(DocumentAt(chain, "B01"), "PresetPowerUp"))
        << "the power-up choice comes after the preset on both devices";
}

// With an HMP 6200 in the design the remote macros are labelled and the mono amplifiers get their gain lines.
TEST_F(StandardGenerationTest, AnHMP6200LabelsTheRemoteMacrosAndGivesTheMonoAmplifiersGainLines) {
    MakeDesign(17);
    const auto chain = ChainOf(Generate());
    const auto f00Doc = DocumentAt(chain, "F00"), b01Doc = DocumentAt(chain, "B01");
    ASSERT_TRUE(f00Doc && b01Doc);
    // The labels do not depend on the device, so one loop covers both; the contents below do, and
    // are compared one by one.
    for (const auto& doc : {f00Doc, b01Doc}) {
        EXPECT_EQ(Text(doc, "Macro180Label"), "Mics Mute");
        EXPECT_EQ(Text(doc, "Macro181Label"), "Mics Unmute");
        EXPECT_EQ(Text(doc, "Macro183Label"), "Amps Up");
        EXPECT_EQ(Text(doc, "Macro184Label"), "Amps Down");
        EXPECT_EQ(Text(doc, "Macro182Label"), "Macro 182") << "left at its default";
    }
    // The contents are commands joined by a carriage return. The first names the device's own mono
    // amplifier output, 3 on F00 and L on B01, and the REFGAINR1 line is the same on both. Up and
    // down differ only in the > or < before the step of 1.
    EXPECT_EQ(Text(f00Doc, "Macro183Contents"), "GAINO3>1\rREFGAINR1>1") << "the stereo pair gets no line";
    EXPECT_EQ(Text(f00Doc, "Macro184Contents"), "GAINO3<1\rREFGAINR1<1");
    EXPECT_EQ(Text(b01Doc, "Macro183Contents"), "GAINOL>1\rREFGAINR1>1");
    EXPECT_EQ(Text(b01Doc, "Macro184Contents"), "GAINOL<1\rREFGAINR1<1");
}

TEST_F(StandardGenerationTest, RolesGoByTheDevicesThatAreNoDQ5705) {
    struct Case {
        // Ref and RefDevice run parallel to Devices, so each needs one entry per device. The
        // entries of a DQ5705 merely keep the indexes aligned, since the loop passes that model
        // by.
        const char* Name;
        std::vector<std::pair<DQ57xxModel, const char*>> Devices;
        std::vector<std::string> Ref, RefDevice;  // per device in order
    };
    const std::vector<Case> cases = {
        {"one device", {{DQ57xxModel::DQ5790, "F00"}}, {"0"}, {"<none>"}},
        {"DQ5705s before the only other device",
         {{DQ57xxModel::DQ5705, "T00"}, {DQ57xxModel::DQ5705, "T01"}, {DQ57xxModel::DQ5712, "Q02"}},
         {"0", "0", "0"},
         {"<none>", "<none>", "<none>"}},
        {"two DQ5790s after a DQ5705",
         {{DQ57xxModel::DQ5705, "T00"}, {DQ57xxModel::DQ5790, "F01"}, {DQ57xxModel::DQ5790, "F02"}},
         {"0", "1", "0"},
         {"<none>", "DQ5790:01", "DQ5790:01"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new list for each case keeps the devices of the case before out of this run.
        devices = std::make_shared<DeviceList>();
        for (const auto& [model, address] : c.Devices) {
            auto spec = Device(model, address);
            devices->Add(spec, spec->Key());
        }
        const auto project = Generate(false);
        const auto chain = ChainOf(project);
        ASSERT_TRUE(chain);
        for (std::size_t i = 0; i < c.Devices.size(); ++i) {
            const auto doc = DocumentAt(chain, c.Devices[i].second);
            ASSERT_TRUE(doc);
            // The DQ5705 takes no part in the bus reference: it has none of its settings.
            if (c.Devices[i].first == DQ57xxModel::DQ5705) continue;
            EXPECT_EQ(Text(doc, "DQBusRef"), c.Ref[i]);
            EXPECT_EQ(Text(doc, "DQBusRefDevice"), c.RefDevice[i]);
            const bool follower = c.Ref[i] == "0" && c.RefDevice[i] != "<none>";
            EXPECT_EQ(Text(doc, "DQBusRefEnable"), follower ? "False" : "True") << c.Devices[i].second;
            EXPECT_EQ(Text(doc, "Input1RefAssign"), follower ? "3" : "1");
        }
        // The cases share one application, so the project is taken out of the workspace before the
        // next case generates its own. The cast to a reference throws if the workspace is of
        // another class, which fails the test at once.
        dynamic_cast<CWorkspace&>(*app->Workspace()).DestroyProject(project);
    }
}

TEST_F(StandardGenerationTest, AModelWithoutTelephoneHasNoPhonesBusAndTheDQ5705OnlyThePhonesBus) {
    devices = std::make_shared<DeviceList>();
    // Q00 and T01 stand at addresses 0 and 1, and the digit after B in the bus attributes below
    // follows them: B0 is what Q00 sends, B1 what T01 sends.
    for (const auto& [model, address] : {std::pair{DQ57xxModel::DQ5712, "Q00"}, std::pair{DQ57xxModel::DQ5705, "T01"}}) {
        auto spec = Device(model, address);
        devices->Add(spec, spec->Key());
    }
    const auto chain = ChainOf(Generate(false));
    const auto q00 = DocumentAt(chain, "Q00"), t01 = DocumentAt(chain, "T01");
    ASSERT_TRUE(q00 && t01);
    EXPECT_EQ(Text(q00, "OutputWLabel"), "Bus Mics");
    EXPECT_EQ(Text(q00, "OutputZLabel"), "Bus Stereo R");
    EXPECT_EQ(Text(t01, "OutputPLabel"), "Bus Phones");
    EXPECT_EQ(Text(q00, "DQBusPB1Label"), "Bus Phones");
    EXPECT_EQ(Text(t01, "DQBusWB0Label"), "Bus Mics");
    // Each device mixes only what the other sends: the DQ5705 sends on P, the DQ5712 on W to Z.
    EXPECT_EQ(Text(q00, "MatrixPB1PM0Mute"), "False");
    // T01 sends nothing on W and Q00 nothing on P, so these two crosspoints stay muted, while P
    // from T01 is open on Q00.
    EXPECT_EQ(Text(q00, "MatrixWB1WM0Mute"), "True");
    EXPECT_EQ(Text(t01, "MatrixPB0PM0Mute"), "True");
}

// A stereo pair split over two devices, a line signal on a microphone channel, a mono signal whose name ends
// in " L", and a DQ5705 without microphone channels.
TEST_F(StandardGenerationTest, MacrosOfSplitPairsLineSignalsOnMicrophoneChannelsAndTheDQ5705) {
    auto b00 = Device(DQ57xxModel::DQ5746, "B00");
    auto b01b = Device(DQ57xxModel::DQ5746, "B01");
    auto t02 = Device(DQ57xxModel::DQ5705, "T02");
    // Pair ties the two halves together before they go to different devices. The macros need that
    // tie: each half's macro also commands its partner on the other unit.
    auto musicL = Input("Music L", 0x40000002, 4, 1), musicR = Input("Music R", 0x40000002, 4, 2);
    Pair(musicL, musicR);
    // Laptop sits on microphone input 4 but is no microphone signal, so B00 counts inputs 1 to 3
    // as its microphones while B01 keeps all four.
    Map(*b00, Input("Laptop", 2, 4), "4");
    Map(*b00, Input("Feed L", 2, 4), "A");
    Map(*b00, musicL, "C");
    Map(*b01b, musicR, "A");
    Map(*t02, Input("Phone", 1, 5), "T");
    devices = std::make_shared<DeviceList>();
    for (const auto& d : {b00, b01b, t02}) devices->Add(d, d->Key());
    const auto chain = ChainOf(Generate(false));
    const auto b00Doc = DocumentAt(chain, "B00"), b01Doc = DocumentAt(chain, "B01"), t02Doc = DocumentAt(chain, "T02");
    ASSERT_TRUE(b00Doc && b01Doc && t02Doc);
    struct Macro {
        DocumentRef Device;
        int Number;
        std::string Label, Contents;
    };
    // The first signal macro is number 4, and each signal takes two numbers, up and down: on B00
    // Laptop has 4 and 5, Feed L starts at 6 and Music at 8. The pair's label drops the " L", the
    // mono signal's keeps it. A split pair commands its own half first and then the partner
    // through BROADA with the partner's address. Mics Up stays on its own device and is empty on
    // T02, whereas Mics Mute on T02 reaches the 3 + 4 microphone inputs of the other two.
    const std::vector<Macro> macros = {
        {b00Doc, 0, "Mics Up", "FADERI1>1\rFADERI2>1\rFADERI3>1"},
        {b00Doc, 4, "Laptop Up", "FADERI4>1"},
        {b00Doc, 5, "Laptop Dn", "FADERI4<1"},
        {b00Doc, 6, "Feed L Up", "FADERIA>1"},
        {b00Doc, 8, "Music Up", "FADERIC>1\rBROADA:B01FADERIA>1"},
        {b00Doc, 9, "Music Dn", "FADERIC<1\rBROADA:B01FADERIA<1"},
        {b01Doc, 4, "Music Up", "FADERIA>1\rBROADA:B00FADERIC>1"},
        {b01Doc, 5, "Music Dn", "FADERIA<1\rBROADA:B00FADERIC<1"},
        {t02Doc, 0, "Mics Up", ""},
        {t02Doc, 2, "Mics Mute",
         "BROADA:B00MUTEI11\rBROADA:B00MUTEI21\rBROADA:B00MUTEI31\rBROADA:B01MUTEI11\rBROADA:B01MUTEI21\r"
         "BROADA:B01MUTEI31\rBROADA:B01MUTEI41"},
        {t02Doc, 4, "Phone Up", "FADERIT>1"},
        {t02Doc, 5, "Phone Dn", "FADERIT<1"},
    };
    for (const Macro& m : macros) {
        SCOPED_TRACE(Text(m.Device, "DeviceLabel") + " macro " + std::to_string(m.Number));
        // The number in the row builds the attribute names, so one row checks the label and the
        // contents of the same macro.
        EXPECT_EQ(Text(m.Device, "Macro" + std::to_string(m.Number) + "Label"), m.Label);
        EXPECT_EQ(Text(m.Device, "Macro" + std::to_string(m.Number) + "Contents"), m.Contents);
    }
    EXPECT_EQ(Text(t02Doc, "Macro180Contents"), "");
}

TEST_F(StandardGenerationTest, NoDevicesGivesNothingAndTellsWhy) {
    devices = std::make_shared<DeviceList>();
    // The expected box is registered before the run, since the generator asks the prompter while
    // it works.
    Prompter().ExpectMsgBox("The project could not be created.\r\nThe design holds no devices.", platform::vbOK);
    EXPECT_FALSE(Generate());
    EXPECT_FALSE(app->Workspace()) << "no workspace, project or chain is made";
    ASSERT_FALSE(Prompter().History().empty());
    EXPECT_EQ(Prompter().History().back().Title, "Project Creation Error");
    // The style also carries bits that are not about buttons, so the mask cuts them off before the
    // comparison.
    EXPECT_EQ(Prompter().History().back().Style & platform::kMsgBoxButtonsMask, platform::vbOKOnly);
}

// An address of a model outside the line ends the run: the half-made project goes, the workspace made for it
// stays, and the user is told why.
TEST_F(StandardGenerationTest, ADeviceOutsideTheLineRemovesTheHalfMadeProject) {
    MakeDesign();
    auto older = std::make_shared<CDeviceSpec>();
    older->Name = "DQ3612";
    older->SetAddress("C08");
    // C08 joins the list after F00 and B01, so the run has valid devices to work on as well as the
    // one that ends it.
    devices->Add(older, older->Key());
    Prompter().ExpectMsgBox("The project could not be created.\r\nThe device C08", platform::vbOK);
    EXPECT_FALSE(Generate());
    const auto workspace = std::dynamic_pointer_cast<CWorkspace>(app->Workspace());
    ASSERT_TRUE(workspace);
    EXPECT_EQ(workspace->ProjectCount(), 0);
    // The project count alone would not show a device document that outlived its project, so the
    // factory's own list is searched too. The class of F00 serves as the sign.
    for (const auto& document : factory->Documents().Items())
        EXPECT_NE(document->ClassName(), "CDQ5790") << "no device of the run is left in the tree";
}

// Saved as a workspace with its project file and opened again through the main window, the project comes back
// with every device value as generated.
TEST_F(StandardGenerationTest, TheSavedProjectOpensAgainWithEveryGeneratedValue) {
    MakeDesign();
    const auto project = Generate();
    ASSERT_TRUE(project);
    // This copy is taken before saving, so that a value changed by saving or by opening shows up
    // as a difference.
    const auto before = Snapshot(project->DeviceChain(1));
    const auto reopened = SaveAndReopen(project);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(vb::CStr(reopened->GetValue("Description")), vb::CStr(std::string("Two devices, nine tables.")));
    const auto after = Snapshot(reopened->DeviceChain(1));
    // Equal sizes here, together with the lookup of each address below, mean that both sides hold
    // the same set of devices.
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [address, values] : before) {
        SCOPED_TRACE(address);
        ASSERT_TRUE(after.count(address));
        // Differences are collected per device, so one failure lists them together instead of
        // stopping at the first. Each value is cut to 60 characters to keep long macros and
        // presets readable.
        std::vector<std::string> changed;
        for (const auto& [key, value] : values)
            if (after.at(address).count(key) == 0 || after.at(address).at(key) != value)
                changed.push_back(key + ": " + value.substr(0, 60) + " -> " +
                                  (after.at(address).count(key) ? after.at(address).at(key).substr(0, 60) : "(none)"));
        EXPECT_THAT(changed, ::testing::IsEmpty());
    }
}

}  // namespace
}  // namespace mwtest
