#pragma once
// How the file browser tells a property-sheet or context handler which items are selected.

#include "platform/shell/IDataObject.h"

namespace platform {

// The browser's item identifiers and registry keys are opaque to plug-ins here.
struct ITEMIDLIST;
using PCIDLIST_ABSOLUTE = const ITEMIDLIST*;
struct RegistryKeyHandle;
using HKEY = RegistryKeyHandle*;

class IShellExtInit : public IUnknown {
public:
    // folder: the folder shown (may be null); data: the selection; programKey: the file type's key.
    virtual HRESULT Initialize(PCIDLIST_ABSOLUTE folder, IDataObject* data, HKEY programKey) = 0;
};

inline constexpr IID IID_IShellExtInit = MakeGuid("{0D20F177-1153-43C7-8B72-74305CDE2101}");

} // namespace platform
