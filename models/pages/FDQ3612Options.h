#pragma once
// The "Options" tab of a DQ3612: online state, firmware version, the device ID (editable while offline), the
// operating mode, what the device's input and remote meters show, the front-panel lock, six output and
// reference volumes, and one strip per input with its gain, mute, echo cancellation and noise cancellation.
// A row of eight lamps chooses which strips are on view; the lamps are the page's own and bound to nothing.
//
// Every setting control is bound to an attribute of the document, which acts on each change; the page keeps
// no setting of its own. Controls are placed from one position table (FDQ3612Options.cpp).

#include <array>
#include <memory>
#include <string>

#include "models/pages/OlderModelTabPage.h"

class KIRVButton;
class KIRVSwitchSlider;
class KIRVVolume;
namespace platform {
class ComboBox;
class Frame;
class Label;
class TextBox;
} // namespace platform

class FDQ3612Options : public OlderModelTabPage {
    Q_OBJECT

public:
    static constexpr int kInputs = 8;
    // Shown strips close up this far apart; the design's 1230 leaves them 15 twips apart, so neighbours overlap.
    static constexpr double kStripStep = 1200;
    static constexpr double kStripTop = 780;

    FDQ3612Options();
    ~FDQ3612Options() override;

    // Nothing to do: every control follows its attribute through its binding.
    void Update(const std::shared_ptr<IDocument>&, const std::string&, const vb::Variant&) override {}

    // The ID rule: numeric, shorter than five characters, and 0 to 15 once rounded.
    static bool ValidID(const std::string& text);

    int InputStripCount() const { return mInputStrips; }

    KIRVButton* Online;
    platform::Label* lbAddress;
    platform::ComboBox* Address;
    platform::Label* lbVersion;
    platform::TextBox* tbVersion;
    platform::Frame* MicLineInputFrame;
    std::array<KIRVButton*, kInputs> InputChoose{};
    std::array<platform::Frame*, kInputs> inputframes{};
    std::array<platform::Label*, kInputs> lbGain{};
    std::array<KIRVVolume*, kInputs> MicSlider{};
    std::array<KIRVButton*, kInputs> MicMute{};
    std::array<platform::Label*, kInputs> lbAEC{};
    std::array<KIRVButton*, kInputs> MicAEC{};
    std::array<platform::Label*, kInputs> lbNoise{};
    std::array<KIRVButton*, kInputs> NCEnable{};
    std::array<KIRVSwitchSlider*, kInputs> MicAECRef{};
    platform::Frame* Frame5;
    std::array<platform::Label*, 6> lbVolume{};
    KIRVVolume* ZoneASlider;
    KIRVVolume* ZoneBSlider;
    KIRVVolume* PlaybackSlider;
    KIRVVolume* MicCodecSlider;
    KIRVVolume* RefASlider;
    KIRVVolume* RefBSlider;
    platform::Frame* Frame1;
    KIRVSwitchSlider* OperatingMode;
    platform::Frame* Frame2;
    KIRVSwitchSlider* InputMeterSlider;
    platform::Frame* Frame4;
    KIRVSwitchSlider* RemoteMeter;
    platform::Frame* Frame3;
    KIRVButton* FrontPanelLock;

private:
    void Form_Load();
    void ArrangeInputStrips();
    void ConnectFader(KIRVVolume* fader, const std::string& key);

    int mInputStrips = 0;
};
