// File > Preferences... on the program's main window, with its commands, opens the preferences over the
// application document.

#include <gtest/gtest.h>

#include <QApplication>

#include "MainWindowFixture.h"
#include "platform/ui/Menu.h"

namespace mwtest {
namespace preferencesmenu {

class PreferencesMenuTest : public ProgramWindowFixture {};

TEST_F(PreferencesMenuTest, FilePreferencesOpensThePreferencesOfTheApplication) {
    platform::Menu* entry = frame->MenuItem("mnuFile_Preferences");
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->Enabled());
    shown.clear();
    entry->Click.Raise();
    QApplication::processEvents();
    EXPECT_EQ(shown, (std::vector<ShownView>{{"FPreferences", app->Key(), ""}}));
}

} // namespace preferencesmenu
} // namespace mwtest
