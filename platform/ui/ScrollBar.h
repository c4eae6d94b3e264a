#pragma once
// The scroll bars: Min, Max and Value as 32-bit numbers (pages wider than 32,767 twips scroll too),
// SmallChange for the arrows and LargeChange for a click beside the thumb. Change is raised after Value has
// changed (by code, an arrow, a page click, or at the end of a drag); Scroll while the thumb is dragged.
// A Value outside Min to Max raises 380.

#include <QScrollBar>

#include "platform/ui/Control.h"

namespace platform {

class ScrollBar : public QScrollBar, public Control {
    Q_OBJECT
    MW_CONTROL_PROPERTIES
    Q_PROPERTY(int Min READ Min WRITE SetMin)
    Q_PROPERTY(int Max READ Max WRITE SetMax)
    Q_PROPERTY(int Value READ Value WRITE SetValue)
    Q_PROPERTY(int SmallChange READ SmallChange WRITE SetSmallChange)
    Q_PROPERTY(int LargeChange READ LargeChange WRITE SetLargeChange)

public:
    ScrollBar(Qt::Orientation orientation, QWidget* parent);

    int Min() const { return minimum(); }
    void SetMin(int min) { setMinimum(min); }
    int Max() const { return maximum(); }
    void SetMax(int max) { setMaximum(max); }
    int Value() const { return value(); }
    void SetValue(int value);
    int SmallChange() const { return singleStep(); }
    void SetSmallChange(int change) { setSingleStep(change); }
    int LargeChange() const { return pageStep(); }
    void SetLargeChange(int change) { setPageStep(change); }

    // The mouse wheel turned over `area` (a window this bar scrolls) scrolls the bar, as over the bar itself.
    void ScrollWithWheelOver(QWidget& area);

    vb::Event<> Change;
    vb::Event<> Scroll;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int mValueAtPress = 0;
};

} // namespace platform
