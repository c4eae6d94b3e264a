#pragma once
// The list of a chain's devices: name, type and address, one line per device, the accessories included.

#include <memory>
#include <string>
#include <vector>

#include "framework/IDocument.h"
#include "platform/report/ActiveReport.h"

class CDataSource;

namespace reports {

class RDeviceChainDevices : public platform::ActiveReport {
public:
    RDeviceChainDevices();
    // The chain's data source: kept, nothing read from it.
    std::shared_ptr<CDataSource> DataSource;
    std::vector<DocumentRef> Devices;

    // The "Type" a device prints; empty for a document that is no device of a chain.
    static std::string DeviceTypeText(const DocumentRef& document);

protected:
    void DataInitialize() override;
    void FetchData(bool& eof) override;

private:
    std::int16_t mRecord = 0;
};

} // namespace reports
