#pragma once
// An up-down control: two arrows that step Value by Increment between Min and Max (no wrapping) and write
// it into the buddy text box. The arrows step on a click, and the Up and Down keys step while the up-down
// or its buddy has the focus. Change is raised after every change of Value, by the user or by code.
// A buddy whose text is no number is stepped from Value.

#include <QPointer>
#include <QWidget>

#include "platform/runtime/Event.h"
#include "platform/ui/Control.h"

class QToolButton;

namespace platform {

class TextBox;

class UpDown : public QWidget, public Control {
    Q_OBJECT
    MW_CONTROL_PROPERTIES
    Q_PROPERTY(int Min READ Min WRITE SetMin)
    Q_PROPERTY(int Max READ Max WRITE SetMax)
    Q_PROPERTY(int Increment READ Increment WRITE SetIncrement)
    Q_PROPERTY(int Value READ Value WRITE SetValue)

public:
    explicit UpDown(QWidget* parent = nullptr);

    int Min() const { return mMin; }
    void SetMin(int min);
    int Max() const { return mMax; }
    void SetMax(int max);
    int Increment() const { return mIncrement; }
    void SetIncrement(int increment) { mIncrement = increment; }
    int Value() const { return mValue; }
    // Kept within Min and Max.
    void SetValue(int value);
    TextBox* Buddy() const { return mBuddy; }
    // The buddy shows Value from now on; its arrow keys step it.
    void SetBuddy(TextBox* buddy);

    // One step up (+1) or down (-1), from the buddy's number when it holds one.
    void Step(int direction);

    QToolButton& UpButton() const { return *mUp; }
    QToolButton& DownButton() const { return *mDown; }

    vb::Event<> Change;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int Clamp(int value) const;

    QToolButton* mUp;
    QToolButton* mDown;
    QPointer<TextBox> mBuddy;
    int mMin = 0;
    int mMax = 10;
    int mIncrement = 1;
    int mValue = 0;
};

} // namespace platform
