/*
 * Turns a failing step into a log line and a False result; a VBError keeps its own number, while
 * other standard exceptions are logged under errInvalidCall.
 */
#include "project/IgnoreErrors.h"

#include <exception>

#include "framework/MDebug.h"
#include "platform/runtime/VBError.h"

bool IgnoreErrors(std::string_view className, std::string_view procedure, const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const vb::VBError& e) {
        LogError(className, procedure, e.Number, e.Description);
    } catch (const std::exception& e) {
        LogError(className, procedure, vb::errInvalidCall, e.what());
    }
    return false;
}
