#pragma once
// The automixers of a six-model device as one record: a row for automixer 1 and, on devices with more than
// one microphone input, a row for automixer 2, then the parameters both share.

#include <cstdint>

#include "reports/RDQ57xxSubReport.h"

namespace reports {

class RDQ57xxAutomixerGlobal : public RDQ57xxSubReport {
public:
    RDQ57xxAutomixerGlobal();

protected:
    void DataInitialize() override;
    void FetchData(bool& eof) override;

private:
    void FillAutomixer(int n);

    int mAutomixers = 1;  // 2 where the device has more than one microphone input
    std::int16_t mRecord = 0;
};

} // namespace reports
