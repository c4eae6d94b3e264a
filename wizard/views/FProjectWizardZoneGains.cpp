// Set Zone Gains: the crosspoint matrix of microphone zones against amplifier zones, its row captions (where
// zones are renamed), the fader and the mute button. The matrix holds a copy of the model's crosspoints made
// on entry; every edit goes to the model at once, so leaving the page needs nothing of its own.

#include <string>
#include <vector>

#include "controls/KIRVButton.h"
#include "controls/KIRVGrid.h"
#include "controls/KIRVVolume.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Frame.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/SSTab.h"
#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/CProjectWizard.h"
#include "wizard/CZoneSpec.h"
#include "wizard/views/FProjectWizard.h"

using namespace platform;

namespace {

// The grid's design size holds every zone the limits allow.
constexpr int kZoneGainSlots = 16;
// Where the grid stands with 16 zones, and the page's spacings, in twips.
constexpr double kZoneGridLeft16 = 3570, kZoneGridTop16 = 2235;
constexpr double kZoneTitleArea = 765, kZoneBlockSpare = 90, kZoneAmpsCaptionGap = 20, kZoneCaptionInset = 15,
                 kZoneRowOverlap = 30, kZoneFrameGap = 390;

// A cell's name is its row zone's key, a comma and its column zone's key.
bool SplitZoneCellName(const std::string& name, std::string& rowKey, std::string& columnKey) {
    const std::size_t comma = name.find(',');
    if (comma == std::string::npos) return false;
    rowKey = name.substr(0, comma);
    columnKey = name.substr(comma + 1);
    return true;
}

template <typename List> std::string JoinedMemberNames(List& members) {
    std::vector<std::string> names;
    for (const auto& member : members.Items())
        names.push_back(member->Name);
    return vb::Join(names, ", ");
}

} // namespace

void FProjectWizard::ConnectZoneGainsEvents() {
    for (int i = 0; i < kZoneGainSlots; ++i) {
        TextBox& caption = lbZone(i);
        Handle(caption.GotFocus, "lbZone_GotFocus()", [this, i] { lbZone_GotFocus(i); });
        Handle(caption.KeyUp, "lbZone_KeyUp()",
               [this, i](int& key, int shift) { lbZone_KeyUp(i, key, shift); });
        Handle(caption.LostFocus, "lbZone_LostFocus()", [this, i] { lbZone_LostFocus(i); });
    }
    Handle(ZoneGainGrid->CellClick, "ZoneGainGrid_CellClick()",
           [this](const std::string&, const std::string&, const std::string& name, std::int32_t type, bool&) {
               ZoneGainGrid_CellClick(name, type);
           });
    Handle(ZoneGainGrid->MultiCellClick, "ZoneGainGrid_MultiCellClick()",
           [this](const KIRVGrid::Names& names, const KIRVGrid::Types& types, const KIRVGrid::Enableds&) {
               ZoneGainGrid_MultiCellClick(names, types);
           });
    Handle(ZoneGainGrid->RightClick, "ZoneGainGrid_RightClick()",
           [this](const KIRVGrid::Names& names) { ZoneGainGrid_RightClick(names); });
    Handle(ZoneGainGrid->MouseMove, "ZoneGainGrid_MouseMove()",
           [this](int button, int shift, float x, float y) { ZoneGainGrid_MouseMove(button, shift, x, y); });
    Handle(ZoneGainSlider->Scroll, "ZoneGainSlider_Scroll()", [this] { ZoneGainSlider_Scroll(); });
    Handle(bnZoneMute->Click, "bnZoneMute_Click()", [this] { bnZoneMute_Click(); });
}

void FProjectWizard::ResetZoneGainGrid() {
    ZoneGainGrid->SetReferenceErrorsEnabled(false);
    ZoneGainGrid->SetHighlight(1);
    ZoneGridDesignWidth = ZoneGainGrid->Width();
    ZoneGridDesignHeight = ZoneGainGrid->Height();
    for (int row = 0; row < ZoneGainGrid->Rows(); ++row)
        for (int col = 0; col < ZoneGainGrid->Cols(); ++col)
            ZoneGainGrid->SetCellTypeByMatrix(row, col, 0);
}

// ---------------------------------------------------------------------------------------------------------
// Filling the page

void FProjectWizard::RefreshZoneGainPage() {
    CProjectWizard& wizard = Wizard();
    KIRVGrid& grid = *ZoneGainGrid;

    // Back to the design size first: that shows every row and column again (a visit without microphone zones
    // hid them all, and a hidden row has no size to show itself again with), and the cells left over from an
    // earlier visit become blank, so that no name is found twice.
    grid.Move(grid.Left(), grid.Top(), ZoneGridDesignWidth, ZoneGridDesignHeight);
    for (int r = 0; r < kZoneGainSlots; ++r)
        for (int c = 0; c < kZoneGainSlots; ++c) {
            grid.SetRow(static_cast<std::int16_t>(r));
            grid.SetCol(static_cast<std::int16_t>(c));
            grid.SetCellType(0);
            grid.SetCellNameByMatrix(r, c, "");
            grid.SetCellEnabledNoUIUpdate(false);
        }

    // One row per zone with microphones and one column per zone with an amplifier, at most 16 of each: a
    // template may hold more, which Next on Create Zones refuses.
    int rows = 0, cols = 0;
    for (const auto& zone : wizard.UserZoneList.Items()) {
        if (zone->Microphones().Count() > 0 && rows < kZoneGainSlots) {
            grid.SetRowVisible(rows, true);
            TextBox& caption = lbZone(rows);
            caption.SetVisible(true);
            caption.SetText(zone->Name);
            caption.SetTag(zone->Key());
            caption.SetToolTipText(JoinedMemberNames(zone->Microphones()));
            ++rows;
        }
        if (zone->Amplifiers().Count() > 0 && cols < kZoneGainSlots) {
            grid.SetColVisible(cols, true);
            RotatedText& caption = lbZoneOut(cols);
            caption.SetVisible(true);
            caption.SetCaption(zone->Name);
            caption.SetTag(zone->Key());
            caption.SetToolTipText(JoinedMemberNames(zone->Amplifiers()));
            ++cols;
        }
    }

    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            const std::string rowKey = lbZone(i).Tag();
            const std::string columnKey = lbZoneOut(j).Tag();
            const bool inUse = wizard.zoneEnabled(rowKey, columnKey);
            grid.SetRow(static_cast<std::int16_t>(i));
            grid.SetCol(static_cast<std::int16_t>(j));
            grid.SetCellType(inUse ? 1 : 0);
            grid.SetCellCaption("");
            grid.SetCellNameByMatrix(i, j, rowKey + "," + columnKey);
            // Enabled before the mute: the grid takes a mute only on an enabled crosspoint, and every cell
            // was made blank above, so a muted crosspoint would otherwise be shown open.
            grid.SetCellEnabledNoUIUpdate(inUse);
            grid.SetCellMuteByMatrixNoUIUpdate(i, j, wizard.zoneMute(rowKey, columnKey));
            grid.SetCellGainNoUIUpdate(wizard.zoneGain(rowKey, columnKey));
        }
    grid.UpdateZoneGainGridUI();

    for (int i = rows; i < kZoneGainSlots; ++i) {
        grid.SetRowVisible(i, false);
        lbZone(i).SetVisible(false);
    }
    for (int j = cols; j < kZoneGainSlots; ++j) {
        grid.SetColVisible(j, false);
        lbZoneOut(j).SetVisible(false);
    }

    // The grid, with the column captions and their title above it, stands in the middle of the page's free
    // part; with 16 zones it has its fixed place.
    const double captionHeight = lbZoneOut(0).Height();
    double left = kZoneGridLeft16, top = kZoneGridTop16;
    if (wizard.UserZoneList.Count() < kZoneGainSlots) {
        left = (lbZoneGainHelp->Left() + lbZoneGainHelp->Width() + SSTab1->Width()) / 2 - grid.Width() / 2;
        top = kZoneTitleArea + (SSTab1->Height() - kZoneTitleArea) / 2 -
              (grid.Height() + captionHeight + ZoneAmpsCaption->Height() + kZoneBlockSpare) / 2 +
              captionHeight + ZoneAmpsCaption->Height();
    }
    grid.Move(left, top);
    ZoneAmpsCaption->SetTop(top - captionHeight - kZoneAmpsCaptionGap - ZoneAmpsCaption->Height());
    // Hidden captions are placed too, so that the titles and the frame, which follow the first row caption,
    // stand where they belong also without microphone zones.
    for (int i = 0; i < kZoneGainSlots; ++i) {
        TextBox& caption = lbZone(i);
        caption.Move(left - caption.Width() + kZoneCaptionInset,
                     top + i * (caption.Height() - kZoneRowOverlap));
    }
    for (int j = 0; j < kZoneGainSlots; ++j) {
        RotatedText& caption = lbZoneOut(j);
        caption.Move(left + j * (caption.Width() - kZoneCaptionInset),
                     top - caption.Height() + kZoneCaptionInset);
    }
    ZoneAmpsCaption->SetLeft(left);
    ZoneMicsCaption->Move(lbZone(0).Left(), lbZone(0).Top() - ZoneMicsCaption->Height());
    ZoneGainFrame->SetLeft(lbZone(0).Left() - ZoneGainFrame->Width() - kZoneFrameGap);

    SelectedZoneCrosspoints.clear();
    ZoneGainSlider->SetValue(0);
    ZoneGainSlider->SetEnabled(false);
    bnZoneMute->SetEnabled(false);
    ZoneGainLabel1->SetCaption("");
    ZoneGainLabel2->SetCaption("");
    ZoneGainLabel3->SetCaption("None Selected");
}

// ---------------------------------------------------------------------------------------------------------
// Renaming from the row captions

void FProjectWizard::lbZone_GotFocus(int index) {
    TextBox& caption = lbZone(index);
    caption.SetSelStart(0);
    caption.SetSelLength(static_cast<int>(caption.Text().size()));
}

void FProjectWizard::lbZone_KeyUp(int index, int& keyCode, int) {
    if (keyCode == vbKeyReturn) RenameZoneFromLabel(index);
}

void FProjectWizard::lbZone_LostFocus(int index) {
    RenameZoneFromLabel(index);
}

void FProjectWizard::RenameZoneFromLabel(int index) {
    // Every failure is ignored: a zone no longer in the list is left alone.
    try {
        const TextBox& caption = lbZone(index);
        const std::string key = caption.Tag();
        const std::string text = caption.Text();
        for (int j = 0; j < kZoneGainSlots; ++j)
            if (lbZoneOut(j).Tag() == key) {
                lbZoneOut(j).SetCaption(text);
                break;
            }
        if (const auto zone = FindZone(key)) zone->Name = text;
    } catch (...) {
    }
}

// ---------------------------------------------------------------------------------------------------------
// Selecting crosspoints

namespace {

// The two zones of one crosspoint under the fader; a key the zone list lacks shows as "".
void ShowCrosspointZones(FProjectWizard& d, const std::string& rowKey, const std::string& columnKey) {
    const auto rowZone = d.FindZone(rowKey);
    const auto columnZone = d.FindZone(columnKey);
    d.ZoneGainLabel1->SetCaption(rowZone ? rowZone->Name : std::string());
    d.ZoneGainLabel2->SetCaption("to:");
    d.ZoneGainLabel3->SetCaption(columnZone ? columnZone->Name : std::string());
}

// The fader and the mute button serve the crosspoints selected; the fader takes the focus for the keys.
void EnableCrosspointEditing(FProjectWizard& d) {
    const bool selected = !d.SelectedZoneCrosspoints.empty();
    d.ZoneGainSlider->SetEnabled(selected);
    d.bnZoneMute->SetEnabled(selected);
    if (selected && d.ZoneGainSlider->Visible()) d.ZoneGainSlider->SetFocus();
}

} // namespace

void FProjectWizard::ZoneGainGrid_CellClick(const std::string& cellName, std::int32_t cellType) {
    SelectedZoneCrosspoints.clear();
    if (cellType == 1) SelectedZoneCrosspoints.push_back(cellName);
    ZoneGainSlider->SetValue(ZoneGainGrid->CellGainByName(cellName));
    bnZoneMute->SetValue(ZoneGainGrid->CellMuteByName(cellName));
    std::string rowKey, columnKey;
    SplitZoneCellName(cellName, rowKey, columnKey);
    ShowCrosspointZones(*this, rowKey, columnKey);
    EnableCrosspointEditing(*this);
}

void FProjectWizard::ZoneGainGrid_MultiCellClick(const std::vector<std::string>& names,
                                                 const std::vector<std::int32_t>& types) {
    SelectedZoneCrosspoints.clear();
    for (std::size_t i = 0; i < names.size() && i < types.size(); ++i)
        if (types[i] == 1) SelectedZoneCrosspoints.push_back(names[i]);
    if (!names.empty()) {
        ZoneGainSlider->SetValue(ZoneGainGrid->CellGainByName(names.front()));
        bnZoneMute->SetValue(ZoneGainGrid->CellMuteByName(names.front()));
        ZoneGainLabel1->SetCaption("");
        ZoneGainLabel2->SetCaption("");
        ZoneGainLabel3->SetCaption("Multiple Crosspoints");
    }
    EnableCrosspointEditing(*this);
}

void FProjectWizard::ZoneGainGrid_RightClick(const std::vector<std::string>& names) {
    // The grid has toggled the cells' mutes already: the model takes them over.
    CProjectWizard& wizard = Wizard();
    KIRVGrid& grid = *ZoneGainGrid;
    SelectedZoneCrosspoints.clear();
    for (const std::string& name : names) {
        if (!grid.CellEnabledByName(name)) continue;
        std::string rowKey, columnKey;
        SplitZoneCellName(name, rowKey, columnKey);
        const int row = grid.MouseRow(), col = grid.MouseCol();
        if (row >= 0 && row < grid.Rows() && col >= 0 && col < grid.Cols() &&
            grid.CellTypeByMatrix(row, col) == 1)
            SelectedZoneCrosspoints.push_back(name);
        wizard.SetZoneMute(rowKey, columnKey, grid.CellMuteByName(name));
        ZoneGainSlider->SetValue(wizard.zoneGain(rowKey, columnKey));
        bnZoneMute->SetValue(wizard.zoneMute(rowKey, columnKey));
        ShowCrosspointZones(*this, rowKey, columnKey);
        ZoneGainSlider->SetEnabled(true);
        bnZoneMute->SetEnabled(true);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Editing

void FProjectWizard::ZoneGainSlider_Scroll() {
    // The model follows the fader at every step, not only when it is let go.
    CProjectWizard& wizard = Wizard();
    const int value = ZoneGainSlider->Value();
    for (const std::string& name : SelectedZoneCrosspoints) {
        std::string rowKey, columnKey;
        if (!SplitZoneCellName(name, rowKey, columnKey)) continue;
        ZoneGainGrid->SetCellGainByName(name, static_cast<std::int16_t>(value));
        wizard.SetZoneGain(rowKey, columnKey, static_cast<std::int16_t>(value));
    }
}

void FProjectWizard::bnZoneMute_Click() {
    CProjectWizard& wizard = Wizard();
    const bool muted = bnZoneMute->Value();
    for (const std::string& name : SelectedZoneCrosspoints) {
        std::string rowKey, columnKey;
        if (!SplitZoneCellName(name, rowKey, columnKey)) continue;
        ZoneGainGrid->SetCellMuteByName(name, muted);
        wizard.SetZoneMute(rowKey, columnKey, muted);
    }
}

void FProjectWizard::ZoneGainGrid_MouseMove(int, int, float, float) {
    // The crosspoint's microphones and the amplifier they reach; the grid shows the tip at the next move.
    KIRVGrid& grid = *ZoneGainGrid;
    grid.SetToolTipText("");
    const int row = grid.MouseRow(), col = grid.MouseCol();
    if (row < 0 || row >= grid.Rows() || col < 0 || col >= grid.Cols() || !grid.CellEnabledByMatrix(row, col))
        return;
    std::string rowKey, columnKey;
    if (!SplitZoneCellName(grid.CellNameByMatrix(row, col), rowKey, columnKey)) return;
    const auto rowZone = FindZone(rowKey);
    const auto columnZone = FindZone(columnKey);
    std::string microphones = rowZone ? JoinedMemberNames(rowZone->Microphones()) : std::string();
    std::string amplifiers = columnZone ? JoinedMemberNames(columnZone->Amplifiers()) : std::string();
    if (microphones.empty()) microphones = "<empty>";
    if (amplifiers.empty()) amplifiers = "<empty>";
    grid.SetToolTipText(microphones + "   To:   " + amplifiers);
}
