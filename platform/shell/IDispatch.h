#pragma once
// Late-bound access to an object's members by name. The stand-in has no type information objects, so
// a dual interface answers here only for the members it has.

#include "platform/shell/IUnknown.h"
#include "platform/shell/OleVariant.h"

namespace platform {

using DISPID = std::int32_t;
constexpr DISPID DISPID_UNKNOWN = -1;

class IDispatch : public IUnknown {
public:
    // How many type descriptions the object offers (0 or 1).
    virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
    // The member numbers of names; unknown names get DISPID_UNKNOWN and the answer DISP_E_UNKNOWNNAME.
    virtual HRESULT GetIDsOfNames(const WCHAR* const* names, UINT count, LCID locale, DISPID* ids) = 0;
    virtual HRESULT Invoke(DISPID member, WORD flags, const VARIANT* args, UINT argCount, VARIANT* result) = 0;
};

inline constexpr IID IID_IDispatch = MakeGuid("{BF4822EA-99E9-4DA2-8CDE-4564FF0294F9}");

} // namespace platform
