#pragma once
// The telephone-line settings of a DQ57xx device as one record: answer and hang-up, the line echo canceller,
// tones, the line's country and four tone gains.

#include <cstdint>

#include "reports/RDQ57xxSubReport.h"

namespace reports {

class RDQ57xxTelephone : public RDQ57xxSubReport {
public:
    RDQ57xxTelephone();

protected:
    void DataInitialize() override;
    void FetchData(bool& eof) override;

private:
    std::int16_t mRecord = 0;
};

} // namespace reports
