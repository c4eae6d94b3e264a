/*
 * Runs a hosted radio group through its captions, layout, selection and saved properties, and
 * compares the lit lamps and the recorded events with what each step should cause. The fixture
 * sizes and fills the group, shows the host and only then attaches the log, so the log starts
 * without the traffic of building the lamps. Clicks travel through the lamp widgets, while the
 * setters act on the group directly, and the two routes leave different event lists. Taking the
 * log hands over what has gathered since the previous take, so a test has to take it between steps
 * it wants to tell apart.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "ControlsFixture.h"
#include "controls/KIRVRadioButtons.h"
#include "platform/instruments/iSwitchLedX.h"
#include "platform/runtime/VBError.h"
#include "platform/ui/PropertyBag.h"

using mwtest::Log;
using platform::PropertyBag;

namespace {

class RadioGroup : public ::testing::Test {
protected:
    // The group must be shown before a test touches the lamps, because they are built on show.
    // Attaching the log last keeps the notifications of that build out of the first comparison.
    RadioGroup() {
        group = new KIRVRadioButtons(&host);
        group->Move(0, 0, 990, 375);
        group->InitProperties();
        host.ShowActive();
        log.Watch(group->Change, "Change");
        log.WatchNotifications(*group);
    }
    // Sends a real press and release to the lamp's centre, so the selection changes through the
    // lamp's own mouse handling and not through SetPosition.
    void ClickLamp(int index) {
        auto* lamp = group->cmdButton(index);
        QTest::mouseClick(lamp, Qt::LeftButton, {}, lamp->rect().center());
    }
    // Collects every active index, so comparing with a one-element list proves both that the
    // expected lamp is lit and that no second one stayed lit.
    std::vector<int> LitLamps() const {
        std::vector<int> lit;
        for (int i = 0; i < group->LampCount(); ++i)
            if (group->cmdButton(i)->Active()) lit.push_back(i);
        return lit;
    }

    mwtest::Host host;
    KIRVRadioButtons* group;
    mwtest::EventLog log;
};

} // namespace

TEST_F(RadioGroup, CaptionsGiveOneLampEach) {
    struct Case {
        std::string captions;
        std::vector<std::string> lamps;
    };
    // Blanks around an item are trimmed, and a trailing comma adds an empty last lamp. A comma in
    // first place does not split: ",A,B" gives ",A" and "B", two lamps and not three.
    for (const Case& c : {Case{"1,2,3", {"1", "2", "3"}}, Case{" Low , High ", {"Low", "High"}},
                          Case{"A,B,", {"A", "B", ""}}, Case{",A,B", {",A", "B"}}}) {
        group->SetCaptions(c.captions);
        std::vector<std::string> lamps;
        for (int i = 0; i < group->LampCount(); ++i) lamps.push_back(group->cmdButton(i)->Caption());
        EXPECT_EQ(lamps, c.lamps) << c.captions;
        EXPECT_EQ(group->Count(), static_cast<int>(c.lamps.size()));
    }
}

TEST_F(RadioGroup, LampsShareTheRowLessTheSpacing) {
    ASSERT_EQ(group->LampCount(), 3);
    // Two gaps of 30 leave 990 - 60 = 930, so each lamp is 310 wide and the next one starts 310 +
    // 30 = 340 further on.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(group->cmdButton(i)->Width(), 310);
        EXPECT_EQ(group->cmdButton(i)->Height(), 375);
        EXPECT_EQ(group->cmdButton(i)->Left(), 340 * i);
        EXPECT_EQ(group->cmdButton(i)->Top(), 0);
    }
    group->SetOrientation(1);
    group->Move(0, 0, 600, 1000);
    // (1000 - 2 * 30) / 3 = 313.33 rounds to 313.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(group->cmdButton(i)->Width(), 600);
        EXPECT_EQ(group->cmdButton(i)->Height(), 313);
        // The step is the rounded height plus the gap, 313 + 30 = 343. The third lamp starts at
        // 686 and ends at 999, one unit short of the group's height.
        EXPECT_EQ(group->cmdButton(i)->Top(), 343 * i);
    }
}

TEST_F(RadioGroup, ClickingTheLitLampRaisesChangeOnlyAndAnotherMovesTheSelection) {
    ASSERT_EQ(LitLamps(), std::vector<int>{0});
    ClickLamp(0);
    EXPECT_EQ(LitLamps(), std::vector<int>{0});
    EXPECT_EQ(log.Take(), Log{"Change"});

    ClickLamp(2);
    EXPECT_EQ(LitLamps(), std::vector<int>{2});
    EXPECT_EQ(group->Position(), 2);
    // The three notifications precede Change, so a Change handler already finds the new selection.
    EXPECT_EQ(log.Take(), (Log{"~Value", "~Caption", "~Position", "Change"}));
}

TEST_F(RadioGroup, PositionsOutsideOrUnchangedAreIgnored) {
    // With three lamps the positions run from 0 to 2: 3 is one too high, -1 too low, and 0 is
    // already selected.
    for (int p : {3, -1, 0}) {
        group->SetPosition(p);
        EXPECT_EQ(group->Position(), 0) << p;
    }
    EXPECT_EQ(log.Take(), Log{});
    group->SetPosition(1);
    EXPECT_EQ(LitLamps(), std::vector<int>{1});
    // Selecting from code notifies the bound properties but raises no Change, unlike a click.
    EXPECT_EQ(log.Take(), (Log{"~Value", "~Caption", "~Position"}));
}

TEST_F(RadioGroup, ShorterCaptionsRemoveLampsAndPullTheSelectionIn) {
    group->SetCaptions("1,2,3,4,5");
    group->SetPosition(4);
    group->SetCaptions("1,2,3");
    EXPECT_EQ(group->LampCount(), 3);
    // Position 4 no longer exists among three lamps, so the selection moves to the last one, 2.
    EXPECT_EQ(group->Position(), 2);
    EXPECT_EQ(LitLamps(), std::vector<int>{2});
}

TEST_F(RadioGroup, SelectsByValueAndByCaption) {
    group->SetValue(vb::Long(2));
    EXPECT_EQ(group->Position(), 1);
    // No lamp stands for 4, so the selection stays where the value 2 had put it.
    group->SetValue(vb::Long(4));
    EXPECT_EQ(group->Position(), 1);

    group->SetCaptions("0 - 15,16 - 31,32 - 47");
    group->SetValues("0,1,2");
    // 1.5 is not rounded up to 2, which would have selected position 2.
    group->SetValue(1.5);
    EXPECT_EQ(group->Position(), 1);
    group->SetValue(vb::Long(2));
    EXPECT_EQ(vb::CStr(group->Caption()), "32 - 47");

    // Repeated captions: the last equal one stays selected.
    group->SetCaptions("A,B,A");
    group->SetCaption(" A ");
    EXPECT_EQ(group->Position(), 2);

    // With fewer values than captions the value reads empty.
    group->SetValues("x");
    EXPECT_EQ(vb::CStr(group->Value()), "");
    EXPECT_EQ(group->Value().Type(), vb::VarType::String);
}

TEST_F(RadioGroup, CountCannotBeWritten) {
    try {
        group->SetCount(5);
        // FAIL leaves the test at once, so the count below is compared only after the setter has
        // thrown.
        FAIL() << "no error";
    } catch (const vb::VBError& e) {
        EXPECT_EQ(e.Number, 382);
    }
    EXPECT_EQ(group->Count(), 3);
}

TEST_F(RadioGroup, DisablingBlacksOutTheLampsAndEnablingRestoresTheColour) {
    group->SetEnabled(false);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(group->cmdButton(i)->Enabled());
        EXPECT_EQ(group->cmdButton(i)->ActiveColor(), 0u);
    }
    // A colour written while the group is disabled reaches the lamps straight away, so the black
    // lasts only until the next SetColor.
    group->SetColor(0x00FF00);
    EXPECT_EQ(group->cmdButton(1)->ActiveColor(), 0x00FF00u);
    group->SetEnabled(true);
    EXPECT_TRUE(group->cmdButton(2)->Enabled());
    EXPECT_EQ(group->cmdButton(2)->ActiveColor(), 0x00FF00u);
}

TEST_F(RadioGroup, RepaintingLaysNothingOutAndAResizeNotifiesOnlyWhenItChangedSomething) {
    group->repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(log.Take(), Log{});
    group->Move(0, 0, 990, 375);
    EXPECT_EQ(log.Take(), Log{});
    group->Move(0, 0, 1290, 375);
    // (1290 - 60) / 3 = 410, plus the gap of 30 gives 440. The new layout notifies all three
    // properties although the selection did not move.
    EXPECT_EQ(group->cmdButton(1)->Left(), 440);
    EXPECT_EQ(log.Take(), (Log{"~Value", "~Caption", "~Position"}));
}

TEST_F(RadioGroup, NoCaptionsLeaveNothingToChoose) {
    group->SetCaptions("");
    EXPECT_EQ(group->Count(), 0);
    // Count follows the captions, but lamp 0 is kept and merely hidden, so the two numbers differ
    // here.
    EXPECT_EQ(group->LampCount(), 1);
    EXPECT_FALSE(group->cmdButton(0)->isVisible());
    EXPECT_EQ(vb::CStr(group->Caption()), "");
}

TEST(RadioGroupProperties, DefaultsStoreNothingAndOrientationIsLaidOutOnlyOnShow) {
    KIRVRadioButtons fresh;
    fresh.InitProperties();
    PropertyBag empty;
    fresh.WriteProperties(empty);
    EXPECT_EQ(empty.Count(), 0);

    mwtest::Host host;
    auto* loaded = new KIRVRadioButtons(&host);
    loaded->Move(0, 0, 600, 1000);
    loaded->ReadProperties(PropertyBag{{"Captions", "1,2,3,4"}, {"Orientation", vb::Long(1)}, {"Position", vb::Long(3)}});
    EXPECT_EQ(loaded->Orientation(), 1);
    EXPECT_EQ(loaded->LampCount(), 1);  // the lamps are built when the group is shown
    host.ShowActive();
    ASSERT_EQ(loaded->LampCount(), 4);
    EXPECT_EQ(loaded->cmdButton(3)->Left(), 0);
    EXPECT_GT(loaded->cmdButton(3)->Top(), 0);
    EXPECT_TRUE(loaded->cmdButton(3)->Active());

    PropertyBag bag;
    loaded->WriteProperties(bag);
    KIRVRadioButtons again;
    again.ReadProperties(bag);
    PropertyBag bag2;
    again.WriteProperties(bag2);
    // Comparing the two saved bags covers each stored key at once. The second group is never
    // shown, so saving must not depend on its lamps.
    EXPECT_TRUE(bag.Equals(bag2));
}

TEST_F(RadioGroup, AGroupNarrowerThanItsSpacingGivesItsLampsNoWidth) {
    group->Move(0, 0, 45, 375);
    for (int i = 0; i < group->LampCount(); ++i) EXPECT_EQ(group->cmdButton(i)->Width(), 0);
    // (45 - 60) / 3 is negative and the width is held at 0, but the gaps still count: lamp 2
    // starts at 2 * 30 = 60, outside the group.
    EXPECT_EQ(group->cmdButton(2)->Left(), 60);
}
