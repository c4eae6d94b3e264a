#pragma once
// A window message as a Qt event: the message number, its two parameters and the result the window gives.
// A widget that handles such messages itself does so in its event(): it sets Result and returns true.

#include <cstdint>

#include "platform/ui/WidgetEvents.h"

class WindowMessageEvent : public QEvent {
public:
    WindowMessageEvent(std::int32_t msg, std::intptr_t wParam, std::intptr_t lParam)
        : QEvent(EventType()), Msg(msg), WParam(wParam), LParam(lParam) {}

    static QEvent::Type EventType() {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

    std::int32_t Msg;
    std::intptr_t WParam;
    std::intptr_t LParam;
    std::int32_t Result = 0;
};
