#include "platform/ui/Form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPalette>
#include <QThread>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "platform/system/Clock.h"
#include "platform/system/QtClock.h"
#include "platform/system/QtText.h"
#include "platform/system/VirtualClock.h"
#include "platform/ui/Control.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/Twips.h"
#include "platform/ui/UiErrors.h"

namespace platform {

namespace {

// The offscreen platform of the tests gives every window a frame of its own making as it shows, not one a
// window manager puts round it.
bool FramedByWindowManager() { return QGuiApplication::platformName() != QLatin1String("offscreen"); }

// The rectangle a window is known by in its placement: where it stands with its inside size. On a screen
// scaled by a fraction the window manager's placing and framing reach the toolkit in device pixels, and the
// window may come back a pixel away from where it was put, or a pixel smaller or larger, without having
// been moved or sized: that pixel is no change.
QRect PlacementKey(const TwipsPlacement& placement, const QPoint& at, const QSize& size) {
    const int near[] = {0, -1, 1};
    for (const int dx : near)
        for (const int dy : near)
            for (const int dw : near)
                for (const int dh : near) {
                    const QRect key(at + QPoint(dx, dy), size + QSize(dw, dh));
                    if (placement.Holds(key)) return key;
                }
    return QRect(at, size);
}

// The frames the window manager has put round the program's windows so far, sizable and fixed: a window
// about to be centred on its first show has none yet, and is centred with the frame it will get.
QSize& FrameSeen(bool fixed) {
    static QSize frames[2] = {QSize(0, 0), QSize(0, 0)};
    return frames[fixed ? 1 : 0];
}

Form::ModalHook& CurrentModalHook() {
    static Form::ModalHook hook;
    return hook;
}

// How long a window just shown may take the window system to put on the screen.
constexpr int kExposeLimitMs = 500;

// Gives the window system the moment it needs to map and expose a window just shown: until then nothing
// painted reaches the screen. Only the window system's own events are handled meanwhile: no input, timers,
// sockets or posted calls of the program, which all wait their turn. False when it took too long.
bool WaitUntilExposed(QWidget& window) {
    QWindow* handle = window.windowHandle();
    if (!handle || handle->isExposed()) return true;
    ScopedPostedCallsHold hold;
    constexpr QEventLoop::ProcessEventsFlags kWindowSystemOnly =
        QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers;
    QElapsedTimer elapsed;
    elapsed.start();
    for (;;) {
        QCoreApplication::processEvents(kWindowSystemOnly);
        if (handle->isExposed()) return true;
        if (elapsed.hasExpired(kExposeLimitMs)) return false;
        QThread::msleep(2);
    }
}

} // namespace

Form::ModalHook Form::SetModalHook(ModalHook hook) {
    ModalHook previous = std::move(CurrentModalHook());
    CurrentModalHook() = std::move(hook);
    return previous;
}

Form::Form(QWidget* parent) : QWidget(parent, Qt::Window) {
    InputRouter::Install();
    SetCaption({});
}

Form::~Form() {
    if (mModalLoop) mModalLoop->quit();
    if (mInitialized) Terminate.Raise();
}

std::string Form::Name() const {
    if (!objectName().isEmpty()) return FromQString(objectName());
    return metaObject()->className();
}

void Form::SetName(const std::string& name) { setObjectName(ToQString(name)); }

void Form::SetCaption(const std::string& caption) {
    mCaption = caption;
    // "[*]" is Qt's modified-mark placeholder; a caption shows it as it stands. An empty title bar stays
    // empty: the toolkit would show the executable's name there.
    setWindowTitle(caption.empty() ? QStringLiteral(" ")
                                   : ToQString(caption).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
}

void Form::SetVisible(bool visible) {
    if (visible)
        Show();
    else
        Hide();
}

QSize Form::FrameExtra() const {
    if (!isWindow()) return {0, 0};
    return frameGeometry().size() - geometry().size();
}

// A window's twips include the frame known when they were stored: a frame the window manager adds after the
// first show goes round the client area the code gave the window, which keeps its size. Once the window has
// other pixels than the ones stored (the user or the window manager moved or sized it), its twips are those
// of its frame.
QSize Form::PlacedFrame() const {
    if (!isWindow()) return {0, 0};
    return mPlacement.Holds(PlacementKey(mPlacement, pos(), size())) ? mStoredFrame : FrameExtra();
}

// The frame a window about to be shown the first time will have: the one it has, else the one the window
// manager gave the last window of its kind, else its owner's.
QSize Form::ExpectedFrame(const QWidget* owner) const {
    QSize frame = FrameExtra();
    if (frame.isEmpty()) frame = FrameSeen(mBorderStyle != vbSizable);
    if (frame.isEmpty() && owner) frame = owner->frameGeometry().size() - owner->geometry().size();
    return frame;
}

QRect Form::PixelRect() const {
    if (isWindow()) return frameGeometry();
    return geometry().translated(-ContainerOrigin());
}

QPoint Form::ContainerOrigin() const {
    if (auto* form = qobject_cast<const Form*>(parentWidget())) return form->ClientOrigin();
    auto* container = dynamic_cast<const Control*>(parentWidget());
    return container ? container->ClientOrigin() : QPoint();
}

QPoint Form::ClientOrigin() const {
    const QWidget* bar = mMenuBar.data();
    return bar && !bar->isHidden() ? QPoint(0, bar->height()) : QPoint();
}

TwipsRectangle Form::Placement() const {
    if (isWindow()) return mPlacement.Read(PlacementKey(mPlacement, pos(), size()), frameGeometry());
    return mPlacement.Read(PixelRect());
}

Qt::WindowType Form::OwnedOrTopType() const {
    return parentWidget() ? Qt::Dialog : Qt::Window;
}

void Form::SetBorderStyle(int style) {
    if (style != vbFixedSingle && style != vbSizable && style != vbFixedDialog)
        RaiseUiError(errInvalidPropertyValue, Name());
    mBorderStyle = style;
    if (!isWindow()) return;
    const bool wasShown = !isHidden();
    Qt::WindowFlags flags = windowFlags() & ~Qt::WindowType_Mask;
    if (style == vbSizable) {
        flags &= ~Qt::CustomizeWindowHint;
        flags |= OwnedOrTopType();
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        // A tool window has no task-bar entry; the customized title keeps only the caption and the close box.
        flags &= ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
        flags |= Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint;
        setFixedSize(size());
    }
    setWindowFlags(flags);
    if (wasShown) show();
}

void Form::SetPlacement(const TwipsRectangle& twips) {
    if (twips.Width < 0 || twips.Height < 0) RaiseUiError(errInvalidPropertyValue, Name());
    if (!mShownOnce && isWindow()) {
        const TwipsRectangle now = Placement();
        if (twips.Left != now.Left || twips.Top != now.Top) mStartUpPosition = vbStartUpManual;
    }
    const QSize extra = PlacedFrame();
    const QRect pixels = mPlacement.Store(twips);
    if (isWindow()) {
        const bool fixed = mBorderStyle != vbSizable;
        if (fixed) {
            setMinimumSize(0, 0);
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
        move(pixels.topLeft());
        resize(std::max(0, pixels.width() - extra.width()), std::max(0, pixels.height() - extra.height()));
        if (fixed) setFixedSize(size());
        // A frame added after this (the first show on a desktop) must not change what reads back.
        mPlacement.SetKey(QRect(pos(), size()));
        mStoredFrame = extra;
    } else {
        setGeometry(pixels.translated(ContainerOrigin()));
    }
    RaiseResizeIfChanged();
}

// Without a frame the inside is the placement itself, exactly; with one, its pixels.
double Form::ScaleWidth() const { return FrameExtra().width() > 0 ? PixelsToTwips(width()) : Width(); }

double Form::ScaleHeight() const {
    const double inside = FrameExtra().height() > 0 ? PixelsToTwips(height()) : Height();
    return std::max(0.0, inside - PixelsToTwips(ClientOrigin().y()));
}

int Form::WindowState() const {
    if (windowState() & Qt::WindowMinimized) return vbMinimized;
    if (windowState() & Qt::WindowMaximized) return vbMaximized;
    return vbNormal;
}

void Form::SetWindowState(int state) {
    const Qt::WindowStates others = windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    switch (state) {
    case vbNormal: setWindowState(others); break;
    case vbMinimized: setWindowState(others | Qt::WindowMinimized); break;
    case vbMaximized: setWindowState(others | Qt::WindowMaximized); break;
    default: RaiseUiError(errInvalidPropertyValue, Name());
    }
}

void Form::SetStartUpPosition(int position) {
    if (position < vbStartUpManual || position > vbStartUpScreen) RaiseUiError(errInvalidPropertyValue, Name());
    mStartUpPosition = position;
}

void Form::PlaceAtStartUp() {
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (owner && !owner->isVisible()) owner = nullptr;
    const bool onOwner = mStartUpPosition == vbStartUpOwner && owner;
    const QRect area = ScreenAvailableArea(onOwner ? owner : nullptr);
    if (!area.isValid()) return;
    // The frame the window system adds is not there before the first show.
    const QSize frame = ExpectedFrame(owner);
    const QSize outer = size() + frame;
    const QPoint centre = onOwner ? owner->frameGeometry().center() : area.center();
    const QRect centred(centre - QPoint(outer.width() / 2, outer.height() / 2), outer);
    const QPoint at = MovedInside(centred, area).topLeft();
    const int position = mStartUpPosition;
    SetPlacement({PixelsToTwips(at.x()), PixelsToTwips(at.y()), Width(), Height()});
    mStartUpPosition = position;
    mAwaitingFrame = FrameExtra().isEmpty() && FramedByWindowManager();
    mFrameReckoned = frame;
    mPlacedAt = pos();
}

// The first frame the window manager puts round a window tells the frames of its kind; a window centred on
// another frame than the one it got is centred again, once it stands where it was put (right after the
// window manager framed it, Qt may still place it by its old inside; a window moved meanwhile stays where it
// is). The frame's margins reach the window with its moves or only by a later paint; without a window
// manager none come, and the window goes on looking at its paints, which costs a look at the margins Qt
// holds.
void Form::PlaceAgainIfFramedOtherwise() {
    if (!isWindow() || !FramedByWindowManager()) return;
    QSize& seen = FrameSeen(mBorderStyle != vbSizable);
    // Asking for the margins may cost the window system round trips: not at every move of every window.
    if (!mAwaitingFrame && !seen.isEmpty()) return;
    const QSize frame = FrameExtra();
    if (frame.isEmpty()) return;
    seen = frame;
    // A pixel off is where it was put on a screen scaled by a fraction (PlacementKey).
    const QPoint off = pos() - mPlacedAt;
    if (!mAwaitingFrame || std::abs(off.x()) > 1 || std::abs(off.y()) > 1) return;
    mAwaitingFrame = false;
    if (frame != mFrameReckoned) PlaceAtStartUp();
    mAwaitingFrame = false;
}

void Form::SetMousePointer(int pointer) {
    mMousePointer = pointer;
    switch (pointer) {
    case vbArrow: setCursor(Qt::ArrowCursor); break;
    case vbHourglass: setCursor(Qt::WaitCursor); break;
    case vbArrowHourglass: setCursor(Qt::BusyCursor); break;
    default: unsetCursor(); break;
    }
}

void Form::SetBackColor(OleColor color) {
    mBackColor = color;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(color));
    setPalette(pal);
    setAutoFillBackground(true);
}

void Form::DoLoad() {
    if (mLoaded || mFinished) return;
    if (!mInitialized) {
        mInitialized = true;
        Initialize.Raise();
    }
    mLoaded = true;
    Load.Raise();
}

bool Form::DoUnload(int mode) {
    if (mFinished) return true;
    if (mUnloading) return false;
    if (!mLoaded) {
        mFinished = true;
        FormUnloaded();
        ScheduleDelete();
        return true;
    }
    QPointer<Form> self(this);
    mUnloading = true;
    auto stop = [&] {
        if (self) mUnloading = false;
        return false;
    };

    bool cancel = false;
    QueryUnload.Raise(cancel, mode);
    if (!self || cancel) return stop();

    QList<QPointer<Form>> owned;
    for (Form* f : findChildren<Form*>(Qt::FindDirectChildrenOnly)) {
        if (f->isWindow()) owned.append(f);
    }
    for (const auto& f : owned) {
        if (f && !f->DoUnload(vbFormOwner)) return stop();
    }
    if (!self) return false;

    cancel = false;
    Unload.Raise(cancel);
    if (!self || cancel) return stop();

    mUnloading = false;
    mLoaded = false;
    mFinished = true;
    hide();
    FormUnloaded();
    ScheduleDelete();
    return true;
}

void Form::ScheduleDelete() {
    if (mModalDepth > 0)
        mDeletePending = true;
    else
        deleteLater();
}

void Form::AdoptOwner(QWidget* owner) {
    if (!isWindow() || !owner) return;
    QWidget* ownerWindow = owner->window();
    if (ownerWindow == this || ownerWindow == parentWidget()) return;
    const TwipsRectangle placement = Placement();
    const bool wasShown = !isHidden();
    // A plain window is no transient of its owner to the window manager (X11 names only dialogs and tool
    // windows so): it went behind its owner at the owner's first click, out of sight. An owned window is a
    // dialog, kept above its owner.
    Qt::WindowFlags flags = windowFlags();
    if ((flags & Qt::WindowType_Mask) == Qt::Window) flags = (flags & ~Qt::WindowType_Mask) | Qt::Dialog;
    setParent(ownerWindow, flags | Qt::Window);
    SetPlacement(placement);
    if (wasShown) show();
}

void Form::Show(int modal, QWidget* owner) {
    if (modal == vbModal && isVisible()) RaiseUiError(errFormAlreadyShown, Name());
    DoLoad();
    if (!mLoaded) return;  // unloaded by its own Load handler
    AdoptOwner(owner);
    if (modal == vbModal && isWindow()) {
        setWindowModality(Qt::ApplicationModal);
        ShowWindow();
        RunModal();
    } else {
        ShowWindow();
    }
}

void Form::ShowWindow() {
    const int resizes = mResizeCount;
    BeforeShow();
    if (!mShownOnce && isWindow() && mStartUpPosition != vbStartUpManual) PlaceAtStartUp();
    mExposeGaveUp = false;
    show();
    if (isWindow()) {
        // The offscreen platform of the tests cannot restack and says so on every call.
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) raise();
        activateWindow();
    }
    if (!mShownOnce) {
        mShownOnce = true;
        if (mResizeCount == resizes) RaiseResizeIfChanged(true);
    }
}

void Form::RunModal() {
    QPointer<Form> self(this);
    ++mModalDepth;
    struct Finish {
        QPointer<Form>& Self;
        ~Finish() {
            if (!Self) return;
            Form& f = *Self;
            --f.mModalDepth;
            if (f.mModalDepth > 0) return;
            f.mModalLoop = nullptr;
            if (!f.isHidden()) f.hide();
            f.setWindowModality(Qt::NonModal);
            if (f.mDeletePending) {
                f.mDeletePending = false;
                f.deleteLater();
            }
        }
    } finish{self};

    const ModalHook hook = CurrentModalHook();
    if (hook) {
        hook(*this);
        return;
    }
    if (dynamic_cast<VirtualClock*>(&Clock()))
        throw std::logic_error("modal form \"" + Name() + "\" shown without a modal hook");
    if (isHidden()) return;
    QEventLoop loop;
    mModalLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
    if (self) mModalLoop = nullptr;
}

void Form::Hide() { hide(); }

void Form::Refresh() {
    if (isWindow() && isVisible() && !mExposeGaveUp) mExposeGaveUp = !WaitUntilExposed(*this);
    repaint();
    // What the other windows have pending, such as the owner where a dialog closed just before.
    PaintPendingWindows();
}

// The work that follows a dialog's closing often runs without yielding, and until the windows under it
// repaint there they keep its picture: they repaint that part now.
void Form::RepaintWindowsUnder() {
    if (!isWindow()) return;
    const QRect area = frameGeometry();
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other == this || !other->isVisible() || other->isMinimized()) continue;
        const QRect below = QRect(other->mapFromGlobal(area.topLeft()), area.size()) & other->rect();
        if (!below.isEmpty()) other->repaint(below);
    }
}

void Form::SetFocus() {
    if (isWindow()) activateWindow();
    // The focus goes back to the control that had it last, as when the user returns to the window.
    QWidget* last = focusWidget();
    if (last && last != this && isAncestorOf(last))
        last->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
}

void Form::SetParentWindow(QWidget* container) {
    const TwipsRectangle placement = Placement();
    const bool wasShown = !isHidden();
    if (container)
        setParent(container, Qt::Widget);
    else
        setParent(nullptr, Qt::Window);
    SetPlacement(placement);
    if (wasShown) show();
}

bool Form::ValidateControls() {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !isAncestorOf(focus)) return true;
    Control* control = Control::Of(focus);
    if (!control) return true;
    bool cancel = false;
    control->Validate.Raise(cancel);
    return !cancel;
}

Form* Form::Of(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* form = qobject_cast<Form*>(w)) return form;
        if (w->isWindow()) return nullptr;
    }
    return nullptr;
}

void Form::RaiseResizeIfChanged(bool force) {
    // The aligned controls have their place before the form's own handlers see the new size.
    ArrangeAlignedControls(*this);
    if (!mLoaded) return;
    const TwipsRectangle t = Placement();
    if (!force && mHasResized && t.Width == mResizedWidth && t.Height == mResizedHeight) return;
    mHasResized = true;
    mResizedWidth = t.Width;
    mResizedHeight = t.Height;
    ++mResizeCount;
    Resize.Raise();
}

bool Form::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::WindowActivate:
        PlaceAgainIfFramedOtherwise();
        if (mLoaded && isWindow()) Activate.Raise();
        break;
    case QEvent::WindowDeactivate:
        if (mLoaded && isWindow()) Deactivate.Raise();
        break;
    case QEvent::WindowStateChange:
        RaiseResizeIfChanged(true);
        break;
    case QEvent::Move:
        PlaceAgainIfFramedOtherwise();
        break;
    case QEvent::Paint:
        // The frame's margins may reach the window after its first move; never move it inside a paint.
        if (mAwaitingFrame)
            QMetaObject::invokeMethod(this, [this] { PlaceAgainIfFramedOtherwise(); }, Qt::QueuedConnection);
        if (mLoaded && !mPaintPending && Paint.Count() > 0) {
            // After the paint, never inside it: a handler may show, hide and move controls.
            mPaintPending = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    mPaintPending = false;
                    if (mLoaded) Paint.Raise();
                },
                Qt::QueuedConnection);
        }
        break;
    default: break;
    }
    return QWidget::event(event);
}

void Form::closeEvent(QCloseEvent* event) {
    if (DoUnload(vbFormControlMenu))
        event->accept();
    else
        event->ignore();
}

void Form::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    RaiseResizeIfChanged();
}

void Form::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (mModalLoop && isHidden()) mModalLoop->quit();
    if (!event->spontaneous()) RepaintWindowsUnder();
}

void Load(Form& form) { form.DoLoad(); }

bool Unload(Form& form) { return form.DoUnload(vbFormCode); }

} // namespace platform
