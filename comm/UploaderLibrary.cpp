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

std::string WhatToDo(const std::filesystem::path& file) {
    return "\r\rBuild it with ./run.sh (build target \"dqprog\"), or put " + file.filename().string() + " into " +
           file.parent_path().string() + ", then try again.";
}

template <typename Function>
void Bind(void* handle, const char* name, Function& slot, const std::filesystem::path& file,
          std::string& problem) {
    if (auto found = dlsym(handle, name)) {
        slot = reinterpret_cast<Function>(found);
        return;
    }
    LogError(kLogClass, "UploaderLibrary", 0, file.string() + " has no " + name + ".");
    if (problem.empty()) problem = file.string() + " has no function " + name + ": it is not this program's "
                                   "firmware-upload library." + WhatToDo(file);
}

} // namespace

UploaderFunctions LoadUploaderLibrary(const std::filesystem::path& file) {
    UploaderFunctions functions;
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = dlerror();
        const std::string why = error ? error : "it could not be opened";
        LogError(kLogClass, "UploaderLibrary", 0, "Cannot load " + file.string() + ": " + why);
        std::error_code missing;
        functions.Problem = std::filesystem::exists(file, missing)
                                ? "It is " + file.string() + ", which could not be loaded: " + why + "." + WhatToDo(file)
                                : "It was looked for as " + file.string() + ", which does not exist." + WhatToDo(file);
        return functions;
    }
    // The library stays loaded for the life of the program: its dialog's classes must outlive every call.
    DQTestRTSSupportFn test = nullptr;
    DQProgramFn program = nullptr;
    DQReadDQBDescriptionFn read = nullptr;
    Bind(handle, "DQTestRTSSupport", test, file, functions.Problem);
    Bind(handle, "DQProgram", program, file, functions.Problem);
    Bind(handle, "DQReadDQBDescription", read, file, functions.Problem);
    if (test) functions.TestRTSSupport = test;
    if (program) functions.Program = program;
    if (read) functions.ReadDQBDescription = read;
    return functions;
}

const UploaderFunctions& UploaderLibrary() {
    static std::mutex guard;
    static UploaderFunctions functions;
    static bool whole = false;
    const std::lock_guard<std::mutex> lock(guard);
    if (!whole) {
        functions = LoadUploaderLibrary(platform::ProgramFolder() / "libdqprog.so");
        whole = functions.TestRTSSupport && functions.Program && functions.ReadDQBDescription;
    }
    return functions;
}
