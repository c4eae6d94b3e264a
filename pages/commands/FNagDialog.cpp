/*
 * Shows a fixed warning text with a check box and two buttons, and stores the user's wish to see
 * it again through the application object. The OK handler alone writes that setting; both buttons
 * then unload the form.
 */
#include "pages/commands/FNagDialog.h"

#include "framework/IApplication.h"
#include "framework/MHTMLHelp.h"
#include "platform/ui/BorderStyle.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/TextBox.h"

FNagDialog::FNagDialog(QWidget* parent) : platform::Form(parent) {
    SetName("FNagDialog");
    SetCaption("Warning");
    SetBorderStyle(platform::vbFixedDialog);
    Text1 = new platform::TextBox(this, true);
    Text1->SetName("Text1");
    Text1->SetText("The PRESETQ command executes silently on a device and does not send acknowledgements.  This can "
                   "result in an inconsistent state in MixWeaver that can lead to unexpected results when interacting "
                   "with a device.\r\n");
    // Locked text can be read and selected but not changed.
    Text1->SetLocked(true);
    // A box of wrapped lines without scroll bars, as a text box is unless it asks for them.
    Text1->SetScrollBars(false);
    Text1->Move(240, 180, 5400, 1335);
    cbDontShowAgain = new platform::CheckBox(this);
    cbDontShowAgain->SetName("cbDontShowAgain");
    cbDontShowAgain->SetCaption("Do not show me this warning again.");
    cbDontShowAgain->Move(240, 1620, 5400, 315);
    OKButton = new platform::CommandButton(this);
    OKButton->SetName("OKButton");
    OKButton->SetCaption("OK");
    OKButton->SetDefault(true);
    OKButton->Move(3060, 2100, 1215, 375);
    CancelButton = new platform::CommandButton(this);
    CancelButton->SetName("CancelButton");
    CancelButton->SetCaption("Cancel");
    CancelButton->SetCancel(true);
    CancelButton->Move(4425, 2100, 1215, 375);
    Move(Left(), Top(), 6000, 3060);
    // With key preview on, the form sees F1 first, whichever control has the focus.
    SetKeyPreview(true);

    OKButton->Click.Connect([this] {
        // The setting means "show", the box means "don't show", hence the comparison with 0: a
        // clear box stores true, a ticked one false. Without an application object nothing is
        // stored and the form still closes.
        if (auto app = GetApplication()) app->SetShowPresetQNag(cbDontShowAgain->Value() == 0);
        platform::Unload(*this);
    });
    CancelButton->Click.Connect([this] { platform::Unload(*this); });
    KeyDown.Connect([](int& keyCode, int) {
        if (keyCode == platform::vbKeyF1) ShowHelp("finder");
    });
}
