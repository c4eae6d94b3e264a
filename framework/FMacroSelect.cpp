/*
 * Fills a list with the macros of a macro file and keeps the text of the row the user settles on.
 * Form_Load sets mResult from the first row, a click on a row replaces it, and Cancel or a foreign
 * way of closing empties it. Select leaves it as it stands and only hides the window, so the
 * caller can still read Result before it unloads the form. The macros node and the host have to be
 * set before the form loads, since the list is filled just once, in Form_Load.
 */
#include "framework/FMacroSelect.h"

#include <algorithm>

#include "framework/IFrameworkHost.h"
#include "framework/MacroFile.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/ListView.h"

namespace {

// The dialog's first size and its buttons, in twips.
constexpr double kWidth = 6000, kHeight = 4500;
constexpr double kButtonWidth = 1200, kButtonHeight = 375;
constexpr double kNameColumn = 2000;

} // namespace

FMacroSelect::FMacroSelect(QWidget* parent) : platform::Form(parent) {
    SetName("FMacroSelect");
    SetCaption("Select Macro");
    SetKeyPreview(true);
    lvMacros = new platform::ListView(this);
    lvMacros->SetName("lvMacros");
    lvMacros->ColumnHeaders().Add(0, "", "Macro", kNameColumn);
    lvMacros->ColumnHeaders().Add(0, "", "Description", kWidth - kNameColumn - 600);
    cmdSelect = new platform::CommandButton(this);
    cmdSelect->SetName("cmdSelect");
    cmdSelect->SetCaption("Select");
    cmdSelect->SetDefault(true);
    cmdCancel = new platform::CommandButton(this);
    cmdCancel->SetName("cmdCancel");
    cmdCancel->SetCaption("Cancel");
    cmdCancel->SetCancel(true);
    for (auto* button : {cmdSelect, cmdCancel}) {
        button->SetWidth(kButtonWidth);
        button->SetHeight(kButtonHeight);
    }
    Move(Left(), Top(), kWidth, kHeight);

    // Connected after the controls exist and after the first Move, so that Move does not run
    // Form_Resize.
    Load.Connect([this] { Form_Load(); });
    Resize.Connect([this] { Form_Resize(); });
    QueryUnload.Connect([this](bool& cancel, int mode) { Form_QueryUnload(cancel, mode); });
    KeyDown.Connect([this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); });
    lvMacros->ItemClick.Connect([this](const platform::ListItemRef& item) {
        mResult = item->Text();
        cmdSelect->SetEnabled(true);
    });
    cmdSelect->Click.Connect([this] { cmdSelect_Click(); });
    cmdCancel->Click.Connect([this] { cmdCancel_Click(); });
}

void FMacroSelect::Form_Load() {
    if (!mMacros) return;
    SetCaption(MacroSelectCaption(mMacros));
    for (const auto& choice : MacroChoices(mMacros)) {
        auto item = lvMacros->ListItems().Add(0, "", choice.Name);
        if (!choice.Description.empty()) item->SetSubItems(1, choice.Description);
    }
    // The first macro stands selected, so Enter takes it; an empty list selects nothing and chooses nothing.
    if (lvMacros->ListItems().Count() > 0) lvMacros->SetSelectedItem(lvMacros->ListItems()(1));
    auto selected = lvMacros->SelectedItem();
    mResult = selected ? selected->Text() : std::string();
}

void FMacroSelect::Form_Resize() {
    // A window made smaller than its buttons keeps its controls at their least size instead of failing.
    lvMacros->Move(100, 100, std::max(0.0, ScaleWidth() - 300),
                   std::max(0.0, ScaleHeight() - (cmdSelect->Height() + 800)));
    // The buttons hang on the list's edges, so the list is placed first. With ScaleHeight 4000 the
    // list is 4000 - (375 + 800) = 2825 high and ends at 2925; the buttons stand from 3025 to
    // 3400.
    const double top = lvMacros->Top() + lvMacros->Height() + 100;
    // Cancel goes before Select, whose place is counted from Cancel's left edge.
    cmdCancel->Move(lvMacros->Left() + lvMacros->Width() - cmdCancel->Width(), top);
    cmdSelect->Move(cmdCancel->Left() - 100 - cmdSelect->Width(), top);
}

void FMacroSelect::Form_QueryUnload(bool&, int unloadMode) {
    // The buttons hide the dialog and its caller unloads it; any other way to close it chooses nothing.
    if (unloadMode != platform::vbFormCode || !mClosedByButton) mResult.clear();
}

void FMacroSelect::Form_KeyDown(int& keyCode, int) {
    if (keyCode != platform::vbKeyF1) return;
    // Zero marks the key as used up, so the focused control does not handle F1 as well.
    keyCode = 0;
    if (mHost) mHost->ShowHelp("finder");
}

void FMacroSelect::cmdSelect_Click() {
    // Set before the window goes, so that the caller's later unload keeps mResult in
    // Form_QueryUnload.
    mClosedByButton = true;
    Hide();
}

void FMacroSelect::cmdCancel_Click() {
    mClosedByButton = true;
    mResult.clear();
    Hide();
}
