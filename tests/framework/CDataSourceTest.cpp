// The data source: keys, the change rule and its events, the control drag and the device report held during
// it, compare mode, and the reading of single "ATTRIBUTE" records.

#include <gtest/gtest.h>

#include "framework/AttributeEventLog.h"
#include "support/VBErrors.h"
#include "support/ScriptedPrompter.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/CRecordFile.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Prompts.h"

namespace mwtest {
namespace {

using Lines = std::vector<std::string>;

// Gain is a saved hardware number at position 1, Label a text with no flags at position 2, so the
// pair shows both sides of the saved rule. The log starts after both are added, and the shared
// pointers keep the attributes readable after a removal.
class DataSourceTest : public ::testing::Test {
protected:
    DataSourceTest() {
        gain = source.AddAttribute("Gain", vb::Integer(0), CAttribute::kHardware | CAttribute::kSaved, "Gain", 0);
        label = source.AddAttribute("Label", vb::Variant("none"), 0, "", 0);
        log.Follow(source);
    }
    CDataSource source;
    std::shared_ptr<CAttribute> gain;
    std::shared_ptr<CAttribute> label;
    AttributeEventLog log;
};

TEST_F(DataSourceTest, TheTwoChangeRulesSideBySide) {
    // The data source decides whether a change happens at all; the attribute setter decides whether the
    // attribute raises ValueChanged. They disagree about Empty, and only there.
    struct Case {
        vb::Variant Held;
        vb::Variant Next;
        bool DataSourceChange;
        bool SetterChange;
    };
    // The data source takes Empty as equal to 0, to "" and to Empty, so those rows change nothing
    // there, while the setter replaces an Empty value every time. True equals Integer -1 because
    // that is its numeric value in VB.
    const Case cases[] = {
        {vb::Variant(), vb::Integer(0), false, true},
        {vb::Variant(), vb::Variant(""), false, true},
        {vb::Variant(), vb::Variant(), false, true},
        {vb::Integer(5), vb::Long(5), false, false},
        {vb::Integer(5), vb::Variant("5"), true, true},
        {vb::Variant("a"), vb::Variant("A"), true, true},
        {vb::Variant(true), vb::Integer(-1), false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(!DataSourceValuesEqual(c.Held, c.Next), c.DataSourceChange) << Shown(c.Held) << " " << Shown(c.Next);
        // AttributeValueDiffers does not carry the Empty rule by itself here; the setter's full
        // rule is Held being Empty or the two values differing.
        EXPECT_EQ(c.Held.IsEmpty() || AttributeValueDiffers(c.Held, c.Next), c.SetterChange);

        auto attribute = source.AddAttribute("Rule", c.Held, 0, "", 0);
        log.Take();
        source.SetValue("Rule", c.Next);
        // One change is two lines, Started and Finished; a value taken as equal leaves the log
        // without either.
        EXPECT_EQ(log.TakeChanges().size(), c.DataSourceChange ? 2u : 0u) << Shown(c.Held) << " " << Shown(c.Next);
        // The name has to be freed for the next row, as adding "Rule" twice would raise a
        // duplicate key error.
        source.RemoveAttribute("Rule");
    }
    // Objects: only the same object is equal.
    auto object = std::make_shared<CAttribute>();
    // Identity decides, not content: two newly made attributes are still different objects.
    EXPECT_TRUE(DataSourceValuesEqual(vb::Variant(object), vb::Variant(object)));
    EXPECT_FALSE(DataSourceValuesEqual(vb::Variant(object), vb::Variant(std::make_shared<CAttribute>())));
    EXPECT_FALSE(DataSourceValuesEqual(vb::Variant(object), vb::Variant()));
}

TEST_F(DataSourceTest, ARealChangeRaisesBothEventsAndMarksSavedAttributesDirty) {
    source.SetValue("gain", vb::Integer(3));
    // The order is part of the contract: Started carries old and new value, the compare flip falls
    // in between, and Finished comes last. The flip to True happens because the compare value
    // still holds the initial 0 while the value is now 3.
    EXPECT_EQ(log.Take(), (Lines{"Started Gain 0->3", "Parameter Gain CompareDifferent True", "Finished Gain 3"}));
    EXPECT_TRUE(source.Dirty());

    source.SetDirty(false);
    source.SetValue("GAIN", vb::Long(3));
    source.SetValue("Label", vb::Variant("main"));
    // TakeChanges gives only Started and Finished lines. Label also moves away from its compare
    // value "none" here, but that parameter line is not part of the result.
    EXPECT_EQ(log.TakeChanges(), (Lines{"Started Label \"none\"->\"main\"", "Finished Label \"main\""}));
    EXPECT_FALSE(source.Dirty()) << "Label is not saved, and Gain did not change";
}

TEST_F(DataSourceTest, NamesIgnoreCaseAndPositionsCountFromOne) {
    // The failed add must leave the collection as it was, which the count of 2 confirms.
    EXPECT_EQ(mwtest::ErrorNumber([&] { source.AddAttribute("gain", vb::Integer(1), 0, "", 0); }), vb::errDuplicateKey);
    EXPECT_EQ(source.Count(), 2);
    EXPECT_TRUE(source.GetAttribute("GAIN") == gain);
    EXPECT_TRUE(source.GetAttribute(2) == label);
    // Reading past the end gives a null pointer, while setting by a bad position raises a
    // subscript error.
    EXPECT_EQ(source.GetAttribute(3), nullptr);
    EXPECT_EQ(source.GetAttribute("Missing"), nullptr);
    EXPECT_EQ(source.Attributes(), (std::vector<std::shared_ptr<CAttribute>>{gain, label}));
    // Adding an attribute also puts its initial value into the compare value, so it starts without
    // a difference.
    EXPECT_TRUE(gain->CompareValue().Identical(vb::Integer(0)));
    EXPECT_FALSE(gain->CompareDifferent()) << "a fresh attribute shows no difference";
}

// Direct sets, drag steps and removals raise on an unknown key, with different errors for a name
// and for a position. Control and device values, compare values, flags and reads pass over it, and
// reads then give Empty or 0.
TEST_F(DataSourceTest, UnknownKeysRaiseOnlyWhereTheChangeMustNotBeLost) {
    EXPECT_EQ(mwtest::ErrorNumber([&] { source.SetValue("Missing", vb::Integer(1)); }), vb::errInvalidCall);
    EXPECT_EQ(mwtest::ErrorNumber([&] { source.SetValue(7, vb::Integer(1)); }), vb::errSubscriptOutOfRange);
    EXPECT_EQ(mwtest::ErrorNumber([&] { source.ChangeControlValue("Missing", vb::Integer(1)); }), vb::errInvalidCall);
    EXPECT_EQ(mwtest::ErrorNumber([&] { source.FinalizeControlValue("Missing"); }), vb::errInvalidCall);
    EXPECT_EQ(mwtest::ErrorNumber([&] { source.ErrorValue("Missing"); }), vb::errInvalidCall);
    EXPECT_EQ(mwtest::ErrorNumber([&] { source.RemoveAttribute("Missing"); }), vb::errInvalidCall);
    // Paths that meet names of other models ignore them.
    source.SetControlValue("Missing", vb::Integer(1));
    source.SetDeviceValue("Missing", vb::Integer(1));
    source.SetCompareValue("Missing", vb::Integer(1));
    source.SetFlag("Missing", 1, true);
    EXPECT_TRUE(source.GetValue("Missing").IsEmpty());
    EXPECT_TRUE(source.GetDefaultValue("Missing").IsEmpty());
    EXPECT_TRUE(source.GetCompareValue("Missing").IsEmpty());
    EXPECT_EQ(source.GetFlag("Missing"), 0);
    EXPECT_TRUE(log.Lines.empty());
}

// ChangeControlValue applies the dragged value at once and marks the control as held. A report
// that arrives meanwhile goes to the device and compare values and sets DeviceUpdated;
// FinalizeControlValue then applies it. Here the value runs 0, 3, and on release 7.
TEST_F(DataSourceTest, DeviceReportDuringADragWaitsForTheRelease) {
    source.ChangeControlValue("Gain", vb::Integer(3));
    source.SetDeviceValue("Gain", vb::Integer(7));
    EXPECT_TRUE(gain->Value().Identical(vb::Integer(3))) << "the user still holds the control";
    EXPECT_TRUE(gain->DeviceValue().Identical(vb::Integer(7)));
    EXPECT_TRUE(gain->CompareValue().Identical(vb::Integer(7)));
    EXPECT_TRUE(gain->DeviceUpdated());
    // Only one flip is logged: 3 differs from the compare value 0, and still differs when the
    // report makes that 7.
    EXPECT_EQ(log.Take(), (Lines{"Started Gain 0->3", "Parameter Gain CompareDifferent True", "Finished Gain 3"}));

    source.FinalizeControlValue("Gain");
    EXPECT_TRUE(gain->Value().Identical(vb::Integer(7)));
    EXPECT_FALSE(gain->DelayControlUpdate());
    EXPECT_FALSE(gain->DeviceUpdated());
    // With 7 applied, value and compare value agree again, so the difference goes back to False
    // before Finished.
    EXPECT_EQ(log.Take(),
              (Lines{"Started Gain 3->7", "Parameter Gain CompareDifferent False", "Finished Gain 7"}));

    // A drag without a report keeps the user's value; a report after the drag applies at once.
    source.ChangeControlValue("Gain", vb::Integer(4));
    // The release above cleared DeviceUpdated. Were it still set, the old report of 7 would
    // replace the user's 4 here.
    source.FinalizeControlValue("Gain");
    EXPECT_TRUE(gain->Value().Identical(vb::Integer(4)));
    log.Take();
    source.SetDeviceValue("Gain", vb::Integer(5));
    EXPECT_EQ(log.TakeChanges(), (Lines{"Started Gain 4->5", "Finished Gain 5"}));
    source.SetDeviceValue("Gain", vb::Integer(5));
    EXPECT_TRUE(log.Lines.empty()) << "a report of the value held changes nothing";
}

TEST_F(DataSourceTest, ReportEqualToTheDraggedValueChangesNothingOnRelease) {
    source.ChangeControlValue("Gain", vb::Integer(6));
    source.SetDeviceValue("Gain", vb::Integer(6));
    log.Take();
    // The held report is 6 and so is the value, so the normal change rule finds nothing to do.
    // DeviceUpdated must be cleared all the same, or the next release would apply a stale report.
    source.FinalizeControlValue("Gain");
    EXPECT_TRUE(log.Lines.empty());
    EXPECT_FALSE(gain->DeviceUpdated());
}

// In compare mode a report skips the value and the device value, which is still Empty afterwards.
// Gain compares 0 with 9 and flips; Label gets the "none" it already holds and stays silent.
TEST_F(DataSourceTest, InCompareModeReportsReachTheCompareValuesOnly) {
    source.SetCompareFlag(true);
    source.SetDeviceValue("Gain", vb::Integer(9));
    source.SetDeviceValue("Label", vb::Variant("none"));
    EXPECT_TRUE(gain->Value().Identical(vb::Integer(0)));
    EXPECT_TRUE(gain->DeviceValue().IsEmpty());
    EXPECT_TRUE(gain->CompareValue().Identical(vb::Integer(9)));
    EXPECT_TRUE(gain->CompareDifferent());
    EXPECT_FALSE(label->CompareDifferent());
    EXPECT_EQ(log.Take(), (Lines{"Parameter Gain CompareDifferent True"}));

    source.SetCompareFlag(false);
    source.ResetCompare();
    EXPECT_FALSE(gain->CompareDifferent());
    EXPECT_EQ(log.Take(), (Lines{"Parameter Gain CompareDifferent False"}));
}

TEST_F(DataSourceTest, ErrorValueEndsTheDragWithTheDeviceValue) {
    // Outside a drag the report sets value and device value to 2. The drag to 8 changes only the
    // value, so ErrorValue can return to 2 and release the control.
    source.SetDeviceValue("Gain", vb::Integer(2));
    source.ChangeControlValue("Gain", vb::Integer(8));
    log.Take();
    source.ErrorValue("Gain");
    EXPECT_TRUE(gain->Value().Identical(vb::Integer(2)));
    EXPECT_FALSE(gain->DelayControlUpdate());
    EXPECT_EQ(log.TakeChanges(), (Lines{"Started Gain 8->2", "Finished Gain 2"}));
}

TEST_F(DataSourceTest, InitSetsDefaultsWithoutDataSourceEvents) {
    source.SetValue("Gain", vb::Integer(5));
    source.SetValue("Label", vb::Variant("x"));
    // Setting Gain, a saved attribute, made the source dirty; clearing that here lets the later
    // check speak for Init alone.
    source.SetDirty(false);
    int valueChanges = 0;
    vb::Event<const vb::Variant&>::Scoped count(gain->ValueChanged(), [&](const vb::Variant&) { ++valueChanges; });
    log.Take();
    // Init goes past the data source's change path: the attribute raises its own ValueChanged
    // once, but there is no Started or Finished and nothing becomes dirty.
    source.Init();
    EXPECT_TRUE(gain->Value().Identical(vb::Integer(0)));
    EXPECT_TRUE(label->Value().Identical(vb::Variant("none")));
    EXPECT_EQ(valueChanges, 1);
    EXPECT_FALSE(source.Dirty());
    // Searching from position 0 tests for a prefix. Parameter lines are allowed because returning
    // to the default also ends the compare difference.
    for (const auto& line : log.Lines) EXPECT_EQ(line.rfind("Parameter", 0), 0u) << line;
}

TEST_F(DataSourceTest, RemoveAndDestroyTellTheAttributes) {
    Lines destroyed;
    vb::Event<>::Scoped a(gain->DestroyEvent(), [&] { destroyed.push_back("Gain"); });
    vb::Event<>::Scoped b(label->DestroyEvent(), [&] { destroyed.push_back("Label"); });
    // Removal raises the attribute's DestroyEvent and clears its link to the source. The Gain
    // added afterwards is another object without a handler here, so Destroy adds only Label to the
    // list.
    source.RemoveAttribute(1);
    EXPECT_EQ(gain->DataSource(), nullptr);
    EXPECT_EQ(source.GetAttribute("Gain"), nullptr);
    source.AddAttribute("Gain", vb::Integer(1), 0, "", 0);  // the name is free again
    source.Destroy();
    EXPECT_EQ(source.Count(), 0);
    EXPECT_EQ(destroyed, (Lines{"Gain", "Label"}));
}

TEST_F(DataSourceTest, RenamedAttributeStillLeavesCleanly) {
    // The source filed the attribute under "Label", and the new name does not change that key.
    // Removal has to free the original key; otherwise the last add would fail as a duplicate.
    label->SetName("Caption");
    source.RemoveAttribute(2);
    EXPECT_EQ(source.Count(), 1);
    EXPECT_EQ(source.GetAttribute("Label"), nullptr);
    source.AddAttribute("Label", vb::Integer(0), 0, "", 0);
}

TEST_F(DataSourceTest, LoadReadsEveryRecordVersion) {
    struct Case {
        std::string Record;
        bool LoadAll;
        bool Result;
        vb::Variant Gain;
        vb::Variant Label;
    };
    // Empty lines before a record are skipped. In 1.1 and 1.0 the default is read but not stored,
    // so 99 is dropped and -4 or 70000 becomes the value. Label is not saved and takes its value
    // only with LoadAll. An unknown name is read through and still returns true; a different tag
    // returns false.
    const Case cases[] = {
        {"\"ATTRIBUTE\",\"Gain\",\"1.2\",12", false, true, vb::Integer(12), vb::Variant("none")},
        {"\r\n\r\n\"ATTRIBUTE\",\"gain\",\"1.1\",99,-4", false, true, vb::Integer(-4), vb::Variant("none")},
        {"\"ATTRIBUTE\",\"Gain\",\"1.0\",#TRUE#,99,70000", false, true, vb::Long(70000), vb::Variant("none")},
        {"\"ATTRIBUTE\",\"Label\",\"1.2\",\"new\"", false, true, vb::Integer(0), vb::Variant("none")},
        {"\"ATTRIBUTE\",\"Label\",\"1.1\",\"a\",\"b\r\nc\"", true, true, vb::Integer(0), vb::Variant("b\r\nc")},
        {"\"ATTRIBUTE\",\"Other\",\"1.0\",#FALSE#,\"x\",\"y\r\nz\"", true, true, vb::Integer(0),
         vb::Variant("none")},
        {"\"DOCUMENT\",\"x\"", false, false, vb::Integer(0), vb::Variant("none")},
    };
    for (const auto& c : cases) {
        CDataSource fresh;
        fresh.AddAttribute("Gain", vb::Integer(0), CAttribute::kSaved, "", 0);
        fresh.AddAttribute("Label", vb::Variant("none"), 0, "", 0);
        CRecordFile in(CRecordFile::Mode::Input, c.Record + "\r\n\"NEXT\"\r\n");
        EXPECT_EQ(fresh.Load(in, c.LoadAll), c.Result) << c.Record;
        EXPECT_TRUE(fresh.GetValue("Gain").Identical(c.Gain)) << c.Record;
        EXPECT_TRUE(fresh.GetValue("Label").Identical(c.Label)) << c.Record;
        EXPECT_TRUE(fresh.GetDefaultValue("Gain").Identical(vb::Integer(0))) << "defaults stay the program's";
        // The reading position matters only for an accepted record: the next call must find the
        // following field there, even if the values were dropped.
        if (c.Result) {
            EXPECT_EQ(in.InputText(), "NEXT") << c.Record;
        }
    }
}

// Each text ends before its value field: 1.2 right after the version, 1.1 after the default 5, and
// 1.0 after the hardware flag.
TEST_F(DataSourceTest, TruncatedRecordKeepsTheValueAndFails) {
    // A file cut short must not turn the value into Empty.
    for (const char* record : {"\"ATTRIBUTE\",\"Gain\",\"1.2\"\r\n", "\"ATTRIBUTE\",\"Gain\",\"1.1\",5\r\n",
                               "\"ATTRIBUTE\",\"Gain\",\"1.0\",#TRUE#,"}) {
        source.SetValue("Gain", vb::Integer(8));
        CRecordFile in(CRecordFile::Mode::Input, record);
        EXPECT_FALSE(source.Load(in, false)) << record;
        EXPECT_TRUE(gain->Value().Identical(vb::Integer(8))) << record;
    }
}

// The fixture gives Gain the hardware flag, so the #FALSE# field has to clear it, not just leave
// it alone.
TEST_F(DataSourceTest, OldRecordSetsTheHardwareFlag) {
    CRecordFile in(CRecordFile::Mode::Input, "\"ATTRIBUTE\",\"Gain\",\"1.0\",#FALSE#,0,3\r\n");
    EXPECT_TRUE(source.Load(in, false));
    EXPECT_FALSE(gain->Hardware());
    EXPECT_EQ(log.TakeChanges(), (Lines{"Started Gain 0->3", "Finished Gain 3"})) << "a loaded value takes the change path";
}

TEST_F(DataSourceTest, BadVersionIsReportedWithItsLine) {
    Prompter().ExpectMsgBox("Bad attribute version number at line #2", platform::vbOK);
    CRecordFile in(CRecordFile::Mode::Input, "\r\n\"ATTRIBUTE\",\"Gain\",\"1.3\",5\r\n");
    EXPECT_FALSE(source.Load(in, false));
    EXPECT_TRUE(gain->Value().Identical(vb::Integer(0)));
}

// Each call to Compare reads one record. The first puts 4 into Gain's compare value and leaves the
// value at 0, the second is read but not stored, and the third call stops at the empty line, which
// Load would have skipped.
TEST_F(DataSourceTest, CompareReadsIntoTheCompareValues) {
    CRecordFile in(CRecordFile::Mode::Input,
                   "\"ATTRIBUTE\",\"Gain\",\"1.2\",4\r\n\"ATTRIBUTE\",\"Label\",\"1.2\",\"x\"\r\n\r\n"
                   "\"ATTRIBUTE\",\"Gain\",\"1.2\",0\r\n");
    EXPECT_TRUE(source.Compare(in));
    EXPECT_TRUE(gain->Value().Identical(vb::Integer(0)));
    EXPECT_TRUE(gain->CompareValue().Identical(vb::Integer(4)));
    EXPECT_TRUE(gain->CompareDifferent());
    EXPECT_TRUE(source.Compare(in)) << "an attribute that is not saved is passed over";
    EXPECT_TRUE(label->CompareValue().Identical(vb::Variant("none")));
    EXPECT_FALSE(source.Compare(in)) << "empty lines are not skipped here";
    EXPECT_FALSE(source.Dirty());
}

} // namespace
} // namespace mwtest
