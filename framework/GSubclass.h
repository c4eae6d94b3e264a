#pragma once
// The subclassing operations as members of an object, for code that prefers an object to the module.

#include <cstdint>

#include "framework/MSubclass.h"

class GSubclass {
public:
    void AttachMessage(ISubclass* handler, QWidget* hwnd, std::int32_t msg) { ::AttachMessage(handler, hwnd, msg); }
    void DetachMessage(ISubclass* handler, QWidget* hwnd, std::int32_t msg) { ::DetachMessage(handler, hwnd, msg); }
    std::int32_t CurrentMessage() const { return ::CurrentMessage(); }
    std::int32_t CallOldWindowProc(QWidget* hwnd, std::int32_t iMsg, std::intptr_t wParam, std::intptr_t lParam) {
        return ::CallOldWindowProc(hwnd, iMsg, wParam, lParam);
    }
};
