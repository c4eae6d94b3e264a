#pragma once
// Objects that take a file by name; the file browser gives an info-tip handler its file this way.

#include "platform/shell/IUnknown.h"

namespace platform {

using LPCOLESTR = const WCHAR*;
using LPOLESTR = WCHAR*;

constexpr DWORD STGM_READ = 0;

class IPersist : public IUnknown {
public:
    virtual HRESULT GetClassID(CLSID* classId) = 0;
};

class IPersistFile : public IPersist {
public:
    virtual HRESULT IsDirty() = 0;
    virtual HRESULT Load(LPCOLESTR fileName, DWORD mode) = 0;
    virtual HRESULT Save(LPCOLESTR fileName, BOOL remember) = 0;
    virtual HRESULT SaveCompleted(LPCOLESTR fileName) = 0;
    virtual HRESULT GetCurFile(LPOLESTR* fileName) = 0;
};

inline constexpr IID IID_IPersist = MakeGuid("{EA1A1D67-E54B-4388-ADF3-D3337FCE67FB}");
inline constexpr IID IID_IPersistFile = MakeGuid("{44C4857B-2F7F-4019-9396-87D0CD71BB86}");

} // namespace platform
