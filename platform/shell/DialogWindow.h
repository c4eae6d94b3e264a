#pragma once
// What a dialog procedure may do with the window made from its template: set and read the texts of its
// controls by identifier, and leave a result for the message it is handling.

#include <string>

#include "platform/shell/ComTypes.h"

namespace platform {

class DialogWindow {
public:
    // Texts are Windows-1252. False when there is no control with that identifier.
    virtual bool SetItemText(int id, const std::string& text) = 0;
    virtual std::string ItemText(int id) const = 0;
    // The answer to a notification, read by whoever sent it.
    virtual void SetMessageResult(LRESULT result) = 0;

protected:
    virtual ~DialogWindow() = default;
};

} // namespace platform
