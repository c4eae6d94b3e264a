#pragma once

#include "platform/runtime/VBError.h"

namespace mwtest {

// The number of the VBError that f raises, 0 when it raises none.
template <typename F>
int ErrorNumber(F&& f) {
    try {
        f();
    } catch (const vb::VBError& e) {
        return e.Number;
    }
    return 0;
}

} // namespace mwtest
