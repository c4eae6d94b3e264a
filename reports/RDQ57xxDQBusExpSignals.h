#pragma once
// The one line of a DQ57xx device's bus settings that names the echo-canceller reference it exports onto the
// expansion bus.

#include "reports/RDQ57xxSubReport.h"

namespace reports {

class RDQ57xxDQBusExpSignals : public RDQ57xxSubReport {
public:
    RDQ57xxDQBusExpSignals();

protected:
    void DataInitialize() override;
    void FetchData(bool& eof) override;

private:
    bool mDelivered = false;
};

} // namespace reports
