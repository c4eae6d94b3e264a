#pragma once
// The one-line value prompt of the command editors: the telephone number of a dial step, the command of a
// broadcast step. The caller sets the caption and DialogText, shows it modally and reads ReturnValue, which
// is the text as typed after OK and "" however else the prompt closed.

#include <string>

#include "platform/ui/Form.h"

namespace platform {
class CommandButton;
class Label;
class TextBox;
} // namespace platform

class FEnterMacroValue : public platform::Form {
    Q_OBJECT

public:
    explicit FEnterMacroValue(QWidget* parent = nullptr);

    void SetDialogText(const std::string& prompt);
    const std::string& ReturnValue() const { return mEntered; }

    platform::Label* Label1;
    platform::TextBox* EditMacroValue;
    platform::CommandButton* OKButton;
    platform::CommandButton* CancelButton;

private:
    std::string mEntered;
    bool mConfirmed = false;
};
