/*
 * Prints five rows per channel, one for each filter band, grouped by channel. The Twin passed to
 * the constructor supplies what differs between tables: signal kind, key prefix, channel field and
 * column measures. ReportStart fetches the channels, and each FetchData call writes one band,
 * using mFilterNumber and mChannelIndex as the cursor. The band's type is looked up in a table
 * that decides which values print, which show "N/A" and, for an unknown type, which cells stay
 * empty.
 */
#include "reports/RDQ57xxFilters.h"

#include "devicefamily/IDQ57xx.h"
#include "reports/ReportDocuments.h"
#include "reports/ReportLayout.h"
#include "reports/ReportListLayout.h"
#include "reports/ReportValueText.h"

namespace reports {

namespace {

constexpr int kFiltersPerChannel = 5;

// What a band's row shows by its type: the type's caption, then for gain, slope and bandwidth whether the
// stored value prints or "N/A". The frequency prints as stored for every listed type.
struct FilterTypeRow {
    std::int16_t Type;
    const char* Caption;
    bool Gain, Slope, Bandwidth;
};

const FilterTypeRow kFilterTypes[] = {
    {1, "Parametric", true, false, true},  {2, "Low Shelf", true, true, false}, {3, "High Shelf", true, true, false},
    {4, "Low Pass", false, false, false},  {5, "High Pass", false, false, false},
    // The crossovers: their slope is the crossover's own.
    {6, "L-R Low", false, true, false},    {7, "L-R High", false, true, false},
};

// Gives null both for a stored value that is no integer and for a number outside the table;
// FetchData handles the two alike.
const FilterTypeRow* FilterType(const vb::Variant& stored) {
    const std::optional<std::int16_t> type = StoredInteger(stored);
    if (!type) return nullptr;
    for (const FilterTypeRow& row : kFilterTypes)
        if (row.Type == *type) return &row;
    return nullptr;
}

constexpr const char* kNotApplicable = "N/A";

} // namespace

// The copy of the Twin holds the text pointers, not the texts, so the strings must outlive the
// report, as literals do.
RDQ57xxFilters::RDQ57xxFilters(const Twin& twin) : mTwin(twin) {
    using K = platform::ReportControlKind;
    AddSection(platform::ReportSectionKind::PageHeader, "PageHeader", 0);
    auto& header = AddSection(platform::ReportSectionKind::GroupHeader, "GroupHeader1", 330);
    header.GroupField = twin.ChannelField;
    auto& detail = AddSection(platform::ReportSectionKind::Detail, "Detail", 195);
    AddSection(platform::ReportSectionKind::GroupFooter, "GroupFooter1", twin.FooterHeight);
    AddSection(platform::ReportSectionKind::PageFooter, "PageFooter", 360);

    AddLayoutRow(header, {K::TextBox, (std::string("txt") + twin.ChannelField).c_str(), 90, 90, 1530, 210,
                          twin.ChannelField, ReportStyle::CaptionFramed});
    AddLayoutRow(detail, {K::TextBox, "txtFilterID", 90, 0, 1530, 180, "FilterID", ReportStyle::SmallCaptionFramed});
    // The first three columns meet only if the Twin's measures add up. For the inputs, 1620 + 720
    // = 2340 is TypeLeft, and 2340 + 1260 = 3600 is where the fixed "Freq" column starts.
    const int enableLeft = 1620;
    AddGridColumns(header, detail,
                   {{"Enable", "Enable", enableLeft, twin.EnableWidth},
                    {"Filter Type", "Type", twin.TypeLeft, twin.TypeWidth},
                    {"Freq", "Frequency", 3600, 630},
                    {"Gain", "Gain", 4230, 720},
                    {"Slope", "Slope", 4950, 720},
                    {"Bandwidth", "Bandwidth", 5670, 1170}},
                   180, {90, 210, ReportStyle::CaptionFramed, ReportStyle::SmallValueFramed});
}

void RDQ57xxFilters::DataInitialize() {
    // SetField uses these same names, and the channel's field is also the one the header groups
    // by.
    for (const char* f : {mTwin.ChannelField, "FilterID", "Type", "Frequency", "Gain", "Slope", "Bandwidth", "Enable"})
        AddField(f);
}

void RDQ57xxFilters::ReportStart() { mChannels = Device ? Device->Signals(mTwin.KindMask) : nullptr; }

vb::Variant RDQ57xxFilters::Stored(const std::string& title, int filter, const char* setting) const {
    return ReportValue(DataSource, mTwin.Prefix + title + "Filter" + std::to_string(filter) + setting);
}

void RDQ57xxFilters::FetchData(bool& eof) {
    // With no channel left, or no device, eof stays as the caller set it and no row is written.
    if (!mChannels || mChannelIndex >= mChannels->Count()) return;
    eof = false;
    // Raised before use, so the cursor rests at 0 between channels and the bands read as 1 to 5.
    ++mFilterNumber;
    const std::string title = mChannels->Item(mChannelIndex + 1)->Title();
    SetField(mTwin.ChannelField, std::string(mTwin.Prefix) + " " + title);
    SetField("FilterID", "Filter " + std::to_string(mFilterNumber));
    // The band's own switch, whatever the channel's filter switches say.
    SetField("Enable", OnOffText(Stored(title, mFilterNumber, "Enable")));

    // A type the table does not know writes empty cells rather than keep the previous row's texts.
    const FilterTypeRow* type = FilterType(Stored(title, mFilterNumber, "Type"));
    // Chooses between three results: empty text for an unknown type, "N/A" where the type lacks
    // the setting, otherwise the stored value. The unknown type is tested first, so it never shows
    // "N/A".
    auto shown = [&](bool applies, const char* setting) -> vb::Variant {
        if (!type) return std::string();
        return applies ? AsStoredValue(Stored(title, mFilterNumber, setting)) : vb::Variant(kNotApplicable);
    };
    SetField("Type", type ? type->Caption : "");
    SetField("Frequency", shown(true, "Freq"));
    // The argument is evaluated before the lambda can test the type, so the null check is needed
    // here as well.
    SetField("Gain", shown(type && type->Gain, "Gain"));
    SetField("Slope", shown(type && type->Slope, "Slope"));
    // Stored in hundredths of an octave; a value that is no number prints nothing.
    vb::Variant bandwidth = shown(type && type->Bandwidth, "Bandwidth");
    // Converted only where the type has a bandwidth; otherwise the "N/A" would be taken for a
    // value that is no number and be blanked. A stored 150 prints as 1.5.
    if (type && type->Bandwidth) {
        const std::optional<double> stored = StoredNumber(bandwidth);
        bandwidth = stored ? vb::Variant(*stored / 100) : vb::Variant(std::string());
    }
    SetField("Bandwidth", bandwidth);

    // After band 5 the next call starts at band 1 of the following channel, whose new channel text
    // opens a new group.
    if (mFilterNumber == kFiltersPerChannel) {
        mFilterNumber = 0;
        ++mChannelIndex;
    }
}

} // namespace reports
