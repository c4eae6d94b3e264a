#pragma once
// The "Diagnostics" page of a six-model device: a console strip per channel that shows the device's working
// state while level reporting is on. Each microphone input shows its gate lamp, room and AGC gain meters,
// the echo canceller's transmit and receive lamps, gain fader, level meter, mute, AGC and noise cancelling;
// each line input its gain, level and mute (the telephone input also AGC and noise cancelling); each
// reference its level, gain and "To DQ Bus"; each output its gain, level and mute. Above them the safety
// mute and the level reporting switch. The form holds the strips of the largest model; its load shows those
// of the device's model and asks the device for every metering point.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/CSignals.h"
#include "pages/signalpath/DQ57xxNameFields.h"
#include "pages/signalpath/DQ57xxSignalPathPage.h"

class KIRVButton;
class KIRVDoubleVUMeter;
class KIRVLED;
class KIRVVUMeter;
class KIRVVUMeter2;
class KIRVVolume;
namespace platform {
class Frame;
class Label;
class RichTextBox;
} // namespace platform

class FDQ57xxDiagnostics : public DQ57xxSignalPathPage {
    Q_OBJECT

public:
    static constexpr int kMicStrips = 8;
    static constexpr int kLineStrips = 5;
    static constexpr int kReferenceStrips = 2;
    static constexpr int kOutputStrips = 12;
    static constexpr double kDesignHeight = 12090;

    FDQ57xxDiagnostics();
    ~FDQ57xxDiagnostics() override;

    KIRVButton* GlobalMute;
    KIRVButton* cmdLevels;

    // Elements 0 to 7 are the microphone strips, 8 and 9 the reference strips (frame, name and meter).
    std::vector<platform::Frame*> ChannelFrame;
    std::vector<platform::RichTextBox*> InputName;
    std::vector<KIRVVUMeter*> MicLED;
    // The microphone strips.
    std::vector<KIRVLED*> GateLED;
    std::vector<platform::Label*> RoomLabel;
    std::vector<platform::Label*> AGCLabel;
    std::vector<KIRVVUMeter2*> RoomMeter;
    std::vector<KIRVDoubleVUMeter*> AGCMeter;
    std::vector<KIRVLED*> XmitLED;
    std::vector<KIRVLED*> RecvLED;
    std::vector<KIRVVolume*> MicSlider;
    std::vector<KIRVButton*> Mute;
    std::vector<KIRVButton*> AGC;
    std::vector<KIRVButton*> NC;
    // The line strips.
    std::vector<platform::Frame*> LineChannelFrame;
    std::vector<platform::RichTextBox*> LineInputName;
    std::vector<KIRVVolume*> LineSlider;
    std::vector<KIRVVUMeter*> LineLED;
    std::vector<KIRVButton*> LineMute;
    std::vector<KIRVButton*> LineAGC;
    std::vector<KIRVButton*> LineNC;
    // The reference strips.
    std::vector<KIRVVolume*> RefOutputGainSlider;
    std::vector<KIRVButton*> ToDQBus;
    // The output strips.
    std::vector<platform::Frame*> OutputFrame;
    std::vector<platform::RichTextBox*> OutputName;
    std::vector<KIRVVolume*> OutputGainSlider;
    std::vector<KIRVVUMeter*> OutputLED;
    std::vector<KIRVButton*> OutputMute;
    // The "Gain (dB)" caption of every strip.
    std::vector<platform::Label*> Label4;

    std::int16_t MicInputCount() const { return mMicInputCount; }

protected:
    void ApplyUserMode(std::int32_t) override {}
    void FreezeMeters(bool freeze) override;

private:
    void BuildMicStrip(int k);
    void BuildLineStrip(int k);
    void BuildReferenceStrip(int j);
    void BuildOutputStrip(int k);
    platform::Label* GainCaption(QWidget* strip, double left, double top);
    void Fader(KIRVVolume* slider);
    void Switch(KIRVButton* button);
    void Form_Load();
    void cmdLevels_Click();

    std::int16_t mMicInputCount = 0;
    DQ57xxNameFields mInputNames;
    DQ57xxNameFields mLineInputNames;
    DQ57xxNameFields mOutputNames;
};
