// The IR-remote macro editor with real key and mouse events, on real device documents online against the
// simulator: an edit stored in the window reaches the device document (and the simulated device), and a
// reload from the chain keeps the entries the user is still editing.
#include <gmock/gmock.h>
#include <algorithm>
#include <map>
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTest>
#include <QWheelEvent>

#include "AccessoryFixture.h"
#include "app/CApplication.h"
#include "app/Global.h"
#include "models/views/FDQ57xxQuiblet.h"
#include "models/views/FRestoreMacroDefaults.h"
#include "pages/commands/FEnterMacroValue.h"
#include "pages/commands/FNagDialog.h"
#include "platform/shapes/ShapeControl.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/VScrollBar.h"
#include "support/ScriptedPrompter.h"
#include "support/WindowLayoutCheck.h"

namespace mwtest {
namespace {

using Lines = std::vector<std::string>;
using ::testing::Contains;
using ::testing::ElementsAre;

// The editor as the user sees it, saved, and its layout checked as it stands: the selection line lies over the
// hot spots of the picture, and the in-place edit box over its cell.
void SaveEditorShot(FDQ57xxQuiblet& editor, const std::string& name) {
    QApplication::processEvents();
    const QString folder = QStringLiteral(MW_BUILD_DIR "/screenshots");
    QDir().mkpath(folder);
    const QPixmap picture = editor.grab();
    EXPECT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(folder + "/" + QString::fromStdString(name)));
    LayoutAllowances rules;
    for (const platform::Line* line : editor.SelectionLine) rules.Over.push_back(line);
    rules.Over.push_back(editor.txtEdit);
    rules.Scrolled.push_back(editor.pbRemoteWindow);
    EXPECT_EQ(WindowLayoutProblems(editor, name, rules), std::vector<std::string>{});
}

// Answers the popup menus through the platform's popup hook, one path of captions per menu that opens (the
// last caption may be the beginning of one; an empty path dismisses the menu), and keeps what the first menu
// offered: each top entry's caption and whether it could be chosen.
class PopupAnswers {
public:
    explicit PopupAnswers(std::vector<std::vector<std::string>> paths)
        : mPaths(std::move(paths)), mHook([this](platform::Menu& popup) { return Choose(popup); }) {}

    std::map<std::string, bool> Offered;
    int Shown = 0;

private:
    static std::string Plain(std::string caption) {
        caption.erase(std::remove(caption.begin(), caption.end(), '&'), caption.end());
        return caption;
    }
    platform::Menu* Choose(platform::Menu& popup) {
        if (Shown == 0)
            for (platform::Menu* item : popup.Items())
                if (item->Caption() != "-") Offered[Plain(item->Caption())] = item->Enabled();
        const std::size_t index = static_cast<std::size_t>(Shown++);
        if (index >= mPaths.size()) return nullptr;
        platform::Menu* level = &popup;
        platform::Menu* found = nullptr;
        const auto& path = mPaths[index];
        for (std::size_t k = 0; k < path.size(); ++k) {
            found = nullptr;
            for (platform::Menu* item : level->Items()) {
                const std::string caption = Plain(item->Caption());
                if (caption == path[k] || (k + 1 == path.size() && caption.rfind(path[k], 0) == 0)) {
                    found = item;
                    break;
                }
            }
            if (!found) return nullptr;
            level = found;
        }
        return found;
    }

    std::vector<std::vector<std::string>> mPaths;
    platform::ScopedPopupHook mHook;
};

class IRRemoteEditor : public AccessoryFixture {
protected:
    void RegisterClasses() override {
        AccessoryFixture::RegisterClasses();
        factory->AddViewTemplate("FDQ57xxQuiblet", "BusIRRemote", "CDQ57xxQuiblet", false)->SetDefaultView(true);
        factory->RegisterViewClass<FDQ57xxQuiblet>("FDQ57xxQuiblet");
    }
    void SetUp() override {
        AccessoryFixture::SetUp();
        previous = platform::SetPrompter(prompts);
    }
    void TearDown() override {
        if (view) {
            prompts->SetAnswerUnexpectedWithDefault(true);
            platform::Unload(*view);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::SetPrompter(previous);
        AccessoryFixture::TearDown();
    }
    // DQ5790 documents at F00, F01 and F02 (and a DQ5746 at B03, whose catalogue has the telephone), online;
    // macro 187 of F01 holds two commands and a name.
    void Build(bool withTelephone = false) {
        for (const char* address : {"F00", "F01", "F02"}) docs.push_back(Make("CDQ5790", address));
        if (withTelephone) docs.push_back(Make("CDQ5746", "B03"));
        GoOnline();
        Store(docs[1]).SetControlValue("Macro187Label", vb::Variant("Dial"));
        Store(docs[1]).SetControlValue("Macro187Contents", vb::Variant("GMUTEO1\rGMUTEO0\r"));
        remote = AddRemote();
        ASSERT_TRUE(remote);
        view = dynamic_cast<FDQ57xxQuiblet*>(factory->ShowView("FDQ57xxQuiblet", remote));
        ASSERT_TRUE(view);
        QApplication::processEvents();
        Written();
    }
    platform::FlexGrid& Grid() const { return *view->MacroGrid; }
    std::string Cell(int row, int col) const { return Grid().TextMatrix(row, col); }
    // A real click on a hot spot of the picture.
    void ClickKey(int i) {
        QTest::mouseClick(view->FXShape1[static_cast<std::size_t>(i)], Qt::LeftButton);
        QApplication::processEvents();
    }
    // The grid's first row of a slot.
    int FirstRow(int slot) const {
        for (int row = 0; row < Grid().Rows(); ++row)
            if (Grid().RowData(row) == slot) return row;
        return -1;
    }
    void TypeIntoGrid(int row, int col, const QString& keys) {
        Grid().SetRow(row);
        Grid().SetCol(col);
        Grid().setFocus();
        QTest::keyClicks(&Grid(), keys.left(1));
        QApplication::processEvents();
        if (keys.size() > 1) QTest::keyClicks(&view->txtEdit->Editor(), keys.mid(1));
    }
    void Press(QWidget* w, Qt::Key key) {
        QTest::keyClick(w, key);
        QApplication::processEvents();
    }
    QPoint CellCentre(int row, int col) const {
        Grid().SetRow(row);
        Grid().SetCol(col);
        const double x = Grid().CellLeft() + Grid().CellWidth() / 2, y = Grid().CellTop() + Grid().CellHeight() / 2;
        // The grid's twips count from its outer corner; the viewport starts inside the border.
        return Grid().viewport()->mapFrom(&Grid(), QPoint(static_cast<int>(x / 15), static_cast<int>(y / 15)));
    }
    void ClickCell(int row, int col, Qt::MouseButton button = Qt::LeftButton) {
        const QPoint at = CellCentre(row, col);
        QTest::mousePress(Grid().viewport(), button, {}, at);
        QTest::mouseRelease(Grid().viewport(), button, {}, at);
        QApplication::processEvents();
    }
    // Macro 187 of a device document set afresh, and the editor's copy reloaded from it: what the copy held
    // is stored first, so no edit of it outlives the reload.
    void SetMacro187(int doc, const std::string& contents, const std::string& label = "Macro 187") {
        view->SaveMacros();
        Store(docs[static_cast<std::size_t>(doc)]).SetControlValue("Macro187Label", vb::Variant(label));
        Store(docs[static_cast<std::size_t>(doc)]).SetControlValue("Macro187Contents", vb::Variant(contents));
        chain->SendNotify(chain, "MacroUpdated", vb::Variant(vb::ObjectRef()));
        QApplication::processEvents();
    }

    std::shared_ptr<ScriptedPrompter> prompts = std::make_shared<ScriptedPrompter>();
    std::shared_ptr<platform::Prompter> previous;
    std::vector<DocumentRef> docs;
    std::shared_ptr<CDQ57xxQuiblet> remote;
    FDQ57xxQuiblet* view = nullptr;
};

TEST_F(IRRemoteEditor, OpensOnKeyZeroAndAKeyClickShowsItsMacroOnEveryDevice) {
    Build();
    EXPECT_EQ(view->lbMacroNumber->Caption(), "180");
    EXPECT_EQ(view->chkRawCommands->Value(), platform::vbUnchecked);
    EXPECT_EQ(view->FXShape1[0]->BOuterStyle(), 5);
    EXPECT_EQ(view->FXShape1[0]->BOuterColor1(), 0xC00000u);
    EXPECT_EQ(view->FXShape1[0]->toolTip().toStdString(), "Macro 180");
    for (int i = 58; i < 65; ++i) EXPECT_FALSE(view->FXShape1[static_cast<std::size_t>(i)]->isVisible()) << i;
    // Three blocks, one row each: white, band, white.
    ASSERT_EQ(Grid().Rows(), 3);
    EXPECT_EQ(Cell(0, 0), "DQ5790:00");
    EXPECT_EQ(Cell(1, 0), "DQ5790:01");
    const platform::OleColor expected[] = {0xFFFFFF, 0xF0F0F0, 0xFFFFFF};
    for (int row = 0; row < 3; ++row) {
        Grid().SetRow(row);
        Grid().SetCol(0);
        EXPECT_EQ(Grid().CellBackColor(), expected[row]) << row;
    }
    SaveEditorShot(*view, "FDQ57xxQuiblet-Key0.png");

    // Button down shows the red bevel; the release selects; the click shows the macro.
    QWidget* hash = view->FXShape1[21];
    QTest::mousePress(hash, Qt::LeftButton);
    EXPECT_EQ(view->FXShape1[21]->BOuterStyle(), 5);
    EXPECT_EQ(view->FXShape1[21]->BOuterColor1(), 0x0000FFu);
    QTest::mouseRelease(hash, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(view->SelectedKey(), 21);
    EXPECT_EQ(view->lbMacroNumber->Caption(), "201");
    EXPECT_EQ(view->FXShape1[21]->BOuterColor1(), 0xC00000u);
    EXPECT_EQ(view->FXShape1[0]->BOuterStyle(), 0);
    // The line leaves the key's right edge and ends at the picture's right edge, level with the label (the
    // picture half as large again as the key table: the "#" key ends at 135 there).
    EXPECT_DOUBLE_EQ(view->SelectionLine[0]->X1(), 203 * 15.0);
    const platform::Line* last = nullptr;
    for (const platform::Line* line : view->SelectionLine)
        if (!line->isHidden()) last = line;
    ASSERT_TRUE(last);
    EXPECT_DOUBLE_EQ(last->X2(), 300 * 15.0);
    EXPECT_DOUBLE_EQ(last->Y2(), 680);
    SaveEditorShot(*view, "FDQ57xxQuiblet-KeyHash.png");

    // Key "1": F01's macro 187, with the device's trailing CR giving no empty command.
    ClickKey(7);
    EXPECT_EQ(view->lbMacroNumber->Caption(), "187");
    const int row = FirstRow(1);
    ASSERT_GE(row, 0);
    EXPECT_EQ(Cell(row, 1), "Dial");
    EXPECT_EQ(Cell(row, 2), "1");
    EXPECT_EQ(Cell(row + 1, 2), "2");
    EXPECT_EQ(view->Entry(1, 7).Commands, (Lines{"GMUTEO1", "GMUTEO0"}));
    EXPECT_EQ(FirstRow(2), row + 2);
}

// Whichever key is selected, its line starts at the key's right edge, ends at the picture's right edge level
// with the "Macro:" label, runs only across or along, and passes over no other key: drawn straight, the line
// from "Phone Off" ran through "Phone On", and from most keys through their neighbours.
TEST_F(IRRemoteEditor, TheSelectionLineOfEveryKeyRunsRoundTheOtherKeys) {
    Build();
    for (int key = 0; key < FDQ57xxQuiblet::kVisibleKeys; ++key) {
        SCOPED_TRACE("hot spot " + std::to_string(key));
        const std::vector<FDQ57xxQuiblet::LinePoint> route = view->SelectionRoute(key);
        ASSERT_GE(route.size(), 2u);
        const QRect own = view->FXShape1[static_cast<std::size_t>(key)]->geometry();
        EXPECT_DOUBLE_EQ(route.front().X, own.right() + 1.0);
        EXPECT_DOUBLE_EQ(route.back().X, 300);
        EXPECT_DOUBLE_EQ(route.back().Y * 15, 680);
        for (std::size_t n = 0; n + 1 < route.size(); ++n) {
            const FDQ57xxQuiblet::LinePoint a = route[n], b = route[n + 1];
            EXPECT_TRUE(a.X == b.X || a.Y == b.Y) << "segment " << n << " runs aslant";
            const QRectF run = QRectF(QPointF(a.X, a.Y), QPointF(b.X, b.Y)).normalized().adjusted(-1, -1, 1, 1);
            for (int other = 0; other < FDQ57xxQuiblet::kVisibleKeys; ++other) {
                if (other == key) continue;
                EXPECT_FALSE(run.intersects(view->FXShape1[static_cast<std::size_t>(other)]->geometry()))
                    << "segment " << n << " crosses hot spot " << other;
            }
        }
    }
    // Drawn: as many segments shown as the route has, the others hidden.
    ClickKey(0);
    const std::size_t segments = view->SelectionRoute(0).size() - 1;
    for (std::size_t n = 0; n < view->SelectionLine.size(); ++n)
        EXPECT_EQ(!view->SelectionLine[n]->isHidden(), n < segments) << n;
}

TEST_F(IRRemoteEditor, LoadsEmptyCommandsAndShowsRawCommandsEscaped) {
    Build();
    Store(docs[0]).SetControlValue("Macro180Contents", vb::Variant(std::string("A\r\rB\\9\r") + "X\x89"));
    chain->SendNotify(chain, "MacroUpdated", vb::Variant(vb::ObjectRef()));
    QApplication::processEvents();
    EXPECT_EQ(view->Entry(0, 0).Commands, (Lines{"A", "", "B\\9", "X\x89"}));
    EXPECT_EQ(Cell(1, 2), "2");
    EXPECT_EQ(Cell(1, 3), "");
    QTest::mouseClick(view->chkRawCommands, Qt::LeftButton, {}, QPoint(6, view->chkRawCommands->height() / 2));
    QApplication::processEvents();
    ASSERT_EQ(view->chkRawCommands->Value(), platform::vbChecked);
    EXPECT_EQ(Cell(2, 3), "B\\0929");
    EXPECT_EQ(Cell(3, 3), "X\\137");
    SaveEditorShot(*view, "FDQ57xxQuiblet-Raw.png");
}

TEST_F(IRRemoteEditor, TypedCommandStoredReachesTheDeviceAndTheSimulator) {
    Build();
    ClickKey(7);
    const int row = FirstRow(1);
    // "A" opens the editor with "A" alone; Enter stores; the device cell gets its "*".
    TypeIntoGrid(row, 3, "GMUTEO1");
    ASSERT_TRUE(view->Editing());
    Press(&view->txtEdit->Editor(), Qt::Key_Return);
    EXPECT_FALSE(view->Editing());
    EXPECT_EQ(view->Entry(1, 7).Commands.front(), "GMUTEO1");
    // The same bytes: nothing changed.
    EXPECT_FALSE(view->Entry(1, 7).Changed);
    TypeIntoGrid(row + 1, 3, "DIAL5");
    ASSERT_TRUE(view->Editing());
    EXPECT_EQ(view->txtEdit->Text(), "DIAL5");
    Press(&view->txtEdit->Editor(), Qt::Key_Return);
    EXPECT_TRUE(view->Entry(1, 7).Changed);
    EXPECT_EQ(Cell(FirstRow(1), 0), "DQ5790:01*");
    EXPECT_TRUE(view->cmdSave->Enabled());
    // Escape drops what was typed.
    TypeIntoGrid(FirstRow(1), 3, "XYZ");
    Press(&view->txtEdit->Editor(), Qt::Key_Escape);
    EXPECT_EQ(view->Entry(1, 7).Commands, (Lines{"GMUTEO1", "DIAL5"}));

    QTest::mouseClick(view->cmdSave, Qt::LeftButton);
    QApplication::processEvents();
    Run();
    EXPECT_EQ(Text(docs[1], "Macro187Contents"), "GMUTEO1\rDIAL5");
    EXPECT_FALSE(view->cmdSave->Enabled());
    EXPECT_EQ(Cell(FirstRow(1), 0), "DQ5790:01");
    const Lines lines = Written();
    EXPECT_FALSE(lines.empty());
    bool reached = false;
    for (const std::string& l : lines) reached = reached || l.find("DIAL5") != std::string::npos;
    EXPECT_TRUE(reached) << ::testing::PrintToString(lines);
}

TEST_F(IRRemoteEditor, TextOpenedAndLeftWritesNothing) {
    Build();
    Store(docs[0]).SetControlValue("Macro180Label", vb::Variant("B\xFCro"));
    Store(docs[0]).SetControlValue("Macro180Contents", vb::Variant("ROOM\\12\x01"));
    chain->SendNotify(chain, "MacroUpdated", vb::Variant(vb::ObjectRef()));
    QApplication::processEvents();
    // The name opens as plain text; a click elsewhere ends the edit without a change.
    TypeIntoGrid(0, 1, " ");
    ASSERT_TRUE(view->Editing());
    EXPECT_EQ(view->txtEdit->Text(), "B\xFCro");
    Grid().setFocus();
    QApplication::processEvents();
    view->SaveMacros();
    // The command opens escaped, a backslash as "\92", and comes back as it was.
    TypeIntoGrid(0, 3, " ");
    EXPECT_EQ(view->txtEdit->Text(), "ROOM\\09212\\1");
    Press(&view->txtEdit->Editor(), Qt::Key_Return);
    EXPECT_FALSE(view->Entry(0, 0).Changed);
    EXPECT_EQ(Text(docs[0], "Macro180Label"), "B\xFCro");
    EXPECT_EQ(Text(docs[0], "Macro180Contents"), "ROOM\\12\x01");
}

TEST_F(IRRemoteEditor, ReloadKeepsUnsavedEditsAndCopyPasteRoundTrips) {
    Build();
    ClickKey(7);
    int row = FirstRow(1);
    Grid().SetRow(row);
    Grid().SetCol(3);
    // Copy All of A, B onto X, Y after X: X, A, B, Y.
    Store(docs[0]).SetControlValue("Macro187Contents", vb::Variant("A\rB"));
    Store(docs[2]).SetControlValue("Macro187Contents", vb::Variant("X\rY"));
    chain->SendNotify(chain, "MacroUpdated", vb::Variant(vb::ObjectRef()));
    view->CopyCommands(0, 7, 0);
    EXPECT_EQ(platform::Clipboard::GetText(), "A\r\nB");
    view->PasteCommands(2, 7, 1);
    EXPECT_EQ(view->Entry(2, 7).Commands, (Lines{"X", "A", "B", "Y"}));
    // Slot 2 is being edited: a reload from the chain keeps it and takes the others.
    Store(docs[2]).SetControlValue("Macro187Contents", vb::Variant("Z"));
    Store(docs[0]).SetControlValue("Macro187Contents", vb::Variant("C"));
    chain->SendNotify(chain, "MacroUpdated", vb::Variant(vb::ObjectRef()));
    QApplication::processEvents();
    EXPECT_EQ(view->Entry(2, 7).Commands, (Lines{"X", "A", "B", "Y"}));
    EXPECT_EQ(view->Entry(0, 7).Commands, (Lines{"C"}));
    EXPECT_TRUE(view->cmdSave->Enabled());
    // Editing, as the user sees it: the second command of slot 2 open in the edit box.
    row = FirstRow(2);
    TypeIntoGrid(row + 1, 3, " ");
    ASSERT_TRUE(view->Editing());
    EXPECT_EQ(view->txtEdit->Text(), "A");
    EXPECT_EQ(Grid().LeftCol(), 0) << "the data stays under its header";
    SaveEditorShot(*view, "FDQ57xxQuiblet-Editing.png");
    Press(&view->txtEdit->Editor(), Qt::Key_Escape);
}

TEST_F(IRRemoteEditor, ClearAllMacrosEmptiesOnlyTheRemoteMacrosOfTheRowsDevice) {
    Build();
    Store(docs[1]).SetControlValue("Macro10Contents", vb::Variant("GMUTEO1"));
    Store(docs[0]).SetControlValue("Macro187Contents", vb::Variant("GMUTEO0"));
    chain->SendNotify(chain, "MacroUpdated", vb::Variant(vb::ObjectRef()));
    // An unsaved edit elsewhere keeps Store Changes enabled.
    view->AddCommand(2, 0, 0, "DIAL1");
    view->ClearAllMacros(1);
    Run();
    EXPECT_EQ(Text(docs[1], "Macro187Contents"), "");
    EXPECT_EQ(Text(docs[1], "Macro187Label"), "");
    EXPECT_EQ(Text(docs[1], "Macro10Contents"), "GMUTEO1");
    EXPECT_EQ(Text(docs[0], "Macro187Contents"), "GMUTEO0");
    EXPECT_TRUE(view->cmdSave->Enabled());
}

TEST_F(IRRemoteEditor, EditingOperationsAsATable) {
    Build();
    struct Case {
        const char* what;
        Lines before;
        std::function<void(FDQ57xxQuiblet&)> act;
        Lines after;
    };
    const std::vector<Case> cases = {
        {"move third of five up", {"1", "2", "3", "4", "5"}, [](FDQ57xxQuiblet& v) { v.MoveCommandUp(0, 0, 3); },
         {"1", "3", "2", "4", "5"}},
        {"move the first up: nothing", {"1", "2"}, [](FDQ57xxQuiblet& v) { v.MoveCommandUp(0, 0, 1); }, {"1", "2"}},
        {"move the last down: nothing", {"1", "2"}, [](FDQ57xxQuiblet& v) { v.MoveCommandDown(0, 0, 2); },
         {"1", "2"}},
        {"delete item 0: nothing", {"1"}, [](FDQ57xxQuiblet& v) { v.DeleteCommand(0, 0, 0); }, {"1"}},
        {"delete the last", {"1", "2"}, [](FDQ57xxQuiblet& v) { v.DeleteCommand(0, 0, 2); }, {"1"}},
        {"add to empty", {}, [](FDQ57xxQuiblet& v) { v.AddCommand(0, 0, -1, "A"); }, {"A"}},
        {"add after 1", {"1", "2"}, [](FDQ57xxQuiblet& v) { v.AddCommand(0, 0, 1, "A"); }, {"1", "A", "2"}},
        {"clear", {"1"}, [](FDQ57xxQuiblet& v) { v.ClearMacro(0, 0, true); }, {}},
    };
    for (const Case& c : cases) {
        std::string contents;
        for (const std::string& s : c.before) contents += (contents.empty() ? "" : "\r") + s;
        view->SaveMacros();
        Store(docs[0]).SetControlValue("Macro180Contents", vb::Variant(contents));
        chain->SendNotify(chain, "MacroUpdated", vb::Variant(vb::ObjectRef()));
        ASSERT_EQ(view->Entry(0, 0).Commands, c.before) << c.what;
        c.act(*view);
        EXPECT_EQ(view->Entry(0, 0).Commands, c.after) << c.what;
    }

    // The 255 limit: one message, nothing added; a paste over it stops at the first refusal.
    std::string full;
    for (int i = 0; i < 255; ++i) full += (i ? "\r" : "") + std::string("DIAL1");
    view->SaveMacros();
    Store(docs[0]).SetControlValue("Macro180Contents", vb::Variant(full));
    chain->SendNotify(chain, "MacroUpdated", vb::Variant(vb::ObjectRef()));
    ASSERT_EQ(view->Entry(0, 0).Commands.size(), 255u);
    prompts->ExpectMsgBox("ERROR: there is a limit of 255 commands per macro.", platform::vbOK);
    EXPECT_FALSE(view->AddCommand(0, 0, 1, "X"));
    platform::Clipboard::SetText("A\nB\nC");
    prompts->ExpectMsgBox("limit of 255", platform::vbOK);
    view->PasteCommands(0, 0, 1);
    prompts->VerifyAndReset();
    EXPECT_EQ(view->Entry(0, 0).Commands.size(), 255u);
}

TEST_F(IRRemoteEditor, RestoreDefaultsSendsTheResetAndTheDefaultComesBack) {
    Build();
    ClickKey(7);
    Grid().SetRow(FirstRow(1));
    // An unsaved edit on the restored entry gives way to the default.
    view->AddCommand(1, 7, 1, "DIAL9");
    platform::ScopedModalHook hook([](platform::Form& f) {
        auto& dialog = dynamic_cast<FRestoreMacroDefaults&>(f);
        EXPECT_EQ(dialog.obMacroDevice[0]->Caption(), "Macro 187 on Device:");
        QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
    });
    ASSERT_TRUE(view->bnDefault->Enabled());
    QTest::mouseClick(view->bnDefault, Qt::LeftButton);
    QApplication::processEvents();
    Run();
    EXPECT_THAT(Written(), Contains("F01IRREST7"));
    Run(2000);
    QApplication::processEvents();
    // The simulator's default for key "1", as the device lists it back (its line ends in a CR).
    EXPECT_FALSE(view->Entry(1, 7).Changed);
    EXPECT_EQ(view->Entry(1, 7).MacroLabel, Text(docs[1], "Macro187Label"));
    EXPECT_EQ(view->Entry(1, 7).Commands, Lines{"DIAL1"});
}

TEST_F(IRRemoteEditor, ClosingWithChangesAsksAndYesWritesOnlyChangedEntries) {
    Build();
    // No: closed without writing; the window opened again has the document's macros.
    view->AddCommand(0, 3, 0, "GMUTEO1");
    prompts->ExpectMsgBox("Save macros?", platform::vbNo);
    platform::Unload(*view);
    prompts->VerifyAndReset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Text(docs[0], "Macro183Contents"), "");
    view = dynamic_cast<FDQ57xxQuiblet*>(factory->ShowView("FDQ57xxQuiblet", remote));
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->Entry(0, 3).Commands.empty());

    view->AddCommand(0, 3, 0, "GMUTEO1");
    prompts->ExpectMsgBox("Save macros?", platform::vbYes);
    platform::Unload(*view);
    view = nullptr;
    prompts->VerifyAndReset();
    EXPECT_EQ(Text(docs[0], "Macro183Contents"), "GMUTEO1");
    EXPECT_EQ(Text(docs[1], "Macro187Contents"), "GMUTEO1\rGMUTEO0\r");
}

TEST_F(IRRemoteEditor, KeysAndClicksOnTheGridAsATable) {
    Build();
    ClickKey(7);
    std::string full;
    for (int i = 0; i < 255; ++i) full += (i ? "\r" : "") + std::string("DIAL1");
    struct Case {
        const char* What;
        std::string Contents;                      // of F01's macro 187 before
        std::function<void()> Act;  // on the rows of slot 1
        std::string Box;                           // the edit box's text once the act is done; "-" closed
        Lines After;                               // the commands then
        bool Changed;
    };
    const std::vector<Case> cases = {
        {"the letter A opens the box with A alone", "GMUTEO1",
         [this] { TypeIntoGrid(FirstRow(1), 3, "A"); }, "A", {"GMUTEO1"}, false},
        {"the space bar opens it with the command", "GMUTEO1",
         [this] { TypeIntoGrid(FirstRow(1), 3, " "); }, "GMUTEO1", {"GMUTEO1"}, false},
        {"a left click opens it with the command", "GMUTEO1",
         [this] { ClickCell(FirstRow(1), 3); }, "GMUTEO1", {"GMUTEO1"}, false},
        {"a click on the name opens the name", "GMUTEO1",
         [this] { ClickCell(FirstRow(1), 1); }, "Dial", {"GMUTEO1"}, false},
        {"a command takes 64 typed characters", "",
         [this] { TypeIntoGrid(FirstRow(1), 3, QString(70, 'C')); }, std::string(64, 'C'), {""},
         true},
        {"a name takes 16", "GMUTEO1",
         [this] {
             TypeIntoGrid(FirstRow(1), 1, " ");
             QTest::keyClicks(&view->txtEdit->Editor(), QString(20, 'N'));
         },
         "Dial" + std::string(12, 'N'), {"GMUTEO1"}, false},
        {"Insert on an empty macro: one blank command, the box empty", "",
         [this] { QTest::mouseClick(view->cmdInsert, Qt::LeftButton); }, "", {" "}, true},
        {"left empty, that command goes again and the macro stays changed", "",
         [this] {
             QTest::mouseClick(view->cmdInsert, Qt::LeftButton);
             Press(&view->txtEdit->Editor(), Qt::Key_Return);
         },
         "-", {}, true},
        {"Insert after the first of two", "GMUTEO1\rGMUTEO0",
         [this] {
             Grid().SetRow(FirstRow(1));
             Press(&Grid(), Qt::Key_Insert);
             QTest::keyClicks(&view->txtEdit->Editor(), "DIAL2");
             Press(&view->txtEdit->Editor(), Qt::Key_Return);
         },
         "-", {"GMUTEO1", "DIAL2", "GMUTEO0"}, true},
        {"Delete on a command cell", "GMUTEO1\rGMUTEO0",
         [this] {
             Grid().SetRow(FirstRow(1) + 1);
             Grid().SetCol(3);
             Press(&Grid(), Qt::Key_Delete);
         },
         "-", {"GMUTEO1"}, true},
        {"the up arrow moves the second command up", "GMUTEO1\rGMUTEO0",
         [this] {
             Grid().SetRow(FirstRow(1) + 1);
             view->UpdateButtons();
             QTest::mouseClick(view->cmdUp, Qt::LeftButton);
         },
         "-", {"GMUTEO0", "GMUTEO1"}, true},
        {"Insert on a full macro: the message, and the button usable again", full,
         [this] {
             prompts->ExpectMsgBox("ERROR: there is a limit of 255 commands per macro.", platform::vbOK);
             QTest::mouseClick(view->cmdInsert, Qt::LeftButton);
             prompts->VerifyAndReset();
             EXPECT_TRUE(view->cmdInsert->Enabled());
         },
         "-", Lines(255, "DIAL1"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        SetMacro187(1, c.Contents, "Dial");
        Grid().SetCol(3);
        c.Act();
        QApplication::processEvents();
        EXPECT_EQ(view->Editing() ? view->txtEdit->Text() : std::string("-"), c.Box);
        if (view->Editing()) Press(&view->txtEdit->Editor(), Qt::Key_Escape);
        EXPECT_EQ(view->Entry(1, 7).Commands, c.After);
        EXPECT_EQ(view->Entry(1, 7).Changed, c.Changed);
        EXPECT_EQ(view->Entry(1, 7).MacroLabel, "Dial");
    }
}

TEST_F(IRRemoteEditor, TheCommandMenuChosenThroughThePopupHook) {
    Build(true);
    ClickKey(7);
    const int phoneRow = FirstRow(3);
    ASSERT_GE(phoneRow, 0);
    EXPECT_EQ(Cell(phoneRow, 0), "DQ5746:03");

    // What the menu offers, by the row the right button was pressed on; its release opens no editor.
    struct Grey {
        const char* What;
        int Slot;
        int Offset;  // rows below the slot's first
        std::map<std::string, bool> Expected;
    } greys[] = {
        {"an empty macro", 0, 0,
         {{"Insert Command", true}, {"Move Command Up", false}, {"Move Command Down", false}, {"Copy Command", false},
          {"Copy All Commands", false}, {"Paste", true}, {"Delete Command", false}, {"Delete All Commands", false},
          {"Clear Macro", true}, {"Clear All Macros", true}, {"Execute Macro", false}}},
        {"the first of two", 1, 0, {{"Move Command Up", false}, {"Move Command Down", true}, {"Execute Macro", true}}},
        {"the last of two", 1, 1, {{"Move Command Up", true}, {"Move Command Down", false}, {"Copy Command", true}}},
    };
    for (const Grey& c : greys) {
        SCOPED_TRACE(c.What);
        PopupAnswers menu({});
        ClickCell(FirstRow(c.Slot) + c.Offset, 3, Qt::RightButton);
        EXPECT_EQ(menu.Shown, 1);
        EXPECT_FALSE(view->Editing());
        EXPECT_EQ(view->RowDevice(), c.Slot);
        for (const auto& [caption, enabled] : c.Expected) {
            ASSERT_TRUE(menu.Offered.count(caption)) << caption;
            EXPECT_EQ(menu.Offered[caption], enabled) << caption;
        }
    }

    // Entries chosen on a row of a slot's block, from a macro holding that before; prompts answered.
    struct Pick {
        const char* What;
        int Slot;
        int Offset;
        std::string Before;
        std::vector<std::vector<std::string>> Paths;
        std::string Answer;  // of the value prompt; "-" for none expected
        int Box;             // the message box's answer, 0 for none expected
        Lines After;
    } picks[] = {
        {"move down", 1, 0, "A\rB", {{"Move Command Down"}}, "-", 0, {"B", "A"}},
        {"move up", 1, 1, "A\rB", {{"Move Command Up"}}, "-", 0, {"B", "A"}},
        {"delete one", 1, 1, "A\rB", {{"Delete Command"}}, "-", 0, {"A"}},
        {"delete all, cancelled", 1, 0, "A\rB", {{"Delete All Commands"}}, "-", platform::vbCancel, {"A", "B"}},
        {"delete all", 1, 1, "A\rB", {{"Delete All Commands"}}, "-", platform::vbOK, {}},
        {"clear the macro", 1, 0, "A\rB", {{"Clear Macro"}}, "-", 0, {}},
        {"a catalogue command after the row's", 3, 0, "A\rB", {{"Insert Command", "Telephone", "Off Hook"}}, "-", 0,
         {"A", "PHONE1", "B"}},
        {"dial", 3, 0, "A", {{"Insert Command", "Telephone", "Dial..."}}, "(555) 123-4567", 0, {"A", "DIAL5551234567"}},
        {"dial keeps * # and ,", 3, 0, "", {{"Insert Command", "Telephone", "Dial..."}}, "9,*12#", 0, {"DIAL9,*12#"}},
        {"dial cancelled", 3, 0, "A", {{"Insert Command", "Telephone", "Dial..."}}, "", 0, {"A"}},
        {"broadcast", 1, 0, "A", {{"Insert Command", "Broadcast..."}}, "GMUTEO1", 0, {"A", "BROADA:GMUTEO1"}},
        {"the matrix menu dismissed", 1, 0, "A", {{"Insert Command", "Matrix..."}, {}}, "-", 0, {"A"}},
        {"a preset", 1, 0, "A", {{"Insert Command", "Presets..."}, {"Preset", "User", "20"}}, "-", 0,
         {"A", "PRESETX20"}},
        {"dismissed", 1, 0, "A", {{}}, "-", 0, {"A"}},
    };
    for (const Pick& c : picks) {
        SCOPED_TRACE(c.What);
        SetMacro187(c.Slot, c.Before, "Dial");
        int prompted = 0;
        platform::ScopedModalHook hook([&](platform::Form& form) {
            ++prompted;
            auto* box = dynamic_cast<FEnterMacroValue*>(&form);
            ASSERT_TRUE(box);
            box->EditMacroValue->SetText(c.Answer);
            (c.Answer.empty() ? box->CancelButton : box->OKButton)->Click();
        });
        if (c.Box) prompts->ExpectMsgBox("Delete ALL commands in macro #187, Dial?", c.Box);
        PopupAnswers menu(c.Paths);
        ClickCell(FirstRow(c.Slot) + c.Offset, 3, Qt::RightButton);
        prompts->VerifyAndReset();
        EXPECT_EQ(prompted, c.Answer == "-" ? 0 : 1);
        EXPECT_FALSE(view->Editing());
        EXPECT_EQ(view->Entry(c.Slot, 7).Commands, c.After);
    }

    // Copy All Commands of A, B onto X, Y after X: X, A, B, Y.
    SetMacro187(0, "A\rB");
    SetMacro187(2, "X\rY");
    {
        PopupAnswers menu({{"Copy All Commands"}});
        ClickCell(FirstRow(0), 3, Qt::RightButton);
    }
    EXPECT_EQ(platform::Clipboard::GetText(), "A\r\nB");
    {
        PopupAnswers menu({{"Paste"}});
        ClickCell(FirstRow(2), 3, Qt::RightButton);
    }
    EXPECT_EQ(view->Entry(2, 7).Commands, (Lines{"X", "A", "B", "Y"}));

    // A PRESETQ command: the warning first, then the command, whatever the answer.
    auto app = ApplicationDocument();
    ASSERT_TRUE(app);
    app->SetShowPresetQNag(true);
    SetMacro187(1, "A");
    {
        Lines order;
        platform::ScopedModalHook hook([&](platform::Form& form) {
            auto* nag = dynamic_cast<FNagDialog*>(&form);
            ASSERT_TRUE(nag);
            order.push_back(view->Entry(1, 7).Commands.size() == 1 ? "warned before" : "warned after");
            nag->OKButton->Click();
        });
        PopupAnswers menu({{"Insert Command", "Presets..."}, {"PresetQ", "User", "17"}});
        ClickCell(FirstRow(1), 3, Qt::RightButton);
        EXPECT_EQ(order, Lines{"warned before"});
        EXPECT_EQ(view->Entry(1, 7).Commands, (Lines{"A", "PRESETQ17"}));
    }

    // The right button in the edit box ends the edit, then opens the menu.
    TypeIntoGrid(FirstRow(1), 3, "GMUTEO0");
    ASSERT_TRUE(view->Editing());
    {
        PopupAnswers menu(std::vector<std::vector<std::string>>{{}});
        QTest::mousePress(&view->txtEdit->Editor(), Qt::RightButton, {}, QPoint(4, 4));
        QTest::mouseRelease(&view->txtEdit->Editor(), Qt::RightButton, {}, QPoint(4, 4));
        QApplication::processEvents();
        EXPECT_EQ(menu.Shown, 1);
    }
    EXPECT_FALSE(view->Editing());
    EXPECT_EQ(view->Entry(1, 7).Commands, (Lines{"GMUTEO0", "PRESETQ17"}));
}

TEST_F(IRRemoteEditor, ExecuteMacroStoresFirstAndClearAllMacrosAsks) {
    Build();
    ClickKey(7);
    // An edit not stored: running saves it, then the device is told to run the macro.
    TypeIntoGrid(FirstRow(1), 3, "DIAL7");
    Press(&view->txtEdit->Editor(), Qt::Key_Return);
    ASSERT_TRUE(view->Entry(1, 7).Changed);
    {
        PopupAnswers menu({{"Execute Macro"}});
        ClickCell(FirstRow(1), 3, Qt::RightButton);
    }
    Run();
    EXPECT_FALSE(view->Entry(1, 7).Changed);
    EXPECT_FALSE(view->cmdSave->Enabled());
    const Lines lines = Written();
    const auto run = std::find(lines.begin(), lines.end(), "F01MACROX187");
    ASSERT_NE(run, lines.end()) << ::testing::PrintToString(lines);
    const auto stored = std::find_if(lines.begin(), run, [](const std::string& l) {
        return l.rfind("F01", 0) == 0 && l.find("187") != std::string::npos && l.find("DIAL7") != std::string::npos;
    });
    EXPECT_NE(stored, run) << "stored before it runs: " << ::testing::PrintToString(lines);

    // Clear All Macros asks; Cancel keeps, OK empties the remote's macros of the row's device only.
    for (int answer : {platform::vbCancel, platform::vbOK}) {
        PopupAnswers menu({{"Clear All Macros"}});
        prompts->ExpectMsgBox("Clear all macros?", answer);
        ClickCell(FirstRow(1), 3, Qt::RightButton);
        prompts->VerifyAndReset();
        Run();
        EXPECT_EQ(Text(docs[1], "Macro187Contents").empty(), answer == platform::vbOK);
    }
    EXPECT_TRUE(view->Entry(1, 7).Commands.empty());
    EXPECT_EQ(Text(docs[1], "Macro187Label"), "");
}

TEST_F(IRRemoteEditor, TooltipsHiddenKeysAndANarrowWindow) {
    Build();
    ClickKey(7);
    const int row = FirstRow(1);
    // A command cell's tip is its text as shown.
    ASSERT_FALSE(Cell(row, 3).empty());
    struct Tip {
        int Row, Col;
        std::string Text;
    } tips[] = {
        {row, 0, "Device is DQ5790:01"}, {row + 1, 0, "Device is DQ5790:01"}, {row + 1, 1, "Macro is \"Dial\""},
        {row + 1, 2, "Macro Item is 2"},  {row + 1, 3, Cell(row + 1, 3)},
    };
    for (const Tip& t : tips) {
        QTest::mouseMove(Grid().viewport(), CellCentre(t.Row, t.Col));
        QApplication::processEvents();
        EXPECT_EQ(Grid().ToolTipText(), t.Text) << t.Row << "," << t.Col;
    }
    // Under the last row: no tooltip.
    QTest::mouseMove(Grid().viewport(), QPoint(10, Grid().viewport()->height() - 3));
    QApplication::processEvents();
    EXPECT_EQ(Grid().ToolTipText(), "");

    // The hidden hot spots lie at the picture's corner: a click there selects nothing.
    QTest::mouseClick(view->pbRemote, Qt::LeftButton, {}, QPoint(15, 15));
    QApplication::processEvents();
    EXPECT_EQ(view->SelectedKey(), 7);
    EXPECT_EQ(view->lbMacroNumber->Caption(), "187");

    // 4000 twips wide: the grids have no room left.
    view->Move(0, 0, 4000, 8595);
    QApplication::processEvents();
    EXPECT_EQ(view->MacroGrid->Width(), 0);
    EXPECT_EQ(view->MacroGridHeader->Width(), 0);
    EXPECT_EQ(view->MacroGrid->ColWidth(3), 0);
}

// The picture is the key table half as large again; an editor lower than it scrolls it in its window, by
// the bar and by the wheel over the keys, and shows every key that way; a taller one shows it whole, no bar.
TEST_F(IRRemoteEditor, ThePictureScrollsInAnEditorLowerThanIt) {
    Build();
    // "#" (105, 251, 30, 19) and user key 34 (155, 512, 24, 18) of the table, every edge times 1.5 rounded up.
    EXPECT_EQ(view->FXShape1[21]->geometry(), QRect(158, 377, 45, 28));
    EXPECT_EQ(view->FXShape1[57]->geometry(), QRect(233, 768, 36, 27));
    const auto shownPart = [&] {
        const QRect window(QPoint(0, 0), view->pbRemoteWindow->size());
        return window.translated(-view->pbRemote->pos());
    };
    struct Case {
        double Height;  // twips
        bool Scrolls;
    } cases[] = {{8595, true}, {5000, true}, {13000, false}, {20000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Height);
        if (view->sbRemote->Max() > 0) view->sbRemote->SetValue(0);
        view->Move(0, 0, view->Width(), c.Height);
        QApplication::processEvents();
        EXPECT_EQ(view->sbRemote->isVisible(), c.Scrolls);
        EXPECT_LE(view->pbRemoteWindow->y() + view->pbRemoteWindow->height(), view->height());
        if (!c.Scrolls) {
            EXPECT_EQ(view->pbRemote->y(), 0);
            EXPECT_TRUE(shownPart().contains(view->FXShape1[57]->geometry()));
            continue;
        }
        // The last user key is out of sight until the picture is scrolled to its end.
        EXPECT_EQ(view->sbRemote->Value(), 0);
        EXPECT_FALSE(shownPart().contains(view->FXShape1[57]->geometry()));
        // The wheel over the picture scrolls it down (a real one over a key comes up to the picture's window
        // as the key and the picture pass it on; one sent by code stops where it is sent).
        QWheelEvent wheel(QPointF(5, 5), view->pbRemoteWindow->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->pbRemoteWindow, &wheel);
        QApplication::processEvents();
        EXPECT_GT(view->sbRemote->Value(), 0);
        EXPECT_EQ(view->pbRemote->y(), -view->sbRemote->Value());
        view->sbRemote->SetValue(view->sbRemote->Max());
        QApplication::processEvents();
        EXPECT_TRUE(shownPart().contains(view->FXShape1[57]->geometry()));
        EXPECT_EQ(shownPart().bottom(), view->pbRemote->height() - 1) << "no blank below the picture";
    }
}

TEST_F(IRRemoteEditor, RestoreDefaultsForEachChoice) {
    Build();
    ClickKey(7);
    Grid().SetRow(FirstRow(1));
    struct Case {
        const char* What;
        int Option;  // the dialog's choice; -1 cancels
        Lines Sent;
    } cases[] = {
        {"macro 187 on the row's device", 0, {"F01IRREST7"}},
        {"macro 187 on every device", 1, {"F00IRREST7", "F01IRREST7", "F02IRREST7"}},
        {"every remote macro of the row's device", 2, {"F01IRREST*"}},
        {"cancelled", -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Written();
        platform::ScopedModalHook hook([&](platform::Form& f) {
            auto& dialog = dynamic_cast<FRestoreMacroDefaults&>(f);
            if (c.Option < 0) {
                QTest::mouseClick(dialog.CancelButton, Qt::LeftButton);
                return;
            }
            QWidget* option = dialog.obMacroDevice[static_cast<std::size_t>(c.Option)];
            QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
            QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
        });
        QTest::mouseClick(view->bnDefault, Qt::LeftButton);
        QApplication::processEvents();
        Run();
        Lines sent;
        for (const std::string& line : Written())
            if (line.find("IRREST") != std::string::npos) sent.push_back(line);
        EXPECT_EQ(sent, c.Sent);
        Run(2000);
    }
}


TEST_F(IRRemoteEditor, StoredEditsReachTheDeviceAndItsListingReloadsTheUnchangedEntries) {
    Build();
    ClickKey(7);
    const int row = FirstRow(1);
    // F01's macro 187 renamed and its first command changed; F02's edited and left unstored.
    TypeIntoGrid(row, 1, " ");
    view->txtEdit->SetText("");
    QTest::keyClicks(&view->txtEdit->Editor(), "Lobby");
    Press(&view->txtEdit->Editor(), Qt::Key_Return);
    TypeIntoGrid(row, 3, "DIAL5");
    Press(&view->txtEdit->Editor(), Qt::Key_Return);
    QTest::mouseClick(view->cmdSave, Qt::LeftButton);
    Run(1000);
    const Lines lines = Written();
    auto first = [&lines](const std::string& part) {
        return std::find_if(lines.begin(), lines.end(),
                            [&part](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    ASSERT_NE(first("Lobby"), lines.end()) << ::testing::PrintToString(lines);
    ASSERT_NE(first("DIAL5"), lines.end()) << ::testing::PrintToString(lines);
    EXPECT_LT(first("Lobby"), first("DIAL5")) << "the label before the contents";
    for (const std::string& l : lines) EXPECT_EQ(l.rfind("F01", 0), 0u) << "only the changed entry: " << l;
    devsim::Dq57xxDevice& device = *sim.Find("F01");
    EXPECT_EQ(device.Macro(187), (Lines{"DIAL5", "GMUTEO0"}));
    EXPECT_EQ(device.Get("LABELM187,"), "Lobby");

    // Changed on the devices and listed again: the entries without edits follow, the edited one stays.
    view->AddCommand(2, 7, 0, "GMUTEO1");
    sim.Find("F00")->SetMacro(187, {"DIAL3"});
    device.SetMacro(187, {"GMUTEO0"});
    sim.Find("F02")->SetMacro(187, {"DIAL4"});
    for (const DocumentRef& doc : docs) dynamic_cast<IDQ57xx&>(*doc).ListMacro(187);
    Run(2000);
    EXPECT_EQ(view->Entry(0, 7).Commands, Lines{"DIAL3"});
    EXPECT_EQ(view->Entry(1, 7).Commands, Lines{"GMUTEO0"});
    EXPECT_EQ(view->Entry(1, 7).MacroLabel, "Lobby");
    EXPECT_EQ(view->Entry(2, 7).Commands, Lines{"GMUTEO1"});
    EXPECT_TRUE(view->Entry(2, 7).Changed);
}

} // namespace
} // namespace mwtest
