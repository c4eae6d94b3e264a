/*
 * Tests a lamp button: its clicks, its flashing, its look when disabled, and its saving to a
 * property bag. The LampButton fixture puts the button in a shown host and records its Click event
 * and its property notifications in one log, so a test can check their order as well as their
 * number. Time comes from a virtual clock that the tests advance by hand, one flash interval for
 * each tick. The LampButtonProperties tests need no window and work on buttons of their own.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "ControlsFixture.h"
#include "controls/KIRVButton.h"
#include "platform/instruments/iSwitchLedX.h"
#include "platform/ui/PropertyBag.h"

using mwtest::Log;
using platform::PropertyBag;

namespace {

// OLE colours keep red in the low byte and blue in the high one, so this is blue plus green, not
// the yellow it would be in web notation.
constexpr platform::OleColor kCyan = 0xFFFF00;

class LampButton : public ::testing::Test {
protected:
    LampButton() {
        button = new KIRVButton(&host);
        button->InitProperties();
        button->SetColor(kCyan);
        // Watching starts after the colour is set, so that write leaves no entry in the log.
        log.Watch(button->Click, "Click");
        log.WatchNotifications(*button);
        host.ShowActive();
    }
    void Click() {
        // The mouse event goes to the inner lamp, the widget that takes the click, and not to the
        // button around it.
        auto* lamp = button->cmdButton();
        QTest::mouseClick(lamp, Qt::LeftButton, {}, lamp->rect().center());
    }
    // Blinking and disabling are seen through the lamp's active colour, which goes to 0, black,
    // and back.
    platform::OleColor LitColour() const { return button->cmdButton()->ActiveColor(); }

    mwtest::Host host;
    KIRVButton* button;
    mwtest::EventLog log;
};

} // namespace

TEST_F(LampButton, CodeRaisesNothingAndAUserClickRaisesOneClick) {
    // Take also empties the log, so each check sees what came after the one before.
    log.Take();
    button->SetValue(true);
    EXPECT_TRUE(button->cmdButton()->Active());
    EXPECT_EQ(log.Take(), Log{});
    button->SetValue(false);

    bool valueInHandler = false;
    // The value must have changed before Click is raised, because handlers read it. The log shows
    // the same order: the notification, then the event.
    button->Click.Connect([&] { valueInHandler = button->Value(); });
    Click();
    EXPECT_TRUE(button->Value());
    EXPECT_TRUE(valueInHandler);
    EXPECT_EQ(log.Take(), (Log{"~Value", "Click"}));
    Click();
    EXPECT_FALSE(button->Value());
    EXPECT_EQ(log.Take(), (Log{"~Value", "Click"}));
}

TEST_F(LampButton, AFlashingLampBlinksEveryHalfSecondUntilItGoesOff) {
    button->SetFlash(true);
    // Flash alone starts no timer; the button must be on as well.
    EXPECT_FALSE(button->Timer().Enabled());
    button->SetValue(true);
    ASSERT_TRUE(button->Timer().Enabled());
    EXPECT_EQ(LitColour(), kCyan);
    std::vector<platform::OleColor> colours;
    for (int i = 0; i < 4; ++i) {
        // The lamp starts lit, so the first tick makes it black and the second brings the colour
        // back.
        mwtest::VClock().Advance(KIRVButton::kFlashInterval);
        colours.push_back(LitColour());
    }
    EXPECT_EQ(colours, (std::vector<platform::OleColor>{0, kCyan, 0, kCyan}));

    // A fifth tick stops in the black half. Switching off from there must put the colour back, or
    // the lamp would keep the black.
    mwtest::VClock().Advance(KIRVButton::kFlashInterval);
    ASSERT_EQ(LitColour(), 0u);
    button->SetValue(false);
    EXPECT_FALSE(button->Timer().Enabled());
    EXPECT_EQ(LitColour(), kCyan);
}

TEST_F(LampButton, SwitchingFlashOffStopsTheBlinkingAndShowsTheColour) {
    button->SetFlash(true);
    button->SetValue(true);
    mwtest::VClock().Advance(KIRVButton::kFlashInterval);
    ASSERT_EQ(LitColour(), 0u);
    button->SetFlash(false);
    EXPECT_FALSE(button->Timer().Enabled());
    EXPECT_EQ(LitColour(), kCyan);
    // Five is odd on purpose: a timer still running would end on black.
    mwtest::VClock().Advance(5 * KIRVButton::kFlashInterval);
    EXPECT_EQ(LitColour(), kCyan);
}

TEST_F(LampButton, DisabledIsBlackAndAColourWrittenMeanwhileStillShows) {
    button->SetValue(true);
    button->SetEnabled(false);
    EXPECT_FALSE(button->Enabled());
    EXPECT_EQ(LitColour(), 0u);
    // A disabled lamp takes no clicks.
    Click();
    EXPECT_TRUE(button->Value());

    // The write reaches the lamp even while the button is disabled, and replaces the black.
    button->SetColor(0x00FF00);
    EXPECT_EQ(LitColour(), 0x00FF00u);
    button->SetColor(kCyan);
    button->SetEnabled(true);
    EXPECT_EQ(LitColour(), kCyan);
}

TEST_F(LampButton, ADisabledFlashingLampStaysBlack) {
    button->SetFlash(true);
    button->SetValue(true);
    button->SetEnabled(false);
    // Three ticks cover both halves of the blink, so a tick that brought the colour back would be
    // seen.
    for (int i = 0; i < 3; ++i) {
        mwtest::VClock().Advance(KIRVButton::kFlashInterval);
        EXPECT_EQ(LitColour(), 0u);
    }
}

TEST(LampButtonProperties, DefaultsStoreNothingAndASavedButtonLoadsBackEqual) {
    KIRVButton fresh;
    fresh.InitProperties();
    PropertyBag empty;
    fresh.WriteProperties(empty);
    // The message is evaluated only when the check fails, and then there is at least one name for
    // front() to return.
    EXPECT_EQ(empty.Count(), 0) << empty.Names().front();

    KIRVButton saved;
    saved.InitProperties();
    saved.SetColor(0x0000FF);
    saved.SetCaption("Mute");
    saved.SetFlash(true);
    saved.SetValue(true);
    saved.SetToolTipText("Mutes the input");
    PropertyBag bag;
    saved.WriteProperties(bag);

    KIRVButton loaded;
    loaded.ReadProperties(bag);
    // Writing the loaded button out again and comparing the two bags covers all the stored
    // properties at once.
    PropertyBag again;
    loaded.WriteProperties(again);
    EXPECT_TRUE(bag.Equals(again));
    EXPECT_TRUE(loaded.cmdButton()->Active());
    // Flash was read after Value, so the loaded lamp blinks at once.
    EXPECT_TRUE(loaded.Timer().Enabled());
}

TEST(LampButtonProperties, ASavedDisabledButtonComesUpWithItsLampDisabledButLit) {
    KIRVButton button;
    // SetEnabled(false) on a live button turns the lamp black, whereas loading the disabled state
    // leaves the stored colour in place.
    PropertyBag bag{{"Enabled", false}, {"Color", vb::Long(0x00FF00)}, {"Value", true}};
    button.ReadProperties(bag);
    EXPECT_FALSE(button.cmdButton()->Enabled());
    EXPECT_EQ(button.cmdButton()->ActiveColor(), 0x00FF00u);
    EXPECT_TRUE(button.cmdButton()->Active());
}

TEST(LampButtonProperties, UnreadableValuesAreSkipped) {
    KIRVButton button;
    // Two values that cannot be converted stand beside a good one: the caption must still load,
    // and Flash stays off.
    PropertyBag bag{{"Color", "not a colour"}, {"Caption", "Gate"}, {"Flash", "maybe"}};
    button.ReadProperties(bag);
    EXPECT_EQ(button.Caption(), "Gate");
    EXPECT_FALSE(button.Flash());
}
