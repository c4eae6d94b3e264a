// The keys the pages share reach the main window's commands and the help; and the screenshot of the window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTest>

#include "MainWindowFixture.h"
#include "framework/ShortcutKeys.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"

namespace mwtest {
namespace {

// A page as the device pages are: its key-down hands every key to the shared handler.
class TestPage : public platform::Form {
public:
    // Key preview lets the form see a key before the text box that has the focus does, so one
    // handler serves the whole page. The main window is looked up again at each key, and without
    // an application the handler gets null.
    TestPage() {
        SetKeyPreview(true);
        box = new platform::TextBox(this);
        box->Move(100, 100, 2000, 300);
        KeyDown.Connect([](int& keyCode, int shift) {
            auto app = GetApplication();
            HandleShortcutKey(app ? app->MainFrame() : nullptr, static_cast<std::int16_t>(keyCode),
                              static_cast<std::int16_t>(shift));
        });
    }
    platform::TextBox* box;
};

class ShortcutKeysTest : public MainWindowFixture {};

TEST_F(ShortcutKeysTest, KeysFromAPageReachTheMainWindow) {
    std::vector<std::string> ran;
    // Each command is replaced by a recorder of its own name. The name is captured by value, since
    // the loop variable changes, while the list is shared by reference.
    for (const char* command :
         {"mnuFile_ProjectOpen", "mnuFile_ProjectSave", "mnuFile_Print", "mnuProjectWizard", "mnuProject_Report"})
        frame->ConnectCommand(command, [&ran, command] { ran.push_back(command); });

    auto* page = new TestPage();
    page->Show();
    QApplication::processEvents();
    // Keys go to the inner editor, as when a user types in the box, so a command runs only if the
    // page's preview passes the key on.
    QWidget* target = &page->box->Editor();
    struct Case {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        std::vector<std::string> Ran;
        std::size_t Help;
    };
    // Extra modifiers do not stop a shortcut: Ctrl+Shift+S still saves and Ctrl+Alt+R still
    // reports. A plain S or an unassigned Ctrl+X runs nothing, and F1 asks for help with or
    // without Ctrl.
    for (const Case& c : std::vector<Case>{
             {Qt::Key_O, Qt::ControlModifier, {"mnuFile_ProjectOpen"}, 0},
             {Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, {"mnuFile_ProjectSave"}, 0},
             {Qt::Key_P, Qt::ControlModifier, {"mnuFile_Print"}, 0},
             {Qt::Key_I, Qt::ControlModifier, {"mnuProjectWizard"}, 0},
             {Qt::Key_R, Qt::ControlModifier | Qt::AltModifier, {"mnuProject_Report"}, 0},
             {Qt::Key_S, Qt::NoModifier, {}, 0},
             {Qt::Key_X, Qt::ControlModifier, {}, 0},
             {Qt::Key_F1, Qt::ControlModifier, {}, 1},
             {Qt::Key_F1, Qt::NoModifier, {}, 1},
         }) {
        // Both lists grow with every key, so they are emptied to let each case count only its own
        // effect.
        ran.clear();
        helpPages.clear();
        QTest::keyClick(target, c.Key, c.Modifiers);
        QApplication::processEvents();
        EXPECT_EQ(ran, c.Ran) << c.Key;
        // Stops the test on a wrong count, because the first help page is read next.
        ASSERT_EQ(helpPages.size(), c.Help) << c.Key;
        if (c.Help) {
            EXPECT_EQ(helpPages[0], HelpPage("finder").string());
        }
    }
    platform::Unload(*page);
}

TEST_F(ShortcutKeysTest, WithoutAMainWindowOnlyHelpWorks) {
    HandleShortcutKey(nullptr, platform::vbKeyF1, 0);
    HandleShortcutKey(nullptr, 'O', platform::vbCtrlMask);
    // The one page comes from F1; Ctrl+O with a null window must simply do nothing.
    EXPECT_EQ(helpPages.size(), 1u);
}

// The window as the user first sees it with a project: saved for a look under the build folder.
TEST_F(ShortcutKeysTest, ScreenshotOfTheMainWindow) {
    BuildTree();
    Make("Quiet", "CDQ57xxQuiblet", chain);
    alpha->SendNotify(alpha, "Online", true);
    alpha->SendNotify(alpha, "SwitchView", vb::Variant(alpha->Key() + "_FDQ57xxPropertyPage_Options"));
    app->SetControlValue("StatusText", "Ready");
    app->SetControlValue("SendQueueCount", vb::Integer(30));
    app->SetControlValue("DSPLoad", vb::Integer(80));
    app->SetControlValue("DSPLoadDevice", "Alpha");
    app->SetControlValue("WaitingForAck", true);
    frame->Show();
    // Lets pending layout and paint events run before the picture is taken.
    QApplication::processEvents();
    const QPixmap picture = frame->grab();
    ASSERT_FALSE(picture.isNull());
    const QString folder = QStringLiteral(MW_BUILD_DIR "/screenshots");
    QDir().mkpath(folder);
    EXPECT_TRUE(picture.save(folder + "/mainwindow.png"));
    // The form measures its width in twips and the picture in pixels, hence the conversion.
    EXPECT_EQ(picture.width(), platform::TwipsToPixels(frame->Width()));
}

} // namespace
} // namespace mwtest
