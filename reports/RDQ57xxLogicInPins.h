#pragma once
// The 24 logic inputs of a DQ57xx device with the commands run when an input is activated, deactivated or
// held; the pin number is underlined where the input's polarity is reversed.

#include <cstdint>

#include "reports/RDQ57xxSubReport.h"

namespace reports {

class RDQ57xxLogicInPins : public RDQ57xxSubReport {
public:
    RDQ57xxLogicInPins();

protected:
    void DataInitialize() override;
    void FetchData(bool& eof) override;

private:
    std::int16_t mRecord = 0;
};

} // namespace reports
