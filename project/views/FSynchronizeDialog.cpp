#include "project/views/FSynchronizeDialog.h"

#include "framework/MHTMLHelp.h"
#include "platform/ui/CaptionRoom.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Label.h"
#include "platform/ui/Twips.h"

#include <algorithm>

namespace {

constexpr double kSynchronizeClientWidth = 4095, kSynchronizeClientHeight = 4335;

} // namespace

FSynchronizeDialog::FSynchronizeDialog(QWidget* parent) : platform::Form(parent) {
    SetName("FSynchronizeDialog");
    SetCaption("Transfer Settings");
    SetKeyPreview(true);
    Label1 = new platform::Label(this);
    Label1->SetName("Label1");
    Label1->SetCaption("Select the method for transferring settings:");
    Label1->Move(600, 180, 3075, 240);
    // The instruction wraps where the font makes it wider than its box; the box grows to show every line,
    // and there is room for two above the first button.
    Label1->SetHeight(std::max(240.0, platform::PixelsToTwips(Label1->heightForWidth(platform::TwipsToPixels(3075)))));
    const auto button = [this](const char* name, const char* caption, double left, double top, double width) {
        auto* b = new platform::CommandButton(this);
        b->SetName(name);
        b->SetCaption(caption);
        b->Move(left, top, width, 615);
        return b;
    };
    // Created in the order of their tab stops: Download, Upload, Cancel, then Compare.
    cbDownload = button("cbDownload", "Get Settings from Device", 840, 810, 2415);
    cbUpload = button("cbUpload", "Send Settings to Device", 840, 1530, 2430);
    cbCancel = button("cbCancel", "Cancel", 840, kCancelTop, 2430);
    cbCompare = button("cbCompare", "Compare Settings to Device", 840, 2250, 2430);
    Move(Left(), Top(), kSynchronizeClientWidth, kSynchronizeClientHeight);
    // In our faces the longest caption is wider than its button: the buttons grow alike to the right, just
    // enough for it, and the dialog with them.
    double widest = 2430;
    for (platform::CommandButton* b : {cbDownload, cbUpload, cbCancel, cbCompare}) widest = std::max(widest, b->CaptionWidth());
    const double grown = widest - 2430;
    if (grown > 0) {
        for (platform::CommandButton* b : {cbDownload, cbUpload, cbCancel, cbCompare})
            b->Move(b->Left(), b->Top(), b->Width() + grown, b->Height());
        SetWidth(Width() + grown);
    }

    Load.Connect([this] {
        mResult = "Cancel";
        mShowCompare = true;
    });
    KeyDown.Connect([this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); });
    cbDownload->Click.Connect([this] { Choose("Download"); });
    cbUpload->Click.Connect([this] { Choose("Upload"); });
    cbCompare->Click.Connect([this] { Choose("Compare"); });
    cbCancel->Click.Connect([this] { Choose("Cancel"); });
}

// The caller names what is transferred in the title after loading the dialog: the dialog grows to show it
// before it is centred on its owner.
void FSynchronizeDialog::BeforeShow() { platform::WidenToShowCaption(*this); }

void FSynchronizeDialog::Choose(const char* result) {
    mResult = result;
    platform::Unload(*this);
}

void FSynchronizeDialog::Form_KeyDown(int& keyCode, int) {
    if (keyCode == platform::vbKeyF1) {
        keyCode = 0;
        ShowHelp("finder");
    } else if (keyCode == platform::vbKeyEscape) {
        keyCode = 0;
        Choose("Cancel");
    }
}

void FSynchronizeDialog::SetShowCompare(bool show) {
    if (show == mShowCompare) return;
    mShowCompare = show;
    cbCompare->SetVisible(show);
    const double shift = cbCompare->Height() + 120;
    SetHeight(show ? kOuterHeight : kOuterHeight - shift);
    cbCancel->SetTop(show ? kCancelTop : kCancelTop - shift);
}
