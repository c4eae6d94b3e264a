// Document trees in files: the records byte for byte, children inline and in files of their own, loading back
// with fresh keys, what a file may not do to the tree, saves that fail half way, the file dialogs, the dump.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <set>
#include <sstream>

#include "DocumentFileFixtures.h"
#include "support/FileText.h"
#include "framework/DocumentRecords.h"
#include "framework/MDebug.h"
#include "platform/system/Prompts.h"
#include "support/ScriptedPrompter.h"
#include "tests/support/WithoutPermissionOverride.h"

namespace mwtest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// The macro has to be defined for this file to compile, and its value must be something a path can
// be built from, since names are appended to it with the path operator.
const std::filesystem::path kGolden = MW_FRAMEWORK_GOLDEN;

// Builds 2 + 31 + 1 = 34 characters, the length that keys made by the program are expected to
// have, so Key('A') has the same shape as a generated key.
std::string Key(char last) { return "ID" + std::string(31, '0') + last; }

// An empty text is reported here but does not stop the caller, because ASSERT cannot be used in a
// function that returns a value. Later failures in the same test may follow from this one.
std::string Golden(const std::string& name) {
    std::string text = mwtest::ReadWholeFile(kGolden / name);
    EXPECT_FALSE(text.empty()) << "golden file " << name;
    return text;
}

// The search goes on behind the text just put in, so a replacement that contains the searched text
// does not loop. The searched text must not be empty, as an empty text is found at every position.
// Without a match the text comes back unchanged and no failure is raised, so a case built on
// golden text must quote that text exactly.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The trace log of one test, in a file of its own.
class TraceFile {
public:
    // Log level and log file are set through free functions and so belong to the whole process,
    // not to this object. Create it before the action to be traced, and keep one alive at a time.
    explicit TraceFile(std::filesystem::path path) : mPath(std::move(path)) {
        SetLogLevel(1);
        EXPECT_TRUE(OpenLogFile(vb::FromPath(mPath)));
    }
    // Goes back to level 0 whatever the level was before, so that later tests in the same process
    // do not trace.
    ~TraceFile() {
        CloseLogFile();
        SetLogLevel(0);
    }
    // Tests call this while the log is still open, so it relies on each trace line having reached
    // the file by then.
    std::string Text() const { return mwtest::ReadWholeFile(mPath); }

private:
    std::filesystem::path mPath;
};

// The fixture's tree covers both ways of storing children: books go to files of their own, which
// the shelf's file lists by name, while pages are written inside the file of their book.
class DocumentFiles : public DocumentFilesFixture {
protected:
    // The tree of the golden files: a shelf (without parent, so its record names none) with two books, the
    // first with two pages. Keys are fixed so the files come out the same on every run.
    void BuildShelf() {
        shelf = MakeWithKey<TestShelf>("Shelf", "CTestShelf", nullptr, Key('A'));
        book1 = MakeWithKey<TestBook>("Book One", "CTestBook", shelf, Key('B'));
        intro = MakeWithKey<TestPage>("Intro", "CTestPage", book1, Key('C'));
        body = MakeWithKey<TestPage>("Body \"quoted\"", "CTestPage", book1, Key('D'));
        book2 = MakeWithKey<TestBook>("Book Two", "CTestBook", shelf, Key('E'));
        // Quotes and a comma are what the record format itself uses to mark and separate fields,
        // so this value shows whether they survive inside a text.
        shelf->SetControlValue("Title", vb::Variant("Say \"hi\", then go"));
        book1->SetControlValue("Pages", vb::Integer(12));
        book1->SetControlValue("Open", vb::Variant(true));
        // The value holds a comma and a line break, which would split the record in two if it were
        // written as it is.
        intro->SetControlValue("Text", vb::Variant("a,b\r\nc"));
    }
    void SaveShelf() {
        // The answers are used up in the order of the dialogs: the shelf first, then its books in
        // child order. Two of the names lack an extension on purpose, so that a save has to add
        // .tfo and .tbk.
        app->answers = {PathOf("shelf"), PathOf("book1.tbk"), PathOf("book2")};
        std::string name;
        // A failing ASSERT leaves this helper only. The calling test goes on, with the later
        // answers possibly unused.
        ASSERT_TRUE(factory->SaveDocumentToFile(shelf, name));
        EXPECT_EQ(name, PathOf("shelf.tfo"));
    }
    void CopyGolden() {
        // Tests work on copies in their own folder, so they can alter or overwrite the files
        // without touching the golden ones.
        for (const char* name : {"shelf.tfo", "book1.tbk", "book2.tbk"}) WriteText(folder / name, Golden(name));
    }
    DocumentRef Load(const std::string& name, const DocumentRef& parent) {
        // The factory takes the name by reference and can write the chosen one back, so it needs a
        // variable here. The false means that no dialog asks for the file.
        std::string path = PathOf(name);
        return factory->LoadDocumentFromFile(path, false, "", parent);
    }

    std::shared_ptr<TestShelf> shelf;
    std::shared_ptr<TestBook> book1, book2;
    std::shared_ptr<TestPage> intro, body;
};

TEST_F(DocumentFiles, ATreeSavesToItsFilesByteForByte) {
    BuildShelf();
    SaveShelf();
    // Five documents but three dialogs: the two pages are stored inside book1.tbk and need no name
    // from the user.
    ASSERT_EQ(app->dialogs.size(), 3u);
    EXPECT_EQ(app->dialogs[0].Title, "Save Shelf...");
    EXPECT_EQ(app->dialogs[0].FileName, "Shelf1.tfo") << "the default name as initial name";
    EXPECT_EQ(app->dialogs[0].Filter, "Shelf (*.tfo)|*.tfo");
    EXPECT_EQ(app->dialogs[1].Title, "Save Book...");
    EXPECT_EQ(app->dialogs[1].FileName, "Book1.tbk");
    EXPECT_EQ(app->dialogs[2].FileName, "Book2.tbk");

    // The comparison covers whole files, keys included, which works because BuildShelf fixes each
    // key.
    for (const char* name : {"shelf.tfo", "book1.tbk", "book2.tbk"})
        EXPECT_EQ(mwtest::ReadWholeFile(folder / name), Golden(name)) << name;
    EXPECT_EQ(shelf->FileName(), PathOf("shelf.tfo")) << "the program keeps the whole path";
    EXPECT_EQ(book2->FileName(), PathOf("book2.tbk")) << "the extension was added";
    // The inline page counts as having its name selected too, although no dialog was shown for it.
    EXPECT_TRUE(shelf->FileNameSelected() && book1->FileNameSelected() && intro->FileNameSelected());
    EXPECT_FALSE(shelf->Dirty());

    // Saved once, a tree saves again to the same files without asking.
    shelf->SetControlValue("Title", vb::Variant("Second"));
    std::string name;
    EXPECT_TRUE(factory->SaveDocumentToFile(shelf, name));
    EXPECT_EQ(name, PathOf("shelf.tfo"));
    EXPECT_THAT(mwtest::ReadWholeFile(folder / "shelf.tfo"), HasSubstr("\"ATTRIBUTE\",\"Title\",\"1.2\",\"Second\"\r\n"));
    EXPECT_EQ(app->dialogs.size(), 3u);

    // A book that was never saved is asked for, and only it.
    auto book3 = MakeWithKey<TestBook>("Book Three", "CTestBook", shelf, Key('F'));
    app->answers = {PathOf("book3")};
    EXPECT_TRUE(factory->SaveDocumentToFile(shelf, name));
    ASSERT_EQ(app->dialogs.size(), 4u);
    EXPECT_EQ(app->dialogs[3].Title, "Save Book...");
    // The list follows the order of the children and holds names without their folder, so the
    // files can be moved together.
    EXPECT_THAT(mwtest::ReadWholeFile(folder / "shelf.tfo"),
                HasSubstr("\"CHILDREN\",\"1.0\",3\r\n\"FILE\",\"1.0\",\"book1.tbk\"\r\n"
                          "\"FILE\",\"1.0\",\"book2.tbk\"\r\n\"FILE\",\"1.0\",\"book3.tbk\"\r\n"));
}

TEST_F(DocumentFiles, ADocumentRecordOfAnotherVersionLeavesItsFileNameUnread) {
    auto page = Make<TestPage>("P", "CTestPage", app);
    const std::string before = page->FileName();
    // The input starts at the version field, as the fields before it in a document record are not
    // read by this method.
    CRecordFile in(CRecordFile::Mode::Input, "\"2.0\",\"other.txt\"\r\n");
    // The qualified name bypasses virtual dispatch, so just the base class part of the loading
    // runs and no page records are needed after it.
    EXPECT_TRUE(page->IDocument::Load(in));
    EXPECT_EQ(page->FileName(), before);
    // Load returned true but stopped behind the version. The name is still the next field in the
    // input, and the caller has to deal with it.
    EXPECT_EQ(in.InputText(), "other.txt");

    // In a record a double quote inside a text is written as \034, its decimal character code, so
    // the stored name reads back as other "x".txt.
    CRecordFile again(CRecordFile::Mode::Input, "\"1.0\",\"other \\034x\\034.txt\"\r\n");
    EXPECT_TRUE(page->IDocument::Load(again));
    EXPECT_EQ(page->FileName(), "other \"x\".txt");
    EXPECT_TRUE(page->FileNameSelected());
}

TEST_F(DocumentFiles, SavedFilesLoadBackWithFreshKeys) {
    CopyGolden();
    auto loaded = std::dynamic_pointer_cast<TestShelf>(Load("shelf.tfo", app));
    ASSERT_TRUE(loaded);
    // The shelf's record names no parent, so the document goes under the parent handed to the
    // load.
    EXPECT_EQ(loaded->Parent(), app);
    ASSERT_EQ(loaded->ChildrenCount(), 2);
    // Children are counted from 1, so the two books are Child(1) and Child(2).
    auto one = std::dynamic_pointer_cast<TestBook>(loaded->Child(1));
    auto two = std::dynamic_pointer_cast<TestBook>(loaded->Child(2));
    ASSERT_TRUE(one && two);
    ASSERT_EQ(one->ChildrenCount(), 2);
    EXPECT_EQ(two->ChildrenCount(), 0);
    auto page1 = std::dynamic_pointer_cast<TestPage>(one->Child(1));
    auto page2 = std::dynamic_pointer_cast<TestPage>(one->Child(2));
    ASSERT_TRUE(page1 && page2);

    EXPECT_EQ(page2->BranchString(), "Application/Shelf/Book One/Body \"quoted\"");
    EXPECT_TRUE(loaded->Value("Title").Identical(vb::Variant("Say \"hi\", then go")));
    EXPECT_TRUE(one->Value("Pages").Identical(vb::Integer(12)));
    EXPECT_TRUE(page1->Value("Text").Identical(vb::Variant("a,b\r\nc")));

    // A set drops duplicates, so five entries at the end prove that no two of the five documents
    // share a key.
    std::set<std::string> keys;
    for (const DocumentRef& d : std::vector<DocumentRef>{loaded, one, two, page1, page2}) {
        keys.insert(d->Key());
        EXPECT_EQ(d->FileKey(), "") << d->InstanceName() << ": file keys live only while a file is read";
        EXPECT_TRUE(d->FileNameSelected());
        EXPECT_EQ(d->Key().size(), 34u);
    }
    EXPECT_EQ(keys.size(), 5u);
    for (char c : {'A', 'B', 'C', 'D', 'E'}) EXPECT_EQ(keys.count(Key(c)), 0u) << "keys are never taken from a file";

    EXPECT_EQ(loaded->FileName(), PathOf("shelf.tfo"));
    EXPECT_EQ(one->FileName(), PathOf("book1.tbk"));
    EXPECT_EQ(page1->FileName(), "Page1.txt") << "a document inline keeps the name of its record";
    EXPECT_EQ(app->lineCount, 5) << "one record line per document";

    // Read from files, the tree saves back to them without asking, the same but for the new keys.
    std::string name;
    ASSERT_TRUE(factory->SaveDocumentToFile(loaded, name));
    std::string expected = Golden("book1.tbk");
    // Turns the golden text into what the save should write by swapping each old key for the new
    // one. Key('E') is not needed, as the second book has a file of its own. The swaps cannot
    // disturb each other: all keys have 34 characters, and the check above showed that no new key
    // equals an old one.
    const std::pair<char, DocumentRef> renamed[] = {{'A', loaded}, {'B', one}, {'C', page1}, {'D', page2}};
    for (const auto& [c, d] : renamed) expected = Replaced(expected, Key(c), d->Key());
    EXPECT_EQ(mwtest::ReadWholeFile(folder / "book1.tbk"), expected);
}

TEST_F(DocumentFiles, AskingForTheFileToOpen) {
    CopyGolden();
    app->answers = {PathOf("book2.tbk")};
    // The name goes in as the dialog's suggestion and comes out as the user's choice. No start.tbk
    // exists in the folder, and none is needed.
    std::string name = "start.tbk";
    auto loaded = factory->LoadDocumentFromFile(name, true, "Book (*.tbk)|*.tbk", app);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->InstanceName(), "Book Two");
    EXPECT_EQ(name, PathOf("book2.tbk")) << "the chosen name comes back";
    ASSERT_EQ(app->dialogs.size(), 1u);
    EXPECT_EQ(app->dialogs[0].Title, "Open...");
    EXPECT_EQ(app->dialogs[0].FileName, "start.tbk");
    EXPECT_EQ(app->dialogs[0].Filter, "Book (*.tbk)|*.tbk");
}

TEST_F(DocumentFiles, AMissingFileCreatesNothingAndIsTraced) {
    // The trace has to be open before the load, since the reason for the failure is looked up in
    // it afterwards.
    TraceFile trace(Folders().Root() / "trace.log");
    auto before = DocumentList();
    EXPECT_EQ(Load("missing.tfo", app), nullptr);
    EXPECT_FALSE(platform::FileExists(folder / "missing.tfo")) << "opening for reading creates nothing";
    EXPECT_EQ(DocumentList(), before);
    EXPECT_THAT(trace.Text(), HasSubstr("LoadDocumentFromFile() | FileName = [" + PathOf("missing.tfo") + "]"));
    EXPECT_THAT(trace.Text(), HasSubstr("LoadDocumentFromFile() | Error: 53 - File not found"));
}

TEST_F(DocumentFiles, AChildFileThatIsMissingIsLeftOutAndStoredFoldersDoNotCount) {
    CopyGolden();
    // Listed names are looked for beside the shelf's file, whatever folder they were stored with.
    std::string text = Replaced(Golden("shelf.tfo"), "\"book1.tbk\"", "\"C:\\\\Elsewhere\\\\book1.tbk\"");
    // The same with forward slashes, but here no gone.tbk exists in the shelf's folder. The copied
    // book2.tbk is still there, yet it is no longer listed and so is not loaded.
    text = Replaced(text, "\"book2.tbk\"", "\"/elsewhere/gone.tbk\"");
    WriteText(folder / "shelf.tfo", text);
    TraceFile trace(Folders().Root() / "trace.log");
    auto loaded = Load("shelf.tfo", app);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->ChildrenCount(), 1);
    EXPECT_EQ(loaded->Child(1)->InstanceName(), "Book One");
    // The traced path is the proof that the stored folder was dropped and the shelf's own folder
    // used instead.
    EXPECT_THAT(trace.Text(), HasSubstr("FileName = [" + PathOf("gone.tbk") + "]\r\n"));
    EXPECT_THAT(trace.Text(), HasSubstr("Error: 53 - File not found\r\n"));
    EXPECT_FALSE(platform::FileExists(folder / "gone.tbk"));
}

// A file may only put documents where the program expects them; one record that does not fit loads nothing
// of the file, and the tree is as it was.
TEST_F(DocumentFiles, ARecordWithoutItsParentOrOfAClassThatDoesNotBelongThereLoadsNothing) {
    // The fields after the record name are instance name, class, key, parent key, version and file
    // name. This book has key K1 and an empty parent key, which the first record of a file may
    // have.
    const std::string book = "\"DOCUMENT\",\"B\",\"CTestBook\",\"K1\",\"\",\"1.0\",\"b.tbk\"\r\n"
                             "\"ATTRIBUTE_STORE\",\"1.0\",0\r\n\"BOOK\",\"1.0\"\r\n";
    // Holds just the empty attribute section that must follow a page's document record. Each case
    // writes the document record itself, because its class and parent key are what varies.
    const std::string page = "\"ATTRIBUTE_STORE\",\"1.0\",0\r\n";
    struct Case {
        const char* What;
        std::string Text;
        bool WithParent;
    };
    // In the first case page P hangs correctly under K1 and only Q names the unknown key K9, so
    // book and first page have already been read when the file is refused. The last case uses a
    // well-formed book and fails for the missing parent alone.
    const Case cases[] = {
        {"a parent key that no record of the file has",
         book + "\"DOCUMENT\",\"P\",\"CTestPage\",\"K2\",\"K1\",\"1.0\",\"\"\r\n" + page +
             "\"DOCUMENT\",\"Q\",\"CTestPage\",\"K3\",\"K9\",\"1.0\",\"\"\r\n" + page,
         true},
        {"a later record without parent key", book + "\"DOCUMENT\",\"P\",\"CTestPage\",\"K2\",\"\",\"1.0\",\"\"\r\n" + page,
         true},
        {"a class that never comes from a file",
         book + "\"DOCUMENT\",\"A\",\"CTestApplication\",\"K2\",\"K1\",\"1.0\",\"\"\r\n", true},
        {"a class under a parent it does not belong under",
         "\"DOCUMENT\",\"P\",\"CTestPage\",\"K1\",\"\",\"1.0\",\"\"\r\n" + page, true},
        {"a first record without a parent to go under", book, false},
    };
    for (const auto& c : cases) {
        WriteText(folder / "bad.tbk", c.Text);
        auto before = DocumentList();
        auto children = app->ChildrenCount();
        EXPECT_EQ(Load("bad.tbk", c.WithParent ? DocumentRef(app) : nullptr), nullptr) << c.What;
        // Comparing the whole list catches documents that were registered with the factory but are
        // not reachable as children of the application.
        EXPECT_EQ(DocumentList(), before) << c.What;
        EXPECT_EQ(app->ChildrenCount(), children) << c.What;
        // A document loaded without a parent must not take the place of the application as the
        // root of the tree.
        EXPECT_EQ(factory->Root(), app) << c.What;
    }
}

TEST_F(DocumentFiles, AChildFileThatIsRefusedIsLeftOutOfItsParent) {
    CopyGolden();
    // The file stays readable as text, but its document now claims the class of a page. The
    // refusal costs the shelf this one child, while the same kind of misfit inside a single file
    // would cost the whole file.
    WriteText(folder / "book2.tbk", Replaced(Golden("book2.tbk"), "CTestBook", "CTestPage"));
    auto loaded = Load("shelf.tfo", app);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->ChildrenCount(), 1);
    EXPECT_EQ(loaded->Child(1)->InstanceName(), "Book One");
}

// A file loads whole or not at all: whatever record of it cannot be read, nothing of it stays, and the reason
// names the file, the line and what was wrong. A partly loaded file would be saved back as what was read.
TEST_F(DocumentFiles, AFileThatCannotBeReadWholeLoadsNothingAndSaysWhy) {
    CopyGolden();
    const std::string book = Golden("book1.tbk");
    // Problem is compared for equality, so a change to the wording of a message in the loader has
    // to be repeated here.
    struct Case {
        const char* What;
        std::string Text;
        std::string Problem;
    };
    const Case cases[] = {
        {"a class the factory cannot make, after two documents",
         Replaced(book, "\"Body \\034quoted\\034\",\"CTestPage\"", "\"Body\",\"CUnknownPage\""),
         "book1.tbk, line 8: \"Body\" of class \"CUnknownPage\" is not a document this program can make"},
        {"a negative attribute count",
         Replaced(book, "\"ATTRIBUTE_STORE\",\"1.0\",1\r\n\"ATTRIBUTE\",\"Text\",\"1.2\",\"\"",
                  "\"ATTRIBUTE_STORE\",\"1.0\",-3\r\n\"ATTRIBUTE\",\"Text\",\"1.2\",\"\""),
         "book1.tbk, line 9: the attribute section announces -3 attributes, in \"Body \"quoted\"\" of class "
         "\"CTestPage\""},
        {"a text without its closing quote", book.substr(0, book.size() - 3) + "\r\n",
         "book1.tbk, line 10: a text that begins with a double quote is not closed, in \"Body \"quoted\"\" "
         "of class "
         "\"CTestPage\""},
        {"a section that announces more attributes than the file holds",
         Replaced(book, "\"ATTRIBUTE_STORE\",\"1.0\",1\r\n\"ATTRIBUTE\",\"Text\",\"1.2\",\"\"",
                  "\"ATTRIBUTE_STORE\",\"1.0\",2\r\n\"ATTRIBUTE\",\"Text\",\"1.2\",\"\""),
         "book1.tbk, line 10: the file ends after 1 of the 2 attributes its section announces, in \"Body "
         "\"quoted\"\" "
         "of class \"CTestPage\""},
        {"a record after the last document", book + "\"PAGE\",\"1.0\"\r\n",
         "book1.tbk, line 11: the record \"PAGE\" stands where a document record belongs"},
        {"a file cut inside a document record", book.substr(0, book.rfind("\"1.0\",\"Page2.txt\"")),
         "book1.tbk, line 8: the file ends inside a document record"},
        {"a line longer than the longest record", book + std::string(CRecordFile::kMaxLineLength + 1, 'x'),
         "book1.tbk: Line 11 is longer than 1048576 bytes"},
        {"an empty file", "", "book1.tbk: the file holds no document"},
        {"blank lines only", "\r\n\r\n", "book1.tbk: the file holds no document"},
        {"bytes that are no records", std::string("\x01\xff\x7f garbage,\x80\r\n", 15),
         "book1.tbk, line 1: the file does not begin with a document record"},
    };
    for (const auto& c : cases) {
        // Each round overwrites the same file, so every message begins with the same name whatever
        // the case.
        WriteText(folder / "book1.tbk", c.Text);
        const auto before = DocumentList();
        EXPECT_EQ(Load("book1.tbk", app), nullptr) << c.What;
        EXPECT_EQ(factory->LoadProblem(), c.Problem) << c.What;
        EXPECT_EQ(DocumentList(), before) << c.What;
        EXPECT_EQ(app->ChildrenCount(), 0) << c.What;
        EXPECT_EQ(mwtest::ReadWholeFile(folder / "book1.tbk"), c.Text) << c.What << ": reading never writes";
    }
    // The good file is loaded right after a failed one, so a reason kept from the last round would
    // show up here.
    WriteText(folder / "book1.tbk", book);
    ASSERT_TRUE(Load("book1.tbk", app));
    EXPECT_EQ(factory->LoadProblem(), "") << "a load that succeeds leaves no reason behind";
}

// A workspace-like file whose list of child files is not whole loads nothing; a child file that does not load
// is only left out.
TEST_F(DocumentFiles, AListOfFilesThatIsNotWholeLoadsNothing) {
    CopyGolden();
    const std::string shelfText = Golden("shelf.tfo");
    struct Case {
        const char* What;
        std::string Text;
        std::string Problem;
    };
    const Case cases[] = {
        {"fewer files than announced",
         Replaced(shelfText, "\"CHILDREN\",\"1.0\",2", "\"CHILDREN\",\"1.0\",3"),
         "shelf.tfo, line 8: the file ends after 2 of the 3 files its list announces"},
        {"a negative count", Replaced(shelfText, "\"CHILDREN\",\"1.0\",2", "\"CHILDREN\",\"1.0\",-1"),
         "shelf.tfo, line 5: the list announces -1 files"},
        {"another record in the list",
         Replaced(shelfText, "\"FILE\",\"1.0\",\"book2.tbk\"", "\"PAGE\",\"1.0\""),
         "shelf.tfo, line 7: the record \"PAGE\" stands where a file record belongs"},
    };
    for (const auto& c : cases) {
        WriteText(folder / "shelf.tfo", c.Text);
        const auto before = DocumentList();
        EXPECT_EQ(Load("shelf.tfo", app), nullptr) << c.What;
        EXPECT_EQ(factory->LoadProblem(), c.Problem) << c.What;
        // Checks that loading the shelf is undone across files, not just within shelf.tfo.
        EXPECT_EQ(DocumentList(), before) << c.What << ": the books read on the way are taken back too";
    }
}

TEST_F(DocumentFiles, ADocumentThatFailsItsOwnWritingLeavesTheOldFileWhole) {
    BuildShelf();
    SaveShelf();
    const std::string oldBook = mwtest::ReadWholeFile(folder / "book1.tbk");
    // The change makes the new text differ from the old one, so an unchanged file proves that
    // nothing was written over it.
    book1->SetControlValue("Pages", vb::Integer(99));
    body->failSave = true;  // a page inline fails: the book's file would be cut short
    std::string name;
    EXPECT_FALSE(factory->SaveDocumentToFile(book1, name)) << "a failure of the document's own writing, no box";
    // The old bytes are still there although writing had begun when the page failed, so a save
    // must not touch the target before the whole text is complete.
    EXPECT_EQ(mwtest::ReadWholeFile(folder / "book1.tbk"), oldBook);

    // A child in a file of its own that is not written keeps its earlier file and its place in the list; the
    // children after it are still saved, and the save says which one failed.
    book1->failSave = true;
    body->failSave = false;
    book2->SetControlValue("Pages", vb::Integer(7));
    const std::string oldBook1 = mwtest::ReadWholeFile(folder / "book1.tbk");
    EXPECT_FALSE(factory->SaveDocumentToFile(shelf, name));
    EXPECT_EQ(mwtest::ReadWholeFile(folder / "book1.tbk"), oldBook1);
    EXPECT_THAT(mwtest::ReadWholeFile(folder / "book2.tbk"),
                HasSubstr("\"ATTRIBUTE\",\"Pages\",\"1.2\",7\r\n"))
        << "the book after the failed one is saved";
    // The list still counts both books, because book1.tbk exists from the earlier save. Dropping
    // it would lose the book at the next load.
    EXPECT_THAT(mwtest::ReadWholeFile(folder / "shelf.tfo"),
                HasSubstr("\"CHILDREN\",\"1.0\",2\r\n\"FILE\",\"1.0\",\"book1.tbk\"\r\n\"FILE\",\"1.0\","
                          "\"book2.tbk\"\r\n"));
    // The shelf is not among the failures, although the call for it returned false: its own file
    // was written.
    EXPECT_THAT(factory->SaveFailures(), ElementsAre(DocumentRef(book1)));
    EXPECT_TRUE(book1->Dirty()) << "what it could not write is still unsaved";

    book1->failSave = false;
    EXPECT_TRUE(factory->SaveDocumentToFile(shelf, name));
    // The list describes the latest save, so a save that succeeds empties it.
    EXPECT_TRUE(factory->SaveFailures().empty());
}

// A cancelled choice of name for one child leaves out that child alone, which has no file yet; the children
// after it are still asked for and listed.
TEST_F(DocumentFiles, AChildWhoseDialogIsCancelledIsTheOnlyOneLeftOut) {
    BuildShelf();
    // An empty answer stands for a cancelled dialog, here the one for the first book.
    app->answers = {PathOf("shelf"), "", PathOf("book2")};
    std::string name;
    EXPECT_FALSE(factory->SaveDocumentToFile(shelf, name)) << "the shelf was saved without one of its books";
    // The announced count must match the records that follow, since a list shorter than its count
    // is refused on loading. The cancelled book is therefore missing from both.
    EXPECT_THAT(mwtest::ReadWholeFile(folder / "shelf.tfo"),
                HasSubstr("\"CHILDREN\",\"1.0\",1\r\n\"FILE\",\"1.0\",\"book2.tbk\"\r\n"));
    EXPECT_FALSE(book1->FileNameSelected());
    EXPECT_TRUE(platform::FileExists(folder / "book2.tbk"));
    EXPECT_THAT(factory->SaveFailures(), ElementsAre(DocumentRef(book1)));
}

TEST_F(DocumentFiles, AnUnwritableTargetAsksForAnotherFileAndLeavesTheOldOneWhole) {
    BuildShelf();
    SaveShelf();
    const std::string old = mwtest::ReadWholeFile(folder / "book1.tbk");
    book1->SetControlValue("Pages", vb::Integer(99));
    // Mode 0555 takes away the right to create or rename entries in the folder, but not the right
    // to write to files already in it. The expected error thus depends on the save making a new
    // file beside the old one.
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    {
        // Root ignores permission bits, so the save would succeed if the test ran as root. The
        // inner block ends this state before the folder's mode is set back.
        WithoutPermissionOverride asUser;
        if (!asUser.Ok()) {
            ::chmod(folder.c_str(), 0755);
            // The skip leaves the test at once, so the folder's mode has to be restored before it
            // or the folder could not be cleared.
            GTEST_SKIP() << "cannot give up the permission override of root here";
        }
        // The box has to be announced before the save that brings it up.
        Prompter().ExpectMsgBox("Please select another file.", platform::vbOK);
        app->answers = {""};
        std::string name;
        // Cancelling counts as success although nothing was written. Callers tell the two apart by
        // the name, which is empty after a cancel.
        EXPECT_TRUE(factory->SaveDocumentToFile(book1, name)) << "the user cancelled the second choice";
        EXPECT_EQ(name, "");
    }
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(mwtest::ReadWholeFile(folder / "book1.tbk"), old);
    EXPECT_TRUE(book1->Dirty()) << "a change that never reached the disk is still unsaved";
    ASSERT_FALSE(Prompter().History().empty());
    const auto& box = Prompter().History().back();
    EXPECT_EQ(box.Title, "File Error");
    EXPECT_EQ(box.Style, platform::vbOKOnly);
    // The lines of the box are separated by a lone carriage return. Only the end of the text is
    // compared.
    EXPECT_THAT(box.Text, HasSubstr("Permission denied.\rPlease select another file."));
    // Three dialogs come from SaveShelf and the fourth from the second choice. The first try used
    // the known name without asking.
    ASSERT_EQ(app->dialogs.size(), 4u);
    EXPECT_EQ(app->dialogs[3].Title, "Save Book...") << "after the error the name is chosen again";
}

TEST_F(DocumentFiles, NamesWithDoubleQuotesSurviveTheRecords) {
    auto shelfDoc = Make<TestShelf>("Shelf \"A\"", "CTestShelf", app);
    auto book = Make<TestBook>("My \"best\" book", "CTestBook", shelfDoc);
    // The quotes are in the file name as well as in the instance names, because the shelf's list
    // of files is a separate place where they must be escaped.
    app->answers = {PathOf("shelf"), PathOf("my \"quoted\" book")};
    std::string name;
    ASSERT_TRUE(factory->SaveDocumentToFile(shelfDoc, name));
    EXPECT_THAT(mwtest::ReadWholeFile(folder / "shelf.tfo"), HasSubstr("\"FILE\",\"1.0\",\"my \\034quoted\\034 book.tbk\"\r\n"));

    auto loaded = Load("shelf.tfo", app);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->InstanceName(), "Shelf \"A\"");
    ASSERT_EQ(loaded->ChildrenCount(), 1);
    EXPECT_EQ(loaded->Child(1)->InstanceName(), "My \"best\" book");
    // The escaped name was turned back before the file was looked up, and the extension added at
    // the save is part of it.
    EXPECT_EQ(loaded->Child(1)->FileName(), PathOf("my \"quoted\" book.tbk"));
}

TEST_F(DocumentFiles, AChosenNameWithoutExtensionGetsTheTemplates) {
    struct Case {
        const char* Chosen;
        const char* Saved;
    };
    // An extension is added only if the last part of the path has none: other.dat keeps its own,
    // and the dot in the folder name v1.2 does not count as one.
    const Case cases[] = {{"plain", "plain.tbk"}, {"other.dat", "other.dat"}, {"v1.2/book", "v1.2/book.tbk"}};
    // Saving into v1.2/ needs the folder to exist beforehand.
    platform::CreateFolder(folder / "v1.2");
    for (const auto& c : cases) {
        auto book = Make<TestBook>("B", "CTestBook", app);
        app->answers = {PathOf(c.Chosen)};
        std::string name;
        EXPECT_TRUE(factory->SaveDocumentToFile(book, name)) << c.Chosen;
        EXPECT_EQ(name, PathOf(c.Saved));
        EXPECT_TRUE(platform::FileExists(folder / c.Saved)) << c.Saved;
        // Takes the book out again, so that each round starts with an application without books.
        factory->DestroyDocument(book);
    }
}

TEST_F(DocumentFiles, SaveAsAlwaysAsksAndRenamesOnlyOnceWritten) {
    auto book = Make<TestBook>("B", "CTestBook", app);
    app->answers = {PathOf("first")};
    std::string name;
    ASSERT_TRUE(factory->SaveDocumentToFile(book, name));

    // The name still holds the path of the first save at this point, so finding it empty
    // afterwards shows that a cancel clears it.
    app->answers = {""};
    EXPECT_TRUE(factory->SaveAsDocumentToFile(book, name)) << "a cancel is no failure";
    EXPECT_EQ(name, "");
    EXPECT_EQ(book->FileName(), PathOf("first.tbk"));

    app->answers = {PathOf("second")};
    ASSERT_TRUE(factory->SaveAsDocumentToFile(book, name));
    EXPECT_EQ(name, PathOf("second.tbk"));
    EXPECT_EQ(book->FileName(), PathOf("second.tbk"));
    EXPECT_TRUE(platform::FileExists(folder / "second.tbk"));
    ASSERT_EQ(app->dialogs.size(), 3u);
    EXPECT_EQ(app->dialogs[1].Title, "Save Book as ...");
    // The suggestion is the whole path of the last successful save. The cancelled attempt in
    // between left no trace in it.
    EXPECT_EQ(app->dialogs[2].FileName, PathOf("first.tbk")) << "the current name as initial name";
}

TEST_F(DocumentFiles, TheDumpShowsTheWholeTreeInOneFile) {
    BuildShelf();
    ASSERT_TRUE(factory->DumpDocumentToFile(book1, PathOf("dump.txt")));
    // The file name line is the one that stands in double quotes, with its indent inside them,
    // while the others are plain text. The tree was not saved before, so Page1.txt is the page's
    // default name.
    const std::string page = "DOCUMENT v(1.0)\r\n"
                             "   Instance Name: Intro\r\n"
                             "   Template Class: CTestPage\r\n"
                             "   Key: " + Key('C') + "\r\n"
                             "   Parent Key: " + Key('B') + "\r\n"
                             "\"   FileName: Page1.txt\"\r\n";
    std::string dump = mwtest::ReadWholeFile(folder / "dump.txt");
    EXPECT_THAT(dump, HasSubstr(page));
    EXPECT_THAT(dump, HasSubstr("   BOOK\r\n"));

    // The same page is expected again, now reached from the shelf through its first book, with
    // identical text.
    ASSERT_TRUE(factory->DumpDocumentToFile(shelf, PathOf("all.txt")));
    dump = mwtest::ReadWholeFile(folder / "all.txt");
    EXPECT_THAT(dump, HasSubstr("   Parent Key: Root\r\n")) << "the shelf has no parent";
    EXPECT_THAT(dump, HasSubstr(page)) << "children in files of their own are dumped into the one file";
    EXPECT_THAT(dump, HasSubstr("   Instance Name: Book Two\r\n"));
    // A null document is answered with false. The temporary record file lives until the end of the
    // whole expression, so the reference stays valid during the call.
    EXPECT_FALSE(factory->DumpDocument(nullptr, *std::make_unique<CRecordFile>()));
}

// The message of a bad attribute record quotes the line of the file that holds it, whatever was read before.
TEST_F(DocumentFiles, ABadAttributeVersionIsReportedWithItsLineInTheFile) {
    struct Case {
        const char* What;
        std::string Record;
    };
    // The second record has no field after its version, so the reader is already at the end of the
    // line when it finds the version wrong. The reported number must still be 6 and not that of
    // the next line.
    const Case cases[] = {
        {"fields follow the version", "\"ATTRIBUTE\",\"Text\",\"1.3\",\"x\"\r\n"},
        {"the version ends the line", "\"ATTRIBUTE\",\"Text\",\"9.9\"\r\n"},
    };
    for (const auto& c : cases) {
        WriteText(folder / "bad.tbk", "\"DOCUMENT\",\"B\",\"CTestBook\",\"K1\",\"\",\"1.0\",\"b.tbk\"\r\n"
                                      "\"ATTRIBUTE_STORE\",\"1.0\",0\r\n"
                                      "\"BOOK\",\"1.0\"\r\n"
                                      "\"DOCUMENT\",\"P\",\"CTestPage\",\"K2\",\"K1\",\"1.0\",\"p.txt\"\r\n"
                                      "\"ATTRIBUTE_STORE\",\"1.0\",1\r\n" +
                                          c.Record);
        // The record is the sixth line of the file.
        Prompter().ExpectMsgBox("Bad attribute version number at line #6", platform::vbOK);
        auto loaded = Load("bad.tbk", app);
        // The page could not read its attributes: the whole file is taken out, nothing half-read stays.
        EXPECT_FALSE(loaded) << c.What;
        // The book was read without trouble before the page failed, and it is taken out along with
        // the page.
        EXPECT_EQ(app->ChildrenCount(), 0) << c.What;
        // Checks within the round that the announced box really came up, so one case cannot use up
        // the expectation of the other.
        Prompter().VerifyAndReset();
        // Runs only if the expectation above has failed, and keeps that failure from spoiling the
        // child count of the next case.
        if (loaded) factory->DestroyDocument(loaded);
    }
}

} // namespace
} // namespace mwtest
