/*
 * Translates between state codes and their names through one table indexed by the code.
 */
#include "framework/CSettingsCacheElement.h"

#include <array>

#include "platform/runtime/Strings.h"

namespace {

// The order must follow StateCode: QUERYING is 1 and so stands second.
const std::array<const char*, 6> kStateNames{"UNDEFINED", "QUERYING", "DEFINED", "PREPARINGFORSYNCH",
                                             "RESTORINGAFTERSYNCH", "NORESTORE"};

} // namespace

std::string CSettingsCacheElement::State() const {
    // The unsigned cast makes a negative code huge, so one range test covers both ends.
    auto code = static_cast<std::size_t>(mState);
    return code < kStateNames.size() ? kStateNames[code] : kStateNames[UNDEFINED];
}

void CSettingsCacheElement::SetState(const std::string& name) {
    for (std::size_t code = 0; code < kStateNames.size(); ++code) {
        if (vb::EqualsText(name, kStateNames[code])) {
            mState = static_cast<StateCode>(code);
            return;
        }
    }
}
