#pragma once
// A column handler adds columns to the details view of every folder and gives the value of an item in each.

#include "platform/shell/ColumnIds.h"
#include "platform/shell/IUnknown.h"
#include "platform/shell/OleVariant.h"

namespace platform {

constexpr int MAX_COLUMN_NAME_LEN = 80;
constexpr int MAX_COLUMN_DESC_LEN = 128;

constexpr DWORD LVCFMT_LEFT = 0;
constexpr DWORD SHCOLSTATE_TYPE_STR = 0x1;

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x1;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD FILE_ATTRIBUTE_OFFLINE = 0x1000;

// The folder whose view asks for columns.
struct SHCOLUMNINIT {
    ULONG dwFlags = 0;
    ULONG dwReserved = 0;
    WCHAR wszFolder[MAX_PATH]{};
};

struct SHCOLUMNINFO {
    SHCOLUMNID scid;
    VARTYPE vt = VT_EMPTY;
    DWORD fmt = LVCFMT_LEFT;
    UINT cChars = 0;  // default width in characters
    DWORD csFlags = 0;
    WCHAR wszTitle[MAX_COLUMN_NAME_LEN]{};
    WCHAR wszDescription[MAX_COLUMN_DESC_LEN]{};
};

// One item of the view.
struct SHCOLUMNDATA {
    ULONG dwFlags = 0;
    DWORD dwFileAttributes = 0;
    ULONG dwReserved = 0;
    const WCHAR* pwszExt = nullptr;  // the item's extension with its dot (inside wszFile), or an empty text
    WCHAR wszFile[MAX_PATH]{};       // the item's full path
};

class IColumnProvider : public IUnknown {
public:
    virtual HRESULT Initialize(const SHCOLUMNINIT* init) = 0;
    // S_OK with the description of column index, S_FALSE when there is no such column.
    virtual HRESULT GetColumnInfo(DWORD index, SHCOLUMNINFO* info) = 0;
    // S_OK with *value, S_FALSE when the item has no value in that column.
    virtual HRESULT GetItemData(const SHCOLUMNID* column, const SHCOLUMNDATA* item, VARIANT* value) = 0;
};

inline constexpr IID IID_IColumnProvider = MakeGuid("{0F991E8C-AFFB-460D-8CD0-FC232CBC5B66}");

} // namespace platform
