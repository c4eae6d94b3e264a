#pragma once
// The viewer control: shows a report's pages one at a time with page navigation, zoom and printing.

#include <memory>
#include <string>

#include <QWidget>

class QLineEdit;
class QScrollArea;
class QToolButton;

namespace platform {

class ActiveReport;
class ReportPages;
class ReportViewerPage;

class ReportViewer : public QWidget {
    Q_OBJECT
public:
    explicit ReportViewer(QWidget* parent = nullptr);
    ~ReportViewer() override;

    // The report whose present pages are shown; the viewer keeps it alive. Nothing shows an empty viewer.
    void SetReportSource(std::shared_ptr<ActiveReport> report);
    std::shared_ptr<ActiveReport> ReportSource() const { return mReport; }
    // The title the print dialog and the printed document carry.
    std::string PrintTitle = "Report";

    int PageCount() const;
    int CurrentPage() const { return mPage; }  // 1-based, 0 when there are no pages
    void ShowPage(int page);                   // clamped to the pages there are
    void FirstPage() { ShowPage(1); }
    void PreviousPage() { ShowPage(mPage - 1); }
    void NextPage() { ShowPage(mPage + 1); }
    void LastPage() { ShowPage(PageCount()); }
    std::string PageBoxText() const;  // "n of N"

    double Zoom() const { return mZoom; }  // 1 shows a page at its printed size on a 96 dpi screen
    void SetZoom(double zoom);
    void ZoomIn() { SetZoom(mZoom * 1.25); }
    void ZoomOut() { SetZoom(mZoom / 1.25); }
    void FitWidth();
    void WholePage();

    // Prints the pages through the print prompt; false when cancelled or failed (*error says why).
    bool Print(std::string* error = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const ReportPages* Pages() const;
    void Refresh();

    std::shared_ptr<ActiveReport> mReport;
    int mPage = 0;
    double mZoom = 1.0;
    QScrollArea* mScroll = nullptr;
    ReportViewerPage* mPageView = nullptr;
    QLineEdit* mPageBox = nullptr;
};

} // namespace platform
