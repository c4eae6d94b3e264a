#include "reports/FReportWindow.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string_view>

#include "comm/IDevice.h"
#include "comm/StatusDialog.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/IApplication.h"
#include "framework/IAttributeStore.h"
#include "framework/MDebug.h"
#include "framework/MHTMLHelp.h"
#include "framework/UserFileFolder.h"
#include "platform/report/ReportViewer.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Prompts.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Label.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/ProgressBar.h"
#include "reports/RMasterReport.h"
#include "reports/ReportFailure.h"

namespace reports {

using namespace platform;

namespace {
constexpr double kReportWindowTwipsPerPixel = 15.0;

// FNV-1a: a digest of a document's values that a changed value alters, without a copy of them all.
void Digest(std::uint64_t& digest, std::string_view text) {
    for (unsigned char c : text) digest = (digest ^ c) * 0x100000001b3ULL;
    digest = (digest ^ 0xffU) * 0x100000001b3ULL;
}

void AddReportedState(const IDocument& document, std::string& state) {
    state += document.Key();
    state += '\x1f';
    state += document.InstanceName();
    state += '\x1f';
    // The saved values only: the live ones (levels, loads, the link's state) are no part of a report.
    std::uint64_t digest = 0xcbf29ce484222325ULL;
    auto* store = dynamic_cast<const IAttributeStore*>(&document);
    if (const CDataSource* values = store ? store->Store().get() : nullptr) {
        for (int i = 0; i < values->Count(); ++i) {
            const auto attribute = values->AttributeAt(i);
            if (!attribute->Saved()) continue;
            const vb::Variant& value = attribute->Value();
            Digest(digest, attribute->Name());
            Digest(digest, value.IsEmpty() ? "\x01" : value.IsNull() ? "\x02" : value.IsObject() ? "\x03" : vb::CStr(value));
        }
    }
    state += std::to_string(digest);
    state += '\n';
}

void AddReportedTree(const DocumentRef& document, std::string& state) {
    AddReportedState(*document, state);
    for (const DocumentRef& child : document->Children())
        if (child) AddReportedTree(child, state);
}

} // namespace

std::string ReportedState(const DocumentRef& document) {
    std::string state;
    if (!document) return state;
    // The application at the top holds the program's live state, which no report reads.
    for (DocumentRef above = document->Parent(); above && above->Parent(); above = above->Parent())
        AddReportedState(*above, state);
    AddReportedTree(document, state);
    return state;
}

const std::vector<ReportWindowKind>& FReportWindow::Kinds() {
    static const std::vector<ReportWindowKind> kinds = {
        {"FDQ57xxReport", "", true, false, false},
        {"FProjectReport", "Project Report", true, true, true},
        {"FDeviceChainReport", "Device Chain Report", true, true, false},
        {"FDQ3612Report", "DQ3612 Report", false, false, false},
        {"FDQ310Report", "DQ310 Report", false, false, false},
    };
    return kinds;
}

std::string ReportWindowCaption(const ReportWindowKind& kind, const DocumentRef& document) {
    if (kind.Caption && *kind.Caption) return kind.Caption;
    auto* device = dynamic_cast<IDevice*>(document.get());
    return (device ? device->FriendlyName() : std::string()) + " Halvin Report";
}

FReportWindow::FReportWindow(const ReportWindowKind& kind) : mKind(kind) {
    SetName(kind.ViewClass);
    SetCaption(kind.Caption && *kind.Caption ? kind.Caption : "Report");
    SetKeyPreview(true);
    Move(0, 0, 13200, 10800);
    ARViewer = new ReportViewer(this);
    ARViewer->setObjectName("ARViewer");
    cmdExportPDF = new CommandButton(this);
    cmdExportPDF->SetName("cmdExportPDF");
    cmdExportPDF->SetCaption("Export PDF");
    cmdExportPDF->Move(7800, 120, 1455, 255);
    cmdExportPDF->Click.Connect([this] { cmdExportPDF_Click(); });
    Resize.Connect([this] { Form_Resize(); });
    KeyDown.Connect([this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); });
    Form_Resize();
}

FReportWindow::~FReportWindow() = default;

void FReportWindow::Create(const std::shared_ptr<IDocument>& document, const std::shared_ptr<CViewTemplate>& viewTemplate,
                           const std::shared_ptr<CDocViewFactory>& factory, IView*) {
    if (mKind.Hourglass) SetMousePointer(vbHourglass);
    ViewForm::Create(document, viewTemplate, factory, this);
    try {
        std::shared_ptr<RMasterReport> report = NewMasterReport(document);
        if (!report) vb::Raise(vb::errInvalidCall, "FReportWindow", "This document has no report.");
        if (mKind.AsksPresets)
            mPresetContents = MsgBox("Would you like to include the contents of your Presets in your report?",
                                     vbYesNo | vbQuestion) == vbYes;
        MakePages(document, report);
    } catch (const std::exception& e) {
        if (mKind.Hourglass) SetMousePointer(vbDefault);
        mReport.reset();
        ShowReportFailure("FReportWindow", "Create()", e);
        // The factory discards a view whose Create raised: no window with half a report.
        throw;
    }
    if (mKind.Hourglass) SetMousePointer(vbDefault);
    // Closed while the report ran: nothing is left to show, and the factory discards the view.
    if (!IsCreated()) vb::Raise(vb::errInvalidCall, "FReportWindow", "The report window was closed before its report was ready.");
    SetCaption(ReportWindowCaption(mKind, document));
    ARViewer->PrintTitle = ReportWindowCaption(mKind, document);
}

void FReportWindow::MakePages(const DocumentRef& document, std::shared_ptr<RMasterReport> report) {
    if (!report) vb::Raise(vb::errInvalidCall, "FReportWindow", "This document has no report.");
    report->ReportPresetContents = mPresetContents;
    StatusDialog* status = nullptr;
    auto closeStatus = [&] {
        if (!status) return;
        status->close();
        status->deleteLater();
        status = nullptr;
    };
    try {
        status = new StatusDialog();
        status->SetCaption("Creating Report");
        status->Text->SetCaption("Processing...");
        const int merged = MergedReportCount(document);
        if (merged > 0) {
            status->Progress->SetMax(merged);
            status->Progress->SetVisible(true);
            status->SetHeight(status->Height() + 420);
            report->MergeProgress = [status, done = 0]() mutable {
                status->Progress->SetValue(std::min(++done, static_cast<int>(status->Progress->Max())));
                status->Refresh();
            };
        }
        status->Show(vbModeless);
        status->Refresh();
        report->Run();
        report->MergeProgress = nullptr;
        mPagesOf = ReportedState(document);
    } catch (...) {
        closeStatus();
        throw;
    }
    closeStatus();
    mReport = report;
    ARViewer->SetReportSource(mReport);
}

void FReportWindow::Show(const std::string&) {
    // Shown again while its document changed since the pages were made: pages of what the project no longer
    // holds would pass for its report, so they are made anew, with the answer given to the preset question.
    const DocumentRef document = Document();
    if (mReport && document && ReportedState(document) != mPagesOf) {
        const int pointer = MousePointer();
        if (mKind.Hourglass) SetMousePointer(vbHourglass);
        try {
            MakePages(document, NewMasterReport(document));
        } catch (const std::exception& e) {
            SetMousePointer(pointer);
            ShowReportFailure("FReportWindow", "Show()", e);
            // The old pages are no longer the document's: the window goes rather than show them.
            platform::Unload(*this);
            return;
        }
        SetMousePointer(pointer);
        if (!IsCreated()) return;
    }
    auto app = GetApplication();
    QWidget* owner = app ? dynamic_cast<QWidget*>(app->MainFrame()) : nullptr;
    if (!mFitted) {
        // The design's size is larger than a small screen's (or a scaled one's) area: the viewer's scroll bar
        // and its page's foot would lie past the screen's edge, out of reach. The frame the window manager
        // will put round it counts too.
        mFitted = true;
        const QRect area = ScreenAvailableArea(owner ? owner : this);
        if (area.isValid()) {
            const QSize frame = ExpectedFrame(owner);
            const QSize room = area.size() - frame;
            if (width() > room.width() || height() > room.height())
                resize(std::max(1, std::min(width(), room.width())), std::max(1, std::min(height(), room.height())));
            move(MovedInside(QRect(pos(), size() + frame), area).topLeft());
        }
    }
    platform::Form::Show(vbModeless, owner);
}

void FReportWindow::Update(const std::shared_ptr<IDocument>&, const std::string&, const vb::Variant&) {}

void FReportWindow::cmdExportPDF_Click() {
    if (!mReport) return;
    FileDialog dialog;
    dialog.DialogTitle = "Export PDF";
    dialog.Filter = "PDF Files|*.pdf";
    dialog.InitDir = UserFileFolder();
    if (!ShowSave(dialog) || dialog.FileName.empty()) return;
    const int pointer = MousePointer();
    SetMousePointer(vbHourglass);
    try {
        // A file that cannot be written is said so by the export itself.
        if (mReport->ExportPDF(dialog.FileName)) RememberUserFileFolder(dialog.FileName);
    } catch (const std::exception& e) {
        ShowReportFailure("FReportWindow", "cmdExportPDF_Click()", e);
    }
    SetMousePointer(pointer);
}

void FReportWindow::Form_Resize() {
    // The viewer fills the inside of the window; the button stays on its toolbar strip.
    const int width = std::max(0, static_cast<int>(ScaleWidth() / kReportWindowTwipsPerPixel + 0.5));
    const int height = std::max(0, static_cast<int>(ScaleHeight() / kReportWindowTwipsPerPixel + 0.5));
    ARViewer->setGeometry(0, 0, width, height);
    cmdExportPDF->raise();
}

void FReportWindow::Form_KeyDown(int& keyCode, int) {
    if (keyCode == vbKeyF1) {
        ShowHelp("finder");
        keyCode = 0;
    } else if (keyCode == vbKeyEscape && mKind.EscCloses) {
        keyCode = 0;
        platform::Unload(*this);
    }
}

} // namespace reports
