// The single-channel commands of inputs, outputs, filter bands, sub-mix and bus labels and the line-AGC
// links: one row per key, with the command and parameter handed to the device base and the device line.

#include <gtest/gtest.h>

#include "CommandTestSupport.h"
#include "platform/runtime/VBError.h"

namespace mwtest {
namespace {

// Drives one attribute write per table row through the command engine and compares three results:
// the returned flag, the command handed to the device base, and the text on the wire. The tests
// build tables of rows and pass them to one shared checker, which creates a single document for
// the chosen model and runs the rows on it in order. Two tests leave the checker aside, because
// they need stored band values or a store holding nulls before they send. A key without a command
// must leave no trace at either level.
struct Row {
    const char* key;
    // The type matters as much as the number: Boolean true and Integer -1 both have to come out as
    // "1" for a flag, while a gain keeps the text of its number.
    vb::Variant value;
    const char* command; // nullptr: the key has no command
    // Exact text expected after the command. It is compared as a string, so "2.5" and "2.50" would
    // differ.
    const char* parameter;
};

class ChannelCommands : public CommandFixture {
protected:
    // Expects exactly one command per accepted row, since whole lists are compared: a second
    // command or a repeated line fails the row. The key is streamed into the messages because the
    // line number of a failure is the same for all rows.
    void Check(Model model, const std::vector<Row>& rows) {
        auto doc = MakeDocument(model);
        for (const auto& row : rows) {
            const Outcome o = Send(*doc, row.key, row.value);
            // A null command marks a key the engine must refuse. All three results are checked, so
            // a key that returns false but still sends something fails too.
            if (!row.command) {
                EXPECT_FALSE(o.Result) << row.key;
                EXPECT_TRUE(o.Sends.empty()) << row.key;
                EXPECT_TRUE(o.Wire.empty()) << row.key;
                // Has to skip the checks below: they build strings from row.command, which is null
                // here, and that would be undefined behaviour.
                continue;
            }
            EXPECT_TRUE(o.Result) << row.key;
            EXPECT_EQ(o.Commands(), (std::vector<Command>{{row.command, row.parameter}})) << row.key;
            // The wire line is address, command and parameter with nothing added between them.
            // Input3Gain with -20 gives the address followed by GAINI3-20, so any separator, such
            // as the comma of a label, must be part of the command itself.
            EXPECT_EQ(o.Wire, (std::vector<std::string>{doc->Address() + row.command + row.parameter}))
                << row.key;
        }
    }
};

// The title between "Input" and the property name moves to the end of the command word: Input3Gain
// becomes GAINI3 and InputAMute becomes MUTEIA. Flags turn into "1" or "0" by truth value, so -1
// gives "1". Label commands end in a comma, and the label's own comma passes through unchanged.
// The last two rows show that an unknown property and a wrong letter case are both refused.
TEST_F(ChannelCommands, InputMixingAndAutomixer) {
    Check(Model::DQ5746e,
          {
              {"Input3Gain", vb::Integer(-20), "GAINI3", "-20"},
              {"Input3Gain", vb::Integer(6), "GAINI3", "6"},
              {"Input3Gain", vb::Variant(2.5), "GAINI3", "2.5"}, // text: no rounding, no range
              {"InputAMute", vb::Variant(true), "MUTEIA", "1"},
              {"InputAMute", vb::Integer(0), "MUTEIA", "0"},
              {"InputAMute", vb::Integer(-1), "MUTEIA", "1"},
              {"Input2Label", vb::Variant("Lectern, left"), "LABELI2,", "Lectern, left"},
              {"Input*Label", vb::Variant("All"), "LABELI*,", "All"},
              {"Input1FiltersEnable", vb::Variant(true), "PEQIX1", "1"},
              {"Input1Fader", vb::Integer(-3), "FADERI1", "-3"},
              {"Input1Mic", vb::Integer(2), "MIC1", "2"},
              {"Input1Noise", vb::Variant(true), "NC1", "1"},
              {"Input1NoiseLevel", vb::Integer(-5), "NCL1", "-5"},
              {"Input1Phantom", vb::Variant(false), "PHANTOM1", "0"},
              {"Input1RefAssign", vb::Integer(2), "REFASGN1", "2"},
              {"Input1AutoMixerGateControl", vb::Integer(1), "AMGATEC1", "1"},
              {"Input1AutoMixerGateRatio", vb::Integer(3), "AMGATER1", "3"},
              {"Input1AutoMixerGateThreshold", vb::Integer(-40), "AMGATET1", "-40"},
              {"Input1AutoMixerAssign", vb::Integer(2), "AMASGN1", "2"},
              {"Input1AutoMixerPriority", vb::Integer(4), "AMPRIOR1", "4"},
              {"Input1AutoMixerAuto", vb::Variant(true), "AMAUTO1", "1"},
              {"InputTORBMode", vb::Variant(true), "ORBMODIT", "1"},
              {"InputAORBMode", vb::Variant(false), "ORBMODIA", "0"},
              // Whatever title the key carries goes out, also one the model lacks.
              {"Input9Gain", vb::Integer(1), "GAINI9", "1"},
              {"InputSGGain", vb::Integer(3), "GAINISG", "3"},
              {"Input3Volume", vb::Integer(1), nullptr, nullptr},
              {"Input3gain", vb::Integer(1), nullptr, nullptr},
          });
}

TEST_F(ChannelCommands, InputGainControlsAndEchoCanceller) {
    // Property names overlap here, so the order of matching counts. InputALAGC ends in AGC as well
    // as in LAGC; taking the shorter name would leave the title "AL" and give AGCAL instead of the
    // expected LAGCA. The same holds for Max, Min and Rate: InputBLAGCMax must become LAGCMAXB.
    // Numbered inputs accept the LAGC form as well, as Input3LAGC shows.
    Check(Model::DQ5746e, {
                              {"Input3AEC", vb::Variant(true), "AEC3", "1"},
                              {"Input3AEC", vb::Variant(false), "AEC3", "0"},
                              {"Input1AECMode", vb::Integer(2), "AECMODE1", "2"},
                              {"Input3AGC", vb::Variant(true), "AGC3", "1"},
                              {"Input1AGCMax", vb::Integer(12), "AGCMAX1", "12"},
                              {"Input1AGCMin", vb::Integer(-6), "AGCMIN1", "-6"},
                              {"Input3AGCRate", vb::Integer(5), "AGCRATE3", "5"},
                              {"InputTAGC", vb::Variant(true), "AGCT", "1"},
                              {"InputTAGCMin", vb::Integer(-10), "AGCMINT", "-10"},
                              {"InputTAGCRate", vb::Integer(2), "AGCRATET", "2"},
                              {"InputALAGC", vb::Variant(false), "LAGCA", "0"},
                              {"InputBLAGCMax", vb::Integer(9), "LAGCMAXB", "9"},
                              {"InputBLAGCMin", vb::Integer(-9), "LAGCMINB", "-9"},
                              {"InputBLAGCRate", vb::Integer(3), "LAGCRATEB", "3"},
                              {"Input3LAGC", vb::Variant(true), "LAGC3", "1"},
                          });
}

// A band key splits into title, band number and field, and the field turns into a letter placed
// before the title: Input2Filter4Gain gives PEQIG2,4, and the output form gives PEQOG2,4, instead.
// The band is rewritten as a number, so Filter02 goes out as 2. A text given for All is passed on
// as it stands, whereas Null makes the engine assemble the six fields from the store. A missing
// band number, a band that is no number or an unknown field yields no command.
TEST_F(ChannelCommands, FilterBands) {
    Check(Model::DQ5790,
          {
              {"InputAFilter2Freq", vb::Integer(1000), "PEQIFA,2,", "1000"},
              {"InputAFilter2Enable", vb::Variant(true), "PEQIEA,2,", "1"},
              {"Input2Filter4Gain", vb::Integer(-6), "PEQIG2,4,", "-6"},
              {"Input2Filter4Bandwidth", vb::Integer(50), "PEQIB2,4,", "50"},
              {"Input2Filter4Slope", vb::Integer(24), "PEQIS2,4,", "24"},
              {"Input2Filter4Type", vb::Integer(7), "PEQIT2,4,", "7"},
              {"InputAFilter2All", vb::Variant("1,250,50,3,0,1"), "PEQIAA,2,", "1,250,50,3,0,1"},
              {"InputAFilter12Type", vb::Integer(4), "PEQITA,12,", "4"},
              {"Input1Filter02Freq", vb::Integer(500), "PEQIF1,2,", "500"},
              {"Input*Filter1Freq", vb::Integer(100), "PEQIF*,1,", "100"},
              // A band the store lacks: an empty field, and the flag of a missing attribute is "0".
              {"InputAFilter9Freq", vb::Null, "PEQIFA,9,", ""},
              {"InputAFilter9All", vb::Null, "PEQIAA,9,", ",,,,,0"},
              {"Output2Filter4Freq", vb::Integer(250), "PEQOF2,4,", "250"},
              {"Output2Filter4Enable", vb::Variant(false), "PEQOE2,4,", "0"},
              {"Output2Filter4Type", vb::Integer(2), "PEQOT2,4,", "2"},
              {"Output2Filter4Bandwidth", vb::Integer(100), "PEQOB2,4,", "100"},
              {"Output2Filter4Gain", vb::Integer(3), "PEQOG2,4,", "3"},
              {"Output2Filter4Slope", vb::Integer(12), "PEQOS2,4,", "12"},
              {"Output2Filter4All", vb::Variant("5,80,0,0,24,1"), "PEQOA2,4,", "5,80,0,0,24,1"},
              {"InputAFilterType", vb::Integer(1), nullptr, nullptr},
              {"InputAFilter2Q", vb::Integer(1), nullptr, nullptr},
              {"InputAFilter2", vb::Integer(1), nullptr, nullptr},
              {"Output2Filter4Q", vb::Integer(1), nullptr, nullptr},
              {"Output2FilterXFreq", vb::Integer(1), nullptr, nullptr},
          });
}

// Complements the missing band of the filter table: here the fields exist, so the assembled text
// shows their order, which is Type, Freq, Bandwidth, Gain, Slope, Enable.
TEST_F(ChannelCommands, AWholeBandIsReadFromTheStore) {
    auto doc = MakeDocument(Model::DQ5790);
    // The values differ from one another except Type 1 and Enable, which is sent as "1", so a swap
    // among the middle fields would show up in the expected text.
    const std::pair<const char*, vb::Variant> band[] = {
        {"Type", vb::Integer(1)},  {"Freq", vb::Integer(1000)}, {"Bandwidth", vb::Integer(100)},
        {"Gain", vb::Integer(-6)}, {"Slope", vb::Integer(0)},   {"Enable", vb::Variant(true)}};
    // Writes the same six values to an input band and an output band with different channel and
    // band numbers, so a mix-up of sides or indexes would find no values.
    for (const auto& [field, value] : band) {
        Store(*doc, std::string("Input2Filter4") + field, value);
        Store(*doc, std::string("Output3Filter5") + field, value);
    }
    // Null asks for the stored band. The Boolean Enable is written as "1" at the end, not as the
    // word True.
    EXPECT_EQ(Send(*doc, "Input2Filter4All", vb::Null).Commands(),
              (std::vector<Command>{{"PEQIA2,4,", "1,1000,100,-6,0,1"}}));
    EXPECT_EQ(Send(*doc, "Output3Filter5All", vb::Variant("")).Commands(),
              (std::vector<Command>{{"PEQOA3,5,", "1,1000,100,-6,0,1"}}));
}

TEST_F(ChannelCommands, TheEchoCancellerOfANullValueIsOff) {
    // The two keys are prepared as nulls in the store, so the channels exist and merely have no
    // value, unlike the absent band in the filter test.
    auto doc = MakeDocument(Model::DQ5790, {}, FixtureStoreWithNulls({"Input3AEC", "Input4AGC"}));
    // This flag has its own conversion: Null counts as off and a command still goes out. Sending
    // it through the common flag conversion would raise the error expected below.
    EXPECT_EQ(Send(*doc, "Input3AEC", vb::Null).Commands(), (std::vector<Command>{{"AEC3", "0"}}));
    // Every other flag needs a truth value.
    EXPECT_THROW(doc->SendAttribute("Input4AGC", vb::Null, false), vb::VBError);
}

// Label words are irregular and cannot be derived from the title alone: outputs 3 and L keep the
// O, as in LABELO3 and LABELOL, but W and P drop it and give LABELW and LABELP. Sub-mix and bus
// labels use their title directly. Refused keys mark the edges of the patterns: bus title AB3,
// link pair BC, a link without the L of LAGC, and a lower-case "output". Output1Delay and
// Output1DelayEnable must also stay apart, as DELAYO1 and DELAYOE1.
TEST_F(ChannelCommands, OutputsSubMixesBusesAndLinks) {
    Check(Model::DQ5746e, {
                              {"Output3Mute", vb::Variant(true), "MUTEO3", "1"},
                              {"Output3Mute", vb::Variant(false), "MUTEO3", "0"},
                              {"Output3Gain", vb::Integer(-3), "GAINO3", "-3"},
                              {"Output1Delay", vb::Integer(10), "DELAYO1", "10"},
                              {"Output1DelayEnable", vb::Variant(true), "DELAYOE1", "1"},
                              {"Output1NOMAttenuation", vb::Variant(true), "AMNOMAT1", "1"},
                              {"Output1FiltersEnable", vb::Variant(false), "PEQOX1", "0"},
                              {"OutputAORBMode", vb::Variant(true), "ORBMODOA", "1"},
                              {"Output*Delay", vb::Integer(5), "DELAYO*", "5"},
                              {"Output3Label", vb::Variant("Hall"), "LABELO3,", "Hall"},
                              {"OutputLLabel", vb::Variant("Extra"), "LABELOL,", "Extra"},
                              {"OutputWLabel", vb::Variant("Zone"), "LABELW,", "Zone"},
                              {"OutputPLabel", vb::Variant("Phone mix"), "LABELP,", "Phone mix"},
                              {"Output*Label", vb::Variant("All"), "LABELO*,", "All"},
                              {"SubMixWM1Label", vb::Variant("Mix"), "LABELWM1,", "Mix"},
                              {"DQBusPB3Label", vb::Variant("Slot"), "LABELPB3,", "Slot"},
                              {"DQBusZB7Label", vb::Variant("Last"), "LABELZB7,", "Last"},
                              {"DQBusRef", vb::Integer(2), "BUSREF", "2"},
                              {"LinkCDLAGC", vb::Variant(true), "LAGCLINKCD", "1"},
                              {"LinkABLAGC", vb::Variant(false), "LAGCLINKAB", "0"},
                              {"DQBusRefEnable", vb::Integer(1), nullptr, nullptr},
                              {"DQBusAB3Label", vb::Variant("x"), nullptr, nullptr},
                              {"LinkABAGC", vb::Variant(true), nullptr, nullptr},
                              {"LinkBCLAGC", vb::Variant(true), nullptr, nullptr},
                              {"Output3Volume", vb::Integer(1), nullptr, nullptr},
                              {"output3Gain", vb::Integer(1), nullptr, nullptr},
                          });
}

} // namespace
} // namespace mwtest
