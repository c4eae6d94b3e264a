// The settings store: INI files under the configuration folder, names without case, any value, sealed values.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/runtime/VBError.h"
#include "support/VBErrors.h"
#include "platform/system/Files.h"
#include "platform/system/Folders.h"
#include "platform/system/Settings.h"
#include "tests/support/TempFolders.h"

namespace {

using namespace platform;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// Reads the file's raw text from disk instead of asking the store, so a test can tell what was
// really written from what GetSetting answers. A failed read is recorded with EXPECT_TRUE because
// the ASSERT macros cannot be used in a function that returns a value; the caller then goes on
// with whatever text holds.
std::string IniText(const std::string& app = "MixWeaver") {
    std::string text;
    EXPECT_TRUE(ReadFile(ConfigFolder() / (app + ".ini"), text));
    return text;
}

TEST(SystemSettings, RoundTripInTheConfigurationFolder) {
    // Nothing is stored yet, so the caller's default comes back. This has to run before the first
    // save.
    EXPECT_EQ(GetSetting("MixWeaver", "Application", "LogLevel", "0"), "0");
    SaveSetting("MixWeaver", "Application", "LogLevel", "3");
    SaveSetting("MixWeaver", "MainFrame", "Left", "540");
    SaveSetting("Other App", "Application", "LogLevel", "9");

    EXPECT_EQ(ConfigFolder(), mwtest::Folders().Config());
    EXPECT_TRUE(FileExists(mwtest::Folders().Config() / "MixWeaver.ini"));
    EXPECT_TRUE(FileExists(mwtest::Folders().Config() / "Other App.ini"));
    // The exact text fixes the file format: sections and keys in the order they were saved, no
    // blanks around the equals sign, an empty line between sections and plain LF line ends.
    EXPECT_EQ(IniText(), "[Application]\nLogLevel=3\n\n[MainFrame]\nLeft=540\n");

    ResetSettingsCache();  // as in the next run of the program
    EXPECT_EQ(GetSetting("MixWeaver", "Application", "LogLevel"), "3");
    EXPECT_EQ(GetSetting("Other App", "Application", "LogLevel"), "9");
    // The section exists but the key was never saved, so this default is chosen per key, not per
    // file or section.
    EXPECT_EQ(GetSetting("MixWeaver", "MainFrame", "Top", "1000"), "1000");
}

TEST(SystemSettings, NamesMatchWhateverTheirCaseAndKeepTheCaseFirstStored) {
    SaveSetting("MixWeaver", "MainFrame", "MRUFiles1", "a.mwp");
    // Differs from the line above only in case, so it must replace the value and leave one entry.
    // GetAllSettings below shows the result: the name MRUFiles1 as first stored, with the value
    // b.mwp.
    SaveSetting("MixWeaver", "MAINFRAME", "mrufiles1", "b.mwp");
    SaveSetting("MixWeaver", "Ports", "Com\xC9", "/dev/ttyUSB0");  // a 1252 capital E acute

    // The first pass reads what the saves left in memory, the second what was written to the file.
    // Both must match names alike.
    for (bool fromDisk : {false, true}) {
        if (fromDisk) ResetSettingsCache();
        EXPECT_EQ(GetSetting("MixWeaver", "mainframe", "MRUFILES1"), "b.mwp");
        EXPECT_EQ(GetSetting("mixweaver", "MainFrame", "MRUFiles1"), "b.mwp") << "the file name too";
        // In 1252, E9 is the small letter to the capital C9, so folding only the letters A to Z
        // would not find this key.
        EXPECT_EQ(GetSetting("MixWeaver", "PORTS", "com\xE9"), "/dev/ttyUSB0");
        EXPECT_EQ(GetAllSettings("MixWeaver", "mainFrame"), (Pairs{{"MRUFiles1", "b.mwp"}}));
    }
}

TEST(SystemSettings, AnyTextSurvivesAsValueKeyOrSectionName) {
    std::string everyByte;
    // Appending byte by byte also takes in the zero byte, which a C string literal passed as a
    // plain pointer would end at.
    for (int i = 0; i < 256; ++i) everyByte += static_cast<char>(i);
    const std::vector<std::string> texts = {
        "", " leading", "trailing ", "  both  ", "\t", "a=b=c", "[not a section]", "; not a comment",
        "# nor this", "C:\\mw.log", "\\n stays a backslash and n", "line\r\nbreak", "\\x41", everyByte,
    };
    // Under "Keys" and in the sections named after the texts, the stored value is the index, so
    // two texts mixed up would show as a wrong number. The text \x41 is four characters and must
    // not come back as the letter A.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SaveSetting("MixWeaver", "Values", "K" + std::to_string(i), texts[i]);
        // Empty text is allowed only as a value; an empty section or key name raises an error, as
        // the delete test below checks.
        if (!texts[i].empty()) {
            SaveSetting("MixWeaver", "Keys", texts[i], std::to_string(i));
            SaveSetting("MixWeaver", texts[i], "Section", std::to_string(i));
        }
    }
    for (bool fromDisk : {false, true}) {
        if (fromDisk) ResetSettingsCache();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            SCOPED_TRACE(i);
            // The default "missing" tells a stored empty value from a key that is not there: for
            // index 0 the answer must be the empty text.
            EXPECT_EQ(GetSetting("MixWeaver", "Values", "K" + std::to_string(i), "missing"), texts[i]);
            if (texts[i].empty()) continue;
            EXPECT_EQ(GetSetting("MixWeaver", "Keys", texts[i]), std::to_string(i));
            EXPECT_EQ(GetSetting("MixWeaver", texts[i], "Section"), std::to_string(i));
        }
        // Exactly K0 to K13 may be listed. A line break or bracket written without escaping could
        // add entries or cut the section short.
        EXPECT_EQ(GetAllSettings("MixWeaver", "Values").size(), texts.size());
    }
}

TEST(SystemSettings, HandWrittenFileIsReadAndItsCommentsKept) {
    ASSERT_TRUE(CreateFolder(ConfigFolder()));
    // The text combines a byte order mark, CRLF line ends, blanks around a name and its value, a
    // section repeated in other case and a repeated key.
    ASSERT_TRUE(AtomicWriteFile(ConfigFolder() / "MixWeaver.ini",
                                "\xEF\xBB\xBF; my ports\r\n"
                                "[Ports]\r\n"
                                "  COM7 = /dev/ttyUSB0  \r\n"
                                "# the adapter on the desk\r\n"
                                "[Application]\r\n"
                                "LogFile=C:\\mw.log\r\n"
                                "[ports]\r\n"
                                "COM8=/dev/ttyUSB1\r\n"
                                "COM7=ignored, the first one counts\r\n"));
    EXPECT_EQ(GetSetting("MixWeaver", "Ports", "com7"), "/dev/ttyUSB0");
    // COM8 stands only under the second [ports], so the repeated section must be joined to the
    // first rather than hidden by it.
    EXPECT_EQ(GetSetting("MixWeaver", "Ports", "COM8"), "/dev/ttyUSB1");
    EXPECT_EQ(GetSetting("MixWeaver", "Application", "LogFile"), "C:\\mw.log");

    // This save rewrites a file with foreign content; the comments must come through it, and COM7
    // must still resolve to its first entry.
    SaveSetting("MixWeaver", "Ports", "COM9", "/dev/pts/3");
    const std::string text = IniText();
    EXPECT_NE(text.find("; my ports"), std::string::npos);
    EXPECT_NE(text.find("# the adapter on the desk"), std::string::npos);
    EXPECT_EQ(GetSetting("MixWeaver", "Ports", "COM7"), "/dev/ttyUSB0");
}

TEST(SystemSettings, ChangesByAnotherProgramAreSeen) {
    SaveSetting("MixWeaver", "Ports", "COM1", "/dev/ttyS0");
    EXPECT_EQ(GetSetting("MixWeaver", "Ports", "COM1"), "/dev/ttyS0");
    // Written past the store and without ResetSettingsCache, so the store has to notice the new
    // content by itself.
    ASSERT_TRUE(AtomicWriteFile(ConfigFolder() / "MixWeaver.ini", "[Ports]\nCOM1=/dev/ttyUSB3\nCOM2=/dev/ttyS1\n"));
    EXPECT_EQ(GetSetting("MixWeaver", "Ports", "COM1"), "/dev/ttyUSB3");
    // The save must build on the changed file. Starting from older values in memory would lose
    // COM2 and put COM1 back to /dev/ttyS0.
    SaveSetting("MixWeaver", "Ports", "COM3", "/dev/ttyS2");
    EXPECT_EQ(GetAllSettings("MixWeaver", "Ports"),
              (Pairs{{"COM1", "/dev/ttyUSB3"}, {"COM2", "/dev/ttyS1"}, {"COM3", "/dev/ttyS2"}}));
}

TEST(SystemSettings, DeleteRemovesKeysAndSectionsAndRaisesForWhatIsMissing) {
    SaveSetting("MixWeaver", "MainFrame", "MRUFiles1", "a");
    SaveSetting("MixWeaver", "MainFrame", "MRUFiles2", "b");
    SaveSetting("MixWeaver", "MainFrame", "MRUFiles3", "c");
    SaveSetting("MixWeaver", "Application", "LogLevel", "1");

    DeleteSetting("MixWeaver", "mainframe", "mrufiles2");
    EXPECT_EQ(GetAllSettings("MixWeaver", "MainFrame"), (Pairs{{"MRUFiles1", "a"}, {"MRUFiles3", "c"}}));
    // Without a key name the whole section goes. Listing it afterwards gives an empty result, not
    // an error.
    DeleteSetting("MixWeaver", "MAINFRAME");
    EXPECT_TRUE(GetAllSettings("MixWeaver", "MainFrame").empty());
    ResetSettingsCache();
    EXPECT_EQ(GetSetting("MixWeaver", "MainFrame", "MRUFiles1", "gone"), "gone");
    EXPECT_EQ(GetSetting("MixWeaver", "Application", "LogLevel"), "1");

    // Unlike a read, which falls back to its default, deleting raises when the key, the section or
    // the application's whole file is missing. The section in the next check is missing because it
    // was deleted above.
    EXPECT_EQ(mwtest::ErrorNumber([] { DeleteSetting("MixWeaver", "Application", "Missing"); }), vb::errInvalidCall);
    EXPECT_EQ(mwtest::ErrorNumber([] { DeleteSetting("MixWeaver", "MainFrame"); }), vb::errInvalidCall);
    EXPECT_EQ(mwtest::ErrorNumber([] { DeleteSetting("NoSuchApp", "Application", "LogLevel"); }), vb::errInvalidCall);
    EXPECT_EQ(mwtest::ErrorNumber([] { SaveSetting("MixWeaver", "", "Key", "v"); }), vb::errInvalidCall);
    EXPECT_EQ(mwtest::ErrorNumber([] { SaveSetting("MixWeaver", "Section", "", "v"); }), vb::errInvalidCall);
}

TEST(SystemSettings, ApplicationNameCannotLeadOutOfTheFolder) {
    SaveSetting("../escape", "S", "K", "v");
    // Taken literally, the name would put escape.ini beside the configuration folder. The read
    // below shows that the name is still usable and leads back to the same settings.
    EXPECT_FALSE(FileExists(mwtest::Folders().Config().parent_path() / "escape.ini"));
    EXPECT_EQ(GetSetting("../escape", "S", "K"), "v");
}

TEST(SystemSettings, SaveThatCannotBeWrittenRaisesAndChangesNothing) {
    SaveSetting("MixWeaver", "Application", "LogLevel", "1");
    // A folder where the settings file should be: the save cannot replace it.
    ASSERT_TRUE(CreateFolder(ConfigFolder() / "Blocked.ini"));
    EXPECT_NE(mwtest::ErrorNumber([] { SaveSetting("Blocked", "S", "K", "v"); }), 0);
    // The refused value must not linger in memory either, or this read would answer "v" although
    // no file holds it.
    EXPECT_EQ(GetSetting("Blocked", "S", "K", "none"), "none");
    EXPECT_EQ(GetSetting("MixWeaver", "Application", "LogLevel"), "1");
}

TEST(SystemSettings, ProtectedValueIsSealedUnderAPrivateKey) {
    SaveProtectedSetting("MixWeaver", "Application", "CommPassword1", "s3cret-pass");
    SaveProtectedSetting("MixWeaver", "Application", "CommPassword2", "s3cret-pass");

    const std::string text = IniText();
    EXPECT_EQ(text.find("s3cret"), std::string::npos) << text;
    // The plain read hands out the sealed text as stored; only GetProtectedSetting opens it.
    const std::string sealed1 = GetSetting("MixWeaver", "Application", "CommPassword1");
    const std::string sealed2 = GetSetting("MixWeaver", "Application", "CommPassword2");
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // prefix.
    EXPECT_EQ(sealed1.rfind("enc:", 0), 0u);
    EXPECT_NE(sealed1, sealed2) << "every value has its own nonce";

    struct stat st {};
    ASSERT_EQ(::stat((ConfigFolder() / "protect.key").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);

    ResetSettingsCache();
    EXPECT_EQ(GetProtectedSetting("MixWeaver", "Application", "commpassword1"), "s3cret-pass");
    EXPECT_EQ(GetProtectedSetting("MixWeaver", "Application", "Missing", "dflt"), "dflt");
}

TEST(SystemSettings, ProtectedReadTakesPlainValuesAndRefusesDamagedOnes) {
    SaveSetting("MixWeaver", "Application", "CommPassword1", "plain old");
    EXPECT_EQ(GetProtectedSetting("MixWeaver", "Application", "CommPassword1"), "plain old");
    // Has to come before the first SaveProtectedSetting, which creates the key file.
    EXPECT_FALSE(FileExists(ConfigFolder() / "protect.key")) << "reading makes no key";

    SaveProtectedSetting("MixWeaver", "Application", "CommPassword2", "pw");
    std::string sealed = GetSetting("MixWeaver", "Application", "CommPassword2");
    std::string flipped = sealed;
    // The prefix takes positions 0 to 3, so position 10 lies in the sealed part. Swapping between
    // A and B always changes the character yet keeps it a base64 letter, so the damage is not
    // merely a decoding error.
    flipped[10] = flipped[10] == 'A' ? 'B' : 'A';
    const std::vector<std::string> damaged = {flipped, "enc:", "enc:not base64!", sealed.substr(0, 20)};
    for (const auto& value : damaged) {
        // Stored through the plain save, so the protected read meets the damaged text exactly as
        // given.
        SaveSetting("MixWeaver", "Application", "Damaged", value);
        EXPECT_EQ(GetProtectedSetting("MixWeaver", "Application", "Damaged", "dflt"), "dflt") << value;
    }

    // Under another user's key (here: a new key) the value cannot be read.
    ASSERT_TRUE(std::filesystem::remove(ConfigFolder() / "protect.key"));
    // Read while no key file exists. The next save makes a new key, and the old value must stay
    // unreadable under that one too.
    EXPECT_EQ(GetProtectedSetting("MixWeaver", "Application", "CommPassword2", "dflt"), "dflt");
    SaveProtectedSetting("MixWeaver", "Application", "CommPassword3", "new");
    EXPECT_EQ(GetProtectedSetting("MixWeaver", "Application", "CommPassword2", "dflt"), "dflt");
    EXPECT_EQ(GetProtectedSetting("MixWeaver", "Application", "CommPassword3"), "new");
}

TEST(SystemSettings, DamagedKeyFileIsNotReplaced) {
    ASSERT_TRUE(CreateFolder(ConfigFolder()));
    // Five bytes instead of 32, with the usual 0600 mode, so only the content is wrong. Replacing
    // such a file would make every value sealed under the former key unreadable for good.
    ASSERT_TRUE(AtomicWriteFile(ConfigFolder() / "protect.key", "short", nullptr, 0600));
    EXPECT_NE(mwtest::ErrorNumber([] { SaveProtectedSetting("MixWeaver", "Application", "CommPassword1", "pw"); }), 0);
    std::string key;
    ASSERT_TRUE(ReadFile(ConfigFolder() / "protect.key", key));
    EXPECT_EQ(key, "short");
}

} // namespace

namespace {

TEST(SystemSettings, ABatchWritesOnceWhenTheOutermostBatchEnds) {
    SaveSetting("MixWeaver", "Application", "LogLevel", "1");
    const std::string before = IniText();
    {
        SettingsBatch outer;
        SaveSetting("MixWeaver", "Application", "LogLevel", "2");
        {
            SettingsBatch inner;
            SaveSetting("MixWeaver", "MainFrame", "Left", "540");
            // Deleting and then saving the same key within one batch must take effect in that
            // order, leaving 3.
            DeleteSetting("MixWeaver", "Application", "LogLevel");
            SaveSetting("MixWeaver", "Application", "LogLevel", "3");
        }
        EXPECT_EQ(IniText(), before) << "nothing reaches the disk before the outermost batch ends";
        EXPECT_EQ(GetSetting("MixWeaver", "Application", "LogLevel"), "3") << "reads see the pending values";
    }
    // The outer batch has ended with its scope, without a call to Commit, and that alone wrote the
    // file.
    EXPECT_NE(IniText().find("LogLevel=3"), std::string::npos);
    ResetSettingsCache();
    EXPECT_EQ(GetSetting("MixWeaver", "MainFrame", "Left"), "540");
}

TEST(SystemSettings, ABatchThatCannotBeWrittenRaisesOnCommitAndForgetsItsValues) {
    SaveSetting("MixWeaver", "Application", "LogLevel", "1");
    SettingsBatch batch;
    SaveSetting("MixWeaver", "Application", "LogLevel", "2");
    std::filesystem::remove_all(ConfigFolder());
    // Only the parent is made again, so the stream below can create a plain file under the
    // folder's own name; its block closes the file before the commit.
    std::filesystem::create_directories(ConfigFolder().parent_path());
    {
        std::ofstream blocker(ConfigFolder());  // a file where the folder should be
    }
    EXPECT_EQ(mwtest::ErrorNumber([&] { batch.Commit(); }), 75);
    // The pending 2 is dropped with the failed commit, and the earlier 1 went with the removed
    // folder, so only the default is left.
    EXPECT_EQ(GetSetting("MixWeaver", "Application", "LogLevel", "none"), "none");
}

} // namespace
