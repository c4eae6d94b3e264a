// Lines in, exact lines out, against one simulated DQ5790 at F03 unless a case says otherwise.

#include <gtest/gtest.h>

#include "SimFixture.h"
#include "tools/devsim/Codec.h"

using namespace devsim;
using mwtest::SimFixture;

namespace {

// Expect is compared as a whole: number, order and text of the lines must match, and an empty list
// demands silence.
struct Exchange {
    const char* Send;
    std::vector<std::string> Expect;
};

class CommandTest : public SimFixture {
protected:
    void SetUp() override { Device = &Chain.Add(Model::DQ5790, 3); }

    // The lines go to the same device one after another, so a row may rely on what earlier rows
    // set. A mismatch does not stop the script, and later failures can be its consequence.
    void Run(const std::vector<Exchange>& script) {
        for (const auto& e : script) EXPECT_EQ(Ask(e.Send), e.Expect) << "sent " << e.Send;
    }
    // The list that a reply carries after its word and fields.
    std::string ListOf(const std::string& line, const std::string& head) {
        EXPECT_EQ(line.substr(0, head.size()), head);
        // A reply shorter than the head gives an empty list, so the caller's size check fails
        // instead of substr throwing.
        return line.size() >= head.size() ? line.substr(head.size()) : "";
    }

    Dq57xxDevice* Device = nullptr;
};

} // namespace

// Most sets are followed by their query, which shows that the value was stored and not just
// echoed. The "PEQIA" line sets several fields at once, and "PEQIG" then reads the -6 out of it.
TEST_F(CommandTest, SetsEchoAndQueriesAnswerFromTheStore) {
    Run({
        {"F03GAINI3-20", {"F03GAINI3-20"}},
        {"F03GAINI3?", {"F03GAINI3-20"}},
        {"F03REFGAINR112", {"F03REFGAINR112"}},
        {"F03REFGAINR1?", {"F03REFGAINR112"}},
        {"F03LABELI3,Lectern, left", {"F03LABELI3,Lectern, left"}},
        {"F03LABELI3,?", {"F03LABELI3,Lectern, left"}},
        {"F03SGGAIN-7", {"F03SGGAIN-7"}},
        {"F03SGGAIN,?", {"F03SGGAIN-7"}},
        {"F03MGAIN3,W,-12", {"F03MGAIN3,W,-12"}},
        {"F03MGAIN3,W,?", {"F03MGAIN3,W,-12"}},
        {"F03PEQIA2,4,1,1000,100,-6,0,1", {"F03PEQIA2,4,1,1000,100,-6,0,1"}},
        {"F03PEQIG2,4,?", {"F03PEQIG2,4,-6"}},
        {"F03PEQIE2,4,?", {"F03PEQIE2,4,1"}},
        {"F03LIN2,31,MUTEO31", {"F03LIN2,31,MUTEO31"}},
        {"F03LIN2,31,?", {"F03LIN2,31,MUTEO31"}},
        {"F03SSTEXT0,1,Conference Room", {"F03SSTEXT0,1,Conference Room"}},
        {"F03AMCHAIR21", {"F03AMCHAIR21"}},
        {"F03SWVER?", {"F03SWVER2.5.0.0"}},
        {"F03BAUD?", {"F03BAUD9600"}},
        {"F03FLOW?", {"F03FLOW0"}},
        {"F03PING", {"F03PONG"}},
    });
    EXPECT_EQ(Device->Get("GAINI3"), "-20");
    // The comma after the channel belongs to the key, while the comma inside the label belongs to
    // the value.
    EXPECT_EQ(Device->Get("LABELI3,"), "Lectern, left");
}

TEST_F(CommandTest, AllChannelListsFollowTheSelectionOfTheWord) {
    Ask("F03GAINI3-20");
    const std::string gains = ListOf(AskOne("F03GAINI*?"), "F03GAINI*");
    // Asserted, not expected, because the next lines index into the list.
    ASSERT_EQ(gains.size(), 12u);
    // A list holds one character per channel, 132 plus the value: -20 gives 112 and an untouched 0
    // gives 132. The cast is needed where char is signed, since 132 would otherwise compare as a
    // negative number.
    EXPECT_EQ(static_cast<unsigned char>(gains[2]), 112);
    EXPECT_EQ(static_cast<unsigned char>(gains[0]), 132);

    // The star may stand for the rows or for the columns of the matrix, and the length of the list
    // follows from which one it replaces.
    EXPECT_EQ(ListOf(AskOne("F03MGAIN*,3,?"), "F03MGAIN*,3,").size(), 27u);
    EXPECT_EQ(ListOf(AskOne("F03PHANTOM*?"), "F03PHANTOM*").size(), 8u);
    EXPECT_EQ(ListOf(AskOne("F03LAGCMAX*?"), "F03LAGCMAX*").size(), 4u);
    EXPECT_EQ(ListOf(AskOne("F03AMNOMAT*?"), "F03AMNOMAT*").size(), 12u);
    EXPECT_EQ(ListOf(AskOne("F03MGATE5,*,?"), "F03MGATE5,*,").size(), 18u);
    EXPECT_EQ(ListOf(AskOne("F03MGAINWB2,*,?"), "F03MGAINWB2,*,").size(), 3u);
    // The answer drops the "0," of the question, whereas the "LI*" answer below keeps its star.
    EXPECT_EQ(AskOne("F03LIP0,?"), "F03LIP" + std::string(24, '0'));
    EXPECT_EQ(AskOne("F03LOP?"), "F03LOP" + std::string(20, '0'));
    EXPECT_EQ(AskOne("F03LI*?"), "F03LI*" + std::string(24, '0'));

    // A full-length list sets each channel; the echo carries the list back.
    std::string list(12, IntegerToChar(0));
    // Inputs 1 to 8 come first and A to D after them, so index 11 is input D.
    list[11] = IntegerToChar(-30);
    EXPECT_EQ(AskOne("F03GAINI*" + list), "F03GAINI*" + list);
    EXPECT_EQ(Device->Get("GAINID"), "-30");
}

TEST_F(CommandTest, MatrixColumnsAndBusColumnsDependOnFirmwareAndAddress) {
    // With this firmware the list is two rows shorter than the 27 of the test above.
    Device->SetFirmware("1.99.0.20");
    EXPECT_EQ(ListOf(AskOne("F03MGAIN*,3,?"), "F03MGAIN*,3,").size(), 25u);
    EXPECT_EQ(AskOne("F03MGAINPM0,1,?"), "F03ERROR#002");  // no "P" rows before the P bus

    auto& f02 = Chain.Add(Model::DQ5790, 2);
    (void)f02;
    EXPECT_EQ(ListOf(AskOne("F02MMUTE*,WM1,?"), "F02MMUTE*,WM1,").size(), 7u);
    EXPECT_EQ(AskOne("F02MMUTEWB2,WM1,?"), "F02ERROR#002");  // its own slot has no crosspoint
    // The same address number as F03 is no clash, because the model letter is part of the address.
    Chain.Add(Model::DQ5705, 3);
    EXPECT_EQ(ListOf(AskOne("T03MMUTE*,PM0,?"), "T03MMUTE*,PM0,").size(), 7u);
    EXPECT_EQ(ListOf(AskOne("T03MMUTE*,WM0,?"), "T03MMUTE*,WM0,").size(), 8u);
}

TEST_F(CommandTest, OneCharacterListSetsEveryChannelOtherLengthsAreRefused) {
    // The channels are set to 1 first, so the zeros read back must come from the one-character
    // list.
    Ask("F03AEC*1");
    EXPECT_EQ(AskOne("F03AEC*0"), "F03AEC*00000000");
    EXPECT_EQ(Device->Get("AEC8"), "0");
    Ask("F03MGATE3,*,1");
    EXPECT_EQ(AskOne("F03MGATE3,*,0"), "F03MGATE3,*," + std::string(18, '0'));
    EXPECT_EQ(Device->Get("MGATE3,Z,"), "0");
    // "101" is neither one character nor the full eight. A gain of -122 would have the list
    // character 132 - 122 = 10, which is a line feed.
    Run({
        {"F03AEC*101", {"F03ERROR#002"}},
        {"F03AEC*", {"F03ERROR#002"}},
        {"F03VOLUME3-5", {"F03ERROR#002"}},
        {"F03GAINI9-5", {"F03ERROR#002"}},      // no input 9 on this model
        {"F03GAINI3-122", {"F03ERROR#002"}},    // its list character would break the line
        {"F03GAINI3x", {"F03ERROR#002"}},
        {"F03MGAIN3,W", {"F03ERROR#002"}},
        {"F03ORBMODIT1", {"F03ERROR#002"}},
        {"F03PRESETW48", {"F03ERROR#002"}},
        {"F03SWVER3.0", {"F03ERROR#002"}},
    });
}

// Error 004 answers a set that a lock forbids, and 005 an unlock with the wrong password. The gain
// query returning 0 shows that the refused -5 was not stored, and the lock query returning 1 that
// the failed unlock left the lock on. The right password is sent with the same leading space as
// when it was set.
TEST_F(CommandTest, NonVolatileLockAndPasswords) {
    Run({
        {"F03NVPSWD right", {"F03NVPSWD right"}},
        {"F03NVLOCK1", {"F03NVLOCK1"}},
        {"F03GAINI3-5", {"F03ERROR#004"}},
        {"F03NVPSWDother", {"F03ERROR#004"}},
        {"F03BLAUTO0", {"F03BLAUTO0"}},  // reporting switches stay free
        {"F03ACKMOD1", {"F03ACKMOD1"}},
        {"F03GAINI3?", {"F03GAINI30"}},  // queries are never refused
        {"F03NVLOCK0,wrong", {"F03ERROR#005"}},
        {"F03NVLOCK?", {"F03NVLOCK1"}},
        {"F03NVLOCK0, right", {"F03NVLOCK0"}},
        {"F03GAINI3-5", {"F03GAINI3-5"}},
        {"F03FPLOCK1", {"F03FPLOCK1"}},
        {"F03FPPSWDx", {"F03ERROR#004"}},
        {"F03GAINI3-6", {"F03GAINI3-6"}},  // the panel lock does not lock commands
    });
}

// The two rules guard each other: an input with an open gate to W cannot have its assignment set
// to 0 (050), and with the assignment at 0 that gate cannot be opened (051). A list is held to the
// same rule: 00100000 opens the gate of input 3 and is refused, 01000000 opens that of input 2 and
// passes.
TEST_F(CommandTest, AutomixerAndGateRules) {
    Run({
        {"F03MGATE3,W,1", {"F03MGATE3,W,1"}},
        {"F03AMASGN30", {"F03ERROR#050"}},
        {"F03MGATE3,*,0", {"F03MGATE3,*," + std::string(18, '0')}},
        {"F03AMASGN30", {"F03AMASGN30"}},
        {"F03MGATE3,W,1", {"F03ERROR#051"}},
        {"F03MGATE*,W,00100000", {"F03ERROR#051"}},
        {"F03MGATE*,W,01000000", {"F03MGATE*,W,01000000"}},
    });
}

// The gain goes to 0 between storing and recalling the preset, so the -20 at the end can only come
// from the recall. A macro is opened, filled line by line and then written; the empty line is
// echoed but does not show up in the listing. A listing closes with the bare word, which is all
// that the empty macro 8 gives.
TEST_F(CommandTest, PresetsAndMacros) {
    Ask("F03GAINI3-20");
    Run({
        {"F03PRESETW3", {"F03ERROR#071"}},
        {"F03PRESETW16", {"F03PRESETW16"}},
        {"F03GAINI30", {"F03GAINI30"}},
        {"F03PRESETX16", {"F03PRESETX16"}},
        {"F03PRESETX?", {"F03PRESETX16"}},
        {"F03PRESETK16", {"F03PRESETK16"}},
        {"F03PRESETL16", {"F03PRESETL16"}},
        {"F03MACROS7", {"F03MACROS7"}},
        {"F03MACROA7,MUTEO11", {"F03MACROA7,MUTEO11"}},
        {"F03MACROA7,", {"F03MACROA7,"}},
        {"F03MACROA7,MUTEO21", {"F03MACROA7,MUTEO21"}},
        {"F03MACROW7", {"F03MACROW7"}},
        {"F03MACROL7", {"F03MACROL7,MUTEO11", "F03MACROL7,MUTEO21", "F03MACROL7"}},
        {"F03MACROL7?", {"F03MACROL7,MUTEO11", "F03MACROL7,MUTEO21", "F03MACROL7"}},
        {"F03MACROL8", {"F03MACROL8"}},
        {"F03MACROA9,MUTEO11", {"F03ERROR#002"}},  // no "MACROS9" first
        {"F03MACROX7", {"F03MACROX7"}},
    });
    EXPECT_EQ(Device->Get("GAINI3"), "-20");  // the preset brought it back
    EXPECT_EQ(Device->Get("MUTEO2"), "1");    // the macro ran
    // An ordered macro error replaces the whole listing: one error line, no contents and no
    // closing word.
    Device->Options().MacroErrors[7] = 70;
    EXPECT_EQ(Ask("F03MACROL7"), std::vector<std::string>{"F03ERROR#070"});
}

// Macros and a label are changed first, as a restore of untouched contents would prove nothing.
// "IRREST7" brings back macro 187 and its label, and the star form also empties macro 210.
TEST_F(CommandTest, IRRemoteMacrosBackToTheirFactoryContents) {
    Run({
        {"F03MACROS187", {"F03MACROS187"}},
        {"F03MACROA187,MUTEO11", {"F03MACROA187,MUTEO11"}},
        {"F03MACROW187", {"F03MACROW187"}},
        {"F03LABELM187,Chair", {"F03LABELM187,Chair"}},
        {"F03IRREST7", {"F03IRREST7"}},
        {"F03MACROL187", {"F03MACROL187,DIAL1", "F03MACROL187"}},
        {"F03LABELM187,?", {"F03LABELM187,1"}},
        {"F03MACROS210", {"F03MACROS210"}},
        {"F03MACROA210,MUTEO11", {"F03MACROA210,MUTEO11"}},
        {"F03MACROW210", {"F03MACROW210"}},
        {"F03IRREST*", {"F03IRREST*"}},
        {"F03MACROL210", {"F03MACROL210"}},
        {"F03MACROL182", {"F03MACROL182,GMUTEO1", "F03MACROL182"}},
        {"F03LABELM184,?", {"F03LABELM184,Macro 184"}},
        {"F03IRREST76", {"F03ERROR#002"}},
        {"F03IRREST", {"F03ERROR#002"}},
        {"F03IRREST7X", {"F03ERROR#002"}},
    });
    // Only the IR-remote macros: macro 179 is no key of the remote.
    EXPECT_TRUE(Device->Macro(179).empty());
}

// With "ACKMOD0" sets are silent, even that one itself, while queries and errors still answer.
// With "ERROR0" a refused set answers with the value that stays in force; "VOLUME" has none, so
// nothing comes back.
TEST_F(CommandTest, AcknowledgementAndErrorModes) {
    Run({
        {"F03ACKMOD0", {}},
        {"F03GAINI3-5", {}},
        {"F03GAINI3?", {"F03GAINI3-5"}},
        {"F03GAINI9-5", {"F03ERROR#002"}},
        {"F03ACKMOD1", {"F03ACKMOD1"}},
        {"F03ERROR0", {"F03ERROR0"}},
        {"F03MGATE3,W,1", {"F03MGATE3,W,1"}},
        {"F03AMASGN30", {"F03AMASGN31"}},  // refused: the unchanged value comes back
        {"F03VOLUME1", {}},
        {"F03ERROR1", {"F03ERROR1"}},
    });
    // The gate opened in the script is still open and error replies are on again, so the same
    // refusal now shows its number without the leading zero.
    Device->Options().ErrorThreeDigits = false;
    EXPECT_EQ(AskOne("F03AMASGN30"), "F03ERROR#50");
}

using ChainTest = SimFixture;

// The bus reference is a matter of the whole chain: while F00 holds one, B01 may set 0 but not 2.
// Once F00 has gone back to 0, the same line from B01 is accepted.
TEST_F(ChainTest, BroadcastPingAndBusReferenceConflict) {
    Chain.Add(Model::DQ5790, 0);
    Chain.Add(Model::DQ5746, 1);
    Chain.Add(Model::DQ5705, 2);
    EXPECT_EQ(Ask("***PING"), (std::vector<std::string>{"F00PONG", "B01PONG", "T02PONG"}));
    EXPECT_EQ(Ask("F00BUSREF1"), std::vector<std::string>{"F00BUSREF1"});
    EXPECT_EQ(Ask("B01BUSREF2"), std::vector<std::string>{"B01ERROR#093"});
    EXPECT_EQ(Ask("B01BUSREF0"), std::vector<std::string>{"B01BUSREF0"});
    EXPECT_EQ(Ask("T02BUSREF1"), std::vector<std::string>{"T02ERROR#002"});  // no references on this model
    EXPECT_EQ(Ask("F00BUSREF0"), std::vector<std::string>{"F00BUSREF0"});
    EXPECT_EQ(Ask("B01BUSREF2"), std::vector<std::string>{"B01BUSREF2"});
    EXPECT_EQ(Ask("Q05PING"), std::vector<std::string>{});  // nobody at that address
}
