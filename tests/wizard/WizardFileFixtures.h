#pragma once
// What the tests of the wizard's two files share: writing a file, checking one with xmllint against the
// program's own schemas, and moving the program folder for the cases of a missing or broken schema.

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/system/Folders.h"
#include "support/ProcessRunner.h"

namespace mwtest {

inline void WriteWizardFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The schema as the build puts it beside the program (also while a test has moved the program folder).
inline std::filesystem::path InstalledWizardSchema(const std::string& name) {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

// xmllint's own judgement of a file against one of our schemas; its output when it refuses.
inline ProcessResult XmllintAgainst(const std::string& schemaName, const std::filesystem::path& file) {
    return RunProcess("xmllint", {"--noout", "--nonet", "--schema", InstalledWizardSchema(schemaName).string(),
                                  file.string()},
                      mwtest::kProcessLimitMs);
}

// Points the program folder elsewhere for one test; the folder the test program started with comes back.
class ProgramFolderOverride {
public:
    explicit ProgramFolderOverride(const std::filesystem::path& folder) : mSaved(platform::ProgramFolder()) {
        std::filesystem::create_directories(folder);
        platform::SetProgramFolder(folder);
    }
    ~ProgramFolderOverride() { platform::SetProgramFolder(mSaved); }
    ProgramFolderOverride(const ProgramFolderOverride&) = delete;
    ProgramFolderOverride& operator=(const ProgramFolderOverride&) = delete;

private:
    std::filesystem::path mSaved;
};

}  // namespace mwtest
