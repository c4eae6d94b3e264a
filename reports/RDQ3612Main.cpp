/*
 * Builds the single-record master report of a DQ3612, whose own Detail holds little more than bars
 * and two subreports. ReportStart creates the subreports and gives both the store this report
 * holds, and FetchData fills only the header fields. The device values are read by the subreports
 * themselves.
 */
#include "reports/RDQ3612Main.h"

#include "models/CDQ3612.h"
#include "reports/ReportLayout.h"
#include "reports/RDQ3612Inputs.h"
#include "reports/RDQ3612Options.h"

namespace reports {

namespace {
using K = platform::ReportControlKind;
constexpr OlderMasterTitles kDQ3612Titles = {"Tonevale DQ3612 Settings", false, 7650, 180, 3060, 270, 660,
                                             "Tonevale DQ3612", 7815, 435};
} // namespace

RDQ3612Main::RDQ3612Main() : ROlderMasterReport(kDQ3612Titles) {
    AddLayoutRows(Section("Detail"), {
        {K::Label, "lblOptions", 0, 5130, kReportWidth, 450, "Options", ReportStyle::Bar},
        {K::SubReport, "srptOptions", 0, 5760, 10800, 450, "", ReportStyle::Footer},
        {K::Label, "lblInputs", 0, 6480, kReportWidth, 450, "Inputs", ReportStyle::Bar},
        {K::SubReport, "srptInputs", 0, 7110, 10800, 360, "", ReportStyle::Footer},
    });
}

bool RDQ3612Main::Accepts(const IDocument& device) const { return dynamic_cast<const CDQ3612*>(&device) != nullptr; }

void RDQ3612Main::DataInitialize() {
    for (const char* f : {"DeviceID", "DeviceName", "ProjectName", "ChainName", "ReportDate", "FooterText",
                          "CompanyName", "ContactInfo1", "ContactInfo2", "ContactInfo3", "ContactInfo4"})
        AddField(f);
    CaptureSources();
}

void RDQ3612Main::ReportStart() {
    auto inputs = std::make_shared<RDQ3612Inputs>();
    // The store is handed over before the subreport is attached, so it never hangs in the control
    // without its data source.
    inputs->DataSource = mDeviceStore;
    Section("Detail").Find("srptInputs")->object = inputs;
    auto options = std::make_shared<RDQ3612Options>();
    options->DataSource = mDeviceStore;
    Section("Detail").Find("srptOptions")->object = options;
}

void RDQ3612Main::FetchData(bool& eof) {
    // One record only, since a second one would repeat the header block and both subreports.
    if (mRecord == 1) return;
    FillHeaderFields();
    eof = false;
    ++mRecord;
}

} // namespace reports
