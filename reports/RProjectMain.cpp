/*
 * Builds a project's summary page and then appends a full report for each of its device chains.
 * The constructor lays out the page, DataInitialize reads the project and collects its chains,
 * ReportStart hands those to the sub-report, FetchData fills the single record, and ReportEnd
 * merges the chain reports. mChains links the steps, so the list on the summary page and the
 * reports behind it follow the same order. Project has to be set before DataInitialize runs.
 */
#include "reports/RProjectMain.h"

#include "framework/CDataSource.h"
#include "reports/RDeviceChainMain.h"
#include "reports/RMasterHeader.h"
#include "reports/RProjectDeviceChains.h"
#include "reports/ReportDocuments.h"
#include "reports/ReportLayout.h"

namespace reports {

using K = platform::ReportControlKind;

RProjectMain::RProjectMain() {
    AddMasterPageHeader(660, "lblTitle", "Project Settings", 7830, 2880, false);
    auto& detail = AddSection(platform::ReportSectionKind::Detail, "Detail", 5640);
    AddLayoutRows(detail, {
        {K::Label, "lblHeading", 6210, 810, 4500, 630, "Project", ReportStyle::DocHeading},
        {K::Label, "lblSettingsDocument", 6120, 1440, 4590, 540, "Settings Document", ReportStyle::SettingsDoc},
        {K::Label, "lblProjectName", 90, 3240, 2880, 270, "Project Name", ReportStyle::Caption},
        {K::TextBox, "txtProjectName", 2970, 3240, 7740, 270, "ProjectName", ReportStyle::Value},
        {K::Label, "lblReportDate", 90, 3510, 2880, 270, "Report Date", ReportStyle::Caption},
        {K::TextBox, "txtReportDate", 2970, 3510, 7740, 270, "ReportDate", ReportStyle::Value},
        {K::Label, "lblDeviceChains", 0, 4410, kReportWidth, 450, "Device Chains", ReportStyle::Bar},
        {K::SubReport, "srptDeviceChains", 0, 5040, kReportWidth, 360, "", ReportStyle::Plain},
    });
    AddCompanyBlock(detail, 720);
    AddMasterPageFooter(450, 270);
}

void RProjectMain::DataInitialize() {
    AddField("CompanyName");
    for (const char* f : {"ContactInfo1", "ContactInfo2", "ContactInfo3", "ContactInfo4"}) AddField(f);
    // ProjectName and ReportDate are the field names bound by the text boxes in the constructor,
    // so a renaming has to be made in both places.
    AddField("ProjectName");
    AddField("ReportDate");
    AddField("FooterText");
    mStore = ReportStore(Project);
    mProjectName = ReportName(Project);
    mChains.clear();
    if (Project)
        for (const DocumentRef& child : Project->Children())
            if (IsReportChain(child)) mChains.push_back(child);
}

// Relies on mChains being filled, and finds the sub-report control by the name its layout row gave
// it.
void RProjectMain::ReportStart() {
    auto list = std::make_shared<RProjectDeviceChains>();
    list->DeviceChains = mChains;
    Section("Detail").Find("srptDeviceChains")->object = list;
}

void RProjectMain::FetchData(bool& eof) {
    // The summary is one record: the first call clears eof, later calls leave it as it came in.
    if (mRecord >= 1) return;
    FillMasterHeader(*this, mStore.get(), MasterKind::Project, {mProjectName, "", "", ""}, ReportNow());
    ++mRecord;
    eof = false;
}

void RProjectMain::ReportEnd() {
    for (const DocumentRef& chain : mChains) {
        auto report = std::make_shared<RDeviceChainMain>();
        report->DeviceChain = chain;
        report->ReportPresetContents = ReportPresetContents;
        MergePages(*report);
    }
    // Reached with no chains as well, so an empty project still finishes its merging.
    FinishMerging();
}

} // namespace reports
