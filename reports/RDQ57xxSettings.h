#pragma once
// All settings of one DQ57xx device in one section, its sub-reports placed after those the model lacks are
// removed: the current settings, or one stored user preset replayed into the document first.

#include <string>
#include <vector>

#include "reports/RDQ57xxSubReport.h"

namespace reports {

class RDQ57xxSettings : public RDQ57xxSubReport {
public:
    RDQ57xxSettings();
    // 16 to 47 prints that user preset; anything else the current settings.
    std::int16_t PresetNumber = 0;
    std::string PresetSettings;

    // The sub-reports of the section, in the order the report wires them.
    static const std::vector<DQ57xxSubReportRow>& SubReportRows();

protected:
    void DataInitialize() override;
    void ReportStart() override;
    void FetchData(bool& eof) override;

private:
    bool PrintsPreset() const { return PresetNumber >= 16 && PresetNumber <= 47; }
    void Wire(const DQ57xxSubReportRow& row);

    bool mFieldsAdded = false;
    std::int16_t mRecord = 0;
};

} // namespace reports
