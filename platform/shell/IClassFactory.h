#pragma once
// Makes the objects of one class for whoever loaded the library that holds it.

#include "platform/shell/IUnknown.h"

namespace platform {

class IClassFactory : public IUnknown {
public:
    // outer is an aggregating object; none of our classes can be aggregated.
    virtual HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) = 0;
    // Keeps the library loaded while locked, whether objects exist or not.
    virtual HRESULT LockServer(BOOL lock) = 0;
};

inline constexpr IID IID_IClassFactory = MakeGuid("{35602723-E093-41D1-A64F-7D2A022DA12B}");

} // namespace platform
