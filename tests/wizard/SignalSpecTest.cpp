// The input and output records: type tests, copies, stored ids and their template elements.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlNamedNodeMap.h"
#include "platform/xml/XmlNode.h"
#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/FileValues.h"

namespace mwtest {
namespace {

// The high bits carry flags: 0x20000000 marks a user-defined type and 0x40000000 a stereo one.
// kUserStereo is therefore kUserMono with the stereo bit added.
constexpr std::int32_t kUserMono = 0x20009C41;
constexpr std::int32_t kUserStereo = 0x60009C41;

using AttributeList = std::vector<std::pair<std::string, std::string>>;

// Keeps the attributes in the order of the map, so comparing two lists checks the order of writing
// as well as names and values.
AttributeList AttributesOf(const platform::XmlNode& element) {
    AttributeList list;
    const platform::XmlNamedNodeMap map = element.attributes();
    for (int i = 0; i < map.length(); ++i) list.emplace_back(map.item(i).nodeName(), map.item(i).nodeValue());
    return list;
}

// A document holding one empty element of the template's namespace, as the template writer makes it.
struct SignalSpecElement {
    // Declared before element, so the document is destroyed after the node that belongs to it.
    platform::XmlDocument xml;
    platform::XmlNode element;
    // createNode only makes the node; appendChild puts it into the document, which the tests need
    // when they look at the text of the whole document.
    explicit SignalSpecElement(const std::string& name) {
        element = xml.createNode(platform::XmlNodeType::Element, name, "urn:pmt-schema.xdr");
        xml.appendChild(element);
    }
};

// The check is the non-fatal kind because GoogleTest's fatal ones cannot be used in a function
// that returns a value. A parse failure is reported with the text, and the caller still gets a
// node to test.
platform::XmlNode ParsedSignalElement(platform::XmlDocument& xml, const std::string& text) {
    EXPECT_TRUE(xml.loadXML(text)) << text;
    return xml.documentElement();
}

TEST(SignalSpec, TypeTestsOverStereoAndUserDefinedCodes) {
    struct Row {
        std::int32_t sig;
        bool stereo, user, isType2, isType0x40000002;
    };
    // IsType works in two ways here. Asked for the bare stereo bit it tests that flag, so
    // 0x40000002 and kUserStereo both pass. Asked for a full code it wants an exact match:
    // 0x40000002 is not type 2, although the bits of 2 are all in it.
    const Row rows[] = {
        {2, false, false, true, false},
        {0x40000002, true, false, false, true},
        {kUserMono, false, true, false, false},
        {kUserStereo, true, true, false, false},
    };
    for (const Row& row : rows) {
        CInputSpec input;
        input.sig = row.sig;
        COutputSpec output;
        output.sig = row.sig;
        SCOPED_TRACE(row.sig);
        EXPECT_EQ(input.IsType(0x40000000), row.stereo);
        EXPECT_EQ(input.IsStereo(), row.stereo);
        EXPECT_EQ(input.IsMono(), !row.stereo);
        EXPECT_EQ(input.IsUserDefined(), row.user);
        EXPECT_EQ(input.IsType(2), row.isType2);
        EXPECT_EQ(input.IsType(0x40000002), row.isType0x40000002);
        EXPECT_EQ(output.IsStereo(), row.stereo);
        EXPECT_EQ(output.IsUserDefined(), row.user);
        EXPECT_EQ(output.IsType(2), row.isType2);
    }
    // The class is a field apart from the type code: IsClass answers from SignalClass, and sig is
    // not set here.
    CInputSpec mic;
    mic.SignalClass = 1;
    EXPECT_TRUE(mic.IsClass(1));
    EXPECT_FALSE(mic.IsClass(2));
}

TEST(SignalSpec, NewRecordsHaveFreshKeysAndCopiesKeepTheLinks) {
    CInputSpec source;
    // A new key is "ID" and 32 more characters, 34 in all.
    EXPECT_EQ(source.Key().size(), 34u);
    EXPECT_EQ(source.Key().substr(0, 2), "ID");
    // The fields get values that are easy to tell from a new record's, so one that Copy forgets
    // shows up below.
    source.Name = "Mic 1";
    source.sig = 2000;
    source.SignalClass = 1;
    source.Channel = 1;
    source.stereoKey = "IDPARTNER";
    source.complementKey = "IDCOMPLEMENT";
    source.MappedSignalName = "3";
    source.HasComplement = true;
    source.Gain = -12;
    source.MicLevel = true;
    source.PhantomPower = true;
    source.HeadsetInterface = 2;
    source.DefaultLabel = "Table";
    source.GroupName = "Table microphone";
    source.CategoryName = "Microphones";
    source.Description = "On the table";
    // Only the key is new. The stereo and complement links are copied as they stand, so the copy
    // points at the same partners as its source, while those partners still name the source's key.
    const auto copy = source.Copy();
    EXPECT_NE(copy->Key(), source.Key());
    EXPECT_EQ(copy->Name, "Mic 1");
    EXPECT_EQ(copy->sig, 2000);
    EXPECT_EQ(copy->SignalClass, 1);
    EXPECT_EQ(copy->Channel, 1);
    EXPECT_EQ(copy->stereoKey, "IDPARTNER");
    EXPECT_EQ(copy->complementKey, "IDCOMPLEMENT");
    EXPECT_EQ(copy->MappedSignalName, "3");
    EXPECT_TRUE(copy->HasComplement);
    EXPECT_EQ(copy->Gain, -12);
    EXPECT_TRUE(copy->MicLevel);
    EXPECT_TRUE(copy->PhantomPower);
    EXPECT_EQ(copy->HeadsetInterface, 2);
    EXPECT_EQ(copy->DefaultLabel, "Table");
    EXPECT_EQ(copy->GroupName, "Table microphone");
    EXPECT_EQ(copy->CategoryName, "Microphones");
    EXPECT_EQ(copy->Description, "On the table");

    // Outputs have a Copy of their own, so the rule of a new key with kept links is checked for
    // them separately.
    COutputSpec out;
    out.Name = "Amp";
    out.sig = 10;
    out.stereoKey = "IDL";
    out.complementKey = "IDC";
    out.MappedSignalName = "A";
    out.Gain = 3;
    const auto outCopy = out.Copy();
    EXPECT_NE(outCopy->Key(), out.Key());
    EXPECT_EQ(outCopy->stereoKey, "IDL");
    EXPECT_EQ(outCopy->complementKey, "IDC");
    EXPECT_EQ(outCopy->MappedSignalName, "A");
    EXPECT_EQ(outCopy->Gain, 3);
}

// Every row of both tables of built-in types, plus the codes without an entry and the user-defined codes.
TEST(SignalSpec, StoredIdsBothWaysForEveryTableRow) {
    // sig is written as stored, and stored is read as readBack. The last differs from sig only
    // where the type has no entry.
    struct Row {
        std::int32_t sig;
        std::int32_t stored;
        std::int32_t readBack;
    };
    // Type 9 has no input entry: it is written as 0, and 0 reads back as type 2. User-defined
    // codes are written as they are. The mono and stereo forms of a type have ids of their own,
    // such as 11 for 2 and 12 for 0x40000002.
    const Row inputs[] = {
        {2000, 3, 2000},   {2001, 2, 2001}, {2004, 16, 2004}, {2002, 4, 2002},
        {2003, 1, 2003},   {2, 11, 2},      {0x40000002, 12, 0x40000002},
        {3, 14, 3},        {0x40000003, 15, 0x40000003},      {1, 13, 1},
        {8, 5, 8},         {4, 9, 4},       {0x40000004, 10, 0x40000004},
        {13, 17, 13},      {14, 18, 14},    {15, 19, 15},     {16, 20, 16},
        {17, 21, 17},      {5, 8, 5},       {6, 7, 6},        {7, 6, 7},
        {9, 0, 2},         {kUserMono, kUserMono, kUserMono}, {kUserStereo, kUserStereo, kUserStereo},
    };
    for (const Row& row : inputs) {
        SCOPED_TRACE("input " + std::to_string(row.sig));
        SignalSpecElement doc("input");
        CInputSpec input;
        input.sig = row.sig;
        // Deserialize takes classes 1 to 9 only, so the record needs a valid one to be read back.
        input.SignalClass = 4;
        input.Serialize(doc.xml, doc.element);
        // A missing attribute turns into "?", which matches no number and fails the row.
        EXPECT_EQ(doc.element.getAttribute("sig").value_or("?"), std::to_string(row.stored));
        CInputSpec back;
        EXPECT_TRUE(back.Deserialize(doc.element));
        EXPECT_EQ(back.sig, row.readBack);
    }
    // Outputs have their own numbering: type 3 is 11 here but 14 as an input, so the two tables
    // cannot stand in for each other. Type 2000 has no entry; it is written as 0 and read back as
    // 10, the type whose own id is 7.
    const Row outputs[] = {
        {1, 13, 1},        {2, 12, 2},        {3, 11, 3},      {0x40000003, 22, 0x40000003},
        {12, 16, 12},      {0x4000000C, 23, 0x4000000C},       {9, 9, 9},
        {0x40000009, 10, 0x40000009},         {11, 14, 11},    {0x4000000B, 15, 0x4000000B},
        {10, 7, 10},       {0x4000000A, 8, 0x4000000A},        {8, 1, 8},
        {4, 5, 4},         {0x40000004, 6, 0x40000004},        {13, 17, 13},
        {14, 18, 14},      {15, 19, 15},      {16, 20, 16},    {17, 21, 17},
        {5, 4, 5},         {6, 3, 6},         {7, 2, 7},       {2000, 0, 10},
        {kUserMono, kUserMono, kUserMono},    {kUserStereo, kUserStereo, kUserStereo},
    };
    for (const Row& row : outputs) {
        SCOPED_TRACE("output " + std::to_string(row.sig));
        // The two conversions are called directly first, then used through an element, so a
        // failure shows whether the table or the attribute handling is at fault.
        EXPECT_EQ(COutputSpec::SignalToStoredID(row.sig), row.stored);
        EXPECT_EQ(COutputSpec::StoredIDToSignal(row.stored), row.readBack);
        SignalSpecElement doc("output");
        COutputSpec output;
        output.sig = row.sig;
        output.SignalClass = 4;
        output.Serialize(doc.xml, doc.element);
        COutputSpec back;
        EXPECT_TRUE(back.Deserialize(doc.element));
        EXPECT_EQ(back.sig, row.readBack);
    }
    // Ids the table does not list read back as the direction's fallback.
    for (const std::int32_t stored : {0, 7, 99, 24}) EXPECT_EQ(COutputSpec::StoredIDToSignal(stored), 10) << stored;
    // The decimal form of kUserStereo: a code with the user bit passes through without a look-up.
    EXPECT_EQ(COutputSpec::SignalToStoredID(1610652737), 1610652737);
    platform::XmlDocument xml;
    // An unlisted id gives type 2 for an input, where an output would give 10.
    CInputSpec fromUnknown;
    ASSERT_TRUE(fromUnknown.Deserialize(ParsedSignalElement(xml, "<input sig=\"99\"/>")));
    EXPECT_EQ(fromUnknown.sig, 2);
}

TEST(SignalSpec, InputWritesTheNineAttributesAndOnlyTheFlagsThatAreSet) {
    CInputSpec input;
    input.Name = "Lectern";
    input.sig = 2004;
    input.SignalClass = 1;
    input.Channel = 0;
    // Empty texts are still written as empty attributes; only the three optional ones are left out
    // when they are not set.
    input.complementKey = "";
    input.stereoKey = "";
    input.MappedSignalName = "";
    input.Gain = -5;
    // sig holds the stored id, not the type code: 2004 is written as 16. The order matters, as the
    // lists are compared item by item.
    const AttributeList nine = {
        {"name", "Lectern"},  {"sig", "16"},       {"sigclass", "1"},     {"channel", "0"}, {"key", input.Key()},
        {"complement-key", ""}, {"stereo-key", ""}, {"mapped-signal", ""}, {"gain", "-5"},
    };
    struct Row {
        bool micLevel, phantom;
        std::int16_t headset;
        AttributeList extra;
    };
    // The headset attribute appears only for a value above zero: 0 and -1 both leave it out, 2
    // writes it.
    const Row rows[] = {
        {false, false, 0, {}},
        {false, false, -1, {}},
        {false, false, 2, {{"headset-interface", "2"}}},
        {true, true, 0, {{"mic-level", "1"}, {"phantom-power", "1"}}},
    };
    for (const Row& row : rows) {
        input.MicLevel = row.micLevel;
        input.PhantomPower = row.phantom;
        input.HeadsetInterface = row.headset;
        // Each row gets a new element, so an optional attribute written for one row cannot linger
        // into the next.
        SignalSpecElement doc("input");
        input.Serialize(doc.xml, doc.element);
        AttributeList expected = nine;
        // The optional attributes follow gain, mic-level before phantom-power.
        expected.insert(expected.end(), row.extra.begin(), row.extra.end());
        EXPECT_EQ(AttributesOf(doc.element), expected) << row.headset;
    }
    // The attributes carry no prefix and no namespace declaration of their own.
    SignalSpecElement doc("input");
    // The input still has the flags of the last row, so mic-level and phantom-power are checked
    // for prefixes too. The search is for "xmlns:" with its colon, which lets the element's own
    // default namespace declaration pass.
    input.Serialize(doc.xml, doc.element);
    EXPECT_EQ(doc.xml.xml().find("xmlns:"), std::string::npos) << doc.xml.xml();
}

TEST(SignalSpec, ElementsReadBackTheSameRecordWithItsKey) {
    CInputSpec input;
    input.Name = "Codec L";
    input.sig = 0x40000004;
    input.SignalClass = 3;
    input.Channel = 1;
    input.stereoKey = "IDR";
    input.complementKey = "IDOUT";
    input.MappedSignalName = "B";
    input.Gain = 6;
    input.MicLevel = true;
    input.HeadsetInterface = 3;
    SignalSpecElement doc("input");
    input.Serialize(doc.xml, doc.element);
    CInputSpec back;
    ASSERT_TRUE(back.Deserialize(doc.element));
    // The key is read from the element and replaces the one made with the new record. Records name
    // each other by key, so links such as stereoKey would lead nowhere after loading if it
    // changed.
    EXPECT_EQ(back.Key(), input.Key());
    EXPECT_EQ(back.Name, "Codec L");
    EXPECT_EQ(back.sig, 0x40000004);
    EXPECT_EQ(back.SignalClass, 3);
    EXPECT_EQ(back.Channel, 1);
    EXPECT_EQ(back.stereoKey, "IDR");
    EXPECT_EQ(back.complementKey, "IDOUT");
    EXPECT_EQ(back.MappedSignalName, "B");
    EXPECT_EQ(back.Gain, 6);
    EXPECT_TRUE(back.MicLevel);
    // phantom-power was not written because it was off, and its absence leaves the new record's
    // False.
    EXPECT_FALSE(back.PhantomPower);
    EXPECT_EQ(back.HeadsetInterface, 3);

    // Booleans read as numbers or words; an element without attributes changes nothing and still reads True.
    platform::XmlDocument xml;
    // The word "true" and any number but 0 count as set, so -1 does as well.
    CInputSpec flags;
    ASSERT_TRUE(flags.Deserialize(ParsedSignalElement(xml, "<input mic-level=\"true\" phantom-power=\"-1\"/>")));
    EXPECT_TRUE(flags.MicLevel);
    EXPECT_TRUE(flags.PhantomPower);
    const std::string keyBefore = flags.Key();
    // Reading into a used record clears nothing: an attribute that is absent leaves the field with
    // its old value, here the key and MicLevel.
    EXPECT_TRUE(flags.Deserialize(ParsedSignalElement(xml, "<input/>")));
    EXPECT_EQ(flags.Key(), keyBefore);
    EXPECT_TRUE(flags.MicLevel);

    // A node that is not an element has no attributes: False, nothing read, nothing written.
    platform::XmlNode text = xml.createTextNode("x");
    EXPECT_FALSE(flags.Deserialize(text));
    COutputSpec out;
    EXPECT_FALSE(out.Deserialize(text));
    // Nothing is compared after these two calls; they pass by returning, as an exception would
    // fail the test.
    out.Serialize(xml, text);
    input.Serialize(xml, text);
}

// A value the wizard cannot use refuses the element, naming the attribute and what is wrong with it; the
// ranges are those of the channels and faders the value ends on.
TEST(SignalSpec, AValueThatIsNoNumberOrOutOfItsRangeRefusesTheElement) {
    struct Row {
        const char* element;
        const char* attributes;
        const char* field;   // "" when the element reads
        const char* reason;
    };
    // The class in the same element chooses the gain range for an input: class 1 takes 0 to 30,
    // class 4 takes 0 to 20 and class 5 takes -100 to 20, so -5 is refused for class 1. An output
    // without a class takes -100 to 20. The limits themselves are valid, blanks around a number
    // are ignored, and "1e3" passes as a whole number while "12.5" does not.
    const Row rows[] = {
        {"input", "sigclass=\"1\" gain=\"loud\"", "attribute \"gain\"", "\"loud\" is not a number."},
        {"input", "sigclass=\"1\" gain=\"\"", "attribute \"gain\"", "\"\" is not a number."},
        {"input", "sigclass=\"1\" gain=\"12.5\"", "attribute \"gain\"", "\"12.5\" is not a whole number."},
        {"input", "sigclass=\"1\" gain=\"40000\"", "attribute \"gain\"", "\"40000\" is outside 0 to 30."},
        {"input", "sigclass=\"1\" gain=\"-5\"", "attribute \"gain\"", "\"-5\" is outside 0 to 30."},
        {"input", "sigclass=\"1\" gain=\" 30 \"", "", ""},
        {"input", "sigclass=\"4\" gain=\"25\"", "attribute \"gain\"", "\"25\" is outside 0 to 20."},
        {"input", "sigclass=\"5\" gain=\"-100\"", "", ""},
        {"input", "sigclass=\"5\" gain=\"-101\"", "attribute \"gain\"", "\"-101\" is outside -100 to 20."},
        {"input", "sig=\"x\"", "attribute \"sig\"", "\"x\" is not a number."},
        {"input", "sigclass=\"0\"", "attribute \"sigclass\"", "\"0\" is outside 1 to 9."},
        {"input", "sigclass=\"10\"", "attribute \"sigclass\"", "\"10\" is outside 1 to 9."},
        {"input", "channel=\"3\"", "attribute \"channel\"", "\"3\" is outside 0 to 2."},
        {"input", "headset-interface=\"70000\"", "attribute \"headset-interface\"", "\"70000\" is outside 0 to 3."},
        {"input", "mic-level=\"yes\"", "attribute \"mic-level\"", "\"yes\" is not true, false or a number."},
        {"input", "phantom-power=\"on\"", "attribute \"phantom-power\"", "\"on\" is not true, false or a number."},
        {"output", "gain=\"loud\"", "attribute \"gain\"", "\"loud\" is not a number."},
        {"output", "gain=\"21\"", "attribute \"gain\"", "\"21\" is outside -100 to 20."},
        {"output", "gain=\"-100\"", "", ""},
        {"output", "sig=\"1e3\"", "", ""},
        {"output", "sigclass=\"-1\"", "attribute \"sigclass\"", "\"-1\" is outside 1 to 9."},
        {"output", "channel=\"right\"", "attribute \"channel\"", "\"right\" is not a number."},
    };
    for (const Row& row : rows) {
        // Each element also has a valid name, so a refusal can only come from the attributes of
        // the row.
        const std::string text = std::string("<") + row.element + " name=\"Src\" " + row.attributes + "/>";
        SCOPED_TRACE(text);
        platform::XmlDocument xml;
        const platform::XmlNode node = ParsedSignalElement(xml, text);
        try {
            if (std::string(row.element) == "input") {
                CInputSpec input;
                EXPECT_TRUE(input.Deserialize(node));
            } else {
                COutputSpec output;
                EXPECT_TRUE(output.Deserialize(node));
            }
            // Reached only when Deserialize returned, so a row that expects a refusal fails here
            // with its field name.
            EXPECT_STREQ(row.field, "") << "read";
        } catch (const wizardxml::BadFileValue& bad) {
            // A row that should read has "" for its field, so a refusal of it fails on this
            // comparison. Any other kind of exception is not caught and fails the whole test.
            EXPECT_EQ(bad.field, row.field);
            EXPECT_EQ(bad.reason, row.reason);
        }
    }
}

}  // namespace
}  // namespace mwtest
