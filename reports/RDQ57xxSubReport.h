#pragma once
// The detailed reports of a DQ57xx device (its settings tables, lists and graphs) as their parents wire them:
// the device's data source and, where a report needs it, the device's family engine.

#include <memory>

#include "platform/report/ActiveReport.h"

class CDataSource;
class IDQ57xx;

namespace reports {

class RDQ57xxSubReport : public platform::ActiveReport {
public:
    std::shared_ptr<CDataSource> DataSource;
    // Kept alive by the master report, which holds the device document.
    IDQ57xx* Device = nullptr;
};

using RDQ57xxSubReportMaker = std::shared_ptr<RDQ57xxSubReport> (*)();

// When a sub-report of the settings section prints: always, or only where the model has that kind of signal.
enum class DQ57xxPresence { Always, MicInputs, TelephoneInput, RSignals };

struct DQ57xxSubReportRow {
    const char* Control;      // the sub-report control of the layout
    const char* ReportClass;  // the report that fills it
    bool GetsDevice;
    DQ57xxPresence Present;
    RDQ57xxSubReportMaker Make;  // nullptr while that report is not built: the control stays empty
};

} // namespace reports
