/*
 * Shows one page of a report at a time in a scroll area, under a bar of buttons and a page box.
 * Buttons, keys, the page box and the wheel change the page through ShowPage or the zoom through
 * SetZoom; both store a value held within its range and then call Refresh. Refresh brings the page
 * number into line with the report's present pages and hands page, paper size and zoom to the page
 * widget, which sizes itself and draws. Printing passes the same pages to the print prompt,
 * whatever the zoom.
 */
#include "platform/report/ReportViewer.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "platform/report/ActiveReport.h"
#include "platform/report/ReportPrint.h"
#include "platform/system/QtText.h"

namespace platform {

namespace {
// An inch is 1440 twips, so 1440 / 96 = 15; paper 12240 twips wide takes 816 pixels at zoom 1.
constexpr double kReportViewerTwipsPerPixel = 15.0;  // 96 dpi
constexpr double kReportViewerMinZoom = 0.1, kReportViewerMaxZoom = 4.0;
} // namespace

// The page itself, white on the grey of the scroll area, drawn from its operations at the present zoom.
class ReportViewerPage : public QWidget {
public:
    explicit ReportViewerPage(QWidget* parent) : QWidget(parent) {}
    // Borrowed from the report the viewer holds and set anew by Refresh; null leaves a blank white
    // sheet.
    const ReportPage* page = nullptr;
    // Letter paper, 8.5 by 11 inches at 1440 twips each, until a report brings its own size.
    QSizeF twips{12240, 15840};
    double zoom = 1.0;

    // Rounds to the nearest pixel and keeps at least one: 12240 twips at zoom 0.1 give 81.6, so 82
    // pixels.
    void Resize() {
        resize(std::max(1, static_cast<int>(twips.width() / kReportViewerTwipsPerPixel * zoom + 0.5)),
               std::max(1, static_cast<int>(twips.height() / kReportViewerTwipsPerPixel * zoom + 0.5)));
        // Turning to another page often leaves the size as it was, and then the resize alone would
        // not repaint.
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (!page) return;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // From here on the painter's unit is the twip, so a page draws with the same coordinates
        // at any zoom.
        painter.scale(zoom / kReportViewerTwipsPerPixel, zoom / kReportViewerTwipsPerPixel);
        page->Render(painter);
    }
};

ReportViewer::ReportViewer(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 2);
    // Refresh finds the buttons again by these object names, so a name changed here must change
    // there too. Without focus of their own, a click on them leaves the keyboard where it was.
    auto button = [&](const char* name, const char* text, auto slot) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromLatin1(text));
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, slot);
        bar->addWidget(b);
        return b;
    };
    button("cmdFirst", "|<", [this] { FirstPage(); });
    button("cmdPrevious", "<", [this] { PreviousPage(); });
    mPageBox = new QLineEdit(this);
    mPageBox->setObjectName("txtPage");
    mPageBox->setFixedWidth(90);
    mPageBox->setAlignment(Qt::AlignCenter);
    connect(mPageBox, &QLineEdit::returnPressed, this, [this] {
        // "7" or "7 of 12" both go to page 7; anything else puts the box back.
        bool ok = false;
        const int n = mPageBox->text().section(' ', 0, 0).toInt(&ok);
        if (ok) ShowPage(n);
        else Refresh();
    });
    bar->addWidget(mPageBox);
    button("cmdNext", ">", [this] { NextPage(); });
    button("cmdLast", ">|", [this] { LastPage(); });
    bar->addSpacing(12);
    button("cmdZoomOut", "-", [this] { ZoomOut(); });
    button("cmdZoomIn", "+", [this] { ZoomIn(); });
    button("cmdFitWidth", "Page Width", [this] { FitWidth(); });
    button("cmdWholePage", "Whole Page", [this] { WholePage(); });
    bar->addSpacing(12);
    button("cmdPrint", "Print...", [this] { Print(); });
    bar->addStretch(1);
    layout->addLayout(bar);

    mScroll = new QScrollArea(this);
    mScroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    mScroll->setBackgroundRole(QPalette::Dark);
    mScroll->setWidgetResizable(false);
    mPageView = new ReportViewerPage(mScroll);
    mScroll->setWidget(mPageView);
    // Wheel events reach the viewport first, so the filter sits there to act before the scroll
    // area scrolls.
    mScroll->viewport()->installEventFilter(this);
    layout->addWidget(mScroll, 1);
    setFocusPolicy(Qt::StrongFocus);
    Refresh();
}

ReportViewer::~ReportViewer() = default;

void ReportViewer::SetReportSource(std::shared_ptr<ActiveReport> report) {
    mReport = std::move(report);
    mPage = PageCount() > 0 ? 1 : 0;
    Refresh();
}

const ReportPages* ReportViewer::Pages() const { return mReport ? &mReport->Pages() : nullptr; }

int ReportViewer::PageCount() const { return Pages() ? Pages()->Count() : 0; }

void ReportViewer::ShowPage(int page) {
    const int count = PageCount();
    // No pages is a case of its own, since std::clamp needs its lower bound, 1, not to exceed the
    // upper.
    mPage = count == 0 ? 0 : std::clamp(page, 1, count);
    Refresh();
    mScroll->verticalScrollBar()->setValue(0);
}

std::string ReportViewer::PageBoxText() const {
    return std::to_string(mPage) + " of " + std::to_string(PageCount());
}

void ReportViewer::SetZoom(double zoom) {
    mZoom = std::clamp(zoom, kReportViewerMinZoom, kReportViewerMaxZoom);
    Refresh();
}

// Two pixels are held back from the viewport's width: 1022 pixels and 12240 twips give 1020 / 816,
// a zoom of 1.25.
void ReportViewer::FitWidth() {
    const double width = std::max(1, mScroll->viewport()->width() - 2);
    SetZoom(width / (mPageView->twips.width() / kReportViewerTwipsPerPixel));
}

void ReportViewer::WholePage() {
    const QSize area = mScroll->viewport()->size();
    const double byWidth = std::max(1, area.width() - 2) / (mPageView->twips.width() / kReportViewerTwipsPerPixel);
    const double byHeight = std::max(1, area.height() - 2) / (mPageView->twips.height() / kReportViewerTwipsPerPixel);
    // The tighter direction decides: 1 by width and 0.5 by height give 0.5, so the whole sheet
    // shows.
    SetZoom(std::min(byWidth, byHeight));
}

bool ReportViewer::Print(std::string* error) {
    if (!Pages() || PageCount() == 0) return false;
    const ReportPrintResult result = PrintReportPages(*Pages(), PrintTitle, mReport ? mReport->LastPageToPrint : 0);
    if (error) *error = result.Error;
    return result.Printed;
}

void ReportViewer::Refresh() {
    const int count = PageCount();
    // The report's page count may have changed since the last call: page 9 becomes 5 when only 5
    // are left, and 0 becomes 1 once there are pages.
    if (mPage > count) mPage = count;
    if (mPage == 0 && count > 0) mPage = 1;
    // mPage counts from 1, Item from 0.
    mPageView->page = mPage > 0 ? &Pages()->Item(mPage - 1) : nullptr;
    if (mReport)
        mPageView->twips = QSizeF(mReport->PageSetup.PaperWidth, mReport->PageSetup.PaperHeight);
    mPageView->zoom = mZoom;
    mPageView->Resize();
    mPageBox->setText(ToQString(PageBoxText()));
    // With no pages both numbers are 0, so neither this test nor the next holds and all four
    // buttons are disabled.
    for (const char* name : {"cmdFirst", "cmdPrevious"})
        if (auto* b = findChild<QToolButton*>(name)) b->setEnabled(mPage > 1);
    for (const char* name : {"cmdNext", "cmdLast"})
        if (auto* b = findChild<QToolButton*>(name)) b->setEnabled(mPage < count);
    if (auto* b = findChild<QToolButton*>("cmdPrint")) b->setEnabled(count > 0);
}

void ReportViewer::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_PageUp: PreviousPage(); break;
    case Qt::Key_PageDown: NextPage(); break;
    case Qt::Key_Home: FirstPage(); break;
    case Qt::Key_End: LastPage(); break;
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

bool ReportViewer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mScroll->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const int delta = wheel->angleDelta().y();
        if (wheel->modifiers() & Qt::ControlModifier) {
            if (delta > 0) ZoomIn();
            else if (delta < 0) ZoomOut();
            // Returning true consumes the event; otherwise the page would scroll as well as zoom.
            return true;
        }
        // At the end of a page the wheel turns to the next one, at its top back to the one before.
        QScrollBar* bar = mScroll->verticalScrollBar();
        // A page that fits the viewport has its scroll bar's minimum and maximum equal, so there
        // each wheel step turns a page.
        if (delta < 0 && bar->value() >= bar->maximum() && mPage < PageCount()) {
            NextPage();
            return true;
        }
        if (delta > 0 && bar->value() <= bar->minimum() && mPage > 1) {
            PreviousPage();
            // Must follow PreviousPage, which scrolls to the top; going backwards, reading carries
            // on from the foot of the page.
            bar->setValue(bar->maximum());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace platform
