#pragma once
// The "Setup" tab of a DQ3612: the five-step acoustic calibration. The device runs its own set-up mode; the
// page drives it through the attribute "Setup" (the step, 0 for none) and edits the same attributes as the
// "Options" tab. The frame on view follows "Setup": the page's own step buttons and the device's
// confirmation of a step both show it.
//
// Two faders follow what the device's meters show: the gain fader edits the input in "InputSignalMeter",
// the reference fader the reference in "RemoteSignalMeter" ("*" both references, anything else none). Both
// are bound on every change of those attributes, whoever made it (a device reply, another step's row, a
// pink-noise switch), so a fader never edits one input while the row shows another.
//
// Leaving the page, by a tab switch or by closing the property page, ends the device's set-up mode with step
// 0, once per unload.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/CAttribute.h"
#include "models/pages/OlderModelTabPage.h"
#include "platform/runtime/Event.h"

class CDQ3612;
class KIRVRadioButtons;
class KIRVSwitchSlider;
class KIRVVolume;
namespace platform {
class CommandButton;
class Frame;
class Label;
class PictureBox;
} // namespace platform

class FDQ3612Setup : public OlderModelTabPage {
    Q_OBJECT

public:
    static constexpr int kSteps = 5;

    FDQ3612Setup();
    ~FDQ3612Setup() override;

    // The device confirmed a step: the frame of that step comes on view.
    void Update(const std::shared_ptr<IDocument>& source, const std::string& name, const vb::Variant& value) override;
    // Ends the device's set-up mode (once), then clears the bindings.
    void Destroy() override;

    platform::CommandButton* cmdStartSetup;
    platform::PictureBox* pbContainer;
    std::array<platform::Frame*, kSteps> SetupFrames{};
    std::array<std::vector<platform::Label*>, kSteps> Instructions;
    std::array<platform::CommandButton*, kSteps> BackButton{};
    std::array<platform::CommandButton*, kSteps> NextButton{};
    platform::Frame* StepFrame;
    KIRVRadioButtons* SetupButtons;
    // Step 1.
    std::array<KIRVSwitchSlider*, 2> PinkNoiseOutputSource{};
    platform::Label* lbChannel;
    KIRVRadioButtons* ChannelChoose;
    platform::Label* lbInputGain;
    KIRVVolume* InputGain1;
    platform::CommandButton* Gainforall;
    // Step 2.
    std::array<platform::Label*, 2> lbZone{};
    std::array<KIRVVolume*, 2> ZoneSlider{};
    platform::Label* lbChannel2;
    KIRVRadioButtons* ChannelChoose2;
    // Step 3.
    KIRVSwitchSlider* InputSource;
    platform::Label* lbRefGain;
    KIRVVolume* RefSlider;
    // Step 4.
    platform::Label* lbCodec;
    KIRVVolume* CodecSlider;
    // Step 5.
    platform::Label* lbChannelNumber;
    std::array<platform::Label*, 8> lbRefChannel{};
    std::array<KIRVSwitchSlider*, 8> RefChoice{};

private:
    void Form_Load();
    void ShowSetupStep();
    void GoToStep(int step);
    void cmdStartSetup_Click();
    void SetupButtons_Change();
    void NextButton_Click(int k);
    void ChannelChoose_Change();
    void InputSource_Change();
    void Gainforall_Click();
    // The gain fader on the input of "InputSignalMeter"; the reference fader on "RemoteSignalMeter".
    void BindInputGain();
    void BindReference();
    void Meters_Changed(const std::string& name);
    // The attribute keys a fader's report goes to: none when the meter names no attribute.
    std::vector<std::string> InputGainKeys();
    std::vector<std::string> ReferenceKeys();
    void ReportMoving(const std::vector<std::string>& keys, KIRVVolume* fader);
    void ReportRelease(const std::vector<std::string>& keys);
    CDQ3612* Mixer() const;

    bool mSetupEnded = false;
    vb::Event<const std::string&, const vb::Variant&, const std::shared_ptr<CAttribute>&>::Scoped mMetersWatch;
};
