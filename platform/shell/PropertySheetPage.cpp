/*
 * Turns a caller's page description into a heap object that the sheet holds by handle. The copy is
 * shallow except for the title, so the template and whatever lParam refers to must outlive the
 * page. Magic marks a live page and is checked before the handle is used.
 */
#include "platform/shell/PropertySheetPage.h"

#include <new>
#include <string>

namespace platform {

struct PropSheetPageData {
    std::uint32_t Magic;
    PROPSHEETPAGE Page;
    std::string Title;
};

namespace {

constexpr std::uint32_t kPropertySheetPageLive = 0x50535050u;  // "PSPP"

bool IsPage(HPROPSHEETPAGE page) { return page && page->Magic == kPropertySheetPageLive; }

} // namespace

HPROPSHEETPAGE CreatePropertySheetPage(const PROPSHEETPAGE* page) {
    if (!page || !page->pfnDlgProc || !(page->dwFlags & PSP_DLGINDIRECT) || !page->pResource) return nullptr;
    auto* data = new (std::nothrow) PropSheetPageData{kPropertySheetPageLive, *page, {}};
    if (!data) return nullptr;
    const char* title = (page->dwFlags & PSP_USETITLE) && page->pszTitle ? page->pszTitle : page->pResource->Caption;
    data->Title = title ? title : "";
    // Points the copy at its own string, so the caller's title buffer may go once the page is
    // made.
    data->Page.pszTitle = data->Title.c_str();
    return data;
}

BOOL DestroyPropertySheetPage(HPROPSHEETPAGE page) {
    if (!IsPage(page)) return FALSE;
    // The callback runs before the delete because it still reads the description, lParam included.
    if ((page->Page.dwFlags & PSP_USECALLBACK) && page->Page.pfnCallback)
        page->Page.pfnCallback(nullptr, PSPCB_RELEASE, &page->Page);
    page->Magic = 0;
    delete page;
    return TRUE;
}

PROPSHEETPAGE* PropertySheetPageOf(HPROPSHEETPAGE page) { return IsPage(page) ? &page->Page : nullptr; }

std::string PropertySheetPageTitle(HPROPSHEETPAGE page) { return IsPage(page) ? page->Title : std::string(); }

} // namespace platform
