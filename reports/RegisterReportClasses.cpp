/*
 * Registers a view class for each report window kind, whose creator keeps its own copy of the
 * kind, and installs the function that prints a document's report.
 */
#include "reports/RegisterReportClasses.h"

#include "framework/CDocViewFactory.h"
#include "reports/FReportWindow.h"
#include "reports/PrintDocumentReport.h"

namespace reports {

void RegisterReportClasses(CDocViewFactory& factory) {
    for (const ReportWindowKind& kind : FReportWindow::Kinds())
        factory.RegisterViewClass(kind.ViewClass, [kind]() -> IView* { return new FReportWindow(kind); });
    factory.SetReportPrinter([](const DocumentRef& document) { PrintDocumentReport(document); });
}

} // namespace reports
