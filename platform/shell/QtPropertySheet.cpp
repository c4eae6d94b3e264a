/*
 * Turns property page handles into tabs of a Qt dialog, in stages. TakePage records a handle with
 * an empty tab, Page builds the dialog window inside that tab when it is first wanted, and the
 * destructor undoes both. The entry list and the tab widget grow together, so one index means the
 * same page in both. OK and Apply run the same pass over the pages that have a window.
 */
#include "platform/shell/QtPropertySheet.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/system/QtText.h"

namespace platform {

namespace {
// As many pages as a sheet takes; later ones are refused, and their handler destroys them.
constexpr int kMaxPages = 100;
} // namespace

QtPropertySheet::QtPropertySheet(const QString& caption, QWidget* parent) : QDialog(parent), mTabs(new QTabWidget(this)) {
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mTabs);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // A page that refuses keeps the dialog open; Cancel closes it without asking the pages.
        if (Apply()) accept();
    });
    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, [this] { Apply(); });
    connect(mTabs, &QTabWidget::currentChanged, this, [this](int index) { Page(index); });
}

QtPropertySheet::~QtPropertySheet() {
    // Windows first, then the pages: a page's release callback may free what its procedure used.
    for (Entry& e : mPages) {
        // Deleting the window also takes it out of its tab, so the tab does not delete it again
        // later. For a page never opened the pointer is null and nothing happens.
        delete e.Window;
        e.Window = nullptr;
    }
    for (Entry& e : mPages) DestroyPropertySheetPage(e.Handle);
}

BOOL QtPropertySheet::AddPage(HPROPSHEETPAGE page, LPARAM sheet) {
    auto* self = reinterpret_cast<QtPropertySheet*>(sheet);
    return self ? self->TakePage(page) : FALSE;
}

BOOL QtPropertySheet::TakePage(HPROPSHEETPAGE page) {
    // TRUE passes the page to the sheet, whose destructor then destroys it; after FALSE it still
    // belongs to the caller.
    if (!PropertySheetPageOf(page) || PageCount() >= kMaxPages) return FALSE;
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    // The entry must be in the list before addTab: adding the first tab emits currentChanged,
    // which calls Page(0) at once and would find no entry.
    mPages.push_back({page, tab, nullptr});
    mTabs->addTab(tab, ToQString(PropertySheetPageTitle(page)));
    return TRUE;
}

std::string QtPropertySheet::PageTitle(int index) const {
    return index >= 0 && index < PageCount() ? PropertySheetPageTitle(mPages[index].Handle) : std::string();
}

QtDialogPage* QtPropertySheet::Page(int index) {
    if (index < 0 || index >= PageCount()) return nullptr;
    Entry& e = mPages[index];
    if (!e.Window) {
        PROPSHEETPAGE* psp = PropertySheetPageOf(e.Handle);
        // The window is stored before WM_INITDIALOG goes out, so a call to Page for the same index
        // from within the procedure gets this window and does not build a second one.
        e.Window = new QtDialogPage(*psp->pResource, psp->pfnDlgProc, e.Tab);
        e.Tab->layout()->addWidget(e.Window);
        e.Window->Send(WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(psp));
    }
    return e.Window;
}

bool QtPropertySheet::Apply() {
    bool ok = true;
    for (Entry& e : mPages) {
        // A page without a window was never initialised, so there is nothing in it to apply.
        if (!e.Window) continue;
        NMHDR notice;
        notice.code = PSN_APPLY;
        // Set anew for each notice: a procedure that sets no result counts as agreeing, and a
        // refusal from an earlier Apply does not linger.
        e.Window->SetMessageResult(PSNRET_NOERROR);
        e.Window->Send(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notice));
        // The loop goes on after a refusal, so the remaining pages are still notified.
        if (e.Window->MessageResult() != PSNRET_NOERROR) ok = false;
    }
    return ok;
}

} // namespace platform
