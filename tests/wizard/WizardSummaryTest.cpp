// The design summary: the worked example byte for byte, a zone design with each routing style, and the
// edge cases of the equipment list and the device connections.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/wizard/WorkedSummary.h"
#include "wizard/CDeviceSpec.h"
#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/CProjectWizard.h"
#include "wizard/CZoneSpec.h"

namespace mwtest {
namespace {

// Builds small designs by hand and compares the text that BuildSummary leaves in SummaryText.
// SummaryDesign holds a wizard with loaded catalogues; Device, In and Out add to its user lists
// and return the object, so that a test can wire signals to device channels or put them in zones.
// All wiring has to be done before BuildSummary, which reports the state it finds. Its return
// value tells a full summary from a refusal, but the text is written in both cases.
class SummaryDesign {
public:
    CProjectWizard W;
    SummaryDesign() {
        W.InitAddInputList();
        W.InitAddOutputList();
        W.InitAddDeviceList();
    }
    // position counts from 1 in the device catalogue. The user list gets a copy, so wiring a test
    // device leaves the catalogue entry alone.
    std::shared_ptr<CDeviceSpec> Device(int position, const std::string& address) {
        auto d = W.AddDeviceList.Item(position)->Copy();
        // Set explicitly because the equipment list prints it beside the model name.
        d->Description = W.AddDeviceList.Item(position)->Description;
        // The digits come back in the summary as the device ID: "B01" is printed as 1 and "A08" as
        // 8.
        d->SetAddress(address);
        W.UserDeviceList.Add(d, d->Key());
        return d;
    }
    // Takes mono types only. The empty suffix keeps the name exactly as given, so expected texts
    // can quote it.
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
};

TEST(WizardSummary, TheWorkedExample) {
    SummaryDesign d;
    const auto device = d.Device(1, "F00");
    const auto mic = d.In(2000, "Mic");
    const auto amp = d.Out(10, "Amp");
    // The second argument is the channel label under which the summary lists the signal.
    device->AddInput(mic, "1");
    device->AddOutput(amp, "A");
    ASSERT_TRUE(d.W.BuildSummary());
    EXPECT_EQ(d.W.SummaryText, kWorkedSummary);
}

TEST(WizardSummary, AZoneDesignWithEachRoutingStyle) {
    // Style 7 is none of the known codes and must give the text of style 0.
    const struct {
        std::int32_t style;
        const char* text;
    } styles[] = {{0, "Only mono or stereo amplifers, mix all inputs"},
                  {1, "Route mono inputs to mono amplifiers, and stereo inputs to stereo amplifiers"},
                  {2, "Mix mono and stereo inputs to all amplifiers"},
                  {7, "Only mono or stereo amplifers, mix all inputs"}};
    for (const auto& s : styles) {
        SCOPED_TRACE(s.style);
        SummaryDesign d;
        // Switches on the zone design; with it come the routing style, the zone lists and the zone
        // names behind the signals.
        d.W.SetMappingType(1);
        const auto b = d.Device(2, "B01");
        const auto q = d.Device(4, "Q00");
        const auto mic = d.In(2000, "Table 1");
        const auto program = d.In(2, "Program");
        const auto amp = d.Out(10, "Amplifier 1");
        const auto internal = d.Out(2, "Halvin Amp");
        const auto zone = d.W.AddZone("Front");
        // Only this microphone and this amplifier join the zone, so only they are printed with
        // "(Front)"; the program and the internal amplifier stay bare.
        zone->AddMicrophone(mic);
        zone->AddAmplifier(amp);
        zone->Devices().Add(b);
        zone->Devices().Add(b);  // listed twice: two lines
        b->AddInput(mic, "1");
        b->AddInput(program, "A");
        b->AddOutput(amp, "1");
        b->AddOutput(internal, "L");
        d.W.RoutingStyleCode = s.style;  // after the signals, whose addition clears it
        ASSERT_TRUE(d.W.BuildSummary());
        EXPECT_EQ(d.W.SummaryText,
                  std::string(kSummaryHeader) +
                      "1\tDQ5712\t\tA single input echo canceller.\r\n"
                      "1\tDQ5746\t\tA 4 input echo canceller with telephone hybrid.\r\n"
                      "\r\n\r\nInput routing style (program audio and codecs):\r\n" +
                      s.text +
                      "\r\n\r\nDevice connections:\r\n\r\n"
                      "DQ5746  (device ID: 1)\r\n"
                      "  Zones:\r\n    Front\r\n    Front\r\n"
                      "  Inputs:\r\n    1: Table 1 (Front)\r\n    A: Program\r\n"
                      "  Outputs:\r\n    1: Amplifier 1 (Front)\r\n    L: Halvin Amp\r\n\r\n"
                      "DQ5712  (device ID: 0)\r\n"
                      "  Zones:\r\n    <none>\r\n"
                      "  Inputs:\r\n"
                      "  Outputs:\r\n\r\n");
        (void)q;
    }
}

// The two refusals come first, each with one half of a design missing, then a design that is
// complete but unusual.
TEST(WizardSummary, EdgeCases) {
    {
        SummaryDesign d;
        // A device alone is not enough: without a signal the summary is refused.
        d.Device(1, "F00");
        EXPECT_FALSE(d.W.BuildSummary());
        EXPECT_EQ(d.W.SummaryText,
                  "No inputs or outputs specified - must specify at least one input or output.\r\n\r\n");
    }
    {
        SummaryDesign d;
        d.In(2000, "Mic");
        // Old text must be replaced by the refusal, not kept or added to.
        d.W.SummaryText = "old";
        EXPECT_FALSE(d.W.BuildSummary());
        EXPECT_EQ(d.W.SummaryText, "No devices specified - must select at least one device.\r\n\r\n");
    }
    {
        // Outputs only; models counted in the fixed order whatever the list order; a DQ5746e on its own line;
        // a name that is no model stays out of the list but its device is described.
        SummaryDesign d;
        const auto amp = d.Out(10, "Amp");
        // The list order is DQ5790, DQ5746, DQ5705, DQ5746. The equipment list must still start
        // with DQ5705 and count the two DQ5746 on one line.
        d.Device(1, "F00");
        d.Device(2, "B00");
        d.Device(5, "T00");
        d.Device(2, "B01");
        // Made by hand with just a name, a description and an address, as is the DQ310 below.
        auto e = std::make_shared<CDeviceSpec>();
        e->Name = "DQ5746e";
        e->Description = "Expansion";
        e->SetAddress("H02");
        d.W.UserDeviceList.Add(e, e->Key());
        auto other = std::make_shared<CDeviceSpec>();
        other->Name = "DQ310";
        other->SetAddress("A08");
        d.W.UserDeviceList.Add(other, other->Key());
        // An amplifier in a zone, but no zone design: no suffix, no zone part.
        d.W.AddZone("Front")->AddAmplifier(amp);
        // Position 1 is the DQ5790, the first device added.
        d.W.UserDeviceList.Item(1)->AddOutput(amp, "A");
        ASSERT_TRUE(d.W.BuildSummary());
        const auto& t = d.W.SummaryText;
        // The searched text runs from the rule under the header to the next heading, so an extra
        // line, such as one for the DQ310, would break the match.
        EXPECT_NE(t.find("---\t-------\t\t-----------\r\n1\tDQ5705\t\tA telephone hybrid.\r\n"
                         "2\tDQ5746\t\tA 4 input echo canceller with telephone hybrid.\r\n1\tDQ5746e\t\tExpansion\r\n"
                         "1\tDQ5790\t\tAn 8 input echo canceller.\r\n\r\n\r\nDevice connections:"),
                  std::string::npos)
            << t;
        EXPECT_EQ(t.find("Zones:"), std::string::npos);
        EXPECT_EQ(t.find("routing"), std::string::npos);
        EXPECT_NE(t.find("    A: Amp\r\n"), std::string::npos);
        EXPECT_EQ(t.find("(Front)"), std::string::npos);
        // The DQ5705 has telephone channels; the DQ310 spec here has none at all.
        EXPECT_NE(t.find("DQ5705  (device ID: 0)\r\n  Inputs:\r\n  Outputs:\r\n\r\n"), std::string::npos);
        // Without channels the headings for inputs and outputs are left out as well, so the blank
        // line follows the device line directly.
        EXPECT_NE(t.find("DQ310  (device ID: 8)\r\n\r\n"), std::string::npos);
    }
}

}  // namespace
}  // namespace mwtest
