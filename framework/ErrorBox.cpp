#include "framework/ErrorBox.h"

#include <cstdlib>

#include "platform/runtime/Variant.h"
#include "platform/system/Prompts.h"

namespace {

ProgramEndHandler& EndHandler() {
    static ProgramEndHandler handler;
    return handler;
}

// The user chose to abort after a failure: no shutdown work, no destructors that might trip over the
// state that failed.
void EndProgram() {
    if (auto& handler = EndHandler()) {
        handler();
        return;
    }
    std::_Exit(EXIT_FAILURE);
}

} // namespace

bool CheckObject(const void* object) {
    if (object) return true;
    if (platform::MsgBox("Could not create object.", platform::vbAbortRetryIgnore, "Out of Memory") ==
        platform::vbAbort) {
        EndProgram();
    }
    return false;
}

void ShowErrorMessage(std::int32_t number, const std::string& description) {
    if (platform::MsgBox(description, platform::vbAbortRetryIgnore, "Error #" + vb::NumberText(number)) ==
        platform::vbAbort) {
        EndProgram();
    }
}

ProgramEndHandler SetProgramEndHandler(ProgramEndHandler handler) {
    auto old = std::move(EndHandler());
    EndHandler() = std::move(handler);
    return old;
}
