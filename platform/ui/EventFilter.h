#pragma once
// Watching another object's events: a filter that hands every event of the objects it is installed on to
// a function, which says whether the event is taken (and goes no further) or passes on.

#include <QObject>
#include <functional>

class QEvent;

namespace platform {

class EventFilter : public QObject {
public:
    using Handler = std::function<bool(QObject& watched, QEvent& event)>;

    explicit EventFilter(Handler handler, QObject* parent = nullptr);

    // The filter sees the object's events until it is removed or either of them goes.
    void Install(QObject& watched);
    void Remove(QObject& watched);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler mHandler;
};

} // namespace platform
