// The design checks of the wizard model and its automatic mapping: the order in which devices, signals and
// zones reach the mapper, the clearing of mappings, and a real mapping over catalogue devices.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "wizard/CDeviceSpec.h"
#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/CProjectWizard.h"
#include "wizard/CZoneSpec.h"
#include "wizard/ISignalMapper.h"

namespace mwtest {
namespace {

// Builds small designs in memory and puts questions to the model about them. The constructor loads
// the three catalogues first, since the helpers pick signals and devices from them. Each helper
// adds one item and hands back the shared object, so a test can put it in a zone or compare it by
// identity later. The mapping tests then run AutoMapSignals twice over: once with OrderSpyMapper
// set in the model to record what arrives, and once with the model's own mapper, whose results are
// checked and then cleared.
class WizardChecksDesign {
public:
    CProjectWizard W;
    WizardChecksDesign() {
        W.InitAddInputList();
        W.InitAddOutputList();
        W.InitAddDeviceList();
    }
    // The model returns the new signal through its last argument; if it sets nothing there, the
    // caller gets a null pointer.
    std::shared_ptr<CInputSpec> In(std::int32_t sig, const std::string& name) {
        std::shared_ptr<CInputSpec> s;
        W.AddMonoInput(sig, name, "", s);
        return s;
    }
    std::shared_ptr<COutputSpec> Out(std::int32_t sig, const std::string& name) {
        std::shared_ptr<COutputSpec> s;
        W.AddMonoOutput(sig, name, "", s);
        return s;
    }
    std::shared_ptr<CDeviceSpec> Device(int catalogueIndex) {
        // A copy keeps two devices from one catalogue entry apart, as with F01 and F02 below,
        // which need different addresses. The device joins the list here, before a test gives it
        // its address.
        auto d = W.AddDeviceList.Item(catalogueIndex)->Copy();
        W.UserDeviceList.Add(d, d->Key());
        return d;
    }
    std::shared_ptr<CZoneSpec> Zone(const std::string& name) {
        auto z = std::make_shared<CZoneSpec>();
        z->Name = name;
        W.UserZoneList.Add(z, z->Key());
        return z;
    }
};

TEST(WizardChecks, ClassAndZoneQuestions) {
    WizardChecksDesign d;
    auto& w = d.W;
    EXPECT_FALSE(w.AtLeastOneMic() || w.AtLeastOneAmp() || w.AtLeastOneCodecOrPhone());
    EXPECT_FALSE(w.AtLeastOneMicZoneAndOneAmpZone());
    EXPECT_FALSE(w.UnmappedSignalsExist());

    const auto internal = d.Out(2, "Halvin Amp");
    EXPECT_TRUE(w.AtLeastOneAmp());
    // The two questions differ: signal 2 is enough for AtLeastOneAmp, yet OutputIsAmplifier says
    // no to it and yes to signal 10.
    EXPECT_FALSE(w.OutputIsAmplifier(*internal));
    EXPECT_TRUE(w.OutputIsAmplifier(*w.GetOutputCopy(10)));
    EXPECT_FALSE(w.StereoAndMonoAmpsExist());  // mono only

    d.In(3, "Program");  // a line source is neither codec nor phone
    EXPECT_FALSE(w.AtLeastOneCodecOrPhone());
    EXPECT_FALSE(w.AtLeastOneMic());
    d.In(8, "ORB");
    EXPECT_TRUE(w.AtLeastOneCodecOrPhone());
    const auto wireless = d.In(2002, "Wireless");
    EXPECT_TRUE(w.AtLeastOneMic());
    EXPECT_TRUE(w.InputIsMicrophone(*wireless));
    EXPECT_FALSE(w.InputIsMicrophone(*w.GetInputCopy(4)));

    const auto micZone = d.Zone("Zone 1");
    micZone->AddMicrophone(wireless);
    // A microphone zone alone is not enough. The amplifier may sit in another zone, as Zone 2
    // shows next.
    EXPECT_FALSE(w.AtLeastOneMicZoneAndOneAmpZone());
    d.Zone("Zone 2")->AddAmplifier(internal);
    EXPECT_TRUE(w.AtLeastOneMicZoneAndOneAmpZone());
    // A microphone in two zones: the first zone in the design's order.
    d.Zone("Zone 3")->AddMicrophone(wireless);
    EXPECT_EQ(w.FindZoneByInputKey(wireless->Key()), micZone);
    EXPECT_EQ(w.FindZoneByOutputKey(internal->Key())->Name, "Zone 2");
    // An input's key finds nothing among the outputs, and the answer is a null pointer, just as
    // for an unknown key.
    EXPECT_EQ(w.FindZoneByOutputKey(wireless->Key()), nullptr);
    EXPECT_EQ(w.FindZoneByInputKey("nothing"), nullptr);
}

TEST(WizardChecks, StereoAndMonoAmplifiers) {
    WizardChecksDesign d;
    std::shared_ptr<COutputSpec> l, r;
    // 0x4000000A is signal 10 with the stereo bit 0x40000000 set, so one call yields a left and a
    // right output.
    d.W.AddStereoOutput(0x4000000A, "Amplifier", "", l, r);
    d.Out(3, "ALS");  // a mono line output is no amplifier
    EXPECT_FALSE(d.W.StereoAndMonoAmpsExist());
    // Signal 2 counts as the mono amplifier here, although OutputIsAmplifier refuses it in the
    // test above.
    d.Out(2, "Halvin Amp");
    EXPECT_TRUE(d.W.StereoAndMonoAmpsExist());
}

// Records what reaches Map, in order, and maps nothing.
class OrderSpyMapper : public ISignalMapper {
public:
    std::vector<std::string> Devices, Inputs, Outputs, Zones;
    bool Map(InputList& inputs, OutputList& outputs, DeviceList& devices, ZoneList& zones, std::int32_t& ErrorCode,
             std::int32_t& StyleCode) override {
        // The names are copied out before inputs is cleared below; recorded afterwards, Inputs
        // would stay empty.
        for (const auto& x : devices.Items()) Devices.push_back(x->Address());
        for (const auto& x : inputs.Items()) Inputs.push_back(x->Name);
        for (const auto& x : outputs.Items()) Outputs.push_back(x->Name);
        for (const auto& x : zones.Items()) Zones.push_back(x->Name);
        // Both codes are non-zero and differ, so the test can tell them apart and see that they
        // reach the caller even when Map returns false.
        ErrorCode = 7;
        StyleCode = 5;
        inputs.Clear();  // taking signals out must not touch the design's lists
        return false;
    }
};

TEST(WizardChecks, TheMapperGetsTheMappingOrder) {
    WizardChecksDesign d;
    auto& w = d.W;
    // Catalogue 2 is the DQ5746 (4 mics), 1 the DQ5790 (8 mics).
    d.Device(2)->SetAddress("B00");
    d.Device(1)->SetAddress("F01");
    d.Device(1)->SetAddress("F02");
    d.Device(5)->SetAddress("T00");
    d.In(2000, "Mic 10");
    d.In(2000, "Mic 2");
    d.In(2000, "mic 1");
    std::shared_ptr<CInputSpec> l, r;
    w.AddStereoInput(0x40000002, "Program", "", l, r);
    d.In(2001, "Ceiling");
    d.Out(10, "Amp B");
    d.Out(10, "Amp A");
    d.Out(1, "To Telco");
    const auto z1 = d.Zone("One");
    const auto z2 = d.Zone("Two");
    const auto z3 = d.Zone("Three");
    // The zones get unequal loads: Three holds two microphones, Two holds one and One none.
    z2->AddMicrophone(w.UserInputList.Item(1));
    z3->AddMicrophone(w.UserInputList.Item(2));
    z3->AddMicrophone(w.UserInputList.Item(3));

    auto spy = std::make_shared<OrderSpyMapper>();
    w.SetSignalMapper(spy);
    std::int32_t code = 0;
    // Starting from 0, like code above, means the 5 and the 7 checked below can only come from the
    // mapper.
    w.RoutingStyleCode = 0;
    EXPECT_FALSE(w.AutoMapSignals(code));
    EXPECT_EQ(code, 7);
    EXPECT_EQ(w.RoutingStyleCode, 5);
    // The devices were added as B00, F01, F02, T00. The two with eight microphone inputs move
    // ahead of B00 with four, and F01 stays before F02.
    EXPECT_EQ(spy->Devices, (std::vector<std::string>{"F01", "F02", "B00", "T00"}));
    // The line program comes first although it was added after the microphones. The table
    // microphones arrive as 1, 2, 10 despite the lower-case name; plain text order would put "Mic
    // 10" before "Mic 2".
    EXPECT_EQ(spy->Inputs, (std::vector<std::string>{"Program L", "Program R", "Ceiling", "mic 1", "Mic 2", "Mic 10"}));
    EXPECT_EQ(spy->Outputs, (std::vector<std::string>{"Amp A", "Amp B", "To Telco"}));
    // This is the reverse of the order of adding: the zone with two microphones, then one, then
    // none.
    EXPECT_EQ(spy->Zones, (std::vector<std::string>{"Three", "Two", "One"}));
    // Three microphones, two program sides and the ceiling make six. The spy emptied its list and
    // saw it sorted, so the count and the first item show that the design's own list was neither
    // emptied nor reordered.
    EXPECT_EQ(w.UserInputList.Count(), 6);
    EXPECT_EQ(w.UserInputList.Item(1)->Name, "Mic 10");
    EXPECT_EQ(w.UserDeviceList.Item(1)->Address(), "B00");
    (void)z1;
}

TEST(WizardChecks, MappingAndClearingOnCatalogueDevices) {
    WizardChecksDesign d;
    auto& w = d.W;
    d.Device(2);  // DQ5746
    const auto mic = d.In(2000, "Table Mic");
    const auto amp = d.Out(2, "Halvin Amp");
    EXPECT_TRUE(w.UnmappedSignalsExist());
    // Starting at -1 proves that a successful mapping writes 0 itself.
    std::int32_t code = -1;
    ASSERT_TRUE(w.AutoMapSignals(code));
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(w.UnmappedSignalsExist());
    EXPECT_EQ(mic->MappedSignalName, "1");
    EXPECT_EQ(amp->MappedSignalName, "L");
    EXPECT_EQ(w.UserInputList.Count(), 1);

    // A channel name alone is no mapping: only the slot counts.
    w.RemoveAllMappings();
    EXPECT_TRUE(w.UnmappedSignalsExist());
    EXPECT_EQ(mic->MappedSignalName, "");
    EXPECT_EQ(amp->MappedSignalName, "");
    const auto device = w.UserDeviceList.Item(1);
    // All four microphone inputs are free again, so clearing released the device's channels as
    // well as the names held by the signals.
    EXPECT_EQ(device->NumFreeMicInputs(), 4);
    EXPECT_EQ(device->SpkrOutputs().Count(), 1);
    EXPECT_TRUE(device->SpkrOutputs().Item(1)->IsFree());
    mic->MappedSignalName = "1";
    EXPECT_TRUE(w.UnmappedSignalsExist());

    // Signals with no device at all are unmapped.
    w.UserDeviceList.Clear();
    EXPECT_TRUE(w.UnmappedSignalsExist());
}

}  // namespace
}  // namespace mwtest
