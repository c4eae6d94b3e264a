#pragma once
// The master report of a DQ310 document: the header block, the section "Dialer" with the privacy and
// remote-control states, and the section "Options".

#include "reports/ROlderMasterReport.h"

namespace reports {

class RDQ310Main : public ROlderMasterReport {
public:
    RDQ310Main();

protected:
    bool Accepts(const IDocument& device) const override;
    void DataInitialize() override;
    void ReportStart() override;
    void FetchData(bool& eof) override;
};

} // namespace reports
