#pragma once
// The plug-in's identifiers. The texts are written into the registry as they stand here.

#include "platform/shell/ColumnIds.h"
#include "platform/shell/Guid.h"

inline constexpr char kFileglancerClassText[] = "{2AA9D5AA-A825-4e62-AAC6-1BF2AE571696}";
inline constexpr char kFileglanceLibraryText[] = "{17EDEAEE-576A-4cd1-89AC-9E182917DE4A}";
inline constexpr char kFileglancerInterfaceText[] = "{2A8BA3BA-B265-47B7-BE3E-167368ED41B3}";
inline constexpr char kFileglanceColumnSetText[] = "{394C3DE0-3C6F-11D2-817B-00C04F797AB7}";

inline constexpr platform::CLSID CLSID_MWFileglancer = platform::MakeGuid(kFileglancerClassText);
inline constexpr platform::GUID LIBID_MWFILEGLANCELib = platform::MakeGuid(kFileglanceLibraryText);
inline constexpr platform::IID IID_IMWFileglancer = platform::MakeGuid(kFileglancerInterfaceText);
// The one column: this property set, property 0.
inline constexpr platform::SHCOLUMNID kFileglanceColumn{platform::MakeGuid(kFileglanceColumnSetText), 0};
