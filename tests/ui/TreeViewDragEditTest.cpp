// The tree view's manual drag across controls (trees, a tabbed dialog, the form, nothing of ours), its
// label editing with the edit box, sorting through Compare, Click and SelectionChanged, its tool tip and
// line scrolling; and the TabStop and ToolTipText that every control has.

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <cmath>

#include "UiTestSupport.h"
#include "platform/system/VirtualClock.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MouseButtons.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TreeLabelEditor.h"
#include "platform/ui/TreeView.h"

using namespace platform;

namespace {

// Follows Next from the given node, so the string shows the sibling order the tree currently has,
// for example "mic 1,Mic 10,Mic 2". An empty reference gives an empty string.
std::string NodeTexts(const NodeRef& first) {
    std::string text;
    for (NodeRef n = first; n; n = n->Next())
        text += (text.empty() ? "" : ",") + n->Text();
    return text;
}

// The collection counts from 1 and keeps the order of adding even after a sort, so item 1 need not
// be the topmost node. The scan looks for the node with neither parent nor previous sibling, and
// an empty tree gives an empty reference.
NodeRef FirstTopLevel(const TreeView& tree) {
    for (int i = 1; i <= tree.Nodes().Count(); ++i) {
        NodeRef n = tree.Nodes()(i);
        if (!n->Parent() && !n->Previous()) return n;
    }
    return {};
}

// The middle of a node's text, in the tree's viewport pixels.
QPoint NodePoint(TreeView& tree, const NodeRef& node) {
    tree.scrollToItem(nullptr);
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        // Items are matched by their current text and the first hit wins, so the nodes a test
        // points at need texts that are unique in the tree. Without a match the result is the
        // point (0, 0).
        if ((*it)->text(0).toStdString() != node->Text()) continue;
        const QRect row = tree.visualItemRect(*it);
        return QPoint(row.left() + 12, row.center().y());
    }
    return {};
}

// Moves the program's clock by hand, so tests of the double-click time need no real waiting. The
// cast is unchecked and holds only while Clock() returns a VirtualClock.
void AdvanceClock(int ms) {
    static_cast<VirtualClock&>(Clock()).Advance(ms);
}

// A form with two trees and a tabbed dialog, where the source tree starts a manual drag from its
// own mouse handlers. The DragOver and DragDrop handlers of the trees, the tabs and the form write
// to one log, so a test can compare the exact order of events across controls.
class DragAcrossControls : public ::testing::Test {
protected:
    void SetUp() override {
        // The drag icon test cancels its drag without sending a release, so a button can still
        // count as pressed when the next test begins.
        mwtest::ReleaseTestMouseButtons();
        form->Move(0, 0, 9000, 6000);
        source = new TreeView(form.get());
        source->SetName("source");
        source->Move(0, 0, 3000, 3000);
        target = new TreeView(form.get());
        target->SetName("target");
        target->Move(3300, 0, 3000, 3000);
        tabs = new SSTab(form.get());
        tabs->SetTabs(2);
        tabs->SetShowTabs(false);
        tabs->Move(0, 3300, 6300, 2400);
        auto* onPage = new Label(tabs->Container(0));
        onPage->SetCaption("on the page");
        // At 15 twips to the pixel the label lies 8 to 28 pixels down the page. With no tab strip
        // above it, the point (20, 20) that the drag test visits falls on this label, and the
        // event is still expected from the tabs.
        onPage->Move(120, 120, 2000, 300);
        source->Nodes().Add("", tvwLast, "a", "Alpha");
        target->Nodes().Add("", tvwLast, "x", "X-ray");
        form.ShowActive();

        source->MouseDown.Connect([this](int, int, double x, double y) {
            pressX = x;
            pressY = y;
        });
        source->MouseMove.Connect([this](int button, int, double x, double y) {
            // The limit is one pixel, and moving by exactly that is not enough: 1 pixel is 15
            // twips and fails the test, 2 pixels are 30 and start the drag. Only the left button
            // counts.
            if (button == vbLeftButton && (std::abs(x - pressX) > 15 || std::abs(y - pressY) > 15))
                source->Drag();
        });
        // Builds one DragOver handler per control. The name is copied into the returned closure
        // because the handlers run long after this local has gone. The state logged is 0 on
        // entering a control, 2 on moving within it and 1 on leaving it.
        auto record = [this](const std::string& who) {
            return [this, who](Control& from, double, double, int state) {
                log.Add(who + " over " + from.Name() + " " + std::to_string(state));
            };
        };
        source->DragOver.Connect(record("source"));
        target->DragOver.Connect(record("target"));
        tabs->DragOver.Connect(record("tabs"));
        form->DragOver.Connect(record("form"));
        auto drop = [this](const std::string& who) {
            // The coordinates are kept apart from the log and are those of the latest drop, in the
            // twips of the control that received it.
            return [this, who](Control& from, double x, double y) {
                log.Add(who + " drop " + from.Name());
                dropX = x;
                dropY = y;
            };
        };
        source->DragDrop.Connect(drop("source"));
        target->DragDrop.Connect(drop("target"));
        tabs->DragDrop.Connect(drop("tabs"));
        form->DragDrop.Connect(drop("form"));
    }

    // Presses on "Alpha" and moves just far enough for the MouseMove handler to call Drag. A
    // failed ASSERT returns from this helper only, and the calling test would still go on.
    void StartDrag() {
        QWidget* area = source->viewport();
        const QPoint from = NodePoint(*source, source->Nodes()("a"));
        QTest::mousePress(area, Qt::LeftButton, {}, from);
        QTest::mouseMove(area, from + QPoint(1, 0)); // 15 twips: no drag yet
        ASSERT_FALSE(source->Dragging());
        QTest::mouseMove(area, from + QPoint(2, 0));
        ASSERT_TRUE(source->Dragging());
    }

    mwtest::FormHolder form;
    TreeView* source = nullptr;
    TreeView* target = nullptr;
    SSTab* tabs = nullptr;
    mwtest::EventLog log;
    double pressX = 0, pressY = 0, dropX = -1, dropY = -1;
};

TEST_F(DragAcrossControls, MovesGoToTheControlUnderThePointerWhicheverWidgetQtHandsThemTo) {
    StartDrag();
    // Sent to the source, over the target; then sent to the target itself; then over the page, the form.
    QTest::mouseMove(source->viewport(),
                     source->viewport()->mapFromGlobal(target->viewport()->mapToGlobal(QPoint(30, 10))));
    QTest::mouseMove(target->viewport(), QPoint(40, 12));
    QTest::mouseMove(target->viewport(),
                     target->viewport()->mapFromGlobal(tabs->mapToGlobal(QPoint(20, 20))));
    // The target ends at 6300 twips, which is pixel 420, and the form is 600 pixels wide, so x =
    // 590 is bare form.
    QTest::mouseMove(target->viewport(),
                     target->viewport()->mapFromGlobal(form->mapToGlobal(QPoint(590, 10))));
    // The four moves give one enter (0), one move within (2), then twice a leave (1) paired with
    // the enter of the next control, the leave first. The log was not cleared after StartDrag, so
    // the list also shows that starting a drag logs nothing.
    EXPECT_EQ(log.Entries, (std::vector<std::string>{"target over source 0", "target over source 2",
                                                     "target over source 1", "tabs over source 0",
                                                     "tabs over source 1", "form over source 0"}));

    // Released over the target, whatever widget the release was sent to: a drop in the target's twips.
    log.Clear();
    QTest::mouseRelease(tabs, Qt::LeftButton, {},
                        tabs->mapFromGlobal(target->viewport()->mapToGlobal(QPoint(40, 12))));
    EXPECT_FALSE(source->Dragging());
    // The pointer was last reported over the form, yet the release adds neither a leave there nor
    // an enter on the target, just the drop.
    EXPECT_EQ(log.Entries, (std::vector<std::string>{"target drop source"}));
    // The drop point (40, 12) in pixels times 15 gives 600 and 180 twips.
    EXPECT_DOUBLE_EQ(dropX, 600);
    EXPECT_DOUBLE_EQ(dropY, 180);
}

TEST_F(DragAcrossControls, AReleaseOverNothingDropsOnTheSourcesFormAndEndsTheDrag) {
    StartDrag();
    QTest::mouseRelease(source->viewport(), Qt::LeftButton, {}, QPoint(-2000, -2000));
    EXPECT_FALSE(source->Dragging());
    // Only the last entry is compared, so DragOver entries logged before the drop would not
    // matter. The drop point lies up and to the left of the form, hence the negative x below.
    EXPECT_EQ(log.Entries.back(), "form drop source");
    EXPECT_LT(dropX, 0);
    // An ordinary click again: no drop, a selection.
    log.Clear();
    // If the drag were still alive, this release over the target would log a drop. An empty log
    // and a selected node show that the mouse works normally again.
    QTest::mouseClick(target->viewport(), Qt::LeftButton, {}, NodePoint(*target, target->Nodes()("x")));
    EXPECT_TRUE(log.Entries.empty());
    EXPECT_TRUE(target->Nodes()("x")->Selected());
}

TEST_F(DragAcrossControls, TheDragIconIsThePointerWhileTheDragLasts) {
    QPixmap red(32, 32);
    red.fill(Qt::red);
    QPixmap blue(32, 32);
    blue.fill(Qt::blue);
    source->SetDragIcon(red);
    StartDrag();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->pixmap().toImage().pixelColor(5, 5), QColor(Qt::red));
    // A new icon set during the drag must show at once, without waiting for the next move or the
    // next drag.
    source->SetDragIcon(blue);
    EXPECT_EQ(QGuiApplication::overrideCursor()->pixmap().toImage().pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(source->DragIcon().cacheKey(), blue.cacheKey());
    source->Drag(vbCancelDrag);
    // Qt keeps override cursors on a stack and returns null only when it is empty. The change from
    // red to blue must therefore have replaced the entry, since a second one would still be there
    // after the cancel.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(log.Entries.empty()) << "a cancelled drag drops nowhere";
}

// A tree with two nodes beside a default and a cancel button. The edit handlers read maxLength,
// refuseStart and refuseEnd when they run, so a test sets these before the step that starts or
// ends the edit, and the log shows which handlers and buttons fired.
class LabelEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        mwtest::ReleaseTestMouseButtons();
        form->Move(0, 0, 6000, 6000);
        tree = new TreeView(form.get());
        tree->Move(0, 0, 4500, 4500);
        ok = new CommandButton(form.get());
        ok->SetDefault(true);
        ok->Move(4600, 0, 1200, 375);
        cancel = new CommandButton(form.get());
        cancel->SetCancel(true);
        cancel->Move(4600, 500, 1200, 375);
        ok->Click.Connect([this] { log.Add("ok"); });
        cancel->Click.Connect([this] { log.Add("cancel"); });
        alpha = tree->Nodes().Add("", tvwLast, "a", "Alpha");
        bravo = tree->Nodes().Add("", tvwLast, "b", "Bravo");
        tree->BeforeLabelEdit.Connect([this](bool& refuse) {
            log.Add("before");
            // A failed ASSERT leaves the handler here, before the editor pointer is used on the
            // next line.
            ASSERT_NE(tree->LabelEditor(), nullptr) << "the box exists while the handler decides";
            tree->LabelEditor()->SetMaxLength(maxLength);
            refuse = refuseStart;
        });
        tree->AfterLabelEdit.Connect([this](bool& refuse, const std::string& text) {
            log.Add("after " + text);
            refuse = refuseEnd;
        });
        form.ShowActive();
    }

    // What the handlers touch outlives the form: closing the form ends an open edit, which runs them.
    mwtest::EventLog log;
    int maxLength = 0;
    bool refuseStart = false;
    bool refuseEnd = false;
    mwtest::FormHolder form;
    TreeView* tree = nullptr;
    CommandButton* ok = nullptr;
    CommandButton* cancel = nullptr;
    NodeRef alpha, bravo;
};

TEST_F(LabelEditTest, EnterKeepsTheTextAndEscapeDropsItTheFormsButtonsStayOutOfIt) {
    const struct {
        Qt::Key End;
        bool RefuseEnd;
        const char* Shown;
        std::vector<std::string> Log;
    } rows[] = {
        {Qt::Key_Return, false, "Zulu", {"before", "after Zulu"}},
        {Qt::Key_Return, true, "Alpha", {"before", "after Zulu"}},
        {Qt::Key_Escape, false, "Alpha", {"before"}},
    };
    for (const auto& row : rows) {
        // The first row leaves the node named "Zulu", so the text is put back before each round.
        alpha->SetText("Alpha");
        log.Clear();
        refuseEnd = row.RefuseEnd;
        alpha->StartLabelEdit();
        ASSERT_NE(tree->LabelEditor(), nullptr);
        EXPECT_TRUE(alpha->Selected()) << "the node edited is the selected one";
        // The text is typed without selecting or clearing anything first, so "Zulu" rather than
        // "AlphaZulu" means that the edit opens with the whole label selected.
        QTest::keyClicks(tree->LabelEditor(), "Zulu");
        QTest::keyClick(tree->LabelEditor(), row.End);
        EXPECT_EQ(tree->LabelEditor(), nullptr);
        EXPECT_EQ(alpha->Text(), row.Shown) << row.Shown;
        // Neither "ok" nor "cancel" may appear, although Enter and Escape would normally press
        // those buttons. Escape also ends the edit without raising AfterLabelEdit.
        EXPECT_EQ(log.Entries, row.Log) << row.Shown;
    }
}

TEST_F(LabelEditTest, TheLimitStopsTypingButKeepsALongerTextAndFocusLossEndsTheEdit) {
    maxLength = 16;
    alpha->StartLabelEdit();
    TreeLabelEditor* editor = tree->LabelEditor();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "ABCDEFGHIJKLMNOPQ");
    EXPECT_EQ(editor->Text(), "ABCDEFGHIJKLMNOP") << "a 17th character cannot be typed";
    // The focus goes elsewhere: the edit ends with the text kept.
    ok->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(tree->LabelEditor(), nullptr);
    EXPECT_EQ(alpha->Text(), "ABCDEFGHIJKLMNOP");

    maxLength = 4;
    bravo->StartLabelEdit();
    editor = tree->LabelEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Text(), "Bravo") << "a text longer than the limit stays";
    // Moves the caret to the end without a selection. With text still selected, the X would
    // replace it instead of being refused by the limit.
    editor->end(false);
    QTest::keyClick(editor, Qt::Key_X);
    EXPECT_EQ(editor->Text(), "Bravo");
    QTest::keyClick(editor, Qt::Key_Backspace);
    // Deleting works above the limit too: "Bravo" has 5 characters against a limit of 4, and two
    // backspaces leave 3.
    QTest::keyClick(editor, Qt::Key_Backspace);
    EXPECT_EQ(editor->Text(), "Bra");
}

TEST_F(LabelEditTest, ARefusedStartOpensNothingAndTheModesDecideWhatStartsAnEdit) {
    refuseStart = true;
    alpha->StartLabelEdit();
    // The box existed while BeforeLabelEdit ran and must be gone once the handler has refused.
    EXPECT_EQ(tree->LabelEditor(), nullptr);
    EXPECT_EQ(log.Entries, (std::vector<std::string>{"before"}));
    refuseStart = false;

    // Automatic: F2, and a click on the node selected already once the double-click time has passed.
    tree->SetSelectedItem(bravo);
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_F2);
    ASSERT_NE(tree->LabelEditor(), nullptr);
    QTest::keyClick(tree->LabelEditor(), Qt::Key_Escape);
    log.Clear();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, NodePoint(*tree, alpha)); // selects only
    // Lets the double-click time pass, so the check below shows that a click which merely selects
    // leaves no edit pending.
    AdvanceClock(1000);
    EXPECT_EQ(tree->LabelEditor(), nullptr);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, NodePoint(*tree, alpha));
    EXPECT_EQ(tree->LabelEditor(), nullptr) << "not before the double-click time";
    AdvanceClock(1000);
    ASSERT_NE(tree->LabelEditor(), nullptr);
    QTest::keyClick(tree->LabelEditor(), Qt::Key_Escape);

    // Manual: only StartLabelEdit.
    tree->SetLabelEdit(tvwManual);
    log.Clear();
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_F2);
    // Alpha is selected already, so in automatic mode this click would start an edit after the
    // wait. The empty log shows that BeforeLabelEdit is not even raised.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, NodePoint(*tree, alpha));
    AdvanceClock(1000);
    EXPECT_TRUE(log.Entries.empty());
    EXPECT_EQ(mwtest::ErrorNumber([&] { tree->SetLabelEdit(2); }), 380);
}

TEST(TreeViewSortTest, SortTypeFourAsksCompareOtherwiseTextWithoutCase) {
    mwtest::FormHolder form;
    auto* tree = new TreeView(form.get());
    auto& nodes = tree->Nodes();
    NodeRef group = nodes.Add("", tvwLast, "g", "group");
    // Added out of order and in mixed case, with the text serving as key as well. By text "Mic 10"
    // comes before "Mic 2", by number after it, so the two kinds of sort give different results.
    for (const char* text : {"Mic 10", "mic 1", "Mic 2"})
        nodes.Add("g", tvwChild, text, text);
    nodes.Add("", tvwLast, "z", "Zone 10");
    nodes.Add("", tvwLast, "y", "Zone 2");
    group->SetExpanded(true);
    tree->SetSelectedItem(nodes("Mic 2"));

    group->SortChildren(tvwSortByCompare); // no handler: by text
    EXPECT_EQ(NodeTexts(group->Child()), "mic 1,Mic 10,Mic 2");
    int asked = 0;
    tree->Compare.Connect([&](NodeRef a, NodeRef b, int sortType, int& result) {
        ++asked;
        EXPECT_EQ(sortType, tvwSortByCompare);
        // Digits by value, as the wizard's trees order them.
        const auto number = [](const std::string& s) {
            const auto blank = s.rfind(' ');
            // Takes the digits after the last blank, so "Mic 10" gives 10. A text without a blank
            // gives 0, which puts "group" ahead of "Zone 2" at the top level.
            return blank == std::string::npos ? 0 : std::stoi(s.substr(blank + 1));
        };
        result = number(a->Text()) < number(b->Text()) ? -1 : number(a->Text()) > number(b->Text()) ? 1 : 0;
    });
    group->SortChildren(tvwSortByCompare);
    EXPECT_EQ(NodeTexts(group->Child()), "mic 1,Mic 2,Mic 10");
    tree->SortTopLevel(tvwSortByCompare);
    EXPECT_EQ(NodeTexts(FirstTopLevel(*tree)), "group,Zone 2,Zone 10");
    EXPECT_GT(asked, 0);
    // The selection, the expanded group and the order of adding survive.
    EXPECT_TRUE(nodes("Mic 2")->Selected());
    EXPECT_TRUE(group->Expanded());
    // The index still tells the order of adding: the group is 1 and "Mic 10", added next, is 2,
    // although it is now the last child.
    EXPECT_EQ(nodes("Mic 10")->Index(), 2);
    // Another sort type sorts by text.
    asked = 0;
    tree->SortTopLevel(0);
    EXPECT_EQ(NodeTexts(FirstTopLevel(*tree)), "group,Zone 10,Zone 2");
    EXPECT_EQ(asked, 0);
}

TEST(TreeViewEventsTest, ClickAndSelectionChangedFollowTheUserOnly) {
    mwtest::ReleaseTestMouseButtons();
    mwtest::FormHolder form;
    auto* tree = new TreeView(form.get());
    tree->Move(0, 0, 4500, 4500);
    form->Move(0, 0, 6000, 6000);
    NodeRef a = tree->Nodes().Add("", tvwLast, "a", "Alpha");
    NodeRef b = tree->Nodes().Add("", tvwLast, "b", "Bravo");
    form.ShowActive();
    mwtest::EventLog log;
    tree->Click.Connect([&] { log.Add("click"); });
    tree->SelectionChanged.Connect([&] { log.Add("changed"); });
    tree->MouseDown.Connect([&](int, int, double, double) { log.Add("down"); });
    tree->NodeClick.Connect([&](NodeRef n) { log.Add("node " + n->Key()); });

    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, NodePoint(*tree, a));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, NodePoint(*tree, a));
    // A point near the bottom right corner, below the two rows, so this click hits no node.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      QPoint(tree->viewport()->width() - 5, tree->viewport()->height() - 5));
    QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, NodePoint(*tree, b));
    // The first click on a node changes the selection before MouseDown is raised, the second finds
    // it selected and logs no change. The empty area gives no NodeClick, and the right button
    // gives MouseDown alone.
    EXPECT_EQ(log.Entries, (std::vector<std::string>{"changed", "down", "node a", "click", "down", "node a",
                                                     "click", "down", "click", "down"}));
    log.Clear();
    tree->setFocus();
    // Down moves from Alpha to Bravo, which also shows that the right click on Bravo did not
    // select it. From the keyboard, NodeClick comes before SelectionChanged, the reverse of the
    // mouse.
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(log.Entries, (std::vector<std::string>{"node b", "changed"}));
    log.Clear();
    tree->SetSelectedItem(a);
    EXPECT_TRUE(log.Entries.empty());
}

TEST(TreeViewEventsTest, TheToolTipIsPlainTextWhereverThePointerRestsAndScrollLineMovesOneLine) {
    mwtest::FormHolder form;
    auto* tree = new TreeView(form.get());
    tree->Move(0, 0, 3000, 1500);
    form->Move(0, 0, 4000, 3000);
    // Far more rows than fit in a tree 100 pixels high, so the scroll bar has room for the steps
    // below.
    for (int i = 0; i < 40; ++i)
        tree->Nodes().Add("", tvwLast, "n" + std::to_string(i), "Node " + std::to_string(i));
    form.ShowActive();

    tree->SetToolTipText("a <b>plain</b> tip");
    EXPECT_EQ(tree->ToolTipText(), "a <b>plain</b> tip");
    // The help event is sent directly, so the test need not wait for the pointer to rest.
    QHelpEvent help(QEvent::ToolTip, QPoint(10, 10), tree->viewport()->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(tree->viewport(), &help);
    EXPECT_TRUE(QToolTip::isVisible());
    // Qt renders tip text that looks like markup as rich text, so a plain tip may be held with its
    // tags escaped. Either form passes, as long as the tags remain visible text.
    EXPECT_TRUE(QToolTip::text().contains("<b>plain</b>") || QToolTip::text().contains("&lt;b&gt;plain"));

    const int top = tree->verticalScrollBar()->value();
    tree->ScrollLine(1);
    tree->ScrollLine(1);
    EXPECT_EQ(tree->verticalScrollBar()->value(), top + 2);
    tree->ScrollLine(-1);
    EXPECT_EQ(tree->verticalScrollBar()->value(), top + 1);
}

TEST(ControlTabStopAndTip, TabPassesAControlWithoutTabStopAClickStillFocusesIt) {
    mwtest::FormHolder form;
    form->Move(0, 0, 6000, 3000);
    auto* first = new CommandButton(form.get());
    first->Move(0, 0, 1200, 375);
    auto* skipped = new CommandButton(form.get());
    skipped->Move(1300, 0, 1200, 375);
    auto* list = new ListBox(form.get());
    list->Move(2600, 0, 1200, 1200);
    form.ShowActive();
    // The buttons and the list take the focus in the order they were created, so without this call
    // Tab would go from the first button to this one.
    skipped->SetTabStop(false);
    EXPECT_FALSE(skipped->TabStop());
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_TRUE(list->hasFocus()) << "Tab passes the button by";
    QTest::mouseClick(skipped, Qt::LeftButton);
    EXPECT_TRUE(skipped->hasFocus()) << "a click still gives it the focus";
    skipped->SetTabStop(true);
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_TRUE(skipped->hasFocus());

    // Controls without a tip of their own take the shared one, plain text.
    list->SetToolTipText("<i>types</i>");
    EXPECT_EQ(list->ToolTipText(), "<i>types</i>");
    // Calls through the base type, to show that the tip set there is the one the button itself
    // reports.
    Control& asControl = *skipped;
    asControl.SetToolTipText("Open Plansmith Template");
    EXPECT_EQ(skipped->ToolTipText(), "Open Plansmith Template");
}

TEST(FormPaint, RaisedFromTheEventLoopAfterAPaint) {
    mwtest::FormHolder form;
    form->Move(0, 0, 3000, 3000);
    int paints = 0;
    form->Paint.Connect([&] { ++paints; });
    form.ShowActive();
    QApplication::processEvents();
    // Showing a form may paint it more than once, so the count has only a lower bound here. The
    // events processed above also clear what is pending before the count starts again.
    EXPECT_GE(paints, 1);
    paints = 0;
    // repaint() paints before it returns, so a Paint raised directly from the painting would
    // already be counted at the next check.
    form->repaint();
    form->repaint();
    EXPECT_EQ(paints, 0) << "never inside the paint";
    QApplication::processEvents();
    EXPECT_EQ(paints, 1) << "two paints close together raise it once";
}

} // namespace
