#include "pages/FPassword.h"

#include "platform/ui/CommandButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

FPassword::FPassword(QWidget* parent) : platform::Form(parent) {
    SetName("FPassword");
    lblPrompt = new platform::Label(this);
    lblPrompt->SetName("lblPrompt");
    lblPrompt->Move(240, 180, 4320, 615);
    txtPassword = new platform::TextBox(this);
    txtPassword->SetName("txtPassword");
    txtPassword->SetPasswordChar("*");
    txtPassword->Move(240, 900, 4320, 315);
    cmdOk = new platform::CommandButton(this);
    cmdOk->SetName("cmdOk");
    cmdOk->SetCaption("OK");
    cmdOk->SetDefault(true);
    cmdOk->Move(1980, 1440, 1215, 375);
    cmdCancel = new platform::CommandButton(this);
    cmdCancel->SetName("cmdCancel");
    cmdCancel->SetCaption("Cancel");
    cmdCancel->SetCancel(true);
    cmdCancel->Move(3345, 1440, 1215, 375);
    Move(Left(), Top(), 4920, 2400);

    cmdOk->Click.Connect([this] { Close("Ok"); });
    cmdCancel->Click.Connect([this] { Close("Cancel"); });
}

void FPassword::SetText(const std::string& prompt) { lblPrompt->SetCaption(prompt); }

std::string FPassword::Text() const { return lblPrompt->Caption(); }

std::string FPassword::Password() const { return txtPassword->Text(); }

void FPassword::Close(const char* result) {
    mResult = result;
    platform::Unload(*this);
}
