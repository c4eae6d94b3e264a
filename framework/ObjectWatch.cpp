#include "framework/ObjectWatch.h"

#include "framework/ObjectWatcher.h"

namespace {

// Never destroyed: objects that outlive static destruction still report on their way out.
std::shared_ptr<ObjectWatcher>& Watcher() {
    static auto* watcher = new std::shared_ptr<ObjectWatcher>();
    return *watcher;
}

} // namespace

// A watcher must never make the creation or destruction of the reporting object fail, so whatever it
// throws stays here.
void ObjectWatchInit(std::string_view className) {
    if (auto watcher = Watcher()) {
        try {
            watcher->Init(className);
        } catch (...) {
        }
    }
}

void ObjectWatchTerm(std::string_view className) {
    if (auto watcher = Watcher()) {
        try {
            watcher->Term(className);
        } catch (...) {
        }
    }
}

// The old watcher goes only after the reference is empty, so whatever it reports while it ends is not counted.
void ObjectWatchRelease() {
    auto old = std::move(Watcher());
    Watcher().reset();
}

std::shared_ptr<ObjectWatcher> SetObjectWatcher(std::shared_ptr<ObjectWatcher> watcher) {
    auto old = std::move(Watcher());
    Watcher() = std::move(watcher);
    return old;
}
