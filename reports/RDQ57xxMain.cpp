/*
 * Assembles the main report of one device as a single detail record whose body is mostly
 * subreports. DataInitialize finds the stores and names, ReportStart hangs a settings section and
 * the lists on their controls and may add one settings section per stored user preset, and
 * FetchData fills the title and identity fields. ReportStart passes on the store that
 * DataInitialize found, so that order matters. When preset sections are printed, the device's live
 * settings are saved first and restored by whichever of the end, failure or destructor paths comes
 * first.
 */
#include "reports/RDQ57xxMain.h"

#include "comm/IDevice.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/CDataSource.h"
#include "framework/MDebug.h"
#include "reports/RDQ57xxLogicInGroups.h"
#include "reports/RDQ57xxLogicInPins.h"
#include "reports/RDQ57xxLogicOut.h"
#include "reports/RDQ57xxMacros.h"
#include "reports/RDQ57xxPresets.h"
#include "reports/RDQ57xxSettings.h"
#include "reports/RMasterHeader.h"
#include "reports/ReportDocuments.h"
#include "reports/ReportLayout.h"

namespace reports {

using K = platform::ReportControlKind;

namespace {
// Both ends are included, which makes 32 user presets; numbers below 16 are named as factory
// presets in FetchData.
constexpr int kFirstUserPreset = 16, kLastUserPreset = 47;

// Gives each list class a creator of the same function type, so that ListRows can keep them in one
// table.
template <class List>
std::shared_ptr<RDQ57xxSubReport> NewDeviceList() {
    return std::make_shared<List>();
}
} // namespace

// The first text of a row must be the name of a subreport control in the Detail section, because
// ReportStart looks it up and uses the result unchecked. The third value is false in all these
// rows, so these lists receive the store but not the device.
const std::vector<DQ57xxSubReportRow>& RDQ57xxMain::ListRows() {
    static const std::vector<DQ57xxSubReportRow> rows = {
        {"srptLogicOut", "RDQ57xxLogicOut", false, DQ57xxPresence::Always, &NewDeviceList<RDQ57xxLogicOut>},
        {"srptLogicInPins", "RDQ57xxLogicInPins", false, DQ57xxPresence::Always, &NewDeviceList<RDQ57xxLogicInPins>},
        {"srptLogicInGroups", "RDQ57xxLogicInGroups", false, DQ57xxPresence::Always,
         &NewDeviceList<RDQ57xxLogicInGroups>},
        {"srptPresets", "RDQ57xxPresets", false, DQ57xxPresence::Always, &NewDeviceList<RDQ57xxPresets>},
        {"srptMacros", "RDQ57xxMacros", false, DQ57xxPresence::Always, &NewDeviceList<RDQ57xxMacros>},
    };
    return rows;
}

RDQ57xxMain::RDQ57xxMain() {
    AddMasterPageHeader(720, "HeaderDeviceCaption", "", 5940, 4770, false);
    auto& detail = AddSection(platform::ReportSectionKind::Detail, "Detail", 12300);
    AddCompanyBlock(detail, 900);
    // The text column is a caption for labels and a field name for text boxes, so a text box's
    // entry has to match a name added in DataInitialize. Each section bar comes just below a page
    // break, which starts it on a new page.
    AddLayoutRows(detail, {
        {K::Picture, "imgFamily", 6030, 630, 4680, 720, kReportFamilyPicture, ReportStyle::Plain},
        {K::Label, "BodyDeviceCaption", 6030, 1350, 4590, 540, "", ReportStyle::DocHeading},
        {K::Label, "lblSettingsDocument", 6030, 1890, 4590, 630, "Settings Document", ReportStyle::SettingsDocLarge},
        {K::Label, "lblDeviceName", 90, 3150, 2880, 270, "Device Name", ReportStyle::CaptionFramed},
        {K::TextBox, "txtDeviceName", 2970, 3150, 7740, 270, "DeviceName", ReportStyle::ValueFramed},
        {K::Label, "lblDeviceID", 90, 3420, 2880, 270, "Device ID", ReportStyle::CaptionFramed},
        {K::TextBox, "txtDeviceID", 2970, 3420, 7740, 270, "DeviceID", ReportStyle::ValueFramed},
        {K::Label, "lblChainName", 90, 3690, 2880, 270, "Chain Name", ReportStyle::CaptionFramed},
        {K::TextBox, "txtChainName", 2970, 3690, 7740, 270, "ChainName", ReportStyle::ValueFramed},
        {K::Label, "lblProjectName", 90, 3960, 2880, 270, "Project Name", ReportStyle::CaptionFramed},
        {K::TextBox, "txtProjectName", 2970, 3960, 7740, 270, "ProjectName", ReportStyle::ValueFramed},
        {K::Label, "lblReportDate", 90, 4230, 2880, 270, "Report Date", ReportStyle::CaptionFramed},
        {K::TextBox, "txtReportDate", 2970, 4230, 7740, 270, "ReportDate", ReportStyle::ValueFramed},
        {K::SubReport, "srptCurrentSettings", 0, 5040, kReportWidth, 360, "", ReportStyle::Plain},
        {K::PageBreak, "PageBreak1", 0, 5490, 0, 0, "", ReportStyle::Plain},
        {K::Label, "lblLogicInput", 0, 5580, kReportWidth, 450, "Logic Input", ReportStyle::Bar},
        {K::Label, "lblLogicInputNote", 0, 6120, 3510, 270, "Underline indicates reversed polarity.", ReportStyle::Note},
        {K::SubReport, "srptLogicInPins", 0, 6480, kReportWidth, 450, "", ReportStyle::Plain},
        {K::SubReport, "srptLogicInGroups", 0, 7020, kReportWidth, 360, "", ReportStyle::Plain},
        {K::PageBreak, "PageBreak2", 0, 7470, 0, 0, "", ReportStyle::Plain},
        {K::Label, "lblLogicOutput", 0, 7560, kReportWidth, 450, "Logic Output", ReportStyle::Bar},
        {K::Label, "lblLogicOutputNote", 0, 8100, 3510, 270, "Underline indicates reversed polarity.", ReportStyle::Note},
        {K::SubReport, "srptLogicOut", 0, 8460, kReportWidth, 720, "", ReportStyle::Plain},
        {K::PageBreak, "PageBreak3", 0, 9270, 0, 0, "", ReportStyle::Plain},
        {K::Label, "lblMacros", 0, 9360, kReportWidth, 450, "Macros", ReportStyle::Bar},
        {K::SubReport, "srptMacros", 0, 9900, kReportWidth, 360, "", ReportStyle::Plain},
        {K::PageBreak, "PageBreak4", 0, 10350, 0, 0, "", ReportStyle::Plain},
        {K::Label, "lblPresets", 0, 10440, kReportWidth, 450, "Presets", ReportStyle::Bar},
        {K::Label, "lblPowerOnPreset", 2160, 11070, 6030, 270, "Power on Preset", ReportStyle::CaptionFramed},
        {K::TextBox, "txtPowerOnPreset", 2160, 11340, 6030, 270, "PowerOnPreset", ReportStyle::ValueFramed},
        {K::SubReport, "srptPresets", 0, 11790, kReportWidth, 450, "", ReportStyle::Plain},
    });
    AddMasterPageFooter(420, 180);
}

// Covers a report released before its end; after a normal end the flag is already cleared and
// nothing happens.
RDQ57xxMain::~RDQ57xxMain() { RestoreLiveSettings(); }

bool RDQ57xxMain::Prints(const DocumentRef& document) {
    // Both interfaces are needed, and an empty document gives false because a dynamic_cast of a
    // null pointer is null.
    return dynamic_cast<IDQ57xx*>(document.get()) && dynamic_cast<IDevice*>(document.get());
}

IDQ57xx* RDQ57xxMain::Engine() const { return dynamic_cast<IDQ57xx*>(Device.get()); }
IDevice* RDQ57xxMain::DeviceBase() const { return dynamic_cast<IDevice*>(Device.get()); }

void RDQ57xxMain::DataInitialize() {
    for (const char* f : {"CompanyName", "ContactInfo1", "ContactInfo2", "ContactInfo3", "ContactInfo4", "ChainName",
                          "ProjectName", "DeviceName", "DeviceID", "ReportDate", "FooterText", "PowerOnPreset"})
        AddField(f);
    mStore = ReportStore(Device);
    // The chain is the device's parent and the project the chain's parent; a missing link leaves
    // everything above it null.
    const DocumentRef chain = Device ? Device->Parent() : nullptr;
    const DocumentRef project = chain ? chain->Parent() : nullptr;
    mProjectStore = ReportStore(project);
    mChainName = ReportName(chain);
    mProjectName = ReportName(project);
    const std::string model = DeviceBase() ? DeviceBase()->FriendlyName() : std::string();
    Section("PageHeader").Find("HeaderDeviceCaption")->Caption = "Tonevale " + model + " Halvin";
    Section("Detail").Find("BodyDeviceCaption")->Caption = "Tonevale " + model;
}

void RDQ57xxMain::ReportStart() {
    platform::ReportSection& detail = Section("Detail");
    auto current = NewSettingsSection();
    current->DataSource = mStore;
    current->Device = Engine();
    detail.Find("srptCurrentSettings")->object = current;
    for (const DQ57xxSubReportRow& row : ListRows()) {
        // A row without a creator leaves its control without a subreport.
        if (!row.Make) continue;
        auto list = row.Make();
        list->DataSource = mStore;
        if (row.GetsDevice) list->Device = Engine();
        detail.Find(row.Control)->object = list;
    }
    // Without preset sections nothing replays into the device, so nothing is saved and the later
    // restore calls return at once.
    if (!ReportPresetContents || !Engine()) return;

    Engine()->SaveLiveSettings();
    // Set only after the save has returned, so a save that throws is not followed by a restore.
    mLiveSettingsSaved = true;
    const platform::ReportControl& presets = *detail.Find("srptPresets");
    // The preset list ends at 11790 + 450 = 12240, and the preset sections are placed from there
    // down.
    const int below = presets.Top + presets.Height;
    bool first = true;
    for (int n = kFirstUserPreset; n <= kLastUserPreset; ++n) {
        const std::string contents = ReportText(mStore, "Preset" + std::to_string(n) + "Contents");
        if (contents.empty()) continue;
        // The offset comes from the preset number, not from how many were added, so skipped
        // presets leave gaps but the order holds: preset 16 is at 12240 and preset 18 at 12240 + 2
        // * 90 = 12420.
        const int top = below + (n - kFirstUserPreset) * kPresetSectionHeight;
        platform::ReportControl& control = detail.Add(K::SubReport, "srptPreset" + std::to_string(n));
        control.Left = 0, control.Top = top, control.Width = kReportWidth, control.Height = kPresetSectionHeight;
        auto section = NewSettingsSection();
        section->DataSource = mStore;
        section->Device = Engine();
        section->PresetNumber = static_cast<std::int16_t>(n);
        section->PresetSettings = contents;
        control.object = section;
        // The break shares its section's top and so puts that preset on a new page. The first one
        // added gets no break, whatever its number is.
        if (!first) detail.Add(K::PageBreak, "pbPreset" + std::to_string(n)).Top = top;
        first = false;
    }
}

void RDQ57xxMain::FetchData(bool& eof) {
    // The report has one record; a second call leaves eof as it was passed in.
    if (mRecord >= 1) return;
    const std::string label = ReportText(mStore, "DeviceLabel");
    const std::string address = ReportText(mStore, "Address");
    FillMasterHeader(*this, mProjectStore.get(), MasterKind::Device, {mProjectName, mChainName, label, address},
                     ReportNow());
    SetField("DeviceName", label);
    SetField("DeviceID", address);
    // A stored number that cannot be read leaves the cell empty rather than ending the report.
    const std::string stored = ReportText(mStore, "PresetPowerUp");
    std::string powerOn;
    try {
        // No stored value counts as preset 0. 15 gives "Factory Preset 15:" and 16 gives "User
        // Preset 16:", each followed by the stored label; text that is not a number, or one too
        // large for an int, makes stoi throw and leaves powerOn empty.
        const int n = stored.empty() ? 0 : std::stoi(stored);
        powerOn = std::string(n < kFirstUserPreset ? "Factory Preset " : "User Preset ") + std::to_string(n) + ":" +
                  ReportText(mStore, "Preset" + std::to_string(n) + "Label");
    } catch (const std::exception&) {
    }
    SetField("PowerOnPreset", powerOn);
    ++mRecord;
    eof = false;
}

std::shared_ptr<RDQ57xxSettings> RDQ57xxMain::NewSettingsSection() const {
    return std::make_shared<RDQ57xxSettings>();
}

void RDQ57xxMain::ReportEnd() { RestoreLiveSettings(); }

void RDQ57xxMain::ReportFailed() { RestoreLiveSettings(); }

void RDQ57xxMain::RestoreLiveSettings() noexcept {
    if (!mLiveSettingsSaved) return;
    // Cleared before the attempt, so a restore that fails is logged once and not tried again by a
    // later exit path.
    mLiveSettingsSaved = false;
    try {
        // The error is caught and logged here because this also runs in the destructor and is
        // noexcept, where an escaping exception would end the program.
        if (IDQ57xx* engine = Engine()) engine->RestoreLiveSettings();
    } catch (const std::exception& e) {
        LogError("RDQ57xxMain", "RestoreLiveSettings()", 0, e.what());
    }
}

} // namespace reports
