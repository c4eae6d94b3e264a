// The standard controls' values and events: check box, option button, combo box, list box, text box,
// scroll bars, tab strip, picture box and control arrays.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include "UiTestSupport.h"
#include "platform/runtime/VBError.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/FlatScrollBar.h"
#include "platform/ui/Frame.h"
#include "platform/ui/HScrollBar.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/VScrollBar.h"

using namespace platform;

using mwtest::ErrorNumber;

// All steps run on one box, so each expected count depends on the value the step before it left:
// vbChecked raises Click the first time and nothing when it is set again.
TEST(CheckBoxTest, ClickFollowsEveryChangeOfValue) {
    mwtest::FormHolder form;
    auto* box = new CheckBox(form.get());
    int clicks = 0;
    box->Click.Connect([&] { ++clicks; });
    const struct {
        int Set, Clicks;
    } steps[] = {{vbChecked, 1}, {vbChecked, 0}, {vbGrayed, 1}, {vbUnchecked, 1}, {vbUnchecked, 0}};
    for (const auto& s : steps) {
        clicks = 0;
        box->SetValue(s.Set);
        EXPECT_EQ(box->Value(), s.Set);
        EXPECT_EQ(clicks, s.Clicks) << "set " << s.Set;
    }
    EXPECT_EQ(ErrorNumber([&] { box->SetValue(3); }), 380);
    EXPECT_EQ(ErrorNumber([&] { box->SetValue(-1); }), 380);  // True is no check box value
}

TEST(CheckBoxTest, AUserClickChecksAGrayedBoxAndUnchecksACheckedOne) {
    mwtest::FormHolder form;
    auto* box = new CheckBox(form.get());
    box->SetCaption("Use Modem");
    box->Move(0, 0, 1500, 300);
    form.ShowActive();
    int clicks = 0;
    box->Click.Connect([&] { ++clicks; });
    box->SetValue(vbGrayed);
    // Setting vbGrayed by code raised a Click of its own, so the count starts again before the
    // mouse is used.
    clicks = 0;
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    EXPECT_EQ(box->Value(), vbChecked);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    EXPECT_EQ(box->Value(), vbUnchecked);
    EXPECT_EQ(clicks, 2);
}

// Both buttons are children of the same frame. Selecting b clears a without a Click from a, so the
// log holds one entry for each button that became selected.
TEST(OptionButtonTest, SelectingOneClearsItsNeighbours) {
    mwtest::FormHolder form;
    auto* frame = new Frame(form.get());
    frame->Move(0, 0, 3000, 2000);
    auto* a = new OptionButton(frame);
    auto* b = new OptionButton(frame);
    a->SetCaption("None");
    b->SetCaption("RTS");
    a->Move(100, 200, 1500, 300);
    b->Move(100, 600, 1500, 300);
    mwtest::EventLog log;
    a->Click.Connect(log.Record("a"));
    b->Click.Connect(log.Record("b"));
    form.ShowActive();

    a->SetValue(true);
    // True again is no change, so the log gets no second "a".
    a->SetValue(true);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));  // on the indicator
    EXPECT_EQ(log.Entries, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(a->Value());
    EXPECT_TRUE(b->Value());

    log.Clear();
    // Code may clear the selected button; that leaves none of the two selected and raises no
    // Click.
    b->SetValue(false);
    EXPECT_FALSE(a->Value());
    EXPECT_FALSE(b->Value());
    EXPECT_TRUE(log.Entries.empty());
}

namespace {

class ComboFixture : public ::testing::Test {
protected:
    // The items go in before the handlers are connected, so both counters are still 0 afterwards,
    // whatever filling the list does. The entries get the indexes 0 to 2.
    void Fill(ComboBox& combo) {
        for (const char* item : {"9600", "19200", "38400"}) combo.AddItem(item);
        combo.Click.Connect([this] { ++clicks; });
        combo.Change.Connect([this] { ++changes; });
    }
    mwtest::FormHolder form;
    int clicks = 0;
    int changes = 0;
};

} // namespace

// No selection, -1, counts as a value like the others: going from 2 to -1 raises one Click, and -1
// again raises none. The last step selects entry 0, which the check of Text after the loop relies
// on.
TEST_F(ComboFixture, ClickOnEveryProgrammaticChangeOfListIndexOnly) {
    auto* combo = new ComboBox(form.get(), vbComboDropdownList);
    Fill(*combo);
    EXPECT_EQ(combo->ListIndex(), -1);  // filling selects nothing
    EXPECT_EQ(combo->Text(), "");
    const struct {
        int Index, Clicks;
    } steps[] = {{1, 1}, {1, 0}, {2, 1}, {-1, 1}, {-1, 0}, {0, 1}};
    for (const auto& s : steps) {
        clicks = 0;
        combo->SetListIndex(s.Index);
        EXPECT_EQ(combo->ListIndex(), s.Index);
        EXPECT_EQ(clicks, s.Clicks) << "index " << s.Index;
    }
    EXPECT_EQ(combo->Text(), "9600");
    // Three entries allow -1 to 2, so 3 and -2 are the nearest values outside the range on either
    // side.
    EXPECT_EQ(ErrorNumber([&] { combo->SetListIndex(3); }), 380);
    EXPECT_EQ(ErrorNumber([&] { combo->SetListIndex(-2); }), 380);
    EXPECT_EQ(changes, 0);
}

TEST_F(ComboFixture, ListEditingKeepsTheSelectionAndRaisesNothing) {
    auto* combo = new ComboBox(form.get(), vbComboDropdownList);
    Fill(*combo);
    combo->SetListIndex(1);
    clicks = 0;
    // An entry put in ahead of the selection shifts ListIndex from 1 to 2 without a Click, since
    // the selected entry is the same one. NewIndex tells where the new entry went.
    combo->AddItem("4800", 0);
    EXPECT_EQ(combo->NewIndex(), 0);
    EXPECT_EQ(combo->ListIndex(), 2);  // still "19200"
    combo->RemoveItem(0);
    EXPECT_EQ(combo->ListIndex(), 1);
    // The list is back to its first three entries here, so index 1 is "19200" again. Removing the
    // selected entry leaves nothing selected instead of passing the selection to a neighbour, and
    // that raises no Click either.
    combo->RemoveItem(1);  // the selected entry
    EXPECT_EQ(combo->ListIndex(), -1);
    EXPECT_EQ(combo->ListCount(), 2);
    EXPECT_EQ(clicks, 0);
    // Two entries are left: index 2 is one past the last that can be removed, and 5 lies beyond
    // the place where an entry could be appended.
    EXPECT_EQ(ErrorNumber([&] { combo->RemoveItem(2); }), 5);
    EXPECT_EQ(ErrorNumber([&] { combo->AddItem("x", 5); }), 5);
    combo->Clear();
    EXPECT_EQ(combo->ListCount(), 0);
    EXPECT_EQ(combo->ListIndex(), -1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ComboFixture, ItemDataAndListByIndex) {
    auto* combo = new ComboBox(form.get(), vbComboDropdownList);
    Fill(*combo);
    combo->SetItemData(2, -70000);
    EXPECT_EQ(combo->ItemData(2), -70000);
    EXPECT_EQ(combo->ItemData(0), 0);
    EXPECT_EQ(combo->List(1), "19200");
    // List and ItemData differ just past the end: with three entries List(3) is an empty string,
    // while ItemData(3) raises 381. A negative index is an error for List too.
    EXPECT_EQ(combo->List(3), "");
    EXPECT_EQ(ErrorNumber([&] { combo->List(-1); }), 381);
    EXPECT_EQ(ErrorNumber([&] { combo->ItemData(3); }), 381);
    combo->SetList(0, "1200");
    EXPECT_EQ(combo->List(0), "1200");
}

// Setting the text of an entry selects it, so "38400" gives index 2 and one Click. Text that no
// entry has raises 383 and leaves the selection where it was.
TEST_F(ComboFixture, ADropDownListTakesOnlyTheTextOfAnEntry) {
    auto* combo = new ComboBox(form.get(), vbComboDropdownList);
    Fill(*combo);
    combo->SetText("38400");
    EXPECT_EQ(combo->ListIndex(), 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ErrorNumber([&] { combo->SetText("57600"); }), 383);
    EXPECT_EQ(combo->ListIndex(), 2);
}

TEST_F(ComboFixture, AUserSelectionRaisesClick) {
    auto* combo = new ComboBox(form.get(), vbComboDropdownList);
    combo->Move(0, 0, 2000, 300);
    Fill(*combo);
    combo->SetListIndex(0);
    form.ShowActive();
    combo->SetFocus();
    // SetListIndex(0) raised a Click, so the count is cleared to leave only the one from the Down
    // key.
    clicks = 0;
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->ListIndex(), 1);
    EXPECT_EQ(clicks, 1);
}

// The combo starts empty, and the handlers are connected by Fill only after "AT" was typed. Those
// two characters are therefore not in changes.
TEST_F(ComboFixture, ADropDownCombosTextIsItsOwn) {
    auto* combo = new ComboBox(form.get(), vbComboDropdown);
    combo->Move(0, 0, 2000, 300);
    form.ShowActive();
    combo->SetFocus();
    QTest::keyClicks(combo->lineEdit(), "AT");
    EXPECT_EQ(combo->Text(), "AT");
    Fill(*combo);  // adding to the empty list keeps the typed text and selects nothing
    EXPECT_EQ(combo->Text(), "AT");
    EXPECT_EQ(combo->ListIndex(), -1);

    combo->SetListIndex(1);
    EXPECT_EQ(combo->Text(), "19200");
    QTest::keyClicks(combo->lineEdit(), "0");
    EXPECT_EQ(combo->ListIndex(), -1);  // edited: no entry is selected any more
    // Selecting the entry and typing after it give one Change between them, not two.
    EXPECT_EQ(changes, 1);

    changes = 0;
    combo->SetText("ATZ");
    // The same text a second time is no change and raises nothing.
    combo->SetText("ATZ");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(combo->Text(), "ATZ");
}

TEST(ListBoxTest, ClickOnSelectionByCodeOrUser) {
    mwtest::FormHolder form;
    auto* list = new ListBox(form.get());
    list->Move(0, 0, 2000, 1500);
    for (const char* item : {"one", "two", "three"}) list->AddItem(item);
    int clicks = 0;
    list->Click.Connect([&] { ++clicks; });
    EXPECT_EQ(list->ListIndex(), -1);
    list->SetListIndex(2);
    list->SetListIndex(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list->Text(), "three");

    form.ShowActive();
    // visualItemRect gives viewport coordinates, so the click has to go to the viewport and not to
    // the list box itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(list->ListIndex(), 0);
    EXPECT_EQ(clicks, 2);

    // The mouse click had selected entry 0. Removing it leaves nothing selected, raises no Click
    // and moves "two" and "three" to the indexes 0 and 1, so index 1 is still valid for
    // SetItemData.
    list->RemoveItem(0);
    EXPECT_EQ(list->ListIndex(), -1);
    list->SetItemData(1, 42);
    EXPECT_EQ(list->ItemData(1), 42);
    EXPECT_EQ(clicks, 2);
}

// Change depends on the text being different, not on the call: "Host" twice counts once, and
// emptying the box counts again.
TEST(TextBoxTest, ChangeOnEveryNewText) {
    mwtest::FormHolder form;
    auto* box = new TextBox(form.get());
    int changes = 0;
    box->Change.Connect([&] { ++changes; });
    box->SetText("Host");
    box->SetText("Host");
    EXPECT_EQ(changes, 1);
    box->SetText("");
    EXPECT_EQ(changes, 2);
}

// The same rules are checked on the single-line and on the multi-line box, each on a form of its
// own.
TEST(TextBoxTest, MaxLengthLimitsTheUserButNotCode) {
    for (bool multiLine : {false, true}) {
        SCOPED_TRACE(multiLine ? "multi-line" : "single-line");
        mwtest::FormHolder form;
        auto* box = new TextBox(form.get(), multiLine);
        box->Move(0, 0, 3000, 900);
        box->SetMaxLength(3);
        form.ShowActive();
        box->SetFocus();
        QTest::keyClicks(&box->Editor(), "abcdef");
        EXPECT_EQ(box->Text(), "abc");

        // QLineEdit's own maximum length would also cut a text set by code. The limit of 3 must
        // therefore hold back typing alone and let these 11 characters through.
        box->SetText("longer text");
        EXPECT_EQ(box->Text(), "longer text");
        // Puts the caret behind the last of the 11 characters. A further character is refused
        // because the text is already over the limit, but Backspace must still work, even though
        // the 10 characters left are over it too.
        box->SetSelStart(11);
        QTest::keyClicks(&box->Editor(), "x");
        EXPECT_EQ(box->Text(), "longer text");
        QTest::keyClick(&box->Editor(), Qt::Key_Backspace);
        EXPECT_EQ(box->Text(), "longer tex");
    }
}

TEST(TextBoxTest, LockedRefusesTyping) {
    mwtest::FormHolder form;
    auto* box = new TextBox(form.get());
    box->SetText("fixed");
    box->SetLocked(true);
    form.ShowActive();
    box->SetFocus();
    QTest::keyClicks(&box->Editor(), "x");
    EXPECT_EQ(box->Text(), "fixed");
}

TEST(TextBoxTest, APasswordBoxShowsItsTextMaskedAndKeepsWhatWasTyped) {
    mwtest::FormHolder form;
    auto* box = new TextBox(form.get());
    box->Move(0, 0, 3000, 315);
    box->SetPasswordChar("*");
    form.ShowActive();
    box->SetFocus();
    QTest::keyClicks(&box->Editor(), "secret");
    EXPECT_EQ(box->Text(), "secret");
    // The single-line box edits in a QLineEdit. Its displayText is what the user sees, while Text
    // must go on returning the typed characters.
    auto* editor = qobject_cast<QLineEdit*>(&box->Editor());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->displayText().indexOf("secret"), -1) << editor->displayText().toStdString();
    // An empty PasswordChar turns the masking off for the text already in the box.
    box->SetPasswordChar("");
    EXPECT_EQ(editor->displayText().toStdString(), "secret");
}

TEST(TextBoxTest, MultiLineTextAndSelectionCountLineBreaksAsCrLf) {
    mwtest::FormHolder form;
    auto* box = new TextBox(form.get(), true);
    box->SetText("ab\r\ncd");
    EXPECT_EQ(box->Text(), "ab\r\ncd");
    // A line break takes two positions: a is 0, b is 1, CR LF are 2 and 3, c is 4 and d is 5.
    // SelStart 4 is thus the place before "c", and the whole text is 6 long.
    box->SetSelStart(4);
    box->SetSelLength(2);
    EXPECT_EQ(box->SelStart(), 4);
    EXPECT_EQ(box->SelLength(), 2);
    box->SetSelStart(1);
    box->SetSelLength(4);  // "b", CR LF, "c"
    EXPECT_EQ(box->SelLength(), 4);
    // A start beyond the text is pulled back to its end, 6, whereas a negative one is an error.
    box->SetSelStart(100);
    EXPECT_EQ(box->SelStart(), 6);
    EXPECT_EQ(ErrorNumber([&] { box->SetSelStart(-1); }), 380);

    auto* line = new TextBox(form.get());
    line->SetText("hello");
    line->SetSelStart(1);
    line->SetSelLength(3);
    EXPECT_EQ(line->SelStart(), 1);
    EXPECT_EQ(line->SelLength(), 3);
    // selectedText is a property of QLineEdit; it shows that the selection reached the editor and
    // is not just remembered by the box.
    EXPECT_EQ(line->Editor().property("selectedText").toString(), "ell");
}

TEST(ScrollBarTest, ChangeAfterEveryNewValueAndScrollWhileDragging) {
    mwtest::FormHolder form;
    auto* bar = new HScrollBar(form.get());
    mwtest::EventLog log;
    bar->Change.Connect(log.Record("change"));
    bar->Scroll.Connect(log.Record("scroll"));
    bar->SetMax(100000);  // pages wider than 32,767 twips
    bar->SetLargeChange(5000);
    bar->SetSmallChange(100);
    bar->SetValue(40000);
    bar->SetValue(40000);
    EXPECT_EQ(bar->Value(), 40000);
    // One page up and one small step down: 40000 + 5000 - 100 = 44900. Each raises a Change, and
    // with the one from the first SetValue(40000) that makes three; the repeated value adds none.
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(bar->Value(), 44900);
    EXPECT_EQ(log.Entries, (std::vector<std::string>{"change", "change", "change"}));

    log.Clear();
    // While the slider is held down every new position raises Scroll, and the single Change waits
    // until it is let go. Handlers that do costly work can therefore listen to Change alone.
    bar->setSliderDown(true);
    bar->setSliderPosition(60000);
    bar->setSliderPosition(70000);
    bar->setSliderDown(false);
    EXPECT_EQ(log.Entries, (std::vector<std::string>{"scroll", "scroll", "change"}));
    EXPECT_EQ(bar->Value(), 70000);

    EXPECT_EQ(ErrorNumber([&] { bar->SetValue(100001); }), 380);
    EXPECT_EQ(ErrorNumber([&] { bar->SetValue(-1); }), 380);
}

TEST(ScrollBarTest, OrientationOfEachKind) {
    mwtest::FormHolder form;
    EXPECT_EQ((new HScrollBar(form.get()))->orientation(), Qt::Horizontal);
    EXPECT_EQ((new VScrollBar(form.get()))->orientation(), Qt::Vertical);
    auto* flat = new FlatScrollBar(form.get(), cc2OrientationVertical);
    EXPECT_EQ(flat->orientation(), Qt::Vertical);
    flat->SetOrientation(cc2OrientationHorizontal);
    EXPECT_EQ(flat->Orientation(), cc2OrientationHorizontal);
}

// Positions in Tabs count from 1 and those in the Qt bar from 0. "Presets" is added at position 2
// and pushes the dialer tab to 3, which the bar knows as 2.
TEST(TabStripTest, TabsByPositionAndKey) {
    mwtest::FormHolder form;
    auto* strip = new TabStrip(form.get());
    auto& tabs = strip->Tabs();
    tabs.Add("System", "System").SetTag("FDQ57xxSystem");
    tabs.Add("FDQ57xxDialer", "Dialer").SetTag("FDQ57xxDialer");
    tabs.Add("Presets", "Presets", 2).SetTag("FDQ57xxPresets");
    EXPECT_EQ(tabs.Count(), 3);
    EXPECT_EQ(tabs(2).Caption(), "Presets");
    EXPECT_EQ(tabs("FDQ57xxDialer").Index(), 3);
    EXPECT_EQ(strip->Bar().tabText(2), "Dialer");
    // A key already in use, an unknown key and a position outside 1 to 3 raise three different
    // errors; 0 and 4 share the last one.
    EXPECT_EQ(ErrorNumber([&] { tabs.Add("System", "Again"); }), 35602);
    EXPECT_EQ(ErrorNumber([&] { tabs("Nope"); }), 35601);
    EXPECT_EQ(ErrorNumber([&] { tabs(0); }), 35600);
    EXPECT_EQ(ErrorNumber([&] { tabs(4); }), 35600);

    tabs.Remove("FDQ57xxDialer");
    EXPECT_EQ(tabs.Count(), 2);
    tabs(1).SetCaption("Sys");
    EXPECT_EQ(strip->Bar().tabText(0), "Sys");
}

TEST(TabStripTest, ClickOnEverySelectionByCodeAndOnUserSwitches) {
    mwtest::FormHolder form;
    auto* strip = new TabStrip(form.get());
    strip->Move(0, 0, 6000, 3000);
    int clicks = 0;
    strip->Click.Connect([&] { ++clicks; });
    auto& tabs = strip->Tabs();
    for (const char* caption : {"System", "Options", "Outputs"}) tabs.Add(caption, caption);
    // The first tab added is selected by itself, and that raises no Click.
    EXPECT_EQ(strip->SelectedItem(), &tabs(1));
    EXPECT_EQ(clicks, 0);

    strip->SetSelectedItem(&tabs(1));  // the tab already selected brings its page in all the same
    EXPECT_EQ(clicks, 1);
    strip->SetSelectedItem(&tabs(3));
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(tabs(3).Selected());

    form.ShowActive();
    // The bar counts from 0, so its tab 1 is tabs(2).
    QTest::mouseClick(&strip->Bar(), Qt::LeftButton, {}, strip->Bar().tabRect(1).center());
    EXPECT_EQ(strip->SelectedItem(), &tabs(2));
    EXPECT_EQ(clicks, 3);

    tabs.Remove(2);  // removing the selected tab selects another one quietly
    EXPECT_NE(strip->SelectedItem(), nullptr);
    EXPECT_EQ(clicks, 3);
}

TEST(TabStripTest, TheClientAreaLiesUnderTheTabsInsideTheFrame) {
    mwtest::FormHolder form;
    auto* strip = new TabStrip(form.get());
    strip->Tabs().Add("A", "A");
    strip->Move(300, 150, 6000, 4000);
    EXPECT_GT(strip->ClientLeft(), strip->Left());
    // The 150 twips, 10 pixels, stand for the least height of the row of tabs.
    EXPECT_GT(strip->ClientTop(), strip->Top() + 150);
    // ClientLeft and ClientTop are measured in the same coordinates as Left and Top, not from the
    // strip's own corner. The frame is equally thick left, right and below: half of the width it
    // takes away is the left margin, and that margin also closes the sum at the bottom.
    EXPECT_EQ(strip->ClientLeft() - strip->Left(), (strip->Width() - strip->ClientWidth()) / 2);
    EXPECT_EQ(strip->ClientTop() + strip->ClientHeight() + (strip->ClientLeft() - strip->Left()),
              strip->Top() + strip->Height());
    // 15 twips are one pixel, less than the frame and the tabs need; the client size stops at 0
    // and does not turn negative.
    strip->Move(0, 0, 15, 15);
    EXPECT_EQ(strip->ClientWidth(), 0);
    EXPECT_EQ(strip->ClientHeight(), 0);
}

TEST(SSTabTest, TabGoesOnPastATabControlWithoutTabsAndStopsAtItsTabsWhenShown) {
    mwtest::FormHolder form;
    // Made in this order, the page's box is the last in the focus chain: Tab from it comes round to the tab
    // control first and to the other box after it.
    auto* tabs = new SSTab(form.get());
    tabs->SetTabs(2);
    tabs->Move(0, 0, 6000, 3000);
    auto* after = new TextBox(form.get());
    after->Move(0, 3300, 2000, 300);
    auto* onPage = new TextBox(tabs->Container(0));
    onPage->Move(300, 600, 2000, 300);
    form.ShowActive();
    // A widget has the focus only while its window is the active one, and the hasFocus check in
    // the loop depends on that.
    QApplication::setActiveWindow(form.get());

    struct Case {
        bool ShowTabs;
        QWidget* Expected;
    };
    // The hidden case runs again after the shown one, to prove that hiding the tabs takes the bar
    // out of the focus chain once it has been in it.
    for (const Case& c : {Case{false, &after->Editor()}, Case{true, &tabs->Strip().Bar()},
                          Case{false, &after->Editor()}}) {
        SCOPED_TRACE(c.ShowTabs ? "tabs shown" : "tabs hidden");
        tabs->SetShowTabs(c.ShowTabs);
        EXPECT_EQ(tabs->ShowTabs(), c.ShowTabs);
        // Each case starts from the box on the page, because the Tab key of the case before moved
        // the focus away.
        onPage->Editor().setFocus();
        ASSERT_TRUE(onPage->Editor().hasFocus());
        QTest::keyClick(&onPage->Editor(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), c.Expected);
    }
}

// Resize follows the size in twips, not in pixels: 3000 twips are 200 pixels and 3010 are two
// thirds of a pixel more. Setting the same size again or only moving the box raises nothing, so
// the three calls give one Resize.
TEST(PictureBoxTest, ResizeFollowsEveryNewSize) {
    mwtest::FormHolder form;
    auto* box = new PictureBox(form.get());
    box->Move(0, 0, 3000, 3000);
    int resizes = 0;
    box->Resize.Connect([&] { ++resizes; });
    box->SetWidth(3010);  // the same pixels, a new number of twips
    box->Move(0, 0, 3010, 3000);
    box->Move(100, 100);
    EXPECT_EQ(resizes, 1);
    form.ShowActive();
    box->resize(50, 60);  // sized by Qt
    EXPECT_EQ(resizes, 2);
    // A size that comes from Qt is turned back into twips: 50 pixels at 15 twips each are 750.
    EXPECT_EQ(box->Width(), 750);
}

TEST(ControlArrayTest, LoadCopiesTheNamedPropertiesOfElementZero) {
    mwtest::FormHolder form;
    auto* frame = new Frame(form.get());
    ControlArray<OptionButton> optFlow("optFlow");
    auto* none = new OptionButton(frame);
    none->SetCaption("None");
    none->Move(120, 240, 1200, 255);
    optFlow.Add(0, none);
    // Indexes may have gaps: after Load(5) the array holds 0, 2 and 5, so Count is 3 while UBound
    // is 5.
    optFlow.Add(2, new OptionButton(frame));
    form.ShowActive();

    // The new element gets the parent of element 0 and the properties named in the list. It starts
    // hidden although the form is already shown, so the caller has to place it and make it
    // visible.
    OptionButton& extra = optFlow.Load(5, {"Caption", "Width", "Height"});
    EXPECT_EQ(extra.Index(), 5);
    EXPECT_EQ(extra.Name(), "optFlow");
    EXPECT_EQ(extra.parentWidget(), frame);
    EXPECT_EQ(extra.Caption(), "None");
    EXPECT_EQ(extra.Width(), 1200);
    EXPECT_EQ(extra.Height(), 255);
    EXPECT_EQ(extra.Left(), 0);  // not asked for
    EXPECT_FALSE(extra.Visible());
    EXPECT_EQ(&optFlow(5), &extra);
    EXPECT_EQ(optFlow.Count(), 3);
    EXPECT_EQ(optFlow.LBound(), 0);
    EXPECT_EQ(optFlow.UBound(), 5);

    // Index 2 is already taken and index 1 was never filled. Element 0 came in through Add, not
    // Load, and Unload refuses it.
    EXPECT_EQ(ErrorNumber([&] { optFlow.Load(2); }), 360);
    EXPECT_EQ(ErrorNumber([&] { optFlow(1); }), 340);
    EXPECT_EQ(ErrorNumber([&] { optFlow.Unload(0); }), 362);
    // Index 6 is free, so this error comes from the property name alone.
    EXPECT_EQ(ErrorNumber([&] { optFlow.Load(6, {"NoSuchProperty"}); }), 438);
    optFlow.Unload(5);
    EXPECT_EQ(optFlow.Find(5), nullptr);
}

// The list style and the multi-line mode are given to the constructor, and Load gets nothing but
// an index here. It has to take both from element 0 when it makes the new control.
TEST(ControlArrayTest, LoadKeepsTheMakeOfElementZero) {
    mwtest::FormHolder form;
    ControlArray<ComboBox> combos;
    combos.Add(0, new ComboBox(form.get(), vbComboDropdownList));
    EXPECT_EQ(combos.Load(1).Style(), vbComboDropdownList);
    ControlArray<TextBox> boxes;
    boxes.Add(0, new TextBox(form.get(), true));
    EXPECT_TRUE(boxes.Load(1).MultiLine());
}

// Visible and Enabled report the flag of the control itself. Qt's isEnabled also counts the
// parents, so it is false in the disabled frame while Enabled stays true.
TEST(ControlFlags, EnabledAndVisibleAreTheControlsOwnOnAHiddenOrDisabledForm) {
    mwtest::FormHolder form;
    auto* frame = new Frame(form.get());
    auto* box = new TextBox(frame);
    frame->SetEnabled(false);
    EXPECT_TRUE(box->Visible());  // the form was never shown
    EXPECT_TRUE(box->Enabled());  // its frame is disabled, not the box
    EXPECT_FALSE(box->isEnabled());
    box->SetVisible(false);
    // Showing the form must not bring back a box that code has hidden.
    form->Show();
    EXPECT_FALSE(box->Visible());
    EXPECT_TRUE(frame->Visible());
}
