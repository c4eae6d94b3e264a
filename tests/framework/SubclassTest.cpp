// Window subclassing: handlers attached to a widget's messages, the order in which they and the widget's own
// handling run, and the bookkeeping in the widget's properties.

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/GSubclass.h"
#include "framework/MSubclass.h"
#include "framework/WindowMessageEvent.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Clock.h"
#include "platform/system/VirtualClock.h"

namespace {

// WM_USER is 1024, so these two appear as 1025 and 1026 in the logs and in the property names
// below.
constexpr std::int32_t kPing = WM_USER + 1;
constexpr std::int32_t kPong = WM_USER + 2;

using Log = std::vector<std::string>;

// A widget that handles the program's messages itself, answering 7.
class OwnHandling : public QWidget {
public:
    explicit OwnHandling(Log& log, QWidget* parent = nullptr) : QWidget(parent), mLog(log) {}

protected:
    // Returning true ends the handling here, and Result carries the answer back to the sender.
    // Other events must still reach QWidget, or the widget would stop working as one.
    bool event(QEvent* event) override {
        if (event->type() == WindowMessageEvent::EventType()) {
            auto* message = static_cast<WindowMessageEvent*>(event);
            mLog.push_back("own " + std::to_string(message->Msg));
            // No handler returns 7 by itself, so a result of 7 shows that the window's own
            // handling gave the answer.
            message->Result = 7;
            return true;
        }
        return QWidget::event(event);
    }

private:
    Log& mLog;
};

class Handler : public ISubclass {
public:
    Handler(std::string name, Log& log, std::int32_t result) : mName(std::move(name)), mLog(log), mResult(result) {}
    // The call is logged before onMessage runs, so whatever a nested send or a pass-on writes
    // comes after this handler's own entry.
    std::int32_t WindowProc(QWidget* hwnd, std::int32_t iMsg, std::intptr_t wParam, std::intptr_t lParam) override {
        mLog.push_back(mName + " " + std::to_string(iMsg));
        lastWParam = wParam;
        lastLParam = lParam;
        if (onMessage) return onMessage(hwnd, iMsg);
        return mResult;
    }
    // When set, this replaces the fixed result, which lets a test send further messages from
    // inside the handler.
    std::function<std::int32_t(QWidget*, std::int32_t)> onMessage;
    std::intptr_t lastWParam = 0;
    std::intptr_t lastLParam = 0;

private:
    std::string mName;
    Log& mLog;
    std::int32_t mResult;
};

// The widget's address as a decimal number is the stem of the property names that hold the
// bookkeeping.
std::string Number(const QWidget* w) { return std::to_string(reinterpret_cast<std::uintptr_t>(w)); }
// Reads the number of handler and message pairs on the widget. A property that does not exist
// yields an invalid QVariant, whose toInt() is 0, so a widget without pairs counts as 0.
int PairCount(const QWidget* w) { return w->property(("C" + Number(w)).c_str()).toInt(); }

class Subclass : public ::testing::Test {
protected:
    // The log must be declared before the window, which keeps a reference to it: members are built
    // in this order and destroyed in reverse.
    Log log;
    OwnHandling window{log};
};

// With both handlers agreeing, the response decides when the window's own handling runs and whose
// answer counts. Consuming leaves it out and returns the last handler's 2, calling it after
// returns its 7, and calling it before still returns the 2 of the handler that ran last.
TEST_F(Subclass, TheResponseOfTheFirstAndLastHandlerPlacesTheWindowsOwnHandling) {
    struct Case {
        std::int32_t response;
        Log order;
        std::int32_t result;
    };
    const std::vector<Case> cases{
        {ResponseConsume, {"first 1025", "second 1025"}, 2},
        {ResponseCallAfter, {"first 1025", "second 1025", "own 1025"}, 7},
        {ResponseCallBefore, {"own 1025", "first 1025", "second 1025"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.response);
        log.clear();
        Handler first("first", log, 1), second("second", log, 2);
        first.SetMsgResponse(c.response);
        second.SetMsgResponse(c.response);
        AttachMessage(&first, &window, kPing);
        AttachMessage(&second, &window, kPing);
        EXPECT_EQ(SendWindowMessage(&window, kPing, 0, 0), c.result);
        EXPECT_EQ(log, c.order);
        // The current message stays readable after the dispatch has ended.
        EXPECT_EQ(CurrentMessage(), kPing);
        // The handlers live only for this round of the loop, and the next round attaches new ones,
        // so both are taken off the shared window here.
        DetachMessage(&first, &window, kPing);
        DetachMessage(&second, &window, kPing);
    }
}

// A pair of handler and message may exist once per window. The refused attempt must leave the
// count at 1, and one message must still reach the handler once only.
TEST_F(Subclass, AttachingTheSameHandlerTwiceRaisesAndChangesNothing) {
    Handler handler("h", log, 1);
    AttachMessage(&handler, &window, kPing);
    try {
        AttachMessage(&handler, &window, kPing);
        FAIL() << "no error";
    } catch (const vb::VBError& e) {
        // The error number is 13082 combined with the high bits 0x80040000. That does not fit a
        // positive int, hence the cast of the expected value.
        EXPECT_EQ(e.Number, static_cast<int>(0x80040000u | 13082));
        EXPECT_EQ(e.Description, "Message already handled by another class");
        EXPECT_TRUE(e.Source.ends_with(".WindowProc"));
    }
    EXPECT_EQ(PairCount(&window), 1);
    SendWindowMessage(&window, kPing, 0, 0);
    EXPECT_EQ(log, Log{"h 1025"});
}

// The two refusals have numbers of their own: 13083 for a null widget and 13081 for a widget that
// belongs to another thread.
TEST_F(Subclass, AWindowThatCannotBeSubclassedRaises) {
    Handler handler("h", log, 1);
    try {
        AttachMessage(&handler, nullptr, kPing);
        FAIL() << "no error";
    } catch (const vb::VBError& e) {
        EXPECT_EQ(e.Number, static_cast<int>(0x80040000u | 13083));
        EXPECT_EQ(e.Description, "Invalid window");
    }
    // Events of a widget can only be filtered on its own thread.
    int number = 0;
    // The exception has to be caught inside the thread, since one that escapes a std::thread ends
    // the process. The join makes it sound to read number afterwards.
    std::thread([&] {
        try {
            AttachMessage(&handler, &window, kPing);
        } catch (const vb::VBError& e) {
            number = e.Number;
        }
    }).join();
    EXPECT_EQ(number, static_cast<int>(0x80040000u | 13081));
    // A refused attachment leaves no property behind, not even a count of 0.
    EXPECT_TRUE(window.dynamicPropertyNames().isEmpty());
}

// Slots are numbered from 1 per message. Taking out the first handler of kPing moves the second
// from slot 2 to slot 1, so the numbering has no gaps, while the kPong pair is untouched.
TEST_F(Subclass, DetachingKeepsTheOthersInOrderAndTheLastPairMakesTheWindowPlain) {
    Handler first("first", log, 1), second("second", log, 2);
    AttachMessage(&first, &window, kPing);
    AttachMessage(&second, &window, kPing);
    AttachMessage(&first, &window, kPong);
    EXPECT_EQ(PairCount(&window), 3);

    DetachMessage(&first, &window, kPing);
    DetachMessage(&first, &window, kPing);  // not attached any more: nothing
    // The stored value is the address of the ISubclass base as a number, so the expected pointer
    // is cast to that base before it is turned into an integer.
    EXPECT_EQ(window.property((Number(&window) + "#1025#1").c_str()).toULongLong(),
              reinterpret_cast<std::uintptr_t>(static_cast<ISubclass*>(&second)));
    SendWindowMessage(&window, kPing, 0, 0);
    EXPECT_EQ(log, Log{"second 1025"});

    DetachMessage(&second, &window, kPing);
    // The pair left is first with kPong: the count covers the whole window, not a single message.
    EXPECT_EQ(PairCount(&window), 1);
    DetachMessage(&first, &window, kPong);
    // With the last pair the count and the slots disappear altogether, and the message below
    // reaches the widget as if nothing had ever been attached.
    EXPECT_TRUE(window.dynamicPropertyNames().isEmpty());

    log.clear();
    EXPECT_EQ(SendWindowMessage(&window, kPing, 0, 0), 7);
    EXPECT_EQ(log, Log{"own 1025"});
}

// Handlers are looked up by message number, so one attached for 1025 neither sees 1026 nor changes
// its answer.
TEST_F(Subclass, AMessageWithoutHandlersGoesStraightToTheWindow) {
    Handler handler("h", log, 1);
    AttachMessage(&handler, &window, kPing);
    EXPECT_EQ(SendWindowMessage(&window, kPong, 0, 0), 7);
    EXPECT_EQ(log, Log{"own 1026"});
    DetachMessage(&handler, &window, kPing);
}

// No response is set, and the handler consumes. The window's handling therefore runs only through
// the explicit call, whose 7 plus 100 gives 107, and the log shows it once.
TEST_F(Subclass, AConsumingHandlerCanStillPassTheMessageOn) {
    Handler handler("h", log, 1);
    GSubclass subclass;
    handler.onMessage = [&](QWidget* hwnd, std::int32_t msg) {
        return subclass.CallOldWindowProc(hwnd, msg, 0, 0) + 100;
    };
    subclass.AttachMessage(&handler, &window, kPing);
    EXPECT_EQ(SendWindowMessage(&window, kPing, 0, 0), 107);
    EXPECT_EQ(log, (Log{"h 1025", "own 1025"}));
    subclass.DetachMessage(&handler, &window, kPing);
    // There is no dispatch whose window procedure could be called, so the answer is 0 and not the
    // window's 7.
    EXPECT_EQ(CallOldWindowProc(&window, kPing, 0, 0), 0);  // outside a dispatch
}

// A handler that sends a message to another subclassed window still passes its own message to its own window.
TEST_F(Subclass, ANestedDispatchGivesTheOuterHandlerItsOwnWindowBack) {
    Log otherLog;
    OwnHandling other(otherLog);
    Handler outer("outer", log, 1), inner("inner", log, 2);
    // Because inner consumes, other's own handling must stay silent, which the check on otherLog
    // relies on.
    inner.SetMsgResponse(ResponseConsume);
    outer.onMessage = [&](QWidget* hwnd, std::int32_t msg) {
        // The nested send makes kPong the current message for its duration. On return the state of
        // the outer dispatch has to be back, or the call below would go to the wrong window or do
        // nothing.
        SendWindowMessage(&other, kPong, 0, 0);
        EXPECT_EQ(CurrentMessage(), kPing);
        return CallOldWindowProc(hwnd, msg, 0, 0);
    };
    AttachMessage(&outer, &window, kPing);
    AttachMessage(&inner, &other, kPong);
    // The 7 comes from window through the pass-on inside outer, not from the 2 of the nested
    // dispatch.
    EXPECT_EQ(SendWindowMessage(&window, kPing, 0, 0), 7);
    EXPECT_EQ(log, (Log{"outer 1025", "inner 1026", "own 1025"}));
    EXPECT_TRUE(otherLog.empty());
    DetachMessage(&outer, &window, kPing);
    DetachMessage(&inner, &other, kPong);
}

TEST_F(Subclass, ParentNotifyTellsOfChildWidgetsComingAndGoing) {
    Handler handler("h", log, 0);
    handler.SetMsgResponse(ResponseCallAfter);
    AttachMessage(&handler, &window, WM_PARENTNOTIFY);
    // The notification arrives while the constructor runs, with WM_CREATE in wParam and the
    // child's address in lParam. WM_PARENTNOTIFY is 528.
    auto* child = new QWidget(&window);
    EXPECT_EQ(log, Log{"h 528"});
    EXPECT_EQ(handler.lastWParam, WM_CREATE);
    EXPECT_EQ(handler.lastLParam, reinterpret_cast<std::intptr_t>(child));
    EXPECT_EQ(child->parent(), &window);  // the window's own handling ran after the handler

    QWidget elsewhere;
    // Moving the child to another parent reports WM_DESTROY to the old one although the child
    // lives on. From here elsewhere owns it and deletes it at the end of the test.
    child->setParent(&elsewhere);
    EXPECT_EQ(log, (Log{"h 528", "h 528"}));
    EXPECT_EQ(handler.lastWParam, WM_DESTROY);
    EXPECT_EQ(handler.lastLParam, reinterpret_cast<std::intptr_t>(child));

    // Other children are no windows.
    QObject helper(&window);
    EXPECT_EQ(log.size(), 2u);
    DetachMessage(&handler, &window, WM_PARENTNOTIFY);
}

// Destroying a handler removes all its pairs, here the one for kPing and the one for kPong, so the
// count falls from 3 to 1 without any detach call.
TEST_F(Subclass, AHandlerThatGoesAwayIsNeverCalledAgain) {
    auto handler = std::make_unique<Handler>("gone", log, 1);
    Handler stays("stays", log, 2);
    AttachMessage(handler.get(), &window, kPing);
    AttachMessage(handler.get(), &window, kPong);
    AttachMessage(&stays, &window, kPing);
    handler.reset();
    EXPECT_EQ(PairCount(&window), 1);
    EXPECT_EQ(SendWindowMessage(&window, kPing, 0, 0), 2);
    EXPECT_EQ(log, Log{"stays 1025"});

    // A window that goes first takes its bookkeeping with it.
    auto shortLived = std::make_unique<OwnHandling>(log);
    // The same handler serves two windows. After the second window is gone, its pair with the
    // first must still be there to detach.
    AttachMessage(&stays, shortLived.get(), kPing);
    shortLived.reset();
    DetachMessage(&stays, &window, kPing);
    EXPECT_TRUE(window.dynamicPropertyNames().isEmpty());
}

} // namespace

TEST_F(Subclass, APostedMessageArrivesThroughTheHandlersAfterThePosterReturned) {
    Handler handler("h", log, 1);
    handler.SetMsgResponse(ResponseCallAfter);
    AttachMessage(&handler, &window, kPing);
    // A post reports only that the message was queued. Delivery waits for RunPending on the
    // virtual clock, which stands in for the event loop and makes the moment exact.
    EXPECT_TRUE(PostWindowMessage(&window, kPing, 3, 4));
    EXPECT_TRUE(log.empty());  // nothing inside the poster's call
    static_cast<platform::VirtualClock&>(platform::Clock()).RunPending();
    EXPECT_EQ(log, (Log{"h 1025", "own 1025"}));
    EXPECT_EQ(handler.lastWParam, 3);
    EXPECT_EQ(handler.lastLParam, 4);
    DetachMessage(&handler, &window, kPing);

    // A window that went before the loop came round receives nothing, and nothing fails.
    log.clear();
    auto* gone = new OwnHandling(log);
    // Posting succeeds because the window still exists at this point. The delivery must cope with
    // it being deleted in between.
    EXPECT_TRUE(PostWindowMessage(gone, kPong, 0, 0));
    delete gone;
    static_cast<platform::VirtualClock&>(platform::Clock()).RunPending();
    EXPECT_TRUE(log.empty());
    // Without a window there is nothing to queue for, and the post says so at once.
    EXPECT_FALSE(PostWindowMessage(nullptr, kPong, 0, 0));
}
