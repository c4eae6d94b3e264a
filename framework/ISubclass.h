#pragma once
// A handler of window messages (see MSubclass). MsgResponse, read at every dispatch, says how the handler is
// combined with the window's own handling of the message: not at all (ResponseConsume), after the handlers
// (ResponseCallAfter, decided by the last handler) or before them (ResponseCallBefore, decided by the first).
//
// A handler that goes away detaches itself from every message it is still attached to, so that no window
// calls a handler that no longer exists.

#include <cstdint>
#include <vector>

#include "platform/ui/Guarded.h"

class QWidget;

enum EMsgResponse : std::int32_t { ResponseConsume = 0, ResponseCallAfter = 1, ResponseCallBefore = 2 };

class ISubclass;
void AttachMessage(ISubclass* handler, QWidget* hwnd, std::int32_t msg);
void DetachMessage(ISubclass* handler, QWidget* hwnd, std::int32_t msg);

class ISubclass {
public:
    ISubclass() = default;
    virtual ~ISubclass();
    ISubclass(const ISubclass&) = delete;
    ISubclass& operator=(const ISubclass&) = delete;

    virtual std::int32_t MsgResponse() const { return mMsgResponse; }
    virtual void SetMsgResponse(std::int32_t response) { mMsgResponse = response; }
    // Handles the message; the result goes back to the sender unless the window's own handling runs after.
    virtual std::int32_t WindowProc(QWidget* hwnd, std::int32_t iMsg, std::intptr_t wParam, std::intptr_t lParam);

private:
    friend void AttachMessage(ISubclass* handler, QWidget* hwnd, std::int32_t msg);
    friend void DetachMessage(ISubclass* handler, QWidget* hwnd, std::int32_t msg);

    struct Attachment {
        platform::Guarded<QWidget> Window;
        std::int32_t Msg = 0;
    };
    std::vector<Attachment> mAttachments;
    std::int32_t mMsgResponse = ResponseConsume;
};
