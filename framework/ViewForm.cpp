/*
 * Lets a form serve as its own document view and joins the two lifetimes at the unload, where
 * FormUnloaded detaches the view.
 */
#include "framework/ViewForm.h"

#include "framework/ObjectWatch.h"

ViewForm::ViewForm(QWidget* parent) : platform::Form(parent) {
    // Counted under the derived form's own class, which is known only once construction is over.
    Initialize.Connect([this] {
        mWatchName = metaObject()->className();
        ObjectWatchInit(mWatchName);
    });
}

ViewForm::~ViewForm() {
    // The stored name repeats what Init reported; the derived part is gone by now, so metaObject
    // would name this base.
    if (!mWatchName.empty()) ObjectWatchTerm(mWatchName);
}

void ViewForm::Show(const std::string&) { platform::Form::Show(platform::vbModeless); }

void ViewForm::Hide() { platform::Form::Hide(); }

void ViewForm::Create(const std::shared_ptr<IDocument>& document, const std::shared_ptr<CViewTemplate>& viewTemplate,
                      const std::shared_ptr<CDocViewFactory>& factory, IView*) {
    IView::Create(document, viewTemplate, factory, this);
}

// FormUnloaded ends the view, so calling IView::Destroy here as well would run it twice.
void ViewForm::Destroy() { platform::Unload(*this); }

void ViewForm::SetChildStyle() { platform::Form::SetChildStyle(); }

void ViewForm::FormUnloaded() { IView::Destroy(); }
