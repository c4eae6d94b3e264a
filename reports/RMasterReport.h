#pragma once
// What the master reports of projects, chains and devices share beyond the engine: the preset flag, the
// header block's time, the page bands every master prints and the merging of other masters' pages.

#include <functional>
#include <memory>
#include <string>

#include "framework/IDocument.h"
#include "platform/report/ActiveReport.h"
#include "platform/runtime/DateTime.h"

namespace reports {

class RMasterReport : public platform::ActiveReport {
public:
    // Whether the DQ57xx device reports also print the contents of their stored user presets.
    bool ReportPresetContents = false;
    // Called after every master report merged into this one, nested ones included (a progress bar).
    std::function<void()> MergeProgress;
    // The time "ReportDate" prints; the clock's present time when not set.
    std::function<vb::DateTime()> ReportTime;

    // The document the report prints; a master report without one cannot run.
    virtual void SetDocument(const DocumentRef& document) = 0;

protected:
    vb::DateTime ReportNow() const;

    // Page header: the small logo at the left, the title at the right and the rule under both.
    void AddMasterPageHeader(int height, const char* titleName, const char* title, int titleLeft, int titleWidth,
                             bool smallTitle);
    // The company block of the detail: "CompanyName" over the four contact lines, the large logo over the
    // same place (the header block shows one or the other).
    static void AddCompanyBlock(platform::ReportSection& detail, int logoTop);
    // Page footer: the rule, "FooterText" and "Page" n "of" N.
    void AddMasterPageFooter(int height, int footerTextTop);

    // Runs the report and moves its pages, as they were rendered, after this report's pages.
    void MergePages(RMasterReport& other);
    // After the last merge: the pages are committed and every one of them prints.
    void FinishMerging();
};

// A device chain as the reports see it: a document with a session and a transport.
bool IsReportChain(const DocumentRef& document);
// A device of a chain that prints a master report of its own (the six-model line and the two older models).
bool IsReportedDevice(const DocumentRef& document);
// A master report's document, or nothing for one that has no master report (accessories, other classes).
std::shared_ptr<RMasterReport> NewMasterReport(const DocumentRef& document);
// How many master reports a report of the document merges, nested ones included.
int MergedReportCount(const DocumentRef& document);

} // namespace reports
