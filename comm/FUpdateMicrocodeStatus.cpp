#include "comm/FUpdateMicrocodeStatus.h"

#include "comm/DeviceApplication.h"
#include "framework/MHTMLHelp.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"

FUpdateMicrocodeStatus::FUpdateMicrocodeStatus(QWidget* parent) : ViewForm(parent) {
    SetName("FUpdateMicrocodeStatus");
    SetCaption("Updating Firmware...");
    SetBorderStyle(platform::vbFixedDialog);
    SetKeyPreview(true);
    setWindowFlag(Qt::Tool);

    Label1 = new platform::Label(this);
    Label1->SetName("Label1");
    Label1->SetCaption("Status:");
    Label1->Move(120, 120, 495, 195);
    tbStatus = new platform::TextBox(this);
    tbStatus->SetName("tbStatus");
    tbStatus->SetLocked(true);
    tbStatus->SetBackColor(platform::vbButtonFace);
    tbStatus->SetTabStop(false);
    tbStatus->Move(720, 120, 3735, 285);
    // Where the font makes "Status:" wider than its box, the status line starts a blank's width after it and
    // keeps its right edge.
    const double labelEnd = 120 + platform::PixelsToTwips(platform::TextPixels(*Label1, "Status: "));
    if (labelEnd > 720) {
        Label1->SetWidth(labelEnd - 120);
        tbStatus->Move(labelEnd, 120, 720 + 3735 - labelEnd, 285);
    }
    cmdCancel = new platform::CommandButton(this);
    cmdCancel->SetName("cmdCancel");
    cmdCancel->SetCaption("Cancel");
    cmdCancel->Move(1440, 720, 1455, 495);
    Move(Left(), Top(), kClientWidth, kClientHeight);

    Load.Connect([this] { SetStatus(""); });
    KeyDown.Connect([this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); });
    cmdCancel->Click.Connect([this] { cmdCancel_Click(); });
    // Only the upload takes the window away; the user's close asks it to stop, as Cancel does.
    QueryUnload.Connect([this](bool& cancel, int mode) {
        if (mode != platform::vbFormControlMenu) return;
        cancel = true;
        if (cmdCancel->Enabled()) cmdCancel_Click();
    });
}

void FUpdateMicrocodeStatus::Show(const std::string&) {
    platform::Form::Show(platform::vbModeless, deviceapp::MainFrame());
    raise();
    Refresh();
}

void FUpdateMicrocodeStatus::SetStatus(const std::string& text) {
    tbStatus->SetText(text);
    // The upload keeps the interface busy until its next wait: the text must be on the screen now.
    if (isVisible()) repaint();
}

std::string FUpdateMicrocodeStatus::Status() const { return tbStatus->Text(); }

void FUpdateMicrocodeStatus::SetCancelEnabled(bool enabled) { cmdCancel->SetEnabled(enabled); }

void FUpdateMicrocodeStatus::cmdCancel_Click() {
    mCancelRequested = true;
    SetStatus("Cancelling...");
}

void FUpdateMicrocodeStatus::Form_KeyDown(int& keyCode, int) {
    if (keyCode == platform::vbKeyF1) {
        keyCode = 0;
        ShowHelp("finder");
    }
}
