/*
 * Keeps a raw view pointer beside its liveness checks and hands it out only while they hold.
 */
#include "framework/ViewHandle.h"

#include "framework/IView.h"
#include "platform/ui/ObjectLifetime.h"

ViewHandle::ViewHandle(IView* view) : mView(view) {
    if (!view) return;
    mAlive = view->AliveToken();
    mObject = platform::ToolkitObjectOf(view);
    mIsObject = !mObject.isNull();
}

IView* ViewHandle::Get() const {
    if (!mView || mAlive.expired()) return nullptr;
    // A view without a toolkit object relies on the token alone.
    if (mIsObject && mObject.isNull()) return nullptr;
    return mView;
}
