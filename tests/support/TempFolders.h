#pragma once
// A fresh temporary folder per test, with the configuration, data, state, documents and program folders inside
// it.

#include <filesystem>

namespace mwtest {

class TempFolders {
public:
    TempFolders();
    ~TempFolders();
    TempFolders(const TempFolders&) = delete;
    TempFolders& operator=(const TempFolders&) = delete;

    const std::filesystem::path& Root() const { return mRoot; }
    std::filesystem::path Config() const { return mRoot / "config" / "MixWeaver"; }
    std::filesystem::path AppData() const { return mRoot / "data" / "MixWeaver"; }
    std::filesystem::path State() const { return mRoot / "state" / "MixWeaver"; }
    std::filesystem::path Documents() const { return mRoot / "documents"; }

private:
    std::filesystem::path mRoot;
};

// The folders of the running test.
TempFolders& Folders();

} // namespace mwtest
