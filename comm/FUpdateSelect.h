#pragma once
// The modal dialog in which the user chooses how a device of the DQ57xx line takes new firmware: a Standard
// update (the firmware only) or a Thorough one (the device is reinitialised around the upload and gets its
// settings back), or cancels. The firmware upload creates it, sets RecommendThorough and then HideThorough,
// shows it modally and reads Result.
//
// The title bar has no close entry; a close that the window manager still sends counts as Cancel. Hidden,
// Thorough stays in view but disabled, and Standard is what Update returns.

#include <string>

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

namespace platform {
class CommandButton;
class OptionButton;
class TextBox;
} // namespace platform

class FUpdateSelect : public platform::Form {
    Q_OBJECT

public:
    explicit FUpdateSelect(QWidget* parent = nullptr);

    // "Cancel", "Standard" or "Thorough".
    const std::string& Result() const { return mResult; }
    // True selects Thorough and shows the note that recommends it.
    void SetRecommendThorough(bool recommend);
    bool RecommendThorough() const { return mRecommend; }
    // True disables Thorough, its description and the note, and selects Standard.
    void SetHideThorough(bool hide);
    bool HideThorough() const { return mHide; }

    platform::ControlArray<platform::OptionButton> optUpdateType{"optUpdateType"};
    platform::TextBox* Text1;
    platform::TextBox* Text2;
    platform::CommandButton* cmdUpdate;
    platform::CommandButton* cmdCancel;
    platform::TextBox* txtRecommendThorough;

    static constexpr double kClientWidth = 5775, kClientHeight = 3600;

private:
    void Form_Load();
    void Form_KeyDown(int& keyCode, int shift);
    void optUpdateType_Click(int index);
    void cmdUpdate_Click();
    void Choose(const std::string& result);

    std::string mResult = "Cancel";
    bool mRecommend = false;
    bool mHide = false;
    bool mChosen = false;
};
