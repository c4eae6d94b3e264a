// The question which IR-remote macro defaults to restore, driven with real clicks and keys while it is shown
// modally.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTest>
#include <functional>

#include "framework/MHTMLHelp.h"
#include "models/views/FRestoreMacroDefaults.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"

namespace mwtest {
namespace {

// Shows a dialog filled as the macro editor fills it, lets the test act on it while it is shown, and gives
// what the editor reads afterwards.
struct Answer {
    // The number of the chosen option, 0 to 2, after OK, or -1 if the dialog was left in another
    // way.
    int Return;
    // The index passed to AddDeviceToCombo, not the position in the list.
    int Device;
};

// Show returns only when the dialog is closed, so act has to close it, by a button, a key or the
// close box. The answer is read afterwards from the dialog object, which is still alive.
Answer Ask(const std::function<void(FRestoreMacroDefaults&)>& act) {
    FRestoreMacroDefaults dialog;
    dialog.SetSelectedMacro(187);
    dialog.AddDeviceToCombo("DQ5790:00", 0);
    dialog.AddDeviceToCombo("DQ5746:02", 1);
    // The index skips 2, so the third entry has position 2 but index 3, and a mix-up of the two
    // shows in the answers.
    dialog.AddDeviceToCombo("DQ5790:05", 3);
    dialog.SetSelectedDevice("DQ5746:02");
    const platform::ScopedModalHook hook([&](platform::Form&) {
        act(dialog);
        QApplication::processEvents();
    });
    dialog.Show(platform::vbModal);
    return {dialog.ReturnValue(), dialog.SelectedDeviceIndex()};
}

// The two device lists share one selection, and each is enabled only with the option it belongs
// to: the first with option 0, the second with option 2, neither with option 1.
TEST(RestoreMacroDefaults, CaptionsEnablingAndTheListsInStep) {
    Ask([](FRestoreMacroDefaults& d) {
        EXPECT_EQ(d.obMacroDevice[0]->Caption(), "Macro 187 on Device:");
        EXPECT_EQ(d.obMacroDevice[1]->Caption(), "Macro 187 on All Devices");
        EXPECT_EQ(d.obMacroDevice[2]->Caption(), "All IR Remote Macros on Device:");
        EXPECT_TRUE(d.obMacroDevice[0]->Value());
        EXPECT_EQ(d.cbDevice[0]->ListIndex(), 1);
        EXPECT_EQ(d.cbDevice[1]->ListIndex(), 1);
        struct Row {
            int Option;
            bool First, Second;
        };
        // Option 0 is chosen at the start, so it comes last and each click really changes the
        // choice.
        for (const Row& row : {Row{1, false, false}, Row{2, false, true}, Row{0, true, false}}) {
            // Clicks near the left edge, where the option's button is, not in the middle of the
            // control.
            QTest::mouseClick(d.obMacroDevice[row.Option], Qt::LeftButton, {}, QPoint(6, 6));
            EXPECT_EQ(d.cbDevice[0]->isEnabled(), row.First) << row.Option;
            EXPECT_EQ(d.cbDevice[1]->isEnabled(), row.Second) << row.Option;
        }
        const QString folder = QStringLiteral(MW_BUILD_DIR "/screenshots");
        QDir().mkpath(folder);
        EXPECT_TRUE(d.grab().save(folder + "/FRestoreMacroDefaults.png"));
        for (auto* combo : d.cbDevice) {
            // Each caption fits its control.
            EXPECT_LE(combo->fontMetrics().horizontalAdvance("DQ5790:05"), combo->width());
        }
        // Besides the text, 20 pixels are kept for the button in front of it.
        for (auto* option : d.obMacroDevice)
            EXPECT_LE(option->fontMetrics().horizontalAdvance(option->text()) + 20, option->width()) << option->text().toStdString();
        QTest::mouseClick(d.CancelButton, Qt::LeftButton);
    });
}

// Each way of leaving the dialog with its answer. Leaving without OK gives -1, while the device
// chosen before can still be read.
TEST(RestoreMacroDefaults, TheAnswers) {
    struct Case {
        const char* What;
        std::function<void(FRestoreMacroDefaults&)> Act;
        Answer Expected;
    };
    const Case cases[] = {
        {"OK: one macro on the chosen device", [](FRestoreMacroDefaults& d) { QTest::mouseClick(d.OKButton, Qt::LeftButton); },
         {0, 1}},
        {"option 1", [](FRestoreMacroDefaults& d) {
             QTest::mouseClick(d.obMacroDevice[1], Qt::LeftButton, {}, QPoint(6, 6));
             QTest::mouseClick(d.OKButton, Qt::LeftButton);
         }, {1, 1}},
        {"option 2 with the third device chosen in the second list", [](FRestoreMacroDefaults& d) {
             // The second list is disabled until option 2 is chosen, so this click must come
             // before the key press, which moves the selection from position 1 to 2.
             QTest::mouseClick(d.obMacroDevice[2], Qt::LeftButton, {}, QPoint(6, 6));
             d.cbDevice[1]->setFocus();
             QTest::keyClick(d.cbDevice[1], Qt::Key_Down);
             EXPECT_EQ(d.cbDevice[0]->ListIndex(), 2) << "the first list shows it too";
             QTest::mouseClick(d.OKButton, Qt::LeftButton);
         }, {2, 3}},
        {"Cancel", [](FRestoreMacroDefaults& d) { QTest::mouseClick(d.CancelButton, Qt::LeftButton); }, {-1, 1}},
        {"Escape", [](FRestoreMacroDefaults& d) { QTest::keyClick(&d, Qt::Key_Escape); }, {-1, 1}},
        {"the close box", [](FRestoreMacroDefaults& d) { d.close(); }, {-1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const Answer answer = Ask(c.Act);
        EXPECT_EQ(answer.Return, c.Expected.Return);
        EXPECT_EQ(answer.Device, c.Expected.Device);
    }
}

// The dialog must survive F1, so it is still loaded afterwards and OK can close it.
TEST(RestoreMacroDefaults, F1OpensTheHelpAndLeavesTheDialogOpen) {
    std::vector<std::string> pages;
    // The replacement notes the page instead of opening it. The previous opener is kept because
    // the setting outlives this test, while the list the replacement writes to does not.
    const HelpOpener previous = SetHelpOpener([&](const std::filesystem::path& page) {
        pages.push_back(page.filename().string());
        return true;
    });
    Ask([](FRestoreMacroDefaults& d) {
        QTest::keyClick(&d, Qt::Key_F1);
        EXPECT_TRUE(d.Loaded());
        QTest::mouseClick(d.OKButton, Qt::LeftButton);
    });
    SetHelpOpener(previous);
    EXPECT_EQ(pages, std::vector<std::string>{"contents.html"});
}

} // namespace
} // namespace mwtest
