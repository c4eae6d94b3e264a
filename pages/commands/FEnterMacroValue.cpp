/*
 * Asks for one line of text in a fixed dialog and keeps what was typed in mEntered as the box
 * changes. The buttons only close the form; the QueryUnload handler then decides, from mConfirmed,
 * whether the text survives for ReturnValue.
 */
#include "pages/commands/FEnterMacroValue.h"

#include "framework/MHTMLHelp.h"
#include "platform/ui/BorderStyle.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

FEnterMacroValue::FEnterMacroValue(QWidget* parent) : platform::Form(parent) {
    SetName("FEnterMacroValue");
    SetCaption("Dial Telephone");
    SetBorderStyle(platform::vbFixedDialog);
    Label1 = new platform::Label(this);
    Label1->SetName("Label1");
    Label1->SetCaption("Enter telephone number to dial:");
    Label1->Move(240, 180, 4320, 255);
    EditMacroValue = new platform::TextBox(this);
    EditMacroValue->SetName("EditMacroValue");
    EditMacroValue->Move(240, 480, 4320, 315);
    OKButton = new platform::CommandButton(this);
    OKButton->SetName("OKButton");
    OKButton->SetCaption("OK");
    OKButton->SetDefault(true);
    OKButton->Move(1980, 1020, 1215, 375);
    CancelButton = new platform::CommandButton(this);
    CancelButton->SetName("CancelButton");
    CancelButton->SetCaption("Cancel");
    CancelButton->SetCancel(true);
    CancelButton->Move(3345, 1020, 1215, 375);
    Move(Left(), Top(), 4920, 1980);
    SetKeyPreview(true);

    // The caret starts in the text box, so the user can type at once.
    Activate.Connect([this] { EditMacroValue->SetFocus(); });
    EditMacroValue->Change.Connect([this] { mEntered = EditMacroValue->Text(); });
    // The flag has to be set before Unload: the QueryUnload handler reads it, and with the two
    // lines swapped it would clear the text the user has just confirmed.
    OKButton->Click.Connect([this] {
        mConfirmed = true;
        platform::Unload(*this);
    });
    CancelButton->Click.Connect([this] { platform::Unload(*this); });
    KeyDown.Connect([](int& keyCode, int) {
        if (keyCode == platform::vbKeyF1) ShowHelp("finder");
    });
    // Whichever way the prompt closes, only OK hands the text back.
    QueryUnload.Connect([this](bool&, int) {
        // Cancel never sets the flag, so its text is dropped here.
        if (!mConfirmed) mEntered.clear();
    });
}

void FEnterMacroValue::SetDialogText(const std::string& prompt) { Label1->SetCaption(prompt); }
