#pragma once
// The warning shown before a silent preset recall ("PRESETQ") goes into a macro or a logic step. OK with
// the box ticked switches the warning off ("PresetQNag" False), OK with it clear keeps it on; Cancel leaves
// the setting alone. The caller inserts the command whatever the answer.

#include "platform/ui/Form.h"

namespace platform {
class CheckBox;
class CommandButton;
class TextBox;
} // namespace platform

class FNagDialog : public platform::Form {
    Q_OBJECT

public:
    explicit FNagDialog(QWidget* parent = nullptr);

    platform::TextBox* Text1;
    platform::CheckBox* cbDontShowAgain;
    platform::CommandButton* OKButton;
    platform::CommandButton* CancelButton;
};
