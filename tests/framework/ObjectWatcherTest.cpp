// The object watcher installed for diagnostics: live objects counted by class, and its window.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "FrameworkFixtures.h"
#include "framework/CObjectWatch.h"
#include "framework/FObjectWatch.h"
#include "framework/ObjectWatch.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/TextBox.h"

namespace mwtest {
namespace {

// A document class that reports itself, as the program's document classes do.
class CWatchedDocument : public TraceDocument {
public:
    // The base constructor has already run and reported its own class, so each object raises two
    // counts and the IDocument line stands above this one.
    CWatchedDocument() { ObjectWatchInit("CWatchedDocument"); }
    ~CWatchedDocument() override { ObjectWatchTerm("CWatchedDocument"); }
    std::string ClassName() const override { return "CWatchedDocument"; }
};

class ObjectWatcher : public ::testing::Test {
protected:
    // The fixture keeps its own reference to the watcher, so tests can read Items(). The window is
    // taken from the watcher and not owned here.
    void SetUp() override {
        watch = std::make_shared<CObjectWatch>();
        SetObjectWatcher(watch);
        window = watch->Window();
        ASSERT_NE(window, nullptr);
    }
    // The order matters: the fixture's reference goes first, so that the release can drop the
    // watcher. No event loop runs in the test, so a posted deferred delete of the window has to be
    // sent by hand before the check.
    void TearDown() override {
        watch.reset();
        ObjectWatchRelease();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull());
    }
    std::string Shown() const { return window->tbObjectCounts()->Text(); }

    std::shared_ptr<CObjectWatch> watch;
    // QPointer turns null when the window is destroyed, which lets TearDown test for it without
    // touching freed memory.
    QPointer<FObjectWatch> window;
};

TEST_F(ObjectWatcher, CountsLiveDocumentsByClassGoingUpAndDown) {
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Caption(), "Object Watch");
    EXPECT_EQ(Shown(), "");

    auto factory = std::make_shared<CDocViewFactory>();
    factory->AddDocumentTemplate("Watched", "CWatchedDocument");
    factory->RegisterDocumentClass<CWatchedDocument>("CWatchedDocument");
    auto a = factory->CreateDocument("a", "CWatchedDocument");
    auto b = factory->CreateDocument("b", "CWatchedDocument", a);
    EXPECT_EQ(Shown(), "1 - CDocViewFactory\r\n1 - CDocTemplate\r\n2 - IDocument\r\n2 - CWatchedDocument\r\n");

    factory->DestroyDocument(b);
    // b is still a reference to the destroyed document; its destructor, which lowers the counts,
    // can run only once this is gone.
    b.reset();
    EXPECT_EQ(Shown(), "1 - CDocViewFactory\r\n1 - CDocTemplate\r\n1 - IDocument\r\n1 - CWatchedDocument\r\n");

    factory->Clean();
    a.reset();
    factory.reset();
    // A class whose objects are all gone keeps its line.
    EXPECT_EQ(Shown(), "0 - CDocViewFactory\r\n0 - CDocTemplate\r\n0 - IDocument\r\n0 - CWatchedDocument\r\n");

    // A class never counted changes nothing.
    ObjectWatchTerm("CNeverSeen");
    EXPECT_EQ(watch->Items().Count(), 4);
}

TEST_F(ObjectWatcher, ClosingTheWindowOnlyHidesIt) {
    window->close();
    // If closing had posted a deferred delete, it would run here, so the next check really proves
    // the window survived.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(window.isNull());
    EXPECT_FALSE(window->isVisible());
    ObjectWatchInit("CLater");
    EXPECT_EQ(Shown(), "1 - CLater\r\n");
}

TEST_F(ObjectWatcher, TheListFollowsTheWindowsSize) {
    auto* check = window->ckAlwaysOnTop();
    auto* list = window->tbObjectCounts();
    // Measured before the resize: the list must keep this same distance whatever the window's
    // width.
    const double margin = window->ScaleWidth() - list->Width();
    window->Move(0, 0, 6000, 7000);
    EXPECT_EQ(check->Left(), (window->ScaleWidth() - check->Width()) / 2);
    EXPECT_EQ(list->Top(), check->Top() + check->Height() + 30);
    EXPECT_EQ(list->Width(), window->ScaleWidth() - margin);
    // The list starts 30 below the check box and its height leaves out 500, so 470 stays free
    // beneath it.
    EXPECT_EQ(list->Height(), window->ScaleHeight() - check->Top() - check->Height() - 500);

    // At this size the height formula would give a negative number; the list must stop at zero.
    window->Move(0, 0, 300, 300);
    EXPECT_EQ(list->Width(), 0);
    EXPECT_EQ(list->Height(), 0);
}

TEST_F(ObjectWatcher, AlwaysOnTopKeepsThePlace) {
    window->Move(600, 900, 4500, 4500);
    const QRect before = window->geometry();
    window->ckAlwaysOnTop()->SetValue(platform::vbChecked);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    // Qt hides a widget when its window flags change, so the window has to be shown again after
    // the switch.
    EXPECT_TRUE(window->isVisible());
    window->ckAlwaysOnTop()->SetValue(platform::vbUnchecked);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window->geometry(), before);
}

} // namespace
} // namespace mwtest
