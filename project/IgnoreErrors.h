#pragma once
// The steps that run with errors ignored (the reply dispatch, the allocator, the runs over many devices): a
// step that fails is logged with its class and procedure and skipped, and the run goes on with the next.

#include <functional>
#include <string_view>

// Runs the step; True when it ended without an error.
bool IgnoreErrors(std::string_view className, std::string_view procedure, const std::function<void()>& step);
