// File > Preferences... on the real main window opens the preferences over the application document.

#include <gtest/gtest.h>

#include <QApplication>

#include "MainWindowFixture.h"
#include "app/dialogs/FPreferences.h"
#include "platform/ui/Menu.h"

namespace mwtest {
namespace preferencesmenu {

class PreferencesMenuTest : public MainWindowFixture {};

TEST_F(PreferencesMenuTest, FilePreferencesOpensTheOneDialogOfTheApplication) {
    platform::Menu* entry = frame->MenuItem("mnuFile_Preferences");
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->Enabled());
    entry->Click.Raise();
    QApplication::processEvents();
    IView* view = factory->FindView("FPreferences", app->Key());
    ASSERT_NE(view, nullptr);
    auto* dialog = dynamic_cast<FPreferences*>(view);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->Caption(), "Preferences");
    entry->Click.Raise();
    EXPECT_EQ(factory->FindView("FPreferences", app->Key()), view) << "asked again, the open one shows";
    platform::Unload(*dialog);
    QApplication::processEvents();
}

} // namespace preferencesmenu
} // namespace mwtest
