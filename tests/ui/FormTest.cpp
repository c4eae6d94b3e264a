// The form base: placement in twips, the order of its events, unloading, modal show through the hook,
// child style, the busy pointer, where a window opens and what reaches the screen while the program works.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QWindow>
#include <stdexcept>

#include "UiTestSupport.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Clock.h"
#include "platform/system/QtClock.h"
#include "platform/system/Timer.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/Twips.h"

using platform::Form;
using platform::PictureBox;

namespace {

// All four values are twips kept as doubles. The tests compare them with EXPECT_EQ, so a getter
// that rebuilt its answer from pixels would fail on the uneven rows.
struct Placement {
    double Left, Top, Width, Height;
};

// Twips that are no whole number of pixels must read back as written; the widget gets them rounded.
const Placement kPlacements[] = {
    {540, 1000, 11000, 6800},
    {35, 70, 100, 7},
    {0, 0, 0, 0},
    {1, 2, 3, 4},
    {-300, 45, 40000, 33000},
};

// Initialize is still logged by callers that connect after constructing the form, so the event is
// raised later than the constructor. The handlers hold the log by reference, so it must outlive
// the form: Terminate arrives only when the form is destroyed. The two unload handlers ignore the
// cancel flag, so logging by itself does not influence an unload.
void ConnectAll(Form& form, mwtest::EventLog& log) {
    form.Initialize.Connect(log.Record("Initialize"));
    form.Load.Connect(log.Record("Load"));
    form.Activate.Connect(log.Record("Activate"));
    form.Resize.Connect(log.Record("Resize"));
    form.QueryUnload.Connect([&log](bool&, int mode) { log.Add("QueryUnload " + std::to_string(mode)); });
    form.Unload.Connect([&log](bool&) { log.Add("Unload"); });
    form.Terminate.Connect(log.Record("Terminate"));
}

} // namespace

TEST(FormPlacement, TwipsReadBackExactlyAndReachTheWidgetRounded) {
    mwtest::FormHolder form;
    auto* box = new PictureBox(form.get());
    // One form and one box go through all rows, so each Move must fully replace the twips of the
    // row before, including the step to an empty size and out of it again.
    for (const auto& p : kPlacements) {
        SCOPED_TRACE(testing::Message() << p.Left << "," << p.Top << "," << p.Width << "," << p.Height);
        form->Move(p.Left, p.Top, p.Width, p.Height);
        EXPECT_EQ(form->Left(), p.Left);
        EXPECT_EQ(form->Top(), p.Top);
        EXPECT_EQ(form->Width(), p.Width);
        EXPECT_EQ(form->Height(), p.Height);
        EXPECT_EQ(form->ScaleWidth(), p.Width);  // the offscreen windows have no frame

        box->Move(p.Left, p.Top, p.Width, p.Height);
        EXPECT_EQ(box->Left(), p.Left);
        EXPECT_EQ(box->Width(), p.Width);
        EXPECT_EQ(box->Height(), p.Height);
        // At 15 twips to the pixel, 35 twips are 2 1/3 pixels, which a widget cannot hold. That is
        // why the getters and the geometry are checked separately.
        EXPECT_EQ(box->geometry(), platform::TwipsRect(p.Left, p.Top, p.Width, p.Height));
    }
}

TEST(FormPlacement, FollowsPixelsOnceQtSizesTheWidget) {
    mwtest::FormHolder form;
    form->Move(100, 100, 1000, 1000);
    auto* box = new PictureBox(form.get());
    box->Move(10, 10, 1000, 1000);
    // This goes past Move, so the stored twips no longer describe the widget. The getters must
    // then answer from the pixels: 2 * 15 = 30, 3 * 15 = 45, 200 * 15 = 3000 and 100 * 15 = 1500.
    box->setGeometry(2, 3, 200, 100);
    EXPECT_EQ(box->Left(), 30);
    EXPECT_EQ(box->Top(), 45);
    EXPECT_EQ(box->Width(), 3000);
    EXPECT_EQ(box->Height(), 1500);
}

TEST(FormPlacement, NegativeSizeRaises380) {
    mwtest::FormHolder form;
    auto* box = new PictureBox(form.get());
    try {
        // One twip is a fifteenth of a pixel and would vanish in rounding, so the sign has to be
        // checked on the twips themselves. The FAIL below is reached only if no error was raised.
        box->SetWidth(-1);
        FAIL() << "no error";
    } catch (const vb::VBError& e) {
        EXPECT_EQ(e.Number, 380);
    }
    EXPECT_THROW(form->SetHeight(-15), vb::VBError);
}

TEST(FormPlacement, ControlsLieInsideThePictureBoxBorder) {
    mwtest::FormHolder form;
    auto* box = new PictureBox(form.get());
    box->SetBorderStyle(platform::vbFixedSingle);
    box->Move(0, 0, 3000, 3000);
    auto* inner = new PictureBox(box);
    inner->Move(0, 0, 600, 600);
    // The width is read from the widget instead of being assumed, because the style decides it.
    // The check that it is above zero matters: with no border the remaining expectations would
    // hold without showing anything.
    const int border = box->contentsRect().left();
    EXPECT_GT(border, 0);
    EXPECT_EQ(inner->geometry().topLeft(), QPoint(border, border));
    // Left counts from the inside of the border, so it stays 0 although the widget itself sits at
    // the border's width.
    EXPECT_EQ(inner->Left(), 0);
    // Both sides are taken off. A border of 1 pixel would leave 3000 - 2 * 15 = 2970 twips.
    EXPECT_EQ(box->ScaleWidth(), 3000 - 2 * platform::PixelsToTwips(border));
}

TEST(FormEvents, RunInOrderAndACancelledQueryUnloadKeepsTheForm) {
    mwtest::EventLog log;
    // The QPointer turns null when the form is destroyed, which lets the test tell an unloaded
    // form from a deleted one.
    QPointer<Form> form = new Form;
    ConnectAll(*form, log);
    bool refuse = true;
    // This second handler runs besides the logging one. It reads refuse by reference, so changing
    // the variable later changes the answer without connecting again.
    form->QueryUnload.Connect([&refuse](bool& cancel, int) { cancel = refuse; });

    form->Move(0, 0, 3000, 2000);  // not loaded yet: no Resize
    form->Show();
    QApplication::processEvents();
    // One Resize comes from showing the form, after Load, and Activate is last. The earlier Move
    // adds nothing to the log.
    EXPECT_EQ(log.Entries, (std::vector<std::string>{"Initialize", "Load", "Resize", "Activate"}));

    log.Clear();
    EXPECT_FALSE(platform::Unload(*form));
    // The 1 is the mode passed when code calls Unload. The missing Unload entry shows that a
    // refusal in QueryUnload ends the sequence before that event.
    EXPECT_EQ(log.Entries, std::vector<std::string>{"QueryUnload 1"});
    EXPECT_TRUE(form->Loaded());
    EXPECT_TRUE(form->isVisible());

    log.Clear();
    refuse = false;
    EXPECT_TRUE(platform::Unload(*form));
    EXPECT_EQ(log.Entries, (std::vector<std::string>{"QueryUnload 1", "Unload"}));
    EXPECT_FALSE(form->Loaded());
    EXPECT_FALSE(form->isVisible());
    ASSERT_TRUE(form);  // deletion waits for the event loop

    log.Clear();
    mwtest::RunDeferredDeletes();
    EXPECT_FALSE(form);
    // Terminate belongs to the destruction of the form and not to its unloading, so it appears
    // only after the deferred deletion has run.
    EXPECT_EQ(log.Entries, std::vector<std::string>{"Terminate"});
}

TEST(FormEvents, CancelInUnloadAlsoKeepsTheForm) {
    mwtest::FormHolder form;
    // No QueryUnload handler is connected, so the first question passes and the refusal comes from
    // the second event alone. The form must still be loaded and visible after that late stop.
    form->Unload.Connect([](bool& cancel) { cancel = true; });
    form->Show();
    EXPECT_FALSE(platform::Unload(*form));
    EXPECT_TRUE(form->Loaded());
    EXPECT_TRUE(form->isVisible());
}

TEST(FormEvents, ClosingTheWindowAsksWithTheControlMenuMode) {
    mwtest::FormHolder form;
    // The start value -1 would remain if closing the window raised no QueryUnload.
    int mode = -1;
    bool refuse = true;
    form->QueryUnload.Connect([&](bool& cancel, int unloadMode) {
        mode = unloadMode;
        cancel = refuse;
    });
    form->Show();
    // QWidget::close sends the close event directly and returns false when it is refused, so the
    // result can be checked without running the event loop.
    EXPECT_FALSE(form->close());
    EXPECT_EQ(mode, platform::vbFormControlMenu);
    EXPECT_TRUE(form->isVisible());
    refuse = false;
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->Loaded());
}

TEST(FormEvents, OwnedFormsUnloadWithTheirOwnerAndCanStopIt) {
    mwtest::FormHolder owner;
    owner->Show();
    QPointer<Form> owned = new Form;
    owned->Show(platform::vbModeless, owner.get());
    // The owner becomes the Qt parent, yet the owned form remains a window of its own. Compare the
    // child style, where isWindow is false.
    EXPECT_EQ(owned->parentWidget(), owner.get());
    EXPECT_TRUE(owned->isWindow());

    int ownedMode = -1;
    bool refuse = true;
    owned->QueryUnload.Connect([&](bool& cancel, int mode) {
        ownedMode = mode;
        cancel = refuse;
    });
    bool ownerUnloaded = false;
    owner->Unload.Connect([&](bool&) { ownerUnloaded = true; });

    // The owned form is asked before the owner's own Unload event. Its refusal therefore leaves
    // ownerUnloaded false and the owner loaded.
    EXPECT_FALSE(platform::Unload(*owner));
    EXPECT_EQ(ownedMode, platform::vbFormOwner);
    EXPECT_FALSE(ownerUnloaded);
    EXPECT_TRUE(owner->Loaded());

    refuse = false;
    EXPECT_TRUE(platform::Unload(*owner));
    EXPECT_TRUE(ownerUnloaded);
    // The owned form can still be read here because unloading leaves the deletion to the event
    // loop, which has not run since.
    EXPECT_FALSE(owned->Loaded());
}

TEST(FormEvents, AFormUnloadingItselfInItsHandlerIsDeletedLater) {
    QPointer<Form> form = new Form;
    // The button is a child of the form, so deleting the form at once would also destroy the
    // button whose Click is still being raised.
    auto* button = new platform::CommandButton(form);
    std::string captionAfterUnload;
    button->Click.Connect([&] {
        platform::Unload(*form);
        captionAfterUnload = form->Caption();  // still there while the handler runs
    });
    form->SetCaption("Dialog");
    form->Show();
    // click() runs the handler before it returns, so the caption is already stored at the next
    // line while the form still awaits deletion.
    button->click();
    EXPECT_EQ(captionAfterUnload, "Dialog");
    ASSERT_TRUE(form);
    mwtest::RunDeferredDeletes();
    EXPECT_FALSE(form);
}

TEST(FormEvents, MinimizingRaisesResizeWithTheNewState) {
    mwtest::FormHolder form;
    form.ShowActive();
    int resizes = 0;
    int state = -1;
    form->Resize.Connect([&] {
        ++resizes;
        // The state is read inside the handler, so WindowState must already give the new value
        // when Resize is raised, not just afterwards.
        state = form->WindowState();
    });
    form->SetWindowState(platform::vbMinimized);
    QApplication::processEvents();
    // How many resizes a window system sends for one change of state is not fixed, so at least one
    // is asked for.
    EXPECT_GE(resizes, 1);
    EXPECT_EQ(state, platform::vbMinimized);
}

TEST(FormModal, TheHookFillsInAndClosesTheForm) {
    mwtest::FormHolder owner;
    owner.ShowActive();
    QPointer<Form> dialog = new Form;
    auto* ok = new platform::CommandButton(dialog);
    std::string result = "Wait";
    // The handler only hides the dialog. That ends the modal show but keeps the form loaded, so
    // the caller can still read from it before unloading it itself.
    ok->Click.Connect([&] {
        result = "Exit";
        dialog->Hide();
    });
    bool seenLoadedAndShown = false;
    // The hook stands in for the user: Show calls it in place of waiting. The conditions are
    // gathered here because the form is modal only while Show runs; they are checked after it
    // returns.
    platform::ScopedModalHook hook([&](Form& f) {
        seenLoadedAndShown = f.Loaded() && f.isVisible() && f.isModal() && f.parentWidget() == owner.get();
        ok->click();
    });

    dialog->Show(platform::vbModal, owner.get());
    EXPECT_TRUE(seenLoadedAndShown);
    EXPECT_EQ(result, "Exit");
    EXPECT_FALSE(dialog->isVisible());
    // The modal state must end with the call, or a later modeless show of the same form would
    // block the other windows.
    EXPECT_FALSE(dialog->isModal());
    platform::Unload(*dialog);
    mwtest::RunDeferredDeletes();
    EXPECT_FALSE(dialog);
}

TEST(FormModal, AFormTheHookLeftOpenIsHidden) {
    mwtest::FormHolder dialog;
    // The hook returns without closing anything, so Show itself has to hide the form. Hiding is
    // not unloading, hence Loaded stays true.
    platform::ScopedModalHook hook([](Form&) {});
    dialog->Show(platform::vbModal);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(dialog->Loaded());
}

TEST(FormModal, AFormUnloadedDuringItsModalShowLivesUntilShowReturns) {
    QPointer<Form> dialog = new Form;
    platform::ScopedModalHook hook([](Form& f) {
        platform::Unload(f);
        mwtest::RunDeferredDeletes();  // a nested event loop must not take it away either
    });
    // The tag stands for a result the caller fetches after the dialog has closed. It could not be
    // read if the form died inside Show.
    dialog->SetTag("result");
    dialog->Show(platform::vbModal);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->Tag(), "result");
    // Once Show has returned nothing holds the form any longer, and the unload requested in the
    // hook takes effect on the next deferred deletion.
    mwtest::RunDeferredDeletes();
    EXPECT_FALSE(dialog);
}

TEST(FormModal, WithoutAHookTheVirtualClockRefusesInsteadOfWaiting) {
    mwtest::FormHolder dialog;
    // With no hook and a virtual clock, nobody could end the wait and the test would hang. The
    // refusal must also leave the form hidden.
    EXPECT_THROW(dialog->Show(platform::vbModal), std::logic_error);
    EXPECT_FALSE(dialog->isVisible());
}

TEST(FormModal, ShowingAVisibleFormModallyRaises400) {
    mwtest::FormHolder form;
    form->Show();
    try {
        // No hook is set here either, so error 400 must come from the check for a visible form,
        // before the modal show reaches the point where it would refuse with a logic_error.
        form->Show(platform::vbModal);
        FAIL() << "no error";
    } catch (const vb::VBError& e) {
        EXPECT_EQ(e.Number, 400);
    }
}

TEST(FormChildStyle, AFormPlacedInAContainerIsAChildThere) {
    mwtest::FormHolder host;
    auto* container = new PictureBox(host.get());
    container->Move(300, 300, 6000, 4000);
    host.ShowActive();

    QPointer<Form> page = new Form;
    mwtest::EventLog log;
    page->Activate.Connect(log.Record("Activate"));
    // The style, the place and the parent are all set before Show, so the page first appears as a
    // child. The Move comes before the new parent, so its position has to survive the change.
    page->SetChildStyle();
    page->Move(150, 75, 3000, 1500);
    page->SetParentWindow(container);
    page->Show();
    QApplication::processEvents();

    EXPECT_TRUE(page->ChildStyle());
    EXPECT_FALSE(page->isWindow());
    EXPECT_EQ(page->parentWidget(), container);
    EXPECT_TRUE(page->isVisible());
    // Measured inside the container: 150 / 15 = 10 and 75 / 15 = 5 pixels for the corner, 200 by
    // 100 pixels for the size.
    EXPECT_EQ(page->geometry(), platform::TwipsRect(150, 75, 3000, 1500));
    EXPECT_EQ(page->Left(), 150);
    // Only Activate is recorded, so an empty log means that showing a child page does not activate
    // it as a window.
    EXPECT_TRUE(log.Entries.empty());
    EXPECT_EQ(Form::Of(container), host.get());

    platform::Unload(*page);
    mwtest::RunDeferredDeletes();
    EXPECT_FALSE(page);
}

TEST(FormPointer, BusyAndNormalPointers) {
    mwtest::FormHolder form;
    const struct {
        int Pointer;
        Qt::CursorShape Shape;
    } cases[] = {
        {platform::vbArrowHourglass, Qt::BusyCursor},
        {platform::vbHourglass, Qt::WaitCursor},
        {platform::vbArrow, Qt::ArrowCursor},
    };
    for (const auto& c : cases) {
        form->SetMousePointer(c.Pointer);
        EXPECT_EQ(form->MousePointer(), c.Pointer);
        EXPECT_EQ(form->cursor().shape(), c.Shape);
    }
    // vbArrow and vbDefault show the same arrow. The property must therefore be stored as set,
    // because the cursor's shape could not tell the two apart.
    form->SetMousePointer(platform::vbDefault);
    EXPECT_EQ(form->MousePointer(), platform::vbDefault);
    EXPECT_EQ(form->cursor().shape(), Qt::ArrowCursor);
}

TEST(FormCaption, ShownAsItStands) {
    mwtest::FormHolder form;
    // Qt treats [*] in a window title as the place of its modified mark and removes it, so the
    // text has to be escaped on its way to the window. The last character is one byte in the
    // caption and becomes U+00E9 in the title.
    form->SetCaption("Device [*] Caf\xE9");
    form->Show();
    EXPECT_EQ(form->Caption(), "Device [*] Caf\xE9");
    // The title is read from the native window handle, behind Qt's own treatment of the text,
    // because that is what the title bar gets.
    EXPECT_EQ(form->windowHandle()->title(), QString::fromUtf8("Device [*] Caf\u00e9"));
}

// The toolkit shows the executable's name in a title bar whose title is empty; a form without a caption,
// or whose caption is made empty, shows an empty bar.
TEST(FormCaption, AnEmptyCaptionLeavesTheTitleBarEmpty) {
    mwtest::FormHolder never;
    never->Show();
    mwtest::FormHolder emptied;
    emptied->SetCaption("Z1");
    emptied->SetCaption("");
    emptied->Show();
    for (Form* form : {never.get(), emptied.get()}) {
        EXPECT_EQ(form->Caption(), "");
        // The two checks together ask for a title made of white space only: it looks empty, but Qt
        // does not take it for a missing one.
        EXPECT_TRUE(form->windowHandle()->title().trimmed().isEmpty());
        EXPECT_FALSE(form->windowHandle()->title().isEmpty()) << "an empty title is replaced by the toolkit";
    }
}

TEST(FormFocus, SetFocusGivesTheFocusBackToTheControlThatHadItLast) {
    mwtest::FormHolder host;
    auto* container = new PictureBox(host.get());
    container->Move(0, 0, 6000, 3000);
    auto* elsewhere = new platform::CommandButton(host.get());
    elsewhere->Move(0, 3200, 1200, 400);
    QPointer<Form> page = new Form;
    auto* button = new platform::CommandButton(page);
    button->Move(100, 100, 1200, 400);
    page->SetParentWindow(container);
    page->Show();
    host.ShowActive();

    button->SetFocus();
    elsewhere->SetFocus();
    // The focus must really have left the page first; otherwise the last check would pass even if
    // SetFocus did nothing.
    ASSERT_EQ(QApplication::focusWidget(), elsewhere);
    // The focus goes to the page as a whole, which has to remember its own last control although
    // the host's focus has since been elsewhere.
    page->SetFocus();
    EXPECT_EQ(QApplication::focusWidget(), button);
}

// The pointer a page reads back is where the program placed it, in the widget's own pixels; the available area
// can be stood in for, and is the screen's again afterwards.
TEST(PointerTest, PlacedPointerReadsBackInClientPixelsAndTheAreaOverrideEnds) {
    Form form;
    form.resize(400, 300);
    form.Show();
    QWidget& widget = form;
    // MovePointer takes a point in the widget's pixels and returns the same point on the screen.
    // Converting the pointer's position back must give 37, 21 again.
    const QPoint screen = platform::MovePointer(widget, 37, 21);
    EXPECT_EQ(platform::PointerPosition(), screen);
    EXPECT_EQ(platform::ScreenToClient(widget, platform::PointerPosition()), QPoint(37, 21));
    EXPECT_EQ(platform::ScreenTwipsPerPixel(), QSize(15, 15));

    // The real area is read before the override, so the last check does not depend on the size of
    // the test machine's screen.
    const QRect real = platform::ScreenAvailableArea(&widget);
    {
        platform::ScopedAvailableArea area(QRect(0, 0, 640, 400));
        EXPECT_EQ(platform::ScreenAvailableArea(&widget), QRect(0, 0, 640, 400));
    }
    EXPECT_EQ(platform::ScreenAvailableArea(&widget), real);
}

namespace {

// A window's rectangle on the screen, frame included, in pixels.
QRect OnScreen(const Form& form) { return form.frameGeometry(); }

} // namespace

TEST(FormStartUpPosition, ADialogOpensCentredOnItsOwnerAndInsideTheScreen) {
    mwtest::FormHolder owner;
    // In pixels the owner lies at 100, 100 and measures 400 by 300. A dialog of 200 by 100 centred
    // on it opens at 200, 200.
    owner->Move(1500, 1500, 6000, 4500);
    owner.ShowActive();
    const QRect area = owner->screen()->availableGeometry();

    mwtest::FormHolder dialog;
    // Move to 0, 0 sets only the size: the form still counts as unplaced and keeps vbStartUpOwner.
    dialog->Move(0, 0, 3000, 1500);
    dialog->Show(platform::vbModeless, owner.get());
    EXPECT_EQ(dialog->StartUpPosition(), platform::vbStartUpOwner);
    // QRect::center rounds to a whole pixel, so two centred rectangles may differ by one.
    EXPECT_LE(std::abs(OnScreen(*dialog).center().x() - OnScreen(*owner).center().x()), 1);
    EXPECT_LE(std::abs(OnScreen(*dialog).center().y() - OnScreen(*owner).center().y()), 1);

    // An owner partly beyond the screen's edge: the dialog stays in the available area.
    struct Case {
        const char* What;
        double OwnerLeft, OwnerTop;
    };
    // In the first case the owner starts about 133 pixels before the right edge and is 400 wide,
    // so its centre lies some 67 pixels beyond it. A dialog 300 pixels wide would then stick out
    // by about 217 pixels unless it is pushed back.
    for (const Case& c : {Case{"beyond the right and bottom edges", platform::PixelsToTwips(area.right()) - 2000,
                               platform::PixelsToTwips(area.bottom()) - 1000},
                          Case{"beyond the left and top edges", -5000, -4000}}) {
        owner->Move(c.OwnerLeft, c.OwnerTop, 6000, 4500);
        // Each case takes a new form, because the place is chosen when a form opens.
        mwtest::FormHolder near;
        near->Move(0, 0, 4500, 3000);
        near->Show(platform::vbModeless, owner.get());
        EXPECT_TRUE(area.contains(OnScreen(*near))) << c.What;
    }

    // Without an owner, the middle of the screen.
    mwtest::FormHolder alone;
    alone->Move(0, 0, 3000, 1500);
    alone->Show();
    EXPECT_LE(std::abs(OnScreen(*alone).center().x() - area.center().x()), 1);
    EXPECT_LE(std::abs(OnScreen(*alone).center().y() - area.center().y()), 1);
}

TEST(FormStartUpPosition, APlaceTheCodeGivesIsKeptAndTheCornerCanBeAskedFor) {
    mwtest::FormHolder owner;
    owner->Move(1500, 1500, 6000, 4500);
    owner.ShowActive();

    mwtest::FormHolder placed;
    placed->Move(300, 450, 3000, 1500);
    // A Move to a place other than the corner switches the form to the manual position by itself,
    // so Show leaves it there even with an owner.
    EXPECT_EQ(placed->StartUpPosition(), platform::vbStartUpManual);
    placed->Show(platform::vbModeless, owner.get());
    EXPECT_EQ(placed->Left(), 300);
    EXPECT_EQ(placed->Top(), 450);

    // The screen's corner, where the registry put a main window, is a place too.
    mwtest::FormHolder corner;
    // This has to be said explicitly, since Move to 0, 0 alone would leave the form to be centred.
    corner->SetStartUpPosition(platform::vbStartUpManual);
    corner->Move(0, 0, 3000, 1500);
    corner->Show(platform::vbModeless, owner.get());
    EXPECT_EQ(corner->Left(), 0);
    EXPECT_EQ(corner->Top(), 0);

    // Centring keeps the size the twips gave.
    mwtest::FormHolder centred;
    // 3001 twips are a little over 200 pixels. If centring recomputed the size from the widget, it
    // would read back as 3000.
    centred->Move(0, 0, 3001, 1502);
    centred->Show(platform::vbModeless, owner.get());
    EXPECT_EQ(centred->Width(), 3001);
    EXPECT_EQ(centred->Height(), 1502);
    EXPECT_EQ(mwtest::ErrorNumber([&] { centred->SetStartUpPosition(3); }), 380);
}

// Work that follows a Refresh without yielding: what was painted must be on the screen, and nothing but the
// window system's events may have been handled to put it there.
TEST(FormRefresh, AWindowJustShownIsOnTheScreenWhenRefreshReturnsAndNothingElseRan) {
    // A real clock is needed here so that the 1 ms timer truly falls due during the sleep below.
    platform::ScopedClockBackend real(std::make_shared<platform::QtClock>());
    QPointer<Form> form = new Form;
    mwtest::FormHolder holder(form);
    form->Move(0, 0, 3000, 1500);
    form->SetBackColor(platform::vbRed);
    bool posted = false;
    platform::Post([&] { posted = true; });
    platform::Timer timer("t");
    int ticks = 0;
    timer.Tick.Connect([&] { ++ticks; });
    timer.SetInterval(1);
    timer.SetEnabled(true);
    // Sleeping blocks the thread without handling events. When Refresh is called, both the posted
    // call and the timer are due and would run if it used an ordinary pass of the event loop.
    QThread::msleep(5);

    form->Show();
    EXPECT_FALSE(form->windowHandle()->isExposed()) << "the window system has not shown it yet";
    form->Refresh();
    // The picture is taken from the screen. Grabbing the widget instead would make it paint afresh
    // and prove nothing about what is displayed.
    const QImage screen = form->screen()->grabWindow(form->winId()).toImage();
    ASSERT_EQ(screen.size(), form->size());
    EXPECT_EQ(screen.pixelColor(screen.width() / 2, screen.height() / 2), QColor(Qt::red));
    EXPECT_FALSE(posted) << "a posted call waited";
    EXPECT_EQ(ticks, 0) << "a timer waited";

    // Without this the two checks above would also pass if the call and the timer were unable to
    // run at all.
    EXPECT_TRUE(platform::WaitWhile([&] { return !posted || ticks == 0; }, 5000)) << "and ran afterwards";
}

TEST(FormRefresh, AWindowThatGoesHasTheWindowsUnderItRepaintThereAtOnce) {
    mwtest::FormHolder owner;
    owner->Move(0, 0, 9000, 6000);
    owner.ShowActive();
    QRegion repainted;
    // Adds up the areas of the owner's paint events. Returning false lets each event go on to the
    // owner, so watching does not change the painting.
    struct PaintWatch : QObject {
        QRegion& Region;
        explicit PaintWatch(QRegion& region) : Region(region) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) Region += static_cast<QPaintEvent*>(event)->region();
            return false;
        }
    } watch(repainted);
    owner->installEventFilter(&watch);

    mwtest::FormHolder dialog;
    dialog->Move(0, 0, 3000, 1500);
    dialog->Show(platform::vbModeless, owner.get());
    QApplication::processEvents();
    // The dialog's rectangle is converted to the owner's coordinates, in which paint regions are
    // given, and is taken while the dialog is still in place.
    const QRect under(owner->mapFromGlobal(dialog->frameGeometry().topLeft()), dialog->frameGeometry().size());
    // Earlier painting is discarded, so only what Hide itself causes is counted. No events are
    // processed between Hide and the check.
    repainted = QRegion();
    dialog->Hide();
    EXPECT_TRUE(repainted.contains(under)) << "repainted without a pass of the event loop";
}
