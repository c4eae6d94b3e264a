/*
 * Checks a slider switch whose positions pair a list of captions with a list of values. Writing a
 * value or a caption looks up its position, and that position then decides what Value and Caption
 * read back. The fixture fills both lists before it attaches the log, then shows the host. Event
 * order matters here, since a write from code and a mouse click notify differently.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "ControlsFixture.h"
#include "controls/KIRVSwitchSlider.h"
#include "platform/instruments/iSwitchSliderX.h"
#include "platform/ui/PropertyBag.h"

using mwtest::Log;
using platform::PropertyBag;

namespace {

class SwitchSlider : public ::testing::Test {
protected:
    SwitchSlider() {
        control = new KIRVSwitchSlider(&host);
        control->InitProperties();
        control->SetCaptions("Low,Med,High");
        control->SetValues("10,20,30");
        log.Watch(control->Change, "Change");
        log.Watch(control->Scroll, "Scroll");
        log.WatchNotifications(*control);
        // The log is already attached, so anything that showing the control raised would appear in
        // a test's first take.
        host.ShowActive();
    }
    mwtest::Host host;
    KIRVSwitchSlider* control;
    mwtest::EventLog log;
};

} // namespace

TEST_F(SwitchSlider, AValueSelectsItsPositionAndRaisesChangeThenScroll) {
    control->SetValue(vb::Long(20));
    EXPECT_EQ(control->Position(), 1);
    EXPECT_EQ(control->Caption(), "Med");
    EXPECT_EQ(vb::CStr(control->Value()), "20");
    // 20 is the second value, hence position 1 and "Med". A write from code notifies the three
    // properties twice, before the events and again after them.
    EXPECT_EQ(log.Take(), (Log{"~Value", "~Caption", "~Position", "Change", "Scroll", "~Value", "~Caption",
                               "~Position"}));

    // A value that no position stands for changes nothing.
    control->SetValue(vb::Long(40));
    EXPECT_EQ(control->Position(), 1);
    EXPECT_EQ(log.Take(), Log{});
    // The current position again raises no event.
    control->SetPosition(1);
    EXPECT_EQ(log.Take(), (Log{"~Value", "~Caption", "~Position"}));
}

TEST_F(SwitchSlider, ValuesAndCaptionsMatchInTheirGeneralForm) {
    struct Case {
        vb::Variant value;
        int position;
    };
    // The values list is text, yet the number 10.0 finds "10" and "20.0" finds "20", so items are
    // compared by what they amount to and not letter by letter.
    for (const Case& c : {Case{vb::Variant("30"), 2}, Case{vb::Variant(10.0), 0}, Case{vb::Variant(" 20 "), 1},
                          Case{vb::Variant("20.0"), 1}}) {
        // Starts each case from position 0, so a match left by the case before cannot pass for a
        // new one.
        control->SetPosition(0);
        control->SetValue(c.value);
        EXPECT_EQ(control->Position(), c.position) << vb::CStr(c.value);
    }
    control->SetCaption("  High ");
    EXPECT_EQ(control->Position(), 2);
    control->SetCaption("high");
    EXPECT_EQ(control->Position(), 2);
}

TEST_F(SwitchSlider, TheValuesListIsTrimmedAndKeepsEmptyItems) {
    control->SetCaptions("A,B,C,D");
    // Splits into "1", "" and "3": an empty item keeps its place, so "3" stays with position 2.
    // Four captions against three values leave position 3 without one.
    control->SetValues(" 1 ,,3");
    control->SetPosition(0);
    EXPECT_EQ(vb::CStr(control->Value()), "1");
    control->SetPosition(1);
    EXPECT_EQ(vb::CStr(control->Value()), "");
    control->SetPosition(2);
    EXPECT_EQ(vb::CStr(control->Value()), "3");
    // Beyond the values list the value reads empty.
    control->SetPosition(3);
    EXPECT_EQ(control->Value().Type(), vb::VarType::String);
    EXPECT_EQ(vb::CStr(control->Value()), "");
}

TEST_F(SwitchSlider, EachPositionIs205TwipsHigh) {
    // Three captions give 3 * 205 = 615, and the five below give 5 * 205 = 1025. The inner switch
    // has to take the same height as the control.
    EXPECT_EQ(control->Height(), 615);
    control->SetCaptions("1,2,3,4,5");
    EXPECT_EQ(control->Height(), 1025);
    EXPECT_EQ(control->Slider()->Height(), 1025);
    EXPECT_EQ(control->Count(), 5);
}

TEST_F(SwitchSlider, AClickOnTheSwitchRaisesChangeThenScroll) {
    auto* sw = control->Slider();
    // Three pixels above the bottom edge lies in the lowest of the three rows, which is position
    // 2.
    QTest::mouseClick(sw, Qt::LeftButton, {}, QPoint(20, sw->height() - 3));
    EXPECT_EQ(control->Position(), 2);
    // A click notifies once, before the events, and lacks the second round that a write from code
    // adds.
    EXPECT_EQ(log.Take(), (Log{"~Value", "~Caption", "~Position", "Change", "Scroll"}));
}

TEST_F(SwitchSlider, DisablingGreysAllFourColours) {
    auto* sw = control->Slider();
    control->SetEnabled(false);
    EXPECT_FALSE(sw->Enabled());
    for (auto c : {sw->ActiveLabelColor(), sw->LabelColor(), sw->PointerColor(), sw->MarkColor()})
        EXPECT_EQ(c, platform::vbGrayText);
    control->SetEnabled(true);
    // The four colours differ again after enabling, so each must have been kept apart from the
    // grey shown meanwhile.
    EXPECT_EQ(sw->ActiveLabelColor(), 0xFF0000u);
    EXPECT_EQ(sw->LabelColor(), platform::vbWindowText);
    EXPECT_EQ(sw->PointerColor(), 0u);
    EXPECT_EQ(sw->MarkColor(), 0u);
}

TEST_F(SwitchSlider, HighlightShowsTheHighlightColourOnlyWhileOn) {
    auto* sw = control->Slider();
    control->SetHighlightColor(0x00FFFF);
    EXPECT_EQ(sw->BackGroundColor(), platform::vbButtonFace);
    control->SetHighlight(true);
    EXPECT_EQ(sw->BackGroundColor(), 0x00FFFFu);
    // A background colour written during the highlight is only remembered, and it appears once the
    // highlight is switched off.
    control->SetBackColor(0x101010);
    EXPECT_EQ(sw->BackGroundColor(), 0x00FFFFu);
    control->SetHighlight(false);
    EXPECT_EQ(sw->BackGroundColor(), 0x101010u);
}

TEST(SwitchSliderProperties, SavedControlLoadsBackAndTheDefaultsKeepOnlyCaptionAndValue) {
    KIRVSwitchSlider fresh;
    fresh.InitProperties();
    PropertyBag defaults;
    fresh.WriteProperties(defaults);
    // The current caption and value are always written (they are not read back: the position restores them).
    EXPECT_EQ(defaults.Names(), (std::vector<std::string>{"Caption", "Value"}));

    KIRVSwitchSlider saved;
    saved.InitProperties();
    saved.SetCaptions("Off,Low,High");
    saved.SetValues("0,1,2");
    // Comes after the captions and values, because a position is held within the labels present at
    // that moment.
    saved.SetPosition(2);
    saved.SetPointerWidth(9);
    saved.SetHighlight(true);
    PropertyBag bag;
    saved.WriteProperties(bag);

    KIRVSwitchSlider loaded;
    loaded.ReadProperties(bag);
    EXPECT_EQ(loaded.Position(), 2);
    EXPECT_EQ(loaded.Caption(), "High");
    // The height follows from the loaded captions, 3 * 205 = 615.
    EXPECT_EQ(loaded.Height(), 615);
    PropertyBag again;
    loaded.WriteProperties(again);
    EXPECT_TRUE(bag.Equals(again));
}

TEST(SwitchSliderProperties, ThePositionIsReadAfterTheCaptions) {
    // Read in the other order, position 3 would be held at the default three labels' last one.
    KIRVSwitchSlider loaded;
    loaded.ReadProperties(PropertyBag{{"Captions", "A,B,C,D,E"}, {"Position", vb::Long(3)}});
    EXPECT_EQ(loaded.Position(), 3);
    // Held at the third default label, the position would have been 2 and the caption "C".
    EXPECT_EQ(loaded.Caption(), "D");
}
