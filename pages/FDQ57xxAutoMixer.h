#pragma once
// The "AutoMixer" tab of a six-model device with microphone inputs: one column per automixer input (its name,
// gate and camera-gate lamps, automixer assignment, gating, threshold type and thresholds, priority), the
// settings of one or two automixers, three global timings, the "View Inputs" chooser, the copy of input 1's
// settings to the others, the safety mute and the gate display.
//
// The enabling rules (the threshold knobs by the threshold type, the default-microphone box by the
// last-microphone mode, the chairman box by the chairman switch, the reference bias by the reference
// switch) follow every change of their switch, whoever made it, so the page is right after its load and
// after a device reply; only the user's own operations commit.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/CSignals.h"
#include "pages/signalpath/DQ57xxNameFields.h"
#include "pages/signalpath/DQ57xxSignalPathPage.h"

class KIRVButton;
class KIRVKnob;
class KIRVLED;
class KIRVSwitchSlider;
namespace platform {
class CommandButton;
class Frame;
class Label;
class Line;
class MaskEdBox;
class RichTextBox;
class iSwitchLedX;
} // namespace platform

class FDQ57xxAutoMixer : public DQ57xxSignalPathPage {
    Q_OBJECT

public:
    static constexpr int kInputSlots = 8;
    static constexpr double kColumnTop = 2580;
    static constexpr double kColumnWidth = 1215;
    static constexpr double kAdvancedHeight = 6150;
    static constexpr double kBasicHeight = 3000;

    FDQ57xxAutoMixer();
    ~FDQ57xxAutoMixer() override;

    // Gate, camera-gate and level reports off, then the bindings go.
    void Destroy() override;

    struct Input {
        platform::Frame* mixinputframes = nullptr;
        platform::RichTextBox* InputName = nullptr;
        KIRVLED* MicGateLight = nullptr;
        KIRVLED* MicCameraGateLight = nullptr;
        KIRVSwitchSlider* MixGroup = nullptr;
        KIRVSwitchSlider* MixGate = nullptr;
        KIRVSwitchSlider* MixThreshold = nullptr;
        KIRVKnob* MixGateRatioKnob = nullptr;
        KIRVKnob* MixManThreshKnob = nullptr;
        KIRVKnob* MixPriorityKnob = nullptr;
    };
    struct Mixer {
        KIRVKnob* MixMaxMics = nullptr;
        KIRVKnob* MixGlobalMaxMics = nullptr;
        KIRVKnob* MixBusKnob = nullptr;
        KIRVButton* MixBusEnable = nullptr;
        KIRVKnob* MixAttKnob = nullptr;
        KIRVSwitchSlider* MixLastMic = nullptr;
        platform::MaskEdBox* MixLastMicManual = nullptr;
        platform::iSwitchLedX* MixChairmanMode = nullptr;
        platform::MaskEdBox* MixChairmanManual = nullptr;
        platform::iSwitchLedX* AMRefEnable = nullptr;
        KIRVKnob* AMRefBias = nullptr;
        platform::Label* ReferenceBiasLabel = nullptr;
    };
    std::vector<Input> Inputs;
    Mixer Mixers[2];
    std::vector<KIRVButton*> MixInputChoose;
    KIRVButton* MixInputChooseAll;
    platform::Frame* MixerInputFrame;
    platform::CommandButton* MicCopySettings;
    KIRVButton* GlobalMute;
    KIRVButton* Levels;
    platform::Frame* Frame1;
    platform::Frame* Frame2;
    KIRVKnob* MixHoldKnob;
    KIRVKnob* MixDecayKnob;
    KIRVKnob* MixCameraThresh;
    std::map<int, platform::Label*> MixMaxMicsLabel, Label9;
    platform::Label* Label4;
    platform::Label* Label17;
    platform::Line* Line5;
    platform::Line* Line6;

    std::int16_t InputCount() const { return mN; }
    const std::vector<CSignals::SignalRef>& Signals() const { return mSignals; }
    double DesignedWidth() const { return mDesignedWidth; }
    double DesignedHeight() const { return mDesignedHeight; }
    int BindingCount() const;

    void ArrangeInputFrames();

protected:
    void ApplyUserMode(std::int32_t mode) override;
    void FreezeMeters(bool freeze) override;

private:
    void BuildTopStrip();
    void BuildInput(int i);
    void BuildMixerRow(int k);
    void BuildGlobals();
    void Form_Load();
    void Bind(QObject* control, const std::string& property, const std::string& key, bool setTag = true);
    bool BoolOf(const std::string& key);

    // The enabling rules.
    void ThresholdRule(int i);
    void LastMicRule(int k);
    void ChairmanRule(int k);
    void ReferenceRule(int k);

    // Handlers.
    void MixThreshold_Change(int i);
    void MixLastMic_Change(int k);
    void Switch_Change(int k, bool chairman);
    void MixInputChoose_Click();
    void MixInputChooseAll_Click();
    void Levels_Click();
    void CopySettings();
    void NumberBox_Validate(platform::MaskEdBox* box);
    void NumberBox_KeyDown(platform::MaskEdBox* box, int keyCode);

    std::vector<CSignals::SignalRef> mSignals;
    std::int16_t mN = 0;
    double mDesignedWidth = 0, mDesignedHeight = 0;
    DQ57xxNameFields mNames;
};
