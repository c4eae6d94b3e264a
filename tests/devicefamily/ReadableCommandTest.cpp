// Stored device commands as sentences, on a chain with a DQ5790 at F01, a DQ5713 at S01, a DQ5705 at T01 and
// a device of another family at G01; and the parts they are made of.

#include <gtest/gtest.h>

#include "CatalogueTestSupport.h"

#include <functional>

#include "devicefamily/CatalogueList.h"
#include "support/device/TestDevice.h"
#include "support/dq57xx/DQ57xxFixture.h"

// The rendering's private parts, for their own tables.
struct DQ57xxReadableAccess {
    // Needs no document: the number of the format alone picks the unit or the list of words.
    static std::string Value(const std::string& value, int format) {
        return IDQ57xx::GetReadableValue(value, format);
    }
    // The same formats for a text that holds one value per channel, joined by commas in the
    // result.
    static std::string List(const std::string& values, int format) {
        return IDQ57xx::GetReadableValueList(values, format);
    }
    // An empty target means the document's own channels and labels; an address such as "S01" takes
    // them from that device on the chain.
    static std::string Input(IDQ57xx& e, const std::string& channel, bool inputsOnly, bool withTelephone,
                             const std::string& target = {}) {
        return e.GetInputTitle(channel, inputsOnly, withTelephone, target);
    }
    static std::string Output(IDQ57xx& e, const std::string& channel, const std::string& target = {}) {
        return e.GetOutputTitle(channel, target);
    }
    // The target is fixed as empty, so only titles of the document's own presets can be tested
    // this way.
    static std::string Preset(IDQ57xx& e, const std::string& number, bool quiet) {
        return e.GetPresetTitle(number, quiet, {});
    }
};

namespace mwtest {
namespace {

using A = DQ57xxReadableAccess;

// Builds a text from character codes, for values above 127 that cannot be typed plainly. In the
// lists below 132 stands for zero: 142 reads as 10, 137 as 5 and 122 as -10.
std::string Chars(std::initializer_list<int> codes) {
    std::string out;
    for (int c : codes)
        out += static_cast<char>(c);
    return out;
}

class ReadableCommand : public CatalogueFixture {
protected:
    void SetUp() override {
        // Comes first, because the lines below already use the chain and its factory.
        DQ57xxFixture::SetUp();
        doc = MakeDocument(Model::DQ5790, "F01");
        second = MakeDocument(Model::DQ5713, "S01");
        small = MakeDocument(Model::DQ5705, "T01");
        // Both the template and the class have to be registered before CreateDocument can make a
        // device of this family by name.
        line->factory->AddDocumentTemplate("Other", "OtherFamily");
        line->factory->RegisterDocumentClass("OtherFamily", [] {
            return DocumentRef(std::make_shared<TestDevice>(std::vector<std::string>{"Macro3Label"}));
        });
        other = std::dynamic_pointer_cast<TestDevice>(
            line->factory->CreateDocument("Other", "OtherFamily", chain));
        // The cast gives null for a document of another type; stopping here keeps the next lines
        // from using it.
        ASSERT_TRUE(other);
        other->SetAddress("G01");
        other->SetDeviceValue("Macro3Label", vb::Variant(std::string("Guest")));

        // Labels show up in quotes in the sentences. Channels that get none here read as (""), as
        // "Input A" does.
        Store(*doc, "Input1Label", vb::Variant(std::string("Podium")));
        Store(*doc, "Input3Label", vb::Variant(std::string("Desk")));
        Store(*doc, "OutputALabel", vb::Variant(std::string("Lobby")));
        Store(*doc, "Macro7Label", vb::Variant(std::string("Lobby")));
        Store(*doc, "Preset3Label", vb::Variant(std::string("Morning")));
        Store(*doc, "SignalGeneratorLabel", vb::Variant(std::string("Noise")));
        Store(*doc, "DQBusPB3Label", vb::Variant(std::string("Bus 3")));
        // Input 1 is "Chair" on this device and "Podium" on the DQ5790, so a broadcast to S01
        // shows whose label was used.
        Store(*second, "InputTLabel", vb::Variant(std::string("Phone in")));
        Store(*second, "Input1Label", vb::Variant(std::string("Chair")));
    }
    void TearDown() override {
        // The documents are let go before the base fixture takes down the chain they live in.
        doc.reset();
        second.reset();
        small.reset();
        other.reset();
        DQ57xxFixture::TearDown();
    }

    std::shared_ptr<TestModelDocument> doc, second, small;
    std::shared_ptr<TestDevice> other;
};

TEST_F(ReadableCommand, CommandsOfTheDQ5790) {
    struct Row {
        std::string Command;
        std::string Readable;
    };
    // The text after the command word is cut into channel and value: "NCL315" is channel 3 with
    // value 15, "AMGATER150" channel 1 with 50. Two kinds of failure are told apart. A command
    // that is recognised but has a bad channel or value gives a sentence with "BAD CHANNEL" or
    // "ERROR"; a text that cannot be read as a command gives an empty string. So "PRESETX48" ends
    // in "ERROR" and "PRESETXab" gives nothing.
    const Row rows[] = {
        // Channel words.
        {"MUTEOA1", "Output A (\"Lobby\") Mute = On"},
        {"GAINI1>3", "Input 1 (\"Podium\") Gain = + 3 dB"},
        {"GAINI1<3", "Input 1 (\"Podium\") Gain = - 3 dB"},
        {"GAINI1-10", "Input 1 (\"Podium\") Gain = -10 dB"},
        {"AECMODE12", "Input 1 (\"Podium\") AEC Mode = Medium Suppression"},
        {"AECMODE10", "Input 1 (\"Podium\") AEC Mode = ERROR"},
        {"AECA1", "Input BAD CHANNEL AEC = On"},
        {"AGCT1", "Input BAD CHANNEL AGC = On"},
        {"NCT1", "Input BAD CHANNEL NC = On"},
        {"NCL315", "Input 3 (\"Desk\") NC Level = 15"},
        {"AMGATER150", "Input 1 (\"Podium\") Automixer Gate Ratio = 50 dB"},
        {"AMASGN12", "Input 1 (\"Podium\") Automixer Channel = 2"},
        {"AMASGN129", "Input 1 (\"Podium\") Automixer Channel = 2"},
        {"AMNOMATA0", "Output A (\"Lobby\") NOM = Off"},
        {"REFASGN33", "Input 3 (\"Desk\") AEC RefAssign = Bus"},
        {"FADERIA", "Input A (\"\") Fader = ? dB"},
        {"AEC", "Input BAD CHANNEL AEC = ERROR"},
        // All channels.
        {"AEC*" + Chars({'1', '1', '0', '0'}), "Inputs AECs = On,On,Off,Off"},
        {"NCL*" + Chars({142, 137}), "NC Levels = 10,5"},
        {"GAINI*-10", "Inputs Gains = -10 dB"},
        {"AMGATEC*012", "Inputs Automixer Gating = Auto (normal),Forced On,Forced Off"},
        {"MUTEO*", "Outputs Mutes = ?"},
        // Automixer, reference, generator.
        {"AMCHNUM13", "Automixer 1 Chairman Mic = Input 3 (\"Desk\")"},
        {"AMCHNUM33", "Automixer BAD CHANNEL Chairman Mic = Input 3 (\"Desk\")"},
        {"AMCHNUM1A", "Automixer 1 Chairman Mic = Input BAD CHANNEL"},
        {"AMLMM21", "Automixer 2 Last Mic On Mode = Manual"},
        {"AMNOM164", "Automixer 1 Max NOM = 64"},
        {"AMOFFAT1-20", "Automixer 1 Off Atten. = -20 dB"},
        {"REFGAINR1>3", "Output R1 (\"\") Gain = + 3 dB"},
        {"SGGAIN-20", "SG (\"Noise\") Gain = -20 dB"},
        {"SGTYPE1", "SG (\"Noise\") Type = Pink Noise"},
        {"SGMUTE2", "SG (\"Noise\") Mute = Toggle"},
        // Matrix.
        {"MGAIN1,A,-20", "Matrix(Input 1 (\"Podium\"),Output A (\"Lobby\")) Gain = -20 dB"},
        {"MMUTE*,A,10", "Matrix(All Inputs, Output A (\"Lobby\")) Mute = On,Off"},
        {"MGAINSG,R2,>2", "Matrix(Signal Generator (\"Noise\"),Output R2 (\"\")) Gain = + 2 dB"},
        {"MGATE1,1,1", "Matrix(Input 1 (\"Podium\"),Output 1 (\"\")) Gate = On"},
        {"MGATEA,1,1", ""},
        {"MGATE*,1,1", ""},
        {"MGAIN1,A", ""},
        // Others.
        {"AMHOLD500", "Automixer hold time = 500ms"},
        {"AMDECAY<100", "Automixer decay time = - 100ms"},
        {"DIAL5551234", "Dial Telephone: 5551234"},
        {"PHONE1", "Phone Off Hook"},
        {"PHONE2", "Phone Toggle Hook"},
        {"PHONE", "Phone: ERROR"},
        {"MACROX7", "Macro 7 (\"Lobby\")"},
        {"MACROX256", "Macro ERROR"},
        {"MACROX-1", "Macro ERROR"},
        {"PRESETQ3", "PresetQ Factory 3 (\"Morning\")"},
        {"PRESETX20", "Preset User 20 (\"\")"},
        {"PRESETX48", "Preset ERROR"},
        {"PRESETQ15.5", "PresetQ ERROR"},
        {"PRESETXab", ""},
        {"PRESETX", ""},
        // Broadcasts.
        {"BROADA:F01PHONE1", "DQ5790:01 Phone Off Hook"},
        {"BROADA:F09PHONE1", "Device ID ERROR"},
        {"BROADA:f01PHONE1", "Device ID ERROR"},
        {"BROADA:F01XYZ", "DQ5790:01 "},
        {"BROADAF01PHONE1", ""},
        {"BROADA:S01MUTEI11", "DQ5713:01 Input 1 (\"Chair\") Mute = On"},
        {"BROADA:S01AGCT1", "DQ5713:01 Input T (\"Phone in\") AGC = On"},
        {"BROADA:S01SGMUTE1", "DQ5713:01 SG (\"Noise\") Mute = On"},
        {"BROADA:S01MACROX7", "DQ5713:01 Macro 7 (\"\")"},
        {"BROADA:G01MACROX3", "Test Device:01 Macro 3 (\"Guest\")"},
        {"BROADA:G01MUTEI11", ""},
        // Not commands.
        {"", ""},
        {"XYZ1", ""},
        {"mutei11", ""},
    };
    // The command is added to the message, as a failure would otherwise not say which row it came
    // from.
    for (const Row& row : rows)
        EXPECT_EQ(doc->GetReadableCommand(row.Command), row.Readable) << row.Command;
}

TEST_F(ReadableCommand, ValuesInWords) {
    struct Row {
        std::string Value;
        int Format;
        std::string Words;
    };
    // A leading ">" or "<" marks a step and is turned into "+ " or "- " before the rest is read:
    // ">3" in format 2 gives "+ 3 dB", and ">" alone "+ ? dB". Formats with a word list look up
    // the whole text, so "01" in format 3 is an error and not "On".
    const Row values[] = {
        {">3", 2, "+ 3 dB"},    {">", 2, "+ ? dB"},
        {"", 2, "? dB"},        {"01", 3, "ERROR"},
        {"0", 10, "ERROR"},     {"4", 10, "Yikes! Suppression"},
        {"3", 7, "ERROR"},      {"1", 7, "1"},
        {"-40", 1, "-40"},      {"<2", 3, "- Toggle"},
        {"2", 4, "Auto"},       {"2", 5, "R2"},
        {"1", 6, "Pink Noise"}, {"0", 8, "Auto (normal)"},
        {"1", 9, "Adaptive"},   {"x", 11, "x"},
    };
    for (const Row& row : values)
        EXPECT_EQ(A::Value(row.Value, row.Format), row.Words) << row.Value << " " << row.Format;
    // In formats 1 and 2 each character is a coded level; in the others tried here it is a digit.
    // Fewer formats have words in a list than for a single value: "2" in format 4 is "Auto", but
    // "012" stays "0,1,2", and formats 6 and 10 keep their digits as well.
    const Row lists[] = {
        {"", 2, "?"},
        {Chars({132, 122}), 2, "0 dB,-10 dB"},
        {Chars({142}), 1, "10"},
        {"012", 4, "0,1,2"},
        {"10", 3, "On,Off"},
        {"13", 5, "R1,Bus"},
        {"01", 6, "0,1"},
        {"34", 10, "3,4"},
        {"01", 9, "Manual,Adaptive"},
    };
    for (const Row& row : lists)
        EXPECT_EQ(A::List(row.Value, row.Format), row.Words) << row.Format;
}

TEST_F(ReadableCommand, TitlesOfChannelsAndPresets) {
    struct InputRow {
        std::string Channel;
        bool InputsOnly;
        bool WithTelephone;
        std::string Target;
        std::string Title;
    };
    const std::string bad = "Input BAD CHANNEL";
    // InputsOnly narrows the choice: "A", "PB3" and "SG" have a title without it and are bad
    // channels with it. WithTelephone then lets "T" back in, but only on a device that has one:
    // "T" is bad on the DQ5790 whatever the flags, while on S01 it fails only with InputsOnly set
    // and WithTelephone not.
    const InputRow inputs[] = {
        {"A", true, false, "", bad},
        {"A", true, true, "", bad},
        {"A", false, false, "", "Input A (\"\")"},
        {"1", true, true, "", "Input 1 (\"Podium\")"},
        {"T", false, false, "", bad},
        {"T", true, false, "", bad},
        {"T", true, true, "", bad},
        {"L", false, false, "", bad},
        {"PB3", false, false, "", "Input PB3 (\"Bus 3\")"},
        {"PB3", true, false, "", bad},
        {"PB3", true, true, "", bad},
        {"SG", false, false, "", "Signal Generator (\"Noise\")"},
        {"SG", true, false, "", bad},
        {"WM1", false, false, "", "SubMix WM1 (\"\")"},
        {"9", false, false, "", bad},
        {"", false, false, "", bad},
        {"*", true, false, "", "All Inputs"},
        {"T", true, true, "S01", "Input T (\"Phone in\")"},
        {"T", true, false, "S01", bad},
        {"T", false, false, "S01", "Input T (\"Phone in\")"},
    };
    for (const InputRow& row : inputs)
        EXPECT_EQ(A::Input(*doc, row.Channel, row.InputsOnly, row.WithTelephone, row.Target), row.Title)
            << row.Channel << " " << row.InputsOnly << row.WithTelephone << " " << row.Target;

    struct OutputRow {
        std::string Channel;
        std::string Target;
        std::string Title;
    };
    // Whether a channel exists depends on the target's model: "P" is bad on the DQ5790 and good on
    // S01, and "R1" is bad on T01. The star and the sub-mix names are accepted here too, although
    // they are no single output.
    const OutputRow outputs[] = {
        {"W", "", "Output W (\"\")"},      {"P", "", "Output BAD CHANNEL"},
        {"A", "", "Output A (\"Lobby\")"}, {"R2", "", "Output R2 (\"\")"},
        {"*", "", "All Outputs"},          {"WM1", "", "SubMix WM1 (\"\")"},
        {"Q", "", "Output BAD CHANNEL"},   {"P", "S01", "Output P (\"\")"},
        {"R2", "S01", "Output R2 (\"\")"}, {"R1", "T01", "Output BAD CHANNEL"},
    };
    for (const OutputRow& row : outputs)
        EXPECT_EQ(A::Output(*doc, row.Channel, row.Target), row.Title) << row.Channel << " " << row.Target;

    // The name changes between 15, the last "Factory" number, and 16, the first "User" one. The
    // quiet flag changes only the first word, to "PresetQ".
    EXPECT_EQ(A::Preset(*doc, "15", false), "Preset Factory 15 (\"\")");
    EXPECT_EQ(A::Preset(*doc, "16", false), "Preset User 16 (\"\")");
    EXPECT_EQ(A::Preset(*doc, "3", true), "PresetQ Factory 3 (\"Morning\")");
}

TEST_F(ReadableCommand, OldLookUpGivesTheCaptionsOnThePath) {
    // The tree holds the macros alone, so a match cannot come from another catalogue.
    CatalogueList tree;
    doc->AppendMacroTree(tree);
    std::string result = "untouched";
    // A command that is not in the tree gives False and leaves the result as it was; the caller
    // keeps whatever it had put there.
    EXPECT_FALSE(doc->GetReadableCommandOld(tree, "MACROX999", "", result));
    EXPECT_EQ(result, "untouched");
    EXPECT_TRUE(doc->GetReadableCommandOld(tree, "MACROX7", "", result));
    // The doubled space here and the leading one below belong to the expected text, unlike in
    // GetReadableCommand, which gives "Macro 7".
    EXPECT_EQ(result, "Macro  7 (\"Lobby\")");
    // The empty command counts as found and yields the caption of the top level.
    EXPECT_TRUE(doc->GetReadableCommandOld(tree, "", "", result));
    EXPECT_EQ(result, " Macro");
}

} // namespace
} // namespace mwtest

namespace mwtest {
namespace {

// Every command the settings, matrix, preset and macro catalogues offer reads back as a sentence without an
// error mark, on every model: the catalogue and the rendering agree on words, channels and values.
class CatalogueReadsBack : public CatalogueFixture {};

TEST_F(CatalogueReadsBack, EveryOfferedCommandHasAReadableText) {
    for (const auto& fixture : AllModelFixtures()) {
        SCOPED_TRACE(fixture.FriendlyName);
        auto doc = MakeDocument(fixture.Id);
        // The four catalogues go into one tree, so a single walk covers them for this model.
        CatalogueList tree;
        doc->AppendCommandTree(tree);
        doc->AppendMatrixTree(tree);
        doc->AppendPresetTree(tree);
        doc->AppendMacroTree(tree);
        // Starts again at 0 for each model, so one with an empty catalogue cannot hide behind the
        // others.
        std::size_t read = 0;
        // A std::function and not a plain auto lambda, because the body calls itself by name
        // through the captured reference.
        std::function<void(const CatalogueList&)> walk = [&](const CatalogueList& level) {
            for (const auto& e : level.Entries()) {
                // A nested list is walked in depth and has no command of its own to check.
                if (e.IsList()) {
                    walk(*e.List);
                    continue;
                }
                // An entry's text is its caption, a carriage return and the command. Without the
                // return there is only a caption, and the entry is passed over. For a text ending
                // in "\rMUTEI11" the part from cr + 1 is "MUTEI11".
                const auto cr = e.Text.find('\r');
                if (cr == std::string::npos) continue;
                const std::string command = e.Text.substr(cr + 1);
                // These two texts are not device commands, so there is nothing to render.
                if (command == "Broadcast..." || command == "Dial Telephone...") continue;
                const std::string readable = doc->GetReadableCommand(command);
                ++read;
                // A failed ASSERT returns from this call of walk only: the rest of the level is
                // skipped, while the levels above go on with their next entries.
                ASSERT_FALSE(readable.empty()) << command;
                ASSERT_EQ(readable.find("ERROR"), std::string::npos) << command << ": " << readable;
                ASSERT_EQ(readable.find("BAD CHANNEL"), std::string::npos) << command << ": " << readable;
            }
        };
        walk(tree);
        // Without a lower bound the test would pass on an empty tree, or if the separator changed
        // and each entry were passed over.
        EXPECT_GT(read, 1000u);
    }
}

} // namespace
} // namespace mwtest
