#pragma once
// One chart per channel of one kind (inputs or outputs) of a six-model device: the combined magnitude of the
// channel's switched-on filter bands, computed from the stored band settings by the filter pages' own
// response computation, so that the printed curve is the one the page draws. Runs as a sub-report of a
// settings section, which sets DataSource and Device; an instance prints its charts once.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/CSignals.h"
#include "pages/filterresponse/DQ57xxFilterResponse.h"
#include "reports/RDQ57xxSubReport.h"

namespace platform {
class ResponseChart;
}

namespace reports {

class RDQ57xxFilterGraphs : public RDQ57xxSubReport {
public:
    ~RDQ57xxFilterGraphs() override;

    const platform::ResponseChart& GraphCombined() const { return *mChart; }
    // Called after a channel's curve is in the chart, before its band is laid out.
    std::function<void(const std::string& channelTitle, const platform::ResponseChart& chart)> ChannelPlotted;

    // A band's stored settings as the page's controls would show them: the type number as the type switch's
    // caption, and frequency, gain, bandwidth and shelf slope brought into the knobs' ranges, so that no
    // stored value can make the computation divide by zero.
    static filterresponse::BandSettings StoredBandSettings(const vb::Variant& type, const vb::Variant& freq,
                                                           const vb::Variant& gain, const vb::Variant& bandwidth,
                                                           const vb::Variant& slope);

protected:
    // kindMask: 1 inputs, 2 outputs; prefix: "Input" or "Output", the start of the attribute keys.
    RDQ57xxFilterGraphs(std::int32_t kindMask, std::string prefix);

    void DataInitialize() override;
    void ReportStart() override;
    void FetchData(bool& eof) override;
    void SectionFormat(platform::ReportSection& section) override;

private:
    void DrawChannelGraph(const std::string& title);
    void ComputeFilterResponse(const std::string& title, std::int16_t k);
    void PlotCombinedResponse(const std::string& title,
                              const std::array<bool, filterresponse::DQ57xxFilterResponse::BandCount>& enabled);
    vb::Variant Stored(const std::string& title, int filter, const std::string& setting) const;

    std::int32_t mKindMask;
    std::string mPrefix;
    std::unique_ptr<platform::ResponseChart> mChart;
    filterresponse::DQ57xxFilterResponse mResponse;
    std::shared_ptr<CSignals::SignalCollection> mChannels;
    std::int16_t mChannelIndex = 0;
    bool mChartReady = false;
};

} // namespace reports
