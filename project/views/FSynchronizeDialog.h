#pragma once
// The modal dialog in which the user chooses how settings are transferred between the project and the
// devices: get them from the devices, send them, compare them, or cancel. The caller loads a new dialog, may
// set its caption and ShowCompare, shows it modally and reads Result.

#include <string>

#include "platform/ui/Form.h"

namespace platform {
class CommandButton;
class Label;
} // namespace platform

class FSynchronizeDialog : public platform::Form {
    Q_OBJECT

public:
    explicit FSynchronizeDialog(QWidget* parent = nullptr);

    // "Download", "Upload", "Compare" or "Cancel" (also after the close box or Escape).
    const std::string& Result() const { return mResult; }
    bool ShowCompare() const { return mShowCompare; }
    // Hiding the Compare button shortens the dialog by the button's height and its gap, and moves Cancel up
    // by as much so that it stays inside.
    void SetShowCompare(bool show);

    platform::Label* Label1;
    platform::CommandButton* cbDownload;
    platform::CommandButton* cbUpload;
    platform::CommandButton* cbCompare;
    platform::CommandButton* cbCancel;

    static constexpr double kOuterHeight = 4665;
    static constexpr double kCancelTop = 3315;

protected:
    void BeforeShow() override;

private:
    void Choose(const char* result);
    void Form_KeyDown(int& keyCode, int shift);

    std::string mResult = "Cancel";
    bool mShowCompare = true;
};
