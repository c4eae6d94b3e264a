#pragma once
// The seventeen telephone options of a DQ310, one record: answering, gain control, panel lock, tones, line
// echo canceller, output mutes, noise suppression, phone gains and DTMF handling.

#include <memory>

#include "platform/report/ActiveReport.h"

class CDataSource;

namespace reports {

class RDQ310Options : public platform::ActiveReport {
public:
    RDQ310Options();
    std::shared_ptr<CDataSource> DataSource;

protected:
    void DataInitialize() override;
    void FetchData(bool& eof) override;

private:
    std::int16_t mRecord = 0;
};

} // namespace reports
