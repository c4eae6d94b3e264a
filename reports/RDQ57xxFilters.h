#pragma once
// The five filter bands of every channel of one kind (inputs or outputs) of a six-model device as a table:
// a group per channel with its captions, a row per band with its switch, type and values. Runs as a
// sub-report of a settings section, beside the channels' response charts, which print level with it.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/CSignals.h"
#include "reports/RDQ57xxSubReport.h"

namespace reports {

class RDQ57xxFilters : public RDQ57xxSubReport {
public:
    // How the input and output tables differ.
    struct Twin {
        std::int32_t KindMask;   // 1 inputs, 2 outputs
        const char* Prefix;      // "Input" or "Output": the start of the keys and of the channel text
        const char* ChannelField;
        int EnableWidth;
        int TypeLeft, TypeWidth;
        int FooterHeight;
    };

protected:
    explicit RDQ57xxFilters(const Twin& twin);

    void DataInitialize() override;
    void ReportStart() override;
    void FetchData(bool& eof) override;

private:
    vb::Variant Stored(const std::string& title, int filter, const char* setting) const;

    Twin mTwin;
    std::shared_ptr<CSignals::SignalCollection> mChannels;
    std::int16_t mChannelIndex = 0;
    std::int16_t mFilterNumber = 0;
};

} // namespace reports
