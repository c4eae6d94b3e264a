#pragma once
// Pages of a property sheet. A handler describes a page (template, title, dialog procedure, its own
// parameter and a callback) and makes it with CreatePropertySheetPage; the sheet that accepts it makes
// its window from the template when needed, sends the procedure its messages, and finally destroys the
// page, which calls the callback with PSPCB_RELEASE so the handler can free what the page held.

#include "platform/shell/DialogTemplate.h"
#include "platform/shell/DialogWindow.h"

namespace platform {

// Messages to a dialog procedure.
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_INITDIALOG = 0x0110;  // lParam: the page's PROPSHEETPAGE, as the sheet keeps it

// A notification (WM_NOTIFY's lParam).
struct NMHDR {
    DialogWindow* hwndFrom = nullptr;
    std::uintptr_t idFrom = 0;
    UINT code = 0;
};
constexpr UINT PSN_APPLY = static_cast<UINT>(-202);  // the sheet's OK or Apply: answer PSNRET_NOERROR or an error
constexpr LRESULT PSNRET_NOERROR = 0;
constexpr LRESULT PSNRET_INVALID = 1;

struct PROPSHEETPAGE;
using DLGPROC = INT_PTR (*)(DialogWindow* dialog, UINT message, WPARAM wParam, LPARAM lParam);
// window is null for PSPCB_RELEASE.
using LPFNPSPCALLBACK = UINT (*)(DialogWindow* window, UINT message, PROPSHEETPAGE* page);
constexpr UINT PSPCB_RELEASE = 1;

constexpr DWORD PSP_DLGINDIRECT = 0x1;  // pResource is the template
constexpr DWORD PSP_USETITLE = 0x8;
constexpr DWORD PSP_USECALLBACK = 0x80;

struct PROPSHEETPAGE {
    DWORD dwSize = sizeof(PROPSHEETPAGE);
    DWORD dwFlags = 0;
    const DialogTemplate* pResource = nullptr;
    const char* pszTitle = nullptr;  // the tab's text, Windows-1252; the template's caption without PSP_USETITLE
    DLGPROC pfnDlgProc = nullptr;
    LPARAM lParam = 0;  // the handler's own
    LPFNPSPCALLBACK pfnCallback = nullptr;
};

struct PropSheetPageData;
using HPROPSHEETPAGE = PropSheetPageData*;
// The sheet's callback that takes a page: TRUE when it took it.
using LPFNADDPROPSHEETPAGE = BOOL (*)(HPROPSHEETPAGE page, LPARAM parameter);

// Copies the description (and its title); null when it names no template or no procedure.
HPROPSHEETPAGE CreatePropertySheetPage(const PROPSHEETPAGE* page);
// Calls the release callback and frees the page; FALSE for a handle that is no page.
BOOL DestroyPropertySheetPage(HPROPSHEETPAGE page);
// The sheet's copy of a page's description (what WM_INITDIALOG carries); null for a handle that is no page.
PROPSHEETPAGE* PropertySheetPageOf(HPROPSHEETPAGE page);
// The tab's text.
std::string PropertySheetPageTitle(HPROPSHEETPAGE page);

} // namespace platform
