/*
 * Answers requests for a selection's paths by building a new block from the stored list at each
 * call. The stored paths stay unchanged after construction, so the atomic reference count is the
 * only state that moves.
 */
#include "platform/shell/DropFilesDataObject.h"

#include "platform/shell/DropFiles.h"

namespace platform {

IDataObject* DropFilesDataObject::Create(std::vector<std::string> paths) {
    return new DropFilesDataObject(std::move(paths));
}

HRESULT DropFilesDataObject::QueryInterface(const IID& iid, void** object) {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDataObject) {
        *object = static_cast<IDataObject*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG DropFilesDataObject::AddRef() { return ++mRefs; }

ULONG DropFilesDataObject::Release() {
    const ULONG left = --mRefs;
    if (left == 0) delete this;
    return left;
}

HRESULT DropFilesDataObject::GetData(const FORMATETC* format, STGMEDIUM* medium) {
    if (!format || !medium) return E_INVALIDARG;
    *medium = STGMEDIUM{};
    // tymed is a bit mask: a caller may offer several media, and the request succeeds if global
    // memory is among them.
    if (format->cfFormat != CF_HDROP || !(format->tymed & TYMED_HGLOBAL)) return DV_E_FORMATETC;
    HGLOBAL list = MakeDropFiles(mPaths);
    if (!list) return E_OUTOFMEMORY;
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = list;
    return S_OK;
}

} // namespace platform
