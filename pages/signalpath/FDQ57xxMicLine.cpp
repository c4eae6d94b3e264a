/*
 * Gives each input channel, and the signal generator, one column out of a fixed set of equal
 * columns that the constructor builds with the controls of every channel kind. The load orders the
 * signals as microphones, lines and generators, then binds each column and hides what its kind
 * lacks; later code relies on that order when it turns counts into column indices. Controls carry
 * their attribute key in the Tag, which the handlers read when an event comes. The choose buttons
 * decide which columns show, and the columns close up to the left. While the device is offline,
 * the page itself keeps linked AGC pairs equal.
 */
#include "pages/signalpath/FDQ57xxMicLine.h"

#include <algorithm>
#include <array>

#include "comm/IDevice.h"
#include "controls/KIRVButton.h"
#include "controls/KIRVKnob.h"
#include "controls/KIRVLED.h"
#include "controls/KIRVSwitchSlider.h"
#include "controls/KIRVVUMeter.h"
#include "controls/KIRVVolume.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/CSignal.h"
#include "framework/IApplication.h"
#include "framework/IView.h"
#include "pages/signalpath/DQ57xxPagePlace.h"
#include "platform/instruments/iSwitchLedX.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/RichTextBox.h"

using namespace platform;

namespace {

// Where the controls of a column lie (twips inside the 1215 x 12735 column), top to bottom. The line
// columns keep the band from 6545 to 7130 below their top free for the AGC link box.
struct MicLinePlace {
    double Left, Top, Width, Height;
};
// These places are measured from the column frame's corner. The ones for controls inside the AGC,
// noise type and AEC boxes are measured from the box, since the box is their parent.
constexpr MicLinePlace kPlaceName{120, 180, 1005, 520};
constexpr MicLinePlace kPlaceGainLabel{90, 760, 1035, 195};
constexpr MicLinePlace kPlaceGain{75, 975, 480, 1905};
// The meter's parts keep their places whatever its size: placed beside the fader, as wide as its clip light reaches.
constexpr MicLinePlace kPlaceMeter{555, 975, 630, 1650};
constexpr MicLinePlace kPlaceGate{585, 2655, 555, 225};
constexpr MicLinePlace kPlaceMicLine{75, 2940, 1065, 410};
constexpr MicLinePlace kPlacePhantom{75, 3435, 510, 375};
constexpr MicLinePlace kPlaceMute{630, 3435, 510, 375};
constexpr MicLinePlace kPlaceOrb{75, 3870, 1065, 375};
// Ends at 4320 + 2175 = 6495, just above the dividing line at 6525. A taller box would run into
// the line and then into the AEC box at 6585.
constexpr MicLinePlace kPlaceAgcBox{30, 4320, 1155, 2175};
constexpr MicLinePlace kPlaceAgc{45, 30, 1065, 345};
constexpr MicLinePlace kPlaceAgcMaxLabel{45, 390, 1065, 180};
constexpr MicLinePlace kPlaceAgcMax{45, 570, 1065, 390};
constexpr MicLinePlace kPlaceAgcMinLabel{45, 975, 1065, 180};
constexpr MicLinePlace kPlaceAgcMin{45, 1155, 1065, 390};
constexpr MicLinePlace kPlaceAgcRateLabel{45, 1560, 1065, 180};
constexpr MicLinePlace kPlaceAgcRate{45, 1740, 1065, 390};
// Shares its corner with the AGC box. LoadColumn shows one of the two: the noise type for a
// generator, the AGC for the inputs.
constexpr MicLinePlace kPlaceNoiseTypeBox{30, 4320, 1155, 900};
constexpr MicLinePlace kPlaceNoiseTypeLabel{45, 60, 1065, 195};
constexpr MicLinePlace kPlaceNoiseType{45, 300, 1065, 435};
constexpr double kLine3Y = 6525;
constexpr MicLinePlace kPlaceAecBox{30, 6585, 1155, 3180};
constexpr MicLinePlace kPlaceAec{45, 30, 1065, 345};
constexpr MicLinePlace kPlaceAecRefLabel{45, 390, 1065, 180};
constexpr MicLinePlace kPlaceAecRef{45, 570, 1065, 615};
constexpr MicLinePlace kPlaceSuppressionLabel{45, 1200, 1065, 180};
constexpr MicLinePlace kPlaceSuppression{45, 1380, 1065, 820};
constexpr MicLinePlace kPlaceNoise{45, 2220, 1065, 345};
constexpr MicLinePlace kPlaceNcLevelLabel{45, 2580, 1065, 180};
constexpr MicLinePlace kPlaceNcLevel{45, 2760, 1065, 390};
constexpr MicLinePlace kPlaceFaderLabel{90, 9810, 1035, 195};
constexpr MicLinePlace kPlaceFader{75, 10020, 600, 2595};
constexpr MicLinePlace kPlaceFaderDb{705, 12330, 420, 195};

template <class T>
T* MicLineMake(QWidget* parent, const MicLinePlace& p) {
    return DQ57xxPagePlace<T>(parent, p.Left, p.Top, p.Width, p.Height);
}

Label* MicLineLabel(QWidget* parent, const MicLinePlace& p, const std::string& caption) {
    auto* label = MicLineMake<Label>(parent, p);
    label->SetCaption(caption);
    return label;
}

iSwitchLedX* MicLineSwitch(QWidget* parent, const MicLinePlace& p, const std::string& caption) {
    auto* s = new iSwitchLedX(parent);
    s->Move(p.Left, p.Top, p.Width, p.Height);
    s->SetCaption(caption);
    return s;
}

// The start value is only what the knob shows until a binding sets it. The range has to be set
// before the value, so that the value falls inside it.
KIRVKnob* MicLineKnob(QWidget* parent, const MicLinePlace& p, double min, double max, double value,
                      const std::string& unit, int editWidth) {
    auto* knob = MicLineMake<KIRVKnob>(parent, p);
    knob->SetMin(min);
    knob->SetMax(max);
    knob->SetValue(value);
    knob->SetCaption(unit);
    knob->SetEditWidth(editWidth);
    // The caption and the edit width widen the control to its parts; the column keeps it at its place's
    // width, and the knob fits its parts into that.
    knob->Move(p.Left, p.Top, p.Width, p.Height);
    return knob;
}

void MicLineShow(Control* c, bool on) { c->SetVisible(on); }

} // namespace

// The top strip comes first and the columns after it, which also puts the columns above the link
// boxes in the stacking order. The common text size for the names can be found only when all name
// fields exist.
FDQ57xxMicLine::FDQ57xxMicLine() : DQ57xxChannelStripPage("Mic/Line Inputs", true) {
    Move(0, 0, 15840, kMinimumHeight);
    BuildTopStrip();
    for (int i = 0; i < kColumnSlots; ++i) BuildColumn(i);
    // The names side by side keep one size.
    std::vector<RichTextBox*> names;
    for (const Column& c : Columns) names.push_back(c.InputName);
    RichTextBox::FitTextsTogether(names);
    Load.Connect([this] { Form_Load(); });
    Resize.Connect([this] {
        // Keeps the page tall enough for a whole column. The test also ends the matter if setting
        // the height raises Resize again, as the height is then no longer below the minimum.
        if (Height() < kMinimumHeight) SetHeight(kMinimumHeight);
    });
}

FDQ57xxMicLine::~FDQ57xxMicLine() = default;

void FDQ57xxMicLine::BuildTopStrip() {
    MakeHeadButtons(420, 0, 855);
    MicLineInputFrame = new Frame(this);
    MicLineInputFrame->Move(0, 30, 6210, 735);
    // The captions "1-8" and "A-D" here, and those of the copy buttons, hold only until Form_Load
    // puts in the titles of the model's first and last inputs.
    MicLineInputFrame->SetCaption("View Inputs");
    InputChooseMic = MicLineMake<KIRVButton>(MicLineInputFrame, {150, 240, 435, 435});
    InputChooseMic->SetCaption("1-8");
    InputChooseLine = MicLineMake<KIRVButton>(MicLineInputFrame, {585, 240, 435, 435});
    InputChooseLine->SetCaption("A-D");
    for (KIRVButton* b : {InputChooseMic, InputChooseLine}) {
        b->SetColor(kGreen);
        // Both group buttons start pressed; a first click therefore releases the button and hides
        // its group.
        b->SetValue(true);
    }
    // Only the first choose button is made here. LoadColumn hands the vector to ShowChannelColumn
    // and gets back the button that belongs to its column.
    auto* first = MakeChooseButton(MicLineInputFrame, 1185, 240, 375, 435);
    InputChoose.push_back(first);
    MicCopySettings = new CommandButton(this);
    MicCopySettings->Move(0, 240, 2235, 375);
    MicCopySettings->SetCaption("Copy Input 1 Settings To 1-8");
    LineCopySettings = new CommandButton(this);
    LineCopySettings->Move(0, 240, 2235, 375);
    LineCopySettings->SetCaption("Copy Input A Settings To A-D");

    // Returns the box and hands the switch back through the reference parameter. Both calls have
    // to come before the link handlers are connected below, which use the switches.
    auto linkBox = [this](const std::string& caption, iSwitchLedX*& link) {
        auto* box = new PictureBox(this);
        box->Move(0, 0, 1455, 585);
        box->SetVisible(false);
        // The bracket under the pair: a stroke down each side edge, each turning inwards at its foot.
        for (const auto& [x1, y1, x2, y2] : std::vector<std::array<double, 4>>{
                 {15, 75, 15, 315}, {15, 300, 150, 300}, {1425, 75, 1425, 315}, {1290, 300, 1425, 300}}) {
            auto* stroke = new Line(box);
            stroke->Place(x1, y1, x2, y2);
            stroke->SetBorderWidth(2);
        }
        link = MicLineSwitch(box, {195, 105, 1080, 375}, caption);
        return box;
    };
    pbLinkAGCAB = linkBox("AGC Link A-B", LinkAGCAB);
    pbLinkAGCCD = linkBox("AGC Link C-D", LinkAGCCD);

    Levels->Click.Connect([this] { Levels_Click(); });
    InputChooseMic->Click.Connect([this] { InputChooseMic_Click(); });
    InputChooseLine->Click.Connect([this] { InputChooseLine_Click(); });
    first->Click.Connect([this] { ChannelChoose_Click(); });
    MicCopySettings->Click.Connect([this] { CopySettings(true); });
    LineCopySettings->Click.Connect([this] { CopySettings(false); });
    // The letter is the title of the first input of the pair, the one whose AGC settings the
    // second takes over when the link is switched on.
    LinkAGCAB->OnChange.Connect([this] { LinkAGC_Change("A", LinkAGCAB); });
    LinkAGCCD->OnChange.Connect([this] { LinkAGC_Change("C", LinkAGCCD); });
}

// Builds the controls of every channel kind in each column, since the kind is known only at load.
// The column is filled as a local value and appended at the end, so its place in Columns equals i
// as long as the calls come in rising order.
void FDQ57xxMicLine::BuildColumn(int i) {
    Column c;
    c.inputframes = new Frame(this);
    c.inputframes->Move(60 + kColumnPitch * i, kColumnTop, kColumnWidth, kColumnHeight);
    c.inputframes->SetVisible(false);
    QWidget* f = c.inputframes;
    c.InputName = MicLineMake<RichTextBox>(f, kPlaceName);
    mNames.Prepare(c.InputName);
    c.Label4 = MicLineLabel(f, kPlaceGainLabel, "Gain (dB)");
    c.MicSlider = MicLineMake<KIRVVolume>(f, kPlaceGain);
    c.MicSlider->SetTickMajorCount(7);
    c.MicSlider->SetShowTicksMajor(true);
    c.MicSlider->SetShowTicksMinor(true);
    c.MicLED = MicLineMake<KIRVVUMeter>(f, kPlaceMeter);
    c.MicLED->SetLEDValues("-20,-12,-7,-3,0,3,9");
    c.MicGate = MicLineMake<KIRVLED>(f, kPlaceGate);
    c.MicGate->SetCaption("Gate");
    c.MicGate->SetColor(kGreen);
    c.MicLineChoose = MicLineMake<KIRVSwitchSlider>(f, kPlaceMicLine);
    // Captions and values pair up by position: "Line" stands for 0 and "Mic" for 1. The other
    // switches work the same way, for example "Pink" for 1 and "White" for 0 below, so both lists
    // must change together.
    c.MicLineChoose->SetCaptions("Line,Mic");
    c.MicLineChoose->SetValues("0,1");
    c.MicPhantom = MicLineSwitch(f, kPlacePhantom, "Phan");
    c.MicMute = MicLineSwitch(f, kPlaceMute, "Mute");
    c.ORBMode = MicLineSwitch(f, kPlaceOrb, "ORB Mode");

    c.pbAGCFrame = MicLineMake<PictureBox>(f, kPlaceAgcBox);
    QWidget* agc = c.pbAGCFrame;
    c.MicAGC = MicLineSwitch(agc, kPlaceAgc, "AGC Enable");
    c.LabelAGCMax = MicLineLabel(agc, kPlaceAgcMaxLabel, "AGC Max Gain");
    // The maximum runs from 0 to 15 and the minimum below from -15 to 0. The ranges meet only at
    // 0, so the knobs cannot set a maximum below the minimum.
    c.MicAGCMax = MicLineKnob(agc, kPlaceAgcMax, 0, 15, 12, "dB", 275);
    c.LabelAGCMin = MicLineLabel(agc, kPlaceAgcMinLabel, "AGC Min Gain");
    c.MicAGCMin = MicLineKnob(agc, kPlaceAgcMin, -15, 0, -10, "dB", 315);
    c.LabelAGCRate = MicLineLabel(agc, kPlaceAgcRateLabel, "AGC Rate");
    c.MicAGCRate = MicLineKnob(agc, kPlaceAgcRate, 1, 5, 5, "dB/s", 200);

    c.pbNoiseTypeFrame = MicLineMake<PictureBox>(f, kPlaceNoiseTypeBox);
    c.Label20 = MicLineLabel(c.pbNoiseTypeFrame, kPlaceNoiseTypeLabel, "Noise Type");
    c.MicNoiseType = MicLineMake<KIRVSwitchSlider>(c.pbNoiseTypeFrame, kPlaceNoiseType);
    c.MicNoiseType->SetCaptions("Pink,White");
    c.MicNoiseType->SetValues("1,0");

    c.Line3 = new Line(f);
    c.Line3->Place(60, kLine3Y, 1155, kLine3Y);

    c.pbAECFrame = MicLineMake<PictureBox>(f, kPlaceAecBox);
    QWidget* aec = c.pbAECFrame;
    c.MicAEC = MicLineSwitch(aec, kPlaceAec, "AEC Enable");
    c.Label2 = MicLineLabel(aec, kPlaceAecRefLabel, "AEC Reference");
    c.MicAECRef = MicLineMake<KIRVSwitchSlider>(aec, kPlaceAecRef);
    c.MicAECRef->SetCaptions("R1,R2,Bus");
    c.MicAECRef->SetValues("1,2,3");
    // Disabled from the start, like the suppression switch below. On a microphone column the load
    // binds Enabled to the AEC attribute, so the switch comes alive with the echo canceller.
    c.MicAECRef->SetEnabled(false);
    c.lblAECSurpression = MicLineLabel(aec, kPlaceSuppressionLabel, "Suppression");
    c.MicAECSurpression = MicLineMake<KIRVSwitchSlider>(aec, kPlaceSuppression);
    c.MicAECSurpression->SetCaptions("Yikes!,Heavy,Normal,None");
    c.MicAECSurpression->SetValues("4,3,2,1");
    // The start value "2" selects "Normal", third in both lists.
    c.MicAECSurpression->SetValue(vb::Variant(std::string("2")));
    c.MicAECSurpression->SetEnabled(false);
    c.MicNoise = MicLineSwitch(aec, kPlaceNoise, "NC Enable");
    c.LabelNCLevel = MicLineLabel(aec, kPlaceNcLevelLabel, "NC Level");
    c.MicNoiseLevel = MicLineKnob(aec, kPlaceNcLevel, 0, 15, 0, "dB", 500);

    c.lbFader = MicLineLabel(f, kPlaceFaderLabel, "Fader");
    c.Fader = MicLineMake<KIRVVolume>(f, kPlaceFader);
    c.Fader->SetMin(-100);
    c.Fader->SetMax(0);
    c.Fader->SetTickMajorCount(7);
    c.lbFaderdB = MicLineLabel(f, kPlaceFaderDb, "dB");

    // The handlers of the column's controls.
    for (KIRVVolume* fader : {c.MicSlider, c.Fader}) {
        fader->Scroll.Connect([this, fader] { Moving16(fader->Tag(), fader->Value()); });
        fader->Change.Connect([this, fader] { Release(fader->Tag()); });
    }
    // MicAGC and MicNoise are left out because they do more than commit their value: one has a
    // linked partner, the other a level to finalize.
    for (iSwitchLedX* s : {c.MicMute, c.MicAEC, c.MicPhantom, c.ORBMode})
        s->OnChange.Connect([this] { ValidatePattern(); });
    for (KIRVSwitchSlider* s : {c.MicAECRef, c.MicAECSurpression, c.MicNoiseType, c.MicLineChoose})
        s->Change.Connect([this] { ValidatePattern(); });
    // The handlers from here on capture the column number and not a reference to c. The local c
    // ends with this method, and the elements of Columns move when the vector grows.
    c.MicNoise->OnChange.Connect([this, i] { MicNoise_Click(i); });
    c.MicNoiseLevel->Scroll.Connect([this, i] {
        MovingDouble(Columns[static_cast<std::size_t>(i)].MicNoiseLevel->Tag(),
                     Columns[static_cast<std::size_t>(i)].MicNoiseLevel->Value());
    });
    c.MicAGC->OnChange.Connect([this, i] { MicAGC_Change(i); });
    // A pointer to member picks the knob, so three knobs share two handlers. The same pointer
    // later finds the matching knob in the partner's column, which a plain KIRVKnob* could not do.
    for (KIRVKnob* Column::*knob : {&Column::MicAGCMax, &Column::MicAGCMin, &Column::MicAGCRate}) {
        KIRVKnob* k = c.*knob;
        k->Scroll.Connect([this, i, knob] { AGCKnob_Moving(i, knob); });
        k->Change.Connect([this, i, knob] { AGCKnob_Final(i, knob); });
    }
    Columns.push_back(c);
}

// The order counts: signals are listed and counted first, columns loaded next, the top strip laid
// out from the counts, and user mode and arrangement come last, since they work on columns that
// are bound already. Without a device the columns stay hidden.
void FDQ57xxMicLine::Form_Load() {
    IDQ57xx* device = Device();
    Move(0, 0);
    if (!device) return;
    auto list = [device](std::int32_t mask) { return SignalsOf(*device, mask); };
    const auto mics = list(0x21);
    const auto lines = list(0x10001);
    const auto telephones = list(0x20001);
    const auto micOutputs = list(0x22);
    const auto lineOutputs = list(0x10002);
    const auto generators = list(0x80);
    const auto references = list(0x40);
    mMicInputCount = static_cast<std::int16_t>(mics.size());
    mLineInputCount = static_cast<std::int16_t>(lines.size());
    mTelephoneInputCount = static_cast<std::int16_t>(telephones.size());
    mSignalGeneratorCount = static_cast<std::int16_t>(generators.size());

    // Holds to the end of the load, so that values arriving through the new bindings start no
    // handler that would commit or mirror them.
    const ProgramWrite writing(*this);
    BindHeadButtons();

    // With a single microphone there is no group to switch and nothing to copy to. The line button
    // takes the free place, and this must happen before the step below, which may move the first
    // choose button to the line button's left edge.
    if (mMicInputCount < 2) {
        InputChooseMic->SetVisible(false);
        InputChooseLine->SetLeft(InputChooseMic->Left());
        MicCopySettings->SetVisible(false);
    } else {
        const std::string first = mics.front()->Title(), last = mics.back()->Title();
        InputChooseMic->SetCaption(first + "-" + last);
        MicCopySettings->SetCaption("Copy Input " + first + " Settings To " + first + "-" + last);
        MicCopySettings->SetVisible(true);
    }
    // Lines without the telephone inputs. The telephones must stand last in the list, because the
    // last ordinary line is taken from index n - 1: lines A to D and one telephone give n = 4 and
    // the caption "A-D".
    const int n = mLineInputCount - mTelephoneInputCount;
    if (n < 2) {
        InputChooseLine->SetVisible(false);
        InputChoose[0]->SetLeft(InputChooseLine->Left());
        LineCopySettings->SetVisible(false);
    } else {
        const std::string first = lines.front()->Title(), last = lines[static_cast<std::size_t>(n - 1)]->Title();
        InputChooseLine->SetCaption(first + "-" + last);
        LineCopySettings->SetCaption("Copy Input " + first + " Settings To " + first + "-" + last);
        LineCopySettings->SetVisible(true);
    }

    // The position in this list is the column number. Eight microphones, five lines and one
    // generator take columns 0 to 7, 8 to 12 and 13. ApplyUserMode and ArrangeChannels compute
    // their ranges from this order.
    mChannelSignals.clear();
    for (const auto& s : mics) mChannelSignals.push_back(s);
    for (const auto& s : lines) mChannelSignals.push_back(s);
    for (const auto& s : generators) mChannelSignals.push_back(s);
    // Signals beyond the last column slot stay in the list but get no column, so code that goes
    // from a signal to its column has to check the index.
    const int count = std::min(static_cast<int>(mChannelSignals.size()), kColumnSlots);
    for (int i = 0; i < count; ++i) LoadColumn(i, mChannelSignals[static_cast<std::size_t>(i)]);

    // A link is bound only if the model has both inputs of the pair: four ordinary lines for C-D,
    // two for A-B.
    if (n >= 4) Bind(LinkAGCCD, "Active", "LinkCDLAGC");
    if (n >= 2) Bind(LinkAGCAB, "Active", "LinkABLAGC");

    LayOutTopStrip();

    // Asks only for the input levels, which are what this page meters. The zeros hold the places
    // of the other points: eight microphones, five lines, twelve outputs and two references give
    // 13 ones and 12 + 2 + 24 = 38 zeros, 51 characters in all.
    std::string selection(static_cast<std::size_t>(mMicInputCount + mLineInputCount), '1');
    selection += std::string(micOutputs.size() + lineOutputs.size() + references.size() + 3 * mics.size(), '0');
    WriteLevelSelect(selection);
    ValidateControls();

    for (int i = 0; i < count; ++i) DQ57xxNameFields::Colour(Columns[static_cast<std::size_t>(i)].InputName);

    auto app = GetApplication();
    // Without an application object the page takes mode 0 and hides the advanced controls. The
    // mode comes after LoadColumn because it decides anew on some controls that LoadColumn has
    // shown with their boxes.
    ApplyUserMode(app ? app->UserMode() : 0);
    ArrangeChannels();
}

// Works in three steps: find the channel's kind, hide the controls the kind lacks and set the gain
// range, then bind what remains. The column to the left is passed on for placing this one; column
// 0 has none.
void FDQ57xxMicLine::LoadColumn(int i, const CSignals::SignalRef& s) {
    Column& c = Columns[static_cast<std::size_t>(i)];
    const Frame* left = i > 0 ? Columns[static_cast<std::size_t>(i - 1)].inputframes : nullptr;
    KIRVButton* choose = ShowChannelColumn(i, s, InputChoose, c.inputframes, left);
    const std::string& T = s->Title();

    // The tests exclude one another in this order, so at most one is true. A telephone input
    // carries the line type and its own, hence an ordinary line is one without 0x20000.
    const bool generator = s->IsType(0x80);
    const bool mic = !generator && s->IsType(0x20);
    const bool line = !generator && !mic && s->IsType(0x10000) && !s->IsType(0x20000);
    const bool telephone = !generator && !mic && s->IsType(0x10000) && s->IsType(0x20000);
    if (generator || mic || line || telephone) {
        MicLineShow(c.pbNoiseTypeFrame, generator);
        MicLineShow(c.pbAGCFrame, !generator);
        // A telephone input gets the AEC box although it has no AEC controls, because the noise
        // cancelling switch and its level sit in the same box. The parts about echo are hidden one
        // by one below.
        MicLineShow(c.pbAECFrame, mic || telephone);
        if (telephone)
            for (Control* hidden : std::initializer_list<Control*>{c.Label2, c.MicAECRef, c.lblAECSurpression,
                                                                   c.MicAECSurpression})
                hidden->SetVisible(false);
        if (telephone) c.MicAEC->SetVisible(false);
        if (!mic) {
            c.MicPhantom->SetVisible(false);
            c.MicGate->SetVisible(false);
            c.MicLineChoose->SetVisible(false);
        }
        if (generator) c.MicLED->SetVisible(false);
        const double min = generator || telephone ? -100 : 0;
        const double max = mic ? 30 : 20;
        c.MicSlider->SetMin(min);
        c.MicSlider->SetMax(max);
    }
    // ORB mode exists for the inputs titled A to D only; elsewhere the switch has no attribute to
    // bind and is hidden.
    if (T == "A" || T == "B" || T == "C" || T == "D") {
        Bind(c.ORBMode, "Active", "Input" + T + "ORBMode");
    } else {
        c.ORBMode->SetVisible(false);
    }

    // The generator's keys carry no channel title, unlike the "Input" keys below. It also has no
    // fader, so the dividing line and the fader parts go.
    if (generator) {
        Bind(c.MicSlider, "Value", "SignalGeneratorGain");
        Bind(c.MicNoiseType, "Value", "SignalGeneratorType");
        Bind(c.MicMute, "Active", "SignalGeneratorMute");
        Bind(c.InputName, "Text", "SignalGeneratorLabel");
        mNames.Bound(c.InputName);
        Bind(choose, "Value", "SignalGeneratorVisible");
        c.Line3->SetVisible(false);
        c.lbFader->SetVisible(false);
        c.Fader->SetVisible(false);
        c.lbFaderdB->SetVisible(false);
    } else {
        const std::string in = "Input" + T;
        Bind(c.MicLED, "Value", in + "Level");
        Bind(c.InputName, "Text", in + "Label");
        mNames.Bound(c.InputName);
        Bind(c.MicSlider, "Value", in + "Gain");
        Bind(c.Fader, "Value", in + "Fader");
        Bind(c.MicMute, "Active", in + "Mute");
        Bind(choose, "Value", in + "Visible");
        c.lbFader->SetCaption("Fader " + T);
    }

    const std::string in = "Input" + T;
    if (mic) {
        Bind(c.MicPhantom, "Active", in + "Phantom");
        Bind(c.MicNoise, "Active", in + "Noise");
        Bind(c.MicAEC, "Active", in + "AEC");
        Bind(c.MicAGC, "Active", in + "AGC");
        Bind(c.MicAGCMax, "Value", in + "AGCMax");
        Bind(c.MicAGCMin, "Value", in + "AGCMin");
        Bind(c.MicAGCRate, "Value", in + "AGCRate");
        Bind(c.MicLineChoose, "Value", in + "Mic");
        // With one microphone the choice of R2 is dropped. "Bus" keeps its value 3, so the
        // attribute means the same on all models. The lists must be in place before the value is
        // bound.
        if (mMicInputCount == 1) {
            c.MicAECRef->SetCaptions("R1,Bus");
            c.MicAECRef->SetValues("1,3");
        }
        Bind(c.MicAECRef, "Value", in + "RefAssign");
        Bind(c.MicAECRef, "Enabled", in + "AEC", false);
        Bind(c.MicAECSurpression, "Value", in + "AECMode");
        Bind(c.MicAECSurpression, "Enabled", in + "AEC", false);
        Bind(c.MicGate, "Value", in + "AutoMixerGateLevel");
        Bind(c.MicNoiseLevel, "Value", in + "NoiseLevel");
    } else if (telephone) {
        Bind(c.MicNoise, "Active", in + "Noise");
        Bind(c.MicAGC, "Active", in + "AGC");
        Bind(c.MicAGCMax, "Value", in + "AGCMax");
        Bind(c.MicAGCMin, "Value", in + "AGCMin");
        Bind(c.MicAGCRate, "Value", in + "AGCRate");
        Bind(c.MicNoiseLevel, "Value", in + "NoiseLevel");
    } else if (line) {
        // An ordinary line stores its AGC under "LAGC" keys, while microphones and telephones use
        // "AGC". The knobs and handlers are the same, since the handlers go by the Tag alone.
        Bind(c.MicAGC, "Active", in + "LAGC");
        Bind(c.MicAGCMax, "Value", in + "LAGCMax");
        Bind(c.MicAGCMin, "Value", in + "LAGCMin");
        Bind(c.MicAGCRate, "Value", in + "LAGCRate");
        if (T == "A") PlaceLinkBox(pbLinkAGCAB, i);
        if (T == "C") PlaceLinkBox(pbLinkAGCCD, i);
        // The dividing line moves from 6525 to 7085 to let the link switch stand above it, which
        // ends at 6545 + 105 + 375 = 7025.
        c.Line3->Place(c.Line3->X1(), c.Line3->Y1() + 560, c.Line3->X2(), c.Line3->Y2() + 560);
    }
}

// Centres the box over columns i and i + 1, less 50 twips. Frames at 30 and 1230 with a width of
// 1215 have their middle at 1237.5; half of the box's 1455 and the 50 taken off leave 460. The
// columns must already be in their final places.
void FDQ57xxMicLine::PlaceLinkBox(PictureBox* box, int i) {
    if (i + 1 >= kColumnSlots) return;
    const Column& a = Columns[static_cast<std::size_t>(i)];
    const Column& b = Columns[static_cast<std::size_t>(i + 1)];
    box->SetTop(a.inputframes->Top() + 6545);
    box->SetLeft((a.inputframes->Left() + b.inputframes->Left() + b.inputframes->Width()) / 2 - box->Width() / 2 - 50);
    box->SetVisible(true);
    // The box is a child of the page like the column frames, and it was created before them.
    // Without raising it the frames would cover it.
    box->raise();
}

// Places each element from the right edge of the one before, so the chooser frame has to get its
// final width first.
void FDQ57xxMicLine::LayOutTopStrip() {
    const int channels = mMicInputCount + mLineInputCount + mSignalGeneratorCount;
    FitChooser(MicLineInputFrame, InputChoose, channels, 1155);
    LayOutHeadRow(MicLineInputFrame);
    MicCopySettings->SetLeft(MicLineInputFrame->Left() + MicLineInputFrame->Width() + 150);
    if (mMicInputCount > 1)
        LineCopySettings->SetLeft(MicCopySettings->Left() + MicCopySettings->Width() + 150);
    else
        LineCopySettings->SetLeft(MicLineInputFrame->Left() + MicLineInputFrame->Width() + 150);
    // Each copy button on view adds 150 + 2235 = 2385 to the width. The conditions have to match
    // those by which Form_Load shows the buttons.
    double w = MicLineInputFrame->Width() + MicLineInputFrame->Left() + 150;
    if (mMicInputCount > 1) w += 150 + MicCopySettings->Width();
    if (mLineInputCount - mTelephoneInputCount > 1) w += 150 + LineCopySettings->Width();
    FitWidth(w, Columns[0].inputframes->Width(), channels);
}

// Packs the chosen columns from the left without gaps: if the second is switched off, the third
// moves into its place. The last index may equal microphones plus lines, which is the column of a
// generator; without one the number of choose buttons sets the limit.
void FDQ57xxMicLine::ArrangeChannels() {
    const int last = std::min<int>(mMicInputCount + mLineInputCount, static_cast<int>(InputChoose.size()) - 1);
    double x = 30;
    for (int i = 0; i <= last; ++i) {
        Frame* frame = Columns[static_cast<std::size_t>(i)].inputframes;
        if (Shown(InputChoose[static_cast<std::size_t>(i)]->Tag())) {
            frame->SetLeft(x);
            x += kColumnPitch;
            frame->SetVisible(true);
        } else {
            frame->SetVisible(false);
        }
    }
    const bool ab = Shown("InputAVisible") && Shown("InputBVisible");
    const bool cd = Shown("InputCVisible") && Shown("InputDVisible");
    // Needs a pass of its own, because a link box is placed from the left edges of two columns and
    // the second of them is moved only after the first.
    for (int i = 0; i <= last; ++i) {
        const std::string& tag = InputChoose[static_cast<std::size_t>(i)]->Tag();
        if (tag == "InputAVisible" && ab) PlaceLinkBox(pbLinkAGCAB, i);
        else if (tag == "InputCVisible" && cd) PlaceLinkBox(pbLinkAGCCD, i);
    }
    // PlaceLinkBox can only show a box. Setting both here hides the box of a pair as soon as one
    // of its inputs is not on view.
    pbLinkAGCAB->SetVisible(ab);
    pbLinkAGCCD->SetVisible(cd);
}

void FDQ57xxMicLine::ApplyUserMode(std::int32_t mode) {
    const bool advanced = mode != 0;
    const int count = static_cast<int>(mChannelSignals.size());
    auto agc = [&](const Column& c) {
        for (Control* control : std::initializer_list<Control*>{c.LabelAGCMin, c.LabelAGCMax, c.LabelAGCRate,
                                                                c.MicAGCMin, c.MicAGCMax, c.MicAGCRate})
            control->SetVisible(advanced);
    };
    // The test against count keeps the loop empty while no channels are loaded. Ordinary lines are
    // in neither loop, so their AGC knobs stay in view in both modes.
    for (int i = 0; i < mMicInputCount && i < count; ++i) {
        const Column& c = Columns[static_cast<std::size_t>(i)];
        for (Control* control : std::initializer_list<Control*>{c.MicNoiseLevel, c.MicAECSurpression,
                                                                c.lblAECSurpression, c.LabelNCLevel})
            control->SetVisible(advanced);
        agc(c);
    }
    // The telephones are the last of the lines: with eight microphones, five lines and one
    // telephone the loop covers column 12 only. The suppression controls are not touched here,
    // since LoadColumn has hidden them for good on these columns.
    for (int i = mMicInputCount + mLineInputCount - mTelephoneInputCount; i < mMicInputCount + mLineInputCount && i < count; ++i) {
        const Column& c = Columns[static_cast<std::size_t>(i)];
        agc(c);
        c.MicNoiseLevel->SetVisible(advanced);
        c.LabelNCLevel->SetVisible(advanced);
    }
    // The mode changes which controls are on view, so the scroll area is fitted again.
    RequestContainerResize();
}

void FDQ57xxMicLine::FreezeMeters(bool freeze) {
    for (const auto& s : mChannelSignals) {
        // The signal's Tag holds its column number as text; std::stoi throws if it is no number. A
        // generator falls through both tests below, having neither a level meter nor a gate lamp
        // on view.
        const std::size_t i = static_cast<std::size_t>(std::stoi(s->Tag()));
        if (i >= Columns.size()) continue;
        if (s->IsType(0x20) || s->IsType(0x10000)) Columns[i].MicLED->SetFreeze(freeze);
        if (s->IsType(0x20)) Columns[i].MicGate->SetFreeze(freeze);
    }
}

// --- Handlers ---

void FDQ57xxMicLine::InputChooseMic_Click() {
    if (!UserOperation()) return;
    // The group's visibility has to be written before ArrangeChannels runs, which reads it back
    // for each column.
    ShowGroup("Input", InputChooseMic->Value(), [](const CSignals::SignalRef& s) { return s->IsType(0x20); });
    ValidateControls();
    ArrangeChannels();
}

void FDQ57xxMicLine::InputChooseLine_Click() {
    if (!UserOperation()) return;
    ShowGroup("Input", InputChooseLine->Value(),
              [](const CSignals::SignalRef& s) { return s->IsType(0x10000) && !s->IsType(0x20000); });
    // A quick setting for both boxes at once. ArrangeChannels has the last word and shows a box
    // only if both inputs of its pair are on view.
    pbLinkAGCAB->SetVisible(InputChooseLine->Value());
    pbLinkAGCCD->SetVisible(InputChooseLine->Value());
    ValidateControls();
    ArrangeChannels();
}

void FDQ57xxMicLine::Levels_Click() {
    if (!UserOperation()) return;
    // The button's state must be committed before "Levels" is read back and copied to the gate
    // reports.
    ValidateControls();
    if (mMicInputCount > 0) SetValue("Gates", GetValue("Levels"));
}

void FDQ57xxMicLine::MicNoise_Click(int i) {
    if (!UserOperation()) return;
    // Closes a level change still in progress, which the knob's Scroll handler has only passed on
    // as moving, before the switch itself is committed.
    FinalizeValue(Columns[static_cast<std::size_t>(i)].MicNoiseLevel->Tag());
    ValidateControls();
}

bool FDQ57xxMicLine::DeviceOnline() {
    IView* parent = Parent();
    auto* device = parent ? dynamic_cast<IDevice*>(parent->Document().get()) : nullptr;
    // No parent, no document or a document that is no device counts as online. The offline
    // mirroring then stays out of the way.
    return !device || device->Online();
}

// Returns the column of the linked input, or -1 if there is none. With A in column 8, B in column
// 9 and the A-B link active, 8 gives 9 and 9 gives 8; with the link off both give -1.
int FDQ57xxMicLine::LinkedPartner(int index) {
    for (const auto& s : mChannelSignals) {
        const bool ab = LinkAGCAB->Active(), cd = LinkAGCCD->Active();
        if (!ab && !cd) return -1;
        const int tag = std::stoi(s->Tag());
        const std::string& t = s->Title();
        int partner = -1;
        if (ab && tag == index) {
            if (t == "A") partner = index + 1;
            else if (t == "B") partner = index - 1;
        }
        if (partner < 0 && cd && tag == index) {
            if (t == "C") partner = index + 1;
            else if (t == "D") partner = index - 1;
        }
        if (partner >= 0) return partner;
    }
    return -1;
}

// Offline, the partner of a linked pair follows: its control, and (unlike a control alone, which the document
// would then save, upload and compare with another value) its attribute too. Online the device links them.
void FDQ57xxMicLine::MirrorLinked(int index, KIRVKnob* Column::*knob) {
    // Does nothing unless the device is offline and the column has a linked partner, so the
    // callers need not test for either.
    if (DeviceOnline()) return;
    const int partner = LinkedPartner(index);
    if (partner < 0 || partner >= static_cast<int>(Columns.size())) return;
    const Column& from = Columns[static_cast<std::size_t>(index)];
    const Column& to = Columns[static_cast<std::size_t>(partner)];
    // Setting the partner's control raises its event too. The guard makes that handler return at
    // once; without it the partner would mirror back to the column the change came from.
    const ProgramWrite writing(*this);
    // A null knob stands for the AGC switch, which is the case MicAGC_Change asks for.
    if (knob) {
        (to.*knob)->SetValue((from.*knob)->Value());
        SetValue((to.*knob)->Tag(), vb::Variant((from.*knob)->Value()));
    } else {
        to.MicAGC->SetActive(from.MicAGC->Active());
        SetValue(to.MicAGC->Tag(), vb::Variant(from.MicAGC->Active()));
    }
}

void FDQ57xxMicLine::MicAGC_Change(int i) {
    if (!UserOperation()) return;
    // The user's own column is committed first and the partner follows, so the value being copied
    // is the accepted one.
    ValidateControls();
    MirrorLinked(i, nullptr);
}

void FDQ57xxMicLine::AGCKnob_Moving(int i, KIRVKnob* Column::*knob) {
    if (!UserOperation()) return;
    KIRVKnob* k = Columns[static_cast<std::size_t>(i)].*knob;
    // While the knob turns the value is only changed, not finalized; AGCKnob_Final does that at
    // the end. The partner is mirrored on each move, so both knobs turn together.
    ChangeValue(k->Tag(), vb::Variant(k->Value()));
    MirrorLinked(i, knob);
}

void FDQ57xxMicLine::AGCKnob_Final(int i, KIRVKnob* Column::*knob) {
    if (!UserOperation()) return;
    KIRVKnob* k = Columns[static_cast<std::size_t>(i)].*knob;
    // Finalizing comes before mirroring, so the partner also gets the value on which the knob came
    // to rest.
    FinalizeValue(k->Tag());
    ValidateControls();
    MirrorLinked(i, knob);
}

void FDQ57xxMicLine::LinkAGC_Change(const std::string& group, iSwitchLedX* link) {
    if (!UserOperation()) return;
    // The link's own attribute is committed before the settings are copied. Switching the link off
    // copies nothing, and both inputs keep what they have.
    ValidateControls();
    CopyAGCToLinkedInput(group, !link->Active());
}

void FDQ57xxMicLine::CopyAGCToLinkedInput(const std::string& group, bool unlinked) {
    // Online there is nothing to copy, as the device links the pair itself. Offline the first
    // input wins: B takes the AGC settings of A, and D those of C.
    if (unlinked || DeviceOnline()) return;
    for (const auto& s : mChannelSignals) {
        if (s->Title() != group) continue;
        const std::size_t i = static_cast<std::size_t>(std::stoi(s->Tag()));
        if (i + 1 >= Columns.size()) return;
        const Column& a = Columns[i];
        const Column& b = Columns[i + 1];
        const ProgramWrite writing(*this);
        // The keys come from the Tags, so they are the "LAGC" attributes to which the load has
        // bound these columns, and no key has to be put together here.
        const std::vector<std::pair<std::string, std::string>> keys = {
            {a.MicAGC->Tag(), b.MicAGC->Tag()},
            {a.MicAGCMax->Tag(), b.MicAGCMax->Tag()},
            {a.MicAGCMin->Tag(), b.MicAGCMin->Tag()},
            {a.MicAGCRate->Tag(), b.MicAGCRate->Tag()}};
        for (const auto& [from, to] : keys) {
            // An edit still open on the source is closed first, so that GetValue reads its final
            // value.
            FinalizeValue(from);
            SetValue(to, GetValue(from));
        }
        return;
    }
}

// The first channel of the group (input 1, input A) gives every other input of its kind its settings; names,
// ORB mode, visibility and meters stay. The line group leaves the telephone input alone.
void FDQ57xxMicLine::CopySettings(bool microphones) {
    // Each suffix is joined to "Input" and a title, so "Input1Gain" is copied to "Input3Gain". A
    // new per-input setting has to be added here to be copied along. The lists differ because
    // lines have no phantom, noise or AEC settings and use the "LAGC" keys.
    static const char* const micSuffixes[] = {"Mic", "Gain", "Phantom", "Mute", "Noise", "NoiseLevel", "AEC",
                                              "RefAssign", "AECMode", "AGC", "AGCMax", "AGCMin", "AGCRate", "Fader"};
    static const char* const lineSuffixes[] = {"Gain", "Mute", "LAGC", "LAGCMax", "LAGCMin", "LAGCRate", "Fader"};
    const std::string source = microphones ? "1" : "A";
    auto member = [microphones](const CSignals::SignalRef& s) {
        return microphones ? s->IsType(0x20) : s->IsType(0x10000) && !s->IsType(0x20000);
    };
    // The copy buttons are bound to no attribute, so a click needs no UserOperation() test. The
    // writes below do need the guard, since they change bound controls whose handlers would
    // otherwise commit or mirror in the middle of the copying.
    const ProgramWrite writing(*this);
    for (const auto& s : mChannelSignals) {
        // The source itself is skipped, as are channels of another kind.
        if (!member(s) || s->Title() == source) continue;
        const std::string from = "Input" + source, to = "Input" + s->Title();
        if (microphones)
            for (const char* suffix : micSuffixes) SetValue(to + suffix, GetValue(from + suffix));
        else
            for (const char* suffix : lineSuffixes) SetValue(to + suffix, GetValue(from + suffix));
    }
    ValidateControls();
}
