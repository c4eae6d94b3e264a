#pragma once
// The part of a file browser that plug-ins meet: it finds a file type's handlers in the registry, loads
// their libraries, and asks them for property pages, info tips and details columns, answering their calls
// (the selection as a data object, the sheet's page callback, the shell's allocator) as a browser does.
// Texts it returns are UTF-8.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/shell/ComPtr.h"
#include "platform/shell/IColumnProvider.h"
#include "platform/shell/InprocServer.h"

namespace platform {
class QtPropertySheet;
}

struct BrowserColumnValue {
    std::string Title;
    std::string Value;
};

class FileBrowser {
public:
    FileBrowser();
    ~FileBrowser();
    FileBrowser(const FileBrowser&) = delete;
    FileBrowser& operator=(const FileBrowser&) = delete;

    // Loads a server library and calls its registration export; error gets the loader's reason.
    platform::HRESULT RegisterServer(const std::string& library, std::string* error = nullptr);
    platform::HRESULT UnregisterServer(const std::string& library, std::string* error = nullptr);

    // An item's extension as the browser sees it: from the last dot of its name, or empty.
    static std::string ExtensionOf(const std::string& path);
    // The registry key of an item's type: "Folder" for a folder, else the extension's program key
    // (or the extension's own key when it names none); empty when the type is not registered.
    std::string FileType(const std::string& path) const;
    std::vector<platform::CLSID> PropertySheetHandlers(const std::string& fileType) const;
    std::optional<platform::CLSID> InfoTipHandler(const std::string& fileType) const;
    std::vector<platform::CLSID> ColumnHandlers() const;

    // An object of a registered class, its library loaded from the class's InprocServer32 entry.
    platform::HRESULT CreateObject(const platform::CLSID& classId, const platform::IID& iid, void** object);

    // The pages the handlers of the selection's types add, each handler told the whole selection.
    void AddPropertyPages(const std::vector<std::string>& selection, platform::QtPropertySheet& sheet);
    // The info tip of an item, when its type's handler gives one.
    std::optional<std::string> InfoTip(const std::string& path);
    // The column titles of a folder's details view.
    std::vector<std::string> ColumnTitles(const std::string& folder);
    // An item's values in its folder's columns; columns without a value are left out.
    std::vector<BrowserColumnValue> ColumnValues(const std::string& path);

private:
    struct Column {
        platform::ComPtr<platform::IColumnProvider> Provider;
        platform::SHCOLUMNINFO Info;
    };
    const std::vector<Column>& FolderColumns(const std::string& folder);
    platform::InprocServer* Server(const std::string& library, std::string* error);

    // Declared first so the libraries are closed after every object of theirs was released.
    std::map<std::string, std::unique_ptr<platform::InprocServer>> mServers;
    std::map<std::string, std::vector<Column>> mFolders;
};
