#include "uploader/FUpdateFirmware.h"

#include <algorithm>

#include "platform/system/QtThreads.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/WidgetEvents.h"
#include "uploader/DQProg.h"
#include "uploader/UploadWorker.h"

namespace {

constexpr std::size_t kLogBoxLimit = 1023;

// The dialog was laid out in dialog units of an 8-point font: 4 units across and 8 down per character cell
// of 6 x 13 pixels.
QRect FromDialogUnits(int x, int y, int w, int h) { return {x * 6 / 4, y * 13 / 8, w * 6 / 4, h * 13 / 8}; }

// The edit box's line ends: CR LF breaks a line, and so does the CR CR LF left where a log line ended with
// one line feed; a CR on its own shows nothing. The box takes CR LF for its line breaks.
std::string FirmwareLogDisplayText(const std::string& raw) {
    std::string shown;
    shown.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\r') {
            shown += raw[i];
            continue;
        }
        if (raw.compare(i, 3, "\r\r\n") == 0) {
            shown += "\r\n";
            i += 2;
        } else if (raw.compare(i, 2, "\r\n") == 0) {
            shown += "\r\n";
            i += 1;
        }
    }
    return shown;
}

} // namespace

FUpdateFirmware::FUpdateFirmware(const Arguments& args, QWidget* owner)
    : platform::DialogWindow(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), mArgs(args) {
    setWindowTitle("Update Firmware");
    setModal(true);
    BuildControls();
    if (owner) CentreOverOwner(owner);
    mAutoStartPosted = false;
    if (mArgs.AutoStart) {
        mOk->setVisible(true);
        mCancel->setVisible(false);
        mStart->setVisible(false);
        mStart->SetDefault(false);
        mOk->SetDefault(true);
    } else {
        AppendLog("Make sure device is connected and powered, then select Start.");
        mOk->setVisible(false);
        mCancel->setVisible(true);
        mStart->setVisible(true);
        mOk->SetDefault(false);
        mStart->SetDefault(true);
    }
}

FUpdateFirmware::~FUpdateFirmware() {
    if (mWorker.joinable()) mWorker.join();
    CloseFile();
}

void FUpdateFirmware::BuildControls() {
    setFixedSize(FromDialogUnits(0, 0, 249, 205).size());
    mLog = new platform::TextBox(this, true);
    mLog->SetName("Log");
    mLog->SetLocked(true);
    // The log keeps its long lines whole, with the bar that scrolls them always there.
    mLog->ShowAsLog();
    mLog->setGeometry(FromDialogUnits(7, 7, 235, 156));
    mProgress = new platform::ProgressBar(this);
    mProgress->SetName("Progress");
    mProgress->setGeometry(FromDialogUnits(7, 167, 235, 11));
    auto button = [this](const char* caption, QRect place) {
        auto* b = new platform::CommandButton(this);
        b->SetName(caption);
        b->SetCaption(caption);
        b->setGeometry(place);
        return b;
    };
    mStart = button("Start", FromDialogUnits(55, 182, 58, 16));
    mOk = button("OK", FromDialogUnits(98, 182, 52, 16));
    mCancel = button("Cancel", FromDialogUnits(132, 182, 58, 16));
    mStart->Click.Connect([this] { OnStart(); });
    mOk->Click.Connect([this] { OnOk(); });
    mCancel->Click.Connect([this] { OnCancel(); });
}

void FUpdateFirmware::CentreOverOwner(QWidget* owner) {
    const QRect o = owner->frameGeometry();
    const int dx = std::max(0, o.width() / 2 - width() / 2);
    const int dy = std::max(0, o.height() / 2 - height() / 2);
    move(o.left() + dx, o.top() + dy);
}

void FUpdateFirmware::paintEvent(QPaintEvent* event) {
    platform::DialogWindow::paintEvent(event);
    if (mArgs.AutoStart && !mAutoStartPosted) {
        mAutoStartPosted = true;
        platform::PostToThreadOf(*this, [this] { OnStart(); });
    }
}

void FUpdateFirmware::AppendLog(const std::string& line) {
    std::string text = mLogText.substr(0, kLogBoxLimit);
    if (text.size() + line.size() + 2 > kLogBoxLimit) text.clear();
    text += line;
    text += "\r\n";
    mLogText = text;
    ShowLog();
}

void FUpdateFirmware::ShowLog() {
    const std::string shown = FirmwareLogDisplayText(mLogText);
    mLog->SetText(shown);
    // The caret at the end brings the last line into view.
    mLog->SetSelStart(static_cast<int>(shown.size()));
    mLog->repaint();
}

void FUpdateFirmware::SendLogLine(const std::string& text) {
    // A blocking call into our own thread would never return.
    if (platform::OnThreadOf(*this)) {
        AppendLog(text);
        return;
    }
    platform::CallOnThreadOfAndWait(*this, [this, text] { AppendLog(text); });
}

void FUpdateFirmware::PostNotice(int message, int param) {
    platform::PostToThreadOf(*this, [this, message, param] { OnNotice(message, param); });
}

void FUpdateFirmware::OnStart() {
    if (mWorker.joinable()) return;  // a second click while the upload runs
    if (mArgs.AutoStart) {
        mOk->setEnabled(false);
    } else {
        mCancel->setEnabled(false);
        mStart->setEnabled(false);
    }
    mLogText.clear();
    ShowLog();
    mFile = std::fopen(mArgs.FilePath.c_str(), "rb");
    if (!mFile) {
        AppendLog("Unable to open binary file.");
        mResult = DQ_RESULT_ERROR;
        OfferOk();
        return;
    }
    UploadArguments upload;
    upload.File = mFile;
    upload.Port = mArgs.Port;
    upload.ConnectBaud = mArgs.ConnectBaud;
    upload.TransferBaud = mArgs.TransferBaud;
    upload.CtsFlow = mArgs.CtsFlow;
    upload.Flags = 0;
    StartUploadThread(mWorker, upload, this);
}

void FUpdateFirmware::OnNotice(int message, int param) {
    switch (message) {
    case WM_UPLOAD_PROGRESS:
        mProgress->SetValue(std::clamp(param, 0, 100));
        mProgress->repaint();
        return;
    case WM_UPLOAD_DONE:
        CloseFile();
        mResult = DQ_RESULT_OK;
        break;
    case WM_UPLOAD_FAILED:
        CloseFile();
        // A failure without a code of its own must not read as success.
        mResult = param == 0 ? DQ_RESULT_UPLOAD_FAILED : param;
        break;
    default: return;
    }
    OfferOk();
}

void FUpdateFirmware::OfferOk() {
    if (!mArgs.AutoStart) {
        mStart->setVisible(false);
        mCancel->setVisible(false);
        mOk->setVisible(true);
    }
    mOk->setEnabled(true);
    mStart->SetDefault(false);
    mOk->SetDefault(true);
}

void FUpdateFirmware::OnOk() {
    // The worker has posted its last notice; let it finish before the caller goes on.
    if (mWorker.joinable()) mWorker.join();
    done(mResult != 0 ? -1 : 0);
}

void FUpdateFirmware::OnCancel() { done(0); }

bool FUpdateFirmware::CancelOffered() const { return mCancel->isVisible() && mCancel->isEnabled(); }

void FUpdateFirmware::reject() {
    if (CancelOffered()) OnCancel();
}

void FUpdateFirmware::closeEvent(QCloseEvent* event) {
    if (CancelOffered()) {
        event->accept();
        OnCancel();
    } else {
        event->ignore();
    }
}

void FUpdateFirmware::CloseFile() {
    if (mFile) std::fclose(mFile);
    mFile = nullptr;
}
