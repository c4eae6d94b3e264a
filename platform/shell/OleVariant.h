#pragma once
// Counted wide strings (BSTR) and the tagged value (VARIANT) that carry texts and numbers across the
// interfaces. A BSTR keeps its length in front of the text and a NUL after it; it is made and freed only
// with the Sys... functions, which use the C heap, so one module may free what another made.

#include <cstddef>

#include "platform/shell/ComTypes.h"

namespace platform {

using BSTR = WCHAR*;
using VARTYPE = std::uint16_t;

constexpr VARTYPE VT_EMPTY = 0;
constexpr VARTYPE VT_I4 = 3;
constexpr VARTYPE VT_BSTR = 8;
constexpr VARTYPE VT_LPSTR = 30;  // an 8-bit text; named in column descriptions, never held in a VARIANT here

BSTR SysAllocString(const WCHAR* text);
BSTR SysAllocStringLen(const WCHAR* text, UINT length);  // text may be null: room for length characters
void SysFreeString(BSTR text);
UINT SysStringLen(BSTR text);

struct VARIANT {
    VARTYPE vt = VT_EMPTY;
    union {
        std::int32_t lVal;
        BSTR bstrVal;
    };
    VARIANT() : bstrVal(nullptr) {}
};

void VariantInit(VARIANT* value);
// Frees what the value holds and leaves it empty.
HRESULT VariantClear(VARIANT* value);

} // namespace platform
