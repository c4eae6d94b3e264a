#pragma once
// A bar of segments lit from its start up to its position; each segment takes the colour of its section
// (up to SectionEnd1, up to SectionEnd2, beyond). A position outside the limits is kept as written and shows
// as a full or an empty bar, so that limits set after the position still show it rightly.

#include "platform/instruments/Instrument.h"
#include "platform/instruments/InstrumentPaint.h"

namespace platform {

class iLedBarX : public Instrument {
    Q_OBJECT
    Q_PROPERTY(double Position READ Position WRITE SetPosition)
    Q_PROPERTY(double PositionMin READ PositionMin WRITE SetPositionMin)
    Q_PROPERTY(double PositionMax READ PositionMax WRITE SetPositionMax)

public:
    // Where the bar grows to.
    enum DirectionStyle : int { idUp = 0, idDown = 1, idRight = 2, idLeft = 3 };
    enum SegmentStyleKind : int { isRectangle = 0, isTriangle = 1 };

    explicit iLedBarX(QWidget* parent = nullptr);

    double Position() const { return mPosition; }
    void SetPosition(double position);
    double PositionMin() const { return mMin; }
    void SetPositionMin(double min);
    double PositionMax() const { return mMax; }
    void SetPositionMax(double max);

    double SectionEnd1() const { return mSectionEnd1; }
    void SetSectionEnd1(double end);
    double SectionEnd2() const { return mSectionEnd2; }
    void SetSectionEnd2(double end);
    int SectionCount() const { return mSectionCount; }
    void SetSectionCount(int count);
    OleColor SectionColor1() const { return mSectionColor[0]; }
    void SetSectionColor1(OleColor color);
    OleColor SectionColor2() const { return mSectionColor[1]; }
    void SetSectionColor2(OleColor color);
    OleColor SectionColor3() const { return mSectionColor[2]; }
    void SetSectionColor3(OleColor color);

    // Pixels.
    int SegmentMargin() const { return mSegmentMargin; }
    void SetSegmentMargin(int pixels);
    int SegmentSize() const { return mSegmentSize; }
    void SetSegmentSize(int pixels);
    int SegmentSpacing() const { return mSegmentSpacing; }
    void SetSegmentSpacing(int pixels);

    DirectionStyle Direction() const { return mDirection; }
    void SetDirection(DirectionStyle direction);
    SegmentStyleKind SegmentStyle() const { return mSegmentStyle; }
    void SetSegmentStyle(SegmentStyleKind style);
    bool ShowOffSegments() const { return mShowOffSegments; }
    void SetShowOffSegments(bool on);
    bool ShowBorder() const { return mShowBorder; }
    void SetShowBorder(bool on);

    // What the bar draws: how many segments fit, and how many of them are lit.
    int SegmentCount() const;
    int LitSegmentCount() const;
    // The colour of segment i (0 at the start of the bar).
    OleColor SegmentColor(int i) const;

protected:
    void Paint(QPainter& p) override;

private:
    double mPosition = 0;
    double mMin = 0;
    double mMax = 100;
    double mSectionEnd1 = 50;
    double mSectionEnd2 = 75;
    int mSectionCount = 3;
    OleColor mSectionColor[3] = {vbGreen, vbYellow, vbRed};
    int mSegmentMargin = 2;
    int mSegmentSize = 5;
    int mSegmentSpacing = 2;
    DirectionStyle mDirection = idUp;
    SegmentStyleKind mSegmentStyle = isRectangle;
    bool mShowOffSegments = true;
    bool mShowBorder = false;
};

} // namespace platform
