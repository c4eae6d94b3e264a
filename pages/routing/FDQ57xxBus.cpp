/*
 * Lays out one grid per DQ Bus letter and lets the user edit the crosspoints from bus channels to
 * matrix mixes. The constructor makes empty grids and name boxes; Form_Load then asks the device
 * for its signals, fills the grids and lays the boxes along them. A cell's name, a channel title
 * joined to a mix title, ties the parts together: it selects cells to disable, forms the attribute
 * keys and supplies dialog labels. Clicks on a cell, a line or a selection each fill a dialog and
 * hand it to ShowDialog.
 */
#include "pages/routing/FDQ57xxBus.h"

#include <algorithm>

#include "comm/IDevice.h"
#include "controls/KIRVButton.h"
#include "controls/KIRVCheckBox.h"
#include "controls/KIRVGrid.h"
#include "controls/KIRVSwitchSlider.h"
#include "controls/KIRVVolume.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/CSignal.h"
#include "framework/IApplication.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "framework/IView.h"
#include "pages/routing/FMatrixDialog.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/TextBox.h"

using namespace platform;

namespace {

constexpr double kBusGridLeft = 3240;
constexpr double kBusFirstTop = 600;
constexpr double kBusColWidth = 600;
constexpr double kBusRowHeight = 255;
// Three lines of the smallest type, so that a name of three words shows whole (the design's 495 held two).
constexpr double kBusChannelBoxHeight = 540;
constexpr double kBusMixBoxWidth = 1605;
constexpr double kBusGap = 240;

} // namespace

FDQ57xxBus::FDQ57xxBus() : DQ57xxRoutingPage("DQ Bus"), mNames(*this) {
    Move(0, 0, 10800, kMinimumHeight);
    GlobalMute = MakeGlobalMute();
    HideMutedCrosspoints = MakeHideMuted();
    ReferenceFrame = Make<Frame>(this, 120, 1200, 2640, 3600);
    ReferenceFrame->SetCaption("Exported Signals");
    MakeLabel(ReferenceFrame, 120, 300, 1500, 240, "AEC Reference");
    ReferenceSwitch = Make<KIRVSwitchSlider>(ReferenceFrame, 120, 570, 1500, 900);
    ReferenceSwitch->SetCaptions("Reference 2,Reference 1,None");
    ReferenceSwitch->SetValues("2,1,0");
    MakeLabel(ReferenceFrame, 120, 1620, 2400, 240, "Current Unit Exporting Signal");
    lbRefExport = MakeLabel(ReferenceFrame, 120, 1890, 2400, 240, "<none>");
    platform::UseBold(*lbRefExport);
    auto* note = new TextBox(ReferenceFrame, true);
    note->Move(120, 2220, 2400, 1260);
    note->SetText("Note: Only one unit can place a reference signal on\r\nthe DQ Bus at one time.  If you need to create "
                  "a\r\nreference signal across multiple units, use the W, X, Y, and Z bus channels.");
    note->SetLocked(true);
    auto* from = MakeLabel(this, kBusGridLeft, 120, 5400, 300, "FROM DQ BUS");
    platform::UseBoldAt(*from, 12);
    from->SetAlignment(vbCenter);
    const char* letters[] = {"T", "O", "M", "A", "T", "R", "I", "X"};
    const double toMatrixLeft = kBusGridLeft + 9 * kBusColWidth + kBusMixBoxWidth + 90;
    for (int i = 0; i < 8; ++i) {
        auto* l = MakeLabel(this, toMatrixLeft, 2400 + 300.0 * i + (i >= 2 ? 300 : 0), 300, 300, letters[i]);
        platform::UseBoldAt(*l, 12);
    }
    double top = kBusFirstTop;
    for (int b = 0; b < kBuses; ++b) {
        const int mixes = b == 0 ? 2 : 3;
        // The 15 makes the name boxes overlap the grid's top edge. For the first bus the grid
        // starts at 600 + 540 - 15 = 1125 and is 3 * 255 = 765 high, so the next bus begins at
        // 1125 + 765 + 240 = 2130.
        const double gridTop = top + kBusChannelBoxHeight - 15;
        auto* grid = Make<KIRVGrid>(this, kBusGridLeft, gridTop, 9 * kBusColWidth, (mixes + 1) * kBusRowHeight);
        BusGrid.push_back(grid);
        // The headings stand in this fixed order, while Form_Load gives out the grids in the order
        // the device lists its groups, so the two orders must agree.
        auto* heading = MakeLabel(this, kBusGridLeft - 420, gridTop + kBusRowHeight, 360, 300, "PWXYZ"[b] + std::string());
        platform::UseBoldAt(*heading, 12);
        BusHeading.push_back(heading);
        top = gridTop + (mixes + 1) * kBusRowHeight + kBusGap;
        grid->CellClick.Connect([this](const std::string& r, const std::string& c, const std::string& n, std::int32_t,
                                       bool&) { Grid_CellClick(r, c, n); });
        grid->ColClick.Connect([this](const std::string& h, const KIRVGrid::Names& n, const KIRVGrid::Types&,
                                      const KIRVGrid::Enableds& e) { Grid_Lines(true, h, n, e); });
        grid->RowClick.Connect([this](const std::string& h, const KIRVGrid::Names& n, const KIRVGrid::Types&,
                                      const KIRVGrid::Enableds& e) { Grid_Lines(false, h, n, e); });
        grid->MultiCellClick.Connect([this](const KIRVGrid::Names& n, const KIRVGrid::Types&,
                                            const KIRVGrid::Enableds& e) { Grid_MultiCellClick(n, e); });
    }
    for (int n = 0; n < 40; ++n) {
        auto* box = Make<RichTextBox>(this, kBusGridLeft, kBusFirstTop, kBusColWidth, kBusChannelBoxHeight);
        mNames.Prepare(box);
        // Every pixel of the narrow box for the name's words.
        box->SetTextMargin(0);
        InputName.push_back(box);
    }
    for (int n = 0; n < 14; ++n) {
        auto* box = Make<RichTextBox>(this, kBusGridLeft, kBusFirstTop, kBusMixBoxWidth, kBusRowHeight);
        mNames.Prepare(box);
        OutputName.push_back(box);
    }
    // The channel names above the grids and the mix names beside them keep one size each.
    RichTextBox::FitTextsTogether(InputName);
    RichTextBox::FitTextsTogether(OutputName);
    const struct {
        const char* Caption;
        OleColor Back, Fore;
    } legend[] = {{"Not Muted", RGB(255, 255, 255), RGB(0, 0, 0)},
                  {"Muted", RGB(255, 255, 255), RGB(160, 160, 160)},
                  {"Fixed", RGB(160, 160, 160), RGB(0, 0, 0)}};
    // After the loop top lies below the last grid, so the legend moves with the grids' heights.
    // The labels start at 4260, 5490 and 6720, leaving 225 between them.
    for (int i = 0; i < 3; ++i) {
        auto* l = MakeLabel(this, kBusGridLeft + 1230.0 * i + 1020, top + 60, 1005, 240, legend[i].Caption);
        l->SetAlignment(vbCenter);
        l->SetBackColor(legend[i].Back);
        l->SetForeColor(legend[i].Fore);
        lblLegend.push_back(l);
    }

    GlobalMute->Click.Connect([this] { ValidatePattern(); });
    ReferenceSwitch->Change.Connect([this] { ValidatePattern(); });
    HideMutedCrosspoints->Change.Connect([this] { HideMutedCrosspoints_Change(); });
    Load.Connect([this] { Form_Load(); });
    Resize.Connect([this] {
        if (Height() < kMinimumHeight) SetHeight(kMinimumHeight);
    });
}

FDQ57xxBus::~FDQ57xxBus() = default;

std::vector<CSignals::SignalRef> FDQ57xxBus::List(std::int32_t mask, const std::string& group) const {
    std::vector<CSignals::SignalRef> out;
    if (IDQ57xx* device = Device())
        if (auto found = device->Signals(mask, group))
            for (const auto& s : found->Items()) out.push_back(s);
    return out;
}

// The position doubles as the index into BusGrid; -1 marks a letter that no channel brought in.
int FDQ57xxBus::BusOf(const std::string& letter) const {
    const auto it = std::find(mBusLetters.begin(), mBusLetters.end(), letter);
    return it == mBusLetters.end() ? -1 : static_cast<int>(it - mBusLetters.begin());
}

void FDQ57xxBus::Form_Load() {
    Move(0, 0);
    IDQ57xx* device = Device();
    if (!device) return;
    const ProgramWrite writing(*this);
    const auto channels = List(1024);
    const auto mixes = List(2048);
    const auto references = List(64);
    const bool telephone = !List(0x20001).empty();
    const bool microphones = !List(33).empty();
    // The buses are collected in order of first appearance, so channel groups P, P, W, W give P
    // index 0 and W index 1. Clearing first keeps a second load from carrying over old letters.
    mBusLetters.clear();
    for (const auto& s : channels)
        if (BusOf(s->Group()) < 0) mBusLetters.push_back(s->Group());
    Bind(GlobalMute, "Value", "GlobalMute");
    if (references.empty()) {
        ReferenceFrame->SetVisible(false);
    } else {
        if (references.size() == 1) {
            // With a single reference the slider loses the stop for 2. Done before the binding,
            // which puts the attribute's value into the slider at once.
            ReferenceSwitch->SetValues("1,0");
            ReferenceSwitch->SetCaptions("Reference 1,None");
        }
        Bind(ReferenceSwitch, "Value", "DQBusRef");
        // No Tag here, or it would replace the DQBusRef key that the line above put there.
        Bind(ReferenceSwitch, "Enabled", "DQBusRefEnable", false);
        Bind(lbRefExport, "Caption", "DQBusRefDevice");
    }
    if (auto* dev = dynamic_cast<IDevice*>(device)) {
        // The first character is dropped and the rest read as the number, so a letter followed by
        // 12 gives 12. A single character, or text that std::stoi rejects, gives 0. BuildGrid uses
        // the result, so this comes before the grids are built.
        const std::string address = dev->Address();
        try {
            mDeviceID = address.size() > 1 ? std::stoi(address.substr(1)) : 0;
        } catch (const std::exception&) {
            mDeviceID = 0;
        }
    }
    for (std::size_t b = 0; b < mBusLetters.size() && b < BusGrid.size(); ++b)
        BuildGrid(static_cast<int>(b), mBusLetters[b], telephone, microphones);
    ArrangeNameBoxes(channels, mixes);
    BindHideMuted(HideMutedCrosspoints);
    for (KIRVGrid* grid : BusGrid) grid->SetHideMutedCrosspoints(HideMutedCrosspoints->Value());
    auto app = GetApplication();
    ApplyUserMode(app ? app->UserMode() : 2);
}

// Fills one grid: row 0 holds the channel titles, the last column the mix titles, and the cells
// between them the crosspoints. The headers have to be written first because each crosspoint takes
// its name from them: channel PB3 over mix PM0 gives PB3PM0.
void FDQ57xxBus::BuildGrid(int bus, const std::string& letter, bool telephone, bool microphones) {
    KIRVGrid& g = *BusGrid[static_cast<std::size_t>(bus)];
    const auto channels = List(1024, letter);
    const auto mixes = List(2048, letter);
    const int B = static_cast<int>(channels.size());
    const int M = static_cast<int>(mixes.size());
    g.SetRows(M + 1);
    g.SetCols(B + 1);
    g.SetCellEnabledByMatrix(0, B, false);
    auto cell = [&g](int r, int c, std::int32_t kind, const std::string& name) {
        g.SetRow(static_cast<std::int16_t>(r));
        g.SetCol(static_cast<std::int16_t>(c));
        g.SetCellType(kind);
        g.SetCellName(name);
        g.SetCellCaption(name);
    };
    for (int r = 1; r <= M; ++r) cell(r, B, 128, mixes[static_cast<std::size_t>(r - 1)]->Title());
    for (int c = 0; c < B; ++c) cell(0, c, 256, channels[static_cast<std::size_t>(c)]->Title());
    for (int r = 1; r <= M; ++r)
        for (int c = 0; c < B; ++c) {
            g.SetRow(static_cast<std::int16_t>(r));
            g.SetCol(static_cast<std::int16_t>(c));
            g.SetCellType(1);
            g.SetCellName(g.CellNameByMatrix(0, c) + g.CellNameByMatrix(r, B));
        }
    // Bars the unit's own bus channel from its mixes. For device 3 and letter W, own is WB3W, and
    // with microphones WB3WM0, WB3WM1 and WB3WM2 are disabled. The P bus has just two mixes and
    // depends on the telephone instead. A number above 7 disables nothing.
    if (mDeviceID <= 7) {
        const std::string own = letter + "B" + std::to_string(mDeviceID) + letter;
        if (letter == "P" && telephone) {
            g.SetCellEnabledByName(own + "M0", false);
            g.SetCellEnabledByName(own + "M1", false);
        } else if (letter != "P" && microphones) {
            for (const char* m : {"M0", "M1", "M2"}) g.SetCellEnabledByName(own + m, false);
        }
    }
    g.RepaintGrid();
    IView* parent = Parent();
    auto document = parent ? parent->Document() : nullptr;
    if (IAttributeStore* store = document ? document->AttributeStore() : nullptr) g.SetDataSource(store->Store());
}

void FDQ57xxBus::ArrangeNameBoxes(const std::vector<CSignals::SignalRef>& channels,
                                  const std::vector<CSignals::SignalRef>& mixes) {
    const QSize tpp = ScreenTwipsPerPixel();
    for (std::size_t n = 0; n < channels.size() && n < InputName.size(); ++n) {
        const int bus = BusOf(channels[n]->Group());
        if (bus < 0) continue;
        KIRVGrid* g = BusGrid[static_cast<std::size_t>(bus)];
        RichTextBox* box = InputName[n];
        // Counts on eight channels a bus, listed bus by bus: channel 10 stands over column 2 of
        // its grid, counting from 0. The extra pixel in place and width makes neighbouring borders
        // share one line.
        box->Move(g->Left() + g->ColWidth() * static_cast<double>(n % 8), g->Top() - box->Height() + tpp.height(),
                  g->ColWidth() + tpp.width(), box->Height());
        const std::string key = "DQBus" + channels[n]->Title() + "Label";
        box->SetText("");
        Bind(box, "Text", key);
        mNames.Bound(box);
    }
    for (std::size_t n = 0; n < mixes.size() && n < OutputName.size(); ++n) {
        const int bus = BusOf(mixes[n]->Group());
        // A mix whose group has no channel has no grid to stand beside.
        if (bus < 0) continue;
        KIRVGrid* g = BusGrid[static_cast<std::size_t>(bus)];
        // The first bus has two mixes and the others three, so the list index turns into a row:
        // mix 6 gives (6 - 2) % 3 = 1, and the + 1 below skips the header row, placing it at row
        // 2.
        const double k = n < 2 ? static_cast<double>(n) : static_cast<double>((n - 2) % 3);
        RichTextBox* box = OutputName[n];
        box->Move(g->Left() + g->Width() - tpp.width(), g->Top() + g->RowHeight() * (k + 1), box->Width(),
                  g->RowHeight() + tpp.height());
        const std::string key = OwnKey("Submix" + mixes[n]->Title() + "Label");
        box->SetText("");
        Bind(box, "Text", key);
        mNames.Bound(box);
    }
}

void FDQ57xxBus::Update(const std::shared_ptr<IDocument>& source, const std::string& name, const vb::Variant& value) {
    if (name == "UserMode") DQ57xxRoutingPage::Update(source, name, value);
}

// Mode 0 or less leaves one mix row per bus. The boxes of bus i are 3i - 1 to 3i + 1, and the last
// two are hidden with rows 2 and 3: for i = 2 box 5 stays while 6 and 7 go. This relies on the
// mixes being listed as two, then three per bus.
void FDQ57xxBus::ApplyUserMode(std::int32_t mode) {
    const bool shown = mode > 0;
    if (BusGrid.empty()) return;
    BusGrid[0]->SetRowVisible(2, shown);
    OutputName[1]->SetVisible(shown);
    for (int i = 1; i < kBuses; ++i) {
        BusGrid[static_cast<std::size_t>(i)]->SetRowVisible(2, shown);
        BusGrid[static_cast<std::size_t>(i)]->SetRowVisible(3, shown);
        OutputName[static_cast<std::size_t>(3 * i)]->SetVisible(shown);
        OutputName[static_cast<std::size_t>(3 * i + 1)]->SetVisible(shown);
    }
    RequestContainerResize();
}

void FDQ57xxBus::HideMutedCrosspoints_Change() {
    for (KIRVGrid* grid : BusGrid) grid->SetHideMutedCrosspoints(HideMutedCrosspoints->Value());
    // The grids follow the box either way, but a value written by the main window's bindings is no
    // user action and must not go on to validation.
    if (MainFrameWriting()) return;
    ValidatePattern();
}

void FDQ57xxBus::Grid_CellClick(const std::string& rowName, const std::string& colName, const std::string& name) {
    FMatrixDialog* dialog = CreateDialog();
    if (!dialog) return;
    SetBusyPointer(true);
    dialog->SetCaption(colName);
    dialog->Label->SetCaption("To:");
    dialog->InputLabels[0]->SetCaption(rowName);
    KIRVVolume* fader = dialog->MatrixGainSlider[0];
    // The Tag is set by hand because BindDialog does not set it. Cell PB3PM0 gives
    // MatrixPB3PM0Gain.
    fader->SetTag("Matrix" + name + "Gain");
    BindDialog(*dialog, fader, fader->Tag());
    BindDialog(*dialog, dialog->MatrixMute[0], "Matrix" + name + "Mute");
    dialog->MatrixGate[0]->SetVisible(false);
    // Restored before ShowDialog, which blocks until the modal dialog closes and would keep the
    // hourglass up all that time.
    SetBusyPointer(false);
    ShowDialog(*dialog);
}

void FDQ57xxBus::Grid_Lines(bool column, const std::string& header, const std::vector<std::string>& names,
                            const std::vector<bool>& enabled) {
    FMatrixDialog* dialog = CreateDialog();
    if (!dialog) return;
    SetBusyPointer(true);
    dialog->SetCaption(column ? "DQ Bus " + header : "Crosspoint Gains to Output " + header);
    dialog->Label->SetCaption(column ? "To Matrix" : "From DQ Bus");
    dialog->MatrixGate[0]->SetVisible(false);
    double x = dialog->MatrixGainSlider[0]->Left();
    const double faderWidth = dialog->MatrixGainSlider[0]->Width();
    int k = 0;
    for (std::size_t i = 0; i < names.size(); ++i, ++k) {
        const std::string& name = names[i];
        dialog->AddColumn(k);
        const auto c = static_cast<std::size_t>(k);
        // The bus crosspoints range as the device's do, -100 to 20, in the column dialog too.
        KIRVVolume* fader = dialog->MatrixGainSlider[c];
        fader->SetTag("Matrix" + name + "Gain");
        BindDialog(*dialog, fader, fader->Tag());
        fader->SetLeft(x);
        fader->SetVisible(true);
        fader->SetEnabled(true);
        KIRVButton* mute = dialog->MatrixMute[c];
        mute->SetTag("Matrix" + name + "Mute");
        BindDialog(*dialog, mute, mute->Tag());
        mute->SetLeft(x + (faderWidth - dialog->MatrixMute[0]->Width()) / 2);
        mute->SetVisible(true);
        mute->SetEnabled(true);
        platform::Label* label = dialog->InputLabels[c];
        // In a column the mix varies, so PB3PM0 is labelled PM0; in a row the channel varies, so
        // it is labelled PB3. The size test keeps a name under three characters whole, where the
        // subtraction would wrap round.
        label->SetCaption(column ? name.substr(name.size() >= 3 ? name.size() - 3 : 0) : name.substr(0, 3));
        label->SetLeft(x);
        label->SetVisible(true);
        label->SetEnabled(true);
        // A disabled crosspoint keeps its column and its bindings, but cannot be operated. A flag
        // list shorter than the names leaves the rest enabled.
        if (i < enabled.size() && !enabled[i]) {
            fader->SetEnabled(false);
            mute->SetEnabled(false);
            label->SetEnabled(false);
        }
        x += dialog->ColumnPitch();
    }
    // The left margin is repeated on the right: with a margin of 100, faders 800 wide and a pitch
    // of 900, three columns give 1900 + 800 + 100 = 2800. With no names the test avoids index -1,
    // and ShowDialog unloads the unbound dialog.
    if (k > 0)
        dialog->SetWidth(dialog->MatrixGainSlider[static_cast<std::size_t>(k - 1)]->Left() + faderWidth +
                         dialog->MatrixGainSlider[0]->Left());
    SetBusyPointer(false);
    ShowDialog(*dialog);
}

void FDQ57xxBus::Grid_MultiCellClick(const std::vector<std::string>& names, const std::vector<bool>& enabled) {
    FMatrixDialog* dialog = CreateDialog();
    if (!dialog) return;
    SetBusyPointer(true);
    dialog->SetCaption("");
    dialog->Label->SetCaption("");
    dialog->InputLabels[0]->SetCaption("Multi");
    // One fader and one mute take a binding for each enabled cell, so they serve the whole
    // selection. Unlike in Grid_Lines, a name without a flag is skipped. With every cell disabled
    // nothing is bound and ShowDialog unloads the dialog.
    for (std::size_t i = 0; i < names.size() && i < enabled.size(); ++i) {
        if (!enabled[i]) continue;
        BindDialog(*dialog, dialog->MatrixGainSlider[0], "Matrix" + names[i] + "Gain");
        BindDialog(*dialog, dialog->MatrixMute[0], "Matrix" + names[i] + "Mute");
    }
    dialog->MatrixGate[0]->SetVisible(false);
    SetBusyPointer(false);
    ShowDialog(*dialog);
}
