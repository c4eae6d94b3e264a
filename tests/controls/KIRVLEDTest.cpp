/*
 * Checks a lamp with a caption: where the two stand for each alignment, how the control's size
 * follows them, and how colour, state, freezing and saved properties behave. The layout is read
 * back from the live label and lamp and compared as one Geometry, both for the alignments and to
 * show that a saved lamp loads back in the same shape.
 */
#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "controls/KIRVLED.h"
#include "platform/instruments/iLedRectangleX.h"
#include "platform/ui/Label.h"
#include "platform/ui/PropertyBag.h"

using platform::PropertyBag;

namespace {

struct Geometry {
    double ledLeft, ledTop, labelLeft, labelTop, width, height;
    bool operator==(const Geometry&) const = default;
};

// Lets gtest print a failed comparison readably; it must be in Geometry's namespace to be found.
std::ostream& operator<<(std::ostream& os, const Geometry& g) {
    return os << "led " << g.ledLeft << "," << g.ledTop << " label " << g.labelLeft << "," << g.labelTop << " size "
              << g.width << "x" << g.height;
}

Geometry Of(const KIRVLED& led) {
    return {led.LED()->Left(), led.LED()->Top(), led.Label()->Left(), led.Label()->Top(), led.Width(),
            led.Height()};
}

} // namespace

TEST(StatusLamp, TheCaptionStandsWhereTheAlignmentSays) {
    KIRVLED led;
    led.InitProperties();
    // The design sizes: a caption 375 x 195, the lamp 165 x 165.
    led.Label()->SetWidth(375);
    struct Case {
        int alignment;
        Geometry expected;
    };
    // Side by side the two are 30 apart, 375 + 30 + 165 = 570 wide. Stacked they are 15 apart, 195
    // + 15 + 165 = 375 high, with the lamp centred at (375 - 165) / 2 = 105.
    for (const Case& c : {Case{0, {405, 30, 0, 0, 570, 195}}, Case{1, {0, 30, 195, 0, 570, 195}},
                          Case{2, {105, 210, 0, 0, 375, 375}}, Case{3, {105, 0, 0, 180, 375, 375}}}) {
        led.Label()->SetWidth(375);
        led.SetAlignment(c.alignment);
        EXPECT_EQ(Of(led), c.expected) << "alignment " << c.alignment;
    }
    // Any other alignment leaves everything where it was.
    const Geometry before = Of(led);
    led.SetAlignment(7);
    EXPECT_EQ(Of(led), before);
}

TEST(StatusLamp, TheControlFitsItsCaptionAndAnEmptyCaptionShrinksItToTheLamp) {
    KIRVLED led;
    led.InitProperties();
    led.SetCaption("Gate open");
    EXPECT_EQ(led.Width(), led.Label()->Width() + 30 + 165);
    led.SetCaption("");
    // Without a caption the gap of 30 goes too.
    EXPECT_EQ(led.Width(), 165);
    EXPECT_EQ(led.Height(), 165);
    EXPECT_EQ(led.LED()->Left(), 0);
    EXPECT_EQ(led.LED()->Top(), 0);
}

TEST(StatusLamp, DisabledTheLitColourIsBlackAndAColourSetMeanwhileShowsLater) {
    KIRVLED led;
    led.InitProperties();
    led.SetValue(true);
    led.SetEnabled(false);
    EXPECT_EQ(led.LED()->ActiveColor(), 0u);
    led.SetColor(0x0000FF);
    EXPECT_EQ(led.Color(), 0x0000FFu);
    // The chosen colour is kept apart from the one the lamp shows, which stays black until the
    // control is enabled.
    EXPECT_EQ(led.LED()->ActiveColor(), 0u);
    led.SetEnabled(true);
    EXPECT_EQ(led.LED()->ActiveColor(), 0x0000FFu);
}

TEST(StatusLamp, ValueIsTheLampsOwnState) {
    KIRVLED led;
    led.LED()->SetActive(true);
    EXPECT_TRUE(led.Value());
}

TEST(StatusLamp, FreezeCallsTheLampOnlyOnAChange) {
    KIRVLED led;
    led.SetFreeze(false);
    EXPECT_EQ(led.LED()->SuspendDepth(), 0);
    led.SetFreeze(true);
    led.SetFreeze(true);
    // Suspending is counted, so passing on the repeated call would give a depth of 2.
    EXPECT_EQ(led.LED()->SuspendDepth(), 1);
}

TEST(StatusLampProperties, DefaultsStoreNothingAndASavedLampLoadsBack) {
    KIRVLED fresh;
    fresh.InitProperties();
    PropertyBag empty;
    fresh.WriteProperties(empty);
    EXPECT_EQ(empty.Count(), 0);

    KIRVLED saved;
    saved.InitProperties();
    saved.SetCaption("Found");
    saved.SetAlignment(3);
    saved.SetColor(0x00FF00);
    saved.SetValue(true);
    saved.SetBackColor(0x202020);
    PropertyBag bag;
    saved.WriteProperties(bag);
    KIRVLED loaded;
    loaded.ReadProperties(bag);
    EXPECT_EQ(Of(loaded), Of(saved));
    PropertyBag again;
    loaded.WriteProperties(again);
    EXPECT_TRUE(bag.Equals(again));
}
