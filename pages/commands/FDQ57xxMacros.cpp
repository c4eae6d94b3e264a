/*
 * Shows a device's macros in a grid and lets the user edit, run and store them. Attribute values
 * are loaded into records, which are the working copy; the grid is drawn from them, and saving
 * writes the changed ones back. The current macro and item are read from the grid's own cells, so
 * an operation that moves commands must move the current row and refill the grid in step with the
 * records. Changes in the attribute store arrive through a posted refill, which passes over macros
 * with unsaved edits.
 */
#include "pages/commands/FDQ57xxMacros.h"

#include <algorithm>
#include <cstdlib>

#include "controls/KIRVButton.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/BindingCollection.h"
#include "framework/IApplication.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "framework/IView.h"
#include "framework/ShortcutKeys.h"
#include "pages/commands/DQ57xxCommandText.h"
#include "pages/commands/DQ57xxMacroCommands.h"
#include "platform/runtime/Strings.h"
#include "platform/system/Clock.h"
#include "platform/system/Prompts.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MouseButtons.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"

using namespace platform;

namespace {

// Widths in twips. The name's 1500 is a lower bound and also what FitNameColumn keeps back for the
// commands; the command's 4000 is replaced by FitCommandColumn.
constexpr double kMacrosColWidths[4] = {600, 1500, 600, 4000};

const char* const kMacrosUpArrow =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><path d="M8 2 L14 12 L2 12 Z" fill="#202020"/></svg>)";
const char* const kMacrosDownArrow =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><path d="M2 4 L14 4 L8 14 Z" fill="#202020"/></svg>)";

// The number a cell's text begins with ("12*" is 12); 0 for none.
int MacrosLeadingNumber(const std::string& text) { return std::atoi(vb::Trim(text).c_str()); }

// Which macro an attribute key names ("Macro17Contents"), or -1.
int MacrosKeyMacro(const std::string& name) {
    if (name.size() < 10 || name.compare(0, 5, "Macro") != 0) return -1;
    std::size_t end = 5;
    while (end < name.size() && name[end] >= '0' && name[end] <= '9') ++end;
    // One to three digits are taken: "Macro17Label" gives 17, while "MacroLabel" and
    // "Macro1234Label" give -1.
    if (end == 5 || end - 5 > 3) return -1;
    const std::string rest = name.substr(end);
    if (rest != "Label" && rest != "Contents") return -1;
    const int n = std::atoi(name.substr(5, end - 5).c_str());
    // The bound makes the result usable as an index into mMacros and mFollow.
    return n < FDQ57xxMacros::kMacroCount ? n : -1;
}

CommandButton* MacrosButton(QWidget* parent, const char* name, const std::string& caption, const std::string& tip,
                            double left, double top, double width) {
    auto* b = new CommandButton(parent);
    b->SetName(name);
    b->SetCaption(caption);
    b->SetToolTipText(tip);
    b->Move(left, top, width, 375);
    return b;
}

} // namespace

FDQ57xxMacros::FDQ57xxMacros() : SubViewForm("Macros") {
    SetName("FDQ57xxMacros");
    Move(0, 0, 9600, 6600);
    MacroGridHeader = new FlexGrid(this);
    MacroGridHeader->SetName("MacroGridHeader");
    MacroGrid = new FlexGrid(this);
    MacroGrid->SetName("MacroGrid");
    // A name as long as a macro takes ("Presentation Mode") shows narrower, smaller, or at last cut short:
    // the cell's tool tip names the macro whole.
    MacroGrid->SetFitsTextToCells(true);
    txtEdit = new TextBox(this);
    txtEdit->SetName("txtEdit");
    txtEdit->Move(0, 0, 1000, 285);
    txtEdit->SetVisible(false);
    // The editor keeps references to both controls, so they must exist first and outlive it.
    mCellEditor = std::make_unique<DQ57xxMacroCellEditor>(*txtEdit, *MacroGrid);
    cmdUp = MacrosButton(this, "cmdUp", "", "Move Command Up", 8855, 1200, 495);
    cmdUp->SetPictureSvg(kMacrosUpArrow);
    cmdDown = MacrosButton(this, "cmdDown", "", "Move Command Down", 8855, 1680, 495);
    cmdDown->SetPictureSvg(kMacrosDownArrow);
    cmdInsert = MacrosButton(this, "cmdInsert", "&Insert", "Insert New Command", 120, 5595, 1095);
    cmdDelete = MacrosButton(this, "cmdDelete", "&Delete", "Delete Selected Command", 1335, 5595, 1095);
    cmdRun = MacrosButton(this, "cmdRun", "&Execute Macro", "Run Selected Macro", 2550, 5595, 1575);
    cmdClearMacro = MacrosButton(this, "cmdClearMacro", "&Clear Macro", "Clear Selected Macro", 4245, 5595, 1335);
    cmdSave = MacrosButton(this, "cmdSave", "&Store Changes *", "Save All Macros", 5700, 5595, 1815);
    chkRawCommands = new CheckBox(this);
    chkRawCommands->SetName("chkRawCommands");
    chkRawCommands->SetCaption("Show Actual Commands");
    chkRawCommands->SetToolTipText("Display Raw Commands");
    chkRawCommands->Move(5800, 6195, 2800, 255);
    GlobalMute = new KIRVButton(this);
    GlobalMute->InitProperties();
    GlobalMute->SetName("GlobalMute");
    GlobalMute->SetCaption("Safety Mute");
    GlobalMute->SetColor(65535);
    GlobalMute->SetFlash(true);
    GlobalMute->Move(120, 6045, 1035, 435);
    // Stays hidden: Form_Load binds its text to the Online attribute, so its Change event
    // refreshes the buttons when the device goes online or offline.
    tbDummy = new TextBox(this);
    tbDummy->SetName("tbDummy");
    tbDummy->SetVisible(false);
    SetKeyPreview(true);

    cmdInsert->Click.Connect([this] { InsertFromKeyboard(); });
    cmdDelete->Click.Connect([this] {
        if (CurrentItem() > 0) DeleteCommand(CurrentMacro(), CurrentItem());
    });
    cmdRun->Click.Connect([this] { RunMacro(CurrentMacro()); });
    cmdClearMacro->Click.Connect([this] { ClearMacro(CurrentMacro()); });
    cmdUp->Click.Connect([this] { MoveCommandUp(CurrentMacro(), CurrentItem()); });
    cmdDown->Click.Connect([this] { MoveCommandDown(CurrentMacro(), CurrentItem()); });
    cmdSave->Click.Connect([this] {
        // Saving clears the changed marks in the records; the refill then takes the asterisks off
        // the grid.
        SaveMacros();
        FillGrid();
    });
    chkRawCommands->Click.Connect([this] { FillGrid(); });
    GlobalMute->Click.Connect([this] {
        // A value the binding writes is the attribute's already: nothing to commit.
        auto bindings = BindingCollection();
        if (bindings && bindings->WritingControls()) return;
        ValidateControls();
    });
    tbDummy->Change.Connect([this] { UpdateButtons(); });
    MacroGrid->KeyDown.Connect([this](int& keyCode, int shift) { MacroGrid_KeyDown(keyCode, shift); });
    MacroGrid->KeyPress.Connect([this](int& keyAscii) { StartEditAt(keyAscii); });
    MacroGrid->MouseDown.Connect([this](int b, int s, double x, double y) { MacroGrid_MouseDown(b, s, x, y); });
    MacroGrid->MouseUp.Connect([this](int b, int, double, double) { MacroGrid_MouseUp(b); });
    MacroGrid->MouseMove.Connect([this](int, int, double x, double y) { MacroGrid_MouseMove(x, y); });
    // The box lies at a fixed place, so a scroll ends the edit; the rows would otherwise move
    // beneath it.
    MacroGrid->Scroll.Connect([this] { CommitEdit(); });
    txtEdit->KeyDown.Connect([this](int& keyCode, int shift) { txtEdit_KeyDown(keyCode, shift); });
    txtEdit->MouseDown.Connect([this](int button, int, double, double) { txtEdit_MouseDown(button); });
    // This may also fire when the commit itself hides the box; by then the editor is closed and
    // the second call does nothing.
    txtEdit->LostFocus.Connect([this] { CommitEdit(); });
    KeyDown.Connect([](int& keyCode, int shift) {
        auto app = GetApplication();
        HandleShortcutKey(app ? app->MainFrame() : nullptr, static_cast<std::int16_t>(keyCode),
                          static_cast<std::int16_t>(shift));
    });
    Load.Connect([this] { Form_Load(); });
    Resize.Connect([this] { Form_Resize(); });
    QueryUnload.Connect([this](bool& cancel, int) { Form_QueryUnload(cancel); });
}

// Tells a refill that is still posted not to touch the page.
FDQ57xxMacros::~FDQ57xxMacros() { *mAlive = false; }

// Null without a parent view or when its document is not of this device family, so callers test
// the result before use.
IDQ57xx* FDQ57xxMacros::Device() const {
    IView* parent = Parent();
    return parent ? dynamic_cast<IDQ57xx*>(parent->Document().get()) : nullptr;
}

bool FDQ57xxMacros::Online() {
    try {
        // A value that cannot be read as a boolean counts as offline, which keeps Execute
        // disabled.
        return vb::CBool(GetValue("Online"));
    } catch (const vb::VBError&) {
        return false;
    }
}

// --- life ---------------------------------------------------------------------------------------------------

void FDQ57xxMacros::Create(IView* parent, const std::string& subViewName, ISubView* implementer) {
    SubViewForm::Create(parent, subViewName, implementer);
    if (IView* p = Parent()) {
        DocumentRef doc = p->Document();
        // Held weakly and locked again on unload, so the page does not keep a closing document
        // alive.
        mDocument = doc;
        if (IAttributeStore* store = doc ? doc->AttributeStore() : nullptr)
            mStoreChanged = {store->DataChanged,
                             [this](const std::string& name, const vb::Variant&, const std::shared_ptr<CAttribute>&) {
                                 FollowAttribute(name);
                             }};
    }
    // The binding below is the form's first use, which loads it.
    if (!platform::Form::Loaded()) platform::Load(*this);
    // The tag doubles as the attribute's name in the binding, so it must be set before the binding
    // is made.
    GlobalMute->SetTag("GlobalMute");
    if (auto bindings = BindingCollection()) bindings->Add(GlobalMute, "Value", GlobalMute->Tag(), "", "", "Value");
}

void FDQ57xxMacros::Form_Load() {
    Move(0, 0);
    // Taken before user mode 0 can shrink the form to nothing, since this is the size it comes
    // back to.
    mRestoreWidth = Width();
    mRestoreHeight = Height();
    // The order matters: the rows are built from the records, the four columns must exist before
    // rows are written, and the buttons read the current macro from the filled grid.
    LoadMacros();
    InitGrids();
    FillGrid();
    UpdateButtons();
    SetLoaded(true);
    SetResizable(true);
    if (auto bindings = BindingCollection()) bindings->Add(tbDummy, "Text", "Online", "", "", "Value");
    auto app = GetApplication();
    if (app && app->UserMode() == 0) ApplyUserMode(0);
    if (IView* parent = Parent()) parent->Update(parent->Document(), "ForceRefresh", vb::Variant(vb::ObjectRef()));
}

void FDQ57xxMacros::Update(const std::shared_ptr<IDocument>&, const std::string& name, const vb::Variant& value) {
    if (name != "UserMode") return;
    std::int32_t mode = 0;
    try {
        mode = vb::CLng(value);
    } catch (const vb::VBError&) {
        // An unreadable mode counts as 0, which hides the page.
        mode = 0;
    }
    ApplyUserMode(mode);
}

void FDQ57xxMacros::ApplyUserMode(std::int32_t mode) {
    // Stored before the moves: Form_Resize records the size only in a mode other than 0, so
    // shrinking to 0 by 0 does not overwrite the size to restore.
    mUserMode = mode;
    if (mode != 0) {
        Move(0, 0, mRestoreWidth, mRestoreHeight);
        SetResizable(true);
    } else {
        SetResizable(false);
        Move(0, 0, 0, 0);
    }
    if (IView* parent = Parent()) parent->Update(parent->Document(), "ContainerResize", vb::Variant(vb::ObjectRef()));
}

void FDQ57xxMacros::Form_Resize() {
    if (mUserMode != 0) {
        mRestoreWidth = Width();
        mRestoreHeight = Height();
    }
    // The load moves the form before its grids are set up.
    if (MacroGrid->Cols() < 4 || MacroGridHeader->Cols() < 4) return;
    // The margins leave room for the arrow buttons and the rows below; at the built size of 9600
    // by 6600 the grid gets 8600 by 5100.
    const double w = std::max(0.0, Width() - 1000);
    const double h = std::max(0.0, Height() - 1500);
    MacroGrid->Move(MacroGrid->Left(), MacroGrid->Top(), w, h);
    MacroGridHeader->Move(MacroGridHeader->Left(), MacroGridHeader->Top(), w, MacroGridHeader->Height());
    // FitNameColumn returns early when its width stays the same, so the command column is fitted
    // by a call of its own.
    FitNameColumn();
    FitCommandColumn();
    cmdUp->Move(Width() - 250 - cmdUp->Width(), cmdUp->Top());
    cmdDown->Move(Width() - 250 - cmdDown->Width(), cmdDown->Top());
    chkRawCommands->Move(Width() - 1000 - chkRawCommands->Width(), Height() - 150 - chkRawCommands->Height());
    // The buttons below the grid keep their distance to the bottom, so the grid never grows over them.
    for (CommandButton* b : {cmdInsert, cmdDelete, cmdRun, cmdClearMacro, cmdSave})
        b->Move(b->Left(), std::max(0.0, Height() - 1005));
    GlobalMute->Move(GlobalMute->Left(), std::max(0.0, Height() - 555));
}

bool FDQ57xxMacros::AnyChanged() const {
    return std::any_of(mMacros.begin(), mMacros.end(), [](const MacroRecord& r) { return r.Changed; });
}

void FDQ57xxMacros::Form_QueryUnload(bool&) {
    // An open edit is stored first, so that it counts as a change in the question below.
    CommitEdit();
    // Only a document that still has its store can take the macros; one that is going has dropped it.
    auto doc = mDocument.lock();
    IAttributeStore* store = doc ? doc->AttributeStore() : nullptr;
    if (!mAsked && AnyChanged() && Parent() && store && store->Store()) {
        // Set before the question, so that a further unload query does not ask again, whatever the
        // answer was.
        mAsked = true;
        if (platform::MsgBox("Save macros?", platform::vbYesNo, "Save?") == platform::vbYes) SaveMacros();
    }
}

void FDQ57xxMacros::Destroy() {
    // The subscription goes first, so no store change reaches a page that is being taken down.
    mStoreChanged.Reset();
    ISubView::Destroy();
}

// --- records ------------------------------------------------------------------------------------------------

void FDQ57xxMacros::LoadMacros() {
    for (int n = 0; n < kMacroCount; ++n) {
        MacroRecord& r = mMacros[static_cast<std::size_t>(n)];
        r.Changed = false;
        r.Label = vb::CStr(GetValue("Macro" + std::to_string(n) + "Label"));
        r.Commands.clear();
        const std::string contents = vb::CStr(GetValue("Macro" + std::to_string(n) + "Contents"));
        // An empty value means no commands; the loop below would turn it into one empty command.
        if (contents.empty()) continue;
        std::size_t from = 0;
        while (true) {
            const std::size_t cr = contents.find('\r', from);
            // The text is cut at each CR and the last piece has none behind it: "A", CR, "B" gives
            // two commands, and "A", CR gives "A" and an empty one.
            r.Commands.push_back(contents.substr(from, cr == std::string::npos ? std::string::npos : cr - from));
            if (cr == std::string::npos) break;
            from = cr + 1;
        }
    }
}

void FDQ57xxMacros::SaveMacros() {
    // SetValue can report back through the store; while this is set FollowAttribute ignores it, so
    // the page does not refill from its own writing.
    mSaving = true;
    for (int n = 0; n < kMacroCount; ++n) {
        MacroRecord& r = mMacros[static_cast<std::size_t>(n)];
        // Untouched macros are not written, so a newer store value for one of them is not
        // overwritten with an old copy.
        if (!r.Changed) continue;
        r.Changed = false;
        SetValue("Macro" + std::to_string(n) + "Label", vb::Variant(r.Label));
        std::string contents;
        for (const std::string& command : r.Commands) {
            if (!contents.empty()) contents += '\r';
            contents += command;
        }
        SetValue("Macro" + std::to_string(n) + "Contents", vb::Variant(contents));
    }
    mSaving = false;
    cmdSave->SetEnabled(false);
}

void FDQ57xxMacros::FollowAttribute(const std::string& name) {
    if (mSaving) return;
    const int n = MacrosKeyMacro(name);
    // Unsaved edits win: a store change to a macro already edited here is not taken over.
    if (n < 0 || mMacros[static_cast<std::size_t>(n)].Changed) return;
    mFollow[static_cast<std::size_t>(n)] = true;
    // One posted refill serves a whole burst: if Macro17Label and Macro17Contents change before it
    // runs, macro 17 is marked once and read once.
    if (mRefillPosted) return;
    mRefillPosted = true;
    std::weak_ptr<bool> alive = mAlive;
    platform::Post([this, alive] {
        // The page may be gone by the time this runs, so the flag is looked at before the page is
        // touched.
        if (auto a = alive.lock(); a && *a) RefillFollowed();
    });
}

void FDQ57xxMacros::RefillFollowed() {
    mRefillPosted = false;
    if (!Parent()) return;
    bool any = false;
    for (int n = 0; n < kMacroCount; ++n) {
        auto& follow = mFollow[static_cast<std::size_t>(n)];
        if (!follow) continue;
        follow = false;
        MacroRecord& r = mMacros[static_cast<std::size_t>(n)];
        // The user may have edited the macro between the post and this call.
        if (r.Changed) continue;
        MacroRecord fresh;
        fresh.Label = vb::CStr(GetValue("Macro" + std::to_string(n) + "Label"));
        const std::string contents = vb::CStr(GetValue("Macro" + std::to_string(n) + "Contents"));
        std::size_t from = 0;
        while (!contents.empty()) {
            const std::size_t cr = contents.find('\r', from);
            fresh.Commands.push_back(contents.substr(from, cr == std::string::npos ? std::string::npos : cr - from));
            if (cr == std::string::npos) break;
            from = cr + 1;
        }
        r = std::move(fresh);
        any = true;
    }
    if (!any) return;
    // An open edit is committed against the record it started on before the rows move.
    CommitEdit();
    FillGrid();
    UpdateButtons();
}

bool FDQ57xxMacros::InsertCommand(std::int16_t macro, std::int16_t item, const std::string& command) {
    if (macro < 0 || macro >= kMacroCount) return false;
    if (!InsertMacroCommand(mMacros[static_cast<std::size_t>(macro)].Commands, item, command)) return false;
    MarkMacroChanged(macro);
    UpdateButtons();
    FillGrid();
    return true;
}

void FDQ57xxMacros::DeleteCommand(std::int16_t macro, std::int16_t item) {
    if (macro < 0 || macro >= kMacroCount) return;
    // This may move the current row up by one, and has to come before FillGrid, which keeps the
    // row index it finds.
    if (!DeleteMacroCommand(mMacros[static_cast<std::size_t>(macro)].Commands, item, *MacroGrid)) return;
    MarkMacroChanged(macro);
    UpdateButtons();
    FillGrid();
}

void FDQ57xxMacros::MoveCommandUp(std::int16_t macro, std::int16_t item) {
    if (macro < 0 || macro >= kMacroCount) return;
    if (!MoveMacroCommand(mMacros[static_cast<std::size_t>(macro)].Commands, item, -1)) return;
    // The selection follows the command: item 3 at row 9 becomes item 2 at row 8, and FillGrid
    // keeps row 8.
    if (MacroGrid->Row() > 0) MacroGrid->SetRow(MacroGrid->Row() - 1);
    MarkMacroChanged(macro);
    FillGrid();
    // Comes after the refill, because the arrow buttons depend on the item number in the current
    // row.
    UpdateButtons();
}

void FDQ57xxMacros::MoveCommandDown(std::int16_t macro, std::int16_t item) {
    if (macro < 0 || macro >= kMacroCount) return;
    if (!MoveMacroCommand(mMacros[static_cast<std::size_t>(macro)].Commands, item, 1)) return;
    MarkMacroChanged(macro);
    if (MacroGrid->Row() + 1 < MacroGrid->Rows()) MacroGrid->SetRow(MacroGrid->Row() + 1);
    FillGrid();
    UpdateButtons();
}

void FDQ57xxMacros::CopyCommands(std::int16_t macro, std::int16_t item) {
    if (macro < 0 || macro >= kMacroCount) return;
    CopyMacroCommands(mMacros[static_cast<std::size_t>(macro)].Commands, item);
}

void FDQ57xxMacros::PasteCommands(std::int16_t macro, std::int16_t item) {
    std::int16_t after = item;
    for (const std::string& line : SplitClipboardLines(Clipboard::GetText())) {
        if (line.empty()) continue;
        // Advances only after a successful insert, so the lines keep their order: pasting A and B
        // at item 2 makes them items 3 and 4.
        if (InsertCommand(macro, after, UnescapeCommand(line))) ++after;
    }
}

void FDQ57xxMacros::ClearMacro(std::int16_t macro) {
    if (macro < 0 || macro >= kMacroCount) return;
    MacroRecord& r = mMacros[static_cast<std::size_t>(macro)];
    // Clearing what is already blank does not mark the macro as changed.
    if (r.Label.empty() && r.Commands.empty()) return;
    r.Label.clear();
    r.Commands.clear();
    MarkMacroChanged(macro);
    UpdateButtons();
    FillGrid();
}

void FDQ57xxMacros::ClearAllMacrosAndReload() {
    if (IDQ57xx* device = Device()) device->ClearAllMacros();
    cmdSave->SetEnabled(false);
    mFollow.fill(false);
    LoadMacros();
    InitGrids();
    UpdateButtons();
    FillGrid();
}

void FDQ57xxMacros::RunMacro(std::int16_t macro) {
    // The device is given only a number to run, so pending edits are stored first, those of other
    // macros included.
    SaveMacros();
    FillGrid();
    if (IDQ57xx* device = Device()) device->ExecuteMacro(macro);
}

void FDQ57xxMacros::MarkMacroChanged(std::int16_t macro) {
    if (macro < 0 || macro >= kMacroCount) return;
    mMacros[static_cast<std::size_t>(macro)].Changed = true;
    cmdSave->SetEnabled(true);
    const int row = mFirstRow[static_cast<std::size_t>(macro)];
    // The row table and the grid date from the last fill, so the row's own number is checked
    // before its head is rewritten.
    if (row < 0 || row >= MacroGrid->Rows() || MacrosLeadingNumber(MacroGrid->TextMatrix(row, 0)) != macro) return;
    MacroGrid->SetRedraw(false);
    MacroGrid->SetTextMatrix(row, 0, " " + std::to_string(macro) + "*");
    MacroGrid->SetRedraw(true);
}

// --- position -----------------------------------------------------------------------------------------------

std::int16_t FDQ57xxMacros::CurrentMacro() const {
    if (MacroGrid->Rows() == 0) return 0;
    // Only a macro's first row carries its number, so the search goes up: with macro 5 on rows 7
    // to 9, row 9 leads to row 7 and gives 5.
    for (int row = std::min(MacroGrid->Row(), MacroGrid->Rows() - 1); row >= 0; --row) {
        const std::string text = MacroGrid->TextMatrix(row, 0);
        if (!text.empty()) return static_cast<std::int16_t>(MacrosLeadingNumber(text));
    }
    return 0;
}

std::int16_t FDQ57xxMacros::CurrentItem() const {
    if (MacroGrid->Rows() == 0) return 0;
    // A macro without commands has a blank item cell, which reads as 0; real items start at 1.
    return static_cast<std::int16_t>(MacrosLeadingNumber(MacroGrid->TextMatrix(MacroGrid->Row(), 2)));
}

// --- grid ---------------------------------------------------------------------------------------------------

void FDQ57xxMacros::InitGrids() {
    const char* titles[4] = {"Macro", "Name", "Item", "Command"};
    for (FlexGrid* g : {MacroGridHeader, MacroGrid}) {
        ShapeMacroGrid(*g, [this, &titles](int c) {
            // A title wider than its column in our face ("Macro") widens the column just enough.
            const double title = PixelsToTwips(TextPixels(*MacroGridHeader, titles[c]) + 5);
            return std::max(kMacrosColWidths[c], title);
        });
        g->SetRedraw(true);
    }
    MacroGridHeader->SetScrollBars(flexScrollBarNone);
    WriteMacroGridTitles(*MacroGridHeader, titles);
    MacroGridHeader->SetHighLight(flexHighlightNever);
    MacroGrid->SetRowHeightMin(txtEdit->Height());
    // The header is made one row high and the grid placed right under it; the later move gives the
    // header the grid's width so that their columns line up.
    MacroGridHeader->Move(120, 120, MacroGridHeader->Width(), MacroGridHeader->RowHeight(0) + 30);
    MacroGrid->Move(MacroGridHeader->Left(), MacroGridHeader->Top() + MacroGridHeader->Height(),
                    std::max(0.0, Width() - 1000), std::max(0.0, Height() - 1500));
    MacroGridHeader->Move(MacroGrid->Left(), MacroGridHeader->Top(), MacroGrid->Width(), MacroGridHeader->Height());
    FitCommandColumn();
}

// The name column is as wide as the widest name the macros hold, so that a name shows whole in the page's
// face; it gives up width, down to its design, only where the commands would be left less than that.
void FDQ57xxMacros::FitNameColumn() {
    const double title = PixelsToTwips(TextPixels(*MacroGridHeader, "Name") + 5);
    double widest = std::max(kMacrosColWidths[1], title);
    for (const MacroRecord& r : mMacros)
        if (!r.Label.empty()) widest = std::max(widest, PixelsToTwips(TextPixels(*MacroGrid, r.Label) + 9));
    // With 8300 inside and two columns of 600, room is 5600 and a name needing 2000 gets it. With
    // 4500 inside, room is 1800 and the name is cut back to that; with 3500 it is 800, and the
    // lower bound of 1500 wins.
    const double room = MacroGrid->ColumnRoom(true) - MacroGrid->ColWidth(0) - MacroGrid->ColWidth(2) - kMacrosColWidths[1];
    const double width = std::max(std::max(kMacrosColWidths[1], title), std::min(widest, room));
    if (width == MacroGrid->ColWidth(1)) return;
    // Header and grid are separate controls, so each width is set on both.
    MacroGridHeader->SetColWidth(1, width);
    MacroGrid->SetColWidth(1, width);
    FitCommandColumn();
}

// The command column takes what the first three leave of the grid's inside: its width less its frame and
// its vertical scroll bar. So every column fits the grid's view, and a click into a command never scrolls
// the rows sideways away from the header, which cannot scroll.
void FDQ57xxMacros::FitCommandColumn() {
    const double inside = MacroGrid->ColumnRoom(true);
    // With 8300 inside and 600, 1500 and 600 taken, the commands get 5600; a grid too narrow gives
    // 0, not a negative width.
    const double rest =
        std::max(0.0, inside - MacroGrid->ColWidth(0) - MacroGrid->ColWidth(1) - MacroGrid->ColWidth(2));
    MacroGridHeader->SetColWidth(3, rest);
    MacroGrid->SetColWidth(3, rest);
}

std::string FDQ57xxMacros::ReadableCommand(const std::string& command) {
    IDQ57xx* device = Device();
    return device ? device->GetReadableCommand(command) : std::string();
}

std::string FDQ57xxMacros::CommandCellText(const std::string& command) {
    return MacroCommandCellText(*chkRawCommands, Device(), command);
}

void FDQ57xxMacros::SetBusyPointer(bool busy) {
    if (busy) {
        // There is one saved pointer, so calls must come in pairs and not nest: a second busy call
        // would save the hourglass as the pointer to restore.
        mSavedPointer = MousePointer();
        SetMousePointer(vbArrowHourglass);
    } else {
        SetMousePointer(mSavedPointer);
    }
}

void FDQ57xxMacros::FillGrid() {
    ++mFillCount;
    SetBusyPointer(true);
    MacroGrid->SetRedraw(false);
    // Kept now, because writing the rows moves the current cell.
    const int savedRow = MacroGrid->Row();
    const int savedCol = MacroGrid->Col();
    std::size_t rows = 0;
    // A macro without commands still takes one row, for its number and name: three macros with 0,
    // 1 and 4 commands take 6 rows.
    for (const MacroRecord& r : mMacros) rows += std::max<std::size_t>(1, r.Commands.size());
    MacroGrid->SetRows(1);
    MacroGrid->Clear();
    MacroGrid->SetRows(static_cast<int>(rows));
    int row = 0;
    for (int n = 0; n < kMacroCount; ++n) {
        const MacroRecord& r = mMacros[static_cast<std::size_t>(n)];
        mFirstRow[static_cast<std::size_t>(n)] = row;
        const OleColor color = MacroBandColor(n);
        const int lines = static_cast<int>(std::max<std::size_t>(1, r.Commands.size()));
        const std::string head = r.Changed ? " " + std::to_string(n) + "*" : std::to_string(n);
        for (int k = 0; k < lines; ++k, ++row) {
            const std::string cell =
                r.Commands.empty() ? std::string() : CommandCellText(r.Commands[static_cast<std::size_t>(k)]);
            // The null pointer keeps the item cell blank, which is how CurrentItem comes to report
            // that there is no command.
            WriteMacroGridLine(*MacroGrid, row, k, head, r.Label, r.Commands.empty() ? nullptr : &cell, color);
        }
    }
    FitNameColumn();
    // The saved row may lie past the end now that commands have gone.
    MacroGrid->SetRow(std::clamp(savedRow, 0, MacroGrid->Rows() - 1));
    MacroGrid->SetCol(std::clamp(savedCol, 0, 3));
    MacroGrid->SetRedraw(true);
    SetBusyPointer(false);
}

void FDQ57xxMacros::UpdateButtons() {
    const bool online = Online();
    const std::int16_t macro = CurrentMacro();
    const MacroRecord& r = mMacros[static_cast<std::size_t>(std::clamp<int>(macro, 0, kMacroCount - 1))];
    const int count = static_cast<int>(r.Commands.size());
    if (count == 0) {
        for (CommandButton* b : {cmdUp, cmdDown, cmdRun, cmdDelete, cmdClearMacro}) b->SetEnabled(false);
    } else if (!vb::Trim(r.Commands.front()).empty()) {
        cmdRun->SetEnabled(online);
        cmdDelete->SetEnabled(true);
        cmdClearMacro->SetEnabled(true);
        cmdUp->SetEnabled(false);
        cmdDown->SetEnabled(false);
    }
    if (count > 1) {
        const int item = CurrentItem();
        // Of three commands, item 1 can only go down, item 3 only up and item 2 both ways.
        cmdUp->SetEnabled(item > 1);
        cmdDown->SetEnabled(item != count);
    }
    cmdInsert->SetEnabled(true);
}

// --- editing ------------------------------------------------------------------------------------------------

void FDQ57xxMacros::InsertFromKeyboard() {
    cmdInsert->SetEnabled(false);
    const int row = MacroGrid->Row();
    const std::int16_t macro = CurrentMacro();
    const std::int16_t item = CurrentItem();
    // Asked before the insert: an empty macro already has a row that its first command fills, so
    // the new command is one row down only when there were others.
    const bool hadCommands = !mMacros[static_cast<std::size_t>(macro)].Commands.empty();
    // The blank stands in for the command until text is typed; if the box is committed empty,
    // CommitEdit deletes it again.
    if (InsertCommand(macro, item, " ")) {
        const int newRow = hadCommands ? row + 1 : row;
        MacroGrid->SetRow(std::min(newRow, MacroGrid->Rows() - 1));
        MacroGrid->SetCol(3);
        CellEditInfo cell;
        cell.Col = 3;
        cell.Row = static_cast<std::int16_t>(MacroGrid->Row());
        cell.Macro = macro;
        // The new command went in behind the current item, so its number is one higher; 0 in an
        // empty macro gives 1.
        cell.Item = static_cast<std::int16_t>(item + 1);
        cell.Grid = MacroGrid;
        cell.MaxLength = 64;
        BeginCellEdit(0, cell, "");
    }
    cmdInsert->SetEnabled(true);
}

void FDQ57xxMacros::StartEditAt(int keyCode) {
    const int col = MacroGrid->Col();
    if (col != 1 && col != 3) return;
    const std::int16_t macro = CurrentMacro();
    CellEditInfo cell;
    cell.Col = static_cast<std::int16_t>(col);
    cell.Row = static_cast<std::int16_t>(MacroGrid->Row());
    cell.Macro = macro;
    cell.Grid = MacroGrid;
    if (col == 1) {
        cell.MaxLength = 16;
        cell.Item = CurrentItem();
        BeginCellEdit(keyCode, cell, mMacros[static_cast<std::size_t>(macro)].Label);
        return;
    }
    cell.MaxLength = 64;
    if (mMacros[static_cast<std::size_t>(macro)].Commands.empty()) {
        // An empty macro gets an empty command to edit, and the refill gives its row item number
        // 1, which CurrentItem reads below.
        if (!InsertCommand(macro, 0, "")) return;
        MacroGrid->SetRow(cell.Row);
        MacroGrid->SetCol(3);
    }
    cell.Item = CurrentItem();
    const auto& commands = mMacros[static_cast<std::size_t>(macro)].Commands;
    if (cell.Item < 1 || cell.Item > static_cast<int>(commands.size())) return;
    BeginCellEdit(keyCode, cell, commands[static_cast<std::size_t>(cell.Item - 1)]);
}

void FDQ57xxMacros::BeginCellEdit(int keyCode, const CellEditInfo& cell, const std::string& text) {
    // Set before the box opens, since the focus change may already lead to CommitEdit, which works
    // on mEdit.
    mEdit = cell;
    const std::string shown = DQ57xxMacroCellEditor::OpeningText(keyCode, cell.Col == 3, text);
    mCellEditor->Open(cell.Grid ? *cell.Grid : *MacroGrid, cell.Col, 270, cell.MaxLength, shown);
    // The caret goes behind the text, so that after a typed A the next character follows it.
    txtEdit->SetSelStart(static_cast<int>(txtEdit->Text().size()));
}

void FDQ57xxMacros::CommitEdit() {
    // Closing comes first because hiding the box can raise LostFocus, and the nested call must
    // find nothing open.
    const std::optional<std::string> closed = mCellEditor->Close();
    if (!closed) return;
    const std::string& text = *closed;
    if (mEdit.Macro < 0 || mEdit.Macro >= kMacroCount) return;
    MacroRecord& r = mMacros[static_cast<std::size_t>(mEdit.Macro)];
    if (mEdit.Col == 1) {
        if (text != r.Label) {
            r.Label = text;
            if (mEdit.Row < MacroGrid->Rows()) MacroGrid->SetTextMatrix(mEdit.Row, 1, text);
            MarkMacroChanged(mEdit.Macro);
            // A new name can change the width of the name column, so the whole grid is refilled.
            FillGrid();
        }
        return;
    }
    // A command wiped out in the box is removed, not stored as a blank.
    if (vb::Trim(text).empty()) {
        DeleteCommand(mEdit.Macro, mEdit.Item);
        return;
    }
    if (!StoreMacroCommandEdit(r.Commands, mEdit.Item, text)) return;
    MarkMacroChanged(mEdit.Macro);
    // The number of rows is unchanged, so only this cell is rewritten.
    if (mEdit.Row < MacroGrid->Rows())
        MacroGrid->SetTextMatrix(mEdit.Row, 3, CommandCellText(r.Commands[static_cast<std::size_t>(mEdit.Item - 1)]));
    UpdateButtons();
}

void FDQ57xxMacros::txtEdit_KeyDown(int& keyCode, int) {
    using Key = DQ57xxMacroCellEditor::Key;
    const Key key = DQ57xxMacroCellEditor::TakeKey(keyCode);
    if (key == Key::Cancel) {
        mCellEditor->Cancel();
    } else if (key != Key::Other) {
        CommitEdit();
        MacroGrid->SetFocus();
        if (key != Key::CommitAndInsert) return;
        platform::DoEvents();
        InsertFromKeyboard();
    }
}

void FDQ57xxMacros::txtEdit_MouseDown(int button) {
    if (button != vbRightButton) return;
    // The focus change may already commit the edit, and the call below then does nothing; either
    // way the menu works on the stored text.
    MacroGrid->SetFocus();
    CommitEdit();
    ShowCommandMenu();
}

void FDQ57xxMacros::MacroGrid_KeyDown(int& keyCode, int) {
    if (keyCode == vbKeyDelete) {
        keyCode = 0;
        const int col = MacroGrid->Col();
        const std::int16_t macro = CurrentMacro();
        if (col == 3) {
            DeleteCommand(macro, CurrentItem());
        } else if (col == 1) {
            mMacros[static_cast<std::size_t>(macro)].Label.clear();
            MarkMacroChanged(macro);
            FillGrid();
        }
    } else if (keyCode == vbKeyInsert) {
        keyCode = 0;
        InsertFromKeyboard();
    }
}

void FDQ57xxMacros::MacroGrid_MouseDown(int button, int, double, double) {
    UpdateButtons();
    mMenuButton.Press(*MacroGrid, button, [this] { ShowCommandMenu(); });
}

void FDQ57xxMacros::MacroGrid_MouseUp(int button) {
    // 32 is among the codes that keep the cell's text, so a click edits what is there.
    if (mMenuButton.ReleaseOpensEditor(button)) StartEditAt(32);
}

void FDQ57xxMacros::MacroGrid_MouseMove(double, double) {
    const int row = MacroGrid->MouseRow();
    const int col = MacroGrid->MouseCol();
    std::string tip;
    if (row >= 0 && col >= 0) {
        // Goes up to the macro's first row as CurrentMacro does, but from the row under the
        // pointer, leaving the current row alone.
        int first = row;
        while (first > 0 && MacroGrid->TextMatrix(first, 0).empty()) --first;
        const std::string number = MacroGrid->TextMatrix(first, 0);
        switch (col) {
        case 0:
            tip = "Macro Number is " + number;
            break;
        case 1: {
            const int macro = std::clamp(MacrosLeadingNumber(number), 0, kMacroCount - 1);
            // Taken from the record, so the tip gives the full name even where the cell shows it
            // cut short.
            tip = "Macro Name is \"" + mMacros[static_cast<std::size_t>(macro)].Label + "\"";
            break;
        }
        case 2:
            if (!MacroGrid->TextMatrix(row, 2).empty()) tip = "Macro Item is " + MacroGrid->TextMatrix(row, 2);
            break;
        default:
            tip = MacroGrid->TextMatrix(row, 3);
            break;
        }
    }
    MacroGrid->SetToolTipText(tip);
}
