#pragma once
// A menu control: a top-level menu of a form's menu bar, an item of another menu, or a popup menu of its
// own. The caption marks its access key with "&" ("&&" is an ampersand); the caption "-" makes a separator.
// An item raises Click when the user chooses it, from its menu or by its shortcut ("Ctrl+O", "F1", ...).
//
// A menu that is hidden or disabled, or lies in one that is, cannot be reached: its items cannot be chosen
// and their shortcuts do nothing at all (the keys go on to the focused control as if no menu had them).
// Hidden top-level menus serve as popup menus: PopupMenu shows their items at the pointer.
//
// Items of a control array share one name and differ by Index; ControlArray<Menu>::Load makes a new
// element, hidden, in the same menu right after the element with the next lower index.
//
// Tests install a popup hook instead of showing menus: it is handed the menu PopupMenu shows and returns the
// item to choose, or null for a menu dismissed; the item's Click runs before PopupMenu returns, provided the
// user could have chosen it (visible and enabled, down from the popup; no separator and no sub-menu).
// Under the virtual clock a popup without a hook is refused with std::logic_error.

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Event.h"
#include "platform/ui/Guarded.h"

class QAction;
class QMenu;
class QPoint;
class QShortcut;

namespace platform {

class Form;
class MenuBar;
template <typename T> class ControlArray;

class Menu : public QObject {
    Q_OBJECT
    Q_PROPERTY(std::string Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(std::string Shortcut READ Shortcut WRITE SetShortcut)
    Q_PROPERTY(std::string Tag READ Tag WRITE SetTag)
    Q_PROPERTY(int Index READ Index)

public:
    using PopupHook = std::function<Menu*(Menu& popup)>;
    // Installs the hook that popups run instead of showing a menu; returns the previous one.
    static PopupHook SetPopupHook(PopupHook hook);

    // A popup menu of its own, in no menu bar: only PopupMenu shows its items, and their shortcuts do
    // nothing.
    explicit Menu(const std::string& name = {}, const std::string& caption = {}, QObject* parent = nullptr);
    ~Menu() override;

    std::string Name() const;
    void SetName(const std::string& name);

    // Appends an item. A shortcut that names no key raises 380.
    Menu& Add(const std::string& name, const std::string& caption = {}, const std::string& shortcut = {});
    // The items in the order shown.
    std::vector<Menu*> Items() const;
    // The menu this one is an item of; null for a top-level or popup menu.
    Menu* ParentMenu() const { return mParentMenu; }
    // The form whose menu bar holds the menu; null for a popup menu of its own.
    Form* Parent() const;

    const std::string& Caption() const { return mCaption; }
    void SetCaption(const std::string& caption);
    bool Checked() const { return mChecked; }
    void SetChecked(bool checked);
    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    bool Visible() const { return mVisible; }
    void SetVisible(bool visible);
    // Qt's portable key text ("Ctrl+S"); empty for none.
    const std::string& Shortcut() const { return mShortcut; }
    void SetShortcut(const std::string& keys);
    const std::string& Tag() const { return mTag; }
    void SetTag(const std::string& tag) { mTag = tag; }
    // The place in the menu's control array; -1 for a menu that is no element of one.
    int Index() const { return mIndex; }

    // Whether the user can get at the menu: it and every menu above it visible and enabled, in a menu bar.
    bool Reachable() const;
    // A caption "-" draws a separator line, unless the menu holds items of its own: it then titles them.
    bool IsSeparator() const { return mCaption == "-" && !mSubMenu; }

    // The Qt action that stands for the menu in its parent.
    QAction& Action() const { return *mAction; }
    // The menu window that shows the menu's items; nullptr while it has none.
    QMenu* ItemsMenu() const { return mSubMenu.get(); }
    // The same, as a pointer that turns null when the window goes.
    Guarded<QMenu> GuardedItemsMenu() const;
    // The menu whose items a menu window shows; nullptr for a window no menu made.
    static Menu* OfItemsMenu(const QMenu& window);
    // The item, at any depth under the menu, that an action stands for; nullptr when none does.
    Menu* ItemOfAction(const QAction* action) const;

    vb::Event<> Click;

private:
    friend class MenuBar;
    template <typename T> friend class ControlArray;
    friend void PopupMenu(Menu& menu);
    friend void PopupMenu(Menu& menu, double x, double y);

    Menu(const std::string& name, const std::string& caption, Menu* parentMenu, MenuBar* bar);
    // A new element of the control array `first` belongs to (ControlArray::Load).
    static Menu* MakeLike(const Menu& first);
    void SetIndex(int index);
    void Insert(Menu& item, int position);
    void Detach(Menu& item);
    int PositionOf(const Menu& item) const;
    QMenu& SubMenu();
    void ApplyText();
    void ApplyChecked();
    void UpdateShortcuts();
    void OnTriggered();
    void OnShortcut();
    bool ChoosableFrom(const Menu& popup) const;
    void ShowPopup(const QPoint& at);

    QAction* mAction;
    std::unique_ptr<QMenu> mSubMenu;
    std::vector<Menu*> mItems;
    Menu* mParentMenu = nullptr;
    MenuBar* mBar = nullptr;
    QPointer<QShortcut> mShortcutKey;
    std::string mCaption;
    std::string mShortcut;
    std::string mTag;
    int mIndex = -1;
    bool mChecked = false;
    bool mEnabled = true;
    bool mVisible = true;
};

// Shows the items of `menu` (usually a hidden top-level menu) as a popup at the pointer, or at x, y in
// twips of the client area of the menu's form, and returns once an item was chosen (its Click has run) or
// the menu was dismissed.
void PopupMenu(Menu& menu);
void PopupMenu(Menu& menu, double x, double y);

// Installs a popup hook for a scope and puts the previous one back.
class ScopedPopupHook {
public:
    explicit ScopedPopupHook(Menu::PopupHook hook) : mPrevious(Menu::SetPopupHook(std::move(hook))) {}
    ~ScopedPopupHook() { Menu::SetPopupHook(std::move(mPrevious)); }
    ScopedPopupHook(const ScopedPopupHook&) = delete;
    ScopedPopupHook& operator=(const ScopedPopupHook&) = delete;

private:
    Menu::PopupHook mPrevious;
};

} // namespace platform
