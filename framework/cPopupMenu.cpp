#include "framework/cPopupMenu.h"

#include "platform/runtime/Strings.h"
#include "platform/ui/Menu.h"

namespace {

const char* const kCR = "\r";

// The chooser of a test, put in the place of the platform's one popup hook; kept whole so that SetChooser can
// give back the chooser it replaces.
struct PopupMenuChooserHook {
    cPopupMenu::Chooser Chooser;

    platform::Menu* operator()(platform::Menu& popup) const {
        QMenu* shown = popup.ItemsMenu();
        if (!shown) return nullptr;
        return popup.ItemOfAction(Chooser(*shown));
    }
};

std::string CaptionPart(const std::string& text) {
    return text.substr(0, text.find(kCR));
}

bool IsSeparator(const cPopupMenuItem& item) {
    return !item.IsSubList && vb::Trim(item.Text) == "-";
}

// Counts on from counter and returns where it ended, as the menu's own numbering does.
int AddEntries(const cPopupMenuList& list, int counter, std::vector<cPopupMenuEntry>& out) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const cPopupMenuItem& item = list[i];
        if (item.IsSubList) {
            // A sub-list without a caption before it: its entries still count, as the value look-up counts
            // them, under a sub-menu without caption.
            cPopupMenuEntry sub;
            sub.Type = cPopupMenuEntry::SubMenu;
            counter = AddEntries(item.SubList, counter, sub.Entries);
            out.push_back(std::move(sub));
            continue;
        }
        ++counter;
        cPopupMenuEntry entry;
        entry.Number = counter;
        entry.Caption = CaptionPart(item.Text);
        if (entry.Caption.rfind('!', 0) == 0) {
            entry.Greyed = true;
            entry.Caption.erase(0, 1);
        }
        if (i + 1 < list.size() && list[i + 1].IsSubList) {
            entry.Type = cPopupMenuEntry::SubMenu;
            counter = AddEntries(list[i + 1].SubList, counter, entry.Entries);
            ++i;
        } else if (IsSeparator(item)) {
            entry.Type = cPopupMenuEntry::Separator;
            entry.Caption.clear();
            entry.Greyed = false;
        }
        out.push_back(std::move(entry));
    }
    return counter;
}

// Counts on from counter; value is set when the chosen number is met.
int FindValue(const cPopupMenuList& list, int counter, int chosen, std::string& value, bool& found) {
    for (const cPopupMenuItem& item : list) {
        if (found) break;
        if (item.IsSubList) {
            counter = FindValue(item.SubList, counter, chosen, value, found);
            continue;
        }
        ++counter;
        if (counter == chosen) {
            found = true;
            // An entry offered without a value part chooses nothing rather than failing its caller.
            std::vector<std::string> parts = vb::Split(item.Text, kCR);
            value = parts.size() >= 2 ? parts[1] : std::string();
        }
    }
    return counter;
}

} // namespace

cPopupMenu::Chooser cPopupMenu::SetChooser(Chooser chooser) {
    platform::Menu::PopupHook hook;
    if (chooser) hook = PopupMenuChooserHook{std::move(chooser)};
    platform::Menu::PopupHook previous = platform::Menu::SetPopupHook(std::move(hook));
    if (!previous) return {};
    if (const auto* mine = previous.target<PopupMenuChooserHook>()) return mine->Chooser;
    // A hook of the platform's own, as a chooser: the menus Popup shows name the platform menu they belong to.
    return [previous](QMenu& menu) -> QAction* {
        platform::Menu* owner = platform::Menu::OfItemsMenu(menu);
        platform::Menu* item = owner ? previous(*owner) : nullptr;
        return item ? &item->Action() : nullptr;
    };
}

std::vector<cPopupMenuEntry> cPopupMenu::BuildEntries(const cPopupMenuList& list) {
    std::vector<cPopupMenuEntry> entries;
    AddEntries(list, 0, entries);
    return entries;
}

std::string cPopupMenu::ValueOf(const cPopupMenuList& list, int chosen) {
    if (chosen <= 0) return {};
    std::string value;
    bool found = false;
    FindValue(list, 0, chosen, value, found);
    return value;
}

void cPopupMenu::Fill(platform::Menu& menu, const std::vector<cPopupMenuEntry>& entries, int& chosen) {
    for (const cPopupMenuEntry& entry : entries) {
        platform::Menu& item = menu.Add("mnuPopup" + std::to_string(entry.Number));
        switch (entry.Type) {
        case cPopupMenuEntry::Separator:
            item.SetCaption("-");
            break;
        case cPopupMenuEntry::SubMenu:
            // A sub-menu's caption is no command, even with no entries under it.
            item.SetCaption(entry.Caption);
            item.SetEnabled(!entry.Greyed);
            Fill(item, entry.Entries, chosen);
            if (item.ItemsMenu()) mMenus.push_back(item.GuardedItemsMenu());
            break;
        case cPopupMenuEntry::Item: {
            item.SetCaption(entry.Caption);
            item.SetEnabled(!entry.Greyed);
            const int number = entry.Number;
            item.Click.Connect([&chosen, number] { chosen = number; });
            break;
        }
        }
    }
}

std::string cPopupMenu::Popup(const cPopupMenuList& list) {
    int chosen = 0;
    try {
        mMenus.clear();
        // A menu of its own, in no menu bar; the platform shows it at the pointer and runs the Click of the
        // entry chosen, which only a visible, enabled entry outside greyed sub-menus can be.
        platform::Menu popup("mnuPopup");
        Fill(popup, BuildEntries(list), chosen);
        if (popup.ItemsMenu()) mMenus.insert(mMenus.begin(), popup.GuardedItemsMenu());
        platform::PopupMenu(popup);
    } catch (...) {
        chosen = 0;
    }
    return ValueOf(list, chosen);
}
