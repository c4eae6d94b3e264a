// The command editors' popup menu and the platform's one popup hook: a hook installed on the platform answers
// it as it answers every popup menu, and a chooser installed in its place gives the hook back when it goes.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <string>

#include "framework/cPopupMenu.h"
#include "platform/ui/Menu.h"

namespace mwtest {
namespace {

const std::string kHookCR = "\r";
const cPopupMenuList kHookList = {"Copy" + kHookCR + "COPY", "-",
                                  "Paste" + kHookCR + "PASTE",
                                  "Insert", cPopupMenuList{"Gain" + kHookCR + "GAIN"}};

platform::Menu* ItemCaptioned(platform::Menu& menu, const std::string& caption) {
    for (platform::Menu* item : menu.Items()) {
        if (item->Caption() == caption) return item;
        if (platform::Menu* inner = ItemCaptioned(*item, caption)) return inner;
    }
    return nullptr;
}

TEST(PopupMenuHook, ThePlatformsHookAnswersTheEditorsMenuAndComesBackAfterAChooser) {
    std::string asked;
    auto previous = platform::Menu::SetPopupHook([&](platform::Menu& popup) -> platform::Menu* {
        return ItemCaptioned(popup, asked);
    });
    cPopupMenu popup;
    for (const auto& [caption, value] : {std::pair<std::string, std::string>{"Paste", "PASTE"}, {"Gain", "GAIN"},
                                         {"Insert", ""}, {"nothing of the menu", ""}}) {
        asked = caption;
        EXPECT_EQ(popup.Popup(kHookList), value) << caption;
    }

    // A chooser takes the hook's place; the one it gives back is the platform's hook, as a chooser.
    auto platformHook = cPopupMenu::SetChooser([](QMenu& menu) { return menu.actions().front(); });
    EXPECT_EQ(popup.Popup(kHookList), "COPY");
    ASSERT_TRUE(platformHook);
    cPopupMenu::SetChooser(platformHook);
    asked = "Paste";
    EXPECT_EQ(popup.Popup(kHookList), "PASTE");

    cPopupMenu::SetChooser({});
    platform::Menu::SetPopupHook(std::move(previous));
}

} // namespace
} // namespace mwtest
