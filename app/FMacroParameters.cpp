/*
 * Fills a two-column grid with the names and values of a macro element's parameters and edits the
 * values through one text box laid over the current cell. Entering a value cell copies its text to
 * mValue and opens the box; typing keeps mValue current; leaving the cell writes mValue to the
 * grid and then to the XML element. The macro has to be set before loading, since the rows are
 * read once in the load handler.
 */
#include "app/FMacroParameters.h"

#include <algorithm>

#include "framework/MHTMLHelp.h"
#include "platform/system/Clock.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/TextBox.h"
#include "platform/xml/XmlNodeList.h"

namespace {

// The first child element of that name; Nothing when there is none.
platform::XmlNode ChildElement(const platform::XmlNode& parent, const char* name) {
    // Only elements count, so text and comment nodes between the children are passed over.
    for (const platform::XmlNode& child : parent.childNodes())
        if (child.nodeType() == platform::XmlNodeType::Element && child.nodeName() == name) return child;
    return {};
}

// A parameter without that child yields an empty string, so its row is still shown.
std::string ChildText(const platform::XmlNode& parent, const char* name) {
    platform::XmlNode child = ChildElement(parent, name);
    return child ? child.text() : std::string();
}

} // namespace

FMacroParameters::FMacroParameters(QWidget* parent) : platform::Form(parent) {
    SetName("FMacroParameters");
    SetCaption("Parameters");
    SetKeyPreview(true);
    flxParameters = new platform::FlexGrid(this);
    flxParameters->SetName("flxParameters");
    flxParameters->SetCols(2);
    flxParameters->SetRows(1);
    flxParameters->SetFixedRows(0);
    flxParameters->SetFixedCols(1);
    flxParameters->SetColWidth(0, 1800);
    Text1 = new platform::TextBox(this);
    Text1->SetName("Text1");
    Text1->SetVisible(false);
    Move(Left(), Top(), 5000, 3600);

    Load.Connect([this] { Form_Load(); });
    Resize.Connect([this] { Form_Resize(); });
    Unload.Connect([this](bool& cancel) { Form_Unload(cancel); });
    KeyDown.Connect([this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); });
    flxParameters->EnterCell.Connect([this] { flxParameters_EnterCell(); });
    flxParameters->LeaveCell.Connect([this] { flxParameters_LeaveCell(); });
    Text1->KeyDown.Connect([this](int& keyCode, int shift) { Text1_KeyDown(keyCode, shift); });
    Text1->KeyPress.Connect([this](int& keyAscii) { Text1_KeyPress(keyAscii); });
    // mValue follows the box after each key, so text typed without Return is still what
    // flxParameters_LeaveCell writes.
    Text1->KeyUp.Connect([this](int&, int) { mValue = Text1->Text(); });
}

void FMacroParameters::Form_Load() {
    flxParameters->SetColAlignment(1, platform::flexAlignLeftCenter);
    if (!mMacro) return;
    std::vector<platform::XmlNode> parameters;
    for (const platform::XmlNode& child : mMacro.childNodes())
        if (child.nodeType() == platform::XmlNodeType::Element && child.nodeName() == "parameter")
            parameters.push_back(child);
    // With no parameters the grid is hidden, and flxParameters_LeaveCell, which tests its
    // visibility, then writes nothing.
    if (parameters.empty()) {
        flxParameters->SetVisible(false);
        return;
    }
    flxParameters->SetRedraw(false);
    flxParameters->SetRows(static_cast<int>(parameters.size()));
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        flxParameters->SetTextMatrix(static_cast<int>(i), 0, ChildText(parameters[i], "name"));
        flxParameters->SetTextMatrix(static_cast<int>(i), 1, ChildText(parameters[i], "value"));
    }
    flxParameters->SetRedraw(true);
}

void FMacroParameters::Form_Resize() {
    flxParameters->Move(150, 100, std::max(0.0, Width() - 300), std::max(0.0, Height() - 500));
    flxParameters->SetColWidth(1, std::max(0.0, flxParameters->Width() - flxParameters->ColWidth(0) - 100));
}

void FMacroParameters::Form_Unload(bool&) {
    // A pending edit is not lost when the dialog closes.
    flxParameters_LeaveCell();
}

void FMacroParameters::Form_KeyDown(int& keyCode, int) {
    if (keyCode != platform::vbKeyF1) return;
    keyCode = 0;
    ShowHelp("finder");
}

void FMacroParameters::GridEdit(std::int16_t keyCode) {
    platform::FlexGrid& grid = *flxParameters;
    const double left = grid.Left() + grid.CellLeft();
    const double top = grid.Top() + grid.CellTop();
    Text1->Move(left, top, grid.CellWidth(), grid.CellHeight());
    Text1->SetFontName(grid.FontName());
    Text1->SetFontSize(grid.FontSize());
    // Code 65 opens the box with "A" in place of the old text and the caret behind it; 32, the
    // space key, keeps the cell's text and puts the caret at its end.
    if (keyCode > 32 || keyCode < 0) {
        Text1->SetText(std::string(1, static_cast<char>(keyCode)));
        Text1->SetSelStart(1);
    } else {
        Text1->SetText(grid.Text());
        Text1->SetSelStart(static_cast<int>(Text1->Text().size()));
    }
    Text1->SetVisible(true);
    Text1->ZOrder();
    Text1->SetFocus();
}

// The name is the only key: with two parameters of one name the first gets the value. A parameter
// without a "value" child is left as it is, and none is created.
void FMacroParameters::SetParameterValue(const std::string& name, const std::string& value) {
    if (!mMacro) return;
    for (const platform::XmlNode& child : mMacro.childNodes()) {
        if (child.nodeType() != platform::XmlNodeType::Element || child.nodeName() != "parameter") continue;
        if (ChildText(child, "name") != name) continue;
        if (platform::XmlNode valueNode = ChildElement(child, "value")) valueNode.setText(value);
        return;
    }
}

void FMacroParameters::flxParameters_EnterCell() {
    if (flxParameters->Col() != 1) return;
    // Seeding mValue here means that leaving the cell without typing writes back the value it
    // already had.
    mValue = flxParameters->Text();
    GridEdit(platform::vbKeySpace);
}

// The one place where an edit reaches the XML element. The grid is updated first, because the name
// and value passed on are read back from the row.
void FMacroParameters::flxParameters_LeaveCell() {
    platform::FlexGrid& grid = *flxParameters;
    if (grid.Col() == 1 && grid.Rows() > 0 && grid.Visible() && mMacro) {
        const int row = grid.Row();
        grid.SetTextMatrix(row, 1, mValue);
        SetParameterValue(grid.TextMatrix(row, 0), grid.TextMatrix(row, 1));
    }
    Text1->SetVisible(false);
}

// Puts the text in the grid and mValue only; the element is written when the cell is left.
void FMacroParameters::CommitEdit() {
    flxParameters->SetText(Text1->Text());
    mValue = Text1->Text();
    flxParameters->SetFocus();
}

void FMacroParameters::Text1_KeyDown(int& keyCode, int) {
    platform::FlexGrid& grid = *flxParameters;
    switch (keyCode) {
    case platform::vbKeyReturn:
        CommitEdit();
        keyCode = 0;
        break;
    case platform::vbKeyDown:
        CommitEdit();
        keyCode = 0;
        // The commit comes before the row changes, since afterwards the grid's current cell would
        // be another parameter's. The first and last rows stop the movement instead of wrapping.
        platform::Clock().DoEvents();
        if (grid.Row() + 1 < grid.Rows()) grid.SetRow(grid.Row() + 1);
        break;
    case platform::vbKeyUp:
        CommitEdit();
        keyCode = 0;
        platform::Clock().DoEvents();
        if (grid.Row() > grid.FixedRows()) grid.SetRow(grid.Row() - 1);
        break;
    case platform::vbKeyEscape:
        // The grid still holds the text from before the edit, so taking it back into the box and
        // mValue undoes the typing, also for the later write in flxParameters_LeaveCell.
        Text1->SetText(grid.Text());
        mValue = grid.Text();
        Text1->SetVisible(false);
        grid.SetFocus();
        keyCode = 0;
        break;
    default: break;
    }
}

void FMacroParameters::Text1_KeyPress(int& keyAscii) {
    if (keyAscii == platform::vbKeyReturn) keyAscii = 0;
}
