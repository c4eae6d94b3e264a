/*
 * Builds the options page: one strip of controls per input, six volume faders, and the mode, meter
 * and lock controls. The constructor creates everything and connects the events, then Form_Load
 * binds the controls to attributes when the page loads. Lamps and switches hand the user's changes
 * back through CommitIfUser, and faders go through ConnectFader under the same key they are bound
 * to. The View Channels lamps stand apart: they are bound to no attribute and only decide which
 * strips ArrangeInputStrips shows.
 */
#include "models/pages/FDQ3612Options.h"

#include "controls/KIRVButton.h"
#include "controls/KIRVSwitchSlider.h"
#include "controls/KIRVVolume.h"
#include "platform/runtime/Variant.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

using namespace platform;

namespace {

constexpr unsigned kDQ3612OptionsGreen = 65280;

namespace dq3612opt {
constexpr double Width = 9900, Height = 8820;
// Above the strips.
constexpr OlderPlace Online{0, 60, 1095, 375}, lbAddress{1200, 75, 1620, 255}, Address{2880, 30, 855, 315},
    lbVersion{1200, 450, 1620, 255}, tbVersion{2880, 405, 1215, 315};
constexpr OlderPlace ViewFrame{4785, 0, 5040, 735};
// Lamps are 600 apart and 540 wide, which leaves 60 between them; the lamp for input 3 starts at
// 120 + 2 * 600 = 1320.
constexpr double LampLeft = 120, LampTop = 255, LampStep = 600, LampWidth = 540, LampHeight = 375;
// The strips' design places; ArrangeInputStrips closes them up 1200 apart.
constexpr double StripLeftStep = 1230, StripWidth = 1215, StripHeight = 5100;
// Inside a strip.
constexpr OlderPlace lbGain{60, 210, 1095, 225}, Gain{150, 435, 915, 2250}, Mute{120, 2760, 975, 345},
    lbAEC{60, 3165, 1095, 225}, AEC{120, 3390, 975, 345}, lbNoise{60, 3810, 1095, 225}, Noise{120, 4035, 975, 345},
    NoiseLevel{120, 4455, 975, 450};
// Below the strips.
constexpr OlderPlace VolumeFrame{0, 5985, 5520, 2760};
// The sixth fader ends at 90 + 5 * 900 + 855 = 5445, just inside the 5520 wide frame, so a seventh
// would need a wider one.
constexpr double VolumeLeft = 90, VolumeStep = 900, VolumeWidth = 855;
constexpr double lbVolumeTop = 225, lbVolumeHeight = 225, FaderTop = 480, FaderHeight = 2160;
constexpr OlderPlace ModeFrame{5640, 5985, 4185, 735}, Mode{120, 240, 3900, 450};
constexpr OlderPlace MeterFrame{5640, 6825, 1215, 1935}, Meter{150, 240, 915, 1650};
constexpr OlderPlace RemoteFrame{6975, 6825, 1350, 735}, Remote{150, 240, 1050, 450};
constexpr OlderPlace LockFrame{6975, 7680, 2850, 735}, Lock{150, 270, 1095, 345};
} // namespace dq3612opt

// Without green the lamp keeps the control's own colour, as the Mute lamps do.
KIRVButton* DQ3612OptionsLamp(QWidget* parent, const OlderPlace& at, const std::string& caption, bool green) {
    auto* b = OlderPlaceControl<KIRVButton>(parent, at);
    b->SetCaption(caption);
    if (green) b->SetColor(kDQ3612OptionsGreen);
    return b;
}

// Captions above a control take the default alignment; the two labels that stand to the left of a
// field pass 1.
Label* DQ3612OptionsLabel(QWidget* parent, const OlderPlace& at, const std::string& caption, int alignment = 2) {
    auto* l = OlderPlaceControl<Label>(parent, at);
    l->SetCaption(caption);
    l->SetAlignment(alignment);
    return l;
}

KIRVVolume* DQ3612OptionsFader(QWidget* parent, const OlderPlace& at, int max, int major, int minor) {
    auto* v = OlderPlaceControl<KIRVVolume>(parent, at);
    // The range comes before the value so that 0 is judged against the new limits. No handler is
    // connected yet, so this start value is not sent on as a change.
    v->SetMin(0);
    v->SetMax(max);
    // The design value within the range, so that the box and the slider show the same number.
    v->SetValue(0);
    v->SetTickMajorCount(major);
    v->SetTickMinorCount(minor);
    v->SetShowTickLabels(true);
    v->SetShowTicksMajor(true);
    v->SetShowTicksMinor(true);
    return v;
}

} // namespace

FDQ3612Options::FDQ3612Options() : OlderModelTabPage("Options") {
    using namespace dq3612opt;
    platform::UsePointSize(*this, 8);
    Move(0, 0, dq3612opt::Width, dq3612opt::Height);

    Online = DQ3612OptionsLamp(this, dq3612opt::Online, "Online", true);
    lbAddress = DQ3612OptionsLabel(this, dq3612opt::lbAddress, "ID", 1);
    Address = OlderPlaceControl<ComboBox>(this, dq3612opt::Address);
    for (int id = 0; id <= 15; ++id) Address->AddItem(std::to_string(id));
    lbVersion = DQ3612OptionsLabel(this, dq3612opt::lbVersion, "Firmware Version", 1);
    tbVersion = OlderPlaceControl<TextBox>(this, dq3612opt::tbVersion);
    tbVersion->SetLocked(true);

    MicLineInputFrame = OlderPlaceControl<Frame>(this, ViewFrame);
    MicLineInputFrame->SetCaption("View Channels");
    for (int k = 0; k < kInputs; ++k) {
        const std::string n = std::to_string(k + 1);
        InputChoose[k] = DQ3612OptionsLamp(MicLineInputFrame, {LampLeft + k * LampStep, LampTop, LampWidth, LampHeight},
                                           n, true);
        // Starts lit to agree with the strips, which are all created in view.
        InputChoose[k]->SetValue(true);

        // The strips stand 1230 apart here and close up to kStripStep the first time a View
        // Channels lamp is clicked.
        Frame* strip = OlderPlaceControl<Frame>(this, {k * StripLeftStep, kStripTop, StripWidth, StripHeight});
        strip->SetCaption(n);
        inputframes[k] = strip;
        lbGain[k] = DQ3612OptionsLabel(strip, dq3612opt::lbGain, "Gain (dB)");
        MicSlider[k] = DQ3612OptionsFader(strip, Gain, 31, 4, 5);
        MicMute[k] = DQ3612OptionsLamp(strip, Mute, "Mute", false);
        lbAEC[k] = DQ3612OptionsLabel(strip, dq3612opt::lbAEC, "AEC");
        MicAEC[k] = DQ3612OptionsLamp(strip, AEC, "Enable", true);
        lbNoise[k] = DQ3612OptionsLabel(strip, dq3612opt::lbNoise, "Noise Canc.");
        NCEnable[k] = DQ3612OptionsLamp(strip, Noise, "Enable", true);
        // Despite its name, this switch carries the noise-cancelling level: Form_Load binds it to,
        // for example, Input1NoiseCancelLevel. Its captions pair with the values by position, so
        // Cons is 6 and Normal is 10.
        MicAECRef[k] = OlderPlaceControl<KIRVSwitchSlider>(strip, NoiseLevel);
        MicAECRef[k]->SetCaptions("Cons,Normal");
        MicAECRef[k]->SetValues("6,10");
    }

    Frame5 = OlderPlaceControl<Frame>(this, VolumeFrame);
    Frame5->SetCaption("Volume Adjust");
    // The order of the rows is the order in which the fader members are assigned below, so a row
    // moved here has to move there too. Playback alone stops at 15; the others run to 20.
    const struct {
        const char* Caption;
        int Max, Major;
    } volumes[] = {{"Zone A", 20, 3}, {"Zone B", 20, 3}, {"Playback", 15, 4},
                   {"To Codec", 20, 3}, {"Ref A", 20, 3}, {"Ref B", 20, 3}};
    std::array<KIRVVolume*, 6> faders{};
    // The count comes from the faders array, so the table above has to supply a row for each of
    // its six places.
    for (std::size_t i = 0; i < faders.size(); ++i) {
        const double left = VolumeLeft + static_cast<double>(i) * VolumeStep;
        lbVolume[i] = DQ3612OptionsLabel(Frame5, {left, lbVolumeTop, VolumeWidth, lbVolumeHeight}, volumes[i].Caption);
        faders[i] = DQ3612OptionsFader(Frame5, {left, FaderTop, VolumeWidth, FaderHeight}, volumes[i].Max,
                                       volumes[i].Major, 4);
    }
    ZoneASlider = faders[0];
    ZoneBSlider = faders[1];
    PlaybackSlider = faders[2];
    MicCodecSlider = faders[3];
    RefASlider = faders[4];
    RefBSlider = faders[5];

    Frame1 = OlderPlaceControl<Frame>(this, ModeFrame);
    Frame1->SetCaption("Operating Mode");
    OperatingMode = OlderPlaceControl<KIRVSwitchSlider>(Frame1, Mode);
    OperatingMode->SetCaptions("Echo and Noise Cancellation,Wideband Noise Cancellation");
    // Paired with the captions by position: echo and noise cancellation is 16, wideband noise
    // cancellation is 48.
    OperatingMode->SetValues("16,48");
    Frame2 = OlderPlaceControl<Frame>(this, MeterFrame);
    Frame2->SetCaption("Input Meter");
    InputMeterSlider = OlderPlaceControl<KIRVSwitchSlider>(Frame2, Meter);
    InputMeterSlider->SetCaptions("8,7,6,5,4,3,2,1");
    // Captions and values are the same list, so the attribute holds the input number as it is
    // shown, counted from 1.
    InputMeterSlider->SetValues("8,7,6,5,4,3,2,1");
    Frame4 = OlderPlaceControl<Frame>(this, RemoteFrame);
    Frame4->SetCaption("Remote Meter");
    RemoteMeter = OlderPlaceControl<KIRVSwitchSlider>(Frame4, Remote);
    RemoteMeter->SetCaptions("B,A");
    // The values are letters here, so RemoteSignalMeter carries text and not a number.
    RemoteMeter->SetValues("B,A");
    Frame3 = OlderPlaceControl<Frame>(this, LockFrame);
    Frame3->SetCaption("Front Panel Lockout");
    FrontPanelLock = DQ3612OptionsLamp(Frame3, Lock, "Enabled", true);

    // Lamps commit on the user's click, switches on a change of position; both only on the user's own
    // operation, so a device reply that moves one commits nothing.
    for (KIRVButton* lamp : {Online, FrontPanelLock}) lamp->Click.Connect([this] { CommitIfUser(); });
    for (KIRVSwitchSlider* s : {OperatingMode, InputMeterSlider, RemoteMeter})
        s->Scroll.Connect([this] { CommitIfUser(); });
    for (int k = 0; k < kInputs; ++k) {
        for (KIRVButton* lamp : {MicMute[k], MicAEC[k], NCEnable[k]}) lamp->Click.Connect([this] { CommitIfUser(); });
        MicAECRef[k]->Scroll.Connect([this] { CommitIfUser(); });
        // Array places count from 0 and attribute names from 1, so place 0 uses the key
        // Input1Gain.
        ConnectFader(MicSlider[k], "Input" + std::to_string(k + 1) + "Gain");
        InputChoose[k]->Click.Connect([this] { ArrangeInputStrips(); });
    }
    ConnectFader(ZoneASlider, "ZoneAVol");
    ConnectFader(ZoneBSlider, "ZoneBVol");
    ConnectFader(PlaybackSlider, "PlaybackVol");
    ConnectFader(MicCodecSlider, "CodecVol");
    // The spelling of these two keys is the same in Form_Load; changing it in one place only would
    // part the fader's moves from the attribute it shows.
    ConnectFader(RefASlider, "RefernceAVol");
    ConnectFader(RefBSlider, "RefernceBVol");
    ConnectIDBox(Address, 15);
    Load.Connect([this] { Form_Load(); });
}

FDQ3612Options::~FDQ3612Options() = default;

// Both handlers hold their own copy of the key, since the string passed in is often a temporary
// that is gone once this returns.
void FDQ3612Options::ConnectFader(KIRVVolume* fader, const std::string& key) {
    fader->Scroll.Connect([this, fader, key] { Moving16(key, fader->Value()); });
    fader->Change.Connect([this, key] { Release(key); });
}

void FDQ3612Options::Form_Load() {
    mInputStrips = kInputs;
    Bind(Online, "Value", "Online");
    Bind(Address, "Text", "NumericalAddress");
    Bind(Address, "Enabled", "Offline");
    Bind(tbVersion, "Text", "Version");
    Bind(OperatingMode, "Value", "OperatingMode");
    Bind(InputMeterSlider, "Value", "InputSignalMeter");
    Bind(RemoteMeter, "Value", "RemoteSignalMeter");
    Bind(ZoneASlider, "Value", "ZoneAVol");
    Bind(ZoneBSlider, "Value", "ZoneBVol");
    Bind(PlaybackSlider, "Value", "PlaybackVol");
    Bind(MicCodecSlider, "Value", "CodecVol");
    Bind(RefASlider, "Value", "RefernceAVol");
    Bind(RefBSlider, "Value", "RefernceBVol");
    Bind(FrontPanelLock, "Value", "FrontLock");
    for (int k = 0; k < kInputs; ++k) {
        // Forms the stem for all five attributes of a strip: for k = 2 it is Input3, which gives
        // Input3Gain, Input3Mute, Input3AEC, Input3NoiseCancelLevel and Input3Noise.
        const std::string input = "Input" + std::to_string(k + 1);
        Bind(MicSlider[k], "Value", input + "Gain");
        Bind(MicMute[k], "Value", input + "Mute");
        Bind(MicAEC[k], "Value", input + "AEC");
        Bind(MicAECRef[k], "Value", input + "NoiseCancelLevel");
        Bind(NCEnable[k], "Value", input + "Noise");
    }
    ValidateControls();
}

// Packs the chosen strips from the left without gaps. With only inputs 1 and 3 lit, strip 1 goes
// to 0, strip 3 to one kStripStep, and the others are hidden; with none lit, no strip is shown.
// Hidden strips are not destroyed, so their controls keep their bindings.
void FDQ3612Options::ArrangeInputStrips() {
    SetChildStyle();
    double left = 0;
    for (int k = 0; k < kInputs; ++k) {
        if (InputChoose[k]->Value()) {
            inputframes[k]->Move(left, kStripTop);
            // Shown only after the move, so a strip that was hidden does not appear at its former
            // place first.
            inputframes[k]->SetVisible(true);
            // Advances for shown strips only, which is what closes the gaps.
            left += kStripStep;
        } else {
            inputframes[k]->SetVisible(false);
        }
    }
}

// The upper bound is 15 on this model and has to agree with the ID list and with the limit given
// to ConnectIDBox.
bool FDQ3612Options::ValidID(const std::string& text) { return ValidOlderID(text, 15); }
