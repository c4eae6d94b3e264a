#pragma once
// The application-wide filter that gives forms and controls the keyboard and validation order the program
// is written for: the default and cancel buttons take Enter and Escape first, then a form with key preview sees
// KeyDown, KeyPress and KeyUp, then the control that has the focus, and only then the Qt widget does its
// own work with the key. When the focus is about to leave a control for one that causes validation, the
// control's Validate runs; a cancel puts the focus back and drops the mouse press that moved it.

#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWidget;

namespace platform {

class Control;
class Form;

class InputRouter : public QObject {
    Q_OBJECT

public:
    // Installs the filter once per application; forms and controls call it when they are made.
    static void Install();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    InputRouter();
    bool RouteKey(QWidget* receiver, QKeyEvent* event);
    bool ClickDefaultOrCancel(Form* form, Control* control, const QKeyEvent& event);
    void OnFocusChanged(QWidget* old, QWidget* now);

    const bool mServesOwnFormsOnly;  // a library's copy of this layer, installed after the program's
    QPointer<QWidget> mDropPressFor;
    int mLastFocusInReason = 0;
    bool mRestoringFocus = false;
};

} // namespace platform
