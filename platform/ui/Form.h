#pragma once
// The base of every window, dialog and page of the program: placement in twips, the form events in the
// order the program relies on, loading and unloading, modeless and modal show, key preview, child style and
// the busy pointer.
//
// Life of a form: created with new -> Load (Initialize once, then Load) -> Show (Resize, Activate) ->
// Unload (QueryUnload, which may cancel; Unload, which may cancel too) -> hidden and deleted later ->
// Terminate from the destructor. An unloaded form is gone: to show the window again, create a new one.
// A derived form does its own start-up in its constructor and its own clean-up in its destructor;
// Initialize and Terminate are there for whoever watches the form. Because deletion is always deferred
// (deleteLater), a form may unload itself from any of its own handlers and go on running in it; while the
// form is shown modally, deletion waits until the modal show has returned to its caller.
//
// Modal show runs a local event loop until the form hides or unloads. Tests install a modal hook instead:
// the form is loaded and shown, the hook fills it in and closes it, and Show returns; a form the hook left
// open is hidden. Under the virtual clock a modal show without a hook is refused with std::logic_error
// rather than left waiting for a user who is not there.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>

#include "platform/runtime/Event.h"
#include "platform/ui/BorderStyle.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ManualDrag.h"
#include "platform/ui/TwipsGeometry.h"
#include "platform/ui/TwipsPlacement.h"

class QEventLoop;

namespace platform {

class Control;

enum FormShowConstants : int { vbModeless = 0, vbModal = 1 };

enum QueryUnloadConstants : int {
    vbFormControlMenu = 0,  // the user closed the window
    vbFormCode = 1,         // Unload from code
    vbAppWindows = 2,
    vbAppTaskManager = 3,
    vbFormMDIForm = 4,
    vbFormOwner = 5,        // the owner form is unloading
};

enum FormWindowStateConstants : int { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };

enum MousePointerConstants : int { vbDefault = 0, vbArrow = 1, vbHourglass = 11, vbArrowHourglass = 13 };

enum StartUpPositionConstants : int {
    vbStartUpManual = 0,   // where the code put it
    vbStartUpOwner = 1,    // centred on its owner window
    vbStartUpScreen = 2,   // centred on the screen
};

class Form;
void Load(Form& form);
bool Unload(Form& form);

class Form : public QWidget, public TwipsGeometry<Form>, public DragTarget {
    Q_OBJECT
    Q_PROPERTY(std::string Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(std::string Tag READ Tag WRITE SetTag)
    Q_PROPERTY(double Left READ Left WRITE SetLeft)
    Q_PROPERTY(double Top READ Top WRITE SetTop)
    Q_PROPERTY(double Width READ Width WRITE SetWidth)
    Q_PROPERTY(double Height READ Height WRITE SetHeight)
    Q_PROPERTY(double ScaleWidth READ ScaleWidth)
    Q_PROPERTY(double ScaleHeight READ ScaleHeight)
    Q_PROPERTY(int WindowState READ WindowState WRITE SetWindowState)
    Q_PROPERTY(bool KeyPreview READ KeyPreview WRITE SetKeyPreview)
    Q_PROPERTY(int MousePointer READ MousePointer WRITE SetMousePointer)

public:
    using ModalHook = std::function<void(Form&)>;
    // Installs the hook that modal shows run instead of a modal loop; returns the previous one.
    static ModalHook SetModalHook(ModalHook hook);

    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // The form's name: its object name, else its class name ("FExitWarning").
    std::string Name() const;
    void SetName(const std::string& name);

    std::string Caption() const { return mCaption; }
    void SetCaption(const std::string& caption);
    const std::string& Tag() const { return mTag; }
    void SetTag(const std::string& tag) { mTag = tag; }

    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }
    bool Visible() const { return isVisible(); }
    // True shows the form modeless, as Show does; false hides it.
    void SetVisible(bool visible);

    // Left, Top, Width and Height (TwipsGeometry) are twips: a window's Left and Top are those of its
    // frame and Width and Height include the frame; ScaleWidth and ScaleHeight are the inside (below the
    // menu bar). A negative width or height raises 380.
    double ScaleWidth() const;
    double ScaleHeight() const;

    int WindowState() const;
    void SetWindowState(int state);

    // With key preview the form sees KeyDown, KeyPress and KeyUp before the control that has the focus.
    bool KeyPreview() const { return mKeyPreview; }
    void SetKeyPreview(bool on) { mKeyPreview = on; }

    int MousePointer() const { return mMousePointer; }
    void SetMousePointer(int pointer);

    OleColor BackColor() const { return mBackColor; }
    void SetBackColor(OleColor color);

    // vbSizable (the default), vbFixedSingle or vbFixedDialog. A fixed border keeps the size that code
    // gives the window, and the window has no minimize or maximize button and no entry in the task bar.
    // vbBSNone and other values raise 380.
    int BorderStyle() const { return mBorderStyle; }
    void SetBorderStyle(int style);

    // Where a window opens the first time it is shown. Centred on its owner unless the code places it:
    // giving it a position before that makes it vbStartUpManual. A window without a visible owner is centred
    // on the screen. A centred window is kept inside the screen's available area.
    int StartUpPosition() const { return mStartUpPosition; }
    void SetStartUpPosition(int position);

    bool Loaded() const { return mLoaded; }
    // Loads the form when it is not loaded yet; vbModal waits until it hides or unloads (or runs the hook).
    // Showing modally a form that is already shown raises 400.
    void Show(int modal = vbModeless, QWidget* owner = nullptr);
    void Hide();
    // Repaints at once, so that the window shows its state while the caller goes on working without
    // yielding. A window shown just before is first given the moment the window system needs to put it on
    // the screen; nothing but the window system's own events is handled meanwhile.
    void Refresh();
    // Activates the window (or, placed in another window, takes the focus there), giving the focus back
    // to the control that had it last.
    void SetFocus();

    // Marks the form to be placed inside a container of another window (SetParentWindow).
    void SetChildStyle() { mChildStyle = true; }
    bool ChildStyle() const { return mChildStyle; }
    // Makes `container` the parent window: the form then lies inside it at its Left and Top, as a child.
    // A null container makes it a window of its own again.
    void SetParentWindow(QWidget* container);

    // Where the client area begins, in the form's pixels: below its menu bar while that is shown.
    QPoint ClientOrigin() const;

    // Validates the control inside the form that has the focus; false when its Validate cancelled.
    bool ValidateControls();

    // The form that a widget lies in (the widget itself when it is a form); null when none.
    static Form* Of(QWidget* widget);

    vb::Event<> Initialize;
    vb::Event<> Load;
    vb::Event<> Activate;
    vb::Event<> Deactivate;
    vb::Event<> Resize;
    // cancel, unload mode (QueryUnloadConstants)
    vb::Event<bool&, int> QueryUnload;
    vb::Event<bool&> Unload;
    vb::Event<> Terminate;
    vb::Event<int&, int> KeyDown;
    vb::Event<int&> KeyPress;
    vb::Event<int&, int> KeyUp;
    // Raised from the event loop after the form has been painted; several paints close together raise it once.
    vb::Event<> Paint;
    // A manual drag (ManualDrag.h) over the form's own area, outside every control that takes drops:
    // source, x, y (twips in the client area), state (vbEnter, vbOver, vbLeave); and its drop.
    vb::Event<Control&, double, double, int> DragOver;
    vb::Event<Control&, double, double> DragDrop;

    QWidget& DragArea() override { return *this; }
    QPoint DragOrigin() const override { return ClientOrigin(); }
    void RaiseDragOver(Control& source, double x, double y, int state) override { DragOver.Raise(source, x, y, state); }
    void RaiseDragDrop(Control& source, double x, double y) override { DragDrop.Raise(source, x, y); }

protected:
    // Runs at every show, before a window that opens centred is placed: a window whose size follows what
    // its caller set after loading it (its title) takes that size here, so that it is centred as it shows.
    virtual void BeforeShow() {}
    // Runs once when an unload went through (nothing cancelled it), after every Unload handler and before
    // the deferred deletion; also for a form that is unloaded without ever having been loaded. A base class
    // that must act after the derived forms' own unload handlers does it here.
    virtual void FormUnloaded() {}
    // The frame a window about to be shown the first time will have: the one it has, else the one the
    // window manager gave the last window of its kind, else its owner's (pixels; empty when none is known).
    QSize ExpectedFrame(const QWidget* owner) const;

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    friend void platform::Load(Form& form);
    friend bool platform::Unload(Form& form);
    friend class TwipsGeometry<Form>;
    friend class MenuBar;

    void DoLoad();
    bool DoUnload(int mode);
    void ShowWindow();
    void RunModal();
    void ScheduleDelete();
    void AdoptOwner(QWidget* owner);
    // The window type of a sizable form: a dialog while it has an owner (kept above it), else a window.
    Qt::WindowType OwnedOrTopType() const;
    TwipsRectangle Placement() const;
    void SetPlacement(const TwipsRectangle& twips);
    QRect PixelRect() const;
    QPoint ContainerOrigin() const;
    QSize FrameExtra() const;
    QSize PlacedFrame() const;
    void PlaceAgainIfFramedOtherwise();
    void RaiseResizeIfChanged(bool force = false);
    void PlaceAtStartUp();
    void RepaintWindowsUnder();

    std::string mCaption;
    std::string mTag;
    TwipsPlacement mPlacement;
    bool mInitialized = false;
    bool mLoaded = false;
    bool mFinished = false;  // unloaded, deletion scheduled or waiting for the modal show
    bool mUnloading = false;
    bool mShownOnce = false;
    bool mChildStyle = false;
    bool mKeyPreview = false;
    bool mDeletePending = false;
    bool mPaintPending = false;
    int mModalDepth = 0;
    int mMousePointer = vbDefault;
    int mBorderStyle = vbSizable;
    int mStartUpPosition = vbStartUpOwner;
    bool mExposeGaveUp = false;  // the window system did not expose it in time: not waited for again
    // The frame its window placement in twips includes (the one known when the placement was stored).
    QSize mStoredFrame;
    // Centred at its first show on a frame the window manager had not added yet: the frame reckoned with
    // and the place given, until the real frame comes.
    bool mAwaitingFrame = false;
    QSize mFrameReckoned;
    QPoint mPlacedAt;
    OleColor mBackColor = vbButtonFace;
    int mResizeCount = 0;
    bool mHasResized = false;
    double mResizedWidth = 0;
    double mResizedHeight = 0;
    QEventLoop* mModalLoop = nullptr;
    // Every control asks where the client area begins when it is placed; searching the form's children for
    // the bar each time made placing a page's controls cost the square of their number.
    QPointer<QWidget> mMenuBar;
};

// The Load and Unload statements. Unload returns false when QueryUnload or Unload cancelled.
void Load(Form& form);
bool Unload(Form& form);

// Installs a modal hook for a scope and puts the previous one back.
class ScopedModalHook {
public:
    explicit ScopedModalHook(Form::ModalHook hook) : mPrevious(Form::SetModalHook(std::move(hook))) {}
    ~ScopedModalHook() { Form::SetModalHook(std::move(mPrevious)); }
    ScopedModalHook(const ScopedModalHook&) = delete;
    ScopedModalHook& operator=(const ScopedModalHook&) = delete;

private:
    Form::ModalHook mPrevious;
};

} // namespace platform
