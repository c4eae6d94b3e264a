#pragma once

#include <cstdio>
#include <exception>
#include <string>
#include <utility>

namespace platform {

// An exception must not unwind through Qt's event loop: what no handler caught is reported and dropped.
// `what` names the event's owner and kind; `name`, when given, the object it came from.
template <typename Fn>
void RunGuarded(const char* what, const std::string& name, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Unhandled error in %s%s%s: %s\n", what, name.empty() ? "" : " ", name.c_str(), e.what());
    }
}

template <typename Fn>
void RunGuarded(const char* what, Fn&& fn) {
    RunGuarded(what, std::string(), std::forward<Fn>(fn));
}

} // namespace platform
