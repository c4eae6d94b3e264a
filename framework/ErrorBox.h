#pragma once
// The program-wide reports of an object whose creation failed and of a caught error. Both offer Abort, Retry
// and Ignore; Abort ends the program at once, without the normal shutdown.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// True when the object exists. Otherwise shows "Could not create object." titled "Out of Memory"; Retry and
// Ignore return False and the caller goes on.
bool CheckObject(const void* object);
template <typename T>
bool CheckObject(const std::shared_ptr<T>& object) {
    return CheckObject(static_cast<const void*>(object.get()));
}

// The description in a box titled "Error #" and the number; Retry and Ignore return.
void ShowErrorMessage(std::int32_t number, const std::string& description);

// What Abort does. The default ends the process at once; tests replace it to see the Abort without exiting.
// Returns the previous handler. When a replaced handler returns, the caller goes on as after Ignore.
using ProgramEndHandler = std::function<void()>;
ProgramEndHandler SetProgramEndHandler(ProgramEndHandler handler);
