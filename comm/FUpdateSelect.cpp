#include "comm/FUpdateSelect.h"

#include "framework/MHTMLHelp.h"
#include "framework/WindowHelpers.h"
#include "platform/ui/Colors.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/FitFont.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"

namespace {

const char* const kStandardText =
    "Standard update will only modify the firmware.  This selection does not \r\n"
    "initialize the device.  The current settings are preserved.\r\n";
const char* const kThoroughText =
    "Thorough update will modify the firmware and reinitialize the device.  \r\n"
    "This selection will attempt to preserve the current settings by \r\n"
    "downloading them, and then uploading them after the initialization \r\n"
    "sequence. \r\n"
    " \r\n"
    "Verify that you have a backup copy of the settings before proceeding.\r\n";
const char* const kRecommendText = "(Recommended for upgrade from version 1.x -> 2.x.x)";

// A text that reads like part of the dialog: button-face background, read-only, passed by the Tab key.
platform::TextBox* Description(QWidget* parent, const char* name, const char* text, bool multiLine) {
    auto* box = new platform::TextBox(parent, multiLine);
    box->SetName(name);
    box->SetText(text);
    box->SetLocked(true);
    box->SetBackColor(platform::vbButtonFace);
    box->SetTabStop(false);
    box->SetScrollBars(false);
    return box;
}

} // namespace

FUpdateSelect::FUpdateSelect(QWidget* parent) : platform::Form(parent) {
    SetName("FUpdateSelect");
    SetCaption("Select Update Type");
    SetBorderStyle(platform::vbFixedDialog);
    SetKeyPreview(true);

    // Created in their tab order.
    const char* captions[] = {"Standard", "Thorough"};
    const double tops[] = {240, 1200};
    for (int i = 0; i < 2; ++i) {
        auto* option = new platform::OptionButton(this);
        option->SetCaption(captions[i]);
        option->Move(240, tops[i], 1095, 255);
        optUpdateType.Add(i, option);
        option->Click.Connect([this, i] { optUpdateType_Click(i); });
    }
    optUpdateType(0).SetValue(true);
    Text1 = Description(this, "Text1", kStandardText, true);
    Text1->Move(480, 600, 5055, 495);
    Text2 = Description(this, "Text2", kThoroughText, true);
    Text2->Move(480, 1560, 4935, 1215);
    cmdUpdate = new platform::CommandButton(this);
    cmdUpdate->SetName("cmdUpdate");
    cmdUpdate->SetCaption("Update");
    cmdUpdate->Move(1680, 3000, 1095, 375);
    cmdCancel = new platform::CommandButton(this);
    cmdCancel->SetName("cmdCancel");
    cmdCancel->SetCaption("Cancel");
    cmdCancel->Move(2880, 3000, 1095, 375);
    txtRecommendThorough = Description(this, "txtRecommendThorough", kRecommendText, false);
    txtRecommendThorough->SetForeColor(platform::RGB(192, 0, 0));
    txtRecommendThorough->Move(1320, 1215, 4035, 240);
    txtRecommendThorough->SetVisible(false);
    // Where the font makes "Thorough" wider than its box, the option grows and the note starts a little
    // after it, keeping its right edge.
    platform::OptionButton& thorough = optUpdateType(1);
    const double wanted = platform::PixelsToTwips(thorough.sizeHint().width());
    if (wanted > thorough.Width()) {
        for (int i = 0; i < 2; ++i) optUpdateType(i).SetWidth(wanted);
        const double noteLeft = 240 + wanted + 60;
        txtRecommendThorough->Move(noteLeft, 1215, 1320 + 4035 - noteLeft, 240);
    }
    // The texts were laid out for a narrower font than the desktop's: they keep their lines and their boxes.
    for (platform::TextBox* box : {Text1, Text2, txtRecommendThorough}) box->ShrinkFontToFit(platform::kSmallestTypePoints);

    Move(Left(), Top(), kClientWidth, kClientHeight);

    Load.Connect([this] { Form_Load(); });
    KeyDown.Connect([this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); });
    cmdUpdate->Click.Connect([this] { cmdUpdate_Click(); });
    cmdCancel->Click.Connect([this] { Choose("Cancel"); });
    // The close box is gone, but a window manager may still ask: that is the user's Cancel.
    QueryUnload.Connect([this](bool&, int mode) {
        if (mode == platform::vbFormControlMenu && !mChosen) mResult = "Cancel";
    });
}

void FUpdateSelect::Form_Load() {
    RemoveCloseMenu(this);
    mResult = "Cancel";
    if (mRecommend) {
        mResult = optUpdateType(1).Caption();
        txtRecommendThorough->SetVisible(true);
    } else {
        mResult = optUpdateType(0).Caption();
    }
}

void FUpdateSelect::SetRecommendThorough(bool recommend) {
    mRecommend = recommend;
    if (!recommend) return;
    platform::Load(*this);
    optUpdateType(1).SetValue(true);
}

void FUpdateSelect::SetHideThorough(bool hide) {
    mHide = hide;
    platform::Load(*this);
    optUpdateType(1).SetEnabled(!hide);
    txtRecommendThorough->SetEnabled(!hide);
    Text2->SetEnabled(!hide);
    // A disabled choice must not stay the selected one.
    if (hide) optUpdateType(0).SetValue(true);
}

void FUpdateSelect::optUpdateType_Click(int index) { mResult = optUpdateType(index).Caption(); }

void FUpdateSelect::cmdUpdate_Click() {
    for (int i = 0; i < 2; ++i)
        if (optUpdateType(i).Value()) {
            Choose(optUpdateType(i).Caption());
            return;
        }
    Choose(mResult);
}

void FUpdateSelect::Choose(const std::string& result) {
    mResult = result;
    mChosen = true;
    platform::Unload(*this);
}

void FUpdateSelect::Form_KeyDown(int& keyCode, int) {
    if (keyCode == platform::vbKeyF1) {
        keyCode = 0;
        ShowHelp("finder");
    } else if (keyCode == platform::vbKeyEscape) {
        keyCode = 0;
        Choose("Cancel");
    }
}
