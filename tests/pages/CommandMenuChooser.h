#pragma once
// Chooses popup-menu entries the way a user does: by their captions, submenu by submenu, and records what
// the menus offered (caption and whether it could be chosen) for the greying checks.

#include <QAction>
#include <QMenu>
#include <map>
#include <string>
#include <vector>

#include "framework/cPopupMenu.h"

namespace mwtest {

struct MenuPick {
    // Captions from the top menu down; the last one may name only the beginning of the caption, and so may
    // one that ends in "*" (the beginning before it). An empty path dismisses the menu.
    std::vector<std::string> Path;
};

class ScopedMenuPicks {
public:
    // One pick per menu that opens, in order; a menu beyond them is dismissed.
    explicit ScopedMenuPicks(std::vector<MenuPick> picks)
        : mPicks(std::move(picks)),
          mPrevious(cPopupMenu::SetChooser([this](QMenu& menu) { return Choose(menu); })) {}
    ~ScopedMenuPicks() { cPopupMenu::SetChooser(mPrevious); }
    ScopedMenuPicks(const ScopedMenuPicks&) = delete;
    ScopedMenuPicks& operator=(const ScopedMenuPicks&) = delete;

    int MenusShown() const { return mShown; }
    // Whether the top menu of the first opening had an enabled entry of that caption; absent: not offered.
    std::map<std::string, bool> TopEntries;

private:
    static std::string Caption(const QAction* action) { return action->text().remove('&').toStdString(); }

    QAction* Choose(QMenu& menu) {
        if (mShown == 0)
            for (QAction* a : menu.actions())
                if (!a->isSeparator()) TopEntries[Caption(a)] = a->isEnabled();
        const std::size_t index = static_cast<std::size_t>(mShown++);
        if (index >= mPicks.size()) return nullptr;
        QMenu* level = &menu;
        QAction* found = nullptr;
        const auto& path = mPicks[index].Path;
        for (std::size_t k = 0; k < path.size(); ++k) {
            found = nullptr;
            const bool last = k + 1 == path.size();
            for (QAction* a : level->actions()) {
                const std::string caption = Caption(a);
                const bool starred = path[k].size() > 1 && path[k].back() == '*';
                const std::string start = starred ? path[k].substr(0, path[k].size() - 1) : path[k];
                if (caption == path[k] || ((last || starred) && caption.rfind(start, 0) == 0)) {
                    found = a;
                    break;
                }
            }
            if (!found) return nullptr;
            if (!last) {
                level = found->menu();
                if (!level) return nullptr;
            }
        }
        return found;
    }

    std::vector<MenuPick> mPicks;
    int mShown = 0;
    cPopupMenu::Chooser mPrevious;
};

} // namespace mwtest
