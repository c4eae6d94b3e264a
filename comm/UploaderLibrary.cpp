#include "comm/UploaderLibrary.h"

#include <dlfcn.h>

#include <filesystem>
#include <mutex>
#include <string>

#include "framework/MDebug.h"
#include "platform/system/Folders.h"
#include "uploader/DQProg.h"

namespace {

constexpr const char* kLogClass = "CRS232Transport";

UploaderFunctions LoadLibraryFunctions() {
    UploaderFunctions functions;
    const std::filesystem::path path = platform::ProgramFolder() / "libdqprog.so";
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        LogError(kLogClass, "UploaderLibrary", 0, std::string("Cannot load ") + path.string() + ": " + (why ? why : "?"));
        return functions;
    }
    // The library stays loaded for the life of the program: its dialog's classes must outlive every call.
    if (auto test = reinterpret_cast<DQTestRTSSupportFn>(dlsym(handle, "DQTestRTSSupport")))
        functions.TestRTSSupport = test;
    else
        LogError(kLogClass, "UploaderLibrary", 0, path.string() + " has no DQTestRTSSupport.");
    if (auto program = reinterpret_cast<DQProgramFn>(dlsym(handle, "DQProgram")))
        functions.Program = program;
    else
        LogError(kLogClass, "UploaderLibrary", 0, path.string() + " has no DQProgram.");
    if (auto read = reinterpret_cast<DQReadDQBDescriptionFn>(dlsym(handle, "DQReadDQBDescription")))
        functions.ReadDQBDescription = read;
    else
        LogError(kLogClass, "UploaderLibrary", 0, path.string() + " has no DQReadDQBDescription.");
    return functions;
}

} // namespace

const UploaderFunctions& UploaderLibrary() {
    static std::once_flag once;
    static UploaderFunctions functions;
    std::call_once(once, [] { functions = LoadLibraryFunctions(); });
    return functions;
}
