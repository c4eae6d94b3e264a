#pragma once
// What the file browser hands a plug-in about a selection: data in named formats, each fetched into a
// storage medium that the receiver releases with ReleaseStgMedium.

#include "platform/shell/GlobalMemory.h"
#include "platform/shell/IUnknown.h"

namespace platform {

using CLIPFORMAT = WORD;
constexpr CLIPFORMAT CF_HDROP = 15;  // a dropped-file list

constexpr DWORD DVASPECT_CONTENT = 1;
constexpr DWORD TYMED_NULL = 0;
constexpr DWORD TYMED_HGLOBAL = 1;

struct FORMATETC {
    CLIPFORMAT cfFormat = 0;
    const void* ptd = nullptr;  // target device: never used here
    DWORD dwAspect = DVASPECT_CONTENT;
    std::int32_t lindex = -1;
    DWORD tymed = TYMED_NULL;
};

struct STGMEDIUM {
    DWORD tymed = TYMED_NULL;
    HGLOBAL hGlobal = nullptr;
    // When set, releasing the medium releases this object instead of freeing the memory.
    IUnknown* pUnkForRelease = nullptr;
};

class IDataObject : public IUnknown {
public:
    // Fills medium with a fresh copy of the data in format; DV_E_FORMATETC when it has none in that format.
    virtual HRESULT GetData(const FORMATETC* format, STGMEDIUM* medium) = 0;
};

inline constexpr IID IID_IDataObject = MakeGuid("{DC1996C8-1831-4D42-82B2-897DAA69015F}");

// Frees what the medium holds (or releases its owner) and leaves it empty.
void ReleaseStgMedium(STGMEDIUM* medium);

} // namespace platform
