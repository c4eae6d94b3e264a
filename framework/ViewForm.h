#pragma once
// The base of every window and dialog that is a view of a document: a form that is its own IView.
//
// The form and the view interface share the names Show, Hide and SetChildStyle; this class settles them once:
//   - Show(index) is the view's show: the form shows itself modeless (a property page overrides it to select
//     the tab named by the index); Show(modal, owner) stays the form's own;
//   - Hide hides the form; SetChildStyle marks the form as a child window.
// Destroy unloads the form, and an unload that goes through (by Destroy, by code or by the user closing the
// window) ends the view: it leaves its document and the factory after the form's own Unload handlers ran, so
// those still reach the document.
//
// A view form derives from this class (with Q_OBJECT, so that it carries its own class name), overrides
// Update for the notifications it handles (always "Nothing": fill every control from the document), and binds
// its controls in its Create (after calling ViewForm::Create) or in its Load handler.

#include <string>

#include "framework/IView.h"
#include "platform/ui/Form.h"

class ViewForm : public platform::Form, public IView {
    Q_OBJECT

public:
    explicit ViewForm(QWidget* parent = nullptr);
    ~ViewForm() override;

    using platform::Form::Show;
    void Show(const std::string& index) override;
    void Hide() override;
    // The form is the implementer, whatever the caller passes.
    void Create(const std::shared_ptr<IDocument>& document, const std::shared_ptr<CViewTemplate>& viewTemplate,
                const std::shared_ptr<CDocViewFactory>& factory, IView* implementer = nullptr) override;
    // Unloads the form; the unload ends the view.
    void Destroy() override;
    void SetChildStyle() override;

protected:
    void FormUnloaded() override;

private:
    std::string mWatchName;
};
