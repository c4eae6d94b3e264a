#pragma once
// What the small modal dialogs opened by a click share, the crosspoint dialog of the routing pages and the
// bus automixer's input dialog: a view of the clicked document, with a fixed border, that sees key presses
// before its controls do. Its opener gets it from the factory by its view template (CreateFor), binds its
// controls (Bind), places it with its right edge at the pointer and shows it modally (ShowAtPointer). OK
// commits the focused control and closes; Esc closes at once, without validating; F1 opens the help at
// "finder".

#include <memory>
#include <string>

#include "framework/ViewForm.h"

class IDocument;
namespace platform {
class CommandButton;
}

class DQ57xxBoundDialog : public ViewForm {
    Q_OBJECT

public:
    ~DQ57xxBoundDialog() override;

    // The dialog of the view template for the document, from the application's factory; null without a
    // factory or a document.
    template <class Dialog>
    static Dialog* CreateFor(const std::string& templateName, const std::shared_ptr<IDocument>& document) {
        return dynamic_cast<Dialog*>(CreateView(templateName, document));
    }

    // Ties the control's property to the key through the dialog's bindings, which set the control from the
    // attribute at once; with setTag the key goes into the control's Tag first.
    void Bind(QObject* control, const std::string& property, const std::string& key, bool setTag);
    int BindingCount();
    // Places the dialog next to the pointer, inside the screen, and shows it.
    void ShowAtPointer();

    // Modal: returns when the dialog has closed.
    void Show(const std::string& index) override;
    // The bindings keep the controls in step with the attributes.
    void Update(const std::shared_ptr<IDocument>&, const std::string&, const vb::Variant&) override {}
    // The base view's Create with this dialog as the implementing view, then the controls are validated.
    void Create(const std::shared_ptr<IDocument>& document, const std::shared_ptr<CViewTemplate>& viewTemplate,
                const std::shared_ptr<CDocViewFactory>& factory, IView* implementer = nullptr) override;

protected:
    // The form's name, its designed title and its client area in twips.
    DQ57xxBoundDialog(const std::string& name, const std::string& caption, double width, double height);

    // The OK button, at its place: validates the controls and closes the dialog.
    platform::CommandButton* MakeOKButton(double left, double top, double width, double height);
    // A binding that sets a control must not commit whatever the focused control holds.
    bool UserOperation() const;

private:
    static IView* CreateView(const std::string& templateName, const std::shared_ptr<IDocument>& document);
    void Form_KeyDown(int& keyCode, int shift);
};
