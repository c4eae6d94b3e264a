/*
 * Shows and edits the automixer settings: a column per microphone or line input, a row for each of
 * two mixers, and the global times. The constructor builds controls for the largest number of
 * inputs; Form_Load then asks the device for its signals, hides what it lacks and binds the rest.
 * Bind stores a control's value key in its tag, and handlers, the copy and the column layout find
 * their values through that tag. Enabling rules follow what the switches show, whereas choosing
 * inputs, switching the gating display and copying act only on a user's operation.
 */
#include "pages/FDQ57xxAutoMixer.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "controls/KIRVButton.h"
#include "controls/KIRVKnob.h"
#include "controls/KIRVLED.h"
#include "controls/KIRVSwitchSlider.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/BindingCollection.h"
#include "framework/CSignal.h"
#include "framework/IApplication.h"
#include "framework/IView.h"
#include "framework/LenientValues.h"
#include "platform/instruments/iSwitchLedX.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/UserControl.h"

using namespace platform;

namespace {

// Colours hold red in the low byte and blue in the high one: 16776960 is 0xFFFF00, thus blue and
// green, which shows as cyan.
constexpr unsigned kAutoMixerGreen = 65280;   // RGB(0, 255, 0)
constexpr unsigned kAutoMixerCyan = 16776960; // RGB(0, 255, 255)
constexpr unsigned kAutoMixerYellow = 65535;  // RGB(255, 255, 0)
constexpr unsigned kAutoMixerLime = 0x00FF00;
// Row one's knobs end at 195 + 195 + 465 = 855, just above the parting strokes at 860 and 866; row
// two starts below them at 870.
constexpr double kAutoMixerRowTop[2] = {195, 870};

struct AutoMixerPlace {
    double Left, Top, Width, Height;
};

// The Qt parent owns the new control, so the pointers the page keeps must not be deleted.
// InitProperties runs just for types derived from UserControl, and before the control is moved.
template <class T> T* AutoMixerMake(QWidget* parent, const AutoMixerPlace& p) {
    auto* control = new T(parent);
    if constexpr (std::is_base_of_v<platform::UserControl, T>) control->InitProperties();
    control->Move(p.Left, p.Top, p.Width, p.Height);
    return control;
}

Label* AutoMixerLabel(QWidget* parent, const AutoMixerPlace& p, const std::string& caption) {
    auto* label = AutoMixerMake<Label>(parent, p);
    label->SetCaption(caption);
    return label;
}

// The edit width of 450 is a default; BuildGlobals widens its knobs' edit fields to 500
// afterwards.
KIRVKnob* AutoMixerKnob(QWidget* parent, const AutoMixerPlace& p, double min, double max, double value,
                        const std::string& unit) {
    auto* knob = AutoMixerMake<KIRVKnob>(parent, p);
    knob->SetMin(min);
    knob->SetMax(max);
    knob->SetValue(value);
    knob->SetCaption(unit);
    knob->SetEditWidth(450);
    return knob;
}

// Captions and values are two comma lists paired by position: "Default to,Last Open,Off" with
// "1,2,0" makes 2 mean Last Open. A change to one list needs the same change in the other.
KIRVSwitchSlider* AutoMixerSwitch(QWidget* parent, const AutoMixerPlace& p, const std::string& captions,
                                  const std::string& values, const std::string& value) {
    auto* s = AutoMixerMake<KIRVSwitchSlider>(parent, p);
    s->SetCaptions(captions);
    s->SetValues(values);
    s->SetEnabled(true);
    s->SetValue(vb::Variant(value));
    return s;
}

iSwitchLedX* AutoMixerSwitchLed(QWidget* parent, const AutoMixerPlace& p, const std::string& caption) {
    auto* s = new iSwitchLedX(parent);
    s->Move(p.Left, p.Top, p.Width, p.Height);
    s->SetCaption(caption);
    s->SetActiveColor(kAutoMixerLime);
    return s;
}

} // namespace

// BuildGlobals has to run before BuildMixerRow, since it makes Frame2, the parent of the mixer
// rows, and clears Label17, which the second row then sets. The name boxes can be fitted together
// only once all the inputs are built.
FDQ57xxAutoMixer::FDQ57xxAutoMixer() : DQ57xxSignalPathPage("AutoMixer", true), mNames(*this) {
    Move(0, 0, 13950, kColumnTop + kAdvancedHeight + 60);
    BuildTopStrip();
    BuildGlobals();
    for (int k = 0; k < 2; ++k)
        BuildMixerRow(k);
    for (int i = 0; i < kInputSlots; ++i)
        BuildInput(i);
    // The names side by side keep one size.
    std::vector<RichTextBox*> names;
    for (const Input& c : Inputs) names.push_back(c.InputName);
    RichTextBox::FitTextsTogether(names);
    Load.Connect([this] { Form_Load(); });
}

FDQ57xxAutoMixer::~FDQ57xxAutoMixer() = default;

// Gate reporting is switched off with the page: the values are written before the base teardown
// runs.
void FDQ57xxAutoMixer::Destroy() {
    SetValue("Gates", vb::Variant(false));
    SetValue("CameraGates", vb::Variant(false));
    SetValue("Levels", vb::Variant(false));
    ISubView::Destroy();
}

int FDQ57xxAutoMixer::BindingCount() const {
    auto bindings = BindingCollection();
    return bindings ? bindings->Count() : 0;
}

void FDQ57xxAutoMixer::BuildTopStrip() {
    MixerInputFrame = new Frame(this);
    MixerInputFrame->Move(90, 60, 4425, 765);
    MixerInputFrame->SetCaption("View Inputs");
    MixInputChooseAll = AutoMixerMake<KIRVButton>(MixerInputFrame, {135, 255, 435, 435});
    MixInputChooseAll->SetCaption("1-8");
    auto* first = AutoMixerMake<KIRVButton>(MixerInputFrame, {765, 255, 375, 435});
    first->SetCaption("1");
    for (KIRVButton* b : {MixInputChooseAll, first}) {
        b->SetColor(kAutoMixerGreen);
        b->SetValue(true);
    }
    // Just the first chooser button is made here; Form_Load adds the others when it knows how many
    // inputs the device has.
    MixInputChoose.push_back(first);
    MicCopySettings = new CommandButton(this);
    MicCopySettings->Move(4665, 300, 2175, 375);
    MicCopySettings->SetCaption("Copy Settings 1-8");
    GlobalMute = AutoMixerMake<KIRVButton>(this, {7200, 255, 1035, 420});
    GlobalMute->SetCaption("Safety Mute");
    GlobalMute->SetColor(kAutoMixerYellow);
    GlobalMute->SetFlash(true);
    Levels = AutoMixerMake<KIRVButton>(this, {8400, 255, 1035, 420});
    Levels->SetCaption("Gating Disp.");
    Levels->SetColor(kAutoMixerGreen);

    MixInputChooseAll->Click.Connect([this] { MixInputChooseAll_Click(); });
    first->Click.Connect([this] { MixInputChoose_Click(); });
    MicCopySettings->Click.Connect([this] { CopySettings(); });
    GlobalMute->Click.Connect([this] { ValidatePattern(); });
    Levels->Click.Connect([this] { Levels_Click(); });
}

void FDQ57xxAutoMixer::BuildGlobals() {
    Frame1 = new Frame(this);
    Frame1->Move(10170, 900, 3720, 1575);
    Frame1->SetCaption("Global Parameters");
    // The table holds the addresses of the page's knob members, so the loop can fill them in while
    // it builds.
    const struct {
        KIRVKnob** Knob;
        const char* Label;
        double Min, Max, Value;
    } knobs[] = {{&MixHoldKnob, "Hold Time", 2, 5000, 2},
                 {&MixDecayKnob, "Decay", 2, 5000, 2},
                 {&MixCameraThresh, "Camera Thresh", 100, 5000, 1000}};
    // The knobs start at 90, 1290 and 2490; the last ends at 3630, inside the frame's 3720.
    double x = 90;
    for (const auto& k : knobs) {
        AutoMixerLabel(Frame1, {x, 240, 1140, 195}, k.Label);
        *k.Knob = AutoMixerKnob(Frame1, {x, 435, 1140, 465}, k.Min, k.Max, k.Value, "ms");
        KIRVKnob* knob = *k.Knob;
        knob->SetEditWidth(500);
        // The tag is read when the event comes, not when it is connected, because Bind sets it
        // later, in Form_Load. The lambda copies the knob's pointer, as the table is gone once
        // this method returns.
        knob->Scroll.Connect([this, knob] { MovingDouble(knob->Tag(), knob->Value()); });
        knob->Change.Connect([this, knob] { Release(knob->Tag()); });
        x += 1200;
    }

    Frame2 = new Frame(this);
    Frame2->Move(90, 900, 9990, 1575);
    Frame2->SetCaption("Automixer");
    Label4 = AutoMixerLabel(Frame2, {30, 870, 45, 195}, "");
    Label17 = nullptr;
    // Two strokes part the two mixers.
    Line5 = new Line(Frame2);
    Line5->Place(60, 860, 9930, 860);
    Line6 = new Line(Frame2);
    Line6->Place(60, 866, 9930, 866);
}

// Takes a row index from 0, while the value keys count mixers from 1. Frame2 must exist already.
void FDQ57xxAutoMixer::BuildMixerRow(int k) {
    Mixer& m = Mixers[k];
    const double r = kAutoMixerRowTop[k];
    QWidget* f = Frame2;
    // Labels: mixer 2's take the lower indexes of their arrays.
    MixMaxMicsLabel[k == 0 ? 3 : 2] = AutoMixerLabel(f, {90, r, 1140, 195}, "Local Max NOM");
    m.MixMaxMics = AutoMixerKnob(f, {90, r + 195, 1140, 465}, 1, 8, 1, "");
    MixMaxMicsLabel[k == 0 ? 5 : 4] = AutoMixerLabel(f, {1290, r, 1140, 195}, "Global Max NOM");
    m.MixGlobalMaxMics = AutoMixerKnob(f, {1290, r + 195, 1140, 465}, 1, 64, 1, "");
    // In Label9, mixer 1 has entries 2 and 5 and mixer 2 has 3 and 4. Form_Load hides mixer 2's
    // labels by these indexes, so both places must agree.
    Label9[k == 0 ? 2 : 3] = AutoMixerLabel(f, {2490, r, 1050, 195}, "Bus Mixer");
    m.MixBusKnob = AutoMixerKnob(f, {2490, r + 195, 1050, 465}, 0, 8, 0, "");
    m.MixBusEnable = AutoMixerMake<KIRVButton>(f, {2490, r + 195, 600, 375});
    m.MixBusEnable->SetCaption("Bus");
    m.MixBusEnable->SetColor(kAutoMixerGreen);
    m.MixBusEnable->SetVisible(false);
    Label9[k == 0 ? 5 : 4] = AutoMixerLabel(f, {3600, r, 1140, 195}, "Attenuation");
    m.MixAttKnob = AutoMixerKnob(f, {3600, r + 195, 1140, 465}, 1, 100, 1, "dB");
    m.MixLastMic = AutoMixerSwitch(f, {4800, r + 15, 1350, 615}, "Default to,Last Open,Off", "1,2,0", "1");
    m.MixLastMicManual = AutoMixerMake<MaskEdBox>(f, {6210, r + 15, 420, 285});
    m.MixChairmanMode = AutoMixerSwitchLed(f, {6690, r, 1050, 375}, k == 0 ? "Chairman 1" : "Chairman 2");
    m.MixChairmanManual = AutoMixerMake<MaskEdBox>(f, {6690, r + 405, 420, 255});
    m.AMRefEnable = AutoMixerSwitchLed(f, {7800, r, 900, 375}, "Reference");
    m.ReferenceBiasLabel = AutoMixerLabel(f, {8760, r, 1140, 195}, "Reference Bias");
    // Form_Load hides the second row's bias label through Label17.
    if (k == 1) Label17 = m.ReferenceBiasLabel;
    m.AMRefBias = AutoMixerKnob(f, {8760, r + 195, 1140, 465}, 0, 20, 0, "");
    m.AMRefBias->SetStepSizeLarge(2);
    // Stays disabled until ReferenceRule finds the reference switch active.
    m.AMRefBias->SetEnabled(false);
    for (MaskEdBox* box : {m.MixLastMicManual, m.MixChairmanManual}) {
        box->SetMaxLength(5);
        // The event's bool is left untouched: a bad number is corrected in place and the focus is
        // not held back.
        box->Validate.Connect([this, box](bool&) { NumberBox_Validate(box); });
        box->KeyDown.Connect([this, box](int& keyCode, int) { NumberBox_KeyDown(box, keyCode); });
        box->LostFocus.Connect([this] { ValidatePattern(); });
    }

    for (KIRVKnob* knob : {m.MixMaxMics, m.MixGlobalMaxMics, m.MixBusKnob, m.MixAttKnob, m.AMRefBias}) {
        // Scroll passes on the value while the knob moves and Change releases the same key
        // afterwards; both take the key from the tag at that moment.
        knob->Scroll.Connect([this, knob] { MovingDouble(knob->Tag(), knob->Value()); });
        knob->Change.Connect([this, knob] { Release(knob->Tag()); });
    }
    m.MixBusEnable->Click.Connect([this] { ValidatePattern(); });
    m.MixLastMic->Change.Connect([this, k] { MixLastMic_Change(k); });
    m.MixChairmanMode->OnChange.Connect([this, k] { Switch_Change(k, true); });
    m.AMRefEnable->OnChange.Connect([this, k] { Switch_Change(k, false); });
}

// Builds one column, hidden until Form_Load finds a signal for it. The handlers capture the index
// or a control's pointer and not c, since c is a local that is copied into Inputs at the end.
void FDQ57xxAutoMixer::BuildInput(int i) {
    Input c;
    c.mixinputframes = new Frame(this);
    c.mixinputframes->Move(60 + 1200.0 * i, kColumnTop, kColumnWidth, kAdvancedHeight);
    c.mixinputframes->SetCaption("1");
    c.mixinputframes->SetVisible(false);
    QWidget* f = c.mixinputframes;
    c.InputName = AutoMixerMake<RichTextBox>(f, {90, 210, 1035, 285});
    mNames.Prepare(c.InputName);
    c.MicGateLight = AutoMixerMake<KIRVLED>(f, {90, 540, 570, 195});
    c.MicGateLight->SetCaption("Gate");
    c.MicGateLight->SetColor(kAutoMixerGreen);
    c.MicCameraGateLight = AutoMixerMake<KIRVLED>(f, {90, 750, 570, 195});
    c.MicCameraGateLight->SetCaption("Camera");
    c.MicCameraGateLight->SetColor(kAutoMixerCyan);
    AutoMixerLabel(f, {90, 960, 1035, 195}, "Automixer");
    c.MixGroup = AutoMixerSwitch(f, {45, 1155, 1125, 615}, "Mixer 2, Mixer 1, None", "2,1,0", "1");
    AutoMixerLabel(f, {90, 1830, 1035, 195}, "Gating");
    c.MixGate = AutoMixerSwitch(f, {45, 2025, 1125, 615}, "Auto,Force On, Force Off", "0,1,2", "0");
    // ThresholdRule compares the shown caption with "Manual", so this text can't be changed here
    // alone.
    AutoMixerLabel(f, {30, 3060, 1155, 195}, "Threshold Type");
    c.MixThreshold = AutoMixerSwitch(f, {45, 3255, 1125, 410}, "Manual,Adaptive", "False,True", "False");
    AutoMixerLabel(f, {30, 3720, 1155, 195}, "Adaptive Thrhld");
    c.MixGateRatioKnob = AutoMixerKnob(f, {45, 3915, 1125, 465}, 0, 100, 100, "dB");
    AutoMixerLabel(f, {30, 4440, 1155, 195}, "Manual Thrhld");
    c.MixManThreshKnob = AutoMixerKnob(f, {45, 4635, 1125, 465}, 0, 100, 0, "dB");
    AutoMixerLabel(f, {90, 5160, 1035, 195}, "Gate Priority");
    c.MixPriorityKnob = AutoMixerKnob(f, {45, 5355, 1125, 465}, 1, 4, 4, "");

    for (KIRVKnob* knob : {c.MixGateRatioKnob, c.MixManThreshKnob, c.MixPriorityKnob}) {
        knob->Scroll.Connect([this, knob] { MovingDouble(knob->Tag(), knob->Value()); });
        knob->Change.Connect([this, knob] { Release(knob->Tag()); });
    }
    for (KIRVSwitchSlider* s : {c.MixGroup, c.MixGate})
        s->Change.Connect([this] { ValidatePattern(); });
    c.MixThreshold->Change.Connect([this, i] { MixThreshold_Change(i); });
    Inputs.push_back(c);
}

void FDQ57xxAutoMixer::Bind(QObject* control, const std::string& property, const std::string& key,
                            bool setTag) {
    // A control with two bindings must set its tag for just one of them, as the second key would
    // replace the first. Without a binding collection the tag is still set, but nothing is bound.
    if (setTag)
        if (auto* w = qobject_cast<QWidget*>(control))
            if (auto* c = dynamic_cast<Control*>(w)) c->SetTag(key);
    if (auto bindings = BindingCollection()) bindings->Add(control, property, key, "", "", "Value");
}

void FDQ57xxAutoMixer::Form_Load() {
    IDQ57xx* device = Device();
    SetChildStyle();
    SetTop(0);
    SetLeft(0);
    // Without a device nothing is bound, the input columns stay hidden and the page isn't marked
    // as loaded.
    if (!device) return;
    // The guard lasts until Form_Load returns, so it covers the bindings as well as the layout and
    // the rules at the end.
    const ProgramWrite writing(*this);
    mSignals.clear();
    // 33 is 0x21, the mask that also decides in the tab table whether a model has the AutoMixer
    // tab. No list leaves the page with no inputs.
    if (auto found = device->Signals(33))
        for (const auto& s : found->Items())
            mSignals.push_back(s);
    // Inputs holds kInputSlots columns; cutting the list here keeps the later indexing by signal
    // within it.
    if (mSignals.size() > static_cast<std::size_t>(kInputSlots)) mSignals.resize(kInputSlots);
    mN = static_cast<std::int16_t>(mSignals.size());
    // The size must be taken before ApplyUserMode runs below: basic mode shrinks the page, and
    // advanced mode restores this size.
    mDesignedWidth = std::nearbyint(Width());
    mDesignedHeight = std::nearbyint(Height());
    SetLoaded(true);

    Levels->SetTag("Gates");
    Bind(Levels, "Value", "Gates", false);
    Bind(Levels, "Enabled", "Online", false);
    Bind(GlobalMute, "Value", "GlobalMute", false);

    const std::string n = std::to_string(mN);
    // With a single input there is nothing to choose together or to copy, so the one button moves
    // to the left edge, where the hidden button for all of them stood.
    if (mN == 1) {
        MixInputChooseAll->SetVisible(false);
        MixInputChoose[0]->SetLeft(135);
        MicCopySettings->SetVisible(false);
    } else {
        MixInputChooseAll->SetCaption("1-" + n);
        MicCopySettings->SetCaption("Copy Settings 1-" + n);
    }
    // A device with exactly one input gets one mixer; any other count keeps both rows.
    const int M = mN == 1 ? 1 : 2;

    for (int i = 0; i < mN; ++i) {
        const auto& s = mSignals[static_cast<std::size_t>(i)];
        // The signal's tag carries its column index; ApplyUserMode and the loops at the end of
        // this method read it back.
        s->SetTag(std::to_string(i));
        if (i >= 1) {
            KIRVButton* before = MixInputChoose[static_cast<std::size_t>(i - 1)];
            auto* button = AutoMixerMake<KIRVButton>(
                MixInputChoose[0]->parentWidget(),
                {before->Left() + before->Width(), before->Top(), before->Width(), before->Height()});
            button->SetColor(kAutoMixerGreen);
            button->SetValue(MixInputChoose[0]->Value());
            button->SetVisible(false);
            button->Click.Connect([this] { MixInputChoose_Click(); });
            QWidget::setTabOrder(before->cmdButton(), button->cmdButton());
            MixInputChoose.push_back(button);
        }
        Input& c = Inputs[static_cast<std::size_t>(i)];
        KIRVButton* choose = MixInputChoose[static_cast<std::size_t>(i)];
        c.mixinputframes->SetVisible(true);
        choose->SetVisible(true);
        const std::string& T = s->Title();
        c.mixinputframes->SetCaption(T);
        choose->SetCaption(T);
        // Without a second mixer, the assign switch loses that choice in both lists, so that
        // captions and values still pair up.
        if (M == 1) {
            c.MixGroup->SetCaptions("Mixer 1, None");
            c.MixGroup->SetValues("1,0");
        }
        // The title forms the key: input "3" assigns its mixer through "Input3AutoMixerAssign".
        const std::string in = "Input" + T;
        Bind(c.MixGroup, "Value", in + "AutoMixerAssign");
        Bind(c.MixGate, "Value", in + "AutoMixerGateControl");
        Bind(c.MixGateRatioKnob, "Value", in + "AutoMixerGateRatio");
        Bind(c.MixThreshold, "Value", in + "AutoMixerAuto");
        Bind(c.MixManThreshKnob, "Value", in + "AutoMixerGateThreshold");
        Bind(c.MixPriorityKnob, "Value", in + "AutoMixerPriority");
        Bind(c.MicGateLight, "Value", in + "AutoMixerGateLevel");
        Bind(c.MicCameraGateLight, "Value", in + "AutoMixerCameraGateLevel");
        Bind(c.InputName, "Text", in + "Label");
        mNames.Bound(c.InputName);
        // The choice of shown inputs is itself a bound value; ArrangeInputFrames reads it by this
        // key.
        Bind(choose, "Value", in + "Visible");
    }

    if (mN > 0) {
        // Eight inputs give 8 * 375 = 3000, plus 435 for the button of all inputs and 465 for the
        // margins and gap, 3900 together. A single input gives 375 and is raised to 1110.
        double w = std::nearbyint(MixInputChoose[0]->Width() * mN);
        if (mN > 1) w = std::nearbyint(MixInputChooseAll->Width() + w + 465);
        if (w < 1110) w = 1110;
        MixerInputFrame->SetWidth(w);
    }
    // Follows the frame's final width, so it must come after the resize: with eight inputs 90 +
    // 3900 + 150 = 4140.
    MicCopySettings->SetLeft(MixerInputFrame->Left() + MixerInputFrame->Width() + 150);

    Bind(MixHoldKnob, "Value", "AutoMixerHold");
    Bind(MixDecayKnob, "Value", "AutoMixerDecay");
    Bind(MixCameraThresh, "Value", "AutoMixerCameraGateThreshold");

    if (M == 1) {
        const Mixer& two = Mixers[1];
        for (Control* c : std::initializer_list<Control*>{
                 Label4, two.MixMaxMics, MixMaxMicsLabel[2], two.MixLastMic, two.MixLastMicManual,
                 two.MixChairmanMode, two.MixChairmanManual, two.MixAttKnob, Label9[4], two.MixBusKnob,
                 Label9[3], two.MixGlobalMaxMics, MixMaxMicsLabel[4], two.AMRefEnable, two.AMRefBias,
                 Label17})
            c->SetVisible(false);
        Line5->SetVisible(false);
        Line6->SetVisible(false);
        // Cuts the frame where the second row would begin.
        Frame2->SetHeight(870);
    }

    // Only the mixers the device has are bound; a hidden second row gets no keys. m counts from 1
    // because the keys do: "AutoMixer1NOM", "AutoMixer2NOM".
    for (int m = 1; m <= M; ++m) {
        Mixer& x = Mixers[m - 1];
        const std::string am = "AutoMixer" + std::to_string(m);
        // The local limit of open microphones can't exceed the number of inputs.
        x.MixMaxMics->SetMax(static_cast<double>(mN));
        Bind(x.MixMaxMics, "Value", am + "NOM");
        Bind(x.MixLastMic, "Value", am + "LastMicMode");
        Bind(x.MixLastMicManual, "Text", am + "LastMicNumber");
        Bind(x.MixChairmanMode, "Active", am + "Chairman");
        Bind(x.MixChairmanManual, "Text", am + "ChairmanMic");
        Bind(x.MixAttKnob, "Value", am + "OffAtten");
        Bind(x.MixBusKnob, "Value", am + "Bus");
        Bind(x.MixGlobalMaxMics, "Value", am + "BusNOM");
        // The tag has to stay on the BusNOM key: with BusEnable there, turning the knob would send
        // its number to the enable value.
        Bind(x.MixGlobalMaxMics, "Enabled", am + "BusEnable", false);
        Bind(x.AMRefEnable, "Active", am + "ReferenceEnable");
        Bind(x.AMRefBias, "Value", am + "ReferenceBias");
    }

    auto app = GetApplication();
    // With no application object the page falls back to mode 0, the basic layout.
    ApplyUserMode(app ? app->UserMode() : 0);
    // The load's own validation would commit whatever a binding just wrote into the focused control: nothing.

    for (const auto& s : mSignals)
        DQ57xxNameFields::Colour(Inputs[static_cast<std::size_t>(std::stoi(s->Tag()))].InputName);
    // Layout and rules come last: ArrangeInputFrames needs the chooser tags, and the rules read
    // captions and states that the bindings fill in.
    ArrangeInputFrames();
    for (const auto& s : mSignals)
        ThresholdRule(std::stoi(s->Tag()));
    for (int k = 0; k < M; ++k) {
        LastMicRule(k);
        ChairmanRule(k);
        ReferenceRule(k);
    }
}

bool FDQ57xxAutoMixer::BoolOf(const std::string& key) { return AsBool(GetValue(key)); }

// Mode 0 cuts the input columns to the basic height and shortens the page to match; any other mode
// gives the full size. It needs the size Form_Load measured.
void FDQ57xxAutoMixer::ApplyUserMode(std::int32_t mode) {
    const double h = mode != 0 ? kAdvancedHeight : kBasicHeight;
    for (const auto& s : mSignals) {
        std::int16_t index = 0;
        try {
            index = vb::CInt(vb::Variant(s->Tag()));
        } catch (const vb::VBError&) {
            // A signal whose tag is no number is passed over, and an index outside the columns is
            // ignored below.
            continue;
        }
        if (index >= 0 && index < kInputSlots)
            Inputs[static_cast<std::size_t>(index)].mixinputframes->SetHeight(h);
    }
    if (mode != 0)
        Move(0, 0, mDesignedWidth, mDesignedHeight);
    else
        Move(0, 0, mDesignedWidth, Inputs[0].mixinputframes->Top() + Inputs[0].mixinputframes->Height());
    RequestContainerResize();
}

// Packs the chosen columns to the left without gaps: with inputs 1 and 3 chosen they stand at 0
// and 1200. Visibility comes from the stored value under the button's tag, not from the button
// itself.
void FDQ57xxAutoMixer::ArrangeInputFrames() {
    double x = 0;
    for (int i = 0; i < mN; ++i) {
        Frame* frame = Inputs[static_cast<std::size_t>(i)].mixinputframes;
        if (BoolOf(MixInputChoose[static_cast<std::size_t>(i)]->Tag())) {
            frame->SetLeft(x);
            frame->SetVisible(true);
            x += 1200;
        } else {
            frame->SetVisible(false);
        }
    }
}

void FDQ57xxAutoMixer::FreezeMeters(bool freeze) {
    // Runs over every built column, including those without a signal, since their lights exist
    // too.
    for (Input& c : Inputs) {
        c.MicGateLight->SetFreeze(freeze);
        c.MicCameraGateLight->SetFreeze(freeze);
    }
}

// --- The enabling rules ---

void FDQ57xxAutoMixer::ThresholdRule(int i) {
    // Exactly one of the two threshold knobs is enabled, the one for the type now shown.
    const Input& c = Inputs[static_cast<std::size_t>(i)];
    const bool manual = c.MixThreshold->Caption() == "Manual";
    c.MixManThreshKnob->SetEnabled(manual);
    c.MixGateRatioKnob->SetEnabled(!manual);
}

// The number box is open only for "Default to", the one setting that names a microphone; the text
// must match the switch's caption list exactly.
void FDQ57xxAutoMixer::LastMicRule(int k) {
    const Mixer& m = Mixers[k];
    m.MixLastMicManual->SetEnabled(m.MixLastMic->Caption() == "Default to");
}

void FDQ57xxAutoMixer::ChairmanRule(int k) {
    const Mixer& m = Mixers[k];
    m.MixChairmanManual->SetEnabled(m.MixChairmanMode->Active());
}

void FDQ57xxAutoMixer::ReferenceRule(int k) {
    const Mixer& m = Mixers[k];
    m.AMRefBias->SetEnabled(m.AMRefEnable->Active());
}

// --- Handlers ---

void FDQ57xxAutoMixer::MixThreshold_Change(int i) {
    // There is no user test here, so the enabled knob also follows a change that a binding makes.
    ThresholdRule(i);
    ValidatePattern();
}

void FDQ57xxAutoMixer::MixLastMic_Change(int k) {
    LastMicRule(k);
    ValidatePattern();
}

// Serves both lamp switches of a mixer row; the flag tells which rule to apply.
void FDQ57xxAutoMixer::Switch_Change(int k, bool chairman) {
    if (chairman)
        ChairmanRule(k);
    else
        ReferenceRule(k);
    ValidatePattern();
}

void FDQ57xxAutoMixer::MixInputChoose_Click() {
    if (!UserOperation()) return;
    // The layout reads stored values, so the button's new state has to be validated first, or the
    // columns would follow the old choice.
    ValidateControls();
    ArrangeInputFrames();
}

// Writes the button's state to the key of each input on the device; switching it off hides all the
// columns.
void FDQ57xxAutoMixer::MixInputChooseAll_Click() {
    if (!UserOperation()) return;
    const bool v = MixInputChooseAll->Value();
    for (int i = 0; i < mN; ++i)
        SetValue(MixInputChoose[static_cast<std::size_t>(i)]->Tag(), vb::Variant(v));
    ValidateControls();
    ArrangeInputFrames();
}

void FDQ57xxAutoMixer::Levels_Click() {
    if (!UserOperation()) return;
    // Validation has to come before the read below, which would otherwise copy the gate state from
    // before the click.
    ValidateControls();
    // Camera-gate reporting follows gate reporting.
    SetValue("CameraGates", GetValue("Gates"));
}

// Copies stored values from key to key, not from control to control: "Input1AutoMixerPriority"
// goes to "Input2AutoMixerPriority", and so on. The first input is the source and stays unchanged,
// names and visibility aren't copied, and with one input the loop does nothing.
void FDQ57xxAutoMixer::CopySettings() {
    if (!UserOperation()) return;
    for (int i = 1; i < mN; ++i) {
        const Input& from = Inputs[0];
        const Input& to = Inputs[static_cast<std::size_t>(i)];
        for (const auto& [a, b] : std::initializer_list<std::pair<Control*, Control*>>{
                 {from.MixGroup, to.MixGroup},
                 {from.MixGate, to.MixGate},
                 {from.MixGateRatioKnob, to.MixGateRatioKnob},
                 {from.MixThreshold, to.MixThreshold},
                 {from.MixManThreshKnob, to.MixManThreshKnob},
                 {from.MixPriorityKnob, to.MixPriorityKnob}})
            SetValue(b->Tag(), GetValue(a->Tag()));
    }
}

// The number itself decides, not its 16-bit conversion: "1e10" is above any N and "-1000" below 1.
void FDQ57xxAutoMixer::NumberBox_Validate(MaskEdBox* box) {
    const std::string text = box->Text();
    std::string corrected;
    const vb::Variant value(text);
    double number = 0;
    bool numeric = false;
    try {
        numeric = vb::IsNumeric(value);
        if (numeric) number = vb::CDbl(value);
    } catch (const vb::VBError&) {
        numeric = false;
    }
    // Text that is no number, an infinite value, zero and negatives all become "0". With eight
    // inputs "abc" gives "0" and "12" gives "8".
    if (!numeric || !std::isfinite(number) || number <= 0) {
        corrected = "0";
    } else if (number > mN) {
        corrected = std::to_string(mN);
    } else {
        // The range test above makes the cast fit. In the default rounding mode halves go to the
        // even number, so "2.5" gives "2", and "0.4" ends as "0".
        corrected = std::to_string(static_cast<long>(std::nearbyint(number)));
    }
    // A text that is already right isn't written again; "03" differs from "3" and is replaced.
    if (corrected != text) box->SetText(corrected);
}

// Enter commits without leaving the box and selects the text, so the next digit typed replaces it.
// The key code comes by value, so the key itself isn't swallowed.
void FDQ57xxAutoMixer::NumberBox_KeyDown(MaskEdBox* box, int keyCode) {
    if (keyCode != 13) return;
    ValidatePattern();
    box->SetSelStart(0);
    box->SetSelLength(static_cast<int>(box->Text().size()));
}
