/*
 * Shows a modal reminder with two buttons and keeps the user's choice as a string for the caller
 * to read after Show returns. The constructor builds the controls with the exit wording, and the
 * load handler rewrites caption, text and button for the requested warning type, so the type has
 * to be set before the form loads. The button handlers store the answer and hide the form;
 * unloading it is left to the caller.
 */
#include "app/FExitWarning.h"

#include "framework/MHTMLHelp.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Label.h"

namespace {

const char* const kCloseText = "Before you close a project, please check that you have done the following:";
const char* const kExitText = "Before you exit MixWeaver, please check that you have done the following:";

} // namespace

FExitWarning::FExitWarning(QWidget* parent) : platform::Form(parent) {
    SetName("FExitWarning");
    SetCaption("Exit Warning!");
    SetKeyPreview(true);
    auto label = [this](const char* name, const std::string& caption, double l, double t, double w, double h) {
        auto* l_ = new platform::Label(this);
        l_->SetName(name);
        l_->SetCaption(caption);
        l_->Move(l, t, w, h);
        return l_;
    };
    lblText = label("lblText", kExitText, 240, 180, 5760, 495);
    lblNumber1 = label("lblNumber1", "1.", 360, 840, 300, 255);
    lblHint1 = label("lblHint1",
                     "If you made any changes to a connected device, verify that you have saved the settings to a "
                     "preset.",
                     720, 840, 5280, 495);
    lblNumber2 = label("lblNumber2", "2.", 360, 1500, 300, 255);
    lblHint2 = label("lblHint2", "If you have edited a project file while offline, be sure to save that project file.",
                     720, 1500, 5280, 495);
    cmdWait = new platform::CommandButton(this);
    cmdWait->SetName("cmdWait");
    cmdWait->SetCaption("Wait!  I need to Save!");
    // Cancel and Default sit on the same button, so both Escape and Enter give the answer that
    // keeps the project open.
    cmdWait->SetCancel(true);
    cmdWait->SetDefault(true);
    cmdWait->Move(1200, 2220, 2280, 420);
    cmdExit = new platform::CommandButton(this);
    cmdExit->SetName("cmdExit");
    cmdExit->SetCaption("Exit");
    cmdExit->Move(3720, 2220, 1335, 420);
    Move(Left(), Top(), 6360, 3180);

    Load.Connect([this] { Form_Load(); });
    KeyDown.Connect([this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); });
    cmdWait->Click.Connect([this] {
        mResult = "Wait";
        Hide();
    });
    cmdExit->Click.Connect([this] {
        mResult = "Exit";
        Hide();
    });
}

void FExitWarning::Form_Load() {
    // Reset on each load, so that a form closed without either button reads as "Wait" and an
    // earlier "Exit" cannot linger.
    mResult = "Wait";
    const bool closing = mWarnType == 1;
    SetCaption(closing ? "Project Close Warning!" : "Exit Warning!");
    lblText->SetCaption(closing ? kCloseText : kExitText);
    cmdExit->SetCaption(closing ? "Close" : "Exit");
}

void FExitWarning::Form_KeyDown(int& keyCode, int) {
    if (keyCode != platform::vbKeyF1) return;
    // Zeroing the code uses the key up, so the focused control does not act on F1 as well.
    keyCode = 0;
    ShowHelp("finder");
}
