#pragma once
// A bipolar bar meter for a signed whole number: an upper bar for positive values, a lower bar for the
// magnitude of negative ones, a zero LED between them in its bezel, and a read-only value box. Both bars
// always carry the same section and segment settings. It raises no events and takes no input.

#include "platform/ui/UserControl.h"

namespace platform {
class iLedBarX;
class iLedRectangleX;
class TextBox;
}

class KIRVDoubleVUMeter : public platform::UserControl {
    Q_OBJECT
    Q_PROPERTY(double SectionEnd2 READ SectionEnd2 WRITE SetSectionEnd2)
    Q_PROPERTY(double SectionEnd1 READ SectionEnd1 WRITE SetSectionEnd1)
    Q_PROPERTY(int SectionCount READ SectionCount WRITE SetSectionCount)
    Q_PROPERTY(platform::OleColor SectionColor3 READ SectionColor3 WRITE SetSectionColor3)
    Q_PROPERTY(platform::OleColor SectionColor2 READ SectionColor2 WRITE SetSectionColor2)
    Q_PROPERTY(platform::OleColor SectionColor1 READ SectionColor1 WRITE SetSectionColor1)
    Q_PROPERTY(int SegmentMargin READ SegmentMargin WRITE SetSegmentMargin)
    Q_PROPERTY(int SegmentSize READ SegmentSize WRITE SetSegmentSize)
    Q_PROPERTY(int SegmentSpacing READ SegmentSpacing WRITE SetSegmentSpacing)
    Q_PROPERTY(int Value READ Value WRITE SetValue)
    Q_PROPERTY(double Max READ Max WRITE SetMax)
    Q_PROPERTY(bool Freeze READ Freeze WRITE SetFreeze)

public:
    // The frame around the zero LED, drawn on the control's surface (twips).
    struct Bezel {
        double Left, Top, Width, Height;
    };

    explicit KIRVDoubleVUMeter(QWidget* parent = nullptr);
    ~KIRVDoubleVUMeter() override;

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
    int Value() const { return mValue; }
    // A value outside the 16-bit range raises 6.
    void SetValue(int value);
    double Max() const { return mMax; }
    void SetMax(double max);
    bool Freeze() const { return mFrozen; }
    void SetFreeze(bool freeze);

    void InitProperties() override;
    void ReadProperties(const platform::PropertyBag& bag) override;
    void WriteProperties(platform::PropertyBag& bag) override;

    platform::iLedBarX* LEDMeterPos() const { return mPos; }
    platform::iLedBarX* LEDMeterNeg() const { return mNeg; }
    platform::iLedRectangleX* LEDMeterZero() const { return mZero; }
    const Bezel& LEDMeterZeroBezel() const { return mBezel; }
    platform::TextBox* EditBox() const { return mBox; }

protected:
    void UserControl_Resize() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Show(int value);
    template <typename Setter>
    void BothBars(Setter setter);

    platform::iLedBarX* mPos;
    platform::iLedBarX* mNeg;
    platform::iLedRectangleX* mZero;
    platform::TextBox* mBox;
    Bezel mBezel{135, 1425, 240, 150};
    int mValue = 0;
    double mMax = 0;
    bool mFrozen = false;
};
