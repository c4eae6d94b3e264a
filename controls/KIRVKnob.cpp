/*
 * Combines a rotary knob, an edit box and a caption into one control that edits a single number.
 * The knob part holds the position and the limits, mValue mirrors the position, and the edit box
 * shows the position divided by the divisor. Drags, keys and typed text end in a SetPosition on
 * the knob; its change event then updates mValue and the text and raises Scroll, while Change
 * marks the end of a user's action. A value set by the host goes through SetValue, which writes
 * mValue before moving the knob. Layout runs through ArrangeParts, which may widen the control to
 * fit its value.
 */
#include "controls/KIRVKnob.h"

#include <algorithm>
#include <cmath>

#include "controls/ControlSupport.h"
#include "platform/instruments/InstrumentEvents.h"
#include "platform/instruments/iKnobX.h"
#include "platform/runtime/Variant.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Label.h"
#include "platform/ui/MouseButtons.h"
#include "platform/ui/PropertyBag.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/UserControlParts.h"
#include "platform/ui/WidgetEvents.h"

using controls::IgnoringErrors;
using platform::OleColor;

namespace {

constexpr OleColor kEditText = 0x80FF80;

// The table must ascend, because the two NextFrequency searches take the first match from one end.
// The ten values fill the top decade, and division gives the lower ones: 2500 also yields 250 at
// index 11 and 25 at index 1.
std::array<double, 31> BuildFrequencies() {
    // Three decades from ten third-octave values; 31.5 is kept as 32, as the devices take it.
    constexpr double decade[10] = {2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000};
    std::array<double, 31> table{};
    for (int i = 0; i < 10; ++i) {
        table[i + 20] = decade[i];
        table[i + 10] = decade[i] / 10;
        table[i] = decade[i] / 100;
    }
    // Must follow the loop, which has just written 3150 / 100 = 31.5 here; index 30 lies beyond
    // the three decades and is filled by hand.
    table[2] = 32;
    table[30] = 20000;
    return table;
}

bool IsNumber(const std::string& text) { return vb::IsNumeric(vb::Variant(text)); }

} // namespace

const std::array<double, 31> KIRVKnob::kFrequencies = BuildFrequencies();

KIRVKnob::KIRVKnob(QWidget* parent)
    : platform::UserControl(parent), mKnob(new platform::iKnobX(this)), mEdit(new platform::TextBox(this)),
      mLabel(new platform::Label(this)), mEditEvents(new platform::PartEvents(*mEdit)) {
    setFocusPolicy(Qt::StrongFocus);
    mHighlight.HighlightColor = controls::kDefaultHighlightColor;
    mHighlight.BackColor = Ambient().BackColor;
    SetSurfaceColor(mHighlight.BackColor);

    // The knob is a display: disabled, so the mouse reaches the control's own surface.
    mKnob->Move(0, 0, 435, 465);
    mKnob->SetEnabled(false);
    mKnob->SetRotation(225, 270);
    mKnob->SetIndicatorActiveColor(kIndicatorColor);
    mKnob->SetIndicatorInactiveColor(kIndicatorColor);
    mKnob->SetTickMajorCount(11);
    mKnob->SetTickMajorColor(platform::vbBlack);
    mKnob->SetTickMinorCount(0);
    mKnob->SetBackGroundColor(platform::vbButtonFace);
    mKnob->SetShowFocusRect(true);
    mKnob->SetPositionMin(0);
    mKnob->SetPositionMax(100);
    mKnob->SetPosition(10);

    mEdit->Move(450, 135, mEditWidth, 285);
    platform::SetTextBoxColors(*mEdit, platform::vbBlack, kEditText);
    mEdit->SetText("0");

    mLabel->Move(945, 165, 525, 195);
    mLabel->SetCaption("caption");
    platform::SizeLabelToCaption(*mLabel);

    Move(0, 0, mLabel->Left() + mLabel->Width(), 465);
    // The position was set before any handler was connected, so mValue has to be copied once by
    // hand; from here on the change event keeps it in step.
    mValue = mKnob->Position();

    mKnob->OnPositionChange.Connect([this] { Knob_OnPositionChange(); });
    mKnob->OnPositionChangeFinished.Connect([this] { Change.Raise(); });
    mKnob->OnMouseDown.Connect([this](int button, int, double, double y) {
        // The event's y is relative to the knob, so its top is added to compare with the edit
        // box's band in DragMove. Passing false only arms the drag.
        if (button == platform::vbLeftButton) DragStart(button, y + mKnob->Top(), false);
    });
    mKnob->OnMouseUp.Connect([this](int, int, double, double) { DragEnd(false); });
    mKnob->OnKeyDown.Connect([this](int key, int shift) { HandleKey(key, shift); });
    mKnob->OnLostFocus.Connect([this] { mArmed = mDragging = false; });
    // Enter commits the typed value; the form's default button must not take it first.
    mEdit->SetWantsReturn(true);
    mEdit->KeyDown.Connect([this](int& key, int shift) { Edit_KeyDown(key, shift); });
    mEditEvents->LostFocus.Connect([this] { Edit_LostFocus(); });
    mEditEvents->GotFocus.Connect([this] { platform::SelectAll(*mEdit); });
    mEditEvents->DblClick.Connect([this] { platform::SelectAll(*mEdit); });
    AdoptConstituent(*mEdit);
}

KIRVKnob::~KIRVKnob() = default;

// --- Showing the value ---

double KIRVKnob::EffectiveDivisor() {
    // SetDivisor redraws the text and so comes back here through ShowNumber; that ends at once
    // because mDivisor is 1 by then.
    if (mDivisor == 0) SetDivisor(1);
    return mDivisor;
}

// Takes a number in knob units and shows it in display units: position 25 with divisor 10 and
// precision 1 reads 2.5. The knob itself is not moved.
void KIRVKnob::ShowNumber(double number) {
    const double divisor = EffectiveDivisor();
    mEdit->SetText(controls::FormatFixed(number / divisor, mPrecision));
    // A value wider than its box widens the box (a narrower one leaves it as it is).
    if (ValueWidth() > mEdit->Width()) ArrangeParts();
}

// Clamps to the knob's limits, the minimum last. mValue is written before the knob moves, so
// Knob_OnPositionChange finds both equal and returns: a value set by the host raises no Scroll.
void KIRVKnob::SetValue(double value) {
    mValue = value;
    if (mKnob->PositionMax() < mValue) mValue = mKnob->PositionMax();
    if (mKnob->PositionMin() > mValue) mValue = mKnob->PositionMin();
    if (controls::RoundHalfUp(mKnob->Position()) != mValue) mKnob->SetPosition(mValue);
    ShowNumber(mKnob->Position());
    platform::SelectAll(*mEdit);
    PropertyChanged("Value");
}

// Reached for moves by drag, key or typed text. The equality test filters out moves whose value
// mValue already holds, such as those from SetValue.
void KIRVKnob::Knob_OnPositionChange() {
    if (mKnob->Position() == mValue) return;
    mValue = mKnob->Position();
    ShowNumber(mValue);
    PropertyChanged("Value");
    Scroll.Raise();
}

// --- Limits and ticks ---

double KIRVKnob::Min() const { return mKnob->PositionMin(); }
double KIRVKnob::Max() const { return mKnob->PositionMax(); }

// The limits live in the knob alone. A new one can change the tick count and also the widest text
// the box must hold, hence the layout check; SetMax does the same.
void KIRVKnob::SetMin(double min) {
    mKnob->SetPositionMin(min);
    UpdateTicks();
    if (ValueWidth() > mEdit->Width()) ArrangeParts();
    PropertyChanged("Min");
}

void KIRVKnob::SetMax(double max) {
    mKnob->SetPositionMax(max);
    UpdateTicks();
    if (ValueWidth() > mEdit->Width()) ArrangeParts();
    PropertyChanged("Max");
}

// Finds the largest number of equal intervals, at most 11, that divides the rounded range without
// remainder, and returns one tick more than that. A range of 100 fails at 11 and fits 10, giving
// 11 ticks; a range of 13 falls through to 1 interval and 2 ticks. A range of 0 skips the search,
// which any divisor would satisfy, and gives 12.
int KIRVKnob::TickCountFor(double min, double max) {
    const long range = std::lround(std::nearbyint(std::abs(max - min)));
    int d = 11;
    if (range != 0) {
        while (d > 1 && range % d != 0) --d;
    }
    return d + 1;
}

void KIRVKnob::UpdateTicks() { mKnob->SetTickMajorCount(TickCountFor(Min(), Max())); }

// --- Simple properties ---

void KIRVKnob::SetToolTipText(const std::string& text) {
    mToolTip = text;
    mKnob->SetToolTipText(text);
    mEdit->setToolTip(mKnob->toolTip());
    PropertyChanged("ToolTipText");
}

// mEditWidth remembers the width asked for; ArrangeParts may later give the box less when room is
// short, or more when the value needs it.
void KIRVKnob::SetEditWidth(int width) {
    mEditWidth = width;
    mEdit->SetWidth(width);
    mLabel->SetLeft(mEdit->Left() + mEdit->Width());
    SetWidth(mLabel->Left() + mLabel->Width());
    PropertyChanged("EditWidth");
}

void KIRVKnob::SetPrecision(int precision) {
    mKnob->SetPositionDisplayPrecision(1);
    mPrecision = precision;
    ShowNumber(mKnob->Position());
    PropertyChanged("Precision");
}

std::string KIRVKnob::Caption() const { return mLabel->Caption(); }

void KIRVKnob::SetCaption(const std::string& caption) {
    IgnoringErrors([&] {
        mLabel->SetCaption(caption);
        platform::SizeLabelToCaption(*mLabel);
        SetWidth(mLabel->Left() + mLabel->Width());
    });
    PropertyChanged("Caption");
}

// Affects dragging and the Page keys, which then walk the frequency table; the arrow keys go on
// using mStepSize.
void KIRVKnob::SetLogarithmic(bool on) {
    mLogarithmic = on;
    PropertyChanged("Logarithmic");
}

// Steps are in knob units, before the divisor: with divisor 10 a step of 1 changes the shown
// number by 0.1.
void KIRVKnob::SetStepSize(double step) {
    mStepSize = step;
    PropertyChanged("StepSize");
}

void KIRVKnob::SetStepSizeLarge(double step) {
    mStepSizeLarge = step;
    PropertyChanged("StepSizeLarge");
}

void KIRVKnob::SetDivisor(double divisor) {
    mDivisor = divisor == 0 ? 1 : divisor;
    ShowNumber(mKnob->Position());
}

// --- Enabled, focus and background ---

void KIRVKnob::SetIndicatorColor(OleColor color) {
    mKnob->SetIndicatorActiveColor(color);
    mKnob->SetIndicatorInactiveColor(color);
}

// Also used by focusOutEvent to put the normal indicator colour back. The knob part is not enabled
// here: it stays disabled so that the mouse keeps reaching the control's surface.
void KIRVKnob::SetEnabled(bool enabled) {
    mEnabled = enabled;
    SetIndicatorColor(enabled ? kIndicatorColor : 0);
    mEdit->SetEnabled(enabled);
    mLabel->SetEnabled(enabled);
    SetControlEnabled(enabled);
    PropertyChanged("Enabled");
}

void KIRVKnob::focusInEvent(QFocusEvent* event) {
    UserControl::focusInEvent(event);
    if (mEnabled) SetIndicatorColor(kFocusIndicatorColor);
}

// Calling SetEnabled with the unchanged state replaces the focus colour by the normal or the
// disabled one. A drag in progress is dropped without raising Change.
void KIRVKnob::focusOutEvent(QFocusEvent* event) {
    UserControl::focusOutEvent(event);
    SetEnabled(mEnabled);
    mArmed = mDragging = false;
}

void KIRVKnob::ApplyBackground() {
    const OleColor back = mHighlight.Active();
    SetSurfaceColor(back);
    mKnob->SetBackGroundColor(back);
    // The label has no background of its own: the control's shows through it.
}

void KIRVKnob::SetHighlight(bool highlight) {
    mHighlight.Highlight = highlight;
    ApplyBackground();
}

// The colour is stored at once but painted only while the highlight is on; SetBackColor mirrors
// this for the highlight being off.
void KIRVKnob::SetHighlightColor(OleColor color) {
    mHighlight.HighlightColor = color;
    if (mHighlight.Highlight) ApplyBackground();
}

void KIRVKnob::SetBackColor(OleColor color) {
    mHighlight.BackColor = color;
    if (!mHighlight.Highlight) ApplyBackground();
}

void KIRVKnob::UserControl_Resize() {
    mLabel->SetVisible(true);
    ArrangeParts();
}

// The edit box's width that shows every value of the range whole, the widest end and the value shown: the
// text, the frame and the box's margins. The box keeps it whatever the value, so a knob turned to its end
// never grows over what stands beside it.
double KIRVKnob::ValueWidth() const {
    // Works out the divisor locally because EffectiveDivisor may write mDivisor and redraw, which
    // a const method cannot do.
    const double divisor = mDivisor == 0 ? 1 : mDivisor;
    int widest = mValueWidths.Pixels(mEdit->Editor(), mEdit->Text());
    for (double end : {Min(), Max()}) {
        const std::string shown = controls::FormatFixed(end / divisor, mPrecision);
        widest = std::max(widest, mValueWidths.Pixels(mEdit->Editor(), shown));
    }
    return platform::PixelsToTwips(widest + 8);
}

// A page may make the control lower or narrower than its parts as designed: the knob is drawn to the
// control's height, the edit box and the caption keep their tops as far as the height allows, and the edit
// box gives up width (down to what its value needs) so that the caption stays inside. A value wider than the
// edit box in our face ("5000") widens the box, and the control with it, just enough to show it.
void KIRVKnob::ArrangeParts() {
    // SetWidth below resizes the control, which can lead through UserControl_Resize back here; the
    // flag stops that recursion.
    if (mArranging) return;
    mArranging = true;
    const double height = Height();
    mKnob->SetHeight(std::min(465.0, height));
    // At a height of 300 a box 285 high moves up from 135 to 15; below 285 it stays at the top.
    mEdit->SetTop(std::max(0.0, std::min(135.0, height - mEdit->Height())));
    mLabel->SetTop(std::max(0.0, std::min(165.0, height - mLabel->Height())));
    const double room = Width() - mEdit->Left() - mLabel->Width();
    // With a control width of 1470 and a caption of 525, room is 1470 - 450 - 525 = 495, so a
    // wanted 500 becomes 495. ValueWidth is the outer maximum and wins over both, even if room is
    // negative.
    mEdit->SetWidth(std::max(std::min<double>(mEditWidth, room), ValueWidth()));
    mLabel->SetLeft(mEdit->Left() + mEdit->Width());
    if (mLabel->Left() + mLabel->Width() > Width()) SetWidth(mLabel->Left() + mLabel->Width());
    mArranging = false;
}

// --- Dragging ---

void KIRVKnob::DragStart(int button, double y, bool fromSurface) {
    if (button == platform::vbLeftButton && mEnabled) {
        mArmed = true;
        mDragging = false;
        mLastY = static_cast<int>(controls::RoundHalfEven(y));
        // The whole range takes 200 pixels of travel: 0 to 100 gives 0.5 a pixel. mRunningValue
        // keeps the fractions that the knob's rounded position would lose, so slow drags still add
        // up.
        mValuePerPixel = (Max() - Min()) / 200;
        mRunningValue = mValue;
    }
    if (fromSurface) {
        mDragging = true;
        SetMousePointer(platform::vbSizeNS);
    }
}

// y grows downwards, so moving up raises the value. In a linear drag, 4 pixels up at 0.5 a pixel
// add 2; in a logarithmic one each move event goes one table entry, however far the pointer went,
// for instance from 1000 to 1250.
void KIRVKnob::DragMove(double y) {
    if (!mArmed) return;
    if (mDragging && y != mLastY) {
        if (mLogarithmic) {
            mRunningValue = y < mLastY ? NextFrequencyAbove(mRunningValue) : NextFrequencyBelow(mRunningValue);
        } else {
            mRunningValue += (mLastY - y) / platform::kTwipsPerPixel * mValuePerPixel;
        }
        // Clamping the running value itself stores no overshoot, so the knob answers at once when
        // the pointer turns back.
        if (mRunningValue > Max()) mRunningValue = Max();
        if (mRunningValue < Min()) mRunningValue = Min();
        mKnob->SetPosition(controls::RoundHalfEven(mRunningValue));
    } else if (!mDragging) {
        // A press over the knob starts the drag once the pointer leaves the edit box's band.
        if (y < mEdit->Top() || y > mEdit->Top() + mEdit->Height()) mDragging = true;
    }
    mLastY = static_cast<int>(controls::RoundHalfEven(y));
}

// Raises Change once for the whole drag, after the Scroll events of its single moves. A press that
// did not become a drag raises nothing here.
void KIRVKnob::DragEnd(bool changePointer) {
    if (changePointer) SetMousePointer(platform::vbDefault);
    if (!mDragging) return;
    Change.Raise();
    mArmed = mDragging = false;
    platform::SelectAll(*mEdit);
}

void KIRVKnob::mousePressEvent(QMouseEvent* event) {
    DragStart(platform::MouseButtonOf(event), platform::MousePositionOf(*event).y(), true);
}

void KIRVKnob::mouseMoveEvent(QMouseEvent* event) { DragMove(platform::MousePositionOf(*event).y()); }

void KIRVKnob::mouseReleaseEvent(QMouseEvent*) { DragEnd(true); }

// --- Keys ---

double KIRVKnob::NextFrequencyAbove(double x) {
    // The comparison is strict, so a value in the table moves on to its neighbour, and one between
    // entries goes to the nearest above: 1100 gives 1250. From 20000 up, x comes back unchanged.
    for (double f : kFrequencies)
        if (f > x) return f;
    return x;
}

double KIRVKnob::NextFrequencyBelow(double x) {
    for (auto it = kFrequencies.rbegin(); it != kFrequencies.rend(); ++it)
        if (*it < x) return *it;
    return x;
}

// Returns whether the key was acted on, so that callers can pass on or swallow it. Home and End
// count only with Ctrl, which leaves the plain keys to the edit box's caret. mValue is not written
// here but by the knob's change event; Change is raised even if the position stayed the same.
bool KIRVKnob::HandleKey(int keyCode, int shift) {
    const bool shifted = (shift & platform::vbShiftMask) != 0;
    const bool ctrl = (shift & platform::vbCtrlMask) != 0;
    switch (keyCode) {
    case platform::vbKeyUp: mKnob->SetPosition(mValue + (shifted ? 2 : 1) * mStepSize); break;
    case platform::vbKeyDown: mKnob->SetPosition(mValue - (shifted ? 2 : 1) * mStepSize); break;
    case platform::vbKeyPageUp:
        mKnob->SetPosition(mLogarithmic ? NextFrequencyAbove(mValue) : mValue + mStepSizeLarge);
        break;
    case platform::vbKeyPageDown:
        mKnob->SetPosition(mLogarithmic ? NextFrequencyBelow(mValue) : mValue - mStepSizeLarge);
        break;
    case platform::vbKeyHome:
        if (!ctrl) return false;
        mKnob->SetPosition(Min());
        break;
    case platform::vbKeyEnd:
        if (!ctrl) return false;
        mKnob->SetPosition(Max());
        break;
    default: return false;
    }
    Change.Raise();
    return true;
}

void KIRVKnob::keyPressEvent(QKeyEvent* event) {
    if (!HandleKey(platform::KeyCodeOf(*event), platform::ShiftStateOf(event->modifiers())))
        UserControl::keyPressEvent(event);
}

void KIRVKnob::Edit_KeyDown(int& keyCode, int shift) {
    // The copy is needed because keyCode may be zeroed before the test for Return.
    const int key = keyCode;
    // A key the control acted on does not also edit the text.
    if (HandleKey(key, shift)) keyCode = 0;
    if (key == platform::vbKeyReturn) {
        CommitTypedValue();
        keyCode = 0;
    }
}

// Turns the typed number into knob units before clamping: with divisor 10 and a maximum of 100,
// typing 12 gives 120, cut to 100 and shown as 10. Text that is no number is replaced by the
// current value.
void KIRVKnob::CommitTypedValue() {
    const std::string text = mEdit->Text();
    if (IsNumber(text)) {
        const double divisor = mDivisor == 0 ? 1 : mDivisor;
        double n = vb::CDbl(vb::Variant(text)) * divisor;
        if (n > Max()) n = Max();
        if (n < Min()) n = Min();
        // Written here because an entry that leaves the position as it was causes no change event
        // to tidy the text. Change is likewise raised only for a real move.
        mEdit->SetText(controls::FormatFixed(n / EffectiveDivisor(), mPrecision));
        if (mKnob->Position() != n) {
            mKnob->SetPosition(n);
            Change.Raise();
        }
    } else {
        ShowNumber(mValue);
    }
    platform::SelectAll(*mEdit);
}

// Takes over the typed number as Enter does, but rounds the scaled value to mPrecision digits
// first and raises Change whether or not anything moved.
void KIRVKnob::Edit_LostFocus() {
    const std::string text = mEdit->Text();
    if (IsNumber(text)) {
        const double divisor = mDivisor == 0 ? 1 : mDivisor;
        const double scaled = vb::CDbl(vb::Variant(text)) * divisor;
        mKnob->SetPosition(vb::CDbl(vb::Variant(controls::FormatFixed(scaled, mPrecision))));
    } else {
        ShowNumber(mValue);
    }
    Change.Raise();
    mArmed = mDragging = false;
}

// --- Container ---

void KIRVKnob::InitProperties() {
    mEnabled = true;
    SetToolTipText("");
    SetEditWidth(500);
    SetPrecision(0);
    SetEnabled(true);
    SetCaption("caption");
    mStepSizeLarge = 10;
    mStepSize = 1;
    mLogarithmic = false;
    mHighlight.HighlightColor = controls::kDefaultHighlightColor;
    mHighlight.BackColor = Ambient().BackColor;
    // Comes after the two colours, since it paints the background from them.
    SetHighlight(false);
}

// Each guarded read stands alone, so a stored value that does not convert leaves its property as
// it was and the next ones still load.
void KIRVKnob::ReadProperties(const platform::PropertyBag& bag) {
    IgnoringErrors([&] { SetDivisor(vb::CDbl(bag.ReadProperty("Divisor", 1.0))); });
    IgnoringErrors([&] { SetMin(vb::CDbl(bag.ReadProperty("Min", 0.0))); });
    IgnoringErrors([&] { SetMax(vb::CDbl(bag.ReadProperty("Max", 100.0))); });
    IgnoringErrors([&] { SetCaption(vb::CStr(bag.ReadProperty("Caption", "caption"))); });
    IgnoringErrors([&] { SetToolTipText(vb::CStr(bag.ReadProperty("ToolTipText", ""))); });
    IgnoringErrors([&] { SetEditWidth(vb::CInt(bag.ReadProperty("EditWidth", vb::Integer(500)))); });
    IgnoringErrors([&] { SetPrecision(vb::CInt(bag.ReadProperty("Precision", vb::Integer(0)))); });
    IgnoringErrors([&] { SetEnabled(vb::CBool(bag.ReadProperty("Enabled", true))); });
    // Must follow Min and Max, because SetValue clamps to the limits in force: a stored 150 with a
    // stored maximum of 200 would be cut to 100 if the knob still had its initial maximum.
    IgnoringErrors([&] { SetValue(vb::CDbl(bag.ReadProperty("Value", 20.0))); });
    IgnoringErrors([&] { mStepSize = vb::CDbl(bag.ReadProperty("StepSize", 1.0)); });
    IgnoringErrors([&] { mStepSizeLarge = vb::CDbl(bag.ReadProperty("StepSizeLarge", 10.0)); });
    IgnoringErrors([&] {
        mHighlight.HighlightColor =
            static_cast<OleColor>(vb::CLng(bag.ReadProperty("HighlightColor", vb::Long(controls::kDefaultHighlightColor))));
    });
    mHighlight.BackColor = Ambient().BackColor;
    IgnoringErrors([&] { SetHighlight(vb::CBool(bag.ReadProperty("Highlight", false))); });
    mLogarithmic = vb::CBool(bag.ReadProperty("Logarithmic", false));
}

// The defaults here have to agree with those in ReadProperties. A property bag leaves out a value
// equal to its default, so changing one side alone would make such a value load differently. The
// back colour is not saved, as reading takes it from the container.
void KIRVKnob::WriteProperties(platform::PropertyBag& bag) {
    IgnoringErrors([&] { bag.WriteProperty("Value", mKnob->Position(), 20.0); });
    IgnoringErrors([&] { bag.WriteProperty("Min", Min(), 0.0); });
    IgnoringErrors([&] { bag.WriteProperty("Max", Max(), 100.0); });
    IgnoringErrors([&] { bag.WriteProperty("Caption", Caption()); });
    IgnoringErrors([&] { bag.WriteProperty("ToolTipText", mToolTip, ""); });
    IgnoringErrors([&] { bag.WriteProperty("EditWidth", vb::Integer(mEditWidth), vb::Integer(500)); });
    IgnoringErrors([&] { bag.WriteProperty("Precision", vb::Integer(mPrecision), vb::Integer(0)); });
    IgnoringErrors([&] { bag.WriteProperty("Enabled", mEnabled, true); });
    IgnoringErrors([&] { bag.WriteProperty("Divisor", mDivisor, 1.0); });
    IgnoringErrors([&] { bag.WriteProperty("StepSize", mStepSize, 1.0); });
    IgnoringErrors([&] { bag.WriteProperty("StepSizeLarge", mStepSizeLarge, 10.0); });
    IgnoringErrors([&] {
        bag.WriteProperty("HighlightColor", vb::Long(static_cast<std::int32_t>(mHighlight.HighlightColor)),
                          vb::Long(controls::kDefaultHighlightColor));
    });
    IgnoringErrors([&] { bag.WriteProperty("Highlight", mHighlight.Highlight, false); });
    bag.WriteProperty("Logarithmic", mLogarithmic, false);
}
