#pragma once
// The object watcher's window "Object Watch": an "Always On Top" check box above a multi-line list of the
// counts, "count - class" per line. Closing it from its title bar only hides it.

#include <memory>

#include "framework/CObjectWatchItem.h"
#include "platform/runtime/Collection.h"
#include "platform/ui/Form.h"

namespace platform {
class CheckBox;
class TextBox;
} // namespace platform

class FObjectWatch : public platform::Form {
    Q_OBJECT

public:
    explicit FObjectWatch(QWidget* parent = nullptr);

    // Shows one line per item in collection order: the count, " - ", the class name, CR LF.
    void Update(const vb::Collection<std::shared_ptr<CObjectWatchItem>>& items);

    platform::CheckBox* ckAlwaysOnTop() const { return mAlwaysOnTop; }
    platform::TextBox* tbObjectCounts() const { return mObjectCounts; }

private:
    void Form_Load();
    void Form_QueryUnload(bool& cancel, int unloadMode);
    void Form_Resize();
    void ckAlwaysOnTop_Click();

    platform::CheckBox* mAlwaysOnTop;
    platform::TextBox* mObjectCounts;
    // The margins between the inside of the window and the list, as they are when the window loads.
    double mMarginWidth = 0;
    double mMarginHeight = 0;
};
