// A command is one device line whatever the attribute held: line ends and NULs in texts go out as blanks, so
// no text can end a line and start another command; coded values whose character would be a line end go out
// as the next value up, whose character is none.

#include <gtest/gtest.h>

#include <algorithm>

#include "CommandTestSupport.h"
#include "devicefamily/CDQ57xxSettingsTable.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "support/dq57xx/FixtureStore.h"

namespace mwtest {
namespace {

// Counts NUL as well as CR and LF.
bool HasLineBreak(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

using namespace std::string_literals;

class UnsafeInput : public CommandFixture {};

// Each CR, LF or NUL becomes one blank, so the text keeps its length: CR LF turns into two blanks.
// The words after it, such as F03NVLOCK1, stay in the line as plain text.
TEST_F(UnsafeInput, LineEndsInTextsBecomeBlanks) {
    struct Row {
        const char* key;
        std::string value;
        std::string wire;
    };
    // Values with a NUL inside need the s suffix; a plain literal would end at the NUL.
    const Row rows[] = {
        {"Input2Label", "Lectern\r\nleft", "F03LABELI2,Lectern  left"},
        {"DeviceLabel", "Room\rF03NVLOCK1", "F03LABELD,Room F03NVLOCK1"},
        {"LogicInput5Activated", "MUTEO11\rF03NVLOCK1", "F03LIA5,MUTEO11 F03NVLOCK1"},
        {"LogicInput5Activated", "MUTEO11\r***MUTEO10", "F03LIA5,MUTEO11 ***MUTEO10"},
        {"Macro3Label", "first\nsecond", "F03LABELM3,first second"},
        {"ScreenSaver1Text0", "Hello\0world"s, "F03SSTEXT1,0,Hello world"},
        {"FrontPassword", "pass\r\n", "F03FPPSWDpass  "},
        {"DialNumber", "5551234\r", "F03DIAL5551234 "},
        {"ModemInit", "ATZ\nATDT1", "F03MINISTRATZ ATDT1"},
        {"OutputWLabel", "\r\n\0"s, "F03LABELW,   "},
        {"Input*Gain", "AB\rC", "F03GAINI*AB C"},
        {"Matrix*3Gain", "AB\nC", "F03MGAIN*,3,AB C"},
    };
    auto doc = MakeDocument(Model::DQ5790);
    for (const auto& row : rows) {
        const Outcome o = Send(*doc, row.key, vb::Variant(row.value));
        // Comparing with a list of one line also proves that no second line went out.
        EXPECT_EQ(o.Wire, std::vector<std::string>{row.wire}) << row.key << ": " << Printable(row.value);
        for (const auto& s : o.Sends) {
            EXPECT_FALSE(HasLineBreak(s.Command)) << row.key;
            EXPECT_FALSE(HasLineBreak(s.Parameter)) << row.key;
        }
    }
}

// A gain travels as one character whose code is the gain plus 132. So -119 would be 13, a CR, and
// goes out as 14, while -122 would be 10, an LF, and goes out as 11.
TEST_F(UnsafeInput, CodedLineEndsInAListGoOutAsTheNextValueUp) {
    auto doc = MakeDocument(Model::DQ5790);
    Store(*doc, "Input1Gain", vb::Integer(-119)); // code 13
    Store(*doc, "Input2Gain", vb::Integer(-122)); // code 10
    Store(*doc, "Input3Gain", vb::Integer(-132)); // code 0
    Store(*doc, "Input4Gain", vb::Integer(-300)); // clamped to code 0
    // Null makes the command take the stored gains instead of a value given with the call.
    const Outcome o = Send(*doc, "Input*Gain", vb::Null);
    // The other eight of the twelve inputs stand at gain 0, which is code 132.
    const std::string rest(8, static_cast<char>(132));
    // -118, -121, -131 and -131: not a blank, which is the code of -100.
    EXPECT_EQ(o.Wire, std::vector<std::string>{"F03GAINI*\x0e\x0b\x01\x01" + rest});
}

// A macro's contents are the one text where a line end has a meaning: it splits them into MACROA
// commands between MACROS and MACROW. CR LF counts as a single break, so no empty macro line
// appears between the two.
TEST_F(UnsafeInput, MacroLinesNeverCarryALineEnd) {
    for (const char* contents : {"MUTEO11\r\nMUTEO21", "MUTEO11\nMUTEO21"}) {
        auto doc = MakeDocument(Model::DQ5790);
        const Outcome o = Send(*doc, "Macro7Contents", vb::Variant(contents));
        EXPECT_EQ(o.Wire, (std::vector<std::string>{"F03MACROS7", "F03MACROA7,MUTEO11", "F03MACROA7,MUTEO21",
                                                    "F03MACROW7"}))
            << Printable(contents);
        line->factory->DestroyDocument(doc);
    }
    auto doc = MakeDocument(Model::DQ5790);
    // A NUL does not split the contents; it becomes a blank inside a single MACROA line.
    const Outcome o = Send(*doc, "Macro7Contents", vb::Variant("MUTEO11\0F03NVLOCK1"s));
    EXPECT_EQ(o.Wire,
              (std::vector<std::string>{"F03MACROS7", "F03MACROA7,MUTEO11 F03NVLOCK1", "F03MACROW7"}));
}

// --- Every key of every model, diverted ---

// The all-channel keys a settings upload builds for these channels.
std::vector<std::string> AllChannelKeys(IDQ57xx& engine) {
    // The star stands for all channels of one side. Matrix*3Gain covers all inputs into output 3,
    // while a star after the title, as in the Gate keys, covers all outputs of one input.
    std::vector<std::string> keys;
    for (const char* setting : {"AEC",
                                "AECMode",
                                "AGC",
                                "AGCMax",
                                "AGCMin",
                                "AGCRate",
                                "LAGC",
                                "LAGCMax",
                                "LAGCMin",
                                "LAGCRate",
                                "FiltersEnable",
                                "Fader",
                                "Gain",
                                "Mic",
                                "Mute",
                                "Noise",
                                "NoiseLevel",
                                "Phantom",
                                "RefAssign",
                                "AutoMixerGateControl",
                                "AutoMixerGateRatio",
                                "AutoMixerGateThreshold",
                                "AutoMixerAssign",
                                "AutoMixerPriority",
                                "AutoMixerAuto",
                                "ORBMode"})
        keys.push_back(std::string("Input*") + setting);
    for (const char* setting : {"DelayEnable", "Gain", "Mute", "NOMAttenuation", "FiltersEnable", "ORBMode"})
        keys.push_back(std::string("Output*") + setting);
    for (const auto& output : engine.Signals(0x200)->Items())
        for (const char* property : {"Gain", "Mute"})
            keys.push_back("Matrix*" + output->Title() + property);
    // Submixes take the place of an output here and bus slots that of an input further down, so
    // their stars are on opposite sides.
    for (const auto& mix : engine.SelectSignals(SignalSelection::SubMixInputs))
        for (const char* property : {"Gain", "Mute"})
            keys.push_back("Matrix*" + mix->Title() + property);
    for (const auto& input : engine.Signals(0x100)->Items())
        keys.push_back("Matrix" + input->Title() + "*Gate");
    for (const auto& slot : engine.SelectSignals(SignalSelection::BusSlots))
        for (const char* property : {"Gain", "Mute"})
            keys.push_back("Matrix" + slot->Title() + "*" + property);
    return keys;
}

// Texts full of line ends, numbers whose code is a line end or NUL, flags set.
void FillWithTrouble(TestModelDocument& doc, const std::vector<std::string>& keys) {
    // With the gain coding these give 13, 10 and 0: CR, LF and NUL.
    const std::int16_t codes[] = {-119, -122, -132};
    std::size_t i = 0;
    // The kind of the value already held decides what is written, so each key keeps its type. The
    // index moves on at numbers only, which spreads the three codes evenly over them.
    for (const auto& key : keys) {
        const vb::Variant value = doc.GetValue(key);
        if (value.IsString())
            doc.SetDeviceValue(key, vb::Variant("a\r\nb\0c\nd\r"s));
        else if (value.IsBoolean())
            doc.SetDeviceValue(key, vb::Variant(true));
        else
            doc.SetDeviceValue(key, vb::Integer(codes[i++ % 3]));
    }
}

// Diverted commands are gathered in one string with a CR after each, so a stray CR in a value
// would pass for the start of another command. The test rebuilds that string from the recorded
// sends and compares.
TEST_F(UnsafeInput, EveryKeyOfEveryModelDivertsToOneLinePerCommand) {
    for (const auto& fixture : AllModelFixtures()) {
        auto doc = MakeDocument(fixture.Id);
        // Kept apart from the full list because only these keys have a value of their own to
        // spoil; the all-channel keys are added for sending.
        const std::vector<std::string> stored = FixtureStoreKeys(doc->SignalList());
        std::vector<std::string> keys = stored;
        for (auto& key : AllChannelKeys(*doc))
            keys.push_back(std::move(key));

        // The plain values go first, since the second round overwrites them in the same document.
        for (const bool trouble : {false, true}) {
            if (trouble) FillWithTrouble(*doc, stored);
            // Both records start empty in each round, otherwise the second would be compared with
            // the commands of the first as well.
            doc->SetCommandString("");
            doc->SetDivertOutboundToString(true);
            doc->sends.clear();
            for (const auto& key : keys)
                EXPECT_NO_THROW(doc->SendAttribute(key, vb::Null, false)) << key;
            doc->SetDivertOutboundToString(false);

            // Each call of Send added exactly its command, its parameter and one CR.
            std::string expected;
            for (const auto& s : doc->sends) {
                EXPECT_FALSE(HasLineBreak(s.Command + s.Parameter))
                    << fixture.FriendlyName << " " << s.Command;
                expected += s.Command + s.Parameter + "\r";
            }
            EXPECT_EQ(doc->CommandString(), expected) << fixture.FriendlyName;
            // A CR inside a command would raise this count above the number of sends, even though
            // the rebuilt string would still match.
            EXPECT_EQ(std::count(expected.begin(), expected.end(), '\r'),
                      static_cast<long>(doc->sends.size()));
            // Keeps the test from passing on silence: with 100 keys, at least 51 commands must
            // have gone out.
            EXPECT_GT(doc->sends.size(), keys.size() / 2) << fixture.FriendlyName;
        }
        // While diverting, nothing may reach the chain.
        EXPECT_TRUE(chain->sent.empty()) << fixture.FriendlyName;
        line->factory->DestroyDocument(doc);
    }
}

// The same on the model's own settings table, with its defaults.
TEST_F(UnsafeInput, EveryAttributeOfTheSettingsTableDivertsToOneLinePerCommand) {
    for (const auto& fixture : AllModelFixtures()) {
        const Model model = fixture.Id;
        auto doc = MakeDocument(model, {}, [model](IAttributeStore& store, const CSignals& channels) {
            CDQ57xxSettingsTable(store, channels, model).Build();
        });
        ASSERT_TRUE(doc) << fixture.FriendlyName;
        std::vector<std::string> keys;
        // The keys come from the table itself, so an attribute added there is tested without a
        // change here.
        for (const auto& attribute : doc->Store()->Attributes())
            if (attribute->Name() != "Address") keys.push_back(attribute->Name());
        for (auto& key : AllChannelKeys(*doc))
            keys.push_back(std::move(key));

        doc->SetCommandString("");
        doc->SetDivertOutboundToString(true);
        doc->sends.clear();
        for (const auto& key : keys)
            EXPECT_NO_THROW(doc->SendAttribute(key, vb::Null, false)) << key;
        doc->SetDivertOutboundToString(false);
        std::string expected;
        // The same rebuilding as in the test above: one command, its parameter and one CR per
        // send.
        for (const auto& s : doc->sends) {
            EXPECT_FALSE(HasLineBreak(s.Command + s.Parameter)) << fixture.FriendlyName << " " << s.Command;
            expected += s.Command + s.Parameter + "\r";
        }
        EXPECT_EQ(doc->CommandString(), expected) << fixture.FriendlyName;
        // Guards against a loop that sends next to nothing and so has nothing to find.
        EXPECT_GT(doc->sends.size(), keys.size() / 2) << fixture.FriendlyName;
        line->factory->DestroyDocument(doc);
    }
}

} // namespace
} // namespace mwtest
