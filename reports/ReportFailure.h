#pragma once
// How a report that could not be created or printed is told: logged under the caller's name and shown as
// "The report could not be created: " and the reason, titled "Report".

#include <exception>

namespace reports {

void ShowReportFailure(const char* className, const char* procedure, const std::exception& error);

} // namespace reports
