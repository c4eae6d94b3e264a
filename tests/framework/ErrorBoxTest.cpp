// The object guard, the error box with its Abort, and the object-counting hooks.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "FrameworkFixtures.h"
#include "tests/support/ScriptedPrompter.h"
#include "framework/ErrorBox.h"
#include "framework/ObjectWatch.h"
#include "framework/ObjectWatcher.h"
#include "platform/system/Prompts.h"

namespace mwtest {
namespace {

// Records the Abort instead of ending the test program.
class ErrorBox : public ::testing::Test {
protected:
    void SetUp() override {
        // The handler holds this fixture's address, so TearDown must put the former one back
        // before the fixture goes away.
        previous = SetProgramEndHandler([this] { ++ended; });
    }
    void TearDown() override { SetProgramEndHandler(previous); }
    ProgramEndHandler previous;
    int ended = 0;
};

TEST_F(ErrorBox, CheckObjectOfAnExistingObjectShowsNothing) {
    auto object = std::make_shared<int>(1);
    EXPECT_TRUE(CheckObject(object));
    EXPECT_TRUE(Prompter().History().empty());
}

TEST_F(ErrorBox, CheckObjectOfNothingAsksAndRetryOrIgnoreGoOn) {
    // Retry does not make CheckObject try again by itself: like Ignore, it only returns false, and
    // the caller decides what to do.
    for (int answer : {platform::vbRetry, platform::vbIgnore}) {
        Prompter().ExpectMsgBox("Could not create object.", answer);
        EXPECT_FALSE(CheckObject(std::shared_ptr<int>()));
    }
    ASSERT_EQ(Prompter().History().size(), 2u);
    const auto& box = Prompter().History()[0];
    EXPECT_EQ(box.Text, "Could not create object.");
    EXPECT_EQ(box.Title, "Out of Memory");
    EXPECT_EQ(box.Style, platform::vbAbortRetryIgnore);
    EXPECT_EQ(ended, 0);
}

// With the counting handler installed, both functions return after Abort. The count going from 1
// to 2 shows that they end the program through the same handler.
TEST_F(ErrorBox, AbortEndsTheProgram) {
    Prompter().ExpectMsgBox("Could not create object.", platform::vbAbort);
    CheckObject(nullptr);
    EXPECT_EQ(ended, 1);
    Prompter().ExpectMsgBox("Subscript out of range", platform::vbAbort);
    ShowErrorMessage(9, "Subscript out of range");
    EXPECT_EQ(ended, 2);
}

// The number goes into the title with its sign and the description becomes the text.
TEST_F(ErrorBox, ShowErrorMessageTitlesTheDescriptionWithTheNumber) {
    Prompter().ExpectMsgBox("Type mismatch", platform::vbIgnore);
    Prompter().ExpectMsgBox("Custom failure", platform::vbRetry);
    ShowErrorMessage(13, "Type mismatch");
    ShowErrorMessage(-2147217900, "Custom failure");
    ASSERT_EQ(Prompter().History().size(), 2u);
    EXPECT_EQ(Prompter().History()[0].Title, "Error #13");
    EXPECT_EQ(Prompter().History()[0].Style, platform::vbAbortRetryIgnore);
    EXPECT_EQ(Prompter().History()[1].Title, "Error #-2147217900");
    EXPECT_EQ(ended, 0);
}

// Counts live objects by class, as the diagnostics window does.
class CountingWatcher : public ObjectWatcher {
public:
    void Init(std::string_view className) override { ++counts[std::string(className)]; }
    void Term(std::string_view className) override {
        // A Term for a class not counted here, such as one whose objects came before the watcher,
        // adds no entry.
        auto it = counts.find(std::string(className));
        if (it != counts.end()) --it->second;
    }
    std::map<std::string, int> counts;
};

class ThrowingWatcher : public ObjectWatcher {
public:
    void Init(std::string_view) override { throw std::runtime_error("watcher failed"); }
    void Term(std::string_view) override { throw std::runtime_error("watcher failed"); }
};

TEST(ObjectWatch, WithoutWatcherTheHooksAreNotKeptForALaterOne) {
    // The watcher is shared by the whole program, so one left installed elsewhere is removed
    // first.
    ObjectWatchRelease();
    EXPECT_NO_THROW({
        ObjectWatchInit("CAnything");
        ObjectWatchInit("CAnything");
        ObjectWatchTerm("COther");
    });
    auto watcher = std::make_shared<CountingWatcher>();
    SetObjectWatcher(watcher);
    EXPECT_TRUE(watcher->counts.empty()) << "nothing seen before it came is handed to it";
    ObjectWatchInit("CAnything");
    EXPECT_EQ(watcher->counts, (std::map<std::string, int>{{"CAnything", 1}}));
    ObjectWatchRelease();
}

TEST(ObjectWatch, AnInstalledWatcherSeesDocumentsAndTheirBasesComeAndGo) {
    auto watcher = std::make_shared<CountingWatcher>();
    SetObjectWatcher(watcher);
    {
        auto factory = std::make_shared<CDocViewFactory>();
        factory->AddDocumentTemplate("Doc", "TraceDocument");
        factory->RegisterDocumentClass<TraceDocument>("TraceDocument");
        auto a = factory->CreateDocument("a", "TraceDocument");
        auto b = factory->CreateDocument("b", "TraceDocument", a);
        // Objects are counted under their base class too: two TraceDocuments make two of
        // IDocument.
        EXPECT_EQ(watcher->counts["IDocument"], 2);
        EXPECT_EQ(watcher->counts["CDocTemplate"], 1);
        EXPECT_EQ(watcher->counts["CDocViewFactory"], 1);
        factory->DestroyDocument(b);
        // DestroyDocument takes the document out of the tree, but the object lives on while b
        // holds it. Its Term comes only when the last pointer is gone; a is held until the block
        // closes.
        b.reset();
        EXPECT_EQ(watcher->counts["IDocument"], 1);
        factory->Clean();
    }
    EXPECT_EQ(watcher->counts["IDocument"], 0);
    EXPECT_EQ(watcher->counts["CDocTemplate"], 0);
    ObjectWatchRelease();
    ObjectWatchInit("IDocument");
    // The test's own pointer keeps the watcher alive after the release, so it can prove that the
    // last Init did not reach it.
    EXPECT_EQ(watcher->counts["IDocument"], 0);
}

TEST(ObjectWatch, AFailingWatcherNeverFailsTheObject) {
    SetObjectWatcher(std::make_shared<ThrowingWatcher>());
    // The factory is built and destroyed inside the braces, so both throwing hooks are exercised.
    // An exception leaving a destructor would end the test program instead of failing this check.
    EXPECT_NO_THROW({ auto factory = std::make_shared<CDocViewFactory>(); });
    ObjectWatchRelease();
}

} // namespace
} // namespace mwtest
