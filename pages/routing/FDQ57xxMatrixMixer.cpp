/*
 * Shows a device's whole crosspoint matrix as one grid, inputs down and outputs across, with
 * editable name boxes along two edges. The constructor makes and connects the controls; loading
 * then asks the device for its signals, fills the grid, and binds and places the boxes. Grid and
 * boxes both number signals by their position in the same lists, so the two must keep the same
 * offsets. A click hands over cell names and kinds, from which the handlers derive attribute keys
 * and bind them to the faders, mutes and gates of a dialog. A one-shot timer separately checks
 * whether the telephone input is routed unmuted to the telephone output.
 */
#include "pages/routing/FDQ57xxMatrixMixer.h"

#include <algorithm>
#include <cmath>

#include "controls/KIRVButton.h"
#include "controls/KIRVCheckBox.h"
#include "controls/KIRVGrid.h"
#include "controls/KIRVVolume.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/CDocViewFactory.h"
#include "framework/CSignal.h"
#include "framework/IApplication.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "framework/IView.h"
#include "pages/routing/DQ57xxCrosspointKeys.h"
#include "pages/routing/FMatrixDialog.h"
#include "platform/system/Prompts.h"
#include "platform/system/Timer.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/RichTextBox.h"

using namespace platform;
namespace xp = dq57xxcrosspoint;

namespace {

// Sizes here are in twips, like the positions passed to Make and Move; the two functions below
// give the size of one pixel in that unit.
constexpr double kMatrixInputBoxWidth = 1605;
constexpr double kMatrixOutputBoxHeight = 645;
constexpr double kMatrixLegendWidth = 1005;
constexpr double kMatrixLegendHeight = 240;
constexpr double kMatrixLegendGap = 225;

double MatrixPixelX() { return ScreenTwipsPerPixel().width(); }
double MatrixPixelY() { return ScreenTwipsPerPixel().height(); }

} // namespace

// Nothing here touches the device: the controls are made empty and Form_Load fills them. Every
// control must exist before the connections at the end, because the handlers use them without a
// null test.
FDQ57xxMatrixMixer::FDQ57xxMatrixMixer()
    : DQ57xxRoutingPage("Matrix Mixer"), DelayTimer(std::make_unique<Timer>("DelayTimer")), mNames(*this) {
    Move(0, 0, 13290, 9720);
    GlobalMute = MakeGlobalMute();
    ClearMatrix = Make<CommandButton>(this, 1290, 150, 1215, 375);
    ClearMatrix->SetCaption("Clear Matrix");
    DXFDrawing = Make<CommandButton>(this, 2640, 150, 1335, 375);
    DXFDrawing->SetCaption("DXF Drawing...");
    HideMutedCrosspoints = MakeHideMuted();
    OutputsTitle = MakeLabel(this, 6877, 570, 1335, 360, "OUTPUTS");
    platform::UseBoldAt(*OutputsTitle, 12);
    OutputsTitle->SetAlignment(vbCenter);
    const char* letters[] = {"I", "N", "P", "U", "T", "S"};
    for (int i = 0; i < 6; ++i) {
        auto* l = MakeLabel(this, 120, 3360 + 300.0 * i, 240, 300, letters[i]);
        platform::UseBoldAt(*l, 12);
        lblInputs.push_back(l);
    }
    Matrix = Make<KIRVGrid>(this, kGridLeft, kGridTop, kGridWidth, kGridHeight);
    // The boxes are made once as a fixed pool and start hidden. BindNameBoxes shows those whose
    // signal has a label key, and ArrangeNameBoxes gives them their real place and height.
    for (int i = 0; i < kInputNameBoxes; ++i) {
        auto* box = Make<RichTextBox>(this, kGridLeft - kMatrixInputBoxWidth, kGridTop, kMatrixInputBoxWidth,
                                            255);
        mNames.Prepare(box);
        box->SetVisible(false);
        InputName.push_back(box);
    }
    for (int j = 0; j < kOutputNameBoxes; ++j) {
        auto* box = Make<RichTextBox>(this, kGridLeft, kGridTop - kMatrixOutputBoxHeight, 480,
                                            kMatrixOutputBoxHeight);
        mNames.Prepare(box);
        box->SetVisible(false);
        // Every pixel of the narrow box for the name's words.
        box->SetTextMargin(0);
        OutputName.push_back(box);
    }
    // One grid column is narrower than a word such as "Reference" in the page's face; the names of a row or
    // a column keep one size.
    RichTextBox::FitTextsTogether(InputName);
    RichTextBox::FitTextsTogether(OutputName);
    // The order matters: BuildMatrixGrid and ArrangeLegend address these labels by index, with 3
    // and 4 being the two automixer entries. Entries with Window set ignore Back and are drawn on
    // white.
    const struct {
        const char* Caption;
        OleColor Back;
        OleColor Fore;
        bool Window;
    } legend[] = {{"Fixed", RGB(160, 160, 160), RGB(0, 0, 0), false},
                  {"Not Muted", 0, RGB(0, 0, 0), true},
                  {"Muted", 0, RGB(160, 160, 160), true},
                  {"Automixer 1", RGB(192, 192, 255), RGB(0, 0, 0), false},
                  {"Automixer 2", RGB(128, 255, 128), RGB(0, 0, 0), false}};
    for (const auto& l : legend) {
        auto* label = MakeLabel(this, 0, 9240, kMatrixLegendWidth, kMatrixLegendHeight, l.Caption);
        label->SetAlignment(vbCenter);
        if (!l.Window) label->SetBackColor(l.Back);
        else label->SetBackColor(RGB(255, 255, 255));
        label->SetForeColor(l.Fore);
        lblLegend.push_back(label);
    }
    // Only the interval is set here. The timer starts at the end of Form_Load, and so stays off
    // for a page without a device.
    DelayTimer->SetInterval(kTelephoneCheckDelay);

    GlobalMute->Click.Connect([this] { ValidatePattern(); });
    HideMutedCrosspoints->Change.Connect([this] { HideMutedCrosspoints_Change(); });
    ClearMatrix->Click.Connect([this] { ClearMatrix_Click(); });
    DXFDrawing->Click.Connect([this] { DXFDrawing_Click(); });
    DelayTimer->Tick.Connect([this] { DelayTimer_Tick(); });
    Matrix->CellClick.Connect([this](const std::string& r, const std::string& c, const std::string& n,
                                     std::int32_t k, bool&) { Matrix_CellClick(r, c, n, k); });
    // The enabled flags are dropped on the way to the handlers. MatrixColumn works out from the
    // cell name which column has to be disabled.
    Matrix->ColClick.Connect([this](const std::string& h, const KIRVGrid::Names& n, const KIRVGrid::Types& t,
                                    const KIRVGrid::Enableds&) { Matrix_ColClick(h, n, t); });
    Matrix->RowClick.Connect([this](const std::string& h, const KIRVGrid::Names& n, const KIRVGrid::Types& t,
                                    const KIRVGrid::Enableds&) { Matrix_RowClick(h, n, t); });
    Matrix->MultiCellClick.Connect([this](const KIRVGrid::Names& n, const KIRVGrid::Types& t,
                                          const KIRVGrid::Enableds&) { Matrix_MultiCellClick(n, t); });
    Matrix->RightClick.Connect([this](const KIRVGrid::Names& n) { Matrix_RightClick(n); });
    Load.Connect([this] { Form_Load(); });
    Resize.Connect([this] { Form_Resize(); });
    // Stopping the timer keeps a pending tick from raising the telephone prompt for a page that
    // has been closed.
    Unload.Connect([this](bool&) { DelayTimer->SetEnabled(false); });
}

FDQ57xxMatrixMixer::~FDQ57xxMatrixMixer() = default;

// Gives the device's signals for a type mask, or an empty list when there is no device or it
// returns no collection. Callers use the position in the result as a row or column number, so the
// order must stay the same between calls.
std::vector<CSignals::SignalRef> FDQ57xxMatrixMixer::List(std::int32_t mask) const {
    std::vector<CSignals::SignalRef> out;
    if (IDQ57xx* device = Device())
        if (auto found = device->Signals(mask))
            for (const auto& s : found->Items()) out.push_back(s);
    return out;
}

// The order counts: the grid has to exist before the boxes are placed by its rows, and
// ApplyUserMode needs the finished rows to hide some of them. Without a device the page stays
// empty. The ProgramWrite guard lives until the function returns and so covers all the bindings.
void FDQ57xxMatrixMixer::Form_Load() {
    Move(0, 0);
    mLayoutPending = true;
    if (!Device()) return;
    const ProgramWrite writing(*this);
    BuildMatrixGrid();
    BindNameBoxes();
    ArrangeNameBoxes();
    Bind(GlobalMute, "Value", "GlobalMute");
    BindHideMuted(HideMutedCrosspoints);
    // The binding sets the box only when the setting differs from the box; the grid follows either way.
    Matrix->SetHideMutedCrosspoints(HideMutedCrosspoints->Value());
    // With no application object the mode falls back to 2, which ApplyUserMode treats as advanced,
    // so no rows are hidden for it.
    auto app = GetApplication();
    ApplyUserMode(app ? app->UserMode() : 2);
    ValidateControls();
    DelayTimer->SetEnabled(true);
}

// Setting the width may raise Resize again; the second pass finds the minimum already met and ends
// there.
void FDQ57xxMatrixMixer::Form_Resize() {
    if (Width() < kMinimumWidth) SetWidth(kMinimumWidth);
}

// Places the boxes once more at the first paint after loading. The flag is cleared before the
// call, so a repaint caused by moving the boxes does not arrange them again.
void FDQ57xxMatrixMixer::paintEvent(QPaintEvent* event) {
    if (mLayoutPending) {
        mLayoutPending = false;
        ArrangeNameBoxes();
    }
    DQ57xxRoutingPage::paintEvent(event);
}

void FDQ57xxMatrixMixer::Destroy() {
    DelayTimer->SetEnabled(false);
    DQ57xxRoutingPage::Destroy();
}

// Passes only the user mode on to the base class and drops every other notice except the telephone
// check. That one restarts the delay instead of checking at once, so a burst of notices ends in a
// single check.
void FDQ57xxMatrixMixer::Update(const std::shared_ptr<IDocument>& source, const std::string& name,
                                const vb::Variant& value) {
    if (name == "UserMode") {
        DQ57xxRoutingPage::Update(source, name, value);
    } else if (name == "CheckForTCrosspointMute") {
        RestartDelayTimer();
    }
}

// Mode 0 hides the OUT row, the NOM row and the inputs of type 8192; higher modes show them.
// Hidden rows shift the ones below, so the boxes must be placed again before the container is
// asked to resize.
void FDQ57xxMatrixMixer::ApplyUserMode(std::int32_t mode) {
    const bool advanced = mode > 0;
    const auto inputs = List(0x100);
    const bool mics = !List(0x21).empty();
    Matrix->SetRowVisible(1, advanced);
    // BuildMatrixGrid hides the NOM row for a device without microphones; without this test an
    // advanced mode would bring it back.
    if (mics) Matrix->SetRowVisible(2, advanced);
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        if (!inputs[i]->IsType(8192)) continue;
        // Three rows stand above the inputs (header, OUT, NOM), so the input at index 0 is in row
        // 3.
        Matrix->SetRowVisible(static_cast<int>(i) + 3, advanced);
        if (i < InputName.size()) InputName[i]->SetVisible(advanced);
    }
    ArrangeNameBoxes();
    RequestContainerResize();
}

// Row 0 and column 0 are headers, rows 1 and 2 are OUT and NOM, columns 1 and 2 are IN and FDR,
// and the signals start at 3. With 8 inputs and 6 outputs that makes 11 rows and 11 columns, Mixer
// in column 9 and AEC in column 10. A change to this layout must also be made in ApplyUserMode and
// ArrangeNameBoxes.
void FDQ57xxMatrixMixer::BuildMatrixGrid() {
    const auto inputs = List(0x100);
    const auto outputs = List(0x200);
    const auto mics = List(0x21);
    const int n = static_cast<int>(inputs.size());
    const int m = static_cast<int>(outputs.size());
    KIRVGrid& g = *Matrix;
    g.Move(kGridLeft, kGridTop, kGridWidth, kGridHeight);
    g.SetRows(n + 3);
    g.SetCols(m + 5);
    // Row and column select the current cell that the following setters act on, so they must come
    // first. An empty name or caption is skipped rather than written.
    auto cell = [&g](int r, int c, std::int32_t kind, const std::string& name, const std::string& caption,
                     bool enabled) {
        g.SetRow(static_cast<std::int16_t>(r));
        g.SetCol(static_cast<std::int16_t>(c));
        g.SetCellType(kind);
        if (!name.empty()) g.SetCellName(name);
        if (!caption.empty()) g.SetCellCaption(caption);
        g.SetCellEnabled(enabled);
    };
    auto blank = [&cell](int r, int c) { cell(r, c, 0, "", "", false); };
    blank(0, 0);
    cell(1, 0, 128, "", "OUT", true);
    cell(2, 0, 128, "", "NOM", true);
    if (mics.empty()) g.SetRowVisible(2, false);
    // The title becomes the cell name, from which the crosspoint names and keys are built; the
    // name is only the visible caption.
    for (int i = 1; i <= n; ++i) {
        const auto& s = inputs[static_cast<std::size_t>(i - 1)];
        cell(i + 2, 0, 128, s->Title(), s->Name(), true);
    }
    cell(0, 1, 256, "", "IN", true);
    cell(0, 2, 256, "", "FDR", true);
    for (int j = 1; j <= m; ++j) {
        const auto& s = outputs[static_cast<std::size_t>(j - 1)];
        cell(0, j + 2, 256, s->Title(), s->Name(), true);
    }
    cell(0, m + 3, 256, "Mixer", "Mixer", true);
    cell(0, m + 4, 256, "AEC", "AEC", true);
    // A crosspoint's name is its input title followed by its output title, read back from the
    // header cells, which must therefore be filled first. Input T and output T give "TT", the name
    // Matrix_RightClick looks for; WM0 into W gives "WM0W".
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= m; ++j)
            cell(i + 2, j + 2, xp::Crosspoint, g.CellNameByMatrix(i + 2, 0) + g.CellNameByMatrix(0, j + 2), "", true);
    blank(1, 1);
    blank(2, 1);
    blank(1, 2);
    blank(2, 2);
    for (int i = 1; i <= n; ++i) {
        const auto& s = inputs[static_cast<std::size_t>(i - 1)];
        // Types 128, 65536 and 32 get a gain cell, but only the last two also get a fader. The
        // signal generator's gain goes by its long name, while its crosspoints keep the short "SG"
        // prefix that the dialogs test for.
        if (s->IsType(128) || s->IsType(65536) || s->IsType(32))
            cell(i + 2, 1, xp::InputGain, s->Title() == "SG" ? "SignalGenerator" : s->Title(), "", true);
        else
            blank(i + 2, 1);
        if (s->IsType(65536) || s->IsType(32)) cell(i + 2, 2, xp::InputFader, s->Title(), "", true);
        else blank(i + 2, 2);
    }
    // The gain cell's kind decides which range and keys the dialog will use, so type 64 outputs
    // get a reference kind of their own. Outputs of other types have no gain and get a blank cell.
    for (int j = 1; j <= m; ++j) {
        const auto& s = outputs[static_cast<std::size_t>(j - 1)];
        if (s->IsType(32) || s->IsType(65536)) cell(1, j + 2, xp::OutputGain, s->Title(), "", true);
        else if (s->IsType(64)) cell(1, j + 2, xp::ReferenceGain, s->Title(), "", true);
        else blank(1, j + 2);
    }
    blank(1, m + 3);
    blank(1, m + 4);
    // The NOM row and the Mixer and AEC columns are filled only when there are microphones;
    // otherwise they are hidden further down. Only inputs of type 32 can be assigned, and the
    // others get blanks.
    if (!mics.empty()) {
        for (int j = 1; j <= m; ++j) {
            const auto& s = outputs[static_cast<std::size_t>(j - 1)];
            if (s->IsType(65536) || s->IsType(32)) cell(2, j + 2, 4, s->Title(), "", true);
            else blank(2, j + 2);
        }
        blank(2, m + 3);
        blank(2, m + 4);
        for (int i = 1; i <= n; ++i) {
            const auto& s = inputs[static_cast<std::size_t>(i - 1)];
            if (s->IsType(32)) {
                cell(i + 2, m + 3, xp::AutomixerAssign, s->Title(), "", true);
                cell(i + 2, m + 4, xp::AECAssign, s->Title(), "", true);
            } else {
                blank(i + 2, m + 3);
                blank(i + 2, m + 4);
            }
        }
    }
    // These cells route a return into the output with its own letter, such as WM0 into W, and
    // cannot be clicked open. MatrixColumn makes the matching exception for the row and column
    // dialogs through OwnSubmixReturn.
    for (const char* own : {"WM0W", "WM1W", "WM2W", "XM0X", "XM1X", "XM2X", "YM0Y", "YM1Y", "YM2Y", "ZM0Z", "ZM1Z",
                            "ZM2Z", "PM0P", "PM1P"})
        g.SetCellEnabledByName(own, false);
    g.RepaintGrid();
    // Few outputs would stretch into very wide columns: up to 5 use a third of the width, 6 to 10
    // two thirds, more the whole. A full width of 12000 would thus become 4000 or 8000. The title
    // is centred afterwards because it depends on the result.
    if (m < 6) g.SetWidth(std::floor(kGridWidth / 3));
    else if (m <= 10) g.SetWidth(std::floor(kGridWidth * 2 / 3));
    OutputsTitle->SetLeft(g.Left() + (g.Width() - OutputsTitle->Width()) / 2);
    if (n < 18) g.SetHeight(kGridHeight - kGridHeight / 4);
    // With a single microphone there is no second automixer to show; Matrix_CellClick limits the
    // assignment by the same count.
    if (mics.size() == 1) lblLegend[4]->SetVisible(false);
    if (mics.empty()) {
        g.SetRowVisible(2, false);
        g.SetColVisible(m + 3, false);
        g.SetColVisible(m + 4, false);
        lblLegend[3]->SetVisible(false);
        lblLegend[4]->SetVisible(false);
    }
    // Runs only after the grid's width and the labels' visibility are settled, since it reads
    // both.
    ArrangeLegend();
    IView* parent = Parent();
    auto document = parent ? parent->Document() : nullptr;
    // The store is attached last, when all cells have the names by which their values are found.
    if (IAttributeStore* store = document ? document->AttributeStore() : nullptr) g.SetDataSource(store->Store());
}

// Centres the visible legend labels under the grid. One label is placed from the centre and each
// other from a neighbour already placed, so the calls cannot be reordered.
void FDQ57xxMatrixMixer::ArrangeLegend() {
    const double c = Matrix->Left() + Matrix->Width() / 2;
    const double g = kMatrixLegendGap;
    auto& l = lblLegend;
    auto after = [&](int i, int before) { l[i]->SetLeft(l[before]->Left() + l[before]->Width() + g); };
    auto ahead = [&](int i, int next) { l[i]->SetLeft(l[next]->Left() - g - l[i]->Width()); };
    if (l[3]->Visible() && l[4]->Visible()) {
        l[2]->SetLeft(c - l[2]->Width() / 2);
        ahead(1, 2);
        ahead(0, 1);
        after(3, 2);
        after(4, 3);
    } else if (l[3]->Visible()) {
        // Four labels have no middle one, so the gap between 1 and 2 is put on the centre; 112 is
        // about half of 225. With the centre at 6000, label 1 runs from 4883 to 5888 and label 2
        // starts at 6113.
        l[1]->SetLeft(c - l[1]->Width() - 112);
        ahead(0, 1);
        after(2, 1);
        after(3, 2);
    } else {
        l[1]->SetLeft(c - l[1]->Width() / 2);
        ahead(0, 1);
        after(2, 1);
    }
}

// Shows and binds a box for each signal whose type has a label key. The other signals keep their
// box hidden but still use up its index, so box i always belongs to signal i. Signals beyond the
// pool get no box.
void FDQ57xxMatrixMixer::BindNameBoxes() {
    const auto inputs = List(0x100);
    const auto outputs = List(0x200);
    for (std::size_t i = 0; i < inputs.size() && i < InputName.size(); ++i) {
        const auto& s = inputs[i];
        std::string key;
        if (s->IsType(1)) key = "Input" + s->Title() + "Label";
        else if (s->IsType(128)) key = "SignalGeneratorLabel";
        else if (s->IsType(4)) key = OwnKey("Submix" + s->Title() + "Label");
        if (key.empty()) continue;
        InputName[i]->SetVisible(true);
        Bind(InputName[i], "Text", key);
        mNames.Bound(InputName[i]);
    }
    for (std::size_t j = 0; j < outputs.size() && j < OutputName.size(); ++j) {
        const auto& s = outputs[j];
        std::string key;
        if (s->IsType(16) || s->IsType(2)) key = "Output" + s->Title() + "Label";
        else if (s->IsType(64) && s->Title() == "R1") key = "Reference1Label";
        else if (s->IsType(64) && s->Title() == "R2") key = "Reference2Label";
        if (key.empty()) continue;
        OutputName[j]->SetVisible(true);
        Bind(OutputName[j], "Text", key);
        mNames.Bound(OutputName[j]);
    }
}

// Safe to repeat, as loading, the first paint and each mode change do: visible boxes are placed
// from the grid's current geometry, not from their last position.
void FDQ57xxMatrixMixer::ArrangeNameBoxes() {
    const double px = MatrixPixelX(), py = MatrixPixelY();
    // Each box beside the row or column of its signal, where the grid draws that row or column: the grid's
    // rows are whole pixels, and a box placed by a row height in twips would drift from them.
    for (std::size_t i = 0; i < InputName.size(); ++i) {
        RichTextBox* box = InputName[i];
        if (!box->Visible()) continue;
        const int row = static_cast<int>(i) + 3;
        // The extra pixel makes the box overlap the grid's edge and the next row, so that
        // neighbouring borders fall on one line. With 15 twips to a pixel and the grid at 2000, a
        // box 1605 wide starts at 410 and ends at 2015.
        box->Move(Matrix->Left() - box->Width() + px, Matrix->Top() + Matrix->RowTop(row), box->Width(),
                  Matrix->RowTop(row + 1) - Matrix->RowTop(row) + py);
    }
    for (std::size_t j = 0; j < OutputName.size(); ++j) {
        RichTextBox* box = OutputName[j];
        if (!box->Visible()) continue;
        const int col = static_cast<int>(j) + 3;
        box->Move(Matrix->Left() + Matrix->ColLeft(col), Matrix->Top() - box->Height() + py,
                  Matrix->ColLeft(col + 1) - Matrix->ColLeft(col) + px, box->Height());
    }
    const auto outputs = List(0x200);
    // Each output box runs one pixel into the next column; the last one gives that pixel up. The
    // Move above has just reset the width of a visible box, so the loss does not add up over
    // calls.
    if (!outputs.empty() && outputs.size() <= OutputName.size()) {
        RichTextBox* box = OutputName[outputs.size() - 1];
        box->SetWidth(box->Width() - px);
    }
    for (Label* l : lblLegend) l->SetTop(Matrix->Top() + Matrix->Height() + 150);
}

// The grid follows the box in every case, but the validation is skipped while the main frame is
// writing.
void FDQ57xxMatrixMixer::HideMutedCrosspoints_Change() {
    Matrix->SetHideMutedCrosspoints(HideMutedCrosspoints->Value());
    if (MainFrameWriting()) return;
    ValidatePattern();
}

void FDQ57xxMatrixMixer::ClearMatrix_Click() {
    if (MsgBox("Are you sure you want to clear the entire matrix?", vbYesNo, "Clear Matrix") != vbYes) return;
    if (IDQ57xx* device = Device()) device->ClearMatrix();
}

void FDQ57xxMatrixMixer::DXFDrawing_Click() {
    IView* parent = Parent();
    auto document = parent ? parent->Document() : nullptr;
    if (!document) return;
    if (MsgBox("Do you want to generate a DXF drawing for " + document->InstanceName() + "?", vbYesNo,
               "Generate DXF Drawing") != vbYes)
        return;
    // The drawing view is opened before the update is sent, so that it can receive "ShowMatrix".
    // This page gets no effect from that notice, as its own Update ignores it.
    auto app = GetApplication();
    if (auto factory = app ? app->DocViewFactory() : nullptr) factory->ShowView("FDQ57xxDXF", document, "");
    document->UpdateAllViews(document, "ShowMatrix", vb::Variant(vb::ObjectRef()));
}

// --- Crosspoint dialogs ---

void FDQ57xxMatrixMixer::Matrix_CellClick(const std::string& rowName, const std::string& colName,
                                          const std::string& name, std::int32_t kind) {
    // Automixer and AEC cells step to their next value in place and open no dialog. The mask 33 is
    // the 0x21 used for microphones elsewhere: one microphone passes 1 as the limit, more pass 2.
    if (kind == xp::AutomixerAssign) {
        Matrix->IncAutomixerByName(name, List(33).size() == 1 ? 1 : 2);
        return;
    }
    if (kind == xp::AECAssign) {
        Matrix->IncCellAECByName(name, static_cast<int>(List(64).size()));
        return;
    }
    // Lists the kinds that open a dialog; any other kind ends the call. ColumnLabel picks the
    // header that names the signal: an input gain sits in the IN column, so its row names it,
    // while an output gain is named by its column.
    const struct {
        std::int32_t Kind;
        const char* Heading;
        bool ColumnLabel;
    } rows[] = {{xp::Crosspoint, "To:", true},
                {xp::InputGain, "Input:", false},
                {xp::InputFader, "Fader:", false},
                {xp::OutputGain, "Output:", true},
                {xp::ReferenceGain, "Ref:", true}};
    const auto* row = std::find_if(std::begin(rows), std::end(rows), [kind](const auto& r) { return r.Kind == kind; });
    if (row == std::end(rows)) return;
    FMatrixDialog* dialog = CreateDialog();
    if (!dialog) return;
    SetBusyPointer(true);
    dialog->SetCaption(kind == xp::Crosspoint ? rowName : std::string());
    dialog->Label->SetCaption(row->Heading);
    dialog->InputLabels[0]->SetCaption(row->ColumnLabel ? colName : rowName);
    KIRVVolume* fader = dialog->MatrixGainSlider[0];
    // The limits are set before the fader is bound, so that the value the binding brings in meets
    // the right range. MatrixColumn keeps the same order.
    const xp::Range range = xp::FaderRange(kind, name);
    fader->SetMin(range.Min);
    fader->SetMax(range.Max);
    fader->SetTag(xp::FaderKey(kind, name));
    BindDialog(*dialog, fader, fader->Tag());
    const std::string mute = xp::MuteKey(kind, name);
    // An empty key means that this kind of cell has no mute, so the button is hidden rather than
    // bound.
    if (mute.empty()) {
        dialog->MatrixMute[0]->SetVisible(false);
    } else {
        dialog->MatrixMute[0]->SetTag(mute);
        BindDialog(*dialog, dialog->MatrixMute[0], mute);
    }
    if (xp::Gateable(kind, name)) {
        dialog->MatrixGate[0]->SetTag(xp::GateKey(name));
        BindDialog(*dialog, dialog->MatrixGate[0], xp::GateKey(name));
    } else {
        dialog->MatrixGate[0]->SetVisible(false);
    }
    dialog->ValidateControls();
    SetBusyPointer(false);
    ShowDialog(*dialog);
}

namespace {

// Places column k of a dialog at x: the fader with its range and key, its mute and gate where it has them.
void MatrixColumn(FMatrixDialog& dialog, int k, double x, std::int32_t kind, const std::string& name,
                  const std::string& caption, const xp::Range& range,
                  const std::function<void(QObject*, const std::string&)>& bind) {
    // The column has to be added first, because the control vectors are indexed by k right below.
    dialog.AddColumn(k);
    const auto i = static_cast<std::size_t>(k);
    KIRVVolume* fader = dialog.MatrixGainSlider[i];
    const double faderWidth = dialog.MatrixGainSlider[0]->Width();
    fader->SetMin(range.Min);
    fader->SetMax(range.Max);
    fader->SetTag(xp::FaderKey(kind, name));
    bind(fader, fader->Tag());
    fader->SetLeft(x);
    fader->SetVisible(true);
    const std::string mute = xp::MuteKey(kind, name);
    if (mute.empty()) {
        dialog.MatrixMute[i]->SetVisible(false);
        dialog.MatrixMute[0]->SetVisible(false);
    } else {
        KIRVButton* button = dialog.MatrixMute[i];
        button->SetTag(mute);
        bind(button, mute);
        // Centres the button under its fader: a fader 900 wide and a button 600 wide give an
        // offset of 150. Column 0 supplies the widths for all columns.
        button->SetLeft(x + (faderWidth - dialog.MatrixMute[0]->Width()) / 2);
        button->SetVisible(true);
    }
    // Callers hide column 0's gate beforehand, so a gate appears only where this branch shows it.
    if (xp::Gateable(kind, name)) {
        KIRVButton* button = dialog.MatrixGate[i];
        button->SetTag(xp::GateKey(name));
        bind(button, button->Tag());
        button->SetLeft(x + (faderWidth - dialog.MatrixGate[0]->Width()) / 2);
        button->SetVisible(true);
    }
    platform::Label* label = dialog.InputLabels[i];
    label->SetCaption(caption);
    label->SetLeft(x);
    label->SetVisible(true);
    // The controls of such a return stay bound and show its values, but cannot be operated.
    if (xp::OwnSubmixReturn(name)) {
        fader->SetEnabled(false);
        dialog.MatrixMute[i]->SetEnabled(false);
        label->SetEnabled(false);
    }
}

} // namespace

// Opens one dialog column for every crosspoint, input gain or input fader in the clicked grid
// column. The kinds found also choose the title, and cells of other kinds are skipped.
void FDQ57xxMatrixMixer::Matrix_ColClick(const std::string& header, const std::vector<std::string>& names,
                                         const std::vector<std::int32_t>& kinds) {
    FMatrixDialog* dialog = CreateDialog();
    if (!dialog) return;
    SetBusyPointer(true);
    std::string title = "Crosspoint Gains to Output " + header;
    dialog->Label->SetCaption("From Inputs");
    dialog->MatrixGate[0]->SetVisible(false);
    double x = dialog->MatrixGainSlider[0]->Left();
    const double faderWidth = dialog->MatrixGainSlider[0]->Width();
    // Counts the columns placed, not the cells visited, so skipped cells leave no gap in the
    // dialog.
    int k = 0;
    for (std::size_t c = 0; c < names.size() && c < kinds.size(); ++c) {
        const std::string& name = names[c];
        const std::int32_t kind = kinds[c];
        if (kind == xp::InputGain) title = "Input Gains";
        else if (kind == xp::InputFader) title = "Input Faders";
        else if (kind != xp::Crosspoint) continue;
        std::string caption;
        // The output is the same for the whole column, so the caption keeps just the input part at
        // the front of the name: "WM0W" gives "WM0" and "SGW" gives "SG".
        if (xp::ContainsSubmixReturn(name)) caption = name.substr(0, 3);
        else if (name.find("SG") != std::string::npos) caption = name.substr(0, 2);
        else caption = name.substr(0, 1);
        MatrixColumn(*dialog, k, x, kind, name, caption, xp::FaderRange(kind, name),
                     [dialog](QObject* control, const std::string& key) { BindDialog(*dialog, control, key); });
        x += dialog->ColumnPitch();
        ++k;
    }
    dialog->SetCaption(title);
    // Leaves the same margin on the right as on the left. With the first fader at 200, a pitch of
    // 1000, a width of 900 and four columns, the last starts at 3200 and the dialog becomes 4300
    // wide. The test on k keeps the index from wrapping below zero.
    if (k > 0) dialog->SetWidth(dialog->MatrixGainSlider[static_cast<std::size_t>(k - 1)]->Left() + faderWidth +
                                dialog->MatrixGainSlider[0]->Left());
    dialog->ValidateControls();
    SetBusyPointer(false);
    ShowDialog(*dialog);
}

// Mirrors Matrix_ColClick for one input. Only crosspoints get a column, so the gain, fader and
// assignment cells of the row are left out.
void FDQ57xxMatrixMixer::Matrix_RowClick(const std::string& header, const std::vector<std::string>& names,
                                         const std::vector<std::int32_t>& kinds) {
    FMatrixDialog* dialog = CreateDialog();
    if (!dialog) return;
    SetBusyPointer(true);
    dialog->SetCaption("Crosspoint Gains from Input " + header);
    dialog->Label->SetCaption("To Outputs");
    dialog->MatrixGate[0]->SetVisible(false);
    double x = dialog->MatrixGainSlider[0]->Left();
    const double faderWidth = dialog->MatrixGainSlider[0]->Width();
    int k = 0;
    for (std::size_t c = 0; c < names.size() && c < kinds.size(); ++c) {
        const std::string& name = names[c];
        if (kinds[c] != xp::Crosspoint) continue;
        std::string caption;
        // Here the output part at the end of the name is kept: "WM0X" gives "X" and "SGR1" gives
        // "R1". The min holds the start within the name, since substr throws when it lies past the
        // end.
        if (xp::ContainsSubmixReturn(name)) caption = name.substr(std::min<std::size_t>(3, name.size()));
        else if (name.find("SG") != std::string::npos) caption = name.substr(std::min<std::size_t>(2, name.size()));
        else if (name.find('R') != std::string::npos && name.size() >= 2) caption = name.substr(name.size() - 2);
        else caption = name.substr(name.size() - 1);
        MatrixColumn(*dialog, k, x, xp::Crosspoint, name, caption, {-100, 20},
                     [dialog](QObject* control, const std::string& key) { BindDialog(*dialog, control, key); });
        x += dialog->ColumnPitch();
        ++k;
    }
    if (k > 0) dialog->SetWidth(dialog->MatrixGainSlider[static_cast<std::size_t>(k - 1)]->Left() + faderWidth +
                                dialog->MatrixGainSlider[0]->Left());
    dialog->ValidateControls();
    SetBusyPointer(false);
    ShowDialog(*dialog);
}

// Opens a dialog with a single fader, mute and gate, each bound to the keys of all selected cells
// that have one, so one movement sets them together.
void FDQ57xxMatrixMixer::Matrix_MultiCellClick(const std::vector<std::string>& names,
                                               const std::vector<std::int32_t>& kinds) {
    FMatrixDialog* dialog = CreateDialog();
    if (!dialog) return;
    SetBusyPointer(true);
    dialog->SetCaption("");
    dialog->Label->SetCaption("");
    dialog->InputLabels[0]->SetCaption("Multi");
    bool micGains = false, otherGains = false, faders = false;
    const std::size_t count = std::min(names.size(), kinds.size());
    for (std::size_t c = 0; c < count; ++c) {
        if (kinds[c] == xp::InputGain) (xp::StartsWithDigit(names[c]) ? micGains : otherGains) = true;
        if (kinds[c] == xp::InputFader) faders = true;
    }
    // The limit of 30 applies only if every selected cell is an input gain whose name starts with
    // a digit. Gains "1" and "2" give a range of 0 to 30; adding a crosspoint keeps the dialog's
    // own maximum but still leaves the minimum at 0.
    bool onlyMicGains = count > 0;
    for (std::size_t c = 0; c < count; ++c)
        if (kinds[c] != xp::InputGain || !xp::StartsWithDigit(names[c])) onlyMicGains = false;
    KIRVVolume* fader = dialog->MatrixGainSlider[0];
    if (onlyMicGains) fader->SetMax(30);
    if (micGains || otherGains) fader->SetMin(0);
    if (faders) fader->SetMax(0);
    bool gated = false;
    for (std::size_t c = 0; c < count; ++c) {
        const std::int32_t kind = kinds[c];
        const std::string& name = names[c];
        BindDialog(*dialog, fader, xp::FaderKey(kind, name));
        const std::string mute = xp::MuteKey(kind, name);
        // A single fader or reference gain in the selection takes the mute away for the whole
        // dialog.
        if (kind == xp::InputFader || kind == xp::ReferenceGain) dialog->MatrixMute[0]->SetVisible(false);
        else if (!mute.empty()) BindDialog(*dialog, dialog->MatrixMute[0], mute);
        if (xp::Gateable(kind, name)) {
            BindDialog(*dialog, dialog->MatrixGate[0], xp::GateKey(name));
            gated = true;
        }
    }
    // The gate is shown if at least one selected cell has one, and it acts on those cells only.
    dialog->MatrixGate[0]->SetVisible(gated);
    dialog->ValidateControls();
    SetBusyPointer(false);
    ShowDialog(*dialog);
}

void FDQ57xxMatrixMixer::Matrix_RightClick(const std::vector<std::string>& names) {
    for (const std::string& name : names)
        if (name == "TT") RestartDelayTimer();
}

// --- The telephone crosspoint ---

void FDQ57xxMatrixMixer::RestartDelayTimer() {
    // Switching off and on again starts the interval anew, so repeated calls push the check back
    // instead of queuing several.
    DelayTimer->SetEnabled(false);
    DelayTimer->SetEnabled(true);
}

void FDQ57xxMatrixMixer::DelayTimer_Tick() {
    // Stopped before the check, because the timer would otherwise go on ticking while the prompt
    // is open and could raise a second one.
    DelayTimer->SetEnabled(false);
    CheckTelephoneCrosspoint();
}

// Asks only when the store clearly says that the crosspoint is unmuted. A missing store or device,
// an empty value and one that does not convert to a Boolean all end the check silently.
void FDQ57xxMatrixMixer::CheckTelephoneCrosspoint() {
    IView* parent = Parent();
    auto document = parent ? parent->Document() : nullptr;
    IAttributeStore* store = document ? document->AttributeStore() : nullptr;
    if (!store || !Device()) return;
    const vb::Variant value = store->GetValue("MatrixTTMute");
    if (value.IsEmpty()) return;
    bool muted = true;
    try {
        muted = vb::CBool(value);
    } catch (const vb::VBError&) {
        return;
    }
    if (muted) return;
    const std::string text = "The crosspoint routing the telephone input to the telephone output is unmuted.\r\n"
                             "This may produce undesirable echo and is not an optimal configuration.\r\n"
                             "\r\n"
                             "(Remember to save any changes to the power-on preset and any other presets.)\r\n"
                             "\r\n"
                             "Do you want to mute this crosspoint now? (Recommended)";
    if (MsgBox(text, vbYesNo, "Warning: Telephone crosspoint unmuted") != vbYes) return;
    // As a control value: sent while online, only recorded offline, and put back if the device refuses.
    store->SetControlValue("MatrixTTMute", vb::Variant(true));
}
