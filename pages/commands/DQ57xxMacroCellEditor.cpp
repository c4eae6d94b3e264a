/*
 * Places one shared text box over a grid cell and hands its text back when the edit ends. An open
 * flag marks an edit under way: it is set before the box gets the focus and cleared before the box
 * is hidden, so a focus change caused by either step sees the right state and one edit is handed
 * out only once.
 */
#include "pages/commands/DQ57xxMacroCellEditor.h"

#include <algorithm>

#include "pages/commands/DQ57xxCommandText.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/TextBox.h"

DQ57xxMacroCellEditor::DQ57xxMacroCellEditor(platform::TextBox& box, platform::FlexGrid& grid)
    : mBox(box), mGrid(grid) {
    mBox.KeyPress.Connect([](int& keyAscii) {
        if (keyAscii == 13 || keyAscii == 27) keyAscii = 0;
    });
}

std::string DQ57xxMacroCellEditor::OpeningText(int keyCode, bool command, const std::string& text) {
    // Codes from 0 to 32 keep the cell's text, so a caller can pass 0 or 32 to edit what is there;
    // 65 opens the box with just "A".
    if (keyCode >= 0 && keyCode <= 32) return command ? EscapeCommand(text) : text;  // names are plain text
    return std::string(1, static_cast<char>(keyCode));
}

void DQ57xxMacroCellEditor::Open(platform::FlexGrid& grid, int col, double lastColumnTrim, int maxLength,
                                 const std::string& shown) {
    const QSize pixel = platform::ScreenTwipsPerPixel();
    // With 15 twips to a pixel, a cell 4000 wide gives 4030, and a trim of 270 in the last column
    // leaves 3760.
    double width = grid.CellWidth() + 2 * pixel.width();
    if (col == grid.Cols() - 1) width -= lastColumnTrim;
    mBox.Move(grid.Left() + grid.CellLeft() - pixel.width(), grid.Top() + grid.CellTop() - pixel.height(),
              std::max(0.0, width), grid.CellHeight() + 2 * pixel.height());
    mBox.SetMaxLength(maxLength);
    mBox.SetText(shown);
    mBox.SetVisible(true);
    mBox.ZOrder(platform::vbBringToFront);
    // Open before the box takes the focus: whatever the focus change sets off finds the edit under way.
    mOpen = true;
    mBox.SetFocus();
}

std::optional<std::string> DQ57xxMacroCellEditor::Close() {
    if (!mOpen) return std::nullopt;
    mOpen = false;
    std::string text = mBox.Text();
    mBox.SetVisible(false);
    return text;
}

void DQ57xxMacroCellEditor::Cancel() {
    mOpen = false;
    mBox.SetVisible(false);
    mGrid.SetFocus();
}

DQ57xxMacroCellEditor::Key DQ57xxMacroCellEditor::TakeKey(int& keyCode) {
    Key key = Key::Other;
    if (keyCode == platform::vbKeyEscape) key = Key::Cancel;
    else if (keyCode == platform::vbKeyReturn) key = Key::Commit;
    else if (keyCode == platform::vbKeyInsert) key = Key::CommitAndInsert;
    if (key != Key::Other) keyCode = 0;
    return key;
}
