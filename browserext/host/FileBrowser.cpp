#include "browserext/host/FileBrowser.h"

#include <algorithm>
#include <filesystem>

#include "platform/shell/DropFilesDataObject.h"
#include "platform/shell/IPersistFile.h"
#include "platform/shell/IQueryInfo.h"
#include "platform/shell/IShellExtInit.h"
#include "platform/shell/IShellPropSheetExt.h"
#include "platform/shell/QtPropertySheet.h"
#include "platform/shell/Registry.h"
#include "platform/shell/ShellMalloc.h"
#include "platform/shell/WideText.h"

using namespace platform;

namespace {

constexpr RegistryRoot kClasses = RegistryRoot::ClassesRoot;
// A handler that never says "no more columns" is not asked forever.
constexpr DWORD kMaxColumnsPerHandler = 64;

bool IsFolder(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

std::string FullPath(const std::string& path) {
    std::error_code ec;
    const auto full = std::filesystem::absolute(path, ec);
    return ec ? path : full.lexically_normal().string();
}

std::string ParentFolder(const std::string& path) {
    return std::filesystem::path(FullPath(path)).parent_path().string();
}

// Handlers listed as subkeys: named by their class, or holding it as their value.
std::vector<CLSID> HandlersBelow(const std::string& key) {
    std::vector<CLSID> classes;
    for (const auto& name : RegistrySubKeys(kClasses, key)) {
        auto id = ParseGuid(name);
        if (!id) id = ParseGuid(RegistryGetValue(kClasses, RegistryPath(key, name)).value_or(""));
        if (id && std::find(classes.begin(), classes.end(), *id) == classes.end()) classes.push_back(*id);
    }
    return classes;
}

} // namespace

FileBrowser::FileBrowser() = default;

FileBrowser::~FileBrowser() {
    mFolders.clear();
    mServers.clear();
}

InprocServer* FileBrowser::Server(const std::string& library, std::string* error) {
    auto it = mServers.find(library);
    if (it != mServers.end()) return it->second.get();
    auto server = InprocServer::Load(library, error);
    if (!server) return nullptr;
    return mServers.emplace(library, std::move(server)).first->second.get();
}

HRESULT FileBrowser::RegisterServer(const std::string& library, std::string* error) {
    InprocServer* server = Server(FullPath(library), error);
    return server ? server->RegisterServer() : E_FAIL;
}

HRESULT FileBrowser::UnregisterServer(const std::string& library, std::string* error) {
    InprocServer* server = Server(FullPath(library), error);
    return server ? server->UnregisterServer() : E_FAIL;
}

std::string FileBrowser::ExtensionOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return path.substr(dot);
}

std::string FileBrowser::FileType(const std::string& path) const {
    if (IsFolder(path)) return "Folder";
    const std::string extension = ExtensionOf(path);
    if (extension.empty()) return {};
    const auto program = RegistryGetValue(kClasses, extension);
    if (!program) return {};
    return program->empty() ? extension : *program;
}

std::vector<CLSID> FileBrowser::PropertySheetHandlers(const std::string& fileType) const {
    if (fileType.empty()) return {};
    return HandlersBelow(RegistryPath(fileType, "ShellEx\\PropertySheetHandlers"));
}

std::optional<CLSID> FileBrowser::InfoTipHandler(const std::string& fileType) const {
    if (fileType.empty()) return std::nullopt;
    const auto value =
        RegistryGetValue(kClasses, RegistryPath(RegistryPath(fileType, "ShellEx"), GuidText(IID_IQueryInfo)));
    return value ? ParseGuid(*value) : std::nullopt;
}

std::vector<CLSID> FileBrowser::ColumnHandlers() const { return HandlersBelow("Folder\\ShellEx\\ColumnHandlers"); }

HRESULT FileBrowser::CreateObject(const CLSID& classId, const IID& iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    const std::string server = RegistryPath(RegistryPath("CLSID", GuidText(classId)), "InprocServer32");
    const auto library = RegistryGetValue(kClasses, server);
    if (!library || library->empty()) return CLASS_E_CLASSNOTAVAILABLE;
    InprocServer* loaded = Server(*library, nullptr);
    if (!loaded) return CLASS_E_CLASSNOTAVAILABLE;
    return loaded->CreateInstance(classId, iid, object);
}

void FileBrowser::AddPropertyPages(const std::vector<std::string>& selection, QtPropertySheet& sheet) {
    std::vector<CLSID> handlers;
    for (const auto& item : selection)
        for (const CLSID& id : PropertySheetHandlers(FileType(item)))
            if (std::find(handlers.begin(), handlers.end(), id) == handlers.end()) handlers.push_back(id);
    if (handlers.empty()) return;
    std::vector<std::string> paths;
    for (const auto& item : selection) paths.push_back(FullPath(item));
    auto data = ComPtr<IDataObject>::Attach(DropFilesDataObject::Create(paths));
    for (const CLSID& id : handlers) {
        ComPtr<IShellExtInit> init;
        if (Failed(CreateObject(id, IID_IShellExtInit, init.PutVoid()))) continue;
        // A handler that cannot take the selection adds nothing.
        if (Failed(init->Initialize(nullptr, data.Get(), nullptr))) continue;
        if (auto pages = init.As<IShellPropSheetExt>(IID_IShellPropSheetExt))
            pages->AddPages(&QtPropertySheet::AddPage, sheet.AddPageParameter());
    }
}

std::optional<std::string> FileBrowser::InfoTip(const std::string& path) {
    const auto handler = InfoTipHandler(FileType(path));
    if (!handler) return std::nullopt;
    ComPtr<IPersistFile> file;
    if (Failed(CreateObject(*handler, IID_IPersistFile, file.PutVoid()))) return std::nullopt;
    if (Failed(file->Load(WideFromUtf8(FullPath(path)).c_str(), STGM_READ))) return std::nullopt;
    auto query = file.As<IQueryInfo>(IID_IQueryInfo);
    if (!query) return std::nullopt;
    WCHAR* tip = nullptr;
    const HRESULT hr = query->GetInfoTip(QITIPF_DEFAULT, &tip);
    std::optional<std::string> text;
    if (hr == S_OK && tip) text = Utf8FromWide(tip);
    IMalloc* allocator = nullptr;
    if (tip && Succeeded(SHGetMalloc(&allocator))) {
        allocator->Free(tip);
        allocator->Release();
    }
    return text;
}

const std::vector<FileBrowser::Column>& FileBrowser::FolderColumns(const std::string& folder) {
    const std::string full = FullPath(folder);
    auto it = mFolders.find(full);
    if (it != mFolders.end()) return it->second;
    std::vector<Column> columns;
    SHCOLUMNINIT init;
    if (CopyWide(init.wszFolder, MAX_PATH, WideFromUtf8(full))) {
        for (const CLSID& id : ColumnHandlers()) {
            ComPtr<IColumnProvider> provider;
            if (Failed(CreateObject(id, IID_IColumnProvider, provider.PutVoid()))) continue;
            if (Failed(provider->Initialize(&init))) continue;
            for (DWORD index = 0; index < kMaxColumnsPerHandler; ++index) {
                SHCOLUMNINFO info;
                if (provider->GetColumnInfo(index, &info) != S_OK) break;
                columns.push_back({provider, info});
            }
        }
    }
    return mFolders.emplace(full, std::move(columns)).first->second;
}

std::vector<std::string> FileBrowser::ColumnTitles(const std::string& folder) {
    std::vector<std::string> titles;
    for (const Column& c : FolderColumns(folder)) {
        std::u16string title;
        WideFromBuffer(c.Info.wszTitle, MAX_COLUMN_NAME_LEN, title);
        titles.push_back(Utf8FromWide(title));
    }
    return titles;
}

std::vector<BrowserColumnValue> FileBrowser::ColumnValues(const std::string& path) {
    std::vector<BrowserColumnValue> values;
    const auto& columns = FolderColumns(ParentFolder(path));
    if (columns.empty()) return values;
    SHCOLUMNDATA item;
    const std::u16string full = WideFromUtf8(FullPath(path));
    if (!CopyWide(item.wszFile, MAX_PATH, full)) return values;
    item.dwFileAttributes = IsFolder(path) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    const std::u16string extension = WideFromUtf8(ExtensionOf(FullPath(path)));
    item.pwszExt = item.wszFile + (full.size() - extension.size());
    const auto titles = ColumnTitles(ParentFolder(path));
    for (std::size_t i = 0; i < columns.size(); ++i) {
        VARIANT value;
        const HRESULT hr = columns[i].Provider->GetItemData(&columns[i].Info.scid, &item, &value);
        // A value of another type than its column declares is not shown, as a browser would not read it.
        if (hr == S_OK && value.vt == columns[i].Info.vt && value.vt == VT_BSTR && value.bstrVal)
            values.push_back({titles[i], Utf8FromWide(std::u16string(value.bstrVal, SysStringLen(value.bstrVal)))});
        VariantClear(&value);
    }
    return values;
}
