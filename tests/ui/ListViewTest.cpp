// The list view in report mode: columns in twips, rows with sub-items, sorting by a column, the events of
// the mouse and the keyboard, check boxes, editing a row's text in place and the header pictures.

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include "UiTestSupport.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Twips.h"

using namespace platform;
using mwtest::ErrorNumber;

namespace {

// Builds a report-mode list view with three columns on a real form, then drives it from two sides:
// through its own interface, as code would, and through Qt's mouse, key and editor events, as the
// user would. What the tests check is read back both from the items and from the Qt widget
// underneath, so the two views have to agree. Rows, columns and sub-items count from 1 on the
// list's side, while Qt's rows and columns count from 0. Handlers write into a shared log, whose
// order of entries is part of the expectation.
class ListViewTest : public ::testing::Test {
protected:
    // The form is shown last, with the columns already in place, so that row rectangles and header
    // positions are real when a test clicks on them.
    void SetUp() override {
        form->Move(0, 0, 9000, 6000);
        list = new ListView(form.get());
        list->Move(0, 0, 7500, 4500);
        // Position 0 appends, so the columns get the indexes 1 to 3 in the order of these calls.
        list->ColumnHeaders().Add(0, "name", "Name", 2000);
        list->ColumnHeaders().Add(0, "host", "Hostname", 2500);
        list->ColumnHeaders().Add(0, "port", "Port", 1000, lvwColumnRight);
        form.ShowActive();
    }

    // Sub-item 1 belongs to the second column and sub-item 2 to the third; the first column holds
    // the item's own text.
    ListItemRef Row(const std::string& key, const std::string& name, const std::string& host,
                    const std::string& port) {
        ListItemRef item = list->ListItems().Add(0, key, name);
        item->SetSubItems(1, host);
        item->SetSubItems(2, port);
        return item;
    }

    // The rows' keys in the order shown.
    std::string Order() const {
        // Tests use one-letter keys, so the joined string reads as a row order: "cbda" is c, b, d,
        // a.
        std::string keys;
        for (int i = 1; i <= list->ListItems().Count(); ++i)
            keys += list->ListItems()(i)->Key();
        return keys;
    }

    // The point is in the viewport's coordinates, so clicks have to go to list->viewport() and not
    // to the list. Index counts from 1 and topLevelItem from 0, hence the subtraction.
    QPoint RowPoint(const ListItemRef& item) const {
        QTreeWidgetItem* row = list->topLevelItem(item->Index() - 1);
        return list->visualItemRect(row).center();
    }

    mwtest::FormHolder form;
    ListView* list = nullptr;
    mwtest::EventLog log;
};

TEST_F(ListViewTest, ColumnsTakeTheirWidthInTwipsAndTheirAlignment) {
    auto& columns = list->ColumnHeaders();
    EXPECT_EQ(columns.Count(), 3);
    EXPECT_EQ(columns("host")->Index(), 2);
    EXPECT_EQ(list->header()->sectionSize(1), TwipsToPixels(2500));
    EXPECT_EQ(columns(2)->Width(), 2500); // read back as set, not in whole pixels
    EXPECT_EQ(list->headerItem()->text(2).toStdString(), "Port");
    EXPECT_EQ(list->headerItem()->textAlignment(2) & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    // A width the user dragged reads in whole pixels.
    list->header()->resizeSection(0, 100);
    // At 15 twips to the pixel, 100 pixels are 1500 twips; the 2000 set in SetUp no longer counts.
    EXPECT_EQ(columns(1)->Width(), 1500);

    ListItemRef item = Row("a", "Office", "10.0.0.1", "10001");
    EXPECT_EQ(list->topLevelItem(0)->textAlignment(2) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // The row exists already, so the new alignment has to reach old rows as well as the header.
    columns(3)->SetAlignment(lvwColumnCenter);
    EXPECT_EQ(list->topLevelItem(0)->textAlignment(2) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    // The numbers tell the failures apart: 35602 for a key in use, 35600 for an index out of
    // range, 35601 for an unknown key, and 380 for a value the property does not take, here
    // alignment 3 and a negative width.
    EXPECT_EQ(ErrorNumber([&] { columns.Add(0, "port", "again"); }), 35602);
    EXPECT_EQ(ErrorNumber([&] { columns.Add(5, "x", "X"); }), 35600);
    EXPECT_EQ(ErrorNumber([&] { columns.Add(0, "x", "X", 1000, 3); }), 380);
    EXPECT_EQ(ErrorNumber([&] { columns(4); }), 35600);
    EXPECT_EQ(ErrorNumber([&] { columns("x"); }), 35601);
    EXPECT_EQ(ErrorNumber([&] { columns(1)->SetWidth(-1); }), 380);
}

TEST_F(ListViewTest, RowsHoldTheirTextsByColumn) {
    ListItemRef item = Row("a", "Office", "10.0.0.1", "10001");
    EXPECT_EQ(item->Text(), "Office");
    EXPECT_EQ(item->SubItems(2), "10001");
    EXPECT_EQ(list->topLevelItem(0)->text(1).toStdString(), "10.0.0.1");
    // With three columns the valid sub-items are 1 and 2. 0 would be the item's own text and 3
    // lies past the last column, for reading and writing alike.
    for (int bad : {0, 3}) {
        EXPECT_EQ(ErrorNumber([&] { item->SubItems(bad); }), 380) << bad;
        EXPECT_EQ(ErrorNumber([&] { item->SetSubItems(bad, "x"); }), 380) << bad;
    }
    // A column put in between moves the later texts along.
    list->ColumnHeaders().Add(2, "note", "Note");
    EXPECT_EQ(item->SubItems(1), "");
    EXPECT_EQ(item->SubItems(3), "10001");
    EXPECT_EQ(list->topLevelItem(0)->text(3).toStdString(), "10001");

    EXPECT_EQ(ErrorNumber([&] { list->ListItems().Add(0, "a", "again"); }), 35602);
    EXPECT_EQ(ErrorNumber([&] { list->ListItems().Add(3, "b", "B"); }), 35600);
    // The refused Add must leave no row behind, or the key "b" would be taken for the next line.
    EXPECT_EQ(list->ListItems().Find("b"), nullptr);
    list->ListItems().Add(1, "b", "before");
    EXPECT_EQ(Order(), "ba");
}

TEST_F(ListViewTest, SortingByAColumnComparesItsTextWithoutRegardToCase) {
    Row("a", "office", "10.0.0.9", "9000");
    Row("b", "Lab", "10.0.0.2", "10001");
    Row("c", "annex", "10.0.0.10", "23");
    Row("d", "Lab", "10.0.0.1", "9000");
    struct Case {
        int Key, Order;
        const char* Rows;
    };
    // The cases build on each other, because equal texts keep the order left by the case before.
    // Sorting by port ascending starts from "dcba": b (10001) and c (23) come first, then d and a,
    // both 9000, in the order they had, which gives "bcda". Run alone from "abcd", the same case
    // would give "bcad". Adding or moving a case can therefore change the rows expected after it.
    const Case cases[] = {
        {0, lvwAscending, "cbda"},                             // equal names keep the order they had
        {0, lvwDescending, "abdc"}, {1, lvwAscending, "dcba"}, // as text: 10.0.0.10 before 10.0.0.2
        {2, lvwAscending, "bcda"},                             // as text: 10001 before 23 before 9000
        {2, lvwDescending, "dacb"},
    };
    list->SetSorted(true);
    for (const auto& c : cases) {
        list->SetSortKey(c.Key);
        list->SetSortOrder(c.Order);
        EXPECT_EQ(Order(), c.Rows) << "key " << c.Key << " order " << c.Order;
    }

    // Rows added while sorted take their place; a text changed later stays put until the next sort.
    list->SetSortKey(0);
    list->SetSortOrder(lvwAscending);
    // Coming from "dacb", the two rows named Lab stay as d before b, unlike in the first case.
    EXPECT_EQ(Order(), "cdba");
    Row("e", "Basement", "", "");
    EXPECT_EQ(Order(), "cedba");
    list->ListItems()("c")->SetText("zoo");
    EXPECT_EQ(Order(), "cedba");
    // Setting Sorted to true again sorts anew although it was true already: "zoo" takes row c from
    // first to last.
    list->SetSorted(true);
    EXPECT_EQ(Order(), "edbac");
    EXPECT_EQ(list->ListItems()("a")->Index(), 4);

    // Unsorted, the list keeps what it has; a sort key past the columns sorts nothing.
    list->SetSorted(false);
    Row("f", "Aardvark", "", "");
    EXPECT_EQ(Order(), "edbacf");
    // Seven is past the sub-items of three columns; it is accepted and leaves the order alone,
    // whereas a negative key is an error.
    list->SetSortKey(7);
    list->SetSorted(true);
    EXPECT_EQ(Order(), "edbacf");
    EXPECT_EQ(ErrorNumber([&] { list->SetSortKey(-1); }), 380);
    EXPECT_EQ(ErrorNumber([&] { list->SetSortOrder(2); }), 380);
}

TEST_F(ListViewTest, TheUsersClicksAndKeysRaiseItemClickAndColumnClickCodeRaisesNothing) {
    ListItemRef a = Row("a", "Office", "", "");
    ListItemRef b = Row("b", "Lab", "", "");
    list->ItemClick.Connect([&](ListItemRef item) { log.Add("item " + item->Key()); });
    list->ColumnClick.Connect([&](ColumnHeaderRef c) { log.Add("column " + std::to_string(c->Index())); });
    list->MouseUp.Connect([&](int button, int, double, double) { log.Add("up " + std::to_string(button)); });

    // Selecting from code works through the list or the item, and neither way may raise ItemClick.
    list->SetSelectedItem(a);
    b->SetSelected(true);
    EXPECT_EQ(list->SelectedItem(), b);
    EXPECT_TRUE(log.Entries.empty());

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowPoint(a));
    EXPECT_EQ(list->SelectedItem(), a);
    // ItemClick cannot hang on a change of selection alone, since this click changes none and must
    // still be reported.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowPoint(a)); // the selected row again
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->SelectedItem(), b);
    QHeaderView* header = list->header();
    // Ten pixels in from the section's left edge keeps the click off the border between two
    // columns, where it would start a resize. Section 2 is the column with index 3.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(2) + 10, header->height() / 2));
    // ItemClick comes before MouseUp for each click on a row. The arrow key gives an item without
    // an "up", and the header click adds no MouseUp of the list.
    EXPECT_EQ(log.Entries,
              (std::vector<std::string>{"item a", "up 1", "item a", "up 1", "item b", "column 3"}));
    EXPECT_EQ(Order(), "ab"); // a header click alone sorts nothing
}

TEST_F(ListViewTest, RemovingTheSelectedRowSelectsTheOneInItsPlace) {
    for (const char* key : {"a", "b", "c"})
        Row(key, key, "", "");
    int clicks = 0;
    list->ItemClick.Connect([&](ListItemRef) { ++clicks; });
    struct Step {
        const char* Select;
        const char* Remove;
        const char* Selected;
    };
    // Each step works on what the last one left. Removing b from a, b, c selects c, which moved up
    // into its place; removing c, now the last, falls back to a; removing a leaves an empty list
    // and no selection.
    const Step steps[] = {{"b", "b", "c"}, {"c", "c", "a"}, {"a", "a", ""}};
    for (const auto& s : steps) {
        list->ListItems()(s.Select)->SetSelected(true);
        // The reference taken before the removal keeps the item alive, so it can be asked
        // afterwards: its index is 0, as it is in no list.
        ListItemRef gone = list->ListItems()(s.Remove);
        list->ListItems().Remove(s.Remove);
        ListItemRef selected = list->SelectedItem();
        EXPECT_EQ(selected ? selected->Key() : std::string(), s.Selected) << "removing " << s.Remove;
        EXPECT_EQ(gone->Index(), 0);
        EXPECT_EQ(gone->Text(), s.Remove); // still readable
    }
    EXPECT_EQ(clicks, 0);

    Row("x", "x", "", "");
    Row("y", "y", "", "");
    list->ListItems()("y")->SetSelected(true);
    list->ListItems().Remove(1);
    EXPECT_EQ(list->SelectedItem()->Key(), "y"); // a row beside the selection leaves it alone
    list->ListItems().Clear();
    EXPECT_EQ(list->ListItems().Count(), 0);
    EXPECT_EQ(list->SelectedItem(), nullptr);
}

TEST_F(ListViewTest, CheckBoxesReportTheUsersChangesOnly) {
    ListItemRef a = Row("a", "Office", "", "");
    ListItemRef b = Row("b", "Lab", "", "");
    // The row is checked while the list shows no boxes yet; the state has to be kept and appear
    // once they are turned on.
    b->SetChecked(true);
    list->SetCheckboxes(true);
    EXPECT_EQ(list->topLevelItem(1)->checkState(0), Qt::Checked);
    EXPECT_EQ(list->topLevelItem(0)->checkState(0), Qt::Unchecked);
    // The handler reads Checked() itself, so the log also shows that the new state is in place
    // when the event is raised.
    list->ItemCheck.Connect(
        [&](ListItemRef item) { log.Add(item->Key() + (item->Checked() ? " on" : " off")); });
    a->SetChecked(true);
    a->SetChecked(false);
    EXPECT_TRUE(log.Entries.empty());

    list->SetSelectedItem(a);
    // The space key toggles the current row, which is why a row is selected before each key press.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_TRUE(a->Checked());
    list->SetSelectedItem(b);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_FALSE(b->Checked());
    EXPECT_EQ(log.Entries, (std::vector<std::string>{"a on", "b off"}));
}

TEST_F(ListViewTest, EditingARowsTextAsksAfterLabelEditFirst) {
    ListItemRef a = Row("a", "Office", "", "");
    bool cancel = false;
    list->AfterLabelEdit.Connect([&](bool& c, std::string& text) {
        log.Add("edited " + text);
        c = cancel;
    });
    // The assertion returns from this lambda only, not from the test, and needs the lambda to
    // return void.
    auto editTo = [&](const char* text) {
        list->editItem(list->topLevelItem(0), 0);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents(); // the editor hands its text over from the event loop
    };
    editTo("Lobby");
    EXPECT_EQ(a->Text(), "Lobby");
    // The handler copies this into its by-reference argument. The event is still raised for
    // "Attic", but both the item and the Qt row keep "Lobby".
    cancel = true;
    editTo("Attic");
    EXPECT_EQ(a->Text(), "Lobby");
    EXPECT_EQ(list->topLevelItem(0)->text(0).toStdString(), "Lobby");
    EXPECT_EQ(log.Entries, (std::vector<std::string>{"edited Lobby", "edited Attic"}));

    list->SetLabelEdit(lvwManual);
    // With manual editing, the same call that opened an editor above must open none.
    list->editItem(list->topLevelItem(0), 0);
    EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
}

TEST_F(ListViewTest, AHeaderShowsThePictureItAsksForAtTheRightOfItsCaption) {
    ImageList arrows(form.get());
    arrows.SetImageWidth(8);
    arrows.SetImageHeight(7);
    // Two plain colours let a single pixel tell which picture was drawn, or that none was.
    QPixmap up(8, 7), down(8, 7);
    up.fill(QColor(0, 0, 255));
    down.fill(QColor(255, 0, 0));
    arrows.ListImages().Add("", up);
    arrows.ListImages().Add("", down);
    list->SetColumnHeaderIcons(&arrows);

    QHeaderView* header = list->header();
    // Grabs a fresh image each time, since the header changes between calls. The point lies eight
    // pixels in from the section's last pixel, at half height, where a picture drawn near the
    // right edge covers it. For the first column, 133 pixels wide, that is x = 124.
    auto pixelLeftOfRightEdge = [&](int column) {
        const QImage shot = header->grab().toImage();
        const int right = header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
        return shot.pixelColor(right - 4 - 4, header->height() / 2);
    };
    // Header pictures count from 0, so 1 is the second, red one; -1 takes the picture away again.
    list->ColumnHeaders()(2)->SetHeaderImage(1);
    EXPECT_EQ(pixelLeftOfRightEdge(1), QColor(255, 0, 0));
    EXPECT_NE(pixelLeftOfRightEdge(0), QColor(255, 0, 0));
    list->ColumnHeaders()(2)->SetHeaderImage(-1);
    list->ColumnHeaders()(1)->SetHeaderImage(0);
    EXPECT_NE(pixelLeftOfRightEdge(1), QColor(255, 0, 0));
    EXPECT_EQ(pixelLeftOfRightEdge(0), QColor(0, 0, 255));
    // The caption and the alignment stay.
    EXPECT_EQ(list->headerItem()->text(0).toStdString(), "Name");
    EXPECT_EQ(list->ColumnHeaders()(3)->Alignment(), lvwColumnRight);
    // A picture the list does not hold draws nothing.
    list->ColumnHeaders()(1)->SetHeaderImage(5);
    EXPECT_NE(pixelLeftOfRightEdge(0), QColor(0, 0, 255));
}

} // namespace
