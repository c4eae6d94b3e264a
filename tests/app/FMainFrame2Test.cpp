// The main window: placement, dock, status bar, notifications, closing and the selection queries.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include "app/FExitWarning.h"
#include "platform/instruments/iLedBarX.h"
#include "platform/instruments/iLedRectangleX.h"
#include "platform/system/Settings.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/Twips.h"
#include "MainWindowFixture.h"

namespace mwtest {
namespace {

std::string Setting(const std::string& key) { return platform::GetSetting("MixWeaver", "MainFrame", key, "<none>"); }
// Settings are read while the window starts, so a value stored here takes effect only if Start()
// comes later.
void Store(const std::string& key, const std::string& value) { platform::SaveSetting("MixWeaver", "MainFrame", key, value); }

class MainFramePlacementTest : public MainWindowFixture {
protected:
    // Keeps the fixture from creating the window during set-up, so that a test can fix the screen
    // area and store settings before it calls Start() itself.
    bool CreateOnSetUp() override { return false; }
};

// The first start on a screen of 1600 by 1000 pixels: the placement of the defaults, the dock widened just
// enough for the tree's names and the window by as much, so that the view area keeps its width.
TEST_F(MainFramePlacementTest, FirstStartOpensAtTheDefaultPlacement) {
    // Must stand before Start(), because the placement is worked out against the available area.
    // 1600 by 1000 pixels are 24000 by 15000 twips, so the default window fits without being cut.
    platform::ScopedAvailableArea screen(QRect(0, 0, 1600, 1000));
    Start();
    EXPECT_DOUBLE_EQ(frame->Left(), 540);
    EXPECT_DOUBLE_EQ(frame->Top(), 1000);
    EXPECT_DOUBLE_EQ(frame->Height(), 6800);
    EXPECT_EQ(frame->WindowState(), 0);
    // The fitted width depends on how wide the font draws the names, so the test takes it as it
    // comes and derives the rest. A dock of 2800 would mean a window of 11000 + 300 = 11300, and a
    // view area that still has 11000 - 2500 - 120 = 8380.
    const double dock = frame->NavigationDock->Width();
    EXPECT_GT(dock, 2500) << "the default dock cut the page names";
    EXPECT_DOUBLE_EQ(frame->Width(), 11000 + dock - 2500);
    EXPECT_EQ(frame->Caption(), "MixWeaver");
    // The view area takes what the dock and the gap leave.
    EXPECT_DOUBLE_EQ(frame->pbScrollFrame->Width(), 11000 - 2500 - 120);

    // Projects, chains, devices and their pages at the depths the tree shows them: every name whole.
    BuildTree();
    // Lets Qt lay out the new nodes before the column and the scroll bar are measured.
    QApplication::processEvents();
    // QTreeView declares sizeHintForColumn() protected while QAbstractItemView has it public, so
    // the call goes through a reference to the base. It is virtual, so the tree's own measurement
    // still answers.
    const auto& view = static_cast<const QAbstractItemView&>(*frame->TreeView);
    EXPECT_LE(view.sizeHintForColumn(0), frame->TreeView->viewport()->width());
    EXPECT_FALSE(frame->TreeView->horizontalScrollBar()->isVisible());
    // The dock was fitted at the start, before the tree had these nodes, so filling the tree must
    // not move it.
    EXPECT_DOUBLE_EQ(frame->NavigationDock->Width(), dock);
    const QString folder = QStringLiteral(MW_BUILD_DIR "/screenshots");
    // QPixmap::save() does not create missing folders, so the folder has to exist before the
    // picture is written.
    QDir().mkpath(folder);
    EXPECT_TRUE(frame->grab().save(folder + "/mainwindow-first-start.png"));

}

// Without a stored dock, a stored width stays and the dock is fitted all the same.
TEST_F(MainFramePlacementTest, AStoredWidthStaysAndTheDockIsFitted) {
    Store("Width", "12000");
    Start();
    // Here the view area pays for the wider dock, not the window: with a dock of 2800 it gets
    // 12000 - 2800 - 120 = 9080.
    EXPECT_DOUBLE_EQ(frame->Width(), 12000);
    EXPECT_GT(frame->NavigationDock->Width(), 2500);
    EXPECT_DOUBLE_EQ(frame->pbScrollFrame->Width(), 12000 - frame->NavigationDock->Width() - 120);
}

// On a screen smaller than the first window, it opens inside the screen's available area.
TEST_F(MainFramePlacementTest, FirstStartOnASmallScreenStaysInsideIt) {
    // The area is 9600 by 6000 twips, less than the default 11000 by 6800, so both dimensions must
    // shrink. Its corner is off zero, which also shows that the position is taken relative to the
    // area and not to the origin.
    const QRect area(20, 10, 640, 400);
    platform::ScopedAvailableArea screen(area);
    Start();
    // The window's twips are turned back into pixels, since the area is given in pixels.
    const QRect window = platform::TwipsRect(frame->Left(), frame->Top(), frame->Width(), frame->Height());
    EXPECT_TRUE(area.contains(window)) << window.x() << "," << window.y() << " " << window.width() << "x"
                                       << window.height();
    // Together with the containment above, equal sizes leave one position: the window covers the
    // area exactly.
    EXPECT_EQ(window.width(), 640);
    EXPECT_EQ(window.height(), 400);
}

// A third of 9000 is 3000, so the stored 5000 is cut. This limit applies at the start; a dock
// resized later may take up to half of the window, as DockWidthStaysWithinItsLimits shows.
TEST_F(MainFramePlacementTest, DockIsAThirdOfTheWindowAtMost) {
    Store("DockWidth", "5000");
    Store("Width", "9000");
    Start();
    EXPECT_DOUBLE_EQ(frame->NavigationDock->Width(), 3000);
}

// Covers two kinds of unusable value: text that is no number, and a number that cannot be a width.
TEST_F(MainFramePlacementTest, ANumberThatIsNoneFallsBackToTheDefault) {
    Store("Left", "left");
    Store("Width", "-40");
    Start();
    EXPECT_DOUBLE_EQ(frame->Left(), 540);
    // Exactly 11000, without the extra for the fitted dock that a first start adds: a Width that
    // is stored but unusable gives the default and does not count as missing.
    EXPECT_DOUBLE_EQ(frame->Width(), 11000);
}

// Top, Width and Height are not whole pixels (700 / 15 is 46.67), so reading them back unchanged
// also shows that the normal placement is kept in twips and not rounded through pixels on its way.
TEST_F(MainFramePlacementTest, ClosingMaximizedKeepsTheNormalPlacement) {
    Store("Left", "600");
    Store("Top", "700");
    Store("Width", "10000");
    Store("Height", "7000");
    Start();
    // State 2 is maximized. The events are processed before closing so that the window has really
    // changed its state and size by the time it writes its placement.
    frame->SetWindowState(2);
    QApplication::processEvents();
    ASSERT_TRUE(Close());
    EXPECT_EQ(Setting("WindowState"), "2");
    EXPECT_EQ(Setting("Left"), "600");
    EXPECT_EQ(Setting("Top"), "700");
    EXPECT_EQ(Setting("Width"), "10000");
    EXPECT_EQ(Setting("Height"), "7000");
    EXPECT_FALSE(app->Created());

    // The next start restores that placement, then maximizes.
    factory->Clean();
    // The old application goes after its documents are cleaned up and before a new factory is
    // made. The stored settings belong to neither object, so they carry over into the second
    // start.
    app.reset();
    MakeFactory();
    Start();
    EXPECT_EQ(frame->WindowState(), 2);
}

TEST_F(MainFramePlacementTest, ClosingMinimizedWritesOnlyTheDock) {
    Start();
    const double dock = frame->NavigationDock->Width();
    frame->SetWindowState(1);
    QApplication::processEvents();
    ASSERT_TRUE(Close());
    EXPECT_EQ(Setting("WindowState"), "<none>");
    EXPECT_EQ(Setting("Left"), "<none>");
    EXPECT_EQ(Setting("DockWidth"), std::to_string(static_cast<int>(dock)));
}

TEST_F(MainFramePlacementTest, NormalCloseWritesThePlacement) {
    Start();
    // All four numbers are multiples of 15 (60, 80, 800 and 500 pixels), so they survive the
    // conversion to pixels and can be compared exactly.
    frame->Move(900, 1200, 12000, 7500);
    QApplication::processEvents();
    ASSERT_TRUE(Close());
    EXPECT_EQ(Setting("Left"), "900");
    EXPECT_EQ(Setting("Top"), "1200");
    EXPECT_EQ(Setting("Width"), "12000");
    EXPECT_EQ(Setting("Height"), "7500");
    EXPECT_EQ(Setting("WindowState"), "0");
}

using MainFrameTest = MainWindowFixture;

// The lower limit is fixed at 1500 and the upper one follows the window: half its width. The view
// area gets what is left after the dock and the gap of 120, so it has to move with the clamped
// width and not with the requested one.
TEST_F(MainFrameTest, DockWidthStaysWithinItsLimits) {
    frame->NavigationDock->SetWidth(900);
    EXPECT_DOUBLE_EQ(frame->NavigationDock->Width(), 1500);
    frame->NavigationDock->SetWidth(9000);
    EXPECT_DOUBLE_EQ(frame->NavigationDock->Width(), frame->Width() / 2);
    EXPECT_DOUBLE_EQ(frame->pbScrollFrame->Width(), frame->Width() - frame->Width() / 2 - 120);
    // The tree leaves the dock's right strip and its top and bottom free.
    frame->NavigationDock->SetWidth(3000);
    // The free strip of 75 twips is 5 pixels wide; it is where the mouse reaches the dock itself
    // and can drag its edge. Above and below the tree 30 twips stay free, which makes the 60 taken
    // off its height.
    EXPECT_DOUBLE_EQ(frame->TreeView->Width(), 3000 - 75);
    EXPECT_DOUBLE_EQ(frame->TreeView->Top(), 30);
    EXPECT_DOUBLE_EQ(frame->TreeView->Height(), frame->NavigationDock->Height() - 60);
}

TEST_F(MainFrameTest, ALowWindowHidesTheDockAndKeepsTheViewAreaWidth) {
    frame->NavigationDock->SetWidth(3000);
    // The dock's height follows the window's one to one, so taking off all of it but 30 leaves a
    // dock about 30 high. With a window of 6800 and a dock of 5600, the new height would be 1230.
    // The assertion below makes sure that the dock is under 60 before its visibility is judged.
    frame->SetHeight(frame->Height() - frame->NavigationDock->Height() + 30);
    QApplication::processEvents();
    ASSERT_LT(frame->NavigationDock->Height(), 60);
    EXPECT_FALSE(frame->NavigationDock->Visible());
    // The hidden dock still counts with its 3000, so the view area does not jump sideways when the
    // dock goes or returns.
    EXPECT_DOUBLE_EQ(frame->pbScrollFrame->Width(), frame->Width() - 3000 - 120);
    frame->SetHeight(6800);
    QApplication::processEvents();
    EXPECT_TRUE(frame->NavigationDock->Visible());
}

TEST_F(MainFrameTest, DraggingTheDockEdgeResizesIt) {
    frame->NavigationDock->SetWidth(3000);
    QWidget* dock = frame->NavigationDock;
    // 2970 twips are pixel 198, inside the free strip that runs from 2925 to 3000 twips, pixels
    // 195 to 200. A press further left would land on the tree's part of the dock.
    const int edge = platform::TwipsToPixels(3000 - 30);
    QTest::mousePress(dock, Qt::LeftButton, {}, QPoint(edge, 100));
    // Built by hand because QTest::mouseMove() takes no button, and a drag needs the left one
    // reported as held. The first button argument is NoButton, since no button changes during a
    // move.
    QMouseEvent move(QEvent::MouseMove, QPointF(edge + 40, 100), dock->mapToGlobal(QPointF(edge + 40, 100)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dock, &move);
    QTest::mouseRelease(dock, Qt::LeftButton, {}, QPoint(edge + 40, 100));
    // The pointer went 40 pixels to the right, which is 600 twips, so the dock grows from 3000 to
    // 3600.
    EXPECT_DOUBLE_EQ(frame->NavigationDock->Width(), 3000 + 40 * 15);
    // A press away from the edge drags nothing.
    QTest::mousePress(dock, Qt::LeftButton, {}, QPoint(10, 100));
    // The same kind of move over 50 pixels, which would add 750 twips if the press at pixel 10 had
    // started a drag. The width staying at 3600 also shows that the release ended the first one.
    QMouseEvent away(QEvent::MouseMove, QPointF(60, 100), dock->mapToGlobal(QPointF(60, 100)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dock, &away);
    QTest::mouseRelease(dock, Qt::LeftButton, {}, QPoint(60, 100));
    EXPECT_DOUBLE_EQ(frame->NavigationDock->Width(), 3000 + 40 * 15);
}

// The status bar at a width of its own: the test screen is narrower than the widths of interest, so the bar
// is taken off the window's edge, which leaves its layout to its own resize as before.
void SetStatusBarWidth(FMainFrame2& frame, double width) {
    frame.pbStatusBar->SetAlign(platform::vbAlignNone);
    frame.pbStatusBar->SetWidth(width);
    QApplication::processEvents();
}

// Panels overlap by 15 twips, so that neighbours share a border line: each left edge is the
// previous left plus its width minus 15, as in -15 + 3000 - 15 = 2970. The two text panels halve
// what remains after a margin of 30: (12000 - 6690 - 30) / 2 = 2640. The last one ends at the
// margin: 12000 - (9315 + 30) = 2655.
TEST_F(MainFrameTest, StatusBarLayoutAt12000) {
    SetStatusBarWidth(*frame, 12000);
    ASSERT_DOUBLE_EQ(frame->pbStatusBar->Width(), 12000);
    EXPECT_DOUBLE_EQ(frame->pbStatusComm->Left(), -15);
    EXPECT_DOUBLE_EQ(frame->pbStatusComm->Width(), 3000);
    EXPECT_DOUBLE_EQ(frame->pbDSPLoad->Left(), 2970);
    EXPECT_DOUBLE_EQ(frame->pbDSPLoad->Width(), 3735);
    EXPECT_DOUBLE_EQ(frame->pbStatusText->Left(), 6690);
    EXPECT_DOUBLE_EQ(frame->pbStatusText->Width(), 2640);
    EXPECT_DOUBLE_EQ(frame->pbStatusText2->Left(), 9315);
    EXPECT_DOUBLE_EQ(frame->pbStatusText2->Width(), 2655);
    // The text boxes sit inside their panels and are 120 narrower, so they have to be resized
    // along with them.
    EXPECT_DOUBLE_EQ(frame->tbStatusText->Width(), 2640 - 120);
    EXPECT_DOUBLE_EQ(frame->tbStatusText2->Width(), 2655 - 120);
    for (auto* panel : {frame->pbStatusComm, frame->pbDSPLoad, frame->pbStatusText, frame->pbStatusText2})
        EXPECT_TRUE(panel->Visible());
}

TEST_F(MainFrameTest, NarrowStatusBarSharesByThirdsAndReadsBack) {
    SetStatusBarWidth(*frame, 6000);
    ASSERT_DOUBLE_EQ(frame->pbStatusBar->Width(), 6000);
    // A third of 6000 is 2000, below the 3000 and 3735 that the first two panels take on a wide
    // bar, so the third applies to both. The text panels then share 6000 - 3955 - 30 = 2015.
    EXPECT_DOUBLE_EQ(frame->pbStatusComm->Width(), 2000);
    EXPECT_DOUBLE_EQ(frame->pbDSPLoad->Left(), 1970);
    EXPECT_DOUBLE_EQ(frame->pbDSPLoad->Width(), 2000);
    EXPECT_DOUBLE_EQ(frame->pbStatusText->Left(), 3955);
    // Half of 2015 does not fit whole pixels; the next panel starts where the snapped one ends.
    const double text = frame->pbStatusText->Width();
    // The tolerance is one pixel. If 1007.5 snaps to 1005, the last panel starts at 3955 + 1005 -
    // 15 = 4945 and has 1025 left, itself subject to snapping. For this reason the checks below
    // start from the width read back and not from the computed half.
    EXPECT_NEAR(text, 2015.0 / 2, 15);
    EXPECT_DOUBLE_EQ(frame->pbStatusText2->Left(), 3955 + text - 15);
    EXPECT_NEAR(frame->pbStatusText2->Width(), 6000 - (frame->pbStatusText2->Left() + 30), 15);
    EXPECT_DOUBLE_EQ(frame->tbStatusText->Width(), text - 120);
}

// A hidden panel adds neither its width nor the overlap of 15 to the next left edge, so all of
// them end up at the first panel's -15.
TEST_F(MainFrameTest, StatusBarWithoutRoomHidesEveryPanel) {
    SetStatusBarWidth(*frame, 0);
    for (auto* panel : {frame->pbStatusComm, frame->pbDSPLoad, frame->pbStatusText, frame->pbStatusText2})
        EXPECT_FALSE(panel->Visible());
    // Each hidden panel hands its left edge on.
    EXPECT_DOUBLE_EQ(frame->pbDSPLoad->Left(), -15);
    EXPECT_DOUBLE_EQ(frame->pbStatusText->Left(), -15);
    EXPECT_DOUBLE_EQ(frame->pbStatusText2->Left(), -15);
    // Room again shows them all.
    SetStatusBarWidth(*frame, 9000);
    for (auto* panel : {frame->pbStatusComm, frame->pbDSPLoad, frame->pbStatusText, frame->pbStatusText2})
        EXPECT_TRUE(panel->Visible());
}

// Narrow bars, saved for a look: no panel's fields run into the next panel, and "DSP Load:" is read whole
// for as long as its panel has room for it.
TEST_F(MainFrameTest, NarrowStatusBarsKeepTheirPanelsApart) {
    // Fills the fields first, so that the widths are measured with content in them.
    app->SetControlValue("StatusText", "Ready");
    app->SetControlValue("SendQueueCount", vb::Integer(30));
    app->SetControlValue("DSPLoad", vb::Integer(80));
    app->SetControlValue("DSPLoadDevice", "Alpha");
    app->SetControlValue("WaitingForAck", true);
    frame->Show();
    const QString folder = QStringLiteral(MW_BUILD_DIR "/screenshots");
    QDir().mkpath(folder);
    // The widths run from bars where a third rules the first two panels (3000 gives 1000 each) up
    // to 12000, where they have their full widths.
    for (double width : {3000.0, 4500.0, 6000.0, 7500.0, 9000.0, 12000.0}) {
        SCOPED_TRACE(width);
        SetStatusBarWidth(*frame, width);
        const QPixmap picture = frame->pbStatusBar->grab();
        EXPECT_TRUE(picture.save(folder + QStringLiteral("/statusbar-%1.png").arg(width)));
        int shown = 0;
        for (platform::PictureBox* panel : {frame->pbStatusComm, frame->pbDSPLoad}) {
            // Only direct children are taken: the Left of a deeper widget is relative to another
            // parent and could not be compared with the panel's width. The cast then drops widgets
            // that are not controls of the platform layer.
            for (QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                auto* field = dynamic_cast<platform::Control*>(child);
                if (!field || !field->Visible()) continue;
                ++shown;
                // A label may be wider than its text. What counts is the part drawn, so the
                // smaller of the two is used: a label of 1500 whose text needs 60 pixels counts as
                // 900.
                double drawn = field->Width();
                if (auto* label = dynamic_cast<platform::Label*>(field))
                    drawn = std::min(drawn, platform::PixelsToTwips(label->sizeHint().width()));
                EXPECT_LE(field->Left() + drawn, panel->Width() - 30) << field->Name() << " is cut";
            }
        }
        EXPECT_EQ(frame->Label1->Visible(), width >= 6000) << "\"DSP Load:\" whole or not at all";
        if (width >= 12000) {
            EXPECT_EQ(shown, 7) << "a bar of design width shows every field";
        }
    }
    // The panel is now about 1000 wide, less than the field's design width of 1125, so the field
    // has to give way. Going back to 12000 afterwards shows that the design width is remembered
    // and not replaced by the narrowed one.
    SetStatusBarWidth(*frame, 3000);
    EXPECT_TRUE(frame->tbDSPLoadDevice->Visible()) << "the device's name narrows with its panel";
    EXPECT_LT(frame->tbDSPLoadDevice->Width(), 1125);
    SetStatusBarWidth(*frame, 12000);
    EXPECT_DOUBLE_EQ(frame->tbDSPLoadDevice->Width(), 1125) << "and widens again to its design width";
}

// No events are processed between setting the values and reading the fields, so the window has to
// follow each change at once. The load appears twice, as a position and as text.
TEST_F(MainFrameTest, StatusFieldsFollowTheApplication) {
    app->SetControlValue("StatusText", "Reading the device");
    app->SetControlValue("ModalStatusText", "Uploading");
    app->SetControlValue("SendQueueCount", vb::Integer(12));
    app->SetControlValue("WaitingForAck", true);
    app->SetControlValue("WaitingForAckText", "Waiting");
    app->SetControlValue("DSPLoad", vb::Integer(42));
    app->SetControlValue("DSPLoadDevice", "F03");
    EXPECT_EQ(frame->tbStatusText->Text(), "Reading the device");
    EXPECT_EQ(frame->tbStatusText2->Text(), "Uploading");
    EXPECT_DOUBLE_EQ(frame->lbStatusSendQueue->Position(), 12);
    EXPECT_TRUE(frame->ledWaitForAck->Active());
    EXPECT_EQ(frame->ledWaitForAck->CenterLabelText(), "Waiting");
    EXPECT_DOUBLE_EQ(frame->ledDSPLoad->Position(), 42);
    EXPECT_EQ(frame->tbDSPLoad->Text(), "42");
    EXPECT_EQ(frame->tbDSPLoadDevice->Text(), "F03");
    EXPECT_TRUE(frame->pbDSPLoad->Visible());
    app->SetControlValue("DSPLoadVisible", false);
    EXPECT_FALSE(frame->pbDSPLoad->Visible());
    app->SetControlValue("WaitingForAck", false);
    EXPECT_FALSE(frame->ledWaitForAck->Active());
}

TEST_F(MainFrameTest, NotificationsOfTheWindow) {
    BuildTree();
    // Update() is called directly with a sender, a name and a value, just as a notification would
    // arrive. The caption is built from the sender's name and the view's title, and falls back to
    // the plain program name when the view loses the focus.
    frame->Update(zeta, "ViewGotFocus", vb::Variant("System"));
    EXPECT_EQ(frame->Caption(), "MixWeaver - Zeta - System");
    frame->Update(zeta, "ViewLostFocus", vb::Variant(""));
    EXPECT_EQ(frame->Caption(), "MixWeaver");
    frame->Update(zeta, "DeviceError", vb::Variant("ERR 12"));
    EXPECT_EQ(frame->tbError->Text(), "ERR 12");
    // Names are compared exactly.
    frame->Update(zeta, "viewgotfocus", vb::Variant("System"));
    EXPECT_EQ(frame->Caption(), "MixWeaver");

    platform::Menu* online = frame->MenuItem("mnuProject_Online");
    // The menu's check follows the online state of a project. The same notification sent by a
    // chain must leave it alone, so the sender matters as well as the name.
    frame->Update(chain, "Online", true);
    EXPECT_FALSE(online->Checked());
    frame->Update(project, "Online", true);
    EXPECT_TRUE(online->Checked());
    // A selection reads the online state of the selection's project.
    project->AttributeStore()->SetControlValue("Online", true);
    frame->Update(app, "SelectedDocument", vb::Variant(zeta));
    EXPECT_TRUE(online->Checked());
    // The workspace stands above the projects and has none of its own, so there is no online state
    // to show and the check goes.
    frame->Update(app, "SelectedDocument", vb::Variant(workspace));
    EXPECT_FALSE(online->Checked());
}

TEST_F(MainFrameTest, UserModeChecksFollowTheMode) {
    platform::Menu* basic = frame->MenuItem("mnuUserMode_Basic");
    platform::Menu* advanced = frame->MenuItem("mnuUserMode_Advanced");
    // The application starts in the advanced mode.
    EXPECT_TRUE(advanced->Checked());
    EXPECT_FALSE(basic->Checked());
    // Modes 0 and 1 both count as basic and 2 as advanced. The two checks exclude one another, so
    // both are read after every change.
    frame->Update(app, "UserMode", vb::Integer(0));
    EXPECT_TRUE(basic->Checked());
    EXPECT_FALSE(advanced->Checked());
    frame->Update(app, "UserMode", vb::Integer(1));
    EXPECT_TRUE(basic->Checked());
    EXPECT_FALSE(advanced->Checked());
    frame->Update(app, "UserMode", vb::Integer(2));
    EXPECT_TRUE(advanced->Checked());
    EXPECT_FALSE(basic->Checked());
    // The menu itself stays hidden; it is enabled while the window lives.
    EXPECT_FALSE(frame->MenuItem("mnuUserMode")->Visible());
    EXPECT_TRUE(frame->MenuItem("mnuUserMode")->Enabled());
}

TEST_F(MainFrameTest, MenusOfTheDesign) {
    for (const char* shown : {"mnuFile", "mnuProject", "mnuHelp"}) EXPECT_TRUE(frame->MenuItem(shown)->Visible()) << shown;
    for (const char* hidden : {"mnuEdit", "mnuCommunications", "mnuView", "mnuWindowList", "mnuUserMode",
                               "mnuFile_WorkspaceNew", "mnuFile_ProjectExport", "mnuProject_Upload", "mnuHelpIndex",
                               "mnuProjectPopup", "mnuDevicePopup"})
        EXPECT_FALSE(frame->MenuItem(hidden)->Visible()) << hidden;
    // Visible() tells an entry's own state: this one is visible although its parent
    // mnuProjectPopup is among the hidden ones above.
    EXPECT_TRUE(frame->MenuItem("mnuProjectPopup_ProjectCompare")->Visible());
    // Commands whose documents do not exist yet are disabled, never silently empty.
    for (const char* later : {"mnuFile_ProjectOpen", "mnuFile_ProjectSave", "mnuFile_Print", "mnuProjectWizard",
                              "mnuProject_Report", "mnuAutoscan", "mnuProject_Online"})
        EXPECT_FALSE(frame->MenuItem(later)->Enabled()) << later;
    EXPECT_TRUE(frame->MenuItem("mnuFile_Exit")->Enabled());
    EXPECT_TRUE(frame->MenuItem("mnuAbout")->Enabled());
    EXPECT_TRUE(frame->MenuItem("mnuHelpContents")->Enabled());
    EXPECT_EQ(frame->MenuItem("mnuFile_ProjectOpen")->Shortcut(), "Ctrl+O");
    EXPECT_EQ(frame->MenuItem("mnuHelpContents")->Shortcut(), "F1");

    int opened = 0;
    // Connecting a handler is what enables the entry, which was still disabled in the list above.
    // QAction::trigger() does nothing on a disabled action, so the count of 1 depends on both.
    frame->ConnectCommand("mnuFile_ProjectOpen", [&] { ++opened; });
    EXPECT_TRUE(frame->MenuItem("mnuFile_ProjectOpen")->Enabled());
    frame->MenuItem("mnuFile_ProjectOpen")->Action().trigger();
    EXPECT_EQ(opened, 1);
}

TEST_F(MainFrameTest, ResizeIsToldThroughTheTree) {
    // Declared before the subscription whose handler writes to it: locals are destroyed in reverse
    // order, so the vector outlives the handler.
    std::vector<std::int32_t> states;
    vb::Event<const DocumentRef&, const std::string&, const vb::Variant&>::Scoped notified(
        factory->DocumentNotify, [&](const DocumentRef&, const std::string& name, const vb::Variant& value) {
            if (name == "Resize") states.push_back(vb::CLng(value));
        });
    frame->SetWidth(frame->Width() + 300);
    QApplication::processEvents();
    ASSERT_FALSE(states.empty());
    // The value sent with "Resize" is the window state, 0 for normal. One change of width may be
    // told more than once, so the last entry is checked and not their number.
    EXPECT_EQ(states.back(), 0);
}

class MainFrameCloseTest : public MainWindowFixture {
protected:
    // Writes to the project after the tree is built. UnchangedOrMissingWorkspaceAsksNothing closes
    // with BuildTree() alone and is asked nothing, so it is this write that brings up the
    // question.
    void MakeDirty() {
        BuildTree();
        project->AttributeStore()->SetControlValue("Value", "changed");
    }
};

TEST_F(MainFrameCloseTest, WaitKeepsTheWindowOpen) {
    MakeDirty();
    std::vector<std::string> seen;
    // Has to be installed before Close(), which shows the warning and does not return until it is
    // answered. An ASSERT inside the lambda leaves just the lambda, not the test.
    platform::ScopedModalHook hook([&](platform::Form& form) {
        auto* warning = dynamic_cast<FExitWarning*>(&form);
        ASSERT_TRUE(warning);
        seen.push_back(warning->Caption());
        warning->cmdWait->Click();
    });
    EXPECT_FALSE(Close());
    // Comparing the whole list shows that the question came exactly once, not merely that it came.
    EXPECT_EQ(seen, std::vector<std::string>{"Exit Warning!"});
    EXPECT_TRUE(app->Created());
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->Visible());
    // A refused close leaves no trace in the settings: the placement is written only once the
    // window really goes.
    EXPECT_EQ(Setting("Left"), "<none>");
}

TEST_F(MainFrameCloseTest, ExitClosesAndShutsDown) {
    MakeDirty();
    // Read while the window is still open, since it is unloaded by the time the settings are
    // compared.
    const std::string left = std::to_string(static_cast<int>(frame->Left()));
    platform::ScopedModalHook hook([&](platform::Form& form) {
        auto* warning = dynamic_cast<FExitWarning*>(&form);
        ASSERT_TRUE(warning);
        warning->cmdExit->Click();
    });
    EXPECT_TRUE(Close());
    EXPECT_FALSE(app->Created());
    EXPECT_EQ(Setting("Left"), left);
    EXPECT_EQ(factory->Documents().Count(), 0);
}

TEST_F(MainFrameCloseTest, MinimizedWindowIsRestoredBeforeTheQuestion) {
    MakeDirty();
    frame->SetWindowState(1);
    QApplication::processEvents();
    // -1 is none of the states used here, so a question that never comes is told apart from one
    // that finds the window normal.
    int stateSeen = -1;
    platform::ScopedModalHook hook([&](platform::Form& form) {
        stateSeen = frame->WindowState();
        dynamic_cast<FExitWarning&>(form).cmdExit->Click();
    });
    EXPECT_TRUE(Close());
    EXPECT_EQ(stateSeen, 0);
    // Since the window was restored for the question, it closes as a normal one and writes its
    // state, unlike a minimized window that closes without being asked.
    EXPECT_EQ(Setting("WindowState"), "0");
}

TEST_F(MainFrameCloseTest, UnchangedOrMissingWorkspaceAsksNothing) {
    // An unexpected modal show would fail here: no hook is installed and the virtual clock refuses it.
    BuildTree();
    EXPECT_TRUE(Close());
    EXPECT_FALSE(app->Created());
}

TEST_F(MainFrameCloseTest, ExitCommandUnloadsTheWindow) {
    frame->MenuItem("mnuFile_Exit")->Action().trigger();
    QApplication::processEvents();
    EXPECT_FALSE(app->Created());
    // The window went by the menu command and not through Close(), so the test clears the
    // fixture's pointer itself and leaves none to an unloaded window.
    frame = nullptr;
}

} // namespace
} // namespace mwtest
