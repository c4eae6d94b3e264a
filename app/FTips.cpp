/*
 * Builds a small read-only text form that closes itself through Unload and can be shown as a view.
 * It takes nothing from the document: the text box is never filled here, and the label keeps its
 * first caption.
 */
#include "app/FTips.h"

#include "app/CApplication.h"
#include "app/Global.h"
#include "framework/MHTMLHelp.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

FTips::FTips(QWidget* parent) : ViewForm(parent) {
    SetName("FTips");
    SetCaption("Tips and Tricks");
    SetKeyPreview(true);
    Label1 = new platform::Label(this);
    Label1->SetName("Label1");
    Label1->SetCaption("Tip #0:");
    Label1->Move(120, 120, 1215, 255);
    Text1 = new platform::TextBox(this, true);
    Text1->SetName("Text1");
    Text1->Move(120, 420, 4935, 1575);
    Text1->SetLocked(true);
    cmdClose = new platform::CommandButton(this);
    cmdClose->SetName("cmdClose");
    cmdClose->SetCaption("Close");
    cmdClose->Move(3840, 2160, 1215, 375);
    Move(Left(), Top(), 5295, 2760);

    cmdClose->Click.Connect([this] { platform::Unload(*this); });
    KeyDown.Connect([](int& keyCode, int) {
        if (keyCode != platform::vbKeyF1) return;
        keyCode = 0;
        ShowHelp("finder");
    });
}

// The index is ignored. Without an application document the owner is null and the form is shown
// with no owner window.
void FTips::Show(const std::string&) {
    auto app = ApplicationDocument();
    auto* owner = app ? app->DialogOwner() : nullptr;
    // The form's show brings it to the front.
    platform::Form::Show(platform::vbModeless, owner);
    Refresh();
}

// Overridden with an empty body so that notifications leave the form unchanged.
void FTips::Update(const std::shared_ptr<IDocument>&, const std::string&, const vb::Variant&) {}
