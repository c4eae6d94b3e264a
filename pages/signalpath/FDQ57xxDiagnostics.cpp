/*
 * Builds the strips of the largest model once in the constructor, hidden, and lets the load bind
 * and show as many as the device has signals for. The event handlers are connected while the
 * controls still have no keys; they read the key from the control's Tag when an event comes, so
 * the load only has to fill the Tags. Strips are found by position: each build step appends to the
 * member vectors, and the load, the meter freeze and the layout index them by strip number.
 * Binding and layout run under one ProgramWrite, and the Levels button also drives the gate
 * reports.
 */
#include "pages/signalpath/FDQ57xxDiagnostics.h"

#include <algorithm>

#include "controls/KIRVButton.h"
#include "controls/KIRVDoubleVUMeter.h"
#include "controls/KIRVLED.h"
#include "controls/KIRVVUMeter.h"
#include "controls/KIRVVUMeter2.h"
#include "controls/KIRVVolume.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/CSignal.h"
#include "pages/signalpath/DQ57xxPagePlace.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichTextBox.h"

using namespace platform;

namespace {

// Red sits in the low byte of these colour numbers: 255 is red, 255 * 256 = 65280 is green, and
// their sum 65535 is yellow.
constexpr unsigned kDiagnosticsGreen = 65280;
constexpr unsigned kDiagnosticsRed = 255;
constexpr unsigned kDiagnosticsYellow = 65535;
constexpr const char* kDiagnosticsLevelMarks = "-20,-12,-7,-3,0,3,9";
constexpr double kDiagnosticsStripWidth = 1215;

// With green false the button keeps the control's own colour; the safety mute relies on that and
// gets its yellow afterwards.
KIRVButton* DiagnosticsButton(QWidget* parent, double left, double top, double width, double height,
                              const std::string& caption, bool green) {
    auto* b = DQ57xxPagePlace<KIRVButton>(parent, left, top, width, height);
    b->SetCaption(caption);
    if (green) b->SetColor(kDiagnosticsGreen);
    return b;
}

KIRVLED* DiagnosticsLamp(QWidget* parent, double left, double top, double width, double height,
                         const std::string& caption) {
    auto* l = DQ57xxPagePlace<KIRVLED>(parent, left, top, width, height);
    l->SetCaption(caption);
    l->SetAlignment(1);
    return l;
}

// The range differs by channel kind, so the caller gives it: 0 to 30 for microphones, 0 to 20 for
// lines, -100 to 20 for references and outputs. Form_Load widens the range once more for the
// telephone input.
KIRVVolume* DiagnosticsFader(QWidget* parent, double left, double top, double width, double height, double min,
                             double max, bool minorTicks) {
    auto* f = DQ57xxPagePlace<KIRVVolume>(parent, left, top, width, height);
    f->SetMin(min);
    f->SetMax(max);
    f->SetTickMajorCount(7);
    f->SetShowTicksMajor(true);
    f->SetShowTicksMinor(minorTicks);
    return f;
}

KIRVVUMeter* DiagnosticsMeter(QWidget* parent, double left, double top) {
    auto* m = DQ57xxPagePlace<KIRVVUMeter>(parent, left, top, 675, 1500);
    m->SetLEDValues(kDiagnosticsLevelMarks);
    return m;
}

// A strip starts hidden because the constructor does not know the model yet; Form_Load shows those
// that have a signal.
Frame* DiagnosticsStrip(QWidget* parent, double left, double top, double height, const std::string& caption) {
    auto* f = DQ57xxPagePlace<Frame>(parent, left, top, kDiagnosticsStripWidth, height);
    f->SetCaption(caption);
    f->SetVisible(false);
    return f;
}

} // namespace

FDQ57xxDiagnostics::FDQ57xxDiagnostics()
    : DQ57xxSignalPathPage("Diagnostics", true), mInputNames(*this), mLineInputNames(*this), mOutputNames(*this) {
    // Twelve output strips of 1215 give a first width of 14580. Form_Load replaces it with the
    // width the model needs.
    Move(0, 0, kOutputStrips * kDiagnosticsStripWidth, kDesignHeight);
    GlobalMute = DiagnosticsButton(this, 225, 225, 1035, 435, "Safety Mute", false);
    GlobalMute->SetColor(kDiagnosticsYellow);
    GlobalMute->SetFlash(true);
    cmdLevels = DiagnosticsButton(this, 1485, 225, 975, 435, "Levels", false);
    // The safety mute only has to commit its value, so the common switch handler will do. The
    // Levels button has a handler of its own, because a click on it has to reach the gate reports
    // too.
    Switch(GlobalMute);
    cmdLevels->Click.Connect([this] { cmdLevels_Click(); });
    // The microphone strips must be built before the reference strips. Both append to
    // ChannelFrame, InputName and MicLED, and Form_Load looks for the first reference at index
    // kMicStrips.
    for (int k = 0; k < kMicStrips; ++k) BuildMicStrip(k);
    for (int j = 0; j < kReferenceStrips; ++j) BuildReferenceStrip(j);
    for (int k = 0; k < kLineStrips; ++k) BuildLineStrip(k);
    for (int k = 0; k < kOutputStrips; ++k) BuildOutputStrip(k);
    Load.Connect([this] { Form_Load(); });
}

FDQ57xxDiagnostics::~FDQ57xxDiagnostics() = default;

Label* FDQ57xxDiagnostics::GainCaption(QWidget* strip, double left, double top) {
    auto* l = DQ57xxPagePlace<Label>(strip, left, top, 660, 195);
    l->SetCaption("Gain (dB)");
    Label4.push_back(l);
    return l;
}

// The Tag is read inside the handlers and not captured as text, since it is filled only when
// Form_Load binds the slider. Scroll passes on the value while the fader moves, and Change closes
// the operation.
void FDQ57xxDiagnostics::Fader(KIRVVolume* slider) {
    slider->Scroll.Connect([this, slider] { Moving16(slider->Tag(), slider->Value()); });
    slider->Change.Connect([this, slider] { Release(slider->Tag()); });
}

void FDQ57xxDiagnostics::Switch(KIRVButton* button) { button->Click.Connect([this] { ValidatePattern(); }); }

// One call appends exactly one element to each microphone vector, so strip k has index k in all of
// them. A control added here needs the same treatment, or the indices in Form_Load drift apart.
void FDQ57xxDiagnostics::BuildMicStrip(int k) {
    Frame* f = DiagnosticsStrip(this, 1200.0 * k, 795, 8055, "Input");
    ChannelFrame.push_back(f);
    auto* name = DQ57xxPagePlace<RichTextBox>(f, 120, 240, 1005, 520);
    mInputNames.Prepare(name);
    InputName.push_back(name);
    auto* gate = DiagnosticsLamp(f, 240, 750, 570, 195, "Gate");
    gate->SetColor(kDiagnosticsGreen);
    GateLED.push_back(gate);
    auto* room = DQ57xxPagePlace<Label>(f, 120, 1080, 420, 195);
    room->SetCaption("Room");
    RoomLabel.push_back(room);
    auto* agcLabel = DQ57xxPagePlace<Label>(f, 720, 1080, 330, 195);
    agcLabel->SetCaption("AGC");
    AGCLabel.push_back(agcLabel);
    auto* roomMeter = DQ57xxPagePlace<KIRVVUMeter2>(f, 120, 1320, 495, 3135);
    roomMeter->SetMin(-10);
    roomMeter->SetMax(15);
    roomMeter->SetSegmentSize(4);
    // The meter starts at its minimum, -10, and not at 0, which would lie inside its range of -10
    // to 15.
    roomMeter->SetValue(-10);
    RoomMeter.push_back(roomMeter);
    auto* agcMeter = DQ57xxPagePlace<KIRVDoubleVUMeter>(f, 600, 1350, 495, 3135);
    agcMeter->SetMax(12);
    agcMeter->SetSectionEnd1(4);
    agcMeter->SetSectionEnd2(8);
    agcMeter->SetSegmentSize(4);
    AGCMeter.push_back(agcMeter);
    auto* xmit = DiagnosticsLamp(f, 240, 4680, 510, 195, "Xmit");
    xmit->SetColor(kDiagnosticsRed);
    XmitLED.push_back(xmit);
    RecvLED.push_back(DiagnosticsLamp(f, 240, 4920, 600, 195, "Recv"));
    GainCaption(f, 45, 5280);
    auto* slider = DiagnosticsFader(f, 120, 5520, 435, 1830, 0, 30, true);
    Fader(slider);
    MicSlider.push_back(slider);
    MicLED.push_back(DiagnosticsMeter(f, 480, 5490));
    Mute.push_back(DiagnosticsButton(f, 600, 7080, 495, 375, "Mute", false));
    AGC.push_back(DiagnosticsButton(f, 120, 7560, 495, 375, "AGC", true));
    NC.push_back(DiagnosticsButton(f, 600, 7560, 495, 375, "NC", true));
    // back() is the button just appended for this strip, so this has to follow the three push_back
    // calls.
    for (KIRVButton* b : {Mute.back(), AGC.back(), NC.back()}) Switch(b);
}

// The first line strip stands at 9600 = 8 * 1200, right after eight microphone strips. Strips are
// built with AGC and NC buttons; Form_Load hides these where the input is no telephone.
void FDQ57xxDiagnostics::BuildLineStrip(int k) {
    Frame* f = DiagnosticsStrip(this, 9600 + 1200.0 * k, 795, 3615, "Input");
    LineChannelFrame.push_back(f);
    auto* name = DQ57xxPagePlace<RichTextBox>(f, 120, 240, 1005, 520);
    mLineInputNames.Prepare(name);
    LineInputName.push_back(name);
    GainCaption(f, 45, 840);
    auto* slider = DiagnosticsFader(f, 120, 1080, 435, 1830, 0, 20, false);
    Fader(slider);
    LineSlider.push_back(slider);
    LineLED.push_back(DiagnosticsMeter(f, 480, 1050));
    LineMute.push_back(DiagnosticsButton(f, 600, 2640, 495, 375, "Mute", false));
    LineAGC.push_back(DiagnosticsButton(f, 120, 3135, 495, 375, "AGC", true));
    LineNC.push_back(DiagnosticsButton(f, 600, 3135, 495, 375, "NC", true));
    for (KIRVButton* b : {LineMute.back(), LineAGC.back(), LineNC.back()}) Switch(b);
}

// References stand in the free space under the line strips, which end at 795 + 3615 = 4410, while
// these begin at 4995. Their left edge of 10800 is that of the second line strip.
void FDQ57xxDiagnostics::BuildReferenceStrip(int j) {
    Frame* f = DiagnosticsStrip(this, 10800 + 1200.0 * j, 4995, 3045, "Reference " + std::to_string(j + 1));
    ChannelFrame.push_back(f);
    auto* name = DQ57xxPagePlace<RichTextBox>(f, 120, 240, 1005, 520);
    mInputNames.Prepare(name);
    InputName.push_back(name);
    GainCaption(f, 105, 840);
    // The fader ends above the "To DQ Bus" switch, level with the meter, so the switch covers none of it.
    auto* slider = DiagnosticsFader(f, 105, 1065, 435, 1530, -100, 20, false);
    Fader(slider);
    RefOutputGainSlider.push_back(slider);
    MicLED.push_back(DiagnosticsMeter(f, 480, 1080));
    ToDQBus.push_back(DiagnosticsButton(f, 120, 2640, 975, 375, "To DQ Bus", false));
    Switch(ToDQBus.back());
}

void FDQ57xxDiagnostics::BuildOutputStrip(int k) {
    Frame* f = DiagnosticsStrip(this, 1200.0 * k, 8835, 3135, "Output");
    OutputFrame.push_back(f);
    auto* name = DQ57xxPagePlace<RichTextBox>(f, 120, 240, 1005, 520);
    mOutputNames.Prepare(name);
    OutputName.push_back(name);
    GainCaption(f, 30, 840);
    auto* slider = DiagnosticsFader(f, 120, 1080, 435, 1830, -100, 20, false);
    Fader(slider);
    OutputGainSlider.push_back(slider);
    OutputLED.push_back(DiagnosticsMeter(f, 480, 1050));
    OutputMute.push_back(DiagnosticsButton(f, 600, 2640, 495, 375, "Mute", false));
    Switch(OutputMute.back());
}

// Runs in a fixed order: read the signal lists, bind and show the strips of each kind, move the
// strips right of the microphones, ask for the levels, colour the names, fit the width. Without a
// device it stops at once and the strips stay hidden.
void FDQ57xxDiagnostics::Form_Load() {
    Move(0, 0);
    IDQ57xx* device = Device();
    if (!device) return;
    // A null result from Signals() becomes an empty list, so a channel kind the model lacks simply
    // shows no strips.
    auto list = [device](std::int32_t mask) {
        std::vector<CSignals::SignalRef> out;
        if (auto found = device->Signals(mask))
            for (const auto& s : found->Items()) out.push_back(s);
        return out;
    };
    const auto mics = list(0x21), lines = list(0x10001), references = list(0x40), outputs = list(0x2);
    // The counts are capped at the number of strips built, because they serve as limits for
    // indexing the control vectors.
    const int micCount = std::min<int>(static_cast<int>(mics.size()), kMicStrips);
    const int lineCount = std::min<int>(static_cast<int>(lines.size()), kLineStrips);
    const int referenceCount = std::min<int>(static_cast<int>(references.size()), kReferenceStrips);
    const int outputCount = std::min<int>(static_cast<int>(outputs.size()), kOutputStrips);
    mMicInputCount = static_cast<std::int16_t>(mics.size());

    // Lives until the end of the load. Binding sets buttons and faders, and their handlers must
    // not take that for an operation by the user.
    const ProgramWrite writing(*this);
    BindTagged(cmdLevels, "Value", "Levels");
    // The last argument keeps the Tag on "Levels". Otherwise "Online" would replace it as the key
    // of the button's value.
    BindTagged(cmdLevels, "Enabled", "Online", false);

    for (int k = 0; k < micCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // The signal's title makes the key: title "3" gives "Input3", and with the suffixes
        // "Input3Gain", "Input3Level" and so on.
        const std::string in = "Input" + mics[i]->Title();
        BindTagged(InputName[i], "Text", in + "Label");
        mInputNames.Bound(InputName[i]);
        BindTagged(MicSlider[i], "Value", in + "Gain");
        BindTagged(MicLED[i], "Value", in + "Level");
        BindTagged(Mute[i], "Value", in + "Mute");
        BindTagged(RoomMeter[i], "Value", in + "RoomGain");
        BindTagged(AGCMeter[i], "Value", in + "AGCGain");
        BindTagged(GateLED[i], "Value", in + "AutoMixerGateLevel");
        BindTagged(XmitLED[i], "Value", in + "AECTransmit");
        BindTagged(RecvLED[i], "Value", in + "AECReceive");
        BindTagged(AGC[i], "Value", in + "AGC");
        BindTagged(NC[i], "Value", in + "Noise");
        ChannelFrame[i]->SetCaption("Input " + mics[i]->Title());
        ChannelFrame[i]->SetVisible(true);
    }

    // The strips right of the microphones close up by a strip width, less the 14 twips the strips overlap,
    // for every microphone the model lacks; none goes past the page's left edge.
    const double shift = (ChannelFrame[0]->Width() - 14) * (kMicStrips - mMicInputCount);
    for (int k = 0; k < lineCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const auto& s = lines[i];
        const bool telephone = s->IsType(0x20000);
        // The telephone input needs the wide range before its gain is bound below, so that a
        // negative gain meets a slider that already reaches down to -100.
        if (telephone) {
            LineSlider[i]->SetMax(20);
            LineSlider[i]->SetMin(-100);
        }
        const std::string in = "Input" + s->Title();
        BindTagged(LineInputName[i], "Text", in + "Label");
        mLineInputNames.Bound(LineInputName[i]);
        BindTagged(LineSlider[i], "Value", in + "Gain");
        BindTagged(LineLED[i], "Value", in + "Level");
        BindTagged(LineMute[i], "Value", in + "Mute");
        LineChannelFrame[i]->SetCaption("Input " + s->Title());
        LineChannelFrame[i]->SetVisible(true);
        if (telephone) {
            BindTagged(LineAGC[i], "Value", in + "AGC");
            BindTagged(LineNC[i], "Value", in + "Noise");
        } else {
            // Other line inputs have no AGC or NC here. Their buttons would begin at 3135 inside
            // the strip, so the frame is cut to just that height.
            LineAGC[i]->SetVisible(false);
            LineNC[i]->SetVisible(false);
            LineChannelFrame[i]->SetHeight(3135);
        }
        // With four microphones and frames 1215 wide the shift is 1201 * 4 = 4804, and the first
        // line strip goes from 9600 to 4796. With none it is 9608, which would give -8; the lower
        // limit makes that 0.
        if (mMicInputCount < kMicStrips)
            LineChannelFrame[i]->SetLeft(std::max(0.0, LineChannelFrame[i]->Left() - shift));
    }

    for (int j = 0; j < referenceCount; ++j) {
        const auto i = static_cast<std::size_t>(j);
        const std::string& title = references[i]->Title();
        // Only the last character of the title enters the keys: a title ending in "2" gives
        // "Reference2Label" and "DQBusRef2". The title must not be empty and the number must have
        // one digit.
        const std::string ref = "Reference" + title.substr(title.size() - 1);
        BindTagged(ToDQBus[i], "Value", "DQBusRef" + title.substr(title.size() - 1));
        BindTagged(InputName[kMicStrips + i], "Text", ref + "Label");
        mInputNames.Bound(InputName[kMicStrips + i]);
        BindTagged(MicLED[kMicStrips + i], "Value", ref + "Level");
        BindTagged(RefOutputGainSlider[i], "Value", ref + "Gain");
        // Offset by kMicStrips and not by the model's microphone count, since the vector holds all
        // eight microphone frames even when some stay hidden.
        Frame* f = ChannelFrame[kMicStrips + i];
        f->SetVisible(true);
        f->SetLeft(std::max(0.0, f->Left() - shift));
    }

    for (int k = 0; k < outputCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const std::string out = "Output" + outputs[i]->Title();
        BindTagged(OutputName[i], "Text", out + "Label");
        mOutputNames.Bound(OutputName[i]);
        BindTagged(OutputGainSlider[i], "Value", out + "Gain");
        BindTagged(OutputLED[i], "Value", out + "Level");
        BindTagged(OutputMute[i], "Value", out + "Mute");
        OutputFrame[i]->SetCaption("Output " + outputs[i]->Title());
        OutputFrame[i]->SetVisible(true);
    }

    BindTagged(GlobalMute, "Value", "GlobalMute");

    // The selection has one character per metering point, three of them extra for each microphone.
    // Eight microphones, five lines, twelve outputs and two references give 8 + 5 + 12 + 2 + 24 =
    // 51 characters, all "1" as this page wants every level.
    const std::size_t points =
        mics.size() + lines.size() + outputs.size() + references.size() + 3 * mics.size();
    WriteLevelSelect(std::string(points, '1'));

    for (int k = 0; k < micCount; ++k) DQ57xxNameFields::Colour(InputName[static_cast<std::size_t>(k)]);
    for (int j = 0; j < referenceCount; ++j)
        DQ57xxNameFields::Colour(InputName[static_cast<std::size_t>(kMicStrips + j)]);
    for (int k = 0; k < lineCount; ++k) DQ57xxNameFields::Colour(LineInputName[static_cast<std::size_t>(k)]);
    for (int k = 0; k < outputCount; ++k) DQ57xxNameFields::Colour(OutputName[static_cast<std::size_t>(k)]);

    // Microphones and lines share the upper row, outputs fill the lower one, and the longer row
    // decides: 8 + 5 against 12 gives 13 strips. The minimum of three keeps the Levels button in
    // view, which ends at 2460, while two strips of 1215 would reach only 2430.
    int strips = std::max<int>(static_cast<int>(mics.size() + lines.size()), static_cast<int>(outputs.size()));
    if (strips < 3) strips = 3;
    SetWidth(strips * ChannelFrame[0]->Width());
}

void FDQ57xxDiagnostics::cmdLevels_Click() {
    if (!UserOperation()) return;
    // Commits the button's new state first, because the next step reads "Levels" back to copy it
    // to "Gates".
    ValidateControls();
    // The gate lamps follow the gate reports, which only models with microphones send.
    if (mMicInputCount > 0) SetValue("Gates", GetValue("Levels"));
}

void FDQ57xxDiagnostics::FreezeMeters(bool freeze) {
    // The limit is kMicStrips and not the size of MicLED: that vector goes on with the reference
    // meters, for which GateLED has no element. Hidden strips are included, so this works before
    // the load and for any model.
    for (int k = 0; k < kMicStrips; ++k) {
        MicLED[static_cast<std::size_t>(k)]->SetFreeze(freeze);
        GateLED[static_cast<std::size_t>(k)]->SetFreeze(freeze);
    }
    for (KIRVVUMeter* meter : LineLED) meter->SetFreeze(freeze);
}
