// The right-button menu of the macro grid, on the tab's own operations.

#include <algorithm>

#include "devicefamily/IDQ57xx.h"
#include "pages/commands/DQ57xxCommandMenu.h"
#include "pages/commands/FDQ57xxMacros.h"
#include "platform/ui/FlexGrid.h"

// Returns the choice made in the menu as a string, or an empty string when the page has no device.
// The lambda handed over with the state repaints both the grid and its header.
std::string FDQ57xxMacros::BuildCommandMenu() {
    IDQ57xx* device = Device();
    if (!device) return {};
    DQ57xxCommandMenuState state;
    state.Count = static_cast<int>(Record(CurrentMacro()).Commands.size());
    state.Item = CurrentItem();
    state.CanExecute = Online();
    return ChooseFromDQ57xxCommandMenu(this, *device, state, [this] {
        MacroGrid->Refresh();
        MacroGridHeader->Refresh();
    });
}

// The macro and item are read once the menu has returned its choice, and the actions capture that
// macro number by value, so each of them works on the macro that was current then.
void FDQ57xxMacros::ShowCommandMenu() {
    MacroGrid->Refresh();
    const std::string r = BuildCommandMenu();
    const std::int16_t m = CurrentMacro();
    const std::int16_t i = CurrentItem();
    DQ57xxCommandMenuActions actions;
    actions.CopyCommands = [this, m](int item) { CopyCommands(m, static_cast<std::int16_t>(item)); };
    actions.PasteCommands = [this, m](int item) { PasteCommands(m, static_cast<std::int16_t>(item)); };
    actions.DeleteCommand = [this, m](int item) { DeleteCommand(m, static_cast<std::int16_t>(item)); };
    actions.ClearMacro = [this, m] { ClearMacro(m); };
    actions.ClearAllMacros = [this] { ClearAllMacrosAndReload(); };
    actions.RunMacro = [this, m] { RunMacro(m); };
    actions.MoveCommandUp = [this, m](int item) { MoveCommandUp(m, static_cast<std::int16_t>(item)); };
    actions.MoveCommandDown = [this, m](int item) { MoveCommandDown(m, static_cast<std::int16_t>(item)); };
    // The cursor is put back after the insertion. Rows() is read afterwards, so a remembered row 9
    // in a grid that now has 8 rows becomes row 7, the last one.
    actions.InsertCommand = [this, m](int item, const std::string& command) {
        const int row = MacroGrid->Row();
        const int col = MacroGrid->Col();
        InsertCommand(m, static_cast<std::int16_t>(item), command);
        MacroGrid->SetRow(std::min(row, MacroGrid->Rows() - 1));
        MacroGrid->SetCol(col);
    };
    // The command count is taken here, before any action can change the list.
    const MacroRecord& record = Record(m);
    CarryOutDQ57xxCommandMenuChoice(r, m, record.Label, static_cast<int>(record.Commands.size()), i, actions);
}
