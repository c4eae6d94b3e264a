#pragma once
// The 20 logic outputs of a DQ57xx device with their activated and deactivated commands; the pin number is
// underlined where the output's polarity is reversed.

#include <cstdint>

#include "reports/RDQ57xxSubReport.h"

namespace reports {

class RDQ57xxLogicOut : public RDQ57xxSubReport {
public:
    RDQ57xxLogicOut();

protected:
    void DataInitialize() override;
    void FetchData(bool& eof) override;

private:
    std::int16_t mRecord = 0;
};

} // namespace reports
