/*
 * Drives a knob control through its edit box, mouse drags, keys and property setters, then checks
 * the value it ends up with and the events it raises. The control has one value, which the edit
 * box shows divided by the divisor and which is held within the limits. User input raises Scroll
 * when the value moves and Change when the action is complete, while writing the value from code
 * raises neither. Tests whose setup may raise events empty the log first, then compare what one
 * action adds.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "ControlsFixture.h"
#include "controls/KIRVKnob.h"
#include "platform/instruments/iKnobX.h"
#include "platform/ui/Label.h"
#include "platform/ui/PropertyBag.h"
#include "platform/ui/TextBox.h"

using mwtest::Log;
using platform::PropertyBag;

namespace {

// A knob and a second text box in a shown window. The text box is there to take the focus away,
// which makes the knob accept a number left in its edit box.
class Knob : public ::testing::Test {
protected:
    Knob() {
        knob = new KIRVKnob(&host);
        knob->InitProperties();
        other = new platform::TextBox(&host);
        other->Move(0, 1000, 1000, 300);
        host.ShowActive();
        // Watching starts after InitProperties, so events from that call cannot appear in a test's
        // log.
        log.Watch(knob->Change, "Change");
        log.Watch(knob->Scroll, "Scroll");
    }
    QWidget& Editor() { return knob->Edit()->Editor(); }
    // Replaces the text key by key without committing it: the knob takes the number on Enter or
    // when the focus leaves the box.
    void Type(const std::string& text) {
        knob->Edit()->SetFocus();
        knob->Edit()->SetText("");
        QTest::keyClicks(&Editor(), QString::fromStdString(text));
    }
    void Enter() { QTest::keyClick(&Editor(), Qt::Key_Return); }
    std::string Shown() { return knob->Edit()->Text(); }
    // A vertical drag on the control's own surface, in pixels.
    void Drag(int fromY, int toY, Qt::MouseButton button = Qt::LeftButton) {
        const int x = 5;
        QTest::mousePress(knob, button, {}, QPoint(x, fromY));
        // Moves go in steps of 10 pixels, so the last one reaches toY only if the distance is a
        // multiple of 10. Dragging upwards, to a smaller y, raises the value.
        const int step = toY < fromY ? -10 : 10;
        for (int y = fromY + step; step < 0 ? y >= toY : y <= toY; y += step)
            QTest::mouseMove(knob, QPoint(x, y));
        QTest::mouseRelease(knob, button, {}, QPoint(x, toY));
    }

    mwtest::Host host;
    KIRVKnob* knob;
    platform::TextBox* other;
    mwtest::EventLog log;
};

} // namespace

TEST_F(Knob, TheEditBoxShowsTheValueOverTheDivisor) {
    // The limit goes up first, since the initial maximum of 100 would hold 235 back.
    knob->SetMax(1000);
    knob->SetDivisor(10);
    knob->SetPrecision(1);
    knob->SetValue(235);
    EXPECT_EQ(Shown(), "23.5");

    Type("12.34");
    Enter();
    // 12.34 times the divisor of 10 is 123.4. The precision of 1 shortens only the text, to 12.3.
    EXPECT_DOUBLE_EQ(knob->Knob()->Position(), 123.4);
    EXPECT_DOUBLE_EQ(knob->Value(), 123.4);
    EXPECT_EQ(Shown(), "12.3");
    EXPECT_EQ(log.Take(), (Log{"Scroll", "Change"}));
}

TEST_F(Knob, ATypedValueIsHeldAtTheLimitAndEnterTwiceChangesOnce) {
    Type("5000");
    Enter();
    EXPECT_EQ(knob->Value(), 100);
    EXPECT_EQ(Shown(), "100");
    EXPECT_EQ(log.Take(), (Log{"Scroll", "Change"}));
    // The value already stands at 100, so this Enter raises not even Change.
    Enter();
    EXPECT_EQ(log.Take(), Log{});
}

TEST_F(Knob, LettersAreReplacedByTheValueAndRaiseNothing) {
    knob->SetValue(40);
    Type("abc");
    Enter();
    EXPECT_EQ(Shown(), "40");
    EXPECT_EQ(knob->Value(), 40);
    EXPECT_EQ(log.Take(), Log{});
}

TEST_F(Knob, LeavingTheEditBoxAlwaysRaisesChange) {
    knob->SetValue(40);
    knob->Edit()->SetFocus();
    log.Take();
    // Unlike a repeated Enter, losing the focus raises Change even when the value is the same.
    other->SetFocus();
    EXPECT_EQ(log.Take(), Log{"Change"});

    // A number left in the box is taken, rounded to the shown decimals.
    knob->SetMax(1000);
    knob->SetDivisor(10);
    knob->SetPrecision(1);
    Type("12.36");
    other->SetFocus();
    // 12.36 times 10: both typed decimals reach the value.
    EXPECT_DOUBLE_EQ(knob->Value(), 123.6);
    EXPECT_EQ(log.Take(), (Log{"Scroll", "Change"}));
}

TEST_F(Knob, WritingValueHoldsItInTheLimitsAndRaisesNothing) {
    knob->SetMin(10);
    knob->SetMax(60);
    log.Take();
    for (auto [written, stored] : {std::pair{75.0, 60.0}, std::pair{-5.0, 10.0}, std::pair{33.0, 33.0}}) {
        knob->SetValue(written);
        EXPECT_EQ(knob->Value(), stored);
        EXPECT_EQ(knob->Knob()->Position(), stored);
    }
    EXPECT_EQ(log.Take(), Log{});
}

TEST_F(Knob, LogarithmicStepsFollowTheFrequencyTable) {
    knob->SetMin(20);
    knob->SetMax(20000);
    knob->SetLogarithmic(true);
    knob->setFocus();
    struct Case {
        double from;
        Qt::Key key;
        double to;
    };
    // A step goes to the next table entry above or below, even from a value between two entries:
    // 31.5 goes up to 32 and down to 25. At 20 and 20000, the limits, it stays put.
    for (const Case& c : {Case{31.5, Qt::Key_PageUp, 32}, Case{31.5, Qt::Key_PageDown, 25},
                          Case{20000, Qt::Key_PageUp, 20000}, Case{20, Qt::Key_PageDown, 20},
                          Case{1000, Qt::Key_PageUp, 1250}}) {
        knob->SetValue(c.from);
        QTest::keyClick(knob, c.key);
        EXPECT_EQ(knob->Value(), c.to) << c.from;
    }
    EXPECT_EQ(KIRVKnob::kFrequencies[2], 32);
    EXPECT_EQ(KIRVKnob::kFrequencies[12], 315);
    EXPECT_TRUE(std::is_sorted(KIRVKnob::kFrequencies.begin(), KIRVKnob::kFrequencies.end()));
}

TEST_F(Knob, ADragOfAHundredPixelsCoversHalfTheRange) {
    knob->SetValue(20);
    log.Take();
    Drag(300, 200);
    // A range of 100 gives half a unit per pixel, so 100 pixels upwards add 50 to the 20.
    EXPECT_EQ(knob->Value(), 70);
    const Log events = log.Take();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "Change");
    // However many Scroll events the moves raise, the whole drag counts as one change.
    EXPECT_EQ(std::count(events.begin(), events.end(), "Change"), 1);

    // Never beyond the limits, and the position stays a whole number.
    Drag(300, 0);
    EXPECT_EQ(knob->Value(), 100);
    knob->SetValue(0);
    QTest::mousePress(knob, Qt::LeftButton, {}, QPoint(5, 100));
    QTest::mouseMove(knob, QPoint(5, 97));
    EXPECT_EQ(knob->Value(), 2);  // 1.5 rounds to the even 2
    QTest::mouseRelease(knob, Qt::LeftButton, {}, QPoint(5, 97));
}

TEST_F(Knob, ALogarithmicDragTakesOneTableStepPerMove) {
    knob->SetMin(20);
    knob->SetMax(20000);
    knob->SetLogarithmic(true);
    knob->SetValue(1000);
    QTest::mousePress(knob, Qt::LeftButton, {}, QPoint(5, 100));
    QTest::mouseMove(knob, QPoint(5, 40));
    QTest::mouseMove(knob, QPoint(5, 39));
    // The moves of 60 pixels and of 1 pixel count the same, one entry each: 1000 to 1250 to 1600.
    EXPECT_EQ(knob->Value(), 1600);
    QTest::mouseRelease(knob, Qt::LeftButton, {}, QPoint(5, 39));
}

TEST_F(Knob, ARightClickRaisesChangeWithoutMovingTheValue) {
    knob->SetValue(40);
    log.Take();
    QTest::mouseClick(knob, Qt::RightButton, {}, QPoint(5, 10));
    EXPECT_EQ(knob->Value(), 40);
    EXPECT_EQ(log.Take(), Log{"Change"});
}

TEST_F(Knob, KeysStepTheValueAndRaiseScrollThenChange) {
    knob->SetValue(40);
    knob->SetStepSize(2);
    knob->setFocus();
    log.Take();
    // Shift turns the step of 2 into 4.
    QTest::keyClick(knob, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(knob->Value(), 44);
    EXPECT_EQ(log.Take(), (Log{"Scroll", "Change"}));
    // Home jumps to the minimum only with Control; alone it neither moves the value nor raises an
    // event.
    QTest::keyClick(knob, Qt::Key_Home);
    EXPECT_EQ(knob->Value(), 44);
    EXPECT_EQ(log.Take(), Log{});
    QTest::keyClick(knob, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(knob->Value(), 0);
    QTest::keyClick(knob, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(knob->Value(), 100);
    // At the limit a step still completes a change, without a Scroll.
    log.Take();
    QTest::keyClick(knob, Qt::Key_PageUp);
    EXPECT_EQ(log.Take(), Log{"Change"});

    // The same keys in the edit box, which keeps its text.
    knob->Edit()->SetFocus();
    QTest::keyClick(&Editor(), Qt::Key_Down);
    EXPECT_EQ(knob->Value(), 98);
    EXPECT_EQ(Shown(), "98");
}

TEST_F(Knob, TicksFollowTheRange) {
    struct Case {
        double min, max;
        int ticks;
    };
    // The count follows the span, not where it starts: 0..24 and -12..12 both give 9 ticks, which
    // is eight intervals of 3. A range of no width, 5..5, gets 12.
    for (const Case& c : {Case{0, 100, 11}, Case{0, 24, 9}, Case{5, 5, 12}, Case{-12, 12, 9}, Case{0, 7, 8}}) {
        knob->SetMin(c.min);
        knob->SetMax(c.max);
        EXPECT_EQ(knob->Knob()->TickMajorCount(), c.ticks) << c.min << ".." << c.max;
    }
}

TEST_F(Knob, ADivisorOfZeroIsOne) {
    // The edit box shows the value over the divisor, so a stored 0 would mean dividing by zero.
    knob->SetDivisor(0);
    EXPECT_EQ(knob->Divisor(), 1);
}

TEST_F(Knob, FocusLightsTheIndicatorAndDisablingDarksIt) {
    knob->setFocus();
    EXPECT_EQ(knob->Knob()->IndicatorActiveColor(), KIRVKnob::kFocusIndicatorColor);
    other->SetFocus();
    EXPECT_EQ(knob->Knob()->IndicatorActiveColor(), KIRVKnob::kIndicatorColor);
    knob->SetEnabled(false);
    EXPECT_EQ(knob->Knob()->IndicatorActiveColor(), 0u);
    EXPECT_FALSE(knob->Edit()->Enabled());
    Drag(300, 200);
    // InitProperties leaves the knob at 10, and a drag on the disabled control must not move it.
    EXPECT_EQ(knob->Value(), 10);
}

TEST_F(Knob, TheCaptionAndTheEditWidthSetTheControlsWidth) {
    knob->SetEditWidth(800);
    // The label starts 450 twips beyond the edit width, and the control ends where the label does.
    EXPECT_EQ(knob->Label()->Left(), 1250);
    EXPECT_EQ(knob->Width(), 1250 + knob->Label()->Width());
    const double before = knob->Width();
    knob->SetCaption("A much longer caption");
    EXPECT_GT(knob->Width(), before);
    EXPECT_EQ(knob->Width(), knob->Label()->Left() + knob->Label()->Width());
}

TEST(KnobProperties, SavedKnobLoadsBackAndTheLimitsComeBeforeTheValue) {
    KIRVKnob saved;
    saved.InitProperties();
    saved.SetMin(20);
    saved.SetMax(20000);
    saved.SetLogarithmic(true);
    saved.SetValue(1000);
    saved.SetDivisor(1000);
    saved.SetPrecision(2);
    saved.SetCaption("Freq");
    saved.SetHighlight(true);
    PropertyBag bag;
    saved.WriteProperties(bag);

    KIRVKnob loaded;
    loaded.ReadProperties(bag);
    // The saved limits must be in place before the value is read, or a lower maximum would cut
    // 1000 down.
    EXPECT_EQ(loaded.Value(), 1000);
    EXPECT_EQ(loaded.Edit()->Text(), "1.00");
    PropertyBag again;
    loaded.WriteProperties(again);
    EXPECT_TRUE(bag.Equals(again));

    // A new knob saves its caption (always written) and its position 10 (the default is 20).
    KIRVKnob fresh;
    fresh.InitProperties();
    PropertyBag defaults;
    fresh.WriteProperties(defaults);
    EXPECT_EQ(defaults.Names(), (std::vector<std::string>{"Value", "Caption"}));
    KIRVKnob empty;
    empty.ReadProperties(PropertyBag{});
    EXPECT_EQ(empty.Value(), 20);
}

TEST(KnobProperties, AnUnreadableLogarithmicFlagReachesTheCaller) {
    KIRVKnob knob;
    // An unreadable Logarithmic throws, while an unreadable Min is passed over and reading goes
    // on, as the caption below shows.
    EXPECT_THROW(knob.ReadProperties(PropertyBag{{"Logarithmic", "sometimes"}}), vb::VBError);
    KIRVKnob other;
    EXPECT_NO_THROW(other.ReadProperties(PropertyBag{{"Min", "low"}, {"Caption", "Gain"}}));
    EXPECT_EQ(other.Caption(), "Gain");
}
