#include "app/cPopupMenu.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <memory>

#include "platform/runtime/Strings.h"
#include "platform/system/QtText.h"

namespace {

const char* const kCR = "\r";

cPopupMenu::Chooser& InstalledChooser() {
    static cPopupMenu::Chooser chooser;
    return chooser;
}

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

// Only a plain entry that is not greyed, inside no greyed sub-menu, can be chosen.
bool Choosable(const std::vector<cPopupMenuEntry>& entries, int number) {
    for (const cPopupMenuEntry& e : entries) {
        if (e.Type == cPopupMenuEntry::SubMenu) {
            if (!e.Greyed && Choosable(e.Entries, number)) return true;
        } else if (e.Number == number) {
            return e.Type == cPopupMenuEntry::Item && !e.Greyed;
        }
    }
    return false;
}

} // namespace

cPopupMenu::Chooser cPopupMenu::SetChooser(Chooser chooser) {
    Chooser previous = std::move(InstalledChooser());
    InstalledChooser() = std::move(chooser);
    return previous;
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

void cPopupMenu::Fill(QMenu& menu, const std::vector<cPopupMenuEntry>& entries) {
    for (const cPopupMenuEntry& entry : entries) {
        switch (entry.Type) {
        case cPopupMenuEntry::Separator: {
            QAction* separator = menu.addSeparator();
            separator->setData(entry.Number);
            break;
        }
        case cPopupMenuEntry::SubMenu: {
            // Owned by its parent menu; remembered so that what Popup made can be seen to be gone.
            QMenu* sub = menu.addMenu(platform::ToQString(entry.Caption));
            sub->setEnabled(!entry.Greyed);
            mMenus.emplace_back(sub);
            Fill(*sub, entry.Entries);
            break;
        }
        case cPopupMenuEntry::Item: {
            QAction* action = menu.addAction(platform::ToQString(entry.Caption));
            action->setData(entry.Number);
            action->setEnabled(!entry.Greyed);
            break;
        }
        }
    }
}

std::string cPopupMenu::Popup(const cPopupMenuList& list) {
    int chosen = 0;
    try {
        const QPoint at = QCursor::pos();
        auto menu = std::make_unique<QMenu>(QApplication::activeWindow());
        mMenus.clear();
        mMenus.emplace_back(menu.get());
        const std::vector<cPopupMenuEntry> entries = BuildEntries(list);
        Fill(*menu, entries);

        QAction* action = nullptr;
        if (const Chooser& chooser = InstalledChooser()) {
            action = chooser(*menu);
        } else {
            action = menu->exec(at);
        }
        // Greyed entries, separators and sub-menu captions are no commands.
        if (action && !action->menu() && Choosable(entries, action->data().toInt()))
            chosen = action->data().toInt();
    } catch (...) {
        chosen = 0;
    }
    return ValueOf(list, chosen);
}
