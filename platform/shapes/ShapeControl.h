#pragma once
// The clickable shape: an outline of one of eighteen kinds, filled, bordered and captioned, that reports a
// click. Outside its outline it is transparent to the mouse, so the control underneath sees those presses.

#include <QPainterPath>
#include <string>

#include "platform/instruments/Instrument.h"
#include "platform/runtime/Event.h"
#include "platform/ui/DrawnText.h"

namespace platform {

class ShapeControl : public Instrument, public DrawsTexts {
    Q_OBJECT
    Q_PROPERTY(int Shape READ Shape WRITE SetShape)
    Q_PROPERTY(std::string Caption READ Caption WRITE SetCaption)

public:
    // Outline kinds, as stored.
    enum ShapeKind : int {
        fxRectangle = 0,
        fxSquare = 1,
        fxOval = 2,
        fxCircle = 3,
        fxRoundedRectangle = 4,
        fxRoundedSquare = 5,
        fxOctagon = 6,
        fxStar = 7,
        fxEquilateralTriangle = 8,
        fxRightTriangle = 9,
        fxTriangleUp = 10,
        fxTriangleLeft = 11,
        fxTriangleDown = 12,
        fxDiamond = 13,
        fxPentagon = 14,
        fxHexagon = 15,
        fxPolygon = 16,
        fxLine = 17,
    };

    explicit ShapeControl(QWidget* parent = nullptr);

    int Shape() const { return mShape; }
    void SetShape(int kind);
    OleColor BackColor() const { return mFill; }
    void SetBackColor(OleColor color);
    OleColor ForeColor() const { return mForeColor; }
    void SetForeColor(OleColor color);
    OleColor BorderColor() const { return mBorderColor; }
    void SetBorderColor(OleColor color);
    int BorderWidth() const { return mBorderWidth; }
    void SetBorderWidth(int pixels);
    const std::string& Caption() const { return mCaption; }
    void SetCaption(const std::string& caption);
    // 1 fills the outline with BackColor; 0 leaves the inside transparent, so only the border is drawn.
    int BackStyle() const { return mBackStyle; }
    void SetBackStyle(int style);

    // The outline in the widget's pixels.
    QPainterPath Outline() const;

    // The outer bevel of a hot spot: 0 none, 5 a band in BOuterColor1 with BOuterColor2 inside it.
    int BOuterStyle() const { return mOuterStyle; }
    void SetBOuterStyle(int style);
    OleColor BOuterColor1() const { return mOuterColor1; }
    void SetBOuterColor1(OleColor color);
    OleColor BOuterColor2() const { return mOuterColor2; }
    void SetBOuterColor2(OleColor color);
    // Draws the shape now (a hot spot is drawn once, when its window first paints).
    void PaintNow() { repaint(); }

    vb::Event<> Click;
    // Button, shift, x and y in twips.
    vb::Event<int, int, double, double> MouseDown;
    vb::Event<int, int, double, double> MouseUp;

public:
    std::vector<DrawnText> DrawnTexts() const override;

protected:
    void Paint(QPainter& p) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QFont CaptionFont() const;
    QRect CaptionArea() const { return rect().adjusted(2, 1, -2, -1); }
    static constexpr int kCaptionFlags = Qt::AlignCenter | Qt::TextWordWrap;
    bool Hits(const QPointF& at) const;

    int mShape = fxRoundedRectangle;
    OleColor mFill = vbWhite;
    OleColor mForeColor = vbBlack;
    OleColor mBorderColor = vbBlack;
    int mBorderWidth = 1;
    std::string mCaption;
    int mBackStyle = 1;
    bool mPressed = false;
    int mOuterStyle = 0;
    OleColor mOuterColor1 = 0;
    OleColor mOuterColor2 = 0;
};

} // namespace platform
