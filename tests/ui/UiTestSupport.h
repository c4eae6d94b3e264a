#pragma once
// Helpers of the UI tests: an event log, and shown forms that are active so that focus and keys work.

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <string>
#include <vector>

#include "platform/runtime/VBError.h"
#include "support/VBErrors.h"
#include "platform/ui/Form.h"

namespace mwtest {

struct EventLog {
    std::vector<std::string> Entries;

    auto Record(std::string entry) {
        return [this, entry] { Entries.push_back(entry); };
    }
    void Add(std::string entry) { Entries.push_back(std::move(entry)); }
    void Clear() { Entries.clear(); }
};

// Owns a form for a test: deletes it at the end unless the form has gone already.
class FormHolder {
public:
    explicit FormHolder(platform::Form* form = new platform::Form) : mForm(form) {}
    ~FormHolder() { delete mForm.data(); }
    FormHolder(const FormHolder&) = delete;
    FormHolder& operator=(const FormHolder&) = delete;

    platform::Form* operator->() const { return mForm; }
    platform::Form& operator*() const { return *mForm; }
    platform::Form* get() const { return mForm; }

    // Shows the form modeless and lets the offscreen platform make it the active window.
    void ShowActive() {
        mForm->Show();
        QApplication::processEvents();
    }

private:
    QPointer<platform::Form> mForm;
};

// QTest keeps the buttons it pressed across tests; one that an earlier test never released would be held in
// every later move. Tests of what the buttons held decide start from none.
inline void ReleaseTestMouseButtons() { QTestPrivate::qtestMouseButtons = Qt::NoButton; }

// Runs the deletions that forms and controls scheduled with deleteLater.
inline void RunDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace mwtest
