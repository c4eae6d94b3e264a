/*
 * Edits a macro's command list in place and draws its rows, for editors that keep their own
 * records. Items count from 1 and the list from 0; an insert, delete, move or edit that is refused
 * returns false and leaves the list as it was, so the caller knows whether to mark the macro
 * changed and refill its grid. Drawing a row leaves the current cell on the last one coloured, so
 * a caller that wants its selection kept must put it back.
 */
#include "pages/commands/DQ57xxMacroCommands.h"

#include <algorithm>
#include <utility>

#include "devicefamily/IDQ57xx.h"
#include "pages/commands/DQ57xxCommandText.h"
#include "platform/system/Prompts.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/FlexGrid.h"

namespace {

// As many commands as a device keeps in one macro.
constexpr std::size_t kMacroCommandLimit = 255;
constexpr platform::OleColor kMacroHeaderGrey = 0xE0E0E0;
constexpr platform::OleColor kMacroWhite = 0xFFFFFF;
constexpr platform::OleColor kMacroBand = 0xF0F0F0;

} // namespace

bool InsertMacroCommand(std::vector<std::string>& commands, int item, const std::string& command) {
    if (commands.size() >= kMacroCommandLimit) {
        platform::MsgBox("ERROR: there is a limit of " + std::to_string(kMacroCommandLimit) + " commands per macro.",
                         platform::vbOKOnly | platform::vbExclamation, "Error");
        return false;
    }
    if (commands.empty()) {
        commands.push_back(command);
    } else {
        // Index item is the place right behind command item: with five commands, 2 inserts between
        // the second and third, -1 goes first and 9 last.
        const std::size_t at = static_cast<std::size_t>(std::clamp<int>(item, 0, static_cast<int>(commands.size())));
        commands.insert(commands.begin() + static_cast<std::ptrdiff_t>(at), command);
    }
    return true;
}

bool DeleteMacroCommand(std::vector<std::string>& commands, int item, platform::FlexGrid& grid) {
    const int count = static_cast<int>(commands.size());
    if (item < 1 || item > count) return false;
    commands.erase(commands.begin() + (item - 1));
    // When the last of three commands at row 12 goes, row 11 becomes current; a macro left empty
    // keeps its row, which the Macros page still draws as one line.
    if (item == count && !commands.empty() && grid.Row() > 0) grid.SetRow(grid.Row() - 1);
    return true;
}

bool MoveMacroCommand(std::vector<std::string>& commands, int item, int by) {
    const int count = static_cast<int>(commands.size());
    const int other = item + by;
    // Both places are checked before the swap: moving item 1 up asks for 0 and is refused.
    if (item < 1 || item > count || other < 1 || other > count) return false;
    std::swap(commands[static_cast<std::size_t>(item - 1)], commands[static_cast<std::size_t>(other - 1)]);
    return true;
}

// The clipboard's text conversion would lose a NUL and the codes its code page leaves undefined, and a line
// break inside a command would split it: hence escaped, one a line.
void CopyMacroCommands(const std::vector<std::string>& commands, int item) {
    const int count = static_cast<int>(commands.size());
    std::string text;
    if (item >= 1 && item <= count) {
        text = EscapeCommand(commands[static_cast<std::size_t>(item - 1)]);
    } else {
        if (count == 0) return;
        for (const std::string& command : commands) {
            if (!text.empty()) text += "\r\n";
            text += EscapeCommand(command);
        }
    }
    platform::Clipboard::Clear();
    platform::Clipboard::SetText(text);
}

bool StoreMacroCommandEdit(std::vector<std::string>& commands, int item, const std::string& text) {
    if (item < 1 || item > static_cast<int>(commands.size())) return false;
    const std::string command = UnescapeCommand(text);
    std::string& stored = commands[static_cast<std::size_t>(item - 1)];
    // The comparison is made on the unescaped bytes, so typing "\65" over a stored "A" changes
    // nothing.
    if (command == stored) return false;
    stored = command;
    return true;
}

void ShapeMacroGrid(platform::FlexGrid& grid, const std::function<double(int)>& width) {
    grid.SetRedraw(false);
    grid.SetCols(4);
    grid.SetRows(1);
    grid.SetFixedRows(0);
    grid.SetFixedCols(0);
    for (int c = 0; c < 4; ++c) {
        grid.SetColWidth(c, width(c));
        grid.SetColAlignment(c, c < 3 ? platform::flexAlignCenterCenter : platform::flexAlignLeftCenter);
    }
}

void WriteMacroGridTitles(platform::FlexGrid& header, const char* const (&titles)[4]) {
    for (int c = 0; c < 4; ++c) {
        header.SetTextMatrix(0, c, titles[c]);
        // Colouring acts on the current cell, so row and column are set first.
        header.SetRow(0);
        header.SetCol(c);
        header.SetCellBackColor(kMacroHeaderGrey);
    }
}

platform::OleColor MacroBandColor(int n) { return n % 2 == 0 ? kMacroWhite : kMacroBand; }

std::string MacroCommandCellText(const platform::CheckBox& raw, IDQ57xx* device, const std::string& command) {
    if (raw.Value() == platform::vbUnchecked && !command.empty()) {
        // Without a device the result is empty too, and the cell then shows the stored command
        // itself, not its escaped form.
        std::string readable = device ? device->GetReadableCommand(command) : std::string();
        return readable.empty() ? command : readable;
    }
    return EscapeCommand(command);
}

void WriteMacroGridLine(platform::FlexGrid& grid, int row, int line, const std::string& head,
                        const std::string& label, const std::string* commandCell, platform::OleColor color) {
    // Later lines leave the head blank, which lets a reader of the grid find a row's macro by
    // going up to the nearest filled head.
    if (line == 0) {
        grid.SetTextMatrix(row, 0, head);
        grid.SetTextMatrix(row, 1, label);
    }
    if (commandCell) {
        grid.SetTextMatrix(row, 2, std::to_string(line + 1));
        grid.SetTextMatrix(row, 3, *commandCell);
    }
    grid.SetRow(row);
    for (int c = 0; c < 4; ++c) {
        grid.SetCol(c);
        grid.SetCellBackColor(color);
    }
}
