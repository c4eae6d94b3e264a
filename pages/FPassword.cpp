#include "pages/FPassword.h"

#include "framework/MHTMLHelp.h"
#include "platform/system/Prompts.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

namespace {

const char* const kPasswordDesignText =
    "Please enter the password in the box below.  New password will be set after upload.";

platform::TextBox* PasswordEntry(QWidget* parent, double top) {
    auto* box = new platform::TextBox(parent);
    box->SetPasswordChar("*");
    box->Move(240, top, 4320, 315);
    return box;
}

} // namespace

FPassword::FPassword(QWidget* parent) : platform::Form(parent) {
    SetName("FPassword");
    SetCaption("Enter Password");
    SetKeyPreview(true);
    lbText = new platform::Label(this);
    lbText->SetName("lbText");
    lbText->setWordWrap(true);
    lbText->SetCaption(kPasswordDesignText);
    lbText->Move(240, 180, 4320, 615);
    tbPassword = PasswordEntry(this, 900);
    tbPassword->SetName("tbPassword");
    cmdOk = new platform::CommandButton(this);
    cmdOk->SetName("cmdOk");
    cmdOk->SetCaption("Ok");
    cmdOk->SetDefault(true);
    cmdOk->Move(1980, 1440, 1215, 375);
    cmdCancel = new platform::CommandButton(this);
    cmdCancel->SetName("cmdCancel");
    cmdCancel->SetCaption("Cancel");
    cmdCancel->Move(3345, 1440, 1215, 375);
    Move(Left(), Top(), 4920, 2400);

    Load.Connect([this] { mResult = "Cancel"; });
    KeyDown.Connect([this](int& keyCode, int) {
        if (keyCode == platform::vbKeyF1) {
            keyCode = 0;
            ShowHelp("finder");
        } else if (keyCode == platform::vbKeyEscape) {
            keyCode = 0;
            Close("Cancel");
        }
    });
    tbPassword->Change.Connect([this] { mPassword = tbPassword->Text(); });
    cmdOk->Click.Connect([this] { Close("Ok"); });
    cmdCancel->Click.Connect([this] { Close("Cancel"); });
}

void FPassword::SetText(const std::string& prompt) { lbText->SetCaption(prompt); }

std::string FPassword::Text() const { return lbText->Caption(); }

void FPassword::Close(const char* result) {
    mResult = result;
    platform::Unload(*this);
}

FChangePassword::FChangePassword(QWidget* parent) : platform::Form(parent), tbPassword("tbPassword") {
    SetName("FChangePassword");
    SetCaption("Change Password");
    SetKeyPreview(true);
    // Created in their tab order: the box opens with the focus on Cancel, so a stray Enter changes nothing.
    cmdCancel = new platform::CommandButton(this);
    cmdCancel->SetName("cmdCancel");
    cmdCancel->SetCaption("Cancel");
    cmdCancel->Move(3345, 2580, 1215, 375);
    cmdOk = new platform::CommandButton(this);
    cmdOk->SetName("cmdOk");
    cmdOk->SetCaption("Ok");
    cmdOk->Move(1980, 2580, 1215, 375);
    lbText = new platform::Label(this);
    lbText->SetName("lbText");
    lbText->setWordWrap(true);
    lbText->SetCaption(kPasswordDesignText);
    lbText->Move(240, 180, 4320, 615);
    lbEnter = new platform::Label(this);
    lbEnter->SetCaption("Enter the password");
    lbEnter->Move(240, 900, 4320, 255);
    tbPassword.Add(0, PasswordEntry(this, 1170));
    lbAgain = new platform::Label(this);
    lbAgain->SetCaption("Enter it again");
    lbAgain->Move(240, 1620, 4320, 255);
    tbPassword.Add(1, PasswordEntry(this, 1890));
    QWidget::setTabOrder(cmdCancel, cmdOk);
    QWidget::setTabOrder(cmdOk, &tbPassword(0));
    QWidget::setTabOrder(&tbPassword(0), &tbPassword(1));
    Move(Left(), Top(), 4920, 3540);

    Load.Connect([this] {
        mResult = "Cancel";
        cmdCancel->SetFocus();
    });
    KeyDown.Connect([this](int& keyCode, int) {
        if (keyCode == platform::vbKeyF1) {
            keyCode = 0;
            ShowHelp("finder");
        } else if (keyCode == platform::vbKeyEscape) {
            keyCode = 0;
            Close("Cancel");
        }
    });
    cmdOk->Click.Connect([this] { cmdOk_Click(); });
    cmdCancel->Click.Connect([this] { Close("Cancel"); });
}

void FChangePassword::SetText(const std::string& prompt) { lbText->SetCaption(prompt); }

std::string FChangePassword::Text() const { return lbText->Caption(); }

void FChangePassword::cmdOk_Click() {
    const std::string first = tbPassword(0).Text();
    if (first != tbPassword(1).Text()) {
        platform::MsgBox("Passwords do not match.  Please re-enter.", platform::vbOKOnly, "Entry Error");
        tbPassword(0).SetText("");
        tbPassword(1).SetText("");
        return;
    }
    mPassword = first;
    Close("Ok");
}

void FChangePassword::Close(const char* result) {
    mResult = result;
    platform::Unload(*this);
}
