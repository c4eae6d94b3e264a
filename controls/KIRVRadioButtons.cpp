/*
 * Shows a row or column of switch lamps, one for each entry of a comma list of captions, of which
 * one is selected. A second list holds values matched to the captions by index, and mPosition is
 * the index into both. ArrangeButtons creates, removes and places the lamps, but only while the
 * control is shown; until then the setters just store their data. Selection from code goes through
 * ApplyPosition, selection by the user through cmdButton_OnChange, which also raises Change.
 * mLastPosition remembers the selection last applied, so repeats can be told from changes.
 */
#include "controls/KIRVRadioButtons.h"

#include <tuple>

#include "controls/ControlSupport.h"
#include "platform/instruments/iSwitchLedX.h"
#include "platform/runtime/Strings.h"
#include "platform/system/QtText.h"
#include "platform/ui/PropertyBag.h"

using platform::OleColor;

namespace {


// What a layout can change, to tell whether it changed anything.
using LampState = std::tuple<double, double, double, double, std::string, bool>;

// A snapshot that compares by value; ArrangeButtons takes one of each lamp before and after a
// layout.
LampState StateOf(const platform::iSwitchLedX* lamp) {
    return {lamp->Left(), lamp->Top(), lamp->Width(), lamp->Height(), lamp->Caption(), lamp->Visible()};
}

} // namespace

KIRVRadioButtons::KIRVRadioButtons(QWidget* parent) : platform::UserControl(parent) {
    Move(0, 0, 990, 375);
    // Lamp 0 as designed; the layout loads the others from it.
    auto* lamp = new platform::iSwitchLedX(this);
    lamp->Move(0, 0, 990, 375);
    lamp->SetActiveNoEvent(false);
    lamp->SetActiveColor(platform::vbGreen);
    lamp->SetAutoLedSize(true);
    lamp->SetCaption("Caption");
    lamp->SetCaptionColor(platform::vbWindowText);
    lamp->SetShowFocusRect(true);
    lamp->SetCaptionMargin(2);
    lamp->SetIndicatorSize(10, 3);
    lamp->SetIndicatorMargin(5);
    mLamps.Add(0, lamp);
    lamp->OnChange.Connect([this] { cmdButton_OnChange(0); });
    AdoptConstituent(*lamp);
}

KIRVRadioButtons::~KIRVRadioButtons() = default;

// The named properties come from the array's load; margins and indicator size are not in that list
// and are set again to lamp 0's figures. The handler keeps its index for life, which holds because
// lamps are added and removed only at the end of the array.
void KIRVRadioButtons::LoadLamp(int index) {
    auto& lamp = mLamps.Load(index, {"Active", "ActiveColor", "AutoLedSize", "Caption", "CaptionColor",
                                     "ShowFocusRect", "Enabled"});
    lamp.SetCaptionMargin(2);
    lamp.SetIndicatorSize(10, 3);
    lamp.SetIndicatorMargin(5);
    lamp.OnChange.Connect([this, index] { cmdButton_OnChange(index); });
    AdoptConstituent(lamp);
}

void KIRVRadioButtons::UnloadLamp(int index) {
    // The element leaves the array now and its widget goes later: a lamp may be unloaded from within an
    // event of its own.
    mLamps(index).OnChange.DisconnectAll();
    mLamps.Unload(index);
}

void KIRVRadioButtons::SetCaptions(const std::string& captions) {
    mCaptionsText = captions;
    mCaptions = controls::SplitCommaList(captions, true);
    ArrangeButtons();
    PropertyChanged("Captions");
}

// Changes neither lamps nor selection, as the number of lamps follows the captions.
void KIRVRadioButtons::SetValues(const std::string& values) {
    mValuesText = values;
    mValues = controls::SplitCommaList(values, true);
    PropertyChanged("Values");
}

vb::Variant KIRVRadioButtons::Caption() const {
    if (mPosition < 0 || mPosition >= Count()) return vb::Variant(std::string());
    return vb::Variant(mCaptions[static_cast<std::size_t>(mPosition)]);
}

void KIRVRadioButtons::SetCaption(const vb::Variant& caption) {
    const std::string wanted = vb::Trim(vb::CStr(caption));
    // Every entry is visited: with repeated captions the last equal one stays selected.
    for (std::size_t i = 0; i < mCaptions.size(); ++i)
        if (mCaptions[i] == wanted) ApplyPosition(static_cast<int>(i));
    PropertyChanged("Caption");
}

vb::Variant KIRVRadioButtons::Value() const {
    if (mPosition < 0 || mPosition >= static_cast<int>(mValues.size())) return vb::Variant(std::string());
    return vb::Variant(mValues[static_cast<std::size_t>(mPosition)]);
}

// The first equal entry wins, unlike in SetCaption: with values "1,2,2", setting 2 selects
// position 1. Without a match the selection stays.
void KIRVRadioButtons::SetValue(const vb::Variant& value) {
    // A number is compared in its general text form (2 as "2", 1.5 as "1.5"), anything else as its text.
    const std::string key = vb::CStr(value);
    for (std::size_t i = 0; i < mValues.size(); ++i) {
        if (mValues[i] == key) {
            ApplyPosition(static_cast<int>(i));
            return;
        }
    }
}

void KIRVRadioButtons::SetCount(int) { RaiseReadOnly("Count"); }

// Disabled lamps get colour 0 while mColor keeps the real one, so that enabling can restore it
// through SetColor.
void KIRVRadioButtons::SetEnabled(bool enabled) {
    mEnabled = enabled;
    for (int i = 0; i < LampCount(); ++i) {
        mLamps(i).SetEnabled(enabled);
        if (!enabled) {
            mLamps(i).SetActiveColor(0);
        } else {
            SetColor(mColor);
        }
    }
    PropertyChanged("Enabled");
}

void KIRVRadioButtons::SetColor(OleColor color) {
    mColor = color;
    for (int i = 0; i < LampCount(); ++i) mLamps(i).SetActiveColor(color);
    PropertyChanged("Color");
}

void KIRVRadioButtons::SetSpacing(int spacing) {
    mSpacing = spacing;
    ArrangeButtons();
    PropertyChanged("Spacing");
}

void KIRVRadioButtons::SetOrientation(int orientation) {
    mOrientation = orientation;
    ArrangeButtons();
    PropertyChanged("Orientation");
}

void KIRVRadioButtons::SetPosition(int position) { ApplyPosition(position); }

void KIRVRadioButtons::ApplyPosition(int position, bool notify) {
    // An index outside the captions, or the one last applied, is ignored without notice.
    if (position < 0 || position >= Count() || position == mLastPosition) return;
    mPosition = position;
    mLastPosition = position;
    for (int i = 0; i < Count() && i < LampCount(); ++i) {
        mLamps(i).SetActiveNoEvent(false);
        mLamps(i).SetActive(false);
    }
    // Before the first layout there may be fewer lamps than captions. With three captions and only
    // lamp 0 loaded, position 2 is stored but lights nothing; ArrangeButtons lights it once the
    // lamps exist.
    if (mPosition < LampCount()) {
        mLamps(mPosition).SetActiveNoEvent(true);
        mLamps(mPosition).SetActive(true);
    }
    if (!notify) return;
    PropertyChanged("Value");
    PropertyChanged("Caption");
    PropertyChanged("Position");
}

// Clears the whole group and relights the lamp that changed, so clicking the selected lamp cannot
// switch it off. These setters must not raise OnChange, or the handler would call itself. A click
// on the selected lamp sends no property notices but still raises Change.
void KIRVRadioButtons::cmdButton_OnChange(int index) {
    for (int i = 0; i < Count() && i < LampCount(); ++i) mLamps(i).SetActiveNoEvent(false);
    mLamps(index).SetActiveNoEvent(true);
    mPosition = index;
    if (mLastPosition != index) {
        PropertyChanged("Value");
        PropertyChanged("Caption");
        PropertyChanged("Position");
    }
    mLastPosition = index;
    Change.Raise();
}

void KIRVRadioButtons::ArrangeButtons() {
    if (!mShown) return;
    std::vector<LampState> before;
    for (int i = 0; i < LampCount(); ++i) before.push_back(StateOf(&mLamps(i)));
    const int positionBefore = mPosition;

    // Lamp 0 is part of the design and stays; the others follow the captions.
    const int wanted = std::max(1, Count());
    while (LampCount() > wanted) UnloadLamp(LampCount() - 1);
    while (LampCount() < wanted) LoadLamp(LampCount());

    const int n = LampCount();
    const double w = ScaleWidth();
    const double h = ScaleHeight();
    // The gaps are taken off before dividing. Three lamps in a width of 990 with spacing 30 get
    // (990 - 60) / 3 = 310 each and stand at 0, 340 and 680, the last ending at 990. Halves round
    // to the even number: 480.5 becomes 480.
    const double lampWidth = controls::RoundHalfEven(mOrientation != 0 ? w : (w - (n - 1) * mSpacing) / n);
    const double lampHeight = controls::RoundHalfEven(mOrientation != 1 ? h : (h - (n - 1) * mSpacing) / n);
    for (int i = 0; i < n; ++i) {
        platform::iSwitchLedX* lamp = &mLamps(i);
        // A group smaller than its spacing leaves no room: the lamps get no size rather than a negative one.
        const double lw = std::max(0.0, lampWidth);
        const double lh = std::max(0.0, lampHeight);
        if (mOrientation != 0) {
            lamp->Move(0, (lh + mSpacing) * i, lw, lh);
        } else {
            lamp->Move((lw + mSpacing) * i, 0, lw, lh);
        }
        lamp->SetActiveNoEvent(false);
        lamp->SetCaption(i < Count() ? mCaptions[static_cast<std::size_t>(i)] : std::string());
        // With no captions there is nothing to choose: lamp 0 stays, but out of sight.
        lamp->SetVisible(i < Count());
    }
    // A shortened caption list pulls the selection back to the last lamp: position 4 with three
    // lamps left becomes 2.
    if (mPosition >= n) mPosition = n - 1;

    // The lamp counts are compared first, so the loop indexes before only when both have the same
    // length. A layout that altered nothing relights the lamp without property notices.
    bool changed = LampCount() != static_cast<int>(before.size()) || mPosition != positionBefore;
    for (int i = 0; !changed && i < n; ++i) changed = StateOf(&mLamps(i)) != before[static_cast<std::size_t>(i)];
    // The loop above has switched off every lamp. Without this reset ApplyPosition would see the
    // same position as last time and return, leaving none lit.
    mLastPosition = -1;
    ApplyPosition(mPosition, changed);
}

void KIRVRadioButtons::UserControl_Resize() { ArrangeButtons(); }

void KIRVRadioButtons::UserControl_Show() {
    mShown = true;
    ArrangeButtons();
}

// Changes made while hidden wait for the layout at the next show.
void KIRVRadioButtons::UserControl_Hide() { mShown = false; }


void KIRVRadioButtons::InitProperties() {
    SetCaptions("1,2,3");
    SetValues("1,2,3");
    SetEnabled(true);
    SetPosition(0);
    SetColor(controls::kDefaultLampColor);
    SetSpacing(30);
    mOrientation = 0;
}

// Captions are read before Position because ApplyPosition refuses an index not below Count(); a
// stored position outside the list is dropped in the same way.
void KIRVRadioButtons::ReadProperties(const platform::PropertyBag& bag) {
    SetCaptions(vb::CStr(bag.ReadProperty("Captions", "1,2,3")));
    SetValues(vb::CStr(bag.ReadProperty("Values", "1,2,3")));
    SetEnabled(vb::CBool(bag.ReadProperty("Enabled", true)));
    SetColor(static_cast<OleColor>(vb::CLng(bag.ReadProperty("Color", vb::Long(controls::kDefaultLampColor)))));
    SetSpacing(vb::CLng(bag.ReadProperty("Spacing", vb::Long(30))));
    SetPosition(vb::CLng(bag.ReadProperty("Position", vb::Long(0))));
    mOrientation = vb::CLng(bag.ReadProperty("Orientation", vb::Long(0)));
}

void KIRVRadioButtons::WriteProperties(platform::PropertyBag& bag) {
    bag.WriteProperty("Captions", mCaptionsText, "1,2,3");
    bag.WriteProperty("Values", mValuesText, "1,2,3");
    bag.WriteProperty("Enabled", mEnabled, true);
    bag.WriteProperty("Position", vb::Long(mPosition), vb::Long(0));
    bag.WriteProperty("Color", vb::Long(static_cast<std::int32_t>(mColor)), vb::Long(controls::kDefaultLampColor));
    bag.WriteProperty("Spacing", vb::Long(mSpacing), vb::Long(30));
    bag.WriteProperty("Orientation", vb::Long(mOrientation), vb::Long(0));
}
