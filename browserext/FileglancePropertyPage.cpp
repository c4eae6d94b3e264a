#include "browserext/FileglancePropertyPage.h"

#include <memory>

#include "browserext/FileglanceModule.h"
#include "browserext/FileglanceResources.h"
#include "browserext/FileglanceTrailer.h"

using namespace platform;

namespace {

constexpr DWORD kReadOnlyField = ES_READONLY;  // no WS_BORDER: the fields read as plain text

constexpr DialogItem kItems[] = {
    {IDC_STATIC, DialogItemKind::Label, "File type:", 7, 7, 29, 10, 0},
    {IDC_STATIC, DialogItemKind::Label, "Device type:", 7, 21, 42, 10, 0},
    {IDC_STATIC, DialogItemKind::Label, "Description:", 7, 36, 37, 10, 0},
    {IDC_STATIC, DialogItemKind::Label, "Copyright:", 7, 62, 37, 10, 0},
    {IDC_FILETYPE, DialogItemKind::Edit, "", 54, 7, 134, 11, kReadOnlyField},
    {IDC_DEVICETYPE, DialogItemKind::Edit, "", 54, 21, 134, 11, kReadOnlyField},
    {IDC_DESCRIPTION, DialogItemKind::Edit, "", 54, 36, 134, 22, kReadOnlyField | ES_MULTILINE},
    {IDC_COPYRIGHT, DialogItemKind::Edit, "", 54, 62, 134, 11, kReadOnlyField},
    {IDC_RIGHTS, DialogItemKind::Edit, "", 54, 73, 134, 10, kReadOnlyField},
};

constexpr DialogTemplate kPage{IDD_PROPPAGE, "Property Page", 195, 127, "MS Sans Serif", 8, kItems};

void FillFields(DialogWindow* dialog, const std::string& path) {
    FileglanceTrailer trailer;
    if (!ReadFileglanceTrailer(path, trailer)) return;
    const DqbTrailer& t = trailer.Fields;
    dialog->SetItemText(IDC_FILETYPE, FieldText(t.FileType, sizeof t.FileType));
    dialog->SetItemText(IDC_DEVICETYPE, trailer.DeviceType);
    dialog->SetItemText(IDC_DESCRIPTION, DescriptionText(t));
    dialog->SetItemText(IDC_COPYRIGHT, FieldText(t.RightsHolder, sizeof t.RightsHolder));
    dialog->SetItemText(IDC_RIGHTS, FieldText(t.Rights, sizeof t.Rights));
}

} // namespace

const DialogTemplate& FileglancePageTemplate() { return kPage; }

void AddFileglancePage(const std::string& path, LPFNADDPROPSHEETPAGE addPage, LPARAM parameter) {
    auto copy = std::make_unique<std::string>(path);
    PROPSHEETPAGE page;
    page.dwFlags = PSP_DLGINDIRECT | PSP_USETITLE | PSP_USECALLBACK;
    page.pResource = &kPage;
    page.pszTitle = kFileglanceTitle;
    page.pfnDlgProc = &FileglancePageProc;
    page.pfnCallback = &FileglancePageCallback;
    page.lParam = reinterpret_cast<LPARAM>(copy.get());
    // The page's release callback gives the lock and the copy back, whoever destroys it.
    FileglanceModule::Lock();
    HPROPSHEETPAGE handle = CreatePropertySheetPage(&page);
    if (!handle) {
        FileglanceModule::Unlock();
        return;
    }
    copy.release();
    if (!addPage(handle, parameter)) DestroyPropertySheetPage(handle);
}

INT_PTR FileglancePageProc(DialogWindow* dialog, UINT message, WPARAM, LPARAM lParam) {
    if (!dialog) return FALSE;
    if (message == WM_INITDIALOG) {
        const auto* page = reinterpret_cast<const PROPSHEETPAGE*>(lParam);
        if (page && page->lParam) FillFields(dialog, *reinterpret_cast<const std::string*>(page->lParam));
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
        if (notice && notice->code == PSN_APPLY) {
            dialog->SetMessageResult(PSNRET_NOERROR);
            return TRUE;
        }
    }
    return FALSE;
}

UINT FileglancePageCallback(DialogWindow*, UINT message, PROPSHEETPAGE* page) {
    if (message == PSPCB_RELEASE && page) {
        delete reinterpret_cast<std::string*>(page->lParam);
        page->lParam = 0;
        FileglanceModule::Unlock();
    }
    return 1;
}
