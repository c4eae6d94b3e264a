// The settings every generated device gets from the shared routines, on real documents of the models.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "GenerationFixture.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/CWorkspace.h"
#include "wizard/CDeviceSpec.h"
#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/IProjectWizardBackend.h"
#include "wizard/MacroGeneration.h"

namespace mwtest {
namespace {

class SharedDeviceSettingsTest : public GenerationFixture {
protected:
    // The base SetUp has to run first, since the workspace is made through app, which the base
    // fixture provides. The chain then hangs in a fresh project for each test.
    void SetUp() override {
        GenerationFixture::SetUp();
        app->CreateWorkspace();
        auto project = std::dynamic_pointer_cast<CWorkspace>(app->Workspace())->CreateProject("");
        chain = project->CreateDeviceChain("Local", "Comm #1");
    }
    // The letter of the address picks the model, as nothing else is passed that could: F00 makes a
    // DQ5790, B00 a DQ5746, C08 a DQ3612. CreateDevice works on local strings, so the caller's
    // address stays as it was.
    DocumentRef Make(const std::string& address) {
        std::string given = address, name;
        return chain->CreateDevice(given, name);
    }
    std::shared_ptr<CDeviceChain> chain;
    // GoogleTest builds a new fixture object for each test, so a device collection set here by one
    // test is not seen by another.
    IProjectWizardBackend backend;
};

// One call on a new document of the model: what it must write, and what it must leave at the default.
struct SettingsCase {
    const char* Name;
    DQ57xxModel Model;
    const char* Address;
    // Takes the backend, the new document and the spec of the same device; a case that has no use
    // for the spec leaves that parameter unnamed.
    std::function<void(IProjectWizardBackend&, const DocumentRef&, CDeviceSpec&)> Call;
    // Keys with the exact text they must read as after the call; booleans read as "True" and
    // "False".
    std::vector<std::pair<std::string, std::string>> Written;
    // Keys whose text must be the same after the call as before it, whatever the model's default
    // is.
    std::vector<std::string> Untouched;
};

TEST_F(SharedDeviceSettingsTest, EachRoutineWritesItsKeys) {
    auto wireless = Input("Handheld", 2003, 2);
    // These three values differ per source and come out on channel 3 as Input3Mic "1",
    // Input3Phantom "True" and Input3Gain "-4".
    auto wired = Input("Table", 2000, 1);
    wired->MicLevel = true;
    wired->PhantomPower = true;
    wired->Gain = -4;
    // Placed on microphone channel 4, yet it must stay out of the auto mixer (assign 0), with gain
    // control and noise handling off and the filter keys untouched.
    auto codecOnMic = Input("Codec", 13, 3);
    // Serves two cases: the input settings of channel A and the logic call for the same channel.
    auto orb = Input("ORB", 8, 9);
    auto handset = Input("Handset", 6, 6);
    handset->HeadsetInterface = 2;
    auto orbOut = Output("ORB", 8, 9);
    // The lambdas capture the signals above by reference, so the table must not outlive this test
    // body. The first three cases show the choice of mixer bus: a wireless microphone goes to bus
    // 1 on the DQ5712 but to bus 2 on the DQ5746, where bus 1 is enabled as well and its
    // AutoMixer1Bus stays as it was; a wired one goes to bus 1.
    const std::vector<SettingsCase> cases = {
        {"wireless on a one-microphone model", DQ57xxModel::DQ5712, "Q00",
         [&](auto& b, auto& d, auto&) { b.SetInputParams(d, "1", *wireless); },
         {{"Input1AutoMixerAssign", "1"}, {"AutoMixer1BusEnable", "True"}, {"AutoMixer1Bus", "2"},
          {"Input1AGCMax", "0"}, {"Input1Filter1Type", "5"}, {"Input1Mute", "False"}},
         {}},
        {"wireless on a four-microphone model", DQ57xxModel::DQ5746, "B00",
         [&](auto& b, auto& d, auto&) { b.SetInputParams(d, "2", *wireless); },
         {{"Input2AutoMixerAssign", "2"}, {"AutoMixer1BusEnable", "True"}, {"AutoMixer2BusEnable", "True"},
          {"AutoMixer2Bus", "2"}, {"Input2Noise", "True"}},
         {"AutoMixer1Bus"}},
        {"wired microphone", DQ57xxModel::DQ5790, "F00",
         [&](auto& b, auto& d, auto&) { b.SetInputParams(d, "3", *wired); },
         {{"Input3Label", "Table"}, {"Input3Gain", "-4"}, {"Input3Mic", "1"}, {"Input3Phantom", "True"},
          {"Input3AutoMixerAssign", "1"}, {"AutoMixer1Bus", "1"}, {"Input3Filter1Freq", "80"}, {"Input3AGC", "True"}},
         {"Input3AGCMax", "AutoMixer2Bus"}},
        {"a codec on a microphone channel", DQ57xxModel::DQ5790, "F00",
         [&](auto& b, auto& d, auto&) { b.SetInputParams(d, "4", *codecOnMic); },
         {{"Input4AutoMixerAssign", "0"}, {"Input4AGC", "False"}, {"Input4Noise", "False"}},
         {"Input4Filter1Enable", "Input4Filter1Type", "AutoMixer1BusEnable"}},
        {"an ORB 3300 on a lettered channel", DQ57xxModel::DQ5790, "F00",
         [&](auto& b, auto& d, auto&) { b.SetInputParams(d, "A", *orb); },
         {{"InputALabel", "ORB"}, {"InputAORBMode", "True"}},
         {"InputAMic", "InputAPhantom", "InputAAutoMixerAssign"}},
        // The settings table holds no "HeadsetInterface": the write is passed over, and the channel's own go in.
        {"an IP handset", DQ57xxModel::DQ5746, "B00",
         [&](auto& b, auto& d, auto&) { b.SetInputParams(d, "B", *handset); }, {{"InputBLabel", "Handset"}},
         {"InputBORBMode"}},
        {"an ORB 3300 output", DQ57xxModel::DQ5790, "F00",
         [&](auto& b, auto& d, auto&) { b.SetOutputParams(d, "A", *orbOut); },
         {{"OutputALabel", "ORB"}, {"OutputAMute", "False"}, {"OutputAORBMode", "True"}}, {}},
        {"general settings with a telephone", DQ57xxModel::DQ5713, "S03",
         [&](auto& b, auto& d, auto& s) { b.SetGeneralDeviceParams(d, s); },
         {{"DeviceLabel", "DQ5713 : 03"}, {"UserToneGainFrom", "-10"}, {"DTMFGain", "-6"}, {"DialToneGain", "-6"}}, {}},
        {"general settings without a telephone", DQ57xxModel::DQ5790, "F02",
         [&](auto& b, auto& d, auto& s) { b.SetGeneralDeviceParams(d, s); }, {{"DeviceLabel", "DQ5790 : 02"}},
         {"DTMFGain"}},
        {"logic of a free microphone channel", DQ57xxModel::DQ5790, "F00",
         [&](auto& b, auto& d, auto& s) { b.SetMicLogic(d, s, "3", nullptr); },
         {{"LogicInput3Label", "Input 3"}, {"LogicOutput3Label", "Input 3"}, {"LogicOutput11Label", "Input 3"},
          {"LogicOutput3Activated", "MUTEI*..0........."}, {"LogicOutput3Deactivated", "MUTEI*..1........."},
          {"LogicOutput11Activated", "GATE*..1....."}, {"LogicOutput11Deactivated", "GATE*..0....."}},
         {}},
        // The models have no logic pins named after a lettered channel, so nothing lands, and no second output.
        {"logic of a lettered channel", DQ57xxModel::DQ5790, "F00",
         [&](auto& b, auto& d, auto& s) { b.SetMicLogic(d, s, "A", orb); }, {},
         {"LogicOutput9Label", "LogicOutput1Label", "LogicInput1Label"}},
        {"blank bus labels", DQ57xxModel::DQ5705, "T00", [&](auto& b, auto& d, auto&) { b.BlankDQBusLabels(d); },
         {{"DQBusPB0Label", "-"}, {"DQBusZB7Label", "-"}, {"DQBusWB4Label", "-"}}, {}},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The spec and the document get the same address, so both describe one device.
        auto spec = Device(c.Model, c.Address);
        const auto device = Make(c.Address);
        // A fatal check: without a document the calls below have nothing to write on, so the whole
        // test ends here.
        ASSERT_TRUE(device);
        // Read before the call, because the defaults belong to the model and are not spelled out
        // in the table.
        std::map<std::string, std::string> before;
        for (const auto& key : c.Untouched) before[key] = Text(device, key);
        c.Call(backend, device, *spec);
        for (const auto& [key, value] : c.Written) EXPECT_EQ(Text(device, key), value) << key;
        for (const auto& key : c.Untouched) EXPECT_EQ(Text(device, key), before[key]) << key;
        // Several cases share F00 and two share B00, so each document goes before the next case
        // makes its own and no written setting carries over.
        chain->DestroyDQ5790(device);
    }
}

// Both answers come from one spec that grows step by step. The collection holds a pointer to it,
// so signals added after it was filed are still found.
TEST_F(SharedDeviceSettingsTest, TheCodecSearchLooksAtMicrophoneAndLineInputsOnly) {
    auto devices = std::make_shared<IProjectWizardBackend::DeviceList>();
    backend.SetDeviceCollection(devices);
    // An empty collection gives False, not an error.
    EXPECT_FALSE(backend.HMP6200Connected());
    auto spec = Device(DQ57xxModel::DQ5746, "B00");
    devices->Add(spec, spec->Key());
    // Type 17 is the one searched for, but the telephone input T and an output do not count.
    spec->AddInput(Input("HMP on the telephone", 17, 3), "T");
    spec->AddOutput(Output("HMP return", 17, 3), "A");
    EXPECT_FALSE(backend.HMP6200Connected());
    // 0x40000011 is 17 with the stereo bit 0x40000000 set, so the search must see past that bit;
    // channel 2 is a microphone input.
    spec->AddInput(Input("HMP stereo", 0x40000011, 3, 1), "2");
    EXPECT_TRUE(backend.HMP6200Connected());
}

// Preset 16 first, then its label: the stored settings do not know they are the power-on preset.
TEST_F(SharedDeviceSettingsTest, ThePowerOnPresetIsStoredBeforeItsLabelAndOnlyOnTheLine) {
    const auto device = Make("F00");
    // A gain of 7 set before the save shows that the preset takes the document's current settings.
    device->AttributeStore()->SetDeviceValue("Input1Gain", vb::Integer(7));
    backend.SavePowerOnPreset(device);
    EXPECT_EQ(Text(device, "Preset16Label"), "Power On Preset");
    EXPECT_EQ(Text(device, "PresetPowerUp"), "16");
    EXPECT_EQ(PresetValue(device, "Input1Gain"), "7");
    // The address gives a DQ3612, the model on which the call must write no label.
    const auto older = Make("C08");
    ASSERT_TRUE(older);
    backend.SavePowerOnPreset(older);
    EXPECT_EQ(Text(older, "Preset16Label"), "") << "a DQ3612 has no such preset and gets nothing";
}

// The macros and the routing trace take a crosspoint as open only when the device has it and it is unmuted: a
// crosspoint the model lacks would otherwise read as empty, and empty as open.
TEST_F(SharedDeviceSettingsTest, ACrosspointTheModelLacksIsClosed) {
    const auto device = Make("F00");
    EXPECT_FALSE(macros::CrosspointOpen(device, "1", "T")) << "the DQ5790 has no telephone output";
    EXPECT_FALSE(macros::CrosspointOpen(device, "1", "A")) << "new documents start muted";
    // The key joins the input and the output, 1 and A, so this unmutes just the crosspoint asked
    // about next.
    device->AttributeStore()->SetDeviceValue("Matrix1AMute", false);
    EXPECT_TRUE(macros::CrosspointOpen(device, "1", "A"));
}

}  // namespace
}  // namespace mwtest
