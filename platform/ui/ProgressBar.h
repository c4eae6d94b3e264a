#pragma once
// A progress bar: Value between Min and Max (0 and 100 until set), drawn as the share of the range it has
// covered, without a text. A Value outside the range raises 380, as does a range whose Min is not below
// its Max; a new range takes the Value into it.

#include <QProgressBar>

#include "platform/ui/Control.h"

namespace platform {

class ProgressBar : public QProgressBar, public Control {
    Q_OBJECT
    MW_CONTROL_PROPERTIES
    Q_PROPERTY(double Min READ Min WRITE SetMin)
    Q_PROPERTY(double Max READ Max WRITE SetMax)
    Q_PROPERTY(double Value READ Value WRITE SetValue)

public:
    explicit ProgressBar(QWidget* parent = nullptr);

    double Min() const { return mMin; }
    void SetMin(double min);
    double Max() const { return mMax; }
    void SetMax(double max);
    double Value() const { return mValue; }
    void SetValue(double value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void SetRange(double min, double max);
    void ApplyValue();
    bool DrawsDifferently(int steps, int otherSteps) const;

    double mMin = 0;
    double mMax = 100;
    double mValue = 0;
    int mPaintedSteps = -1;
};

} // namespace platform
