#pragma once
// The "Presets" tab of a DQ3612: the four memory slots of the device (slot 0 the power-on preset), storing
// the live settings in a slot or bringing a slot's settings back, the transfer of all settings, and the reset
// to factory defaults. No control is bound; the buttons call the document.
//
// The memory buttons stay disabled until a slot is chosen; offline they work on the document's preset texts.
// The transfer and the reset need the device: offline they say so and send nothing. The page's own transfer
// shows in the device's progress window, whose Cancel ends it.

#include <array>
#include <memory>
#include <string>

#include "models/pages/OlderModelTabPage.h"

class CDQ3612;
class IDevice;
namespace platform {
class CommandButton;
class Frame;
class Label;
class OptionButton;
class TextBox;
} // namespace platform

class FDQ3612Presets : public OlderModelTabPage {
    Q_OBJECT

public:
    static constexpr int kSlots = 4;

    FDQ3612Presets();
    ~FDQ3612Presets() override;

    // The progress of the page's own transfer moves the progress window; nothing else concerns the page.
    void Update(const std::shared_ptr<IDocument>& source, const std::string& name, const vb::Variant& value) override;

    // The chosen slot: the first option button set, 0 when none is.
    int ChosenSlot() const;

    platform::Label* Label1;
    platform::Frame* Frame1;
    std::array<platform::OptionButton*, kSlots> optPreset{};
    std::array<platform::TextBox*, kSlots> tbPreset{};
    platform::CommandButton* cbSaveToNV;
    platform::CommandButton* cbLoadFromNV;
    platform::CommandButton* cbSynchronize;
    platform::CommandButton* cbResetDefaults;

private:
    void Form_Load();
    void cbSaveToNV_Click();
    void cbLoadFromNV_Click();
    void cbSynchronize_Click();
    void cbResetDefaults_Click();
    CDQ3612* Mixer() const;
    IDevice* Device() const;
    // False, after a box saying so, when the device is not online.
    bool DeviceOnline(const std::string& what, const std::string& title);

    // The page started a transfer and its progress window is open.
    bool mTransferShown = false;
};
