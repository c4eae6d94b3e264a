/*
 * Builds the right-button menu of a macro grid from the device's catalogue and the macro's state,
 * runs it, and turns the chosen string into a call on the editor's own operations. Choices travel
 * as plain strings: an editing word is matched by name when it is carried out, and any other
 * non-empty string counts as a command to insert. Entries that lead on are replaced by the result
 * of a second menu or a prompt before the choice is returned. A small button state keeps the
 * release belonging to the menu's press from opening the cell editor.
 */
#include "pages/commands/DQ57xxCommandMenu.h"

#include "devicefamily/CatalogueList.h"
#include "devicefamily/IDQ57xx.h"
#include "pages/commands/DQ57xxCommandPrompts.h"
#include "platform/system/Prompts.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MouseButtons.h"

namespace {

// An entry is its caption and the value it returns, parted by a carriage return, with "!" in front
// to grey it; with an empty macro the copy entry starts "!Copy Command".
std::string CommandMenuEntry(const std::string& caption, const std::string& value, bool greyed) {
    return (greyed ? "!" : "") + caption + "\r" + value;
}

} // namespace

cPopupMenuList DQ57xxCommandMenuList(IDQ57xx& device, const DQ57xxCommandMenuState& state) {
    const int n = state.Count;
    const int i = state.Item;
    CatalogueList commands;
    device.AppendCommandTree(commands);
    cPopupMenuList insert = ToPopupMenuList(commands);
    insert.emplace_back("Matrix...\rMatrix...");
    insert.emplace_back("Presets...\rPresets...");
    cPopupMenuList menu;
    menu.emplace_back("Insert Command");
    menu.emplace_back(std::move(insert));
    menu.emplace_back("-");
    // With three commands, item 1 greys only the upward move and item 3 only the downward one; a
    // single command greys both.
    menu.emplace_back(CommandMenuEntry("Move Command Up", "Move Up", n == 0 || i == 1));
    menu.emplace_back(CommandMenuEntry("Move Command Down", "Move Down", n == 0 || i == n));
    menu.emplace_back("-");
    menu.emplace_back(CommandMenuEntry("Copy Command", "Copy Command", n == 0));
    menu.emplace_back(CommandMenuEntry("Copy All Commands", "Copy All Commands", n == 0));
    menu.emplace_back(CommandMenuEntry("Paste", "Paste", false));
    menu.emplace_back("-");
    menu.emplace_back(CommandMenuEntry("Delete Command", "Delete Command", n == 0));
    menu.emplace_back(CommandMenuEntry("Delete All Commands", "Delete All Commands", n == 0));
    menu.emplace_back("-");
    menu.emplace_back(CommandMenuEntry("Clear Macro", "Clear Macro", false));
    menu.emplace_back(CommandMenuEntry("Clear All Macros", "Clear All Macros", false));
    menu.emplace_back("-");
    menu.emplace_back(CommandMenuEntry("Execute Macro", "Execute Macro", n == 0 || !state.CanExecute));
    return menu;
}

std::string ChooseFromDQ57xxCommandMenu(QWidget* owner, IDQ57xx& device, const DQ57xxCommandMenuState& state,
                                        const std::function<void()>& beforeNextStep) {
    cPopupMenu popup;
    std::string value = popup.Popup(DQ57xxCommandMenuList(device, state));
    if (value == "Matrix..." || value == "Presets...") {
        if (beforeNextStep) beforeNextStep();
        CatalogueList second;
        if (value == "Matrix...")
            device.AppendMatrixTree(second);
        else
            device.AppendPresetTree(second);
        // The second choice replaces the first, so a preset command picked here still passes the
        // PRESETQ check below; leaving the menu gives an empty string.
        value = PopupCatalogue(second);
    } else if (value == "Dial Telephone..." || value == "Broadcast...") {
        if (beforeNextStep) beforeNextStep();
        // The result starts with DIAL or BROADA: or is empty, so this path needs no PRESETQ check.
        return ResolveCommandPrompt(owner, value);
    }
    WarnBeforePresetQ(owner, value);
    return value;
}

void CarryOutDQ57xxCommandMenuChoice(const std::string& choice, int macroNumber, const std::string& macroLabel,
                                     int count, int item, const DQ57xxCommandMenuActions& actions) {
    if (choice.empty()) return;
    if (choice == "Copy Command") {
        if (item > 0) actions.CopyCommands(item);
    } else if (choice == "Copy All Commands") {
        actions.CopyCommands(0);
    } else if (choice == "Paste") {
        actions.PasteCommands(item);
    } else if (choice == "Delete Command") {
        if (item > 0) actions.DeleteCommand(item);
    } else if (choice == "Delete All Commands") {
        if (platform::MsgBox("Delete ALL commands in macro #" + std::to_string(macroNumber) + ", " + macroLabel + "?",
                             platform::vbOKCancel, "Delete All Commands") == platform::vbOK) {
            // The first command, as often as the macro had commands: each deletion renumbers the rest.
            for (int k = 0; k < count; ++k) actions.DeleteCommand(1);
        }
    } else if (choice == "Clear Macro") {
        actions.ClearMacro();
    } else if (choice == "Clear All Macros") {
        if (platform::MsgBox("Clear all macros?", platform::vbOKCancel, "Clear ALL Macros") == platform::vbOK)
            actions.ClearAllMacros();
    } else if (choice == "Execute Macro") {
        actions.RunMacro();
    } else if (choice == "Move Up") {
        actions.MoveCommandUp(item);
    } else if (choice == "Move Down") {
        actions.MoveCommandDown(item);
    } else {
        // What matches no editing word is a command string, handed on as it stands with the
        // current item.
        actions.InsertCommand(item, choice);
    }
}

void DQ57xxCommandMenuButton::Press(platform::FlexGrid& grid, int button, const std::function<void()>& showMenu) {
    mMenuOnPress = false;
    if (button != platform::vbRightButton) return;
    if (grid.MouseRow() >= 0 && grid.MouseCol() >= 0) {
        grid.SetRow(grid.MouseRow());
        grid.SetCol(grid.MouseCol());
    }
    // Set before the menu is shown, so a release that arrives while showMenu is still running
    // already counts as the menu's.
    mMenuOnPress = true;
    showMenu();
}

bool DQ57xxCommandMenuButton::ReleaseOpensEditor(int button) {
    if (button == platform::vbRightButton && mMenuOnPress) {
        // The flag covers one release only; the next one opens the editor unless another press
        // sets it again.
        mMenuOnPress = false;
        return false;
    }
    return button == platform::vbLeftButton || button == platform::vbRightButton;
}
