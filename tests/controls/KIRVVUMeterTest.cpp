/*
 * Feeds levels to an LED column with a clip lamp and checks which LEDs light, where the colour
 * changes and how long the lamp holds. The meter is used without a host window, and its hold timer
 * runs on a virtual clock that the tests advance by hand, so the timings are exact. Row 0 is the
 * top of the column, so helpers that count upwards walk the rows backwards. The threshold list and
 * the clip value depend on each other's order of setting, which the later tests pin down.
 */
#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "controls/KIRVVUMeter.h"
#include "platform/instruments/iLedMatrixX.h"
#include "platform/instruments/iLedRectangleX.h"
#include "platform/runtime/VBError.h"
#include "platform/ui/Label.h"
#include "platform/ui/PropertyBag.h"

using platform::PropertyBag;

namespace {

class LedMeter : public ::testing::Test {
protected:
    LedMeter() { meter.InitProperties(); }
    // The lit LEDs counted from the bottom.
    int LitFromBottom() const {
        auto* m = meter.LEDMeter();
        int lit = 0;
        for (int row = m->RowCount() - 1; row >= 0 && m->IndicatorActive(row, 0); --row) ++lit;
        return lit;
    }
    int LitCount() const {
        auto* m = meter.LEDMeter();
        int lit = 0;
        for (int row = 0; row < m->RowCount(); ++row) lit += m->IndicatorActive(row, 0) ? 1 : 0;
        return lit;
    }
    bool Clipped() const { return meter.LEDClip()->Active(); }

    KIRVVUMeter meter;
};

} // namespace

TEST_F(LedMeter, ALevelLightsTheLedsOfTheThresholdsItExceeds) {
    struct Case {
        double level;
        int lit;
        bool clip;
    };
    // An LED needs a level above its threshold, so -20 lights none and -19.9 lights one. The clip
    // lamp already reacts at its value: 20 turns it on while the top LED is still dark.
    for (const Case& c : {Case{-20, 0, false}, Case{-19.9, 1, false}, Case{-5, 3, false}, Case{0.5, 5, false},
                          Case{20, 6, true}, Case{99, 7, true}}) {
        meter.SetValue(c.level);
        EXPECT_EQ(LitCount(), c.lit) << c.level;
        EXPECT_EQ(LitFromBottom(), c.lit) << c.level;
        if (c.clip) {
            EXPECT_TRUE(Clipped()) << c.level;
        }
    }
}

TEST_F(LedMeter, TheColourChangesAtTheColourChangeValueAndTheMiddleLabelFollows) {
    meter.SetColorChangeValue(0);
    auto* m = meter.LEDMeter();
    std::vector<platform::OleColor> fromBottom;
    for (int row = 6; row >= 0; --row) fromBottom.push_back(m->IndicatorActiveColor(row, 0));
    const auto g = KIRVVUMeter::kLow, y = KIRVVUMeter::kHigh;
    // The four LEDs up to the -5 one keep the low colour, and the fifth is the first in the high
    // colour.
    EXPECT_EQ(fromBottom, (std::vector<platform::OleColor>{g, g, g, g, y, y, y}));
    // The top edge of the fifth LED from the bottom.
    const double row = m->Height() / 7;
    EXPECT_DOUBLE_EQ(meter.lblMiddle()->Top(), m->Top() + m->Height() - 5 * row);
    EXPECT_EQ(meter.lblMiddle()->Caption(), "0");
    EXPECT_DOUBLE_EQ(meter.lineMiddle().Y1, meter.lblMiddle()->Top() + meter.lblMiddle()->Height() / 2);

    // -7.5 lies between two thresholds, so the change falls between the LEDs of -10 and -5.
    meter.SetColorChangeValue(-7.5);
    EXPECT_EQ(meter.lblMiddle()->Caption(), "-7.5");
    EXPECT_EQ(m->IndicatorActiveColor(3, 0), y);  // the -5 LED
    EXPECT_EQ(m->IndicatorActiveColor(4, 0), g);  // the -10 LED
}

TEST_F(LedMeter, TheClipLedHoldsForTwoSecondsAfterTheLastClip) {
    meter.SetValue(25);
    ASSERT_TRUE(Clipped());
    mwtest::VClock().Advance(500);
    meter.SetValue(-30);
    // The hold counts from the clip at 0 ms and not from the drop at 500 ms: 500 + 1499 = 1999 is
    // still lit, and one more millisecond ends it.
    mwtest::VClock().Advance(1499);
    EXPECT_TRUE(Clipped());
    mwtest::VClock().Advance(1);
    EXPECT_FALSE(Clipped());
    EXPECT_FALSE(meter.Timer().Enabled());
}

TEST_F(LedMeter, ClipsEverySecondKeepTheClipLedLit) {
    // The clips come 1000 ms apart, inside the 2000 ms hold, so each one must restart it. Without
    // that the tick at 2000 ms would find -10 and darken the lamp.
    for (int second = 0; second < 6; ++second) {
        meter.SetValue(22);
        mwtest::VClock().Advance(600);
        meter.SetValue(-10);
        mwtest::VClock().Advance(400);
        EXPECT_TRUE(Clipped()) << second;
    }
    mwtest::VClock().Advance(2000);
    EXPECT_FALSE(Clipped());
}

TEST_F(LedMeter, AClippingLevelStillThereAtTheTickKeepsTheLampLit) {
    meter.SetValue(30);
    // The ticks at 2000 and 4000 ms both find 30, which is over the clip value, so the lamp stays
    // on and the timer goes on running.
    mwtest::VClock().Advance(4000);
    EXPECT_TRUE(Clipped());
    meter.SetValue(0);
    mwtest::VClock().Advance(2000);
    EXPECT_FALSE(Clipped());
}

TEST_F(LedMeter, MaxIsTheLastThresholdOrTheClipValueWhenThatWasHigher) {
    meter.SetLEDValues("-40,-30,-20");
    EXPECT_EQ(meter.Min(), -40);
    // The last threshold is -20 and the clip value 20, and the higher one wins.
    EXPECT_EQ(meter.Max(), 20);
    EXPECT_EQ(meter.LEDMeter()->RowCount(), 3);
    meter.SetClipValue(-50);
    // The list is written again because the maximum is worked out when the thresholds are set. Now
    // -20 is higher than -50.
    meter.SetLEDValues("-40,-30,-20");
    EXPECT_EQ(meter.Max(), -20);
    EXPECT_EQ(meter.lblClip()->Caption(), "-50");
    meter.SetClipValue(6);
    // A positive number keeps a blank in the place of the sign, unlike the middle label, which
    // shows a plain "0".
    EXPECT_EQ(meter.lblClip()->Caption(), " 6");
}

TEST_F(LedMeter, AnEmptyListGivesAnEmptyColumn) {
    meter.SetLEDValues("");
    EXPECT_EQ(meter.LEDMeter()->RowCount(), 0);
    EXPECT_EQ(meter.lblMin()->Caption(), "");
    EXPECT_EQ(meter.Min(), 0);
    // An empty list gives 0 here and does not fall back on the clip value of 20.
    EXPECT_EQ(meter.Max(), 0);
    meter.SetValue(5);  // nothing to light, and nothing breaks
}

TEST_F(LedMeter, AListEndingInACommaIsATypeMismatch) {
    try {
        // The comma leaves an empty last item, which cannot be read as a number.
        meter.SetLEDValues("-20,0,");
        FAIL();
    } catch (const vb::VBError& e) {
        EXPECT_EQ(e.Number, vb::errTypeMismatch);
    }
}

TEST_F(LedMeter, MinAndMaxAreReadOnly) {
    for (auto write : {&KIRVVUMeter::SetMin, &KIRVVUMeter::SetMax}) {
        try {
            (meter.*write)(3);
            FAIL();
        } catch (const vb::VBError& e) {
            EXPECT_EQ(e.Number, 382);
        }
    }
    EXPECT_EQ(meter.Min(), -20);
}

TEST_F(LedMeter, FreezingTwiceSuspendsOnce) {
    meter.SetFreeze(true);
    meter.SetFreeze(true);
    // Suspending is counted, so a second freeze that added a level would leave the LEDs suspended
    // after a single release.
    EXPECT_EQ(meter.LEDMeter()->SuspendDepth(), 1);
    EXPECT_EQ(meter.LEDClip()->SuspendDepth(), 1);
    meter.SetFreeze(false);
    meter.SetFreeze(false);
    EXPECT_EQ(meter.LEDMeter()->SuspendDepth(), 0);
}

TEST(LedMeterProperties, TheThresholdsAreReadBeforeTheClipValue) {
    // Read in this order, the maximum is taken against a fresh meter's clip value of 0.
    KIRVVUMeter loaded;
    loaded.ReadProperties(PropertyBag{{"LEDValues", "-40,-30,-20"}, {"ClipValue", 20.0}});
    // max(-20, 0) = 0, and the clip value of 20 loaded afterwards does not raise it.
    EXPECT_EQ(loaded.Max(), 0);
    EXPECT_EQ(loaded.ClipValue(), 20);

    KIRVVUMeter saved;
    saved.InitProperties();
    saved.SetLEDValues("-20,-12,-7,-3,0,3,9");
    saved.SetColorChangeValue(-3);
    saved.SetClipValue(12);
    PropertyBag bag;
    saved.WriteProperties(bag);
    KIRVVUMeter again;
    again.ReadProperties(bag);
    PropertyBag bag2;
    again.WriteProperties(bag2);
    EXPECT_TRUE(bag.Equals(bag2));

    KIRVVUMeter fresh;
    fresh.InitProperties();
    PropertyBag empty;
    fresh.WriteProperties(empty);
    EXPECT_EQ(empty.Count(), 0);
}
