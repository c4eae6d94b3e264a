#pragma once
// The "New Project" dialog that start-up shows over the main window when the program was started without a
// file: scan for devices, design a project with the project wizard, or open a project file. It only
// returns the choice (ReturnValue: 0, 1 or 2 after OK, -1 after Cancel, Escape or the close box); the
// caller does the work. Its check box switches it off for later starts: the setting "StartupWizard" is
// written however the dialog closes.
//
// The wizard's option is disabled while the program has no project wizard to offer.

#include <cstdint>

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

class KIRVCheckBox;

namespace platform {
class CommandButton;
class Frame;
class OptionButton;
class PictureBox;
} // namespace platform

class FStartupWizard : public platform::Form {
    Q_OBJECT

public:
    explicit FStartupWizard(QWidget* parent = nullptr);
    ~FStartupWizard() override;

    std::int32_t ReturnValue() const { return mReturnValue; }

    platform::Frame* Frame1;
    platform::ControlArray<platform::OptionButton> obOptions{"obOptions"};
    platform::PictureBox* ImageAutoscan;
    platform::PictureBox* ImageWizard;
    platform::PictureBox* ImageLoad;
    KIRVCheckBox* obDontShow;
    platform::CommandButton* bnOK;
    platform::CommandButton* bnCancel;

private:
    void Form_Load();
    void Form_Unload();
    void Form_KeyDown(int& keyCode, int shift);
    void bnOK_Click();
    void bnCancel_Click();
    void obOptions_Click(int index);
    void SelectPicture(int index);
    // The option a picture stands for becomes the selected one, and its picture takes the border.
    void Image_Click(int index);

    std::int32_t mReturnValue = -1;
};
