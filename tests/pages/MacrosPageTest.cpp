// The "Macros" tab on a real DQ5790 online against the simulator: the grid, the editing with real keys and
// clicks, the clipboard, the command menu with its prompts, storing and running, and the page's life beside
// changes made under it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>

#include "CommandMenuChooser.h"
#include "controls/KIRVButton.h"
#include "PageFixture.h"
#include "support/ScriptedPrompter.h"
#include "pages/commands/DQ57xxCommandText.h"
#include <QPlainTextEdit>

#include "pages/commands/FDQ57xxMacros.h"
#include "pages/commands/FEnterMacroValue.h"
#include "framework/IPersist.h"
#include "pages/commands/FNagDialog.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/CommandButton.h"
#include "platform/instruments/iSwitchLedX.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

namespace mwtest {
namespace {

// Drives the tab the way a user does, through cells, keys and menus, and checks the result in four
// places: the page's own records, the grid, the document, and the simulated device with the
// commands sent to it. The helpers read doc and page, so a test must call Open first or, as the
// first test does, fill both itself.
class MacrosPageTest : public PageFixture {
protected:
    // Edits a test leaves unstored are no concern of its teardown.
    void TearDown() override {
        // The base teardown closes a page that may still hold changed macros, and closing one
        // raises "Save macros?". The default answer is allowed just for that call and switched off
        // again straight after it.
        Prompter().SetAnswerUnexpectedWithDefault(true);
        PageFixture::TearDown();
        Prompter().SetAnswerUnexpectedWithDefault(false);
    }
    // Gives null when the tree has no such node or the tab's view is of another type, hence the
    // ASSERT_TRUE(p) after each call. The node's number is the address without its letter: "F03"
    // goes with "DQ5790:03". The bridge is emptied last, after the tab is shown, so a later Sent()
    // doesn't report the traffic of connecting.
    FDQ57xxMacros* Open(const std::string& cls = "CDQ5790", devsim::Model model = devsim::Model::DQ5790,
                        const std::string& address = "F03", const std::string& node = "DQ5790:03") {
        doc = AddDevice(cls, model, address);
        page = ClickNode(node);
        if (!page) return nullptr;
        Run();
        page->Show("Macros");
        QApplication::processEvents();
        bridge->TakeSent();
        return dynamic_cast<FDQ57xxMacros*>(page->View());
    }
    // Puts contents into the document as the device would have them, then opens the tab again.
    FDQ57xxMacros* Reopen() {
        // Leaving and returning makes the tab read the document again. Callers must go on with the
        // returned pointer, not the one they had. With an unstored edit the first Show would raise
        // "Save macros?", so store before calling this.
        page->Show("Outputs");
        QApplication::processEvents();
        page->Show("Macros");
        QApplication::processEvents();
        return dynamic_cast<FDQ57xxMacros*>(page->View());
    }
    // The grid reports the position and size of its current cell, so the cell has to be made
    // current before it can be measured, and it stays current afterwards. Positions are in twips,
    // 15 to a pixel: a cell with left 600 and width 1500 has its middle at 1350, which is pixel
    // 90.
    static QPoint CellCenter(platform::FlexGrid& grid, int row, int col) {
        grid.SetRow(row);
        grid.SetCol(col);
        const double x = grid.CellLeft() + grid.CellWidth() / 2, y = grid.CellTop() + grid.CellHeight() / 2;
        // The viewport starts inside the border: the grid's twips count from its outer corner.
        return grid.viewport()->mapFrom(&grid, QPoint(static_cast<int>(x / 15), static_cast<int>(y / 15)));
    }
    // Press and release go to the viewport, since that is the widget which receives a scroll
    // area's mouse events. The current cell has already moved to the target before the press
    // arrives, as a side effect of CellCenter.
    static void ClickCell(platform::FlexGrid& grid, int row, int col, Qt::MouseButton button = Qt::LeftButton) {
        const QPoint at = CellCenter(grid, row, col);
        QTest::mousePress(grid.viewport(), button, {}, at);
        QTest::mouseRelease(grid.viewport(), button, {}, at);
        QApplication::processEvents();
    }
    // A non-zero text wins over key: Key(g, 0, 3, Qt::Key_A, 'A') types the character 'A' and
    // ignores Key_A. The focus is set first so that the grid is ready to take keys, and the events
    // are run afterwards so that an edit box opened by the key is up on return.
    static void Key(platform::FlexGrid& grid, int row, int col, Qt::Key key, char text = 0) {
        grid.SetRow(row);
        grid.SetCol(col);
        grid.setFocus();
        if (text)
            QTest::keyClick(&grid, text);
        else
            QTest::keyClick(&grid, key);
        QApplication::processEvents();
    }
    static void TypeInBox(FDQ57xxMacros& p, const std::string& keys) {
        QTest::keyClicks(&p.txtEdit->Editor(), QString::fromStdString(keys));
    }
    // Return takes over what the box holds, while Escape abandons it. Both go to the editor inside
    // txtEdit, as the keys of TypeInBox do.
    static void EndBox(FDQ57xxMacros& p, Qt::Key key = Qt::Key_Return) {
        QTest::keyClick(&p.txtEdit->Editor(), key);
        QApplication::processEvents();
    }
    // Writes straight into the document and not through the page, so the open page doesn't have
    // the new text until it reloads or the event loop turns. Commands are joined by a carriage
    // return: "C1\rC2" is two commands. An empty label means "leave the label alone", so this
    // can't be used to blank one.
    void SetContents(int macro, const std::string& contents, const std::string& label = {}) {
        Store(doc).SetDeviceValue("Macro" + std::to_string(macro) + "Contents", vb::Variant(contents));
        if (!label.empty()) Store(doc).SetDeviceValue("Macro" + std::to_string(macro) + "Label", vb::Variant(label));
    }
    std::string Contents(int macro) { return Text(doc, "Macro" + std::to_string(macro) + "Contents"); }
    // Taking the list also empties it, so a bare Sent() with its result dropped marks the point
    // from which the next check counts.
    std::vector<std::string> Sent() { return bridge->TakeSent(); }
    // Matches a part of any one command, so it proves neither order nor count. "MACROS5" would
    // also be found in a command for macro 50; the tests keep to numbers where this can't confuse
    // them.
    static bool SentHas(const std::vector<std::string>& sent, const std::string& part) {
        for (const auto& s : sent)
            if (s.find(part) != std::string::npos) return true;
        return false;
    }

    DocumentRef doc;
    FDQ57xxPropertyPage* page = nullptr;
};

TEST_F(MacrosPageTest, GridShowsEveryMacroAndItsCommands) {
    // Open isn't used here because the contents have to be in the document before the tab is first
    // built: this test checks the first fill, not a reload.
    doc = AddDevice("CDQ5790", devsim::Model::DQ5790, "F03");
    SetContents(1, "GAINI1,5\r", "Lobby");
    SetContents(2, "\rMUTEI1,1");
    SetContents(3, std::string("GAINI1,") + static_cast<char>(140));
    page = ClickNode("DQ5790:03");
    ASSERT_TRUE(page);
    page->Show("Macros");
    QApplication::processEvents();
    auto* p = dynamic_cast<FDQ57xxMacros*>(page->View());
    ASSERT_TRUE(p);
    // Column 0 holds the macro's number, 1 its label, 2 the command's place within the macro
    // counted from 1, and 3 the command. Number and label stand just on a macro's first row.
    platform::FlexGrid& g = *p->MacroGrid;

    // Macro 0 is empty: one row with number and empty item and command.
    EXPECT_EQ(g.TextMatrix(0, 0), "0");
    EXPECT_EQ(g.TextMatrix(0, 2), "");
    EXPECT_EQ(g.TextMatrix(0, 3), "");
    // A trailing CR gives a second, empty command; a leading CR an empty first one.
    EXPECT_EQ(p->Record(1).Commands, (std::vector<std::string>{"GAINI1,5", ""}));
    EXPECT_EQ(p->Record(2).Commands, (std::vector<std::string>{"", "MUTEI1,1"}));
    // Macro 0 is empty but still takes a row, so macro 1 starts at row 1 and its second command is
    // on row 2. Rows shift whenever an earlier macro gains or loses commands, which is why rows
    // are looked up by macro.
    const int r1 = p->FirstRowOf(1);
    EXPECT_EQ(g.TextMatrix(r1, 0), "1");
    EXPECT_EQ(g.TextMatrix(r1, 1), "Lobby");
    EXPECT_EQ(g.TextMatrix(r1 + 1, 0), "");
    EXPECT_EQ(g.TextMatrix(r1 + 1, 2), "2");
    // Each of the 256 macros takes at least one row, and macros 1 and 2 have two commands each,
    // which adds one row apiece: 258. Macro 3 has a single command and adds none.
    EXPECT_EQ(g.Rows(), 256 + 1 + 1);
    // Bands alternate by macro.
    g.SetRow(0);
    g.SetCol(3);
    EXPECT_EQ(g.CellBackColor(), 0xFFFFFFu);
    // This is row 2, the second row of macro 1. Shading by row would make it white like row 0;
    // grey shows that the band belongs to the macro and covers all its rows.
    g.SetRow(r1 + 1);
    EXPECT_EQ(g.CellBackColor(), 0xF0F0F0u);
    // The raw view writes the 8-bit code.
    p->chkRawCommands->SetValue(platform::vbChecked);
    EXPECT_EQ(g.TextMatrix(p->FirstRowOf(3), 3), "GAINI1,\\140");

    // Storing a changed macro 1 and 2 writes 1 back as it was and drops 2's empty first command.
    p->MarkMacroChanged(1);
    p->MarkMacroChanged(2);
    // The number of a changed macro is shown with a blank before it and an asterisk after it; once
    // stored it is back to plain "1".
    EXPECT_EQ(g.TextMatrix(p->FirstRowOf(1), 0), " 1*");
    p->cmdSave->Click();
    EXPECT_EQ(Contents(1), "GAINI1,5\r");
    EXPECT_EQ(Contents(2), "MUTEI1,1");
    EXPECT_EQ(g.TextMatrix(p->FirstRowOf(1), 0), "1");
    EXPECT_FALSE(p->cmdSave->Enabled());
}

TEST_F(MacrosPageTest, EditingCellsWithKeysAndClicks) {
    auto* p = Open();
    ASSERT_TRUE(p);
    platform::FlexGrid& g = *p->MacroGrid;

    // A letter on an empty macro's command cell creates command 1 and opens the box with that letter.
    Key(g, 0, 3, Qt::Key_A, 'A');
    ASSERT_TRUE(p->Editing());
    EXPECT_EQ(p->txtEdit->Text(), "A");
    // The command is already in the record while the box is still open, before anything has been
    // accepted. This is what has to be taken back when the box is left empty.
    EXPECT_EQ(p->Record(0).Commands.size(), 1u);
    // Left empty, the command goes again; the macro stays marked.
    p->txtEdit->SetText("");
    EndBox(*p);
    EXPECT_TRUE(p->Record(0).Commands.empty());
    EXPECT_TRUE(p->Record(0).Changed);
    // Clears the change mark on macro 0. Without it the Reopen below would raise "Save macros?" on
    // leaving the tab, and no answer is prepared for that.
    p->SaveMacros();
    Sent();

    const std::string bell = std::string("DIAL1") + static_cast<char>(7);
    const std::string slashDigit = "BROADA:\\5";  // a stored backslash before a digit
    SetContents(4, bell + "\r" + slashDigit, "B\xFCro");
    p = Reopen();
    ASSERT_TRUE(p);
    platform::FlexGrid& grid = *p->MacroGrid;
    const int row = p->FirstRowOf(4);

    // The order counts: Changed belongs to the whole macro and not to one cell, so the three cases
    // that must leave it false come before the one that sets it. In "\0925" the backslash is code
    // 92, padded to three digits because the digit 5 follows; as "\925" it could be read as one
    // longer number.
    struct Case {
        const char* What;
        int Row, Col;
        std::string Shown;     // what the box opens with
        std::string Typed;     // "" leaves it as it opened
        std::string Expected;  // the record afterwards ("" for the label: the label)
        bool Changed;
    } cases[] = {
        {"code 7 left alone", row, 3, "DIAL1\\7", "", bell, false},
        {"backslash before a digit left alone", row + 1, 3, "BROADA:\\0925", "", slashDigit, false},
        {"label with an 8-bit letter left alone", row, 1, "B\xFCro", "", "B\xFCro", false},
        {"code 7 typed", row, 3, "DIAL1\\7", "DIAL1\\7\\7", bell + static_cast<char>(7), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ClickCell(grid, c.Row, c.Col);
        ASSERT_TRUE(p->Editing());
        EXPECT_EQ(p->txtEdit->Text(), c.Shown);
        if (!c.Typed.empty()) p->txtEdit->SetText(c.Typed);
        // A Tab away ends the edit as any loss of focus does.
        grid.setFocus();
        QApplication::processEvents();
        EXPECT_FALSE(p->Editing());
        const auto& r = p->Record(4);
        // Column 1 is the label, of which the macro has one. For a command the distance from the
        // macro's first row is the index: row + 1 is Commands[1].
        if (c.Col == 1)
            EXPECT_EQ(r.Label, c.Expected);
        else
            EXPECT_EQ(r.Commands[static_cast<std::size_t>(c.Row - row)], c.Expected);
        EXPECT_EQ(r.Changed, c.Changed);
    }
    // Escape after a change of the label keeps the label.
    ClickCell(grid, row, 1);
    TypeInBox(*p, "X");
    EndBox(*p, Qt::Key_Escape);
    EXPECT_FALSE(p->Editing());
    EXPECT_EQ(p->Record(4).Label, "B\xFCro");
    // Stored, nothing untouched changed its bytes; the typed code went as the character.
    p->SaveMacros();
    EXPECT_EQ(Contents(4), bell + static_cast<char>(7) + "\r" + slashDigit);
    EXPECT_EQ(Text(doc, "Macro4Label"), "B\xFCro");
    // A number above 255 after a backslash stays as typed.
    ClickCell(grid, row, 3);
    p->txtEdit->SetText("GAINI1,\\999");
    EndBox(*p);
    // Macro 4 is left changed and unstored here, which the fixture's TearDown allows for.
    EXPECT_EQ(p->Record(4).Commands[0], "GAINI1,\\999");
}

// A click into a command keeps the rows under their captions: every column fits the grid's view, so the
// grid, whose header cannot scroll, never scrolls sideways.
TEST_F(MacrosPageTest, AClickIntoACommandKeepsTheColumnsUnderTheirCaptions) {
    auto* p = Open();
    ASSERT_TRUE(p);
    platform::FlexGrid& grid = *p->MacroGrid;
    platform::FlexGrid& header = *p->MacroGridHeader;
    // The click makes the command column current and opens the box, the moment at which a grid
    // would scroll to bring a wide column into view. Escape closes the box again so that just the
    // scroll position is left to check.
    ClickCell(grid, p->FirstRowOf(0), 3);
    EndBox(*p, Qt::Key_Escape);
    EXPECT_EQ(grid.LeftCol(), 0);
    for (int c = 0; c < 4; ++c) {
        // Header and rows are two separate grids, so equal column widths aren't enough: the left
        // edges must agree as well, and they would differ once the rows had scrolled.
        EXPECT_EQ(grid.CellPixels(0, c).left(), header.CellPixels(0, c).left()) << c;
        EXPECT_EQ(grid.ColWidth(c), header.ColWidth(c)) << c;
    }
    EXPECT_LE(grid.ContentPixels().width(), grid.viewport()->width());
}

TEST_F(MacrosPageTest, InsertLimitAndTheLastRow) {
    auto* p = Open();
    ASSERT_TRUE(p);
    std::string full;
    // The separator goes before each command but the first, so there is none at the end. A
    // trailing one would count as a further, empty command and make 256 instead of the 255 that
    // just fill the macro.
    for (int k = 0; k < 255; ++k) full += (k ? "\r" : "") + std::string("MUTEI1,1");
    SetContents(7, full);
    SetContents(255, "GAINI1,1\rGAINI1,2");
    p = Reopen();
    ASSERT_TRUE(p);
    platform::FlexGrid& g = *p->MacroGrid;

    // The 256th command is refused once; the button comes back.
    g.SetRow(p->FirstRowOf(7));
    // The answer has to be prepared before the click, because the message is raised while the
    // click is being handled. VerifyAndReset afterwards confirms that it did appear.
    Prompter().ExpectMsgBox("ERROR: there is a limit of 255 commands per macro.", platform::vbOK);
    p->cmdInsert->Click();
    Prompter().VerifyAndReset();
    EXPECT_EQ(p->Record(7).Commands.size(), 255u);
    // A refused insert must leave no trace: the macro isn't marked, so leaving the tab wouldn't
    // ask about it.
    EXPECT_FALSE(p->Record(7).Changed);
    EXPECT_TRUE(p->cmdInsert->Enabled());

    // Insert on the last row of macro 255 adds a last row and edits it; Esc keeps the one-blank command.
    g.SetRow(g.Rows() - 1);
    g.SetCol(3);
    g.setFocus();
    QTest::keyClick(&g, Qt::Key_Insert);
    QApplication::processEvents();
    ASSERT_TRUE(p->Editing());
    // The new command is a single blank in the record, but the box opens empty, so the user
    // doesn't type behind a blank.
    EXPECT_EQ(p->txtEdit->Text(), "");
    EXPECT_EQ(g.Row(), g.Rows() - 1);
    // Item counts from 1 as the grid's item column does: 3 is the command at Commands[2].
    EXPECT_EQ(p->EditCell().Item, 3);
    EndBox(*p, Qt::Key_Escape);
    // Escape abandons the text but not the insert, so the blank stays and the macro counts as
    // changed. This differs from accepting an emptied box, as in the editing test above, where the
    // command goes again.
    EXPECT_EQ(p->Record(255).Commands, (std::vector<std::string>{"GAINI1,1", "GAINI1,2", " "}));
    EXPECT_TRUE(p->Record(255).Changed);

    // Typed into the box after Insert, the placeholder becomes the command.
    g.SetRow(p->FirstRowOf(255));
    p->cmdInsert->Click();
    ASSERT_TRUE(p->Editing());
    TypeInBox(*p, "MUTEO1,1");
    EndBox(*p);
    // Inserting puts the new command below the current one. The current row was that of "GAINI1,1"
    // at index 0, so the typed text is found at index 1.
    EXPECT_EQ(p->Record(255).Commands[1], "MUTEO1,1");
}

TEST_F(MacrosPageTest, PastedLinesWhateverTheirEnds) {
    auto* p = Open();
    ASSERT_TRUE(p);
    SetContents(9, "C1\rC2\rC3\rC4\rC5");
    p = Reopen();
    ASSERT_TRUE(p);
    for (const char* end : {"\r\n", "\r", "\n"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(end)));
        // Reads the records from the document again, which drops the paste of the round before.
        // Each line end therefore starts from C1 to C5.
        p->LoadMacros();
        // The doubled end makes a blank line between N1 and N2, and the last end closes the text.
        // Neither may turn into an empty command.
        platform::Clipboard::SetText(std::string("N1") + end + end + "N2" + end);
        // The second argument is the index at which the lines go in: 2 puts them after C1 and C2
        // and before C3.
        p->PasteCommands(9, 2);
        EXPECT_EQ(p->Record(9).Commands, (std::vector<std::string>{"C1", "C2", "N1", "N2", "C3", "C4", "C5"}));
    }

    // Copied and pasted, commands with 8-bit codes, NUL and backslashes come back as the same bytes.
    const std::string odd = std::string("GAINI1,") + static_cast<char>(0) + static_cast<char>(129) + "\\5" +
                            static_cast<char>(200);
    // The zero byte was added to odd as a single character, so the string keeps it and what
    // follows instead of ending there. The second command ends in two backslashes, which have to
    // stay two.
    SetContents(10, odd + "\rPLAIN\\\\");
    p->LoadMacros();
    // Index 0 copies the whole macro and not just its first command: both commands of macro 10
    // arrive in macro 11.
    p->CopyCommands(10, 0);
    p->PasteCommands(11, 0);
    EXPECT_EQ(p->Record(11).Commands, p->Record(10).Commands);
    p->SaveMacros();
    EXPECT_EQ(Contents(11), odd + "\rPLAIN\\\\");
}

TEST_F(MacrosPageTest, CommandMenuEntriesAndTheirPrompts) {
    // A model with a telephone input, whose catalogue offers "Dial...".
    auto* p = Open("CDQ5746", devsim::Model::DQ5746, "B03", "DQ5746:03");
    ASSERT_TRUE(p);
    // Three commands give a first, a middle and a last row, which the greying and the insert
    // position below depend on.
    SetContents(3, "C1\rC2\rC3", "Three");
    p = Reopen();
    ASSERT_TRUE(p);
    platform::FlexGrid& g = *p->MacroGrid;
    const int r3 = p->FirstRowOf(3);

    // Greying by position, and offline.
    struct Grey {
        const char* What;
        int Row;
        bool Online;
        // Lists just the entries that matter for this row; the menu's other entries aren't
        // checked.
        std::map<std::string, bool> Expected;
    } greys[] = {
        {"empty macro", 0, true,
         {{"Move Command Up", false}, {"Move Command Down", false}, {"Copy Command", false}, {"Paste", true},
          {"Delete Command", false}, {"Clear Macro", true}, {"Clear All Macros", true}, {"Execute Macro", false}}},
        {"first of three", r3, true, {{"Move Command Up", false}, {"Move Command Down", true}, {"Execute Macro", true}}},
        {"last of three", r3 + 2, true, {{"Move Command Up", true}, {"Move Command Down", false}}},
        {"offline", r3, false, {{"Execute Macro", false}, {"Copy Command", true}}},
    };
    for (const Grey& c : greys) {
        SCOPED_TRACE(c.What);
        Store(doc).SetDeviceValue("Online", vb::Variant(c.Online));
        // With no picks the menu closes without a choice, but its top-level entries and whether
        // each was enabled are still noted in TopEntries.
        ScopedMenuPicks picks({});
        ClickCell(g, c.Row, 3, Qt::RightButton);
        EXPECT_FALSE(p->Editing()) << "the release of the menu's button opens no editor";
        for (const auto& [caption, enabled] : c.Expected) {
            // Must come before the lookup below: indexing a map with a missing key adds it with
            // the value false, so an entry absent from the menu would pass as a greyed one.
            ASSERT_TRUE(picks.TopEntries.count(caption)) << caption;
            EXPECT_EQ(picks.TopEntries[caption], enabled) << caption;
        }
    }
    // The last case left the document offline. Clearing all macros at the end of this test has to
    // reach the device, so it must be online again.
    Store(doc).SetDeviceValue("Online", vb::Variant(true));

    // Picks has one path for each menu that opens in turn: "Matrix..." and "Presets..." open a
    // second menu, and the empty path {} dismisses it. Dialling keeps the digits alone, so
    // "555-1234 office" gives DIAL5551234 and "office" still inserts a bare DIAL. The gain's "-"
    // with "3 dB" becomes "<3", "+" with "5 dB" becomes ">5", and "=" puts the value itself.
    struct Pick {
        const char* What;
        std::vector<MenuPick> Picks;
        std::string Answer;  // of the value prompt; "-" for none shown
        std::string Inserted;  // "" for nothing
    } picks[] = {
        {"dial", {{{"Insert Command", "Telephone", "Dial..."}}}, "555-1234 office", "DIAL5551234"},
        {"dial with letters only", {{{"Insert Command", "Telephone", "Dial..."}}}, "office", "DIAL"},
        {"dial cancelled", {{{"Insert Command", "Telephone", "Dial..."}}}, "", ""},
        {"broadcast", {{{"Insert Command", "Broadcast..."}}}, "GAINI1,\\5 x", "BROADA:GAINI1,\\5 x"},
        {"broadcast cancelled", {{{"Insert Command", "Broadcast..."}}}, "", ""},
        {"matrix dismissed", {{{"Insert Command", "Matrix..."}}, {{}}}, "-", ""},
        {"presets dismissed", {{{"Insert Command", "Presets..."}}, {{}}}, "-", ""},
        {"preset", {{{"Insert Command", "Presets..."}}, {{"Preset", "User", "20"}}}, "-", "PRESETX20"},
        // The gain's decrement is a sub-menu titled "-", no separator line.
        {"matrix gain lowered", {{{"Insert Command", "Matrix..."}}, {{"Matrix", "1 (*", "A (*", "Gain", "-", "3 dB"}}},
         "-", "MGAIN1,A,<3"},
        {"matrix gain raised", {{{"Insert Command", "Matrix..."}}, {{"Matrix", "1 (*", "A (*", "Gain", "+", "5 dB"}}},
         "-", "MGAIN1,A,>5"},
        {"matrix gain set", {{{"Insert Command", "Matrix..."}}, {{"Matrix", "1 (*", "A (*", "Gain", "=", "-20 dB"}}},
         "-", "MGAIN1,A,-20"},
    };
    for (const Pick& c : picks) {
        SCOPED_TRACE(c.What);
        // Undoes what the case before inserted, so each starts from C1, C2, C3. The grid is filled
        // again because its rows have to match the records before a row is chosen.
        p->LoadMacros();
        p->FillGrid();
        g.SetRow(r3);
        g.SetCol(3);
        std::string caption, prompt;
        int shown = 0;
        // Runs when a box is shown modally and must be in place before the menu opens, since
        // ShowCommandMenu doesn't return until the box is closed. An empty answer presses Cancel,
        // any other one OK.
        platform::ScopedModalHook hook([&](platform::Form& form) {
            ++shown;
            auto* box = dynamic_cast<FEnterMacroValue*>(&form);
            ASSERT_TRUE(box);
            caption = box->Caption();
            prompt = box->Label1->Caption();
            box->EditMacroValue->SetText(c.Answer);
            if (c.Answer.empty())
                box->CancelButton->Click();
            else
                box->OKButton->Click();
        });
        ScopedMenuPicks menus(c.Picks);
        p->ShowCommandMenu();
        // Checks both ways: a case that expects no prompt must show none, and the others exactly
        // one.
        EXPECT_EQ(shown, c.Answer == "-" ? 0 : 1);
        if (std::string(c.What).rfind("dial", 0) == 0) {
            EXPECT_EQ(caption, "Dial Telephone");
            EXPECT_EQ(prompt, "Enter telephone number to dial:");
        } else if (std::string(c.What).rfind("broadcast", 0) == 0) {
            EXPECT_EQ(caption, "Broadcast Command");
            EXPECT_EQ(prompt, "Enter command to broadcast:");
        }
        std::vector<std::string> expected = {"C1", "C2", "C3"};
        // The current row is the macro's first command, so the new one belongs at index 1, giving
        // C1, the insert, C2, C3.
        if (!c.Inserted.empty()) expected.insert(expected.begin() + 1, c.Inserted);
        EXPECT_EQ(p->Record(3).Commands, expected);
    }

    // The gain's sub-menus as the user sees them: "+", "-" and "=", none of them a separator line.
    {
        p->LoadMacros();
        p->FillGrid();
        g.SetRow(r3);
        int opened = 0;
        std::vector<std::string> gains;
        // The chooser is called once for each menu. The first call picks "Matrix..." inside
        // "Insert Command", with the mnemonic "&" removed before comparing; the second walks down
        // the matrix menu, notes the gain's entries and returns null, so nothing is inserted.
        cPopupMenu::Chooser previous = cPopupMenu::SetChooser([&](QMenu& menu) -> QAction* {
            if (opened++ == 0) {
                for (QAction* a : menu.actions())
                    if (a->text().remove('&') == "Insert Command" && a->menu())
                        for (QAction* b : a->menu()->actions())
                            if (b->text() == "Matrix...") return b;
                return nullptr;
            }
            QMenu* level = &menu;
            // Goes down one sub-menu at a time, comparing the start of each caption because input
            // and output names may follow. If a level isn't found, gains stays empty and the
            // comparison at the end fails.
            for (const char* start : {"Matrix", "1 (", "A (", "Gain"}) {
                QMenu* next = nullptr;
                for (QAction* a : level->actions())
                    if (a->menu() && a->text().startsWith(QString::fromUtf8(start))) next = a->menu();
                if (!next) return nullptr;
                level = next;
            }
            for (QAction* a : level->actions()) gains.push_back(a->isSeparator() ? "(separator)" : a->text().toStdString());
            SaveScreenshot(*level, "FDQ57xxMacros-MatrixGainMenu.png");
            return nullptr;
        });
        p->ShowCommandMenu();
        // Puts back the chooser that was there before, so the lambda isn't called once the locals
        // it refers to are gone.
        cPopupMenu::SetChooser(previous);
        EXPECT_EQ(gains, (std::vector<std::string>{"+", "-", "="}));
    }

    // PRESETQ: the warning only while the setting asks for it; inserted after OK and Cancel alike.
    for (bool nag : {true, false}) {
        SCOPED_TRACE(nag);
        app->SetShowPresetQNag(nag);
        p->LoadMacros();
        p->FillGrid();
        g.SetRow(r3);
        int warned = 0;
        platform::ScopedModalHook hook([&](platform::Form& form) {
            ++warned;
            auto* box = dynamic_cast<FNagDialog*>(&form);
            ASSERT_TRUE(box);
            // The warning is a plain box of wrapped lines: no scroll bar, whatever the face makes of them.
            auto* text = qobject_cast<QPlainTextEdit*>(&box->Text1->Editor());
            ASSERT_TRUE(text);
            EXPECT_EQ(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
            EXPECT_EQ(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
            EXPECT_NE(text->lineWrapMode(), QPlainTextEdit::NoWrap);
            // Cancel is pressed on purpose: the command must be inserted all the same, as the
            // check of Commands.at(1) shows.
            box->CancelButton->Click();
        });
        ScopedMenuPicks menus({{{"Insert Command", "Presets..."}}, {{"PresetQ", "User", "17"}}});
        p->ShowCommandMenu();
        EXPECT_EQ(warned, nag ? 1 : 0);
        EXPECT_EQ(p->Record(3).Commands.at(1), "PRESETQ17");
    }
    app->SetShowPresetQNag(true);

    // Delete All Commands: cancelled keeps, confirmed empties and keeps the label.
    p->LoadMacros();
    p->FillGrid();
    // Cancel has to come first, while the three commands are still there to be kept; after OK
    // there would be nothing left to tell the two apart.
    for (int answer : {platform::vbCancel, platform::vbOK}) {
        g.SetRow(r3 + 1);
        ScopedMenuPicks menus({{{"Delete All Commands"}}});
        Prompter().ExpectMsgBox("Delete ALL commands in macro #3, Three?", answer);
        p->ShowCommandMenu();
        Prompter().VerifyAndReset();
        EXPECT_EQ(p->Record(3).Commands.size(), answer == platform::vbOK ? 0u : 3u);
        EXPECT_EQ(p->Record(3).Label, "Three");
    }

    // Clear All Macros empties the document and the device and drops the edits not stored.
    SetContents(5, "GAINI1,1");
    // The simulator gets the macro directly, so that finding it empty at the end proves the
    // clearing reached the device. Macro 6 gets an edit that was not stored, which must vanish
    // too.
    simDevice->SetMacro(5, {"GAINI1,1"});
    p->InsertCommand(6, 0, "MUTEI1,1");
    {
        ScopedMenuPicks menus({{{"Clear All Macros"}}});
        Prompter().ExpectMsgBox("Clear all macros?", platform::vbOK);
        p->ShowCommandMenu();
        Prompter().VerifyAndReset();
    }
    // Gives the commands of the clearing time to be worked through before the device's macro 5 is
    // looked at.
    for (int k = 0; k < 20; ++k) Run();
    EXPECT_TRUE(p->Record(6).Commands.empty());
    EXPECT_FALSE(p->Record(6).Changed);
    EXPECT_EQ(Contents(3), "");
    EXPECT_TRUE(simDevice->Macro(5).empty());
    EXPECT_FALSE(p->cmdSave->Enabled());
}

TEST_F(MacrosPageTest, StoreRunAndLeavingTheTab) {
    auto* p = Open();
    ASSERT_TRUE(p);
    p->InsertCommand(5, 0, "MUTEI1,1");
    p->InsertCommand(5, 1, "GAINI1,3");
    // The first letter opens the box on the label cell and the rest is typed into the box itself:
    // "L" and "obby" make "Lobby".
    Key(*p->MacroGrid, p->FirstRowOf(5), 1, Qt::Key_L, 'L');
    TypeInBox(*p, "obby");
    EndBox(*p);
    EXPECT_EQ(p->Record(5).Label, "Lobby");
    p->cmdSave->Click();
    Run();
    const auto sent = Sent();
    EXPECT_TRUE(SentHas(sent, "LABELM5")) << testing::PrintToString(sent);
    EXPECT_TRUE(SentHas(sent, "MACROS5"));
    EXPECT_TRUE(SentHas(sent, "MACROA5,MUTEI1,1"));
    EXPECT_TRUE(SentHas(sent, "MACROA5,GAINI1,3"));
    EXPECT_TRUE(SentHas(sent, "MACROW5"));
    // The checks above find the commands sent but say nothing of their order. The device's own
    // copy shows that both arrived complete and in sequence.
    EXPECT_EQ(simDevice->Macro(5), (std::vector<std::string>{"MUTEI1,1", "GAINI1,3"}));
    EXPECT_EQ(Text(doc, "Macro5Label"), "Lobby");
    EXPECT_FALSE(p->cmdSave->Enabled());
    // Offline only the document changes.
    Store(doc).SetDeviceValue("Online", vb::Variant(false));
    p->InsertCommand(6, 0, "GAINI1,7");
    p->SaveMacros();
    Run();
    // "MACRO" is the common start of the commands for storing and running, so this one check rules
    // out all of them.
    EXPECT_FALSE(SentHas(Sent(), "MACRO"));
    EXPECT_EQ(Contents(6), "GAINI1,7");
    EXPECT_TRUE(simDevice->Macro(6).empty());
    Store(doc).SetDeviceValue("Online", vb::Variant(true));

    // Execute stores first, then runs.
    p->InsertCommand(5, 2, "GAINI1,4");
    // Run acts on the macro of the current row. The row is set by code here, so the buttons are
    // brought up to date explicitly before the click.
    p->MacroGrid->SetRow(p->FirstRowOf(5));
    p->UpdateButtons();
    ASSERT_TRUE(p->cmdRun->Enabled());
    p->cmdRun->Click();
    Run();
    const auto run = Sent();
    EXPECT_TRUE(SentHas(run, "MACROW5"));
    EXPECT_TRUE(SentHas(run, "MACROX5"));
    EXPECT_EQ(simDevice->Macro(5).size(), 3u);

    // Leaving the tab: the question only with changes; No drops them, Yes stores.
    page->Show("Outputs");
    QApplication::processEvents();
    Prompter().VerifyAndReset();  // nothing was asked
    // No comes first: macro 8 is then still empty, so "" proves that the edit was dropped. After a
    // Yes it would already hold "KEPT".
    for (int answer : {platform::vbNo, platform::vbYes}) {
        page->Show("Macros");
        QApplication::processEvents();
        // The view is fetched again after each return to the tab; the pointer from before the tab
        // was left is not used any more.
        p = dynamic_cast<FDQ57xxMacros*>(page->View());
        ASSERT_TRUE(p);
        p->InsertCommand(8, 0, answer == platform::vbYes ? "KEPT" : "DROPPED");
        Prompter().ExpectMsgBox("Save macros?", answer);
        page->Show("Outputs");
        QApplication::processEvents();
        Prompter().VerifyAndReset();
        EXPECT_EQ(Contents(8), answer == platform::vbYes ? "KEPT" : "");
    }
}

TEST_F(MacrosPageTest, SafetyMuteSetByItsBindingCommitsNothing) {
    auto* p = Open();
    ASSERT_TRUE(p);
    Run();
    Sent();
    // Set in the document, as a report from the device would set it. The control must follow, but
    // showing a value must not send it back as if the user had chosen it.
    Store(doc).SetDeviceValue("GlobalMute", vb::Variant(true));
    EXPECT_TRUE(p->GlobalMute->Value());
    Run();
    EXPECT_EQ(Sent(), std::vector<std::string>{});
    // The mute is on at this point, so the click switches it off: the document says "False" and
    // GMUTEO goes to the device.
    QTest::mouseClick(p->GlobalMute->cmdButton(), Qt::LeftButton);
    QApplication::processEvents();
    Run();
    EXPECT_EQ(Text(doc, "GlobalMute"), "False");
    EXPECT_TRUE(SentHas(Sent(), "GMUTEO")) << "the user's click is sent";
}

TEST_F(MacrosPageTest, ChangesUnderTheOpenPage) {
    auto* p = Open();
    ASSERT_TRUE(p);
    p->InsertCommand(2, 0, "EDITED");
    // Taken after the insert, so that a refill caused by the insert itself isn't counted.
    const long fills = p->FillCount();
    // Reported under the page: macro 1 follows, macro 2 keeps its edit; one refill for both.
    SetContents(1, "NEW1", "New");
    SetContents(2, "FROMDEVICE");
    EXPECT_EQ(p->Record(1).Commands, std::vector<std::string>{}) << "not before the event loop turns";
    Run();
    EXPECT_EQ(p->Record(1).Commands, std::vector<std::string>{"NEW1"});
    EXPECT_EQ(p->Record(1).Label, "New");
    // Macro 2 has an unstored edit, so the user's text wins over the reported one. Macro 1 has
    // none and takes the new contents.
    EXPECT_EQ(p->Record(2).Commands, std::vector<std::string>{"EDITED"});
    // Three values changed (contents and label of macro 1, contents of macro 2), yet the grid is
    // filled once, because the changes are gathered until the event loop turns.
    EXPECT_EQ(p->FillCount(), fills + 1);
    EXPECT_EQ(p->MacroGrid->TextMatrix(p->FirstRowOf(1), 1), "New");
    // Storing the edit writes it, and leaves macro 1 as the device has it.
    p->SaveMacros();
    EXPECT_EQ(Contents(2), "EDITED");
    EXPECT_EQ(Contents(1), "NEW1");
}

TEST_F(MacrosPageTest, DeletingTheDeviceWithAnEditAsksWhileYesStillStores) {
    auto* p = Open();
    ASSERT_TRUE(p);
    p->InsertCommand(4, 0, "MUTEI1,1");
    std::string stored;
    // The document is about to be destroyed and can't be asked afterwards, so the value is caught
    // at the moment it is written.
    Store(doc).DataChanged.Connect([&](const std::string& name, const vb::Variant& value, const auto&) {
        if (name == "Macro4Contents") stored = vb::CStr(value);
    });
    std::string contentsWhenAsked;
    Prompter().OnMsgBox([&](const PromptRecord& r) {
        EXPECT_EQ(r.Text, "Save macros?");
        // Notes the state at the time of the question: "True/1" means that the device is still
        // online and the document still has its view, so a Yes can be both stored and sent.
        contentsWhenAsked = Text(doc, "Online") + "/" + std::to_string(doc->ViewCount());
        return platform::vbYes;
    });
    // The store is still there when the answer stores: the macro reaches it and is sent.
    factory->DestroyDocument(doc);
    QApplication::processEvents();
    Prompter().VerifyAndReset();
    EXPECT_EQ(contentsWhenAsked, "True/1");
    EXPECT_EQ(stored, "MUTEI1,1");
}

TEST_F(MacrosPageTest, ButtonsFollowThePosition) {
    auto* p = Open();
    ASSERT_TRUE(p);
    SetContents(1, "C1\rC2\rC3");
    SetContents(2, " \rC2");
    p = Reopen();
    ASSERT_TRUE(p);
    // Offset counts rows within the macro. Up and Down depend on the position alone and Run needs
    // a command and a connection, while Delete and Clear work offline too: compare "first of
    // three" with "offline", where Run is the one that differs.
    struct Case {
        const char* What;
        int Macro, Offset;
        bool Online;
        bool Up, Down, Run, Delete, Clear;
    } cases[] = {
        {"empty", 0, 0, true, false, false, false, false, false},
        {"first of three", 1, 0, true, false, true, true, true, true},
        {"middle", 1, 1, true, true, true, true, true, true},
        {"last", 1, 2, true, true, false, true, true, true},
        {"offline", 1, 0, false, false, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Store(doc).SetDeviceValue("Online", vb::Variant(c.Online));
        p->MacroGrid->SetRow(p->FirstRowOf(c.Macro) + c.Offset);
        p->UpdateButtons();
        EXPECT_EQ(p->cmdUp->Enabled(), c.Up);
        EXPECT_EQ(p->cmdDown->Enabled(), c.Down);
        EXPECT_EQ(p->cmdRun->Enabled(), c.Run);
        EXPECT_EQ(p->cmdDelete->Enabled(), c.Delete);
        EXPECT_EQ(p->cmdClearMacro->Enabled(), c.Clear);
        EXPECT_TRUE(p->cmdInsert->Enabled());
    }
    // A blank first command leaves run, delete and clear as they were.
    Store(doc).SetDeviceValue("Online", vb::Variant(true));
    p->MacroGrid->SetRow(p->FirstRowOf(0));
    // Gives a known starting point: on the empty macro 0 run, delete and clear are disabled.
    // Moving to macro 2, whose first command is a single blank, keeps that state, so Run stays off
    // although the macro has commands; Down still follows the position.
    p->UpdateButtons();
    p->MacroGrid->SetRow(p->FirstRowOf(2));
    p->UpdateButtons();
    EXPECT_FALSE(p->cmdRun->Enabled());
    EXPECT_TRUE(p->cmdDown->Enabled());
}

TEST_F(MacrosPageTest, UserModeAndPictures) {
    const std::tuple<std::string, devsim::Model, std::string, std::string> models[] = {
        {"CDQ5790", devsim::Model::DQ5790, "F03", "DQ5790"},
        {"CDQ5746e", devsim::Model::DQ5746e, "H04", "DQ5746e"},
        {"CDQ5746", devsim::Model::DQ5746, "B05", "DQ5746"}};
    for (const auto& [cls, model, address, name] : models) {
        SCOPED_TRACE(name);
        auto* p = Open(cls, model, address, name + ":" + address.substr(1));
        ASSERT_TRUE(p);
        SetContents(0, "GAINI1,5\rMUTEI1,1\rDIAL5551234", "Start");
        SetContents(1, "PRESETX20", "Recall");
        // Changes made to the document under the open page are taken in when the event loop turns,
        // so the grid shows them after this.
        Run();
        const double w = p->Width(), h = p->Height();
        // Mode 0 hides the page by giving it no width and making it not resizable. Mode 2 must
        // bring back the exact size noted before, so the page has to remember it while hidden.
        p->Update(doc, "UserMode", vb::Variant(std::int32_t{0}));
        EXPECT_EQ(p->Width(), 0);
        EXPECT_FALSE(p->Resizable());
        p->Update(doc, "UserMode", vb::Variant(std::int32_t{2}));
        EXPECT_EQ(p->Width(), w);
        EXPECT_EQ(p->Height(), h);
        EXPECT_TRUE(p->Resizable());
        p->MacroGrid->SetRow(p->FirstRowOf(0) + 1);
        p->UpdateButtons();
        SaveScreenshot(*page, "page-" + name + "-Macros.png");
        // Closes this model's page before the next pass opens its own; page and doc are
        // overwritten there.
        page->Destroy();
        QApplication::processEvents();
    }
}

// The two prompts on their own.
TEST(CommandDialogs, ValuePromptGivesTheTextOnlyAfterOk) {
    // The text typed must come back after OK and nothing after any other way out. In the last case
    // three texts are entered in turn, each replacing the one before, so the result is "777" and
    // not "555777".
    struct Case {
        const char* How;
        std::vector<std::string> Typing;
        std::string Expected;
    } cases[] = {
        {"ok empty", {}, ""},          {"escape", {"555"}, ""},        {"cancel", {"555"}, ""},
        {"close", {"555"}, ""},        {"ok", {"555", "", "777"}, "777"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.How);
        auto* box = new FEnterMacroValue();
        platform::Load(*box);
        platform::ScopedModalHook hook([&](platform::Form&) {
            QApplication::processEvents();
            for (const std::string& t : c.Typing) {
                box->EditMacroValue->SetFocus();
                // Select all and delete empty the box before each text. An empty text in the list
                // therefore leaves it blank.
                QTest::keyClick(&box->EditMacroValue->Editor(), Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(&box->EditMacroValue->Editor(), Qt::Key_Backspace);
                QTest::keyClicks(&box->EditMacroValue->Editor(), QString::fromStdString(t));
            }
            const std::string how = c.How;
            // The prefix covers both "ok" and "ok empty"; whatever isn't named in the branches,
            // here "close", closes the window itself.
            if (how.rfind("ok", 0) == 0) box->OKButton->Click();
            else if (how == "cancel") box->CancelButton->Click();
            else if (how == "escape") QTest::keyClick(&box->EditMacroValue->Editor(), Qt::Key_Escape);
            else box->close();
            QApplication::processEvents();
        });
        box->Show(platform::vbModal);
        // Read after the box has closed but before it is unloaded, as every caller of the prompt
        // has to do.
        EXPECT_EQ(box->ReturnValue(), c.Expected);
        if (box->Loaded()) platform::Unload(*box);
    }
}

// Adds nothing of its own. It gives these tests the fixture's app, whose setting the box changes,
// and its own name in the results; the value prompt above needs no app and is a plain TEST.
class NagDialogTest : public PageFixture {};

TEST_F(NagDialogTest, TheBoxAndTheButtonDecideTheSetting) {
    // The warning is switched off by the tick and OK together; a tick followed by Cancel changes
    // nothing. The case that switches it off must stay last, because the saving below starts from
    // the setting it leaves.
    struct Case {
        bool Ticked;
        bool Ok;
        bool Expected;
    } cases[] = {{true, false, true}, {false, true, true}, {true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Ticked << c.Ok);
        app->SetShowPresetQNag(true);
        auto* box = new FNagDialog();
        platform::Load(*box);
        platform::ScopedModalHook hook([&](platform::Form&) {
            QApplication::processEvents();
            if (c.Ticked) QTest::mouseClick(box->cbDontShowAgain, Qt::LeftButton);
            if (c.Ok) box->OKButton->Click();
            else box->CancelButton->Click();
        });
        box->Show(platform::vbModal);
        EXPECT_EQ(app->ShowPresetQNag(), c.Expected);
        if (box->Loaded()) platform::Unload(*box);
    }
    // Switched off, it stays off once the settings are saved and read again.
    static_cast<IPersist&>(*app).Save();
    // Sets the opposite value in memory, so that the false found after Load can have come just
    // from what was saved.
    app->SetShowPresetQNag(true);
    static_cast<IPersist&>(*app).Load();
    EXPECT_FALSE(app->ShowPresetQNag());

    auto* prompt = new FEnterMacroValue();
    platform::Load(*prompt);
    prompt->SetCaption("Broadcast Command");
    prompt->SetDialogText("Enter command to broadcast:");
    // Shown without vbModal, so the call returns at once and the pictures can be taken from here.
    // The same box serves for both captions.
    prompt->Show();
    SaveScreenshot(*prompt, "FEnterMacroValue-Broadcast.png");
    prompt->SetCaption("Dial Telephone");
    prompt->SetDialogText("Enter telephone number to dial:");
    SaveScreenshot(*prompt, "FEnterMacroValue-Dial.png");
    platform::Unload(*prompt);
    auto* nag = new FNagDialog();
    platform::Load(*nag);
    nag->Show();
    SaveScreenshot(*nag, "FNagDialog.png");
    platform::Unload(*nag);
}

TEST(CommandText, EscapeGivesEveryStoredTextBack) {
    struct Case {
        // A code is written with as few digits as it needs, but with three when a digit follows:
        // code 7 alone is "\7", while code 7 and then "5" is "\0075". A backslash is written as
        // its own code 92, so "a\b" becomes "a\92b".
        std::string Stored, Escaped;
    } cases[] = {
        {std::string("A") + static_cast<char>(7), "A\\7"},
        {std::string(1, static_cast<char>(7)) + "5", "\\0075"},
        {std::string(1, static_cast<char>(140)), "\\140"},
        {"\\5", "\\0925"},
        {"a\\b", "a\\92b"},
        {std::string(1, '\0'), "\\0"},
        {"PLAIN", "PLAIN"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EscapeCommand(c.Stored), c.Escaped) << c.Escaped;
        EXPECT_EQ(UnescapeCommand(c.Escaped), c.Stored) << c.Escaped;
    }
    // Puts every byte value both before a digit and after a backslash, the two places where an
    // escape could run into its neighbour. For code 53, the digit 5, the text is X51\5.
    for (int code = 0; code < 256; ++code) {
        const std::string s = std::string("X") + static_cast<char>(code) + "1\\" + static_cast<char>(code);
        EXPECT_EQ(UnescapeCommand(EscapeCommand(s)), s) << code;
    }
    // Typed forms: the device's signed numbers, a doubled backslash, and what stays as typed.
    EXPECT_EQ(UnescapeCommand("\\+5"), std::string(1, static_cast<char>(137)));
    // The signed form counts from 132: -4 gives 128 here, and +5 in the line above gives 137.
    EXPECT_EQ(UnescapeCommand("\\-4"), std::string(1, static_cast<char>(128)));
    EXPECT_EQ(UnescapeCommand("\\\\"), "\\");
    EXPECT_EQ(UnescapeCommand("\\999"), "\\999");
    EXPECT_EQ(UnescapeCommand("\\x"), "\\x");
    // A backslash with nothing after it is no escape and stays, like one before a letter or before
    // a number over 255.
    EXPECT_EQ(UnescapeCommand("end\\"), "end\\");
    // A carriage return with a line feed counts as one end, not two, and the end after "d" starts
    // no further line.
    EXPECT_EQ(SplitClipboardLines("a\r\nb\rc\nd\n"), (std::vector<std::string>{"a", "b", "c", "d"}));
    // An empty line in the middle is kept at this stage; the paste test above shows that
    // PasteCommands makes no command of it.
    EXPECT_EQ(SplitClipboardLines("a\n\nb"), (std::vector<std::string>{"a", "", "b"}));
}

} // namespace
} // namespace mwtest
