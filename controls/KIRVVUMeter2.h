/*
 * Declares a control whose state is kept in two places: the value and its limits are members here,
 * while section and segment settings live in the bar and are asked from it on each read.
 */
#pragma once
// A single bar meter for a value between Min and Max with a read-only value box under it. The bar works in
// coordinates shifted by Min (range 0 to Max - Min); the section ends read and write in the value's own
// coordinates. It raises no events and takes no input.

#include "platform/ui/UserControl.h"

namespace platform {
// Forward declarations are enough because the header only holds and returns pointers; the getters
// that call into the bar are therefore defined in the .cpp file.
class iLedBarX;
class TextBox;
}

class KIRVVUMeter2 : public platform::UserControl {
    Q_OBJECT
    Q_PROPERTY(double Min READ Min WRITE SetMin)
    Q_PROPERTY(double Max READ Max WRITE SetMax)
    Q_PROPERTY(double SectionEnd2 READ SectionEnd2 WRITE SetSectionEnd2)
    Q_PROPERTY(double SectionEnd1 READ SectionEnd1 WRITE SetSectionEnd1)
    Q_PROPERTY(int SectionCount READ SectionCount WRITE SetSectionCount)
    Q_PROPERTY(platform::OleColor SectionColor3 READ SectionColor3 WRITE SetSectionColor3)
    Q_PROPERTY(platform::OleColor SectionColor2 READ SectionColor2 WRITE SetSectionColor2)
    Q_PROPERTY(platform::OleColor SectionColor1 READ SectionColor1 WRITE SetSectionColor1)
    Q_PROPERTY(int SegmentMargin READ SegmentMargin WRITE SetSegmentMargin)
    Q_PROPERTY(int SegmentSize READ SegmentSize WRITE SetSegmentSize)
    Q_PROPERTY(int SegmentSpacing READ SegmentSpacing WRITE SetSegmentSpacing)
    Q_PROPERTY(double Value READ Value WRITE SetValue)

public:
    explicit KIRVVUMeter2(QWidget* parent = nullptr);
    ~KIRVVUMeter2() override;

    double Min() const { return mMin; }
    void SetMin(double min);
    double Max() const { return mMax; }
    void SetMax(double max);
    double SectionEnd2() const;
    void SetSectionEnd2(double end);
    double SectionEnd1() const;
    void SetSectionEnd1(double end);
    int SectionCount() const;
    void SetSectionCount(int count);
    platform::OleColor SectionColor3() const;
    void SetSectionColor3(platform::OleColor color);
    platform::OleColor SectionColor2() const;
    void SetSectionColor2(platform::OleColor color);
    platform::OleColor SectionColor1() const;
    void SetSectionColor1(platform::OleColor color);
    int SegmentMargin() const;
    void SetSegmentMargin(int pixels);
    int SegmentSize() const;
    void SetSegmentSize(int pixels);
    int SegmentSpacing() const;
    void SetSegmentSpacing(int pixels);
    double Value() const { return mValue; }
    // The value is stored as given and is not limited to Min and Max.
    void SetValue(double value);

    void InitProperties() override;
    void ReadProperties(const platform::PropertyBag& bag) override;
    void WriteProperties(platform::PropertyBag& bag) override;

    // Changes made through these pointers bypass mValue, the shift by Min and the PropertyChanged
    // notice.
    platform::iLedBarX* LEDMeter() const { return mBar; }
    platform::TextBox* EditBox() const { return mBox; }

protected:
    void UserControl_Resize() override;

private:
    // Has to run after each change of mMin or mMax, as both setters do.
    void ApplyRange();

    // Both parts are created with this control as their parent, so the destructor has nothing to
    // delete.
    platform::iLedBarX* mBar;
    platform::TextBox* mBox;
    double mValue = -20;
    // The limits in the value's own coordinates; the bar itself only knows their difference.
    double mMin = 0;
    double mMax = 0;
};
