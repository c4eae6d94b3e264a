#include "framework/MSubclass.h"

#include <algorithm>
#include <cerrno>
#include <string>

#include "framework/WindowMessageEvent.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Clock.h"
#include "platform/system/QtThreads.h"
#include "platform/ui/EventFilter.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/Reflection.h"
#include "platform/ui/WidgetEvents.h"

namespace {

// --- The widget's property list ---

std::string WindowNumber(const QWidget* window) { return std::to_string(reinterpret_cast<std::uintptr_t>(window)); }
std::string PairCountName(const std::string& n) { return "C" + n; }
std::string MessagePrefix(const std::string& n, std::int32_t msg) { return n + "#" + std::to_string(msg); }
std::string HandlerCountName(const std::string& n, std::int32_t msg) { return MessagePrefix(n, msg) + "C"; }
std::string HandlerName(const std::string& n, std::int32_t msg, int i) {
    return MessagePrefix(n, msg) + "#" + std::to_string(i);
}

int GetCount(const QWidget* window, const std::string& name) { return platform::IntProperty(*window, name); }
// A count of 0 removes the property: a widget without pairs carries none of these.
void SetCount(QWidget* window, const std::string& name, int count) {
    if (count > 0) platform::SetIntProperty(*window, name, count);
    else platform::ClearProperty(*window, name);
}
void RemoveProperty(QWidget* window, const std::string& name) { platform::ClearProperty(*window, name); }

ISubclass* GetHandler(const QWidget* window, const std::string& name) {
    return static_cast<ISubclass*>(platform::PointerProperty(*window, name));
}
void SetHandler(QWidget* window, const std::string& name, ISubclass* handler) {
    platform::SetPointerProperty(*window, name, handler);
}

int HandlerCount(const QWidget* window, std::int32_t msg) {
    return GetCount(window, HandlerCountName(WindowNumber(window), msg));
}
ISubclass* HandlerAt(const QWidget* window, std::int32_t msg, int i) {
    return GetHandler(window, HandlerName(WindowNumber(window), msg, i));
}
int PositionOf(const QWidget* window, std::int32_t msg, const ISubclass* handler) {
    const int count = HandlerCount(window, msg);
    for (int i = 1; i <= count; ++i) {
        if (HandlerAt(window, msg, i) == handler) return i;
    }
    return 0;
}

[[noreturn]] void RaiseSubclassError(SubclassError code, const char* description) {
    throw vb::VBError(vbObjectError | code, description, std::string(program_invocation_short_name) + ".WindowProc");
}

// --- Messages ---

// The message a Qt event stands for; false for events that carry none.
bool MessageOf(QEvent* event, std::int32_t& msg, std::intptr_t& wParam, std::intptr_t& lParam) {
    if (event->type() == WindowMessageEvent::EventType()) {
        auto* message = static_cast<WindowMessageEvent*>(event);
        msg = message->Msg;
        wParam = message->WParam;
        lParam = message->LParam;
        return true;
    }
    QWidget* child = platform::ChildWidgetOf(*event);
    if (!child) return false;
    msg = WM_PARENTNOTIFY;
    wParam = platform::IsChildAdded(*event) ? WM_CREATE : WM_DESTROY;
    lParam = reinterpret_cast<std::intptr_t>(child);
    return true;
}

// The widget's own handling, past every event filter.
std::int32_t CallOwnHandling(QWidget* window, QEvent* event) {
    if (event->type() == WindowMessageEvent::EventType()) {
        auto* message = static_cast<WindowMessageEvent*>(event);
        message->Result = 0;
        platform::HandleOwnEvent(*window, *event);
        return message->Result;
    }
    return platform::HandleOwnEvent(*window, *event) ? 1 : 0;
}

// --- Dispatch ---

struct Dispatching {
    platform::Guarded<QWidget> Window;
    QEvent* Event = nullptr;
    std::int32_t Msg = 0;
};

std::int32_t gCurrentMessage = 0;
// The dispatch in progress; a nested dispatch puts the outer one (and its message) back when it ends, so that
// the outer handler still passes its own message to its own window.
Dispatching gDispatching;

std::int32_t Dispatch(QWidget* window, std::int32_t msg, std::intptr_t wParam, std::intptr_t lParam, QEvent* event) {
    if (HandlerCount(window, msg) == 0) return CallOwnHandling(window, event);
    const Dispatching outer = gDispatching;
    struct Restore {
        const Dispatching& Outer;
        ~Restore() {
            gDispatching = Outer;
            if (Outer.Window) gCurrentMessage = Outer.Msg;
        }
    } restore{outer};

    platform::Guarded<QWidget> alive(window);
    std::int32_t result = 0;
    bool ownCalled = false;
    for (int i = 1; alive && i <= HandlerCount(window, msg); ++i) {
        ISubclass* handler = HandlerAt(window, msg, i);
        if (!handler) break;
        gCurrentMessage = msg;
        gDispatching = {window, event, msg};
        if (i == 1 && !ownCalled && handler->MsgResponse() == ResponseCallBefore) {
            result = CallOwnHandling(window, event);
            ownCalled = true;
            if (!alive) break;
        }
        result = handler->WindowProc(window, msg, wParam, lParam);
        if (!alive) break;
        // A handler that detached (or went) meanwhile leaves its place to the next one and decides nothing more.
        const int now = PositionOf(window, msg, handler);
        if (now == 0) {
            --i;
            continue;
        }
        i = now;
        if (i == HandlerCount(window, msg) && !ownCalled && handler->MsgResponse() == ResponseCallAfter) {
            gDispatching = {window, event, msg};
            result = CallOwnHandling(window, event);
            ownCalled = true;
        }
    }
    return result;
}

bool FilterSubclassed(QObject& watched, QEvent& event) {
    if (!watched.isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(&watched);
    std::int32_t msg = 0;
    std::intptr_t wParam = 0;
    std::intptr_t lParam = 0;
    if (!MessageOf(&event, msg, wParam, lParam) || HandlerCount(window, msg) == 0) return false;
    const std::int32_t result = Dispatch(window, msg, wParam, lParam, &event);
    if (event.type() == WindowMessageEvent::EventType()) static_cast<WindowMessageEvent&>(event).Result = result;
    return true;
}

// One filter for every subclassed widget, living on the user-interface thread.
platform::EventFilter& Filter() {
    static auto* filter = new platform::EventFilter(FilterSubclassed);
    return *filter;
}

} // namespace

ISubclass::~ISubclass() {
    const auto attachments = mAttachments;
    for (const auto& a : attachments) {
        if (a.Window) DetachMessage(this, a.Window, a.Msg);
    }
}

std::int32_t ISubclass::WindowProc(QWidget*, std::int32_t, std::intptr_t, std::intptr_t) { return 0; }

void AttachMessage(ISubclass* handler, QWidget* hwnd, std::int32_t msg) {
    if (!hwnd) RaiseSubclassError(errInvalidWindow, "Invalid window");
    if (!handler) vb::Raise(vb::errObjectRequired, "MSubclass.AttachMessage");
    // An event filter only works on the thread the widget lives in; nothing of the widget is read otherwise.
    if (!platform::OnThreadOf(*hwnd))
        RaiseSubclassError(errCantSubclass, "Can't subclass window");
    if (PositionOf(hwnd, msg, handler) != 0)
        RaiseSubclassError(errAlreadyHandled, "Message already handled by another class");

    const std::string n = WindowNumber(hwnd);
    const int pairs = GetCount(hwnd, PairCountName(n));
    if (pairs == 0) {
        Filter().Install(*hwnd);
        platform::SetPointerProperty(*hwnd, n, &Filter());
    }
    SetCount(hwnd, PairCountName(n), pairs + 1);
    const int count = HandlerCount(hwnd, msg) + 1;
    SetCount(hwnd, HandlerCountName(n, msg), count);
    SetHandler(hwnd, HandlerName(n, msg, count), handler);
    handler->mAttachments.push_back({hwnd, msg});
}

void DetachMessage(ISubclass* handler, QWidget* hwnd, std::int32_t msg) {
    if (!handler || !hwnd) return;
    const int position = PositionOf(hwnd, msg, handler);
    if (position == 0) return;
    const std::string n = WindowNumber(hwnd);
    const int count = HandlerCount(hwnd, msg);
    for (int i = position; i < count; ++i) SetHandler(hwnd, HandlerName(n, msg, i), HandlerAt(hwnd, msg, i + 1));
    RemoveProperty(hwnd, HandlerName(n, msg, count));
    SetCount(hwnd, HandlerCountName(n, msg), count - 1);

    const int pairs = GetCount(hwnd, PairCountName(n));
    if (pairs <= 1) {
        Filter().Remove(*hwnd);
        RemoveProperty(hwnd, n);
        RemoveProperty(hwnd, PairCountName(n));
    } else {
        SetCount(hwnd, PairCountName(n), pairs - 1);
    }
    auto& list = handler->mAttachments;
    auto it = std::find_if(list.begin(), list.end(), [&](const ISubclass::Attachment& a) {
        return a.Window == hwnd && a.Msg == msg;
    });
    if (it != list.end()) list.erase(it);
}

std::int32_t CurrentMessage() { return gCurrentMessage; }

std::int32_t CallOldWindowProc(QWidget*, std::int32_t iMsg, std::intptr_t wParam, std::intptr_t lParam) {
    QWidget* window = gDispatching.Window;
    if (!window || !gDispatching.Event) return 0;
    // The message being dispatched goes on as the event it came in; any other travels as a window message.
    if (iMsg == gDispatching.Msg && gDispatching.Event->type() != WindowMessageEvent::EventType())
        return CallOwnHandling(window, gDispatching.Event);
    WindowMessageEvent message(iMsg, wParam, lParam);
    return CallOwnHandling(window, &message);
}

std::int32_t SubclassWindowProc(QWidget* hwnd, std::int32_t iMsg, std::intptr_t wParam, std::intptr_t lParam) {
    if (!hwnd) return 0;
    WindowMessageEvent message(iMsg, wParam, lParam);
    return Dispatch(hwnd, iMsg, wParam, lParam, &message);
}

std::int32_t SendWindowMessage(QWidget* hwnd, std::int32_t msg, std::intptr_t wParam, std::intptr_t lParam) {
    if (!hwnd) return 0;
    WindowMessageEvent message(msg, wParam, lParam);
    platform::SendEvent(*hwnd, message);
    return message.Result;
}

bool PostWindowMessage(QWidget* hwnd, std::int32_t msg, std::intptr_t wParam, std::intptr_t lParam) {
    if (!hwnd) return false;
    platform::Guarded<QWidget> window(hwnd);
    platform::Post([window, msg, wParam, lParam] {
        if (window) SendWindowMessage(window, msg, wParam, lParam);
    });
    return true;
}
