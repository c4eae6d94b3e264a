// Replies of input processing, the telephone input, reference gains, the bus reference and the automixers.

#include <gtest/gtest.h>

#include "ReplyFixture.h"

namespace mwtest {
namespace {

using InputAutomixerReplies = ReplyFixture;

TEST_F(InputAutomixerReplies, SingleChannelWords) {
    Watch(Model::DQ5790);
    ExpectReplies({
        {"AEC31", {"Input3AEC=Boolean:True"}},
        // the one-character modes are text in the single form
        {"AECMODE32", {"Input3AECMode=String:2"}},
        {"AGC20", {"Input2AGC=Boolean:False"}},
        {"AGCMAX2-3", {"Input2AGCMax=Integer:-3"}},
        {"AGCMIN2-30", {"Input2AGCMin=Integer:-30"}},
        {"AGCRATE27", {"Input2AGCRate=Integer:7"}},
        {"AMGATER41", {"Input4AutoMixerGateRatio=Integer:1"}},
        {"AMGATEC42", {"Input4AutoMixerGateControl=Integer:2"}},
        {"AMGATET4-40", {"Input4AutoMixerGateThreshold=Integer:-40"}},
        {"AMASGN512", {"Input5AutoMixerAssign=String:12"}},
        {"AMPRIOR53", {"Input5AutoMixerPriority=String:3"}},
        {"AMAUTO51", {"Input5AutoMixerAuto=Boolean:True"}},
        // a flag is "0" or "1": anything else was spoilt on the way and reads as nothing
        {"AMAUTO511", {}},
        {"AMAUTO5x", {}},
        {"NC7", {}},
        {"NCL7-1x", {}},
        {"NCL7", {}},
        {"AMPRIOR5M126", {}},
        {"AECMODE5", {}},
        {"CGATE61", {"Input6AutoMixerCameraGateLevel=Boolean:True"}},
        {"GATE61", {"Input6AutoMixerGateLevel=Boolean:True"}},
        {"MIC73", {"Input7Mic=String:3"}},
        {"NC71", {"Input7Noise=Boolean:True"}},
        {"NCL7-12", {"Input7NoiseLevel=Integer:-12"}},
        {"PHANTOM81", {"Input8Phantom=Boolean:True"}},
        {"REFASGN82", {"Input8RefAssign=Integer:2"}},
        {"ORBMODIA1", {"InputAORBMode=Boolean:True"}},
        // the value text is "11", no flag
        {"ORBMODIA11", {}},
        {"ORBMODOB1", {"OutputBORBMode=Boolean:True"}},
        {"AMNOMAT21", {"Output2NOMAttenuation=Boolean:True"}},
        {"REFGAINR1-6", {"Reference1Gain=Integer:-6"}},
        {"REFGAINR*3", {}},
    });
}

TEST_F(InputAutomixerReplies, AWordEndsAtTheFirstDigitSignStarOrComma) {
    Watch(Model::DQ5746e);
    ExpectReplies({
        // the telephone words
        {"AGCT1", {"InputTAGC=Boolean:True"}},
        {"AGCMAXT12", {"InputTAGCMax=Integer:12"}},
        {"AGCMINT-20", {"InputTAGCMin=Integer:-20"}},
        {"AGCRATET3", {"InputTAGCRate=Integer:3"}},
        {"NCT1", {"InputTNoise=Boolean:True"}},
        {"NCLT-9", {"InputTNoiseLevel=Integer:-9"}},
        // a letter becomes part of the word, and nothing handles "MICA" or "AECA"
        {"MICA1", {}},
        {"AECA1", {}},
        // "AEC" with the channel "-", which is no number
        {"AEC-1", {}},
        {"AGC*", {}},
        {"AMCHAIRx1", {}},
    });
}

TEST_F(InputAutomixerReplies, NOMAttenuationOfALineOutputIsRecognisedByItsWord) {
    Watch(Model::DQ5790);
    ExpectReplies({
        {"AMNOMATA1", {"OutputANOMAttenuation=Boolean:True"}},
        {"AMNOMATD0", {"OutputDNOMAttenuation=Boolean:False"}},
    });
}

TEST_F(InputAutomixerReplies, AllChannelSetsByModel) {
    Watch(Model::DQ5790);
    ExpectReplies({
        {"AEC*10110110",
         {"Input1AEC=Boolean:True", "Input2AEC=Boolean:False", "Input3AEC=Boolean:True",
          "Input4AEC=Boolean:True", "Input5AEC=Boolean:False", "Input6AEC=Boolean:True",
          "Input7AEC=Boolean:True", "Input8AEC=Boolean:False"}},
        {"AECMODE*" + Coded({1, 2}), {"Input1AECMode=Integer:1", "Input2AECMode=Integer:2"}},
        {"MIC*30", {"Input1Mic=String:3", "Input2Mic=String:0"}},
        {"REFASGN*12", {"Input1RefAssign=Integer:1", "Input2RefAssign=Integer:2"}},
    });
    // "ORBMODO*" covers outputs 1 to 8 and A to D here
    Reply("ORBMODO*101010101010");
    EXPECT_EQ(TakeStored().size(), 12u);

    Watch(Model::DQ5746);
    Reply("AEC*10110110");
    EXPECT_EQ(TakeStored(), (Lines{"Input1AEC=Boolean:True", "Input2AEC=Boolean:False",
                                   "Input3AEC=Boolean:True", "Input4AEC=Boolean:True"}));
}

TEST_F(InputAutomixerReplies, TheTelephoneAndTheExtraOutputInLineAndOutputSets) {
    Watch(Model::DQ5746e);
    // the telephone input takes no character of a line-input list
    Reply("ORBMODI*1011");
    EXPECT_EQ(TakeStored(), (Lines{"InputAORBMode=Boolean:True", "InputBORBMode=Boolean:False",
                                   "InputCORBMode=Boolean:True", "InputDORBMode=Boolean:True"}));
    // "AMNOMAT*" covers every output, "T" and "L" after "D"
    Reply("AMNOMAT*0000000011");
    Lines stored = TakeStored();
    ASSERT_EQ(stored.size(), 10u);
    EXPECT_EQ(stored[8], "OutputTNOMAttenuation=Boolean:True");
    EXPECT_EQ(stored[9], "OutputLNOMAttenuation=Boolean:True");
    // "ORBMODO*" passes over "T" and "L"
    Reply("ORBMODO*1111111111");
    stored = TakeStored();
    ASSERT_EQ(stored.size(), 8u);
    EXPECT_EQ(stored.back(), "OutputDORBMode=Boolean:True");
}

TEST_F(InputAutomixerReplies, ShortListsKeepTheChannelsPastTheirEnd) {
    Watch(Model::DQ5790);
    Store(*doc, "Input2AutoMixerGateLevel", true);
    Store(*doc, "AutoMixer2Chairman", true);
    doc->stored.clear();
    ExpectReplies({
        {"GATE*1", {"Input1AutoMixerGateLevel=Boolean:True"}},
        {"AMCHAIR*1", {"AutoMixer1Chairman=Boolean:True"}},
        {"MIC*3", {"Input1Mic=String:3"}},
        {"REFASGN*1", {"Input1RefAssign=Integer:1"}},
        {"AGCMAX*" + Coded({-5}), {"Input1AGCMax=Integer:-5"}},
    });
    EXPECT_EQ(Typed("Input2AutoMixerGateLevel"), "Boolean:True");
    EXPECT_EQ(Typed("AutoMixer2Chairman"), "Boolean:True");
}

TEST_F(InputAutomixerReplies, AModelWithoutMicrophoneInputsStoresNoMicrophoneList) {
    Watch(Model::DQ5705);
    ExpectReplies({{"AEC*10110110", {}}, {"GATE*1111", {}}});
}

TEST_F(InputAutomixerReplies, AutomixerWords) {
    Watch(Model::DQ5790);
    ExpectReplies({
        {"AMCHAIR11", {"AutoMixer1Chairman=Boolean:True"}},
        {"AMCHAIR*10", {"AutoMixer1Chairman=Boolean:True", "AutoMixer2Chairman=Boolean:False"}},
        {"AMCHNUM23", {"AutoMixer2ChairmanMic=Integer:3"}},
        {"AMCHNUM*35", {"AutoMixer1ChairmanMic=Integer:3", "AutoMixer2ChairmanMic=Integer:5"}},
        {"AMLMM12", {"AutoMixer1LastMicMode=Integer:2"}},
        {"AMLMN*47", {"AutoMixer1LastMicNumber=Integer:4", "AutoMixer2LastMicNumber=Integer:7"}},
        {"AMNOM24", {"AutoMixer2NOM=Integer:4"}},
        {"AMOFFAT1-20", {"AutoMixer1OffAtten=String:-20"}},
        {"AMOFFAT*" + Coded({-20, -30}),
         {"AutoMixer1OffAtten=Integer:-20", "AutoMixer2OffAtten=Integer:-30"}},
        {"AMGNOM23", {"AutoMixer2BusNOM=Integer:3"}},
        {"AMBUSID1W", {"AutoMixer1Bus=String:W"}},
        {"AMREFE21", {"AutoMixer2ReferenceEnable=Boolean:True"}},
        {"AMREFB2-3", {"AutoMixer2ReferenceBias=String:-3"}},
        // words without an automixer list: "*" is no number
        {"AMGNOM*12", {}},
        {"AMBUSID*W", {}},
        {"AMREFE*1", {}},
        // an automixer the device does not have
        {"AMCHAIR31", {}},
    });
}

TEST_F(InputAutomixerReplies, DeviceWideAutomixerAndBusWords) {
    Watch(Model::DQ5790);
    ExpectReplies({
        {"AMHOLD250", {"AutoMixerHold=String:250"}},
        {"AMDECAY3", {"AutoMixerDecay=String:3"}},
        {"CGATET-30", {"AutoMixerCameraGateThreshold=Integer:-30"}},
        {"BUSREF2", {"DQBusRef=Integer:2"}},
        {"BUSREF", {}},
    });
}

} // namespace
} // namespace mwtest
