#pragma once
// The root of every plug-in interface: an object is reached only through interface pointers, asked for
// by identifier, and lives while references are held on it. QueryInterface hands out a pointer with a
// reference already added; every AddRef is matched by a Release, and the last Release frees the object.

#include "platform/shell/ComTypes.h"
#include "platform/shell/Guid.h"

namespace platform {

class IUnknown {
public:
    // Sets *object to the interface asked for (with a reference) and answers S_OK, or sets it to null and
    // answers E_NOINTERFACE.
    virtual HRESULT QueryInterface(const IID& iid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    virtual ~IUnknown() = default;
};

// Identifiers of the stand-in's interfaces are its own, except where a registration names one.
inline constexpr IID IID_IUnknown = MakeGuid("{1C32A6ED-4569-4120-89D2-674330D4BB71}");

} // namespace platform
