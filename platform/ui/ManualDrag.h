#pragma once
// The manual drag of a control across the program's windows. Once a control has begun one, every move and
// the release of the mouse go by their screen position to the drop target under the pointer, whichever
// widget Qt hands them to: the nearest tree, tabbed dialog or form (the widget itself or an ancestor)
// raises DragOver (vbEnter when the drag comes onto it, vbOver while it moves there, vbLeave when it goes
// off) and, at the release, DragDrop, each naming the dragging control as the source. A release over
// nothing of the program drops on the source's form. Presses during the drag go nowhere. While it lasts
// the pointer shows the source's drag icon (a drag arrow when it has none).

#include <QPixmap>
#include <functional>

class QPoint;
class QWidget;

namespace platform {

class Control;

// What a drop target is: the widget whose top left corner the events' x and y (twips) count from, and its
// two events.
class DragTarget {
public:
    virtual ~DragTarget() = default;
    virtual QWidget& DragArea() = 0;
    // Where the area's own origin lies, in its pixels (a form's client area begins below its menu bar).
    virtual QPoint DragOrigin() const;
    virtual void RaiseDragOver(Control& source, double x, double y, int state) = 0;
    virtual void RaiseDragDrop(Control& source, double x, double y) = 0;
};

// Begins the drag of `source` (a drag in progress, of this or another control, is cancelled first);
// `ended` runs once, when the drag ends by a drop or a cancel, before DragDrop is raised.
void BeginManualDrag(Control& source, std::function<void()> ended);
// Drops at the pointer (drop) or cancels; does nothing unless `source` is dragging.
void EndManualDrag(Control& source, bool drop);
// The pointer while `source` drags; a null picture shows the drag arrow.
void SetManualDragIcon(Control& source, const QPixmap& icon);

} // namespace platform
