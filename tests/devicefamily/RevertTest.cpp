// The revert of a refused command's attributes: which keys each command text stands for, that they go back
// by the device-value path without sending anything, and that a refusal puts back exactly the keys that a
// reply of the same form stores.

#include <gtest/gtest.h>

#include <set>

#include "ReplyFixture.h"
#include "devicefamily/DQMatrixWalk.h"
#include "devicefamily/DQReplyWords.h"
#include "devicefamily/DQRevertWords.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Prompts.h"
#include "support/ScriptedPrompter.h"

namespace mwtest {
namespace {

using Revert = ReplyFixture;

Lines Keys(const std::string& prefix, const std::vector<std::string>& titles, const std::string& suffix) {
    Lines keys;
    for (const std::string& title : titles)
        keys.push_back(prefix + title + suffix);
    return keys;
}

Lines Join(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

const std::vector<std::string> kMics{"1", "2", "3", "4", "5", "6", "7", "8"};
const std::vector<std::string> kLetters{"A", "B", "C", "D"};
const std::vector<std::string> kRevertDQ5790Inputs{"1", "2", "3", "4", "5", "6", "7", "8", "A", "B", "C", "D"};
const std::vector<std::string> kSubMixWToZ{"WM0", "WM1", "WM2", "XM0", "XM1", "XM2",
                                           "YM0", "YM1", "YM2", "ZM0", "ZM1", "ZM2"};

struct RevertRow {
    std::string Failed;
    Lines Reverted;
    std::string Reply = "ERROR#0";
};

class RevertTable : public Revert {
protected:
    void Expect(const std::vector<RevertRow>& rows) {
        for (const RevertRow& row : rows) {
            doc->reverted.clear();
            doc->TakeSends();
            doc->HandleError(doc->Address(), row.Failed, row.Reply);
            EXPECT_EQ(doc->reverted, row.Reverted) << row.Failed << " with " << row.Reply;
            EXPECT_TRUE(doc->TakeSends().empty()) << row.Failed;
            EXPECT_EQ(TakeWire(), Lines{}) << row.Failed;
        }
    }
};

TEST_F(RevertTable, ChannelWordsOnTheDQ5790) {
    Watch(Model::DQ5790);
    Expect({
        {"GAINI3-20", {"Input3Gain"}},
        {"GAINI*" + Coded({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), Keys("Input", kRevertDQ5790Inputs, "Gain")},
        // no list form: "*" is a title no store holds
        {"DELAYO*" + Coded({1, 2}), {}},
        {"DELAYO3100", {"Output3Delay"}},
        // never taken for "DELAYO"
        {"DELAYOE21", {"Output2DelayEnable"}},
        {"MUTEO*111111111111", Keys("Output", kRevertDQ5790Inputs, "Mute")},
        {"AMCHAIR*10", {"AutoMixer1Chairman", "AutoMixer2Chairman"}},
        {"AMNOM25", {"AutoMixer2NOM"}},
        {"AMASGN*" + Coded({0, 1, 0, 1, 0, 1, 0, 1}), Keys("Input", kMics, "AutoMixerAssign")},
        // a line output's title is a letter
        {"AMNOMATA1", {"OutputANOMAttenuation"}},
        {"AMNOMAT31", {"Output3NOMAttenuation"}},
        {"AMNOMAT*111111111111", Keys("Output", kRevertDQ5790Inputs, "NOMAttenuation")},
        // "channel" here where the reply reads a number: a letter builds a key nobody holds, and no failure
        {"AGC31", {"Input3AGC"}},
        {"AGCA1", {}},
        {"AGC*11111111", Keys("Input", kMics, "AGC")},
        {"PEQIB1,2,100", {"Input1Filter2Bandwidth"}},
        {"PEQOTA,5,3", {"OutputAFilter5Type"}},
        // a whole band's parameters put nothing back
        {"PEQIA1,2,1,100,10,0,0,1", {}},
        {"PEQOA1,2,1,100,10,0,0,1", {}},
        {"LABELI3,Lectern", {"Input3Label"}},
        {"LABELPM1,Bus", {"SubMixPM1Label"}},
        {"LABELQ,x", {}},
    });
}

TEST_F(RevertTable, LineInputsAndOutputsWithoutTelephoneOnTheDQ5746e) {
    Watch(Model::DQ5746e);
    Expect({
        {"LAGCMIN*" + Coded({1, 2, 3, 4}), Keys("Input", kLetters, "LAGCMin")},
        {"ORBMODO*11111111",
         Join({Keys("Output", {"1", "2", "3", "4"}, "ORBMode"), Keys("Output", kLetters, "ORBMode")})},
        {"ORBMODI*1111", Keys("Input", kLetters, "ORBMode")},
    });
}

TEST_F(RevertTable, NumberedFixedAndResettingWords) {
    Watch(Model::DQ5790);
    Prompter().ExpectMsgBox("Macro too long.", platform::vbOK);
    Expect({
        {"LIA5,MUTEO31", {"LogicInput5Activated"}},
        {"LOD20,PRESETX1", {"LogicOutput20Deactivated"}},
        // page 0, line 1 (the store holds two lines a page)
        {"SSTEXT0,1,Welcome", {"ScreenSaver0Text1"}},
        {"SSTEXT2,0,", {"ScreenSaver2Text0"}},
        {"LIN1,2,GAINI1-5", {"LogicGroup1Value2Command"}},
        {"COUNTRY1", {}, "ERROR#61"},
        {"COUNTRY1", {"Country"}, "ERROR#62"},
        {"COUNTRY1", {"Country"}},
        {"BUSREF1", {"DQBusRef"}},
        {"METER1", {"Meter"}},
        {"LI*1", {"LogicInputState"}},
        {"GATEEN1", {"Gates"}},
        {"CGATEEN0", {"CameraGates"}},
        // the words without an entry: macro lines, presets, pings
        {"MACROS5,GAINI1-5", {}, "ERROR#73"},
        {"MACROA5,MUTEI11", {}},
        {"MACROW5", {}},
        {"PRESETW4", {}},
        {"PING", {}},
        {"FROBNICATE1", {}},
        {"", {}},
    });
}

TEST_F(Revert, AutoLevelsPutsLevelsBackAndResetsTheLevelAttributes) {
    Watch(Model::DQ5790);
    Store(*doc, "Levels", true);
    Store(*doc, "Input1Level", vb::Integer(10));
    Store(*doc, "Output2Activity", true);
    doc->HandleError("F03", "BLAUTO1", "ERROR#0");
    EXPECT_EQ(doc->reverted, (Lines{"Levels"}));
    EXPECT_EQ(Typed("Levels"), "Boolean:True");
    EXPECT_EQ(Typed("Input1Level"), "Integer:0");
    EXPECT_EQ(Typed("Output2Activity"), "Boolean:False");
}

TEST_F(RevertTable, MatrixRowsAndColumns) {
    Watch(Model::DQ5790);
    const Lines row = Join({Keys("Matrix3", kRevertDQ5790Inputs, "Gain"), Keys("Matrix3", {"R1", "R2"}, "Gain"),
                            Keys("Matrix3", {"W", "X", "Y", "Z"}, "Gain")});
    ASSERT_EQ(row.size(), 18u);
    const Lines column =
        Join({Keys("Matrix", kRevertDQ5790Inputs, "1Gain"), Keys("Matrix", {"SG", "PM0", "PM1"}, "1Gain"),
              Keys("Matrix", kSubMixWToZ, "1Gain")});
    ASSERT_EQ(column.size(), 27u);
    Lines columnWithoutP = column;
    std::erase_if(columnWithoutP, [](const std::string& key) { return key.starts_with("MatrixPM"); });
    Expect({
        {"MGAIN3,A,-10", {"Matrix3AGain"}},
        {"MGAIN3,*," + std::string(18, 'x'), row},
        // the firmware of the baseline version has the "P" sub-mix inputs, whatever the column's length
        {"MGAIN*,1,xx", column},
        // of the destination only its first two characters count
        {"MMUTE*,R1x,1",
         Join({Keys("Matrix", kRevertDQ5790Inputs, "R1Mute"), Keys("Matrix", {"SG", "PM0", "PM1"}, "R1Mute"),
               Keys("Matrix", kSubMixWToZ, "R1Mute")})},
        {"MGATE*,1,1", Keys("Matrix", kMics, "1Gate")},
        {"MGATE3,*,1", Keys("Matrix3", Join({kRevertDQ5790Inputs, {"R1", "R2", "W", "X", "Y", "Z"}}), "Gate")},
        {"MGATE3,A,1", {"Matrix3AGate"}},
        // every key holds "*"
        {"MGAIN*,*,1", {}},
        {"MGATE*,*,1", {}},
        // a bus slot's row: the sub-mix inputs of its bus
        {"MGAINWB3,*,1", Keys("MatrixWB3", {"WM0", "WM1", "WM2"}, "Gain")},
        {"MMUTEPB1,*,1", Keys("MatrixPB1", {"PM0", "PM1"}, "Mute")},
        {"MMUTE*,WM1,1111111", Keys("MatrixWB", {"0", "1", "2", "4", "5", "6", "7"}, "WM1Mute")},
    });
    doc->SetVersion("1.99.0.20");
    Expect({{"MGAIN*,1,xx", columnWithoutP}});
    ASSERT_EQ(columnWithoutP.size(), 25u);
}

TEST_F(RevertTable, TheDevicesOwnBusSlotIsPassedOverByItsNumber) {
    Watch(Model::DQ5790, "F09");
    Expect({{"MMUTE*,WM1,11111111", Keys("MatrixWB", {"0", "1", "2", "3", "4", "5", "6", "7"}, "WM1Mute")}});
}

TEST_F(Revert, TextsThatCannotBeReadEndTheRevertWithAFailure) {
    Watch(Model::DQ5790);
    // a channel that must be a number, and matrix and logic-group texts without their commas
    for (const char* failed : {"AMBUSID*12", "AMGNOM*1", "AMREFE*1", "AMREFB*1", "AEC-1", "MGAIN3", "LIN1"}) {
        doc->reverted.clear();
        EXPECT_THROW(doc->HandleError("F03", failed, "ERROR#0"), vb::VBError) << failed;
        EXPECT_EQ(doc->reverted, Lines{}) << failed;
    }
    EXPECT_EQ(TakeWire(), Lines{});
}

TEST_F(Revert, AKeyGoesBackToTheValueTheDeviceLastReportedAndNothingIsSent) {
    Watch(Model::DQ5790);
    Store(*doc, "Output2Mute", true);
    doc->SetOnline(false); // the user's change stays in the store
    doc->SetControlValue("Output2Mute", false);
    doc->SetOnline(true);
    TakeWire();
    doc->TakeSends();
    EXPECT_EQ(Typed("Output2Mute"), "Boolean:False");
    doc->HandleError("F03", "MUTEO20", "ERROR#0");
    EXPECT_EQ(Typed("Output2Mute"), "Boolean:True");
    EXPECT_TRUE(doc->TakeSends().empty());
    EXPECT_EQ(TakeWire(), Lines{});
}

// --- The revert and the reply parser share their tables ---

TEST(RevertWords, EveryRowStandsOnTheReplyWordOfItsName) {
    std::set<std::string_view> reverted;
    for (const DQRevertWord* word : DQAllRevertWords()) {
        ASSERT_NE(word->Reply, nullptr) << word->Word;
        EXPECT_EQ(word->Reply->Word, word->Word);
        reverted.insert(word->Word);
    }
    // What replies alone carry: level data, preset and macro listings, the remote walk, hints, serial
    // settings.
    const std::set<std::string_view> replyOnly{"BLDATA", "PRESETK", "PRESETL", "PRESETW", "MACROL", "IRREST",
                                               "ERROR#", "RESTNV",  "RESETF",  "SAVENV",  "BAUD",   "FLOW"};
    for (const DQReplyWord* word : DQAllReplyWords())
        EXPECT_NE(reverted.contains(word->Word), replyOnly.contains(word->Word)) << word->Word;
}

// A text of the reply's form for each row: one channel, and the whole list where the word has one.
Lines SampleTexts(const DQRevertWord& word, IDQ57xx& engine) {
    const DQReplyWord& reply = *word.Reply;
    const std::string w(reply.Word);
    switch (word.Kind) {
    case DQRevertKind::Channel: {
        const auto titles = DQChannelTitles(engine, reply.List, reply.ListPassOver);
        const std::string channel =
            reply.Use == DQChannelUse::Number || titles.empty() ? std::string("1") : titles.back();
        Lines texts{w + channel + "1"};
        if (reply.List != SignalSelection::None) texts.push_back(w + "*" + std::string(titles.size(), '1'));
        return texts;
    }
    case DQRevertKind::FilterBand:
        // a value every band parameter can hold, the type and the enable included
        return {w + "1,2,1", w + "A,5,1"};
    case DQRevertKind::Fixed:
        // the logic states: a character not looked at, then every pin
        if (w == "LI") return {w + "*" + std::string(24, '1')};
        if (w == "LO") return {w + "*" + std::string(20, '1')};
        // the polarities: one flag per pin
        if (w == "LIP") return {w + std::string(24, '1')};
        if (w == "LOP") return {w + std::string(20, '1')};
        return {w + "1"};
    case DQRevertKind::Numbered:
        return {w + "5,GAINI1-5"};
    case DQRevertKind::Label:
        return {w + "I3,x",  w + "D,x",   w + "PM1,x", w + "WB3,x",
                w + "LI7,x", w + "M12,x", w + "R2,x",  w + "W,x"};
    case DQRevertKind::Matrix: {
        const std::size_t rows = DQMatrixRowTitles(engine).size();
        const std::size_t columns = DQMatrixColumnTitles(engine, true).size();
        const std::size_t mics = DQChannelTitles(engine, SignalSelection::MicInputs).size();
        return {w + "3,A,1", w + "3,*," + std::string(rows, '1'), w + "*,1," + std::string(columns, '1'),
                w + "*,A," + std::string(word.Word == "MGATE" ? mics : columns, '1'),
                w + "*,WM1," + std::string(8, '1')};
    }
    case DQRevertKind::LogicGroupCommand:
        return {w + "1,2,GAINI1-5"};
    case DQRevertKind::ScreenSaverText:
        return {w + "0,1,Welcome"};
    case DQRevertKind::Nothing:
        return {};
    }
    return {};
}

Lines RevertedKeysOf(const Lines& stored) {
    Lines keys;
    for (const std::string& entry : stored)
        keys.push_back(entry.substr(0, entry.find('=')));
    return keys;
}

TEST_F(Revert, ARefusalPutsBackWhatTheReplyOfTheSameFormStores) {
    // The whole logic state's pins are written by replies alone.
    const std::set<std::string_view> pinsReplyOnly{"LI", "LO"};
    std::size_t compared = 0;
    for (Model model : {Model::DQ5790, Model::DQ5746e, Model::DQ5705}) {
        Watch(model);
        for (const DQRevertWord* word : DQAllRevertWords()) {
            for (const std::string& text : SampleTexts(*word, *doc)) {
                doc->stored.clear();
                doc->HandleMessage(doc->Address(), text);
                Lines stored = RevertedKeysOf(TakeStored());
                if (pinsReplyOnly.contains(word->Word))
                    stored.resize(std::min<std::size_t>(stored.size(), 1));
                doc->reverted.clear();
                doc->HandleError(doc->Address(), text, "ERROR#0");
                EXPECT_EQ(doc->reverted, stored) << FixtureOf(model).FriendlyName << ": " << text;
                compared += stored.size();
            }
        }
        EXPECT_EQ(TakeWire(), Lines{});
    }
    EXPECT_GT(compared, 1000u) << "the samples reach keys the stores hold";
}

} // namespace
} // namespace mwtest
