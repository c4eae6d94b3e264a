// The tree view: placing, removing and sorting nodes, hit tests in twips, selection and its events under the
// mouse and the keyboard, drop highlight and the manual drag, and node pictures from an image list.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <fstream>

#include "UiTestSupport.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/MouseButtons.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/Twips.h"
#include "support/TempFolders.h"

using namespace platform;
using mwtest::ErrorNumber;

namespace {

// The tree's nodes as text: "A(B,C),D" for A with the children B and C, followed by D.
std::string Outline(const NodeRef& first) {
    // The walk only goes forward from the given node, so pass the first of a row of siblings or
    // the earlier ones are left out. An empty reference gives an empty string. The recursion into
    // Child puts a node's whole subtree in brackets before its next sibling is written.
    std::string text;
    for (NodeRef n = first; n; n = n->Next()) {
        if (!text.empty()) text += ",";
        text += n->Text();
        if (n->Child()) text += "(" + Outline(n->Child()) + ")";
    }
    return text;
}

// Nodes are numbered in the order of adding, so number 1 need not stand at the top. The search is
// for the one node with neither a parent nor a previous sibling; when "Z" is added third but
// placed first, the outline starts from number 3. A tree without nodes gives an empty string.
std::string Outline(const TreeView& tree) {
    for (int i = 1; i <= tree.Nodes().Count(); ++i) {
        NodeRef n = tree.Nodes()(i);
        if (!n->Parent() && !n->Previous()) return Outline(n);
    }
    return {};
}

class TreeViewTest : public ::testing::Test {
protected:
    // The form is shown last, with the tree already in place, and made active so that focus and
    // keys reach the tree. At 96 dots per inch 4500 twips are 300 pixels, which leaves room for
    // the tests that aim 200 or 250 pixels to the right of a row's left edge.
    void SetUp() override {
        tree = new TreeView(form.get());
        tree->Move(0, 0, 4500, 4500);
        form->Move(0, 0, 6000, 6000);
        form.ShowActive();
    }

    // The middle of a node's text, in viewport pixels.
    QPoint TextPoint(const NodeRef& node) const {
        // The node must be visible: Qt gives an empty rectangle for an item under a collapsed
        // parent, so expand the parent first. The icon width is added to step past the space of a
        // picture.
        const QRect row = tree->visualItemRect(Item(node));
        return QPoint(row.left() + tree->iconSize().width() + 8, row.center().y());
    }
    // Finds the widget item by its text, not by its key, and also below collapsed parents. The
    // loop does not stop at a match, so of several nodes with the same text the last one wins;
    // tests that use this need distinct texts. Without a match the result is null.
    QTreeWidgetItem* Item(const NodeRef& node) const {
        QTreeWidgetItem* found = nullptr;
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            if ((*it)->text(0).toStdString() == node->Text()) found = *it;
        }
        return found;
    }
    // The event goes to the viewport, because that is the widget whose coordinates visualItemRect
    // and TextPoint use.
    void Click(Qt::MouseButton button, QPoint at) { QTest::mouseClick(tree->viewport(), button, {}, at); }

    mwtest::FormHolder form;
    TreeView* tree = nullptr;
    mwtest::EventLog log;
};

TEST_F(TreeViewTest, RelationshipsPlaceNodesAndIndexFollowsTheOrderOfAdding) {
    auto& nodes = tree->Nodes();
    // An empty relative places the node at the top level. Z is added third but goes before A and D
    // because of tvwFirst.
    nodes.Add("", tvwLast, "a", "A");
    nodes.Add("", tvwLast, "d", "D");
    nodes.Add("", tvwFirst, "z", "Z");
    // Only tvwChild goes one level down from the relative. The other relationships place the node
    // among the relative's siblings, so A1 and E, added relative to "c", become the first and last
    // children of "a" and not children of "c".
    nodes.Add("a", tvwChild, "c", "C");
    nodes.Add("c", tvwPrevious, "b", "B");
    nodes.Add("c", tvwNext, "c2", "C2");
    nodes.Add("c", tvwLast, "e", "E");
    nodes.Add("c", tvwFirst, "a1", "A1");
    // The relative can also be given as the node itself instead of its key.
    nodes.Add(*nodes("d"), tvwNext, "f", "F");
    EXPECT_EQ(Outline(*tree), "Z,A(A1,B,C,C2,E),D,F");

    EXPECT_EQ(nodes.Count(), 9);
    EXPECT_EQ(nodes(1)->Key(), "a");
    EXPECT_EQ(nodes(3)->Key(), "z");
    // Index is the place in the order of adding, not in the tree: B was the fifth node added but
    // stands second among its siblings.
    EXPECT_EQ(nodes("b")->Index(), 5);
    EXPECT_EQ(nodes("c")->Parent()->Key(), "a");
    EXPECT_EQ(nodes("a")->Children(), 5);
    EXPECT_EQ(nodes("a")->Child()->Key(), "a1");
    EXPECT_EQ(nodes("b")->Previous()->Key(), "a1");
    EXPECT_EQ(nodes("a1")->Previous(), nullptr);
    EXPECT_EQ(nodes("f")->Next(), nullptr);
    EXPECT_EQ(nodes("z")->Parent(), nullptr);

    // Nodes without a key are allowed, any number of them.
    nodes.Add("", tvwLast, "", "no key");
    nodes.Add("", tvwLast, "", "no key either");
    EXPECT_EQ(nodes.Count(), 11);
}

TEST_F(TreeViewTest, BadKeysRelativesAndPositionsRaiseTheCollectionErrors) {
    auto& nodes = tree->Nodes();
    nodes.Add("", tvwLast, "a", "A");
    // Each case breaks one rule: a key used twice gives 35602, an unknown key 35601, an unknown
    // relationship 5, and a number outside 1 to Count 35600. With one node in the tree, both 0 and
    // 2 are outside.
    EXPECT_EQ(ErrorNumber([&] { nodes.Add("", tvwLast, "a", "again"); }), 35602);
    EXPECT_EQ(ErrorNumber([&] { nodes.Add("missing", tvwChild, "b", "B"); }), 35601);
    EXPECT_EQ(ErrorNumber([&] { nodes.Add("a", 5, "b", "B"); }), 5);
    EXPECT_EQ(ErrorNumber([&] { nodes(0); }), 35600);
    EXPECT_EQ(ErrorNumber([&] { nodes(2); }), 35600);
    EXPECT_EQ(ErrorNumber([&] { nodes("missing"); }), 35601);
    // Find answers an unknown key with null, where the call operator raises an error.
    EXPECT_EQ(nodes.Find("missing"), nullptr);
    EXPECT_EQ(nodes.Count(), 1); // nothing half-added by the failures
    EXPECT_EQ(Outline(*tree), "A");
}

TEST_F(TreeViewTest, RemovingANodeTakesItsSubtreeAndDetachesEveryNodeOfIt) {
    auto& nodes = tree->Nodes();
    nodes.Add("", tvwLast, "p", "P");
    nodes.Add("p", tvwChild, "c", "C");
    nodes.Add("c", tvwChild, "d", "D");
    nodes.Add("", tvwLast, "q", "Q");
    // The selection is put on the grandchild and the drop highlight on the child, so neither is on
    // the node that gets removed. Both must still be cleared, which shows that the whole subtree
    // is dealt with.
    NodeRef kept = nodes("d");
    tree->SetSelectedItem(kept);
    tree->SetDropHighlight(nodes("c"));

    nodes.Remove("p");
    EXPECT_EQ(Outline(*tree), "Q");
    EXPECT_EQ(nodes.Count(), 1);
    // The numbers close up after a removal: Q was number 4 and is now number 1.
    EXPECT_EQ(nodes(1)->Key(), "q");
    EXPECT_EQ(nodes.Find("c"), nullptr);
    // The selection and the drop target went with their nodes.
    EXPECT_EQ(tree->SelectedItem(), nullptr);
    EXPECT_EQ(tree->DropHighlight(), nullptr);
    // A reference still held reads its data but leads nowhere.
    EXPECT_EQ(kept->Key(), "d");
    EXPECT_EQ(kept->Text(), "D");
    // Numbers start at 1, so 0 marks a node that is no longer in the collection.
    EXPECT_EQ(kept->Index(), 0);
    EXPECT_EQ(kept->Parent(), nullptr);
    // Writing to a detached node is allowed and changes only the node, not the tree.
    kept->SetText("changed");
    EXPECT_EQ(Outline(*tree), "Q");
    // Its key is free again.
    nodes.Add("", tvwLast, "d", "D again");
    EXPECT_EQ(nodes("d")->Text(), "D again");

    // Remove takes a number as well as a key. Number 1 is Q here, since the new "d" was added
    // after it.
    nodes.Remove(1);
    EXPECT_EQ(Outline(*tree), "D again");
    nodes.Clear();
    EXPECT_EQ(nodes.Count(), 0);
}

TEST_F(TreeViewTest, RemovingANodeBesideTheSelectionKeepsTheSelection) {
    auto& nodes = tree->Nodes();
    nodes.Add("", tvwLast, "a", "A");
    nodes.Add("", tvwLast, "b", "B");
    tree->SetSelectedItem(nodes("b"));
    // B moves from number 2 to number 1 here, so the selection has to follow the node and not its
    // position.
    nodes.Remove("a");
    ASSERT_NE(tree->SelectedItem(), nullptr);
    EXPECT_EQ(tree->SelectedItem()->Key(), "b");
}

TEST_F(TreeViewTest, SortedSortsTheChildrenOnceByTextWithoutRegardToCase) {
    auto& nodes = tree->Nodes();
    nodes.Add("", tvwLast, "p", "P");
    for (const char* text : {"delta", "Bravo", "charlie", "alpha"})
        nodes.Add("p", tvwChild, text, text);
    // These two are added in descending order on purpose: if the sort went deeper than one level,
    // they would change places.
    nodes.Add("delta", tvwChild, "z", "z");
    nodes.Add("delta", tvwChild, "y", "y");
    nodes.Add("", tvwFirst, "q", "Q");

    // SetSorted(true) acts as a command that sorts once. Calling it again sorts again, even though
    // the value was true already.
    nodes("p")->SetSorted(true);
    EXPECT_EQ(Outline(*tree), "Q,P(alpha,Bravo,charlie,delta(z,y))"); // only the node's own children
    // A child added afterwards goes where it is put, until the children are sorted again.
    nodes.Add("p", tvwChild, "aardvark", "aardvark");
    EXPECT_EQ(Outline(nodes("p")->Child()), "alpha,Bravo,charlie,delta(z,y),aardvark");
    // The key stays "delta" and only the text changes, so the next sort moves the node by its new
    // text. Without regard to case, "Able" falls between "aardvark" and "alpha"; a sort by
    // character code would put it first of all.
    nodes("delta")->SetText("Able");
    nodes("p")->SetSorted(true);
    EXPECT_EQ(Outline(nodes("p")->Child()), "aardvark,Able(z,y),alpha,Bravo,charlie");
    // Sorting keeps a node's expansion.
    nodes("delta")->SetExpanded(true);
    nodes("p")->SetSorted(true);
    EXPECT_TRUE(nodes("delta")->Expanded());

    // On the tree itself the sort covers the top level only: P goes before Q, while z and y stay
    // as they were added.
    tree->SetSorted(true);
    EXPECT_EQ(Outline(*tree), "P(aardvark,Able(z,y),alpha,Bravo,charlie),Q");
}

TEST_F(TreeViewTest, HitTestFindsTheNodeUnderItsTextOnly) {
    auto& nodes = tree->Nodes();
    nodes.Add("", tvwLast, "a", "Alpha");
    nodes.Add("a", tvwChild, "b", "Bravo");
    // The child has no rectangle to aim at until its parent is expanded.
    nodes("a")->SetExpanded(true);
    const QRect child = tree->visualItemRect(Item(nodes("b")));
    const double y = PixelsToTwips(child.center().y());
    // X and Y are in twips, as HitTest takes them. An empty Key means that no node is expected at
    // that point.
    struct Case {
        const char* Where;
        double X, Y;
        const char* Key;
    };
    // The three misses differ in one direction each: two pixels left of the row, far right of the
    // short text on the same height, and below the last row.
    const Case cases[] = {
        {"on the text", PixelsToTwips(TextPoint(nodes("b")).x()), y, "b"},
        {"on the parent's text", PixelsToTwips(TextPoint(nodes("a")).x()),
         PixelsToTwips(TextPoint(nodes("a")).y()), "a"},
        {"in the indentation", PixelsToTwips(child.left() - 2), y, ""},
        {"right of the text", PixelsToTwips(child.left() + 200), y, ""},
        {"below the last node", PixelsToTwips(child.left() + 10), PixelsToTwips(child.bottom() + 40), ""},
    };
    for (const auto& c : cases) {
        NodeRef hit = tree->HitTest(c.X, c.Y);
        // A miss is turned into an empty string, so one comparison serves both hits and misses,
        // and Where names the case that failed.
        EXPECT_EQ(hit ? hit->Key() : std::string(), c.Key) << c.Where;
    }
}

TEST_F(TreeViewTest, ALeftClickSelectsAndReportsTheNodeOtherClicksLeaveTheSelection) {
    auto& nodes = tree->Nodes();
    nodes.Add("", tvwLast, "a", "Alpha");
    nodes.Add("", tvwLast, "b", "Bravo");
    double downX = 0, downY = 0;
    // The handler reads the selection while MouseDown is being raised. The log therefore shows
    // that a left click has already moved the selection by then.
    tree->MouseDown.Connect([&](int button, int shift, double x, double y) {
        log.Add("down " + std::to_string(button) + " " + std::to_string(shift));
        NodeRef sel = tree->SelectedItem();
        log.Add("selected " + (sel ? sel->Key() : std::string("none")));
        downX = x;
        downY = y;
    });
    tree->MouseUp.Connect([&](int button, int, double, double) { log.Add("up " + std::to_string(button)); });
    tree->NodeClick.Connect([&](NodeRef n) { log.Add("click " + n->Key()); });

    Click(Qt::LeftButton, TextPoint(nodes("b")));
    // NodeClick comes last, after MouseUp.
    EXPECT_EQ(log.Entries, (std::vector<std::string>{"down 1 0", "selected b", "up 1", "click b"}));
    EXPECT_TRUE(nodes("b")->Selected());
    EXPECT_TRUE(tree->hasFocus());
    // The values can be compared exactly because both sides are converted from the same whole
    // pixel.
    EXPECT_EQ(downX, PixelsToTwips(TextPoint(nodes("b")).x()));
    EXPECT_EQ(downY, PixelsToTwips(TextPoint(nodes("b")).y()));

    log.Clear();
    Click(Qt::RightButton, TextPoint(nodes("a")));
    // The right click is on A, yet B stays selected and no NodeClick follows; the mouse events are
    // raised all the same.
    EXPECT_EQ(log.Entries, (std::vector<std::string>{"down 2 0", "selected b", "up 2"}));

    log.Clear();
    const QRect row = tree->visualItemRect(Item(nodes("a")));
    Click(Qt::LeftButton, QPoint(row.left() + 250, row.center().y())); // beside the text
    EXPECT_EQ(log.Entries, (std::vector<std::string>{"down 1 0", "selected b", "up 1"}));
}

TEST_F(TreeViewTest, SelectingFromCodeRaisesNothingTheKeyboardRaisesNodeClick) {
    auto& nodes = tree->Nodes();
    nodes.Add("", tvwLast, "a", "Alpha");
    nodes.Add("a", tvwChild, "a1", "Alpha one");
    nodes.Add("", tvwLast, "b", "Bravo");
    tree->NodeClick.Connect([&](NodeRef n) { log.Add("click " + n->Key()); });
    tree->Expand.Connect([&](NodeRef n) { log.Add("expand " + n->Key()); });

    tree->SetSelectedItem(nodes("a1")); // shows it: its parent expands, without Expand
    EXPECT_TRUE(nodes("a")->Expanded());
    nodes("b")->SetSelected(true);
    EXPECT_EQ(tree->SelectedItem()->Key(), "b");
    // Deselecting the selected node leaves the tree with no selection, rather than moving it to
    // another node.
    nodes("b")->SetSelected(false);
    EXPECT_EQ(tree->SelectedItem(), nullptr);
    EXPECT_TRUE(log.Entries.empty());

    tree->SetSelectedItem(nodes("a"));
    tree->setFocus();
    // Down goes to A1 and not to B because "a" is still expanded from the first selection above.
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(log.Entries, (std::vector<std::string>{"click a1"}));
}

TEST_F(TreeViewTest, TheUserExpandsAndCollapsesWithTheExpanderAndDoubleClicks) {
    auto& nodes = tree->Nodes();
    nodes.Add("", tvwLast, "a", "Alpha");
    nodes.Add("a", tvwChild, "a1", "Alpha one");
    tree->Expand.Connect([&](NodeRef n) { log.Add("expand " + n->Key()); });
    tree->Collapse.Connect([&](NodeRef n) { log.Add("collapse " + n->Key()); });
    tree->DblClick.Connect(log.Record("dblclick"));
    // Expanding and collapsing from code raises neither Expand nor Collapse, so the log holds only
    // what the user does below.
    nodes("a")->SetExpanded(true);
    nodes("a")->SetExpanded(false);
    EXPECT_TRUE(log.Entries.empty());

    const QRect row = tree->visualItemRect(Item(nodes("a")));
    // The expander is drawn in the indentation to the left of the row's rectangle, so half an
    // indentation to the left hits its middle.
    Click(Qt::LeftButton, QPoint(row.left() - tree->indentation() / 2, row.center().y()));
    EXPECT_TRUE(nodes("a")->Expanded());
    // The node is open after the click on the expander, so the double click closes it. DblClick is
    // logged before Collapse.
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, TextPoint(nodes("a")));
    EXPECT_FALSE(nodes("a")->Expanded());
    EXPECT_EQ(log.Entries, (std::vector<std::string>{"expand a", "dblclick", "collapse a"}));
    EXPECT_TRUE(nodes("a")->Selected());
}

TEST_F(TreeViewTest, WithSingleSelTheSelectedNodeExpandsAndTheOneLeftCollapses) {
    auto& nodes = tree->Nodes();
    // Builds two top-level nodes with one child each: a(a1) and b(b1).
    for (const char* key : {"a", "b"}) {
        nodes.Add("", tvwLast, key, key);
        nodes.Add(key, tvwChild, std::string(key) + "1", std::string(key) + "1");
    }
    Click(Qt::LeftButton, TextPoint(nodes("a")));
    EXPECT_FALSE(nodes("a")->Expanded()); // off, as the tree starts
    tree->SetSingleSel(true);
    Click(Qt::LeftButton, TextPoint(nodes("b")));
    EXPECT_TRUE(nodes("b")->Expanded());
    // This click only works because selecting "b" has just opened it; b1 would have no visible row
    // otherwise. The node left is "b" itself, which would collapse if it were not the parent of
    // b1.
    Click(Qt::LeftButton, TextPoint(nodes("b1")));
    EXPECT_TRUE(nodes("b")->Expanded()); // an ancestor of the new selection stays open
    Click(Qt::LeftButton, TextPoint(nodes("a")));
    EXPECT_TRUE(nodes("a")->Expanded());
    EXPECT_TRUE(nodes("b")->Expanded()); // only the node left collapses: that was b1
}

TEST_F(TreeViewTest, NodesHeldAfterTheTreeIsGoneAreDetached) {
    NodeRef node = tree->Nodes().Add("", tvwLast, "a", "Alpha");
    NodeRef child = tree->Nodes().Add("a", tvwChild, "b", "Bravo");
    // The fixture's pointer dangles from here on, so the rest uses only the held node references.
    // Qt takes a deleted child widget off its parent, so the form does not delete it a second
    // time.
    delete tree;
    EXPECT_EQ(node->Text(), "Alpha");
    EXPECT_EQ(node->Child(), nullptr);
    EXPECT_EQ(child->Parent(), nullptr);
    EXPECT_FALSE(child->Selected());
    // These calls have no result to check. On detached nodes they must simply return without
    // reaching for the deleted tree.
    child->SetSelected(true);
    child->EnsureVisible();
    node->SetSorted(true);
}

TEST_F(TreeViewTest, AManualDragReportsDragOverAndDropInsteadOfMouseMoveAndUp) {
    auto& nodes = tree->Nodes();
    nodes.Add("", tvwLast, "a", "Alpha");
    nodes.Add("", tvwLast, "b", "Bravo");
    nodes.Add("", tvwLast, "c", "Charlie");
    double pressY = 0;
    tree->MouseDown.Connect([&](int, int, double, double y) { pressY = y; });
    tree->MouseMove.Connect([&](int button, int, double, double y) {
        log.Add("move " + std::to_string(button));
        // The drag starts only after more than 150 twips of vertical movement with the left button
        // held, which is 10 pixels at 96 dots per inch. Comparing y alone is what lets the
        // sideways move below pass without a drag.
        if (button == vbLeftButton && std::abs(y - pressY) > 150) tree->Drag(vbBeginDrag);
    });
    tree->MouseUp.Connect([&](int, int, double, double) { log.Add("up"); });
    tree->NodeClick.Connect([&](NodeRef n) { log.Add("click " + n->Key()); });
    tree->DragOver.Connect([&](Control& source, double x, double y, int state) {
        // The tree is both source and target here. The cast is needed to compare the addresses as
        // the same base type.
        EXPECT_EQ(&source, static_cast<Control*>(tree));
        log.Add("over " + std::to_string(state));
        tree->SetDropHighlight(tree->HitTest(x, y));
    });
    tree->DragDrop.Connect([&](Control&, double x, double y) {
        NodeRef target = tree->HitTest(x, y);
        log.Add("drop on " + (target ? target->Key() : std::string("nothing")));
    });

    QWidget* area = tree->viewport();
    const QPoint from = TextPoint(nodes("a"));
    QTest::mousePress(area, Qt::LeftButton, {}, from);
    QTest::mouseMove(area, from + QPoint(40, 0)); // sideways: no drag
    // This move is still reported as MouseMove, since the drag begins inside its handler. DragOver
    // starts with the next move.
    QTest::mouseMove(area, TextPoint(nodes("b")));
    EXPECT_TRUE(tree->Dragging());
    QTest::mouseMove(area, TextPoint(nodes("c")));
    ASSERT_NE(tree->DropHighlight(), nullptr);
    EXPECT_EQ(tree->DropHighlight()->Key(), "c");
    EXPECT_EQ(Item(nodes("c"))->background(0).color(), QApplication::palette().color(QPalette::Highlight));
    // The point lies to the right of the viewport, so the drag leaves the tree and enters it again
    // with the move after.
    QTest::mouseMove(area, QPoint(area->width() + 30, 5));
    QTest::mouseMove(area, TextPoint(nodes("c")));
    QTest::mouseRelease(area, Qt::LeftButton, {}, TextPoint(nodes("c")));
    EXPECT_FALSE(tree->Dragging());
    // The first two moves come before the drag. Then state 0 is entering over C, 1 is leaving on
    // the right and 0 is entering again. The release gives the drop, with neither "up" nor
    // "click".
    EXPECT_EQ(log.Entries,
              (std::vector<std::string>{"move 1", "move 1", "over 0", "over 1", "over 0", "drop on c"}));

    // The node leaves the target colours when the highlight moves on.
    tree->SetDropHighlight(nullptr);
    EXPECT_EQ(Item(nodes("c"))->background(0).color(), ToQColor(vbWindowBackground));
    // 7 is none of the actions Drag takes.
    EXPECT_EQ(ErrorNumber([&] { tree->Drag(7); }), 380);
}

TEST_F(TreeViewTest, F2AsksBeforeTheLabelEditorOpens) {
    NodeRef node = tree->Nodes().Add("", tvwLast, "a", "Alpha");
    tree->SetSelectedItem(node);
    tree->setFocus();
    bool refuse = true;
    int asked = 0;
    // The handler answers through the reference. It reads refuse at each call, so the test changes
    // the answer later without connecting again.
    tree->BeforeLabelEdit.Connect([&](bool& cancel) {
        ++asked;
        cancel = refuse;
    });
    QTest::keyClick(tree, Qt::Key_F2);
    // Pending events are run first, so that an editor opened by a posted event would be there to
    // be found.
    QApplication::processEvents();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(tree->findChild<QLineEdit*>(), nullptr) << "a refused edit opens no editor";
    refuse = false;
    QTest::keyClick(tree, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(asked, 2);
    EXPECT_NE(tree->findChild<QLineEdit*>(), nullptr);
}

TEST_F(TreeViewTest, ADragCancelledFromCodeDropsNothing) {
    tree->Nodes().Add("", tvwLast, "a", "Alpha");
    int drops = 0;
    tree->DragDrop.Connect([&](Control&, double, double) { ++drops; });
    tree->Drag(vbBeginDrag);
    tree->Drag(vbCancelDrag);
    // If the drag were still on, the release of this click would count as a drop.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, TextPoint(tree->Nodes()("a")));
    EXPECT_EQ(drops, 0);
    EXPECT_TRUE(tree->Nodes()("a")->Selected()); // an ordinary click again
}

TEST_F(TreeViewTest, NodesShowTheirPicturesAndColours) {
    ImageList icons(form.get());
    QPixmap red(16, 16);
    red.fill(Qt::red);
    QPixmap blue(16, 16);
    blue.fill(Qt::blue);
    icons.ListImages().Add("Project", red);
    tree->SetImageList(&icons);
    auto& nodes = tree->Nodes();
    // The last two arguments are the keys of the normal and the selected picture. "Open" is not in
    // the list yet, and that raises no error.
    nodes.Add("", tvwLast, "a", "Alpha", "Project", "Open");
    nodes.Add("", tvwLast, "b", "Bravo", "NoSuchKey");
    EXPECT_FALSE(Item(nodes("a"))->icon(0).isNull());
    EXPECT_TRUE(Item(nodes("b"))->icon(0).isNull());
    EXPECT_EQ(nodes("b")->Image(), "NoSuchKey"); // the key is kept all the same

    // Pictures added later show on the nodes that name them; the selected picture while selected.
    icons.ListImages().Add("Open", blue);
    tree->SetSelectedItem(nodes("a"));
    // Pixel (8, 8) is in the middle of the 16 by 16 picture, and each picture has a single colour,
    // so one pixel tells which is shown.
    EXPECT_EQ(Item(nodes("a"))->icon(0).pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::blue));
    tree->SetSelectedItem(nodes("b"));
    EXPECT_EQ(Item(nodes("a"))->icon(0).pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));

    nodes("a")->SetBackColor(vbInactiveBorder);
    nodes("a")->SetForeColor(vbRed);
    nodes("a")->SetBold(true);
    EXPECT_EQ(Item(nodes("a"))->background(0).color(), ToQColor(vbInactiveBorder));
    EXPECT_EQ(Item(nodes("a"))->foreground(0).color(), QColor(255, 0, 0));
    EXPECT_TRUE(Item(nodes("a"))->font(0).bold());
}

TEST(ImageListTest, PicturesComeFromFilesAtTheListsSize) {
    const auto folder = mwtest::Folders().Root();
    const auto svg = folder / "dot.svg";
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before the list reads it.
    std::ofstream(svg) << "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'>"
                          "<rect width='4' height='4' fill='#00ff00'/></svg>";
    const auto junk = folder / "junk.png";
    std::ofstream(junk) << "not a picture";

    ImageList icons;
    // The size has to be set while the list is empty; once it holds a picture, a change raises
    // 35611, as checked below.
    icons.SetImageWidth(20);
    icons.SetImageHeight(10);
    const auto& dot = icons.ListImages().Add("Dot", svg);
    // The drawing is 4 by 4 but the picture takes the size of the list.
    EXPECT_EQ(dot.Picture.size(), QSize(20, 10));
    EXPECT_EQ(dot.Picture.toImage().pixelColor(10, 5), QColor(0, 255, 0));
    EXPECT_EQ(icons.ListImages()(1).Key, "Dot");
    EXPECT_FALSE(icons.Picture("Dot").isNull());
    // Picture gives a null pixmap for an unknown key, while looking the key up in ListImages
    // raises 35601.
    EXPECT_TRUE(icons.Picture("Missing").isNull());

    // A missing file gives 53 and a file that is no picture 481. Neither failure leaves an entry
    // behind, so number 2 and the key "Junk" are unknown afterwards and the count is still 1.
    EXPECT_EQ(ErrorNumber([&] { icons.ListImages().Add("Gone", folder / "gone.svg"); }), 53);
    EXPECT_EQ(ErrorNumber([&] { icons.ListImages().Add("Junk", junk); }), 481);
    EXPECT_EQ(ErrorNumber([&] { icons.ListImages().Add("Dot", svg); }), 35602);
    EXPECT_EQ(ErrorNumber([&] { icons.SetImageWidth(16); }), 35611);
    EXPECT_EQ(ErrorNumber([&] { icons.ListImages()(2); }), 35600);
    EXPECT_EQ(ErrorNumber([&] { icons.ListImages()("Junk"); }), 35601);
    EXPECT_EQ(icons.ListImages().Count(), 1);
    // Emptying the list makes its size free to change again.
    icons.ListImages().Clear();
    icons.SetImageWidth(16);
    EXPECT_EQ(icons.ImageWidth(), 16);
}

} // namespace
