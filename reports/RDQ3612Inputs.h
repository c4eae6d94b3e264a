#pragma once
// The eight inputs of a DQ3612, one row each: gain, mute, echo cancelling and noise cancelling.

#include <memory>

#include "platform/report/ActiveReport.h"

class CDataSource;

namespace reports {

class RDQ3612Inputs : public platform::ActiveReport {
public:
    RDQ3612Inputs();
    std::shared_ptr<CDataSource> DataSource;

protected:
    void DataInitialize() override;
    void FetchData(bool& eof) override;

private:
    std::int16_t mRow = 0;
};

} // namespace reports
