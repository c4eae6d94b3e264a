#pragma once
// The editing of a macro's commands that the "Macros" page and the IR remote's macro editor share. A macro's
// commands are kept as stored (the device's bytes), one grid row each, the grid's current row on the command
// worked on; the grid shows them readable or escaped, and the edit box over a cell (DQ57xxMacroCellEditor)
// edits the escaped form. Each editor keeps its own records, keys and grid layout and calls these for the
// steps that are the same.

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Colors.h"

class IDQ57xx;
namespace platform {
class CheckBox;
class FlexGrid;
} // namespace platform

// Inserts the command before item (0 or less: first; past the end: last); refused with a message when the
// macro holds as many commands as a device keeps.
bool InsertMacroCommand(std::vector<std::string>& commands, int item, const std::string& command);
// Removes command item (counted from 1); the grid's row stays on a command when the last one goes. False
// when there is no such command.
bool DeleteMacroCommand(std::vector<std::string>& commands, int item, platform::FlexGrid& grid);
// Swaps command item with the one by places away (-1 up, 1 down); false when either is missing.
bool MoveMacroCommand(std::vector<std::string>& commands, int item, int by);
// Puts command item on the clipboard, or every command, one a line, when item is none of them; each is
// escaped, so that no control byte or line break inside a command is lost. Nothing to copy leaves the
// clipboard alone.
void CopyMacroCommands(const std::vector<std::string>& commands, int item);
// Writes the edited text over command item, unescaped; false when the item is gone or the text stores what
// is there already.
bool StoreMacroCommandEdit(std::vector<std::string>& commands, int item, const std::string& text);

// The four columns of a macro grid (head, name, item, command), one row and nothing fixed; column c as wide
// as width(c), the command left-aligned and the others centred. The grid is left not drawing: the caller
// ends its own set-up with SetRedraw(true).
void ShapeMacroGrid(platform::FlexGrid& grid, const std::function<double(int)>& width);
// The titles of the header grid, on grey.
void WriteMacroGridTitles(platform::FlexGrid& header, const char* const (&titles)[4]);
// The colour of the nth block of rows: white and light grey by turns.
platform::OleColor MacroBandColor(int n);

// A command's cell: readable through the device unless the raw check box is ticked (the command itself when
// the device reads nothing in it), escaped when raw.
std::string MacroCommandCellText(const platform::CheckBox& raw, IDQ57xx* device, const std::string& command);
// One row of a macro in the grid: on the macro's first line its head (its number or device) and name; when
// it has commands, the item number and the command's cell; every cell in the macro's band colour.
void WriteMacroGridLine(platform::FlexGrid& grid, int row, int line, const std::string& head,
                        const std::string& label, const std::string* commandCell, platform::OleColor color);
