#include "browserext/FileglanceModule.h"

#include <dlfcn.h>

#include <atomic>
#include <filesystem>

namespace {
std::atomic<long> gLocks{0};
} // namespace

void FileglanceModule::Lock() { ++gLocks; }
void FileglanceModule::Unlock() { --gLocks; }
long FileglanceModule::Locks() { return gLocks.load(); }

std::string FileglanceModule::Path() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&FileglanceModule::Path), &info) || !info.dli_fname) return {};
    std::error_code ec;
    const auto full = std::filesystem::absolute(info.dli_fname, ec);
    return ec ? std::string(info.dli_fname) : full.lexically_normal().string();
}
