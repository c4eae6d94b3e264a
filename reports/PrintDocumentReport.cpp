/*
 * Prints a document's master report under a title taken from the window kind that matches the
 * document. NewMasterReport supplies the report, and the title search compares class names with
 * the list from FReportWindow. A null report, an unprinted result and a standard exception thrown
 * while printing all give false, so the caller learns only whether something was printed.
 */
#include "reports/PrintDocumentReport.h"

#include "framework/MDebug.h"
#include "platform/system/Prompts.h"
#include "reports/FReportWindow.h"
#include "reports/RMasterReport.h"
#include "reports/ReportDocuments.h"
#include "reports/ReportFailure.h"

namespace reports {

namespace {

std::string PrintedReportTitle(const DocumentRef& document) {
    for (const ReportWindowKind& kind : FReportWindow::Kinds()) {
        const std::string view = kind.ViewClass;
        const std::string cls = ReportClassName(document);
        // FDQ57xxReport takes whatever is neither a chain nor one of the three named classes, so a
        // class that gets its own window must also be excluded there.
        const bool matches = (view == "FProjectReport" && cls == "CProject") ||
                             (view == "FDeviceChainReport" && IsReportChain(document)) ||
                             (view == "FDQ3612Report" && cls == "CDQ3612") || (view == "FDQ310Report" && cls == "CDQ310") ||
                             (view == "FDQ57xxReport" && !IsReportChain(document) && cls != "CProject" &&
                              cls != "CDQ3612" && cls != "CDQ310");
        if (matches) return ReportWindowCaption(kind, document);
    }
    return "Report";
}

} // namespace

bool PrintDocumentReport(const DocumentRef& document) {
    std::shared_ptr<RMasterReport> report = NewMasterReport(document);
    if (!report) return false;
    try {
        const platform::ReportPrintResult result = report->PrintReport(PrintedReportTitle(document));
        // A result that is unprinted but has no error text returns false without a message.
        if (!result.Printed && !result.Error.empty()) {
            LogError("PrintDocumentReport", "PrintReport()", 0, result.Error);
            platform::MsgBox("The report could not be printed: " + result.Error,
                             platform::vbOKOnly | platform::vbExclamation, "Report");
        }
        return result.Printed;
    } catch (const std::exception& e) {
        ShowReportFailure("PrintDocumentReport", "PrintReport()", e);
        return false;
    }
}

} // namespace reports
