/*
 * Runs the modal dialogs and the extra menu that turn a chosen catalogue entry into a finished
 * command, with an empty string standing for a cancelled step. Each dialog is loaded before it is
 * set up or shown, and unloaded afterwards if it is still loaded.
 */
#include "pages/commands/DQ57xxCommandPrompts.h"

#include "devicefamily/CatalogueList.h"
#include "framework/ErrorBox.h"
#include "framework/Global.h"
#include "framework/IApplication.h"
#include "framework/cPopupMenu.h"
#include "pages/commands/FEnterMacroValue.h"
#include "pages/commands/FNagDialog.h"

std::string AskCommandValue(QWidget* owner, const std::string& caption, const std::string& prompt) {
    auto* dialog = new FEnterMacroValue();
    if (!CheckObject(dialog)) return {};
    platform::Load(*dialog);
    dialog->SetCaption(caption);
    dialog->SetDialogText(prompt);
    dialog->Show(platform::vbModal, owner);
    // The answer is copied out before the unload below, so it no longer depends on the dialog.
    const std::string answer = dialog->ReturnValue();
    if (dialog->Loaded()) platform::Unload(*dialog);
    return answer;
}

std::string ResolveCommandPrompt(QWidget* owner, const std::string& value) {
    if (value == "Dial Telephone...") {
        std::string number = AskCommandValue(owner, "Dial Telephone", "Enter telephone number to dial:");
        if (number.empty()) return {};
        return "DIAL" + CleanDialString(number);
    }
    if (value == "Broadcast...") {
        const std::string command = AskCommandValue(owner, "Broadcast Command", "Enter command to broadcast:");
        // Without this test a cancelled prompt would yield the bare prefix as a command.
        if (command.empty()) return {};
        return "BROADA:" + command;
    }
    return value;
}

void WarnBeforePresetQ(QWidget* owner, const std::string& value) {
    // Only the first seven characters count, so whatever follows the word does not matter; a
    // shorter value does not match.
    if (value.compare(0, 7, "PRESETQ") != 0) return;
    auto app = GetApplication();
    if (!app || !app->ShowPresetQNag()) return;
    auto* dialog = new FNagDialog();
    if (!CheckObject(dialog)) return;
    platform::Load(*dialog);
    dialog->Show(platform::vbModal, owner);
    if (dialog->Loaded()) platform::Unload(*dialog);
}

std::string PopupCatalogue(const CatalogueList& list) {
    cPopupMenu popup;
    return popup.Popup(ToPopupMenuList(list));
}
