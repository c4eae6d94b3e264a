/*
 * Draws one combined filter curve per channel, each in its own Detail band. DataInitialize sizes
 * the chart series and builds the frequency grid, which must be there before any curve is
 * computed; ReportStart fetches the channels. FetchData then computes and plots the next channel,
 * and SectionFormat places the chart in the band. One chart and one response object serve all
 * channels, so a curve has to be placed before the next fetch overwrites it.
 */
#include "reports/RDQ57xxFilterGraphs.h"

#include <algorithm>

#include "devicefamily/IDQ57xx.h"
#include "framework/CDataSource.h"
#include "platform/chart/ResponseChart.h"
#include "reports/ReportChartDrawing.h"
#include "reports/ReportValueText.h"

namespace reports {

namespace {

using filterresponse::DQ57xxFilterResponse;

// The type switch's captions by stored type number.
constexpr const char* kGraphTypeCaptions[] = {"",          "Parametric", "Low Shelf", "High Shelf",
                                              "Low Pass",  "High Pass",  "L-R Low",   "L-R High"};

// Stored texts that are no number count as 0, as an empty value does; the ranges then apply.
double GraphStoredNumber(const vb::Variant& v) {
    try {
        if (v.IsEmpty() || v.IsNull()) return 0;
        if (!vb::IsNumeric(v)) return 0;
        return vb::CDbl(v);
    } catch (const vb::VBError&) {
        return 0;
    }
}

} // namespace

RDQ57xxFilterGraphs::RDQ57xxFilterGraphs(std::int32_t kindMask, std::string prefix)
    : mKindMask(kindMask), mPrefix(std::move(prefix)), mChart(std::make_unique<platform::ResponseChart>()) {
    AddSection(platform::ReportSectionKind::PageHeader, "PageHeader", 0);
    AddSection(platform::ReportSectionKind::Detail, "Detail", 1665);
    AddSection(platform::ReportSectionKind::PageFooter, "PageFooter", 360);
    // The design settings of the chart control.
    mChart->SetHeaderText("Combined Graph");
    mChart->SetAxisTitle("X", "Hz");
    mChart->SetAxisMin("X", 20);
    mChart->SetAxisMax("X", 20000);
    mChart->SetAxisTitle("Y", "dB");
    mChart->SetAxisMin("Y", -20);
    mChart->SetAxisMax("Y", 20);
}

// Defined here because the header merely declares ResponseChart, and the unique_ptr needs the
// complete type to delete it.
RDQ57xxFilterGraphs::~RDQ57xxFilterGraphs() = default;

filterresponse::BandSettings RDQ57xxFilterGraphs::StoredBandSettings(const vb::Variant& type,
                                                                     const vb::Variant& freq,
                                                                     const vb::Variant& gain,
                                                                     const vb::Variant& bandwidth,
                                                                     const vb::Variant& slope) {
    filterresponse::BandSettings band;
    const double t = GraphStoredNumber(type);
    // The range is tested before the cast, so the index stays within the eight captions. A stored
    // 3 gives "High Shelf", while 0, 2.5 or 9 gives the empty caption.
    band.Type = t >= 1 && t <= 7 && t == static_cast<int>(t) ? kGraphTypeCaptions[static_cast<int>(t)] : "";
    // An empty frequency counts as 0 and is raised to LowFrequency. In the same way a gain of 35
    // becomes 20 and a bandwidth of 0 becomes 5.
    band.Freq = std::clamp(GraphStoredNumber(freq), DQ57xxFilterResponse::LowFrequency,
                           DQ57xxFilterResponse::HighFrequency);
    band.Gain = std::clamp(GraphStoredNumber(gain), -20.0, 20.0);
    band.Bandwidth = std::clamp(GraphStoredNumber(bandwidth), 5.0, 200.0);
    // One setting serves both slopes: the shelf's in dB/oct, the crossover's as 12 or 24.
    band.Slope = std::max(1.0, GraphStoredNumber(slope));
    // Taken over without a limit: an empty setting leaves 0 here, while Slope above becomes 1.
    band.CrossoverSlope = GraphStoredNumber(slope);
    return band;
}

void RDQ57xxFilterGraphs::DataInitialize() {
    // Series 1 gets its full length first, since PlotCombinedResponse writes points 1 to
    // PointCount by index.
    mChart->SetNumPoints(1, DQ57xxFilterResponse::PointCount);
    mResponse.BuildFrequencyGrid();
}

void RDQ57xxFilterGraphs::ReportStart() {
    // A null collection stands for no device, and FetchData treats it like an empty one.
    mChannels = Device ? Device->Signals(mKindMask) : nullptr;
}

void RDQ57xxFilterGraphs::FetchData(bool& eof) {
    // Cleared first, so that after the last channel SectionFormat cannot place the previous curve
    // again.
    mChartReady = false;
    if (!mChannels || mChannelIndex >= mChannels->Count()) return;
    // The collection counts from 1, mChannelIndex from 0.
    DrawChannelGraph(mChannels->Item(mChannelIndex + 1)->Title());
    ++mChannelIndex;
    eof = false;
}

void RDQ57xxFilterGraphs::SectionFormat(platform::ReportSection& section) {
    if (section.Kind != platform::ReportSectionKind::Detail || !mChartReady) return;
    PlaceChartInBand(section, "GraphCombined", *mChart, 540, 0, 3330, 1350);
}

vb::Variant RDQ57xxFilterGraphs::Stored(const std::string& title, int filter, const std::string& setting) const {
    if (!DataSource) return {};
    // With the prefix "Input", a channel titled "3" and filter 2, the gain is read from
    // "Input3Filter2Gain".
    return DataSource->GetValue(mPrefix + title + "Filter" + std::to_string(filter) + setting);
}

void RDQ57xxFilterGraphs::DrawChannelGraph(const std::string& title) {
    // The curve sums the switched-on bands' magnitudes only, so a band that is off, and any band's phase and
    // delay, are not computed: a project's report draws some thousands of these curves.
    std::array<bool, DQ57xxFilterResponse::BandCount> enabled{};
    for (std::int16_t k = 0; k < DQ57xxFilterResponse::BandCount; ++k) {
        // Bands count from 0 here and from 1 in the stored keys. A skipped band has no values for
        // this channel in mResponse, so the same flags must keep it out of the sum.
        enabled[static_cast<std::size_t>(k)] = StoredFlag(Stored(title, k + 1, "Enable"));
        if (enabled[static_cast<std::size_t>(k)]) ComputeFilterResponse(title, k);
    }
    PlotCombinedResponse(title, enabled);
}

void RDQ57xxFilterGraphs::ComputeFilterResponse(const std::string& title, std::int16_t k) {
    const int n = k + 1;
    mResponse.ComputeBandMagnitude(k, StoredBandSettings(Stored(title, n, "Type"), Stored(title, n, "Freq"),
                                                         Stored(title, n, "Gain"), Stored(title, n, "Bandwidth"),
                                                         Stored(title, n, "Slope")));
}

void RDQ57xxFilterGraphs::PlotCombinedResponse(const std::string& title,
                                               const std::array<bool, DQ57xxFilterResponse::BandCount>& enabled) {
    // Batching spans the whole point loop and has to be switched off again before the chart is
    // handed on.
    mChart->SetIsBatched(true);
    for (int i = 1; i <= DQ57xxFilterResponse::PointCount; ++i) {
        // The magnitudes are in dB, so adding them combines bands in series: +6 and -2 at one
        // frequency plot as +4. With no band switched on the curve is a flat line at 0.
        double sum = 0;
        for (int k = 0; k < DQ57xxFilterResponse::BandCount; ++k)
            if (enabled[static_cast<std::size_t>(k)]) sum += mResponse.BandMagnitude(k, i - 1);
        mChart->SetX(1, i, mResponse.GridFrequency(i - 1));
        mChart->SetY(1, i, sum);
    }
    mChart->SetIsBatched(false);
    mChartReady = true;
    // The callback is optional, and calling an empty std::function would throw.
    if (ChannelPlotted) ChannelPlotted(title, *mChart);
}

} // namespace reports
