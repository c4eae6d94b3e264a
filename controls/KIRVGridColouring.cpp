// The crosspoint grid's colouring: gated crosspoints in their row's automixer colour, the automixer and AEC
// cells, the bus automixer inputs, the reference-error blink, and the painter that fills every cell from
// the bound data source.

#include <array>

#include "controls/KIRVGrid.h"
#include "framework/CDataSource.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"
#include "platform/ui/FlexGrid.h"

using platform::OleColor;
using platform::RGB;

namespace {

// The colours of a bus automixer input whose automixer is on a bus, by the bus number from -1: background
// and text with the gate open, then with it closed. Buses 4 and 5 carry a blue of 1, as the device pages
// have them.
struct BusColours {
    OleColor OpenBack, OpenFore, ClosedBack, ClosedFore;
};

constexpr OleColor kW = KIRVGrid::kWhite;
constexpr OleColor kK = KIRVGrid::kBlack;

constexpr std::array<BusColours, 10> kBusColours = {{
    {kW, kK, kW, kK},                               // -1
    {kW, kK, RGB(128, 128, 128), kW},               // 0
    {RGB(0, 0, 255), kW, RGB(0, 0, 128), kW},       // 1
    {RGB(0, 255, 255), kK, RGB(0, 128, 128), kW},   // 2
    {RGB(255, 0, 255), kW, RGB(128, 0, 128), kW},   // 3
    {RGB(255, 255, 1), kK, RGB(128, 128, 1), kW},   // 4
    {RGB(255, 0, 1), kW, RGB(128, 0, 1), kW},       // 5
    {RGB(128, 128, 255), kW, RGB(64, 64, 128), kW}, // 6
    {RGB(255, 128, 128), kK, RGB(128, 64, 64), kW}, // 7
    {RGB(255, 0, 128), kW, RGB(128, 0, 64), kW},    // 8
}};
constexpr BusColours kOtherBus = {kK, kW, kK, kW};
constexpr OleColor kClosedGateGrey = RGB(128, 128, 128);

// Bus -1 has colours of its own only when the painter reads it; a later change treats it as any other.
const BusColours& ColoursOfBus(int bus, bool painting) {
    if (bus < (painting ? -1 : 0) || bus > 8) return kOtherBus;
    return kBusColours[static_cast<std::size_t>(bus + 1)];
}

// The painter reads with errors ignored: a value that does not convert counts as 0 or False.
std::int16_t IntOr(const vb::Variant& value, std::int16_t fallback = 0) {
    try {
        return vb::CInt(value);
    } catch (const vb::VBError&) {
        return fallback;
    }
}

bool BoolOr(const vb::Variant& value, bool fallback = false) {
    try {
        return vb::CBool(value);
    } catch (const vb::VBError&) {
        return fallback;
    }
}

std::string TextOr(const vb::Variant& value) {
    try {
        return vb::CStr(value);
    } catch (const vb::VBError&) {
        return {};
    }
}

} // namespace

// ---- gates and automixers --------------------------------------------------------------------------------

// The last automixer cell of the row gives the colour; -1 when the row has none.
int KIRVGrid::AutomixerColumn(int row) const {
    int found = -1;
    for (int c = 0; c < mCols; ++c)
        if (At(row, c).Type == GridCell::AutomixerAssign) found = c;
    return found;
}

void KIRVGrid::RepaintGateCell(int row, int col) {
    GridCell& cell = At(row, col);
    if (cell.Type != GridCell::Crosspoint || !cell.Enabled) return;
    const int mixer = AutomixerColumn(row);
    if (mixer < 0) return;
    RedrawHold hold(*this);
    CurrentCellKeeper keep(*this);
    cell.BackColor = cell.Gate ? At(row, mixer).BackColor : kWhite;
    MakeCurrent(row, col);
    mGrid->SetCellBackColor(cell.BackColor);
    cell.ForeColor = cell.Mute ? MutedForeColor(row, col) : kBlack;
    mGrid->SetCellForeColor(cell.ForeColor);
}

void KIRVGrid::RepaintGateRow(int row) {
    RedrawHold hold(*this);
    CurrentCellKeeper keep(*this);
    if (AutomixerColumn(row) < 0) return;
    for (int c = 0; c < mCols; ++c)
        if (At(row, c).Type == GridCell::Crosspoint) RepaintGateCell(row, c);
}

void KIRVGrid::RepaintAutomixerRow(int row) {
    const int mixer = AutomixerColumn(row);
    if (mixer < 0) return;
    RedrawHold hold(*this);
    CurrentCellKeeper keep(*this);
    GridCell& automixer = At(row, mixer);
    MakeCurrent(row, mixer);
    switch (automixer.Automixer) {
    case 0:
        mGrid->SetText("-");
        mGrid->SetCellBackColor(kWhite);
        break;
    case 1:
        mGrid->SetText("1");
        mGrid->SetCellBackColor(kAutomixer1);
        break;
    case 2:
        mGrid->SetText("2");
        mGrid->SetCellBackColor(kAutomixer2);
        break;
    default:
        break;
    }
    automixer.BackColor = mGrid->CellBackColor();
    for (int c = 0; c < mCols; ++c) {
        GridCell& cell = At(row, c);
        if (cell.Type != GridCell::Crosspoint) continue;
        cell.BackColor = cell.Gate ? automixer.BackColor : kWhite;
        MakeCurrent(row, c);
        mGrid->SetCellBackColor(cell.BackColor);
    }
}

void KIRVGrid::RepaintAECCell(int row, int col) {
    const GridCell& cell = At(row, col);
    if (cell.Type != GridCell::InputAEC) return;
    RedrawHold hold(*this);
    CurrentCellKeeper keep(*this);
    static constexpr const char* kReferenceTexts[] = {"", "R1", "R2", "Bus"};
    const bool known = cell.AECReference >= 1 && cell.AECReference <= 3;
    mGrid->SetTextMatrix(row, col, known ? kReferenceTexts[cell.AECReference] : "");
    MakeCurrent(row, col);
    if (cell.AEC) {
        mGrid->SetCellForeColor(kBlack);
        mGrid->SetCellFontBold(true);
    } else {
        mGrid->SetCellForeColor(MutedForeColor(row, col));
        mGrid->SetCellFontBold(false);
    }
}

// A bus automixer input shows the bus its automixer is on and whether its gate is open; only an input on a
// bus takes clicks. The painter and every later change of the cell's attributes come here alike.
void KIRVGrid::RepaintBusAutomixerCell(int row, int col) {
    PaintBusAutomixerCell(row, col, false);
}

void KIRVGrid::PaintBusAutomixerCell(int row, int col, bool painting) {
    GridCell& cell = At(row, col);
    if (cell.Type != GridCell::BusAutomixerInput) return;
    RedrawHold hold(*this);
    CurrentCellKeeper keep(*this);
    if (!cell.OnBus) {
        cell.BackColor = cell.GateLevel ? kWhite : kClosedGateGrey;
        cell.ForeColor = kBlack;
        cell.Enabled = false;
    } else {
        const BusColours& colours = ColoursOfBus(cell.AutomixerBus, painting);
        cell.BackColor = cell.GateLevel ? colours.OpenBack : colours.ClosedBack;
        cell.ForeColor = cell.GateLevel ? colours.OpenFore : colours.ClosedFore;
        cell.Enabled = true;
    }
    MakeCurrent(row, col);
    mGrid->SetCellForeColor(cell.ForeColor);
    mGrid->SetCellBackColor(cell.BackColor);
    mGrid->SetText(cell.Caption);
}

// ---- reference errors ------------------------------------------------------------------------------------

void KIRVGrid::PaintErrorRed(int row, int col) {
    MakeCurrent(row, col);
    if (mGrid->CellBackColor() != kErrorRed) mGrid->SetCellBackColor(kErrorRed);
}

// One tick draws every reference error, the next clears them: 500 ms red, 500 ms normal. The first tick
// clears. Nothing happens while a button is held over the grid, so a drag is never repainted under it.
void KIRVGrid::Timer_Timer() {
    if (mMouseButtonDown) return;
    RedrawHold hold(*this);
    CurrentCellKeeper keep(*this);
    if (!mErrorPhase) {
        for (int r = 0; r < mRows; ++r)
            for (int c = 0; c < mCols; ++c) {
                MakeCurrent(r, c);
                if (mGrid->CellBackColor() == kErrorRed) mGrid->SetCellBackColor(At(r, c).BackColor);
            }
    } else {
        bool used[4] = {false, false, false, false};
        bool unfed[3] = {false, true, true};
        // An input routed into its own echo canceller's reference.
        for (int r = 0; r < mRows; ++r)
            for (int c = 0; c < mCols; ++c) {
                const GridCell& cell = At(r, c);
                if (cell.Type != GridCell::InputAEC || !cell.AEC || cell.AECReference < 0 ||
                    cell.AECReference > 3)
                    continue;
                used[cell.AECReference] = true;
                int xr = 0, xc = 0;
                if (FindCell(cell.Name + "R" + std::to_string(cell.AECReference), GridCell::Crosspoint, xr,
                             xc) &&
                    !At(xr, xc).Mute) {
                    PaintErrorRed(r, c);
                    PaintErrorRed(xr, xc);
                }
            }
        // A reference that nothing feeds.
        for (const GridCell& cell : mCells) {
            if (cell.Type != GridCell::Crosspoint || cell.Mute) continue;
            const auto at = cell.Name.find('R');
            if (at == std::string::npos) continue;
            const std::string reference = cell.Name.substr(at + 1);
            if (reference == "1") unfed[1] = false;
            if (reference == "2") unfed[2] = false;
        }
        for (int k = 1; k <= 2; ++k) {
            if (!unfed[k] || !used[k]) continue;
            const std::string into = "R" + std::to_string(k);
            for (int r = 0; r < mRows; ++r)
                for (int c = 0; c < mCols; ++c) {
                    const GridCell& cell = At(r, c);
                    if ((cell.Type == GridCell::Crosspoint && cell.Name.find(into) != std::string::npos) ||
                        (cell.Type == GridCell::InputAEC && cell.AECReference == k && cell.AEC))
                        PaintErrorRed(r, c);
                }
        }
        // The expansion-bus reference with no device holding it.
        if (m_DataSource && TextOr(m_DataSource->GetValue("DQBusRefDevice")) == "<none>") {
            for (int r = 0; r < mRows; ++r)
                for (int c = 0; c < mCols; ++c) {
                    const GridCell& cell = At(r, c);
                    if (cell.Type == GridCell::InputAEC && cell.AECReference == 3 && cell.AEC)
                        PaintErrorRed(r, c);
                }
        }
    }
    mErrorPhase = !mErrorPhase;
}

// ---- painter ---------------------------------------------------------------------------------------------

void KIRVGrid::RefreshAllCells() {
    RedrawHold hold(*this);
    for (int r = 0; r < mRows; ++r)
        for (int c = 0; c < mCols; ++c) {
            MakeCurrent(r, c);
            const GridCell& cell = At(r, c);
            if (!cell.Caption.empty()) mGrid->SetText(cell.Caption);
            if (cell.Enabled) RefreshCell(r, c);
        }
}

void KIRVGrid::RefreshCell(int row, int col) {
    GridCell& cell = At(row, col);
    auto read = [this](const std::string& key) { return ReadValue(key); };
    auto showGainAndMute = [&](const std::string& gainKey, const std::string& muteKey) {
        cell.Gain = IntOr(read(gainKey));
        mGrid->SetTextMatrix(row, col, std::to_string(cell.Gain));
        cell.Mute = BoolOr(read(muteKey));
        ApplyMuteStyle(row, col, cell.Mute);
    };
    switch (cell.Type) {
    case GridCell::Crosspoint:
        showGainAndMute("Matrix" + cell.Name + "Gain", "Matrix" + cell.Name + "Mute");
        cell.Gate = BoolOr(read("Matrix" + cell.Name + "Gate"));
        RepaintGateCell(row, col);
        break;
    case GridCell::AutomixerAssign:
        cell.Automixer = IntOr(read("Input" + cell.Name + "AutoMixerAssign"));
        RepaintAutomixerRow(row);
        break;
    case GridCell::OutputNOM:
        // A value that does not convert shows the attenuation on.
        cell.NOM = BoolOr(read("Output" + cell.Name + "NOMAttenuation"), true);
        mGrid->SetTextMatrix(row, col, cell.NOM ? "On" : "Off");
        break;
    case GridCell::InputChannel:
        if (cell.Name == "SignalGenerator")
            showGainAndMute("SignalGeneratorGain", "SignalGeneratorMute");
        else
            showGainAndMute("Input" + cell.Name + "Gain", "Input" + cell.Name + "Mute");
        break;
    case GridCell::OutputChannel:
        showGainAndMute("Output" + cell.Name + "Gain", "Output" + cell.Name + "Mute");
        break;
    case GridCell::InputAEC:
        cell.AECReference = IntOr(read("Input" + cell.Name + "RefAssign"));
        cell.AEC = BoolOr(read("Input" + cell.Name + "AEC"));
        RepaintAECCell(row, col);
        break;
    case GridCell::BusAutomixerInput: {
        const std::string device = "Device" + std::to_string(row);
        const std::string input = device + "Input" + std::to_string(col + 1);
        cell.Caption = TextOr(read(input + "Label"));
        cell.Automixer = IntOr(read(input + "AutoMixerAssign"));
        if (cell.Automixer < 1) {
            cell.OnBus = false;
            cell.AutomixerBus = 0;
        } else {
            cell.OnBus = true;
            cell.AutomixerBus = IntOr(read(device + "AutoMixer" + std::to_string(cell.Automixer) + "Bus"));
        }
        cell.GateLevel = BoolOr(read(input + "AutoMixerGateLevel"));
        PaintBusAutomixerCell(row, col, true);
        break;
    }
    case GridCell::InputFader:
        cell.Gain = IntOr(read("Input" + cell.Name + "Fader"));
        cell.Mute = false;
        MakeCurrent(row, col);
        mGrid->SetText(std::to_string(cell.Gain));
        mGrid->SetCellFontBold(true);
        break;
    case GridCell::ReferenceGain:
        cell.Gain = IntOr(read("Reference" + vb::Right(cell.Name, 1) + "Gain"));
        cell.Mute = false;
        MakeCurrent(row, col);
        mGrid->SetText(std::to_string(cell.Gain));
        mGrid->SetCellFontBold(true);
        break;
    default:
        break;
    }
}
