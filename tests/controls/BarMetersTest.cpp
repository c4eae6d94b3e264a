/*
 * Checks two meters built from LED bars by setting properties on the control and reading back the
 * parts it hosts. One meter shifts its single bar by Min; the other splits the sign over two bars
 * with a light for zero. Where saving matters, a meter is written to a property bag and a second
 * one is read from it, so the comparison covers what a reload restores.
 */
#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "controls/KIRVDoubleVUMeter.h"
#include "controls/KIRVVUMeter2.h"
#include "platform/instruments/iLedBarX.h"
#include "platform/instruments/iLedRectangleX.h"
#include "platform/ui/PropertyBag.h"
#include "platform/ui/TextBox.h"

using platform::PropertyBag;

TEST(BarMeter, TheBarWorksInCoordinatesShiftedByMin) {
    KIRVVUMeter2 meter;
    meter.InitProperties();
    meter.SetMin(-10);
    meter.SetMax(15);
    meter.SetValue(-3);
    // The bar's position is the value minus Min: 15 - (-10) = 25 and -3 - (-10) = 7, while the box
    // shows the unshifted -3.
    EXPECT_EQ(meter.LEDMeter()->PositionMin(), 0);
    EXPECT_EQ(meter.LEDMeter()->PositionMax(), 25);
    EXPECT_EQ(meter.LEDMeter()->Position(), 7);
    EXPECT_EQ(meter.EditBox()->Text(), "-3");

    meter.SetSectionEnd1(0);
    EXPECT_EQ(meter.LEDMeter()->SectionEnd1(), 10);
    EXPECT_EQ(meter.SectionEnd1(), 0);
    PropertyBag bag;
    meter.WriteProperties(bag);
    KIRVVUMeter2 loaded;
    // The shift by Min must be neither lost nor applied twice on the way through the bag.
    loaded.ReadProperties(bag);
    EXPECT_EQ(loaded.SectionEnd1(), 0);
    EXPECT_EQ(loaded.LEDMeter()->Position(), 7);
}

TEST(BarMeter, ChangingMinMovesTheBarOnlyAtTheNextValue) {
    KIRVVUMeter2 meter;
    meter.InitProperties();
    meter.SetMax(100);
    meter.SetValue(5);
    meter.SetMin(-10);
    EXPECT_EQ(meter.LEDMeter()->Position(), 5);
    // The same value is set again and still has to take effect: 5 - (-10) = 15. A setter that
    // skipped equal values would leave the bar at 5.
    meter.SetValue(5);
    EXPECT_EQ(meter.LEDMeter()->Position(), 15);
}

TEST(BarMeter, TheValueBoxShowsTheNearestWholeNumberHalvesToEven) {
    KIRVVUMeter2 meter;
    struct Case {
        double value;
        const char* shown;
    };
    // 2.5 and 3.5 both lie halfway and go to the even neighbour; -0.4 must show 0 without a minus
    // sign.
    for (const Case& c : {Case{2.5, "2"}, Case{3.5, "4"}, Case{-0.4, "0"}, Case{-7.6, "-8"}, Case{12, "12"}}) {
        meter.SetValue(c.value);
        EXPECT_EQ(meter.EditBox()->Text(), c.shown) << c.value;
    }
    EXPECT_TRUE(meter.EditBox()->Locked());
}

TEST(BarMeter, AResizeGivesTheBarTheHeightAboveTheBox) {
    KIRVVUMeter2 meter;
    meter.SetHeight(3000);
    // 3000 - 315 = 2685 for the bar, which puts the box at 30 + 2685 + 15 = 2730.
    EXPECT_EQ(meter.LEDMeter()->Height(), 3000 - (285 + 30));
    EXPECT_EQ(meter.EditBox()->Top(), 30 + meter.LEDMeter()->Height() + 15);
    EXPECT_EQ(meter.LEDMeter()->Left(), 120);
}

TEST(BarMeter, ANewMeterSavedWithoutLimitsStoresMaxZero) {
    KIRVVUMeter2 fresh;
    fresh.InitProperties();
    PropertyBag bag;
    fresh.WriteProperties(bag);
    EXPECT_EQ(bag.Names(), std::vector<std::string>{"Max"});
    EXPECT_EQ(vb::CDbl(bag.ReadProperty("Max")), 0);
}

TEST(BipolarMeter, PositiveNegativeAndZero) {
    KIRVDoubleVUMeter meter;
    meter.InitProperties();
    meter.SetMax(12);
    meter.SetSectionEnd1(4);
    meter.SetSectionEnd2(8);
    meter.SetSegmentSize(4);
    struct Case {
        int value;
        double pos, neg;
        bool zero;
        const char* shown;
    };
    // The sign picks the bar and the other one goes to 0. A value of 20 lies beyond Max 12 and is
    // still kept as the position, not clamped.
    for (const Case& c : {Case{-5, 0, 5, false, "-5"}, Case{0, 0, 0, true, "0"}, Case{20, 20, 0, false, "20"}}) {
        meter.SetValue(c.value);
        EXPECT_EQ(meter.LEDMeterPos()->Position(), c.pos) << c.value;
        EXPECT_EQ(meter.LEDMeterNeg()->Position(), c.neg) << c.value;
        EXPECT_EQ(meter.LEDMeterZero()->Active(), c.zero) << c.value;
        EXPECT_EQ(meter.EditBox()->Text(), c.shown);
    }
    // 20 on a bar of 12 fills it.
    EXPECT_EQ(meter.LEDMeterPos()->LitSegmentCount(), meter.LEDMeterPos()->SegmentCount());
    // Both bars carry the same settings.
    EXPECT_EQ(meter.LEDMeterNeg()->SectionEnd2(), 8);
    EXPECT_EQ(meter.LEDMeterNeg()->SegmentSize(), 4);
    EXPECT_EQ(meter.LEDMeterNeg()->Direction(), platform::iLedBarX::idDown);
}

TEST(BipolarMeter, AResizeStacksBarBezelLedBarAndBox) {
    KIRVDoubleVUMeter meter;
    meter.SetHeight(3000);
    meter.SetHeight(3285);
    // The numbers follow from the last height alone: the lower bar starts 150 below the upper
    // one's end, at 1560, and the box at 1560 + 1410 + 15 = 2985.
    EXPECT_EQ(meter.LEDMeterPos()->Height(), 1410);
    EXPECT_EQ(meter.LEDMeterZeroBezel().Top, 1410);
    EXPECT_EQ(meter.LEDMeterZero()->Top(), 1425);
    EXPECT_EQ(meter.LEDMeterNeg()->Top(), 1560);
    EXPECT_EQ(meter.LEDMeterNeg()->Height(), 1410);
    EXPECT_EQ(meter.EditBox()->Top(), 2985);
}

TEST(BipolarMeter, FreezingTwiceSuspendsOnce) {
    KIRVDoubleVUMeter meter;
    meter.SetFreeze(true);
    meter.SetFreeze(true);
    for (platform::Instrument* part : {static_cast<platform::Instrument*>(meter.LEDMeterPos()),
                                       static_cast<platform::Instrument*>(meter.LEDMeterNeg()),
                                       static_cast<platform::Instrument*>(meter.LEDMeterZero())})
        EXPECT_EQ(part->SuspendDepth(), 1);
    // Suspension is counted, so a second suspend would have left a depth of 1 after this single
    // thaw.
    meter.SetFreeze(false);
    EXPECT_EQ(meter.LEDMeterZero()->SuspendDepth(), 0);
}

TEST(BipolarMeter, ALoadedValueShowsAlthoughItWasReadBeforeMax) {
    KIRVDoubleVUMeter saved;
    saved.InitProperties();
    saved.SetMax(12);
    saved.SetValue(7);
    PropertyBag bag;
    saved.WriteProperties(bag);
    KIRVDoubleVUMeter loaded;
    loaded.ReadProperties(bag);
    EXPECT_EQ(loaded.Value(), 7);
    EXPECT_EQ(loaded.LEDMeterPos()->PositionMax(), 12);
    // The value is read while Max is not yet loaded, so a lit segment shows that the bar was
    // brought up to date once Max became 12.
    EXPECT_GT(loaded.LEDMeterPos()->LitSegmentCount(), 0);
    PropertyBag again;
    loaded.WriteProperties(again);
    EXPECT_TRUE(bag.Equals(again));

    KIRVDoubleVUMeter fresh;
    fresh.InitProperties();
    PropertyBag defaults;
    fresh.WriteProperties(defaults);
    EXPECT_EQ(defaults.Names(), std::vector<std::string>{"Max"});  // Max stays 0 until set
}
