/*
 * Asks the user for a printer and a page range, then draws the chosen pages on it one by one. An
 * empty report or a dismissed dialog returns early without setting an error text, while a failure
 * during printing sets one. Printed becomes true only after the painter has finished the whole
 * document.
 */
#include "platform/report/ReportPrint.h"

#include <algorithm>

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include "platform/system/Prompts.h"
#include "platform/system/QtText.h"

namespace platform {

ReportPrintResult PrintReportPages(const ReportPages& pages, const std::string& title, int lastPage) {
    ReportPrintResult result;
    const int count = lastPage > 0 ? std::min(lastPage, pages.Count()) : pages.Count();
    if (count == 0) return result;
    PrintDialog dialog;
    dialog.DialogTitle = title;
    dialog.MinPage = 1;
    dialog.MaxPage = count;
    if (!ShowPrinter(dialog)) return result;

    // Zero or less means no choice was made. The start is clamped first and then bounds the end,
    // so from 8 to 3 of 10 pages prints page 8 alone.
    const int first = std::clamp(dialog.FromPage > 0 ? dialog.FromPage : 1, 1, count);
    const int last = std::clamp(dialog.ToPage > 0 ? dialog.ToPage : count, first, count);
    QPrinter printer(QPrinter::HighResolution);
    if (!dialog.OutputFile.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(dialog.OutputFile));
    } else if (!dialog.PrinterName.empty()) {
        printer.setPrinterName(ToQString(dialog.PrinterName));
    }
    printer.setDocName(ToQString(title));
    printer.setCopyCount(std::max(1, dialog.Copies));
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));

    QPainter painter;
    if (!painter.begin(&printer)) {
        result.Error = "The printer could not be started.";
        return result;
    }
    // Pages are drawn in twips; the printer has its own resolution.
    const double scale = printer.resolution() / 1440.0;
    for (int n = first; n <= last; ++n) {
        // Starting the painter already opened the first page, so only later ones ask for a new
        // page.
        if (n > first && !printer.newPage()) {
            result.Error = "The printer could not start a new page.";
            painter.end();
            return result;
        }
        // Without the save and restore the scale would multiply from page to page.
        painter.save();
        painter.scale(scale, scale);
        pages.Item(n - 1).Render(painter);
        painter.restore();
        // Set after the drawing, so when page 4 of a run from 1 cannot be started, this still says
        // 3.
        result.LastPage = n;
    }
    if (!painter.end()) {
        result.Error = "The printer could not finish the document.";
        return result;
    }
    result.Printed = true;
    return result;
}

} // namespace platform
