#pragma once
// The "Update Firmware" dialog of the library: it starts the upload on a worker thread, shows its log lines
// and progress, and closes with a result code. The worker reports through queued calls; its log lines wait
// until the dialog has taken them. Its controls are the platform's (platform/ui); the console program links
// none of this.

#include <cstdio>
#include <string>
#include <thread>

#include "platform/ui/DialogWindow.h"
#include "uploader/LogWindow.h"

namespace platform {
class CommandButton;
class ProgressBar;
class TextBox;
}

class FUpdateFirmware : public platform::DialogWindow, public LogWindow {
    Q_OBJECT
public:
    struct Arguments {
        std::string FilePath;
        int Port = 1;
        int ConnectBaud = 9600;
        int TransferBaud = 115200;
        bool CtsFlow = false;
        bool AutoStart = false;
    };

    FUpdateFirmware(const Arguments& args, QWidget* owner);
    ~FUpdateFirmware() override;

    // The result code of the upload (DQProgramResult); -1 until the upload ends.
    int Result() const { return mResult; }
    // The log box's text as the edit box holds it (CR LF line ends, at most 1023 characters kept).
    const std::string& LogText() const { return mLogText; }
    void AppendLog(const std::string& line);

    // Called on the worker thread.
    void SendLogLine(const std::string& text) override;
    void PostNotice(int message, int param) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Escape and the window's close act as Cancel, and only while Cancel is offered: the dialog never
    // closes under a running upload.
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void CentreOverOwner(QWidget* owner);
    void OnStart();
    void OnOk();
    void OnCancel();
    void OnNotice(int message, int param);
    void OfferOk();
    void CloseFile();
    void ShowLog();
    bool CancelOffered() const;

    Arguments mArgs;
    platform::TextBox* mLog = nullptr;
    platform::ProgressBar* mProgress = nullptr;
    platform::CommandButton* mStart = nullptr;
    platform::CommandButton* mOk = nullptr;
    platform::CommandButton* mCancel = nullptr;

    std::string mLogText;
    std::FILE* mFile = nullptr;
    std::thread mWorker;
    int mResult = -1;
    bool mAutoStartPosted = false;
};
