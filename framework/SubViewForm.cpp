/*
 * Ties a form's load and unload to the page state its container reads, and reports the page to the
 * object counters.
 */
#include "framework/SubViewForm.h"

#include "framework/ObjectWatch.h"

SubViewForm::SubViewForm(std::string title, QWidget* parent) : platform::Form(parent), mTitle(std::move(title)) {
    Initialize.Connect([this] {
        // During construction metaObject would still name this base class, so the name is taken in
        // Initialize and kept.
        mWatchName = metaObject()->className();
        ObjectWatchInit(mWatchName);
    });
    // Connected first, so the derived page's own Load handlers find the page marked already.
    Load.Connect([this] {
        SetChildStyle();
        SetLoaded(true);
    });
}

SubViewForm::~SubViewForm() {
    // An empty name means no Init was reported, so no Term may follow.
    if (!mWatchName.empty()) ObjectWatchTerm(mWatchName);
}

void SubViewForm::Show(const std::string&) { platform::Form::Show(platform::vbModeless); }

void SubViewForm::Hide() { platform::Form::Hide(); }

void SubViewForm::Create(IView* parent, const std::string&, ISubView*) { ISubView::Create(parent, mTitle, this); }

void SubViewForm::SetChildStyle() { platform::Form::SetChildStyle(); }

void SubViewForm::FormUnloaded() {
    // Cleared first, so Destroy overrides already see the page as not loaded.
    SetLoaded(false);
    Destroy();
}
