/*
 * Builds the single-record master report of a DQ310 on top of ROlderMasterReport. The constructor
 * adds controls to the base's Detail section, DataInitialize declares the fields, and ReportStart
 * attaches the options subreport. FetchData then writes the two states and the header fields. The
 * main report and its subreport read the same device store.
 */
#include "reports/RDQ310Main.h"

#include "models/CDQ310.h"
#include "reports/ReportLayout.h"
#include "reports/RDQ310Options.h"
#include "reports/ReportValueText.h"

namespace reports {

namespace {
using K = platform::ReportControlKind;
constexpr OlderMasterTitles kDQ310Titles = {"Tonevale DQ310 Settings", true, 6300, 180, 4410, 360, 705,
                                            "Tonevale DQ310", 7665, 450};
} // namespace

RDQ310Main::RDQ310Main() : ROlderMasterReport(kDQ310Titles) {
    // Value boxes sit directly under their captions: 5760 + 270 = 6030.
    AddLayoutRows(Section("Detail"), {
        {K::Label, "lblDialer", 0, 5130, kReportWidth, 450, "Dialer", ReportStyle::Bar},
        {K::Label, "lblPrivacyEnable", 1170, 5760, 2970, 270, "Privacy Enable", ReportStyle::CaptionFramed},
        {K::TextBox, "txtPrivacyEnable", 1170, 6030, 2970, 270, "PrivacyEnable", ReportStyle::ValueFramed},
        {K::Label, "lblRemoteEnable", 6660, 5760, 2970, 270, "Remote Enable", ReportStyle::CaptionFramed},
        {K::TextBox, "txtRemoteEnable", 6660, 6030, 2970, 270, "RemoteEnable", ReportStyle::ValueFramed},
        {K::Label, "lblOptions", 0, 6570, kReportWidth, 450, "Options", ReportStyle::Bar},
        {K::SubReport, "srptOptions", 0, 7200, 10800, 450, "", ReportStyle::Footer},
    });
}

bool RDQ310Main::Accepts(const IDocument& device) const { return dynamic_cast<const CDQ310*>(&device) != nullptr; }

void RDQ310Main::DataInitialize() {
    for (const char* f : {"CompanyName", "ContactInfo1", "ContactInfo2", "ContactInfo3", "ContactInfo4", "DeviceID",
                          "DeviceName", "ProjectName", "ChainName", "FooterText", "PrivacyEnable", "RemoteEnable",
                          "ReportDate"})
        AddField(f);
    CaptureSources();
}

void RDQ310Main::ReportStart() {
    auto options = std::make_shared<RDQ310Options>();
    options->DataSource = mDeviceStore;
    // The lookup uses the control name given in the constructor, so the two must change together.
    Section("Detail").Find("srptOptions")->object = options;
}

void RDQ310Main::FetchData(bool& eof) {
    // After the one record this returns without clearing eof, which leaves the caller's value
    // standing and adds no second record.
    if (mRecord == 1) return;
    SetField("PrivacyEnable", OnOffText(OlderStoredCell(mDeviceStore, "Privacy")));
    SetField("RemoteEnable", OnOffText(OlderStoredCell(mDeviceStore, "Remote")));
    FillHeaderFields();
    eof = false;
    ++mRecord;
}

} // namespace reports
