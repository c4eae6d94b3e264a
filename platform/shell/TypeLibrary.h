#pragma once
// Registration of a library's type library: its identifier and version with its help text and file, and
// the interfaces it describes. The description is data the library carries.

#include <string>
#include <vector>

#include "platform/shell/ComTypes.h"

namespace platform {

struct TypeLibraryInterface {
    std::string Iid;  // in braces
    std::string HelpText;
};

// A class the library describes. Its help text is part of the library's type information, which the
// registration does not copy into the registry.
struct TypeLibraryClass {
    std::string Clsid;  // in braces
    std::string HelpText;
};

struct TypeLibraryInfo {
    std::string LibId;  // in braces
    int Major = 1;
    int Minor = 0;
    std::string HelpText;
    std::vector<TypeLibraryInterface> Interfaces;
    std::vector<TypeLibraryClass> Classes;
};

// Under the classes root: TypeLib\<id>\<major>.<minor> = help text, with 0\win32 = the file, FLAGS = 0 and
// HELPDIR = the file's folder; Interface\<iid> = help text, with TypeLib = the library's id and its
// Version. S_OK, or E_FAIL when the store could not be written.
HRESULT RegisterTypeLibrary(const TypeLibraryInfo& info, const std::string& file);
// Removes the version's key (and the library's key when no other version is left) and the interface keys.
HRESULT UnregisterTypeLibrary(const TypeLibraryInfo& info);

} // namespace platform
