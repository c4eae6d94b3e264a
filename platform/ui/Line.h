#pragma once
// A line drawn between two end points, X1/Y1 and X2/Y2 in twips of its container, as wide as BorderWidth
// (pixels), solid or dotted. It is a decoration only: the mouse goes through it to whatever lies below.

#include <QWidget>
#include <string>

#include "platform/ui/Colors.h"

namespace platform {

enum LineBorderStyle : int { vbBorderSolid = 1, vbBorderDot = 3 };

class Line : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double X1 READ X1 WRITE SetX1)
    Q_PROPERTY(double Y1 READ Y1 WRITE SetY1)
    Q_PROPERTY(double X2 READ X2 WRITE SetX2)
    Q_PROPERTY(double Y2 READ Y2 WRITE SetY2)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE SetBorderWidth)
    Q_PROPERTY(uint BorderColor READ BorderColor WRITE SetBorderColor)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(std::string Tag READ Tag WRITE SetTag)

public:
    explicit Line(QWidget* parent = nullptr);

    double X1() const { return mX1; }
    void SetX1(double x) { Place(x, mY1, mX2, mY2); }
    double Y1() const { return mY1; }
    void SetY1(double y) { Place(mX1, y, mX2, mY2); }
    double X2() const { return mX2; }
    void SetX2(double x) { Place(mX1, mY1, x, mY2); }
    double Y2() const { return mY2; }
    void SetY2(double y) { Place(mX1, mY1, mX2, y); }
    // All four at once.
    void Place(double x1, double y1, double x2, double y2);

    int BorderWidth() const { return mBorderWidth; }
    // Less than 1 raises 380.
    void SetBorderWidth(int width);
    OleColor BorderColor() const { return mBorderColor; }
    void SetBorderColor(OleColor color);
    int BorderStyle() const { return mBorderStyle; }
    // vbBorderSolid or vbBorderDot; anything else raises 380.
    void SetBorderStyle(int style);

    // The line's own flag: a line in a hidden container still reads True.
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool visible) { setVisible(visible); }
    const std::string& Tag() const { return mTag; }
    void SetTag(const std::string& tag) { mTag = tag; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Relayout();

    double mX1 = 0;
    double mY1 = 0;
    double mX2 = 0;
    double mY2 = 0;
    int mBorderWidth = 1;
    OleColor mBorderColor = vbWindowText;
    int mBorderStyle = vbBorderSolid;
    std::string mTag;
};

} // namespace platform
