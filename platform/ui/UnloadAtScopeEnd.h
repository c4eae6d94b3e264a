#pragma once
// A form made for one question is unloaded when the scope that asks it ends, however that scope ends: a modal
// show that failed, or a caller that returns early, would otherwise leave the loaded form behind for the rest
// of the program's life.

#include <QPointer>

#include "platform/ui/Form.h"

namespace platform {

class UnloadAtScopeEnd {
public:
    explicit UnloadAtScopeEnd(Form& form) : mForm(&form) {}
    ~UnloadAtScopeEnd() {
        // A form its own buttons unloaded is finished, and a second unload does nothing; one that was never
        // loaded is only deleted.
        if (!mForm) return;
        try {
            Unload(*mForm);
        } catch (...) {
        }
    }
    UnloadAtScopeEnd(const UnloadAtScopeEnd&) = delete;
    UnloadAtScopeEnd& operator=(const UnloadAtScopeEnd&) = delete;

private:
    QPointer<Form> mForm;
};

} // namespace platform
