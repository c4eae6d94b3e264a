#pragma once
// The expansion-bus routing table of a DQ57xx device: for each of its 14 bus returns (PM0, PM1, then M0 to M2
// of buses W to Z), the gain with which each of the bus's eight slots enters it, one block per bus. The
// device's own slot is fixed where it sends onto that bus itself.

#include <cstdint>

#include "reports/RDQ57xxSubReport.h"

namespace reports {

class RDQ57xxDQBus : public RDQ57xxSubReport {
public:
    RDQ57xxDQBus();

protected:
    void ReportStart() override;
    void DataInitialize() override;
    void FetchData(bool& eof) override;

private:
    // The device's own identifier, from its address ("F03" gives 3); -1 when the address carries none.
    int OwnIdentifier() const;

    bool mHasTelephoneInput = false;
    bool mHasMicrophoneInputs = false;
    std::int16_t mBus = 0;     // 0 for P, 1 to 4 for W to Z
    std::int16_t mReturn = 0;  // M0 to M1 on P, M0 to M2 on the others
};

} // namespace reports
