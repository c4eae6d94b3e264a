#pragma once
// The question which IR-remote macro defaults to restore: one macro on one device, that macro on every device,
// or every IR-remote macro of one device. The macro editor fills it (the macro first, then the devices, then
// the current one), shows it modally and reads the answer; the dialog itself sends nothing.
//
// ReturnValue: -1 cancelled (Cancel, Esc, the close box), 0 the macro on the chosen device, 1 the macro on all
// devices, 2 all IR-remote macros on the chosen device.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Form.h"

namespace platform {
class ComboBox;
class CommandButton;
class Label;
class OptionButton;
} // namespace platform

class FRestoreMacroDefaults : public platform::Form {
    Q_OBJECT

public:
    // Wider than the 5490 twips of the original design, so the option captions fit beside their lists.
    static constexpr double kClientWidth = 6300;
    static constexpr double kClientHeight = 2640;

    FRestoreMacroDefaults();
    ~FRestoreMacroDefaults() override;

    platform::Label* Label1;
    std::vector<platform::OptionButton*> obMacroDevice;
    std::vector<platform::ComboBox*> cbDevice;
    platform::CommandButton* OKButton;
    platform::CommandButton* CancelButton;

    // Appends the device to both lists, the tag as its item data.
    void AddDeviceToCombo(const std::string& name, std::int16_t tag);
    // Selects the device of that name in both lists.
    void SetSelectedDevice(const std::string& name);
    std::int16_t SelectedDeviceIndex() const { return mSelectedDeviceIndex; }
    std::int16_t ReturnValue() const { return mReturnValue; }
    // Set before the dialog loads: the captions are built then.
    std::int16_t SelectedMacro() const { return mSelectedMacro; }
    void SetSelectedMacro(std::int16_t macro) { mSelectedMacro = macro; }

private:
    void Form_Load();
    void obMacroDevice_Click(int index);
    void cbDevice_Click(int index);

    std::int16_t mSelectedMacro = 0;
    std::int16_t mReturnValue = -1;
    std::int16_t mSelectedDeviceIndex = 0;
    bool mFollowing = false;
};
