/*
 * Prints a summary page for a chain and appends the report of each device that has one.
 * DataInitialize collects the children, stores and names that the later steps use, ReportStart
 * hands the children to the list sub-report, FetchData fills the one summary record, and ReportEnd
 * runs and merges the device reports.
 */
#include "reports/RDeviceChainMain.h"

#include "framework/CDataSource.h"
#include "reports/RDQ57xxMain.h"
#include "reports/RDeviceChainDevices.h"
#include "reports/RMasterHeader.h"
#include "reports/ReportDocuments.h"
#include "reports/ReportLayout.h"

namespace reports {

using K = platform::ReportControlKind;

RDeviceChainMain::RDeviceChainMain() {
    AddMasterPageHeader(660, "lblTitle", "Device Chain Settings", 7110, 3600, false);
    auto& detail = AddSection(platform::ReportSectionKind::Detail, "Detail", 6075);
    AddLayoutRows(detail, {
        {K::Label, "lblHeading", 6030, 900, 4680, 540, "Device Chain", ReportStyle::DocHeading},
        {K::Label, "lblSettingsDocument", 6030, 1440, 4680, 630, "Settings Document", ReportStyle::SettingsDoc},
        {K::Label, "lblChainName", 90, 3240, 2880, 270, "Chain Name", ReportStyle::Caption},
        {K::TextBox, "txtChainName", 2970, 3240, 7740, 270, "ChainName", ReportStyle::Value},
        {K::Label, "lblProjectName", 90, 3510, 2880, 270, "Project Name", ReportStyle::Caption},
        {K::TextBox, "txtProjectName", 2970, 3510, 7740, 270, "ProjectName", ReportStyle::Value},
        {K::Label, "lblReportDate", 90, 3780, 2880, 270, "Report Date", ReportStyle::Caption},
        {K::TextBox, "txtReportDate", 2970, 3780, 7740, 270, "ReportDate", ReportStyle::Value},
        {K::Label, "lblDevices", 0, 4770, kReportWidth, 450, "Devices", ReportStyle::Bar},
        {K::SubReport, "srptDevices", 0, 5400, kReportWidth, 360, "", ReportStyle::Plain},
    });
    AddCompanyBlock(detail, 720);
    AddMasterPageFooter(405, 180);
}

void RDeviceChainMain::DataInitialize() {
    AddField("CompanyName");
    for (const char* f : {"ContactInfo1", "ContactInfo2", "ContactInfo3", "ContactInfo4"}) AddField(f);
    AddField("ProjectName");
    AddField("ChainName");
    AddField("ReportDate");
    AddField("FooterText");
    // The children are taken once, so the printed list and the merged reports work from the same
    // set. Without a chain the set is empty.
    mDevices = DeviceChain ? DeviceChain->Children() : std::vector<DocumentRef>{};
    mStore = ReportStore(DeviceChain);
    const DocumentRef project = DeviceChain ? DeviceChain->Parent() : nullptr;
    mProjectStore = ReportStore(project);
    mProjectName = ReportName(project);
    mChainName = ReportName(DeviceChain);
}

void RDeviceChainMain::ReportStart() {
    auto list = std::make_shared<RDeviceChainDevices>();
    list->DataSource = mStore;
    list->Devices = mDevices;
    // The result of Find is used at once, so this control name and the one in the constructor have
    // to change together.
    Section("Detail").Find("srptDevices")->object = list;
}

void RDeviceChainMain::FetchData(bool& eof) {
    if (mRecord >= 1) return;
    // The last two names, device and address, stay empty because a chain's footer does not use
    // them. Chain "A" in project "P" gives "Chain: A     Project: P".
    FillMasterHeader(*this, mProjectStore.get(), MasterKind::Chain, {mProjectName, mChainName, "", ""}, ReportNow());
    ++mRecord;
    eof = false;
}

void RDeviceChainMain::ReportEnd() {
    for (const DocumentRef& device : mDevices) {
        // The accessories have no report.
        if (!IsReportedDevice(device)) continue;
        std::shared_ptr<RMasterReport> report = NewMasterReport(device);
        if (!report) continue;
        // Set before the merge, because MergePages runs the report and a later change would miss
        // its pages.
        report->ReportPresetContents = ReportPresetContents;
        MergePages(*report);
    }
    // Needed even when no device was merged, since it sets the last page to print.
    FinishMerging();
}

} // namespace reports
