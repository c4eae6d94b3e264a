/*
 * Asks which parts of a device to copy and how to go on. Four check boxes hold the parts, and each
 * of the four buttons stores its own result text and hides the window, so the ticks can still be
 * read afterwards. Form_Load applies the enabled flags, which therefore have to be set before
 * loading.
 */
#include "app/FDeviceCopySelect.h"

#include "framework/MHTMLHelp.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Label.h"

FDeviceCopySelect::FDeviceCopySelect(QWidget* parent) : platform::Form(parent) {
    SetName("FDeviceCopySelect");
    SetCaption("Select Parameters to Copy...");
    SetKeyPreview(true);
    lblTitle = new platform::Label(this);
    lblTitle->SetName("lblTitle");
    lblTitle->SetCaption("Copy Device Properties");
    lblTitle->Move(240, 120, 3000, 255);
    double top = 480;
    // Each call places a box and moves top down by 360: 480, 840, 1200, 1560. The last box ends at
    // 1845, above the buttons at 2040.
    auto box = [this, &top](const char* name, const char* caption) {
        auto* b = new platform::CheckBox(this);
        b->SetName(name);
        b->SetCaption(caption);
        b->SetValue(0);
        b->Move(360, top, 1800, 285);
        top += 360;
        return b;
    };
    ckSettings = box("ckSettings", "Settings");
    ckPresets = box("ckPresets", "Presets");
    ckMacros = box("ckMacros", "Macros");
    ckID = box("ckID", "ID");
    double left = 240;
    // Buttons start at 240, 1575, 2910 and 4245, 120 twips apart; the last ends at 5460 in a
    // window 5700 wide.
    auto button = [this, &left](const char* name, const char* caption, const char* result) {
        auto* b = new platform::CommandButton(this);
        b->SetName(name);
        b->SetCaption(caption);
        b->Move(left, 2040, 1215, 375);
        left += 1335;
        const std::string text = result;
        // The handler outlives the constructor, so it holds its own copy of the text. The result
        // is stored before Hide, ready for a caller that goes on once the window is hidden.
        b->Click.Connect([this, text] {
            mResult = text;
            Hide();
        });
        return b;
    };
    cmdApply = button("cmdApply", "Apply", "Apply");
    cmdApplyToAll = button("cmdApplyToAll", "Apply To All", "ApplyToAll");
    cmdSkip = button("cmdSkip", "Skip", "Skip");
    cmdCancel = button("cmdCancel", "Cancel", "Cancel");
    cmdApply->SetDefault(true);
    cmdCancel->SetCancel(true);
    Move(Left(), Top(), 5700, 2900);

    Load.Connect([this] { Form_Load(); });
    KeyDown.Connect([](int& keyCode, int) {
        if (keyCode != platform::vbKeyF1) return;
        keyCode = 0;
        ShowHelp("finder");
    });
}

void FDeviceCopySelect::Form_Load() {
    // Changes only whether a box can be ticked, not its value. ID has no flag here and is left as
    // it is.
    ckSettings->SetEnabled(mSettingsEnabled);
    ckPresets->SetEnabled(mPresetsEnabled);
    ckMacros->SetEnabled(mMacrosEnabled);
}

// Only the value 1 counts as ticked; any other reads as false.
bool FDeviceCopySelect::Settings() const { return ckSettings->Value() == 1; }
bool FDeviceCopySelect::Presets() const { return ckPresets->Value() == 1; }
bool FDeviceCopySelect::Macros() const { return ckMacros->Value() == 1; }
bool FDeviceCopySelect::ID() const { return ckID->Value() == 1; }
