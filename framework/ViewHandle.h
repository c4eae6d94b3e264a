#pragma once
// How the framework holds a view: views are windows whose lifetime is the toolkit's, so the documents and the
// factory never own them; a view that is gone reads as Nothing instead of dangling.

#include <memory>

#include "platform/ui/Guarded.h"

class IView;
class QObject;

class ViewHandle {
public:
    ViewHandle() = default;
    explicit ViewHandle(IView* view);

    // The view, or nullptr once it is gone.
    IView* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
    // The same view object, alive or not.
    bool Is(const IView* view) const { return mView == view; }
    const IView* Raw() const { return mView; }

private:
    IView* mView = nullptr;
    std::weak_ptr<const void> mAlive;
    platform::Guarded<QObject> mObject;
    bool mIsObject = false;
};
