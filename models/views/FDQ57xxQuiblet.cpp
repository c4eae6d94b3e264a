/*
 * Edits the macros behind the keys of a remote control, for several device slots at once.
 * LoadMacros copies labels and commands from the document's attributes into mMacros, RefreshGrid
 * draws the selected key's entries from that copy, and edits change the copy and call MarkChanged;
 * SaveMacros writes the changed entries back. The grid is also read as state: RowDevice takes the
 * slot from the row's data and RowItem the command number from its text, so both depend on the
 * last RefreshGrid. An open cell edit lives outside the copy until CommitEdit, which therefore has
 * to run before a reload or the question about saving.
 */
#include "models/views/FDQ57xxQuiblet.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "comm/IDevice.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/BindingCollection.h"
#include "framework/CDocViewFactory.h"
#include "framework/IApplication.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "framework/ShortcutKeys.h"
#include "models/CDQ57xxQuiblet.h"
#include "models/views/FRestoreMacroDefaults.h"
#include "pages/commands/DQ57xxCommandMenu.h"
#include "pages/commands/DQ57xxCommandText.h"
#include "pages/commands/DQ57xxMacroCommands.h"
#include "platform/runtime/Strings.h"
#include "platform/shapes/ShapeControl.h"
#include "platform/system/Clock.h"
#include "platform/system/Folders.h"
#include "platform/system/Prompts.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/MouseButtons.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/StdPicture.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/VScrollBar.h"

using namespace platform;

namespace {

// OLE colours hold red in the lowest byte: 0xC00000 is a dark blue for the chosen key, 0x0000FF a
// pure red for a key held down.
constexpr OleColor kQuibletSelected = 0xC00000;
constexpr OleColor kQuibletPressed = 0x0000FF;
// Twips for device, name, item and command. The last is only a starting width: Form_Resize gives
// column 3 whatever the other three leave.
constexpr double kQuibletColWidths[4] = {1300, 1500, 600, 3100};

// In pixels; the right and bottom edges (Left + Width, Top + Height) lie just outside the key, and
// the tests in SelectionRoute rely on that.
struct KeyRect {
    int Left, Top, Width, Height;
};

// The picture is drawn half as large again as the key table below gives it, so that its captions are
// readable (9.5 px and more); the keys keep their places, each edge at its table value times 1.5, rounded up.
constexpr int PictureScaled(int pixels) { return (3 * pixels + 1) / 2; }
// 200 pixels become 300, and 537 become (1611 + 1) / 2 = 806.
constexpr int kQuibletPictureWidth = PictureScaled(200);
constexpr int kQuibletPictureHeight = PictureScaled(537);
// The room round the picture in its box, and the scroll bar beside it: twips.
constexpr double kQuibletRemoteLeft = 105, kQuibletRemoteTop = 300;
// Twips at 15 to the pixel, two pixels more than the picture: (300 + 2) * 15 = 4530 wide and (806
// + 2) * 15 = 12120 high. With the bar's 255 the shift below comes to 4530 + 255 - 3030 = 1755.
constexpr double kQuibletRemoteWidth = (kQuibletPictureWidth + 2) * 15.0;
constexpr double kQuibletRemoteHeight = (kQuibletPictureHeight + 2) * 15.0;
constexpr double kQuibletBarWidth = 255;
// How far right of their designed places the controls beside the picture stand.
constexpr double kQuibletShift = kQuibletRemoteWidth + kQuibletBarWidth - 3030;

// The keys of the remote in pixels of its picture (data/pictures/ir-remote.svg draws one key inside each);
// hot spot i stands for macro 180 + i.
const KeyRect kQuibletKeys[FDQ57xxQuiblet::kHotSpots] = {
    {16, 20, 33, 33}, {148, 20, 31, 32}, {78, 42, 47, 34}, {33, 78, 45, 32}, {88, 84, 27, 20},
    {125, 79, 47, 31}, {75, 114, 50, 33}, {21, 166, 31, 21}, {64, 166, 28, 21}, {105, 166, 31, 19},
    {151, 168, 29, 16}, {22, 195, 29, 20}, {63, 195, 29, 20}, {106, 195, 29, 20}, {151, 197, 29, 14},
    {23, 225, 28, 18}, {63, 225, 29, 18}, {106, 224, 27, 19}, {152, 227, 27, 13}, {22, 251, 29, 21},
    {63, 251, 29, 20}, {105, 251, 30, 19}, {153, 255, 27, 13},
    // User macros 0 to 34, seven rows of five.
    {20, 311, 25, 17}, {54, 311, 24, 17}, {88, 310, 24, 17}, {122, 310, 24, 17}, {157, 311, 23, 16},
    {19, 343, 24, 18}, {53, 344, 23, 16}, {87, 343, 24, 19}, {122, 344, 24, 17}, {156, 344, 23, 17},
    {19, 378, 24, 17}, {53, 378, 24, 16}, {88, 377, 23, 17}, {121, 377, 25, 17}, {156, 378, 24, 16},
    {19, 411, 24, 17}, {52, 411, 24, 17}, {87, 411, 24, 16}, {121, 411, 24, 17}, {155, 411, 23, 17},
    {20, 445, 23, 16}, {53, 446, 23, 16}, {88, 445, 23, 16}, {122, 446, 23, 15}, {156, 445, 23, 16},
    {19, 478, 24, 17}, {53, 478, 23, 17}, {87, 479, 24, 15}, {121, 478, 24, 17}, {155, 478, 24, 17},
    {18, 512, 25, 17}, {52, 513, 24, 17}, {87, 513, 24, 17}, {121, 512, 25, 16}, {155, 512, 24, 18},
    {0, 0, 31, 31}, {0, 0, 31, 31}, {0, 0, 31, 31}, {0, 0, 31, 31}, {0, 0, 31, 31}, {0, 0, 31, 31},
    {0, 0, 31, 31},
};

// Hot spot i where the picture shows it, in the picture's pixels.
KeyRect ShownKey(int i) {
    // The edges are scaled and the size taken from their difference, so that rounding can't push a
    // key off its drawn edge. Hot spot 3 runs from 33 to 78 in the table: its edges become 50 and
    // 117, a width of 67, where scaling the width of 45 by itself would give 68.
    const KeyRect& k = kQuibletKeys[i];
    const int left = PictureScaled(k.Left), top = PictureScaled(k.Top);
    return {left, top, PictureScaled(k.Left + k.Width) - left, PictureScaled(k.Top + k.Height) - top};
}

// The remote's picture beside the program; without it the hot spots draw plain keys themselves.
std::shared_ptr<StdPicture> QuibletRemotePicture() {
    // A load that throws and a picture that comes back empty both end as a null pointer, so the
    // constructor needs a single test to choose between bevels over the picture and plain grey
    // keys.
    try {
        auto picture = LoadPicture(ProgramFolder() / "pictures" / "ir-remote.svg");
        if (picture && !picture->IsEmpty()) return picture;
    } catch (const vb::VBError&) {
    }
    return {};
}

const char* const kQuibletUpArrow =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32"><path d="M16 5 L28 25 L4 25 Z" fill="#202020"/></svg>)";
const char* const kQuibletDownArrow =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32"><path d="M4 7 L28 7 L16 27 Z" fill="#202020"/></svg>)";

// Places a button in twips. The parent given to the constructor owns it, as usual in Qt, so the
// pointers kept by the form are never deleted here.
CommandButton* QuibletButton(QWidget* parent, const char* name, const std::string& caption, const std::string& tip,
                             double left, double top, double width, double height) {
    auto* b = new CommandButton(parent);
    b->SetName(name);
    b->SetCaption(caption);
    b->SetToolTipText(tip);
    b->Move(left, top, width, height);
    return b;
}

// Cuts a macro's stored contents into its commands. "A\rB\r" and "A\rB" both give A and B,
// "A\r\rB" keeps the empty command in the middle, and empty contents give no commands at all,
// which the rest of the form takes as an empty macro.
std::vector<std::string> SplitAtCarriageReturns(const std::string& contents) {
    std::vector<std::string> parts;
    if (contents.empty()) return parts;
    std::size_t from = 0;
    while (true) {
        const std::size_t cr = contents.find('\r', from);
        if (cr == std::string::npos) {
            // The devices end every stored line with a CR: what follows the last one is no command.
            if (from < contents.size()) parts.push_back(contents.substr(from));
            break;
        }
        parts.push_back(contents.substr(from, cr - from));
        from = cr + 1;
    }
    return parts;
}

} // namespace

// Builds the controls and wires their events, but reads no macros: that waits for Form_Load. The
// cell editor is made after txtEdit and MacroGrid because it takes references to both.
FDQ57xxQuiblet::FDQ57xxQuiblet() {
    SetName("FDQ57xxQuiblet");
    Move(0, 0, 11025 + kQuibletShift, 8595);
    pbRemoteWindow = new PictureBox(this);
    pbRemoteWindow->SetName("pbRemoteWindow");
    pbRemoteWindow->Move(kQuibletRemoteLeft, kQuibletRemoteTop, kQuibletRemoteWidth, kQuibletRemoteHeight);
    sbRemote = new VScrollBar(this);
    sbRemote->SetName("sbRemote");
    sbRemote->Move(kQuibletRemoteLeft + kQuibletRemoteWidth, kQuibletRemoteTop, kQuibletBarWidth, kQuibletRemoteHeight);
    sbRemote->SetVisible(false);
    sbRemote->ScrollWithWheelOver(*pbRemoteWindow);
    // The bar counts in pixels of the picture, Move in twips: a value of 40 puts the picture's top
    // at -600. FitRemoteWindow sets the range to the number of hidden pixels.
    sbRemote->Change.Connect([this] { pbRemote->Move(0, -sbRemote->Value() * 15.0); });
    sbRemote->Scroll.Connect([this] { pbRemote->Move(0, -sbRemote->Value() * 15.0); });
    // A child of pbRemoteWindow, which cuts it off when the form is too low to show the whole
    // remote; the hot spots and the selection line are children of pbRemote in turn and so scroll
    // along with it.
    pbRemote = new PictureBox(pbRemoteWindow);
    pbRemote->SetName("pbRemote");
    pbRemote->Move(0, 0, kQuibletRemoteWidth, kQuibletRemoteHeight);
    const std::shared_ptr<StdPicture> picture = QuibletRemotePicture();
    if (picture)
        pbRemote->SetPicture(picture);
    else
        pbRemote->SetBackColor(0x303030);
    // The shapes are pushed in table order, so an index into FXShape1 is at once the hot spot, the
    // key's index in mMacros and the macro's offset from 180.
    for (int i = 0; i < kHotSpots; ++i) {
        const KeyRect k = ShownKey(i);
        auto* s = new ShapeControl(pbRemote);
        s->setObjectName(QString("FXShape1_%1").arg(i));
        s->SetShape(ShapeControl::fxRoundedRectangle);
        if (picture) {
            // The key is in the picture: the hot spot shows only its bevel.
            s->SetBackStyle(0);
            s->SetBorderWidth(0);
        } else {
            s->SetBackColor(0xB0B0B0);
            s->SetBorderColor(0x101010);
        }
        s->setGeometry(k.Left, k.Top, k.Width, k.Height);
        s->setToolTip(QString::fromStdString("Macro " + std::to_string(180 + i)));
        // Red only while the button is down: SelectKey recolours the bevel on release.
        s->MouseDown.Connect([s](int, int, double, double) {
            s->SetBOuterStyle(5);
            s->SetBOuterColor1(kQuibletPressed);
            s->SetBOuterColor2(kQuibletPressed);
        });
        // The release has to be handled before the click. The Click handler reads mSelectedKey for
        // the number and, through RefreshGrid, for the rows, and it is SelectKey that sets it; in
        // the other order the line would lead from the new key to the old key's macro.
        s->MouseUp.Connect([this, i](int, int, double, double) { SelectKey(i); });
        s->Click.Connect([this, i] {
            lbMacroNumber->SetCaption(std::to_string(180 + mSelectedKey));
            DrawSelectionLine(i);
            RefreshGrid();
        });
        FXShape1.push_back(s);
    }
    // The longest route SelectionRoute returns has six points and so needs five segments. With
    // fewer lines here, DrawSelectionLine would leave off the end of the route.
    for (int n = 0; n < kSelectionSegments; ++n) {
        auto* line = new Line(pbRemote);
        line->setObjectName(QString("SelectionLine_%1").arg(n));
        // A pixel wide, so that it finds its way through the narrow gaps between the keys.
        line->SetBorderWidth(1);
        SelectionLine.push_back(line);
    }
    lbMacro = new Label(this);
    lbMacro->SetCaption("Macro:");
    lbMacro->SetFontBold(true);
    lbMacro->Move(3345 + kQuibletShift, 825, 750, 210);
    lbMacroNumber = new Label(this);
    lbMacroNumber->SetName("lbMacroNumber");
    lbMacroNumber->SetCaption("180");
    lbMacroNumber->SetFontBold(true);
    lbMacroNumber->Move(4125 + kQuibletShift, 840, 525, 210);
    // Wider than designed where the captions need it; the row still ends above the grid's right edge.
    bnDefault = QuibletButton(this, "bnDefault", "Restore Defaults...", "", 4665 + kQuibletShift, 795, 1860, 300);
    cmdInsert = QuibletButton(this, "cmdInsert", "&Insert", "Insert New Command", 3315 + kQuibletShift, 270, 900, 285);
    cmdDelete = QuibletButton(this, "cmdDelete", "&Delete", "Delete Selected Command", 4290 + kQuibletShift, 270, 900, 285);
    cmdClearMacro = QuibletButton(this, "cmdClearMacro", "&Clear Macro", "Clear Selected Macro", 5265 + kQuibletShift, 270, 1380, 285);
    cmdSave = QuibletButton(this, "cmdSave", "&Store Changes *", "Save All Macros", 6720 + kQuibletShift, 270, 1770, 285);
    cmdRun = QuibletButton(this, "cmdRun", "&Run Macro", "Run Selected Macro", 8565 + kQuibletShift, 270, 1260, 285);
    cmdUp = QuibletButton(this, "cmdUp", "", "Move Command Up", 9870 + kQuibletShift, 1830, 400, 400);
    cmdUp->SetPictureSvg(kQuibletUpArrow);
    cmdDown = QuibletButton(this, "cmdDown", "", "Move Command Down", 9870 + kQuibletShift, 2430, 400, 400);
    cmdDown->SetPictureSvg(kQuibletDownArrow);
    MacroGridHeader = new FlexGrid(this);
    MacroGridHeader->SetName("MacroGridHeader");
    MacroGridHeader->Move(3345 + kQuibletShift, 1155, 5370, 270);
    MacroGrid = new FlexGrid(this);
    MacroGrid->SetName("MacroGrid");
    MacroGrid->Move(3345 + kQuibletShift, 1395, 5610, 3000);
    chkRawCommands = new CheckBox(this);
    chkRawCommands->SetName("chkRawCommands");
    chkRawCommands->SetCaption("Show Actual Commands");
    chkRawCommands->SetToolTipText("Display Raw Commands");
    chkRawCommands->Move(7080 + kQuibletShift, 4440, 2760, 240);
    txtEdit = new TextBox(this);
    txtEdit->SetName("txtEdit");
    txtEdit->Move(8490 + kQuibletShift, 585, 735, 270);
    txtEdit->SetVisible(false);
    mCellEditor = std::make_unique<DQ57xxMacroCellEditor>(*txtEdit, *MacroGrid);
    // Nothing has been edited yet; MarkChanged enables the button with the first change.
    cmdSave->SetEnabled(false);

    bnDefault->Click.Connect([this] { RestoreDefaults(); });
    cmdInsert->Click.Connect([this] { InsertFromButton(); });
    // RowItem is 0 on a row without a command number, and then there is nothing to delete.
    cmdDelete->Click.Connect([this] {
        if (RowItem() > 0) DeleteCommand(RowDevice(), mSelectedKey, RowItem());
    });
    cmdClearMacro->Click.Connect([this] { ClearMacro(RowDevice(), mSelectedKey, true); });
    // The refresh takes away the asterisks, which RefreshGrid puts after the device name of each
    // entry still marked as changed.
    cmdSave->Click.Connect([this] {
        SaveMacros();
        RefreshGrid();
    });
    cmdRun->Click.Connect([this] { RunMacro(RowDevice(), mSelectedKey); });
    cmdUp->Click.Connect([this] { MoveCommandUp(RowDevice(), mSelectedKey, RowItem()); });
    cmdDown->Click.Connect([this] { MoveCommandDown(RowDevice(), mSelectedKey, RowItem()); });
    chkRawCommands->Click.Connect([this] { RefreshGrid(); });
    MacroGrid->KeyDown.Connect([this](int& keyCode, int shift) { MacroGrid_KeyDown(keyCode, shift); });
    MacroGrid->KeyPress.Connect([this](int& keyAscii) { StartEditAt(keyAscii); });
    MacroGrid->MouseDown.Connect([this](int button, int, double, double y) { MacroGrid_MouseDown(button, y); });
    MacroGrid->MouseUp.Connect([this](int button, int, double, double y) { MacroGrid_MouseUp(button, y); });
    MacroGrid->MouseMove.Connect([this](int, int, double x, double y) { MacroGrid_MouseMove(x, y); });
    // The text box lies over one cell, so an edit is taken over before the rows go on moving
    // beneath it.
    MacroGrid->Scroll.Connect([this] { CommitEdit(); });
    txtEdit->KeyDown.Connect([this](int& keyCode, int shift) { txtEdit_KeyDown(keyCode, shift); });
    txtEdit->LostFocus.Connect([this] { CommitEdit(); });
    // Moving the focus may already commit the edit through LostFocus; CommitEdit then gets no text
    // from the editor and returns. The menu comes last, so that it works on the macro with the
    // edit included.
    txtEdit->MouseDown.Connect([this](int button, int, double, double) {
        if (button != vbRightButton) return;
        MacroGrid->SetFocus();
        CommitEdit();
        ShowCommandMenu();
    });
    // With the preview on, the form sees keys before the control that has the focus, so the main
    // frame's shortcuts work from within the grid too.
    SetKeyPreview(true);
    KeyDown.Connect([](int& keyCode, int shift) {
        auto app = GetApplication();
        HandleShortcutKey(app ? app->MainFrame() : nullptr, static_cast<std::int16_t>(keyCode),
                          static_cast<std::int16_t>(shift));
    });
    Load.Connect([this] { Form_Load(); });
    Resize.Connect([this] { Form_Resize(); });
    QueryUnload.Connect([this](bool&, int) { Form_QueryUnload(); });
}

FDQ57xxQuiblet::~FDQ57xxQuiblet() = default;

// The base class is given this form as the implementer, whatever the caller passed.
void FDQ57xxQuiblet::Create(const std::shared_ptr<IDocument>& document,
                            const std::shared_ptr<CViewTemplate>& viewTemplate,
                            const std::shared_ptr<CDocViewFactory>& factory, IView*) {
    ViewForm::Create(document, viewTemplate, factory, this);
}

// Tells the chain which of its documents has the focus, by instance name. Without a document the
// window is still shown and nobody is told.
void FDQ57xxQuiblet::Show(const std::string& index) {
    ViewForm::Show(index);
    auto document = Document();
    if (!document) return;
    document->SendNotify(document->Parent(), "ViewGotFocus", vb::Variant(document->InstanceName()));
}

// The order matters: the macros are loaded before the grid is filled, the grids are shaped before
// RefreshGrid writes to their columns, and UpdateButtons reads the row that RefreshGrid left
// current.
void FDQ57xxQuiblet::Form_Load() {
    SetChildStyle();
    Move(0, 0);
    LoadMacros();
    InitGrids();
    RefreshGrid();
    UpdateButtons();
    // The last seven entries of the key table share one rectangle in the picture's corner; hidden
    // hot spots can't be clicked and don't cover the picture there.
    for (int i = kVisibleKeys; i < kHotSpots; ++i) FXShape1[static_cast<std::size_t>(i)]->setVisible(false);
    ShapeControl* first = FXShape1.front();
    // The colours are set before DrawSelectionLine, which takes the line's colour from the key's
    // bevel.
    first->SetBOuterStyle(5);
    first->SetBOuterColor1(kQuibletSelected);
    first->SetBOuterColor2(kQuibletSelected);
    mSelectedKey = 0;
    DrawSelectionLine(0);
    MacroGrid->SetRow(0);
    MacroGrid->SetCol(3);
    // Ties the button to the "Online" attribute. The chain's present state is then copied over by
    // hand, so that the button is right from the start and not just after the next change.
    if (auto bindings = BindingCollection()) bindings->Add(bnDefault, "Enabled", "Online", "", "", "Value");
    auto document = Document();
    auto chain = document ? document->Parent() : nullptr;
    if (auto* store = chain ? chain->AttributeStore() : nullptr) SetValue("Online", store->GetValue("Online"));
}

void FDQ57xxQuiblet::paintEvent(QPaintEvent* event) {
    ViewForm::paintEvent(event);
    // The first paint asks every hot spot to draw itself once more. The flag keeps later paints
    // from doing the same, which would set off a round of redraws with each one.
    if (mPainted) return;
    mPainted = true;
    for (ShapeControl* s : FXShape1) s->update();
}

void FDQ57xxQuiblet::SetCaptionFromDocument() {
    auto document = Document();
    if (!document) return;
    auto chain = document->Parent();
    // The document's name with the chain's in brackets; without a chain the brackets stay empty.
    SetCaption(document->InstanceName() + " (" + (chain ? chain->InstanceName() : std::string()) + ")");
}

// Listens to two sources: its own document, for its name and for a change in the slots, and the
// chain, for its name and for macros reported by the devices. Notifications from any other source
// are ignored.
void FDQ57xxQuiblet::Update(const std::shared_ptr<IDocument>& source, const std::string& name, const vb::Variant&) {
    auto document = Document();
    if (!document || !source) return;
    if (source == document) {
        if (name == "Nothing" || name == "InstanceName") {
            SetCaptionFromDocument();
        } else if (name == "Refresh") {
            // A slot another device took must not keep the edits of the one that left it.
            CommitEdit();
            // The edit has been committed by now, so it is part of the copy and marked: LoadMacros
            // keeps it if the slot still holds the same device and drops it if not. Committed
            // afterwards, it would land in the new device's macro.
            LoadMacros();
            RefreshGrid();
            UpdateButtons();
        }
    } else if (source == document->Parent()) {
        if (name == "InstanceName") {
            SetCaptionFromDocument();
        } else if (name == "MacroUpdated") {
            // The commit marks the edited entry as changed, and LoadMacros passes over such
            // entries. A report from a device therefore doesn't overwrite what is being typed.
            CommitEdit();
            LoadMacros();
            RefreshGrid();
            UpdateButtons();
        }
    }
}

// Lays out the remote first, since the grid gets the width that the remote's window and bar leave.
// InitGrids calls it as well.
void FDQ57xxQuiblet::Form_Resize() {
    FitRemoteWindow();
    // Until InitGrids has shaped the grids there is no column 3 to size.
    if (MacroGrid->Cols() < 4 || MacroGridHeader->Cols() < 4) return;
    // At the starting width of 12780 twips the grid gets 12780 - 1500 - 4530 - 255 = 6495. It
    // starts at 5100 and ends at 11595, which puts the arrow buttons at 11845, still inside the
    // form. A very narrow form gives 0, not a negative width.
    const double gw = std::max(
        0.0, static_cast<double>(static_cast<long>(Width() - 1500 - pbRemoteWindow->Width() - sbRemote->Width())));
    const double gh = std::max(0.0, Height() - 1900);
    MacroGrid->Move(MacroGrid->Left(), MacroGrid->Top(), gw, gh);
    MacroGridHeader->Move(MacroGridHeader->Left(), MacroGridHeader->Top(), gw, MacroGridHeader->Height());
    // Column 3 takes the room the grid's inside leaves, its frame and vertical scroll bar set aside: wider,
    // it would not fit, and opening an edit in it scrolls the data sideways under a header that stays put.
    const double rest = std::max(0.0, MacroGrid->ColumnRoom(true) - kQuibletColWidths[0] - kQuibletColWidths[1] -
                                          kQuibletColWidths[2]);
    MacroGridHeader->SetColWidth(3, rest);
    MacroGrid->SetColWidth(3, rest);
    // Both grids go back to their first column together; a header and data scrolled apart would
    // put titles over the wrong columns.
    MacroGrid->SetLeftCol(0);
    MacroGridHeader->SetLeftCol(0);
    cmdUp->Move(MacroGrid->Left() + MacroGrid->Width() + 250, cmdUp->Top());
    cmdDown->Move(MacroGrid->Left() + MacroGrid->Width() + 250, cmdDown->Top());
    chkRawCommands->Move(MacroGrid->Left() + MacroGrid->Width() - chkRawCommands->Width(),
                         Height() - (chkRawCommands->Height() + 150));
}

// Cuts the remote's window to the form's height and sets up the bar for the rest. At a height of
// 8595 twips there is room for 8145 of the picture's 12120, so 3975 / 15 = 265 pixels are hidden
// and become the bar's maximum.
void FDQ57xxQuiblet::FitRemoteWindow() {
    // The picture's window ends as far above the window's bottom as it starts below its top.
    const double room = std::max(0.0, Height() - kQuibletRemoteTop - 150);
    const double shown = std::min(kQuibletRemoteHeight, room);
    pbRemoteWindow->Move(kQuibletRemoteLeft, kQuibletRemoteTop, kQuibletRemoteWidth, shown);
    sbRemote->Move(sbRemote->Left(), kQuibletRemoteTop, kQuibletBarWidth, shown);
    // Rounded up, so that the last, partly hidden row of pixels can be reached as well.
    const int hidden = static_cast<int>(std::ceil((kQuibletRemoteHeight - shown) / 15.0));
    sbRemote->SetVisible(hidden > 0 && shown > 0);
    sbRemote->SetMax(std::max(0, hidden));
    sbRemote->SetSmallChange(16);
    // A page is the visible height less 16 pixels, so that a strip of the previous page stays in
    // view: 543 visible pixels give steps of 527. It never falls below the small step of 16.
    sbRemote->SetLargeChange(std::max(16, static_cast<int>(shown / 15.0) - 16));
    // After the form has grown, the old value may lie beyond the new maximum and would leave empty
    // room below the picture; hence the cut before the picture is placed.
    if (sbRemote->Value() > hidden) sbRemote->SetValue(std::max(0, hidden));
    pbRemote->Move(0, -sbRemote->Value() * 15.0);
}

// Looks at all slots, disabled ones too, because LoadMacros leaves their entries and edits alone.
bool FDQ57xxQuiblet::AnyChanged() const {
    for (int slot = 0; slot < kSlots; ++slot)
        for (const MacroEntry& e : mMacros[static_cast<std::size_t>(slot)])
            if (e.Changed) return true;
    return false;
}

void FDQ57xxQuiblet::Form_QueryUnload() {
    // First, so that text still in the editor counts as a change. Answering No drops the edits;
    // neither answer keeps the window open.
    CommitEdit();
    if (AnyChanged() && platform::MsgBox("Save macros?", platform::vbYesNo, "Save?") == platform::vbYes) SaveMacros();
}

// --- the copy -------------------------------------------------------------------------------------------------

bool FDQ57xxQuiblet::SlotEnabled(int slot) {
    // An attribute that is missing or can't be read as a Boolean raises an error; the slot then
    // counts as disabled.
    try {
        return vb::CBool(GetValue(CDQ57xxQuiblet::SlotKey(slot, "Enabled")));
    } catch (const vb::VBError&) {
        return false;
    }
}

// Looks the document up afresh on each call, so that a slot given to another device is followed at
// once. Null for a disabled slot, an empty key, no factory or a key the factory doesn't know. The
// const_cast is there because the getters it calls are not const.
DocumentRef FDQ57xxQuiblet::SlotDocument(int slot) const {
    auto* self = const_cast<FDQ57xxQuiblet*>(this);
    if (!self->SlotEnabled(slot)) return nullptr;
    const std::string key = vb::CStr(self->GetValue(CDQ57xxQuiblet::SlotKey(slot, "Key")));
    auto factory = self->DocViewFactory();
    if (key.empty() || !factory || !factory->Documents().Contains(key)) return nullptr;
    return factory->Documents().Item(key);
}

// Null also when the document is of another kind. The pointer is borrowed: the reference it comes
// from ends with this call, so use it at once and don't store it.
IDQ57xx* FDQ57xxQuiblet::SlotDevice(int slot) const { return dynamic_cast<IDQ57xx*>(SlotDocument(slot).get()); }

// The friendly name and the last two characters of the address: "Mixer" at "1234" gives
// "Mixer:34", while a one-character address is taken whole. Empty without a device.
// RestoreDefaults uses the same text to preselect the device in its dialog, so both must go on
// using this method.
std::string FDQ57xxQuiblet::SlotName(int slot) const {
    auto* device = dynamic_cast<IDevice*>(SlotDocument(slot).get());
    if (!device) return {};
    const std::string address = device->Address();
    return device->FriendlyName() + ":" + (address.size() > 2 ? address.substr(address.size() - 2) : address);
}

// Overwrites one entry with the document's state and clears its mark, so unsaved edits in it are
// lost; callers decide beforehand whether that is wanted.
void FDQ57xxQuiblet::ReloadEntry(int slot, int key) {
    MacroEntry& e = mMacros[static_cast<std::size_t>(slot)][static_cast<std::size_t>(key)];
    const int m = CDQ57xxQuiblet::kFirstMacro + key;
    e.Changed = false;
    e.MacroLabel = vb::CStr(GetValue(CDQ57xxQuiblet::MacroKey(slot, m, "Label")));
    e.Commands = SplitAtCarriageReturns(vb::CStr(GetValue(CDQ57xxQuiblet::MacroKey(slot, m, "Contents"))));
}

// Brings the copy up to date without losing edits: an entry marked as changed is reloaded only
// when the slot's key shows another device than at the last load. Disabled slots are passed over
// with their remembered key, so a device that comes back to its slot finds its edits still there.
void FDQ57xxQuiblet::LoadMacros() {
    for (int slot = 0; slot < kSlots; ++slot) {
        if (!SlotEnabled(slot)) continue;
        const std::string key = vb::CStr(GetValue(CDQ57xxQuiblet::SlotKey(slot, "Key")));
        // Another device in the slot: the entries of the one that left are dropped, edits included.
        const bool sameDevice = key == mLoadedKey[static_cast<std::size_t>(slot)];
        mLoadedKey[static_cast<std::size_t>(slot)] = key;
        for (int k = 0; k < kKeys; ++k)
            if (!sameDevice || !mMacros[static_cast<std::size_t>(slot)][static_cast<std::size_t>(k)].Changed)
                ReloadEntry(slot, k);
    }
    cmdSave->SetEnabled(AnyChanged());
}

// Writes every changed entry, of all keys and slots and not just those on view. The caller has to
// commit an open edit first and redraw afterwards, since the asterisks in the grid are not touched
// here.
void FDQ57xxQuiblet::SaveMacros() {
    for (int slot = 0; slot < kSlots; ++slot) {
        for (int k = 0; k < kKeys; ++k) {
            MacroEntry& e = mMacros[static_cast<std::size_t>(slot)][static_cast<std::size_t>(k)];
            if (!e.Changed) continue;
            e.Changed = false;
            const int m = CDQ57xxQuiblet::kFirstMacro + k;
            SetValue(CDQ57xxQuiblet::MacroKey(slot, m, "Label"), vb::Variant(e.MacroLabel));
            std::string contents;
            // The separator goes between commands and not after the last: A and B are written as
            // "A\rB", which SplitAtCarriageReturns reads back as the same two.
            for (std::size_t i = 0; i < e.Commands.size(); ++i) {
                if (i > 0) contents += '\r';
                contents += e.Commands[i];
            }
            SetValue(CDQ57xxQuiblet::MacroKey(slot, m, "Contents"), vb::Variant(contents));
        }
    }
    cmdSave->SetEnabled(false);
}

// --- the grid -------------------------------------------------------------------------------------------------

void FDQ57xxQuiblet::InitGrids() {
    const char* titles[4] = {"Device", "Macro Name", "Item", "Command"};
    for (FlexGrid* g : {MacroGridHeader, MacroGrid}) {
        ShapeMacroGrid(*g, [](int c) { return kQuibletColWidths[c]; });
        // A long macro name shows whole in a smaller, narrower face, or in the cell's tool tip.
        g->SetFitsTextToCells(true);
        g->SetRedraw(true);
    }
    MacroGridHeader->SetScrollBars(flexScrollBarNone);
    MacroGridHeader->SetHighLight(flexHighlightNever);
    WriteMacroGridTitles(*MacroGridHeader, titles);
    MacroGridHeader->SetCol(0);
    MacroGridHeader->SetLeftCol(0);
    // 1300 + 1500 + 600 + 3100 = 6500 twips, kept only until the Form_Resize at the end fits both
    // grids to the form.
    double width = 0;
    for (double w : kQuibletColWidths) width += w;
    // As high as its row and its frame round it, so that the frame cuts none of the titles' row.
    const double frame = 2 * MacroGridHeader->frameWidth() * ScreenTwipsPerPixel().height();
    MacroGridHeader->Move(MacroGrid->Left(), MacroGridHeader->Top(), width, MacroGridHeader->RowHeight(0) + frame);
    // A row is at least as high as the text box, so that an open edit doesn't cover the row below.
    MacroGrid->SetRowHeightMin(txtEdit->Height());
    MacroGrid->Move(MacroGrid->Left(), MacroGridHeader->Top() + MacroGridHeader->Height(), width,
                    MacroGrid->Height());
    // Earlier calls returned before the grid part for want of columns; now the layout can be
    // completed.
    Form_Resize();
}

// RefreshGrid and CommitEdit both take the text from here, so a cell rewritten by itself reads
// like the rest. The check box is consulted on each call, which is why a click on it needs no more
// than a refresh. The device passed on can be null.
std::string FDQ57xxQuiblet::CommandCellText(int slot, const std::string& command) {
    return MacroCommandCellText(*chkRawCommands, SlotDevice(slot), command);
}

// Rebuilds all rows for the selected key, one block per enabled slot. A macro without commands
// still gets a row, so that its device can be chosen and a command added: slots with 3 and 0
// commands make 4 rows. The current row and column are kept where they still exist.
void FDQ57xxQuiblet::RefreshGrid() {
    mSavedPointer = MousePointer();
    SetMousePointer(vbArrowHourglass);
    MacroGrid->SetRedraw(false);
    const int savedRow = MacroGrid->Row();
    const int savedCol = MacroGrid->Col();
    // One blank row with -1 as its data remains if no slot is enabled, and RowDevice then answers
    // that there is no device.
    MacroGrid->SetRows(1);
    for (int c = 0; c < 4; ++c) MacroGrid->SetTextMatrix(0, c, "");
    MacroGrid->SetRowData(0, -1);
    int row = -1;
    int block = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (!SlotEnabled(slot)) continue;
        const OleColor color = MacroBandColor(block);
        ++block;
        const MacroEntry& e = mMacros[static_cast<std::size_t>(slot)][static_cast<std::size_t>(mSelectedKey)];
        const std::size_t lines = std::max<std::size_t>(1, e.Commands.size());
        for (std::size_t i = 0; i < lines; ++i) {
            ++row;
            if (row >= MacroGrid->Rows()) MacroGrid->SetRows(row + 1);
            // This number is what ties a row to its slot; RowDevice and MarkChanged read it back.
            MacroGrid->SetRowData(row, slot);
            // Only the first row of a block carries the device name. StartEditAt and
            // MacroGrid_MouseMove recognise the start of a block by it, so it must stay empty on
            // the rows that follow.
            const std::string head = i == 0 ? SlotName(slot) + (e.Changed ? "*" : "") : std::string();
            const std::string cell = e.Commands.empty() ? std::string() : CommandCellText(slot, e.Commands[i]);
            WriteMacroGridLine(*MacroGrid, row, static_cast<int>(i), head, e.MacroLabel,
                               e.Commands.empty() ? nullptr : &cell, color);
        }
    }
    // A row that has gone falls back to the first one. Callers that want the cursor elsewhere move
    // it before this method, as MoveCommandUp does, or after it, as InsertFromButton does.
    MacroGrid->SetRow(savedRow < MacroGrid->Rows() ? std::max(0, savedRow) : 0);
    MacroGrid->SetCol(savedCol < MacroGrid->Cols() ? std::max(0, savedCol) : 0);
    // The header does not scroll: the data keeps its first column in view under it.
    MacroGrid->SetLeftCol(0);
    MacroGrid->SetRedraw(true);
    SetMousePointer(mSavedPointer);
}

// The slot of the current row, or kSlots when the row belongs to none. That value is one past the
// last slot, so callers must test it before they index mMacros; UpdateButtons hands it to Entry as
// it is.
std::int16_t FDQ57xxQuiblet::RowDevice() const {
    if (MacroGrid->Rows() == 0) return 0;
    const long data = MacroGrid->RowData(MacroGrid->Row());
    return static_cast<std::int16_t>(data >= 0 && data < kSlots ? data : kSlots);
}

// The number of the current row's command, counted from 1. A blank cell gives 0, as atoi does for
// text without digits, and that stands for "no command".
std::int16_t FDQ57xxQuiblet::RowItem() const {
    if (MacroGrid->Rows() == 0) return 0;
    return static_cast<std::int16_t>(std::atoi(MacroGrid->TextMatrix(MacroGrid->Row(), 2).c_str()));
}

// Reads the current row, so it belongs after anything that moves the cursor. Of three commands,
// the first can only go down, the last only up, the second both ways; a single command can't move
// at all.
void FDQ57xxQuiblet::UpdateButtons() {
    const MacroEntry& e = Entry(RowDevice(), mSelectedKey);
    const int n = static_cast<int>(e.Commands.size());
    const int item = RowItem();
    for (CommandButton* b : {cmdRun, cmdDelete, cmdClearMacro}) b->SetEnabled(n >= 1);
    cmdUp->SetEnabled(n >= 2 && item > 1);
    cmdDown->SetEnabled(n >= 2 && item != n);
    cmdInsert->SetEnabled(true);
}

// Notes the first change to an entry; later ones find the mark set and return. The caller changes
// the entry itself.
void FDQ57xxQuiblet::MarkChanged(std::int16_t slot, std::int16_t key) {
    if (slot < 0 || slot >= kSlots) return;
    MacroEntry& e = mMacros[static_cast<std::size_t>(slot)][static_cast<std::size_t>(key)];
    if (e.Changed) return;
    e.Changed = true;
    cmdSave->SetEnabled(true);
    // The asterisk goes into the slot's first row directly, because a committed command redraws
    // just its own cell. A later RefreshGrid writes the name anew from the mark, so the sign isn't
    // doubled.
    for (int row = 0; row < MacroGrid->Rows(); ++row) {
        if (MacroGrid->RowData(row) != slot) continue;
        MacroGrid->SetRedraw(false);
        MacroGrid->SetTextMatrix(row, 0, MacroGrid->TextMatrix(row, 0) + "*");
        MacroGrid->SetRedraw(true);
        break;
    }
}

// Ends a press on a key: the red bevel turns blue and the key chosen before loses its own. For the
// key already chosen the recolouring is all there is to do. The grid, the number and the line
// follow in the Click handler.
void FDQ57xxQuiblet::SelectKey(int hotSpot) {
    ShapeControl* s = FXShape1[static_cast<std::size_t>(hotSpot)];
    s->SetBOuterColor1(kQuibletSelected);
    s->SetBOuterColor2(kQuibletSelected);
    if (hotSpot == mSelectedKey) return;
    FXShape1[static_cast<std::size_t>(mSelectedKey)]->SetBOuterStyle(0);
    mSelectedKey = static_cast<std::int16_t>(hotSpot);
    s->SetBOuterStyle(5);
}

// The selection line leads from the key to the picture's right edge, level with the "Macro:" label (680
// twips down). Drawn straight there it would run over the keys beside and above, Phone On among them, so it
// runs over the remote's plain body only: right from the key, up or down in the gap before the next key to
// the nearest lane clear of keys and captions, along it to the margin right of every key, and in the margin
// to the label's level.
namespace {

// 45.33 pixels from the picture's top; the tests over whole pixels cut it to 45.
constexpr double kLineLevel = 680 / 15.0;
// A line a pixel wide is drawn as a control of three pixels across it: a pixel of body on either side.
constexpr int kLineReach = 1;

// With the keys of the table this is 270, which leaves a margin of 30 pixels in a picture 300
// wide.
double KeysRight() {
    double right = 0;
    for (int i = 0; i < FDQ57xxQuiblet::kVisibleKeys; ++i)
        right = std::max(right, static_cast<double>(ShownKey(i).Left + ShownKey(i).Width));
    return right;
}

} // namespace

// Gives the corner points of the line in picture pixels, from the middle of the key's right edge
// to the picture's right edge. Three ways are tried in turn: straight into the margin, round by a
// lane between the rows of keys, and a plain step over whatever is there. Hot spot 1, with nothing
// drawn in its way, gives (269, 54), (285, 54), (285, 45.33), (300, 45.33).
std::vector<FDQ57xxQuiblet::LinePoint> FDQ57xxQuiblet::SelectionRoute(int hotSpot) const {
    const KeyRect k = ShownKey(hotSpot);
    const double right = k.Left + k.Width;
    const double mid = std::floor(k.Top + k.Height / 2.0);
    const double p = kQuibletPictureWidth;
    const double keysRight = KeysRight();
    // A sample from the middle of the margin at the line's level serves as the body's colour;
    // every pixel under the line is compared with it. The colour thus follows the picture and is
    // not written down here.
    const std::int64_t body = pbRemote->Point((keysRight + p) / 2 * 15, kLineLevel * 15);
    // A run along one axis, in whole pixels, over nothing but the body: no other key, no caption, no pixel of
    // the picture but the body's within a pixel of the line.
    const auto clear = [&](double x1, double y1, double x2, double y2) {
        const int left = static_cast<int>(std::min(x1, x2)), top = static_cast<int>(std::min(y1, y2));
        const int width = static_cast<int>(std::abs(x2 - x1)), height = static_cast<int>(std::abs(y2 - y1));
        for (int i = 0; i < kVisibleKeys; ++i) {
            const KeyRect o = ShownKey(i);
            if (i == hotSpot) continue;
            // Both rectangles are tested with a pixel added round the line, so a run that merely
            // touches a key's edge is refused as well.
            if (left - kLineReach < o.Left + o.Width && left + width + kLineReach >= o.Left &&
                top - kLineReach < o.Top + o.Height && top + height + kLineReach >= o.Top)
                return false;
        }
        // Without a picture there are no captions to avoid, and the keys have been tested already.
        if (!pbRemote->Picture()) return true;
        for (int x = left - kLineReach; x <= left + width + kLineReach; ++x)
            for (int y = top - kLineReach; y <= top + height + kLineReach; ++y) {
                // The line starts at its own key, so that key's pixels can't count as an obstacle.
                if (x >= k.Left && x < right && y >= k.Top && y < k.Top + k.Height) continue;
                if (pbRemote->Point(x * 15.0, y * 15.0) != body) return false;
            }
        return true;
    };
    // The column right of every key in which the line runs from a lane to the label's level: the one nearest
    // the middle of the margin that no caption reaches into.
    const auto margin = [&](double y) {
        // Searches outwards from the middle, right before left: 285, then 286, 284 and so on,
        // within 272 to 297 for the table's keys. The result is -1 if no column is clear, so
        // callers test for a value above 0.
        const double middle = std::floor((keysRight + p) / 2);
        for (int d = 0; d < p - keysRight; ++d)
            for (const double x : {middle + d, middle - d})
                if (x > keysRight + kLineReach && x < p - 2 && clear(x, y, x, kLineLevel)) return x;
        return -1.0;
    };
    if (const double x = margin(mid); x > 0 && clear(right + 1, mid, x, mid))
        return {{right, mid}, {x, mid}, {x, kLineLevel}, {p, kLineLevel}};
    // Halfway to what stands in the way, then to the nearest lane that runs clear to the margin.
    double stop = right + 1;
    while (stop < keysRight && clear(right + 1, mid, stop + 1, mid)) ++stop;
    // Halfway between the key and the point reached. With only keys in the way, hot spot 23 ends
    // at 68 and its neighbour begins at 81: the run gets to 79, and the line turns at floor((68 +
    // 79) / 2) = 73.
    const double turn = std::floor((right + stop) / 2);
    const auto lane = [&](double y) {
        // A lane is usable when all of its parts are clear: the drop or climb from the key, the
        // column in the margin and the run between them. The value returned is that column, or -1.
        if (!clear(turn, mid, turn, y)) return -1.0;
        const double x = margin(y);
        return x > 0 && clear(turn, y, x, y) ? x : -1.0;
    };
    const int last = kQuibletPictureHeight - 1;
    // Tries the heights one pixel further away at a time, up before down, so the first hit is the
    // nearest lane and a tie goes to the upper one.
    for (int d = 1; d <= last; ++d) {
        for (const int dir : {-1, 1}) {
            const double first = mid + dir * d;
            if (first < 1 || first >= last || lane(first) < 0) continue;
            // The middle of the lane's clear width.
            double far = first;
            while (far + dir > 1 && far + dir < last && lane(far + dir) > 0) far += dir;
            // Each height from first to far has passed the test, so the middle one is clear too
            // and its column needs no further check.
            const double y = std::floor((first + far) / 2);
            const double x = lane(y);
            return {{right, mid}, {turn, mid}, {turn, y}, {x, y}, {x, kLineLevel}, {p, kLineLevel}};
        }
    }
    // No lane: the line of the design, straight over what stands in the way.
    const double half = (p - right) / 2 + right;
    return {{right, mid}, {half, mid}, {half, kLineLevel}, {p, kLineLevel}};
}

// Places one line for each pair of neighbouring points and hides the rest: a route of four points
// uses three lines. The colour is that of the key's bevel, so SelectKey has to recolour the key
// before this runs.
void FDQ57xxQuiblet::DrawSelectionLine(int hotSpot) {
    const std::vector<LinePoint> route = SelectionRoute(hotSpot);
    const OleColor color = FXShape1[static_cast<std::size_t>(hotSpot)]->BOuterColor1();
    for (std::size_t n = 0; n < SelectionLine.size(); ++n) {
        Line* line = SelectionLine[n];
        const bool used = n + 1 < route.size();
        line->SetVisible(used);
        if (!used) continue;
        line->Place(route[n].X * 15, route[n].Y * 15, route[n + 1].X * 15, route[n + 1].Y * 15);
        line->SetBorderColor(color);
    }
}

// --- editing --------------------------------------------------------------------------------------------------

bool FDQ57xxQuiblet::AddCommand(std::int16_t slot, std::int16_t key, std::int16_t item, const std::string& command) {
    // The new command goes in after number item, counted from 1. False means that nothing was
    // inserted or marked, and PasteCommands stops on it.
    if (slot < 0 || slot >= kSlots) return false;
    MacroEntry& e = mMacros[static_cast<std::size_t>(slot)][static_cast<std::size_t>(key)];
    if (!InsertMacroCommand(e.Commands, item, command)) return false;
    MarkChanged(slot, key);
    UpdateButtons();
    RefreshGrid();
    return true;
}

// A refused number changes nothing, not even the mark.
void FDQ57xxQuiblet::DeleteCommand(std::int16_t slot, std::int16_t key, std::int16_t item) {
    if (slot < 0 || slot >= kSlots) return;
    MacroEntry& e = mMacros[static_cast<std::size_t>(slot)][static_cast<std::size_t>(key)];
    if (!DeleteMacroCommand(e.Commands, item, *MacroGrid)) return;
    MarkChanged(slot, key);
    UpdateButtons();
    RefreshGrid();
}

// Empties the label and commands in the copy only; the document learns of it in SaveMacros. A
// macro that is empty already isn't marked, so no needless save is offered.
void FDQ57xxQuiblet::ClearMacro(std::int16_t slot, std::int16_t key, bool refresh) {
    if (slot < 0 || slot >= kSlots) return;
    MacroEntry& e = mMacros[static_cast<std::size_t>(slot)][static_cast<std::size_t>(key)];
    if (e.MacroLabel.empty() && e.Commands.empty()) return;
    e.MacroLabel.clear();
    e.Commands.clear();
    MarkChanged(slot, key);
    if (!refresh) return;
    UpdateButtons();
    RefreshGrid();
}

// Only the remote's macros of the row's device, and only through the document: the device's other macros
// are no business of the remote's editor.
void FDQ57xxQuiblet::ClearAllMacros(std::int16_t slot) {
    // Unlike ClearMacro, this writes to the document at once. Each entry is then read back, which
    // also clears its mark, so unsaved edits of this slot are gone and only those of other slots
    // keep the store button enabled.
    if (slot < 0 || slot >= kSlots || !SlotEnabled(slot)) return;
    for (int k = 0; k < kKeys; ++k) {
        const int m = CDQ57xxQuiblet::kFirstMacro + k;
        SetValue(CDQ57xxQuiblet::MacroKey(slot, m, "Label"), vb::Variant(std::string()));
        SetValue(CDQ57xxQuiblet::MacroKey(slot, m, "Contents"), vb::Variant(std::string()));
        ReloadEntry(slot, k);
    }
    cmdSave->SetEnabled(AnyChanged());
    UpdateButtons();
    RefreshGrid();
}

void FDQ57xxQuiblet::MoveCommandUp(std::int16_t slot, std::int16_t key, std::int16_t item) {
    if (slot < 0 || slot >= kSlots) return;
    MacroEntry& e = mMacros[static_cast<std::size_t>(slot)][static_cast<std::size_t>(key)];
    if (!MoveMacroCommand(e.Commands, item, -1)) return;
    // The cursor moves before the refresh, which restores whatever row is current; so the moved
    // command stays selected and the button can be pressed again. UpdateButtons comes last because
    // it reads the item number from the redrawn row.
    if (MacroGrid->Row() > 0) MacroGrid->SetRow(MacroGrid->Row() - 1);
    MarkChanged(slot, key);
    RefreshGrid();
    UpdateButtons();
}

void FDQ57xxQuiblet::MoveCommandDown(std::int16_t slot, std::int16_t key, std::int16_t item) {
    if (slot < 0 || slot >= kSlots) return;
    MacroEntry& e = mMacros[static_cast<std::size_t>(slot)][static_cast<std::size_t>(key)];
    if (!MoveMacroCommand(e.Commands, item, 1)) return;
    // As in MoveCommandUp, the cursor goes along with the command, here down one row and not past
    // the last.
    if (MacroGrid->Row() + 1 < MacroGrid->Rows()) MacroGrid->SetRow(MacroGrid->Row() + 1);
    MarkChanged(slot, key);
    RefreshGrid();
    UpdateButtons();
}

// Takes the commands from the copy, so unsaved edits are copied too.
void FDQ57xxQuiblet::CopyCommands(std::int16_t slot, std::int16_t key, std::int16_t item) {
    if (slot < 0 || slot >= kSlots) return;
    CopyMacroCommands(Entry(slot, key).Commands, item);
}

// Inserts the lines one below the other. With item 2 and the lines A, an empty one and B, A
// becomes number 3 and B number 4: the empty line is skipped and doesn't advance the position. An
// empty clipboard leaves the macro as it was.
void FDQ57xxQuiblet::PasteCommands(std::int16_t slot, std::int16_t key, std::int16_t item) {
    std::int16_t after = item;
    for (const std::string& line : SplitClipboardLines(Clipboard::GetText())) {
        if (line.empty()) continue;
        // One limit message for the whole paste: the lines after it would each be refused too.
        if (!AddCommand(slot, key, after, UnescapeCommand(line))) break;
        ++after;
    }
}

// The device runs the macro it has been given, not the copy shown here, so the changes are stored
// first. That covers all changed entries, other keys and devices included. Without a device the
// store still happens and nothing is run.
void FDQ57xxQuiblet::RunMacro(std::int16_t slot, std::int16_t key) {
    SaveMacros();
    RefreshGrid();
    if (IDQ57xx* device = SlotDevice(slot))
        device->ExecuteMacro(static_cast<std::int16_t>(CDQ57xxQuiblet::kFirstMacro + key));
}

void FDQ57xxQuiblet::InsertFromButton() {
    cmdInsert->SetEnabled(false);
    EditState state;
    state.Column = 3;
    state.Row = static_cast<std::int16_t>(MacroGrid->Row());
    state.Slot = RowDevice();
    state.Key = mSelectedKey;
    state.Item = RowItem();
    state.MaxLength = 64;
    MacroGrid->SetCol(3);
    // The single blank is a placeholder that gives the editor a command to work on. If it is
    // committed while still blank, CommitEdit deletes it again.
    if (AddCommand(state.Slot, state.Key, state.Item, " ")) {
        // The first command of a macro fills the row its block already had, so the cursor stays. A
        // further one gets a new row below: after item 2 in row 5, the edit opens on item 3 in row
        // 6.
        if (Entry(state.Slot, state.Key).Commands.size() > 1) {
            MacroGrid->SetRow(std::min(MacroGrid->Row() + 1, MacroGrid->Rows() - 1));
            ++state.Row;
        }
        ++state.Item;
        StartCellEdit(32, state, "");
    }
    cmdInsert->SetEnabled(true);
}

// Opens the editor on the current cell if it holds a macro name or a command; the device and item
// columns can't be edited.
void FDQ57xxQuiblet::StartEditAt(int keyCharacter) {
    const int col = MacroGrid->Col();
    const std::int16_t slot = RowDevice();
    if (slot >= kSlots || (col != 1 && col != 3)) return;
    EditState state;
    state.Column = static_cast<std::int16_t>(col);
    state.Row = static_cast<std::int16_t>(MacroGrid->Row());
    state.Slot = slot;
    state.Key = mSelectedKey;
    if (col == 1) {
        // The label is edited only in the first row of its block, the one that shows the device
        // name.
        if (MacroGrid->TextMatrix(MacroGrid->Row(), 0).empty()) return;
        state.MaxLength = 16;
        StartCellEdit(32, state, Entry(slot, mSelectedKey).MacroLabel);
        return;
    }
    state.MaxLength = 64;
    // An empty macro has no command to edit yet, so one is added first. The cursor is put back
    // afterwards because AddCommand redraws the grid.
    if (Entry(slot, mSelectedKey).Commands.empty()) {
        if (!AddCommand(slot, mSelectedKey, -1, "")) return;
        MacroGrid->SetRow(state.Row);
        MacroGrid->SetCol(3);
        state.Item = 1;
    } else {
        state.Item = RowItem();
    }
    const auto& commands = Entry(slot, mSelectedKey).Commands;
    // A row without an item number gives 0, and the index below must not become -1.
    if (state.Item < 1 || state.Item > static_cast<int>(commands.size())) return;
    StartCellEdit(keyCharacter, state, commands[static_cast<std::size_t>(state.Item - 1)]);
}

// mEdit records slot, key and item together with the text as opened. CommitEdit works from that
// record and not from the cursor, which may have moved on by then.
void FDQ57xxQuiblet::StartCellEdit(int keyCharacter, const EditState& state, const std::string& text) {
    mEdit = state;
    const std::string shown = DQ57xxMacroCellEditor::OpeningText(keyCharacter, state.Column == 3, text);
    mEdit.Text = shown;
    // The limit is for typing: an escaped text may be longer and is shown whole.
    mCellEditor->Open(*MacroGrid, MacroGrid->Col(), 15, std::max<int>(state.MaxLength, static_cast<int>(shown.size())),
                      shown);
    txtEdit->SetSelStart(static_cast<int>(shown.size()));
}

// Takes the open edit into the copy. Focus changes, scrolling, reloading and unloading all call
// it, often twice for one edit; the second call gets no text from Close and returns.
void FDQ57xxQuiblet::CommitEdit() {
    const std::optional<std::string> closed = mCellEditor->Close();
    if (!closed) return;
    const std::string& text = *closed;
    if (mEdit.Slot < 0 || mEdit.Slot >= kSlots) return;
    MacroEntry& e = mMacros[static_cast<std::size_t>(mEdit.Slot)][static_cast<std::size_t>(mEdit.Key)];
    if (mEdit.Column == 1) {
        if (text == e.MacroLabel) return;
        e.MacroLabel = text;
        MarkChanged(mEdit.Slot, mEdit.Key);
        RefreshGrid();
        return;
    }
    // Tested before the comparison with the opening text: a command inserted as a blank and left
    // so counts as unchanged, and would otherwise stay in the macro.
    if (vb::Trim(text).empty()) {
        DeleteCommand(mEdit.Slot, mEdit.Key, mEdit.Item);
        return;
    }
    // An edit left as it opened writes nothing, whatever its escapes would read back as.
    if (text == mEdit.Text) return;
    if (!StoreMacroCommandEdit(e.Commands, mEdit.Item, text)) return;
    MarkChanged(mEdit.Slot, mEdit.Key);
    // A changed command alters neither the number of rows nor their slots, so its own cell is
    // rewritten and the grid isn't rebuilt.
    if (mEdit.Row < MacroGrid->Rows())
        MacroGrid->SetTextMatrix(mEdit.Row, 3,
                                 CommandCellText(mEdit.Slot, e.Commands[static_cast<std::size_t>(mEdit.Item - 1)]));
    UpdateButtons();
}

// Cancel closes the editor without taking its text. The other keys handled here commit, and one of
// them goes on to insert the next command, so that a macro can be typed without the mouse.
void FDQ57xxQuiblet::txtEdit_KeyDown(int& keyCode, int) {
    using Key = DQ57xxMacroCellEditor::Key;
    const Key key = DQ57xxMacroCellEditor::TakeKey(keyCode);
    if (key == Key::Cancel) {
        mCellEditor->Cancel();
    } else if (key != Key::Other) {
        MacroGrid->SetFocus();
        CommitEdit();
        if (key != Key::CommitAndInsert) return;
        // Lets pending events, such as those of the focus change, run before the next editor is
        // opened; otherwise they could reach the new edit and close it.
        platform::DoEvents();
        InsertFromButton();
    }
}

void FDQ57xxQuiblet::MacroGrid_KeyDown(int& keyCode, int) {
    const std::int16_t slot = RowDevice();
    if (keyCode == vbKeyDelete) {
        // Setting the code to 0 takes the key away from further handling, here and for Insert
        // below.
        keyCode = 0;
        if (MacroGrid->Col() == 3) {
            // Needs no test of the slot, as DeleteCommand makes its own; the branch for the label
            // indexes mMacros directly and so has to make it.
            DeleteCommand(slot, mSelectedKey, RowItem());
        } else if (MacroGrid->Col() == 1 && slot < kSlots) {
            mMacros[static_cast<std::size_t>(slot)][static_cast<std::size_t>(mSelectedKey)].MacroLabel.clear();
            MarkChanged(slot, mSelectedKey);
            RefreshGrid();
        }
    } else if (keyCode == vbKeyInsert) {
        keyCode = 0;
        InsertFromButton();
    }
}

// Reckons with rows that are all as high as the first: 4 rows of 300 twips end at 1200, and a
// click at 1250 is below them.
bool FDQ57xxQuiblet::OverDataRow(double y) const {
    return MacroGrid->Rows() > 0 && y < MacroGrid->RowHeight(0) * MacroGrid->Rows();
}

// A press below the rows is forgotten, so that its release doesn't open the editor on a cell that
// wasn't clicked. On a row, the buttons are brought in line with it before the menu can open.
void FDQ57xxQuiblet::MacroGrid_MouseDown(int button, double y) {
    if (!OverDataRow(y)) {
        mMenuButton.Forget();
        return;
    }
    UpdateButtons();
    mMenuButton.Press(*MacroGrid, button, [this] { ShowCommandMenu(); });
}

void FDQ57xxQuiblet::MacroGrid_MouseUp(int button, double y) {
    // The release must be over the rows as well; a drag that ends below them opens nothing.
    if (mMenuButton.ReleaseOpensEditor(button) && OverDataRow(y)) StartEditAt(32);
}

// Shows the menu and returns the choice as text, empty if the row has no device. ShowCommandMenu
// takes an empty choice as nothing to do.
std::string FDQ57xxQuiblet::BuildCommandMenu() {
    IDQ57xx* device = SlotDevice(RowDevice());
    if (!device) return {};
    DQ57xxCommandMenuState state;
    state.Count = static_cast<int>(Entry(RowDevice(), mSelectedKey).Commands.size());
    state.Item = RowItem();
    return ChooseFromDQ57xxCommandMenu(this, *device, state, [this] { MacroGrid->Refresh(); });
}

void FDQ57xxQuiblet::ShowCommandMenu() {
    // Slot and key are captured by value in the actions, so each of them works on the macro the
    // menu was opened for, even when an earlier step has moved the cursor.
    const std::int16_t slot = RowDevice();
    const std::string choice = BuildCommandMenu();
    if (choice.empty() || slot >= kSlots) return;
    const std::int16_t key = mSelectedKey;
    auto at = [](int item) { return static_cast<std::int16_t>(item); };
    DQ57xxCommandMenuActions actions;
    actions.CopyCommands = [this, slot, key, at](int item) { CopyCommands(slot, key, at(item)); };
    actions.PasteCommands = [this, slot, key, at](int item) { PasteCommands(slot, key, at(item)); };
    actions.DeleteCommand = [this, slot, key, at](int item) { DeleteCommand(slot, key, at(item)); };
    actions.ClearMacro = [this, slot, key] { ClearMacro(slot, key, true); };
    actions.ClearAllMacros = [this, slot] { ClearAllMacros(slot); };
    actions.RunMacro = [this, slot, key] { RunMacro(slot, key); };
    actions.MoveCommandUp = [this, slot, key, at](int item) { MoveCommandUp(slot, key, at(item)); };
    actions.MoveCommandDown = [this, slot, key, at](int item) { MoveCommandDown(slot, key, at(item)); };
    actions.InsertCommand = [this, slot, key, at](int item, const std::string& command) {
        AddCommand(slot, key, at(item), command);
    };
    const MacroEntry& e = Entry(slot, key);
    CarryOutDQ57xxCommandMenuChoice(choice, CDQ57xxQuiblet::kFirstMacro + key, e.MacroLabel,
                                    static_cast<int>(e.Commands.size()), RowItem(), actions);
}

void FDQ57xxQuiblet::MacroGrid_MouseMove(double, double) {
    const int row = MacroGrid->MouseRow();
    const int col = MacroGrid->MouseCol();
    std::string tip;
    if (row >= 0 && col >= 0 && row < MacroGrid->Rows()) {
        // Name and label are looked up in the first row of the block: with the mouse on a device's
        // third command, the search goes up two rows. It stops at row 0 if no name is found.
        int first = row;
        while (first > 0 && MacroGrid->TextMatrix(first, 0).empty()) --first;
        switch (col) {
        case 0: tip = "Device is " + MacroGrid->TextMatrix(first, 0); break;
        case 1: tip = "Macro is \"" + MacroGrid->TextMatrix(first, 1) + "\""; break;
        case 2:
            if (!MacroGrid->TextMatrix(row, 2).empty()) tip = "Macro Item is " + MacroGrid->TextMatrix(row, 2);
            break;
        default: tip = MacroGrid->TextMatrix(row, 3); break;
        }
    }
    MacroGrid->SetToolTipText(tip);
}

// Asks for macro and device, then sends the device its own restore command. The copy isn't changed
// to the defaults here; they arrive through the document when the device reports them.
void FDQ57xxQuiblet::RestoreDefaults() {
    FRestoreMacroDefaults dialog;
    dialog.SetSelectedMacro(static_cast<std::int16_t>(CDQ57xxQuiblet::kFirstMacro + mSelectedKey));
    platform::Load(dialog);
    std::vector<int> bound;
    for (int slot = 0; slot < kSlots; ++slot) {
        // Only slots with a document are offered. The slot number goes in with the name, so the
        // index the dialog returns can be used as a slot straight away.
        if (!SlotDocument(slot)) continue;
        bound.push_back(slot);
        dialog.AddDeviceToCombo(SlotName(slot), static_cast<std::int16_t>(slot));
    }
    if (RowDevice() < kSlots) dialog.SetSelectedDevice(SlotName(RowDevice()));
    dialog.Show(platform::vbModal, this);
    const int choice = dialog.ReturnValue();
    const int s = dialog.SelectedMacro();
    const int d = dialog.SelectedDeviceIndex();
    auto send = [this](int slot, const std::string& command) {
        if (auto* device = dynamic_cast<IDevice*>(SlotDocument(slot).get())) device->Send(command, "", false, true);
    };
    // The device counts the remote's macros from 0, so the first macro's number is taken off: the
    // fourth key gives "IRREST3".
    const std::string one = "IRREST" + std::to_string(s - CDQ57xxQuiblet::kFirstMacro);
    // Restored entries take the defaults the device reports, whatever was edited on them.
    auto forget = [this, s](int slot, bool all) {
        for (int k = 0; k < kKeys; ++k)
            if (all || k == s - CDQ57xxQuiblet::kFirstMacro)
                mMacros[static_cast<std::size_t>(slot)][static_cast<std::size_t>(k)].Changed = false;
    };
    if (choice == 0) {
        // The mark goes before the command is sent. LoadMacros passes over changed entries, so
        // with the mark still set the reported defaults would never reach the copy.
        forget(d, false);
        send(d, one);
    } else if (choice == 1) {
        // The same macro on every device that was offered; the next choice is the reverse, all of
        // the remote's macros on one device. Any other return value sends nothing.
        for (int slot : bound) {
            forget(slot, false);
            send(slot, one);
        }
    } else if (choice == 2) {
        forget(d, true);
        send(d, "IRREST*");
    }
    // Edits on entries that were not restored are still waiting, so the button is set by what is
    // left.
    cmdSave->SetEnabled(AnyChanged());
}
