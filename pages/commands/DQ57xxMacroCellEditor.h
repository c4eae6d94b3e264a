#pragma once
// The edit box a macro grid opens over one of its cells, on the "Macros" page and in the IR remote's macro
// editor: it opens over the current cell with the key typed or the cell's text, and closes with its text for
// the editor to commit, or cancels. Enter and Esc typed into it ring no bell and insert nothing.

#include <optional>
#include <string>

namespace platform {
class FlexGrid;
class TextBox;
} // namespace platform

class DQ57xxMacroCellEditor {
public:
    // The keys that end an edit; Insert also inserts a command after the one edited.
    enum class Key { Other, Cancel, Commit, CommitAndInsert };

    DQ57xxMacroCellEditor(platform::TextBox& box, platform::FlexGrid& grid);

    bool IsOpen() const { return mOpen; }

    // What the box opens with: the key typed when it was a character, else the cell's text (a command
    // escaped, a name as it is).
    static std::string OpeningText(int keyCode, bool command, const std::string& text);
    // Lays the box over the grid's current cell, a pixel past it each side (less lastColumnTrim in the last
    // column), and shows it focused with the text.
    void Open(platform::FlexGrid& grid, int col, double lastColumnTrim, int maxLength, const std::string& shown);
    // Hides the box; the text it held, or nothing when it was not open.
    std::optional<std::string> Close();
    // Hides the box, writing nothing, and gives the grid the focus back.
    void Cancel();
    // Which end a key in the box asks for; a key that ends the edit is taken (set to 0).
    static Key TakeKey(int& keyCode);

private:
    platform::TextBox& mBox;
    platform::FlexGrid& mGrid;
    bool mOpen = false;
};
