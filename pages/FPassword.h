#pragma once
// The modal password box: a prompt above one masked text box, OK and Cancel. The caller sets the caption and
// the prompt, shows it modally and reads Result ("Ok" or "Cancel"; "Cancel" also after the close box or
// Escape) and Password.

#include <string>

#include "platform/ui/Form.h"

namespace platform {
class CommandButton;
class Label;
class TextBox;
} // namespace platform

class FPassword : public platform::Form {
    Q_OBJECT

public:
    explicit FPassword(QWidget* parent = nullptr);

    void SetText(const std::string& prompt);
    std::string Text() const;
    std::string Password() const;
    const std::string& Result() const { return mResult; }

    platform::Label* lblPrompt;
    platform::TextBox* txtPassword;
    platform::CommandButton* cmdOk;
    platform::CommandButton* cmdCancel;

private:
    void Close(const char* result);

    std::string mResult = "Cancel";
};
