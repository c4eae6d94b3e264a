#pragma once
// The master report of a DQ3612 document: the header block and the sections "Options" and "Inputs".

#include "reports/ROlderMasterReport.h"

namespace reports {

class RDQ3612Main : public ROlderMasterReport {
public:
    RDQ3612Main();

protected:
    bool Accepts(const IDocument& device) const override;
    void DataInitialize() override;
    void ReportStart() override;
    void FetchData(bool& eof) override;
};

} // namespace reports
