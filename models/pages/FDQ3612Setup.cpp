/*
 * Walks the user through five calibration steps, one frame per step, with the Setup attribute of
 * the document deciding which frame is visible. Most controls are bound once in Form_Load. The
 * input gain and reference faders are different: the attribute they drive depends on the selected
 * channel or reference, so they are rebound whenever InputSignalMeter or RemoteSignalMeter
 * changes. Faders report through ReportMoving while they move and through ReportRelease at the
 * end. Destroy puts the mixer back to setup 0 when the page goes.
 */
#include "models/pages/FDQ3612Setup.h"

#include <cmath>
#include <cstdint>

#include "controls/KIRVRadioButtons.h"
#include "controls/KIRVSwitchSlider.h"
#include "controls/KIRVVolume.h"
#include "framework/BindingCollection.h"
#include "framework/CDataSource.h"
#include "framework/CDocViewFactory.h"
#include "framework/IApplication.h"
#include "framework/IDocument.h"
#include "framework/IView.h"
#include "models/CDQ3612.h"
#include "platform/runtime/VBError.h"
#include "platform/runtime/Variant.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"

using namespace platform;

namespace {

constexpr unsigned kDQ3612SetupGreen = 65280;

namespace dq3612setup {
constexpr double Width = 9600, Height = 6480;
constexpr OlderPlace StartSetup{120, 120, 1500, 375}, Container{0, 600, 9600, 5820};
constexpr OlderPlace StepFrameAt{120, 0, 9360, 4920}, Back{180, 4410, 1200, 375}, Next{1500, 4410, 1200, 375};
constexpr OlderPlace RowFrame{120, 5040, 9360, 720}, Row{120, 255, 9120, 375};
// The instructions stack down the left column of a step frame.
constexpr double InstructionLeft = 180, InstructionTop = 300, InstructionWidth = 5280, InstructionGap = 75;
// Step 1.
constexpr OlderPlace PinkNoise1{5640, 300, 2700, 900}, lbChannel{5640, 1320, 3480, 225},
    Channel{5640, 1545, 3480, 375}, lbInputGain{5640, 2040, 1500, 225}, InputGain{5640, 2265, 900, 2040},
    GainForAll{6720, 3930, 1800, 375};
// Step 2.
constexpr OlderPlace lbZoneA{5640, 300, 900, 225}, ZoneA{5640, 525, 900, 2040}, lbZoneB{6660, 300, 900, 225},
    ZoneB{6660, 525, 900, 2040}, PinkNoise2{5640, 2730, 2700, 675}, lbChannel2{5640, 3480, 3480, 225},
    Channel2{5640, 3705, 3480, 375};
// Step 3.
constexpr OlderPlace Source{5640, 300, 1800, 450}, lbRefGain{5640, 900, 2100, 225}, Ref{5640, 1125, 900, 2040};
// Step 4.
constexpr OlderPlace lbCodecAt{5640, 300, 2100, 225}, Codec{5640, 525, 900, 2040};
// Step 5.
constexpr OlderPlace lbChannelNumber{5640, 300, 1200, 225};
// Row k of step 5 starts at RefTop + k * RefStep, so channel 1 is at 555 and channel 8 at 3705.
// The step of 450 leaves 30 between switches of height 420.
constexpr double RefTop = 555, RefStep = 450, lbRefLeft = 5640, lbRefWidth = 300, RefLeft = 6000, RefWidth = 1200,
                 RefHeight = 420;
} // namespace dq3612setup

struct DQ3612SetupStepText {
    const char* Caption;
    std::vector<const char*> Lines;
};

// Entry k describes step k + 1 and fills SetupFrames[k]. The order must agree with the captions
// and values 1 to 5 of the SetupButtons row, which select the frames by number.
const DQ3612SetupStepText kDQ3612SetupSteps[FDQ3612Setup::kSteps] = {
    {"1. Calibrate Mic/Line Input Channels",
     {"(i)       Select Pink Noise Output Source", "(ii)      Select Input Channel to Calibrate",
      "(iii)      Adjust Mic/Loudspeaker for 73 dB SPL Measured At Mic",
      "(iv)     Adjust Gain Until First Yellow LED on Input Meter is Lit",
      "(v)      Repeat For Each Input Channel OR Click Button Below", "(See manual for details)"}},
    {"2. Calibrate Zone Output Acoustic Gain",
     {"(i)       Adjust the Zone Output Levels to Match External Amplifier",
      "(ii)     Select Pink Noise Output Source", "(iii)     For Each Input Channel, Adjust Amplifiers/Loudspeakers",
      "So that No More Than 3 LEDs are Lit"}},
    {"3. Calibrate Reference Input(s)",
     {"(i)       Select Reference Input Source to Calibrate",
      "(ii)      Establish Live Connection to Remote Site(s) and Have           Remote Party Talk Normally",
      "(iii)     Adjust Until First Yellow LED on REMOTE Meter is  Flickering Regularly and the Second Yellow LED "
      "is Flickering Rarely"}},
    {"4. Playback/Record (Codec Out) Calibration", {"(i)       Adjust Codec Output Level"}},
    {"5. Reference Channel Setup", {"(i)       Select Reference Channel For Each Input Channel"}},
};

Label* DQ3612SetupLabel(QWidget* parent, const OlderPlace& at, const std::string& caption) {
    auto* l = OlderPlaceControl<Label>(parent, at);
    l->SetCaption(caption);
    return l;
}

KIRVVolume* DQ3612SetupFader(QWidget* parent, const OlderPlace& at) {
    auto* v = OlderPlaceControl<KIRVVolume>(parent, at);
    v->SetMin(0);
    v->SetMax(20);
    v->SetValue(0);
    v->SetTickMinorCount(4);
    v->SetShowTickLabels(true);
    v->SetShowTicksMajor(true);
    v->SetShowTicksMinor(true);
    return v;
}

// Captions and values are comma-separated lists paired by position. In "B,A,0,*" the third value,
// 0, belongs to the third caption, "No Noise Generated", so a change to one list needs the same
// change in the other.
KIRVSwitchSlider* DQ3612SetupSwitch(QWidget* parent, const OlderPlace& at, const std::string& captions,
                                    const std::string& values) {
    auto* s = OlderPlaceControl<KIRVSwitchSlider>(parent, at);
    s->SetCaptions(captions);
    s->SetValues(values);
    return s;
}

KIRVRadioButtons* DQ3612SetupRow(QWidget* parent, const OlderPlace& at, const std::string& captions,
                                 const std::string& values) {
    auto* r = OlderPlaceControl<KIRVRadioButtons>(parent, at);
    r->SetCaptions(captions);
    r->SetValues(values);
    r->SetColor(kDQ3612SetupGreen);
    return r;
}

// A value that CInt refuses becomes 0. Both callers treat 0 as no selection: ShowSetupStep then
// shows no frame, and InputGainKeys returns no key.
std::int16_t DQ3612SetupWhole(const vb::Variant& value) {
    try {
        return vb::CInt(value);
    } catch (const vb::VBError&) {
        return 0;
    }
}

} // namespace

FDQ3612Setup::FDQ3612Setup() : OlderModelTabPage("Setup") {
    using namespace dq3612setup;
    platform::UsePointSize(*this, 8);
    Move(0, 0, dq3612setup::Width, dq3612setup::Height);

    cmdStartSetup = OlderPlaceControl<CommandButton>(this, StartSetup);
    cmdStartSetup->SetCaption("Start Setup");
    pbContainer = OlderPlaceControl<PictureBox>(this, Container);
    // Stays hidden until Start Setup is clicked; the first frame is already marked visible inside
    // it, so step 1 appears together with the container.
    pbContainer->SetVisible(false);

    for (int k = 0; k < kSteps; ++k) {
        Frame* frame = OlderPlaceControl<Frame>(pbContainer, StepFrameAt);
        frame->SetCaption(kDQ3612SetupSteps[k].Caption);
        frame->SetVisible(k == 0);
        SetupFrames[k] = frame;
        // Each instruction as high as its wrapped text.
        double top = InstructionTop;
        for (const char* line : kDQ3612SetupSteps[k].Lines) {
            const int widthPixels = static_cast<int>(InstructionWidth / 15);
            // Positions are in twips at 15 to the pixel, while text is measured in pixels. The
            // width of 5280 is 352 pixels; text that wraps to 26 pixels gets (26 + 2) * 15 = 420
            // twips, so a first line at 300 puts the next one at 300 + 420 + 75 = 795.
            const double height = (platform::WrappedTextPixels(*this, line, widthPixels) + 2) * 15.0;
            Instructions[k].push_back(DQ3612SetupLabel(frame, {InstructionLeft, top, InstructionWidth, height}, line));
            top += height + InstructionGap;
        }
        BackButton[k] = OlderPlaceControl<CommandButton>(frame, Back);
        BackButton[k]->SetCaption("<  Back");
        NextButton[k] = OlderPlaceControl<CommandButton>(frame, Next);
        NextButton[k]->SetCaption(k == kSteps - 1 ? "Presets   >" : "Next   >");
    }
    StepFrame = OlderPlaceControl<Frame>(pbContainer, RowFrame);
    StepFrame->SetCaption("Setup Steps");
    SetupButtons = DQ3612SetupRow(StepFrame, Row,
                                  "Calibrate Mic/Line,Calibrate Zone,Calibrate Ref,Calibrate Play/Rec,Ref Channels",
                                  "1,2,3,4,5");

    Frame* step1 = SetupFrames[0];
    PinkNoiseOutputSource[0] = DQ3612SetupSwitch(
        step1, PinkNoise1, "Pink Noise to Zone B, Pink Noise to Zone A, No Noise Generated, Both Zones", "B,A,0,*");
    PinkNoiseOutputSource[0]->SetValue(vb::Variant("0"));
    // The position is qualified because the member lbChannel has the same name and would be found
    // first.
    lbChannel = DQ3612SetupLabel(step1, dq3612setup::lbChannel, "Input Channel");
    ChannelChoose = DQ3612SetupRow(step1, Channel, "1,2,3,4,5,6,7,8", "1,2,3,4,5,6,7,8");
    lbInputGain = DQ3612SetupLabel(step1, dq3612setup::lbInputGain, "Input Gain");
    InputGain1 = DQ3612SetupFader(step1, InputGain);
    Gainforall = OlderPlaceControl<CommandButton>(step1, GainForAll);
    Gainforall->SetCaption("Apply Gain to All");

    Frame* step2 = SetupFrames[1];
    lbZone[0] = DQ3612SetupLabel(step2, lbZoneA, "Zone A ");
    ZoneSlider[0] = DQ3612SetupFader(step2, ZoneA);
    lbZone[1] = DQ3612SetupLabel(step2, lbZoneB, "Zone B");
    ZoneSlider[1] = DQ3612SetupFader(step2, ZoneB);
    PinkNoiseOutputSource[1] =
        DQ3612SetupSwitch(step2, PinkNoise2, "Pink Noise to Zone B,Pink Noise to Zone A, Both Zones", "B,A,*");
    lbChannel2 = DQ3612SetupLabel(step2, dq3612setup::lbChannel2, "Input Channel");
    ChannelChoose2 = DQ3612SetupRow(step2, Channel2, "1,2,3,4,5,6,7,8", "1,2,3,4,5,6,7,8");

    Frame* step3 = SetupFrames[2];
    InputSource = DQ3612SetupSwitch(step3, Source, "Reference B,Reference A", "B,A");
    lbRefGain = DQ3612SetupLabel(step3, dq3612setup::lbRefGain, "Reference Input Gain ");
    RefSlider = DQ3612SetupFader(step3, Ref);

    Frame* step4 = SetupFrames[3];
    lbCodec = DQ3612SetupLabel(step4, lbCodecAt, "Codec Output Level");
    CodecSlider = DQ3612SetupFader(step4, Codec);

    Frame* step5 = SetupFrames[4];
    lbChannelNumber = DQ3612SetupLabel(step5, dq3612setup::lbChannelNumber, "Channel #");
    for (int k = 0; k < 8; ++k) {
        const double top = RefTop + k * RefStep;
        // The label sits 90 lower than its switch, which roughly centres its 225 height on the
        // switch's 420.
        lbRefChannel[k] = DQ3612SetupLabel(step5, {lbRefLeft, top + 90, lbRefWidth, 225}, std::to_string(k + 1));
        RefChoice[k] = DQ3612SetupSwitch(step5, {RefLeft, top, RefWidth, RefHeight}, "Ref B,Ref A", "B,A");
    }

    cmdStartSetup->Click.Connect([this] { cmdStartSetup_Click(); });
    SetupButtons->Change.Connect([this] { SetupButtons_Change(); });
    for (int k = 0; k < kSteps; ++k) {
        // Setup counts steps from 1 while k counts from 0, so passing k means the step before:
        // Back on step 3 (k = 2) goes to step 2. On step 1 it passes 0, which matches no frame and
        // leaves them all hidden.
        BackButton[k]->Click.Connect([this, k] { GoToStep(k); });
        NextButton[k]->Click.Connect([this, k] { NextButton_Click(k); });
    }
    ChannelChoose->Change.Connect([this] { ChannelChoose_Change(); });
    // The keys are worked out on each event, not when connecting, so the fader reports to the
    // channel selected at that moment.
    InputGain1->Scroll.Connect([this] { ReportMoving(InputGainKeys(), InputGain1); });
    InputGain1->Change.Connect([this] { ReportRelease(InputGainKeys()); });
    Gainforall->Click.Connect([this] { Gainforall_Click(); });
    for (KIRVSwitchSlider* s : {PinkNoiseOutputSource[0], PinkNoiseOutputSource[1]})
        s->Scroll.Connect([this] { CommitIfUser(); });
    // This handler does no rebinding itself. The row shares InputSignalMeter with ChannelChoose,
    // so a change to that attribute reaches BindInputGain through Meters_Changed.
    ChannelChoose2->Change.Connect([this] { CommitIfUser(); });
    for (int i = 0; i < 2; ++i) {
        const std::string key = i == 0 ? "ZoneAVol" : "ZoneBVol";
        KIRVVolume* fader = ZoneSlider[i];
        fader->Scroll.Connect([this, fader, key] { ReportMoving({key}, fader); });
        fader->Change.Connect([this, key] { ReportRelease({key}); });
    }
    InputSource->Scroll.Connect([this] { InputSource_Change(); });
    RefSlider->Scroll.Connect([this] { ReportMoving(ReferenceKeys(), RefSlider); });
    RefSlider->Change.Connect([this] { ReportRelease(ReferenceKeys()); });
    CodecSlider->Scroll.Connect([this] { ReportMoving({"CodecVol"}, CodecSlider); });
    CodecSlider->Change.Connect([this] { ReportRelease({"CodecVol"}); });
    for (KIRVSwitchSlider* s : RefChoice) s->Scroll.Connect([this] { CommitIfUser(); });
    Load.Connect([this] { Form_Load(); });
}

FDQ3612Setup::~FDQ3612Setup() = default;

CDQ3612* FDQ3612Setup::Mixer() const { return dynamic_cast<CDQ3612*>(PageDocument().get()); }

// Several controls share one attribute on purpose: both pink noise switches and InputSource use
// RemoteSignalMeter, and both channel rows use InputSignalMeter. A choice made in one step
// therefore carries over to the others.
void FDQ3612Setup::Form_Load() {
    Bind(SetupButtons, "Value", "Setup");
    Bind(PinkNoiseOutputSource[0], "Value", "RemoteSignalMeter");
    Bind(ChannelChoose, "Value", "InputSignalMeter");
    Bind(ZoneSlider[0], "Value", "ZoneAVol");
    Bind(ZoneSlider[1], "Value", "ZoneBVol");
    Bind(PinkNoiseOutputSource[1], "Value", "RemoteSignalMeter");
    Bind(InputSource, "Value", "RemoteSignalMeter");
    Bind(ChannelChoose2, "Value", "InputSignalMeter");
    Bind(CodecSlider, "Value", "CodecVol");
    for (int k = 0; k < 8; ++k) Bind(RefChoice[k], "Value", "Input" + std::to_string(k + 1) + "RefAssign");
    // The two faders stay unbound until a meter changes; from here on they follow every change.
    if (auto bindings = BindingCollection())
        if (auto source = bindings->DataSource())
            mMetersWatch = {source->UpdateFinished,
                            [this](const std::string& name, const vb::Variant&, const std::shared_ptr<CAttribute>&) {
                                Meters_Changed(name);
                            }};
    ValidateControls();
}

// The watch is dropped first because its handler captures this page, and ending the setup may
// change attributes it listens to. mSetupEnded is set before the call, so a repeated or nested
// Destroy does not send Setup(0) again. The base class runs last, after the document has been
// used.
void FDQ3612Setup::Destroy() {
    mMetersWatch.Reset();
    if (!mSetupEnded) {
        mSetupEnded = true;
        if (CDQ3612* mixer = Mixer()) mixer->Setup(0);
    }
    OlderModelTabPage::Destroy();
}

// Follows changes of Setup made outside the page's own buttons, as well as the one from Start
// Setup, whose handler does not select a frame itself.
void FDQ3612Setup::Update(const std::shared_ptr<IDocument>& source, const std::string& name, const vb::Variant&) {
    if (name == "Setup" && source && source == PageDocument()) ShowSetupStep();
}

void FDQ3612Setup::ShowSetupStep() {
    const int step = DQ3612SetupWhole(GetValue("Setup"));
    // Exactly one frame shows for 1 to 5; any other number hides them all.
    for (int k = 0; k < kSteps; ++k) SetupFrames[k]->SetVisible(step == k + 1);
}

// The frame is chosen by reading Setup back from the document, not from the argument, so the page
// shows the step the document actually holds.
void FDQ3612Setup::GoToStep(int step) {
    SetValue("Setup", vb::Integer(static_cast<std::int16_t>(step)));
    ShowSetupStep();
}

void FDQ3612Setup::cmdStartSetup_Click() {
    if (IView* parent = Parent()) parent->SetValue("Setup", vb::Integer(1));
    pbContainer->SetVisible(true);
}

void FDQ3612Setup::SetupButtons_Change() {
    // Changes that come through the binding are left to Update; only the user's own click has to
    // be committed here.
    if (!UserOperation()) return;
    // Must come before ShowSetupStep, which reads the attribute and not the button row.
    ValidateControls();
    ShowSetupStep();
}

// k is the frame's index, so the current step is k + 1 and the next is k + 2: Next on step 1
// passes 2, on step 4 it passes 5. The last frame's button leaves for the Presets tab instead.
void FDQ3612Setup::NextButton_Click(int k) {
    if (k < kSteps - 1) {
        GoToStep(k + 2);
        return;
    }
    auto app = GetApplication();
    auto factory = app ? app->DocViewFactory() : nullptr;
    auto document = PageDocument();
    if (!factory || !document) return;
    // The tab switch unloads this page; the form is deleted later, and nothing here touches it afterwards.
    factory->ShowView("FDQ3612PropertyPage2", document, "Presets");
}

void FDQ3612Setup::ChannelChoose_Change() {
    if (!UserOperation()) return;
    // Commits the new channel first, because InputGainKeys reads InputSignalMeter from the
    // document. Rebinding before this would attach the fader to the previous channel's gain.
    ValidateControls();
    BindInputGain();
    ValidateControls();
}

void FDQ3612Setup::InputSource_Change() {
    if (!UserOperation()) return;
    // The same order as for the channel row: ReferenceKeys reads RemoteSignalMeter from the
    // document, so the choice has to be there before the fader is rebound.
    ValidateControls();
    BindReference();
    ValidateControls();
}

// Covers meter changes from any origin, including controls of other steps that share the
// attribute.
void FDQ3612Setup::Meters_Changed(const std::string& name) {
    if (name == "InputSignalMeter") BindInputGain();
    else if (name == "RemoteSignalMeter") BindReference();
}

// The fader's Tag holds the key of its present binding, and the binding is stored under the
// attribute's own name. Going from channel 1 to 3 removes "Input1Gain", sets the Tag to
// "Input3Gain" and adds that binding. With no valid channel the Tag becomes empty and the fader
// stays unbound.
void FDQ3612Setup::BindInputGain() {
    auto bindings = BindingCollection();
    if (!bindings) return;
    const std::string old = InputGain1->Tag();
    if (!old.empty()) bindings->Remove(old);
    const std::vector<std::string> keys = InputGainKeys();
    InputGain1->SetTag(keys.empty() ? std::string() : keys.front());
    if (!keys.empty()) bindings->Add(InputGain1, "Value", keys.front(), "", keys.front(), "Value");
}

void FDQ3612Setup::BindReference() {
    auto bindings = BindingCollection();
    if (!bindings) return;
    // All three names are cleared whatever the last choice was, since the fader may have held one
    // binding or two. A leftover would keep it tied to a reference no longer selected.
    for (const char* key : {"RefSlider", "RefSlider1", "RefSlider2"}) bindings->Remove(key);
    const std::vector<std::string> keys = ReferenceKeys();
    if (keys.size() == 1) {
        bindings->Add(RefSlider, "Value", keys.front(), "", "RefSlider", "Value");
    } else if (keys.size() == 2) {
        // Two bindings on one fader need distinct names, hence the suffixes 1 and 2. This is the
        // "*" choice, where a single fader drives both references.
        bindings->Add(RefSlider, "Value", keys[0], "", "RefSlider1", "Value");
        bindings->Add(RefSlider, "Value", keys[1], "", "RefSlider2", "Value");
    }
}

std::vector<std::string> FDQ3612Setup::InputGainKeys() {
    const std::int16_t n = DQ3612SetupWhole(GetValue("InputSignalMeter"));
    // Channels outside 1 to 8 yield an empty list, which callers take as nothing to bind or
    // report.
    if (n < 1 || n > 8) return {};
    return {"Input" + std::to_string(n) + "Gain"};
}

std::vector<std::string> FDQ3612Setup::ReferenceKeys() {
    const vb::Variant value = GetValue("RemoteSignalMeter");
    // Empty and Null are sorted out before CStr and treated as no choice.
    const std::string r = value.IsEmpty() || value.IsNull() ? std::string() : vb::CStr(value);
    // The key is spelled as the attribute name is used throughout this page; "B" gives
    // "RefernceBVol".
    if (r == "A" || r == "B") return {"Refernce" + r + "Vol"};
    if (r == "*") return {"RefernceAVol", "RefernceBVol"};
    // Reached, for example, after "No Noise Generated" in step 1 stores 0 in the shared attribute.
    // The reference fader then has no binding and its movements report nothing.
    return {};
}

// Sends the running value to each key while the fader moves; ReportRelease finalizes the same keys
// afterwards. With "*" selected both references get the same value, and an empty list sends
// nothing.
void FDQ3612Setup::ReportMoving(const std::vector<std::string>& keys, KIRVVolume* fader) {
    for (const std::string& key : keys) Moving16(key, fader->Value());
}

void FDQ3612Setup::ReportRelease(const std::vector<std::string>& keys) {
    // A Change caused by a binding update must not be finalized as if the user had let go of the
    // fader.
    if (!UserOperation()) return;
    for (const std::string& key : keys) FinalizeValue(key);
    ValidateControls();
}

void FDQ3612Setup::Gainforall_Click() {
    // Taken once before the loop, so all eight channels get the same number even if a change moves
    // the bound fader meanwhile. With the fader at 12, Input1Gain to Input8Gain all receive 12.
    const vb::Variant value(static_cast<std::int16_t>(InputGain1->Value()));
    for (int n = 1; n <= 8; ++n) {
        const std::string key = "Input" + std::to_string(n) + "Gain";
        ChangeValue(key, value);
        // Each gain is changed and finalized in turn, the selected channel included; the controls
        // are validated once, after the last one.
        FinalizeValue(key);
    }
    ValidateControls();
}
