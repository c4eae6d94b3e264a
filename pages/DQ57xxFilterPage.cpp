/*
 * Shows and edits the filter bands of one channel at a time and draws their response curves.
 * Loading turns the device's signals into a channel list; choosing a channel binds the one set of
 * band controls to that channel's attributes. A user's edit runs a handler that checks the
 * controls and redraws, while changed values and attributes also mark their band dirty, to be
 * drawn together in one posted pass. ProgramWrite marks the page's own writes, so that handlers
 * asking UserOperation leave them alone. Keys built from prefix, channel title and suffix link the
 * controls to the attributes.
 */
#include "pages/DQ57xxFilterPage.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "controls/KIRVButton.h"
#include "controls/KIRVKnob.h"
#include "controls/KIRVSwitchSlider.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/BindingCollection.h"
#include "framework/CSignal.h"
#include "framework/IApplication.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "framework/IView.h"
#include "platform/chart/ResponseChart.h"
#include "platform/instruments/iSwitchLedX.h"
#include "platform/runtime/Strings.h"
#include "platform/system/QtThreads.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/UserControl.h"

using namespace platform;
using filterresponse::DQ57xxFilterResponse;

namespace {

constexpr unsigned kFilterLime = 0x00FF00;
constexpr unsigned kFilterRed = 255;
constexpr unsigned kFilterYellow = 65535;
constexpr unsigned kFilterGreen = 65280;
constexpr double kFilterBandTop = 1890;
constexpr double kFilterBandHeight = 5550;
constexpr double kFilterChooserWidth = 300;

struct FilterPlace {
    double Left, Top, Width, Height;
};

template <class T> T* FilterMake(QWidget* parent, const FilterPlace& p) {
    auto* control = new T(parent);
    // Only controls derived from UserControl have their properties initialised; the test is made
    // at compile time, so plain widgets need no such method.
    if constexpr (std::is_base_of_v<platform::UserControl, T>) control->InitProperties();
    control->Move(p.Left, p.Top, p.Width, p.Height);
    return control;
}

Label* FilterLabel(QWidget* parent, const FilterPlace& p, const std::string& caption) {
    auto* label = FilterMake<Label>(parent, p);
    label->SetCaption(caption);
    return label;
}

KIRVKnob* FilterKnob(QWidget* parent, double min, double max, double value, const std::string& unit,
                     double largeStep, int editWidth) {
    auto* knob = FilterMake<KIRVKnob>(parent, {15, 195, 1365, 465});
    // The range goes in before the value, so that the value is judged by the knob's own limits and
    // not by those it was created with.
    knob->SetMin(min);
    knob->SetMax(max);
    knob->SetValue(value);
    knob->SetCaption(unit);
    knob->SetStepSizeLarge(largeStep);
    knob->SetEditWidth(editWidth);
    return knob;
}

// A knob's sub-frame: its label above it.
PictureBox* FilterKnobFrame(QWidget* band, double top, const std::string& label) {
    auto* frame = FilterMake<PictureBox>(band, {60, top, 1395, 660});
    frame->SetBorderStyle(0);
    FilterLabel(frame, {30, 0, 1335, 195}, label);
    return frame;
}

// Reads a variant as a number. A result of 0 is ambiguous, so ok is false for an empty, null or
// non-numeric value, and callers can tell a missing value from a real 0.
double FilterNumber(const vb::Variant& value, bool& ok) {
    ok = false;
    if (value.IsEmpty() || value.IsNull()) return 0;
    try {
        if (!vb::IsNumeric(value)) return 0;
        ok = true;
        return vb::CDbl(value);
    } catch (const vb::VBError&) {
        return 0;
    }
}

} // namespace

// Builds what does not depend on the device: the top strip with a single chooser and bypass, and
// the bands. Form_Load adds the other channels once the device's signals are known.
DQ57xxFilterPage::DQ57xxFilterPage(Kind kind)
    : DQ57xxSignalPathPage("Filters", false), mKind(std::move(kind)) {
    Move(0, 0, kLeastWidth, kDesignedHeight);
    BuildTopStrip();
    for (int k = 0; k < DQ57xxFilterResponse::BandCount; ++k)
        BuildBand(k);
    Load.Connect([this] { Form_Load(); });
    Resize.Connect([this] {
        // The basic mode asks for a page of no size, which the property page answers with its prompt.
        if (mUserMode != 0 && Width() < kLeastWidth) SetWidth(kLeastWidth);
    });
}

DQ57xxFilterPage::~DQ57xxFilterPage() = default;

void DQ57xxFilterPage::Destroy() {
    // The subscription ends before the base class tears the page down, so no attribute change
    // reaches a page that is going away.
    mAttributeChanges.Reset();
    ISubView::Destroy();
}

void DQ57xxFilterPage::BuildTopStrip() {
    GlobalMute = FilterMake<KIRVButton>(this, {225, 150, 1035, 420});
    GlobalMute->SetCaption("Safety Mute");
    GlobalMute->SetColor(kFilterYellow);
    GlobalMute->SetFlash(true);
    FiltersEnable = FilterMake<KIRVButton>(this, {150, 780, 1185, 420});
    FiltersEnable->SetCaption("Enable Filters");
    FiltersEnable->SetColor(kFilterGreen);

    ChooserFrame = new Frame(this);
    ChooserFrame->SetName(mKind.ChooserFrameName);
    ChooserFrame->Move(1660, 0, mKind.LeastChooserWidth, 720);
    ChooserFrame->SetCaption(mKind.ChooserFrameCaption);
    // This first chooser, like the first bypass below, is also the pattern for the rest: Form_Load
    // copies its size, top and colour for each further channel and replaces the caption "1" with
    // the channel's title.
    auto* chooser = new iSwitchLedX(ChooserFrame);
    chooser->Move(90, 255, kFilterChooserWidth, 375);
    chooser->SetActiveColor(kFilterLime);
    chooser->SetActive(true);
    chooser->SetCaption("1");
    chooser->Click.Connect([this] { FilterInputChoose_Click(0); });
    FilterInputChoose.push_back(chooser);

    FilterBypassFrame = new Frame(this);
    FilterBypassFrame->Move(1660, 750, mKind.LeastChooserWidth, 720);
    FilterBypassFrame->SetCaption("Filter Bypass");
    auto* bypass = FilterMake<KIRVButton>(FilterBypassFrame, {90, 255, kFilterChooserWidth, 375});
    bypass->SetColor(kFilterRed);
    bypass->SetCaption("1");
    bypass->Click.Connect([this] { ValidatePattern(); });
    FiltersBypass.push_back(bypass);

    MicFilterCopy = new CommandButton(this);
    MicFilterCopy->Move(0, 240, 2655, 375);
    MicFilterCopy->SetCaption("Copy Input 1 Filters To 1-8");
    LineFilterCopy = new CommandButton(this);
    LineFilterCopy->Move(0, 990, 2655, 375);
    LineFilterCopy->SetCaption("Copy Input A Filters To A-D");
    Heading = FilterLabel(this, {150, 1560, 9000, 255}, mKind.Prefix + " Filters:");
    Heading->SetName(mKind.HeadingName);

    GlobalMute->Click.Connect([this] { ValidatePattern(); });
    FiltersEnable->Click.Connect([this] { ValidatePattern(); });
    MicFilterCopy->Click.Connect([this] { Copy(true); });
    LineFilterCopy->Click.Connect([this] { Copy(false); });
}

void DQ57xxFilterPage::BuildBand(int k) {
    Band& b = Bands[static_cast<std::size_t>(k)];
    b.filterinputframes = new Frame(this);
    b.filterinputframes->Move(kNarrowBand * k, kFilterBandTop, kNarrowBand, kFilterBandHeight);
    b.filterinputframes->SetCaption("Filter " + std::to_string(k + 1));
    QWidget* f = b.filterinputframes;

    b.TypeLabel = FilterLabel(f, {90, 225, 1335, 195}, "Filter Type");
    b.FilterType = FilterMake<KIRVSwitchSlider>(f, {90, 420, 1335, 1435});
    // Captions and values belong together by position: High Shelf is 3, Low Shelf 2, Parametric 1.
    // LayOutBand decides by the number while SettingsOf hands on the caption, so a change to one
    // list has to be made in the other.
    b.FilterType->SetCaptions("L-R High,L-R Low,High Shelf,Low Shelf,High Pass,Low Pass,Parametric");
    b.FilterType->SetValues("7,6,3,2,5,4,1,0");
    b.FilterType->SetEnabled(true);
    b.FilterType->SetValue(vb::Variant(std::string("1")));
    b.FilterEnable = FilterMake<KIRVButton>(f, {90, 1935, 1335, 375});
    b.FilterEnable->SetCaption("Enable");
    b.FilterEnable->SetColor(kFilterGreen);
    b.ShowGraph = FilterMake<KIRVButton>(f, {90, 2370, 1335, 375});
    b.ShowGraph->SetCaption("Graph");
    b.ShowGraph->SetColor(kFilterGreen);

    b.GainFrame = FilterKnobFrame(f, 2805, "Gain");
    b.FilterGainKnob = FilterKnob(b.GainFrame, -20, 20, 0, "dB", 5, 350);
    b.SlopeFrame = FilterKnobFrame(f, 3465, "Slope");
    // The range is closed at 1 until SetSlopeLimit opens it according to the gain.
    b.FilterSlopeKnob = FilterKnob(b.SlopeFrame, 1, 1, 1, "dB/oct", 2, 290);
    // Shares the frame with the slope knob. LayOutBand shows the knob for shelves and this switch
    // for the L-R types, which know only 12 and 24.
    b.FilterSlopeSwitch = FilterMake<KIRVSwitchSlider>(b.SlopeFrame, {90, 225, 1275, 410});
    b.FilterSlopeSwitch->SetCaptions("12 dB/oct,24 dB/oct");
    b.FilterSlopeSwitch->SetValues("12,24");
    b.FilterSlopeSwitch->SetEnabled(true);
    b.FilterSlopeSwitch->SetValue(vb::Variant(std::string("12")));
    b.FilterSlopeSwitch->SetVisible(false);
    b.SlopeFrame->SetVisible(false);
    b.CutoffFrame = FilterKnobFrame(f, 4125, "Frequency");
    b.FilterCutKnob = FilterKnob(b.CutoffFrame, 20, 20000, 1000, "Hz", 100, 550);
    // The range spans three decades, 20 to 20000; on a linear scale the low frequencies would be
    // crammed into its first few steps.
    b.FilterCutKnob->SetLogarithmic(true);
    b.BandwidthFrame = FilterKnobFrame(f, 4785, "Bandwidth");
    b.FilterBandKnob = FilterKnob(b.BandwidthFrame, 5, 200, 5, "oct", 10, 550);
    // The knob counts in hundredths: 5 to 200 divided by 100 reads as 0.05 to 2.00 oct.
    b.FilterBandKnob->SetDivisor(100);
    b.FilterBandKnob->SetPrecision(2);

    // The graphs, right of the knobs: seen only while the frame is wide.
    auto chart = [f](double top, const std::string& yTitle, double yMin, double yMax) {
        auto* c = new ResponseChart(f);
        // The knob frames end at 60 + 1395 = 1455, so a left of 1575 clears them.
        c->Move(1575, top, 4560, 1365);
        c->SetAxisTitle("X", "Hz");
        c->SetAxisMin("X", 20);
        c->SetAxisMax("X", 20000);
        c->SetAxisTitle("Y", yTitle);
        c->SetAxisMin("Y", yMin);
        c->SetAxisMax("Y", yMax);
        return c;
    };
    b.GraphCurrentLabel = FilterLabel(f, {1635, 195, 2000, 195}, "Current Filter");
    b.GraphCurrent = chart(390, "dB", -20, 20);
    b.GraphCombinedLabel = FilterLabel(f, {1635, 1755, 2000, 195}, "Combined Filter");
    b.GraphCombined = chart(1950, "dB", -20, 20);
    b.GraphPhaseLabel = FilterLabel(f, {1635, 3315, 2000, 195}, "Phase Response");
    b.GraphPhase = chart(3510, "Radians", -3.15, 3.15);
    b.GraphType = FilterMake<KIRVSwitchSlider>(f, {1635, 5040, 1400, 410});
    b.GraphType->SetCaptions("Group Delay,Phase");
    b.GraphType->SetEnabled(true);
    b.GraphType->SetPosition(1);
    b.GraphCombine = FilterMake<KIRVSwitchSlider>(f, {3195, 5040, 1400, 410});
    b.GraphCombine->SetCaptions("Combine,Single");
    b.GraphCombine->SetEnabled(true);
    b.GraphCombine->SetPosition(1);

    // The user's operations.
    b.FilterType->Change.Connect([this, k] { FilterType_Change(k); });
    // Pointers to members let one loop wire the four knobs. The handler gets the pointer too, and
    // BandKnob_Change compares it to recognise the gain knob.
    for (KIRVKnob* Band::*knob :
         {&Band::FilterGainKnob, &Band::FilterSlopeKnob, &Band::FilterCutKnob, &Band::FilterBandKnob}) {
        (b.*knob)->Scroll.Connect([this, k, knob] { BandKnob_Scroll(k, knob); });
        (b.*knob)->Change.Connect([this, k, knob] { BandKnob_Change(k, knob); });
    }
    b.FilterSlopeSwitch->Change.Connect([this, k] { FilterSlopeSwitch_Change(k); });
    b.FilterEnable->Click.Connect([this, k] { FilterEnable_Click(k); });
    b.ShowGraph->Click.Connect([this, k] { ShowGraph_Click(k); });
    b.GraphType->Change.Connect([this, k] { GraphType_Change(k); });
    b.GraphCombine->Change.Connect([this, k] { GraphCombine_Change(k); });

    // Whatever moves a control of the band, the band follows.
    for (UserControl* c : std::initializer_list<UserControl*>{
             b.FilterType, b.FilterGainKnob, b.FilterSlopeKnob, b.FilterSlopeSwitch, b.FilterCutKnob,
             b.FilterBandKnob, b.FilterEnable})
        c->PropertyChangedEvent.Connect([this, k](const std::string& property) {
            // Other properties, such as those set while a band is laid out, do not count as a new
            // filter value and cause no redraw.
            if (property == "Value") BandChanged(k);
        });
}

// With prefix P, title "A" and suffix "Label" the key is "PALabel"; no separator is put in.
std::string DQ57xxFilterPage::Key(const std::string& title, const std::string& suffix) const {
    return mKind.Prefix + title + suffix;
}

// Needs at least one channel, as it indexes with the 1-based mCurrentChannel less one. Bands count
// from 0 in the code but from 1 in the keys: k = 0 with "Gain" on channel "A" gives the prefix
// followed by "AFilter1Gain".
std::string DQ57xxFilterPage::BandKey(int k, const std::string& suffix) const {
    const auto& c = mChannels[static_cast<std::size_t>(mCurrentChannel - 1)];
    return Key(c->Title(), "Filter" + std::to_string(k + 1) + suffix);
}

void DQ57xxFilterPage::Bind(QObject* control, const std::string& property, const std::string& key) {
    // The tag is set even when there is no binding collection: the knob handlers and
    // CommitShownSlope read the attribute's key back from it.
    if (auto* w = qobject_cast<QWidget*>(control))
        if (auto* c = dynamic_cast<Control*>(w)) c->SetTag(key);
    if (auto bindings = BindingCollection()) bindings->Add(control, property, key, "", "", "Value");
}

void DQ57xxFilterPage::Form_Load() {
    IDQ57xx* device = Device();
    // Lives until the function returns, so that nothing the set-up moves is taken for a user's
    // edit.
    const ProgramWrite writing(*this);
    SetChildStyle();
    Move(0, 0);
    // Leaving here skips SetLoaded(true) and mBandsReady, so without a device BandChanged stays
    // shut and no redraw is posted.
    if (!device) return;
    auto list = [device](std::int32_t mask) {
        std::vector<CSignals::SignalRef> out;
        // A kind without such signals has mask 0 and gets an empty list; the device is not asked.
        if (mask == 0) return out;
        if (auto found = device->Signals(mask))
            for (const auto& s : found->Items())
                out.push_back(s);
        return out;
    };
    mMics = list(mKind.MicMask);
    mLines = list(mKind.LineMask);
    mTelephones = list(mKind.TelephoneMask);
    mOLs = list(mKind.OLMask);

    const std::string copyWord = "Copy " + mKind.Prefix + " ";
    // Copying needs a source and at least one target, hence two microphones.
    if (mMics.size() < 2) {
        MicFilterCopy->SetVisible(false);
    } else {
        const std::string first = mMics.front()->Title(), last = mMics.back()->Title();
        MicFilterCopy->SetCaption(copyWord + first + " Filters To " + first + "-" + last);
        MicFilterCopy->SetVisible(true);
    }
    // Telephones and OLs are counted out of the lines, and the caption relies on their standing
    // last: with 6 lines, of which 1 is a telephone and 1 an OL, m is 4 and the caption runs from
    // the first title to the fourth.
    const int m = static_cast<int>(mLines.size() - mTelephones.size() - mOLs.size());
    if (m < 2) {
        LineFilterCopy->SetVisible(false);
    } else {
        const std::string first = mLines.front()->Title(),
                          last = mLines[static_cast<std::size_t>(m - 1)]->Title();
        LineFilterCopy->SetCaption(copyWord + first + " Filters To " + first + "-" + last);
        LineFilterCopy->SetVisible(true);
    }

    // Microphones first, then lines. A position in this list is also the position in
    // FilterInputChoose and FiltersBypass, so the three have to grow together.
    mChannels = mMics;
    mChannels.insert(mChannels.end(), mLines.begin(), mLines.end());
    for (std::size_t j = 0; j < mChannels.size(); ++j) {
        // Channel 0 uses the pair built by BuildTopStrip; each later pair is placed against the
        // right edge of the one before it.
        if (j > 0) {
            iSwitchLedX* before = FilterInputChoose[j - 1];
            auto* chooser = new iSwitchLedX(ChooserFrame);
            chooser->Move(before->Left() + before->Width(), before->Top(), before->Width(), before->Height());
            chooser->SetActiveColor(before->ActiveColor());
            // Takes over the first lamp's state for the moment; ChooseChannel(0) below puts out
            // every lamp but the first.
            chooser->SetActive(FilterInputChoose[0]->Active());
            const int index = static_cast<int>(j);
            chooser->Click.Connect([this, index] { FilterInputChoose_Click(index); });
            QWidget::setTabOrder(before, chooser);
            FilterInputChoose.push_back(chooser);
            KIRVButton* left = FiltersBypass[j - 1];
            auto* bypass =
                FilterMake<KIRVButton>(FilterBypassFrame, {left->Left() + left->Width(), left->Top(),
                                                           left->Width(), left->Height()});
            bypass->SetColor(left->Color());
            bypass->Click.Connect([this] { ValidatePattern(); });
            QWidget::setTabOrder(left->cmdButton(), bypass->cmdButton());
            FiltersBypass.push_back(bypass);
        }
        FilterInputChoose[j]->SetVisible(true);
        FilterInputChoose[j]->SetCaption(mChannels[j]->Title());
        FiltersBypass[j]->SetVisible(true);
        FiltersBypass[j]->SetCaption(mChannels[j]->Title());
    }

    // The 180 is the margin of 90 on either side of the row: ten choosers of 300 need 3180, unless
    // the kind's least width is greater.
    const double chooserWidth = std::max(
        mKind.LeastChooserWidth, FilterInputChoose[0]->Width() * static_cast<double>(mChannels.size()) + 180);
    ChooserFrame->SetWidth(chooserWidth);
    FilterBypassFrame->SetWidth(chooserWidth);
    GlobalMute->SetLeft(225);
    FiltersEnable->SetLeft(150);
    // Each left edge is taken from the control before it, so the order matters: mute, then the
    // chooser frame, then the copy buttons, after the frames have their final width.
    ChooserFrame->SetLeft(GlobalMute->Left() + GlobalMute->Width() + 400);
    FilterBypassFrame->SetLeft(ChooserFrame->Left());
    MicFilterCopy->SetLeft(ChooserFrame->Left() + ChooserFrame->Width() + 200);
    LineFilterCopy->SetLeft(FilterBypassFrame->Left() + FilterBypassFrame->Width() + 200);

    // Kept before ApplyUserMode can shrink the page to nothing; leaving the basic mode restores
    // this size.
    mDesignedWidth = std::nearbyint(Width());
    mDesignedHeight = std::nearbyint(Height());
    auto app = GetApplication();
    // Without an application the page takes mode 2, which leaves it at full size.
    mUserMode = app ? app->UserMode() : 2;
    if (mUserMode == 0) ApplyUserMode(0);
    if (IView* parent = Parent())
        parent->Update(parent->Document(), "ForceRefresh", vb::Variant(vb::ObjectRef()));
    Move(0, 0);

    mCurrentChannel = 1;
    mChoosing = false;
    // The graphs' set-up: each chart holds one point per grid point; the switches show with the graphs.
    mGraphLayoutBusy = false;
    for (Band& b : Bands) {
        for (ResponseChart* c : {b.GraphCurrent, b.GraphCombined, b.GraphPhase})
            c->SetNumPoints(1, DQ57xxFilterResponse::PointCount);
        b.GraphType->SetVisible(false);
        b.GraphCombine->SetVisible(false);
        // The switch's own caption decides, so that axis, label and the curve drawn later start
        // out in agreement.
        const bool phase = b.GraphType->Caption() == "Phase";
        b.GraphPhase->SetAxisTitle("Y", phase ? "Radians" : "Samples");
        b.GraphPhaseLabel->SetCaption(phase ? "Phase Response" : "Group Delay Response");
    }
    // The curves are computed and plotted over this grid, so it has to exist before the first
    // RefreshFilterGraph, which BindChannel already calls.
    mResponse.BuildFrequencyGrid();

    if (!mChannels.empty()) {
        BindChannel();
        ChooseChannel(0);
        for (std::int16_t k = 0; k < DQ57xxFilterResponse::BandCount; ++k)
            RefreshFilterGraph(k);
    }
    // The set-up has just drawn every band, so no mark may be left over. Only from the next line
    // on does BandChanged accept changes.
    mBandDirty.fill(false);
    mBandsReady = true;
    // A band's enable moves no control that draws the band, but it changes the combined graphs.
    IView* parent = Parent();
    // Parent, document, store and source may each be absent; the subscription then stays empty and
    // only the controls' own changes mark bands.
    auto document = parent ? parent->Document() : nullptr;
    if (auto* store = document ? document->AttributeStore() : nullptr)
        if (auto source = store->Store())
            mAttributeChanges = decltype(mAttributeChanges)(
                source->ParameterChanged,
                [this](const std::string& name, const std::string&, const vb::Variant&,
                       const CDataSource::AttributeRef&) { AttributeChanged(name); });
    SetLoaded(true);
}

void DQ57xxFilterPage::BindChannel() {
    auto bindings = BindingCollection();
    if (!bindings || mChannels.empty()) return;
    // A rebind writes nothing: the controls take the new channel's values, and the events they raise
    // meanwhile (a slope knob clamped by its new limit, a switch moved by its binding) are no edits.
    const ProgramWrite writing(*this);
    const std::string& title = mChannels[static_cast<std::size_t>(mCurrentChannel - 1)]->Title();
    // Every binding goes, so those that do not depend on the channel, such as GlobalMute, have to
    // be made again below.
    bindings->Clear();
    Bind(GlobalMute, "Value", "GlobalMute");
    Bind(FiltersEnable, "Value", Key(title, "FiltersEnable"));
    // Bypasses and labels are bound for all channels, since their row stays in view whichever
    // channel is chosen; the band controls serve just the current one.
    for (std::size_t j = 0; j < mChannels.size(); ++j) {
        const std::string& t = mChannels[j]->Title();
        Bind(FiltersBypass[j], "Value", Key(t, "FiltersBypass"));
        Bind(FilterInputChoose[j], "ToolTipText", Key(t, "Label"));
    }
    for (int k = 0; k < DQ57xxFilterResponse::BandCount; ++k) {
        Band& b = Bands[static_cast<std::size_t>(k)];
        Bind(b.FilterEnable, "Value", BandKey(k, "Enable"));
        Bind(b.FilterGainKnob, "Value", BandKey(k, "Gain"));
        // Has to stand between gain and slope. With the new channel's gain at 10 the limit is 12
        // and a slope of 8 fits; under a limit of 1 left from a gain of 0, the knob would clamp it
        // to 1.
        SetSlopeLimit(k);
        Bind(b.FilterSlopeKnob, "Value", BandKey(k, "Slope"));
        b.FilterSlopeSwitch->SetVisible(false);
        // Knob and switch are bound to the same attribute; which of them is seen depends on the
        // type, and LayOutBand settles that below.
        Bind(b.FilterSlopeSwitch, "Value", BandKey(k, "Slope"));
        Bind(b.FilterCutKnob, "Value", BandKey(k, "Freq"));
        Bind(b.FilterBandKnob, "Value", BandKey(k, "Bandwidth"));
        Bind(b.FilterType, "Value", BandKey(k, "Type"));
    }
    // A separate pass, because layout and curve need the type and all the values of the band in
    // place.
    for (std::int16_t k = 0; k < DQ57xxFilterResponse::BandCount; ++k) {
        LayOutBand(k);
        RefreshFilterGraph(k);
    }
    // The values that arrived while binding are drawn by now. A redraw already posted finds no
    // marks and only clears its own flag.
    mBandDirty.fill(false);
}

// The shelf slope may reach 1.2 x the gain, but never less than its least value, 1.
void DQ57xxFilterPage::SetSlopeLimit(int k) {
    const Band& b = Bands[static_cast<std::size_t>(k)];
    // Lowering the limit can move the knob, and the events of that move must not be taken for a
    // user's edit.
    const ProgramWrite writing(*this);
    // The sign of the gain does not matter: -20 gives a limit of 24, 5 gives 6, and 0 gives the
    // least value, 1.
    b.FilterSlopeKnob->SetMax(std::max(1.0, 1.2 * std::fabs(b.FilterGainKnob->Value())));
}

// Shows just the controls that the band's type uses: 1 has gain, frequency and bandwidth; 2 and 3
// gain, slope knob and frequency; 4 and 5 frequency alone; 6 and 7 the slope switch and frequency.
void DQ57xxFilterPage::LayOutBand(int k) {
    const Band& b = Bands[static_cast<std::size_t>(k)];
    bool ok = false;
    const double v = FilterNumber(b.FilterType->Value(), ok);
    // Without a readable type the last layout stays, as it does for a number that no branch below
    // names.
    if (!ok) return;
    const ProgramWrite writing(*this);
    if (v == 1) {
        b.GainFrame->SetVisible(true);
        b.SlopeFrame->SetVisible(false);
        b.FilterSlopeSwitch->SetVisible(false);
        b.CutoffFrame->SetVisible(true);
        b.BandwidthFrame->SetVisible(true);
    } else if (v == 2 || v == 3) {
        b.GainFrame->SetVisible(true);
        b.SlopeFrame->SetVisible(true);
        b.FilterSlopeSwitch->SetVisible(false);
        b.FilterSlopeKnob->SetVisible(true);
        // The gain may have moved while the knob was hidden, so the limit is worked out afresh.
        // This can clamp the slope, which CommitShownSlope deals with after a user's change of
        // type.
        SetSlopeLimit(k);
        b.CutoffFrame->SetVisible(true);
        b.BandwidthFrame->SetVisible(false);
    } else if (v == 4 || v == 5) {
        b.GainFrame->SetVisible(false);
        b.SlopeFrame->SetVisible(false);
        b.FilterSlopeSwitch->SetVisible(false);
        b.CutoffFrame->SetVisible(true);
        b.BandwidthFrame->SetVisible(false);
    } else if (v == 6 || v == 7) {
        b.GainFrame->SetVisible(false);
        b.SlopeFrame->SetVisible(true);
        b.FilterSlopeKnob->SetVisible(false);
        b.FilterSlopeSwitch->SetVisible(true);
        b.CutoffFrame->SetVisible(true);
        b.BandwidthFrame->SetVisible(false);
    }
}

// Lays the bands side by side from the left. With only the second band's graph open, the third
// starts at kNarrowBand + kWideBand. The switches change only with ShowGraph, so a change of
// channel passes false.
void DQ57xxFilterPage::PlaceBandFrames(bool showSwitches) {
    double x = 0;
    for (Band& b : Bands) {
        b.filterinputframes->SetLeft(x);
        const bool wide = b.ShowGraph->Value();
        b.filterinputframes->SetWidth(wide ? kWideBand : kNarrowBand);
        // The running edge is narrowed to 16 bits, so the whole row has to stay within 32767.
        x = static_cast<std::int16_t>(b.filterinputframes->Left() + (wide ? kWideBand : kNarrowBand));
        if (showSwitches) {
            b.GraphType->SetVisible(wide);
            b.GraphCombine->SetVisible(wide);
        }
    }
}

void DQ57xxFilterPage::ChooseChannel(int i) {
    // Putting out the other lamps may raise events that lead back here; such a nested call is
    // dropped.
    if (mChoosing) return;
    mChoosing = true;
    {
        const ProgramWrite writing(*this);
        for (std::size_t j = 0; j < FilterInputChoose.size(); ++j)
            if (static_cast<int>(j) != i) FilterInputChoose[j]->SetActive(false);
    }
    // Has to be set before BindChannel, which builds its keys from it.
    mCurrentChannel = static_cast<std::int16_t>(i + 1);
    BindChannel();
    PlaceBandFrames(false);
    for (std::int16_t k = 0; k < DQ57xxFilterResponse::BandCount; ++k)
        if (Bands[static_cast<std::size_t>(k)].ShowGraph->Value()) RefreshFilterGraph(k);
    const std::string& title = FilterInputChoose[static_cast<std::size_t>(i)]->Caption();
    // The title is followed by the user's label for the channel in quotes, read from the attribute
    // at this moment.
    Heading->SetCaption(mKind.Prefix + " " + title + " (\"" +
                        vb::CStr(GetValue(Key(mChannels[static_cast<std::size_t>(i)]->Title(), "Label"))) +
                        "\") Filters:");
    mChoosing = false;
}

// Takes the first channel of the group as the source and writes its overall enable and six
// attributes per band to the others. Bypass and label remain each channel's own.
void DQ57xxFilterPage::Copy(bool microphones) {
    const auto& group = microphones ? mMics : mLines;
    if (group.empty()) return;
    const std::string& source = group.front()->Title();
    static const char* const suffixes[] = {"Type", "Gain", "Slope", "Freq", "Bandwidth", "Enable"};
    for (const auto& target : group) {
        if (target->Title() == source) continue;
        // Telephones and OLs sit in mLines too but take no part in the copy, in keeping with the
        // button's caption; the second test applies only if the kind has an OL mask.
        if (!microphones && (target->IsType(0x20000) || (mKind.OLMask != 0 && target->IsType(0x40000))))
            continue;
        const std::string& t = target->Title();
        SetValue(Key(t, "FiltersEnable"), GetValue(Key(source, "FiltersEnable")));
        for (int n = 1; n <= DQ57xxFilterResponse::BandCount; ++n)
            for (const char* suffix : suffixes) {
                const std::string band = "Filter" + std::to_string(n) + suffix;
                SetValue(Key(t, band), GetValue(Key(source, band)));
            }
    }
}

void DQ57xxFilterPage::ApplyUserMode(std::int32_t mode) {
    // Set before the move, because the Resize handler reads it: with the old mode still in place
    // it would widen the page again when it should shrink to nothing.
    mUserMode = mode;
    if (mode != 0)
        Move(0, 0, mDesignedWidth, mDesignedHeight);
    else
        Move(0, 0, 0, 0);
    RequestContainerResize();
}

// --- The response graphs ---

filterresponse::BandSettings DQ57xxFilterPage::SettingsOf(int k) const {
    // Reads the controls and not the attributes, so the curve follows a knob while it is still
    // being turned. Both slopes are filled in whatever the type; the crossover slope is 0 if the
    // switch holds no number.
    const Band& b = Bands[static_cast<std::size_t>(k)];
    filterresponse::BandSettings s;
    s.Type = b.FilterType->Caption();
    s.Freq = b.FilterCutKnob->Value();
    s.Gain = b.FilterGainKnob->Value();
    s.Bandwidth = b.FilterBandKnob->Value();
    s.Slope = b.FilterSlopeKnob->Value();
    bool ok = false;
    s.CrossoverSlope = FilterNumber(b.FilterSlopeSwitch->Value(), ok);
    return s;
}

// Takes the band number from 1, unlike the other methods, which count from 0. It asks the
// attribute and not the button, and a missing or unreadable value counts as off.
bool DQ57xxFilterPage::EnableOf(int n) {
    if (mChannels.empty()) return false;
    const vb::Variant value = GetValue(BandKey(n - 1, "Enable"));
    if (value.IsEmpty() || value.IsNull()) return false;
    try {
        return vb::CBool(value);
    } catch (const vb::VBError&) {
        return false;
    }
}

// Recomputes one band, then redraws the combined and phase plots of each band whose graph is open,
// because those may include the band that changed.
void DQ57xxFilterPage::RefreshFilterGraph(std::int16_t band) {
    if (band < 0 || band >= DQ57xxFilterResponse::BandCount) return;
    mResponse.ComputeBandResponse(band, SettingsOf(band));
    // The curve now matches the controls, so a posted redraw may pass this band over.
    mBandDirty[static_cast<std::size_t>(band)] = false;
    PlotBandMagnitude(band);
    for (int k = 0; k < DQ57xxFilterResponse::BandCount; ++k)
        if (Bands[static_cast<std::size_t>(k)].ShowGraph->Value()) {
            PlotCombinedMagnitude(k);
            PlotPhaseOrDelay(k);
        }
}

void DQ57xxFilterPage::PlotBandMagnitude(int b) {
    ResponseChart* chart = Bands[static_cast<std::size_t>(b)].GraphCurrent;
    chart->SetIsBatched(true);
    for (int i = 1; i <= DQ57xxFilterResponse::PointCount; ++i) {
        // Chart points count from 1 and the grid from 0, so point i takes grid entry i - 1.
        chart->SetX(1, i, mResponse.GridFrequency(i - 1));
        chart->SetY(1, i, mResponse.BandMagnitude(b, i - 1));
    }
    chart->SetIsBatched(false);
}

void DQ57xxFilterPage::PlotCombinedMagnitude(int k) {
    std::array<bool, DQ57xxFilterResponse::BandCount> e{};
    // The enables are read once per plot, not once for every point and band.
    for (int n = 1; n <= DQ57xxFilterResponse::BandCount; ++n)
        e[static_cast<std::size_t>(n - 1)] = EnableOf(n);
    ResponseChart* chart = Bands[static_cast<std::size_t>(k)].GraphCombined;
    chart->SetIsBatched(true);
    for (int i = 1; i <= DQ57xxFilterResponse::PointCount; ++i) {
        double sum = 0;
        // Filters in series add up in dB: +6 and -2 give +4 at that frequency. With no band
        // enabled the plot is a flat line at 0.
        for (int j = 0; j < DQ57xxFilterResponse::BandCount; ++j)
            if (e[static_cast<std::size_t>(j)]) sum += mResponse.BandMagnitude(j, i - 1);
        chart->SetX(1, i, mResponse.GridFrequency(i - 1));
        chart->SetY(1, i, sum);
    }
    chart->SetIsBatched(false);
}

void DQ57xxFilterPage::PlotPhaseOrDelay(int k) {
    std::array<bool, DQ57xxFilterResponse::BandCount> e{};
    for (int n = 1; n <= DQ57xxFilterResponse::BandCount; ++n)
        e[static_cast<std::size_t>(n - 1)] = EnableOf(n);
    Band& b = Bands[static_cast<std::size_t>(k)];
    ResponseChart* chart = b.GraphPhase;
    const bool phase = b.GraphType->Caption() == "Phase";
    const bool combine = b.GraphCombine->Caption() == "Combine";
    // Brings an angle into -pi to pi by whole turns: 4.0 becomes 4.0 - 6.283 = -2.283.
    auto wrap = [](double p) {
        while (p > filterresponse::kPi)
            p -= filterresponse::kTwoPi;
        while (p < -filterresponse::kPi)
            p += filterresponse::kTwoPi;
        return p;
    };
    chart->SetIsBatched(true);
    for (int i = 1; i <= DQ57xxFilterResponse::PointCount; ++i) {
        double ps = 0, ds = 0;
        for (int j = 0; j < DQ57xxFilterResponse::BandCount; ++j)
            if (e[static_cast<std::size_t>(j)]) {
                ps += mResponse.BandPhase(j, i - 1);
                ds += mResponse.BandGroupDelay(j, i - 1);
            }
        chart->SetX(1, i, mResponse.GridFrequency(i - 1));
        double y = 0;
        if (phase) {
            chart->SetAxisMax("Y", filterresponse::kPi);
            chart->SetAxisMin("Y", -filterresponse::kPi);
            b.GraphPhaseLabel->SetCaption("Phase Response");
            if (combine) {
                y = wrap(ps);
            } else {
                // A reference, so the wrapped phase is written back into the response. Later sums
                // change by whole turns at most, which wrap removes again.
                double& own = mResponse.BandPhase(k, i - 1);
                own = wrap(own);
                y = own;
            }
        } else {
            chart->SetAxisMax("Y", 100);
            chart->SetAxisMin("Y", 0);
            b.GraphPhaseLabel->SetCaption("Group Delay Response");
            // Single shows the band's own delay even when it is disabled; the combined sum holds
            // enabled bands only.
            y = combine ? ds : mResponse.BandGroupDelay(k, i - 1);
        }
        chart->SetY(1, i, y);
    }
    chart->SetIsBatched(false);
}

// Collects changes: each marks its band, but only the first posts a redraw. Loading a preset that
// moves five controls of a band thus draws it once.
void DQ57xxFilterPage::BandChanged(int k) {
    if (!mBandsReady) return;
    mBandDirty[static_cast<std::size_t>(k)] = true;
    if (mRedrawPosted) return;
    mRedrawPosted = true;
    PostToThreadOf(*this, [this] { RedrawChangedBands(); });
}

// Picks out changes to the bands of the current channel, ignoring case. After the stem, the
// character tells the band: "Filter3Gain" gives '3' and so index 2, while "FiltersEnable" has an
// 's' there and is passed over.
void DQ57xxFilterPage::AttributeChanged(const std::string& name) {
    if (mChannels.empty()) return;
    const std::string stem =
        vb::LCase(Key(mChannels[static_cast<std::size_t>(mCurrentChannel - 1)]->Title(), "Filter"));
    // The name has to be longer than the stem, or there would be no character to read after it.
    if (name.size() <= stem.size() || vb::LCase(name.substr(0, stem.size())) != stem) return;
    const char band = name[stem.size()];
    if (band >= '1' && band <= '5') BandChanged(band - '1');
}

void DQ57xxFilterPage::RedrawChangedBands() {
    // Cleared first, so that a change arriving during the redraw can post the next one.
    mRedrawPosted = false;
    if (!Loaded()) return;
    for (std::int16_t k = 0; k < DQ57xxFilterResponse::BandCount; ++k) {
        if (!mBandDirty[static_cast<std::size_t>(k)]) continue;
        LayOutBand(k);
        RefreshFilterGraph(k);
    }
}

// --- Handlers ---

void DQ57xxFilterPage::FilterInputChoose_Click(int j) {
    // The shown channel keeps its lamp: a click on the lit chooser lights it again.
    iSwitchLedX* chooser = FilterInputChoose[static_cast<std::size_t>(j)];
    if (!chooser->Active()) {
        const ProgramWrite writing(*this);
        chooser->SetActive(true);
    }
    // Runs even for the channel already shown, which then is bound and drawn anew.
    ChooseChannel(j);
}

void DQ57xxFilterPage::FilterType_Change(int k) {
    if (!UserOperation()) return;
    // Comes first because it sets the slope limit: the graph and the slope committed at the end
    // both have to use the clamped knob.
    LayOutBand(k);
    RefreshFilterGraph(static_cast<std::int16_t>(k));
    ValidateControls();
    CommitShownSlope(k);
}

// A band that became a shelf shows its slope within the gain's limit; when that is not the slope the band
// holds (an L-R band's 24, say), the shown one is committed, so that knob, graph and device agree.
void DQ57xxFilterPage::CommitShownSlope(int k) {
    const Band& b = Bands[static_cast<std::size_t>(k)];
    bool ok = false;
    const double type = FilterNumber(b.FilterType->Value(), ok);
    if (!ok || (type != 2 && type != 3)) return;
    bool held = false;
    const double slope = FilterNumber(GetValue(b.FilterSlopeKnob->Tag()), held);
    // Nothing is written if the attribute already holds the shown slope. With a gain of 10 the
    // limit is 12: a held 24 appears as 12, differs, and 12 is written. A slope that cannot be
    // read is replaced as well.
    if (held && slope == b.FilterSlopeKnob->Value()) return;
    SetValue(b.FilterSlopeKnob->Tag(), vb::Variant(b.FilterSlopeKnob->Value()));
}

void DQ57xxFilterPage::BandKnob_Scroll(int k, KIRVKnob* Band::*knob) {
    if (!UserOperation()) return;
    KIRVKnob* control = Bands[static_cast<std::size_t>(k)].*knob;
    // Scroll sends the passing value while the knob moves; BandKnob_Change finalizes the same key
    // when the change is complete.
    ChangeValue(control->Tag(), vb::Variant(control->Value()));
    ValidateControls();
    RefreshFilterGraph(static_cast<std::int16_t>(k));
}

void DQ57xxFilterPage::BandKnob_Change(int k, KIRVKnob* Band::*knob) {
    if (!UserOperation()) return;
    Band& b = Bands[static_cast<std::size_t>(k)];
    KIRVKnob* control = b.*knob;
    FinalizeValue(control->Tag());
    ValidateControls();
    RefreshFilterGraph(static_cast<std::int16_t>(k));
    // The gain alone sets the slope limit, so the other knobs are finished here.
    if (knob != &Band::FilterGainKnob) return;
    // A lower gain may bring the slope limit below the slope shown: on a shelf band the knob, the graph and
    // the device then agree on the clamped slope, committed once.
    const double before = b.FilterSlopeKnob->Value();
    // Going from a gain of 10 to 5 brings the limit from 12 to 6: a slope of 8 becomes 6 and is
    // committed, while a slope of 4 stays and nothing more is written.
    SetSlopeLimit(k);
    if (b.FilterSlopeKnob->Value() != before) {
        CommitShownSlope(k);
        RefreshFilterGraph(static_cast<std::int16_t>(k));
    }
}

void DQ57xxFilterPage::FilterSlopeSwitch_Change(int k) {
    if (!UserOperation()) return;
    ValidateControls();
    RefreshFilterGraph(static_cast<std::int16_t>(k));
}

void DQ57xxFilterPage::FilterEnable_Click(int k) {
    if (!UserOperation()) return;
    // Goes before the redraw, because the combined plots learn the enable through EnableOf, from
    // the attribute and not from the button.
    ValidateControls();
    RefreshFilterGraph(static_cast<std::int16_t>(k));
}

void DQ57xxFilterPage::ShowGraph_Click(int k) {
    // Switching the other buttons off below may raise their clicks; the flag keeps those from
    // laying out the page in turn.
    if (mGraphLayoutBusy) return;
    mGraphLayoutBusy = true;
    // At most one graph is open at a time. A click that switches band k itself off leaves all of
    // them narrow.
    for (int j = 0; j < DQ57xxFilterResponse::BandCount; ++j)
        if (j != k) Bands[static_cast<std::size_t>(j)].ShowGraph->SetValue(false);
    // Follows the loop because the widths are taken from the ShowGraph values, and goes before the
    // refresh, which plots the combined curves just for open bands.
    PlaceBandFrames(true);
    RefreshFilterGraph(static_cast<std::int16_t>(k));
    mGraphLayoutBusy = false;
}

void DQ57xxFilterPage::GraphType_Change(int k) {
    if (!UserOperation()) return;
    Band& b = Bands[static_cast<std::size_t>(k)];
    // The axis title is set only here and at loading; the redraw that follows sets the range and
    // the label above the chart.
    b.GraphPhase->SetAxisTitle("Y", b.GraphType->Caption() == "Phase" ? "Radians" : "Samples");
    RefreshFilterGraph(static_cast<std::int16_t>(k));
}

void DQ57xxFilterPage::GraphCombine_Change(int k) {
    if (!UserOperation()) return;
    RefreshFilterGraph(static_cast<std::int16_t>(k));
}
