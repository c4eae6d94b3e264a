#pragma once
// The drawing control's view: renders a DxfDocument (LINE, POLYLINE, TEXT, INSERT with nested and scaled
// blocks, CIRCLE, ARC) in their layers' or own colours, leaving out layers that are off or frozen. It fits
// the drawing's extents into the widget, refits on every resize, zooms in and out by two about a point, shows
// the pointer picture it is given and reports mouse presses with the button (1 left, 2 right) and position.

#include <QWidget>
#include <memory>

#include "platform/dxf/DxfDocument.h"
#include "platform/runtime/Event.h"
#include "platform/ui/Control.h"

namespace platform {

class DxfView : public QWidget, public Control {
    Q_OBJECT
    MW_CONTROL_PROPERTIES

public:
    explicit DxfView(QWidget* parent = nullptr);

    DxfDocument& Document() { return mDocument; }
    const DxfDocument& Document() const { return mDocument; }

    // Redraws after the entities changed; the extents are taken anew.
    void Redraw();
    void Fit();
    // Twice or half the scale, keeping the point (x, y in the widget's pixels) where it is.
    void ZoomIn(double x, double y);
    void ZoomOut(double x, double y);
    double Scale() const { return mScale; }
    void SetPointerPicture(const QCursor& cursor) { setCursor(cursor); }

    // Button (1 left, 2 right, 4 middle), shift state, x, y in the widget's pixels.
    vb::Event<int, int, double, double> MouseDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Extents {
        double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
        bool Empty = true;
        void Add(double x, double y);
    };
    void Measure();
    void Zoom(const QPointF& at, double factor);

    DxfDocument mDocument;
    Extents mExtents;
    double mScale = 1;
    double mOriginX = 0, mOriginY = 0;  // the drawing point at the widget's top-left corner
};

} // namespace platform
