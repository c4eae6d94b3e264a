#include "pages/logic/FDQ57xxLogicOutput.h"

#include <algorithm>
#include <cmath>

#include "controls/KIRVButton.h"
#include "devicefamily/CatalogueList.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/BindingCollection.h"
#include "framework/IApplication.h"
#include "framework/IDocument.h"
#include "framework/IView.h"
#include "framework/cPopupMenu.h"
#include "pages/commands/DQ57xxCommandText.h"
#include "platform/instruments/iLedRectangleX.h"
#include "platform/shapes/ShapeControl.h"
#include "platform/system/Prompts.h"
#include "platform/system/Timer.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Label.h"
#include "platform/ui/MouseButtons.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"

using namespace platform;

namespace {

constexpr OleColor kLogicOutHeaderGrey = 0xE0E0E0;
constexpr OleColor kLogicOutWhite = 0xFFFFFF;
constexpr double kLogicOutColWidths[4] = {600, 1500, 3500, 3500};

const char* const kLogicOutBlurb =
    "Each character in the string is compared to the status of the channels in the device.  A 1 or a 0 in the "
    "string means that \r\n"
    "the status for the corresponding channel must be 1 or 0 for the condition to be true.  A period character in "
    "the string is a \r\n"
    "\"don't care,\" and the status of that channel will not affect whether the logic output is activated or "
    "deactivated.  A '+' or '-' \r\n"
    "character works as sort of an \"OR\" function, with + corresponding to a 1 in the channel status and - "
    "corresponding to a 0. \r\n"
    " If any + or - characters are in the string, at least one channel's status must match with a 1 or a 0 for "
    "the condition to be true.\r\n";

} // namespace

FDQ57xxLogicOutput::FDQ57xxLogicOutput() : DQ57xxLogicPage("Logic Output", "LogicOutput", kOutputs) {
    SetName("FDQ57xxLogicOutput");
    Move(0, 0, 9720, 8250);
    CreateConnector();
    for (int n = 1; n <= kPins; ++n) {
        Label* pin = Pin[static_cast<std::size_t>(n)];
        pin->MouseDown.Connect([this, n](int b, int s, double x, double y) { Pin_MouseDown(n, b, s, x, y); });
        pin->MouseMove.Connect([this, n](int, int, double, double) { Pin_MouseMove(n); });
    }
    const OleColor swatches[3] = {kUnassigned, kAssigned, kLogicOutWhite};
    const char* captions[5] = {"Unassigned", "Pin Assigned", "Polarity Reversed", "(right click a pin",
                               "to reverse polarity)"};
    for (int k = 0; k < 5; ++k) {
        const double top = 60 + 270.0 * k;
        if (k < 3) {
            Label* swatch = LogicLabel(this, 5520, top, 270, 240, k == 2 ? "X" : "");
            swatch->SetAlignment(vbCenter);
            swatch->SetBackColor(swatches[k]);
            if (k == 2) MakePolaritySwatch(swatch);
            LegendColor.push_back(swatch);
        }
        lblLegend.push_back(LogicLabel(this, 5880, top, 1900, 240, captions[k]));
    }
    CreateMuteAndClear(7920);
    CreatePinGrid(9100);
    CreateRawCommands(6420, 6500);
    tbBlurb = new TextBox(this, true);
    tbBlurb->SetName("tbBlurb");
    tbBlurb->SetText(kLogicOutBlurb);
    tbBlurb->SetLocked(true);
    tbBlurb->Move(120, 6955, 9100, 1200);
    CreateEditBox();
    CreateTimer("LogicOutputLeds");
    SetKeyPreview(true);

    ConnectShared();
    cmdUnassignAllPins->Click.Connect([this] { cmdUnassignAllPins_Click(); });
    chkRawCommands->Click.Connect([this] { RefreshPinGrid(); });
    PinAssignmentGrid->KeyDown.Connect([this](int& keyCode, int) { Grid_KeyDown(keyCode); });
    PinAssignmentGrid->KeyPress.Connect([this](int& keyAscii) { Grid_KeyPress(keyAscii); });
    PinAssignmentGrid->MouseDown.Connect([this](int b, int, double, double) { Grid_MouseDown(b); });
    PinAssignmentGrid->MouseMove.Connect([this](int, int, double, double) { Grid_MouseMove(); });
    PinAssignmentGrid->MouseUp.Connect([this](int b, int, double, double) {
        if (b == vbLeftButton) Grid_KeyPress(32);
    });
    PinAssignmentGrid->Scroll.Connect([this] { txtEdit_LostFocus(); });
}

FDQ57xxLogicOutput::~FDQ57xxLogicOutput() = default;

// --- life ---------------------------------------------------------------------------------------------------

void FDQ57xxLogicOutput::Create(IView* parent, const std::string& subViewName, ISubView* implementer) {
    SubViewForm::Create(parent, subViewName, implementer);
    SetValue("LogicOutputEnable", vb::Variant(true));
    if (IDQ57xx* device = Device()) device->GetLogicOutputState();
    if (!platform::Form::Loaded()) platform::Load(*this);
    GlobalMute->SetTag("GlobalMute");
    if (auto bindings = BindingCollection()) bindings->Add(GlobalMute, "Value", GlobalMute->Tag(), "", "", "Value");
}

void FDQ57xxLogicOutput::Form_Load() {
    mLastWidth = Width();
    mLastHeight = Height();
    Move(0, 0);
    InitGrids();
    RefreshPinColors();
    RefreshPinGrid();
    Timer->SetEnabled(true);
    SetLoaded(true);
    SetResizable(true);
    auto app = GetApplication();
    if (app && app->UserMode() == 0) SetUserMode(0);
    if (IView* parent = Parent()) parent->Update(parent->Document(), "ForceRefresh", vb::Variant(vb::ObjectRef()));
}

// --- layout -------------------------------------------------------------------------------------------------

void FDQ57xxLogicOutput::InitGrids() {
    FlexGrid* header = PinAssignmentGridHeader;
    FlexGrid* grid = PinAssignmentGrid;
    const char* titles[4] = {"Pin", "Label", "Activated Command", "Deactivated Command"};
    header->SetCols(4);
    header->SetRows(1);
    header->SetFixedRows(0);
    header->SetFixedCols(0);
    header->SetScrollBars(flexScrollBarNone);
    header->SetHighLight(flexHighlightNever);
    double width = PixelsToTwips(2 * header->frameWidth());
    for (int c = 0; c < 4; ++c) {
        header->SetColWidth(c, kLogicOutColWidths[c]);
        header->SetColAlignment(c, c == 0 ? flexAlignCenterCenter : flexAlignLeftCenter);
        header->SetTextMatrix(0, c, titles[c]);
        header->SetRow(0);
        header->SetCol(c);
        header->SetCellBackColor(kLogicOutHeaderGrey);
        width += kLogicOutColWidths[c];
    }
    header->Move(header->Left(), header->Top(), width, header->RowHeight(0) + 30);
    grid->SetRowHeightMin(txtEdit->Height());
    grid->SetCols(4);
    grid->SetRows(kOutputs);
    grid->SetFixedRows(0);
    grid->SetFixedCols(0);
    for (int c = 0; c < 4; ++c) {
        grid->SetColWidth(c, header->ColWidth(c));
        grid->SetColAlignment(c, header->ColAlignment(c));
    }
    grid->SetTag("Pins");
    // A label longer than its column ("Logic Output 10") shows whole in a smaller face, or in its tool tip.
    grid->SetFitsTextToCells(true);
    grid->Move(header->Left(), header->Top() + header->Height(), header->Width(),
               std::max(2 * header->Height(), Height() - 3100) - header->Height());
    Form_Resize();
}

void FDQ57xxLogicOutput::Form_Resize() {
    if (Width() > 0 && Height() > 0) {
        mLastWidth = Width();
        mLastHeight = Height();
    }
    FlexGrid* header = PinAssignmentGridHeader;
    FlexGrid* grid = PinAssignmentGrid;
    if (header->Cols() < 4 || grid->Cols() < 4) return;
    const double w = std::max(0.0, Width() - 500);
    const double h = std::max(Height() - 3100, 2 * header->Height());
    header->Move(header->Left(), header->Top(), w, header->Height());
    grid->Move(grid->Left(), grid->Top(), w, h - header->Height());
    chkRawCommands->Move(grid->Left() + grid->Width() - chkRawCommands->Width(), grid->Top() + grid->Height() + 200);
    // The explanation keeps its left and its height and follows the grid's width, so its lines wrap less.
    tbBlurb->Move(tbBlurb->Left(), chkRawCommands->Top() + chkRawCommands->Height() + 200,
                  std::max(0.0, grid->Left() + grid->Width() - tbBlurb->Left()), tbBlurb->Height());
    // Our check box is taller than designed: where the explanation would reach past the page's bottom, the
    // grid gives up the rows that make room for it (down to the least height above).
    const double over = tbBlurb->Top() + tbBlurb->Height() - Height();
    const double give = std::min(over, grid->Height() - (2 * header->Height() - header->Height()));
    if (over > 0 && give > 0) {
        grid->SetHeight(grid->Height() - give);
        chkRawCommands->SetTop(chkRawCommands->Top() - give);
        tbBlurb->SetTop(tbBlurb->Top() - give);
    }
    // The columns share the grid's inside, beside its vertical scroll bar when the rows reach past it (the
    // grid's height is final only now): the header above cannot scroll sideways, so neither may the rows.
    const double inside = grid->ColumnRoom(grid->RowsPastView());
    const double each = std::round(std::max(0.0, inside - header->ColWidth(0) - header->ColWidth(1)) / 2);
    for (int c = 2; c <= 3; ++c) {
        header->SetColWidth(c, each);
        grid->SetColWidth(c, header->ColWidth(c));
    }
}

// --- connector ----------------------------------------------------------------------------------------------

void FDQ57xxLogicOutput::RefreshPinColors() {
    for (int n = 1; n <= kOutputs; ++n) {
        const std::string base = "LogicOutput" + std::to_string(n);
        const bool used = !Value(base + "Activated").empty() || !Value(base + "Deactivated").empty();
        mPinColors[static_cast<std::size_t>(n - 1)] = used ? kAssigned : kUnassigned;
        Pin[static_cast<std::size_t>(n)]->SetBackColor(used ? kAssigned : kUnassigned);
    }
}

void FDQ57xxLogicOutput::Pin_MouseMove(int index) {
    std::string tip = "Pin Not Used";
    if (index <= kOutputs)
        tip = "Output Pin " + std::to_string(index) + " - " +
              (mPinColors[static_cast<std::size_t>(index - 1)] == kAssigned ? "Assigned" : "Unassigned");
    Pin[static_cast<std::size_t>(index)]->SetToolTipText(tip);
}

void FDQ57xxLogicOutput::TogglePolarity(int output) {
    const std::string key = "LogicOutput" + std::to_string(output) + "Polarity";
    SetValue(key, vb::Variant(!Flag(key)));
    RefreshPinGrid();
}

void FDQ57xxLogicOutput::Pin_MouseDown(int index, int button, int, double, double) {
    txtEdit_LostFocus();
    if (index < 1 || index > kOutputs) return;
    if (button == vbRightButton) {
        TogglePolarity(index);
        return;
    }
    auto& color = mPinColors[static_cast<std::size_t>(index - 1)];
    if (color == kUnassigned) {
        color = kAssigned;
        Pin[static_cast<std::size_t>(index)]->SetBackColor(kAssigned);
        RefreshPinGrid();
        return;
    }
    if (platform::MsgBox("Unassign pin " + std::to_string(index) + "?", platform::vbYesNo, "Clear pin") !=
        platform::vbYes)
        return;
    color = kUnassigned;
    Pin[static_cast<std::size_t>(index)]->SetBackColor(kUnassigned);
    const std::string base = "LogicOutput" + std::to_string(index);
    SetValue(base + "Activated", vb::Variant(std::string()));
    SetValue(base + "Deactivated", vb::Variant(std::string()));
    RefreshPinGrid();
}

void FDQ57xxLogicOutput::cmdUnassignAllPins_Click() {
    if (platform::MsgBox("Unassign all pins?", platform::vbYesNo, "Clear pins") != platform::vbYes) return;
    if (IDQ57xx* device = Device()) device->ClearAllLogicOutputPins();
    RefreshPinColors();
    RefreshPinGrid();
}

// --- grid ---------------------------------------------------------------------------------------------------

std::int16_t FDQ57xxLogicOutput::CurrentPinNumber() const {
    return static_cast<std::int16_t>(PinAssignmentGrid->Row() + 1);
}

std::string FDQ57xxLogicOutput::ReadableCommand(const std::string& command) {
    IDQ57xx* device = Device();
    return device ? device->GetReadableCommandLogicOut(command) : std::string();
}

void FDQ57xxLogicOutput::RefreshPinGrid() {
    FlexGrid* grid = PinAssignmentGrid;
    if (grid->Cols() < 4) return;
    SetBusy(true);
    const int row = grid->Row();
    const int col = grid->Col();
    grid->SetRedraw(false);
    grid->SetRows(kOutputs);
    grid->Clear();
    const std::string polarity = Value("LogicOutputPolarity");
    for (int n = 1; n <= kOutputs; ++n) {
        const int r = n - 1;
        const std::string base = "LogicOutput" + std::to_string(n);
        grid->SetRow(r);
        grid->SetCol(0);
        grid->SetText(std::to_string(n));
        grid->SetCellBackColor(mPinColors[static_cast<std::size_t>(r)]);
        grid->SetCellFontUnderline(static_cast<int>(polarity.size()) < n || polarity[static_cast<std::size_t>(r)] != '1');
        grid->SetTextMatrix(r, 1, Value(base + "Label"));
        if (mPinColors[static_cast<std::size_t>(r)] != kAssigned) continue;
        for (int c = 1; c <= 3; ++c) {
            grid->SetCol(c);
            grid->SetCellBackColor(kLogicOutWhite);
            grid->SetCellForeColor(0);
        }
        grid->SetTextMatrix(r, 2, ShownCommand(Value(base + "Activated")));
        grid->SetTextMatrix(r, 3, ShownCommand(Value(base + "Deactivated")));
    }
    grid->SetRow(std::clamp(row, 0, kOutputs - 1));
    grid->SetCol(std::clamp(col, 0, 3));
    grid->SetRedraw(true);
    if (grid->isVisible()) grid->SetFocus();
    SetBusy(false);
}

void FDQ57xxLogicOutput::Grid_KeyDown(int& keyCode) {
    if (keyCode != vbKeyDelete) return;
    const int n = CurrentPinNumber();
    const std::string base = "LogicOutput" + std::to_string(n);
    const int col = PinAssignmentGrid->Col();
    if (col == 1) {
        SetValue(base + "Label", vb::Variant(std::string()));
        PinAssignmentGrid->SetText("");
    } else if ((col == 2 || col == 3) && mPinColors[static_cast<std::size_t>(n - 1)] == kAssigned) {
        SetValue(base + (col == 2 ? "Activated" : "Deactivated"), vb::Variant(std::string()));
        PinAssignmentGrid->SetText("");
    }
    keyCode = 0;
}

void FDQ57xxLogicOutput::Grid_KeyPress(int keyAscii) {
    const int col = PinAssignmentGrid->Col();
    const int n = CurrentPinNumber();
    if (col == 0) {
        Pin_MouseDown(n, vbLeftButton, 0, 0, 0);
        return;
    }
    EditCell cell;
    cell.Column = static_cast<std::int16_t>(col);
    cell.Row = static_cast<std::int16_t>(PinAssignmentGrid->Row());
    cell.Grid = PinAssignmentGrid;
    const std::string base = "LogicOutput" + std::to_string(n);
    if (col == 1) {
        cell.StartingText = PinAssignmentGrid->Text();
        cell.MaxLength = 16;
    } else {
        cell.StartingText = Value(base + (col == 2 ? "Activated" : "Deactivated"));
        cell.MaxLength = 64;
    }
    StartCellEdit(keyAscii, cell);
}

void FDQ57xxLogicOutput::Grid_MouseDown(int button) {
    if (button != vbRightButton) return;
    FlexGrid* grid = PinAssignmentGrid;
    if (grid->MouseRow() < 0 || grid->MouseCol() < 0) return;
    grid->SetRow(grid->MouseRow());
    grid->SetCol(grid->MouseCol());
    const int col = grid->Col();
    if (col == 2 || col == 3)
        PinCommandMenu();
    else if (col == 0)
        TogglePolarity(CurrentPinNumber());
}

void FDQ57xxLogicOutput::Grid_MouseMove() {
    FlexGrid* grid = PinAssignmentGrid;
    const int row = grid->MouseRow();
    const int col = grid->MouseCol();
    std::string tip;
    if (row >= 0 && col >= 0) {
        const int n = row + 1;
        const std::string base = "LogicOutput" + std::to_string(n);
        if (col == 0)
            tip = "Output Pin " + std::to_string(n) + " is " +
                  (mPinColors[static_cast<std::size_t>(row)] == kAssigned ? "Assigned" : "Unassigned");
        else if (col == 1)
            tip = "Output Pin " + std::to_string(n) + " Label is \"" + Value(base + "Label") + "\"";
        else
            tip = ReadableCommand(Value(base + (col == 2 ? "Activated" : "Deactivated")));
    }
    grid->SetToolTipText(tip);
}

// --- editing ------------------------------------------------------------------------------------------------

void FDQ57xxLogicOutput::StartCellEdit(int keyCode, const EditCell& cell) {
    mEdit = cell;
    FlexGrid* grid = cell.Grid ? cell.Grid : PinAssignmentGrid;
    std::string shown;
    if (keyCode < 0 || keyCode > 32)
        shown = std::string(1, static_cast<char>(keyCode));
    else
        shown = cell.Column == 1 ? cell.StartingText : EscapeCommand(cell.StartingText);
    const QSize pixel = ScreenTwipsPerPixel();
    double width = grid->CellWidth() + 2 * pixel.width();
    if (cell.Column == grid->Cols() - 1) width -= 270;
    txtEdit->Move(grid->Left() + grid->CellLeft() - pixel.width(), grid->Top() + grid->CellTop() - pixel.height(),
                  std::max(0.0, width), grid->CellHeight() + 2 * pixel.height());
    txtEdit->SetText(shown);
    txtEdit->SetMaxLength(cell.MaxLength);
    txtEdit->SetVisible(true);
    txtEdit->ZOrder(vbBringToFront);
    mEditOpen = true;
    txtEdit->SetFocus();
    txtEdit->SetSelStart(static_cast<int>(txtEdit->Text().size()));
}

void FDQ57xxLogicOutput::txtEdit_MouseDown(int button) {
    if (button != vbRightButton) return;
    mEditOpen = false;
    txtEdit->SetVisible(false);
    FlexGrid* grid = mEdit.Grid ? mEdit.Grid : PinAssignmentGrid;
    grid->SetFocus();
    if (mEdit.Column >= 2) {
        grid->SetRow(mEdit.Row);
        grid->SetCol(mEdit.Column);
        PinCommandMenu();
    }
}

void FDQ57xxLogicOutput::txtEdit_LostFocus() {
    if (!mEditOpen) return;
    mEditOpen = false;
    const std::string text = txtEdit->Text();
    txtEdit->SetVisible(false);
    const int n = mEdit.Row + 1;
    const std::string base = "LogicOutput" + std::to_string(n);
    FlexGrid* grid = mEdit.Grid ? mEdit.Grid : PinAssignmentGrid;
    if (mEdit.Column == 1) {
        if (text == mEdit.StartingText) return;
        grid->SetTextMatrix(mEdit.Row, 1, text);
        SetValue(base + "Label", vb::Variant(text));
        return;
    }
    const std::string command = UnescapeCommand(text);
    if (command == mEdit.StartingText) return;
    SetValue(base + (mEdit.Column == 2 ? "Activated" : "Deactivated"), vb::Variant(command));
    grid->SetTextMatrix(mEdit.Row, mEdit.Column, EditedCommandText(command, text));
    // An output that was unassigned is in use now: its colour and its row follow.
    if (mPinColors[static_cast<std::size_t>(n - 1)] != kAssigned) {
        RefreshPinColors();
        RefreshPinGrid();
    }
}

// --- command menu -------------------------------------------------------------------------------------------

std::string FDQ57xxLogicOutput::SelectCommand() {
    IDQ57xx* device = Device();
    if (!device) return {};
    CatalogueList conditions;
    device->AppendLogicOutTree(conditions);
    cPopupMenuList menu;
    menu.emplace_back("Insert");
    menu.emplace_back(ToPopupMenuList(conditions));
    menu.emplace_back("Clear Command\rClear Command");
    menu.emplace_back("Clear All Commands\rClear All Commands");
    cPopupMenu popup;
    return popup.Popup(menu);
}

void FDQ57xxLogicOutput::PinCommandMenu() {
    const int n = CurrentPinNumber();
    const int col = PinAssignmentGrid->Col();
    if (col != 2 && col != 3) return;
    const std::string choice = SelectCommand();
    if (choice.empty()) return;
    const std::string base = "LogicOutput" + std::to_string(n);
    const bool wasUnassigned = mPinColors[static_cast<std::size_t>(n - 1)] != kAssigned;
    if (choice == "Clear Command") {
        PinAssignmentGrid->SetText("");
        SetValue(base + (col == 2 ? "Activated" : "Deactivated"), vb::Variant(std::string()));
    } else if (choice == "Clear All Commands") {
        PinAssignmentGrid->SetTextMatrix(n - 1, 2, "");
        PinAssignmentGrid->SetTextMatrix(n - 1, 3, "");
        SetValue(base + "Activated", vb::Variant(std::string()));
        SetValue(base + "Deactivated", vb::Variant(std::string()));
    } else {
        PinAssignmentGrid->SetText(ChosenCommandText(choice));
        SetValue(base + (col == 3 ? "Deactivated" : "Activated"), vb::Variant(choice));
    }
    if (wasUnassigned) {
        RefreshPinColors();
        RefreshPinGrid();
    }
}
