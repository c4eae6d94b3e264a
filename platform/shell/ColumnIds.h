#pragma once
// Columns of the file browser's details view are named by a property set and a property in it.

#include "platform/shell/ComTypes.h"
#include "platform/shell/Guid.h"

namespace platform {

struct SHCOLUMNID {
    FMTID fmtid;
    DWORD pid = 0;
    friend constexpr bool operator==(const SHCOLUMNID&, const SHCOLUMNID&) = default;
};

// The document summary property set, which the browser may ask any column handler about.
inline constexpr FMTID FMTID_SummaryInformation = MakeGuid("{F29F85E0-4FF9-1068-AB91-08002B27B3D9}");

} // namespace platform
