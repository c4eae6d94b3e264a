#include "models/views/FBusAutoMixerDialog.h"

#include <algorithm>

#include "controls/KIRVKnob.h"
#include "controls/KIRVLED.h"
#include "controls/KIRVSwitchSlider.h"
#include "pages/signalpath/DQ57xxPagePlace.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"

using namespace platform;

namespace {

constexpr OleColor kGateGreen = 65280;
// Wider than the 1095 twips designed: " Force Off" takes more than the room left beside the switch's track in
// our bold face at the smallest type.
constexpr double kSwitchWidth = 1215;

// A line of our face is higher than the 195 twips designed ("Gating" loses its descender): the label takes a
// whole line and, where the control under it starts sooner, rises to end there.
void BusDialogCaption(QWidget* parent, double top, double below, const char* caption) {
    auto* label = DQ57xxPagePlace<platform::Label>(parent, 120, top, 1560, 195);
    label->SetCaption(caption);
    const double line = platform::PixelsToTwips(platform::LinePixels(*label));
    if (line > label->Height()) label->Move(label->Left(), std::min(top, below - line), label->Width(), line);
}

KIRVKnob* BusDialogKnob(QWidget* parent, double top, double height, double min, double max, const char* caption) {
    auto* knob = DQ57xxPagePlace<KIRVKnob>(parent, 135, top, 1095, height);
    knob->SetMin(min);
    knob->SetMax(max);
    knob->SetCaption(caption);
    knob->SetEditWidth(400);
    knob->SetDivisor(1);
    knob->SetPrecision(0);
    return knob;
}

} // namespace

FBusAutoMixerDialog::FBusAutoMixerDialog()
    : DQ57xxBoundDialog("FBusAutoMixerDialog", "", kClientWidth, kClientHeight) {
    InputName = DQ57xxPagePlace<TextBox>(this, 210, 0, 1380, 480);
    MicGateLight = DQ57xxPagePlace<KIRVLED>(this, 570, 495, 570, 195);
    MicGateLight->SetCaption("Gate");
    MicGateLight->SetColor(kGateGreen);
    MicCameraGateLight = DQ57xxPagePlace<KIRVLED>(this, 390, 660, 750, 195);
    MicCameraGateLight->SetCaption("Camera");
    BusDialogCaption(this, 915, 1155, "Automixer");
    MixGroup = DQ57xxPagePlace<KIRVSwitchSlider>(this, 135, 1155, kSwitchWidth, 615);
    MixGroup->SetCaptions("Mixer 2, Mixer 1, None");
    MixGroup->SetValues("2,1,0");
    BusDialogCaption(this, 1860, 2100, "Gating");
    MixGate = DQ57xxPagePlace<KIRVSwitchSlider>(this, 135, 2100, kSwitchWidth, 615);
    MixGate->SetCaptions("Auto,Force On, Force Off");
    MixGate->SetValues("0,1,2");
    BusDialogCaption(this, 2865, 3090, "Threshold Type");
    MixThreshold = DQ57xxPagePlace<KIRVSwitchSlider>(this, 135, 3090, kSwitchWidth, 465);
    MixThreshold->SetCaptions("Manual,Adaptive");
    MixThreshold->SetValues("False,True");
    BusDialogCaption(this, 3660, 3870, "Adaptive Thrhld");
    MixGateRatioKnob = BusDialogKnob(this, 3870, 465, 0, 100, "dB");
    BusDialogCaption(this, 4455, 4620, "Manual Thrhld");
    MixManThreshKnob = BusDialogKnob(this, 4620, 465, 0, 100, "dB");
    BusDialogCaption(this, 5265, 5445, "Gate Priority");
    MixPriorityKnob = BusDialogKnob(this, 5445, 450, 1, 4, "");
    OKButton = MakeOKButton(592, 6240, 615, 405);

    for (KIRVKnob* knob : {MixGateRatioKnob, MixManThreshKnob, MixPriorityKnob}) {
        knob->Scroll.Connect([this, knob] { Knob_Scroll(*knob); });
        knob->Change.Connect([this, knob] { Knob_Change(*knob); });
    }
    // The control that changed is the one the user works: its own binding writes, whether or not the
    // window system has given it the focus yet.
    for (KIRVSwitchSlider* slider : {MixGroup, MixGate}) {
        slider->Change.Connect([this, slider] {
            if (UserOperation()) Commit(*slider);
        });
    }
    MixThreshold->Scroll.Connect([this] { ApplyThresholdRule(); });
    MixThreshold->Change.Connect([this] {
        ApplyThresholdRule();
        if (UserOperation()) Commit(*MixThreshold);
    });
    InputName->GotFocus.Connect([this] { SelectAllOfName(); });
    // The whole name, not the word under the pointer, as the name boxes of the pages do.
    InputName->DblClick.Connect([this] { SelectAllOfName(); });
    InputName->LostFocus.Connect([this] { Commit(*InputName); });
    InputName->KeyDown.Connect([this](int& keyCode, int) {
        if (keyCode != vbKeyReturn) return;
        Commit(*InputName);
        SelectAllOfName();
    });
    InputName->KeyPress.Connect([](int& keyAscii) {
        if (keyAscii == 13) keyAscii = 0;
    });
}

FBusAutoMixerDialog::~FBusAutoMixerDialog() = default;

void FBusAutoMixerDialog::ApplyThresholdRule() {
    const bool manual = MixThreshold->Caption() == "Manual";
    MixManThreshKnob->SetEnabled(manual);
    MixGateRatioKnob->SetEnabled(!manual);
}

void FBusAutoMixerDialog::Knob_Scroll(KIRVKnob& knob) {
    if (!UserOperation()) return;
    ChangeValue(knob.Tag(), vb::Variant(knob.Value()));
}

void FBusAutoMixerDialog::Knob_Change(KIRVKnob& knob) {
    if (!UserOperation()) return;
    FinalizeValue(knob.Tag());
    ValidateControls();
}

void FBusAutoMixerDialog::Commit(platform::Control& control) {
    bool cancel = false;
    control.Validate.Raise(cancel);
}

void FBusAutoMixerDialog::SelectAllOfName() {
    InputName->SetSelStart(0);
    InputName->SetSelLength(static_cast<int>(InputName->Text().size()));
}
