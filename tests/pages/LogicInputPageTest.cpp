// The "Logic Input" tab on a real DQ5790 online against the simulator: its life, the pin colours and the
// chooser dragged from a pin or from the grid, the group grid, the editing of pins and groups, and the
// base-N texts of the pattern column.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "CommandMenuChooser.h"
#include "PageFixture.h"
#include "support/ScriptedPrompter.h"
#include "pages/logic/FDQ57xxLogicInput.h"
#include "platform/instruments/iLedRectangleX.h"
#include "platform/runtime/VBError.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

namespace mwtest {
namespace {

using LogicIn = FDQ57xxLogicInput;

// The tests share one device document and its property page: Open must come first, because Reopen,
// Set and the text checks work through the doc and page it stores. A test then alternates between
// writing the document, dragging or typing on the tab, and checking the grids, the document and
// what was sent.
class LogicInputPageTest : public PageFixture {
protected:
    // Returns null when the tree node gives no page or the shown tab is of another type, so each
    // test asserts the result. What was sent before the tab is shown is thrown away here, so the
    // first Sent() of a test starts with the tab's own opening traffic.
    FDQ57xxLogicInput* Open() {
        doc = AddDevice("CDQ5790", devsim::Model::DQ5790, "F03");
        page = ClickNode("DQ5790:03");
        if (!page) return nullptr;
        Run();
        bridge->TakeSent();
        page->Show("Logic Input");
        QApplication::processEvents();
        return dynamic_cast<FDQ57xxLogicInput*>(page->View());
    }
    // Leaves the tab and comes back, so that values written straight into the document by Set are
    // taken up by the page. Callers must go on with the returned pointer, and fetch grid
    // references from it again, instead of using those of the earlier view.
    FDQ57xxLogicInput* Reopen() {
        page->Show("Outputs");
        QApplication::processEvents();
        page->Show("Logic Input");
        QApplication::processEvents();
        return dynamic_cast<FDQ57xxLogicInput*>(page->View());
    }
    // Presses on the pin, moves to the chooser's row (none: no move) and releases there.
    static void Drag(FDQ57xxLogicInput& p, int pin, int row) {
        platform::Label& label = *p.Pin[static_cast<std::size_t>(pin)];
        const int rowPixels = static_cast<int>(p.PinPopupMenu->RowHeight(0) / 15);
        QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(4, 4));
        QApplication::processEvents();
        // The point counts from the pin label's own top, where the chooser's row 0 starts, and
        // aims at the middle of the row: with 16-pixel rows, row 2 gives 2 * 16 + 8 = 40. A
        // negative row releases at the press point.
        const QPoint at(4, row < 0 ? 4 : row * rowPixels + rowPixels / 2);
        if (row >= 0) QTest::mouseMove(&label, at);
        QTest::mouseRelease(&label, Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
    void Set(const std::string& key, const std::string& value) { Store(doc).SetDeviceValue(key, vb::Variant(value)); }
    // Builds a group's selection text, one character per pin with pin 1 leftmost: {1, 2} gives
    // "11" followed by 22 zeros, and an empty list gives 24 zeros. Pins must lie in 1 to 24, since
    // the number less one indexes the string.
    static std::string Select(std::initializer_list<int> pins) {
        std::string s(24, '0');
        for (int n : pins) s[static_cast<std::size_t>(n - 1)] = '1';
        return s;
    }
    // Taking the list also empties it. A bare call therefore discards earlier traffic, and a test
    // that looks for two messages of one step has to keep the result in a variable.
    std::vector<std::string> Sent() { return bridge->TakeSent(); }
    static bool SentHas(const std::vector<std::string>& sent, const std::string& part) {
        for (const auto& s : sent)
            if (s.find(part) != std::string::npos) return true;
        return false;
    }

    DocumentRef doc;
    FDQ57xxPropertyPage* page = nullptr;
};

TEST_F(LogicInputPageTest, LifeAndTheDeferredBinding) {
    auto* p = Open();
    ASSERT_TRUE(p);
    Run();
    auto sent = Sent();
    EXPECT_TRUE(SentHas(sent, "LIEN1")) << testing::PrintToString(sent);
    EXPECT_TRUE(SentHas(sent, "LI*?"));
    // The states are set before the LEDs are bound, so binding has to bring in the present state
    // and not just later changes. The first and last characters are 1, which lights LEDs 1 and 24
    // and leaves 2 dark.
    simDevice->SetLogicInputStates("100000000000000000000001");
    // The two waits bracket the delay: after the first the LEDs must still be unbound, after the
    // second they must be bound.
    Run(200);
    EXPECT_FALSE(p->LedsBound());
    Run(1000);
    ASSERT_TRUE(p->LedsBound());
    EXPECT_TRUE(p->LED[1]->Active());
    EXPECT_TRUE(p->LED[24]->Active());
    EXPECT_FALSE(p->LED[2]->Active());
    EXPECT_FALSE(p->Pin[25]->Enabled());
    EXPECT_EQ(p->Pin[25]->BackColor(), 0x808080u);
    // A right click reverses the pin: the polarity string goes to the device, and the underline follows.
    Sent();
    QTest::mouseClick(p->Pin[5], Qt::RightButton, {}, QPoint(4, 4));
    Run();
    EXPECT_TRUE(SentHas(Sent(), "LIP"));
    // Pin 5 is at offset 4 of the polarity string, which counts from zero.
    EXPECT_EQ(simDevice->Get("LIP").substr(4, 1), "1");
    EXPECT_TRUE(p->Pin[5]->FontUnderline());
    EXPECT_FALSE(p->ChooserOpen());
    page->Show("Outputs");
    QApplication::processEvents();
    Run();
    // Leaving the tab sends the counterpart of the LIEN1 that opening it sent.
    EXPECT_TRUE(SentHas(Sent(), "LIEN0"));
}

TEST_F(LogicInputPageTest, ColoursTheChooserAndTheGroupLimit) {
    auto* p = Open();
    ASSERT_TRUE(p);
    Set("LogicGroup1Select", Select({1, 2}));
    Set("LogicGroup3Select", Select({2}));
    Set("LogicInput4Held", "MUTEI1,1");
    // Five pins fill group 0 to its limit, which the refused drops below rely on. The pattern
    // command is there to show later that unassigning a pin leaves it alone.
    Set("LogicGroup0Select", Select({10, 11, 12, 13, 14}));
    Set("LogicGroup0Value3Command", "PRESETX20");
    p = Reopen();
    ASSERT_TRUE(p);
    // A group's colour sits at its number plus 2: group 1 has kColors[3] and group 3 has
    // kColors[5]. The chooser's rows use the same offset, after row 0 for "Unassigned" and row 1
    // for "Pin Assigned", so row 5 means group 3.
    EXPECT_EQ(p->PinColor(1), LogicIn::kColors[3]);
    EXPECT_EQ(p->PinColor(2), LogicIn::kColors[5]) << "the later group wins";
    EXPECT_EQ(p->PinColor(4), LogicIn::kAssigned);
    EXPECT_EQ(p->PinColor(5), LogicIn::kUnassigned);

    // Tooltips.
    QTest::mouseMove(p->Pin[12], QPoint(4, 4));
    QApplication::processEvents();
    EXPECT_EQ(p->Pin[12]->ToolTipText(), "Input Pin 12 - Group 0");
    EXPECT_EQ(p->Pin[25]->ToolTipText(), "Pin Not Used");
    // Press and release without moving: the top row, "Unassigned" (an unassigned pin asks nothing).
    Set("LogicInput5Activated", "");
    Drag(*p, 5, -1);
    EXPECT_EQ(p->PinColor(5), LogicIn::kUnassigned);
    EXPECT_FALSE(p->ChooserOpen());
    // Held alone gives light red; dragging onto "Pin Assigned" colours without commands.
    Drag(*p, 6, 1);
    EXPECT_EQ(p->PinColor(6), LogicIn::kAssigned);
    p->RefreshPinColors();
    EXPECT_EQ(p->PinColor(6), LogicIn::kUnassigned) << "without commands, light grey at the next refresh";
    Drag(*p, 6, 1);
    // A sixth pin for a full group, and a full group's own pin, are refused.
    for (int pin : {7, 12}) {
        Prompter().ExpectMsgBox("Error: no more than five pins are allowed in one group.", platform::vbOK);
        Drag(*p, pin, 2);
        Prompter().VerifyAndReset();
    }
    EXPECT_EQ(p->PinColor(7), LogicIn::kUnassigned);
    // Group 1 to group 3 writes both selections, keeping the pin's commands.
    Set("LogicInput1Activated", "GAINI1,5");
    Sent();
    Drag(*p, 1, 5);
    Run();
    const auto sent = Sent();
    // Group 1 held pins 1 and 2 and only pin 1 was dragged, yet the group must end empty. Pin 2
    // was also in group 3, which wins, so the rewritten selections carry it there alone.
    EXPECT_TRUE(SentHas(sent, "LIG1," + Select({}))) << testing::PrintToString(sent);
    EXPECT_TRUE(SentHas(sent, "LIG3," + Select({1, 2})));
    EXPECT_EQ(Text(doc, "LogicGroup1Select"), Select({}));
    EXPECT_EQ(Text(doc, "LogicGroup3Select"), Select({1, 2}));
    EXPECT_EQ(Text(doc, "LogicInput1Activated"), "GAINI1,5");
    // A grouped pin dropped on "Unassigned": the question; Yes clears its commands and its place.
    Prompter().ExpectMsgBox("Unassign pin 1?", platform::vbYes);
    Drag(*p, 1, 0);
    Prompter().VerifyAndReset();
    EXPECT_EQ(p->PinColor(1), LogicIn::kUnassigned);
    EXPECT_EQ(Text(doc, "LogicInput1Activated"), "");
    EXPECT_EQ(Text(doc, "LogicGroup3Select"), Select({2}));
    EXPECT_EQ(Text(doc, "LogicGroup0Value3Command"), "PRESETX20") << "the patterns stay";

    // The chooser from the grid's pin column, with a picture of it open.
    platform::FlexGrid& g = *p->PinAssignmentGrid;
    // Grid rows count from zero, so row 8 is pin 9.
    g.SetRow(8);
    g.SetCol(0);
    // Cell positions are divided by 15 to get pixels, and the 100 added first puts the point
    // inside the cell. The mouse events go to the viewport, hence the mapping from the grid's
    // coordinates.
    const QPoint at = g.viewport()->mapFrom(&g, QPoint(static_cast<int>((g.CellLeft() + 100) / 15),
                                                      static_cast<int>((g.CellTop() + 100) / 15)));
    QTest::mousePress(g.viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    ASSERT_TRUE(p->ChooserOpen());
    const int rowPixels = static_cast<int>(p->PinPopupMenu->RowHeight(0) / 15);
    // The chooser's top row lies under the press point, so four rows further down is row 4, group
    // 2.
    const QPoint group2 = at + QPoint(0, 4 * rowPixels);
    QTest::mouseMove(g.viewport(), group2);
    QApplication::processEvents();
    // The picture has to be taken between press and release, because the release closes the
    // chooser.
    SaveScreenshot(*page, "page-DQ5790-LogicInput-chooser.png");
    QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, group2);
    QApplication::processEvents();
    EXPECT_EQ(p->PinColor(9), LogicIn::kColors[4]);
    EXPECT_EQ(Text(doc, "LogicGroup2Select"), Select({9}));
    // The grid's tooltip of a grouped pin.
    QTest::mouseMove(g.viewport(), at);
    QApplication::processEvents();
    EXPECT_EQ(g.ToolTipText(), "Input Pin 9 is Group 2");

    // Clear All resets pins, groups and polarity on the device too.
    Prompter().ExpectMsgBox("Unassign all pins?", platform::vbYes);
    p->cmdUnassignAllPins_Click();
    Prompter().VerifyAndReset();
    // Clearing everything touches many pins and groups, so the events are run repeatedly before
    // the simulator's own values are compared.
    for (int k = 0; k < 40; ++k) Run();
    for (int n = 1; n <= 24; ++n) EXPECT_EQ(p->PinColor(n), LogicIn::kUnassigned) << n;
    EXPECT_EQ(Text(doc, "LogicGroup0Select"), Select({}));
    EXPECT_EQ(simDevice->Get("LIG2,"), Select({}));
    EXPECT_EQ(simDevice->Get("LIP"), std::string(24, '0'));
    EXPECT_FALSE(p->GroupAssignmentGrid->Visible());
}

TEST_F(LogicInputPageTest, TheGroupGrid) {
    auto* p = Open();
    ASSERT_TRUE(p);
    platform::FlexGrid& gg = *p->GroupAssignmentGrid;
    EXPECT_FALSE(gg.Visible()) << "no grouped pin";
    Set("LogicGroup2Select", Select({3}));
    Set("LogicGroup2Label", "Doors");
    Set("LogicGroup1Select", Select({1, 4, 6, 8, 9}));
    Set("LogicGroup1Label", "");
    p = Reopen();
    ASSERT_TRUE(p);
    platform::FlexGrid& g = *p->GroupAssignmentGrid;
    ASSERT_TRUE(g.Visible());
    // A group takes one row per pattern of its pins, 2 to the power of their number: five pins in
    // group 1 give rows 0 to 31, and the single pin of group 2 gives rows 32 and 33.
    ASSERT_EQ(g.Rows(), 32 + 2);
    EXPECT_EQ(g.TextMatrix(0, 3), "00000");
    EXPECT_EQ(g.TextMatrix(31, 3), "11111");
    EXPECT_EQ(g.TextMatrix(0, 2), "1, 4, 6, 8, 9");
    EXPECT_EQ(g.TextMatrix(32, 0), "2");
    EXPECT_EQ(g.TextMatrix(32, 1), "Doors");
    // The label stands on the first row of its group only; the tooltip checked below still gives
    // it on the others.
    EXPECT_EQ(g.TextMatrix(33, 1), "");
    EXPECT_EQ(g.TextMatrix(33, 3), "1");
    // The second row's label tooltip names its own group's label, empty or not.
    const auto tipAt = [&](int row, int col) {
        // The cell must be scrolled into view before its position is read. Row 33 puts row 31 on
        // top, and the max keeps row 1 from asking for a negative top row.
        g.SetTopRow(std::max(0, row - 2));
        g.SetRow(row);
        g.SetCol(col);
        const QPoint at = g.viewport()->mapFrom(&g, QPoint(static_cast<int>((g.CellLeft() + 60) / 15),
                                                          static_cast<int>((g.CellTop() + 60) / 15)));
        QTest::mouseMove(g.viewport(), at);
        QApplication::processEvents();
        return g.ToolTipText();
    };
    EXPECT_EQ(tipAt(33, 1), "Group Label is \"Doors\"");
    EXPECT_EQ(tipAt(1, 1), "Group Label is \"\"");

    // "Clear All Commands" empties every pattern of its own group only.
    Set("LogicGroup1Value0Command", "A");
    Set("LogicGroup1Value31Command", "B");
    Set("LogicGroup2Value1Command", "C");
    p->RefreshGroupGrid();
    // Row 5 belongs to group 1, and the current row decides which group the menu acts on.
    g.SetRow(5);
    g.SetCol(4);
    {
        ScopedMenuPicks menus({{{"Clear All Commands"}}});
        p->GroupCommandMenu();
    }
    EXPECT_EQ(Text(doc, "LogicGroup1Value0Command"), "");
    EXPECT_EQ(Text(doc, "LogicGroup1Value31Command"), "");
    EXPECT_EQ(Text(doc, "LogicGroup2Value1Command"), "C");

    // A selection of all 24 pins from a file or the device shows the 32 patterns of its first five at once.
    Set("LogicGroup1Select", std::string(24, '1'));
    Set("LogicGroup2Select", Select({}));
    p = Reopen();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->GroupAssignmentGrid->Rows(), 32);
    EXPECT_EQ(p->GroupAssignmentGrid->TextMatrix(31, 3), "11111");
    EXPECT_EQ(p->GroupAssignmentGrid->TextMatrix(0, 2).substr(0, 10), "1, 2, 3, 4");
}

TEST_F(LogicInputPageTest, EditingPinsAndGroups) {
    auto* p = Open();
    ASSERT_TRUE(p);
    const std::string bell = std::string("DIAL1") + static_cast<char>(7);
    Set("LogicInput2Activated", bell);
    Set("LogicInput3Deactivated", "BROADA:\\5");
    Set("LogicInput3Label", "B\xFCro");
    Set("LogicGroup0Select", Select({7}));
    p = Reopen();
    ASSERT_TRUE(p);
    platform::FlexGrid& g = *p->PinAssignmentGrid;
    Run();
    Sent();
    // Rows are pin numbers less one. A control character is shown as a backslash and its code, and
    // a backslash itself as code 92. Before a digit the code is padded to three places: in "\0925"
    // the 5 stays a separate character, where "\925" would be ambiguous.
    struct Case {
        const char* What;
        int Row, Col;
        std::string Shown;
    } cases[] = {
        {"code 7", 1, 2, "DIAL1\\7"},
        {"backslash before a digit", 2, 3, "BROADA:\\0925"},
        {"label with an 8-bit letter", 2, 1, "B\xFCro"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        g.SetRow(c.Row);
        g.SetCol(c.Col);
        g.setFocus();
        // Space opens the box with the cell's present text, whereas a letter key opens it with
        // just that letter.
        QTest::keyClick(&g, Qt::Key_Space);
        QApplication::processEvents();
        ASSERT_TRUE(p->Editing());
        EXPECT_EQ(p->txtEdit->Text(), c.Shown);
        QTest::keyClick(&p->txtEdit->Editor(), Qt::Key_Return);
        Run();
        // This depends on the list having been emptied before the loop and by each turn's own
        // check.
        EXPECT_EQ(Sent(), std::vector<std::string>{}) << "left unchanged: nothing written";
    }
    // A letter replaces; Escape keeps; a typed code is stored as its character.
    g.SetRow(1);
    g.SetCol(2);
    g.setFocus();
    QTest::keyClick(&g, 'A');
    ASSERT_TRUE(p->Editing());
    EXPECT_EQ(p->txtEdit->Text(), "A");
    QTest::keyClick(&p->txtEdit->Editor(), Qt::Key_Escape);
    EXPECT_EQ(Text(doc, "LogicInput2Activated"), bell);
    g.setFocus();
    QTest::keyClick(&g, Qt::Key_Space);
    p->txtEdit->SetText("MUTEI1,\\7");
    SaveScreenshot(*page, "page-DQ5790-LogicInput-edit.png");
    QTest::keyClick(&p->txtEdit->Editor(), Qt::Key_Return);
    Run();
    EXPECT_EQ(Text(doc, "LogicInput2Activated"), std::string("MUTEI1,") + static_cast<char>(7));
    EXPECT_TRUE(SentHas(Sent(), "LIA2"));
    // A right click in the box drops the typed text and opens the cell's menu.
    g.SetRow(1);
    g.SetCol(3);
    g.setFocus();
    QTest::keyClick(&g, 'Q');
    ASSERT_TRUE(p->Editing());
    {
        // With no picks scripted, the menu is counted as shown but nothing is chosen from it, so
        // the cell must stay empty.
        ScopedMenuPicks menus(std::vector<MenuPick>{});
        QTest::mousePress(&p->txtEdit->Editor(), Qt::RightButton, {}, QPoint(3, 3));
        QApplication::processEvents();
        EXPECT_EQ(menus.MenusShown(), 1);
    }
    EXPECT_FALSE(p->Editing());
    EXPECT_EQ(Text(doc, "LogicInput2Deactivated"), "");
    // A command typed for an unassigned pin makes it assigned.
    g.SetRow(9);
    g.SetCol(4);
    g.setFocus();
    QTest::keyClick(&g, 'X');
    QTest::keyClick(&p->txtEdit->Editor(), Qt::Key_Return);
    EXPECT_EQ(p->PinColor(10), LogicIn::kAssigned);
    // The group's pattern command, edited on its row.
    platform::FlexGrid& gg = *p->GroupAssignmentGrid;
    ASSERT_TRUE(gg.Visible());
    // Group 0 holds only pin 7 and so has two rows; row 1 is pattern 1, which is why the command
    // lands in Value1 and goes out as LIN0,1.
    gg.SetRow(1);
    gg.SetCol(4);
    gg.setFocus();
    QTest::keyClick(&gg, 'Z');
    ASSERT_TRUE(p->Editing());
    QTest::keyClick(&p->txtEdit->Editor(), Qt::Key_Return);
    Run();
    EXPECT_EQ(Text(doc, "LogicGroup0Value1Command"), "Z");
    EXPECT_TRUE(SentHas(Sent(), "LIN0,1,Z"));
}

// Bases outside the supported range give an empty text both ways. Going to decimal, leading zeros
// are accepted, and a character that is no digit gives the text "-1": digits are upper case, so
// "Z" is 35 but "z" is not valid. An empty text in a valid base throws instead.
TEST(LogicInputBaseN, DigitsBothWays) {
    struct Case {
        double Value;
        int Base;
        std::string Text;
    } cases[] = {{0, 2, "0"}, {31, 2, "11111"}, {5, 2, "101"}, {35, 36, "Z"}, {5, 1, ""}, {5, 37, ""}};
    for (const Case& c : cases) EXPECT_EQ(LogicIn::ConvertDecToBaseN(c.Value, static_cast<std::uint8_t>(c.Base)), c.Text);
    EXPECT_EQ(LogicIn::ConvertBaseNToDec("101", 2), "5");
    EXPECT_EQ(LogicIn::ConvertBaseNToDec("00101", 2), "5");
    EXPECT_EQ(LogicIn::ConvertBaseNToDec("Z", 36), "35");
    EXPECT_EQ(LogicIn::ConvertBaseNToDec("z", 36), "-1");
    EXPECT_EQ(LogicIn::ConvertBaseNToDec("1", 1), "");
    try {
        LogicIn::ConvertBaseNToDec("", 2);
        ADD_FAILURE() << "no error";
    } catch (const vb::VBError& e) {
        EXPECT_EQ(e.Source, "ConvertBaseNToDec");
    }
}

} // namespace
} // namespace mwtest

namespace mwtest {
namespace {

class LogicInputPicturesTest : public PageFixture {};

TEST_F(LogicInputPicturesTest, EachModel) {
    const std::tuple<std::string, devsim::Model, std::string, std::string> models[] = {
        {"CDQ5790", devsim::Model::DQ5790, "F03", "DQ5790"},
        {"CDQ5746e", devsim::Model::DQ5746e, "H04", "DQ5746e"},
        {"CDQ5746", devsim::Model::DQ5746, "B05", "DQ5746"}};
    for (const auto& [cls, model, address, name] : models) {
        SCOPED_TRACE(name);
        DocumentRef doc = AddDevice(cls, model, address);
        auto& store = *doc->AttributeStore();
        // The text is 3 + 21 = 24 characters and puts pins 2 and 3 in group 1. Pin 1 gets only a
        // command, so the picture has grouped, assigned and unassigned pins. The store is filled
        // before the page opens, which makes a reopening needless.
        store.SetDeviceValue("LogicGroup1Select", vb::Variant(std::string("011") + std::string(21, '0')));
        store.SetDeviceValue("LogicGroup1Label", vb::Variant(std::string("Doors")));
        store.SetDeviceValue("LogicInput1Activated", vb::Variant(std::string("PRESETX20")));
        // The node's name takes the address without its letter: "F03" gives "DQ5790:03".
        FDQ57xxPropertyPage* page = ClickNode(name + ":" + address.substr(1));
        ASSERT_TRUE(page);
        page->Show("Logic Input");
        QApplication::processEvents();
        ASSERT_TRUE(dynamic_cast<FDQ57xxLogicInput*>(page->View()));
        simDevice->SetLogicInputStates("100100000000000000000001");
        // As long as both waits of the life test together, so the LEDs are bound and show pins 1,
        // 4 and 24 in the picture.
        Run(1200);
        Run(200);
        SaveScreenshot(*page, "page-" + name + "-LogicInput.png");
        page->Destroy();
        QApplication::processEvents();
    }
}

} // namespace
} // namespace mwtest
