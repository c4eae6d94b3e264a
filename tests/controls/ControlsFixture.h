#pragma once
// What the control tests share: a log of events and change notifications in the order they came, the
// virtual clock, and real mouse and key input on a shown, active window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Event.h"
#include "platform/system/Clock.h"
#include "platform/system/VirtualClock.h"
#include "platform/ui/UserControl.h"

namespace mwtest {

// Events are logged by name ("Change"), change notifications as "~" and the property ("~Value").
class EventLog {
public:
    template <typename... Args>
    void Watch(vb::Event<Args...>& event, const std::string& name) {
        using Scoped = typename vb::Event<Args...>::Scoped;
        mConnections.push_back(std::make_shared<Scoped>(event, [this, name](Args...) { mEntries.push_back(name); }));
    }
    void WatchNotifications(platform::UserControl& control) {
        using Scoped = vb::Event<const std::string&>::Scoped;
        mConnections.push_back(std::make_shared<Scoped>(
            control.PropertyChangedEvent, [this](const std::string& property) { mEntries.push_back("~" + property); }));
    }
    void Add(const std::string& entry) { mEntries.push_back(entry); }
    // What was logged since the last call.
    std::vector<std::string> Take() {
        auto taken = std::move(mEntries);
        mEntries.clear();
        return taken;
    }
    const std::vector<std::string>& Entries() const { return mEntries; }

private:
    std::vector<std::string> mEntries;
    std::vector<std::shared_ptr<void>> mConnections;
};

using Log = std::vector<std::string>;

inline platform::VirtualClock& VClock() { return static_cast<platform::VirtualClock&>(platform::Clock()); }

// A top-level host for a control under test, shown and active so that focus and input behave as on a page.
class Host : public QWidget {
public:
    Host() { resize(400, 300); }
    void ShowActive() {
        show();
        activateWindow();
        QApplication::setActiveWindow(this);
        QCoreApplication::processEvents();
    }
};

// A point given in twips of a widget.
inline QPoint AtTwips(double x, double y) { return QPoint(static_cast<int>(x / 15), static_cast<int>(y / 15)); }

} // namespace mwtest
