// File-system helpers, the atomic save and the folders.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/system/Files.h"
#include "platform/system/Folders.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TempFolders.h"
#include "tests/support/WithoutPermissionOverride.h"

namespace {

using namespace platform;
namespace fs = std::filesystem;

// Follows symbolic links, so a link reports its target's mode. The mask drops the file type and
// keeps the permission bits with set-user-ID, set-group-ID and sticky. If stat fails, the zeroed
// struct makes the result 0 and the test goes on with a recorded failure.
unsigned ModeOf(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 07777;
}

// A failed read is recorded but does not end the test, so the caller's comparison still runs on
// whatever text holds then.
std::string Contents(const fs::path& p) {
    std::string text;
    EXPECT_TRUE(ReadFile(p, text)) << p;
    return text;
}

using mwtest::WithoutPermissionOverride;

TEST(SystemFiles, NamePartsAsTheScriptingRuntimeSplitsThem) {
    struct Case {
        const char* Path;
        const char* FileName;
        const char* BaseName;
        const char* Extension;
        const char* Parent;
    };
    // The extension begins after the last dot of the last name: archive.tar.gz gives archive.tar
    // and gz, and the dot in dir.d/file counts for nothing. A closing slash is dropped first, so
    // /x/folder/ is named folder with the parent /x. The root has neither name nor parent, while
    // /top has the root as its parent.
    const Case cases[] = {
        {"a/b/c.mwp", "c.mwp", "c", "mwp", "a/b"},
        {"c.mwp", "c.mwp", "c", "mwp", ""},
        {"/x/archive.tar.gz", "archive.tar.gz", "archive.tar", "gz", "/x"},
        {"/x/noext", "noext", "noext", "", "/x"},
        {"/x/folder/", "folder", "folder", "", "/x"},
        {"/top", "top", "top", "", "/"},
        {"/", "", "", "", ""},
        {"dir.d/file", "file", "file", "", "dir.d"},
        {"trailing.", "trailing.", "trailing", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        EXPECT_EQ(GetFileName(c.Path), c.FileName);
        EXPECT_EQ(GetBaseName(c.Path), c.BaseName);
        EXPECT_EQ(GetExtensionName(c.Path), c.Extension);
        EXPECT_EQ(GetParentFolderName(c.Path), c.Parent);
    }
}

TEST(SystemFiles, ExistsCreateAndAbsolutePath) {
    const fs::path root = mwtest::Folders().Root();
    const fs::path nested = root / "a" / "b" / "c";
    EXPECT_FALSE(FolderExists(nested));
    EXPECT_TRUE(CreateFolder(nested));
    EXPECT_TRUE(CreateFolder(nested)) << "already there is fine";
    EXPECT_TRUE(FolderExists(nested));
    EXPECT_FALSE(FileExists(nested)) << "a folder is no file";
    // Besides giving FileExists something to find, this puts a regular file where the CreateFolder
    // call below needs a folder, which is how that call is made to fail.
    ASSERT_TRUE(AtomicWriteFile(nested / "f.txt", "x"));
    EXPECT_TRUE(FileExists(nested / "f.txt"));
    EXPECT_FALSE(FolderExists(nested / "f.txt"));
    EXPECT_FALSE(CreateFolder(nested / "f.txt" / "sub"));
    EXPECT_FALSE(FileExists(""));

    // The closing empty part adds a slash at the end, and fs::path holds "c/" and "c" to be
    // different, so the result has to lose that slash as well as the dots.
    EXPECT_EQ(GetAbsolutePathName(root / "a" / "b" / ".." / "b" / "." / "c" / ""), nested);
    // The working directory is not fixed by the test, so just the absoluteness of the result is
    // checked.
    EXPECT_TRUE(GetAbsolutePathName("rel").is_absolute());

    std::string text, error;
    // The message must carry the system's own wording for the cause. It is searched for, not
    // compared whole, so the text around it is free to change.
    EXPECT_FALSE(ReadFile(root / "missing", text, &error));
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

TEST(SystemFiles, AtomicWriteSetsOrKeepsTheMode) {
    const fs::path root = mwtest::Folders().Root();
    // The umask can be read only by setting it, so a passing value goes in and the next line puts
    // the old one back. It belongs to the whole process: a file that another thread made in
    // between would get 022.
    const mode_t mask = ::umask(022);
    ::umask(mask);

    ASSERT_TRUE(AtomicWriteFile(root / "new.txt", "one"));
    // A new file without a given mode gets what an ordinary create would give: under a umask of
    // 022 that is 0644, under 077 it is 0600.
    EXPECT_EQ(ModeOf(root / "new.txt"), 0666u & ~mask);

    ASSERT_TRUE(AtomicWriteFile(root / "log", "secret", nullptr, 0600));
    EXPECT_EQ(ModeOf(root / "log"), 0600u);

    // 0640 differs from the 0644 a new file gets under the usual umask of 022, so the check below
    // can tell a kept mode from a freshly made one.
    ASSERT_EQ(::chmod((root / "new.txt").c_str(), 0640), 0);
    ASSERT_TRUE(AtomicWriteFile(root / "new.txt", "two"));
    EXPECT_EQ(ModeOf(root / "new.txt"), 0640u);
    EXPECT_EQ(Contents(root / "new.txt"), "two");

    // A given mode wins over the one the file has, here 0604 over 0640. Empty text is a valid save
    // that leaves an empty file, not an error.
    ASSERT_TRUE(AtomicWriteFile(root / "new.txt", "", nullptr, 0604));
    EXPECT_EQ(ModeOf(root / "new.txt"), 0604u);
    EXPECT_EQ(Contents(root / "new.txt"), "");

    // Nothing is left beside the files (the test's folders are folders).
    int entries = 0;
    // Each regular file adds 1, hidden names included. new.txt and log make 2, so a helper file
    // left behind by any of the four saves would make it 3.
    for (const auto& e : fs::directory_iterator(root)) entries += e.is_regular_file();
    EXPECT_EQ(entries, 2);
}

TEST(SystemFiles, AtomicWriteThroughALinkReplacesTheTarget) {
    const fs::path root = mwtest::Folders().Root();
    CreateFolder(root / "real");
    ASSERT_TRUE(AtomicWriteFile(root / "real" / "ports.ini", "old"));
    fs::create_symlink(root / "real" / "ports.ini", root / "link.ini");

    ASSERT_TRUE(AtomicWriteFile(root / "link.ini", "new"));
    // is_symlink looks at the link itself. A save that put its new file at the link's own path
    // would turn the link into a plain file and leave "old" in the real folder; this check and the
    // next catch the two halves of that.
    EXPECT_TRUE(fs::is_symlink(root / "link.ini"));
    EXPECT_EQ(Contents(root / "real" / "ports.ini"), "new");
}

TEST(SystemFiles, FailedAtomicWriteLeavesTheOldFileWhole) {
    const fs::path folder = mwtest::Folders().Root() / "locked";
    CreateFolder(folder);
    std::string old(100'000, 'x');
    // 7 and 256 share no factor, so the replaced bytes run through all 256 values within the first
    // 1792 bytes, zero and line ends among them. Cut, converted or partly overwritten content
    // therefore shows in the comparison at the end.
    for (std::size_t i = 0; i < old.size(); i += 7) old[i] = static_cast<char>(i % 256);
    ASSERT_TRUE(AtomicWriteFile(folder / "project.mwp", old));
    // Without write permission on the folder no entry can be made or renamed in it, though the
    // file inside keeps its own mode. A save that wrote straight into the old file could still
    // succeed, and the EXPECT_FALSE below would show it.
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);

    {
        // Root passes permission checks whatever the mode says, so the save would succeed for it.
        // The inner block bounds this object's life: the folder's mode is put back after it has
        // ended.
        WithoutPermissionOverride asUser;
        if (!asUser.Ok()) {
            ::chmod(folder.c_str(), 0755);
            // The skip returns from the test at once, so the folder has to be writable again
            // before it.
            GTEST_SKIP() << "cannot give up the permission override of root here";
        }
        std::string error;
        EXPECT_FALSE(AtomicWriteFile(folder / "project.mwp", "short", &error));
        EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
    }
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(Contents(folder / "project.mwp"), old);

    std::string error;
    // The target itself is a folder here. Its error text is not pinned down, it just must not be
    // empty.
    EXPECT_FALSE(AtomicWriteFile(folder, "over a folder", &error));
    EXPECT_FALSE(error.empty());
    // A save does not create missing parent folders. The error string is used again, so the new
    // message has to replace the one from the call before.
    EXPECT_FALSE(AtomicWriteFile(folder / "missing" / "f", "x", &error));
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

// Environment changes outlive a test because they belong to the process, so the fixture notes the
// old value at each change and undoes them all in its destructor.
class SystemFolders : public ::testing::Test {
protected:
    // A null value removes the variable, while "" sets it to empty, a case the tests tell apart.
    // The old value is copied into a string before the change, since the pointer from getenv may
    // not outlast a setenv.
    void SetEnv(const char* name, const char* value) {
        mSaved.emplace_back(name, std::getenv(name) ? std::optional<std::string>(std::getenv(name)) : std::nullopt);
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~SystemFolders() override {
        // Undone from the last change to the first, because a name may be noted more than once.
        // XDG_CONFIG_HOME set and then removed leaves two entries, the original and
        // /elsewhere/cfg; going forward would end on /elsewhere/cfg.
        for (auto it = mSaved.rbegin(); it != mSaved.rend(); ++it) {
            if (it->second) {
                setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                unsetenv(it->first.c_str());
            }
        }
    }
    // No value means that the variable was not set, which is not the same as set to empty text.
    std::vector<std::pair<std::string, std::optional<std::string>>> mSaved;
};

TEST_F(SystemFolders, FollowTheEnvironmentAtEachCallUnlessOverridden) {
    EXPECT_EQ(ConfigFolder(), mwtest::Folders().Config());
    EXPECT_EQ(AppDataFolder(), mwtest::Folders().AppData());
    EXPECT_EQ(StateFolder(), mwtest::Folders().State());

    // The three variables take one form each: an absolute path is used, while an empty and a
    // relative one count as not set and give way to the default below HOME.
    SetEnv("HOME", "/home/someone");
    SetEnv("XDG_CONFIG_HOME", "/elsewhere/cfg");
    SetEnv("XDG_DATA_HOME", "");
    SetEnv("XDG_STATE_HOME", "relative/state");
    EXPECT_EQ(ConfigFolder(), fs::path("/elsewhere/cfg/MixWeaver"));
    EXPECT_EQ(AppDataFolder(), fs::path("/home/someone/.local/share/MixWeaver"));
    EXPECT_EQ(StateFolder(), fs::path("/home/someone/.local/state/MixWeaver")) << "a relative path is ignored";
    // The same call now answers differently, which a value remembered from the first call would
    // not do.
    SetEnv("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(ConfigFolder(), fs::path("/home/someone/.config/MixWeaver"));

    SetConfigFolder("/override/config");
    SetAppDataFolder("/override/data");
    SetStateFolder("/override/state");
    EXPECT_EQ(ConfigFolder(), fs::path("/override/config"));
    EXPECT_EQ(AppDataFolder(), fs::path("/override/data"));
    EXPECT_EQ(StateFolder(), fs::path("/override/state"));
    // An empty path ends the override, and the environment decides again.
    SetConfigFolder({});
    SetAppDataFolder({});
    SetStateFolder({});
    EXPECT_EQ(ConfigFolder(), fs::path("/home/someone/.config/MixWeaver"));

    // Expects the running test executable to be called platform_tests and to lie in the program
    // folder.
    const fs::path program = ProgramFolder();
    EXPECT_TRUE(FileExists(program / "platform_tests")) << program;
    EXPECT_TRUE(FolderExists(TempFolder()));
}

// The documents folder is the one `xdg-user-dir DOCUMENTS` names, for every form the user's folder file and
// the environment give it in; a folder that is not there is the home folder.
TEST_F(SystemFolders, TheDocumentsFolderIsTheOneXdgUserDirNames) {
    const fs::path root = mwtest::Folders().Root() / "user-dirs";
    const fs::path home = root / "home";
    struct Case {
        const char* what;
        bool configHome;      // XDG_CONFIG_HOME set, else the file is ~/.config/user-dirs.dirs
        const char* file;     // nullptr: no file; "fifo": a pipe of that name; {ROOT} replaced
        const char* env;      // XDG_DOCUMENTS_DIR, nullptr unset; {ROOT} replaced
        const char* expected; // below root
    };
    // In the case of several lines the indented Papers line wins because it comes last, and
    // XDG_DOCUMENTS_DIRS after it must not pass for the shorter name. In the escaped case the file
    // holds \" and \$, which stand for a plain quote and dollar in the folder's name.
    const Case cases[] = {
        {"neither file nor variable", true, nullptr, nullptr, "home"},
        {"below home", true, "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n", nullptr, "home/Documents"},
        {"the file below the home's .config", false, "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n", nullptr, "home/Papers"},
        {"absolute, with a blank", true, "XDG_DOCUMENTS_DIR=\"{ROOT}/shared docs\"\n", nullptr, "shared docs"},
        {"escaped quotes and dollars", true, "XDG_DOCUMENTS_DIR=\"$HOME/My \\\"Docs\\\" \\$1\"\n", nullptr,
         "home/My \"Docs\" $1"},
        {"the last line counts, others and notes are passed over", true,
         "# written by hand\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n"
         "  XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\nXDG_DOCUMENTS_DIRS=\"$HOME/Desktop\"\n",
         nullptr, "home/Papers"},
        {"the home itself", true, "XDG_DOCUMENTS_DIR=\"$HOME\"\n", nullptr, "home"},
        {"the variable alone", true, nullptr, "{ROOT}/Documents", "Documents"},
        {"the variable, and a file without the name", true, "XDG_MUSIC_DIR=\"$HOME/Music\"\n", "{ROOT}/Documents",
         "Documents"},
        {"the file over the variable", true, "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n", "{ROOT}/Documents",
         "home/Papers"},
        {"a pipe of the file's name is not read", true, "fifo", nullptr, "home"},
    };
    // Searches from the start after each replacement, so it ends only as long as the root path
    // does not itself contain the mark.
    const auto replaced = [&](std::string text) {
        const std::string mark = "{ROOT}";
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark)) text.replace(at, mark.size(), root.string());
        return text;
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the file or pipe of the case before, then makes every folder the cases name. A
        // missing one would be answered with the home folder and hide which path had been read.
        fs::remove_all(root);
        for (const char* folder : {"home/Documents", "home/Papers", "home/My \"Docs\" $1", "shared docs", "Documents"})
            fs::create_directories(root / folder);
        const fs::path config = c.configHome ? root / ("config-" + std::to_string(++number)) : home / ".config";
        fs::create_directories(config);
        SetEnv("HOME", home.c_str());
        SetEnv("XDG_CONFIG_HOME", c.configHome ? config.c_str() : nullptr);
        const std::string env = c.env ? replaced(c.env) : std::string();
        SetEnv("XDG_DOCUMENTS_DIR", c.env ? env.c_str() : nullptr);
        // Opening a pipe for reading blocks until a writer comes, and none does here, so a lookup
        // that opened it would hang.
        if (c.file && std::string(c.file) == "fifo") {
            ASSERT_EQ(::mkfifo((config / "user-dirs.dirs").c_str(), 0600), 0);
        } else if (c.file) {
            ASSERT_TRUE(AtomicWriteFile(config / "user-dirs.dirs", replaced(c.file)));
        }
        EXPECT_EQ(DocumentsFolder(), root / c.expected);
        // The real tool answers for the same environment as a second opinion beside the expected
        // column, so the test needs it installed at this path.
        const mwtest::ProcessResult named = mwtest::RunProcess("/usr/bin/xdg-user-dir", {"DOCUMENTS"}, mwtest::kProcessLimitMs);
        ASSERT_EQ(named.ExitStatus, 0) << named.Output;
        // The tool ends its answer with a new line, and a slash at the end would make fs::path see
        // a different path; both are taken off.
        std::string shown = named.Output;
        while (!shown.empty() && (shown.back() == '\n' || shown.back() == '/')) shown.pop_back();
        EXPECT_EQ(fs::path(shown), DocumentsFolder());
    }

    // A folder that is not there: the home, where xdg-user-dir would still name it.
    const fs::path file = fs::path(std::getenv("XDG_CONFIG_HOME")) / "user-dirs.dirs";
    fs::remove(file);
    ASSERT_TRUE(AtomicWriteFile(file, "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n"));
    // Checked once with the folder there and once without, so that the missing folder alone
    // accounts for the change to home.
    EXPECT_EQ(DocumentsFolder(), home / "Papers");
    fs::remove_all(home / "Papers");
    EXPECT_EQ(DocumentsFolder(), home);
}

} // namespace
