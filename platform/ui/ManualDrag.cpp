/*
 * Turns the application's mouse events into drag events for the nearest DragTarget under the
 * pointer, for one source at a time. The running session is a heap object that filters the events
 * of the whole application and is reached through a single static pointer. Moves raise leave,
 * enter and over events; a release goes through Finish, which takes the session down before it
 * raises the drop. Handlers may end the drag or destroy the source, so state is stored or copied
 * out before they run.
 */
#include "platform/ui/ManualDrag.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/Twips.h"

namespace platform {

QPoint DragTarget::DragOrigin() const {
    return {};
}

namespace {

// The drop target at a screen point: the widget there or its nearest ancestor that is one. Windows that a
// modal window shuts out take no drops.
DragTarget* TargetAt(const QPoint& global, QWidget*& area) {
    area = nullptr;
    QWidget* widget = QApplication::widgetAt(global);
    if (!widget) return nullptr;
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (widget->window() != modal && !modal->isAncestorOf(widget)) return nullptr;
    }
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        // DragTarget is no QWidget, so this casts across to another base of the same object; a
        // static_cast could not do it.
        if (auto* target = dynamic_cast<DragTarget*>(w)) {
            area = &target->DragArea();
            return target;
        }
        // The search ends at the window itself, so a dialog that is no target does not pass the
        // drag on to the window that owns it.
        if (w->isWindow()) break;
    }
    return nullptr;
}

void TwipsIn(DragTarget& target, QWidget& area, const QPoint& global, double& x, double& y) {
    // A point at (40, 50) in the area with an origin of (0, 20) counts as (40, 30) before the
    // change to twips.
    const QPoint local = area.mapFromGlobal(global) - target.DragOrigin();
    x = PixelsToTwips(local.x());
    y = PixelsToTwips(local.y());
}

class DragSession : public QObject {
public:
    DragSession(Control& source, std::function<void()> ended)
        : mSourceWidget(&source.Widget()), mSource(&source), mEnded(std::move(ended)) {
        qApp->installEventFilter(this);
        QGuiApplication::setOverrideCursor(QCursor(Qt::DragMoveCursor));
    }
    // Override cursors form a stack: the constructor pushes one, SetIcon only replaces it, and
    // this takes it off.
    ~DragSession() override { QGuiApplication::restoreOverrideCursor(); }

    // mSource is a plain pointer; mSourceWidget turns null when the widget is destroyed and so
    // tells whether mSource may still be used.
    Control* Source() const { return mSourceWidget ? mSource : nullptr; }

    void SetIcon(const QPixmap& icon) {
        QGuiApplication::changeOverrideCursor(icon.isNull() ? QCursor(Qt::DragMoveCursor) : QCursor(icon));
    }

    // Ends the session (which deletes it) and, for a drop, raises DragDrop where the pointer is.
    static void Finish(DragSession* session, bool drop, const QPoint& global);

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The window object gets a mouse event before its widget does; letting that one pass means
        // the drag handles the widget's event only.
        if (!watched->isWidgetType()) return false;
        switch (event->type()) {
        case QEvent::MouseMove:
            Over(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            return true;
        case QEvent::MouseButtonRelease:
            Finish(this, true, static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            // Finish has normally deleted this session by now, so no member may be used here.
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return true;
        default:
            return false;
        }
    }

private:
    void Over(const QPoint& global) {
        Control* source = Source();
        if (!source) return;
        QWidget* area = nullptr;
        DragTarget* target = TargetAt(global, area);
        QPointer<QWidget> guard(mSourceWidget);
        if (mOverArea && mOverArea != area) {
            // The target left behind hears of it first, in its own coordinates.
            DragTarget* left = mOver;
            QPointer<QWidget> leftArea = mOverArea;
            // Cleared before the event is raised, so that a move handled while the handler runs
            // does not raise vbLeave again.
            mOver = nullptr;
            mOverArea = nullptr;
            double x = 0, y = 0;
            TwipsIn(*left, *leftArea, global, x, y);
            left->RaiseDragOver(*source, x, y, vbLeave);
            // The handler may have deleted this session; the local guard and the static pointer
            // can be tested without reading a member.
            if (!guard || Session() != this) return;
        }
        if (!target) return;
        // Going from a form to a tree on it gives the form vbLeave and the tree vbEnter, and the
        // next move over the tree vbOver.
        const int state = mOverArea == area ? vbOver : vbEnter;
        mOver = target;
        mOverArea = area;
        double x = 0, y = 0;
        TwipsIn(*target, *area, global, x, y);
        target->RaiseDragOver(*source, x, y, state);
    }

    static DragSession*& Session();

    QPointer<QWidget> mSourceWidget;
    Control* mSource;
    std::function<void()> mEnded;
    DragTarget* mOver = nullptr;
    QPointer<QWidget> mOverArea;

    friend void platform::BeginManualDrag(Control&, std::function<void()>);
    friend void platform::EndManualDrag(Control&, bool);
    friend void platform::SetManualDragIcon(Control&, const QPixmap&);
};

DragSession*& DragSession::Session() {
    static DragSession* session = nullptr;
    return session;
}

void DragSession::Finish(DragSession* session, bool drop, const QPoint& global) {
    if (!session || Session() != session) return;
    // Cleared first, so that the callback or a drop handler can begin a new drag without finding
    // this one.
    Session() = nullptr;
    Control* source = session->Source();
    QPointer<QWidget> sourceWidget = session->mSourceWidget;
    std::function<void()> ended = std::move(session->mEnded);
    // Deleting the session removes the event filter and its cursor, so a window opened by a
    // handler below gets its mouse input. What is still needed was copied out above.
    delete session;
    if (ended) ended();
    // The callback may have destroyed the source; the copied QPointer shows it.
    if (!drop || !source || !sourceWidget) return;
    QWidget* area = nullptr;
    DragTarget* target = TargetAt(global, area);
    if (!target) {
        // Over nothing of ours: the drop goes to the source's own form.
        Form* form = Form::Of(sourceWidget);
        if (!form) return;
        target = form;
        area = &form->DragArea();
    }
    double x = 0, y = 0;
    TwipsIn(*target, *area, global, x, y);
    target->RaiseDragDrop(*source, x, y);
}

} // namespace

void BeginManualDrag(Control& source, std::function<void()> ended) {
    if (DragSession* running = DragSession::Session()) DragSession::Finish(running, false, {});
    DragSession::Session() = new DragSession(source, std::move(ended));
}

void EndManualDrag(Control& source, bool drop) {
    DragSession* session = DragSession::Session();
    if (!session || session->Source() != &source) return;
    DragSession::Finish(session, drop, QCursor::pos());
}

void SetManualDragIcon(Control& source, const QPixmap& icon) {
    DragSession* session = DragSession::Session();
    if (session && session->Source() == &source) session->SetIcon(icon);
}

} // namespace platform
