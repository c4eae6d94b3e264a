#include "platform/ui/Menu.h"

#include <QAction>
#include <QCursor>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>
#include <QVariant>
#include <algorithm>
#include <stdexcept>

#include "platform/system/Clock.h"
#include "platform/system/QtText.h"
#include "platform/system/VirtualClock.h"
#include "platform/ui/Form.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/Twips.h"
#include "platform/ui/UiErrors.h"

namespace platform {

namespace {

// The property of a menu window that names the menu whose items it shows.
constexpr const char* kItemsMenuOwner = "platformItemsMenuOwner";

Menu::PopupHook& CurrentPopupHook() {
    static Menu::PopupHook hook;
    return hook;
}

constexpr const char* kSeparator = "-";

} // namespace

Menu::PopupHook Menu::SetPopupHook(PopupHook hook) {
    PopupHook previous = std::move(CurrentPopupHook());
    CurrentPopupHook() = std::move(hook);
    return previous;
}

Menu::Menu(const std::string& name, const std::string& caption, QObject* parent)
    : QObject(parent), mAction(new QAction(this)) {
    SetName(name);
    connect(mAction, &QAction::triggered, this, &Menu::OnTriggered);
    SetCaption(caption);
}

Menu::Menu(const std::string& name, const std::string& caption, Menu* parentMenu, MenuBar* bar)
    : Menu(name, caption, parentMenu ? static_cast<QObject*>(parentMenu) : static_cast<QObject*>(bar)) {
    mParentMenu = parentMenu;
    mBar = bar;
}

Menu::~Menu() {
    // The items reach back into this menu while they go, so they go before its members do.
    const std::vector<Menu*> items = mItems;
    for (Menu* item : items) {
        item->mParentMenu = nullptr;
        delete item;
    }
    mItems.clear();
    delete mShortcutKey.data();
    if (mParentMenu) mParentMenu->Detach(*this);
    if (mBar) mBar->Detach(*this);
}

std::string Menu::Name() const {
    return FromQString(objectName());
}

void Menu::SetName(const std::string& name) {
    setObjectName(ToQString(name));
}

Menu& Menu::Add(const std::string& name, const std::string& caption, const std::string& shortcut) {
    auto* item = new Menu(name, caption, this, nullptr);
    Insert(*item, static_cast<int>(mItems.size()));
    if (!shortcut.empty()) {
        try {
            item->SetShortcut(shortcut);
        } catch (...) {
            delete item;
            throw;
        }
    }
    return *item;
}

std::vector<Menu*> Menu::Items() const {
    return mItems;
}

Form* Menu::Parent() const {
    const Menu* top = this;
    while (top->mParentMenu)
        top = top->mParentMenu;
    return top->mBar ? &top->mBar->Parent() : nullptr;
}

Menu* Menu::OfItemsMenu(const QMenu& window) {
    return static_cast<Menu*>(window.property(kItemsMenuOwner).value<void*>());
}

Guarded<QMenu> Menu::GuardedItemsMenu() const { return Guarded<QMenu>(mSubMenu.get()); }

Menu* Menu::ItemOfAction(const QAction* action) const {
    if (!action) return nullptr;
    for (Menu* item : mItems) {
        if (item->mAction == action) return item;
        if (Menu* inner = item->ItemOfAction(action)) return inner;
    }
    return nullptr;
}

QMenu& Menu::SubMenu() {
    if (!mSubMenu) {
        mSubMenu = std::make_unique<QMenu>();
        mSubMenu->setProperty(kItemsMenuOwner, QVariant::fromValue(static_cast<void*>(this)));
        mAction->setMenu(mSubMenu.get());
        // A caption "-" over items of its own titles a sub-menu (the decrement of a gain), no separator.
        if (mCaption == kSeparator) {
            mAction->setSeparator(false);
            ApplyText();
        }
    }
    return *mSubMenu;
}

void Menu::Insert(Menu& item, int position) {
    QMenu& menu = SubMenu();
    QAction* before =
        position < static_cast<int>(mItems.size()) ? mItems[static_cast<size_t>(position)]->mAction : nullptr;
    menu.insertAction(before, item.mAction);
    mItems.insert(mItems.begin() + position, &item);
    item.UpdateShortcuts();
}

void Menu::Detach(Menu& item) {
    mItems.erase(std::remove(mItems.begin(), mItems.end(), &item), mItems.end());
    if (mSubMenu) mSubMenu->removeAction(item.mAction);
}

int Menu::PositionOf(const Menu& item) const {
    const auto it = std::find(mItems.begin(), mItems.end(), &item);
    return it == mItems.end() ? -1 : static_cast<int>(it - mItems.begin());
}

Menu* Menu::MakeLike(const Menu& first) {
    if (first.mParentMenu) {
        auto* item = new Menu(first.Name(), {}, first.mParentMenu, nullptr);
        first.mParentMenu->Insert(*item, first.mParentMenu->PositionOf(first) + 1);
        return item;
    }
    if (first.mBar) return &first.mBar->Add(first.Name());
    return new Menu(first.Name(), {}, first.parent());
}

void Menu::SetIndex(int index) {
    mIndex = index;
    if (!mParentMenu) return;
    // An element goes right after the element with the next lower index (or before the next higher one).
    const Menu* after = nullptr;
    const Menu* before = nullptr;
    for (const Menu* sibling : mParentMenu->mItems) {
        if (sibling == this || sibling->mIndex < 0 || sibling->objectName() != objectName()) continue;
        if (sibling->mIndex < index && (!after || sibling->mIndex > after->mIndex)) after = sibling;
        if (sibling->mIndex > index && (!before || sibling->mIndex < before->mIndex)) before = sibling;
    }
    if (!after && !before) return;
    Menu& parentMenu = *mParentMenu;
    parentMenu.Detach(*this);
    const int position = after ? parentMenu.PositionOf(*after) + 1 : parentMenu.PositionOf(*before);
    parentMenu.Insert(*this, position);
}

void Menu::SetCaption(const std::string& caption) {
    mCaption = caption;
    mAction->setSeparator(IsSeparator());
    ApplyText();
}

void Menu::ApplyText() {
    // A separator with a text is drawn as a section heading that shows it.
    if (IsSeparator()) {
        mAction->setText(QString());
        return;
    }
    QString text = ToQString(mCaption);
    // Qt's menus show what follows a tab as the item's shortcut.
    if (!mShortcut.empty())
        text += QLatin1Char('\t') + QKeySequence(ToQString(mShortcut)).toString(QKeySequence::NativeText);
    mAction->setText(text);
}

void Menu::SetChecked(bool checked) {
    mChecked = checked;
    ApplyChecked();
}

// Only a checked item is checkable, so that unchecked items draw no empty check box.
void Menu::ApplyChecked() {
    mAction->setCheckable(mChecked);
    mAction->setChecked(mChecked);
}

void Menu::SetEnabled(bool enabled) {
    mEnabled = enabled;
    mAction->setEnabled(enabled);
    UpdateShortcuts();
}

void Menu::SetVisible(bool visible) {
    mVisible = visible;
    mAction->setVisible(visible);
    UpdateShortcuts();
    if (mBar && !mParentMenu) mBar->UpdateVisibility();
}

void Menu::SetShortcut(const std::string& keys) {
    if (!keys.empty()) {
        // One key with its modifiers, in Qt's portable text; anything Qt only half understands is refused.
        const QString text = ToQString(keys);
        const QKeySequence sequence = QKeySequence::fromString(text, QKeySequence::PortableText);
        if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown ||
            sequence.toString(QKeySequence::PortableText).compare(text, Qt::CaseInsensitive) != 0)
            RaiseUiError(errInvalidPropertyValue, Name());
    }
    mShortcut = keys;
    ApplyText();
    UpdateShortcuts();
}

bool Menu::Reachable() const {
    for (const Menu* m = this; m; m = m->mParentMenu) {
        if (!m->mVisible || !m->mEnabled) return false;
        if (!m->mParentMenu && !m->mBar) return false;
    }
    return true;
}

// A shortcut that cannot be used is no shortcut at all: it is switched off, so that its keys reach the
// focused control as if no menu had them.
void Menu::UpdateShortcuts() {
    Form* form = Parent();
    const bool usable = !mShortcut.empty() && form && Reachable();
    if (usable && !mShortcutKey) {
        mShortcutKey = new QShortcut(QKeySequence(ToQString(mShortcut)), form);
        mShortcutKey->setContext(Qt::WindowShortcut);
        connect(mShortcutKey, &QShortcut::activated, this, &Menu::OnShortcut);
    } else if (mShortcutKey) {
        mShortcutKey->setKey(QKeySequence(ToQString(mShortcut)));
    }
    if (mShortcutKey) mShortcutKey->setEnabled(usable);
    for (Menu* item : mItems)
        item->UpdateShortcuts();
}

void Menu::OnTriggered() {
    // Qt flips a checkable item on its way here; the program decides what is checked.
    ApplyChecked();
    Click.Raise();
}

void Menu::OnShortcut() {
    if (Reachable() && mItems.empty() && !IsSeparator()) Click.Raise();
}

bool Menu::ChoosableFrom(const Menu& popup) const {
    if (!mItems.empty() || IsSeparator()) return false;
    for (const Menu* m = this; m; m = m->mParentMenu) {
        if (m == &popup) return m != this;
        if (!m->mVisible || !m->mEnabled) return false;
    }
    return false;
}

void Menu::ShowPopup(const QPoint& at) {
    const PopupHook hook = CurrentPopupHook();
    if (hook) {
        QPointer<Menu> chosen = hook(*this);
        if (chosen && chosen->ChoosableFrom(*this)) chosen->Click.Raise();
        return;
    }
    if (dynamic_cast<VirtualClock*>(&Clock()))
        throw std::logic_error("popup menu \"" + Name() + "\" shown without a popup hook");
    if (!mSubMenu) return;
    // The items of a hidden menu are shown all the same: the popup is the menu itself, not its title.
    mSubMenu->exec(at);
}

void PopupMenu(Menu& menu) {
    menu.ShowPopup(QCursor::pos());
}

void PopupMenu(Menu& menu, double x, double y) {
    Form* form = menu.Parent();
    const QPoint inside = TwipsPoint(x, y);
    menu.ShowPopup(form ? form->mapToGlobal(inside + form->ClientOrigin()) : inside);
}

} // namespace platform
