#include "pages/logic/FDQ57xxLogicInput.h"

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
#include "pages/commands/DQ57xxCommandPrompts.h"
#include "pages/commands/DQ57xxCommandText.h"
#include "platform/instruments/iLedRectangleX.h"
#include "platform/runtime/VBError.h"
#include "platform/shapes/ShapeControl.h"
#include "platform/system/Prompts.h"
#include "platform/system/Timer.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Label.h"
#include "platform/ui/MouseButtons.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"

using namespace platform;

namespace {

constexpr OleColor kLogicInHeaderGrey = 0xE0E0E0;
constexpr OleColor kLogicInWhite = 0xFFFFFF;
constexpr double kLogicInPinWidths[5] = {600, 1500, 2800, 2800, 2800};
constexpr double kLogicInGroupWidths[5] = {600, 1500, 1500, 1300, 2800};
const char* const kLogicInDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const char* const kLogicInEvents[3] = {"Activated", "Deactivated", "Held"};

std::string LogicInPinKey(int pin, const char* rest) { return "LogicInput" + std::to_string(pin) + rest; }

} // namespace

FDQ57xxLogicInput::FDQ57xxLogicInput() : DQ57xxLogicPage("Logic Input", "LogicInput", kInputs) {
    SetName("FDQ57xxLogicInput");
    Move(0, 0, 11000, 9000);
    CreateConnector();
    for (int n = 1; n <= kPins; ++n) {
        Label* pin = Pin[static_cast<std::size_t>(n)];
        pin->MouseDown.Connect([this, n](int b, int, double x, double y) { Pin_MouseDown(n, b, x, y); });
        pin->MouseMove.Connect([this, n](int b, int, double x, double y) { Pin_MouseMove(n, b, x, y); });
        pin->MouseUp.Connect([this, n](int b, int, double, double) { Pin_MouseUp(n, b); });
    }
    const char* captions[6] = {"Unassigned", "Pin Assigned", "Group 0", "Group 1", "Group 2", "Group 3"};
    for (int k = 0; k < 7; ++k) {
        const double left = k < 4 ? 5520 : 7380;
        const double top = 60 + 270.0 * (k % 4);
        Label* swatch = LogicLabel(this, left, top, 270, 240, k == 6 ? "X" : "");
        swatch->SetAlignment(vbCenter);
        swatch->SetBackColor(k < 6 ? kColors[k] : 0xC0C0C0);
        if (k == 6) MakePolaritySwatch(swatch);
        LegendColor.push_back(swatch);
        lblLegend.push_back(LogicLabel(this, left + 360, top, k < 4 ? 1380 : 1800, 240, k < 6 ? captions[k] : "Polarity Reversed"));
    }
    lblLegend.push_back(LogicLabel(this, 7740, 870, 1800, 240, "(right click a pin"));
    lblLegend.push_back(LogicLabel(this, 7740, 1140, 1800, 240, "to reverse polarity)"));
    CreateMuteAndClear(9600);
    CreatePinGrid(10500);
    CreateRawCommands(7820, 4850);
    lbGroupAssignments = LogicLabel(this, 120, 5110, 2000, 240, "Group Assignments");
    GroupAssignmentGridHeader = new FlexGrid(this);
    GroupAssignmentGridHeader->SetName("GroupAssignmentGridHeader");
    GroupAssignmentGridHeader->Move(120, 5400, 7700, 270);
    GroupAssignmentGrid = new FlexGrid(this);
    GroupAssignmentGrid->SetName("GroupAssignmentGrid");
    CreateEditBox();
    PinPopupMenu = new FlexGrid(this);
    PinPopupMenu->SetName("PinPopupMenu");
    PinPopupMenu->SetFontName("Times New Roman");
    PinPopupMenu->SetVisible(false);
    CreateTimer("LogicInputLeds");
    SetKeyPreview(true);

    ConnectShared();
    cmdUnassignAllPins->Click.Connect([this] { cmdUnassignAllPins_Click(); });
    chkRawCommands->Click.Connect([this] {
        RefreshPinGrid();
        RefreshGroupGrid();
    });
    PinAssignmentGrid->KeyDown.Connect([this](int& keyCode, int) { PinGrid_KeyDown(keyCode); });
    PinAssignmentGrid->KeyPress.Connect([this](int& keyAscii) { StartEditAt(PinAssignmentGrid, keyAscii); });
    PinAssignmentGrid->MouseDown.Connect([this](int b, int, double, double) { PinGrid_MouseDown(b); });
    PinAssignmentGrid->MouseMove.Connect([this](int b, int, double x, double y) { PinGrid_MouseMove(b, x, y); });
    PinAssignmentGrid->MouseUp.Connect([this](int b, int, double, double) { PinGrid_MouseUp(b); });
    PinAssignmentGrid->Scroll.Connect([this] {
        txtEdit_LostFocus();
        FlexGrid* g = PinAssignmentGrid;
        if (g->Row() != g->RowSel()) g->SetRow(g->RowSel());
        if (g->Col() != g->ColSel()) g->SetCol(g->ColSel());
    });
    GroupAssignmentGrid->KeyDown.Connect([this](int& keyCode, int) { GroupGrid_KeyDown(keyCode); });
    GroupAssignmentGrid->KeyPress.Connect([this](int& keyAscii) { StartEditAt(GroupAssignmentGrid, keyAscii); });
    GroupAssignmentGrid->MouseDown.Connect([this](int b, int, double, double) { GroupGrid_MouseDown(b); });
    GroupAssignmentGrid->MouseMove.Connect([this](int, int, double, double) { GroupGrid_MouseMove(); });
    GroupAssignmentGrid->MouseUp.Connect([this](int b, int, double, double) {
        if (b == vbLeftButton) StartEditAt(GroupAssignmentGrid, 32);
    });
    GroupAssignmentGrid->Scroll.Connect([this] { txtEdit_LostFocus(); });
    PinPopupMenu->MouseUp.Connect([this](int, int, double, double) {
        PinPopupMenu->SetVisible(false);
        mChooserPin = 0;
    });
}

FDQ57xxLogicInput::~FDQ57xxLogicInput() = default;

bool FDQ57xxLogicInput::ChooserOpen() const { return PinPopupMenu->Visible(); }

// --- life ---------------------------------------------------------------------------------------------------

void FDQ57xxLogicInput::Create(IView* parent, const std::string& subViewName, ISubView* implementer) {
    SubViewForm::Create(parent, subViewName, implementer);
    SetValue("LogicInputEnable", vb::Variant(true));
    if (IDQ57xx* device = Device()) device->GetLogicInputState();
    if (!platform::Form::Loaded()) platform::Load(*this);
}

void FDQ57xxLogicInput::Form_Load() {
    mLastWidth = Width();
    mLastHeight = Height();
    Move(0, 0);
    InitGrids();
    RefreshPinGrid();
    RefreshGroupGrid();
    RefreshPinColors();
    RefreshGroupGrid();
    // The fills walk every row; the page opens on the first.
    PinAssignmentGrid->SetRow(0);
    PinAssignmentGrid->SetTopRow(0);
    GroupAssignmentGrid->SetRow(0);
    GroupAssignmentGrid->SetTopRow(0);
    GlobalMute->SetTag("GlobalMute");
    if (auto bindings = BindingCollection()) bindings->Add(GlobalMute, "Value", GlobalMute->Tag(), "", "", "Value");
    Timer->SetEnabled(true);
    SetLoaded(true);
    SetResizable(true);
    auto app = GetApplication();
    if (app && app->UserMode() == 0) SetUserMode(0);
    if (IView* parent = Parent()) parent->Update(parent->Document(), "ForceRefresh", vb::Variant(vb::ObjectRef()));
}

// --- layout -------------------------------------------------------------------------------------------------

void FDQ57xxLogicInput::InitGrids() {
    auto header = [](FlexGrid* g, const double* widths, const char* const* titles, bool centreAll) {
        g->SetCols(5);
        g->SetRows(1);
        g->SetFixedRows(0);
        g->SetFixedCols(0);
        g->SetScrollBars(flexScrollBarNone);
        g->SetHighLight(flexHighlightNever);
        double width = PixelsToTwips(2 * g->frameWidth());
        for (int c = 0; c < 5; ++c) {
            // A title wider than its column in our face ("Group") widens the column just enough.
            const double title = PixelsToTwips(TextPixels(*g, titles[c]) + 5);
            g->SetColWidth(c, std::max(widths[c], title));
            g->SetColAlignment(c, (c == 0 || (centreAll && c < 4)) ? flexAlignCenterCenter : flexAlignLeftCenter);
            g->SetTextMatrix(0, c, titles[c]);
            g->SetRow(0);
            g->SetCol(c);
            g->SetCellBackColor(kLogicInHeaderGrey);
            width += g->ColWidth(c);
        }
        g->Move(g->Left(), g->Top(), width, g->RowHeight(0) + 30);
    };
    const char* pinTitles[5] = {"Pin", "Label", "Activated Command", "Deactivated Command", "Held Command"};
    const char* groupTitles[5] = {"Group", "Label", "Pins Used", "Pin Pattern", "Activated Command"};
    header(PinAssignmentGridHeader, kLogicInPinWidths, pinTitles, false);
    header(GroupAssignmentGridHeader, kLogicInGroupWidths, groupTitles, true);
    auto body = [this](FlexGrid* g, FlexGrid* h, int rows, const char* tag) {
        g->SetRowHeightMin(txtEdit->Height());
        g->SetCols(5);
        g->SetRows(rows);
        g->SetFixedRows(0);
        g->SetFixedCols(0);
        for (int c = 0; c < 5; ++c) {
            g->SetColWidth(c, h->ColWidth(c));
            g->SetColAlignment(c, h->ColAlignment(c));
        }
        g->SetTag(tag);
        // A list of many pins or a long label shows whole in a smaller face, or in its tool tip.
        g->SetFitsTextToCells(true);
        g->Move(h->Left(), h->Top() + h->Height(), h->Width(), g->Height());
    };
    body(PinAssignmentGrid, PinAssignmentGridHeader, kInputs, "Pins");
    body(GroupAssignmentGrid, GroupAssignmentGridHeader, 1, "Groups");
    GroupAssignmentGrid->SetRow(0);
    for (int c = 0; c < 5; ++c) {
        GroupAssignmentGrid->SetCol(c);
        GroupAssignmentGrid->SetCellBackColor(kLogicInHeaderGrey);
    }
    // The chooser: one column of the six colours, as high as six pins.
    FlexGrid* popup = PinPopupMenu;
    popup->SetCols(1);
    popup->SetRows(6);
    popup->SetFixedRows(0);
    popup->SetFixedCols(0);
    popup->SetScrollBars(flexScrollBarNone);
    popup->SetHighLight(flexHighlightNever);
    const double width = 1.4 * Pin[1]->Width();
    popup->SetColWidth(0, width);
    popup->SetColAlignment(0, flexAlignCenterCenter);
    for (int r = 0; r < 6; ++r) {
        popup->SetRowHeight(r, Pin[1]->Height());
        popup->SetRow(r);
        popup->SetCol(0);
        popup->SetCellBackColor(kColors[r]);
    }
    popup->Move(0, 0, width + 30, 6 * Pin[1]->Height() + 30);
    Form_Resize();
}

void FDQ57xxLogicInput::Form_Resize() {
    if (Width() > 0 && Height() > 0) {
        mLastWidth = Width();
        mLastHeight = Height();
    }
    FlexGrid* ph = PinAssignmentGridHeader;
    FlexGrid* pg = PinAssignmentGrid;
    FlexGrid* gh = GroupAssignmentGridHeader;
    FlexGrid* gg = GroupAssignmentGrid;
    if (ph->Cols() < 5 || pg->Cols() < 5 || gh->Cols() < 5 || gg->Cols() < 5) return;
    const double w = std::max(0.0, Width() - 500);
    const double h = std::max(Height() - 2500, 2 * ph->Height());
    ph->Move(ph->Left(), ph->Top(), w, ph->Height());
    pg->Move(pg->Left(), pg->Top(), w, std::max(0.0, h / 2 - ph->Height()));
    // The columns share the grid's inside, beside its vertical scroll bar when the rows reach past it: the
    // header above cannot scroll sideways, so neither may the rows.
    // Shared in whole pixels, as the grid draws each column: shares rounded apiece could add up to a pixel
    // more than the room.
    const int room = TwipsToPixels(pg->ColumnRoom(pg->RowsPastView())) - TwipsToPixels(ph->ColWidth(0)) -
                     TwipsToPixels(ph->ColWidth(1));
    const double each = PixelsToTwips(std::max(0, room) / 3);
    for (int c = 2; c <= 4; ++c) {
        ph->SetColWidth(c, each);
        pg->SetColWidth(c, ph->ColWidth(c));
    }
    chkRawCommands->Move(pg->Left() + pg->Width() - chkRawCommands->Width(), pg->Top() + pg->Height() + 200);
    gh->Move(gh->Left(), pg->Top() + pg->Height() + 750, w, gh->Height());
    gg->Move(gg->Left(), gh->Top() + gh->Height(), w, std::max(0.0, h / 2 - gh->Height()));
    const double rest = std::max(0.0, gg->ColumnRoom(gg->RowsPastView()) - gh->ColWidth(0) - gh->ColWidth(1) -
                                          gh->ColWidth(2) - gh->ColWidth(3));
    gh->SetColWidth(4, rest);
    gg->SetColWidth(4, rest);
    lbGroupAssignments->Move(gh->Left(), gh->Top() - 50 - lbGroupAssignments->Height());
}

// --- colours and the connector ------------------------------------------------------------------------------

void FDQ57xxLogicInput::SetPinColor(int pin, std::uint32_t color) {
    mPinColors[static_cast<std::size_t>(pin - 1)] = color;
    Pin[static_cast<std::size_t>(pin)]->SetBackColor(color);
}

std::string FDQ57xxLogicInput::StateWord(std::uint32_t color) const {
    if (color == kAssigned) return "Assigned";
    for (int g = 0; g < kGroups; ++g)
        if (color == GroupColor(g)) return "Group " + std::to_string(g);
    return "Unassigned";
}

void FDQ57xxLogicInput::RefreshPinColors() {
    FlexGrid* grid = PinAssignmentGrid;
    const bool gridReady = grid->Rows() >= kInputs && grid->Cols() >= 1;
    auto paint = [&](int n, std::uint32_t color) {
        SetPinColor(n, color);
        if (!gridReady) return;
        grid->SetRow(n - 1);
        grid->SetCol(0);
        grid->SetCellBackColor(color);
    };
    for (int n = 1; n <= kInputs; ++n) paint(n, kUnassigned);
    for (int g = 0; g < kGroups; ++g) {
        const std::string select = Value("LogicGroup" + std::to_string(g) + "Select");
        for (int n = 1; n <= kInputs && n <= static_cast<int>(select.size()); ++n)
            if (select[static_cast<std::size_t>(n - 1)] == '1') paint(n, GroupColor(g));
    }
    for (int n = 1; n <= kInputs; ++n) {
        if (mPinColors[static_cast<std::size_t>(n - 1)] != kUnassigned) continue;
        for (const char* e : kLogicInEvents)
            if (!Value(LogicInPinKey(n, e)).empty()) {
                paint(n, kAssigned);
                break;
            }
    }
}

void FDQ57xxLogicInput::Pin_Tooltip(int index) {
    std::string tip = "Pin Not Used";
    if (index <= kInputs)
        tip = "Input Pin " + std::to_string(index) + " - " + StateWord(mPinColors[static_cast<std::size_t>(index - 1)]);
    Pin[static_cast<std::size_t>(index)]->SetToolTipText(tip);
}

void FDQ57xxLogicInput::TogglePolarity(int pin) {
    const std::string key = LogicInPinKey(pin, "Polarity");
    SetValue(key, vb::Variant(!Flag(key)));
    RefreshPinGrid();
}

void FDQ57xxLogicInput::OpenChooser(double left, double top, double width, double rowHeight,
                                    const std::string& caption) {
    FlexGrid* popup = PinPopupMenu;
    popup->SetColWidth(0, width);
    for (int r = 0; r < 6; ++r) {
        popup->SetRowHeight(r, rowHeight);
        popup->SetTextMatrix(r, 0, caption);
        popup->SetRow(r);
        popup->SetCellFontBold(false);
    }
    popup->SetRow(0);
    popup->Move(left, top, width + 30, 6 * rowHeight + 30);
    popup->SetVisible(true);
    popup->ZOrder(vbBringToFront);
}

void FDQ57xxLogicInput::TrackChooser(double x, double y) {
    FlexGrid* popup = PinPopupMenu;
    if (!popup->Visible()) return;
    if (x < popup->Left() || x >= popup->Left() + popup->Width()) return;
    const double rowHeight = popup->RowHeight(0);
    const int row = static_cast<int>(std::floor((y - popup->Top()) / rowHeight));
    if (row < 0 || row > 5) return;
    for (int r = 0; r < 6; ++r) {
        popup->SetRow(r);
        popup->SetCellFontBold(false);
    }
    popup->SetRow(row);
    popup->SetCellFontBold(true);
}

void FDQ57xxLogicInput::ApplyChooser(int pin) {
    FlexGrid* popup = PinPopupMenu;
    popup->SetVisible(false);
    mChooserPin = 0;
    if (pin < 1 || pin > kInputs) return;
    const std::uint32_t chosen = kColors[std::clamp(popup->Row(), 0, 5)];
    const std::uint32_t current = mPinColors[static_cast<std::size_t>(pin - 1)];
    const int count = static_cast<int>(std::count(mPinColors.begin(), mPinColors.end(), chosen));
    if (chosen == kUnassigned) {
        if (current != kUnassigned &&
            platform::MsgBox("Unassign pin " + std::to_string(pin) + "?", platform::vbYesNo, "Clear pin") !=
                platform::vbYes)
            return;
        SetPinColor(pin, kUnassigned);
        for (const char* e : kLogicInEvents) SetValue(LogicInPinKey(pin, e), vb::Variant(std::string()));
    } else if (chosen == kAssigned) {
        SetPinColor(pin, kAssigned);
    } else {
        if (count >= kGroupLimit) {
            platform::MsgBox("Error: no more than five pins are allowed in one group.",
                             platform::vbOKOnly | platform::vbCritical, platform::kProgramTitle);
            return;
        }
        SetPinColor(pin, chosen);
    }
    RefreshPinGrid();
    StoreGroupSelections();
    RefreshGroupGrid();
}

void FDQ57xxLogicInput::Pin_MouseDown(int index, int button, double, double) {
    txtEdit_LostFocus();
    if (index < 1 || index > kInputs) return;
    if (button == vbRightButton) {
        TogglePolarity(index);
        return;
    }
    Label* pin = Pin[static_cast<std::size_t>(index)];
    mChooserPin = index;
    OpenChooser(pin->Left(), pin->Top(), 1.4 * Pin[1]->Width(), Pin[1]->Height(), pin->Caption());
}

void FDQ57xxLogicInput::Pin_MouseMove(int index, int, double x, double y) {
    if (!PinPopupMenu->Visible()) {
        Pin_Tooltip(index);
        return;
    }
    Label* pin = Pin[static_cast<std::size_t>(index)];
    TrackChooser(pin->Left() + x, pin->Top() + y);
}

void FDQ57xxLogicInput::Pin_MouseUp(int index, int) {
    if (!PinPopupMenu->Visible()) return;
    ApplyChooser(index);
}

void FDQ57xxLogicInput::cmdUnassignAllPins_Click() {
    if (platform::MsgBox("Unassign all pins?", platform::vbYesNo, "Clear pins") != platform::vbYes) return;
    if (IDQ57xx* device = Device()) device->ClearAllLogicInputPins();
    RefreshPinColors();
    RefreshPinGrid();
    StoreGroupSelections();
    RefreshGroupGrid();
}

// --- grids --------------------------------------------------------------------------------------------------

std::int16_t FDQ57xxLogicInput::CurrentPinNumber() const {
    return static_cast<std::int16_t>(PinAssignmentGrid->Row() + 1);
}

int FDQ57xxLogicInput::RowGroup(int row) const {
    if (row < 0 || row >= GroupAssignmentGrid->Rows()) return 0;
    return std::atoi(GroupAssignmentGrid->TextMatrix(row, 0).c_str());
}

std::int32_t FDQ57xxLogicInput::CurrentGroupNumber() const { return RowGroup(GroupAssignmentGrid->Row()); }

int FDQ57xxLogicInput::RowPatternValue(int row) const {
    try {
        return std::atoi(ConvertBaseNToDec(GroupAssignmentGrid->TextMatrix(row, 3), 2).c_str());
    } catch (const vb::VBError&) {
        return 0;
    }
}

std::string FDQ57xxLogicInput::ReadableCommand(const std::string& command) {
    IDQ57xx* device = Device();
    return device ? device->GetReadableCommand(command) : std::string();
}

void FDQ57xxLogicInput::RefreshPinGrid() {
    FlexGrid* grid = PinAssignmentGrid;
    if (grid->Cols() < 5) return;
    SetBusy(true);
    const int row = grid->Row();
    const int col = grid->Col();
    grid->SetRedraw(false);
    grid->SetRows(kInputs);
    grid->Clear();
    const std::string polarity = Value("LogicInputPolarity");
    for (int n = 1; n <= kInputs; ++n) {
        const int r = n - 1;
        const std::uint32_t color = mPinColors[static_cast<std::size_t>(r)];
        grid->SetRow(r);
        grid->SetCol(0);
        grid->SetText(std::to_string(n));
        grid->SetCellBackColor(color);
        grid->SetCellFontUnderline(r < static_cast<int>(polarity.size()) && polarity[static_cast<std::size_t>(r)] != '0');
        grid->SetTextMatrix(r, 1, Value(LogicInPinKey(n, "Label")));
        if (color == kUnassigned) continue;
        for (int c = 1; c <= 4; ++c) {
            grid->SetCol(c);
            grid->SetCellBackColor(kLogicInWhite);
            grid->SetCellForeColor(0);
        }
        for (int e = 0; e < 3; ++e) grid->SetTextMatrix(r, 2 + e, ShownCommand(Value(LogicInPinKey(n, kLogicInEvents[e]))));
    }
    grid->SetRow(std::clamp(row, 0, kInputs - 1));
    grid->SetCol(std::clamp(col, 0, 4));
    grid->SetRedraw(true);
    if (grid->isVisible()) grid->SetFocus();
    SetBusy(false);
}

void FDQ57xxLogicInput::RefreshGroupGrid() {
    FlexGrid* grid = GroupAssignmentGrid;
    if (grid->Cols() < 5) return;
    SetBusy(true);
    const int row = grid->Row();
    const int col = grid->Col();
    grid->SetRedraw(false);
    grid->SetRows(1);
    grid->Clear();
    int filled = 0;
    for (int g = 0; g < kGroups; ++g) {
        std::vector<int> pins;
        for (int n = 1; n <= kInputs; ++n)
            if (mPinColors[static_cast<std::size_t>(n - 1)] == GroupColor(g)) pins.push_back(n);
        if (pins.empty()) continue;
        std::string used;
        for (int n : pins) used += (used.empty() ? "" : ", ") + std::to_string(n);
        // Patterns beyond five pins have no attributes: such a group shows those of its first five.
        const int bits = std::min<int>(static_cast<int>(pins.size()), kGroupLimit);
        const std::string label = Value("LogicGroup" + std::to_string(g) + "Label");
        for (int k = 0; k < (1 << bits); ++k) {
            if (filled > 0) grid->AddItem("");
            const int r = filled++;
            std::string pattern = ConvertDecToBaseN(k, 2);
            pattern.insert(0, static_cast<std::size_t>(std::max(0, bits - static_cast<int>(pattern.size()))), '0');
            grid->SetTextMatrix(r, 0, std::to_string(g));
            grid->SetTextMatrix(r, 1, k == 0 ? label : "");
            grid->SetTextMatrix(r, 2, used);
            grid->SetTextMatrix(r, 3, pattern);
            grid->SetTextMatrix(
                r, 4, ShownCommand(Value("LogicGroup" + std::to_string(g) + "Value" + std::to_string(k) + "Command")));
            grid->SetRow(r);
            grid->SetCol(0);
            grid->SetCellBackColor(GroupColor(g));
            for (int c = 1; c <= 4; ++c) {
                grid->SetCol(c);
                grid->SetCellBackColor(kLogicInWhite);
            }
        }
    }
    grid->SetRow(std::clamp(row, 0, grid->Rows() - 1));
    grid->SetCol(std::clamp(col, 0, 4));
    grid->SetRedraw(true);
    grid->SetVisible(filled > 0);
    SetBusy(false);
}

void FDQ57xxLogicInput::StoreGroupSelections() {
    for (int g = 0; g < kGroups; ++g) {
        std::string select(kInputs, '0');
        for (int n = 1; n <= kInputs; ++n)
            if (mPinColors[static_cast<std::size_t>(n - 1)] == GroupColor(g)) select[static_cast<std::size_t>(n - 1)] = '1';
        SetValue("LogicGroup" + std::to_string(g) + "Select", vb::Variant(select));
    }
}

void FDQ57xxLogicInput::PinGrid_MouseDown(int button) {
    FlexGrid* grid = PinAssignmentGrid;
    if (grid->MouseRow() < 0 || grid->MouseCol() < 0) return;
    grid->SetRow(grid->MouseRow());
    grid->SetCol(grid->MouseCol());
    const int col = grid->Col();
    const int pin = CurrentPinNumber();
    if (button != vbRightButton) {
        if (col != 0) return;
        txtEdit_LostFocus();
        mChooserPin = pin;
        OpenChooser(grid->Left(), grid->Top() + grid->RowPos(grid->Row()), grid->ColWidth(0),
                    grid->RowHeight(grid->Row()), grid->TextMatrix(grid->Row(), 0));
        return;
    }
    if (col == 0)
        TogglePolarity(pin);
    else if (col >= 2)
        PinCommandMenu();
}

void FDQ57xxLogicInput::PinGrid_MouseMove(int, double x, double y) {
    FlexGrid* grid = PinAssignmentGrid;
    if (PinPopupMenu->Visible()) {
        TrackChooser(grid->Left() + x, grid->Top() + y);
        return;
    }
    const int row = grid->MouseRow();
    const int col = grid->MouseCol();
    std::string tip;
    if (row >= 0 && col >= 0) {
        const int n = row + 1;
        if (col == 0)
            tip = "Input Pin " + std::to_string(n) + " is " + StateWord(mPinColors[static_cast<std::size_t>(row)]);
        else if (col == 1)
            tip = "Input Pin " + std::to_string(n) + " Label is \"" + Value(LogicInPinKey(n, "Label")) + "\"";
        else
            tip = ReadableCommand(Value(LogicInPinKey(n, kLogicInEvents[col - 2])));
    }
    grid->SetToolTipText(tip);
}

void FDQ57xxLogicInput::PinGrid_MouseUp(int button) {
    if (button != vbLeftButton) return;
    if (PinAssignmentGrid->Col() == 0) {
        if (PinPopupMenu->Visible()) ApplyChooser(mChooserPin ? mChooserPin : CurrentPinNumber());
        return;
    }
    StartEditAt(PinAssignmentGrid, 32);
}

void FDQ57xxLogicInput::PinGrid_KeyDown(int& keyCode) {
    if (keyCode != vbKeyDelete) return;
    keyCode = 0;
    const int n = CurrentPinNumber();
    const int col = PinAssignmentGrid->Col();
    if (col == 1)
        SetValue(LogicInPinKey(n, "Label"), vb::Variant(std::string()));
    else if (col >= 2)
        SetValue(LogicInPinKey(n, kLogicInEvents[col - 2]), vb::Variant(std::string()));
    else
        return;
    PinAssignmentGrid->SetText("");
}

void FDQ57xxLogicInput::GroupGrid_KeyDown(int& keyCode) {
    if (keyCode != vbKeyDelete || !GroupAssignmentGrid->Visible()) return;
    keyCode = 0;
    const int row = GroupAssignmentGrid->Row();
    const int g = RowGroup(row);
    const int col = GroupAssignmentGrid->Col();
    if (col == 1) {
        SetValue("LogicGroup" + std::to_string(g) + "Label", vb::Variant(std::string()));
        GroupAssignmentGrid->SetText("");
        RefreshGroupGrid();
    } else if (col == 4) {
        SetValue("LogicGroup" + std::to_string(g) + "Value" + std::to_string(RowPatternValue(row)) + "Command",
                 vb::Variant(std::string()));
        GroupAssignmentGrid->SetText("");
    }
}

void FDQ57xxLogicInput::GroupGrid_MouseDown(int button) {
    if (button != vbRightButton) return;
    FlexGrid* grid = GroupAssignmentGrid;
    if (grid->MouseRow() < 0 || grid->MouseCol() < 0) return;
    grid->SetRow(grid->MouseRow());
    grid->SetCol(grid->MouseCol());
    if (grid->Col() == 4) GroupCommandMenu();
}

void FDQ57xxLogicInput::GroupGrid_MouseMove() {
    FlexGrid* grid = GroupAssignmentGrid;
    const int row = grid->MouseRow();
    const int col = grid->MouseCol();
    std::string tip;
    if (row >= 0 && col >= 0) {
        const std::string text = grid->TextMatrix(row, col);
        switch (col) {
        case 0: tip = "Group Number is " + text; break;
        case 1: {
            // The label stands on the group's first row.
            int first = row;
            while (first > 0 && RowGroup(first - 1) == RowGroup(row)) --first;
            tip = "Group Label is \"" + grid->TextMatrix(first, 1) + "\"";
            break;
        }
        case 2: tip = "Pin(s) Assigned to this Grouping are \"" + text + "\""; break;
        case 3: tip = "Pin Logic Pattern is \"" + text + "\""; break;
        case 4: tip = text; break;
        default: break;
        }
    }
    grid->SetToolTipText(tip);
}

// --- base N -------------------------------------------------------------------------------------------------

std::string FDQ57xxLogicInput::ConvertDecToBaseN(double value, std::uint8_t base) {
    try {
        if (base < 2 || base > 36) return {};
        double m = std::fabs(value);
        std::string result;
        do {
            const double q = std::floor(m / base);
            const int d = static_cast<int>(m - q * base);
            result.insert(result.begin(), kLogicInDigits[d]);
            m = q;
        } while (m > 0);
        return result;
    } catch (const std::exception& e) {
        throw vb::VBError(vb::errInvalidCall, e.what(), "ConvertDecToBaseN");
    }
}

std::string FDQ57xxLogicInput::ConvertBaseNToDec(const std::string& text, std::uint8_t base) {
    if (base < 2 || base > 36) return {};
    if (text.empty()) throw vb::VBError(vb::errInvalidCall, "Invalid procedure call or argument", "ConvertBaseNToDec");
    const std::string digits = kLogicInDigits;
    double sum = 0;
    const std::size_t length = text.size();
    for (std::size_t i = 0; i < length; ++i) {
        const char c = text[length - 1 - i];
        const std::size_t at = digits.find(c);
        const int d = at == std::string::npos ? -1 : static_cast<int>(at);
        sum += d * std::pow(static_cast<double>(base), static_cast<double>(i));
    }
    return vb::CStr(vb::Variant(sum));
}

// --- editing ------------------------------------------------------------------------------------------------

void FDQ57xxLogicInput::StartEditAt(FlexGrid* grid, int keyCode) {
    if (!grid->Visible() || grid->Rows() == 0) return;
    EditCell cell;
    cell.Column = static_cast<std::int16_t>(grid->Col());
    cell.Row = static_cast<std::int16_t>(grid->Row());
    cell.Grid = grid;
    if (grid == PinAssignmentGrid) {
        const int n = CurrentPinNumber();
        if (cell.Column == 1) {
            cell.StartingText = grid->Text();
            cell.MaxLength = 16;
        } else if (cell.Column >= 2) {
            cell.StartingText = Value(LogicInPinKey(n, kLogicInEvents[cell.Column - 2]));
            cell.MaxLength = 64;
        } else {
            return;
        }
    } else {
        const int g = CurrentGroupNumber();
        if (cell.Column == 1) {
            cell.StartingText = Value("LogicGroup" + std::to_string(g) + "Label");
            cell.MaxLength = 16;
        } else if (cell.Column == 4) {
            cell.StartingText = Value("LogicGroup" + std::to_string(g) + "Value" +
                                      std::to_string(RowPatternValue(cell.Row)) + "Command");
            cell.MaxLength = 64;
        } else {
            return;
        }
    }
    StartCellEdit(keyCode, cell);
}

void FDQ57xxLogicInput::StartCellEdit(int keyCode, const EditCell& cell) {
    mEdit = cell;
    FlexGrid* grid = cell.Grid ? cell.Grid : PinAssignmentGrid;
    const bool command = !(cell.Column == 1);
    std::string shown;
    if (keyCode < 0 || keyCode > 32)
        shown = std::string(1, static_cast<char>(keyCode));
    else
        shown = command ? EscapeCommand(cell.StartingText) : cell.StartingText;
    const QSize pixel = ScreenTwipsPerPixel();
    double width = grid->CellWidth() + pixel.width();
    if (cell.Column == grid->Cols() - 1 && grid->Height() / grid->RowHeight(0) < grid->Rows()) width -= 250;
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

void FDQ57xxLogicInput::txtEdit_MouseDown(int button) {
    if (button != vbRightButton) return;
    mEditOpen = false;
    txtEdit->SetVisible(false);
    FlexGrid* grid = mEdit.Grid ? mEdit.Grid : PinAssignmentGrid;
    grid->SetFocus();
    grid->SetRow(mEdit.Row);
    grid->SetCol(mEdit.Column);
    if (grid == PinAssignmentGrid && mEdit.Column >= 2)
        PinCommandMenu();
    else if (grid == GroupAssignmentGrid && mEdit.Column == 4)
        GroupCommandMenu();
}

void FDQ57xxLogicInput::txtEdit_LostFocus() {
    if (!mEditOpen) return;
    mEditOpen = false;
    const std::string text = txtEdit->Text();
    txtEdit->SetVisible(false);
    FlexGrid* grid = mEdit.Grid ? mEdit.Grid : PinAssignmentGrid;
    if (mEdit.Row >= grid->Rows()) return;
    if (grid == PinAssignmentGrid) {
        const int n = mEdit.Row + 1;
        if (mEdit.Column == 1) {
            if (text == mEdit.StartingText) return;
            grid->SetTextMatrix(mEdit.Row, 1, text);
            SetValue(LogicInPinKey(n, "Label"), vb::Variant(text));
            return;
        }
        const std::string command = UnescapeCommand(text);
        if (command == mEdit.StartingText) return;
        SetValue(LogicInPinKey(n, kLogicInEvents[mEdit.Column - 2]), vb::Variant(command));
        grid->SetTextMatrix(mEdit.Row, mEdit.Column, EditedCommandText(command, text));
        if (mPinColors[static_cast<std::size_t>(n - 1)] == kUnassigned) {
            RefreshPinColors();
            RefreshPinGrid();
        }
        return;
    }
    const int g = RowGroup(mEdit.Row);
    if (mEdit.Column == 1) {
        if (text == mEdit.StartingText) return;
        grid->SetTextMatrix(mEdit.Row, 1, text);
        SetValue("LogicGroup" + std::to_string(g) + "Label", vb::Variant(text));
        RefreshGroupGrid();
        return;
    }
    const std::string command = UnescapeCommand(text);
    if (command == mEdit.StartingText) return;
    SetValue("LogicGroup" + std::to_string(g) + "Value" + std::to_string(RowPatternValue(mEdit.Row)) + "Command",
             vb::Variant(command));
    grid->SetTextMatrix(mEdit.Row, 4, EditedCommandText(command, text));
}

// --- command menus ------------------------------------------------------------------------------------------

std::string FDQ57xxLogicInput::SelectCommand() {
    IDQ57xx* device = Device();
    if (!device) return {};
    CatalogueList commands;
    device->AppendCommandTree(commands);
    cPopupMenuList insert = ToPopupMenuList(commands);
    insert.emplace_back("Matrix...\rMatrix...");
    CatalogueList presets;
    device->AppendPresetTree(presets);
    for (auto& item : ToPopupMenuList(presets)) insert.push_back(std::move(item));
    CatalogueList macros;
    device->AppendMacroTree(macros);
    for (auto& item : ToPopupMenuList(macros)) insert.push_back(std::move(item));
    cPopupMenuList menu;
    menu.emplace_back("Insert");
    menu.emplace_back(std::move(insert));
    menu.emplace_back("-");
    menu.emplace_back("Clear Command\rClear Command");
    menu.emplace_back("Clear All Commands\rClear All Commands");
    cPopupMenu popup;
    std::string value = popup.Popup(menu);
    WarnBeforePresetQ(this, value);
    if (value == "Matrix...") {
        CatalogueList matrix;
        device->AppendMatrixTree(matrix);
        return PopupCatalogue(matrix);
    }
    return ResolveCommandPrompt(this, value);
}

void FDQ57xxLogicInput::PinCommandMenu() {
    FlexGrid* grid = PinAssignmentGrid;
    const int n = CurrentPinNumber();
    const int col = grid->Col();
    if (col < 2) return;
    const std::string choice = SelectCommand();
    if (choice.empty()) return;
    if (choice == "Clear Command") {
        grid->SetText("");
        SetValue(LogicInPinKey(n, kLogicInEvents[col - 2]), vb::Variant(std::string()));
    } else if (choice == "Clear All Commands") {
        for (int e = 0; e < 3; ++e) {
            grid->SetTextMatrix(n - 1, 2 + e, "");
            SetValue(LogicInPinKey(n, kLogicInEvents[e]), vb::Variant(std::string()));
        }
    } else {
        grid->SetText(ChosenCommandText(choice));
        SetValue(LogicInPinKey(n, kLogicInEvents[col - 2]), vb::Variant(choice));
    }
    if (mPinColors[static_cast<std::size_t>(n - 1)] == kUnassigned) {
        RefreshPinColors();
        RefreshPinGrid();
    }
}

void FDQ57xxLogicInput::GroupCommandMenu() {
    FlexGrid* grid = GroupAssignmentGrid;
    if (grid->Col() != 4 || !grid->Visible()) return;
    const int row = grid->Row();
    const int g = RowGroup(row);
    const std::string choice = SelectCommand();
    if (choice.empty()) return;
    auto key = [g](int k) { return "LogicGroup" + std::to_string(g) + "Value" + std::to_string(k) + "Command"; };
    if (choice == "Clear Command") {
        grid->SetText("");
        SetValue(key(RowPatternValue(row)), vb::Variant(std::string()));
    } else if (choice == "Clear All Commands") {
        for (int r = 0; r < grid->Rows(); ++r) {
            if (RowGroup(r) != g || grid->TextMatrix(r, 0).empty()) continue;
            grid->SetTextMatrix(r, 4, "");
            SetValue(key(RowPatternValue(r)), vb::Variant(std::string()));
        }
    } else {
        grid->SetText(ChosenCommandText(choice));
        SetValue(key(RowPatternValue(row)), vb::Variant(choice));
    }
}
