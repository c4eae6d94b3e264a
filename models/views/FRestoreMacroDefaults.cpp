/*
 * Asks which macro defaults to restore and keeps the answer in members for the caller to read.
 * Loading resets the answer to cancelled and builds the captions from the macro number; only OK
 * replaces it with the index of the chosen option. The two device lists are filled alike and
 * follow each other, so one device tag serves both options that name a device.
 */
#include "models/views/FRestoreMacroDefaults.h"

#include "framework/MHTMLHelp.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"

using namespace platform;

namespace {

template <class T, class... Args>
T* RestoreDialogMake(QWidget* parent, double left, double top, double width, double height, Args... args) {
    auto* control = new T(parent, args...);
    control->Move(left, top, width, height);
    return control;
}

} // namespace

FRestoreMacroDefaults::FRestoreMacroDefaults() {
    SetName("FRestoreMacroDefaults");
    SetCaption("Restore IR Remote Macro Defaults");
    SetBorderStyle(vbFixedDialog);
    SetKeyPreview(true);
    Move(0, 0, kClientWidth, kClientHeight);

    Label1 = RestoreDialogMake<platform::Label>(this, 225, 120, 3000, 270);
    Label1->SetCaption("Restore default value for:");
    obMacroDevice.push_back(RestoreDialogMake<OptionButton>(this, 465, 465, 2760, 255));
    obMacroDevice.back()->SetCaption("Macro 180 on Device:");
    cbDevice.push_back(RestoreDialogMake<ComboBox>(this, 3300, 435, 2100, 315, vbComboDropdownList));
    obMacroDevice.push_back(RestoreDialogMake<OptionButton>(this, 480, 990, 3000, 255));
    obMacroDevice.back()->SetCaption("Macro 180 on All Devices");
    obMacroDevice.push_back(RestoreDialogMake<OptionButton>(this, 480, 1485, 3450, 255));
    obMacroDevice.back()->SetCaption("All IR Remote Macros on Device:");
    cbDevice.push_back(RestoreDialogMake<ComboBox>(this, 3990, 1455, 2100, 315, vbComboDropdownList));
    OKButton = RestoreDialogMake<CommandButton>(this, 1800, 2115, 1215, 375);
    OKButton->SetCaption("OK");
    CancelButton = RestoreDialogMake<CommandButton>(this, 3285, 2115, 1215, 375);
    CancelButton->SetCaption("Cancel");

    for (int i = 0; i < 3; ++i) obMacroDevice[static_cast<std::size_t>(i)]->Click.Connect([this, i] { obMacroDevice_Click(i); });
    for (int i = 0; i < 2; ++i) cbDevice[static_cast<std::size_t>(i)]->Click.Connect([this, i] { cbDevice_Click(i); });
    OKButton->Click.Connect([this] {
        // The position of the chosen option is the answer itself. It is stored before the form
        // unloads; with no option chosen it stays -1 from Form_Load.
        for (int i = 0; i < 3; ++i)
            if (obMacroDevice[static_cast<std::size_t>(i)]->Value()) mReturnValue = static_cast<std::int16_t>(i);
        platform::Unload(*this);
    });
    CancelButton->Click.Connect([this] {
        mReturnValue = -1;
        platform::Unload(*this);
    });
    KeyDown.Connect([this](int& keyCode, int) {
        if (keyCode == vbKeyEscape) {
            // Zeroing the code swallows the key, so the control with the focus does not handle it
            // too.
            keyCode = 0;
            mReturnValue = -1;
            platform::Unload(*this);
        } else if (keyCode == vbKeyF1) {
            keyCode = 0;
            ShowHelp("finder");
        }
    });
    Load.Connect([this] { Form_Load(); });
}

FRestoreMacroDefaults::~FRestoreMacroDefaults() = default;

void FRestoreMacroDefaults::Form_Load() {
    // The close box has no handler here, so the cancelled answer has to stand from the start, also
    // when the dialog loads again.
    mReturnValue = -1;
    const std::string macro = std::to_string(mSelectedMacro);
    obMacroDevice[0]->SetCaption("Macro " + macro + " on Device:");
    obMacroDevice[1]->SetCaption("Macro " + macro + " on All Devices");
    obMacroDevice[0]->SetValue(true);
    // Called directly so that the lists are enabled to match even if setting the value raises no
    // click.
    obMacroDevice_Click(0);
}

void FRestoreMacroDefaults::obMacroDevice_Click(int index) {
    cbDevice[0]->SetEnabled(index == 0);
    cbDevice[1]->SetEnabled(index == 2);
}

void FRestoreMacroDefaults::cbDevice_Click(int index) {
    // Moving the other list below can raise its own click, which would come back here; the flag
    // ends that round.
    if (mFollowing) return;
    ComboBox* chosen = cbDevice[static_cast<std::size_t>(index)];
    ComboBox* other = cbDevice[static_cast<std::size_t>(1 - index)];
    if (chosen->ListIndex() < 0) return;
    mSelectedDeviceIndex = static_cast<std::int16_t>(chosen->ItemData(chosen->ListIndex()));
    mFollowing = true;
    if (other->ListIndex() != chosen->ListIndex()) other->SetListIndex(chosen->ListIndex());
    mFollowing = false;
}

void FRestoreMacroDefaults::AddDeviceToCombo(const std::string& name, std::int16_t tag) {
    for (ComboBox* combo : cbDevice) {
        combo->AddItem(name);
        // Both lists get the same entries in the same order: cbDevice_Click copies a bare position
        // from one to the other and relies on it.
        combo->SetItemData(combo->NewIndex(), tag);
    }
}

// Takes the first exact, case-sensitive match; an unknown name leaves the selection and the tag as
// they were.
void FRestoreMacroDefaults::SetSelectedDevice(const std::string& name) {
    for (int i = 0; i < cbDevice[0]->ListCount(); ++i) {
        if (cbDevice[0]->List(i) != name) continue;
        cbDevice[0]->SetListIndex(i);
        // Setting an unchanged index raises no click: the other list and the tag follow here as well.
        cbDevice_Click(0);
        return;
    }
}
