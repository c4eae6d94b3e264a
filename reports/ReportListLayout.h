#pragma once
// The list sub-reports: the three-column lists of projects and chains (captions in a group header, one
// detail line per record, an empty group footer) and the framed grids of a device's lists.

#include <initializer_list>

#include "platform/report/ActiveReport.h"

namespace reports {

struct ReportListColumn {
    const char* Caption;
    const char* Field;
};

void AddThreeColumnList(platform::ActiveReport& report, const ReportListColumn (&columns)[3], int footerHeight);

// A framed grid column of the device lists: its caption in the header band, its value box under it in the
// detail band, the same left edge and width.
struct ReportGridColumn {
    const char* Caption;
    const char* Field;
    int Left, Width;
};

// Adds the columns' captions ("lbl" + field, top 90, 270 high) and value boxes ("txt" + field, top 0) of
// the given height; returns nothing the caller needs, the controls are found by name.
void AddGridColumns(platform::ReportSection& header, platform::ReportSection& detail,
                    std::initializer_list<ReportGridColumn> columns, int valueHeight);

} // namespace reports
