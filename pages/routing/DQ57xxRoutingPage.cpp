/*
 * Supplies the plumbing under the two routing pages: control factories, bindings and the
 * crosspoint dialog's life. Page controls bind through the page's own collection, while the hide
 * box binds through the main window's, which outlives the page, so BindHideMuted remembers the box
 * and Destroy takes it out. For a dialog the order is CreateDialog, then BindDialog per control,
 * then ShowDialog, which judges by the bindings made.
 */
#include "pages/routing/DQ57xxRoutingPage.h"

#include "controls/KIRVButton.h"
#include "controls/KIRVCheckBox.h"
#include "controls/KIRVGrid.h"
#include "framework/BindingCollection.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/CDocViewFactory.h"
#include "framework/IApplication.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "framework/IView.h"
#include "pages/routing/DQ57xxDialogLocation.h"
#include "pages/routing/FMatrixDialog.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"

DQ57xxRoutingPage::DQ57xxRoutingPage(std::string title, QWidget* parent)
    : DQ57xxSignalPathPage(std::move(title), false, parent) {}

DQ57xxRoutingPage::~DQ57xxRoutingPage() = default;

platform::Label* DQ57xxRoutingPage::MakeLabel(QWidget* parent, double left, double top, double width, double height,
                                              const std::string& caption) {
    auto* l = Make<platform::Label>(parent, left, top, width, height);
    l->SetCaption(caption);
    return l;
}

KIRVButton* DQ57xxRoutingPage::MakeGlobalMute() {
    auto* mute = Make<KIRVButton>(this, 120, 120, 1035, 435);
    mute->SetCaption("Safety Mute");
    mute->SetColor(65535);
    mute->SetFlash(true);
    return mute;
}

KIRVCheckBox* DQ57xxRoutingPage::MakeHideMuted() {
    auto* box = Make<KIRVCheckBox>(this, 120, 660, 2400, 285);
    box->SetCaption("Hide muted crosspoints");
    return box;
}

// Null without an application, a main window or a collection, and its callers test for that.
std::shared_ptr<::BindingCollection> DQ57xxRoutingPage::MainFrameBindings() const {
    auto app = GetApplication();
    IView* frame = app ? app->MainFrame() : nullptr;
    return frame ? frame->BindingCollection() : nullptr;
}

// A closed page may live on until the event loop deletes it; its grids stop following the document now, or
// every change of the document (level reports among them) would go on redrawing them.
void DQ57xxRoutingPage::Destroy() {
    for (KIRVGrid* grid : findChildren<KIRVGrid*>()) grid->SetDataSource(nullptr);
    // RemoveControl has to run while the box still exists; clearing the pointer afterwards makes a
    // second Destroy skip it.
    if (mHideMuted) {
        if (auto bindings = MainFrameBindings()) bindings->RemoveControl(mHideMuted);
        mHideMuted = nullptr;
    }
    ISubView::Destroy();
}

void DQ57xxRoutingPage::SetDialogLocation(platform::Form& dialog) { ::SetDialogLocation(dialog); }

std::string DQ57xxRoutingPage::OwnKey(const std::string& key) const {
    IView* parent = Parent();
    auto document = parent ? parent->Document() : nullptr;
    IAttributeStore* store = document ? document->AttributeStore() : nullptr;
    // Falls back to the key as given at every step that yields nothing, so a caller can bind
    // without testing.
    if (!store || !store->Store()) return key;
    auto attribute = store->Store()->GetAttribute(key);
    return attribute ? attribute->Name() : key;
}

void DQ57xxRoutingPage::SetBusyPointer(bool on) {
    if (on) {
        // One pointer is saved, so calls must come in pairs: a second true before the false would
        // save the hourglass and leave it on.
        mSavedPointer = MousePointer();
        SetMousePointer(platform::vbArrowHourglass);
    } else {
        SetMousePointer(mSavedPointer);
    }
}

void DQ57xxRoutingPage::Bind(QObject* control, const std::string& property, const std::string& key, bool setTag) {
    if (setTag)
        if (auto* c = dynamic_cast<platform::Control*>(qobject_cast<QWidget*>(control))) c->SetTag(key);
    if (auto bindings = BindingCollection()) bindings->Add(control, property, key, "", "", "Value");
}

void DQ57xxRoutingPage::BindHideMuted(KIRVCheckBox* box) {
    box->SetTag("HideMutedCrosspoints");
    if (auto bindings = MainFrameBindings()) {
        // Remembered only when there is a collection to bind through, so Destroy removes just what
        // was added here.
        mHideMuted = box;
        bindings->Add(box, "Value", box->Tag(), "", "", "Value");
    }
}

bool DQ57xxRoutingPage::MainFrameWriting() const {
    auto bindings = MainFrameBindings();
    return bindings && bindings->WritingControls();
}

FMatrixDialog* DQ57xxRoutingPage::CreateDialog() {
    IView* parent = Parent();
    // A page without a parent view has no document, and CreateView then returns null.
    return DQ57xxBoundDialog::CreateFor<FMatrixDialog>("FMatrixDialog", parent ? parent->Document() : nullptr);
}

void DQ57xxRoutingPage::BindDialog(FMatrixDialog& dialog, QObject* control, const std::string& key) {
    dialog.Bind(control, "Value", key, false);
}

void DQ57xxRoutingPage::ShowDialog(FMatrixDialog& dialog) {
    // A dialog for which no key was bound would show controls tied to nothing; having no
    // collection counts as zero too.
    if (dialog.BindingCount() == 0) {
        platform::Unload(dialog);
        return;
    }
    dialog.ShowAtPointer();
}
