#pragma once
// The "Mic/Line Inputs" page of a six-model device: one column per input channel (microphone inputs, line
// inputs with the telephone input, the signal generator), each with the channel's name, gain, meter, gate,
// mic/line choice, phantom power, mute, ORB mode, AGC, echo and noise cancelling and fader; above them the
// safety mute, level reporting, the "View Inputs" chooser and the copy buttons. The form has 13 column slots;
// its load fits it to the device's model and binds every control to the channel's attribute by key.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pages/signalpath/DQ57xxChannelStripPage.h"

class KIRVButton;
class KIRVKnob;
class KIRVLED;
class KIRVSwitchSlider;
class KIRVVUMeter;
class KIRVVolume;
namespace platform {
class CommandButton;
class Frame;
class Label;
class Line;
class PictureBox;
class RichTextBox;
class iSwitchLedX;
} // namespace platform

class FDQ57xxMicLine : public DQ57xxChannelStripPage {
    Q_OBJECT

public:
    static constexpr int kColumnSlots = 13;
    static constexpr double kColumnHeight = 12735;
    static constexpr double kColumnTop = 765;
    static constexpr double kMinimumHeight = 13650;

    FDQ57xxMicLine();
    ~FDQ57xxMicLine() override;

    // The controls of one column slot.
    struct Column {
        platform::Frame* inputframes = nullptr;
        platform::RichTextBox* InputName = nullptr;
        platform::Label* Label4 = nullptr;
        KIRVVolume* MicSlider = nullptr;
        KIRVVUMeter* MicLED = nullptr;
        KIRVLED* MicGate = nullptr;
        KIRVSwitchSlider* MicLineChoose = nullptr;
        platform::iSwitchLedX* MicPhantom = nullptr;
        platform::iSwitchLedX* MicMute = nullptr;
        platform::iSwitchLedX* ORBMode = nullptr;
        platform::PictureBox* pbAGCFrame = nullptr;
        platform::iSwitchLedX* MicAGC = nullptr;
        platform::Label* LabelAGCMax = nullptr;
        KIRVKnob* MicAGCMax = nullptr;
        platform::Label* LabelAGCMin = nullptr;
        KIRVKnob* MicAGCMin = nullptr;
        platform::Label* LabelAGCRate = nullptr;
        KIRVKnob* MicAGCRate = nullptr;
        platform::PictureBox* pbNoiseTypeFrame = nullptr;
        platform::Label* Label20 = nullptr;
        KIRVSwitchSlider* MicNoiseType = nullptr;
        platform::Line* Line3 = nullptr;
        platform::PictureBox* pbAECFrame = nullptr;
        platform::iSwitchLedX* MicAEC = nullptr;
        platform::Label* Label2 = nullptr;
        KIRVSwitchSlider* MicAECRef = nullptr;
        platform::Label* lblAECSurpression = nullptr;
        KIRVSwitchSlider* MicAECSurpression = nullptr;
        platform::iSwitchLedX* MicNoise = nullptr;
        platform::Label* LabelNCLevel = nullptr;
        KIRVKnob* MicNoiseLevel = nullptr;
        platform::Label* lbFader = nullptr;
        KIRVVolume* Fader = nullptr;
        platform::Label* lbFaderdB = nullptr;
    };
    std::vector<Column> Columns;
    std::vector<KIRVButton*> InputChoose;

    platform::Frame* MicLineInputFrame;
    KIRVButton* InputChooseMic;
    KIRVButton* InputChooseLine;
    platform::PictureBox* pbLinkAGCAB;
    platform::PictureBox* pbLinkAGCCD;
    platform::iSwitchLedX* LinkAGCAB;
    platform::iSwitchLedX* LinkAGCCD;

    std::int16_t MicInputCount() const { return mMicInputCount; }
    std::int16_t LineInputCount() const { return mLineInputCount; }
    std::int16_t TelephoneInputCount() const { return mTelephoneInputCount; }

protected:
    void ApplyUserMode(std::int32_t mode) override;
    void FreezeMeters(bool freeze) override;

private:
    void BuildColumn(int i);
    void BuildTopStrip();
    void Form_Load();
    void LoadColumn(int i, const CSignals::SignalRef& signal);
    void LayOutTopStrip();
    void ArrangeChannels() override;
    void PlaceLinkBox(platform::PictureBox* box, int i);

    // Handlers.
    void InputChooseMic_Click();
    void InputChooseLine_Click();
    void Levels_Click();
    void MicNoise_Click(int i);
    void MicAGC_Change(int i);
    void AGCKnob_Moving(int i, KIRVKnob* Column::*knob);
    void AGCKnob_Final(int i, KIRVKnob* Column::*knob);
    void LinkAGC_Change(const std::string& group, platform::iSwitchLedX* link);
    void CopyAGCToLinkedInput(const std::string& group, bool unlinked);
    void CopySettings(bool microphones);
    void MirrorLinked(int index, KIRVKnob* Column::*knob);
    int LinkedPartner(int index);
    bool DeviceOnline();

    std::int16_t mMicInputCount = 0;
    std::int16_t mLineInputCount = 0;
    std::int16_t mTelephoneInputCount = 0;
    std::int16_t mSignalGeneratorCount = 0;
};
