#pragma once
// The device-wide options of a DQ3612: the two front-panel meters, the operating mode and the four volume
// adjustments, one record.

#include <memory>

#include "platform/report/ActiveReport.h"

class CDataSource;

namespace reports {

class RDQ3612Options : public platform::ActiveReport {
public:
    RDQ3612Options();
    std::shared_ptr<CDataSource> DataSource;

protected:
    void DataInitialize() override;
    void FetchData(bool& eof) override;

private:
    std::int16_t mRecord = 0;
};

} // namespace reports
