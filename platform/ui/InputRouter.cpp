#include "platform/ui/InputRouter.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMetaType>
#include <string>

#include "platform/system/QtText.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/KeyCodes.h"

namespace platform {

namespace {

InputRouter* gRouter = nullptr;

// A library with a dialog of its own (the uploader's) carries its own copy of this layer into the program, so
// two routers filter every event. The copy one of them hands on is marked on the application object, where
// both look, so the other passes it untouched instead of routing it again, back and forth for ever. The first
// router installed is the program's and serves every window; a later one serves only the forms of its own copy
// (the others are no forms to it, so it would route their keys without the form's preview and buttons).
constexpr const char* kForwardedKeyProperty = "mwForwardedKeyEvent";
constexpr const char* kRouterProperty = "mwKeyRouterInstalled";

const QEvent* ForwardedKeyEvent() {
    return reinterpret_cast<const QEvent*>(qApp->property(kForwardedKeyProperty).value<quintptr>());
}

void SetForwardedKeyEvent(const QEvent* event) {
    qApp->setProperty(kForwardedKeyProperty, QVariant::fromValue(reinterpret_cast<quintptr>(event)));
}

// Properties hold the program's 8-bit texts; Qt code that reads or writes them as QString converts here.
void RegisterTextConversions() {
    static bool done = false;
    if (done) return;
    done = true;
    QMetaType::registerConverter<std::string, QString>([](const std::string& s) { return ToQString(s); });
    QMetaType::registerConverter<QString, std::string>([](const QString& s) { return FromQString(s); });
}

bool IsPopup(const QWidget* widget) { return widget->window()->windowType() == Qt::Popup; }

// The nearest form, from `form` outwards, that has a visible and enabled default (or cancel) button.
CommandButton* FindButton(Form* form, bool isDefault) {
    for (; form; form = Form::Of(form->parentWidget())) {
        for (CommandButton* b : form->findChildren<CommandButton*>()) {
            if (Form::Of(b) != form || !b->isVisible() || !b->isEnabled()) continue;
            if (isDefault ? b->Default() : b->Cancel()) return b;
        }
        if (form->isWindow()) break;
    }
    return nullptr;
}

} // namespace

void InputRouter::Install() {
    if (gRouter || !qApp) return;
    RegisterTextConversions();
    gRouter = new InputRouter;
}

InputRouter::InputRouter() : QObject(qApp), mServesOwnFormsOnly(qApp->property(kRouterProperty).toBool()) {
    qApp->setProperty(kRouterProperty, true);
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &InputRouter::OnFocusChanged);
    connect(this, &QObject::destroyed, [] { gRouter = nullptr; });
}

bool InputRouter::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType()) return false;
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && event == ForwardedKeyEvent())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return RouteKey(widget, static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
        mLastFocusInReason = static_cast<QFocusEvent*>(event)->reason();
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        QPointer<QWidget> target = mDropPressFor;
        mDropPressFor = nullptr;
        return target && (target == widget || target->isAncestorOf(widget));
    }
    default: return false;
    }
}

bool InputRouter::ClickDefaultOrCancel(Form* form, Control* control, const QKeyEvent& event) {
    if (!form || event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    const int key = event.key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (auto* focused = dynamic_cast<CommandButton*>(control)) {
            focused->click();
            return true;
        }
        if (control && control->WantsReturn()) return false;
        if (CommandButton* b = FindButton(form, true)) {
            b->click();
            return true;
        }
    } else if (key == Qt::Key_Escape) {
        if (control && control->WantsEscape()) return false;
        if (CommandButton* b = FindButton(form, false)) {
            b->click();
            return true;
        }
    }
    return false;
}

bool InputRouter::RouteKey(QWidget* receiver, QKeyEvent* event) {
    if (IsPopup(receiver)) return false;
    Form* form = Form::Of(receiver);
    if (mServesOwnFormsOnly && !form) return false;
    Control* control = Control::Of(receiver);
    if (!form && !control) return false;
    const bool press = event->type() == QEvent::KeyPress;
    QPointer<QWidget> target(receiver);
    QPointer<Form> formGuard(form);
    QPointer<QWidget> controlGuard(control ? &control->Widget() : nullptr);
    auto swallow = [event] {
        event->accept();
        return true;
    };

    if (press && ClickDefaultOrCancel(form, control, *event)) return swallow();

    const int originalCode = KeyCodeOf(*event);
    int code = originalCode;
    const int shift = ShiftStateOf(event->modifiers());
    const bool formSees = form && (form->KeyPreview() || receiver == form);
    if (formSees) (press ? form->KeyDown : form->KeyUp).Raise(code, shift);
    if (!target || (originalCode != 0 && code == 0)) return swallow();
    if (control && controlGuard) (press ? control->KeyDown : control->KeyUp).Raise(code, shift);
    if (!target || (originalCode != 0 && code == 0)) return swallow();

    QString text = event->text();
    if (press) {
        const int ascii = KeyAsciiOf(*event);
        if (ascii != 0) {
            int typed = ascii;
            if (formSees && formGuard) form->KeyPress.Raise(typed);
            if (typed != 0 && control && controlGuard) control->KeyPress.Raise(typed);
            if (!target || typed == 0) return swallow();
            if (typed != ascii) text = ToQString(std::string(1, static_cast<char>(typed)));
        }
    }

    // Our handlers have run: hand Qt a copy, which it delivers and propagates without coming back here.
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                   event->nativeVirtualKey(), event->nativeModifiers(), text, event->isAutoRepeat(),
                   static_cast<quint16>(event->count()), event->device());
    const QEvent* previous = ForwardedKeyEvent();
    SetForwardedKeyEvent(&copy);
    QCoreApplication::sendEvent(target, &copy);
    SetForwardedKeyEvent(previous);
    return swallow();
}

void InputRouter::OnFocusChanged(QWidget* old, QWidget* now) {
    const int reason = mLastFocusInReason;
    if (mRestoringFocus || !old || !now || old->window() != now->window() || !old->isVisible()) return;
    if (mServesOwnFormsOnly && !Form::Of(old)) return;
    Control* from = Control::Of(old);
    if (!from) return;
    Control* to = Control::Of(now);
    if (to == from || (to && !to->CausesValidation())) return;

    QPointer<QWidget> oldGuard(old);
    QPointer<QWidget> nowGuard(now);
    bool cancel = false;
    from->Validate.Raise(cancel);
    if (!cancel || !oldGuard) return;
    mRestoringFocus = true;
    oldGuard->setFocus(Qt::OtherFocusReason);
    mRestoringFocus = false;
    // The press that moved the focus is still on its way to the widget it would have focused.
    if (reason == Qt::MouseFocusReason) mDropPressFor = nowGuard;
}

} // namespace platform
