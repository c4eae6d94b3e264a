/*
 * Passes watched objects' events to a handler function, whose true result stops the event.
 */
#include "platform/ui/EventFilter.h"

namespace platform {

EventFilter::EventFilter(Handler handler, QObject* parent) : QObject(parent), mHandler(std::move(handler)) {}

void EventFilter::Install(QObject& watched) { watched.installEventFilter(this); }

void EventFilter::Remove(QObject& watched) { watched.removeEventFilter(this); }

bool EventFilter::eventFilter(QObject* watched, QEvent* event) {
    // With an empty handler the events simply pass on.
    return mHandler && watched && event && mHandler(*watched, *event);
}

} // namespace platform
