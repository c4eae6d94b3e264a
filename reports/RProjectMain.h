#pragma once
// The report of a whole project: its summary page with the list of its chains, then each chain's report.

#include "reports/RMasterReport.h"

class CDataSource;

namespace reports {

class RProjectMain : public RMasterReport {
public:
    RProjectMain();
    DocumentRef Project;
    void SetDocument(const DocumentRef& document) override { Project = document; }

protected:
    void DataInitialize() override;
    void ReportStart() override;
    void FetchData(bool& eof) override;
    void ReportEnd() override;

private:
    std::shared_ptr<CDataSource> mStore;
    std::string mProjectName;
    std::vector<DocumentRef> mChains;
    std::int16_t mRecord = 0;
};

} // namespace reports
