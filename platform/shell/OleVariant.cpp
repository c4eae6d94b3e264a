/*
 * Allocates counted strings as one C-heap block of byte length, characters and NUL, and hands out
 * a pointer to the characters. Freeing and measuring step back over the prefix, so they accept
 * only pointers made here.
 */
#include "platform/shell/OleVariant.h"

#include <cstdlib>
#include <cstring>

namespace platform {

namespace {
// The length is stored in bytes, as the interfaces define it, just before the text.
using Prefix = std::uint32_t;
} // namespace

BSTR SysAllocStringLen(const WCHAR* text, UINT length) {
    // With two-byte characters, a length of 2 takes 4 + 3 * 2 = 10 bytes and the prefix holds 4;
    // calloc's zeros supply the final NUL.
    const std::size_t bytes = sizeof(Prefix) + (static_cast<std::size_t>(length) + 1) * sizeof(WCHAR);
    auto* block = static_cast<unsigned char*>(std::calloc(1, bytes));
    if (!block) return nullptr;
    const Prefix size = static_cast<Prefix>(length * sizeof(WCHAR));
    std::memcpy(block, &size, sizeof size);
    auto* chars = reinterpret_cast<WCHAR*>(block + sizeof(Prefix));
    if (text) std::memcpy(chars, text, length * sizeof(WCHAR));
    return chars;
}

BSTR SysAllocString(const WCHAR* text) {
    if (!text) return nullptr;
    UINT n = 0;
    while (text[n]) ++n;
    return SysAllocStringLen(text, n);
}

void SysFreeString(BSTR text) {
    if (text) std::free(reinterpret_cast<unsigned char*>(text) - sizeof(Prefix));
}

UINT SysStringLen(BSTR text) {
    if (!text) return 0;
    Prefix size = 0;
    std::memcpy(&size, reinterpret_cast<unsigned char*>(text) - sizeof(Prefix), sizeof size);
    return size / sizeof(WCHAR);
}

void VariantInit(VARIANT* value) {
    if (!value) return;
    value->vt = VT_EMPTY;
    value->bstrVal = nullptr;
}

HRESULT VariantClear(VARIANT* value) {
    if (!value) return E_INVALIDARG;
    // Only a BSTR owns memory; for other types resetting the tag is enough.
    if (value->vt == VT_BSTR) SysFreeString(value->bstrVal);
    VariantInit(value);
    return S_OK;
}

} // namespace platform
