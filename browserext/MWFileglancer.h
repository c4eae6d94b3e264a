#pragma once
// The plug-in's one class: for a firmware file, a property page with its trailer's fields, an info tip
// with its description, and a details column with the description for every ".dqb" file in a folder.
// Apartment threaded: each object is used only by the thread that made it.

#include <atomic>
#include <string>

#include "browserext/IMWFileglancer.h"
#include "platform/shell/IColumnProvider.h"
#include "platform/shell/IPersistFile.h"
#include "platform/shell/IQueryInfo.h"
#include "platform/shell/IShellExtInit.h"
#include "platform/shell/IShellPropSheetExt.h"

class MWFileglancer final : public IMWFileglancer,
                            public platform::IShellExtInit,
                            public platform::IShellPropSheetExt,
                            public platform::IPersistFile,
                            public platform::IQueryInfo,
                            public platform::IColumnProvider {
public:
    // The longest file path the object holds, without its NUL.
    static constexpr std::size_t kMaxFilePath = 259;

    // A new object's interface iid (E_NOINTERFACE, and no object, when it has none such).
    static platform::HRESULT Create(const platform::IID& iid, void** object);

    platform::HRESULT QueryInterface(const platform::IID& iid, void** object) override;
    platform::ULONG AddRef() override;
    platform::ULONG Release() override;

    platform::HRESULT GetTypeInfoCount(platform::UINT* count) override;
    platform::HRESULT GetIDsOfNames(const platform::WCHAR* const* names, platform::UINT count, platform::LCID locale,
                                    platform::DISPID* ids) override;
    platform::HRESULT Invoke(platform::DISPID member, platform::WORD flags, const platform::VARIANT* args,
                             platform::UINT argCount, platform::VARIANT* result) override;

    platform::HRESULT Initialize(platform::PCIDLIST_ABSOLUTE folder, platform::IDataObject* data,
                                 platform::HKEY programKey) override;

    platform::HRESULT AddPages(platform::LPFNADDPROPSHEETPAGE addPage, platform::LPARAM parameter) override;
    platform::HRESULT ReplacePage(platform::UINT pageId, platform::LPFNADDPROPSHEETPAGE replaceWith,
                                  platform::LPARAM parameter) override;

    platform::HRESULT GetClassID(platform::CLSID* classId) override;
    platform::HRESULT IsDirty() override;
    platform::HRESULT Load(platform::LPCOLESTR fileName, platform::DWORD mode) override;
    platform::HRESULT Save(platform::LPCOLESTR fileName, platform::BOOL remember) override;
    platform::HRESULT SaveCompleted(platform::LPCOLESTR fileName) override;
    platform::HRESULT GetCurFile(platform::LPOLESTR* fileName) override;

    platform::HRESULT GetInfoTip(platform::DWORD flags, platform::WCHAR** tip) override;
    platform::HRESULT GetInfoFlags(platform::DWORD* flags) override;

    platform::HRESULT Initialize(const platform::SHCOLUMNINIT* init) override;
    platform::HRESULT GetColumnInfo(platform::DWORD index, platform::SHCOLUMNINFO* info) override;
    platform::HRESULT GetItemData(const platform::SHCOLUMNID* column, const platform::SHCOLUMNDATA* item,
                                  platform::VARIANT* value) override;

private:
    MWFileglancer();
    ~MWFileglancer() override;

    std::atomic<platform::ULONG> mRefs{0};
    std::string mFilePath;  // UTF-8, empty until a file is given
};
