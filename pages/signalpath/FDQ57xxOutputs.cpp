/*
 * Builds a page of output channel strips with gain, mute, level, NOM and delay, and fits it to the
 * connected device. The constructor creates every column slot hidden and wires the handlers; the
 * load step then lists the device's outputs, binds one column to each by attribute names made from
 * the channel title, and sizes the header. The channel list filled at load sets the column order
 * and is also what the copy button walks. Visibility is kept per channel: chooser clicks change
 * it, and ArrangeChannels turns it into frame positions.
 */
#include "pages/signalpath/FDQ57xxOutputs.h"

#include <algorithm>

#include "controls/KIRVButton.h"
#include "controls/KIRVKnob.h"
#include "controls/KIRVVUMeter.h"
#include "controls/KIRVVolume.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/CSignal.h"
#include "pages/signalpath/DQ57xxPagePlace.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/RichTextBox.h"

using namespace platform;

namespace {

KIRVButton* OutputsButton(QWidget* parent, double left, double top, double width, double height,
                          const std::string& caption, bool green) {
    auto* b = DQ57xxPagePlace<KIRVButton>(parent, left, top, width, height);
    b->SetCaption(caption);
    if (green) b->SetColor(DQ57xxChannelStripPage::kGreen);
    return b;
}

Label* OutputsLabel(QWidget* parent, double left, double top, double width, double height, const std::string& caption) {
    auto* l = DQ57xxPagePlace<Label>(parent, left, top, width, height);
    l->SetCaption(caption);
    return l;
}

} // namespace

FDQ57xxOutputs::FDQ57xxOutputs() : DQ57xxChannelStripPage("Outputs", false) {
    Move(0, 0, 14640, 7080);
    MakeHeadButtons(435, 1395, 975);
    OutputFrame = DQ57xxPagePlace<Frame>(this, 2490, 0, 6855, 735);
    OutputFrame->SetCaption("View Outputs");
    OutputChooseMic = OutputsButton(OutputFrame, 90, 240, 435, 435, "1-N", true);
    OutputChooseLine = OutputsButton(OutputFrame, 525, 240, 435, 435, "A-N", true);
    OutputChoose.push_back(OutputsButton(OutputFrame, 1125, 240, 375, 435, "", true));
    // Set before the Click handlers are connected further down.
    for (KIRVButton* b : {OutputChooseMic, OutputChooseLine, OutputChoose[0]}) b->SetValue(true);
    AllCopySettings = DQ57xxPagePlace<CommandButton>(this, 9465, 210, 2295, 375);
    AllCopySettings->SetCaption("Copy Output 1 Settings To All");
    MicCopySettings = DQ57xxPagePlace<CommandButton>(this, 11280, 210, 1455, 375);
    MicCopySettings->SetCaption("Copy Settings 1-8");
    MicCopySettings->SetVisible(false);
    LineCopySettings = DQ57xxPagePlace<CommandButton>(this, 12840, 210, 1455, 375);
    LineCopySettings->SetCaption("Copy Settings A-D");
    LineCopySettings->SetVisible(false);
    // The columns must exist before their name boxes are collected below for common text sizing.
    for (int i = 0; i < kColumnSlots; ++i) BuildColumn(i);
    // The names side by side keep one size.
    std::vector<RichTextBox*> names;
    for (const Column& c : Columns) names.push_back(c.OutputName);
    RichTextBox::FitTextsTogether(names);

    Levels->Click.Connect([this] { ValidatePattern(); });
    OutputChoose[0]->Click.Connect([this] { ChannelChoose_Click(); });
    OutputChooseMic->Click.Connect([this] { OutputChooseGroup_Click(true); });
    OutputChooseLine->Click.Connect([this] { OutputChooseGroup_Click(false); });
    AllCopySettings->Click.Connect([this] { AllCopySettings_Click(); });
    // Device-dependent work waits for the Load event; the constructor only uses fixed sizes.
    Load.Connect([this] { Form_Load(); });
}

FDQ57xxOutputs::~FDQ57xxOutputs() = default;

void FDQ57xxOutputs::BuildColumn(int i) {
    Column c;
    // This position is provisional, since ArrangeChannels sets left and top again for each shown
    // channel.
    c.outputframes = DQ57xxPagePlace<Frame>(this, i == 0 ? 60 : kColumnPitch * i, 840, kColumnWidth, 6105);
    c.outputframes->SetVisible(false);
    QWidget* f = c.outputframes;
    c.OutputName = DQ57xxPagePlace<RichTextBox>(f, 120, 180, 1005, 600);
    mNames.Prepare(c.OutputName);
    c.lblGain = OutputsLabel(f, 105, 885, 330, 195, "Gain");
    c.OutputSlider = DQ57xxPagePlace<KIRVVolume>(f, 75, 1095, 450, 1905);
    // Seven major ticks over -100 to 20 leave six gaps, so there is one tick every 20.
    c.OutputSlider->SetMin(-100);
    c.OutputSlider->SetMax(20);
    c.OutputSlider->SetTickMajorCount(7);
    c.OutputSlider->SetShowTicksMajor(true);
    c.OutputSlider->SetShowTicksMinor(true);
    c.OutputLED = DQ57xxPagePlace<KIRVVUMeter>(f, 510, 1050, 660, 1530);
    c.OutputLED->SetLEDValues("-20,-12,-7,-3,0,3,9");
    c.OutputMute = OutputsButton(f, 645, 2640, 495, 375, "Mute", false);
    c.ORBMode = OutputsButton(f, 90, 3180, 1035, 375, "ORB Mode", true);
    c.Line2a = new Line(f);
    c.Line2a->Place(15, 3735, 1185, 3735);
    c.OutputNOMlabel = OutputsLabel(f, 75, 3795, 405, 225, "NOM");
    c.OutputNOM = OutputsButton(f, 90, 4110, 1035, 375, "Enable", true);
    c.Line2b = new Line(f);
    c.Line2b->Place(0, 4620, 1170, 4620);
    c.OutputDelayLabel = OutputsLabel(f, 120, 4740, 495, 195, "Delay");
    c.OutputDelay = OutputsButton(f, 90, 5040, 1035, 375, "Enable", true);
    c.DelayKnob = DQ57xxPagePlace<KIRVKnob>(f, 30, 5520, 1140, 465);
    // The knob's value counts tenths: 3400 with a divisor of 10 reads as 340.0 ms.
    c.DelayKnob->SetMax(3400);
    c.DelayKnob->SetDivisor(10);
    c.DelayKnob->SetPrecision(1);
    c.DelayKnob->SetCaption("ms");

    KIRVVolume* slider = c.OutputSlider;
    // The tag is read when the event fires, not captured here, so a tag assigned after building
    // still reaches the right channel. Scroll reports values during the move and Change ends it.
    slider->Scroll.Connect([this, slider] { Moving16(slider->Tag(), slider->Value()); });
    slider->Change.Connect([this, slider] { Release(slider->Tag()); });
    KIRVKnob* knob = c.DelayKnob;
    knob->Scroll.Connect([this, knob] { MovingDouble(knob->Tag(), knob->Value()); });
    knob->Change.Connect([this, knob] { Release(knob->Tag()); });
    for (KIRVButton* b : {c.OutputMute, c.ORBMode, c.OutputNOM, c.OutputDelay})
        b->Click.Connect([this] { ValidatePattern(); });
    // Copies only pointers; the widgets belong to their parent frame. The push order makes the
    // vector index equal the slot number.
    Columns.push_back(c);
}

void FDQ57xxOutputs::Form_Load() {
    IDQ57xx* device = Device();
    Move(0, 0);
    // Without a device the page stays as built, with all columns hidden.
    if (!device) return;
    auto list = [device](std::int32_t mask) { return SignalsOf(*device, mask); };
    const auto mics = list(0x21), lines = list(0x10001), numbered = list(0x22), lineOutputs = list(0x10002),
               telephones = list(0x20002), outputL = list(0x40002), references = list(0x40);
    mChannelSignals.clear();
    // Numbered outputs come first, then line outputs. Column i shows entry i, and entry 0 is the
    // source for copying, so this order matters.
    for (const auto& s : numbered) mChannelSignals.push_back(s);
    for (const auto& s : lineOutputs) mChannelSignals.push_back(s);

    // Stays in scope until the function returns, so it covers the binding and the level selection
    // as well.
    const ProgramWrite writing(*this);
    BindHeadButtons();

    // The line output list also holds the telephone and 0x40002 outputs, which the group button
    // leaves out. With 6 entries, one of each kind, the count is 4 and the caption below ends with
    // entry 3, so those extras have to come last in the list.
    const int lineCount = static_cast<int>(lineOutputs.size() - telephones.size() - outputL.size());
    // A group button is pointless for fewer than two outputs. The next button moves into the freed
    // place, and this must run before the line check: if both groups are hidden, the first chooser
    // follows from 1125 to 90.
    if (numbered.size() < 2) {
        OutputChooseMic->SetVisible(false);
        OutputChooseLine->SetLeft(OutputChooseMic->Left());
    } else {
        OutputChooseMic->SetCaption(numbered.front()->Title() + "-" + numbered.back()->Title());
    }
    if (lineCount < 2) {
        OutputChooseLine->SetVisible(false);
        OutputChoose[0]->SetLeft(OutputChooseLine->Left());
    } else {
        OutputChooseLine->SetCaption(lineOutputs.front()->Title() + "-" +
                                     lineOutputs[static_cast<std::size_t>(lineCount - 1)]->Title());
    }
    if (numbered.size() < 2 && lineCount < 2) AllCopySettings->SetVisible(false);

    // Outputs beyond the built slots get no column.
    const int count = std::min(OutputCount(), kColumnSlots);
    for (int i = 0; i < count; ++i) {
        const auto& s = mChannelSignals[static_cast<std::size_t>(i)];
        Column& c = Columns[static_cast<std::size_t>(i)];
        // The first column has no left neighbour, so null is passed.
        const Frame* left = i > 0 ? Columns[static_cast<std::size_t>(i - 1)].outputframes : nullptr;
        KIRVButton* choose = ShowChannelColumn(i, s, OutputChoose, c.outputframes, left);
        const std::string& T = s->Title();
        const std::string out = "Output" + T;
        Bind(c.OutputSlider, "Value", out + "Gain");
        Bind(c.OutputMute, "Value", out + "Mute");
        Bind(c.OutputLED, "Value", out + "Level");
        Bind(c.OutputName, "Text", out + "Label");
        mNames.Bound(c.OutputName);
        if (!s->IsType(0x20000) && !s->IsType(0x40000)) Bind(c.ORBMode, "Value", out + "ORBMode");
        else c.ORBMode->SetVisible(false);
        // NOM attenuation is offered only when the device lists microphone inputs.
        if (!mics.empty()) {
            Bind(c.OutputNOM, "Value", out + "NOMAttenuation");
        } else {
            c.OutputNOM->SetVisible(false);
            c.OutputNOMlabel->SetVisible(false);
        }
        Bind(c.OutputDelay, "Value", out + "DelayEnable");
        Bind(c.DelayKnob, "Value", out + "Delay");
        Bind(choose, "Value", out + "Visible");
    }

    FitChooser(OutputFrame, OutputChoose, OutputCount(), 1245);
    LayOutHeadRow(OutputFrame);
    AllCopySettings->SetLeft(OutputFrame->Left() + OutputFrame->Width() + 150);
    // Leaves a margin of 120 after the last item. A frame ending at 9345 puts a 2295 wide copy
    // button at 9495 to 11790, and the width becomes 11910.
    double w = OutputFrame->Left() + OutputFrame->Width() + 120;
    if (AllCopySettings->Visible()) w += 150 + AllCopySettings->Width();
    FitWidth(w, Columns[0].outputframes->Width(), OutputCount());

    // One character per signal, in a fixed order: inputs, outputs, then references and three per
    // microphone. Only outputs are '1'. With 8 microphones, 4 lines, 12 outputs and no references
    // that is 12 zeros, 12 ones and 24 zeros.
    std::string selection(mics.size() + lines.size(), '0');
    selection += std::string(numbered.size() + lineOutputs.size(), '1');
    selection += std::string(references.size() + 3 * mics.size(), '0');
    WriteLevelSelect(selection);
    ValidateControls();
    for (int i = 0; i < count; ++i) DQ57xxNameFields::Colour(Columns[static_cast<std::size_t>(i)].OutputName);
    ArrangeChannels();
}

// Packs the shown columns from the left without gaps: if channel 2 is hidden, channel 3 takes its
// place. Hidden channels do not advance x.
void FDQ57xxOutputs::ArrangeChannels() {
    double x = 30;
    for (int i = 0; i < OutputCount() && i < static_cast<int>(OutputChoose.size()); ++i) {
        Frame* frame = Columns[static_cast<std::size_t>(i)].outputframes;
        if (Shown(OutputChoose[static_cast<std::size_t>(i)]->Tag())) {
            frame->SetTop(765);
            frame->SetLeft(x);
            x += kColumnPitch;
            frame->SetVisible(true);
        } else {
            frame->SetVisible(false);
        }
    }
}

void FDQ57xxOutputs::ApplyUserMode(std::int32_t) { RequestContainerResize(); }

void FDQ57xxOutputs::FreezeMeters(bool freeze) {
    for (const Column& c : Columns) c.OutputLED->SetFreeze(freeze);
}

void FDQ57xxOutputs::OutputChooseGroup_Click(bool numbered) {
    if (!UserOperation()) return;
    KIRVButton* group = numbered ? OutputChooseMic : OutputChooseLine;
    // The line group skips the same two kinds that the load step subtracts from its count, so
    // those outputs keep their own visibility.
    ShowGroup("Output", group->Value(), [numbered](const CSignals::SignalRef& s) {
        return numbered ? s->IsType(0x20) : s->IsType(0x10000) && !s->IsType(0x20000) && !s->IsType(0x40000);
    });
    ValidateControls();
    ArrangeChannels();
}

// Every output but the first takes the first one's gain, mute and NOM attenuation.
void FDQ57xxOutputs::AllCopySettings_Click() {
    // Guards front() on an empty list, as before a device is loaded.
    if (mChannelSignals.empty()) return;
    const std::string from = "Output" + mChannelSignals.front()->Title();
    // Walks the channel list rather than the columns, so hidden outputs are written too. A single
    // output leaves nothing to do.
    for (std::size_t i = 1; i < mChannelSignals.size(); ++i) {
        const std::string to = "Output" + mChannelSignals[i]->Title();
        for (const char* suffix : {"Gain", "Mute", "NOMAttenuation"}) SetValue(to + suffix, GetValue(from + suffix));
    }
}
