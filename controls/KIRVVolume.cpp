/*
 * Keeps three things in step: the slider's position, the text in the box and the whole number
 * mValue. Dragging, keys and committed text move the slider, whose position handler then updates
 * mValue and the box and raises Scroll; Change follows when the step is finished. SetValue goes
 * the other way, storing mValue first so that the handler finds nothing new and stays silent. The
 * limits are held by the slider alone. Text still being typed is taken over on Enter, on loss of
 * focus or when Value is read.
 */
#include "controls/KIRVVolume.h"

#include <cmath>

#include "controls/ControlSupport.h"
#include "platform/instruments/iSliderX.h"
#include "platform/runtime/Variant.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Label.h"
#include "platform/ui/PropertyBag.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/UserControlParts.h"

using controls::IgnoringErrors;
using platform::OleColor;

namespace {

constexpr OleColor kEditText = 0x80FF80;
// Shared by the constructor and UserControl_Resize, which subtracts it from the control's width to
// get the slider's width.
constexpr double kSliderLeft = 45;

// A limit as the whole number the value is held at (halves to the even neighbour).
int LimitValue(double limit) { return static_cast<int>(std::nearbyint(limit)); }

// Value and CommitEdit ask this before converting, so text that is no number brings the old value
// back instead of raising an error.
bool IsNumber(const std::string& text) { return vb::IsNumeric(vb::Variant(text)); }

} // namespace

KIRVVolume::KIRVVolume(QWidget* parent)
    : platform::UserControl(parent), mSlider(new platform::iSliderX(this)), mEdit(new platform::TextBox(this)),
      mEditEvents(new platform::PartEvents(*mEdit)) {
    mHighlight.HighlightColor = controls::kDefaultHighlightColor;
    mHighlight.BackColor = Ambient().BackColor;
    SetSurfaceColor(mHighlight.BackColor);
    Move(0, 0, 465, 1905);

    mEdit->Move(0, 1545, 435, 315);
    platform::SetTextBoxColors(*mEdit, platform::vbBlack, kEditText);
    platform::SetTextBoxAlignment(*mEdit, platform::vbRightJustify);
    mEdit->SetText("30");

    mSlider->Move(kSliderLeft, 0, 315, 1425);
    mSlider->SetOrientation(platform::iSliderX::ioVertical);
    mSlider->SetPositionMin(30);
    mSlider->SetPositionMax(60);
    mSlider->SetPosition(30);
    mSlider->SetKeyArrowStepSize(1);
    mSlider->SetKeyPageStepSize(10);
    mSlider->SetPointerActiveColor(platform::vbGreen);
    mSlider->SetPointerInactiveColor(platform::vbBlack);
    mSlider->SetShowFocusRect(true);
    mSlider->SetBackGroundColor(platform::vbButtonFace);
    mSlider->SetTickMajorCount(5);
    mSlider->SetTickMinorCount(1);
    mSlider->SetTickLabelPrecision(1);
    mSlider->SetShowTickLabels(false);
    mSlider->SetShowTicksMajor(false);
    mSlider->SetShowTicksMinor(false);
    // The edit box comes first in the tab order.
    setTabOrder(mEdit, mSlider);

    // Connected after the start position has been set, so the set-up above does not run the
    // handler.
    mSlider->OnPositionChange.Connect([this] { Slider_OnPositionChange(); });
    mSlider->OnPositionChangeFinished.Connect([this] { Change.Raise(); });
    // Selecting the whole text lets the next typed digit replace the old number instead of being
    // added to it.
    mSlider->OnMouseUp.Connect([this](int, int, double, double) { platform::SelectAll(*mEdit); });
    // Enter commits the typed value; the form's default button must not take it first.
    mEdit->SetWantsReturn(true);
    mEdit->KeyDown.Connect([this](int& key, int shift) { Edit_KeyDown(key, shift); });
    mEditEvents->GotFocus.Connect([this] { platform::SelectAll(*mEdit); });
    mEditEvents->Click.Connect([this] { platform::SelectAll(*mEdit); });
    mEditEvents->LostFocus.Connect([this] { CommitEdit(); });
    AdoptConstituent(*mEdit);
    AdoptConstituent(*mSlider);
}

KIRVVolume::~KIRVVolume() = default;

// --- Limits ---

double KIRVVolume::Min() const { return mSlider->PositionMin(); }
double KIRVVolume::Max() const { return mSlider->PositionMax(); }

void KIRVVolume::ShowInBox(int value) { mEdit->SetText(std::to_string(value)); }

void KIRVVolume::SetMin(double min) {
    mSlider->SetPositionMin(min);
    // The box is filled from the slider's position, read after the new limit is in force. mValue
    // is not assigned here; it changes only when the slider reports a new position.
    mEdit->SetText(vb::NumberText(mSlider->Position()));
    platform::SelectAll(*mEdit);
    PropertyChanged("Min");
}

void KIRVVolume::SetMax(double max) {
    mSlider->SetPositionMax(max);
    mEdit->SetText(vb::NumberText(mSlider->Position()));
    platform::SelectAll(*mEdit);
    PropertyChanged("Max");
}

// --- Value ---

void KIRVVolume::Slider_OnPositionChange() {
    // Rounds halves up, so 40.5 gives 41, whereas LimitValue rounds halves to the even neighbour
    // and gives 40. A move from 40 to 40.3 still rounds to 40 and ends at the next line without an
    // event.
    const int rounded = static_cast<int>(std::floor(mSlider->Position() + 0.5));
    if (rounded == mValue) return;
    mValue = rounded;
    // The box must show the new number before anyone is told. A Scroll handler that reads Value
    // would otherwise find the old text differing from mValue, commit it and move the slider back.
    ShowInBox(mValue);
    PropertyChanged("Value");
    Scroll.Raise();
}

// Reading can change state and raise events: with mValue at 40 and 45 typed in the box, CommitEdit
// moves the slider, the position handler sets mValue to 45, and 45 is returned.
int KIRVVolume::Value() {
    const std::string text = mEdit->Text();
    if (!IsNumber(text)) {
        ShowInBox(mValue);
    } else if (vb::CDbl(vb::Variant(text)) != mValue) {
        CommitEdit();
    }
    return mValue;
}

void KIRVVolume::SetValue(int value) {
    // Checked before anything is assigned, so a refused value leaves the control as it was.
    if (value < INT16_MIN || value > INT16_MAX) throw vb::VBError(vb::errOverflow, "Overflow", "Value");
    mValue = value;
    // With limits of 30 and 60, writing 75 stores 60 and writing 0 stores 30. Min is tested last,
    // so it wins if the limits cross.
    if (Max() < mValue) mValue = LimitValue(Max());
    if (Min() > mValue) mValue = LimitValue(Min());
    // mValue already holds the new number, so the position handler returns early and no Scroll is
    // raised. A slider resting at 40.3 is not moved when 40 is written.
    if (std::floor(mSlider->Position() + 0.5) != mValue) mSlider->SetPosition(mValue);
    ShowInBox(mValue);
    platform::SelectAll(*mEdit);
    PropertyChanged("Value");
}

// Does not assign mValue itself; that follows from the slider's position handler once SetPosition
// moves the slider.
void KIRVVolume::CommitEdit() {
    const std::string text = mEdit->Text();
    if (!IsNumber(text)) {
        ShowInBox(mValue);
        return;
    }
    // Held within the limits before it becomes a whole number, so a long row of digits cannot overflow.
    const double typed = std::floor(vb::CDbl(vb::Variant(text)));
    int n = 0;
    if (Max() < typed) {
        n = LimitValue(Max());
        // Needed even when the slider does not move: with the slider already at a Max of 60, a
        // typed 75 causes no position change, and the box would go on showing 75.
        ShowInBox(n);
    } else if (Min() > typed) {
        n = LimitValue(Min());
        ShowInBox(n);
    } else {
        n = static_cast<int>(typed);
    }
    // Change is raised only for a real move, so leaving the box without a new number stays silent.
    if (std::floor(mSlider->Position() + 0.5) != n) {
        mSlider->SetPosition(n);
        Change.Raise();
    }
}

// Steps start from mValue and not from the typed text: with mValue at 40, an uncommitted 50 in the
// box and a step of 1, Up leads to 41. Setting keyCode to 0 marks the key as used, so the box does
// not act on it as well.
void KIRVVolume::Edit_KeyDown(int& keyCode, int shift) {
    const bool shifted = (shift & platform::vbShiftMask) != 0;
    const bool ctrl = (shift & platform::vbCtrlMask) != 0;
    const double step = mSlider->KeyArrowStepSize();
    const double page = mSlider->KeyPageStepSize();
    switch (keyCode) {
    case platform::vbKeyReturn:
        CommitEdit();
        platform::SelectAll(*mEdit);
        keyCode = 0;
        // Returns instead of breaking out, because CommitEdit has already raised Change if the
        // value moved.
        return;
    case platform::vbKeyUp: mSlider->SetPosition(mValue + (shifted ? 2 : 1) * step); break;
    case platform::vbKeyDown: mSlider->SetPosition(mValue - (shifted ? 2 : 1) * step); break;
    case platform::vbKeyPageUp: mSlider->SetPosition(mValue + page); break;
    case platform::vbKeyPageDown: mSlider->SetPosition(mValue - page); break;
    case platform::vbKeyHome:
        // Without Ctrl, Home and End keep their key code and go on moving the caret in the box.
        if (!ctrl) return;
        mSlider->SetPosition(Max());
        break;
    case platform::vbKeyEnd:
        if (!ctrl) return;
        mSlider->SetPosition(Min());
        break;
    default: return;
    }
    keyCode = 0;
    Change.Raise();
}

// --- Other properties ---

void KIRVVolume::SetEnabled(bool enabled) {
    mEnabled = enabled;
    // The two parts are switched along with the control itself, so neither the slider nor the box
    // takes input while it is disabled.
    mSlider->SetEnabled(enabled);
    mEdit->SetEnabled(enabled);
    SetControlEnabled(enabled);
    PropertyChanged("Enabled");
}

int KIRVVolume::TickMinorCount() const { return mSlider->TickMinorCount(); }
void KIRVVolume::SetTickMinorCount(int count) {
    mSlider->SetTickMinorCount(count);
    PropertyChanged("TickMinorCount");
}
int KIRVVolume::TickMajorCount() const { return mSlider->TickMajorCount(); }
void KIRVVolume::SetTickMajorCount(int count) {
    mSlider->SetTickMajorCount(count);
    PropertyChanged("TickMajorCount");
}
bool KIRVVolume::ShowTickLabels() const { return mSlider->ShowTickLabels(); }
void KIRVVolume::SetShowTickLabels(bool on) {
    mSlider->SetShowTickLabels(on);
    PropertyChanged("ShowTickLabels");
}
bool KIRVVolume::ShowTicksMajor() const { return mSlider->ShowTicksMajor(); }
void KIRVVolume::SetShowTicksMajor(bool on) {
    mSlider->SetShowTicksMajor(on);
    PropertyChanged("ShowTicksMajor");
}
bool KIRVVolume::ShowTicksMinor() const { return mSlider->ShowTicksMinor(); }
void KIRVVolume::SetShowTicksMinor(bool on) {
    mSlider->SetShowTicksMinor(on);
    PropertyChanged("ShowTicksMinor");
}

void KIRVVolume::ApplyBackground() {
    // The slider paints a background of its own, so it needs the same colour as the surface or it
    // would stand out as a rectangle.
    SetSurfaceColor(mHighlight.Active());
    mSlider->SetBackGroundColor(mHighlight.Active());
}

void KIRVVolume::SetHighlight(bool highlight) {
    mHighlight.Highlight = highlight;
    ApplyBackground();
    PropertyChanged("Highlight");
}

void KIRVVolume::SetHighlightColor(OleColor color) {
    mHighlight.HighlightColor = color;
    // The colour is stored in either case but applied only while highlighted; otherwise it waits
    // for the next SetHighlight. SetBackColor does the same for the opposite state.
    if (mHighlight.Highlight) ApplyBackground();
    PropertyChanged("HighlightColor");
}

void KIRVVolume::SetBackColor(OleColor color) {
    mHighlight.BackColor = color;
    if (!mHighlight.Highlight) ApplyBackground();
    PropertyChanged("BackColor");
}

// A page that makes the control a little lower than its edit box reaches would cut the box's lower edge: the
// control grows just enough to hold it. A control too low to show any of the box leaves it hidden.
void KIRVVolume::UserControl_Resize() {
    mSlider->Move(mSlider->Left(), mSlider->Top(), std::max(0.0, ScaleWidth() - kSliderLeft), mSlider->Height());
    const double editBottom = mEdit->Top() + mEdit->Height();
    // With the box from 1545 to 1860, a height of 1700 grows to 1860 and one of 1500 is left
    // alone. At exactly 1860 the test fails, so a resize caused by this call goes no further.
    if (Height() > mEdit->Top() && Height() < editBottom) SetHeight(editBottom);
}

// --- Container ---

void KIRVVolume::InitProperties() {
    mEnabled = true;
    mValue = 0;
    mHighlight.HighlightColor = controls::kDefaultHighlightColor;
    mHighlight.BackColor = Ambient().BackColor;
    // Comes last because it paints with the colours assigned above.
    SetHighlight(false);
}

void KIRVVolume::ReadProperties(const platform::PropertyBag& bag) {
    // Each entry is read under its own IgnoringErrors, so a bad one leaves that property as it was
    // and the rest still load.
    IgnoringErrors([&] { mSlider->SetPositionMin(vb::CDbl(bag.ReadProperty("Min", 30.0))); });
    IgnoringErrors([&] { mSlider->SetPositionMax(vb::CDbl(bag.ReadProperty("Max", 60.0))); });
    IgnoringErrors([&] { SetEnabled(vb::CBool(bag.ReadProperty("Enabled", true))); });
    // Must follow both limits, since SetValue holds the number within them: a saved 80 with a
    // saved Max of 100 would be cut to 60 if the constructor's limit were still in force.
    IgnoringErrors([&] { SetValue(vb::CInt(bag.ReadProperty("Value", vb::Integer(0)))); });
    IgnoringErrors([&] { mSlider->SetTickMinorCount(vb::CLng(bag.ReadProperty("TickMinorCount", vb::Long(1)))); });
    IgnoringErrors([&] { mSlider->SetTickMajorCount(vb::CLng(bag.ReadProperty("TickMajorCount", vb::Long(5)))); });
    IgnoringErrors([&] { mSlider->SetShowTickLabels(vb::CBool(bag.ReadProperty("ShowTickLabels", false))); });
    IgnoringErrors([&] { mSlider->SetShowTicksMajor(vb::CBool(bag.ReadProperty("ShowTicksMajor", false))); });
    IgnoringErrors([&] { mSlider->SetShowTicksMinor(vb::CBool(bag.ReadProperty("ShowTicksMinor", false))); });
    IgnoringErrors([&] {
        mHighlight.HighlightColor =
            static_cast<OleColor>(vb::CLng(bag.ReadProperty("HighlightColor", vb::Long(controls::kDefaultHighlightColor))));
    });
    // The background is not saved but taken from the container on each load. SetHighlight follows
    // because it applies whichever of the two colours is in use.
    mHighlight.BackColor = Ambient().BackColor;
    IgnoringErrors([&] { SetHighlight(vb::CBool(bag.ReadProperty("Highlight", false))); });
}

void KIRVVolume::WriteProperties(platform::PropertyBag& bag) {
    IgnoringErrors([&] { bag.WriteProperty("Min", Min(), 30.0); });
    IgnoringErrors([&] { bag.WriteProperty("Max", Max(), 60.0); });
    IgnoringErrors([&] { bag.WriteProperty("Enabled", mEnabled, true); });
    // Writes mValue and not Value(), so saving neither commits half-typed text nor raises events.
    IgnoringErrors([&] { bag.WriteProperty("Value", vb::Integer(mValue), vb::Integer(0)); });
    IgnoringErrors([&] { bag.WriteProperty("TickMinorCount", vb::Long(TickMinorCount()), vb::Long(1)); });
    IgnoringErrors([&] { bag.WriteProperty("TickMajorCount", vb::Long(TickMajorCount()), vb::Long(5)); });
    IgnoringErrors([&] { bag.WriteProperty("ShowTickLabels", ShowTickLabels(), false); });
    IgnoringErrors([&] { bag.WriteProperty("ShowTicksMajor", ShowTicksMajor(), false); });
    IgnoringErrors([&] { bag.WriteProperty("ShowTicksMinor", ShowTicksMinor(), false); });
    IgnoringErrors([&] {
        bag.WriteProperty("HighlightColor", vb::Long(static_cast<std::int32_t>(mHighlight.HighlightColor)),
                          vb::Long(controls::kDefaultHighlightColor));
    });
    IgnoringErrors([&] { bag.WriteProperty("Highlight", mHighlight.Highlight, false); });
}
