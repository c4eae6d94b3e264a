#pragma once
// Asks which parts of a device to copy (settings, presets, macros, ID) and how: "Apply", "ApplyToAll",
// "Skip" or "Cancel", by the button that closed it; "" when it was closed otherwise. The enable flags, set
// before loading, decide which of the first three boxes the user may change; ID can always be ticked.

#include <string>

#include "platform/ui/Form.h"

namespace platform {
class CheckBox;
class CommandButton;
class Label;
} // namespace platform

class FDeviceCopySelect : public platform::Form {
    Q_OBJECT

public:
    explicit FDeviceCopySelect(QWidget* parent = nullptr);

    void SetSettingsEnabled(bool on) { mSettingsEnabled = on; }
    void SetPresetsEnabled(bool on) { mPresetsEnabled = on; }
    void SetMacrosEnabled(bool on) { mMacrosEnabled = on; }
    bool Settings() const;
    bool Presets() const;
    bool Macros() const;
    bool ID() const;
    const std::string& Result() const { return mResult; }

    platform::Label* lblTitle;
    platform::CheckBox* ckSettings;
    platform::CheckBox* ckPresets;
    platform::CheckBox* ckMacros;
    platform::CheckBox* ckID;
    platform::CommandButton* cmdApply;
    platform::CommandButton* cmdApplyToAll;
    platform::CommandButton* cmdSkip;
    platform::CommandButton* cmdCancel;

private:
    void Form_Load();

    bool mSettingsEnabled = true;
    bool mPresetsEnabled = true;
    bool mMacrosEnabled = true;
    std::string mResult;
};
