/*
 * Supplies the page bands of the master reports, picks the report class for a document and joins
 * the pages of several reports into one. A report that merges others gets each from
 * NewMasterReport, passes it to MergePages and calls FinishMerging once at the end. Merging nests,
 * since a merged chain report merges its own devices while it runs. MergedReportCount works out
 * the number of merges from the documents alone, without running a report.
 */
#include "reports/RMasterReport.h"

#include "framework/IFrameworkDeviceChain.h"
#include "platform/system/Clock.h"
#include "reports/RDQ310Main.h"
#include "reports/RDQ3612Main.h"
#include "reports/RDQ57xxMain.h"
#include "reports/RDeviceChainMain.h"
#include "reports/RProjectMain.h"
#include "reports/ReportDocuments.h"
#include "reports/ReportLayout.h"

namespace reports {

using K = platform::ReportControlKind;

vb::DateTime RMasterReport::ReportNow() const { return ReportTime ? ReportTime() : platform::Now(); }

void RMasterReport::AddMasterPageHeader(int height, const char* titleName, const char* title, int titleLeft,
                                        int titleWidth, bool smallTitle) {
    auto& header = AddSection(platform::ReportSectionKind::PageHeader, "PageHeader", height);
    AddLayoutRows(header, {
        {K::Picture, "imgHeaderLogo", 0, 90, 2070, 450, kReportLogo, ReportStyle::Plain},
        {K::Label, titleName, titleLeft, 180, titleWidth, 360, title,
         smallTitle ? ReportStyle::PageTitleSmall : ReportStyle::PageTitle},
        {K::Line, "linHeader", 0, 630, kReportWidth, 0, "", ReportStyle::Plain},
    });
}

void RMasterReport::AddCompanyBlock(platform::ReportSection& detail, int logoTop) {
    AddLayoutRows(detail, {
        {K::TextBox, "txtCompanyName", 0, 630, 5850, 540, "CompanyName", ReportStyle::Company},
        {K::TextBox, "txtContactInfo1", 0, 1170, 5850, 360, "ContactInfo1", ReportStyle::Contact},
        {K::TextBox, "txtContactInfo2", 0, 1530, 5850, 360, "ContactInfo2", ReportStyle::Contact},
        {K::TextBox, "txtContactInfo3", 0, 1890, 5850, 360, "ContactInfo3", ReportStyle::Contact},
        {K::TextBox, "txtContactInfo4", 0, 2250, 5850, 360, "ContactInfo4", ReportStyle::Contact},
        {K::Picture, "imgLogo", 0, logoTop, 5940, 1440, kReportLogo, ReportStyle::Plain},
    });
}

void RMasterReport::AddMasterPageFooter(int height, int footerTextTop) {
    auto& footer = AddSection(platform::ReportSectionKind::PageFooter, "PageFooter", height);
    AddLayoutRows(footer, {
        {K::Line, "linFooter", 0, 90, kReportWidth, 0, "", ReportStyle::Plain},
        {K::TextBox, "txtFooterText", 0, footerTextTop, 8640, 180, "FooterText", ReportStyle::Footer},
        {K::Label, "lblPage", 9270, 180, 450, 180, "Page", ReportStyle::Footer},
        {K::PageNumber, "txtPageNumber", 9720, 180, 360, 180, "", ReportStyle::FooterNumber},
        {K::Label, "lblOf", 10080, 180, 270, 180, "of", ReportStyle::FooterNumber},
        {K::PageCount, "txtPageCount", 10350, 180, 360, 180, "", ReportStyle::Footer},
    });
}

void RMasterReport::MergePages(RMasterReport& other) {
    // Both are handed over before Run because a chain merges its devices during its own run and
    // passes them further down. The preset flag is not handed over here: RDeviceChainMain copies
    // it before the call.
    other.MergeProgress = MergeProgress;
    other.ReportTime = ReportTime;
    other.Run();
    // The other report is dropped after the merge, so its pages move rather than copy.
    for (platform::ReportPage& page : other.Pages().TakeAll()) Pages().Insert(Pages().Count(), std::move(page));
    // Comes after the nested calls: a chain with three reported devices, merged into a project,
    // gives three calls and then this one, four in all.
    if (MergeProgress) MergeProgress();
}

// The page count is read after the commit and the last merge, as pages added later would lie
// beyond LastPageToPrint.
void RMasterReport::FinishMerging() {
    Pages().Commit();
    LastPageToPrint = Pages().Count();
}

// Tests for the chain interface rather than a class name. A null document gives false, because the
// cast of a null pointer is null.
bool IsReportChain(const DocumentRef& document) {
    return dynamic_cast<const IFrameworkDeviceChain*>(document.get()) != nullptr;
}

// The first match wins, and the document is set before the report is returned, so the caller can
// run it directly.
std::shared_ptr<RMasterReport> NewMasterReport(const DocumentRef& document) {
    if (!document) return nullptr;
    std::shared_ptr<RMasterReport> report;
    const std::string cls = ReportClassName(document);
    if (cls == "CProject") report = std::make_shared<RProjectMain>();
    else if (IsReportChain(document)) report = std::make_shared<RDeviceChainMain>();
    else if (RDQ57xxMain::Prints(document)) report = std::make_shared<RDQ57xxMain>();
    else if (cls == "CDQ3612") report = std::make_shared<RDQ3612Main>();
    else if (cls == "CDQ310") report = std::make_shared<RDQ310Main>();
    if (report) report->SetDocument(document);
    return report;
}

// Has to accept the same devices as the device branches of NewMasterReport. If only one of the two
// changes, MergedReportCount no longer agrees with the merges made. A chain is refused although it
// has a master report.
bool IsReportedDevice(const DocumentRef& document) {
    if (!document || IsReportChain(document)) return false;
    const std::string cls = ReportClassName(document);
    return RDQ57xxMain::Prints(document) || cls == "CDQ3612" || cls == "CDQ310";
}

// A project with two chains of three and one reported devices gives (1 + 3) + (1 + 1) = 6. A
// device gives 0, as do children of a project that are not chains.
int MergedReportCount(const DocumentRef& document) {
    if (!document) return 0;
    const bool chain = IsReportChain(document);
    if (!chain && ReportClassName(document) != "CProject") return 0;
    int count = 0;
    for (const DocumentRef& child : document->Children()) {
        if (!chain && IsReportChain(child)) count += 1 + MergedReportCount(child);
        else if (chain && IsReportedDevice(child)) ++count;
    }
    return count;
}

} // namespace reports
