#pragma once
// The info tip the file browser shows when the pointer rests on an item.

#include "platform/shell/IUnknown.h"

namespace platform {

constexpr DWORD QITIPF_DEFAULT = 0;

class IQueryInfo : public IUnknown {
public:
    // *tip: a wide text allocated with the shell's allocator, freed by the caller.
    virtual HRESULT GetInfoTip(DWORD flags, WCHAR** tip) = 0;
    virtual HRESULT GetInfoFlags(DWORD* flags) = 0;
};

// File types name their info-tip handler under this identifier ("ShellEx\{...}" = the handler's class),
// so it keeps the value those registrations use.
inline constexpr IID IID_IQueryInfo = MakeGuid("{00021500-0000-0000-C000-000000000046}");

} // namespace platform
