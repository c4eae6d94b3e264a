// The IR-remote macro editor with real key and mouse events, on real device documents online against the
// simulator: an edit stored in the window reaches the device document (and the simulated device), and a
// reload from the chain keeps the entries the user is still editing.
#include <gmock/gmock.h>
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTest>

#include "AccessoryFixture.h"
#include "support/ScriptedPrompter.h"
#include "models/views/FDQ57xxQuiblet.h"
#include "models/views/FRestoreMacroDefaults.h"
#include "platform/shapes/ShapeControl.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"

namespace mwtest {
namespace {

using Lines = std::vector<std::string>;
using ::testing::Contains;
using ::testing::ElementsAre;

void SaveEditorShot(QWidget& widget, const std::string& name) {
    const QString folder = QStringLiteral(MW_BUILD_DIR "/screenshots");
    QDir().mkpath(folder);
    const QPixmap picture = widget.grab();
    EXPECT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(folder + "/" + QString::fromStdString(name)));
}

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
    // DQ5790 documents at F00, F01 and F02, online; macro 187 of F01 holds two commands and a name.
    void Build() {
        for (const char* address : {"F00", "F01", "F02"}) docs.push_back(Make("CDQ5790", address));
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
    // The line leaves the key's right edge and ends at the picture's right edge, level with the label.
    EXPECT_DOUBLE_EQ(view->SelectionLine[0]->X1(), 135 * 15.0);
    EXPECT_DOUBLE_EQ(view->SelectionLine[2]->X2(), 200 * 15.0);
    EXPECT_DOUBLE_EQ(view->SelectionLine[2]->Y2(), 680);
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
    // Editing, as the user sees it.
    row = FirstRow(2);
    Grid().SetRow(row + 1);
    Grid().SetCol(3);
    view->UpdateButtons();
    SaveEditorShot(*view, "FDQ57xxQuiblet-Editing.png");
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
    view->AddCommand(0, 3, 0, "GMUTEO1");
    prompts->ExpectMsgBox("Save macros?", platform::vbYes);
    platform::Unload(*view);
    view = nullptr;
    prompts->VerifyAndReset();
    EXPECT_EQ(Text(docs[0], "Macro183Contents"), "GMUTEO1");
    EXPECT_EQ(Text(docs[1], "Macro187Contents"), "GMUTEO1\rGMUTEO0\r");
}

} // namespace
} // namespace mwtest
