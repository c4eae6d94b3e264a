/*
 * Saves, loads and imports the phone book through the application object and compares both the
 * file's bytes and the entries in memory. The fixture adds entries and reads them back as plain
 * values without keys, because a load gives each entry a new key. Tests that need a special file
 * write its bytes straight to the place the application reads from. A failed load has to give a
 * reason and keep the entries that were there, while a successful one replaces them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/system/Folders.h"
#include "support/FileText.h"
#include "platform/system/Settings.h"
#include "support/ApplicationFixture.h"
#include "support/FileFuzz.h"
#include "support/TempFolders.h"

namespace mwtest {
namespace {

namespace fs = std::filesystem;

// An output stream does not create folders, so the parent is made first. Binary mode keeps the
// \r\n of the test texts as given, and the temporary stream closes at the end of its statement, so
// the file is complete when the next call reads it.
void WriteAll(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The four stored fields of an entry without its key, so that entries from before and after a load
// can compare equal.
struct Values {
    std::string Name, Hostname, port;
    bool Autoscan = false;
    bool operator==(const Values&) const = default;
};

// GoogleTest uses this operator to print the values of a failed comparison; Autoscan appears as 1
// or 0.
std::ostream& operator<<(std::ostream& os, const Values& v) {
    return os << "{" << v.Name << ", " << v.Hostname << ", " << v.port << ", " << v.Autoscan << "}";
}

class PhonebookTest : public ApplicationFixture {
protected:
    // One test points the application-data folder elsewhere. Clearing that here, and not at the
    // end of the test, also covers a test that an assertion ended early.
    void TearDown() override {
        platform::SetAppDataFolder({});
        ApplicationFixture::TearDown();
    }

    fs::path File() const { return Folders().AppData() / "mwphonbk.xml"; }

    // Files the entry under its own key, the same pairing the load test checks through KeyAt. The
    // entry is returned so that a caller can note its key.
    std::shared_ptr<CPhonebookEntry> Add(const Values& v) {
        auto entry = std::make_shared<CPhonebookEntry>();
        entry->Name = v.Name;
        entry->Hostname = v.Hostname;
        entry->port = v.port;
        entry->Autoscan = v.Autoscan;
        app->Phonebook().Add(entry, entry->Key());
        return entry;
    }

    // Copies the fields out in the order of the collection, so a comparison checks the order as
    // well. Being a copy, the result stays as it is when the phone book changes later, which the
    // before-and-after checks rely on.
    std::vector<Values> Entries() const {
        std::vector<Values> out;
        for (const auto& e : app->Phonebook().Items()) out.push_back({e->Name, e->Hostname, e->port, e->Autoscan});
        return out;
    }
};

const Values kBoardRoom{"Board Room", "192.168.1.20", "10001", true};
// The markup characters in the name make the golden file cover escaping, and the false flag covers
// the other value of Autoscan.
const Values kLab{"Lab & <Test>", "lab.example.com", "23", false};

TEST_F(PhonebookTest, SavesTheGoldenLayoutAndLoadsBackWithFreshKeys) {
    std::string error;
    ASSERT_TRUE(app->SavePhonebook(error)) << error;
    EXPECT_EQ(mwtest::ReadWholeFile(File()), mwtest::ReadWholeFile(fs::path(MW_APP_GOLDEN) / "phonebook-empty.xml"));

    // The keys have to be noted now, since the load below replaces these entries with new ones.
    const std::set<std::string> savedKeys = {Add(kBoardRoom)->Key(), Add(kLab)->Key()};
    ASSERT_TRUE(app->SavePhonebook(error)) << error;
    EXPECT_EQ(mwtest::ReadWholeFile(File()), mwtest::ReadWholeFile(fs::path(MW_APP_GOLDEN) / "phonebook-two-entries.xml"));
    // A second parser confirms that the file is well-formed. This needs xmllint on the search
    // path, and the quotes keep a path with spaces in one piece.
    const std::string check = "xmllint --noout '" + File().string() + "' 2>&1";
    EXPECT_EQ(std::system(check.c_str()), 0);

    // This entry is never saved, so it must be gone after the load: loading replaces the entries
    // and does not append to them.
    Add({"Stale", "x", "1", true});
    ASSERT_TRUE(app->LoadPhonebook(error)) << error;
    EXPECT_EQ(Entries(), (std::vector<Values>{kBoardRoom, kLab}));
    // The collection counts from 1, so the last index is Count() itself.
    for (int i = 1; i <= app->Phonebook().Count(); ++i) {
        const auto& entry = app->Phonebook().Item(i);
        EXPECT_EQ(app->Phonebook().KeyAt(i), entry->Key());
        EXPECT_EQ(savedKeys.count(entry->Key()), 0u) << "keys are never stored";
        // Searching backwards from position 0 can match only at the start, which makes this a test
        // for the prefix.
        EXPECT_EQ(entry->Key().rfind("ID", 0), 0u);
    }
}

TEST_F(PhonebookTest, ReadingDoesNotDependOnTheLayout) {
    struct Case {
        const char* what;
        std::string entry;  // the inside of one "entry"
        Values expected;
    };
    // A missing element leaves its field empty or false, and an unknown one is passed over. Blanks
    // around a truth value do not matter, whereas those in a name are kept. The last row shows the
    // change of encoding: the UTF-8 bytes C3 A9 become the single byte E9, and E2 82 AC becomes
    // 80.
    const Case cases[] = {
        {"no port", "<name>A</name><hostname>h</hostname><autoscan>True</autoscan>", {"A", "h", "", true}},
        {"an extra element", "<name>A</name><hostname>h</hostname><port>7</port><note>x</note><autoscan>False</autoscan>",
         {"A", "h", "7", false}},
        {"another order", "<autoscan>True</autoscan><name>A</name><port>7</port><hostname>h</hostname>",
         {"A", "h", "7", true}},
        {"the first of two", "<name>A</name><name>B</name>", {"A", "", "", false}},
        {"nothing", "", {"", "", "", false}},
        {"true", "<autoscan>true</autoscan>", {"", "", "", true}},
        {"TRUE", "<autoscan>TRUE</autoscan>", {"", "", "", true}},
        {"1", "<autoscan>1</autoscan>", {"", "", "", true}},
        {"-1", "<autoscan>-1</autoscan>", {"", "", "", true}},
        {"0", "<autoscan>0</autoscan>", {"", "", "", false}},
        {"false", "<autoscan> false </autoscan>", {"", "", "", false}},
        {"no truth value", "<autoscan>maybe</autoscan>", {"", "", "", false}},
        {"spaces kept", "<name> two  words </name>", {" two  words ", "", "", false}},
        {"characters of the code page", "<name>Caf\xc3\xa9 \xe2\x82\xac</name>", {"Caf\xe9 \x80", "", "", false}},
    };
    for (const Case& c : cases) {
        // The frame around each row adds a comment, a foreign element and loose text, which the
        // reader has to skip. Nothing is cleared between rows, because each load replaces the
        // entry of the row before.
        WriteAll(File(), "<?xml version=\"1.0\"?>\n<phonebook><!-- hosts --><other/>text<entry>" + c.entry +
                             "</entry></phonebook>");
        std::string error;
        ASSERT_TRUE(app->LoadPhonebook(error)) << c.what << ": " << error;
        EXPECT_EQ(Entries(), std::vector<Values>{c.expected}) << c.what;
    }
}

TEST_F(PhonebookTest, TextsWithMarkupCharactersSurviveASaveAndALoad) {
    // Adds both kinds of quotes to the characters tested. A text escaped twice, or not turned back
    // on reading, would come back different.
    const Values odd{"a & b < c > d \"e\" 'f'", "h&st", "<1>", true};
    Add(odd);
    std::string error;
    ASSERT_TRUE(app->SavePhonebook(error)) << error;
    ASSERT_TRUE(app->LoadPhonebook(error)) << error;
    EXPECT_EQ(Entries(), std::vector<Values>{odd});
}

TEST_F(PhonebookTest, AFileThatCannotBeReadLeavesThePhonebookAndTheFileAsTheyWere) {
    Add(kBoardRoom);
    std::string error;
    // Nothing has been saved yet, so there is no file and the load fails before any parsing.
    EXPECT_FALSE(app->LoadPhonebook(error));
    EXPECT_EQ(error, "Error loading phonebook file: " + File().string());
    EXPECT_EQ(Entries(), std::vector<Values>{kBoardRoom});

    const std::string broken = "<phonebook>\r\n\t<entry>\r\n\t\t<name>A</nam>\r\n\t</entry>\r\n</phonebook>\r\n";
    WriteAll(File(), broken);
    error.clear();
    EXPECT_FALSE(app->LoadPhonebook(error));
    const std::string start = "Error parsing file at line 3, position ";
    EXPECT_EQ(error.substr(0, start.size()), start) << error;
    const auto colon = error.find(": \r");
    ASSERT_NE(colon, std::string::npos) << error;
    // The position is the text between the fixed start and the colon. Only its being positive is
    // checked, so the test does not depend on the column the parser reports.
    EXPECT_GT(std::stoi(error.substr(start.size(), colon - start.size())), 0) << error;
    // The separator found at colon is three characters long, so a longer message has at least one
    // character of reason after it.
    EXPECT_GT(error.size(), colon + 3) << "the reason follows the carriage return";
    EXPECT_EQ(Entries(), std::vector<Values>{kBoardRoom});
    EXPECT_EQ(mwtest::ReadWholeFile(File()), broken);

    // Well-formed, but no phone book: the reason says so, so that the editor has something to show.
    WriteAll(File(), "<hosts><entry><name>A</name></entry></hosts>");
    error.clear();
    EXPECT_FALSE(app->LoadPhonebook(error));
    EXPECT_EQ(error, "Error loading phonebook file: " + File().string() + " holds no phonebook.");
    EXPECT_EQ(Entries(), std::vector<Values>{kBoardRoom});
}

TEST_F(PhonebookTest, AFolderThatCannotBeMadeOrIsUnknownKeepsThePhonebookInMemory) {
    Add(kLab);
    // With a plain file where a parent folder should be, the folder below it cannot be created.
    WriteAll(Folders().Root() / "plain-file", "x");
    platform::SetAppDataFolder(Folders().Root() / "plain-file" / "MixWeaver");
    std::string error;
    EXPECT_FALSE(app->SavePhonebook(error));
    EXPECT_NE(error, "");
    error.clear();
    EXPECT_FALSE(app->LoadPhonebook(error));
    EXPECT_NE(error, "");
    EXPECT_EQ(Entries(), std::vector<Values>{kLab});

    // A folder that depends on the current folder is no folder to write to.
    const fs::path relative = "mwtest-relative-appdata";
    platform::SetAppDataFolder(relative / "MixWeaver");
    // Starts with some text so that the check below proves the call empties it when the folder is
    // unknown.
    std::string path = "x";
    EXPECT_FALSE(app->ApplicationDataPathExists(path));
    EXPECT_EQ(path, "");
    EXPECT_FALSE(app->CreateApplicationDataPath(path));
    error.clear();
    EXPECT_FALSE(app->SavePhonebook(error));
    EXPECT_EQ(error, "The application-data folder is not known: the phonebook is kept in memory only.");
    error.clear();
    EXPECT_FALSE(app->LoadPhonebook(error));
    EXPECT_NE(error, "");
    // Joining an unknown, empty folder with the file name could end in the current folder or in
    // the root; these checks make sure that neither happened.
    EXPECT_FALSE(fs::exists(relative));
    EXPECT_FALSE(fs::exists("mwphonbk.xml"));
    EXPECT_FALSE(fs::exists("/mwphonbk.xml"));
    EXPECT_EQ(Entries(), std::vector<Values>{kLab});
}

TEST_F(PhonebookTest, TheApplicationDataFolderIsFoundAndMade) {
    std::string path;
    ASSERT_TRUE(app->ApplicationDataPathExists(path));
    EXPECT_EQ(fs::path(path), Folders().AppData());
    fs::remove_all(Folders().AppData());
    path.clear();
    // A false result with the path filled in means that the folder is known but missing. An
    // unknown folder gives false with an empty path, as the test above shows.
    EXPECT_FALSE(app->ApplicationDataPathExists(path));
    EXPECT_EQ(fs::path(path), Folders().AppData());
    EXPECT_TRUE(app->CreateApplicationDataPath(path));
    EXPECT_TRUE(app->ApplicationDataPathExists(path));
    EXPECT_TRUE(app->CreateApplicationDataPath(path)) << "a folder that is there already is no failure";

    // Saving makes the folder when it went missing.
    fs::remove_all(Folders().AppData());
    std::string error;
    EXPECT_TRUE(app->SavePhonebook(error)) << error;
    EXPECT_TRUE(fs::exists(File()));
}

TEST_F(PhonebookTest, TheOldTcpipSettingMovesIntoThePhonebookOnce) {
    app->SetControlValue("TCPIPEnable", true);
    app->SetControlValue("TCPIPHost", "10.1.1.9");
    app->SetControlValue("TCPIPPort", "10001");
    Add(kLab);
    app->ImportTCPIPSettings();
    // The import appends after the entries already there, under the name Current.
    EXPECT_EQ(Entries(), (std::vector<Values>{kLab, {"Current", "10.1.1.9", "10001", true}}));
    // Switching the old setting off is what marks the import as done: the second call finds it off
    // and adds nothing.
    EXPECT_EQ(vb::CStr(app->GetValue("TCPIPEnable")), "False");
    app->ImportTCPIPSettings();
    EXPECT_EQ(app->Phonebook().Count(), 2);

    // The test itself never saves the phone book, so finding both entries in the file after the
    // restart shows that they were written along the way. The switched-off setting has to outlast
    // the restart too, or the import would add Current again.
    Restart();
    EXPECT_EQ(platform::GetSetting("MixWeaver", "Application", "TCPIPEnable"), "False");
    std::string error;
    ASSERT_TRUE(app->LoadPhonebook(error)) << error;
    EXPECT_EQ(Entries(), (std::vector<Values>{kLab, {"Current", "10.1.1.9", "10001", true}}));
    app->ImportTCPIPSettings();
    EXPECT_EQ(app->Phonebook().Count(), 2);
}

// Phone books made from good ones by the mutations of FileFuzz.h: each is read, or refused with a reason
// that leaves the entries in memory as they were. A file far larger than any phone book is refused before a
// byte of it is read.
TEST_F(PhonebookTest, MutatedFilesAreReadOrRefusedWithAReasonAndLeaveTheEntriesAsTheyWere) {
    Add(kBoardRoom);
    Add(kLab);
    Add({"Annex", "annex.example.com", "10001", true});
    std::string error;
    ASSERT_TRUE(app->SavePhonebook(error)) << error;
    const std::string saved = mwtest::ReadWholeFile(File());
    std::string oneLine = "<?xml version=\"1.0\"?>\n<phonebook>\n";
    for (int i = 1; i <= 4; ++i)
        oneLine += "<entry><name>Room " + std::to_string(i) + "</name><hostname>10.0.0." + std::to_string(i) +
                   "</hostname><port>10001</port><autoscan>" + (i % 2 ? "True" : "False") + "</autoscan></entry>\n";
    oneLine += "</phonebook>\n";

    FileMutator mutator(16105, {"<phonebook>", "</phonebook>", "<entry>", "</entry>", "<name>", "</name>",
                                "<hostname>", "</hostname>", "<port>", "</port>", "<autoscan>", "</autoscan>",
                                "True", "False"});
    int read = 0;
    RunFileFuzz(mutator.MakeMany({saved, oneLine}, 300), File(), [&](const FuzzFile& file) {
        // Taken anew for each file, because a mutated file that still loads replaces the entries
        // and becomes the state the next refusal must keep.
        const auto before = Entries();
        error.clear();
        bool loaded = false;
        // The flag is declared outside the macro and starts as false, so a load that throws is
        // also checked as a refusal.
        EXPECT_NO_THROW(loaded = app->LoadPhonebook(error)) << file.How;
        if (loaded) {
            ++read;
        } else {
            EXPECT_NE(error, "") << file.How;
            EXPECT_EQ(Entries(), before) << file.How;
        }
    });
    // Goes into the test report for information only; no number of readable files is demanded.
    RecordProperty("phonebooks_read", read);

    // A long phone book read twice: the second read gives up the entries of the first at once, not one by
    // one from the front, so it asks of the heap what the first did, not the square of the entries (each
    // entry given up alone folds its key into a new text, 100,000 allocations more).
    std::string many = "<phonebook>";
    for (int i = 0; i < 100000; ++i) many += "<entry/>";
    many += "</phonebook>";
    WriteAll(File(), many);
    HeapUse used[2];
    for (HeapUse& each : used) {
        error.clear();
        // Created after the error text is cleared and read before the count is checked, so that it
        // measures the load alone.
        HeapMeter meter;
        EXPECT_TRUE(app->LoadPhonebook(error)) << error;
        each = meter.Used();
        EXPECT_EQ(app->Phonebook().Count(), 100000);
    }
    // The margin of 10,000 allows for small differences, yet is a tenth of the 100,000 extra
    // allocations that giving up entries one by one would cost.
    EXPECT_LE(used[1].Allocations, used[0].Allocations + 10000) << "the first read made " << used[0].Allocations;

    ASSERT_TRUE(app->SavePhonebook(error)) << error;
    const auto before = Entries();
    // Cutting off the end tag lets the loop append whole entries until the size first exceeds the
    // limit. The tag is put back on writing, so the size is the only reason to refuse the file.
    std::string huge = saved.substr(0, saved.rfind("</phonebook>"));
    const std::string entry = "\t<entry><name>Many</name><hostname>h</hostname><port>1</port></entry>\r\n";
    while (huge.size() <= kPhonebookFileSizeLimit) huge += entry;
    WriteAll(File(), huge + "</phonebook>\r\n");
    error.clear();
    EXPECT_FALSE(app->LoadPhonebook(error));
    EXPECT_EQ(error, "Error parsing file at line 0, position 0: \rThe file is larger than " +
                         std::to_string(kPhonebookFileSizeLimit) + " bytes.");
    EXPECT_EQ(Entries(), before);
}

} // namespace
} // namespace mwtest
