#pragma once
// Printing a report's pages through the print prompt: the user picks the printer, copies and pages.

#include <string>

#include "platform/report/ReportPage.h"

namespace platform {

struct ReportPrintResult {
    bool Printed = false;  // false when cancelled or failed
    int LastPage = 0;      // the last page sent to the printer (1-based), 0 when none
    std::string Error;     // why it failed; empty when cancelled
};

// lastPage: the highest page the prompt offers and prints (0 for the last page there is).
ReportPrintResult PrintReportPages(const ReportPages& pages, const std::string& title, int lastPage = 0);

} // namespace platform
