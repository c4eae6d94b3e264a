/*
 * Shows a level on a one-column LED matrix with a clip LED above it and a painted scale beside it.
 * SetLEDValues splits the comma list into texts and matching numbers, which UpdateLeds and
 * UpdateColours walk by index to set the rows. A level at or above the clip value also starts the
 * timer, whose tick turns the clip LED off again. The tick positions are plain members that
 * UpdateColours moves and paintEvent draws.
 */
#include "controls/KIRVVUMeter.h"


#include "controls/ControlSupport.h"
#include "platform/instruments/iLedMatrixX.h"
#include "platform/instruments/iLedRectangleX.h"
#include "platform/runtime/Variant.h"
#include "platform/ui/FitFont.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/Painting.h"
#include "platform/ui/PropertyBag.h"
#include "platform/ui/Twips.h"

using platform::OleColor;

namespace {

constexpr const char* kDefaultThresholds = "-20,-15,-10,-5,0,10,20";

// Right-justified text in a box of fixed width makes the captions end at 250 twips, just short of
// the ticks, which run from 300 to 390.
platform::Label* ScaleLabel(QWidget* parent, double top, const std::string& caption) {
    auto* label = new platform::Label(parent);
    label->Move(0, top, 250, 195);
    label->setWordWrap(false);
    platform::UsePointSize(*label, platform::kSmallestTypePoints);
    label->SetAlignment(platform::vbRightJustify);
    label->SetCaption(caption);
    return label;
}

} // namespace

KIRVVUMeter::KIRVVUMeter(QWidget* parent)
    : platform::UserControl(parent), mClip(new platform::iLedRectangleX(this)),
      mMeter(new platform::iLedMatrixX(this)), mTimer(std::make_unique<platform::Timer>("ClipHold")) {
    Move(0, 0, 615, 1440);
    mClip->Move(450, 0, 180, 165);
    mClip->SetActive(false);
    mClip->SetActiveColor(platform::vbRed);
    mClip->SetAutoInactiveColor(true);
    mClip->SetBevelStyle(platform::Bevel::Lowered);

    mMeter->Move(465, 165, 150, 1290);
    mMeter->SetColCount(1);
    mMeter->SetIndicatorActiveColorDefault(platform::vbGreen);
    mMeter->SetRowCount(7);
    mMeter->SetIndicatorSize(7, 11);
    mMeter->SetBevelStyle(platform::Bevel::Lowered);
    mMeter->SetOuterMargin(1);
    mMeter->SetSpacing(1, 1);
    mMeter->SetBackGroundColor(platform::vbActiveBorder);
    mMeter->SetAutoSize(true);

    mLblClip = ScaleLabel(this, 0, "+20");
    mLblMiddle = ScaleLabel(this, 600, "0");
    mLblMin = ScaleLabel(this, 1245, "-20");

    mTimer->SetInterval(kClipHold);
    mTimer->Tick.Connect([this] { Timer_Tick(); });
}

KIRVVUMeter::~KIRVVUMeter() = default;

// Thresholds count from 1 at the bottom, rows from 0 at the top: with seven thresholds the lowest
// goes to row 6 and the seventh to row 0.
int KIRVVUMeter::Row(int threshold) const { return static_cast<int>(mThresholds.size()) - threshold; }

void KIRVVUMeter::SetValue(double value) {
    mValue = value;
    UpdateLeds();
    PropertyChanged("Value");
}

void KIRVVUMeter::SetLEDValues(const std::string& thresholds) {
    mThresholdsText = thresholds;
    mThresholds = controls::SplitCommaList(thresholds, false);
    mThresholdNumbers.clear();
    for (const auto& item : mThresholds) {
        double n = 0;
        // An item that is no number keeps its place as an empty optional, so an index means the
        // same threshold in both vectors.
        mThresholdNumbers.push_back(vb::TryParseNumber(item, n) ? std::optional<double>(n) : std::nullopt);
    }
    // Must come before UpdateColours and UpdateLeds, which address rows by the size of the new
    // list.
    mMeter->SetRowCount(static_cast<int>(mThresholds.size()));
    if (!mThresholds.empty()) {
        mLblMin->SetCaption(mThresholds.front());
        // The first item gives Min and the last gives Max, so the list has to run from low to
        // high.
        mMinimum = vb::CDbl(vb::Variant(mThresholds.front()));
        mMaximum = vb::CDbl(vb::Variant(mThresholds.back()));
        if (mClipValue > mMaximum) mMaximum = mClipValue;
    } else {
        mLblMin->SetCaption("");
        mMinimum = 0;
        mMaximum = 0;
    }
    UpdateColours();
    UpdateLeds();
    PropertyChanged("LEDValues");
}

void KIRVVUMeter::SetClipValue(double clip) {
    mClipValue = clip;
    mLblClip->SetCaption((clip >= 0 ? " " : "") + vb::NumberText(clip));
    UpdateLeds();
    PropertyChanged("ClipValue");
}

void KIRVVUMeter::SetMin(double) { RaiseReadOnly("Min"); }
void KIRVVUMeter::SetMax(double) { RaiseReadOnly("Max"); }

void KIRVVUMeter::SetColorChangeValue(double value) {
    mColorChangeValue = value;
    UpdateColours();
    PropertyChanged("ColorChangeValue");
}

void KIRVVUMeter::SetFreeze(bool freeze) {
    // Keeps the suspend and resume calls paired when the same state is set twice. SetValue goes on
    // storing levels and setting LEDs while frozen.
    if (freeze == mFrozen) return;
    mFrozen = freeze;
    if (freeze) {
        mMeter->SuspendUpdating();
        mClip->SuspendUpdating();
    } else {
        mMeter->ResumeUpdating();
        mClip->ResumeUpdating();
    }
}

void KIRVVUMeter::UpdateLeds() {
    const int n = static_cast<int>(mThresholds.size());
    for (int i = 1; i <= n; ++i) {
        // A level equal to a threshold does not light its LED; an item that is no number never lights.
        const auto& threshold = mThresholdNumbers[static_cast<std::size_t>(i - 1)];
        // With the default thresholds a level of 10 lights five LEDs, -20 to 0, and leaves 10 and
        // 20 dark.
        mMeter->SetIndicatorActive(Row(i), 0, threshold && mValue > *threshold);
    }
    if (mValue >= mClipValue) {
        mClip->SetActive(true);
        mTimer->Restart();
    }
}

void KIRVVUMeter::Timer_Tick() {
    // A level that stays high without new SetValue calls gets another full hold: one that reaches
    // the clip value at 0 ms and falls at 3,000 ms is still high at the 2,000 ms tick and goes
    // dark at 4,000 ms.
    if (mValue >= mClipValue) {
        mTimer->Restart();
        return;
    }
    mClip->SetActive(false);
    mTimer->SetEnabled(false);
}

void KIRVVUMeter::UpdateColours() {
    const int n = static_cast<int>(mThresholds.size());
    int firstYellow = 0;
    for (int i = 1; i <= n; ++i) {
        const auto& threshold = mThresholdNumbers[static_cast<std::size_t>(i - 1)];
        const bool high = threshold && mColorChangeValue <= *threshold;
        mMeter->SetIndicatorActiveColor(Row(i), 0, high ? kHigh : kLow);
        if (high && firstYellow == 0) firstYellow = i;
    }
    if (firstYellow > 0) {
        const double rowHeight = mMeter->Height() / mMeter->RowCount();
        // Rows are counted up from the bottom edge: with the default list and a change value of 0,
        // the fifth threshold is the first yellow one, so the label moves to the top edge of the
        // fifth row. With no yellow row, label and tick stay where they are.
        mLblMiddle->SetTop(mMeter->Top() + mMeter->Height() - firstYellow * rowHeight);
        mLineMiddle.Y1 = mLineMiddle.Y2 = mLblMiddle->Top() + mLblMiddle->Height() / 2;
        update();
    }
    mLblMiddle->SetCaption(vb::NumberText(mColorChangeValue));
}

void KIRVVUMeter::paintEvent(QPaintEvent* event) {
    UserControl::paintEvent(event);
    platform::Painter p(this);
    p.setPen(QPen(platform::ToQColor(platform::vbWindowText), 1.0));
    for (const ScaleLine* line : {&mLineClip, &mLineMiddle, &mLineMin}) {
        // The half pixel puts the one-pixel line on the middle of a pixel row instead of on the
        // border between two.
        const double y1 = line->Y1 / platform::kTwipsPerPixel + 0.5;
        const double y2 = line->Y2 / platform::kTwipsPerPixel + 0.5;
        p.drawLine(QPointF(line->X1 / platform::kTwipsPerPixel, y1), QPointF(line->X2 / platform::kTwipsPerPixel, y2));
    }
}

void KIRVVUMeter::InitProperties() {
    SetValue(-20);
    SetLEDValues(kDefaultThresholds);
    SetClipValue(20);
    mColorChangeValue = 0;
    mFrozen = false;
}

void KIRVVUMeter::ReadProperties(const platform::PropertyBag& bag) {
    SetValue(vb::CDbl(bag.ReadProperty("Value", -20.0)));
    SetLEDValues(vb::CStr(bag.ReadProperty("LEDValues", kDefaultThresholds)));
    SetClipValue(vb::CDbl(bag.ReadProperty("ClipValue", 20.0)));
    SetColorChangeValue(vb::CDbl(bag.ReadProperty("ColorChangeValue", 0.0)));
}

void KIRVVUMeter::WriteProperties(platform::PropertyBag& bag) {
    bag.WriteProperty("Value", mValue, -20.0);
    bag.WriteProperty("LEDValues", mThresholdsText, kDefaultThresholds);
    bag.WriteProperty("ClipValue", mClipValue, 20.0);
    bag.WriteProperty("ColorChangeValue", mColorChangeValue, 0.0);
}
