// The right-button menu of the macro grid: the catalogue around the page's own editing entries.

#include "app/cPopupMenu.h"
#include "devicefamily/CatalogueList.h"
#include "devicefamily/IDQ57xx.h"
#include "pages/commands/DQ57xxCommandPrompts.h"
#include "pages/commands/FDQ57xxMacros.h"
#include "platform/system/Prompts.h"
#include "platform/ui/FlexGrid.h"

namespace {

std::string MacrosMenuEntry(const std::string& caption, const std::string& value, bool greyed) {
    return (greyed ? "!" : "") + caption + "\r" + value;
}

} // namespace

std::string FDQ57xxMacros::BuildCommandMenu() {
    IDQ57xx* device = Device();
    if (!device) return {};
    const std::int16_t m = CurrentMacro();
    const int i = CurrentItem();
    const int n = static_cast<int>(Record(m).Commands.size());
    const bool online = Online();

    CatalogueList commands;
    device->AppendCommandTree(commands);
    cPopupMenuList insert = ToPopupMenuList(commands);
    insert.emplace_back("Matrix...\rMatrix...");
    insert.emplace_back("Presets...\rPresets...");
    cPopupMenuList menu;
    menu.emplace_back("Insert Command");
    menu.emplace_back(std::move(insert));
    menu.emplace_back("-");
    menu.emplace_back(MacrosMenuEntry("Move Command Up", "Move Up", n == 0 || i == 1));
    menu.emplace_back(MacrosMenuEntry("Move Command Down", "Move Down", n == 0 || i == n));
    menu.emplace_back("-");
    menu.emplace_back(MacrosMenuEntry("Copy Command", "Copy Command", n == 0));
    menu.emplace_back(MacrosMenuEntry("Copy All Commands", "Copy All Commands", n == 0));
    menu.emplace_back(MacrosMenuEntry("Paste", "Paste", false));
    menu.emplace_back("-");
    menu.emplace_back(MacrosMenuEntry("Delete Command", "Delete Command", n == 0));
    menu.emplace_back(MacrosMenuEntry("Delete All Commands", "Delete All Commands", n == 0));
    menu.emplace_back("-");
    menu.emplace_back(MacrosMenuEntry("Clear Macro", "Clear Macro", false));
    menu.emplace_back(MacrosMenuEntry("Clear All Macros", "Clear All Macros", false));
    menu.emplace_back("-");
    menu.emplace_back(MacrosMenuEntry("Execute Macro", "Execute Macro", n == 0 || !online));

    cPopupMenu popup;
    std::string value = popup.Popup(menu);
    if (value == "Matrix..." || value == "Presets...") {
        MacroGrid->Refresh();
        MacroGridHeader->Refresh();
        CatalogueList second;
        if (value == "Matrix...")
            device->AppendMatrixTree(second);
        else
            device->AppendPresetTree(second);
        value = PopupCatalogue(second);
    } else if (value == "Dial Telephone..." || value == "Broadcast...") {
        MacroGrid->Refresh();
        MacroGridHeader->Refresh();
        return ResolveCommandPrompt(this, value);
    }
    WarnBeforePresetQ(this, value);
    return value;
}

void FDQ57xxMacros::ShowCommandMenu() {
    MacroGrid->Refresh();
    const std::string r = BuildCommandMenu();
    const std::int16_t m = CurrentMacro();
    const std::int16_t i = CurrentItem();
    if (r.empty()) return;
    if (r == "Copy Command") {
        if (i > 0) CopyCommands(m, i);
    } else if (r == "Copy All Commands") {
        CopyCommands(m, 0);
    } else if (r == "Paste") {
        PasteCommands(m, i);
    } else if (r == "Delete Command") {
        if (i > 0) DeleteCommand(m, i);
    } else if (r == "Delete All Commands") {
        const MacroRecord& record = Record(m);
        if (platform::MsgBox("Delete ALL commands in macro #" + std::to_string(m) + ", " + record.Label + "?",
                             platform::vbOKCancel, "Delete All Commands") == platform::vbOK) {
            const std::size_t count = record.Commands.size();
            for (std::size_t k = 0; k < count; ++k) DeleteCommand(m, 1);
        }
    } else if (r == "Clear Macro") {
        ClearMacro(m);
    } else if (r == "Clear All Macros") {
        if (platform::MsgBox("Clear all macros?", platform::vbOKCancel, "Clear ALL Macros") == platform::vbOK)
            ClearAllMacrosAndReload();
    } else if (r == "Execute Macro") {
        RunMacro(m);
    } else if (r == "Move Down") {
        MoveCommandDown(m, i);
    } else if (r == "Move Up") {
        MoveCommandUp(m, i);
    } else {
        const int row = MacroGrid->Row();
        const int col = MacroGrid->Col();
        InsertCommand(m, i, r);
        MacroGrid->SetRow(std::min(row, MacroGrid->Rows() - 1));
        MacroGrid->SetCol(col);
    }
}
