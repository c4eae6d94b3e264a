#pragma once
// The list sub-reports: the three-column lists of projects and chains (captions in a group header, one
// detail line per record, an empty group footer) and the framed grids of a device's lists.

#include <initializer_list>

#include "platform/report/ActiveReport.h"
#include "reports/ReportLayout.h"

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

// Where the captions stand and how the cells look; the device lists keep the defaults.
struct ReportGridLook {
    int CaptionTop = 90, CaptionHeight = 270;
    ReportStyle Caption = ReportStyle::CaptionFramed;
    ReportStyle Value = ReportStyle::ValueFramed;
};

// Adds the columns' captions ("lbl" + field) and value boxes ("txt" + field, top 0) of the given height;
// returns nothing the caller needs, the controls are found by name.
void AddGridColumns(platform::ReportSection& header, platform::ReportSection& detail,
                    std::initializer_list<ReportGridColumn> columns, int valueHeight,
                    const ReportGridLook& look = {});

} // namespace reports
