/*
 * Builds the frame of a small modal dialog and carries it from creation to closing. CreateView
 * asks the application's factory for the view, Create validates the controls once the base view is
 * set up, and the opener then adds its bindings before the modal Show blocks. Key presses arrive
 * through the handler connected in the constructor, and OK and Esc both end in Unload.
 */
#include "pages/routing/DQ57xxBoundDialog.h"

#include "framework/BindingCollection.h"
#include "framework/CDocViewFactory.h"
#include "framework/IApplication.h"
#include "framework/MHTMLHelp.h"
#include "pages/routing/DQ57xxDialogLocation.h"
#include "pages/signalpath/DQ57xxPagePlace.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Control.h"
#include "platform/ui/KeyCodes.h"

using namespace platform;

DQ57xxBoundDialog::DQ57xxBoundDialog(const std::string& name, const std::string& caption, double width,
                                     double height) {
    SetName(name);
    SetCaption(caption);
    SetBorderStyle(vbFixedSingle);
    SetKeyPreview(true);
    Move(0, 0, width, height);
    KeyDown.Connect([this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); });
}

DQ57xxBoundDialog::~DQ57xxBoundDialog() = default;

IView* DQ57xxBoundDialog::CreateView(const std::string& templateName, const std::shared_ptr<IDocument>& document) {
    auto app = GetApplication();
    auto factory = app ? app->DocViewFactory() : nullptr;
    if (!factory || !document) return nullptr;
    return factory->CreateView(templateName, document);
}

CommandButton* DQ57xxBoundDialog::MakeOKButton(double left, double top, double width, double height) {
    auto* ok = DQ57xxPagePlace<CommandButton>(this, left, top, width, height);
    ok->SetCaption("OK");
    ok->Click.Connect([this] {
        // Validation comes first because an edit still held by the focused control would be lost
        // with the unload.
        ValidateControls();
        platform::Unload(*this);
    });
    return ok;
}

void DQ57xxBoundDialog::Bind(QObject* control, const std::string& property, const std::string& key, bool setTag) {
    auto bindings = BindingCollection();
    if (!bindings) return;
    // The Tag goes in before Add, since Add sets the control at once and a change handler may then
    // read the key.
    if (setTag)
        if (auto* c = dynamic_cast<platform::Control*>(control)) c->SetTag(key);
    bindings->Add(control, property, key, "", "", "Value");
}

int DQ57xxBoundDialog::BindingCount() {
    auto bindings = BindingCollection();
    return bindings ? bindings->Count() : 0;
}

bool DQ57xxBoundDialog::UserOperation() const {
    // Without a binding collection nothing can be writing the controls, so the answer is true.
    auto bindings = BindingCollection();
    return !(bindings && bindings->WritingControls());
}

void DQ57xxBoundDialog::Form_KeyDown(int& keyCode, int) {
    if (keyCode == vbKeyF1) {
        ShowHelp("finder");
        // Zeroed so that the key is used up here and the focused control does not act on it as
        // well.
        keyCode = 0;
    } else if (keyCode == vbKeyEscape) {
        keyCode = 0;
        platform::Unload(*this);
    }
}

void DQ57xxBoundDialog::ShowAtPointer() {
    SetDialogLocation(*this);
    Show(std::string());
}

void DQ57xxBoundDialog::Show(const std::string&) {
    auto app = GetApplication();
    QWidget* owner = app ? app->DialogOwner() : nullptr;
    platform::Form::Show(vbModal, owner);
}

void DQ57xxBoundDialog::Create(const std::shared_ptr<IDocument>& document,
                               const std::shared_ptr<CViewTemplate>& viewTemplate,
                               const std::shared_ptr<CDocViewFactory>& factory, IView*) {
    ViewForm::Create(document, viewTemplate, factory, this);
    ValidateControls();
}
