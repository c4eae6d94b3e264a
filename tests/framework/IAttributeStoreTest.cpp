// The attribute store: its events for the owner, the block around device reports, reset, copy masks, the
// dirty flag and the "ATTRIBUTE_STORE" section of document files.

#include <gtest/gtest.h>

#include "framework/AttributeEventLog.h"
#include "support/ScriptedPrompter.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/CRecordFile.h"
#include "framework/IAttributeStore.h"
#include "platform/system/Prompts.h"

namespace mwtest {
namespace {

using Lines = std::vector<std::string>;

// A store that defines its attributes the way a document does.
class TestStore : public IAttributeStore {
public:
    // Create comes first with a null owner, so the store stands on its own. The attributes then
    // follow in the order in which the section tests expect to find them in the saved text.
    TestStore() {
        Create(nullptr);
        CreateAttributes();
    }
    void CreateAttributes() override {
        // The flags decide what the tests below see: attributes with kSaved go into the file and
        // set the dirty flag, while 0x100 and 0x200 are the bits the copy masks select by. Gain
        // has neither bit, so a copy takes it along with mask 0 but not with 0x100 or 0x300.
        Add("Gain", vb::Integer(0), CAttribute::kHardware | CAttribute::kSaved, "Input gain");
        Add("Mute", vb::Variant(false), CAttribute::kSaved | 0x100, "Mute");
        Add("Online", vb::Variant(false), 0, "");
        // Address carries 0x100 as Mute does, so mask 0x100 would select it too if kNotCopied did
        // not overrule the mask.
        Add("Address", vb::Variant("F00"), CAttribute::kSaved | CAttribute::kNotCopied | 0x100, "");
        Add("Label", vb::Variant(""), CAttribute::kSaved | 0x200, "");
    }
};

// Saving also clears the store's dirty flag, so a test that cares about Dirty has to look at it
// before calling this.
std::string SavedText(IAttributeStore& store) {
    CRecordFile out;
    EXPECT_TRUE(store.Save(out));
    return out.Text();
}

TEST(IAttributeStoreTest, DeviceReportsChangeWithDeviceUpdatesBlocked) {
    TestStore store;
    AttributeEventLog log;
    log.Follow(store);
    // Gain already holds 0, so this report carries no new value.
    store.SetDeviceValue("Gain", vb::Integer(0));
    EXPECT_TRUE(log.Lines.empty()) << "an unchanged report raises nothing";

    // Names are found without regard to case, and the events carry the spelling the attribute was
    // added with. "Before" shows the old value 0, "Changed" the new value 4.
    store.SetDeviceValue("gain", vb::Integer(4));
    EXPECT_EQ(log.Take(), (Lines{"Before Gain 0 blocked", "Changed Gain 4 blocked"}));
    EXPECT_FALSE(store.BlockDeviceUpdate());

    store.SetControlValue("Gain", vb::Integer(5));
    EXPECT_EQ(log.Take(), (Lines{"Before Gain 4", "Changed Gain 5"})) << "a user edit is not blocked";
    // A report for an unknown name is ignored without an exception, and it must not leave the
    // block raised either.
    store.SetDeviceValue("NoSuchName", vb::Integer(1));
    EXPECT_FALSE(store.BlockDeviceUpdate());
}

TEST(IAttributeStoreTest, BlockNestsThroughTheOwnersReactions) {
    TestStore store;
    Lines seen;
    // The subscription is declared after store and seen, so it is destroyed before the two objects
    // its handler refers to.
    vb::Event<const std::string&, const vb::Variant&, const std::shared_ptr<CAttribute>&>::Scoped react(
        store.DataChanged, [&](const std::string& name, const vb::Variant&, const auto&) {
            // The owner answers a report with another report, as the device code does for linked settings.
            if (name == "Gain") store.SetDeviceValue("Online", vb::Variant(true));
            // The entry is written after the nested report has come back, so "Online" stands
            // before "Gain" in the list. The nested call runs this same handler with the name
            // Online, which starts no further report, so the recursion ends there. If the inner
            // report dropped the block outright instead of restoring it, the second entry would
            // read "Gain" without "blocked".
            seen.push_back(name + (store.BlockDeviceUpdate() ? " blocked" : ""));
        });
    store.SetDeviceValue("Gain", vb::Integer(3));
    EXPECT_EQ(seen, (Lines{"Online blocked", "Gain blocked"}));
    EXPECT_FALSE(store.BlockDeviceUpdate()) << "the inner report leaves the outer block in place and both end";
}

TEST(IAttributeStoreTest, ThrowingOwnerDoesNotLeaveTheBlockRaised) {
    TestStore store;
    vb::Event<const std::string&, const vb::Variant&, const std::shared_ptr<CAttribute>&>::Scoped react(
        store.DataChanged, [](const std::string&, const vb::Variant&, const auto&) {
            // The exception leaves the handler in the middle of a report. SetDeviceValue does not
            // pass it on, since the call below would otherwise end the test, and the value 3 is
            // already stored when the handler runs.
            throw vb::VBError(vb::errInvalidCall, "device code failed");
        });
    store.SetDeviceValue("Gain", vb::Integer(3));
    EXPECT_FALSE(store.BlockDeviceUpdate());
    EXPECT_TRUE(store.GetValue("Gain").Identical(vb::Integer(3)));
}

TEST(IAttributeStoreTest, DragHoldsTheReportUntilRelease) {
    TestStore store;
    AttributeEventLog log;
    log.Follow(store);
    // ChangeControlValue is a step of an edit still under way: it takes effect at once, but until
    // FinalizeControlValue a device report for this attribute is put aside instead of moving the
    // control under the user's hand.
    store.ChangeControlValue("Gain", vb::Integer(10));
    store.SetDeviceValue("Gain", vb::Integer(20));
    EXPECT_TRUE(store.GetValue("Gain").Identical(vb::Integer(10)));
    store.FinalizeControlValue("Gain");
    EXPECT_TRUE(store.GetValue("Gain").Identical(vb::Integer(20)));
    // The held value 20 is applied on release, after the report itself has ended, so its two lines
    // carry no "blocked" mark.
    EXPECT_EQ(log.Take(), (Lines{"Before Gain 0", "Changed Gain 10", "Before Gain 10", "Changed Gain 20"}));
    // A drag on an unknown name is an error, unlike a device report for one, which is ignored.
    EXPECT_THROW(store.ChangeControlValue("Missing", vb::Integer(1)), vb::VBError);
    EXPECT_THROW(store.FinalizeControlValue("Missing"), vb::VBError);
}

TEST(IAttributeStoreTest, ResetValueIsAReportOfTheDefaultAndResetAttributesIsSilent) {
    TestStore store;
    store.SetControlValue("Gain", vb::Integer(7));
    AttributeEventLog log;
    log.Follow(store);
    // The default 0 arrives as if the device had sent it. That is why the events are marked
    // "blocked" and why the value, the device value and the compare value all agree afterwards.
    store.ResetValue("Gain");
    auto gain = store.Store()->GetAttribute("Gain");
    EXPECT_TRUE(gain->Value().Identical(vb::Integer(0)));
    EXPECT_TRUE(gain->DeviceValue().Identical(vb::Integer(0)));
    EXPECT_TRUE(gain->CompareValue().Identical(vb::Integer(0)));
    EXPECT_EQ(log.Take(), (Lines{"Before Gain 7 blocked", "Changed Gain 0 blocked"}));

    store.SetControlValue("Label", vb::Variant("x"));
    // The edit of Label has set the dirty flag and filled the log. Both are cleared here so that
    // the checks below show what ResetAttributes does by itself.
    store.Store()->SetDirty(false);
    log.Take();
    store.ResetAttributes();
    EXPECT_TRUE(store.GetValue("Label").Identical(vb::Variant("")));
    EXPECT_TRUE(log.Lines.empty());
    EXPECT_FALSE(store.Dirty());
}

TEST(IAttributeStoreTest, CopyMasksSelectTheAttributes) {
    struct Case {
        // A mask other than 0 picks the attributes whose flags share a bit with it. For example,
        // 0x300 is 0x100 plus 0x200 and so takes Mute through the first bit and Label through the
        // second.
        std::int32_t Mask;
        Lines Copied;
    };
    const Case cases[] = {
        {0, {"Gain", "Mute", "Online", "Label"}},  // everything but the attribute that is never copied
        {0x10, {}},                                // bits below 0x80 select nothing
        {0x100, {"Mute"}},
        {0x300, {"Mute", "Label"}},
    };
    for (const auto& c : cases) {
        TestStore source, target;
        // Each value set on the source differs from the target's default, so every attribute that
        // is copied shows up as a change event of the target.
        source.SetControlValue("Gain", vb::Integer(1));
        source.SetControlValue("Mute", vb::Variant(true));
        source.SetControlValue("Online", vb::Variant(true));
        source.SetControlValue("Address", vb::Variant("F07"));
        source.SetControlValue("Label", vb::Variant("copied"));
        Lines copied;
        vb::Event<const std::string&, const vb::Variant&, const std::shared_ptr<CAttribute>&>::Scoped follow(
            target.DataChanged,
            [&](const std::string& name, const vb::Variant&, const auto&) { copied.push_back(name); });
        // The events come in the order the attributes were added, which the comparison with the
        // expected list relies on.
        EXPECT_TRUE(target.Copy(&source, c.Mask));
        EXPECT_EQ(copied, c.Copied) << "mask " << c.Mask;
        EXPECT_TRUE(target.GetValue("Address").Identical(vb::Variant("F00")));
    }
    TestStore target;
    // A missing source is answered with false, not with an exception.
    EXPECT_FALSE(target.Copy(nullptr, 0));
}

TEST(IAttributeStoreTest, CopyIgnoresNamesTheTargetLacks) {
    TestStore source;
    source.Add("Extra", vb::Integer(1), 0, "");
    TestStore target;
    // A name without a counterpart is no failure: the copy still reports success, and it does not
    // create the attribute in the target.
    EXPECT_TRUE(target.Copy(&source, 0));
    EXPECT_EQ(target.Store()->GetAttribute("Extra"), nullptr);
}

TEST(IAttributeStoreTest, DirtyFollowsSavedChangesSaveAndLoad) {
    TestStore store;
    EXPECT_FALSE(store.Dirty());
    // Online was added with flags 0, so its changes do not count as unsaved work.
    store.SetControlValue("Online", vb::Variant(true));
    EXPECT_FALSE(store.Dirty()) << "Online is not kept in files";
    store.SetDeviceValue("Gain", vb::Integer(2));
    EXPECT_TRUE(store.Dirty()) << "a device report of a saved attribute is a change too";
    std::string text = SavedText(store);
    EXPECT_FALSE(store.Dirty());

    TestStore loaded;
    CRecordFile in(CRecordFile::Mode::Input, text);
    EXPECT_TRUE(loaded.Load(in, false));
    EXPECT_TRUE(loaded.GetValue("Gain").Identical(vb::Integer(2)));
    EXPECT_FALSE(loaded.Dirty()) << "values read from a file are not unsaved changes";
}

TEST(IAttributeStoreTest, SectionRoundTripsThroughSaveAndLoad) {
    TestStore store;
    store.SetControlValue("Label", vb::Variant("Room \"A\", left\r\n\xE9"));
    store.SetControlValue("Mute", vb::Variant(true));
    std::string text = SavedText(store);
    // The count is 4 although the store has five attributes, because Online lacks kSaved. Values
    // still at their defaults, such as Gain, are written as well. Inside a text, the quote, the
    // line ends and the byte 0xE9 become a backslash with three decimal digits: 034, 013, 010 and
    // 233. The comma stays as it is, since the quotes around the field protect it.
    EXPECT_EQ(text,
              "\"ATTRIBUTE_STORE\",\"1.0\",4\r\n"
              "\"ATTRIBUTE\",\"Gain\",\"1.2\",0\r\n"
              "\"ATTRIBUTE\",\"Mute\",\"1.2\",#TRUE#\r\n"
              "\"ATTRIBUTE\",\"Address\",\"1.2\",\"F00\"\r\n"
              "\"ATTRIBUTE\",\"Label\",\"1.2\",\"Room \\034A\\034, left\\013\\010\\233\"\r\n");

    TestStore loaded;
    // The extra record stands for what follows the section in a document file. Load has to stop
    // after the four announced attributes, or it would swallow the start of that record.
    CRecordFile in(CRecordFile::Mode::Input, text + "\"DEVICE\",\"F00\"\r\n");
    EXPECT_TRUE(loaded.Load(in, false));
    EXPECT_TRUE(loaded.GetValue("Label").Identical(vb::Variant("Room \"A\", left\r\n\xE9")));
    EXPECT_TRUE(loaded.GetValue("Mute").Identical(vb::Variant(true)));
    EXPECT_EQ(in.InputText(), "DEVICE") << "the records of the document's class follow untouched";
}

TEST(IAttributeStoreTest, EmptySectionLoadsAndComparesSuccessfully) {
    // The plain class is used here because its one attribute is not saved, which gives a section
    // that announces 0 attributes.
    IAttributeStore store;
    store.Create(nullptr);
    store.Add("Online", vb::Variant(false), 0, "");
    std::string text = SavedText(store);
    EXPECT_EQ(text, "\"ATTRIBUTE_STORE\",\"1.0\",0\r\n");

    CRecordFile in(CRecordFile::Mode::Input, text + "\"DEVICE\",\"F00\"\r\n");
    EXPECT_TRUE(store.Load(in, false));
    EXPECT_EQ(in.InputText(), "DEVICE");
    CRecordFile again(CRecordFile::Mode::Input, text);
    // With 0 records announced there is nothing to differ or to be missing, so Compare succeeds
    // even at the end of the file.
    EXPECT_TRUE(store.Compare(again));
}

TEST(IAttributeStoreTest, LoadPassesOverFieldsThatStartNoRecord) {
    TestStore store;
    // The count 3 is used up by Gain, Online and the second Label. The empty line and the STRAY
    // record are skipped without being counted, and so is the Label record with version 1.3. If
    // that one counted, the load would end before it reached "good".
    CRecordFile in(CRecordFile::Mode::Input,
                   "\r\n\"ATTRIBUTE_STORE\",\"1.0\",3\r\n"
                   "\"ATTRIBUTE\",\"Gain\",\"1.2\",1\r\n"
                   "\"STRAY\"\r\n"
                   "\"ATTRIBUTE\",\"Online\",\"1.2\",#TRUE#\r\n"
                   "\"ATTRIBUTE\",\"Label\",\"1.3\",\"bad\"\r\n"
                   "\"ATTRIBUTE\",\"Label\",\"1.2\",\"good\"\r\n"
                   "\"DEVICE\"\r\n");
    Prompter().ExpectMsgBox("Bad attribute version number at line #6", platform::vbOK);
    EXPECT_TRUE(store.Load(in, false));
    EXPECT_TRUE(store.GetValue("Gain").Identical(vb::Integer(1)));
    EXPECT_TRUE(store.GetValue("Online").Identical(vb::Variant(false))) << "not saved, passed over but counted";
    EXPECT_TRUE(store.GetValue("Label").Identical(vb::Variant("good")));
    EXPECT_EQ(in.InputText(), "DEVICE");
}

TEST(IAttributeStoreTest, LoadRefusesOtherSections) {
    // In turn: another record where the header should be, a header with an unknown version, a
    // count that is no number, and an empty file. Each is refused by the return value, without an
    // exception.
    const char* files[] = {"\"DEVICE\",\"F00\"\r\n", "\"ATTRIBUTE_STORE\",\"2.0\",0\r\n",
                           "\"ATTRIBUTE_STORE\",\"1.0\",\"many\"\r\n", ""};
    for (const char* text : files) {
        TestStore store;
        CRecordFile in(CRecordFile::Mode::Input, text);
        EXPECT_FALSE(store.Load(in, false)) << text;
    }
}

// A section that cannot be read whole fails and notes why on the file, so the one who opened it can say so.
TEST(IAttributeStoreTest, ASectionThatCannotBeReadWholeFailsAndSaysWhy) {
    struct Case {
        const char* Text;
        const char* Problem;
        // The line where reading gave up: 1 when the header's count is already impossible, and 3,
        // the last line present, when the file ends before the third attribute.
        std::int32_t Line;
    };
    const Case cases[] = {
        {"\"ATTRIBUTE_STORE\",\"1.0\",-2\r\n\"ATTRIBUTE\",\"Gain\",\"1.2\",1\r\n",
         "the attribute section announces -2 attributes", 1},
        {"\"ATTRIBUTE_STORE\",\"1.0\",3\r\n\"ATTRIBUTE\",\"Gain\",\"1.2\",1\r\n\"ATTRIBUTE\",\"Mute\",\"1."
         "2\",#TRUE#\r\n",
         "the file ends after 2 of the 3 attributes its section announces", 3},
    };
    for (const auto& c : cases) {
        TestStore store;
        CRecordFile in(CRecordFile::Mode::Input, c.Text);
        EXPECT_FALSE(store.Load(in, false)) << c.Text;
        EXPECT_EQ(in.Problem(), c.Problem);
        EXPECT_EQ(in.ProblemLine(), c.Line) << c.Text;
    }
}

TEST(IAttributeStoreTest, CompareStopsAtTheFirstRecordThatIsNoAttribute) {
    TestStore store;
    // Compare is stricter than Load, which passes over a stray record. Here the DEVICE record ends
    // the pass although three attributes are announced, so the Label record behind it is not read
    // and the result is false.
    CRecordFile in(CRecordFile::Mode::Input,
                   "\"ATTRIBUTE_STORE\",\"1.0\",3\r\n"
                   "\"ATTRIBUTE\",\"Gain\",\"1.2\",6\r\n"
                   "\"DEVICE\",\"F00\",\"x\"\r\n"
                   "\"ATTRIBUTE\",\"Label\",\"1.2\",\"late\"\r\n");
    EXPECT_FALSE(store.Compare(in));
    auto gain = store.Store()->GetAttribute("Gain");
    // What was read before the stop stays: Gain has 6 as its compare value and counts as
    // different. Its own value and the dirty flag are untouched, because comparing is no change.
    EXPECT_TRUE(gain->CompareValue().Identical(vb::Integer(6)));
    EXPECT_TRUE(gain->CompareDifferent());
    EXPECT_TRUE(store.Store()->GetCompareValue("Label").Identical(vb::Variant("")));
    EXPECT_TRUE(store.GetValue("Gain").Identical(vb::Integer(0)));
    EXPECT_FALSE(store.Dirty());
    store.ResetCompare();
    EXPECT_FALSE(gain->CompareDifferent());
}

TEST(IAttributeStoreTest, AddRemoveAndAStoreThatIsGone) {
    TestStore store;
    // Names are unique without regard to case, so "GAIN" collides with "Gain".
    EXPECT_THROW(store.Add("GAIN", vb::Integer(1), 0, ""), vb::VBError);
    EXPECT_TRUE(store.Remove("gain"));
    EXPECT_FALSE(store.Remove("gain"));
    // Reading a name that is gone gives an empty variant, not an exception.
    EXPECT_TRUE(store.GetValue("Gain").IsEmpty());

    // The shared pointer keeps the attribute alive beyond Destroy, so the test can see that it has
    // been cut off from its data source.
    auto label = store.Store()->GetAttribute("Label");
    store.Destroy();
    EXPECT_EQ(store.Store(), nullptr);
    EXPECT_EQ(label->DataSource(), nullptr);
    EXPECT_TRUE(store.GetValue("Label").IsEmpty());
    // After Destroy the setters do nothing and do not throw, while Remove and Save report the
    // failure through their return values.
    store.SetControlValue("Label", vb::Variant("x"));
    store.SetDeviceValue("Label", vb::Variant("x"));
    EXPECT_FALSE(store.Remove("Label"));
    CRecordFile out;
    EXPECT_FALSE(store.Save(out));
}

} // namespace
} // namespace mwtest
