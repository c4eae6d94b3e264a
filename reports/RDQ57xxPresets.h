#pragma once
// The 48 presets of a DQ57xx device with their labels: a "Factory Preset" block, then a "User Preset" block.

#include <cstdint>

#include "reports/RDQ57xxSubReport.h"

namespace reports {

class RDQ57xxPresets : public RDQ57xxSubReport {
public:
    RDQ57xxPresets();

protected:
    void DataInitialize() override;
    void FetchData(bool& eof) override;

private:
    std::int16_t mRecord = 0;
};

} // namespace reports
