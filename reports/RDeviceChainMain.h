#pragma once
// The report of a device chain: its summary page with the list of its devices, then each device's report.

#include "reports/RMasterReport.h"

class CDataSource;

namespace reports {

class RDeviceChainMain : public RMasterReport {
public:
    RDeviceChainMain();
    DocumentRef DeviceChain;
    void SetDocument(const DocumentRef& document) override { DeviceChain = document; }

protected:
    void DataInitialize() override;
    void ReportStart() override;
    void FetchData(bool& eof) override;
    void ReportEnd() override;

private:
    std::vector<DocumentRef> mDevices;
    std::shared_ptr<CDataSource> mStore;
    std::shared_ptr<CDataSource> mProjectStore;
    std::string mProjectName, mChainName;
    std::int16_t mRecord = 0;
};

} // namespace reports
