#pragma once
// The three-column list sub-reports of projects and chains: captions in a group header around every record,
// one detail line per record, an empty group footer.

#include "platform/report/ActiveReport.h"

namespace reports {

struct ReportListColumn {
    const char* Caption;
    const char* Field;
};

void AddThreeColumnList(platform::ActiveReport& report, const ReportListColumn (&columns)[3], int footerHeight);

} // namespace reports
