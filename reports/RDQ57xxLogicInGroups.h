#pragma once
// The logic-input groups of a DQ57xx device: for each group that selects inputs, one row per combination of
// its pins (as a binary pattern) with the command that combination runs.

#include <cstdint>
#include <string>

#include "reports/RDQ57xxSubReport.h"

namespace reports {

class RDQ57xxLogicInGroups : public RDQ57xxSubReport {
public:
    RDQ57xxLogicInGroups();

    // The digits of the number's absolute value in the base (2 to 36, digits then capitals); an empty text
    // for any other base. A failure is raised with this function's name as its source.
    static std::string ConvertDecToBaseN(double number, std::uint8_t base);

protected:
    void DataInitialize() override;
    void FetchData(bool& eof) override;
    void SectionFormat(platform::ReportSection& section) override;

private:
    void GroupFooter1_Format(platform::ReportSection& footer);
    bool TakeNextGroup();

    std::int16_t mGroup = 0;
    std::int32_t mValue = 0;
    std::int16_t mPins = 0;
    std::string mPinsText;
    bool mTaken = false;
    bool mAnyGroup = false;
    // A list without any group still prints its captions and the note: one record that prints no row.
    bool mNoneRow = false;
    bool mNoneRowDone = false;
};

} // namespace reports
