#pragma once
// The diagnostics watcher: counts the live objects of every class by class name while it is installed
// (SetObjectWatcher), and shows the counts in its window, one line per class in the order first seen. A class
// whose count falls to 0 keeps its line. Nothing in the program installs one.
//
// Making the watcher shows its window; ending it (ObjectWatchRelease) unloads the window.

#include <memory>
#include <string_view>

#include "framework/CObjectWatchItem.h"
#include "framework/ObjectWatcher.h"
#include "platform/runtime/Collection.h"
#include "platform/ui/Guarded.h"

class FObjectWatch;

class CObjectWatch : public ObjectWatcher {
public:
    CObjectWatch();
    ~CObjectWatch() override;
    CObjectWatch(const CObjectWatch&) = delete;
    CObjectWatch& operator=(const CObjectWatch&) = delete;

    void Init(std::string_view className) override;
    // A class never counted changes nothing.
    void Term(std::string_view className) override;

    const vb::Collection<std::shared_ptr<CObjectWatchItem>>& Items() const { return mItems; }
    // Null once the window is gone.
    FObjectWatch* Window() const { return mWindow; }

private:
    void Refresh();

    vb::Collection<std::shared_ptr<CObjectWatchItem>> mItems;
    platform::Guarded<FObjectWatch> mWindow;
};
