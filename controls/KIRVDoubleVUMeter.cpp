/*
 * Shows a signed number on two LED bars that both count up from zero. SetValue checks and stores
 * the number, then Show hands its magnitude to one bar and zero to the other, lights the middle
 * LED at exactly zero and writes the text box. Section and segment settings live in the bars
 * themselves and are read back from the upper one. UserControl_Resize stacks the parts from top to
 * bottom and moves mBezel, which paintEvent then draws. ReadProperties goes through the public
 * setters, so loading a value takes the same path as setting it from code.
 */
#include "controls/KIRVDoubleVUMeter.h"

#include <cmath>

#include "controls/BarMeterDesign.h"
#include "platform/instruments/InstrumentPaint.h"
#include "platform/instruments/iLedBarX.h"
#include "platform/instruments/iLedRectangleX.h"
#include "platform/runtime/Variant.h"
#include "platform/ui/Painting.h"
#include "platform/ui/PropertyBag.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"

using platform::OleColor;

KIRVDoubleVUMeter::KIRVDoubleVUMeter(QWidget* parent)
    : platform::UserControl(parent), mPos(new platform::iLedBarX(this)), mNeg(new platform::iLedBarX(this)),
      mZero(new platform::iLedRectangleX(this)), mBox(new platform::TextBox(this)) {
    Move(0, 0, 495, 3285);
    mPos->Move(120, 0, 255, 1455);
    controls::SetUpMeterBar(*mPos, true);
    // The LED lies 15 twips inside the bezel's left and top edges (135 and 1425), the same top
    // inset UserControl_Resize keeps.
    mZero->Move(150, 1440, 195, 105);
    mZero->SetActive(true);
    mZero->SetBevelStyle(platform::Bevel::None);
    mZero->SetAutoInactiveColor(true);
    mZero->SetActiveColor(platform::vbGreen);
    // The lower bar grows away from the zero LED.
    mNeg->Move(120, 1545, 255, 1335);
    controls::SetUpMeterBar(*mNeg, false);
    mBox->Move(15, 3000, 495, 285);
    controls::SetUpValueBox(*mBox);
}

KIRVDoubleVUMeter::~KIRVDoubleVUMeter() = default;

// The section and segment setters go through here. Setting one bar directly would go unnoticed if
// it were the lower one, since the getters and WriteProperties ask only mPos.
template <typename Setter>
void KIRVDoubleVUMeter::BothBars(Setter setter) {
    setter(*mPos);
    setter(*mNeg);
}

double KIRVDoubleVUMeter::SectionEnd2() const { return mPos->SectionEnd2(); }
void KIRVDoubleVUMeter::SetSectionEnd2(double end) {
    BothBars([&](platform::iLedBarX& b) { b.SetSectionEnd2(end); });
    PropertyChanged("SectionEnd2");
}
double KIRVDoubleVUMeter::SectionEnd1() const { return mPos->SectionEnd1(); }
void KIRVDoubleVUMeter::SetSectionEnd1(double end) {
    BothBars([&](platform::iLedBarX& b) { b.SetSectionEnd1(end); });
    PropertyChanged("SectionEnd1");
}
int KIRVDoubleVUMeter::SectionCount() const { return mPos->SectionCount(); }
void KIRVDoubleVUMeter::SetSectionCount(int count) {
    BothBars([&](platform::iLedBarX& b) { b.SetSectionCount(count); });
    PropertyChanged("SectionCount");
}
OleColor KIRVDoubleVUMeter::SectionColor3() const { return mPos->SectionColor3(); }
void KIRVDoubleVUMeter::SetSectionColor3(OleColor color) {
    BothBars([&](platform::iLedBarX& b) { b.SetSectionColor3(color); });
    PropertyChanged("SectionColor3");
}
OleColor KIRVDoubleVUMeter::SectionColor2() const { return mPos->SectionColor2(); }
void KIRVDoubleVUMeter::SetSectionColor2(OleColor color) {
    BothBars([&](platform::iLedBarX& b) { b.SetSectionColor2(color); });
    PropertyChanged("SectionColor2");
}
OleColor KIRVDoubleVUMeter::SectionColor1() const { return mPos->SectionColor1(); }
void KIRVDoubleVUMeter::SetSectionColor1(OleColor color) {
    BothBars([&](platform::iLedBarX& b) { b.SetSectionColor1(color); });
    PropertyChanged("SectionColor1");
}
int KIRVDoubleVUMeter::SegmentMargin() const { return mPos->SegmentMargin(); }
void KIRVDoubleVUMeter::SetSegmentMargin(int pixels) {
    BothBars([&](platform::iLedBarX& b) { b.SetSegmentMargin(pixels); });
    PropertyChanged("SegmentMargin");
}
int KIRVDoubleVUMeter::SegmentSize() const { return mPos->SegmentSize(); }
void KIRVDoubleVUMeter::SetSegmentSize(int pixels) {
    BothBars([&](platform::iLedBarX& b) { b.SetSegmentSize(pixels); });
    PropertyChanged("SegmentSize");
}
int KIRVDoubleVUMeter::SegmentSpacing() const { return mPos->SegmentSpacing(); }
void KIRVDoubleVUMeter::SetSegmentSpacing(int pixels) {
    BothBars([&](platform::iLedBarX& b) { b.SetSegmentSpacing(pixels); });
    PropertyChanged("SegmentSpacing");
}

// For -7 the upper bar gets 0, the lower bar 7, the LED goes dark and the box reads "-7". For 0
// both bars are empty and the LED is lit.
void KIRVDoubleVUMeter::Show(int value) {
    mPos->SetPosition(value > 0 ? value : 0);
    mNeg->SetPosition(value < 0 ? -value : 0);
    mZero->SetActive(value == 0);
    mBox->SetText(std::to_string(value));
}

// The range is checked before anything is stored, so 32768 raises the error and leaves the old
// value showing. -32768 is accepted; its magnitude 32768 still fits the int passed to the lower
// bar.
void KIRVDoubleVUMeter::SetValue(int value) {
    if (value < INT16_MIN || value > INT16_MAX) throw vb::VBError(vb::errOverflow, "Overflow", "Value");
    mValue = value;
    Show(value);
    PropertyChanged("Value");
}

// Both scales run from 0 to max, because the lower bar is fed magnitudes, not negative numbers.
// mMax is the copy that Max and WriteProperties read.
void KIRVDoubleVUMeter::SetMax(double max) {
    mMax = max;
    BothBars([&](platform::iLedBarX& b) {
        b.SetPositionMin(0);
        b.SetPositionMax(max);
    });
    PropertyChanged("Max");
}

// The early return keeps suspend and resume calls in pairs when the same state is set twice. The
// text box is not among the frozen parts, so it goes on following SetValue.
void KIRVDoubleVUMeter::SetFreeze(bool freeze) {
    if (freeze == mFrozen) return;
    mFrozen = freeze;
    for (platform::Instrument* part : {static_cast<platform::Instrument*>(mNeg), static_cast<platform::Instrument*>(mPos),
                                       static_cast<platform::Instrument*>(mZero)}) {
        if (freeze) {
            part->SuspendUpdating();
        } else {
            part->ResumeUpdating();
        }
    }
}

void KIRVDoubleVUMeter::UserControl_Resize() {
    // The bars share what the bezel, the box and 30 twips of gaps leave. With a ScaleHeight of
    // 3285 and a box of 285 that is 2820, so 1410 per bar: bezel at 1410, LED at 1425, lower bar
    // at 1560, box at 2985.
    const double h = std::nearbyint(ScaleHeight() - (mBezel.Height + mBox->Height() + 30));
    // A control too small for the fixed parts gives the bars height 0 instead of a negative one.
    const double half = std::max(0.0, h / 2);
    mPos->SetHeight(half);
    mBezel.Top = mPos->Top() + mPos->Height();
    mZero->SetTop(mBezel.Top + 15);
    mNeg->SetHeight(half);
    mNeg->SetTop(mBezel.Top + mBezel.Height);
    mBox->SetTop(mNeg->Top() + mNeg->Height() + 15);
    // The bezel is no widget of its own; without this call it could stay drawn at its old place.
    update();
}

void KIRVDoubleVUMeter::paintEvent(QPaintEvent* event) {
    // The base class paints first, so that the frame lies on top of the surface. mBezel is in
    // twips and the painter works in pixels, hence the divisions.
    UserControl::paintEvent(event);
    platform::Painter p(this);
    const QRectF r(mBezel.Left / platform::kTwipsPerPixel, mBezel.Top / platform::kTwipsPerPixel,
                   mBezel.Width / platform::kTwipsPerPixel, mBezel.Height / platform::kTwipsPerPixel);
    // A black frame the zero LED sits in, its edge catching the light from above.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(8, 8, 9));
    p.drawRoundedRect(r, 1.5, 1.5);
    platform::PaintBevel(p, r, platform::Bevel::Lowered);
}

void KIRVDoubleVUMeter::InitProperties() { SetValue(0); }

// The defaults here have to match those in WriteProperties; if they differed, a value left out of
// the bag as default would come back changed.
void KIRVDoubleVUMeter::ReadProperties(const platform::PropertyBag& bag) {
    SetValue(vb::CInt(bag.ReadProperty("Value", vb::Integer(0))));
    SetMax(vb::CDbl(bag.ReadProperty("Max", 25.0)));
    SetSectionEnd2(vb::CDbl(bag.ReadProperty("SectionEnd2", 19.0)));
    SetSectionEnd1(vb::CDbl(bag.ReadProperty("SectionEnd1", 9.0)));
    SetSectionCount(vb::CLng(bag.ReadProperty("SectionCount", vb::Long(3))));
    SetSectionColor3(static_cast<OleColor>(vb::CLng(bag.ReadProperty("SectionColor3", vb::Long(255)))));
    SetSectionColor2(static_cast<OleColor>(vb::CLng(bag.ReadProperty("SectionColor2", vb::Long(65535)))));
    SetSectionColor1(static_cast<OleColor>(vb::CLng(bag.ReadProperty("SectionColor1", vb::Long(65280)))));
    SetSegmentMargin(vb::CLng(bag.ReadProperty("SegmentMargin", vb::Long(2))));
    SetSegmentSize(vb::CLng(bag.ReadProperty("SegmentSize", vb::Long(5))));
    SetSegmentSpacing(vb::CLng(bag.ReadProperty("SegmentSpacing", vb::Long(2))));
    mValue = vb::CInt(bag.ReadProperty("Value", vb::Integer(0)));
}

void KIRVDoubleVUMeter::WriteProperties(platform::PropertyBag& bag) {
    // Freeze is not stored, so a loaded control starts out unfrozen. The bar settings are taken
    // from the upper bar on behalf of both.
    bag.WriteProperty("Value", vb::Integer(mValue), vb::Integer(0));
    bag.WriteProperty("Max", mMax, 25.0);
    bag.WriteProperty("SectionEnd2", mPos->SectionEnd2(), 19.0);
    bag.WriteProperty("SectionEnd1", mPos->SectionEnd1(), 9.0);
    bag.WriteProperty("SectionCount", vb::Long(mPos->SectionCount()), vb::Long(3));
    bag.WriteProperty("SectionColor3", vb::Long(static_cast<std::int32_t>(mPos->SectionColor3())), vb::Long(255));
    bag.WriteProperty("SectionColor2", vb::Long(static_cast<std::int32_t>(mPos->SectionColor2())), vb::Long(65535));
    bag.WriteProperty("SectionColor1", vb::Long(static_cast<std::int32_t>(mPos->SectionColor1())), vb::Long(65280));
    bag.WriteProperty("SegmentMargin", vb::Long(mPos->SegmentMargin()), vb::Long(2));
    bag.WriteProperty("SegmentSize", vb::Long(mPos->SegmentSize()), vb::Long(5));
    bag.WriteProperty("SegmentSpacing", vb::Long(mPos->SegmentSpacing()), vb::Long(2));
}
