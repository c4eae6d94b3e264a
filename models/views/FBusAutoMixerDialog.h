#pragma once
// The automixer settings of one microphone input of one device of the chain, as a small modal dialog of the
// bus automixer document: the input's name, its two gate lamps, its automixer group, its gating, its
// threshold type with the two thresholds, and its gate priority. It knows nothing of which input it edits:
// the bus automixer view binds every control to that slot's and input's attributes, titles it, places it and
// shows it. Every change is written at once; OK commits the focused control and closes, Esc closes at once.

#include <string>

#include "pages/routing/DQ57xxBoundDialog.h"

class KIRVKnob;
class KIRVLED;
class KIRVSwitchSlider;
namespace platform {
class CommandButton;
class Control;
class Label;
class TextBox;
} // namespace platform

class FBusAutoMixerDialog : public DQ57xxBoundDialog {
    Q_OBJECT

public:
    // Wider than the 1350 twips of the original design, so that "Adaptive Thrhld" and "Threshold Type" fit.
    static constexpr double kClientWidth = 1800;
    static constexpr double kClientHeight = 6840;

    FBusAutoMixerDialog();
    ~FBusAutoMixerDialog() override;

    platform::TextBox* InputName;
    KIRVLED* MicGateLight;
    KIRVLED* MicCameraGateLight;
    KIRVSwitchSlider* MixGroup;
    KIRVSwitchSlider* MixGate;
    KIRVSwitchSlider* MixThreshold;
    KIRVKnob* MixGateRatioKnob;
    KIRVKnob* MixManThreshKnob;
    KIRVKnob* MixPriorityKnob;
    platform::CommandButton* OKButton;

    // The manual threshold knob is usable with "Manual", the adaptive one otherwise.
    void ApplyThresholdRule();

private:
    void Knob_Scroll(KIRVKnob& knob);
    void Knob_Change(KIRVKnob& knob);
    void SelectAllOfName();
    // Writes the control's bound value (its validate path).
    static void Commit(platform::Control& control);
};
