// Attribute queries: the command text of each key's setting with "?", and what QueryAttribute answers.

#include <gtest/gtest.h>

#include "ReplyFixture.h"
#include "devicefamily/DQQueryWords.h"

namespace mwtest {
namespace {

// One key and the whole line expected for it, so that a new key family needs only a new row.
struct QueryRow {
    std::string Key;
    // the wire line after the address, or empty: the key has no query
    std::string Line;
};

TEST(DQQueryWordsTest, EveryKeyFamily) {
    const QueryRow rows[] = {
        // inputs
        {"Input3Gain", "GAINI3?"},
        {"InputTAGC", "AGCT?"},
        {"InputTAGCMax", "AGCMAXT?"},
        {"Input*Mute", "MUTEI*?"},
        {"Input*Gain", "GAINI*?"},
        {"Input2Filter3Bandwidth", "PEQIB2,3,?"},
        {"Input3Filter4Freq", "PEQIF3,4,?"},
        {"InputAFilter1Enable", "PEQIEA,1,?"},
        {"Input1Filter5Gain", "PEQIG1,5,?"},
        {"Input1Filter5Slope", "PEQIS1,5,?"},
        {"Input1Filter12Type", "PEQIT1,12,?"},
        {"Input2FilterBandwidth", ""},
        {"Input2Filter3Q", ""},
        {"Input3FiltersEnable", "PEQIX3?"},
        {"Input3Label", "LABELI3,?"},
        {"InputSGLabel", "LABELISG,?"},
        {"Input3AutoMixerGateLevel", "GATE3?"},
        {"Input3AutoMixerPriority", "AMPRIOR3?"},
        {"InputAORBMode", "ORBMODIA?"},
        {"InputALAGCRate", "LAGCRATEA?"},
        {"Input3Noise", "NC3?"},
        {"Input3NoiseLevel", "NCL3?"},
        {"Input3RefAssign", "REFASGN3?"},
        {"Input3Volume", ""},
        {"input3Gain", ""},
        // outputs
        {"Output4Filter1Type", "PEQOT4,1,?"},
        {"Output4Filter1Enable", "PEQOE4,1,?"},
        {"Output4FiltersEnable", "PEQOX4?"},
        {"OutputWLabel", "LABELW,?"},
        {"OutputPLabel", "LABELP,?"},
        {"Output3Label", "LABELO3,?"},
        {"Output2NOMAttenuation", "AMNOMAT2?"},
        {"OutputANOMAttenuation", "AMNOMATA?"},
        {"Output2DelayEnable", "DELAYOE2?"},
        {"Output2Delay", "DELAYO2?"},
        {"Output2ORBMode", "ORBMODO2?"},
        {"Output2Phantom", ""},
        // bus, sub-mix, matrix, link
        {"DQBusPB3Label", "LABELPB3,?"},
        {"DQBusRef", "BUSREF?"},
        {"DQBusRefEnable", ""},
        {"SubMixWM1Label", "LABELWM1,?"},
        {"MatrixWB3WM1Gain", "MGAINWB3,WM1,?"},
        {"Matrix3WMute", "MMUTE3,W,?"},
        {"Matrix*1Mute", "MMUTE*,1,?"},
        {"Matrix1*Gate", "MGATE1,*,?"},
        {"Matrix3WLevel", ""},
        {"LinkCDLAGC", "LAGCLINKCD?"},
        {"LinkABLAGC", "LAGCLINKAB?"},
        {"LinkEFLAGC", ""},
        // device-wide
        {"AutoMixer2NOM", "AMNOM2?"},
        {"AutoMixer1Chairman", "AMCHAIR1?"},
        {"AutoMixer2BusEnable", ""},
        {"LogicGroup3Value12Command", "LIN3,12,?"},
        {"LogicGroup3Value12", ""},
        {"LogicGroup2Label", "LABELG2,?"},
        {"LogicGroup2Select", "LIG2,?"},
        {"LogicInputState7", "LI*?"},
        {"LogicInputState", "LI*?"},
        {"LogicOutputState3", "LO*?"},
        {"LogicInput5Activated", "LIA5,?"},
        {"LogicInput5Label", "LABELLI5,?"},
        {"LogicOutput2Deactivated", "LOD2,?"},
        {"LogicOutput2Held", ""},
        {"ScreenSaver2Text1", "SSTEXT2,1,?"},
        {"LogicInputPolarity", "LIP0,?"},
        {"LogicOutputPolarity", "LOP?"},
        {"SignalGeneratorGain", "SGGAIN,?"},
        {"SignalGeneratorLabel", "LABELSG,?"},
        {"DeviceLabel", "LABELD,?"},
        {"DSPLoad", "DSPLOAD?"},
        {"Version", "SWVER?"},
        {"Reference1Gain", "REFGAINR1?"},
        {"Reference2Label", "LABELR2,?"},
        {"Preset20Label", "LABELP20,?"},
        {"Preset5Contents", ""},
        {"Macro5Label", "LABELM5,?"},
        {"DialNumber", "DIAL?"},
        {"HeadsetInterface", "HSIF?"},
        {"DialToneGain", ""},
        {"BaudSetting", ""},
        {"SignalGeneratorVisible", ""},
    };
    for (const QueryRow& row : rows) {
        // A fresh query for each row; otherwise a flag or text left by the previous key could pass
        // for this one's result.
        DQQuery query;
        const bool known = DQBuildQuery(row.Key, query);
        // The return value must agree with the table: false exactly where Line is empty, as for
        // "Input3Volume" or "input3Gain", since case counts.
        EXPECT_EQ(known, !row.Line.empty()) << row.Key;
        if (known) {
            // Command and Parameter are compared joined, so this table does not notice where the
            // line is cut; the next test checks that.
            EXPECT_EQ(query.Command + query.Parameter, row.Line) << row.Key;
        }
        // Holds for the unknown keys too: none of the rows asks for a macro's contents, the one
        // case that sets the flag.
        EXPECT_FALSE(query.ListsMacro) << row.Key;
    }
}

// Where the line is cut depends on the key. A filter frequency keeps its commas in Command
// ("PEQIF3,4," and "?"), while the input polarity has its comma in Parameter ("LIP0" and ",?").
// The joined line would look the same either way, so the two parts are checked apart.
TEST(DQQueryWordsTest, QueryParameters) {
    DQQuery query;
    ASSERT_TRUE(DQBuildQuery("Input3Filter4Freq", query));
    EXPECT_EQ(query.Command, "PEQIF3,4,");
    EXPECT_EQ(query.Parameter, "?");
    ASSERT_TRUE(DQBuildQuery("LogicInputPolarity", query));
    EXPECT_EQ(query.Command, "LIP0");
    EXPECT_EQ(query.Parameter, ",?");
    ASSERT_TRUE(DQBuildQuery("SignalGeneratorMute", query));
    EXPECT_EQ(query.Command, "SGMUTE,");
    EXPECT_EQ(query.Parameter, "?");
    // Known, yet not a query with "?": the result asks for a listing and carries the macro's
    // number, 5, which QueryAttribute needs to list it.
    ASSERT_TRUE(DQBuildQuery("Macro5Contents", query));
    EXPECT_TRUE(query.ListsMacro);
    EXPECT_EQ(query.Macro, 5);
}

using Queries = ReplyFixture;

TEST_F(Queries, AQueryGoesOutWithTheStandardFlags) {
    Watch(Model::DQ5790);
    EXPECT_TRUE(doc->QueryAttribute("Input3Gain", false));
    // The send is checked at two levels: sends holds the command as the document passed it on,
    // with its flags, and TakeWire the finished line, which has the address "F03" in front.
    ASSERT_EQ(doc->sends.size(), 1u);
    EXPECT_EQ(doc->sends[0].Command, "GAINI3");
    EXPECT_EQ(doc->sends[0].Parameter, "?");
    EXPECT_FALSE(doc->sends[0].KeepQueued);
    EXPECT_TRUE(doc->sends[0].WaitForAck);
    EXPECT_EQ(TakeWire(), (Lines{"F03GAINI3?"}));
    // unknown: nothing sent
    doc->sends.clear();
    // A key without a query answers False while online, so a caller can tell that no reply will
    // come.
    EXPECT_FALSE(doc->QueryAttribute("Input3Volume", false));
    EXPECT_TRUE(doc->sends.empty());
}

TEST_F(Queries, AMacrosContentsAreListedNotQueried) {
    Watch(Model::DQ5790);
    Store(*doc, "Macro5Contents", std::string("MUTEO11"));
    // Takes the route of a listing: the stored text is emptied at once, before any answer, and
    // "MACROL5" goes out with an empty parameter.
    EXPECT_TRUE(doc->QueryAttribute("Macro5Contents", false));
    EXPECT_EQ(Typed("Macro5Contents"), "String:");
    ASSERT_EQ(doc->sends.size(), 1u);
    EXPECT_EQ(doc->sends[0].Command, "MACROL5");
    EXPECT_EQ(doc->sends[0].Parameter, "");
    EXPECT_FALSE(doc->sends[0].KeepQueued);
    EXPECT_TRUE(doc->sends[0].WaitForAck);
    EXPECT_EQ(TakeWire(), (Lines{"F03MACROL5"}));
    // A preset's contents have no such route: the key counts as unknown and gives False, although
    // ListPreset exists.
    EXPECT_FALSE(doc->QueryAttribute("Preset5Contents", false));
}

TEST_F(Queries, OfflineOrWhileDeviceValuesAreStoredEveryKeyGivesTrueAndSendsNothing) {
    Watch(Model::DQ5790);
    doc->SetOnline(false);
    // Drops whatever going offline may have sent, so that the checks below see the queries alone.
    TakeWire();
    doc->sends.clear();
    // Two of these keys have no query and would give False online. True for them shows that the
    // offline check comes before the key is looked up.
    for (const char* key : {"Input3Gain", "Input3Volume", "Macro5Contents", "Nonsense"})
        EXPECT_TRUE(doc->QueryAttribute(key, false)) << key;
    EXPECT_TRUE(doc->sends.empty());
    EXPECT_EQ(TakeWire(), Lines{});

    // While the store records a device value, a query from its change handling must not reach the device.
    doc->SetOnline(true);
    TakeWire();
    doc->sends.clear();
    // Starts as false, so the test also fails when the handler never runs.
    bool answered = false;
    // The handler runs inside Store, while the device value is being recorded, which is the moment
    // under test. Other keys may change as well, hence the filter by name. "Nonsense" gives True
    // here too, so the block is checked ahead of the key.
    auto connection = doc->DataChanged.Connect([&](const std::string& name, const vb::Variant&, const auto&) {
        if (name != "Input3Gain") return;
        EXPECT_TRUE(doc->BlockDeviceUpdate());
        answered = doc->QueryAttribute("Input3Gain", false) && doc->QueryAttribute("Nonsense", false);
    });
    Store(*doc, "Input3Gain", vb::Integer(-5));
    // The handler refers to locals of this test, so it must be gone before they are.
    doc->DataChanged.Disconnect(connection);
    EXPECT_TRUE(answered);
    EXPECT_TRUE(doc->sends.empty());
    EXPECT_EQ(TakeWire(), Lines{});
}

TEST_F(Queries, TwoDSPLoadQueriesWhileACommandWaitsLeaveOneInTheQueue) {
    Watch(Model::DQ5790);
    // This query goes out at once and then waits for its acknowledgement, which forces the two
    // that follow into the queue.
    EXPECT_TRUE(doc->QueryAttribute("Input1Gain", false));
    EXPECT_TRUE(doc->WaitingForAck());
    EXPECT_TRUE(doc->QueryAttribute("DSPLoad", false));
    EXPECT_TRUE(doc->QueryAttribute("DSPLoad", false));
    // The second DSPLoad query adds nothing to the one already waiting: two calls, both True,
    // leave a count of 1. The wire still shows just the gain query.
    EXPECT_EQ(doc->CommandQueue().Count(), 1);
    EXPECT_EQ(TakeWire(), (Lines{"F03GAINI1?"}));
    // the reply acknowledges the first query, and the queued one follows
    Reply("GAINI1-3");
    // One reply does two jobs: it stores the gain of -3 and frees the queue. A single "DSPLOAD?"
    // follows.
    EXPECT_EQ(TakeWire(), (Lines{"F03DSPLOAD?"}));
    EXPECT_EQ(Typed("Input1Gain"), "Integer:-3");
}

} // namespace
} // namespace mwtest
