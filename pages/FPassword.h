#pragma once
// The modal password boxes. FPassword asks once (the settings upload asks it for a current password);
// FChangePassword asks twice for a new one (the Options page). The caller sets the prompt (Text) and, when it
// wishes, the caption, shows the box modally and reads Result ("Ok" or "Cancel"; "Cancel" also after the
// close box or Escape) and Password. F1 opens the help's contents.
//
// The boxes show "*" for every character typed; the password itself goes only to the caller.

#include <string>

#include "platform/ui/ControlArray.h"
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
    // Follows the box on every change.
    const std::string& Password() const { return mPassword; }
    const std::string& Result() const { return mResult; }

    platform::Label* lbText;
    platform::TextBox* tbPassword;
    platform::CommandButton* cmdOk;
    platform::CommandButton* cmdCancel;

private:
    void Close(const char* result);

    std::string mResult = "Cancel";
    std::string mPassword;
};

class FChangePassword : public platform::Form {
    Q_OBJECT

public:
    explicit FChangePassword(QWidget* parent = nullptr);

    void SetText(const std::string& prompt);
    std::string Text() const;
    // Set only when Ok found both entries equal.
    const std::string& Password() const { return mPassword; }
    const std::string& Result() const { return mResult; }

    platform::Label* lbText;
    platform::Label* lbEnter;
    platform::Label* lbAgain;
    platform::ControlArray<platform::TextBox> tbPassword;
    platform::CommandButton* cmdOk;
    platform::CommandButton* cmdCancel;

private:
    void cmdOk_Click();
    void Close(const char* result);

    std::string mResult = "Cancel";
    std::string mPassword;
};
