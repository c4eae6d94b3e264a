// The master reports' header block on a real data source: the company block, the date and the footers.

#include <gtest/gtest.h>

#include "framework/CDataSource.h"
#include "platform/report/ActiveReport.h"
#include "reports/RMasterHeader.h"

namespace {

// Checks the master report header and its footer text without running a report or opening a
// window. The header test builds a report with one Detail section, a logo picture and the header
// fields, fills it from an in-memory data source, then reads back the logo's visibility and the
// field values. The footer test needs no report, as its text comes from the kind and the names
// alone.
class RMasterHeaderReport : public platform::ActiveReport {
public:
    RMasterHeaderReport() {
        auto& detail = AddSection(platform::ReportSectionKind::Detail, "Detail", 1800);
        detail.Add(platform::ReportControlKind::Picture, "imgLogo");
        reports::AddMasterHeaderFields(*this);
    }
};

std::shared_ptr<CDataSource> RMasterHeaderProject(const std::string& company) {
    auto store = std::make_shared<CDataSource>();
    store->AddAttribute("CompanyName", company, 0, "", 1);
    // All four contact lines are stored even for an empty company, so blank contact fields must
    // come from the fill and not from absent data.
    for (int i = 1; i <= 4; ++i) store->AddAttribute("ContactInfo" + std::to_string(i), "Line " + std::to_string(i), 0, "", 1);
    return store;
}

} // namespace

TEST(RMasterHeader, AnEmptyCompanyShowsTheLogoAndNoContactLines) {
    struct Case {
        const char* company;
        bool logo;
        const char* contact1;
    };
    for (const Case& c : {Case{"", true, ""}, Case{"X", false, "Line 1"}, Case{"Tonevale Lab", false, "Line 1"}}) {
        RMasterHeaderReport r;
        auto store = RMasterHeaderProject(c.company);
        reports::FillMasterHeader(r, store.get(), reports::MasterKind::Project, {"P", "", "", ""},
                                  vb::DateTime{2004, 12, 3, 14, 5, 9});
        EXPECT_EQ(r.Section("Detail").Find("imgLogo")->Visible, c.logo) << c.company;
        EXPECT_EQ(vb::CStr(r.Field("CompanyName")), c.company);
        EXPECT_EQ(vb::CStr(r.Field("ContactInfo1")), c.contact1) << c.company;
        EXPECT_EQ(vb::CStr(r.Field("ContactInfo4")), c.logo ? "" : "Line 4") << c.company;
        // Hour 14 prints as 02 PM with a leading zero, while day 3 stays a single digit.
        EXPECT_EQ(vb::CStr(r.Field("ReportDate")), "02:05:09 PM, Dec 3 2004");
    }
    // No project above the document reads as an empty company.
    RMasterHeaderReport r;
    reports::FillMasterHeader(r, nullptr, reports::MasterKind::Project, {"P", "", "", ""}, vb::DateTime{});
    EXPECT_TRUE(r.Section("Detail").Find("imgLogo")->Visible);
}

TEST(RMasterHeader, FootersNameTheDocumentAndItsContainers) {
    // All names are passed for each kind, so a project footer must leave out C, Lab and F03.
    const reports::MasterHeaderNames names{"P", "C", "Lab", "F03"};
    EXPECT_EQ(reports::MasterFooterText(reports::MasterKind::Project, names), "Project: P");
    EXPECT_EQ(reports::MasterFooterText(reports::MasterKind::Chain, names), "Chain: C     Project: P");
    EXPECT_EQ(reports::MasterFooterText(reports::MasterKind::Device, names), "Device: Lab:F03     Chain: C     Project: P");
}
