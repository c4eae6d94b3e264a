#pragma once
// The firmware update's first question answered as a user does: the update type chosen, then "Update".

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "comm/FUpdateSelect.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/OptionButton.h"

namespace mwtest {

// While the returned hook lives, the update-type dialog takes the kind ("Thorough" or "Standard") where that
// choice is open to it, and updates.
inline std::unique_ptr<platform::ScopedModalHook> AnswerUpdateTypeWith(const std::string& kind) {
    return std::make_unique<platform::ScopedModalHook>([kind](platform::Form& form) {
        auto* dialog = dynamic_cast<FUpdateSelect*>(&form);
        ASSERT_TRUE(dialog);
        auto& option = dialog->optUpdateType(kind == "Thorough" ? 1 : 0);
        if (option.Enabled()) option.SetValue(true);
        dialog->cmdUpdate->Click.Raise();
    });
}

} // namespace mwtest
