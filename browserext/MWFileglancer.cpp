#include "browserext/MWFileglancer.h"

#include <filesystem>
#include <new>
#include <optional>

#include "browserext/FileglanceModule.h"
#include "browserext/FileglancePropertyPage.h"
#include "browserext/FileglanceResources.h"
#include "browserext/FileglanceTrailer.h"
#include "platform/shell/DropFiles.h"
#include "platform/shell/ShellMalloc.h"
#include "platform/shell/WideText.h"

using namespace platform;

namespace {

// Nothing may leave the library as an exception: the browser knows only result codes.
template <typename Fn>
HRESULT Guarded(Fn&& fn, HRESULT onFailure = E_FAIL) {
    try {
        return fn();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return onFailure;
    }
}

bool IsFolder(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

// The first path of the list that is not a folder, or nothing.
std::optional<std::string> FirstFile(HDROP drop) {
    const UINT count = DragQueryFile(drop, kDragQueryCount, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        const UINT length = DragQueryFile(drop, i, nullptr, 0);
        std::string path(length, '\0');
        DragQueryFile(drop, i, path.data(), length + 1);
        if (!IsFolder(path)) return path;
    }
    return std::nullopt;
}

// The dropped-file list of a medium, locked while this lives; the medium is released with it.
struct LockedFileList {
    STGMEDIUM Medium;
    HDROP Drop = nullptr;
    bool Lock() {
        if (Medium.tymed == TYMED_HGLOBAL) Drop = static_cast<HDROP>(GlobalLock(Medium.hGlobal));
        return Drop != nullptr;
    }
    ~LockedFileList() {
        if (Drop) GlobalUnlock(Medium.hGlobal);
        ReleaseStgMedium(&Medium);
    }
};

} // namespace

MWFileglancer::MWFileglancer() { FileglanceModule::Lock(); }
MWFileglancer::~MWFileglancer() { FileglanceModule::Unlock(); }

HRESULT MWFileglancer::Create(const IID& iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    auto* glancer = new (std::nothrow) MWFileglancer;
    if (!glancer) return E_OUTOFMEMORY;
    glancer->AddRef();
    const HRESULT hr = glancer->QueryInterface(iid, object);
    glancer->Release();  // frees it when the interface was not there
    return hr;
}

HRESULT MWFileglancer::QueryInterface(const IID& iid, void** object) {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IMWFileglancer)
        *object = static_cast<IMWFileglancer*>(this);
    else if (iid == IID_IShellExtInit)
        *object = static_cast<IShellExtInit*>(this);
    else if (iid == IID_IShellPropSheetExt)
        *object = static_cast<IShellPropSheetExt*>(this);
    else if (iid == IID_IPersist || iid == IID_IPersistFile)
        *object = static_cast<IPersistFile*>(this);
    else if (iid == IID_IQueryInfo)
        *object = static_cast<IQueryInfo*>(this);
    else if (iid == IID_IColumnProvider)
        *object = static_cast<IColumnProvider*>(this);
    else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG MWFileglancer::AddRef() { return ++mRefs; }

ULONG MWFileglancer::Release() {
    const ULONG left = --mRefs;
    if (left == 0) delete this;
    return left;
}

// The dual interface has no members of its own, and the stand-in has no type description objects.
HRESULT MWFileglancer::GetTypeInfoCount(UINT* count) {
    if (!count) return E_INVALIDARG;
    *count = 0;
    return S_OK;
}

HRESULT MWFileglancer::GetIDsOfNames(const WCHAR* const*, UINT count, LCID, DISPID* ids) {
    if (count == 0) return S_OK;
    if (!ids) return E_INVALIDARG;
    for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
}

HRESULT MWFileglancer::Invoke(DISPID, WORD, const VARIANT*, UINT, VARIANT*) { return DISP_E_MEMBERNOTFOUND; }

HRESULT MWFileglancer::Initialize(PCIDLIST_ABSOLUTE, IDataObject* data, HKEY) {
    // A failed call must not leave the previous selection's file in place.
    mFilePath.clear();
    if (!data) return E_INVALIDARG;
    return Guarded([&]() -> HRESULT {
        FORMATETC format;
        format.cfFormat = CF_HDROP;
        format.tymed = TYMED_HGLOBAL;
        LockedFileList list;
        if (Failed(data->GetData(&format, &list.Medium))) return E_INVALIDARG;
        if (!list.Lock()) return E_INVALIDARG;
        const std::optional<std::string> file = FirstFile(list.Drop);
        // A path too long to hold is not cut short: that would name another file.
        if (!file || file->size() > kMaxFilePath) return E_FAIL;
        mFilePath = *file;
        return S_OK;
    });
}

HRESULT MWFileglancer::AddPages(LPFNADDPROPSHEETPAGE addPage, LPARAM parameter) {
    if (!addPage) return E_INVALIDARG;
    if (mFilePath.empty()) return S_OK;
    Guarded([&] {
        AddFileglancePage(mFilePath, addPage, parameter);
        return S_OK;
    });
    return S_OK;
}

HRESULT MWFileglancer::ReplacePage(UINT, LPFNADDPROPSHEETPAGE, LPARAM) { return S_OK; }

HRESULT MWFileglancer::GetClassID(CLSID*) { return E_NOTIMPL; }
HRESULT MWFileglancer::IsDirty() { return E_NOTIMPL; }
HRESULT MWFileglancer::Save(LPCOLESTR, BOOL) { return E_NOTIMPL; }
HRESULT MWFileglancer::SaveCompleted(LPCOLESTR) { return E_NOTIMPL; }
HRESULT MWFileglancer::GetCurFile(LPOLESTR*) { return E_NOTIMPL; }

HRESULT MWFileglancer::Load(LPCOLESTR fileName, DWORD) {
    mFilePath.clear();
    if (!fileName) return E_INVALIDARG;
    return Guarded([&]() -> HRESULT {
        std::string path = Utf8FromWide(std::u16string(fileName));
        if (path.size() > kMaxFilePath) return E_INVALIDARG;
        mFilePath = std::move(path);
        return S_OK;
    });
}

HRESULT MWFileglancer::GetInfoTip(DWORD, WCHAR** tip) {
    if (!tip) return E_INVALIDARG;
    *tip = nullptr;
    return Guarded([&]() -> HRESULT {
        FileglanceTrailer trailer;
        if (mFilePath.empty() || !ReadFileglanceTrailer(mFilePath, trailer)) return E_FAIL;
        const std::u16string text =
            WideFrom1252(std::string(kFileglanceTitle) + "\r\n" + DescriptionText(trailer.Fields));
        IMalloc* allocator = nullptr;
        if (Failed(SHGetMalloc(&allocator))) return E_FAIL;
        auto* out = static_cast<WCHAR*>(allocator->Alloc((text.size() + 1) * sizeof(WCHAR)));
        allocator->Release();
        if (!out) return E_FAIL;
        text.copy(out, text.size());
        out[text.size()] = 0;
        *tip = out;
        return S_OK;
    });
}

HRESULT MWFileglancer::GetInfoFlags(DWORD* flags) {
    if (flags) *flags = 0;
    return S_OK;
}

HRESULT MWFileglancer::Initialize(const SHCOLUMNINIT*) { return S_OK; }

HRESULT MWFileglancer::GetColumnInfo(DWORD index, SHCOLUMNINFO* info) {
    if (index != 0) return S_FALSE;
    if (!info) return E_INVALIDARG;
    *info = SHCOLUMNINFO{};
    info->scid = kFileglanceColumn;
    // The value GetItemData gives: a browser that trusts the declared type reads it as what it is.
    info->vt = VT_BSTR;
    info->fmt = LVCFMT_LEFT;
    info->cChars = 32;
    info->csFlags = SHCOLSTATE_TYPE_STR;
    CopyWide(info->wszTitle, MAX_COLUMN_NAME_LEN, WideFrom1252(kFileglanceTitle));
    CopyWide(info->wszDescription, MAX_COLUMN_DESC_LEN, WideFrom1252(kColumnDescription));
    return S_OK;
}

HRESULT MWFileglancer::GetItemData(const SHCOLUMNID* column, const SHCOLUMNDATA* item, VARIANT* value) {
    if (!column || !item || !value) return E_INVALIDARG;
    if (column->pid != kFileglanceColumn.pid ||
        (column->fmtid != kFileglanceColumn.fmtid && column->fmtid != FMTID_SummaryInformation))
        return S_FALSE;
    if (item->dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_OFFLINE)) return S_FALSE;
    return Guarded([&]() -> HRESULT {
        std::u16string extension, file;
        if (!WideFromBuffer(item->pwszExt, MAX_PATH, extension) || !WideEqualsAsciiNoCase(extension, u".dqb"))
            return S_FALSE;
        if (!WideFromBuffer(item->wszFile, MAX_PATH, file)) return E_INVALIDARG;
        std::FILE* stream = OpenFirmwareFile(Utf8FromWide(file));
        if (!stream) return E_FAIL;
        FileglanceTrailer trailer;
        const bool accepted = ReadFileglanceTrailer(stream, trailer);
        std::fclose(stream);
        if (!accepted) return E_FAIL;
        BSTR text = SysAllocString(WideFrom1252(DescriptionText(trailer.Fields)).c_str());
        if (!text) return E_OUTOFMEMORY;
        value->vt = VT_BSTR;
        value->bstrVal = text;
        return S_OK;
    });
}
