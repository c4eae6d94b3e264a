/*
 * Shows object counts as text and keeps the list fitted to the window. Whoever owns the counts
 * calls Update, which replaces the whole text. Form_Load measures the side margin that Form_Resize
 * later keeps, so the list's width follows the window.
 */
#include "framework/FObjectWatch.h"

#include <algorithm>
#include <string>

#include "framework/WindowHelpers.h"
#include "platform/runtime/Variant.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/TextBox.h"

namespace {

// Below the check box: the gap to the list, and the room left under the list.
constexpr double kListGap = 30;
constexpr double kBottomRoom = 500;

} // namespace

FObjectWatch::FObjectWatch(QWidget* parent)
    : platform::Form(parent), mAlwaysOnTop(new platform::CheckBox(this)),
      mObjectCounts(new platform::TextBox(this, true)) {
    SetName("FObjectWatch");
    SetCaption("Object Watch");
    Move(0, 0, 4500, 4500);
    mAlwaysOnTop->SetName("ckAlwaysOnTop");
    mAlwaysOnTop->SetCaption("Always On Top");
    mAlwaysOnTop->Move(1425, 60, 1650, 300);
    mObjectCounts->SetName("tbObjectCounts");
    mObjectCounts->SetLocked(true);
    mObjectCounts->Move(120, 390, 4140, 3510);
    Load.Connect([this] { Form_Load(); });
    QueryUnload.Connect([this](bool& cancel, int mode) { Form_QueryUnload(cancel, mode); });
    Resize.Connect([this] { Form_Resize(); });
    mAlwaysOnTop->Click.Connect([this] { ckAlwaysOnTop_Click(); });
}

void FObjectWatch::Update(const vb::Collection<std::shared_ptr<CObjectWatchItem>>& items) {
    std::string text;
    for (const auto& item : items.Items()) text += vb::NumberText(item->Count) + " - " + item->ClassName + "\r\n";
    mObjectCounts->SetText(text);
}

void FObjectWatch::Form_Load() {
    // Taken from the designed size: an inner width of 4380 gives 4380 - 4140 = 240, and at 5000
    // the list becomes 4760 wide.
    mMarginWidth = ScaleWidth() - mObjectCounts->Width();
    mMarginHeight = ScaleHeight() - mObjectCounts->Height();
}

void FObjectWatch::Form_QueryUnload(bool& cancel, int unloadMode) {
    // Only the title bar's close is turned into hiding; an unload by code or at the program's end
    // goes through.
    if (unloadMode != platform::vbFormControlMenu) return;
    cancel = true;
    Hide();
}

// A window made smaller than its parts gives them no room rather than a negative size.
void FObjectWatch::Form_Resize() {
    // A minimized or maximized window keeps its last layout.
    if (WindowState() != platform::vbNormal) return;
    mAlwaysOnTop->SetLeft((ScaleWidth() - mAlwaysOnTop->Width()) / 2);
    mObjectCounts->SetTop(mAlwaysOnTop->Top() + mAlwaysOnTop->Height() + kListGap);
    mObjectCounts->SetWidth(std::max(0.0, ScaleWidth() - mMarginWidth));
    // The gap above the list comes out of kBottomRoom: with ScaleHeight 4400 the list is 4400 - 60
    // - 300 - 500 = 3540 high, runs from 390 to 3930 and leaves 470 below.
    mObjectCounts->SetHeight(
        std::max(0.0, ScaleHeight() - mAlwaysOnTop->Top() - mAlwaysOnTop->Height() - kBottomRoom));
}

void FObjectWatch::ckAlwaysOnTop_Click() { SetAlwaysOnTop(this, mAlwaysOnTop->Value() == platform::vbChecked); }
