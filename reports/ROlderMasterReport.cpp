/*
 * Builds the common frame of an older model's report and fills its identity table. The derived
 * report passes its titles and sizes to the constructor, which lays out the page header, detail
 * and page footer. SetDevice takes the document once Accepts agrees. CaptureSources then has to
 * run before FillHeaderFields, which reads the stores and names it leaves in the members.
 */
#include "reports/ROlderMasterReport.h"

#include "framework/CDataSource.h"
#include "framework/IAttributeStore.h"
#include "platform/runtime/VBError.h"
#include "reports/ReportLayout.h"
#include "reports/RMasterHeader.h"

namespace reports {

namespace {

using K = platform::ReportControlKind;

// Gives null both for no document and for a document without an attribute store. OlderText and
// OlderStoredCell turn a null store into an empty result.
std::shared_ptr<CDataSource> OlderStoreOf(const DocumentRef& doc) {
    if (!doc) return nullptr;
    IAttributeStore* store = doc->AttributeStore();
    return store ? store->Store() : nullptr;
}

// Used for names that go into joined text. A null value makes CStr raise, and the catch turns that
// into empty text.
std::string OlderText(const std::shared_ptr<CDataSource>& store, const std::string& key) {
    if (!store) return {};
    try {
        return vb::CStr(store->GetValue(key));
    } catch (const vb::VBError&) {
        return {};
    }
}

} // namespace

// Keeps the value as a Variant instead of making it text. Unlike OlderText it catches nothing, so
// an error raised by GetValue reaches the caller.
vb::Variant OlderStoredCell(const std::shared_ptr<CDataSource>& store, const std::string& key) {
    if (!store) return {};
    vb::Variant v = store->GetValue(key);
    if (v.IsNull()) return {};
    return v;
}

ROlderMasterReport::ROlderMasterReport(const OlderMasterTitles& t) {
    auto& header = AddSection(platform::ReportSectionKind::PageHeader, "PageHeader", t.PageHeaderHeight);
    AddLayoutRows(header, {
        {K::Picture, "imgHeaderLogo", 0, 90, 2070, 450, kReportLogo, ReportStyle::Footer},
        {K::Label, "lblPageTitle", t.PageTitleLeft, t.PageTitleTop, t.PageTitleWidth, t.PageTitleHeight,
         t.PageTitle, t.SmallPageTitle ? ReportStyle::PageTitleSmall : ReportStyle::PageTitle},
        {K::Line, "linHeader", 0, 630, kReportWidth, 0, "", ReportStyle::Footer},
    });

    auto& detail = AddSection(platform::ReportSectionKind::Detail, "Detail", t.DetailHeight);
    // The company lines stand 90 higher than those of AddCompanyBlock, so that method cannot
    // replace them here. The identity table has five rows of 270 from 3150 and ends at 4500;
    // whatever a model adds goes below that, and DetailHeight has to leave room for it.
    AddLayoutRows(detail, {
        {K::TextBox, "txtCompanyName", 0, 540, 5850, 540, "CompanyName", ReportStyle::Company},
        {K::TextBox, "txtContactInfo1", 0, 1080, 5850, 360, "ContactInfo1", ReportStyle::Contact},
        {K::TextBox, "txtContactInfo2", 0, 1440, 5850, 360, "ContactInfo2", ReportStyle::Contact},
        {K::TextBox, "txtContactInfo3", 0, 1800, 5850, 360, "ContactInfo3", ReportStyle::Contact},
        {K::TextBox, "txtContactInfo4", 0, 2160, 5850, 360, "ContactInfo4", ReportStyle::Contact},
        {K::Picture, "imgLogo", 0, 720, 5940, 1440, kReportLogo, ReportStyle::Footer},
        {K::Label, "lblDocTitle", 6120, 900, 4590, 540, t.DocTitle, ReportStyle::DocHeading},
        {K::Label, "lblSettingsDocument", 6120, 1440, 4590, 630, "Settings Document", ReportStyle::SettingsDoc},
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
    });
    // The logo, from 720 to 2160, covers the same place as the company lines. It starts hidden,
    // and FillMasterHeader shows it when the company name turns out empty.
    detail.Find("imgLogo")->Visible = false;

    auto& footer = AddSection(platform::ReportSectionKind::PageFooter, "PageFooter", t.PageFooterHeight);
    AddLayoutRows(footer, {
        {K::Line, "linFooter", 0, 90, kReportWidth, 0, "", ReportStyle::Footer},
        {K::TextBox, "txtFooterText", 0, 180, 8640, 180, "FooterText", ReportStyle::Footer},
        {K::Label, "lblPage", 9270, 180, 450, 180, "Page", ReportStyle::Footer},
        {K::PageNumber, "txtPageNumber", 9720, 180, 360, 180, "", ReportStyle::FooterNumber},
        {K::Label, "lblOf", 10080, 180, 270, 180, "of", ReportStyle::Footer},
        {K::PageCount, "txtPageCount", 10350, 180, 360, 180, "", ReportStyle::FooterNumber},
    });
}

void ROlderMasterReport::SetDevice(const DocumentRef& device) {
    // The null test comes first because Accepts takes a reference. Raising before the assignment
    // is what keeps the earlier document in place.
    if (!device || !Accepts(*device)) vb::Raise(13);
    mDevice = device;
}

void ROlderMasterReport::CaptureSources() {
    mDeviceStore = OlderStoreOf(mDevice);
    // The project is two levels up, and each step allows for a missing parent. A device in a chain
    // without a project still prints the chain's name, with the project's name empty.
    const DocumentRef chain = mDevice ? mDevice->Parent() : nullptr;
    const DocumentRef project = chain ? chain->Parent() : nullptr;
    mProjectStore = OlderStoreOf(project);
    mChainName = chain ? chain->InstanceName() : std::string();
    mProjectName = project ? project->InstanceName() : std::string();
}

void ROlderMasterReport::FillHeaderFields() {
    MasterHeaderNames names;
    names.ProjectName = mProjectName;
    names.ChainName = mChainName;
    names.DeviceName = OlderText(mDeviceStore, "Name");
    names.Address = OlderText(mDeviceStore, "Address");
    // This sets the company, project, chain, date and footer fields. The device name and address
    // go only into the footer text there, so the two table cells are set separately below.
    FillMasterHeader(*this, mProjectStore.get(), MasterKind::Device, names,
                     ReportNow());
    SetField("DeviceName", names.DeviceName);
    // Read again as the stored value, because the cell takes a Variant while the footer needed
    // text. A null address ends up empty in both.
    SetField("DeviceID", OlderStoredCell(mDeviceStore, "Address"));
}

} // namespace reports
