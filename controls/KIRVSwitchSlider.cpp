/*
 * Wraps a slider as a selector switch whose positions have captions and values. The slider holds
 * the labels and the current position; the list of values is kept here and matched to positions by
 * index. Selecting by caption or by value ends in SetPosition, except for a value beyond the
 * captions, which mUncaptioned records instead. The slider's position event leads to
 * Slider_OnPositionChange, which compares with mLastPosition to decide whether Change and Scroll
 * are raised.
 */
#include "controls/KIRVSwitchSlider.h"

#include "controls/ControlSupport.h"
#include "platform/instruments/iSwitchSliderX.h"
#include "platform/runtime/Strings.h"
#include "platform/system/QtText.h"
#include "platform/ui/PropertyBag.h"

using controls::IgnoringErrors;
using platform::OleColor;

namespace {


// The text a value is compared in: numbers, and texts that hold a number, in the number's general form
// ("20" for " 20" and 20.0); other values as their text.
std::string ComparisonText(const vb::Variant& v) {
    // A text that is not a number is compared exactly, so "Auto" does not match "auto".
    if (v.IsString()) {
        double number = 0;
        if (vb::TryParseNumber(v.GetString(), number)) return vb::NumberText(number);
        return v.GetString();
    }
    return vb::CStr(v);
}

} // namespace

KIRVSwitchSlider::KIRVSwitchSlider(QWidget* parent)
    : platform::UserControl(parent), mSlider(new platform::iSwitchSliderX(this)) {
    mHighlight.HighlightColor = controls::kDefaultHighlightColor;
    mHighlight.BackColor = platform::vbButtonFace;
    Move(0, 0, 1005, 615);
    // The slider starts 15 twips in and ends at the control's right edge (15 + 990 = 1005). The
    // height 615 is three positions of 205, which fits the default captions "1,2,3".
    mSlider->Move(15, 0, 990, 615);
    mSlider->SetPointerWidth(8);
    mSlider->SetActiveLabelColor(platform::vbBlue);
    mSlider->SetLabelColor(platform::vbButtonText);
    mSlider->SetShowFocusRect(true);
    mSlider->SetBackGroundColor(platform::vbButtonFace);
    // Matches mEnabled, which starts false; InitProperties or ReadProperties sets the real state.
    mSlider->SetEnabled(false);
    mSlider->OnPositionChange.Connect([this] { Slider_OnPositionChange(); });
    AdoptConstituent(*mSlider);
}

KIRVSwitchSlider::~KIRVSwitchSlider() = default;

std::string KIRVSwitchSlider::Captions() const { return mSlider->PositionLabels(); }

void KIRVSwitchSlider::SetCaptions(const std::string& captions) {
    mSlider->SetPositionLabels(captions);
    // The labels must be set first, because the height depends on the count: three captions give 3
    // * 205 = 615 twips. The control then takes the height the slider reports.
    mSlider->SetHeight(kPositionHeight * mSlider->PositionCount());
    SetHeight(mSlider->Height());
    PropertyChanged("Captions");
}

void KIRVSwitchSlider::SetValues(const std::string& values) {
    // The text is kept beside the split list so that Values reads back, and is stored, exactly as
    // it was set.
    mValuesText = values;
    mValues = controls::SplitCommaList(values, true);
    PropertyChanged("Values");
}

std::string KIRVSwitchSlider::Caption() const {
    // The slider still has a position of its own in this state, so its label must not be reported.
    if (mUncaptioned >= 0) return {};
    return mSlider->PositionLabel(mSlider->Position());
}

void KIRVSwitchSlider::SetCaption(const std::string& caption) {
    // Only the wanted text is trimmed. The first equal label wins, and a caption that matches none
    // leaves the switch as it was.
    const std::string wanted = vb::Trim(caption);
    for (int i = 0; i < mSlider->PositionCount(); ++i) {
        if (mSlider->PositionLabel(i) == wanted) {
            SetPosition(i);
            return;
        }
    }
}

vb::Variant KIRVSwitchSlider::Value() const {
    if (mUncaptioned >= 0) return vb::Variant(mValues[static_cast<std::size_t>(mUncaptioned)]);
    // A negative position becomes a very large index in this cast, so the one range check below
    // covers both ends.
    const auto index = static_cast<std::size_t>(mSlider->Position());
    if (index >= mValues.size()) return vb::Variant(std::string());
    return vb::Variant(mValues[index]);
}

// Looks for the first entry equal in comparison form, so 20 finds "20"; a value not in the list
// changes nothing.
void KIRVSwitchSlider::SetValue(const vb::Variant& value) {
    const std::string key = ComparisonText(value);
    for (std::size_t k = 0; k < mValues.size(); ++k) {
        if (ComparisonText(vb::Variant(mValues[k])) == key) {
            // With captions "A,B" and values "10,20,30", setting 30 finds k = 2, which is not
            // below the count of 2: Value then reads "30" and Caption "". The slider's position is
            // not touched, so no Position notification is sent.
            if (static_cast<int>(k) >= Count()) {
                // A value beyond the captions: the switch stands at no position and reads that value.
                mUncaptioned = static_cast<int>(k);
                mSlider->SetShowPointer(false);
                PropertyChanged("Value");
                PropertyChanged("Caption");
                return;
            }
            SetPosition(static_cast<int>(k));
            return;
        }
    }
}

int KIRVSwitchSlider::Count() const { return mSlider->PositionCount(); }

void KIRVSwitchSlider::SetEnabled(bool enabled) {
    mEnabled = enabled;
    // The control and the slider are switched separately, and the colours below are what makes the
    // disabled state visible on labels, pointer and marks.
    SetControlEnabled(enabled);
    mSlider->SetEnabled(enabled);
    if (enabled) {
        mSlider->SetActiveLabelColor(platform::vbBlue);
        mSlider->SetLabelColor(platform::vbWindowText);
        mSlider->SetPointerColor(platform::vbBlack);
        mSlider->SetMarkColor(platform::vbBlack);
    } else {
        mSlider->SetActiveLabelColor(platform::vbGrayText);
        mSlider->SetLabelColor(platform::vbGrayText);
        mSlider->SetPointerColor(platform::vbGrayText);
        mSlider->SetMarkColor(platform::vbGrayText);
    }
    PropertyChanged("Enabled");
}

int KIRVSwitchSlider::Position() const { return mSlider->Position(); }

void KIRVSwitchSlider::SetPosition(int position) {
    mUncaptioned = -1;
    // Taken before the slider moves, so that its event finds a position different from the last
    // one and raises Change for moves made from code too.
    mLastPosition = mSlider->Position();
    mSlider->SetPosition(position);
    PropertyChanged("Value");
    PropertyChanged("Caption");
    PropertyChanged("Position");
}

void KIRVSwitchSlider::Slider_OnPositionChange() {
    // Read before it is cleared. If the slider stood at 1 while a value beyond the captions was
    // shown, an event that reports 1 again is still a change, because Value moves from that entry
    // to entry 1.
    const bool fromNoPosition = mUncaptioned >= 0;
    mUncaptioned = -1;
    if (mSlider->Position() == mLastPosition && !fromNoPosition) return;
    // Updated before the notifications and events, so a handler that moves the switch again is
    // compared with the new position.
    mLastPosition = mSlider->Position();
    PropertyChanged("Value");
    PropertyChanged("Caption");
    PropertyChanged("Position");
    Change.Raise();
    Scroll.Raise();
}

void KIRVSwitchSlider::SetPointerWidth(int width) {
    mPointerWidth = width;
    mSlider->SetPointerWidth(width);
    PropertyChanged("PointerWidth");
}

// The control's surface and the slider's background are coloured separately and must get the same
// colour, or the slider would stand out as a patch.
void KIRVSwitchSlider::ApplyBackground() {
    SetSurfaceColor(mHighlight.Active());
    mSlider->SetBackGroundColor(mHighlight.Active());
}

void KIRVSwitchSlider::SetHighlight(bool highlight) {
    mHighlight.Highlight = highlight;
    ApplyBackground();
}

void KIRVSwitchSlider::SetHighlightColor(OleColor color) {
    mHighlight.HighlightColor = color;
    // The colour is stored in either case, but has to be shown only while the highlight is on;
    // SetBackColor does the reverse.
    if (mHighlight.Highlight) ApplyBackground();
}

void KIRVSwitchSlider::SetBackColor(OleColor color) {
    mHighlight.BackColor = color;
    if (!mHighlight.Highlight) ApplyBackground();
}

void KIRVSwitchSlider::UserControl_Resize() { mSlider->Move(mSlider->Left(), mSlider->Top(), ScaleWidth(), ScaleHeight()); }


void KIRVSwitchSlider::InitProperties() {
    // Captions come before the position, because they define the positions it can choose from.
    SetCaptions("1,2,3");
    SetValues("1,2,3");
    SetEnabled(true);
    SetPointerWidth(7);
    SetPosition(0);
    mHighlight.HighlightColor = controls::kDefaultHighlightColor;
    mHighlight.BackColor = platform::vbButtonFace;
    // Comes last because it applies the background, for which both colours must already be set.
    SetHighlight(false);
}

void KIRVSwitchSlider::ReadProperties(const platform::PropertyBag& bag) {
    // Each property is read in a step of its own, so a bad value in one does not have to cost the
    // others. The order is that of InitProperties, for the same reasons.
    IgnoringErrors([&] { SetCaptions(vb::CStr(bag.ReadProperty("Captions", "1,2,3"))); });
    IgnoringErrors([&] { SetValues(vb::CStr(bag.ReadProperty("Values", "1,2,3"))); });
    IgnoringErrors([&] { SetEnabled(vb::CBool(bag.ReadProperty("Enabled", true))); });
    IgnoringErrors([&] { SetPointerWidth(vb::CLng(bag.ReadProperty("PointerWidth", vb::Long(7)))); });
    IgnoringErrors([&] { SetPosition(vb::CLng(bag.ReadProperty("Position", vb::Long(0)))); });
    IgnoringErrors([&] {
        mHighlight.HighlightColor = static_cast<OleColor>(vb::CLng(bag.ReadProperty("HighlightColor", vb::Long(controls::kDefaultHighlightColor))));
    });
    IgnoringErrors([&] {
        // System colours have the top bit set: vbButtonFace, 0x8000000F, is the Long -2147483633.
        // The casts here and in WriteProperties carry the same 32 bits both ways.
        mHighlight.BackColor = static_cast<OleColor>(
            vb::CLng(bag.ReadProperty("BackColor", vb::Long(static_cast<std::int32_t>(platform::vbButtonFace)))));
    });
    IgnoringErrors([&] { SetHighlight(vb::CBool(bag.ReadProperty("Highlight", false))); });
}

void KIRVSwitchSlider::WriteProperties(platform::PropertyBag& bag) {
    const auto buttonFace = vb::Long(static_cast<std::int32_t>(platform::vbButtonFace));
    // The defaults from here on must stay equal to those in ReadProperties, or a property left out
    // of the bag would load as a different value.
    IgnoringErrors([&] { bag.WriteProperty("Captions", Captions(), "1,2,3"); });
    IgnoringErrors([&] { bag.WriteProperty("Values", mValuesText, "1,2,3"); });
    IgnoringErrors([&] { bag.WriteProperty("Enabled", mEnabled, true); });
    IgnoringErrors([&] { bag.WriteProperty("PointerWidth", vb::Long(mPointerWidth), vb::Long(7)); });
    IgnoringErrors([&] { bag.WriteProperty("Position", vb::Long(Position()), vb::Long(0)); });
    IgnoringErrors([&] { bag.WriteProperty("Caption", Caption(), ""); });
    IgnoringErrors([&] { bag.WriteProperty("Value", Value(), vb::Long(0)); });
    IgnoringErrors([&] {
        bag.WriteProperty("HighlightColor", vb::Long(static_cast<std::int32_t>(mHighlight.HighlightColor)),
                          vb::Long(controls::kDefaultHighlightColor));
    });
    IgnoringErrors([&] {
        bag.WriteProperty("BackColor", vb::Long(static_cast<std::int32_t>(mHighlight.BackColor)), buttonFace);
    });
    IgnoringErrors([&] { bag.WriteProperty("Highlight", mHighlight.Highlight, false); });
}
