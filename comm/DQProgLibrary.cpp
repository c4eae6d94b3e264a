/*
 * Loads libdqprog.so on first use and hands out pointers to two of its functions. call_once lets
 * one thread load while others wait, and since a failed load returns normally, it is not tried
 * again.
 */
#include "comm/DQProgLibrary.h"

#include <dlfcn.h>

#include <filesystem>
#include <mutex>
#include <string>

#include "framework/MDebug.h"
#include "platform/system/Folders.h"

namespace {

constexpr const char* kLibraryModule = "DQProgLibrary";

struct Library {
    std::once_flag Loaded;
    DQProgFunctions Functions;
    bool Replaced = false;
};

Library& TheLibrary() {
    static Library library;
    return library;
}

template <typename Fn>
Fn Bind(void* handle, const std::filesystem::path& path, const char* name) {
    auto function = reinterpret_cast<Fn>(dlsym(handle, name));
    if (!function) LogError(kLibraryModule, "Load", 0, path.string() + " has no " + name + ".");
    return function;
}

void Load(Library& library) {
    if (library.Replaced) return;
    const std::filesystem::path path = platform::ProgramFolder() / "libdqprog.so";
    // RTLD_NOW makes unresolved symbols fail here and not at a later call, and RTLD_LOCAL keeps
    // the library's symbols out of other libraries' lookups. The handle is not closed, as the
    // bound pointers need the library to stay loaded.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        LogError(kLibraryModule, "Load", 0, std::string("Cannot load ") + path.string() + ": " + (why ? why : "?"));
        return;
    }
    library.Functions.TestRTSSupport = Bind<DQTestRTSSupportFn>(handle, path, "DQTestRTSSupport");
    library.Functions.ReadDQBDescription = Bind<DQReadDQBDescriptionFn>(handle, path, "DQReadDQBDescription");
}

} // namespace

const DQProgFunctions& DQProgLibrary() {
    Library& library = TheLibrary();
    std::call_once(library.Loaded, [&] { Load(library); });
    return library.Functions;
}

DQProgFunctions SetDQProgFunctions(const DQProgFunctions& functions) {
    Library& library = TheLibrary();
    // Must be a copy: a reference would show the new functions after the assignment below.
    const DQProgFunctions previous = DQProgLibrary();
    library.Functions = functions;
    library.Replaced = true;
    return previous;
}
