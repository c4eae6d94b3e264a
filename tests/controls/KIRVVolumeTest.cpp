/*
 * Exercises a fader in which a slider and an edit box share one whole-number value held between
 * two limits. Typed text stays pending until Enter, loss of focus or a read of Value commits it,
 * so reading Value is itself an action and its place in a test matters. Changes made by the user
 * raise Scroll and then Change, while writing Value from code is silent. The fixture sets the
 * limits before the value and adds a second text box that can take the focus away.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "ControlsFixture.h"
#include "controls/KIRVVolume.h"
#include "platform/instruments/iSliderX.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/PropertyBag.h"
#include "platform/ui/TextBox.h"

using mwtest::Log;
using platform::PropertyBag;

namespace {

class Fader : public ::testing::Test {
protected:
    Fader() {
        fader = new KIRVVolume(&host);
        fader->InitProperties();
        // The limits come first because a value is held within the limits in force when it is
        // written.
        fader->SetMin(30);
        fader->SetMax(60);
        fader->SetValue(45);
        other = new platform::TextBox(&host);
        other->Move(2000, 0, 1000, 300);
        host.ShowActive();
        log.Watch(fader->Change, "Change");
        log.Watch(fader->Scroll, "Scroll");
    }
    QWidget& Editor() { return fader->Edit()->Editor(); }
    // Leaves the text uncommitted, so the caller chooses what commits it: Enter, leaving the box
    // or reading Value.
    void Type(const std::string& text) {
        fader->Edit()->SetFocus();
        fader->Edit()->SetText("");
        QTest::keyClicks(&Editor(), QString::fromStdString(text));
    }
    std::string Shown() { return fader->Edit()->Text(); }

    mwtest::Host host;
    KIRVVolume* fader;
    platform::TextBox* other;
    mwtest::EventLog log;
};

} // namespace

TEST_F(Fader, AFractionThatRoundsToTheValueChangesNothing) {
    Type("45.7");
    QTest::keyClick(&Editor(), Qt::Key_Return);
    EXPECT_EQ(log.Take(), Log{});
    // Compared before Value is read, since that read would commit the box again. 45.7 is floored
    // to 45, which is the current value, so the text is left as typed.
    EXPECT_EQ(Shown(), "45.7");
    EXPECT_EQ(fader->Value(), 45);
}

// On a dialog with a default button: focus given to the fader lands in its box, where Enter commits the
// number typed and leaves the button alone.
TEST(FaderOnADialog, TheFocusGoesToTheBoxAndEnterCommitsThereNotOnTheDefaultButton) {
    platform::Form form;
    auto* fader = new KIRVVolume(&form);
    fader->InitProperties();
    fader->SetMax(20);
    fader->SetMin(-100);
    fader->Move(0, 0, 720, 1920);
    auto* next = new platform::CommandButton(&form);
    next->Move(2000, 0, 1000, 400);
    next->SetDefault(true);
    int clicks = 0;
    next->Click.Connect([&] { ++clicks; });
    mwtest::EventLog log;
    log.Watch(fader->Change, "Change");
    form.Show();
    // Qt reports a focus widget only for the active window, so the focus checks below depend on
    // this.
    QApplication::setActiveWindow(&form);
    QCoreApplication::processEvents();

    fader->SetFocus();
    QWidget* box = &fader->Edit()->Editor();
    ASSERT_EQ(QApplication::focusWidget(), box);
    // Selects the text already in the box, so the typed number replaces it and is not added to it.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, "-12");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(fader->Value(), -12);
    EXPECT_EQ(log.Take(), Log{"Change"});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(QApplication::focusWidget(), box);

    // A disabled box is passed over.
    fader->Edit()->SetEnabled(false);
    // Takes the focus out of the box first, so the next call has to decide afresh where it goes.
    next->SetFocus();
    fader->SetFocus();
    EXPECT_NE(QApplication::focusWidget(), box);
}

TEST_F(Fader, ATypedNumberBeyondMaxIsHeldThereWhenTheBoxIsLeft) {
    Type("100");
    other->SetFocus();
    EXPECT_EQ(Shown(), "60");
    EXPECT_EQ(fader->Slider()->Position(), 60);
    EXPECT_EQ(fader->Value(), 60);
    // Leaving the box commits once: 100 is held at the maximum of 60, the slider follows, and
    // Scroll precedes Change.
    EXPECT_EQ(log.Take(), (Log{"Scroll", "Change"}));
}

TEST_F(Fader, TypedNumbersAreFlooredAndHeldWithoutOverflow) {
    struct Case {
        const char* typed;
        int value;
    };
    // 50.9 is floored to 50, and -3.5 falls below the minimum and becomes 30. The large numbers
    // are held at 60 before they could overflow, and 1e9 is read with its exponent.
    for (const Case& c : {Case{"50.9", 50}, Case{"-3.5", 30}, Case{"99999999", 60}, Case{"1e9", 60}}) {
        fader->SetValue(45);
        Type(c.typed);
        QTest::keyClick(&Editor(), Qt::Key_Return);
        EXPECT_EQ(fader->Value(), c.value) << c.typed;
    }
}

TEST_F(Fader, LettersAreReplacedByTheValue) {
    Type("abc");
    QTest::keyClick(&Editor(), Qt::Key_Return);
    EXPECT_EQ(Shown(), "45");
    EXPECT_EQ(log.Take(), Log{});
    Type("abc");
    // This time reading Value, not Enter, discards the letters and puts the number back.
    EXPECT_EQ(fader->Value(), 45);
    EXPECT_EQ(Shown(), "45");
}

TEST_F(Fader, ReadingValueCommitsATypedNumber) {
    Type("52");
    EXPECT_EQ(fader->Value(), 52);
    EXPECT_EQ(log.Take(), (Log{"Scroll", "Change"}));
}

TEST_F(Fader, WritingValueHoldsItInTheLimitsWithoutEvents) {
    fader->SetValue(75);
    EXPECT_EQ(fader->Value(), 60);
    EXPECT_EQ(Shown(), "60");
    EXPECT_EQ(fader->Slider()->Position(), 60);
    EXPECT_EQ(log.Take(), Log{});
    // 40000 is beyond a 16-bit Integer, whose largest value is 32767, so it throws, while 75 above
    // was merely held at the maximum.
    EXPECT_THROW(fader->SetValue(40000), vb::VBError);
}

TEST_F(Fader, TheSlidersHalvesRoundUp) {
    fader->SetMin(-100);
    fader->SetMax(100);
    fader->SetValue(0);
    log.Take();
    fader->Slider()->SetPosition(44.5);
    EXPECT_EQ(fader->Value(), 45);
    // Halves go towards the higher number, not away from zero: 44.5 gives 45 but -44.5 gives -44.
    // Typed numbers are floored instead.
    fader->Slider()->SetPosition(-44.5);
    EXPECT_EQ(fader->Value(), -44);
    // Moving the slider from code scrolls without a Change.
    EXPECT_EQ(log.Take(), (Log{"Scroll", "Scroll"}));
}

TEST_F(Fader, KeysInTheBoxStepTheSlider) {
    fader->SetValue(40);
    fader->Edit()->SetFocus();
    log.Take();
    // Shift+Up moves by 2, from 40 to 42, and Page Down by 10, to 32. With Ctrl, Home goes to the
    // maximum and End to the minimum.
    QTest::keyClick(&Editor(), Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(fader->Slider()->Position(), 42);
    EXPECT_EQ(log.Take(), (Log{"Scroll", "Change"}));
    QTest::keyClick(&Editor(), Qt::Key_PageDown);
    EXPECT_EQ(fader->Value(), 32);
    QTest::keyClick(&Editor(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(fader->Value(), 60);
    QTest::keyClick(&Editor(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(fader->Value(), 30);
    log.Take();
    // Without Ctrl the key belongs to the text cursor, so the slider must not move.
    QTest::keyClick(&Editor(), Qt::Key_Home);
    EXPECT_EQ(log.Take(), Log{});
}

TEST_F(Fader, DraggingTheSliderScrollsAndReleasingItChanges) {
    auto* slider = fader->Slider();
    // The press has to hit the slider's cap, so its height is taken from the pixel of the current
    // value, 45.
    const QPoint cap(slider->width() / 2, static_cast<int>(slider->PixelOf(45)));
    QTest::mousePress(slider, Qt::LeftButton, {}, cap);
    QTest::mouseMove(slider, cap - QPoint(0, 20));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, cap - QPoint(0, 20));
    EXPECT_GT(fader->Value(), 45);
    const Log events = log.Take();
    // The number of Scroll events depends on the mouse moves, so only the first and last entries
    // and the single Change are fixed. This check also keeps front and back off an empty list.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.front(), "Scroll");
    EXPECT_EQ(events.back(), "Change");
    EXPECT_EQ(std::count(events.begin(), events.end(), "Change"), 1);
}

TEST_F(Fader, HighlightColourShowsOnlyWhileHighlighted) {
    fader->SetHighlightColor(0x00FFFF);
    EXPECT_NE(fader->Slider()->BackGroundColor(), 0x00FFFFu);
    fader->SetHighlight(true);
    EXPECT_EQ(fader->Slider()->BackGroundColor(), 0x00FFFFu);
}

// The diagnostics page places its faders 1830 twips high, two pixels lower than the edit box reaches.
TEST_F(Fader, AControlALittleLowerThanItsEditBoxGrowsToHoldIt) {
    fader->Move(0, 0, 435, 1830);
    EXPECT_DOUBLE_EQ(fader->Height(), fader->Edit()->Top() + fader->Edit()->Height());
    // The box starts at 1545: 1830 cuts through it, so the control grows to its lower edge, but
    // 1530 ends above it and is kept.
    EXPECT_DOUBLE_EQ(fader->Edit()->Top(), 1545) << "the box keeps its place";
    fader->Move(0, 0, 435, 1530);
    EXPECT_DOUBLE_EQ(fader->Height(), 1530) << "too low to show any of the box";
    fader->Move(0, 0, 435, 2000);
    EXPECT_DOUBLE_EQ(fader->Height(), 2000);
}

TEST(FaderProperties, TheDefaultLimitsComeBeforeTheValue) {
    KIRVVolume loaded;
    loaded.ReadProperties(PropertyBag{});
    EXPECT_EQ(loaded.Min(), 30);
    EXPECT_EQ(loaded.Max(), 60);
    EXPECT_EQ(loaded.Value(), 30);

    KIRVVolume saved;
    saved.InitProperties();
    saved.SetMin(-40);
    saved.SetMax(12);
    // -10 lies outside the default limits of 30 to 60, so it survives loading only if the saved
    // limits are read first.
    saved.SetValue(-10);
    saved.SetShowTicksMajor(true);
    saved.SetTickMajorCount(6);
    PropertyBag bag;
    saved.WriteProperties(bag);
    KIRVVolume again;
    again.ReadProperties(bag);
    EXPECT_EQ(again.Value(), -10);
    PropertyBag bag2;
    again.WriteProperties(bag2);
    EXPECT_TRUE(bag.Equals(bag2));

    // Each key is read on its own: an unreadable one leaves its property and the rest still load.
    KIRVVolume partly;
    // "low" is no number, so the minimum stays 30. The maximum of 100 still loads, without which
    // 80 would be held at 60.
    partly.ReadProperties(PropertyBag{{"Min", "low"}, {"Max", 100.0}, {"Value", vb::Integer(80)}});
    EXPECT_EQ(partly.Min(), 30);
    EXPECT_EQ(partly.Value(), 80);
}

TEST(FaderProperties, ANewFaderStoresNothing) {
    KIRVVolume fresh;
    fresh.InitProperties();
    PropertyBag bag;
    fresh.WriteProperties(bag);
    EXPECT_EQ(bag.Count(), 0);
}
