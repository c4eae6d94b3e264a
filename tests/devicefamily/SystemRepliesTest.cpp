// Replies of device-wide settings, states, the firmware version and the telephone.

#include <gtest/gtest.h>

#include "ReplyFixture.h"

namespace mwtest {
namespace {

using SystemReplies = ReplyFixture;

// Each row pairs a reply with the typed values it should store; an empty list means the line
// leaves the store alone. Flag words differ on digits other than 0 and 1: ACKMOD2 reads as True,
// AA2 as False. FPLOCK1,1234 stores just the flag before the comma.
TEST_F(SystemReplies, WordsThatStoreOneValue) {
    Watch(Model::DQ5790);
    ExpectReplies({
        {"ACKMOD1", {"ACKMode=Boolean:True"}},
        {"ACKMOD0", {"ACKMode=Boolean:False"}},
        // a value cut off or spoilt on the way reads as nothing
        {"ACKMOD", {}},
        {"ACKMOD1x", {}},
        {"ACKMOD2", {"ACKMode=Boolean:True"}},
        {"BLINFO1100", {"LevelSelect=String:1100"}},
        {"COUNTRY44", {"Country=Integer:44"}},
        {"DSPAUTO1", {"DSPLoadEnable=Boolean:True"}},
        {"ERROR1", {"ErrorReporting=Boolean:True"}},
        {"FPLOCK1,1234", {"FrontLock=Boolean:True"}},
        {"FPLOCK", {}},
        {"GMUTEO1", {"GlobalMute=Boolean:True"}},
        {"GMUTEO11", {}},
        {"LCDC12", {"LCDContrast=Integer:12"}},
        {"LCDC", {}},
        {"LCDC1O", {}},
        {"MINI1", {"ModemEnable=Boolean:True"}},
        {"NVLOCK1", {"NVLock=Boolean:True"}},
        {"SGGAIN-20", {"SignalGeneratorGain=String:-20"}},
        {"SGMUTE1", {"SignalGeneratorMute=Boolean:True"}},
        {"SGTYPE2", {"SignalGeneratorType=String:2"}},
        {"SSDELAY300", {"ScreenSaverDelay=Long:300"}},
        {"SSSTART100000", {"ScreenSaverStart=Long:100000"}},
        {"SSEN1", {"ScreenSaverEnable=Boolean:True"}},
        {"BAUD9600", {"BaudSetting=String:9600"}},
        {"FLOW2", {"FlowSetting=Integer:2"}},
        {"AA1", {"AutoAnswer=Boolean:True"}},
        {"AA2", {"AutoAnswer=Boolean:False"}},
        {"AA", {}},
        {"AHCP1", {"AutoHangupCP=Boolean:True"}},
        {"AHLD0", {"AutoHangupLD=Boolean:False"}},
        {"FAN1", {"Fan=Boolean:True"}},
        {"LECMODE2", {"LineEchoCancelMode=Integer:2"}},
        {"LEC1", {"LineEchoCancel=Boolean:True"}},
        {"PHONE1", {"Phone=Boolean:True"}},
        {"TONEE1", {"EntryTones=Boolean:True"}},
        {"TONER0", {"RingTones=Boolean:False"}},
        {"RING1", {"RingMessages=Boolean:True"}},
        {"GAINDIT5", {"DTMFGain=Integer:5"}},
        {"GAINDT-12", {"DialToneGain=Integer:-12"}},
        {"GAINSIT-3", {"UserToneGainFrom=Integer:-3"}},
        {"GAINSOT4", {"UserToneGainTo=Integer:4"}},
        {"HSIF1", {"HeadsetInterface=Integer:1"}},
        {"SSTEXT0,1,Conference Room", {"ScreenSaver0Text1=String:Conference Room"}},
        // a bad decimal stores nothing
        {"COUNTRYx", {}},
        {"SSDELAY3e2", {}},
        {"HSIF", {}},
    });
}

// The number stays a String, since the star and comma of *70,5551234 would not survive as a
// number. The bare word stores an empty text here, whereas a bare ACKMOD or HSIF stores nothing.
TEST_F(SystemReplies, ADialNumberIsEverythingAfterTheWord) {
    Watch(Model::DQ5790);
    ExpectReplies({
        {"DIAL5551234", {"DialNumber=String:5551234"}},
        {"DIAL12", {"DialNumber=String:12"}},
        {"DIAL*70,5551234", {"DialNumber=String:*70,5551234"}},
        {"DIAL", {"DialNumber=String:"}},
    });
}

// A reset shows only on a value that was away from neutral, so each row changes the value first,
// then sends the switch and compares. BLAUTO0 resets a level just as BLAUTO1 does.
TEST_F(SystemReplies, ReportingSwitchesResetTheValuesTheyKeepUpToDate) {
    Watch(Model::DQ5790);
    struct Row {
        std::string Line;
        std::string Key;
        std::string Stored;
        std::string Reset; // a value the switch resets
        // False in the GATEEN0 row, which checks that the gate switch leaves a level alone.
        bool ResetsIt;
    };
    const Row rows[] = {
        {"BLAUTO1", "Levels", "Boolean:True", "Input3Level", true},
        {"BLAUTO0", "Levels", "Boolean:False", "Reference2Level", true},
        {"GATEEN1", "Gates", "Boolean:True", "Input3AutoMixerGateLevel", true},
        {"GATEEN0", "Gates", "Boolean:False", "Input3Level", false},
        {"CGATEEN1", "CameraGates", "Boolean:True", "Input3AutoMixerCameraGateLevel", true},
    };
    for (const Row& row : rows) {
        const vb::Variant neutral = doc->GetValue(row.Reset);
        // A Boolean value is set to True and anything else to -40; either must differ from
        // neutral, or the comparison below would prove nothing.
        Store(*doc, row.Reset, neutral.IsBoolean() ? vb::Variant(true) : vb::Variant(vb::Integer(-40)));
        const vb::Variant before = doc->GetValue(row.Reset);
        Reply(row.Line);
        EXPECT_EQ(Typed(row.Key), row.Stored) << row.Line;
        EXPECT_EQ(TypedText(doc->GetValue(row.Reset)), TypedText(row.ResetsIt ? neutral : before))
            << row.Line;
        // Taking in a reply must not make the document send a command of its own.
        EXPECT_EQ(TakeWire(), Lines{}) << row.Line;
    }
}

// The load is stored as an Integer and goes up the tree as two notifications, first the load and
// then its device as model and number: DQ5790:03 for the document at F03.
TEST_F(SystemReplies, DSPLoadIsStoredAndNotifiedThroughTheTree) {
    Watch(Model::DQ5790, "F03");
    Reply("DSPLOAD75");
    EXPECT_EQ(TakeStored(), (Lines{"DSPLoad=Integer:75"}));
    EXPECT_EQ(rootNotes, (Lines{"DSPLoad=75", "DSPLoadDevice=DQ5790:03"}));
    // The notes pile up until cleared, and the spoilt line below is checked against an empty list.
    rootNotes.clear();

    Reply("DSPLOADx");
    EXPECT_EQ(TakeStored(), Lines{});
    EXPECT_EQ(rootNotes, Lines{});
}

TEST_F(SystemReplies, TheVersionReplySetsTheFirmwareVersion) {
    Watch(Model::DQ5790);
    Reply("SWVER1.99.0.20");
    EXPECT_EQ(doc->Version(), "1.99.0.20");
    EXPECT_FALSE(doc->FeatureImplemented("DQBusHasPBus"));
    Reply("SWVER2.4.0.1");
    EXPECT_EQ(Typed("Version"), "String:2.4.0.1");
    EXPECT_EQ(doc->Version(), "2.4.0.1");
    EXPECT_TRUE(doc->FeatureImplemented("DQBusHasPBus"));
    // "SWVER" alone: the empty version, and the model's baseline decides
    Reply("SWVER");
    EXPECT_EQ(doc->Version(), "");
}

TEST_F(SystemReplies, HintsOfErrorsAndMemoryOperations) {
    Watch(Model::DQ5790);
    // All four go in before the view is read, so the order of the hints is checked too. ERROR#12
    // is a hint, unlike ERROR1, which stores ErrorReporting.
    for (const char* line : {"ERROR#12", "RESTNV3", "SAVENV1", "RESETF"})
        Reply(line);
    EXPECT_EQ(view->Take(), (Lines{"ERROR#=12", "RESTNV=3", "SAVENV=1", "RESETF=<Nothing>"}));
    EXPECT_EQ(TakeStored(), Lines{});
}

TEST_F(SystemReplies, PingAndPongChangeNothing) {
    Watch(Model::DQ5790);
    ExpectReplies({{"PING", {}}, {"PONG", {}}, {"PING123", {}}});
    EXPECT_EQ(view->Take(), Lines{});
}

} // namespace
} // namespace mwtest
