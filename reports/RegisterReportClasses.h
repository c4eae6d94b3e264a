#pragma once
// The reports' part of the program's registration: the report windows' view classes and the report printer
// through which the documents print their reports.

class CDocViewFactory;

namespace reports {

void RegisterReportClasses(CDocViewFactory& factory);

} // namespace reports
