/*
 * Tallies objects per class name in a keyed collection and passes the whole collection to the
 * window after each change to a count. With the window gone, counting goes on and only the display
 * stops.
 */
#include "framework/CObjectWatch.h"

#include <string>

#include "framework/ErrorBox.h"
#include "framework/FObjectWatch.h"

CObjectWatch::CObjectWatch() {
    mWindow = new FObjectWatch();
    if (CheckObject(mWindow.data())) mWindow->Show(platform::vbModeless);
}

CObjectWatch::~CObjectWatch() {
    if (mWindow) platform::Unload(*mWindow);
}

void CObjectWatch::Init(std::string_view className) {
    const std::string name(className);
    if (mItems.Contains(name)) {
        ++mItems.Item(name)->Count;
    } else {
        // The class name is also the key, which is how later calls find the item.
        mItems.Add(std::make_shared<CObjectWatchItem>(CObjectWatchItem{name, 1}), name);
    }
    Refresh();
}

void CObjectWatch::Term(std::string_view className) {
    const std::string name(className);
    if (!mItems.Contains(name)) return;
    --mItems.Item(name)->Count;
    Refresh();
}

void CObjectWatch::Refresh() {
    if (mWindow) mWindow->Update(mItems);
}
