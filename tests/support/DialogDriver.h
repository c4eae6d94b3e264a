#pragma once
// Plays the user of the "Update Firmware" dialog while it runs modally: every few milliseconds it looks
// for the dialog and performs the next step whose condition holds. It finds the dialog and its buttons by
// their object names, so it drives the dialog of the loaded library as well as the linked one.

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace mwtest {

class DialogDriver {
public:
    struct Step {
        std::function<bool(QDialog&)> Ready;
        std::function<void(QDialog&)> Act;
    };

    DialogDriver() {
        mTimer.setInterval(5);
        QObject::connect(&mTimer, &QTimer::timeout, [this] { Poll(); });
        mTimer.start();
    }

    static QPushButton* Button(QDialog& d, const char* name) { return d.findChild<QPushButton*>(name); }
    static bool Offered(QDialog& d, const char* name) {
        auto* b = Button(d, name);
        return b && b->isVisible() && b->isEnabled();
    }

    // Clicks the button once it is shown and enabled; before clicking, see runs on the dialog.
    DialogDriver& Click(const char* name, std::function<void(QDialog&)> see = {}) {
        mSteps.push_back({[name](QDialog& d) { return Offered(d, name); },
                          [name, see](QDialog& d) {
                              if (see) see(d);
                              Button(d, name)->click();
                          }});
        return *this;
    }
    DialogDriver& Then(std::function<bool(QDialog&)> ready, std::function<void(QDialog&)> act) {
        mSteps.push_back({std::move(ready), std::move(act)});
        return *this;
    }
    int StepsLeft() const { return static_cast<int>(mSteps.size()); }

private:
    void Poll() {
        if (std::chrono::steady_clock::now() - mStarted > kStepLimit) {
            mTimer.stop();
            ADD_FAILURE() << "the dialog did not get to the next step";
            return;
        }
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog->windowTitle() != "Update Firmware" || mSteps.empty()) return;
        if (!mSteps.front().Ready(*dialog)) return;
        auto step = std::move(mSteps.front());
        mSteps.pop_front();
        // A driver whose steps are done lives on with its test, which may go on for long: it stops looking.
        if (mSteps.empty()) mTimer.stop();
        step.Act(*dialog);
    }

    // Only how long a dialog that never gets to its next step runs before the test says so: on the real
    // clock a firmware round's preparation and upload take minutes, more on a loaded machine.
    static constexpr std::chrono::minutes kStepLimit{10};
    QTimer mTimer;
    std::deque<Step> mSteps;
    std::chrono::steady_clock::time_point mStarted = std::chrono::steady_clock::now();
};

} // namespace mwtest
