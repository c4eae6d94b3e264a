// The builders that turn "signal" definitions into the wizard's user-defined types: codes kept, drawn or
// replaced, defaults of each class, gains and their ranges, and a type of the same name replaced.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <type_traits>
#include <string>

#include "platform/runtime/Variant.h"
#include "platform/xml/XmlDocument.h"
#include "wizard/CInputSpec.h"
#include "wizard/CMapping.h"
#include "wizard/COutputSpec.h"
#include "wizard/CProjectWizard.h"
#include "wizard/CUserSignalsSerializer.h"
#include "wizard/FileValues.h"

namespace mwtest {
namespace {

// Prints the code's bit pattern in uppercase hex, without prefix or leading zeros, so the flag
// bits can be read off: 536870917 gives "20000005", the same code with the stereo bit gives
// "60000005", and 7 gives "7". The cast is there because %X takes an unsigned argument. A 32-bit
// code needs at most eight digits and the terminator, which the 16 characters hold.
std::string UserTypeHex(std::int32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(code));
    return text;
}

// One line per type: direction, code, name, class, category, group, label, description, gain and flags;
// "!key" when it is not filed under its code; then one line per code translation.
template <typename List>
void DescribeUserTypes(std::string& out, const char* direction, const List& list) {
    // The lists count from 1. Types come out in list order, so the expected texts also pin down
    // where a replacing type ends up.
    for (int i = 1; i <= list.Count(); ++i) {
        const auto& spec = list.Item(i);
        // Text fields are separated by bars, so an empty one stays visible: a default-label of ""
        // shows as "User Line Input||Desk", while a missing one shows the type's name in that
        // place.
        out += std::string(direction) + " " + UserTypeHex(spec->sig) + " " + spec->Name + " c" + std::to_string(spec->SignalClass) +
               " [" + spec->CategoryName + "|" + spec->GroupName + "|" + spec->DefaultLabel + "|" + spec->Description +
               "] g" + std::to_string(spec->Gain);
        // The key is the code in decimal, stereo bit included: code 40000007 has to be filed under
        // "1073741831". No expected text contains "!key", so a type filed under another key fails
        // its case.
        if (list.KeyAt(i) != std::to_string(spec->sig)) out += " !key";
        if (spec->HasComplement) out += " hc";
        // A type in these lists must carry no link to a partner and no channel. No expected text
        // contains "linked", so a leftover key or channel fails the case.
        if (!spec->complementKey.empty() || !spec->stereoKey.empty() || spec->Channel != 0) out += " linked";
        // Instantiated for both lists, but the level and phantom power flags are read from input
        // types alone. The decay strips the reference and any const from the dereferenced
        // pointer's type, without which the comparison would not match.
        if constexpr (std::is_same_v<std::decay_t<decltype(*spec)>, CInputSpec>) {
            if (spec->MicLevel) out += " mic";
            if (spec->PhantomPower) out += " phantom";
        }
        out += "\n";
    }
}

// Puts inputs first, then outputs, then code translations, whatever the order of the definitions.
// A codec or telephone, which is one definition, therefore shows up as two lines that may be far
// apart but carry the same code.
std::string UserTypesState(const CProjectWizard& wizard) {
    std::string out;
    DescribeUserTypes(out, "in", wizard.UserDefinedInputList);
    DescribeUserTypes(out, "out", wizard.UserDefinedOutputList);
    // Both sides of a translation are variants, converted to a 32-bit number before printing. The
    // old code stands left of the arrow and the code that replaced it right.
    for (const auto& remap : wizard.SigRemapList.Items())
        out += "remap " + UserTypeHex(vb::CLng(remap->FirstObject)) + ">" + UserTypeHex(vb::CLng(remap->SecondObject)) + "\n";
    return out;
}

// Reads the definitions as the library reader does (no prefix), with one new serializer.
void ReadDefinitions(CProjectWizard& wizard, const std::string& definitions) {
    // The added root element lets several definitions form one well-formed document. A failed
    // ASSERT_TRUE leaves this helper but not the calling test, which then goes on to compare a
    // wizard that nothing was read into.
    platform::XmlDocument xml;
    ASSERT_TRUE(xml.loadXML("<wizard-definitions>" + definitions + "</wizard-definitions>")) << xml.parseError().reason;
    CUserSignalsSerializer serializer;
    std::string message;
    // A refused value leaves here as an exception that is not caught, so definitions passed to
    // this helper have to be acceptable ones.
    serializer.ReadWizardSignals(xml.documentElement(), wizard, "", message);
}

// Each case reads its definitions into a new wizard and compares the complete state text, so an
// extra type, a lost translation or a changed order fails as surely as a wrong field. The first
// code drawn in a case is 20009C41, with the stereo bit 60009C41, and later draws count up from
// there.
TEST(UserSignalBuilders, DefinitionsAndTheTypesTheyGive) {
    struct Case {
        const char* what;
        // The order of the signals matters, since codes are drawn in that order: moving or adding
        // one shifts the expected codes of those after it.
        const char* definitions;
        // The exact text UserTypesState must give, with a line break after every line including
        // the last.
        const char* state;
    };
    // Some results need tracing. In the replacement case, "A", "a" and the second "A" draw 41, 42
    // and 43, and the two "P" draw 44 and 45; replaced types do not give their codes back, and the
    // new one goes to the end. In the dropped case "S" holds 40000007, so code 7 itself looks free
    // to the later "T", but adding the stereo bit leads to the taken key and the first "T" stays.
    // A gain of 20.4 fits a limit of 20 because it is rounded to 20 first.
    const Case cases[] = {
        {"no name makes nothing and uses no code",
         R"(<signal class="line-in" sig="536870917"/><signal name="B" class="line-in"/>)",
         "in 20009C41 B c4 [Program Audio|User Line Input|B|] g0\n"},
        {"fresh codes in turn, whichever builder",
         R"(<signal name="A" class="wired-mic"/><signal name="B" class="line-out"/><signal name="C" class="codec"/>)",
         "in 20009C41 A c1 [Microphone|User Microphone|A|] g0\n"
         "in 20009C43 C c3 [Video Codec|Video Codec, Mono|C|] g0 hc\n"
         "out 20009C42 B c4 [Recording|User Line Output|B|] g0\n"
         "out 20009C43 C c3 [Video Codec|Video Codec, Mono|C|] g0 hc\n"},
        {"a stored user code is always replaced and recorded",
         R"(<signal name="A" class="line-in" sig="536870917"/><signal name="B" class="line-in"/>)",
         "in 20009C41 A c4 [Program Audio|User Line Input|A|] g0\n"
         "in 20009C42 B c4 [Program Audio|User Line Input|B|] g0\nremap 20000005>20009C41\n"},
        {"a stored stereo user code keeps its stereo bit",
         R"(<signal name="A" class="external-amplifier" sig="1610612741"/>)",
         "out 60009C41 A c7 [Audio Amplifier Channel|User Audio Amplifier, Stereo|A|] g0\nremap 60000005>60009C41\n"},
        {"a small code stays until a type has it",
         R"(<signal name="A" class="line-in" sig="7"/><signal name="B" class="line-in" sig="7"/>)",
         "in 7 A c4 [Program Audio|User Line Input|A|] g0\n"
         "in 20009C41 B c4 [Program Audio|User Line Input|B|] g0\nremap 7>20009C41\n"},
        {"a code of 0 is a small code",
         R"(<signal name="A" class="line-in" sig="0"/><signal name="B" class="line-in" sig=" 0 "/>)",
         "in 0 A c4 [Program Audio|User Line Input|A|] g0\n"
         "in 20009C41 B c4 [Program Audio|User Line Input|B|] g0\nremap 0>20009C41\n"},
        {"channels", R"(<signal name="A" class="line-in" channels="STEREO"/><signal name="B" class="line-in" channels="mono"/>)",
         "in 60009C41 A c4 [Program Audio|User Line Input|A|] g0\n"
         "in 20009C42 B c4 [Program Audio|User Line Input|B|] g0\n"},
        {"the stereo bit after the code is recorded",
         R"(<signal name="A" class="line-out" sig="536870917" channels="stereo"/>)",
         "out 60009C41 A c4 [Recording|User Line Output|A|] g0\nremap 20000005>20009C41\n"},
        {"groups of mono and stereo amplifiers and codecs",
         R"(<signal name="A" class="external-amplifier"/><signal name="B" class="external-amplifier" channels="stereo"/>)"
         R"(<signal name="C" class="codec" channels="Stereo"/>)",
         "in 60009C43 C c3 [Video Codec|Video Codec, Stereo|C|] g0 hc\n"
         "out 20009C41 A c7 [Audio Amplifier Channel|User Audio Amplifier, Mono|A|] g0\n"
         "out 60009C42 B c7 [Audio Amplifier Channel|User Audio Amplifier, Stereo|B|] g0\n"
         "out 60009C43 C c3 [Video Codec|Video Codec, Stereo|C|] g0 hc\n"},
        {"labels, groups, categories and descriptions",
         R"(<signal name="A" class="line-in" default-label="" group-name="" category-name="" description="Desk"/>)"
         R"(<signal name="B" class="analog-telephone" default-label="Tel" group-name="Lines" category-name="Phones" description="PSTN"/>)",
         "in 20009C41 A c4 [Program Audio|User Line Input||Desk] g0\n"
         "in 20009C42 B c5 [Phones|Lines|Tel|PSTN] g0 hc\n"
         "out 20009C42 B c5 [Phones|Lines|Tel|PSTN] g0 hc\n"},
        {"input gains by class, at the ends of their ranges",
         R"(<signal name="A" class="wired-mic" input-gain="30"/><signal name="B" class="line-in" input-gain="20"/>)"
         R"(<signal name="C" class="wireless-mic" input-gain="0"/><signal name="D" class="codec" input-gain="0" output-gain="-100"/>)"
         R"(<signal name="E" class="analog-telephone" input-gain="-100" output-gain="20"/>)",
         "in 20009C41 A c1 [Microphone|User Microphone|A|] g30\n"
         "in 20009C42 B c4 [Program Audio|User Line Input|B|] g20\n"
         "in 20009C43 C c2 [Microphone|User Microphone|C|] g0\n"
         "in 20009C44 D c3 [Video Codec|Video Codec, Mono|D|] g0 hc\n"
         "in 20009C45 E c5 [Telephone|Analog Telephone|E|] g-100 hc\n"
         "out 20009C44 D c3 [Video Codec|Video Codec, Mono|D|] g-100 hc\n"
         "out 20009C45 E c5 [Telephone|Analog Telephone|E|] g20 hc\n"},
        {"gains rounded half to even, and a gain the type has no use for",
         R"(<signal name="A" class="line-out" output-gain="12.5"/><signal name="B" class="line-out" output-gain="13.5"/>)"
         R"(<signal name="C" class="line-out" output-gain="20.4"/><signal name="E" class="line-in" output-gain="12"/>)",
         "in 20009C44 E c4 [Program Audio|User Line Input|E|] g0\n"
         "out 20009C41 A c4 [Recording|User Line Output|A|] g12\n"
         "out 20009C42 B c4 [Recording|User Line Output|B|] g14\n"
         "out 20009C43 C c4 [Recording|User Line Output|C|] g20\n"},
        {"level and phantom power",
         R"(<signal name="A" class="wired-mic" level="MIC" phantom-power="TRUE"/><signal name="B" class="wired-mic" level="line" phantom-power="1"/>)"
         R"(<signal name="C" class="line-in" level="Mic" phantom-power="0"/><signal name="D" class="wired-mic" level="loud" phantom-power="False"/>)",
         "in 20009C41 A c1 [Microphone|User Microphone|A|] g0 mic phantom\n"
         "in 20009C42 B c1 [Microphone|User Microphone|B|] g0 phantom\n"
         "in 20009C43 C c4 [Program Audio|User Line Input|C|] g0 mic\n"
         "in 20009C44 D c1 [Microphone|User Microphone|D|] g0\n"},
        {"the same name replaces, letter case counts",
         R"(<signal name="A" class="line-in" description="first"/><signal name="a" class="line-in"/>)"
         R"(<signal name="A" class="wired-mic" description="second"/><signal name="P" class="codec"/><signal name="P" class="codec" description="2"/>)",
         "in 20009C42 a c4 [Program Audio|User Line Input|a|] g0\n"
         "in 20009C43 A c1 [Microphone|User Microphone|A|second] g0\n"
         "in 20009C45 P c3 [Video Codec|Video Codec, Mono|P|2] g0 hc\n"
         "out 20009C45 P c3 [Video Codec|Video Codec, Mono|P|2] g0 hc\n"},
        {"a codec named as an input type only",
         R"(<signal name="X" class="line-in"/><signal name="Y" class="line-out"/><signal name="X" class="codec"/>)",
         "in 20009C43 X c3 [Video Codec|Video Codec, Mono|X|] g0 hc\n"
         "out 20009C42 Y c4 [Recording|User Line Output|Y|] g0\n"
         "out 20009C43 X c3 [Video Codec|Video Codec, Mono|X|] g0 hc\n"},
        // A kept code whose stereo form is already filed cannot be filed: the earlier type of the same name
        // must stay, and nothing else may go either.
        {"a kept code whose key is taken is dropped whole",
         R"(<signal name="S" class="line-in" sig="7" channels="stereo"/><signal name="T" class="line-in"/>)"
         R"(<signal name="T" class="line-in" sig="7" channels="stereo"/>)",
         "in 40000007 S c4 [Program Audio|User Line Input|S|] g0\n"
         "in 20009C41 T c4 [Program Audio|User Line Input|T|] g0\n"},
        {"a pair whose output key is taken is not filed by halves",
         R"(<signal name="O" class="line-out" sig="9" channels="stereo"/><signal name="P" class="codec"/>)"
         R"(<signal name="P" class="codec" sig="9" channels="stereo"/>)",
         "in 20009C41 P c3 [Video Codec|Video Codec, Mono|P|] g0 hc\n"
         "out 40000009 O c4 [Recording|User Line Output|O|] g0\n"
         "out 20009C41 P c3 [Video Codec|Video Codec, Mono|P|] g0 hc\n"},
        {"the key held by the type the new one replaces is free",
         R"(<signal name="S" class="line-in" sig="7" channels="stereo"/><signal name="S" class="wired-mic" sig="7" channels="stereo"/>)",
         "in 40000007 S c1 [Microphone|User Microphone|S|] g0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new model for every case, as leftover types would change which small codes are free,
        // which names get replaced and what the state text lists.
        CProjectWizard wizard;
        ReadDefinitions(wizard, c.definitions);
        EXPECT_EQ(UserTypesState(wizard), c.state);
    }
}

// A number that is none, or outside its field's range, refuses the definitions: the reading stops there
// with the element's line and the attribute.
TEST(UserSignalBuilders, AValueTheWizardCannotUseStopsTheReadingWithItsLineAndAttribute) {
    // One faulty definition with the field and the reason its refusal must give. Both texts are
    // compared whole, so a change of wording in the reader has to be repeated here.
    struct Case {
        const char* definition;
        const char* field;
        const char* reason;
    };
    // The gain range depends on the class: 0 to 30 for both microphone classes, 0 to 20 for a line
    // input, -100 to 20 for codecs, telephones and line outputs. The reason quotes the value as
    // the file has it, so 30.5 appears unrounded. The codec has a valid input gain, which shows
    // that the refusal names the attribute at fault and not just the first gain.
    const Case cases[] = {
        {R"(<signal name="A" class="line-in" sig="seven"/>)", "attribute \"sig\"", "\"seven\" is not a number."},
        {R"(<signal name="A" class="line-in" sig="99999999999"/>)", "attribute \"sig\"",
         "\"99999999999\" is outside -2147483648 to 2147483647."},
        {R"(<signal name="A" class="line-in" sig="7.5"/>)", "attribute \"sig\"", "\"7.5\" is not a whole number."},
        {R"(<signal name="A" class="wired-mic" input-gain="45"/>)", "attribute \"input-gain\"",
         "\"45\" is outside 0 to 30."},
        {R"(<signal name="A" class="wireless-mic" input-gain="-5"/>)", "attribute \"input-gain\"",
         "\"-5\" is outside 0 to 30."},
        {R"(<signal name="A" class="line-in" input-gain="30.5"/>)", "attribute \"input-gain\"",
         "\"30.5\" is outside 0 to 20."},
        {R"(<signal name="A" class="codec" input-gain="10" output-gain="-150"/>)", "attribute \"output-gain\"",
         "\"-150\" is outside -100 to 20."},
        {R"(<signal name="A" class="analog-telephone" input-gain="-150"/>)", "attribute \"input-gain\"",
         "\"-150\" is outside -100 to 20."},
        {R"(<signal name="A" class="line-out" output-gain="loud"/>)", "attribute \"output-gain\"",
         "\"loud\" is not a number."},
        {R"(<signal name="A" class="line-out" output-gain="40000"/>)", "attribute \"output-gain\"",
         "\"40000\" is outside -100 to 20."},
        {R"(<signal name="A" class="wired-mic" phantom-power="yes"/>)", "attribute \"phantom-power\"",
         "\"yes\" is not true, false or a number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.definition);
        platform::XmlDocument xml;
        ASSERT_TRUE(xml.loadXML(std::string("<wizard-definitions>\n<signal name=\"Good\" class=\"line-in\"/>\n") +
                                c.definition + "</wizard-definitions>"));
        CProjectWizard wizard;
        CUserSignalsSerializer serializer;
        std::string message;
        // The refusal arrives as an exception, so a normal return is itself the failure and is
        // reported right after the call. An exception of another type is not caught here and fails
        // the test as well.
        try {
            serializer.ReadWizardSignals(xml.documentElement(), wizard, "", message);
            ADD_FAILURE() << "read";
        } catch (const wizardxml::BadFileValue& bad) {
            EXPECT_EQ(bad.line, 3);
            EXPECT_EQ(bad.element, "signal");
            EXPECT_EQ(bad.field, c.field);
            EXPECT_EQ(bad.reason, c.reason);
        }
    }
}

// The translations go after what the list held: the builders only ever append to it.
TEST(UserSignalBuilders, TranslationsAreAppended) {
    // The list gets an entry before the definitions are read, because with an empty list
    // appending, inserting in front and replacing the contents would look the same.
    CProjectWizard wizard;
    auto earlier = std::make_shared<CMapping>();
    // Variants holding 32-bit numbers, which UserTypesState converts back and prints as "remap
    // 1>2".
    earlier->FirstObject = vb::Variant(std::int32_t{1});
    earlier->SecondObject = vb::Variant(std::int32_t{2});
    wizard.SigRemapList.Add(earlier);
    ReadDefinitions(wizard, R"(<signal name="A" class="line-in" sig="536870917"/>)");
    // The earlier entry must come first and unchanged, followed by the one for the stored code
    // 536870917, which is 20000005 in hex. The new type still draws 20009C41, so an entry already
    // in the list does not use up a code.
    EXPECT_EQ(UserTypesState(wizard), "in 20009C41 A c4 [Program Audio|User Line Input|A|] g0\nremap 1>2\nremap 20000005>20009C41\n");
}

}  // namespace
}  // namespace mwtest
