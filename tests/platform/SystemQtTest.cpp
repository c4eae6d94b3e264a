// The Qt back ends: the real clock on Qt's event loop, the message box, file dialogs and the 1252 edge.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPointer>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <functional>
#include <thread>
#include <unistd.h>

#include "tests/support/TempFolders.h"
#include "platform/runtime/VBError.h"
#include "platform/system/QtClock.h"
#include "platform/system/QtFileDialog.h"
#include "platform/system/QtMessageBox.h"
#include "platform/system/QtPrompter.h"
#include "platform/system/QtText.h"
#include "platform/system/Timer.h"

namespace {

using namespace platform;

class SystemQtClock : public ::testing::Test {
protected:
    // As a member of the fixture it is in place before the test body runs and goes after the
    // body's own timers, so those are destroyed while the Qt clock is still the one in use.
    ScopedClockBackend mScope{std::make_shared<QtClock>()};
};

TEST_F(SystemQtClock, TimerFiresInsideTheEventLoop) {
    Timer t("t");
    QEventLoop loop;
    int ticks = 0;
    t.Tick.Connect([&] {
        ++ticks;
        loop.quit();
    });
    t.SetInterval(20);
    QElapsedTimer elapsed;
    elapsed.start();
    t.SetEnabled(true);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);  // only a guard against a hang
    loop.exec();
    // The first tick leaves the loop, so 1 is exact; had the guard ended the loop instead, it
    // would be 0.
    EXPECT_EQ(ticks, 1);
    // One millisecond less than the interval is allowed for rounding, since elapsed() counts whole
    // milliseconds.
    EXPECT_GE(elapsed.elapsed(), 19);
}

TEST_F(SystemQtClock, WaitWhileRunsTimersAndPostedCalls) {
    Timer t("t");
    int ticks = 0;
    t.Tick.Connect([&] { ++ticks; });
    t.SetInterval(5);
    t.SetEnabled(true);
    // True means that the condition turned false in time; reaching the limit gives false.
    EXPECT_TRUE(WaitWhile([&] { return ticks < 3; }, 5000));

    bool posted = false;
    // The call is queued for the event loop, so it cannot have run by the next line, and the wait
    // after that is what delivers it.
    Post([&] { posted = true; });
    EXPECT_FALSE(posted) << "never inside the caller";
    EXPECT_TRUE(WaitWhile([&] { return !posted; }, 5000));

    std::atomic<bool> fromWorker = false;
    std::thread worker([&] { Post([&] { fromWorker = true; }); });
    // Has to be an EXPECT: returning here would destroy a thread not yet joined, which ends the
    // program.
    EXPECT_TRUE(WaitWhile([&] { return !fromWorker; }, 5000));
    worker.join();
}

// A wait sleeps until something happens: its condition is looked at once per wake, not at a fixed pace, so
// the looks stay few however long the wait lasts (a fixed pause of 2 ms looked 500 times a second). The
// bound allows a look every kLookAgainMs of the time the wait took, and a few more for the wake itself.
TEST_F(SystemQtClock, WaitWhileSleepsUntilAByteATimerAPostedCallOrItsLimit) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    QSocketNotifier notifier(fds[0], QSocketNotifier::Read);
    bool readable = false;
    QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
        char c;
        // The byte has to be taken out of the pipe. Left there, it would keep the descriptor
        // readable and the notifier would wake the loop again and again.
        if (read(fds[0], &c, 1) == 1) readable = true;
    });
    Timer t("t");
    bool ticked = false;
    t.Tick.Connect([&] { ticked = true; });
    std::atomic<bool> posted = false;

    // Start arranges the event, Waiting is the condition that holds until it comes, and Cleared is
    // the expected result of WaitWhile, false just for the case that runs into its limit.
    struct Case {
        const char* What;
        std::function<void()> Start;
        std::function<bool()> Waiting;
        Milliseconds Limit;
        bool Cleared;
    };
    std::thread writer;
    // Each event, and the limit of the last case, comes after about 150 ms, long enough to tell
    // sleeping from polling: a look every 2 ms would make some 75 of them.
    const Case cases[] = {
        {"a byte on a descriptor",
         [&] { writer = std::thread([&] { std::this_thread::sleep_for(std::chrono::milliseconds(150)); (void)!write(fds[1], "x", 1); }); },
         [&] { return !readable; }, 5000, true},
        {"a timer", [&] { t.SetInterval(150); t.SetEnabled(true); }, [&] { return !ticked; }, 5000, true},
        {"a call posted from another thread",
         [&] { writer = std::thread([&] { std::this_thread::sleep_for(std::chrono::milliseconds(150)); Post([&] { posted = true; }); }); },
         [&] { return !posted; }, 5000, true},
        {"the limit", [] {}, [] { return true; }, 150, false},
    };
    for (const Case& c : cases) {
        int looks = 0;
        c.Start();
        const Milliseconds start = TickCount();
        EXPECT_EQ(WaitWhile([&] { ++looks; return c.Waiting(); }, c.Limit), c.Cleared) << c.What;
        const Milliseconds took = TickCount() - start;
        // Joined within the case, because giving a new thread to a std::thread that is still
        // joinable ends the program.
        if (writer.joinable()) writer.join();
        // The timer repeats, so left on it would go on waking the waits of the later cases and add
        // to their looks.
        t.SetEnabled(false);
        EXPECT_LE(looks, 2 * (took / QtClock::kLookAgainMs + 4)) << c.What << ": " << looks << " looks in " << took << " ms";
    }
    close(fds[0]);
    close(fds[1]);
}

TEST_F(SystemQtClock, TimerMayDestroyItselfOrThrowInItsTick) {
    auto t = std::make_unique<Timer>("self");
    bool gone = false;
    // The reset destroys the timer while its own Tick is being delivered. Setting gone afterwards
    // goes through the handler's captures, so the handler has to outlive the timer that called it.
    t->Tick.Connect([&] {
        t.reset();
        gone = true;
    });
    t->SetInterval(1);
    t->SetEnabled(true);
    ASSERT_TRUE(WaitWhile([&] { return !gone; }, 5000));

    Timer thrower("thrower");
    int ticks = 0;
    thrower.Tick.Connect([&] {
        ++ticks;
        throw vb::VBError(5, "from a tick");
    });
    thrower.SetInterval(1);
    thrower.SetEnabled(true);
    // The second tick can come only if the error thrown by the first neither left the event loop
    // nor switched the timer off.
    EXPECT_TRUE(WaitWhile([&] { return ticks < 2; }, 5000)) << "an error in one tick does not stop the timer";
    // Objects handed to deleteLater are deleted now, while this test's clock is still in place.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Short timers run on a kernel timer of their own: the semantics stay those of every timer. Expiries missed
// while the thread was blocked or busy make one tick, not a burst; a restart counts down anew, so an expiry
// from before it is not handed on; and a tick that waits in the event loop is not entered again meanwhile.
TEST_F(SystemQtClock, ShortTimersDropMissedExpiriesRestartAnewAndNeverReenterTheirTick) {
    for (const Milliseconds interval : {Milliseconds(1), Milliseconds(7), Milliseconds(19)}) {
        SCOPED_TRACE(interval);
        Timer t("short");
        int ticks = 0;
        t.Tick.Connect([&] { ++ticks; });
        t.SetInterval(interval);
        t.SetEnabled(true);
        // The sleep handles no events, so eight expiries pass unseen, 152 ms in the case of 19.
        // The single processEvents after it must turn them into one tick.
        std::this_thread::sleep_for(std::chrono::milliseconds(interval * 8));
        QCoreApplication::processEvents();
        EXPECT_EQ(ticks, 1) << "eight intervals missed make one tick";

        std::this_thread::sleep_for(std::chrono::milliseconds(interval * 3));
        // Read before the restart, so the time measured below covers all of the new count-down. If
        // less than an interval has passed, a second tick could only come from an expiry before
        // the restart.
        const double restarted = PreciseTickCount();
        t.Restart();
        QCoreApplication::processEvents();
        // Only a thread held off the processor for a whole interval may see the new count-down's first tick.
        if (PreciseTickCount() - restarted < interval) {
            EXPECT_EQ(ticks, 1) << "the expiry before the restart is dropped";
        }

        t.SetEnabled(false);
        std::this_thread::sleep_for(std::chrono::milliseconds(interval * 2));
        QCoreApplication::processEvents();
        // Two are allowed, not one, for the slow thread that did see the first tick of the new
        // count-down; the time slept after the stop must add none.
        EXPECT_LE(ticks, 2) << "a stopped timer does not tick";
    }

    Timer nested("nested");
    int depth = 0, deepest = 0, ticks = 0;
    // depth counts the handler's calls now running and deepest keeps its peak. The first tick
    // waits 30 ms in the event loop with a timer of 1 ms, which leaves ample room for a second
    // entry; that would raise deepest to 2.
    nested.Tick.Connect([&] {
        ++ticks;
        deepest = std::max(deepest, ++depth);
        if (ticks == 1) WaitWhile([] { return true; }, 30);
        --depth;
    });
    nested.SetInterval(1);
    nested.SetEnabled(true);
    // Going on to three ticks shows that keeping the tick from being entered again did not stop
    // the timer.
    EXPECT_TRUE(WaitWhile([&] { return ticks < 3; }, 5000));
    EXPECT_EQ(deepest, 1) << "the tick was entered again from its own wait";
}

TEST_F(SystemQtClock, HeldPostedCallsWaitAndThenRunInTheOrderTheyWerePosted) {
    std::vector<int> ran;
    Post([&] { ran.push_back(1); });
    {
        // The call above is queued but not yet delivered when the hold begins, so it is held with
        // those posted later.
        ScopedPostedCallsHold hold;
        Post([&] { ran.push_back(2); });
        QCoreApplication::processEvents();
        EXPECT_TRUE(ran.empty()) << "held, the earlier one too";
        {
            // Holds nest: the end of this one releases nothing while the outer one lasts.
            ScopedPostedCallsHold inner;
        }
        QCoreApplication::processEvents();
        EXPECT_TRUE(ran.empty()) << "until the last hold ends";
        Post([&] { ran.push_back(3); });
    }
    // Posted after the release, when the first three may still be waiting. It must not overtake
    // them, which the order checked below proves.
    Post([&] { ran.push_back(4); });
    EXPECT_TRUE(WaitWhile([&] { return ran.size() < 4; }, 5000));
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
}

// A blocking wait: what a window has to repaint is painted, and nothing else is handled.
TEST_F(SystemQtClock, SleepPaintsThePendingWindowsAndHandlesNothingElse) {
    // Counts its paint events, so a repaint can be seen without looking at the screen.
    struct Counting : QWidget {
        int Paints = 0;
        void paintEvent(QPaintEvent*) override { ++Paints; }
    } window;
    window.resize(60, 40);
    window.show();
    // The paints that come with showing the window have to be over before the count is noted, or
    // they would be taken for the one requested below.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    bool posted = false;
    Post([&] { posted = true; });
    Timer t("t");
    int ticks = 0;
    t.Tick.Connect([&] { ++ticks; });
    t.SetInterval(1);
    t.SetEnabled(true);
    const int before = window.Paints;
    // update() just asks for a repaint. The first Sleep carries it out and the second finds
    // nothing left to paint, hence exactly one more. The 1 ms timer falls due during both and
    // still must not tick.
    window.update();
    Sleep(10);
    Sleep(10);
    EXPECT_EQ(window.Paints, before + 1);
    EXPECT_FALSE(posted);
    EXPECT_EQ(ticks, 0);
}

// Buttons holds the results that the box has to offer, and Default is the result of the button
// that Return presses.
struct BoxCase {
    int Style;
    std::vector<int> Buttons;
    int Default;
    int Escape;  // 0: Escape leaves the box open
    QMessageBox::Icon Icon;
};

TEST(SystemQtMessageBox, ButtonsIconDefaultAndEscapeFollowTheStyle) {
    const BoxCase cases[] = {
        {vbOKOnly, {vbOK}, vbOK, vbOK, QMessageBox::NoIcon},
        {vbOKCancel | vbQuestion | vbDefaultButton2, {vbOK, vbCancel}, vbCancel, vbCancel, QMessageBox::Question},
        {vbAbortRetryIgnore | vbCritical | vbDefaultButton2, {vbAbort, vbRetry, vbIgnore}, vbRetry, 0,
         QMessageBox::Critical},
        {vbYesNoCancel | vbExclamation | vbDefaultButton3, {vbYes, vbNo, vbCancel}, vbCancel, vbCancel,
         QMessageBox::Warning},
        {vbYesNo | vbInformation, {vbYes, vbNo}, vbYes, 0, QMessageBox::Information},
        {vbRetryCancel | vbDefaultButton3, {vbRetry, vbCancel}, vbRetry, vbCancel, QMessageBox::NoIcon},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Style);
        QtMessageBox box("<b>not markup</b>", c.Style, "Title");
        // The count and the lookups together fix the set: each expected button is there, and there
        // is no room for another.
        EXPECT_EQ(box.buttons().size(), static_cast<qsizetype>(c.Buttons.size()));
        for (int result : c.Buttons) EXPECT_NE(box.ButtonFor(result), nullptr) << result;
        // In the last case the style asks for the third of two buttons, so the first, Retry, is
        // the default.
        EXPECT_EQ(box.ResultOf(box.defaultButton()), c.Default);
        EXPECT_EQ(box.icon(), c.Icon);
        // Plain text keeps the tags of the message visible as typed; Qt's automatic detection
        // could take them for markup.
        EXPECT_EQ(box.textFormat(), Qt::PlainText);
        EXPECT_EQ(box.windowTitle(), QString("Title"));

        box.show();
        // With a Cancel or a lone OK the key answers and the box goes. With 0 expected there is no
        // answer and the box stays up, which the visibility check tells apart from a box closed
        // without a result.
        QTest::keyClick(&box, Qt::Key_Escape);
        EXPECT_EQ(box.Result(), c.Escape);
        EXPECT_EQ(box.isVisible(), c.Escape == 0);
        box.close();
        EXPECT_EQ(box.isVisible(), c.Escape == 0) << "the close box is no way out either";
        // hide() sends no close event, so it takes down even a box that refuses to close.
        box.hide();
    }
}

// Runs fn on the modal dialog that the code under test opens next.
void OnNextModal(std::function<void(QWidget*)> fn) {
    // Has to be called before the prompt: the timer of 0 ms waits in the queue and fires once the
    // dialog runs its own event loop, while the caller is blocked inside the prompt. The function
    // is copied because this call has long returned by then. A failed ASSERT leaves just the
    // lambda, not the test.
    QTimer::singleShot(0, [fn] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        fn(modal);
    });
}

TEST(SystemQtPrompter, MsgBoxAnswersWithThePressedButton) {
    QtPrompter prompter;
    // Return presses the default button, the second of the three, so the answer is Retry.
    OnNextModal([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
    EXPECT_EQ(prompter.MsgBox("No response from device.", vbAbortRetryIgnore | vbDefaultButton2, "Problem"),
              vbRetry);

    OnNextModal([](QWidget* w) {
        auto* box = qobject_cast<QtMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        // A box without a title of its own bears the program's, not the executable's lower-case name.
        EXPECT_EQ(box->windowTitle().toStdString(), "MixWeaver");
        box->ButtonFor(vbNo)->click();
    });
    EXPECT_EQ(prompter.MsgBox("Save?", vbYesNoCancel, ""), vbNo);
}

TEST(SystemQtPrompter, InputBoxGivesTheTextOrCancels) {
    QtPrompter prompter;
    std::string text;
    OnNextModal([](QWidget* w) {
        auto* edit = w->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        // The program's text is in code page 1252 and the widget's is Unicode: byte E9 arrives as
        // an accented e, and the euro sign typed below goes back as byte 80.
        EXPECT_EQ(edit->text(), QString::fromUtf8("caf\u00e9"));
        edit->setText(QString::fromUtf8("\u20ac 5"));
        QTest::keyClick(w, Qt::Key_Return);
    });
    ASSERT_TRUE(prompter.InputBox("Name:", "T", "caf\xE9", text));
    EXPECT_EQ(text, "\x80 5");

    OnNextModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_FALSE(prompter.InputBox("Name:", "T", "x", text));
    // The text from the first prompt is still in the variable, so this shows that cancelling
    // clears it.
    EXPECT_EQ(text, "");
}

// The window that was active when a prompt came up goes while the prompt waits for its answer, as a
// transfer's progress window goes when the transfer ends meanwhile: the prompt stays up over nothing, is
// answered and gives its answer. Owned by that window, it went with it, from under its own event loop.
TEST(SystemQtPrompter, APromptOutlivesTheWindowItCameUpOver) {
    struct Case {
        const char* Kind;
        std::function<void(QtPrompter&)> Prompt;
    };
    const Case cases[] = {
        {"message box", [](QtPrompter& prompter) {
             EXPECT_EQ(prompter.MsgBox("No response from device.", vbAbortRetryIgnore | vbDefaultButton2, "Problem"),
                       vbAbort);
         }},
        {"input box", [](QtPrompter& prompter) {
             std::string text;
             EXPECT_TRUE(prompter.InputBox("Name:", "T", "kept", text));
             EXPECT_EQ(text, "kept");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Kind);
        // Held by a plain pointer because the handler below deletes it while the prompt is open.
        auto* window = new QWidget;
        window->setGeometry(300, 300, 800, 600);
        window->show();
        // Made active before the prompt opens, since the test is about the window that a prompt
        // finds active; the ASSERT below stops the case if it did not become so.
        QApplication::setActiveWindow(window);
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), window);
        // A QPointer turns null when its widget is destroyed, so the handler can ask whether the
        // prompt survived without touching freed memory.
        QPointer<QWidget> prompt;
        bool shown = false;
        OnNextModal([&, window](QWidget* modal) {
            prompt = modal;
            shown = true;
            delete window;
            // Lets whatever the deletion left in the queue take effect before the prompt is
            // checked.
            QCoreApplication::processEvents();
            ASSERT_TRUE(prompt) << "the prompt went with the window";
            EXPECT_TRUE(prompt->isVisible());
            // Abort is not the default, which is Retry, so the expected result can be told from
            // one given without this click.
            if (auto* box = qobject_cast<QtMessageBox*>(prompt.data())) box->ButtonFor(vbAbort)->click();
            else QTest::keyClick(prompt.data(), Qt::Key_Return);
        });
        QtPrompter prompter;
        c.Prompt(prompter);
        // The checks inside the handler count for nothing if it had no dialog to work on, so its
        // run is checked too.
        EXPECT_TRUE(shown) << "no prompt came up";
    }
}

TEST(SystemQtFileDialog, TakesFilterIndexFolderTitleAndFlags) {
    const std::string folder = mwtest::Folders().Root().string();
    FileDialog d;
    d.DialogTitle = "Save Project";
    d.Filter = "Project Files (*.mwp)|*.mwp|All Files (*.*)|*.*";
    d.FilterIndex = 2;
    d.InitDir = folder;
    d.DefaultExt = ".mwp";

    QtFileDialog saveNoPrompt(d, true);
    EXPECT_EQ(saveNoPrompt.windowTitle(), QString("Save Project"));
    // Each filter becomes its description followed by the patterns in brackets, and "*.*" turns
    // into "*". The descriptions already name their patterns, hence the option checked below that
    // hides the added part.
    EXPECT_EQ(saveNoPrompt.nameFilters(), (QStringList{"Project Files (*.mwp) (*.mwp)", "All Files (*.*) (*)"}));
    FileDialog back;
    saveNoPrompt.ReadBack(back);
    // The index counts from 1: the second filter comes back as 2, and choosing the first in the
    // dialog gives 1.
    EXPECT_EQ(back.FilterIndex, 2);
    saveNoPrompt.selectNameFilter(saveNoPrompt.nameFilters().first());
    saveNoPrompt.ReadBack(back);
    EXPECT_EQ(back.FilterIndex, 1);
    // Without cdlOFNOverwritePrompt the dialog does not ask before a file is replaced; the second
    // dialog below sets the flag and expects the question.
    EXPECT_TRUE(saveNoPrompt.testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_TRUE(saveNoPrompt.testOption(QFileDialog::HideNameFilterDetails));
    // The dot that DefaultExt begins with is dropped, so ".mwp" and "mwp" mean the same.
    EXPECT_EQ(saveNoPrompt.defaultSuffix(), QString("mwp"));
    // Both sides are resolved first, so a temporary folder reached through a link does not make
    // the same place look like two.
    EXPECT_EQ(QDir(saveNoPrompt.directory()).canonicalPath(), QDir(QString::fromStdString(folder)).canonicalPath());

    d.Flags = cdlOFNOverwritePrompt;
    d.FilterIndex = 7;  // out of range: the first
    QtFileDialog savePrompt(d, true);
    EXPECT_FALSE(savePrompt.testOption(QFileDialog::DontConfirmOverwrite));
    savePrompt.ReadBack(back);
    EXPECT_EQ(back.FilterIndex, 1);

    d.Flags = cdlOFNFileMustExist;
    QtFileDialog open(d, false);
    EXPECT_EQ(open.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(open.fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(open.windowTitle(), QString("Save Project"));
}

TEST(SystemQtPrompter, FileDialogsReturnTheChoiceOrRaiseOnCancel) {
    // ShowSave and ShowOpen go to the prompter set for the whole process, so the Qt one takes that
    // place and the old one returns at the end.
    auto previous = SetPrompter(std::make_shared<QtPrompter>());
    const std::string folder = mwtest::Folders().Root().string();
    FileDialog d;
    d.Filter = "Text (*.txt)|*.txt|Projects (*.mwp)|*.mwp";
    d.FilterIndex = 2;
    d.InitDir = folder;
    d.DefaultExt = "mwp";
    d.FileName = "room";
    OnNextModal([](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        // Switches from the second filter, set through FilterIndex, to the first, so that the
        // index read back must change from 2 to 1.
        dialog->selectNameFilter(dialog->nameFilters().at(0));
        QTest::keyClick(w, Qt::Key_Return);
    });
    EXPECT_TRUE(ShowSave(d));
    // The typed name had no extension and got DefaultExt, not the txt of the chosen filter; the
    // folder comes from InitDir.
    EXPECT_EQ(d.FileName, folder + "/room.mwp");
    EXPECT_EQ(d.FilterIndex, 1);

    d.CancelError = true;
    d.FileName = "unchanged";
    OnNextModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    try {
        ShowOpen(d);
        ADD_FAILURE() << "cancel did not raise";
    } catch (const vb::VBError& e) {
        EXPECT_EQ(e.Number, vb::errCancel);
    }
    // The error leaves d as it was, so a caller that catches it still has the old name.
    EXPECT_EQ(d.FileName, "unchanged");
    SetPrompter(previous);
}

TEST(SystemQtText, Every1252ByteSurvivesAndTheRestBecomesAQuestionMark) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    // Includes the zero byte and the five bytes that code page 1252 leaves undefined, which have
    // to come back unchanged as well.
    EXPECT_EQ(FromQString(ToQString(all)), all);
    EXPECT_EQ(ToQString("\x80\xE9"), QString::fromUtf8("\u20ac\u00e9"));
    // The emoji takes two UTF-16 units in a QString yet must give one question mark, not two. The
    // escapes have a fixed length of four and eight digits, so the b and the c after them are
    // letters of the text.
    EXPECT_EQ(FromQString(QString::fromUtf8("a\u65e5b\U0001F600c")), "a?b?c");
}

} // namespace
