#pragma once
// The question before a preset operation while other devices of the line share the chain: this device only,
// or all linked devices. The answer comes back as a word (ReturnCode: "SaveToAll", "RestoreToOne", ...;
// "Cancel" unless OK was pressed) and is remembered in the application's "SaveLinkedPresets"; ticking "Do
// not show me this choice again." clears "ShowLinkedPresetsNag", after which the Presets page takes the
// remembered scope for every operation without asking.

#include <cstdint>
#include <string>

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

namespace platform {
class CheckBox;
class CommandButton;
class Label;
class OptionButton;
} // namespace platform

class FSavePresetsDialog : public platform::Form {
    Q_OBJECT

public:
    // DialogType: 0 save, 1 restore, 2 delete, anything else the power-on preset.
    enum Type : std::int32_t { kSave = 0, kRestore = 1, kDelete = 2, kPowerOn = 3 };

    explicit FSavePresetsDialog(QWidget* parent = nullptr);

    std::int16_t PresetNumber() const { return mPresetNumber; }
    void SetPresetNumber(std::int16_t number) { mPresetNumber = number; }
    std::int32_t DialogType() const { return mDialogType; }
    void SetDialogType(std::int32_t type) { mDialogType = type; }
    const std::string& ReturnCode() const { return mReturnCode; }

    platform::Label* Label1;
    platform::ControlArray<platform::OptionButton> obSavePresets;
    platform::CheckBox* cbDontShowAgain;
    platform::CommandButton* OKButton;
    platform::CommandButton* CancelButton;

private:
    void Form_Load();
    void OKButton_Click();
    void CancelButton_Click();

    std::int16_t mPresetNumber = 0;
    std::int32_t mDialogType = 0;
    std::string mReturnCode = "Cancel";
};
