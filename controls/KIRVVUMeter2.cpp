/*
 * Wraps a segmented bar and a text box as one meter, translating between the caller's scale and a
 * bar scale that starts at zero. mMin is the offset between the two: it is subtracted on the way
 * into the bar and added on the way out. Because the setters apply the offset in force at the time
 * of the call, Min has to be set before the section ends and the value. The remaining section and
 * segment properties pass straight through to the bar.
 */
#include "controls/KIRVVUMeter2.h"

#include <cmath>

#include "controls/BarMeterDesign.h"
#include "controls/ControlSupport.h"
#include "platform/instruments/iLedBarX.h"
#include "platform/runtime/Variant.h"
#include "platform/ui/PropertyBag.h"
#include "platform/ui/TextBox.h"

using platform::OleColor;

KIRVVUMeter2::KIRVVUMeter2(QWidget* parent)
    : platform::UserControl(parent), mBar(new platform::iLedBarX(this)), mBox(new platform::TextBox(this)) {
    Move(0, 0, 525, 2220);
    mBar->Move(120, 30, 255, 1815);
    controls::SetUpMeterBar(*mBar, true);
    mBox->Move(15, 1920, 495, 285);
    controls::SetUpValueBox(*mBox);
}

KIRVVUMeter2::~KIRVVUMeter2() = default;

void KIRVVUMeter2::ApplyRange() {
    // A meter from -20 to 20 gives the bar the range 0 to 40. The position and the section ends
    // are not touched here and keep their bar coordinates.
    mBar->SetPositionMin(0);
    mBar->SetPositionMax(mMax - mMin);
}

void KIRVVUMeter2::SetMin(double min) {
    mMin = min;
    ApplyRange();
    PropertyChanged("Min");
}

void KIRVVUMeter2::SetMax(double max) {
    mMax = max;
    ApplyRange();
    PropertyChanged("Max");
}

double KIRVVUMeter2::SectionEnd2() const { return mBar->SectionEnd2() + mMin; }
// With Min at -20, an end of 10 is held in the bar as 30, and the getter returns 30 - 20 = 10.
void KIRVVUMeter2::SetSectionEnd2(double end) {
    mBar->SetSectionEnd2(end - mMin);
    PropertyChanged("SectionEnd2");
}
double KIRVVUMeter2::SectionEnd1() const { return mBar->SectionEnd1() + mMin; }
void KIRVVUMeter2::SetSectionEnd1(double end) {
    mBar->SetSectionEnd1(end - mMin);
    PropertyChanged("SectionEnd1");
}
// From here to SegmentSpacing the bar is the only place where the settings are kept, so a change
// made directly on the bar shows in these getters too.
int KIRVVUMeter2::SectionCount() const { return mBar->SectionCount(); }
void KIRVVUMeter2::SetSectionCount(int count) {
    mBar->SetSectionCount(count);
    PropertyChanged("SectionCount");
}
OleColor KIRVVUMeter2::SectionColor3() const { return mBar->SectionColor3(); }
void KIRVVUMeter2::SetSectionColor3(OleColor color) {
    mBar->SetSectionColor3(color);
    PropertyChanged("SectionColor3");
}
OleColor KIRVVUMeter2::SectionColor2() const { return mBar->SectionColor2(); }
void KIRVVUMeter2::SetSectionColor2(OleColor color) {
    mBar->SetSectionColor2(color);
    PropertyChanged("SectionColor2");
}
OleColor KIRVVUMeter2::SectionColor1() const { return mBar->SectionColor1(); }
void KIRVVUMeter2::SetSectionColor1(OleColor color) {
    mBar->SetSectionColor1(color);
    PropertyChanged("SectionColor1");
}
int KIRVVUMeter2::SegmentMargin() const { return mBar->SegmentMargin(); }
void KIRVVUMeter2::SetSegmentMargin(int pixels) {
    mBar->SetSegmentMargin(pixels);
    PropertyChanged("SegmentMargin");
}
int KIRVVUMeter2::SegmentSize() const { return mBar->SegmentSize(); }
void KIRVVUMeter2::SetSegmentSize(int pixels) {
    mBar->SetSegmentSize(pixels);
    PropertyChanged("SegmentSize");
}
int KIRVVUMeter2::SegmentSpacing() const { return mBar->SegmentSpacing(); }
void KIRVVUMeter2::SetSegmentSpacing(int pixels) {
    mBar->SetSegmentSpacing(pixels);
    PropertyChanged("SegmentSpacing");
}

void KIRVVUMeter2::SetValue(double value) {
    mValue = value;
    // mValue keeps the exact number, fraction included; only the text is rounded. With Min at -20,
    // a value of -5 puts the bar at 15.
    mBar->SetPosition(value - mMin);
    // The nearest whole number, halves to the even one: 2.5 shows 2, 3.5 shows 4.
    mBox->SetText(controls::FormatFixed(value, 0));
    PropertyChanged("Value");
}

void KIRVVUMeter2::UserControl_Resize() {
    // The bar takes the height that the box leaves over, and the limit at zero keeps it from going
    // negative: with a box of 285, a control lower than 315 gets a bar of height 0. The box is
    // placed from the bar's new height, so the bar goes first.
    mBar->SetHeight(std::max(0.0, ScaleHeight() - (mBox->Height() + 30)));
    mBox->SetTop(mBar->Top() + mBar->Height() + 15);
}

void KIRVVUMeter2::InitProperties() { SetValue(-20); }

void KIRVVUMeter2::ReadProperties(const platform::PropertyBag& bag) {
    SetMin(vb::CDbl(bag.ReadProperty("Min", 0.0)));
    SetMax(vb::CDbl(bag.ReadProperty("Max", 100.0)));
    // The bag holds the section ends in bar coordinates, so they bypass SetSectionEnd2 and
    // SetSectionEnd1, which would subtract Min a second time. WriteProperties reads them from the
    // bar for the same reason.
    mBar->SetSectionEnd2(vb::CDbl(bag.ReadProperty("SectionEnd2", 19.0)));
    mBar->SetSectionEnd1(vb::CDbl(bag.ReadProperty("SectionEnd1", 9.0)));
    mBar->SetSectionCount(vb::CLng(bag.ReadProperty("SectionCount", vb::Long(3))));
    mBar->SetSectionColor3(static_cast<OleColor>(vb::CLng(bag.ReadProperty("SectionColor3", vb::Long(255)))));
    mBar->SetSectionColor2(static_cast<OleColor>(vb::CLng(bag.ReadProperty("SectionColor2", vb::Long(65535)))));
    mBar->SetSectionColor1(static_cast<OleColor>(vb::CLng(bag.ReadProperty("SectionColor1", vb::Long(65280)))));
    mBar->SetSegmentMargin(vb::CLng(bag.ReadProperty("SegmentMargin", vb::Long(2))));
    mBar->SetSegmentSize(vb::CLng(bag.ReadProperty("SegmentSize", vb::Long(5))));
    mBar->SetSegmentSpacing(vb::CLng(bag.ReadProperty("SegmentSpacing", vb::Long(2))));
    // Comes after SetMin because the bar position is worked out from mMin.
    SetValue(vb::CDbl(bag.ReadProperty("Value", -20.0)));
}

void KIRVVUMeter2::WriteProperties(platform::PropertyBag& bag) {
    bag.WriteProperty("Min", mMin, 0.0);
    bag.WriteProperty("Max", mMax, 100.0);
    bag.WriteProperty("SectionEnd2", mBar->SectionEnd2(), 19.0);
    bag.WriteProperty("SectionEnd1", mBar->SectionEnd1(), 9.0);
    bag.WriteProperty("SectionCount", vb::Long(mBar->SectionCount()), vb::Long(3));
    // The bag stores colours as signed 32-bit numbers, so a colour with its top bit set is saved
    // as a negative one, and the cast in ReadProperties turns it back.
    bag.WriteProperty("SectionColor3", vb::Long(static_cast<std::int32_t>(mBar->SectionColor3())), vb::Long(255));
    bag.WriteProperty("SectionColor2", vb::Long(static_cast<std::int32_t>(mBar->SectionColor2())), vb::Long(65535));
    bag.WriteProperty("SectionColor1", vb::Long(static_cast<std::int32_t>(mBar->SectionColor1())), vb::Long(65280));
    bag.WriteProperty("SegmentMargin", vb::Long(mBar->SegmentMargin()), vb::Long(2));
    bag.WriteProperty("SegmentSize", vb::Long(mBar->SegmentSize()), vb::Long(5));
    bag.WriteProperty("SegmentSpacing", vb::Long(mBar->SegmentSpacing()), vb::Long(2));
    bag.WriteProperty("Value", mValue, -20.0);
}
