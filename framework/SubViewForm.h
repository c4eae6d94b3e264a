#pragma once
// The base of every tab page of a property page: a form that is its own ISubView, with the page's fixed title.
//
// As with ViewForm, the form's and the interface's names are settled here: Show(index) shows the form
// modeless (inside its container), Hide hides it, SetChildStyle marks it as a child window, and Loaded is the
// page's flag (True from the form's load to its unload), which the container consults.
// When the form loads it takes the child style and sets Loaded; the derived page binds its controls in its own
// Load handler. When it unloads (after the derived page's Unload handlers) Loaded goes False and the page's
// Destroy runs: a page overrides Destroy for its own clean-up (switching level reporting off through SetValue,
// say) and ends with ISubView::Destroy.
//
// A page class carries Q_OBJECT: its class name is the form's name, which its container and the property
// page's tabs know it by.

#include <string>

#include "framework/ISubView.h"
#include "platform/ui/Form.h"

class SubViewForm : public platform::Form, public ISubView {
    Q_OBJECT

public:
    explicit SubViewForm(std::string title, QWidget* parent = nullptr);
    ~SubViewForm() override;

    const std::string& Title() const { return mTitle; }

    using platform::Form::Show;
    void Show(const std::string& index) override;
    void Hide() override;
    bool Loaded() const override { return ISubView::Loaded(); }
    // Passes the page's own title as its name (its container passes none) and the page as implementer.
    void Create(IView* parent, const std::string& subViewName, ISubView* implementer = nullptr) override;
    void SetChildStyle() override;

protected:
    void FormUnloaded() override;

private:
    std::string mTitle;
    std::string mWatchName;
};
