#include "framework/ViewHandle.h"

#include <QObject>

#include "framework/IView.h"

ViewHandle::ViewHandle(IView* view) : mView(view) {
    if (!view) return;
    mAlive = view->AliveToken();
    mObject = dynamic_cast<QObject*>(view);
    mIsObject = !mObject.isNull();
}

IView* ViewHandle::Get() const {
    if (!mView || mAlive.expired()) return nullptr;
    if (mIsObject && mObject.isNull()) return nullptr;
    return mView;
}
