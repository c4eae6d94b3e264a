/*
 * Prints the device-wide options of a DQ3612 as one record, with captions and values together in
 * the Detail section. DataInitialize declares the fields, and FetchData copies the stored cells
 * into them, translating only the operating mode into words. The owner provides DataSource before
 * the fetch.
 */
#include "reports/RDQ3612Options.h"

#include "framework/CDataSource.h"
#include "reports/ReportLayout.h"
#include "reports/ROlderMasterReport.h"
#include "reports/ReportValueText.h"

namespace reports {

namespace {
using K = platform::ReportControlKind;
// Mode texts by stored value: 16 prints "Echo and Noise Cancellation". A new mode needs an entry
// here to print.
const std::vector<ReportEnumEntry> kDQ3612OperatingModes = {{16, "Echo and Noise Cancellation"},
                                                           {48, "Wideband Noise Cancellation"}};
} // namespace

RDQ3612Options::RDQ3612Options() {
    AddSection(platform::ReportSectionKind::PageHeader, "PageHeader", 0);
    auto& detail = AddSection(platform::ReportSectionKind::Detail, "Detail", 960);
    // "Volume Adjust" spans the four columns below it: 4 x 1170 = 4680, from 6030 to 10710. The
    // value boxes end at 630 + 270 = 900, inside the section height of 960.
    AddLayoutRows(detail, {
        {K::Label, "lblVolumeAdjust", 6030, 90, 4680, 270, "Volume Adjust", ReportStyle::CaptionFramed},
        {K::Label, "lblInputMeter", 90, 360, 1350, 270, "Input Meter", ReportStyle::CaptionFramed},
        {K::Label, "lblRemoteMeter", 1710, 360, 1350, 270, "Remote Meter", ReportStyle::CaptionFramed},
        {K::Label, "lblOperatingMode", 3330, 360, 2430, 270, "Operating Mode", ReportStyle::CaptionFramed},
        {K::Label, "lblZoneA", 6030, 360, 1170, 270, "Zone A", ReportStyle::CaptionFramed},
        {K::Label, "lblZoneB", 7200, 360, 1170, 270, "Zone B", ReportStyle::CaptionFramed},
        {K::Label, "lblPlayback", 8370, 360, 1170, 270, "Playback", ReportStyle::CaptionFramed},
        {K::Label, "lblCodec", 9540, 360, 1170, 270, "To Codec", ReportStyle::CaptionFramed},
        {K::TextBox, "txtInputMeter", 90, 630, 1350, 270, "InputMeter", ReportStyle::ValueFramed},
        {K::TextBox, "txtRemoteMeter", 1710, 630, 1350, 270, "RemoteMeter", ReportStyle::ValueFramed},
        {K::TextBox, "txtOperatingMode", 3330, 630, 2430, 270, "OperatingMode", ReportStyle::ValueFramed},
        {K::TextBox, "txtZoneA", 6030, 630, 1170, 270, "ZoneA", ReportStyle::ValueFramed},
        {K::TextBox, "txtZoneB", 7200, 630, 1170, 270, "ZoneB", ReportStyle::ValueFramed},
        {K::TextBox, "txtPlayback", 8370, 630, 1170, 270, "Playback", ReportStyle::ValueFramed},
        {K::TextBox, "txtCodec", 9540, 630, 1170, 270, "Codec", ReportStyle::ValueFramed},
    });
    AddSection(platform::ReportSectionKind::PageFooter, "PageFooter", 0);
}

void RDQ3612Options::DataInitialize() {
    // These names must match those used by SetField in FetchData and by the text boxes above.
    for (const char* f : {"InputMeter", "RemoteMeter", "OperatingMode", "ZoneA", "ZoneB", "Playback", "Codec"})
        AddField(f);
}

void RDQ3612Options::FetchData(bool& eof) {
    // The record counter lets the first call through and stops the rest, which leave eof alone.
    if (mRecord == 1) return;
    // Field names and store keys differ, so both sides matter when renaming: Codec, for example,
    // is read from CodecVol. The meters and volumes are written without conversion to text.
    SetField("InputMeter", OlderStoredCell(DataSource, "InputSignalMeter"));
    SetField("RemoteMeter", OlderStoredCell(DataSource, "RemoteSignalMeter"));
    SetField("ZoneA", OlderStoredCell(DataSource, "ZoneAVol"));
    SetField("ZoneB", OlderStoredCell(DataSource, "ZoneBVol"));
    SetField("Playback", OlderStoredCell(DataSource, "PlaybackVol"));
    SetField("Codec", OlderStoredCell(DataSource, "CodecVol"));
    // Another mode prints an empty cell.
    SetField("OperatingMode", EnumText(OlderStoredCell(DataSource, "OperatingMode"), kDQ3612OperatingModes));
    ++mRecord;
    eof = false;
}

} // namespace reports
