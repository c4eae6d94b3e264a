#include "pages/signalpath/FDQ57xxOutputs.h"

#include <algorithm>
#include <type_traits>

#include "controls/KIRVButton.h"
#include "controls/KIRVKnob.h"
#include "controls/KIRVVUMeter.h"
#include "controls/KIRVVolume.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/BindingCollection.h"
#include "framework/CSignal.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/UserControl.h"

using namespace platform;

namespace {

constexpr unsigned kOutputsGreen = 65280;

template <class T>
T* OutputsMake(QWidget* parent, double left, double top, double width, double height) {
    auto* control = new T(parent);
    // A custom control placed on a page starts from its own defaults.
    if constexpr (std::is_base_of_v<platform::UserControl, T>) control->InitProperties();
    control->Move(left, top, width, height);
    return control;
}

KIRVButton* OutputsButton(QWidget* parent, double left, double top, double width, double height,
                          const std::string& caption, bool green) {
    auto* b = OutputsMake<KIRVButton>(parent, left, top, width, height);
    b->SetCaption(caption);
    if (green) b->SetColor(kOutputsGreen);
    return b;
}

Label* OutputsLabel(QWidget* parent, double left, double top, double width, double height, const std::string& caption) {
    auto* l = OutputsMake<Label>(parent, left, top, width, height);
    l->SetCaption(caption);
    return l;
}

} // namespace

FDQ57xxOutputs::FDQ57xxOutputs() : DQ57xxSignalPathPage("Outputs", false), mNames(*this) {
    Move(0, 0, 14640, 7080);
    GlobalMute = OutputsButton(this, 225, 225, 1035, 435, "Safety Mute", false);
    GlobalMute->SetColor(65535);
    GlobalMute->SetFlash(true);
    Levels = OutputsButton(this, 1395, 225, 975, 420, "Levels", true);
    OutputFrame = OutputsMake<Frame>(this, 2490, 0, 6855, 735);
    OutputFrame->SetCaption("View Outputs");
    OutputChooseMic = OutputsButton(OutputFrame, 90, 240, 435, 435, "1-N", true);
    OutputChooseLine = OutputsButton(OutputFrame, 525, 240, 435, 435, "A-N", true);
    OutputChoose.push_back(OutputsButton(OutputFrame, 1125, 240, 375, 435, "", true));
    for (KIRVButton* b : {OutputChooseMic, OutputChooseLine, OutputChoose[0]}) b->SetValue(true);
    AllCopySettings = OutputsMake<CommandButton>(this, 9465, 210, 2295, 375);
    AllCopySettings->SetCaption("Copy Output 1 Settings To All");
    MicCopySettings = OutputsMake<CommandButton>(this, 11280, 210, 1455, 375);
    MicCopySettings->SetCaption("Copy Settings 1-8");
    MicCopySettings->SetVisible(false);
    LineCopySettings = OutputsMake<CommandButton>(this, 12840, 210, 1455, 375);
    LineCopySettings->SetCaption("Copy Settings A-D");
    LineCopySettings->SetVisible(false);
    for (int i = 0; i < kColumnSlots; ++i) BuildColumn(i);

    Levels->Click.Connect([this] { ValidatePattern(); });
    GlobalMute->Click.Connect([this] { ValidatePattern(); });
    OutputChoose[0]->Click.Connect([this] { OutputChoose_Click(); });
    OutputChooseMic->Click.Connect([this] { OutputChooseGroup_Click(true); });
    OutputChooseLine->Click.Connect([this] { OutputChooseGroup_Click(false); });
    AllCopySettings->Click.Connect([this] { AllCopySettings_Click(); });
    Load.Connect([this] { Form_Load(); });
}

FDQ57xxOutputs::~FDQ57xxOutputs() = default;

void FDQ57xxOutputs::BuildColumn(int i) {
    Column c;
    c.outputframes = OutputsMake<Frame>(this, i == 0 ? 60 : 1200.0 * i, 840, 1215, 6105);
    c.outputframes->SetVisible(false);
    QWidget* f = c.outputframes;
    c.OutputName = OutputsMake<RichTextBox>(f, 120, 180, 1005, 600);
    mNames.Prepare(c.OutputName);
    c.lblGain = OutputsLabel(f, 105, 885, 330, 195, "Gain");
    c.OutputSlider = OutputsMake<KIRVVolume>(f, 75, 1095, 450, 1905);
    c.OutputSlider->SetMin(-100);
    c.OutputSlider->SetMax(20);
    c.OutputSlider->SetTickMajorCount(7);
    c.OutputSlider->SetShowTicksMajor(true);
    c.OutputSlider->SetShowTicksMinor(true);
    c.OutputLED = OutputsMake<KIRVVUMeter>(f, 510, 1050, 660, 1530);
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
    c.DelayKnob = OutputsMake<KIRVKnob>(f, 30, 5520, 1140, 465);
    c.DelayKnob->SetMax(3400);
    c.DelayKnob->SetDivisor(10);
    c.DelayKnob->SetPrecision(1);
    c.DelayKnob->SetCaption("ms");

    KIRVVolume* slider = c.OutputSlider;
    slider->Scroll.Connect([this, slider] { Moving16(slider->Tag(), slider->Value()); });
    slider->Change.Connect([this, slider] { Release(slider->Tag()); });
    KIRVKnob* knob = c.DelayKnob;
    knob->Scroll.Connect([this, knob] { MovingDouble(knob->Tag(), knob->Value()); });
    knob->Change.Connect([this, knob] { Release(knob->Tag()); });
    for (KIRVButton* b : {c.OutputMute, c.ORBMode, c.OutputNOM, c.OutputDelay})
        b->Click.Connect([this] { ValidatePattern(); });
    Columns.push_back(c);
}

void FDQ57xxOutputs::Bind(QObject* control, const std::string& property, const std::string& key, bool setTag) {
    if (setTag)
        if (auto* c = dynamic_cast<Control*>(qobject_cast<QWidget*>(control))) c->SetTag(key);
    if (auto bindings = BindingCollection()) bindings->Add(control, property, key, "", "", "Value");
}

void FDQ57xxOutputs::Form_Load() {
    IDQ57xx* device = Device();
    Move(0, 0);
    if (!device) return;
    auto list = [device](std::int32_t mask) {
        std::vector<CSignals::SignalRef> out;
        if (auto found = device->Signals(mask))
            for (const auto& s : found->Items()) out.push_back(s);
        return out;
    };
    const auto mics = list(0x21), lines = list(0x10001), numbered = list(0x22), lineOutputs = list(0x10002),
               telephones = list(0x20002), outputL = list(0x40002), references = list(0x40);
    mChannelSignals.clear();
    for (const auto& s : numbered) mChannelSignals.push_back(s);
    for (const auto& s : lineOutputs) mChannelSignals.push_back(s);

    const ProgramWrite writing(*this);
    Bind(Levels, "Value", "Levels");
    Bind(Levels, "Enabled", "Online", false);
    Bind(GlobalMute, "Value", "GlobalMute");

    const int lineCount = static_cast<int>(lineOutputs.size() - telephones.size() - outputL.size());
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

    const int count = std::min(OutputCount(), kColumnSlots);
    for (int i = 0; i < count; ++i) {
        const auto& s = mChannelSignals[static_cast<std::size_t>(i)];
        Column& c = Columns[static_cast<std::size_t>(i)];
        if (i > 0) {
            KIRVButton* before = OutputChoose[static_cast<std::size_t>(i - 1)];
            auto* button = OutputsButton(OutputFrame, before->Left() + before->Width(), before->Top(), before->Width(),
                                         before->Height(), "", true);
            button->SetValue(true);
            button->Click.Connect([this] { OutputChoose_Click(); });
            OutputChoose.push_back(button);
            const Column& left = Columns[static_cast<std::size_t>(i - 1)];
            c.outputframes->SetLeft(left.outputframes->Left() + left.outputframes->Width());
        }
        KIRVButton* choose = OutputChoose[static_cast<std::size_t>(i)];
        c.outputframes->SetVisible(true);
        choose->SetVisible(true);
        s->SetTag(std::to_string(i));
        const std::string& T = s->Title();
        c.outputframes->SetCaption(T);
        choose->SetCaption(T);
        const std::string out = "Output" + T;
        Bind(c.OutputSlider, "Value", out + "Gain");
        Bind(c.OutputMute, "Value", out + "Mute");
        Bind(c.OutputLED, "Value", out + "Level");
        Bind(c.OutputName, "Text", out + "Label");
        mNames.Bound(c.OutputName);
        if (!s->IsType(0x20000) && !s->IsType(0x40000)) Bind(c.ORBMode, "Value", out + "ORBMode");
        else c.ORBMode->SetVisible(false);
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

    KIRVButton* first = OutputChoose[0];
    OutputFrame->SetWidth(std::max(1245.0, first->Width() * OutputCount() + first->Left() + 150));
    GlobalMute->SetLeft(225);
    Levels->SetLeft(GlobalMute->Left() + GlobalMute->Width() + 150);
    OutputFrame->SetLeft(Levels->Left() + Levels->Width() + 150);
    AllCopySettings->SetLeft(OutputFrame->Left() + OutputFrame->Width() + 150);
    double w = OutputFrame->Left() + OutputFrame->Width() + 120;
    if (AllCopySettings->Visible()) w += 150 + AllCopySettings->Width();
    const double span = (Columns[0].outputframes->Width() - 15) * OutputCount() + 240;
    if (span > w) w = span;
    if (w < 3730) w = 3730;
    SetWidth(w);

    std::string selection(mics.size() + lines.size(), '0');
    selection += std::string(numbered.size() + lineOutputs.size(), '1');
    selection += std::string(references.size() + 3 * mics.size(), '0');
    WriteLevelSelect(selection);
    ValidateControls();
    for (int i = 0; i < count; ++i) DQ57xxNameFields::Colour(Columns[static_cast<std::size_t>(i)].OutputName);
    ArrangeChannels();
}

void FDQ57xxOutputs::ArrangeChannels() {
    double x = 30;
    for (int i = 0; i < OutputCount() && i < static_cast<int>(OutputChoose.size()); ++i) {
        Frame* frame = Columns[static_cast<std::size_t>(i)].outputframes;
        const vb::Variant value = GetValue(OutputChoose[static_cast<std::size_t>(i)]->Tag());
        bool shown = false;
        try {
            shown = !value.IsEmpty() && !value.IsNull() && vb::CBool(value);
        } catch (const vb::VBError&) {
            shown = false;
        }
        if (shown) {
            frame->SetTop(765);
            frame->SetLeft(x);
            x += 1200;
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

void FDQ57xxOutputs::OutputChoose_Click() {
    if (!UserOperation()) return;
    ValidateControls();
    ArrangeChannels();
}

void FDQ57xxOutputs::OutputChooseGroup_Click(bool numbered) {
    if (!UserOperation()) return;
    KIRVButton* group = numbered ? OutputChooseMic : OutputChooseLine;
    for (const auto& s : mChannelSignals) {
        const bool member = numbered ? s->IsType(0x20)
                                     : s->IsType(0x10000) && !s->IsType(0x20000) && !s->IsType(0x40000);
        if (member) SetValue("Output" + s->Title() + "Visible", vb::Variant(group->Value()));
    }
    ValidateControls();
    ArrangeChannels();
}

// Every output but the first takes the first one's gain, mute and NOM attenuation.
void FDQ57xxOutputs::AllCopySettings_Click() {
    if (mChannelSignals.empty()) return;
    const std::string from = "Output" + mChannelSignals.front()->Title();
    for (std::size_t i = 1; i < mChannelSignals.size(); ++i) {
        const std::string to = "Output" + mChannelSignals[i]->Title();
        for (const char* suffix : {"Gain", "Mute", "NOMAttenuation"}) SetValue(to + suffix, GetValue(from + suffix));
    }
}
