#pragma once
// The file browser's property sheet: takes the pages handlers add, shows each as a tab, makes a page's
// window (and sends its procedure WM_INITDIALOG) the first time it is needed, tells the made pages of
// OK and Apply, and destroys every page when it goes.

#include <QDialog>
#include <vector>

#include "platform/shell/QtDialogPage.h"

class QTabWidget;

namespace platform {

class QtPropertySheet : public QDialog {
    Q_OBJECT
public:
    explicit QtPropertySheet(const QString& caption, QWidget* parent = nullptr);
    ~QtPropertySheet() override;

    // The callback handed to IShellPropSheetExt::AddPages, with the sheet as its parameter.
    static BOOL AddPage(HPROPSHEETPAGE page, LPARAM sheet);
    LPARAM AddPageParameter() { return reinterpret_cast<LPARAM>(this); }

    int PageCount() const { return static_cast<int>(mPages.size()); }
    std::string PageTitle(int index) const;
    // The page's window, made on first use; null for an index out of range.
    QtDialogPage* Page(int index);
    // PSN_APPLY to every made page; true when each answered PSNRET_NOERROR.
    bool Apply();

private:
    struct Entry {
        HPROPSHEETPAGE Handle;
        QWidget* Tab;
        QtDialogPage* Window;
    };
    BOOL TakePage(HPROPSHEETPAGE page);

    QTabWidget* mTabs;
    std::vector<Entry> mPages;
};

} // namespace platform
