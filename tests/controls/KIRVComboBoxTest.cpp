/*
 * Tests a combo box whose entries each carry a number, and whose selection can be set by that
 * number, by index or by text. The ComboBoxTest fixture starts with two entries, click events on,
 * and one log for Click and the property notifications, which the tests take to see what a write
 * raised. Further tests cover lists built by index, saving to a property bag, and key presses in a
 * shown host.
 */
#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "controls/KIRVComboBox.h"
#include "platform/runtime/VBError.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/PropertyBag.h"

using mwtest::Log;
using platform::PropertyBag;

namespace {

class ComboBoxTest : public ::testing::Test {
protected:
    ComboBoxTest() {
        combo.InitProperties();
        combo.AddItem("Germany");
        combo.SetItemData(0, 49);
        combo.AddItem("United States");
        combo.SetItemData(1, 33);
        // InitProperties leaves click events off, so they are switched on here, before the log
        // starts to watch.
        combo.SetEnableClickEvent(true);
        log.Watch(combo.Click, "Click");
        log.WatchNotifications(combo);
    }
    KIRVComboBox combo;
    mwtest::EventLog log;
};

} // namespace

TEST_F(ComboBoxTest, CurrentItemDataSelectsItsEntry) {
    // 33 belongs to the second entry, so the list index moves to 1. Click comes first, then the
    // notification.
    combo.SetCurrentItemData(33);
    EXPECT_EQ(combo.ListIndex(), 1);
    EXPECT_EQ(combo.CurrentItemData(), 33);
    EXPECT_EQ(log.Take(), (Log{"Click", "~CurrentItemData"}));

    // No entry has 7. The selection stays and no Click is raised, yet the property still notifies.
    combo.SetCurrentItemData(7);
    EXPECT_EQ(combo.ListIndex(), 1);
    EXPECT_EQ(combo.CurrentItemData(), 33);
    EXPECT_EQ(log.Take(), Log{"~CurrentItemData"});
}

TEST_F(ComboBoxTest, WithClickEventsOffSelectingIsSilentButStillTracked) {
    combo.SetEnableClickEvent(false);
    // Drops what the switch itself may have logged.
    log.Take();
    combo.SetListIndex(1);
    EXPECT_EQ(combo.CurrentItemData(), 33);
    EXPECT_EQ(log.Take(), (Log{"~CurrentItemData", "~ListIndex"}));
}

TEST_F(ComboBoxTest, EqualItemDataSelectsTheFirstAndTextSelectsByName) {
    combo.AddItem("Canada");
    // Entries 1 and 2 now both carry 33, and the search from the front stops at 1.
    combo.SetItemData(2, 33);
    combo.SetCurrentItemData(33);
    EXPECT_EQ(combo.ListIndex(), 1);
    combo.SetText("Germany");
    EXPECT_EQ(combo.CurrentItemData(), 49);
    combo.SetText("United States");
    EXPECT_EQ(combo.CurrentItemData(), 33);
    // An unknown text is an error, whereas an unknown item data is passed over.
    EXPECT_THROW(combo.SetText("Atlantis"), vb::VBError);
}

TEST_F(ComboBoxTest, ClearEmptiesTheListAndTheItemData) {
    // Selects an entry first, so that the 0 after Clear can't be a value that was there all along.
    combo.SetCurrentItemData(33);
    combo.Clear();
    EXPECT_EQ(combo.ListCount(), 0);
    EXPECT_EQ(combo.CurrentItemData(), 0);
}

TEST_F(ComboBoxTest, EntriesBuiltByIndexAppendAtTheEnd) {
    KIRVComboBox countries;
    // An index equal to the count appends, which is how the list grows from nothing. The third
    // loop writes over existing entries and must leave their item data alone, since 102 still has
    // to find "Country 2".
    for (int i = 0; i < 3; ++i) countries.Setlist(i, "");
    for (int i = 0; i < 3; ++i) countries.SetItemData(i, 100 + i);
    for (int i = 0; i < 3; ++i) countries.Setlist(i, "Country " + std::to_string(i));
    countries.SetCurrentItemData(102);
    EXPECT_EQ(countries.ListCount(), 3);
    EXPECT_EQ(countries.Text(), "Country 2");
    // With three entries, 3 would append; 5 would leave a gap and is refused.
    EXPECT_THROW(countries.Setlist(5, "too far"), vb::VBError);
}

TEST_F(ComboBoxTest, AListIndexOutsideTheEntriesIsRefusedAndKeepsTheItemData) {
    combo.SetListIndex(0);
    // The index is refused before anything changes, so the data of entry 0 remains. -1, by
    // contrast, is a valid way to select nothing, and the item data is then 0.
    EXPECT_THROW(combo.SetListIndex(5), vb::VBError);
    EXPECT_EQ(combo.CurrentItemData(), 49);
    combo.SetListIndex(-1);
    EXPECT_EQ(combo.CurrentItemData(), 0);
}

TEST_F(ComboBoxTest, ASavedListLoadsBackWithItsItemDataAndSelection) {
    // 0 is also what CurrentItemData gives with nothing selected, so an entry that really carries
    // 0 must keep it when loaded. The entry after 0 and -1 shows that loading goes on past them.
    combo.AddItem("None");
    combo.SetItemData(2, 0);
    combo.AddItem("Minus one");
    combo.SetItemData(3, -1);
    combo.AddItem("After");
    combo.SetItemData(4, 5);
    combo.SetCurrentItemData(33);
    combo.SetEnableClickEvent(false);
    PropertyBag bag;
    combo.WriteProperties(bag);

    KIRVComboBox loaded;
    loaded.ReadProperties(bag);
    ASSERT_EQ(loaded.ListCount(), 5);
    EXPECT_EQ(loaded.ItemData(2), 0);
    EXPECT_EQ(loaded.ItemData(3), -1);
    EXPECT_EQ(loaded.list(4), "After");
    EXPECT_EQ(loaded.ListIndex(), 1);
    EXPECT_EQ(loaded.CurrentItemData(), 33);
    // Click events come back on, whatever they were.
    EXPECT_TRUE(loaded.EnableClickEvent());
    PropertyBag again;
    loaded.WriteProperties(again);
    EXPECT_TRUE(bag.Equals(again));
}

TEST(ComboBoxProperties, AnEmptyLoadedListIsQuiet) {
    KIRVComboBox loaded;
    // Loading, even from an empty bag, turns click events on; InitProperties leaves them off, as
    // the second box shows.
    EXPECT_NO_THROW(loaded.ReadProperties(PropertyBag{}));
    EXPECT_EQ(loaded.ListCount(), 0);
    EXPECT_EQ(loaded.ListIndex(), -1);
    EXPECT_TRUE(loaded.EnableClickEvent());
    KIRVComboBox fresh;
    fresh.InitProperties();
    EXPECT_FALSE(fresh.EnableClickEvent());
    EXPECT_EQ(fresh.CurrentItemData(), 0);
}

TEST(ComboBoxUser, AUserChoiceRaisesClickOnlyWhileClickEventsAreOn) {
    mwtest::Host host;
    auto* combo = new KIRVComboBox(&host);
    combo->AddItem("Off");
    combo->SetItemData(0, 0);
    combo->AddItem("Headset");
    combo->SetItemData(1, 7);
    combo->AddItem("Handset");
    combo->SetItemData(2, 9);
    combo->SetListIndex(0);
    host.ShowActive();
    mwtest::EventLog log;
    log.Watch(combo->Click, "Click");
    // The keys go to the inner combo box, which needs the focus.
    combo->cbCombo()->setFocus();

    // Click events were not switched on for this box. The choice moves to "Headset" and its data
    // follows, but no Click is raised.
    QTest::keyClick(combo->cbCombo(), Qt::Key_Down);
    EXPECT_EQ(combo->CurrentItemData(), 7);
    EXPECT_EQ(log.Take(), Log{});

    combo->SetEnableClickEvent(true);
    QTest::keyClick(combo->cbCombo(), Qt::Key_Down);
    EXPECT_EQ(combo->CurrentItemData(), 9);
    EXPECT_EQ(log.Take(), Log{"Click"});
}
