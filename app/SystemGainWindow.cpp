/*
 * Builds a window of captioned, read-only check boxes and text fields from one table, and hides it
 * again once the pointer wanders over it. Mouse events go through Form_MouseMove, which compares
 * each position with the last one and counts the changes; loading resets both. The owner is held
 * through a guarded reference and dropped when the window unloads.
 */
#include "app/SystemGainWindow.h"

#include "framework/MHTMLHelp.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Label.h"
#include "platform/ui/MouseButtons.h"
#include "platform/ui/Reflection.h"
#include "platform/ui/TextBox.h"

namespace {

// One line of the summary: its caption, and a check box or a text field beside it.
struct SummaryLine {
    const char* Caption;
    bool Check;
};

const SummaryLine kLines[] = {
    {"Input Gain", false},       {"Mic", true},         {"Line", true},          {"Phantom Power", true},
    {"Input Mute", true},        {"Output Gain", false}, {"Output Mute", true},   {"Filter 1", false},
    {"Filter 2", false},         {"Filter 3", false},    {"Chairman", true},      {"Priority", false},
    {"Threshold", false},        {"Gate Ratio", false},  {"Attenuation", false},  {"Decay", false},
    {"Hold", false},             {"Filibuster", false},  {"Noise Cancellation", true},
    {"Echo Cancellation", true}, {"Reference", false},   {"Open Microphones", false},
};

} // namespace

SystemGainWindow::SystemGainWindow(QWidget* parent) : platform::Form(parent) {
    SetName("SystemGainWindow");
    SetCaption("System Gain");
    SetKeyPreview(true);
    setMouseTracking(true);
    double top = 60;
    for (const SummaryLine& line : kLines) {
        auto* label = new platform::Label(this);
        label->SetCaption(line.Caption);
        label->Move(120, top, 1800, 240);
        if (line.Check) {
            auto* box = new platform::CheckBox(this);
            box->Move(2040, top, 240, 240);
            box->SetEnabled(false);
        } else {
            auto* text = new platform::TextBox(this);
            text->Move(2040, top - 15, 1200, 270);
            text->SetLocked(true);
        }
        top += 285;
    }
    // The height follows the table: 22 lines of 285 from 60 put top at 6330, which gives a window
    // 6450 high.
    Move(Left(), Top(), 3500, top + 120);

    Load.Connect([this] { Form_Load(); });
    Unload.Connect([this](bool&) { mOwner.clear(); });
    KeyDown.Connect([](int& keyCode, int) {
        if (keyCode != platform::vbKeyF1) return;
        keyCode = 0;
        ShowHelp("finder");
    });
}

void SystemGainWindow::Form_Load() {
    mLastX = -99;
    mLastY = -99;
    mMoveCount = 0;
}

void SystemGainWindow::Form_MouseMove(double x, double y) {
    // An event at an unchanged position is ignored. The first new position raises the count from 0
    // to 1; the next one finds it above 0 and hides the window if the owner's flag is set. Hiding
    // sets the count back to 0, so the next showing starts again.
    if (x != mLastX || y != mLastY) {
        if (mOwner && platform::BoolProperty(*mOwner, "RolloverActive") && mMoveCount > 0) {
            platform::SetBoolProperty(*mOwner, "RolloverActive", false);
            Hide();
            mMoveCount = 0;
        } else {
            ++mMoveCount;
        }
    }
    mLastX = x;
    mLastY = y;
}

void SystemGainWindow::mouseMoveEvent(QMouseEvent* event) {
    Form_MouseMove(platform::MouseXOf(*event), platform::MouseYOf(*event));
    platform::Form::mouseMoveEvent(event);
}
