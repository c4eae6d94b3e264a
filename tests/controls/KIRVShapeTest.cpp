/*
 * Clicks a two-state block and checks its colour scheme together with the exact order of its
 * events. The fixture hosts one block and records both its events and its property notifications.
 * A click inside the outline is handled by the inner shape, while one beside it, or on a disabled
 * block, lands on the control's own surface and shows up as mouse events. Several tests take the
 * log once just to discard what their preparation raised.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "ControlsFixture.h"
#include "controls/KIRVShape.h"
#include "platform/shapes/ShapeControl.h"
#include "platform/ui/PropertyBag.h"

using mwtest::Log;
using platform::PropertyBag;

namespace {

// The defaulted comparison lets a test check a whole scheme in one expectation.
struct Colours {
    platform::OleColor fill, caption, border;
    bool operator==(const Colours&) const = default;
};
const Colours kOn{0xE7C2C4, 0x000000, 0x000000};
const Colours kOff{0xBF9FA8, 0x808080, 0xC0C0C0};

class Block : public ::testing::Test {
protected:
    Block() {
        block = new KIRVShape(&host);
        block->InitProperties();
        block->SetCaption("AGC");
        host.ShowActive();
        log.Watch(block->Click, "Click");
        log.Watch(block->Change, "Change");
        log.Watch(block->MouseDown, "MouseDown");
        log.Watch(block->MouseUp, "MouseUp");
        log.WatchNotifications(*block);
    }
    void ClickBlock() {
        auto* shape = block->FXShape();
        QTest::mouseClick(shape, Qt::LeftButton, {}, shape->rect().center());
    }
    Colours Scheme() const {
        auto* s = block->FXShape();
        return {s->BackColor(), s->ForeColor(), s->BorderColor()};
    }

    mwtest::Host host;
    KIRVShape* block;
    mwtest::EventLog log;
};

} // namespace

TEST_F(Block, TwoClicksToggleTheSchemeTwice) {
    block->SetValue(false);
    // Writing Value notifies even when it stays the same, so that entry is dropped before the
    // clicks.
    log.Take();
    ClickBlock();
    EXPECT_TRUE(block->Value());
    EXPECT_EQ(Scheme(), kOn);
    ClickBlock();
    EXPECT_FALSE(block->Value());
    EXPECT_EQ(Scheme(), kOff);
    // The value has switched before Click is raised, so a handler of either event reads the new
    // state. No MouseDown or MouseUp appears, because the shape itself took the click.
    EXPECT_EQ(log.Take(), (Log{"~Value", "Click", "Change", "~Value", "Click", "Change"}));
}

TEST_F(Block, ADisabledBlockIgnoresClicks) {
    block->SetEnabled(false);
    EXPECT_EQ(block->MousePointer(), platform::vbDefault);
    log.Take();
    ClickBlock();
    EXPECT_FALSE(block->Value());
    // The press reaches the control's own surface, but no click follows.
    EXPECT_EQ(log.Take(), (Log{"MouseDown", "MouseUp"}));
}

TEST_F(Block, ACornerOutsideTheOutlineIsTheControlsOwnSurface) {
    block->SetShape(platform::ShapeControl::fxCircle);
    log.Take();
    // Pixel (1, 1) belongs to the shape's rectangle but lies outside the circle drawn in it.
    QTest::mouseClick(block->FXShape(), Qt::LeftButton, {}, QPoint(1, 1));
    // The surface click toggles too, after its own mouse events.
    EXPECT_EQ(log.Take(), (Log{"MouseDown", "MouseUp", "~Value", "Click", "Change"}));
}

TEST_F(Block, WritingTheSameValueAppliesTheSchemeAgainWithoutEvents) {
    block->SetValue(false);
    // Spoils the fill behind the control's back, so the next write can only pass by applying the
    // scheme again.
    block->FXShape()->SetBackColor(0x123456);
    log.Take();
    block->SetValue(false);
    EXPECT_EQ(Scheme(), kOff);
    EXPECT_EQ(log.Take(), Log{"~Value"});
}

TEST_F(Block, HiliteWidensTheBorder) {
    block->SetHilite(true);
    EXPECT_EQ(block->FXShape()->BorderWidth(), 2);
    block->SetHilite(false);
    EXPECT_EQ(block->FXShape()->BorderWidth(), 1);
}

TEST(BlockProperties, LoadingAppliesValueButNeitherHiliteNorThePointer) {
    KIRVShape block;
    block.ReadProperties(PropertyBag{{"Value", true}, {"Enabled", false}, {"Hilite", true}, {"Shape", vb::Long(3)}});
    EXPECT_TRUE(block.Value());
    EXPECT_EQ(block.FXShape()->BackColor(), 0xE7C2C4u);
    EXPECT_TRUE(block.Hilite());
    // SetHilite(true) would have made this 2: loading stores the flag without widening the border.
    // Likewise the pointer stays custom although the block loads disabled, where SetEnabled(false)
    // switches it to the default.
    EXPECT_EQ(block.FXShape()->BorderWidth(), 1);
    EXPECT_FALSE(block.Enabled());
    EXPECT_EQ(block.MousePointer(), platform::vbCustom);
    EXPECT_EQ(block.Shape(), 3);

    PropertyBag bag;
    block.WriteProperties(bag);
    KIRVShape again;
    again.ReadProperties(bag);
    PropertyBag bag2;
    again.WriteProperties(bag2);
    // Saving, loading and saving again must give equal bags, so a key lost on either way shows up.
    EXPECT_TRUE(bag.Equals(bag2));

    KIRVShape fresh;
    fresh.InitProperties();
    PropertyBag empty;
    fresh.WriteProperties(empty);
    EXPECT_EQ(empty.Count(), 0);
}
