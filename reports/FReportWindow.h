#pragma once
// The report windows of projects, device chains and DQ57xx devices: one design, a row per kind. A window
// runs its document's master report when it is created (asking first whether the presets' contents are
// included), and again, with that answer, when it is shown again after what the report reads changed; it
// shows the pages in the viewer and exports them as PDF.
//
// A report that cannot be created says why and opens no window; the live settings of the devices are back
// as they were (the device report restores them on every way out).

#include <memory>
#include <string>
#include <vector>

#include "framework/IDocument.h"
#include "framework/ViewForm.h"

namespace platform {
class CommandButton;
class ReportViewer;
} // namespace platform

namespace reports {

class RMasterReport;

struct ReportWindowKind {
    const char* ViewClass;
    const char* Caption;  // empty: the device's model name and " Halvin Report"
    bool AsksPresets;
    bool Hourglass;
    bool EscCloses;
};

class FReportWindow : public ViewForm {
    Q_OBJECT

public:
    explicit FReportWindow(const ReportWindowKind& kind);
    ~FReportWindow() override;

    // The kinds this build registers; the older models' windows join as their reports come.
    static const std::vector<ReportWindowKind>& Kinds();

    platform::ReportViewer* ARViewer;
    platform::CommandButton* cmdExportPDF;

    void Show(const std::string& index) override;
    void Update(const std::shared_ptr<IDocument>& source, const std::string& name, const vb::Variant& value) override;
    void Create(const std::shared_ptr<IDocument>& document, const std::shared_ptr<CViewTemplate>& viewTemplate,
                const std::shared_ptr<CDocViewFactory>& factory, IView* implementer = nullptr) override;

    const std::shared_ptr<RMasterReport>& Report() const { return mReport; }
    const ReportWindowKind& Kind() const { return mKind; }

private:
    // Runs the document's master report and shows its pages; raises when the report cannot be made, the old
    // pages (if any) kept. The report is held here as well: whatever closes the window meanwhile, the run
    // ends on a live report.
    void MakePages(const DocumentRef& document, std::shared_ptr<RMasterReport> report);
    void cmdExportPDF_Click();
    void Form_Resize();
    void Form_KeyDown(int& keyCode, int shift);

    ReportWindowKind mKind;
    std::shared_ptr<RMasterReport> mReport;
    bool mPresetContents = false;
    bool mFitted = false;  // kept inside the screen's area at its first show
    std::string mPagesOf;  // ReportedState of the document when the pages were made
};

// What a report of the document reads, in a form to compare: the documents above it, it and every document
// under it, each by its key, its name and a digest of its saved values. Equal states give equal pages.
std::string ReportedState(const DocumentRef& document);

// The caption of a document's report window and printed document: "Project Report", "Device Chain Report"
// or the model and " Halvin Report".
std::string ReportWindowCaption(const ReportWindowKind& kind, const DocumentRef& document);

} // namespace reports
