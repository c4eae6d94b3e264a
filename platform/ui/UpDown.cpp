/*
 * Steps a number by arrow buttons or keys and keeps it in line with a buddy text box. Clicks, the
 * control's own keys and the keys filtered from the buddy's editor all end in Step, which picks
 * the starting number and hands the result to SetValue. SetValue clamps, writes the buddy's text
 * and then raises Change, so a handler finds both already up to date.
 */
#include "platform/ui/UpDown.h"

#include <QKeyEvent>
#include <QToolButton>
#include <algorithm>
#include <string>

#include "platform/ui/TextBox.h"

namespace platform {

UpDown::UpDown(QWidget* parent)
    : QWidget(parent), Control(static_cast<QWidget&>(*this)), mUp(new QToolButton(this)), mDown(new QToolButton(this)) {
    mUp->setArrowType(Qt::UpArrow);
    mDown->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {mUp, mDown}) {
        // The arrows take no focus, so the Up and Down keys are not caught by a button.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
    }
    setFocusPolicy(Qt::StrongFocus);
    connect(mUp, &QToolButton::clicked, this, [this] { Step(1); });
    connect(mDown, &QToolButton::clicked, this, [this] { Step(-1); });
}

// Min may be greater than Max; std::clamp needs its bounds in order, hence the min and max.
int UpDown::Clamp(int value) const { return std::clamp(value, std::min(mMin, mMax), std::max(mMin, mMax)); }

void UpDown::SetMin(int min) {
    mMin = min;
    SetValue(mValue);
}

void UpDown::SetMax(int max) {
    mMax = max;
    SetValue(mValue);
}

void UpDown::SetValue(int value) {
    const int clamped = Clamp(value);
    const bool changed = clamped != mValue;
    mValue = clamped;
    if (mBuddy && mBuddy->Text() != std::to_string(mValue)) mBuddy->SetText(std::to_string(mValue));
    if (changed) Change.Raise();
}

void UpDown::SetBuddy(TextBox* buddy) {
    // Without this the former buddy's arrow keys would go on stepping this control.
    if (mBuddy) mBuddy->Editor().removeEventFilter(this);
    mBuddy = buddy;
    if (mBuddy) mBuddy->Editor().installEventFilter(this);
}

void UpDown::Step(int direction) {
    int from = mValue;
    if (mBuddy) {
        try {
            size_t used = 0;
            const std::string text = mBuddy->Text();
            const int typed = std::stoi(text, &used);
            // std::stoi stops at the first character that is no digit: "12abc" gives 12 with 2 of
            // 5 characters used, so Value is taken instead. Empty text and numbers too large for
            // an int throw and end the same way.
            if (used == text.size()) from = Clamp(typed);
        } catch (const std::exception&) {
        }
    }
    // Up moves towards Max even when the range is reversed: with Min 10, Max 0 and Increment 1, up
    // from 5 gives 4.
    const int step = mIncrement * (mMin <= mMax ? direction : -direction);
    mValue = from;
    SetValue(from + step);
    // A value typed into the buddy and stepped back to itself still shows the number.
    if (mBuddy && mBuddy->Text() != std::to_string(mValue)) mBuddy->SetText(std::to_string(mValue));
}

void UpDown::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int half = height() / 2;
    mUp->setGeometry(0, 0, width(), half);
    // The lower arrow takes the odd pixel: a height of 25 splits into 12 and 13.
    mDown->setGeometry(0, half, width(), height() - half);
    WidgetGeometryChanged();
}

void UpDown::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        Step(event->key() == Qt::Key_Up ? 1 : -1);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && isEnabled()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            Step(key->key() == Qt::Key_Up ? 1 : -1);
            // Returning true keeps the key from the editor; a disabled up-down leaves its buddy's
            // keys alone.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace platform
