#pragma once
// A context menu built at run time from a list of texts; Popup shows it at the mouse and returns the value of
// the entry chosen. The command editors (macros, logic pins, remote-control macros) build their menus this way.
//
// The list: each text item is an entry, its caption, a carriage return and its value ("Move Command Up" CR
// "Move Up"); text after a second carriage return is ignored. A caption beginning with "!" is shown greyed,
// without the "!". A text that is "-" once blanks are trimmed is a separator. A text item directly followed
// by a sub-list is the caption of a sub-menu holding that sub-list.
//
// Every text item, walked depth first (a sub-menu's caption before its entries), takes the next number from
// 1: entries, separators and sub-menu captions alike. The number of an entry is its command number; the
// chosen number is looked up in the list again to find the value.

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Guarded.h"

class QAction;
class QMenu;

namespace platform {
class Menu;
}

struct cPopupMenuItem {
    cPopupMenuItem(std::string text) : Text(std::move(text)) {}  // NOLINT: a text is an item
    cPopupMenuItem(const char* text) : Text(text) {}              // NOLINT
    cPopupMenuItem(std::vector<cPopupMenuItem> subList) : SubList(std::move(subList)), IsSubList(true) {}  // NOLINT

    std::string Text;
    std::vector<cPopupMenuItem> SubList;
    bool IsSubList = false;
};
using cPopupMenuList = std::vector<cPopupMenuItem>;

// One line of the menu as it is built from a list.
struct cPopupMenuEntry {
    enum Kind { Item, Separator, SubMenu };
    Kind Type = Item;
    int Number = 0;        // command number; a sub-menu's caption has one too, but it is no command
    std::string Caption;   // as shown: without the "!" and without the value part
    bool Greyed = false;
    std::vector<cPopupMenuEntry> Entries;  // of a sub-menu
};

class cPopupMenu {
public:
    // Replaces the user: given the menu as built, returns the action chosen (nullptr dismisses it).
    // Tests install one; it takes the place of the platform's popup hook (platform::Menu::SetPopupHook), so
    // it answers every popup menu while installed. Returns the previous chooser.
    using Chooser = std::function<QAction*(QMenu& menu)>;
    static Chooser SetChooser(Chooser chooser);

    // Shows the menu at the mouse position and waits for the choice; the chosen entry's value, or "" when
    // nothing was chosen, the menu could not be shown, or the chosen entry has no value part.
    std::string Popup(const cPopupMenuList& list);

    // The menu a list gives, numbered as Popup numbers it.
    static std::vector<cPopupMenuEntry> BuildEntries(const cPopupMenuList& list);
    // The value of the entry with that command number; "" for none, for 0 and for an entry without a value.
    static std::string ValueOf(const cPopupMenuList& list, int chosen);

    // The menus the last Popup made; each reads null once deleted, which happens before Popup returns.
    const std::vector<platform::Guarded<QMenu>>& Menus() const { return mMenus; }

private:
    // Adds the entries as items of the menu; the item chosen leaves its command number in `chosen`.
    void Fill(platform::Menu& menu, const std::vector<cPopupMenuEntry>& entries, int& chosen);

    std::vector<platform::Guarded<QMenu>> mMenus;
};
