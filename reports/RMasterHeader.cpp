/*
 * Fills the header and footer fields that master reports have in common. AddMasterHeaderFields
 * adds the fields that FillMasterHeader later sets, and a report that adds them itself has to use
 * the same names. The company block is read from the project's store, while the names and the time
 * come from the caller.
 */
#include "reports/RMasterHeader.h"

#include "framework/CDataSource.h"
#include "platform/report/ActiveReport.h"
#include "platform/runtime/Strings.h"

namespace reports {

namespace {
// Each name serves both as the report field and as the key in the project's store.
constexpr const char* kMasterContactFields[] = {"ContactInfo1", "ContactInfo2", "ContactInfo3", "ContactInfo4"};

// A missing store or a value that cannot be read as text gives empty text, which for "CompanyName"
// brings up the logo.
std::string MasterHeaderText(const CDataSource* store, const char* key) {
    if (!store) return {};
    try {
        return vb::CStr(store->GetValue(key));
    } catch (const vb::VBError&) {
        return {};
    }
}
} // namespace

void AddMasterHeaderFields(platform::ActiveReport& report) {
    report.AddField("CompanyName");
    for (const char* f : kMasterContactFields) report.AddField(f);
    report.AddField("ProjectName");
    report.AddField("ChainName");
    report.AddField("ReportDate");
    report.AddField("FooterText");
}

std::string ReportDateText(const vb::DateTime& when) { return vb::Format(when, "hh:mm:ss AMPM, mmm d yyyy"); }

// Device "Mixer" at address "3" in chain "A" of project "P" gives "Device: Mixer:3     Chain: A
// Project: P".
std::string MasterFooterText(MasterKind kind, const MasterHeaderNames& names) {
    switch (kind) {
    case MasterKind::Project:
        return "Project: " + names.ProjectName;
    case MasterKind::Chain:
        return "Chain: " + names.ChainName + "     Project: " + names.ProjectName;
    case MasterKind::Device:
        return "Device: " + names.DeviceName + ":" + names.Address + "     Chain: " + names.ChainName +
               "     Project: " + names.ProjectName;
    }
    return {};
}

void FillMasterHeader(platform::ActiveReport& report, const CDataSource* projectStore, MasterKind kind,
                      const MasterHeaderNames& names, const vb::DateTime& when) {
    const std::string company = MasterHeaderText(projectStore, "CompanyName");
    report.SetField("CompanyName", company);
    for (const char* f : kMasterContactFields)
        report.SetField(f, company.empty() ? std::string() : MasterHeaderText(projectStore, f));
    // The picture is looked for in each section, and sections without it are skipped. The small
    // "imgHeaderLogo" has another name and is not affected.
    for (const auto& section : report.Sections())
        if (platform::ReportControl* logo = section->Find("imgLogo")) logo->Visible = company.empty();
    report.SetField("ProjectName", names.ProjectName);
    // A project report has no chain.
    if (kind != MasterKind::Project) report.SetField("ChainName", names.ChainName);
    report.SetField("ReportDate", ReportDateText(when));
    report.SetField("FooterText", MasterFooterText(kind, names));
}

} // namespace reports
