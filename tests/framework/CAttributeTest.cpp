// One attribute on its own: the value setter's change rule, CompareDifferent, the relay that the linkable
// flag brings, and its "ATTRIBUTE" record.

#include <gtest/gtest.h>

#include "framework/AttributeEventLog.h"
#include "support/ScriptedPrompter.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/CRecordFile.h"
#include "platform/system/Prompts.h"

namespace mwtest {
namespace {

// An attribute without a data source, with a record of what it raises by itself. The handlers
// capture this, so an instance must stay where it was built. The two Scoped members stand last and
// are therefore destroyed first, before the counters and the list that their handlers write to.
struct CountingAttribute {
    CountingAttribute() {
        attribute = std::make_shared<CAttribute>();
        valueChanged = decltype(valueChanged)(attribute->ValueChanged(), [this](const vb::Variant& v) {
            ++changes;
            last = v;
        });
        parameterChanged = decltype(parameterChanged)(
            attribute->ParameterChanged(), [this](const std::string& name, const vb::Variant& v) {
                parameters.push_back(name + "=" + Shown(v));
            });
    }
    std::shared_ptr<CAttribute> attribute;
    int changes = 0;
    vb::Variant last;
    std::vector<std::string> parameters;
    vb::Event<const vb::Variant&>::Scoped valueChanged;
    vb::Event<const std::string&, const vb::Variant&>::Scoped parameterChanged;
};

TEST(CAttributeTest, ValueSetterRaisesOnlyForADifferentValue) {
    struct Case {
        vb::Variant Held;
        vb::Variant Next;
        bool Raises;
    };
    // Each row starts from a fresh attribute. Held is stored first, then Next is set and the
    // number of ValueChanged events is checked. Integer 5 to Long 5 stays silent, while Integer 5
    // to the text "5" raises.
    const Case cases[] = {
        {vb::Variant(), vb::Variant(), true},  // an Empty value is always replaced
        {vb::Variant(), vb::Integer(0), true},
        {vb::Integer(5), vb::Long(5), false},  // numbers by number, whatever their width
        {vb::Integer(5), vb::Variant(5.0), false},
        {vb::Integer(5), vb::Variant("5"), true},  // a number never equals a text
        {vb::Variant("a"), vb::Variant("A"), true},
        {vb::Variant("a"), vb::Variant("a"), false},
        {vb::Integer(5), vb::Variant(vb::Null), false},  // Null counts as no difference
    };
    for (const auto& c : cases) {
        CountingAttribute a;
        a.attribute->SetValue(c.Held);
        // Storing Held replaces an Empty value and so raises too; only the second set may count.
        a.changes = 0;
        a.attribute->SetValue(c.Next);
        EXPECT_EQ(a.changes == 1, c.Raises) << Shown(c.Held) << " -> " << Shown(c.Next);
        if (c.Raises) {
            EXPECT_TRUE(a.attribute->Value().Identical(c.Next));
        }
    }
}

// The comparison is looser than the setter's rule: Integer 5 and the text "5" are the same here
// because both read "5". Case still matters, so "on" and "On" differ. An Empty compare value means
// there is nothing to compare with.
TEST(CAttributeTest, CompareDifferentComparesTheTextForms) {
    struct Case {
        vb::Variant Value;
        vb::Variant Compare;
        std::int32_t Flags;
        bool Different;
    };
    const Case cases[] = {
        {vb::Integer(5), vb::Variant(), 0, false},  // no compare value, no difference
        {vb::Integer(5), vb::Variant("5"), 0, false},
        {vb::Integer(5), vb::Long(6), 0, true},
        {vb::Variant(1.5), vb::Variant("1.5"), 0, false},
        {vb::Variant("on"), vb::Variant("On"), 0, true},
        {vb::Integer(5), vb::Long(6), CAttribute::kNotCompared, false},
    };
    for (const auto& c : cases) {
        CountingAttribute a;
        // The flags go in before the values. With kNotCompared set later, 5 against 6 would
        // already have flipped CompareDifferent and raised a parameter event.
        a.attribute->SetFlags(c.Flags);
        a.attribute->SetValue(c.Value);
        a.attribute->SetCompareValue(c.Compare);
        EXPECT_EQ(a.attribute->CompareDifferent(), c.Different) << Shown(c.Value) << " / " << Shown(c.Compare);
        // Setting the value raises no parameter event because the compare value is still Empty;
        // the one event comes when the compare value brings a difference.
        EXPECT_EQ(a.parameters.size(), c.Different ? 1u : 0u);
    }
}

TEST(CAttributeTest, CompareDifferentFlipsAreRaisedOnceEachWay) {
    CDataSource source;
    AttributeEventLog log;
    // The log follows the source before Gain exists, and still receives its events. Adding the
    // attribute writes no line of its own.
    log.Follow(source);
    auto gain = source.AddAttribute("Gain", vb::Integer(0), 0, "", 0);
    std::vector<std::string> own;
    auto raised = vb::Event<const std::string&, const vb::Variant&>::Scoped(
        gain->ParameterChanged(),
        [&](const std::string& name, const vb::Variant& v) { own.push_back(name + "=" + Shown(v)); });

    // The value stays 0 throughout. Against 3 the state flips to True, against 4 it is still True
    // and nothing is raised, and the reset flips it to False. The data source and the attribute
    // itself both report each flip.
    gain->SetCompareValue(vb::Integer(3));
    gain->SetCompareValue(vb::Integer(4));  // still different: nothing new
    gain->ResetCompare();
    EXPECT_FALSE(gain->CompareDifferent());
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"Parameter Gain CompareDifferent True",
                                                    "Parameter Gain CompareDifferent False"}));
    EXPECT_EQ(own, (std::vector<std::string>{"CompareDifferent=True", "CompareDifferent=False"}));
}

TEST(CAttributeTest, LinkableFlagOwnsTheRelay) {
    CDataSource source;
    // Both ends sit in the same source here; a link does not need two documents.
    auto owner = source.AddAttribute("Owner", vb::Integer(0), 0, "", 0);
    auto remote = source.AddAttribute("Remote", vb::Integer(9), 0, "", 0);

    owner->SetRemote(remote);
    EXPECT_EQ(owner->Remote(), nullptr) << "without the flag a remote is ignored";

    owner->SetFlag(CAttribute::kLinkable, true);
    owner->SetRemote(remote);
    owner->SetFlag(CAttribute::kLinkable, true);  // again: the same relay stays
    EXPECT_EQ(owner->Remote(), remote);
    EXPECT_TRUE(owner->Value().Identical(vb::Integer(9)));

    // Dropping the flag takes the relay away but leaves the value at 9. That differs from
    // SetRemote(nullptr), which puts the owner back to its default.
    owner->SetFlag(CAttribute::kLinkable, false);
    EXPECT_EQ(owner->Remote(), nullptr);
    source.SetValue("Remote", vb::Integer(2));
    EXPECT_TRUE(owner->Value().Identical(vb::Integer(9))) << "no relay, no copy";
}

TEST(CAttributeTest, SaveWritesOnlySavedAttributes) {
    CAttribute a;
    a.SetName("Label");
    a.SetValue(vb::Variant("say \"hi\""));
    CRecordFile out;
    // Save returns true for an attribute that is not saved, although it writes nothing. The result
    // says that nothing failed, not that a record exists.
    EXPECT_TRUE(a.Save(out));
    EXPECT_EQ(out.Text(), "");

    a.SetSaved(true);
    EXPECT_TRUE(a.Save(out));
    // A quote inside a text is written as a backslash and its three-digit decimal character code,
    // 34, so the only bare quotes in the record are the field delimiters.
    EXPECT_EQ(out.Text(), "\"ATTRIBUTE\",\"Label\",\"1.2\",\"say \\034hi\\034\"\r\n");

    EXPECT_TRUE(a.Dump(out));
    // Text() still holds the saved record from above, so the check starts after its line end. Dump
    // writes the text as it is, without delimiters or escapes.
    EXPECT_EQ(out.Text().substr(out.Text().find("\r\n") + 2), "   Label: say \"hi\"\r\n");
}

TEST(CAttributeTest, SaveOfAnObjectValueFailsBeforeTheRecordBegins) {
    CAttribute a;
    a.SetName("Thing");
    a.SetSaved(true);
    // An object has no form in a record. Save has to find that out before it writes the tag, or a
    // half record would be left in the file.
    a.SetValue(vb::Variant(std::make_shared<CAttribute>()));
    CRecordFile out;
    EXPECT_FALSE(a.Save(out));
    EXPECT_EQ(out.Text(), "");
}

// Load expects the tag and the name to be read already and starts at the version. It stores
// straight into the attribute, without the events a set would raise.
TEST(CAttributeTest, LoadReadsEachVersionStraightIntoTheAttribute) {
    struct Case {
        std::string Fields;  // after tag and name
        bool Saved;
        vb::Variant Value;
        vb::Variant Default;
        bool Hardware;
    };
    // Version 1.2 holds the value alone, so the default stays 1. Version 1.1 holds default and
    // value: 7,8 gives default 7 and value 8. Version 1.0 puts the hardware flag in front of those
    // two. The last row is not saved, so its fields are read and dropped, leaving 3, 1 and no
    // hardware flag. The \044 in the first row is decimal 44, the comma.
    const Case cases[] = {
        {"\"1.2\",\"x\\044y\"\r\n", true, vb::Variant("x,y"), vb::Integer(1), false},
        {"\"1.1\",7,8\r\n", true, vb::Integer(8), vb::Integer(7), false},
        {"\"1.0\",#TRUE#,\"d\",\"two\r\nlines\"\r\n", true, vb::Variant("two\r\nlines"), vb::Variant("d"), true},
        {"\"1.0\",#TRUE#,7,8\r\n", false, vb::Integer(3), vb::Integer(1), false},
    };
    for (const auto& c : cases) {
        CountingAttribute a;
        // The saved flag must be set before Load, which uses it to decide between storing and
        // dropping the fields.
        a.attribute->SetSaved(c.Saved);
        a.attribute->SetDefaultValue(vb::Integer(1));
        a.attribute->SetValue(vb::Integer(3));
        // Setting 3 above raised an event of its own.
        a.changes = 0;
        // The extra field shows where reading stopped: a field too few or too many and the next
        // read would not give NEXT.
        CRecordFile in(CRecordFile::Mode::Input, c.Fields + "\"NEXT\"");
        EXPECT_TRUE(a.attribute->Load(in)) << c.Fields;
        EXPECT_TRUE(a.attribute->Value().Identical(c.Value)) << c.Fields;
        EXPECT_TRUE(a.attribute->DefaultValue().Identical(c.Default)) << c.Fields;
        EXPECT_EQ(a.attribute->Hardware(), c.Hardware) << c.Fields;
        EXPECT_EQ(a.changes, 0) << "a file value raises nothing";
        EXPECT_EQ(in.InputText(), "NEXT") << "the whole record is read, also when it is dropped";
    }
}

TEST(CAttributeTest, LoadOfAnUnknownVersionSaysWhereAndFails) {
    CAttribute a;
    a.SetSaved(true);
    CRecordFile in(CRecordFile::Mode::Input, "\r\n\r\n\"1.3\",5\r\n");
    in.InputText();
    in.InputText();  // now on the third line, where the version stands
    Prompter().ExpectMsgBox("Bad attribute version number at line #3", platform::vbOK);
    EXPECT_FALSE(a.Load(in));
    ASSERT_FALSE(Prompter().History().empty());
    // The style also carries button bits, so the mask leaves just the icon for the comparison.
    EXPECT_EQ(Prompter().History().back().Style & platform::kMsgBoxIconMask, platform::vbExclamation);
    EXPECT_EQ(Prompter().History().back().Title, "MixWeaver");
}

// Names match in any case, flags come back as Booleans, and CompareDifferent, which is worked out
// rather than set, can be read too. An unknown name gives false instead of an error.
TEST(CAttributeTest, MembersReadByName) {
    CAttribute a;
    a.SetName("Gain");
    a.SetTag("Input gain");
    a.SetFlags(CAttribute::kHardware | CAttribute::kSaved);
    a.SetValue(vb::Integer(4));
    vb::Variant v;
    ASSERT_TRUE(a.GetMember("value", v));
    EXPECT_TRUE(v.Identical(vb::Integer(4)));
    ASSERT_TRUE(a.GetMember("Tag", v));
    EXPECT_TRUE(v.Identical(vb::Variant("Input gain")));
    ASSERT_TRUE(a.GetMember("Hardware", v));
    EXPECT_TRUE(v.Identical(vb::Variant(true)));
    ASSERT_TRUE(a.GetMember("CompareDifferent", v));
    EXPECT_TRUE(v.Identical(vb::Variant(false)));
    EXPECT_FALSE(a.GetMember("Colour", v));
}

} // namespace
} // namespace mwtest
