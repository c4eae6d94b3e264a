#include "comm/FProgress.h"

#include <algorithm>
#include <cmath>

#include "comm/DeviceApplication.h"
#include "framework/ObjectWatch.h"
#include "platform/runtime/Variant.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"

namespace {

// Value as a whole percentage of total, halves to the even neighbour. A total of 0 (nothing to count yet)
// shows 0 %, and the bar never runs outside its range.
int Percentage(std::int32_t value, std::int32_t total) {
    if (total == 0) return 0;
    const double exact = static_cast<double>(value) * 100.0 / static_cast<double>(total);
    const double rounded = std::nearbyint(exact);
    return static_cast<int>(std::clamp(rounded, 0.0, 100.0));
}

} // namespace

FProgress::FProgress() {
    ObjectWatchInit("FProgress");
    SetName("FProgress");
    SetCaption("Progress");
    Move(0, 0, 4800, 1950);
    SetKeyPreview(true);

    lblStatus = new platform::Label(this);
    lblStatus->SetName("lblStatus");
    lblStatus->Move(120, 120, 4440, 255);

    ProgressBar1 = new platform::ProgressBar(this);
    ProgressBar1->SetName("ProgressBar1");
    ProgressBar1->Move(120, 480, 3600, 300);

    lblProgress = new platform::Label(this);
    lblProgress->SetName("lblProgress");
    lblProgress->SetAlignment(platform::vbRightJustify);
    lblProgress->Move(3840, 510, 720, 255);
    lblProgress->SetCaption("0%");

    cbCancel = new platform::CommandButton(this);
    cbCancel->SetName("cbCancel");
    cbCancel->SetCaption("Cancel");
    cbCancel->Move(1793, 1005, 1215, 375);
    cbCancel->Click.Connect([this] { Cancel.Raise(); });

    Load.Connect([this] { Form_Load(); });
    KeyDown.Connect([this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); });
}

FProgress::~FProgress() { ObjectWatchTerm("FProgress"); }

void FProgress::SetTotal(std::int32_t total) {
    mTotal = total;
    UpdateBar();
}

void FProgress::SetValue(std::int32_t value) {
    mValue = value;
    UpdateBar();
}

std::string FProgress::Status() const { return lblStatus->Caption(); }

void FProgress::SetStatus(const std::string& status) { lblStatus->SetCaption(status); }

void FProgress::UpdateBar() {
    const int percentage = Percentage(mValue, mTotal);
    if (percentage == static_cast<int>(ProgressBar1->Value())) return;
    ProgressBar1->SetValue(percentage);
    RefreshProgressText();
}

void FProgress::RefreshProgressText() {
    const double share = ProgressBar1->Value() / ProgressBar1->Max();
    lblProgress->SetCaption(vb::CStr(vb::Long(static_cast<std::int32_t>(std::nearbyint(share * 100)))) + "%");
}

void FProgress::Form_Load() {
    ProgressBar1->SetMax(100);
    ProgressBar1->SetMin(0);
    ProgressBar1->SetValue(0);
    RefreshProgressText();
    SetStatus("");
}

void FProgress::Form_KeyDown(int& keyCode, int) {
    if (keyCode == platform::vbKeyF1) deviceapp::ShowMainHelp();
}
