#pragma once
// The macros of a DQ57xx device that hold commands, each one row with its number, name and command lines,
// and a note that the empty ones are left out while any is.

#include <cstdint>

#include "reports/RDQ57xxSubReport.h"

namespace reports {

class RDQ57xxMacros : public RDQ57xxSubReport {
public:
    RDQ57xxMacros();

protected:
    void DataInitialize() override;
    void FetchData(bool& eof) override;
    void SectionFormat(platform::ReportSection& section) override;

private:
    void Detail_BeforePrint(platform::ReportSection& detail);
    void GroupFooter1_Format(platform::ReportSection& footer);

    std::int16_t mNext = 0;    // the next macro number to read
    std::int16_t mListed = 0;  // macros listed so far
    // A list without any macro still prints its captions and the note: one record that prints no row.
    bool mNoneRow = false;
    bool mNoneRowDone = false;
};

} // namespace reports
