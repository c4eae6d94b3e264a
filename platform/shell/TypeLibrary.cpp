/*
 * Writes a type library's description under the classes root and removes it again. Both directions
 * build their paths with the same helpers, so removal looks where registration wrote. Versions sit
 * side by side under the library's key, while an interface has one key whatever the version. A
 * standard exception ends the work with E_FAIL and leaves the steps already done in place.
 */
#include "platform/shell/TypeLibrary.h"

#include <exception>
#include <filesystem>

#include "platform/shell/Registry.h"

namespace platform {

namespace {

constexpr RegistryRoot kRoot = RegistryRoot::ClassesRoot;

std::string Version(const TypeLibraryInfo& info) {
    // Plain decimal numbers: major 1 and minor 0 give "1.0".
    return std::to_string(info.Major) + "." + std::to_string(info.Minor);
}

std::string LibraryKey(const TypeLibraryInfo& info) { return RegistryPath("TypeLib", info.LibId); }

} // namespace

HRESULT RegisterTypeLibrary(const TypeLibraryInfo& info, const std::string& file) {
    try {
        const std::string versionKey = RegistryPath(LibraryKey(info), Version(info));
        RegistrySetValue(kRoot, versionKey, {}, info.HelpText);
        // Setting a value creates the keys above it, so the key "0" needs no call of its own.
        RegistrySetValue(kRoot, RegistryPath(versionKey, "0\\win32"), {}, file);
        RegistrySetValue(kRoot, RegistryPath(versionKey, "FLAGS"), {}, "0");
        // A file name without a folder gives an empty text here.
        RegistrySetValue(kRoot, RegistryPath(versionKey, "HELPDIR"), {},
                         std::filesystem::path(file).parent_path().string());
        for (const auto& i : info.Interfaces) {
            const std::string key = RegistryPath("Interface", i.Iid);
            RegistrySetValue(kRoot, key, {}, i.HelpText);
            RegistrySetValue(kRoot, RegistryPath(key, "TypeLib"), {}, info.LibId);
            // A named value beside the default one, which holds the library's id.
            RegistrySetValue(kRoot, RegistryPath(key, "TypeLib"), "Version", Version(info));
        }
        return S_OK;
    } catch (const std::exception&) {
        return E_FAIL;
    }
}

HRESULT UnregisterTypeLibrary(const TypeLibraryInfo& info) {
    try {
        RegistryDeleteTree(kRoot, RegistryPath(LibraryKey(info), Version(info)));
        // Runs after the version's key is gone, so a subkey found now belongs to something else,
        // such as another version, and keeps the library's key.
        if (RegistryKeyExists(kRoot, LibraryKey(info)) && RegistrySubKeys(kRoot, LibraryKey(info)).empty())
            RegistryDeleteTree(kRoot, LibraryKey(info));
        for (const auto& i : info.Interfaces) RegistryDeleteTree(kRoot, RegistryPath("Interface", i.Iid));
        return S_OK;
    } catch (const std::exception&) {
        return E_FAIL;
    }
}

} // namespace platform
