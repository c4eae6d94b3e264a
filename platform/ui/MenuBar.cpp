#include "platform/ui/MenuBar.h"

#include <QEvent>
#include <algorithm>

#include "platform/ui/Form.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"

namespace platform {

MenuBar::MenuBar(Form& form) : QMenuBar(&form), mForm(form) {
    // The bar belongs to the window itself, never to a desktop-wide menu.
    setNativeMenuBar(false);
    hide();
    form.mMenuBar = this;
    form.installEventFilter(this);
}

MenuBar::~MenuBar() {
    // The menus reach back into this bar while they go, so they go before its members do.
    mDestroying = true;
    const std::vector<Menu*> menus = mMenus;
    for (Menu* menu : menus)
        delete menu;
}

Menu& MenuBar::Add(const std::string& name, const std::string& caption) {
    auto* menu = new Menu(name, caption, nullptr, this);
    mMenus.push_back(menu);
    addAction(&menu->Action());
    UpdateVisibility();
    return *menu;
}

std::vector<Menu*> MenuBar::Menus() const {
    return mMenus;
}

void MenuBar::Detach(Menu& menu) {
    mMenus.erase(std::remove(mMenus.begin(), mMenus.end(), &menu), mMenus.end());
    if (!mDestroying) UpdateVisibility();
}

void MenuBar::UpdateVisibility() {
    const bool wanted = std::any_of(mMenus.begin(), mMenus.end(), [](const Menu* m) { return m->Visible(); });
    const int height = wanted ? sizeHint().height() : 0;
    if (height == mShownHeight) return;
    const int delta = height - mShownHeight;
    mShownHeight = height;
    setGeometry(0, 0, mForm.width(), height);
    setVisible(wanted);
    for (QObject* child : mForm.children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget == this || widget->isWindow()) continue;
        widget->move(widget->pos() + QPoint(0, delta));
    }
    ArrangeAlignedControls(mForm);
}

bool MenuBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &mForm && event->type() == QEvent::Resize && mShownHeight > 0)
        setGeometry(0, 0, mForm.width(), mShownHeight);
    return false;
}

} // namespace platform
