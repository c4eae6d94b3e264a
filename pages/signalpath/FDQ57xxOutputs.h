#pragma once
// The "Outputs" page of a six-model device: one column per output with its name, gain fader, level meter,
// mute, ORB mode, NOM attenuation and delay; above them the safety mute, level reporting, the "View Outputs"
// chooser and the copy button. The form has 12 column slots; its load fits it to the device's model.

#include <cstdint>
#include <string>
#include <vector>

#include "pages/signalpath/DQ57xxChannelStripPage.h"

class KIRVButton;
class KIRVKnob;
class KIRVVUMeter;
class KIRVVolume;
namespace platform {
class CommandButton;
class Frame;
class Label;
class Line;
class RichTextBox;
} // namespace platform

class FDQ57xxOutputs : public DQ57xxChannelStripPage {
    Q_OBJECT

public:
    static constexpr int kColumnSlots = 12;

    FDQ57xxOutputs();
    ~FDQ57xxOutputs() override;

    struct Column {
        platform::Frame* outputframes = nullptr;
        platform::RichTextBox* OutputName = nullptr;
        platform::Label* lblGain = nullptr;
        KIRVVolume* OutputSlider = nullptr;
        KIRVVUMeter* OutputLED = nullptr;
        KIRVButton* OutputMute = nullptr;
        KIRVButton* ORBMode = nullptr;
        platform::Line* Line2a = nullptr;
        platform::Label* OutputNOMlabel = nullptr;
        KIRVButton* OutputNOM = nullptr;
        platform::Line* Line2b = nullptr;
        platform::Label* OutputDelayLabel = nullptr;
        KIRVButton* OutputDelay = nullptr;
        KIRVKnob* DelayKnob = nullptr;
    };
    std::vector<Column> Columns;
    std::vector<KIRVButton*> OutputChoose;

    platform::Frame* OutputFrame;
    KIRVButton* OutputChooseMic;
    KIRVButton* OutputChooseLine;
    platform::CommandButton* AllCopySettings;

    int OutputCount() const { return static_cast<int>(mChannelSignals.size()); }

protected:
    void ApplyUserMode(std::int32_t mode) override;
    void FreezeMeters(bool freeze) override;

private:
    void BuildColumn(int i);
    void Form_Load();
    void ArrangeChannels() override;
    void OutputChooseGroup_Click(bool numbered);
    void AllCopySettings_Click();
};
