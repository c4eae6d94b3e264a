/*
 * Drives a check box and a picture button with real mouse clicks and with setter calls, then
 * compares the logged notifications and events with the expected order. Take() empties the log, so
 * each comparison covers just the steps since the last one. The load and save tests pass values
 * through a property bag and compare the bag a second control writes with the first.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "ControlsFixture.h"
#include "controls/KIRVCheckBox.h"
#include "controls/KIRVPictureButton.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/PropertyBag.h"

using mwtest::Log;
using platform::PropertyBag;

namespace {

class CheckBoxTest : public ::testing::Test {
protected:
    CheckBoxTest() {
        box = new KIRVCheckBox(&host);
        box->InitProperties();
        host.ShowActive();
        // Watching starts only after InitProperties and ShowActive, so nothing raised during
        // set-up reaches the first Take().
        log.Watch(box->Change, "Change");
        log.WatchNotifications(*box);
    }
    // Without a point QTest clicks the centre of the widget; this aims six pixels in from the left
    // edge at mid height.
    void ClickBox() { QTest::mouseClick(box->check(), Qt::LeftButton, {}, QPoint(6, box->check()->height() / 2)); }

    mwtest::Host host;
    KIRVCheckBox* box;
    mwtest::EventLog log;
};

std::shared_ptr<platform::StdPicture> Picture(QColor colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return std::make_shared<platform::StdPicture>(pixmap);
}

} // namespace

TEST_F(CheckBoxTest, AClickTogglesValueNotifiesAndRaisesChange) {
    ClickBox();
    EXPECT_TRUE(box->Value());
    EXPECT_EQ(log.Take(), (Log{"~Value", "Change"}));
    ClickBox();
    EXPECT_FALSE(box->Value());
    EXPECT_EQ(log.Take(), (Log{"~Value", "Change"}));
}

TEST_F(CheckBoxTest, CodeThatChangesTheBoxGoesThroughItsClick) {
    box->SetValue(true);
    // Setting a new value logs the same pair as a click, then one more "~Value" from the setter
    // itself. Setting true again leaves the box as it is, so only that last entry remains.
    EXPECT_EQ(log.Take(), (Log{"~Value", "Change", "~Value"}));
    box->SetValue(true);
    EXPECT_EQ(log.Take(), Log{"~Value"});
}

TEST_F(CheckBoxTest, AGreyedBoxCountsAsUnchecked) {
    box->SetValue(true);
    // The third state is neither checked nor unchecked, so Value() must test for checked, not for
    // nonzero.
    box->check()->SetValue(platform::vbGrayed);
    EXPECT_FALSE(box->Value());
}

TEST(CheckBoxProperties, ANewBoxShowsCaptionAndALoadedOneCheck) {
    KIRVCheckBox fresh;
    fresh.InitProperties();
    EXPECT_EQ(fresh.Caption(), "Caption");
    KIRVCheckBox loaded;
    loaded.ReadProperties(PropertyBag{});
    EXPECT_EQ(loaded.Caption(), "Check");

    KIRVCheckBox saved;
    saved.ReadProperties(PropertyBag{});
    saved.SetValue(true);
    saved.SetToolTipText("Lock the front panel");
    saved.SetEnabled(false);
    PropertyBag bag;
    saved.WriteProperties(bag);
    KIRVCheckBox again;
    again.ReadProperties(bag);
    EXPECT_TRUE(again.Value());
    EXPECT_FALSE(again.Enabled());
    PropertyBag bag2;
    again.WriteProperties(bag2);
    EXPECT_TRUE(bag.Equals(bag2));
    PropertyBag defaults;
    // The box loaded from an empty bag holds only defaults, and writing leaves defaults out, hence
    // no entries.
    loaded.WriteProperties(defaults);
    EXPECT_EQ(defaults.Count(), 0);
}

TEST(PictureButton, AClickTogglesShowsTheUpPictureAndRaisesChangeThenClick) {
    mwtest::Host host;
    auto* button = new KIRVPictureButton(&host);
    button->InitProperties();
    const auto up = Picture(Qt::green), down = Picture(Qt::red);
    button->SetUpPicture(up);
    button->SetDownPicture(down);
    // A new button is false, the state of the down picture. Pointers are compared here, so it must
    // be the very same picture object.
    EXPECT_EQ(button->ShownPicture(), down);
    host.ShowActive();
    mwtest::EventLog log;
    log.Watch(button->Change, "Change");
    log.Watch(button->Click, "Click");
    log.WatchNotifications(*button);

    QTest::mouseClick(button->cmdButton(), Qt::LeftButton);
    EXPECT_TRUE(button->Value());
    EXPECT_EQ(button->ShownPicture(), up);
    EXPECT_EQ(log.Take(), (Log{"~Value", "Change", "Click"}));

    // Writing the value it has still raises Change.
    button->SetValue(true);
    // No "Click" this time: setting from code raises Change even for an equal value, but Click
    // needs the mouse.
    EXPECT_EQ(log.Take(), (Log{"~Value", "Change"}));
}

TEST(PictureButton, APictureForTheOtherStateShowsOnlyAfterTheNextToggle) {
    KIRVPictureButton button;
    button.InitProperties();
    const auto first = Picture(Qt::green), second = Picture(Qt::blue);
    button.SetValue(true);
    button.SetUpPicture(first);
    EXPECT_EQ(button.ShownPicture(), first);
    button.SetValue(false);
    // No down picture was set, so the test keeps whatever is shown and checks that the new up
    // picture leaves it alone.
    const auto shownWhileDown = button.ShownPicture();
    button.SetUpPicture(second);
    EXPECT_EQ(button.ShownPicture(), shownWhileDown);
    button.SetValue(true);
    EXPECT_EQ(button.ShownPicture(), second);
}

TEST(PictureButton, ALoadedTrueValueShowsTheUpPictureAndRaisesChangeOnce) {
    KIRVPictureButton saved;
    saved.InitProperties();
    saved.SetUpPicture(Picture(Qt::green));
    saved.SetDownPicture(Picture(Qt::red));
    saved.SetValue(true);
    PropertyBag bag;
    saved.WriteProperties(bag);

    KIRVPictureButton loaded;
    int changes = 0;
    // Connected before ReadProperties, since the Change being counted is raised during the load.
    loaded.Change.Connect([&] { ++changes; });
    loaded.ReadProperties(bag);
    EXPECT_EQ(changes, 1);
    // ASSERT stops the test here on a null picture, which the next line would dereference.
    ASSERT_TRUE(loaded.ShownPicture());
    EXPECT_EQ(loaded.ShownPicture()->Pixmap().toImage().pixelColor(1, 1), QColor(Qt::green));
    PropertyBag again;
    loaded.WriteProperties(again);
    EXPECT_TRUE(bag.Equals(again));
}

TEST(PictureButton, LoadPictureGivesEmptyPicturesAndRefusesMissingFiles) {
    EXPECT_TRUE(platform::LoadPicture()->IsEmpty());
    try {
        platform::LoadPicture("/nonexistent/phone.png");
        FAIL();
    } catch (const vb::VBError& e) {
        EXPECT_EQ(e.Number, vb::errFileNotFound);
    }
}
