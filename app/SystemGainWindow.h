#pragma once
// A static summary of one channel's gains, filters, automixer, cancellers and open microphones, meant to pop
// up while the pointer rolls over its owner. Nothing fills its fields. The owner is reached late-bound, by its
// Boolean property "RolloverActive": once the pointer has moved over the window a second time while that is
// True, the window clears it and hides itself.

#include "platform/ui/Form.h"
#include "platform/ui/Guarded.h"

class QMouseEvent;

class SystemGainWindow : public platform::Form {
    Q_OBJECT

public:
    explicit SystemGainWindow(QWidget* parent = nullptr);

    QObject* Owner() const { return mOwner; }
    void SetOwner(QObject* owner) { mOwner = owner; }

    // The pointer moved to x, y (twips) over the window.
    void Form_MouseMove(double x, double y);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void Form_Load();

    platform::Guarded<QObject> mOwner;
    double mLastX = -99;
    double mLastY = -99;
    int mMoveCount = 0;
};
