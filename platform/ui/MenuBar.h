#pragma once
// The menu bar of a form: its top-level menus, left to right. The bar lies along the top of the form and is
// shown while at least one top-level menu is visible; the form's client area (where its controls are placed
// and what ScaleHeight measures) begins below it, and the controls move along when the bar comes or goes.

#include <QMenuBar>
#include <string>
#include <vector>

namespace platform {

class Form;
class Menu;

class MenuBar : public QMenuBar {
    Q_OBJECT

public:
    explicit MenuBar(Form& form);
    ~MenuBar() override;

    // Appends a top-level menu.
    Menu& Add(const std::string& name, const std::string& caption = {});
    std::vector<Menu*> Menus() const;
    Form& Parent() const { return mForm; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class Menu;
    void Detach(Menu& menu);
    void UpdateVisibility();

    Form& mForm;
    std::vector<Menu*> mMenus;
    int mShownHeight = 0; // the height the form's controls are moved down by
    bool mDestroying = false;
};

} // namespace platform
