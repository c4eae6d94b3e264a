#pragma once
// The list of a project's device chains: one line per chain with its session and transport.

#include <vector>

#include "framework/IDocument.h"
#include "platform/report/ActiveReport.h"

namespace reports {

class RProjectDeviceChains : public platform::ActiveReport {
public:
    RProjectDeviceChains();
    std::vector<DocumentRef> DeviceChains;

protected:
    void DataInitialize() override;
    void FetchData(bool& eof) override;

private:
    std::int16_t mRecord = 0;
};

} // namespace reports
