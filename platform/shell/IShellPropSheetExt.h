#pragma once
// A property-sheet handler adds pages to the sheet the file browser shows for a selection.

#include "platform/shell/IUnknown.h"
#include "platform/shell/PropertySheetPage.h"

namespace platform {

class IShellPropSheetExt : public IUnknown {
public:
    // Hands each page to addPage(page, parameter); a page that addPage refuses is the handler's to destroy.
    virtual HRESULT AddPages(LPFNADDPROPSHEETPAGE addPage, LPARAM parameter) = 0;
    virtual HRESULT ReplacePage(UINT pageId, LPFNADDPROPSHEETPAGE replaceWith, LPARAM parameter) = 0;
};

inline constexpr IID IID_IShellPropSheetExt = MakeGuid("{92543DC7-144C-427A-9D4C-E67B80791B49}");

} // namespace platform
